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
                              "signs, as Send Message does.\n\n") +
               OptionsHelp();
    }

protected:
    bool Frame(const QStringList &rest, const TMessageOptions &options, QByteArray &frame,
               int &status) override
    {
        QByteArray bytes;
        if (!ReadOneFile(rest, bytes, status))
            return false;
        QString error;
        if (!EncodeMessage(frame, MessageFile::Decode(bytes).lines, options, MessageBufferSize, &error)) {
            status = cli::Fail(Name(), error, 1);
            return false;
        }
        return true;
    }
};

VELMAR_REGISTER_COMMAND(SendCommand)
