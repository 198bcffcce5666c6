// SPDX-License-Identifier: MIT
// The glyph pictures made at build time, and the display drawn from them.
#include "core/programobjects.h"
#include "core/signpicture.h"
#include "support/testsupport.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage strip(const char *name)
{
    return QImage(QStringLiteral(VELMAR_BIN_DIR "/") + QLatin1String(name))
        .convertToFormat(QImage::Format_RGB32);
}

QImage cell(const QImage &strip, int code, int width)
{
    return strip.copy((code - 32) * width, 0, width, 12);
}

} // namespace

TEST(GlyphPictures, StripsFromSpaceTo255WithWideGlyphsTheNormalOnesDoubled)
{
    const QImage normal = strip("Normal.bmp");
    const QImage wide = strip("Wide.bmp");
    ASSERT_EQ(normal.size(), QSize(224 * 8, 12));
    ASSERT_EQ(wide.size(), QSize(224 * 16, 12));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < wide.width(); ++x)
            ASSERT_EQ(wide.pixel(x, y), normal.pixel(x / 2, y)) << "x " << x << " y " << y;

    // Lamps lit or dark, nothing in between; the space is all dark.
    QSet<QRgb> colours;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < normal.width(); ++x)
            colours.insert(normal.pixel(x, y));
    ASSERT_EQ(colours.size(), 2);
    const QImage space = cell(normal, ' ', 8);
    const QRgb dark = space.pixel(0, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(space.pixel(x, y), dark);
    for (QRgb c : colours)
        if (c != dark)
            EXPECT_GT(qGray(c), 4 * qGray(dark)) << "lit dots stand out from the dark ones";

    // Every printable character has lit dots and a shape of its own; so do the accented letters.
    QSet<QByteArray> shapes;
    for (int code = 33; code <= 255; ++code) {
        // Without a glyph of their own: boxes, the no-break space, and the low quote and soft hyphen,
        // which look like the comma and the hyphen.
        if (code == 127 || code == 0xA0 || code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 ||
            code == 0x9D || code == 0x82 || code == 0xAD)
            continue;
        const QImage g = cell(normal, code, 8);
        const QByteArray bytes(reinterpret_cast<const char *>(g.constBits()), g.sizeInBytes());
        EXPECT_FALSE(shapes.contains(bytes)) << "code " << code << " looks like another";
        shapes.insert(bytes);
        bool lit = false;
        for (int y = 0; y < 12 && !lit; ++y)
            for (int x = 0; x < 8 && !lit; ++x)
                lit = g.pixel(x, y) != dark;
        EXPECT_TRUE(lit) << "code " << code;
    }
}

TEST(SignPicture, CopiesCellsUnscaledClipsAndDrawsUnknownCodesBlank)
{
    const QImage normal = strip("Normal.bmp");
    const QImage wide = strip("Wide.bmp");
    // A strip that ends after 'A' (code 65).
    const QImage shortStrip = normal.copy(0, 0, (65 - 31) * 8, 12);
    TSignPicture picture;
    picture.Prepare(shortStrip, wide, 4);
    picture.CopyGlyph('A', 0, false);
    picture.CopyGlyph('B', 8, false); // beyond the strip
    picture.CopyGlyph(9, 16, false);  // below the space
    picture.CopyGlyph('W', 28, true); // cut at the right edge
    EXPECT_TRUE(picture.TakeChanged());
    EXPECT_FALSE(picture.TakeChanged());
    const QImage &image = picture.Image();
    ASSERT_EQ(image.size(), QSize(32, 12));
    EXPECT_EQ(image.copy(0, 0, 8, 12), cell(normal, 'A', 8));
    EXPECT_EQ(image.copy(8, 0, 8, 12), cell(normal, ' ', 8));
    EXPECT_EQ(image.copy(16, 0, 8, 12), cell(normal, ' ', 8));
    EXPECT_EQ(image.copy(28, 0, 4, 12), cell(wide, 'W', 16).copy(0, 0, 4, 12));

    picture.CopyGlyph('A', -5, false); // cut at the left edge
    EXPECT_EQ(image.copy(0, 0, 3, 12), cell(normal, 'A', 8).copy(5, 0, 3, 12));
    EXPECT_TRUE(picture.TakeChanged());
    picture.CopyGlyph('A', 32, false); // wholly outside
    picture.CopyGlyph('A', -8, false);
    EXPECT_FALSE(picture.TakeChanged());
}

TEST(SignPicture, NamesTheGlyphPictureThatCannotBeUsed)
{
    QTemporaryDir dir;
    ZarnGlob::SetProgramDir(dir.path());
    // Readable, but smaller than one cell.
    ASSERT_TRUE(strip("Normal.bmp").save(dir.filePath("Normal.bmp"), "BMP"));
    ASSERT_TRUE(QImage(16, 6, QImage::Format_RGB32).save(dir.filePath("Wide.bmp"), "BMP"));
    ZarnGlob::LoadGlyphPictures();
    EXPECT_EQ(UnusableGlyphPicture(), dir.path() + "/Wide.bmp");

    QFile::remove(dir.filePath("Normal.bmp"));
    ASSERT_TRUE(strip("Wide.bmp").save(dir.filePath("Wide.bmp"), "BMP"));
    ZarnGlob::LoadGlyphPictures();
    EXPECT_EQ(UnusableGlyphPicture(), dir.path() + "/Normal.bmp");

    ZarnGlob::SetProgramDir(VELMAR_BIN_DIR);
    ZarnGlob::LoadGlyphPictures();
    EXPECT_EQ(UnusableGlyphPicture(), QString());
}
