// SPDX-License-Identifier: MIT
#include "displaycommand.h"

#include "clicommand.h"

#include "core/displayframes.h"

// Builds the frame that carries one value to a numeric display, with or without an address. The
// constructor adds the options through the base class and keeps the handles it gets back; Frame
// uses them to ask whether an option was given and which number it holds. Frame then checks the
// option pairing, the operand count, the characters and the length, and fills frame only when all
// of them pass.
class NumericCommand : public DisplayCommand {
public:
    NumericCommand()
    {
        m_address = AddNumber("--address", "N",
                              QStringLiteral("send the display's address, 0 to 999, before VALUE;\n"
                                             "without it no address is sent"),
                              0, DisplayLimits::MaxNumericAddress, 1);
        m_threeDigit =
            AddFlag("--three-digit", QStringLiteral("send the address as three digits; otherwise only its\n"
                                                    "last two digits go (150 goes as 50)"));
    }
    QString Name() const override { return QStringLiteral("numeric"); }
    QString Summary() const override { return QStringLiteral("send a value to a simple numeric display"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl numeric [--address N [--three-digit]] [OPTIONS] [--] VALUE\n\n"
                   "Sends VALUE (up to 40 characters, not checked to be a number) to a numeric\n"
                   "display, as Send A Numeric Message does.\n\n") +
               OptionsHelp();
    }

protected:
    bool Frame(const QStringList &values, QByteArray &frame, int &status) override
    {
        // Without --address no address is sent, so a choice of its digits would have nothing to
        // act on.
        if (Given(m_threeDigit) && !Given(m_address))
            return Refuse(status, cli::tr("--three-digit goes with --address"));
        if (values.size() != 1)
            return Refuse(status, cli::tr("takes exactly one VALUE, not %1").arg(values.size()));
        if (!Unframed(QStringLiteral("VALUE"), values[0], status))
            return false;
        // Only the upper end is checked: an empty VALUE passes, in line with the "0 to" of the
        // message.
        if (values[0].size() > DisplayLimits::MaxNumericValue)
            return Refuse(status, cli::tr("VALUE has %1 characters; a numeric display takes 0 to %2")
                                      .arg(values[0].size())
                                      .arg(DisplayLimits::MaxNumericValue));
        frame = NumericFrame(values[0], Given(m_address), Number(m_address), Given(m_threeDigit));
        return true;
    }

private:
    // Handles from AddNumber and AddFlag, not the values the user typed.
    int m_address, m_threeDigit;
};

VELMAR_REGISTER_COMMAND(NumericCommand)
