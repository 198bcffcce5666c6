// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

// Sets the date on all signs. The class supplies only its name and texts and declares that its
// operands are not files; Run is inherited from SignSendCommand.
class DateCommand : public SignSendCommand {
public:
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("date"); }
    QString Summary() const override { return QStringLiteral("set the date of every sign"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl date [--at \"YYYY-MM-DD\"] [OPTIONS]\n\n"
                              "Sets the date on all signs, as Set Date on Sign does: today, or the date of\n"
                              "--at.\n\n") +
               OptionsHelp();
    }
};

VELMAR_REGISTER_COMMAND(DateCommand)
