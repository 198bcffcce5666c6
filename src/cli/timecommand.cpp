// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

// Supplies just the wording: the inherited Run reads --at and the route options, and the command
// model, searched by this name, checks the values and builds the frame.
class TimeCommand : public SignSendCommand {
public:
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("time"); }
    QString Summary() const override { return QStringLiteral("set the clock of every sign"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl time [--at \"YYYY-MM-DD HH:MM:SS\"] [OPTIONS]\n\n"
                              "Sets the time on all signs, as Set Time on Sign does: now, or the time of\n"
                              "--at.\n\n") +
               OptionsHelp();
    }
};

VELMAR_REGISTER_COMMAND(TimeCommand)
