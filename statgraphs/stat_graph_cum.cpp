// The cumulative frequency graph: one line of running totals per column,
// level to the right end of the x axis, ending in an arrowhead.
#include "platform/dc.h"
#include "statgraphs/stat_axes.h"
#include "statgraphs/stat_freq_graphs.h"
#include "statgraphs/stat_graph.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"

#include <algorithm>

namespace {
// E marks an empty cell or class. It also seeds each running minimum (E) and maximum (-E), so the
// first real value replaces it, and a sentinel still left afterwards means nothing was found.
constexpr double E = QvStatEmpty;
} // namespace

// Kind 1 shows percentages (divide by n/100), kind 2 proportions (divide by n), anything else raw
// counts (divide by 1). A zero divisor becomes 1, so an empty column never divides by zero.
// Example: kind 1, n 250 gives 2.5, so a count of 50 shows as 20.
double QvFreqDivisor(int kind, long long n) {
    const double d = kind == 1 ? n / 100.0 : kind == 2 ? double(n) : 1.0;
    return d == 0.0 ? 1.0 : d;
}

// Takes one entry per properties.dc slot that is not -1, in slot order. A slot whose column is
// missing still takes an entry, with a null column, so series index k matches the legend row and
// brush k. Each column's plain or cumulative table is rebuilt, and n and the smallest step between
// neighbouring classes are recorded. Returns the entry count.
int QvCollectFreqSeries(QvStatData& data, QvFreqPlan& plan, bool cumulative) {
    const QvStatProperties& p = data.properties;
    plan.seriesCount = 0;
    for (int slot = 0; slot < QvStatProperties::Series; ++slot) {
        if (p.dc[size_t(slot)] == -1)
            continue;
        QvFreqSeries& s = plan.series[plan.seriesCount++];
        // Clears whatever an earlier plan left in this entry, so a slot naming no column keeps a
        // null column, with n and gap at their defaults.
        s = QvFreqSeries();
        QvStatColumn* c = data.Column(p.dc[size_t(slot)]);
        if (!c)
            continue;
        s.column = c;
        // Recalc comes first so that n counts the column's current cells, not an earlier state.
        c->Recalc();
        s.n = c->n;
        if (cumulative)
            c->BuildCumulativeFrequencyTable(0.0);
        else
            c->BuildFrequencyTable(0.0);
        // Building the table works on the cells as values; a group column's
        // statistics are of its class midpoints, so they are put back.
        if (c->type == QvStatColumn::Group)
            c->Recalc();
        double gap = E;
        int entries = 0;
        const QvStatRows<QvStatClass>& table = c->classes;
        // The table ends at the first empty class. Example: values 2, 5, 6 give steps 3 and 1, so
        // the gap is 1.
        for (int i = 0; i < QvStatColumn::Rows && table[size_t(i)].value != E; ++i) {
            if (i > 0)
                gap = std::min(gap, table[size_t(i)].value - table[size_t(i - 1)].value);
            ++entries;
        }
        // One class or none has no step; 0 keeps E's huge value out of the padding and start
        // points.
        s.gap = entries < 2 ? 0.0 : gap;
    }
    return plan.seriesCount;
}

// The x range covers every column with observations, widened on the right. The y range runs from 0
// to 100 (percent), 1 (proportion) or the largest running total of any column. Fixed limits from
// the properties are applied last.
QvFreqPlan QvPlanCumulative(QvStatData& data) {
    const QvStatProperties& p = data.properties;
    QvFreqPlan plan;
    QvCollectFreqSeries(data, plan, true);
    double xmin = E, xmax = -E;
    long long largest = 0;
    for (int k = 0; k < plan.seriesCount; ++k) {
        const QvFreqSeries& s = plan.series[k];
        // A column without observations has no extent to show.
        if (!s.column || s.n <= 0)
            continue;
        const QvStatColumn& c = *s.column;
        plan.hasData = true;
        xmax = std::max(xmax, c.max);
        xmin = std::min(xmin, c.min);
        for (const QvStatClass& e : c.classes) {
            if (e.value != E)
                largest = std::max(largest, e.count);
        }
        const double g = s.gap;
        if (g < xmin)
            xmin = std::min(xmin, c.min - 2 * g);
        // Room on the right for the level run and arrowhead: twice the gap or a sixteenth of the
        // running xmax, whichever is larger. Example: max 40, gap 5 gives max(10, 2.5) = 10, so
        // xmax becomes 50.
        const double pad = std::max(2 * g, xmax / 16);
        xmax = std::max(xmax, c.max + pad);
    }
    const int kind = p.CFGraph_ShowFreq;
    // Sentinels still in place mean no column had data, so the range defaults to 0 to 1.
    plan.xmin = xmin == E ? 0.0 : xmin;
    plan.xmax = xmax == -E ? 1.0 : xmax;
    plan.ymin = 0.0;
    plan.ymax = kind == 1 ? 100.0 : kind == 2 ? 1.0 : double(largest);
    QvApplyFixedLimits(p, plan.hasData, plan.xmin, plan.xmax, plan.ymin, plan.ymax);
    return plan;
}

