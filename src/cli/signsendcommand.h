// SPDX-License-Identifier: MIT
#pragma once

#include "clicommand.h"
#include "signroute.h"

#include "core/messageencoder.h"

#include <QByteArray>

// What every sending command shares: the route (from the settings, or --com, --ip and --baud
// for this run only), --dry-run, and the send itself through SendToSign with progress on
// standard error; send and activate also take the message options.
class SignSendCommand : public CliCommand {
public:
    int Run(const QStringList &args) override;

protected:
    // The text of --help after the command's first lines: the message options and the route.
    static QString OptionsHelp();
    // The route options alone, with the name of the line speed option.
    static QString RouteHelp(const QString &lineBaudOption = QStringLiteral("--baud"));
    // False for commands whose frame takes no message options; their other options are theirs
    // to read from the arguments left over.
    virtual bool TakesMessageOptions() const { return true; }
    // Takes the command's own options out of args before the route options are read; by default
    // the message options.
    virtual bool TakeOptions(QStringList &args, TMessageOptions &options, QString *error);
    // The option that sets the serial line's speed (a command may need --baud for itself).
    virtual QString LineBaudOption() const { return QStringLiteral("--baud"); }
    // For commands of one FILE: reads it from the arguments left over (- for standard input).
    // On bad usage or an unreadable file returns false with the status to exit with.
    bool ReadOneFile(const QStringList &rest, QByteArray &bytes, int &status) const;
    // The frame to send from the arguments left over; on failure the status to exit with.
    virtual bool Frame(const QStringList &rest, const TMessageOptions &options, QByteArray &frame,
                       int &status) = 0;

    using TRoute = SignRoute;
    // Takes the route options out of args and leaves the rest in order; on bad usage false with
    // the status to exit with.
    bool TakeRoute(QStringList &args, TRoute &route, int &status) const;
    // The route's overrides for this run only; nothing is saved.
    static void ApplyRoute(const TRoute &route) { route.Apply(); }
    // The route in force, in words.
    static QString RouteName() { return SignRoute::RouteName(); }

    // "--name VALUE" or "--name=VALUE" at args[i]; advances i past the value. matched tells
    // whether args[i] was the option; false when it lacks its value.
    static bool TakeValue(const QStringList &args, qsizetype &i, const QString &name, QString &value,
                          bool &matched)
    {
        return cli::TakeValue(args, i, name, value, matched);
    }
};
