// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

class ScrollSpeedCommand : public SignControlCommand {
public:
    QString Name() const override { return QStringLiteral("scroll-speed"); }
    QString Summary() const override { return QStringLiteral("set a sign's scroll speed"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl scroll-speed --address N SPEED [OPTIONS]\n\n"
                   "Sets the scroll speed of sign N (0 to 99, 0 = all signs), as Set Scroll Speed\n"
                   "on Sign does. SPEED is 0 (fastest) to 3 (slowest); 2 is standard.\n\n") +
               RouteHelp();
    }

protected:
    bool ControlFrame(QStringList &args, QByteArray &frame, int &status) override
    {
        int address = 0;
        int speed = 0;
        if (!TakeNumber(args, QStringLiteral("--address"), ZarnGlob::SignAddressRange, true, address,
                        status) ||
            !TakeOperand(args, QStringLiteral("SPEED"), ZarnGlob::ScrollSpeedRange, speed, status))
            return false;
        frame = ZarnGlob::ScrollSpeedFrame(address, speed);
        return true;
    }
};

VELMAR_REGISTER_COMMAND(ScrollSpeedCommand)
