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
};
