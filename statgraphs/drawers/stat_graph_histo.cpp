#include "statgraphs/drawers/stat_graph_histo.h"

#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"

#include <algorithm>
#include <utility>

namespace {

constexpr double E = QvStatEmpty;

// A group row is a class when its text holds an upper bound above its lower
// bound; any other row has no bar and no width.
bool GroupClass(const QvStatCell& c, double* upper) {
    if (c.value == E)
        return false;
    const double hi = QvStoredTextToNumber(c.text);
    if (hi == QvNoNumber || !(hi > c.value))
        return false;
    *upper = hi;
    return true;
}

// Frequencies of a group column scale to the narrowest class, so that
// areas, not heights, compare.
void MeasureGroup(QvHistoSeries& s) {
    double wmin = 1e17;
    double hi = 0.0;
    for (const QvStatCell& c : s.column->Cells()) {
        if (GroupClass(c, &hi))
            wmin = std::min(wmin, hi - c.value);
    }
    double largest = 0.0;
    for (const QvStatCell& c : s.column->Cells()) {
        if (GroupClass(c, &hi))
            largest = std::max(largest, std::max(c.count, 0) * wmin / (hi - c.value));
    }
    s.wmin = wmin;
    s.largest = largest;
    s.largestShare = s.n > 0 ? largest / s.n : 0.0;
}

void MeasureClasses(QvHistoSeries& s, double w) {
    long long largest = 0;
    for (const QvStatClass& c : s.column->Classes()) {
        if (c.value != E)
            largest = std::max(largest, c.count);
    }
    s.wmin = w;
    s.largest = largest;
    s.largestShare = s.n > 0 ? double(largest) / s.n : 0.0;
}

double Extent(const QvHistoSeries& s, int kind) {
    return s.largest / QvHistoDivisor(kind, s.n, s.wmin);
}

QvHistoSeries Start(QvStatColumn* column) {
    QvHistoSeries s;
    s.column = column;
    s.group = column->type == QvStatColumn::Group;
    s.n = column->Stats().n;
    return s;
}

// The places of a bar's two ends a and b along an axis, each held to the
// axis: a bar reaching past an end (a class below 0 on a log scale) is cut
// there.  False for a bar wholly off the axis, which has nothing to show.
bool BarSpan(QvStatAxis& axis, double a, double b, int& pa, int& pb) {
    pa = axis.PlaceWithin(a);
    pb = axis.PlaceWithin(b);
    return axis.Place(a) || axis.Place(b) || pa != pb;
}

} // namespace

double QvHistoDivisor(int kind, long long n, double wmin) {
    double d = 1.0;
    switch (kind) {
    case 1:
        d = n / 100.0;
        break;
    case 2:
        d = n;
        break;
    case 3:
        d = wmin;
        break;
    default:
        break;
    }
    return d == 0.0 ? 1.0 : d;
}

QvHistoPlan QvPlanHistogram(QvStatData& data) {
    QvStatProperties& p = data.properties;
    QvHistoPlan plan;
    QvStatColumn* first = data.Column(p.dc[0]);
    if (!first)
        return plan;
    const int kind = p.Histo_ShowFreq;
    // The options page offers 1 to 100; a stored 0 or less still groups.
    // A stored count past 498 would ask for more classes than a table
    // holds (one or two more than the groups), and lose the values past
    // the last.
    const int groups = std::clamp(p.NumberGroups, 1, QvStatColumn::Rows - 2);
    QvStatColumn* second = p.dc[1] == -1 ? nullptr : data.Column(p.dc[1]);
    if (!second) {
        plan.seriesCount = 1;
        QvHistoSeries& s = plan.series[0];
        s = Start(first);
        if (s.group) {
            MeasureGroup(s);
            // Without observations a group column has no bounds either.
            if (s.n > 0) {
                plan.xmin = first->Stats().min;
                plan.xmax = first->Stats().max;
            }
        } else {
            first->GroupByCount(std::min(groups, first->Stats().rowsWithCount));
            const QvStatClass& c = first->Classes()[0];
            // An empty column forms no class: x runs from 0 to 1.
            const double w = c.value == E ? 0.0 : QvStoredTextToNumber(c.text) - c.value;
            if (c.value != E) {
                plan.xmin = first->Stats().min - 1.5 * w;
                plan.xmax = first->Stats().max + 1.5 * w;
            }
            MeasureClasses(s, w);
        }
        plan.hasData = s.n > 0;
        plan.ymin = 0.0;
        plan.ymax = Extent(s, kind);
    } else {
        plan.backToBack = true;
        plan.seriesCount = 2;
        QvStatColumn* columns[2] = {first, second};
        double lo = 0.0, hi = 0.0;
        bool any = false;
        for (int k = 0; k < 2; ++k) {
            plan.series[k] = Start(columns[k]);
            // An empty column's minimum and maximum mean nothing.
            if (plan.series[k].n <= 0)
                continue;
            const QvStatSummary& stats = columns[k]->Stats();
            lo = any ? std::min(lo, stats.min) : stats.min;
            hi = any ? std::max(hi, stats.max) : stats.max;
            any = true;
        }
        double w = QvStatColumn::NiceClassWidth(lo, hi, groups);
        // Every value equal: no spread to divide, one class a unit wide.
        if (!(w > 0.0))
            w = 1.0;
        hi += w;
        lo -= w;
        for (QvHistoSeries& s : plan.series) {
            if (s.group) {
                MeasureGroup(s);
            } else {
                s.column->GroupByWidth(w);
                MeasureClasses(s, w);
            }
            plan.hasData = plan.hasData || s.n > 0;
        }
        if (lo > 0)
            lo -= w;
        hi += w;
        plan.xmin = -Extent(plan.series[0], kind);
        plan.xmax = Extent(plan.series[1], kind);
        if (plan.xmax == 0)
            plan.xmax = 1;
        if (plan.xmin == 0)
            plan.xmin = -1;
        plan.ymin = lo;
        plan.ymax = hi;
    }
    QvApplyFixedLimits(p, plan.hasData, plan.xmin, plan.xmax, plan.ymin, plan.ymax);
    return plan;
}

