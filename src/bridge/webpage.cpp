// SPDX-License-Identifier: MIT
#include "webpage.h"

#include "bridgeconfig.h"
#include "httpapi.h"
#include "tokenstore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// Serves the web page's built-in files and runs the sessions that let a browser use the API
// without sending its token each time. The constructor puts the routes on the API's router and
// registers SessionToken as an authenticator there. signIn trades a token for a random cookie
// value and an anti-forgery token; later calls reach their session through find, which hashes the
// cookie and drops a session that is too old or whose token is gone. Sessions live in memory in
// m_sessions, so a restart ends them all, and requests that change something must also pass the
// origin and anti-forgery checks.
QByteArray randomText()
{
    QByteArray raw(32, Qt::Uninitialized);
    // The generator fills whole 32-bit words, so the buffer's size must stay a multiple of four;
    // 32 bytes are 8 words.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(raw.data()),
                                         reinterpret_cast<quint32 *>(raw.data() + raw.size()));
    // The URL alphabet without padding needs no quoting in a cookie or a header: 32 bytes become
    // 43 characters.
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray hashOf(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

// Hashing both sides first gives the loop 32 bytes on either side whatever the lengths of a and b,
// so a missing header compares as unequal and never indexes past an end. Differences are gathered
// with OR and no early return, so the time taken does not tell how many leading bytes matched.
bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    const QByteArray ha = hashOf(a), hb = hashOf(b);
    unsigned char diff = 0;
    for (int i = 0; i < ha.size(); ++i)
        diff |= static_cast<unsigned char>(ha[i] ^ hb[i]);
    return diff == 0;
}

// The page's own files; nothing is fetched from anywhere else.
struct TFile {
    const char *Path;
    const char *Resource;
    const char *Type;
};
constexpr TFile Files[] = {
    {"/", ":/web/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/web/index.html", "text/html; charset=utf-8"},
    {"/app.js", ":/web/app.js", "text/javascript; charset=utf-8"},
    {"/style.css", ":/web/style.css", "text/css; charset=utf-8"},
    {"/velmar.svg", ":/web/velmar.svg", "image/svg+xml"},
};

void addPageHeaders(THttpReply &r)
{
    // Without 'unsafe-inline' the browser refuses inline scripts and styles, so the page's code
    // and styling must stay in files of their own. An addition to the page that loads from another
    // host needs this policy changed as well.
    r.Headers.append({QByteArray("Content-Security-Policy"),
                      QByteArray("default-src 'self'; img-src 'self' blob: data:; style-src 'self'; script-src 'self'; "
                      "connect-src 'self'; frame-ancestors 'none'; form-action 'self'; base-uri 'none'")});
    r.Headers.append({QByteArray("X-Frame-Options"), QByteArray("DENY")});
    r.Headers.append({QByteArray("Referrer-Policy"), QByteArray("no-referrer")});
}

} // namespace

TWebPage::TWebPage(THttpApi &api, TTokenStore &tokens)
    : m_api(api), m_tokens(tokens)
{
    addRoutes(api.Router());
    // The lambda keeps this, so the page must live as long as the API may call it.
    api.AddAuthenticator([this](const THttpCall &call, THttpReply &refusal) { return SessionToken(call, refusal); });
}

void TWebPage::addRoutes(THttpRouter &router)
{
    using R = THttpRouter::TRoute;
    for (const TFile &f : Files) {
        router.Add(R{"GET", QLatin1String(f.Path), false,
                     f.Path[1] ? QStringLiteral("A file of the web page") : QStringLiteral("The web page"),
                     {200},
                     [f](THttpCall &) {
                         QFile file(QLatin1String(f.Resource));
                         THttpReply r;
                         if (!file.open(QIODevice::ReadOnly))
                             return THttpReply::Error(500, QStringLiteral("the page is missing from the program"));
                         r.ContentType = f.Type;
                         r.Body = file.readAll();
                         addPageHeaders(r);
                         return r;
                     }});
    }
    router.Add(R{"POST", QStringLiteral("/api/v1/session"), false,
                 QStringLiteral("Sign in with a token (JSON {\"token\"}): a session cookie and its anti-forgery token"),
                 {200, 400, 401, 403},
                 [this](THttpCall &c) { return signIn(c); }});
    router.Add(R{"GET", QStringLiteral("/api/v1/session"), false,
                 QStringLiteral("The session the cookie carries: who, and its anti-forgery token"),
                 {200, 401},
                 [this](THttpCall &c) { return current(c); }});
    router.Add(R{"DELETE", QStringLiteral("/api/v1/session"), false,
                 QStringLiteral("Sign out: the session ends"),
                 {204, 401, 403},
                 [this](THttpCall &c) { return signOut(c); }});
}

