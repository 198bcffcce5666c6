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

// The folder that holds the glyph pictures: ProgramDir when they lie beside the program, else
// ProgramDir + "../share/velmar/" when they are there (an installed or unpacked tree), else
// ProgramDir. With its trailing separator.
QString GlyphPictureDir();

// Loads both strips from GlyphPictureDir(); returns false when either is missing or unreadable (start-up goes
// on).
bool LoadGlyphPictures();
// Loads them unless they have been loaded (or found missing) already: the window reads them once
// it has shown, or when a preview needs them before that.
void EnsureGlyphPictures();
// Lets go of both strips; the next EnsureGlyphPictures reads them again.
void ForgetGlyphPictures();

} // namespace ZarnGlob
