// SPDX-License-Identifier: MIT
#include "mdichild.h"

#include <QListWidget>
#include <QVBoxLayout>

TMDIChild::TMDIChild(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MDIListBox = new QListWidget(this);
    MDIListBox->setObjectName(QStringLiteral("MDIListBox"));
    MDIListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MDIListBox->setSortingEnabled(false);
    layout->addWidget(MDIListBox);
}

QStringList TMDIChild::Lines() const
{
    QStringList lines;
    lines.reserve(MDIListBox->count());
    for (int i = 0; i < MDIListBox->count(); ++i)
        lines.append(MDIListBox->item(i)->text());
    return lines;
}

void TMDIChild::SetLines(const QStringList &lines)
{
    MDIListBox->clear();
    MDIListBox->addItems(lines);
}
