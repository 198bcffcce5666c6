// SPDX-License-Identifier: MIT
#include "commandrequest.h"

namespace {

QString jsonName(const TCommandRefusal &r, const QString &field)
{
    if (field.isEmpty())
        return QStringLiteral("the request");
    if (r.Item > 0 && field == r.Field)
        return QStringLiteral("field \"%1\", item %2").arg(field).arg(r.Item);
    return QStringLiteral("field \"%1\"").arg(field);
}

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QStringList TCommandRequest::Commands()
{
    return TCommandModel::Names();
}

bool TCommandRequest::IsCommand(const QString &command)
{
    return TCommandModel::Find(command) != nullptr;
}

QString TCommandRequest::Operand(const QString &command)
{
    const TCommandSpec *spec = TCommandModel::Find(command);
    const TCommandField *operand = spec ? spec->Operand() : nullptr;
    return operand ? operand->Name : QString();
}

QJsonValue TCommandRequest::OperandValue(const QString &command, const QString &text)
{
    const TCommandSpec *spec = TCommandModel::Find(command);
    const TCommandField *operand = spec ? spec->Operand() : nullptr;
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    if (operand && operand->Kind == TFieldKind::Number && whole && QString::number(n) == text)
        return n;
    return text;
}

QString TCommandRequest::AddressField(const QString &command)
{
    const TCommandSpec *spec = TCommandModel::Find(command);
    if (!spec || spec->Target == TCommandTarget::Line)
        return {};
    // A numeric display's address is sent only when named, but it names a sign all the same.
    if (spec->AddressField.isEmpty() && spec->Field(QStringLiteral("address")))
        return QStringLiteral("address");
    return spec->AddressField;
}

QString TCommandRequest::Words(const TCommandRefusals &refusals)
{
    return TCommandModel::Text(refusals, jsonName);
}

QJsonArray TCommandRequest::Problems(const TCommandRefusals &refusals)
{
    QJsonArray problems;
    for (const TCommandRefusal &r : refusals) {
        QJsonObject p{{QStringLiteral("rule"), r.Rule}, {QStringLiteral("message"), TCommandModel::Text(r, jsonName)}};
        if (!r.Field.isEmpty())
            p.insert(QStringLiteral("field"), r.Field);
        if (r.Item > 0)
            p.insert(QStringLiteral("item"), r.Item);
        if (r.Line > 0)
            p.insert(QStringLiteral("line"), r.Line);
        if (r.Column > 0)
            p.insert(QStringLiteral("column"), r.Column);
        problems.append(p);
    }
    return problems;
}

bool TCommandRequest::Values(const QString &command, const QJsonObject &fields, int address, QJsonObject &values,
                             QString *error, QJsonArray *problems)
{
    const TCommandSpec *spec = TCommandModel::Find(command);
    if (!spec)
        return refuse(error, QStringLiteral("no command is called \"%1\"").arg(command.left(64)));
    TCommandRefusals refusals;
    QJsonObject read;
    if (TCommandModel::FromJson(*spec, fields, DoorBridge, read, refusals)) {
        TCommandModel::PutAddress(*spec, read, address);
        if (TCommandModel::Check(*spec, read, DoorBridge, refusals)) {
            values = read;
            return true;
        }
    }
    if (problems)
        *problems = Problems(refusals);
    return refuse(error, Words(refusals));
}

bool TCommandRequest::Frame(const QString &command, const QJsonObject &values, QByteArray &frame, QString *error)
{
    const TCommandSpec *spec = TCommandModel::Find(command);
    if (!spec)
        return refuse(error, QStringLiteral("no command is called \"%1\"").arg(command.left(64)));
    TCommandRefusals refusals;
    if (TCommandModel::Build(*spec, values, frame, refusals))
        return true;
    return refuse(error, Words(refusals));
}

QStringList TCommandRequest::Stored(const QString &command, const QJsonObject &values, QByteArray &input)
{
    const TCommandSpec *spec = TCommandModel::Find(command);
    return spec ? TCommandModel::Arguments(*spec, values, input) : QStringList();
}

bool TCommandRequest::FromStored(const QString &command, const QStringList &args, const QByteArray &input,
                                 QJsonObject &values, QString *error)
{
    const TCommandSpec *spec = TCommandModel::Find(command);
    if (!spec)
        return refuse(error, QStringLiteral("no command is called \"%1\"").arg(command.left(64)));
    TCommandRefusals refusals;
    // A stored job was checked when it was taken; one of an older bridge is checked again.
    if (TCommandModel::FromArguments(*spec, args, input, values, refusals) &&
        TCommandModel::Check(*spec, values, DoorBridge, refusals))
        return true;
    return refuse(error, Words(refusals));
}
