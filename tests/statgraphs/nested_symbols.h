#pragma once
// Pictogram graphs whose symbol is a pictogram graph, nested as deep as a
// test needs.
#include "statgraphs/fig_stat.h"

#include <iterator>
#include <memory>

// A pictogram graph of three categories (3, 5 and 2 pictures) with its
// legend, framed 200 by 150 mm, whose symbol is a graph like it, `depth`
// graphs deep in all; the deepest graph's symbol is `symbol`.
inline std::unique_ptr<QvFigure> NestedGraph(int depth, std::unique_ptr<QvFigure> symbol) {
    for (int level = 0; level < depth; ++level) {
        auto graph = std::make_unique<QvFigStat>();
        QvStatData& d = graph->StatData()->m_data;
        QvStatProperties& p = d.properties;
        p.GraphType = 14;
        p.dc = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        p.Picto_ShowLegend = 1;
        p.Picto_Symbol[0] = std::move(symbol);
        const double values[] = {3, 5, 2};
        for (size_t r = 0; r < std::size(values); ++r)
            d.columns[0].SetCell(r, {values[r], 1, {}});
        const QvPoint corners[4] = {{0, 0}, {20000, 0}, {20000, -15000}, {0, -15000}};
        for (int i = 0; i < 4; ++i)
            graph->DefiningPoints()[i] = graph->DisplayPoints()[i] = corners[i];
        symbol = std::move(graph);
    }
    return symbol;
}
