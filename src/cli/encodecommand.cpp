// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/commandmodel.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"

// Turns a message file into the bytes of its frame and writes them to standard output instead of
// sending them. The options come from the definition of send, so they are read and checked by the
// same rules. Run walks the arguments, has TCommandModel turn them into values and check them,
// then passes the resulting options to cli::EncodeMessageStream. A step that fails ends Run with a
// status, and the frame is written only after all of them succeeded.
class EncodeCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("encode"); }
    QString Summary() const override
    {
        return QStringLiteral("write the message frame a sign would receive");
    }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl encode FILE [OPTIONS] [--hex]\n\n"
                              "Writes the message frame of FILE (- for standard input), without its\n"
                              "terminator, as raw bytes on standard output. Exits with 1 when the\n"
                              "message is too long to be sent. Each line that does not parse is named\n"
                              "on standard error as FILE:LINE: and left out.\n\n") +
               OptionWalker::Help(Options());
    }
    TOptionTable Options() const override
    {
        // The message options of send, read and checked as send reads them.
        TOptionTable table;
        // The --strict of send is skipped because cli::StrictOption() is added below; with both,
        // the table would hold the name twice.
        for (const TOptionEntry &e : TCommandModel::Options(send()))
            if (e.Name != u"--strict")
                table.append(e);
        return table +
               TOptionTable{{QStringLiteral("--hex"),
                             {},
                             QStringLiteral("two-digit hex bytes separated by blanks, and a newline")},
                            cli::StrictOption()};
    }

    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int status = 0;
        if (!Walk(args, walker, status))
            return status;
        QJsonObject values;
        TCommandRefusals refusals;
        if (!TCommandModel::FromWalker(send(), walker, values, refusals) ||
            !TCommandModel::Check(send(), values, DoorCli, refusals)) {
            // Each refusal gathered is reported, not just the first, and the status is 2 however
            // many there are. The refusals name fields, so "--" goes in front: address is shown as
            // --address.
            for (const TCommandRefusal &r : std::as_const(refusals))
                cli::Fail(
                    Name(),
                    TCommandModel::Text(r, [](const TCommandRefusal &,
                                              const QString &field) { return QStringLiteral("--") + field; }),
                    2);
            return 2;
        }
        const TMessageOptions options = TCommandModel::MessageOptions(values);
        const bool hex = walker.Has(QStringLiteral("--hex"));
        const QStringList &files = walker.Operands();
        if (files.size() != 1)
            return cli::Fail(Name(), cli::tr("takes exactly one FILE"), 2);
        QByteArray frame;
        // Read as parse reads, keeping only the frame. Shown, not sent: a message of no block is
        // the activate frame it would be.
        if (!cli::EncodeMessageStream(Name(), files[0], options, walker.Has(QStringLiteral("--strict")),
                                      false, frame, status))
            return status;
        // toHex(' ') puts blanks between the bytes but none after the last, so the bytes 41 4A
        // become "41 4a". The newline belongs to the hex form only; in the raw form it would be
        // one byte more than the frame has.
        cli::WriteOut(hex ? frame.toHex(' ') + '\n' : frame);
        return 0;
    }

private:
    static const TCommandDefinition &send() { return *TCommandModel::Find(QStringLiteral("send")); }
};

VELMAR_REGISTER_COMMAND(EncodeCommand)
