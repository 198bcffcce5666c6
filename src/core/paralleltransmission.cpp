// SPDX-License-Identifier: MIT
#include "paralleltransmission.h"

#include <QDir>
#include <QEventLoop>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// Sends one message to a list of addresses side by side, with one Transmission per address. Start
// checks that enough descriptors can be opened, builds and wires all the parts, then starts them.
// Their signals are passed on with list numbers and summed progress, and a count of running parts
// falls as each finishes. The last one triggers the joint outcome and the single Finished signal.
ParallelTransmission::ParallelTransmission(QObject *parent) : QObject(parent) {}

ParallelTransmission::~ParallelTransmission() = default;

void ParallelTransmission::Start(int tickMs)
{
    if (IsRunning())
        return;
    CResult = true;
    StoppedByOperator = false;
    Reason.clear();
    Results.clear();
    m_parts.clear();
    m_sent.assign(size_t(CIPList.size()), 0);
    m_sentOverAll = 0;
    if (CIPList.isEmpty()) {
        Reason = tr("The IP address list is empty: nothing was sent.");
        emit Finished(true);
        return;
    }
    // Refused before the first address rather than failing some of them half way.
    if (QString why; !MakeRoomFor(CIPList.size(), &why)) {
        for (const QString &address : std::as_const(CIPList))
            Results.append({address.trimmed(), true, tr("not sent: %1").arg(why), 0, 0, tr("not sent")});
        Reason = why;
        emit Finished(true);
        return;
    }
    for (qsizetype i = 0; i < CIPList.size(); ++i) {
        auto tx = std::make_unique<Transmission>();
        tx->OutComm = OutComm;
        tx->CPort = 10;
        tx->CIPList = {CIPList[i]};
        tx->Timing = Timing;
        const size_t index = size_t(i);
        connect(tx.get(), &Transmission::AddressStarted, this,
                [this, index](int, const QString &address) { emit AddressStarted(int(index) + 1, address); });
        // A part reports its own running total, so only the growth is added: going from 100 to 150
        // bytes adds 50 to the sum.
        connect(tx.get(), &Transmission::Progress, this, [this, index](qint64 sent, qint64) {
            m_sentOverAll += sent - m_sent[index];
            m_sent[index] = sent;
            emit Progress(m_sentOverAll, m_total);
        });
        connect(tx.get(), &Transmission::AddressFinished, this, &ParallelTransmission::AddressFinished);
        connect(tx.get(), &Transmission::Finished, this, [this] { partFinished(); });
        m_parts.push_back(std::move(tx));
    }
    m_total = m_parts.front()->Payload().size() * qint64(m_parts.size());
    // The full count is set before any part starts, so a part that ended at once could not bring
    // it to zero while others wait.
    m_running = int(m_parts.size());
    for (const auto &tx : m_parts)
        tx->Start(tickMs);
}

bool ParallelTransmission::MakeRoomFor(qsizetype addresses, QString *why)
{
#ifdef Q_OS_UNIX
    // Each connection holds its socket and the copy that watches it; the rest is what the process
    // has open already, and a margin for what it opens meanwhile.
    const qint64 open = QDir(QStringLiteral("/proc/self/fd"), QString(), QDir::NoSort,
                             QDir::AllEntries | QDir::NoDotAndDotDot)
                            .count();
    // With 100 addresses and 10 descriptors open this asks for 200 + 10 + 32 = 242.
    const rlim_t needed = rlim_t(2 * addresses + open + 32);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed)
        return true;
    // The soft limit goes right up to the hard one and stays there for the whole process. If that
    // is still too low, the message below names the raised limit.
    if (rlimit raised{limit.rlim_max, limit.rlim_max}; ::setrlimit(RLIMIT_NOFILE, &raised) == 0) {
        if (raised.rlim_cur >= needed)
            return true;
        limit = raised;
    }
    if (why)
        *why = tr("%1 addresses at once need about %2 open files, but this process may open only %3 "
                  "(its hard limit); raise it (ulimit -Hn) or send to fewer addresses at once")
                   .arg(addresses)
                   .arg(qulonglong(needed))
                   .arg(qulonglong(limit.rlim_cur));
    return false;
#else
    Q_UNUSED(addresses)
    Q_UNUSED(why)
    return true;
#endif
}

bool ParallelTransmission::StartHerUp()
{
    QEventLoop loop;
    connect(this, &ParallelTransmission::Finished, &loop, &QEventLoop::quit);
    Start(0);
    // An empty list or a refusal emits Finished inside Start, before the loop runs; entering it
    // then would wait for a signal already gone.
    if (IsRunning())
        loop.exec();
    return CResult;
}

void ParallelTransmission::Stop(const QString &why)
{
    if (!IsRunning())
        return;
    // Both are set before the parts are stopped, because finish reads them and may run as soon as
    // the last part ends.
    StoppedByOperator = true;
    m_stopWhy = why;
    for (const auto &tx : m_parts)
        tx->Stop(why);
}

void ParallelTransmission::partFinished()
{
    if (--m_running == 0)
        finish();
}

void ParallelTransmission::finish()
{
    bool failed = false;
    for (const auto &tx : m_parts) {
        Results.append(tx->Results);
        failed = failed || tx->CResult;
    }
    // A stop is told like one over a single connection: why, then what each address got.
    failed = Transmission::Summarize(Results, StoppedByOperator, Reason) || failed;
    if (StoppedByOperator)
        Reason = failed ? m_stopWhy + u'\n' + Reason : QString();
    Reason = Reason.trimmed();
    // Set before the signal, since StartHerUp returns it once Finished ends its loop.
    CResult = failed;
    emit Finished(failed);
}
