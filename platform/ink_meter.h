#pragma once
// A surface that keeps no pixels, only where drawing went: the box of
// everything painted on it (strokes with their pen's width, fills, text
// cells, pictures), within the clip.  A drawing is measured by drawing it,
// through the same code that draws it everywhere else, so what a picture
// must hold is never guessed from what the drawing code might do.
#include "platform/dc.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

// A paint engine that paints nothing and takes every primitive as the
// painter hands it over (it claims every feature, so nothing is broken down
// first), keeping the painter's pen, brush and transform for the subclass
// that looks at what is drawn.
class QvWatchingPaintEngine : public QPaintEngine {
public:
    QvWatchingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

protected:
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

// What a device of `width` by `height` pixels at `dpi` answers for its
// metric (QPaintDevice::metric).
int QvPaintDeviceMetric(QPaintDevice::PaintDeviceMetric metric, int width, int height, int dpi);

class QvInkMeter : public QPaintDevice {
public:
    // A surface of `dpi` pixels an inch, as wide as an int-sized drawing
    // needs: the origin is nowhere near its edges.
    explicit QvInkMeter(int dpi);
    ~QvInkMeter() override;
    QvInkMeter(const QvInkMeter&) = delete;
    QvInkMeter& operator=(const QvInkMeter&) = delete;

    QPaintEngine* paintEngine() const override;
    // The box painted so far, in device pixels; none when nothing was.
    std::optional<QRectF> Painted() const;
    // Keeps the box of every primitive painted from now on, not only
    // their union, and the boxes kept so far (device pixels).
    void KeepBoxes();
    const std::vector<QRectF>& Boxes() const;

    // The surface's side in pixels.
    static constexpr int Side = 1 << 24;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    int m_dpi;
};

// A context on an ink meter in MM_HIMETRIC (0.01 mm, y up), fine enough
// that rounding to its pixels moves nothing by more than a unit.
class QvInkDC : public CDC {
public:
    static constexpr int Dpi = 2540;

    QvInkDC();
    ~QvInkDC();

    // The logical box of everything drawn so far, left <= right and
    // top <= bottom; empty when nothing was drawn.
    CRect GetInkRect() const;
    // The same box for each stroke, fill, text and picture drawn after
    // KeepBoxes, in the order drawn.
    void KeepBoxes() { m_meter.KeepBoxes(); }
    std::vector<CRect> GetInkBoxes() const;
    // How many boxes are kept so far: what is drawn next starts there.
    size_t GetInkBoxCount() const { return m_meter.Boxes().size(); }

private:
    // A box of device pixels as the logical box that holds it.
    CRect LogicalBox(const QRectF& painted) const;

    QvInkMeter m_meter;
};
