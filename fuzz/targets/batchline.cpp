// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/batchsend.h"

#include <QString>

namespace fuzz {

// Any line of a batch file reads without harm; a command that reads writes back to a line that
// reads as the same command.
int BatchCommandLine(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &line : text.split(u'\n')) {
        TSendCommand command;
        QString error;
        if (!BatchSend::ToDialog(line, command, &error)) {
            FUZZ_CHECK("batch", !error.isEmpty(), "a refused line gives no reason");
            continue;
        }
        TSendCommand again;
        const QString written = BatchSend::ToString(command);
        FUZZ_CHECK("batch", BatchSend::ToDialog(written, again, &error) && again == command,
                   "a command read from \"" + line.toStdString() +
                       "\" does not survive: " + written.toStdString());
    }
    return 0;
}

} // namespace fuzz
