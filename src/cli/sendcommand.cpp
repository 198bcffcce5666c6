// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "core/messageencoder.h"
#include "core/messagefile.h"

class SendCommand : public SignSendCommand {
public:
    QString Name() const override { return QStringLiteral("send"); }
    QString Summary() const override { return QStringLiteral("send a message file to the signs"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl send FILE [OPTIONS]\n\n"
                              "Encodes the message file FILE (- for standard input) and sends it to the\n"
                              "signs, as Send Message does. Each line that does not parse is named on\n"
                              "standard error as FILE:LINE: and left out.\n\n") +
               OptionsHelp();
    }

protected:
    TOptionTable OwnOptions() const override { return {cli::StrictOption()}; }

    bool Frame(const OptionWalker &walker, const TMessageOptions &options, QByteArray &frame,
               int &status) override
    {
        MessageDocument doc;
        if (!ReadOneText(walker.Operands(), doc, status))
            return false;
        const QStringList &lines = doc.lines;
        return cli::EncodeMessageFile(Name(), walker.Operands()[0], lines, options,
                                      walker.Has(QStringLiteral("--strict")), true, frame, status);
    }
};

VELMAR_REGISTER_COMMAND(SendCommand)
