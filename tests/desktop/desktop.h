// SPDX-License-Identifier: MIT
#pragma once

// The program as a person starts it: build/bin/velmar with a settings folder of its own, on an
// Xvfb display of its own with a window manager, driven by real X key events (xdotool). The
// windows it maps are watched through the X server, so a window that shows only briefly is not
// missed, and every wait is for a state, bounded.

#include "support/processend.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// Xlib's names that Qt uses for its own.
#undef None
#undef Bool
#undef Status
#undef Always
#undef Unsorted
#undef Success
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef FontChange
#undef Expose
#undef CursorShape

#include <functional>
#include <map>
#include <poll.h>
#include <signal.h>
#include <vector>

namespace desktop {

// Runs a helper program to its end; its standard output.
inline QByteArray Run(const QString &program, const QStringList &args, const QByteArray &display,
                      int timeoutMs = 20000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromLatin1(display));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        p.kill();
    p.waitForFinished(2000);
    return p.readAllStandardOutput();
}

// One top-level window of a client, as the X server last told of it.
struct Window {
    ::Window id = 0;
    QString title;
    bool mapped = false;
    int width = 0, height = 0;
    int mappings = 0;
};

// Xvfb on a free display (-displayfd), openbox on it, and a connection that watches every
// top-level window made on it.
class Display {
public:
    Display()
    {
        m_x.setProgram("Xvfb");
        m_x.setArguments({"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        m_x.start();
        if (!m_x.waitForStarted(10000))
            return;
        // Xvfb writes the number of the display it took, then serves it.
        QDeadlineTimer deadline(20000);
        while (Name.isEmpty() && !deadline.hasExpired() && m_x.state() == QProcess::Running) {
            m_x.waitForReadyRead(200);
            m_out += m_x.readAllStandardOutput();
            if (m_out.contains('\n'))
                Name = ':' + m_out.left(m_out.indexOf('\n')).trimmed();
        }
        if (Name.isEmpty())
            return;
        // A window that went before its watch was set is no fault of the program's.
        XSetErrorHandler([](::Display *, XErrorEvent *) { return 0; });
        dpy = XOpenDisplay(Name.constData());
        if (!dpy)
            return;
        XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
        m_netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(dpy, "UTF8_STRING", False);
        XSync(dpy, False);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(Name));
        m_wm.setProcessEnvironment(env);
        m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wm.start("openbox", {"--sm-disable"});
        // The window manager is there once it names itself on the root window.
        const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
        Ready = WaitFor([&] { return rootHas(check); }, 20000);
    }
    ~Display()
    {
        testsupport::EndProcess(m_wm);
        if (dpy)
            XCloseDisplay(dpy);
        testsupport::EndProcess(m_x);
    }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    // Reads what the X server has told; up to waitMs for the first word.
    void Pump(int waitMs)
    {
        if (!XPending(dpy)) {
            pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
            ::poll(&pfd, 1, waitMs);
        }
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            handle(ev);
        }
    }
    bool WaitFor(const std::function<bool()> &done, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            Pump(20);
        }
        return true;
    }

    // The mapped windows with this title (all mapped ones for an empty title).
    std::vector<Window> Mapped(const QString &title = {}) const
    {
        std::vector<Window> found;
        for (const auto &[id, w] : m_windows)
            if (w.mapped && (title.isEmpty() || w.title == title))
                found.push_back(w);
        return found;
    }
    // Every title that was ever mapped, in the order of mapping, repeats included.
    QStringList Seen() const { return m_seen; }
    void ForgetSeen() { m_seen.clear(); }

    // X key events as typed on the keyboard, to whichever window has the focus.
    void Keys(const QStringList &keys) { Run("xdotool", QStringList{"key", "--delay", "30"} + keys, Name); }
    void Type(const QString &text) { Run("xdotool", {"type", "--delay", "20", text}, Name); }
    void Activate(::Window id)
    {
        Run("xdotool", {"windowactivate", "--sync", QString::number(id)}, Name);
    }

    QByteArray Name; // ":N"
    ::Display *dpy = nullptr;
    bool Ready = false;

