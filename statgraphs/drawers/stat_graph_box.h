#pragma once
// The box and whisker plot: one box per data column against one value
// axis, lying over a horizontal axis or standing beside a vertical one.
// The numbers each box is drawn from are worked out apart from any drawing.
#include "statgraphs/stat_axis.h"
#include "statgraphs/stat_graph.h"

#include <optional>
#include <vector>

class QvStatColumn;

struct QvBoxPlotNumbers {
    // The box runs from lower to upper with its line at centre: the
    // quartiles and median, or the mean less and plus one standard deviation.
    double lower = 0.0;
    double centre = 0.0;
    double upper = 0.0;
    // The fences, 1.5 interquartile ranges beyond the quartiles; set when
    // outliers are shown.
    double lowerFence = 0.0;
    double upperFence = 0.0;
    double lowWhisker = 0.0;
    double highWhisker = 0.0;
    // Values marked beyond the whiskers, in row order.
    std::vector<double> outliers;
};

// From a column's statistics (quartiles by the program-wide method).
// statType 1 gives the mean and the population standard
// deviation, any other value the quartiles and median.  With showOutliers
// a whisker ends at the last value strictly inside its fence, so a value
// on a fence is an outlier; when no value lies inside a fence the whisker
// ends at the quartile and nothing on that side is marked.
QvBoxPlotNumbers QvBoxPlotFromColumn(const QvStatColumn& column, int statType, bool showOutliers);

// The value axis is drawn with its grid, as the frame, before the boxes.
class QvStatGraphBox : public QvStatGraph {
protected:
    bool Plan() override;
    void Frame(CDC* dc) override;
    void Marks(CDC* dc) override;

private:
    void DrawValueAxis(CDC* dc, CRect& rect, double lo, double hi, QvStatAxis& axis);
    void DrawColumn(CDC* dc, CRect band, int slot, double lo, double hi, QvStatAxis& axis);
    void DrawBoxPlot(CDC* dc, CRect box, int slot, QvStatAxis& axis);

    // The data columns in use and the range of their values.
    int m_count = 0;
    double m_lo = 0.0, m_hi = 0.0;
    std::optional<QvStatAxis> m_axis;
};
