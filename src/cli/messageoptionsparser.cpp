// SPDX-License-Identifier: MIT
#include "messageoptionsparser.h"

#include "clicommand.h"

// Defines the options that describe a message and turns the values found for them into a
// TMessageOptions. A walker is built with the table from Options, and Read then asks that walker
// for the same names. Names and ranges stand in both places, so a change to one needs the same
// change in the other.
TOptionTable MessageOptionsParser::Options()
{
    return {
        {QStringLiteral("--address"), QStringLiteral("N"),
         QStringLiteral("sign address, 0 to 99 (0 = all signs); default 1"), TOptionValue::Number},
        {QStringLiteral("--number"), QStringLiteral("N"),
         QStringLiteral("message number, 0 to 99; default 1"), TOptionValue::Number},
        {QStringLiteral("--urgent"), QStringLiteral("SECONDS"),
         QStringLiteral("urgent message with an alarm of 0 to 99 seconds"), TOptionValue::Number},
        {QStringLiteral("--duration"), QStringLiteral("SECONDS"),
         QStringLiteral("show the message for 1 to 9999 seconds, then"), TOptionValue::Number},
        {QStringLiteral("--next"), QStringLiteral("N"),
         QStringLiteral("message N (0 to 99); the two go together"), TOptionValue::Number},
    };
}

bool MessageOptionsParser::Read(const OptionWalker &walker, TMessageOptions &options, QString *error)
{
    // Values are gathered in a local copy, so options stays untouched when a check fails.
    TMessageOptions o;
    bool urgent = false, duration = false, next = false;
    if (!walker.Number(QStringLiteral("--address"), 0, 99, o.Address, error) ||
        !walker.Number(QStringLiteral("--number"), 0, 99, o.MessageNo, error) ||
        !walker.Number(QStringLiteral("--urgent"), 0, 99, o.UrgentSeconds, urgent, error) ||
        !walker.Number(QStringLiteral("--duration"), 1, 9999, o.DurationSeconds, duration, error) ||
        !walker.Number(QStringLiteral("--next"), 0, 99, o.NextMessage, next, error))
        return false;
    // --duration 10 alone leaves the two flags different and is refused; giving both or neither
    // passes.
    if (duration != next) {
        if (error)
            *error = cli::tr("--duration and --next go together");
        return false;
    }
    // One flag is enough for DurationSeconds and NextMessage, as the check above leaves duration
    // and next equal.
    o.Urgent = urgent;
    o.HasDuration = duration;
    options = o;
    return true;
}
