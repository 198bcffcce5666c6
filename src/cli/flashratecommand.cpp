// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

// Gives the shared address-and-value command its texts, the two ranges and the frame function for
// a flash rate. It overrides nothing, so its behaviour comes from the base class.
class FlashRateCommand : public AddressValueCommand {
public:
    FlashRateCommand()
        : AddressValueCommand(
              {"flash-rate", "set a sign's flash rate",
               "Sets the flashing rate of sign N (0 to 99, 0 = all signs), as Set Flash Rate\n"
               "on Sign does. RATE is 0 (slowest) to 2 (fastest); 0 is standard.",
               ZarnGlob::SignAddressRange, "RATE", ZarnGlob::FlashRateRange, &ZarnGlob::FlashRateFrame})
    {
    }
};

VELMAR_REGISTER_COMMAND(FlashRateCommand)
