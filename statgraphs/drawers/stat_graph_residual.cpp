/*
 * Plots, for each column pair, the residuals of y from the graph's regression on x; the residuals
 * come from evaluating a residualy column formula, not from a fit made here. Plan runs
 * QvPlanResidual first, which fills each pair's residual column, last paired row and limits, and
 * copies the limits into m_limits for the axes. Marks then walks those residual columns row by row
 * and draws each run of placed points as marks, joined when asked.
 */
#include "statgraphs/drawers/stat_graph_residual.h"

#include "geometry/marker.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"
#include "statistics/stat_formula.h"
#include "text/number_text.h"

#include <algorithm>

namespace {
// E is the start of every running minimum and -E of every maximum, so a limit still equal to one
// of them after the loop means no pair supplied it.
constexpr double E = QvStatEmpty;
} // namespace

QString QvResidualFormula(const QString& x, const QString& y, int regType, QChar separator) {
    return QvStatCallText("residualy",
                          {x.isEmpty() ? QStringLiteral("@") : x, y, QvFormatNumberPlain(regType)},
                          separator);
}

void QvPlanResidual(QvStatData& data, QvResidualPlan& plan) {
    const QvStatProperties& p = data.properties;
    plan.pairs = QvPackPairs(p, true);
    const QChar separator = QChar(uchar(QvStatFormula().listSeparator));
    double xmin = E, xmax = -E, ymin = E, ymax = -E;
    plan.hasData = false;
    for (int j = 0; j < plan.pairs.count; ++j) {
        const int xi = plan.pairs.x[size_t(j)], yi = plan.pairs.y[size_t(j)];
        QvStatColumn* x = data.Column(xi);
        QvStatColumn* y = data.Column(yi);
        // Residual columns stay in the plan and are reused by later plans; only a missing one is
        // allocated.
        if (!plan.residuals[size_t(j)])
            plan.residuals[size_t(j)] = std::make_unique<QvStatColumn>();
        QvStatColumn& work = *plan.residuals[size_t(j)];
        // A missing column leaves its pair with no residuals and a last row of 0, and adds nothing
        // to the limits.
        if (!x || !y) {
            work.Clear();
            plan.last[size_t(j)] = 0;
            continue;
        }
        // Clamped at 0, so a row-number x still reaches at least 1.
        plan.last[size_t(j)] = std::max(QvLastPairedRow(x, *y), 0);
        const QString sx = plan.pairs.singleColumn ? QString() : QvStatFormulaName(data, xi);
        QvEvaluateCurve(
            data, QvResidualFormula(sx, QvStatFormulaName(data, yi), p.RegType, separator), work);
        // Row numbers end one past the last paired row, so a last row of 9 gives xmax 10; a column
        // without values offers -E, which leaves xmax as it was.
        xmax = std::max(xmax, xi == QvStatData::RowNumberColumn ? double(plan.last[size_t(j)] + 1)
                              : QvColumnHasValues(*x)           ? x->Stats().max
                                                                : -E);
        // The axis starts at 0, or lower where x goes below it: a pair
        // left of the axis would be dropped.
        if (xi != QvStatData::RowNumberColumn && QvColumnHasValues(*x))
            xmin = std::min(xmin, x->Stats().min);
        if (QvColumnHasValues(work)) {
            ymin = std::min(ymin, work.Stats().min);
            ymax = std::max(ymax, work.Stats().max);
        }
        // hasData, passed on to QvApplyFixedLimits, looks only at the x columns and not at the
        // residuals.
        plan.hasData = plan.hasData || QvColumnHasValues(*x);
    }
    QvXYLimits& l = plan.limits;
    // For example, x from -3 to 8 gives xmin -3 and xmax 8, while x values all above 0 (or none at
    // all) give xmin 0; with no residuals, y spans 0 to 1.
    l.xmin = std::min(xmin, 0.0);
    l.ymin = ymin == E ? 0.0 : ymin;
    l.xmax = xmax == -E ? 1.0 : xmax;
    l.ymax = ymax == -E ? 1.0 : ymax;
    QvApplyFixedLimits(p, plan.hasData, l.xmin, l.xmax, l.ymin, l.ymax);
}

bool QvStatGraphResidual::Plan() {
    QvPlanResidual(*m_pData, m_plan);
    m_limits = m_plan.limits;
    return true;
}

void QvStatGraphResidual::Marks(CDC* dc) {
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    QvStatXYAxes& xy = *m_axes;
    // Against labels, a single column's rows stand where the line graph
    // puts its categories.
    const bool labels = p.Residuals_UseLabels && m_plan.pairs.singleColumn;
    // The categories span the rows up to the planned xmax, held between 0 and the column's row
    // count, and are laid out again on every draw.
    if (labels) {
        const int rows = int(std::clamp(m_limits.xmax, 0.0, double(QvStatColumn::Rows)));
        m_categories.emplace().Layout(m_plot.left, m_plot.top, m_plot.right, m_plot.bottom, rows,
                                      &data, dc, false);
    }

    QvMarker marker;
    CPoint points[QvStatColumn::Rows];
    for (int j = 0; j < m_plan.pairs.count; ++j) {
        const QvStatColumn* x = data.Column(m_plan.pairs.x[size_t(j)]);
        const QvStatColumn& residual = *m_plan.residuals[size_t(j)];
        if (!x)
            continue;
        QvSeriesSelection series = SelectSeries(dc, j);
        const int mark = p.Residuals_PointType[size_t(j)];
        QvStatWalkRuns(
            p.Residuals_FillGaps != 0, points,
            [&](int r, CPoint& at) {
                const double xv = x->Cell(size_t(r)).value;
                const double yv = residual.Cell(size_t(r)).value;
                if (xv == QvStatEmpty || yv == QvStatEmpty)
                    return -1;
                const std::optional<int> x =
                    labels ? m_categories->CategoryPos(r + 1) : xy.axisX.Place(xv);
                const std::optional<int> y = xy.axisY.Place(yv);
                if (!x || !y)
                    return 0;
                at = CPoint(*x, *y);
                return 1;
            },
            [&](const CPoint* run, int n) {
                if (p.JoinPoints)
                    dc->Polyline(run, n);
                for (int i = 0; i < n; ++i)
                    marker.DrawAt(dc, run[i].x, run[i].y, mark, series.Pen(), series.Brush());
            });
    }
}
