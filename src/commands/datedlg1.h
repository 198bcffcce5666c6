// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "commands/datetimeentrydialog.h"

// Set Date On Sign: the date in the regional short form.
class TDateDlg1 : public TDateTimeEntryDialog {
    Q_OBJECT
public:
    explicit TDateDlg1(QWidget *parent = nullptr);

    // The Set Date on Sign command: asks, and sends the date to all signs.
    static void SetDateOnSign(QWidget *parent);

protected:
    QString CurrentText() const override;
    bool Store(const QString &text) override;
    QString InvalidText() const override;
};

extern Forms::Instance<TDateDlg1> DateDlg1;
