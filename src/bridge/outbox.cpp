// SPDX-License-Identifier: MIT
#include "outbox.h"

#include "commandrequest.h"
#include "core/blockinfo.h"
#include "core/transmission.h"
#include "outboxvfs.h"
#include "statefolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <numeric>
#include <sqlite3.h>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

// Wall-clock milliseconds, which still mean something after a restart and so can be stored in the
// database. Durations are measured with TRun's Clock instead, since the wall clock can be set back
// during a send.
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// A column that is NULL, zero or negative becomes JSON null, so a time that has not come yet is
// never shown as 1970. 1000 gives "1970-01-01T00:00:01.000Z".
QJsonValue timeValue(const QVariant &ms)
{
    if (ms.isNull() || ms.toLongLong() <= 0)
        return QJsonValue::Null;
    return QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), Qt::UTC).toString(Qt::ISODateWithMs);
}

// The time in milliseconds first, then 64 random bits: jobs made together have neighbouring ids,
// so that a turn's jobs are stored in a few pages of the index rather than one page each.
QString newJobId(qint64 nowMs)
{
    quint32 words[2];
    QRandomGenerator::system()->fillRange(words);
    return QString::number(quint64(nowMs), 16).rightJustified(11, u'0') +
           QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// The request's own words, for Idempotency-Key: the same key with other words is not the same job.
QString digestOf(const TJobRequest &r)
{
    // QJsonObject keeps its keys sorted, so the same fields in another order give the same digest.
    // Client and key stay out of it, because Submit finds the stored job by those two and then
    // compares the digests.
    QJsonObject o{{QStringLiteral("command"), r.Command},
                  {QStringLiteral("group"), r.Group},
                  {QStringLiteral("target"), r.Target},
                  {QStringLiteral("fields"), r.Fields}};
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(o).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
            .toHex());
}

// A column of the row a statement stands on.
QString columnText(sqlite3_stmt *q, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, i)), sqlite3_column_bytes(q, i));
}

