// The primitive base, guide-shape records, and the crossings of a type
// code without its class.
#include "geometry/gr_base.h"
#include "geometry/gr_bezier.h"
#include "geometry/gr_circle.h"
#include "geometry/gr_line.h"
#include "geometry/gr_triangle.h"
#include "geometry_test_support.h"

#include <vector>

TEST(QvGRBase, BarePrimitiveHasNoGeometry) {
    // The bare base reports one fixed large distance whatever the point, so a tolerance of 1e12
    // falls short of it, while QV_FAR reaches it because the hit test accepts equality.
    ScopedMADLevel mode(3);
    QvGRBase base;
    base.type = 7;
    QvPoint p(12, 34);
    EXPECT_EQ(base.DistanceTo(p), 1000000000001.2);
    EXPECT_FALSE(base.HitTest(p, 1e12));
    EXPECT_TRUE(base.HitTest(p, QV_FAR)); // <=
    EXPECT_FALSE(base.HitTestExtended(p, 1e12));
    EXPECT_TRUE(PointNear(base.NearestPoint(p), p, 0));
    EXPECT_TRUE(base.IsEmpty());
    EXPECT_FALSE(base.IsOn(p));
    EXPECT_FALSE(base.IsOnExtended(p));
    // A bare base does not match even itself, so a match needs a subclass that says yes.
    EXPECT_FALSE(base.Matches(base));

    QvSpecialPointList points;
    QvGuideShapeList shapes;
    QvGRLine line(0, 0, 10, 0);
    // Each of these appenders on the base adds nothing; the two counts below show that no snap
    // point or guide record came from any of them.
    base.AddSnapPoints(&points, 0);
    base.AddIntersections(&line, &points, 0);
    base.AddExtendedIntersections(&line, &points, 0);
    base.AddPointSnapPoints(&p, &points, 1, 0);
    base.AddSnapPointsReserved(0, 0, 0);
    base.AddGuideShapes(&p, &shapes, 0);
    base.AddGuideShapesWith(&line, &shapes, 0);
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_EQ(shapes.GetCount(), 0);

    // Cloning the base keeps its runtime class and copies the type code, here 7, rather than
    // resetting it.
    std::unique_ptr<QvGRBase> clone = base.Clone();
    EXPECT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(QvGRBase));
    EXPECT_EQ(clone->type, 7);
    QvGRBase other;
    // AssignType takes the code of the line passed in, which is 1.
    other.AssignType(line);
    EXPECT_EQ(other.type, 1);
}

TEST(QvGRBase, BaseTestsGoThroughTheVirtualDistance) {
    // A class that overrides only DistanceTo gets working hit and on-tests.
    struct Fixed : QvGRBase {
        double d;
        explicit Fixed(double distance) : d(distance) {}
        double DistanceTo(QvPoint) const override { return d; }
    };
    EXPECT_TRUE(Fixed(5).HitTest(QvPoint(), 5));
    EXPECT_FALSE(Fixed(5).HitTest(QvPoint(), 4.999));
    EXPECT_TRUE(Fixed(1e-8).IsOn(QvPoint()));
    EXPECT_FALSE(Fixed(1.1e-8).IsOn(QvPoint()));
    EXPECT_TRUE(Fixed(1e-8).IsOnExtended(QvPoint()));
}

// Each named class must be found by name, store schema 1, name its parent, create an object that
// is a QvGRBase, and carry the listed type code (0, 1 or 2).
TEST(QvGRBase, RunTimeClassRecordsAndTypeCodes) {
    struct Row {
        const char* name;
        CRuntimeClass* base;
        int type;
    } rows[] = {
        {"QvGRBase", RUNTIME_CLASS(CObject), 0},
        {"QvGRLine", RUNTIME_CLASS(QvGRBase), 1},
        {"QvGRCircle", RUNTIME_CLASS(QvGRBase), 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRuntimeClass* cls = CRuntimeClass::FromName(r.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->StoredSchema(), 1);
        EXPECT_EQ(cls->m_pfnGetBaseClass(), r.base);
        std::unique_ptr<CObject> object(cls->CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(QvGRBase)));
        EXPECT_EQ(static_cast<QvGRBase*>(object.get())->GetType(), r.type);
    }
}

namespace {
// A shape that counts its live instances, to follow the guide records'
// ownership.
struct CountedShape : QvGRBase {
    // Constructions, copies included, raise live and destruction lowers it, so a clone or a leak
    // shows in the count.
    static int live;
    CountedShape() { ++live; }
    CountedShape(const CountedShape& o) : QvGRBase(o) { ++live; }
    ~CountedShape() override { --live; }
    std::unique_ptr<QvGRBase> Clone() const override {
        return std::make_unique<CountedShape>(*this);
    }
};
int CountedShape::live = 0;
} // namespace

