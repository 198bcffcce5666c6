// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "clicommand.h"

#include "core/batchsend.h"
#include "core/messagefile.h"

// Turns a batch file into one transmission for the sending base class. ReadOptions fills
// m_options, and Frame relies on it, so it has to run first. Frame reads the batch text, has
// BatchSend assemble it and hands the bytes back through frame. A refusal returns false before
// frame is touched, with the exit status in status.
class BatchCommand : public SignSendCommand {
public:
    QString Name() const override { return QStringLiteral("batch"); }
    QString Summary() const override { return QStringLiteral("send every message of a batch file at once"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl batch FILE.bsd [--urgent SECONDS] [OPTIONS]\n\n"
                   "Encodes the message file of every send command in the batch file FILE (- for\n"
                   "standard input) for its sign and message number and sends them all in one\n"
                   "transmission, as Execute does. A message file that is not there is named on\n"
                   "standard error and left out; the rest is sent. A command that does not read,\n"
                   "a message file that cannot be read, more than 128 commands, a message over\n"
                   "3000 bytes or a batch over 65000 bytes is refused and nothing is sent. A\n"
                   "line of a message that does not parse is named as FILE:LINE: and left out.\n\n") +
               OptionsHelp();
    }

protected:
    TOptionTable OwnOptions() const override
    {
        return {{QStringLiteral("--urgent"), QStringLiteral("SECONDS"),
                 QStringLiteral("send every message as urgent, alarm of 0 to 99 seconds"),
                 TOptionValue::Number},
                cli::StrictOption()};
    }
    bool ReadOptions(const OptionWalker &walker, QString *error) override
    {
        // Starts from the defaults, so that nothing of an earlier read stays in m_options.
        m_options = TMessageOptions();
        return walker.Number(QStringLiteral("--urgent"), 0, 99, m_options.UrgentSeconds, m_options.Urgent, error);
    }

    bool Frame(const OptionWalker &walker, QJsonObject &, QByteArray &frame, int &status) override
    {
        MessageDocument doc;
        if (!ReadOneText(walker.Operands(), doc, status, InputFile::Kind::Batch))
            return false;
        QString error;
        const QStringList &lines = doc.lines;
        if (lines.isEmpty()) {
            status = cli::Fail(Name(), cli::tr("the batch is empty; nothing was sent"), 1);
            return false;
        }
        TBatchResult result;
        // A failure here refuses the whole batch with status 2. Missing message files and unparsed
        // lines are no failure: they come back in result and are told below.
        if (!BatchSend::Assemble(lines, m_options.Urgent, m_options.UrgentSeconds, result, &error)) {
            status = cli::Fail(Name(), error, 2);
            return false;
        }
        for (const QString &missing : result.Missing)
            cli::WriteErr(
                cli::tr("velmarctl %1: %2 does not exist and will be ignored.").arg(Name(), missing));
        for (const QString &line : result.Unparsed)
            cli::WriteErr(line);
        // The unparsed lines have been named by now, so a refusal under --strict comes after its
        // causes. Two such lines give status 1 with --strict and 0 without it.
        status = cli::RefuseUnparsed(Name(), result.Unparsed.size(), walker.Has(QStringLiteral("--strict")));
        if (status != 0)
            return false;
        // Assemble can succeed and still leave no bytes; that ends here with status 1 instead of
        // going on as an empty frame.
        if (result.Bytes.isEmpty()) {
            status = cli::Fail(Name(), BatchSend::NothingToSend(result), 1);
            return false;
        }
        frame = result.Bytes;
        return true;
    }

private:
    TMessageOptions m_options;
};

VELMAR_REGISTER_COMMAND(BatchCommand)
