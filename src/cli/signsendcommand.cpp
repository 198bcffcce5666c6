// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "messageoptionsparser.h"

#include "core/iplist.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "core/transmission.h"

#include <QRegularExpression>
#include <algorithm>

QString SignSendCommand::RouteName()
{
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

bool SignSendCommand::TakeValue(const QStringList &args, qsizetype &i, const QString &name, QString &value,
                                bool &matched)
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

QString SignSendCommand::OptionsHelp()
{
    return MessageOptionsParser::Help() + RouteHelp();
}

QString SignSendCommand::RouteHelp(const QString &lineBaudOption)
{
    return QStringLiteral("  --com N              send over serial port N (1 to 8) instead of the set route\n"
                          "  --ip ADDRESS         send over TCP to ADDRESS, port 23; give it again for\n"
                          "                       more addresses, served in order\n"
                          "  %1 serial speed: 150, 300, 600, 1200, 2400, 4800 or 9600\n"
                          "  --dry-run            print the frame as hex bytes instead of sending it\n\n"
                          "Without --com or --ip the route of the Communications Setup is used; its IP\n"
                          "list lasts only while the program runs, so the TCP route needs --ip. Progress\n"
                          "goes to standard error. Exits with 1 when the send failed, saying why.\n")
        .arg(lineBaudOption + QStringLiteral(" RATE"), -20);
}

int SignSendCommand::Run(const QStringList &args)
{
    QStringList rest = args;
    MessageOptionsParser options;
    QString error;
    if (TakesMessageOptions() && !options.Take(rest, &error))
        return cli::Fail(Name(), error, 2);
    TRoute route;
    int status = 0;
    if (!TakeRoute(rest, route, status))
        return status;
    if (TakesMessageOptions())
        for (const QString &arg : std::as_const(rest))
            if (arg.startsWith(u'-') && arg != u"-")
                return cli::Fail(Name(), QStringLiteral("unknown option %1").arg(arg), 2);

    QByteArray frame;
    if (!Frame(rest, options.Options(), frame, status))
        return status;
    if (route.DryRun) {
        cli::WriteOut(frame.toHex(' ') + '\n');
        return 0;
    }
    ApplyRoute(route);
    return SendFrame(frame);
}

bool SignSendCommand::TakeRoute(QStringList &args, TRoute &route, int &status) const
{
    QStringList left;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        bool matched = false;
        bool ok = TakeValue(args, i, QStringLiteral("--com"), value, matched);
        if (matched) {
            bool isNumber = false;
            route.Com = value.toInt(&isNumber);
            if (!ok || !isNumber || route.Com < 1 || route.Com > 8) {
                status = cli::Fail(
                    Name(), QStringLiteral("--com takes a serial port from 1 to 8, not \"%1\"").arg(value),
                    2);
                return false;
            }
            continue;
        }
        ok = TakeValue(args, i, QStringLiteral("--ip"), value, matched);
        if (matched) {
            // Four decimal octets exactly: the shortened forms a resolver would accept ("1.2.3")
            // name some other host than the one meant.
            static const QRegularExpression dotted(
                QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1["
                               "0-9][0-9]|[1-9]?[0-9])$"));
            if (!ok || !dotted.match(value).hasMatch()) {
                status = cli::Fail(
                    Name(), QStringLiteral("--ip takes a dotted-decimal address, not \"%1\"").arg(value), 2);
                return false;
            }
            route.Ips.append(value);
            continue;
        }
        const QString baudOption = LineBaudOption();
        ok = TakeValue(args, i, baudOption, value, matched);
        if (matched) {
            bool isNumber = false;
            const int rate = value.toInt(&isNumber);
            const auto it = std::find(ZarnGlob::BaudRates.begin(), ZarnGlob::BaudRates.end(), rate);
            if (!ok || !isNumber || it == ZarnGlob::BaudRates.end()) {
                status =
                    cli::Fail(Name(),
                              QStringLiteral("%1 takes 150, 300, 600, 1200, 2400, 4800 or 9600, not \"%2\"")
                                  .arg(baudOption, value),
                              2);
                return false;
            }
            route.BaudIndex = int(it - ZarnGlob::BaudRates.begin());
            continue;
        }
        if (args[i] == u"--dry-run") {
            route.DryRun = true;
            continue;
        }
        left.append(args[i]);
    }
    if (route.Com && !route.Ips.isEmpty()) {
        status = cli::Fail(Name(), QStringLiteral("--com and --ip choose different routes; give one"), 2);
        return false;
    }
    args = left;
    return true;
}

void SignSendCommand::ApplyRoute(const TRoute &route)
{
    if (route.Com)
        ZarnGlob::CommPort = route.Com;
    if (!route.Ips.isEmpty()) {
        ZarnGlob::CommPort = 10;
        ZarnGlob::IPList = route.Ips;
    }
    if (route.BaudIndex >= 0)
        ZarnGlob::CommBaud = route.BaudIndex;
}

int SignSendCommand::SendFrame(const QByteArray &frame) const
{
    const QString name = Name();
    cli::WriteErr(
        QStringLiteral("velmarctl %1: sending %2 bytes to %3").arg(name).arg(frame.size()).arg(RouteName()));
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
    const bool failed = ZarnGlob::SendToSign(frame);
    ZarnGlob::SetTransmissionPresenter({});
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
