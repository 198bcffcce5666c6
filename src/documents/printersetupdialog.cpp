// SPDX-License-Identifier: MIT
#include "printersetupdialog.h"

#include "gui/dialogbuttons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

// Shows the installed printers and the current page settings, and works directly on the caller's
// QPrinter, which must outlive the dialog. A choice in the list is only pending until
// UseChosenPrinter writes it to that printer. This happens when the dialog is accepted, and also
// before the page set-up opens, so that step is not undone by a later Cancel. ShowPage reads the
// label's text back from the printer, so it runs once at the end of construction and again after
// each page set-up.
TPrinterSetupDialog::TPrinterSetupDialog(QPrinter &printer, QWidget *parent) : QDialog(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(tr("Printer Setup"));

    PrinterBox = new QComboBox(this);
    PrinterBox->setObjectName(QStringLiteral("PrinterBox"));
    const QStringList names = QPrinterInfo::availablePrinterNames();
    PrinterBox->addItems(names);
    QString current = m_printer.printerName();
    if (current.isEmpty() || !names.contains(current))
        current = QPrinterInfo::defaultPrinterName();
    // The default printer may be missing from the list too; indexOf then gives -1, which becomes
    // 0, the first entry. With no printers at all the box stays empty.
    PrinterBox->setCurrentIndex(qMax(0, int(names.indexOf(current))));
    PrinterBox->setMinimumContentsLength(24);
    PrinterBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageSetupBtn = new QPushButton(tr("Pa&ge Setup..."), this);
    PageSetupBtn->setObjectName(QStringLiteral("PageSetupBtn"));
    // Without this, Enter would press Page Setup instead of OK while this button has the focus.
    PageSetupBtn->setAutoDefault(false);

    const DialogButtons buttons(this, HelpContext);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;

    auto *none = new QLabel(tr("No printer is installed."), this);
    none->setVisible(names.isEmpty());
    PrinterBox->setEnabled(!names.isEmpty());
    PageSetupBtn->setEnabled(!names.isEmpty());
    OKBtn->setEnabled(!names.isEmpty());

    auto *form = new QFormLayout;
    form->addRow(tr("&Printer:"), PrinterBox);
    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(PageLabel, 1);
    pageRow->addWidget(PageSetupBtn);
    form->addRow(tr("Page:"), pageRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(none);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(PageSetupBtn, &QPushButton::clicked, this, &TPrinterSetupDialog::PageSetupBtnClick);
    ShowPage();
}

void TPrinterSetupDialog::ShowPage()
{
    const QPageLayout page = m_printer.pageLayout();
    PageLabel->setText(QStringLiteral("%1, %2")
                           .arg(page.pageSize().name(), page.orientation() == QPageLayout::Landscape
                                                            ? tr("landscape")
                                                            : tr("portrait")));
}

void TPrinterSetupDialog::UseChosenPrinter()
{
    // An empty text means that no printer is installed, and an unchanged name leaves the printer
    // as it is, output file included.
    const QString chosen = PrinterBox->currentText();
    if (chosen.isEmpty() || chosen == m_printer.printerName())
        return;
    // A new printer brings its own defaults; the operator's page settings stay.
    const QPageLayout page = m_printer.pageLayout();
    // An empty file name ends printing to a file, so that the job goes to the chosen printer.
    m_printer.setOutputFileName(QString());
    m_printer.setPrinterName(chosen);
    m_printer.setPageLayout(page);
}

void TPrinterSetupDialog::PageSetupBtnClick()
{
    // The page set-up has to open on the printer picked in the list, not on the one before it.
    UseChosenPrinter();
    QPageSetupDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog1"));
    dialog.exec();
    ShowPage();
}

void TPrinterSetupDialog::done(int result)
{
    // Both OK and Cancel end here; only OK hands the pending choice over.
    if (result == QDialog::Accepted)
        UseChosenPrinter();
    QDialog::done(result);
}
