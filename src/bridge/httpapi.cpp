// SPDX-License-Identifier: MIT
#include "httpapi.h"

#include "cli/clicommand.h"
#include "cli/doorfields.h"
#include "commandrequest.h"
#include "core/precheck.h"
#include "outbox.h"
#include "tokenstore.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Hands each connection to the guard as the HTTP server takes it; those over the cap are
// answered 503 and closed at once.
template <class Base> class TGuardedListener : public Base {
public:
    // The listener keeps a bare pointer to its guard. Listen makes the guard the listener's parent
    // as well, so the listener does not outlive it.
    explicit TGuardedListener(THttpApi *api) : m_api(api) {}
    QTcpSocket *nextPendingConnection() override
    {
        // Loops so that one call clears the surplus connections ahead of the next one that can be
        // served. A null return tells the HTTP server that none is waiting.
        while (QTcpSocket *socket = Base::nextPendingConnection()) {
            if (!m_api->Full()) {
                // Watched before the HTTP server sees the socket, so that the guard's readyRead
                // handler is connected first and runs first.
                m_api->Watch(socket);
                return socket;
            }
            socket->write(
                "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            // A client that does not take the 503 is ended after a second. With the socket as
            // context, the timer lapses if the socket is gone by then. These sockets are not
            // watched and so do not count towards the cap.
            QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
        }
        return nullptr;
    }

private:
    THttpApi *m_api;
};

// The words for the status line that send writes. A status not listed here still goes out with its
// right number, only with the placeholder "Status" as its words.
QByteArray statusText(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// The method as the routes spell it. "OTHER" is the method of no route added here, so such a
// request ends in the 404 or 405 of handleRequest.
QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Gathers the unknown fields before refusing, so that a client learns of them in one answer, one a
// line. With "lines" as the only known field, {"lines": [], "foo": 1} is refused with: unknown
// field "foo".
bool refuseUnknown(const QJsonObject &body, const QStringList &known, THttpReply &refusal)
{
    QStringList unknown;
    for (auto it = body.begin(); it != body.end(); ++it)
        if (!known.contains(it.key()))
            unknown.append(QStringLiteral("unknown field \"%1\"").arg(it.key()));
    if (unknown.isEmpty())
        return true;
    refusal = THttpReply::Error(400, unknown.join(u'\n'));
    return false;
}

// The field is required: when it is absent the value is undefined, which is not an array, and the
// refusal is the same as for a wrong type. An empty array passes. On a refusal lines may already
// hold the texts before the bad one, so the caller must not use it.
bool readLines(const QJsonObject &body, QStringList &lines, THttpReply &refusal)
{
    const QJsonValue v = body.value(QStringLiteral("lines"));
    if (!v.isArray()) {
        refusal = THttpReply::Error(400, QStringLiteral("field \"lines\" takes an array of texts"));
        return false;
    }
    for (const QJsonValue &line : v.toArray()) {
        if (!line.isString()) {
            refusal = THttpReply::Error(400, QStringLiteral("field \"lines\" takes an array of texts"));
            return false;
        }
        lines.append(line.toString());
    }
    return true;
}

} // namespace

// What the guard knows of one open socket. Watch makes it and m_connections owns it; it is deleted
// when drop takes it out, when its socket is destroyed, or with the THttpApi.
struct THttpApi::TConnection {
    QTimer *Deadline = nullptr; // the socket's child
    qint64 Received = 0;        // since the last answer
    bool CutOff = false;        // answered and closing: nothing more is read
};

// Only the routes are set up here; nothing is reachable until Listen succeeds.
THttpApi::THttpApi(const TBridgeConfig &config, TOutbox &outbox, TTokenStore &tokens, QObject *parent)
    : QAbstractHttpServer(parent), m_config(config), m_outbox(outbox), m_tokens(tokens)
{
    addRoutes();
}

// The records are plain objects without a parent, so those of sockets still open are freed here.
THttpApi::~THttpApi()
{
    qDeleteAll(m_connections);
}

// A certificate in the configuration selects HTTPS, its absence plain HTTP. Certificate and key
// are read before the port is opened, so that a bad file fails the start and not each client's
// handshake. On false, error has the reason if the caller gave a place for it.
bool THttpApi::Listen(QString *error)
{
    if (!m_config.Certificate.isEmpty()) {
        QFile certFile(m_config.Certificate), keyFile(m_config.Key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read the certificate %1 or the key %2")
                             .arg(m_config.Certificate, m_config.Key);
            return false;
        }
        const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
        // Kept in a variable because the key may be parsed twice; a second readAll would find the
        // file at its end and return nothing.
        const QByteArray keyPem = keyFile.readAll();
        // QSslKey has to be told the algorithm and gives a null key when it does not fit, so RSA
        // is tried first and EC after it.
        QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
        if (chain.isEmpty() || key.isNull()) {
            if (error)
                *error =
                    QStringLiteral(
                        "%1 holds no PEM certificate, or %2 no PEM key (RSA or EC, without a pass phrase)")
                        .arg(m_config.Certificate, m_config.Key);
            return false;
        }
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificateChain(chain);
        ssl.setPrivateKey(key);
        // Clients are not asked for a certificate; who is calling is settled for each request by
        // handleRequest.
        ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto *server = new TGuardedListener<QSslServer>(this);
        server->setSslConfiguration(ssl);
        // The deadline of Watch starts only once the listener hands the socket over, which is
        // after the handshake. The handshake therefore needs a limit of its own.
        server->setHandshakeTimeout(m_config.RequestTimeoutMs);
        m_listener = server;
        m_tls = true;
    } else {
        m_listener = new TGuardedListener<QTcpServer>(this);
    }
    // Parented before listen is tried, so that a listener that fails to open its port is still
    // freed with this object.
    m_listener->setParent(this);
    // A burst of clients waits in the system's queue rather than being turned away there.
    m_listener->setListenBacklogSize(std::clamp(m_config.MaxConnections, 50, 4096));
    // Qt stops accepting while this many connections wait to be taken. The number follows the cap,
    // so that the surplus reaches nextPendingConnection and gets its 503, but does not go below
    // 30, Qt's own default.
    m_listener->setMaxPendingConnections(std::max(m_config.MaxConnections, 30));
    if (!m_listener->listen(m_config.ListenAddress, m_config.ListenPort)) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3")
                         .arg(m_config.ListenAddress.toString())
                         .arg(m_config.ListenPort)
                         .arg(m_listener->errorString());
        return false;
    }
    // Comes after listen because QAbstractHttpServer expects a server that is already listening.
    bind(m_listener);
    return true;
}

