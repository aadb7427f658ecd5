/*
 * Builds the cumulative graph's plan and polylines: QvPlanCumulative collects each series' running
 * totals and sets the limits, PointsOf turns one series into points in values, and DrawSeries
 * joins them and caps the right end with an arrowhead.
 */
#include "statgraphs/drawers/stat_graph_cum.h"

#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"

#include <algorithm>

int QvCumulativePoints(const QvFreqSeries& s, int kind, double xmax, QvFreqPoint* out) {
    if (!s.column)
        return 0;
    const QvStatColumn& c = *s.column;
    const bool group = c.type == QvStatColumn::Group;
    const QvStatClass& first = c.Classes()[0];
    // A group column's line rises from its lowest lower bound; a column of
    // values' from one gap before its first value.
    const double x0 = first.value == QvStatEmpty ? 0.0 : group ? first.value : first.value - s.gap;
    int count = 0;
    out[count++] = {x0, 0.0, true};
    int last = -1;
    count += QvFreqTablePoints(
        s, kind,
        [&](int i, const QvStatClass& e) { return group ? QvGroupUpperBound(c, i) : e.value; },
        out + count, last);
    const double d = QvFreqDivisor(kind, s.n);
    // The last point repeats the final running total at xmax, so the line runs level to the axis's
    // right end; if no table point was placed, last stays -1 and this end sits at 0.
    out[count++] = {xmax, last < 0 ? 0.0 : c.Classes()[size_t(last)].count / d, false};
    return count;
}

QvFreqPlan QvPlanCumulative(QvStatData& data) {
    QvFreqPlan plan;
    QvCollectFreqSeries(data, plan, true);
    double xmin = QvStatEmpty, xmax = -QvStatEmpty;
    long long largest = 0;
    QvForEachObservedSeries(plan, [&](const QvFreqSeries& s, const QvStatColumn& c) {
        const QvStatSummary& stats = c.Stats();
        xmax = std::max(xmax, stats.max);
        xmin = std::min(xmin, stats.min);
        for (const QvStatClass& e : c.Classes()) {
            if (e.value != QvStatEmpty)
                largest = std::max(largest, e.count);
        }
        const double g = s.gap;
        if (g < xmin)
            xmin = std::min(xmin, stats.min - 2 * g);
        // Pad by two gaps or a sixteenth of the largest maximum so far, whichever is more: a
        // maximum of 40 with a gap of 1 pads by 2.5, to 42.5.
        const double pad = std::max(2 * g, xmax / 16);
        xmax = std::max(xmax, stats.max + pad);
    });
    const int kind = data.properties.CFGraph_ShowFreq;
    // Percentages top out at 100 and proportions at 1; otherwise the highest count seen.
    const double ymax = kind == 1 ? 100.0 : kind == 2 ? 1.0 : double(largest);
    QvSetFreqLimits(data.properties, plan, xmin, xmax, ymax);
    return plan;
}

int QvStatGraphCum::PointsOf(const QvFreqSeries& s, QvFreqPoint* out) const {
    return QvCumulativePoints(s, m_pData->properties.CFGraph_ShowFreq, m_plan.xmax, out);
}

void QvStatGraphCum::DrawSeries(CDC* dc, const CPoint* points, int count) const {
    dc->Polyline(points, count);
    const CPoint tip = points[count - 1];
    // Both arrowhead strokes reach 80 units back from the last point, their rise scaled by the
    // device's y factor.
    const int rise = int(40 * QvStatYFactor(dc));
    dc->MoveTo(tip);
    dc->LineTo(tip.x - 80, tip.y + rise);
    dc->MoveTo(tip);
    dc->LineTo(tip.x - 80, tip.y - rise);
}