// Writes a start point at height 0, then one point per non-empty class at its running total over
// the divisor, then a point at xmax level with the last total. Only the start point is marked
// kept. For a group column a class is placed at its upper bound, where its total is reached. At
// most Rows + 2 points are written; the count is returned.
int QvCumulativePoints(const QvFreqSeries& s, int kind, double xmax, QvFreqPoint* out) {
    if (!s.column)
        return 0;
    const QvStatColumn& c = *s.column;
    const bool group = c.type == QvStatColumn::Group;
    const double d = QvFreqDivisor(kind, s.n);
    const QvStatClass& first = c.classes[0];
    // A group column's line rises from its lowest lower bound; a column of
    // values' from one gap before its first value.
    const double x0 = first.value == E ? 0.0 : group ? first.value : first.value - s.gap;
    int count = 0;
    out[count++] = {x0, 0.0, true};
    int last = -1;
    for (int i = 0; i < QvStatColumn::Rows; ++i) {
        const QvStatClass& e = c.classes[size_t(i)];
        if (e.value == E)
            continue;
        out[count++] = {group ? QvGroupUpperBound(c, i) : e.value, e.count / d, false};
        last = i;
    }
    // Without any class the level run lies at 0. Example: kind 1, n 10, last total 10 gives 10 /
    // 0.1 = 100.
    out[count++] = {xmax, last < 0 ? 0.0 : c.classes[size_t(last)].count / d, false};
    return count;
}

// Turns values into device points through both axes, in order, and returns how many were placed;
// out needs room for count points.
int QvFreqPointsToPositions(QvStatXYAxes& frame, const QvFreqPoint* values, int count,
                            CPoint* out) {
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const int x = frame.axisX.ValueToPos(values[i].x);
        const int y = frame.axisY.ValueToPos(values[i].y);
        // A point the axes cannot place is left out and its neighbours
        // joined; the start point stays wherever it lands.
        if (values[i].kept || (x != -1 && y != -1))
            out[made++] = CPoint(x, y);
    }
    return made;
}

// The title and optional legend shrink the rectangle, then axes are laid out for the plan. The
// grid is drawn before the lines and the axes after them, so lines lie over the grid and under the
// axes.
void QvStatGraphCum::Draw(CDC* dc, CRect rect) {
    if (!m_pData)
        return;
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    // Each series pen keeps the style and width of the pen selected on entry; only its colour
    // changes.
    const LOGPEN entry = dc->GetCurrentPen()->Log();
    rect.top = QvStatDrawTitle(dc, rect, p);
    const int right = p.CFPlot_Legend ? QvStatDrawLegend(dc, rect, rect.top, &data) : rect.right;
    const QvFreqPlan plan = QvPlanCumulative(data);
    QvStatXYAxes frame;
    frame.Layout(rect.left, rect.top, right, rect.bottom, plan.xmin, plan.xmax, plan.ymin,
                 plan.ymax, &data, dc);
    frame.DrawGrid(dc);
    const int kind = p.CFGraph_ShowFreq;
    QvFreqPoint values[QvFreqPointCapacity];
    CPoint points[QvFreqPointCapacity];
    for (int k = 0; k < plan.seriesCount; ++k) {
        const int count = QvFreqPointsToPositions(
            frame, values, QvCumulativePoints(plan.series[k], kind, plan.xmax, values), points);
        if (count == 0)
            continue;
        CPen pen(int(entry.lopnStyle), entry.lopnWidth.x, QvSeriesLineColor(p, k));
        CBrush brush(QvSeriesBrush(p, k));
        dc->SelectObject(&brush);
        dc->SelectObject(&pen);
        dc->Polyline(points, count);
        // The arrowhead hangs on the last placed point. Two strokes go 80 units left and rise up
        // and down; the rise is scaled for the map mode.
        const CPoint tip = points[count - 1];
        const int rise = int(40 * QvStatYFactor(dc));
        dc->MoveTo(tip);
        dc->LineTo(tip.x - 80, tip.y + rise);
        dc->MoveTo(tip);
        dc->LineTo(tip.x - 80, tip.y - rise);
        // The stock objects are selected before pen and brush are destroyed at the end of the
        // iteration, so the DC is never left holding deleted objects.
        dc->SelectStockObject(BLACK_PEN);
        dc->SelectStockObject(BLACK_BRUSH);
    }
    // Selecting the stock objects again means the axes are drawn in black even when no series was
    // drawn.
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(BLACK_BRUSH);
    frame.DrawAxes(dc);
}
