// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/commandmodel.h"
#include "core/settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

constexpr const char *Name = "commands";

std::string hex(const QByteArray &bytes)
{
    return bytes.left(200).toHex(' ').toStdString();
}

QString words(const TCommandRefusals &refusals)
{
    return TCommandModel::Text(refusals, [](const TCommandRefusal &, const QString &field) { return field; });
}

qsizetype controlBytes(const QByteArray &frame)
{
    return std::count_if(frame.begin(), frame.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

// The same text with every printable character but a blank as "x": what is framing stays.
QJsonValue masked(const QJsonValue &v)
{
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : v.toArray())
            out.append(masked(item));
        return out;
    }
    QString text = v.toString();
    for (QChar &c : text)
        if (c.unicode() > 0x20 && c.unicode() != 0x7F)
            c = u'x';
    return text;
}

} // namespace

namespace fuzz {

// Any request a door may be sent: refused with words, or built into a frame that a stored job
// builds again the same, and whose texts put no control byte on the line.
int CommandRequest(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QList<TCommandDefinition> &all = TCommandModel::All();
    const TCommandDefinition &command = all[data[0] % all.size()];
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)))
            .object();
    ZarnGlob::ResetSettings();
    const QDateTime now(QDate(2027, 1, 3), QTime(17, 5, 9));

    QJsonObject values;
    TCommandRefusals refusals;
    if (!TCommandModel::FromJson(command, json, DoorBridge, values, refusals) ||
        !TCommandModel::Check(command, values, DoorBridge, refusals)) {
        FUZZ_CHECK(Name, !refusals.isEmpty() && !words(refusals).isEmpty(), "refused without a reason");
        return 0;
    }
    QByteArray frame;
    if (!TCommandModel::Build(command, values, frame, refusals, now)) {
        FUZZ_CHECK(Name, !refusals.isEmpty() && !words(refusals).isEmpty(), "not built, without a reason");
        return 0;
    }
    FUZZ_CHECK(Name, !frame.isEmpty(), command.Name.toStdString() + " built an empty frame");

    // A stored job keeps its arguments and builds them again when it is sent.
    QByteArray input;
    const QStringList args = TCommandModel::Arguments(command, values, input);
    QJsonObject back;
    TCommandRefusals again;
    QByteArray rebuilt;
    FUZZ_CHECK(Name,
               TCommandModel::FromArguments(command, args, input, back, again) &&
                   TCommandModel::Check(command, back, DoorBridge, again) &&
                   TCommandModel::Build(command, back, rebuilt, again, now),
               command.Name.toStdString() + ": stored arguments refused: " + args.join(u' ').toStdString() +
                   ": " + words(again).toStdString());
    FUZZ_CHECK(Name, rebuilt == frame,
               command.Name.toStdString() + ": stored arguments give " + hex(rebuilt) + " for " + hex(frame));

    // A display's text adds no control byte to the framing.
    for (const char *field : {"text", "value"}) {
        if (!values.contains(QLatin1String(field)) || command.Name == u"send")
            continue;
        QJsonObject plain = values;
        plain.insert(QLatin1String(field), masked(values.value(QLatin1String(field))));
        QByteArray framing;
        TCommandRefusals unused;
        if (TCommandModel::Build(command, plain, framing, unused, now))
            FUZZ_CHECK(Name, controlBytes(frame) == controlBytes(framing),
                       command.Name.toStdString() + ": the text put a control byte in " + hex(frame));
    }
    return 0;
}

} // namespace fuzz
