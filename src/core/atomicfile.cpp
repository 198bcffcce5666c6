// SPDX-License-Identifier: MIT
#include "atomicfile.h"

#include <QSaveFile>

bool AtomicFile::Replace(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile out(path);
    // commit() alone does not see a failure to write out the last buffered bytes, and would then
    // put a short file in the old one's place: flush first, and give up if that fails.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush() && out.commit())
        return true;
    if (reason)
        *reason = out.errorString();
    out.cancelWriting();
    return false;
}
