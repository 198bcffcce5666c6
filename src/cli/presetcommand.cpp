// SPDX-License-Identifier: MIT
#include "displaycommand.h"

#include "clicommand.h"

#include "core/displayframes.h"

class PresetCommand : public DisplayCommand {
public:
    PresetCommand()
    {
        m_address = AddNumber("--address", "N", QStringLiteral("address of the rate counter, 0 to 99"), 0,
                              DisplayLimits::MaxTwoDigit, 1, true);
    }
    QString Name() const override { return QStringLiteral("preset"); }
    QString Summary() const override { return QStringLiteral("preset the value of a rate counter"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl preset --address N [OPTIONS] [--] VALUE\n\n"
                              "Sets the rate counter at address N (0 to 99) to VALUE, as Preset of the\n"
                              "Programmable Rate Counter does. Blanks and control characters around VALUE\n"
                              "are dropped; what is left may have up to 45 characters.\n\n") +
               OptionsHelp();
    }

protected:
    bool Frame(const QStringList &values, QByteArray &frame, int &status) override
    {
        if (values.size() != 1)
            return Refuse(status, cli::tr("takes exactly one VALUE, not %1").arg(values.size()));
        // Blanks and control characters around the value are dropped as the dialog drops them;
        // one inside it would end the record early.
        if (!Unframed(QStringLiteral("VALUE"), TrimBlanks(values[0]), status))
            return false;
        // The dialog cuts a longer value; here it is refused, since a script means all of it.
        const qsizetype length = TrimBlanks(values[0]).size();
        if (length > DisplayLimits::MaxPreset)
            return Refuse(status, cli::tr("VALUE has %1 characters without its surrounding blanks; a "
                                          "preset takes 0 to %2")
                                      .arg(length)
                                      .arg(DisplayLimits::MaxPreset));
        frame = PresetFrame(Number(m_address), values[0]);
        return true;
    }

private:
    int m_address;
};

VELMAR_REGISTER_COMMAND(PresetCommand)