QVariant columnValue(sqlite3_stmt *q, int i)
{
    switch (sqlite3_column_type(q, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(q, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(q, i);
    default:
        return columnText(q, i);
    }
}

// A JSON array of the texts, written directly: building a JSON document for it cost more than
// the statement that stores it. Read back by textList.
QString jsonText(const QStringList &list)
{
    QString out;
    out.reserve(2 + std::accumulate(list.begin(), list.end(), qsizetype(0),
                                    [](qsizetype n, const QString &s) { return n + s.size() + 3; }));
    out += u'[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i)
            out += u',';
        out += u'"';
        for (const QChar c : list[i]) {
            const char16_t u = c.unicode();
            if (u == u'"' || u == u'\\') {
                out += u'\\';
                out += c;
            } else if (u < 0x20) {
                out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
        out += u'"';
    }
    out += u']';
    return out;
}

QStringList textList(const QString &json)
{
    QStringList list;
    for (const QJsonValue &v : QJsonDocument::fromJson(json.toUtf8()).array())
        list.append(v.toString());
    return list;
}

// A failure's cause as one of a fixed set of labels, so that metrics stay a short list whatever
// the reasons say.
QString causeLabel(const QString &line, const QString &text)
{
    static const std::pair<const char *, const char *> words[] = {
        {"no connection within", "connect_timeout"},
        {"no connection", "connect_failed"},
        {"reset by the far end", "reset"},
        {"never acknowledged", "unacknowledged"},
        {"cut off by the", "send_limit"},
        {"writing failed", "write_failed"},
        {"closed", "closed"},
        {"connection lost", "closed"},
        {"no longer in the configuration", "unconfigured"},
        {"bridge stopped", "interrupted"},
    };
    for (const auto &[phrase, label] : words)
        if (text.contains(QLatin1String(phrase)))
            return QLatin1String(label);
    if (line.startsWith(u"printer "))
        return QStringLiteral("printer");
    if (line.startsWith(u"serial "))
        return QStringLiteral("serial");
    return QStringLiteral("other");
}

QString promEscape(QString s)
{
    // The backslash has to be first: done later, it would double the backslashes that the other
    // two replacements put in. The text a"b becomes a\"b.
    return s.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(u'\n', QStringLiteral("\\n"));
}

// Journal frames between checkpoints: a checkpoint holds up the event loop while it syncs the
// outbox, so seldom rather than every few hundred jobs.
constexpr int checkpointFrames = 8000;

// Upper bounds in seconds of the send histogram. The +Inf bucket is not listed, as Metrics writes
// it from the total count.
constexpr double sendBounds[] = {0.1, 0.25, 0.5, 1, 2.5, 5, 10, 30, 60, 120, 300};

} // namespace

struct TOutbox::TSyncer {
    std::mutex Lock;
    std::condition_variable Wake;
    qint64 Wanted = 0; // the last commit asked to be on the disk
    bool Stop = false;
    std::thread Thread;
};

// One send under way, held in m_running under its line from begin until ended deletes it. Tx is
// set for a send over TCP or a serial device, Printer for a printer, and neither when begin fails
// before it gets that far. Started is wall-clock time for the database, Clock measures the
// duration.
struct TOutbox::TRun {
    TTarget Target;
    std::unique_ptr<Transmission> Tx;
    QProcess *Printer = nullptr;
    qint64 Started = 0;
    QElapsedTimer Clock;
};

TOutbox::TOutbox(const TBridgeConfig &config, QObject *parent)
    : QObject(parent), m_config(config), m_retryTimer(new QTimer(this)), m_pruneTimer(new QTimer(this)),
      m_faultTimer(new QTimer(this))
{
    m_connection = QStringLiteral("velmar-outbox-%1").arg(quintptr(this));
    m_retryTimer->setSingleShot(true);
    m_syncer = std::make_unique<TSyncer>();
    m_syncer->Thread = std::thread([this] { syncLoop(); });
    m_faultTimer->setInterval(1000);
    connect(m_faultTimer, &QTimer::timeout, this, &TOutbox::retryFault);
    connect(m_retryTimer, &QTimer::timeout, this, &TOutbox::pump);
    connect(m_pruneTimer, &QTimer::timeout, this, &TOutbox::prune);
    for (double b : sendBounds)
        m_sendBuckets[b] = 0;
    for (const TSignEntry &s : m_config.Signs) {
        m_lineOf.insert(s.Name, s.Route.Line());
        m_lineSet.insert(m_lineOf.value(s.Name));
    }
    m_lines = std::max<qsizetype>(1, m_lineSet.size());
}

TOutbox::~TOutbox()
{
    for (TRun *run : std::as_const(m_running)) {
        if (run->Tx)
            run->Tx->disconnect(this);
        delete run;
    }
    m_running.clear();
    {
        std::lock_guard lock(m_syncer->Lock);
        m_syncer->Stop = true;
    }
    m_syncer->Wake.notify_one();
    m_syncer->Thread.join();
#ifdef Q_OS_UNIX
    if (m_walFd >= 0)
        ::close(m_walFd);
#endif
    // SQLite closes a connection only once its statements are gone.
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool TOutbox::exec(const QString &sql, const QVariantList &values, QString *error, const TRowReader &row) const
{
    auto fail = [&](const QString &words, int code) {
        if (error)
            *error = words;
        m_lastCode = code & 0xff;
        std::fprintf(stderr, "velmar-bridge: store: %s\n", qPrintable(words));
        return false;
    };
    if (!m_db) {
        const QVariant handle = QSqlDatabase::database(m_connection, false).driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.isValid())
            return fail(QStringLiteral("the outbox is not open"), SQLITE_MISUSE);
        m_db = *static_cast<sqlite3 *const *>(handle.constData());
    }
    // Each statement is prepared once and kept: compiling it again for every job costs more than
    // running it.
    sqlite3_stmt *statement = m_statements.value(sql);
    if (!statement) {
        const QByteArray text = sql.toUtf8();
        // A statement that cannot be prepared has SQLite's own words.
        if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
        }
        m_statements.insert(sql, statement);
    }
    int rc = SQLITE_OK;
    for (qsizetype i = 0; i < values.size() && rc == SQLITE_OK; ++i) {
        const QVariant &v = values[i];
        const int at = int(i) + 1;
        if (v.isNull()) {
            rc = sqlite3_bind_null(statement, at);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(statement, at, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(statement, at, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc = sqlite3_bind_blob64(statement, at, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            // As UTF-8, the outbox's own encoding: SQLite's conversion from UTF-16 costs more
            // than Qt's.
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            if (row)
                row(statement);
    }
    const bool done = rc == SQLITE_DONE;
    const QString words = done ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    const int code = sqlite3_errcode(m_db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done || fail(words, code);
}

bool TOutbox::beginTransaction(QString *error)
{
    return exec(QStringLiteral("BEGIN"), {}, error);
}

bool TOutbox::endTransaction(bool ok, QString *error)
{
    if (ok && exec(QStringLiteral("COMMIT"), {}, error))
        return true;
    // A commit that failed may have been rolled back already: the words are those of what
    // failed, and no rollback of nothing is told.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool TOutbox::Open(const QString &path, QString *error)
{
    m_walPath = path + QStringLiteral("-wal");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // SQLite follows links and makes its journal files with the database's mode: the database is
    // made 0600 before SQLite sees it, and none of its files may be a link.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        if (!TStateFolder::CheckFile(path + QLatin1String(suffix), error))
            return false;
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("cannot open the outbox %1: %2").arg(path, qt_error_string(errno));
        return false;
    }
    // One an earlier bridge made readable by others is closed to them now.
    ::fchmod(fd, 0600);
    ::close(fd);
    for (const char *suffix : {"-wal", "-shm"})
        ::chmod(QFile::encodeName(path + QLatin1String(suffix)).constData(), 0600);
#endif
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // Through the outbox's own way to its files (see TOutboxVfs), named in a URI.
    db.setDatabaseName(QStringLiteral("file:%1?vfs=%2")
                           .arg(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")),
                                QLatin1String(TOutboxVfs::Name())));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI"));
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("cannot open the outbox %1: %2").arg(path, db.lastError().text());
        return false;
    }
    // WAL, one writer. A job is synced to the disk before it is acknowledged (see Submit); what
    // its sends change afterwards survives a crash of the bridge, and at worst a power failure
    // sends it once more rather than losing it.
    const QStringList setup = {
        // The folder's lock makes this bridge the outbox's only user: it holds the file's lock
        // for as long as it runs, rather than taking it again for every job.
        QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"),
        QStringLiteral("PRAGMA journal_mode=WAL"),
        QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(checkpointFrames),
        QStringLiteral("PRAGMA synchronous=NORMAL"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS jobs (id TEXT PRIMARY KEY, created INTEGER NOT NULL, "
            "command TEXT NOT NULL, grp INTEGER NOT NULL, target TEXT NOT NULL, fields TEXT NOT NULL, "
            "client TEXT, idem TEXT, digest TEXT, state TEXT NOT NULL, finished INTEGER)"),
        QStringLiteral(
            "CREATE UNIQUE INDEX IF NOT EXISTS jobs_idem ON jobs(client, idem) WHERE idem IS NOT NULL"),
        // Indexes of what has finished hold only what has: a new job costs them nothing.
        QStringLiteral("DROP INDEX IF EXISTS jobs_finished"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS jobs_done ON jobs(finished) WHERE finished IS NOT NULL"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS targets (job TEXT NOT NULL, sign TEXT NOT NULL, seq INTEGER NOT "
            "NULL, "
            "line TEXT NOT NULL, route TEXT NOT NULL, args TEXT NOT NULL, input BLOB, urgent INTEGER NOT "
            "NULL, "
            "number INTEGER NOT NULL, state TEXT NOT NULL, result TEXT, reason TEXT, "
            "acknowledged INTEGER NOT NULL DEFAULT 0, attempts INTEGER NOT NULL DEFAULT 0, "
            "next_try INTEGER NOT NULL DEFAULT 0, queued INTEGER, started INTEGER, finished INTEGER, "
            "PRIMARY KEY (job, sign))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS targets_state ON targets(state)"),
        QStringLiteral("DROP INDEX IF EXISTS targets_sign"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS targets_done ON targets(sign, finished) WHERE finished IS NOT NULL"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS attempts (job TEXT NOT NULL, sign TEXT NOT NULL, n INTEGER NOT NULL, "
            "started INTEGER, finished INTEGER, result TEXT, reason TEXT, acknowledged INTEGER)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_job ON attempts(job)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS health (k INTEGER PRIMARY KEY, at INTEGER)"),
    };
    auto damaged = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("the outbox %1 is damaged; SQLite says \"%2\". Move it aside "
                                    "(mv %1 %1.damaged) and start again with an empty outbox: the jobs it "
                                    "held are not sent. sqlite3 %1.damaged .recover may save what can be read.")
                         .arg(path, why);
        return false;
    };
    for (const QString &sql : setup) {
        QString why;
        if (!exec(sql, {}, &why)) {
            // SQLITE_CORRUPT and SQLITE_NOTADB.
            if (m_lastCode == 11 || m_lastCode == 26)
                return damaged(why);
            if (error)
                *error = QStringLiteral("cannot set up the outbox %1: %2").arg(path, why);
            return false;
        }
    }
    {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA quick_check(1)")) || !check.next())
            return damaged(check.lastError().databaseText());
        if (check.value(0).toString() != u"ok")
            return damaged(check.value(0).toString());
    }
    load();
#ifdef Q_OS_UNIX
    // The journal stays open for the syncs: while this bridge holds the outbox it is the same
    // file, reused after each checkpoint.
    m_walFd = ::open(QFile::encodeName(m_walPath).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    reserveJournal();
#endif
    return true;
}

void TOutbox::reserveJournal()
{
#ifdef Q_OS_UNIX
    // A sync of a file that grows also writes the file system's journal, and costs about twice
    // one that rewrites blocks it has: until its first checkpoint every commit would grow the
    // journal. It is made as long as it gets between checkpoints, with zeroes past its last
    // frame, which SQLite reads as the end of the log (as it does the stale frames it leaves
    // after a checkpoint). Only where there is room to spare: a disk nearly full is left for
    // the jobs.
    struct stat st {};
    if (m_walFd < 0 || ::fstat(m_walFd, &st) != 0)
        return;
    int pageSize = 4096;
    if (sqlite3_stmt *q = nullptr; sqlite3_prepare_v2(m_db, "PRAGMA page_size", -1, &q, nullptr) == SQLITE_OK) {
        if (sqlite3_step(q) == SQLITE_ROW)
            pageSize = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    // The header, the frames up to a checkpoint and the commit that passes it.
    const off_t length = 32 + off_t(checkpointFrames + 512) * (pageSize + 24);
    if (st.st_size >= length)
        return;
    struct statvfs fs {};
    if (::fstatvfs(m_walFd, &fs) != 0 || off_t(fs.f_bavail) * off_t(fs.f_frsize) < 4 * length)
        return;
    const QByteArray zeroes(1 << 20, '\0');
    for (off_t at = st.st_size; at < length;) {
        const size_t n = size_t(std::min<off_t>(zeroes.size(), length - at));
        const ssize_t written = ::pwrite(m_walFd, zeroes.constData(), n, at);
        if (written <= 0) {
            // Left as it was: it grows as it would have.
            if (::ftruncate(m_walFd, st.st_size) != 0)
                std::fprintf(stderr, "velmar-bridge: store: cannot shorten the journal again: %s\n",
                             qPrintable(qt_error_string(errno)));
            return;
        }
        at += written;
    }
    ::fdatasync(m_walFd);
#endif
}

void TOutbox::load()
{
    // A send that was under way when the bridge stopped is sent again from the start: the sign
    // takes a whole frame again, never the rest of one.
    const qint64 now = nowMs();
    exec(QStringLiteral(
             "INSERT INTO attempts (job, sign, n, started, finished, result, reason, acknowledged) "
             "SELECT job, sign, attempts, started, ?, 'failed', 'the bridge stopped during the send', 0 "
             "FROM targets WHERE state = 'sending'"),
         {now});
    exec(QStringLiteral("UPDATE targets SET state = 'queued' WHERE state = 'sending'"));
    exec(QStringLiteral("UPDATE jobs SET state = 'queued' WHERE state = 'sending'"));
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.exec(QStringLiteral("SELECT job, sign, seq, line, args, input, urgent, number, attempts, next_try "
                          "FROM targets WHERE state = 'queued' ORDER BY urgent DESC, seq"));
    while (q.next()) {
        TTarget t;
        t.Job = q.value(0).toString();
        t.Sign = q.value(1).toString();
        t.Seq = q.value(2).toLongLong();
        t.Line = q.value(3).toString();
        t.Args = textList(q.value(4).toString());
        t.Input = q.value(5).toByteArray();
        t.Urgent = q.value(6).toBool();
        t.Number = q.value(7).toInt();
        t.Attempts = q.value(8).toInt();
        t.NextTry = q.value(9).toLongLong();
        m_pending.push_back(t);
        m_jobState[t.Job] = QStringLiteral("queued");
        // A sign gone from the configuration still has its line, until its jobs end.
        m_lineSet.insert(t.Line);
        m_lines = m_lineSet.size();
    }
    QSqlQuery c(QSqlDatabase::database(m_connection, false));
    c.exec(QStringLiteral(
        "SELECT t.job, j.command FROM targets t JOIN jobs j ON j.id = t.job WHERE t.state = 'queued'"));
    QHash<QString, QString> commands;
    while (c.next())
        commands[c.value(0).toString()] = c.value(1).toString();
    for (TTarget &t : m_pending)
        t.Command = commands.value(t.Job);
    QSqlQuery s(QSqlDatabase::database(m_connection, false));
    s.exec(QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM targets"));
    if (s.next())
        m_seq = s.value(0).toLongLong();
    if (!m_pending.empty())
        std::fprintf(stderr, "velmar-bridge: %d sends not yet done are taken up again\n",
                     int(m_pending.size()));
}

// Until this is called, Submit stores jobs but sends nothing. Open has to come before it, because
// prune works on the database at once.
void TOutbox::Start()
{
    m_started = true;
    prune();
    // A tenth of the retention time, but no less than a second and no more than an hour. Seven
    // days would give 60480000 ms and are held to 3600000; five seconds would give 500 and are
    // raised to 1000.
    m_pruneTimer->start(std::clamp<qint64>(m_config.RetentionMs / 10, 1000, 3600 * 1000));
    QTimer::singleShot(0, this, &TOutbox::pump);
}

namespace {

QString problemLines(const QJsonArray &problems)
{
    QStringList out;
    for (const QJsonValue &p : problems)
        out.append(p.toObject().value(QStringLiteral("message")).toString());
    return out.join(u'\n');
}

} // namespace

TSubmitResult TOutbox::prepare(const TJobRequest &request, TPrepared &entry)
{
    TSubmitResult result;
    const TSignEntry *sign = request.Group ? nullptr : m_config.Sign(request.Target);
    const TGroupEntry *group = request.Group ? m_config.Group(request.Target) : nullptr;
    if (!sign && !group) {
        result.Status = TSubmitResult::Status::UnknownTarget;
        result.Reason = request.Group ? QStringLiteral("no group is called \"%1\"").arg(request.Target)
                                      : QStringLiteral("no sign is called \"%1\"").arg(request.Target);
        return result;
    }
    if (!TCommandRequest::IsCommand(request.Command)) {
        result.Status = TSubmitResult::Status::UnknownTarget;
        result.Reason = QStringLiteral("no command is called \"%1\"").arg(request.Command);
        return result;
    }
    if (!m_fault.isEmpty()) {
        result.Status = TSubmitResult::Status::StoreFailed;
        result.Reason = FaultText();
        return result;
    }
    // Only a repeated key asks what the request said.
    const QString digest = request.IdempotencyKey.isEmpty() ? QString() : digestOf(request);
    if (!request.IdempotencyKey.isEmpty()) {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral("SELECT id, digest FROM jobs WHERE client = ? AND idem = ?"));
        q.addBindValue(request.Client);
        q.addBindValue(request.IdempotencyKey);
        if (q.exec() && q.next()) {
            if (q.value(1).toString() != digest) {
                result.Status = TSubmitResult::Status::Conflict;
                result.Reason = QStringLiteral("this Idempotency-Key was given before with another request");
                return result;
            }
            result.Status = TSubmitResult::Status::Accepted;
            result.Job = q.value(0).toString();
            result.Repeated = true;
            return result;
        }
    }

    // Every sign's arguments and frame before anything is stored: a request is taken whole or
    // not at all.
    QList<TTarget> targets;
    QList<const TSignEntry *> signs;
    if (sign)
        signs.append(sign);
    else
        for (const QString &name : group->Signs)
            signs.append(m_config.Sign(name));
    const bool urgent = request.Fields.contains(QStringLiteral("urgent")) &&
                        !request.Fields.value(QStringLiteral("urgent")).isNull();
    int number = -1;
    if (request.Command == u"send")
        number = request.Fields.contains(QStringLiteral("number"))
                     ? request.Fields.value(QStringLiteral("number")).toVariant().toString().toInt()
                     : 1;
    QJsonArray problems;
    QSet<QString> told;
    const bool clock = TCommandModel::Find(request.Command)->Target == TCommandTarget::Line;
    for (const TSignEntry *s : std::as_const(signs)) {
        TTarget t;
        t.Sign = s->Name;
        t.Command = request.Command;
        t.Line = m_lineOf.value(s->Name);
        t.Urgent = urgent;
        t.Number = number;
        QString why;
        QByteArray frame;
        QJsonArray found;
        if (!TCommandRequest::Values(request.Command, request.Fields, s->Address, t.Values, &why, &found) ||
            !TCommandRequest::Frame(request.Command, t.Values, frame, &why, &found)) {
            // In a group each sign has its own address, so its reasons name it; each is told once.
            // A refusal is never left without a reason, or the request would be taken without
            // this sign.
            if (found.isEmpty())
                found.append(QJsonObject{{QStringLiteral("message"), why}});
            for (const QJsonValue &v : std::as_const(found)) {
                QJsonObject p = v.toObject();
                const QString message = p.value(QStringLiteral("message")).toString();
                const QString named = group ? s->Name + QStringLiteral(": ") + message : message;
                if (told.contains(named))
                    continue;
                told.insert(named);
                p.insert(QStringLiteral("message"), named);
                problems.append(p);
            }
            continue;
        }
        t.Args = TCommandRequest::Stored(request.Command, t.Values, t.Input);
        // The clock's frame holds the time it goes out; any other is the same then as now.
        if (!clock && frame.size() <= 4096)
            t.Frame = frame;
        targets.append(t);
    }
    if (!problems.isEmpty()) {
        result.Status = TSubmitResult::Status::Refused;
        result.Problems = problems;
        result.Reason = problemLines(problems);
        return result;
    }

    entry.Request = request;
    entry.Digest = digest;
    entry.Targets = targets;
    result.Status = TSubmitResult::Status::Accepted;
    return result;
}

TSubmitResult TOutbox::Submit(const TJobRequest &request)
{
    TSubmitResult result;
    SubmitLater(request, [&result](const TSubmitResult &r) { result = r; });
    flush(true);
    return result;
}

bool TOutbox::clashes(const TJobRequest &request) const
{
    QStringList signs;
    if (request.Command == u"send") {
        if (request.Group) {
            if (const TGroupEntry *g = m_config.Group(request.Target))
                signs = g->Signs;
        } else {
            signs = {request.Target};
        }
    }
    const int number = request.Fields.contains(QStringLiteral("number"))
                           ? request.Fields.value(QStringLiteral("number")).toVariant().toString().toInt()
                           : 1;
    for (const std::list<TPrepared> *waiting : {&m_batch, &m_committed})
    for (const TPrepared &p : *waiting) {
        if (!request.IdempotencyKey.isEmpty() && p.Request.Client == request.Client &&
            p.Request.IdempotencyKey == request.IdempotencyKey)
            return true;
        for (const TTarget &t : p.Targets)
            if (t.Number >= 0 && t.Number == number && signs.contains(t.Sign))
                return true;
    }
    return false;
}

void TOutbox::SubmitLater(const TJobRequest &request, TSubmitDone done)
{
    // A request that depends on one still waiting to be stored (the same Idempotency-Key, or a
    // message that replaces it) comes after that one is stored.
    if (clashes(request))
        flush(true);
    TPrepared entry;
    const TSubmitResult result = prepare(request, entry);
    if (result.Status != TSubmitResult::Status::Accepted || !result.Job.isEmpty()) {
        done(result);
        return;
    }
    entry.Done = std::move(done);
    m_batch.push_back(std::move(entry));
    // Whatever else comes in this turn of the event loop is stored with it, in one commit.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, [this] {
            // A lone job with no sync under way has nothing to share a sync with: it syncs as it
            // commits, without the way to the syncing thread and back.
            flush(m_batch.size() == 1 && m_committed.empty() && m_requested <= m_synced);
        });
    }
}

void TOutbox::flush(bool durableNow)
{
    m_flushQueued = false;
    if (m_batch.empty()) {
        if (durableNow && !m_committed.empty()) {
            const QString why = syncFile(m_walPath, m_walFd);
            if (!why.isEmpty())
                return synced(m_commits, why);
            settle(m_commits);
        }
        return;
    }
    std::list<TPrepared> batch;
    batch.swap(m_batch);
    const qint64 now = nowMs();
    const qint64 seqBefore = m_seq;
    // Written now, on the disk once the next sync of the journal has ended: the jobs of every
    // turn meanwhile share that one sync. One that must be on the disk at once syncs as it
    // commits, and so makes every earlier one durable too.
    if (durableNow)
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
    QString why;
    bool ok = beginTransaction(&why);
    for (TPrepared &entry : batch) {
        const TJobRequest &request = entry.Request;
        entry.Id = newJobId(now);
        const QString &id = entry.Id;
        ok = ok && exec(QStringLiteral("INSERT INTO jobs (id, created, command, grp, target, fields, client, idem, "
                                       "digest, state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'queued')"),
                        {id, now, request.Command, int(request.Group), request.Target,
                         QString::fromUtf8(QJsonDocument(request.Fields).toJson(QJsonDocument::Compact)),
                         request.Client,
                         request.IdempotencyKey.isEmpty() ? QVariant() : QVariant(request.IdempotencyKey),
                         entry.Digest.isEmpty() ? QVariant() : QVariant(entry.Digest)},
                        &why);
        // A newer message for the same sign and number takes the place of one still waiting.
        for (TTarget &t : entry.Targets) {
            t.Job = id;
            t.Seq = ++m_seq;
            const TSignEntry *s = m_config.Sign(t.Sign);
            ok = ok && exec(QStringLiteral("INSERT INTO targets (job, sign, seq, line, route, args, input, "
                                           "urgent, number, state, queued) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'queued', ?)"),
                            {id, t.Sign, t.Seq, t.Line,
                             s->Route.Kind == TSignRoute::Kind::Serial ? s->Route.Text() : t.Line, jsonText(t.Args),
                             t.Input,
                             int(t.Urgent), t.Number, now},
                            &why);
            if (t.Number < 0)
                continue;
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
                if (it->Sign == t.Sign && it->Command == u"send" && it->Number == t.Number)
                    entry.Replaced.push_back(it);
        }
        for (auto it : entry.Replaced)
            ok = ok &&
                 exec(QStringLiteral(
                          "UPDATE targets SET state = 'replaced', result = 'replaced', reason = ?, finished = ? "
                          "WHERE job = ? AND sign = ?"),
                      {QStringLiteral("replaced by job %1, a newer message %2 for this sign")
                           .arg(id)
                           .arg(it->Number),
                       now, it->Job, it->Sign},
                      &why);
    }
    const bool stored = endTransaction(ok, &why);
    if (durableNow)
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (!stored) {
        m_seq = seqBefore;
        setFault(why);
        TSubmitResult refused;
        refused.Status = TSubmitResult::Status::StoreFailed;
        refused.Reason = FaultText();
        for (TPrepared &entry : batch)
            entry.Done(refused);
        return;
    }

    // What the newer messages replace is not sent from now on; the new jobs wait for the sync.
    ++m_commits;
    for (TPrepared &entry : batch) {
        const QString &id = entry.Id;
        TCounts &counts = m_counts[id];
        counts.Queued = counts.Total = entry.Targets.size();
        QSet<QString> touched;
        for (auto it : entry.Replaced) {
            const TTarget old = *it;
            m_pending.erase(it);
            if (auto c = m_counts.find(old.Job); c != m_counts.end()) {
                --c->Queued;
                ++c->Replaced;
                c->LastFinished = std::max(c->LastFinished, now);
            }
            log(old.Job, old.Sign, QStringLiteral("replaced by job %1").arg(id));
            emit SignFinished(old.Job, old.Sign, QStringLiteral("replaced"),
                              QStringLiteral("replaced by job %1").arg(id));
            touched.insert(old.Job);
        }
        entry.Replaced.clear();
        for (const QString &job : std::as_const(touched))
            if (!updateJob(job))
                m_staleJobs.insert(job);
        entry.Commit = m_commits;
        m_committed.push_back(std::move(entry));
    }
    if (durableNow)
        settle(m_commits);
    else
        startSync();
}

QString TOutbox::syncFile(const QString &path, int openFd)
{
#ifdef Q_OS_UNIX
    // A journal that is no longer linked would be synced in vain: the one at path is taken then.
    struct stat st {};
    if (openFd >= 0 && (::fstat(openFd, &st) != 0 || st.st_nlink == 0))
        openFd = -1;
    const int fd =
        openFd >= 0 ? openFd : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return qt_error_string(errno);
    const int rc = ::fdatasync(fd);
    const int e = errno;
    if (fd != openFd)
        ::close(fd);
    return rc == 0 ? QString() : qt_error_string(e);
#else
    Q_UNUSED(path);
    Q_UNUSED(openFd);
    return {};
#endif
}

void TOutbox::startSync()
{
    if (m_committed.empty() || m_committed.back().Commit <= m_requested)
        return;
    m_requested = m_committed.back().Commit;
    {
        std::lock_guard lock(m_syncer->Lock);
        m_syncer->Wanted = m_requested;
    }
    m_syncer->Wake.notify_one();
}

void TOutbox::syncLoop()
{
    // The syncs run beside the event loop, which meanwhile takes and commits the next requests;
    // what was committed during one sync is synced straight after it, without waiting for the
    // event loop to ask, so that the disk is kept busy while jobs come.
    qint64 done = 0;
    for (;;) {
        qint64 upTo = 0;
        {
            std::unique_lock lock(m_syncer->Lock);
            m_syncer->Wake.wait(lock, [&] { return m_syncer->Stop || m_syncer->Wanted > done; });
            if (m_syncer->Stop)
                return;
            upTo = m_syncer->Wanted;
        }
        const QString why = syncFile(m_walPath, m_walFd);
        done = upTo;
        QMetaObject::invokeMethod(this, [this, upTo, why] { synced(upTo, why); }, Qt::QueuedConnection);
    }
}

void TOutbox::synced(qint64 upTo, const QString &why)
{
    if (why.isEmpty()) {
        settle(upTo);
        return;
    }
    // Not on the disk: not taken. What was written is taken back, so that no restart sends it.
    m_synced = std::max(m_synced, upTo);
    setFault(why);
    TSubmitResult refused;
    refused.Status = TSubmitResult::Status::StoreFailed;
    refused.Reason = FaultText();
    while (!m_committed.empty() && m_committed.front().Commit <= upTo) {
        TPrepared entry = std::move(m_committed.front());
        m_committed.pop_front();
        m_counts.remove(entry.Id);
        exec(QStringLiteral("DELETE FROM targets WHERE job = ?"), {entry.Id});
        exec(QStringLiteral("DELETE FROM jobs WHERE id = ?"), {entry.Id});
        entry.Done(refused);
    }
}

void TOutbox::settle(qint64 upTo)
{
    m_synced = std::max(m_synced, upTo);
    std::list<TPrepared> durable;
    while (!m_committed.empty() && m_committed.front().Commit <= upTo) {
        durable.splice(durable.end(), m_committed, m_committed.begin());
        const TPrepared &entry = durable.back();
        for (const TTarget &t : std::as_const(entry.Targets)) {
            // Urgent ones go before every waiting one that is not urgent.
            auto at = m_pending.end();
            if (t.Urgent)
                at = std::find_if(m_pending.begin(), m_pending.end(), [](const TTarget &p) { return !p.Urgent; });
            m_pending.insert(at, t);
        }
    }
    if (durable.empty())
        return;
    // The jobs' lines in one write, before any of them is answered.
    {
        QByteArray lines;
        m_logTo = &lines;
        for (const TPrepared &entry : durable)
            for (const TTarget &t : entry.Targets)
                log(entry.Id, t.Sign, QStringLiteral("queued (%1)").arg(t.Command));
        m_logTo = nullptr;
        writeLog(lines);
    }
    for (TPrepared &entry : durable) {
        const QString &id = entry.Id;
        m_jobState[id] = QStringLiteral("queued");
        emit JobChanged(id, QStringLiteral("queued"));
        TSubmitResult accepted;
        accepted.Status = TSubmitResult::Status::Accepted;
        accepted.Job = id;
        entry.Done(accepted);
    }
    if (m_started)
        QTimer::singleShot(0, this, &TOutbox::pump);
}

void TOutbox::pump()
{
    // Every line busy: nothing to look for in a long queue.
    if (!m_fault.isEmpty() || m_running.size() >= m_lines)
        return;
    const qint64 now = nowMs();
    qint64 nextTry = 0;
    QList<TTarget> starting;
    QSet<QString> taken;
    for (auto it = m_pending.begin(); it != m_pending.end() && m_running.size() + taken.size() < m_lines;) {
        if (m_running.contains(it->Line) || taken.contains(it->Line)) {
            ++it;
            continue;
        }
        if (it->NextTry > now) {
            nextTry = nextTry ? std::min(nextTry, it->NextTry) : it->NextTry;
            ++it;
            continue;
        }
        taken.insert(it->Line);
        starting.append(*it);
        starting.last().Attempts += 1;
        it = m_pending.erase(it);
    }
    if (nextTry)
        m_retryTimer->start(int(std::clamp<qint64>(nextTry - now, 0, 24 * 3600 * 1000)));
    if (starting.isEmpty())
        return;
    // Nothing goes out that the outbox could not mark as going out: after a restart it would be
    // sent again. The sends of one turn (a group's signs) are marked in one transaction.
    QString why;
    bool ok = beginTransaction(&why);
    for (const TTarget &t : std::as_const(starting))
        ok = ok && exec(QStringLiteral("UPDATE targets SET state = 'sending', attempts = ?, started = ? "
                                       "WHERE job = ? AND sign = ?"),
                        {t.Attempts, now, t.Job, t.Sign}, &why);
    ok = endTransaction(ok, &why);
    if (!ok) {
        for (TTarget t : std::as_const(starting)) {
            t.Attempts -= 1;
            requeue(t);
        }
        setFault(why);
        return;
    }
    for (const TTarget &t : std::as_const(starting))
        if (auto c = m_counts.find(t.Job); c != m_counts.end()) {
            --c->Queued;
            ++c->Sending;
        }
    // Their lines in one write.
    QByteArray lines;
    m_logTo = &lines;
    for (const TTarget &t : std::as_const(starting))
        begin(t, now);
    m_logTo = nullptr;
    writeLog(lines);
}

void TOutbox::begin(const TTarget &target, qint64 started)
{
    auto *run = new TRun;
    run->Target = target;
    run->Started = started;
    run->Clock.start();
    QString why;
    m_running.insert(target.Line, run);
    log(target.Job, target.Sign,
        run->Target.Attempts > 1 ? QStringLiteral("sending, attempt %1").arg(run->Target.Attempts)
                                 : QStringLiteral("sending"));
    markJob(target.Job);

    const TSignEntry *sign = m_config.Sign(target.Sign);
    if (!sign) {
        // The sign left the configuration while its job waited.
        QTimer::singleShot(0, this, [this, run] {
            ended(run, true, QStringLiteral("the sign is no longer in the configuration"), 0);
        });
        return;
    }
    if (sign->Route.Kind == TSignRoute::Kind::Printer) {
        // Printing draws pages, which takes the print system this program does without:
        // velmarctl prints the same subcommand with the same arguments.
        run->Printer = new QProcess(this);
        run->Printer->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/velmarctl"));
        QStringList args{target.Command};
        args += QStringList{QStringLiteral("--printer"), sign->Route.Printer};
        args += target.Args;
        run->Printer->setArguments(args);
        connect(run->Printer, &QProcess::finished, this, [this, run](int code, QProcess::ExitStatus status) {
            const QString err = QString::fromLocal8Bit(run->Printer->readAllStandardError()).trimmed();
            run->Printer->deleteLater();
            ended(run, status != QProcess::NormalExit || code != 0, err, 0);
        });
        connect(run->Printer, &QProcess::errorOccurred, this, [this, run](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                ended(run, true, QStringLiteral("velmarctl did not start: ") + run->Printer->errorString(),
                      0);
        });
        run->Printer->start();
        run->Printer->write(target.Input);
        run->Printer->closeWriteChannel();
        return;
    }
    // The frame built when the job was taken, or, for the clock and a job taken up from the outbox
    // at start, built now: a clock's "now" is the time it goes out.
    QByteArray frame = target.Frame;
    QJsonObject values = target.Values;
    if (frame.isEmpty() &&
        ((values.isEmpty() && !TCommandRequest::FromStored(target.Command, target.Args, target.Input, values, &why)) ||
         !TCommandRequest::Frame(target.Command, values, frame, &why))) {
        QTimer::singleShot(0, this, [this, run, why] { ended(run, true, why, 0); });
        return;
    }
    run->Tx = std::make_unique<Transmission>();
    Transmission &tx = *run->Tx;
    tx.OutComm = frame;
    tx.Timing = m_config.Timing;
    if (sign->Route.Kind == TSignRoute::Kind::Tcp) {
        tx.CPort = 10;
        tx.CIPList = {sign->Route.Host};
        tx.Timing.TcpPort = sign->Route.Port;
    } else {
        tx.CPort = 1;
        tx.CDevice = sign->Route.Device;
        tx.CBaud = sign->Route.BaudIndex;
    }
    connect(&tx, &Transmission::Finished, this, [this, run](bool failed) {
        const Transmission &t = *run->Tx;
        const qint64 bytes =
            t.Results.isEmpty() ? (failed ? 0 : t.Payload().size()) : t.Results.first().BytesAcknowledged;
        ended(run, failed, t.Reason.trimmed(), bytes,
              t.Results.isEmpty() ? QString() : t.Results.first().Cause);
    });
    tx.Start(0);
}

void TOutbox::ended(TRun *run, bool failed, const QString &reason, qint64 bytes, const QString &cause)
{
    TOutcome o;
    o.Target = run->Target;
    o.Started = run->Started;
    o.Now = nowMs();
    m_running.remove(o.Target.Line);
    if (run->Tx) {
        run->Tx->disconnect(this);
        run->Tx.release()->deleteLater();
    }
    const double seconds = run->Clock.elapsed() / 1000.0;
    delete run;
    ++m_sendCount;
    m_sendSeconds += seconds;
    for (auto &[bound, count] : m_sendBuckets)
        if (seconds <= bound)
            ++count;
    o.Failed = failed;
    o.Why = failed ? (reason.isEmpty() ? QStringLiteral("the send failed") : reason) : QString();
    o.Bytes = bytes;
    if (failed)
        // Like failures at different addresses share their cause.
        ++m_failures[causeLabel(o.Target.Line, cause.isEmpty() ? o.Why : cause)];
    o.Retry = failed && o.Target.Attempts <= m_config.Retries;
    if (o.Retry)
        o.Target.NextTry = o.Now + retryDelay(o.Target.Attempts);
    // Recorded with the others that end in this turn; one the outbox cannot take is kept here
    // until it can: the send is not repeated.
    m_unrecorded.push_back(o);
    if (!m_recordQueued) {
        m_recordQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_recordQueued = false;
            if (m_fault.isEmpty())
                recordAll();
        });
    }
}

bool TOutbox::recordAll()
{
    if (m_unrecorded.empty())
        return true;
    QString why;
    bool ok = beginTransaction(&why);
    for (const TOutcome &o : m_unrecorded)
        ok = ok && write(o, why);
    ok = endTransaction(ok, &why);
    if (!ok) {
        setFault(why);
        return false;
    }
    std::list<TOutcome> done;
    done.swap(m_unrecorded);
    for (const TOutcome &o : done)
        if (auto c = m_counts.find(o.Target.Job); c != m_counts.end()) {
            --c->Sending;
            if (o.Retry) {
                ++c->Queued;
                continue;
            }
            c->Failed += o.Failed;
            c->LastFinished = std::max(c->LastFinished, o.Now);
        }
    QByteArray lines;
    m_logTo = &lines;
    for (const TOutcome &o : done)
        apply(o);
    m_logTo = nullptr;
    writeLog(lines);
    QTimer::singleShot(0, this, &TOutbox::pump);
    return true;
}

bool TOutbox::write(const TOutcome &o, QString &why)
{
    const TTarget &t = o.Target;
    // The attempt's number and start are those the send was marked with.
    bool ok = exec(QStringLiteral(
                       "INSERT INTO attempts (job, sign, n, started, finished, result, reason, acknowledged) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {t.Job, t.Sign, t.Attempts, o.Started, o.Now,
                    o.Failed ? QStringLiteral("failed") : QStringLiteral("sent"), o.Why, o.Bytes},
                   &why);
    if (o.Retry)
        ok = ok && exec(QStringLiteral(
                            "UPDATE targets SET state = 'queued', reason = ?, acknowledged = ?, next_try = ? "
                            "WHERE job = ? AND sign = ?"),
                        {o.Why, o.Bytes, t.NextTry, t.Job, t.Sign}, &why);
    else
        ok = ok && exec(QStringLiteral("UPDATE targets SET state = ?, result = ?, reason = ?, finished = ?, "
                                       "acknowledged = ? WHERE job = ? AND sign = ?"),
                        {o.Failed ? QStringLiteral("failed") : QStringLiteral("sent"),
                         o.Failed ? QStringLiteral("failed") : QStringLiteral("sent"), o.Why, o.Now, o.Bytes, t.Job,
                         t.Sign},
                        &why);
    return ok;
}

void TOutbox::apply(const TOutcome &o)
{
    const TTarget &t = o.Target;
    if (o.Retry) {
        log(t.Job, t.Sign,
            QStringLiteral("failed, tried again in %1 s: %2")
                .arg(retryDelay(t.Attempts) / 1000.0)
                .arg(QString(o.Why).replace(u'\n', QStringLiteral("; "))));
        requeue(t);
    } else {
        const QString result = o.Failed ? QStringLiteral("failed") : QStringLiteral("sent");
        log(t.Job, t.Sign,
            o.Why.isEmpty() ? result
                            : result + QStringLiteral(": ") + QString(o.Why).replace(u'\n', QStringLiteral("; ")));
        emit SignFinished(t.Job, t.Sign, result, o.Why);
    }
    markJob(t.Job);
}

void TOutbox::markJob(const QString &job)
{
    // A job's state is worked out once a turn, not once for each of its signs.
    m_dirtyJobs.insert(job);
    if (m_jobsQueued)
        return;
    m_jobsQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_jobsQueued = false;
        QSet<QString> dirty;
        dirty.swap(m_dirtyJobs);
        for (const QString &j : std::as_const(dirty))
            if (!updateJob(j))
                m_staleJobs.insert(j);
    });
}

