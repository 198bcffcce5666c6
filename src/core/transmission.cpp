// SPDX-License-Identifier: MIT
#include "transmission.h"

#include "framebytes.h"
#include "iplist.h"
#include "serialportopener.h"
#include "settings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {
// How often to look again while the driver still holds a byte. At 4800 baud and above a byte
// takes less than 2.5 ms, where millisecond polls would cost a good part of the line's speed, so
// those lines are looked at on every turn of the event loop.
int drainPollMs(int baud)
{
    return baud > 0 && 11000000 / baud < 2500 ? 0 : 1;
}
// Longest run of bytes handed over without returning to the event loop.
constexpr qint64 BurstNs = 1000000;
// A summary lists this many addresses one to a line; beyond that it groups them by cause.
constexpr int ListedAddresses = 10;
constexpr int NamedPerCause = 3;
} // namespace

void Transmission::ThrowAwayIncoming(QIODevice &device)
{
    while (device.bytesAvailable() > 0 && device.skip(device.bytesAvailable()) > 0) {
    }
}

TTransmissionTiming &Transmission::DefaultTiming()
{
    static TTransmissionTiming timing;
    return timing;
}

Transmission::Transmission(QObject *parent)
    : QObject(parent), m_timer(new QTimer(this)), m_limitTimer(new QTimer(this)),
      m_stallTimer(new QTimer(this))
{
    // Also ends a send that stalls inside a write, where no byte comes back to look at the clock.
    m_limitTimer->setSingleShot(true);
    connect(m_limitTimer, &QTimer::timeout, this, [this] {
        if (m_socket && (m_phase == Phase::Writing || m_phase == Phase::Pausing))
            cutOff();
    });
    // The stall watch looks at the port at a tenth of the limit for as long as bytes are still to
    // go, whatever the send waits for: the port to become writable, the driver to drain, or a
    // write to be reported. It repeats rather than aiming at the moment of the limit, so no early,
    // late or lost timeout can leave a send that waits for ever.
    m_stallTimer->setTimerType(Qt::PreciseTimer);
    connect(m_stallTimer, &QTimer::timeout, this, [this] {
        if (m_serial && (m_phase == Phase::Writing || m_phase == Phase::Draining))
            stalled();
    });
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        switch (m_phase) {
        case Phase::Tick:
            nextStep();
            break;
        case Phase::Connecting:
            connectWaitOver();
            break;
        case Phase::Pausing:
        case Phase::Closing:
            tcpTimerOver();
            break;
        case Phase::Draining:
            checkDrained();
            break;
        case Phase::Holding:
            closeSerial();
            finish(false);
            break;
        case Phase::Writing:
            if (m_serial)
                writeSerialByte(); // the next burst
            break;
        case Phase::Idle:
            break;
        }
    });
}

Transmission::~Transmission()
{
    closeSerial();
    dropSocket();
}

QByteArray Transmission::Payload() const
{
    return FrameBytes::UpToZero(OutComm);
}

