// SPDX-License-Identifier: MIT
#pragma once

#include "gui/dialogseam.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs act once dialog is the modal window on screen (within ten seconds, else the test fails).
inline void WhenShown(QWidget *dialog, std::function<void()> act)
{
    auto *poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
            poll->stop();
            poll->deleteLater();
            act();
        } else if (deadline->hasExpired()) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "dialog " << dialog->objectName().toStdString() << " never shown";
        }
    });
    poll->start(5);
}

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
