// SPDX-License-Identifier: MIT
#include "terminallog.h"

// Collects sent keys as lines of text; m_lp indexes the last line, and Clear leaves one empty line
// because Add reads m_lines[m_lp] at once.
void TerminalLog::Clear()
{
    m_lines = QStringList{QString()};
    m_lp = 0;
}

void TerminalLog::Add(char32_t code)
{
    if (m_lines[m_lp].size() > 20) {
        ++m_lp;
        m_lines.append(QString());
    }
    m_lines[m_lp] += Shown(code);
}

QString TerminalLog::Shown(char32_t code)
{
    if (code >= 32)
        return QString::fromUcs4(&code, 1);
    return QStringLiteral("^") + QChar(char16_t(code + 64));
}
