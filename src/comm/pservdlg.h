// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;

// "Send Through Network Printer...": the printer route of SendToSign. The frame goes out as
// printable lines on each printer the operator selects; the dialog stays open until Cancel.
class TPServDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPServDlg(QWidget *parent = nullptr);
    ~TPServDlg() override;

    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr; // the installed printers, several may be selected
    QPushButton *OKBtn = nullptr;    // "Print to Selected Printers"; does not close
    QPushButton *CancelBtn = nullptr;

    QByteArray OC;  // the frame, for the length of one send
    QStringList tp; // its printout lines while the dialog is open

    // Shows the dialog for frame; true when the last printing done from it failed. Closing it
    // without printing is the operator's choice, not a failure.
    bool Route(const QByteArray &frame);

    void FormActivate();
    void OKBtnClick();
    void FormClose();
    // Prints tp as one job on the current printer.
    bool GoAndPrint(QString *error);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QPrinter &printer();

    std::unique_ptr<QPrinter> m_printer;
    bool m_failed = false;
};

extern Forms::Instance<TPServDlg> PServDlg;
