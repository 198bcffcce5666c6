// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

// One velmarctl subcommand. Each registers itself with VELMAR_REGISTER_COMMAND in its own file.
class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual QString Name() const = 0;
    virtual QString Summary() const = 0; // one line for the tool's --help
    virtual QString Usage() const = 0;   // the subcommand's --help text
    // Exit status: 0 done, 1 errors found or a send failed, 2 bad usage or unreadable input.
    virtual int Run(const QStringList &args) = 0;
};

class CliRegistry {
public:
    using Factory = std::function<std::unique_ptr<CliCommand>()>;
    static void Register(Factory factory);
    static std::vector<std::unique_ptr<CliCommand>> All(); // sorted by name
    static std::unique_ptr<CliCommand> Find(const QString &name);
};

namespace cli {
// Standard output as raw bytes, and one-line messages on standard error.
void WriteOut(const QByteArray &bytes);
void WriteOut(const QString &text);
void WriteErr(const QString &line);
// "velmarctl NAME: message" on standard error; returns the status to exit with.
int Fail(const QString &command, const QString &message, int status);
// Collects the FILE operands ("-" among them) of args into files. Every other argument starting
// with "-" is an unknown option: returns false with the message in *error.
bool TakeFiles(const QStringList &args, QStringList &files, QString *error);
// For commands that take at most one FILE (standard input when none is given): collects it and
// reads it. On bad usage or an unreadable file returns false with the message in *error.
bool ReadOptionalFile(const QStringList &args, QString &file, QByteArray &bytes, QString *error);
// Reads FILE, or standard input for "-".
bool ReadInput(const QString &file, QByteArray &bytes, QString *error);
// "--name VALUE" or "--name=VALUE" at args[i]: sets matched, takes the value and advances i past
// it. False when the option is there but its value is missing.
bool TakeValue(const QStringList &args, qsizetype &i, const QString &name, QString &value, bool &matched);
// A whole number from min to max given to option; otherwise false with the range in *error.
bool ReadNumber(const QString &option, const QString &text, int min, int max, int &value, QString *error);
// The index in BaudRates of a rate given as text, or -1 when it is none of them.
int BaudIndex(const QString &text);
// The rates a baud option takes, as its messages list them.
QString BaudRateList();
} // namespace cli

#define VELMAR_REGISTER_COMMAND(Class)                                                        \
    namespace {                                                                               \
    const bool registered_##Class = [] {                                                      \
        CliRegistry::Register([] { return std::make_unique<Class>(); });                      \
        return true;                                                                          \
    }();                                                                                      \
    }
