// SPDX-License-Identifier: MIT
#include "termwin.h"

#include "terminalview.h"

#include "core/serialportopener.h"
#include "core/settings.h"
#include "gui/dialogseam.h"

#include <QSerialPort>
#include <QVBoxLayout>

Forms::Instance<TTermWin> TermWin;

TTermWin::TTermWin(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(tr("TermWin"));
    setWindowTitle(tr("TermWin"));
    Com0 = new QSerialPort(this);
    Com0->setObjectName(QStringLiteral("Com0"));
    // A send refused for the port this window holds says so, not "process N" (our own).
    SerialPortOpener::NameHolder(*Com0, tr("the terminal window"));
    Term = new TerminalView(this);
    Term->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Term);
    setFixedSize(640, 305);

    connect(Com0, &QSerialPort::readyRead, this, [this] { Term->Receive(Com0->readAll()); });
    // A line that goes away (an adapter pulled out, the far end gone) ends the session openly
    // rather than leaving a terminal that looks connected.
    connect(Com0, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A pty whose far end has gone reads as a read error, a device that is pulled out as a
        // resource error; the platforms differ in which they say.
        if ((e != QSerialPort::ResourceError && e != QSerialPort::ReadError) || !Com0->isOpen())
            return;
        const QString why = tr("The terminal window lost %1: %2").arg(m_line, Com0->errorString());
        FormClose();
        if (isVisible())
            reject();
        DialogSeam::Error(parentWidget(), why);
    });
    connect(Term, &TerminalView::KeyTyped, this, [this](char byte) {
        Term->Echo(byte);
        if (Com0->isOpen())
            Com0->write(&byte, 1);
    });
}

TTermWin::~TTermWin()
{
    if (TermWin == this)
        TermWin = nullptr;
}

QString TTermWin::UnusableSettings(int commPort, int commBaud)
{
    if (commPort == 9)
        return tr("The Communications Setup sends through the network printer; the terminal window "
                  "needs one of the serial ports COM1 to COM8.");
    if (commPort == 10)
        return tr("The Communications Setup sends to the IP address list; the terminal window needs "
                  "one of the serial ports COM1 to COM8.");
    if (commPort < 1 || commPort > 8)
        return tr("Port %1 is not one of the serial ports COM1 to COM8.").arg(commPort);
    if (commBaud < 0 || commBaud >= int(ZarnGlob::BaudRates.size()))
        return tr("The baud rate setting %1 is not one of 0 to 6.").arg(commBaud);
    return QString();
}

void TTermWin::Open(QWidget *parent)
{
    if (!TermWin)
        return;
    // Without an open port no window is shown that could pass for a connected terminal.
    QString error = UnusableSettings(ZarnGlob::CommPort, ZarnGlob::CommBaud);
    if (error.isEmpty())
        TermWin->OpenPort(ZarnGlob::CommPort, ZarnGlob::CommBaud, &error);
    if (!error.isEmpty()) {
        DialogSeam::Error(parent, error);
        return;
    }
    TermWin->exec();
}

bool TTermWin::OpenPort(int n, int baudIndex, QString *error)
{
    const QString device = ZarnGlob::SerialDeviceFor(n);
    Com0->setBaudRate(ZarnGlob::BaudRates[size_t(baudIndex)]);
    Com0->setDataBits(QSerialPort::Data8);
    Com0->setParity(QSerialPort::NoParity);
    Com0->setStopBits(QSerialPort::TwoStop);
    Com0->setFlowControl(QSerialPort::NoFlowControl);
    // Taken as every send takes a port, so that the terminal and a send (or another terminal
    // program) never share one line and split its bytes between them.
    m_line = QStringLiteral("COM%1 (%2)").arg(n).arg(device);
    QString why;
    if (SerialPortOpener::Open(*Com0, device, &why))
        return true;
    if (error)
        *error = tr("Cannot open %1 for the terminal window: %2").arg(m_line, why);
    return false;
}

void TTermWin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TTermWin::FormActivate()
{
    Term->setEnabled(true);
    Term->setFocus();
}

void TTermWin::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TTermWin::FormClose()
{
    Term->setEnabled(false);
    if (Com0->isOpen())
        Com0->close();
}
