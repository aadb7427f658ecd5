/*
 * Draws the bar and column graphs. Frame lays out the category frame in m_plot and draws it, and
 * Marks then places the bars with that same frame, so Frame must run before Marks. Each category
 * is a data row that has at least one value, and each value in that row gets its slot across the
 * category.
 */
#include "statgraphs/drawers/stat_graph_bar.h"

#include "platform/dc.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"

// Each orientation keeps its own legend setting.
QvStatBarGraph::QvStatBarGraph(bool vertical) : m_vertical(vertical) {
    m_legendOption = vertical ? &QvStatProperties::Column_Legend : &QvStatProperties::Bar_Legend;
}

void QvStatBarGraph::Frame(CDC* dc) {
    m_frame.Layout(m_vertical, m_plot.left, m_plot.top, m_plot.right, m_plot.bottom, m_pData, dc,
                   false);
    m_frame.Draw(dc);
}

void QvStatBarGraph::Marks(CDC* dc) {
    QvStatData* data = m_pData;
    const int series = data->CountDataColumns();
    if (series == 0)
        return;
    // The slot offsets are scaled by d only in the horizontal case below, where they run along y.
    const double d = QvStatYFactor(dc);
    const QvStatBarSlots shares = QvStatBarSlotsFor(m_frame.CategoryWidth(), series);
    const int t = shares.thickness, o = shares.offset;

    QvStatSeriesBrushes brushes(data->properties);
    CDCSelect<CBrush> fill(dc);
    const int base = m_frame.Axis().PlaceWithin(0);
    // Categories are numbered from 1 and count only rows that have a value, so an empty row leaves
    // no gap between categories.
    int category = 0;
    for (int row = 0; row < QvStatColumn::Rows; ++row) {
        const QvStatSeriesRow values(data, row);
        if (!values.any)
            continue;
        const int at = m_frame.CategoryPos(++category);
        for (int j = 0; j < values.series; ++j) {
            if (!values.has[size_t(j)])
                continue;
            // A value with no place on the axis (0 or less on a log scale)
            // has no bar.
            const std::optional<int> pos = m_frame.Place(values.value[size_t(j)]);
            if (!pos)
                continue;
            fill.Select(brushes.Get(j));
            // Across the category the slots are offsets from its centre.
            if (m_vertical)
                dc->Rectangle(at + o + t * j, base, at + o + t * (j + 1) + 1, *pos + 1);
            else
                dc->Rectangle(base, at + int((o + t * j) * d), *pos + 1,
                              at + int((o + t * (j + 1) + 1) * d));
        }
    }
}