// Copying a record clones its shape, giving 2 and then 3 live. Moving one hands over the same
// pointer, leaves the source empty and creates nothing. Leaving the scope must bring the count
// back to 0.
TEST(QvGuideShape, CopiesCloneMovesHandOver) {
    CountedShape::live = 0;
    {
        QvGuideShape a;
        a.shape = std::make_unique<CountedShape>();
        a.priority = 1.3;
        a.label = QStringLiteral("Parallel to line");
        a.data = 42;
        QvGuideShape b(a);
        EXPECT_NE(b.shape, a.shape);
        EXPECT_EQ(CountedShape::live, 2);
        EXPECT_EQ(b.priority, 1.3);
        EXPECT_EQ(b.label, a.label);
        EXPECT_EQ(b.data, 42);
        QvGuideShape c;
        c = a;
        EXPECT_EQ(CountedShape::live, 3);
        // Assigning a record to itself keeps its shape.
        const QvGuideShape& itself = c;
        // Self-assignment must neither lose the shape nor clone it; the count stays at 3.
        c = itself;
        ASSERT_NE(c.shape, nullptr);
        EXPECT_EQ(CountedShape::live, 3);

        const QvGRBase* kept = a.shape.get();
        QvGuideShape d(std::move(a));
        EXPECT_EQ(d.shape.get(), kept);
        EXPECT_EQ(a.shape, nullptr);
        EXPECT_EQ(CountedShape::live, 3);
    }
    EXPECT_EQ(CountedShape::live, 0);
}

TEST(QvGuideShapeList, HoldsTheOnlyShapeAndDeletesIt) {
    // The count is reset because it is static and an earlier test may have left it nonzero.
    CountedShape::live = 0;
    {
        QvGuideShapeList list;
        for (int i = 0; i < 25; ++i) // past the first 20
            QvAppendGuideShape(&list, std::make_unique<CountedShape>(), 2.1,
                               QStringLiteral("Line through centre"));
        EXPECT_EQ(list.GetCount(), 25);
        // QvAppendGuideShape moves each shape in, so the list holds the only instance of each one.
        EXPECT_EQ(CountedShape::live, 25); // the list's shapes, nothing else
        EXPECT_EQ(list[24].label, QStringLiteral("Line through centre"));
        EXPECT_EQ(list[24].priority, 2.1);
        // DeleteAll destroys every shape the list owns, not just its records.
        list.DeleteAll();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(CountedShape::live, 0);

        QvGuideShape local;
        local.shape = std::make_unique<CountedShape>();
        // Add copies the record, so the shape is cloned and the local record keeps its own.
        list.Add(local);
        EXPECT_EQ(CountedShape::live, 2); // the local record's and the list's
    }
    EXPECT_EQ(CountedShape::live, 0); // the list deleted its own
}

// ------------------------------------------------ codes without their class

namespace {
// The line's (and the triangle's) type code on a class that is neither.
struct CodeOneShape : QvGRBase {
    // This code belongs to other classes, so dispatch that trusted the code alone would read this
    // object as a shape it is not.
    CodeOneShape() { type = QvGRType::Triangle; }
};

// The curve's type code on a class that is no curve.
struct CodeFiveShape : QvGRBase {
    CodeFiveShape() { type = QvGRType::BezierCurve; }
};
} // namespace

// Each real kind is crossed with both strangers, in both orders, plain and extended, and with the
// line's guide shapes. If any crossing read the code instead of the class, points would be added
// to the list.
TEST(CrossKindDispatch, ACodeWithoutItsClassMeetsNothing) {
    // A type code is never read as a class the object is not: the
    // crossings ask for the class behind the code.
    ScopedMADLevel mode(2);
    CodeOneShape codeOne;
    CodeFiveShape codeFive;
    QvGRLine line(200, -100, 200, 500);
    QvGRCircle circle;
    circle.centre = QvPoint(0, 0);
    circle.radius = 300;
    QvGRBezierCurve curve;
    curve.AddPoint(QvPoint(-500, 0));
    curve.AddPoint(QvPoint(500, 0));
    // The curve needs its control points worked out before it can be crossed.
    curve.ComputeControlPoints(false, QvGRBezierCurve::SmoothFactor);
    QvGRTriangle triangle;
    triangle.vertices[0] = QvPoint(0, 0);
    triangle.vertices[1] = QvPoint(400, 0);
    triangle.vertices[2] = QvPoint(0, 300);
    const QvGRBase* kinds[] = {&line, &circle, &curve, &triangle};

    QvSpecialPointList list;
    for (const QvGRBase* stranger :
         {static_cast<const QvGRBase*>(&codeOne), static_cast<const QvGRBase*>(&codeFive)}) {
        for (const QvGRBase* shape : kinds) {
            shape->AddIntersections(stranger, &list, 0);
            shape->AddExtendedIntersections(stranger, &list, 0);
            stranger->AddIntersections(shape, &list, 0);
            stranger->AddExtendedIntersections(shape, &list, 0);
        }
    }
    EXPECT_EQ(list.GetCount(), 0);
    QvGuideShapeList shapes;
    line.AddGuideShapesWith(&codeOne, &shapes, 0);
    EXPECT_EQ(shapes.GetCount(), 0);
}
