// SPDX-License-Identifier: MIT
// The outbox's way to its files keeps a commit's journal frames back until the commit's last
// frame: a second connection through SQLite's own way, reading the same journal, sees every
// commit the moment it has returned, whole, and nothing of one rolled back.
#include "bridge/outboxvfs.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace {

struct Db {
    sqlite3 *Handle = nullptr;
    Db(const std::string &name, const char *vfs)
    {
        sqlite3_open_v2(name.c_str(), &Handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, vfs);
    }
    ~Db() { sqlite3_close(Handle); }
    bool Exec(const std::string &sql) { return sqlite3_exec(Handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The first column of the first row, as text.
    std::string Value(const std::string &sql)
    {
        sqlite3_stmt *q = nullptr;
        std::string out = "(no row)";
        if (sqlite3_prepare_v2(Handle, sql.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            out = reinterpret_cast<const char *>(sqlite3_column_text(q, 0));
        else
            out = sqlite3_errmsg(Handle);
        sqlite3_finalize(q);
        return out;
    }
    bool Insert(int n, int bytes)
    {
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(Handle, "INSERT INTO t (n, b) VALUES (?, ?)", -1, &q, nullptr);
        const QByteArray blob(bytes, char('a' + n % 26));
        sqlite3_bind_int(q, 1, n);
        sqlite3_bind_blob(q, 2, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(q) == SQLITE_DONE;
        sqlite3_finalize(q);
        return done;
    }
};

TEST(OutboxVfs, EveryCommitIsInTheJournalWhenItReturnsAndNothingOfARollback)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("o.sqlite").toStdString();
    Db a("file:" + path + "?vfs=" + TOutboxVfs::Name(), nullptr);
    ASSERT_TRUE(a.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; "
                       // A small cache: big transactions write frames before they commit.
                       "PRAGMA cache_size=20; "
                       "CREATE TABLE t (n INTEGER PRIMARY KEY, b BLOB)"))
        << sqlite3_errmsg(a.Handle);
    Db b(path, nullptr);
    ASSERT_EQ(b.Value("PRAGMA journal_mode"), "wal");
    const std::string sum = "SELECT count(*) || ' ' || total(length(b)) || ' ' || total(n) FROM t";
    auto expect = [](long rows, long bytes, long ns) {
        return std::to_string(rows) + ' ' + std::to_string(bytes) + ".0 " + std::to_string(ns) + ".0";
    };

    // Commits of one page and of several, one after another.
    long rows = 0, bytes = 0, ns = 0;
    for (int n = 1; n <= 150; ++n) {
        const int size = n % 3 == 0 ? 9000 : 40;
        ASSERT_TRUE(a.Insert(n, size)) << sqlite3_errmsg(a.Handle);
        rows += 1, bytes += size, ns += n;
        ASSERT_EQ(b.Value(sum), expect(rows, bytes, ns)) << "after commit " << n;
    }

    // A transaction larger than what is kept back goes out in parts, and counts once it commits.
    ASSERT_TRUE(a.Exec("BEGIN"));
    for (int n = 1000; n < 1300; ++n)
        ASSERT_TRUE(a.Insert(n, 12000)) << sqlite3_errmsg(a.Handle);
    ASSERT_EQ(b.Value(sum), expect(rows, bytes, ns));
    ASSERT_TRUE(a.Exec("COMMIT")) << sqlite3_errmsg(a.Handle);
    for (int n = 1000; n < 1300; ++n)
        rows += 1, bytes += 12000, ns += n;
    ASSERT_EQ(b.Value(sum), expect(rows, bytes, ns));

    // Rolled back: not there, and what comes after it is.
    ASSERT_TRUE(a.Exec("BEGIN"));
    for (int n = 2000; n < 2100; ++n)
        ASSERT_TRUE(a.Insert(n, 5000));
    ASSERT_TRUE(a.Exec("ROLLBACK"));
    ASSERT_TRUE(a.Insert(3000, 100));
    rows += 1, bytes += 100, ns += 3000;
    EXPECT_EQ(b.Value(sum), expect(rows, bytes, ns));
    EXPECT_EQ(b.Value("PRAGMA integrity_check"), "ok");

    // Checkpointed and opened afresh, the database holds the same.
    ASSERT_EQ(a.Value("PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    Db c(path, nullptr);
    EXPECT_EQ(c.Value(sum), expect(rows, bytes, ns));
    EXPECT_EQ(c.Value("PRAGMA integrity_check"), "ok");
}

} // namespace