// The port really in use: with a ListenPort of 0 the system picks one, and this tells which. It is
// 0 before Listen.
quint16 THttpApi::Port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

// Built from Port() and not from the configured number, so it is right for a port the system
// picked. Call it after Listen, as the scheme is settled there too.
QString THttpApi::Where() const
{
    return QStringLiteral("%1://%2:%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), m_config.ListenAddress.toString())
        .arg(Port());
}

// Counts the watched sockets. One that was cut off still holds its place until it is dropped or
// destroyed. With MaxConnections at 4096, the 4096th connection is served and the next one gets
// the 503.
bool THttpApi::Full() const
{
    return m_connections.size() >= m_config.MaxConnections;
}

// Puts a socket under the guard: a deadline, a byte count and the clean-up. It must be called
// before the HTTP server gets the socket, since Qt runs handlers in the order they were connected
// and the count has to see the bytes before they are read.
void THttpApi::Watch(QTcpSocket *socket)
{
    auto *c = new TConnection;
    m_connections.insert(socket, c);
    // A request, or the wait for the next one, takes at most the time limit: a client that
    // stalls or trickles is cut off and keeps nothing of the bridge's.
    c->Deadline = new QTimer(socket);
    c->Deadline->setSingleShot(true);
    c->Deadline->start(m_config.RequestTimeoutMs);
    connect(c->Deadline, &QTimer::timeout, this, [this, socket] { drop(socket); });
    // Seen before the HTTP server reads it: what the body limit allows, with room for the head.
    connect(socket, &QIODevice::readyRead, this, [this, socket, c] {
        // After a cut-off the rest of the request is thrown away here, so that the HTTP server
        // finds nothing to parse and no second answer is started.
        if (c->CutOff) {
            socket->skip(socket->bytesAvailable());
            return;
        }
        c->Received += socket->bytesAvailable();
        // The 64 KiB are the room for the request line and headers. With the default BodyLimit of
        // 262144 the cut comes above 327680 bytes. The sum is made in qint64 so that a large limit
        // cannot overflow an int.
        if (c->Received > qint64(m_config.BodyLimit) + 64 * 1024)
            cutOff(socket, 413,
                   QStringLiteral("the request is over the size limit of %1 bytes").arg(m_config.BodyLimit));
    });
    // The pointer serves only as a key here, as the socket is already being destroyed. If drop has
    // taken the record before, take returns null and the delete does nothing.
    connect(socket, &QObject::destroyed, this, [this, socket] { delete m_connections.take(socket); });
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
}

// Ends a connection at once, without an answer. This is where the deadline leads, both for a
// client that is too slow and for one that lingers after a cut-off.
void THttpApi::drop(QTcpSocket *socket)
{
    // The HTTP server may have let go of a socket it could not parse: it is ended here.
    delete m_connections.take(socket);
    // Abort discards what is still unsent, where disconnectFromHost would wait for the client to
    // take it. The record is gone by now, so the place under the cap is already free.
    socket->abort();
    // Not a plain delete: this runs inside the timeout signal of a timer that is the socket's
    // child. A second deleteLater from the disconnected signal does no harm.
    socket->deleteLater();
}

// Answers with an error and closes, for a request that must not be read to its end.
void THttpApi::cutOff(QTcpSocket *socket, int status, const QString &why)
{
    send(socket, THttpReply::Error(status, why), false, true);
    // Done after send, which restarts the full deadline; set earlier, the short one would be
    // overwritten. The client then has a second to take the answer before drop ends the
    // connection.
    if (TConnection *c = m_connections.value(socket)) {
        c->CutOff = true;
        c->Deadline->start(1000);
    }
}

// Writes one whole answer and readies the connection for the next request. With head set the body
// is left out, but Content-Length still gives its size, as HTTP wants for HEAD.
void THttpApi::send(QTcpSocket *socket, const THttpReply &reply, bool head, bool close)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' + statusText(reply.Status) + "\r\n";
    if (!reply.ContentType.isEmpty())
        out += "Content-Type: " + reply.ContentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    for (const auto &[key, value] : reply.Headers)
        out += key + ": " + value + "\r\n";
    if (close)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (!head)
        out += reply.Body;
    socket->write(out);
    // A kept-alive connection starts afresh after each answer, with a byte count of 0 and a full
    // deadline. A connection that was cut off is passed over, or its closing second would grow
    // into a full time limit.
    if (TConnection *c = m_connections.value(socket); c && !c->CutOff) {
        c->Received = 0;
        c->Deadline->start(m_config.RequestTimeoutMs);
    }
    // Closes only after the bytes written above have gone out.
    if (close)
        socket->disconnectFromHost();
}

