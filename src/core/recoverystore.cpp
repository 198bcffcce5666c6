// SPDX-License-Identifier: MIT
#include "recoverystore.h"

#include "atomicfile.h"
#include "inputfile.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

const QString LockName = QStringLiteral("session.lock");
const QString CopySuffix = QStringLiteral(".recovery");
// The first line of a copy names the document; the file's own bytes follow it.
constexpr char Separator = '\n';

} // namespace

QString RecoveryStore::Folder()
{
    return ZarnGlob::StateFolder() + QStringLiteral("/recovery");
}

RecoveryStore::RecoveryStore() = default;

RecoveryStore::~RecoveryStore()
{
    for (quint64 id : std::as_const(m_kept))
        QFile::remove(pathOf(id));
    m_kept.clear();
    closeIfEmpty();
}

RecoveryStore &RecoveryStore::Session()
{
    static RecoveryStore store;
    return store;
}

bool RecoveryStore::open(QString *error)
{
    if (m_lock)
        return true;
    const QString root = Folder();
    const QString velmar = QFileInfo(root).absolutePath();
    const QString dir = root + QStringLiteral("/%1-%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QDateTime::currentMSecsSinceEpoch());
    // The copies are the operator's documents: for nobody else to read.
    if (!AtomicFile::MakePrivateFolder(velmar) || !AtomicFile::MakePrivateFolder(root) ||
        !AtomicFile::MakePrivateFolder(dir)) {
        if (error)
            *error = QStringLiteral("the folder \"%1\" cannot be made").arg(dir);
        return false;
    }
    auto lock = std::make_unique<FileLock>(dir + u'/' + LockName);
    if (!lock->tryLock(error))
        return false;
    m_dir = dir;
    m_lock = std::move(lock);
    return true;
}

QString RecoveryStore::pathOf(quint64 id) const
{
    return m_dir + u'/' + QString::number(id) + CopySuffix;
}

QByteArray RecoveryStore::Encode(const QString &caption, const MessageDocument &doc)
{
    QString name = caption;
    name.replace(u'\n', u' ');
    MessageDocument d = doc;
    d.encoding = MessageFile::EncodingFor(d);
    return name.toUtf8() + Separator + MessageFile::Encode(d);
}

bool RecoveryStore::Decode(const QByteArray &bytes, Copy &copy)
{
    const qsizetype end = bytes.indexOf(Separator);
    if (end < 0)
        return false;
    copy.caption = QString::fromUtf8(bytes.left(end));
    copy.doc = MessageFile::Decode(bytes.mid(end + 1));
    return !copy.caption.isEmpty();
}

bool RecoveryStore::Keep(quint64 id, const QString &caption, const MessageDocument &doc, QString *error)
{
    if (!open(error))
        return false;
    if (!AtomicFile::ReplacePrivate(pathOf(id), Encode(caption, doc), error))
        return false;
    if (!m_kept.contains(id))
        m_kept.append(id);
    return true;
}

void RecoveryStore::Remove(quint64 id)
{
    if (!m_kept.removeOne(id))
        return;
    QFile::remove(pathOf(id));
    closeIfEmpty();
}

bool RecoveryStore::Has(quint64 id) const
{
    return m_kept.contains(id);
}

void RecoveryStore::closeIfEmpty()
{
    if (!m_lock || !m_kept.isEmpty())
        return;
    QDir(m_dir).removeRecursively();
    m_lock.reset();
    m_dir.clear();
}

QList<RecoveryStore::Copy> RecoveryStore::Orphans()
{
    QList<Copy> copies;
    QDir root(Folder());
    for (const QFileInfo &session :
         root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed)) {
        FileLock lock(session.absoluteFilePath() + u'/' + LockName);
        // A run that still holds its lock is alive, this one included.
        if (!lock.tryLock())
            continue;
        const qsizetype before = copies.size();
        for (const QFileInfo &f :
             QDir(session.absoluteFilePath()).entryInfoList({u'*' + CopySuffix}, QDir::Files, QDir::Name)) {
            QByteArray bytes;
            Copy copy;
            copy.file = f.absoluteFilePath();
            if (InputFile::Read(copy.file, InputFile::Kind::Message, bytes) == InputFile::Result::Read &&
                Decode(bytes, copy))
                copies.append(copy);
        }
        // Nothing to offer from it: a run that ended between its last copy and its folder going.
        if (copies.size() == before)
            QDir(session.absoluteFilePath()).removeRecursively();
    }
    return copies;
}

void RecoveryStore::Discard(const QList<Copy> &copies)
{
    QStringList sessions;
    for (const Copy &c : copies) {
        QFile::remove(c.file);
        const QString dir = QFileInfo(c.file).absolutePath();
        if (!sessions.contains(dir))
            sessions.append(dir);
    }
    for (const QString &dir : sessions)
        if (QDir(dir).entryList({u'*' + CopySuffix}, QDir::Files).isEmpty())
            QDir(dir).removeRecursively();
}
