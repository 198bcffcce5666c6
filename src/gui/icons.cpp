// SPDX-License-Identifier: MIT
#include "icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace Icons {

QIcon Glyph(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

QIcon Application()
{
    // Drawn into each size, so that the small sizes take the picture made for them: the large
    // picture's dots run together at 16 pixels.
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48, 64, 128, 256}) {
        QSvgRenderer picture(size < 32 ? QStringLiteral(":/velmar-16.svg") : QStringLiteral(":/velmar.svg"));
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace Icons
