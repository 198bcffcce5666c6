// SPDX-License-Identifier: MIT
#include "messagelinereader.h"

#include "codepage1252.h"

#include <QStringDecoder>

namespace {

struct Mark {
    MessageEncoding encoding;
    QByteArrayView bytes;
};
constexpr Mark Marks[] = {
    {MessageEncoding::Utf8, "\xEF\xBB\xBF"},
    {MessageEncoding::Utf16LE, "\xFF\xFE"},
    {MessageEncoding::Utf16BE, "\xFE\xFF"},
};

qsizetype unitSize(MessageEncoding e)
{
    return e == MessageEncoding::Utf16LE || e == MessageEncoding::Utf16BE ? 2 : 1;
}

} // namespace

void MessageLineReader::Add(QByteArrayView bytes, const LineSink &line)
{
    if (m_ended)
        return;
    m_pending.append(bytes.data(), bytes.size());
    if (takeMark(false))
        scan(false, line);
}

void MessageLineReader::Finish(const LineSink &line)
{
    if (!m_ended && takeMark(true))
        scan(true, line);
    m_pending.clear();
    m_scanned = 0;
}

bool MessageLineReader::takeMark(bool atEnd)
{
    if (m_marked)
        return true;
    // The longest mark is three bytes; a shorter start may still become one.
    if (m_pending.size() < 3 && !atEnd)
        return false;
    m_marked = true;
    for (const Mark &m : Marks) {
        if (m_pending.startsWith(m.bytes)) {
            m_encoding = m.encoding;
            m_pending.remove(0, m.bytes.size());
            break;
        }
    }
    return true;
}

char16_t MessageLineReader::unitAt(qsizetype i) const
{
    const auto b = [&](qsizetype k) { return char16_t(uchar(m_pending[k])); };
    switch (m_encoding) {
    case MessageEncoding::Utf16LE:
        return char16_t(b(i) | b(i + 1) << 8);
    case MessageEncoding::Utf16BE:
        return char16_t(b(i) << 8 | b(i + 1));
    default:
        return b(i);
    }
}

void MessageLineReader::scan(bool atEnd, const LineSink &line)
{
    // Line ends and the zero are single units in every encoding here, never part of a longer
    // sequence, so the bytes can be cut into lines before they are decoded.
    const qsizetype unit = unitSize(m_encoding);
    qsizetype start = 0;
    qsizetype i = m_scanned;
    const qsizetype n = m_pending.size() - m_pending.size() % unit;
    for (; i < n; i += unit) {
        const char16_t c = unitAt(i);
        if (c == 0) {
            m_cutAtLine = m_lines + 1;
            emitLine(start, i, line, true);
            m_ended = true;
            m_pending.clear();
            m_scanned = 0;
            return;
        }
        if (c != u'\r' && c != u'\n')
            continue;
        if (c == u'\r') {
            if (i + unit >= n && !atEnd)
                break; // a LF may follow in the next piece
            if (i + unit < n && unitAt(i + unit) == u'\n') {
                emitLine(start, i, line);
                ++m_lines;
                i += unit;
                start = i + unit;
                continue;
            }
        }
        emitLine(start, i, line);
        ++m_lines;
        start = i + unit;
    }
    if (atEnd) {
        emitLine(start, m_pending.size(), line, true);
        return;
    }
    m_pending.remove(0, start);
    m_scanned = i - start;
}

void MessageLineReader::emitLine(qsizetype from, qsizetype to, const LineSink &line, bool unended)
{
    const QByteArrayView bytes(m_pending.constData() + from, to - from);
    // A line without its end counts only when it holds something, as when the whole text is cut.
    const auto give = [&](const QString &text) {
        if (!unended || !text.isEmpty())
            line(text);
    };
    switch (m_encoding) {
    case MessageEncoding::SingleByte:
        give(FromCp1252(bytes.toByteArray()));
        return;
    case MessageEncoding::Utf8:
    case MessageEncoding::Utf16LE:
    case MessageEncoding::Utf16BE: {
        const auto converter = m_encoding == MessageEncoding::Utf8      ? QStringConverter::Utf8
                               : m_encoding == MessageEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                        : QStringConverter::Utf16BE;
        // Stateless as the whole file is read, and a mark inside the text stays text.
        QStringDecoder dec(converter, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        give(dec(bytes));
        return;
    }
    }
}
