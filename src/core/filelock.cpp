// SPDX-License-Identifier: MIT
#include "filelock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

// Holds a flock on an open descriptor on Unix and a QLockFile elsewhere; in both, the stored
// handle is what says the lock is held. lock() waits until it has the lock or the time is up, and
// unlock(), which the destructor calls, drops the handle. Calls do not nest: a second lock()
// returns true at once, and one unlock() releases.
FileLock::FileLock(QString lockPath) : m_path(std::move(lockPath)) {}

FileLock::~FileLock()
{
    unlock();
}

#ifdef Q_OS_UNIX

bool FileLock::lock(int timeoutMs, QString *why)
{
    if (m_fd >= 0)
        return true;
    // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise go
    // on holding the lock; O_NOFOLLOW refuses a symbolic link in that place.
    const int fd =
        ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (why)
            *why = QStringLiteral("the lock file \"%1\" cannot be opened: %2")
                       .arg(m_path, qt_error_string(errno));
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            if (why)
                *why = QStringLiteral("the lock file \"%1\" cannot be locked: %2")
                           .arg(m_path, qt_error_string(errno));
            break;
        }
        // Tested after an attempt, so a timeout of 0 still tries once; an interrupted try goes
        // round again until the time is up.
        if (waited.elapsed() >= timeoutMs) {
            if (why)
                *why = QStringLiteral("another program has held the lock \"%1\" for over %2 seconds")
                           .arg(m_path)
                           .arg(timeoutMs / 1000.0);
            break;
        }
        // The holder is another process of ours in the middle of one write.
        QThread::msleep(5);
    }
    ::close(fd);
    return false;
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // lets go of the lock too
    m_fd = -1;
}

bool FileLock::isLocked() const
{
    return m_fd >= 0;
}

#else

bool FileLock::lock(int timeoutMs, QString *why)
{
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(m_path);
    if (!lock->tryLock(timeoutMs)) {
        if (why)
            *why = QStringLiteral("another program holds the lock \"%1\"").arg(m_path);
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

void FileLock::unlock()
{
    m_lock.reset();
}

bool FileLock::isLocked() const
{
    return bool(m_lock);
}

#endif
