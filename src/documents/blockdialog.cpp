// SPDX-License-Identifier: MIT
#include "blockdialog.h"

#include "core/blockediting.h"
#include "core/settings.h"
#include "documents/evenspinbox.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QButtonGroup>
#include <QCheckBox>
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

using namespace ZarnGlob;

// Builds a dialog for editing one block and leaves the result in the shared CurrentBlock. Fill
// loads a block into the widgets, UpdateCntrls shows the controls that suit the chosen kind, and
// Values reads the widgets back. Accepting and cancelling both pass through done, where
// FormCloseQuery can keep the dialog open and FormClose stores the values before it closes. The
// ids of the radio buttons serve as block kinds throughout.
Forms::Instance<TBlockDialog> BlockDialog;

namespace {

// The limit for typed text; Fill raises it for a longer one and ClearText brings it back.
constexpr int TextMaxLength = 100;
// The lengths a Pause block line carries: even seconds from 2 to 60.
constexpr int PauseMin = 2;
constexpr int PauseMax = 60;

// The position here becomes the button id and so the block's Kind: Scroll is 0, Pause 7, Comment
// 8. The order must therefore agree with the bt constants. The macro only marks the words for
// translation; tr in the constructor looks them up, which is why the context has to be the class
// name.
const char *const KindCaptions[] = {
    QT_TRANSLATE_NOOP("TBlockDialog", "Scroll"), QT_TRANSLATE_NOOP("TBlockDialog", "Jump"),
    QT_TRANSLATE_NOOP("TBlockDialog", "Up"),     QT_TRANSLATE_NOOP("TBlockDialog", "Down"),
    QT_TRANSLATE_NOOP("TBlockDialog", "Blink"),  QT_TRANSLATE_NOOP("TBlockDialog", "Open"),
    QT_TRANSLATE_NOOP("TBlockDialog", "Wipe"),   QT_TRANSLATE_NOOP("TBlockDialog", "Pause"),
    QT_TRANSLATE_NOOP("TBlockDialog", "Comment")};

// Gives the widget back as its own type, so it can be made, named and assigned in one expression.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Hidden for some kinds, but its room stays, so the dialog keeps its size and nothing moves.
void keepRoomWhenHidden(QWidget *w)
{
    // sizePolicy returns a copy, so the change counts only once it is set on the widget again.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

TBlockDialog::TBlockDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BlockDialog"));
    setWindowTitle(tr("Block Changes"));
    setModal(true);

    RadioGroup1 = named(new QGroupBox(tr("Type of Block:"), this), "RadioGroup1");
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    // Three columns of three, read down: the kinds take no more height than the style ticks.
    auto *kinds = new QGridLayout(RadioGroup1);
    for (int i = 0; i < int(std::size(KindCaptions)); ++i) {
        auto *b = new QRadioButton(tr(KindCaptions[i]), RadioGroup1);
        b->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        RadioGroup1Items->addButton(b, i);
        kinds->addWidget(b, i % 3, i / 3);
    }
    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });

    // The style ticks and the seconds box take turns in one place.
    auto *styleBox = new QWidget(this);
    auto *pauseBox = new QWidget(this);
    Label1 = named(new QLabel(tr("Style:"), styleBox), "Label1");
    CheckBox1 = named(new QCheckBox(tr("Wide"), styleBox), "CheckBox1");
    CheckBox2 = named(new QCheckBox(tr("Flash"), styleBox), "CheckBox2");
    CheckBox3 = named(new QCheckBox(tr("Center"), styleBox), "CheckBox3");
    CheckBox4 = named(new QCheckBox(tr("Freeze After Displaying"), styleBox), "CheckBox4");

    Label4 = named(new QLabel(tr("Pause For:"), pauseBox), "Label4");
    auto *seconds = new TEvenSpinBox(PauseMin, PauseMax, pauseBox);
    SpinEdit2 = named(seconds, "SpinEdit2");
    SpinEdit2->setValue(PauseMin);
    if (QLineEdit *typed = SpinEdit2->findChild<QLineEdit *>())
        typed->setMaxLength(3);
    Label5 = named(new QLabel(tr("Seconds"), pauseBox), "Label5");
    // Pause and Comment have no style: a line saying what the block does stands in its room.
    PauseNote = named(new QLabel(tr("The sign holds what it shows for these seconds; the text is not used."),
                                 pauseBox),
                      "PauseNote");
    PauseNote->setWordWrap(true);
    CommentNote = named(new QLabel(tr("The text is a remark kept in the message file; the sign never "
                                      "receives it."),
                                   this),
                        "CommentNote");
    CommentNote->setWordWrap(true);

    Label6 = named(new QLabel(tr("Text:"), this), "Label6");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setMaxLength(TextMaxLength);
    // Room for three quarters of a text of the longest length: a whole one would make the dialog
    // wider than a small screen at double scale with a large font. The rest scrolls.
    Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * TextMaxLength * 3 / 4);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    Label3 = named(new QLabel(tr("Count: %1").arg(0), this), "Label3");
    // The count grows to four digits (a longer line read from a file) without moving anything.
    Label3->setMinimumWidth(
        Label3->fontMetrics().horizontalAdvance(tr("Count: %1").arg(QStringLiteral("0000"))));

    Label2 = named(new QLabel(tr("To Insert time, date or temperature into the text, type |TIME|, "
                                 "|DATE|, |TEMPF|, or |TEMPC| for Time, Date, Temp in F, and Temp "
                                 "in C respectively. Please note that not all signs support time "
                                 "and/or temperature."),
                              this),
                   "Label2");
    Label2->setWordWrap(true);

    DialogButtons buttons = DialogButtons::Empty(this);
    OKBtn = buttons.Add(DialogButtons::Accept, tr("OK"), "OKBtn", DialogButtons::Default);
    CancelBtn = buttons.Add(DialogButtons::Reject, tr("Cancel"), "CancelBtn");

    auto *style = new QGridLayout(styleBox);
    style->setContentsMargins(0, 0, 0, 0);
    style->addWidget(Label1, 0, 0, 1, 2);
    style->addWidget(CheckBox1, 1, 0);
    style->addWidget(CheckBox2, 1, 1);
    style->addWidget(CheckBox4, 2, 0);
    // Last, so that Scroll, which has no centring, leaves no gap between the ticks it uses.
    style->addWidget(CheckBox3, 2, 1);
    setTabOrder(CheckBox2, CheckBox4);
    setTabOrder(CheckBox4, CheckBox3);
    auto *pause = new QGridLayout(pauseBox);
    pause->setContentsMargins(0, 0, 0, 0);
    pause->addWidget(Label4, 0, 0);
    pause->addWidget(SpinEdit2, 0, 1);
    pause->addWidget(Label5, 0, 2);
    pause->setColumnStretch(3, 1);
    pause->addWidget(PauseNote, 1, 0, 1, 4);
    const QList<QWidget *> toggled = {styleBox,  pauseBox,  Label1, CheckBox1, CheckBox2,  CheckBox3,
                                      CheckBox4, Label4,    SpinEdit2, Label5, PauseNote, CommentNote};
    for (QWidget *w : toggled)
        keepRoomWhenHidden(w);
    m_styleBox = styleBox;
    m_pauseBox = pauseBox;

    auto *options = new QGridLayout;
    options->addWidget(styleBox, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    options->addWidget(pauseBox, 0, 0, Qt::AlignTop);
    options->addWidget(CommentNote, 0, 0, Qt::AlignTop);
    options->setRowStretch(1, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(RadioGroup1);
    top->addSpacing(16);
    top->addLayout(options, 1);

    auto *text = new QHBoxLayout;
    text->addWidget(Label6);
    text->addWidget(Edit1, 1);
    text->addWidget(Label3);

    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(text);
    all->addWidget(Label2);
    all->addWidget(buttons.Box);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

TBlockDialog::~TBlockDialog()
{
    // Clears the global so that nothing later follows a pointer to a destroyed dialog. An instance
    // that is not the registered one leaves it alone.
    if (BlockDialog == this)
        BlockDialog = nullptr;
}

int TBlockDialog::ItemIndex() const
{
    return RadioGroup1Items->checkedId();
}

void TBlockDialog::SetItemIndex(int index)
{
    // button gives null for an id outside the group, so an index such as -1 falls through and
    // clears the choice.
    if (QAbstractButton *b = RadioGroup1Items->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot untick its last button; it lets go while not exclusive.
    RadioGroup1Items->setExclusive(false);
    if (QAbstractButton *b = RadioGroup1Items->checkedButton())
        b->setChecked(false);
    // Without this, later clicks could leave two kinds ticked at once.
    RadioGroup1Items->setExclusive(true);
}

TBlockInfo TBlockDialog::Values() const
{
    TBlockInfo b;
    // Hidden controls are read too: a Pause carries the text and ticks last set, and Centered can
    // be true for Scroll. Kind is -1 when nothing is chosen.
    b.Kind = ItemIndex();
    b.Wide = CheckBox1->isChecked();
    b.Flashing = CheckBox2->isChecked();
    b.Centered = CheckBox3->isChecked();
    b.Freeze = CheckBox4->isChecked();
    b.PauseSeconds = SpinEdit2->value();
    b.Text = Edit1->text();
    return b;
}

void TBlockDialog::Fill(const TBlockInfo &block)
{
    SetItemIndex(block.Kind);
    CheckBox1->setChecked(block.Wide);
    CheckBox2->setChecked(block.Flashing);
    CheckBox3->setChecked(block.Centered);
    CheckBox4->setChecked(block.Freeze);
    // The cast relies on the constructor having put a TEvenSpinBox here, since Nearest is not part
    // of QSpinBox.
    SpinEdit2->setValue(static_cast<TEvenSpinBox *>(SpinEdit2)->Nearest(block.PauseSeconds));
    // A line read from a file may hold a longer text than can be typed; it is kept whole.
    Edit1->setMaxLength(std::max<int>(TextMaxLength, int(block.Text.size())));
    // Must follow the new limit, because setText cuts to it. A text of 130 characters gets a limit
    // of 130, one of 40 keeps the usual 100.
    Edit1->setText(block.Text);
    UpdateCntrls();
}

void TBlockDialog::ClearText()
{
    Edit1->setMaxLength(TextMaxLength);
    Edit1->clear();
}

void TBlockDialog::FormActivate()
{
    // A kind set by Fill or left from the last use stays. Scroll is the fallback for a first
    // showing or a kind without a button.
    if (ItemIndex() < 0)
        SetItemIndex(btScroll);
    UpdateCntrls();
    UpdateCount();
}

void TBlockDialog::RadioGroup1Click()
{
    UpdateCntrls();
}

void TBlockDialog::UpdateCntrls()
{
    const int kind = ItemIndex();
    const bool text = IsTextKind(kind);
    m_styleBox->setVisible(text);
    Label1->setVisible(text);
    CheckBox1->setVisible(text);
    CheckBox2->setVisible(text);
    CheckBox4->setVisible(text);
    // The tick is hidden but not cleared, so it is back as it was when the user leaves Scroll for
    // another text kind.
    CheckBox3->setVisible(text && kind != btScroll);
    const bool pause = kind == btPause;
    m_pauseBox->setVisible(pause);
    SpinEdit2->setVisible(pause);
    Label4->setVisible(pause);
    Label5->setVisible(pause);
    PauseNote->setVisible(pause);
    CommentNote->setVisible(kind == btComment);
}

void TBlockDialog::UpdateCount()
{
    // Counts the characters in the field, so |TIME| adds 6 whatever room the time takes on a sign.
    Label3->setText(tr("Count: %1").arg(Edit1->text().size()));
}

void TBlockDialog::Edit1Change()
{
    UpdateCount();
}

bool TBlockDialog::FormCloseQuery(int result)
{
    // Cancelling must work however wrong the fields are, so only an accepted entry is checked.
    if (result != QDialog::Accepted)
        return true;
    // A value typed into the seconds box counts as it will read when the box lets go.
    SpinEdit2->interpretText();
    // An empty string means the entry may be stored; otherwise the string is the message shown.
    const QString error = BlockEntryError(Values(), TimeEnable, DateEnable);
    if (error.isEmpty())
        return true;
    DialogSeam::Error(this, error);
    return false;
}

void TBlockDialog::FormClose()
{
    // This runs after a cancel too, so callers must go by the dialog's result and not by a change
    // in CurrentBlock.
    CurrentBlock = Values();
}

void TBlockDialog::done(int result)
{
    // QDialog's accept and reject both end in done, so Enter and Escape meet the same check.
    // Returning without the base call keeps the dialog open.
    if (!FormCloseQuery(result))
        return;
    // Stored before the base call, which ends exec and emits finished, so whoever acts on either
    // finds CurrentBlock already filled.
    FormClose();
    QDialog::done(result);
}

void TBlockDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormActivate();
    // UpdateCntrls never hides the text field, so it can take the focus for every kind.
    Edit1->setFocus();
}
