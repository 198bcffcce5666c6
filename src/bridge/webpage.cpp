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
#include <QtEndian>
#include <array>

namespace {

// Serves the built-in page files and turns a token into a browser session that the API accepts in
// the token's place. The constructor hooks routes, a reply filter and an authenticator into the
// API. signIn checks the token and stores a session under the hash of a random cookie value; later
// calls reach it through find, which drops sessions that are too old or whose token is gone.
// SessionToken, the authenticator, then gives the API the session's token, after the origin and
// anti-forgery checks when the call is not a plain read.
QByteArray randomText()
{
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(raw.data()),
                                         reinterpret_cast<quint32 *>(raw.data() + raw.size()));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray hashOf(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // Hashing first makes both sides 32 bytes, so texts of different length, or a missing header,
    // are compared in the same number of steps and the index stays in range.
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

quint32 crc32Of(const QByteArray &data)
{
    // Built once, at the first call: each entry is the CRC step for one byte value, so the loop
    // below handles a byte per lookup instead of a bit. Empty data gives 0, as the first and last
    // inversions cancel out.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data)
        crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// gzip around the deflate stream that qCompress wraps in its own length and zlib's header and
// checksum.
QByteArray gzipOf(const QByteArray &data)
{
    // qCompress puts 4 bytes of length and 2 of zlib header before the deflate data and 4 of
    // checksum after it. Of a 1000-byte result, mid(6, 990) is the bare stream, and the gzip file
    // comes to 10 + 990 + 8 = 1008 bytes.
    const QByteArray z = qCompress(data, 9);
    if (z.size() < 10)
        return {};
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
    out += z.mid(6, z.size() - 10);
    char tail[8];
    // The gzip trailer is the CRC and then the size of the uncompressed data, both little-endian.
    qToLittleEndian<quint32>(crc32Of(data), tail);
    qToLittleEndian<quint32>(quint32(data.size()), tail + 4);
    out.append(tail, 8);
    return out;
}

QByteArray entityTag(const QByteArray &body)
{
    // Twelve bytes of hash make 16 characters without padding. The quotes belong to the tag, so
    // matches can compare it directly with what a browser sends back.
    return '"' + hashOf(body).left(12).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + '"';
}

bool matches(const THttpCall &call, const QByteArray &tag)
{
    const QByteArray asked = call.Header("If-None-Match");
    if (asked.isEmpty())
        return false;
    for (QByteArray one : asked.split(',')) {
        one = one.trimmed();
        // The weak mark is ignored, as If-None-Match asks for weak comparison: W/"abc" matches
        // "abc".
        if (one.startsWith("W/"))
            one = one.mid(2);
        if (one == tag || one == "*")
            return true;
    }
    return false;
}

bool acceptsGzip(const THttpCall &call)
{
    for (const QByteArray &part : call.Header("Accept-Encoding").split(',')) {
        const QList<QByteArray> bits = part.split(';');
        // Only gzip by name counts: "br, gzip;q=0.5" gets the compressed body, while "*" or no
        // header gets the plain one. The first gzip entry decides, and a q that is not a number
        // reads as 0 and turns it down.
        if (bits.first().trimmed().toLower() != "gzip")
            continue;
        // "gzip;q=0" turns it down.
        for (qsizetype i = 1; i < bits.size(); ++i) {
            const QByteArray p = bits[i].trimmed();
            if (p.startsWith("q=") && p.mid(2).toDouble() <= 0)
                return false;
        }
        return true;
    }
    return false;
}

void addPageHeaders(THttpReply &r)
{
    // Scripts and styles load only from the page's own origin and inline ones are blocked, so new
    // page code belongs in the script and style files, not in the HTML.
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
    // This lambda and those in addRoutes hold this, so the page has to exist for as long as the
    // API may call them.
    api.AddAuthenticator([this](const THttpCall &call, THttpReply &refusal) { return SessionToken(call, refusal); });
}

void TWebPage::addRoutes(THttpRouter &router)
{
    using R = THttpRouter::TRoute;
    for (const TFile &f : Files) {
        // f is captured by copy, and its pointers lead to string literals, so the handler does not
        // depend on the loop variable.
        router.Add(R{"GET", QLatin1String(f.Path), false,
                     f.Path[1] ? QStringLiteral("A file of the web page") : QStringLiteral("The web page"),
                     {200},
                     [this, f](THttpCall &c) { return file(c, f.Resource, f.Type); }});
    }
    // What the page reads again and again answers 304 while it is unchanged, so that an open
    // page on a large fleet costs a few hundred bytes a refresh.
    m_api.AddReplyFilter([](const THttpCall &call, THttpReply &r) {
        // The reply has been built in full by now, so a 304 saves sending the body, not making it.
        // Errors and other content types pass through unchanged.
        if (call.Method != "GET" || r.Status != 200 || !r.ContentType.startsWith("application/json"))
            return;
        const QByteArray tag = entityTag(r.Body);
        r.Headers.append({QByteArray("ETag"), tag});
        if (matches(call, tag)) {
            r.Status = 304;
            r.Body.clear();
            r.ContentType.clear();
        }
    });
    router.Add(R{"POST", QStringLiteral("/api/v1/session"), false,
                 QStringLiteral("Sign in with a token (JSON {\"token\"}): a session cookie and its anti-forgery token"),
                 {200, 400, 401, 403},
                 [this](THttpCall &c) { return signIn(c); }});
    router.Add(R{"GET", QStringLiteral("/api/v1/session"), false,
                 QStringLiteral("The session the cookie carries: who, its anti-forgery token and how long it has been "
                                "unused; {\"signedIn\": false} without one"),
                 {200},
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
    // "same-site" is refused along with "cross-site", since another host of the same site is still
    // another page; "none" is a request the user began, such as a typed address.
    if (!site.isEmpty() && site != "same-origin" && site != "none")
        return false;
    const QByteArray origin = call.Header("Origin");
    if (origin.isEmpty())
        return true;
    const QByteArray host = call.Header("Host");
    const QByteArray own = (call.Secure ? "https://" : "http://") + host;
    // The scheme is part of the comparison, so a page served over http does not match a call that
    // came over https. An Origin of "null" matches no host and is refused.
    return !host.isEmpty() && origin.compare(own, Qt::CaseInsensitive) == 0;
}

THttpReply TWebPage::file(const THttpCall &call, const char *resource, const char *type) const
{
    // The files are built into the program: read, tagged and compressed once.
    struct TCached {
        QByteArray Plain, Gzip, Tag;
    };
    static QHash<QByteArray, TCached> cache;
    // Keyed by resource rather than path, so "/" and "/index.html" share one entry. A resource
    // that fails to open is not stored.
    auto it = cache.find(resource);
    if (it == cache.end()) {
        QFile f{QLatin1String(resource)};
        if (!f.open(QIODevice::ReadOnly))
            return THttpReply::Error(500, QStringLiteral("the page is missing from the program"));
        TCached c;
        c.Plain = f.readAll();
        c.Tag = entityTag(c.Plain);
        const QByteArray z = gzipOf(c.Plain);
        // Gzip stays empty when compression gains nothing, and the plain bytes then go out
        // whatever the browser accepts.
        if (!z.isEmpty() && z.size() < c.Plain.size())
            c.Gzip = z;
        it = cache.insert(resource, c);
    }
    THttpReply r;
    r.ContentType = type;
    addPageHeaders(r);
    // Kept by the browser, and asked again each time: a new program's page is never stale.
    r.Headers.append({QByteArray("Cache-Control"), QByteArray("no-cache")});
    r.Headers.append({QByteArray("ETag"), it->Tag});
    // The body depends on Accept-Encoding, so a cache on the way must not hand the gzip form to a
    // client that did not ask for it.
    r.Headers.append({QByteArray("Vary"), QByteArray("Accept-Encoding")});
    if (matches(call, it->Tag)) {
        r.Status = 304;
        r.ContentType.clear();
        return r;
    }
    if (!it->Gzip.isEmpty() && acceptsGzip(call)) {
        r.Body = it->Gzip;
        r.Headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    } else {
        r.Body = it->Plain;
    }
    return r;
}

QByteArray TWebPage::CookieName() const
{
    return "velmar_session_" + QByteArray::number(m_api.Port());
}

QByteArray TWebPage::cookie(const QByteArray &value, bool secure, bool expire) const
{
    // The name and path must be the same at sign-out as at sign-in, or the browser would keep the
    // old cookie beside the expired one. Without Max-Age the browser holds it for its own session,
    // while the real limits are kept in find.
    QByteArray c = CookieName() + '=' + value + "; Path=/; HttpOnly; SameSite=Strict";
    if (secure)
        c += "; Secure";
    if (expire)
        c += "; Max-Age=0";
    return c;
}

TWebPage::TSession *TWebPage::find(const THttpCall &call, QByteArray *id)
{
    const QByteArray prefix = CookieName() + '=';
    for (const auto &[key, value] : call.Headers) {
        if (key.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        // Every cookie of this name is tried, so a stale one does not hide a live one behind it.
        for (QByteArray part : value.split(';')) {
            part = part.trimmed();
            if (!part.startsWith(prefix))
                continue;
            const QByteArray key = hashOf(part.mid(prefix.size()));
            auto it = m_sessions.find(key);
            if (it == m_sessions.end())
                continue;
            // Sessions end here, when they are next asked for; there is no timer, and one that is
            // never used again stays until signIn needs its place.
            if (it->Used.elapsed() > IdleMs || it->Opened.elapsed() > MaxAgeMs || !tokenOf(*it)) {
                m_sessions.erase(it);
                continue;
            }
            if (id)
                *id = key;
            // The pointer leads into m_sessions and is good only until the next insert or removal
            // there.
            return &*it;
        }
    }
    return nullptr;
}

const TToken *TWebPage::tokenOf(const TSession &s) const
{
    // A token removed with "token remove" ends its sessions too.
    QString why;
    m_tokens.Load(&why);
    // The session keeps the token's name rather than a pointer, because Load may replace the whole
    // list between two requests.
    for (const TToken &t : m_tokens.Tokens())
        if (t.Name == s.TokenName)
            return &t;
    return nullptr;
}

const TToken *TWebPage::SessionToken(const THttpCall &call, THttpReply &refusal)
{
    TSession *s = find(call);
    if (!s)
        return nullptr; // the API's own 401

    const bool reads = call.Method == "GET" || call.Method == "HEAD";
    // GET and HEAD pass without these checks, so a route with either method must not change
    // anything. A refused call returns before Used is restarted and so does not prolong the
    // session.
    if (!reads && (!sameOrigin(call) || !equalInConstantTime(call.Header("X-CSRF-Token"), s->Csrf))) {
        refusal = THttpReply::Error(403, QStringLiteral("a change through a session must come from the bridge's own page"));
        return nullptr;
    }
    if (call.Header(BackgroundHeader.toByteArray()).isEmpty())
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
    // The object must hold "token" and nothing else, so a body with an extra key gets the 400 too.
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !token.isString() || doc.object().size() != 1)
        return THttpReply::Error(400, QStringLiteral("sign-in takes a JSON body {\"token\": \"...\"}"));
    QString why;
    m_tokens.Load(&why);
    const TToken *t = m_tokens.Find(token.toString().toUtf8());
    if (!t) {
        THttpReply r = THttpReply::Error(401, QStringLiteral("the token is not known"));
        r.DelayMs = m_api.FailurePause(call.Peer);
        return r;
    }
    // At 1000 sessions one is dropped before the new one goes in, so the count never passes
    // MaxSessions.
    if (m_sessions.size() >= MaxSessions) {
        // The one used longest ago makes room.
        auto oldest = m_sessions.begin();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
            if (it->Used.elapsed() > oldest->Used.elapsed())
                oldest = it;
        m_sessions.erase(oldest);
    }
    // The cookie carries the value and the map only its hash, so the stored keys cannot be used as
    // cookies.
    const QByteArray value = randomText();
    TSession s;
    s.TokenName = t->Name;
    s.Csrf = randomText();
    s.Opened.start();
    s.Used.start();
    m_sessions.insert(hashOf(value), s);
    // The page's script cannot read an HttpOnly cookie, so the anti-forgery token travels in the
    // body for it to send back as X-CSRF-Token.
    THttpReply r = THttpReply::Json(200, {{QStringLiteral("name"), t->Name}, {QStringLiteral("csrf"), QString::fromLatin1(s.Csrf)}});
    r.Headers.append({QByteArray("Set-Cookie"), cookie(value, call.Secure, false)});
    return r;
}

THttpReply TWebPage::current(const THttpCall &call)
{
    // Without a session this is still an answer, not a failure: a page opened signed out asks
    // first and then shows the sign-in.
    TSession *s = find(call);
    if (!s)
        return THttpReply::Json(200, {{QStringLiteral("signedIn"), false}});
    // Read before the restart below, which would make it 0: after ten unused minutes the page is
    // told 600000, and a request without the background header then starts the count anew.
    const qint64 idle = s->Used.elapsed();
    if (call.Header(BackgroundHeader.toByteArray()).isEmpty())
        s->Used.start();
    return THttpReply::Json(200, {{QStringLiteral("signedIn"), true},
                                  {QStringLiteral("name"), s->TokenName},
                                  {QStringLiteral("csrf"), QString::fromLatin1(s->Csrf)},
                                  {QStringLiteral("idleMs"), idle}});
}

THttpReply TWebPage::signOut(const THttpCall &call)
{
    QByteArray id;
    TSession *s = find(call, &id);
    if (!s)
        return THttpReply::Error(401, QStringLiteral("not signed in"));
    // SessionToken's checks are repeated because this handler looks the session up itself; without
    // them another site could sign the user out.
    if (!sameOrigin(call) || !equalInConstantTime(call.Header("X-CSRF-Token"), s->Csrf))
        return THttpReply::Error(403, QStringLiteral("a change through a session must come from the bridge's own page"));
    // s leads into the map and must not be used after this. The session is gone here even if the
    // browser ignores the expired cookie.
    m_sessions.remove(id);
    THttpReply r;
    r.Status = 204;
    r.ContentType.clear();
    r.Headers.append({QByteArray("Set-Cookie"), cookie("", call.Secure, true)});
    return r;
}

