// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/messagefile.h"
#include "core/precheck.h"

#include <QMap>
#include <algorithm>

class CheckCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("check"); }
    QString Summary() const override
    {
        return QStringLiteral("pre-check messages for lines that do not parse");
    }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl check [--mark] FILE...\n\n"
                   "Prints FILE:LINE: and the line for every block line that does not parse, lines\n"
                   "already marked ERROR included, and FILE:LINE:COLUMN: and the reason for every\n"
                   "line whose text holds a character no sign may be sent (a control character, a\n"
                   "code of the frame, one outside Windows-1252), which send refuses. Exits with 1\n"
                   "when there is any. FILE may be - for standard input.\n\n") +
               OptionWalker::Help(Options());
    }
    TOptionTable Options() const override
    {
        return {{QStringLiteral("--mark"),
                 {},
                 QStringLiteral("also put \"ERROR \" in front of each line not understood,\n"
                                "in the file itself (replaced whole; every other byte\n"
                                "stays as it was); not with -. A file that could not be\n"
                                "written back whole (a zero character, text that is not\n"
                                "valid in its encoding) is left untouched, with exit 2")}};
    }

    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        const bool mark = walker.Has(QStringLiteral("--mark"));
        const QStringList &files = walker.Operands();
        if (files.isEmpty())
            return cli::Fail(Name(), cli::tr("no FILE given"), 2);
        if (mark && files.contains(QStringLiteral("-")))
            return cli::Fail(Name(), cli::tr("--mark cannot write to standard input"), 2);

        int status = 0;
        for (const QString &file : files) {
            QByteArray bytes;
            QString error;
            MessageDocument doc;
            // A check of the lines before a zero character would pass the rest unseen.
            if (!cli::ReadInput(file, bytes, &error) || !cli::DecodeWhole(file, bytes, doc, &error)) {
                cli::Fail(Name(), error, 2);
                status = 2;
                continue;
            }
            const TPreCheckResult result = PreCheckLines(doc.lines);
            // In the order of the lines: one that does not parse with its text, one with a
            // character no sign may be sent with the column and why.
            QMap<int, QString> found;
            for (int row : result.errorRows)
                found.insert(row, QStringLiteral("%1:%2: %3\n").arg(file).arg(row + 1).arg(doc.lines[row]));
            for (const TTextFaultRow &f : result.faultRows)
                found.insert(f.Row, QStringLiteral("%1:%2:%3: %4\n").arg(file).arg(f.Row + 1).arg(f.Column).arg(f.Reason));
            QString out;
            for (const QString &line : std::as_const(found))
                out += line;
            cli::WriteOut(out);
            if (result.HasErrors() && status == 0)
                status = 1;
            if (!mark || result.markedRows.isEmpty())
                continue;
            QByteArray marked;
            if (!MessageFile::PrefixRows(bytes, result.markedRows, QStringLiteral("ERROR "), marked,
                                         &error)) {
                cli::Fail(Name(), cli::tr("%1 is left as it was: %2").arg(file, error), 2);
                status = 2;
            } else if (!MessageFile::WriteBytes(file, marked, &error)) {
                // The input was fine; writing it back failed (a full disk, say).
                cli::Fail(Name(), error, 1);
                status = std::max(status, 1);
            }
        }
        return status;
    }
};

VELMAR_REGISTER_COMMAND(CheckCommand)
