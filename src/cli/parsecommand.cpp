// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/blockinfo.h"
#include "core/blockjson.h"
#include "core/inputfile.h"
#include "core/messagelinereader.h"

// Prints the parsed form of a message's block lines, one JSON object a line. The input arrives in
// pieces; MessageLineReader calls the parse lambda for the lines in them, and the lambda adds its
// JSON to a buffer that is written out after each piece. The parser leaves its result in the
// global ZarnGlob::CurrentBlock, so a line has to be written as JSON before the next one is
// parsed.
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
        const QStringList files = walker.Operands();
        if (files.size() > 1)
            return cli::Fail(Name(), cli::tr("takes at most one FILE"), 2);
        const QString file = files.value(0, QStringLiteral("-"));

        // Each line goes out as it is read, so that the memory stays that of one piece of input
        // whatever the size of the file, and a pipe sees each line as soon as it came in.
        MessageLineReader reader;
        QByteArray out;
        // No result of ParseBlockLine is tested: a line that is not understood gets its object
        // like the others and does not change the exit status.
        const auto parse = [&out](const QString &line) {
            ZarnGlob::ParseBlockLine(line);
            out += BlockJson::Write(ZarnGlob::CurrentBlock);
            out += '\n';
        };
        QString reason;
        // When reading fails part-way, the objects of the earlier pieces are already on standard
        // output; only the status 2 and the message tell that they are not the whole file.
        if (!InputFile::ReadPieces(
                file, InputFile::Kind::Message,
                [&](QByteArrayView piece) {
                    reader.Add(piece, parse);
                    cli::WriteOut(out);
                    // Without this the objects already written would go out again with the next
                    // piece.
                    out.clear();
                    return true;
                },
                &reason))
            return cli::Fail(Name(), cli::CannotRead(file, reason), 2);
        // Finish can still call parse, for a last line that has no newline, so out is written once
        // more after it.
        reader.Finish(parse);
        cli::WriteOut(out);
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(ParseCommand)
