// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class PasswordField;
class QPushButton;

// Enter Support Password: the four digits of the day that technical support gives out. The
// code of the date on which OK is pressed counts.
class TGetPassDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGetPassDlg(QWidget *parent = nullptr);

    PasswordField *Edit1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void OKBtnClick();

    // Shows the dialog; true once the right code has been given, false on Cancel.
    static bool Ask(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern Forms::Instance<TGetPassDlg> GetPassDlg;
