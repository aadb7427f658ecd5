#include "statgraphs/drawers/stat_graph_pictogram.h"

#include "figures/fig_gallery.h"
#include "figures/fig_group.h"
#include "figures/fig_rectangle.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/picto_symbol.h"
#include "statistics/stat_data.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Symbol i of the default set: a square and a diamond in the colour of
// series i's fill, in the group's 1000 by 1000 frame.
std::unique_ptr<QvFigure> DefaultSymbol(COLORREF colour) {
    auto symbol = std::make_unique<QvFigGallery>();
    const QvPoint shapes[2][4] = {{{146, 146}, {854, 146}, {854, 854}, {146, 854}},
                                  {{500, 0}, {1000, 500}, {500, 1000}, {0, 500}}};
    for (const auto& corners : shapes) {
        auto member = std::make_unique<QvFigRectangle>();
        for (int i = 0; i < 4; ++i)
            member->DefiningPoints()[i] = member->DisplayPoints()[i] = corners[i];
        QvEditData* style = member->GetEditData();
        style->m_lineStyle = ID_LINE_HAIRLINE;
        style->m_fillStyle = ID_FILL_SOLID;
        style->m_lineColor = style->m_fillColor = colour;
        symbol->MemberList().Add(std::move(member));
    }
    return symbol;
}

struct Picture {
    std::unique_ptr<QvFigure> figure;
    double aspect = 1.0;
    // A symbol that holds graphs of its own is drawn once a size in each
    // drawing and its picture placed: drawn at every place, each level of
    // graphs would multiply the work of the next.
    bool once = false;
    // Each picture made, with the size in pixels of the box it was made for.
    std::vector<std::pair<CSize, QImage>> made;
};

} // namespace

// The pictures to draw with, one per symbol.
struct QvStatGraphPictogram::Pictures {
    std::array<Picture, QvStatProperties::Symbols> symbols;
    int count = 0;
};

namespace {

// The pictures to draw with: working copies of the user's symbols, so the
// options record is never repositioned, else the five default symbols.
int MakePictures(const QvStatProperties& p, std::array<Picture, QvStatProperties::Symbols>& out) {
    int n = 0;
    for (const std::unique_ptr<QvFigure>& symbol : p.Picto_Symbol) {
        if (!symbol)
            continue;
        std::unique_ptr<QvFigure> copy = QvCopyPictogramSymbol(*symbol);
        // Only a figure with a four-corner frame can be placed in a box.
        if (!copy || copy->DefiningPoints().GetSize() < 4)
            continue;
        out[size_t(n)].once = QvPictureNesting(copy.get()) > 0;
        out[size_t(n)].figure = std::move(copy);
        out[size_t(n)].aspect = QvStatGraphPictogram::SymbolAspect(symbol.get());
        ++n;
    }
    if (n > 0)
        return n;
    const int scheme = QvStatFillScheme(p);
    for (int i = 0; i < QvStatProperties::Symbols; ++i) {
        out[size_t(i)].figure = DefaultSymbol(p.Brushes[size_t(scheme)][size_t(i)].lbColor);
        out[size_t(i)].aspect = 1.0;
    }
    return QvStatProperties::Symbols;
}

// Places the picture's frame corners and draws it as the page would.
void DrawFigure(CDC* dc, QvFigure* figure, const CPoint (&c)[4]) {
    for (int i = 0; i < 4; ++i)
        figure->DefiningPoints()[i] = QvPoint(c[i].x, c[i].y);
    figure->DrawMapped(dc, QvDrawMode::Normal, NullFrame, CRect(0, 0, 0, 0));
}

void DrawPicture(CDC* dc, Picture& picture, const CPoint (&c)[4]) {
    if (!picture.once) {
        DrawFigure(dc, picture.figure.get(), c);
        return;
    }
    CRect box(c[0], c[2]);
    box.NormalizeRect();
    CRect device = box;
    dc->LPtoDP(&device);
    device.NormalizeRect();
    // Boxes along an axis differ by a pixel where their ends were rounded:
    // a picture within two pixels of the box is stretched to it.
    const auto fits = [&](const std::pair<CSize, QImage>& made) {
        return std::abs(made.first.cx - device.Width()) <= 2 &&
               std::abs(made.first.cy - device.Height()) <= 2;
    };
    auto made = std::find_if(picture.made.begin(), picture.made.end(), fits);
    if (made == picture.made.end()) {
        QImage image =
            dc->MakePicture(box, [&](CDC* sub) { DrawFigure(sub, picture.figure.get(), c); });
        // None can be made: drawn each time.
        if (image.isNull()) {
            DrawFigure(dc, picture.figure.get(), c);
            return;
        }
        made = picture.made.insert(picture.made.end(), {device.Size(), std::move(image)});
    }
    dc->PlacePicture(box, made->second);
}

// The same with the clip narrowed to the logical box `keep` (and to the
// clip already there); the context's clip is put back afterwards.
void DrawPictureClipped(CDC* dc, Picture& picture, const CPoint (&c)[4], CRect keep) {
    dc->LPtoDP(&keep);
    keep.NormalizeRect();
    CRect current;
    if (dc->GetClipBox(&current) != SIMPLEREGION) {
        dc->LPtoDP(&current);
        current.NormalizeRect();
        if (!keep.IntersectRect(keep, current))
            return;
    }
    if (keep.IsRectEmpty())
        return;
    const int saved = dc->SaveDC();
    CRgn region;
    region.CreateRectRgn(keep.left, keep.top, keep.right, keep.bottom);
    dc->SelectClipRgn(&region);
    DrawPicture(dc, picture, c);
    dc->RestoreDC(saved);
}

constexpr int kLegendGap = 400;
constexpr int kLegendBox = 1000;
// Pictures fill this share of their step along the value axis.
constexpr double kPictureFrom = 0.03;
constexpr double kPictureTo = 0.97;

} // namespace