void TOutbox::requeue(const TTarget &t)
{
    auto at = std::find_if(m_pending.begin(), m_pending.end(), [&](const TTarget &p) {
        return (t.Urgent && !p.Urgent) || (p.Urgent == t.Urgent && p.Seq > t.Seq);
    });
    m_pending.insert(at, t);
}

void TOutbox::setFault(const QString &why)
{
    if (m_fault.isEmpty())
        std::fprintf(stderr,
                     "velmar-bridge: the outbox cannot be written (%s); nothing is sent and no job is taken "
                     "until it can\n",
                     qPrintable(why));
    m_fault = why;
    if (!m_faultTimer->isActive())
        m_faultTimer->start();
}

void TOutbox::retryFault()
{
    // A write that needs room on the disk, as the next job would.
    QString why;
    if (!exec(QStringLiteral("INSERT OR REPLACE INTO health (k, at) VALUES (1, ?)"), {nowMs()}, &why)) {
        m_fault = why;
        return;
    }
    if (!recordAll())
        return;
    for (auto it = m_staleJobs.begin(); it != m_staleJobs.end();) {
        if (!updateJob(*it))
            return;
        it = m_staleJobs.erase(it);
    }
    m_fault.clear();
    m_faultTimer->stop();
    std::fprintf(stderr, "velmar-bridge: the outbox can be written again; sending goes on\n");
    QTimer::singleShot(0, this, &TOutbox::pump);
}

