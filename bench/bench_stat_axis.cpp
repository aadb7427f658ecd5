// What laying out and drawing the two axes of a statistics graph costs:
// Setup and Draw of an x axis (0 to 97, labels "20" to "100") and a broken
// y axis (950 to 1000), at 300 dpi in 0.01 mm units, as a page is printed;
// with the argument grid 1 their grids as well (a new graph's: solid major,
// dotted minor lines, about sixty across the frame).
#include "bench_support.h"
#include "platform/dc.h"
#include "statgraphs/stat_axis.h"
#include "statistics/stat_data.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_StatAxesSetupAndDraw(benchmark::State& state) {
    auto data = std::make_unique<QvStatData>();
    data->properties.xAxis = QStringLiteral("x");
    data->properties.yAxis = QStringLiteral("Mass (g)");
    QImage image(1200, 900, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    CDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    for (auto _ : state) {
        QvStatAxis x, y;
        x.Setup(1500, -6500, 9500, -6500, 3, 97, false, false, &dc, data.get(), false);
        y.Setup(1500, -6500, 1500, -500, 950, 1000, false, false, &dc, data.get(), false);
        x.SetGridExtent(-6500, -500);
        y.SetGridExtent(1500, 9500);
        if (state.range(0)) {
            x.DrawGrid(&dc);
            y.DrawGrid(&dc);
        }
        x.Draw(&dc);
        y.Draw(&dc);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StatAxesSetupAndDraw)->ArgName("grid")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An x axis over 0 to 1,000,000 with a manual minor step of 0.0001 (with
// the argument 1, the major step as well): far more lines than MaxLines,
// so none are drawn, and laying it out costs what a plain axis does.
void BM_StatAxisFineManualStep(benchmark::State& state) {
    auto data = std::make_unique<QvStatData>();
    QvStatProperties& p = data->properties;
    p.BreakScales = 0;
    p.AutoxMinor = 0;
    p.xminor = 0.0001;
    if (state.range(0)) {
        p.AutoxMajor = 0;
        p.xmajor = 0.0001;
    }
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    for (auto _ : state) {
        QvStatAxis axis;
        axis.Setup(0, 1000, 10000, 1000, 0, 1000000, false, false, &dc, data.get(), false);
        axis.SetGridExtent(1000, 0);
        axis.DrawGrid(&dc);
        axis.Draw(&dc);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StatAxisFineManualStep)
    ->ArgName("major_too")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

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
