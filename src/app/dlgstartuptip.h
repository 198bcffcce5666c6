// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The tip that greets the operator after start-up. Only OK writes the choice of the check box,
// at once; the close box writes nothing. The box is not read from the file: it starts ticked
// and keeps the operator's last choice for the run.
class TdlgStartupTip : public QDialog {
    Q_OBJECT
public:
    explicit TdlgStartupTip(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label3 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label5 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label6 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *OKBtn = nullptr;

    void OKBtnClick();
};

extern Forms::Instance<TdlgStartupTip> dlgStartupTip;
