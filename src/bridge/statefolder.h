// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The bridge's own folder (outbox, tokens, what MQTT discovery announced) and its secrets. One
// rule for all of them: owned by the user who runs the bridge (or by root), nothing writable by
// anyone else, no symbolic link followed for a file; a secret is readable by its owner alone.
// A refusal names the chmod or chown that mends it.
class TStateFolder {
public:
    TStateFolder() = default;
    ~TStateFolder();
    TStateFolder(const TStateFolder &) = delete;
    TStateFolder &operator=(const TStateFolder &) = delete;

    // Makes the folder 0700 when it is not there, and checks it as it is when it is.
    static bool Prepare(const QString &dir, QString *error);
    // Prepare, then holds the folder's lock for as long as this object lives: a second bridge on
    // the same folder would send the first one's jobs again. The refusal names the holder.
    bool Take(const QString &dir, QString *error);

    // A file of the folder (it may be missing): no link, the right owner, nothing for others.
    static bool CheckFile(const QString &path, QString *error);
    // A secret's bytes, up to limit, read through the checked descriptor.
    static bool ReadSecret(const QString &path, QByteArray &bytes, QString *error, qint64 limit = 1 << 20);

private:
    int m_lock = -1;
};
