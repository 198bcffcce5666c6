// SPDX-License-Identifier: MIT
#pragma once

#include "signsendcommand.h"

#include "core/signcommands.h"

#include <QDateTime>

// The sign control commands (time, date, rates, configuration, refresh): the route options of
// every sending command, and fields of their own whose ranges are refused, not clamped.
class SignControlCommand : public SignSendCommand {
public:
    bool OperandsAreFiles() const override { return false; }

protected:
    bool TakesMessageOptions() const override { return false; }
    bool ReadOptions(const OptionWalker &, TMessageOptions &, QString *) override { return true; }
    bool Frame(const OptionWalker &walker, const TMessageOptions &options, QByteArray &frame,
               int &status) final;
    // The frame from this command's own options and operands.
    virtual bool ControlFrame(const OptionWalker &walker, QByteArray &frame, int &status) = 0;
    // True for a command that takes one operand; the others refuse any.
    virtual bool TakesOperand() const { return false; }

    // "--name N" within range; absent leaves value as it is, unless required.
    bool Number(const OptionWalker &walker, const QString &name, ZarnGlob::TFieldRange range, bool required,
                int &value, int &status) const;
    // The one operand, a number within range, called what in messages.
    bool Operand(const OptionWalker &walker, const QString &what, ZarnGlob::TFieldRange range, int &value,
                 int &status) const;
    // "--name YYYY-MM-DD", or with withTime "--name 'YYYY-MM-DD HH:MM:SS'", a moment of the local
    // clock; absent leaves moment as it is. A year outside 1 to 9999 and a time that the clocks
    // skip on that day are refused as such.
    bool Moment(const OptionWalker &walker, const QString &name, bool withTime, QDateTime &moment,
                int &status) const;
    // Fails the command for bad input (status 2).
    bool Refuse(int &status, const QString &why) const;
};

// "--address N VALUE": a sign address and one value, as scroll-speed, flash-rate and refresh
// take them.
class AddressValueCommand : public SignControlCommand {
public:
    QString Name() const override { return QLatin1String(m_info.Name); }
    QString Summary() const override { return QLatin1String(m_info.Summary); }
    QString Usage() const override;

protected:
    struct TCommandInfo {
        const char *Name;
        const char *Summary;
        const char *Description; // the --help text between the usage line and the options
        ZarnGlob::TFieldRange AddressRange;
        const char *Value; // "SPEED"
        ZarnGlob::TFieldRange ValueRange;
        QByteArray (*Build)(int address, int value);
    };
    explicit AddressValueCommand(const TCommandInfo &info) : m_info(info) {}
    TOptionTable OwnOptions() const override;
    bool TakesOperand() const override { return true; }
    bool ControlFrame(const OptionWalker &walker, QByteArray &frame, int &status) override;

private:
    TCommandInfo m_info;
};
