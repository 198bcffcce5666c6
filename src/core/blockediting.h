// SPDX-License-Identifier: MIT
#pragma once

#include "blockinfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules behind the block editor and the list commands of a message window, as plain
// functions over plain data so that windows only read their controls and show the result.

// The message to show for the block editor's input, or an empty string when the block is
// accepted. A block that passes always renders to a line that parses back to the same block.
QString BlockEntryError(const TBlockInfo &block, bool timeEnable, bool dateEnable);

// Why the block could not be kept as a block line that reads back as the same block (in the
// fields its kind uses), or an empty string when it can. The block editor refuses these too.
QString BlockLineError(const TBlockInfo &block);

// Paste takes at most this many characters of the clipboard text.
constexpr int PasteLimit = 31999;

// Splits clipboard text into block lines: a character below 32 ends a line (with one more such
// character directly after it), a zero character ends the text, and a final line end adds no
// empty line.
void PasteConvert(const QString &text, QStringList &lines);
QStringList PasteConvert(const QString &text);

// Clipboard text for block lines: each line followed by CR LF.
QString ClipboardText(const QStringList &lines);

// A list's lines with their selection and its current line, as the list commands see them.
struct LineListState {
    QStringList lines;
    QList<bool> selected; // one flag per line
    int current = -1;     // -1 when there is none

    int SelectedCount() const;
    QStringList SelectedLines() const;
};

// Puts each line in front of the current one, in order. After each, the line that was current
// stays current (one further down) and the selection moves to the line after it, or goes away
// when there is none, so a run of Inserts or a Paste lands in order before the chosen line.
void InsertBeforeCurrent(LineListState &list, const QStringList &newLines);

// The same worked out on the rows alone, for a list that changes only what an edit touches: k new
// lines go in front of row `at`; the selection of the other rows moves with them, then `unselect`
// loses its mark and `select` gets one (-1: none), and `current` is the current row afterwards.
// The list has count lines; current and firstSelected are -1 when there is none.
struct TInsertPlace {
    int at = 0;
    int current = -1;
    int unselect = -1;
    int select = -1;
};
TInsertPlace InsertPlaceBeforeCurrent(int count, int current, int firstSelected, int k);

// Keeps only the unselected lines, in order; afterwards nothing is selected and there is no
// current line.
void RemoveSelected(LineListState &list);
