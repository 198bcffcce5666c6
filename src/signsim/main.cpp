// SPDX-License-Identifier: MIT
// velmar-signsim: a sign emulator. Listens where signs would, decodes every frame that arrives
// and prints it; keeps the messages each sign stores.

#include "previewplayer.h"
#include "signsimulator.h"

#include "core/optionwalker.h"
#include "core/profilefile.h"
#include "core/settings.h"

#include <QApplication>
#include <QFile>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Turns the command line into one run of the emulator. The arguments are read into a single
// Arguments value, the decoder options are built from it and the settings, and one SignSimulator
// does the decoding and printing. With --printout or --hex the input is decoded at once and the
// program ends without entering the event loop; otherwise the listening places are opened and the
// loop runs until it is told to quit. Decoded frames go to standard output and notices to standard
// error, so the two can be separated. Exit status 2 stands for bad arguments or unreadable input,
// 1 for input that does not decode or a place that cannot be opened.
const char *const Usage =
    "Usage: velmar-signsim [OPTIONS]\n\n"
    "Stands in for signs: decodes every frame that arrives and prints one line per frame\n"
    "with the time, the place it arrived at and the peer. Ends on Ctrl-C or SIGTERM.\n\n"
    "  --tcp ADDRESS[:PORT]  listen where a sign on the TCP route would; PORT is 23 unless\n"
    "                        given, 0 takes a free one; give it again for more addresses\n"
    "  --serial DEVICE       listen on a serial port or one end of a pty pair; repeatable\n"
    "  --baud RATE           speed of --serial: 150 to 9600 (default: the set baud rate)\n"
    "  --config DIR          read the protocol codes from DIR/ZARN2.INI instead of the\n"
    "                        program's settings\n"
    "  --printout FILE       decode a printout of the network printer route (- for standard\n"
    "                        input) and end\n"
    "  --hex FILE            decode hex bytes as velmarctl --dry-run prints them (- for\n"
    "                        standard input), one transmission per line, and end\n"
    "  --stx READING         how a lone STX record reads: static, numeric, numeric2, numeric3\n"
    "                        or clock (default: list every reading)\n"
    "  --json                one JSON object per line\n"
    "  --dump                at the end, print what each emulated sign holds\n"
    "  --show                play each message on the preview's simulated sign\n"
    "  --frames N            end after N frames\n"
    "  --gap MS              quiet time that ends a serial transmission (default 500)\n"
    "  --idle SECONDS        close a connection that brings no whole frame for SECONDS:\n"
    "                        a silent peer, or one that only trickles or floods (default\n"
    "                        300; 0 never closes one)\n"
    "  --version             print the version and exit\n";

// Hands status back, so that a caller can report and leave in one return statement.
int fail(const QString &message, int status)
{
    std::fprintf(stderr, "velmar-signsim: %s\n", qPrintable(message));
    return status;
}

void note(const QString &message)
{
    std::fprintf(stderr, "velmar-signsim: %s\n", qPrintable(message));
    std::fflush(stderr);
}

