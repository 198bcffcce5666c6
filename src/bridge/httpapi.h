// SPDX-License-Identifier: MIT
#pragma once

#include "bridgeconfig.h"
#include "httprouter.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <functional>

class TOutbox;
struct TSubmitResult;
struct THttpRequest;
class TTokenStore;
class QTcpServer;
class QTcpSocket;

// The bridge's HTTP door: the routes of the API, tokens, and the guard every connection passes
// (a time limit per request, a size limit per body, a cap on connections).
class THttpApi : public QObject {
    Q_OBJECT
public:
    THttpApi(const TBridgeConfig &config, TOutbox &outbox, TTokenStore &tokens, QObject *parent = nullptr);
    ~THttpApi() override;

    // Listens where the configuration says (port 0: a free one), with TLS when it names a
    // certificate and key. False with the reason.
    bool Listen(QString *error);
    quint16 Port() const;
    QString Where() const; // "http://127.0.0.1:8023"

    // The OpenAPI description of every route, one operation for each command and target with
    // the command's own fields.
    QJsonObject Description() const;
    // Other doors (the web page) add their routes here.
    THttpRouter &Router() { return m_router; }
    // Another way to tell who asks (a web page's session), tried when a request carries no
    // bearer token: the token the caller stands for, or nullptr; an authenticator that knows the
    // caller but refuses the request sets refusal's Status and body, which is then the answer.
    using TAuthenticator = std::function<const TToken *(const THttpCall &, THttpReply &refusal)>;
    void AddAuthenticator(TAuthenticator authenticator) { m_authenticators.append(std::move(authenticator)); }
    // Sees every routed answer before it goes out (a door adding validators or answering 304).
    using TReplyFilter = std::function<void(const THttpCall &, THttpReply &)>;
    void AddReplyFilter(TReplyFilter filter) { m_filters.append(std::move(filter)); }
    TTokenStore &Tokens() { return m_tokens; }
    // How long to hold back the answer to a failed sign-in from peer: longer with each failure,
    // and the failures of one peer are answered one after another, however many come at once.
    int FailurePause(const QHostAddress &peer);
    // Whether token may see or send to the sign or group a job is for.
    bool MayReach(const TToken &token, const QJsonObject &job) const;
    // Whether token may reach every sign on the line of sign: only then may it name another
    // address than the sign's own.
    bool ReachesLine(const TToken &token, const TSignEntry &sign) const;

private:
    struct TConnection;
    struct TPeer {
        int Failures = 0;
        QElapsedTimer Since;
        qint64 Turn = 0; // when, on the monotonic clock, its next token may be tried
        int Queued = 0;  // requests waiting for their turn
    };

    void accept();
    void readFrom(TConnection *c);
    // pauseHeld: it waited for its peer's turn after earlier failed sign-ins, and this pause is
    // kept for its answer should it fail too; -1 when it did not wait.
    void handle(TConnection *c, const THttpRequest &request, int pauseHeld = -1);
    static int pauseAfter(int failures);
    int failed(const QHostAddress &peer, bool queue);
    void addRoutes();
    void send(TConnection *c, const THttpReply &reply, bool head, bool close);
    void cutOff(TConnection *c, int status, const QString &why);
    void drop(QTcpSocket *socket);
    THttpReply submit(THttpCall &call, bool group);
    // Why token may not send command with fields to signs: it names an address other than a
    // sign's own (or 0, all of them) on a line the token does not wholly reach; empty when it may.
    QString outOfReach(const TToken &token, const QString &command, const QStringList &signs,
                       const QJsonObject &fields) const;
    // The field that names the address a command goes to ("address", "current", "start").
    static QString addressField(const QString &command);
    static THttpReply submitted(const TSubmitResult &result);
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
    QHash<QString, int> m_perAddress; // open connections by peer address
    QHash<QString, TPeer> m_peers;
    QElapsedTimer m_clock;
    QList<TAuthenticator> m_authenticators;
    QList<TReplyFilter> m_filters;
};
