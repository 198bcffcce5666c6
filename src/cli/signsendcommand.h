// SPDX-License-Identifier: MIT
#pragma once

#include "clicommand.h"

#include "core/messageencoder.h"

#include <QByteArray>

// What send and activate share: the message options, the route (from the settings, or --com,
// --ip and --baud for this run only), --dry-run, and the send itself through SendToSign with
// progress on standard error.
class SignSendCommand : public CliCommand {
public:
    int Run(const QStringList &args) override;

protected:
    // The text of --help after the command's first lines: the message options and the route.
    static QString OptionsHelp();
    // The route options alone, for commands that take no message options.
    static QString RouteHelp();
    // Takes the command's own options out of args before the route options are read; by default
    // the message options.
    virtual bool TakeOptions(QStringList &args, TMessageOptions &options, QString *error);
    // For commands of one FILE: reads it from the arguments left over (- for standard input).
    // On bad usage or an unreadable file returns false with the status to exit with.
    bool ReadOneFile(const QStringList &rest, QByteArray &bytes, int &status) const;
    // The frame to send from the arguments left over; on failure the status to exit with.
    virtual bool Frame(const QStringList &rest, const TMessageOptions &options, QByteArray &frame,
                       int &status) = 0;
};
