#pragma once
// The line graph: each data column's values against their row numbers,
// joined, with marks, a legend and per series a dotted second curve (moving
// average, seasonalised or predicted values) from the column formulas.  Its
// plan and curve formulas are worked out apart from any drawing; tests read
// them directly.
#include "statgraphs/drawers/xy_graph.h"
#include "statistics/stat_properties.h"

#include <QString>

#include <array>
#include <optional>

class QvStatColumn;

// What a line graph series' second curve shows (`Smoothing`).
enum QvStatSmoothing {
    QvSmoothNone = 0,
    QvSmoothMovingAverage,
    QvSmoothSeasonalised,
    QvSmoothPredicted
};

// The formula of the second curve of a line graph series read as `column`:
// "(mpa(A,4))", "(seasonalise(A,4))" or "(predicty(@,A,1))".  Empty where
// nothing is drawn: no smoothing or an unknown one, a moving average over
// fewer than 1 row, a seasonal cycle shorter than 2 rows.
QString QvLineCurveFormula(int smoothing, const QString& column, int cycleLen, int regType,
                           QChar separator);

struct QvLinePlan {
    // Series count the entries of dc other than -1, in slot order; a series
    // naming no column has none.
    int seriesCount = 0;
    std::array<QvStatColumn*, QvStatProperties::Series> series{};
    std::array<int, QvStatProperties::Series> columns{};
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0;
    bool hasData = false;
};

// Recalculates the series' columns and works out the limits: x from 0 to
// the last row holding a value in any series plus 1, y over the values;
// without values the stored limits whose automatic flags are off.
QvLinePlan QvPlanLine(QvStatData& data);

// Against labels the values stand over categories on a column frame, which
// draws its axes with the frame; otherwise over the rows on two numeric
// axes.
class QvStatGraphLine : public QvStatXYGraph {
public:
    QvStatGraphLine() { m_legendOption = &QvStatProperties::Line_Legend; }

protected:
    bool Plan() override;
    void Frame(CDC* dc) override;
    void Grid(CDC* dc) override;
    void Marks(CDC* dc) override;
    void Axes(CDC* dc) override;

private:
    QvLinePlan m_plan;
    bool m_labels = false;
    std::optional<QvStatColumnAxes> m_categories;
};
