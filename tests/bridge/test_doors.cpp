// SPDX-License-Identifier: MIT
// What a request reaches through the bridge's doors: the sign's own address when it names none,
// a token's own signs only, and nothing that was not asked for.
#include "bridgefixture.h"
#include "brokerfixture.h"
#include "core/schedule.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QJsonArray>
#include <QSet>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using bridgetest::dryRun;

// The emulator's --json output gives each frame as an object whose "bytes" field is hex text;
// decoding it yields raw bytes that compare directly with what dryRun returns. A missing field
// comes out as an empty array, which then fails the comparison.
QByteArray emulatedBytes(const QJsonObject &frame)
{
    return QByteArray::fromHex(frame.value(QStringLiteral("bytes")).toString().toLatin1());
}

// Two signs, d at address 7 and e at 8, on one line (the emulator), in the group both.
class Doors : public ::testing::Test {
protected:
    // The order matters: the emulator must be listening before the configuration is written, since
    // its port goes into it, and the tokens are added before the bridge starts. A failed ASSERT
    // here makes gtest skip the test body, so the tests may use sim and bridge without checking
    // them for null.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Port 0 lets the system pick a free port; sim->Port gives the real one for the routes
        // below.
        sim = std::make_unique<SignSimProcess>(
            QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--json")});
        ASSERT_TRUE(sim->Ready);
        bridge = std::make_unique<BridgeProcess>(dir.path());
        // Both routes take the same %2, which is what puts d and e on one line and makes a frame
        // for the other's address, or for the whole line, possible at all.
        bridge->WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nRetryDelay=0.1\n%1\n"
                                           "[Sign d]\nRoute=tcp 127.0.0.1:%2\nAddress=7\n"
                                           "[Sign e]\nRoute=tcp 127.0.0.1:%2\nAddress=8\n"
                                           "[Group both]\nSigns=d, e\n")
                                .arg(QLatin1String(bridgetest::quickWaits))
                                .arg(sim->Port(QStringLiteral("127.0.0.1"))));
        // The second argument lists the signs a token may reach. Left out, as here, the token
        // serves for d, e and the group in the tests below.
        all = bridge->AddToken(QStringLiteral("all"));
        onlyD = bridge->AddToken(QStringLiteral("only-d"), QStringLiteral("d"));
        line = bridge->AddToken(QStringLiteral("line"), QStringLiteral("d,e"));
        ASSERT_FALSE(onlyD.isEmpty());
        ASSERT_TRUE(bridge->Start()) << bridge->Err().constData();
    }
    // Posts and, when taken, waits for the job to finish.
    THttpAnswer post(const QString &path, const QByteArray &token, const QJsonObject &body)
    {
        const THttpAnswer a = bridge->Post(path, token, body);
        // A refusal has no job to wait for and returns at once. The result of the wait is dropped
        // and the first answer is returned, so a job that fails later shows up in the frames a
        // test counts, not in Status.
        if (a.Status == 202)
            bridge->Finished(a.Json.value(QStringLiteral("job")).toString(), token);
        return a;
    }

    // Members are destroyed in reverse order, so the bridge goes first, then the emulator it sends
    // to, and last the directory the bridge works in.
    QTemporaryDir dir;
    std::unique_ptr<SignSimProcess> sim;
    std::unique_ptr<BridgeProcess> bridge;
    QByteArray all, onlyD, line;
};

} // namespace

