// SPDX-License-Identifier: MIT
// The tool bar glyphs and the program's icon are painted from pixels laid out at build time: every
// one, at every size and in every mode, must be exactly what decoding its rasterised PNG gives.
#include "gui/icons.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>

namespace {

// What the window drew when it decoded the PNG, scaled as it asked: the picture the platform paints
// from.
QImage decoded(const QString &resource, int scaledTo = 0)
{
    QImage image = QImageReader(resource, "png").read();
    if (scaledTo)
        image = image.scaled(scaledTo, scaledTo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image)).toImage();
}

QImage disabledLook(const QImage &normal)
{
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()
        ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(normal), &option)
        .toImage();
}

TEST(Icons, EveryGlyphIsItsDecodedPictureAtEachSizeRatioAndMode)
{
    QStringList glyphs;
    for (const QString &file : QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.png")}))
        if (!file.endsWith(u"@2x.png"))
            glyphs << file.chopped(4);
    const QStringList drawn = QDir(QStringLiteral(VELMAR_SOURCES_DIR "/../assets/icons"))
                                  .entryList({QStringLiteral("*.svg")});
    ASSERT_EQ(glyphs.size(), drawn.size()) << "one picture of each glyph drawn";

    struct Case {
        int side;
        qreal ratio;
        const char *picture; // the rasterised picture it comes from
        int scaledTo;        // 0: shown at its own size
    };
    const Case cases[] = {
        {24, 1.0, "%1.png", 0},
        {24, 2.0, "%1@2x.png", 0},
        {16, 1.0, "%1.png", 16}, // smaller than drawn: scaled from the plain picture
        {32, 1.0, "%1@2x.png", 32},
    };
    for (const QString &glyph : glyphs) {
        const QIcon icon = Icons::Glyph(glyph);
        for (const Case &c : cases) {
            const QImage normal =
                decoded(QStringLiteral(":/icons/") + QString::fromLatin1(c.picture).arg(glyph), c.scaledTo);
            ASSERT_FALSE(normal.isNull()) << glyph.toStdString();
            const QSize size(c.side, c.side);
            const std::string where = glyph.toStdString() + " at " + std::to_string(c.side) + " x" +
                                      std::to_string(c.ratio);
            EXPECT_TRUE(icon.pixmap(size, c.ratio, QIcon::Normal).toImage() == normal) << where;
            EXPECT_TRUE(icon.pixmap(size, c.ratio, QIcon::Active).toImage() == normal) << where;
            EXPECT_TRUE(icon.pixmap(size, c.ratio, QIcon::Disabled).toImage() == disabledLook(normal))
                << where << ", disabled";
        }
    }
}

TEST(Icons, TheProgramIconIsItsDecodedPictureAtEverySize)
{
    const QIcon icon = Icons::Application();
    for (int side : {16, 20, 24, 32, 48, 64, 128, 256}) {
        const QImage expected = decoded(QStringLiteral(":/velmar-%1.png").arg(side));
        ASSERT_FALSE(expected.isNull()) << side;
        EXPECT_TRUE(icon.pixmap(QSize(side, side), 1.0).toImage() == expected) << side;
    }
    // Twice the size on a doubled screen: the larger picture, not the smaller one scaled up.
    EXPECT_TRUE(icon.pixmap(QSize(64, 64), 2.0).toImage() == decoded(QStringLiteral(":/velmar-128.png")));
}

} // namespace
