// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

// Environment: the sign's width and whether it has a clock and a date. The values go to the
// settings variables on OK only; the file gets them at exit.
class TEnvDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEnvDlg(QWidget *parent = nullptr);

    QGroupBox *RadioGroup1 = nullptr; // "Sign Width"
    QCheckBox *CheckBox1 = nullptr;   // TimeEnable
    QCheckBox *CheckBox2 = nullptr;   // DateEnable
    QCheckBox *CheckBox3 = nullptr;   // CTScroller
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    // 0 "16 Character", 1 "20 Character", 2 "24 Character"; -1 when none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void FormActivate();
    void HelpBtnClick();
    void done(int result) override; // FormClose

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *m_widths = nullptr;
};

extern Forms::Instance<TEnvDlg> EnvDlg;
