// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/blockinfo.h"
#include "core/blockjson.h"
#include "core/messagefile.h"

class ParseCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("parse"); }
    QString Summary() const override { return QStringLiteral("show how each block line of a message reads"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "Usage: velmarctl parse [FILE]\n\n"
            "Reads the message FILE (- or nothing for standard input) and prints, for each block\n"
            "line, one JSON object on its own line with the keys kind, wide, flashing, centered,\n"
            "freeze, pauseSeconds and text, as parsing leaves the block. kind is 0 to 8 (Scroll,\n"
            "Jump, Up, Down, Blink, Open, Wipe, Pause, Comment), -1 for a line that is not\n"
            "understood and -2 for a line marked ERROR; fields read before a failure are kept.\n");
    }

    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        QString file;
        QByteArray bytes;
        QString error;
        if (!cli::ReadOptionalFile(walker.Operands(), file, bytes, &error))
            return cli::Fail(Name(), error, 2);

        QByteArray out;
        for (const QString &line : MessageFile::Decode(bytes).lines) {
            ZarnGlob::ParseBlockLine(line);
            out += BlockJson::Write(ZarnGlob::CurrentBlock);
            out += '\n';
        }
        cli::WriteOut(out);
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(ParseCommand)
