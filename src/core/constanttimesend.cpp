// SPDX-License-Identifier: MIT
#include "constanttimesend.h"

#include "iplist.h"
#include "localclock.h"
#include "sendtosign.h"
#include "serialportopener.h"
#include "settings.h"
#include "signcommands.h"

#include <QSerialPort>
#include <QTimer>

using namespace ZarnGlob;

namespace {
// SendDirect is cleared however the call ends.
struct DirectGuard {
    DirectGuard() { SendDirect = true; }
    ~DirectGuard() { SendDirect = false; }
    DirectGuard(const DirectGuard &) = delete;
    DirectGuard &operator=(const DirectGuard &) = delete;
};
} // namespace

ConstantTimeSend::ConstantTimeSend(QTimer *timer, QObject *parent)
    : QObject(parent), Com1(new QSerialPort(this)), m_timer(timer), m_drainPoll(new QTimer(this)),
      m_drainLimit(new QTimer(this))
{
    Com1->setObjectName(QStringLiteral("Com1"));
    m_drainPoll->setInterval(2);
    connect(m_drainPoll, &QTimer::timeout, this, &ConstantTimeSend::checkDrained);
    m_drainLimit->setSingleShot(true);
    connect(m_drainLimit, &QTimer::timeout, this, [this] {
        serialFailed(
            tr("COM%1 did not take the frame within %2 ms").arg(CommPort).arg(m_drainLimit->interval()));
    });
}

ConstantTimeSend::~ConstantTimeSend()
{
    closeCom1();
}

QString ConstantTimeSend::FailedText()
{
    return tr("TimeSend failed");
}

QString ConstantTimeSend::PanelText() const
{
    if (m_sending)
        return tr("Sending...");
    if (!TimeSendOn)
        return tr("TimeSend is OFF");
    return m_failing ? FailedText() : tr("TimeSend is ON");
}

void ConstantTimeSend::Restart()
{
    m_timer->stop();
    m_failing = false;
    m_reason.clear();
    emit PanelChanged(TimeSendOn ? tr("TimeSend is ON") : tr("TimeSend is OFF"));
    if (TimeSendOn)
        m_timer->start();
    CTTicker = 0;
}

void ConstantTimeSend::Tick()
{
    // A transmission has the link, or a turn of ours is still under way.
    if (SendBusy || m_sending)
        return;
    if (!CTScroller) {
        if (CommPort > 8)
            return;
        SendNow();
        return;
    }
    if (CTTicker != 0) {
        --CTTicker;
        return;
    }
    CTTicker = SkipTicks;
    if (CommPort == 9)
        return;
    SendNow();
}

void ConstantTimeSend::SendNow()
{
    if (m_sending)
        return;
    beginTurn();
    if (CTScroller)
        sendScroller();
    else
        startSerial(ClockDisplayFrame(m_turn.At.time()));
}

void ConstantTimeSend::Stop(const QString &why)
{
    if (!m_sending)
        return;
    if (Com1->isOpen())
        serialFailed(why);
    else
        StopSending(why); // the TCP turn ends as its SendToSign call returns
}

void ConstantTimeSend::beginTurn()
{
    m_timer->stop();
    m_sending = true;
    // One reading of the clock, so time and date belong to the same moment.
    m_turn = TTurn();
    m_turn.At = LocalClock::Now();
    emit PanelChanged(PanelText());
}

void ConstantTimeSend::sendScroller()
{
    const QByteArray frame = TimeAndDateFrame(m_turn.At);
    if (CommPort <= 8) {
        startSerial(frame);
        return;
    }
    m_turn.Frame = frame;
    m_turn.Route =
        CommPort == 10 ? tr("%1 address(es) over TCP").arg(IPList.size()) : tr("port %1").arg(CommPort);
    // SendToSign refuses then and leaves the running transmission's report, which is not ours.
    if (SendBusy) {
        endTurn(true, tr("another transmission is under way"));
        return;
    }
    bool failed = true;
    {
        DirectGuard direct;
        failed = SendToSign(frame);
    }
    QString reason = LastSendReport().Text.trimmed();
    reason.replace(u'\n', QStringLiteral("; "));
    endTurn(failed, failed && reason.isEmpty() ? tr("the send failed") : reason);
}

