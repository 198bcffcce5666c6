// SPDX-License-Identifier: MIT
#pragma once

#include "core/terminallog.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Terminal Assist: every key typed into the log goes to the signs as a transmission of its own,
// and the log shows what was sent. Nothing from the sign is shown.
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
    // One key: logged, then sent as a one-byte string; a failed send has its own box.
    void Memo1KeyPress(char32_t key);
    const TerminalLog &Log() const { return m_log; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TerminalLog m_log;
    char pt[20] = {};
};

extern TTermAst *TermAst;
