// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "clicommand.h"

#include <QJsonArray>

// Carries a sending command from its arguments to an exit status. One option table, made of the
// model's fields, the command's own options and the route's, drives the walk in Run. The walk's
// values are checked and built into a frame by the command model, and the frame and values then go
// to SignRoute::Deliver. Each step that fails leaves its exit status in the status argument and
// ends the run, so nothing is sent after a refusal.
TOptionTable SignSendCommand::Options() const
{
    const TCommandDefinition *definition = Definition();
    return (definition ? TCommandModel::Options(*definition) : TOptionTable()) + OwnOptions() +
           SignRoute::Options(LineBaudOption());
}

// Lists the same options in the same order as Options, but takes the route's part from RouteHelp,
// which adds the closing notes on routes and exit statuses.
QString SignSendCommand::OptionsHelp() const
{
    const TCommandDefinition *definition = Definition();
    return OptionWalker::Help((definition ? TCommandModel::Options(*definition) : TOptionTable()) +
                              OwnOptions()) +
           RouteHelp(LineBaudOption());
}

QString SignSendCommand::RouteHelp(const QString &lineBaudOption)
{
    return SignRoute::Help(lineBaudOption);
}

QString SignSendCommand::NoOperand(const QString &operand) const
{
    return cli::tr("unexpected \"%1\"").arg(operand);
}

bool SignSendCommand::ReadOneFile(const QStringList &operands, QByteArray &bytes, int &status,
                                  InputFile::Kind kind) const
{
    if (operands.size() != 1) {
        status = cli::Fail(Name(), cli::tr("takes exactly one FILE"), 2);
        return false;
    }
    QString error;
    if (!cli::ReadInput(operands[0], bytes, &error, kind)) {
        status = cli::Fail(Name(), error, 2);
        return false;
    }
    return true;
}

// operands[0] is there to use once ReadOneFile has succeeded, since that demands exactly one
// operand.
bool SignSendCommand::ReadOneText(const QStringList &operands, MessageDocument &doc, int &status,
                                  InputFile::Kind kind) const
{
    QByteArray bytes;
    if (!ReadOneFile(operands, bytes, status, kind))
        return false;
    QString error;
    if (!cli::DecodeWhole(operands[0], bytes, doc, &error, kind)) {
        status = cli::Fail(Name(), error, 2);
        return false;
    }
    return true;
}

QString SignSendCommand::FieldName(const TCommandRefusal &refusal, const QString &field) const
{
    const TCommandDefinition *definition = Definition();
    const TCommandField *f = definition ? definition->Field(field) : nullptr;
    // With Value "TEXT" and Item 2 this gives "TEXT 2"; with Item 0, or for a field other than the
    // refused one, it gives plain "TEXT".
    if (f && f->Operand)
        return refusal.Item > 0 && field == refusal.Field
                   ? QStringLiteral("%1 %2").arg(f->Value).arg(refusal.Item)
                   : f->Value;
    if (f && f->Kind == TFieldKind::Lines)
        return QStringLiteral("FILE");
    return QStringLiteral("--") + field;
}

// Always returns false, so a caller can return it directly. One overlong frame among the refusals
// makes the status 1, and the later ones do not set it back.
bool SignSendCommand::Refuse(const TCommandRefusals &refusals, int &status) const
{
    status = 2;
    const auto name = [this](const TCommandRefusal &r, const QString &field) { return FieldName(r, field); };
    for (const TCommandRefusal &r : refusals) {
        // Only a frame too long for the sign's buffer is the work failing rather than bad input.
        if (r.Rule == u"frame" && r.Field.isEmpty())
            status = 1;
        cli::Fail(Name(), TCommandModel::Text(r, name), 2);
    }
    return false;
}

bool SignSendCommand::Frame(const OptionWalker &walker, QJsonObject &values, QByteArray &frame, int &status)
{
    const TCommandDefinition *definition = Definition();
    // A command without a model entry has to override Frame: this one builds nothing for it and
    // leaves status as it was.
    if (!definition)
        return false;
    if (!definition->Operand() && !walker.Operands().isEmpty()) {
        status = cli::Fail(Name(), NoOperand(walker.Operands().first()), 2);
        return false;
    }
    TCommandRefusals refusals;
    // Build runs only on values that passed Check; whichever of the two fails has filled refusals.
    if (!TCommandModel::Check(*definition, values, DoorCli, refusals) ||
        !TCommandModel::Build(*definition, values, frame, refusals))
        return Refuse(refusals, status);
    return true;
}

// The order is fixed: model fields, own options, route, then frame. All input is judged before
// Deliver, the only step here that sends.
int SignSendCommand::Run(const QStringList &args)
{
    OptionWalker walker(Options());
    int status = 0;
    if (!Walk(args, walker, status))
        return status;
    QJsonObject values;
    if (const TCommandDefinition *definition = Definition()) {
        TCommandRefusals refusals;
        if (!TCommandModel::FromWalker(*definition, walker, values, refusals)) {
            Refuse(refusals, status);
            return status;
        }
    }
    QString error;
    if (!ReadOptions(walker, &error))
        return cli::Fail(Name(), error, 2);
    TRoute route(LineBaudOption());
    if (!ReadRoute(walker, route, status))
        return status;
    QByteArray frame;
    if (!Frame(walker, values, frame, status))
        return status;
    // A program must say which message activate means; velmarctl's is message 1.
    if (Name() == u"activate" && !values.contains(QStringLiteral("number")))
        values.insert(QStringLiteral("number"), TMessageOptions().MessageNo);
    return route.Deliver(Name(), frame, values);
}

bool SignSendCommand::ReadRoute(const OptionWalker &walker, TRoute &route, int &status) const
{
    QString error;
    if (!route.Read(walker, &error)) {
        status = cli::Fail(Name(), error, 2);
        return false;
    }
    return true;
}

// Taken from the route's own table, so a route option added there shows up here too.
QStringList SignSendCommand::RouteOptions() const
{
    QStringList names;
    for (const TOptionEntry &o : SignRoute::Options(LineBaudOption()))
        names.append(o.Name);
    return names;
}
