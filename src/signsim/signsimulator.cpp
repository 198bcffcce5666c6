// SPDX-License-Identifier: MIT
#include "signsimulator.h"

#include "core/settings.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Writes by size rather than up to a terminator, so a zero byte in the line does not cut it short.
// With flush a reader on a pipe gets the line at once; without it the caller has to flush stdout
// itself, as Receive does.
void writeOut(const QByteArray &line, bool flush)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    if (flush)
        std::fflush(stdout);
}

QString endpoint(const QHostAddress &address, quint16 port)
{
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

// Address and number are padded with zeros to three and two digits: address 5 and message 7 on
// COM1 give "COM1 sign 005 message 07".
QString title(const QString &where, const TDecodedFrame &f)
{
    return QStringLiteral("%1 sign %2 message %3")
        .arg(where)
        .arg(f.Options.Address, 3, 10, QLatin1Char('0'))
        .arg(f.Options.MessageNo, 2, 10, QLatin1Char('0'));
}

} // namespace

// A listening place. Where the platform lets us, connections are accepted here rather than by
// the server, which gives the peer's address even when it has reset already, and lets a failure
// for want of descriptors hold accepting back instead of spinning on it.
struct SignSimulator::Listener {
    // The struct does not own the server, which is a child of the simulator; notifier and backoff
    // are children of the server and go with it. Both stay null where the platform branch that
    // makes them is left out.
    QTcpServer *server = nullptr;
    QString place;
    QSocketNotifier *notifier = nullptr;
    QTimer *backoff = nullptr;
    int backoffMs = 0; // 0 while accepting goes well
};

// An open connection: the sign and peer it is told under, what it has brought, and the clock
// that closes it when it brings nothing whole.
struct SignSimulator::Connection {
    QString place;
    QString peer;
    // Made after the struct, because its sink captures the pointer to this connection.
    std::unique_ptr<PeerStream> stream;
    QTimer *idle = nullptr;
};

struct SignSimulator::Serial {
    QString device; // the sign's name, as it was given
    int baud = 0;
    QSerialPort *port = nullptr;
    // Runs from the last bytes read; when it fires, the line has been quiet long enough to end the
    // transmission.
    QTimer *gap = nullptr;
    QTimer *retry = nullptr; // while the line is away: tries it again
    std::unique_ptr<PeerStream> stream;
};

namespace {
constexpr qint64 ReadChunk = 64 * 1024; // what one peer gets read at a time
constexpr int AcceptsPerTurn = 64;      // then the open connections get their turn
constexpr int LongestBackoffMs = 5000;
constexpr int SerialRetryMs = 1000;
} // namespace

SignSimulator::SignSimulator(const TSimulatorOptions &options, QObject *parent)
    : QObject(parent), m_options(options), m_decoder(options.Decoder)
{
}

// Deletes the plain structs only; for connections those are the values of the map, not the sockets
// that are its keys. Servers, sockets, ports and timers are children of this object and go with
// QObject's destructor. The streams are dropped without Finish, so frames still held are written
// only if Flush ran before.
SignSimulator::~SignSimulator()
{
    qDeleteAll(m_listeners);
    qDeleteAll(m_connections);
    qDeleteAll(m_serials);
}

// On success *where gets the place name that entries carry, on failure *error gets the reason;
// both are written without a null check.
bool SignSimulator::ListenTcp(const QHostAddress &address, quint16 port, QString *where, QString *error)
{
    auto *server = new QTcpServer(this);
    if (!server->listen(address, port)) {
        *error =
            QStringLiteral("cannot listen on %1: %2").arg(endpoint(address, port), server->errorString());
        delete server;
        return false;
    }
    // The name takes the port from the server, not from the argument: asked for port 0, the system
    // picks a free one, and that is the one to show.
    auto *l = new Listener{server, endpoint(address, server->serverPort())};
    *where = l->place;
    m_listeners.append(l);
#ifdef Q_OS_UNIX
    // Stops the server's own accepting, which would otherwise compete with our notifier for the
    // same waiting connections.
    server->pauseAccepting();
    l->notifier = new QSocketNotifier(server->socketDescriptor(), QSocketNotifier::Read, server);
    l->backoff = new QTimer(server);
    l->backoff->setSingleShot(true);
    connect(l->notifier, &QSocketNotifier::activated, this, [this, l] { acceptWaiting(l); });
    // The wait is over: listen for wakeups again and try at once. If accepting still fails,
    // acceptWaiting turns the notifier off again and waits longer.
    connect(l->backoff, &QTimer::timeout, this, [this, l] {
        l->notifier->setEnabled(true);
        acceptWaiting(l);
    });
#else
    connect(server, &QTcpServer::newConnection, this, [this, l] {
        while (QTcpSocket *s = l->server->nextPendingConnection())
            accepted(s, l->place, endpoint(s->peerAddress(), s->peerPort()));
    });
#endif
    return true;
}

