// SPDX-License-Identifier: MIT
#include "numericdlg.h"
#include "core/commandmodel.h"
#include <QJsonArray>
#include <QJsonObject>

#include "core/displayframes.h"
#include "displays/displaysend.h"
#include "gui/dialogbuttons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Builds the box for one numeric message, turns its fields into a frame and hands that to
// DisplaySend::Send. Each showing passes through showEvent to FormActivate, which empties the
// value and brings the address field in line with its check box. A click on Send runs OKBtnClick,
// which takes the bytes from Frame and then closes the box. The widgets are the only state, so
// Frame reads them as they stand at the click.
Forms::Instance<TNumericDlg> NumericDlg;

TNumericDlg::TNumericDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NumericDlg"));
    setWindowTitle(tr("Send A Numeric Message"));

    Label1 = new QLabel(tr("Address of Numeric Display:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, DisplayLimits::MaxNumericAddress);
    SpinEdit1->setValue(1);
    Label1->setBuddy(SpinEdit1);
    CheckBox2 = new QCheckBox(tr("Use 3 Digit Addressing"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox1 = new QCheckBox(tr("Send Address"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label2 = new QLabel(tr("Value to Send:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(DisplayLimits::MaxNumericValue);
    Edit1->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    Label2->setBuddy(Edit1);

    auto *grid = new QGridLayout;
    grid->addWidget(CheckBox1, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(SpinEdit1, 1, 1, Qt::AlignLeft);
    grid->addWidget(CheckBox2, 2, 0, 1, 2);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(Edit1, 3, 1);

    DialogButtons buttons = DialogButtons::Empty(this);
    OKBtn = buttons.Add(DialogButtons::Accept, tr("&Send"), "OKBtn", DialogButtons::Default,
                        [this] { OKBtnClick(); });
    CancelBtn = buttons.AddStandard(DialogButtons::Reject, "CancelBtn");
    // clicked comes from the user and not from setChecked, so code that ticks CheckBox1 itself
    // must call CheckBox1Click afterwards.
    connect(CheckBox1, &QCheckBox::clicked, this, &TNumericDlg::CheckBox1Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Top to bottom, as the fields are seen.
    setTabOrder(CheckBox1, SpinEdit1);
    setTabOrder(SpinEdit1, CheckBox2);
    setTabOrder(CheckBox2, Edit1);
    CheckBox1Click();
}

QByteArray TNumericDlg::Frame() const
{
    QJsonObject values{{QStringLiteral("value"), Edit1->text()},
                       {QStringLiteral("three-digit"), CheckBox2->isChecked()}};
    // Without the tick the key is left out instead of being set to 0, because 0 is an address the
    // field can hold. Ticked with 7 in the field, the values carry address 7; the value and
    // three-digit entries go in either way.
    if (CheckBox1->isChecked())
        values.insert(QStringLiteral("address"), SpinEdit1->value());
    return TCommandModel::FrameOf(QStringLiteral("numeric"), values);
}

void TNumericDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TNumericDlg::FormActivate()
{
    Edit1->clear();
    CheckBox1Click();
    Edit1->setFocus();
}

void TNumericDlg::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    Label1->setEnabled(on);
    SpinEdit1->setEnabled(on);
}

void TNumericDlg::OKBtnClick()
{
    // The result can be dropped because Send itself reports an empty frame. It runs before accept,
    // so an error box still has this dialog as its parent on screen.
    DisplaySend::Send(this, Frame());
    // Closes whatever the outcome; the address and the check boxes wait for the next time.
    accept();
}
