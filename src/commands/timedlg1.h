// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "commands/datetimeentrydialog.h"

// Set Time On Sign: the time in the regional form, with or without seconds.
class TTimeDlg1 : public TDateTimeEntryDialog {
    Q_OBJECT
public:
    explicit TTimeDlg1(QWidget *parent = nullptr);

    // The Set Time on Sign command: asks, and sends the time to all signs.
    static void SetTimeOnSign(QWidget *parent);

protected:
    QString CurrentText() const override;
    bool Store(const QString &text) override;
    QString InvalidText() const override;
};

extern Forms::Instance<TTimeDlg1> TimeDlg1;
