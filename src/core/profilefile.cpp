// SPDX-License-Identifier: MIT
#include "profilefile.h"

#include "atomicfile.h"
#include "filelock.h"
#include "inputfile.h"
#include "textcodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Lines {
    QStringList lines;
    QString eol = QStringLiteral("\n");
    // A file written by an editor in UTF-8 or UTF-16 with its mark is written back so.
    MessageEncoding encoding = MessageEncoding::SingleByte;
    // The file is there but could not be read; empty for a missing file, which reads as empty.
    QString unreadable;
};

Lines readLines(const QString &path)
{
    Lines result;
    QByteArray bytes;
    switch (InputFile::Read(path, InputFile::Kind::Settings, bytes, &result.unreadable)) {
    case InputFile::Result::Read:
        break;
    case InputFile::Result::Missing:
        // A link that leads nowhere is not a file that is simply not there yet.
        if (QFileInfo(path).isSymLink())
            result.unreadable = QStringLiteral("it is a link to a file that does not exist");
        return result;
    case InputFile::Result::Refused:
        return result;
    }
    const QString text = TextCodec::Decode(bytes, result.encoding);
    if (text.contains(QLatin1String("\r\n")))
        result.eol = QStringLiteral("\r\n");
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(u'\r', u'\n');
    result.lines = normalized.split(u'\n');
    if (!result.lines.isEmpty() && result.lines.last().isEmpty())
        result.lines.removeLast();
    return result;
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return {};
}

bool keyOf(const QString &line, QString &key, QString &value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

struct ProfileFile::Held {
    Lines file;
};

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

ProfileFile ProfileFile::ReadOnce(QString path)
{
    ProfileFile profile(std::move(path));
    profile.m_held = std::make_shared<const Held>(Held{readLines(profile.m_path)});
    return profile;
}

bool ProfileFile::lookup(const QString &section, const QString &key, QString &value) const
{
    const Lines read = m_held ? Lines() : readLines(m_path);
    const Lines &file = m_held ? m_held->file : read;
    bool inSection = false;
    for (const QString &line : file.lines) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = sameName(s, section);
            continue;
        }
        QString k, v;
        if (inSection && keyOf(line, k, v) && sameName(k, key)) {
            value = v.left(MaxTextLength);
            return true;
        }
    }
    return false;
}

QString ProfileFile::readProblem() const
{
    return m_held ? m_held->file.unreadable : readLines(m_path).unreadable;
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &def) const
{
    QString v;
    return lookup(section, key, v) ? v : def;
}

bool ProfileFile::ParseInteger(const QString &text, int &value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!(c.isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(c))) || c.unicode() > 0x7F)
            return false;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, base);
    if (!ok)
        return false;
    // Hexadecimal text may carry a full 32-bit pattern ($FFFFFFFF is -1).
    if (base == 16 && v <= 0xFFFFFFFFull) {
        const int bits = int(uint32_t(v));
        value = negative ? -bits : bits;
        return true;
    }
    if (v > (negative ? 2147483648ull : 2147483647ull))
        return false;
    value = negative ? int(-static_cast<long long>(v)) : int(v);
    return true;
}

int ProfileFile::readInteger(const QString &section, const QString &key, int def) const
{
    QString v;
    int value = 0;
    if (lookup(section, key, v) && ParseInteger(v, value))
        return value;
    return def;
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

namespace {

// Rewrites an existing key in place, or adds it at the end of its section (the section at the
// end of the file).
void setEntry(QStringList &lines, const ProfileFile::Entry &e)
{
    const QString entry = e.key + u'=' + e.value;
    qsizetype sectionLine = -1;
    qsizetype lastEntry = -1; // the last non-blank line of the matching section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString s = sectionOf(lines[i]);
        if (!s.isNull()) {
            if (sectionLine >= 0)
                break; // past the end of our section
            if (sameName(s, e.section)) {
                sectionLine = i;
                lastEntry = i;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        QString k, v;
        if (keyOf(lines[i], k, v) && sameName(k, e.key)) {
            if (!e.keepExisting)
                lines[i] = entry;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            lastEntry = i;
    }
    if (sectionLine < 0) {
        lines.append(u'[' + e.section + u']');
        lines.append(entry);
    } else {
        lines.insert(lastEntry + 1, entry);
    }
}

} // namespace

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value,
                              QString *error)
{
    return writeEntries({{section, key, value}}, error);
}

QString ProfileFile::LockPath(const QString &path)
{
    return path + QStringLiteral(".lock");
}

bool ProfileFile::writeEntries(const QList<Entry> &entries, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(m_path, why);
        return false;
    };
    // The folder holds the password hashes: nobody else may look into it.
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!AtomicFile::MakePrivateFolder(dir))
        return fail(QStringLiteral("the folder \"%1\" cannot be created.").arg(dir));
    // A read-only file stays as it is, even for a user whom the system would let replace it.
    const QFileInfo info(m_path);
    if (info.exists() &&
        (!info.isWritable() ||
         !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther))))
        return fail(QStringLiteral("the file is read-only."));

    // From reading the file to replacing it no other writer of ours may come between, or the
    // key it wrote meanwhile would be lost. In a folder nobody may write to, the replace fails
    // below with the system's own reason.
    FileLock lock(LockPath(m_path));
    if (QFileInfo(dir).isWritable()) {
        QString why;
        if (!lock.lock(FileLock::DefaultTimeoutMs, &why))
            return fail(why + u'.');
        AtomicFile::RemoveStaleTemporaries(m_path);
    }
    Lines file = readLines(m_path);
    // Writing what could be read of a file that could not be read would replace everything else
    // in it with nothing.
    if (!file.unreadable.isEmpty())
        return fail(
            QStringLiteral("the file cannot be read (%1), so it is left as it is.").arg(file.unreadable));
    for (const Entry &e : entries)
        setEntry(file.lines, e);
    QString text = file.lines.join(file.eol);
    text += file.eol;
    QString reason;
    if (!AtomicFile::ReplacePrivate(m_path, TextCodec::Encode(text, file.encoding), &reason))
        return fail(reason);
    return true;
}

bool ProfileFile::writeInteger(const QString &section, const QString &key, int value, QString *error)
{
    return writeString(section, key, QString::number(value), error);
}

bool ProfileFile::writeBool(const QString &section, const QString &key, bool value, QString *error)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), error);
}
