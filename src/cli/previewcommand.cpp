// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/messagefile.h"
#include "core/previewexport.h"
#include "core/programobjects.h"
#include "core/settings.h"
#include "core/signpicture.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

constexpr int MaxDelay = 200; // as the preview window's "Delay:"
constexpr int MaxScale = 16;

class PreviewCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("preview"); }
    QString Summary() const override
    {
        return QStringLiteral("play a message on the simulated sign into an animated GIF");
    }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl preview FILE --gif OUT.gif [--width 16|20|24] [--delay MS] [--scale "
                   "N]\n\n"
                   "Plays the message FILE (a .msg file, or - for standard input) on the simulated sign, as\n"
                   "Preview Message does, and writes the animation to OUT.gif. Each frame is the display\n"
                   "magnified N times (1 to %1, default 1) and lasts as long as it stands on the sign.\n\n"
                   "  --width   characters on the sign (default: the sign width setting)\n"
                   "  --delay   milliseconds added to the 20 ms of each tick, 0 to %2 (default: the "
                   "preview's\n"
                   "            delay setting)\n\n"
                   "The glyph pictures Normal.bmp and Wide.bmp are read from the folder of velmarctl, or\n"
                   "from ../share/velmar beside it in an installed tree.\n"
                   "Exit status: 0 written, 1 the GIF could not be written, 2 bad usage, unreadable FILE or\n"
                   "a missing glyph picture.\n")
            .arg(MaxScale)
            .arg(MaxDelay);
    }

    int Run(const QStringList &args) override
    {
        QString file, out;
        TPreviewExportOptions options;
        options.SignWidth = ZarnGlob::SignWidth;
        options.DelayMs = std::clamp(ZarnGlob::PreviewDelay, 0, MaxDelay);
        for (qsizetype i = 0; i < args.size(); ++i) {
            QString arg = args[i];
            std::optional<QString> value;
            if (arg.startsWith(QStringLiteral("--")) && arg.contains(u'=')) {
                value = arg.mid(arg.indexOf(u'=') + 1);
                arg = arg.left(arg.indexOf(u'='));
            }
            auto take = [&]() -> std::optional<QString> {
                if (value)
                    return value;
                if (i + 1 < args.size())
                    return args[++i];
                return std::nullopt;
            };
            if (arg == u"--gif" || arg == u"--width" || arg == u"--delay" || arg == u"--scale") {
                const auto v = take();
                if (!v || v->isEmpty())
                    return usage(QStringLiteral("%1 needs a value").arg(arg));
                if (arg == u"--gif") {
                    out = *v;
                    continue;
                }
                bool ok = false;
                const int n = v->toInt(&ok);
                if (arg == u"--width") {
                    if (!ok || (n != 16 && n != 20 && n != 24))
                        return usage(QStringLiteral("--width must be 16, 20 or 24, not \"%1\"").arg(*v));
                    options.SignWidth = n;
                } else if (arg == u"--delay") {
                    if (!ok || n < 0 || n > MaxDelay)
                        return usage(QStringLiteral("--delay must be 0 to %1 milliseconds, not \"%2\"")
                                         .arg(MaxDelay)
                                         .arg(*v));
                    options.DelayMs = n;
                } else {
                    if (!ok || n < 1 || n > MaxScale)
                        return usage(
                            QStringLiteral("--scale must be 1 to %1, not \"%2\"").arg(MaxScale).arg(*v));
                    options.Scale = n;
                }
            } else if (arg.startsWith(u'-') && arg != u"-") {
                return usage(QStringLiteral("unknown option \"%1\"").arg(arg));
            } else if (file.isEmpty()) {
                file = arg;
            } else {
                return usage(QStringLiteral("more than one FILE given"));
            }
        }
        if (file.isEmpty())
            return usage(QStringLiteral("no message FILE given"));
        if (out.isEmpty())
            return usage(QStringLiteral("no --gif OUT.gif given"));

        QByteArray bytes;
        QString error;
        if (!cli::ReadInput(file, bytes, &error))
            return cli::Fail(Name(), error, 2);
        const MessageDocument doc = MessageFile::Decode(bytes);

        ZarnGlob::SetProgramDir(QCoreApplication::applicationDirPath());
        ZarnGlob::LoadGlyphPictures();
        const QString missing = UnusableGlyphPicture();
        if (!missing.isEmpty())
            return cli::Fail(
                Name(), QStringLiteral("the glyph picture \"%1\" is missing or unreadable").arg(missing), 2);

        if (!ExportPreviewGif(doc.lines, options, out, &error))
            return cli::Fail(Name(), error, 1);
        return 0;
    }

private:
    int usage(const QString &message) const
    {
        return cli::Fail(Name(), message + QStringLiteral("; try velmarctl preview --help"), 2);
    }
};

} // namespace

VELMAR_REGISTER_COMMAND(PreviewCommand)
