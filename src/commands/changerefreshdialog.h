// SPDX-License-Identifier: MIT
#pragma once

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

extern TChangeRefreshDialog *ChangeRefreshDialog;
