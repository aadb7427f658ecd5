/*
 * Draws one pie, or two side by side, from the first one or two chosen data columns.
 * QvPieSectorsOf turns a column's positive values into sectors, each with its end points on the
 * rim and a label point. Plan refuses to draw without a first column. Marks writes the column
 * names as titles and splits the plot for DrawPie. DrawPie fits the circle beside an optional
 * label legend, fills each sector and writes its value or share, then outlines the radii and the
 * rim.
 */
#include "statgraphs/drawers/stat_graph_pie.h"

#include "platform/dc.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace {
// The angle unit the sectors are measured in, kept as drawings have
// always been laid out with it.
constexpr double Pi = 3.1415927;
} // namespace

QvPieSectors QvPieSectorsOf(const QvStatColumn& column, CPoint centre, int r, double d) {
    QvPieSectors pie;
    // Only non-empty positive values count; zero, negative and empty cells neither add to the
    // total nor get a sector.
    for (const QvStatCell& cell : column.Cells())
        if (cell.value != QvStatEmpty && cell.value > 0.0)
            pie.total += cell.value;
    // With no positive total, or one that overflowed to infinity, there are no sectors and DrawPie
    // draws only the outline.
    if (!(pie.total > 0.0) || !std::isfinite(pie.total))
        return pie;
    const int cx = centre.x, cy = centre.y;
    // The rim point at the given angle, scaled along the radius; y is multiplied by d before it is
    // subtracted, so the context's y factor sets which way angles turn on the page.
    auto onCircle = [&](double angle, double scale) {
        return CPoint(int(std::floor(r * std::cos(angle) * scale)) + cx,
                      cy - int(std::floor(r * std::sin(angle) * scale) * d));
    };
    // The first sector starts at angle 0, r to the right of the centre; each later one starts
    // exactly where the last ended, so rounding opens no gap between neighbours.
    CPoint previous(int(std::floor(r * std::cos(0.0) + cx)),
                    int(std::floor(cy - r * std::sin(0.0) * d)));
    double a = 0.0;
    for (int row = 0; row < QvStatColumn::Rows; ++row) {
        const double v = column.Cell(size_t(row)).value;
        if (v == QvStatEmpty || !(v > 0.0))
            continue;
        QvPieSector s;
        s.row = row;
        s.value = v;
        s.start = a;
        // Example: values 1 and 3 give a total of 4; the first sector sweeps Pi/2 from angle 0,
        // and the second sweeps 3Pi/2, ending near angle 0 again.
        s.sweep = v / pie.total * 2 * Pi;
        s.from = previous;
        s.to = onCircle(a + s.sweep, 1.0);
        // The value text goes at four fifths of the radius, halfway through the sweep.
        s.label = onCircle(a + s.sweep / 2, 0.8);
        // Equal radials mean the whole disc only for a sector that is
        // (nearly) the whole circle.
        s.visible = s.to != s.from || s.sweep > Pi;
        pie.sectors.push_back(s);
        a += s.sweep;
        previous = s.to;
    }
    return pie;
}

bool QvStatGraphPie::Plan() {
    const QvStatProperties& p = m_pData->properties;
    // Without a first column there is no pie to draw.
    m_first = m_pData->Column(p.dc[0]);
    // A missing second column just means one pie.
    m_second = m_pData->Column(p.dc[1]);
    return m_first != nullptr;
}

void QvStatGraphPie::Marks(CDC* dc) {
    const QvStatProperties& p = m_pData->properties;
    const double d = QvStatYFactor(dc);
    const CRect& rect = m_plot;
    const int mid = (rect.left + rect.right) / 2;
    const int B = rect.top;
    const QvStatColumn* first = m_first;
    const QvStatColumn* second = m_second;

    QvFontSelect font;
    font.SetFont(p.LabelFont);
    font.Select(dc);
    // g, a text height in the label font, spaces the titles from the pies.
    int g = dc->GetTextExtent(QStringLiteral("Hello")).cy;
    const UINT align = dc->SetTextAlign(TA_CENTER | TA_TOP);
    if (second) {
        // With two pies and no names there are no titles, so the pies start at the top.
        if (first->name.isEmpty() && second->name.isEmpty())
            g = 0;
        if (!first->name.isEmpty())
            dc->TextOut(rect.left + (mid - rect.left) / 2, B, first->name);
        if (!second->name.isEmpty())
            dc->TextOut(mid + (rect.right - mid) / 2, B, second->name);
        dc->SetTextAlign(align);
        // Both pies start two text heights below the top, turned to the context's y direction by
        // d.
        const int top = B + int(2 * g * d);
        DrawPie(dc, CRect(rect.left, top, mid, rect.bottom), p.dc[0], p.LabelCol1);
        DrawPie(dc, CRect(mid, top, rect.right, rect.bottom), p.dc[1], p.LabelCol2);
    } else {
        int top = B;
        if (!first->name.isEmpty()) {
            dc->TextOut(rect.left + (rect.right - rect.left) / 2, B, first->name);
            // A single pie starts below its title by the title's height plus g.
            top = B + int((dc->GetTextExtent(first->name).cy + g) * d);
        }
        dc->SetTextAlign(align);
        DrawPie(dc, CRect(rect.left, top, rect.right, rect.bottom), p.dc[0], p.LabelCol1);
    }
    font.Restore(dc);
}

