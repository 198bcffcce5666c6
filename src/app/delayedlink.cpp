// SPDX-License-Identifier: MIT
#include "delayedlink.h"

#include <QByteArray>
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

[[noreturn]] void cannotLoad(const char *why)
{
    // Nothing of the program can go on without it; say so as the loader says a missing library.
    std::fprintf(stderr, "velmar: error while loading %s: %s\n", ModuleName, why ? why : "unknown error");
    std::fflush(stderr);
    std::abort();
}

void bindAll()
{
    const QByteArray path = modulePath();
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        cannotLoad(dlerror());
    for (unsigned long i = 0; velmar_delayed_names[i]; ++i) {
        void *function = dlsym(module, velmar_delayed_names[i]);
        if (!function)
            cannotLoad(dlerror());
        velmar_delayed_slots[i] = function;
    }
}

std::once_flag bound;

} // namespace

void *velmar_delayed_bind(unsigned long index)
{
    std::call_once(bound, bindAll);
    return velmar_delayed_slots[index];
}

namespace DelayedLink {

void Load()
{
    std::call_once(bound, bindAll);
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
                QTimer::singleShot(0, [] { Load(); });
                deleteLater();
            }
            return false;
        }
    };
    window->installEventFilter(new Watch(window));
}

} // namespace DelayedLink
