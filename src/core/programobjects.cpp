// SPDX-License-Identifier: MIT
#include "programobjects.h"

#include <QDir>
#include <QFileInfo>

namespace ZarnGlob {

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
    const QString shared = QDir::cleanPath(ProgramDir + QStringLiteral("../share/velmar")) + u'/';
    if (QFileInfo::exists(shared + normal))
        return shared;
    return ProgramDir;
}

bool LoadGlyphPictures()
{
    const QString dir = GlyphPictureDir();
    NormalGlyphs = QImage(dir + QStringLiteral("Normal.bmp"));
    WideGlyphs = QImage(dir + QStringLiteral("Wide.bmp"));
    return !NormalGlyphs.isNull() && !WideGlyphs.isNull();
}

} // namespace ZarnGlob
