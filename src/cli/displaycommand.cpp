// SPDX-License-Identifier: MIT
#include "displaycommand.h"

#include "signroute.h"

int DisplayCommand::AddNumber(const char *name, int min, int max, int value, bool required)
{
    m_options.push_back({QString::fromLatin1(name), false, min, max, value, required, false});
    return int(m_options.size() - 1);
}

int DisplayCommand::AddFlag(const char *name)
{
    m_options.push_back({QString::fromLatin1(name), true});
    return int(m_options.size() - 1);
}

QString DisplayCommand::RouteHelp()
{
    return SignRoute::Help() +
           QStringLiteral("\n-- ends the options, so a text or value after it may begin with \"-\".\n");
}

bool DisplayCommand::Refuse(int &status, const QString &why) const
{
    status = cli::Fail(Name(), why, 2);
    return false;
}

int DisplayCommand::Run(const QStringList &args)
{
    SignRoute route;
    QStringList operands;
    QString error;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--") {
            operands += args.mid(i + 1);
            break;
        }
        bool matched = false;
        if (!route.Take(args, i, matched, &error))
            return cli::Fail(Name(), error, 2);
        for (auto it = m_options.begin(); !matched && it != m_options.end(); ++it) {
            if (it->flag) {
                matched = arg == it->name;
                it->given = it->given || matched;
                continue;
            }
            QString value;
            if (!cli::TakeValue(args, i, it->name, value, matched))
                return cli::Fail(Name(), QStringLiteral("%1 needs a value").arg(it->name), 2);
            if (matched && !cli::ReadNumber(it->name, value, it->min, it->max, it->value, &error))
                return cli::Fail(Name(), error, 2);
            it->given = it->given || matched;
        }
        if (matched)
            continue;
        if (arg.startsWith(u'-') && arg.size() > 1)
            return cli::Fail(Name(),
                             QStringLiteral("unknown option %1 (put -- before a text or value that begins "
                                            "with \"-\")")
                                 .arg(arg),
                             2);
        operands.append(arg);
    }
    for (const Option &o : m_options)
        if (o.required && !o.given)
            return cli::Fail(Name(),
                             QStringLiteral("%1 is needed (%2 to %3)").arg(o.name).arg(o.min).arg(o.max), 2);
    if (!route.Check(&error))
        return cli::Fail(Name(), error, 2);

    QByteArray frame;
    int status = 0;
    if (!Frame(operands, frame, status))
        return status;
    return route.Deliver(Name(), frame);
}