// Takes waiting connections until the queue is empty or the turn is used up. Peers left over after
// a full turn keep the listening socket readable, so the notifier calls here again once the event
// loop has served the others.
void SignSimulator::acceptWaiting(Listener *l)
{
#ifdef Q_OS_UNIX
    const int listening = int(l->server->socketDescriptor());
    for (int n = 0; n < AcceptsPerTurn; ++n) {
        sockaddr_storage from{};
        socklen_t size = sizeof from;
        const int fd = ::accept(listening, reinterpret_cast<sockaddr *>(&from), &size);
        if (fd < 0) {
            // These concern one interrupted call or one peer that gave up, not the listening
            // socket, so the next attempt may well succeed. Each still counts towards the turn,
            // which keeps the loop bounded.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // Out of descriptors or memory: the peers wait in the queue, and we try again a
            // little later, longer each time, instead of being woken for them at once.
            const bool first = l->backoffMs == 0;
            // The waits run 100, 200, 400, 800, 1600, 3200 and then 5000 ms, as 6400 is over the
            // cap. Only the first failure of a series is told.
            l->backoffMs = first ? 100 : std::min(2 * l->backoffMs, LongestBackoffMs);
            if (first)
                emit Notice(QStringLiteral("cannot accept connections on %1: %2; trying again as others close")
                                .arg(l->place, QString::fromLocal8Bit(std::strerror(errno))));
            // The queue stays readable while peers wait in it, so an enabled notifier would fire
            // again immediately.
            l->notifier->setEnabled(false);
            l->backoff->start(l->backoffMs);
            return;
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        // A connection came through after failures: back to zero, so that a later shortage starts
        // at 100 ms and is told anew.
        if (l->backoffMs != 0) {
            l->backoffMs = 0;
            emit Notice(QStringLiteral("accepting connections on %1 again").arg(l->place));
        }
        const QHostAddress address(reinterpret_cast<const sockaddr *>(&from));
        // The port sits in a different structure for each address family, and in network byte
        // order in both.
        const quint16 port = ntohs(from.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6 *>(&from)->sin6_port
                                                               : reinterpret_cast<const sockaddr_in *>(&from)->sin_port);
        auto *s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(fd)) {
            ::close(fd);
            delete s;
            continue;
        }
        accepted(s, l->place, endpoint(address, port));
    }
#else
    Q_UNUSED(l)
#endif
}

// Sets up one connection for either way of accepting. The Connection lives in m_connections until
// closeConnection takes it out; the lambdas below hold plain pointers to it.
void SignSimulator::accepted(QTcpSocket *s, const QString &place, const QString &peer)
{
    auto *c = new Connection{place, peer, nullptr, new QTimer(s)};
    c->stream = std::make_unique<PeerStream>(m_decoder, [this, c](const TDecodedFrame &f, qint64 length) {
        // Only a real frame restarts the clock. Garbage is written but buys no time, so a peer
        // that sends nothing else is still closed. An interval of 0 means no limit, and the clock
        // is left alone.
        if (f.Kind != TFrameKind::Malformed && c->idle->interval() > 0)
            c->idle->start();
        write(c->place, c->peer, f, length);
    });
    m_connections.insert(s, c);
    // A flood is taken in pieces, and the other peers are read between them.
    s->setReadBufferSize(ReadChunk);
    connect(s, &QTcpSocket::readyRead, this, [c, s] { c->stream->Add(s->readAll()); });
    // A transmission opens one connection per frame and closes it at the end.
    connect(s, &QTcpSocket::disconnected, this, [this, s] { closeConnection(s); });
    c->idle->setSingleShot(true);
    c->idle->setInterval(m_options.IdleMs);
    connect(c->idle, &QTimer::timeout, this, [this, c, s] {
        emit Notice(QStringLiteral("closed %1 on %2: no whole frame for %3 s")
                        .arg(c->peer, c->place)
                        .arg(m_options.IdleMs / 1000.0));
        // Goes the same way as a disconnect by the peer, so whatever the stream still holds is
        // written before the socket goes.
        closeConnection(s);
    });
    if (m_options.IdleMs > 0)
        c->idle->start();
    // Bytes that came with the connection itself.
    if (s->bytesAvailable() > 0)
        c->stream->Add(s->readAll());
}

