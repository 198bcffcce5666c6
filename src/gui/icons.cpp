// SPDX-License-Identifier: MIT
#include "icons.h"

namespace Icons {

QIcon Glyph(const QString &name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(name), QSize(24, 24));
    icon.addFile(QStringLiteral(":/icons/%1@2x.png").arg(name), QSize(48, 48));
    return icon;
}

QIcon Application()
{
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/velmar-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace Icons
