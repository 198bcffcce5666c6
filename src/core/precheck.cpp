// SPDX-License-Identifier: MIT
#include "precheck.h"

#include "blockinfo.h"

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