bool TOutbox::updateJob(const QString &job)
{
    // Counted as its signs change; a job taken up at start is counted in the store once.
    auto known = m_counts.find(job);
    if (known == m_counts.end()) {
        TCounts c;
        exec(QStringLiteral("SELECT SUM(state = 'queued'), SUM(state = 'sending'), SUM(state = 'failed'), "
                            "COUNT(*), MAX(finished), SUM(state = 'replaced') FROM targets WHERE job = ?"),
             {job}, nullptr, [&](sqlite3_stmt *q) {
                 c.Queued = sqlite3_column_int64(q, 0);
                 c.Sending = sqlite3_column_int64(q, 1);
                 c.Failed = sqlite3_column_int64(q, 2);
                 c.Total = sqlite3_column_int64(q, 3);
                 c.LastFinished = sqlite3_column_int64(q, 4);
                 c.Replaced = sqlite3_column_int64(q, 5);
             });
        known = m_counts.insert(job, c);
    }
    const qint64 queued = known->Queued, sending = known->Sending, failed = known->Failed, count = known->Total,
                 replaced = known->Replaced;
    const QVariant last = known->LastFinished > 0 ? QVariant(known->LastFinished) : QVariant();
    QString state;
    if (sending > 0 || (queued > 0 && queued < count))
        state = QStringLiteral("sending");
    else if (queued > 0)
        state = QStringLiteral("queued");
    else if (failed > 0)
        state = QStringLiteral("failed");
    else
        // A job whose every sign had a newer message take its place was not sent, nor did it fail.
        state = replaced == count ? QStringLiteral("replaced") : QStringLiteral("sent");
    const bool finished = state == u"sent" || state == u"failed" || state == u"replaced";
    if (m_jobState.value(job) == state)
        return true;
    QString why;
    if (!exec(QStringLiteral("UPDATE jobs SET state = ?, finished = ? WHERE id = ?"),
              {state, finished ? last : QVariant(), job}, &why)) {
        setFault(why);
        return false;
    }
    if (finished) {
        m_jobState.remove(job);
        m_counts.remove(job);
    } else {
        m_jobState[job] = state;
    }
    emit JobChanged(job, state);
    return true;
}

