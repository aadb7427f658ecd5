// A function graph of ten functions exported to a 1200 x 1200 PNG (Save
// Section over a page the graph fills), repeated in one process, beside
// gnuplot's pngcairo terminal plotting the same ten curves on a grid into
// a PNG of the same size.  gnuplot comes with Debian's gnuplot-nox:
// bench/run_graph_png.sh installs it and runs this.  The gnuplot
// benchmark's argument is how many pictures one gnuplot process writes;
// its time is per picture, the process's start shared among them.
#include "bench/bench_support.h"
#include "bench/ten_functions.h"
#include "document/lumbrel2_doc.h"
#include "graphs/fig_graph.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kPage = 30000;
constexpr int kPixels = kPage / Lumbrel2Doc::WebUnitsPerPixel;
constexpr int kMargin = 500;

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

// A page holding the graph, drawn once so that its functions are compiled
// and sampled as in a drawing that is open.
Lumbrel2Doc& Page() {
    static std::unique_ptr<Lumbrel2Doc> doc;
    if (!doc) {
        doc = std::make_unique<Lumbrel2Doc>();
        std::unique_ptr<QvFigure> f = QvFigure::CreateForTool(QvFigGraph::ToolId);
        for (const QvPoint& p :
             {QvPoint(kMargin, kMargin), QvPoint(kPage - kMargin, kPage - kMargin)}) {
            f->TrackCreatePoint(p, {});
            f->CreateClick();
        }
        f->BuildFromPoints();
        auto* graph = static_cast<QvFigGraph*>(f.release());
        QvGraphData& d = graph->GraphData()->m_data;
        d.xMinShowS = d.yMinShowS = QStringLiteral("-10");
        d.xMaxShowS = d.yMaxShowS = QStringLiteral("10");
        d.xMajorS = d.yMajorS = QStringLiteral("1");
        d.xMinorS = d.yMinorS = QStringLiteral("0.5");
        d.ShowGrid = 1;
        d.AutoScale = 0;
        d.AngleType = 0;
        SetTenFunctions(d);
        doc->AddFigure(graph);
        doc->SavePngOfSection(Dir().filePath(QStringLiteral("warm.png")),
                              CRect(0, 0, kPage, kPage));
    }
    return *doc;
}

bool Export(const QString& path) {
    return Page().SavePngOfSection(path, CRect(0, 0, kPage, kPage));
}

void BM_GraphPngExport(benchmark::State& state) {
    const QString path = Dir().filePath(QStringLiteral("graph.png"));
    Page();
    for (auto _ : state) {
        if (!Export(path))
            state.SkipWithError("export failed");
    }
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_GraphPngExport)->Unit(benchmark::kMillisecond);

// The same curves in gnuplot, every one as a parametric pair over t from
// -10 to 10 (angles in degrees): the circles go round once, the line of
// the range -5 < x < 2 runs over that range.
QString GnuplotScript(int pictures) {
    QString script = QStringLiteral(
        "set terminal pngcairo size %1,%1\n"
        "set angles degrees\nset parametric\nset trange [-10:10]\nset samples %1\n"
        "set xrange [-10:10]\nset yrange [-10:10]\nset xtics 1\nset ytics 1\n"
        "set mxtics 2\nset mytics 2\nset grid xtics ytics mxtics mytics\n"
        "set zeroaxis\nunset key\n")
                         .arg(kPixels);
    const QString plot = QStringLiteral(
        "plot t, t**3/20-t, t, 1/(t-2), t, 5*sin(30*t), 2*cos(18*t), 2*sin(18*t), "
        "t**2, t, -1.5+0.35*t, 4.5-0.35*t, 7*cos(18*t+180), 7*sin(18*t+180), "
        "t, 1/t, t, t**2-8, t, 2+1/t\n");
    for (int i = 0; i < pictures; ++i)
        script += QStringLiteral("set output '%1'\n")
                      .arg(Dir().filePath(QStringLiteral("gnuplot%1.png").arg(i))) +
                  plot;
    return script;
}

void BM_GnuplotPng(benchmark::State& state) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
    if (program.isEmpty()) {
        state.SkipWithError("gnuplot not found (Debian package gnuplot-nox)");
        return;
    }
    const int pictures = int(state.range(0));
    const QString script = Dir().filePath(QStringLiteral("plot%1.gp").arg(pictures));
    {
        QFile file(script);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(GnuplotScript(pictures).toUtf8());
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (QProcess::execute(program, {script}) != 0)
            state.SkipWithError("gnuplot failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / pictures);
    }
    state.counters["bytes"] = double(QFile(Dir().filePath(QStringLiteral("gnuplot0.png"))).size());
}
BENCHMARK(BM_GnuplotPng)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProfile profile;
    QApplication app(argc, argv);
    BenchProfile::LoadDefaults();
    // The picture exported once, so that two builds' pictures can be
    // compared.
    if (argc == 3 && qstrcmp(argv[1], "--export") == 0)
        return Export(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
