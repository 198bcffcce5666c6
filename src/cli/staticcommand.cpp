// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

// Adds only its name and help text; SignSendCommand reads the operands, builds the frame and sends
// it. The name must be one the command model knows, or the inherited Frame builds nothing.
class StaticCommand : public SignSendCommand {
public:
    // The operands are the lines to show, not paths.
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("static"); }
    QString Summary() const override { return QStringLiteral("send lines of fixed text to static displays"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl static [OPTIONS] [--] TEXT...\n\n"
                              "Sends one to 24 lines in one frame, as Send A Static Message does: the first\n"
                              "TEXT to the display at --start, each further one to the next address (sent\n"
                              "as its last two digits).\n\n") +
               OptionsHelp();
    }
};

VELMAR_REGISTER_COMMAND(StaticCommand)
