// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

// Registers the preset command with its name, help and kind of operand. It overrides neither the
// reading of options nor the building of the frame, which stay with SignSendCommand.
class PresetCommand : public SignSendCommand {
public:
    // VALUE is not a path, and main passes this answer on to the shell completion scripts.
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("preset"); }
    QString Summary() const override { return QStringLiteral("preset the value of a rate counter"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl preset --address N [OPTIONS] [--] VALUE\n\n"
                              "Sets the rate counter at address N (0 to 99) to VALUE, as Preset of the\n"
                              "Programmable Rate Counter does. Blanks and control characters around VALUE\n"
                              "are dropped; what is left may have up to 45 characters.\n\n") +
               OptionsHelp();
    }
};

VELMAR_REGISTER_COMMAND(PresetCommand)
