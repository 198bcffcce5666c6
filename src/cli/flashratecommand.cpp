// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

class FlashRateCommand : public SignControlCommand {
public:
    QString Name() const override { return QStringLiteral("flash-rate"); }
    QString Summary() const override { return QStringLiteral("set a sign's flash rate"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl flash-rate --address N RATE [OPTIONS]\n\n"
                              "Sets the flashing rate of sign N (0 to 99, 0 = all signs), as Set Flash Rate\n"
                              "on Sign does. RATE is 0 (slowest) to 2 (fastest); 0 is standard.\n\n") +
               RouteHelp();
    }

protected:
    bool ControlFrame(QStringList &args, QByteArray &frame, int &status) override
    {
        int address = 0;
        int rate = 0;
        if (!TakeNumber(args, QStringLiteral("--address"), ZarnGlob::SignAddressRange, true, address,
                        status) ||
            !TakeOperand(args, QStringLiteral("RATE"), ZarnGlob::FlashRateRange, rate, status))
            return false;
        frame = ZarnGlob::FlashRateFrame(address, rate);
        return true;
    }
};

VELMAR_REGISTER_COMMAND(FlashRateCommand)