double QvStatGraphPictogram::PictureValue(double axisMax) {
    // The 1-2-5 series goes on as far as needed, so a picture value always
    // exists; an axis too long for any finite one gets none (0).
    static constexpr double kMantissas[] = {1.0, 2.0, 5.0};
    double decade = 1.0;
    for (;;) {
        for (double m : kMantissas) {
            const double n = m * decade;
            if (!std::isfinite(n))
                return 0.0;
            if (!(axisMax / n > 7.0))
                return n;
        }
        decade *= 10.0;
    }
}

double QvStatGraphPictogram::AxisEnd(double m, double pictureValue, bool vertical) {
    return vertical ? m + pictureValue : std::ceil(m / pictureValue) * pictureValue;
}

int QvStatGraphPictogram::PictureCount(double v, double pictureValue) {
    if (!(v > 0.0) || !(pictureValue > 0.0))
        return 0;
    const double count = std::ceil(v / pictureValue);
    return count < 1e6 ? int(count) : 1000000;
}

CSize QvStatGraphPictogram::LegendBox(double aspect) {
    if (aspect >= 1.0)
        return CSize(int(1000.0 / aspect), 1000);
    return CSize(1000, int(1000.0 * aspect));
}

double QvStatGraphPictogram::SymbolAspect(const QvFigure* symbol) {
    const auto* gallery = dynamic_cast<const QvFigGallery*>(symbol);
    if (!gallery || !QvFigGallery::IsUsableRatio(gallery->GetAspectRatio()))
        return 1.0;
    return gallery->GetAspectRatio();
}

QvStatGraphPictogram::QvStatGraphPictogram() = default;
QvStatGraphPictogram::~QvStatGraphPictogram() = default;

bool QvStatGraphPictogram::Plan() {
    m_pictures = std::make_unique<Pictures>();
    m_pictures->count = MakePictures(m_pData->properties, m_pictures->symbols);
    return true;
}

void QvStatGraphPictogram::Frame(CDC* dc) {
    const QvStatProperties& p = m_pData->properties;
    m_vertical = p.Picto_Orientate != 0;
    m_value = LayOut(dc, m_plot.right);
    if (p.Picto_ShowLegend)
        DrawLegend(dc);
    m_axisEnd = 0.0;
    if (m_frame.IsSetUp() && m_value > 0.0) {
        m_axisEnd = AxisEnd(m_frame.Axis().GetMax(), m_value, m_vertical);
        m_frame.Axis().SetMax(m_axisEnd);
    }
    m_frame.Draw(dc);
}

double QvStatGraphPictogram::LayOut(CDC* dc, int right) {
    m_frame.Layout(m_vertical, m_plot.left, m_plot.top, right, m_plot.bottom, m_pData, dc, true);
    return PictureValue(m_frame.Axis().GetMax());
}

