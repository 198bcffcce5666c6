// SPDX-License-Identifier: MIT
#include "termast.h"

#include "terminalkey.h"

#include "comm/commstat1.h"
#include "core/sendtosign.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"
#include "gui/signsend.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

Forms::Instance<TTermAst> TermAst;

TTermAst::TTermAst(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TermAst"));
    setWindowTitle(tr("Terminal Assist"));
    Label1 = new QLabel(tr("Characters Sent:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->installEventFilter(this);
    DialogButtons buttons = DialogButtons::Empty(this);
    BitBtn1 = buttons.Add(DialogButtons::Accept, tr("Close"), "BitBtn1", DialogButtons::NoAutoDefault);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addWidget(buttons.Box);
    setFixedSize(360, 260);
}

TTermAst::~TTermAst()
{
    if (TermAst == this)
        TermAst = nullptr;
}

void TTermAst::Open(QWidget *parent)
{
    if (!TermAst)
        return;
    if (DialogSeam::Ask(
            parent, tr("Confirm"),
            tr("Terminal Assist is for use only with support from Dorvane, Inc. Do you wish to proceed?"),
            QMessageBox::Yes | QMessageBox::No, DialogSeam::Icon::Question,
            QMessageBox::No) != QMessageBox::Yes)
        return;
    TermAst->exec();
}

void TTermAst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TTermAst::FormActivate()
{
    m_log.Clear();
    Memo1->clear();
    Memo1->setFocus();
}

bool TTermAst::eventFilter(QObject *watched, QEvent *event)
{
    // Every key that types a character is the operator's, Esc and Tab included: none of them
    // closes the dialog or moves the focus. While a key is being sent the transmission window
    // is in front and would take the keys typed meanwhile (Esc would stop the send): they are
    // the operator's too, meant for the log.
    const auto *widget = qobject_cast<QWidget *>(watched);
    const bool ours = watched == Memo1 || (m_sending && widget && CommStat1.IfMade() && widget->window() == CommStat1.IfMade());
    if (ours && event->type() == QEvent::KeyPress) {
        const int code = TerminalKeyCode(*static_cast<QKeyEvent *>(event));
        if (code >= 0) {
            Memo1KeyPress(char32_t(code));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTermAst::Memo1KeyPress(char32_t key)
{
    m_waiting.append(key);
    if (m_sending)
        return; // its turn comes when the keys before it have gone
    m_sending = true;
    qApp->installEventFilter(this);
    while (!m_waiting.isEmpty())
        sendKey(m_waiting.takeFirst());
    qApp->removeEventFilter(this);
    m_sending = false;
}

void TTermAst::sendKey(char32_t key)
{
    m_log.Add(key);
    Memo1->setPlainText(m_log.Lines().join(u'\n'));
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    pt[0] = TerminalLog::ByteOf(key);
    pt[1] = '\0';
    SignSend::Send(this, pt, tr("Cannot open Comm port. May be in use by another task."));
}