// The pause after the given number of attempts, doubled each time up to the maximum. With 5000 and
// a maximum of 60000 it is 5, 10, 20, 40 and then 60 s. The doubling stops once the maximum is
// reached, so many attempts cannot overflow it.
int TOutbox::retryDelay(int attempts) const
{
    qint64 delay = m_config.RetryDelayMs;
    for (int i = 1; i < attempts && delay < m_config.RetryDelayMaxMs; ++i)
        delay *= 2;
    return int(std::min<qint64>(delay, m_config.RetryDelayMaxMs));
}

void TOutbox::prune()
{
    const qint64 before = nowMs() - m_config.RetentionMs;
    beginTransaction();
    exec(QStringLiteral("DELETE FROM attempts WHERE job IN (SELECT id FROM jobs WHERE finished IS NOT NULL "
                        "AND finished < ?)"),
         {before});
    exec(QStringLiteral("DELETE FROM targets WHERE job IN (SELECT id FROM jobs WHERE finished IS NOT NULL "
                        "AND finished < ?)"),
         {before});
    exec(QStringLiteral("DELETE FROM jobs WHERE finished IS NOT NULL AND finished < ?"), {before});
    endTransaction(true);
}

void TOutbox::writeLog(const QByteArray &lines)
{
    if (lines.isEmpty())
        return;
    std::fwrite(lines.constData(), 1, size_t(lines.size()), stderr);
    std::fflush(stderr);
}

