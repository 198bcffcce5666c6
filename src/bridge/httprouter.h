// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <utility>

struct TToken;
struct THttpReply;

// One request as a handler sees it.
struct THttpCall {
    QByteArray Method; // "GET", "POST" …
    QString Path;
    QUrlQuery Query;
    QMap<QString, QString> Captures; // the pattern's :name segments
    QList<std::pair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    QHostAddress Peer;
    bool Secure = false;
    const TToken *Token = nullptr; // set for routes that need one
    // Gives the answer later, for a handler that returned THttpReply::Later().
    std::function<void(const THttpReply &)> Answer;

    QByteArray Header(const QByteArray &name) const; // case-insensitive; empty when absent
};

struct THttpReply {
    int Status = 200;
    QByteArray ContentType = "application/json";
    QByteArray Body;
    QList<std::pair<QByteArray, QByteArray>> Headers;
    int DelayMs = 0;       // held back this long, as after a failed sign-in
    bool Deferred = false; // the handler answers through THttpCall::Answer

    static THttpReply Later()
    {
        THttpReply r;
        r.Deferred = true;
        return r;
    }

    static THttpReply Json(int status, const QJsonObject &body);
    // {"error": "...", "reasons": [...], "problems": [...]}: a refusal with its reasons, one a
    // line, and the same as problems; without problems given, each reason is one with its
    // "message" alone.
    static THttpReply Error(int status, const QString &reasons, const QJsonArray &problems = {});
};

// Routes by method and path pattern ("/api/v1/signs/:name/:command"), each with what the API
// description says of it. Doors add their routes here.
class THttpRouter {
public:
    using THandler = std::function<THttpReply(THttpCall &)>;
    struct TRoute {
        QByteArray Method;
        QString Pattern;
        bool NeedsToken = true;
        QString Summary;
        QList<int> Answers; // the status codes it gives, for the description
        THandler Handler;
        // What a 200 carries, for the description; empty: a JSON object, or for the web page's
        // files the type their name says.
        QByteArray Produces = {};
    };

    void Add(TRoute route)
    {
        m_segments.append(route.Pattern.split(u'/'));
        m_routes.append(std::move(route));
    }
    const QList<TRoute> &Routes() const { return m_routes; }

    // The route for method and path, with its captures; nullptr when none, and then allowed
    // lists the methods of the routes that match the path, for 405.
    const TRoute *Match(const QByteArray &method, const QString &path, QMap<QString, QString> &captures,
                        QStringList &allowed) const;

    // An OpenAPI 3.0 document of the routes, served from server: every answer with what it
    // carries, an error as the schema Error.
    QJsonObject Description(const QString &title, const QString &version, const QString &server) const;
    // The description of one operation of route, as Description writes it; its operationId.
    static QJsonObject Operation(const TRoute &route, const QString &operationId);
    // "getJobsById" for GET /api/v1/jobs/:id.
    static QString OperationId(const QByteArray &method, const QString &pattern);

private:
    QList<TRoute> m_routes;
    QList<QStringList> m_segments; // each route's pattern, split once rather than at every request
};
