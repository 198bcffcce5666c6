// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QStringList>

// The outcome of checking a message's block lines before it is sent.
struct TTextFaultRow {
    int Row = 0;
    qsizetype Column = 0; // 1-based, in the line
    QString Reason;       // "U+0012 is a control character"
};
struct TPreCheckResult {
    QStringList lines;     // the lines, with "ERROR " in front of each one not understood
    QList<int> errorRows;  // every row that does not parse, marked before or now
    QList<int> markedRows; // the rows that got the prefix now
    // Rows that parse but whose text holds a character no sign may be sent. They are not marked:
    // the line is right as a block, and sending refuses the whole message while it is there.
    QList<TTextFaultRow> faultRows;
    bool HasErrors() const { return !errorRows.isEmpty() || !faultRows.isEmpty(); }
};

// Parses every line (so CurrentBlock holds the last one afterwards). A line already marked
// keeps its single prefix, so checking twice changes nothing more.
TPreCheckResult PreCheckLines(const QStringList &lines);
// One note per line that does not parse, which encoding leaves out: "FILE:LINE: ..." as editors
// and check show places.
QStringList SkippedLineNotes(const QString &file, const QStringList &lines);
// The note of one such line, row counted from 0; a long line is named by its start and length.
QString SkippedLineNote(const QString &file, int row, const QString &line);
