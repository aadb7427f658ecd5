/*
 * Draws box plots. QvBoxPlotFromColumn turns a column's statistics into a box, whiskers and
 * outliers. Plan counts the data columns and finds the range over the used slots. Frame draws the
 * value axis and narrows m_plot to the area left for the boxes. Marks splits that area into one
 * band per used slot and draws each column's name and box in it. The calls must come in that
 * order, since Marks divides by m_count and reads the m_axis that Frame built.
 */
#include "statgraphs/drawers/stat_graph_box.h"

#include "geometry/marker.h"
#include "platform/dc.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"
#include "text/font_select.h"

#include <algorithm>

// A statType of 1 gives a mean ± sd box; any other value gives the median and quartiles. Without
// outliers the whiskers run to the min and max, and the fences are left unset. Example: quartiles
// 10 and 20 give an IQR of 10 and fences of 35 and −5. For values 5 to 30 plus 50, the high
// whisker ends at 30, the largest value below 35, and 50 becomes an outlier. The comparisons are
// strict, so a value exactly on a fence is outside it. Cells that are empty or have no count are
// skipped.
QvBoxPlotNumbers QvBoxPlotFromColumn(const QvStatColumn& column, int statType, bool showOutliers) {
    QvBoxPlotNumbers b;
    const QvStatSummary& s = column.Stats();
    if (statType == 1) {
        b.centre = s.mean;
        b.lower = s.mean - s.sd;
        b.upper = s.mean + s.sd;
    } else {
        b.centre = s.median;
        b.lower = s.lowerQuartile;
        b.upper = s.upperQuartile;
    }
    if (!showOutliers) {
        b.lowWhisker = s.min;
        b.highWhisker = s.max;
        return b;
    }
    // The fences come from the quartiles whichever box is drawn.
    const double iqr = s.upperQuartile - s.lowerQuartile;
    b.upperFence = s.upperQuartile + 1.5 * iqr;
    b.lowerFence = s.lowerQuartile - 1.5 * iqr;
    bool insideUpper = false, insideLower = false;
    double hi = 0.0, lo = 0.0;
    for (const QvStatCell& cell : column.Cells()) {
        if (cell.value == QvStatEmpty || cell.count <= 0)
            continue;
        const double v = cell.value;
        if (v < b.upperFence && (!insideUpper || v > hi)) {
            hi = v;
            insideUpper = true;
        }
        if (v > b.lowerFence && (!insideLower || v < lo)) {
            lo = v;
            insideLower = true;
        }
    }
    // Nothing inside a fence (a column of one value has both fences on
    // it): that whisker stops at its quartile and no value on that side is
    // an outlier.
    b.highWhisker = insideUpper ? std::min(hi, s.max) : s.upperQuartile;
    b.lowWhisker = insideLower ? std::max(lo, s.min) : s.lowerQuartile;
    for (const QvStatCell& cell : column.Cells()) {
        if (cell.value == QvStatEmpty || cell.count <= 0)
            continue;
        if ((insideUpper && cell.value > b.highWhisker) ||
            (insideLower && cell.value < b.lowWhisker))
            b.outliers.push_back(cell.value);
    }
    return b;
}

namespace {

// 1 upright boxes beside a vertical axis; anything else horizontal boxes.
bool Upright(const QvStatProperties& p) {
    return p.Orientate == 1;
}

} // namespace

// Returns false only when there are no data columns. When every used column is empty, the range
// stays 0 to 0.
bool QvStatGraphBox::Plan() {
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    m_count = data.CountDataColumns();
    if (m_count == 0)
        return false;
    // The range starts from the first used slot, whichever it is.
    m_lo = m_hi = 0.0;
    bool any = false;
    for (int slot = 0; slot < QvStatProperties::Series; ++slot) {
        if (p.dc[size_t(slot)] == -1)
            continue;
        QvStatColumn* column = data.Column(p.dc[size_t(slot)]);
        if (!column)
            continue;
        const QvStatSummary& s = column->Stats();
        // A column without values has no range to add.
        if (s.n <= 0)
            continue;
        m_lo = any ? std::min(m_lo, s.min) : s.min;
        m_hi = any ? std::max(m_hi, s.max) : s.max;
        any = true;
    }
    return true;
}

