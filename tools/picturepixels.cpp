// SPDX-License-Identifier: MIT
// Writes the pictures rasterised at build time as a C++ table of ready pixels: each picture's
// width, height and rows in the premultiplied 32-bit layout QImage paints from, so that the
// program wraps them without decoding a PNG while its window comes up.
//
// Usage: picturepixels OUT.cpp BASEDIR NAME...
//
// Each NAME is a picture's path under BASEDIR and its resource name; the table keeps that name.

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

int fail(const char *what, const QString &name)
{
    std::fprintf(stderr, "picturepixels: %s: %s\n", what, qPrintable(name));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: picturepixels OUT.cpp BASEDIR NAME...\n");
        return 2;
    }
    const QString base = QFile::decodeName(argv[2]);
    QByteArray out = "// Made by tools/picturepixels from the rasterised pictures; not to be edited.\n"
                     "#include \"gui/picturepixels.h\"\n\n"
                     "namespace Icons {\n\nnamespace {\n\n";
    QByteArray table;
    for (int i = 3; i < argc; ++i) {
        const QString name = QFile::decodeName(argv[i]);
        // The same reader and conversion the window used, so the pixels are the ones it drew.
        QImageReader reader(base + u'/' + name, "png");
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return fail(qPrintable(reader.errorString()), name);
        const QByteArray id = "p" + QByteArray::number(i - 3);
        out += "alignas(16) constexpr quint32 " + id + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out += (x % 8 ? " 0x" : "\n    0x") + QByteArray::number(row[x], 16) + "u,";
        }
        out += "\n};\n";
        table += "    {\"" + name.toUtf8() + "\", " + QByteArray::number(image.width()) + ", " +
                 QByteArray::number(image.height()) + ", " + id + "},\n";
    }
    out += "\n} // namespace\n\nconst PicturePixels BuiltPictures[] = {\n" + table +
           "};\nconst int BuiltPictureCount = " + QByteArray::number(argc - 3) + ";\n\n} // namespace Icons\n";

    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        return fail("cannot write", file.fileName());
    return 0;
}