qint64 Transmission::now() const
{
    if (Timing.Clock)
        return Timing.Clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Transmission::Start(int tickMs)
{
    if (m_running)
        return;
    CResult = true;
    OpenFailed = false;
    StoppedByOperator = false;
    Reason.clear();
    Results.clear();
    CurrentIP = 0;
    m_payload = Payload();
    m_sent = 0;
    m_tickMs = qMax(0, tickMs);
    m_running = true;
    m_phase = Phase::Tick;
    m_timer->start(m_tickMs);
}

bool Transmission::StartHerUp()
{
    Start(0);
    if (m_running) {
        QEventLoop loop;
        connect(this, &Transmission::Finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return CResult;
}

// A stop after the last byte has left loses nothing and counts as sent; otherwise the report says
// what had gone out, and where.
void Transmission::Stop(const QString &why)
{
    if (!m_running)
        return;
    StoppedByOperator = true;
    if (CPort != 10) {
        if (m_serial && m_phase == Phase::Holding) {
            finish(false);
            return;
        }
        Reason = why + u'\n' +
                 (m_serial ? tr("COM%1 (%2): stopped after %3 of %4 bytes")
                                 .arg(CPort)
                                 .arg(m_serial->portName())
                                 .arg(m_sent)
                                 .arg(m_payload.size())
                           : tr("COM%1: stopped before the port was opened; nothing was sent").arg(CPort));
        finish(true);
        return;
    }
    if (m_socket) {
        const qint64 left = unacknowledged();
        const bool whole = m_phase == Phase::Closing && everyByteHad();
        QString reason;
        if (!whole)
            reason = left > 0 ? tr("stopped after %1 of %2 bytes, %3 of them not acknowledged")
                                    .arg(m_sent)
                                    .arg(m_payload.size())
                                    .arg(left)
                              : tr("stopped after %1 of %2 bytes").arg(m_sent).arg(m_payload.size());
        Results.append({m_address, !whole, reason, m_sent, acknowledged(),
                        whole ? QString() : tr("stopped before the far end had every byte")});
        dropSocket();
    }
    for (; CurrentIP < CIPList.size(); ++CurrentIP) {
        const QString notSent = tr("not sent: stopped before this address");
        Results.append({CIPList.at(CurrentIP).trimmed(), true, notSent, 0, 0, notSent});
    }
    const bool failed = Summarize(Results, true, Reason);
    if (failed)
        Reason = why + u'\n' + Reason;
    else
        Reason.clear();
    finish(failed);
}

bool Transmission::Summarize(const QList<TAddressResult> &results, bool listAll, QString &lines)
{
    bool failed = false;
    QList<const TAddressResult *> told;
    for (const TAddressResult &r : results) {
        failed = failed || r.Failed;
        if (r.Failed || listAll)
            told.append(&r);
    }
    auto line = [](const TAddressResult &r) {
        return r.Failed ? QStringLiteral("%1: %2\n").arg(r.Address, r.Reason)
                        : tr("%1: sent, %2 bytes\n").arg(r.Address).arg(r.BytesSent);
    };
    if (told.size() <= ListedAddresses) {
        for (const TAddressResult *r : std::as_const(told))
            lines += line(*r);
        return failed;
    }
    // Causes in the order they first came up, each with its addresses.
    QStringList causes;
    QHash<QString, QList<const TAddressResult *>> byCause;
    for (const TAddressResult *r : std::as_const(told)) {
        const QString cause = !r->Failed ? tr("sent") : r->Cause.isEmpty() ? r->Reason : r->Cause;
        if (!byCause.contains(cause))
            causes.append(cause);
        byCause[cause].append(r);
    }
    for (const QString &cause : std::as_const(causes)) {
        const QList<const TAddressResult *> &group = byCause[cause];
        if (group.size() == 1) {
            lines += line(*group.front());
            continue;
        }
        QStringList named;
        for (qsizetype i = 0; i < qMin<qsizetype>(NamedPerCause, group.size()); ++i)
            named.append(group[i]->Address);
        QString who = named.join(QStringLiteral(", "));
        if (group.size() > NamedPerCause)
            who += tr(" and %1 more").arg(group.size() - NamedPerCause);
        lines += tr("%1 addresses: %2 (%3)\n").arg(group.size()).arg(cause, who);
    }
    return failed;
}

void Transmission::nextStep()
{
    if (CPort != 10) {
        startSerial();
        return;
    }
    if (SendToNextIP() != -1)
        return;
    bool failed = false;
    if (CIPList.isEmpty()) {
        Reason = tr("The IP address list is empty: nothing was sent.");
        failed = true;
    }
    failed = Summarize(Results, false, Reason) || failed;
    finish(failed);
}

void Transmission::finish(bool failed)
{
    m_timer->stop();
    m_limitTimer->stop();
    closeSerial();
    dropSocket();
    m_phase = Phase::Idle;
    m_running = false;
    CResult = failed;
    Reason = Reason.trimmed();
    emit Finished(failed);
}

// Serial route.

void Transmission::startSerial()
{
    if (CDevice.isEmpty() && (CPort < 1 || CPort > 8)) {
        OpenFailed = true;
        Reason = tr("Port %1 is not one of the serial ports COM1 to COM8.").arg(CPort);
        finish(true);
        return;
    }
    if (CBaud < 0 || CBaud >= int(ZarnGlob::BaudRates.size())) {
        OpenFailed = true;
        Reason = tr("The baud rate setting %1 is not one of 0 to 6.").arg(CBaud);
        finish(true);
        return;
    }
    const QString device = CDevice.isEmpty() ? ZarnGlob::SerialDeviceFor(CPort) : CDevice;
    m_serial = new QSerialPort(this);
    m_serial->setBaudRate(ZarnGlob::BaudRates[size_t(CBaud)]);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::TwoStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    m_serial->setReadBufferSize(IncomingBound);
    QString why;
    if (!SerialPortOpener::Open(*m_serial, device, &why)) {
        OpenFailed = true;
        Reason = CDevice.isEmpty() ? tr("Cannot open COM%1 (%2): %3").arg(CPort).arg(device, why)
                                   : tr("Cannot open %1: %2").arg(device, why);
        finish(true);
        return;
    }
    m_sinceLastByte.start();
    connect(m_serial, &QSerialPort::bytesWritten, this, &Transmission::serialWritten);
    connect(m_serial, &QSerialPort::errorOccurred, this, &Transmission::serialError);
    connect(m_serial, &QSerialPort::readyRead, this, [this] { ThrowAwayIncoming(*m_serial); });
    m_phase = Phase::Writing;
    if (m_payload.isEmpty()) {
        m_phase = Phase::Holding;
        m_timer->start(Timing.SerialHoldMs);
        return;
    }
    watchStall();
    writeSerialByte();
}

// Bytes are handed over one at a time, each only once the one before has left both our buffer
// and the driver's. A line that takes them at once is served in bursts of up to a millisecond, so
// the event loop gets its turn between bursts.
void Transmission::writeSerialByte()
{
    QElapsedTimer burst;
    burst.start();
    m_phase = Phase::Writing;
    m_awaitingWritten = false;
    while (m_running && m_sent < m_payload.size()) {
#ifdef Q_OS_UNIX
        // Written to the device itself: a driver that answers "try again" has only a full
        // buffer, and the byte goes once the port can take it.
        const ssize_t n = ::write(int(m_serial->handle()), m_payload.constData() + m_sent, 1);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            waitWritable();
            return;
        }
        if (n != 1) {
            const int error = errno;
            Reason = tr("COM%1 (%2) failed after %3 of %4 bytes: %5")
                         .arg(CPort)
                         .arg(m_serial->portName())
                         .arg(m_sent)
                         .arg(m_payload.size())
                         .arg(error == EIO || SerialPortOpener::HungUp(m_serial->handle())
                                  ? SerialPortOpener::HungUpText()
                                  : QString::fromLocal8Bit(strerror(error)));
            finish(true);
            return;
        }
#else
        m_inWrite = true;
        const bool written = m_serial->write(m_payload.constData() + m_sent, 1) == 1;
        if (written)
            m_serial->flush();
        m_inWrite = false;
        if (!m_running)
            return; // the port failed while writing
        if (!written) {
            serialError();
            if (m_running) { // refused without saying why
                Reason = tr("COM%1 (%2) took no more bytes after %3 of %4")
                             .arg(CPort)
                             .arg(m_serial->portName())
                             .arg(m_sent)
                             .arg(m_payload.size());
                finish(true);
            }
            return;
        }
#endif
        if (m_serial->bytesToWrite() > 0) {
            m_awaitingWritten = true; // serialWritten goes on
            return;
        }
        if (!driverDrained()) {
            m_phase = Phase::Draining;
            m_timer->start(drainPollMs(int(m_serial->baudRate())));
            return;
        }
        if (!byteGone())
            return;
        if (burst.nsecsElapsed() > BurstNs && m_sent < m_payload.size()) {
            m_timer->start(0);
            return;
        }
    }
    if (m_running && m_sent >= m_payload.size()) {
        m_stallTimer->stop(); // every byte has left: the hold is no wait for the port
        m_phase = Phase::Holding;
        m_timer->start(Timing.SerialHoldMs);
    }
}

// The port may report writes that a flush has already accounted for; only a byte still waiting
// in our buffer counts here.
void Transmission::serialWritten()
{
    if (m_inWrite || !m_awaitingWritten || m_phase != Phase::Writing || m_serial->bytesToWrite() > 0)
        return;
    m_awaitingWritten = false;
    checkDrained();
}

void Transmission::checkDrained()
{
    if (stalled())
        return;
    if (!driverDrained()) {
        m_phase = Phase::Draining;
        m_timer->start(drainPollMs(int(m_serial->baudRate())));
        return;
    }
    if (byteGone())
        writeSerialByte();
}

bool Transmission::driverDrained() const
{
    return SerialPortOpener::QueuedOutput(m_serial->handle()) == 0;
}

void Transmission::waitWritable()
{
    if (stalled())
        return;
    m_phase = Phase::Writing;
    if (!m_writable) {
        auto *notifier = new QSocketNotifier(m_serial->handle(), QSocketNotifier::Write, m_serial);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            notifier->setEnabled(false);
            if (notifier != m_writable || !m_running)
                return; // a port closed meanwhile
            writeSerialByte();
        });
        m_writable = notifier;
    }
    m_writable->setEnabled(true);
}

