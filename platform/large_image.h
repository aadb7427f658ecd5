#pragma once
// Images of many megabytes that are drawn afresh: the page a view keeps.

#include <QImage>

// An image of `size` and `format`, its pixels not yet set, in memory the
// kernel may map with large pages where it allows them.  A fresh image
// otherwise takes a page fault for every 4 KB first drawn on, which for a
// page of a few megabytes costs more than drawing its grid.  Copies share
// the memory as QImage copies do; it is freed with the last of them.
// Falls back to an ordinary image where the memory cannot be had this way.
QImage LargeImage(const QSize& size, QImage::Format format);