// A new axis is built on each pass. m_plot is passed by reference and narrowed, so Marks sees only
// the area left after the axis.
void QvStatGraphBox::Frame(CDC* dc) {
    DrawValueAxis(dc, m_plot, m_lo, m_hi, m_axis.emplace());
}

// Example with d = 1: an extent of 3000 and three columns give bands of 1000 and a gap of 100, so
// the boxes span 100–900, 1100–1900 and 2100–2900. k counts every slot other than −1, so a slot
// whose column is missing still takes a band and leaves it empty.
void QvStatGraphBox::Marks(CDC* dc) {
    const QvStatProperties& p = m_pData->properties;
    const double d = QvStatYFactor(dc);
    const CRect& rect = m_plot;
    const bool upright = Upright(p);
    const int extent = upright ? rect.right - rect.left : rect.bottom - rect.top;
    const int band = int(extent * d / m_count);
    const int gap = band / 10;
    int k = 0;
    for (int slot = 0; slot < QvStatProperties::Series; ++slot) {
        if (p.dc[size_t(slot)] == -1)
            continue;
        const int from = int((k * band + gap) * d);
        const int to = int(((k + 1) * band - gap) * d);
        const CRect b = upright ? CRect(rect.left + from, rect.top, rect.left + to, rect.bottom)
                                : CRect(rect.left, rect.top + from, rect.right, rect.top + to);
        DrawColumn(dc, b, slot, m_lo, m_hi, *m_axis);
        ++k;
    }
}

// Upright boxes get a vertical axis at left + 100 + label width, scaled by yLogScale; the plot
// then loses the label width plus 250 on the left, 100 on the right and 100·d at the top.
// Horizontal boxes get an axis along the bottom, scaled by xLogScale; the plot then rises by twice
// the label height and loses 100·d at the top. The grid runs across the area that the boxes will
// use.
void QvStatGraphBox::DrawValueAxis(CDC* dc, CRect& rect, double lo, double hi, QvStatAxis& axis) {
    QvStatProperties& p = m_pData->properties;
    const double d = QvStatYFactor(dc);
    if (Upright(p)) {
        const int lw = QvStatAxis::MeasureLabelWidth(lo, hi, dc, m_pData);
        const int x = rect.left + 100 + lw;
        axis.Setup(x, rect.bottom - int(100 * d), x, rect.top + int(100 * d), lo, hi, true,
                   p.yLogScale != 0, dc, m_pData, false);
        axis.SetGridExtent(x, rect.right - 100);
        axis.DrawGrid(dc);
        axis.Draw(dc);
        rect.left += lw + 250;
        rect.right -= 100;
        rect.top += int(100 * d);
        return;
    }
    const int lh = QvStatAxis::MeasureLabelHeight(lo, hi, dc, m_pData);
    const int y = rect.bottom - int(lh * d);
    axis.Setup(rect.left + 200, y, rect.right - 100, y, lo, hi, true, p.xLogScale != 0, dc, m_pData,
               false);
    axis.SetGridExtent(rect.top + int(100 * d), y);
    axis.DrawGrid(dc);
    axis.Draw(dc);
    rect.bottom -= int(2 * lh * d);
    rect.top += int(100 * d);
}

