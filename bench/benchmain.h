// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// The main of every benchmark program: an application object of the kind it needs (windows on the
// offscreen platform), settings and a runtime folder of its own, then the benchmarks.
enum class BenchApp { Core, Widgets };

inline int RunBenchmarks(int &argc, char **argv, BenchApp kind, const std::function<bool()> &prepare = {})
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Recovery copies and recent files too, out of the user's own state folder.
    qputenv("XDG_STATE_HOME", config.filePath("state").toLocal8Bit());
    // Without a runtime folder of its own Qt falls back to one in /tmp shared by every run.
    const QString runtime = config.filePath("runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    std::unique_ptr<QCoreApplication> app;
    if (kind == BenchApp::Widgets) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    if (prepare && !prepare())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
