// SPDX-License-Identifier: MIT
#include "tokenstore.h"

#include "core/atomicfile.h"
#include "statefolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Keeps a list of named tokens in step with a text file and decides which token a given text is
// and what it may reach. Load reads the file again when its stamp differs from the remembered one.
// Add and Remove call Load first, change the list in memory and have save write the whole file
// back. Find looks only at the list as last loaded, so a caller that wants the file's present
// state runs Load before it.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The file's identity, size and times, empty when it does not exist. Asked at every request, so
// one stat rather than QFileInfo's several calls (and a look at the time zone).
QByteArray fileStamp(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Device and inode change when another file takes this one's place, and the change time moves
    // even when only the mode or owner does, so a chmod also makes Load check the file again.
    const qint64 words[] = {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                            qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec),
                            qint64(st.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QByteArray::number(info.size()) + ' ' + info.lastModified().toString(Qt::ISODateWithMs).toLatin1();
#endif
}

} // namespace

bool TTokenStore::Load(QString *error)
{
    // Taken before the read: if the file changes in between, m_seen holds the older stamp and the
    // next Load reads it again.
    const QByteArray stamp = fileStamp(m_file);
    // A missing file is an empty store, not an error, which lets Add make the first token.
    if (stamp.isEmpty()) {
        m_tokens.clear();
        m_seen.clear();
        return true;
    }
    if (stamp == m_seen)
        return true;
    QByteArray text;
    if (!TStateFolder::ReadSecret(m_file, text, error, 16 * 1024 * 1024))
        return false;
    QBuffer f(&text);
    f.open(QIODevice::ReadOnly);
    QList<TToken> tokens;
    int number = 0;
    while (!f.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // value(1) is an empty text on a line of one word, so such a line fails the size check
        // below; 64 hex digits give the 32 bytes that Find's loop relies on.
        const QByteArray hash = QByteArray::fromHex(words.value(1).toLatin1());
        if (words.size() != 3 || hash.size() != 32)
            return fail(error, QStringLiteral("%1:%2: a line is NAME HASH SCOPE").arg(m_file).arg(number));
        TToken t;
        t.Name = words[0];
        t.Hash = hash;
        t.All = words[2] == u"*";
        if (!t.All)
            t.Scope = words[2].split(u',', Qt::SkipEmptyParts);
        tokens.append(t);
    }
    // Reached only when every line was accepted: one bad line leaves the former list and stamp as
    // they were, and the next call tries the file again.
    m_tokens = tokens;
    m_seen = stamp;
    return true;
}

bool TTokenStore::save(QString *error) const
{
    if (!AtomicFile::MakePrivateFolder(QFileInfo(m_file).absolutePath()))
        return fail(error, QStringLiteral("cannot make the folder of %1").arg(m_file));
    QByteArray text = "# velmar-bridge tokens: NAME SHA-256 SCOPE (* for every sign)\n";
    for (const TToken &t : m_tokens)
        text += (t.Name + u' ' + QString::fromLatin1(t.Hash.toHex()) + u' ' +
                 (t.All ? QStringLiteral("*") : t.Scope.join(u',')))
                    .toUtf8() +
                '\n';
    QString why;
    if (!AtomicFile::ReplacePrivate(m_file, text, &why))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(m_file, why));
    return true;
}

QString TTokenStore::Add(const QString &name, bool all, const QStringList &scope, QString *error)
{
    if (!Load(error))
        return {};
    for (const TToken &t : std::as_const(m_tokens))
        if (t.Name == name) {
            fail(error, QStringLiteral("there is a token called %1 already; remove it first").arg(name));
            return {};
        }
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    // Eight 32-bit words are 32 bytes, or 43 base64 characters without padding, so the token is 46
    // characters long with its prefix. The hash covers the prefix too, so Find needs the whole
    // text.
    const QByteArray secret = QByteArray(reinterpret_cast<const char *>(words), sizeof words)
                                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray token = "vb_" + secret;
    TToken t;
    t.Name = name;
    t.Hash = QCryptographicHash::hash(token, QCryptographicHash::Sha256);
    t.All = all;
    t.Scope = scope;
    m_tokens.append(t);
    if (!save(error))
        return {};
    return QString::fromLatin1(token);
}

bool TTokenStore::Remove(const QString &name, QString *error)
{
    if (!Load(error))
        return false;
    const auto before = m_tokens.size();
    m_tokens.removeIf([&](const TToken &t) { return t.Name == name; });
    if (m_tokens.size() == before)
        return fail(error, QStringLiteral("there is no token called %1").arg(name));
    return save(error);
}

const TToken *TTokenStore::Find(const QByteArray &text)
{
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    const TToken *found = nullptr;
    // Every hash is compared whole, found or not, so the time says nothing about the token.
    for (const TToken &t : std::as_const(m_tokens)) {
        // diff gathers the differing bits of all 32 byte pairs and stays 0 only when every pair is
        // equal. The pointer returned leads into m_tokens, so it must not be kept across a Load,
        // Add or Remove.
        unsigned char diff = 0;
        for (int i = 0; i < 32; ++i)
            diff |= static_cast<unsigned char>(hash[i] ^ t.Hash[i]);
        if (diff == 0 && !found)
            found = &t;
    }
    return found;
}

bool TTokenStore::Allows(const TToken &token, const QString &sign, const QStringList &groupsOfSign)
{
    if (token.All || token.Scope.contains(sign))
        return true;
    for (const QString &g : groupsOfSign)
        if (token.Scope.contains(g))
            return true;
    return false;
}

bool TTokenStore::AllowsGroup(const TToken &token, const QString &group, const QStringList &signsOfGroup)
{
    if (token.All || token.Scope.contains(group))
        return true;
    for (const QString &s : signsOfGroup)
        if (!token.Scope.contains(s))
            return false;
    // Naming every sign of a group is as good as naming the group: a scope of lobby,hall reaches a
    // group of those two, but not one that also holds gate. An empty group needs its own name or
    // All, as the loop has nothing to refuse.
    return !signsOfGroup.isEmpty();
}
