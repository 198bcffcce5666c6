// SPDX-License-Identifier: MIT
#include "addressvaluecommand.h"

// Registers refresh by its name and description; reading the address and the value and building
// the frame are left to AddressValueCommand.
class RefreshCommand : public AddressValueCommand {
public:
    RefreshCommand()
        : AddressValueCommand(
              {"refresh",
               "Sets the row refresh time of sign N (0 to 255) to MICROS microseconds (250 to\n"
               "5000; 500 is standard), as Sign Refresh Speed does. Only certain signs take it."})
    {
    }
};

VELMAR_REGISTER_COMMAND(RefreshCommand)
