// SPDX-License-Identifier: MIT
#include "mqttdoor.h"

#include "commandrequest.h"
#include "outbox.h"
#include "statefolder.h"

#include "core/signtext.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#ifdef Q_OS_UNIX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

constexpr int firstPauseMs = 1000;
constexpr int longestPauseMs = 60000;
constexpr int keepAliveSeconds = 30;
constexpr int soonMs = 90000; // a connection closed sooner has not lasted
// A command taken so shortly before its connection was lost may not have been acknowledged to the
// broker; a cluster's node that takes the session over delivers it again.
constexpr qint64 againWindowMs = 10000;
constexpr size_t takenKept = 256;
const char *const allPrefix = "velmar/all";
const char *const homeAssistantStatus = "homeassistant/status";
// Room in a packet beyond its payload, for the topic and the properties: a payload a little over
// the limit still reaches the bridge and is answered, a larger one is dropped by the broker.
constexpr int packetRoom = 4096;

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString brokerError(int rc)
{
    // For this code the library leaves the cause in errno; the others have a text of their own.
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

} // namespace

TMqttDoor::TMqttDoor(const TBridgeConfig &config, TOutbox &outbox, const QString &stateDir, QObject *parent)
    : QObject(parent), m_config(config), m_outbox(outbox), m_stateDir(stateDir)
{
    mosquitto_lib_init();
    m_clock.start();
    m_misc = new QTimer(this);
    m_misc->setInterval(m_config.Mqtt.Tls ? 50 : 1000);
    connect(m_misc, &QTimer::timeout, this, [this] {
        if (!m_mosq)
            return;
        if (m_config.Mqtt.Tls)
            readable();
        const int rc = mosquitto_loop_misc(m_mosq);
        if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_NO_CONN)
            return lost(rc);
        flush();
    });
    m_reconnect = new QTimer(this);
    m_reconnect->setSingleShot(true);
    connect(m_reconnect, &QTimer::timeout, this, &TMqttDoor::connectNow);
    connect(&m_outbox, &TOutbox::SignFinished, this, &TMqttDoor::finished);
    connect(&m_outbox, &TOutbox::JobChanged, this, [this](const QString &job, const QString &state) {
        if (state == u"sent" || state == u"failed" || state == u"replaced") {
            m_commands.remove(job);
            // Its results are still to be told once the broker is back.
            if (!m_connected && m_replies.contains(job))
                m_missedReplies.insert(job, m_replies.value(job));
            m_replies.remove(job);
        }
    });
}

TMqttDoor::~TMqttDoor()
{
    // The order matters: Stop() still needs the client to say goodbye, and the library has to
    // outlive the client. If Start() was never called, there is no client and Stop() returns at
    // once.
    Stop();
    if (m_mosq)
        mosquitto_destroy(m_mosq);
    mosquitto_lib_cleanup();
}

void TMqttDoor::log(const QString &line) const
{
    const QByteArray b = (QStringLiteral("velmar-bridge: MQTT: ") + line + u'\n').toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fflush(stderr);
}

// With the prefix "velmar", sign "A" and leaf "state" give "velmar/A/state". The leaf may hold a
// slash, as "send/set" does.
QString TMqttDoor::signTopic(const QString &sign, const char *leaf) const
{
    return m_config.Mqtt.Prefix + u'/' + sign + u'/' + QLatin1String(leaf);
}

