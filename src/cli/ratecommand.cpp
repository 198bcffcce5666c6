// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

// Registers the rate command with its name and help, and supplies its own answer to an operand.
// The rest of the work stays with SignSendCommand.
class RateCommand : public SignSendCommand {
public:
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("rate"); }
    QString Summary() const override { return QStringLiteral("set the increment time of a rate counter"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl rate --address N --hours H --minutes M --seconds S\n"
                   "                      --tenths T --hundredths U [OPTIONS]\n\n"
                   "Tells the rate counter at address N (0 to 99) how much time one count\n"
                   "stands for, as Increment Time > Send of the Programmable Rate Counter does.\n"
                   "Hours, minutes and seconds take 0 to 99 each, tenths and hundredths 0 to 9.\n\n") +
               OptionsHelp();
    }

protected:
    // The time is made up of options alone, so the answer to a stray VALUE points to preset, the
    // rate counter command that does take one.
    QString NoOperand(const QString &) const override { return cli::tr("takes no VALUE; did you mean preset?"); }
};

VELMAR_REGISTER_COMMAND(RateCommand)
