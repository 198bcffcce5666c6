// SPDX-License-Identifier: MIT
#include "passworddlg.h"

#include "app/passwordfield.h"
#include "core/passwords.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordDlg *PasswordDlg = nullptr;

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Velmar"));
    Password = new PasswordField("Password", this);
    Password->setMinimumWidth(Password->fontMetrics().averageCharWidth() * 28);
    const DialogButtons buttons(this);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter password:"), this));
    layout->addWidget(Password);
    layout->addSpacing(8);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TPasswordDlg::FormActivate()
{
    Password->clear();
    Password->setFocus();
}

bool TPasswordDlg::CheckPassword(QWidget *parent)
{
    if (ZarnGlob::UserPassword.isEmpty())
        return true;
    if (!PasswordDlg)
        return false;
    for (;;) {
        if (PasswordDlg->exec() != QDialog::Accepted)
            return false;
        const QString typed = PasswordDlg->Password->text();
        // The typed text does not stay in the hidden dialog.
        PasswordDlg->Password->clear();
        if (Passwords::Accepts(typed)) {
            QString error;
            if (!Passwords::UpgradeStoredForm(&error))
                DialogSeam::Error(parent, error);
            return true;
        }
        DialogSeam::Information(parent, tr("Password is incorrect!"));
    }
}
