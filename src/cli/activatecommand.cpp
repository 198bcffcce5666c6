// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "clicommand.h"

// Defines the activate command, which has signs show a message they already hold. It supplies only
// the name, the texts and the answer that operands are not files; everything else it does is
// inherited from SignSendCommand.
class ActivateCommand : public SignSendCommand {
public:
    QString Name() const override { return QStringLiteral("activate"); }
    bool OperandsAreFiles() const override { return false; }
    QString Summary() const override { return QStringLiteral("show a message that a sign already holds"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl activate [OPTIONS]\n\n"
                              "Tells the signs to show message --number, as Activate Message does.\n\n") +
               OptionsHelp();
    }

protected:
    QString NoOperand(const QString &) const override { return cli::tr("takes no FILE; did you mean send?"); }
};

VELMAR_REGISTER_COMMAND(ActivateCommand)
