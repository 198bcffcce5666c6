// SPDX-License-Identifier: MIT
#include "getpassdlg.h"

#include "app/passwordfield.h"
#include "core/localclock.h"
#include "core/passwords.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TGetPassDlg *GetPassDlg = nullptr;

TGetPassDlg::TGetPassDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GetPassDlg"));
    setWindowTitle(tr("Enter Support Password"));
    auto *text =
        new QLabel(tr("To prevent accidental changes to the sign, this command requires a password in "
                      "order to use it. Please call technical support for help in setting the "
                      "configuration and getting the password."),
                   this);
    text->setWordWrap(true);
    text->setFixedWidth(text->fontMetrics().averageCharWidth() * 48);
    Edit1 = new PasswordField("Edit1", this);
    Edit1->setMaxLength(4);
    Edit1->setFixedWidth(Edit1->fontMetrics().averageCharWidth() * 12);

    const DialogButtons buttons(this);
    OKBtn = buttons.OKBtn;
    OKBtn->setText(tr("OK"));
    CancelBtn = buttons.CancelBtn;
    // OK closes only when the code is right.
    disconnect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(OKBtn, &QPushButton::clicked, this, &TGetPassDlg::OKBtnClick);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Password:"), this));
    row->addWidget(Edit1);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TGetPassDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    OKBtn->setFocus();
}

void TGetPassDlg::OKBtnClick()
{
    if (Edit1->text() == Passwords::SupportCode(LocalClock::Now().date())) {
        accept();
        return;
    }
    DialogSeam::Information(this, tr("Password is incorrect!"));
}

bool TGetPassDlg::Ask(QWidget *parent)
{
    Q_UNUSED(parent);
    return GetPassDlg && GetPassDlg->exec() == QDialog::Accepted;
}
