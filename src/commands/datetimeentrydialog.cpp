// SPDX-License-Identifier: MIT
#include "datetimeentrydialog.h"

#include "commands/signcommand.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Runs a one-field entry dialog whose texts and parsing come from the derived class. Showing it
// refills the field through CurrentText; closing with OK goes through done and FormCloseQuery to
// Store, and a refusal leaves it open. The constructor must not call those virtuals, because the
// derived part does not exist yet.
TDateTimeEntryDialog::TDateTimeEntryDialog(QWidget *parent, const char *name, const QString &caption,
                                           const QString &label, int helpContext)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 PM")) + 40);
    const DialogButtons b(this, helpContext);
    OKBtn = b.OKBtn;
    CancelBtn = b.CancelBtn;
    HelpBtn = b.HelpBtn;

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    row->addWidget(Edit1, 1);
    // Wider than the button row, so that its buttons sit at the right as in the other dialogs.
    const int buttonsWidth = b.Box->sizeHint().width();
    // With a button row 300 pixels wide and a label of 80, the field gets at least 300 * 5 / 4 -
    // 80 = 295 pixels.
    Edit1->setMinimumWidth(qMax(Edit1->minimumWidth(), buttonsWidth * 5 / 4 - row->itemAt(0)->sizeHint().width()));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(b.Box);
    // The dialog is held at its layout's size hint, so the field's minimum width decides how wide
    // it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TDateTimeEntryDialog::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TDateTimeEntryDialog::FormActivate()
{
    Edit1->setText(CurrentText());
    Edit1->selectAll();
    Edit1->setFocus();
}

bool TDateTimeEntryDialog::FormCloseQuery()
{
    if (Store(Edit1->text()))
        return true;
    DialogSeam::Error(this, InvalidText());
    return false;
}

void TDateTimeEntryDialog::done(int result)
{
    // Cancel and the close box read nothing.
    if (result == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(result);
}
