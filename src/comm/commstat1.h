// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class Transmission;
namespace ZarnGlob {
struct TSendReport;
}

// The transmission window: shown modally for the length of one transmission, with the address
// being served and the bytes sent so far. Closing it stops the transmission, which then counts
// as failed. The program's start makes it the way SendToSign shows a transmission and tells the
// operator about faults (Forms::InstallSending).
class TCommStat1 : public QDialog {
    Q_OBJECT
public:
    explicit TCommStat1(QWidget *parent = nullptr);
    ~TCommStat1() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr; // the address being served
    QLabel *Label3 = nullptr; // bytes sent of the total
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *OKBtn = nullptr; // never visible

    // Runs tx while the window is shown modally; returns when it has ended.
    void Present(Transmission &tx);
    // Runs tx to its end without showing the window.
    static bool StartHerUp(Transmission &tx);
    void FormActivate();
    // Tells the operator what went wrong where the caller's own box does not.
    void ShowReport(const ZarnGlob::TSendReport &report);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showProgress(qint64 sent, qint64 total);

    Transmission *m_tx = nullptr;
    bool m_started = false;
};

extern Forms::Instance<TCommStat1> CommStat1;
