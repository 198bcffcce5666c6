// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

class QSerialPort;
class QTimer;

// The constant time send: keeps signs on the PC's clock, one tick of the timer at a time.
// Clock-display mode (CTScroller off) writes the time to the serial port at every tick;
// scrolling-sign mode sends the time and date at the first tick and then at every 181st, over
// the serial port or the TCP list. A failed turn does not stop it: the next turn tries again.
class ConstantTimeSend : public QObject {
    Q_OBJECT
public:
    // timer is the 5-second timer that drives the ticks; it is off while a turn sends.
    explicit ConstantTimeSend(QTimer *timer, QObject *parent = nullptr);
    ~ConstantTimeSend() override;

    static constexpr int SkipTicks = 180;

    // Scrolling-sign mode: ticks still to count before the next send.
    int CTTicker = 0;
    // How long a serial write may take to leave beyond its time on the line.
    int DrainLimitMs = 5000;
    // The port of the serial turns, set up afresh for each one.
    QSerialPort *Com1 = nullptr;

    // After TimeSendOn has changed: the timer off, the panel, the timer on again when on, the
    // count from the start.
    void Restart();
    // One tick of the timer.
    void Tick();
    // A sending turn of the mode in force now, whatever the count says.
    void SendNow();
    // Ends a turn under way at once, as failed unless every byte had gone; TurnEnded follows.
    void Stop(const QString &why);

    bool Sending() const { return m_sending; }
    bool Failing() const { return m_failing; }
    const QString &FailureReason() const { return m_reason; }
    // "Sending...", "TimeSend is ON", "TimeSend is OFF", or FailedText while turns fail.
    QString PanelText() const;
    static QString FailedText();

    struct TTurn {
        bool Failed = false;
        QByteArray Frame;
        QString Route;
        QString Reason;
        QDateTime At;
    };

signals:
    void PanelChanged(const QString &text);
    // Every sending turn, when it has ended.
    void TurnEnded(const ConstantTimeSend::TTurn &turn);
    // The first failed turn after a good one (or after switching on).
    void FailureBegan(const QString &reason);

private:
    void beginTurn();
    void sendScroller();
    void startSerial(const QByteArray &frame);
    void checkDrained();
    void serialFailed(const QString &reason);
    QString portError() const;
    void endTurn(bool failed, const QString &reason);
    void closeCom1();

    QTimer *m_timer;
    QTimer *m_drainPoll;
    QTimer *m_drainLimit;
    bool m_sending = false;
    bool m_failing = false;
    QString m_reason;
    TTurn m_turn;
};
