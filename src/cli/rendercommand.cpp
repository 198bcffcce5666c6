// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/blockediting.h"
#include "core/blockinfo.h"
#include "core/blockjson.h"
#include "core/codepage1252.h"
#include "core/messagefile.h"

// Turns JSON objects, one per input line, into the block lines of a message file. Run decodes the
// input, then reads, checks and renders each object in turn, collecting the lines in a
// MessageDocument. Output is written once, after the loop, so an object refused halfway leaves
// standard output empty. Status 2 means unreadable input, bad JSON or a bad kind; status 1 means a
// block that its line could not carry faithfully.
class RenderCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("render"); }
    QString Summary() const override { return QStringLiteral("write block lines from JSON blocks"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "Usage: velmarctl render [FILE]\n\n"
            "Reads JSON objects, one per line, as parse prints them (FILE, or standard input for -\n"
            "or nothing), and writes the block line of each as a message file would hold it: CR LF\n"
            "after every line, single-byte text, or UTF-8 with a byte-order mark when a text holds\n"
            "characters the single-byte code page has not. Missing keys take the values of an empty\n"
            "Scroll block; kind must be 0 to 8. Blank lines are skipped. A block whose line would\n"
            "not read back as the same block (a backslash in a text, a double quote in a comment,\n"
            "a pause that is not even from 2 to 60, control characters, a lone surrogate, a line\n"
            "over 256 characters) is refused with exit 1, naming its line; bad JSON or kind exits\n"
            "with 2. Nothing is written when any object is refused.\n");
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

        // JSON text is UTF-8 unless a byte-order mark says otherwise; the line rules are the
        // message file's.
        const bool hasMark =
            bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
        // Decode follows message file rules, where text without a mark can be single-byte. Putting
        // the UTF-8 mark in front keeps an unmarked "é" (C3 A9) one character instead of two.
        const QStringList input = MessageFile::Decode(hasMark ? bytes : "\xEF\xBB\xBF" + bytes).lines;

        MessageDocument doc;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input[i].trimmed().isEmpty())
                continue;
            const QString where = QStringLiteral("%1:%2: ").arg(file).arg(i + 1);
            TBlockInfo block;
            if (!BlockJson::Read(input[i], block, &error))
                return cli::Fail(Name(), where + error, 2);
            // Checked before BlockLineError so that a wrong kind ends with status 2, as bad input,
            // and not with 1.
            if (block.Kind < btScroll || block.Kind > btComment)
                return cli::Fail(
                    Name(), where + cli::tr("kind %1 has no block line; it must be 0 to 8").arg(block.Kind),
                    2);
            // What would not read back as the same block is refused, as the block editor does.
            if (const QString why = BlockLineError(block); !why.isEmpty())
                return cli::Fail(Name(), where + why, 1);
            // RenderBlockLine takes no argument and works from this global, so it must be set anew
            // for each block; the last block stays in it afterwards.
            ZarnGlob::CurrentBlock = block;
            doc.lines.append(ZarnGlob::RenderBlockLine());
        }

        const QString all = doc.lines.join(QString());
        // Text that changes on the way to the single-byte code page and back holds a character the
        // page lacks. "€" survives and keeps the file single-byte; one "Ж" anywhere switches the
        // whole output to UTF-8.
        if (FromCp1252(ToCp1252(all)) != all)
            doc.encoding = MessageEncoding::Utf8;
        cli::WriteOut(MessageFile::Encode(doc));
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(RenderCommand)
