// SPDX-License-Identifier: MIT
#pragma once

#include "clicommand.h"
#include "signroute.h"

#include "core/commandmodel.h"

#include <QByteArray>
#include <QJsonObject>

// What every sending command shares: the route (from the settings, or --com, --ip and --baud
// for this run only), --dry-run, and the send itself through SendToSign with progress on
// standard error. A command of the command model takes its fields as options (and its operand),
// and the model checks them and builds the frame; velmarctl words its refusals with its own
// names for the fields.
class SignSendCommand : public CliCommand {
public:
    int Run(const QStringList &args) override;
    // The model's fields, the command's own options and the route's.
    TOptionTable Options() const final;
    QStringList RouteOptions() const override;

protected:
    // The command in the model; null for a command that is velmarctl's alone (batch, clock).
    const TCommandDefinition *Definition() const { return TCommandModel::Find(Name()); }
    // The text of --help after the command's first lines: the command's options and the route.
    QString OptionsHelp() const;
    // The route options alone, with the name of the line speed option.
    static QString RouteHelp(const QString &lineBaudOption = QStringLiteral("--baud"));
    // Options that are velmarctl's alone, after the model's.
    virtual TOptionTable OwnOptions() const { return {}; }
    // Reads the command's own options from the walk; on bad usage false with the reason.
    virtual bool ReadOptions(const OptionWalker &, QString *) { return true; }
    // The option that sets the serial line's speed (a command may need --baud for itself).
    virtual QString LineBaudOption() const { return QStringLiteral("--baud"); }
    // What a command without operands says of one.
    virtual QString NoOperand(const QString &operand) const;
    // For commands of one FILE: reads it from the operands (- for standard input). On bad usage
    // or an unreadable file returns false with the status to exit with.
    bool ReadOneFile(const QStringList &operands, QByteArray &bytes, int &status,
                     InputFile::Kind kind = InputFile::Kind::Message) const;
    // The same for a message or batch file, refused when a zero character would cut it.
    bool ReadOneText(const QStringList &operands, MessageDocument &doc, int &status,
                     InputFile::Kind kind = InputFile::Kind::Message) const;
    // The frame to send from the values the walk gave (the model's fields); on failure the status
    // to exit with. By default: no operand where the command takes none, then the model's checks
    // and its builder. values may take more for the bridge (a message's lines).
    virtual bool Frame(const OptionWalker &walker, QJsonObject &values, QByteArray &frame, int &status);
    // The model's refusals, one a line, with the status 2 (1 for a frame too long to be sent).
    bool Refuse(const TCommandRefusals &refusals, int &status) const;
    // The field as velmarctl calls it: an option by its name (--number), the operand by its word
    // (SPEED; an item of a list as TEXT 2), a message's lines by the file they came from.
    virtual QString FieldName(const TCommandRefusal &refusal, const QString &field) const;

    using TRoute = SignRoute;
    // Reads the route options; on bad usage false with the status to exit with.
    bool ReadRoute(const OptionWalker &walker, TRoute &route, int &status) const;
    // The route's overrides for this run only; nothing is saved.
    static void ApplyRoute(const TRoute &route) { route.Apply(); }
    // The route in force, in words.
    static QString RouteName() { return SignRoute::RouteName(); }
};
