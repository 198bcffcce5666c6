// SPDX-License-Identifier: MIT
#include "core/blockinfo.h"
#include "core/messageencoder.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// A message near the top of the buffer: centred text blocks with fields, each followed by a
// pause, so every step of the encoder has work to do.
QStringList largeMessage()
{
    QStringList lines;
    // Only the %1 is replaced here, giving "at 72 degrees"; the names between bars stay in the
    // text for the encoder. That part is 45 characters long, so with the 150 letters each block
    // carries 195.
    const QString text = QStringLiteral("Today |TIME| on |date| at %1 degrees |TEMPF| ").arg(72) + QString(150, u'w');
    for (int i = 0; i < 314; ++i) {
        lines << QStringLiteral("Jump, Wide, Flashing, Centered, \\%1\\ then Freeze.").arg(text)
              << QStringLiteral("Pause for 10 seconds.");
    }
    return lines;
}

// The message is built once, outside the timed loop, and the same frame buffer is handed to each
// encoding. After the loop it still holds the last frame, whose size serves both the counter and
// the byte rate.
void BM_EncodeLargeMessage(benchmark::State &state)
{
    const QStringList lines = largeMessage();
    QByteArray frame;
    for (auto _ : state) {
        if (!EncodeMessage(frame, lines, {}))
            state.SkipWithError("frame refused");
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["frame_bytes"] = double(frame.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
}
BENCHMARK(BM_EncodeLargeMessage)->Unit(benchmark::kMicrosecond);

void BM_Parse100kBlockLines(benchmark::State &state)
{
    const QStringList kinds = {
        QStringLiteral("Scroll, Wide, Flashing, \\Welcome to the store, open until 9 pm\\ then Freeze."),
        QStringLiteral("Jump, Wide, Centered, \\SALE\\."),
        QStringLiteral("Pause for 10 seconds."),
        QStringLiteral("Comment \"front window, left sign\"."),
        QStringLiteral("Wipe \\Today |DATE|\\ then Freeze."),
        QStringLiteral("Jump, Bold, \\not a block\\."),
    };
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines << kinds[i % kinds.size()];
    for (auto _ : state) {
        for (const QString &line : lines) {
            // The result is left in CurrentBlock rather than returned; reading its Kind keeps the
            // parse from being optimised away.
            ZarnGlob::ParseBlockLine(line);
            benchmark::DoNotOptimize(ZarnGlob::CurrentBlock.Kind);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * lines.size());
}
BENCHMARK(BM_Parse100kBlockLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
