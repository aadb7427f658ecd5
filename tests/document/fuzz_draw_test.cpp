// The drawing harnesses paint what they read: every figure of a drawing
// kept among their inputs leaves ink on the harness's page where it stands,
// over the drawing's grid.
#include "common/test_support.h"
#include "document/lumbrel2_doc.h"
#include "document/lumbrel2_view.h"
#include "figures/figure.h"
#include "fuzz/fuzz_document.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The pixels of the harness's page within `bounds` (0.01 mm, y up) that
// are not paper.
int InkWithin(const QImage& page, const CRect& bounds) {
    const double k = double(kFuzzPixelsPerInch) / 2540;
    const QRect area =
        QRect(QPoint(int(std::min(bounds.left, bounds.right) * k),
                     int((Lumbrel2View::PageSize - std::max(bounds.top, bounds.bottom)) * k)),
              QPoint(int(std::max(bounds.left, bounds.right) * k),
                     int((Lumbrel2View::PageSize - std::min(bounds.top, bounds.bottom)) * k)))
            .intersected(page.rect());
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += page.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

TEST(FuzzDraw, EveryFigureOfTheSeedsLeavesInk) {
    const char* seeds[] = {
        "drawing/seed-every-kind.kw2",           "drawing/function-graph-shaded-grid.kw2",
        "drawing/number-line-intervals.kw2",     "drawing/stat-graph-bar.kw2",
        "drawing/graph-functions.kw2",           "drawing/graph-relations.kw2",
        "drawing/graph-inequalities.kw2",        "drawing/graph-picks.kw2",
        "drawing/graph-derivative-integral.kw2", "drawing/graph-axes-and-scale.kw2",
        "drawing/number-line-options.kw2",       "older/seed-graph.kw2",
    };
    for (const char* seed : seeds) {
        SCOPED_TRACE(seed);
        Lumbrel2Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/") +
                                       QString::fromLatin1(seed)));
        ASSERT_GT(doc.GetFigureCount(), 0);
        // Dots of the grid would be ink everywhere.
        doc.Grid().SetShown(false);
        const QImage& page = FuzzDraw(doc.Figures(), &doc);
        for (QvFigure* f : doc.Figures()) {
            SCOPED_TRACE(f->GetDescription().toStdString());
            EXPECT_GT(InkWithin(page, f->GetBoundRect()), 0);
        }
    }
    // The grid the file sets, under the figures.
    Lumbrel2Doc empty;
    ASSERT_TRUE(empty.OnOpenDocument(
        QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/drawing/seed-empty.kw2")));
    EXPECT_GT(InkWithin(FuzzDraw(empty.Figures(), &empty),
                        CRect(0, Lumbrel2View::PageSize, Lumbrel2View::PageSize, 0)),
              100);
}

} // namespace
