// What the statistics data grid costs: showing a data set whose 26 columns
// are full (every cell's text written, the texts stored back, the visible
// part painted), beside a plain QTableView over a QStandardItemModel built
// from the same values and showing the same texts; pasting 26 x 500
// numbers (each cell stored, one undo level, the formula columns worked
// out again); and typing a number into a full sheet whose formula columns
// read it.  The grid has a window size of 800 by 500 pixels, as the
// statistics dialog shows it.
#include "bench_support.h"
#include "dialogs/stat_data_grid.h"
#include "text/number_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<QvStatData> FullData() {
    auto data = std::make_unique<QvStatData>();
    for (int c = 0; c < QvStatData::Lettered; ++c)
        for (int r = 0; r < QvStatColumn::Rows; ++r)
            data->columns[size_t(c)].SetCell(size_t(r), {r * 1.25 + c / 3.0, 1, {}});
    return data;
}

void BM_ShowFullGrid(benchmark::State& state) {
    auto data = FullData();
    QImage screen(800, 500, QImage::Format_RGB32);
    for (auto _ : state) {
        CStatDataGrid grid;
        grid.resize(800, 500);
        grid.SetData(data.get());
        grid.Init();
        QPainter painter(&screen);
        grid.render(&painter);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_ShowFullGrid)->Unit(benchmark::kMillisecond);

// The yardstick: the texts made from the values, each in an item, the
// column headings and the grid's font; then the first paint.  Argument 1:
// the grid's column width, row height and row-number width, so that the
// same cells show; 0: Qt's own sizes, which show about a quarter as many.
void BM_ShowPlainTable(benchmark::State& state) {
    auto data = FullData();
    QImage screen(800, 500, QImage::Format_RGB32);
    QFont font = QApplication::font();
    font.setPointSize(8);
    for (auto _ : state) {
        QStandardItemModel model(QvStatColumn::Rows, QvStatData::Lettered);
        QStringList headings;
        for (int c = 0; c < QvStatData::Lettered; ++c) {
            headings << QString(QChar(u'A' + c)) + QStringLiteral("\ndata");
            for (int r = 0; r < QvStatColumn::Rows; ++r)
                model.setItem(r, c,
                              new QStandardItem(QvFormatNumberPlain(
                                  data->columns[size_t(c)].Cell(size_t(r)).value)));
        }
        model.setHorizontalHeaderLabels(headings);
        QTableView view;
        view.setFont(font);
        if (state.range(0)) {
            view.horizontalHeader()->setDefaultSectionSize(50);
            view.verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
            view.verticalHeader()->setFixedWidth(27);
        }
        view.resize(800, 500);
        view.setModel(&model);
        QPainter painter(&screen);
        view.render(&painter);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_ShowPlainTable)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PasteFullGrid(benchmark::State& state) {
    QStringList lines;
    for (int r = 0; r < QvStatColumn::Rows; ++r) {
        QStringList cells;
        for (int c = 0; c < QvStatData::Lettered; ++c)
            cells << QString::number(r * 1.25 + c / 3.0);
        lines << cells.join(u'\t');
    }
    const QString text = lines.join(u'\n');
    auto data = std::make_unique<QvStatData>();
    CStatDataGrid grid;
    grid.resize(800, 500);
    grid.SetData(data.get());
    grid.Init();
    int n = 0;
    for (auto _ : state) {
        // Alternate texts, so that every paste changes every cell.
        grid.SetCurrentCell(0, 0);
        grid.PasteText(n++ % 2 ? text : QString(text).replace(u'5', u'6'));
    }
    if (data->columns[25].Cell(499).value == QvStatEmpty)
        state.SkipWithError("the paste did not reach Z500");
}
BENCHMARK(BM_PasteFullGrid)->Unit(benchmark::kMillisecond);

// An ordinary edit of a full sheet whose formula columns read the edited
// column and one another: A to R hold 500 values each; S = A*2+B and
// T = ROUND(S/5,0)*5 row by row, U = FREQTABLE(T) with its counts in V,
// W = V*2 row by row, X = RANKA(A).  A number is typed into a cell of A
// and committed as the editor's Enter commits it, the two texts taking
// turns so that every edit changes the cell.
void BM_EditFullGridWithFormulas(benchmark::State& state) {
    auto data = FullData();
    const char* const formulas[][2] = {
        {"S", "A*2+B"}, {"T", "ROUND(S/5,0)*5"}, {"U", "FREQTABLE(T)"},
        {"W", "V*2"},   {"X", "RANKA(A)"},
    };
    for (const auto& f : formulas) {
        QvStatColumn& column = data->columns[size_t(f[0][0] - 'A')];
        column.type = QvStatColumn::Formula;
        column.formula = QString::fromLatin1(f[1]);
    }
    for (int c = 18; c < QvStatData::Lettered; ++c)
        if (data->columns[size_t(c)].type != QvStatColumn::Formula)
            data->columns[size_t(c)].ClearCells();
    CStatDataGrid grid;
    grid.resize(800, 500);
    grid.SetData(data.get());
    grid.Init();
    grid.Sheet().RecomputeAll();
    int n = 0;
    for (auto _ : state) {
        grid.SetCurrentCell(250, 0);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(&grid, &key);
        grid.CellEditor()->setText(n++ % 2 ? QStringLiteral("7") : QStringLiteral("8"));
        grid.CommitCellEdit();
    }
    if (data->columns[18].Cell(250).value !=
        2 * data->columns[0].Cell(250).value + data->columns[1].Cell(250).value)
        state.SkipWithError("S did not follow the edit");
}
BENCHMARK(BM_EditFullGridWithFormulas)->Unit(benchmark::kMillisecond);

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