void ConstantTimeSend::startSerial(const QByteArray &frame)
{
    m_turn.Frame = frame;
    m_turn.Route = tr("COM%1").arg(CommPort);
    if (CommPort < 1 || CommPort > 8) {
        endTurn(true, tr("port %1 is not one of the serial ports COM1 to COM8").arg(CommPort));
        return;
    }
    if (CommBaud < 0 || CommBaud >= int(BaudRates.size())) {
        endTurn(true, tr("the baud rate setting %1 is not one of 0 to 6").arg(CommBaud));
        return;
    }
    const int baud = BaudRates[size_t(CommBaud)];
    Com1->setBaudRate(baud);
    Com1->setDataBits(QSerialPort::Data8);
    Com1->setParity(QSerialPort::NoParity);
    Com1->setStopBits(QSerialPort::OneStop);
    Com1->setFlowControl(QSerialPort::NoFlowControl);
    // The same lock as every other send, so a terminal program and this never share the line.
    // A port refused before it is opened has no name yet: name the device asked for.
    if (QString why; !SerialPortOpener::Open(*Com1, SerialDeviceFor(CommPort), &why)) {
        endTurn(true, tr("cannot open COM%1 (%2): %3").arg(CommPort).arg(SerialDeviceFor(CommPort), why));
        return;
    }
    connect(Com1, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError)
            serialFailed(tr("COM%1 (%2) failed: %3").arg(CommPort).arg(Com1->portName(), portError()));
    });
    Com1->setReadBufferSize(Transmission::IncomingBound);
    connect(Com1, &QSerialPort::readyRead, this, [this] { Transmission::ThrowAwayIncoming(*Com1); });
    if (Com1->write(frame) != frame.size()) {
        serialFailed(tr("COM%1 (%2) took no frame: %3").arg(CommPort).arg(Com1->portName(), portError()));
        return;
    }
    // Ten bits a byte on the line, and then some.
    m_drainLimit->start(int(frame.size() * 10 * 1000 / baud) + DrainLimitMs);
    m_drainPoll->start();
}

void ConstantTimeSend::checkDrained()
{
    if (!Com1->isOpen())
        return;
    // A port that hung up tells no queue: the frame may never have left.
    if (SerialPortOpener::HungUp(Com1->handle())) {
        serialFailed(tr("COM%1 (%2) failed: %3").arg(CommPort).arg(Com1->portName(), portError()));
        return;
    }
    if (Com1->bytesToWrite() > 0 || SerialPortOpener::QueuedOutput(Com1->handle()) > 0)
        return;
    closeCom1();
    endTurn(false, QString());
}

// A port that hung up reads as nothing, and the port then tells whatever error came last.
QString ConstantTimeSend::portError() const
{
    return SerialPortOpener::HungUp(Com1->handle()) ? SerialPortOpener::HungUpText() : Com1->errorString();
}

void ConstantTimeSend::serialFailed(const QString &reason)
{
    if (!m_sending || !Com1->isOpen())
        return;
    closeCom1();
    endTurn(true, reason);
}

void ConstantTimeSend::closeCom1()
{
    m_drainPoll->stop();
    m_drainLimit->stop();
    Com1->disconnect(this);
    if (Com1->isOpen())
        Com1->close();
}

void ConstantTimeSend::endTurn(bool failed, const QString &reason)
{
    closeCom1();
    m_sending = false;
    const bool began = failed && !m_failing;
    m_failing = failed;
    m_reason = failed ? reason : QString();
    m_turn.Failed = failed;
    m_turn.Reason = m_reason;
    emit TurnEnded(m_turn);
    emit PanelChanged(PanelText());
    if (TimeSendOn && !m_timer->isActive())
        m_timer->start();
    // Last: a listener may show a box and run the event loop meanwhile.
    if (began)
        emit FailureBegan(reason);
}
