// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content in one step: the new bytes go to a temporary file beside it, which
// takes the old file's place only once every byte is on disk. A write that fails part-way, for
// example on a full disk, leaves the old file as it was.
class AtomicFile {
public:
    // On failure returns false with the system's reason in *reason.
    static bool Replace(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
    // The same for a file only its owner may read (0600), the temporary file included from its
    // first byte, whatever the old file's mode was.
    static bool ReplacePrivate(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
    // Removes what a private writer killed part-way left beside path: its temporary files
    // "NAME.velmar-XXXXXX". Call it only while no writer of ours can be busy on path.
    static void RemoveStaleTemporaries(const QString &path);
    // Makes the folder only its owner may enter (0700) when it is not there yet.
    static bool MakePrivateFolder(const QString &dir);

    static const QString TemporarySuffix;
};
