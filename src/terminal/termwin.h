// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class QSerialPort;
class TerminalView;

// TermWin: a plain terminal on the serial port of the communications setup, half duplex. The
// port is held from the moment the window opens until it closes.
class TTermWin : public QDialog {
    Q_OBJECT
public:
    explicit TTermWin(QWidget *parent = nullptr);
    ~TTermWin() override;

    QSerialPort *Com0 = nullptr;
    TerminalView *Term = nullptr;

    // Tools > Terminal Window: configures the port from CommPort and CommBaud, opens it and
    // shows the window until it is closed. A route that is not a serial port, or a port that
    // cannot be opened, is reported (which port and why) and no window is shown.
    static void Open(QWidget *parent);

    // Why the settings give the window no serial port to talk on; empty when they do.
    static QString UnusableSettings(int commPort, int commBaud);

    // Sets up Com0 for port n and the BaudRates entry at baudIndex, and opens it; false with
    // the reason (naming the port) when it does not open.
    bool OpenPort(int n, int baudIndex, QString *error);
    void FormActivate();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QString m_line; // the port as the operator knows it: COMn and the device it names
};

extern Forms::Instance<TTermWin> TermWin;