// The one way out for a connection, whether the peer left or its time ran out.
void SignSimulator::closeConnection(QTcpSocket *s)
{
    // Taking the entry out first makes a second call for the same socket harmless: it gets null
    // and returns.
    Connection *c = m_connections.take(s);
    if (!c)
        return;
    // Before abort below, whose disconnected signal would otherwise lead back here.
    s->disconnect(this);
    c->idle->stop();
    // PeerStream holds back up to two frames until more bytes come. For a peer that sends a single
    // frame and closes, this is where that frame gets decoded for good and written.
    c->stream->Finish(s->readAll());
    delete c;
    s->abort();
    // Deleted later, because this can run inside a signal of the socket itself.
    s->deleteLater();
}

// Opens the line and keeps it for the life of the simulator. Only this first open can fail to the
// caller; a line lost afterwards is retried and told through Notice.
bool SignSimulator::OpenSerial(const QString &device, int baud, QString *error)
{
    auto *serial = new Serial{device, baud, new QSerialPort(this), new QTimer(this), new QTimer(this), nullptr};
    serial->stream = std::make_unique<PeerStream>(m_decoder, [this, serial](const TDecodedFrame &f, qint64 length) {
        write(serial->device, QStringLiteral("serial"), f, length);
    });
    if (!openSerial(serial, error)) {
        // Nothing is registered yet, and as children of this object the port and timers would
        // otherwise stay until the simulator ends.
        delete serial->port;
        delete serial->gap;
        delete serial->retry;
        delete serial;
        return false;
    }
    m_serials.append(serial);
    serial->gap->setSingleShot(true);
    serial->gap->setInterval(m_options.SerialGapMs);
    serial->retry->setInterval(SerialRetryMs);
    connect(serial->port, &QSerialPort::readyRead, this, [serial] {
        serial->stream->Add(serial->port->readAll());
        // Each read starts the wait over, so the gap counts from the last bytes and not from the
        // first.
        serial->gap->start();
    });
    connect(serial->gap, &QTimer::timeout, this, [serial] { serial->stream->Finish(); });
    // A pty whose far end has gone reads as a read error, a device that is pulled out as a
    // resource error.
    connect(serial->port, &QSerialPort::errorOccurred, this, [this, serial](QSerialPort::SerialPortError e) {
        // A failed attempt to reopen reports errors too, but with the port closed; the check keeps
        // those from counting as another loss.
        if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && serial->port->isOpen())
            lostSerial(serial);
    });
    connect(serial->retry, &QTimer::timeout, this, [this, serial] {
        // No error text is asked for: the loss has been told once, and the timer, which repeats,
        // simply tries again.
        if (!openSerial(serial, nullptr))
            return;
        serial->retry->stop();
        emit Notice(QStringLiteral("serial line %1 is back").arg(serial->device));
    });
    return true;
}

// Used for the first open and for every retry, so the settings are given again each time. The port
// is opened for reading only: nothing is ever answered on the line.
bool SignSimulator::openSerial(Serial *serial, QString *error)
{
    QSerialPort *port = serial->port;
    port->setPortName(serial->device);
    port->setBaudRate(serial->baud);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::TwoStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (port->open(QIODevice::ReadOnly))
        return true;
    if (error)
        *error = QStringLiteral("cannot open %1: %2").arg(serial->device, port->errorString());
    return false;
}

// Ends the transmission at the break, so that bytes arriving after the line is back are not joined
// to a frame cut off before it.
void SignSimulator::lostSerial(Serial *serial)
{
    // Read before close, which clears the port's error text.
    const QString why = serial->port->errorString();
    serial->gap->stop();
    serial->stream->Finish();
    serial->port->close();
    emit Notice(
        QStringLiteral("serial line %1 went away (%2); waiting for it to come back").arg(serial->device, why));
    serial->retry->start();
}

// Writes out what the streams still hold without closing anything. Connections and lines stay
// usable, but their next bytes count as a new transmission, with offsets from 0 again.
void SignSimulator::Flush()
{
    // Under the same names as the data that arrived whole.
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        it.value()->stream->Finish(it.key()->readAll());
    }
    for (Serial *serial : std::as_const(m_serials)) {
        serial->stream->Finish(serial->port->isOpen() ? serial->port->readAll() : QByteArray());
    }
}

