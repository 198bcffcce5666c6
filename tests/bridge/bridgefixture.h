// SPDX-License-Identifier: MIT
#pragma once

// velmar-bridge as a process on loopback with its own configuration, state folder and tokens,
// and a small HTTP client for it. Every wait is bounded.

#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

namespace bridgetest {

// Short waits for the signs, so that a send takes a fraction of a second.
inline const char *const quickWaits = "ConnectWait=0.05\nCloseWait=0.05\nPause=0.05\nSerialHold=0.05\n";

// The frame velmarctl would send for the same subcommand and options.
inline QByteArray dryRun(const QStringList &args, const QByteArray &input = {})
{
    QStringList withDryRun = args;
    // The option goes in after the subcommand, so args must hold at least that: {A, B} becomes {A,
    // --dry-run, B}.
    withDryRun.insert(1, QStringLiteral("--dry-run"));
    const auto r = testsupport::Run(QStringLiteral(VELMARCTL_PATH), withDryRun, input);
    // The tool prints the frame as hex text; output without hex digits gives an empty array.
    return QByteArray::fromHex(r.out.trimmed());
}

} // namespace bridgetest

// Status 0 means that no HTTP status came back; Body then holds the network error text. Json is
// empty unless the body is a JSON object.
struct THttpAnswer {
    int Status = 0;
    QByteArray Body;
    QJsonObject Json;
    // Call stores the names in lower case, so the lookup ignores case; a missing header gives an
    // empty value.
    QByteArray Header(const char *name) const { return Headers.value(QByteArray(name).toLower()); }
    QMap<QByteArray, QByteArray> Headers;
};

class BridgeProcess {
public:
    // dir holds bridge.ini and the state folder.
    explicit BridgeProcess(const QString &dir) : m_dir(dir) {}
    ~BridgeProcess() { Stop(); }
    BridgeProcess(const BridgeProcess &) = delete;
    BridgeProcess &operator=(const BridgeProcess &) = delete;

    QString Config() const { return m_dir + QStringLiteral("/bridge.ini"); }
    QString State() const { return m_dir + QStringLiteral("/state"); }
    void WriteConfig(const QString &text) { testsupport::WriteAll(Config(), text.toUtf8()); }

    // velmar-bridge with the configuration and state folder and further args, to its end.
    testsupport::ProcessResult Tool(const QStringList &args)
    {
        return testsupport::Run(
            QStringLiteral(BRIDGE_PATH),
            args + QStringList{QStringLiteral("--config"), Config(), QStringLiteral("--state"), State()});
    }
    // A new token for every sign, or for those named.
    QByteArray AddToken(const QString &name, const QString &signs = {})
    {
        QStringList args{QStringLiteral("token"), QStringLiteral("add"), name};
        if (!signs.isEmpty())
            args << QStringLiteral("--signs") << signs;
        return Tool(args).out.trimmed();
    }

    // Starts it and waits until it listens; false when it did not.
    bool Start()
    {
        // Output of an earlier run must go first, or its "listening on" line would match at once
        // and give the old URL.
        m_err.clear();
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(BRIDGE_PATH),
                        {QStringLiteral("--config"), Config(), QStringLiteral("--state"), State()});
        if (!m_process.waitForStarted(5000))
            return false;
        // Group 1 takes scheme, host and port together, the base that Call puts before each path.
        // An IPv6 host must stand in brackets.
        static const QRegularExpression where(
            QStringLiteral("listening on (https?://([0-9.]+|\\[[0-9a-f:]+\\]):[0-9]+)"));
        // A process that exits early ends the wait too, so a refused configuration fails without
        // using up the 15 seconds.
        WaitFor([&] { return where.match(QString::fromUtf8(m_err)).hasMatch() || !Running(); }, 15000);
        const bool up = where.match(QString::fromUtf8(m_err)).hasMatch();
        m_url = where.match(QString::fromUtf8(m_err)).captured(1);
        return up;
    }
    QString Url() const { return m_url; }
    bool Running() const { return m_process.state() == QProcess::Running; }
    qint64 Pid() const { return m_process.processId(); }
    // kill -9: nothing is tidied up.
    void Kill()
    {
        // Without this check the process id could be 0, and kill with 0 signals the caller's whole
        // process group, the test included.
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }
    // Gives the exit code after collecting the last error output, which Err still returns until
    // the next Start.
    int Stop()
    {
        testsupport::EndProcess(m_process);
        Err();
        return m_process.exitCode();
    }
    QByteArray Err()
    {
        readErr();
        return m_err;
    }
    // done is called up to twice a round and once more at the end, so it must bear repeating. The
    // deadline is checked only between rounds; a slow done can overrun it.
    template <typename Done> bool WaitFor(Done done, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!done() && !deadline.hasExpired()) {
            readErr();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Checked again because the events just handled may have met the condition, which
            // saves a wait of up to 10 ms.
            if (!done())
                m_process.waitForReadyRead(10);
        }
        readErr();
        return done();
    }

    // One request; the event loop runs meanwhile.
    THttpAnswer Call(const QByteArray &method, const QString &path, const QByteArray &token = {},
                     const QByteArray &body = {},
                     const QList<std::pair<QByteArray, QByteArray>> &headers = {})
    {
        QNetworkRequest request(QUrl(m_url + path));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token);
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        // Set last, so a header given by the caller replaces the token or content type set above.
        for (const auto &[k, v] : headers)
            request.setRawHeader(k, v);
        // A non-empty list replaces the default authorities for this request; an empty one leaves
        // the defaults in force.
        if (!CaCertificates.isEmpty()) {
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.setCaCertificates(CaCertificates);
            request.setSslConfiguration(ssl);
        }
        QNetworkReply *reply = m_http.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // With loop as its context the timer dies with it, so a reply that finishes early leaves
        // no late call to a destroyed loop.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        THttpAnswer a;
        a.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.Body = reply->readAll();
        a.Json = QJsonDocument::fromJson(a.Body).object();
        // When a name occurs in several pairs, the last value stays.
        for (const auto &[k, v] : reply->rawHeaderPairs())
            a.Headers[k.toLower()] = v;
        if (a.Status == 0)
            a.Body = reply->errorString().toUtf8();
        reply->deleteLater();
        return a;
    }
    THttpAnswer Post(const QString &path, const QByteArray &token, const QJsonObject &body,
                     const QList<std::pair<QByteArray, QByteArray>> &headers = {})
    {
        return Call("POST", path, token, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    // Polls the job until it has finished (sent, failed or replaced); its last answer.
    QJsonObject Finished(const QString &job, const QByteArray &token, int timeoutMs = 20000)
    {
        QJsonObject last;
        // Each check is a full request that may itself take 20 seconds. On timeout the last answer
        // is returned, whatever its state, so callers must look at it.
        WaitFor(
            [&] {
                last = Call("GET", QStringLiteral("/api/v1/jobs/") + job, token).Json;
                const QString state = last.value(QStringLiteral("state")).toString();
                return state == u"sent" || state == u"failed" || state == u"replaced";
            },
            timeoutMs);
        return last;
    }

    QList<QSslCertificate> CaCertificates;

private:
    void readErr()
    {
        // Before the first start the process is not open for reading. After an exit it still is,
        // which lets Stop fetch the remaining output.
        if (m_process.isOpen())
            m_err += m_process.readAllStandardError();
    }

    QString m_dir;
    // Empty until Start has seen the listening line, and again after a Start that failed to see
    // it.
    QString m_url;
    QProcess m_process;
    QByteArray m_err;
    QNetworkAccessManager m_http;
};
