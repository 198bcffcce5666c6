// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Send A Numeric Message: one value for a simple numeric display, with or without its address.
// Made once for the run: the address and both check boxes carry over, the value starts empty at
// every showing.
class TNumericDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNumericDlg(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;  // address, 0 to 999
    QCheckBox *CheckBox2 = nullptr; // three-digit addressing
    QCheckBox *CheckBox1 = nullptr; // send the address
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr; // the value
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    QByteArray Frame() const;

    void FormActivate();
    void CheckBox1Click();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern Forms::Instance<TNumericDlg> NumericDlg;
