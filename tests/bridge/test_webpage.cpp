// SPDX-License-Identifier: MIT
// The web page's door of velmar-bridge: its files, and sessions that a token opens and that
// refuse whatever does not come from the page itself.
#include "bridgefixture.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Plays the browser's part against a running bridge process and checks what a page may do with a
// token, a cookie and an anti-forgery token. Start brings up a sign simulator, writes a
// configuration that routes the sign "shop" to it, adds the token and launches the bridge. SignIn
// then trades that token for a cookie and an anti-forgery token, which the tests send back as
// plain request headers. A session's state lives in the bridge, so the requests within one test
// depend on their order.
class WebPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        bridge = std::make_unique<BridgeProcess>(dir.path());
    }
    // The order is fixed: the configuration needs the simulator's port, and the bridge's own URL
    // is known only once it runs, since it listens on port 0. bridgeKeys holds whole "Key=value"
    // lines; they land in the [Bridge] section because %2 stands before the [Sign shop] header.
    void Start(const QString &bridgeKeys = {})
    {
        sim = std::make_unique<SignSimProcess>(QStringList{"--tcp", "127.0.26.5:0", "--json"});
        ASSERT_TRUE(sim->Ready);
        // The first arg() takes both strings and fills %1 and %2 in one pass, which leaves %3 for
        // the simulator's port.
        bridge->WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.26.5:0\n%1%2\n[Sign shop]\nRoute=tcp 127.0.26.5:%3\n")
                                .arg(QLatin1String(bridgetest::quickWaits), bridgeKeys)
                                .arg(sim->Port("127.0.26.5")));
        token = bridge->AddToken("web");
        ASSERT_TRUE(bridge->Start()) << bridge->Err().constData();
        origin = bridge->Url().toLatin1();
    }
    // Signs in; the cookie's value and the session's anti-forgery token.
    void SignIn(QByteArray &cookie, QByteArray &csrf)
    {
        const THttpAnswer a = bridge->Post("/api/v1/session", {}, {{"token", QString::fromLatin1(token)}},
                                           {{"Origin", origin}});
        ASSERT_EQ(a.Status, 200) << a.Body.constData();
        const QByteArray set = a.Header("Set-Cookie");
        // Keeps only what a browser sends back, the part before the first semicolon: "a=b;
        // HttpOnly" becomes "a=b".
        cookie = set.left(set.indexOf(';'));
        csrf = a.Json.value("csrf").toString().toLatin1();
    }

    // Declared before the two processes, so it is destroyed after them and the folder outlives its
    // users.
    QTemporaryDir dir;
    std::unique_ptr<BridgeProcess> bridge;
    std::unique_ptr<SignSimProcess> sim;
    QByteArray token, origin;
};

} // namespace

TEST_F(WebPage, ServesItsOwnFilesWithoutAToken)
{
    Start();
    const struct {
        const char *path, *type, *contains;
    } files[] = {{"/", "text/html", "<label for=\"token\">Token</label>"},
                 {"/app.js", "text/javascript", "X-CSRF-Token"},
                 {"/style.css", "text/css", "prefers-color-scheme"},
                 {"/velmar.svg", "image/svg+xml", "<svg"}};
    for (const auto &f : files) {
        const THttpAnswer a = bridge->Call("GET", f.path);
        EXPECT_EQ(a.Status, 200) << f.path;
        // Compared by prefix, so a charset after the type is accepted.
        EXPECT_TRUE(a.Header("Content-Type").startsWith(f.type)) << f.path;
        EXPECT_TRUE(a.Body.contains(f.contains)) << f.path;
        EXPECT_TRUE(a.Header("Content-Security-Policy").contains("default-src 'self'")) << f.path;
    }
    // Nothing on the page is fetched from anywhere else.
    EXPECT_FALSE(bridge->Call("GET", "/").Body.contains("://"));
}

