// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/displayframes.h"

#include <QByteArray>
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Programmable Rate Counter: sends the increment time or a preset value to the counter at the
// address, as often as the operator likes, until Close. Made once for the run; every value
// carries over.
class TProgRateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProgRateDialog(QWidget *parent = nullptr);

    QSpinBox *SpinEdit1 = nullptr;  // address
    QGroupBox *GroupBox1 = nullptr; // Increment Time:
    QSpinBox *SpinEdit2 = nullptr;  // hours
    QSpinBox *SpinEdit3 = nullptr;  // minutes
    QSpinBox *SpinEdit4 = nullptr;  // seconds
    QSpinBox *SpinEdit5 = nullptr;  // tenths
    QSpinBox *SpinEdit6 = nullptr;  // hundredths
    QPushButton *Button1 = nullptr; // Send
    QGroupBox *GroupBox2 = nullptr; // Preset:
    QLineEdit *Edit1 = nullptr;     // preset value
    QPushButton *Button2 = nullptr; // Preset
    QPushButton *OKBtn = nullptr;   // Close

    TRateIncrement Increment() const;
    QByteArray IncrementFrame() const;
    QByteArray PresetFrame() const;

    void Button1Click();
    void Button2Click();
};

extern Forms::Instance<TProgRateDialog> ProgRateDialog;
