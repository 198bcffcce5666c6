// SPDX-License-Identifier: MIT
// List commands on a large message window: selecting, copying and pasting many lines must stay
// proportional to the number of lines.
#include "core/messagefile.h"
#include "documents/mdichild.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

QStringList manyLines(int n)
{
    QStringList lines;
    lines.reserve(n);
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("Scroll, Wide, \\line %1 of the message\\ then Freeze.").arg(i);
    return lines;
}

void BM_CopyAllLines(benchmark::State &state)
{
    TMDIChild doc;
    doc.SetLines(manyLines(int(state.range(0))));
    LineListState s = doc.ListState();
    for (qsizetype i = 0; i < s.selected.size(); i += 2)
        s.selected[i] = true; // every other line: as many ranges as can be
    doc.SetListState(s);
    for (auto _ : state)
        doc.CopyItemCommon();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyAllLines)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PasteIntoTheMiddle(benchmark::State &state)
{
    const QStringList base = manyLines(int(state.range(0)));
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("ab\r\n");
    QApplication::clipboard()->setText(text);
    TMDIChild doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetLines(base);
        LineListState s = doc.ListState();
        s.selected[s.lines.size() / 2] = true;
        s.current = int(s.lines.size() / 2);
        doc.SetListState(s);
        state.ResumeTiming();
        doc.PasteLines();
    }
}
BENCHMARK(BM_PasteIntoTheMiddle)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DecodeAndEncode(benchmark::State &state)
{
    const QByteArray file = MessageFile::Encode(MessageDocument{manyLines(int(state.range(0)))});
    for (auto _ : state)
        benchmark::DoNotOptimize(MessageFile::Encode(MessageFile::Decode(file)));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_DecodeAndEncode)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Widgets);
}
