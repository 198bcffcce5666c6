// SPDX-License-Identifier: MIT
#pragma once

#include "signsendcommand.h"

#include "core/signcommands.h"

#include <QDateTime>

// The sign control commands (time, date, rates, configuration, refresh): the route options of
// every sending command, and fields of their own whose ranges are refused, not clamped.
class SignControlCommand : public SignSendCommand {
protected:
    bool TakesMessageOptions() const override { return false; }
    bool Frame(const QStringList &rest, const TMessageOptions &options, QByteArray &frame, int &status) final;
    // The frame from this command's own arguments, which it takes out of args.
    virtual bool ControlFrame(QStringList &args, QByteArray &frame, int &status) = 0;

    // "--name TEXT" taken out of args (the last one counts); found tells whether it was there.
    // False, with the status, when it lacks its value.
    bool TakeText(QStringList &args, const QString &name, QString &text, bool &found, int &status) const;
    // "--name N" within range; absent leaves value as it is, unless required.
    bool TakeNumber(QStringList &args, const QString &name, ZarnGlob::TFieldRange range, bool required,
                    int &value, int &status) const;
    // The one operand left, a number within range, called what in messages.
    bool TakeOperand(QStringList &args, const QString &what, ZarnGlob::TFieldRange range, int &value,
                     int &status) const;
    static bool TakeFlag(QStringList &args, const QString &name);
    // "--name TEXT" read by the date-time format given (as "yyyy-MM-dd HH:mm:ss"); absent leaves
    // moment as it is.
    bool TakeMoment(QStringList &args, const QString &name, const QString &format, const QString &shown,
                    QDateTime &moment, int &status) const;
    // Nothing may be left: an option is unknown, an operand is one too many.
    bool NothingLeft(const QStringList &args, int &status) const;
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
    bool ControlFrame(QStringList &args, QByteArray &frame, int &status) override;

private:
    TCommandInfo m_info;
};
