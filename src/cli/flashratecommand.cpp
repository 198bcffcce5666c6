// SPDX-License-Identifier: MIT
#include "addressvaluecommand.h"

// Registers flash-rate by its name and description; reading the address and the value and building
// the frame are left to AddressValueCommand.
class FlashRateCommand : public AddressValueCommand {
public:
    FlashRateCommand()
        : AddressValueCommand(
              {"flash-rate",
               "Sets the flashing rate of sign N (0 to 99, 0 = all signs), as Set Flash Rate\n"
               "on Sign does. RATE is 0 (slowest) to 2 (fastest); 0 is standard."})
    {
    }
};

VELMAR_REGISTER_COMMAND(FlashRateCommand)
