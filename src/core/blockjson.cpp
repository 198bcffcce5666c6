// SPDX-License-Identifier: MIT
#include "blockjson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace {

// Converts a block to a JSON object on one line and back. Write puts the bytes together by hand in
// a fixed key order and sends the text through appendString, which escapes it. Read leaves the
// syntax to Qt's parser, takes the keys in any order and fills a local block, which reaches the
// caller only after every key has been accepted; a refused line leaves the caller's block as it
// was.
void appendString(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            out += "\\u";
            out += hex[(c >> 12) & 0xF];
            out += hex[(c >> 8) & 0xF];
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        }
    }
    out += '"';
}

const char *boolText(bool b) { return b ? "true" : "false"; }

bool readInteger(const QJsonValue &v, int32_t &out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // JSON numbers arrive as doubles: 2.0 passes as 2, 2.5 does not. The range is checked before
    // the cast because converting a double that does not fit is undefined.
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
        return false;
    out = int32_t(d);
    return true;
}

} // namespace

QByteArray BlockJson::Write(const TBlockInfo &b)
{
    QByteArray out;
    // A starting size only: an escaped character takes six bytes and the array then grows.
    out.reserve(96 + b.Text.size());
    out += "{\"kind\":" + QByteArray::number(b.Kind);
    out += ",\"wide\":";
    out += boolText(b.Wide);
    out += ",\"flashing\":";
    out += boolText(b.Flashing);
    out += ",\"centered\":";
    out += boolText(b.Centered);
    out += ",\"freeze\":";
    out += boolText(b.Freeze);
    out += ",\"pauseSeconds\":" + QByteArray::number(b.PauseSeconds);
    out += ",\"text\":";
    appendString(out, b.Text);
    out += '}';
    return out;
}

bool BlockJson::Read(const QString &line, TBlockInfo &block, QString *error)
{
    // error may be null when the caller does not want the reason.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON: %1").arg(parseError.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("not a JSON object"));

    // Starts from the defaults, so a missing kind means btScroll and a missing flag means false.
    TBlockInfo b;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        // The four flags share one type check; a null pointer means the key is none of them.
        bool *flag = key == u"wide"       ? &b.Wide
                     : key == u"flashing" ? &b.Flashing
                     : key == u"centered" ? &b.Centered
                     : key == u"freeze"   ? &b.Freeze
                                          : nullptr;
        if (flag) {
            // Strict on type: 1 or "true" in quotes is refused, not converted.
            if (!v.isBool())
                return fail(QStringLiteral("\"%1\" must be true or false").arg(key));
            *flag = v.toBool();
        } else if (key == u"kind" || key == u"pauseSeconds") {
            // The conditional picks the field that readInteger fills. Whether the number makes
            // sense as a kind or a pause is not looked at here.
            if (!readInteger(v, key == u"kind" ? b.Kind : b.PauseSeconds))
                return fail(QStringLiteral("\"%1\" must be a whole number").arg(key));
        } else if (key == u"text") {
            if (!v.isString())
                return fail(QStringLiteral("\"text\" must be a string"));
            b.Text = v.toString();
        } else {
            return fail(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    block = b;
    return true;
}
