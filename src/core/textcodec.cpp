// SPDX-License-Identifier: MIT
#include "textcodec.h"

#include "codepage1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Converts text files between bytes and QString. Decode and Encode both search one table of
// byte-order marks, and what matches no entry is handled as Windows-1252. The encoding Decode
// reports can be handed to Encode to write the file back in the same form.
struct Mark {
    MessageEncoding encoding;
    const char *bytes;
    QStringConverter::Encoding converter;
};
// No mark is the start of another, so the order is free. The marks are read as zero-terminated
// strings and cannot contain a zero byte.
constexpr Mark Marks[] = {
    {MessageEncoding::Utf8, "\xEF\xBB\xBF", QStringConverter::Utf8},
    {MessageEncoding::Utf16LE, "\xFF\xFE", QStringConverter::Utf16LE},
    {MessageEncoding::Utf16BE, "\xFE\xFF", QStringConverter::Utf16BE},
};

} // namespace

QString TextCodec::Decode(const QByteArray &bytes, MessageEncoding &encoding)
{
    for (const Mark &m : Marks) {
        if (!bytes.startsWith(m.bytes))
            continue;
        encoding = m.encoding;
        // The mark is taken off here; the decoder must keep any further one as text.
        QStringDecoder dec(m.converter,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return dec(bytes.mid(qsizetype(qstrlen(m.bytes))));
    }
    encoding = MessageEncoding::SingleByte;
    return FromCp1252(bytes);
}

QByteArray TextCodec::Encode(const QString &text, MessageEncoding encoding)
{
    for (const Mark &m : Marks) {
        if (m.encoding != encoding)
            continue;
        // Without the WriteBom flag the encoder adds no mark, so the one put in front is the only
        // one.
        QStringEncoder enc(m.converter, QStringConverter::Flag::Stateless);
        return QByteArray(m.bytes) + QByteArray(enc(text));
    }
    return ToCp1252(text);
}

QString TextCodec::Name(MessageEncoding encoding)
{
    switch (encoding) {
    case MessageEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case MessageEncoding::Utf16LE:
        return QStringLiteral("UTF-16 (little-endian)");
    case MessageEncoding::Utf16BE:
        return QStringLiteral("UTF-16 (big-endian)");
    case MessageEncoding::SingleByte:
        // With no default case, a compiler can warn when a new encoding is not named here.
        break;
    }
    return QStringLiteral("single-byte (Windows-1252)");
}
