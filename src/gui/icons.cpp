// SPDX-License-Identifier: MIT
#include "icons.h"

#include "gui/picturepixels.h"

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

// The picture under its resource name, painted from the built table without decoding or copying it;
// null when there is none.
QImage BuiltPicture(QByteArrayView name)
{
    for (int i = 0; i < BuiltPictureCount; ++i) {
        const PicturePixels &p = BuiltPictures[i];
        if (name == p.name)
            return QImage(reinterpret_cast<const uchar *>(p.pixels), p.width, p.height, p.width * 4,
                          QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

// A glyph makes only the picture a painting asks for, when it asks: Qt's own engine decodes every
// file it is given as soon as it is given, which held up the window's first showing.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(QByteArray name) : m_name(std::move(name)) {}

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
            const QByteArray picture = "icons/" + m_name + (side > GlyphSize ? "@2x.png" : ".png");
            QImage image = BuiltPicture(picture);
            if (image.width() != side) {
                // Scaling premultiplied pixels rounds otherwise than scaling the PNG's own, so a size
                // the pictures were not drawn for still starts from the decoded file.
                image = QImageReader(QStringLiteral(":/") + QString::fromLatin1(picture), "png")
                            .read()
                            .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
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
    QByteArray m_name;
    std::map<std::pair<int, int>, QPixmap> m_made; // by side and mode
};

} // namespace

QIcon Glyph(const QString &name)
{
    return QIcon(new GlyphEngine(name.toLatin1()));
}

QIcon Application()
{
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(BuiltPicture("velmar-" + QByteArray::number(size) + ".png")));
    return icon;
}

} // namespace Icons
