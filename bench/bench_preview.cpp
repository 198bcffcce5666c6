// SPDX-License-Identifier: MIT
// CPU time per tick of a long scroll run on a 24-character sign: the simulation alone, the
// simulation with its drawing into the sign picture, and the display box painting that picture.
#include "core/previewengine.h"
#include "core/programobjects.h"
#include "core/signpicture.h"
#include "core/signsurface.h"
#include "preview/signbox.h"

#include <QApplication>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 24;

// One scroll run that nearly fills the buffer: 41 blocks of 240 characters, some wide and flashing.
QStringList longRun()
{
    QStringList lines;
    for (int b = 0; b < 41; ++b) {
        const QString text(240, QChar(u'A' + b % 26));
        lines << (b % 5 == 4 ? QStringLiteral("Scroll, Wide, Flashing, \\%1\\.")
                             : QStringLiteral("Scroll \\%1\\."))
                     .arg(text);
    }
    return lines;
}

class CountingSurface : public TSignSurface {
public:
    int64_t glyphs = 0;
    void CopyGlyph(uint8_t code, int x, bool) override { glyphs += code + x; }
};

void runTicks(benchmark::State &state, TPreviewEngine &engine)
{
    engine.SetSignWidth(Width);
    engine.Start();
    for (auto _ : state) {
        if (!engine.Running()) {
            state.PauseTiming();
            engine.Start();
            state.ResumeTiming();
        }
        engine.Tick();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PreviewEngineTick(benchmark::State &state)
{
    QStringList lines = longRun();
    CountingSurface surface;
    TPreviewEngine engine(surface, lines);
    runTicks(state, engine);
    benchmark::DoNotOptimize(surface.glyphs);
}
BENCHMARK(BM_PreviewEngineTick);

void BM_PreviewTickWithDrawing(benchmark::State &state)
{
    QStringList lines = longRun();
    TSignPicture picture;
    picture.Prepare(ZarnGlob::NormalGlyphs, ZarnGlob::WideGlyphs, Width);
    TPreviewEngine engine(picture, lines);
    runTicks(state, engine);
    benchmark::DoNotOptimize(picture.Image().constBits());
}
BENCHMARK(BM_PreviewTickWithDrawing);

void BM_Box1Repaint(benchmark::State &state)
{
    QStringList lines = longRun();
    TSignPicture picture;
    picture.Prepare(ZarnGlob::NormalGlyphs, ZarnGlob::WideGlyphs, Width);
    TPreviewEngine engine(picture, lines);
    engine.SetSignWidth(Width);
    engine.Start();
    for (int t = 0; t < 200; ++t)
        engine.Tick();
    TSignBox box;
    box.resize(Width * 8, 12);
    box.SetPicture(&picture.Image());
    // Into an image: the offscreen platform may skip painting a window nobody sees.
    QImage target(box.size(), QImage::Format_RGB32);
    for (auto _ : state)
        box.render(&target);
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_Box1Repaint);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Widgets, [] {
        ZarnGlob::SetProgramDir(QCoreApplication::applicationDirPath());
        if (ZarnGlob::LoadGlyphPictures())
            return true;
        std::fprintf(stderr, "bench_preview: the glyph pictures are not beside the program\n");
        return false;
    });
}
