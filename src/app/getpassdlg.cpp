// SPDX-License-Identifier: MIT
#include "getpassdlg.h"

#include "app/passwordfield.h"
#include "core/localclock.h"
#include "core/passwords.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a short code and reports whether the right one was given. Ask runs the dialog modally,
// and OKBtnClick accepts only when the field matches the code computed for the current date, so a
// wrong entry leaves the dialog open for another try. Focus starts on the OK button, and the event
// filter on that button carries typed characters over to the field.
Forms::Instance<TGetPassDlg> GetPassDlg;

TGetPassDlg::TGetPassDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GetPassDlg"));
    setWindowTitle(tr("Enter Support Password"));
    auto *text =
        new QLabel(tr("To prevent accidental changes to the sign, this command requires a password in "
                      "order to use it. Please call technical support for help in setting the "
                      "configuration and getting the password."),
                   this);
    text->setWordWrap(true);
    text->setFixedWidth(text->fontMetrics().averageCharWidth() * 48);
    Edit1 = new PasswordField("Edit1", this);
    Edit1->setMaxLength(4);
    Edit1->setFixedWidth(Edit1->fontMetrics().averageCharWidth() * 12);

    DialogButtons buttons = DialogButtons::Empty(this);
    // OK closes only when the code is right.
    OKBtn = buttons.Add(DialogButtons::Accept, tr("OK"), "OKBtn", DialogButtons::Default,
                        [this] { OKBtnClick(); });
    CancelBtn = buttons.AddStandard(DialogButtons::Reject, "CancelBtn");
    // Key presses go to the widget that has the focus, so the filter has to sit on the button to
    // see them before the button does.
    OKBtn->installEventFilter(this);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Password:"), this));
    row->addWidget(Edit1);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TGetPassDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set at each showing, because the dialog is kept between uses and the focus may have been
    // left elsewhere.
    OKBtn->setFocus();
}

// The focus starts on OK, yet the operator types the code at once: what is typed there goes to
// the field, and Space and Enter still press OK.
bool TGetPassDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == OKBtn && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // A digit such as 7 passes. Enter yields a control character and fails isPrint(), and
        // combinations with Ctrl or Alt are left to act as shortcuts.
        const bool typed = !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Backspace also yields a control character, so it is recognised by its key instead.
        if (typed || key->key() == Qt::Key_Backspace) {
            Edit1->setFocus(Qt::OtherFocusReason);
            // Puts the cursor behind the existing text without selecting it, so the new character
            // is appended and replaces nothing.
            Edit1->end(false);
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack. Returning true afterwards keeps the button from handling the same key.
            QKeyEvent again(key->type(), key->key(), key->modifiers(), text, key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(Edit1, &again);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TGetPassDlg::OKBtnClick()
{
    if (Edit1->text() == Passwords::SupportCode(LocalClock::Now().date())) {
        accept();
        return;
    }
    DialogSeam::Information(this, tr("Password is incorrect!"));
}

bool TGetPassDlg::Ask(QWidget *parent)
{
    Q_UNUSED(parent);
    return GetPassDlg && GetPassDlg->exec() == QDialog::Accepted;
}
