// SPDX-License-Identifier: MIT
#include "httprouter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

QByteArray THttpCall::Header(const QByteArray &name) const
{
    for (const auto &[key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

THttpReply THttpReply::Json(int status, const QJsonObject &body)
{
    THttpReply r;
    r.Status = status;
    r.Body = QJsonDocument(body).toJson(QJsonDocument::Compact) + '\n';
    return r;
}

THttpReply THttpReply::Error(int status, const QString &reasons, const QJsonArray &problems)
{
    const QStringList lines = reasons.split(u'\n', Qt::SkipEmptyParts);
    QJsonArray all = problems;
    if (all.isEmpty())
        for (const QString &line : lines)
            all.append(QJsonObject{{QStringLiteral("message"), line}});
    return Json(status, {{QStringLiteral("error"), lines.value(0)},
                         {QStringLiteral("reasons"), QJsonArray::fromStringList(lines)},
                         {QStringLiteral("problems"), all}});
}

const THttpRouter::TRoute *THttpRouter::Match(const QByteArray &method, const QString &path,
                                              QMap<QString, QString> &captures, QStringList &allowed) const
{
    const QStringList parts = path.split(u'/');
    const TRoute *found = nullptr;
    for (const TRoute &r : m_routes) {
        const QStringList pattern = r.Pattern.split(u'/');
        if (pattern.size() != parts.size())
            continue;
        QMap<QString, QString> got;
        bool same = true;
        for (qsizetype i = 0; i < parts.size() && same; ++i) {
            if (pattern[i].startsWith(u':') && !parts[i].isEmpty())
                got[pattern[i].mid(1)] = QUrl::fromPercentEncoding(parts[i].toUtf8());
            else
                same = pattern[i] == parts[i];
        }
        if (!same)
            continue;
        if (!allowed.contains(QString::fromLatin1(r.Method)))
            allowed.append(QString::fromLatin1(r.Method));
        if (!found && (r.Method == method || (method == "HEAD" && r.Method == "GET"))) {
            found = &r;
            captures = got;
        }
    }
    return found;
}

QJsonObject THttpRouter::Description(const QString &title, const QString &version) const
{
    static const QMap<int, QString> words{
        {200, QStringLiteral("Done")},
        {202, QStringLiteral("Stored; the job runs")},
        {400, QStringLiteral("Refused, with velmarctl's reasons")},
        {401, QStringLiteral("No token, or a wrong one")},
        {403, QStringLiteral("Outside the token's signs")},
        {404, QStringLiteral("No such sign, group, command or job")},
        {409, QStringLiteral("Idempotency-Key given before with another request")},
        {413, QStringLiteral("Body over the size limit")},
        {429, QStringLiteral("Too many jobs waiting, or too many failed sign-ins; see Retry-After")},
        {503, QStringLiteral("The job could not be stored")}};
    QJsonObject paths;
    for (const TRoute &r : m_routes) {
        QString path = r.Pattern;
        QJsonArray parameters;
        for (const QString &part : r.Pattern.split(u'/'))
            if (part.startsWith(u':')) {
                path.replace(part, u'{' + part.mid(1) + u'}');
                parameters.append(
                    QJsonObject{{QStringLiteral("name"), part.mid(1)},
                                {QStringLiteral("in"), QStringLiteral("path")},
                                {QStringLiteral("required"), true},
                                {QStringLiteral("schema"),
                                 QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}}}});
            }
        QJsonObject responses;
        for (int code : r.Answers)
            responses.insert(
                QString::number(code),
                QJsonObject{{QStringLiteral("description"), words.value(code, QStringLiteral("Answer"))}});
        QJsonObject op{{QStringLiteral("summary"), r.Summary}, {QStringLiteral("responses"), responses}};
        if (!parameters.isEmpty())
            op.insert(QStringLiteral("parameters"), parameters);
        if (!r.NeedsToken)
            op.insert(QStringLiteral("security"), QJsonArray());
        if (r.Method == "POST")
            op.insert(QStringLiteral("requestBody"),
                      QJsonObject{{QStringLiteral("content"),
                                   QJsonObject{{QStringLiteral("application/json"),
                                                QJsonObject{{QStringLiteral("schema"),
                                                             QJsonObject{{QStringLiteral("type"),
                                                                          QStringLiteral("object")}}}}}}}});
        QJsonObject item = paths.value(path).toObject();
        item.insert(QString::fromLatin1(r.Method).toLower(), op);
        paths.insert(path, item);
    }
    return {{QStringLiteral("openapi"), QStringLiteral("3.0.3")},
            {QStringLiteral("info"),
             QJsonObject{{QStringLiteral("title"), title}, {QStringLiteral("version"), version}}},
            {QStringLiteral("components"),
             QJsonObject{{QStringLiteral("securitySchemes"),
                          QJsonObject{{QStringLiteral("token"),
                                       QJsonObject{{QStringLiteral("type"), QStringLiteral("http")},
                                                   {QStringLiteral("scheme"), QStringLiteral("bearer")}}}}}}},
            {QStringLiteral("security"), QJsonArray{QJsonObject{{QStringLiteral("token"), QJsonArray()}}}},
            {QStringLiteral("paths"), paths}};
}
