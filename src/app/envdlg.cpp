// SPDX-License-Identifier: MIT
#include "envdlg.h"

#include "core/settings.h"
#include "gui/dialogbuttons.h"
#include "gui/help.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the operator edit the sign width and three switches on a copy held in the widgets. Each
// showing reloads the widgets from the ZarnGlob variables through showEvent and FormActivate, so
// changes abandoned with Cancel are gone the next time. The way back is done(), which writes the
// variables for an accepted result alone. The radio button ids are indexes into Widths, which ties
// the constructor, ItemIndex, SetItemIndex and done() together.
Forms::Instance<TEnvDlg> EnvDlg;

namespace {
constexpr int EnvironmentContext = 45;
// The position is the radio button's id, so id 1 means 20 characters. A change here also touches
// the loop bound in the constructor and the choice in FormActivate.
constexpr int Widths[] = {16, 20, 24};
} // namespace

TEnvDlg::TEnvDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EnvDlg"));
    setWindowTitle(tr("Environment"));

    RadioGroup1 = new QGroupBox(tr("Sign Width"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_widths = new QButtonGroup(RadioGroup1);
    auto *column = new QVBoxLayout(RadioGroup1);
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(tr("%1 Character").arg(Widths[i]), RadioGroup1);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        // The explicit id makes checkedId() return an index into Widths; ids that Qt hands out by
        // itself are negative.
        m_widths->addButton(radio, i);
        column->addWidget(radio);
    }

    CheckBox1 = new QCheckBox(tr("Sign has Time"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(tr("Sign Has Date"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(tr("Constant Time Send is For Scrolling Signs"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));

    DialogButtons buttons = DialogButtons::Empty(this, EnvironmentContext);
    OKBtn = buttons.AddStandard(DialogButtons::Accept, "OKBtn", DialogButtons::Default);
    CancelBtn = buttons.AddStandard(DialogButtons::Reject, "CancelBtn");
    HelpBtn = buttons.AddStandard(DialogButtons::Help, "HelpBtn", DialogButtons::NoAutoDefault,
                                  [this] { HelpBtnClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(RadioGroup1);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addWidget(CheckBox3);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(buttons.Box);
}

int TEnvDlg::ItemIndex() const
{
    return m_widths->checkedId();
}

void TEnvDlg::SetItemIndex(int index)
{
    if (QAbstractButton *b = m_widths->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted while all
    // are cleared. An index without a button, such as -1 or 3, ends here.
    m_widths->setExclusive(false);
    for (QAbstractButton *b : m_widths->buttons())
        b->setChecked(false);
    m_widths->setExclusive(true);
}

void TEnvDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TEnvDlg::FormActivate()
{
    // Any width other than 20 or 24 shows as 16; only OK would make it 16.
    SetItemIndex(ZarnGlob::SignWidth == 20 ? 1 : ZarnGlob::SignWidth == 24 ? 2 : 0);
    CheckBox1->setChecked(ZarnGlob::TimeEnable);
    CheckBox2->setChecked(ZarnGlob::DateEnable);
    CheckBox3->setChecked(ZarnGlob::CTScroller);
}

void TEnvDlg::HelpBtnClick()
{
    Help::ShowTopic(EnvironmentContext, this);
}

void TEnvDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // With no button chosen the index is -1, which must not reach Widths; the width then stays
        // as it was.
        if (ItemIndex() >= 0)
            ZarnGlob::SignWidth = Widths[ItemIndex()];
        ZarnGlob::TimeEnable = CheckBox1->isChecked();
        ZarnGlob::DateEnable = CheckBox2->isChecked();
        ZarnGlob::CTScroller = CheckBox3->isChecked();
    }
    // Comes after the writes, so code that resumes after exec() already sees the new values.
    QDialog::done(result);
}
