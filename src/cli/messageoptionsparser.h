// SPDX-License-Identifier: MIT
#pragma once

#include "core/messageencoder.h"

#include <QString>
#include <QStringList>

// The message options of the commands that encode a message (--address, --number, --urgent,
// --duration with --next), with the ranges and start values of the Select Address and Message
// dialog. Options may be written "--address 5" or "--address=5".
class MessageOptionsParser {
public:
    // Takes the message options out of args and leaves every other argument, in order, for
    // the command. False with a one-line reason in *error for a bad or missing value.
    bool Take(QStringList &args, QString *error);

    const TMessageOptions &Options() const { return m_options; }

    // The options' lines for a command's --help text.
    static QString Help();

    // For commands with options of their own: takes "--name N" or "--name=N" out of args, N a
    // whole number from min to max; given tells whether it was there. False with the reason in
    // *error for a bad or missing value.
    static bool TakeNumber(QStringList &args, const char *name, int min, int max, int &value, bool &given,
                           QString *error);

private:
    TMessageOptions m_options;
};
