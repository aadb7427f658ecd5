#pragma once
// The cumulative frequency graph: one line of running totals per column,
// level to the right end of the x axis, ending in an arrowhead.
#include "statgraphs/drawers/freq_series.h"

// Builds each series' running totals and works out the limits.
QvFreqPlan QvPlanCumulative(QvStatData& data);
// The polyline of one planned series, in values, ending level at xmax.
int QvCumulativePoints(const QvFreqSeries& s, int kind, double xmax, QvFreqPoint* out);

class QvStatGraphCum : public QvStatFreqGraph {
public:
    QvStatGraphCum() : QvStatFreqGraph(QvPlanCumulative, &QvStatProperties::CFPlot_Legend) {}

protected:
    int PointsOf(const QvFreqSeries& s, QvFreqPoint* out) const override;
    void DrawSeries(CDC* dc, const CPoint* points, int count) const override;
};
