// SPDX-License-Identifier: MIT
#pragma once

#include "transmission.h"

#include <QObject>
#include <memory>
#include <vector>

// One transmission to every address of an IP list at once: a Transmission per address, each with
// its own waits and pacing, all running side by side. A broadcast to a hundred signs then takes
// about as long as one to a single sign. The outcome is told per address, as Transmission does.
class ParallelTransmission : public QObject {
    Q_OBJECT
public:
    explicit ParallelTransmission(QObject *parent = nullptr);
    ~ParallelTransmission() override;

    QByteArray OutComm;  // sent up to its first zero byte
    QStringList CIPList; // every address is served at once
    TTransmissionTiming Timing = Transmission::DefaultTiming();

    // Outcome, valid once Finished has been emitted. CResult true means failed.
    bool CResult = true;
    bool StoppedByOperator = false;
    QString Reason;                // one line per address that failed; after a stop, why and every address
    QList<TAddressResult> Results; // one per address, in list order

    // Starts every address tickMs from now. When the process may not open the descriptors so many
    // connections need, nothing is sent and every address fails with the reason.
    void Start(int tickMs);
    // Makes room for the descriptors of so many connections at once: the soft limit goes up as
    // far as the hard one. False, with the reason, when that is not enough.
    static bool MakeRoomFor(qsizetype addresses, QString *why);
    // Runs to the end with a local event loop; returns CResult.
    bool StartHerUp();
    // Ends every address still running as failed.
    void Stop(const QString &why);
    bool IsRunning() const { return m_running > 0; }

signals:
    void AddressStarted(int number, const QString &address); // number counts from 1 in CIPList
    void Progress(qint64 sent, qint64 total);                // over all addresses
    void AddressFinished(const TAddressResult &result);
    void Finished(bool failed);

private:
    void partFinished();
    void finish();

    std::vector<std::unique_ptr<Transmission>> m_parts;
    std::vector<qint64> m_sent;
    qint64 m_sentOverAll = 0;
    qint64 m_total = 0;
    int m_running = 0;
    QString m_stopWhy;
};