void QvStatGraphPictogram::DrawLegend(CDC* dc) {
    const QvStatProperties& p = m_pData->properties;
    const double d = QvStatYFactor(dc);
    const int top = m_plot.top;
    QvFontSelect font;
    font.SetFont(p.LabelFont);
    font.Select(dc);
    // The legend's width depends on its value and the value on the frame's
    // width: the frame is laid out again until the legend shows the value
    // the pictures are drawn with.
    int right = m_plot.right;
    QString legend;
    for (int tries = 0; tries < 3; ++tries) {
        legend = QStringLiteral(" = ") + QvFormatNumber(m_value, 1);
        right = m_plot.right - (dc->GetTextExtent(legend).cx + kLegendBox) - kLegendGap;
        const double drawn = LayOut(dc, right);
        const bool same = drawn == m_value;
        m_value = drawn;
        if (same)
            break;
    }
    legend = QStringLiteral(" = ") + QvFormatNumber(m_value, 1);
    const int row = int(1.1 * std::max(1000, dc->GetTextExtent(QStringLiteral("A")).cy));
    const int x = right + kLegendGap / 2;
    const UINT align = dc->SetTextAlign(TA_LEFT | TA_TOP);
    for (int i = 0; i < m_pictures->count; ++i) {
        Picture& picture = m_pictures->symbols[size_t(i)];
        const CSize box = LegendBox(picture.aspect);
        const int y0 = top + int(row * i * d);
        const int y1 = top + int((row * i + box.cy) * d);
        const CPoint c[4] = {{x, y0}, {x + box.cx, y0}, {x + box.cx, y1}, {x, y1}};
        DrawPicture(dc, picture, c);
        dc->TextOut(right + 1400, y0, legend);
    }
    dc->SetTextAlign(align);
    font.Restore(dc);
}

void QvStatGraphPictogram::Marks(CDC* dc) {
    if (!m_frame.IsSetUp() || !(m_value > 0.0))
        return;
    QvStatData* data = m_pData;
    const QvStatProperties& p = data->properties;
    const double d = QvStatYFactor(dc);
    const double n = m_value;
    const bool vertical = m_vertical;
    const QvStatBarSlots shares =
        QvStatBarSlotsFor(m_frame.CategoryWidth(), data->CountDataColumns());
    const int t = shares.thickness, o = shares.offset;
    // Pictures of no thickness would not show.
    if (t <= 0)
        return;
    QvStatSeriesBrushes brushes(p);
    CDCSelect<CBrush> fill(dc);
    int category = 0, picture = 0;
    for (int row = 0; row < QvStatColumn::Rows; ++row) {
        const QvStatSeriesRow values(data, row);
        if (!values.any)
            continue;
        const int at = m_frame.CategoryPos(++category);
        Picture& symbol = m_pictures->symbols[size_t(picture)];
        for (int j = 0; j < values.series; ++j) {
            if (!values.has[size_t(j)])
                continue;
            if (vertical)
                fill.Select(brushes.Get(j));
            // A value past the axis's end stops there.
            const double v = std::min(values.value[size_t(j)], m_axisEnd);
            const int k = PictureCount(v, n);
            const std::optional<int> valuePos = m_frame.Place(v);
            const int across0 = vertical ? at + o + t * j : at + int((o + t * j) * d);
            const int across1 = vertical ? at + o + t * (j + 1) : at + int((o + t * (j + 1)) * d);
            for (int i = 0; i < k; ++i) {
                const std::optional<int> placeFrom = m_frame.Place((i + kPictureFrom) * n);
                const std::optional<int> placeTo = m_frame.Place((i + kPictureTo) * n);
                if (!placeFrom || !placeTo || !valuePos)
                    continue;
                const int from = *placeFrom, to = *placeTo;
                CPoint c[4];
                if (vertical) {
                    c[0] = CPoint(across0, to);
                    c[1] = CPoint(across1, to);
                    c[2] = CPoint(across1, from);
                    c[3] = CPoint(across0, from);
                } else {
                    c[0] = CPoint(from, across0);
                    c[1] = CPoint(to, across0);
                    c[2] = CPoint(to, across1);
                    c[3] = CPoint(from, across1);
                }
                if (i + 1 < k) {
                    DrawPicture(dc, symbol, c);
                    continue;
                }
                // The last picture is cut at the value: a clip, so that
                // nothing is painted over what lies beyond it.
                CRect keep(c[0], c[2]);
                keep.NormalizeRect();
                keep.InflateRect(100, 100);
                if (!vertical)
                    keep.right = *valuePos;
                else if (d < 0)
                    keep.bottom = *valuePos;
                else
                    keep.top = *valuePos;
                DrawPictureClipped(dc, symbol, c, keep);
            }
        }
        picture = (picture + 1) % m_pictures->count;
    }
}
