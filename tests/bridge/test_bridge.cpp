// SPDX-License-Identifier: MIT
// velmar-bridge as a process against the emulator on loopback and a pty sign, with its real
// SQLite outbox: configuration, tokens, the API in velmarctl's words, and an outbox that keeps
// what it took through kill -9.
#include "bridgefixture.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using testsupport::Run;

namespace {

using bridgetest::dryRun;
using bridgetest::quickWaits;

// Turns one JSON report of the emulator back into raw bytes, so that it can be compared with the
// output of dryRun(). The field holds hex text. A report without it gives an empty array, which
// would equal an empty expectation, so some callers first assert that the expected bytes are not
// empty.
QByteArray emulatedBytes(const QJsonObject &frame)
{
    return QByteArray::fromHex(frame.value(QStringLiteral("bytes")).toString().toLatin1());
}

// Gives each test a temporary folder and a BridgeProcess on it that is not yet running. A test
// either calls StartWithSign() or does the same steps itself: write the configuration, add a
// token, start. After that it talks HTTP to the bridge and reads from the emulator what reached
// the sign. Configuration and state sit in the folder, so a test may stop, kill and start the
// bridge again and find its jobs and tokens still there.
class Bridge : public ::testing::Test {
protected:
    // Builds the process object but starts nothing, because the configuration differs from test to
    // test and has to be on disk before Start().
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        bridge = std::make_unique<BridgeProcess>(dir.path());
    }
    // A bridge with one emulated sign "shop" at address 1 and the text of more configuration.
    void StartWithSign(const QString &more = {}, const QString &bridgeKeys = {})
    {
        // Port 0 lets the system choose a free port. The emulator must therefore be ready, and its
        // port known, before the bridge's configuration can name it as the route.
        sim = std::make_unique<SignSimProcess>(
            QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.24.1:0"), QStringLiteral("--json")});
        ASSERT_TRUE(sim->Ready);
        simPort = sim->Port(QStringLiteral("127.0.24.1"));
        // The two-argument arg() fills %1 and %2 in one pass, then %3 takes the port and %4 the
        // extra text. bridgeKeys lands inside [Bridge]. The extra text comes after the last key of
        // [Sign shop], so it can open sections of its own, such as another sign or a group.
        bridge->WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.24.1:0\nRetryDelay=0.1\n%1%2\n"
                                           "[Sign shop]\nRoute=tcp 127.0.24.1:%3\nAddress=1\n%4")
                                .arg(QLatin1String(quickWaits), bridgeKeys)
                                .arg(simPort)
                                .arg(more));
        // This token is not bound to a sign, so it may use every sign and group that a test
        // configures. A token can also be added while the bridge runs, as
        // TokensDecideWhoMaySendWhere does.
        token = bridge->AddToken(QStringLiteral("ci"));
        // The prefix is part of what a client sends. Tests that search files or logs for the
        // secret skip these three characters with mid(3).
        ASSERT_TRUE(token.startsWith("vb_")) << token.constData();
        ASSERT_TRUE(bridge->Start()) << bridge->Err().constData();
    }

    // Declared first and so destroyed last: the bridge and the emulator are gone before the folder
    // with their files is removed.
    QTemporaryDir dir;
    std::unique_ptr<BridgeProcess> bridge;
    std::unique_ptr<SignSimProcess> sim;
    // Kept apart from the emulator object so that a test can rewrite the configuration and start
    // the bridge again on the same route.
    quint16 simPort = 0;
    QByteArray token;
};

// A port on loopback where nothing listens: taken and let go.
quint16 deadPort(const QString &address)
{
    // The listener closes when it goes out of scope, so a later connection to the number is
    // refused at once instead of running into a timeout. The number is not reserved: a test can
    // also start an emulator on it later, as the full disk test does.
    QTcpServer s;
    s.listen(QHostAddress(address), 0);
    return s.serverPort();
}

} // namespace

// Something on loopback that answers velmarctl --bridge as told: a bridge that streams, lies or
// stalls. Each request's line is kept.
class FakeBridge {
public:
    // answer: what to do with a request, given its line ("POST /api/v1/... HTTP/1.1").
    explicit FakeBridge(std::function<void(QTcpSocket *, const QByteArray &)> answer) : m_answer(std::move(answer))
    {
        // The system picks the port and Url() reads it back, so several of these can run side by
        // side in one test.
        m_server.listen(QHostAddress::LocalHost, 0);
        // The handlers capture this, so the object has to stay where it was built for as long as
        // its server lives. They run from the event loop, which is why velmarctl is run by a
        // function that keeps processing events.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // One buffer per connection, since a request may arrive in several pieces. It
                // belongs to the socket: the next line frees it when the socket is destroyed.
                auto *got = new QByteArray;
                QObject::connect(s, &QObject::destroyed, [got] { delete got; });
                QObject::connect(s, &QIODevice::readyRead, s, [this, s, got] {
                    *got += s->readAll();
                    // Nothing is decided until the blank line that ends the headers has come.
                    // Before that the length of the body is not known either.
                    const qsizetype end = got->indexOf("\r\n\r\n");
                    if (end < 0 || got->isEmpty())
                        return;
                    const QByteArray line = got->left(got->indexOf("\r\n"));
                    const qsizetype length = got->toLower().indexOf("content-length: ");
                    // The header name with its colon and space is 16 characters, and up to ten
                    // characters after it are read. For "Content-Length: 12" followed by a line
                    // end, the part before the carriage return is "12", so the body is 12 bytes. A
                    // request without the header counts as having no body.
                    const qsizetype body = length < 0 ? 0 : got->mid(length + 16, 10).split('\r').first().toLongLong();
                    // The 4 is the blank line's own bytes. Answering before the whole body is in
                    // would leave its rest in the buffer, where it would be taken for the start of
                    // the next request.
                    if (got->size() < end + 4 + body)
                        return;
                    // Emptied before the answer goes out, so that a further request on the same
                    // connection starts with a clean buffer. The request's line was copied out
                    // above and stays valid.
                    got->clear();
                    Requests.append(line);
                    m_answer(s, line);
                });
            }
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Request lines in the order they were completed. A test can look here for what velmarctl
    // asked, as well as at what it printed.
    QList<QByteArray> Requests;

private:
    QTcpServer m_server;
    std::function<void(QTcpSocket *, const QByteArray &)> m_answer;
};

// velmarctl as a process, the event loop running meanwhile: its exit status, its standard output
// and error, and its peak memory in KiB.
struct CtlRun {
    // Stays -1 when the process had not ended by the deadline, which no test takes for an expected
    // exit status.
    int Status = -1;
    QByteArray Out, Err;
    qint64 PeakKiB = 0;
};
// Runs velmarctl to its end while this process goes on serving events. That matters because a
// FakeBridge lives in this same process: a plain blocking wait would keep it from answering, and
// both sides would stand still.
static CtlRun runVelmarctl(const QStringList &args, const QByteArray &token = "vb_test",
                           const QMap<QString, QString> &more = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMAR_BRIDGE_TOKEN", QString::fromLatin1(token));
    // Inserted after the token, so an entry here wins over it and over the inherited environment.
    // The TLS test names its certificate file this way.
    for (auto it = more.begin(); it != more.end(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMARCTL_PATH), args);
    p.waitForStarted(5000);
    CtlRun r;
    QDeadlineTimer deadline(60000);
    // The path needs the process id, which exists only once the process has started, hence after
    // waitForStarted().
    const QString status = QStringLiteral("/proc/%1/status").arg(p.processId());
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The kernel's high-water mark of resident memory can be read only while the process
        // lives, so it is sampled on every turn and the largest value kept. A line such as "VmHWM:
        // 5120 kB" loses its six-character label and the blanks, and its first word gives 5120. A
        // process that ends before the first sample leaves 0.
        QFile f(status);
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &line : f.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    r.PeakKiB = std::max(r.PeakKiB, line.mid(6).trimmed().split(' ').first().toLongLong());
        // A short pause between samples. It also lets QProcess notice the end of the process,
        // which is what stops the loop.
        p.waitForFinished(5);
    }
    r.Status = p.state() == QProcess::NotRunning ? p.exitCode() : -1;
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}

