// SPDX-License-Identifier: MIT
#include "httprouter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

// Matches a method and path against a table of routes, builds the JSON replies, and describes the
// same table as an OpenAPI document. Match() walks m_routes beside m_segments, which holds the
// segments of the route at the same index, so the two lists must stay in step. Description() goes
// over the same routes and has Operation() turn each into an entry that refers by name to the
// schemas from errorSchemas(). THttpReply::Error() writes the shape which the Error schema there
// promises, so a change to one needs a change to the other.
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

// Each line of reasons is one reason, and the first also stands alone as "error". Without problems
// of its own the reply makes one from each line: "a\nb" gives error "a", reasons "a" and "b", and
// two problems with just a message. Empty text gives an empty error and empty lists.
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

// The first route in table order that fits both path and method wins, so a fixed segment must be
// added before a capture that would also take it. On nullptr, a filled allowed means the path
// exists under other methods, an empty one that no pattern fits. captures is touched only on a
// match, while allowed may have grown even then.
const THttpRouter::TRoute *THttpRouter::Match(const QByteArray &method, const QString &path,
                                              QMap<QString, QString> &captures, QStringList &allowed) const
{
    // The path must come without its query and still percent-encoded: it is split before decoding,
    // so "a%2Fb" stays one segment and is captured as "a/b". Empty parts count, so "/x/" has three
    // parts and does not fit "/x", which has two.
    const QList<QStringView> parts = QStringView(path).split(u'/');
    for (qsizetype n = 0; n < m_routes.size(); ++n) {
        const TRoute &r = m_routes[n];
        const QStringList &pattern = m_segments[n];
        if (pattern.size() != parts.size())
            continue;
        // The fixed segments first: most routes differ there, and nothing is decoded for them.
        bool same = true;
        // A capture takes any part but an empty one. An empty part is compared with the pattern's
        // ":name" itself and so fails.
        for (qsizetype i = 0; i < parts.size() && same; ++i)
            if (!(pattern[i].startsWith(u':') && !parts[i].isEmpty()))
                same = pattern[i] == parts[i];
        if (!same)
            continue;
        // A HEAD request is served by the GET route, so no route of its own is needed.
        if (r.Method == method || (method == "HEAD" && r.Method == "GET")) {
            captures.clear();
            // Only a segment with an escape is decoded.
            for (qsizetype i = 0; i < parts.size(); ++i)
                if (pattern[i].startsWith(u':'))
                    captures[pattern[i].mid(1)] = parts[i].contains(u'%')
                                                      ? QUrl::fromPercentEncoding(parts[i].toUtf8())
                                                      : parts[i].toString();
            return &r;
        }
        // Two patterns may fit the same path with the same method, which is to be listed once.
        if (!allowed.contains(QString::fromLatin1(r.Method)))
            allowed.append(QString::fromLatin1(r.Method));
    }
    return nullptr;
}

