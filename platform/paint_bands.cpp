#include "platform/paint_bands.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

void PaintInBands(QPainter* painter, const QRect& area, const std::function<void()>& paint) {
    const QTransform device = painter->deviceTransform();
    const bool pixelAligned = device.type() <= QTransform::TxTranslate &&
                              device.dx() == std::floor(device.dx()) &&
                              device.dy() == std::floor(device.dy());
    const bool rows = area.height() >= area.width();
    // Below this a fill never reaches the pool.
    if (std::max(area.width(), area.height()) < kPaintBandSide * 3 / 2 || !pixelAligned) {
        paint();
        return;
    }
    // A repaint of a small part, as under a button, draws only the bands it
    // touches.
    const QPaintEngine* engine = painter->paintEngine();
    const QRegion shown = engine ? engine->systemClip() : QRegion();
    const int end = rows ? area.bottom() : area.right();
    for (int at = rows ? area.top() : area.left(); at <= end; at += kPaintBandSide) {
        const QRect band = rows ? QRect(area.left(), at, area.width(), kPaintBandSide)
                                : QRect(at, area.top(), kPaintBandSide, area.height());
        if (!shown.isEmpty() && !shown.intersects(device.mapRect(band)))
            continue;
        painter->save();
        painter->setClipRect(band, Qt::IntersectClip);
        paint();
        painter->restore();
    }
}
