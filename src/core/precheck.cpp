// SPDX-License-Identifier: MIT
#include "precheck.h"

#include "blockinfo.h"

// Runs each line through the shared parser and sorts out the failures by kind: a negative kind
// makes an error row, and btInvalid alone also gets the prefix, in the returned copy.
TPreCheckResult PreCheckLines(const QStringList &lines)
{
    TPreCheckResult r;
    r.lines = lines;
    for (int row = 0; row < lines.size(); ++row) {
        ZarnGlob::ParseBlockLine(lines[row]);
        const int32_t kind = ZarnGlob::CurrentBlock.Kind;
        if (kind >= 0)
            continue;
        r.errorRows.append(row);
        if (kind == btInvalid) {
            r.lines[row] = QStringLiteral("ERROR ") + lines[row];
            r.markedRows.append(row);
        }
    }
    return r;
}

QStringList SkippedLineNotes(const QString &file, const QStringList &lines)
{
    QStringList notes;
    // Rows count from 0 and editors from 1, hence row + 1 below.
    for (int row : PreCheckLines(lines).errorRows)
        notes.append(QStringLiteral("%1:%2: does not parse and is skipped: %3")
                         .arg(file)
                         .arg(row + 1)
                         .arg(lines[row]));
    return notes;
}
