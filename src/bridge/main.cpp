// SPDX-License-Identifier: MIT
#include "bridgeconfig.h"
#include "httpapi.h"
#include "mqttdoor.h"
#include "outbox.h"
#include "statefolder.h"
#include "tokenstore.h"
#include "webpage.h"

#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The compiler joins these literals into one string, which --help prints on standard output. The
// options are matched by hand in main, so an option added there has to be written here as well.
const char *const usage =
    "Usage: velmar-bridge [--config FILE] [--listen ADDRESS:PORT] [--state DIR]\n"
    "       velmar-bridge check [--config FILE]\n"
    "       velmar-bridge openapi [--config FILE]\n"
    "       velmar-bridge token add NAME [--signs A,B | --all] [--config FILE] [--state DIR]\n"
    "       velmar-bridge token list | token remove NAME [--config FILE] [--state DIR]\n\n"
    "Serves the signs of its configuration to other programs: an HTTP API in the words of\n"
    "velmarctl, with tokens, and an outbox that keeps every job until it is sent; with an\n"
    "[MQTT] section (Broker, Prefix, ClientId, Username, PasswordFile) also topics on a broker:\n"
    "PREFIX/SIGN/COMMAND/set, PREFIX/group/GROUP/COMMAND/set and velmar/all/COMMAND/set.\n\n"
    "  --config FILE          the configuration (default $XDG_CONFIG_HOME/velmar/bridge.ini)\n"
    "  --listen ADDRESS:PORT  where to listen (default 127.0.0.1:8023, or Listen= of [Bridge]);\n"
    "                         port 0 takes a free one; IPv6 in brackets, [::1]:8023\n"
    "  --state DIR            the outbox and the tokens (default $XDG_STATE_HOME/velmar)\n"
    "  --signs A,B            token add: the signs and groups the token may send to\n"
    "  --all                  token add: every sign (the default)\n"
    "  --version              print the version and exit\n\n"
    "openapi prints the API's OpenAPI description, as /api/v1/openapi.json serves it.\n"
    "check reads the configuration and prints FILE:LINE: and the reason for each fault;\n"
    "it exits with 1 when there is any. token add prints the new token once: only its\n"
    "hash is kept. The bridge writes one line per job event on standard error and ends\n"
    "on SIGTERM or Ctrl-C; jobs not yet sent are sent at the next start.\n";

// The line break is added before the write, so that a line and its end go out in one call. The
// text is turned to the locale's encoding.
void err(const QString &line)
{
    const QByteArray b = (line + u'\n').toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fflush(stderr);
}

// Returns the status it is given, so that main can tell the reason and leave in one statement. The
// default 2 stands for bad usage; faults of the configuration, the state folder or the start pass
// 1.
int fail(const QString &why, int status = 2)
{
    err(QStringLiteral("velmar-bridge: ") + why);
    return status;
}

QString defaultConfig()
{
    // The generic location leaves out the application's name, so on Linux this is usually
    // ~/.config/velmar/bridge.ini and not a folder called velmar-bridge.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velmar/bridge.ini");
}

QString defaultState()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // Unset and set to nothing both read as empty here and fall back to the home folder: /home/u
    // gives /home/u/.local/state/velmar.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/velmar");
}

// The summary that check and the start line share. One sign and no groups give "1 sign, 0 groups",
// since every count but 1 takes the plural.
QString counted(const TBridgeConfig &config)
{
    const auto n = [](qsizetype count, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    return n(config.Signs.size(), "sign", "signs") + QStringLiteral(", ") +
           n(config.Groups.size(), "group", "groups");
}

#ifdef Q_OS_UNIX
// The handler writes to [1] and the event loop watches [0]. It is global because a signal handler
// is given nothing but the signal's number.
int signalPipe[2] = {-1, -1};
// A handler may call only async-signal-safe functions: write is one, QCoreApplication::quit is
// not. The byte's value means nothing; its arrival wakes the notifier.
void onSignal(int)
{
    const char c = 1;
    (void)!::write(signalPipe[1], &c, 1);
}
// Ends the event loop on SIGTERM and SIGINT, outside the signal handler.
void quitOnSignals()
{
    // Without the pair no handler is installed, and SIGTERM and SIGINT keep their default action
    // of ending the process at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    // Its parent is qApp, so the application must exist before this function is called.
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    // quit makes exec return in main, which then stops the MQTT door and lets the destructors run.
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { QCoreApplication::quit(); });
    // Installed once the pair and the notifier exist. A signal that comes during the start leaves
    // its byte in the socket, and the loop finds it when it begins.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // A write to a connection the other side has closed then fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
}
// Thousands of connections need as many descriptors as the system grants.
void raiseDescriptorLimit()
{
    rlimit limit{};
    // A process may raise its soft limit up to the hard one without privileges, for example from
    // 1024 to 524288. If that is refused, the bridge runs on with the limit it had.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}
#endif

} // namespace

