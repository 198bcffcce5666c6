// SPDX-License-Identifier: MIT
#pragma once

#include "bridgeconfig.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSqlQuery>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <list>
#include <map>
#include <memory>

class QTimer;

// What a door (the HTTP API, MQTT, the web page) asks of the signs, in velmarctl's words.
struct TJobRequest {
    QString Command;    // "send", "scroll-speed" …
    bool Group = false; // Target names a group rather than a sign
    QString Target;
    QJsonObject Fields;     // the subcommand's long options, and its operands by name
    QString Client;         // who asks (a token's name), for the log and idempotency
    QString IdempotencyKey; // a repeated request with the same key is the same job
};

struct TSubmitResult {
    enum class Status { Accepted, Refused, UnknownTarget, Conflict, StoreFailed };
    Status Status = Status::Refused;
    QString Job;
    QString Reason;        // why it was refused, one line per reason
    // The same, one object per fault: "field", where one field is at fault "rule", for a message
    // line "line" and "column", and always "message" (see the API's error body).
    QJsonArray Problems;
    bool Repeated = false; // the job of an earlier request with the same Idempotency-Key
};

// Every job, stored in SQLite before it is acknowledged and sent through the core transmission.
// One transmission per line at a time (a serial port has one owner, a sign one connection);
// different lines in parallel; urgent jobs first; a newer message for the same sign and number
// takes the place of an older one still waiting; failed sends are tried again with a growing
// pause; finished jobs are kept for the retention time and then dropped.
class TOutbox : public QObject {
    Q_OBJECT
public:
    explicit TOutbox(const TBridgeConfig &config, QObject *parent = nullptr);
    ~TOutbox() override;

    // Opens or creates the store at path and takes up what was not sent when it was last open.
    bool Open(const QString &path, QString *error);
    // Starts sending.
    void Start();

    // The one way in for every door: checks the request as velmarctl would, stores it and
    // only then says Accepted.
    TSubmitResult Submit(const TJobRequest &request);
    // The same, told to done once the job is stored: the requests of one turn of the event loop
    // are stored together, with one sync to the disk. done may be called before this returns.
    using TSubmitDone = std::function<void(const TSubmitResult &)>;
    void SubmitLater(const TJobRequest &request, TSubmitDone done);

    // The job as the API shows it; empty when there is none.
    QJsonObject Job(const QString &id) const;
    // The latest jobs, newest first, without their tries.
    QList<QJsonObject> Recent(int limit) const;
    // The last finished job of a sign: its id, result, reason and time; empty when none.
    QJsonObject LastResult(const QString &sign) const;
    // Each sign's result that finished at or after sinceMs (ms since the epoch), in the order
    // they finished: job, sign, command, result, reason and finished.
    QList<QJsonObject> FinishedSince(qint64 sinceMs) const;
    // Prometheus text: jobs by state, queue depth per line, send times, failures by reason.
    QByteArray Metrics() const;
    // Jobs not yet finished.
    int Pending() const { return int(m_pending.size()) + m_running.size(); }
    // Why the outbox cannot be written now, in plain words; empty while it can. Meanwhile nothing
    // is sent and no job is taken; it is tried again every second.
    QString FaultText() const;

signals:
    // A job's state became queued, sending, sent, failed or replaced (every sign of it had a
    // newer message take its place before it was sent).
    void JobChanged(const QString &job, const QString &state);
    // One sign of a job has finished: result is "sent", "failed" or "replaced".
    void SignFinished(const QString &job, const QString &sign, const QString &result, const QString &reason);

private:
    struct TTarget {
        QString Job;
        QString Sign;
        QString Command;
        QStringList Args;   // the values as they are stored
        QByteArray Input;   // a message's lines as a message file holds them
        QJsonObject Values; // the command's values, while the job is in memory since it was taken
        QByteArray Frame;   // built when it was taken, for a command whose frame does not change
        QString Line;
        bool Urgent = false;
        int Number = -1; // send: the message number; otherwise -1
        qint64 Seq = 0;
        int Attempts = 0;
        qint64 NextTry = 0;
    };
    struct TRun;
    // A request checked and waiting to be stored with the others of its turn.
    struct TPrepared {
        TJobRequest Request;
        QString Digest;
        QString Id;
        QList<TTarget> Targets;
        std::list<std::list<TTarget>::iterator> Replaced;
        TSubmitDone Done;
        qint64 Commit = 0; // the commit it was written in
    };
    // A send's end, as the outbox records it.
    struct TOutcome {
        TTarget Target;
        qint64 Started = 0;
        qint64 Now = 0;
        bool Failed = false;
        bool Retry = false;
        QString Why;
        qint64 Bytes = 0;
    };

