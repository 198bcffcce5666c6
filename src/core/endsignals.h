// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP (the session ends) and SIGINT, turned into a signal of the event loop: the
// handler only writes the signal's number down a socket pair, and the loop reads it, so the
// program can put its things away as a close would before it ends. Nothing on Windows.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

    // Ends the process by that signal with its default action, as if it had not been caught:
    // whoever started the program sees how it ended.
    [[noreturn]] static void EndBy(int signalNumber);

signals:
    void Received(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};