void Transmission::watchStall()
{
    m_stallTimer->start(qBound(1, Timing.SerialStallMs / 10, 100));
}

// A port that has taken no byte for the stall limit fails the send, with the bytes sent so far.
bool Transmission::stalled()
{
    if (!m_serial || m_sinceLastByte.elapsed() < Timing.SerialStallMs)
        return false;
    Reason = tr("COM%1 (%2) took no byte for %3 seconds; stopped after %4 of %5 bytes")
                 .arg(CPort)
                 .arg(m_serial->portName())
                 .arg(Timing.SerialStallMs / 1000.0)
                 .arg(m_sent)
                 .arg(m_payload.size());
    finish(true);
    return true;
}

// Counts the byte that has just left; false when a listener ended the transmission.
bool Transmission::byteGone()
{
    m_sinceLastByte.start();
    ++m_sent;
    emit Progress(m_sent, m_payload.size());
    return m_running;
}

void Transmission::serialError()
{
    if (!m_serial || m_serial->error() == QSerialPort::NoError)
        return;
    if (m_phase == Phase::Holding) {
        // Every byte has left already; a port that goes away now loses nothing.
        closeSerial();
        finish(false);
        return;
    }
    // A port that hung up reads as nothing, and the port then tells whatever error came last.
    Reason = tr("COM%1 (%2) failed after %3 of %4 bytes: %5")
                 .arg(CPort)
                 .arg(m_serial->portName())
                 .arg(m_sent)
                 .arg(m_payload.size())
                 .arg(SerialPortOpener::HungUp(m_serial->handle()) ? SerialPortOpener::HungUpText()
                                                                   : m_serial->errorString());
    finish(true);
}

