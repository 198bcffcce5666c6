// SPDX-License-Identifier: MIT
#include "recentfiles.h"

#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Keeps a short list of file paths in a text file, one per line. Add and Remove load the list,
// change it in memory and pass it to save, which writes through QSaveFile, so a failed write
// leaves the previous list in place. Both make the path absolute first, so that it matches the
// saved form.
bool save(const QStringList &files, QString *error)
{
    const QString path = RecentFiles::Path();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        for (const QString &file : files)
            f.write(file.toUtf8() + '\n');
        if (f.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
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
        if (QDir::isAbsolutePath(line) && !files.contains(line))
            files.append(line);
    }
    return files;
}

bool RecentFiles::Add(const QString &path, QString *error)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = Load();
    // Removing before prepending moves a known path to the front: A, B, C with C added becomes C,
    // A, B.
    files.removeAll(file);
    files.prepend(file);
    return save(files.mid(0, MaxFiles), error);
}

bool RecentFiles::Remove(const QString &path, QString *error)
{
    QStringList files = Load();
    // Nothing matched, so the file is not rewritten and the call counts as success.
    if (files.removeAll(QFileInfo(path).absoluteFilePath()) == 0)
        return true;
    return save(files, error);
}
