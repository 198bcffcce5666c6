// SPDX-License-Identifier: MIT
#include "addressvaluecommand.h"

// Registers scroll-speed by its name and description; reading the address and the value and
// building the frame are left to AddressValueCommand.
class ScrollSpeedCommand : public AddressValueCommand {
public:
    ScrollSpeedCommand()
        : AddressValueCommand(
              {"scroll-speed",
               "Sets the scroll speed of sign N (0 to 99, 0 = all signs), as Set Scroll Speed\n"
               "on Sign does. SPEED is 0 (fastest) to 3 (slowest); 2 is standard."})
    {
    }
};

VELMAR_REGISTER_COMMAND(ScrollSpeedCommand)