// A named column has its name centred above the box in LabelFont, and the band then starts lower
// by the text height plus 100, scaled by d. A column without observations gets its name but no
// box.
void QvStatGraphBox::DrawColumn(CDC* dc, CRect band, int slot, double lo, double hi,
                                QvStatAxis& axis) {
    QvStatProperties& p = m_pData->properties;
    QvStatColumn* column = m_pData->Column(p.dc[size_t(slot)]);
    if (!column)
        return;
    const double d = QvStatYFactor(dc);
    if (!column->name.isEmpty()) {
        QvFontSelect font;
        font.SetFont(p.LabelFont);
        font.Select(dc);
        const int h = dc->GetTextExtent(column->name).cy;
        font.Restore(dc);
        const int left =
            band.left + (Upright(p) ? QvStatAxis::MeasureLabelWidth(lo, hi, dc, m_pData) : 0);
        font.Select(dc);
        const UINT align = dc->SetTextAlign(TA_CENTER | TA_TOP);
        dc->TextOut(left + (band.right - left) / 2, band.top, column->name);
        dc->SetTextAlign(align);
        font.Restore(dc);
        band.top += int((h + 100) * d);
    }
    if (column->Stats().n > 0)
        DrawBoxPlot(dc, band, slot, axis);
}

// The fill comes from the slot's brush in the current fill scheme. Each part is drawn only when
// all the values it needs can be placed. The whisker caps span the middle third of the band: with
// H = 90 they run from T + 30 to B − 30. Outliers are drawn as the first scatter point type at the
// band's centre line, using a pen copied from the one currently selected.
void QvStatGraphBox::DrawBoxPlot(CDC* dc, CRect box, int slot, QvStatAxis& axis) {
    QvStatProperties& p = m_pData->properties;
    const QvStatColumn& column = *m_pData->Column(p.dc[size_t(slot)]);
    const QvBoxPlotNumbers b = QvBoxPlotFromColumn(column, p.StatType, p.BoxPlot_ShowOutliers != 0);
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int H = B - T, W = R - L;
    CBrush brush(p.Brushes[size_t(QvStatFillScheme(p))][size_t(slot)]);
    CDCSelect<CBrush> useBrush(dc, &brush);
    // A value the axis cannot place leaves out what would be drawn to it,
    // as every graph leaves out points it cannot place.
    const std::optional<int> lower = axis.Place(b.lower), upper = axis.Place(b.upper);
    const std::optional<int> centre = axis.Place(b.centre);
    const std::optional<int> low = axis.Place(b.lowWhisker), high = axis.Place(b.highWhisker);
    auto line = [dc](int x0, int y0, int x1, int y1) {
        dc->MoveTo(x0, y0);
        dc->LineTo(x1, y1);
    };
    const bool upright = Upright(p);
    if (!upright) {
        const int mid = T + H / 2;
        if (lower && upper)
            dc->Rectangle(*lower, T, *upper + 1, B + 1);
        for (const std::optional<int>& at : {low, high})
            if (at)
                line(*at, T + H / 3, *at, B - H / 3);
        if (centre)
            line(*centre, T, *centre, B);
        if (low && lower)
            line(*low, mid, *lower, mid);
        if (high && upper)
            line(*high, mid, *upper, mid);
    } else {
        const int mid = L + W / 2;
        if (lower && upper)
            dc->Rectangle(L, *lower, R + 1, *upper + 1);
        for (const std::optional<int>& at : {low, high})
            if (at)
                line(L + W / 3, *at, R - W / 3, *at);
        if (centre)
            line(L, *centre, R, *centre);
        if (low && lower)
            line(mid, *low, mid, *lower);
        if (high && upper)
            line(mid, *high, mid, *upper);
    }
    if (!b.outliers.empty()) {
        CPen pen(dc->GetCurrentPen()->Log());
        QvMarker marker;
        for (double v : b.outliers) {
            const std::optional<int> at = axis.Place(v);
            if (!at)
                continue;
            if (upright)
                marker.DrawAt(dc, L + W / 2, *at, p.Scatter_PointType[0], &pen, &brush);
            else
                marker.DrawAt(dc, *at, T + H / 2, p.Scatter_PointType[0], &pen, &brush);
        }
    }
}
