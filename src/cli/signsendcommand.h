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
    // The text of --help after the command's first lines.
    static QString OptionsHelp();
    // The frame to send from the arguments left over; on failure the status to exit with.
    virtual bool Frame(const QStringList &rest, const TMessageOptions &options, QByteArray &frame,
                       int &status) = 0;
};
