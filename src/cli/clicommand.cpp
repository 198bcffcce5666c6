// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/batchsend.h"
#include "core/blockinfo.h"
#include "core/messagelinereader.h"
#include "core/precheck.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {
// Keeps the list of subcommands and the helpers they share for reading input, encoding messages
// and telling errors. VELMAR_REGISTER_COMMAND adds a factory during static initialisation; this
// list is a static inside a function, so it exists whichever file registers first. The reading
// helpers give the reason in *error, and the caller hands it to Fail, which returns the exit
// status. EncodeMessageStream joins them: ReadMessageLines feeds a MessageFrameBuilder, and
// FailEncode tells its refusal.
std::vector<CliRegistry::Factory> &factories()
{
    static std::vector<CliRegistry::Factory> f;
    return f;
}
} // namespace

void CliRegistry::Register(Factory factory)
{
    factories().push_back(std::move(factory));
}

std::vector<std::unique_ptr<CliCommand>> CliRegistry::All()
{
    std::vector<std::unique_ptr<CliCommand>> all;
    for (const auto &f : factories())
        all.push_back(f());
    // The order of registration across source files is not fixed by the language; sorting makes
    // the result independent of it.
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a->Name() < b->Name(); });
    return all;
}

std::unique_ptr<CliCommand> CliRegistry::Find(const QString &name)
{
    // Makes one command after another until a name matches, so constructors must stay cheap and
    // free of side effects. An unknown name gives null, and of two equal names the one registered
    // first wins.
    for (const auto &f : factories()) {
        auto c = f();
        if (c->Name() == name)
            return c;
    }
    return nullptr;
}

bool CliCommand::Walk(const QStringList &args, OptionWalker &walker, int &status) const
{
    QString error;
    if (walker.Walk(args, &error))
        return true;
    status = cli::Fail(Name(), error, 2);
    return false;
}

namespace cli {

QString tr(const char *text)
{
    return QCoreApplication::translate("cli", text);
}

void WriteOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushed at once, so output keeps its order with the notes on standard error.
    std::fflush(stdout);
}

void WriteOut(const QString &text)
{
    WriteOut(text.toUtf8());
}

void WriteErr(const QString &line)
{
    // Standard error gets the local 8-bit encoding, while WriteOut writes text as UTF-8.
    const QByteArray b = (line + u'\n').toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fflush(stderr);
}

int Fail(const QString &command, const QString &message, int status)
{
    WriteErr(cli::tr("velmarctl %1: %2").arg(command, message));
    return status;
}

bool ReadOptionalFile(const QStringList &files, QString &file, QByteArray &bytes, QString *error)
{
    if (files.size() > 1) {
        if (error)
            *error = cli::tr("takes at most one FILE");
        return false;
    }
    // With no operand, file becomes "-", which ReadInput takes as standard input.
    file = files.value(0, QStringLiteral("-"));
    return ReadInput(file, bytes, error);
}

TOptionEntry StrictOption()
{
    return {QStringLiteral("--strict"),
            {},
            QStringLiteral("refuse the message (exit 1) when a line does not parse,\n"
                           "instead of skipping that line")};
}

int RefuseUnparsed(const QString &command, qsizetype unparsed, bool strict)
{
    if (!strict || unparsed == 0)
        return 0;
    return Fail(command,
                cli::tr("%1 not parse; nothing was done (--strict)")
                    .arg(unparsed == 1 ? cli::tr("1 line does") : cli::tr("%1 lines do").arg(unparsed)),
                1);
}

int FailEncode(const QString &command, const QString &file, const TEncodeRefusal &refusal)
{
    const QString &shown = file; // as the notes on skipped lines name it
    switch (refusal.What) {
    case TEncodeRefusal::Kind::Text:
        return Fail(command,
                    cli::tr("%1:%2:%3: %4; it cannot go to a sign")
                        .arg(shown)
                        .arg(refusal.Line)
                        .arg(refusal.Column)
                        .arg(refusal.Reason),
                    2);
    case TEncodeRefusal::Kind::NoBlock:
        return Fail(command,
                    cli::tr("%1: no line of the message is left to send; nothing was done").arg(shown), 2);
    default:
        return Fail(command, refusal.Message, 1);
    }
}