// Takes a complete transmission from the caller, with no socket or timer behind it. The stream
// lives only for this call, which is why its sink may capture the arguments by reference.
void SignSimulator::Receive(const QString &where, const QString &peer, const QByteArray &bytes)
{
    PeerStream stream(m_decoder, [&](const TDecodedFrame &f, qint64 length) { write(where, peer, f, length); });
    // Keeps writeOut from flushing after every entry; one flush at the end covers them all.
    m_receiving = true;
    stream.Finish(bytes); // whole: decoded once
    m_receiving = false;
    std::fflush(stdout);
}

// The UTC time as text, formatted only when the millisecond has changed, since many frames can
// come out of one read. The reference is to a member that the next call may overwrite.
const QString &SignSimulator::now()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms != m_timeMs) {
        m_timeMs = ms;
        m_timeText = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
    }
    return m_timeText;
}

// Every entry ends up here, from TCP, serial or Receive: messages are stored, activations looked
// up, the line written, and then the signals sent. length exceeds the bytes in frame only for a
// long run of garbage.
void SignSimulator::write(const QString &where, const QString &peer, const TDecodedFrame &frame, qint64 length)
{
    const QString &time = now();
    const SignMemory::Stored *called = nullptr;
    if (frame.Kind == TFrameKind::Message)
        m_memory.Store(where, frame);
    if (frame.Kind == TFrameKind::Activate)
        called = m_memory.Find(where, frame.Options.Address, frame.Options.MessageNo);

    if (m_options.Json) {
        // Written once, straight from the frame.
        QList<std::pair<QString, QByteArray>> extra = {{QStringLiteral("time"), TFrameDecoder::JsonString(time)},
                                                       {QStringLiteral("sign"), TFrameDecoder::JsonString(where)},
                                                       {QStringLiteral("peer"), TFrameDecoder::JsonString(peer)}};
        if (frame.Kind == TFrameKind::Malformed)
            extra.append({QStringLiteral("length"), QByteArray::number(length)});
        // null says that no message is stored, which a stored message without lines, an empty
        // array, does not.
        if (frame.Kind == TFrameKind::Activate)
            extra.append({QStringLiteral("shows"), called ? TFrameDecoder::JsonStrings(called->Frame.Lines) : "null"});
        writeOut(TFrameDecoder::Json(frame, extra), !m_receiving);
    } else {
        QString line = time;
        const QString text = TFrameDecoder::Text(frame);
        // The 64 spare characters are for the separators and short additions, so that the line
        // seldom has to grow.
        line.reserve(time.size() + where.size() + peer.size() + text.size() + 64);
        line += u' ';
        line += where;
        line += QLatin1String(" from ");
        line += peer;
        line += u' ';
        line += text;
        // A long run of garbage shows its first bytes only.
        if (length > frame.Bytes.size())
            line += QStringLiteral(" \u2026 %1 bytes in all").arg(length);
        if (frame.Kind == TFrameKind::Activate)
            line += called ? QStringLiteral(" shows: ") + called->Frame.Lines.join(QStringLiteral(" | "))
                           : QStringLiteral(" shows nothing: no such message stored");
        writeOut(line.toUtf8(), !m_receiving);
    }

    // An activation is shown under the title of the message it called up. If sign 5 calls up
    // message 7 and Find falls back on the one stored for address 0, the title says sign 000.
    if (frame.Kind == TFrameKind::Message)
        emit Show(title(where, frame), frame.Lines);
    else if (called)
        emit Show(title(where, called->Frame), called->Frame.Lines);
    // Counts malformed runs as well, and comes last, when the line is written and Show has been
    // sent.
    emit FrameWritten(++m_frames);
}

// Gives one line per stored message, ordered by place, address and number, in the format the
// options choose. The text is returned, not printed, and is empty when nothing is stored.
QByteArray SignSimulator::Dump() const
{
    QByteArray out;
    for (const SignMemory::Stored &s : m_memory.All()) {
        if (m_options.Json) {
            QJsonObject o{{QStringLiteral("dump"), s.Where},
                          {QStringLiteral("address"), s.Address},
                          {QStringLiteral("number"), s.Number},
                          {QStringLiteral("lines"), QJsonArray::fromStringList(s.Frame.Lines)}};
            out += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        } else {
            out += QStringLiteral("%1 holds %2\n").arg(s.Where, TFrameDecoder::Text(s.Frame)).toUtf8();
        }
    }
    return out;
}
