// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "core/translations.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdio>
#include <cstring>

// Only where the desktop is an X server or a Wayland compositor can a start find no display.
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define VELMAR_DISPLAY_CHECK
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Settles a start from its arguments: help and version are answered at once, a wrong option or an
// absent display is refused with words on stderr, and otherwise the operands become the files to
// open. AnsweredEarly and RefusedEarly return true when the start ends there, with the exit status
// set. A refusal creates a QCoreApplication, so RefusedEarly must run before the program has an
// application object of its own. The one option table serves the help and both walks; Qt's options
// are not in it and have to be gone before a walk.
TOptionTable CommandLine::Options()
{
    return {
        {QStringLiteral("--help"), {}, QStringLiteral("show this help and exit")},
        {QStringLiteral("--version"), {}, QStringLiteral("print the version and exit")},
    };
}

QString CommandLine::Help()
{
    return QStringLiteral("Usage: velmar [OPTIONS] [--] [FILE...]\n\n"
                          "The window of Velmar: composes messages for scrolling LED message signs,\n"
                          "plays them on a simulated sign and sends them to the signs. Each FILE, a\n"
                          "message file (.msg), opens in a message window of its own.\n\n") +
           OptionWalker::Help(Options()) +
           QStringLiteral("\nQt's own options work as well, for example -platform offscreen.\n"
                          "velmarctl does the same work from scripts.\n");
}

bool CommandLine::AnsweredEarly(int argc, char **argv, int &status)
{
    // Stops at "--", so "velmar -- --help" names a file called --help. The first match wins:
    // "--version --help" prints the version.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (help || std::strcmp(argv[i], "--version") == 0) {
            const QByteArray text =
                help ? Help().toLocal8Bit() : QByteArrayLiteral("velmar " VELMAR_VERSION "\n");
            std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
            status = 0;
            return true;
        }
    }
    return false;
}

bool CommandLine::Files(const QStringList &arguments, QStringList &files)
{
    // The first argument is the program's name and is skipped. On an error the list in files stays
    // as it was.
    OptionWalker walker(Options());
    if (QString error; !walker.Walk(arguments.mid(1), &error)) {
        const QByteArray line = QStringLiteral("velmar: %1\n").arg(error).toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        return false;
    }
    files = walker.Operands();
    return true;
}

namespace {

void tell(const QString &text)
{
    const QByteArray line = text.toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

#ifdef VELMAR_DISPLAY_CHECK
// Whether a local X server listens for display number n: its socket in the abstract namespace
// or in /tmp/.X11-unix. Costs a connect, not a whole X connection.
bool localXServer(const QByteArray &number)
{
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    for (bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A leading zero byte marks the abstract namespace; the address starts zeroed, so shifting
        // the path by one is enough.
        const size_t offset = abstract ? 1 : 0;
        // A path that would fill the array exactly is refused too, which keeps a terminating zero
        // after it.
        if (size_t(path.size()) + offset >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        // The length must be exact, because trailing zeros count as part of an abstract name. For
        // display 0 the path has 17 bytes, giving 18 after the family field in the abstract form
        // and 17 in the other.
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(path.size()));
        const bool reached = ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
        ::close(fd);
        if (reached)
            return true;
    }
    return false;
}
#endif

// Qt's own options that take a value, and those that stand alone (QGuiApplication, QApplication
// and the X11 platform's).
const char *const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "style", "stylesheet", "session", "display",
    "name", "visual", "fontengine", "dialogs", "qmljsdebugger", "qdevicepixelratio",
};
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "testability", "sync"};

} // namespace

