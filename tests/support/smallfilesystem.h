// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A tiny tmpfs of its own, so a test can fill a filesystem or make it read-only without touching
// anything else. Mounting needs root; without it Ok() is false and Why() says so.
class SmallFilesystem {
public:
    explicit SmallFilesystem(int kilobytes = 64);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool Ok() const { return m_mounted; }
    QString Why() const { return m_why; }
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

    // Writes a filler file until no byte more fits.
    void Fill();
    // Makes the whole filesystem read-only; writes then fail even for root.
    bool MakeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

} // namespace testsupport
