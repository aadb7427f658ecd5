// What counting the pages of a print costs, the look for pages with nothing
// on them included: a worksheet two A4 pages across and two down whose
// bottom left page is empty, and the drawing a fuzzing run kept whose
// letters are 300 mm tall, 32 pages down and 189 across.  And what printing
// to a PDF file costs, in time and in the file's size: 2,000 text boxes of
// 40 lines on several A4 pages, and a one-page worksheet of a graph with
// shaded inequalities and its title; and what Edit>Copy of two graphs of
// overlapping shaded inequalities costs, alone and with the PDF, SVG and PNG
// another program may ask for, against what Edit>Duplicate and Edit>Paste
// cost, on that drawing and on a worksheet of 294 figures.
#include "bench/bench_support.h"
#include "document/lumbrel2_doc.h"
#include "document/lumbrel2_view.h"
#include "figures/fig_circle.h"
#include "figures/fig_line.h"
#include "figures/fig_text.h"
#include "graphs/fig_graph.h"
#include "shell/lumbrel2_app.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>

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

// Prints the drawing on A4 into a PDF file, as File>Print to a PDF printer
// does: the pages and the file's size are reported.
void PrintToPdf(benchmark::State& state, Lumbrel2Doc& doc) {
    Lumbrel2View view;
    doc.AddView(&view);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("print.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        SetA4(printer);
        printer.setOutputFileName(path);
        pages = view.PrintTo(&printer);
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    doc.RemoveView(&view);
}

// A text box from its top-left corner, `width` by `height` units.
QvFigText* TextBox(QvPoint at, double width, double height, const QString& text) {
    auto* box = static_cast<QvFigText*>(
        MakeFigure(QvFigText::ToolId, at, QvPoint(at.x + width, at.y - height)));
    box->SetText(text);
    return box;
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

// 2,000 boxes of 40 short lines, 40 across and 50 down the 300 mm page;
// their text runs on below each box.
static void BM_PrintTwoThousandTextBoxes(benchmark::State& state) {
    Lumbrel2Doc doc;
    QString text;
    for (int line = 1; line <= 40; ++line)
        text += QStringLiteral("line %1\r\n").arg(line);
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 40; ++column)
            doc.AddFigure(TextBox(QvPoint(500 + column * 720, 29500 - row * 580), 650, 500, text));
    PrintToPdf(state, doc);
}
BENCHMARK(BM_PrintTwoThousandTextBoxes)->Unit(benchmark::kSecond)->Iterations(1);

// A linear-programming worksheet: a title and a graph of four shaded
// constraints whose shades overlap.
static void BM_PrintOnePageWorksheet(benchmark::State& state) {
    Lumbrel2Doc doc;
    doc.AddFigure(
        TextBox(QvPoint(2000, 28000), 15000, 1500,
                QStringLiteral("Shade the region that satisfies all four inequalities.")));
    auto* graph = static_cast<QvFigGraph*>(
        MakeFigure(QvFigGraph::ToolId, QvPoint(2000, 25000), QvPoint(17000, 10000)));
    QvGraphData& d = graph->GraphData()->m_data;
    const char* constraints[] = {"Y<8-X", "Y>X-4", "Y<2X+6", "Y>-3"};
    const COLORREF shades[] = {RGB(200, 200, 255), RGB(200, 255, 200), RGB(255, 220, 200),
                               RGB(255, 255, 180)};
    for (int i = 0; i < 4; ++i) {
        QvGraphDataFunction& f = d.functions[i];
        f.caption = f.expression = QString::fromLatin1(constraints[i]);
        f.m_ShadeType = 0;
        f.m_ShadeColor = shades[i];
        f.shadeAbove = 1;
        f.dirty = 1;
    }
    doc.AddFigure(graph);
    PrintToPdf(state, doc);
}
BENCHMARK(BM_PrintOnePageWorksheet)->Unit(benchmark::kMillisecond);

namespace {
// The forms another program may ask for after a copy.
const char* const kForms[] = {"application/pdf", "image/svg+xml", "image/png"};
} // namespace

// Arg 0: Ctrl+C alone; 1 to 3: then one form asked for (PDF, SVG, PNG);
// 4: then all three, as a program that looks at every form does.
static void BM_CopyShadedInequalities(benchmark::State& state) {
    Lumbrel2Doc doc;
    if (!doc.OnOpenDocument(
            QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/drawing/graph-inequalities.kw2"))) {
        state.SkipWithError("the drawing cannot be read");
        return;
    }
    doc.OnEditSelectAll();
    const int asked = int(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        doc.OnEditCopy();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        for (int form = 0; form < 3 && data; ++form)
            if (asked == 4 || asked == form + 1)
                bytes = double(data->data(QString::fromLatin1(kForms[form])).size());
    }
    state.counters["MB asked"] = bytes / (1024 * 1024);
}
BENCHMARK(BM_CopyShadedInequalities)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

namespace {

// A worksheet of 294 figures: six graphs of two shaded inequalities each,
// and 96 each of text boxes, circles and lines.
void FillWorksheet(Lumbrel2Doc& doc) {
    for (int g = 0; g < 6; ++g) {
        const int x = 1000 + (g % 3) * 9000, y = 29000 - (g / 3) * 9000;
        auto* graph = static_cast<QvFigGraph*>(
            MakeFigure(QvFigGraph::ToolId, QvPoint(x, y), QvPoint(x + 8000, y - 8000)));
        QvGraphData& d = graph->GraphData()->m_data;
        const char* constraints[] = {"Y<8-X", "Y>X^2-4"};
        for (int i = 0; i < 2; ++i) {
            QvGraphDataFunction& f = d.functions[i];
            f.caption = f.expression = QString::fromLatin1(constraints[i]);
            f.m_ShadeType = 0;
            f.m_ShadeColor = i ? RGB(200, 255, 200) : RGB(200, 200, 255);
            f.shadeAbove = 1;
            f.dirty = 1;
        }
        doc.AddFigure(graph);
    }
    for (int k = 0; k < 96; ++k) {
        const int x = 1000 + (k % 12) * 2300, y = 10500 - (k / 12) * 1200;
        doc.AddFigure(TextBox(QvPoint(x, y), 2000, 500, QStringLiteral("item %1").arg(k)));
        doc.AddFigure(MakeFigure(QvFigCircleCR::ToolId, QvPoint(x + 300, y - 800),
                                 QvPoint(x + 600, y - 800)));
        doc.AddFigure(
            MakeFigure(QvFigLine::ToolId, QvPoint(x + 800, y - 600), QvPoint(x + 2000, y - 1000)));
    }
}

// Opens the fixture (Arg 0) or makes the worksheet (Arg 1), every figure
// selected.
bool OpenForCopies(benchmark::State& state, Lumbrel2Doc& doc) {
    if (state.range(0) == 1) {
        FillWorksheet(doc);
    } else if (!doc.OnOpenDocument(QStringLiteral(LUMBREL_SOURCE_DIR
                                                  "/tests/fuzz/drawing/graph-inequalities.kw2"))) {
        state.SkipWithError("the drawing cannot be read");
        return false;
    }
    doc.OnEditSelectAll();
    state.counters["figures"] = doc.GetFigureCount();
    return true;
}

} // namespace

// Ctrl+D, undone untimed so that every round duplicates the same figures.
static void BM_DuplicateFigures(benchmark::State& state) {
    Lumbrel2Doc doc;
    if (!OpenForCopies(state, doc))
        return;
    for (auto _ : state) {
        doc.OnEditDuplicate();
        state.PauseTiming();
        doc.OnEditUndo();
        doc.OnEditSelectAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuplicateFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Ctrl+V of the same figures copied once, undone untimed: what Duplicate
// should cost.
static void BM_PasteFigures(benchmark::State& state) {
    Lumbrel2Doc doc;
    if (!OpenForCopies(state, doc))
        return;
    doc.OnEditCopy();
    for (auto _ : state) {
        doc.OnEditPaste();
        state.PauseTiming();
        doc.OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
