// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QColor>
#include <QRawFont>
#include <QString>
#include <QWidget>

class QTimer;
#include <vector>

// A plain terminal screen: silver fixed-width text on black, 80 columns, wrapping at the right
// edge and scrolling at the bottom. It acts on CR, LF, BS, TAB and BEL; every other control
// byte is shown in caret notation in another colour, so nothing from the line goes unseen.
// Bytes from 0x80 up are Windows-1252 characters.
class TerminalView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 80;

    explicit TerminalView(QWidget *parent = nullptr);

    // Bytes from the line. Large amounts are shown a slice per turn of the event loop, so the
    // window keeps answering under a fast stream.
    void Receive(const QByteArray &bytes);
    // A typed byte shown locally (half duplex).
    void Echo(char byte) { Receive(QByteArray(1, byte)); }

    int Rows() const { return m_rows; }
    // The screen as text, top row first, trailing spaces dropped; for tests and diagnostics.
    QString ScreenText() const;
    qint64 BytesShown() const { return m_shown; }
    bool HasPending() const { return !m_pending.isEmpty(); }

signals:
    // A key typed while the terminal has the focus; the byte to send.
    void KeyTyped(char byte);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Row {
        QString text;
        QByteArray marked; // 1 where a control byte is shown
    };
    void processSome();
    void put(QChar c, bool marked);
    void lineFeed();
    Row &row(int r) { return m_screen[size_t((m_top + r) % m_rows)]; }
    const Row &row(int r) const { return m_screen[size_t((m_top + r) % m_rows)]; }

    QRawFont m_rawFont;
    QTimer *m_repaint = nullptr;
    int m_rows = 25;
    int m_cellWidth = 8;
    int m_cellHeight = 12;
    int m_ascent = 10;
    std::vector<Row> m_screen; // a ring: m_top is the row shown at the top
    int m_top = 0;
    int m_line = 0;
    int m_column = 0;
    QByteArray m_pending;
    qsizetype m_pendingAt = 0;
    bool m_scheduled = false;
    qint64 m_shown = 0;
};
