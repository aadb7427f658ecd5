/*
 * Writes SVG through QSvgGenerator, with its own paint engine that replays each call on a QPainter
 * open on the generator. The engine copies the painter's state to that QPainter and adds clipping.
 * It reads the clip in device units when first needed after a change. A shape wholly inside the
 * clip is drawn as it came, one wholly outside is skipped, and any other is written as clipped
 * outlines without a transform. Images are cropped to their source rectangle, masked where the
 * clip cuts them, and packed to a palette when they have 256 colours or fewer. Text stays text,
 * without the characters XML refuses.
 */
#include "platform/svg_writer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QPolygonF>
#include <QSvgGenerator>
#include <QTextItem>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The part `area` of an image: as a palette image when it holds no more
// than 256 colours, since Qt's writer packs every image as a PNG and a
// palette one is a quarter of the bytes to pack (flat shades are a handful
// of colours); else as it is.
QImage Packed(const QImage& image, const QRect& area) {
    // Other formats, and an empty area, are copied unchanged.
    const QImage::Format format = image.format();
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    if ((format != QImage::Format_ARGB32 && format != QImage::Format_RGB32 && !premultiplied) ||
        area.isEmpty())
        return image.copy(area);
    QHash<QRgb, uchar> index;
    QList<QRgb> table;
    QImage packed(area.size(), QImage::Format_Indexed8);
    if (packed.isNull())
        return image.copy(area);
    for (int y = 0; y < area.height(); ++y) {
        const auto* line =
            reinterpret_cast<const QRgb*>(image.constScanLine(area.top() + y)) + area.left();
        uchar* out = packed.scanLine(y);
        // A run of equal pixels costs one hash lookup. The x == 0 test forces a lookup at the
        // start of each row, since `last` still holds the previous row's pixel.
        QRgb last = 0;
        uchar lastIndex = 0;
        for (int x = 0; x < area.width(); ++x) {
            const QRgb p = line[x];
            if (x == 0 || p != last) {
                auto found = index.constFind(p);
                if (found == index.constEnd()) {
                    // A 257th distinct colour abandons packing and returns a plain copy.
                    if (table.size() == 256)
                        return image.copy(area);
                    // Each index is the colour's position in the table, so the bytes written index
                    // the colour table.
                    found = index.insert(p, uchar(table.size()));
                    // RGB32's top byte is not alpha, so it is set opaque. Premultiplied pixels are
                    // unpremultiplied, because the table holds plain ARGB.
                    table.append(format == QImage::Format_RGB32 ? p | 0xFF000000u
                                 : premultiplied                ? qUnpremultiply(p)
                                                                : p);
                }
                last = p;
                lastIndex = *found;
            }
            out[x] = lastIndex;
        }
    }
    packed.setColorTable(table);
    // The resolution is kept so the image keeps its physical size.
    packed.setDotsPerMeterX(image.dotsPerMeterX());
    packed.setDotsPerMeterY(image.dotsPerMeterY());
    return packed;
}

// Whether the character at `i` is written as text: what XML 1.0 takes
// (tab, line feed, carriage return, U+0020 to U+FFFD bar the surrogates,
// and whole surrogate pairs, the planes above) bar DEL and the C1 controls
// U+007F to U+009F, which XML takes but a renderer may draw the line they
// are in over the line above (U+0085 is "next line"), where the screen
// draws the text on along the line.
bool WrittenAsText(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0x7F && c <= 0x9F)
        return false;
    // A high surrogate followed by a low one passes at both indices; either half on its own fails.
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(c))
        return i > 0 && QChar::isHighSurrogate(text[i - 1].unicode());
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

// Makes the generator's protected metric public, so that QvSvgWriter::metric can forward to it.
class QvSvgWriter::Generator : public QSvgGenerator {
public:
    using QSvgGenerator::metric;
};

class QvSvgWriter::Engine : public QPaintEngine {
public:
    // Claims every feature, so the painter hands calls straight to this engine.
    explicit Engine(QSvgGenerator* target) : QPaintEngine(AllFeatures), m_target(target) {}

    bool begin(QPaintDevice*) override {
        // A new painting session may have a new clip, so the cached clip is dropped.
        m_clipKnown = false;
        return m_out.begin(m_target);
    }
    bool end() override { return m_out.end(); }
    Type type() const override { return QPaintEngine::User; }

