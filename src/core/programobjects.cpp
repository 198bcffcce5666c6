// SPDX-License-Identifier: MIT
#include "programobjects.h"

#include "inputfile.h"

#include <QDir>
#include <QFileInfo>

namespace ZarnGlob {

// Finds the folder that holds the two glyph bitmaps and keeps them as shared images. SetProgramDir
// has to run first, because the folder search starts from ProgramDir. EnsureGlyphPictures loads
// once until ForgetGlyphPictures clears the flag, while a direct LoadGlyphPictures call reads the
// files again.
QString ProgramDir;
QImage NormalGlyphs;
QImage WideGlyphs;
QStringList PreviewLines;

void SetProgramDir(const QString &applicationDirPath)
{
    ProgramDir = QDir::fromNativeSeparators(applicationDirPath);
    if (!ProgramDir.endsWith(u'/'))
        ProgramDir += u'/';
}

QString GlyphPictureDir()
{
    const QString normal = QStringLiteral("Normal.bmp");
    if (QFileInfo::exists(ProgramDir + normal))
        return ProgramDir;
    // cleanPath resolves the ".." and drops a trailing slash, so the slash is added again:
    // "/opt/x/bin/" gives "/opt/x/share/velmar/".
    const QString shared = QDir::cleanPath(ProgramDir + QStringLiteral("../share/velmar")) + u'/';
    if (QFileInfo::exists(shared + normal))
        return shared;
    return ProgramDir;
}

namespace {

// Null when the picture is not a regular file within its size, or does not read as one.
QImage readGlyphPicture(const QString &path)
{
    QByteArray bytes;
    if (InputFile::Read(path, InputFile::Kind::GlyphPicture, bytes) != InputFile::Result::Read)
        return {};
    return QImage::fromData(bytes);
}

} // namespace

namespace {
bool glyphPicturesRead = false;
} // namespace

bool LoadGlyphPictures()
{
    // Set before reading, so a failed load counts too and EnsureGlyphPictures does not retry it.
    glyphPicturesRead = true;
    const QString dir = GlyphPictureDir();
    NormalGlyphs = readGlyphPicture(dir + QStringLiteral("Normal.bmp"));
    WideGlyphs = readGlyphPicture(dir + QStringLiteral("Wide.bmp"));
    return !NormalGlyphs.isNull() && !WideGlyphs.isNull();
}

void EnsureGlyphPictures()
{
    if (!glyphPicturesRead)
        LoadGlyphPictures();
}

void ForgetGlyphPictures()
{
    NormalGlyphs = QImage();
    WideGlyphs = QImage();
    glyphPicturesRead = false;
}

} // namespace ZarnGlob
