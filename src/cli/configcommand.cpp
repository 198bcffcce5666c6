// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

// Changes the address, width and baud rate stored in a sign. The class supplies only its name, its
// texts and the name of one option; Run is inherited from SignSendCommand.
class ConfigCommand : public SignSendCommand {
public:
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("config"); }
    QString Summary() const override
    {
        return QStringLiteral("change a sign's address, width and baud rate");
    }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl config --current N [--two-digit] --new N --width W --baud RATE\n"
                   "                        [OPTIONS]\n\n"
                   "Changes the configuration stored in the sign at address --current (0 to 255,\n"
                   "0 for any attached sign; --two-digit sends it with two digits), as Sign\n"
                   "Configuration does: its new address (0 to 255), its width in characters\n"
                   "(10 to 250; 16, 20 and 24 are standard) and its baud rate (150, 300, 600,\n"
                   "1200, 2400, 4800 or 9600). After changing the baud rate, change the\n"
                   "communication setup as well. The line speed of this send is --line-baud.\n\n") +
               OptionsHelp();
    }

protected:
    // In this command --baud is the rate to be stored in the sign, so the speed of the line needs
    // a name of its own. That lets a send at 9600 store a rate of 2400.
    QString LineBaudOption() const override { return QStringLiteral("--line-baud"); }
};

VELMAR_REGISTER_COMMAND(ConfigCommand)
