/*
 * Helpers the graph drawers share: the map-mode sign, fill-scheme lookup, title and legend
 * drawing, bar-slot division, a per-series brush set and one-row snapshot. Title and legend each
 * return the edge they leave for the plot, and both put back the text alignment and font they
 * changed. Brush lookups go through QvStatFillScheme, so an out-of-range GraphStyle still picks an
 * existing row.
 */
#include "statgraphs/stat_graph_parts.h"

#include "platform/dc.h"
#include "statistics/stat_data.h"
#include "text/font_select.h"

#include <algorithm>
#include <cmath>

double QvStatYFactor(CDC* dc) {
    // Under MM_HIMETRIC y grows up the page, so downward offsets are multiplied by -1.
    return dc->GetMapMode() == MM_HIMETRIC ? -1.0 : 1.0;
}

int QvStatFillScheme(const QvStatProperties& p) {
    return std::clamp(p.GraphStyle, 0, QvStatProperties::FillSchemes - 1);
}

const LOGBRUSH& QvSeriesBrush(const QvStatProperties& p, int k) {
    return p.Brushes[size_t(QvStatFillScheme(p))]
                    [size_t(std::clamp(k, 0, QvStatProperties::Series - 1))];
}

COLORREF QvSeriesLineColor(const QvStatProperties& p, int k) {
    // Fill schemes 0 and 1 draw black lines.
    return QvStatFillScheme(p) < 2 ? COLORREF(0) : QvSeriesBrush(p, k).lbColor;
}

int QvStatDrawTitle(CDC* dc, const CRect& rect, const QvStatProperties& p) {
    if (p.Title.isEmpty())
        return rect.top;
    QvFontSelect font;
    font.SetFont(p.TitleFont);
    font.Select(dc);
    const int height = dc->GetTextExtent(p.Title).cy;
    const UINT align = dc->SetTextAlign(TA_CENTER | TA_TOP);
    dc->TextOut(rect.left + (rect.right - rect.left) / 2, rect.top, p.Title);
    dc->SetTextAlign(align);
    font.Restore(dc);
    // The height is scaled by the y factor, so the returned top lies below the title in either
    // mapping.
    return rect.top + int(height * QvStatYFactor(dc));
}

int QvStatDrawLegend(CDC* dc, const CRect& rect, int top, QvStatData* data) {
    const double d = QvStatYFactor(dc);
    const QvStatProperties& p = data->properties;
    QvFontSelect font;
    font.SetFont(p.LabelFont);
    font.Select(dc);
    // As wide as the widest name, at least an "A".
    const CSize a = dc->GetTextExtent(QStringLiteral("A"));
    int w = a.cx, h = a.cy;
    for (int column : p.dc) {
        if (column == -1)
            continue;
        if (const QvStatColumn* c = data->Column(column)) {
            const CSize size = dc->GetTextExtent(c->name);
            w = std::max(w, size.cx);
            h = std::max(h, size.cy);
        }
    }
    // The legend takes the widest name plus 3h and 3 units of margin; the box spans right+h to
    // right+2h+2 and the name starts at right+3h. Example: w 60, h 12 gives rect.right − 99.
    const int right = rect.right - (w + 3 * h) - 3;

    const int scheme = QvStatFillScheme(p);
    const UINT align = dc->SetTextAlign(TA_LEFT | TA_TOP);
    int j = 0;
    for (int column : p.dc) {
        if (column == -1)
            continue;
        // j counts only columns in use, so legend row j uses the same brush as series j.
        CBrush brush(p.Brushes[size_t(scheme)][size_t(j)]);
        CDCSelect<CBrush> fill(dc, &brush);
        // Rows are h+5 apart; d flips the direction under MM_HIMETRIC.
        const int y = top + int((h + 5) * j * d);
        dc->Rectangle(right + h, y, right + 2 * h + 2, top + int(((h + 5) * j + h + 2) * d));
        if (const QvStatColumn* c = data->Column(column))
            dc->TextOut(right + 3 * h, y, c->name.isEmpty() ? c->symbol : c->name);
        ++j;
    }
    dc->SetTextAlign(align);
    font.Restore(dc);
    return right;
}

QvStatBarSlots QvStatBarSlotsFor(int spacing, int series) {
    QvStatBarSlots shares;
    // Without series there is nothing to share the slot: no division.
    if (series <= 0)
        return shares;
    // Example: spacing 20, 3 series. ceil(20/4) = 5 stays free, (20−5)/3 = 5, so thickness is 5
    // and offset is −15/2 = −7 after truncation.
    const double t = std::trunc((spacing - std::ceil(spacing / 4.0)) / series);
    shares.thickness = t < 1 ? 0 : int(t);
    shares.offset = (-shares.thickness * series) / 2;
    return shares;
}

QvStatSeriesBrushes::QvStatSeriesBrushes(const QvStatProperties& p) {
    const int scheme = QvStatFillScheme(p);
    for (int j = 0; j < QvStatProperties::Series; ++j)
        m_brushes[size_t(j)].CreateBrushIndirect(&p.Brushes[size_t(scheme)][size_t(j)]);
}

// A column index naming no column still takes a series slot, holding E with has false.
QvStatSeriesRow::QvStatSeriesRow(QvStatData* data, int row) {
    for (int column : data->properties.dc) {
        if (column == -1)
            continue;
        const QvStatColumn* c = data->Column(column);
        const double v = c ? c->Cell(size_t(row)).value : QvStatEmpty;
        has[size_t(series)] = v != QvStatEmpty;
        value[size_t(series)] = v;
        any = any || v != QvStatEmpty;
        ++series;
    }
}
