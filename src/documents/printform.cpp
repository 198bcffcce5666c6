// SPDX-License-Identifier: MIT
#include "printform.h"

#include "mdichild.h"

#include "core/settings.h"
#include "gui/dialogseam.h"
#include "print/printjob.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

TPrintForm *PrintForm = nullptr;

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
    QPrintDialog dialog(&Printer(), parent);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = child->windowTitle();
    Label2->setText(Label2->fontMetrics().elidedText(name, Qt::ElideMiddle, Label2->width()));
    const QStringList lines = child->Lines();
    if (lines.isEmpty())
        return;
    show();
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QString error;
    const bool ok = PrintJob::PrintListing(Printer(), name, lines, child->MDIListBox->font(),
                                           PrintJob::ListingColor(ZarnGlob::FontColor), &error);
    hide();
    if (!ok)
        DialogSeam::Error(parent, error);
}

void TPrintForm::PrinterSetup(QWidget *parent)
{
    QPageSetupDialog dialog(&Printer(), parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.exec();
}
