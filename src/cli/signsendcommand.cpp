// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "messageoptionsparser.h"
#include "signroute.h"

QString SignSendCommand::OptionsHelp()
{
    return MessageOptionsParser::Help() + SignRoute::Help();
}

int SignSendCommand::Run(const QStringList &args)
{
    QStringList rest = args;
    MessageOptionsParser options;
    QString error;
    if (!options.Take(rest, &error))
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
    if (!Frame(left, options.Options(), frame, status))
        return status;
    return route.Deliver(Name(), frame);
}
