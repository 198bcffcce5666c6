// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <memory>

class QLockFile;

// An exclusive lock held through a lock file, for as long as the object lives or until unlock().
// Every process of ours that changes the guarded files takes it first, so a change made by one
// is never lost to another that read the file before it. The system lets go of it when the
// process ends, however it ends.
class FileLock {
public:
    explicit FileLock(QString lockPath);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Waits up to timeoutMs for the lock; false with the reason in *why when it stays taken.
    bool lock(int timeoutMs = DefaultTimeoutMs, QString *why = nullptr);
    // Takes the lock only when nobody holds it.
    bool tryLock(QString *why = nullptr) { return lock(0, why); }
    void unlock();
    bool isLocked() const;

    // Long enough for any writer of ours, which holds the lock for a few milliseconds; short
    // enough that a program that keeps it cannot hang the window.
    static constexpr int DefaultTimeoutMs = 3000;

private:
    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};
