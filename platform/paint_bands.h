#pragma once
// Qt's raster engine hands every blended fill of about 96 spans or more (a
// gradient over that many rows, a translucent line that many pixels long) to
// its thread pool and waits for it; waking the pool's threads costs far more
// than such fills do.  Drawing a long control in bands across its length,
// each through the painter's clip, keeps the fills on this thread.

#include <QRect>

#include <functional>

class QPainter;

// The width of one band, in device pixels.
constexpr int kPaintBandSide = 64;

// Calls `paint` once per band of `area` (in the painter's coordinates): rows
// of a tall area, columns of a wide one, the painter clipped to the band.
// Calls it once, unclipped, when `area` or the part of it repainted is short,
// or the painter is scaled or rotated, where a band's edge would fall between
// device pixels.  Rows give
// exactly the pixels of one drawing; so do columns, except a gradient that
// changes along a row, whose spans the bands start anew.  `paint` must draw
// inside `area` only and leave the painter's clip as it found it.
void PaintInBands(QPainter* painter, const QRect& area, const std::function<void()>& paint);
