#include "platform/paint_bands.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Where the painter draws whole device pixels at an offset: that offset.
bool WholePixelOffset(const QPainter* painter, QPoint* offset) {
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
        device.dy() != std::floor(device.dy()))
        return false;
    *offset = QPoint(int(device.dx()), int(device.dy()));
    return true;
}

// The repainted part, in device pixels: all of it, or a part, as under a
// button; empty when the painter does not say.
QRegion Repainted(const QPainter* painter) {
    const QPaintEngine* engine = painter->paintEngine();
    return engine ? engine->systemClip() : QRegion();
}

} // namespace

void PaintInBands(QPainter* painter, const QRect& area, const std::function<void()>& paint) {
    QPoint offset;
    if (!WholePixelOffset(painter, &offset)) {
        paint();
        return;
    }
    const QRegion shown = Repainted(painter);
    const QRect drawn = shown.isEmpty() ? area : shown.boundingRect().translated(-offset) & area;
    // Below this a fill never reaches the pool.
    if (std::max(drawn.width(), drawn.height()) < kPaintBandSide * 3 / 2) {
        paint();
        return;
    }
    // Short and wide: its fills have too few rows for the pool, and under a
    // clip of one rectangle its long lines do not go there either.
    if (drawn.height() < kPaintBandSide * 3 / 2) {
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
        paint();
        painter->restore();
        return;
    }
    for (int top = area.top(); top <= area.bottom(); top += kPaintBandSide) {
        const QRect band(area.left(), top, area.width(), kPaintBandSide);
        if (!shown.isEmpty() && !shown.intersects(band.translated(offset)))
            continue;
        painter->save();
        painter->setClipRect(band, Qt::IntersectClip);
        paint();
        painter->restore();
    }
}

void PaintInImageBands(QPainter* painter, const QRect& area,
                       const std::function<void(QPainter*, const QRect&)>& paint) {
    QPoint offset;
    if (!WholePixelOffset(painter, &offset) || area.isEmpty()) {
        paint(painter, area);
        return;
    }
    const QRegion shown = Repainted(painter);
    const QRect drawn = shown.isEmpty() ? area : shown.boundingRect().translated(-offset) & area;
    // Rows only: bands across a wide area would cut its outlines' long
    // sides, and the stroke then draws some corner pixels twice.  The clip
    // cuts nothing a widget's repaint does not: it only changes how Qt
    // draws thin lines.
    if (drawn.height() < kPaintBandSide * 3 / 2 || area.height() < area.width()) {
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
        paint(painter, area);
        painter->restore();
        return;
    }
    const int side = kPaintBandSide;
    QImage image(area.width(), side, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int top = area.top(); top <= area.bottom(); top += side) {
        const QRect band(area.left(), top, area.width(), std::min(side, area.bottom() + 1 - top));
        if (!shown.isEmpty() && !shown.intersects(band.translated(offset)))
            continue;
        {
            QPainter bandPainter(&image);
            bandPainter.setRenderHints(painter->renderHints());
            bandPainter.setPen(painter->pen());
            bandPainter.setBrush(painter->brush());
            bandPainter.setFont(painter->font());
            bandPainter.setBackground(painter->background());
            bandPainter.setBackgroundMode(painter->backgroundMode());
            bandPainter.setLayoutDirection(painter->layoutDirection());
            bandPainter.translate(-band.topLeft());
            paint(&bandPainter, band);
        }
        painter->drawImage(band.topLeft(), image, QRect(QPoint(0, 0), band.size()));
    }
}