#ifdef Q_OS_UNIX
// The handler writes to end 1 and the event loop watches end 0. A signal handler may call only
// async-signal-safe functions; write() is one, quitting the application is not.
int signalPipe[2] = {-1, -1};
void onSignal(int)
{
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &b, 1);
}
// Ctrl-C and SIGTERM end the event loop, so the end of the run (flush, dump) still happens.
void quitOnSignals(QObject *parent)
{
    // Without the pair the handlers are not installed, and both signals keep their default action:
    // the process ends at once, with no flush and no dump.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    // Installed only now that the pair exists, so the handler cannot find the initial -1 in
    // signalPipe.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}
#else
void quitOnSignals(QObject *) {}
#endif

struct Arguments {
    QList<std::pair<QHostAddress, quint16>> tcp;
    QStringList serial;
    // 0 means not given: main then takes the rate chosen in the settings.
    int baud = 0;
    QString config;
    // A file name, or - for standard input. When it is set, main decodes it and returns before any
    // listening place is opened.
    QString input; // --printout or --hex
    bool printout = false;
    bool hex = false;
    TStxReading stx = TStxReading::Ask;
    bool json = false;
    bool dump = false;
    bool show = false;
    // 0 means no limit; parse accepts only counts from 1 up.
    int frames = 0;
    int gapMs = 500;
    int idleSeconds = 300;
};

// 0 when the arguments are good; else the status to exit with, the reason told.
int parse(const QStringList &args, Arguments &a)
{
    // Starts at 1, past the program's name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString arg = args[i];
        QString value;
        // Takes both spellings. "--baud 300" moves i on by one, so that 300 is not read as an
        // option next; "--baud=300" leaves i alone. When the value is missing it returns false,
        // and the argument falls through to the error at the end of the chain.
        auto takeValue = [&](const char *name) {
            const QString option = QString::fromLatin1(name);
            if (arg == option) {
                if (i + 1 >= args.size())
                    return false;
                value = args[++i];
                return true;
            }
            // The equals sign is part of the test, so a longer name that merely starts like this
            // option does not match.
            if (arg.startsWith(option + u'=')) {
                value = arg.mid(option.size() + 1);
                return true;
            }
            return false;
        };
        // Plain decimal digits, as velmarctl reads them: no sign, no blanks.
        auto number = [&](int min, int max, int &out) {
            // Reads value as takeValue left it, so call it only after takeValue has returned true.
            return OptionWalker::WholeNumber(QString(), value, min, max, out, nullptr);
        };
        if (arg == u"--help" || arg == u"-h") {
            std::fputs(Usage, stdout);
            // 0 would tell main to carry on, so a finished --help or --version returns -1, which
            // main turns into exit status 0.
            return -1;
        }
        if (arg == u"--version") {
            std::fputs("velmar-signsim " VELMAR_VERSION "\n", stdout);
            return -1;
        }
        if (arg == u"--json" || arg == u"--dump" || arg == u"--show") {
            (arg == u"--json" ? a.json : arg == u"--dump" ? a.dump : a.show) = true;
        } else if (takeValue("--tcp")) {
            const qsizetype colon = value.lastIndexOf(u':');
            const QHostAddress address(colon < 0 ? value : value.left(colon));
            int port = 23;
            const bool ok = colon < 0 || OptionWalker::WholeNumber(QString(), value.mid(colon + 1), 0, 65535,
                                                                   port, nullptr);
            // QHostAddress does not look names up, so a host name gives a null address and is
            // refused here, as is an IPv6 address.
            if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol || !ok)
                return fail(
                    QStringLiteral("--tcp takes ADDRESS[:PORT] (dotted decimal, port 0 to 65535), not \"%1\"")
                        .arg(value),
                    2);
            a.tcp.append({address, quint16(port)});
        } else if (takeValue("--serial")) {
            a.serial.append(value);
        } else if (takeValue("--baud")) {
            int rate = 0;
            // A value that is no number and a number missing from the table both end up as end(),
            // so one test refuses both: 1000 reads well as a number but is not a rate in the
            // table.
            const auto it = OptionWalker::WholeNumber(QString(), value, 0, 999999, rate, nullptr)
                                ? std::find(ZarnGlob::BaudRates.begin(), ZarnGlob::BaudRates.end(), rate)
                                : ZarnGlob::BaudRates.end();
            if (it == ZarnGlob::BaudRates.end())
                return fail(QStringLiteral("--baud takes 150, 300, 600, 1200, 2400, 4800 or 9600, not \"%1\"")
                                .arg(value),
                            2);
            a.baud = *it;
        } else if (takeValue("--config")) {
            a.config = value;
        } else if (takeValue("--printout") || takeValue("--hex")) {
            // A second input would overwrite the first name while the flags of both kinds stayed
            // set.
            if (!a.input.isEmpty())
                return fail(QStringLiteral("give one of --printout and --hex, once"), 2);
            // arg is a copy taken before takeValue moved i, so it still tells which of the two
            // options this was, in either spelling.
            a.input = value;
            (arg.startsWith(QStringLiteral("--hex")) ? a.hex : a.printout) = true;
        } else if (takeValue("--stx")) {
            // The order must follow TStxReading from Static on, because the index is added to it:
            // "static" is Static + 0 and "clock" is Static + 4.
            const QStringList names = {"static", "numeric", "numeric2", "numeric3", "clock"};
            const qsizetype n = names.indexOf(value);
            if (n < 0)
                return fail(
                    QStringLiteral("--stx takes static, numeric, numeric2, numeric3 or clock, not \"%1\"")
                        .arg(value),
                    2);
            a.stx = TStxReading(int(TStxReading::Static) + int(n));
        } else if (takeValue("--frames")) {
            if (!number(1, 1000000000, a.frames))
                return fail(QStringLiteral("--frames takes a count from 1 up, not \"%1\"").arg(value), 2);
        } else if (takeValue("--idle")) {
            // 0 is let through because it switches the idle clock off. The upper limit, a day, is
            // 86,400,000 ms and still fits the int it is multiplied in.
            if (!number(0, 86400, a.idleSeconds))
                return fail(QStringLiteral("--idle takes 0 to 86400 seconds, not \"%1\"").arg(value), 2);
        } else if (takeValue("--gap")) {
            if (!number(10, 60000, a.gapMs))
                return fail(QStringLiteral("--gap takes 10 to 60000 milliseconds, not \"%1\"").arg(value), 2);
        } else {
            return fail(QStringLiteral("unknown option or missing value: %1 (see --help)").arg(arg), 2);
        }
    }
    if (a.tcp.isEmpty() && a.serial.isEmpty() && a.input.isEmpty())
        return fail(QStringLiteral("give --tcp, --serial, --printout or --hex (see --help)"), 2);
    return 0;
}

