// Drawing a 280 x 280 mm function graph of ten functions, with grid and
// labels, on paper units at 96 dpi in the default style: a redraw with
// clean functions (the stored samples); a redraw as the figure makes it,
// from a fresh copy of its record, whose functions stay marked for
// compiling; and a first draw by a new engine, in which every function is
// compiled, sampled and analysed.  The same with five of
// the functions made inequalities, whose shadings overlap.  Picking with
// the mouse among the ten analysed functions, each click at a new point so
// that the candidates are gathered again.  The written value of an
// integral, as each drawing of its report works it out: under a cubic,
// between it and a parabola, under a fast sine, a steep 1/(x^2 + 10^-6),
// a staircase of 1000 steps, x ln x and sin x / x, which have no value at
// one point, sqrt x far out, and 1/sqrt(1 - x^2), which grows without
// bound at both limits, where the doubles are a rounding unit apart, and
// two over wide limits.  A redraw as the figure makes it with an integral
// and a derivative written under the plot, also far from 0 and after an
// edit of a limit.
#include "bench/bench_support.h"
#include "bench/ten_functions.h"
#include "graphs/graph.h"
#include "platform/dc.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSide = 28000; // 0.01 mm

std::unique_ptr<QvGraph> TenFunctions(bool inequalities = false, bool autoScale = false) {
    auto g = std::make_unique<QvGraph>();
    QvGraphData& d = g->data;
    d.ShowGrid = 1;
    d.AutoScale = autoScale;
    d.AngleType = 0;
    d.frameTopLeft = CPoint(0, 0);
    d.frameBottomRight = CPoint(kSide, -kSide);
    SetTenFunctions(d, inequalities);
    return g;
}

