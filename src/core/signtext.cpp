// SPDX-License-Identifier: MIT
#include "signtext.h"

#include "blockinfo.h"
#include "codepage1252.h"
#include "framebytes.h"
#include "settings.h"

#include <optional>

using namespace ZarnGlob;

namespace {

bool printableByte(int b)
{
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D are slots the code page leaves empty.
    return b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

// The length of the field (|TIME|, |DATE|, |TEMPF|, |TEMPC| in any letter case) at pos, or 0.
qsizetype fieldAt(QStringView text, qsizetype pos)
{
    for (QLatin1String name : {QLatin1String("|TIME|"), QLatin1String("|DATE|"), QLatin1String("|TEMPF|"),
                               QLatin1String("|TEMPC|")})
        if (text.mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return name.size();
    return 0;
}

} // namespace

TSignCharset::TSignCharset(const QByteArray &reserved)
{
    // Below 0x100 a character is its own byte, but for 0x80 to 0x9F, which are control
    // characters as code points (the code page puts other characters on those bytes).
    for (char b : reserved)
        m_reserved[static_cast<unsigned char>(b)] = true;
    for (int u = 0; u < 0x100; ++u)
        m_allowed[size_t(u)] = printableByte(u) && !(u >= 0x80 && u < 0xA0) && !m_reserved[size_t(u)];
}

bool TSignCharset::IsReserved(int byte) const
{
    return m_reserved[size_t(byte & 0xFF)];
}

TTextFault TSignCharset::Find(QStringView text, bool fields) const
{
    const QChar *data = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        // The common case first: a character of the page's lower half that is allowed.
        if (u < 0x100 && m_allowed[u] && u != u'|')
            continue;
        // A field becomes its one code, so its own characters never reach the sign.
        if (u == u'|') {
            if (fields)
                if (const qsizetype length = fieldAt(text, i)) {
                    i += length - 1;
                    continue;
                }
            if (m_allowed[u])
                continue;
        }
        TTextFault fault;
        fault.Index = i;
        fault.Character = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(data[i + 1].unicode())) {
            fault.Character = QChar::surrogateToUcs4(u, data[i + 1].unicode());
            return fault;
        }
        const int b = u < 0x100 ? (u >= 0x80 && u < 0xA0 ? -1 : int(u)) : Cp1252Byte(u);
        if (b < 0 || !printableByte(b) || QChar::isSurrogate(u))
            return fault;
        if (IsReserved(b)) {
            fault.Reserved = true;
            return fault;
        }
    }
    return {};
}

TTextFault FindTextFault(QStringView text, const QByteArray &reserved, bool fields)
{
    return TSignCharset(reserved).Find(text, fields);
}

QByteArray MessageFrameCodes()
{
    QByteArray codes;
    for (int index : {pcActivateSign, pcSignAddress, pcMessageNumber, pcSignRun, pcTime, pcDate, pcPause,
                      pcCenter, pcJump, pcUp, pcDown, pcWipe, pcBlink, pcOpen, pcWideToggle, pcFlashToggle})
        codes.append(char(ProtocolCodes[size_t(index)] & 0xFF));
    for (char fixed : {FrameBytes::Esc, FrameBytes::DurationIntro, FrameBytes::TempF, FrameBytes::TempC,
                       FrameBytes::FreezeCode, FrameBytes::PlainEnd})
        codes.append(fixed);
    return codes;
}

const TSignCharset &MessageFrameCharset()
{
    thread_local std::array<int, ProtocolCodeCount> codes{};
    thread_local std::optional<TSignCharset> charset;
    if (!charset || codes != ProtocolCodes) {
        codes = ProtocolCodes;
        charset.emplace(MessageFrameCodes());
    }
    return *charset;
}

QString CharacterName(char32_t c)
{
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    const bool showable = c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c < 0xE000);
    if (!showable)
        return code;
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), code);
}

QString TextFaultReason(const TTextFault &fault)
{
    const QString name = CharacterName(fault.Character);
    const char32_t c = fault.Character;
    if (fault.Reserved)
        return QStringLiteral("%1 is a code of the frame and would not be shown as text").arg(name);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return QStringLiteral("%1 is a control character").arg(name);
    if (c >= 0xD800 && c < 0xE000)
        return QStringLiteral("%1 is half of a character").arg(name);
    return QStringLiteral("%1 is not a Windows-1252 character").arg(name);
}

qsizetype ColumnOf(QStringView text, qsizetype index)
{
    qsizetype column = 1;
    for (qsizetype i = 0; i < index && i < text.size(); ++i)
        if (!(QChar::isLowSurrogate(text[i].unicode()) && i > 0 &&
              QChar::isHighSurrogate(text[i - 1].unicode())))
            ++column;
    return column;
}

TLineFault FindLineFault(const QString &line, const TBlockInfo &block, const TSignCharset &charset)
{
    TLineFault f;
    if (!IsTextKind(block.Kind))
        return f;
    const TTextFault fault = charset.Find(block.Text, true);
    if (!fault.Found())
        return f;
    // The first backslash of a text line opens its text: no word before the text holds one.
    const qsizetype start = line.indexOf(u'\\') + 1;
    f.Column = ColumnOf(line, start + fault.Index);
    f.Reason = TextFaultReason(fault);
    return f;
}

QString LineFaultText(int lineNumber, const TLineFault &fault)
{
    return QStringLiteral("line %1, column %2: %3; it cannot go to a sign")
        .arg(lineNumber)
        .arg(fault.Column)
        .arg(fault.Reason);
}
