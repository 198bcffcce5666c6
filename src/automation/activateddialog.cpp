// SPDX-License-Identifier: MIT
#include "activateddialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>

void ActivatedDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window restored by the system is not a new showing.
    if (e->spontaneous() || m_activationPending)
        return;
    m_activationPending = true;
    QTimer::singleShot(0, this, [this] {
        m_activationPending = false;
        FormActivate();
    });
}

int ActivatedDialog::SelectedRow(const QListWidget *list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

QPushButton *ActivatedDialog::MakeButton(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // Enter in a spin field must not press a button.
    b->setAutoDefault(false);
    return b;
}

QSpinBox *ActivatedDialog::MakeSpin(const char *name, int min, int max, int value)
{
    auto *s = new QSpinBox(this);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setValue(value);
    return s;
}
