// SPDX-License-Identifier: MIT
#include "passchgdlg.h"

#include "app/passworddlg.h"
#include "app/passwordfield.h"
#include "core/passwords.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Replaces the operator password once the current one has been given. ChangePassword runs
// TPasswordDlg's check, shows this dialog modally, compares its two entries and hands the result
// to Passwords::ChangePassword. The fields are emptied at each showing, and again once an accepted
// entry has been read.
Forms::Instance<TPassChgDlg> PassChgDlg;

TPassChgDlg::TPassChgDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PassChgDlg"));
    setWindowTitle(tr("Change Password Dialog"));
    Password = new PasswordField("Password", this);
    Password2 = new PasswordField("Password2", this);
    Password->setMinimumWidth(Password->fontMetrics().averageCharWidth() * 24);
    const DialogButtons buttons(this);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Enter new password:"), this), 0, 0);
    grid->addWidget(Password, 0, 1);
    grid->addWidget(new QLabel(tr("Confirm new password:"), this), 1, 0);
    grid->addWidget(Password2, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("NOTE: Password is case-sensitive."), this));
    layout->addSpacing(8);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPassChgDlg::showEvent(QShowEvent *event)
{
    // A password typed earlier is not offered again, not even as stars.
    Password->clear();
    Password2->clear();
    Password->setFocus();
    QDialog::showEvent(event);
}

void TPassChgDlg::ChangePassword(QWidget *parent)
{
    // The instance is tested first, so nobody is asked for the current password when the dialog
    // for the new one does not exist.
    if (!PassChgDlg || !TPasswordDlg::CheckPassword(parent))
        return;
    if (PassChgDlg->exec() != QDialog::Accepted)
        return;
    const QString password = PassChgDlg->Password->text();
    // An exact comparison: "Abc" and "abc" differ, while two empty fields count as confirmed and
    // go on to Passwords::ChangePassword. It has to come before the fields are cleared, as the
    // second entry is read straight from its field.
    const bool confirmed = password == PassChgDlg->Password2->text();
    PassChgDlg->Password->clear();
    PassChgDlg->Password2->clear();
    if (!confirmed) {
        DialogSeam::Information(parent, tr("Password NOT confirmed. Password will NOT be changed."));
        return;
    }
    QString error;
    if (!Passwords::ChangePassword(password, &error)) {
        DialogSeam::Error(parent, error);
        return;
    }
    DialogSeam::Information(parent, tr("Password has been changed."));
}
