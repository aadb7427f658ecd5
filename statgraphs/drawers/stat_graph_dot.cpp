#include "statgraphs/drawers/stat_graph_dot.h"

#include "geometry/marker.h"
#include "platform/dc.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"
#include "text/font_select.h"

#include <algorithm>
#include <cmath>
#include <vector>

static_assert(QvDotStacks::Capacity >= QvStatProperties::Series * QvStatColumn::Rows);

void QvDotStacks::Build(QvStatData& data) {
    const QvStatProperties& p = data.properties;
    used = 0;
    ymax = 0;
    hasData = false;
    for (int slot = 0; slot < QvStatProperties::Series; ++slot) {
        QvStatColumn* column = p.dc[size_t(slot)] == -1 ? nullptr : data.Column(p.dc[size_t(slot)]);
        if (!column)
            continue;
        // Straight from the cells: each column's frequency table would only
        // merge what the stacks merge anyway, at the price of sorting it.
        for (const QvStatCell& cell : column->Cells()) {
            if (cell.value == QvStatEmpty || cell.count <= 0)
                continue;
            entries[size_t(used++)] = {cell.value, cell.count, 0};
            xmin = hasData ? std::min(xmin, cell.value) : cell.value;
            xmax = hasData ? std::max(xmax, cell.value) : cell.value;
            hasData = true;
        }
    }
    if (!hasData) {
        xmin = 0.0;
        xmax = 1.0;
    }
    // Equal values meet, then merge into one stack.
    std::stable_sort(entries.begin(), entries.begin() + used,
                     [](const Entry& a, const Entry& b) { return a.value < b.value; });
    int stacks = 0;
    for (int i = 0; i < used; ++i) {
        if (stacks > 0 && entries[size_t(stacks - 1)].value == entries[size_t(i)].value)
            entries[size_t(stacks - 1)].count += entries[size_t(i)].count;
        else
            entries[size_t(stacks++)] = entries[size_t(i)];
    }
    used = stacks;
    for (int i = 0; i < used; ++i)
        ymax = std::max(ymax, entries[size_t(i)].count);
}

QvDotStacks::Entry* QvDotStacks::Find(double v) {
    Entry* end = entries.begin() + used;
    Entry* e = std::lower_bound(entries.begin(), end, v,
                                [](const Entry& a, double value) { return a.value < value; });
    return e != end && e->value == v ? e : nullptr;
}

namespace {

// The pen and mark fill of series q: black lines and marks for the hollow
// and hatched schemes (solid black marks for the hollow one), the series
// colour otherwise.
struct SeriesStyle {
    SeriesStyle(const QvStatProperties& p, int q, const LOGPEN& selected) {
        const int scheme = QvStatFillScheme(p);
        LOGBRUSH fill = p.Brushes[size_t(scheme)][size_t(q)];
        const COLORREF colour = scheme < 2 ? 0 : fill.lbColor;
        if (scheme < 2)
            fill.lbColor = 0;
        if (scheme == 0)
            fill.lbStyle = BS_SOLID;
        LOGPEN log = selected;
        log.lopnColor = colour;
        pen.CreatePenIndirect(&log);
        brush.CreateBrushIndirect(&fill);
    }
    CPen pen;
    CBrush brush;
};

} // namespace

