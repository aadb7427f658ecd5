/*
 * Measures where drawing lands instead of keeping it. A painter on a QvInkMeter hands each
 * primitive to its Engine, which maps the primitive's box through the painter's transform, widens
 * it by the pen's reach when stroked, cuts it to the clip, folds it into one running union and,
 * once KeepBoxes was called, appends it to a list. QvWatchingPaintEngine copies pen, brush and
 * transform in updateState, which the painter calls before the draws those settings affect.
 * QvInkDC paints on a meter in MM_HIMETRIC with the origin in the middle and turns the meter's
 * device-pixel boxes back into logical CRects through DPtoLP.
 */
#include "platform/ink_meter.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

// Only what the state marks dirty is copied, so a pen set once stays in m_pen until the painter
// reports another.
void QvWatchingPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen)
        m_pen = state.pen();
    if (dirty & DirtyBrush)
        m_brush = state.brush();
    if (dirty & DirtyTransform)
        m_transform = state.transform();
}

int QvPaintDeviceMetric(QPaintDevice::PaintDeviceMetric metric, int width, int height, int dpi) {
    switch (metric) {
    case QPaintDevice::PdmWidth:
        return width;
    case QPaintDevice::PdmHeight:
        return height;
    case QPaintDevice::PdmWidthMM:
        // Pixels become millimetres at 25.4 mm an inch: for the meter's side of 16777216 pixels at
        // 2540 dpi, 16777216 * 25.4 / 2540 truncates to 167772.
        return int(double(width) * 25.4 / dpi);
    case QPaintDevice::PdmHeightMM:
        return int(double(height) * 25.4 / dpi);
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
        return dpi;
    case QPaintDevice::PdmDepth:
        return 32;
    case QPaintDevice::PdmNumColors:
        return INT_MAX;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
        // The scaled metric is the ratio times Qt's scale factor, so a ratio of 1 answers the
        // factor itself.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

// Unites the device box of every primitive drawn.
class QvInkMeter::Engine : public QvWatchingPaintEngine {
public:
    void updateState(const QPaintEngineState& state) override {
        QvWatchingPaintEngine::updateState(state);
        // A new transform or any clip change makes the cached device-space clip box stale; Add
        // reads it again from the painter on its next call.
        if (state.state() & (DirtyTransform | DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            m_clipKnown = false;
    }

    void drawPath(const QPainterPath& path) override {
        // The control-point box holds every curve of the path, so it may be larger than the ink
        // but never smaller.
        Add(path.controlPointRect(), true, Filled());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        // A polyline is only stroked; the other modes also count as filled when a brush is set.
        Add(QPolygonF(QList<QPointF>(points, points + count)).boundingRect(), true,
            mode != PolylineMode && Filled());
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon.append(QPointF(points[i]));
        Add(polygon.boundingRect(), true, mode != PolylineMode && Filled());
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            Add(rects[i].normalized(), true, Filled());
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i)
            Add(QRectF(rects[i]).normalized(), true, Filled());
    }
    void drawEllipse(const QRectF& r) override { Add(r.normalized(), true, Filled()); }
    void drawEllipse(const QRect& r) override { Add(QRectF(r).normalized(), true, Filled()); }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            Add(QRectF(lines[i].p1(), lines[i].p2()).normalized(), true, false);
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            Add(QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized(), true, false);
    }
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i)
            Add(QRectF(points[i], points[i]), true, false);
    }
    void drawPoints(const QPoint* points, int count) override {
        for (int i = 0; i < count; ++i)
            Add(QRectF(QPointF(points[i]), QPointF(points[i])), true, false);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        // Pictures count whatever the pen and brush are: their whole target rectangle is taken as
        // filled and never stroked.
        Add(r.normalized(), false, true);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override {
        Add(r.normalized(), false, true);
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        Add(r.normalized(), false, true);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // The text's cell, and its glyphs where they reach past it (an
        // italic's overhang, a tall accent).
        QRectF cell(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QString text = item.text();
        if (!text.isEmpty())
            cell |= QFontMetricsF(item.font()).boundingRect(text).translated(p);
        Add(cell.normalized(), false, true);
    }

    // The union of every box added, in device pixels; it means something only once m_any is set.
    QRectF m_painted;
    bool m_any = false;
    // Set by KeepBoxes; boxes added before that are in the union but not in m_boxes.
    bool m_keepBoxes = false;
    std::vector<QRectF> m_boxes;

private:
    // Only the brush style is checked, so a brush of a fully transparent colour still counts as a
    // fill.
    bool Filled() const { return m_brush.style() != Qt::NoBrush; }

    // How far a stroke reaches past the line it follows, in device pixels.
    double StrokeReach() const {
        if (m_pen.style() == Qt::NoPen)
            return -1;
        double width = m_pen.widthF();
        if (width <= 0)
            width = 1;
        else if (!m_pen.isCosmetic())
            width *= std::sqrt(std::abs(m_transform.determinant()));
        double reach = width / 2;
        if (m_pen.joinStyle() == Qt::MiterJoin || m_pen.joinStyle() == Qt::SvgMiterJoin)
            reach = std::max(reach, width * m_pen.miterLimit());
        if (m_pen.capStyle() == Qt::SquareCap)
            reach = std::max(reach, width / std::numbers::sqrt2);
        return reach;
    }

    // `shape` is in the painter's units; stroked and filled say what of it
    // is drawn.
    void Add(const QRectF& shape, bool stroked, bool filled) {
        const double reach = stroked ? StrokeReach() : -1;
        // With no stroke and no fill nothing of the shape is drawn, so no box is added at all.
        if (reach < 0 && !filled)
            return;
        // mapRect gives the axis-aligned hull of the mapped rectangle, so a rotated shape counts
        // with its whole bounding box.
        QRectF box = m_transform.mapRect(shape);
        // The reach is added after mapping because StrokeReach already answers in device pixels.
        if (reach > 0)
            box.adjust(-reach, -reach, reach, reach);
        if (QPainter* p = painter(); p && p->hasClipping()) {
            if (!m_clipKnown) {
                // clipBoundingRect is in the painter's logical coordinates, so it is taken to
                // device pixels through the combined transform, and kept until updateState marks
                // it stale.
                m_clip = p->combinedTransform().mapRect(p->clipBoundingRect());
                m_clipKnown = true;
            }
            box = box.intersected(m_clip);
            // A box clipped away entirely adds nothing, neither to the union nor to the kept
            // boxes.
            if (box.isEmpty())
                return;
        }
        if (m_keepBoxes)
            m_boxes.push_back(box);
        // The first box starts the union as it is; a union begun from a default QRectF would be
        // pulled out to the origin.
        if (!m_any) {
            m_painted = box;
            m_any = true;
            return;
        }
        // Working from coordinates keeps a box of no width or height, such as a bare point, which
        // still widens the union.
        m_painted.setCoords(
            std::min(m_painted.left(), box.left()), std::min(m_painted.top(), box.top()),
            std::max(m_painted.right(), box.right()), std::max(m_painted.bottom(), box.bottom()));
    }

    QRectF m_clip;
    // Whether m_clip holds the clip box for the current transform and clip.
    bool m_clipKnown = false;
};

// dpi is held at 1 or more, so the millimetre metrics never divide by zero.
QvInkMeter::QvInkMeter(int dpi) : m_engine(std::make_unique<Engine>()), m_dpi(std::max(1, dpi)) {}

QvInkMeter::~QvInkMeter() = default;

QPaintEngine* QvInkMeter::paintEngine() const {
    return m_engine.get();
}

std::optional<QRectF> QvInkMeter::Painted() const {
    // m_any, not the size of m_painted, tells whether anything was drawn, so a union of no size
    // still counts.
    if (!m_engine->m_any)
        return std::nullopt;
    return m_engine->m_painted;
}

void QvInkMeter::KeepBoxes() {
    m_engine->m_keepBoxes = true;
}

const std::vector<QRectF>& QvInkMeter::Boxes() const {
    return m_engine->m_boxes;
}

int QvInkMeter::metric(PaintDeviceMetric metric) const {
    // The surface is square, Side pixels each way.
    return QvPaintDeviceMetric(metric, Side, Side, m_dpi);
}

// -------------------------------------------------------------- context

QvInkDC::QvInkDC() : m_meter(Dpi) {
    // The meter is built in the initializer list, so it exists before the painter is attached to
    // it.
    AttachDevice(&m_meter);
    // At 2540 dpi a device pixel is 0.01 mm, exactly one MM_HIMETRIC unit, so logical and device
    // units match one for one.
    SetMapMode(MM_HIMETRIC);
    // The logical origin in the middle, so that no drawing an int can
    // place falls off the surface (and out of its clip box).
    SetViewportOrg(QvInkMeter::Side / 2, QvInkMeter::Side / 2);
}

QvInkDC::~QvInkDC() {
    // The painter must let go before the meter it paints on goes.
    AttachDevice(nullptr);
}

CRect QvInkDC::LogicalBox(const QRectF& painted) const {
    CPoint corners[2] = {CPoint(int(std::floor(painted.left())), int(std::floor(painted.top()))),
                         CPoint(int(std::ceil(painted.right())), int(std::ceil(painted.bottom())))};
    // Turns device pixels into logical units, y going up, so top and bottom come back swapped.
    DPtoLP(corners, 2);
    CRect r(corners[0], corners[1]);
    // Puts left <= right and top <= bottom again after the flip of y.
    r.NormalizeRect();
    return r;
}

CRect QvInkDC::GetInkRect() const {
    const std::optional<QRectF> drawn = m_meter.Painted();
    // Nothing drawn gives a default CRect, which is empty.
    return drawn ? LogicalBox(*drawn) : CRect();
}

std::vector<CRect> QvInkDC::GetInkBoxes() const {
    std::vector<CRect> boxes;
    boxes.reserve(m_meter.Boxes().size());
    for (const QRectF& box : m_meter.Boxes())
        boxes.push_back(LogicalBox(box));
    return boxes;
}
