// SPDX-License-Identifier: MIT
#include "dialogbuttons.h"

#include "gui/help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

DialogButtons::DialogButtons(QDialog *dialog, int helpContext) : Box(new QDialogButtonBox(dialog))
{
    OKBtn = Box->addButton(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = Box->addButton(QDialogButtonBox::Cancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(OKBtn, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(CancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    if (helpContext > 0) {
        Help::SetContext(dialog, helpContext);
        HelpBtn = Box->addButton(QDialogButtonBox::Help);
        HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
        QObject::connect(HelpBtn, &QPushButton::clicked, dialog,
                         [dialog, helpContext] { Help::ShowTopic(helpContext, dialog); });
    }
}
