// SPDX-License-Identifier: MIT
#include "printlayout.h"

// Works out where the lines of a listing go on its pages, and separately turns a byte frame into
// text lines fit for one. Nothing is drawn here, and the two functions share no state.
QList<TPrintedPage> LayoutPages(const QStringList &lines, const QString &heading, const TPageMetrics &m,
                                bool breakAfterLast)
{
    QList<TPrintedPage> pages;
    const int h = m.LineHeight;
    int y = 0;
    bool newPage = true;
    for (const QString &line : lines) {
        if (newPage) {
            newPage = false;
            pages.append(TPrintedPage());
            y = h + 10;
            const QString number = QStringLiteral("Page %1").arg(pages.size());
            // Halves rounded toward zero, as integer division does.
            pages.last().append({m.PageWidth / 2 - m.TextWidth(heading) / 2, 0, heading});
            pages.last().append({m.PageWidth - m.TextWidth(number) - 2, 0, number});
        }
        pages.last().append({0, y, line});
        y += h + 10;
        // y is already the next line's top. With a line height of 20 and a page height of 200,
        // lines stand at 30, 60, 90, 120 and 150; then 20 + 180 + 30 exceeds 200.
        if (h + y + 30 > m.PageHeight)
            newPage = true;
    }
    if (breakAfterLast)
        pages.append(TPrintedPage());
    return pages;
}

QStringList NibbleLines(const QByteArray &frame)
{
    QStringList lines;
    QString line;
    int groups = 0;
    for (const char c : frame) {
        if (c == '\0')
            break;
        const auto byte = static_cast<unsigned char>(c);
        line += u'*';
        // Values from 10 to 15 become the characters ":" to "?", not letters: 0x4B gives "*4;".
        line += QChar(0x30 + (byte >> 4));
        line += QChar(0x30 + (byte & 0x0F));
        if (++groups == 11) {
            lines.append(line);
            line.clear();
            groups = 0;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}
