// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "clicommand.h"

#include "messageoptionsparser.h"

// Carries a sending subcommand from its arguments to its exit status. Run walks the arguments
// against the table joined here, then reads the command's options, the route and the frame in that
// order. A step that returns false ends the run with its status, so the route's Deliver is reached
// only with a frame that was built. The file readers below serve commands that build their frame
// from one operand.
TOptionTable SignSendCommand::Options() const
{
    TOptionTable table = OwnOptions();
    if (TakesMessageOptions())
        table += MessageOptionsParser::Options();
    return table + SignRoute::Options(LineBaudOption());
}

QString SignSendCommand::OptionsHelp() const
{
    // Route options are left out of this table because RouteHelp brings their lines itself;
    // passing Options() here would list them twice.
    return OptionWalker::Help(TakesMessageOptions() ? OwnOptions() + MessageOptionsParser::Options()
                                                    : OwnOptions()) +
           RouteHelp(LineBaudOption());
}

QString SignSendCommand::RouteHelp(const QString &lineBaudOption)
{
    return SignRoute::Help(lineBaudOption);
}

bool SignSendCommand::ReadOptions(const OptionWalker &walker, TMessageOptions &options, QString *error)
{
    return MessageOptionsParser::Read(walker, options, error);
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

bool SignSendCommand::ReadOneText(const QStringList &operands, MessageDocument &doc, int &status,
                                  InputFile::Kind kind) const
{
    QByteArray bytes;
    if (!ReadOneFile(operands, bytes, status, kind))
        return false;
    QString error;
    // Indexing operands[0] relies on ReadOneFile having refused every count but one.
    if (!cli::DecodeWhole(operands[0], bytes, doc, &error, kind)) {
        status = cli::Fail(Name(), error, 2);
        return false;
    }
    return true;
}

int SignSendCommand::Run(const QStringList &args)
{
    OptionWalker walker(Options());
    int status = 0;
    if (!Walk(args, walker, status))
        return status;
    TMessageOptions options;
    QString error;
    if (!ReadOptions(walker, options, &error))
        return cli::Fail(Name(), error, 2);
    // Must get the same option name that Options() gave the walker; otherwise the route would look
    // for a speed option that the walk never knew.
    TRoute route(LineBaudOption());
    if (!ReadRoute(walker, route, status))
        return status;
    QByteArray frame;
    // Comes after ReadRoute, so bad route options are refused before Frame does its work.
    if (!Frame(walker, options, frame, status))
        return status;
    return route.Deliver(Name(), frame);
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

QStringList SignSendCommand::RouteOptions() const
{
    QStringList names;
    for (const TOptionEntry &o : SignRoute::Options(LineBaudOption()))
        names.append(o.Name);
    return names;
}
