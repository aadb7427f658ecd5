// What a teacher's edits of a whole drawing cost: Select All, then a nudge
// (Ctrl+Right), a 15-degree turn (Ctrl+PgDn), Copy, Duplicate, Undo and
// Redo, each as the running program does it: the command, then the
// drawing window painted again (the part it shows, then the rest of the
// page).  The drawings are mixed (plain shapes, groups, equations, text
// boxes, hatched three-set Venn diagrams, function graphs and statistics
// graphs) of 100, 300, 1,000 and 3,000 figures; the goal is 0.1 s an
// action at 1,000 figures, and at most 3.5 times as much at 3,000.
//
// BM_UndoMemoryOfANudge reports the heap one nudge adds to the undo
// history (goal: 20 KB for the Venn diagram alone).
#include "bench/bench_support.h"
#include "diagrams/fig_venn.h"
#include "document/lumbrel2_doc.h"
#include "document/lumbrel2_view.h"
#include "document/undo_manager.h"
#include "figures/fig_circle.h"
#include "figures/fig_line.h"
#include "figures/fig_rectangle.h"
#include "figures/fig_text.h"
#include "graphs/fig_graph.h"
#include "platform/command_ids.h"
#include "shell/lumbrel2_app.h"
#include "statgraphs/fig_stat.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <memory>

namespace {

// The window's part of the page at 96 ppi (the rest is drawn after it).
const QRect kWindow(0, 0, 1135, 1024);

// A three-set diagram with A only, A and B only and all three hatched.
QvFigure* HatchedVenn(QvPoint at) {
    auto* venn = static_cast<QvFigVenn3*>(
        MakeFigure(QvFigVenn3::ToolId, at, QvPoint(at.x + 6000, at.y - 6000)));
    QvEditDataVenn3* d = venn->VennData();
    d->m_fillStyle = ID_FILL_DIAGONAL;
    d->m_shade[0] = d->m_shade[3] = d->m_shade[6] = 1;
    d->m_text[12] = QStringLiteral("A");
    d->m_text[13] = QStringLiteral("B");
    d->m_text[14] = QStringLiteral("C");
    return venn;
}

QvFigure* TextBox(QvPoint at, const QString& text, bool equation) {
    auto* box = static_cast<QvFigText*>(
        MakeFigure(QvFigText::ToolId, at, QvPoint(at.x + 4000, at.y - 1500)));
    box->SetEquation(equation);
    box->SetText(text);
    return box;
}

QvFigure* Graph(QvPoint at) {
    auto* graph = static_cast<QvFigGraph*>(
        MakeFigure(QvFigGraph::ToolId, at, QvPoint(at.x + 6000, at.y - 6000)));
    QvGraphData& d = graph->GraphData()->m_data;
    d.functions[0].expression = QStringLiteral("Y=X^2-3");
    d.functions[1].expression = QStringLiteral("Y=2SIN(X)");
    d.functions[0].dirty = d.functions[1].dirty = 1;
    return graph;
}

// Two columns of 40 values, as a histogram of the first.
QvFigure* StatGraph(QvPoint at) {
    auto* stat = static_cast<QvFigStat*>(
        MakeFigure(QvFigStat::ToolId, at, QvPoint(at.x + 7000, at.y - 6000)));
    QvStatData& d = stat->StatData()->m_data;
    for (int c = 0; c < 2; ++c) {
        QvStatColumn& column = d.columns[size_t(c)];
        column.name = QStringLiteral("Heights %1").arg(c + 1);
        for (int r = 0; r < 40; ++r)
            column.SetCell(size_t(r), {double(140 + (r * 37 + c * 11) % 50), 1, {}});
    }
    return stat;
}

// Each hundred figures: 37 lines, 20 circles, 15 rectangles, 10 equations,
// 5 text boxes (one with tab columns), 10 groups (of a line, a circle, a
// rectangle and an equation), a hatched Venn diagram, a graph and a
// statistics graph, spread over the page.
void AddHundred(Lumbrel2Doc& doc, int block) {
    int k = block * 100;
    const auto place = [&k] {
        ++k;
        return QvPoint(1000 + (k * 7919) % 22000, 8000 + (k * 104729) % 21000);
    };
    for (int i = 0; i < 37; ++i) {
        const QvPoint a = place();
        doc.AddFigure(MakeFigure(QvFigLine::ToolId, a, QvPoint(a.x + 1500, a.y + 900)));
    }
    for (int i = 0; i < 20; ++i) {
        const QvPoint a = place();
        doc.AddFigure(MakeFigure(QvFigCircleCR::ToolId, a, QvPoint(a.x + 300 + i * 40, a.y)));
    }
    for (int i = 0; i < 15; ++i) {
        const QvPoint a = place();
        doc.AddFigure(MakeFigure(QvFigRectangle::ToolId, a, QvPoint(a.x + 2000, a.y - 1200)));
    }
    const QString equations[] = {QStringLiteral("x = (-b +- sqrt(b^{2} - 4ac)) / 2a"),
                                 QStringLiteral("| (x+1)^{2} | 9"),
                                 QStringLiteral("2^{x+1} = 3/4")};
    for (int i = 0; i < 10; ++i)
        doc.AddFigure(TextBox(place(), equations[i % 3], true));
    for (int i = 0; i < 5; ++i)
        doc.AddFigure(TextBox(place(),
                              i == 0 ? QStringLiteral("Mean\t=\t156.07\r\nMedian\t=\t155.5")
                                     : QStringLiteral("Label the sides of the triangle."),
                              false));
    for (int i = 0; i < 10; ++i) {
        const QvPoint a = place();
        QvFigure* members[] = {
            MakeFigure(QvFigLine::ToolId, a, QvPoint(a.x + 1000, a.y + 500)),
            MakeFigure(QvFigCircleCR::ToolId, a, QvPoint(a.x + 400, a.y)),
            MakeFigure(QvFigRectangle::ToolId, a, QvPoint(a.x + 1200, a.y - 700)),
            TextBox(QvPoint(a.x, a.y - 800), equations[i % 3], true),
        };
        doc.ClearSelection();
        for (QvFigure* f : members) {
            doc.AddFigure(f);
            doc.AddToSelection(f);
        }
        doc.GroupSelection();
    }
    doc.AddFigure(HatchedVenn(place()));
    doc.AddFigure(Graph(place()));
    doc.AddFigure(StatGraph(place()));
}

// A drawing shown at 96 ppi with everything selected, in the real
// defaults.
struct Drawing {
    Lumbrel2Doc doc;
    Lumbrel2View view;
    QImage screen{kWindow.size(), QImage::Format_RGB32};

