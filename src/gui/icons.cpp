// SPDX-License-Identifier: MIT
#include "icons.h"

namespace Icons {

QIcon Glyph(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

QIcon Application()
{
    return QIcon(QStringLiteral(":/velmar.svg"));
}

} // namespace Icons
