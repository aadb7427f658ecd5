// Curve analysis: the intercepts, turning points and inflections found
// while a function is sampled, the kinds of x-of-y curves, the cap of the
// list, and the label line of a picked point.  Expected points are worked
// out by hand (roots of x^2 - 4, stationary points of x^3 - 3x, ...).
#include "common/recording_device.h"
#include "graphs/function.h"
#include "graphs/graph.h"
#include "platform/dc.h"
#include "platform/qt_convert.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double S = 1000000000001.5;
constexpr COLORREF kBlue = RGB(0, 0, 200);

// A function on the window low..high along x and bottom..top along y, in a
// 1000 x 1000 rectangle.
std::unique_ptr<QvFunction> AnalysedOn(const char* expression, const char* domain, int angle,
                                       double low, double high, double bottom, double top) {
    auto f = std::make_unique<QvFunction>();
    f->data.expression = QString::fromLatin1(expression);
    f->data.caption = f->data.expression;
    f->data.rangeText = QString::fromLatin1(domain);
    f->data.dirty = 1;
    f->data.m_Color = kBlue;
    f->data.decimalChar = '.';
    f->SetRange(low, high, bottom, top, angle);
    f->data.plotTopLeft = CPoint(0, 0);
    f->data.plotBottomRight = CPoint(1000, 1000);
    QImage image(10, 10, QImage::Format_RGB32);
    CDC dc(&image);
    f->Plot(&dc);
    return f;
}

// A function on the window -w..w both ways.
std::unique_ptr<QvFunction> Analysed(const char* expression, const char* domain = "", int angle = 1,
                                     double w = 10.0) {
    return AnalysedOn(expression, domain, angle, -w, w, -w, w);
}

// The offered points (kind not 6).
std::vector<QvAnalysedPoint> Offered(const QvFunction& f) {
    std::vector<QvAnalysedPoint> points;
    for (int i = 0; i < f.analysedCount; ++i)
        if (f.analysedPoints[i].kind != 6)
            points.push_back(f.analysedPoints[i]);
    return points;
}

int Find(const QvFunction& f, int kind, double x, double y, double tolerance) {
    for (int i = 0; i < f.analysedCount; ++i) {
        const QvAnalysedPoint& p = f.analysedPoints[i];
        if (p.kind == kind && std::fabs(p.x - x) < tolerance && std::fabs(p.y - y) < tolerance)
            return i;
    }
    return -1;
}