    explicit Drawing(int figures) {
        QvSettings& s = TheSettings();
        const int level = s.m_MADLevel.GetValue();
        s.m_MADLevel.SetValue(0); // no snap upkeep while building
        if (figures < 100)
            doc.AddFigure(HatchedVenn(QvPoint(10000, 20000)));
        for (int b = 0; b < figures / 100; ++b)
            AddHundred(doc, b);
        s.m_MADLevel.SetValue(level);
        doc.AddView(&view);
        view.SetPixelsPerInch(96);
        view.OnInitialUpdate();
        doc.RebuildPointCaches();
        doc.UndoManager().Clear();
        SelectAll();
        // The whole page, as the window first shows it.
        view.PageImage(view.Canvas()->rect());
    }
    void SelectAll() { doc.OnCmdMsg(ID_EDIT_SELECT_ALL); }
    // What the window shows, then the rest of the page, as the program
    // draws it after a change.
    void Repaint() {
        QPainter painter(&screen);
        view.PaintCanvas(painter, kWindow);
        benchmark::DoNotOptimize(view.PageImage().constBits());
    }
    // A command as the menu or key sends it: the view's own, else the
    // document's.
    void Command(UINT id) {
        if (!view.OnCmdMsg(id))
            doc.OnCmdMsg(id);
        Repaint();
    }
};

Drawing& TheDrawing(int figures) {
    static std::map<int, std::unique_ptr<Drawing>> drawings;
    std::unique_ptr<Drawing>& d = drawings[figures];
    if (!d)
        d = std::make_unique<Drawing>(figures);
    return *d;
}

void Report(benchmark::State& state, Drawing& d) {
    state.counters["figures"] = double(d.doc.GetFigureCount());
}

// Right, then left again, so the drawing stays where it is.
void BM_Nudge(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    d.SelectAll();
    int i = 0;
    for (auto _ : state)
        d.Command(i++ % 2 ? ID_NUDGE_LEFT_LARGE : ID_NUDGE_RIGHT_LARGE);
    Report(state, d);
}

// Turns one after the other join one undo level, as a held key's do.
void BM_Turn15(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    d.SelectAll();
    int i = 0;
    for (auto _ : state)
        d.Command(i++ % 2 ? ID_ROTATE_15_COUNTERCLOCKWISE : ID_ROTATE_15_CLOCKWISE);
    Report(state, d);
}

// Copy puts the figures in the program's list and offers the pictures to
// other programs; no form is drawn until one asks.
void BM_Copy(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    d.SelectAll();
    for (auto _ : state)
        d.Command(ID_EDIT_COPY);
    Report(state, d);
}

// Each duplicate is undone, and everything selected again, untimed.
void BM_Duplicate(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    d.SelectAll();
    for (auto _ : state) {
        d.Command(ID_EDIT_DUPLICATE);
        state.PauseTiming();
        d.Command(ID_EDIT_UNDO);
        d.SelectAll();
        state.ResumeTiming();
    }
    Report(state, d);
}

// The nudge before each undo is untimed.
void BM_UndoNudge(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        d.SelectAll();
        d.Command(ID_NUDGE_RIGHT_LARGE);
        state.ResumeTiming();
        d.Command(ID_EDIT_UNDO);
    }
    Report(state, d);
}

