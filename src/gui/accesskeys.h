// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

class QWidget;

// Access keys (Alt+letter) for every control of a dialog, in whatever language it shows: push
// buttons, check boxes, option buttons outside a titled group, titled groups (the key reaches the
// option that is set) and labels of a field. Keys a text brings with it ("&Start") are kept; the
// others are chosen so that no two controls of the dialog share one, preferring the first letter
// of a word. A caption ending in ":" without a field of its own leads to the field right of it,
// or under it in a column. Giving keys again after texts changed keeps the keys already given.
namespace AccessKeys {

// The controls of window that take an access key, in the order they are given one: the closing
// row of buttons first, then the others as they were made.
QList<QWidget *> Controls(QWidget *window);
// The text a control shows, with its access key marked by "&".
QString TextOf(const QWidget *control);
// A field a caption leads to: a spin box, line, list, text or our own field made of them.
bool IsField(const QWidget *w);
// w lies in a toolkit dialog held as a part of window (the font chooser), which keeps its keys.
bool InHeldDialog(const QWidget *w, const QWidget *window);
// The key a text gives, lower case; empty when it gives none.
QString KeyOf(const QString &text);
void Give(QWidget *window);

// The property that names, on a field in a run of like fields (the lines of a static message),
// the first of the run, which has the key; Tab goes on from there.
inline constexpr const char *ReachedFrom = "velmarReachedFrom";

} // namespace AccessKeys
