// SPDX-License-Identifier: MIT
#include "bridgeclient.h"

#include "clicommand.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

namespace {

// Hands a send to a bridge over HTTP and waits for the outcome. Send finds the token, checks the
// URL, posts the job and then asks for its state until that is "sent" or "failed", with call
// making each request and reasons wording a refusal. Everything runs in one thread: call and the
// pause between questions each run a local event loop, so the code reads as if it blocked.
// Progress and failures go through cli::WriteErr and cli::Fail, and the return value is the exit
// status.
struct TAnswer {
    int Status = 0; // 0: no answer
    QJsonObject Json;
    QString Error;
};

// One request; the event loop runs until its answer, or until timeoutMs.
TAnswer call(QNetworkAccessManager &http, const QByteArray &method, const QUrl &url, const QByteArray &token,
             const QByteArray &body = {}, const QByteArray &key = {})
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token);
    // A GET here has no body, so it names no content type.
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    if (!key.isEmpty())
        request.setRawHeader("Idempotency-Key", key);
    // After 30 seconds without progress Qt aborts the transfer; that also emits finished, so the
    // loop below cannot wait forever on a silent bridge.
    request.setTransferTimeout(30000);
    QNetworkReply *reply = http.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    TAnswer a;
    // Without an HTTP answer the attribute is empty and toInt gives 0, the value the callers test
    // for.
    a.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body that is not a JSON object, such as a proxy's error page, becomes an empty object, and
    // fields looked up in it read as empty.
    a.Json = QJsonDocument::fromJson(reply->readAll()).object();
    if (a.Status == 0)
        a.Error = reply->errorString();
    reply->deleteLater();
    return a;
}

// Prefers the list in "reasons", joined as "a; b", and falls back to the single "error" text when
// the list is absent or empty.
QString reasons(const QJsonObject &answer)
{
    QStringList lines;
    for (const QJsonValue &v : answer.value(QStringLiteral("reasons")).toArray())
        lines.append(v.toString());
    return lines.isEmpty() ? answer.value(QStringLiteral("error")).toString()
                           : lines.join(QStringLiteral("; "));
}

} // namespace

// Settles token and URL before any request is made; a mistake in either ends with 2. Once the job
// is posted, a bridge that stops answering gives 1, though the job it stored may still run.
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
        // Only the first line counts, and trimmed takes off the line end, which would otherwise
        // spoil the Authorization header.
        token = f.readLine(4096).trimmed();
    }
    // One closing slash is cut because the paths added below begin with one.
    const QUrl base(Url.endsWith(u'/') ? Url.chopped(1) : Url);
    if (!base.isValid() || (base.scheme() != u"http" && base.scheme() != u"https") || base.host().isEmpty())
        return cli::Fail(command, cli::tr("--bridge takes an http:// or https:// URL, not \"%1\"").arg(Url),
                         2);
    auto at = [&](const QString &path) {
        QUrl u = base;
        // Keeps a path in the given URL, for a bridge behind a prefix: base path "/signs" and
        // "/api/v1/jobs/7" give "/signs/api/v1/jobs/7".
        u.setPath(base.path() + path);
        return u;
    };

    QNetworkAccessManager http;
    // The same key for this one request: should it be sent twice, the bridge keeps one job.
    const QByteArray key = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const QString where = QStringLiteral("/api/v1/%1/%2/%3")
                              .arg(Group ? QStringLiteral("groups") : QStringLiteral("signs"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(Target)), command);
    const TAnswer posted =
        call(http, "POST", at(where), token, QJsonDocument(fields).toJson(QJsonDocument::Compact), key);
    if (posted.Status == 0)
        return cli::Fail(command, cli::tr("the bridge at %1 did not answer: %2").arg(Url, posted.Error), 1);
    // 202 is the one answer that means the job was stored. A 5xx is the bridge's own failure and
    // exits with 1; others, such as 401 or 403, count as refusals and exit with 2.
    if (posted.Status != 202)
        return cli::Fail(
            command, cli::tr("the bridge refused it (%1): %2").arg(posted.Status).arg(reasons(posted.Json)),
            posted.Status >= 500 ? 1 : 2);
    const QString job = posted.Json.value(QStringLiteral("job")).toString();
    cli::WriteErr(cli::tr("velmarctl %1: job %2 stored by the bridge for %3 %4")
                      .arg(command, job, Group ? cli::tr("group") : cli::tr("sign"), Target));

    // The job's state, asked for until it has ended; each change told once.
    QString told;
    for (;;) {
        const TAnswer a = call(http, "GET", at(QStringLiteral("/api/v1/jobs/") + job), token);
        if (a.Status == 0)
            return cli::Fail(command, cli::tr("the bridge at %1 did not answer: %2").arg(Url, a.Error), 1);
        if (a.Status != 200)
            return cli::Fail(command, cli::tr("the bridge lost job %1 (%2)").arg(job).arg(a.Status), 1);
        const QString state = a.Json.value(QStringLiteral("state")).toString();
        if (state != told)
            cli::WriteErr(cli::tr("velmarctl %1: job %2 %3").arg(command, job, state));
        told = state;
        // Any other state, an unknown one included, means ask again; there is no limit on the
        // total wait.
        if (state == u"sent" || state == u"failed") {
            // Looked through for "sent" as well, so a single address that failed is named even
            // when the job as a whole ends with 0.
            for (const QJsonValue &v : a.Json.value(QStringLiteral("addresses")).toArray()) {
                const QJsonObject o = v.toObject();
                if (o.value(QStringLiteral("state")).toString() == u"failed")
                    cli::WriteErr(cli::tr("velmarctl %1: %2 (%3) failed: %4")
                                      .arg(command, o.value(QStringLiteral("sign")).toString(),
                                           o.value(QStringLiteral("route")).toString(),
                                           o.value(QStringLiteral("reason")).toString()));
            }
            if (state == u"failed")
                return cli::Fail(command, cli::tr("the send failed"), 1);
            cli::WriteErr(cli::tr("velmarctl %1: done").arg(command));
            return 0;
        }
        // Waits 200 ms between questions, so at most about five a second reach the bridge.
        QEventLoop pause;
        QTimer::singleShot(200, &pause, &QEventLoop::quit);
        pause.exec();
    }
}
