// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/messageencoder.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QPushButton;
class QSpinBox;

// Select Address and Message: the sign address, the message number and the message options.
// Made once for the run, so the values entered carry over from one use to the next.
class TSigdlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 29;

    explicit TSigdlg(QWidget *parent = nullptr);

    QSpinBox *SpinEdit1 = nullptr;  // sign address
    QSpinBox *SpinEdit2 = nullptr;  // message number
    QCheckBox *CheckBox2 = nullptr; // has duration
    QSpinBox *SpinEdit5 = nullptr;  // duration
    QSpinBox *SpinEdit4 = nullptr;  // next message
    QCheckBox *CheckBox1 = nullptr; // urgent
    QSpinBox *SpinEdit3 = nullptr;  // urgent alarm duration
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    TMessageOptions Options() const;

    // Send Message: the lines of the active document, or without one those of a message file
    // the operator chooses (no window is opened for it).
    static void SendMessage(QWidget *parent, const std::optional<QStringList> &activeLines);
    // Activate Message: no blocks, so the sign shows a message it already holds.
    static void ActivateMessage(QWidget *parent);

    // Asks for the options, encodes the lines into a buffer of capacity bytes and sends the
    // frame, telling the operator when any of it fails. Send and Activate Message share it.
    static void AskEncodeAndSend(QWidget *parent, const QStringList &lines, int capacity, bool message);
};

extern Forms::Instance<TSigdlg> Sigdlg;
