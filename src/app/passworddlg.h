// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/passwords.h"

#include <QDialog>

class PasswordField;
class QLabel;
class QPushButton;

// Asks for the operator password. The field is emptied every time the dialog is shown. OK checks
// the password off the window's thread: the dialog stays up, saying that it is checking, and
// closes with the verdict.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    QLabel *Prompt = nullptr;
    PasswordField *Password = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The result of a showing whose password was wrong.
    static constexpr int Incorrect = 2;

    void FormActivate();
    bool Checking() const { return m_checking; }

    // True when no password is set, or the operator gave the operator or the master password;
    // false when the operator cancelled. Asks again after each wrong entry, without limit.
    static bool CheckPassword(QWidget *parent);

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showChecking(bool on);

    Passwords::TVerifiers m_verifiers;
    bool m_checking = false;
};

extern Forms::Instance<TPasswordDlg> PasswordDlg;
