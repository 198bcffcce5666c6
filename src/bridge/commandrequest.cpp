// SPDX-License-Identifier: MIT
#include "commandrequest.h"

namespace {

// Puts requests that come as JSON or plain text through the command model and tells the model's
// refusals in the bridge's words. Values reads, addresses and checks the fields of one request;
// its result is what Frame turns into bytes and Stored into arguments, and FromStored turns such
// arguments back into values. Refusals are worded through jsonName, so that a message names a
// field as the client's JSON does. No state is kept between calls: each look-up starts from the
// command's name.
QString jsonName(const TCommandRefusal &r, const QString &field)
{
    if (field.isEmpty())
        return QStringLiteral("the request");
    // The item is told only with the field the refusal itself is about: Field "lines" with Item 3
    // gives field "lines", item 3, while another field named in the same message goes without a
    // number.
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
    const TCommandDefinition *definition = TCommandModel::Find(command);
    const TCommandField *operand = definition ? definition->Operand() : nullptr;
    return operand ? operand->Name : QString();
}

QJsonValue TCommandRequest::OperandValue(const QString &command, const QString &text)
{
    const TCommandDefinition *definition = TCommandModel::Find(command);
    const TCommandField *operand = definition ? definition->Operand() : nullptr;
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    // The number must read back as the very same text: "12" becomes the number 12, while "007" and
    // "+5" stay text for the model to judge.
    if (operand && operand->Kind == TFieldKind::Number && whole && QString::number(n) == text)
        return n;
    return text;
}

QString TCommandRequest::AddressField(const QString &command)
{
    const TCommandDefinition *definition = TCommandModel::Find(command);
    if (!definition || definition->Target == TCommandTarget::Line)
        return {};
    // A numeric display's address is sent only when named, but it names a sign all the same.
    if (definition->AddressField.isEmpty() && definition->Field(QStringLiteral("address")))
        return QStringLiteral("address");
    return definition->AddressField;
}

QString TCommandRequest::Words(const TCommandRefusals &refusals)
{
    return TCommandModel::Text(refusals, jsonName);
}

QJsonArray TCommandRequest::Problems(const TCommandRefusals &refusals)
{
    QJsonArray problems;
    for (const TCommandRefusal &r : refusals) {
        // Rule and message are there for each refusal. The other keys are left out rather than
        // sent empty or as 0, so a client can take their presence as meaning.
        QJsonObject p{{QStringLiteral("rule"), r.Rule},
                      {QStringLiteral("message"), TCommandModel::Text(r, jsonName)}};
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

bool TCommandRequest::Values(const QString &command, const QJsonObject &fields, int address,
                             QJsonObject &values, QString *error, QJsonArray *problems)
{
    const TCommandDefinition *definition = TCommandModel::Find(command);
    // The echoed name is cut to 64 characters. problems stays as it was here, since there is no
    // field to blame.
    if (!definition)
        return refuse(error, QStringLiteral("no command is called \"%1\"").arg(command.left(64)));
    TCommandRefusals refusals;
    QJsonObject read;
    // The address goes in between reading and checking, so that the check sees the values
    // complete. The work is done on read: values changes only on success.
    if (TCommandModel::FromJson(*definition, fields, DoorBridge, read, refusals)) {
        TCommandModel::PutAddress(*definition, read, address);
        if (TCommandModel::Check(*definition, read, DoorBridge, refusals)) {
            values = read;
            return true;
        }
    }
    if (problems)
        *problems = Problems(refusals);
    return refuse(error, Words(refusals));
}

bool TCommandRequest::Frame(const QString &command, const QJsonObject &values, QByteArray &frame,
                            QString *error, QJsonArray *problems)
{
    const TCommandDefinition *definition = TCommandModel::Find(command);
    if (!definition)
        return refuse(error, QStringLiteral("no command is called \"%1\"").arg(command.left(64)));
    TCommandRefusals refusals;
    if (TCommandModel::Build(*definition, values, frame, refusals))
        return true;
    if (problems)
        *problems = Problems(refusals);
    return refuse(error, Words(refusals));
}

QStringList TCommandRequest::Stored(const QString &command, const QJsonObject &values, QByteArray &input)
{
    const TCommandDefinition *definition = TCommandModel::Find(command);
    // An unknown command gives an empty list and leaves input untouched; no error is told.
    return definition ? TCommandModel::Arguments(*definition, values, input) : QStringList();
}

bool TCommandRequest::FromStored(const QString &command, const QStringList &args, const QByteArray &input,
                                 QJsonObject &values, QString *error)
{
    const TCommandDefinition *definition = TCommandModel::Find(command);
    if (!definition)
        return refuse(error, QStringLiteral("no command is called \"%1\"").arg(command.left(64)));
    // Unlike in Values, the caller's own object is handed to the model here, so its content is not
    // to be relied on after a refusal.
    TCommandRefusals refusals;
    // A stored job was checked when it was taken; one of an older bridge is checked again.
    if (TCommandModel::FromArguments(*definition, args, input, values, refusals) &&
        TCommandModel::Check(*definition, values, DoorBridge, refusals))
        return true;
    return refuse(error, Words(refusals));
}
