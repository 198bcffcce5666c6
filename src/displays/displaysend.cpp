// SPDX-License-Identifier: MIT
#include "displaysend.h"

#include "gui/signsend.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace DisplaySend {

bool Send(QWidget *parent, const QByteArray &frame)
{
    return SignSend::Send(
        parent, frame,
        QCoreApplication::translate("DisplaySend", "Error opening COM port. May be in use by another task."));
}

QDialogButtonBox *SendCancelButtons(QDialog *dialog, QPushButton *&okBtn, QPushButton *&cancelBtn)
{
    auto *buttons = new QDialogButtonBox(dialog);
    okBtn =
        buttons->addButton(QCoreApplication::translate("DisplaySend", "&Send"), QDialogButtonBox::AcceptRole);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    okBtn->setDefault(true);
    cancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(cancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

} // namespace DisplaySend
