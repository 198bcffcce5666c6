// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/terminallog.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Terminal Assist: every key typed into the log goes to the signs as a transmission of its own,
// and the log shows what was sent. Nothing from the sign is shown. Keys typed while one is being
// sent wait their turn, in order; none is lost to the transmission window meanwhile.
class TTermAst : public QDialog {
    Q_OBJECT
public:
    explicit TTermAst(QWidget *parent = nullptr);
    ~TTermAst() override;

    QLabel *Label1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // the log; read-only, takes the keys
    QPushButton *BitBtn1 = nullptr;  // Close

    // Tools > Terminal Assist: asks first, then shows the dialog.
    static void Open(QWidget *parent);

    void FormActivate();
    // One key: logged, then sent as a one-byte string; a failed send has its own box. A key
    // that comes while another is being sent is logged and sent after it.
    void Memo1KeyPress(char32_t key);
    // Keys typed and not yet sent.
    qsizetype Waiting() const { return m_waiting.size(); }
    const TerminalLog &Log() const { return m_log; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendKey(char32_t key);

    TerminalLog m_log;
    QList<char32_t> m_waiting;
    bool m_sending = false;
    char pt[20] = {};
};

extern Forms::Instance<TTermAst> TermAst;
