// SPDX-License-Identifier: MIT
#include "programobjects.h"

#include <QDir>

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

bool LoadGlyphPictures()
{
    NormalGlyphs = QImage(ProgramDir + QStringLiteral("Normal.bmp"));
    WideGlyphs = QImage(ProgramDir + QStringLiteral("Wide.bmp"));
    return !NormalGlyphs.isNull() && !WideGlyphs.isNull();
}

} // namespace ZarnGlob
