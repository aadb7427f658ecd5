// What counting the pages of a print costs, the look for pages with nothing
// on them included: a worksheet two A4 pages across and two down whose
// bottom left page is empty, and the drawing a fuzzing run kept whose
// letters are 300 mm tall, 32 pages down and 189 across.
#include "bench/bench_support.h"
#include "document/lumbrel2_doc.h"
#include "document/lumbrel2_view.h"
#include "figures/fig_circle.h"
#include "figures/fig_line.h"
#include "shell/lumbrel2_app.h"

#include <QApplication>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A4 with 10 mm margins, as the printer dialog starts.
void SetA4(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void CountPages(benchmark::State& state, Lumbrel2Doc& doc) {
    Lumbrel2View view;
    doc.AddView(&view);
    QPrinter printer(QPrinter::HighResolution);
    SetA4(printer);
    int pages = 0;
    for (auto _ : state)
        pages = view.LayOutPages(printer);
    state.counters["pages"] = pages;
    doc.RemoveView(&view);
}

} // namespace

static void BM_CountPagesOfAWorksheet(benchmark::State& state) {
    Lumbrel2Doc doc;
    doc.AddFigure(MakeFigure(QvFigCircleCR::ToolId, QvPoint(2500, 29000), QvPoint(3000, 29000)));
    doc.AddFigure(MakeFigure(QvFigCircleCR::ToolId, QvPoint(26000, 1000), QvPoint(26500, 1000)));
    doc.AddFigure(MakeFigure(QvFigLine::ToolId, QvPoint(2500, 29000), QvPoint(26000, 1000)));
    CountPages(state, doc);
}
BENCHMARK(BM_CountPagesOfAWorksheet)->Unit(benchmark::kMillisecond);

static void BM_CountPagesOfHugeLetters(benchmark::State& state) {
    Lumbrel2Doc doc;
    if (!doc.OnOpenDocument(QStringLiteral(LUMBREL_SOURCE_DIR
                                           "/tests/fuzz/drawing/repro-equation-font-huge.kw2"))) {
        state.SkipWithError("the drawing cannot be read");
        return;
    }
    CountPages(state, doc);
}
BENCHMARK(BM_CountPagesOfHugeLetters)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The real default settings, from a temporary LUMBREL_PROFILE.
    BenchProfile profile;
    QApplication app(argc, argv);
    Lumbrel2App lumbrel;
    BenchProfile::LoadDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
