// SPDX-License-Identifier: MIT
#include "httpapi.h"

#include "commandrequest.h"
#include "core/precheck.h"
#include "core/previewexport.h"
#include "core/programobjects.h"
#include "core/settings.h"
#include "core/signpicture.h"
#include "outbox.h"
#include "statefolder.h"
#include "tokenstore.h"

#include <QCoreApplication>
#include <QFile>
#include "httprequestreader.h"

#include <QUrl>
#include <QMap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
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
#include <cmath>
#include <cstdio>

namespace {

// Serves the bridge's HTTP interface: it accepts sockets, reads requests, matches them to routes,
// checks tokens and writes the answers. For one connection, control runs from accept to readFrom,
// handle, the route's handler and send, which then lets readFrom take the next request. Busy in
// TConnection keeps these steps in order, and one Deadline timer bounds both the reading of a
// request and the wait for the next. Commands are checked here for target, permission and queue
// space and then handed to the outbox, whose result comes back later through the call's Answer.
// Failed sign-ins are counted per peer address and slow that peer's further tries. The routes are
// set up in the constructor; Listen is called after that.
const char *statusText(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 304:
        return "Not Modified";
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
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    case 505:
        return "HTTP Version Not Supported";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // The reason phrase is for people to read; a client goes by the number, so a status without an
    // entry still makes a well-formed status line.
    default:
        return "Status";
    }
}

// Gathers the names of the fields that are not in known and refuses them in one answer, one a
// line, so that a client with two misspelt fields learns of both at once. refusal is written only
// when false is returned.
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

bool readLines(const QJsonObject &body, QStringList &lines, THttpReply &refusal)
{
    const QJsonValue v = body.value(QStringLiteral("lines"));
    // A missing field reads as undefined and is refused here as well; an empty array passes and
    // gives no lines.
    if (!v.isArray()) {
        refusal = THttpReply::Error(400, QStringLiteral("field \"lines\" takes an array of texts"));
        return false;
    }
    for (const QJsonValue &line : v.toArray()) {
        if (!line.isString()) {
            refusal = THttpReply::Error(400, QStringLiteral("field \"lines\" takes an array of texts"));
            return false;
        }
        // Lines are appended as they are read, so after a refusal at the third element the first
        // two are already in lines; callers drop the list then.
        lines.append(line.toString());
    }
    return true;
}

} // namespace

// The state of one client socket. accept makes it and enters it in m_connections under the socket;
// it is deleted when the socket's destroyed signal comes. Callbacks that hold a TConnection are
// therefore tied to the socket, or check that the socket still lives, before they touch it.
struct THttpApi::TConnection {
    TConnection(QTcpSocket *socket, qsizetype headLimit, qsizetype bodyLimit)
        : Socket(socket), Reader(headLimit, bodyLimit)
    {
    }
    // Not owned: the socket's end is what ends this record, not the other way round.
    QTcpSocket *Socket;
    QString Address;            // the peer's, for the cap per address
    QTimer *Deadline = nullptr; // the socket's child
    QByteArray In;              // read and not yet taken by the reader
    THttpRequestReader Reader;
    bool Busy = false;         // a request is being answered: the next waits, in order
    bool ContinueSent = false; // "100 Continue" for the request being read
    bool CutOff = false;       // answered and closing: nothing more is read
};

namespace {
// A request head is far smaller; a bigger one is answered 431.
constexpr qsizetype headLimit = 64 * 1024;
// What a connection reads ahead while an earlier request is being answered.
constexpr qint64 readAhead = 256 * 1024;
// Sign-in failures from one peer queued beyond this are turned away at once.
constexpr qint64 longestTurn = 60 * 1000;
} // namespace

THttpApi::THttpApi(const TBridgeConfig &config, TOutbox &outbox, TTokenStore &tokens, QObject *parent)
    : QObject(parent), m_config(config), m_outbox(outbox), m_tokens(tokens)
{
    // Turns of peers are kept as readings of this clock, so it has to run before the first request
    // is handled.
    m_clock.start();
    addRoutes();
}

THttpApi::~THttpApi()
{
    // Frees only the records. The sockets are children of the listener, as QTcpServer makes them,
    // and go with it when this object's children are deleted.
    qDeleteAll(m_connections);
}

bool THttpApi::Listen(QString *error)
{
    // A configured certificate alone decides between https and http. Certificate and key are read
    // once, here, so replaced files take effect only when the bridge listens anew.
    if (!m_config.Certificate.isEmpty()) {
        QFile certFile(m_config.Certificate);
        QByteArray keyPem;
        if (!certFile.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read the certificate %1: %2")
                             .arg(m_config.Certificate, certFile.errorString());
            return false;
        }
        if (!TStateFolder::ReadSecret(m_config.Key, keyPem, error))
            return false;
        const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
        // QSslKey has to be told the algorithm and is null when the PEM holds another kind, so RSA
        // is tried first and EC after it. No pass phrase is given, so an encrypted key stays null
        // and is refused below.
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
        // Clients are not asked for a certificate; they are told apart by their tokens.
        ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto *server = new QSslServer(this);
        server->setSslConfiguration(ssl);
        // A client that opens a connection and never finishes the TLS handshake is bounded by the
        // same limit as one that is slow with a request. The connection's own Deadline starts only
        // in accept.
        server->setHandshakeTimeout(m_config.RequestTimeoutMs);
        m_listener = server;
        m_tls = true;
    } else {
        m_listener = new QTcpServer(this);
    }
    // A burst of clients waits in the system's queue rather than being turned away there.
    m_listener->setListenBacklogSize(std::clamp(m_config.MaxConnections, 50, 4096));
    // QTcpServer stops accepting once this many connections wait to be fetched; 30 is Qt's default
    // and kept as the floor. With MaxConnections 10 the backlog is 50 and this is 30; with 4096
    // both are 4096.
    m_listener->setMaxPendingConnections(std::max(m_config.MaxConnections, 30));
    if (!m_listener->listen(m_config.ListenAddress, m_config.ListenPort)) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3")
                         .arg(m_config.ListenAddress.toString())
                         .arg(m_config.ListenPort)
                         .arg(m_listener->errorString());
        return false;
    }
    // Unlike newConnection, this signal comes once the socket is in the pending queue, where
    // nextPendingConnection finds it. A TLS socket gets there only after its handshake.
    connect(m_listener, &QTcpServer::pendingConnectionAvailable, this, &THttpApi::accept);
    return true;
}

