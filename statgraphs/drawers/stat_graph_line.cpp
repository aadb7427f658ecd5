/*
 * Plans and draws the line graph. QvPlanLine turns the chosen data columns into series slots and
 * frame limits, and Plan stores them with the label choice. Frame lays out either the numeric axes
 * or a category frame. Marks joins each series' rows into runs with marks, then evaluates a second
 * curve built from a formula and draws it dotted. Frame must run before Marks, which places its
 * points through whichever of the two Frame set up.
 */
#include "statgraphs/drawers/stat_graph_line.h"

#include "geometry/marker.h"
#include "statgraphs/drawers/xy_series.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"
#include "statistics/stat_formula.h"
#include "text/number_text.h"

#include <algorithm>
#include <memory>

namespace {
// Seeds the running limits in QvPlanLine; a limit still equal to its seed afterwards means no
// column touched it.
constexpr double E = QvStatEmpty;
} // namespace

QString QvLineCurveFormula(int smoothing, const QString& column, int cycleLen, int regType,
                           QChar separator) {
    switch (smoothing) {
    case QvSmoothMovingAverage:
        // A moving average needs a window of at least one row; otherwise there is no curve.
        if (cycleLen < 1)
            return {};
        return QvStatCallText("mpa", {column, QvFormatNumberPlain(cycleLen)}, separator);
    case QvSmoothSeasonalised:
        // A cycle of one row has no seasons; none divides by zero.
        if (cycleLen < 2)
            return {};
        return QvStatCallText("seasonalise", {column, QvFormatNumberPlain(cycleLen)}, separator);
    // The predicted curve passes @ ahead of the column and the regression type as its last
    // argument; it has no cycle condition.
    case QvSmoothPredicted:
        return QvStatCallText(
            "predicty", {QStringLiteral("@"), column, QvFormatNumberPlain(regType)}, separator);
    default:
        return {};
    }
}

QvLinePlan QvPlanLine(QvStatData& data) {
    const QvStatProperties& p = data.properties;
    QvLinePlan plan;
    double xmin = E, xmax = -E, ymin = E, ymax = -E;
    // Each entry of dc other than -1 takes the next slot even when Column returns null, so Marks
    // can read the per-series options at the slot's index k.
    for (int column : p.dc) {
        if (column == -1)
            continue;
        QvStatColumn* c = data.Column(column);
        plan.columns[size_t(plan.seriesCount)] = column;
        plan.series[size_t(plan.seriesCount++)] = c;
        if (!c)
            continue;
        // Row r is plotted at x = r + 1, so x reaches one past the last paired row: a last row of
        // 9 gives xmax 10, and a negative result counts as row 0, giving 1. This holds even for a
        // column without values.
        const int last = QvLastPairedRow(nullptr, *c);
        xmax = std::max(xmax, double(std::max(last, 0) + 1));
        // A column without values has no extent: its zeros are no values.
        if (!QvColumnHasValues(*c))
            continue;
        ymin = std::min(ymin, c->Stats().min);
        ymax = std::max(ymax, c->Stats().max);
        plan.hasData = true;
    }
    // xmin is never lowered in the loop, so x always starts at 0; y limits no column touched fall
    // back to 0 to 1.
    plan.xmin = xmin == E ? 0.0 : xmin;
    plan.ymin = ymin == E ? 0.0 : ymin;
    plan.xmax = xmax == -E ? 1.0 : xmax;
    plan.ymax = ymax == -E ? 1.0 : ymax;
    // Fixed limits from the properties then replace the worked ones where they apply.
    QvApplyFixedLimits(p, plan.hasData, plan.xmin, plan.xmax, plan.ymin, plan.ymax);
    return plan;
}

bool QvStatGraphLine::Plan() {
    m_plan = QvPlanLine(*m_pData);
    m_limits = {m_plan.xmin, m_plan.xmax, m_plan.ymin, m_plan.ymax};
    m_labels = m_pData->properties.Line_UseLabels != 0;
    return true;
}

