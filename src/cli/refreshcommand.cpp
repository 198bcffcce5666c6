// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

class RefreshCommand : public SignControlCommand {
public:
    QString Name() const override { return QStringLiteral("refresh"); }
    QString Summary() const override { return QStringLiteral("set a sign's row refresh time"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl refresh --address N MICROS [OPTIONS]\n\n"
                   "Sets the row refresh time of sign N (0 to 255) to MICROS microseconds (250 to\n"
                   "5000; 500 is standard), as Sign Refresh Speed does. Only certain signs take it.\n\n") +
               RouteHelp();
    }

protected:
    bool ControlFrame(QStringList &args, QByteArray &frame, int &status) override
    {
        int address = 0;
        int micros = 0;
        if (!TakeNumber(args, QStringLiteral("--address"), ZarnGlob::RefreshAddressRange, true, address,
                        status) ||
            !TakeOperand(args, QStringLiteral("MICROS"), ZarnGlob::RefreshMicrosRange, micros, status))
            return false;
        frame = ZarnGlob::RefreshFrame(address, micros);
        return true;
    }
};

VELMAR_REGISTER_COMMAND(RefreshCommand)
