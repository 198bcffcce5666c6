// SPDX-License-Identifier: MIT
#pragma once

#include "bridgeconfig.h"
#include "httprouter.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <functional>

class TOutbox;
class TTokenStore;
class QTcpServer;
class QTcpSocket;

// The bridge's HTTP door: the routes of the API, tokens, and the guard every connection passes
// (a time limit per request, a size limit per body, a cap on connections).
class THttpApi : public QAbstractHttpServer {
    Q_OBJECT
public:
    THttpApi(const TBridgeConfig &config, TOutbox &outbox, TTokenStore &tokens, QObject *parent = nullptr);
    ~THttpApi() override;

    // Listens where the configuration says (port 0: a free one), with TLS when it names a
    // certificate and key. False with the reason.
    bool Listen(QString *error);
    quint16 Port() const;
    QString Where() const; // "http://127.0.0.1:8023"

    // Other doors (the web page) add their routes here.
    THttpRouter &Router() { return m_router; }
    // Another way to tell who asks (a web page's session), tried when a request carries no
    // bearer token: the token the caller stands for, or nullptr; an authenticator that knows the
    // caller but refuses the request sets refusal's Status and body, which is then the answer.
    using TAuthenticator = std::function<const TToken *(const THttpCall &, THttpReply &refusal)>;
    void AddAuthenticator(TAuthenticator authenticator) { m_authenticators.append(std::move(authenticator)); }
    TTokenStore &Tokens() { return m_tokens; }
    // How long to hold back the answer to a failed sign-in from peer: longer with each failure.
    int FailurePause(const QHostAddress &peer);
    // Whether token may see or send to the sign or group a job is for.
    bool MayReach(const TToken &token, const QJsonObject &job) const;

    // Called by the guarded listener for every connection it hands over.
    void Watch(QTcpSocket *socket);
    bool Full() const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct TConnection;
    struct TPeer {
        int Failures = 0;
        QElapsedTimer Since;
    };

    void addRoutes();
    // The routes' description, with each command's fields.
    QJsonObject description() const;
    void send(QTcpSocket *socket, const THttpReply &reply, bool head, bool close);
    void cutOff(QTcpSocket *socket, int status, const QString &why);
    void drop(QTcpSocket *socket);
    THttpReply submit(THttpCall &call, bool group);
    THttpReply listSigns(const THttpCall &call) const;
    THttpReply listGroups(const THttpCall &call) const;
    THttpReply check(THttpCall &call);
    THttpReply preview(THttpCall &call);
    // The body as a JSON object; false with the reply to give.
    bool readBody(const THttpCall &call, QJsonObject &body, THttpReply &refusal) const;

    TBridgeConfig m_config;
    TOutbox &m_outbox;
    TTokenStore &m_tokens;
    THttpRouter m_router;
    QTcpServer *m_listener = nullptr;
    bool m_tls = false;
    QHash<QTcpSocket *, TConnection *> m_connections;
    QHash<QString, TPeer> m_peers;
    QList<TAuthenticator> m_authenticators;
};
