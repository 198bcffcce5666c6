// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Where each text of a printed listing goes, in the printer's device units. Both printed forms
// of the program (a message listing, a frame through a print queue) share these pages: a heading
// centred on the top row, "Page n" at its right, then one line per row.
struct TPrintedText {
    int X = 0;
    int Y = 0; // top of the text
    QString Text;
    bool operator==(const TPrintedText &) const = default;
};
using TPrintedPage = QList<TPrintedText>;

struct TPageMetrics {
    int PageWidth = 0; // the printable area
    int PageHeight = 0;
    int LineHeight = 0; // height of "D" in the font printed with
    std::function<int(const QString &)> TextWidth;
};

// Lays out lines under heading. A page is ended once the room below its last line is less than
// one line plus 30 units; a page is only begun for a line that goes on it. With
// breakAfterLast the job ends with one empty page (a form feed after the last line).
QList<TPrintedPage> LayoutPages(const QStringList &lines, const QString &heading, const TPageMetrics &metrics,
                                bool breakAfterLast);

// A frame in printable form: each byte as "*" and the characters 0x30 + its upper and its lower
// four bits, eleven bytes to a line, up to the first zero byte.
QStringList NibbleLines(const QByteArray &frame);