// Options are read first, then the command word. check, openapi and token each return before the
// state folder is taken; with no command the bridge serves until a signal ends the loop. Faults
// return through fail, with 2 for bad usage and 1 for most others.
int main(int argc, char **argv)
{
#ifdef Q_OS_UNIX
    // Whatever the bridge makes is its user's alone from the first byte: the outbox with its
    // journal files, the tokens, the lock.
    ::umask(077);
#endif
    // The bridge needs no GLib main loop, and Qt's own costs less with the many sockets of a
    // group's send: GLib's walks a list to take each one away.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // The constructor makes the event dispatcher, so QT_NO_GLIB has to be in the environment by
    // now.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmar-bridge"));
    QStringList args = QCoreApplication::arguments().mid(1);
    // Looked for among all arguments before any is parsed, so help is printed even beside an
    // unknown option.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.contains(QStringLiteral("--version"))) {
        std::fputs("velmar-bridge " VELMAR_VERSION "\n", stdout);
        return 0;
    }
    // An empty listen or stateDir means the option was not given, and the configuration's value
    // stands.
    QString configFile = defaultConfig(), listen, stateDir;
    QStringList words;
    bool all = false;
    QString signs;
    bool signsGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes both "--config FILE" and "--config=FILE". In the first form it moves i on to the
        // value, and the loop's own step then passes it; a stays bound to the option.
        auto value = [&](const char *name, QString &into) {
            const QString opt = QLatin1String(name);
            if (a == opt) {
                if (i + 1 >= args.size())
                    return fail(QStringLiteral("%1 takes a value").arg(opt)), false;
                into = args[++i];
                return true;
            }
            if (a.startsWith(opt + u'=')) {
                // For "--listen=[::1]:8023" the option has 8 characters, so the value begins at 9,
                // after the equals sign.
                into = a.mid(opt.size() + 1);
                return true;
            }
            return false;
        };
        if (value("--config", configFile) || value("--listen", listen) || value("--state", stateDir))
            continue;
        if (value("--signs", signs)) {
            // Kept apart from the text, so that an empty --signs= can be refused below rather than
            // taken for every sign.
            signsGiven = true;
            continue;
        }
        if (a == u"--all") {
            all = true;
            continue;
        }
        if (a.startsWith(u'-'))
            return fail(QStringLiteral("unknown option %1; try velmar-bridge --help").arg(a));
        words.append(a);
    }

    // Bad usage is told before the configuration is read, whatever state that is in.
    if (words.value(0) == u"token") {
        // value() gives an empty string past the end, so "token" alone needs no check of its own
        // and is refused below.
        const QString what = words.value(1);
        const bool named = what == u"add" || what == u"remove";
        if (named && words.size() < 3)
            return fail(QStringLiteral("token %1 takes NAME").arg(what));
        if ((named && words.size() > 3) || (what == u"list" && words.size() > 2) ||
            (!named && what != u"list"))
            return fail(QStringLiteral("token takes add NAME, list or remove NAME"));
    }

    // The protocol codes and the serial ports named in the program's settings.
    ZarnGlob::LoadSettings();
    QStringList problems;
    const bool checking = words.value(0) == u"check";
    TBridgeConfig config = TBridgeConfig::Read(configFile, problems);
    if (checking) {
        if (words.size() > 1)
            return fail(QStringLiteral("check takes no operands"));
        // The faults are what check was asked for, so they go to standard output; a start that
        // fails on them writes them to standard error.
        for (const QString &p : std::as_const(problems))
            std::fprintf(stdout, "%s\n", qPrintable(p));
        if (problems.isEmpty())
            std::fprintf(stdout, "%s: %s\n", qPrintable(configFile), qPrintable(counted(config)));
        return problems.isEmpty() ? 0 : 1;
    }
    if (!problems.isEmpty()) {
        for (const QString &p : std::as_const(problems))
            err(p);
        return fail(QStringLiteral("the configuration has faults; nothing is served"), 1);
    }
    if (words.value(0) == u"openapi") {
        if (words.size() > 1)
            return fail(QStringLiteral("openapi takes no operands"));
        // The description as the running bridge serves it, for clients made without one.
        TTokenStore none(QString{});
        // Made because THttpApi takes an outbox. It is not opened and nothing listens, so openapi
        // needs no state folder.
        TOutbox unopened(config);
        THttpApi api(config, unopened, none);
        TWebPage page(api, none);
        std::fprintf(stdout, "%s", QJsonDocument(api.Description()).toJson(QJsonDocument::Indented).constData());
        return 0;
    }
    // --state goes before the configuration's folder, and that before the default. The paths below
    // are built from the result.
    if (!stateDir.isEmpty())
        config.StateDir = stateDir;
    if (config.StateDir.isEmpty())
        config.StateDir = defaultState();
    TTokenStore tokens(config.StateDir + QStringLiteral("/tokens"));

    if (words.value(0) == u"token") {
        const QString what = words.value(1);
        QString why;
        if (!TStateFolder::Prepare(config.StateDir, &why))
            return fail(why, 1);
        if (what == u"add" && words.size() == 3) {
            if (all && signsGiven)
                return fail(QStringLiteral("give --signs or --all, not both"));
            // "hall, door," becomes "hall" and "door": the empty part after the last comma is
            // dropped, then the blanks around each name.
            const QStringList scope =
                signs.split(u',', Qt::SkipEmptyParts)
                    .replaceInStrings(QRegularExpression(QStringLiteral("^\\s+|\\s+$")), QString());
            // Every name must be known to this configuration before a token is made.
            for (const QString &name : scope)
                if (!config.Sign(name) && !config.Group(name))
                    return fail(
                        QStringLiteral("no sign or group is called \"%1\" in %2").arg(name, configFile));
            if (signsGiven && scope.isEmpty())
                return fail(QStringLiteral("--signs takes the names of signs and groups, A,B"));
            if (!TBridgeConfig::IsName(words[2]))
                return fail(
                    QStringLiteral("a token's name is letters, digits, \"-\", \"_\" and \".\", not \"%1\"")
                        .arg(words[2]));
            // The second argument means every sign, and is true whenever --signs was not given;
            // --all merely states that default.
            const QString token = tokens.Add(words[2], !signsGiven, scope, &why);
            if (token.isEmpty())
                return fail(why, 1);
            // The token goes alone to standard output and the remark to standard error, so that a
            // script can capture the token.
            std::fprintf(stdout, "%s\n", qPrintable(token));
            err(QStringLiteral("velmar-bridge: token %1 added; it is shown only this once").arg(words[2]));
            return 0;
        }
        if (what == u"list" && words.size() == 2) {
            if (!tokens.Load(&why))
                return fail(why, 1);
            for (const TToken &t : tokens.Tokens())
                std::fprintf(stdout, "%s %s\n", qPrintable(t.Name),
                             t.All ? "all signs" : qPrintable(t.Scope.join(QStringLiteral(","))));
            return 0;
        }
        if (what == u"remove" && words.size() == 3) {
            if (!tokens.Remove(words[2], &why))
                return fail(why, 1);
            return 0;
        }
        return fail(QStringLiteral("token takes add NAME, list or remove NAME"));
    }
    if (!words.isEmpty())
        return fail(QStringLiteral("unknown command \"%1\"; try velmar-bridge --help").arg(words[0]));

    if (!listen.isEmpty()) {
        QStringList p;
        // The address goes through the configuration's own parser as a one-line [Bridge] section,
        // so both places follow the same rules. Just the address and port are taken from the
        // result.
        const TBridgeConfig l =
            TBridgeConfig::Parse(QStringLiteral("--listen"), QStringLiteral("[Bridge]\nListen=") + listen, p);
        if (!p.isEmpty())
            return fail(QStringLiteral("--listen takes ADDRESS:PORT, the address dotted-decimal or an IPv6 "
                                       "address in brackets ([::1]:8023), not \"%1\"")
                            .arg(listen));
        config.ListenAddress = l.ListenAddress;
        config.ListenPort = l.ListenPort;
    }
    QString why;
    // Declared before the outbox, the API and the MQTT door, so it is destroyed after them.
    TStateFolder state;
    if (!state.Take(config.StateDir, &why))
        return fail(why, 1);
    // Loaded before the API listens, so that no request meets an empty list.
    if (!tokens.Load(&why))
        return fail(why, 1);