// Writes a complete JSON answer. The length tells the client where the body ends, so the
// connection can stay open and carry its next request.
static void reply(QTcpSocket *s, const QByteArray &status, const QByteArray &body)
{
    s->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

TEST_F(Bridge, CheckNamesEachFaultWithFileAndLine)
{
    bridge->WriteConfig(QStringLiteral("[Bridge]\n"
                                       "Listen=localhost:80\n"               // 2
                                       "Retries=-1\n"                        // 3
                                       "Certificate=/nonexistent/cert.pem\n" // 4
                                       "CloseWait=0\n"                       // 5
                                       "[Sign a]\n"
                                       "Route=tcp 1.2.3:23\n" // 7
                                       "Address=100\n"        // 8
                                       "Colour=red\n"         // 9
                                       "[Sign b]\n"           // 10: no route
                                       "[Sign a]\n"           // 11
                                       "Route=serial /dev/ttyS0 1234\n"
                                       "[Group g]\n"
                                       "Signs=a, nobody\n" // 14
                                       "[Whatever]\n"));   // 15
    // All the faults are expected from one run: the check does not stop at the first. The exit
    // status is 1 as soon as there is one.
    const auto r = bridge->Tool({QStringLiteral("check")});
    EXPECT_EQ(r.exitCode, 1);
    const QString out = QString::fromUtf8(r.out);
    const QString file = bridge->Config();
    for (const auto &[line, words] : std::initializer_list<std::pair<int, const char *>>{
             {2, "Listen takes ADDRESS:PORT"},
             {3, "Retries takes a whole number"},
             {4, "Certificate names /nonexistent/cert.pem, which cannot be read"},
             {5, "CloseWait takes seconds from 0.01 to 3600"},
             {7, "tcp takes ADDRESS[:PORT]"},
             {8, "Address takes a whole number from 0 to 99"},
             {9, "unknown key Colour in [Sign a]"},
             {10, "[Sign b] has no Route"},
             {11, "a is already the name of a sign or group"},
             {14, "[Group g] names sign nobody, which is not configured"},
             {15, "unknown section [Whatever]"}})
        EXPECT_TRUE(out.contains(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(QLatin1String(words))))
            << line << "\n"
            << r.out.constData();

    // A file with faults is not served.
    EXPECT_FALSE(bridge->Start());
    // The reason goes to standard error, so whoever starts the bridge sees why it ended.
    EXPECT_TRUE(bridge->Err().contains("nothing is served"));

    // A sound file: it has no [Bridge] section, and the names in Signs are separated by a bare
    // comma where the faulty file had a comma and a space.
    bridge->WriteConfig(QStringLiteral(
        "[Sign a]\nRoute=tcp 127.0.24.9:2323\n[Sign b]\nRoute=serial COM2 1200\n[Group g]\nSigns=a,b\n"));
    const auto good = bridge->Tool({QStringLiteral("check")});
    EXPECT_EQ(good.exitCode, 0) << good.out.constData();
    // The summary counts signs and groups and uses the singular for one.
    EXPECT_TRUE(good.out.endsWith(": 2 signs, 1 group\n")) << good.out.constData();
}

TEST_F(Bridge, SendsWhatVelmarctlWouldSendAndReportsTheJob)
{
    StartWithSign();
    // 202 means that the job was stored, not that the sign has it. The answer carries the job's
    // id, and Finished() follows that id until the job has reached its end.
    const THttpAnswer a = bridge->Post(QStringLiteral("/api/v1/signs/shop/send"), token,
                                       {{"lines", QJsonArray{"Scroll \\Hello\\."}}, {"number", 7}});
    ASSERT_EQ(a.Status, 202) << a.Body.constData();
    const QString job = a.Json.value("job").toString();
    ASSERT_FALSE(job.isEmpty());
    const QJsonObject done = bridge->Finished(job, token);
    EXPECT_EQ(done.value("state").toString(), "sent") << QJsonDocument(done).toJson().constData();
    ASSERT_TRUE(sim->WaitForLines(1));
    // The expected bytes come from velmarctl itself in a dry run, so the test holds no copy of the
    // protocol. The request's line is given there with the line end it would have in a message
    // file, and address 1, which the request left out, is the one configured for the sign.
    const QByteArray expected =
        dryRun({"send", "-", "--number", "7", "--address", "1"}, "Scroll \\Hello\\.\r\n");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(emulatedBytes(sim->Json().first()), expected);

    const QJsonObject address = done.value("addresses").toArray().first().toObject();
    EXPECT_EQ(address.value("sign").toString(), "shop");
    EXPECT_EQ(address.value("result").toString(), "sent");
    // Every byte of the frame has to be accounted for: the number reported for the address equals
    // the length of the whole frame.
    EXPECT_EQ(address.value("acknowledged").toInteger(), expected.size());
    EXPECT_FALSE(address.value("started").toString().isEmpty());
    EXPECT_FALSE(address.value("finished").toString().isEmpty());

    // The sign's last result, and one line per event on standard error.
    const THttpAnswer signs = bridge->Call("GET", "/api/v1/signs", token);
    // The list of signs names the job behind each sign's last result, which ties this route to the
    // job just finished.
    const QJsonObject shop = signs.Json.value("signs").toArray().first().toObject();
    EXPECT_EQ(shop.value("last").toObject().value("job").toString(), job);
    EXPECT_TRUE(bridge->Err().contains(QStringLiteral("job %1 sign shop: sent").arg(job).toUtf8()));
}

TEST_F(Bridge, EveryCommandTakesVelmarctlsOptionsAndOperands)
{
    StartWithSign();
    struct TCase {
        const char *Command;
        QJsonObject Fields;
        QStringList Args;
    };
    // Each case gives a command's JSON fields and the velmarctl arguments that must produce the
    // same bytes. Address 1 comes from the configuration when the request names none. The 0 given
    // to flash-rate takes precedence over it, so zero counts as a value and not as absent. The
    // last three commands are expected without any address. The "--" keeps "-12" from being read
    // as an option.
    const TCase cases[] = {
        {"activate",
         {{"number", 4}, {"urgent", 5}},
         {"activate", "--number", "4", "--urgent", "5", "--address", "1"}},
        {"scroll-speed", {{"speed", 3}}, {"scroll-speed", "--address", "1", "3"}},
        {"flash-rate", {{"rate", 2}, {"address", 0}}, {"flash-rate", "--address", "0", "2"}},
        {"time", {{"at", "2024-02-29 23:59:58"}}, {"time", "--at", "2024-02-29 23:59:58"}},
        {"numeric", {{"value", "-12"}}, {"numeric", "--", "-12"}},
        {"static",
         {{"text", QJsonArray{"one", "two"}}, {"no-center", true}},
         {"static", "--no-center", "--", "one", "two"}},
    };
    for (const TCase &c : cases) {
        // The emulator's reports add up over the cases. Counting them first lets the wait below
        // ask for one more, so that the last report is the one this case caused.
        const int before = int(sim->Lines().size());
        const THttpAnswer a =
            bridge->Post(QStringLiteral("/api/v1/signs/shop/") + QLatin1String(c.Command), token, c.Fields);
        ASSERT_EQ(a.Status, 202) << c.Command << ": " << a.Body.constData();
        EXPECT_EQ(bridge->Finished(a.Json.value("job").toString(), token).value("state").toString(), "sent")
            << c.Command;
        ASSERT_TRUE(sim->WaitForLines(before + 1)) << c.Command;
        EXPECT_EQ(emulatedBytes(sim->Json().last()), dryRun(c.Args)) << c.Command;
    }
}

TEST_F(Bridge, RefusesInItsOwnWords)
{
    StartWithSign(QStringLiteral("[Sign far]\nRoute=tcp 127.0.24.2:2323\n[Group both]\nSigns=shop, far\n"));
    struct TCase {
        const char *Path;
        QByteArray Body;
        int Status;
        const char *Reason;
    };
    // A fault in a request's fields gives 400; a sign, group, command or job that does not exist
    // gives 404. The sign called far has no Address, so scroll-speed for the group both is refused
    // as a whole, although shop alone could have taken it.
    const TCase cases[] = {
        {"/api/v1/signs/shop/send", R"({"lines":["Scroll \\x\\."],"number":300})", 400,
         "field \"number\" takes a whole number from 0 to 99, not \"300\""},
        {"/api/v1/signs/shop/send", R"({"lines":["Scroll \\x\\."],"colour":"red"})", 400, "unknown field \"colour\""},
        {"/api/v1/signs/shop/send", R"({"lines":["Scroll \\x\\."],"ip":"127.0.0.1"})", 400, "unknown field \"ip\""},
        {"/api/v1/signs/shop/send", R"({"number":1})", 400, "field \"lines\" or field \"blocks\" is needed"},
        {"/api/v1/signs/shop/send", R"({"lines":["x"],)", 400, "the body is not JSON"},
        {"/api/v1/signs/shop/send", R"(["x"])", 400, "the body is not a JSON object"},
        {"/api/v1/signs/shop/send", R"({"blocks":[{"kind":12}]})", 400, "kind 12 has no block line"},
        {"/api/v1/signs/shop/scroll-speed", R"({"speed":9})", 400, "field \"speed\" takes a whole number from 0 to 3, not \"9\""},
        {"/api/v1/groups/both/scroll-speed", R"({"speed":1})", 400, "far: field \"address\" is needed"},
        {"/api/v1/signs/shop/send", R"({"lines":["garbage line"],"number":4})", 400, "line 1 does not parse"},
        {"/api/v1/signs/nobody/send", R"({"lines":["x"]})", 404, "no sign is called \"nobody\""},
        {"/api/v1/groups/nobody/send", R"({"lines":["x"]})", 404, "no group is called \"nobody\""},
        {"/api/v1/signs/shop/print", R"({})", 404, "no command is called \"print\""},
        {"/api/v1/signs/shop/clock", R"({})", 404, "no command is called \"clock\""},
        {"/api/v1/jobs/nope", {}, 404, "no such job"},
    };
    for (const TCase &c : cases) {
        // An empty body marks the one case that is a GET; the others are posted as they stand,
        // since some of them are not valid JSON.
        const THttpAnswer a =
            bridge->Call(c.Body.isEmpty() ? "GET" : "POST", QLatin1String(c.Path), token, c.Body);
        EXPECT_EQ(a.Status, c.Status) << c.Path << " " << c.Body.constData() << ": " << a.Body.constData();
        // The reason arrives inside a JSON string, where each quotation mark is escaped. The
        // expected words are escaped in the same way before the raw body is searched.
        EXPECT_TRUE(a.Body.contains(QByteArray(c.Reason).replace("\"", "\\\"")))
            << c.Path << " " << c.Body.constData() << ": " << a.Body.constData();
    }
    // Each fault of a field carries the field and the rule it breaks, all of them at once.
    const THttpAnswer faults = bridge->Post("/api/v1/signs/shop/send", token,
                                            {{"lines", QJsonArray{"Scroll \\x\\."}}, {"number", 300}, {"colour", "red"}});
    // Compared as a set, so the order in which the bridge lists the problems does not matter. The
    // request has two faults, a number of 300 and an unknown field, and both must be there.
    QSet<QString> placed;
    for (const QJsonValue &p : faults.Json.value("problems").toArray())
        placed.insert(p.toObject().value("field").toString() + " " + p.toObject().value("rule").toString());
    EXPECT_EQ(placed, QSet<QString>({"number range", "colour unknown"})) << faults.Body.constData();
    EXPECT_EQ(faults.Json.value("reasons").toArray().size(), 2) << faults.Body.constData();
    // What was refused was neither stored nor sent.
    EXPECT_FALSE(sim->WaitForLines(1, 300));
}

TEST_F(Bridge, TokensDecideWhoMaySendWhere)
{
    StartWithSign(QStringLiteral("[Sign far]\nRoute=tcp 127.0.24.2:2323\n[Group both]\nSigns=shop, far\n"));
    // Bound to the sign far alone, while the token of the fixture covers all signs. The rest of
    // the test compares what the two are allowed.
    const QByteArray narrow = bridge->AddToken(QStringLiteral("till"), QStringLiteral("far"));
    ASSERT_FALSE(narrow.isEmpty());
    // Qt reports the rights of the current user as well as those of the owner. The user's bits are
    // masked out, so that what remains must be exactly read and write for the owner, with nothing
    // for group or others.
    const auto owner = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(bridge->State() + "/tokens") & ~owner,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Only hashes are kept.
    EXPECT_FALSE(testsupport::ReadAll(bridge->State() + "/tokens").contains(token.mid(3)));

    const QJsonObject body{{"speed", 1}};
    // The health check answers without a token, unlike the metrics and the API routes asked below.
    EXPECT_EQ(bridge->Call("GET", "/healthz").Status, 200);
    EXPECT_EQ(bridge->Post("/api/v1/signs/shop/scroll-speed", {}, body).Status, 401);
    EXPECT_EQ(bridge->Post("/api/v1/signs/shop/scroll-speed", "vb_wrong", body).Status, 401);
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", "vb_wrong").Status, 401);
    EXPECT_EQ(bridge->Call("GET", "/metrics").Status, 401);
    // 403 and not 401: the token is known but does not cover this sign. The group is refused too,
    // since one of its members lies outside what the token covers; there is no partial send.
    EXPECT_EQ(bridge->Post("/api/v1/signs/shop/scroll-speed", narrow, body).Status, 403);
    EXPECT_EQ(bridge->Post("/api/v1/groups/both/scroll-speed", narrow, body).Status, 403);
    // The sign far has no configured address, so the request has to bring one.
    const THttpAnswer farJob =
        bridge->Post("/api/v1/signs/far/scroll-speed", narrow, {{"speed", 1}, {"address", 2}});
    EXPECT_EQ(farJob.Status, 202);
    // And only the jobs of its own signs.
    const QString shopJob =
        bridge->Post("/api/v1/signs/shop/activate", token, {{"number", 1}}).Json.value("job").toString();
    // Another sign's job gives the same 404 as an id that does not exist, so the holder of a
    // narrow token cannot find out which jobs there are.
    EXPECT_EQ(bridge->Call("GET", "/api/v1/jobs/" + shopJob, narrow).Status, 404);
    EXPECT_EQ(bridge->Call("GET", "/api/v1/jobs/" + shopJob, token).Status, 200);
    // The list is filtered in the same way: this token finds its own one job, while the full token
    // finds both.
    const QJsonArray jobs = bridge->Call("GET", "/api/v1/jobs?limit=10", narrow).Json.value("jobs").toArray();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.first().toObject().value("job"), farJob.Json.value("job"));
    EXPECT_EQ(bridge->Call("GET", "/api/v1/jobs", token).Json.value("jobs").toArray().size(), 2);
    // A token sees only its own signs.
    const QJsonArray seen = bridge->Call("GET", "/api/v1/signs", narrow).Json.value("signs").toArray();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().toObject().value("name").toString(), "far");

    // A removed token is refused at once.
    EXPECT_EQ(bridge->Tool({"token", "remove", "till"}).exitCode, 0);
    // The bridge was not restarted in between, so it has to notice the change that the separate
    // command made.
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", narrow).Status, 401);
    const auto list = bridge->Tool({"token", "list"});
    EXPECT_TRUE(list.out.contains("ci all signs")) << list.out.constData();

    // No token or secret in the log.
    const QByteArray log = bridge->Err();
    // Twenty characters from behind the prefix are enough to recognise the token, and they would
    // also be found if the log held it only in part.
    EXPECT_FALSE(log.contains(token.mid(3, 20)));
    EXPECT_FALSE(log.contains(narrow.mid(3, 20)));
}

