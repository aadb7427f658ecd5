/*
 * Plans the frequency polygon and builds its vertices: QvPlanPolygon collects each series'
 * frequency table and sets the limits, and PointsOf turns one series into points in values, under
 * the polygon options, for DrawSeries to fill.
 */
#include "statgraphs/drawers/stat_graph_freq.h"

#include "statistics/stat_data.h"

#include <algorithm>

QvFreqPlan QvPlanPolygon(QvStatData& data) {
    QvFreqPlan plan;
    QvCollectFreqSeries(data, plan, false);
    double xmin = QvStatEmpty, xmax = -QvStatEmpty;
    long long largest = 0;
    double share = 0.0;
    QvForEachObservedSeries(plan, [&](const QvFreqSeries& s, const QvStatColumn& c) {
        for (const QvStatClass& e : c.Classes()) {
            if (e.value == QvStatEmpty)
                continue;
            largest = std::max(largest, e.count);
            share = std::max(share, double(e.count) / s.n);
        }
        // Two gaps of room on each side of every series' values.
        xmin = std::min(xmin, c.Stats().min - 2 * s.gap);
        xmax = std::max(xmax, c.Stats().max + 2 * s.gap);
    });
    const int kind = data.properties.FreqPoly_ShowFreq;
    // The y limit follows the tallest point: with kind 1 the largest share as a percentage, with
    // kind 2 as a proportion, otherwise the largest count.
    const double ymax = kind == 1 ? 100.0 * share : kind == 2 ? share : double(largest);
    QvSetFreqLimits(data.properties, plan, xmin, xmax, ymax);
    return plan;
}

int QvPolygonPoints(const QvFreqSeries& s, int kind, bool joinEnds, QvFreqPoint* out) {
    if (!s.column)
        return 0;
    const QvStatColumn& c = *s.column;
    const bool group = c.type == QvStatColumn::Group;
    int count = 0;
    // An empty table has no point to start from.
    if (c.Classes()[0].value == QvStatEmpty)
        return 0;
    // With values 2, 3 and 4 and a gap of 1, the polygon opens at 1.5 and closes at 4.5 on the x
    // axis.
    if (joinEnds)
        out[count++] = {c.Classes()[0].value - s.gap / 2, 0.0, true};
    int last = -1;
    count += QvFreqTablePoints(
        s, kind,
        [&](int i, const QvStatClass& e) {
            // A group class is plotted at the midpoint of its lower and upper bounds.
            return group ? (QvGroupUpperBound(c, i) + e.value) / 2 : e.value;
        },
        out + count, last);
    if (joinEnds) {
        const double end = group ? QvGroupUpperBound(c, last) : c.Classes()[size_t(last)].value;
        out[count++] = {end + s.gap / 2, 0.0, false};
    }
    return count;
}

int QvStatGraphFreq::PointsOf(const QvFreqSeries& s, QvFreqPoint* out) const {
    const QvStatProperties& p = m_pData->properties;
    return QvPolygonPoints(s, p.FreqPoly_ShowFreq, p.FreqPoly_ShowEnds != 0, out);
}

void QvStatGraphFreq::DrawSeries(CDC* dc, const CPoint* points, int count) const {
    // A single point encloses nothing.
    if (count >= 2)
        dc->Polygon(points, count);
}