    // Runs sql with values through a statement kept for it; row, when given, reads each row.
    using TRowReader = std::function<void(struct sqlite3_stmt *)>;
    bool exec(const QString &sql, const QVariantList &values = {}, QString *error = nullptr,
              const TRowReader &row = {}) const;
    // A transaction through the statements kept, rather than Qt's, which compiles them anew each
    // time. Ending it commits when ok, and rolls back what did not commit.
    bool beginTransaction(QString *error = nullptr);
    bool endTransaction(bool ok, QString *error = nullptr);
    void load();
    // Makes the journal as long as it will get, so that commits rewrite it rather than grow it.
    void reserveJournal();
    void pump();
    // Starts a send the outbox has marked as going out.
    void begin(const TTarget &target, qint64 started);
    // bytes: acknowledged by the sign's end (serial: written); cause: the reason shared by like
    // failures, when the transmission tells it.
    void ended(TRun *run, bool failed, const QString &reason, qint64 bytes, const QString &cause = {});
    // Checks request and builds its targets: Accepted with an empty Job when it is to be stored.
    TSubmitResult prepare(const TJobRequest &request, TPrepared &entry);
    // Whether request depends on one waiting to be stored.
    bool clashes(const TJobRequest &request) const;
    // Commits what waits; durableNow: syncs as it commits and answers at once.
    void flush(bool durableNow = false);
    // fdatasync of path, or of fd when it is open; the system's words, empty when done.
    static QString syncFile(const QString &path, int fd = -1);
    // Asks the syncing thread to sync what has been committed.
    void startSync();
    void syncLoop(); // the syncing thread's
    void synced(qint64 upTo, const QString &why);
    // The jobs committed up to upTo are on the disk: they are queued and answered.
    void settle(qint64 upTo);
    // Records the sends' ends waiting, in one transaction; false when the outbox could not take
    // them (the fault is set, and they wait on).
    bool recordAll();
    bool write(const TOutcome &outcome, QString &why);
    void apply(const TOutcome &outcome);
    void markJob(const QString &job);
    void requeue(const TTarget &target);
    void setFault(const QString &why);
    void retryFault();
    bool updateJob(const QString &job);
    void prune();
    void log(const QString &job, const QString &sign, const QString &what) const;
    static void writeLog(const QByteArray &lines); // lines gathered while m_logTo was set
    int retryDelay(int attempts) const;

    TBridgeConfig m_config;
    QString m_connection;
    std::list<TTarget> m_pending;       // waiting, in the order they go out: urgent first, then oldest
    QHash<QString, TRun *> m_running;   // by line
    QHash<QString, QString> m_jobState; // unfinished jobs' last told state
    // An unfinished job's signs by state, kept as they change so that its state is not counted
    // again in the store at every turn; sent are those of Total in none of the others.
    struct TCounts {
        qint64 Queued = 0, Sending = 0, Failed = 0, Replaced = 0, Total = 0;
        qint64 LastFinished = 0; // ms since the epoch; 0: none has finished
    };
    QHash<QString, TCounts> m_counts;
    qint64 m_seq = 0;
    bool m_started = false;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_pruneTimer = nullptr;
    QTimer *m_faultTimer = nullptr;
    std::list<TPrepared> m_batch;     // checked, to be stored at the end of this turn
    std::list<TPrepared> m_committed; // written, waiting for the sync that makes them durable
    bool m_flushQueued = false;
    bool m_recordQueued = false;
    bool m_jobsQueued = false;
    QSet<QString> m_dirtyJobs; // whose state is to be worked out at the end of this turn
    qint64 m_commits = 0;        // commits so far
    qint64 m_synced = 0;         // the last commit known to be on the disk
    qint64 m_requested = 0;      // the last commit the syncing thread was asked to sync
    QString m_walPath;
    int m_walFd = -1;
    struct TSyncer;
    std::unique_ptr<TSyncer> m_syncer;
    mutable struct sqlite3 *m_db = nullptr;                      // the connection's own handle
    mutable QHash<QString, struct sqlite3_stmt *> m_statements; // prepared once, by their text
    QSet<QString> m_lineSet;                         // the lines jobs may wait for
    QHash<QString, QString> m_lineOf;                // each configured sign's line, by its name
    qsizetype m_lines = 1;                           // their number
    mutable QByteArray *m_logTo = nullptr; // where log lines gather while a batch is told
    mutable int m_lastCode = 0;        // SQLite's code for the last failed statement
    QString m_fault;                   // SQLite's words for the last failed write; empty: none
    std::list<TOutcome> m_unrecorded;  // ends of sends still to be recorded, in order
    QSet<QString> m_staleJobs;         // jobs whose state is still to be written
    // Metrics since start.
    std::map<QString, qint64> m_failures; // by reason
    qint64 m_sendCount = 0;
    double m_sendSeconds = 0;
    std::map<double, qint64> m_sendBuckets; // upper bound in seconds: count at or below
};
