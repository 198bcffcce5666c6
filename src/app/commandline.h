// SPDX-License-Identifier: MIT
#pragma once

#include "core/optionwalker.h"

#include <QStringList>

// The program's own command line: velmar [OPTIONS] [--] [FILE...]. Qt takes its options
// (-platform, -style …) before these are read.
class CommandLine {
public:
    static TOptionTable Options();
    static QString Help();
    // --help and --version, answered before any window exists, so they work without a display:
    // true with the status to exit with when one of them was given.
    static bool AnsweredEarly(int argc, char **argv, int &status);
    // The files to open from the arguments Qt left; false, the reason told on standard error,
    // for an unknown option.
    static bool Files(const QStringList &arguments, QStringList &files);
};
