// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/localclock.h"
#include "core/passwords.h"

#include <QDate>

// Prints the support password of one date, taken from the operand or else from LocalClock. Run
// settles the date completely before it writes, so a usage error gives status 2 and no password.
class SupportCodeCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("support-code"); }
    bool OperandsAreFiles() const override { return false; }
    QString Summary() const override { return QStringLiteral("print the support password of a date"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl support-code [YYYY-MM-DD]\n\n"
                              "Prints the four-digit support password that Sign Configuration asks for on\n"
                              "that date (today when none is given). For technical support.\n");
    }
    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        const QStringList &operands = walker.Operands();
        if (operands.size() > 1)
            return cli::Fail(Name(), cli::tr("takes at most one date"), 2);
        // Today stands unless an operand replaces it below.
        QDate date = LocalClock::Now().date();
        if (!operands.isEmpty()) {
            date = QDate::fromString(operands[0], QStringLiteral("yyyy-MM-dd"));
            // QDate gives an invalid date both for text that does not fit the pattern and for a
            // day that does not exist: 2024-02-29 passes, while 2023-02-29 and 2024-2-9 are
            // refused.
            if (!date.isValid())
                return cli::Fail(Name(), cli::tr("takes a date as YYYY-MM-DD, not \"%1\"").arg(operands[0]),
                                 2);
        }
        cli::WriteOut(Passwords::SupportCode(date) + u'\n');
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(SupportCodeCommand)
