// SPDX-License-Identifier: MIT
#include "displaycommand.h"

#include "clicommand.h"

#include "core/displayframes.h"

// Turns the TEXT operands into one frame for a row of static displays. The constructor registers
// the options and keeps the numbers it gets back, which Frame later hands to Number and Given to
// learn what the command line set. Frame checks the count, then each TEXT in order, stops at the
// first refusal and fills the frame only when every TEXT has passed.
class StaticCommand : public DisplayCommand {
public:
    StaticCommand()
    {
        using namespace DisplayLimits;
        m_width = AddNumber(
            "--width", "N",
            QStringLiteral("characters on the display, 1 to 99; default 20. No\nTEXT may be longer."),
            MinWidth, MaxWidth, 20);
        m_start =
            AddNumber("--start", "N", QStringLiteral("address of the first display, 0 to 99; default 1"), 0,
                      MaxStaticStart, 1);
        m_noCenter =
            AddFlag("--no-center", QStringLiteral("send each TEXT as it is, not centred on the display"));
    }
    QString Name() const override { return QStringLiteral("static"); }
    QString Summary() const override { return QStringLiteral("send lines of fixed text to static displays"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl static [OPTIONS] [--] TEXT...\n\n"
                              "Sends one to 24 lines in one frame, as Send A Static Message does: the first\n"
                              "TEXT to the display at --start, each further one to the next address (sent\n"
                              "as its last two digits).\n\n") +
               OptionsHelp();
    }

protected:
    bool Frame(const QStringList &texts, QByteArray &frame, int &status) override
    {
        if (texts.isEmpty() || texts.size() > DisplayLimits::MaxStaticLines)
            return Refuse(status, cli::tr("takes 1 to %1 TEXTs, one per line, not %2")
                                      .arg(DisplayLimits::MaxStaticLines)
                                      .arg(texts.size()));
        const int width = Number(m_width);
        // k counts from 0 but the messages say k + 1, so the user's first operand is TEXT 1.
        for (qsizetype k = 0; k < texts.size(); ++k) {
            if (texts[k].contains(u'\n') || texts[k].contains(u'\r'))
                return Refuse(status, cli::tr("TEXT %1 holds a line break; give each line as a TEXT of "
                                              "its own")
                                          .arg(k + 1));
            if (!Unframed(QStringLiteral("TEXT %1").arg(k + 1), texts[k], status))
                return false;
            // A TEXT may fill the display exactly: at the default width 20 characters pass and 21
            // are refused, never cut.
            if (texts[k].size() > width)
                return Refuse(status, cli::tr("TEXT %1 has %2 characters; the display takes %3 (--width, "
                                              "1 to 99)")
                                          .arg(k + 1)
                                          .arg(texts[k].size())
                                          .arg(width));
        }
        // The flag is a negative one, so it is inverted: without --no-center the last argument is
        // true. By the rule in the help text, --start 98 with three TEXTs means addresses 98, 99
        // and 100, the last sent as 00.
        frame = StaticFrame(texts, Number(m_start), width, !Given(m_noCenter));
        return true;
    }

private:
    // Option numbers, not values: the width is Number(m_width), not m_width.
    int m_width, m_start, m_noCenter;
};

VELMAR_REGISTER_COMMAND(StaticCommand)