int QvStatGraphDot::Legend(CDC* dc) {
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    const double d = QvStatYFactor(dc);
    m_series = 0;
    for (int slot = 0; slot < QvStatProperties::Series; ++slot)
        if (p.dc[size_t(slot)] != -1 && data.Column(p.dc[size_t(slot)]))
            m_columns[size_t(m_series++)] = p.dc[size_t(slot)];
    if (!p.Dot_Legend)
        return m_plot.right;

    QvFontSelect font;
    font.SetFont(p.LabelFont);
    font.Select(dc);
    auto labelOf = [&](int q) -> const QString& {
        const QvStatColumn& c = *data.Column(m_columns[size_t(q)]);
        return c.name.isEmpty() ? c.symbol : c.name;
    };
    const CSize a = dc->GetTextExtent(QStringLiteral("A"));
    int w = a.cx, h = a.cy;
    for (int q = 0; q < m_series; ++q) {
        const CSize s = dc->GetTextExtent(data.Column(m_columns[size_t(q)])->name);
        w = std::max(w, int(s.cx));
        h = std::max(h, int(s.cy));
    }
    const int right = m_plot.right - (w + 3 * h) - 3;
    const UINT align = dc->SetTextAlign(TA_LEFT | TA_TOP);
    QvMarker marker;
    for (int q = 0; q < m_series; ++q) {
        SeriesStyle style(p, q, m_entryPen);
        marker.DrawAt(dc, int(right + 1.5 * h), int(m_plot.top + ((h + 50) * q + 80) * d),
                      p.Dot_PointType[size_t(q)], &style.pen, &style.brush);
        dc->TextOut(right + 3 * h, int(m_plot.top + (h + 50) * q * d), labelOf(q));
    }
    dc->SetTextAlign(align);
    font.Restore(dc);
    return right;
}

bool QvStatGraphDot::Plan() {
    // The table is large: it lives on the heap for the one drawing.
    m_stacks = std::make_unique<QvDotStacks>();
    m_stacks->Build(*m_pData);
    m_limits = {m_stacks->xmin, m_stacks->xmax, 0.0, double(m_stacks->ymax)};
    // An empty graph keeps the scale the user set by hand.
    QvApplyFixedLimits(m_pData->properties, m_stacks->hasData, m_limits.xmin, m_limits.xmax,
                       m_limits.ymin, m_limits.ymax);
    return true;
}

void QvStatGraphDot::Marks(CDC* dc) {
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    QvStatXYAxes& frame = *m_axes;
    QvDotStacks& stacks = *m_stacks;
    // Marks are drawn where they can be seen: heights between the y axis's
    // ends, one mark a device pixel up a stack at most (a frequency in the
    // millions would otherwise draw millions of marks on top of each
    // other), so that any record draws in time proportional to the plot.
    CPoint ends[2] = {frame.axisY.GetStart(), frame.axisY.GetEnd()};
    dc->LPtoDP(ends, 2);
    const double pixels = std::max(1, std::abs(ends[1].y - ends[0].y));
    const double low = frame.axisY.GetMin(), high = frame.axisY.GetMax();
    const double perPixel = std::max(1.0, (high - low) / pixels);

    // A series' marks, drawn together: alike, they are drawn once and copied.
    QvMarker marker;
    std::vector<CPoint> marks;
    marks.reserve(QvStatColumn::Rows);
    for (int q = 0; q < m_series; ++q) {
        const QvStatColumn& column = *data.Column(m_columns[size_t(q)]);
        SeriesStyle style(p, q, m_entryPen);
        // Selected once for the series' marks, not once per mark.
        CDCSelect<CPen> usePen(dc, &style.pen);
        CDCSelect<CBrush> useBrush(dc, &style.brush);
        marks.clear();
        // Cell by cell: a value's marks rise through the same heights
        // whichever row holds them.
        for (const QvStatCell& row : column.Cells()) {
            if (row.value == QvStatEmpty || row.count <= 0)
                continue;
            QvDotStacks::Entry* stack = stacks.Find(row.value);
            if (!stack)
                continue;
            // This cell's marks are heights drawn + 1 to drawn + count; of
            // those, the ones on the axis, thinned to one a pixel, and the
            // top one seen kept.
            const double base = double(stack->drawn);
            const double count = double(row.count);
            const auto first = (long long)(std::clamp(std::ceil(low - base), 1.0, count + 1.0));
            const auto last = (long long)(std::clamp(std::floor(high - base), 0.0, count));
            const auto step = (long long)(std::min(perPixel, count));
            for (long long j = first; j <= last; j += step) {
                const long long at = std::min(last, j + step - 1);
                if (const std::optional<CPoint> point =
                        frame.Place(row.value, double(at) + base))
                    marks.push_back(*point);
            }
            stack->drawn += row.count;
        }
        marker.DrawMany(dc, marks.data(), int(marks.size()), p.Dot_PointType[size_t(q)]);
    }
}
