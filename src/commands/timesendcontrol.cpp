// SPDX-License-Identifier: MIT
#include "timesendcontrol.h"

#include "core/constanttimesend.h"
#include "core/settings.h"
#include "gui/dialogseam.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

TimeSendControl::TimeSendControl(QTimer *timer1, QLabel *panel2, QAction *item, QWidget *window)
    : QObject(window), Engine(new ConstantTimeSend(timer1, this)), m_panel(panel2), m_item(item),
      m_window(window)
{
    connect(Engine, &ConstantTimeSend::PanelChanged, this, [this](const QString &text) {
        m_panel->setText(text);
        m_panel->setToolTip(Engine->Failing() && ZarnGlob::TimeSendOn ? Engine->FailureReason() : QString());
    });
    connect(Engine, &ConstantTimeSend::FailureBegan, this, [this](const QString &reason) {
        DialogSeam::Error(m_window, tr("Constant Time Send could not send the time: %1\n\n"
                                       "It tries again at every turn.")
                                        .arg(reason));
    });
}

void TimeSendControl::Toggle()
{
    ZarnGlob::TimeSendOn = !ZarnGlob::TimeSendOn;
    m_item->setChecked(ZarnGlob::TimeSendOn);
    Engine->Restart();
    QString error;
    if (!ZarnGlob::SaveTimeConst(&error))
        DialogSeam::Error(m_window, error);
}

void TimeSendControl::Tick()
{
    Engine->Tick();
}
