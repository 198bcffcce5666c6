// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

// File > Printer Setup: chooses the printer that Print uses, and opens the page set-up of the
// chosen one. Choosing another printer keeps the page settings (size, orientation, margins).
class TPrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 24;

    TPrinterSetupDialog(QPrinter &printer, QWidget *parent = nullptr);

    QComboBox *PrinterBox = nullptr;
    QLabel *PageLabel = nullptr; // the page settings in force
    QPushButton *PageSetupBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // Page Setup...: the page settings of the chosen printer, taken at once.
    void PageSetupBtnClick();

    void done(int result) override;

private:
    void ShowPage();
    void UseChosenPrinter();

    QPrinter &m_printer;
};
