#pragma once
// Qt's raster engine hands every blended fill of about 96 spans or more (a
// gradient over that many rows, a translucent line that many pixels long
// drawn pixel by pixel under a widget's clip) to its thread pool and waits
// for it; waking the pool's threads costs far more than such fills do.
// Drawing a tall control in bands of rows, each through the painter's clip,
// and a wide one under a clip of one rectangle, keeps the fills on this
// thread.

#include <QRect>

#include <functional>

class QPainter;

// The width of one band, in device pixels.
constexpr int kPaintBandSide = 64;

// Calls `paint` once per band of rows of `area` (in the painter's
// coordinates), the painter clipped to the band.  Calls it once, clipped to
// `area`, when the part repainted has fewer rows than a band and a half;
// once, unclipped, when it is small both ways, or the painter is scaled or
// rotated, where a band's edge would fall between device pixels.  Either
// way it gives exactly the pixels of one drawing.  `paint` must draw inside
// `area` only and leave the painter's clip as it found it.
void PaintInBands(QPainter* painter, const QRect& area, const std::function<void()>& paint);

// Like PaintInBands for a tall area, but each band of kPaintBandSide rows is
// drawn into an image of its own and copied into place: for drawing that sets its own
// clip, which would replace a band's clip.  `paint` gets the band's painter,
// translated so that it draws in the caller's coordinates, and the band.  It
// must paint every pixel of the band opaquely, so that nothing it leaves
// depends on what lay beneath, and may leave out what lies wholly outside
// the band.  Where PaintInBands would draw once, and for a wide area, it is
// called once with the caller's painter and the whole area, clipped to the
// area where the painter draws whole pixels: under a clip of one rectangle
// Qt writes thin lines straight into the image, not as spans for its pool.
void PaintInImageBands(QPainter* painter, const QRect& area,
                       const std::function<void(QPainter*, const QRect&)>& paint);
