// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/schedule.h"

#include "activateddialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

// The 32 slots of the run: what is not overwritten carries over from one opening of the scheduler
// to the next. All zero at start.
extern TScheduleTable ScheduleSlots;

// Scheduling Messages: edits the slots of a scheduling file and sends them to a sign in one frame.
class TSchedulerDlg : public ActivatedDialog {
    Q_OBJECT
public:
    explicit TSchedulerDlg(QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;    // month, 99 for every day
    QSpinBox *SpinEdit2 = nullptr;    // day
    QSpinBox *SpinEdit3 = nullptr;    // year
    QSpinBox *SpinEdit4 = nullptr;    // hour
    QSpinBox *SpinEdit5 = nullptr;    // minute
    QSpinBox *SpinEdit6 = nullptr;    // message number
    QSpinBox *SpinEdit7 = nullptr;    // sign address
    QPushButton *Button1 = nullptr;   // Send All Now!
    QPushButton *Button2 = nullptr;   // Change
    QPushButton *Button3 = nullptr;   // Delete
    QPushButton *CancelBtn = nullptr; // Done

    bool hasFile = false;
    QString FileName; // the scheduling file chosen at activation
    // The chosen file did not read whole; Done asks before it writes over it.
    bool ReadFailed = false;
    // The slots differ from the file: Done writes only then (or when the file is new).
    bool hasChanged = false;

    void FormActivate() override;
    void FormPaint();
    void ListBox1Click();
    void Button2Click();
    void Button3Click();
    void Button1Click();
    void CancelBtnClick();
    void UpdateLB();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int selectedSlot() const { return SelectedRow(ListBox1); }
};

extern Forms::Instance<TSchedulerDlg> SchedulerDlg;
