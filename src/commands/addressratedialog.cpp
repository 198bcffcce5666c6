// SPDX-License-Identifier: MIT
#include "addressratedialog.h"
#include "core/commandmodel.h"
#include <QJsonArray>
#include <QJsonObject>

#include "commands/signcommand.h"
#include "gui/dialogbuttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

// Lays out a form for a sign address and one rate, and sends what is entered. A derived dialog
// supplies the rate's texts and range through TRateField and later calls AskAndSend with a
// function that makes a frame of the two numbers. The rate's spin box is given the low end of that
// range along with the range itself.
TAddressRateDialog::TAddressRateDialog(QWidget *parent, const char *name, const QString &caption,
                                       const TRateField &rate, int helpContext)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    SpinEdit1 = SignCommand::Spin(this, "SpinEdit1", ZarnGlob::SignAddressRange, 1, 2);
    SpinEdit2 = SignCommand::Spin(this, "SpinEdit2", rate.Range, rate.Range.Min, 1);
    const DialogButtons b(this, helpContext);
    OKBtn = b.OKBtn;
    CancelBtn = b.CancelBtn;
    HelpBtn = b.HelpBtn;

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(tr("Enter Sign Address:"), this), 0, 0);
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(new QLabel(tr("(0 = All)"), this), 0, 2);
    grid->addWidget(new QLabel(rate.Label, this), 1, 0);
    grid->addWidget(SpinEdit2, 1, 1);
    grid->addWidget(new QLabel(rate.Ends, this), 1, 2);
    grid->addWidget(new QLabel(rate.Usual, this), 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(b.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TAddressRateDialog::Address() const
{
    return SignCommand::SpinValue(SpinEdit1);
}

int TAddressRateDialog::Rate() const
{
    return SignCommand::SpinValue(SpinEdit2);
}

void TAddressRateDialog::AskAndSend(QWidget *parent, const QString &command)
{
    if (exec() != QDialog::Accepted)
        return;
    const TCommandDefinition *definition = TCommandModel::Find(command);
    SignCommand::SendFrame(parent,
                           TCommandModel::FrameOf(command, {{QStringLiteral("address"), Address()},
                                                            {definition->Operand()->Name, Rate()}}),
                           SignCommand::OpeningPortError());
}