TEST_F(Bridge, FailedAttemptsFromOnePeerAreSlowed)
{
    StartWithSign();
    QElapsedTimer first;
    first.start();
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", "vb_guess0").Status, 401);
    // The time of an unslowed refusal on this machine is the yardstick for the slowed one, so the
    // test does not depend on how fast the machine is.
    const qint64 quick = first.elapsed();
    // With the one before the loop and the one after it, six wrong tokens are sent. By the steps
    // listed in the next test the sixth waits about 1.6 s, well over the 0.4 s asked for below.
    for (int i = 1; i < 5; ++i)
        bridge->Call("GET", "/api/v1/signs", "vb_guess");
    QElapsedTimer later;
    later.start();
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", "vb_guess5").Status, 401);
    EXPECT_GT(later.elapsed(), quick + 400);
    // The right token is not held up.
    QElapsedTimer right;
    // Sent straight after the failures and from the same machine: the delay must fall on wrong
    // tokens and not on everyone behind that address.
    right.start();
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", token).Status, 200);
    EXPECT_LT(right.elapsed(), 1000);
}

TEST_F(Bridge, WrongTokensSentInParallelAreSlowedAsOneByOne)
{
    StartWithSign();
    // Each waits its turn, as it would one after another:
    // 0 + 0.1 + 0.2 + 0.4 + 0.8 + 1.6 s for the sixth.
    QNetworkAccessManager http;
    // All six requests are handed over before the event loop runs again, so they are under way
    // together and no guess waits here for the answer to another.
    QElapsedTimer clock;
    clock.start();
    QList<QNetworkReply *> guesses;
    for (int i = 0; i < 6; ++i) {
        QNetworkRequest r(QUrl(bridge->Url() + "/api/v1/signs"));
        r.setRawHeader("Authorization", "Bearer vb_guess" + QByteArray::number(i));
        guesses.append(http.get(r));
    }
    bridge->WaitFor([&] { return std::all_of(guesses.begin(), guesses.end(), [](auto *r) { return r->isFinished(); }); },
                    20000);
    // The waits add up to 0.1 + 0.2 + 0.4 + 0.8 + 1.6 = 3.1 s. If the guesses were delayed side by
    // side, the last would be done after about 1.6 s. The limit of 3 s tells the two apart and
    // leaves a little room.
    EXPECT_GE(clock.elapsed(), 3000);
    for (QNetworkReply *r : guesses) {
        EXPECT_EQ(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
        r->deleteLater();
    }
}

TEST_F(Bridge, IdempotencyKeyMakesARepeatTheSameJob)
{
    StartWithSign();
    const QJsonObject body{{"lines", QJsonArray{"Scroll \\Once\\."}}};
    const THttpAnswer a =
        bridge->Post("/api/v1/signs/shop/send", token, body, {{"Idempotency-Key", "till-42"}});
    // The same key with the same body is taken for a repeat of the first request: again 202, and
    // the same job id. A client that lost the first answer can therefore ask again without a
    // second message going out.
    const THttpAnswer b =
        bridge->Post("/api/v1/signs/shop/send", token, body, {{"Idempotency-Key", "till-42"}});
    ASSERT_EQ(a.Status, 202);
    ASSERT_EQ(b.Status, 202);
    EXPECT_EQ(a.Json.value("job"), b.Json.value("job"));
    // The same key with another body cannot be a repeat. It is answered with a conflict, since
    // handing back the first job would hide that the new text was not taken.
    const THttpAnswer other =
        bridge->Post("/api/v1/signs/shop/send", token, {{"lines", QJsonArray{"Scroll \\Twice\\."}}},
                     {{"Idempotency-Key", "till-42"}});
    EXPECT_EQ(other.Status, 409);
    bridge->Finished(a.Json.value("job").toString(), token);
    EXPECT_TRUE(sim->WaitForLines(1));
    // Half a second without a second frame shows that neither the repeat nor the conflicting
    // request reached the sign.
    EXPECT_FALSE(sim->WaitForLines(2, 500));
}

TEST_F(Bridge, AJobTakenIsSentAfterKillNine)
{
    // The send holds the line for a long close wait: killed in the middle of it.
    StartWithSign();
    // The fixture's start supplied the emulator and the token. Only the configuration changes now,
    // and the token stays valid because it is kept in the state folder.
    bridge->Stop();
    bridge->WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.24.1:0\nConnectWait=0.05\nCloseWait=5\n"
                                       "[Sign shop]\nRoute=tcp 127.0.24.1:%1\nAddress=1\n")
                            .arg(simPort));
    ASSERT_TRUE(bridge->Start());
    const THttpAnswer a =
        bridge->Post("/api/v1/signs/shop/send", token, {{"lines", QJsonArray{"Scroll \\First\\."}}});
    const THttpAnswer b = bridge->Post("/api/v1/signs/shop/send", token,
                                       {{"lines", QJsonArray{"Scroll \\Second\\."}}, {"number", 2}});
    ASSERT_EQ(a.Status, 202);
    ASSERT_EQ(b.Status, 202);
    // The kill has to hit a send in progress. The log line marks its start, and the close wait of
    // 5 s then leaves ample time before it could finish.
    ASSERT_TRUE(bridge->WaitFor([&] { return bridge->Err().contains("sign shop: sending"); }, 5000));
    bridge->Kill();
    EXPECT_TRUE(QFileInfo::exists(bridge->State() + "/outbox.sqlite-wal") ||
                QFileInfo::exists(bridge->State() + "/outbox.sqlite"));

    // The short waits again, so that the second start finishes both jobs quickly. The route and
    // the folder are unchanged.
    bridge->WriteConfig(
        QStringLiteral("[Bridge]\nListen=127.0.24.1:0\n%1[Sign shop]\nRoute=tcp 127.0.24.1:%2\nAddress=1\n")
            .arg(QLatin1String(quickWaits))
            .arg(simPort));
    ASSERT_TRUE(bridge->Start());
    // The bridge reports the jobs it found unfinished in its outbox. The full disk test relies on
    // the absence of the same words.
    EXPECT_TRUE(bridge->Err().contains("taken up again"));
    const QJsonObject first = bridge->Finished(a.Json.value("job").toString(), token);
    const QJsonObject second = bridge->Finished(b.Json.value("job").toString(), token);
    EXPECT_EQ(first.value("state").toString(), "sent");
    EXPECT_EQ(second.value("state").toString(), "sent");
    // The interrupted attempt is on record.
    const QJsonArray tries = first.value("addresses").toArray().first().toObject().value("tries").toArray();
    // Two entries: the attempt cut off by the kill, which the new process records with its reason,
    // and the one that succeeded.
    ASSERT_EQ(tries.size(), 2);
    EXPECT_EQ(tries.first().toObject().value("reason").toString(), "the bridge stopped during the send");
    // At least two frames, because the first message may have reached the sign before the kill and
    // then again after it. For that reason the checks below look at the last frame, which belongs
    // to the second job.
    ASSERT_TRUE(sim->WaitForLines(2)) << sim->Lines().join('\n').constData() << bridge->Err().constData();
    const QList<QJsonObject> frames = sim->Json();
    EXPECT_EQ(frames.last().value("number").toInt(), 2);
    // Read back from the outbox as it was stored.
    EXPECT_TRUE(frames.last().value("lines").toArray().contains(QJsonValue("Scroll \\Second\\.")))
        << QJsonDocument(frames.last()).toJson().constData();
}

TEST_F(Bridge, AFailedSignIsTriedAgainThenReportedWithItsReason)
{
    // Connecting to this port is refused at once, so every attempt fails quickly and for the same
    // reason.
    const quint16 port = deadPort(QStringLiteral("127.0.24.3"));
    StartWithSign(QStringLiteral("[Sign gone]\nRoute=tcp 127.0.24.3:%1\nAddress=2\n").arg(port),
                  QStringLiteral("Retries=2\n"));
    const THttpAnswer a = bridge->Post("/api/v1/signs/gone/activate", token, {{"number", 1}});
    ASSERT_EQ(a.Status, 202);
    const QJsonObject done = bridge->Finished(a.Json.value("job").toString(), token);
    EXPECT_EQ(done.value("state").toString(), "failed");
    const QJsonObject address = done.value("addresses").toArray().first().toObject();
    // Retries counts the attempts after the first: Retries=2 gives 1 + 2 = 3 attempts, each with
    // an entry of its own in tries.
    EXPECT_EQ(address.value("attempts").toInt(), 3);
    EXPECT_EQ(address.value("tries").toArray().size(), 3);
    EXPECT_FALSE(address.value("reason").toString().isEmpty());
    const QByteArray metrics = bridge->Call("GET", "/metrics", token).Body;
    // The two metrics count different things: one job that failed, and three sends that failed for
    // it.
    EXPECT_TRUE(metrics.contains("velmar_bridge_jobs{state=\"failed\"} 1")) << metrics.constData();
    EXPECT_TRUE(metrics.contains("velmar_bridge_send_failures_total{reason=\"connect_failed\"} 3")) << metrics.constData();
}

TEST_F(Bridge, ANewerMessageReplacesAWaitingOneAndUrgentGoesFirst)
{
    StartWithSign();
    bridge->Stop();
    // A close wait of one second keeps the first job on the line long enough for the other four to
    // be queued behind it. With the fixture's quick waits they might be sent as they arrive, and
    // there would be nothing to replace or reorder.
    bridge->WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.24.1:0\nConnectWait=0.05\nCloseWait=1\n"
                                       "[Sign shop]\nRoute=tcp 127.0.24.1:%1\nAddress=1\n")
                            .arg(simPort));
    ASSERT_TRUE(bridge->Start());
    // Sends one text to the sign and returns the job's id. The message number matters most here:
    // two waiting messages with the same number are what makes one replace the other.
    auto send = [&](const char *text, int number, bool urgent = false) {
        QJsonObject body{{"lines", QJsonArray{QStringLiteral("Scroll \\%1\\.").arg(QLatin1String(text))}},
                         {"number", number}};
        if (urgent)
            body.insert("urgent", 3);
        return bridge->Post("/api/v1/signs/shop/send", token, body).Json.value("job").toString();
    };
    const QString busy = send("Busy", 1);
    // Waits until the first job is being sent. Before that it could itself be overtaken by the
    // urgent one, and the order checked at the end would not be certain.
    ASSERT_TRUE(bridge->WaitFor([&] { return bridge->Err().contains("sign shop: sending"); }, 5000));
    const QString old = send("Old", 5);
    const QString plain = send("Plain", 6);
    // The same number as the job Old, which is still waiting, so that one is dropped in its
    // favour.
    const QString fresh = send("New", 5);
    const QString urgent = send("Alarm", 7, true);
    // Neither sent nor failed: a state of its own, for the job and its sign.
    const QJsonObject replaced = bridge->Finished(old, token);
    EXPECT_EQ(replaced.value("state").toString(), "replaced");
    const QJsonObject address = replaced.value("addresses").toArray().first().toObject();
    EXPECT_EQ(address.value("state").toString(), "replaced");
    EXPECT_EQ(address.value("result").toString(), "replaced");
    EXPECT_TRUE(bridge->Call("GET", "/metrics", token).Body.contains("velmar_bridge_jobs{state=\"replaced\"} 1"));
    for (const QString &job : {busy, plain, fresh, urgent})
        EXPECT_EQ(bridge->Finished(job, token).value("state").toString(), "sent");
    ASSERT_TRUE(sim->WaitForLines(4));
    QList<int> order;
    for (const QJsonObject &f : sim->Json())
        order.append(f.value("number").toInt());
    // Busy (1) was already on the line. Alarm (7) is urgent and passes those waiting. Plain (6)
    // comes before New (5), because New queues by its own arrival and does not inherit the place
    // of the job it replaced. Old would have shown up as another 5.
    EXPECT_EQ(order, (QList<int>{1, 7, 6, 5}));
}

