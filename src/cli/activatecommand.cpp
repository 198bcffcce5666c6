// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "clicommand.h"

#include "core/messageencoder.h"

// Builds the frame that makes a sign show a message it already holds. Frame passes the encoder no
// text, only the options, and on failure sets the exit status itself and returns false.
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
    bool Frame(const OptionWalker &walker, const TMessageOptions &options, QByteArray &frame,
               int &status) override
    {
        // A FILE here most likely means that send was wanted, so it is refused as wrong usage (2);
        // an encoding failure below exits with 1.
        if (!walker.Operands().isEmpty()) {
            status = cli::Fail(Name(), cli::tr("takes no FILE; did you mean send?"), 2);
            return false;
        }
        QString error;
        if (!EncodeMessage(frame, {}, options, ActivateBufferSize, &error)) {
            status = cli::Fail(Name(), error, 1);
            return false;
        }
        return true;
    }
};

VELMAR_REGISTER_COMMAND(ActivateCommand)
