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

RecoveryStore::RecoveryStore()
{
    m_writer.setMaxThreadCount(1);
}

RecoveryStore::~RecoveryStore()
{
    for (quint64 id : QSet<quint64>(m_kept))
        Remove(id);
    Flush();
}

RecoveryStore &RecoveryStore::Session()
{
    static RecoveryStore store;
    return store;
}

void RecoveryStore::Keep(quint64 id, const QString &caption, const MessageDocument &doc)
{
    m_kept.insert(id);
    ask(id, {true, caption, doc});
}

void RecoveryStore::Remove(quint64 id)
{
    if (m_kept.remove(id))
        ask(id, {});
}

void RecoveryStore::Flush()
{
    m_writer.waitForDone();
}

void RecoveryStore::ask(quint64 id, Wish wish)
{
    QMutexLocker lock(&m_mutex);
    const bool queued = m_wishes.contains(id);
    m_wishes.insert(id, std::move(wish));
    if (!queued)
        m_writer.start([this, id] { carryOut(id); });
}

void RecoveryStore::carryOut(quint64 id)
{
    Wish wish;
    {
        QMutexLocker lock(&m_mutex);
        wish = m_wishes.take(id);
    }
    if (wish.keep) {
        // A copy that cannot be kept (a full disk) costs no more than not having it.
        if (open() && AtomicFile::ReplacePrivate(pathOf(id), Encode(wish.caption, wish.doc)))
            m_onDisk.insert(id);
        return;
    }
    if (m_onDisk.remove(id))
        QFile::remove(pathOf(id));
    QMutexLocker lock(&m_mutex);
    // The last copy gone and none on its way: the run's folder goes too.
    if (m_lock && m_onDisk.isEmpty() && m_wishes.isEmpty()) {
        QDir(m_dir).removeRecursively();
        m_lock.reset();
        m_dir.clear();
    }
}

bool RecoveryStore::open()
{
    if (m_lock)
        return true;
    const QString root = Folder();
    const QString dir = root + QStringLiteral("/%1-%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QDateTime::currentMSecsSinceEpoch());
    // The copies are the operator's documents: for nobody else to read.
    if (!AtomicFile::MakePrivateFolder(QFileInfo(root).absolutePath()) || !AtomicFile::MakePrivateFolder(root) ||
        !AtomicFile::MakePrivateFolder(dir))
        return false;
    auto lock = std::make_unique<FileLock>(dir + u'/' + LockName);
    if (!lock->tryLock())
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

QList<RecoveryStore::Copy> RecoveryStore::Orphans()
{
    QList<Copy> copies;
    QDir root(Folder());
    for (const QFileInfo &session :
         root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed)) {
        // This run's folder may be on its way, not yet locked.
        if (session.fileName().startsWith(QString::number(QCoreApplication::applicationPid()) + u'-'))
            continue;
        FileLock lock(session.absoluteFilePath() + u'/' + LockName);
        // A run that still holds its lock is alive.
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
