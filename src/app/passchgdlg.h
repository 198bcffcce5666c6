// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class PasswordField;
class QPushButton;

// Change Password: the new operator password, typed twice.
class TPassChgDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPassChgDlg(QWidget *parent = nullptr);

    PasswordField *Password = nullptr;
    PasswordField *Password2 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The Change Password command: the current password first, then the new one.
    static void ChangePassword(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
};

extern Forms::Instance<TPassChgDlg> PassChgDlg;
