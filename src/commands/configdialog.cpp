// SPDX-License-Identifier: MIT
#include "configdialog.h"
#include "core/commandmodel.h"
#include <QJsonArray>
#include <QJsonObject>

#include "commands/signcommand.h"
#include "core/settings.h"
#include "gui/dialogbuttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Collects a sign's current address, new address, width and baud rate and sends them as one
// "config" frame. ConfigureSign shows the shared dialog, Configuration gathers the fields into a
// TSignConfiguration, and the frame is built from that copy. The baud rate is held as an index
// into ZarnGlob::BaudRates from the radio buttons onward and becomes the rate itself only when the
// frame is built.
Forms::Instance<TConfigDialog> ConfigDialog;

TConfigDialog::TConfigDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfigDialog"));
    setWindowTitle(tr("Sign Configuration..."));
    SpinEdit1 = SignCommand::Spin(this, "SpinEdit1", ZarnGlob::ConfigAddressRange, 0, 3);
    CheckBox1 = new QCheckBox(tr("Use 2 Digit"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpinEdit2 = SignCommand::Spin(this, "SpinEdit2", ZarnGlob::ConfigAddressRange, 0, 3);
    SpinEdit3 = SignCommand::Spin(this, "SpinEdit3", ZarnGlob::SignWidthRange, 16, 3);

    RadioGroup1 = new QGroupBox(tr("Baud:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The group box only frames the buttons; this group gives them the ids by which the choice is
    // read back.
    m_bauds = new QButtonGroup(RadioGroup1);
    auto *radios = new QGridLayout(RadioGroup1);
    for (int i = 0; i < int(ZarnGlob::BaudRates.size()); ++i) {
        auto *radio = new QRadioButton(QString::number(ZarnGlob::BaudRates[size_t(i)]), RadioGroup1);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        // The id is the rate's index in BaudRates. BaudIndex returns it and ConfigureSign looks
        // the rate up with it, so ids and table must stay in step.
        m_bauds->addButton(radio, i);
        // Four buttons to a row: index 5 lands in row 1, column 1.
        radios->addWidget(radio, i / 4, i % 4);
    }
    // Preselects the fourth rate, so the dialog opens with a choice made. BaudRates must hold at
    // least four entries, since button() returns null for an unknown id.
    m_bauds->button(3)->setChecked(true);

    const DialogButtons b(this, 0);
    OKBtn = b.OKBtn;
    CancelBtn = b.CancelBtn;

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(tr("Current Sign Address (0 for any attached signs):"), this), 0, 0);
    auto *current = new QHBoxLayout;
    current->addWidget(SpinEdit1);
    current->addWidget(CheckBox1);
    current->addStretch(1);
    grid->addLayout(current, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("New Sign Address:"), this), 1, 0);
    grid->addWidget(SpinEdit2, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("New Sign Width (in characters, 16, 20, 24 std):"), this), 2, 0);
    grid->addWidget(SpinEdit3, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("New Sign Baud Rate:"), this), 3, 0, Qt::AlignTop);
    grid->addWidget(RadioGroup1, 3, 1, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("NOTE: This changes the actual sign configuration."), this));
    layout->addWidget(new QLabel(tr("NOTE: If you change baud rates, do not forget"), this));
    layout->addWidget(new QLabel(tr("to change the communication setup as well."), this));
    layout->addSpacing(8);
    layout->addWidget(b.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TConfigDialog::BaudIndex() const
{
    return m_bauds->checkedId();
}

ZarnGlob::TSignConfiguration TConfigDialog::Configuration() const
{
    ZarnGlob::TSignConfiguration c;
    c.CurrentAddress = SignCommand::SpinValue(SpinEdit1);
    c.TwoDigitCurrent = CheckBox1->isChecked();
    c.NewAddress = SignCommand::SpinValue(SpinEdit2);
    c.Width = SignCommand::SpinValue(SpinEdit3);
    // With no button checked the index is -1, which qMax turns into 0, the first rate. Without
    // this, the size_t cast in ConfigureSign would make a huge index out of it.
    c.BaudIndex = qMax(0, BaudIndex());
    return c;
}

void TConfigDialog::ConfigureSign(QWidget *parent)
{
    if (!ConfigDialog || ConfigDialog->exec() != QDialog::Accepted)
        return;
    const ZarnGlob::TSignConfiguration c = ConfigDialog->Configuration();
    // Both addresses go into the frame: "current" picks the sign to change and "new" is the
    // address it is to take.
    SignCommand::SendFrame(
        parent,
        TCommandModel::FrameOf(QStringLiteral("config"),
                               {{QStringLiteral("current"), c.CurrentAddress},
                                {QStringLiteral("two-digit"), c.TwoDigitCurrent},
                                {QStringLiteral("new"), c.NewAddress},
                                {QStringLiteral("width"), c.Width},
                                {QStringLiteral("baud"), ZarnGlob::BaudRates[size_t(c.BaudIndex)]}}),
        SignCommand::UsingPortError());
}