private:
    bool rootHas(Atom property)
    {
        Pump(20);
        int count = 0;
        Atom *atoms = XListProperties(dpy, DefaultRootWindow(dpy), &count);
        bool found = false;
        for (int i = 0; i < count; ++i)
            found = found || atoms[i] == property;
        if (atoms)
            XFree(atoms);
        return found;
    }
    void noteMapped(Window &w)
    {
        if (w.mapped || !isClient(w.id))
            return;
        w.mapped = true;
        ++w.mappings;
        w.title = titleOf(w.id);
        m_seen << w.title;
    }
    // A program's window names its class; the frames the window manager puts around them do not.
    bool isClient(::Window id)
    {
        XClassHint hint{};
        if (!XGetClassHint(dpy, id, &hint))
            return false;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return true;
    }
    QString titleOf(::Window id)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        QString title;
        if (XGetWindowProperty(dpy, id, m_netWmName, 0, 1024, False, m_utf8, &type, &format, &items, &after,
                               &data) == 0 /* Success */ &&
            data) {
            title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
            XFree(data);
        }
        return title;
    }
    void handle(const XEvent &ev)
    {
        switch (ev.type) {
        case CreateNotify:
            // A client's own top-level window; the frames the window manager makes are its own.
            if (ev.xcreatewindow.parent == DefaultRootWindow(dpy) && !ev.xcreatewindow.override_redirect) {
                const ::Window id = ev.xcreatewindow.window;
                XSelectInput(dpy, id, StructureNotifyMask | PropertyChangeMask);
                Window &w = m_windows[id];
                w.id = id;
                w.width = ev.xcreatewindow.width;
                w.height = ev.xcreatewindow.height;
                // It may have been mapped before it was watched.
                XWindowAttributes a{};
                if (XGetWindowAttributes(dpy, id, &a) && a.map_state != IsUnmapped)
                    noteMapped(w);
            }
            break;
        case MapNotify:
            if (auto it = m_windows.find(ev.xmap.window); it != m_windows.end())
                noteMapped(it->second);
            break;
        case UnmapNotify:
            if (auto it = m_windows.find(ev.xunmap.window); it != m_windows.end())
                it->second.mapped = false;
            break;
        case DestroyNotify:
            m_windows.erase(ev.xdestroywindow.window);
            break;
        case ConfigureNotify:
            if (auto it = m_windows.find(ev.xconfigure.window); it != m_windows.end()) {
                it->second.width = ev.xconfigure.width;
                it->second.height = ev.xconfigure.height;
            }
            break;
        case PropertyNotify:
            if (ev.xproperty.atom == m_netWmName)
                if (auto it = m_windows.find(ev.xproperty.window); it != m_windows.end())
                    it->second.title = titleOf(it->first);
            break;
        default:
            break;
        }
    }

    QProcess m_x, m_wm;
    QByteArray m_out;
    Atom m_netWmName = 0, m_utf8 = 0;
    std::map<::Window, Window> m_windows;
    QStringList m_seen;
};

// velmar started from a shell on that display, in a home and settings folder of its own.
class Program {
public:
    explicit Program(const QByteArray &display) : m_display(display)
    {
        QDir(m_home.path()).mkpath("config/velmar");
        QDir(m_home.path()).mkpath("state");
        QDir(m_home.path()).mkpath("runtime");
        QFile::setPermissions(m_home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~Program() { testsupport::EndProcess(m_process); }

    QString SettingsFile(const QString &name) const { return m_home.filePath("config/velmar/" + name); }
    void Settings(const QString &name, const QByteArray &text) const
    {
        QFile f(SettingsFile(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    void Start(const QStringList &args = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("WAYLAND_DISPLAY");
        env.insert("DISPLAY", QString::fromLatin1(m_display));
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_STATE_HOME", m_home.filePath("state"));
        env.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
        env.insert("LANGUAGE", "en");
        env.insert("LC_ALL", "C.UTF-8");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_home.path());
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral(VELMAR_BIN_DIR "/velmar"), args);
        m_process.waitForStarted(10000);
    }
    bool Running() const { return m_process.state() == QProcess::Running; }
    void Signal(int number) const { ::kill(pid_t(m_process.processId()), number); }
    bool WaitForEnd(int timeoutMs = 20000) { return m_process.waitForFinished(timeoutMs); }
    int ExitCode() const { return m_process.exitCode(); }
    QString Home() const { return m_home.path(); }

private:
    QByteArray m_display;
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace desktop
