// SPDX-License-Identifier: MIT
#include "messageoptionsparser.h"

#include "clicommand.h"

// Holds the table of message options and turns what a walk found into a TMessageOptions. Read
// looks up its ranges in the table that Options returns, so a limit is changed in one place.
TOptionTable MessageOptionsParser::Options()
{
    return {
        {QStringLiteral("--address"), QStringLiteral("N"),
         QStringLiteral("sign address, 0 to 99 (0 = all signs); default 1"), TOptionValue::Number, 0, 99},
        {QStringLiteral("--number"), QStringLiteral("N"),
         QStringLiteral("message number, 0 to 99; default 1"), TOptionValue::Number, 0, 99},
        {QStringLiteral("--urgent"), QStringLiteral("SECONDS"),
         QStringLiteral("urgent message with an alarm of 0 to 99 seconds"), TOptionValue::Number, 0, 99},
        {QStringLiteral("--duration"), QStringLiteral("SECONDS"),
         QStringLiteral("show the message for 1 to 9999 seconds, then"), TOptionValue::Number, 1, 9999},
        {QStringLiteral("--next"), QStringLiteral("N"),
         QStringLiteral("message N (0 to 99); the two go together"), TOptionValue::Number, 0, 99},
    };
}

bool MessageOptionsParser::Read(const OptionWalker &walker, TMessageOptions &options, QString *error)
{
    TMessageOptions o;
    // given only fills the last parameter for --address and --number and is not looked at; for the
    // other three it matters whether the option was there.
    bool urgent = false, duration = false, next = false, given = false;
    // Each range as the table gives it, which the doors check too.
    const TOptionTable table = Options();
    auto number = [&](const char *name, int &value, bool &was) {
        for (const TOptionEntry &e : table)
            if (e.Name == QLatin1String(name))
                return walker.Number(e.Name, e.Min, e.Max, value, was, error);
        // Reached only for a name the table lacks, and then no reason is set; the names below must
        // match the entries of Options() exactly.
        return false;
    };
    if (!number("--address", o.Address, given) || !number("--number", o.MessageNo, given) ||
        !number("--urgent", o.UrgentSeconds, urgent) || !number("--duration", o.DurationSeconds, duration) ||
        !number("--next", o.NextMessage, next))
        return false;
    // Both or neither may be given: --duration 30 alone makes the flags true and false and is
    // refused.
    if (duration != next) {
        if (error)
            *error = cli::tr("--duration and --next go together");
        return false;
    }
    o.Urgent = urgent;
    o.HasDuration = duration;
    // Assigned last, so a false return leaves the caller's options as they were.
    options = o;
    return true;
}
