// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "commands/addressratedialog.h"

// Select Sign & Scroll Speed.
class TScrDlg : public TAddressRateDialog {
    Q_OBJECT
public:
    explicit TScrDlg(QWidget *parent = nullptr);

    // The Set Scroll Speed on Sign command.
    static void SetScrollSpeedOnSign(QWidget *parent);
};

extern Forms::Instance<TScrDlg> ScrDlg;