TEST(CurveAnalysis, PointsOfKnownCurves) {
    // Worked by hand: x^2 - 4 = 0 at +-2, its vertex (0, -4); x^3 - 3x has
    // f' = 3x^2 - 3 = 0 at +-1 (f = 2, -2) and f'' = 6x = 0 at 0.
    struct Expect {
        int kind;
        double x, y;
    };
    struct Case {
        const char* text;
        std::vector<Expect> points;
        size_t offered;
    } cases[] = {
        {"Y=X^2-4", {{3, 0, -4}, {4, -2, 0}, {4, 2, 0}, {8, 0, -4}}, 4},
        {"Y=X^3", {{3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, 3},
        {"Y=X^3-3X", {{3, 0, 0}, {7, -1, 2}, {8, 1, -2}, {2, 0, 0}}, 7},
        // x = y^2 - 4: the vertex (-4, 0) and the y-axis crossings (0, +-2).
        {"X=Y^2-4", {{12, -4, 0}, {10, -4, 0}, {3, 0, -2}, {3, 0, 2}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = Analysed(c.text);
        EXPECT_EQ(f->analysedPoints[0].confirmed, 1);
        for (const Expect& e : c.points)
            EXPECT_GE(Find(*f, e.kind, e.x, e.y, 1e-3), 0) << "kind " << e.kind << " at " << e.x;
        EXPECT_EQ(Offered(*f).size(), c.offered);
    }
}

TEST(CurveAnalysis, TolerancesAreMet) {
    // Roots within 1e-8 in f, turning points within 1e-4 in f',
    // inflections within 0.01 in f''.
    auto f = Analysed("Y=X^3-3X");
    int roots = 0, turns = 0, bends = 0;
    for (const QvAnalysedPoint& p : Offered(*f)) {
        const double x = p.x;
        EXPECT_EQ(p.confirmed, 1);
        EXPECT_NEAR(p.y, x * x * x - 3 * x, 1e-9);
        if (p.kind == 4) {
            ++roots;
            EXPECT_LT(std::fabs(p.y), 1e-8);
            // 0 and +-sqrt(3) = +-1.7320508075688772.
            const double root = std::fabs(x) < 0.5 ? 0.0 : std::copysign(1.7320508075688772, x);
            EXPECT_NEAR(x, root, 1e-8);
        } else if (p.kind == 7 || p.kind == 8) {
            ++turns;
            EXPECT_LT(std::fabs(3 * x * x - 3), 1e-4);
        } else if (p.kind == 2) {
            ++bends;
            EXPECT_LT(std::fabs(6 * x), 0.01);
        }
    }
    EXPECT_EQ(roots, 3);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(bends, 1);
}

TEST(CurveAnalysis, UndefinedValuesAreNeverOffered) {
    // 1/X has no value at 0; LN(X) gives -S there and below.
    auto reciprocal = Analysed("Y=1/X");
    EXPECT_EQ(reciprocal->analysedPoints[0].kind, 6);
    auto log = Analysed("Y=LN(X)");
    EXPECT_EQ(log->analysedPoints[0].kind, 6);
    EXPECT_GE(Find(*log, 4, 1.0, 0.0, 1e-6), 0); // ln 1 = 0
    for (QvFunction* f : {reciprocal.get(), log.get()}) {
        for (const QvAnalysedPoint& p : Offered(*f)) {
            EXPECT_NE(std::fabs(p.x), S);
            EXPECT_NE(std::fabs(p.y), S);
        }
        // Clicks along the edges, where such values are drawn, offer none.
        auto list = std::make_unique<QvPickedPointList>();
        for (int x = 0; x <= 1000; x += 100)
            for (int y : {-15, 0, 1000})
                f->AddPointsNear(x, y, list.get());
        for (int i = 0; i < list->count; ++i)
            EXPECT_LT(std::fabs(list->points[i].y), 1e6);
    }
}

TEST(CurveAnalysis, ListStopsAtNinetyEight) {
    // sin on 0..200 radians has about 190 special points.
    struct Guarded {
        QvFunction f;
        char after[64];
    };
    auto g = std::make_unique<Guarded>();
    std::fill(std::begin(g->after), std::end(g->after), char(0x5A));
    QvFunction& f = g->f;
    f.data.expression = QStringLiteral("Y=SIN(X)");
    f.data.dirty = 1;
    f.SetRange(0.0, 200.0, -2.0, 2.0, 1);
    f.data.plotTopLeft = CPoint(0, 0);
    f.data.plotBottomRight = CPoint(1000, 1000);
    QImage image(10, 10, QImage::Format_RGB32);
    CDC dc(&image);
    f.Plot(&dc);
    EXPECT_EQ(f.analysedCount, 98);
    for (char c : g->after)
        ASSERT_EQ(c, char(0x5A));
    // The first ones found are kept: sin's first maximum at pi/2.
    EXPECT_GE(Find(f, 7, 1.5707963267948966, 1.0, 1e-4), 0);
}

// Dense curves, where the step towards a turning point overshoots past the
// next change of bend: each turning point is named by the bend where it is
// shown.  sin x on 0..200 radians (the window widens to 0..210) and
// sin(20x) on -360..360 degrees (widened to -396..396) have f'' = -sin x
// and -(pi/9)^2 sin(20x) (by hand), so the maxima are where sin > 0, at
// value 1, and the minima where sin < 0, at -1.
TEST(CurveAnalysis, TurningPointsOfDenseCurvesAreNamedByTheirBend) {
    struct Case {
        const char* text;
        int angle;
        double low, high, scale; // scale: radians per unit of x times the 20
    } cases[] = {
        {"Y=SIN(X)", 1, 0, 210, 1},
        {"Y=SIN(20X)", 0, -396, 396, 20 * M_PI / 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = AnalysedOn(c.text, "", c.angle, c.low, c.high, -2, 2);
        int turns = 0;
        for (const QvAnalysedPoint& p : Offered(*f)) {
            if (p.kind != 7 && p.kind != 8)
                continue;
            ++turns;
            const double sine = std::sin(c.scale * p.x);
            EXPECT_EQ(p.kind, sine > 0 ? 7 : 8) << "at " << p.x;
            EXPECT_NEAR(p.y, sine > 0 ? 1.0 : -1.0, 1e-9) << "at " << p.x;
        }
        // The list of 98 holds about a third of them.
        EXPECT_GE(turns, 25);
    }
}

// Only points the drawn curve has are offered.  A straight stretch has no
// turning point or inflection, however its slopes round; tanh bends one way
// on each side of 0; a point off the stretch sampled (x^2 - 4 is drawn from
// 3 on) is no point of the curve.  The points each curve has, by hand: the
// intercepts, the corner (2, -3) of |x - 2| - 3, x^2 - 0.0001's roots
// +-sqrt(0.0001) = +-0.01 and its vertex.
TEST(CurveAnalysis, OnlyPointsTheCurveHasAreOffered) {
    struct Expect {
        int kind;
        double x, y;
    };
    struct Case {
        const char* text;
        const char* domain;
        double w;                    // the window -w..w both ways
        std::vector<Expect> has;     // offered, each of them
        std::vector<Expect> mayHave; // may be offered as well
    } cases[] = {
        {"Y=0.5X+6", "", 10, {{3, 0, 6}}, {}},
        {"Y=7-X", "", 10, {{3, 0, 7}, {4, 7, 0}}, {}},
        {"Y=ABS(X-2)-3", "", 10, {{3, 0, -1}, {4, -1, 0}, {4, 5, 0}}, {{8, 2, -3}}},
        {"Y=X", "", 1e6, {{3, 0, 0}, {4, 0, 0}}, {}},
        {"Y=GINT(X)+X", "", 10, {{3, 0, 0}, {4, 0, 0}}, {}},
        {"Y=TANH(X)", "", 10, {{3, 0, 0}, {4, 0, 0}, {2, 0, 0}}, {}},
        {"Y=X^2-4", "X>3", 10, {}, {}},
        {"Y=X^2-0.0001",
         "",
         10,
         {{3, 0, -0.0001}, {4, -0.01, 0}, {4, 0.01, 0}, {8, 0, -0.0001}},
         {}},
        // A pole is no turning point or inflection, however the differences
        // across it cancel: 1/|x| bends up on both sides of 0, and
        // 1/(x^2 - 4) has its one maximum at (0, -1/4).
        {"Y=1/ABS(X)", "", 3, {}, {}},
        {"Y=1/(X^2-4)", "", 10, {{3, 0, -0.25}, {7, 0, -0.25}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = Analysed(c.text, c.domain, 1, c.w);
        const double tolerance = 1e-9 * c.w;
        for (const Expect& e : c.has)
            EXPECT_GE(Find(*f, e.kind, e.x, e.y, tolerance), 0)
                << "kind " << e.kind << " at " << e.x;
        for (const QvAnalysedPoint& p : Offered(*f)) {
            bool known = false;
            for (const auto* list : {&c.has, &c.mayHave})
                for (const Expect& e : *list)
                    known = known || (p.kind == e.kind && std::fabs(p.x - e.x) < tolerance &&
                                      std::fabs(p.y - e.y) < tolerance);
            EXPECT_TRUE(known) << "kind " << p.kind << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

// A graph of one function on the window x0..x1, y0..y1, drawn into a frame
// of `width` x 1000 pixels, its angles in degrees (0) or radians (1), on
// its domain.
std::unique_ptr<QvGraph> GraphOn(const std::string& text, double x0, double x1, double y0,
                                 double y1, int width = 1000, int angle = 0,
                                 const char* domain = "") {
    auto g = std::make_unique<QvGraph>();
    QvGraphData& d = g->data;
    d.AngleType = angle;
    auto number = [](double v) { return QString::number(v, 'g', 17); };
    d.xMinShowS = number(x0);
    d.xMaxShowS = number(x1);
    d.yMinShowS = number(y0);
    d.yMaxShowS = number(y1);
    d.xMajorS = number((x1 - x0) / 10);
    d.xMinorS = number((x1 - x0) / 20);
    d.yMajorS = number((y1 - y0) / 10);
    d.yMinorS = number((y1 - y0) / 20);
    d.AutoScale = 0;
    d.frameTopLeft = CPoint(0, 0);
    d.frameBottomRight = CPoint(width, 1000);
    d.functions[0].expression = d.functions[0].caption = QString::fromStdString(text);
    d.functions[0].rangeText = QString::fromLatin1(domain);
    RecordingDevice device;
    CDC dc(&device);
    g->Draw(&dc, FALSE);
    return g;
}

// What a click at the world point (x, y) offers of the given kind, each as
// the coordinates its label shows.
std::vector<std::string> OfferedAt(QvGraph& g, int kind, double x, double y) {
    g.FindPointsAt(int(std::lround(g.XToDevice(x))), int(std::lround(g.YToDevice(y))));
    std::vector<std::string> shown;
    for (int i = 0; i < g.picked->count; ++i)
        if (g.picked->points[i].kind == kind)
            shown.push_back(
                g.functionObjects[0].PointCoordinates(g.picked->points[i]).trimmed().toStdString());
    return shown;
}

// The function text the function box hands the graph for a typed text.
std::string InTheBox(const char* typed) {
    QvFunctionStr box;
    box.SetText(QString::fromLatin1(typed), &TheEquationOptions());
    return box.ToFunctionText().toStdString();
}

// A number written the shortest way it reads back.
std::string Shortest(double v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v + 0.0).ptr);
}

// Clicks on the turning points of school curves offer each of them once,
// with its coordinates to the digits shown: 6 decimals on windows about 10
// wide, 8 on narrower ones (5 for an inflection).  Where the values reach
// 70 or more, one unit of their rounding made the slope over 1e-10 miss
// the tolerance, and the points were offered rarely, several times over or
// a digit off.  By hand, f' = 0 at the turning points and f'' = 0 at the
// inflections, checked with Python's fractions.
// A click at the exact point (x, y) of the given kind, on a window, and
// the one point of that kind it must offer, as its label shows it.
struct Click {
    const char* text;
    double x0, x1, y0, y1; // the window
    int kind;
    double x, y;
    const char* shown;
};

void ExpectOffered(const std::vector<Click>& clicks) {
    for (const Click& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.text << " on " << c.x0 << ".." << c.x1 << " kind "
                                        << c.kind << " at " << c.x);
        auto g = GraphOn(c.text, c.x0, c.x1, c.y0, c.y1);
        EXPECT_EQ(OfferedAt(*g, c.kind, c.x, c.y), std::vector<std::string>{c.shown});
    }
}

TEST(CurveAnalysis, ClicksOfferTheTurningPointsOfSchoolCurves) {
    ExpectOffered({
        {"Y=X^2-12X+40", 0, 10, 0, 20, 8, 6, 4, "(6, 4)"},
        {"Y=2X^2-24X+80", 0, 10, 0, 20, 8, 6, 8, "(6, 8)"},
        {"Y=3X^2-36X+111", 0, 10, 0, 20, 8, 6, 3, "(6, 3)"},
        {"Y=-2X^2+12X+50", -2, 8, 0, 100, 7, 3, 68, "(3, 68)"},
        {"Y=X^2-8X+90", 0, 10, 60, 100, 8, 4, 74, "(4, 74)"},
        {"Y=-5X^2+40X", 0, 10, 0, 100, 7, 4, 80, "(4, 80)"},
        {"Y=-4.9X^2+49X", 0, 10, 0, 150, 7, 5, 122.5, "(5, 122.5)"},
        {"Y=X^2+X+100", -5, 5, 90, 130, 8, -0.5, 99.75, "(-0.5, 99.75)"},
        {"Y=X^3-27X+100", -6, 6, 0, 200, 7, -3, 154, "(-3, 154)"},
        {"Y=X^3-27X+100", -6, 6, 0, 200, 8, 3, 46, "(3, 46)"},
        // Narrow windows: terms of thousands behind values near 2964, and
        // a steep inflection, 8 and 5 decimals.
        {"Y=2X^3-66X^2+720X+372", 8, 14, 2960, 2976, 8, 12, 2964, "(12, 2964)"},
        {"Y=2X^3-66X^2+720X+372", 8, 14, 2960, 2976, 7, 10, 2972, "(10, 2972)"},
        {"Y=X^3-12X^2+45X+798", 2.6, 5.4, 846, 854, 7, 3, 852, "(3, 852)"},
        {"Y=X^3-12X^2+45X+798", 2.6, 5.4, 846, 854, 2, 4, 850, "(4, 850)"},
        {"Y=X^3-3X+404", -1, 1, 395, 413, 2, 0, 404, "(0, 404)"},
    });
}

// The same over a list of quadratics ax^2 + bx + c, whose vertices lie at
// x = -b/2a, y = c - b^2/4a, and of cubics x^3 - 3s^2 x + q, whose maximum
// is (-s, q + 2s^3) and minimum (s, q - 2s^3) (by hand): every one is
// offered once, at its exact coordinates.  Before, a third of them were not.
TEST(CurveAnalysis, ClicksOfferTheTurningPointsOfManyPolynomials) {
    auto check = [&](const std::string& text, double x0, double x1, double y0, double y1, int kind,
                     double x, double y) {
        SCOPED_TRACE(testing::Message() << text << " kind " << kind << " at " << x);
        auto g = GraphOn(text, x0, x1, y0, y1);
        const std::string shown = "(" + Shortest(x) + ", " + Shortest(y) + ")";
        EXPECT_EQ(OfferedAt(*g, kind, x, y), std::vector<std::string>{shown});
    };
    auto term = [](double v, const char* power) {
        return (v < 0 ? "" : "+") + Shortest(v) + power;
    };
    for (const int a : {1, -1, 2, -2, 4, -4})
        for (const int b : {-24, -12, -7, 1, 9, 20})
            for (const int c : {-150, 40, 100}) {
                const double x = -b / (2.0 * a), y = c - b * b / (4.0 * a);
                check("Y=" + Shortest(a) + "X^2" + term(b, "X") + term(c, ""), x - 5, x + 5, y - 20,
                      y + 20, a > 0 ? 8 : 7, x, y);
            }
    for (const int s : {1, 2, 3, 4, 5, 6})
        for (const int q : {-150, -40, 0, 100, 180}) {
            const std::string text = "Y=X^3" + term(-3 * s * s, "X") + term(q, "");
            const double top = q + 2.0 * s * s * s, bottom = q - 2.0 * s * s * s;
            check(text, -2 * s, 2 * s, bottom - 10, top + 10, 7, -s, top);
            check(text, -2 * s, 2 * s, bottom - 10, top + 10, 8, s, bottom);
        }
}

TEST(CurveAnalysis, PolarAndTwoPartCurvesHaveNoPoints) {
    for (const char* text : {"R=2", "X=COS(T);Y=SIN(T)"}) {
        SCOPED_TRACE(text);
        auto f = Analysed(text, "", 0);
        EXPECT_EQ(f->analysedCount, 0);
    }
}

TEST(CurveAnalysis, SlopesAreStoredForTheDerivativeDots) {
    auto f = Analysed("Y=X^2");
    // At sample 100, x = -10 + 100 * 0.04 = -6; f' = 2x = -12.
    EXPECT_NEAR(f->samples[100].slope, -12.0f, 1e-3);
}

TEST(CurveAnalysis, LabelTexts) {
    const char* labels[] = {nullptr,
                            nullptr,
                            "  : Point of Inflection ",
                            "  : y Intercept ",
                            "  : x Intercept ",
                            "  : Point of Horizontal Inflection ",
                            nullptr,
                            "  : Local Maximum ",
                            "  : Local Minimum ",
                            nullptr,
                            "  : Inverse Turning Point ",
                            "  : Point of Vertical Inflection ",
                            "  : x Intercept "};
    for (int kind = 0; kind < 13; ++kind)
        EXPECT_EQ(QvFunction::KindLabel(kind).toStdString(), labels[kind] ? labels[kind] : "")
            << kind;
}

TEST(CurveAnalysis, DigitsFollowTheWindowWidth) {
    struct Case {
        double halfWidth;
        const char *plain, *bend;
    } cases[] = {
        {2.5, "(0.12345679, -3)   ", "(0.12346, -3)   "},
        {25, "(0.1235, -3)   ", "(0.1, -3)   "},
        {250, "(0.12, -3)   ", "(0, -3)   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfWidth);
        auto f = Analysed("Y=X", "", 1, c.halfWidth);
        const QvAnalysedPoint max{0.123456789123, -3.0, 1, 7};
        const QvAnalysedPoint bend{0.123456789123, -3.0, 1, 2};
        EXPECT_EQ(f->PointCoordinates(max).toStdString(), c.plain);
        EXPECT_EQ(f->PointCoordinates(bend).toStdString(), c.bend);
    }
    // x^3's level inflection, on -10..10 with 3 digits, reads as the origin.
    auto cube = Analysed("Y=X^3");
    const int i = Find(*cube, 5, 0, 0, 1e-3);
    ASSERT_GE(i, 0);
    EXPECT_EQ(cube->PointCoordinates(cube->analysedPoints[i]).toStdString(), "(0, 0)   ");
}

// A coordinate shows no digit past the 15 a double holds, not even as a
// zero: a larger whole number is written as those digits times a power of
// ten.  Python: the exact values, fractions.Fraction(x) written out, are
// -98765432109.8765411376953125 and 123456789012345667584.
TEST(CurveAnalysis, CoordinatesShowNoDigitsPastTheDoubles) {
    auto f = Analysed("Y=X", "", 1, 2.5);
    EXPECT_EQ(f->PointCoordinates({-98765432109.87654, 1.2345678901234567e20, 1, 7}).toStdString(),
              "(-98765432109.8765, 1.23456789012346*10^20)   ");
}

// The coordinates a teacher reads off must be the exact point rounded to
// the digits shown: 6 on a window 20 wide, 8 on one 5 wide (5 and 3 for
// inflections).  Exact points by hand (vertices, f' = 0 of x^3 - 3x at +-1,
// sin's turning points at odd multiples of pi/2, its inflections at
// multiples of pi), rounded with python3's format(v, '.6f') and the like.
TEST(CurveAnalysis, ShownCoordinatesAreTheExactPointRounded) {
    struct Case {
        const char* text;
        double halfWidth;
        int kind;
        double x, y; // the exact point
        const char* shown;
    } cases[] = {
        {"Y=X^2-4", 10, 8, 0, -4, "(0, -4)   "},
        {"Y=X^2-4", 2.5, 8, 0, -4, "(0, -4)   "},
        {"X=Y^2-4", 10, 10, -4, 0, "(-4, 0)   "},
        {"X=Y^2-4", 5, 10, -4, 0, "(-4, 0)   "},
        {"Y=SIN(X)", 10, 7, M_PI / 2, 1, "(1.570796, 1)   "},
        {"Y=SIN(X)", 10, 8, -M_PI / 2, -1, "(-1.570796, -1)   "},
        {"Y=SIN(X)", 10, 8, 3 * M_PI / 2, -1, "(4.712389, -1)   "},
        {"Y=SIN(X)", 2.5, 7, M_PI / 2, 1, "(1.57079633, 1)   "},
        {"Y=SIN(X)", 2.5, 8, -M_PI / 2, -1, "(-1.57079633, -1)   "},
        {"Y=SIN(X)", 10, 2, M_PI, 0, "(3.142, 0)   "},
        {"Y=SIN(X)", 4.5, 2, M_PI, 0, "(3.14159, 0)   "},
        {"Y=X^3-3X", 10, 7, -1, 2, "(-1, 2)   "},
        {"Y=X^3-3X", 10, 8, 1, -2, "(1, -2)   "},
        {"Y=X^3-3X", 2.5, 7, -1, 2, "(-1, 2)   "},
        {"Y=X^3-3X", 2.5, 8, 1, -2, "(1, -2)   "},
        {"Y=X^3-3X", 2.5, 2, 0, 0, "(0, 0)   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << " on +-" << c.halfWidth << " kind " << c.kind << " at " << c.x);
        auto f = Analysed(c.text, "", 1, c.halfWidth);
        const int i = Find(*f, c.kind, c.x, c.y, 1e-3);
        ASSERT_GE(i, 0);
        EXPECT_EQ(f->PointCoordinates(f->analysedPoints[i]).toStdString(), c.shown);
    }
}

// A flat point, where f' and f'' vanish, is fixed by the values only to
// about the fourth root of their rounding: (x - 1)^4 + 2 differs from 2 by
// less than a unit of its last digit for |x - 1| < 1.2e-4.  Its x is
// written to the digits known, and reads as the exact point rounded to
// them, never 0.999994; its y, the same either side, to every digit the
// window shows.  By hand: the extrema of (x - a)^4 + c and c - (x - a)^4
// are (a, c); x^3 - 3x^2 + 3x - 1 = (x - 1)^3 meets the axis at 1 only,
// x^5 + 1 is level and straight at (0, 1).  Windows 20 wide show 6
// decimals, those 5 wide 8.
TEST(CurveAnalysis, FlatPointsShowOnlyTheDigitsKnown) {
    ExpectOffered({
        {"Y=(X-1)^4+2", -10, 10, -10, 10, 8, 1, 2, "(1, 2)"},
        {"Y=(X-1)^4+2", 0, 5, 0, 5, 8, 1, 2, "(1, 2)"},
        {"Y=X^4+1", -10, 10, -10, 10, 8, 0, 1, "(0, 1)"},
        {"Y=X^4+1", -2.5, 2.5, 0, 5, 8, 0, 1, "(0, 1)"},
        {"Y=3-(X-1)^4", -10, 10, -10, 10, 7, 1, 3, "(1, 3)"},
        {"Y=3-(X-1)^4", 0, 5, 0, 5, 7, 1, 3, "(1, 3)"},
        {"Y=X^3-3X^2+3X-1", -10, 10, -10, 10, 4, 1, 0, "(1, 0)"},
        {"Y=X^3-3X^2+3X-1", 0, 5, -5, 5, 4, 1, 0, "(1, 0)"},
        {"Y=X^5+1", -2.5, 2.5, -5, 5, 5, 0, 1, "(0, 1)"},
        {"X=(Y-1)^4+2", -10, 10, -10, 10, 10, 2, 1, "(2, 1)"},
        // Ordinary vertices keep their digits.
        {"Y=COS(X)", -10, 10, -10, 10, 7, 0, 1, "(0, 1)"},
        {"Y=1-X^2/2", -10, 10, -10, 10, 7, 0, 1, "(0, 1)"},
        {"Y=1-X^2/2", -2.5, 2.5, -5, 5, 7, 0, 1, "(0, 1)"},
    });
    // Where the exact point is no round number, the x written is it rounded
    // to the digits shown, of which there are at least two (three where it
    // lies far enough from a tie there), and y is exact: (a, 2) and (a, 3)
    // by hand.
    for (const double a : {1.23456, 3.14159}) {
        for (const bool narrow : {false, true}) {
            for (const bool minimum : {true, false}) {
                const std::string text =
                    minimum ? "Y=(X-" + Shortest(a) + ")^4+2" : "Y=3-(X-" + Shortest(a) + ")^4";
                SCOPED_TRACE(testing::Message() << text << (narrow ? " on 0..5" : " on -10..10"));
                auto g = narrow ? GraphOn(text, 0, 5, 0, 5) : GraphOn(text, -10, 10, -10, 10);
                const std::vector<std::string> shown =
                    OfferedAt(*g, minimum ? 8 : 7, a, minimum ? 2 : 3);
                ASSERT_EQ(shown.size(), 1u);
                const std::string& point = shown[0];
                const size_t comma = point.find(',');
                const std::string x = point.substr(1, comma - 1);
                EXPECT_EQ(point.substr(comma), minimum ? ", 2)" : ", 3)");
                const size_t decimal = x.find('.');
                ASSERT_NE(decimal, std::string::npos) << point;
                const int decimals = int(x.size() - decimal - 1);
                EXPECT_GE(decimals, 2) << point;
                EXPECT_LE(std::fabs(std::stod(x) - a), 0.5 * std::pow(10.0, -decimals)) << point;
            }
        }
    }
}

// On 0..360 degrees an inflection is written to no decimals, and the y of
// sin^2 x at 45 and 135 degrees, 0.5 (by hand), lies on the tie between 0
// and 1 there: it is written a digit finer, where it is known, never as
// the 0 or 1 the rounding of its last bits would make it.
TEST(CurveAnalysis, PointsOnATieAreWrittenADigitFiner) {
    ExpectOffered({
        {"Y=SIN(X)^2", 0, 360, -1, 1, 2, 45, 0.5, "(45, 0.5)"},
        {"Y=SIN(X)^2", 0, 360, -1, 1, 2, 135, 0.5, "(135, 0.5)"},
        {"Y=SIN(X)^2", 0, 360, -1, 1, 2, 225, 0.5, "(225, 0.5)"},
    });
}

// Curves that start at a root or a logarithm, typed in the function box:
// next to a vertical tangent or a pole at the edge of the domain their
// higher derivatives are large, and the differences across half a step put
// the turning points a few units of the sixth decimal off (0.249993).  On
// -10..10 each is offered, written as the exact point rounded to 6
// decimals with trailing zeros dropped.  By hand, f' = 0: sqrt x - x at
// 1/4; ln x + 1/x at 1; sqrt(x + 1) - x at -3/4; x^x and x ln x at 1/e;
// sqrt x (x - 1) at 1/3; sqrt x ln x where ln x = -2, at e^-2, y = -2/e;
// (x - 2)^2 sqrt x at 2/5 and 2.  Rounded by python3's format(v, '.6f'):
// 1/e = 0.367879, e^(-1/e) = 0.692201, -2/(3 sqrt 3) = -0.384900,
// e^-2 = 0.135335, -2/e = -0.735759, 1.6^2 sqrt 0.4 = 1.619086.
// x^3 - 3x keeps its (-1, 2) and (1, -2).  The same on other windows: 8
// decimals on -2..2 (e^-2 = 0.13533528, -2/e = -0.73575888), 2 on
// -100..100, where x ln x turns before its second sample; and beside the
// pole of x^2 + 1/x, whose minimum is (2^(-1/3), 3 * 2^(-2/3)) =
// (0.793701, 1.889882).
TEST(CurveAnalysis, TurningPointsNextToARootOrALogarithmAreWrittenTrue) {
    const double e = std::exp(1.0);
    const std::vector<Click> typed = {
        {"y=sqrt(x)-x", -10, 10, -10, 10, 7, 0.25, 0.25, "(0.25, 0.25)"},
        {"y=ln(x)+1/x", -10, 10, -10, 10, 8, 1, 1, "(1, 1)"},
        {"y=sqrt(x+1)-x", -10, 10, -10, 10, 7, -0.75, 1.25, "(-0.75, 1.25)"},
        {"y=x^x", -10, 10, -10, 10, 8, 1 / e, std::pow(e, -1 / e), "(0.367879, 0.692201)"},
        {"y=sqrt(x)(x-1)", -10, 10, -10, 10, 8, 1.0 / 3, -2 / (3 * std::sqrt(3.0)),
         "(0.333333, -0.3849)"},
        {"y=sqrt(x)ln(x)", -10, 10, -10, 10, 8, 1 / (e * e), -2 / e, "(0.135335, -0.735759)"},
        {"y=x ln(x)", -10, 10, -10, 10, 8, 1 / e, -1 / e, "(0.367879, -0.367879)"},
        {"y=(x-2)^2sqrt(x)", -10, 10, -10, 10, 7, 0.4, 2.56 * std::sqrt(0.4), "(0.4, 1.619086)"},
        {"y=(x-2)^2sqrt(x)", -10, 10, -10, 10, 8, 2, 0, "(2, 0)"},
        {"y=x^3-3x", -10, 10, -10, 10, 7, -1, 2, "(-1, 2)"},
        {"y=x^3-3x", -10, 10, -10, 10, 8, 1, -2, "(1, -2)"},
        {"y=sqrt(x)ln(x)", 0, 10, -5, 5, 8, 1 / (e * e), -2 / e, "(0.135335, -0.735759)"},
        {"y=sqrt(x)-x", -2, 2, -2, 2, 7, 0.25, 0.25, "(0.25, 0.25)"},
        {"y=sqrt(x)ln(x)", -2, 2, -2, 2, 8, 1 / (e * e), -2 / e, "(0.13533528, -0.73575888)"},
        {"y=x ln(x)", -100, 100, -100, 100, 8, 1 / e, -1 / e, "(0.37, -0.37)"},
        {"y=sqrt(x+1)-x", -100, 100, -100, 100, 7, -0.75, 1.25, "(-0.75, 1.25)"},
        {"y=x^2+1/x", -10, 10, -10, 10, 8, std::cbrt(0.5), 3 * std::cbrt(0.25),
         "(0.793701, 1.889882)"},
    };
    std::vector<std::string> texts;
    for (const Click& c : typed)
        texts.push_back(InTheBox(c.text));
    std::vector<Click> clicks = typed;
    for (size_t i = 0; i < clicks.size(); ++i)
        clicks[i].text = texts[i].c_str();
    ExpectOffered(clicks);
}

// An x intercept is where the curve meets the axis.  x ln x has no value at
// 0 and is below 0 on 0..1 (by hand: ln x < 0 there), so its one root is
// (1, 0); x^x and (-8)^x, powers of numbers other than 0, are never 0, and
// left of 0 have values at isolated points only: (-11)^(-11) = -3.5e-12
// and (-8)^(-11) = -1.2e-10 (Python's fractions).  Where the curve stops on the axis it has a root:
// sqrt x at 0, sqrt(4 - x^2) at -2 and 2.  x^(1/3) (x - 4) crosses it
// upright at 0 (5 at -1, -3 at 1, by hand) and again at 4.
TEST(CurveAnalysis, NoInterceptWhereTheCurveDoesNotMeetTheAxis) {
    struct Case {
        const char* text;
        double x0, x1;               // the window, both ways
        std::vector<double> clicks;  // x on the axis
        std::set<std::string> shown; // the x intercepts offered there
    } cases[] = {
        {"Y=X*LN(X)", 0, 5, {0, 1}, {"(1, 0)"}},
        {"Y=X*LN(X)", -10, 10, {0, 1}, {"(1, 0)"}},
        {"Y=X^X", -10, 10, {-11, -10, 0}, {}},
        {"Y=(-8)^X", -10, 10, {-11, -10, 0}, {}},
        {"Y=SQRT(X)", -10, 10, {0}, {"(0, 0)"}},
        {"Y=SQRT(4-X^2)", -10, 10, {-2, 2}, {"(-2, 0)", "(2, 0)"}},
        {"Y=X^(1/3)*(X-4)", -10, 10, {0, 4}, {"(0, 0)", "(4, 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " on " << c.x0 << ".." << c.x1);
        auto g = GraphOn(c.text, c.x0, c.x1, c.x0, c.x1);
        std::set<std::string> shown;
        for (const double x : c.clicks)
            for (const std::string& point : OfferedAt(*g, 4, x, 0))
                shown.insert(point);
        EXPECT_EQ(shown, c.shown);
    }
}

// A curve that touches the axis from below where a sample lands: its x
// intercept there was given the error of a whole sample step, over which
// the curve falls by more than the last digit shown, and was written with
// no coordinates.  Found where f is 0, it is known exactly.  By hand, each
// of these is 0 at 0 and below 0 on both sides near it: x^(2/3)(x - 5),
// x^2 (x - 3), -3x^2 and x^2 (x - 10).  On -10..10 and -100..100 in frames
// of several widths (the window widens to fit its labels, and the samples
// move with it), every point offered is written with its coordinates and
// the intercept at the origin as (0, 0); on -10..10 a click there offers
// it, as it did before.
TEST(CurveAnalysis, ATouchOfTheAxisAtASampleIsWrittenWithItsCoordinates) {
    for (const char* typed : {"y=x^(2/3)(x-5)", "y=x^3-3x^2", "y=-3x^2", "y=x^2(x-10)"})
        for (const double w : {10.0, 100.0})
            for (const int width : {500, 800, 1000, 1300}) {
                SCOPED_TRACE(testing::Message()
                             << typed << " on +-" << w << ", " << width << " pixels wide");
                auto g = GraphOn(InTheBox(typed), -w, w, -w, w, width);
                const QvFunction& f = g->functionObjects[0];
                for (const QvAnalysedPoint& p : Offered(f)) {
                    SCOPED_TRACE(testing::Message() << "kind " << p.kind << " at " << p.x);
                    const std::string shown = f.PointCoordinates(p).trimmed().toStdString();
                    EXPECT_FALSE(shown.empty());
                    if (p.kind == 4 && p.x == 0.0) {
                        EXPECT_EQ(shown, "(0, 0)");
                    }
                }
            }
    auto g = GraphOn(InTheBox("y=x^(2/3)(x-5)"), -10, 10, -10, 10);
    EXPECT_EQ(OfferedAt(*g, 4, 0, 0), std::vector<std::string>{"(0, 0)"});
}

// A number as a label writes it ("-6635624", "1.26260807648*10^19"), and
// half a unit of its last digit.
struct Written {
    double value, half;
};
Written ReadWritten(const std::string& text) {
    const size_t power = text.find("*10^");
    const std::string mantissa = text.substr(0, power);
    const int exponent = power == std::string::npos ? 0 : std::stoi(text.substr(power + 4));
    const size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    return {std::stod(mantissa) * std::pow(10.0, exponent),
            0.5 * std::pow(10.0, exponent - decimals)};
}

// "(x, y)" as written.
std::pair<Written, Written> ReadPoint(const std::string& shown) {
    const size_t comma = shown.find(", ");
    if (shown.size() < 6 || comma == std::string::npos)
        return {{NAN, 0}, {NAN, 0}};
    return {ReadWritten(shown.substr(1, comma - 1)),
            ReadWritten(shown.substr(comma + 2, shown.size() - comma - 3))};
}

// The label of the offered point of a kind nearest x.
std::string ShownNear(const QvFunction& f, int kind, double x) {
    const QvAnalysedPoint* nearest = nullptr;
    for (int i = 0; i < f.analysedCount; ++i) {
        const QvAnalysedPoint& p = f.analysedPoints[i];
        if (p.kind == kind && (!nearest || std::fabs(p.x - x) < std::fabs(nearest->x - x)))
            nearest = &p;
    }
    return nearest ? f.PointCoordinates(*nearest).trimmed().toStdString() : std::string();
}

// |sin x| and |x^3 - 3x| bend down on both sides of each corner (by hand:
// f'' = -|sin x| beside every k pi and -6|x| beside 0), so neither has an
// inflection anywhere.  The corner drew the refined point a hair beside it,
// where the bend over a thousandth of a step is all but 0 and the bends
// either side, one of them across the corner, have opposite signs.  On
// these windows, in radians and in degrees and at several plot widths, no
// inflection is offered.  Smooth inflections stay: sin x's at pi, written
// (3.142, 0) on -10..10 (python3: format(math.pi, '.3f')), x^3 - 3x's at
// 0, where f'' = 6x changes sign, and on a window 800 wide, where the bend
// of 1/(x^2 + 1), (6x^2 - 2)/(x^2 + 1)^3, turns within a step of them,
// its inflections (+-1/sqrt 3, 3/4) (by hand).
TEST(CurveAnalysis, ACornerIsNoInflection) {
    struct Case {
        const char* typed;
        double x0, x1;
        int angle;
    } cases[] = {
        {"y=abs(sin(x))", -10, 10, 1}, {"y=abs(sin(x))", 0, 10, 1},  {"y=abs(sin(x))", -5, 5, 1},
        {"y=abs(sin(x))", -30, 30, 1}, {"y=abs(sin(x))", 0, 360, 0}, {"y=abs(x^3-3x)", -10, 10, 1},
    };
    for (const Case& c : cases)
        for (const int width : {500, 800, 1000, 1300}) {
            SCOPED_TRACE(testing::Message()
                         << c.typed << " on " << c.x0 << ".." << c.x1 << ", " << width << " wide");
            auto g = GraphOn(InTheBox(c.typed), c.x0, c.x1, c.x0, c.x1, width, c.angle);
            for (const QvAnalysedPoint& p : Offered(g->functionObjects[0]))
                EXPECT_TRUE(p.kind != 2 && p.kind != 5) << "kind " << p.kind << " at " << p.x;
        }
    auto sine = GraphOn(InTheBox("y=sin(x)"), -10, 10, -10, 10, 1000, 1);
    EXPECT_EQ(OfferedAt(*sine, 2, M_PI, 0), std::vector<std::string>{"(3.142, 0)"});
    auto cubic = GraphOn(InTheBox("y=x^3-3x"), -10, 10, -10, 10, 1000, 1);
    EXPECT_EQ(OfferedAt(*cubic, 2, 0, 0), std::vector<std::string>{"(0, 0)"});
    auto bell = GraphOn(InTheBox("y=1/(x^2+1)"), -360, 360, -360, 360);
    for (const double x : {-1 / std::sqrt(3.0), 1 / std::sqrt(3.0)})
        EXPECT_GE(Find(bell->functionObjects[0], 2, x, 0.75, 1e-6), 0) << x;
}

// The slope of a straight line over 1e-10 rounds up and down from sample to
// sample, so every sample looked like a turning point or an inflection; the
// candidates were refined away, but they had filled the list before the
// root was reached.  Nearly straight tails did the same to the turning
// points near 0 on wide windows.  By hand: u - ax = 0 at u/a; x^3/(x^2 - 1)
// has f' = x^2 (x^2 - 3)/(x^2 - 1)^2, so a maximum (-sqrt 3, -3 sqrt 3/2)
// and a minimum (sqrt 3, 3 sqrt 3/2); x^2/(x - 1) has f' = x(x - 2)/(x - 1)^2,
// so (0, 0) and (2, 4); (x^2 - 2x + 4)/(x - 2) has f' = x(x - 4)/(x - 2)^2,
// so (0, -2) and (4, 6).  Rounded by python3's format(30/9.8, '.8f').
TEST(CurveAnalysis, AStraightLineOffersItsRoot) {
    struct Case {
        const char* typed;
        double x0, x1, root;
        const char* shown;
    } lines[] = {
        {"y=12-1.5x", -10, 10, 8, "(8, 0)"},
        {"y=12-1.5x", 0, 10, 8, "(8, 0)"},
        {"y=30-9.8x", 0, 5, 30 / 9.8, "(3.06122449, 0)"},
        {"y=9.8x-30", 0, 5, 30 / 9.8, "(3.06122449, 0)"},
        {"y=40-10x", 0, 5, 4, "(4, 0)"},
        {"y=12-2x", -10, 10, 6, "(6, 0)"},
    };
    for (const Case& c : lines)
        for (const int width : {500, 800, 1000, 1300}) {
            SCOPED_TRACE(testing::Message()
                         << c.typed << " on " << c.x0 << ".." << c.x1 << ", " << width << " wide");
            auto g = GraphOn(InTheBox(c.typed), c.x0, c.x1, c.x0, c.x1, width);
            EXPECT_EQ(OfferedAt(*g, 4, c.root, 0), std::vector<std::string>{c.shown});
        }
    // Velocity-time lines u - at on a window from 0 that holds the root.
    for (const double a : {9.8, 9.81, 10.0, 2.0, 3.0, 4.9})
        for (int u = 5; u <= 50; u += 5) {
            const double root = u / a, x1 = root < 5 ? 5 : root < 10 ? 10 : 30;
            const std::string text = "y=" + std::to_string(u) + "-" + Shortest(a) + "x";
            SCOPED_TRACE(testing::Message() << text << " on 0.." << x1);
            auto g = GraphOn(InTheBox(text.c_str()), 0, x1, 0, x1);
            EXPECT_GE(Find(g->functionObjects[0], 4, root, 0, 1e-9 * x1), 0);
        }
    struct Turn {
        const char* typed;
        double w; // the window -w..w
        int kind;
        double x, y;
    } turns[] = {
        {"y=x^3/(x^2-1)", 50, 7, -std::sqrt(3.0), -1.5 * std::sqrt(3.0)},
        {"y=x^3/(x^2-1)", 50, 8, std::sqrt(3.0), 1.5 * std::sqrt(3.0)},
        {"y=x^3/(x^2-1)", 100, 7, -std::sqrt(3.0), -1.5 * std::sqrt(3.0)},
        {"y=x^3/(x^2-1)", 100, 8, std::sqrt(3.0), 1.5 * std::sqrt(3.0)},
        {"y=x^2/(x-1)", 50, 7, 0, 0},
        {"y=x^2/(x-1)", 100, 8, 2, 4},
        {"y=(x^2-2x+4)/(x-2)", 100, 7, 0, -2},
        {"y=(x^2-2x+4)/(x-2)", 100, 8, 4, 6},
    };
    for (const Turn& t : turns)
        for (const int width : {500, 1000}) {
            SCOPED_TRACE(testing::Message()
                         << t.typed << " on +-" << t.w << " kind " << t.kind << ", " << width);
            auto g = GraphOn(InTheBox(t.typed), -t.w, t.w, -t.w, t.w, width);
            EXPECT_GE(Find(g->functionObjects[0], t.kind, t.x, t.y, 1e-4), 0);
        }
}

// Without the rounding of the samples' slopes, which gave candidates all
// along a curve, some turning points show only in the sign of the slope:
// where |f'| changes by less than a millionth from sample to sample (the
// minimum of sin x / x in degrees at 257.4533976 degrees, where
// tan x = x (mpmath)), and where a curve turns between where it starts and
// its second sample, on windows from 0 with a wide step: ln x + 1/x at
// (1, 1), x ln x at (1/e, -1/e), sqrt x - x at (1/4, 1/4) and
// x^(1/3) (x - 4) at (1, -3) (by hand, f' = 0).  A curve level at the start
// of the window turns there no more than before: x^2 - 4 on 0..10 offers
// no minimum.
TEST(CurveAnalysis, TurningPointsShowInTheSignOfTheSlope) {
    struct Case {
        const char* typed;
        double x0, x1;
        int kind;
        double x, y;
    } cases[] = {
        {"y=sin(x)/x", 0, 360, 8, 257.453397562356496, -0.00379144205833906},
        {"y=ln(x)+1/x", 0, 1000, 8, 1, 1},
        {"y=x ln(x)", 0, 360, 8, 0.36787944117144232, -0.36787944117144232},
        {"y=sqrt(x)-x", 0, 360, 7, 0.25, 0.25},
        {"y=x^(1/3)(x-4)", 0, 1000, 8, 1, -3},
    };
    for (const Case& c : cases)
        for (const int width : {500, 1000}) {
            SCOPED_TRACE(testing::Message()
                         << c.typed << " on " << c.x0 << ".." << c.x1 << ", " << width << " wide");
            auto g = GraphOn(InTheBox(c.typed), c.x0, c.x1, c.x0, c.x1, width);
            EXPECT_GE(Find(g->functionObjects[0], c.kind, c.x, c.y, 1e-6), 0);
        }
    auto g = GraphOn(InTheBox("y=x^2-4"), 0, 10, -5, 5);
    EXPECT_EQ(Find(g->functionObjects[0], 8, 0, -4, 1e-3), -1);
    // Seen from a sample at 4.4, x^2 e^-x turns twice within the step that
    // the slope takes towards a turn, at 0 and 2, and bends at 2 + sqrt 2:
    // its maximum (2, 4/e^2) (by hand) is offered all the same.
    g = GraphOn(InTheBox("y=x^2e^(-x)"), -1000, 1000, -1000, 1000);
    EXPECT_GE(Find(g->functionObjects[0], 7, 2, 0.54134113294645081, 1e-6), 0);
}

// -e^(-x^2) and -e^(-x) are below 0 everywhere, and x e^(-x^2) meets the
// axis at 0 only (by hand).  Far out their values underflow: -5e-324, then
// -0, which read as a change of sign and gave intercepts at +-3*10^1.  A
// root needs a value of the other sign, or a 0 the curve comes to.
// e^(-x^2) - 0.5 keeps its roots +-sqrt(ln 2), written +-0.832555 on
// -10..10 and +-0.83 on -100..100 (python3: format(math.sqrt(math.log(2)),
// '.6f')).
TEST(CurveAnalysis, AnUnderflowIsNoRoot) {
    struct Case {
        const char* typed;
        double x0, x1;
        std::vector<double> roots;
    } cases[] = {
        {"y=-e^(-x^2)", -50, 50, {}},
        {"y=-e^(-x^2)", -100, 100, {}},
        {"y=xe^(-x^2)", -100, 100, {0}},
        {"y=-e^(-x)", 0, 1000, {}},
        {"y=e^(-x^2)-0.5", -10, 10, {-0.8325546111576977, 0.8325546111576977}},
        {"y=e^(-x^2)-0.5", -100, 100, {-0.8325546111576977, 0.8325546111576977}},
    };
    for (const Case& c : cases)
        for (const int width : {500, 1000}) {
            SCOPED_TRACE(testing::Message()
                         << c.typed << " on " << c.x0 << ".." << c.x1 << ", " << width << " wide");
            auto g = GraphOn(InTheBox(c.typed), c.x0, c.x1, c.x0, c.x1, width);
            std::vector<double> roots;
            for (const QvAnalysedPoint& p : Offered(g->functionObjects[0]))
                if (p.kind == 4)
                    roots.push_back(p.x);
            EXPECT_EQ(roots.size(), c.roots.size());
            for (size_t i = 0; i < std::min(roots.size(), c.roots.size()); ++i)
                EXPECT_NEAR(roots[i], c.roots[i], 1e-9);
        }
    auto g = GraphOn(InTheBox("y=e^(-x^2)-0.5"), -10, 10, -10, 10);
    EXPECT_EQ(ShownNear(g->functionObjects[0], 4, 0.8325546111576977), "(0.832555, 0)");
    g = GraphOn(InTheBox("y=e^(-x^2)-0.5"), -100, 100, -100, 100);
    EXPECT_EQ(ShownNear(g->functionObjects[0], 4, -0.8325546111576977), "(-0.83, 0)");
}

// Every digit an inflection or a turning point is written with is right.
// e^x cos x bends where f'' = -2 e^x sin x = 0, at k pi, and turns where
// f' = e^x (cos x - sin x) = 0, at pi/4 + k pi; e^x sin x bends where
// f'' = 2 e^x cos x = 0, at pi/2 + k pi, and turns at 3 pi/4 + k pi (by
// hand).  On wide windows the inflection's x was found a millionth off
// while its error was taken as 1.6e-12, and its y of millions was written
// to the unit: (16, -6635618) where -e^(5 pi) = -6635623.99934 (mpmath).
// Each point offered is checked against these, worked out in long double,
// and two of them against mpmath: -e^(5 pi) = -6635623.99934113 and
// e^(4.5 pi) = 1379410.70580598.
TEST(CurveAnalysis, AnInflectionIsWrittenToTheDigitsItHas) {
    const long double pi = 3.141592653589793238462643383279502884L;
    struct Case {
        const char* typed;
        bool sine;
        double x0, x1;
    } cases[] = {
        {"y=e^xcos(x)", false, -100, 100}, {"y=e^xsin(x)", true, -100, 100},
        {"y=e^xcos(x)", false, -50, 50},   {"y=e^xsin(x)", true, -50, 50},
        {"y=e^xcos(x)", false, 0, 50},     {"y=e^xsin(x)", true, 0, 50},
        {"y=e^xcos(x)", false, -30, 30},   {"y=e^xsin(x)", true, -10, 10},
    };
    for (const Case& c : cases)
        for (const int width : {500, 1000}) {
            SCOPED_TRACE(testing::Message()
                         << c.typed << " on " << c.x0 << ".." << c.x1 << ", " << width << " wide");
            auto g = GraphOn(InTheBox(c.typed), c.x0, c.x1, c.x0, c.x1, width, 1);
            const QvFunction& f = g->functionObjects[0];
            int checked = 0;
            for (const QvAnalysedPoint& p : Offered(f)) {
                if (p.kind != 2 && p.kind != 7 && p.kind != 8)
                    continue;
                const long double first = p.kind == 2 ? (c.sine ? pi / 2 : 0)
                                          : c.sine    ? 3 * pi / 4
                                                      : pi / 4;
                const long double x = first + pi * std::nearbyint((p.x - first) / pi);
                const long double y = std::exp(x) * (c.sine ? std::sin(x) : std::cos(x));
                const std::string shown = f.PointCoordinates(p).trimmed().toStdString();
                SCOPED_TRACE(testing::Message() << "kind " << p.kind << " " << shown);
                const auto [wx, wy] = ReadPoint(shown);
                // Beside the rounding of reading the text back.
                EXPECT_LE(std::fabs(wx.value - x), wx.half + 4 * DBL_EPSILON * std::fabs(x));
                EXPECT_LE(std::fabs(wy.value - y), wy.half + 4 * DBL_EPSILON * std::fabs(y));
                ++checked;
            }
            EXPECT_GT(checked, 0);
        }
    // The two against mpmath.
    struct Named {
        const char* typed;
        double w, x, y;
    } named[] = {
        {"y=e^xcos(x)", 100, 15.707963267948966, -6635623.99934113},
        {"y=e^xsin(x)", 100, 14.137166941154069, 1379410.70580598},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.typed);
        auto g = GraphOn(InTheBox(n.typed), -n.w, n.w, -n.w, n.w, 1000, 1);
        const auto [wx, wy] = ReadPoint(ShownNear(g->functionObjects[0], 2, n.x));
        EXPECT_LE(std::fabs(wx.value - n.x), wx.half);
        EXPECT_LE(std::fabs(wy.value - n.y), wy.half);
    }
    // Elsewhere the inflections keep every digit they had: a narrower span
    // moves the zero of a cubic's bend by rounding alone.  pi and -e^pi,
    // 10/3 and -2000/27, 3 pi/2 and -e^(3 pi/2), 4 pi and e^(4 pi), rounded
    // by python3's format() to the digits shown before.
    struct Shown {
        const char* typed;
        double x0, x1, x;
        const char* shown;
    } shown[] = {
        {"y=e^xcos(x)", -10, 10, M_PI, "(3.142, -23.141)"},
        {"y=x^2(x-10)", 2.6, 5.4, 10.0 / 3, "(3.33333, -74.0741)"},
        {"y=e^xsin(x)", 0, 5, 1.5 * M_PI, "(4.71239, -111.31778)"},
        {"y=e^xcos(x)", 8, 14, 4 * M_PI, "(12.56637, 286751.31)"},
    };
    for (const Shown& c : shown) {
        SCOPED_TRACE(testing::Message() << c.typed << " on " << c.x0 << ".." << c.x1);
        auto g = GraphOn(InTheBox(c.typed), c.x0, c.x1, c.x0, c.x1, 1000, 1);
        EXPECT_EQ(ShownNear(g->functionObjects[0], 2, c.x), c.shown);
    }
}

// A teacher zooms in on a bend: on windows 0.2 wide (x and y +-0.1) round
// a point of inflection, and on some 0.1 and 0.02 wide, the slopes of the
// samples differ by less than their rounding near it, and the bend over a
// thousandth of a step is rounding alone; the inflection is offered all
// the same, once, at its place.  By hand, f'' = 0 and changes sign at:
// 10/(1 + e^-x), f'' = 10 e^-x (e^-x - 1)/(1 + e^-x)^3, at (0, 5);
// x e^-x, f'' = (x - 2) e^-x, at (2, 2/e^2); x^3 - 6x^2 + 11x - 6,
// f'' = 6x - 12, at (2, 0); e^(-x^2/2), f'' = (x^2 - 1) e^(-x^2/2), at
// (1, e^-1/2); sin x + cos x, f'' = -(sin x + cos x), at (3 pi/4, 0);
// x^4 - 5x^2 + 4, f'' = 12x^2 - 10, at (sqrt(5/6), 19/36) (Python's
// fractions).  The digits from Python's math: 2*math.exp(-2),
// math.exp(-0.5), 3*math.pi/4, math.sqrt(5/6).  Some windows are centred on
// the point written to 8 or 10 decimals, as a teacher types it.  The minimum of
// x^2 - 5x + 6, (5/2, -1/4) by hand, is still found on a window 0.002 wide.
TEST(CurveAnalysis, AnInflectionIsOfferedOnAWindowZoomedRoundIt) {
    struct Case {
        const char* typed;
        double x, y, half; // the window x +- half, y +- half
        int kind;
        double cx = NAN, cy = NAN; // the window's centre, where not (x, y)
    } cases[] = {
        {"y=10/(1+e^(-x))", 0, 5, 0.1, 2},
        {"y=xe^(-x)", 2, 0.2706705664732254, 0.1, 2},
        {"y=x^3-6x^2+11x-6", 2, 0, 0.1, 2},
        {"y=e^(-x^2/2)", 1, 0.6065306597126334, 0.1, 2},
        {"y=sin(x)+cos(x)", 2.356194490192345, 0, 0.1, 2},
        {"y=x^4-5x^2+4", 0.9128709291752769, 19.0 / 36, 0.1, 2},
        {"y=10/(1+e^(-x))", 0, 5, 0.05, 2},
        {"y=e^(-x^2/2)", 1, 0.6065306597126334, 0.05, 2},
        {"y=sin(x)+cos(x)", 2.356194490192345, 0, 0.05, 2},
        {"y=x^4-5x^2+4", 0.9128709291752769, 19.0 / 36, 0.05, 2},
        {"y=xe^(-x)", 2, 0.2706705664732254, 0.01, 2},
        {"y=x^3-6x^2+11x-6", 2, 0, 0.01, 2},
        {"y=e^(-x^2/2)", 1, 0.6065306597126334, 0.05, 2, 1, 0.6065306597},
        {"y=sin(x)+cos(x)", 2.356194490192345, 0, 0.05, 2, 2.35619449, 0},
        {"y=x^4-5x^2+4", 0.9128709291752769, 19.0 / 36, 0.05, 2, 0.9128709292, 0.5277777778},
        {"y=x^2-5x+6", 2.5, -0.25, 0.001, 8},
    };
    for (const Case& c : cases)
        for (const int width : {500, 800, 1000, 1300}) {
            SCOPED_TRACE(testing::Message() << c.typed << " on " << c.x << " +- " << c.half << ", "
                                            << width << " wide");
            const double cx = std::isnan(c.cx) ? c.x : c.cx, cy = std::isnan(c.cy) ? c.y : c.cy;
            auto g = GraphOn(InTheBox(c.typed), cx - c.half, cx + c.half, cy - c.half, cy + c.half,
                             width, 1);
            const QvFunction& f = g->functionObjects[0];
            std::vector<QvAnalysedPoint> found;
            for (const QvAnalysedPoint& p : Offered(f))
                if (p.kind == c.kind || (c.kind == 2 && p.kind == 5))
                    found.push_back(p);
            if (found.size() != 1) {
                ADD_FAILURE() << found.size() << " offered";
                continue;
            }
            EXPECT_EQ(found[0].kind, c.kind);
            EXPECT_NEAR(found[0].x, c.x, 1e-4);
            EXPECT_NEAR(found[0].y, c.y, 1e-4);
            // Written as the point rounded to the digits shown, and offered by
            // a click on it.
            const std::string shown = f.PointCoordinates(found[0]).trimmed().toStdString();
            const auto [wx, wy] = ReadPoint(shown);
            EXPECT_LE(std::fabs(wx.value - c.x), wx.half + 1e-15) << shown;
            EXPECT_LE(std::fabs(wy.value - c.y), wy.half + 1e-15) << shown;
            EXPECT_EQ(OfferedAt(*g, c.kind, c.x, c.y), std::vector<std::string>{shown});
        }
}

// x + sin x bends where f'' = -sin x = 0, at k pi; at odd k its slope
// 1 + cos x is 0 there too (by hand).  On -100..100 every one of them is
// offered once, a point of horizontal inflection at odd k, among them
// (25 pi, 25 pi) (Python: 25*math.pi = 78.53981633974483), and no other.
// The samples' |f'| there is least half-way between two samples, and a
// step from the later one went on to the inflection at 24 pi; the step
// from 13.2 went past 4 pi to 5 pi.
TEST(CurveAnalysis, EveryInflectionOfXPlusSinXIsOffered) {
    for (const int width : {500, 800, 1000, 1300}) {
        SCOPED_TRACE(width);
        auto g = GraphOn(InTheBox("y=x+sin(x)"), -100, 100, -100, 100, width, 1);
        const QvFunction& f = g->functionObjects[0];
        std::map<int, int> kinds; // k: the kind offered at k pi
        for (const QvAnalysedPoint& p : Offered(f)) {
            if (p.kind != 2 && p.kind != 5)
                continue;
            const int k = int(std::lround(p.x / M_PI));
            EXPECT_NEAR(p.x, k * M_PI, 1e-9);
            EXPECT_TRUE(kinds.emplace(k, p.kind).second) << "twice at " << k << " pi";
        }
        for (int k = -31; k <= 31; ++k)
            EXPECT_EQ(kinds[k], k % 2 == 0 ? 2 : 5) << k << " pi";
        EXPECT_EQ(ShownNear(f, 5, 78.53981633974483), "(79, 79)");
    }
}

// x^x and x^0 meet the y axis at 1, where x^x comes to from the right (by
// hand: x ln x -> 0) and x^0 is everywhere: never at (0, 0).
TEST(CurveAnalysis, APowerOfZeroToZeroMeetsTheYAxisAtOne) {
    for (const char* text : {"Y=X^X", "Y=X^0", "Y=X^(X-X)"}) {
        SCOPED_TRACE(text);
        auto g = GraphOn(text, -10, 10, -10, 10);
        EXPECT_EQ(OfferedAt(*g, 3, 0, 1), std::vector<std::string>{"(0, 1)"});
    }
}

// A curve on a domain with an open end comes up to the end's point but
// does not hold it (its dot is hollow): no point is offered there, by the
// analysis or by a click on the dot.  A closed end, whose dot is filled,
// holds its point, and so does a domain that reaches past it.  By hand:
// x - 1 is 0 at 1; x^2 - 4 is -4 at 0, its lowest point, and 0 at 2;
// 2x + 3 is 3 at 0; x^3 - 4x = x (x - 2)(x + 2) is 0 at 0 and 2.
TEST(CurveAnalysis, NoPointIsOfferedAtAnOpenEnd) {
    struct Case {
        const char* text;
        const char* domain;
        double x, y;                 // clicked
        std::set<std::string> shown; // the points offered there
    } cases[] = {
        {"Y=X-1", "x<1", 1, 0, {}},
        {"Y=X-1", "1>x", 1, 0, {}},
        {"Y=X^2-4", "x>0", 0, -4, {}},
        {"Y=2X+3", "0<x<4", 0, 3, {}},
        {"Y=X^3-4X", "0<x<5", 0, 0, {}},
        {"Y=X^2-4", "x>0", 2, 0, {": x Intercept (2, 0)"}},
        {"Y=X^3-4X", "0<x<5", 2, 0, {": x Intercept (2, 0)"}},
        {"Y=X-1",
         "x\xA3"
         "1",
         1,
         0,
         {": x Intercept (1, 0)"}},
        {"Y=X^2-4",
         "x\xB3"
         "0",
         0,
         -4,
         {": y Intercept (0, -4)"}},
        {"Y=X-1", "x<3", 1, 0, {": x Intercept (1, 0)"}},
        {"Y=X^2-4", "x>-1", 0, -4, {": y Intercept (0, -4)", ": Local Minimum (0, -4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " on " << c.domain << " at " << c.x);
        auto g = GraphOn(c.text, -10, 10, -10, 10, 1000, 0, c.domain);
        const QvFunction& f = g->functionObjects[0];
        auto there = [&](const QvAnalysedPoint& p) {
            return std::fabs(p.x - c.x) < 1e-6 && std::fabs(p.y - c.y) < 1e-6;
        };
        g->FindPointsAt(int(std::lround(g->XToDevice(c.x))), int(std::lround(g->YToDevice(c.y))));
        std::set<std::string> shown;
        for (int i = 0; i < g->picked->count; ++i)
            if (there(g->picked->points[i]))
                shown.insert((QvFunction::KindLabel(g->picked->points[i].kind) +
                              f.PointCoordinates(g->picked->points[i]))
                                 .simplified()
                                 .toStdString());
        EXPECT_EQ(shown, c.shown);
        // Nor does the analysis keep one there to offer elsewhere.
        size_t kept = 0;
        for (const QvAnalysedPoint& p : Offered(f))
            kept += there(p);
        EXPECT_EQ(kept, c.shown.size());
    }
}

// tan(x - pi/2) = -cot x, 1/cos(x + pi/2) = -1/sin x and
// 2 tan(x/2 - pi/2) = -2 cot(x/2) have a pole at 0: the y axis is their
// asymptote, and the curve never meets it.  The doubles miss pi/2 by a
// hair and give them a value there, tan(-pi/2) = -1.633123935319537e16
// (Python's math), where cot x has none; so do tan(x - 90), 3 tan(2(x - 45))
// and sec(x - 90) in degrees.  A curve whose pole lies off the axis meets
// it (by hand): tan x at (0, 0), 1/(x - 0.5) at (0, -2), 1/(x^2 + 0.01),
// steep near 0, at (0, 100).
TEST(CurveAnalysis, NoYInterceptWhereTheYAxisIsAnAsymptote) {
    struct Case {
        const char* text;
        int angle; // 0 degrees, 1 radians
        double w;  // the window -w..w both ways
        double y;  // of the y intercept where it is offered
        bool offered;
    } cases[] = {
        {"Y=TAN(X-P/2)", 1, 10, 0, false},     {"Y=1/COS(X+P/2)", 1, 10, 0, false},
        {"Y=2TAN(X/2-P/2)", 1, 10, 0, false},  {"Y=TAN(X-90)", 0, 360, 0, false},
        {"Y=3TAN(2(X-45))", 0, 360, 0, false}, {"Y=SEC(X-90)", 0, 360, 0, false},
        {"Y=TAN(X)", 1, 10, 0, true},          {"Y=TAN(X)", 0, 360, 0, true},
        {"Y=1/(X-0.5)", 1, 10, -2, true},      {"Y=1/(X^2+0.01)", 1, 10, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " on -" << c.w << ".." << c.w);
        auto f = Analysed(c.text, "", c.angle, c.w);
        size_t onAxis = 0;
        for (const QvAnalysedPoint& p : Offered(*f))
            onAxis += p.x == 0.0;
        if (c.offered)
            EXPECT_GE(Find(*f, 3, 0, c.y, 1e-9), 0);
        else
            EXPECT_EQ(onAxis, 0u);
    }
}

TEST(CurveAnalysis, PickedPointIsMarkedAndDescribed) {
    auto f = Analysed("Y=X^2-4");
    f->data.RangeArrows = 0;
    const int minimum = Find(*f, 8, 0, -4, 1e-6);
    ASSERT_GE(minimum, 0);
    for (const int picked : {minimum, -2, -1}) {
        SCOPED_TRACE(picked);
        f->SetCurrentPoint(picked);
        RecordingDevice device;
        {
            CDC dc(&device);
            f->DrawCurve(&dc, QvLogFont());
        }
        int dots = 0;
        for (const DrawnItem& item : device.Items()) {
            if (item.kind != DrawnItem::Ellipse)
                continue;
            ++dots;
            // Radius 1 round (0, -4): device (500, 700).
            EXPECT_NEAR(item.rect.center().x(), 500.0, 1.0);
            EXPECT_NEAR(item.rect.center().y(), 700.0, 1.0);
            EXPECT_LE(item.rect.width(), 3.0);
            EXPECT_EQ(item.brush.color(), ToQColor(kBlue));
        }
        EXPECT_EQ(dots, picked == minimum ? 1 : 0);
    }
    // The text line lies below the plot, two font heights down: ink there
    // only when something is picked, more of it with the point's text.
    auto inkBelow = [&](int picked) {
        f->SetCurrentPoint(picked);
        QImage image(1400, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CDC dc(&image);
            QvLogFont font;
            font.m_drawHeight = 30;
            f->DrawCurve(&dc, font);
        }
        int ink = 0;
        for (int y = 1010; y < 1100; ++y)
            for (int x = 0; x < 1400; ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        return ink;
    };
    const int none = inkBelow(-1), caption = inkBelow(-2), point = inkBelow(minimum);
    EXPECT_EQ(none, 0);
    EXPECT_GT(caption, 0);
    EXPECT_GT(point, caption);
}

} // namespace
