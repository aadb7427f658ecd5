/*
 * Tests the polygon figure and its region variant through creation by clicks, drawing, edges
 * handed out as shapes, snap points, right-click vertex edits, side renumbering, storing and
 * reading, and the point limit. Most tests start from `Drawn`, which replays clicks and then trims
 * the point still under the pointer, as the view does when creation ends. After each vertex edit
 * the tests check that the click count stays one below the point count and that the primitive
 * holds one vertex per point.
 */
#include "common/test_support.h"
#include "figure_test_support.h"
#include "figures/fig_polygon.h"
#include "figures/shape_record.h"
#include "figures/snap_point.h"
#include "platform/command_ids.h"

#include <vector>

namespace {

class PolygonTest : public FigureTest {
protected:
    // Clicked at each point, then ended as the view ends it: the point
    // under the pointer is dropped.
    static std::unique_ptr<QvFigPolygon> Drawn(const std::vector<QvPoint>& vertices,
                                               int toolId = QvFigPolygon::ToolId) {
        // Each `Click` fixes the tracked point and appends a new one under the pointer, so n
        // clicks leave n + 1 points and n clicks.
        auto p = Make<QvFigPolygon>(toolId);
        EXPECT_TRUE(p);
        for (const QvPoint& v : vertices)
            EXPECT_FALSE(Click(*p, v));
        // Dropping the trailing pointer point from both counts leaves n vertices and n - 1 clicks,
        // the relation a read polygon also has (five points, four clicks).
        p->SetClickCount(p->GetClickCount() - 1);
        p->SetPointCount(p->GetPointCount() - 1);
        // Mapping to an empty frame and rebuilding makes the display points and primitive follow
        // the trimmed point list.
        p->MapToFrame(QvGRRect());
        p->BuildFromPoints();
        return p;
    }
    static std::vector<QvPoint> Vertices(const QvFigure& f) {
        std::vector<QvPoint> v;
        // Only the first `GetPointCount` defining points are copied, so comparisons ignore any
        // storage kept past the count.
        for (int i = 0; i < f.GetPointCount(); ++i)
            v.push_back(f.DefiningPoints()[i]);
        return v;
    }
    // Five vertices around a pentagon-like outline.
    const std::vector<QvPoint> five = {QvPoint(1000, 1000), QvPoint(5000, 1000),
                                       QvPoint(6000, 3000), QvPoint(3000, 4500),
                                       QvPoint(500, 3000)};
};

TEST_F(PolygonTest, EachClickFixesAVertexAndStartsTheNext) {
    auto p = Make<QvFigPolygon>(QvFigPolygon::ToolId);
    ASSERT_TRUE(p);
    // The first tracked point creates point 0; the click then fixes it and adds a second point at
    // the same place to follow the pointer.
    p->TrackCreatePoint(QvPoint(100, 100), {});
    EXPECT_EQ(p->GetPointCount(), 1);
    EXPECT_FALSE(p->CreateClick());
    EXPECT_EQ(p->GetPointCount(), 2);
    EXPECT_EQ(p->DefiningPoints()[1], QvPoint(100, 100));
    p->TrackCreatePoint(QvPoint(900, 100), {});
    EXPECT_FALSE(p->CreateClick());
    p->TrackCreatePoint(QvPoint(900, 700), {});
    EXPECT_EQ(p->GetClickCount(), 2);
    EXPECT_EQ(p->GetPointCount(), 3);
    EXPECT_EQ(Vertices(*p),
              (std::vector<QvPoint>{QvPoint(100, 100), QvPoint(900, 100), QvPoint(900, 700)}));
    EXPECT_TRUE(p->GetPoint(0).IsFar());
    EXPECT_EQ(p->GetDescription(), QStringLiteral("Polygon"));
}

TEST_F(PolygonTest, DrawsALineAnOpenLineOrTheFilledShape) {
    struct Case {
        std::vector<QvPoint> clicked; // the last is still under the pointer
        bool filled;
        const char* what;
    };
    const Case cases[] = {
        {{QvPoint(1000, 1000), QvPoint(5000, 4000)}, false, "two points: a line"},
        {{QvPoint(1000, 1000), QvPoint(5000, 1000), QvPoint(5000, 1000)},
         false,
         "just after the second click: the first edge only"},
        {{QvPoint(1000, 1000), QvPoint(5000, 1000), QvPoint(3000, 4000)}, true, "a triangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = Make<QvFigPolygon>(QvFigPolygon::ToolId);
        // All but the last point are clicked; the last is only tracked, so it is the rubber-band
        // point still under the pointer.
        for (size_t i = 0; i + 1 < c.clicked.size(); ++i)
            Click(*p, c.clicked[i]);
        p->TrackCreatePoint(c.clicked.back(), {});
        p->SetFillStyle(ID_FILL_SOLID);
        p->SetFillColour(RGB(0, 0, 255));
        HimetricPage page;
        page.Draw([&](CDC& dc) { DrawNormal(*p, dc); });
        // The two sample points cover both shapes: (3000, 2500) lies on the line to (5000, 4000),
        // and (3000, 1000) lies on the edge along y 1000.
        EXPECT_GT(page.InkIn(Square(page.Pixel(3000, 1000), 1, 1)) +
                      page.InkIn(Square(page.Pixel(3000, 2500), 1, 1)),
                  0);
        // (3000, 2000) is inside the triangle but on no edge, so it turns opaque blue only when
        // the shape is closed and filled.
        const QRgb inside = page.image.pixel(page.Pixel(3000, 2000));
        EXPECT_EQ(inside == 0xFF0000FFu, c.filled);
    }
    // A polygon of two points hits as its edge.
    auto two = Drawn({QvPoint(1000, 1000), QvPoint(5000, 1000)});
    // A tolerance of 60 accepts a point 50 off the edge and refuses one 100 off.
    EXPECT_TRUE(two->HitTest(QvPoint(3000, 1050), 60));
    EXPECT_FALSE(two->HitTest(QvPoint(3000, 1100), 60));
}

TEST_F(PolygonTest, EdgesAsShapesUpToNineteenPoints) {
    auto shapes = [](QvFigure& f, int part) {
        QvShapeList list;
        f.AddShapes(list, part);
        return list.GetCount();
    };
    std::vector<QvPoint> many;
    // The vertices zigzag between y 1000 and 2000, 100 apart in x, so no two edges coincide.
    for (int i = 0; i < 20; ++i)
        many.push_back(QvPoint(1000 + 100 * i, i % 2 ? 2000 : 1000));
    auto twenty = Drawn(many);
    // Part -1 asks for every edge; twenty vertices give none at all, while nineteen give one edge
    // per vertex, the closing edge included.
    EXPECT_EQ(shapes(*twenty, -1), 0);
    many.pop_back();
    auto nineteen = Drawn(many);
    EXPECT_EQ(shapes(*nineteen, -1), 19);

    auto p = Drawn(five);
    QvShapeList one;
    p->AddShapes(one, 3);
    ASSERT_EQ(one.GetCount(), 1);
    // Part k is the edge from vertex k to vertex k + 1; part 4 of five vertices is the closing
    // edge, which ends back at vertex 0.
    EXPECT_EQ(one[0].index1, 3);
    EXPECT_EQ(static_cast<const QvGRLine*>(one[0].shape.get())->p1, five[3]);
    EXPECT_EQ(static_cast<const QvGRLine*>(one[0].shape.get())->p2, five[4]);
    QvShapeList closing;
    p->AddShapes(closing, 4);
    ASSERT_EQ(closing.GetCount(), 1);
    EXPECT_EQ(static_cast<const QvGRLine*>(closing[0].shape.get())->p2, five[0]);
}

TEST_F(PolygonTest, SnapsToVerticesAndMidPointsAndBoundsHoldThem) {
    auto p = Drawn(five);
    QvSnapPointList list;
    p->AddSpecialPoints(list, 2);
    // Ten snap points are the five vertices and the five edge midpoints; the last is the middle of
    // (500, 3000)-(1000, 1000), which is (750, 2000).
    ASSERT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list[0].label, QStringLiteral("Vertex"));
    ExpectPoint(list[9].point, 750, 2000); // the closing edge's middle
    // The rectangle reaches a few units past the extreme vertices, x 500 to 6000 and y 1000 to
    // 4500.
    EXPECT_EQ(p->GetBoundRect(), CRect(497, 997, 6004, 4504));
}

TEST_F(PolygonTest, RightClickDeletesOrInsertsVertices) {
    struct Case {
        QvPoint click;
        std::vector<QvPoint> after;
        const char* what;
    };
    const Case cases[] = {
        {QvPoint(6100, 3150),
         {five[0], five[1], five[3], five[4]},
         "within 200 of vertex 2: deleted, the others in order"},
        {QvPoint(3000, 1050),
         {five[0], QvPoint(3000, 1000), five[1], five[2], five[3], five[4]},
         "near edge 0: a vertex on it after vertex 0"},
        {QvPoint(710, 1990),
         {five[0], five[1], five[2], five[3], five[4], QvPoint(750, 2000)},
         "near the closing edge: after the last vertex"},
        {QvPoint(3000, 2500),
         {five[0], five[1], five[2], five[3], five[4]},
         "far from every edge: nothing, never the far point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = Drawn(five);
        p->EditProperties(CPoint(int(c.click.x), int(c.click.y)), CPoint());
        EXPECT_EQ(Vertices(*p), c.after);
        // Both invariants must hold after deletion, insertion and the no-op alike.
        EXPECT_EQ(p->GetClickCount(), p->GetPointCount() - 1);
        EXPECT_EQ(p->Primitive().GetVertexCount(), p->GetPointCount());
    }
    // Three vertices stay: a click on one of them inserts instead.
    auto triangle = Drawn({five[0], five[1], five[2]});
    // The click is 50 from vertex 0, but with only three vertices left it inserts on edge 0 rather
    // than deleting.
    triangle->EditProperties(CPoint(1050, 1000), CPoint());
    EXPECT_EQ(triangle->GetPointCount(), 4);
}

// Side k runs from vertex k to the next.  After a vertex edit each side
// has the number of the side that now lies along it: a side cut in two
// gives the half at the point asked about, and the two sides at a vertex
// taken out give the side joining its neighbours.
TEST_F(PolygonTest, EachSideIsFoundAgainAfterAVertexEdit) {
    const QvVector none(0, 0);
    const struct {
        QvPoint click;
        LONG side;
        QvPoint at;
        QvVector along;
        LONG after;
        const char* what;
    } cases[] = {
        // A vertex put in at (3000, 1000) on side 0.
        {QvPoint(3000, 1050), 0, five[0], none, 0, "cut side, its start half"},
        {QvPoint(3000, 1050), 0, QvPoint(4000, 1000), none, 1, "cut side, its end half"},
        {QvPoint(3000, 1050), 0, QvPoint(3000, 1000), QvVector(1, 0), 1,
         "cut side at the new vertex, pointing on"},
        {QvPoint(3000, 1050), 0, QvPoint(3000, 1000), QvVector(-1, 0), 0,
         "cut side at the new vertex, pointing back"},
        {QvPoint(3000, 1050), 1, five[1], none, 2, "a side after the cut"},
        {QvPoint(3000, 1050), 4, five[0], none, 5, "the closing side"},
        // A vertex put in at (750, 2000) on the closing side.
        {QvPoint(710, 1990), 4, five[0], none, 5, "closing side cut, the half to vertex 0"},
        {QvPoint(710, 1990), 4, five[4], none, 4, "closing side cut, the half from the last"},
        {QvPoint(710, 1990), 3, five[3], none, 3, "a side before the cut"},
        // Vertex 2 taken out.
        {QvPoint(6100, 3150), 1, five[1], none, 1, "the side ending at it"},
        {QvPoint(6100, 3150), 2, five[3], none, 1, "the side starting at it"},
        {QvPoint(6100, 3150), 4, five[4], none, 3, "a side after it"},
        {QvPoint(6100, 3150), 0, five[0], none, 0, "a side before it"},
        // Vertex 0 taken out: the closing side and side 0 join.
        {QvPoint(1100, 1100), 4, five[4], none, 3, "the closing side"},
        {QvPoint(1100, 1100), 0, five[1], none, 3, "side 0"},
        {QvPoint(1100, 1100), 1, five[1], none, 0, "side 1"},
        {QvPoint(3000, 2500), 2, five[2], none, 2, "far from every edge: as it was"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = Drawn(five);
        p->EditProperties(CPoint(int(c.click.x), int(c.click.y)), CPoint());
        EXPECT_EQ(p->SideAfterVertexEdit(c.side, c.at, c.along), c.after);
        // Every part, and a part that is gone, stay what they are.
        EXPECT_EQ(p->SideAfterVertexEdit(-1, c.at, c.along), -1);
        EXPECT_EQ(p->SideAfterVertexEdit(-2, c.at, c.along), -2);
    }
}

TEST_F(PolygonTest, AReadPolygonCanLoseVertices) {
    auto p = Drawn(five);
    auto loaded = Load<QvFigPolygon>(Store(p.get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Vertices(*loaded), five);
    // A polygon read from a file keeps four clicks for five vertices, so its vertices can be
    // edited like those of a drawn one.
    EXPECT_EQ(loaded->GetClickCount(), 4);
    // (5000, 1000) is vertex 1 itself, so the right-click deletes it.
    loaded->EditProperties(CPoint(5000, 1000), CPoint());
    EXPECT_EQ(Vertices(*loaded), (std::vector<QvPoint>{five[0], five[2], five[3], five[4]}));
}

TEST_F(PolygonTest, TheCountStopsAt255WithNothingLost) {
    MessageRecorder recorder;
    auto p = Make<QvFigPolygon>(QvFigPolygon::ToolId);
    // Points lie on a grid 25 wide and 1000 apart, so none coincide.
    auto at = [](int i) { return QvPoint(1000 * (i % 25), 1000 * (i / 25)); };
    for (int i = 0; i < 254; ++i)
        Click(*p, at(i));
    EXPECT_TRUE(recorder.messages.empty());
    // 254 clicks plus the pointer point reach the limit of 255 points without a message.
    EXPECT_EQ(p->GetPointCount(), 255);
    // The click that needs a 256th point is refused and said so.
    p->TrackCreatePoint(at(254), {});
    // The refused click leaves both counts and every earlier point as they were, and only the
    // message is added.
    EXPECT_FALSE(p->CreateClick());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, QString::fromLatin1(QvFigPolygon::FullMessage));
    EXPECT_EQ(p->GetPointCount(), 255);
    EXPECT_EQ(p->GetClickCount(), 254);
    for (int i = 0; i < 254; ++i)
        ASSERT_EQ(p->DefiningPoints()[i], at(i)) << i;
    // All 255 go to a file and come back.
    auto loaded = Load<QvFigPolygon>(Store(p.get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Vertices(*loaded), Vertices(*p));
    // A full polygon takes no vertex by right-click either.
    loaded->EditProperties(CPoint(500, 30), CPoint());
    EXPECT_EQ(loaded->GetPointCount(), 255);
    EXPECT_EQ(recorder.messages.size(), 2u);
}

TEST_F(PolygonTest, RegionFillsButIsNoTarget) {
    // The region tool id makes `Make` build a `QvFigRegion` while keeping the polygon's
    // description.
    auto r = Drawn(five, QvFigRegion::ToolId);
    ASSERT_TRUE(dynamic_cast<QvFigRegion*>(r.get()));
    EXPECT_EQ(r->GetToolId(), QvFigRegion::ToolId);
    EXPECT_EQ(r->GetDescription(), QStringLiteral("Polygon"));
    // A region gives no hit, no vertex or edge snap points and no edge lines; `AddShapes` yields a
    // single shape of type 0 whatever part is asked.
    EXPECT_FALSE(r->HitTest(QvPoint(3000, 1000), 200));
    QvSnapPointList points;
    r->AddSpecialPoints(points, 2);
    r->AddPointOnFigure(QvPoint(3000, 1000), points, 2);
    EXPECT_EQ(points.GetCount(), 0);
    QvShapeList shapes;
    r->AddShapes(shapes, 2);
    ASSERT_EQ(shapes.GetCount(), 1);
    EXPECT_EQ(shapes[0].shape->GetType(), 0);
    // (6000, 3000) is vertex 2, yet a right-click on a region leaves its vertices unchanged.
    r->EditProperties(CPoint(6000, 3000), CPoint());
    EXPECT_EQ(Vertices(*r), five);
    r->SetFillStyle(ID_FILL_SOLID);
    r->SetFillColour(RGB(0, 0, 255));
    HimetricPage page;
    page.Draw([&](CDC& dc) { DrawNormal(*r, dc); });
    EXPECT_EQ(page.image.pixel(page.Pixel(3000, 2500)), 0xFF0000FFu);
    // It stores and opens back as a region.
    auto loaded = Load<QvFigure>(Store(r.get()));
    EXPECT_TRUE(dynamic_cast<QvFigRegion*>(loaded.get()));
}

} // namespace
