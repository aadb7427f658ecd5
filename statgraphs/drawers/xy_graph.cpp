/*
 * Lays out and draws the two-axis frame from the limits the plan set, and builds each series' pen
 * and fill. Frame must run before Grid and Axes, which draw through the axes it emplaces. With
 * axes under the marks, Grid draws the whole axes and Axes draws nothing.
 */
#include "statgraphs/drawers/xy_graph.h"

#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"

void QvApplyFixedLimits(const QvStatProperties& p, bool hasData, double& xmin, double& xmax,
                        double& ymin, double& ymax) {
    // With data the stored limits are left to the axes. Without data, AutoMaxx off with maxx 10
    // makes xmax 10, whatever the plan worked out.
    if (hasData)
        return;
    if (!p.AutoMaxx)
        xmax = p.maxx;
    if (!p.AutoMaxy)
        ymax = p.maxy;
    if (!p.AutoMinx)
        xmin = p.minx;
    if (!p.AutoMiny)
        ymin = p.miny;
}

void QvStatXYGraph::Frame(CDC* dc) {
    const QvXYLimits& l = m_limits;
    // The emplace replaces the last pass's axes, so each drawing lays them out afresh over the
    // current plot.
    m_axes.emplace().Layout(m_plot.left, m_plot.top, m_plot.right, m_plot.bottom, l.xmin, l.xmax,
                            l.ymin, l.ymax, m_pData, dc);
}

void QvStatXYGraph::Grid(CDC* dc) {
    if (m_axesUnderMarks)
        m_axes->Draw(dc);
    else
        m_axes->DrawGrid(dc);
}

void QvStatXYGraph::Axes(CDC* dc) {
    if (!m_axesUnderMarks)
        m_axes->DrawAxes(dc);
}

LOGPEN QvStatXYGraph::SeriesPen(int k) const {
    LOGPEN pen;
    pen.lopnStyle = m_entryPen.lopnStyle;
    // Only the entry pen's x width is kept; the y part is zeroed.
    pen.lopnWidth = CPoint(m_entryPen.lopnWidth.x, 0);
    pen.lopnColor = QvSeriesLineColor(m_pData->properties, k);
    return pen;
}

QvSeriesSelection QvStatXYGraph::SelectSeries(CDC* dc, int k) const {
    return QvSeriesSelection(dc, SeriesPen(k), QvSeriesBrush(m_pData->properties, k));
}
