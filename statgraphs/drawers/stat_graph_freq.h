#pragma once
// The frequency polygon: one filled polygon per column through the
// frequency of each value, or of each class at its midpoint.
#include "statgraphs/drawers/freq_series.h"

// Builds each series' frequency table and works out the limits.
QvFreqPlan QvPlanPolygon(QvStatData& data);
// The polygon of one planned series, in values; joinEnds starts and ends
// it on the x axis half a gap beyond the outer points.
int QvPolygonPoints(const QvFreqSeries& s, int kind, bool joinEnds, QvFreqPoint* out);

class QvStatGraphFreq : public QvStatFreqGraph {
public:
    QvStatGraphFreq() : QvStatFreqGraph(QvPlanPolygon, &QvStatProperties::FreqPoly_Legend) {}

protected:
    int PointsOf(const QvFreqSeries& s, QvFreqPoint* out) const override;
    void DrawSeries(CDC* dc, const CPoint* points, int count) const override;
};
