// What a two-variable fit costs on a full table of 500 pairs, for each of
// the seven models, and what generating 500 random pairs costs: a target
// the tuning reaches, and one it cannot reach, which runs all 100 passes.
// The default statistics options of a new installation are in force.
#include "bench/bench_support.h"
#include "platform/crt_random.h"
#include "settings/settings.h"
#include "settings/stat_options.h"
#include "statistics/stat_data.h"
#include "statistics/stat_fit.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// x from 0.5 to 250 in a shuffled order, y a noisy rising curve above 0, so
// that every model (logarithms included) can fit it.
std::unique_ptr<QvStatData> FullPairs() {
    auto d = std::make_unique<QvStatData>();
    for (int i = 0; i < QvStatColumn::Rows; ++i) {
        const double x = 0.5 + ((i * 7919) % 500) / 2.0;
        const double noise = ((i * 104729) % 1000) / 1000.0;
        d->columns[0].SetCell(size_t(i), {x, 1 + i % 3, {}});
        d->columns[1].SetCell(size_t(i), {3 + 2 * std::sqrt(x) + noise, 1 + i % 3, {}});
    }
    return d;
}

void BM_Fit(benchmark::State& state) {
    auto data = FullPairs();
    auto fit = std::make_unique<QvStatFit>();
    fit->SetData(data.get());
    const int model = int(state.range(0));
    QvStatFitResult r;
    for (auto _ : state) {
        fit->Calc(r, 0, 1, model);
        benchmark::DoNotOptimize(r.b);
    }
    if (r.status != model)
        state.SkipWithError("the fit failed");
}
BENCHMARK(BM_Fit)->ArgName("model")->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

// The residual column: a fit and 500 predictions.
void BM_ResidualColumn(benchmark::State& state) {
    auto data = FullPairs();
    auto fit = std::make_unique<QvStatFit>();
    fit->SetData(data.get());
    for (auto _ : state) {
        fit->ResidualColumn(0, 1, int(state.range(0)), data->columns[2]);
        benchmark::DoNotOptimize(data->columns[2].Cell(0).value);
    }
}
BENCHMARK(BM_ResidualColumn)->ArgName("model")->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

// Arguments: model, target r in hundredths.  The linear and median-median
// targets of 0.9 are reached; the power curve x² from 1 to 50 cannot be
// pulled down to 0.5 without y below 0, so all 100 passes run.
void BM_GenerateBivariate(benchmark::State& state) {
    auto data = std::make_unique<QvStatData>();
    auto fit = std::make_unique<QvStatFit>();
    const int model = int(state.range(0));
    const double r = state.range(1) / 100.0;
    for (auto _ : state) {
        CrtSrand(12345);
        fit->GenerateBivariate(1, 50, 1, 2, 0.5, model, r, 500, data->columns[0], data->columns[1]);
        benchmark::DoNotOptimize(data->columns[1].Cell(0).value);
    }
}
BENCHMARK(BM_GenerateBivariate)
    ->ArgNames({"model", "r%"})
    ->Args({1, 90})
    ->Args({6, 90})
    ->Args({2, 90})
    ->Args({3, 50})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProfile profile;
    QCoreApplication app(argc, argv);
    BenchProfile::LoadDefaults();
    QvRefreshStatisticsOptions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
