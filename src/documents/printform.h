// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPrinter;
class TMDIChild;

// "Printing...": shown, not modal, while a message listing is printed. It also holds the
// printer that Print and Printer Setup share for the run.
class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget *parent = nullptr);
    ~TPrintForm() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr; // the document name

    // The printer of File > Print and Printer Setup, the same one for the whole run.
    QPrinter &Printer();

    // File > Print: the print dialog, then the listing of the message window's lines. A job
    // that fails is reported with its reason.
    void PrintMessage(QWidget *parent, TMDIChild *child);
    // File > Printer Setup: chooses the shared printer and its page settings.
    void PrinterSetup(QWidget *parent);

private:
    void showPainted();

    std::unique_ptr<QPrinter> m_printer;
};

extern Forms::Instance<TPrintForm> PrintForm;