TEST_F(Bridge, APtySignIsServedOverItsSerialLine)
{
    QProcess socat;
    const QString a = dir.filePath("ttyA"), b = dir.filePath("ttyB");
    // socat joins two pseudo terminals: what is written to one is read from the other. The bridge
    // opens the first as its serial port and the emulator listens on the second.
    socat.start("socat", {"-d", "-d", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
    // The links appear a moment after socat starts. Neither the emulator nor the bridge may be
    // pointed at them before that.
    ASSERT_TRUE(bridge->WaitFor([&] { return QFileInfo::exists(a) && QFileInfo::exists(b); }, 5000));
    SignSimProcess serialSim({"--serial", b, "--baud", "9600", "--json", "--gap", "100"});
    ASSERT_TRUE(serialSim.Ready);
    bridge->WriteConfig(
        QStringLiteral("[Bridge]\nListen=127.0.24.1:0\n%1[Sign desk]\nRoute=serial %2 9600\nAddress=3\n")
            .arg(QLatin1String(quickWaits), a));
    token = bridge->AddToken("ci");
    ASSERT_TRUE(bridge->Start());
    const THttpAnswer r =
        bridge->Post("/api/v1/signs/desk/send", token, {{"lines", QJsonArray{"Scroll \\Serial\\."}}});
    ASSERT_EQ(r.Status, 202);
    EXPECT_EQ(bridge->Finished(r.Json.value("job").toString(), token).value("state").toString(), "sent");
    ASSERT_TRUE(serialSim.WaitForLines(1));
    // The same comparison as over TCP: the kind of route must not change the bytes. Address 3 is
    // the one configured for this sign.
    EXPECT_EQ(emulatedBytes(serialSim.Json().first()),
              dryRun({"send", "-", "--address", "3"}, "Scroll \\Serial\\.\r\n"));
    // The emulator goes first, while its end of the line still exists; socat, which owns both
    // ends, goes last.
    serialSim.Stop();
    socat.terminate();
    socat.waitForFinished(5000);
}

TEST_F(Bridge, CheckAndPreviewAnswerAsVelmarctlDoes)
{
    StartWithSign();
    // A text with faults is still a successful check: the status is 200 and the verdict is in
    // "ok". Only the second of the two lines is wrong, so there is one error, and it carries line
    // number 2, counted from 1.
    const THttpAnswer c =
        bridge->Post("/api/v1/check", token, {{"lines", QJsonArray{"Scroll \\Fine\\.", "no block at all"}}});
    ASSERT_EQ(c.Status, 200) << c.Body.constData();
    EXPECT_FALSE(c.Json.value("ok").toBool());
    const QJsonArray errors = c.Json.value("errors").toArray();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().toObject().value("line").toInt(), 2);
    // A request that is itself malformed is another matter and gives 400: here a plain string
    // stands where a list of lines is expected.
    EXPECT_EQ(bridge->Post("/api/v1/check", token, {{"lines", "x"}}).Status, 400);
    EXPECT_EQ(bridge->Post("/api/v1/check", token, {{"lines", QJsonArray{}}, {"mark", true}}).Status, 400);

    const THttpAnswer p =
        bridge->Post("/api/v1/preview", token, {{"lines", QJsonArray{"Scroll \\Hi\\."}}, {"width", 16}});
    ASSERT_EQ(p.Status, 200) << p.Body.constData();
    EXPECT_EQ(p.Header("content-type"), "image/gif");
    EXPECT_TRUE(p.Body.startsWith("GIF89a"));
    // Differs from the request before it only in the width, so the refusal must come from that: 16
    // is accepted and 17 is not.
    const THttpAnswer bad =
        bridge->Post("/api/v1/preview", token, {{"lines", QJsonArray{"Scroll \\Hi\\."}}, {"width", 17}});
    EXPECT_EQ(bad.Status, 400) << bad.Body.constData();
}

TEST_F(Bridge, TheDescriptionListsEveryRouteThereIs)
{
    StartWithSign();
    const THttpAnswer d = bridge->Call("GET", "/api/v1/openapi.json", token);
    ASSERT_EQ(d.Status, 200);
    EXPECT_EQ(d.Json.value("openapi").toString().left(2), "3.");
    const QJsonObject paths = d.Json.value("paths").toObject();
    EXPECT_GE(paths.size(), 9);
    // Walks the description and calls every operation it lists on the running bridge. What matters
    // is that the route and the method exist; a refusal for other reasons, such as a job that is
    // not there, is fine.
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        QString path = it.key();
        // Fills the placeholders of a path, so that "/api/v1/signs/{name}/send" is called as
        // "/api/v1/signs/shop/send".
        path.replace("{name}", "shop").replace("{command}", "activate").replace("{id}", "none");
        for (const QString &method : it.value().toObject().keys()) {
            // A POST gets an empty JSON object, so that it is not turned away merely for having no
            // body.
            const THttpAnswer a = bridge->Call(method.toUpper().toLatin1(), path, token,
                                               method == u"post" ? "{}" : QByteArray());
            EXPECT_NE(a.Status, 405) << method.toStdString() << " " << path.toStdString();
            EXPECT_FALSE(a.Body.contains("no such resource"))
                << method.toStdString() << " " << path.toStdString();
        }
    }
    // Each command's fields are velmarctl's long options but the route's, and its operands.
    const QJsonObject schemas = d.Json.value("components").toObject().value("schemas").toObject();
    for (const char *command : {"send", "activate", "time", "date", "scroll-speed", "flash-rate", "refresh",
                                "config", "static", "numeric", "rate", "preset", "schedule"})
        EXPECT_TRUE(schemas.contains(QLatin1String(command))) << command;
    const QJsonObject speed = schemas.value("scroll-speed").toObject().value("properties").toObject();
    EXPECT_TRUE(speed.contains("address"));
    EXPECT_TRUE(speed.contains("speed"));
    // The route is the bridge's configuration and not the caller's choice, so options about it
    // must not show up as fields. RefusesInItsOwnWords shows that "ip" is refused when sent.
    EXPECT_FALSE(speed.contains("ip"));
    EXPECT_FALSE(speed.contains("dry-run"));
    EXPECT_TRUE(schemas.value("send").toObject().value("properties").toObject().contains("blocks"));
    // One operation per command, its own fields, and every answer with what it carries.
    const QJsonObject send = paths.value("/api/v1/signs/{name}/send").toObject().value("post").toObject();
    EXPECT_EQ(send.value("operationId").toString(), "signSend");
    const QJsonObject answers = send.value("responses").toObject();
    EXPECT_TRUE(answers.value("202").toObject().value("headers").toObject().contains("Location"));
    EXPECT_EQ(answers.value("400").toObject().value("content").toObject().value("application/json").toObject()
                  .value("schema").toObject().value("$ref").toString(),
              "#/components/schemas/Error");
    EXPECT_TRUE(paths.value("/api/v1/preview").toObject().value("post").toObject().value("responses").toObject()
                    .value("200").toObject().value("content").toObject().contains("image/gif"));
    // The general path must be absent, since each command is described by an operation of its own
    // with its own fields.
    EXPECT_FALSE(paths.contains("/api/v1/signs/{name}/{command}"));
    // And a path outside it is none.
    EXPECT_TRUE(bridge->Call("GET", "/api/v1/nothing", token).Body.contains("no such resource"));
    // A known path with a method it does not take gives 405, which is distinct from the answer for
    // an unknown path just above.
    EXPECT_EQ(bridge->Call("DELETE", "/api/v1/signs", token).Status, 405);
}

