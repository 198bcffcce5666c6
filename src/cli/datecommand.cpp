// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

#include "core/localclock.h"

class DateCommand : public SignControlCommand {
public:
    QString Name() const override { return QStringLiteral("date"); }
    QString Summary() const override { return QStringLiteral("set the date of every sign"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl date [--at \"YYYY-MM-DD\"] [OPTIONS]\n\n"
                              "Sets the date on all signs, as Set Date on Sign does: today, or the date of\n"
                              "--at.\n\n") +
               RouteHelp();
    }

protected:
    bool ControlFrame(QStringList &args, QByteArray &frame, int &status) override
    {
        QDateTime at = LocalClock::Now();
        if (!TakeMoment(args, QStringLiteral("--at"), QStringLiteral("yyyy-MM-dd"),
                        QStringLiteral("YYYY-MM-DD"), at, status))
            return false;
        frame = ZarnGlob::SetDateFrame(at.date());
        return true;
    }
};

VELMAR_REGISTER_COMMAND(DateCommand)