    // Each changed state goes to m_out. Pen, brush and transform are also kept here for the
    // clipping arithmetic.
    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen) {
            m_pen = state.pen();
            m_out.setPen(m_pen);
        }
        if (dirty & DirtyBrush) {
            m_brush = state.brush();
            m_out.setBrush(m_brush);
        }
        if (dirty & DirtyBrushOrigin)
            m_out.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont)
            m_out.setFont(state.font());
        if (dirty & DirtyBackground)
            m_out.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            m_out.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyTransform) {
            m_transform = state.transform();
            m_out.setTransform(m_transform);
        }
        if (dirty & DirtyHints) {
            const QPainter::RenderHints hints = state.renderHints();
            // Each hint is set or cleared on its own, so cleared hints are cleared on m_out as
            // well.
            for (QPainter::RenderHint hint :
                 {QPainter::Antialiasing, QPainter::TextAntialiasing,
                  QPainter::SmoothPixmapTransform, QPainter::VerticalSubpixelPositioning,
                  QPainter::LosslessImageRendering})
                m_out.setRenderHint(hint, hints.testFlag(hint));
        }
        if (dirty & DirtyCompositionMode)
            m_out.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            m_out.setOpacity(state.opacity());
        // A new transform or clip makes the cached device clip stale; Clip() rebuilds it on its
        // next call.
        if (dirty & (DirtyTransform | DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            m_clipKnown = false;
    }

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPoints;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

    void drawPath(const QPainterPath& path) override {
        Draw(path, Filled(), [&] { m_out.drawPath(path); });
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        auto direct = [&] {
            switch (mode) {
            case PolylineMode:
                m_out.drawPolyline(points, count);
                break;
            case ConvexMode:
                m_out.drawConvexPolygon(points, count);
                break;
            case WindingMode:
                m_out.drawPolygon(points, count, Qt::WindingFill);
                break;
            default:
                m_out.drawPolygon(points, count, Qt::OddEvenFill);
                break;
            }
        };
        if (!Clip()) {
            direct();
            return;
        }
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        // Polylines stay open and are never filled; only their stroke is clipped.
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Draw(path, mode != PolylineMode && Filled(), direct);
    }

    void drawLines(const QLineF* lines, int count) override {
        auto direct = [&] { m_out.drawLines(lines, count); };
        if (!Clip()) {
            direct();
            return;
        }
        QPainterPath path;
        for (int i = 0; i < count; ++i) {
            path.moveTo(lines[i].p1());
            path.lineTo(lines[i].p2());
        }
        // Lines are only stroked, never filled.
        Draw(path, false, direct);
    }

    void drawRects(const QRectF* rects, int count) override {
        auto direct = [&] { m_out.drawRects(rects, count); };
        if (!Clip()) {
            direct();
            return;
        }
        QPainterPath path;
        for (int i = 0; i < count; ++i)
            path.addRect(rects[i]);
        Draw(path, Filled(), direct);
    }

    void drawEllipse(const QRectF& r) override {
        auto direct = [&] { m_out.drawEllipse(r); };
        if (!Clip()) {
            direct();
            return;
        }
        QPainterPath path;
        path.addEllipse(r);
        Draw(path, Filled(), direct);
    }

    void drawPoints(const QPointF* points, int count) override {
        const QPainterPath* clip = Clip();
        if (!clip) {
            m_out.drawPoints(points, count);
            return;
        }
        // Each point is kept or dropped whole, by whether its device position lies in the clip.
        for (int i = 0; i < count; ++i)
            if (clip->contains(m_transform.map(points[i])))
                m_out.drawPoint(points[i]);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPainterPath* clip = Clip();
        if (!clip) {
            WriteText(p, item);
            return;
        }
        // The text's cell, and its glyphs where they reach past it.
        QRectF cell(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        // Glyph ink can reach past the advance-and-ascent cell, for example an italic overhang, so
        // the text's bounding box is added to it.
        if (const QString text = item.text(); !text.isEmpty())
            cell |= QFontMetricsF(item.font()).boundingRect(text).translated(p);
        const QRectF box = m_transform.mapRect(cell);
        if (!box.intersects(clip->boundingRect()))
            return;
        if (clip->contains(box)) {
            WriteText(p, item);
            return;
        }
        // Partly clipped: as outlines, which drawPath cuts.
        QPaintEngine::drawTextItem(p, item);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override {
        // An empty target or source draws nothing.
        if (image.isNull() || r.isEmpty() || sr.isEmpty())
            return;
        // Only the part asked for: this Qt's writer would put the whole
        // image into r.
        QRect part = image.rect();
        QRectF target = r;
        // For example, r = (0,0,100,100) and sr = (0.5,0.5,10,10) align to part (0,0,11,11) with
        // kx = 10, giving target (-5,-5,110,110), so whole pixels keep their scale.
        if (sr != QRectF(part)) {
            part = sr.toAlignedRect() & image.rect();
            if (part.isEmpty())
                return;
            const double kx = r.width() / sr.width(), ky = r.height() / sr.height();
            target = QRectF(r.left() + (part.left() - sr.left()) * kx,
                            r.top() + (part.top() - sr.top()) * ky, part.width() * kx,
                            part.height() * ky);
        }
        const QPainterPath* clip = Clip();
        // Turned pictures are not drawn here.
        if (!clip || m_transform.type() > QTransform::TxScale) {
            // With no clip, or under rotation or shear, the image goes to m_out in painter units,
            // unmasked.
            const QImage packed = Packed(image, part);
            m_out.drawImage(target, packed, QRectF(packed.rect()), flags);
            return;
        }
        // The transform only scales and moves here, so mapRect gives the exact device box.
        QRectF box = m_transform.mapRect(target);
        const QRectF clipBox = clip->boundingRect();
        if (!box.intersects(clipBox))
            return;
        QImage shown;
        if (clip->contains(box)) {
            shown = Packed(image, part);
        } else {
            // The pixels within the clip's box, and of those only the ones
            // inside the clip.
            const QRectF keep = box & clipBox;
            // Image pixels per device unit. For example, a part 100 pixels wide in a box 50 units
            // wide gives kx = 2, so keeping 20 units from 10 in takes 40 pixels from 20 in.
            const double kx = part.width() / box.width(), ky = part.height() / box.height();
            const QRect pixels = QRectF(part.left() + (keep.left() - box.left()) * kx,
                                        part.top() + (keep.top() - box.top()) * ky,
                                        keep.width() * kx, keep.height() * ky)
                                     .toAlignedRect() &
                                 part;
            if (pixels.isEmpty())
                return;
            // The box shrinks to the whole pixels taken, so they keep their scale.
            box = QRectF(box.left() + (pixels.left() - part.left()) / kx,
                         box.top() + (pixels.top() - part.top()) / ky, pixels.width() / kx,
                         pixels.height() / ky);
            QImage masked(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            masked.fill(Qt::transparent);
            {
                QPainter mask(&masked);
                // Points are moved by -box origin first and then scaled, which maps device units
                // onto the grid of `masked`.
                QTransform toPixels;
                toPixels.scale(kx, ky);
                toPixels.translate(-box.left(), -box.top());
                mask.setClipPath(toPixels.map(*clip));
                // `masked` is the size of `pixels`, so the source rectangle is drawn one to one
                // under the clip.
                mask.drawImage(QPointF(0, 0), image, QRectF(pixels));
            }
            // The masked image is premultiplied; Packed unpremultiplies its table.
            shown = Packed(masked, masked.rect());
        }
        // `box` is in device units, so the transform is reset. save/restore brings back the
        // painter's own transform.
        m_out.save();
        m_out.resetTransform();
        m_out.drawImage(box, shown, QRectF(shown.rect()), flags);
        m_out.restore();
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override {
        // Pixmaps become images so that they share cropping, clipping and packing.
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

private:
    bool Filled() const { return m_brush.style() != Qt::NoBrush; }

    // The text as text.  Characters XML does not take (most control
    // characters, U+FFFE, U+FFFF, a lone half of a surrogate pair) would
    // make the whole file unreadable: they are left out, and the runs
    // between them stand where the item has them.
    void WriteText(const QPointF& p, const QTextItem& item) {
        const QString text = item.text();
        std::vector<std::pair<qsizetype, qsizetype>> runs; // start, end
        bool whole = true;
        // The loop runs to text.size() inclusive so that the last run is closed. For example,
        // "ab", U+0001, "c" gives runs (0,2) and (3,4), and `whole` becomes false.
        for (qsizetype i = 0, start = 0; i <= text.size(); ++i) {
            if (i < text.size() && WrittenAsText(text, i))
                continue;
            if (i < text.size())
                whole = false;
            if (i > start)
                runs.emplace_back(start, i);
            start = i + 1;
        }
        // With nothing dropped, the item is written whole, keeping its own layout.
        if (whole) {
            m_out.drawTextItem(p, item);
            return;
        }
        const QFontMetricsF metrics(item.font());
        const bool rightToLeft = item.renderFlags().testFlag(QTextItem::RightToLeft);
        m_out.save();
        m_out.setFont(item.font());
        for (const auto& [start, end] : runs) {
            // Right-to-left runs are placed from the item's right edge, at its width minus the
            // advance of the text up to the run's end. Left-to-right runs start at the advance of
            // the text before them.
            const double x = rightToLeft ? item.width() - metrics.horizontalAdvance(text.left(end))
                                         : metrics.horizontalAdvance(text.left(start));
            m_out.drawText(QPointF(p.x() + x, p.y()), text.mid(start, end - start));
        }
        m_out.restore();
    }

    // The painter's clip in device units, or null without one.
    const QPainterPath* Clip() {
        if (!m_clipKnown) {
            m_clipKnown = true;
            QPainter* p = painter();
            // painter() may be null; that counts as unclipped.
            m_clipped = p && p->hasClipping();
            if (m_clipped)
                m_clip = p->combinedTransform().map(p->clipPath());
        }
        return m_clipped ? &m_clip : nullptr;
    }

    // The pen's width in device units.
    double PenWidth() const {
        const double w = m_pen.widthF();
        // A cosmetic pen is already in device pixels, and width 0 means one pixel.
        if (m_pen.isCosmetic())
            return w > 0 ? w : 1;
        // Otherwise it scales by the square root of the area scale: width 2 under a scale of 3 in
        // both directions (determinant 9) gives 6.
        return w * std::sqrt(std::abs(m_transform.determinant()));
    }

    // `path`, in the painter's units, filled when `fill` and stroked with
    // the pen, within the clip: as it came where the clip leaves all of it,
    // nothing where it leaves none, else its clipped outlines.
    void Draw(const QPainterPath& path, bool fill, const std::function<void()>& direct) {
        const QPainterPath* clip = Clip();
        if (!clip) {
            direct();
            return;
        }
        const bool stroked = m_pen.style() != Qt::NoPen;
        const QPainterPath device = m_transform.map(path);
        // A margin of the pen width times the miter limit covers miter joins. For example, width 2
        // with miter limit 2 adds 4 units on each side.
        const double reach = stroked ? PenWidth() * std::max(1.0, m_pen.miterLimit()) : 0;
        const QRectF box = device.controlPointRect().adjusted(-reach, -reach, reach, reach);
        if (!box.intersects(clip->boundingRect()))
            return;
        if (clip->contains(box)) {
            direct();
            return;
        }
        // Shapes here are already in device units, so the transform is reset. The pen is off
        // because the stroke is filled as an outline.
        m_out.save();
        m_out.resetTransform();
        m_out.setPen(Qt::NoPen);
        if (fill) {
            QBrush brush = m_brush;
            // Composed with the painter's transform, so gradients and patterns land where they
            // would have without the reset.
            brush.setTransform(brush.transform() * m_transform);
            m_out.setBrush(brush);
            m_out.drawPath(device.intersected(*clip));
        }
        if (stroked) {
            // The outline keeps the pen's caps, joins and dashes at its device width. It is filled
            // with the pen's brush and cut by the clip.
            QPainterPathStroker stroker(m_pen);
            stroker.setWidth(PenWidth());
            m_out.setBrush(m_pen.brush());
            m_out.drawPath(stroker.createStroke(device).intersected(*clip));
        }
        m_out.restore();
    }

    QSvgGenerator* m_target;
    QPainter m_out;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QPainterPath m_clip;
    bool m_clipped = false;
    bool m_clipKnown = false;
};

// m_engine is built from m_svg.get(), so m_svg must be declared before m_engine.
QvSvgWriter::QvSvgWriter()
    : m_svg(std::make_unique<Generator>()), m_engine(std::make_unique<Engine>(m_svg.get())) {}

// Defined here, where Generator and Engine are complete types, so the unique_ptrs can delete them.
QvSvgWriter::~QvSvgWriter() = default;

void QvSvgWriter::SetOutputDevice(QIODevice* device) {
    m_svg->setOutputDevice(device);
}

void QvSvgWriter::SetResolution(int dpi) {
    m_svg->setResolution(dpi);
}

void QvSvgWriter::SetSize(const QSize& size) {
    m_svg->setSize(size);
}

void QvSvgWriter::SetViewBox(const QRect& box) {
    m_svg->setViewBox(box);
}

// Painters on the writer draw through this engine, not through the generator's own engine.
QPaintEngine* QvSvgWriter::paintEngine() const {
    return m_engine.get();
}

// Size and resolution come from the generator, so painters see the SVG's metrics.
int QvSvgWriter::metric(PaintDeviceMetric metric) const {
    return m_svg->metric(metric);
}
