// SPDX-License-Identifier: MIT
// List commands on a large message window: selecting, copying and pasting many lines must stay
// proportional to the number of lines; an edit of a few lines costs what it changes, whatever the
// size of the document; a document holds little more than its text.
#include "core/messagefile.h"
#include "core/recoverystore.h"
#include "documents/mdichild.h"

#include "benchmain.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>
#ifdef Q_OS_LINUX
#include <malloc.h>
#endif

namespace {

// A message file of about mb megabytes, in lines as long as a typical block line (50 MB: some
// 950,000 lines).
QByteArray messageFileOf(int mb)
{
    QByteArray file;
    file.reserve(qsizetype(mb) * 1000000 + 100);
    for (int i = 0; file.size() < qsizetype(mb) * 1000000; ++i)
        file += "Scroll, Wide, \\line " + QByteArray::number(i) + " of the message\\ then Freeze.\r\n";
    return file;
}

// The process's resident memory, after what was freed has gone back to the system; 0 where the
// system does not tell.
qint64 residentBytes()
{
#ifdef Q_OS_LINUX
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly))
        return statm.readAll().split(' ').value(1).toLongLong() * 4096;
#endif
    return 0;
}

// An open message window as the operator has it: shown, laid out and painted, its list focused.
struct OpenDocument {
    explicit OpenDocument(const QByteArray &file)
    {
        doc.resize(800, 600);
        doc.show();
        doc.SetLines(MessageFile::Decode(file).lines);
        doc.MDIListBox->setFocus();
        QApplication::processEvents();
    }
    void select(int first, int last)
    {
        auto *rows = doc.MDIListBox->model();
        doc.MDIListBox->selectionModel()->select(QItemSelection(rows->index(first, 0), rows->index(last, 0)),
                                                 QItemSelectionModel::ClearAndSelect);
        doc.MDIListBox->selectionModel()->setCurrentIndex(rows->index(first, 0),
                                                          QItemSelectionModel::NoUpdate);
    }
    TMDIChild doc;
};

void BM_OpenDocument(benchmark::State &state)
{
    const QByteArray file = messageFileOf(int(state.range(0)));
    double perByte = 0;
    for (auto _ : state) {
        const qint64 before = residentBytes();
        auto open = std::make_unique<OpenDocument>(file);
        state.PauseTiming();
        perByte = double(residentBytes() - before) / double(file.size());
        open.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(file.count('\n'));
    state.counters["memory_per_file_byte"] = perByte;
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_OpenDocument)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ctrl+End, then Ctrl+Home: the whole list passed by.
void BM_CtrlEndAndHome(benchmark::State &state)
{
    OpenDocument open(messageFileOf(int(state.range(0))));
    for (auto _ : state) {
        QTest::keyClick(open.doc.MDIListBox, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::keyClick(open.doc.MDIListBox, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CtrlEndAndHome)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// Typing in the list finds the next line that starts with what was typed. A letter that starts
// no line searches the whole document each time, the worst a key can cost.
void BM_TypeAhead(benchmark::State &state)
{
    OpenDocument open(messageFileOf(int(state.range(0))));
    const char key = state.range(1) ? 'S' : 'Q';
    for (auto _ : state) {
        QTest::keyClick(open.doc.MDIListBox, key);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TypeAhead)
    ->ArgsProduct({{5, 50}, {0, 1}})
    ->ArgNames({"MB", "matches"})
    ->Unit(benchmark::kMillisecond);

// Three lines from the middle cut to the clipboard (and put back, untimed).
void BM_CutAFewLines(benchmark::State &state)
{
    OpenDocument open(messageFileOf(int(state.range(0))));
    const int middle = open.doc.MDIListBox->count() / 2;
    for (auto _ : state) {
        open.select(middle, middle + 2);
        open.doc.CutLines();
        QApplication::processEvents();
        state.PauseTiming();
        open.doc.MDIListBox->insertLines(middle, PasteConvert(QGuiApplication::clipboard()->text()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CutAFewLines)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// Three lines pasted before a line in the middle (and taken out again, untimed).
void BM_PasteAFewLines(benchmark::State &state)
{
    OpenDocument open(messageFileOf(int(state.range(0))));
    QGuiApplication::clipboard()->setText(QStringLiteral("Pause for 2 seconds.\r\nPause for 4 seconds.\r\n"
                                                         "Pause for 6 seconds.\r\n"));
    const int middle = open.doc.MDIListBox->count() / 2;
    for (auto _ : state) {
        open.select(middle, middle);
        open.doc.PasteLines();
        QApplication::processEvents();
        state.PauseTiming();
        open.doc.MDIListBox->removeLines(middle, 3);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteAFewLines)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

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

// The recovery copy of a changed document, kept a few seconds after a change: what it costs the
// window (the copy is written beside it), and how long until it is on disk.
void BM_KeepRecoveryCopy(benchmark::State &state)
{
    OpenDocument open(messageFileOf(int(state.range(0))));
    open.doc.hasChanged = true;
    const bool untilOnDisk = state.range(1) != 0;
    for (auto _ : state) {
        open.doc.KeepRecoveryCopy();
        if (untilOnDisk)
            RecoveryStore::Session().Flush();
    }
    RecoveryStore::Session().Flush();
    open.doc.hasChanged = false;
    open.doc.KeepRecoveryCopy();
    RecoveryStore::Session().Flush();
}
BENCHMARK(BM_KeepRecoveryCopy)
    ->ArgsProduct({{1, 50}, {0, 1}})
    ->ArgNames({"MB", "on_disk"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Widgets);
}
