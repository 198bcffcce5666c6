// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include <QJsonArray>

// Encodes a message file into the frame that SignSendCommand sends. Frame has TCommandModel check
// the option values, then lets cli::EncodeMessageStream read the file with them and fill the
// frame.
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
    bool Frame(const OptionWalker &walker, QJsonObject &values, QByteArray &frame, int &status) override
    {
        const QStringList &operands = walker.Operands();
        if (operands.size() != 1) {
            status = cli::Fail(Name(), cli::tr("takes exactly one FILE"), 2);
            return false;
        }
        TCommandRefusals refusals;
        // The options are checked before the file is read, so a bad one is refused without taking
        // anything from standard input.
        if (!TCommandModel::Check(*Definition(), values, DoorCli, refusals))
            return Refuse(refusals, status);
        // The message is read a line at a time and only its frame is kept; the bridge, which
        // builds its own frame, is given the lines.
        QStringList lines;
        const bool bridge = walker.Has(QStringLiteral("--bridge"));
        // encode makes this call with false in place of true, as its frame is shown and not sent.
        // On failure the call has set status, which goes back to the caller unchanged.
        if (!cli::EncodeMessageStream(Name(), operands[0], TCommandModel::MessageOptions(values),
                                      walker.Has(QStringLiteral("--strict")), true, frame, status,
                                      bridge ? &lines : nullptr))
            return false;
        // A request to the bridge carries a message under the name "lines"; without --bridge
        // nothing is added to values.
        if (bridge)
            values.insert(QStringLiteral("lines"), QJsonArray::fromStringList(lines));
        return true;
    }
};

VELMAR_REGISTER_COMMAND(SendCommand)