void QvStatGraphLine::Frame(CDC* dc) {
    if (!m_labels) {
        QvStatXYGraph::Frame(dc);
        return;
    }
    // The category count is the planned x end clamped to the table's rows; emplace rebuilds the
    // category frame on every draw.
    const int rows = int(std::clamp(m_plan.xmax, 0.0, double(QvStatColumn::Rows)));
    QvStatColumnAxes& categories = m_categories.emplace();
    categories.Layout(m_plot.left, m_plot.top, m_plot.right, m_plot.bottom, rows, m_pData, dc,
                      false);
    categories.Draw(dc);
}

void QvStatGraphLine::Grid(CDC* dc) {
    // With labels, the category frame drawn in Frame stands in for the numeric grid and axes, so
    // these are skipped.
    if (!m_labels)
        QvStatXYGraph::Grid(dc);
}

void QvStatGraphLine::Axes(CDC* dc) {
    if (!m_labels)
        QvStatXYGraph::Axes(dc);
}

void QvStatGraphLine::Marks(CDC* dc) {
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    // Row r's point; -1 for an empty cell, 0 where an axis has no place.
    auto pointOf = [&](const QvStatColumn& c, int r, CPoint& at) {
        const double v = c.Cell(size_t(r)).value;
        if (v == QvStatEmpty)
            return -1;
        std::optional<CPoint> place;
        // Row r sits at x = r + 1 on the numeric axes, or at category r + 1 with its value placed
        // on the category frame's value axis.
        if (!m_labels)
            place = m_axes->Place(r + 1, v);
        else if (const std::optional<int> y = m_categories->Place(v))
            place = CPoint(m_categories->CategoryPos(r + 1), *y);
        if (!place)
            return 0;
        at = *place;
        return 1;
    };

    const bool fillGaps = p.Line_FillGaps != 0;
    const bool marks = p.DataPoints != 0;
    // The formula list separator joins the curve call's arguments.
    const QChar separator = QChar(uchar(QvStatFormula().listSeparator));
    QvMarker marker;
    // One buffer with a point per row, shared by every run walk.
    CPoint points[QvStatColumn::Rows];
    // The curve column is made for the first series that needs one and reused, refilled by each
    // evaluation.
    std::unique_ptr<QvStatColumn> curve;
    for (int k = 0; k < m_plan.seriesCount; ++k) {
        const QvStatColumn* c = m_plan.series[size_t(k)];
        // A slot whose column was missing draws nothing but keeps its index, so later series keep
        // their styles.
        if (!c)
            continue;
        QvSeriesSelection series = SelectSeries(dc, k);
        // The column's runs, then the curve's dotted, each with its marks in
        // the series' pen and fill.
        auto drawRuns = [&](const QvStatColumn& column, int mark) {
            QvStatWalkRuns(
                fillGaps, points, [&](int r, CPoint& at) { return pointOf(column, r, at); },
                [&](const CPoint* run, int n) {
                    dc->Polyline(run, n);
                    if (marks)
                        for (int i = 0; i < n; ++i)
                            marker.DrawAt(dc, run[i].x, run[i].y, mark, series.Pen(),
                                          series.Brush());
                });
        };
        drawRuns(*c, p.Line_PointType[size_t(k)]);

        const int column = m_plan.columns[size_t(k)];
        const QString formula =
            QvLineCurveFormula(p.Smoothing[size_t(k)], QvStatFormulaName(data, column), p.CycleLen,
                               p.RegType, separator);
        // No formula means the series has no second curve.
        if (formula.isEmpty())
            continue;
        if (!curve)
            curve = std::make_unique<QvStatColumn>();
        QvEvaluateCurve(data, formula, *curve);
        // The dotted pen stays selected until the end of this iteration, so the curve's lines are
        // dotted while its marks, of type 2, use the series' pen and brush.
        CPen dotted(PS_DOT, 1, QvSeriesLineColor(p, k));
        CDCSelect<CPen> useDotted(dc, &dotted);
        drawRuns(*curve, 2);
    }
}
