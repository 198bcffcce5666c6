// SPDX-License-Identifier: MIT
#include "signroute.h"

#include "clicommand.h"

#include "core/framebytes.h"
#include "core/iplist.h"
#include "core/paralleltransmission.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "core/transmission.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <type_traits>

// Turns the route options of a command line into one delivery of a frame: printed as hex, handed
// to the bridge, or sent over the serial, TCP or printer route. Read fills the members and refuses
// contradictions; Deliver then picks the way out. For a direct send it calls Apply, which writes
// the overrides into the ZarnGlob globals, and then Send, which chooses its route by those
// globals. So Read comes first, and Apply must run before Send for the overrides to count.
QString SignRoute::RouteName()
{
    if (ZarnGlob::CommPort == 9)
        return cli::tr("the network printer route");
    if (ZarnGlob::CommPort == 10)
        return cli::tr("%1 address(es) over TCP").arg(ZarnGlob::IPList.size());
    // The speed is checked as well as the port, because CommBaud indexes BaudRates below. A serial
    // port with an index outside that table falls through to the plain "port N".
    if (ZarnGlob::CommPort >= 1 && ZarnGlob::CommPort <= 8 && ZarnGlob::CommBaud >= 0 &&
        ZarnGlob::CommBaud < int(ZarnGlob::BaudRates.size()))
        return cli::tr("COM%1 (%2) at %3 baud")
            .arg(ZarnGlob::CommPort)
            .arg(ZarnGlob::SerialDeviceFor(ZarnGlob::CommPort))
            .arg(ZarnGlob::BaudRates[size_t(ZarnGlob::CommBaud)]);
    return cli::tr("port %1").arg(ZarnGlob::CommPort);
}