TEST_F(Bridge, ServesOverTlsWithACertificateOfItsOwn)
{
    // Set up by hand instead of with StartWithSign(), because the certificate has to be in the
    // configuration before the bridge starts.
    sim = std::make_unique<SignSimProcess>(QStringList{"--tcp", "127.0.24.1:0", "--json"});
    ASSERT_TRUE(sim->Ready);
    const QString cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    // A self-signed certificate, valid for one day. The address stands in subjectAltName as an IP
    // entry because a client that connects to an address compares it with that entry; without it
    // the certificate would not match even when trusted.
    const auto made = testsupport::Run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                                   "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
                                                   "-out", cert, "-days", "1", "-subj", "/CN=127.0.24.1",
                                                   "-addext", "subjectAltName=IP:127.0.24.1"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    bridge->WriteConfig(
        QStringLiteral(
            "[Bridge]\nListen=127.0.24.1:0\nCertificate=%1\nKey=%2\n%3[Sign shop]\nRoute=tcp 127.0.24.1:%4\n")
            .arg(cert, key, QLatin1String(quickWaits))
            .arg(sim->Port("127.0.24.1")));
    token = bridge->AddToken("ci");
    ASSERT_TRUE(bridge->Start()) << bridge->Err().constData();
    ASSERT_TRUE(bridge->Url().startsWith("https://"));
    // The test's own client must be told to trust this certificate. No public authority signed it,
    // so verification would fail otherwise.
    bridge->CaCertificates = QSslCertificate::fromPath(cert);
    const THttpAnswer a = bridge->Post("/api/v1/signs/shop/activate", token, {{"address", 4}, {"number", 1}});
    ASSERT_EQ(a.Status, 202) << a.Body.constData();
    EXPECT_EQ(bridge->Finished(a.Json.value("job").toString(), token).value("state").toString(), "sent");
    // Plain HTTP gets no answer on the TLS port.
    QTcpSocket plain;
    // Sends a plain request to the encrypted port. Only a successful plain answer counts as a
    // failure here; silence and a closed connection are both accepted.
    plain.connectToHost(QHostAddress("127.0.24.1"), QUrl(bridge->Url()).port());
    ASSERT_TRUE(plain.waitForConnected(3000));
    plain.write("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    plain.waitForReadyRead(1000);
    EXPECT_FALSE(plain.readAll().startsWith("HTTP/1.1 200"));

    // velmarctl reaches it through its authority, and says so when plain HTTP met the TLS port.
    const QStringList send{"activate", "--sign", "shop", "--bridge", bridge->Url()};
    // The certificate is not in the system's store, so velmarctl has to give up instead of sending
    // its token over a connection it could not verify.
    EXPECT_EQ(runVelmarctl(send, token).Status, 1) << "an authority nobody named";
    // The authority can be named in two ways, with the option here and with the environment
    // variable in the next run. Each must be enough by itself.
    const CtlRun named = runVelmarctl(send + QStringList{"--cacert", cert}, token);
    EXPECT_EQ(named.Status, 0) << named.Err.constData();
    const CtlRun fromEnvironment = runVelmarctl(send, token, {{"SSL_CERT_FILE", cert}});
    EXPECT_EQ(fromEnvironment.Status, 0) << fromEnvironment.Err.constData();
    QString http = bridge->Url();
    // The right host and port with the wrong scheme. The message is expected to give the corrected
    // address, port included, so that the user can copy it.
    http.replace("https://", "http://");
    const CtlRun plainToTls = runVelmarctl({"activate", "--sign", "shop", "--bridge", http}, token);
    EXPECT_EQ(plainToTls.Status, 1);
    EXPECT_TRUE(plainToTls.Err.contains(QStringLiteral("speaks HTTPS on that port: give https://127.0.24.1:%1")
                                            .arg(QUrl(bridge->Url()).port())
                                            .toUtf8()))
        << plainToTls.Err.constData();
}

TEST_F(Bridge, VelmarctlSendsThroughTheBridgeAndExitsWithTheJobsResult)
{
    // Gives the group a member that certainly fails while the other can succeed. Without retries
    // the failure comes at once.
    const quint16 port = deadPort(QStringLiteral("127.0.24.3"));
    StartWithSign(
        QStringLiteral("[Sign gone]\nRoute=tcp 127.0.24.3:%1\nAddress=2\n[Group both]\nSigns=shop, gone\n")
            .arg(port),
        QStringLiteral("Retries=0\n"));
    const QString msg = dir.filePath("hello.msg");
    testsupport::WriteAll(msg, "Scroll \\Via the bridge\\.\r\n");
    // Runs velmarctl with the given token and returns its exit status and standard error. The wait
    // goes through the bridge object's WaitFor() with a limit of 30 s.
    auto velmarctl = [&](QStringList args, const QByteArray &tokenEnv) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMAR_BRIDGE_TOKEN", QString::fromLatin1(tokenEnv));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMARCTL_PATH), args);
        bridge->WaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000);
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    const QString url = bridge->Url();

    const auto sent = velmarctl({"send", msg, "--number", "4", "--bridge", url, "--sign", "shop"}, token);
    EXPECT_EQ(sent.first, 0) << sent.second.toStdString();
    EXPECT_TRUE(sent.second.contains("done")) << sent.second.toStdString();
    ASSERT_TRUE(sim->WaitForLines(1));
    // The same file sent through the bridge and formatted directly must give the same bytes. The
    // command line named no address; the bridge added the sign's.
    EXPECT_EQ(emulatedBytes(sim->Json().last()), dryRun({"send", msg, "--number", "4", "--address", "1"}));

    // Standard input and the operands of the display commands go too.
    QProcess piped;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMAR_BRIDGE_TOKEN", QString::fromLatin1(token));
    piped.setProcessEnvironment(env);
    piped.start(QStringLiteral(VELMARCTL_PATH), {"send", "-", "--bridge", url, "--sign", "shop"});
    piped.write("Scroll \\Piped\\.\r\n");
    // Ends the standard input. With "-" velmarctl reads the message from there, and it can know
    // that the text is complete only when the channel closes.
    piped.closeWriteChannel();
    bridge->WaitFor([&] { return piped.state() == QProcess::NotRunning; }, 30000);
    EXPECT_EQ(piped.exitCode(), 0) << piped.readAllStandardError().constData();
    ASSERT_TRUE(sim->WaitForLines(2));
    EXPECT_TRUE(sim->Json().last().value("lines").toArray().contains(QJsonValue("Scroll \\Piped\\.")));
    EXPECT_EQ(velmarctl({"numeric", "--bridge", url, "--sign", "shop", "--", "-5"}, token).first, 0);
    ASSERT_TRUE(sim->WaitForLines(3));
    // One command, one byte string: no address unless one is asked for, as velmarctl sends it.
    EXPECT_EQ(emulatedBytes(sim->Json().last()), dryRun({"numeric", "--", "-5"}));

    // A failed sign fails the command; a group with it fails, naming it.
    const auto failed = velmarctl({"activate", "--bridge", url, "--group", "both"}, token);
    // Sending to a group succeeds only if every member does. One sign got its message here, yet
    // the status is 1 and the text names the sign that did not.
    EXPECT_EQ(failed.first, 1) << failed.second.toStdString();
    EXPECT_TRUE(failed.second.contains("gone (tcp 127.0.24.3")) << failed.second.toStdString();

    // Refusals: by the bridge, by velmarctl before asking, and the token.
    struct TRefusal {
        QStringList Args;
        QByteArray Token;
        const char *Words;
    };
    // Some of these are caught by velmarctl before anything is sent, such as two routes at once or
    // a missing token; others come back from the bridge, such as an unknown sign or a wrong token.
    // Both kinds must look alike to a script.
    const TRefusal refusals[] = {
        {{"activate", "--bridge", url, "--sign", "nobody"}, token, "no sign is called"},
        {{"activate", "--number", "100", "--bridge", url, "--sign", "shop"}, token, "--number takes"},
        {{"activate", "--bridge", url}, token, "either --sign NAME or --group NAME"},
        {{"activate", "--bridge", url, "--sign", "shop", "--ip", "127.0.24.1"},
         token,
         "choose different routes"},
        {{"activate", "--sign", "shop"}, token, "--sign goes with --bridge"},
        {{"activate", "--bridge", url, "--sign", "shop"}, "vb_wrong", "(401)"},
        {{"activate", "--bridge", url, "--sign", "shop"}, {}, "VELMAR_BRIDGE_TOKEN"},
        {{"activate", "--bridge", "ftp://127.0.24.1", "--sign", "shop"}, token, "http:// or https:// URL"},
    };
    for (const TRefusal &r : refusals) {
        const auto result = velmarctl(r.Args, r.Token);
        // Status 2 stands for a request that was not accepted, as opposed to 1 for a job that was
        // taken and then failed.
        EXPECT_EQ(result.first, 2) << r.Args.join(' ').toStdString() << ": " << result.second.toStdString();
        EXPECT_TRUE(result.second.contains(QLatin1String(r.Words))) << result.second.toStdString();
    }
    const QString tokenFile = dir.filePath("token");
    // The line end is deliberate: a token file written with an editor or with echo has one, and it
    // must not become part of the token. The environment's token is empty in this run, so the file
    // is what counts.
    testsupport::WriteAll(tokenFile, token + "\n");
    EXPECT_EQ(velmarctl({"activate", "--bridge", url, "--sign", "shop", "--token-file", tokenFile}, {}).first,
              0);
}

