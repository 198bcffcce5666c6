// SPDX-License-Identifier: MIT
#include "previewplayer.h"

#include "core/programobjects.h"
#include "preview/runf.h"

#include <QCoreApplication>

// Keeps one preview window for all messages: the constructor sets the program directory, loads the
// glyph pictures and then builds the window, and each Play gives it new lines.
PreviewPlayer::PreviewPlayer()
{
    ZarnGlob::SetProgramDir(QCoreApplication::applicationDirPath());
    ZarnGlob::LoadGlyphPictures();
    m_window = std::make_unique<TRunf>();
}

PreviewPlayer::~PreviewPlayer() = default;

void PreviewPlayer::Play(const QString &title, const QStringList &lines)
{
    ZarnGlob::PreviewLines = lines;
    m_window->setWindowTitle(QStringLiteral("Preview Message - ") + title);
    if (!m_window->isVisible())
        m_window->show();
    m_window->BitBtn1Click();
}
