// SPDX-License-Identifier: MIT
#include "passworddlg.h"

#include "app/passwordfield.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

// Asks for the operator password until it is right or the operator gives up. CheckPassword loads
// the verifiers and runs the shared dialog; accept passes the typed text to a worker thread, whose
// finished signal closes the dialog with Accepted or Incorrect. While that runs, m_checking turns
// away a second accept and any reject.
Forms::Instance<TPasswordDlg> PasswordDlg;

namespace {
const char *const PromptText = QT_TRANSLATE_NOOP("TPasswordDlg", "Enter password:");
}

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(tr("Velmar"));
    Prompt = new QLabel(tr(PromptText), this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Password = new PasswordField("Password", this);
    Password->setMinimumWidth(Password->fontMetrics().averageCharWidth() * 28);
    const DialogButtons buttons(this);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Prompt);
    layout->addWidget(Password);
    layout->addSpacing(8);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TPasswordDlg::FormActivate()
{
    Password->clear();
    Password->setFocus();
}

void TPasswordDlg::showChecking(bool on)
{
    m_checking = on;
    Prompt->setText(on ? tr("Checking the password...") : tr(PromptText));
    Password->setEnabled(!on);
    OKBtn->setEnabled(!on);
    CancelBtn->setEnabled(!on);
    // Qt keeps override cursors on a stack, so each call with true needs one with false after it.
    if (on)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TPasswordDlg::accept()
{
    // A second OK during the check would start another worker and stack another cursor.
    if (m_checking)
        return;
    const QString typed = Password->text();
    // The typed text does not stay in the hidden dialog.
    Password->clear();
    showChecking(true);
    // The hash takes a good part of a second at most; the window goes on drawing meanwhile.
    auto verdict = std::make_shared<bool>(false);
    // The worker has its own copies of the verifiers and the text and touches no member of the
    // dialog. It writes the verdict before finished is emitted, and the dialog reads it after
    // that, so no lock is needed.
    QThread *worker = QThread::create(
        [verdict, verifiers = m_verifiers, typed] { *verdict = Passwords::Accepts(verifiers, typed); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // With the dialog as context, this runs in the dialog's thread, and not at all if the dialog
    // is gone by then.
    connect(worker, &QThread::finished, this, [this, verdict] {
        showChecking(false);
        done(*verdict ? Accepted : Incorrect);
    });
    worker->start();
}

void TPasswordDlg::reject()
{
    // Escape or the close box while checking would leave the verdict without a dialog.
    if (!m_checking)
        QDialog::reject();
}

bool TPasswordDlg::CheckPassword(QWidget *parent)
{
    if (!Passwords::Required())
        return true;
    if (!PasswordDlg)
        return false;
    if (const QString notice = Passwords::CheckNotice(); !notice.isEmpty())
        DialogSeam::Error(parent, notice);
    // Read once before the loop, so every retry is judged by the same verifiers.
    PasswordDlg->m_verifiers = Passwords::CurrentVerifiers();
    for (;;) {
        const int result = PasswordDlg->exec();
        if (result == Accepted) {
            QString error;
            // The password has already been accepted, so a failure here is shown but does not keep
            // the operator out.
            if (!Passwords::UpgradeStoredForm(&error))
                DialogSeam::Error(parent, error);
            return true;
        }
        if (result != Incorrect)
            return false;
        DialogSeam::Information(parent, tr("Password is incorrect!"));
    }
}
