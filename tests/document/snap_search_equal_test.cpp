// The snap search keeps only its running best, keeps its caches figure by
// figure and makes crossings and common tangents only near the pointer;
// this holds it to the plain search that rebuilds every cache, stores every
// candidate and then picks, on a seeded random drawing, at every level,
// with and without a line being drawn, with and without the Line tool, and
// after edits the caches followed one figure at a time.
#include "document_test_support.h"
#include "figures/fig_ellipse.h"
#include "geometry/gr_circle.h"
#include "geometry/gr_line.h"
#include "geometry/snap_kind.h"
#include "platform/command_ids.h"
#include "shell/lumbrel2_app.h"

#include <algorithm>
#include <random>

namespace {

// Level handed out by the reader that SetUp installs, so assigning this variable switches the snap
// mode that the document and Store both read. The figures go in at 0, the caches are compared at 2
// and 3, and Store keeps nothing at any other value.
int g_mode = 3;

// What one search picked, in the fields compared against the document's QvSnapResult. With no
// winner it is the pointer itself, with an empty label, no figures, empty frames and snapped
// false.
struct Result {
    QvPoint point;
    QString label;
    QvFigure* figure1 = nullptr;
    QvFigure* figure2 = nullptr;
    QvGRRect frame1;
    QvGRRect frame2;
    bool snapped = false;
};

// Every cache made afresh from the figures, as a full rebuild made them:
// each figure's points (and, with the Line tool, its common tangents with
// every other circle), its shapes, and every crossing of two shapes.
struct Stored {
    QvSnapPointList points;
    QvShapeList shapes;
    QvSnapPointList crossings;
};

// Fills `stored` from nothing, whatever the document's caches hold. The level is the document's
// total part count, and it gates every kind and every Add call. Nothing is stored unless the mode
// is 2 or 3.
void Store(const Lumbrel2Doc& doc, bool lineTool, Stored& stored) {
    const int mode = QvGetMADLevel();
    if (mode != 2 && mode != 3)
        return;
    const int level = doc.GetTotalPartCount();
    // Common tangents count only while the Line tool is chosen and their kind passes at this
    // level, so the same drawing gives two different point caches.
    const bool tangents = lineTool && QvSnapKindPasses(QvSnap::TangentToBothCircles, level);
    QvSpecialPointList scratch;
    for (QvFigure* f : doc.Figures()) {
        // A figure that does not stand gives no points, no shapes and no tangents, and the inner
        // loop skips it as a partner too.
        if (!Lumbrel2Doc::FigureStands(f))
            continue;
        f->AddSpecialPoints(stored.points, level);
        f->AddShapes(stored.shapes, -1);
        auto* circle = dynamic_cast<const QvGRCircle*>(f->GetShape());
        // Only a figure whose shape is a circle starts the tangent pass; every other figure has
        // given its points and shapes by now.
        if (!tangents || !circle)
            continue;
        // Each ordered pair of distinct standing circles is visited, so (f, g) and (g, f) are both
        // stored, each with its own figure1 and figure2.
        for (QvFigure* g : doc.Figures()) {
            auto* other = dynamic_cast<const QvGRCircle*>(g->GetShape());
            if (g == f || !other || !Lumbrel2Doc::FigureStands(g))
                continue;
            // The scratch list is emptied before each pair, so each batch copied into the cache
            // holds only this pair's tangent points under this pair's figures.
            scratch.RemoveAll();
            QvAddCommonTangentPoints(*circle, *other, &scratch, level);
            for (int i = 0; i < scratch.GetCount(); ++i) {
                QvSnapPoint record(scratch[i]);
                record.figure1 = f;
                record.figure2 = g;
                stored.points.Add(record);
            }
        }
    }
    // Crossings need the Intersection kind at this level. Points and shapes stay stored even when
    // it fails.
    if (!QvSnapKindPasses(QvSnap::Intersection, level))
        return;
    // Each unordered pair of shapes, i before j, is crossed once, and no shape is crossed with
    // itself. With 5 shapes that makes 10 pairs.
    for (int i = 0; i < stored.shapes.GetCount(); ++i) {
        const QvShapeRecord& a = stored.shapes[i];
        for (int j = i + 1; j < stored.shapes.GetCount(); ++j) {
            const QvShapeRecord& b = stored.shapes[j];
            if (!a.shape || !b.shape)
                continue;
            scratch.RemoveAll();
            a.shape->AddIntersections(b.shape.get(), &scratch, level);
            for (int k = 0; k < scratch.GetCount(); ++k) {
                QvSnapPoint record(scratch[k]);
                record.figure1 = a.figure;
                record.figure2 = b.figure;
                // Each crossing takes the first frame of both shape records. The primitives are
                // kept so the bisector search can later test whether both are lines.
                record.frame1 = a.frame1;
                record.frame2 = b.frame1;
                record.primitive1 = a.shape.get();
                record.primitive2 = b.shape.get();
                stored.crossings.Add(record);
            }
        }
    }
}

// The search as it was before: every candidate is stored, then the cached
// points, the intersections and the candidates are scanned in that order.
// Keys are up, and `exclude` is a line under creation or nothing.  The
// crossings of figures with construction shapes go to `crossings` if given.
Result StoreEverything(Lumbrel2Doc& doc, const Stored& stored, QvPoint pointer, int level,
                       QvFigure* exclude, QvSnapPointList* crossings = nullptr) {
    // Everything found live is collected here and scored only at the end, after the two cached
    // lists.
    QvSnapPointList candidates;
    QvSnapPointList nearPoints;
    QvSpecialPointList scratch;
    QvShapeList shapes2;
    QvSnapPoint best;
    // `best` and `bestScore` run through three FindBest calls in a fixed order: cached points,
    // then cached crossings, then candidates. Each call starts from what the earlier ones left.
    double bestScore = 0.0;
    const QvSnapTable& kinds = QvGetSnapTable();
    const QvShapeList& shapes = stored.shapes;
    const int n = doc.GetTotalPartCount();
    // The excluded figure's point 1 is where construction shapes start from. With no line being
    // drawn it is Far(), and the construction block below is then skipped anyway.
    const QvPoint reference = exclude ? exclude->GetPoint(1) : QvPoint::Far();
    // Records whose point is a no-target value never become candidates.
    const auto add = [&](const QvSnapPoint& record) {
        if (!QvSpecialPointList::IsNoTarget(record.point))
            candidates.Add(record);
    };
    const auto make = [](QvPoint point, double priority, const QString& label) {
        QvSnapPoint record;
        record.point = point;
        record.priority = priority;
        record.label = label;
        return record;
    };
    // A shape record takes part only if it has a shape and does not belong to the figure being
    // drawn.
    const auto inSearch = [&](const QvShapeRecord& r) { return r.shape && r.figure != exclude; };

    QvPoint grid = pointer;
    // At level 0 or below the only candidate is the raw pointer, with priority 1 and the label
    // "Point", because everything else needs level 2. The result is then always the pointer,
    // snapped.
    if (level <= 0) {
        candidates.Add(make(pointer, 1.0, QStringLiteral("Point")));
    } else {
        // The grid is used only when its spacing is at least 1, or at least 2 for an isometric
        // grid. Otherwise the grid candidate is the pointer itself. At 500 square spacing a
        // pointer at (1010, 6020) gives (1000, 6000).
        if (doc.Grid().GetSpacing() >= (doc.Grid().IsIsometric() ? 2 : 1))
            grid = doc.Grid().NearestGridPoint(int(pointer.x), int(pointer.y));
        if (QvSpecialPointList::IsNoTarget(grid))
            grid = pointer;
        candidates.Add(
            make(grid, kinds[QvSnap::GridPoint].priority, kinds[QvSnap::GridPoint].name));
    }
    if (level > 1) {
        // Constructions from the line's start are made only while a line is being drawn and its
        // reference is a real point.
        if (exclude && !QvSpecialPointList::IsNoTarget(reference)) {
            // Every figure, the drawn one included, adds points seen from the reference, with the
            // drawn line passed along, and puts its guide shapes into shapes2.
            for (QvFigure* f : doc.Figures()) {
                f->AddSpecialPointsFrom(reference, candidates, exclude, n);
                f->AddGuideShapesFrom(reference, shapes2, n);
            }
            // Bisectors come only from a stored crossing of two lines that has positive priority
            // and lies exactly on the reference. Each such crossing gives up to two lines, and
            // empty bisectors are dropped.
            if (QvSnapKindPasses(QvSnap::AngleBisector, n)) {
                const QvSnapKind& kind = kinds[QvSnap::AngleBisector];
                const QvSnapPointList& derived = stored.crossings;
                for (int i = 0; i < derived.GetCount(); ++i) {
                    const QvSnapPoint& p = derived[i];
                    auto* a = dynamic_cast<const QvGRLine*>(p.primitive1);
                    auto* b = dynamic_cast<const QvGRLine*>(p.primitive2);
                    if (p.priority <= 0.0 || !(p.point == reference) || !a || !b)
                        continue;
                    for (const QvGRLine& bisector : {a->GetBisector1(*b), a->GetBisector2(*b)}) {
                        if (bisector.IsEmpty())
                            continue;
                        QvShapeRecord record;
                        record.SetShape(std::make_unique<QvGRLine>(bisector));
                        record.priority = kind.priority;
                        record.label = kind.name;
                        record.figure = p.figure1;
                        record.figure2 = p.figure2;
                        record.frame1 = p.frame1;
                        record.frame2 = p.frame2;
                        shapes2.Add(record);
                    }
                }
            }
        }
        // Only the stored shapes are searched here. The construction shapes in shapes2 follow in
        // their own loop.
        const bool gridOnFigure = QvSnapKindPasses(QvSnap::GridPointOnFigure, n);
        for (int i = 0; i < shapes.GetCount(); ++i) {
            const QvShapeRecord& r = shapes[i];
            if (!inSearch(r) || !r.figure)
                continue;
            // A grid point lying on a figure becomes its own candidate, framed by that shape
            // record.
            if (gridOnFigure && r.figure->IsOn(grid)) {
                const QvSnapKind& kind = kinds[QvSnap::GridPointOnFigure];
                QvSnapPoint record = make(grid, kind.priority, kind.name);
                record.frame1 = r.frame1;
                record.frame2 = r.frame2;
                add(record);
            }
            // Within 200 units of a figure, its nearest points to the pointer are added. The list
            // is emptied first so no earlier figure's points are added twice.
            if (r.figure->HitTest(pointer, 200.0)) {
                nearPoints.RemoveAll();
                r.figure->AddPointOnFigure(pointer, nearPoints, n);
                for (int k = 0; k < nearPoints.GetCount(); ++k) {
                    QvSnapPoint record = nearPoints[k];
                    record.frame1 = r.frame1;
                    record.frame2 = r.frame2;
                    add(record);
                }
            }
        }
        for (int i = 0; i < shapes2.GetCount(); ++i) {
            const QvShapeRecord& s = shapes2[i];
            // Construction shapes are tested extended, past their ends. A grid point on one is
            // labelled with the kind's name followed by the shape's label.
            if (QvSnapKindPasses(QvSnap::GridPointOn, n) && s.shape->IsOnExtended(grid)) {
                const QvSnapKind& kind = kinds[QvSnap::GridPointOn];
                QvSnapPoint record = make(grid, kind.priority, kind.name + s.label);
                record.frame1 = s.frame1;
                record.frame2 = s.frame2;
                add(record);
            }
            if (QvSnapKindPasses(QvSnap::PointOnShape, n) &&
                s.shape->HitTestExtended(pointer, 200.0)) {
                // The nearest point on a construction shape keeps that shape's own priority and
                // label, not the kind's.
                QvSnapPoint record = make(s.shape->NearestPoint(pointer), s.priority, s.label);
                record.frame1 = s.frame1;
                record.frame2 = s.frame2;
                add(record);
            }
        }
        // Crossings of search shapes with construction shapes. figure2 and frame2 come from the
        // construction record, whose frame1 is used.
        if (QvSnapKindPasses(QvSnap::IntersectionOfFigureAnd, n)) {
            const QvSnapKind& kind = kinds[QvSnap::IntersectionOfFigureAnd];
            for (int i = 0; i < shapes.GetCount(); ++i) {
                const QvShapeRecord& r = shapes[i];
                if (!inSearch(r))
                    continue;
                for (int j = 0; j < shapes2.GetCount(); ++j) {
                    const QvShapeRecord& s = shapes2[j];
                    scratch.RemoveAll();
                    r.shape->AddIntersections(s.shape.get(), &scratch, n);
                    for (int k = 0; k < scratch.GetCount(); ++k) {
                        QvSnapPoint record =
                            make(scratch[k].point, kind.priority, kind.name + s.label);
                        record.figure1 = r.figure;
                        record.figure2 = s.figure;
                        record.frame1 = r.frame1;
                        record.frame2 = s.frame1;
                        add(record);
                        // The optional out list receives every such crossing, including those that
                        // `add` drops as no-target. The test later filters far-off points itself.
                        if (crossings)
                            crossings->Add(record);
                    }
                }
            }
        }
        // Cached points and crossings take part only at level 2 and above, and the excluded figure
        // is passed to both calls.
        stored.points.FindBest(pointer, best, bestScore, exclude);
        stored.crossings.FindBest(pointer, best, bestScore, exclude, true);
    }
    // The candidates are scored last at every level. At level 1 this means only the grid
    // candidate.
    candidates.FindBest(pointer, best, bestScore, exclude);

    Result result;
    result.point = pointer;
    // A winner must have positive priority. Frames are copied out of the record when it points to
    // one, and are empty rectangles otherwise.
    if (best.priority > 0.0) {
        result = {best.point,
                  best.label,
                  best.figure1,
                  best.figure2,
                  best.frame1 ? *best.frame1 : QvGRRect(),
                  best.frame2 ? *best.frame2 : QvGRRect(),
                  true};
    }
    return result;
}

// Frames must match corner by corner, exactly and with no tolerance.
bool SameFrame(const QvGRRect& a, const QvGRRect& b) {
    for (int i = 0; i < 4; ++i) {
        if (a.corner[i].x != b.corner[i].x || a.corner[i].y != b.corner[i].y)
            return false;
    }
    return true;
}

class SnapSearchEqualTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The reader returns g_mode, and the reader that was there before is kept for TearDown.
        m_previousReader = QvSetMADLevelReader([] { return g_mode; });
        // Square grid points every 500 units. The pointers at (500 i, 500 (i % 4)) fall exactly on
        // them, giving ties between the grid and figures.
        doc.Grid().SetSpacing(500);
        doc.Grid().SetIsometric(false);
    }
    void TearDown() override { QvSetMADLevelReader(m_previousReader); }

    Lumbrel2App app;
    Lumbrel2Doc doc;
    QvMADLevelReader m_previousReader;
};