void Transmission::closeSerial()
{
    if (!m_serial)
        return;
    QSerialPort *port = m_serial;
    m_serial = nullptr;
    m_stallTimer->stop();
    if (m_writable)
        m_writable->setEnabled(false);
    m_writable = nullptr; // a child of the port
    port->disconnect(this);
    port->close();
    port->deleteLater();
}

// TCP route.

int Transmission::SendToNextIP()
{
    if (CurrentIP < 0 || CurrentIP >= CIPList.size())
        return -1;
    m_address = CIPList.at(CurrentIP).trimmed();
    m_sent = 0;
    m_acknowledged = 0;
    m_cutOff = false;
    m_payload = Payload();
    emit AddressStarted(CurrentIP + 1, m_address);
    ++CurrentIP;
    m_phase = Phase::Connecting;
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(IncomingBound);
    connect(m_socket, &QTcpSocket::connected, this, [this] { m_peer.Attach(m_socket->socketDescriptor()); });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { ThrowAwayIncoming(*m_socket); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, &Transmission::tcpError);
    connect(m_socket, &QTcpSocket::disconnected, this, &Transmission::tcpError);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &Transmission::tcpWritten);
    m_timer->start(Timing.ConnectWaitMs);
    const ZarnGlob::TIPEndpoint endpoint = ZarnGlob::IPEndpoint(m_address, Timing.TcpPort);
    m_socket->connectToHost(endpoint.Address, endpoint.Port);
    return 0;
}

