// SPDX-License-Identifier: MIT
#include "statefolder.h"

#include "core/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Always returns false, so a caller can give the reason and leave in one statement; error may be
// null when the reason is not wanted.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

#ifdef Q_OS_UNIX
QString userName(uid_t uid)
{
    // A user id need not have an account entry, and then the bare number stands in the message.
    // The name is copied at once, as getpwuid reuses its buffer.
    if (const passwd *p = ::getpwuid(uid))
        return QString::fromLocal8Bit(p->pw_name);
    return QString::number(uid);
}

// The owner and mode rule for what fstat or stat found at path.
bool checkStat(const QString &path, const struct stat &st, bool secret, QString *error)
{
    const uid_t me = ::geteuid();
    // Root is accepted as owner besides the bridge's own user, since root can change the files
    // anyway.
    if (st.st_uid != me && st.st_uid != 0)
        return fail(error, QStringLiteral("%1 belongs to user %2, not to %3 who runs the bridge (chown %3 %1)")
                               .arg(path, userName(st.st_uid), userName(me)));
    const bool folder = S_ISDIR(st.st_mode);
    // Turns away pipes, sockets and devices, which could block or give no end of data.
    if (!folder && !S_ISREG(st.st_mode))
        return fail(error, QStringLiteral("%1 is not a regular file").arg(path));
    // Secrets and folders allow group and others nothing; other files only must not be writable by
    // them. Mode 0640 passes as a plain file (040 & 022 is 0) but not as a secret (040 & 077 is
    // 040), and a folder with 0755 fails.
    const mode_t others = secret || folder ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
    if (st.st_mode & others)
        return fail(error, QStringLiteral("%1 may be %2 by others than its owner (chmod %3 %1)")
                               .arg(path, secret || folder ? QStringLiteral("read or changed")
                                                           : QStringLiteral("changed"),
                                    folder ? QStringLiteral("700") : QStringLiteral("600")));
    return true;
}
#endif

} // namespace

TStateFolder::~TStateFolder()
{
#ifdef Q_OS_UNIX
    // Closing the descriptor lets go of the lock. The lock file stays: if it were removed, one
    // process could hold the old file while another locks a new one of the same name.
    if (m_lock >= 0)
        ::close(m_lock);
#endif
}

bool TStateFolder::Prepare(const QString &dir, QString *error)
{
    if (!AtomicFile::MakePrivateFolder(dir))
        return fail(error, QStringLiteral("cannot make the state folder %1").arg(dir));
#ifdef Q_OS_UNIX
    // A link to the folder is followed, but where it leads must be this user's own.
    struct stat st {};
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
        return fail(error, QStringLiteral("cannot use the state folder %1: %2").arg(dir, qt_error_string(errno)));
    const QString real = QFileInfo(dir).canonicalFilePath();
    // For a link the message names the folder it leads to, because that is where chown or chmod
    // has to be applied. The path as given is kept when it is no link or cannot be resolved.
    if (!checkStat(real.isEmpty() || real == QFileInfo(dir).absoluteFilePath() ? dir : real, st, false, error))
        return false;
#endif
    return true;
}

bool TStateFolder::Take(const QString &dir, QString *error)
{
    // Comes first, so that the lock file is only made in a folder that has passed the owner and
    // mode rule.
    if (!Prepare(dir, error))
        return false;
#ifdef Q_OS_UNIX
    const QString path = dir + QStringLiteral("/lock");
    const QByteArray name = QFile::encodeName(path);
    // Opened without O_TRUNC, since the file may hold the line of the process that has the lock
    // now. O_CLOEXEC matters because a flock belongs to the open file: a program started from here
    // would inherit it and keep the folder taken.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(error, QStringLiteral("cannot open %1: %2").arg(path, qt_error_string(errno)));
    struct stat st {};
    // Looks at the open descriptor rather than the path, so the file checked is the very one that
    // gets locked.
    if (::fstat(fd, &st) != 0 || !checkStat(path, st, false, error)) {
        ::close(fd);
        return false;
    }
    // LOCK_NB makes a taken lock fail at once instead of waiting for the other process to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept now, as pread and close may overwrite errno.
        const int e = errno;
        char holder[256] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        // EWOULDBLOCK alone means that another holds the lock; only then is the text read from the
        // file of use.
        if (e != EWOULDBLOCK)
            return fail(error, QStringLiteral("cannot lock %1: %2").arg(path, qt_error_string(e)));
        // The holder's line is process, host and time, parted by spaces. An empty or unreadable
        // file gives no words, and each gap shows as "?".
        const QStringList words = QString::fromUtf8(holder, n > 0 ? int(n) : 0).split(u' ', Qt::SkipEmptyParts);
        return fail(error, QStringLiteral("the state folder %1 is in use by another velmar-bridge (process %2 on %3, "
                                          "since %4); stop it, or give this one a folder of its own with --state")
                               .arg(dir, words.value(0, QStringLiteral("?")), words.value(1, QStringLiteral("?")),
                                    words.value(2, QStringLiteral("?")).trimmed()));
    }
    // Must keep the order and the spaces that the message above splits on; the ISO time has no
    // space in it.
    const QByteArray me = QByteArray::number(qint64(::getpid())) + ' ' + QSysInfo::machineHostName().toUtf8() + ' ' +
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + '\n';
    // Emptied first, or a shorter line would leave the tail of a longer earlier one behind it.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, me.constData(), size_t(me.size()), 0) != me.size()) {
        // The lock holds all the same; only the holder's name is missing.
    }
    // Held open for as long as the object lives, since the lock ends with the descriptor.
    m_lock = fd;
#endif
    return true;
}

bool TStateFolder::CheckFile(const QString &path, QString *error)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    // lstat tells of the link itself, not of what it leads to. A file that does not exist passes,
    // so a first start without it is no error.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? true
                               : fail(error, QStringLiteral("cannot use %1: %2").arg(path, qt_error_string(errno)));
    // Asked before checkStat, which would call a link only "not a regular file" and not say what
    // to do.
    if (S_ISLNK(st.st_mode))
        return fail(error, QStringLiteral("%1 is a symbolic link, which the bridge does not follow; put the file "
                                          "itself there (rm %1)")
                               .arg(path));
    return checkStat(path, st, false, error);
#else
    Q_UNUSED(path);
    Q_UNUSED(error);
    return true;
#endif
}

bool TStateFolder::ReadSecret(const QString &path, QByteArray &bytes, QString *error, qint64 limit)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe; checkStat then
    // refuses it as no regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ELOOP is how O_NOFOLLOW reports a link at the end of the path; a chain of too many links
        // on the way gives the same code.
        if (errno == ELOOP)
            return fail(error, QStringLiteral("%1 is a symbolic link, which the bridge does not follow for a "
                                              "secret; put the file itself there")
                                   .arg(path));
        return fail(error, QStringLiteral("cannot read %1: %2").arg(path, qt_error_string(errno)));
    }
    struct stat st {};
    // Passes true for secret, so a file that group or others can even read is refused before a
    // byte of it is read.
    if (::fstat(fd, &st) != 0 || !checkStat(path, st, true, error)) {
        ::close(fd);
        return false;
    }
    QFile f;
    // Once open succeeds, f owns the descriptor and closes it on leaving; when it fails, the
    // descriptor is still ours to close.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    }
    // At most limit bytes are taken: a longer file gives its first part, and the result is still
    // true.
    bytes = f.read(limit);
    return true;
#else
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    bytes = f.read(limit);
    return true;
#endif
}
