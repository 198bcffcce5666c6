// SPDX-License-Identifier: MIT
#include "bridgeclient.h"

#include "clicommand.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

// Sends one request to a bridge over HTTP and follows the job it makes. Send checks the token, the
// URL and the certificates first, posts the fields, takes the job id from the 202 answer and polls
// the job until it has ended or the wait is over. The function call makes the asynchronous network
// classes blocking by running a local event loop, and returns a TAnswer. Status 0 in it means no
// usable answer, so Send tests Status before it trusts Json or Body.
struct TAnswer {
    int Status = 0; // 0: no answer
    QByteArray Body;
    QJsonObject Json;
    bool IsObject = false; // Body is one JSON object
    bool TooBig = false;   // over the limit: cut off
    bool TimedOut = false;
    QNetworkReply::NetworkError Code = QNetworkReply::NoError;
    QString Error;
};

// One request; the event loop runs until its answer, until timeoutMs, or until the answer passes
// the limit.
TAnswer call(QNetworkAccessManager &http, const QByteArray &method, const QUrl &url, const QByteArray &token,
             const QSslConfiguration *ssl, int timeoutMs, const QByteArray &body = {}, const QByteArray &key = {})
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    if (!key.isEmpty())
        request.setRawHeader("Idempotency-Key", key);
    if (ssl)
        request.setSslConfiguration(*ssl);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = http.sendCustomRequest(request, method, body);
    // Read as it comes, so that an answer without end is cut off at the limit and not held whole.
    reply->setReadBufferSize(64 * 1024);
    TAnswer a;
    QEventLoop loop;
    auto take = [&] {
        // abort() closes the reply, and this lambda runs once more after the loop, so a closed
        // reply must not be read.
        if (!reply->isOpen())
            return;
        // Asks for at most one byte over the limit, which is enough to tell an answer that is too
        // long from one that just fits. With 1048000 bytes held and a limit of 1048576, at most
        // 577 more are read.
        a.Body += reply->read(BridgeClient::AnswerLimit + 1 - a.Body.size());
        if (a.Body.size() > BridgeClient::AnswerLimit && !a.TooBig) {
            a.TooBig = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout above starts again as bytes arrive. This timer bounds the whole
    // request, so an answer that comes in drips cannot go on past timeoutMs.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        a.TimedOut = true;
        reply->abort();
    });
    deadline.start(timeoutMs);
    // If the reply has already finished, its signal has gone by, and exec() would wait for a quit
    // that does not come.
    if (!reply->isFinished())
        loop.exec();
    // Picks up bytes no readyRead has taken. This can still set TooBig, which is why the status is
    // worked out only afterwards.
    take();
    // An answer cut off or late counts as none, even when its HTTP status had arrived. Without a
    // status the attribute is invalid, and toInt() makes that 0 too.
    a.Status = a.TooBig || a.TimedOut ? 0 : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.Code = reply->error();
    QJsonParseError parse;
    // A body that is empty or not JSON leaves Json an empty object. IsObject tells that apart from
    // a real {}.
    const QJsonDocument doc = QJsonDocument::fromJson(a.Body, &parse);
    a.IsObject = parse.error == QJsonParseError::NoError && doc.isObject();
    a.Json = doc.object();
    if (a.Status == 0)
        a.Error = a.TimedOut ? cli::tr("no answer within %1 s").arg(timeoutMs / 1000.0) : reply->errorString();
    reply->deleteLater();
    return a;
}

QString reasons(const QJsonObject &answer)
{
    // Two reasons "a" and "b" become "a; b". With no reasons array, or an empty one, the error
    // field is used, and that gives an empty string when it is absent.
    QStringList lines;
    for (const QJsonValue &v : answer.value(QStringLiteral("reasons")).toArray())
        lines.append(v.toString());
    return lines.isEmpty() ? answer.value(QStringLiteral("error")).toString()
                           : lines.join(QStringLiteral("; "));
}

// Whether something at url's host and port completes a TLS handshake: plain HTTP sent to a port
// that speaks HTTPS gets no answer, and this says why.
bool speaksTls(const QUrl &url)
{
    QSslSocket socket;
    // Only the handshake matters here: a certificate that would not verify still shows that the
    // port speaks TLS. Nothing is written over this connection.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    QEventLoop loop;
    QObject::connect(&socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
    // Ends the wait when the peer neither completes the handshake nor fails within 3 seconds;
    // isEncrypted() is then false.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    // Send asks this only for http URLs, so a URL without a port means 80 here, not 443.
    socket.connectToHostEncrypted(url.host(), quint16(url.port(80)));
    loop.exec();
    const bool tls = socket.isEncrypted();
    socket.abort();
    return tls;
}

// A job id as the bridge makes them; anything else is not put into a URL.
bool isJobId(const QString &id)
{
    // The empty string does not match either, so an answer without a job field is refused in Send
    // by the same test.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(id).hasMatch();
}

} // namespace