namespace {

// The name must be a key that errorSchemas() returns; nothing here checks it, and a wrong one
// leaves a dangling reference in the description.
QJsonObject ref(const char *schema)
{
    return {{QStringLiteral("$ref"), QStringLiteral("#/components/schemas/") + QLatin1String(schema)}};
}

QJsonObject content(const QByteArray &type, const QJsonObject &schema)
{
    return {{QString::fromLatin1(type), QJsonObject{{QStringLiteral("schema"), schema}}}};
}

// What a 200 of route carries.
QJsonObject okContent(const THttpRouter::TRoute &r)
{
    // A type the route states goes first. Otherwise a route outside "/api/" is judged by the end
    // of its pattern: "/app.js" gives text/javascript and "/" gives text/html. API routes and
    // "/healthz" stay empty and are described as a JSON object.
    QByteArray type = r.Produces;
    if (type.isEmpty() && !r.Pattern.startsWith(QLatin1String("/api/")) && r.Pattern != u"/healthz") {
        type = r.Pattern.endsWith(QLatin1String(".js"))    ? "text/javascript"
               : r.Pattern.endsWith(QLatin1String(".css")) ? "text/css"
               : r.Pattern.endsWith(QLatin1String(".png")) ? "image/png"
               : r.Pattern.endsWith(QLatin1String(".svg")) ? "image/svg+xml"
                                                           : "text/html";
    }
    if (type.isEmpty() || type == "application/json")
        return content("application/json", {{QStringLiteral("type"), QStringLiteral("object")}});
    // SVG is text, so it is described as a plain string like HTML; the other images are binary.
    if (type.startsWith("image/") && type != "image/svg+xml")
        return content(type, {{QStringLiteral("type"), QStringLiteral("string")},
                              {QStringLiteral("format"), QStringLiteral("binary")}});
    return content(type, {{QStringLiteral("type"), QStringLiteral("string")}});
}

QJsonObject errorSchemas()
{
    const QJsonObject text{{QStringLiteral("type"), QStringLiteral("string")}};
    const QJsonObject whole{{QStringLiteral("type"), QStringLiteral("integer")}, {QStringLiteral("minimum"), 1}};
    // Only message is required, because the problems that THttpReply::Error() makes from plain
    // reasons carry nothing else.
    const QJsonObject problem{
        {QStringLiteral("type"), QStringLiteral("object")},
        {QStringLiteral("description"),
         QStringLiteral("One fault: where it is (a field, a message line and column) and the rule it breaks")},
        {QStringLiteral("required"), QJsonArray{QStringLiteral("message")}},
        {QStringLiteral("properties"),
         QJsonObject{{QStringLiteral("message"), text},
                     {QStringLiteral("field"), text},
                     {QStringLiteral("rule"), text},
                     {QStringLiteral("line"), whole},
                     {QStringLiteral("column"), whole}}}};
    // All three are required since THttpReply::Error() writes each of them, even when empty.
    const QJsonObject error{
        {QStringLiteral("type"), QStringLiteral("object")},
        {QStringLiteral("required"),
         QJsonArray{QStringLiteral("error"), QStringLiteral("reasons"), QStringLiteral("problems")}},
        {QStringLiteral("properties"),
         QJsonObject{{QStringLiteral("error"), text},
                     {QStringLiteral("reasons"), QJsonObject{{QStringLiteral("type"), QStringLiteral("array")},
                                                             {QStringLiteral("items"), text}}},
                     {QStringLiteral("problems"), QJsonObject{{QStringLiteral("type"), QStringLiteral("array")},
                                                              {QStringLiteral("items"), ref("Problem")}}}}}};
    const QJsonObject accepted{{QStringLiteral("type"), QStringLiteral("object")},
                               {QStringLiteral("required"), QJsonArray{QStringLiteral("job")}},
                               {QStringLiteral("properties"), QJsonObject{{QStringLiteral("job"), text}}}};
    return {{QStringLiteral("Problem"), problem}, {QStringLiteral("Error"), error}, {QStringLiteral("Accepted"), accepted}};
}

} // namespace

// Builds the id from the method and the pattern's segments: GET "/api/v1/signs/:name/jobs" gives
// "getSignsByNameJobs". OpenAPI wants ids to be unique, and patterns that differ only in "api",
// "v1" or punctuation come out the same, so keep new routes apart by more than that.
QString THttpRouter::OperationId(const QByteArray &method, const QString &pattern)
{
    QString id = QString::fromLatin1(method).toLower();
    for (QString part : pattern.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"api" || part == u"v1")
            continue;
        const bool parameter = part.startsWith(u':');
        // "By" keeps a capture apart from a fixed segment of the same name: "/signs/:name" ends in
        // "SignsByName", "/signs/name" in "SignsName".
        if (parameter)
            part = QStringLiteral("By") + part.mid(1, 1).toUpper() + part.mid(2);
        QString word;
        bool upper = true;
        // Other characters are dropped and raise the letter after them: "dry-run" becomes
        // "DryRun".
        for (QChar c : std::as_const(part)) {
            if (!c.isLetterOrNumber()) {
                upper = true;
                continue;
            }
            word += upper ? c.toUpper() : c;
            upper = false;
        }
        id += word;
    }
    // GET "/" has no segments and would be left with the bare method as its id.
    return id == u"get" ? QStringLiteral("getPage") : id;
}

