// SPDX-License-Identifier: MIT
#include "commandrequest.h"

#include "cli/clicommand.h"
#include "cli/doorfields.h"
#include "core/messagefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

namespace {

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// velmarctl names its options; a door names the fields.
QString inDoorWords(QString reason)
{
    static const QRegularExpression unknown(QStringLiteral("^unknown option --([^ ]+).*$"));
    const auto m = unknown.match(reason);
    if (m.hasMatch())
        return QStringLiteral("unknown field \"%1\"").arg(m.captured(1));
    return reason;
}

} // namespace

QStringList TCommandRequest::Commands()
{
    QStringList names;
    for (const auto &c : CliRegistry::All())
        if (!c->RouteOptions().isEmpty() && c->Name() != u"batch" && c->Name() != u"clock")
            names.append(c->Name());
    return names;
}

bool TCommandRequest::IsCommand(const QString &command)
{
    static const QStringList names = Commands();
    return names.contains(command);
}

QString TCommandRequest::Operand(const QString &command)
{
    return DoorFields::OperandField(command);
}

QByteArray TCommandRequest::MessageBytes(const QStringList &lines)
{
    return DoorFields::MessageBytes(lines);
}

bool TCommandRequest::Arguments(const QString &command, const QJsonObject &fields, int address,
                                QStringList &args, QByteArray &input, QString *error, QJsonArray *problems)
{
    const auto cmd = CliRegistry::Find(command);
    if (!cmd || !IsCommand(command))
        return refuse(error, QStringLiteral("unknown command \"%1\"").arg(command));
    QList<DoorFields::TFieldProblem> found;
    const bool ok = DoorFields::Arguments(*cmd, fields, address, args, input, error, &found);
    if (problems)
        for (const DoorFields::TFieldProblem &p : std::as_const(found))
            problems->append(QJsonObject{{QStringLiteral("field"), p.Field},
                                         {QStringLiteral("rule"), p.Rule},
                                         {QStringLiteral("message"), p.Message}});
    return ok;
}

int TCommandRequest::Run(const QString &command, const QStringList &args, const QByteArray &input,
                         QByteArray &out, QStringList &errors)
{
    cli::Capture capture;
    capture.Input = input;
    const int status = cli::RunCaptured(command, args, capture);
    out = capture.Out;
    errors = capture.Errors;
    return status;
}

bool TCommandRequest::Frame(const QString &command, const QStringList &args, const QByteArray &input,
                            QByteArray &frame, QString *error)
{
    const auto cmd = CliRegistry::Find(command);
    if (!cmd || !IsCommand(command))
        return refuse(error, QStringLiteral("unknown command \"%1\"").arg(command));
    cli::Capture capture;
    capture.Input = input;
    const int status = cli::RunCaptured(command, args, capture);
    if (status == 0 && capture.Framed) {
        frame = capture.Frame;
        return true;
    }
    QStringList reasons;
    for (const QString &e : std::as_const(capture.Errors))
        reasons.append(inDoorWords(e));
    return refuse(error,
                  reasons.isEmpty() ? QStringLiteral("the command built no frame") : reasons.join(u'\n'));
}
