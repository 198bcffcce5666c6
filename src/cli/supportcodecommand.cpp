// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/localclock.h"
#include "core/passwords.h"

#include <QDate>

class SupportCodeCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("support-code"); }
    QString Summary() const override { return QStringLiteral("print the support password of a date"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl support-code [YYYY-MM-DD]\n\n"
                              "Prints the four-digit support password that Sign Configuration asks for on\n"
                              "that date (today when none is given). For technical support.\n");
    }
    int Run(const QStringList &args) override
    {
        if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(u'-')))
            return cli::Fail(Name(),
                             args.size() > 1 ? QStringLiteral("takes at most one date")
                                             : QStringLiteral("unknown option %1").arg(args[0]),
                             2);
        QDate date = LocalClock::Now().date();
        if (!args.isEmpty()) {
            date = QDate::fromString(args[0], QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                return cli::Fail(Name(),
                                 QStringLiteral("takes a date as YYYY-MM-DD, not \"%1\"").arg(args[0]), 2);
        }
        cli::WriteOut(Passwords::SupportCode(date) + u'\n');
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(SupportCodeCommand)
