// SPDX-License-Identifier: MIT
#include "progratedialog.h"
#include "core/commandmodel.h"
#include <QJsonArray>
#include <QJsonObject>

#include "displays/displaysend.h"
#include "gui/dialogbuttons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Sends two kinds of frame to one counter from a box that stays open between sends. The address
// field at the top serves both: Button1Click goes through Increment and IncrementFrame for the
// time fields, Button2Click through PresetFrame for the preset text. Each click reads the widgets
// afresh, so a repeated click without a change sends the same values again. Neither send depends
// on the other, and they may come in either order.
Forms::Instance<TProgRateDialog> ProgRateDialog;

namespace {
QSpinBox *spin(QWidget *parent, const char *name, int max, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range must be set before the value: setValue clamps to the range in force, and a new
    // QSpinBox runs only from 0 to 99.
    s->setRange(0, max);
    s->setValue(value);
    return s;
}

// Qt makes a push button inside a dialog auto-default unless told otherwise, and one that has the
// focus would then take Enter from the default button.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter is for Close, the default button; a send is always a deliberate click.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TProgRateDialog::TProgRateDialog(QWidget *parent) : QDialog(parent)
{
    using namespace DisplayLimits;
    setObjectName(QStringLiteral("ProgRateDialog"));
    setWindowTitle(tr("Programmable Rate Counter..."));

    // No tab order is set in this constructor, so Tab follows the order in which the widgets are
    // created: address, time fields, Send, preset value, Preset, Close. Moving a creation moves
    // its stop as well.
    SpinEdit1 = spin(this, "SpinEdit1", MaxTwoDigit, 1);
    auto *address = new QHBoxLayout;
    auto *addressLabel = new QLabel(tr("Address:"), this);
    addressLabel->setBuddy(SpinEdit1);
    address->addWidget(addressLabel);
    address->addWidget(SpinEdit1);
    address->addStretch(1);

    GroupBox1 = new QGroupBox(tr("Increment Time:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    SpinEdit2 = spin(GroupBox1, "SpinEdit2", MaxTwoDigit, 0);
    SpinEdit3 = spin(GroupBox1, "SpinEdit3", MaxTwoDigit, 0);
    SpinEdit4 = spin(GroupBox1, "SpinEdit4", MaxTwoDigit, 0);
    SpinEdit5 = spin(GroupBox1, "SpinEdit5", MaxOneDigit, 0);
    SpinEdit6 = spin(GroupBox1, "SpinEdit6", MaxOneDigit, 0);
    Button1 = button(GroupBox1, "Button1", tr("Send"));
    auto *increment = new QGridLayout(GroupBox1);
    increment->addWidget(new QLabel(tr("Increment Counter by:"), GroupBox1), 1, 0);
    const QStringList heads = {tr("Hours"), tr("Mins"), tr("Secs"), tr("Tenths"), tr("Hdths")};
    // Paired with heads by index, so both lists need the same length and order. Column 0 belongs
    // to the row's caption, hence i + 1: for i = 3, "Tenths" stands in column 4 above SpinEdit5.
    const QList<QSpinBox *> fields = {SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6};
    for (int i = 0; i < fields.size(); ++i) {
        increment->addWidget(new QLabel(heads[i], GroupBox1), 0, i + 1, Qt::AlignHCenter | Qt::AlignBottom);
        increment->addWidget(fields[i], 1, i + 1);
    }
    // Five fields fill columns 1 to 5, so the button lands in column 6, and it moves along if a
    // field is added to the list.
    increment->addWidget(Button1, 1, int(fields.size()) + 1);

    GroupBox2 = new QGroupBox(tr("Preset:"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    Button2 = button(GroupBox2, "Button2", tr("Preset"));
    auto *preset = new QHBoxLayout(GroupBox2);
    auto *presetLabel = new QLabel(tr("Preset Value:"), GroupBox2);
    presetLabel->setBuddy(Edit1);
    preset->addWidget(presetLabel);
    preset->addWidget(Edit1, 1);
    preset->addWidget(Button2);

    DialogButtons close = DialogButtons::Empty(this);
    OKBtn = close.Add(DialogButtons::Accept, tr("Close"), "OKBtn", DialogButtons::Default);
    connect(Button1, &QPushButton::clicked, this, &TProgRateDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TProgRateDialog::Button2Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(address);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(close.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TRateIncrement TProgRateDialog::Increment() const
{
    // Each unit is copied as entered, with no carry or sum between them: 12 seconds and 5 tenths
    // give Seconds 12 and Tenths 5.
    TRateIncrement r;
    r.Address = SpinEdit1->value();
    r.Hours = SpinEdit2->value();
    r.Minutes = SpinEdit3->value();
    r.Seconds = SpinEdit4->value();
    r.Tenths = SpinEdit5->value();
    r.Hundredths = SpinEdit6->value();
    return r;
}

QByteArray TProgRateDialog::IncrementFrame() const
{
    const TRateIncrement r = Increment();
    // The keys tie these numbers to the "rate" command, so a key renamed here must be renamed
    // where the command reads it.
    return TCommandModel::FrameOf(QStringLiteral("rate"), {{QStringLiteral("address"), r.Address},
                                                           {QStringLiteral("hours"), r.Hours},
                                                           {QStringLiteral("minutes"), r.Minutes},
                                                           {QStringLiteral("seconds"), r.Seconds},
                                                           {QStringLiteral("tenths"), r.Tenths},
                                                           {QStringLiteral("hundredths"), r.Hundredths}});
}

QByteArray TProgRateDialog::PresetFrame() const
{
    // The preset travels as text exactly as typed, so 007 is not shortened to 7 here. The address
    // is the same field that IncrementFrame uses.
    return TCommandModel::FrameOf(QStringLiteral("preset"), {{QStringLiteral("address"), SpinEdit1->value()},
                                                             {QStringLiteral("value"), Edit1->text()}});
}

// Both stay open for the next send, whatever the outcome.
void TProgRateDialog::Button1Click()
{
    DisplaySend::Send(this, IncrementFrame());
}
void TProgRateDialog::Button2Click()
{
    // If PresetFrame comes back empty, Send shows the message about the text and returns false
    // without sending, and the typed value stays in Edit1 to be corrected.
    DisplaySend::Send(this, PresetFrame());
}