// Needs the settings loaded, since it starts from them. --config replaces the protocol codes and
// the sign width only; the other options stay as the settings gave them.
TDecoderOptions decoderOptions(const Arguments &a)
{
    TDecoderOptions o = TDecoderOptions::FromSettings();
    if (!a.config.isEmpty()) {
        const ProfileFile ini(a.config + QStringLiteral("/ZARN2.INI"));
        for (int i = 0; i < ZarnGlob::ProtocolCodeCount; ++i)
            o.Codes[size_t(i)] = ini.readInteger(QStringLiteral("Protocol"),
                                                 QLatin1String(ZarnGlob::ProtocolCodeKeys[size_t(i)].key),
                                                 ZarnGlob::ProtocolCodeKeys[size_t(i)].def);
        // SignWidth is a global and not part of the returned options, so this function changes
        // more than its result.
        ZarnGlob::SignWidth = ini.readInteger(QStringLiteral("Zarn"), QStringLiteral("SignWidth"), 16);
    }
    // Set last, so that the command line decides whatever the settings gave.
    o.StxReading = a.stx;
    return o;
}

// --printout and --hex: a file of what was sent, decoded at once.
int decodeInput(const Arguments &a, SignSimulator &sim)
{
    QFile file;
    // The comma expression sets the name first and yields the result of open(). Standard input has
    // no name to set.
    const bool ok = a.input == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                    : (file.setFileName(a.input), file.open(QIODevice::ReadOnly));
    if (!ok)
        return fail(QStringLiteral("cannot read %1: %2").arg(a.input, file.errorString()), 2);
    // Frames are listed under the file's name, or under the kind of input when it comes from
    // standard input.
    const QString where =
        a.input == u"-" ? (a.hex ? QStringLiteral("hex") : QStringLiteral("printout")) : a.input;
    if (a.printout) {
        QByteArray bytes;
        QString error;
        if (!TFrameDecoder::FromPrintout(QString::fromLatin1(file.readAll()), bytes, &error))
            return fail(QStringLiteral("%1: %2").arg(a.input, error), 1);
        sim.Receive(where, QStringLiteral("printer"), bytes);
        return 0;
    }
    // A line at a time, read in large pieces: the input may be far larger than one transmission.
    QByteArray carry, bytes;
    // A piece is 1 MiB. Whatever follows its last newline waits in carry for the next piece.
    std::vector<char> piece(1 << 20);
    qint64 n = 0;
    // Each line is received as a transmission of its own, so a frame cannot run on into the next
    // line. Blank lines are skipped but counted, which keeps n equal to the line number in the
    // file for the error message.
    auto line = [&](QByteArrayView text) {
        ++n;
        if (text.trimmed().isEmpty())
            return true;
        if (!TFrameDecoder::FromHex(text, bytes))
            return false;
        sim.Receive(where, QStringLiteral("line %1").arg(n), bytes);
        return true;
    };
    auto refused = [&] {
        return fail(QStringLiteral("%1, line %2: expected hex bytes separated by spaces").arg(a.input).arg(n), 1);
    };
    for (;;) {
        const qint64 got = file.read(piece.data(), qint64(piece.size()));
        if (got <= 0)
            break;
        QByteArrayView rest(piece.data(), got);
        // If one piece ends in "41 42\n43" and the next begins with " 44\n", the first gives the
        // line "41 42" and leaves "43" in carry; the second completes it to "43 44".
        for (qsizetype end; (end = rest.indexOf('\n')) >= 0; rest = rest.sliced(end + 1)) {
            // A line that lies within one piece is decoded in place, without a copy. Otherwise the
            // view points into carry, so carry may be cleared only after line() has returned.
            const bool ok = carry.isEmpty() ? line(rest.first(end)) : line(carry.append(rest.first(end)));
            carry.clear();
            if (!ok)
                return refused();
        }
        carry.append(rest);
    }
    // The last line may lack its newline and is then still in carry.
    if (!carry.isEmpty() && !line(carry))
        return refused();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Read from argv directly: no application object exists yet, because the arguments decide
    // which kind is made.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    Arguments a;
    if (const int status = parse(args, a))
        return status < 0 ? 0 : status;

    // The preview needs a window system; everything else runs without one.
    std::unique_ptr<QCoreApplication> app;
    if (a.show)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    // Has to come before decoderOptions, which builds on the settings, and before CommBaud is read
    // below.
    ZarnGlob::LoadSettings();

    TSimulatorOptions options;
    options.Decoder = decoderOptions(a);
    options.Json = a.json;
    options.SerialGapMs = a.gapMs;
    options.IdleMs = a.idleSeconds * 1000;
    SignSimulator sim(options);
    QObject::connect(&sim, &SignSimulator::Notice, [](const QString &text) { note(text); });

    if (!a.input.isEmpty()) {
        const int status = decodeInput(a, sim);
        // Dumps only after the whole input was decoded; a refused line ends the run with its error
        // alone.
        if (status == 0 && a.dump)
            std::fwrite(sim.Dump().constData(), 1, size_t(sim.Dump().size()), stdout);
        return status;
    }

    for (const auto &[address, port] : std::as_const(a.tcp)) {
        QString where, error;
        // With port 0 the system picks the port, and where then carries the real one, so the
        // notice tells where to connect.
        if (!sim.ListenTcp(address, port, &where, &error))
            return fail(error, 1);
        note(QStringLiteral("listening on %1").arg(where));
    }
    // CommBaud is an index into BaudRates, not a rate. It is clamped because it comes from
    // outside: -1 gives the first entry, a number past the end the last.
    const int baud = a.baud ? a.baud
                            : ZarnGlob::BaudRates[size_t(
                                  std::clamp(ZarnGlob::CommBaud, 0, int(ZarnGlob::BaudRates.size()) - 1))];
    for (const QString &device : std::as_const(a.serial)) {
        QString error;
        if (!sim.OpenSerial(device, baud, &error))
            return fail(error, 1);
        note(QStringLiteral("listening on %1 at %2 baud").arg(device).arg(baud));
    }

    // Made after the application object, which widgets need, and declared after it, so that the
    // window is destroyed first.
    std::unique_ptr<PreviewPlayer> player;
    if (a.show) {
        player = std::make_unique<PreviewPlayer>();
        QObject::connect(&sim, &SignSimulator::Show, player.get(), &PreviewPlayer::Play);
    }
    if (a.frames > 0)
        QObject::connect(&sim, &SignSimulator::FrameWritten, [&a](int count) {
            // One read can yield several entries, so the count may pass the limit before the loop
            // gets control: with --frames 2 and a read that yields 3, all 3 are printed and the
            // test holds twice. Garbage entries count as well.
            if (count >= a.frames)
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        });
    // Done before "ready" is told, so whoever waits for that word can signal at once and still get
    // the orderly end.
    quitOnSignals(app.get());
    note(QStringLiteral("ready"));
    app->exec();

    // Each open stream may still hold its last two frames. They must be decoded before the dump,
    // or messages among them would be missing from it.
    sim.Flush();
    if (a.dump) {
        const QByteArray dump = sim.Dump();
        std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout);
        std::fflush(stdout);
    }
    return 0;
}
