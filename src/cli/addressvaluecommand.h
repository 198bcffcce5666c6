// SPDX-License-Identifier: MIT
#pragma once

#include "signsendcommand.h"

// "--address N VALUE": a sign address and one value, as scroll-speed, flash-rate and refresh
// take them.
class AddressValueCommand : public SignSendCommand {
public:
    QString Name() const override { return QLatin1String(m_info.Name); }
    QString Summary() const override { return Definition()->Summary; }
    QString Usage() const override;
    bool OperandsAreFiles() const override { return false; }

protected:
    struct TCommandInfo {
        const char *Name;
        const char *Description; // the --help text between the usage line and the options
    };
    explicit AddressValueCommand(const TCommandInfo &info) : m_info(info) {}

private:
    TCommandInfo m_info;
};
