// SPDX-License-Identifier: MIT
#include "icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <map>
#include <utility>

namespace Icons {

namespace {

constexpr int GlyphSize = 24;

// A glyph reads only the picture a painting asks for, when it asks: Qt's own engine decodes every
// file it is given as soon as it is given, which held up the window's first showing.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(QString name) : m_name(std::move(name)) {}

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), 2 * GlyphSize});
        return {side, side};
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = actualSize(size, mode, state).width();
        if (side <= 0)
            return {};
        if (mode == QIcon::Active)
            mode = QIcon::Normal;
        const auto key = std::make_pair(side, int(mode));
        if (auto it = m_made.find(key); it != m_made.end())
            return it->second;
        QPixmap made;
        if (mode == QIcon::Normal) {
            // The picture drawn for twice the size serves every size above the plain one.
            QImage image = QImageReader(side > GlyphSize ? QStringLiteral(":/icons/%1@2x.png").arg(m_name)
                                                         : QStringLiteral(":/icons/%1.png").arg(m_name),
                                        "png")
                               .read();
            if (image.width() != side)
                image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            made = QPixmap::fromImage(std::move(image));
        } else {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            made = QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, state), &option);
        }
        m_made.emplace(key, made);
        return made;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, shown);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(GlyphSize, GlyphSize), QSize(2 * GlyphSize, 2 * GlyphSize)};
    }
    QString key() const override { return QStringLiteral("VelmarGlyph"); }
    QIconEngine *clone() const override { return new GlyphEngine(m_name); }

private:
    QString m_name;
    std::map<std::pair<int, int>, QPixmap> m_made; // by side and mode
};

} // namespace

QIcon Glyph(const QString &name)
{
    return QIcon(new GlyphEngine(name));
}

QIcon Application()
{
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/velmar-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace Icons
