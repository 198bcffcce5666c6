// SPDX-License-Identifier: MIT
#include "atomicfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#endif

const QString AtomicFile::TemporarySuffix = QStringLiteral(".velmar-");

bool AtomicFile::Replace(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile out(path);
    // commit() alone does not see a failure to write out the last buffered bytes, and would then
    // put a short file in the old one's place: flush first, and give up if that fails.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush() && out.commit())
        return true;
    if (reason)
        *reason = out.errorString();
    out.cancelWriting();
    return false;
}

bool AtomicFile::ReplacePrivate(const QString &path, const QByteArray &bytes, QString *reason)
{
#ifdef Q_OS_UNIX
    // The temporary file is made 0600 and keeps that mode when it takes the old file's place.
    QTemporaryFile out(path + TemporarySuffix + QStringLiteral("XXXXXX"));
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!out.open())
        return fail(out.errorString());
    if (out.write(bytes) != bytes.size() || !out.flush())
        return fail(out.errorString());
    if (::fsync(int(out.handle())) != 0)
        return fail(qt_error_string(errno));
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(qt_error_string(errno));
    out.setAutoRemove(false);
    return true;
#else
    return Replace(path, bytes, reason);
#endif
}

void AtomicFile::RemoveStaleTemporaries(const QString &path)
{
    const QFileInfo info(path);
    QDir dir = info.absoluteDir();
    // Our own mark in the name: "NAME.XXXXXX" alone could be a copy the operator keeps.
    const QRegularExpression ours(u'^' + QRegularExpression::escape(info.fileName() + TemporarySuffix) +
                                  QStringLiteral("[A-Za-z0-9]{6}$"));
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(entry.fileName()).hasMatch())
            continue;
#ifdef Q_OS_UNIX
        // Only what this user made: another user's file in a shared folder is not ours to remove.
        if (entry.ownerId() != ::getuid())
            continue;
#endif
        QFile::remove(entry.absoluteFilePath());
    }
}

bool AtomicFile::MakePrivateFolder(const QString &dir)
{
    if (QFileInfo(dir).isDir())
        return true;
    const QString parent = QFileInfo(dir).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    return QDir().mkdir(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(dir).isDir();
}
