// SPDX-License-Identifier: MIT
#include "staticdialog.h"
#include "core/commandmodel.h"
#include <QJsonArray>
#include <QJsonObject>

#include "core/displayframes.h"
#include "displays/displaysend.h"
#include "gui/accesskeys.h"
#include "gui/dialogbuttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

Forms::Instance<TStaticDialog> StaticDialog;

namespace {
// The rows stand in two columns of twelve, beside the twelve rows of the line count, so that the
// box stays low enough for a screen at double scale.
constexpr int RowsPerColumn = 12;
// The line count's buttons stand in rows of four, so that they take no more height than the
// settings above them.
constexpr int CountColumns = 4;

// Typing stops at the display width, but a text typed while the width was larger keeps its
// characters (QLineEdit would cut it to a smaller limit); deleting from it lowers the limit again.
void limitTyping(QLineEdit *edit, int width)
{
    edit->setMaxLength(std::max(width, int(edit->text().size())));
}

QString labelName(int line)
{
    // The designer numbered the labels 4 to 23 and, after two used elsewhere, 26 to 29.
    return QStringLiteral("Label%1").arg(line <= 20 ? line + 3 : line + 5);
}
} // namespace

TStaticDialog::TStaticDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StaticDialog"));
    setWindowTitle(tr("Send A Static Message"));

    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(DisplayLimits::MinWidth, DisplayLimits::MaxWidth);
    SpinEdit2->setValue(20);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, DisplayLimits::MaxStaticStart);
    SpinEdit1->setValue(1);
    CheckBox2 = new QCheckBox(this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);

    auto *settings = new QFormLayout;
    settings->addRow(tr("Number of Characters on Display:"), SpinEdit2);
    settings->addRow(tr("Starting Address of Display:"), SpinEdit1);
    settings->addRow(tr("Center on Display:"), CheckBox2);

    RadioGroup1 = new QGroupBox(tr("Number of Lines to Send:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_lines = new QButtonGroup(RadioGroup1);
    auto *items = new QGridLayout(RadioGroup1);
    for (int i = 0; i < LineCountMax; ++i) {
        auto *radio = new QRadioButton(QString::number(i + 1), RadioGroup1);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        m_lines->addButton(radio, i);
        items->addWidget(radio, i % (LineCountMax / CountColumns), i / (LineCountMax / CountColumns));
    }
    m_lines->button(0)->setChecked(true);

    auto *left = new QVBoxLayout;
    left->addLayout(settings);
    left->addWidget(RadioGroup1);
    left->addStretch(1);

    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    // Room for the default twenty characters of common width; wider ones scroll, and the dialog
    // stays narrow enough for a small screen at double scale in every language.
    const int fieldWidth = fontMetrics().averageCharWidth() * 20 + 12;
    for (int column = 0; column < LineCountMax / RowsPerColumn; ++column) {
        if (column > 0)
            rows->setColumnMinimumWidth(column * 3 - 1, 12);
        for (const QString &text : {tr("Address:"), tr("Text to send:")}) {
            auto *heading = new QLabel(text, this);
            rows->addWidget(heading, 0, column * 3 + int(m_headings.size() % 2));
            m_headings << heading;
        }
    }
    // There are more lines than keys: each column's heading leads to its first line, and Tab
    // goes on from there.
    for (int k = 0; k < LineCountMax; ++k) {
        auto *label = new QLabel(this);
        label->setObjectName(labelName(k + 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        edit->setMinimumWidth(fieldWidth);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { limitTyping(edit, SpinEdit2->value()); });
        const int column = k / RowsPerColumn;
        rows->addWidget(label, 1 + k % RowsPerColumn, column * 3);
        rows->addWidget(edit, 1 + k % RowsPerColumn, column * 3 + 1);
        Labels[size_t(k)] = label;
        Edits[size_t(k)] = edit;
        const int first = column * RowsPerColumn;
        if (k == first)
            m_headings[column * 2 + 1]->setBuddy(edit);
        else
            edit->setProperty(AccessKeys::ReachedFrom, QVariant::fromValue<QObject *>(Edits[size_t(first)]));
    }
    rows->setRowStretch(RowsPerColumn + 1, 1);

    DialogButtons buttons = DialogButtons::Empty(this);
    OKBtn = buttons.Add(DialogButtons::Accept, tr("&Send"), "OKBtn", DialogButtons::Default,
                        [this] { OKBtnClick(); });
    CancelBtn = buttons.AddStandard(DialogButtons::Reject, "CancelBtn");

    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TStaticDialog::SpinEdit1Change);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &TStaticDialog::SpinEdit1Change);
    connect(m_lines, &QButtonGroup::idClicked, this, &TStaticDialog::RadioGroup1Click);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addSpacing(12);
    body->addLayout(rows);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UpdateControls();
}

int TStaticDialog::LineCount() const
{
    return m_lines->checkedId() + 1;
}

void TStaticDialog::SetLineCount(int count)
{
    if (QAbstractButton *b = m_lines->button(count - 1))
        b->setChecked(true);
    UpdateControls();
}

void TStaticDialog::UpdateControls()
{
    const int count = std::max(LineCount(), 1); // line 1 is always there to type in
    const int start = SpinEdit1->value();
    const int width = SpinEdit2->value();
    for (int k = 0; k < LineCountMax; ++k) {
        QLineEdit *edit = Edits[size_t(k)];
        limitTyping(edit, width);
        Labels[size_t(k)]->setText(QString::number(start + k));
        // Rows beyond the line count stay in view, greyed and out of Tab's way, so the box shows
        // what one more line would hold and never has a hole where they were.
        const bool sent = k < count;
        edit->setEnabled(sent);
        Labels[size_t(k)]->setEnabled(sent);
    }
    // A column's headings are greyed with its rows while it has none to send.
    for (int i = 0; i < m_headings.size(); ++i)
        m_headings[i]->setEnabled(count > i / 2 * RowsPerColumn);
}

QString TStaticDialog::CenterMe(const QString &text) const
{
    return ::CenterMe(text, SpinEdit2->value(), CheckBox2->isChecked());
}

QByteArray TStaticDialog::Frame() const
{
    QStringList texts;
    for (int k = 0; k < LineCount(); ++k)
        texts << Edits[size_t(k)]->text();
    return TCommandModel::FrameOf(QStringLiteral("static"),
                                  {{QStringLiteral("text"), QJsonArray::fromStringList(texts)},
                                   {QStringLiteral("start"), SpinEdit1->value()},
                                   {QStringLiteral("width"), SpinEdit2->value()},
                                   {QStringLiteral("no-center"), !CheckBox2->isChecked()}});
}

void TStaticDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TStaticDialog::FormActivate()
{
    UpdateControls();
}
void TStaticDialog::SpinEdit1Change()
{
    UpdateControls();
}
void TStaticDialog::RadioGroup1Click()
{
    UpdateControls();
}

void TStaticDialog::OKBtnClick()
{
    DisplaySend::Send(this, Frame());
    // Closes whatever the outcome; the values wait for the next time.
    accept();
}
