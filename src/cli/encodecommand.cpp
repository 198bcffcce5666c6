// SPDX-License-Identifier: MIT
#include "clicommand.h"
#include "messageoptionsparser.h"

#include "core/messageencoder.h"
#include "core/messagefile.h"

class EncodeCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("encode"); }
    QString Summary() const override { return QStringLiteral("write the message frame a sign would receive"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl encode FILE [OPTIONS] [--hex]\n\n"
                              "Writes the message frame of FILE (- for standard input), without its\n"
                              "terminator, as raw bytes on standard output. Exits with 1 when the\n"
                              "message is too long to be sent.\n\n") +
               MessageOptionsParser::Help() +
               QStringLiteral("  --hex                two-digit hex bytes separated by blanks, and a newline\n");
    }

    int Run(const QStringList &args) override
    {
        QStringList rest = args;
        MessageOptionsParser options;
        QString error;
        if (!options.Take(rest, &error))
            return cli::Fail(Name(), error, 2);
        const bool hex = rest.removeAll(QStringLiteral("--hex")) > 0;
        QStringList files;
        if (!cli::TakeFiles(rest, files, &error))
            return cli::Fail(Name(), error, 2);
        if (files.size() != 1)
            return cli::Fail(Name(), QStringLiteral("takes exactly one FILE"), 2);
        QByteArray bytes;
        if (!cli::ReadInput(files[0], bytes, &error))
            return cli::Fail(Name(), error, 2);

        QByteArray frame;
        if (!EncodeMessage(frame, MessageFile::Decode(bytes).lines, options.Options(), MessageBufferSize, &error))
            return cli::Fail(Name(), error, 1);
        cli::WriteOut(hex ? frame.toHex(' ') + '\n' : frame);
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(EncodeCommand)
