// SPDX-License-Identifier: MIT
#pragma once

#include "core/optionwalker.h"

#include "core/messageencoder.h"

#include <QString>

// The message options of the commands that encode a message (--address, --number, --urgent,
// --duration with --next), with the ranges and start values of the Select Address and Message
// dialog.
class MessageOptionsParser {
public:
    static TOptionTable Options();
    // Reads the message options the walk found into options. False with a one-line reason in
    // *error for a bad value.
    static bool Read(const OptionWalker &walker, TMessageOptions &options, QString *error);
    // The options' lines for a command's --help text.
    static QString Help() { return OptionWalker::Help(Options()); }
};
