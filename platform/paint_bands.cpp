#include "platform/paint_bands.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

void PaintInBands(QPainter* painter, const QRect& area, const std::function<void()>& paint) {
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
        device.dy() != std::floor(device.dy())) {
        paint();
        return;
    }
    const QPoint offset(int(device.dx()), int(device.dy()));
    // What is repainted: all of the area, or a part, as under a button.
    const QPaintEngine* engine = painter->paintEngine();
    const QRegion shown = engine ? engine->systemClip() : QRegion();
    const QRect drawn = shown.isEmpty() ? area : shown.boundingRect().translated(-offset) & area;
    // Below this a fill never reaches the pool.
    if (std::max(drawn.width(), drawn.height()) < kPaintBandSide * 3 / 2) {
        paint();
        return;
    }
    const bool rows = area.height() >= area.width();
    const int end = rows ? area.bottom() : area.right();
    for (int at = rows ? area.top() : area.left(); at <= end; at += kPaintBandSide) {
        const QRect band = rows ? QRect(area.left(), at, area.width(), kPaintBandSide)
                                : QRect(at, area.top(), kPaintBandSide, area.height());
        if (!shown.isEmpty() && !shown.intersects(band.translated(offset)))
            continue;
        painter->save();
        painter->setClipRect(band, Qt::IntersectClip);
        paint();
        painter->restore();
    }
}
