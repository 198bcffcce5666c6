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

// Runs a bridge process in front of an emulated sign and checks its web side by the status,
// headers and body of its answers. SetUp makes the bridge without starting it; a test calls Start,
// which writes the configuration, adds a token named web and keeps the address the bridge then
// reports. SignIn trades that token for a session, whose cookie and anti-forgery token later
// requests carry. Start must come before SignIn, and files the configuration refers to, such as
// certificates, before Start.
class WebPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        bridge = std::make_unique<BridgeProcess>(dir.path());
    }
    void Start(const QString &bridgeKeys = {})
    {
        // Port 0 lets the system choose a free port, so the emulator has to be ready before its
        // real port can go into the Route line.
        sim = std::make_unique<SignSimProcess>(QStringList{"--tcp", "127.0.26.5:0", "--json"});
        ASSERT_TRUE(sim->Ready);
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
        // Cuts the attributes off and keeps name and value together, the form a Cookie header
        // takes: "velmar_session_8023=abc; HttpOnly" gives "velmar_session_8023=abc".
        cookie = set.left(set.indexOf(';'));
        csrf = a.Json.value("csrf").toString().toLatin1();
    }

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
    // The clock covers the second try alone, so the delay owed to the first failure shows up here;
    // a lower bound also holds on a slow machine.
    slow.start();
    EXPECT_EQ(bridge->Post("/api/v1/session", {}, {{"token", "vb_wrong"}}).Status, 401);
    EXPECT_GE(slow.elapsed(), 90);
    // Sign-in takes JSON from the page's own origin only.
    EXPECT_EQ(bridge->Call("POST", "/api/v1/session", {}, "token=" + token, {{"Content-Type", "application/x-www-form-urlencoded"}}).Status, 415);
    EXPECT_EQ(bridge->Post("/api/v1/session", {}, {{"token", QString::fromLatin1(token)}}, {{"Origin", "http://127.0.26.9"}}).Status, 403);

    QByteArray cookie, csrf;
    SignIn(cookie, csrf);
    const THttpAnswer in = bridge->Call("GET", "/api/v1/session", {}, {}, {{"Cookie", cookie}});
    ASSERT_EQ(in.Status, 200);
    EXPECT_EQ(in.Json.value("name").toString(), "web");
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, {{"Cookie", cookie}}).Status, 200);

    const QByteArray body = R"({"address": 3, "number": 1})";
    // Body and cookie are the same for every row, so the other headers decide. The third and
    // fourth rows have the right anti-forgery token, which does not make up for a foreign Origin
    // or Sec-Fetch-Site.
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
    // Exactly one job: the four refused posts left nothing in the list. The size is asserted
    // before element 0 is read.
    ASSERT_EQ(recent.Json.value("jobs").toArray().size(), 1);
    EXPECT_EQ(recent.Json.value("jobs").toArray()[0].toObject().value("command").toString(), "activate");

    // Signing out needs the anti-forgery token too, and ends the session.
    EXPECT_EQ(bridge->Call("DELETE", "/api/v1/session", {}, {}, {{"Cookie", cookie}}).Status, 403);
    const THttpAnswer out = bridge->Call("DELETE", "/api/v1/session", {}, {}, {{"Cookie", cookie}, {"X-CSRF-Token", csrf}});
    EXPECT_EQ(out.Status, 204);
    // Max-Age=0 makes the browser drop its cookie; the 401 below shows that the session is gone in
    // the bridge too, even for a client that kept the cookie.
    EXPECT_TRUE(out.Header("Set-Cookie").contains("Max-Age=0"));
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, {{"Cookie", cookie}}).Status, 401);
}

TEST_F(WebPage, RemovingATokenEndsItsSessions)
{
    Start();
    QByteArray cookie, csrf;
    SignIn(cookie, csrf);
    // Runs while the bridge is up. The session was opened earlier, so the very next request must
    // see the removal, without a restart.
    ASSERT_EQ(bridge->Tool({"token", "remove", "web"}).exitCode, 0);
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, {{"Cookie", cookie}}).Status, 401);
}

TEST_F(WebPage, TheCookieIsHttpOnlyStrictAndSecureUnderTls)
{
    const QString cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    // The key has no passphrase (-nodes), and the certificate's subjectAltName holds the IP
    // address, since the client connects by address and not by host name.
    const auto made = testsupport::Run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                                   "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj",
                                                   "/CN=127.0.26.5", "-addext", "subjectAltName=IP:127.0.26.5"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    Start(QStringLiteral("Certificate=%1\nKey=%2\n").arg(cert, key));
    ASSERT_TRUE(bridge->Url().startsWith("https://"));
    // Self-signed, the certificate is its own issuer, so the client gets it as its CA before the
    // first request below.
    bridge->CaCertificates = QSslCertificate::fromPath(cert);
    const THttpAnswer a = bridge->Post("/api/v1/session", {}, {{"token", QString::fromLatin1(token)}}, {{"Origin", origin}});
    ASSERT_EQ(a.Status, 200) << a.Body.constData();
    const QByteArray set = a.Header("Set-Cookie");
    EXPECT_TRUE(set.contains("; HttpOnly")) << set.constData();
    EXPECT_TRUE(set.contains("; SameSite=Strict")) << set.constData();
    EXPECT_TRUE(set.contains("; Secure")) << set.constData();
}

