// SPDX-License-Identifier: MIT
#include "delayedlink.h"

#include "gui/dialogseam.h"
#include "gui/forminstance.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <mutex>
#include <unistd.h>

// Written by the generated entry points (stubs.S).
extern "C" {
extern void *velmar_delayed_slots[];
extern const char *const velmar_delayed_names[];
void *velmar_delayed_bind(unsigned long index);
}

namespace {

constexpr char ModuleName[] = "libvelmar-link.so";

// Beside the program in the build tree, in the library folder once installed.
QByteArray modulePath()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    QByteArray dir = n > 0 ? QByteArray(self, n) : QByteArray();
    dir.truncate(dir.lastIndexOf('/') + 1);
    for (const QByteArray &candidate : {dir + ModuleName, dir + VELMAR_DELAYED_LINK_DIR "/" + ModuleName})
        if (access(candidate.constData(), R_OK) == 0)
            return candidate;
    return dir + VELMAR_DELAYED_LINK_DIR "/" + ModuleName;
}

// Why the module could not be loaded; empty once it is.
QByteArray failure;

void bindAll()
{
    const QByteArray path = modulePath();
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        failure = dlerror();
        return;
    }
    for (unsigned long i = 0; velmar_delayed_names[i]; ++i) {
        void *function = dlsym(module, velmar_delayed_names[i]);
        if (!function) {
            failure = dlerror();
            return;
        }
        velmar_delayed_slots[i] = function;
    }
}

std::once_flag bound;

// The loader's own words, which name the file and what is wrong with it; empty once loaded.
QString loadError()
{
    std::call_once(bound, bindAll);
    return QString::fromLocal8Bit(failure);
}

void tell(const QString &error)
{
    std::fprintf(stderr, "velmar: error while loading %s: %s\n", ModuleName, error.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

void *velmar_delayed_bind(unsigned long index)
{
    // A call that finds no module has nowhere to go: nothing of the program can go on without it.
    if (const QString error = loadError(); !error.isEmpty()) {
        tell(error);
        std::abort();
    }
    return velmar_delayed_slots[index];
}

namespace DelayedLink {

QString Load()
{
    return loadError();
}

void LoadAfterFirstPaint(QWidget *window)
{
    class Watch : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, parent(), [window = static_cast<QWidget *>(parent())] {
                    // A broken installation is told where the operator looks, before any work is
                    // begun, and the program ends as it would without one of its libraries.
                    if (const QString error = Load(); !error.isEmpty()) {
                        tell(error);
                        Forms::PrepareDialogs(); // the box looks as every other
                        DialogSeam::Error(window, QCoreApplication::translate(
                                                      "DelayedLink", "Velmar cannot reach its signs or printers: "
                                                                     "part of the program is missing.\n\n%1\n\n"
                                                                     "Install Velmar again.")
                                                      .arg(error));
                        QCoreApplication::exit(1);
                    }
                });
                deleteLater();
            }
            return false;
        }
    };
    window->installEventFilter(new Watch(window));
}

} // namespace DelayedLink
