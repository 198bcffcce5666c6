// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

#include "core/localclock.h"

// Builds the frame that sets the signs' clocks, from LocalClock or from --at. OwnOptions declares
// --at for the walk, and ControlFrame reads it back under the same name, so the two strings must
// agree.
class TimeCommand : public SignControlCommand {
public:
    QString Name() const override { return QStringLiteral("time"); }
    QString Summary() const override { return QStringLiteral("set the clock of every sign"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl time [--at \"YYYY-MM-DD HH:MM:SS\"] [OPTIONS]\n\n"
                              "Sets the time on all signs, as Set Time on Sign does: now, or the time of\n"
                              "--at.\n\n") +
               OptionsHelp();
    }

protected:
    TOptionTable OwnOptions() const override
    {
        return {{QStringLiteral("--at"), QStringLiteral("TIME"),
                 QStringLiteral("the time to send instead of now,\nas \"YYYY-MM-DD HH:MM:SS\""),
                 TOptionValue::Moment}};
    }

    bool ControlFrame(const OptionWalker &walker, QByteArray &frame, int &status) override
    {
        // Filled with the present time first, as the value to send when --at is not given.
        QDateTime at = LocalClock::Now();
        if (!Moment(walker, QStringLiteral("--at"), true, at, status))
            return false;
        // Only the time of day goes into the frame: --at "2024-05-01 13:45:00" sends 13:45:00, and
        // the date is dropped.
        frame = ZarnGlob::SetTimeFrame(at.time());
        return true;
    }
};

VELMAR_REGISTER_COMMAND(TimeCommand)