QImage Paper() {
    const int side = kSide * 96 / 2540;
    QImage image(side + 2, side + 2, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

void Draw(QvGraph& g, QImage& image) {
    image.fill(Qt::white);
    CDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetBkMode(TRANSPARENT);
    g.Draw(&dc, FALSE);
}

void BM_GraphRedraw(benchmark::State& state) {
    auto g = TenFunctions();
    QImage image = Paper();
    Draw(*g, image); // compiled and sampled once
    for (auto _ : state)
        Draw(*g, image);
}
BENCHMARK(BM_GraphRedraw)->Unit(benchmark::kMillisecond);

// Each pass draws with an engine that has never drawn.
void FirstDraw(benchmark::State& state, bool inequalities) {
    QImage image = Paper();
    Draw(*TenFunctions(inequalities), image); // fonts made
    for (auto _ : state) {
        state.PauseTiming();
        auto g = TenFunctions(inequalities);
        state.ResumeTiming();
        Draw(*g, image);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}

// What the figure does on every paint: its engine takes a copy of the
// record, where the functions are still marked for compiling.
void FigureRedraw(benchmark::State& state, bool inequalities, bool autoScale = false) {
    auto g = TenFunctions(inequalities, autoScale);
    const QvGraphData record(g->data);
    QImage image = Paper();
    Draw(*g, image);
    for (auto _ : state) {
        g->data.Copy(record);
        Draw(*g, image);
    }
}

void BM_GraphFirstDraw(benchmark::State& state) {
    FirstDraw(state, false);
}
BENCHMARK(BM_GraphFirstDraw)->Unit(benchmark::kMillisecond);

void BM_GraphFigureRedraw(benchmark::State& state) {
    FigureRedraw(state, false);
}
BENCHMARK(BM_GraphFigureRedraw)->Unit(benchmark::kMillisecond);

// The window made to fit the functions (Auto Scale).
void BM_AutoScaledGraphFigureRedraw(benchmark::State& state) {
    FigureRedraw(state, false, true);
}
BENCHMARK(BM_AutoScaledGraphFigureRedraw)->Unit(benchmark::kMillisecond);

void BM_ShadedGraphRedraw(benchmark::State& state) {
    auto g = TenFunctions(true);
    QImage image = Paper();
    Draw(*g, image);
    for (auto _ : state)
        Draw(*g, image);
}
BENCHMARK(BM_ShadedGraphRedraw)->Unit(benchmark::kMillisecond);

void BM_ShadedGraphFirstDraw(benchmark::State& state) {
    FirstDraw(state, true);
}
BENCHMARK(BM_ShadedGraphFirstDraw)->Unit(benchmark::kMillisecond);

void BM_ShadedGraphFigureRedraw(benchmark::State& state) {
    FigureRedraw(state, true);
}
BENCHMARK(BM_ShadedGraphFigureRedraw)->Unit(benchmark::kMillisecond);

// The ten functions with an integral and a derivative reported, drawn as
// the figure draws them: the slope is worked out again on every paint, the
// integral taken as worked out before.  Then limits and a point far out:
// the integral between x^3 + 1 and x + 2 over -10^6..10^6, whose sums are
// as large as its area, and the slope of sin x at 10^9 in radians; and
// the same with the lower limit typed two ways in turn, so that each
// paint works the integral out too, as the first paint after an edit does.
void BM_GraphRedrawWithCalculations(benchmark::State& state) {
    const struct {
        int a, b;
        const char* low;
        const char* high;
        int tangentOf;
        const char* at;
        bool wide = false;
    } cases[] = {
        {0, 8, "-5", "5", 0, "1"},
        {2, -1, "0", "100", 2, "1"},
        {0, 1, "-1000000", "1000000", 2, "1000000000", true},
    };
    const auto& c = cases[state.range(0)];
    const bool edited = state.range(1) != 0;
    auto g = TenFunctions();
    if (c.wide) {
        const char* texts[] = {"Y=X^3+1", "Y=X+2", "Y=SIN(X)"};
        for (int i = 0; i < 3; ++i)
            g->data.functions[i].expression = QString::fromLatin1(texts[i]);
        g->data.AngleType = 1;
    }
    g->data.integral = {QString::fromLatin1(c.low), QString::fromLatin1(c.high), c.a, c.b, 1,
                        QStringLiteral("A")};
    g->data.derivative = {QString::fromLatin1(c.at), c.tangentOf, 1, QStringLiteral("m")};
    QvGraphData record(g->data);
    QImage image = Paper();
    Draw(*g, image);
    const QString low = QString::fromLatin1(c.low), same = low + QStringLiteral(".0");
    int k = 0;
    for (auto _ : state) {
        if (edited)
            record.integral.lowerText = (k++ & 1) ? same : low;
        g->data.Copy(record);
        Draw(*g, image);
    }
    state.SetLabel(g->data.integral.labelText.toStdString() + "; " +
                   g->data.derivative.labelText.toStdString());
}
BENCHMARK(BM_GraphRedrawWithCalculations)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_FindPointsAt(benchmark::State& state) {
    auto g = TenFunctions();
    QImage image = Paper();
    Draw(*g, image); // compiled, sampled and analysed
    // Where most curves pass: the origin, and (0, 3) where two lines meet.
    const int x = int(g->XToDevice(0.0)), y0 = int(g->YToDevice(0.0)), y3 = int(g->YToDevice(3.0));
    int k = 0;
    for (auto _ : state) {
        g->FindPointsAt(x + (k & 1), (k & 2) ? y3 : y0);
        ++k;
    }
}
BENCHMARK(BM_FindPointsAt)->Unit(benchmark::kMicrosecond);

void BM_IntegralValues(benchmark::State& state) {
    const struct {
        const char* f;
        const char* g;
        const char* low;
        const char* high;
        int angle = 0;
    } cases[] = {
        {"Y=X^3/20-X", "", "-5", "5"},
        {"Y=X^3/20-X", "Y=X^2-8", "-5", "5"},
        {"Y=5SIN(30X)", "", "0", "100"},
        {"Y=1/(X^2+0.000001)", "", "-1", "1"},
        {"Y=GINT(X)", "", "0", "1000"},
        {"Y=X*LN(X)", "", "0", "1"},
        {"Y=SIN(X)/X", "", "-1", "1"},
        {"Y=SQRT(X)", "", "0", "1000000"},
        {"Y=1/SQRT(1-X^2)", "", "-1", "1"},
        // Many turns, a sine turning without end, a power growing nearly
        // as fast as 1/x: each takes thousands of halvings.
        {"Y=SIN(X)", "", "0", "1000", 1},
        {"Y=SIN(1/X)", "", "0", "1", 1},
        {"Y=X^(-0.95)", "", "0", "1"},
        {"Y=1/SQRT(X)+X^(-0.8)", "", "0", "1"},
        // Wide limits, where the sums are far larger than the integral.
        {"Y=X^3+1", "Y=X+2", "-1000000", "1000000"},
        {"Y=X", "", "-1000000000", "1000000000"},
    };
    const auto& c = cases[state.range(0)];
    auto g = TenFunctions();
    QvGraphData& d = g->data;
    d.AngleType = c.angle;
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i)
        d.functions[i].expression = QString::fromLatin1(i == 0 ? c.f : i == 1 ? c.g : "");
    d.integral = {QString::fromLatin1(c.low), QString::fromLatin1(c.high), 0, *c.g ? 1 : -1, 0,
                  QStringLiteral("A")};
    QImage image = Paper();
    Draw(*g, image); // compiled
    // The lower limit typed two ways: a redraw keeps an integral whose
    // inputs are unchanged, and this times working it out.
    const QString low = QString::fromLatin1(c.low), same = low + QStringLiteral(".0");
    int k = 0;
    for (auto _ : state) {
        d.integral.lowerText = (k++ & 1) ? same : low;
        benchmark::DoNotOptimize(g->IntegralValues());
    }
    state.SetLabel(std::string(c.f) + " " + c.g);
}
BENCHMARK(BM_IntegralValues)->DenseRange(0, 14)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    BenchProfile profile;
    QGuiApplication app(argc, argv);
    BenchProfile::LoadDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
