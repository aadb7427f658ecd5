/*
 * Draws the scatter graph from column pairs packed in Plan, with QvPlanScatter deriving the limits
 * the axes are built from. Marks first draws each pair's regression line through the axis sample
 * points, when asked, then the points, each with a dotted residual line to its fitted value. A
 * single QvStatFit is refitted per pair, and Predict takes no pair, so each pair's Calc must run
 * just before that pair's predictions.
 */
#include "statgraphs/drawers/stat_graph_scatter.h"

#include "geometry/marker.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"
#include "statistics/stat_fit.h"

#include <algorithm>
#include <memory>

QvXYLimits QvPlanScatter(QvStatData& data, const QvStatPairs& pairs) {
    const QvStatProperties& p = data.properties;
    QvXYLimits l;
    for (int j = 0; j < pairs.count; ++j) {
        QvStatColumn* x = data.Column(pairs.x[size_t(j)]);
        QvStatColumn* y = data.Column(pairs.y[size_t(j)]);
        if (!x || !y)
            continue;
        const bool hasX = QvColumnHasValues(*x), hasY = QvColumnHasValues(*y);
        if (j == 0) {
            if (hasX) {
                l.xmin = x->Stats().min;
                l.xmax = x->Stats().max;
            }
            if (hasY) {
                l.ymin = y->Stats().min;
                l.ymax = y->Stats().max;
            }
            // The row numbers reach as far as the other column's values.
            if (pairs.x[0] == QvStatData::RowNumberColumn)
                l.xmax = QvLastPairedRow(nullptr, *y) + 2;
            if (pairs.y[0] == QvStatData::RowNumberColumn)
                l.ymax = QvLastPairedRow(nullptr, *x) + 2;
            if (!hasX && !hasY) {
                double xmin = l.xmin, xmax = l.xmax, ymin = l.ymin, ymax = l.ymax;
                QvApplyFixedLimits(p, false, xmin, xmax, ymin, ymax);
                l = {xmin, xmax, ymin, ymax};
            }
            continue;
        }
        // A column without values adds no extent.
        if (hasX) {
            l.xmin = std::min(l.xmin, x->Stats().min);
            l.xmax = std::max(l.xmax, x->Stats().max);
        }
        if (hasY) {
            l.ymin = std::min(l.ymin, y->Stats().min);
            l.ymax = std::max(l.ymax, y->Stats().max);
        }
    }
    return l;
}

bool QvStatGraphScatter::Plan() {
    m_pairs = QvPackPairs(m_pData->properties, false);
    m_limits = QvPlanScatter(*m_pData, m_pairs);
    return true;
}

void QvStatGraphScatter::Marks(CDC* dc) {
    if (m_pairs.count == 0)
        return;
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    QvStatXYAxes& xy = *m_axes;
    const QvStatPairs& pairs = m_pairs;
    QvStatFit fit;
    fit.SetData(&data);
    const int model = p.RegType;
    // Whether pair j's fit came out; a failed one has no line to draw or
    // to measure residuals from, only its points.
    auto fitted = [&](int j) {
        // Reruns Calc for pair j, which leaves fit on that pair for the Predict calls that follow;
        // success is a status equal to the requested model.
        QvStatFitResult result;
        return fit.Calc(result, pairs.x[size_t(j)], pairs.y[size_t(j)], model).status == model;
    };

    if (p.LineOfReg) {
        // One table is allocated on the heap and reused for every pair; FillSamples refills its x
        // values and screen points each time.
        auto samples = std::make_unique<QvStatCurveTable>();
        for (int j = 0; j < pairs.count; ++j) {
            if (!fitted(j))
                continue;
            xy.FillSamples(samples.get());
            int n = 0;
            // Predictions are compacted in place, each keeping its sample's screen x; a sample
            // whose prediction is empty or off the y axis is dropped, and the line joins its
            // neighbours across the gap.
            for (int i = 0; i < samples->count; ++i) {
                const double y = fit.Predict(samples->values[i][0], model).value;
                const std::optional<int> pos =
                    y == QvStatEmpty ? std::nullopt : xy.axisY.Place(y);
                if (pos)
                    samples->points[n++] = CPoint(samples->points[i].x, *pos);
            }
            // A pair's pen, brush and line colour all use the even series index 2 * j.
            CPen pen(SeriesPen(2 * j));
            CDCSelect<CPen> usePen(dc, &pen);
            if (n > 0)
                dc->Polyline(samples->points, n);
        }
    }

    QvMarker marker;
    const int scheme = QvStatFillScheme(p);
    for (int j = 0; j < pairs.count; ++j) {
        const QvStatColumn* x = data.Column(pairs.x[size_t(j)]);
        const QvStatColumn* y = data.Column(pairs.y[size_t(j)]);
        if (!x || !y)
            continue;
        CPen pen(SeriesPen(2 * j));
        CPen residual(PS_DOT, 1, QvSeriesLineColor(p, 2 * j));
        // Line art marks in black: solid under plain lines, hatched under
        // hatching.
        LOGBRUSH fill = QvSeriesBrush(p, 2 * j);
        if (scheme < 2)
            fill.lbColor = 0;
        if (scheme == 0)
            fill.lbStyle = BS_SOLID;
        CBrush brush(fill);
        // With residuals off, fitted is never called, so no fit is run for this pair.
        const bool residuals = p.Residuals && fitted(j);
        const int mark = p.Scatter_PointType[size_t(j)];
        // The dotted pen stays selected for the whole row loop, while the marker is given its own
        // pen and brush.
        CDCSelect<CPen> useResidual(dc, &residual);
        for (int r = 0; r < QvStatColumn::Rows; ++r) {
            const double xv = x->Cell(size_t(r)).value, yv = y->Cell(size_t(r)).value;
            if (xv == QvStatEmpty || yv == QvStatEmpty)
                continue;
            const std::optional<CPoint> at = xy.Place(xv, yv);
            if (!at)
                continue;
            // A residual is a vertical line from the point to the fitted y at the same x; it is
            // drawn before the mark, so the mark covers its end.
            if (residuals) {
                const double predicted = fit.Predict(xv, model).value;
                const std::optional<int> yp =
                    predicted == QvStatEmpty ? std::nullopt : xy.axisY.Place(predicted);
                if (yp) {
                    dc->MoveTo(*at);
                    dc->LineTo(at->x, *yp);
                }
            }
            marker.DrawAt(dc, at->x, at->y, mark, &pen, &brush);
        }
    }
}