bool TMqttDoor::Start(QString *error)
{
    const TMqttConfig &m = m_config.Mqtt;
    if (!m.PasswordFile.isEmpty()) {
        // Read as every secret is: no link followed, the owner's alone.
        QByteArray bytes;
        QString why;
        if (!TStateFolder::ReadSecret(m.PasswordFile, bytes, &why, 64 * 1024)) {
            *error = QStringLiteral("PasswordFile: ") + why;
            return false;
        }
        m_password = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n')).trimmed();
    }
    // A fixed id and no clean session: the broker keeps what is published while the bridge is away.
    m_mosq = mosquitto_new(m.ClientId.toUtf8().constData(), false, this);
    if (!m_mosq) {
        *error = QStringLiteral("the MQTT client could not be made: %1").arg(brokerError(MOSQ_ERR_ERRNO));
        return false;
    }
    // Packets go out only through flush(): the acknowledgement of a command waits until the
    // door has stored its job, because the message handler returns before anything is written.
    mosquitto_threaded_set(m_mosq, true);
    mosquitto_int_option(m_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    // Commands and acknowledgements are small packets that should not wait for more to fill them.
    mosquitto_int_option(m_mosq, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_v5_callback_set(m_mosq, &TMqttDoor::onConnect);
    mosquitto_disconnect_v5_callback_set(m_mosq, &TMqttDoor::onDisconnect);
    mosquitto_message_v5_callback_set(m_mosq, &TMqttDoor::onMessage);
    mosquitto_subscribe_v5_callback_set(m_mosq, &TMqttDoor::onSubscribe);
    if (m.Tls)
        mosquitto_log_callback_set(m_mosq, &TMqttDoor::onLog);
    if (!connectProperties(error))
        return false;
    const QByteArray status = (m.Prefix + QStringLiteral("/status")).toUtf8();
    mosquitto_will_set(m_mosq, status.constData(), 7, "offline", 1, true);
    if (!m.Username.isEmpty())
        mosquitto_username_pw_set(m_mosq, m.Username.toUtf8().constData(),
                                  m_password.isEmpty() ? nullptr : m_password.constData());
    if (m.Tls) {
        const QByteArray ca = m.CaFile.toLocal8Bit();
        const int rc =
            mosquitto_tls_set(m_mosq, ca.isEmpty() ? nullptr : ca.constData(),
                              ca.isEmpty() ? "/etc/ssl/certs" : nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            *error = QStringLiteral("TLS for the broker: %1").arg(brokerError(rc));
            return false;
        }
    }
    // Results that finished while the broker was away, before the bridge last stopped.
    QFile untold(untoldFile());
    if (untold.open(QIODevice::ReadOnly)) {
        const QStringList fields = QString::fromUtf8(untold.readLine()).trimmed().split(u'\t');
        if (fields.size() == 3) {
            m_missedSinceMs = fields[0].toLongLong();
            m_missedFrom = {fields[1], fields[2]};
        }
    }
    connectNow();
    return true;
}

void TMqttDoor::Stop()
{
    if (!m_mosq || m_stopping)
        return;
    // Set before anything else, so that neither onDisconnect() nor lost() starts a new attempt for
    // the disconnect made here. It is not reset, which also makes a second call do nothing.
    m_stopping = true;
    m_reconnect->stop();
    if (m_connected) {
        // A clean disconnect makes the broker discard the will, so the door has to publish
        // "offline" itself, and before disconnecting.
        publish(m_config.Mqtt.Prefix + QStringLiteral("/status"), "offline", true);
        mosquitto_disconnect(m_mosq);
        // What is queued leaves before the socket closes, within a bounded number of writes.
        for (int i = 0; i < 100 && mosquitto_want_write(m_mosq); ++i)
            if (mosquitto_loop_write(m_mosq, 1) != MOSQ_ERR_SUCCESS)
                break;
    }
    // With the notifiers gone, the flush() that publish() put off finds m_write null and returns.
    unwatch();
    m_connected = false;
}

// MQTT 5's CONNECT carries a session that outlives the connection, as 3.1.1's does without clean
// session, and the largest packet the bridge takes, so that the broker never sends it more than
// PayloadLimit. libmosquitto keeps these properties for every later connection but takes them only
// through its blocking connect; an invalid port ends that call before it dials, and the
// asynchronous connect that follows sends them. For 3.1.1 they are cleared the same way.
bool TMqttDoor::connectProperties(QString *error)
{
    mosquitto_property *props = nullptr;
    if (v5()) {
        mosquitto_property_add_int32(&props, MQTT_PROP_SESSION_EXPIRY_INTERVAL, UINT32_MAX);
        mosquitto_property_add_int32(&props, MQTT_PROP_MAXIMUM_PACKET_SIZE,
                                     uint32_t(m_config.Mqtt.PayloadLimit + packetRoom));
    }
    const int rc =
        mosquitto_connect_bind_v5(m_mosq, m_config.Mqtt.Brokers[m_broker].Host.toUtf8().constData(), -1,
                                  keepAliveSeconds, nullptr, props);
    mosquitto_property_free_all(&props);
    if (rc == MOSQ_ERR_INVAL)
        return true;
    *error = QStringLiteral("the MQTT connection could not be prepared: %1").arg(brokerError(rc));
    return false;
}

void TMqttDoor::connectNow()
{
    if (m_stopping)
        return;
    // The same client on another broker of the list: the session, with what it has not yet had
    // acknowledged, goes with it, as a cluster's nodes share it.
    const TBrokerAddress &b = m_config.Mqtt.Brokers[m_broker];
    m_answered = false;
    const int rc = mosquitto_connect_async(m_mosq, b.Host.toUtf8().constData(), b.Port, keepAliveSeconds);
    if (rc != MOSQ_ERR_SUCCESS)
        return lost(rc);
    watch();
    flush();
}

void TMqttDoor::watch()
{
    // Notifiers left from an earlier socket must go first, or they would watch a descriptor that
    // is closed or used again.
    unwatch();
    const int fd = mosquitto_socket(m_mosq);
    if (fd < 0)
        return;
    m_read = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_read, &QSocketNotifier::activated, this, &TMqttDoor::readable);
    // A socket is writable nearly all the time, so flush() switches this notifier off whenever
    // nothing waits to be sent; otherwise it would fire without end.
    m_write = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    connect(m_write, &QSocketNotifier::activated, this, &TMqttDoor::flush);
    m_misc->start();
}

void TMqttDoor::unwatch()
{
    m_misc->stop();
    for (QSocketNotifier *n : {m_read, m_write})
        if (n) {
            // This can run inside the notifier's own activated signal, by way of readable() or
            // flush() and lost(). So the notifier is silenced now and deleted once the event loop
            // is back in charge.
            n->setEnabled(false);
            n->deleteLater();
        }
    // Null is how readable() and flush() know that there is no socket to work on.
    m_read = m_write = nullptr;
}

void TMqttDoor::readable()
{
    if (!m_read)
        return;
    const int rc = mosquitto_loop_read(m_mosq, 1);
    if (rc != MOSQ_ERR_SUCCESS)
        return lost(rc);
    quickAck();
    flush();
}

// The broker answers each of the bridge's publishes with a small acknowledgement. A broker that
// keeps Nagle's algorithm (mosquitto does by default) holds its next small packet, the next
// command, until TCP has acknowledged the last one, and the kernel would delay that by up to
// 40 ms. Linux turns its quick acknowledgements off again by itself, so they are asked for after
// every read.
void TMqttDoor::quickAck()
{
#ifdef TCP_QUICKACK
    const int one = 1;
    const int fd = mosquitto_socket(m_mosq);
    if (fd >= 0)
        ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
#endif
}

void TMqttDoor::flush()
{
    // Calls put off by publish() may arrive after the connection is gone.
    if (!m_write)
        return;
    if (mosquitto_want_write(m_mosq)) {
        const int rc = mosquitto_loop_write(m_mosq, 1);
        if (rc != MOSQ_ERR_SUCCESS)
            return lost(rc);
    }
    // Asked again after the write: a packet that went out in part keeps the notifier on, and the
    // rest follows when the socket has room.
    m_write->setEnabled(mosquitto_want_write(m_mosq));
}

// The socket is gone or could not be made: try the next broker of the list (the same one when
// there is one) after a growing pause.
void TMqttDoor::lost(int rc)
{
    unwatch();
    const bool was = m_connected;
    m_connected = false;
    if (was) {
        m_mayComeAgain.clear();
        for (const TTaken &t : m_taken)
            if (m_clock.elapsed() - t.AtMs <= againWindowMs)
                m_mayComeAgain.push_back(t.Key);
        m_taken.clear();
    }
    if (m_stopping || m_reconnect->isActive())
        return;
    // Some brokers that read only 3.1.1 close the connection at an MQTT 5 CONNECT rather than
    // answer it; that is their answer, as a refused protocol version is.
    if (v5() && !m_answered && rc == MOSQ_ERR_CONN_LOST)
        return speak311();
    // A broker closes a connection it has just taken when another client connects with the same
    // ClientId (an MQTT 5 broker may say so). Taking the session straight back would have the two
    // take it from each other all the time, each losing what the broker holds for it; so the
    // pause goes on growing until a connection lasts. Three such closes in a row are told, so
    // that a broker restarted twice in quick succession is not taken for another client.
    const bool soon = was && rc == MOSQ_ERR_CONN_LOST && m_since.elapsed() < soonMs;
    m_closedSoon = soon ? m_closedSoon + 1 : 0;
    if (was && !soon && !m_takenOver)
        m_pauseMs = 0;
    m_pauseMs = m_pauseMs == 0 ? firstPauseMs : std::min(m_pauseMs * 2, longestPauseMs);
    if (m_takenOver)
        m_pauseMs = longestPauseMs;
    const int pause = m_pauseMs + int(QRandomGenerator::global()->bounded(m_pauseMs / 4 + 1));
    const TMqttConfig &m = m_config.Mqtt;
    const int next = (m_broker + 1) % int(m.Brokers.size());
    if (m_takenOver || m_closedSoon >= 3) {
        if (!m_takenOverTold)
            log(QStringLiteral("%1; each bridge needs its own ClientId (or Prefix). Trying again with "
                               "growing pauses")
                    .arg((m_takenOver ? QStringLiteral("the broker gave this bridge's session to another "
                                                       "client with the ClientId %1")
                                      : QStringLiteral("the broker closes the connection soon after each "
                                                       "connection, as it does when another client has the "
                                                       "ClientId %1"))
                             .arg(m.ClientId)));
        m_takenOverTold = true;
    } else if (!m_awayTold.contains(m_broker)) {
        // Each broker's absence is told once until the bridge is on a broker again.
        log(QStringLiteral("the broker at %1:%2 %3; %4")
                .arg(m.Brokers[m_broker].Host)
                .arg(m.Brokers[m_broker].Port)
                .arg(m_tlsFault.isEmpty() && rc != MOSQ_ERR_TLS
                         ? QStringLiteral("is away (%1)").arg(brokerError(rc))
                         : QStringLiteral("failed TLS: %1")
                               .arg(m_tlsFault.isEmpty() ? brokerError(rc) : m_tlsFault),
                     next == m_broker
                         ? QStringLiteral("trying again with growing pauses")
                         : QStringLiteral("trying %1 next, with growing pauses").arg(m.Url(next))));
    }
    m_takenOver = false;
    m_tlsFault.clear();
    m_awayTold.insert(m_broker);
    m_broker = next;
    m_reconnect->start(pause);
}

// libmosquitto tells a failed TLS handshake only in its log; the certificate's check says why.
void TMqttDoor::onLog(mosquitto *mosq, void *self, int level, const char *text)
{
    auto *door = static_cast<TMqttDoor *>(self);
    if (level != MOSQ_LOG_ERR || std::strncmp(text, "OpenSSL Error", 13) != 0 || !door->m_tlsFault.isEmpty())
        return;
    if (auto *ssl = static_cast<SSL *>(mosquitto_ssl_get(mosq))) {
        const long verified = SSL_get_verify_result(ssl);
        // The authority's check gives its own reason; the one rejection libmosquitto makes itself,
        // with no reason, is a certificate for another host.
        if (verified == X509_V_ERR_UNSPECIFIED) {
            door->m_tlsFault = QStringLiteral("its certificate is not for %1 (host name mismatch)")
                                   .arg(door->m_config.Mqtt.Brokers[door->m_broker].Host);
            return;
        }
        if (verified != X509_V_OK) {
            door->m_tlsFault = QStringLiteral("its certificate is refused: %1")
                                   .arg(QString::fromUtf8(X509_verify_cert_error_string(verified)));
            return;
        }
    }
    // "OpenSSL Error[0]: error:0A000086:SSL routines::certificate verify failed": the last part.
    door->m_tlsFault = QString::fromUtf8(text).section(u':', -1).trimmed();
}

void TMqttDoor::onConnect(mosquitto *, void *self, int rc, int, const mosquitto_property *)
{
    static_cast<TMqttDoor *>(self)->connected(rc);
}

void TMqttDoor::onDisconnect(mosquitto *, void *self, int rc, const mosquitto_property *)
{
    auto *door = static_cast<TMqttDoor *>(self);
    if (door->v5() && rc == MQTT_RC_SESSION_TAKEN_OVER)
        door->m_takenOver = true;
    if (!door->m_stopping)
        QTimer::singleShot(0, door, [door, rc] {
            if (mosquitto_socket(door->m_mosq) < 0)
                door->lost(rc == 0 ? MOSQ_ERR_CONN_LOST : rc);
        });
}

// Once the broker has the subscriptions, the session holds what is published while the bridge
// is away.
void TMqttDoor::onSubscribe(mosquitto *, void *self, int mid, int count, const int *granted,
                            const mosquitto_property *)
{
    auto *door = static_cast<TMqttDoor *>(self);
    const QString topic = door->m_subscriptions.take(mid);
    if (topic.isEmpty())
        return;
    if (count < 1 || granted[0] > 2)
        return door->log(QStringLiteral("the broker refused the subscription to %1").arg(topic));
    if (topic != QLatin1String(homeAssistantStatus))
        door->m_subscribed.append(topic);
    if (door->m_subscriptions.isEmpty())
        door->log(QStringLiteral("taking commands on %1").arg(door->m_subscribed.join(QStringLiteral(", "))));
}

void TMqttDoor::onMessage(mosquitto *, void *self, const mosquitto_message *message,
                          const mosquitto_property *props)
{
    TReply reply;
    char *topic = nullptr;
    void *data = nullptr;
    uint16_t length = 0;
    if (mosquitto_property_read_string(props, MQTT_PROP_RESPONSE_TOPIC, &topic, false)) {
        reply.Topic = topic;
        std::free(topic);
    }
    if (mosquitto_property_read_binary(props, MQTT_PROP_CORRELATION_DATA, &data, &length, false)) {
        reply.Correlation = QByteArray(static_cast<const char *>(data), length);
        std::free(data);
    }
    // Not copied: the payload is read before the handler returns, and may be refused for its size.
    static_cast<TMqttDoor *>(self)->message(
        QString::fromUtf8(message->topic),
        QByteArray::fromRawData(static_cast<const char *>(message->payload), message->payloadlen),
        message->retain, reply);
}

void TMqttDoor::speak311()
{
    const TMqttConfig &m = m_config.Mqtt;
    m_protocol = 4;
    mosquitto_int_option(m_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    QString why;
    if (!connectProperties(&why))
        log(why);
    log(QStringLiteral("the broker at %1:%2 speaks MQTT 3.1.1, not 5: it may send the bridge more than "
                       "PayloadLimit, and retained commands are told from others only as they arrive")
            .arg(m.Brokers[m_broker].Host)
            .arg(m.Brokers[m_broker].Port));
    m_reconnect->start(0);
}

void TMqttDoor::connected(int rc)
{
    const TMqttConfig &m = m_config.Mqtt;
    m_answered = true;
    if (v5() && (rc == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION || rc == CONNACK_REFUSED_PROTOCOL_VERSION))
        return speak311();
    if (rc != 0) {
        // Told once; the door goes on trying, for the broker's users may be changed.
        if (!m_refusalTold)
            log(QStringLiteral("the broker at %1:%2 refused the connection: %3; trying again with growing "
                               "pauses")
                    .arg(m.Brokers[m_broker].Host)
                    .arg(m.Brokers[m_broker].Port)
                    .arg(QString::fromUtf8(v5() ? mosquitto_reason_string(rc)
                                                : mosquitto_connack_string(rc))));
        m_refusalTold = true;
        m_awayTold.insert(m_broker);
        return;
    }
    m_connected = true;
    m_since.start();
    m_awayTold.clear();
    m_refusalTold = false;
    // Which broker of a list it is on, so that an operator sees a node's loss and the move.
    log(QStringLiteral("connected to %1 as %2%3, MQTT %4")
            .arg(m.Url(m_broker), m.ClientId,
                 m.Brokers.size() > 1
                     ? QStringLiteral(" (broker %1 of %2)").arg(m_broker + 1).arg(m.Brokers.size())
                     : QString(),
                 v5() ? QStringLiteral("5") : QStringLiteral("3.1.1")));
    m_subscriptions.clear();
    m_subscribed.clear();
    // A retained command comes again at every subscription: only a session's first is sent it, and
    // its flag is kept, so that it can be refused rather than run.
    for (const QString &topic :
         {m.Prefix + QStringLiteral("/+/+/set"), m.Prefix + QStringLiteral("/group/+/+/set"),
          QLatin1String(allPrefix) + QStringLiteral("/+/set")})
        subscribe(topic, MQTT_SUB_OPT_SEND_RETAIN_NEW | MQTT_SUB_OPT_RETAIN_AS_PUBLISHED);
    // Home Assistant says online when it starts, and then wants every configuration again; what
    // it retained from before is told by connecting anyway.
    if (m.Discovery)
        subscribe(QLatin1String(homeAssistantStatus), MQTT_SUB_OPT_SEND_RETAIN_NEVER);
    publish(m.Prefix + QStringLiteral("/status"), "online", true);
    tellMissed();
    tellAll();
}

// The results of jobs that finished while the broker was away, in the order they finished.
void TMqttDoor::tellMissed()
{
    if (m_missedFrom.isEmpty())
        return;
    bool from = false;
    for (const QJsonObject &r : m_outbox.FinishedSince(m_missedSinceMs)) {
        const QString job = r.value(QStringLiteral("job")).toString(),
                      sign = r.value(QStringLiteral("sign")).toString();
        from = from || (QStringList{job, sign} == m_missedFrom);
        if (!from || !m_config.Sign(sign))
            continue;
        TReply reply = m_replies.value(job);
        if (reply.Topic.isEmpty())
            reply = m_missedReplies.value(job);
        answer(signTopic(sign, "result"), r, reply);
        publishJson(signTopic(sign, "state"), r, true);
    }
    m_missedFrom.clear();
    m_missedReplies.clear();
    QFile::remove(untoldFile());
}

QString TMqttDoor::untoldFile() const
{
    return m_stateDir + QStringLiteral("/mqtt-untold");
}

void TMqttDoor::subscribe(const QString &topic, int options)
{
    int mid = 0;
    if (mosquitto_subscribe_v5(m_mosq, &mid, topic.toUtf8().constData(), 1, v5() ? options : 0, nullptr) ==
        MOSQ_ERR_SUCCESS)
        m_subscriptions.insert(mid, topic);
}

// Each sign's last state and the discovery configurations.
void TMqttDoor::tellAll()
{
    for (const TSignEntry &s : m_config.Signs) {
        QJsonObject last = m_outbox.LastResult(s.Name);
        if (last.isEmpty())
            continue;
        // The same keys as the state a finished job publishes.
        last.insert(QStringLiteral("sign"), s.Name);
        last.insert(
            QStringLiteral("command"),
            m_outbox.Job(last.value(QStringLiteral("job")).toString()).value(QStringLiteral("command")));
        publishJson(signTopic(s.Name, "state"), last, true);
    }
    announce();
}

void TMqttDoor::publish(const QString &topic, const QByteArray &payload, bool retain,
                        const QByteArray &correlation)
{
    if (!m_mosq)
        return;
    mosquitto_property *props = nullptr;
    if (v5() && !correlation.isEmpty())
        mosquitto_property_add_binary(&props, MQTT_PROP_CORRELATION_DATA, correlation.constData(),
                                      uint16_t(correlation.size()));
    mosquitto_publish_v5(m_mosq, nullptr, topic.toUtf8().constData(), int(payload.size()),
                         payload.constData(), 1, retain, props);
    mosquitto_property_free_all(&props);
    // Published from a handler, it leaves with the handler's acknowledgement; from elsewhere, now.
    QTimer::singleShot(0, this, &TMqttDoor::flush);
}

void TMqttDoor::publishJson(const QString &topic, const QJsonObject &object, bool retain,
                            const QByteArray &correlation)
{
    publish(topic, QJsonDocument(object).toJson(QJsonDocument::Compact), retain, correlation);
}

void TMqttDoor::answer(const QString &topic, const QJsonObject &object, const TReply &reply)
{
    publishJson(topic, object, false);
    if (!reply.Topic.isEmpty())
        publishJson(QString::fromUtf8(reply.Topic), object, false, reply.Correlation);
}

// With the prefix "velmar", "velmar/A/send/set" gives the sign A and the command "send", and
// "velmar/group/hall/send/set" the group "hall". Whatever fits no form comes back with the default
// kind, which message() ignores.
TMqttDoor::TTopic TMqttDoor::ReadTopic(const QString &prefix, const QString &topic)
{
    TTopic t;
    const QString all = QLatin1String(allPrefix) + u'/';
    QStringList levels;
    // Tested before the prefix: with the prefix "velmar", "velmar/all/send/set" fits both and
    // would otherwise be read as a command for a sign called "all".
    if (topic.startsWith(all))
        levels = topic.mid(all.size()).split(u'/');
    else if (topic.startsWith(prefix + u'/'))
        levels = topic.mid(prefix.size() + 1).split(u'/');
    else
        return t;
    // Keeps out the door's own topics, which end in "state", "result" or "status".
    if (levels.isEmpty() || levels.last() != u"set")
        return t;
    if (topic.startsWith(all) && levels.size() == 2) {
        t.Kind = TTopic::Kind::All;
        t.Command = levels[0];
    } else if (!topic.startsWith(all) && levels.size() == 3) {
        t.Kind = TTopic::Kind::Sign;
        t.Target = levels[0];
        t.Command = levels[1];
    } else if (!topic.startsWith(all) && levels.size() == 4 && levels[0] == u"group") {
        t.Kind = TTopic::Kind::Group;
        t.Target = levels[1];
        t.Command = levels[2];
    }
    return t;
}

bool TMqttDoor::ReadPayload(const QString &command, const QByteArray &payload, int limit, QJsonObject &fields,
                            QString *error)
{
    if (payload.size() > limit) {
        *error =
            QStringLiteral("the payload is %1 bytes, over the limit of %2").arg(payload.size()).arg(limit);
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(payload);
    if (utf8.hasError()) {
        *error = QStringLiteral("the payload is not UTF-8");
        return false;
    }
    const QString trimmed = text.trimmed();
    fields = {};
    if (trimmed.startsWith(u'{')) {
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(trimmed.toUtf8(), &e);
        if (e.error != QJsonParseError::NoError) {
            *error =
                QStringLiteral("the payload is not JSON: %1 at byte %2").arg(e.errorString()).arg(e.offset);
            return false;
        }
        fields = doc.object();
        return true;
    }
    if (trimmed.isEmpty())
        return true;
    // A message as its block lines, one a line.
    if (command == u"send" || command == u"schedule") {
        QJsonArray lines;
        QStringList split = text.split(u'\n');
        while (!split.isEmpty() && split.last().trimmed().isEmpty())
            split.removeLast();
        for (QString line : std::as_const(split)) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            lines.append(line);
        }
        fields.insert(QStringLiteral("lines"), lines);
        return true;
    }
    const QString operand = TCommandRequest::Operand(command);
    if (!operand.isEmpty()) {
        fields.insert(operand, TCommandRequest::OperandValue(command, trimmed));
        return true;
    }
    *error = QStringLiteral("the payload of %1 is JSON with the fields of its request, not \"%2\"")
                 .arg(command, trimmed.left(40));
    return false;
}

void TMqttDoor::refuse(const TTopic &topic, const QString &sign, const QString &reason, const TReply &reply,
                       const QJsonArray &problems)
{
    QJsonObject r{{QStringLiteral("command"), topic.Command},
                  {QStringLiteral("result"), QStringLiteral("refused")},
                  {QStringLiteral("reason"), reason},
                  {QStringLiteral("finished"), now()}};
    if (!problems.isEmpty())
        r.insert(QStringLiteral("problems"), problems);
    if (topic.Kind == TTopic::Kind::Group) {
        r.insert(QStringLiteral("group"), topic.Target);
        return answer(m_config.Mqtt.Prefix + QStringLiteral("/group/") + topic.Target +
                          QStringLiteral("/result"),
                      r, reply);
    }
    r.insert(QStringLiteral("sign"), sign);
    answer(signTopic(sign, "result"), r, reply);
}

void TMqttDoor::message(const QString &topicText, const QByteArray &payload, bool retained,
                        const TReply &asked)
{
    if (topicText == QLatin1String(homeAssistantStatus)) {
        if (!retained && payload == "online")
            tellAll();
        return;
    }
    const TTopic topic = ReadTopic(m_config.Mqtt.Prefix, topicText);
    if (topic.Kind == TTopic::Kind::None)
        return;
    QStringList signs;
    if (topic.Kind == TTopic::Kind::All) {
        for (const TSignEntry &s : m_config.Signs)
            signs.append(s.Name);
    } else if (topic.Kind == TTopic::Kind::Sign) {
        // Nobody may make the bridge publish under a name it does not serve.
        if (!m_config.Sign(topic.Target)) {
            log(QStringLiteral("%1: no sign is called \"%2\"").arg(topicText, topic.Target.left(64)));
            return;
        }
        signs.append(topic.Target);
    } else if (!m_config.Group(topic.Target)) {
        log(QStringLiteral("%1: no group is called \"%2\"").arg(topicText, topic.Target.left(64)));
        return;
    }
    // An answer published where commands or configurations are read would be taken for one.
    TReply reply = asked;
    QString replyFault;
    if (!reply.Topic.isEmpty() &&
        (reply.Topic.endsWith("/set") || reply.Topic.startsWith("homeassistant/"))) {
        replyFault = QStringLiteral("the Response Topic %1 is where commands or configurations are read; "
                                    "no answer goes there")
                         .arg(QString::fromUtf8(reply.Topic.left(200)));
        reply = {};
    }
    // One answer for the group, one for each sign otherwise.
    auto refuseAll = [&](const QString &reason) {
        if (topic.Kind == TTopic::Kind::Group)
            return refuse(topic, {}, reason, reply);
        for (const QString &sign : std::as_const(signs))
            refuse(topic, sign, reason, reply);
    };
    if (!replyFault.isEmpty())
        return refuseAll(replyFault);
    const QByteArray key =
        topicText.toUtf8() + '\0' + QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    if (retained) {
        // 3.1.1 sends a retained message at every subscription; it is answered once a run.
        if (!v5()) {
            if (m_retainedTold.contains(key))
                return;
            m_retainedTold.insert(key);
        }
        return refuseAll(
            QStringLiteral("the command was published retained, and a retained command would run "
                           "again at every connection; it is not taken. Clear it with an empty "
                           "retained message on %1")
                .arg(topicText));
    }
    // What the broker delivers again comes first after a new connection, in the order it was
    // taken; a command taken again would reach the sign twice. The first command that is no such
    // repeat ends the watch.
    if (!m_mayComeAgain.empty()) {
        const auto again = std::find(m_mayComeAgain.begin(), m_mayComeAgain.end(), key);
        if (again != m_mayComeAgain.end()) {
            m_mayComeAgain.erase(m_mayComeAgain.begin(), again + 1);
            log(QStringLiteral("%1: the broker delivered again a command taken before the connection was "
                               "lost; it is not sent twice")
                    .arg(topicText));
            return;
        }
        m_mayComeAgain.clear();
    }
    if (!TCommandRequest::IsCommand(topic.Command))
        return refuseAll(
            QStringLiteral("no command is called \"%1\"; there are %2")
                .arg(topic.Command.left(64), TCommandRequest::Commands().join(QStringLiteral(", "))));
    TJobRequest request;
    QString why;
    if (!ReadPayload(topic.Command, payload, m_config.Mqtt.PayloadLimit, request.Fields, &why))
        return refuseAll(why);
    if (m_outbox.Pending() >= m_config.Mqtt.QueueLimit)
        return refuseAll(
            QStringLiteral("the outbox holds %1 jobs not yet sent, its limit; the command is not taken")
                .arg(m_outbox.Pending()));
    request.Command = topic.Command;
    request.Client = QStringLiteral("mqtt");
    bool taken = false;
    auto remember = qScopeGuard([&] {
        if (!taken)
            return;
        const qint64 now = m_clock.elapsed();
        while (!m_taken.empty() && (m_taken.size() >= takenKept || now - m_taken.front().AtMs > againWindowMs))
            m_taken.pop_front();
        m_taken.push_back({key, now});
    });
    auto submit = [&](const QString &sign) {
        const TSubmitResult result = m_outbox.Submit(request);
        if (result.Status == TSubmitResult::Status::Accepted) {
            taken = true;
            m_commands.insert(result.Job, topic.Command);
            if (!reply.Topic.isEmpty())
                m_replies.insert(result.Job, reply);
        } else {
            refuse(topic, sign, result.Reason, reply, result.Problems);
        }
    };
    if (topic.Kind == TTopic::Kind::Group) {
        request.Group = true;
        request.Target = topic.Target;
        return submit({});
    }
    for (const QString &sign : std::as_const(signs)) {
        request.Target = sign;
        submit(sign);
    }
}

void TMqttDoor::finished(const QString &job, const QString &sign, const QString &result,
                         const QString &reason)
{
    if (!m_connected) {
        // Told from the outbox on connecting, from this one on; the time allows for the clocks of
        // the two and for what finished in the same moment.
        if (m_missedFrom.isEmpty()) {
            m_missedFrom = {job, sign};
            m_missedSinceMs = QDateTime::currentMSecsSinceEpoch() - 5000;
            // Kept in the state folder too, so that a restart meanwhile still tells them.
            QSaveFile out(untoldFile());
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(QStringLiteral("%1\t%2\t%3\n").arg(m_missedSinceMs).arg(job, sign).toUtf8()) < 0 ||
                !out.commit())
                log(QStringLiteral("%1 cannot be written: %2; results that finish while the broker is away "
                                   "are told only if the bridge runs until it is back")
                        .arg(untoldFile(), out.errorString()));
        }
        return;
    }
    QString command = m_commands.value(job);
    if (command.isEmpty())
        command = m_outbox.Job(job).value(QStringLiteral("command")).toString();
    const QJsonObject r{{QStringLiteral("job"), job},         {QStringLiteral("sign"), sign},
                        {QStringLiteral("command"), command}, {QStringLiteral("result"), result},
                        {QStringLiteral("reason"), reason},   {QStringLiteral("finished"), now()}};
    answer(signTopic(sign, "result"), r, m_replies.value(job));
    publishJson(signTopic(sign, "state"), r, true);
}

// Home Assistant's configurations, retained, one for each entity of each sign. What the bridge
// has left retained before (configurations and states, under this prefix or an earlier one, in
// the list in the state folder) and no longer has is cleared with an empty retained message.
void TMqttDoor::announce()
{
    const TMqttConfig &m = m_config.Mqtt;
    const QString availability = m.Prefix + QStringLiteral("/status");
    struct TEntity {
        const char *Component;
        const char *Object;
    };
    static const TEntity entities[] = {{"text", "message"},
                                       {"button", "activate"},
                                       {"number", "scroll_speed"},
                                       {"number", "flash_rate"},
                                       {"sensor", "result"}};
    // Escaped, and joined by "__", which no escaped text holds: names and prefixes that differ
    // (shop.window, shop_window) never share an id or a topic.
    auto deviceId = [&](const QString &sign) {
        return TMqttConfig::Escaped(m.Prefix) + QStringLiteral("__") + TMqttConfig::Escaped(sign);
    };
    auto configTopic = [&](const QString &sign, const TEntity &e) {
        return QStringLiteral("homeassistant/%1/%2/%3/config")
            .arg(QLatin1String(e.Component), deviceId(sign), QLatin1String(e.Object));
    };
    const QString listFile = m_stateDir + QStringLiteral("/mqtt-discovery");
    QStringList before;
    QFile f(listFile);
    if (f.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.contains(u'/')) {
                before.append(line);
                continue;
            }
            // Written by an earlier version: the names of the signs it announced, by ids of
            // this prefix with every other character as "_".
            static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_-]"));
            QString node = m.Prefix, sign = line;
            node.replace(other, QStringLiteral("_"));
            sign.replace(other, QStringLiteral("_"));
            for (const TEntity &e : entities)
                before.append(QStringLiteral("homeassistant/%1/%2_%3/%4/config")
                                  .arg(QLatin1String(e.Component), node, sign, QLatin1String(e.Object)));
        }
    QStringList now{availability};
    for (const TSignEntry &s : m_config.Signs) {
        now.append(signTopic(s.Name, "state"));
        if (m.Discovery)
            for (const TEntity &e : entities)
                now.append(configTopic(s.Name, e));
    }
    for (const QString &topic : std::as_const(before))
        if (!now.contains(topic))
            publish(topic, {}, true);
    const QJsonObject origin{{QStringLiteral("name"), QStringLiteral("velmar-bridge")},
                             {QStringLiteral("sw_version"), QStringLiteral(VELMAR_VERSION)}};
    for (const TSignEntry &s : m_config.Signs) {
        if (!m.Discovery)
            break;
        const QString sign = s.Name;
        const QString id = deviceId(sign);
        const QJsonObject device{{QStringLiteral("identifiers"), QJsonArray{id}},
                                 {QStringLiteral("name"), sign},
                                 {QStringLiteral("model"), QStringLiteral("LED message sign")}};
        auto base = [&](const QString &name, const char *object) {
            return QJsonObject{
                {QStringLiteral("name"), name},
                {QStringLiteral("unique_id"), id + QStringLiteral("__") + QLatin1String(object)},
                {QStringLiteral("availability_topic"), availability},
                {QStringLiteral("payload_available"), QStringLiteral("online")},
                {QStringLiteral("payload_not_available"), QStringLiteral("offline")},
                {QStringLiteral("qos"), 1},
                {QStringLiteral("device"), device},
                {QStringLiteral("origin"), origin}};
        };
        QJsonObject text = base(QStringLiteral("Message"), "message");
        text.insert(QStringLiteral("command_topic"), signTopic(sign, "send/set"));
        // The text becomes one block, as render makes it, and is held to what render takes.
        text.insert(QStringLiteral("command_template"),
                    QStringLiteral("{\"blocks\":[{\"text\":{{ value | tojson }}}]}"));
        text.insert(QStringLiteral("max"), MessageTextLimit);
        text.insert(QStringLiteral("pattern"), MessageTextPattern());
        QJsonObject button = base(QStringLiteral("Show message %1").arg(m.ActivateMessage), "activate");
        button.insert(QStringLiteral("command_topic"), signTopic(sign, "activate/set"));
        button.insert(QStringLiteral("payload_press"),
                      QStringLiteral("{\"number\":%1}").arg(m.ActivateMessage));
        auto number = [&](const QString &name, const char *object, const char *command, int max) {
            QJsonObject n = base(name, object);
            n.insert(QStringLiteral("command_topic"), signTopic(sign, command));
            n.insert(QStringLiteral("command_template"), QStringLiteral("{{ value | int }}"));
            n.insert(QStringLiteral("min"), 0);
            n.insert(QStringLiteral("max"), max);
            n.insert(QStringLiteral("step"), 1);
            n.insert(QStringLiteral("mode"), QStringLiteral("box"));
            return n;
        };
        QJsonObject sensor = base(QStringLiteral("Last result"), "result");
        sensor.insert(QStringLiteral("state_topic"), signTopic(sign, "state"));
        sensor.insert(QStringLiteral("value_template"), QStringLiteral("{{ value_json.result }}"));
        sensor.insert(QStringLiteral("json_attributes_topic"), signTopic(sign, "state"));
        const QJsonObject configs[] = {
            text, button, number(QStringLiteral("Scroll speed"), "scroll_speed", "scroll-speed/set", 3),
            number(QStringLiteral("Flash rate"), "flash_rate", "flash-rate/set", 2), sensor};
        for (size_t i = 0; i < std::size(entities); ++i)
            publishJson(configTopic(sign, entities[i]), configs[i], true);
    }
    if (now == before)
        return;
    QDir().mkpath(m_stateDir);
    QSaveFile out(listFile);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(now.join(u'\n').toUtf8() + '\n');
        if (out.commit())
            return;
    }
    log(QStringLiteral("%1 cannot be written: %2; what leaves the configuration stays announced")
            .arg(listFile, out.errorString()));
}

QString TMqttDoor::MessageTextPattern()
{
    // The characters a message's text may take to a sign, as ranges; the backslash besides, which
    // ends a block's text. All lie in the basic plane, so max counts them as the line does.
    const TSignCharset charset(MessageFrameCodes());
    auto takes = [&](char32_t c) {
        const char16_t u[] = {char16_t(c)};
        return c != u'\\' && !charset.Find(QStringView(u, 1)).Found();
    };
    auto put = [](char32_t c) {
        return c < 0x100 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                         : QString(QChar(char16_t(c)));
    };
    QString ranges;
    for (char32_t c = 0; c < 0xd800; ++c) {
        if (!takes(c))
            continue;
        char32_t last = c;
        while (last + 1 < 0xd800 && takes(last + 1))
            ++last;
        ranges += last == c ? put(c) : put(c) + u'-' + put(last);
        c = last;
    }
    // Home Assistant matches it from the start, where "$" would also take a text that ends in a
    // line break; the look-ahead ends it.
    return QStringLiteral("^[") + ranges + QStringLiteral("]*(?![\\s\\S])");
}
