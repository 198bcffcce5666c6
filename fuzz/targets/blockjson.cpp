// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/blockjson.h"

#include <QString>

namespace fuzz {

// Any line of JSON reads without harm; a block that reads writes back to a line that reads the same.
int BlockJsonLine(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TBlockInfo block;
    QString error;
    if (!BlockJson::Read(line, block, &error))
        return 0;
    const QByteArray written = BlockJson::Write(block);
    TBlockInfo again;
    FUZZ_CHECK("blockjson", BlockJson::Read(QString::fromUtf8(written), again, &error) && again == block,
               "written block does not read back: " + written.toStdString());
    return 0;
}

} // namespace fuzz
