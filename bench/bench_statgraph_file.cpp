// Saving and opening a drawing of 20 statistics graphs, each with all 27
// columns full (500 rows), through a real file as File>Save and File>Open
// do.  Each direction should stay within 100 ms.
//
// BM_StatGraphMemory: the heap a graph holds once opened, for a small data
// set (2 columns of 20 rows; goal 64 KB) and a full one (26 x 500), and the
// open of 20 and of 200 small graphs in a fresh process, where every page
// the open touches is new (goal: 20 within 50 ms, 200 within 10 times 20).
#include "bench/bench_support.h"
#include "document/lumbrel2_doc.h"
#include "statgraphs/fig_stat.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kGraphs = 20;

// Graphs side by side; the first `columns` columns hold `rows` values with
// counts and are named.
void AddGraphs(Lumbrel2Doc& doc, int graphs = kGraphs, int columns = QvStatData::ColumnCount,
               int rows = QvStatColumn::Rows) {
    for (int g = 0; g < graphs; ++g) {
        std::unique_ptr<QvFigure> f = QvFigure::CreateForTool(QvFigStat::ToolId);
        const double x = 1000 + (g % 5) * 5800, y = 1000 + (g / 5) * 7000;
        f->TrackCreatePoint(QvPoint(x, y), {});
        f->CreateClick();
        f->TrackCreatePoint(QvPoint(x + 5000, y + 6000), {});
        f->CreateClick();
        QvStatData& d = static_cast<QvFigStat*>(f.get())->StatData()->m_data;
        for (int c = 0; c < columns; ++c) {
            QvStatColumn& col = d.columns[size_t(c)];
            col.name = QStringLiteral("Column %1 of graph %2").arg(c).arg(g);
            for (int r = 0; r < rows; ++r)
                col.SetCell(size_t(r), {((r * 7919 + c * 31 + g) % 10007) / 10.0, 1 + r % 4, {}});
        }
        doc.AddFigure(f.release());
    }
}

void BM_SaveGraphs(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphs.kw2"));
    Lumbrel2Doc doc;
    AddGraphs(doc);
    for (auto _ : state)
        if (!doc.OnSaveDocument(path))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * kGraphs);
}
BENCHMARK(BM_SaveGraphs)->Unit(benchmark::kMillisecond);

void BM_OpenGraphs(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphs.kw2"));
    {
        Lumbrel2Doc doc;
        AddGraphs(doc);
        if (!doc.OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        Lumbrel2Doc doc;
        if (!doc.OnOpenDocument(path) || doc.GetFigureCount() != kGraphs)
            state.SkipWithError("open failed");
        state.PauseTiming(); // the destructor is not part of opening
        doc.DeleteContents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGraphs);
}
BENCHMARK(BM_OpenGraphs)->Unit(benchmark::kMillisecond);

bool SaveGraphs(const QString& path, int graphs, int columns, int rows) {
    Lumbrel2Doc doc;
    AddGraphs(doc, graphs, columns, rows);
    return doc.OnSaveDocument(path);
}

// Bytes in use on the heap: small blocks and the ones mapped apart.
size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The heap a document holds once the drawing at `path` is open in it.
size_t HeapOfOpen(const QString& path, int figures, benchmark::State& state) {
    malloc_trim(0);
    const size_t before = HeapInUse();
    Lumbrel2Doc doc;
    if (!doc.OnOpenDocument(path) || doc.GetFigureCount() != figures)
        state.SkipWithError("open failed");
    const size_t held = HeapInUse() - before;
    state.PauseTiming();
    doc.DeleteContents();
    state.ResumeTiming();
    return held;
}

// Args: columns, rows.  Ten graphs opened, the heap they hold shared out.
// What an open empty drawing holds (the document's own lists and caches)
// is not the graphs', so it is taken off first.
void BM_StatGraphMemory(benchmark::State& state) {
    constexpr int kMeasured = 10;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphs.kw2"));
    const QString empty = dir.filePath(QStringLiteral("empty.kw2"));
    if (!SaveGraphs(path, kMeasured, int(state.range(0)), int(state.range(1))) ||
        !SaveGraphs(empty, 0, 0, 0))
        state.SkipWithError("save failed");
    double perGraph = 0.0;
    for (auto _ : state) {
        const double document = double(HeapOfOpen(empty, 0, state));
        perGraph = (double(HeapOfOpen(path, kMeasured, state)) - document) / kMeasured;
    }
    state.counters["bytes_per_graph"] = perGraph;
}
BENCHMARK(BM_StatGraphMemory)->Args({2, 20})->Args({26, 500})->Unit(benchmark::kMillisecond);

constexpr const char* kOpenOnce = "--open-once=";

// Args: graphs, columns, rows.  Each iteration opens the drawing in a new
// process of this program, which times its one open (not its start-up).
void BM_OpenGraphsFreshProcess(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphs.kw2"));
    if (!SaveGraphs(path, int(state.range(0)), int(state.range(1)), int(state.range(2))))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kOpenOnce) + path});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        const double seconds = child.readAllStandardOutput().trimmed().toDouble();
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenGraphsFreshProcess)
    ->Args({20, 2, 20})
    ->Args({200, 2, 20})
    ->Args({20, 27, 500})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The child's side: one open, its time in seconds on standard output.
int OpenOnce(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    Lumbrel2Doc doc;
    const bool opened = doc.OnOpenDocument(path);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!opened)
        return 1;
    std::printf("%.9f\n", took.count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    BenchProfile profile;
    QApplication app(argc, argv);
    BenchProfile::LoadDefaults();
    if (argc == 2 && std::strncmp(argv[1], kOpenOnce, std::strlen(kOpenOnce)) == 0)
        return OpenOnce(QString::fromLocal8Bit(argv[1] + std::strlen(kOpenOnce)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
