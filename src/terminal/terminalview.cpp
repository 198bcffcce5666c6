// SPDX-License-Identifier: MIT
#include "terminalview.h"

#include "terminalkey.h"

#include "core/codepage1252.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {
// Many screenfuls, and still a small part of a frame's time.
constexpr qsizetype SliceBytes = 4096;
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Marked(0x00, 0xA0, 0xA0);

} // namespace

TerminalView::TerminalView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Term"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    font.setStyleHint(QFont::TypeWriter);
    setFont(font);
    const QFontMetrics fm(font);
    m_cellWidth = qMax(1, fm.horizontalAdvance(QLatin1Char('M')));
    m_cellHeight = qMax(12, fm.height());
    m_ascent = fm.ascent();
    m_rawFont = QRawFont::fromFont(font);
    m_repaint = new QTimer(this);
    m_repaint->setSingleShot(true);
    m_repaint->setInterval(15);
    connect(m_repaint, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // 305 is the height TTermWin fixes for its window. A cell 12 high gives 25 rows, one 15 high
    // gives 20; the row count does not change afterwards.
    m_rows = qMax(1, 305 / m_cellHeight);
    m_screen.assign(size_t(m_rows), Row{QString(Columns, u' '), QByteArray(Columns, 0)});
}

void TerminalView::Receive(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Bytes already shown are cut off before new ones are added, so the buffer does not keep
    // growing while a stream outruns the slices.
    if (m_pendingAt > 0) {
        m_pending.remove(0, m_pendingAt);
        m_pendingAt = 0;
    }
    m_pending += bytes;
    // With a slice already queued, that call picks the new bytes up. Otherwise the first slice
    // runs here, so short input is in the screen rows when Receive returns.
    if (!m_scheduled)
        processSome();
}

void TerminalView::processSome()
{
    m_scheduled = false;
    // 10000 waiting bytes go as slices of 4096, 4096 and 1808.
    const qsizetype end = qMin(m_pending.size(), m_pendingAt + SliceBytes);
    for (qsizetype i = m_pendingAt; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(m_pending[i]);
        switch (byte) {
        case '\r':
            m_column = 0;
            break;
        case '\n':
            lineFeed();
            break;
        case '\b':
            // Only the cursor moves: the character stays until overwritten, and column 0 does not
            // step back to the row above.
            if (m_column > 0)
                --m_column;
            break;
        case '\t':
            // At least one space is written, so a tab from column 8 goes on to 16, and one from
            // column 5 writes three. Cells passed over are blanked.
            do
                put(u' ', false);
            while (m_column % 8 != 0 && m_column < Columns);
            break;
        case '\a':
            QApplication::beep();
            break;
        default:
            if (byte < 0x20) {
                put(u'^', true);
                // Adding 64 gives the letter of the caret form: byte 0x03 becomes 0x43, shown as
                // ^C.
                put(QChar(byte + 64), true);
            } else if (byte == 0x7F) {
                // 0x7F needs its own branch, as adding 64 would not give the question mark.
                put(u'^', true);
                put(u'?', true);
            } else {
                put(Cp1252Char(byte), false);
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
        // A zero timer returns to the event loop between slices, so keys and paints get their
        // turn.
        QTimer::singleShot(0, this, &TerminalView::processSome);
    }
    // A screen a frame is all the eye takes in; painting after every slice would only slow the
    // stream down.
    if (!m_repaint->isActive())
        m_repaint->start();
}

void TerminalView::put(QChar c, bool marked)
{
    // The wrap waits for the next character: after 80 characters m_column stands at 80, and a CR
    // LF then ends that same row without leaving an empty one below.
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
    // A line feed keeps the column; only CR or a wrap sets it to 0.
    if (m_line < m_rows - 1) {
        ++m_line;
        return;
    }
    // The top row leaves the screen and comes back, blank, as the bottom one.
    Row &gone = row(0);
    // Blank the row before m_top moves: afterwards row(0) is the next row, and this one answers to
    // row(m_rows - 1).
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
    // Only empty rows at the bottom go; those above text stay, so line numbers still match screen
    // rows.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

void TerminalView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Glyphs are placed cell by cell, without laying the text out: under a fast stream every
    // row changes between two paints, and shaping 25 rows each time would keep the loop busy.
    QList<quint32> glyphs[2];
    QList<QPointF> positions[2];
    for (int r = 0; r < m_rows; ++r) {
        const Row &rw = row(r);
        const QList<quint32> indexes = m_rawFont.glyphIndexesForString(rw.text);
        // Glyphs are positioned by their baseline: row 2 with height 12 and ascent 10 draws at y =
        // 34.
        const qreal y = r * m_cellHeight + m_ascent;
        for (int c = 0; c < Columns && c < indexes.size(); ++c) {
            if (rw.text[c] == u' ')
                continue;
            // Sorting the cells by colour lets a whole screen go out in at most two glyph runs.
            const int kind = rw.marked[c] ? 1 : 0;
            glyphs[kind].append(indexes[c]);
            positions[kind].append(QPointF(c * m_cellWidth, y));
        }
    }
    const QColor colours[2] = {Silver, Marked};
    for (int kind = 0; kind < 2; ++kind) {
        if (glyphs[kind].isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(m_rawFont);
        run.setGlyphIndexes(glyphs[kind]);
        run.setPositions(positions[kind]);
        p.setPen(colours[kind]);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    if (hasFocus() && isEnabled()) {
        // While a wrap is pending m_column is 80, so the cursor is held on the last cell.
        const int col = qMin(m_column, Columns - 1);
        p.fillRect(col * m_cellWidth, m_line * m_cellHeight + m_cellHeight - 2, m_cellWidth, 2, Silver);
    }
}

void TerminalView::keyPressEvent(QKeyEvent *event)
{
    const int code = TerminalKeyCode(*event);
    if (code < 0) {
        // The base class leaves the key unaccepted, so a parent such as the dialog can still act
        // on it.
        QWidget::keyPressEvent(event);
        return;
    }
    // The line speaks single-byte text: Windows-1252, as everything else the signs get.
    const char32_t c = char32_t(code);
    // Below 0x80 both encodings agree. Above it the code must be converted: the euro sign is
    // U+20AC but the single byte 0x80.
    emit KeyTyped(code < 0x80 ? char(code) : ToCp1252(QString::fromUcs4(&c, 1)).at(0));
}

bool TerminalView::focusNextPrevChild(bool)
{
    return false; // Tab is a character for the line
}
