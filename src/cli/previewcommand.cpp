// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/messagefile.h"
#include "core/previewexport.h"
#include "core/programobjects.h"
#include "core/settings.h"
#include "core/signpicture.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int MaxDelay = 200; // as the preview window's "Delay:"
// Used by the range check and by both help texts, which keeps them in agreement.
constexpr int MaxScale = 16;

// Plays a message on the simulated sign and writes the result as an animated GIF. Run settles the
// arguments before it opens the message, and loads the glyph pictures only for a message it could
// decode, so a usage error is reported without touching any file named on the command line.
class PreviewCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("preview"); }
    QString Summary() const override
    {
        return QStringLiteral("play a message on the simulated sign into an animated GIF");
    }
    QString Usage() const override
    {
        // The option help is put in by the last arg call; put in earlier, a percent sign with a
        // digit in it could be taken for a place marker by the call that follows.
        return QStringLiteral(
                   "Usage: velmarctl preview FILE --gif OUT.gif [--width 16|20|24] [--delay MS] [--scale "
                   "N]\n\n"
                   "Plays the message FILE (a .msg file, or - for standard input) on the simulated sign, as\n"
                   "Preview Message does, and writes the animation to OUT.gif. Each frame is the display\n"
                   "magnified N times (1 to %1, default 1) and lasts as long as it stands on the sign.\n\n"
                   "%2\n"
                   "The glyph pictures Normal.bmp and Wide.bmp are read from the folder of velmarctl, or\n"
                   "from ../share/velmar beside it in an installed tree.\n"
                   "Exit status: 0 written, 1 the GIF could not be written, 2 bad usage, unreadable FILE or\n"
                   "a missing glyph picture.\n")
            .arg(MaxScale)
            .arg(OptionWalker::Help(Options()));
    }

    TOptionTable Options() const override
    {
        return {
            {QStringLiteral("--gif"), QStringLiteral("OUT.gif"), QStringLiteral("the animated GIF to write"),
             TOptionValue::File},
            {QStringLiteral("--width"), QStringLiteral("16|20|24"),
             QStringLiteral("characters on the sign (default: the sign width setting)"),
             TOptionValue::Number},
            {QStringLiteral("--delay"), QStringLiteral("MS"),
             QStringLiteral("milliseconds added to the 20 ms of each tick, 0 to %1\n"
                            "(default: the preview's delay setting)")
                 .arg(MaxDelay),
             TOptionValue::Number},
            {QStringLiteral("--scale"), QStringLiteral("N"),
             QStringLiteral("each dot magnified N times, 1 to %1; default 1").arg(MaxScale),
             TOptionValue::Number},
        };
    }

    int Run(const QStringList &args) override
    {
        TPreviewExportOptions options;
        // The settings serve as start values, set before the options are looked at, so that
        // --width and --delay can replace them.
        options.SignWidth = ZarnGlob::SignWidth;
        // A stored delay out of range is pulled to the nearest end, 500 to 200 and -5 to 0, while
        // the same number given as --delay is refused below.
        options.DelayMs = std::clamp(ZarnGlob::PreviewDelay, 0, MaxDelay);
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        QString error;
        if (walker.Has(QStringLiteral("--width"))) {
            const QString w = walker.Value(QStringLiteral("--width"));
            // Three separate widths are allowed, not a range, so the text itself is compared:
            // "020" is refused, and toInt cannot fail on what passes.
            if (w != u"16" && w != u"20" && w != u"24")
                return usage(cli::tr("--width must be 16, 20 or 24, not \"%1\"").arg(w));
            options.SignWidth = w.toInt();
        }
        if (!walker.Number(QStringLiteral("--delay"), 0, MaxDelay, options.DelayMs, &error) ||
            !walker.Number(QStringLiteral("--scale"), 1, MaxScale, options.Scale, &error))
            return usage(error);
        const QString out = walker.Value(QStringLiteral("--gif"));
        const QStringList &operands = walker.Operands();
        if (operands.size() > 1)
            return usage(cli::tr("more than one FILE given"));
        if (operands.isEmpty())
            return usage(cli::tr("no message FILE given"));
        // Testing the text rather than the presence of the option also refuses an empty file name.
        if (out.isEmpty())
            return usage(cli::tr("no --gif OUT.gif given"));
        const QString file = operands[0];

        QByteArray bytes;
        MessageDocument doc;
        if (!cli::ReadInput(file, bytes, &error) || !cli::DecodeWhole(file, bytes, doc, &error))
            return cli::Fail(Name(), error, 2);

        // The folder has to be set before the pictures are loaded, as they are looked for relative
        // to it. applicationDirPath needs the application object, which main creates before it
        // runs a command.
        ZarnGlob::SetProgramDir(QCoreApplication::applicationDirPath());
        ZarnGlob::LoadGlyphPictures();
        // Checked before the export, so that a missing picture gives status 2 and no GIF is begun;
        // a failure of the export itself gives 1.
        const QString missing = UnusableGlyphPicture();
        if (!missing.isEmpty())
            return cli::Fail(Name(),
                             cli::tr("the glyph picture \"%1\" is missing or unreadable").arg(missing), 2);

        if (!ExportPreviewGif(doc.lines, options, out, &error))
            return cli::Fail(Name(), error, 1);
        return 0;
    }

private:
    // For mistakes in the arguments, where the pointer to --help is of use. Failures over files
    // call cli::Fail directly and go without it. The result is the exit status for Run to return.
    int usage(const QString &message) const
    {
        return cli::Fail(Name(), message + cli::tr("; try velmarctl preview --help"), 2);
    }
};

} // namespace

VELMAR_REGISTER_COMMAND(PreviewCommand)