TEST_F(Bridge, HostileClientsGetAClearAnswerOrAreCutOffAndTheOthersAreServed)
{
    // This process holds thousands of sockets too.
    rlimit limit{};
    // Raises the soft limit on open files to the hard one, which needs no privilege. It is done
    // before the bridge starts, because a child process inherits the limit.
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // Leaves 200 descriptors for everything else that is open. A hard limit of 4096 gives the full
    // 2500, while one of 1024 would give 824 and fail the assertion below, since too few
    // connections would prove little.
    const int many = std::min<int>(2500, int(limit.rlim_cur) - 200);
    ASSERT_GT(many, 1000) << "the descriptor limit is too low for this test";

    // The cap is half of the connections opened later, 1250 of 2500, so that a good part of them
    // must be turned away. The body limit and the request time are small to keep the test short.
    StartWithSign({},
                  QStringLiteral("BodyLimit=4096\nRequestTimeout=1.5\nMaxConnections=%1\n").arg(many / 2));
    const QHostAddress host(QStringLiteral("127.0.24.1"));
    const quint16 port = quint16(QUrl(bridge->Url()).port());
    // Opens a connection and sends exactly these bytes, with no HTTP client in between that would
    // correct them. The caller owns the socket returned; the uses below put it into a unique_ptr
    // at once.
    auto raw = [&](const QByteArray &bytes) {
        auto *s = new QTcpSocket;
        s->connectToHost(host, port);
        s->waitForConnected(3000);
        s->write(bytes);
        s->flush();
        return s;
    };
    // Reads until the peer closes or timeoutMs passes; what came and whether it closed.
    auto drain = [&](QTcpSocket *s, int timeoutMs) {
        // Collects on every turn and once more after the wait, since the last bytes can arrive
        // together with the close. The open check avoids reading from a socket that has already
        // been closed on this side.
        QByteArray got;
        bridge->WaitFor(
            [&] {
                if (s->isOpen())
                    got += s->readAll();
                return s->state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
        if (s->isOpen())
            got += s->readAll();
        return std::make_pair(got, s->state() == QAbstractSocket::UnconnectedState);
    };
    const QByteArray auth = "Authorization: Bearer " + token + "\r\n";

    // A job stored before the trouble is sent all the same.
    const THttpAnswer before = bridge->Post("/api/v1/signs/shop/activate", token, {{"number", 9}});
    ASSERT_EQ(before.Status, 202);

    // A body over the limit, as one declared length or streamed without end.
    std::unique_ptr<QTcpSocket> big(raw("POST /api/v1/signs/shop/activate HTTP/1.1\r\nHost: x\r\n" + auth +
                                        "Content-Length: 10000\r\n\r\n" + QByteArray(10000, ' ')));
    // The declared 10000 bytes are over the limit of 4096, and they are sent as well, so the
    // bridge has to answer while data it does not want is still coming in.
    const auto bigAnswer = drain(big.get(), 5000);
    EXPECT_TRUE(bigAnswer.first.startsWith("HTTP/1.1 413")) << bigAnswer.first.constData();
    std::unique_ptr<QTcpSocket> stream(
        raw("POST /api/v1/check HTTP/1.1\r\nHost: x\r\n" + auth + "Content-Length: 100000000\r\n\r\n"));
    // It reads what comes while it writes, as a client does that wants the answer.
    QByteArray streamAnswer;
    // Declares 100 million bytes but sends at most 2000 blocks of 1024, about 2 MB, and stops as
    // soon as an answer arrives or the connection ends. The bridge must refuse without waiting for
    // the declared amount.
    for (int i = 0; i < 2000 && streamAnswer.isEmpty() && stream->state() == QAbstractSocket::ConnectedState;
         ++i) {
        stream->write(QByteArray(1024, 'x'));
        stream->waitForBytesWritten(100);
        stream->waitForReadyRead(1);
        streamAnswer += stream->readAll();
    }
    const auto rest = drain(stream.get(), 5000);
    streamAnswer += rest.first;
    EXPECT_TRUE(streamAnswer.startsWith("HTTP/1.1 413")) << streamAnswer.left(200).constData();
    EXPECT_TRUE(rest.second);

    // A stalled request and one that is not HTTP are closed after the time limit.
    std::unique_ptr<QTcpSocket> stalled(raw("GET /healthz HTTP/1.1\r\nHo"));
    static const char notHttp[] = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not http\r\n\r\n";
    // The length is passed explicitly because the text contains zero bytes, at which a plain C
    // string would end. One is subtracted for the terminator that the compiler adds.
    std::unique_ptr<QTcpSocket> garbage(raw(QByteArray(notHttp, sizeof notHttp - 1)));
    // The request time limit is 1.5 s, so waiting up to 5 s leaves room on a slow machine. Only
    // the close is checked, not what was answered before it.
    EXPECT_TRUE(drain(stalled.get(), 5000).second);
    EXPECT_TRUE(drain(garbage.get(), 5000).second);

    // Thousands of idle connections: those over the cap are answered 503 and closed; the rest
    // are closed at the time limit; then every request is served again.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Starts all the connections without waiting for any; the event loop completes them in the
    // wait below. Waiting for each in turn would let the first ones run into the time limit before
    // the last were open.
    for (int i = 0; i < many; ++i) {
        idle.emplace_back(new QTcpSocket);
        idle.back()->connectToHost(host, port);
    }
    int refused = 0, closed = 0;
    bridge->WaitFor(
        [&] {
            // Counted afresh on every turn, as the same sockets are visited again each time.
            refused = closed = 0;
            for (auto &s : idle) {
                // peek() leaves the bytes in place, so a refused connection is recognised on later
                // turns too. Twelve characters are just the protocol version and the status.
                if (s->bytesAvailable() && s->peek(12) == "HTTP/1.1 503")
                    ++refused;
                closed += s->state() == QAbstractSocket::UnconnectedState;
            }
            return closed == many;
        },
        60000);
    EXPECT_EQ(closed, many);
    // About half of the connections lie over the cap, but a refusal can be lost when the
    // connection breaks off, and places become free as idle ones are closed. A quarter, 625 of
    // 2500, is therefore all that is asked.
    EXPECT_GE(refused, many / 4);
    idle.clear();
    // The proof that the flood left nothing behind: a new connection is served, the old job was
    // sent, and the process is still the running one.
    EXPECT_EQ(bridge->Call("GET", "/healthz").Status, 200);
    EXPECT_EQ(bridge->Finished(before.Json.value("job").toString(), token).value("state").toString(), "sent");
    EXPECT_TRUE(bridge->Running());
}

TEST_F(Bridge, FinishedJobsAreKeptForTheRetentionTimeOnly)
{
    // A tenth of a second's retention: gone at the next tidying, which comes within a second.
    StartWithSign({}, QStringLiteral("Retention=0.000001\n"));
    const THttpAnswer a = bridge->Post("/api/v1/signs/shop/activate", token, {{"number", 1}});
    ASSERT_EQ(a.Status, 202);
    const QString job = a.Json.value("job").toString();
    EXPECT_EQ(bridge->Finished(job, token).value("state").toString(), "sent");
    // A job removed after its retention time looks like one that never existed. It is asked for
    // again and again, because the tidying happens at some moment after the job has finished.
    EXPECT_TRUE(bridge->WaitFor(
        [&] { return bridge->Call("GET", "/api/v1/jobs/" + job, token).Status == 404; }, 5000));
}

TEST_F(Bridge, APrinterRouteIsPrintedByVelmarctlWithItsOwnReasons)
{
    // The queue name is made up so that it will not exist, and without retries the first failure
    // is final.
    StartWithSign(QStringLiteral("[Sign paper]\nRoute=printer no-such-queue-24\nAddress=5\n"),
                  QStringLiteral("Retries=0\n"));
    const THttpAnswer a = bridge->Post("/api/v1/signs/paper/activate", token, {{"number", 3}});
    ASSERT_EQ(a.Status, 202) << a.Body.constData();
    const QJsonObject done = bridge->Finished(a.Json.value("job").toString(), token);
    EXPECT_EQ(done.value("state").toString(), "failed");
    // The reason is stored per address. For this kind of route it must carry the words of the
    // velmarctl that the bridge ran, and not just a general failure.
    const QString reason = done.value("addresses").toArray().first().toObject().value("reason").toString();
    // With no print system at all velmarctl says so; with one, it names the queue.
    EXPECT_TRUE(reason.contains("velmarctl activate: the send failed")) << reason.toStdString();
    EXPECT_TRUE(reason.contains("no-such-queue-24") || reason.contains("No printer is installed"))
        << reason.toStdString();
}

// One request on a fresh connection, as bytes; what came back and whether the bridge closed.
static std::pair<QByteArray, bool> rawExchange(BridgeProcess &bridge, const QByteArray &bytes,
                                               int timeoutMs = 5000)
{
    const QUrl url(bridge.Url());
    QTcpSocket s;
    s.connectToHost(url.host(), quint16(url.port()));
    // An empty answer and false: a connection that could not be made does not count as closed by
    // the bridge, so the callers' checks fail instead of passing by accident.
    if (!s.waitForConnected(3000))
        return {};
    s.write(bytes);
    QByteArray got;
    // Waits for the close and not for an answer, so that a second answer on the same connection
    // would be collected too. A bridge that keeps the connection open costs the caller the whole
    // timeout.
    bridge.WaitFor(
        [&] {
            got += s.readAll();
            return s.state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMs);
    got += s.readAll();
    return {got, s.state() == QAbstractSocket::UnconnectedState};
}

TEST_F(Bridge, RequestsThatCouldBeFramedTwoWaysAreRefusedAndClosed)
{
    // Far longer than the 5 s that rawExchange() waits. A close seen by the cases below therefore
    // comes from the refusal itself and not from the time limit.
    StartWithSign({}, QStringLiteral("RequestTimeout=20\n"));
    // Everything up to here is correct, including the token, so each refusal must come from the
    // framing headers that a case adds.
    const QByteArray start = "POST /api/v1/signs/shop/activate HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                             token + "\r\nContent-Type: application/json\r\n";
    const QByteArray body = R"({"number":2})"; // 12 bytes
    // The same body as a single chunk. Chunk sizes are hexadecimal, so "c" is its 12 bytes; the
    // chunk of size 0 ends the body.
    const QByteArray chunked = "c\r\n" + body + "\r\n0\r\n\r\n";
    struct Case {
        const char *what;
        QByteArray rest; // after the first header lines
        int status;
    };
    // In each case two readers could disagree on where the body ends, or a limit is passed. The
    // length past 64 bits is 2^64 + 1, which would become 1 if it wrapped. The case with the chunk
    // size 5 has 12 bytes following, so no line end stands where one is due. The text with the NUL
    // is given with its length, 35 bytes, since it would otherwise end at the NUL.
    const Case cases[] = {
        {"length and chunked", "Content-Length: 12\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, 400},
        {"two lengths", "Content-Length: 12\r\nContent-Length: 13\r\n\r\n" + body + " ", 400},
        {"same length twice", "Content-Length: 12, 12\r\n\r\n" + body, 400},
        {"negative length", "Content-Length: -1\r\n\r\n" + body, 400},
        {"signed length", "Content-Length: +12\r\n\r\n" + body, 400},
        {"length past 64 bits", "Content-Length: 18446744073709551617\r\n\r\n" + body, 413},
        {"declared over the limit, no body sent", "Content-Length: 1000000000\r\n\r\n", 413},
        {"chunk size not hex", "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + body + "\r\n0\r\n\r\n", 400},
        {"chunk size past 64 bits",
         "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n" + body + "\r\n0\r\n\r\n", 400},
        {"chunked without chunks", "Transfer-Encoding: chunked\r\n\r\n" + body + "\r\n\r\n", 400},
        {"chunk longer than its size", "Transfer-Encoding: chunked\r\n\r\n5\r\n" + body + "\r\n0\r\n\r\n", 400},
        {"unknown coding", "Transfer-Encoding: xchunked\r\n\r\n" + chunked, 501},
        {"chunked not last", "Transfer-Encoding: chunked, identity\r\n\r\n" + chunked, 400},
        {"space before the colon", "Content-Length : 12\r\n\r\n" + body, 400},
        {"NUL in a value", QByteArray("X-Note: a\0b\r\nContent-Length: 12\r\n\r\n", 35) + body, 400},
        {"folded header", "X-Note: a\r\n b\r\nContent-Length: 12\r\n\r\n" + body, 400},
        {"bare LF", "Content-Length: 12\n\r\n" + body, 400},
        {"header over the limit", "X-Big: " + QByteArray(70000, 'a') + "\r\nContent-Length: 12\r\n\r\n" + body,
         431},
    };
    for (const Case &c : cases) {
        const auto [answer, closed] = rawExchange(*bridge, start + c.rest);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + QByteArray::number(c.status) + ' '))
            << c.what << ": " << answer.left(300).constData();
        // Bytes left over after a refused request must not be read as another request, which would
        // bring a second status line on the same connection.
        EXPECT_EQ(answer.count("HTTP/1.1 "), 1) << c.what << ": a second answer on the same connection";
        EXPECT_TRUE(closed) << c.what;
    }
    {
        const auto [answer, closed] =
            rawExchange(*bridge, "GET /healthz HTTP/2.0\r\n\r\n");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 505 ")) << answer.constData();
    }
    // None of them became a job.
    EXPECT_EQ(bridge->Call("GET", "/api/v1/jobs", token).Json.value("jobs").toArray().size(), 0);

    // Sound framing of both kinds, pipelined on one connection, each answered in turn; the
    // sign gets message 2 each time.
    const QByteArray two = start + "Content-Length: 12\r\n\r\n" + body + start +
                           "Transfer-Encoding: chunked\r\n\r\n5\r\n{\"num\r\n7;x=y\r\nber\":2}\r\n0\r\nX-T: 1\r\n\r\n" +
                           "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const auto [answers, closed] = rawExchange(*bridge, two);
    EXPECT_EQ(answers.count("HTTP/1.1 202 "), 2) << answers.constData();
    EXPECT_TRUE(answers.contains("HTTP/1.1 200 ")) << answers.constData();
    EXPECT_TRUE(closed);
    ASSERT_TRUE(sim->WaitForLines(2));
    const QByteArray expected = dryRun({"activate", "--address", "1", "--number", "2"});
    ASSERT_FALSE(expected.isEmpty());
    // Both ways of framing must lead to the same command, so every frame is compared with the one
    // expectation.
    for (const QJsonObject &frame : sim->Json())
        EXPECT_EQ(emulatedBytes(frame), expected);

    // A client that waits for leave to send its body gets it, or at once the refusal.
    QTcpSocket s;
    s.connectToHost(QUrl(bridge->Url()).host(), quint16(QUrl(bridge->Url()).port()));
    ASSERT_TRUE(s.waitForConnected(3000));
    // Sends the headers alone. A client that announces 100-continue holds the body back until the
    // server has agreed to take it.
    s.write(start + "Expect: 100-continue\r\nContent-Length: 12\r\n\r\n");
    QByteArray got;
    bridge->WaitFor([&] { return (got += s.readAll()).contains("\r\n\r\n"); }, 5000);
    // Compared as a whole: at this point nothing but the interim answer may have come, since the
    // final one depends on a body that has not been sent.
    EXPECT_EQ(got, "HTTP/1.1 100 Continue\r\n\r\n");
    s.write(body);
    // The buffer still holds the interim answer, so the final status is searched for within it and
    // not at its start.
    bridge->WaitFor([&] { return (got += s.readAll()).contains("202 "); }, 5000);
    EXPECT_TRUE(got.contains("HTTP/1.1 202 ")) << got.constData();
}

TEST_F(Bridge, AnHttp10RequestIsAnsweredInKind)
{
    StartWithSign({}, QStringLiteral("RequestTimeout=20\n"));
    // Closed after the answer, long before the time limit.
    QElapsedTimer clock;
    clock.start();
    // An HTTP/1.0 request needs no Host header, and the connection ends after the answer unless
    // the client asks to keep it. The request time limit is 20 s and the wait here 5 s, so the
    // close cannot come from the limit.
    const auto [answer, closed] = rawExchange(*bridge, "GET /healthz HTTP/1.0\r\n\r\n", 5000);
    EXPECT_TRUE(answer.startsWith("HTTP/1.0 200 ")) << answer.constData();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(answer.contains("keep-alive"));

    // Kept when asked for, and said so; a second request is served on the same connection.
    QTcpSocket s;
    s.connectToHost(QUrl(bridge->Url()).host(), quint16(QUrl(bridge->Url()).port()));
    ASSERT_TRUE(s.waitForConnected(3000));
    QByteArray got;
    for (int i = 1; i <= 2; ++i) {
        s.write("GET /healthz HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
        // The buffer is not emptied between the rounds, so the number of health answers in it must
        // equal the round: one after the first request, two after the second.
        bridge->WaitFor([&] { return (got += s.readAll()).count("\"status\"") == i; }, 5000);
    }
    EXPECT_EQ(got.count("HTTP/1.0 200 "), 2) << got.constData();
    EXPECT_EQ(got.count("Connection: keep-alive\r\n"), 2);
    EXPECT_EQ(s.state(), QAbstractSocket::ConnectedState);
}

TEST_F(Bridge, LimitsTurnAwayWhatIsTooMuchAndServeTheRest)
{
    // A sign that never answers, so that its jobs wait.
    StartWithSign(QStringLiteral("[Sign dead]\nRoute=tcp 127.0.24.1:%1\n").arg(deadPort("127.0.24.1")),
                  QStringLiteral("QueueLimit=3\nRetries=100\nMaxConnectionsPerAddress=2\n"));
    // Fills the queue to its limit of 3. With 100 retries these jobs stay waiting, so none makes
    // room while the rest of the test runs.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(bridge->Post("/api/v1/signs/dead/activate", token, {{"number", 1}}).Status, 202);
    const THttpAnswer over = bridge->Post("/api/v1/signs/dead/activate", token, {{"number", 1}});
    EXPECT_EQ(over.Status, 429) << over.Body.constData();
    // The refusal is meant to be temporary, so it tells the client how many seconds to wait, at
    // least one.
    EXPECT_GE(over.Header("Retry-After").toInt(), 1);
    // The refused job left no trace: only the three accepted ones are listed.
    EXPECT_EQ(bridge->Call("GET", "/api/v1/jobs", token).Json.value("jobs").toArray().size(), 3);

    // The scheme's name is case-insensitive.
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, {{"Authorization", "bearer " + token}}).Status, 200);

    // One address holds its share of the connections; another address still gets in.
    const QUrl url(bridge->Url());
    // Binds the socket to a chosen loopback address before connecting, so that one machine can
    // appear to the bridge as several clients.
    auto open = [&](const char *from) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(QLatin1String(from)));
        s->connectToHost(url.host(), quint16(url.port()));
        s->waitForConnected(3000);
        return s;
    };
    // Opened in this order, each connected before the next begins. The limit is two per address,
    // so the third is the one over it.
    auto a1 = open("127.0.0.1"), a2 = open("127.0.0.1"), a3 = open("127.0.0.1");
    // The third connection sends nothing at all: the bridge answers it unasked and closes it,
    // since the count alone decides.
    bridge->WaitFor([&] { return a3->state() == QAbstractSocket::UnconnectedState; }, 5000);
    EXPECT_TRUE(a3->readAll().startsWith("HTTP/1.1 503")) << "a third connection from one address";
    auto b1 = open("127.0.0.2");
    b1->write("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray got;
    // The first two connections are still held open here. The request from the second address has
    // to succeed in spite of them.
    bridge->WaitFor([&] { return (got += b1->readAll()).contains("\"status\""); }, 5000);
    EXPECT_TRUE(got.startsWith("HTTP/1.1 200 ")) << got.constData();
    a1.reset();
    a2.reset();
}

TEST_F(Bridge, OneBridgeOwnsItsStateFolder)
{
    StartWithSign();
    // A second bridge on the same folder would send the first one's jobs again: it refuses,
    // naming the holder.
    BridgeProcess second(dir.path());
    EXPECT_FALSE(second.Start());
    // The process ended by itself with status 1, and the first bridge, asked just below, goes on
    // taking jobs.
    EXPECT_EQ(second.Stop(), 1);
    EXPECT_TRUE(second.Err().contains("is in use by another velmar-bridge (process")) << second.Err().constData();
    EXPECT_EQ(bridge->Post("/api/v1/signs/shop/activate", token, {{"number", 1}}).Status, 202);

    // Everything in it is the user's alone, from the first byte.
    EXPECT_EQ(QFileInfo(bridge->State()).permissions() & 0x0ff, 0);
    for (const char *file : {"outbox.sqlite", "outbox.sqlite-wal", "tokens", "lock"}) {
        const QString path = bridge->State() + u'/' + QLatin1String(file);
        // SQLite may open its log a moment after the commit it answered for.
        EXPECT_TRUE(bridge->WaitFor([&] { return QFileInfo::exists(path); }, 5000)) << file;
        const QFileInfo info(path);
        EXPECT_EQ(info.permissions() & 0x0ff, 0) << file << " is open to group or others";
    }
    // The lock goes with the process, even with kill -9.
    bridge->Kill();
    // The same object that was refused above now starts. A killed process has no chance to tidy
    // up, so a lock that depended on the mere existence of its file would have kept the folder
    // blocked.
    ASSERT_TRUE(second.Start()) << second.Err().constData();
}

TEST_F(Bridge, StateAndSecretsThatOthersCouldTouchAreRefusedWithTheMend)
{
    const bool root = ::geteuid() == 0;
    // Each case prepares a fresh folder (state: its state folder, there: its configuration
    // folder); the bridge must refuse to start with these words.
    struct Case {
        const char *what;
        std::function<void(const QString &state, const QString &there)> prepare;
        const char *words;
        bool needsRoot = false;
    };
    // Gives the file to another user and group, which takes root. The cases that call it are
    // marked with needsRoot and are left out for an ordinary user.
    const auto other = [](const QString &path) { return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0; };
    // Qt writes owner, user, group and others as one hexadecimal digit each, so 0x7755 is the
    // usual mode 755 and 0x6600 is 600. Every case but the one it is about keeps the other
    // conditions in order: a case about a file first makes the folder 0x7700, otherwise the folder
    // would be refused before the file was looked at.
    const Case cases[] = {
        {"a folder open to others",
         [](const QString &state, const QString &) { QDir().mkpath(state); QFile::setPermissions(state, QFile::Permissions(0x7755)); },
         "may be read or changed by others than its owner (chmod 700"},
        {"a tokens file open to others",
         [](const QString &state, const QString &) {
             QDir().mkdir(state, QFile::Permissions(0x7700));
             testsupport::WriteAll(state + "/tokens", "");
             QFile::setPermissions(state + "/tokens", QFile::Permissions(0x6644));
         },
         "(chmod 600"},
        {"a tokens file that is a link",
         [](const QString &state, const QString &there) {
             QDir().mkdir(state, QFile::Permissions(0x7700));
             testsupport::WriteAll(there + "/elsewhere", "");
             QFile::setPermissions(there + "/elsewhere", QFile::Permissions(0x6600));
             // The target has correct rights of its own, so the refusal must be about the link and
             // not about what it leads to.
             QFile::link(there + "/elsewhere", state + "/tokens");
         },
         "is a symbolic link"},
        {"an outbox that is a link",
         [](const QString &state, const QString &there) {
             QDir().mkdir(state, QFile::Permissions(0x7700));
             // The link points to a file that does not exist. Opening the outbox through it would
             // create that file, which the loop below checks has not happened.
             QFile::link(there + "/planted.sqlite", state + "/outbox.sqlite");
         },
         "outbox.sqlite is a symbolic link"},
        {"a damaged outbox",
         [](const QString &state, const QString &) {
             QDir().mkdir(state, QFile::Permissions(0x7700));
             // Two pages' worth of one letter with correct rights: only the content is wrong. The
             // expected message quotes SQLite and tells the user how to move the file away.
             testsupport::WriteAll(state + "/outbox.sqlite", QByteArray(8192, 'z'));
             QFile::setPermissions(state + "/outbox.sqlite", QFile::Permissions(0x6600));
         },
         "outbox.sqlite is damaged; SQLite says \"file is not a database\". Move it aside (mv "},
        {"a TLS key open to others",
         [](const QString &state, const QString &there) {
             testsupport::WriteAll(there + "/key.pem", "x");
             QFile::setPermissions(there + "/key.pem", QFile::Permissions(0x6644));
             testsupport::WriteAll(there + "/cert.pem", "x");
             // Added to the configuration that the loop has already written, so prepare() must run
             // after WriteConfig(). The certificate's content does not matter, as the open rights
             // of the key are to be reported first.
             QFile f(there + "/bridge.ini");
             f.open(QIODevice::Append);
             f.write(QStringLiteral("[Bridge]\nCertificate=%1/cert.pem\nKey=%1/key.pem\n").arg(there).toUtf8());
             Q_UNUSED(state);
         },
         "key.pem may be read or changed by others than its owner (chmod 600"},
        {"a tokens file of another user",
         [other](const QString &state, const QString &) {
             QDir().mkdir(state, QFile::Permissions(0x7700));
             testsupport::WriteAll(state + "/tokens", "");
             QFile::setPermissions(state + "/tokens", QFile::Permissions(0x6600));
             other(state + "/tokens");
         },
         "belongs to user", true},
        {"a state folder that is a link to another user's folder",
         [other](const QString &state, const QString &there) {
             QDir().mkdir(there + "/theirs", QFile::Permissions(0x7700));
             other(there + "/theirs");
             QFile::link(there + "/theirs", state);
         },
         "belongs to user", true},
    };
    for (const Case &c : cases) {
        if (c.needsRoot && !root)
            continue; // only root can give a file to another user
        // A new folder for every case, so that nothing prepared for one can cause the refusal of
        // the next. The fixture's own bridge is not used in this test.
        QTemporaryDir d;
        BridgeProcess b(d.path());
        b.WriteConfig(QStringLiteral("[Sign a]\nRoute=tcp 127.0.0.1:9\n"));
        // Runs between writing the configuration and starting the bridge, and finds the state
        // folder not yet made: each case creates it as it needs it.
        c.prepare(b.State(), d.path());
        EXPECT_FALSE(b.Start()) << c.what;
        EXPECT_EQ(b.Stop(), 1) << c.what;
        EXPECT_TRUE(b.Err().contains(c.words)) << c.what << ": " << b.Err().constData();
        EXPECT_FALSE(QFileInfo::exists(d.path() + "/planted.sqlite")) << c.what;
    }
}

TEST_F(Bridge, AFullDiskStopsSendingAndRefusesJobsUntilThereIsRoomAndSendsNothingTwice)
{
    // The state folder on a small file system of its own, which the test fills.
    QDir().mkpath(bridge->State());
    // Root is checked first, so that an ordinary user does not even try the mount. If either
    // condition is not met, the test is skipped and not failed.
    if (::geteuid() != 0 ||
        testsupport::Run("mount", {"-t", "tmpfs", "-o", "size=2m,mode=0700", "tmpfs", bridge->State()}).exitCode != 0)
        GTEST_SKIP() << "mounting a small tmpfs takes root";
    // Takes the file system away however the test ends, a failed assertion included. It is a local
    // of the test and so goes before the fixture's bridge, which may still have files open there;
    // the lazy unmount works all the same.
    struct Unmount {
        QString at;
        ~Unmount() { testsupport::Run("umount", {"-l", at}); }
    } unmount{bridge->State()};

    // The sign does not answer at first, so the jobs wait.
    const quint16 port = deadPort("127.0.24.1");
    // The delays between attempts stay at 0.2 s or less and there are many retries, so the jobs
    // neither fail for good during the full phase nor wait long once the sign is there.
    bridge->WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.24.1:0\nRetryDelay=0.1\nRetryDelayMax=0.2\n"
                                       "Retries=100\n%1\n[Sign shop]\nRoute=tcp 127.0.24.1:%2\nAddress=1\n")
                            .arg(QLatin1String(quickWaits))
                            .arg(port));
    token = bridge->AddToken(QStringLiteral("ci"));
    ASSERT_TRUE(bridge->Start()) << bridge->Err().constData();
    QStringList accepted;
    for (int n = 1; n <= 3; ++n) {
        const THttpAnswer a = bridge->Post("/api/v1/signs/shop/activate", token, {{"number", n}});
        ASSERT_EQ(a.Status, 202);
        accepted.append(a.Json.value("job").toString());
    }

    // Full: no more jobs are taken, with the reason, and the health check says why.
    {
        // Writes blocks of 64 KiB until one no longer fits. The flush is part of the condition
        // because a write may only reach the buffer, and the lack of room shows when it is passed
        // on.
        QFile filler(bridge->State() + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    THttpAnswer refused;
    // A full disk need not stop the very next job, since files that already exist may have room
    // left inside. Jobs are posted until one is refused, and those still taken are remembered,
    // because they have to be sent in the end. The numbers run from 4 to 93, within the permitted
    // 0 to 99.
    for (int n = 0; n < 5000 && refused.Status != 503; ++n) {
        refused = bridge->Post("/api/v1/signs/shop/activate", token, {{"number", 4 + n % 90}});
        if (refused.Status == 202)
            accepted.append(refused.Json.value("job").toString());
    }
    ASSERT_EQ(refused.Status, 503) << refused.Body.constData();
    EXPECT_TRUE(refused.Body.contains("the outbox cannot be written")) << refused.Body.constData();
    // The user is to read the cause and not the database's internal steps that followed from it.
    EXPECT_FALSE(refused.Body.contains("rollback")) << refused.Body.constData();
    const THttpAnswer health = bridge->Call("GET", "/healthz");
    EXPECT_EQ(health.Status, 503);
    EXPECT_TRUE(health.Json.value("reason").toString().contains("cannot be written")) << health.Body.constData();

    // The sign comes back while the disk is full: nothing goes out that could not be recorded.
    sim = std::make_unique<SignSimProcess>(
        QStringList{"--tcp", QStringLiteral("127.0.24.1:%1").arg(port), "--json"});
    ASSERT_TRUE(sim->Ready);
    // Checked only while the bridge still reports the trouble. If it has recovered in the
    // meantime, sending is right and the emulator may already have frames.
    if (bridge->Call("GET", "/healthz").Status == 503)
        EXPECT_TRUE(sim->Lines().isEmpty());

    // Room again: every job taken is sent once, and a restart sends none of them again.
    ASSERT_TRUE(QFile::remove(bridge->State() + "/filler"));
    // Healthy again and nothing pending means that the bridge found the free space without a
    // restart and worked through its queue.
    ASSERT_TRUE(bridge->WaitFor(
        [&] {
            const THttpAnswer h = bridge->Call("GET", "/healthz");
            return h.Status == 200 && h.Json.value("pending").toInt() == 0;
        },
        60000))
        << bridge->Err().right(2000).constData();
    for (const QString &job : accepted)
        EXPECT_EQ(bridge->Finished(job, token).value("state").toString(), "sent") << job.toStdString();
    ASSERT_TRUE(sim->WaitForLines(int(accepted.size())));
    bridge->Stop();
    ASSERT_TRUE(bridge->Start());
    // Had a result been lost while the disk was full, the restarted bridge would find that job
    // unfinished and announce it with these words.
    EXPECT_FALSE(bridge->Err().contains("taken up again")) << bridge->Err().constData();
    EXPECT_EQ(bridge->Call("GET", "/healthz").Json.value("pending").toInt(), 0);
    // As many frames as jobs accepted, counted after the restart: none was lost and none went out
    // twice.
    EXPECT_EQ(sim->Lines().size(), accepted.size());
}

// Text from a caller never puts a control byte on the line: each hostile text is refused with the
// line and column, check says the same, and the sign gets nothing.
TEST_F(Bridge, TextThatWouldPutAControlByteOnTheLineIsRefusedAndNothingIsSent)
{
    StartWithSign();
    // Some of these hold control characters as they are. Others hold characters beyond one byte
    // whose lowest byte is a control value: U+0112 cut to eight bits is 0x12, and both U+0100 and
    // U+1F600 become 0x00. A check of the finished bytes alone, or of the characters below 0x20
    // alone, would miss the reason.
    const QString hostile[] = {
        QStringLiteral("Scroll \\hi\u0112\u0104\u0007099\u001bH0\u0112\\."), // a second command after the end byte
        QStringLiteral("Scroll \\a\u0100b\\."),                              // 0x00 would cut the frame
        QStringLiteral("Scroll \\\U0001F600\\."),
        QStringLiteral("Scroll \\tab\there\\."),
        QStringLiteral("Scroll \\date\u0003\\."),
        QStringLiteral("Jump \\del\u007f\\."),
        QStringLiteral("Scroll \\cr\rinside\\."),
    };
    for (const QString &line : hostile) {
        const THttpAnswer sent = bridge->Post(QStringLiteral("/api/v1/signs/shop/send"), token,
                                              {{"lines", QJsonArray{"Scroll \\fine\\.", line}}, {"number", 4}});
        EXPECT_EQ(sent.Status, 400) << line.toStdString() << ": " << sent.Body.constData();
        EXPECT_TRUE(sent.Body.contains("line 2, column ")) << sent.Body.constData();

        const THttpAnswer checked =
            bridge->Post(QStringLiteral("/api/v1/check"), token, {{"lines", QJsonArray{line}}});
        // The default is true, so an answer without the field fails the test instead of passing
        // for a refusal.
        EXPECT_FALSE(checked.Json.value("ok").toBool(true)) << line.toStdString();
        // The column must point into the text and not merely at the start of the line. The
        // earliest offending character in the list is the ninth of its line, right after "Scroll"
        // with its blank and backslash.
        EXPECT_GT(checked.Json.value("errors").toArray().first().toObject().value("column").toInt(), 7)
            << checked.Body.constData();
    }
    // The displays take text too.
    const std::pair<const char *, QJsonObject> displays[] = {
        {"static", {{"text", QJsonArray{"ok", QStringLiteral("x\u0012y")}}}},
        {"numeric", {{"value", QStringLiteral("1\u00042")}}},
        {"preset", {{"value", QStringLiteral("1\u01122")}, {"address", 1}}},
    };
    for (const auto &[command, fields] : displays) {
        const THttpAnswer a = bridge->Post(QStringLiteral("/api/v1/signs/shop/") + QLatin1String(command), token, fields);
        EXPECT_EQ(a.Status, 400) << command << ": " << a.Body.constData();
    }
    // One look at the end covers every request of the test: had any been sent, the emulator would
    // hold at least one frame.
    EXPECT_FALSE(sim->WaitForLines(1, 300));
}

TEST(BridgeClient, WhatDoesNotReadAsTheBridgesAnswerIsRefusedAndEveryWaitEnds)
{
    const QStringList send{"activate", "--sign", "shop", "--bridge"};
    auto posting = [](const QByteArray &line) { return line.startsWith("POST "); };

    // An answer without end is cut off at 1 MiB, and velmarctl's memory stays small.
    FakeBridge streams([](QTcpSocket *s, const QByteArray &) {
        s->write("HTTP/1.1 202 Accepted\r\nContent-Type: application/json\r\n\r\n{\"job\": \"");
        const QByteArray chunk(64 * 1024, 'a');
        // Writes the next piece once less than one is still waiting. The stream goes on for as
        // long as velmarctl reads, without the unsent data piling up in this process.
        QObject::connect(s, &QIODevice::bytesWritten, s, [s, chunk] {
            if (s->bytesToWrite() < chunk.size())
                s->write(chunk);
        });
        s->write(chunk);
    });
    const CtlRun endless = runVelmarctl(send + QStringList{streams.Url()});
    EXPECT_EQ(endless.Status, 1) << endless.Err.constData();
    EXPECT_TRUE(endless.Err.contains("passed 1048576 bytes")) << endless.Err.constData();
    // The limit is 100 MiB, given in KiB as the peak is. A client that kept reading would pass it
    // sooner or later; one that stops at 1 MiB stays far below.
    EXPECT_LT(endless.PeakKiB, 100 * 1024);

    // Answers that lie: not JSON, a job id that would leave the path, a state there is none of.
    struct Lie {
        const char *what;
        QByteArray post, job;
    };
    // The first two lies are told in answer to the POST, so the answer about the job is left empty
    // for them. The last two give a proper id and then an answer about the job that is not an
    // object or has an unknown state.
    const Lie lies[] = {
        {"a 202 cut short", R"({"job": 5, "x":)", {}},
        {"a job id that is a path", R"({"job": "../../etc"})", {}},
        {"a job that is no object", R"({"job": "abc"})", R"(["sent"])"},
        {"a state there is none of", R"({"job": "abc"})", R"({"state": "done"})"},
    };
    for (const Lie &lie : lies) {
        FakeBridge liar([&](QTcpSocket *s, const QByteArray &line) {
            reply(s, line.startsWith("POST ") ? "202 Accepted" : "200 OK", line.startsWith("POST ") ? lie.post : lie.job);
        });
        const CtlRun r = runVelmarctl(send + QStringList{liar.Url()});
        EXPECT_EQ(r.Status, 1) << lie.what << ": " << r.Err.constData();
        EXPECT_TRUE(r.Err.contains("is not a bridge's")) << lie.what << ": " << r.Err.constData();
        // The words on standard error are not enough: velmarctl must not have put the false id
        // into a request path either, which the recorded request lines show.
        for (const QByteArray &line : liar.Requests)
            EXPECT_FALSE(line.contains("..")) << lie.what << ": " << line.constData();
    }

    // A job that stays queued, and a bridge that never answers: --wait ends both; --no-wait
    // ends once the job is stored, and prints it.
    FakeBridge queued([&](QTcpSocket *s, const QByteArray &line) {
        reply(s, posting(line) ? "202 Accepted" : "200 OK",
              posting(line) ? R"({"job": "j-1"})" : R"({"job": "j-1", "state": "queued"})");
    });
    const CtlRun waited = runVelmarctl(send + QStringList{queued.Url(), "--wait", "1"});
    EXPECT_EQ(waited.Status, 1);
    EXPECT_TRUE(waited.Err.contains("job j-1 is still queued after 1 s")) << waited.Err.constData();
    const CtlRun stored = runVelmarctl(send + QStringList{queued.Url(), "--no-wait"});
    EXPECT_EQ(stored.Status, 0) << stored.Err.constData();
    // The id goes to standard output and stands alone there, so that a script can take it and ask
    // about the job later.
    EXPECT_EQ(stored.Out, "j-1\n");
    // Accepts the connection and reads the request but does not answer. The limit has to cover
    // this silence as well as a job that makes no progress.
    FakeBridge stalls([](QTcpSocket *, const QByteArray &) {});
    const CtlRun stalled = runVelmarctl(send + QStringList{stalls.Url(), "--wait", "1"});
    EXPECT_EQ(stalled.Status, 1);
    EXPECT_TRUE(stalled.Err.contains("did not answer: no answer within 1 s")) << stalled.Err.constData();

    // Nothing there: velmarctl's own words alone.
    const CtlRun nobody = runVelmarctl(send + QStringList{QStringLiteral("http://127.0.0.1:%1").arg(deadPort("127.0.0.1"))});
    EXPECT_EQ(nobody.Status, 1);
    // Exactly one line: the message is velmarctl's own, with no warnings from the libraries
    // beneath it.
    EXPECT_EQ(nobody.Err.count('\n'), 1) << nobody.Err.constData();
    EXPECT_TRUE(nobody.Err.contains("did not answer: Connection refused")) << nobody.Err.constData();
}

TEST_F(Bridge, ListensOnAnIpv6Address)
{
    // The brackets separate the address from the port, since an IPv6 address has colons of its
    // own. Nothing is sent in this test, so the sign's route is there just to make the
    // configuration complete.
    bridge->WriteConfig(QStringLiteral("[Bridge]\nListen=[::1]:0\n[Sign a]\nRoute=tcp 127.0.0.1:9\n"));
    ASSERT_TRUE(bridge->Start()) << bridge->Err().constData();
    // The address that the bridge reports keeps the brackets, as a URL requires, and the request
    // below uses it as it stands.
    EXPECT_TRUE(bridge->Url().startsWith("http://[::1]:")) << bridge->Url().toStdString();
    EXPECT_EQ(bridge->Call("GET", "/healthz").Status, 200);
}
