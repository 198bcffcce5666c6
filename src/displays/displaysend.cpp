// SPDX-License-Identifier: MIT
#include "displaysend.h"

#include "core/sendtosign.h"
#include "gui/dialogseam.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace DisplaySend {

bool Send(QWidget *parent, const QByteArray &frame)
{
    if (!ZarnGlob::SendToSign(frame))
        return true;
    const ZarnGlob::TSendReport &report = ZarnGlob::LastSendReport();
    if (report.OpenFailed) {
        DialogSeam::Error(
            parent, QCoreApplication::translate("DisplaySend",
                                                "Error opening COM port. May be in use by another task."));
    } else if (report.CallerSaysEnough && !report.Stopped) {
        // Nobody has spoken for this failure yet (a route that gives no reason of its own).
        DialogSeam::Error(parent, report.Text.isEmpty() ? QCoreApplication::translate(
                                                              "DisplaySend", "The data could not be sent.")
                                                        : report.Text);
    }
    return false;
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
