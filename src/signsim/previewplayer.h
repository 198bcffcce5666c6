// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class TRunf;

// Plays each message the emulator receives on the preview's simulated sign, so the operator sees
// what the sign would show. A new message replaces the one playing.
class PreviewPlayer : public QObject {
    Q_OBJECT
public:
    PreviewPlayer();
    ~PreviewPlayer() override;

    void Play(const QString &title, const QStringList &lines);
    TRunf *Window() const { return m_window.get(); }

private:
    std::unique_ptr<TRunf> m_window;
};
