// SPDX-License-Identifier: MIT
#include "clicommand.h"
#include "messageoptionsparser.h"

#include "core/messageencoder.h"
#include "core/messagefile.h"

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
        return MessageOptionsParser::Options() +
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
        TMessageOptions options;
        QString error;
        if (!MessageOptionsParser::Read(walker, options, &error))
            return cli::Fail(Name(), error, 2);
        const bool hex = walker.Has(QStringLiteral("--hex"));
        const QStringList &files = walker.Operands();
        if (files.size() != 1)
            return cli::Fail(Name(), cli::tr("takes exactly one FILE"), 2);
        QByteArray frame;
        // Read as parse reads, keeping only the frame. Shown, not sent: a message of no block is
        // the activate frame it would be.
        if (!cli::EncodeMessageStream(Name(), files[0], options, walker.Has(QStringLiteral("--strict")), false, frame,
                                      status))
            return status;
        cli::WriteOut(hex ? frame.toHex(' ') + '\n' : frame);
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(EncodeCommand)