quint16 THttpApi::Port() const
{
    // Asked of the listener rather than the configuration, so that a ListenPort of 0 gives the
    // port the system chose. 0 before Listen.
    return m_listener ? m_listener->serverPort() : 0;
}

QString THttpApi::Where() const
{
    const QString host = m_config.ListenAddress.protocol() == QAbstractSocket::IPv6Protocol
                             ? u'[' + m_config.ListenAddress.toString() + u']'
                             : m_config.ListenAddress.toString();
    return QStringLiteral("%1://%2:%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), host)
        .arg(Port());
}

void THttpApi::accept()
{
    // One signal may stand for several waiting sockets, so the queue is emptied each time.
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        const QString address = socket->peerAddress().toString();
        // One address may not hold every connection: it gets a share, the others the rest.
        const int share = std::max(1, m_config.MaxConnectionsPerAddress);
        // value() does not create an entry, so a refused address leaves nothing behind in
        // m_perAddress. A share set to 0 or less counts as 1.
        if (m_connections.size() >= m_config.MaxConnections || m_perAddress.value(address) >= share) {
            // Written by hand, since there is no TConnection for send to work on. The socket gets
            // a second to deliver the answer and close, then it is aborted; as the timer's context
            // is the socket, it does not fire on one already deleted.
            socket->write(
                "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
            continue;
        }
        auto *c = new TConnection(socket, headLimit, m_config.BodyLimit);
        c->Address = address;
        // Counted here and taken back in the destroyed handler below; the two must stay paired, or
        // an address would use up its share for good.
        ++m_perAddress[address];
        m_connections.insert(socket, c);
        // While a request is being answered nothing is read from the socket. Once 256 KiB wait in
        // Qt's buffer it stops reading from the system, and TCP holds the client back.
        socket->setReadBufferSize(readAhead);
        // A request, or the wait for the next one, takes at most the time limit: a client that
        // stalls or trickles is cut off and keeps nothing of the bridge's.
        c->Deadline = new QTimer(socket);
        c->Deadline->setSingleShot(true);
        c->Deadline->start(m_config.RequestTimeoutMs);
        connect(c->Deadline, &QTimer::timeout, this, [this, socket] { drop(socket); });
        connect(socket, &QIODevice::readyRead, this, [this, c] { readFrom(c); });
        connect(socket, &QObject::destroyed, this, [this, socket] {
            // The socket is already being destroyed at this point and serves only as the key.
            // take() removes the record before it is deleted, and an address whose count falls to
            // 0 is removed, so the table holds only addresses with open connections.
            if (TConnection *gone = m_connections.take(socket)) {
                if (--m_perAddress[gone->Address] <= 0)
                    m_perAddress.remove(gone->Address);
                delete gone;
            }
        });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that arrived before readyRead was connected give no further signal by themselves,
        // so they are read at the next turn of the event loop.
        if (socket->bytesAvailable())
            QTimer::singleShot(0, socket, [this, c] { readFrom(c); });
    }
}

// Takes in what the socket has and, when it completes a request, handles it. It runs on readyRead
// and once more after each answer. One request at a time is taken from In, so pipelined requests
// are answered in the order they came.
void THttpApi::readFrom(TConnection *c)
{
    QTcpSocket *socket = c->Socket;
    if (c->CutOff) {
        // What still comes is thrown away rather than left in the buffer.
        socket->skip(socket->bytesAvailable());
        return;
    }
    if (c->Busy)
        return; // taken up again once the answer is out
    // The reader takes its part from the front of In; what belongs to the next request stays there
    // until this one is answered.
    c->In += socket->readAll();
    const THttpRequestReader::Result r = c->Reader.Read(c->In);
    if (r == THttpRequestReader::Result::Failed) {
        cutOff(c, c->Reader.Status(), c->Reader.Reason());
        return;
    }
    if (r == THttpRequestReader::Result::More) {
        // The client waits for leave to send its body; one over the limit was refused above.
        if (c->Reader.WantsContinue() && !c->ContinueSent) {
            // Sent once per request, though this point may be reached many times while the body
            // trickles in. The flag is cleared when the request is complete.
            c->ContinueSent = true;
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        // Deadline is deliberately not started again here: the limit covers the whole request, so
        // a byte now and then does not extend it.
        return;
    }
    c->ContinueSent = false;
    // Busy is set and the deadline stopped before handle, since handle may answer at once and send
    // undoes both. While the bridge itself is at work, the client is not timed out.
    c->Busy = true;
    c->Deadline->stop();
    handle(c, c->Reader.Request());
}

// Ends a connection without an answer. abort throws away what is still unsent; the record and the
// count for the address follow when the socket is destroyed.
void THttpApi::drop(QTcpSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

// For a request that cannot be read: where the next one would begin is not known, so the
// connection cannot be kept after the answer.
void THttpApi::cutOff(TConnection *c, int status, const QString &why)
{
    send(c, THttpReply::Error(status, why), false, true);
    c->CutOff = true;
    // A second for the client to take the answer and close; then the timer's drop aborts the
    // socket.
    c->Deadline->start(1000);
}

// Writes one answer and frees the connection for the next request. With head the body is left out,
// but Content-Length still gives its size, as HTTP has it for HEAD. With close the socket is shut
// after the pending bytes are out, and nothing more is read from it.
void THttpApi::send(TConnection *c, const THttpReply &reply, bool head, bool close)
{
    // An answer in the request's own version; a 1.0 client that asked to keep the connection is
    // told that it is kept.
    const bool old = c->Reader.Request().Minor == 0 && !c->Reader.Request().Method.isEmpty();
    // Built in one buffer: every accepted job's answer passes here.
    QByteArray out;
    out.reserve(256 + reply.Body.size());
    out.append(old ? "HTTP/1.0 " : "HTTP/1.1 ").append(QByteArray::number(reply.Status)).append(' ');
    out.append(statusText(reply.Status)).append("\r\n");
    if (!reply.ContentType.isEmpty())
        out.append("Content-Type: ").append(reply.ContentType).append("\r\n");
    // A 304 has no body by definition; a length of 0 here could be taken for that of the stored
    // resource.
    if (reply.Status != 304)
        out.append("Content-Length: ").append(QByteArray::number(reply.Body.size())).append("\r\n");
    // Nothing is kept by a cache unless the reply says how.
    const bool ownCaching = std::any_of(reply.Headers.begin(), reply.Headers.end(), [](const auto &h) {
        return h.first.compare("Cache-Control", Qt::CaseInsensitive) == 0;
    });
    if (!ownCaching)
        out.append("Cache-Control: no-store\r\n");
    out.append("X-Content-Type-Options: nosniff\r\n");
    for (const auto &[key, value] : reply.Headers)
        out.append(key).append(": ").append(value).append("\r\n");
    // Keeping the connection is the default in 1.1 and closing it the default in 1.0, so only a
    // departure from the default has to be said: close in either version, keep-alive in 1.0.
    if (close)
        out.append("Connection: close\r\n");
    else if (old)
        out.append("Connection: keep-alive\r\n");
    out.append("\r\n");
    if (!head)
        out.append(reply.Body);
    QTcpSocket *socket = c->Socket;
    socket->write(out);
    // Out now, rather than at the next turn of the event loop.
    socket->flush();
    // Cleared after the answer is written, so that a later request's answer cannot get in front of
    // this one.
    c->Busy = false;
    if (close) {
        c->CutOff = true;
        socket->disconnectFromHost();
        return;
    }
    // The time limit now runs for the next request, including the idle wait before it. Reading
    // goes on through the event loop rather than by a direct call, so a long run of pipelined
    // requests does not nest readFrom, handle and send ever deeper.
    c->Deadline->start(m_config.RequestTimeoutMs);
    // A request that came behind this one is read now; one yet to come is read as it comes.
    if (!c->In.isEmpty() || socket->bytesAvailable() > 0)
        QTimer::singleShot(0, socket, [this, c] { readFrom(c); });
}

// Takes one request from route to answer: match the path, find the token, run the handler, pass
// the reply through the filters, send it. pauseHeld is negative on the first pass. A request that
// had to wait its turn comes in a second time with 0 or more, the pause already reserved for it
// should its token fail.
void THttpApi::handle(TConnection *c, const THttpRequest &request, int pauseHeld)
{
    THttpCall call;
    call.Method = request.Method;
    // A plain path, as every job's is, is taken as it is: QUrl is for one with a query or escapes.
    if (request.Target.contains('%') || request.Target.contains('?') || request.Target.contains('#')) {
        const QUrl url = QUrl::fromEncoded(request.Target);
        call.Path = url.path();
        call.Query = QUrlQuery(url);
    } else {
        call.Path = QString::fromLatin1(request.Target);
    }
    call.Headers = request.Headers;
    call.Body = request.Body;
    call.Peer = c->Socket->peerAddress();
    call.Secure = m_tls;
    const bool head = call.Method == "HEAD";
    const bool close = !request.KeepAlive;
    // The record lives only as long as the socket, so this one guard covers c too. An answer that
    // comes after the client has gone is dropped.
    QPointer<QTcpSocket> guarded(c->Socket);
    auto answer = [this, guarded, c, head, close](const THttpReply &reply) {
        if (guarded)
            send(c, reply, head, close);
    };

    QStringList allowed;
    const THttpRouter::TRoute *route = m_router.Match(call.Method, call.Path, call.Captures, allowed);
    if (!route) {
        // No route for this method: an empty list means that the path itself is unknown, 404;
        // otherwise the path exists for other methods, and 405 names them in Allow, as HTTP
        // requires.
        if (allowed.isEmpty()) {
            answer(THttpReply::Error(404, QStringLiteral("no such resource: %1").arg(call.Path)));
        } else {
            THttpReply r = THttpReply::Error(
                405, QStringLiteral("%1 takes %2").arg(call.Path, allowed.join(QStringLiteral(", "))));
            r.Headers.append({QByteArray("Allow"), allowed.join(QStringLiteral(", ")).toLatin1()});
            answer(r);
        }
        return;
    }
    if (route->NeedsToken) {
        const QByteArray auth = call.Header("Authorization");
        // The scheme's name is case-insensitive.
        const bool bearer = auth.size() > 7 && auth.left(7).compare("Bearer ", Qt::CaseInsensitive) == 0;
        if (bearer) {
            // A peer that failed lately has its tokens tried one at a time, in turn, so that
            // guesses sent in parallel are slowed as those sent one by one.
            // One that never failed is not looked for further.
            const auto known = m_peers.find(c->Address);
            TPeer unknown;
            TPeer &peer = known != m_peers.end() ? *known : unknown;
            const qint64 wait = peer.Turn - m_clock.elapsed();
            if (wait > longestTurn) {
                THttpReply r = THttpReply::Error(
                    429, QStringLiteral("too many failed sign-ins from this address; try again later"));
                // Rounded up to whole seconds: a wait of 60001 ms is told as 61, so a client that
                // obeys does not come back too early.
                r.Headers.append({QByteArray("Retry-After"), QByteArray::number((wait + 999) / 1000)});
                answer(r);
                return;
            }
            if (wait > 0 && pauseHeld < 0) {
                // Its place in the queue, and the pause after it, are kept as though it fails too.
                const int pause = pauseAfter(peer.Failures + peer.Queued + 1);
                // With 2 failures and nobody queued, the first waiting request reserves
                // pauseAfter(3), 200 ms, and the second pauseAfter(4), 400 ms. Each moves Turn on,
                // so the second is looked at 200 ms after the first.
                peer.Turn += pause;
                ++peer.Queued;
                // request belongs to the connection's reader, so the timer keeps a copy. The
                // connection stays Busy meanwhile, and no further request is read from it.
                const THttpRequest held = request;
                QTimer::singleShot(int(wait), c->Socket, [this, c, held, pause] { handle(c, held, pause); });
                return;
            }
            // Back from the queue: from here on it counts either as a failure or not at all. Its
            // reserved pause stays in Turn in both cases.
            if (pauseHeld >= 0)
                --peer.Queued;
        }
        QString why;
        // Loaded at each request that needs a token, before the look-up. A failed load is written
        // to stderr and does not end the request by itself; whether the token is found decides.
        if (!m_tokens.Load(&why))
            std::fprintf(stderr, "velmar-bridge: tokens: %s\n", qPrintable(why));
        call.Token = bearer ? m_tokens.Find(auth.mid(7).trimmed()) : nullptr;
        // Other ways to sign in are tried only when no bearer token was sent, in the order of the
        // list, until one gives a token. The status is set to 0 beforehand: if it is still 0 the
        // next one is asked, anything else is a refusal that ends the request.
        for (qsizetype i = 0; !bearer && !call.Token && i < m_authenticators.size(); ++i) {
            THttpReply refusal;
            refusal.Status = 0;
            call.Token = m_authenticators[i](call, refusal);
            if (!call.Token && refusal.Status != 0) {
                answer(refusal);
                return;
            }
        }
        if (!call.Token) {
            THttpReply r =
                THttpReply::Error(401, bearer ? QStringLiteral("the token is not known")
                                              : QStringLiteral("this takes Authorization: Bearer TOKEN"));
            r.Headers.append({QByteArray("WWW-Authenticate"), QByteArray("Bearer")});
            // Each failure from the same peer makes it wait longer for the next answer; one that
            // waited its turn has its pause kept for it already.
            const int pause = pauseHeld >= 0 ? (failed(call.Peer, false), pauseHeld) : failed(call.Peer, true);
            // The pause is a timer, so other clients are served meanwhile; only this connection
            // waits. The first failure of a peer with no turn ahead is answered at once.
            if (pause == 0)
                answer(r);
            else
                QTimer::singleShot(pause, c->Socket, [answer, r] { answer(r); });
            return;
        }
    }
    // A handler that answers later has its answer filtered as every other.
    call.Answer = [this, answer, seen = call](THttpReply later) {
        // The filters work on a copy of the call, since the original is a local of handle and gone
        // by the time a deferred answer comes. The reply is taken by value so that they can change
        // it.
        for (const TReplyFilter &filter : std::as_const(m_filters))
            filter(seen, later);
        answer(later);
    };
    THttpReply reply = route->Handler(call);
    // The reply is only a mark here: the handler has kept call.Answer and will use it. Until then
    // the connection stays Busy without a deadline, so a handler that defers must answer in the
    // end.
    if (reply.Deferred)
        return;
    for (const TReplyFilter &filter : std::as_const(m_filters))
        filter(call, reply);
    // A delayed reply has passed the filters already; only the sending waits, on a timer that goes
    // with the socket.
    if (reply.DelayMs > 0)
        QTimer::singleShot(reply.DelayMs, c->Socket, [answer, reply] { answer(reply); });
    else
        answer(reply);
}

// The pause in milliseconds that the given number of failures costs: 0 for the first, then 100,
// 200, 400, 800 and 1600, and 3000 from the seventh on. The shift is capped at 5 before it is
// done, so a large count cannot overflow; 100 << 5 is 3200, which the outer limit brings down to
// 3000.
int THttpApi::pauseAfter(int failures)
{
    return failures <= 1 ? 0 : std::min(100 << std::min(failures - 2, 5), 3000);
}

// For a sign-in that fails elsewhere than in handle: counts it and gives the milliseconds its
// answer is to be held back. Each call counts as one failure.
int THttpApi::FailurePause(const QHostAddress &peer)
{
    return failed(peer, true);
}

// Records a failure of peer. With queue it also moves the peer's turn on and returns the time
// until then; without it only the count rises, because the request reserved its pause when it was
// queued, and adding another would charge it twice.
int THttpApi::failed(const QHostAddress &peer, bool queue)
{
    // Keeps the table bounded: once it holds more than 10000 peers it is emptied as a whole before
    // the next entry is made.
    if (m_peers.size() > 10000)
        m_peers.clear();
    TPeer &p = m_peers[peer.toString()];
    // A quarter of an hour without a failure forgives the earlier ones.
    if (p.Since.isValid() && p.Since.elapsed() > 15 * 60 * 1000)
        p.Failures = p.Queued = 0;
    // Started anew at each failure, so the quarter of an hour runs from the latest one, not from
    // the first.
    p.Since.start();
    ++p.Failures;
    if (!queue)
        return 0;
    // The next try from this peer comes after this answer, however many are under way.
    p.Turn = std::max(p.Turn, m_clock.elapsed()) + pauseAfter(p.Failures);
    // Includes the pauses of earlier failures still running: with Turn 300 ms ahead and a pause of
    // 400 the answer waits 700 ms. With no turn ahead it is the pause alone.
    return int(p.Turn - m_clock.elapsed());
}

bool THttpApi::readBody(const THttpCall &call, QJsonObject &body, THttpReply &refusal) const
{
    // No body, or only white space, counts as an empty object, so a command without fields can be
    // posted without a body.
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
    // Valid JSON may also be an array, which has no named fields to read.
    if (!doc.isObject()) {
        refusal = THttpReply::Error(400, QStringLiteral("the body is not a JSON object"));
        return false;
    }
    body = doc.object();
    return true;
}

// Checks a command for one sign or a group and hands it to the outbox. The order decides which
// refusal a client sees: unknown target 404, token 403, unknown command 404, body 400, address out
// of reach 403, full queue 429. The fields themselves are not judged here; what the outbox finds
// comes back through submitted.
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
        // A token may be allowed a sign through a group, so the names of the groups the sign is in
        // go along with the question.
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
    // Permission for the sign is not enough: the address in the fields may point at another sign
    // on the same line. This needs the parsed body and so comes after readBody.
    if (const QString why = outOfReach(*call.Token, command, group ? members : QStringList{name}, request.Fields);
        !why.isEmpty())
        return THttpReply::Error(403, why,
                                 {QJsonObject{{QStringLiteral("field"), addressField(command)},
                                              {QStringLiteral("rule"), QStringLiteral("scope")},
                                              {QStringLiteral("message"), why}}});
    // A sign that does not answer must not gather jobs without end.
    if (m_outbox.Pending() >= m_config.QueueLimit) {
        THttpReply r = THttpReply::Error(
            429, QStringLiteral("%1 jobs are waiting to be sent; try again later").arg(m_outbox.Pending()));
        // The first retry delay in whole seconds, at least 1: 5000 ms gives 5, and 500 ms would
        // give 0 and is raised to 1.
        r.Headers.append({QByteArray("Retry-After"), QByteArray::number(std::max(1, m_config.RetryDelayMs / 1000))});
        return r;
    }
    request.Command = command;
    request.Group = group;
    request.Target = name;
    request.Client = call.Token->Name;
    // Cut to 200 characters, so two longer keys that agree in their first 200 are one and the same
    // key to the outbox.
    request.IdempotencyKey = QString::fromUtf8(call.Header("Idempotency-Key")).left(200);
    // Answered once the job is stored, together with the others that came in the same turn.
    m_outbox.SubmitLater(request, [answer = call.Answer](const TSubmitResult &result) { answer(submitted(result)); });
    // The callback holds its own copy of call.Answer, because call is gone when the outbox comes
    // to it. This reply only tells handle to wait.
    return THttpReply::Later();
}

// Turns the outbox's verdict into the HTTP answer. 202 rather than 200, as the job is stored but
// not yet sent; its state is to be asked for at the Location.
THttpReply THttpApi::submitted(const TSubmitResult &result)
{
    switch (result.Status) {
    case TSubmitResult::Status::Accepted: {
        // Every accepted request gets this answer: written as it is rather than through a JSON
        // document, since a job id needs no escaping.
        const bool plain = !result.Job.isEmpty() && std::all_of(result.Job.begin(), result.Job.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' ||
                   u == '-';
        });
        THttpReply r;
        r.Status = 202;
        if (plain)
            r.Body = "{\"job\":\"" + result.Job.toLatin1() + "\"}\n";
        else
            r = THttpReply::Json(202, {{QStringLiteral("job"), result.Job}});
        // Added after the branches, since the second one replaces the whole reply and would lose
        // the header.
        r.Headers.append({QByteArray("Location"), "/api/v1/jobs/" + result.Job.toLatin1()});
        return r;
    }
    case TSubmitResult::Status::UnknownTarget:
        return THttpReply::Error(404, result.Reason);
    case TSubmitResult::Status::Conflict:
        return THttpReply::Error(409, result.Reason);
    case TSubmitResult::Status::StoreFailed:
        return THttpReply::Error(503, result.Reason);
    case TSubmitResult::Status::Refused:
        // Handled below the switch: the one case that carries the problems field by field.
        break;
    }
    return THttpReply::Error(400, result.Reason, result.Problems);
}

QString THttpApi::addressField(const QString &command)
{
    return TCommandRequest::AddressField(command);
}

bool THttpApi::ReachesLine(const TToken &token, const TSignEntry &sign) const
{
    if (token.All)
        return true;
    const QString line = sign.Route.Line();
    for (const TSignEntry &s : m_config.Signs) {
        if (s.Route.Line() != line)
            continue;
        QStringList groupsOf;
        for (const TGroupEntry &g : m_config.Groups)
            if (g.Signs.contains(s.Name))
                groupsOf.append(g.Name);
        if (!TTokenStore::Allows(token, s.Name, groupsOf))
            return false;
    }
    return true;
}

// The reason why a command would reach signs beyond the token, or an empty string when it does
// not. A sign whose whole line is open to the token needs no look at the address, so the checks
// below concern shared lines only.
QString THttpApi::outOfReach(const TToken &token, const QString &command, const QStringList &signs,
                             const QJsonObject &fields) const
{
    if (token.All)
        return {};
    // The clock and the date go to every sign on the line; the other commands to the address
    // they name, the sign's own when they name none.
    const bool everySign = TCommandRequest::AddressField(command).isEmpty();
    const QString field = addressField(command);
    const QJsonValue named = fields.value(field);
    for (const QString &name : signs) {
        const TSignEntry *sign = m_config.Sign(name);
        if (!sign || ReachesLine(token, *sign))
            continue;
        if (everySign)
            return QStringLiteral("%1 reaches every sign on the line of %2; this token may not send to all of them")
                .arg(command, name);
        // No address named: the sign's own is put in when the values are made, so the command
        // stays with this sign.
        if (named.isUndefined() || named.isNull())
            continue;
        // Whatever is not plainly the sign's own address is another sign's, or all of them.
        bool number = false;
        int value = -1;
        if (named.isDouble()) {
            const double d = named.toDouble();
            // The range is checked before the conversion, as turning a double outside int's range
            // into an int is undefined. 5 passes, 5.5 and -1 do not.
            number = d == std::floor(d) && d >= 0 && d < 1e6;
            value = number ? int(d) : -1;
        } else if (named.isString()) {
            value = named.toString().toInt(&number);
        }
        // In a group the one named address has to fit each sign in turn: "address" 1 for signs
        // with the addresses 1 and 2 passes the first and is refused at the second. A sign without
        // a configured address cannot be matched, so a named address is refused for it.
        if (!number || sign->Address < 0 || value != sign->Address)
            return QStringLiteral("\"%1\": %2 is not the address of sign %3%4; this token may send only to "
                                  "its own signs")
                .arg(field, named.isString() ? named.toString().left(20) : QString::number(named.toDouble()), name,
                     sign->Address >= 0 ? QStringLiteral(" (%1)").arg(sign->Address) : QString());
    }
    return {};
}

// Builds the OpenAPI document from the routes and the command model, so a new command shows up
// without a change here. Before Listen the server's address is put together from the configuration
// instead of the listener.
QJsonObject THttpApi::Description() const
{
    const QString server = m_listener ? Where()
                                      : QStringLiteral("%1://%2:%3")
                                            .arg(m_config.Certificate.isEmpty() ? QStringLiteral("http")
                                                                                : QStringLiteral("https"),
                                                 m_config.ListenAddress.toString())
                                            .arg(m_config.ListenPort);
    QJsonObject doc = m_router.Description(QStringLiteral("velmar-bridge"), QStringLiteral("1"), server);
    QJsonObject components = doc.value(QStringLiteral("components")).toObject();
    QJsonObject schemas = components.value(QStringLiteral("schemas")).toObject();
    QJsonObject paths = doc.value(QStringLiteral("paths")).toObject();
    // One operation per command and target, each with its own fields, in place of the route
    // that takes them all.
    for (const THttpRouter::TRoute &r : m_router.Routes()) {
        if (!r.Pattern.endsWith(QLatin1String("/:command")))
            continue;
        QString generic = r.Pattern;
        generic.replace(QStringLiteral(":name"), QStringLiteral("{name}")).replace(QStringLiteral(":command"), QStringLiteral("{command}"));
        // The route with {command} is removed, as the paths inserted below take its place:
        // /api/v1/signs/{name}/scroll-speed and its like.
        paths.remove(generic);
        const bool group = r.Pattern.startsWith(QLatin1String("/api/v1/groups/"));
        for (const QString &command : TCommandRequest::Commands()) {
            // Operation ids have no hyphens: "scroll-speed" becomes ScrollSpeed, and with the
            // prefix signScrollSpeed or groupScrollSpeed. The prefix keeps the two routes' ids
            // apart, since OpenAPI wants each id once.
            QString camel;
            for (const QString &word : command.split(u'-'))
                camel += word.left(1).toUpper() + word.mid(1);
            // Sign and group routes share one schema per command; the second pass writes the same
            // entry again.
            schemas.insert(command, TCommandModel::Schema(*TCommandModel::Find(command)));
            THttpRouter::TRoute one = r;
            one.Pattern = QString(r.Pattern).replace(QStringLiteral(":command"), command);
            one.Summary = QStringLiteral("%1 to %2").arg(command, group ? QStringLiteral("every sign of a group")
                                                                       : QStringLiteral("one sign"));
            QJsonObject op = THttpRouter::Operation(one, (group ? QStringLiteral("group") : QStringLiteral("sign")) + camel);
            op.insert(QStringLiteral("requestBody"),
                      QJsonObject{{QStringLiteral("required"), true},
                                  {QStringLiteral("content"),
                                   QJsonObject{{QStringLiteral("application/json"),
                                                QJsonObject{{QStringLiteral("schema"),
                                                             QJsonObject{{QStringLiteral("$ref"),
                                                                          QStringLiteral("#/components/schemas/") + command}}}}}}}});
            QJsonArray parameters = op.value(QStringLiteral("parameters")).toArray();
            parameters.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Idempotency-Key")},
                                          {QStringLiteral("in"), QStringLiteral("header")},
                                          {QStringLiteral("required"), false},
                                          {QStringLiteral("schema"), QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}}}});
            op.insert(QStringLiteral("parameters"), parameters);
            QString path = one.Pattern;
            path.replace(QStringLiteral(":name"), QStringLiteral("{name}"));
            paths.insert(path, QJsonObject{{QStringLiteral("post"), op}});
        }
    }
    // QJsonObject hands out copies, so the changed parts are put back from the inside out: schemas
    // into components, then components and paths into doc.
    components.insert(QStringLiteral("schemas"), schemas);
    doc.insert(QStringLiteral("components"), components);
    doc.insert(QStringLiteral("paths"), paths);
    return doc;
}

