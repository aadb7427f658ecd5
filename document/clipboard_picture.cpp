/*
 * Renders a set of figures as the PDF, SVG and PNG forms put on the clipboard, and builds the
 * QMimeData that offers them. QvClipboardMimeData copies the chosen figures and repoints their
 * references to one another's copies. Angle marks that name figures outside the selection get
 * copies of their own. The first form asked for builds a QvClipboardPicture over the copies,
 * bounded by their ink plus a margin, and each form is made once and cached by MIME type.
 * QvClipboardPicture maps that rectangle, in 0.01 mm units, onto each output device and draws
 * every figure through it.
 */
#include "document/clipboard_picture.h"

#include "figures/copy_map.h"
#include "figures/fig_angle_mark.h"
#include "figures/fig_group.h"
#include "figures/figure.h"
#include "geometry/gr_rect.h"
#include "platform/dc.h"
#include "platform/png_writer.h"
#include "platform/svg_writer.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace {
// Logical units per inch, since the picture is measured in 0.01 mm.
constexpr double kHimetricInch = 2540.0;

int ToDevice(int himetric, int dpi) {
    // For example, 2540 units at 96 dpi give 96 pixels. Anything that rounds below 1 becomes 1, so
    // no output has a zero side.
    return std::max(1, int(std::lround(himetric * double(dpi) / kHimetricInch)));
}
} // namespace

QvClipboardPicture::QvClipboardPicture(std::vector<QvFigure*> figures, const CRect& rect)
    : m_figures(std::move(figures)), m_rect(rect) {
    // Normalized so that Width and Height are not negative for a rectangle given with its corners
    // swapped.
    m_rect.NormalizeRect();
}

CSize QvClipboardPicture::GetSize() const {
    return CSize(m_rect.Width(), m_rect.Height());
}

int QvClipboardPicture::GetPngDpi() const {
    CSize size = GetSize();
    int longer = std::max(1, int(std::max(size.cx, size.cy)));
    // This is the resolution at which the longer side just reaches MaxPngSide pixels; a longer
    // side of 25400 units (ten inches) gives MaxPngSide / 10 dpi. The result is then held between
    // 1 and PngDpi.
    int fitting = int(MaxPngSide * kHimetricInch / longer);
    return std::clamp(fitting, 1, PngDpi);
}

void QvClipboardPicture::Draw(CDC* dc, int deviceWidth, int deviceHeight) const {
    CSize size = GetSize();
    // Anisotropic mapping stretches the logical size onto the device size separately in x and y.
    // Passing m_rect as the offset puts the picture's rectangle at window origin 0,0.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(size.cx, size.cy);
    dc->SetViewportOrg(0, 0);
    dc->SetViewportExt(deviceWidth, deviceHeight);
    DrawFigures(dc, m_figures, m_rect);
}

void QvClipboardPicture::DrawFigures(CDC* dc, const std::vector<QvFigure*>& figures,
                                     const CRect& offset) {
    dc->DrawInTurn(int(figures.size()), [&](CDC* on, int i) {
        figures[size_t(i)]->DrawMapped(on, QvDrawMode::Normal, NullFrame, offset);
    });
    // Drawing left the display points offset into the picture; hit tests,
    // bounds and snapping read them, so they go back onto the page.
    for (QvFigure* f : figures) {
        f->MapToFrame(NullFrame);
        f->BuildFromPoints();
    }
}

QByteArray QvClipboardPicture::ToPdf() const {
    CSize size = GetSize();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The scope ends the device context and the writer before bytes is returned, so the
        // document is complete by then.
        QPdfWriter writer(&buffer);
        writer.setResolution(VectorDpi);
        // The page is the picture's size in millimetres (units / 100), with no margins, so the
        // page fits the picture exactly.
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(size.cx / 100.0, size.cy / 100.0), QPageSize::Millimeter,
                                  QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF()));
        CDC dc(&writer);
        Draw(&dc, ToDevice(size.cx, VectorDpi), ToDevice(size.cy, VectorDpi));
    }
    return bytes;
}

