// SPDX-License-Identifier: MIT
#include "commandline.h"

#include <cstdio>
#include <cstring>

// Handles the program's arguments in two passes. AnsweredEarly scans the raw argv and prints help
// or version text itself, needing no application object; Files then walks the argument list and
// returns the operands. One option table feeds both the help text and the walker.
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
    // Stops at "--", so in "velmar -- --help" the last word is left as a file name. The first
    // match wins: "--version --help" prints the version.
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
    OptionWalker walker(Options());
    // mid(1) drops the program's name, which would otherwise count as a file. On an error, files
    // stays untouched.
    if (QString error; !walker.Walk(arguments.mid(1), &error)) {
        const QByteArray line = QStringLiteral("velmar: %1\n").arg(error).toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        return false;
    }
    files = walker.Operands();
    return true;
}