void Transmission::connectWaitOver()
{
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        endAddress(true, tr("no connection within %1 ms").arg(Timing.ConnectWaitMs));
        return;
    }
    m_limitStart = now();
    m_limitTimer->start(Timing.SendLimitMs);
    if (m_payload.isEmpty()) {
        m_phase = Phase::Closing;
        m_timer->start(Timing.CloseWaitMs);
        return;
    }
    writeTcpRun();
}

// The bytes up to the next pause go to the socket in one write: they would leave together all the
// same, and a broadcast to a thousand signs then costs the event loop a turn per run, not per byte.
void Transmission::writeTcpRun()
{
    if (now() - m_limitStart >= Timing.SendLimitMs) {
        cutOff();
        return;
    }
    m_phase = Phase::Writing;
    qint64 run = m_payload.size() - m_sent;
    if (Timing.PaceBytes > 0)
        run = qMin(run, Timing.PaceBytes - m_sent % Timing.PaceBytes);
    if (m_socket->write(m_payload.constData() + m_sent, run) != run)
        endAddress(true,
                   tr("writing failed after %1 of %2 bytes: %3")
                       .arg(m_sent)
                       .arg(m_payload.size())
                       .arg(m_socket->errorString()),
                   tr("writing failed: %1").arg(m_socket->errorString()));
}

// The port closes after the same closing wait as at any other end; the address has failed.
void Transmission::cutOff()
{
    m_cutOff = true;
    m_limitTimer->stop();
    m_phase = Phase::Closing;
    m_timer->start(Timing.CloseWaitMs);
}

// Counts what has gone from our buffer to the system; the next step waits for the whole run.
void Transmission::tcpWritten(qint64 written)
{
    if (m_phase != Phase::Writing)
        return;
    m_sent = qMin<qint64>(m_sent + written, m_payload.size());
    emit Progress(m_sent, m_payload.size());
    if (!m_running || m_socket->bytesToWrite() > 0)
        return;
    if (Timing.PaceBytes > 0 && m_sent % Timing.PaceBytes == 0) {
        m_phase = Phase::Pausing;
        m_timer->start(Timing.PauseMs);
    } else if (m_sent < m_payload.size()) {
        writeTcpRun();
    } else {
        m_phase = Phase::Closing;
        m_timer->start(Timing.CloseWaitMs);
    }
}

void Transmission::tcpTimerOver()
{
    if (m_phase == Phase::Pausing) {
        if (m_sent < m_payload.size()) {
            writeTcpRun();
        } else {
            m_phase = Phase::Closing;
            m_timer->start(Timing.CloseWaitMs);
        }
        return;
    }
    // Closing: only bytes that the far end acknowledged have reached it, and only a connection
    // that nobody reset has delivered them.
    const qint64 left = unacknowledged();
    const QString unacked =
        tr("%1 of the %2 bytes written were never acknowledged by the far end").arg(left).arg(m_sent);
    if (m_peer.PeerState() == PeerWatch::State::Reset)
        tcpError();
    else if (m_cutOff)
        endAddress(true,
                   tr("cut off by the %1-second limit after %2 of %3 bytes")
                           .arg(Timing.SendLimitMs / 1000.0)
                           .arg(m_sent)
                           .arg(m_payload.size()) +
                       (left > 0 ? QStringLiteral("; ") + unacked : QString()),
                   tr("cut off by the %1-second limit").arg(Timing.SendLimitMs / 1000.0));
    else if (left > 0)
        endAddress(true, unacked, tr("bytes never acknowledged by the far end"));
    else
        endAddress(false, {});
}

