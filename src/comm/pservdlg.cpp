// SPDX-License-Identifier: MIT
#include "pservdlg.h"

#include "core/printlayout.h"
#include "core/sendtosign.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"
#include "print/printjob.h"

#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

Forms::Instance<TPServDlg> PServDlg;

// Prints the frame of one send on the printers the operator picks. The constructor registers Route
// as the printer route; Route stores the frame in OC, runs the dialog modally and reports
// m_failed. OC has to be set before exec, because showing the dialog turns it into the lines in
// tp, which each press of OKBtn prints on every selected printer. Closing clears tp, and Route
// then clears OC.
QPrinter &TPServDlg::printer()
{
    // Made at first use: a printer brings the print system's libraries with it.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

TPServDlg::TPServDlg(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PServDlg"));
    setWindowTitle(tr("Send Through Network Printer..."));
    Label1 = new QLabel(tr("Select Printer or Printers with SHIFT or CTRL - CLICK:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Printing leaves the dialog open, to print again or to close with Cancel.
    DialogButtons buttons = DialogButtons::Empty(this);
    OKBtn = buttons.Add(DialogButtons::Action, tr("Print to Selected Printers"), "OKBtn",
                        DialogButtons::Default, [this] { OKBtnClick(); });
    CancelBtn = buttons.AddStandard(DialogButtons::Reject, "CancelBtn");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1);
    layout->addWidget(buttons.Box);
    setFixedSize(sizeHint().expandedTo(QSize(420, 260)));
}

TPServDlg::~TPServDlg()
{
    if (PServDlg == this)
        PServDlg = nullptr;
}

bool TPServDlg::Route(const QByteArray &frame)
{
    OC = frame;
    m_failed = false;
    exec();
    OC.clear();
    return m_failed;
}

void TPServDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TPServDlg::done(int result)
{
    // Cancel, Escape and the window's close button all end up in done, so the lines are dropped
    // whichever way the dialog closes.
    FormClose();
    QDialog::done(result);
}

void TPServDlg::FormActivate()
{
    // Refilled at each showing, so the list follows the printers now installed and no selection
    // carries over from the last send.
    ListBox1->clear();
    ListBox1->addItems(QPrinterInfo::availablePrinterNames());
    tp = NibbleLines(OC);
}

void TPServDlg::OKBtnClick()
{
    // The outcome of the latest press counts: a printer put right and printed to again has
    // carried the frame after all.
    QStringList failures;
    bool any = false;
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem *item = ListBox1->item(i);
        if (!item->isSelected())
            continue;
        any = true;
        QString error;
        // GoAndPrint is skipped when the printer cannot be set up. A failure is only collected, so
        // the remaining printers still get their turn.
        if (!PrintJob::UsePrinter(printer(), item->text(), &error) || !GoAndPrint(&error))
            failures << error;
    }
    // A press with nothing selected prints nothing and leaves the outcome of the previous press
    // standing.
    if (!any)
        return;
    m_failed = !failures.isEmpty();
    if (m_failed)
        DialogSeam::Error(this, failures.join(u'\n'));
}

void TPServDlg::FormClose()
{
    tp.clear();
}

bool TPServDlg::GoAndPrint(QString *error)
{
    return PrintJob::PrintFrame(printer(), tp, error);
}