// A token for sign d reaches address 7 only: another address, 0, the clock of the whole line or
// a configuration for another sign is refused, and nothing of it is sent.
TEST_F(Doors, ATokenReachesItsOwnSignsAddressOnly)
{
    // The refused rows try each way out of address 7: by "address", by "current" in config, by
    // "start" in static, and by time, which names no address and concerns the whole line.
    // Malformed addresses such as "07x" or 7.5 also give 403 and not 400 for this token. The
    // accepted rows must keep their order, as their frames are checked by index below.
    const struct {
        const char *path;
        QJsonObject body;
        int status;
    } cases[] = {
        {"/api/v1/signs/d/activate", {{"number", 4}, {"address", 8}}, 403},
        {"/api/v1/signs/d/activate", {{"number", 4}, {"address", 0}}, 403},
        {"/api/v1/signs/d/scroll-speed", {{"speed", 1}, {"address", "8"}}, 403},
        {"/api/v1/signs/d/scroll-speed", {{"speed", 1}, {"address", "07x"}}, 403},
        {"/api/v1/signs/d/flash-rate", {{"rate", 1}, {"address", 7.5}}, 403},
        {"/api/v1/signs/d/config", {{"current", 8}, {"new", 9}, {"width", 16}, {"baud", 9600}}, 403},
        {"/api/v1/signs/d/static", {{"text", QJsonArray{"x"}}, {"start", 8}}, 403},
        {"/api/v1/signs/d/time", {{"at", "2024-02-29 23:59:58"}}, 403},
        {"/api/v1/signs/e/activate", {{"number", 4}}, 403},
        {"/api/v1/signs/d/activate", {{"number", 4}, {"address", 7}}, 202},
        {"/api/v1/signs/d/activate", {{"number", 5}}, 202},
        {"/api/v1/signs/d/config", {{"new", 9}, {"width", 16}, {"baud", 9600}}, 202},
    };
    // Counts the accepted requests, three with this table, which is the number of frames the
    // emulator should hold.
    int sent = 0;
    for (const auto &c : cases) {
        const THttpAnswer a = post(QLatin1String(c.path), onlyD, c.body);
        EXPECT_EQ(a.Status, c.status) << c.path << " " << QJsonDocument(c.body).toJson().constData() << ": "
                                      << a.Body.constData();
        // On sign d the token is good but the address is not, and the first problem carries the
        // rule "scope". For sign e, which the token does not reach at all, strcmp gives 0 and the
        // rule is expected empty, which also holds when the answer lists no problems.
        if (c.status == 403)
            EXPECT_EQ(a.Json.value("problems").toArray().first().toObject().value("rule").toString(),
                      QString(strcmp(c.path, "/api/v1/signs/e/activate") ? "scope" : ""))
                << a.Body.constData();
        sent += a.Status == 202;
    }
    // The wait is for the accepted frames; the exact size check after it catches a frame that a
    // refused request let through earlier.
    ASSERT_TRUE(sim->WaitForLines(sent));
    const QList<QJsonObject> frames = sim->Json();
    ASSERT_EQ(frames.size(), sent);
    EXPECT_EQ(emulatedBytes(frames[0]), dryRun({"activate", "--number", "4", "--address", "7"}));
    EXPECT_EQ(emulatedBytes(frames[1]), dryRun({"activate", "--number", "5", "--address", "7"}));
    // The request left out "current", and the frame must still carry 7, filled in from the sign's
    // own address.
    EXPECT_EQ(emulatedBytes(frames[2]),
              dryRun({"config", "--current", "7", "--new", "9", "--width", "16", "--baud", "9600"}));

    // A token that reaches every sign on the line may name any address on it.
    EXPECT_EQ(post("/api/v1/signs/d/activate", line, {{"number", 4}, {"address", 8}}).Status, 202);
    // The same request was refused for the only-d token above; here the token covers both signs
    // that share the line.
    EXPECT_EQ(post("/api/v1/signs/d/time", line, {{"at", "2024-02-29 23:59:58"}}).Status, 202);
    ASSERT_TRUE(sim->WaitForLines(sent + 2));
    // Index sent is the first frame after the earlier ones, so this is the activate for address 8.
    // The time frame behind it is counted but not compared.
    EXPECT_EQ(emulatedBytes(sim->Json()[sent]), dryRun({"activate", "--number", "4", "--address", "8"}));
}

// A request that names no address reaches each sign at its own: a group's members each at theirs.
TEST_F(Doors, NoAddressMeansEachSignsOwn)
{
    // One request to the group makes two frames, one for each member, so with the static message
    // after it the emulator is to see three.
    ASSERT_EQ(post("/api/v1/groups/both/scroll-speed", all, {{"speed", 2}}).Status, 202);
    ASSERT_EQ(post("/api/v1/signs/e/static", all, {{"text", QJsonArray{"one"}}}).Status, 202);
    ASSERT_TRUE(sim->WaitForLines(3));
    const QList<QJsonObject> frames = sim->Json();
    // A set, because the members' frames may come in either order. Had both gone to the same
    // address, the equal frames would fall together into one element and the comparison would
    // fail.
    const QSet<QByteArray> speeds{emulatedBytes(frames[0]), emulatedBytes(frames[1])};
    EXPECT_EQ(speeds, QSet<QByteArray>({dryRun({"scroll-speed", "--address", "7", "2"}),
                                        dryRun({"scroll-speed", "--address", "8", "2"})}));
    // In static the address field is "start", and it too is filled in from the sign, here 8.
    EXPECT_EQ(emulatedBytes(frames[2]), dryRun({"static", "--start", "8", "--", "one"}));
}