// Takes a request from the HTTP server through size, route, token and handler, in that order; the
// first step that fails gives the answer. It returns true on each path, which tells Qt that the
// request has been dealt with, errors included.
bool THttpApi::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    THttpCall call;
    call.Method = methodName(request.method());
    call.Path = request.url().path();
    call.Query = request.query();
    call.Headers = request.headers();
    call.Body = request.body();
    call.Peer = request.remoteAddress();
    call.Secure = m_tls;
    const bool head = call.Method == "HEAD";
    const bool close = call.Header("Connection").compare("close", Qt::CaseInsensitive) == 0;
    // An answer may be given later from a timer, when the client has already hung up; the QPointer
    // is null by then and the answer is dropped. The lambda holds copies of head and close, so it
    // may outlive this call.
    QPointer<QTcpSocket> guarded(socket);
    auto answer = [this, guarded, head, close](const THttpReply &reply) {
        if (guarded)
            send(guarded, reply, head, close);
    };

    // The exact check on the body. The count in Watch leaves 64 KiB of room for the head, so with
    // the default limit a body of 262145 bytes with a short head gets past it and is refused here.
    if (call.Body.size() > m_config.BodyLimit) {
        cutOff(socket, 413,
               QStringLiteral("the request is over the size limit of %1 bytes").arg(m_config.BodyLimit));
        return true;
    }
    QStringList allowed;
    const THttpRouter::TRoute *route = m_router.Match(call.Method, call.Path, call.Captures, allowed);
    if (!route) {
        // An empty list means that the path itself is unknown: 404. Otherwise the path exists
        // under other methods, and the 405 names them in its text and in the Allow header.
        if (allowed.isEmpty()) {
            answer(THttpReply::Error(404, QStringLiteral("no such resource: %1").arg(call.Path)));
        } else {
            THttpReply r = THttpReply::Error(
                405, QStringLiteral("%1 takes %2").arg(call.Path, allowed.join(QStringLiteral(", "))));
            r.Headers.append({QByteArray("Allow"), allowed.join(QStringLiteral(", ")).toLatin1()});
            answer(r);
        }
        return true;
    }
    // Handlers of these routes dereference call.Token without looking, so a route whose handler
    // uses the token must be added with NeedsToken set.
    if (route->NeedsToken) {
        QString why;
        // Asked for before each look-up. A failed load is only logged, and the look-up goes on
        // with what the store holds.
        if (!m_tokens.Load(&why))
            std::fprintf(stderr, "velmar-bridge: tokens: %s\n", qPrintable(why));
        const QByteArray auth = call.Header("Authorization");
        const bool bearer = auth.startsWith("Bearer ");
        // The 7 is the length of "Bearer " with its space.
        call.Token = bearer ? m_tokens.Find(auth.mid(7).trimmed()) : nullptr;
        // The other ways to authenticate are tried in turn, and only when no bearer token was
        // offered: a wrong one is refused and gets no second chance through them.
        for (qsizetype i = 0; !bearer && !call.Token && i < m_authenticators.size(); ++i) {
            THttpReply refusal;
            // Zero marks a refusal that was not filled in. If it is still 0 when no token came
            // back, the next authenticator is asked; any other status is that authenticator's own
            // answer and ends the request.
            refusal.Status = 0;
            call.Token = m_authenticators[i](call, refusal);
            if (!call.Token && refusal.Status != 0) {
                answer(refusal);
                return true;
            }
        }
        if (!call.Token) {
            THttpReply r =
                THttpReply::Error(401, bearer ? QStringLiteral("the token is not known")
                                              : QStringLiteral("this takes Authorization: Bearer TOKEN"));
            r.Headers.append({QByteArray("WWW-Authenticate"), QByteArray("Bearer")});
            // Each failure from the same peer makes it wait longer for the next answer.
            const int pause = FailurePause(call.Peer);
            // The wait is a timer and not a sleep, so other clients are served meanwhile. The
            // socket is its context: if the client leaves, the answer goes with it.
            if (pause == 0)
                answer(r);
            else
                QTimer::singleShot(pause, socket, [answer, r] { answer(r); });
            return true;
        }
    }
    const THttpReply reply = route->Handler(call);
    // A handler cannot wait without holding up the event loop, so it asks for a delay in its reply
    // and the wait happens here.
    if (reply.DelayMs > 0)
        QTimer::singleShot(reply.DelayMs, socket, [answer, reply] { answer(reply); });
    else
        answer(reply);
    return true;
}