// A status of 2 before the first request means bad local settings, with nothing sent yet. After
// it, 2 comes only from an answer to the POST other than 202, 429 or 5xx.
int BridgeClient::Send(const QString &command, const QJsonObject &fields) const
{
    QByteArray token;
    if (TokenFile.isEmpty()) {
        token = qgetenv("VELMAR_BRIDGE_TOKEN");
        if (token.isEmpty())
            return cli::Fail(command,
                             cli::tr("--bridge takes a token from VELMAR_BRIDGE_TOKEN or --token-file"), 2);
    } else {
        QFile f(TokenFile);
        if (!f.open(QIODevice::ReadOnly))
            return cli::Fail(command,
                             cli::tr("cannot read the token file %1: %2").arg(TokenFile, f.errorString()), 2);
        // Only the first line of the file counts, up to 4096 bytes. Trimming keeps its line end
        // out of the Authorization header.
        token = f.readLine(4096).trimmed();
    }
    const QUrl base(Url.endsWith(u'/') ? Url.chopped(1) : Url);
    if (!base.isValid() || (base.scheme() != u"http" && base.scheme() != u"https") || base.host().isEmpty())
        return cli::Fail(command, cli::tr("--bridge takes an http:// or https:// URL, not \"%1\"").arg(Url),
                         2);
    auto at = [&](const QString &path) {
        // A path already in the URL is kept in front: a base ending in /bridge leads to
        // /bridge/api/v1 and so on.
        QUrl u = base;
        u.setPath(base.path() + path);
        return u;
    };
    // A bridge with a certificate of its own is reached through its authority.
    const QString caFile = CaFile.isEmpty() ? qEnvironmentVariable("SSL_CERT_FILE") : CaFile;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (authorities.isEmpty())
            return cli::Fail(command,
                             cli::tr("%1 holds no PEM certificate to check the bridge's against")
                                 .arg(CaFile.isEmpty() ? QStringLiteral("SSL_CERT_FILE ") + caFile
                                                       : QStringLiteral("--cacert ") + caFile),
                             2);
        // This replaces the default authorities and does not add to them, so the file must hold
        // the one that signed the bridge's certificate.
        ssl.setCaCertificates(authorities);
    }
    const QSslConfiguration *tls = caFile.isEmpty() ? nullptr : &ssl;
    auto notReached = [&](const TAnswer &a) {
        // Tested first, because a cut-off answer also has Status 0 and its error text would speak
        // only of the abort.
        if (a.TooBig)
            return cli::Fail(command,
                             cli::tr("the answer from %1 passed %2 bytes; that is not a bridge's answer")
                                 .arg(Url)
                                 .arg(AnswerLimit),
                             1);
        // The TLS probe can take 3 seconds, so it runs only where it may explain the failure: not
        // after a refused connection, an unknown host or a timeout.
        if (base.scheme() == u"http" && !a.TimedOut && a.Code != QNetworkReply::ConnectionRefusedError &&
            a.Code != QNetworkReply::HostNotFoundError && speaksTls(base))
            return cli::Fail(command,
                             cli::tr("the bridge at %1 speaks HTTPS on that port: give https://%2:%3")
                                 .arg(Url, base.host())
                                 .arg(base.port(80)),
                             1);
        return cli::Fail(command, cli::tr("the bridge at %1 did not answer: %2").arg(Url, a.Error), 1);
    };
    auto notBridge = [&](const TAnswer &a) {
        return cli::Fail(command,
                         cli::tr("the answer from %1 is not a bridge's (HTTP %2): %3")
                             .arg(Url)
                             .arg(a.Status)
                             .arg(QString::fromUtf8(a.Body.left(200)).simplified()),
                         1);
    };

    QNetworkAccessManager http;
    // The same key for this one request: should it be sent twice, the bridge keeps one job.
    const QByteArray key = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const QString where = QStringLiteral("/api/v1/%1/%2/%3")
                              .arg(Group ? QStringLiteral("groups") : QStringLiteral("signs"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(Target)), command);
    // The wait bounds the whole command, the request that stores the job included.
    const QDeadlineTimer wait(qint64(WaitSeconds) * 1000);
    // With 120 seconds to wait the POST gets 30 seconds, with 5 it gets about 5. The lower bound
    // of 1 matters, since a transfer timeout of 0 would mean none at all.
    const int postLimit = NoWait ? 30000 : int(std::clamp<qint64>(wait.remainingTime(), 1, 30000));
    const TAnswer posted = call(http, "POST", at(where), token, tls, postLimit,
                                QJsonDocument(fields).toJson(QJsonDocument::Compact), key);
    if (posted.Status == 0)
        return notReached(posted);
    // Only 202 counts as stored. A 503 or 429 gives status 1, a 400 gives 2.
    if (posted.Status != 202)
        return cli::Fail(
            command, cli::tr("the bridge refused it (%1): %2").arg(posted.Status).arg(reasons(posted.Json)),
            posted.Status >= 500 || posted.Status == 429 ? 1 : 2);
    const QString job = posted.Json.value(QStringLiteral("job")).toString();
    // The id is checked before it is shown or becomes part of the next URL.
    if (!posted.IsObject || !isJobId(job))
        return notBridge(posted);
    cli::WriteErr(cli::tr("velmarctl %1: job %2 stored by the bridge for %3 %4")
                      .arg(command, job, Group ? cli::tr("group") : cli::tr("sign"), Target));
    if (NoWait) {
        // Standard output gets the bare id alone, and the notes go to standard error, so a script
        // can capture it.
        cli::WriteOut(job + u'\n');
        return 0;
    }

    // The job's state, asked for until it has ended or the wait is over; each change told once.
    static const QStringList states{QStringLiteral("queued"), QStringLiteral("sending"), QStringLiteral("sent"),
                                    QStringLiteral("failed"), QStringLiteral("replaced")};
    QString told;
    for (;;) {
        const int left = int(std::clamp<qint64>(wait.remainingTime(), 1, 30000));
        const TAnswer a = call(http, "GET", at(QStringLiteral("/api/v1/jobs/") + job), token, tls, left);
        // A timeout within the last 100 ms is the ordinary end of the wait and leads to the
        // message after the loop. With more time left, the bridge has stopped answering and is
        // told as not reached.
        if (a.TimedOut && wait.remainingTime() <= 100)
            break;
        if (a.Status == 0)
            return notReached(a);
        if (a.Status == 404)
            return cli::Fail(command, cli::tr("the bridge lost job %1 (%2)").arg(job).arg(a.Status), 1);
        const QString state = a.Json.value(QStringLiteral("state")).toString();
        // A state outside the list is refused at once; otherwise the loop would go on asking until
        // the wait was over.
        if (a.Status != 200 || !a.IsObject || !states.contains(state))
            return notBridge(a);
        // told starts empty, so the first state is written too: queued, queued, sending, sent
        // makes three lines.
        if (state != told)
            cli::WriteErr(cli::tr("velmarctl %1: job %2 %3").arg(command, job, state));
        told = state;
        // The failed addresses are named before the state decides the exit status, so they are
        // told for a job that ended as sent as well.
        if (state == u"sent" || state == u"failed" || state == u"replaced") {
            for (const QJsonValue &v : a.Json.value(QStringLiteral("addresses")).toArray()) {
                const QJsonObject o = v.toObject();
                if (o.value(QStringLiteral("state")).toString() == u"failed")
                    cli::WriteErr(cli::tr("velmarctl %1: %2 (%3) failed: %4")
                                      .arg(command, o.value(QStringLiteral("sign")).toString(),
                                           o.value(QStringLiteral("route")).toString(),
                                           o.value(QStringLiteral("reason")).toString()));
            }
            if (state == u"replaced")
                return cli::Fail(command, cli::tr("a newer message took its place before it was sent"), 1);
            if (state == u"failed")
                return cli::Fail(command, cli::tr("the send failed"), 1);
            cli::WriteErr(cli::tr("velmarctl %1: done").arg(command));
            return 0;
        }
        // Tested after the answer has been read, so a job that ends at the last moment still
        // counts as ended.
        if (wait.hasExpired())
            break;
        QEventLoop pause;
        // With 80 ms left the pause is 80 ms and not 200, and one more request follows.
        QTimer::singleShot(int(std::min<qint64>(200, wait.remainingTime())), &pause, &QEventLoop::quit);
        pause.exec();
    }
    // Reached only by the breaks, so the job is not known to have failed. An empty told means no
    // poll brought a state, and the job is then named as queued.
    return cli::Fail(command,
                     cli::tr("job %1 is still %2 after %3 s; the bridge keeps it (GET /api/v1/jobs/%1), or give "
                             "--wait SECONDS")
                         .arg(job, told.isEmpty() ? QStringLiteral("queued") : told)
                         .arg(WaitSeconds),
                     1);
}
