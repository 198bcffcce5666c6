// SPDX-License-Identifier: MIT
#include "terminalview.h"

#include "terminalkey.h"

#include "core/codepage1252.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {
// Enough for a screenful many times over, little enough to stay well under a frame's time.
constexpr qsizetype SliceBytes = 16384;
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Marked(0x00, 0xA0, 0xA0);

QChar charFor(unsigned char byte)
{
    if (byte < 0x80)
        return QChar(byte);
    return FromCp1252(QByteArray(1, char(byte))).at(0);
}
} // namespace

TerminalView::TerminalView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Term"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    font.setStyleHint(QFont::TypeWriter);
    setFont(font);
    const QFontMetrics fm(font);
    m_cellWidth = qMax(1, fm.horizontalAdvance(QLatin1Char('M')));
    m_cellHeight = qMax(12, fm.height());
    m_ascent = fm.ascent();
    m_rows = qMax(1, 305 / m_cellHeight);
    m_screen.assign(size_t(m_rows), Row{QString(Columns, u' '), QByteArray(Columns, 0)});
}

void TerminalView::Receive(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_pendingAt > 0) {
        m_pending.remove(0, m_pendingAt);
        m_pendingAt = 0;
    }
    m_pending += bytes;
    if (!m_scheduled)
        processSome();
}

void TerminalView::processSome()
{
    m_scheduled = false;
    const qsizetype end = qMin(m_pending.size(), m_pendingAt + SliceBytes);
    for (qsizetype i = m_pendingAt; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(m_pending[i]);
        switch (byte) {
        case '\r': m_column = 0; break;
        case '\n': lineFeed(); break;
        case '\b':
            if (m_column > 0)
                --m_column;
            break;
        case '\t':
            do
                put(u' ', false);
            while (m_column % 8 != 0 && m_column < Columns);
            break;
        case '\a': QApplication::beep(); break;
        default:
            if (byte < 0x20) {
                put(u'^', true);
                put(QChar(byte + 64), true);
            } else if (byte == 0x7F) {
                put(u'^', true);
                put(u'?', true);
            } else {
                put(charFor(byte), false);
            }
        }
    }
    m_shown += end - m_pendingAt;
    m_pendingAt = end;
    if (m_pendingAt >= m_pending.size()) {
        m_pending.clear();
        m_pendingAt = 0;
    } else {
        m_scheduled = true;
        QTimer::singleShot(0, this, &TerminalView::processSome);
    }
    update();
}

void TerminalView::put(QChar c, bool marked)
{
    if (m_column >= Columns) {
        m_column = 0;
        lineFeed();
    }
    Row &r = row(m_line);
    r.text[m_column] = c;
    r.marked[m_column] = marked ? 1 : 0;
    ++m_column;
}

void TerminalView::lineFeed()
{
    if (m_line < m_rows - 1) {
        ++m_line;
        return;
    }
    // The top row leaves the screen and comes back, blank, as the bottom one.
    Row &gone = row(0);
    gone.text.fill(u' ');
    gone.marked.fill(0);
    m_top = (m_top + 1) % m_rows;
}

QString TerminalView::ScreenText() const
{
    QStringList lines;
    for (int r = 0; r < m_rows; ++r) {
        QString t = row(r).text;
        while (t.endsWith(u' '))
            t.chop(1);
        lines << t;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

void TerminalView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setFont(font());
    for (int r = 0; r < m_rows; ++r) {
        const Row &rw = row(r);
        const int y = r * m_cellHeight + m_ascent;
        // Runs of one colour, drawn a run at a time.
        int start = 0;
        while (start < Columns) {
            int end = start;
            while (end < Columns && rw.marked[end] == rw.marked[start])
                ++end;
            p.setPen(rw.marked[start] ? Marked : Silver);
            p.drawText(start * m_cellWidth, y, rw.text.mid(start, end - start));
            start = end;
        }
    }
    if (hasFocus() && isEnabled()) {
        const int col = qMin(m_column, Columns - 1);
        p.fillRect(col * m_cellWidth, m_line * m_cellHeight + m_cellHeight - 2, m_cellWidth, 2, Silver);
    }
}

void TerminalView::keyPressEvent(QKeyEvent *event)
{
    const int code = TerminalKeyCode(*event);
    if (code < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The line speaks single-byte text: Windows-1252, as everything else the signs get.
    const char32_t c = char32_t(code);
    emit KeyTyped(code < 0x80 ? char(code) : ToCp1252(QString::fromUcs4(&c, 1)).at(0));
}

bool TerminalView::focusNextPrevChild(bool)
{
    return false; // Tab is a character for the line
}
