// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "messageoptionsparser.h"
#include "signroute.h"

QString SignSendCommand::OptionsHelp()
{
    return MessageOptionsParser::Help() + RouteHelp();
}

bool SignSendCommand::TakeOptions(QStringList &args, TMessageOptions &options, QString *error)
{
    MessageOptionsParser parser;
    if (!parser.Take(args, error))
        return false;
    options = parser.Options();
    return true;
}

QString SignSendCommand::RouteHelp()
{
    return SignRoute::Help();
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
    if (!TakeOptions(rest, options, &error))
        return cli::Fail(Name(), error, 2);

    SignRoute route;
    QStringList left;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        bool matched = false;
        if (!route.Take(rest, i, matched, &error))
            return cli::Fail(Name(), error, 2);
        if (matched)
            continue;
        if (rest[i].startsWith(u'-') && rest[i] != u"-")
            return cli::Fail(Name(), QStringLiteral("unknown option %1").arg(rest[i]), 2);
        left.append(rest[i]);
    }
    if (!route.Check(&error))
        return cli::Fail(Name(), error, 2);

    QByteArray frame;
    int status = 0;
    if (!Frame(left, options, frame, status))
        return status;
    return route.Deliver(Name(), frame);
}
