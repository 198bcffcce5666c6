// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Runs act once dialog is the modal window on screen (the test goes on into the dialog's own
// event loop meanwhile); fails the test when it is not shown within ten seconds.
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
