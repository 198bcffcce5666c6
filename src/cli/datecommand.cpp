// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

#include "core/localclock.h"

// Builds the frame that sets the date on the signs, from the PC's clock or from --at. Only
// ControlFrame and the option are defined here; the run and the send come from SignControlCommand.
class DateCommand : public SignControlCommand {
public:
    QString Name() const override { return QStringLiteral("date"); }
    QString Summary() const override { return QStringLiteral("set the date of every sign"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl date [--at \"YYYY-MM-DD\"] [OPTIONS]\n\n"
                              "Sets the date on all signs, as Set Date on Sign does: today, or the date of\n"
                              "--at.\n\n") +
               OptionsHelp();
    }

protected:
    TOptionTable OwnOptions() const override
    {
        return {{QStringLiteral("--at"), QStringLiteral("DATE"),
                 QStringLiteral("the date to send instead of today, as \"YYYY-MM-DD\""),
                 TOptionValue::Moment}};
    }

    bool ControlFrame(const OptionWalker &walker, QByteArray &frame, int &status) override
    {
        // Today is filled in first and stands unless --at replaces it. The false asks for a date
        // without a time, where the clock command passes true.
        QDateTime at = LocalClock::Now();
        if (!Moment(walker, QStringLiteral("--at"), false, at, status))
            return false;
        // Only the date is passed on, so the time of day in at has no effect.
        frame = ZarnGlob::SetDateFrame(at.date());
        return true;
    }
};

VELMAR_REGISTER_COMMAND(DateCommand)
