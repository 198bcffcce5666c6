// SPDX-License-Identifier: MIT
#include "recentfiles.h"

#include "atomicfile.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Keeps the list on disk alone: Add and Remove each load it whole, edit it in memory and pass it
// to save, which replaces the file, so no copy is held between calls.
bool save(const QStringList &files, QString *error)
{
    const QString path = RecentFiles::Path();
    // The names of one's files are no one else's business: 0600 in a 0700 folder.
    QString why;
    if (AtomicFile::MakePrivateFolder(QFileInfo(path).absolutePath())) {
        QByteArray text;
        for (const QString &file : files)
            text += file.toUtf8() + '\n';
        if (AtomicFile::ReplacePrivate(path, text, &why))
            return true;
    } else {
        why = QStringLiteral("cannot make the folder");
    }
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
    return false;
}

} // namespace

QString RecentFiles::Path()
{
    return ZarnGlob::StateFolder() + QStringLiteral("/recent-files");
}

QStringList RecentFiles::Load()
{
    QFile f(Path());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    // A damaged or foreign list gives what reads as paths, and no more than are kept.
    while (!f.atEnd() && files.size() < MaxFiles) {
        const QString line = QString::fromUtf8(f.readLine(4096)).trimmed();
        // The first of two equal lines wins, so a path keeps its newest place.
        if (QDir::isAbsolutePath(line) && !files.contains(line))
            files.append(line);
    }
    return files;
}

bool RecentFiles::Add(const QString &path, QString *error)
{
    // Made absolute because Load drops relative paths; Remove does the same so that its comparison
    // matches.
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = Load();
    // Removing before prepending moves a known path: adding c to a, b, c gives c, a, b.
    files.removeAll(file);
    files.prepend(file);
    return save(files.mid(0, MaxFiles), error);
}

bool RecentFiles::Remove(const QString &path, QString *error)
{
    QStringList files = Load();
    // A path not in the list counts as success, and nothing is written.
    if (files.removeAll(QFileInfo(path).absoluteFilePath()) == 0)
        return true;
    return save(files, error);
}