void QvStatGraphPie::DrawPie(CDC* dc, CRect rect, int valueColumn, int labelColumn) {
    QvStatData& data = *m_pData;
    const QvStatProperties& p = data.properties;
    const QvStatColumn* values = data.Column(valueColumn);
    if (!values)
        return;
    const QvStatColumn* labels = labelColumn == -1 ? nullptr : data.Column(labelColumn);
    const double d = QvStatYFactor(dc);

    QvFontSelect ancillary;
    ancillary.SetFont(p.AncillaryFont);
    QvFontSelect labelFont;
    labelFont.SetFont(p.LabelFont);
    ancillary.Select(dc);
    const int wHg = dc->GetTextExtent(QStringLiteral("Hg")).cx;
    ancillary.Restore(dc);

    int W = 0, h = 0;
    if (labels) {
        labelFont.Select(dc);
        int w = 0;
        for (const QvStatCell& cell : labels->Cells()) {
            const CSize size = dc->GetTextExtent(cell.text);
            w = std::max(w, int(size.cx));
            h = std::max(h, int(size.cy));
        }
        labelFont.Restore(dc);
        // The legend takes the widest label plus three text heights: a key box from h to 2h + 2,
        // then its text from 3h.
        W = w + 3 * h;
    }
    // The circle is centred in what is left of the rect after the legend and 3 more units.
    rect.right = rect.right - W - 3;
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    // The radius is the smaller of half the width and half the height scaled by d, so the circle
    // fits both ways.
    const int r = int(std::min<double>(rect.right - cx, (rect.bottom - cy) * d));
    // A legend as wide as the frame leaves no room for the pie.
    if (r <= 0)
        return;
    const CRect circle(cx - r, int(cy - r * d), cx + r, int(cy + r * d));
    // Sectors are filled one unit inside the rim that Ellipse draws later.
    const CRect sectorBox(circle.left + 1, circle.top + 1, circle.right - 1, circle.bottom - 1);

    // Starts with the null brush; each sector selects its own and goes back to null, so the
    // closing Ellipse draws only the rim without covering the sectors.
    CDCSelect<CBrush> hollow(dc, NULL_BRUSH);
    const QvPieSectors pie = QvPieSectorsOf(*values, CPoint(cx, cy), r, d);
    const UINT align = dc->GetTextAlign();
    const int bkMode = dc->GetBkMode();
    int k = 0;
    for (const QvPieSector& s : pie.sectors) {
        // The colour follows the sector's row, cycling through ten brushes of the fill scheme, so
        // a row keeps its colour even when earlier rows have no sector.
        CBrush brush(p.Brushes[size_t(QvStatFillScheme(p))][size_t(s.row % 10)]);
        hollow.Select(&brush);
        // A sector that is not visible still gets its text and legend entry, but no fill.
        if (s.visible)
            dc->Pie(sectorBox, s.from, s.to);
        dc->SetTextAlign(TA_CENTER | TA_TOP);
        dc->SetBkMode(TRANSPARENT);
        QString text;
        // PieGraph 1 writes the value, 2 its share of the total in percent; any other setting
        // writes nothing.
        if (p.PieGraph == 1)
            text = QvFormatNumber(s.value, 8, QvDoubleDigits);
        else if (p.PieGraph == 2)
            text = QvFormatNumber(s.value / pie.total * 100, 2) + QLatin1Char('%');
        if (!text.isEmpty()) {
            ancillary.Select(dc);
            // Half a text height above the point as seen on the page, in
            // either mapping mode, so the text centres on it.
            dc->TextOut(s.label.x, s.label.y - int(wHg / 2 * d), text);
            ancillary.Restore(dc);
        }
        if (labels) {
            const int Lx = sectorBox.right, Ty = sectorBox.top;
            // Legend entry k, counted over drawn sectors only, stands (h + 5) k units below the
            // top of the sector box: a key box in the sector's brush, then that row's label text.
            dc->Rectangle(Lx + h, Ty + int((h + 5) * k * d), Lx + 2 * h + 2,
                          Ty + int(((h + 5) * k + h + 2) * d));
            dc->SetTextAlign(TA_LEFT | TA_TOP);
            labelFont.Select(dc);
            dc->TextOut(Lx + 3 * h, Ty + int((h + 5) * k * d), labels->Cell(size_t(s.row)).text);
            labelFont.Restore(dc);
        }
        hollow.Select(NULL_BRUSH);
        ++k;
    }
    dc->SetTextAlign(align);
    dc->SetBkMode(bkMode);

    // The radius at the start of every sector, then the rim.
    CPen outline(PS_INSIDEFRAME, 2, 0);
    CDCSelect<CPen> usePen(dc, &outline);
    // The outline pen draws a radius from the centre to each sector's start point, then the rim
    // over them.
    for (size_t j = 0; j < pie.sectors.size(); ++j) {
        dc->MoveTo(cx, cy);
        dc->LineTo(pie.sectors[j].from);
    }
    dc->Ellipse(circle);
}
