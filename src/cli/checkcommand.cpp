// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/blockinfo.h"
#include "core/messagefile.h"
#include "core/signtext.h"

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
            // Read as parse reads, a line at a time, in the order of the lines: one that does not
            // parse with its text, one with a character no sign may be sent with the column and
            // why. Only the rows to mark are kept; a file that gets marks is read whole again to
            // be written back, as it must be anyway.
            const TSignCharset reserved(MessageFrameCodes());
            QList<int> marked;
            bool errors = false;
            QByteArray out;
            QString error;
            const bool read = cli::ReadMessageLines(
                file,
                [&](const QString &line, int row) {
                    ZarnGlob::ParseBlockLine(line);
                    const int32_t kind = ZarnGlob::CurrentBlock.Kind;
                    if (kind >= 0) {
                        const TLineFault f = FindLineFault(line, ZarnGlob::CurrentBlock, reserved);
                        if (!f.Found())
                            return true;
                        out += QStringLiteral("%1:%2:%3: %4\n")
                                   .arg(file, QString::number(row + 1), QString::number(f.Column), f.Reason)
                                   .toUtf8();
                    } else {
                        if (kind == btInvalid)
                            marked.append(row);
                        out += QStringLiteral("%1:%2: %3\n").arg(file, QString::number(row + 1), line).toUtf8();
                    }
                    errors = true;
                    // A file refused for a zero says only that, unless it went on long enough
                    // for what it had found to be written already.
                    if (out.size() >= 65536) {
                        cli::WriteOut(out);
                        out.clear();
                    }
                    return true;
                },
                &error);
            if (!read) {
                cli::Fail(Name(), error, 2);
                status = 2;
                continue;
            }
            cli::WriteOut(out);
            if (errors && status == 0)
                status = 1;
            if (!mark || marked.isEmpty())
                continue;
            QByteArray bytes, rewritten;
            if (!cli::ReadInput(file, bytes, &error)) {
                cli::Fail(Name(), error, 2);
                status = 2;
            } else if (!MessageFile::PrefixRows(bytes, marked, QStringLiteral("ERROR "), rewritten, &error)) {
                cli::Fail(Name(), cli::tr("%1 is left as it was: %2").arg(file, error), 2);
                status = 2;
            } else if (!MessageFile::WriteBytes(file, rewritten, &error)) {
                // The input was fine; writing it back failed (a full disk, say).
                cli::Fail(Name(), error, 1);
                status = std::max(status, 1);
            }
        }
        return status;
    }
};

VELMAR_REGISTER_COMMAND(CheckCommand)
