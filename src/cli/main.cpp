// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/settings.h"

#include <QCoreApplication>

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
    text += QStringLiteral("\nvelmarctl COMMAND --help describes one command.\n");
    return text;
}
} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // Frames and message files pass through untranslated: no CR LF rewriting, no end at Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmarctl"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        cli::WriteErr(QStringLiteral("velmarctl: no command given; try velmarctl --help"));
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == u"--help" || name == u"-h" || name == u"help") {
        cli::WriteOut(toolHelp());
        return 0;
    }
    auto command = CliRegistry::Find(name);
    if (!command) {
        cli::WriteErr(QStringLiteral("velmarctl: unknown command \"%1\"; try velmarctl --help").arg(name));
        return 2;
    }
    // After "--" a "--help" is a text for the sign.
    const QStringList options = args.mid(0, args.indexOf(QStringLiteral("--")));
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        cli::WriteOut(command->Usage());
        return 0;
    }
    ZarnGlob::LoadSettings();
    return command->Run(args);
}
