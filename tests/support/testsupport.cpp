// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

// Gives tests readable failure output, throwaway settings folders and a bounded way to run
// programs. IsolateSettings points the XDG variables at a new temporary folder, and SettingsFolder
// reads the variable back, so it follows the latest call. Run reports -1 when the program does not
// start, crashes or times out.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << b.toHex(' ').toStdString();
}

namespace testsupport {

namespace {
std::vector<std::unique_ptr<QTemporaryDir>> &tempDirs()
{
    // Folders from earlier calls stay on disk until static destruction at process exit, where
    // QTemporaryDir removes them.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}
} // namespace

QString IsolateSettings()
{
    auto dir = std::make_unique<QTemporaryDir>();
    const QString config = dir->filePath("config");
    const QString runtime = dir->filePath("runtime");
    const QString state = dir->filePath("state");
    QDir().mkpath(config);
    QDir().mkpath(state);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_STATE_HOME", state.toLocal8Bit());
    // Keeps the folder alive past this return; otherwise it would be deleted while the variables
    // still name it.
    tempDirs().push_back(std::move(dir));
    return config;
}

QString SettingsFolder()
{
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/velmar";
}

ProcessResult Run(const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs)
{
    ProcessResult r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(timeoutMs))
        return r;
    if (!input.isEmpty())
        p.write(input);
    // Sends end-of-file once the pending input is written, so a program reading to the end can
    // finish.
    p.closeWriteChannel();
    // The event loop keeps running meanwhile, so peers that live in the test (a loopback
    // server, a pty reader) serve the program while it runs.
    if (p.state() != QProcess::NotRunning) {
        // Entered only while the program runs: a finished signal already emitted would leave the
        // loop waiting for the whole timeout.
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
        loop.exec();
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        // Output read so far is dropped; out and err stay empty.
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace testsupport