QJsonObject THttpRouter::Operation(const TRoute &r, const QString &operationId)
{
    // OpenAPI requires a description for each response, so a code that is not in this table falls
    // back to "Answer" below.
    static const QMap<int, QString> words{
        {200, QStringLiteral("Done")},
        {202, QStringLiteral("Stored; the job runs")},
        {204, QStringLiteral("Done; nothing to tell")},
        {400, QStringLiteral("Refused, with each problem")},
        {401, QStringLiteral("No token, or a wrong one")},
        {403, QStringLiteral("Outside the token's signs or their addresses")},
        {404, QStringLiteral("No such sign, group, command or job")},
        {409, QStringLiteral("Idempotency-Key given before with another request")},
        {413, QStringLiteral("Body over the size limit")},
        {429, QStringLiteral("Too many jobs waiting, or too many failed sign-ins; see Retry-After")},
        {503, QStringLiteral("The job could not be stored")}};
    QJsonObject responses;
    for (int code : r.Answers) {
        QJsonObject response{{QStringLiteral("description"), words.value(code, QStringLiteral("Answer"))}};
        // Codes that fit none of these branches, such as 204, keep only their description, which
        // tells the reader that no body is to be expected.
        if (code == 200)
            response.insert(QStringLiteral("content"), okContent(r));
        else if (code == 202) {
            response.insert(QStringLiteral("content"), content("application/json", ref("Accepted")));
            response.insert(QStringLiteral("headers"),
                            QJsonObject{{QStringLiteral("Location"),
                                         QJsonObject{{QStringLiteral("description"), QStringLiteral("The job's URL")},
                                                     {QStringLiteral("schema"),
                                                      QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}}}}}});
        } else if (code >= 400)
            response.insert(QStringLiteral("content"), content("application/json", ref("Error")));
        responses.insert(QString::number(code), response);
    }
    // Each capture becomes a required path parameter. Its name has to equal the one Description()
    // puts in braces in the path, as OpenAPI ties the two by name.
    QJsonArray parameters;
    for (const QString &part : r.Pattern.split(u'/'))
        if (part.startsWith(u':'))
            parameters.append(QJsonObject{{QStringLiteral("name"), part.mid(1)},
                                          {QStringLiteral("in"), QStringLiteral("path")},
                                          {QStringLiteral("required"), true},
                                          {QStringLiteral("schema"),
                                           QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}}}});
    QJsonObject op{{QStringLiteral("summary"), r.Summary},
                   {QStringLiteral("operationId"), operationId},
                   {QStringLiteral("responses"), responses}};
    if (!parameters.isEmpty())
        op.insert(QStringLiteral("parameters"), parameters);
    // An empty list lifts the security set for the whole document. Leaving the key out would
    // describe an open route as one that needs a token.
    if (!r.NeedsToken)
        op.insert(QStringLiteral("security"), QJsonArray());
    // The body is described only as some JSON object; its fields are not named here.
    if (r.Method == "POST")
        op.insert(QStringLiteral("requestBody"),
                  QJsonObject{{QStringLiteral("required"), true},
                              {QStringLiteral("content"),
                               content("application/json", {{QStringLiteral("type"), QStringLiteral("object")}})}});
    return op;
}

// Builds the whole document anew from the routes at each call, so routes added later show in the
// next one. QJsonObject sorts its keys, so the order of the routes is not kept.
QJsonObject THttpRouter::Description(const QString &title, const QString &version, const QString &server) const
{
    QJsonObject paths;
    for (const TRoute &r : m_routes) {
        // OpenAPI writes captures in braces: "/signs/:name" becomes "/signs/{name}".
        QString path = r.Pattern;
        for (const QString &part : r.Pattern.split(u'/'))
            if (part.startsWith(u':'))
                path.replace(part, u'{' + part.mid(1) + u'}');
        // Routes with the same path share one item, a GET and a POST for example. What is there is
        // fetched first and put back with the new method added; a fresh object would lose the
        // earlier ones, and toObject() gives a copy, so the insert is needed.
        QJsonObject item = paths.value(path).toObject();
        item.insert(QString::fromLatin1(r.Method).toLower(), Operation(r, OperationId(r.Method, r.Pattern)));
        paths.insert(path, item);
    }
    // The name "token" under securitySchemes is the one the document-wide security refers to, so
    // the two must change together. That security applies to every operation that does not set its
    // own.
    return {{QStringLiteral("openapi"), QStringLiteral("3.0.3")},
            {QStringLiteral("info"),
             QJsonObject{{QStringLiteral("title"), title},
                         {QStringLiteral("version"), version},
                         {QStringLiteral("description"),
                          QStringLiteral("Commands for the signs, stored before they are answered and sent in order")},
                         {QStringLiteral("license"), QJsonObject{{QStringLiteral("name"), QStringLiteral("MIT")}}}}},
            {QStringLiteral("servers"), QJsonArray{QJsonObject{{QStringLiteral("url"), server}}}},
            {QStringLiteral("components"),
             QJsonObject{{QStringLiteral("securitySchemes"),
                          QJsonObject{{QStringLiteral("token"),
                                       QJsonObject{{QStringLiteral("type"), QStringLiteral("http")},
                                                   {QStringLiteral("scheme"), QStringLiteral("bearer")}}}}},
                         {QStringLiteral("schemas"), errorSchemas()}}},
            {QStringLiteral("security"), QJsonArray{QJsonObject{{QStringLiteral("token"), QJsonArray()}}}},
            {QStringLiteral("paths"), paths}};
}
