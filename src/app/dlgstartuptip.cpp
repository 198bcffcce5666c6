// SPDX-License-Identifier: MIT
#include "dlgstartuptip.h"

#include "core/settings.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the start-up tip as a fixed-size dialog of wrapping texts and stores whether it should
// come up again. Two helpers make the labels and the captioned groups, and the constructor lays
// them out and sizes them last, once every text is in place. The check box keeps its state between
// showings because the one instance defined here lives on. OKBtnClick is the only route by which
// that state reaches StartTipFlag and the settings.
Forms::Instance<TdlgStartupTip> dlgStartupTip;

namespace {

// Word wrap makes a label's height depend on its width, so the constructor must give these labels
// a width before their height means anything. The object name is what a style sheet or findChild
// can address.
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

// A group with a red bold caption around a wrapping text, in the colours of a text box.
QGroupBox *tipGroup(QWidget *parent, const char *name, const QString &caption, QLabel *&text,
                    const char *textName, const QString &body)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    // The id selector ties the rule to this one box, for example QGroupBox#GroupBox1, so the
    // object name must be set before it is read here.
    box->setStyleSheet(
        QStringLiteral("QGroupBox#%1 { color: red; font-weight: bold; }").arg(box->objectName()));
    // The label goes back to the caller through the reference, so a member such as Label3 is
    // filled here and can be sized later by the constructor.
    text = label(box, textName, body);
    // States weight and colours of its own, so the red bold of the caption does not show in the
    // text.
    text->setStyleSheet(QStringLiteral("QLabel { color: palette(text); background: palette(base); font-weight: normal; }"));
    text->setMargin(4);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(text);
    return box;
}

} // namespace

TdlgStartupTip::TdlgStartupTip(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgStartupTip"));
    setWindowTitle(tr("Startup Tip..."));

    Label1 = label(this, "Label1", tr("Welcome To Velmar!"));
    QFont bold = Label1->font();
    bold.setBold(true);
    // A quarter larger than the dialog's font: 10 points become 12.5.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    Label1->setFont(bold);
    Label4 = label(this, "Label4", tr("FIRST: Setup your communications by Options...Communications Setup."));
    Label2 = label(this, "Label2", tr("NEXT: Refer to the type of message below for next steps..."));
    GroupBox1 =
        tipGroup(this, "GroupBox1", tr("For Scrolling Signs..."), Label3, "Label3",
                 tr("Create a new message by File...New. Then add block(s) by using Block...Add Block. "
                    "When finished, save the message by using File..Save. Then send the message by using  "
                    "Message..Send Message."));
    GroupBox2 =
        tipGroup(this, "GroupBox2", tr("For Multi-Line Static Signs..."), Label5, "Label5",
                 tr("Click Static on the menu. Select the number of characters the signs are, how many "
                    "lines, and whether or not you want centered messages. Select the starting address as "
                    "well (typically stays at 1). Enter messages and click OK to send."));
    GroupBox3 =
        tipGroup(this, "GroupBox3", tr("For Numeric Signs..."), Label6, "Label6",
                 tr("Click Numeric...Serial only OR Numeric..Programmable rate depending on the type of "
                    "display. Enter the appropriate data and address.  Click Send/Preset to send data."));

    CheckBox1 = new QCheckBox(tr("Always show this upon startup"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    DialogButtons buttons = DialogButtons::Empty(this);
    // The button runs OKBtnClick and not accept() directly, so the choice is stored before the
    // dialog closes.
    OKBtn = buttons.Add(DialogButtons::Accept, tr("OK"), "OKBtn", DialogButtons::Default,
                        [this] { OKBtnClick(); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addWidget(buttons.Box, 1);
    auto *layout = new QVBoxLayout(this);
    // The operator cannot resize the dialog; its size follows the layout, and so the label sizes
    // set below.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(Label4);
    layout->addWidget(Label2);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addLayout(bottom);

    // Wrapping texts need a width to wrap at; lines this long keep the tip low enough for a
    // small screen at double scale.
    const int width = fontMetrics().averageCharWidth() * 84;
    // The fixed-size layout asks a text's height before it knows its width: give it the height.
    for (QLabel *l : {Label4, Label2, Label3, Label5, Label6}) {
        // With an average character 7 pixels wide, width is 588, and the height is asked for that
        // same 588. Label1 is not in the list and keeps its natural size.
        l->setFixedWidth(width);
        l->setMinimumHeight(l->heightForWidth(width));
    }
}

// SaveStartTip is handed no value, so StartTipFlag has to be set before it is called. A failed
// write is shown but still closes the dialog, and the choice then holds in memory for this run.
void TdlgStartupTip::OKBtnClick()
{
    ZarnGlob::StartTipFlag = CheckBox1->isChecked();
    QString error;
    if (!ZarnGlob::SaveStartTip(&error))
        DialogSeam::Error(this, error);
    accept();
}