// Bytes written that the far end has not acknowledged yet: those still in our buffer and those
// in the system's send queue (sent but unacknowledged ones included), where it tells.
qint64 Transmission::unacknowledged() const
{
    if (!m_socket)
        return 0;
    return m_socket->bytesToWrite() + (m_peer.Attached()
                                           ? m_peer.Unacknowledged()
                                           : SerialPortOpener::QueuedOutput(m_socket->socketDescriptor()));
}

// The bytes the far end is known to have had: acknowledged by its system. Where the system does
// not count them, those written and no longer held, as last seen.
qint64 Transmission::acknowledged()
{
    const qint64 counted = m_peer.Acknowledged();
    if (counted >= 0)
        m_acknowledged = qMax(m_acknowledged, qMin(counted, m_sent));
    else if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_acknowledged = qMax(m_acknowledged, m_sent - unacknowledged());
    return m_acknowledged;
}

// Every byte written and acknowledged, the send not cut off, and no reset.
bool Transmission::everyByteHad()
{
    return !m_cutOff && m_sent >= m_payload.size() && acknowledged() >= m_payload.size() &&
           unacknowledged() == 0 && m_peer.PeerState() != PeerWatch::State::Reset;
}

// The far end ended the connection, or the socket gave up on it, before our own close. Only an
// orderly close once every byte was acknowledged leaves the address sent.
void Transmission::tcpError()
{
    if (!m_socket)
        return;
    const QString why = m_socket->error() == QAbstractSocket::UnknownSocketError
                            ? tr("the far end closed the connection")
                            : m_socket->errorString();
    if (m_phase == Phase::Connecting && !m_peer.Attached()) {
        endAddress(true, tr("no connection: %1").arg(why));
        return;
    }
    const PeerWatch::State state = m_peer.PeerState();
    // Without the system's word a close cannot be told from a reset: as before, a connection that
    // ends once every byte had gone counts as delivered.
    const bool orderly =
        state == PeerWatch::State::PeerClosed ||
        (state == PeerWatch::State::Unknown && m_socket->error() == QAbstractSocket::RemoteHostClosedError);
    if (orderly && everyByteHad()) {
        endAddress(false, {});
        return;
    }
    const QString cause = state == PeerWatch::State::Reset        ? tr("connection reset by the far end")
                          // All an orderly end tells is that the far end sends no more; it may
                          // still be reading.
                          : state == PeerWatch::State::PeerClosed ? tr("the far end closed its sending side")
                                                                  : tr("connection lost: %1").arg(why);
    const qint64 had = acknowledged();
    endAddress(true,
               had == 0 && m_sent == 0
                   ? tr("%1 before the first byte").arg(cause)
                   : tr("%1 after it had %2 of %3 bytes").arg(cause).arg(had).arg(m_payload.size()),
               cause);
}

void Transmission::endAddress(bool failed, const QString &reason, const QString &cause)
{
    m_limitTimer->stop();
    const TAddressResult result{m_address, failed,         reason,
                                m_sent,    acknowledged(), failed && cause.isEmpty() ? reason : cause};
    Results.append(result);
    dropSocket();
    m_phase = Phase::Tick;
    m_timer->start(m_tickMs);
    emit AddressFinished(result);
}

// The socket first, then our copy of its descriptor: the connection ends with the copy.
void Transmission::dropSocket()
{
    if (!m_socket) {
        m_peer.Close();
        return;
    }
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
    m_peer.Close();
}