// Whether token may see job, judged by the job's target and the groups as they are configured now.
// A job with a "group" is judged as a group, even where the token covers some of its signs.
bool THttpApi::MayReach(const TToken &token, const QJsonObject &job) const
{
    if (token.All)
        return true;
    if (job.contains(QStringLiteral("group"))) {
        const QString name = job.value(QStringLiteral("group")).toString();
        const TGroupEntry *g = m_config.Group(name);
        // A group that is no longer configured is asked about with an empty list of signs.
        return TTokenStore::AllowsGroup(token, name, g ? g->Signs : QStringList());
    }
    const QString sign = job.value(QStringLiteral("sign")).toString();
    QStringList groupsOf;
    for (const TGroupEntry &g : m_config.Groups)
        if (g.Signs.contains(sign))
            groupsOf.append(g.Name);
    return TTokenStore::Allows(token, sign, groupsOf);
}

THttpReply THttpApi::listSigns(const THttpCall &call) const
{
    QJsonArray signs;
    for (const TSignEntry &s : m_config.Signs) {
        QStringList groupsOf;
        for (const TGroupEntry &g : m_config.Groups)
            if (g.Signs.contains(s.Name))
                groupsOf.append(g.Name);
        // Signs the token may not send to are left out without a word, so the list is also what
        // the token can use.
        if (!TTokenStore::Allows(*call.Token, s.Name, groupsOf))
            continue;
        QJsonObject o{{QStringLiteral("name"), s.Name},
                      {QStringLiteral("route"), s.Route.Text()},
                      {QStringLiteral("groups"), QJsonArray::fromStringList(groupsOf)}};
        if (s.Address >= 0)
            o.insert(QStringLiteral("address"), s.Address);
        const QJsonObject last = m_outbox.LastResult(s.Name);
        // null tells that there is no result yet; the key itself is there for each sign.
        o.insert(QStringLiteral("last"), last.isEmpty() ? QJsonValue::Null : QJsonValue(last));
        signs.append(o);
    }
    return THttpReply::Json(200, {{QStringLiteral("signs"), signs}});
}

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

