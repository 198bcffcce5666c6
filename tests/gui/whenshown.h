// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialogseam.h"
#include "support/whenmodal.h"

#include <functional>

// Runs act once dialog is the modal window on screen (within ten seconds, else the test fails).
using testsupport::WhenShown;

// Answers each showing of dialog in turn: act(n) for the n-th showing, counting from 0. The
// act must close the dialog.
inline void WhenShownEachTime(QWidget *dialog, int times, std::function<void(int)> act, int n = 0)
{
    if (n >= times)
        return;
    WhenShown(dialog, [=] {
        act(n);
        WhenShownEachTime(dialog, times, act, n + 1);
    });
}

// The texts of the message boxes shown since the last DialogSeam::Reset, in order.
inline QStringList ShownBoxTexts()
{
    QStringList texts;
    for (const auto &b : DialogSeam::ShownBoxes())
        texts << b.text;
    return texts;
}

// The same up to each text's first blank line: a window's own words without the reason that
// follows them.
inline QStringList ShownBoxHeads()
{
    QStringList heads;
    for (const QString &text : ShownBoxTexts())
        heads << text.section(QStringLiteral("\n\n"), 0, 0);
    return heads;
}