bool EncodeMessageStream(const QString &command, const QString &file, const TMessageOptions &options, bool strict,
                         bool needBlock, QByteArray &frame, int &status, QStringList *keep)
{
    MessageFrameBuilder builder(options);
    // The notes on skipped lines wait until the refusal (which names the command) has been told,
    // but only up to a bound: past it they go out as they come.
    QStringList notes;
    // held counts the characters of the waiting notes, not the notes. At 65536 they are written
    // out and it starts again from 0, which bounds the memory when line after line does not parse.
    qsizetype held = 0, unparsed = 0;
    const auto tell = [&notes, &held] {
        for (const QString &note : std::as_const(notes))
            WriteErr(note);
        notes.clear();
        held = 0;
    };
    QString error;
    const bool read = ReadMessageLines(
        file,
        [&](const QString &line, int row) {
            // Kept before AddLine is called, so the line that ends the reading is in keep as well.
            if (keep)
                keep->append(line);
            const bool going = builder.AddLine(line);
            // Relies on AddLine leaving its parsed block in the global CurrentBlock, so Kind must
            // be read before anything else is parsed.
            if (going && ZarnGlob::CurrentBlock.Kind < 0) {
                notes.append(SkippedLineNote(file, row, line));
                ++unparsed;
                held += notes.last().size();
                if (held >= 65536)
                    tell();
            }
            // Stopping here is no read error: ReadMessageLines still returns true, and Finish
            // gives the refusal.
            return going && !builder.TooLong();
        },
        &error);
    if (!read) {
        status = Fail(command, error, 2);
        return false;
    }
    // Comes before Finish, so under --strict an unparsed line decides the refusal even when the
    // frame is also too long.
    if (strict && unparsed > 0) {
        tell();
        status = RefuseUnparsed(command, unparsed, true);
        return false;
    }
    TEncodeRefusal refusal;
    if (!builder.Finish(frame, refusal, needBlock, !builder.TooLong())) {
        status = FailEncode(command, file, refusal);
        // The waiting notes explain why no block was left, so they follow that refusal. With
        // another refusal they are dropped.
        if (refusal.What == TEncodeRefusal::Kind::NoBlock)
            tell();
        return false;
    }
    tell();
    status = 0;
    return true;
}

bool ReadInput(const QString &file, QByteArray &bytes, QString *error, InputFile::Kind kind)
{
    QString reason;
    if (file == u"-" ? InputFile::ReadStream(0, kind, bytes, &reason)
                     : InputFile::ReadExisting(file, kind, bytes, &reason))
        return true;
    if (error)
        *error = CannotRead(file, reason);
    return false;
}

QString CannotRead(const QString &file, const QString &reason)
{
    return QStringLiteral("cannot read \"%1\": %2")
        .arg(file == u"-" ? QStringLiteral("standard input") : file, reason);
}

namespace {
QString zeroRefusal(const QString &file, int line)
{
    return cli::tr("%1:%2: holds a zero character, which would end the text there and "
                   "leave out the rest; the file is refused")
        .arg(file == u"-" ? QStringLiteral("-") : file)
        .arg(line);
}
} // namespace

bool DecodeWhole(const QString &file, const QByteArray &bytes, MessageDocument &doc, QString *error,
                 InputFile::Kind kind)
{
    // doc is filled even when the text is then refused, so callers must go by the return value.
    doc = kind == InputFile::Kind::Batch ? BatchSend::Decode(bytes) : MessageFile::Decode(bytes);
    if (doc.cutAtLine <= 0)
        return true;
    if (error)
        *error = zeroRefusal(file, doc.cutAtLine);
    return false;
}

bool ReadMessageLines(const QString &file, const std::function<bool(const QString &line, int row)> &line,
                      QString *error)
{
    MessageLineReader reader;
    int row = 0;
    bool stopped = false;
    const auto take = [&](const QString &text) {
        // One piece can hold several lines. After line has returned false, the rest of that piece
        // is passed over here, so the callback is not called again.
        if (!stopped && !line(text, row++))
            stopped = true;
    };
    // A zero ends the text: what follows it is never read.
    const auto add = [&](QByteArrayView piece) {
        reader.Add(piece, take);
        return !stopped && reader.CutAtLine() == 0;
    };
    QString reason;
    if (!InputFile::ReadPieces(file, InputFile::Kind::Message, add, &reason)) {
        if (error)
            *error = CannotRead(file, reason);
        return false;
    }
    // Hands on what is still held at the end of the input, such as a last line without a line end;
    // after a stop the caller wants no more.
    if (!stopped)
        reader.Finish(take);
    // Also tested after a stop by the callback: a zero found by then still refuses the file.
    if (reader.CutAtLine() > 0) {
        if (error)
            *error = zeroRefusal(file, reader.CutAtLine());
        return false;
    }
    return true;
}

bool ReadNumber(const QString &option, const QString &text, int min, int max, int &value, QString *error)
{
    return OptionWalker::WholeNumber(option, text, min, max, value, error);
}

QString Count(qsizetype n, const QString &one, const QString &many)
{
    // Only 1 takes the singular, so 0 gives "0 lines".
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

int BaudIndex(const QString &text)
{
    int rate = 0;
    // Text that is no whole number from 0 to 999999 ends in -1, as does a rate missing from the
    // table. The caller gets no reason, hence the null error.
    if (!ReadNumber(QString(), text, 0, 999999, rate, nullptr))
        return -1;
    const auto it = std::find(ZarnGlob::BaudRates.begin(), ZarnGlob::BaudRates.end(), rate);
    return it != ZarnGlob::BaudRates.end() ? int(it - ZarnGlob::BaudRates.begin()) : -1;
}

QString BaudRateList()
{
    // Written out by hand, so it must be changed together with ZarnGlob::BaudRates.
    return QStringLiteral("150, 300, 600, 1200, 2400, 4800 or 9600");
}

} // namespace cli
