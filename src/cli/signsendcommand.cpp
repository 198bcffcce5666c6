// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "messageoptionsparser.h"

#include <utility>

QString SignSendCommand::OptionsHelp()
{
    return MessageOptionsParser::Help() + RouteHelp();
}

QString SignSendCommand::RouteHelp(const QString &lineBaudOption)
{
    return SignRoute::Help(lineBaudOption);
}

bool SignSendCommand::TakeOptions(QStringList &args, TMessageOptions &options, QString *error)
{
    MessageOptionsParser parser;
    if (!parser.Take(args, error))
        return false;
    options = parser.Options();
    return true;
}

bool SignSendCommand::ReadOneFile(const QStringList &rest, QByteArray &bytes, int &status) const
{
    if (rest.size() != 1) {
        status = cli::Fail(Name(), QStringLiteral("takes exactly one FILE"), 2);
        return false;
    }
    QString error;
    if (!cli::ReadInput(rest[0], bytes, &error)) {
        status = cli::Fail(Name(), error, 2);
        return false;
    }
    return true;
}

int SignSendCommand::Run(const QStringList &args)
{
    QStringList rest = args;
    TMessageOptions options;
    QString error;
    if (TakesMessageOptions() && !TakeOptions(rest, options, &error))
        return cli::Fail(Name(), error, 2);
    TRoute route(LineBaudOption());
    int status = 0;
    if (!TakeRoute(rest, route, status))
        return status;
    if (TakesMessageOptions())
        for (const QString &arg : std::as_const(rest))
            if (arg.startsWith(u'-') && arg != u"-")
                return cli::Fail(Name(), QStringLiteral("unknown option %1").arg(arg), 2);

    QByteArray frame;
    if (!Frame(rest, options, frame, status))
        return status;
    return route.Deliver(Name(), frame);
}

bool SignSendCommand::TakeRoute(QStringList &args, TRoute &route, int &status) const
{
    QStringList left;
    QString error;
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool matched = false;
        if (!route.Take(args, i, matched, &error)) {
            status = cli::Fail(Name(), error, 2);
            return false;
        }
        if (!matched)
            left.append(args[i]);
    }
    if (!route.Check(&error)) {
        status = cli::Fail(Name(), error, 2);
        return false;
    }
    args = left;
    return true;
}
