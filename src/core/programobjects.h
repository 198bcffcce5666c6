// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Objects made when the main window is created and released when it goes.
namespace ZarnGlob {

// Folder of the running program, with its trailing separator.
extern QString ProgramDir;

// Glyph strips for the preview, loaded from ProgramDir; null when the file is missing or unreadable.
extern QImage NormalGlyphs;
extern QImage WideGlyphs;

// Working list of the preview.
extern QStringList PreviewLines;

// ProgramDir from the running program's path.
void SetProgramDir(const QString &applicationDirPath);

// Loads both strips; returns false when either is missing or unreadable (start-up goes on).
bool LoadGlyphPictures();

} // namespace ZarnGlob
