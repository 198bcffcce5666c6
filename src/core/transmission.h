// SPDX-License-Identifier: MIT
#pragma once

#include "peerwatch.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class QSerialPort;
class QSocketNotifier;
class QTcpSocket;
class QTimer;

// Every wait of a transmission, in milliseconds. The defaults are the ones the signs are used to;
// tests shorten them.
struct TTransmissionTiming {
    int TickMs = 1000;        // windowed run: before the first step and between two addresses
    int ConnectWaitMs = 2000; // TCP: after opening, before the first byte
    int SendLimitMs = 120000; // TCP: longest time spent writing to one address
    int PaceBytes = 101;      // TCP: a pause follows every so many bytes
    int PauseMs = 1000;       // TCP: length of that pause
    int CloseWaitMs = 2000;   // TCP: after the last byte, before closing
    int SerialHoldMs = 2000;  // serial: after the last byte, before closing
    // serial: a port that takes no byte for this long (a write answered "try again" and never
    // writable again, or a driver queue that does not shrink) has stalled and fails the send
    int SerialStallMs = 10000;
    quint16 TcpPort = 23;
    std::function<qint64()> Clock; // monotonic milliseconds for the send limit; empty = steady clock
};

// The outcome at one address of the TCP route.
struct TAddressResult {
    QString Address;
    bool Failed = false;
    QString Reason;               // why it failed
    qint64 BytesSent = 0;         // written to the connection
    qint64 BytesAcknowledged = 0; // of those, acknowledged by the far end: known to have reached it
    QString Cause;                // the reason without this address's counts, shared by like failures
};

// One transmission of a zero-terminated byte string over the serial port or to each address of
// an IP list. Everything is event-driven: no call blocks the event loop except StartHerUp, which
// runs a local event loop until the end.
class Transmission : public QObject {
    Q_OBJECT
public:
    explicit Transmission(QObject *parent = nullptr);
    ~Transmission() override;

    // What a far end sends back is read as it comes and thrown away; a port or socket holds at
    // most this much of it at a time, whatever a peer streams.
    static constexpr qint64 IncomingBound = 4096;
    static void ThrowAwayIncoming(QIODevice &device);

    // The process-wide waits that new transmissions start with.
    static TTransmissionTiming &DefaultTiming();
    // Adds a line per address to lines: the failed ones, or every one; true when any failed. More
    // lines than a reader takes in are grouped by cause, with a count and the first addresses.
    static bool Summarize(const QList<TAddressResult> &results, bool listAll, QString &lines);

    // Filled in before starting.
    QByteArray OutComm;  // sent up to its first zero byte
    int CPort = 1;       // 1 to 8 serial port, 10 the TCP route
    int CBaud = 3;       // index into BaudRates
    QString CDevice;     // serial: the device to open; empty for the one that port CPort names
    QStringList CIPList; // addresses of the TCP route
    TTransmissionTiming Timing = DefaultTiming();

    // Outcome, valid once Finished has been emitted. CResult true means failed.
    bool CResult = true;
    int CurrentIP = 0;
    bool OpenFailed = false; // the serial port could not be opened
    bool StoppedByOperator = false;
    QString Reason;                // what went wrong, one line per fault
    QList<TAddressResult> Results; // TCP: one per address served

    // Runs the whole transmission; tickMs comes before the first step and between addresses.
    void Start(int tickMs);
    // The direct run: no pause between addresses; returns when it has ended, with CResult.
    bool StartHerUp();
    // Ends a running transmission at once as failed; the port is closed.
    void Stop(const QString &why);
    bool IsRunning() const { return m_running; }
    // The bytes that go out: OutComm up to its first zero byte.
    QByteArray Payload() const;
    // Bytes sent so far to the port or to the address being served (from zero at each address).
    qint64 SentBytes() const { return m_sent; }

    // Serves the next address of CIPList: returns -1 when there is none, else 0 and
    // AddressFinished follows.
    int SendToNextIP();

signals:
    void AddressStarted(int number, const QString &address); // number counts from 1
    void Progress(qint64 sent, qint64 total);
    void AddressFinished(const TAddressResult &result);
    void Finished(bool failed);

private:
    enum class Phase { Idle, Tick, Connecting, Writing, Pausing, Closing, Draining, Holding };

    void nextStep();
    void finish(bool failed);
    qint64 now() const;

    void startSerial();
    void writeSerialByte();
    void serialWritten();
    void checkDrained();
    bool driverDrained() const;
    bool byteGone();
    void waitWritable();
    void watchStall();
    bool stalled();
    void serialError();
    void closeSerial();

    void connectWaitOver();
    void writeTcpRun();
    void tcpWritten(qint64 written);
    void tcpTimerOver();
    void tcpError();
    void cutOff();
    void endAddress(bool failed, const QString &reason, const QString &cause = QString());
    void dropSocket();
    qint64 unacknowledged() const;
    qint64 acknowledged();
    bool everyByteHad();

    bool m_running = false;
    bool m_inWrite = false;
    bool m_awaitingWritten = false;
    bool m_cutOff = false;
    Phase m_phase = Phase::Idle;
    int m_tickMs = 0;
    QByteArray m_payload;
    qint64 m_sent = 0;
    qint64 m_acknowledged = 0; // TCP: the most the far end has been seen to have
    qint64 m_limitStart = 0;
    QString m_address;
    QTimer *m_timer = nullptr;
    QTimer *m_limitTimer = nullptr;
    QTimer *m_stallTimer = nullptr;
    QSocketNotifier *m_writable = nullptr;
    QElapsedTimer m_sinceLastByte; // serial: since the last byte left, or the port opened
    QSerialPort *m_serial = nullptr;
    QTcpSocket *m_socket = nullptr;
    PeerWatch m_peer; // the connection as the system sees it, also once the socket has let it go
};
