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
    // What can be told before Qt looks for a display, each on standard error: an unknown option
    // (status 2), then no display to show the window on and how to get one (status 1). True
    // with the status to exit with when one of them was found.
    static bool RefusedEarly(int argc, char **argv, int &status);
    // The arguments without Qt's own options and their values, as QApplication would leave them;
    // *platform and *display are the values of -platform and -display, if given.
    static QStringList WithoutQtOptions(const QStringList &arguments, QString *platform = nullptr,
                                        QString *display = nullptr);
    // Why the window could not be shown on platform (the -platform value or QT_QPA_PLATFORM;
    // empty for Qt's default) with this environment; empty when a display is there to try.
    static QString NoDisplay(const QString &platform, const QByteArray &x11Display,
                             const QByteArray &waylandDisplay);
    // The files to open from the arguments Qt left; false, the reason told on standard error,
    // for an unknown option.
    static bool Files(const QStringList &arguments, QStringList &files);
};
