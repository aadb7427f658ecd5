#pragma once
// The scatter graph: up to five pairs of columns as points, each pair with
// its line of regression and the residuals from the points to it, over
// axes drawn first.  Its limits are worked out apart from any drawing;
// tests read them directly.
#include "statgraphs/drawers/xy_graph.h"
#include "statgraphs/drawers/xy_series.h"

// The first pair's extent (x of the row numbers to the y column's last row
// plus 1, counted from 1), widened by every further pair's; the stored
// limits replace it only when the first pair holds no value.
QvXYLimits QvPlanScatter(QvStatData& data, const QvStatPairs& pairs);

class QvStatGraphScatter : public QvStatXYGraph {
public:
    QvStatGraphScatter() : QvStatXYGraph(true) {}

protected:
    bool Plan() override;
    void Marks(CDC* dc) override;

private:
    QvStatPairs m_pairs;
};
