// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The log of keys sent one by one from Terminal Assist. A line is full once it is longer than
// 20 characters: the next key starts a new one, so a line holds 21 characters, or 22 when its
// last key is shown in caret notation.
class TerminalLog {
public:
    TerminalLog() { Clear(); }
    // One empty line, the next key goes to it.
    void Clear();
    // Adds the shown form of the key with this character code.
    void Add(char32_t code);
    const QStringList &Lines() const { return m_lines; }
    int CurrentLine() const { return m_lp; }

    // The character itself from code 32 on; below that "^" and the character 64 higher
    // (0x0D is ^M, 0x1B is ^[).
    static QString Shown(char32_t code);
    // What goes to the sign for the key: the low 8 bits of its code.
    static char ByteOf(char32_t code) { return char(code & 0xFF); }

private:
    QStringList m_lines;
    int m_lp = 0;
};
