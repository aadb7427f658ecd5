/*
 * Holds the shared parts of the frequency graphs. QvCollectFreqSeries builds each used slot's
 * frequency or running-total table, and a type's planner turns the tables into a plan, with limits
 * set through QvSetFreqLimits. Plan stores that plan and copies its limits into m_limits; Marks
 * then asks the subclass for each series' points in data values, turns them into positions on
 * m_axes and hands them to DrawSeries. Plan must run before Marks, which reads m_plan.
 */
#include "statgraphs/drawers/freq_series.h"

#include "statistics/stat_data.h"

#include <algorithm>

namespace {
// QvSetFreqLimits reads an xmin still at E and an xmax still at -E as "no extent found".
constexpr double E = QvStatEmpty;
} // namespace

// Example with classes at 10, 20 and 30 and no bounds typed as text: upper(0) is 20 and upper(2)
// is empty, so the last class gets the first class's width, 20 − 10, and returns 30 + 10 = 40. A
// single class with nothing typed has zero width and returns its own lower bound.
double QvGroupUpperBound(const QvStatColumn& column, int i) {
    const QvStatRows<QvStatClass>& t = column.Classes();
    auto upper = [&](int j) {
        const double typed = QvStoredTextToNumber(t[size_t(j)].text);
        if (typed != QvNoNumber)
            return typed;
        if (j + 1 < QvStatColumn::Rows && t[size_t(j + 1)].value != QvStatEmpty)
            return t[size_t(j + 1)].value;
        return QvStatEmpty;
    };
    const double hi = upper(i);
    if (hi != QvStatEmpty)
        return hi;
    // The last class: as wide as the first, or no width when it is the first.
    if (i == 0)
        return t[0].value;
    const double first = upper(0);
    return t[size_t(i)].value + (first - t[0].value);
}

// Example: kind 1 with n = 250 divides by 2.5, giving percentages; kind 2 divides by 250, giving
// proportions. A zero n under either kind divides by 1 instead of 0.
double QvFreqDivisor(int kind, long long n) {
    const double d = kind == 1 ? n / 100.0 : kind == 2 ? double(n) : 1.0;
    return d == 0.0 ? 1.0 : d;
}

// A slot's series index is taken before its column is checked, so a slot whose column is missing
// still uses up an index with a null column. This keeps series numbers matching slot order. The
// gap is measured only across the leading non-empty entries: values 1, 3 and 4 give a gap of 1.
int QvCollectFreqSeries(QvStatData& data, QvFreqPlan& plan, bool cumulative) {
    const QvStatProperties& p = data.properties;
    plan.seriesCount = 0;
    for (int slot = 0; slot < QvStatProperties::Series; ++slot) {
        if (p.dc[size_t(slot)] == -1)
            continue;
        QvFreqSeries& s = plan.series[plan.seriesCount++];
        s = QvFreqSeries();
        QvStatColumn* c = data.Column(p.dc[size_t(slot)]);
        if (!c)
            continue;
        s.column = c;
        s.n = c->Stats().n;
        if (cumulative)
            c->BuildCumulativeFrequencyTable(0.0);
        else
            c->BuildFrequencyTable(0.0);
        double gap = E;
        int entries = 0;
        const QvStatRows<QvStatClass>& table = c->Classes();
        for (int i = 0; i < QvStatColumn::Rows && table[size_t(i)].value != E; ++i) {
            if (i > 0)
                gap = std::min(gap, table[size_t(i)].value - table[size_t(i - 1)].value);
            ++entries;
        }
        s.gap = entries < 2 ? 0.0 : gap;
    }
    return plan.seriesCount;
}

// An extent never found becomes 0 to 1 on x; QvApplyFixedLimits may then override any of the four
// limits.
void QvSetFreqLimits(const QvStatProperties& p, QvFreqPlan& plan, double xmin, double xmax,
                     double ymax) {
    plan.xmin = xmin == E ? 0.0 : xmin;
    plan.xmax = xmax == -E ? 1.0 : xmax;
    plan.ymin = 0.0;
    plan.ymax = ymax;
    QvApplyFixedLimits(p, plan.hasData, plan.xmin, plan.xmax, plan.ymin, plan.ymax);
}

// Example of moving a kept point: with the axis starting at 0, a start point (−2, 0) followed by
// (2, 4) moves to (0, 0 + 4 × 2/4) = (0, 2). It is moved only when the next point lies right of
// the axis start.
int QvFreqPointsToPositions(QvStatXYAxes& frame, const QvFreqPoint* values, int count,
                            CPoint* out) {
    int made = 0;
    for (int i = 0; i < count; ++i) {
        QvFreqPoint v = values[i];
        // A point the axes cannot place is left out and its neighbours
        // joined.  A kept one (the start) left of the x axis moves along
        // the line to where the axis starts, so the line keeps its values;
        // whatever still lies off the axes is held to them.
        if (v.kept) {
            const double start = frame.axisX.GetMin();
            if (v.x < start && i + 1 < count && values[i + 1].x > start) {
                const QvFreqPoint& next = values[i + 1];
                v.y += (next.y - v.y) * ((start - v.x) / (next.x - v.x));
                v.x = start;
            }
            out[made++] = frame.PlaceWithin(v.x, v.y);
        } else if (const std::optional<CPoint> at = frame.Place(v.x, v.y)) {
            out[made++] = *at;
        }
    }
    return made;
}

// Always returns true, even when no series has data. The planner rebuilds the columns' class
// tables on every call.
bool QvStatFreqGraph::Plan() {
    m_plan = m_planner(*m_pData);
    m_limits = {m_plan.xmin, m_plan.xmax, m_plan.ymin, m_plan.ymax};
    return true;
}

// Both buffers are on the stack with QvFreqPointCapacity slots, so PointsOf must never write more
// than that. The selection is kept in a local so that it lasts while DrawSeries draws. A series
// with no position to draw is skipped without selecting anything.
void QvStatFreqGraph::Marks(CDC* dc) {
    QvFreqPoint values[QvFreqPointCapacity];
    CPoint points[QvFreqPointCapacity];
    for (int k = 0; k < m_plan.seriesCount; ++k) {
        const int count =
            QvFreqPointsToPositions(*m_axes, values, PointsOf(m_plan.series[k], values), points);
        if (count == 0)
            continue;
        QvSeriesSelection series = SelectSeries(dc, k);
        DrawSeries(dc, points, count);
    }
}