THttpReply THttpApi::check(THttpCall &call)
{
    QJsonObject body;
    THttpReply refusal;
    QStringList lines;
    // Evaluated from left to right, and the first step that fails has filled refusal, so one
    // return serves all three.
    if (!readBody(call, body, refusal) || !refuseUnknown(body, {QStringLiteral("lines")}, refusal) ||
        !readLines(body, lines, refusal))
        return refusal;
    const TPreCheckResult result = PreCheckLines(lines);
    // In the order of the lines, as velmarctl check tells them.
    QMap<int, QJsonObject> found;
    // Rows count from 0, the lines told to the client from 1: row 2 is "line" 3. A row in both
    // lists is told once, with the reason and column of the second loop, which replaces the entry
    // of the first.
    for (int row : result.errorRows)
        found.insert(row, QJsonObject{{QStringLiteral("line"), row + 1}, {QStringLiteral("text"), lines.value(row)},
                                      {QStringLiteral("message"), QStringLiteral("does not parse")}});
    for (const TTextFaultRow &f : result.faultRows)
        found.insert(f.Row, QJsonObject{{QStringLiteral("line"), f.Row + 1},
                                        {QStringLiteral("column"), int(f.Column)},
                                        {QStringLiteral("text"), lines.value(f.Row)},
                                        {QStringLiteral("message"), f.Reason}});
    QJsonArray errors;
    for (const QJsonObject &e : std::as_const(found))
        errors.append(e);
    // 200 even when lines are wrong: the check itself succeeded, and "ok" tells its outcome.
    return THttpReply::Json(
        200, {{QStringLiteral("ok"), !result.HasErrors()}, {QStringLiteral("errors"), errors}});
}

