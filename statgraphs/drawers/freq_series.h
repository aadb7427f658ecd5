#pragma once
// What the cumulative frequency graph and the frequency polygon share: their
// series and plan in data values, the points they draw through, and the
// pass that draws each series through them.
//
// Working a plan out rewrites the plotted columns' class tables, which are
// caches: the cells stay as the user typed them.
#include "statgraphs/drawers/xy_graph.h"
#include "statistics/stat_column.h"
#include "statistics/stat_properties.h"

// The upper bound of entry i of a group column's class table: the number
// its text holds, else the next class's lower bound, else (the last class)
// its lower bound plus the first class's width, as the column's statistics
// take it.
double QvGroupUpperBound(const QvStatColumn& column, int i);

struct QvFreqSeries {
    // Null for a slot naming no column: a series that draws nothing.
    QvStatColumn* column = nullptr;
    long long n = 0;
    // The smallest gap between consecutive table values; 0 below two.
    double gap = 0.0;
};

struct QvFreqPlan {
    // Series count the slots of dc other than -1, in slot order, as the
    // legend does.
    int seriesCount = 0;
    QvFreqSeries series[QvStatProperties::Series];
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 0.0;
    bool hasData = false;
};

struct QvFreqPoint {
    double x;
    double y;
    // Drawn even where the axis has no position for it, at the end of the
    // axis it lies beyond.
    bool kept;
};

// The start point, one point per table entry and the end point.
inline constexpr int QvFreqPointCapacity = 502;

// What a frequency or running total is divided by for the kind: 1, n/100
// or n; 0 becomes 1 and an unknown kind counts as 0.
double QvFreqDivisor(int kind, long long n);

// The series of the used slots, each with its count of observations, its
// frequency table (or running totals) built and its smallest gap found;
// returns how many.
int QvCollectFreqSeries(QvStatData& data, QvFreqPlan& plan, bool cumulative);

// Calls visit(series, column) for each planned series whose column holds
// observations, and marks the plan as having data when one does: a column
// without observations has no extent to show.
template <class Visit> void QvForEachObservedSeries(QvFreqPlan& plan, Visit visit) {
    for (int k = 0; k < plan.seriesCount; ++k) {
        const QvFreqSeries& s = plan.series[k];
        if (!s.column || s.n <= 0)
            continue;
        plan.hasData = true;
        visit(s, *s.column);
    }
}

// One point per entry of the series' table into out, at xOf(i, entry) and
// the entry's frequency under the kind (QvFreqDivisor); returns how many
// and sets last to the index of the last entry, -1 without any.
template <class XOf>
int QvFreqTablePoints(const QvFreqSeries& s, int kind, XOf xOf, QvFreqPoint* out, int& last) {
    const QvStatColumn& c = *s.column;
    const double d = QvFreqDivisor(kind, s.n);
    int count = 0;
    last = -1;
    for (int i = 0; i < QvStatColumn::Rows; ++i) {
        const QvStatClass& e = c.Classes()[size_t(i)];
        if (e.value == QvStatEmpty)
            continue;
        out[count++] = {xOf(i, e), e.count / d, false};
        last = i;
    }
    return count;
}

// Sets the plan's limits: x over the extent found (0 to 1 when none was),
// y from 0 to ymax, then the fixed limits.
void QvSetFreqLimits(const QvStatProperties& p, QvFreqPlan& plan, double xmin, double xmax,
                     double ymax);

// The positions of count points on the frame's axes into out; a point
// without a position is left out, unless it is kept: that one is held to
// the axes.  Returns how many.
int QvFreqPointsToPositions(QvStatXYAxes& frame, const QvFreqPoint* values, int count, CPoint* out);

// A frequency graph: the type's plan gives its series and the type each
// one's points; every series with a position to draw is drawn in its pen
// and fill.
class QvStatFreqGraph : public QvStatXYGraph {
protected:
    using Planner = QvFreqPlan (*)(QvStatData& data);
    QvStatFreqGraph(Planner plan, BYTE QvStatProperties::*legend) : m_planner(plan) {
        m_legendOption = legend;
    }

    bool Plan() override;
    void Marks(CDC* dc) override;

    // Series s's points in values into out (room for QvFreqPointCapacity);
    // returns how many.
    virtual int PointsOf(const QvFreqSeries& s, QvFreqPoint* out) const = 0;
    // Draws one series through its positions, its pen and fill selected.
    virtual void DrawSeries(CDC* dc, const CPoint* points, int count) const = 0;

    QvFreqPlan m_plan;

private:
    Planner m_planner;
};
