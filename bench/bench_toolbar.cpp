// A toolbar's repaint in a shown main window: Qt's Fusion against the
// application's style, which draws toolbars in bands so that their gradient
// and edge lines stay off Qt's fill thread pool.  Wide (a top bar) and tall
// (a left bar), whole and under one button; run it pinned to one core and
// to several, where waking the pool costs most.  Like every benchmark it
// runs on a temporary LUMBREL_PROFILE holding the real defaults.
#include "bench/bench_support.h"
#include "platform/shared_icon_style.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#include <QToolBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Argument 0: Fusion; 1: the application's style.  Argument 1: 0 the wide
// bar, 1 the tall one.  Argument 2: 0 whole, 1 under one button.
void BM_ToolbarRepaint(benchmark::State& state) {
    std::unique_ptr<QStyle> style(
        state.range(0) ? new CSharedIconStyle(QStyleFactory::create(QStringLiteral("Fusion")))
                       : QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    window.setStyle(style.get());
    QToolBar* top = window.addToolBar(QStringLiteral("top"));
    auto* left = new QToolBar(QStringLiteral("left"));
    window.addToolBar(Qt::LeftToolBarArea, left);
    for (QToolBar* bar : {top, left}) {
        bar->setStyle(style.get());
        for (int i = 0; i < 20; ++i)
            bar->addAction(QStringLiteral("A%1").arg(i));
        for (QWidget* child : bar->findChildren<QWidget*>())
            child->setStyle(style.get());
    }
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    QToolBar* bar = state.range(1) ? left : top;
    const QRect part =
        state.range(2) ? bar->widgetForAction(bar->actions().at(3))->geometry() : bar->rect();
    for (auto _ : state)
        bar->repaint(part);
    state.SetLabel(QStringLiteral("%1x%2").arg(bar->width()).arg(bar->height()).toStdString());
}
BENCHMARK(BM_ToolbarRepaint)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    BenchProfile profile;
    QApplication app(argc, argv);
    BenchProfile::LoadDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
