// SPDX-License-Identifier: MIT
// velmarctl preview: the simulated sign exported as an animated GIF, read back with giflib.
#include "core/previewengine.h"
#include "core/programobjects.h"
#include "core/signpicture.h"
#include "core/signsurface.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace {

// Checks exported GIFs against the preview engine run inside the test. One run on a surface that
// draws nothing yields the number of ticks, from which the total playing time follows; another on
// a real picture yields the image the last frame must show. The GIF is decoded into plain frames
// first, so the tests compare sizes, delays and pixels without touching giflib. The remaining
// tests cover defaults from the settings, refused arguments and a missing glyph picture, mostly
// with the message below.
const QStringList Message = {
    "Comment \"opening\"",
    "Jump, Wide, Centered, \\Hi\\.",
    "Pause for 2 seconds.",
    "Scroll \\Sale \\.",
    "Scroll, Wide, Flashing, \\NOW\\.",
    "Pause for 2 seconds.",
    "Wipe, Flashing, \\Bye\\ then Freeze.",
};

// Ignoring the glyphs lets the engine run without glyph pictures being loaded, which is enough
// when just the ticks matter.
class NoSurface : public TSignSurface {
public:
    void CopyGlyph(uint8_t, int, bool) override {}
};

// The ticks the engine takes for a run, counted in process.
int ticksOf(QStringList lines, int width)
{
    NoSurface surface;
    TPreviewEngine engine(surface, lines);
    engine.SetSignWidth(width);
    engine.Start();
    int ticks = 0;
    // The tick that ends the run is counted as well, since the state is looked at again after the
    // count went up.
    while (engine.Running()) {
        engine.Tick();
        ++ticks;
    }
    return ticks;
}

// The display at the end of a run, drawn in process.
QImage lastFrameOf(QStringList lines, int width)
{
    // The order matters: the directory tells where the pictures are loaded from, and Prepare below
    // needs the loaded glyphs before the engine starts to draw.
    ZarnGlob::SetProgramDir(VELMAR_BIN_DIR);
    ZarnGlob::LoadGlyphPictures();
    TSignPicture picture;
    TPreviewEngine engine(picture, lines);
    engine.SetSignWidth(width);
    picture.Prepare(ZarnGlob::NormalGlyphs, ZarnGlob::WideGlyphs, width);
    engine.Start();
    while (engine.Running())
        engine.Tick();
    // The copy keeps the pixels independent of the picture, which is destroyed when this function
    // returns.
    return picture.Image().copy();
}

// Delays are in hundredths of a second, the unit of the GIF format. When the file cannot be opened
// or decoded, ok stays false and there are no frames, so tests check ok before they use the rest.
struct Gif {
    struct Frame {
        int width = 0, height = 0, delay = 0;
        QImage image;
    };
    bool ok = false;
    QSize screen;
    std::vector<Frame> frames;
    int totalDelay() const
    {
        int sum = 0;
        for (const Frame &f : frames)
            sum += f.delay;
        return sum;
    }
};

Gif readGif(const QString &path)
{
    Gif result;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif)
        return result;
    if (DGifSlurp(gif) == GIF_OK) {
        result.ok = true;
        result.screen = QSize(gif->SWidth, gif->SHeight);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage &saved = gif->SavedImages[i];
            Gif::Frame f;
            f.width = saved.ImageDesc.Width;
            f.height = saved.ImageDesc.Height;
            GraphicsControlBlock gcb{};
            // A frame without a graphics control block keeps delay 0, which the test for positive
            // delays then reports.
            if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK)
                f.delay = gcb.DelayTime;
            // A colour map of the frame's own takes precedence over the one shared by the whole
            // file.
            const ColorMapObject *map = saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : gif->SColorMap;
            f.image = QImage(f.width, f.height, QImage::Format_RGB32);
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) {
                    // The raster holds one colour index per pixel, row after row. In a frame 384
                    // wide, the pixel at x 5, y 2 is entry 2 * 384 + 5 = 773.
                    const GifColorType c = map->Colors[saved.RasterBits[y * f.width + x]];
                    f.image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
                }
            result.frames.push_back(f);
        }
    }
    DGifCloseFile(gif, &error);
    return result;
}

// The name is fixed, so a second call with the same directory overwrites the first message. The
// last line gets its line break too.
QString writeMessage(const QTemporaryDir &dir, const QStringList &lines)
{
    const QString path = dir.filePath("message.msg");
    testsupport::WriteAll(path, (lines.join("\r\n") + "\r\n").toLatin1());
    return path;
}

// Counts line breaks, so an error message that lacks its final one gives 0 and fails a test that
// expects exactly one line.
int lineCount(const QByteArray &text)
{
    return int(text.count('\n'));
}

} // namespace