// Lines and circles crowded into a small page so that figures, their
// constructions and their crossings lie close together; pointers at random,
// on the crossings, on figure ends and on exact grid points (ties).
TEST_F(SnapSearchEqualTest, RunningBestPicksWhatTheStoredListPicks) {
    // A fixed seed gives the same drawing and pointers on every run.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coord(0.0, 12000.0);
    std::uniform_real_distribution<double> radius(100.0, 3000.0);
    const auto randomPoint = [&] {
        return QvPoint(std::round(coord(random)), std::round(coord(random)));
    };
    // Mostly lines and circles; now and then an arc or an ellipse (outlined
    // by curves) or a point.
    const auto randomFigure = [&](int i) {
        const QvPoint a = randomPoint();
        // Every third figure is a circle: 20 of the 60. This test comes first, so at i = 14 (14 %
        // 10 == 4) a circle is made rather than an arc.
        if (i % 3 == 2)
            return MakeCircle(a, std::round(radius(random)));
        int tool = 0;
        if (i % 10 == 4)
            tool = ID_DRAW_ARC_3P; // arc through three points
        else if (i % 10 == 7)
            tool = ID_DRAW_ELLIPSE_AP; // ellipse on an axis, through a point
        else if (i % 20 == 9)
            tool = ID_DRAW_POINT; // point
        if (tool) {
            std::unique_ptr<QvFigure> f = QvFigure::CreateForTool(tool);
            const QvPoint b = randomPoint();
            // The third point is the midpoint of a and b lifted by (300, 400), so it is not simply
            // halfway between them.
            const QvPoint c = (a + (b - a) * 0.5) + QvVector(300, 400);
            bool done = false;
            // Clicks go in at a, b and c until CreateClick reports the figure done. A figure that
            // never finishes is dropped, and a line from a is made instead.
            for (const QvPoint& p : {a, b, c}) {
                f->TrackCreatePoint(p, {});
                if ((done = f->CreateClick()))
                    break;
            }
            if (done)
                return f.release();
        }
        return MakeLine(a, randomPoint());
    };
    g_mode = 0;
    for (int i = 0; i < 60; ++i)
        doc.AddFigure(randomFigure(i));
    const auto curved = std::count_if(doc.Figures().begin(), doc.Figures().end(), [](auto* f) {
        return f->GetToolId() == ID_DRAW_ARC_3P || f->GetToolId() == ID_DRAW_ELLIPSE_AP;
    });
    // More than four arcs and ellipses must be made, so curves take part in the comparison.
    EXPECT_GT(curved, 4);
    // The line under creation starts on a figure end, so perpendiculars,
    // tangents, equal lengths and bisectors all join in.
    std::unique_ptr<QvFigure> drawn = QvFigure::CreateForTool(QvFigLine::ToolId);
    // One click fixes the drawn line's start on figure 0's first point. The line is never added to
    // the document; it is only passed in as the excluded figure.
    drawn->TrackCreatePoint(doc.Figures()[0]->GetPoint(0), {});
    drawn->CreateClick();

    int compared = 0;
    int onFigure = 0;
    int onGuide = 0;
    int onTangent = 0;
    // Each call rebuilds the expected caches from the figures. It then compares both searches for
    // every pointer at every level, with and without the drawn line.
    const auto compare = [&](int mode, bool lineTool) {
        Stored stored;
        Store(doc, lineTool, stored);
        std::vector<QvPoint> pointers;
        for (int i = 0; i < 25; ++i)
            pointers.push_back(randomPoint());
        const QvSnapPointList& crossings = stored.crossings;
        // Up to 20 crossings, each moved by (+3, -2) so the pointer lies beside the crossing
        // rather than on it.
        for (int i = 0; i < crossings.GetCount() && i < 20; ++i)
            pointers.emplace_back(std::round(crossings[i].point.x) + 3,
                                  std::round(crossings[i].point.y) - 2);
        // On and beside crossings of the drawn line's construction shapes
        // with the figures.
        QvSnapPointList guided;
        // A search at level 3 is run only to gather the crossings of construction shapes with
        // figures. Its result is thrown away.
        StoreEverything(doc, stored, QvPoint(0, 0), 3, drawn.get(), &guided);
        // The step keeps the count near 30. With 300 crossings every 10th is taken; with fewer
        // than 30 all of them are. Each gives a pointer on the crossing and one at (-60, +45) from
        // it.
        for (int i = 0; i < guided.GetCount(); i += std::max(1, guided.GetCount() / 30)) {
            const QvPoint& p = guided[i].point;
            pointers.emplace_back(std::round(p.x), std::round(p.y));
            pointers.emplace_back(std::round(p.x) - 60, std::round(p.y) + 45);
        }
        // Near common tangents of circle pairs.
        const QString tangent = QStringLiteral("Tangent to both circles");
        // Up to 15 common tangent points are taken, each with a pointer 20 units to its right.
        for (int i = 0, taken = 0; i < stored.points.GetCount() && taken < 15; ++i) {
            if (stored.points[i].label != tangent)
                continue;
            pointers.emplace_back(std::round(stored.points[i].point.x) + 20,
                                  std::round(stored.points[i].point.y));
            ++taken;
        }
        for (int i = 0; i < 10; ++i)
            pointers.push_back(doc.Figures()[size_t(i)]->GetPoint(0));
        // Exact grid points: (0, 0), (500, 500), (1000, 1000), (1500, 1500), (2000, 0) and so on.
        for (int i = 0; i < 10; ++i)
            pointers.emplace_back(500.0 * i, 500.0 * (i % 4));

        for (QvFigure* exclude : {static_cast<QvFigure*>(nullptr), drawn.get()}) {
            for (int level : {0, 1, 2, 3}) {
                for (const QvPoint& p : pointers) {
                    // A crossing far off the page is no place a pointer can be.
                    if (std::abs(p.x) > 1e6 || std::abs(p.y) > 1e6)
                        continue;
                    // Both searches get the same whole-unit pointer, cut to int.
                    const int x = int(p.x), y = int(p.y);
                    // Snap references are cleared before each search, so each document search
                    // starts as the plain search does, with no references.
                    doc.ClearSnapReferences();
                    const QvSnapResult found = doc.FindSnapPoint(x, y, level, exclude, 1, {});
                    const Result want = StoreEverything(doc, stored, QvPoint(x, y), level, exclude);
                    SCOPED_TRACE(testing::Message()
                                 << "mode " << mode << " line tool " << lineTool << " level "
                                 << level << " exclude " << (exclude != nullptr) << " at " << x
                                 << ", " << y);
                    // The point, the snapped flag, the label and both figures must all agree.
                    EXPECT_EQ(found.point.x, want.point.x);
                    EXPECT_EQ(found.point.y, want.point.y);
                    EXPECT_EQ(found.snapped, want.snapped);
                    if (want.label.isEmpty())
                        EXPECT_TRUE(found.label.isEmpty());
                    else
                        EXPECT_EQ(found.label, want.label);
                    EXPECT_EQ(found.figure1, want.figure1);
                    EXPECT_EQ(found.figure2, want.figure2);
                    // The document keeps the figures for the highlight.
                    EXPECT_EQ(doc.SnapFigure1(), want.figure1);
                    EXPECT_EQ(doc.SnapFigure2(), want.figure2);
                    // Frames are only reported with a snap.
                    if (want.snapped) {
                        EXPECT_TRUE(SameFrame(found.frame1, want.frame1));
                        EXPECT_TRUE(SameFrame(found.frame2, want.frame2));
                    }
                    ++compared;
                    // The counters check that the pointers really reached figures, constructions
                    // and tangents rather than only grid points.
                    if (want.figure1)
                        ++onFigure;
                    if (want.label.startsWith(QStringLiteral("Intersection Of Figure and ")))
                        ++onGuide;
                    if (want.label == tangent)
                        ++onTangent;
                }
            }
        }
    };

    for (int mode : {2, 3}) {
        g_mode = mode;
        // Each mode rebuilds the caches once. The tool then changes between the two comparisons
        // without a rebuild.
        doc.RebuildPointCaches();
        for (bool lineTool : {false, true}) {
            // Choosing a tool only tells the caches whether tangents count.
            doc.OnSelectTool(lineTool ? QvFigLine::ToolId : ID_DRAW_SELECT);
            compare(mode, lineTool);
        }
    }
    // Edits the caches follow one figure at a time: figures added, moved
    // (nudged as one undo level) and deleted.
    g_mode = 3;
    // After one rebuild at mode 3, the edits below reach the document's caches only through
    // AddFigure, MoveSelection and DeleteSelection. compare still rebuilds its own expected caches
    // from nothing each time.
    doc.RebuildPointCaches();
    for (int round = 0; round < 3; ++round) {
        // The figures are made with indices round to round + 3, so for example round 0 adds a
        // circle at index 2.
        for (int i = 0; i < 4; ++i)
            doc.AddFigure(randomFigure(i + round));
        doc.ClearSelection();
        // Figures 5, 12 and 19 are moved in turn. The x offset is a rounded coordinate divided by
        // 10, which is 0 to 1200 units, and y moves by -350.
        doc.AddToSelection(doc.GetFigure(5 + round * 7));
        doc.MoveSelection(QvVector(std::round(coord(random)) / 10, -350));
        doc.ClearSelection();
        // Figures 3, 4 and 5 are deleted in the three rounds, counted after the earlier deletions.
        doc.AddToSelection(doc.GetFigure(3 + round));
        doc.DeleteSelection();
        for (bool lineTool : {false, true}) {
            doc.OnSelectTool(lineTool ? QvFigLine::ToolId : ID_DRAW_SELECT);
            compare(3, lineTool);
        }
    }
    // The drawing must reach figure snaps, not only the grid.
    EXPECT_GT(onFigure, compared / 10);
    EXPECT_GT(onGuide, 20);
    EXPECT_GT(onTangent, 5);
}

} // namespace
