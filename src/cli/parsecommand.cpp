// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/blockinfo.h"
#include "core/blockjson.h"
#include "core/messagelinereader.h"

#include <QFile>
#include <array>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

class ParseCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("parse"); }
    QString Summary() const override { return QStringLiteral("show how each block line of a message reads"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "Usage: velmarctl parse [FILE]\n\n"
            "Reads the message FILE (- or nothing for standard input) and prints, for each block\n"
            "line, one JSON object on its own line with the keys kind, wide, flashing, centered,\n"
            "freeze, pauseSeconds and text, as parsing leaves the block. kind is 0 to 8 (Scroll,\n"
            "Jump, Up, Down, Blink, Open, Wipe, Pause, Comment), -1 for a line that is not\n"
            "understood and -2 for a line marked ERROR; fields read before a failure are kept.\n");
    }

    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        const QStringList files = walker.Operands();
        if (files.size() > 1)
            return cli::Fail(Name(), QStringLiteral("takes at most one FILE"), 2);
        const QString file = files.value(0, QStringLiteral("-"));
        QFile f;
        if (!(file == u"-" ? f.open(stdin, QIODevice::ReadOnly)
                           : (f.setFileName(file), f.open(QIODevice::ReadOnly))))
            return cli::Fail(Name(), QStringLiteral("cannot open \"%1\": %2").arg(file, f.errorString()), 2);

        // Each line goes out as it is read, so that the memory stays that of one piece of input
        // whatever the size of the file, and a pipe sees each line as soon as it came in.
        MessageLineReader reader;
        QByteArray out;
        const auto parse = [&out](const QString &line) {
            ZarnGlob::ParseBlockLine(line);
            out += BlockJson::Write(ZarnGlob::CurrentBlock);
            out += '\n';
        };
        std::array<char, 64 * 1024> piece;
        for (;;) {
            const qint64 n = readSome(f, piece.data(), qint64(piece.size()));
            if (n < 0)
                return cli::Fail(Name(), QStringLiteral("cannot read \"%1\": %2").arg(file, f.errorString()), 1);
            if (n == 0)
                break;
            reader.Add(QByteArrayView(piece.data(), n), parse);
            cli::WriteOut(out);
            out.clear();
        }
        reader.Finish(parse);
        cli::WriteOut(out);
        return 0;
    }

private:
    // What is there now, up to size bytes: a pipe's line is not kept waiting for a whole piece.
    static qint64 readSome(QFile &f, char *data, qint64 size)
    {
#ifdef Q_OS_UNIX
        for (;;) {
            const ssize_t n = ::read(f.handle(), data, size_t(size));
            if (n >= 0 || errno != EINTR)
                return n;
        }
#else
        return f.read(data, size);
#endif
    }
};

VELMAR_REGISTER_COMMAND(ParseCommand)