TEST_F(WebPage, ASessionActsForItsTokenOnlyFromThePageItself)
{
    Start();
    // A wrong token opens nothing, and the next try from the same peer waits.
    EXPECT_EQ(bridge->Post("/api/v1/session", {}, {{"token", "vb_wrong"}}).Status, 401);
    QElapsedTimer slow;
    // Times the second wrong try alone. Only a lower bound is checked, so a slow machine cannot
    // fail it.
    slow.start();
    EXPECT_EQ(bridge->Post("/api/v1/session", {}, {{"token", "vb_wrong"}}).Status, 401);
    EXPECT_GE(slow.elapsed(), 90);
    // Sign-in takes JSON from the page's own origin only.
    EXPECT_EQ(bridge->Call("POST", "/api/v1/session", {}, "token=" + token, {{"Content-Type", "application/x-www-form-urlencoded"}}).Status, 415);
    EXPECT_EQ(bridge->Post("/api/v1/session", {}, {{"token", QString::fromLatin1(token)}}, {{"Origin", "http://127.0.26.9"}}).Status, 403);

    QByteArray cookie, csrf;
    SignIn(cookie, csrf);
    // Reading needs the cookie alone; the name that comes back is the one the token was added
    // under.
    const THttpAnswer in = bridge->Call("GET", "/api/v1/session", {}, {}, {{"Cookie", cookie}});
    ASSERT_EQ(in.Status, 200);
    EXPECT_EQ(in.Json.value("name").toString(), "web");
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, {{"Cookie", cookie}}).Status, 200);

    const QByteArray body = R"({"address": 3})";
    // Each refused row lacks or spoils one thing while the rest is right, so its 403 can be traced
    // to that one header. The last row has everything in order and is the only one accepted, with
    // 202.
    const struct {
        const char *what;
        QList<std::pair<QByteArray, QByteArray>> headers;
        int status;
    } posts[] = {
        {"no anti-forgery token", {{"Cookie", cookie}}, 403},
        {"a wrong one", {{"Cookie", cookie}, {"X-CSRF-Token", "x" + csrf}}, 403},
        {"from another origin", {{"Cookie", cookie}, {"X-CSRF-Token", csrf}, {"Origin", "http://127.0.26.9:8023"}}, 403},
        {"from another site", {{"Cookie", cookie}, {"X-CSRF-Token", csrf}, {"Sec-Fetch-Site", "cross-site"}}, 403},
        {"from the page", {{"Cookie", cookie}, {"X-CSRF-Token", csrf}, {"Origin", origin}, {"Sec-Fetch-Site", "same-origin"}}, 202},
    };
    for (const auto &p : posts)
        EXPECT_EQ(bridge->Call("POST", "/api/v1/signs/shop/activate", {}, body, p.headers).Status, p.status) << p.what;

    // The recent jobs list what the session sent.
    const THttpAnswer recent = bridge->Call("GET", "/api/v1/jobs", {}, {}, {{"Cookie", cookie}});
    ASSERT_EQ(recent.Status, 200);
    // Exactly one job: the four refused posts must leave no trace in the list.
    ASSERT_EQ(recent.Json.value("jobs").toArray().size(), 1);
    EXPECT_EQ(recent.Json.value("jobs").toArray()[0].toObject().value("command").toString(), "activate");

    // Signing out needs the anti-forgery token too, and ends the session.
    EXPECT_EQ(bridge->Call("DELETE", "/api/v1/session", {}, {}, {{"Cookie", cookie}}).Status, 403);
    const THttpAnswer out = bridge->Call("DELETE", "/api/v1/session", {}, {}, {{"Cookie", cookie}, {"X-CSRF-Token", csrf}});
    EXPECT_EQ(out.Status, 204);
    EXPECT_TRUE(out.Header("Set-Cookie").contains("Max-Age=0"));
    // Max-Age=0 only tells a browser to drop the cookie. Sending the old one again shows that the
    // bridge has forgotten the session as well.
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, {{"Cookie", cookie}}).Status, 401);
}

TEST_F(WebPage, RemovingATokenEndsItsSessions)
{
    Start();
    QByteArray cookie, csrf;
    SignIn(cookie, csrf);
    // The token goes while the bridge is running, and the very next request with the old cookie
    // must already fail; no restart comes between.
    ASSERT_EQ(bridge->Tool({"token", "remove", "web"}).exitCode, 0);
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, {{"Cookie", cookie}}).Status, 401);
}

TEST_F(WebPage, TheCookieIsHttpOnlyStrictAndSecureUnderTls)
{
    const QString cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    // A self-signed certificate, made before Start because the configuration names its files. The
    // address stands in subjectAltName because the client connects by IP address, not by host
    // name.
    const auto made = testsupport::Run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                                   "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj",
                                                   "/CN=127.0.26.5", "-addext", "subjectAltName=IP:127.0.26.5"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    Start(QStringLiteral("Certificate=%1\nKey=%2\n").arg(cert, key));
    ASSERT_TRUE(bridge->Url().startsWith("https://"));
    // Being self-signed, the certificate is its own authority; the client must hold it before the
    // first request.
    bridge->CaCertificates = QSslCertificate::fromPath(cert);
    const THttpAnswer a = bridge->Post("/api/v1/session", {}, {{"token", QString::fromLatin1(token)}}, {{"Origin", origin}});
    ASSERT_EQ(a.Status, 200) << a.Body.constData();
    const QByteArray set = a.Header("Set-Cookie");
    // The leading "; " makes the match an attribute and not a piece of the cookie's value.
    EXPECT_TRUE(set.contains("; HttpOnly")) << set.constData();
    EXPECT_TRUE(set.contains("; SameSite=Strict")) << set.constData();
    EXPECT_TRUE(set.contains("; Secure")) << set.constData();
}
