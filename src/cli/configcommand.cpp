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
        bool isNumber = false;
        const auto it =
            std::find(ZarnGlob::BaudRates.begin(), ZarnGlob::BaudRates.end(), rate.toInt(&isNumber));
        if (!isNumber || it == ZarnGlob::BaudRates.end()) {
            status = cli::Fail(
                Name(),
                found ? QStringLiteral("--baud takes 150, 300, 600, 1200, 2400, 4800 or 9600, not \"%1\"")
                            .arg(rate)
                      : QStringLiteral("needs --baud RATE (150, 300, 600, 1200, 2400, 4800 or 9600)"),
                2);
            return false;
        }
        c.BaudIndex = int(it - ZarnGlob::BaudRates.begin());
        frame = ZarnGlob::ConfigurationFrame(c);
        return true;
    }
};

VELMAR_REGISTER_COMMAND(ConfigCommand)
