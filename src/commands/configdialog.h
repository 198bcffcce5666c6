// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/signcommands.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

// Sign Configuration: a sign's new address, width and baud rate. Changes the sign itself, not
// the program's settings.
class TConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit TConfigDialog(QWidget *parent = nullptr);

    QSpinBox *SpinEdit1 = nullptr;  // current address
    QCheckBox *CheckBox1 = nullptr; // "Use 2 Digit"
    QSpinBox *SpinEdit2 = nullptr;  // new address
    QSpinBox *SpinEdit3 = nullptr;  // new width
    QGroupBox *RadioGroup1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    int BaudIndex() const; // -1 when none is chosen
    ZarnGlob::TSignConfiguration Configuration() const;

    // The Sign Configuration command, once the support password has been given.
    static void ConfigureSign(QWidget *parent);

private:
    QButtonGroup *m_bauds = nullptr;
};

extern Forms::Instance<TConfigDialog> ConfigDialog;
