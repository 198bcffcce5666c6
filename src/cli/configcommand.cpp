// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

#include "clicommand.h"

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
               OptionsHelp();
    }

protected:
    QString LineBaudOption() const override { return QStringLiteral("--line-baud"); }

    TOptionTable OwnOptions() const override
    {
        return {
            {QStringLiteral("--current"), QStringLiteral("N"),
             QStringLiteral("the sign's address now, 0 to 255"), TOptionValue::Number,
             ZarnGlob::ConfigAddressRange.Min, ZarnGlob::ConfigAddressRange.Max},
            {QStringLiteral("--two-digit"), {}, QStringLiteral("send --current with two digits")},
            {QStringLiteral("--new"), QStringLiteral("N"), QStringLiteral("the sign's new address, 0 to 255"),
             TOptionValue::Number, ZarnGlob::ConfigAddressRange.Min, ZarnGlob::ConfigAddressRange.Max},
            {QStringLiteral("--width"), QStringLiteral("W"),
             QStringLiteral("characters on the sign, 10 to 250"), TOptionValue::Number,
             ZarnGlob::SignWidthRange.Min, ZarnGlob::SignWidthRange.Max},
            {QStringLiteral("--baud"), QStringLiteral("RATE"),
             QStringLiteral("the sign's new baud rate:\n%1").arg(cli::BaudRateList()), TOptionValue::Baud},
        };
    }

    bool ControlFrame(const OptionWalker &walker, QByteArray &frame, int &status) override
    {
        ZarnGlob::TSignConfiguration c;
        c.TwoDigitCurrent = walker.Has(QStringLiteral("--two-digit"));
        if (!Number(walker, QStringLiteral("--current"), ZarnGlob::ConfigAddressRange, true, c.CurrentAddress,
                    status) ||
            !Number(walker, QStringLiteral("--new"), ZarnGlob::ConfigAddressRange, true, c.NewAddress,
                    status) ||
            !Number(walker, QStringLiteral("--width"), ZarnGlob::SignWidthRange, true, c.Width, status))
            return false;
        const QString rate = walker.Value(QStringLiteral("--baud"));
        c.BaudIndex = cli::BaudIndex(rate);
        if (c.BaudIndex < 0)
            return Refuse(status, walker.Has(QStringLiteral("--baud"))
                                      ? cli::tr("--baud takes %1, not \"%2\"").arg(cli::BaudRateList(), rate)
                                      : cli::tr("needs --baud RATE (%1)").arg(cli::BaudRateList()));
        frame = ZarnGlob::ConfigurationFrame(c);
        return true;
    }
};

VELMAR_REGISTER_COMMAND(ConfigCommand)
