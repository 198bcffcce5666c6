// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "messageoptionsparser.h"

#include "core/iplist.h"
#include "core/printlayout.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "core/transmission.h"
#include "print/printjob.h"

#include <QPrinter>

#include <QRegularExpression>
#include <algorithm>

namespace {

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past the value.
bool takeValue(const QStringList &args, qsizetype &i, const QString &name, QString &value, bool &matched)
{
    const QString &arg = args[i];
    matched = false;
    if (arg == name) {
        matched = true;
        if (i + 1 >= args.size())
            return false;
        value = args[++i];
        return true;
    }
    if (arg.startsWith(name + u'=')) {
        matched = true;
        value = arg.mid(name.size() + 1);
        return true;
    }
    return true;
}

QString routeName()
{
    if (ZarnGlob::CommPort == 9)
        return QStringLiteral("the network printer route");
    if (ZarnGlob::CommPort == 10)
        return QStringLiteral("%1 address(es) over TCP").arg(ZarnGlob::IPList.size());
    if (ZarnGlob::CommPort >= 1 && ZarnGlob::CommPort <= 8 && ZarnGlob::CommBaud >= 0 &&
        ZarnGlob::CommBaud < int(ZarnGlob::BaudRates.size()))
        return QStringLiteral("COM%1 (%2) at %3 baud")
            .arg(ZarnGlob::CommPort)
            .arg(ZarnGlob::SerialDeviceFor(ZarnGlob::CommPort))
            .arg(ZarnGlob::BaudRates[size_t(ZarnGlob::CommBaud)]);
    return QStringLiteral("port %1").arg(ZarnGlob::CommPort);
}

// The printer route without its dialog: the frame printed on each named printer in turn. Every
// printer is tried; the send failed when any of them failed.
bool printOn(const QString &command, const QStringList &printers, const QByteArray &frame)
{
    const QStringList printout = NibbleLines(frame);
    bool failed = false;
    for (const QString &name : printers) {
        QPrinter printer(QPrinter::HighResolution);
        QString error;
        if (PrintJob::UsePrinter(printer, name, &error) && PrintJob::PrintFrame(printer, printout, &error)) {
            cli::WriteErr(QStringLiteral("velmarctl %1: printed on %2").arg(command, name));
        } else {
            cli::WriteErr(QStringLiteral("velmarctl %1: %2").arg(command, error));
            failed = true;
        }
    }
    return failed;
}

} // namespace

QString SignSendCommand::OptionsHelp()
{
    return MessageOptionsParser::Help() +
           QStringLiteral("  --com N              send over serial port N (1 to 8) instead of the set route\n"
                          "  --ip ADDRESS         send over TCP to ADDRESS, port 23; give it again for\n"
                          "                       more addresses, served in order\n"
                          "  --baud RATE          serial speed: 150, 300, 600, 1200, 2400, 4800 or 9600\n"
                          "  --printer NAME       print the frame in printable form on the installed\n"
                          "                       printer NAME; give it again for more printers, in order\n"
                          "  --dry-run            print the frame as hex bytes instead of sending it\n\n"
                          "Without --com, --ip or --printer the route of the Communications Setup is\n"
                          "used; its IP list lasts only while the program runs, so the TCP route needs\n"
                          "--ip, and the printer route needs --printer. Progress goes to standard\n"
                          "error. Exits with 1 when the send failed, saying why.\n");
}

