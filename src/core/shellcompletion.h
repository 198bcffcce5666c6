// SPDX-License-Identifier: MIT
#pragma once

#include "optionwalker.h"

#include <QList>
#include <QString>

// One subcommand as the completions offer it.
struct TCompletionCommand {
    QString Name;
    QString Summary;
    TOptionTable Options;
    bool OperandsAreFiles = true;
};

// The completion scripts of a program with subcommands, written from the subcommands' option
// tables, so that a shell offers what --help lists.
class ShellCompletion {
public:
    // The script for shell ("bash", "zsh" or "fish"); empty for any other shell.
    static QString Script(const QString &shell, const QString &program,
                          const QList<TCompletionCommand> &commands);
    static QString Bash(const QString &program, const QList<TCompletionCommand> &commands);
    static QString Zsh(const QString &program, const QList<TCompletionCommand> &commands);
    static QString Fish(const QString &program, const QList<TCompletionCommand> &commands);
};
