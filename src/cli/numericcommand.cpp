// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

// Registers the numeric command with its name, help and kind of operand; reading the options and
// building the frame are inherited from SignSendCommand.
class NumericCommand : public SignSendCommand {
public:
    // main passes this on to the shell completion scripts; VALUE is a text, not a path.
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("numeric"); }
    QString Summary() const override { return QStringLiteral("send a value to a simple numeric display"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl numeric [--address N [--three-digit]] [OPTIONS] [--] VALUE\n\n"
                   "Sends VALUE (up to 40 characters, not checked to be a number) to a numeric\n"
                   "display, as Send A Numeric Message does.\n\n") +
               OptionsHelp();
    }
};

VELMAR_REGISTER_COMMAND(NumericCommand)