#ifdef Q_OS_UNIX
    quitOnSignals();
    raiseDescriptorLimit();
#endif
    TOutbox outbox(config);
    if (!outbox.Open(config.StateDir + QStringLiteral("/outbox.sqlite"), &why))
        return fail(why, 1);
    THttpApi api(config, outbox, tokens);
    TWebPage page(api, tokens);
    if (!api.Listen(&why))
        return fail(why, 1);
    // Started after listening has succeeded: a bridge that cannot have its port ends without
    // starting the outbox.
    outbox.Start();
    // Declared last and so destroyed first, while the outbox whose signals it is connected to
    // still exists. It stays null without MQTT.
    std::unique_ptr<TMqttDoor> mqtt;
    if (config.Mqtt.Enabled) {
        mqtt = std::make_unique<TMqttDoor>(config, outbox, config.StateDir);
        // This fails on faults of the setup, such as the password file or TLS. A broker that is
        // away does not end the bridge; the door goes on trying.
        if (!mqtt->Start(&why))
            return fail(why, 1);
    }
    err(QStringLiteral("velmar-bridge: %1; listening on %2").arg(counted(config), api.Where()));
    const int status = QCoreApplication::exec();
    if (mqtt)
        mqtt->Stop();
    err(QStringLiteral("velmar-bridge: stopped"));
    return status;
}
