// SPDX-License-Identifier: MIT
#pragma once

#include "core/inputfile.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/optionwalker.h"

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
    // Every option the subcommand takes; its --help lists them, and so do the manual page and
    // the shell completions.
    virtual TOptionTable Options() const { return {}; }
    // Whether the operands name files, for the shell completions.
    virtual bool OperandsAreFiles() const { return true; }
    // Exit status: 0 done, 1 errors found or a send failed, 2 bad usage or unreadable input.
    virtual int Run(const QStringList &args) = 0;
    // The route options of a sending subcommand ("--com", "--ip" …); empty for the others.
    virtual QStringList RouteOptions() const { return {}; }

protected:
    // Walks args over the command's options; on bad usage false, the reason told, with status 2.
    bool Walk(const QStringList &args, OptionWalker &walker, int &status) const;
};

class CliRegistry {
public:
    using Factory = std::function<std::unique_ptr<CliCommand>()>;
    static void Register(Factory factory);
    static std::vector<std::unique_ptr<CliCommand>> All(); // sorted by name
    static std::unique_ptr<CliCommand> Find(const QString &name);
};

namespace cli {
// A message of velmarctl in the user's language; the English text is the source, read from
// cli::tr("…") calls into the translations.
QString tr(const char *text);
// Standard output as raw bytes, and one-line messages on standard error.
void WriteOut(const QByteArray &bytes);
void WriteOut(const QString &text);
void WriteErr(const QString &line);
// "velmarctl NAME: message" on standard error; returns the status to exit with.
int Fail(const QString &command, const QString &message, int status);
// For commands that take at most one FILE (standard input when none is given): reads it. On bad
// usage or an unreadable file returns false with the message in *error.
bool ReadOptionalFile(const QStringList &operands, QString &file, QByteArray &bytes, QString *error);
// The --strict option of the commands that encode messages.
TOptionEntry StrictOption();
// With --strict, unparsed lines refuse the message: the status 1 and the reason, or 0.
int RefuseUnparsed(const QString &command, qsizetype unparsed, bool strict);
// Tells why a message read from file was not encoded; returns the status: 2 for text no sign may
// be sent or a message with no line left, 1 for the rest.
int FailEncode(const QString &command, const QString &file, const TEncodeRefusal &refusal);
// The frame of a message read from file (- for standard input) a line at a time, for send and
// encode (see ReadMessageLines): only the frame is kept, and the reading ends as soon as the frame
// passes what a sign holds. With strict, unparsed lines refuse it; otherwise each is named as
// skipped. With needBlock, a message with no block left is refused. On a refusal false with the
// status to exit with, the reason told. With keep, the lines read are kept there as well.
bool EncodeMessageStream(const QString &command, const QString &file, const TMessageOptions &options, bool strict,
                         bool needBlock, QByteArray &frame, int &status, QStringList *keep = nullptr);
// Reads FILE, or standard input for "-": only a regular file, and no more than a file of its kind
// may hold.
bool ReadInput(const QString &file, QByteArray &bytes, QString *error,
               InputFile::Kind kind = InputFile::Kind::Message);
// "cannot read "FILE": reason", standard input named as such.
QString CannotRead(const QString &file, const QString &reason);
// The text of a message or batch file read from FILE. A zero character would end it early and
// what follows would go unsent without a word: false with "FILE:LINE: …" in *error.
bool DecodeWhole(const QString &file, const QByteArray &bytes, MessageDocument &doc, QString *error,
                 InputFile::Kind kind = InputFile::Kind::Message);
// Reads the message FILE (- for standard input) a line at a time, as parse does: line gets each
// line and its row (from 0) as soon as its end is read, and nothing more than a piece of input
// and that line is held. line returning false ends the reading there. False with the reason in
// *error when FILE cannot be read or holds a zero character, as DecodeWhole refuses it; the lines
// before have been handed on by then.
bool ReadMessageLines(const QString &file, const std::function<bool(const QString &line, int row)> &line,
                      QString *error);
// A whole number from min to max given to option; otherwise false with the range in *error.
bool ReadNumber(const QString &option, const QString &text, int min, int max, int &value, QString *error);
// "1 line", "3 lines".
QString Count(qsizetype n, const QString &one, const QString &many);
// The index in BaudRates of a rate given as text, or -1 when it is none of them.
int BaudIndex(const QString &text);
// The rates a baud option takes, as its messages list them.
QString BaudRateList();
} // namespace cli

#define VELMAR_REGISTER_COMMAND(Class)                                                                       \
    namespace {                                                                                              \
    const bool registered_##Class = [] {                                                                     \
        CliRegistry::Register([] { return std::make_unique<Class>(); });                                     \
        return true;                                                                                         \
    }();                                                                                                     \
    }