// Qt's hook for requests that handleRequest declines. As handleRequest returns true for what it
// gets, the 404 for an unknown path normally comes from there.
void THttpApi::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    send(socket, THttpReply::Error(404, QStringLiteral("no such resource")), false, false);
}

// Notes one more failure for the peer and returns the milliseconds its answer is to be held back.
// The count goes by address, so clients behind one address share it.
int THttpApi::FailurePause(const QHostAddress &peer)
{
    TPeer &p = m_peers[peer.toString()];
    // A quarter of an hour without a failure forgives the earlier ones.
    if (p.Since.isValid() && p.Since.elapsed() > 15 * 60 * 1000)
        p.Failures = 0;
    // Restarted at each failure, so the quarter of an hour runs from the latest one and not from
    // the first.
    p.Since.start();
    ++p.Failures;
    if (m_peers.size() > 10000)
        m_peers.clear();
    if (p.Failures <= 1)
        return 0;
    // The first failure costs nothing, the second 100 ms, and each further one doubles that: 200,
    // 400, 800, 1600. The seventh would be 3200 and is held to 3000. The inner min stops the shift
    // at 5, so a long row of failures cannot overflow it.
    return std::min(100 << std::min(p.Failures - 2, 5), 3000);
}

// Gives the body as a JSON object, or false with a 400 in refusal.
bool THttpApi::readBody(const THttpCall &call, QJsonObject &body, THttpReply &refusal) const
{
    // A body that is empty or only white space counts as {}, so a command that needs no fields can
    // be posted without one.
    if (call.Body.trimmed().isEmpty()) {
        body = {};
        return true;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(call.Body, &error);
    if (error.error != QJsonParseError::NoError) {
        refusal = THttpReply::Error(
            400,
            QStringLiteral("the body is not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
        return false;
    }
    // An array at the top is valid JSON, but has no fields to read.
    if (!doc.isObject()) {
        refusal = THttpReply::Error(400, QStringLiteral("the body is not a JSON object"));
        return false;
    }
    body = doc.object();
    return true;
}

// Queues a command for a sign or a whole group. The checks run in a fixed order: the target exists
// (404), the token may send to it (403), the command exists (404), the body is an object (400).
// Only then does the outbox see the request; what is wrong with the fields themselves comes back
// as its reason.
THttpReply THttpApi::submit(THttpCall &call, bool group)
{
    const QString name = call.Captures.value(QStringLiteral("name"));
    const QString command = call.Captures.value(QStringLiteral("command"));
    QStringList members, groupsOf;
    if (group) {
        const TGroupEntry *g = m_config.Group(name);
        if (!g)
            return THttpReply::Error(404, QStringLiteral("no group is called \"%1\"").arg(name));
        members = g->Signs;
        if (!TTokenStore::AllowsGroup(*call.Token, name, members))
            return THttpReply::Error(403, QStringLiteral("this token may not send to group %1").arg(name));
    } else {
        if (!m_config.Sign(name))
            return THttpReply::Error(404, QStringLiteral("no sign is called \"%1\"").arg(name));
        // A sign may be in several groups. Their names go to Allows along with the sign's, so that
        // a right can be judged by group as well.
        for (const TGroupEntry &g : m_config.Groups)
            if (g.Signs.contains(name))
                groupsOf.append(g.Name);
        if (!TTokenStore::Allows(*call.Token, name, groupsOf))
            return THttpReply::Error(403, QStringLiteral("this token may not send to sign %1").arg(name));
    }
    if (!TCommandRequest::IsCommand(command))
        return THttpReply::Error(404,
                                 QStringLiteral("no command is called \"%1\"; there are %2")
                                     .arg(command, TCommandRequest::Commands().join(QStringLiteral(", "))));
    TJobRequest request;
    THttpReply refusal;
    if (!readBody(call, request.Fields, refusal))
        return refusal;
    request.Command = command;
    request.Group = group;
    request.Target = name;
    request.Client = call.Token->Name;
    // Cut to 200 characters, so two keys that differ only after that are the same key to the
    // outbox. Without the header the key is empty.
    request.IdempotencyKey = QString::fromUtf8(call.Header("Idempotency-Key")).left(200);
    const TSubmitResult result = m_outbox.Submit(request);
    switch (result.Status) {
    // 202 and not 200: the job is queued and its outcome is still open. Location names the
    // resource where the client can ask for it.
    case TSubmitResult::Status::Accepted: {
        THttpReply r = THttpReply::Json(202, {{QStringLiteral("job"), result.Job}});
        r.Headers.append({QByteArray("Location"), "/api/v1/jobs/" + result.Job.toLatin1()});
        return r;
    }
    case TSubmitResult::Status::UnknownTarget:
        return THttpReply::Error(404, result.Reason);
    case TSubmitResult::Status::Conflict:
        return THttpReply::Error(409, result.Reason);
    case TSubmitResult::Status::StoreFailed:
        return THttpReply::Error(503, result.Reason);
    // Leaves the switch for the 400 below, which would also answer a status that has no case here.
    case TSubmitResult::Status::Refused:
        break;
    }
    return THttpReply::Error(400, result.Reason);
}

// The router describes paths, methods and statuses; the fields of the commands are added here.
// QJsonObject hands out copies, so each nested object is taken out, changed and put back into its
// parent; without the inserts the changes would be lost.
QJsonObject THttpApi::description() const
{
    QJsonObject doc = m_router.Description(QStringLiteral("velmar-bridge"), QStringLiteral("1"));
    // Each command's fields are its velmarctl long options, told by their own table.
    QJsonObject schemas;
    QJsonArray choices;
    for (const QString &command : TCommandRequest::Commands()) {
        // Find is dereferenced unchecked because Commands() lists only names that come from the
        // same registry.
        schemas.insert(command, DoorFields::Schema(*CliRegistry::Find(command)));
        choices.append(
            QJsonObject{{QStringLiteral("$ref"), QStringLiteral("#/components/schemas/") + command}});
    }
    QJsonObject components = doc.value(QStringLiteral("components")).toObject();
    components.insert(QStringLiteral("schemas"), schemas);
    doc.insert(QStringLiteral("components"), components);
    QJsonObject paths = doc.value(QStringLiteral("paths")).toObject();
    // These are the two submit routes of addRoutes with {name} written for :name. They must follow
    // any change there: for a path that is not found, value gives an empty object and the insert
    // would describe a route that does not exist.
    for (const char *path : {"/api/v1/signs/{name}/{command}", "/api/v1/groups/{name}/{command}"}) {
        QJsonObject item = paths.value(QLatin1String(path)).toObject();
        QJsonObject post = item.value(QStringLiteral("post")).toObject();
        QJsonArray parameters = post.value(QStringLiteral("parameters")).toArray();
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            QJsonObject p = parameters[i].toObject();
            // Only the command parameter has a closed set of values; name depends on the
            // configuration and stays as the router wrote it.
            if (p.value(QStringLiteral("name")).toString() == u"command") {
                p.insert(QStringLiteral("schema"),
                         QJsonObject{{QStringLiteral("type"), QStringLiteral("string")},
                                     {QStringLiteral("enum"),
                                      QJsonArray::fromStringList(TCommandRequest::Commands())}});
                parameters[i] = p;
            }
        }
        post.insert(QStringLiteral("parameters"), parameters);
        // The body is one of the command schemas. Which one applies follows from the command in
        // the path, a link that oneOf alone does not express.
        post.insert(
            QStringLiteral("requestBody"),
            QJsonObject{{QStringLiteral("content"),
                         QJsonObject{{QStringLiteral("application/json"),
                                      QJsonObject{{QStringLiteral("schema"),
                                                   QJsonObject{{QStringLiteral("oneOf"), choices}}}}}}}});
        item.insert(QStringLiteral("post"), post);
        paths.insert(QLatin1String(path), item);
    }
    doc.insert(QStringLiteral("paths"), paths);
    return doc;
}

// Whether a token may see a job, by the same rules that submit uses for sending. Both job routes
// use it.
bool THttpApi::MayReach(const TToken &token, const QJsonObject &job) const
{
    if (token.All)
        return true;
    // A job sent to a group is judged by the group and not by its signs. If the configuration no
    // longer has that group, the member list passed on is empty.
    if (job.contains(QStringLiteral("group"))) {
        const QString name = job.value(QStringLiteral("group")).toString();
        const TGroupEntry *g = m_config.Group(name);
        return TTokenStore::AllowsGroup(token, name, g ? g->Signs : QStringList());
    }
    const QString sign = job.value(QStringLiteral("sign")).toString();
    QStringList groupsOf;
    for (const TGroupEntry &g : m_config.Groups)
        if (g.Signs.contains(sign))
            groupsOf.append(g.Name);
    return TTokenStore::Allows(token, sign, groupsOf);
}

// Signs that the token may not send to are left out without a word, so the list can be shorter
// than the configuration's.
THttpReply THttpApi::listSigns(const THttpCall &call) const
{
    QJsonArray signs;
    for (const TSignEntry &s : m_config.Signs) {
        QStringList groupsOf;
        for (const TGroupEntry &g : m_config.Groups)
            if (g.Signs.contains(s.Name))
                groupsOf.append(g.Name);
        if (!TTokenStore::Allows(*call.Token, s.Name, groupsOf))
            continue;
        QJsonObject o{{QStringLiteral("name"), s.Name},
                      {QStringLiteral("route"), s.Route.Text()},
                      {QStringLiteral("groups"), QJsonArray::fromStringList(groupsOf)}};
        // An address of -1 means that none was given; the key is then missing instead of showing
        // -1.
        if (s.Address >= 0)
            o.insert(QStringLiteral("address"), s.Address);
        const QJsonObject last = m_outbox.LastResult(s.Name);
        // Null for a sign without a result, so that the key is there in each entry and a client
        // need not test for it.
        o.insert(QStringLiteral("last"), last.isEmpty() ? QJsonValue::Null : QJsonValue(last));
        signs.append(o);
    }
    return THttpReply::Json(200, {{QStringLiteral("signs"), signs}});
}

// The right is checked for the group as a whole; the members of a group that passes are listed
// without a further check of each sign.
THttpReply THttpApi::listGroups(const THttpCall &call) const
{
    QJsonArray groups;
    for (const TGroupEntry &g : m_config.Groups) {
        if (!TTokenStore::AllowsGroup(*call.Token, g.Name, g.Signs))
            continue;
        QJsonArray signs;
        for (const QString &name : g.Signs) {
            const TSignEntry *s = m_config.Sign(name);
            const QJsonObject last = m_outbox.LastResult(name);
            signs.append(
                QJsonObject{{QStringLiteral("name"), name},
                            {QStringLiteral("route"), s ? s->Route.Text() : QString()},
                            {QStringLiteral("last"), last.isEmpty() ? QJsonValue::Null : QJsonValue(last)}});
        }
        groups.append(QJsonObject{{QStringLiteral("name"), g.Name}, {QStringLiteral("signs"), signs}});
    }
    return THttpReply::Json(200, {{QStringLiteral("groups"), groups}});
}

// Tells which lines do not parse; nothing is queued or sent.
THttpReply THttpApi::check(THttpCall &call)
{
    QJsonObject body;
    THttpReply refusal;
    QStringList lines;
    // The three steps run in order and stop at the first that fails, which has then filled
    // refusal.
    if (!readBody(call, body, refusal) || !refuseUnknown(body, {QStringLiteral("lines")}, refusal) ||
        !readLines(body, lines, refusal))
        return refusal;
    const TPreCheckResult result = PreCheckLines(lines);
    QJsonArray errors;
    for (int row : result.errorRows)
        errors.append(
            QJsonObject{{QStringLiteral("line"), row + 1}, {QStringLiteral("text"), lines.value(row)}});
    // The status is 200 even when lines are wrong, since the check itself succeeded; "ok" carries
    // the verdict.
    return THttpReply::Json(
        200, {{QStringLiteral("ok"), !result.HasErrors()}, {QStringLiteral("errors"), errors}});
}

// Runs velmarctl's preview subcommand on the lines and returns the GIF it writes.
THttpReply THttpApi::preview(THttpCall &call)
{
    QJsonObject body;
    THttpReply refusal;
    QStringList lines;
    if (!readBody(call, body, refusal) ||
        !refuseUnknown(body,
                       {QStringLiteral("lines"), QStringLiteral("width"), QStringLiteral("delay"),
                        QStringLiteral("scale")},
                       refusal) ||
        !readLines(body, lines, refusal))
        return refusal;
    // The directory and the file in it are removed when this method returns, on each of its paths.
    // Requests running the subcommand do not share a file name.
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("preview.gif"));
    // "-" makes the subcommand take the message from its input. With {"lines": ["A"], "width": 80}
    // the arguments are: - --gif PATH --width 80.
    QStringList args{QStringLiteral("-"), QStringLiteral("--gif"), gif};
    for (const char *option : {"width", "delay", "scale"}) {
        const QJsonValue v = body.value(QLatin1String(option));
        // Null counts as not given, so the subcommand's own default holds.
        if (v.isUndefined() || v.isNull())
            continue;
        // A number may also come as text. Only the kind is checked here; whether the value is
        // acceptable is left to the subcommand.
        if (!v.isDouble() && !v.isString())
            return THttpReply::Error(
                400, QStringLiteral("field \"%1\" takes a number").arg(QLatin1String(option)));
        args << QStringLiteral("--") + QLatin1String(option) << v.toVariant().toString();
    }
    QByteArray out;
    QStringList errors;
    const int status = TCommandRequest::Run(QStringLiteral("preview"), args,
                                            TCommandRequest::MessageBytes(lines), out, errors);
    // Exit status 2 is put down to the request and gives 400. Any other failure, or a file that
    // cannot be opened, is the bridge's and gives 500.
    if (status == 2)
        return THttpReply::Error(400, errors.join(u'\n'));
    QFile f(gif);
    if (status != 0 || !f.open(QIODevice::ReadOnly))
        return THttpReply::Error(500, errors.isEmpty() ? QStringLiteral("the preview was not written")
                                                       : errors.join(u'\n'));
    THttpReply r;
    r.ContentType = "image/gif";
    // Read into memory now, as the file does not outlast this call.
    r.Body = f.readAll();
    return r;
}

// The one table of what the API offers: handleRequest matches against it and description is built
// from it. Each entry gives the method, the path with its captures, whether a token is needed, a
// summary, the statuses to expect and the handler. A capture such as :name is read from
// call.Captures under that name.
void THttpApi::addRoutes()
{
    using R = THttpRouter::TRoute;
    // The one route here that takes no token, so that a monitor can ask without one. It tells no
    // more than that the bridge answers and how many jobs are pending.
    m_router.Add(R{"GET",
                   QStringLiteral("/healthz"),
                   false,
                   QStringLiteral("Whether the bridge serves"),
                   {200},
                   [this](THttpCall &) {
                       return THttpReply::Json(200, {{QStringLiteral("status"), QStringLiteral("ok")},
                                                     {QStringLiteral("pending"), m_outbox.Pending()}});
                   }});
    m_router.Add(R{"GET",
                   QStringLiteral("/metrics"),
                   true,
                   QStringLiteral("Prometheus text: jobs, queues, send times, failures"),
                   {200, 401},
                   [this](THttpCall &) {
                       THttpReply r;
                       r.ContentType = "text/plain; version=0.0.4; charset=utf-8";
                       r.Body = m_outbox.Metrics();
                       return r;
                   }});
    m_router.Add(R{"GET",
                   QStringLiteral("/api/v1/openapi.json"),
                   true,
                   QStringLiteral("This description"),
                   {200, 401},
                   [this](THttpCall &) { return THttpReply::Json(200, description()); }});
    m_router.Add(R{"GET",
                   QStringLiteral("/api/v1/signs"),
                   true,
                   QStringLiteral("The signs, their routes and last results"),
                   {200, 401},
                   [this](THttpCall &c) { return listSigns(c); }});
    m_router.Add(R{"GET",
                   QStringLiteral("/api/v1/groups"),
                   true,
                   QStringLiteral("The groups and their signs"),
                   {200, 401},
                   [this](THttpCall &c) { return listGroups(c); }});
    m_router.Add(
        R{"POST",
          QStringLiteral("/api/v1/signs/:name/:command"),
          true,
          QStringLiteral("A velmarctl sending subcommand for one sign; the fields are its long options"),
          {202, 400, 401, 403, 404, 409, 413, 503},
          [this](THttpCall &c) { return submit(c, false); }});
    // Shares submit with the route for signs; the flag decides whether name is looked up among the
    // groups or the signs.
    m_router.Add(R{"POST",
                   QStringLiteral("/api/v1/groups/:name/:command"),
                   true,
                   QStringLiteral("A velmarctl sending subcommand for every sign of a group"),
                   {202, 400, 401, 403, 404, 409, 413, 503},
                   [this](THttpCall &c) { return submit(c, true); }});
    // An unknown id comes back from the outbox as an empty object.
    m_router.Add(R{"GET",
                   QStringLiteral("/api/v1/jobs/:id"),
                   true,
                   QStringLiteral("A job's state and each address's result"),
                   {200, 401, 404},
                   [this](THttpCall &c) {
                       const QJsonObject job = m_outbox.Job(c.Captures.value(QStringLiteral("id")));
                       // Another token's job is no business of this one: as if there were none.
                       return job.isEmpty() || !MayReach(*c.Token, job)
                                  ? THttpReply::Error(404, QStringLiteral("no such job"))
                                  : THttpReply::Json(200, job);
                   }});
    m_router.Add(R{"GET",
                   QStringLiteral("/api/v1/jobs"),
                   true,
                   QStringLiteral("The latest jobs the token may see, newest first (?limit=N, up to 500)"),
                   {200, 401},
                   [this](THttpCall &c) {
                       // toInt gives 0 for a missing or unreadable number, and a negative one is
                       // clamped to 0; 0 then stands for the default of 50. limit=700 becomes 500.
                       const int limit =
                           std::clamp(c.Query.queryItemValue(QStringLiteral("limit")).toInt(), 0, 500);
                       QJsonArray jobs;
                       // Jobs that the token may not see are filtered out after the reading, so
                       // four times as many are asked for: 200 for the default 50. The answer can
                       // still hold fewer than the limit when most of those belong to others.
                       for (const QJsonObject &job : m_outbox.Recent((limit ? limit : 50) * 4))
                           if (jobs.size() < (limit ? limit : 50) && MayReach(*c.Token, job))
                               jobs.append(job);
                       return THttpReply::Json(200, {{QStringLiteral("jobs"), jobs}});
                   }});
    // POST because the lines travel in a body; unlike the submit routes it makes no job, and the
    // result is in the answer itself.
    m_router.Add(R{"POST",
                   QStringLiteral("/api/v1/check"),
                   true,
                   QStringLiteral("Block lines that do not parse, as velmarctl check finds them"),
                   {200, 400, 401},
                   [this](THttpCall &c) { return check(c); }});
    m_router.Add(R{"POST",
                   QStringLiteral("/api/v1/preview"),
                   true,
                   QStringLiteral("The animated GIF of velmarctl preview"),
                   {200, 400, 401},
                   [this](THttpCall &c) { return preview(c); }});
}