bool TWebPage::sameOrigin(const THttpCall &call)
{
    // Browsers name the page a request comes from; a request without these headers comes from
    // no page at all (a script with its own token would use the Authorization header).
    const QByteArray site = call.Header("Sec-Fetch-Site");
    if (!site.isEmpty() && site != "same-origin" && site != "none")
        return false;
    const QByteArray origin = call.Header("Origin");
    if (origin.isEmpty())
        return true;
    const QByteArray host = call.Header("Host");
    const QByteArray own = (call.Secure ? "https://" : "http://") + host;
    return !host.isEmpty() && origin.compare(own, Qt::CaseInsensitive) == 0;
}

// HttpOnly hides the value from the page's scripts, which is why the anti-forgery token travels in
// the JSON answers instead. No lifetime is set on a living cookie, as the session's age is judged
// here, in find. To expire one, name and Path must equal those it was set with, or the browser
// keeps the old cookie.
QByteArray TWebPage::cookie(const QByteArray &value, bool secure, bool expire) const
{
    QByteArray c = CookieName.toByteArray() + '=' + value + "; Path=/; HttpOnly; SameSite=Strict";
    if (secure)
        c += "; Secure";
    if (expire)
        c += "; Max-Age=0";
    return c;
}

// Goes through every cookie of every Cookie header until one names a living session, so a stale
// cookie of the same name does not hide a good one. The pointer leads into m_sessions and must not
// be used after an insert or a removal there. id, when given, receives the hash that is the
// session's key.
TWebPage::TSession *TWebPage::find(const THttpCall &call, QByteArray *id)
{
    const QByteArray prefix = CookieName.toByteArray() + '=';
    for (const auto &[key, value] : call.Headers) {
        if (key.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (QByteArray part : value.split(';')) {
            part = part.trimmed();
            if (!part.startsWith(prefix))
                continue;
            const QByteArray key = hashOf(part.mid(prefix.size()));
            auto it = m_sessions.find(key);
            if (it == m_sessions.end())
                continue;
            // Used is restarted by accepted requests, Opened never is, so a busy session still
            // ends after MaxAgeMs. Erasing is fine here because the loop runs over cookie parts,
            // not over m_sessions.
            if (it->Used.elapsed() > IdleMs || it->Opened.elapsed() > MaxAgeMs || !tokenOf(*it)) {
                m_sessions.erase(it);
                continue;
            }
            if (id)
                *id = key;
            return &*it;
        }
    }
    return nullptr;
}

// The pointer leads into the store's own list, so use it at once and do not keep it over another
// Load.
const TToken *TWebPage::tokenOf(const TSession &s) const
{
    // A token removed with "token remove" ends its sessions too.
    QString why;
    m_tokens.Load(&why);
    for (const TToken &t : m_tokens.Tokens())
        if (t.Name == s.TokenName)
            return &t;
    return nullptr;
}

// A nullptr has two meanings: with refusal untouched there is no session, with refusal set the
// session exists but the change was refused.
const TToken *TWebPage::SessionToken(const THttpCall &call, THttpReply &refusal)
{
    TSession *s = find(call);
    if (!s)
        return nullptr; // the API's own 401

    const bool reads = call.Method == "GET" || call.Method == "HEAD";
    if (!reads && (!sameOrigin(call) || !equalInConstantTime(call.Header("X-CSRF-Token"), s->Csrf))) {
        refusal = THttpReply::Error(403, QStringLiteral("a change through a session must come from the bridge's own page"));
        return nullptr;
    }
    // Restarted only after the checks, so a refused request does not lengthen the session.
    s->Used.start();
    return tokenOf(*s);
}

THttpReply TWebPage::signIn(const THttpCall &call)
{
    // JSON only: a plain form from another site cannot send it without asking first.
    if (!call.Header("Content-Type").startsWith("application/json"))
        return THttpReply::Error(415, QStringLiteral("sign-in takes a JSON body {\"token\": \"...\"}"));
    if (!sameOrigin(call))
        return THttpReply::Error(403, QStringLiteral("sign-in must come from the bridge's own page"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(call.Body, &error);
    const QJsonValue token = doc.object().value(QStringLiteral("token"));
    // A body that does not parse gives an empty object above, so reading the token before this
    // test does no harm. The size test refuses any field besides "token".
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !token.isString() || doc.object().size() != 1)
        return THttpReply::Error(400, QStringLiteral("sign-in takes a JSON body {\"token\": \"...\"}"));
    QString why;
    m_tokens.Load(&why);
    const TToken *t = m_tokens.Find(token.toString().toUtf8());
    if (!t) {
        THttpReply r = THttpReply::Error(401, QStringLiteral("the token is not known"));
        // The pause for this peer comes from the API and goes out with the reply; nothing waits
        // here.
        r.DelayMs = m_api.FailurePause(call.Peer);
        return r;
    }
    // Room is made before the insert, so the map never grows past MaxSessions. Sessions that have
    // expired but were not asked for since still count, and as the longest unused they go first.
    if (m_sessions.size() >= MaxSessions) {
        // The one used longest ago makes room.
        auto oldest = m_sessions.begin();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
            if (it->Used.elapsed() > oldest->Used.elapsed())
                oldest = it;
        m_sessions.erase(oldest);
    }
    // Only the hash of this value is kept, as the key; the value itself leaves with the cookie.
    // Csrf is kept as it is because current must hand it out again.
    const QByteArray value = randomText();
    TSession s;
    s.TokenName = t->Name;
    s.Csrf = randomText();
    s.Opened.start();
    s.Used.start();
    m_sessions.insert(hashOf(value), s);
    THttpReply r = THttpReply::Json(200, {{QStringLiteral("name"), t->Name}, {QStringLiteral("csrf"), QString::fromLatin1(s.Csrf)}});
    r.Headers.append({QByteArray("Set-Cookie"), cookie(value, call.Secure, false)});
    return r;
}

// Lets a reloaded page get its anti-forgery token back, since it cannot read the cookie. It counts
// as use and restarts the idle time.
THttpReply TWebPage::current(const THttpCall &call)
{
    TSession *s = find(call);
    if (!s)
        return THttpReply::Error(401, QStringLiteral("not signed in"));
    s->Used.start();
    return THttpReply::Json(200, {{QStringLiteral("name"), s->TokenName}, {QStringLiteral("csrf"), QString::fromLatin1(s->Csrf)}});
}

// Makes the same checks as SessionToken for a change, so another site cannot sign the user out.
THttpReply TWebPage::signOut(const THttpCall &call)
{
    QByteArray id;
    TSession *s = find(call, &id);
    if (!s)
        return THttpReply::Error(401, QStringLiteral("not signed in"));
    if (!sameOrigin(call) || !equalInConstantTime(call.Header("X-CSRF-Token"), s->Csrf))
        return THttpReply::Error(403, QStringLiteral("a change through a session must come from the bridge's own page"));
    // s points to nothing from here on.
    m_sessions.remove(id);
    THttpReply r;
    r.Status = 204;
    // A 204 has no body, so it names no content type.
    r.ContentType.clear();
    r.Headers.append({QByteArray("Set-Cookie"), cookie("", call.Secure, true)});
    return r;
}

