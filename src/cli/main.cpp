// SPDX-License-Identifier: MIT
#include "clicommand.h"
#include "core/shellcompletion.h"

#include "core/settings.h"
#include "core/translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
QString toolHelp()
{
    QString text = QStringLiteral("Usage: velmarctl COMMAND [OPTIONS] [ARGS]\n\n"
                                  "Works with message files and signs without the window, using the same\n"
                                  "settings files as the program.\n\nCommands:\n");
    for (const auto &c : CliRegistry::All())
        text += QStringLiteral("  %1  %2\n").arg(c->Name(), -12).arg(c->Summary());
    text += QStringLiteral("\nvelmarctl COMMAND --help describes one command; velmarctl --version prints\n"
                           "the version; velmarctl --completion bash|zsh|fish prints the completion script\n"
                           "of that shell.\n");
    return text;
}
// Qt says where it puts its runtime files when the session has no XDG_RUNTIME_DIR (a cron job, a
// service); a script reads standard error for the tool's own words, so that notice is dropped.
QtMessageHandler qtHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qtHandler(type, context, message);
}

// Drawing pages takes a GUI application (fonts, the printers' own engines); it shows no window.
bool printsPages(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "print") == 0)
        return true;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--printer") == 0 || std::strncmp(argv[i], "--printer=", 10) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // Frames and message files pass through untranslated: no CR LF rewriting, no end at Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    qtHandler = qInstallMessageHandler(quietHandler);
    std::unique_ptr<QCoreApplication> app;
    if (printsPages(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velmarctl"));
    Translations::Install();
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        cli::WriteErr(cli::tr("velmarctl: no command given; try velmarctl --help"));
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == u"--help" || name == u"-h" || name == u"help") {
        cli::WriteOut(toolHelp());
        return 0;
    }
    if (name == u"--version") {
        cli::WriteOut(QStringLiteral("velmarctl " VELMAR_VERSION "\n"));
        return 0;
    }
    // The build writes the shell completions from the same tables as --help.
    if (name == u"--completion") {
        if (args.size() != 1) {
            cli::WriteErr(cli::tr("velmarctl: --completion takes bash, zsh or fish"));
            return 2;
        }
        QList<TCompletionCommand> commands;
        for (const auto &c : CliRegistry::All())
            commands.append({c->Name(), c->Summary(), c->Options(), c->OperandsAreFiles()});
        const QString script = ShellCompletion::Script(args[0], QStringLiteral("velmarctl"), commands);
        if (script.isEmpty()) {
            cli::WriteErr(cli::tr("velmarctl: --completion takes bash, zsh or fish"));
            return 2;
        }
        cli::WriteOut(script);
        return 0;
    }
    auto command = CliRegistry::Find(name);
    if (!command) {
        cli::WriteErr(cli::tr("velmarctl: unknown command \"%1\"; try velmarctl --help").arg(name));
        return 2;
    }
    // After "--" a "--help" is a text for the sign.
    const QStringList options = args.mid(0, args.indexOf(QStringLiteral("--")));
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        cli::WriteOut(command->Usage());
        return 0;
    }
    if (options.contains(QStringLiteral("--version"))) {
        cli::WriteOut(QStringLiteral("velmarctl " VELMAR_VERSION "\n"));
        return 0;
    }
    ZarnGlob::LoadSettings();
    // Defaults stand in for settings that could not be read; a send may then go elsewhere than meant.
    for (const QString &line : ZarnGlob::SettingsReadProblem().split(u'\n', Qt::SkipEmptyParts))
        cli::WriteErr(cli::tr("velmarctl: ") + line);
    return command->Run(args);
}
