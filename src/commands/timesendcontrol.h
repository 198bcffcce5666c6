// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class ConstantTimeSend;
class QAction;
class QLabel;
class QTimer;
class QWidget;

// The constant time send in the main window: its check item, the status panel and the timer.
// A failure shows one error box; the panel says so while turns keep failing.
class TimeSendControl : public QObject {
    Q_OBJECT
public:
    TimeSendControl(QTimer *timer1, QLabel *panel2, QAction *item, QWidget *window);

    // Made at the first turn or toggle: the engine's code comes with the link, which the window's
    // first frame does not wait for.
    ConstantTimeSend *Engine = nullptr;

    // The Constant Time Send menu item: switches, and writes TimeConst at once.
    void Toggle();
    // One tick of Timer1.
    void Tick();

private:
    ConstantTimeSend *engine();

    QTimer *m_timer;
    QLabel *m_panel;
    QAction *m_item;
    QWidget *m_window;
};
