// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class PasswordField;
class QPushButton;

// Asks for the operator password. The field is emptied every time the dialog is shown.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    PasswordField *Password = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void FormActivate();

    // True when no password is set, or the operator gave the operator or the master password;
    // false when the operator cancelled. Asks again after each wrong entry, without limit.
    static bool CheckPassword(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
};

extern TPasswordDlg *PasswordDlg;