// The program's name stays in front, so callers still skip one entry: "velmar -platform offscreen
// a.msg" leaves "velmar a.msg" and sets platform to "offscreen". Either pointer may be null, and
// its string is untouched if the option is absent; a repeated option keeps the last value.
QStringList CommandLine::WithoutQtOptions(const QStringList &arguments, QString *platform, QString *display)
{
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--") {
            // The "--" itself is kept, so the later walk still sees where the operands begin.
            left += arguments.mid(i);
            break;
        }
        // Qt reads its options with one dash or two, the value after "=" or as the next word.
        const QString bare = arg.startsWith(u"--") ? arg.mid(2) : arg.startsWith(u'-') ? arg.mid(1) : QString();
        const QString name = bare.section(u'=', 0, 0);
        bool known = false;
        for (const char *o : QtOptionsWithValue) {
            if (name != QLatin1String(o))
                continue;
            known = true;
            QString value;
            // Splits at the first "=" alone, so "-title=a=b" gives "a=b". Otherwise the next word
            // is consumed here, or it would be left behind as a file; an option that comes last
            // gets an empty value.
            if (bare.contains(u'='))
                value = bare.section(u'=', 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            if (platform && name == u"platform")
                *platform = value;
            if (display && name == u"display")
                *display = value;
        }
        // Compared whole, so a flag with "=" and a value is not recognised and stays in the list.
        for (const char *o : QtFlags)
            known = known || bare == QLatin1String(o);
        if (!known)
            left.append(arg);
    }
    return left;
}

// An empty result means nothing stands in the way; otherwise it is the reason, worded in whatever
// language is installed at the time of the call.
QString CommandLine::NoDisplay(const QString &platform, const QByteArray &x11Display, const QByteArray &waylandDisplay)
{
#ifndef VELMAR_DISPLAY_CHECK
    Q_UNUSED(platform);
    Q_UNUSED(x11Display);
    Q_UNUSED(waylandDisplay);
    return {};
#else
    // Drops the plugin's parameters after the colon. With no platform named, either kind of
    // display will do.
    const QString name = platform.section(u':', 0, 0);
    const bool x11 = name.isEmpty() || name == u"xcb";
    const bool wayland = name.isEmpty() || name.startsWith(u"wayland");
    if (!x11 && !wayland)
        return {}; // offscreen, vnc, a frame buffer …: no display of a desktop needed
    if (wayland && !waylandDisplay.isEmpty())
        return {};
    if (x11 && !x11Display.isEmpty()) {
        // ":0", ":0.0" and "unix:0" are on this machine; a display on another host is left to
        // Qt to reach.
        const QByteArray host = x11Display.left(x11Display.lastIndexOf(':'));
        // Drops the screen: "unix:1.0" gives host "unix" and number "1", so the socket tried is
        // X1.
        const QByteArray number = x11Display.mid(x11Display.lastIndexOf(':') + 1).split('.').value(0);
        if ((!host.isEmpty() && host != "unix") || localXServer(number))
            return {};
        return QCoreApplication::translate("CommandLine", "the display %1 cannot be reached")
            .arg(QString::fromLocal8Bit(x11Display));
    }
    return QCoreApplication::translate("CommandLine", "there is no display to show the window on "
                                                      "(DISPLAY is not set)");
#endif
}

bool CommandLine::RefusedEarly(int argc, char **argv, int &status)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString platform, display;
    const QStringList own = WithoutQtOptions(arguments, &platform, &display);
    // An option on the command line goes before the environment, here and for the display.
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QByteArray x11Display = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    QStringList files;
    OptionWalker walker(Options());
    // The error text is not asked for, since no translation is loaded yet. A wrong option also
    // spares the display check.
    const bool badOption = !walker.Walk(own.mid(1), nullptr);
    const bool noDisplay =
        !badOption && !NoDisplay(platform, x11Display, qgetenv("WAYLAND_DISPLAY")).isEmpty();
    if (!badOption && !noDisplay)
        return false;
    // Only now the words are looked up in the operator's language: the usual start pays nothing.
    int count = argc;
    // Qt keeps a reference to the count, so it must outlive the application object.
    QCoreApplication words(count, argv);
    Translations::Install();
    if (badOption) {
        // Called for its message: the same list fails again, now in the operator's language. Exit
        // status 2 means a wrong option, 1 no display.
        Files(own, files);
        status = 2;
        return true;
    }
    // Asked a second time because the first answer was made before the translations were
    // installed.
    tell(QStringLiteral("velmar: %1.\n").arg(NoDisplay(platform, x11Display, qgetenv("WAYLAND_DISPLAY"))) +
         QCoreApplication::translate("CommandLine",
                                     "Start Velmar on the desktop, or on a virtual display with:\n"
                                     "  xvfb-run -a velmar [FILE...]\n"));
    status = 1;
    return true;
}