// A door no person watches fills in nothing: activate without its number, an empty body among
// them, is refused and names the field; a message whose lines do not all parse is refused whole.
TEST_F(Doors, NothingIsSentThatWasNotAskedFor)
{
    // Sent with Call and not post, as the body goes out as raw bytes and one of the three is no
    // JSON at all.
    for (const QByteArray &body : {QByteArray(), QByteArray("{}"), QByteArray(R"({"address":7})")}) {
        const THttpAnswer a = bridge->Call("POST", "/api/v1/signs/d/activate", all, body);
        EXPECT_EQ(a.Status, 400) << body.constData() << ": " << a.Body.constData();
        const QJsonObject problem = a.Json.value("problems").toArray().first().toObject();
        EXPECT_EQ(problem.value("field").toString(), "number") << a.Body.constData();
        EXPECT_EQ(problem.value("rule").toString(), "required");
    }
    const THttpAnswer mixed = post("/api/v1/signs/d/send", all,
                                   {{"number", 4},
                                    {"lines", QJsonArray{"Scroll \\good\\.", "garbage line", "Jump \\also good\\.",
                                                         "Scroll \\" + QString(300, u'x') + "\\."}}});
    EXPECT_EQ(mixed.Status, 400) << mixed.Body.constData();
    const QJsonArray problems = mixed.Json.value("problems").toArray();
    ASSERT_EQ(problems.size(), 2) << mixed.Body.constData();
    EXPECT_EQ(problems[0].toObject().value("line").toInt(), 2);
    EXPECT_EQ(problems[1].toObject().value("line").toInt(), 4);
    // The count covers the whole line as written and not just its text: 8 characters for "Scroll
    // \", 300 for the x's and 2 for the closing "\." make 310.
    EXPECT_TRUE(problems[1].toObject().value("message").toString().contains("310 characters"))
        << mixed.Body.constData();
    // Waits 300 ms for a first frame and expects none, which covers the activate requests above as
    // well as the mixed message.
    EXPECT_FALSE(sim->WaitForLines(1, 300));
}

// A field takes exactly its type and one value; a query value that is not plainly in range is
// refused rather than read as some other count.
TEST_F(Doors, FieldsAndQueryValuesTakeExactlyTheirType)
{
    // Nothing is converted: the text "4" is no number for activate, and the number 12345 is no
    // text for numeric, though each could be read as the other.
    const struct {
        const char *command;
        QJsonObject body;
        const char *words;
    } cases[] = {
        {"activate", {{"number", QJsonArray{1, 1, 1}}}, "field \"number\" takes one value"},
        {"activate", {{"number", "4"}}, "field \"number\" takes a whole number"},
        {"activate", {{"number", 4.5}}, "field \"number\" takes a whole number"},
        {"scroll-speed", {{"speed", "1"}}, "field \"speed\" takes a whole number"},
        {"numeric", {{"value", 12345}}, "field \"value\" takes a text"},
        {"time", {{"at", 5}}, "field \"at\" takes a text"},
    };
    for (const auto &c : cases) {
        const THttpAnswer a = post(QStringLiteral("/api/v1/signs/d/") + QLatin1String(c.command), all, c.body);
        EXPECT_EQ(a.Status, 400) << c.command << ": " << a.Body.constData();
        // The search runs on the raw JSON body, where a quote inside a message is written as \",
        // so the expected words get the same escaping first.
        EXPECT_TRUE(a.Body.contains(QByteArray(c.words).replace("\"", "\\\""))) << a.Body.constData();
    }
    // 0 and 501 are whole numbers out of range; "5x" and "1e3" begin with digits that a lenient
    // reader would take as 5 and 1. An empty limit is refused too, while leaving the parameter out
    // is accepted, as the last check shows.
    for (const char *limit : {"0", "abc", "-5", "1e3", "501", "", "5x"}) {
        const THttpAnswer a = bridge->Call("GET", QStringLiteral("/api/v1/jobs?limit=") + QLatin1String(limit), all);
        EXPECT_EQ(a.Status, 400) << limit << ": " << a.Body.constData();
        EXPECT_EQ(a.Json.value("problems").toArray().first().toObject().value("field").toString(), "limit");
    }
    ASSERT_EQ(post("/api/v1/signs/d/activate", all, {{"number", 4}}).Status, 202);
    ASSERT_EQ(post("/api/v1/signs/d/activate", all, {{"number", 5}}).Status, 202);
    EXPECT_EQ(bridge->Call("GET", "/api/v1/jobs?limit=1", all).Json.value("jobs").toArray().size(), 1);
    // Exactly two jobs also shows that the refused requests above left none in the list.
    EXPECT_EQ(bridge->Call("GET", "/api/v1/jobs", all).Json.value("jobs").toArray().size(), 2);
}