int SignSendCommand::Run(const QStringList &args)
{
    QStringList rest = args;
    MessageOptionsParser options;
    QString error;
    if (!options.Take(rest, &error))
        return cli::Fail(Name(), error, 2);

    int com = 0;
    QStringList ips;
    QStringList printers;
    int baudIndex = -1;
    bool dryRun = false;
    QStringList left;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        QString value;
        bool matched = false;
        bool ok = takeValue(rest, i, QStringLiteral("--com"), value, matched);
        if (matched) {
            bool isNumber = false;
            com = value.toInt(&isNumber);
            if (!ok || !isNumber || com < 1 || com > 8)
                return cli::Fail(
                    Name(), QStringLiteral("--com takes a serial port from 1 to 8, not \"%1\"").arg(value),
                    2);
            continue;
        }
        ok = takeValue(rest, i, QStringLiteral("--ip"), value, matched);
        if (matched) {
            // Four decimal octets exactly: the shortened forms a resolver would accept ("1.2.3")
            // name some other host than the one meant.
            static const QRegularExpression dotted(
                QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1["
                               "0-9][0-9]|[1-9]?[0-9])$"));
            if (!ok || !dotted.match(value).hasMatch())
                return cli::Fail(
                    Name(), QStringLiteral("--ip takes a dotted-decimal address, not \"%1\"").arg(value), 2);
            ips.append(value);
            continue;
        }
        ok = takeValue(rest, i, QStringLiteral("--printer"), value, matched);
        if (matched) {
            if (!ok || value.isEmpty())
                return cli::Fail(Name(), QStringLiteral("--printer takes the name of an installed printer"),
                                 2);
            printers.append(value);
            continue;
        }
        ok = takeValue(rest, i, QStringLiteral("--baud"), value, matched);
        if (matched) {
            bool isNumber = false;
            const int rate = value.toInt(&isNumber);
            const auto it = std::find(ZarnGlob::BaudRates.begin(), ZarnGlob::BaudRates.end(), rate);
            if (!ok || !isNumber || it == ZarnGlob::BaudRates.end())
                return cli::Fail(
                    Name(),
                    QStringLiteral("--baud takes 150, 300, 600, 1200, 2400, 4800 or 9600, not \"%1\"")
                        .arg(value),
                    2);
            baudIndex = int(it - ZarnGlob::BaudRates.begin());
            continue;
        }
        if (rest[i] == u"--dry-run") {
            dryRun = true;
            continue;
        }
        if (rest[i].startsWith(u'-') && rest[i] != u"-")
            return cli::Fail(Name(), QStringLiteral("unknown option %1").arg(rest[i]), 2);
        left.append(rest[i]);
    }
    if (int(com != 0) + int(!ips.isEmpty()) + int(!printers.isEmpty()) > 1)
        return cli::Fail(Name(),
                         QStringLiteral("--com, --ip and --printer choose different routes; give one"), 2);

    QByteArray frame;
    int status = 0;
    if (!Frame(left, options.Options(), frame, status))
        return status;
    if (dryRun) {
        cli::WriteOut(frame.toHex(' ') + '\n');
        return 0;
    }

    // The overrides hold for this run only; nothing is saved.
    if (com)
        ZarnGlob::CommPort = com;
    if (!ips.isEmpty()) {
        ZarnGlob::CommPort = 10;
        ZarnGlob::IPList = ips;
    }
    if (baudIndex >= 0)
        ZarnGlob::CommBaud = baudIndex;
    if (!printers.isEmpty())
        ZarnGlob::CommPort = 9;
    else if (ZarnGlob::CommPort == 9)
        return cli::Fail(Name(),
                         QStringLiteral("the route set is the network printer, whose printers are chosen "
                                        "as the frame is sent; name them with --printer"),
                         2);

    const QString name = Name();
    cli::WriteErr(
        QStringLiteral("velmarctl %1: sending %2 bytes to %3").arg(name).arg(frame.size()).arg(routeName()));
    ZarnGlob::SetTransmissionPresenter([name](Transmission &tx) {
        QObject::connect(&tx, &Transmission::AddressStarted, [name](int n, const QString &address) {
            cli::WriteErr(QStringLiteral("velmarctl %1: IP #%2 - %3").arg(name).arg(n).arg(address));
        });
        // About ten lines per address or port, not one per byte.
        QObject::connect(&tx, &Transmission::Progress, [name](qint64 sent, qint64 total) {
            if (sent == total || (sent * 10 / total) != ((sent - 1) * 10 / total))
                cli::WriteErr(
                    QStringLiteral("velmarctl %1: %2 of %3 bytes sent").arg(name).arg(sent).arg(total));
        });
        QObject::connect(&tx, &Transmission::AddressFinished, [name](const TAddressResult &r) {
            if (r.Failed)
                cli::WriteErr(QStringLiteral("velmarctl %1: %2 failed: %3").arg(name, r.Address, r.Reason));
        });
        tx.StartHerUp();
    });
    ZarnGlob::SetPrinterRoute(
        [name, printers](const QByteArray &bytes) { return printOn(name, printers, bytes); });
    const bool failed = ZarnGlob::SendToSign(frame);
    ZarnGlob::SetTransmissionPresenter({});
    ZarnGlob::SetPrinterRoute({});
    if (failed) {
        const QString why = ZarnGlob::LastSendReport().Text.trimmed();
        return cli::Fail(Name(),
                         QStringLiteral("the send failed: %1")
                             .arg(why.isEmpty() ? QStringLiteral("no reason given")
                                                : QString(why).replace(u'\n', QStringLiteral("; "))),
                         1);
    }
    cli::WriteErr(QStringLiteral("velmarctl %1: done").arg(Name()));
    return 0;
}
