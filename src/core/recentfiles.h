// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The message files opened last, newest first. They are what happened, not a setting: kept in the
// state folder ($XDG_STATE_HOME/velmar/recent-files, ~/.local/state unless set), one absolute
// path per line in UTF-8, never in the settings files.
class RecentFiles {
public:
    static constexpr int MaxFiles = 8;

    static QString Path();
    // The list as saved; empty when there is none or it cannot be read.
    static QStringList Load();
    // Puts path first (once) and keeps the newest MaxFiles; false with the reason in *error when
    // the list could not be saved.
    static bool Add(const QString &path, QString *error = nullptr);
    static bool Remove(const QString &path, QString *error = nullptr);
};
