// SPDX-License-Identifier: MIT
#include "displaycommand.h"

#include "clicommand.h"

#include "signroute.h"

#include "core/displayframes.h"
#include "core/signtext.h"

// Runs the subcommands that send one frame to a display, leaving the frame itself to the subclass.
// The number returned when an option is declared is its index in m_options, which Number and Given
// use later, so options are only appended. Run walks the arguments, reads the route and fills in
// every option before it calls Frame, because Frame may ask for their values; the finished frame
// goes to the route for delivery.
int DisplayCommand::AddNumber(const char *name, const char *value, const QString &help, int min, int max,
                              int start, bool required)
{
    Option o;
    o.entry = {QString::fromLatin1(name), QString::fromLatin1(value), help, TOptionValue::Number, min, max};
    o.value = start;
    o.required = required;
    m_options.push_back(o);
    return int(m_options.size() - 1);
}

int DisplayCommand::AddFlag(const char *name, const QString &help)
{
    // The empty value name is what marks a flag: Run then skips reading a number and only notes
    // whether it was given.
    Option o;
    o.entry = {QString::fromLatin1(name), {}, help};
    m_options.push_back(o);
    return int(m_options.size() - 1);
}

TOptionTable DisplayCommand::Options() const
{
    TOptionTable table;
    for (const Option &o : m_options)
        table.append(o.entry);
    return table + SignRoute::Options(QStringLiteral("--baud"));
}

QString DisplayCommand::OptionsHelp() const
{
    TOptionTable own;
    for (const Option &o : m_options)
        own.append(o.entry);
    return OptionWalker::Help(own) + SignRoute::Help();
}

bool DisplayCommand::Refuse(int &status, const QString &why) const
{
    // The result is always false, so a Frame implementation can set the status and fail in one
    // return statement.
    status = cli::Fail(Name(), why, 2);
    return false;
}

bool DisplayCommand::Unframed(const QString &what, const QString &text, int &status) const
{
    // True means the text has no fault; on false the status is already set and the caller only has
    // to return.
    const TTextFault fault = FindTextFault(text);
    if (!fault.Found())
        return true;
    return Refuse(status, cli::tr("%1, character %2: %3; a display cannot be sent it")
                              .arg(what)
                              .arg(ColumnOf(text, fault.Index))
                              .arg(TextFaultReason(fault)));
}

int DisplayCommand::Run(const QStringList &args)
{
    OptionWalker walker(Options());
    int status = 0;
    if (!Walk(args, walker, status))
        return status;
    QString error;
    SignRoute route;
    if (!route.Read(walker, &error))
        return cli::Fail(Name(), error, 2);
    // An option that was not given keeps its start value, and Given tells the two cases apart.
    for (Option &o : m_options) {
        o.given = walker.Has(o.entry.Name);
        if (o.given && !o.entry.Value.isEmpty() &&
            !walker.Number(o.entry.Name, o.entry.Min, o.entry.Max, o.value, &error))
            return cli::Fail(Name(), error, 2);
        if (o.required && !o.given)
            return cli::Fail(Name(),
                             cli::tr("%1 is needed (%2 to %3)").arg(o.entry.Name).arg(o.entry.Min).arg(o.entry.Max), 2);
    }
    QByteArray frame;
    if (!Frame(walker.Operands(), frame, status))
        return status;
    return route.Deliver(Name(), frame);
}

QStringList DisplayCommand::RouteOptions() const
{
    // Taken from the same table that Options appends, so the two cannot drift apart. DoorFields
    // uses these names to keep route options out of requests.
    QStringList names;
    for (const TOptionEntry &o : SignRoute::Options(QStringLiteral("--baud")))
        names.append(o.Name);
    return names;
}
