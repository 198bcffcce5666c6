// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class QPushButton;
class QSpinBox;

// Change Sign Refresh Rate: the row refresh time of signs that support it.
class TChangeRefreshDialog : public QDialog {
    Q_OBJECT
public:
    explicit TChangeRefreshDialog(QWidget *parent = nullptr);

    QSpinBox *SpinEdit1 = nullptr; // address
    QSpinBox *SpinEdit2 = nullptr; // refresh time in microseconds
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The Sign Refresh Speed command.
    static void ChangeRefreshSpeed(QWidget *parent);
};

extern Forms::Instance<TChangeRefreshDialog> ChangeRefreshDialog;
