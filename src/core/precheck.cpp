// SPDX-License-Identifier: MIT
#include "precheck.h"

#include "blockinfo.h"
#include "signtext.h"

TPreCheckResult PreCheckLines(const QStringList &lines)
{
    TPreCheckResult r;
    r.lines = lines;
    const TSignCharset &reserved = MessageFrameCharset();
    for (int row = 0; row < lines.size(); ++row) {
        ZarnGlob::ParseBlockLine(lines[row]);
        const int32_t kind = ZarnGlob::CurrentBlock.Kind;
        if (kind >= 0) {
            if (const TLineFault f = FindLineFault(lines[row], ZarnGlob::CurrentBlock, reserved); f.Found())
                r.faultRows.append({row, f.Column, f.Reason});
            continue;
        }
        r.errorRows.append(row);
        if (kind == btInvalid) {
            r.lines[row] = QStringLiteral("ERROR ") + lines[row];
            r.markedRows.append(row);
        }
    }
    return r;
}

QString SkippedLineNote(const QString &file, int row, const QString &line)
{
    // A note names the line; a line of a megabyte repeated whole would bury everything around it.
    constexpr qsizetype WholeUpTo = 200, Shown = 80;
    QString shown = line;
    if (line.size() > WholeUpTo) {
        const qsizetype cut = line[Shown - 1].isHighSurrogate() ? Shown - 1 : Shown;
        shown = QStringLiteral("%1... (%2 characters)").arg(line.left(cut), QString::number(line.size()));
    }
    return QStringLiteral("%1:%2: does not parse and is skipped: %3")
        .arg(file, QString::number(row + 1), shown);
}

QStringList SkippedLineNotes(const QString &file, const QStringList &lines)
{
    QStringList notes;
    for (int row : PreCheckLines(lines).errorRows)
        notes.append(SkippedLineNote(file, row, lines[row]));
    return notes;
}
