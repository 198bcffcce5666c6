// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Set Time and Set Date: one field, filled from the clock each time the dialog is shown and
// read back in the regional form when it closes with OK. An entry that does not read keeps the
// dialog open; a good one goes into EnteredDateTime.
class TDateTimeEntryDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit *Edit1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    void FormActivate();
    // False keeps the dialog open, with the error box shown.
    bool FormCloseQuery();
    void done(int result) override;

protected:
    TDateTimeEntryDialog(QWidget *parent, const char *name, const QString &caption, const QString &label,
                         int helpContext);
    void showEvent(QShowEvent *event) override;

    // The field's text for the clock's now.
    virtual QString CurrentText() const = 0;
    // Reads the text into EnteredDateTime; false when it does not read.
    virtual bool Store(const QString &text) = 0;
    virtual QString InvalidText() const = 0;
};
