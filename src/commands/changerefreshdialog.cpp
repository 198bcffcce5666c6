// SPDX-License-Identifier: MIT
#include "changerefreshdialog.h"
#include "core/commandmodel.h"
#include <QJsonArray>
#include <QJsonObject>

#include "commands/signcommand.h"
#include "gui/dialogbuttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

// Asks for a sign address and a row refresh time and sends both as one "refresh" frame. The
// constructor builds the two fields and lays them out under the explanation. The static command
// then runs the shared dialog modally and reads the fields only after OK, so Cancel sends nothing.
Forms::Instance<TChangeRefreshDialog> ChangeRefreshDialog;

TChangeRefreshDialog::TChangeRefreshDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeRefreshDialog"));
    setWindowTitle(tr("Change Sign Refresh Rate..."));
    SpinEdit1 = SignCommand::Spin(this, "SpinEdit1", ZarnGlob::RefreshAddressRange, 0, 3);
    // Starts at 500, the standard value named in the text below, and takes 4 characters, enough
    // for the 5000 given there as the highest.
    SpinEdit2 = SignCommand::Spin(this, "SpinEdit2", ZarnGlob::RefreshMicrosRange, 500, 4);
    const DialogButtons b(this, 0);
    OKBtn = b.OKBtn;
    CancelBtn = b.CancelBtn;

    auto *note = new QLabel(tr("NOTE: This is only supported on certain types of signs."), this);
    auto *explain = new QLabel(
        tr("Enter the row refresh rate in microseconds. Each row's on time is a multiple of this rate and "
           "can vary "
           "with the scroll speed. The lowest value is 250 and may cause the sign to scroll VERY slowly. The "
           "highest value is 5000. High values cause flickering."),
        this);
    explain->setWordWrap(true);
    // The width must be fixed before the height is worked out, because the number of wrapped lines
    // depends on it. Counting in average characters lets it follow the font.
    explain->setFixedWidth(explain->fontMetrics().averageCharWidth() * 52);
    // The fixed-size layout does not ask a wrapped label for its height; longer translations need it.
    explain->setMinimumHeight(explain->heightForWidth(explain->width()));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Address:"), this), 0, 0);
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(new QLabel(tr("Refresh:"), this), 1, 0);
    grid->addWidget(SpinEdit2, 1, 1);
    // Column 2 holds no widget and takes up the spare width, which keeps the fields next to their
    // labels.
    grid->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(explain);
    layout->addWidget(new QLabel(tr("The standard value is 500."), this));
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(b.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TChangeRefreshDialog::ChangeRefreshSpeed(QWidget *parent)
{
    // The instance is tested before exec(), so a missing dialog ends the command just as Cancel
    // does.
    if (!ChangeRefreshDialog || ChangeRefreshDialog->exec() != QDialog::Accepted)
        return;
    SignCommand::SendFrame(
        parent,
        TCommandModel::FrameOf(
            QStringLiteral("refresh"),
            {{QStringLiteral("address"), SignCommand::SpinValue(ChangeRefreshDialog->SpinEdit1)},
             {QStringLiteral("micros"), SignCommand::SpinValue(ChangeRefreshDialog->SpinEdit2)}}),
        SignCommand::OpeningPortError());
}