namespace {

// Always returns false, so that a check can set the reason and leave in one statement. A null
// error drops the reason.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

// The names here must match the ones Read looks up. Only the speed option's name varies, so a
// command can keep --baud for itself and pass another name for the line.
TOptionTable SignRoute::Options(const QString &lineBaudOption)
{
    return {
        {QStringLiteral("--com"), QStringLiteral("N"),
         QStringLiteral("send over serial port N (1 to 8) instead of the set route"), TOptionValue::Number},
        {QStringLiteral("--ip"), QStringLiteral("ADDRESS[:PORT]"),
         QStringLiteral("send over TCP to ADDRESS, port 23 unless PORT is given;\n"
                        "give it again for more addresses, served in order"),
         TOptionValue::Text},
        {lineBaudOption, QStringLiteral("RATE"), QStringLiteral("serial speed: %1").arg(cli::BaudRateList()),
         TOptionValue::Baud},
        {QStringLiteral("--printer"), QStringLiteral("NAME"),
         QStringLiteral("print the frame in printable form on the installed\n"
                        "printer NAME; give it again for more printers, in order"),
         TOptionValue::Printer},
        {QStringLiteral("--parallel"),
         {},
         QStringLiteral("serve every --ip address at once, each with its own\n"
                        "waits, instead of one after another")},
        {QStringLiteral("--dry-run"),
         {},
         QStringLiteral("print the frame as hex bytes instead of sending it")},
        {QStringLiteral("--bridge"), QStringLiteral("URL"),
         QStringLiteral("send through the velmar-bridge at URL to the sign of\n"
                        "--sign or the group of --group, and wait for the job's end"),
         TOptionValue::Text},
        {QStringLiteral("--sign"), QStringLiteral("NAME"),
         QStringLiteral("with --bridge: the bridge's sign NAME"), TOptionValue::Text},
        {QStringLiteral("--group"), QStringLiteral("NAME"),
         QStringLiteral("with --bridge: the bridge's group NAME"), TOptionValue::Text},
        {QStringLiteral("--token-file"), QStringLiteral("FILE"),
         QStringLiteral("with --bridge: the token in FILE instead of\nVELMAR_BRIDGE_TOKEN"),
         TOptionValue::File},
        {QStringLiteral("--wait"), QStringLiteral("SECONDS"),
         QStringLiteral("with --bridge: wait at most SECONDS for the job's end\n(default 120), then exit 1"),
         TOptionValue::Text},
        {QStringLiteral("--no-wait"),
         {},
         QStringLiteral("with --bridge: print the job once it is stored and exit 0")},
        {QStringLiteral("--cacert"), QStringLiteral("FILE"),
         QStringLiteral("with --bridge: check an https bridge's certificate\nagainst the authorities in FILE "
                        "(PEM; default\nSSL_CERT_FILE, else the system's)"),
         TOptionValue::File},
    };
}

QString SignRoute::Help(const QString &lineBaudOption)
{
    return OptionWalker::Help(Options(lineBaudOption)) +
           QStringLiteral("\nWithout --com, --ip or --printer the route of the Communications Setup is\n"
                          "used; its IP list lasts only while the program runs, so the TCP route needs\n"
                          "--ip, and the printer route needs --printer. Progress goes to standard\n"
                          "error. Exits with 1 when the send failed, saying why. Through --bridge the\n"
                          "exit status is the job's: 0 sent, 1 failed, 2 refused by the bridge.\n\n"
                          "-- ends the options, so a FILE, text or value after it may begin with \"-\".\n");
}

// Changes members only; the globals stay as they are until Apply. After a false return some
// members may already be filled, so the route is not to be used. The lists are appended to, so a
// second Read on the same object would add to the first.
bool SignRoute::Read(const OptionWalker &walker, QString *error)
{
    // The range starts at 1, which leaves 0 in m_com free to mean that --com was not given.
    if (!walker.Number(QStringLiteral("--com"), 1, 8, m_com, error))
        return false;
    // Four decimal octets exactly: the shortened forms a resolver would accept ("1.2.3") name
    // some other host than the one meant. A port is a whole number from 1 to 65535.
    static const QRegularExpression endpoint(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1["
                       "0-9][0-9]|[1-9]?[0-9])(:([1-9][0-9]{0,4}))?$"));
    for (const QString &value : walker.Values(QStringLiteral("--ip"))) {
        const QRegularExpressionMatch m = endpoint.match(value);
        // Capture 5 is the port's digits without the colon. The pattern admits up to five digits,
        // so 70000 matches and only this comparison refuses it; port 0 already fails the pattern,
        // which wants a first digit from 1 to 9.
        if (!m.hasMatch() || (m.hasCaptured(5) && m.captured(5).toInt() > 65535))
            return fail(error, cli::tr("--ip takes a dotted-decimal address and an optional port "
                                       "from 1 to 65535 (ADDRESS[:PORT]), not \"%1\"")
                                   .arg(value));
        m_ips.append(value);
    }
    for (const QString &value : walker.Values(QStringLiteral("--printer"))) {
        if (value.isEmpty())
            return fail(error, cli::tr("--printer takes the name of an installed printer"));
        m_printers.append(value);
    }
    if (walker.Has(m_baudOption)) {
        const QString value = walker.Value(m_baudOption);
        // A negative index is an unknown rate. The same -1 is the member's default, where it tells
        // Apply to leave the set speed alone.
        m_baudIndex = cli::BaudIndex(value);
        if (m_baudIndex < 0)
            return fail(
                error,
                QStringLiteral("%1 takes %2, not \"%3\"").arg(m_baudOption, cli::BaudRateList(), value));
    }
    m_dryRun = walker.Has(QStringLiteral("--dry-run"));
    m_parallel = walker.Has(QStringLiteral("--parallel"));
    const bool bridge = walker.Has(QStringLiteral("--bridge"));
    // Counts kinds of route, not options: two --ip count as one, while --com 3 with one --ip makes
    // 2 and is refused. Apply relies on this, since --com, --ip and --printer each set CommPort
    // there and the last one would win.
    if (int(m_com != 0) + int(!m_ips.isEmpty()) + int(!m_printers.isEmpty()) + int(bridge) > 1)
        return fail(error, cli::tr("--com, --ip, --printer and --bridge choose different routes; give one"));
    const bool sign = walker.Has(QStringLiteral("--sign")), group = walker.Has(QStringLiteral("--group"));
    // Options that mean something only to the bridge are refused without it rather than silently
    // ignored.
    if (!bridge) {
        for (const char *option : {"--sign", "--group", "--token-file", "--wait", "--no-wait", "--cacert"})
            if (walker.Has(QLatin1String(option)))
                return fail(error, cli::tr("%1 goes with --bridge").arg(QLatin1String(option)));
        return true;
    }
    // Equal means both given or neither; the bridge needs exactly one target.
    if (sign == group)
        return fail(error, cli::tr("--bridge takes either --sign NAME or --group NAME"));
    // When both are given, the message names --parallel.
    if (m_parallel || walker.Has(m_baudOption))
        return fail(error, cli::tr("the bridge chooses its lines; --bridge takes no %1")
                               .arg(m_parallel ? QStringLiteral("--parallel") : m_baudOption));
    m_bridge.Url = walker.Value(QStringLiteral("--bridge"));
    m_bridge.Group = group;
    m_bridge.Target = walker.Value(group ? QStringLiteral("--group") : QStringLiteral("--sign"));
    m_bridge.TokenFile = walker.Value(QStringLiteral("--token-file"));
    m_bridge.CaFile = walker.Value(QStringLiteral("--cacert"));
    m_bridge.NoWait = walker.Has(QStringLiteral("--no-wait"));
    if (m_bridge.NoWait && walker.Has(QStringLiteral("--wait")))
        return fail(error, cli::tr("give --wait SECONDS or --no-wait, not both"));
    if (!walker.Number(QStringLiteral("--wait"), 1, 86400, m_bridge.WaitSeconds, error))
        return false;
    // Set only after every bridge check has passed, so Deliver never takes the bridge with
    // half-read options.
    m_viaBridge = true;
    return true;
}

// The one place the hook lives: SetPrinter writes through this reference and Send reads through
// it. It is an empty function until set, which Send tests for.
SignRoute::TPrinter &SignRoute::printer()
{
    // Set while statics start, so it must be there before any of them.
    static TPrinter hook;
    return hook;
}

void SignRoute::SetPrinter(TPrinter hook)
{
    printer() = std::move(hook);
}

// The order matters: --dry-run wins over every route, the bridge included, and neither it nor the
// bridge touches the ZarnGlob settings.
int SignRoute::Deliver(const QString &name, const QByteArray &frame, const QJsonObject &fields) const
{
    if (m_dryRun) {
        cli::WriteOut(frame.toHex(' ') + '\n');
        return 0;
    }
    // The frame built here was the check; the bridge builds its own from the same fields.
    if (m_viaBridge)
        return m_bridge.Send(name, fields);
    Apply();
    return Send(name, frame);
}

// An override that was not given leaves its global alone, so --baud without --com changes the
// speed of the port already set. SendParallel is the exception: it is written either way.
void SignRoute::Apply() const
{
    if (m_com)
        ZarnGlob::CommPort = m_com;
    if (!m_ips.isEmpty()) {
        // 10 is the TCP route and 9 below the printer route, the same numbers that RouteName and
        // Send test.
        ZarnGlob::CommPort = 10;
        ZarnGlob::IPList = m_ips;
    }
    if (m_baudIndex >= 0)
        ZarnGlob::CommBaud = m_baudIndex;
    if (!m_printers.isEmpty())
        ZarnGlob::CommPort = 9;
    ZarnGlob::SendParallel = m_parallel;
}

// Returns 0 when sent, 1 when the send failed and 2 when the printer route has no printers named.
// It installs callbacks in ZarnGlob for the length of one SendToSign call and removes them again
// before returning.
int SignRoute::Send(const QString &name, const QByteArray &frame) const
{
    if (ZarnGlob::CommPort == 9 && m_printers.isEmpty())
        return cli::Fail(name,
                         cli::tr("the route set is the network printer, whose printers are chosen "
                                 "as the frame is sent; name them with --printer"),
                         2);
    // The size told is that of what UpToZero leaves, not of the whole frame. When that is empty
    // this line is left out, but SendToSign is still called and decides the outcome.
    if (!FrameBytes::UpToZero(frame).isEmpty())
        cli::WriteErr(cli::tr("velmarctl %1: sending %2 bytes to %3%4")
                          .arg(name)
                          .arg(FrameBytes::UpToZero(frame).size())
                          .arg(RouteName(), m_parallel && ZarnGlob::CommPort == 10 ? cli::tr(", all at once")
                                                                                   : QString()));
    // The same lines for one address after another and for all at once; with all at once the
    // bytes are counted over every address.
    // A reason told line by line is not told again as missing at the end.
    bool told = false;
    // Generic because it serves as the presenter for both the one-by-one and the parallel
    // transmission, whose signals have the same names. It holds told by reference, so it must not
    // outlive this call.
    auto present = [name, &told](auto &tx) {
        using Tx = std::remove_reference_t<decltype(tx)>;
        QObject::connect(&tx, &Tx::AddressStarted, [name](int n, const QString &address) {
            cli::WriteErr(cli::tr("velmarctl %1: IP #%2 - %3").arg(name).arg(n).arg(address));
        });
        // About ten lines per address or port, not one per write.
        auto tenthShown = std::make_shared<qint64>(0);
        QObject::connect(&tx, &Tx::Progress, [name, tenthShown](qint64 sent, qint64 total) {
            // Whole-number division: of 500 bytes, 49 sent gives 0 and stays silent, 50 gives 1
            // and writes a line, 60 gives 1 again and is silent. The last byte is always reported.
            const qint64 tenth = sent * 10 / total;
            if (sent == total || tenth != *tenthShown)
                cli::WriteErr(cli::tr("velmarctl %1: %2 of %3 bytes sent").arg(name).arg(sent).arg(total));
            *tenthShown = tenth;
        });
        QObject::connect(&tx, &Tx::AddressFinished, [name, &told](const TAddressResult &r) {
            // Once set it stays set, so an address that succeeds later does not hide an earlier
            // failure.
            told = told || r.Failed;
            if (r.Failed)
                cli::WriteErr(cli::tr("velmarctl %1: %2 failed: %3").arg(name, r.Address, r.Reason));
        });
        // Comes after the connections, so that signals sent while it runs are not missed.
        tx.StartHerUp();
    };
    ZarnGlob::SetTransmissionPresenter(present);
    ZarnGlob::SetParallelPresenter(present);
    const QStringList printers = m_printers;
    // The callback returns true for failure, as the hook does. Both returns also set told, so a
    // failed print does not end in "no reason given".
    ZarnGlob::SetPrinterRoute([name, printers, &told](const QByteArray &bytes) {
        if (!printer()) {
            cli::WriteErr(cli::tr("velmarctl %1: this program does not print").arg(name));
            return told = true;
        }
        return told = printer()(name, printers, bytes);
    });
    // Set here too, because Send can be called without Apply. Afterwards it is left false,
    // whatever it was before.
    ZarnGlob::SendParallel = m_parallel;
    const bool failed = ZarnGlob::SendToSign(frame);
    ZarnGlob::SendParallel = false;
    // The callbacks refer to told on this stack frame, so they are cleared before any return
    // below.
    ZarnGlob::SetParallelPresenter({});
    ZarnGlob::SetPrinterRoute({});
    ZarnGlob::SetTransmissionPresenter({});
    if (failed) {
        // A report of several lines is joined into one message: "a" and "b" on two lines become
        // "a; b".
        const QString why = ZarnGlob::LastSendReport().Text.trimmed();
        if (!why.isEmpty())
            return cli::Fail(
                name, cli::tr("the send failed: %1").arg(QString(why).replace(u'\n', QStringLiteral("; "))),
                1);
        return cli::Fail(name,
                         told ? cli::tr("the send failed") : cli::tr("the send failed: no reason given"), 1);
    }
    cli::WriteErr(cli::tr("velmarctl %1: done").arg(name));
    return 0;
}
