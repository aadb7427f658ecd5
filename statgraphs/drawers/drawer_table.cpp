// The graph types the dispatcher knows: one row per stored type that has a
// drawer.  A new graph type is a file pair in this folder and a row here.
#include "statgraphs/drawers/stat_graph_bar.h"
#include "statgraphs/drawers/stat_graph_box.h"
#include "statgraphs/drawers/stat_graph_cum.h"
#include "statgraphs/drawers/stat_graph_dot.h"
#include "statgraphs/drawers/stat_graph_freq.h"
#include "statgraphs/drawers/stat_graph_histo.h"
#include "statgraphs/drawers/stat_graph_line.h"
#include "statgraphs/drawers/stat_graph_pictogram.h"
#include "statgraphs/drawers/stat_graph_pie.h"
#include "statgraphs/drawers/stat_graph_residual.h"
#include "statgraphs/drawers/stat_graph_scatter.h"
#include "statgraphs/drawers/stat_graph_stem_leaf.h"
#include "statgraphs/stat_graph.h"

namespace {

// There is one factory per drawer type, so the table can hold plain function pointers and each
// call builds a fresh drawer.
template <class Drawer> std::unique_ptr<QvStatGraph> Make() {
    return std::make_unique<Drawer>();
}

using Types = QvStatGraphDispatcher;

// Rows are searched in order, so a type listed twice always gets its first row's drawer, and a
// stored type with no row gets none.
constexpr struct {
    int type;
    std::unique_ptr<QvStatGraph> (*make)();
} kDrawers[] = {
    {Types::Bar, Make<QvStatGraphBar>},
    {Types::Box, Make<QvStatGraphBox>},
    {Types::Pie, Make<QvStatGraphPie>},
    {Types::Line, Make<QvStatGraphLine>},
    {Types::Scatter, Make<QvStatGraphScatter>},
    {Types::Dot, Make<QvStatGraphDot>},
    {Types::StemLeaf, Make<QvStatGraphStemLeaf>},
    {Types::Histo, Make<QvStatGraphHisto>},
    {Types::Cum, Make<QvStatGraphCum>},
    {Types::Column, Make<QvStatGraphColumn>},
    {Types::Freq, Make<QvStatGraphFreq>},
    {Types::Residual, Make<QvStatGraphResidual>},
    {Types::Pictogram, Make<QvStatGraphPictogram>},
};

} // namespace

// Returns a new drawer that the caller owns, or nullptr when the type has no row; callers must
// handle the null before using the result.
std::unique_ptr<QvStatGraph> QvStatGraphDispatcher::NewDrawer(int graphType) const {
    for (const auto& row : kDrawers) {
        if (row.type == graphType)
            return row.make();
    }
    return nullptr;
}
