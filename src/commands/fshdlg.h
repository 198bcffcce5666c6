// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "commands/addressratedialog.h"

// Enter Sign Address & Flash Rate.
class TFshdlg : public TAddressRateDialog {
    Q_OBJECT
public:
    explicit TFshdlg(QWidget *parent = nullptr);

    // The Set Flash Rate on Sign command.
    static void SetFlashRateOnSign(QWidget *parent);
};

extern Forms::Instance<TFshdlg> Fshdlg;
