// SPDX-License-Identifier: MIT
#include "printform.h"

#include "mdichild.h"

#include "core/settings.h"
#include "gui/dialogseam.h"
#include "documents/printersetupdialog.h"
#include "print/printjob.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

Forms::Instance<TPrintForm> PrintForm;

QPrinter &TPrintForm::Printer()
{
    // Made at first use: a printer brings the print system's libraries with it.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

TPrintForm::TPrintForm(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(tr("Printing..."));
    setModal(false);
    Label1 = new QLabel(tr("ZARN is Printing"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    // Long paths are elided by width rather than growing the window.
    Label2->setFixedWidth(Label2->fontMetrics().averageCharWidth() * 56);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
}

TPrintForm::~TPrintForm()
{
    if (PrintForm == this)
        PrintForm = nullptr;
}

void TPrintForm::PrintMessage(QWidget *parent, TMDIChild *child)
{
    if (!child)
        return;
    const QString name = child->windowTitle();
    const QStringList lines = child->Lines();
    const QFont font = child->MDIListBox->font();
    QPrinter &printer = Printer();
    // The dialog proposes the file to print to after the job's name: the file's name alone, as
    // a whole path there would name folders that are not there.
    printer.setDocName(QStringLiteral("ZARN - ") + QFileInfo(name).fileName());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // Only the pages there are can be chosen.
    dialog.setMinMax(1, qMax(1, PrintJob::ListingPageCount(printer, name, lines, font)));
    if (printer.fromPage() > dialog.maxPage() || printer.toPage() > dialog.maxPage())
        printer.setFromTo(0, 0);
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() == 0)
        printer.setPrintRange(QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Label2->setText(Label2->fontMetrics().elidedText(name, Qt::ElideMiddle, Label2->width()));
    if (lines.isEmpty())
        return;
    show();
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    showPainted();
    QString error;
    const bool ok = PrintJob::PrintListing(printer, name, lines, font, PrintJob::ListingColor(ZarnGlob::FontColor),
                                           &error);
    hide();
    if (!ok)
        DialogSeam::Error(parent, error);
}

void TPrintForm::PrinterSetup(QWidget *parent)
{
    TPrinterSetupDialog dialog(Printer(), parent);
    dialog.exec();
}

// The pages go out in one stretch; the window is on the screen and painted first, for at most
// half a second, taking no input meanwhile.
void TPrintForm::showPainted()
{
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
