// SPDX-License-Identifier: MIT
#pragma once

#include "core/signcommands.h"

#include <QDialog>

class QPushButton;
class QSpinBox;

// A sign address and one rate, as the scroll speed and flash rate dialogs ask for them.
class TAddressRateDialog : public QDialog {
    Q_OBJECT
public:
    QSpinBox *SpinEdit1 = nullptr; // sign address, 0 = all
    QSpinBox *SpinEdit2 = nullptr; // the rate
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    int Address() const;
    int Rate() const;

protected:
    struct TRateField {
        QString Label; // "Enter Scroll Speed:"
        QString Ends;  // "(0=Fastest, 3=Slowest)"
        QString Usual; // "(2 is standard)"
        ZarnGlob::TFieldRange Range;
    };
    TAddressRateDialog(QWidget *parent, const char *name, const QString &caption, const TRateField &rate,
                       int helpContext);

    // Shows the dialog; on OK sends command ("scroll-speed", "flash-rate") to the address at the
    // rate, as the command model builds it.
    void AskAndSend(QWidget *parent, const QString &command);
};
