// SPDX-License-Identifier: MIT
#include "timesendcontrol.h"

#include "core/constanttimesend.h"
#include "core/settings.h"
#include "gui/dialogseam.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

// Links the menu item, the timer and the status panel to a ConstantTimeSend engine, which engine()
// builds on first use and then reuses. Toggle flips the shared ZarnGlob::TimeSendOn flag and Tick
// passes timer turns on; the engine answers through signals that update the panel or show an
// error.
TimeSendControl::TimeSendControl(QTimer *timer1, QLabel *panel2, QAction *item, QWidget *window)
    : QObject(window), m_timer(timer1), m_panel(panel2), m_item(item), m_window(window)
{
}

ConstantTimeSend *TimeSendControl::engine()
{
    if (Engine)
        return Engine;
    Engine = new ConstantTimeSend(m_timer, this);
    connect(Engine, &ConstantTimeSend::PanelChanged, this, [this](const QString &text) {
        m_panel->setText(text);
        // The empty string clears an earlier failure's tooltip after recovery or switching off.
        m_panel->setToolTip(Engine->Failing() && ZarnGlob::TimeSendOn ? Engine->FailureReason() : QString());
    });
    connect(Engine, &ConstantTimeSend::FailureBegan, this, [this](const QString &reason) {
        DialogSeam::Error(m_window, tr("Constant Time Send could not send the time: %1\n\n"
                                       "It tries again at every turn.")
                                        .arg(reason));
    });
    return Engine;
}

void TimeSendControl::Toggle()
{
    ZarnGlob::TimeSendOn = !ZarnGlob::TimeSendOn;
    m_item->setChecked(ZarnGlob::TimeSendOn);
    engine()->Restart();
    QString error;
    // A failed save is reported, but the switch keeps its new state.
    if (!ZarnGlob::SaveTimeConst(&error))
        DialogSeam::Error(m_window, error);
}

void TimeSendControl::Tick()
{
    engine()->Tick();
}
