// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>

// What a caller's text may put on the line. A character reaches a sign only as a printable
// Windows-1252 character (no C0 control, no DEL, one the code page holds) whose byte carries no
// meaning in the frame it goes into; anything else would end the frame, cut it or start another
// command, so it is refused before a byte is sent.

struct TTextFault {
    qsizetype Index = -1; // in UTF-16 units of the text
    char32_t Character = 0;
    bool Reserved = false; // printable, but its byte is one of the frame's codes
    bool Found() const { return Index >= 0; }
};

// The first character of text that may not reach a sign; reserved holds the bytes with a meaning
// in the frame the text goes into. With fields, the fields of a message's text (|TIME| …) are
// passed over: each goes out as its code.
TTextFault FindTextFault(QStringView text, const QByteArray &reserved = {}, bool fields = false);

// The characters that may reach a sign in one kind of frame, looked up per character: texts are
// checked as often as they are encoded.
class TSignCharset {
public:
    explicit TSignCharset(const QByteArray &reserved = {});
    TTextFault Find(QStringView text, bool fields = false) const;
    bool IsReserved(int byte) const;

private:
    std::array<bool, 256> m_allowed{}; // by code point below 0x100
    std::array<bool, 256> m_reserved{};
};

// The bytes with a meaning inside a message frame under the protocol codes in force.
QByteArray MessageFrameCodes();
// The characters a message's text may hold under the protocol codes in force; made again only when
// the codes change, since every message checks every character against it.
const TSignCharset &MessageFrameCharset();

// One character as a message names it: "U+0012", or "\"A\" (U+0041)" where it can be shown.
QString CharacterName(char32_t c);
// Why the fault's character may not reach a sign, as a clause: "U+0012 is a control character".
QString TextFaultReason(const TTextFault &fault);
// The 1-based column of the character at index in text, counted in characters, not UTF-16 units.
qsizetype ColumnOf(QStringView text, qsizetype index);

struct TBlockInfo;

// A text fault of one block line, placed in the line.
struct TLineFault {
    qsizetype Column = 0; // 1-based, in characters of the line; 0: none
    QString Reason;
    bool Found() const { return Column > 0; }
};
// The first character of block's text (block being line parsed) that may not reach a sign.
TLineFault FindLineFault(const QString &line, const TBlockInfo &block, const TSignCharset &charset);
// "line 2, column 7: U+0012 is a control character; it cannot go to a sign"
QString LineFaultText(int lineNumber, const TLineFault &fault);
