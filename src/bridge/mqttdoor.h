// SPDX-License-Identifier: MIT
#pragma once

#include "bridgeconfig.h"
#include "core/blockinfo.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <deque>
#include <QStringList>

class QSocketNotifier;
class QTimer;
class TOutbox;
struct mosquitto;
struct mosquitto_message;
struct mqtt5__property;
typedef struct mqtt5__property mosquitto_property;

// The bridge's MQTT door: commands published to PREFIX/SIGN/COMMAND/set, PREFIX/group/GROUP/
// COMMAND/set and velmar/all/COMMAND/set become jobs in the outbox; results and the last state of
// each sign go back to the broker, with the discovery configurations of Home Assistant.
// libmosquitto runs on the event loop: its socket is watched, and it writes only when the door
// says so, which is how a command's acknowledgement leaves only after its job is stored.
class TMqttDoor : public QObject {
    Q_OBJECT
public:
    TMqttDoor(const TBridgeConfig &config, TOutbox &outbox, const QString &stateDir,
              QObject *parent = nullptr);
    ~TMqttDoor() override;

    // Reads the password and starts connecting; the door goes on trying while the broker is away.
    // False with the reason for what cannot work at all (the password file).
    bool Start(QString *error);
    // Says offline and leaves the broker.
    void Stop();
    bool Connected() const { return m_connected; }

    // What a command's topic asks: a sign's, a group's, or every sign's (all).
    struct TTopic {
        enum class Kind { None, Sign, Group, All } Kind = Kind::None;
        QString Target;
        QString Command;
    };
    static TTopic ReadTopic(const QString &prefix, const QString &topic);
    // What the discovered text entity takes: the text of one Scroll block, whose line
    // (Scroll \TEXT\.) holds at most a block line's characters.
    static constexpr int MessageTextLimit = BlockLineWindow - 10;
    static QString MessageTextPattern();
    // The request's fields from a payload, as the HTTP body gives them; false with the reason.
    static bool ReadPayload(const QString &command, const QByteArray &payload, int limit, QJsonObject &fields,
                            QString *error);

    // Where a publisher asked for the answer (MQTT 5's Response Topic and Correlation Data).
    struct TReply {
        QByteArray Topic;
        QByteArray Correlation;
    };

private:
    static void onLog(mosquitto *, void *self, int level, const char *text);
    static void onConnect(mosquitto *, void *self, int rc, int flags, const mosquitto_property *props);
    static void onDisconnect(mosquitto *, void *self, int rc, const mosquitto_property *props);
    static void onMessage(mosquitto *, void *self, const mosquitto_message *message,
                          const mosquitto_property *props);
    static void onSubscribe(mosquitto *, void *self, int mid, int count, const int *granted,
                            const mosquitto_property *props);

    void connectNow();
    void watch();
    void unwatch();
    void lost(int rc);
    void readable();
    void flush();
    void quickAck();
    void connected(int rc);
    void message(const QString &topic, const QByteArray &payload, bool retained, const TReply &reply);
    void publish(const QString &topic, const QByteArray &payload, bool retain,
                 const QByteArray &correlation = {});
    void publishJson(const QString &topic, const QJsonObject &object, bool retain,
                     const QByteArray &correlation = {});
    // Also to the publisher's Response Topic, with its Correlation Data.
    void answer(const QString &topic, const QJsonObject &object, const TReply &reply);
    bool connectProperties(QString *error);
    void tellAll();
    void tellMissed();
    QString untoldFile() const;
    void refuse(const TTopic &topic, const QString &sign, const QString &reason, const TReply &reply,
                const QJsonArray &problems = {});
    void subscribe(const QString &topic, int options);
    bool v5() const { return m_protocol == 5; }
    void speak311();
    void finished(const QString &job, const QString &sign, const QString &result, const QString &reason);
    void announce();
    QString signTopic(const QString &sign, const char *leaf) const;
    void log(const QString &line) const;

    TBridgeConfig m_config;
    TOutbox &m_outbox;
    QString m_stateDir;
    mosquitto *m_mosq = nullptr;
    QByteArray m_password;
    QSocketNotifier *m_read = nullptr;
    QSocketNotifier *m_write = nullptr;
    QTimer *m_misc = nullptr;      // keep-alive and, with TLS, what the TLS layer holds
    QTimer *m_reconnect = nullptr; // the pause before the next attempt
    int m_pauseMs = 0;
    int m_broker = 0; // of the list, the one connected to or tried next
    bool m_connected = false;
    bool m_answered = false; // the broker has answered this connection's CONNECT
    QSet<int> m_awayTold;    // brokers whose absence is told in this outage
    bool m_refusalTold = false;
    bool m_stopping = false;
    int m_protocol = 5;       // MQTT 5 until the broker says it speaks 3.1.1 only
    bool m_takenOver = false; // the broker gave the session to another client
    bool m_takenOverTold = false;
    QString m_tlsFault;                  // why the TLS handshake failed, from libmosquitto's log
    int m_closedSoon = 0;                // connections in a row the broker closed soon after taking them
    QElapsedTimer m_since;               // the connection's age
    QSet<QByteArray> m_retainedTold;     // 3.1.1: retained commands already answered this run
    // Commands taken lately (topic and payload), and those taken shortly before the last connection
    // was lost: the broker may not have had their acknowledgement, and delivers them again first.
    struct TTaken {
        QByteArray Key;
        qint64 AtMs;
    };
    std::deque<TTaken> m_taken;
    std::deque<QByteArray> m_mayComeAgain;
    QElapsedTimer m_clock;
    QHash<int, QString> m_subscriptions; // asked for and not yet granted, by message id
    QStringList m_subscribed;
    QHash<QString, QString> m_commands; // command of each unfinished job this door submitted
    QHash<QString, TReply> m_replies;   // where each unfinished job's publisher wants its results
    // The first result that finished while the broker was away (job, sign), from about when.
    QStringList m_missedFrom;
    qint64 m_missedSinceMs = 0;
    QHash<QString, TReply> m_missedReplies; // of jobs that finished meanwhile
};