// Renders the lines into an animated GIF and returns its bytes. Sizes come from the program's
// settings unless the body names them. The work is done before the method returns, so other
// requests wait for it.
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
    // As the preview window has them: the sign's widths, its delay, a whole magnification.
    TPreviewExportOptions options;
    options.SignWidth = ZarnGlob::SignWidth;
    options.DelayMs = std::clamp(ZarnGlob::PreviewDelay, 0, 200);
    const struct {
        const char *Field;
        int Min, Max;
        int *Value;
    } numbers[] = {{"width", 16, 24, &options.SignWidth}, {"delay", 0, 200, &options.DelayMs}, {"scale", 1, 16, &options.Scale}};
    // Each field overwrites its option only after it has passed; a missing or null one leaves the
    // default. 16.5, true or "abc" do not read as a whole number and are refused.
    for (const auto &n : numbers) {
        const QJsonValue v = body.value(QLatin1String(n.Field));
        if (v.isUndefined() || v.isNull())
            continue;
        // The page sends what its fields hold, which may be digits as text.
        const QString text = v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble()) : QString();
        bool whole = false;
        const int value = text.toInt(&whole);
        const bool width = QLatin1String(n.Field) == u"width";
        // The width has to be a multiple of 4 as well, which leaves 16, 20 and 24 of the range; 18
        // is refused.
        if (!whole || value < n.Min || value > n.Max || (width && value % 4 != 0))
            return THttpReply::Error(
                400, width ? QStringLiteral("field \"width\" takes 16, 20 or 24, not \"%1\"").arg(text.left(20))
                           : QStringLiteral("field \"%1\" takes a whole number from %2 to %3, not \"%4\"")
                                 .arg(QLatin1String(n.Field))
                                 .arg(n.Min)
                                 .arg(n.Max)
                                 .arg(text.left(20)));
        *n.Value = value;
    }
    // Runs once per process, at the first preview, so a bridge that is never asked for one does
    // not load the pictures. The result is not used; the check below asks at each preview instead.
    static const bool glyphs = [] {
        ZarnGlob::SetProgramDir(QCoreApplication::applicationDirPath());
        return ZarnGlob::LoadGlyphPictures();
    }();
    Q_UNUSED(glyphs);
    if (const QString missing = UnusableGlyphPicture(); !missing.isEmpty())
        return THttpReply::Error(500, QStringLiteral("the glyph picture \"%1\" is missing or unreadable").arg(missing));
    // The directory and the GIF in it are removed when dir goes out of scope, on each way out. f
    // is declared later and so closed earlier, before its file is deleted.
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("preview.gif"));
    QString error;
    QFile f(gif);
    // The file is opened only if the export succeeded. If the export worked but the file cannot be
    // opened, error is empty and the general text stands in for it.
    if (!ExportPreviewGif(lines, options, gif, &error) || !f.open(QIODevice::ReadOnly))
        return THttpReply::Error(500, error.isEmpty() ? QStringLiteral("the preview was not written") : error);
    THttpReply r;
    r.ContentType = "image/gif";
    r.Body = f.readAll();
    return r;
}