QByteArray QvClipboardPicture::ToSvg() const {
    CSize size = GetSize();
    int width = ToDevice(size.cx, VectorDpi);
    int height = ToDevice(size.cy, VectorDpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // What the figures clip stays clipped, as in the other forms.
    QvSvgWriter writer;
    writer.SetOutputDevice(&buffer);
    writer.SetResolution(VectorDpi);
    writer.SetSize(QSize(width, height));
    writer.SetViewBox(QRect(0, 0, width, height));
    {
        // As with the PDF, the device context is closed before the bytes are returned.
        CDC dc(&writer);
        Draw(&dc, width, height);
    }
    return bytes;
}

QByteArray QvClipboardPicture::ToPng() const {
    CSize size = GetSize();
    int dpi = GetPngDpi();
    // A metafile has no background: what the figures leave is transparent.
    QImage image(ToDevice(size.cx, dpi), ToDevice(size.cy, dpi),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Dividing by 0.0254 turns dots per inch into dots per metre; 96 dpi gives 3780.
    int dotsPerMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        CDC dc(&image);
        Draw(&dc, image.width(), image.height());
    }
    // Packed as the drawing's own PNGs are: a third of the time of Qt's.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed write yields an empty array rather than part of a file.
    if (!WriteImageAsPng(std::move(image), &buffer))
        bytes.clear();
    return bytes;
}

QByteArray QvClipboardPicture::ToForm(const QString& mime) const {
    if (mime == QLatin1String(PdfMime))
        return ToPdf();
    if (mime == QLatin1String(SvgMime))
        return ToSvg();
    if (mime == QLatin1String(PngMime))
        return ToPng();
    // Any other MIME type gives an empty array.
    return QByteArray();
}

// ---- the clipboard's forms, made when asked for

namespace {

std::unique_ptr<QvFigure> CopyOf(QvFigure* f) {
    // A copy is a new figure of the same tool, filled by CopyFrom. A tool with no factory, or a
    // failed copy, gives null, and the figure is left off the clipboard.
    std::unique_ptr<QvFigure> copy = QvFigure::CreateForTool(f->GetToolId());
    if (!copy || !copy->CopyFrom(f))
        return nullptr;
    return copy;
}

// Every figure of `list`, and of its groups, in turn.
void ForEachFigure(const std::vector<QvFigure*>& list,
                   const std::function<void(QvFigure*)>& visit) {
    for (QvFigure* f : list) {
        if (!f)
            continue;
        visit(f);
        if (auto* group = dynamic_cast<QvFigGroup*>(f))
            ForEachFigure(group->Members(), visit);
    }
}

std::vector<QvFigure*> Pointers(const std::vector<std::unique_ptr<QvFigure>>& owned) {
    std::vector<QvFigure*> list;
    for (const auto& f : owned)
        list.push_back(f.get());
    return list;
}

} // namespace

QvClipboardMimeData::QvClipboardMimeData(const std::vector<QvFigure*>& figures,
                                         const std::vector<QvFigure*>& drawing) {
    QvCopyMap map;
    // Each copy is entered in the map as it is made. Its references are remapped only once every
    // copy exists, so a figure naming one further down the list still finds that figure's copy.
    for (QvFigure* f : figures)
        if (std::unique_ptr<QvFigure> copy = CopyOf(f)) {
            copy->AddToCopyMap(map);
            m_drawn.push_back(std::move(copy));
        }
    const std::vector<QvFigure*> drawn = Pointers(m_drawn);
    for (QvFigure* f : drawn)
        f->RemapReferences(map);
    // A mark still naming a figure of the drawing gets a copy of its own;
    // a name found nowhere is dropped rather than followed.
    std::unordered_set<QvFigure*> copied, inDrawing;
    // Both sets take in group members, so a mark naming a figure inside a copied or drawn group is
    // recognized.
    ForEachFigure(drawn, [&](QvFigure* f) { copied.insert(f); });
    ForEachFigure(drawing, [&](QvFigure* f) { inDrawing.insert(f); });
    QvCopyMap marked;
    ForEachFigure(drawn, [&](QvFigure* f) {
        auto* mark = dynamic_cast<QvFigAngleMark*>(f);
        if (!mark)
            return;
        for (QvFigure** named : {&mark->AngleData()->m_pFirst, &mark->AngleData()->m_pSecond}) {
            // Skipped here: an empty name, a name that already points at a copy, or a figure an
            // earlier mark already had copied. Two marks naming the same figure therefore share
            // one copy.
            if (!*named || copied.count(*named) || marked.CopyOf(*named))
                continue;
            std::unique_ptr<QvFigure> copy = inDrawing.count(*named) ? CopyOf(*named) : nullptr;
            if (!copy) {
                *named = nullptr;
                continue;
            }
            copy->AddToCopyMap(marked);
            m_marked.push_back(std::move(copy));
        }
    });
    // This second pass repoints the marks among the copies to the figures just copied for them.
    if (marked.GetCount() > 0)
        for (QvFigure* f : drawn)
            f->RemapReferences(marked);
}

const QvClipboardPicture& QvClipboardMimeData::Picture() const {
    // The picture is built on the first form asked for and kept for the others.
    if (!m_pPicture) {
        const std::vector<QvFigure*> drawn = Pointers(m_drawn);
        // Measured where the drawing has them, as the figures they copy
        // stood.
        for (QvFigure* f : drawn) {
            f->MapToFrame(NullFrame);
            f->BuildFromPoints();
        }
        // The starting rectangle is replaced by the first ink rectangle; with no figures it is
        // only grown by the margin.
        CRect rect(-1, 0, 0, 0);
        for (size_t i = 0; i < drawn.size(); ++i) {
            CRect ink = drawn[i]->GetInkRect();
            ink.NormalizeRect();
            if (i == 0)
                rect = ink;
            else
                rect.UnionRect(rect, ink);
        }
        rect.InflateRect(QvClipboardPicture::Margin, QvClipboardPicture::Margin);
        m_pPicture = std::make_unique<QvClipboardPicture>(drawn, rect);
    }
    return *m_pPicture;
}

QvClipboardMimeData::~QvClipboardMimeData() = default;

QStringList QvClipboardMimeData::formats() const {
    return {QString::fromLatin1(QvClipboardPicture::PdfMime),
            QString::fromLatin1(QvClipboardPicture::SvgMime),
            QString::fromLatin1(QvClipboardPicture::PngMime)};
}

bool QvClipboardMimeData::hasFormat(const QString& mime) const {
    return formats().contains(mime);
}

// Asking for each form makes and caches all three now, rather than when a reader requests them.
void QvClipboardMimeData::MakeEveryForm() {
    for (const QString& mime : formats())
        retrieveData(mime, QMetaType(QMetaType::QByteArray));
}

QVariant QvClipboardMimeData::retrieveData(const QString& mime, QMetaType) const {
    if (!hasFormat(mime))
        return QVariant();
    // Forms are cached by MIME type, so each is rendered at most once; a form that came out empty
    // stays cached as empty.
    auto made = m_made.find(mime);
    if (made == m_made.end())
        made = m_made.emplace(mime, Picture().ToForm(mime)).first;
    return QVariant(made->second);
}
