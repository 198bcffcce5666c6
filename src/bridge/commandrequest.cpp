// SPDX-License-Identifier: MIT
#include "commandrequest.h"

#include "cli/clicommand.h"
#include "cli/doorfields.h"
#include "core/messagefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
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
    // The fields were checked against the command's table before: what is left is the frame's own.
    return refuse(error, capture.Errors.isEmpty() ? QStringLiteral("the command built no frame")
                                                  : capture.Errors.join(u'\n'));
}