// Enters the routes with their method, path, need of a token, summary, possible statuses and
// handler. The same entries feed the OpenAPI description, so summaries and statuses are seen by
// clients. A handler may use c.Token only where the third value is true.
void THttpApi::addRoutes()
{
    using R = THttpRouter::TRoute;
    // Needs no token, so that a monitor can ask without one; it tells the state and the number of
    // waiting jobs, but no names of signs.
    m_router.Add(R{"GET",
                   QStringLiteral("/healthz"),
                   false,
                   QStringLiteral("Whether the bridge serves; 503 with the reason while its outbox cannot be written"),
                   {200, 503},
                   [this](THttpCall &) {
                       // Taken once, so that the status and the reason told with it come from the
                       // same reading.
                       const QString fault = m_outbox.FaultText();
                       if (!fault.isEmpty())
                           return THttpReply::Json(503, {{QStringLiteral("status"), QStringLiteral("failing")},
                                                         {QStringLiteral("reason"), fault},
                                                         {QStringLiteral("pending"), m_outbox.Pending()}});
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
                   },
                   "text/plain"});
    m_router.Add(R{"GET",
                   QStringLiteral("/api/v1/openapi.json"),
                   true,
                   QStringLiteral("This description"),
                   {200, 401},
                   [this](THttpCall &) { return THttpReply::Json(200, Description()); }});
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
          {202, 400, 401, 403, 404, 409, 413, 429, 503},
          [this](THttpCall &c) { return submit(c, false); }});
    m_router.Add(R{"POST",
                   QStringLiteral("/api/v1/groups/:name/:command"),
                   true,
                   QStringLiteral("A velmarctl sending subcommand for every sign of a group"),
                   {202, 400, 401, 403, 404, 409, 413, 429, 503},
                   [this](THttpCall &c) { return submit(c, true); }});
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
                   QStringLiteral("The latest jobs the token may see, newest first (?limit=N, 1 to 500; 50)"),
                   {200, 400, 401},
                   [this](THttpCall &c) {
                       int limit = 50;
                       if (c.Query.hasQueryItem(QStringLiteral("limit"))) {
                           // Only plain digits: "1e3", "-5" or "abc" would otherwise give some other count.
                           const QString text = c.Query.queryItemValue(QStringLiteral("limit"));
                           static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
                           // Text that is not one to three digits becomes 0 and so fails the range
                           // check below: "1000" and an empty value are refused like "0", while
                           // "050" is 50.
                           limit = digits.match(text).hasMatch() ? text.toInt() : 0;
                           if (limit < 1 || limit > 500) {
                               const QString why =
                                   QStringLiteral("limit takes a whole number from 1 to 500, not \"%1\"").arg(text.left(20));
                               return THttpReply::Error(400, why,
                                                        {QJsonObject{{QStringLiteral("field"), QStringLiteral("limit")},
                                                                     {QStringLiteral("rule"), QStringLiteral("range")},
                                                                     {QStringLiteral("message"), why}}});
                           }
                       }
                       QJsonArray jobs;
                       // Jobs the token may not see are dropped after fetching, so four times the
                       // limit is fetched: for 50 the latest 200 are looked through. A token that
                       // may see few of them can get fewer than it asked for, though older ones
                       // exist.
                       for (const QJsonObject &job : m_outbox.Recent(limit * 4))
                           if (jobs.size() < limit && MayReach(*c.Token, job))
                               jobs.append(job);
                       return THttpReply::Json(200, {{QStringLiteral("jobs"), jobs}});
                   }});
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
                   [this](THttpCall &c) { return preview(c); },
                   "image/gif"});
}
