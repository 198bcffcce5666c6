// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QSpinBox;

// What the scheduler and the batch editor share: each showing first runs FormActivate (which
// asks for the file to work on), once the dialog is on screen so its file dialog comes up over it.
class ActivatedDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    virtual void FormActivate() = 0;
    // The dialog is on screen and FormActivate has yet to run.
    bool ActivationPending() const { return m_activationPending; }

protected:
    void showEvent(QShowEvent *e) override;

    // The one selected row of a single-selection list, or -1.
    static int SelectedRow(const QListWidget *list);
    QPushButton *MakeButton(const char *name, const QString &caption);
    QSpinBox *MakeSpin(const char *name, int min, int max, int value);

private:
    bool m_activationPending = false;
};
