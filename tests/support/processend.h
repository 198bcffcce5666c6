// SPDX-License-Identifier: MIT
// Ending the programs a test or a benchmark started, and writing the files it gives them. Header
// only, so that the benchmarks, which link no test support, take the same.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

namespace testsupport {

// Ends a program as Ctrl-C would, and kills it when it has not ended graceMs later.
inline void EndProcess(QProcess &process, int graceMs = 10000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

inline void WriteAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

} // namespace testsupport
