// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// One HTTP/1.x request as it came off the connection.
struct THttpRequest {
    QByteArray Method;
    QByteArray Target; // origin-form: "/path?query"
    int Minor = 1;     // HTTP/1.0 or HTTP/1.1
    QList<std::pair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    bool KeepAlive = true; // what the client asked for, by its version and Connection

    QByteArray Header(const QByteArray &name) const; // case-insensitive; empty when absent
};

// Reads requests from a connection's bytes, one after another, and refuses whatever two readers
// could frame differently: a body is framed by exactly one Content-Length of plain digits or by
// "Transfer-Encoding: chunked" alone, never both; anything else ends the connection. Limits are
// enforced as soon as they are known to be passed, not when the bytes have come.
class THttpRequestReader {
public:
    enum class Result { More, Ready, Failed };

    THttpRequestReader(qsizetype headLimit, qsizetype bodyLimit) : m_headLimit(headLimit), m_bodyLimit(bodyLimit) {}

    // Takes what it can from in (consumed bytes are removed). Ready: Request() is whole, and the
    // next call starts the next request; Failed: Status() and Reason() say why, and nothing more
    // is to be read from this connection.
    Result Read(QByteArray &in);
    const THttpRequest &Request() const { return m_request; }
    int Status() const { return m_status; }
    const QString &Reason() const { return m_reason; }
    // The head is read, it asked "Expect: 100-continue" and its body is still to come.
    bool WantsContinue() const { return m_phase != Phase::Head && m_phase != Phase::Done && m_expectContinue; }
    // Nothing of a request has come yet.
    bool Idle() const { return m_phase == Phase::Head && m_headSeen == 0; }

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };
    Result fail(int status, const QString &reason);
    Result parseHead(const QByteArray &head);
    // A line ending in CRLF from in, without it; false while it is incomplete.
    bool takeLine(QByteArray &in, QByteArray &line, qsizetype limit, bool &tooLong);
    bool takeRemaining(QByteArray &in);

    qsizetype m_headLimit, m_bodyLimit;
    Phase m_phase = Phase::Head;
    THttpRequest m_request;
    qsizetype m_headSeen = 0;
    qint64 m_remaining = 0; // of the body or of the current chunk
    qsizetype m_trailerSeen = 0;
    bool m_expectContinue = false;
    int m_status = 0;
    QString m_reason;
};
