// SPDX-License-Identifier: MIT
#pragma once

#include "httprouter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>

class THttpApi;
class TTokenStore;
struct TToken;

// The bridge's web page: its files, built into the program, and the sessions that a sign-in
// with a token opens. A session rides on an HttpOnly, SameSite=Strict cookie; every request
// that changes something must also carry the session's anti-forgery token and, where the
// browser names one, come from the page's own origin.
class TWebPage {
public:
    TWebPage(THttpApi &api, TTokenStore &tokens);

    // The token of the session the call carries, for the API's routes; nullptr when it carries
    // none, and also the answer to give (403) when it fails the anti-forgery checks.
    const TToken *SessionToken(const THttpCall &call, THttpReply &refusal);

    // Sessions end after this long without a request, and at the latest after MaxAgeMs.
    static constexpr qint64 IdleMs = 2 * 60 * 60 * 1000;
    static constexpr qint64 MaxAgeMs = 12 * 60 * 60 * 1000;
    static constexpr int MaxSessions = 1000;
    // Requests the page makes by itself (its refreshes) carry this header: they do not keep a
    // session alive, only what a person does does.
    static constexpr QByteArrayView BackgroundHeader = "X-Velmar-Background";
    // "velmar_session_PORT": cookies do not tell ports apart, so two bridges on one host would
    // otherwise overwrite each other's session.
    QByteArray CookieName() const;

private:
    struct TSession {
        QString TokenName;
        QByteArray Csrf;
        QElapsedTimer Opened, Used;
    };

    void addRoutes(THttpRouter &router);
    THttpReply signIn(const THttpCall &call);
    THttpReply signOut(const THttpCall &call);
    THttpReply current(const THttpCall &call);
    // The session the call's cookie names, still alive and with its token still kept; nullptr
    // for none.
    TSession *find(const THttpCall &call, QByteArray *id = nullptr);
    const TToken *tokenOf(const TSession &s) const;
    static bool sameOrigin(const THttpCall &call);
    QByteArray cookie(const QByteArray &value, bool secure, bool expire) const;
    THttpReply file(const THttpCall &call, const char *resource, const char *type) const;

    THttpApi &m_api;
    TTokenStore &m_tokens;
    QHash<QByteArray, TSession> m_sessions; // by the SHA-256 of the cookie's value
};