TEST_F(WebPage, PageFilesAreCompressedAndAskedAgainByTheirTag)
{
    Start();
    // With Accept-Encoding set by hand the body arrives still compressed, which lets the gzip
    // signature 1f 8b be checked below.
    const THttpAnswer zipped = bridge->Call("GET", "/app.js", {}, {}, {{"Accept-Encoding", "gzip, br"}});
    ASSERT_EQ(zipped.Status, 200);
    EXPECT_EQ(zipped.Header("Content-Encoding"), "gzip");
    EXPECT_TRUE(zipped.Body.startsWith("\x1f\x8b"));
    // no-cache allows storing but asks for a check with the tag before each reuse; Vary keeps
    // caches from mixing the gzip and plain forms.
    EXPECT_EQ(zipped.Header("Cache-Control"), "no-cache");
    EXPECT_EQ(zipped.Header("Vary"), "Accept-Encoding");
    const QByteArray tag = zipped.Header("ETag");
    ASSERT_FALSE(tag.isEmpty());

    // The client's own decoder reads the stream back to the file; one that turns gzip down gets it plain.
    const THttpAnswer decoded = bridge->Call("GET", "/app.js");
    EXPECT_TRUE(decoded.Body.contains("X-CSRF-Token"));
    EXPECT_TRUE(decoded.Body.trimmed().endsWith("})();"));
    // "gzip;q=0" names gzip but gives it quality zero, a refusal, so finding the word gzip is not
    // enough to choose the encoding.
    for (const char *refusing : {"identity", "gzip;q=0"}) {
        const THttpAnswer plain = bridge->Call("GET", "/app.js", {}, {}, {{"Accept-Encoding", refusing}});
        EXPECT_TRUE(plain.Header("Content-Encoding").isEmpty()) << refusing;
        EXPECT_EQ(plain.Body, decoded.Body) << refusing;
    }

    const THttpAnswer again = bridge->Call("GET", "/app.js", {}, {}, {{"If-None-Match", tag}});
    EXPECT_EQ(again.Status, 304);
    EXPECT_TRUE(again.Body.isEmpty());
    EXPECT_EQ(bridge->Call("GET", "/style.css", {}, {}, {{"If-None-Match", tag}}).Status, 200);
}

TEST_F(WebPage, AnUnchangedListAnswers304UntilAResultChangesIt)
{
    Start();
    const THttpAnswer first = bridge->Call("GET", "/api/v1/signs", token);
    ASSERT_EQ(first.Status, 200);
    const QByteArray tag = first.Header("ETag");
    ASSERT_FALSE(tag.isEmpty());
    EXPECT_EQ(bridge->Call("GET", "/api/v1/signs", token, {}, {{"If-None-Match", tag}}).Status, 304);

    const THttpAnswer sent = bridge->Post("/api/v1/signs/shop/send", token, {{"lines", QJsonArray{"Scroll \\TAG\\."}}});
    ASSERT_EQ(sent.Status, 202);
    // 202 means accepted, not sent. Waiting for the job's end puts its result in place before the
    // list is asked for again with the old tag.
    EXPECT_EQ(bridge->Finished(sent.Json.value("job").toString(), token).value("state").toString(), "sent");
    const THttpAnswer changed = bridge->Call("GET", "/api/v1/signs", token, {}, {{"If-None-Match", tag}});
    EXPECT_EQ(changed.Status, 200);
    EXPECT_NE(changed.Header("ETag"), tag);
}

TEST_F(WebPage, OnlyAPersonsRequestsKeepASessionAliveAndEachBridgeHasItsOwnCookie)
{
    Start();
    // Signed out, the page's first question is answered, not refused.
    const THttpAnswer none = bridge->Call("GET", "/api/v1/session");
    ASSERT_EQ(none.Status, 200);
    // The default is true, so an answer without signedIn fails the check instead of passing as
    // signed out.
    EXPECT_FALSE(none.Json.value("signedIn").toBool(true));

    const THttpAnswer a = bridge->Post("/api/v1/session", {}, {{"token", QString::fromLatin1(token)}}, {{"Origin", origin}});
    ASSERT_EQ(a.Status, 200);
    // Started after the sign-in answer, so the session's last use lies no later than this clock's
    // zero and its idle time can't fall below since.elapsed().
    QElapsedTimer since;
    since.start();
    const QByteArray cookie = a.Header("Set-Cookie").left(a.Header("Set-Cookie").indexOf(';'));
    // Browsers don't keep cookies apart by port, so the port is part of the name: two bridges on
    // one host would otherwise overwrite each other's session.
    EXPECT_TRUE(cookie.startsWith("velmar_session_" + QByteArray::number(QUrl(bridge->Url()).port()) + "="))
        << cookie.constData();

    // The page's own refreshes, for a while: the session stays unused all along.
    const QList<std::pair<QByteArray, QByteArray>> background{{"Cookie", cookie}, {"X-Velmar-Background", "1"}};
    while (since.elapsed() < 300)
        ASSERT_EQ(bridge->Call("GET", "/api/v1/signs", {}, {}, background).Status, 200);
    // Marked as background too, so asking doesn't reset what it measures. Had the loop's requests
    // counted as use, idleMs would cover just the time since the last of them.
    const THttpAnswer idle = bridge->Call("GET", "/api/v1/session", {}, {}, background);
    EXPECT_GE(idle.Json.value("idleMs").toInteger(), 300);

    // What a person does counts.
    QElapsedTimer used;
    // Started before the request that counts, the reverse of the first clock: the use falls after
    // zero, so used.elapsed(), read after the answer, is an upper bound for idleMs.
    used.start();
    ASSERT_EQ(bridge->Call("GET", "/api/v1/jobs", {}, {}, {{"Cookie", cookie}}).Status, 200);
    const THttpAnswer fresh = bridge->Call("GET", "/api/v1/session", {}, {}, background);
    EXPECT_LE(fresh.Json.value("idleMs").toInteger(), used.elapsed());
}