int QvHistoBars(const QvHistoSeries& s, int kind, bool backToBack, QvHistoBar* out) {
    const double d = QvHistoDivisor(kind, s.n, s.wmin);
    int count = 0;
    if (s.group) {
        double hi = 0.0;
        for (const QvStatCell& c : s.column->Cells()) {
            if (GroupClass(c, &hi))
                out[count++] = {c.value, hi, std::max(c.count, 0) * s.wmin / (hi - c.value) / d};
        }
        return count;
    }
    for (const QvStatClass& c : s.column->Classes()) {
        if (c.value == E || (c.count == 0 && !backToBack))
            continue;
        out[count++] = {c.value, QvStoredTextToNumber(c.text), c.count / d};
    }
    return count;
}

bool QvStatGraphHisto::Plan() {
    m_plan = QvPlanHistogram(*m_pData);
    m_limits = {m_plan.xmin, m_plan.xmax, m_plan.ymin, m_plan.ymax};
    // No first column: the title alone.
    return m_plan.seriesCount > 0;
}

void QvStatGraphHisto::Frame(CDC* dc) {
    QvStatXYGraph::Frame(dc);
    // Back to back the left column's lengths run below 0 but are counts.
    m_axes->axisX.absoluteLabels = m_plan.backToBack;
}

void QvStatGraphHisto::Marks(CDC* dc) {
    QvStatXYAxes& frame = *m_axes;
    const int kind = m_pData->properties.Histo_ShowFreq;
    QvHistoBar bars[QvStatColumn::Rows];
    for (int k = 0; k < m_plan.seriesCount; ++k) {
        QvSeriesSelection series = SelectSeries(dc, k);
        const int count = QvHistoBars(m_plan.series[k], kind, m_plan.backToBack, bars);
        const double side = k == 0 ? -1.0 : 1.0;
        for (int i = 0; i < count; ++i) {
            const QvHistoBar& b = bars[i];
            // Along its class from the lower bound (l) to the upper (u), and
            // across it from 0 (z) to its length (h).
            int l, u, z, h;
            QvStatAxis& classes = m_plan.backToBack ? frame.axisY : frame.axisX;
            QvStatAxis& lengths = m_plan.backToBack ? frame.axisX : frame.axisY;
            if (!BarSpan(classes, b.lower, b.upper, l, u) ||
                !BarSpan(lengths, 0, m_plan.backToBack ? side * b.length : b.length, z, h))
                continue;
            CPoint corners[4];
            if (m_plan.backToBack) {
                corners[0] = CPoint(z, l);
                corners[1] = CPoint(h, l);
                corners[2] = CPoint(h, u);
                corners[3] = CPoint(z, u);
            } else {
                corners[0] = CPoint(l, z);
                corners[1] = CPoint(l, h);
                corners[2] = CPoint(u, h);
                corners[3] = CPoint(u, z);
            }
            dc->Polygon(corners, 4);
        }
    }
}