// One command, one byte string: each sending command with the same fields through velmarctl
// --dry-run, the HTTP API and MQTT reaches the emulator as the same bytes.
TEST(DoorsAgree, EverySendingCommandGivesTheSameBytesThroughEveryDoor)
{
    if (!broker::Installed())
        GTEST_SKIP() << "mosquitto and mosquitto-clients are not installed (scripts/install-deps)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Broker and emulator start before the configuration is written, since the broker's URL and
    // the emulator's port both go into it.
    BrokerProcess b(dir.path() + QStringLiteral("/broker"));
    ASSERT_TRUE(b.Start()) << b.Log().constData();
    SignSimProcess sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--json")});
    ASSERT_TRUE(sim.Ready);
    BridgeProcess bridge(dir.path());
    bridge.WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nRetryDelay=0.1\n%1\n"
                                      "[MQTT]\nBroker=%2\nPrefix=velmar/diff\nDiscovery=off\n"
                                      "[Sign d]\nRoute=tcp 127.0.0.1:%3\nAddress=7\n")
                           .arg(QLatin1String(bridgetest::quickWaits), b.Url())
                           .arg(sim.Port(QStringLiteral("127.0.0.1"))));
    const QByteArray token = bridge.AddToken(QStringLiteral("all"));
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    // A message published before the bridge has subscribed would not reach it unless the broker
    // retained it, so the first MQTT case must not run before this.
    ASSERT_TRUE(bridge.WaitFor([&] { return bridge.Err().contains("taking commands on"); }, 20000)) << bridge.Err().constData();
    // velmarctl runs as a child process and inherits the token from the environment, so this must
    // come before the first run with --bridge.
    qputenv("VELMAR_BRIDGE_TOKEN", token);

    TScheduleTable table{};
    Schedule::EmptyAll(table);
    // The schedule in its text form serves twice: as the "lines" field for HTTP and MQTT, and as
    // the input velmarctl reads.
    const QStringList schedule = Schedule::FileLines(table);
    const QStringList message{"Jump, Wide, Centered, \\SALE\\ then Freeze.", "Pause for 4 seconds.",
                              QStringLiteral("Scroll \\\u20ac 9,99 at |TIME|\\.")};
    // Each row says the same thing twice, as JSON fields and as velmarctl arguments. Where the
    // fields leave the address out, as in config or static, the arguments name 7, so equal bytes
    // also prove that the bridge filled in the sign's own.
    const struct {
        const char *command;
        QJsonObject fields;
        QStringList args; // velmarctl's, with the sign's address where the command takes one
        // Lines for standard input, used by the commands whose arguments hold "-"; empty for the
        // others.
        QStringList input;
    } cases[] = {
        {"send", {{"lines", QJsonArray::fromStringList(message)}, {"number", 3}, {"urgent", 5}},
         {"send", "-", "--number", "3", "--urgent", "5", "--address", "7"}, message},
        {"activate", {{"number", 4}, {"duration", 30}, {"next", 2}},
         {"activate", "--number", "4", "--duration", "30", "--next", "2", "--address", "7"}, {}},
        {"scroll-speed", {{"speed", 2}}, {"scroll-speed", "--address", "7", "2"}, {}},
        {"flash-rate", {{"rate", 1}}, {"flash-rate", "--address", "7", "1"}, {}},
        {"refresh", {{"micros", 1000}}, {"refresh", "--address", "7", "1000"}, {}},
        {"time", {{"at", "2024-02-29 23:59:58"}}, {"time", "--at", "2024-02-29 23:59:58"}, {}},
        {"date", {{"at", "2024-02-29"}}, {"date", "--at", "2024-02-29"}, {}},
        {"config", {{"new", 9}, {"width", 20}, {"baud", 2400}},
         {"config", "--current", "7", "--new", "9", "--width", "20", "--baud", "2400"}, {}},
        {"static", {{"text", QJsonArray{"one", "two"}}}, {"static", "--start", "7", "--", "one", "two"}, {}},
        {"numeric", {{"value", "12345"}}, {"numeric", "--", "12345"}, {}},
        {"numeric", {{"value", "42"}, {"address", 150}, {"three-digit", true}},
         {"numeric", "--address", "150", "--three-digit", "--", "42"}, {}},
        {"rate", {{"hours", 1}, {"minutes", 2}, {"seconds", 3}, {"tenths", 4}, {"hundredths", 5}},
         {"rate", "--address", "7", "--hours", "1", "--minutes", "2", "--seconds", "3", "--tenths", "4",
          "--hundredths", "5"},
         {}},
        {"preset", {{"value", "250"}}, {"preset", "--address", "7", "--", "250"}, {}},
        {"schedule", {{"lines", QJsonArray::fromStringList(schedule)}}, {"schedule", "-", "--address", "7"}, schedule},
    };
    // Frames expected so far over all cases. Each case adds three, one for each door, so the
    // second case waits for frames 4, 5 and 6.
    int frames = 0;
    for (const auto &c : cases) {
        // The file velmarctl reads is UTF-8 with its mark, so that it reads the euro sign as one.
        const QByteArray input =
            c.input.isEmpty() ? QByteArray()
                              : "\xEF\xBB\xBF" + (c.input.join(QStringLiteral("\r\n")) + "\r\n").toUtf8();
        // The dry run sets the bytes that all three doors are measured against; it must not be
        // empty, or there would be nothing to compare.
        const QByteArray expected = dryRun(c.args, input);
        ASSERT_FALSE(expected.isEmpty()) << c.command;

        const THttpAnswer a =
            bridge.Post(QStringLiteral("/api/v1/signs/d/") + QLatin1String(c.command), token, c.fields);
        ASSERT_EQ(a.Status, 202) << c.command << ": " << a.Body.constData();
        // The count has to rise before last() is read: the doors send equal bytes, so without the
        // wait the frame from the door before would pass for this one's. The checks on the way are
        // ASSERTs because a missing frame would put the count out of step for the rest.
        ASSERT_TRUE(sim.WaitForLines(++frames)) << c.command;
        EXPECT_EQ(emulatedBytes(sim.Json().last()).toHex(' '), expected.toHex(' ')) << c.command << " over HTTP";

        // The payload is the same object as the HTTP body, and the topic names the sign and the
        // command. A successful publish tells nothing of whether the bridge took the message,
        // which is why a failed wait prints the end of its log.
        ASSERT_TRUE(b.Publish(QStringLiteral("velmar/diff/d/%1/set").arg(QLatin1String(c.command)),
                              QJsonDocument(c.fields).toJson(QJsonDocument::Compact)));
        ASSERT_TRUE(sim.WaitForLines(++frames)) << c.command << ": " << bridge.Err().right(400).constData();
        EXPECT_EQ(emulatedBytes(sim.Json().last()).toHex(' '), expected.toHex(' ')) << c.command << " over MQTT";

        // velmarctl through the bridge sends the fields it read, from which the bridge builds its frame.
        const QStringList viaBridge =
            QStringList{c.args.first(), "--bridge", bridge.Url(), "--sign", "d"} + c.args.mid(1);
        // The bridge options go in right after the command name, ahead of any "--" that ends the
        // options: "static --start 7 -- one two" becomes "static --bridge URL --sign d --start 7
        // -- one two". The input is the same as for the dry run, byte for byte.
        const testsupport::ProcessResult ctl = testsupport::Run(QStringLiteral(VELMARCTL_PATH), viaBridge, input);
        ASSERT_EQ(ctl.exitCode, 0) << c.command << ": " << ctl.err.constData();
        ASSERT_TRUE(sim.WaitForLines(++frames)) << c.command;
        EXPECT_EQ(emulatedBytes(sim.Json().last()).toHex(' '), expected.toHex(' '))
            << c.command << " through velmarctl --bridge";
    }
}