// The nudge and its undo before each redo are untimed; the redone nudge is
// undone again, untimed, so the drawing stays where it is.
void BM_RedoNudge(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        d.SelectAll();
        d.Command(ID_NUDGE_RIGHT_LARGE);
        d.Command(ID_EDIT_UNDO);
        state.ResumeTiming();
        d.Command(ID_EDIT_REDO);
        state.PauseTiming();
        d.Command(ID_EDIT_UNDO);
        state.ResumeTiming();
    }
    Report(state, d);
}

// The drawing window painted again after a change, with nothing done.
void BM_RepaintOnly(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    d.SelectAll();
    for (auto _ : state) {
        d.view.InvalidatePage();
        d.Repaint();
    }
    Report(state, d);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("figures")->Arg(100)->Arg(300)->Arg(1000)->Arg(3000);
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}
BENCHMARK(BM_Nudge)->Apply(Sizes);
BENCHMARK(BM_Turn15)->Apply(Sizes);
BENCHMARK(BM_Copy)->Apply(Sizes);
BENCHMARK(BM_Duplicate)->Apply(Sizes);
BENCHMARK(BM_UndoNudge)->Apply(Sizes);
BENCHMARK(BM_RedoNudge)->Apply(Sizes);
BENCHMARK(BM_RepaintOnly)->Apply(Sizes);

size_t HeapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// Heap taken by the undo history of one nudge of everything: the mean of
// ten nudges after the first (which may size the caches).  Argument: the
// figure count, 0 for the hatched Venn diagram alone.
void BM_UndoMemoryOfANudge(benchmark::State& state) {
    Drawing& d = TheDrawing(int(state.range(0)));
    constexpr int kNudges = 10;
    double bytes = 0;
    for (auto _ : state) {
        d.doc.UndoManager().Clear();
        d.SelectAll();
        d.Command(ID_NUDGE_RIGHT_LARGE);
        const size_t before = HeapInUse();
        for (int i = 0; i < kNudges; ++i)
            d.Command(i % 2 ? ID_NUDGE_RIGHT_LARGE : ID_NUDGE_LEFT_LARGE);
        bytes = double(HeapInUse()) - double(before);
        d.doc.UndoManager().Clear();
    }
    state.counters["KB_per_nudge"] = bytes / kNudges / 1024.0;
    Report(state, d);
}
BENCHMARK(BM_UndoMemoryOfANudge)
    ->ArgName("figures")
    ->Arg(0)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProfile profile;
    QApplication app(argc, argv);
    Lumbrel2App lumbrel;
    BenchProfile::LoadDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
