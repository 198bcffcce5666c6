// SPDX-License-Identifier: MIT
#include "ipaddressedit.h"

#include "core/iplist.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace {

// Up to three digits worth at most 255. A larger number is refused as it is typed, so the field
// never shows an octet that the address would not hold.
class OctetValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The return value decides what the field lets through: Invalid blocks the edit, so after "25"
    // a 6 is refused because 256 is over 255, while Intermediate lets the field be emptied again
    // on the way to a new number.
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        if (input.size() > 3)
            return Invalid;
        // toInt alone would let through a sign or surrounding blanks, such as "+5", so each
        // character has to be a plain digit first.
        for (QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        return input.toInt() <= 255 ? Acceptable : Invalid;
    }
};

} // namespace

TIPAddressEdit::TIPAddressEdit(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (size_t i = 0; i < Fields.size(); ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto *field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Octet%1").arg(i + 1));
        field->setValidator(new OctetValidator(field));
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setPlaceholderText(QStringLiteral("0"));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        field->installEventFilter(this);
        layout->addWidget(field);
        Fields[i] = field;
        // "010" and "10" are one octet; leaving the field shows it as the list will.
        connect(field, &QLineEdit::editingFinished, this, [field] {
            // setText does not emit textEdited, so this rewrite cannot set off the jump connected
            // below.
            if (!field->text().isEmpty())
                field->setText(QString::number(field->text().toInt()));
        });
        if (i + 1 < Fields.size()) {
            // textEdited fires for the operator's edits only. With textChanged, SetAddress filling
            // in "192" would pull the focus along.
            connect(field, &QLineEdit::textEdited, this, [this, i](const QString &text) {
                // The cursor must stand at the end: a 1 typed in front of "92" also makes three
                // digits, but leaves the cursor at 1 and the focus where it is.
                if (text.size() == 3 && Fields[i]->cursorPosition() == 3) {
                    MoveTo(i + 1);
                    AdvancedTo = Fields[i + 1];
                }
            });
        }
    }
    layout->addStretch();
    setFocusProxy(Fields[0]);
}

quint32 TIPAddressEdit::Address() const
{
    quint32 address = 0;
    for (QLineEdit *field : Fields)
        address = (address << 8) | (quint32(qBound(0, field->text().toInt(), 255)) & 0xFF);
    return address;
}

void TIPAddressEdit::SetAddress(quint32 address)
{
    // The shift runs 24, 16, 8, 0, the reverse of Address: for 0xC0A8010A field 1 gets 0xA8, shown
    // as 168.
    for (size_t i = 0; i < Fields.size(); ++i)
        Fields[i]->setText(QString::number((address >> (8 * (3 - i))) & 0xFF));
}

void TIPAddressEdit::Clear()
{
    for (QLineEdit *field : Fields)
        field->clear();
}

void TIPAddressEdit::MoveTo(size_t index)
{
    Fields[index]->setFocus();
    // With the old number selected, the next digit typed replaces it instead of being added to it.
    Fields[index]->selectAll();
}

// Only a whole address is taken; one number goes into the field as typed text would.
bool TIPAddressEdit::PasteAddress(const QString &text)
{
    const std::optional<quint32> address = ZarnGlob::IPFromText(text);
    // The result tells the caller whether the paste is dealt with. False, as for "42", leaves it
    // to the field's own paste and so to the validator.
    if (!address)
        return text.contains(u'.'); // a dotted text that is no address is refused whole
    SetAddress(*address);
    MoveTo(Fields.size() - 1);
    return true;
}

bool TIPAddressEdit::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    const auto found = std::find(Fields.begin(), Fields.end(), field);
    // Fields still holds nulls while the constructor runs, so a failed cast could be "found"
    // there; the test of field itself rules that out.
    if (!field || found == Fields.end())
        return QWidget::eventFilter(watched, event);
    const size_t index = size_t(found - Fields.begin());

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool modifierOnly = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                  key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr ||
                                  key->key() == Qt::Key_Meta;
        // Read before the marker is cleared below. The filter sees a key before the field does, so
        // a third digit clears the old marker first and its textEdited then sets the new one.
        const bool justAdvanced = AdvancedTo == field;
        if (!modifierOnly) // some layouts need Shift for the dot
            AdvancedTo = nullptr;
        if (key->matches(QKeySequence::Paste))
            return PasteAddress(QGuiApplication::clipboard()->text());
        if (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma) {
            // After "192" the focus is already in the second field, so the dot that follows is
            // swallowed without skipping to the third.
            if (!justAdvanced && !field->text().isEmpty() && index + 1 < Fields.size())
                MoveTo(index + 1);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Once the focus has left, a dot typed on a later return moves on as usual.
        if (AdvancedTo == field)
            AdvancedTo = nullptr;
    } else if (event->type() == QEvent::ContextMenu) {
        // The menu's Paste takes a whole address too.
        std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        // Looked up in QLineEdit's own translation context to match the label Qt gave the action;
        // only the start is compared, as a shortcut may follow it.
        const QString pasteText = QLineEdit::tr("&Paste");
        for (QAction *paste : menu->actions()) {
            if (!paste->text().startsWith(pasteText))
                continue;
            // Without this the action's built-in paste would run as well as the one connected
            // here.
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, field, [this, field] {
                if (!PasteAddress(QGuiApplication::clipboard()->text()))
                    field->paste();
            });
        }
        // exec blocks until the menu closes, so the menu outlives the choice made in it; returning
        // true keeps the field from opening a second one.
        menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
