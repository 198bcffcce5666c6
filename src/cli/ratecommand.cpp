// SPDX-License-Identifier: MIT
#include "displaycommand.h"

#include "clicommand.h"

#include "core/displayframes.h"

// Builds the frame that sets how much time one count of a rate counter stands for. The constructor
// declares six number options with their ranges and keeps what AddNumber returns for each. Frame
// later hands those members to Number to get the values, fills a TRateIncrement and has
// RateIncrementFrame turn it into bytes.
class RateCommand : public DisplayCommand {
public:
    RateCommand()
    {
        using namespace DisplayLimits;
        // The members filled here are keys for Number, not the numbers typed; using one directly
        // as a value would put the wrong figure in the frame.
        m_address = AddNumber("--address", "N", QStringLiteral("address of the rate counter, 0 to 99"), 0,
                              MaxTwoDigit, 1, true);
        m_hours =
            AddNumber("--hours", "H", QStringLiteral("hours of one count, 0 to 99"), 0, MaxTwoDigit, 0, true);
        m_minutes = AddNumber("--minutes", "M", QStringLiteral("minutes of one count, 0 to 99"), 0,
                              MaxTwoDigit, 0, true);
        m_seconds = AddNumber("--seconds", "S", QStringLiteral("seconds of one count, 0 to 99"), 0,
                              MaxTwoDigit, 0, true);
        // Tenths and hundredths are single digits of their own, not one fraction: 1.25 seconds is
        // --seconds 1 --tenths 2 --hundredths 5.
        m_tenths = AddNumber("--tenths", "T", QStringLiteral("tenths of a second of one count, 0 to 9"), 0,
                             MaxOneDigit, 0, true);
        m_hundredths =
            AddNumber("--hundredths", "U", QStringLiteral("hundredths of a second of one count, 0 to 9"), 0,
                      MaxOneDigit, 0, true);
    }
    QString Name() const override { return QStringLiteral("rate"); }
    QString Summary() const override { return QStringLiteral("set the increment time of a rate counter"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl rate --address N --hours H --minutes M --seconds S\n"
                   "                      --tenths T --hundredths U [OPTIONS]\n\n"
                   "Tells the rate counter at address N (0 to 99) how much time one count\n"
                   "stands for, as Increment Time > Send of the Programmable Rate Counter does.\n"
                   "Hours, minutes and seconds take 0 to 99 each, tenths and hundredths 0 to 9.\n\n") +
               OptionsHelp();
    }

protected:
    bool Frame(const QStringList &operands, QByteArray &frame, int &status) override
    {
        // The values come from options alone, so an operand is refused before anything is put in
        // the frame.
        if (!operands.isEmpty())
            return Refuse(status, cli::tr("takes no VALUE; did you mean preset?"));
        TRateIncrement r;
        // The fields are passed on as given, with no carrying between them: --minutes 90 stays 90
        // minutes and does not become 1 hour and 30 minutes.
        r.Address = Number(m_address);
        r.Hours = Number(m_hours);
        r.Minutes = Number(m_minutes);
        r.Seconds = Number(m_seconds);
        r.Tenths = Number(m_tenths);
        r.Hundredths = Number(m_hundredths);
        frame = RateIncrementFrame(r);
        return true;
    }

private:
    int m_address, m_hours, m_minutes, m_seconds, m_tenths, m_hundredths;
};

VELMAR_REGISTER_COMMAND(RateCommand)
