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
    // The command's own options, the message options where it takes them, and the route's.
    TOptionTable Options() const final;
    QStringList RouteOptions() const override;

protected:
    // The text of --help after the command's first lines: the message options and the route.
    QString OptionsHelp() const;
    // The route options alone, with the name of the line speed option.
    static QString RouteHelp(const QString &lineBaudOption = QStringLiteral("--baud"));
    // False for commands whose frame takes no message options.
    virtual bool TakesMessageOptions() const { return true; }
    // The options of the command itself, before the message and route options.
    virtual TOptionTable OwnOptions() const { return {}; }
    // Reads the command's own options from the walk; by default the message options.
    virtual bool ReadOptions(const OptionWalker &walker, TMessageOptions &options, QString *error);
    // The option that sets the serial line's speed (a command may need --baud for itself).
    virtual QString LineBaudOption() const { return QStringLiteral("--baud"); }
    // For commands of one FILE: reads it from the operands (- for standard input). On bad usage
    // or an unreadable file returns false with the status to exit with.
    bool ReadOneFile(const QStringList &operands, QByteArray &bytes, int &status,
                     InputFile::Kind kind = InputFile::Kind::Message) const;
    // The same for a message or batch file, refused when a zero character would cut it.
    bool ReadOneText(const QStringList &operands, MessageDocument &doc, int &status,
                     InputFile::Kind kind = InputFile::Kind::Message) const;
    // The frame to send from the walk; on failure the status to exit with.
    virtual bool Frame(const OptionWalker &walker, const TMessageOptions &options, QByteArray &frame,
                       int &status) = 0;

    using TRoute = SignRoute;
    // Reads the route options; on bad usage false with the status to exit with.
    bool ReadRoute(const OptionWalker &walker, TRoute &route, int &status) const;
    // The route's overrides for this run only; nothing is saved.
    static void ApplyRoute(const TRoute &route) { route.Apply(); }
    // The route in force, in words.
    static QString RouteName() { return SignRoute::RouteName(); }
};
