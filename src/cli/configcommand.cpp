// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

#include "core/settings.h"

#include <algorithm>

class ConfigCommand : public SignControlCommand {
public:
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
               RouteHelp(LineBaudOption());
    }

protected:
    QString LineBaudOption() const override { return QStringLiteral("--line-baud"); }

    bool ControlFrame(QStringList &args, QByteArray &frame, int &status) override
    {
        ZarnGlob::TSignConfiguration c;
        c.TwoDigitCurrent = TakeFlag(args, QStringLiteral("--two-digit"));
        QString rate;
        bool found = false;
        if (!TakeNumber(args, QStringLiteral("--current"), ZarnGlob::ConfigAddressRange, true,
                        c.CurrentAddress, status) ||
            !TakeNumber(args, QStringLiteral("--new"), ZarnGlob::ConfigAddressRange, true, c.NewAddress,
                        status) ||
            !TakeNumber(args, QStringLiteral("--width"), ZarnGlob::SignWidthRange, true, c.Width, status) ||
            !TakeText(args, QStringLiteral("--baud"), rate, found, status))
            return false;
        c.BaudIndex = cli::BaudIndex(rate);
        if (c.BaudIndex < 0) {
            status = cli::Fail(Name(),
                               found ? QStringLiteral("--baud takes %1, not \"%2\"").arg(cli::BaudRateList(), rate)
                                     : QStringLiteral("needs --baud RATE (%1)").arg(cli::BaudRateList()),
                               2);
            return false;
        }
        frame = ZarnGlob::ConfigurationFrame(c);
        return true;
    }
};

VELMAR_REGISTER_COMMAND(ConfigCommand)
