// SPDX-License-Identifier: MIT
#pragma once

#include "processend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

class QProcess;

// Readable failures for Qt strings in gtest assertions.
void PrintTo(const QString &s, std::ostream *os);
void PrintTo(const QByteArray &b, std::ostream *os);

namespace testsupport {

// Points XDG_CONFIG_HOME (and so the settings files) and XDG_STATE_HOME at fresh, empty folders,
// and XDG_RUNTIME_DIR at a private one. Called by the test mains once per process;
// tests that need a clean settings folder call it again.
QString IsolateSettings();

// The per-user settings folder in force (…/velmar).
QString SettingsFolder();

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end (bounded by timeoutMs) with optional standard input.
ProcessResult Run(const QString &program, const QStringList &args, const QByteArray &input = {},
                  int timeoutMs = 30000);

QByteArray ReadAll(const QString &path);

} // namespace testsupport