TEST(PreviewCommand, FramesAreTheMagnifiedDisplayAndLastAsLongAsTheRun)
{
    QStringList longPause = {"Jump \\Long\\."};
    for (int i = 0; i < 11; ++i)
        longPause << "Pause for 60 seconds.";
    const struct {
        const char *name;
        QStringList lines;
        int width, delay, scale;
    } cases[] = {
        {"20 ms ticks", Message, 16, 0, 3},
        {"25 ms ticks", Message, 24, 5, 1},
        // 7,947 ticks of 220 ms: a frame standing longer than a GIF frame can say.
        {"a hold of over 11 minutes", longPause, 20, 200, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.gif");
        const auto r =
            testsupport::Run(VELMARCTL_PATH, {"preview", writeMessage(dir, c.lines), "--gif", out, "--width",
                                              QString::number(c.width), "--delay", QString::number(c.delay),
                                              "--scale", QString::number(c.scale)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        const Gif gif = readGif(out);
        ASSERT_TRUE(gif.ok);
        ASSERT_GE(gif.frames.size(), 2u);
        // A unit of width is 8 dots and the display is 12 dots high: width 16 at scale 3 gives 384
        // by 36.
        const QSize size(c.width * 8 * c.scale, 12 * c.scale);
        EXPECT_EQ(gif.screen, size);
        for (const Gif::Frame &f : gif.frames) {
            EXPECT_EQ(QSize(f.width, f.height), size);
            EXPECT_GT(f.delay, 0);
            EXPECT_LE(f.delay, 65535);
        }
        const qint64 ticks = ticksOf(c.lines, c.width);
        // Milliseconds become hundredths, rounded once for the whole run: 3 ticks of 25 ms are 75
        // ms, and (75 + 5) / 10 gives 8. Rounding frame by frame could drift away from this. The
        // long case, 7,947 ticks of 220 ms, comes to 174,834, more than two frames of 65,535 can
        // hold.
        EXPECT_EQ(gif.totalDelay(), (ticks * (c.delay + 20) + 5) / 10) << ticks << " ticks";

        const QImage last = lastFrameOf(c.lines, c.width);
        // The fast transformation repeats pixels without blending, so the magnified picture can be
        // compared exactly.
        EXPECT_EQ(gif.frames.back().image, last.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // Consecutive frames differ: equal ones were merged.
        for (size_t i = 1; i < gif.frames.size(); ++i)
            if (gif.frames[i].image == gif.frames[i - 1].image)
                EXPECT_EQ(gif.frames[i - 1].delay, 65535) << "frame " << i;
    }
}

TEST(PreviewCommand, WidthAndDelayDefaultToTheSettings)
{
    QDir().mkpath(testsupport::SettingsFolder());
    const QString ini = testsupport::SettingsFolder() + "/ZARN2.INI";
    testsupport::WriteAll(ini, "[Zarn]\r\nSignWidth=20\r\nPreviewDelay=30\r\n");
    QTemporaryDir dir;
    const QString out = dir.filePath("out.gif");
    const auto r = testsupport::Run(VELMARCTL_PATH, {"preview", writeMessage(dir, Message), "--gif", out});
    // Removed right after the run and ahead of the first assertion, because a failed ASSERT leaves
    // the test at once and the file would then change the defaults of later tests.
    QFile::remove(ini);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const Gif gif = readGif(out);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.screen, QSize(160, 12));
    // A delay of 30 ms plus the fixed 20 makes 50 ms a tick, which is 5 whole hundredths, so no
    // rounding is needed.
    EXPECT_EQ(gif.totalDelay(), ticksOf(Message, 20) * 50 / 10);
}

TEST(PreviewCommand, BadUsageAndUnreadableInputExitWithTwo)
{
    QTemporaryDir dir;
    const QString file = writeMessage(dir, Message);
    const QString out = dir.filePath("out.gif");
    // Some values lie just beyond ones accepted above: width 17 next to 16, and delay 201 next to
    // 200.
    const QList<QStringList> cases = {
        {},
        {file},
        {file, "--gif"},
        {file, "--gif", out, "--width", "17"},
        {file, "--gif", out, "--delay", "201"},
        {file, "--gif", out, "--delay", "-1"},
        {file, "--gif", out, "--scale", "0"},
        {file, "--gif", out, "--scale", "x"},
        {file, "--gif", out, "--loop"},
        {file, file, "--gif", out},
        {dir.filePath("missing.msg"), "--gif", out},
    };
    for (const QStringList &args : cases) {
        const auto r = testsupport::Run(VELMARCTL_PATH, QStringList{"preview"} + args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(lineCount(r.err), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("velmarctl preview: ")) << r.err.toStdString();
        // The output path is shared by all cases, so a file left by one of them would show here.
        EXPECT_FALSE(QFile::exists(out));
    }
    // An output that cannot be written is a failure of its own, and leaves nothing behind.
    const auto r =
        testsupport::Run(VELMARCTL_PATH, {"preview", file, "--gif", dir.filePath("no/such/out.gif")});
    // Status 1 sets a failed write apart from the bad arguments and unreadable input above, which
    // give 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err.toStdString();
}

TEST(PreviewCommand, MissingGlyphPictureBesideTheProgramIsNamed)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("velmarctl");
    // The program is copied because it looks for the pictures in its own directory. With just
    // Wide.bmp put beside it, Normal.bmp is the one it has to name.
    ASSERT_TRUE(QFile::copy(VELMARCTL_PATH, program));
    QFile::copy(VELMAR_BIN_DIR "/Wide.bmp", dir.filePath("Wide.bmp"));
    const QString out = dir.filePath("out.gif");
    const auto r = testsupport::Run(program, {"preview", writeMessage(dir, Message), "--gif", out});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lineCount(r.err), 1);
    EXPECT_TRUE(r.err.contains(QFile::encodeName(dir.filePath("Normal.bmp")))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    // With both pictures beside it, the copy works like the original.
    ASSERT_TRUE(QFile::copy(VELMAR_BIN_DIR "/Normal.bmp", dir.filePath("Normal.bmp")));
    EXPECT_EQ(testsupport::Run(program, {"preview", writeMessage(dir, Message), "--gif", out}).exitCode, 0);
}
