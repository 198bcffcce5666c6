// SPDX-License-Identifier: MIT
#include "messagefile.h"

#include "atomicfile.h"
#include "codepage1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

MessageDocument MessageFile::Decode(const QByteArray &bytes)
{
    MessageDocument doc;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        doc.encoding = MessageEncoding::Utf8;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        doc.encoding = MessageEncoding::Utf16LE;
        QStringDecoder dec(QStringConverter::Utf16LE);
        text = dec(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        doc.encoding = MessageEncoding::Utf16BE;
        QStringDecoder dec(QStringConverter::Utf16BE);
        text = dec(bytes.mid(2));
    } else {
        text = FromCp1252(bytes);
    }
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);

    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        doc.lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        doc.lines.append(text.mid(start));
    return doc;
}

namespace {

bool fitsSingleByte(const QString &text)
{
    return FromCp1252(ToCp1252(text)) == text;
}

} // namespace

MessageEncoding MessageFile::EncodingFor(const MessageDocument &doc)
{
    if (doc.encoding != MessageEncoding::SingleByte)
        return doc.encoding;
    for (const QString &line : doc.lines)
        if (!fitsSingleByte(line))
            return MessageEncoding::Utf8;
    return MessageEncoding::SingleByte;
}

QByteArray MessageFile::Encode(const MessageDocument &doc)
{
    // An empty document is an empty file, whatever it was read as.
    if (doc.lines.isEmpty())
        return {};
    const QString text = JoinLines(doc.lines);
    switch (EncodingFor(doc)) {
    case MessageEncoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case MessageEncoding::Utf16LE: {
        QStringEncoder enc(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(enc(text));
    }
    case MessageEncoding::Utf16BE: {
        QStringEncoder enc(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(enc(text));
    }
    case MessageEncoding::SingleByte:
        break;
    }
    return ToCp1252(text);
}

bool MessageFile::Read(const QString &path, MessageDocument &doc, QString *error)
{
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("Cannot open \"%1\": it is a folder, not a file.").arg(path);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open \"%1\": %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, f.errorString());
        return false;
    }
    doc = Decode(bytes);
    return true;
}

bool MessageFile::Write(const QString &path, const MessageDocument &doc, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot save \"%1\": %2").arg(path, reason);
        return false;
    };
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return fail(QStringLiteral("the folder \"%1\" does not exist.").arg(info.absolutePath()));
    if (info.isDir())
        return fail(QStringLiteral("it is a folder, not a file."));
    // A read-only file stays as it is, even for a user whom the system would let replace it.
    if (info.exists() && (!(info.permissions() & QFile::WriteOwner) || !info.isWritable()))
        return fail(QStringLiteral("the file is read-only."));

    QString reason;
    if (!AtomicFile::Replace(path, Encode(doc), &reason))
        return fail(reason + u'.');
    return true;
}

QString MessageFile::JoinLines(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}
