// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testsupport {

// Runs act(w) once the modal window on screen is one that which(w) accepts; a test failure
// when none comes within ten seconds.
inline void WhenModal(std::function<bool(QWidget *)> which, std::function<void(QWidget *)> act,
                      std::string what = "the dialog")
{
    auto *poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible() && which(w)) {
            poll->stop();
            poll->deleteLater();
            act(w);
        } else if (deadline->hasExpired()) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << what << " was never shown";
        }
    });
    poll->start(5);
}

// The same for one known dialog.
inline void WhenShown(QWidget *dialog, std::function<void()> act)
{
    WhenModal([dialog](QWidget *w) { return w == dialog; }, [act](QWidget *) { act(); },
              dialog ? "dialog " + dialog->objectName().toStdString() : std::string("the dialog"));
}

} // namespace testsupport