void TOutbox::log(const QString &job, const QString &sign, const QString &what) const
{
    const QByteArray line =
        QStringLiteral("velmar-bridge: job %1 sign %2: %3\n").arg(job, sign, what).toUtf8();
    if (m_logTo) {
        *m_logTo += line;
        return;
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

QString TOutbox::FaultText() const
{
    return m_fault.isEmpty() ? QString()
                             : QStringLiteral("the outbox cannot be written (%1), so nothing is sent and no job is "
                                              "taken until it can; is the disk full?")
                                   .arg(m_fault);
}

QJsonObject TOutbox::Job(const QString &id) const
{
    QJsonObject job;
    exec(QStringLiteral("SELECT command, grp, target, state, created, finished FROM jobs WHERE id = ?"), {id},
         nullptr, [&](sqlite3_stmt *j) {
             job = {{QStringLiteral("job"), id},
                    {QStringLiteral("command"), columnText(j, 0)},
                    {sqlite3_column_int(j, 1) ? QStringLiteral("group") : QStringLiteral("sign"), columnText(j, 2)},
                    {QStringLiteral("state"), columnText(j, 3)},
                    {QStringLiteral("created"), timeValue(columnValue(j, 4))},
                    {QStringLiteral("finished"), timeValue(columnValue(j, 5))}};
         });
    if (job.isEmpty())
        return {};
    QHash<QString, QJsonArray> tries;
    exec(QStringLiteral("SELECT sign, n, started, finished, result, reason, acknowledged FROM attempts "
                        "WHERE job = ? ORDER BY n"),
         {id}, nullptr, [&](sqlite3_stmt *a) {
             tries[columnText(a, 0)].append(QJsonObject{{QStringLiteral("attempt"), sqlite3_column_int(a, 1)},
                                                        {QStringLiteral("started"), timeValue(columnValue(a, 2))},
                                                        {QStringLiteral("finished"), timeValue(columnValue(a, 3))},
                                                        {QStringLiteral("result"), columnText(a, 4)},
                                                        {QStringLiteral("reason"), columnText(a, 5)},
                                                        {QStringLiteral("acknowledged"), sqlite3_column_int64(a, 6)}});
         });
    QJsonArray addresses;
    exec(QStringLiteral("SELECT sign, route, state, result, reason, acknowledged, attempts, queued, "
                        "started, finished, next_try "
                        "FROM targets WHERE job = ? ORDER BY seq"),
         {id}, nullptr, [&](sqlite3_stmt *t) {
             const QString sign = columnText(t, 0);
             const QString state = columnText(t, 2);
             QJsonObject o{{QStringLiteral("sign"), sign},
                           {QStringLiteral("route"), columnText(t, 1)},
                           {QStringLiteral("state"), state},
                           {QStringLiteral("result"), sqlite3_column_type(t, 3) == SQLITE_NULL
                                                          ? QJsonValue(QJsonValue::Null)
                                                          : QJsonValue(columnText(t, 3))},
                           {QStringLiteral("reason"), columnText(t, 4)},
                           {QStringLiteral("acknowledged"), sqlite3_column_int64(t, 5)},
                           {QStringLiteral("attempts"), sqlite3_column_int(t, 6)},
                           {QStringLiteral("queued"), timeValue(columnValue(t, 7))},
                           {QStringLiteral("started"), timeValue(columnValue(t, 8))},
                           {QStringLiteral("finished"), timeValue(columnValue(t, 9))},
                           {QStringLiteral("tries"), tries.value(sign)}};
             if (state == u"queued" && sqlite3_column_int64(t, 10) > 0) {
                 o.insert(QStringLiteral("nextTry"), timeValue(columnValue(t, 10)));
                 o.insert(QStringLiteral("triesLeft"), std::max(0, m_config.Retries + 1 - sqlite3_column_int(t, 6)));
             }
             addresses.append(o);
         });
    job.insert(QStringLiteral("addresses"), addresses);
    return job;
}

QList<QJsonObject> TOutbox::Recent(int limit) const
{
    QList<QJsonObject> jobs;
    exec(QStringLiteral("SELECT id, command, grp, target, state, created, finished FROM jobs "
                        "ORDER BY created DESC, rowid DESC LIMIT ?"),
         {limit}, nullptr, [&](sqlite3_stmt *q) {
             jobs.append({{QStringLiteral("job"), columnText(q, 0)},
                          {QStringLiteral("command"), columnText(q, 1)},
                          {sqlite3_column_int(q, 2) ? QStringLiteral("group") : QStringLiteral("sign"),
                           columnText(q, 3)},
                          {QStringLiteral("state"), columnText(q, 4)},
                          {QStringLiteral("created"), timeValue(columnValue(q, 5))},
                          {QStringLiteral("finished"), timeValue(columnValue(q, 6))}});
         });
    return jobs;
}

QList<QJsonObject> TOutbox::FinishedSince(qint64 sinceMs) const
{
    QList<QJsonObject> results;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT t.job, t.sign, j.command, t.result, t.reason, t.finished FROM targets t "
                             "JOIN jobs j ON j.id = t.job WHERE t.finished >= ? ORDER BY t.finished, t.seq"));
    q.addBindValue(sinceMs);
    if (!q.exec())
        return results;
    while (q.next())
        results.append({{QStringLiteral("job"), q.value(0).toString()},
                        {QStringLiteral("sign"), q.value(1).toString()},
                        {QStringLiteral("command"), q.value(2).toString()},
                        {QStringLiteral("result"), q.value(3).toString()},
                        {QStringLiteral("reason"), q.value(4).toString()},
                        {QStringLiteral("finished"), timeValue(q.value(5))}});
    return results;
}

