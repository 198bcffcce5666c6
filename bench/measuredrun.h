// SPDX-License-Identifier: MIT
#pragma once

// A program run to its end with what it cost: wall time, CPU time and its peak memory, as the
// system counted them for that one process.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

struct TMeasuredRun {
    int ExitCode = -1;
    double WallMs = 0;
    double CpuMs = 0;  // user and system
    qint64 PeakKb = 0; // largest resident set
};

// Standard input is inFile (/dev/null when none is given), standard output /dev/null, standard
// error goes to errFile; meanwhile runs while the program does.
inline TMeasuredRun RunMeasured(const QString &program, const QStringList &args, const QString &errFile,
                                const std::function<void()> &meanwhile = {}, const QString &inFile = {})
{
    TMeasuredRun r;
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString &a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const QByteArray in = inFile.isEmpty() ? QByteArray("/dev/null") : inFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&files, 0, in.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    const QByteArray err = errFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&files, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return r;
    int status = 0;
    rusage usage{};
    // The event loop keeps running, for peers that live in the benchmark's own process.
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return r;
        if (meanwhile)
            meanwhile();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        usleep(2000);
    }
    r.WallMs = double(clock.nsecsElapsed()) / 1e6;
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.CpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    r.PeakKb = usage.ru_maxrss;
    return r;
}
