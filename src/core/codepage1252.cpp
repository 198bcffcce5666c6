// SPDX-License-Identifier: MIT
#include "codepage1252.h"

#include <array>

namespace {
// 0x80 … 0x9F; the rest of the page equals Latin-1. Unassigned slots map to themselves.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// These five are the entries of High that equal their own byte value.
bool isUnassigned(char16_t u) { return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D; }
} // namespace

int Cp1252Byte(char16_t u)
{
    // The other values from 0x80 to 0x9F fall through to -1: byte 0x80, for example, belongs to
    // 0x20AC, not to character 0x80.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || isUnassigned(u))
        return u;
    // The position gives the byte: 0x2019 is entry 18, so 0x80 + 18 = 0x92.
    for (size_t i = 0; i < High.size(); ++i)
        if (High[i] == u)
            return int(0x80 + i);
    return -1;
}

QByteArray ToCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // Goes by UTF-16 units, so a character beyond 0xFFFF becomes two question marks.
    for (QChar qc : text) {
        const int b = Cp1252Byte(qc.unicode());
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QChar Cp1252Char(unsigned char byte)
{
    return QChar(byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : char16_t(byte));
}

QString FromCp1252(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = Cp1252Char(static_cast<unsigned char>(bytes[i]));
    return out;
}
