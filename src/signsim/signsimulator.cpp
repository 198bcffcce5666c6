// SPDX-License-Identifier: MIT
#include "signsimulator.h"

#include "core/settings.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace {

void writeOut(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString endpoint(const QHostAddress &address, quint16 port)
{
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

QString title(const QString &where, const TDecodedFrame &f)
{
    return QStringLiteral("%1 sign %2 message %3")
        .arg(where)
        .arg(f.Options.Address, 3, 10, QLatin1Char('0'))
        .arg(f.Options.MessageNo, 2, 10, QLatin1Char('0'));
}

} // namespace

SignSimulator::SignSimulator(const TSimulatorOptions &options, QObject *parent)
    : QObject(parent), m_options(options), m_decoder(options.Decoder)
{
}

SignSimulator::~SignSimulator()
{
    qDeleteAll(m_serials);
}

bool SignSimulator::ListenTcp(const QHostAddress &address, quint16 port, QString *where, QString *error)
{
    auto *server = new QTcpServer(this);
    if (!server->listen(address, port)) {
        *error =
            QStringLiteral("cannot listen on %1: %2").arg(endpoint(address, port), server->errorString());
        delete server;
        return false;
    }
    const QString place = endpoint(address, server->serverPort());
    *where = place;
    m_servers.append(server);
    connect(server, &QTcpServer::newConnection, this, [this, server, place] {
        while (QTcpSocket *s = server->nextPendingConnection()) {
            m_pending.insert(s, {place, endpoint(s->peerAddress(), s->peerPort()), {}});
            connect(s, &QTcpSocket::readyRead, this, [this, s] { m_pending[s].bytes += s->readAll(); });
            // A transmission opens one connection per frame and closes it at the end.
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                const Connection c = m_pending.take(s);
                const QByteArray bytes = c.bytes + s->readAll();
                s->deleteLater();
                if (!bytes.isEmpty())
                    Receive(c.place, c.peer, bytes);
            });
        }
    });
    return true;
}

bool SignSimulator::OpenSerial(const QString &device, int baud, QString *error)
{
    auto *port = new QSerialPort(device, this);
    port->setBaudRate(baud);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::TwoStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(device, port->errorString());
        delete port;
        return false;
    }
    auto *serial = new Serial{port, new QTimer(port), {}, device};
    serial->gap->setSingleShot(true);
    serial->gap->setInterval(m_options.SerialGapMs);
    m_serials.append(serial);
    connect(port, &QSerialPort::readyRead, this, [serial] {
        serial->pending += serial->port->readAll();
        serial->gap->start();
    });
    connect(serial->gap, &QTimer::timeout, this, [this, serial] {
        Receive(serial->device, QStringLiteral("serial"), std::exchange(serial->pending, {}));
    });
    return true;
}

void SignSimulator::Flush()
{
    // Under the same names as the data that arrived whole.
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        const QByteArray bytes = std::exchange(it.value().bytes, {}) + it.key()->readAll();
        if (!bytes.isEmpty())
            Receive(it.value().place, it.value().peer, bytes);
    }
    for (Serial *serial : std::as_const(m_serials)) {
        serial->pending += serial->port->readAll();
        if (!serial->pending.isEmpty())
            Receive(serial->device, QStringLiteral("serial"), std::exchange(serial->pending, {}));
    }
}

void SignSimulator::Receive(const QString &where, const QString &peer, const QByteArray &bytes)
{
    for (const TDecodedFrame &f : m_decoder.Decode(bytes))
        write(where, peer, f);
}

void SignSimulator::write(const QString &where, const QString &peer, const TDecodedFrame &frame)
{
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const SignMemory::Stored *called = nullptr;
    if (frame.Kind == TFrameKind::Message)
        m_memory.Store(where, frame);
    if (frame.Kind == TFrameKind::Activate)
        called = m_memory.Find(where, frame.Options.Address, frame.Options.MessageNo);

    if (m_options.Json) {
        QJsonObject o = QJsonDocument::fromJson(TFrameDecoder::Json(frame)).object();
        o.insert(QStringLiteral("time"), time);
        o.insert(QStringLiteral("sign"), where);
        o.insert(QStringLiteral("peer"), peer);
        if (frame.Kind == TFrameKind::Activate)
            o.insert(QStringLiteral("shows"),
                     called ? QJsonValue(QJsonArray::fromStringList(called->Frame.Lines)) : QJsonValue());
        writeOut(QJsonDocument(o).toJson(QJsonDocument::Compact));
    } else {
        QString line = QStringLiteral("%1 %2 from %3 %4").arg(time, where, peer, TFrameDecoder::Text(frame));
        if (frame.Kind == TFrameKind::Activate)
            line += called ? QStringLiteral(" shows: ") + called->Frame.Lines.join(QStringLiteral(" | "))
                           : QStringLiteral(" shows nothing: no such message stored");
        writeOut(line.toUtf8());
    }

    if (frame.Kind == TFrameKind::Message)
        emit Show(title(where, frame), frame.Lines);
    else if (called)
        emit Show(title(where, called->Frame), called->Frame.Lines);
    emit FrameWritten(++m_frames);
}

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
