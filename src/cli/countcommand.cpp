// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/charactercount.h"
#include "core/messageencoder.h"

// Prints how many characters of sign storage a message takes, without sending it. Run feeds the
// lines of one file to a MessageFrameBuilder, finishes the frame and counts on that frame. Wrong
// usage and a file that cannot be read exit with 2, a message that makes no frame with 1.
class CountCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("count"); }
    QString Summary() const override { return QStringLiteral("characters of sign storage a message takes"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl count FILE\n\n"
                              "Prints the number of characters of storage the message FILE (- for\n"
                              "standard input) takes in the sign, as Character Count shows it. Exits\n"
                              "with 1 when the message is too long to be sent.\n");
    }

    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        const QStringList &files = walker.Operands();
        if (files.size() != 1)
            return cli::Fail(Name(), cli::tr("takes exactly one FILE"), 2);
        // Read as parse reads, keeping only the frame, and no further than it can still fit.
        MessageFrameBuilder builder(CharacterCountOptions());
        QString error;
        // The callback returns false as soon as a line is refused or the frame has grown too long,
        // which ends the reading early. The reason for that is told by Finish below.
        if (!cli::ReadMessageLines(
                files[0],
                [&](const QString &line, int) { return builder.AddLine(line) && !builder.TooLong(); },
                &error))
            return cli::Fail(Name(), error, 2);
        QByteArray frame;
        TEncodeRefusal refusal;
        if (!builder.Finish(frame, refusal, false, !builder.TooLong()))
            return cli::Fail(Name(), refusal.Message, 1);
        const int count = CharacterCountOf(frame);
        cli::WriteOut(QString::number(count) + u'\n');
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(CountCommand)
