// The curve analysis, as a first draw and a click make it: one function
// sampled over its window with its candidates gathered and refined (a
// cubic, sin x over 0..200 with a full list, a straight line, the corner of
// |x - 2| - 3, a parabola just below the axis, a steep power, a cubic
// whose turning points lie at values of 46 and 154, and curves that start
// at a root or a logarithm, whose turning points lie next to a vertical
// tangent or a pole); a redraw of a graph of such curves after its window
// moved, which samples and analyses every one of them again; the
// points a click finds where a line touches a parabola and where one
// crosses it.  The redraw of a graph with an integral and a derivative is
// bench_graph's.
#include "bench/bench_support.h"
#include "graphs/function.h"
#include "graphs/graph.h"
#include "platform/dc.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_AnalyseCurve(benchmark::State& state) {
    const struct {
        const char* text;
        double low, high;
    } cases[] = {
        {"Y=X^3-3X", -10, 10},     {"Y=SIN(X)", 0, 200},      {"Y=0.5X+6", -10, 10},
        {"Y=ABS(X-2)-3", -10, 10}, {"Y=X^2-0.0001", -10, 10}, {"Y=10^12*X^(-10)", -10, 10},
        {"Y=X^3-27X+100", -6, 6}, {"Y=SQRT(X)-X", -10, 10},    {"Y=SQRT(X)*LN(X)", -10, 10},
        {"Y=X^X", -10, 10},
    };
    const auto& c = cases[state.range(0)];
    QImage image(10, 10, QImage::Format_RGB32);
    CDC dc(&image);
    int points = 0;
    for (auto _ : state) {
        // A new slot samples and analyses: the one kept would keep its samples.
        auto f = std::make_unique<QvFunction>();
        f->data.expression = QString::fromLatin1(c.text);
        f->data.dirty = 1;
        f->data.decimalChar = '.';
        f->SetRange(c.low, c.high, -10.0, 10.0, 1);
        f->data.plotTopLeft = CPoint(0, 0);
        f->data.plotBottomRight = CPoint(1000, 1000);
        f->Plot(&dc);
        points = f->analysedCount;
        benchmark::DoNotOptimize(f->analysedPoints);
    }
    state.SetLabel(std::string(c.text) + " (" + std::to_string(points) + " points)");
}
BENCHMARK(BM_AnalyseCurve)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// A graph of the given functions on -10..10 in a 1000 x 1000 pixel frame.
std::unique_ptr<QvGraph> Graph(std::initializer_list<const char*> texts) {
    auto g = std::make_unique<QvGraph>();
    QvGraphData& d = g->data;
    d.xMinShowS = d.yMinShowS = QStringLiteral("-10");
    d.xMaxShowS = d.yMaxShowS = QStringLiteral("10");
    d.xMajorS = d.yMajorS = QStringLiteral("2");
    d.xMinorS = d.yMinorS = QStringLiteral("1");
    d.AutoScale = 0;
    d.AngleType = 1;
    d.frameTopLeft = CPoint(0, 0);
    d.frameBottomRight = CPoint(1000, 1000);
    int i = 0;
    for (QvGraphDataFunction& f : d.functions) {
        f.expression = f.caption =
            i < int(texts.size()) ? QString::fromLatin1(texts.begin()[i]) : QString();
        f.dirty = 1;
        ++i;
    }
    return g;
}

void Draw(QvGraph& g, QImage& image) {
    image.fill(Qt::white);
    CDC dc(&image);
    g.Draw(&dc, FALSE);
}

// Each draw on a window a little wider or narrower than the last, so that
// every curve is sampled and analysed again.
void BM_RedrawRootCurves(benchmark::State& state) {
    auto g = Graph({"Y=SQRT(X)-X", "Y=LN(X)+1/X", "Y=SQRT(X+1)-X", "Y=X^X", "Y=SQRT(X)*(X-1)",
                    "Y=SQRT(X)*LN(X)", "Y=X*LN(X)", "Y=X^3-3X"});
    QImage image(1002, 1002, QImage::Format_RGB32);
    int k = 0;
    for (auto _ : state) {
        g->data.xMinShowS = k & 1 ? QStringLiteral("-10.5") : QStringLiteral("-10");
        for (QvGraphDataFunction& f : g->data.functions)
            f.dirty = 1;
        Draw(*g, image);
        ++k;
    }
    state.SetLabel("eight curves on -10..10");
}
BENCHMARK(BM_RedrawRootCurves)->Unit(benchmark::kMicrosecond);

// Each click a pixel from the last, so that the candidates are gathered
// again, the intersection among them.
void BM_PickIntersection(benchmark::State& state) {
    const bool touching = state.range(0) == 0;
    auto g = touching ? Graph({"Y=X^2", "Y=2X-1"}) : Graph({"Y=X^2", "Y=X+2"});
    QImage image(1002, 1002, QImage::Format_RGB32);
    Draw(*g, image);
    const double x = touching ? 1.0 : 2.0, y = touching ? 1.0 : 4.0;
    const int px = int(g->XToDevice(x)), py = int(g->YToDevice(y));
    int k = 0;
    for (auto _ : state) {
        g->FindPointsAt(px + (k & 1), py);
        ++k;
    }
    state.SetLabel(touching ? "y = x^2 touched by y = 2x - 1" : "y = x^2 crossed by y = x + 2");
}
BENCHMARK(BM_PickIntersection)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // LUMBREL_PROFILE names a temporary file holding the real defaults.
    BenchProfile profile;
    QGuiApplication app(argc, argv);
    BenchProfile::LoadDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