QJsonObject TOutbox::LastResult(const QString &sign) const
{
    QJsonObject last;
    exec(QStringLiteral("SELECT job, result, reason, finished FROM targets WHERE sign = ? AND finished IS NOT NULL "
                        "ORDER BY finished DESC, seq DESC LIMIT 1"),
         {sign}, nullptr, [&](sqlite3_stmt *q) {
             last = {{QStringLiteral("job"), columnText(q, 0)},
                     {QStringLiteral("result"), columnText(q, 1)},
                     {QStringLiteral("reason"), columnText(q, 2)},
                     {QStringLiteral("finished"), timeValue(columnValue(q, 3))}};
         });
    return last;
}

QByteArray TOutbox::Metrics() const
{
    QString out;
    out += QStringLiteral(
        "# HELP velmar_bridge_jobs Jobs in the outbox by state.\n# TYPE velmar_bridge_jobs gauge\n");
    QMap<QString, qint64> byState{{QStringLiteral("queued"), 0},
                                  {QStringLiteral("sending"), 0},
                                  {QStringLiteral("sent"), 0},
                                  {QStringLiteral("failed"), 0},
                                  {QStringLiteral("replaced"), 0}};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.exec(QStringLiteral("SELECT state, COUNT(*) FROM jobs GROUP BY state"));
    while (q.next())
        byState[q.value(0).toString()] = q.value(1).toLongLong();
    for (auto it = byState.begin(); it != byState.end(); ++it)
        out += QStringLiteral("velmar_bridge_jobs{state=\"%1\"} %2\n").arg(it.key()).arg(it.value());
    out += QStringLiteral("# HELP velmar_bridge_queue_depth Sends waiting or under way, per line.\n"
                          "# TYPE velmar_bridge_queue_depth gauge\n");
    QMap<QString, int> depth;
    for (const TSignEntry &s : m_config.Signs)
        depth[s.Route.Line()] = 0;
    for (const TTarget &t : m_pending)
        ++depth[t.Line];
    for (auto it = m_running.begin(); it != m_running.end(); ++it)
        ++depth[it.key()];
    for (auto it = depth.begin(); it != depth.end(); ++it)
        out += QStringLiteral("velmar_bridge_queue_depth{line=\"%1\"} %2\n")
                   .arg(promEscape(it.key()))
                   .arg(it.value());
    out += QStringLiteral("# HELP velmar_bridge_send_seconds Time from the start of a send to its end.\n"
                          "# TYPE velmar_bridge_send_seconds histogram\n");
    for (const auto &[bound, count] : m_sendBuckets)
        out += QStringLiteral("velmar_bridge_send_seconds_bucket{le=\"%1\"} %2\n").arg(bound).arg(count);
    out += QStringLiteral("velmar_bridge_send_seconds_bucket{le=\"+Inf\"} %1\n").arg(m_sendCount);
    out += QStringLiteral("velmar_bridge_send_seconds_sum %1\nvelmar_bridge_send_seconds_count %2\n")
               .arg(m_sendSeconds)
               .arg(m_sendCount);
    out +=
        QStringLiteral("# HELP velmar_bridge_send_failures_total Failed sends by reason, one of (connect_timeout, "
                       "connect_failed, reset, closed, unacknowledged, send_limit, write_failed, unconfigured, "
                       "interrupted, printer, serial, other), retries included.\n"
                       "# TYPE velmar_bridge_send_failures_total counter\n");
    for (const auto &[reason, count] : m_failures)
        out += QStringLiteral("velmar_bridge_send_failures_total{reason=\"%1\"} %2\n")
                   .arg(promEscape(reason))
                   .arg(count);
    return out.toUtf8();
}
