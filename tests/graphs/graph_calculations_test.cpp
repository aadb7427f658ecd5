// What a function graph works out: integral areas, tangent slopes, the
// order of the curves at a point, the points a click picks, and the report
// lines that show them.
#include "common/recording_device.h"
#include "common/test_support.h"
#include "graphs/function_test_support.h"
#include "graphs/graph.h"
#include "graphs/graph_number.h"
#include "platform/dc.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A graph on the window -10..10 both ways, framed (0, 0)-(1000, 1000) in
// pixels, holding the given functions.
std::unique_ptr<QvGraph> Graph(std::initializer_list<const char*> texts, int angle = 0) {
    auto g = std::make_unique<QvGraph>();
    QvGraphData& d = g->data;
    d.xMinShowS = d.yMinShowS = QStringLiteral("-10");
    d.xMaxShowS = d.yMaxShowS = QStringLiteral("10");
    d.xMajorS = d.yMajorS = QStringLiteral("2");
    d.xMinorS = d.yMinorS = QStringLiteral("1");
    d.AutoScale = 0;
    d.AngleType = angle;
    d.frameTopLeft = CPoint(0, 0);
    d.frameBottomRight = CPoint(1000, 1000);
    int i = 0;
    for (QvGraphDataFunction& f : d.functions) {
        f.expression = f.caption =
            i < int(texts.size()) ? QString::fromLatin1(texts.begin()[i]) : QString();
        f.dirty = 1;
        ++i;
    }
    return g;
}

// The same on the x window from..to: 0..5 is widened to 0..5.25 only,
// which writes 8 digits (5 for areas) where -10..10 writes 6 (3).
void SetXWindow(QvGraph& g, const char* from, const char* to) {
    g.data.xMinShowS = QString::fromLatin1(from);
    g.data.xMaxShowS = QString::fromLatin1(to);
}

std::vector<DrawnItem> Draw(QvGraph& g) {
    RecordingDevice device;
    {
        CDC dc(&device);
        g.Draw(&dc, FALSE);
    }
    return device.Items();
}

// A graph in radians on -10..10, or with `narrow` on 0..5, drawn with the
// integral of f from low to high reported after the label "A".
std::unique_ptr<QvGraph> DrawnIntegral(const char* f, const char* low, const char* high,
                                       bool narrow) {
    auto g = Graph({f}, 1);
    if (narrow)
        SetXWindow(*g, "0", "5");
    g->data.integral = {QString::fromLatin1(low), QString::fromLatin1(high), 0, -1, 1,
                        QStringLiteral("A")};
    Draw(*g);
    return g;
}

// The device point of a world point.
CPoint At(const QvGraph& g, double x, double y) {
    return CPoint(int(std::lround(g.XToDevice(x))), int(std::lround(g.YToDevice(y))));
}

// The report line of the integral of the first function from low to high,
// or of its slope at low where high is null, labelled "A".
std::string ReportLine(QvGraph& g, const char* low, const char* high) {
    QString* label;
    if (high) {
        g.data.integral = {QString::fromLatin1(low), QString::fromLatin1(high), 0, -1, 1,
                           QStringLiteral("A")};
        label = &g.data.integral.labelText;
    } else {
        g.data.derivative = {QString::fromLatin1(low), 0, 1, QStringLiteral("A")};
        label = &g.data.derivative.labelText;
    }
    Draw(g);
    return label->toStdString();
}

// The written areas are the integrals themselves, not the trapezoid sums of
// the 250 shaded samples.  Exact values by hand: x^2 on 0..1 is 1/3; x - 1
// on 0..2 is 0, with two triangles of 1/2; x^2 - x on 0..2 is 2/3, with
// |.| 1/6 + 5/6 = 1; x^2 - 4 on -2..2 is -32/3; x^2 on -3..3 is 18;
// x^3 - 3x on -2..2 is 0, with |.| 2 (9/4 - 0) + 2 (1/4) = 5 (roots 0 and
// +-sqrt 3); |x| on -1..2 is 1/2 + 2; sqrt x on 0..2 is (2/3) 2^(3/2)
// (Python: 2/3*2**1.5 = 1.8856180831641267); sin on 0..3.141592654 is
// 1 - cos(3.141592654) (Python: 2.0).
TEST(GraphCalculations, IntegralAreas) {
    struct Case {
        const char* a;
        const char* b; // "" for the x axis
        const char* low;
        const char* high;
        int angle;
        double s, area;
    } cases[] = {
        {"Y=X^2", "", "0", "1", 0, 1.0 / 3, 1.0 / 3},
        {"Y=X-1", "", "0", "2", 0, 0.0, 1.0},
        {"Y=X^2", "Y=X", "0", "2", 0, 2.0 / 3, 1.0},
        {"Y=X^2-4", "", "-2", "2", 0, -32.0 / 3, 32.0 / 3},
        {"Y=X^2", "", "-3", "3", 0, 18.0, 18.0},
        {"Y=X^3-3X", "", "-2", "2", 0, 0.0, 5.0},
        {"Y=ABS(X)", "", "-1", "2", 0, 2.5, 2.5},
        {"Y=SQRT(X)", "", "0", "2", 0, 1.8856180831641267, 1.8856180831641267},
        {"Y=SIN(X)", "", "0", "3.141592654", 1, 2.0, 2.0},
        // Limits the wrong way round: the same area, the sign turned.
        {"Y=X^2", "", "1", "0", 0, -1.0 / 3, 1.0 / 3},
        {"Y=X^3-3X", "", "2", "-2", 0, 0.0, 5.0},
        // Equal limits measure nothing.
        {"Y=X^2", "", "2", "2", 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " on " << c.low << ".." << c.high);
        auto g = *c.b ? Graph({c.a, c.b}, c.angle) : Graph({c.a}, c.angle);
        Draw(*g);
        g->data.integral.functionA = 0;
        g->data.integral.functionB = *c.b ? 1 : -1;
        g->data.integral.lowerText = QString::fromLatin1(c.low);
        g->data.integral.upperText = QString::fromLatin1(c.high);
        const QvIntegralValues v = g->IntegralValues();
        EXPECT_TRUE(v.defined);
        EXPECT_NEAR(v.signedArea, c.s, 1e-9);
        EXPECT_NEAR(v.area, c.area, 1e-9);
    }
}

// A limit or a point is read whole, by the rule the dialogs take it by,
// or measures nothing: a drawing's "10^3" or "sqrt(4)" writes no number.
// One stored with blanks in it or the print minus (U+2212) is the number
// it shows, as drawings always read "2 pi" and "pi/ 2": "1 000" is 1000.
// y = x from a to b is (b^2 - a^2)/2, by hand and from Python's math:
// math.pi**2/2 = 4.934802200544679, (9 - math.e**2)/2 = 0.8054719505346752,
// math.pi**2/8 = 1.2337005501361697, (2*math.pi)**2/2 = 19.739208802178716;
// "1/2,5" is 1/2.5 = 0.4, with 0.4**2/2 = 0.08 (fractions: 2/25).
TEST(GraphCalculations, LimitsReadWholeOrMeasureNothing) {
    struct Case {
        const char16_t* low;
        const char16_t* high;
        bool defined;
        double integral;
    } cases[] = {
        {u"0", u"+pi", true, 4.934802200544679},
        {u"+e", u"3", true, 0.8054719505346752},
        {u"0", u"1/2,5", true, 0.08},
        {u"0", u"1,5", true, 1.125},
        {u" -1 ", u"1", true, 0.0},
        {u"0", u"pi/ 2", true, 1.2337005501361697},
        {u"0", u"2 pi", true, 19.739208802178716},
        {u"- 8", u"0", true, -32.0},
        {u"\u22121", u"2", true, 1.5},
        {u"0", u"1 000", true, 500000.0},
        {u"-2 3/4", u"0", true, -3.78125}, // -(2.75**2)/2, by hand
        {u"0", u"3 4", false, 0.0},        // two numbers, not 34
        {u"0", u"10^3", false, 0.0},
        {u"0", u"sqrt(4)", false, 0.0},
        {u"0", u"2*3", false, 0.0},
        {u"0", u"", false, 0.0},
        {u"1e3", u"0", false, 0.0},
        {u"0", u"20.0.0", false, 0.0},
    };
    for (const Case& c : cases) {
        const QString low = QString::fromUtf16(c.low), high = QString::fromUtf16(c.high);
        SCOPED_TRACE(testing::Message() << low.toStdString() << ".." << high.toStdString());
        auto g = Graph({"Y=X"});
        g->data.integral = {low, high, 0, -1, 1, QStringLiteral("A")};
        Draw(*g);
        const QvIntegralValues v = g->IntegralValues();
        EXPECT_EQ(v.defined, c.defined);
        if (c.defined) {
            EXPECT_NEAR(v.signedArea, c.integral, 1e-12 * std::max(1.0, std::fabs(c.integral)));
        } else {
            EXPECT_EQ(g->data.integral.labelText, u"A");
        }
        EXPECT_EQ(g->IntegralShading().empty(), !c.defined);
    }
    // The slope of x^2 at +pi is 2 pi (math.pi * 2 = 6.283185307179586), at
    // "- pi" stored so -2 pi; at a point not read whole there is none, and
    // no tangent.
    auto g = Graph({"Y=X^2"});
    for (const auto& [point, slope] :
         {std::pair{"+pi", 6.283185307179586}, {"- pi", -6.283185307179586}}) {
        SCOPED_TRACE(point);
        g->data.derivative = {QString::fromLatin1(point), 0, 1, QStringLiteral("m")};
        Draw(*g);
        EXPECT_NEAR(g->TangentValues().slope, slope, 1e-9);
    }
    // 10^308 / 10^309 is 0.1, but over a denominator past the doubles, not
    // the 0 it would read as.
    const QByteArray tenth = "1" + QByteArray(308, '0') + "/1" + QByteArray(309, '0');
    for (const char* point : {"10^3", "sqrt(4)", "", "+", "3 4", tenth.constData()}) {
        SCOPED_TRACE(point);
        g->data.derivative = {QString::fromLatin1(point), 0, 1, QStringLiteral("m")};
        EXPECT_FALSE(g->TangentValues().defined);
        Draw(*g);
        EXPECT_EQ(g->data.derivative.labelText, u"m");
    }
}

// The report line of an integral, to the last digit it shows (3 on the
// window -11..11).  Values as above.
TEST(GraphCalculations, IntegralReportsShowTheRoundedIntegral) {
    struct Case {
        const char* f;
        const char* low;
        const char* high;
        const char* shown;
    } cases[] = {
        {"Y=X^2-4", "-2", "2", "I  =  -10.667    (Area = 10.667)"},
        {"Y=X^2", "-3", "3", "I  =  18    (Area = 18)"},
        {"Y=X^3-3X", "-2", "2", "I  =  0    (Area = 5)"},
    };
    for (const Case& c : cases) {
        auto g = Graph({c.f});
        g->data.integral = {QString::fromLatin1(c.low), QString::fromLatin1(c.high), 0, -1, 1,
                            QStringLiteral("I")};
        Draw(*g);
        EXPECT_EQ(g->data.integral.labelText.toStdString(), c.shown) << c.f;
    }
}

// A redraw takes the integral worked out before only while nothing it was
// worked out from has changed: limits, function, angle mode.  By hand: x^2
// on 0..3 is 9, on 0..6 72; x^3 on 0..6 324; sin x on 0..180 in degrees is
// 360/pi (Python: 114.59155902616465), in radians 1 - cos 180
// (1.5984600690578581) with the area 114.40153993094214 (mpmath, summed
// between the multiples of pi).
TEST(GraphCalculations, ARedrawWorksTheIntegralOutAgainWhenItsInputsChange) {
    auto g = DrawnIntegral("Y=X^2", "0", "3", false);
    EXPECT_EQ(g->data.integral.labelText, "A  =  9    (Area = 9)");
    auto redraw = [&] {
        g->data.integral.labelText = QStringLiteral("A");
        Draw(*g);
        return g->data.integral.labelText.toStdString();
    };
    EXPECT_EQ(redraw(), "A  =  9    (Area = 9)");
    g->data.integral.upperText = QStringLiteral("6");
    EXPECT_EQ(redraw(), "A  =  72    (Area = 72)");
    g->data.functions[0].expression = QStringLiteral("Y=X^3");
    g->data.functions[0].dirty = 1;
    EXPECT_EQ(redraw(), "A  =  324    (Area = 324)");
    g->data.functions[0].expression = QStringLiteral("Y=SIN(X)");
    g->data.functions[0].dirty = 1;
    g->data.integral.upperText = QStringLiteral("180");
    EXPECT_EQ(redraw(), "A  =  1.598    (Area = 114.402)");
    g->data.AngleType = 0;
    EXPECT_EQ(redraw(), "A  =  114.592    (Area = 114.592)");
}

// 1/X on [-83/32, 166/32], inside the window: the samples are 1/32 apart,
// exactly, and sample 83 lands on 0, where the curve has no value.
TEST(GraphCalculations, IntegralOverAGapWritesNoNumber) {
    auto g = Graph({"Y=1/X"});
    g->data.integral = {QStringLiteral("-2.59375"), QStringLiteral("5.1875"), 0, -1, 1,
                        QStringLiteral("A")};
    std::vector<DrawnItem> items = Draw(*g);
    EXPECT_FALSE(g->IntegralValues().defined);
    EXPECT_EQ(g->data.integral.labelText, QStringLiteral("A"));
    // The area is drawn all the same, either side of the gap.
    int polygons = 0;
    for (const DrawnItem& item : items)
        polygons += item.kind == DrawnItem::Polygon && item.polygon.size() >= 160;
    EXPECT_EQ(polygons, 2);
}

// No number is written for an integral that does not exist: a pole inside
// the limits, met by a sample or not, or a result past the largest double;
// steep but finite stretches and integrable ends keep theirs.  By hand and
// Python: 1/x on 1..2 is ln 2 (math.log(2) = 0.6931471805599453);
// 1/(x^2 + 1e-6) on -1..1 is 2000 atan(1000) (2000*math.atan(1000) =
// 3139.59265425646); sqrt x on 0..1 is 2/3; ln x on 0.0001..1 is
// [x ln x - x] (-1 - (t*math.log(t) - t) with t = 1e-4 = -0.9989789659628023);
// GINT x on 0..100 is 0 + 1 + ... + 99 = 4950.  sqrt|x| on +-1e300 is
// (4/3) 10^450, past the largest double.  ln x on 0..1 is [x ln x - x] =
// -1: without a value at its lower limit, it has an integral all the same.
// sqrt x + 1 from -1 on has no values on a whole stretch.  sqrt x + 1 on
// 0..4 is (2/3) 8 + 4 = 28/3.
TEST(GraphCalculations, IntegralsThatDoNotExistWriteNoNumber) {
    const QString big308 = QStringLiteral("1") + QString(308, u'0');
    const QString big300 = QStringLiteral("1") + QString(300, u'0');
    struct Case {
        const char* f;
        QString low, high;
        int angle;
        double s, area; // NAN: no number
    } cases[] = {
        {"Y=1/X", QStringLiteral("-1"), QStringLiteral("1"), 0, NAN, NAN},
        {"Y=TAN(X)", QStringLiteral("1.5"), QStringLiteral("1.6"), 1, NAN, NAN},
        {"Y=1/X", "-" + big308, big308, 0, NAN, NAN},
        {"Y=SQRT(ABS(X))", "-" + big300, big300, 0, NAN, NAN},
        {"Y=LN(X)", QStringLiteral("0"), QStringLiteral("1"), 1, -1.0, 1.0},
        // Worked out from a value that has none, a sample has none.
        {"Y=SQRT(X)+1", QStringLiteral("-1"), QStringLiteral("4"), 0, NAN, NAN},
        {"Y=2*SQRT(X)", QStringLiteral("-1"), QStringLiteral("4"), 0, NAN, NAN},
        {"Y=LN(X)+1", QStringLiteral("-1"), QStringLiteral("4"), 0, NAN, NAN},
        {"Y=1/X+1", QStringLiteral("-1"), QStringLiteral("4"), 0, NAN, NAN},
        {"Y=SQRT(X)+1", QStringLiteral("0"), QStringLiteral("4"), 0, 28.0 / 3, 28.0 / 3},
        {"Y=1/X", QStringLiteral("1"), QStringLiteral("2"), 0, 0.6931471805599453,
         0.6931471805599453},
        {"Y=1/(X^2+0.000001)", QStringLiteral("-1"), QStringLiteral("1"), 0, 3139.59265425646,
         3139.59265425646},
        {"Y=SQRT(X)", QStringLiteral("0"), QStringLiteral("1"), 0, 2.0 / 3, 2.0 / 3},
        {"Y=LN(X)", QStringLiteral("0.0001"), QStringLiteral("1"), 1, -0.9989789659628023,
         0.9989789659628023},
        {"Y=GINT(X)", QStringLiteral("0"), QStringLiteral("100"), 0, 4950.0, 4950.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " on " << qPrintable(c.low.left(12)) << ".."
                                        << qPrintable(c.high.left(12)));
        auto g = Graph({c.f}, c.angle);
        g->data.integral = {c.low, c.high, 0, -1, 1, QStringLiteral("A")};
        Draw(*g);
        const QString label = g->data.integral.labelText;
        for (const char* word : {"inf", "nan", "\u221e"})
            EXPECT_FALSE(label.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
                << qPrintable(label);
        const bool exists = !std::isnan(c.s);
        const QvIntegralValues v = g->IntegralValues();
        EXPECT_EQ(v.defined, exists);
        if (!exists) {
            EXPECT_EQ(label, QStringLiteral("A"));
            continue;
        }
        EXPECT_TRUE(label.startsWith(QStringLiteral("A  =  "))) << qPrintable(label);
        EXPECT_NEAR(v.signedArea, c.s, 1e-9 * std::max(1.0, std::fabs(c.s)));
        EXPECT_NEAR(v.area, c.area, 1e-9 * std::max(1.0, c.area));
    }
    auto g = Graph({"Y=1/X"});
    g->data.integral = {QStringLiteral("1"), QStringLiteral("2"), 0, -1, 1, QStringLiteral("A")};
    Draw(*g);
    EXPECT_EQ(g->data.integral.labelText, QStringLiteral("A  =  0.693    (Area = 0.693)"));
}

// Points where f - g has no value take nothing from its integral where it
// has a finite limit there or an integrable singularity: 0 ln 0 and ln 0 at
// a limit, sin 0 / 0, e^(-1/0) and 0 sin(1/0) inside (where 1/x^2 or 1/x
// is past the largest double these are stretches of up to 1.5e-154 round
// 0, where the doubles end).  Each is written to its last digit on -10..10 (3
// decimals) and on 0..5 (5); across a pole none is written.  By hand:
// x ln x, x^2 ln x, sqrt x ln x and ln x on 0..1 are -1/4, -1/9, -4/9 and
// -1; 1/x on 1..2 is ln 2 (Python: math.log(2) = 0.6931471805599453);
// sqrt x on 0..1 is 2/3.  mpmath at 30 digits: sin x / x on -1..1 is
// 2 Si(1) = 1.892166140734366; e^(-1/x^2) there is 2 (1/e - sqrt(pi)
// erfc(1)) = 0.1781477117815607; x sin(1/x) there is 2 times the integral
// of sin u / u^3 from 1 on = 0.7570600342483226, with area
// 0.8536417766433647 (its pieces between multiples of pi added up).  1/x
// on -1..1 and tan x on 1.5..1.6 cross a pole.
// Singular points away from 0, where the doubles are a rounding unit
// apart, by hand: 1/sqrt(1 - x^2) and 1/sqrt(9 - x^2) are the derivatives
// of asin x and asin(x/3), so pi on -1..1 and -3..3 and pi/2 on 0..1;
// 1/sqrt(x (1 - x)) on 0..1 is pi (x = sin^2 t); 1/sqrt(x - 1) on 1..2,
// 1/sqrt(1 - x) on 0..1 and 1/sqrt(x - 0.125) on 0.125..1 are
// 2 sqrt(width), 2, 2 and 2 sqrt(0.875) (Python: 2*math.sqrt(0.875) =
// 1.8708286933869707); 1/sqrt|x - 1| on 0..2 is 2 + 2 = 4;
// 1/cbrt(x - 1) on 0..2 is [(3/2) (x - 1)^(2/3)] = 0, area 3/2 + 3/2;
// 1/sqrt|x - 1.1| on 0..2 is 2 sqrt(1.1) + 2 sqrt(0.9) (Python:
// 3.994984292441331).  Singular points between two doubles, where every
// double has a value: 1/sqrt(sin x) on 0..pi is sqrt(pi) G(1/4) / G(3/4)
// (Python: math.sqrt(math.pi)*math.gamma(0.25)/math.gamma(0.75) =
// 5.244115108584238); 1/sqrt|cos x| on 1.5..1.6 is 0.8739825489252631
// (mpmath.quad, split at pi/2).  1/(x - 1), (x - 1)^-1, 1/|x - 1| and
// 1/x^2 grow like 1/x or faster on either side of their pole, as 1/ln x
// does at 1, cos x / x at 0, e^(1/x) from the right of 0, and 10^-6 tan x
// and cot x at pi/2 and pi, where every double has a value: none of those
// integrals exists.
TEST(GraphCalculations, IntegralsOverPointsWithoutAValue) {
    struct Case {
        const char* f;
        const char* low;
        const char* high;
        const char* wide;   // written on -10..10, after "A  =  "; "" for none
        const char* narrow; // on 0..5
    } cases[] = {
        {"Y=X*LN(X)", "0", "1", "-0.25    (Area = 0.25)", "-0.25    (Area = 0.25)"},
        {"Y=X^2*LN(X)", "0", "1", "-0.111    (Area = 0.111)", "-0.11111    (Area = 0.11111)"},
        {"Y=SQRT(X)*LN(X)", "0", "1", "-0.444    (Area = 0.444)", "-0.44444    (Area = 0.44444)"},
        {"Y=LN(X)", "0", "1", "-1    (Area = 1)", "-1    (Area = 1)"},
        {"Y=SIN(X)/X", "-1", "1", "1.892    (Area = 1.892)", "1.89217    (Area = 1.89217)"},
        {"Y=EXP(-1/X^2)", "-1", "1", "0.178    (Area = 0.178)", "0.17815    (Area = 0.17815)"},
        {"Y=E^(-1/X^2)", "-1", "1", "0.178    (Area = 0.178)", "0.17815    (Area = 0.17815)"},
        {"Y=X*SIN(1/X)", "-1", "1", "0.757    (Area = 0.854)", "0.75706    (Area = 0.85364)"},
        {"Y=1/X", "1", "2", "0.693    (Area = 0.693)", "0.69315    (Area = 0.69315)"},
        {"Y=SQRT(X)", "0", "1", "0.667    (Area = 0.667)", "0.66667    (Area = 0.66667)"},
        {"Y=1/X", "-1", "1", "", ""},
        {"Y=TAN(X)", "1.5", "1.6", "", ""},
        {"Y=1/SQRT(1-X^2)", "-1", "1", "3.142    (Area = 3.142)", "3.14159    (Area = 3.14159)"},
        {"Y=1/SQRT(1-X^2)", "0", "1", "1.571    (Area = 1.571)", "1.5708    (Area = 1.5708)"},
        {"Y=1/SQRT(9-X^2)", "-3", "3", "3.142    (Area = 3.142)", "3.14159    (Area = 3.14159)"},
        {"Y=1/SQRT(X*(1-X))", "0", "1", "3.142    (Area = 3.142)", "3.14159    (Area = 3.14159)"},
        {"Y=1/SQRT(X-1)", "1", "2", "2    (Area = 2)", "2    (Area = 2)"},
        {"Y=1/SQRT(1-X)", "0", "1", "2    (Area = 2)", "2    (Area = 2)"},
        {"Y=1/SQRT(X-0.125)", "0.125", "1", "1.871    (Area = 1.871)",
         "1.87083    (Area = 1.87083)"},
        {"Y=1/SQRT(ABS(X-1))", "0", "2", "4    (Area = 4)", "4    (Area = 4)"},
        {"Y=1/(X-1)^(1/3)", "0", "2", "0    (Area = 3)", "0    (Area = 3)"},
        {"Y=1/SQRT(ABS(X-1.1))", "0", "2", "3.995    (Area = 3.995)",
         "3.99498    (Area = 3.99498)"},
        // 5.2441151085... (mpmath) lies a hundredth of a unit from the tie
        // 5.244115, closer than the error left by the ends: it is written
        // a digit finer on 0..5, where it is known.
        {"Y=1/SQRT(SIN(X))", "0", "3.141592653589793", "5.244    (Area = 5.244)",
         "5.244115    (Area = 5.244115)"},
        // "pi" typed as a limit is the pi of the functions, not a point
        // past it where sin x is below 0 (mpmath: the integral of sqrt(sin
        // x) over 0..pi is 2.3962804694711844).
        {"Y=1/SQRT(SIN(X))", "0", "pi", "5.244    (Area = 5.244)", "5.244115    (Area = 5.244115)"},
        {"Y=SQRT(SIN(X))", "0", "pi", "2.396    (Area = 2.396)", "2.39628    (Area = 2.39628)"},
        // An integral that is 0 beside an area known to the digits asked
        // (mpmath: the area of sin x on -1000..1000 is 4 * 318 + 2 * (1 -
        // cos(1000 - 318 pi)) = 1272.8752418474186).
        {"Y=SIN(X)", "-1000", "1000", "0    (Area = 1272.875)", "0    (Area = 1272.875)"},
        {"Y=1/SQRT(ABS(COS(X)))", "1.5", "1.6", "0.874    (Area = 0.874)",
         "0.87398    (Area = 0.87398)"},
        {"Y=1/(X-1)", "0", "1", "", ""},
        {"Y=1/(X-1)", "1", "2", "", ""},
        {"Y=1/(X-1)", "0", "2", "", ""},
        {"Y=(X-1)^(-1)", "0", "2", "", ""},
        {"Y=1/ABS(X-1)", "0", "2", "", ""},
        {"Y=1/X^2", "-1", "0", "", ""},
        {"Y=1/X^2", "0", "1", "", ""},
        {"Y=1/LN(X)", "0.5", "2", "", ""},
        {"Y=COS(X)/X", "-1", "1", "", ""},
        {"Y=EXP(1/X)", "-1", "1", "", ""},
        {"Y=0.000001*TAN(X)", "1.5", "1.6", "", ""},
        {"Y=COT(X)", "3", "3.2", "", ""},
    };
    for (const Case& c : cases) {
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.f << " on " << c.low << ".." << c.high
                                            << (narrow ? " on 0..5" : " on -10..10"));
            auto g = DrawnIntegral(c.f, c.low, c.high, narrow);
            const char* shown = narrow ? c.narrow : c.wide;
            EXPECT_EQ(g->data.integral.labelText.toStdString(),
                      *shown ? std::string("A  =  ") + shown : std::string("A"));
        }
    }
}

// The numbers of an integral's report line, "A  =  s    (Area = a)" or
// "A    (Area = a)", and the half unit of the last digit each is written
// to; none where the line holds no such number.
struct WrittenIntegral {
    double s = NAN, area = NAN, sHalfUnit = NAN, areaHalfUnit = NAN;
};
WrittenIntegral ReadIntegral(const QString& label) {
    WrittenIntegral w;
    const QString prefix = QStringLiteral("A  =  "), middle = QStringLiteral("    (Area = ");
    const qsizetype at = label.indexOf(middle);
    if (at < 0 || !label.endsWith(u')'))
        return w;
    auto read = [](const QString& text, double& value, double& half) {
        const qsizetype power = text.indexOf(QStringLiteral("*10^"));
        const QString digits = power < 0 ? text : text.left(power);
        const int exponent = power < 0 ? 0 : text.mid(power + 4).toInt();
        const qsizetype point = digits.indexOf(u'.');
        const int decimals = point < 0 ? 0 : int(digits.size() - point - 1);
        value = digits.toDouble() * std::pow(10.0, exponent);
        half = 0.5 * std::pow(10.0, exponent - decimals);
    };
    if (label.startsWith(prefix))
        read(label.mid(prefix.size(), at - prefix.size()), w.s, w.sHalfUnit);
    read(label.mid(at + middle.size()).chopped(1), w.area, w.areaHalfUnit);
    return w;
}

// An integral of f from low to high, its value and area (NAN: no number),
// and the fewest decimals its error is to allow on -10..10 and on 0..5.
struct IntegralCase {
    const char* f;
    const char* low;
    const char* high;
    double s, area;
    int decimalsWide = 0, decimalsNarrow = 0;
};

// Draws the integral of f (see DrawnIntegral) and checks its report line:
// no number where s is NAN; else every digit written right, the true
// value within half a unit of the last digit written (and a rounding of
// the true value's double).
std::unique_ptr<QvGraph> ExpectIntegralLine(const char* f, const char* low, const char* high,
                                            bool narrow, double s, double area) {
    SCOPED_TRACE(testing::Message()
                 << f << " on " << low << ".." << high << (narrow ? " on 0..5" : " on -10..10"));
    auto g = DrawnIntegral(f, low, high, narrow);
    const QString label = g->data.integral.labelText;
    if (std::isnan(s)) {
        EXPECT_EQ(label, QStringLiteral("A"));
        return g;
    }
    const WrittenIntegral w = ReadIntegral(label);
    EXPECT_FALSE(std::isnan(w.s)) << qPrintable(label);
    EXPECT_NEAR(w.s, s, w.sHalfUnit * (1 + 1e-9) + 1e-15 * std::fabs(s));
    EXPECT_NEAR(w.area, area, w.areaHalfUnit * (1 + 1e-9) + 1e-15 * area);
    return g;
}

// Integrals that exist write their number, however hard to work out:
// many turns of a sine, a sine turning without end towards 0, powers that
// grow towards 0 nearly as fast as 1/x, and a singular point between two
// doubles.  Each digit written is right and the error bound holds; where
// fewer digits are known than the window asks, fewer are written, but the
// bound allows at least `decimals` on -10..10 (3 asked) and on 0..5 (5
// asked).  mpmath at 30 digits: sin x on
// 0..1000 is 1 - cos 1000 = 0.437620923709297, with area 2 * 318 +
// (1 - cos(1000 - 318 pi)) = 636.437620923709297; sin(1/x) on 0..1 is the
// integral of sin u / u^2 from 1 on, mpmath.quadosc: 0.504067061906928,
// with area 0.774429907368407 (its pieces between multiples of pi added
// up with mpmath.nsum).  By hand: x^-k on 0..1 is 1/(1 - k): 5, 10 and 20
// for k = 0.8, 0.9 and 0.95; 1/sqrt x + x^-0.8 is 2 + 5 = 7;
// (x - 1)^(-2/3) on 0..2 is [3 (x - 1)^(1/3)] = 3 + 3 = 6.  x^-1,
// x^-1.01, x^-2 and sin x / x^2 on 0..1 grow like 1/x or faster towards
// 0 (x^2 there below the smallest normal double, its values rounded to a
// few bits), as 1/x^2 on -1..1 does and tan x at pi/2: none of those has
// a number.
TEST(GraphCalculations, IntegralsThatExistWriteTheDigitsKnown) {
    const IntegralCase cases[] = {
        {"Y=SIN(X)", "0", "1000", 0.437620923709297, 636.437620923709297, 3, 5},
        {"Y=SIN(1/X)", "0", "1", 0.504067061906928, 0.774429907368407, 3, 3},
        {"Y=X^(-0.8)", "0", "1", 5.0, 5.0, 3, 5},
        {"Y=X^(-0.9)", "0", "1", 10.0, 10.0, 3, 5},
        {"Y=X^(-0.95)", "0", "1", 20.0, 20.0, 3, 5},
        {"Y=1/SQRT(X)+X^(-0.8)", "0", "1", 7.0, 7.0, 3, 5},
        {"Y=(X-1)^(-2/3)", "0", "2", 6.0, 6.0, 3, 3},
        {"Y=X^(-1)", "0", "1", NAN, NAN, 0, 0},
        {"Y=X^(-1.01)", "0", "1", NAN, NAN, 0, 0},
        {"Y=X^(-2)", "0", "1", NAN, NAN, 0, 0},
        {"Y=SIN(X)/X^2", "0", "1", NAN, NAN, 0, 0},
        {"Y=1/X^2", "-1", "1", NAN, NAN, 0, 0},
        {"Y=TAN(X)", "0", "3", NAN, NAN, 0, 0},
    };
    for (const IntegralCase& c : cases) {
        for (const bool narrow : {false, true}) {
            auto g = ExpectIntegralLine(c.f, c.low, c.high, narrow, c.s, c.area);
            if (std::isnan(c.s))
                continue;
            // The error bound holds, and is fine enough for the decimals.
            SCOPED_TRACE(testing::Message() << c.f << (narrow ? " on 0..5" : " on -10..10"));
            const QvIntegralValues v = g->IntegralValues();
            EXPECT_NEAR(v.signedArea, c.s, v.error + 1e-15 * c.area);
            EXPECT_NEAR(v.area, c.area, v.error + 1e-15 * c.area);
            EXPECT_LE(v.error, 0.5 * std::pow(10.0, -(narrow ? c.decimalsNarrow : c.decimalsWide)));
        }
    }
}

// A stretch of the limits where the function has no value gives no
// number, however narrow, and however wide the limits: sqrt x left of 0,
// sqrt(x^2 - 10^-8) within 10^-4 of 0, sqrt(1 - x^2) left of -1, ln x
// left of 0.  Points without a value that stand alone keep their number,
// however near or far the limits: 0 ln 0, sin 0 / 0, e^(-1/0^2) and
// (1 - cos 0) / 0^2.  mpmath at 30 digits: sin x / x on -100..100 and
// -0.001..0.001 is 2 Si(100) = 3.12445093377811 and 2 Si(0.001) =
// 0.00199999988888889, the area on -100..100 8.09334862936434 (its pieces
// between multiples of pi added up); e^(-1/x^2) on -3..3 is 3.10968228352193 and on
// -0.1..0.1 2 (0.1 e^-100 - sqrt(pi) erfc 10) = 3.66562312251141e-47 (its
// antiderivative x e^(-1/x^2) - sqrt(pi) erfc(1/x) by hand, checked by
// differentiating); (1 - cos x) / x^2 on -0.01..0.01 is
// 0.00999997222227778.  By hand: x ln x on 0..100 is [x^2 ln x / 2 -
// x^2 / 4] = 5000 ln 100 - 2500 (mpmath: 20525.8509299405).
TEST(GraphCalculations, IntegralsOverStretchesWithoutValuesWriteNoNumber) {
    const IntegralCase cases[] = {
        {"Y=SQRT(X)", "-0.0004", "4", NAN, NAN},
        {"Y=SQRT(X)", "-0.00001", "4", NAN, NAN},
        {"Y=SQRT(X)", "-0.00099", "10", NAN, NAN},
        {"Y=SQRT(X^2-0.00000001)", "-10", "10", NAN, NAN},
        {"Y=SQRT(1-X^2)", "-1.00001", "1", NAN, NAN},
        {"Y=LN(X)", "-0.0001", "1", NAN, NAN},
        {"Y=SIN(X)/X", "-100", "100", 3.12445093377811, 8.09334862936434},
        {"Y=SIN(X)/X", "-0.001", "0.001", 0.00199999988888889, 0.00199999988888889},
        {"Y=E^(-1/X^2)", "-3", "3", 3.10968228352193, 3.10968228352193},
        {"Y=E^(-1/X^2)", "-0.1", "0.1", 3.66562312251141e-47, 3.66562312251141e-47},
        {"Y=(1-COS(X))/X^2", "-0.01", "0.01", 0.00999997222227778, 0.00999997222227778},
        {"Y=X*LN(X)", "0", "100", 20525.8509299405, 20525.8509299405 + 2 * 0.25},
    };
    for (const IntegralCase& c : cases)
        for (const bool narrow : {false, true})
            ExpectIntegralLine(c.f, c.low, c.high, narrow, c.s, c.area);
}

// Steps and sawtooths, with many jumps between the 250 samples, jumps on
// the samples themselves (0..249: every sample on a whole number) and on
// the points the pieces are halved at (0..996: samples 4 apart, so the
// middles and quarters land on whole numbers too): each gives its integral
// or, past what can be followed, no number, never a wrong one.  Exact
// values from Python's fractions, adding the trapezoid of each linear
// stretch between whole numbers.  ABS(X)/X has no value at 0 (a division
// by 0), met by a sample or not, and steps from
// -1 to 1 there: bounded on either side, it has the integral of the sign,
// -1 + 2 = 1 with area 3 on -1..2 and -1 + 1.5 = 0.5 with area 2.5 on
// -1..1.5 (by hand).
TEST(GraphCalculations, IntegralsOfStepsAndSawtooths) {
    struct Case {
        const char* f;
        const char* g; // "" for the x axis
        const char* low;
        const char* high;
        double s, area; // NAN: no number
        bool mayGiveUp; // too many steps to follow: the number or none
    } cases[] = {
        {"Y=GINT(X)", "", "0", "1000", 499500.0, 499500.0, false},
        {"Y=GINT(X)", "", "0", "249", 30876.0, 30876.0, false},
        {"Y=GINT(X)", "", "0", "996", 495510.0, 495510.0, false},
        {"Y=GINT(X)", "", "-10", "10", -10.0, 100.0, false},
        {"Y=GINT(X/3)", "", "-7.5", "3000", 1498486.5, 1498513.5, false},
        {"Y=2*GINT(X)-X", "", "0", "1000", 499000.0, 499001.0, false},
        {"Y=X-GINT(X)", "", "0", "249", 124.5, 124.5, false},
        {"Y=X-GINT(X)", "", "0", "996", 498.0, 498.0, false},
        {"Y=GINT(X)", "Y=X", "0", "1000", -500.0, 500.0, false},
        {"Y=X", "Y=GINT(X)", "0", "1000", 500.0, 500.0, false},
        {"Y=GINT(X)-GINT(-X)", "", "-0.5", "0.5", 0.0, 1.0, false},
        {"Y=GINT(X)", "", "0", "1000000", 499999500000.0, 499999500000.0, true},
        {"Y=ABS(X)/X", "", "-1", "2", 1.0, 3.0, false},
        {"Y=ABS(X)/X", "", "-1", "1.5", 0.5, 2.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " " << c.g << " on " << c.low << ".." << c.high);
        auto g = *c.g ? Graph({c.f, c.g}) : Graph({c.f});
        g->data.integral = {
            QString::fromLatin1(c.low), QString::fromLatin1(c.high), 0, *c.g ? 1 : -1, 1,
            QStringLiteral("A")};
        Draw(*g);
        const QString label = g->data.integral.labelText;
        const QvIntegralValues v = g->IntegralValues();
        if (std::isnan(c.s) || (c.mayGiveUp && !v.defined)) {
            EXPECT_FALSE(v.defined);
            EXPECT_EQ(label, QStringLiteral("A"));
            continue;
        }
        // Right to the last of the three decimals written on this window.
        EXPECT_TRUE(v.defined);
        EXPECT_NEAR(v.signedArea, c.s, 5e-4);
        EXPECT_NEAR(v.area, c.area, 5e-4);
    }
    // Written to its last digit (three on this window).
    auto g = Graph({"Y=GINT(X)"});
    g->data.integral = {QStringLiteral("0"), QStringLiteral("1000"), 0, -1, 1, QStringLiteral("A")};
    Draw(*g);
    EXPECT_EQ(g->data.integral.labelText, QStringLiteral("A  =  499500    (Area = 499500)"));
}

// The shading covers only the stretches where both curves have values,
// each between the curve and the x axis or the other curve: every corner
// of it lies there, to a pixel, and together they reach both ends of the
// stretch.  sqrt x has values from 0 on; sqrt(1 - x) up to 1.
TEST(GraphCalculations, IntegralShadesOnlyWhereTheCurvesHaveValues) {
    struct Case {
        const char* f;
        const char* g; // "" for the x axis
        const char* low;
        const char* high;
        double from, to; // where both have values
    } cases[] = {
        {"Y=SQRT(X)", "", "-1", "4", 0.0, 4.0},
        {"Y=SQRT(X)", "Y=SQRT(1-X)", "-1", "4", 0.0, 1.0},
        {"Y=1/X", "", "-1", "2", -1.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " " << c.g << " on " << c.low << ".." << c.high);
        auto g = *c.g ? Graph({c.f, c.g}) : Graph({c.f});
        g->data.integral = {
            QString::fromLatin1(c.low), QString::fromLatin1(c.high), 0, *c.g ? 1 : -1, 1,
            QStringLiteral("A")};
        // A colour of its own tells the shading from the curves' arrows.
        g->integralFillColor = RGB(1, 2, 3);
        g->integralFillStyle = LONG(ID_FILL_SOLID);
        const std::vector<DrawnItem> items = Draw(*g);
        const QvFunction& f = g->functionObjects[0];
        const QvFunction* other = *c.g ? &g->functionObjects[1] : nullptr;
        const double pixel = g->DeviceToX(1) - g->DeviceToX(0);
        double left = 1e9, right = -1e9;
        int corners = 0, astray = 0;
        QString first;
        for (const DrawnItem& item : items) {
            if (item.kind != DrawnItem::Polygon || item.brush.color() != QColor(1, 2, 3))
                continue;
            for (const QPointF& p : item.polygon) {
                ++corners;
                const double x = g->DeviceToX(p.x()), y = g->DeviceToY(p.y());
                left = std::min(left, x);
                right = std::max(right, x);
                // The curves within a pixel either side, as far as the
                // window reaches; off it the shading stops where the curve
                // does.
                double low = 1e9, high = -1e9;
                for (int k = -4; k <= 4; ++k) {
                    const double t = x + k * pixel / 4;
                    const double fy = f.Evaluate(t).second;
                    const double gy = other ? other->Evaluate(t).second : 0.0;
                    if (std::fabs(fy) > 1e11 || std::fabs(gy) > 1e11)
                        continue;
                    low = std::min({low, fy, gy});
                    high = std::max({high, fy, gy});
                }
                low = std::max(low, g->DeviceToY(g->YToDevice(-1e300)));
                high = std::min(high, g->DeviceToY(g->YToDevice(1e300)));
                if (x < c.from - 2 * pixel || x > c.to + 2 * pixel || y < low - 2 * pixel ||
                    y > high + 2 * pixel) {
                    if (!astray++)
                        first = QStringLiteral("(%1, %2)").arg(x).arg(y);
                }
            }
        }
        EXPECT_EQ(astray, 0) << "first at " << qPrintable(first);
        EXPECT_GT(corners, 0);
        EXPECT_NEAR(left, c.from, 2 * pixel);
        EXPECT_NEAR(right, c.to, 2 * pixel);
    }
}

// The shading lies between the curve and the x axis from the lower limit
// to the upper one, cut at the window: a limit off the window no longer
// lands on its left edge and shades what lies left of the other limit.
// Every pixel of the shading's colour lies there, to two pixels, and
// points well inside it are shaded.  By hand: x^2 and e^x lie above the
// window's top (11) right of 3.32 and 2.4; x^2 - 4 is below the axis
// between -2 and 2.
TEST(GraphCalculations, IntegralShadesInsideItsLimitsAndTheWindow) {
    using Points = std::vector<std::pair<double, double>>;
    struct Case {
        const char* f;
        const char *low, *high;
        Points shaded, clear;
    } cases[] = {
        {"Y=X^2", "0", "20", {{5, 5}, {9, 10}, {2, 1}}, {{-5, 5}, {-1, 0.5}, {5, -5}, {1, 3}}},
        {"Y=X^2", "20", "0", {{5, 5}, {9, 10}, {2, 1}}, {{-5, 5}, {-1, 0.5}, {5, -5}, {1, 3}}},
        {"Y=E^X", "0", "700", {{2, 5}, {5, 10}, {1, 1}}, {{-5, 5}, {-5, 0.003}, {1, 5}}},
        {"Y=X^2", "-30", "-20", {}, {{-5, 5}, {-9, 9}, {5, 5}}},
        {"Y=X^2-4", "-30", "30", {{-1, -2}, {1, -2}, {5, 9}, {-5, 9}}, {{0, 1}, {2, 5}}},
    };
    constexpr QRgb fill = qRgb(255, 200, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " from " << c.low << " to " << c.high);
        auto g = Graph({c.f});
        g->data.integral = {QString::fromLatin1(c.low), QString::fromLatin1(c.high), 0, -1, 1,
                            QStringLiteral("A")};
        g->integralFillColor = RGB(255, 200, 120);
        g->integralFillStyle = LONG(ID_FILL_SOLID);
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CDC dc(&image);
            g->Draw(&dc, FALSE);
        }
        const QvFunction& f = g->functionObjects[0];
        const QvGraphData& d = g->data;
        const double a = std::atof(c.low), b = std::atof(c.high);
        const double from = std::max(std::min(a, b), d.xMin), to = std::min(std::max(a, b), d.xMax);
        const double px = g->DeviceToX(1) - g->DeviceToX(0);
        const double py = g->DeviceToY(0) - g->DeviceToY(1);
        int astray = 0, shaded = 0;
        QString first;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != fill)
                    continue;
                ++shaded;
                const double wx = g->DeviceToX(x + 0.5), wy = g->DeviceToY(y + 0.5);
                double low = 0.0, high = 0.0;
                for (int k = -2; k <= 2; ++k) {
                    const double v = f.Evaluate(wx + k * px).second;
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
                if (wx < from - 2 * px || wx > to + 2 * px || wy < low - 2 * py ||
                    wy > high + 2 * py) {
                    if (!astray++)
                        first = QStringLiteral("(%1, %2)").arg(wx).arg(wy);
                }
            }
        }
        EXPECT_EQ(astray, 0) << "first at " << qPrintable(first);
        EXPECT_EQ(shaded > 0, !c.shaded.empty());
        auto pixel = [&](double x, double y) {
            return image.pixel(int(g->XToDevice(x)), int(g->YToDevice(y)));
        };
        for (const auto& [x, y] : c.shaded)
            EXPECT_EQ(pixel(x, y), fill) << x << ", " << y;
        for (const auto& [x, y] : c.clear)
            EXPECT_NE(pixel(x, y), fill) << x << ", " << y;
    }
}

// Drawing writes the result after the label, once per drawing, and the
// report takes over from any picked point.
TEST(GraphCalculations, ReportLinesOfIntegralAndDerivative) {
    auto g = Graph({"Y=X^2"});
    QvGraphData& d = g->data;
    d.functions[0].selectedPoint = 2;
    d.intersection.state = 9;
    d.integral = {QStringLiteral("0"), QStringLiteral("1"), 0, -1, 1, QStringLiteral("Area")};
    Draw(*g);
    // The window -11..11 is 22 wide: 6 digits, 3 for areas.
    EXPECT_EQ(d.integral.labelText, QStringLiteral("Area  =  0.333    (Area = 0.333)"));
    EXPECT_EQ(d.functions[0].selectedPoint, -1);
    EXPECT_EQ(d.intersection.state, 0);

    auto t = Graph({"Y=X^2", "Y=X^3-3X"});
    t->data.derivative = {QStringLiteral("3"), 0, 1, QStringLiteral("m")};
    Draw(*t);
    EXPECT_EQ(t->data.derivative.labelText, QStringLiteral("m  =  6"));
}

// A report line names its function as it was typed, under the mark it was
// typed under.  Made under either mark and opened under the other, the
// lines of an integral and of a slope read, and are set, as under their
// own mark: limits, point and results alike.  By hand: the integral of
// 0.5x^2 - 1.5 from -1.5 to 1.5 is [x^3/6 - 1.5x] = -3.375, all of it below
// the axis (its roots are +-sqrt 3); the slope at -1.5 is x = -1.5.
TEST(GraphCalculations, ReportLinesReadAsMadeUnderEitherMark) {
    struct Made {
        char mark;
        const char *typed, *low, *high, *integral, *slope;
    } made[] = {
        {',', "y=0,5x^2-1,5", "-1,5", "1,5",
         "int(-1,5;1,5) 0,5x^2-1,5 dx  =  -3,375    (Area = 3,375)",
         "d/dx  0,5x^2-1,5 ( at x = -1,5 )  =  -1,5"},
        {'.', "y=0.5x^2-1.5", "-1.5", "1.5",
         "int(-1.5,1.5) 0.5x^2-1.5 dx  =  -3.375    (Area = 3.375)",
         "d/dx  0.5x^2-1.5 ( at x = -1.5 )  =  -1.5"},
    };
    // Each piece of text drawn, with its place: the report line, and the
    // axes' whole numbers, which read alike under either mark.
    auto reported = [](QvGraph& g) {
        QStringList texts;
        for (const DrawnItem& item : Draw(g))
            if (item.kind == DrawnItem::Text)
                texts << QStringLiteral("%1 %2 %3")
                             .arg(item.text)
                             .arg(item.point.x())
                             .arg(item.point.y());
        return texts;
    };
    for (const Made& m : made) {
        for (const bool integral : {true, false}) {
            const QString line = QString::fromLatin1(integral ? m.integral : m.slope);
            QByteArray bytes;
            {
                const LocaleDecimalMark user(m.mark);
                auto g = Graph({m.typed});
                QvFunctionStr typed;
                typed.SetText(QString::fromLatin1(m.typed), &TheEquationOptions());
                g->data.functions[0].expression = typed.ToFunctionText();
                const QString label = line.left(line.indexOf(QStringLiteral("  =")));
                if (integral)
                    g->data.integral = {
                        QString::fromLatin1(m.low), QString::fromLatin1(m.high), 0, -1, 1, label};
                else
                    g->data.derivative = {QString::fromLatin1(m.low), 0, 1, label};
                bytes = Stored(*g);
            }
            QStringList drawn[2];
            for (const char opened : {m.mark, m.mark == ',' ? '.' : ','}) {
                SCOPED_TRACE(line.toStdString() + " opened under " + opened);
                const LocaleDecimalMark user(opened);
                QvGraph g;
                Load(g, bytes);
                drawn[opened != m.mark] = reported(g);
                EXPECT_EQ(integral ? g.data.integral.labelText : g.data.derivative.labelText, line);
            }
            EXPECT_FALSE(drawn[0].isEmpty());
            EXPECT_EQ(drawn[1], drawn[0]) << line.toStdString();
        }
    }
}

// The text a function typed under `mark` is kept as, as the function boxes
// write it out.
QString TypedUnder(char mark, const char* typed) {
    const QvEquationOptions options = QvOptionsUnderMark(TheEquationOptions(), mark);
    QvFunctionStr f;
    f.SetText(QString::fromLatin1(typed), &options);
    return f.ToFunctionText();
}

// Every text drawn, in the order drawn, run together.
QString DrawnText(QvGraph& g) {
    QString text;
    for (const DrawnItem& item : Draw(g))
        if (item.kind == DrawnItem::Text)
            text += item.text;
    return text;
}

// A picked point's line reads in one mark, its function's, caption and
// coordinates alike, whichever mark the drawing is opened under; an
// intersection's in its functions' mark, or the user's where theirs differ.
// By hand: y = 0.5x^2 - 1.5 meets the y axis at (0, -1.5); the hump of
// y = x^3 - 2.5x lies at x = -sqrt(2.5/3) (Python: -0.9128709291752769,
// y = 1.5214515486254614), to 6 decimals on -10..10; 0.5x^2 - 2 = 1.5x - 2
// at x = 3, y = 2.5; x^3 - 2.5x = 0.5x^2 - 2 at x = 1, y = -1.5.
TEST(GraphCalculations, APickedPointsLineReadsInItsFunctionsMark) {
    struct Typed {
        char mark;
        const char* text;
    };
    struct Case {
        std::vector<Typed> functions;
        double x, y;
        int kind;             // 9 for the intersection
        const char* shown[2]; // opened under the point, under the comma
    } cases[] = {
        {{{',', "y=0,5x^2-1,5"}}, 0, -1.5, 3, {"  : y Intercept (0, -1,5)   ", nullptr}},
        {{{'.', "y=0.5x^2-1.5"}}, 0, -1.5, 3, {"  : y Intercept (0, -1.5)   ", nullptr}},
        {{{'.', "y=x^3-2.5x"}},
         -0.9128709291752769,
         1.5214515486254614,
         7,
         {"  : Local Maximum (-0.912871, 1.521452)   ", nullptr}},
        {{{',', "y=0,5x^2-2"}, {',', "y=1,5x-2"}},
         3,
         2.5,
         9,
         {"  : Point of Intersection (3, 2,5)", nullptr}},
        {{{'.', "y=0.5x^2-2"}, {'.', "y=1.5x-2"}},
         3,
         2.5,
         9,
         {"  : Point of Intersection (3, 2.5)", nullptr}},
        {{{'.', "y=x^3-2.5x"}, {',', "y=0,5x^2-2"}},
         1,
         -1.5,
         9,
         {"  : Point of Intersection (1, -1.5)", "  : Point of Intersection (1, -1,5)"}},
    };
    static const QRegularExpression withPoint(QStringLiteral("\\d\\.\\d")),
        withComma(QStringLiteral("\\d,\\d"));
    for (const Case& c : cases) {
        for (const char opened : {'.', ','}) {
            const QString shown =
                QString::fromLatin1(c.shown[opened == ','] ? c.shown[opened == ','] : c.shown[0]);
            SCOPED_TRACE(shown.toStdString() + " opened under " + opened);
            const LocaleDecimalMark user(opened);
            auto g = Graph({});
            for (size_t i = 0; i < c.functions.size(); ++i) {
                QvGraphDataFunction& f = g->data.functions[i];
                f.caption = QString::fromLatin1(c.functions[i].text);
                f.expression = TypedUnder(c.functions[i].mark, c.functions[i].text);
            }
            Draw(*g);
            // A click on the same place steps through what lies there.
            const CPoint p = At(*g, c.x, c.y);
            bool picked = false;
            for (int click = 0; click < 6 && !picked; ++click) {
                g->FindPointsAt(p.x, p.y);
                const int at = g->functionObjects[0].data.selectedPoint;
                picked = c.kind == 9
                             ? g->data.intersection.state == 9
                             : at >= 0 && g->functionObjects[0].analysedPoints[at].kind == c.kind;
            }
            ASSERT_TRUE(picked);
            const QString text = DrawnText(*g);
            EXPECT_TRUE(text.contains(shown)) << qPrintable(text);
            // Nor does a number of the caption stand in the other mark.
            const bool comma = shown.contains(withComma);
            if (std::all_of(c.functions.begin(), c.functions.end(),
                            [&](const Typed& t) { return (t.mark == ',') == comma; })) {
                EXPECT_FALSE(text.contains(comma ? withPoint : withComma)) << qPrintable(text);
            }
        }
    }
}

// With small letters chosen as vectors, the words a report line writes of
// its own ("Area", "at", the d of d/dx and dx) are set as without them; a
// letter of the function keeps its mark.
TEST(GraphCalculations, AReportLinesOwnWordsTakeNoVectorMarks) {
    auto drawn = [](bool integral, const char* vectors) {
        const VectorLetters chosen(vectors);
        auto g = Graph({"y=0.5x^2-1.5"});
        if (integral)
            g->data.integral = {QStringLiteral("-1.5"),
                                QStringLiteral("1.5"),
                                0,
                                -1,
                                1,
                                QStringLiteral("int(-1.5,1.5) 0.5x^2-1.5 dx")};
        else
            g->data.derivative = {QStringLiteral("-1.5"), 0, 1,
                                  QStringLiteral("d/dx  0.5x^2-1.5 ( at x = -1.5 )")};
        QStringList items;
        for (const DrawnItem& item : Draw(*g))
            items << QStringLiteral("%1 %2 %3,%4 %5,%6 %7,%8 %9x%10")
                         .arg(item.kind)
                         .arg(item.text)
                         .arg(item.point.x())
                         .arg(item.point.y())
                         .arg(item.line.x1())
                         .arg(item.line.y1())
                         .arg(item.rect.x())
                         .arg(item.rect.y())
                         .arg(item.rect.width())
                         .arg(item.rect.height());
        return items;
    };
    for (const bool integral : {true, false}) {
        SCOPED_TRACE(integral ? "integral" : "slope");
        const QStringList plain = drawn(integral, "");
        EXPECT_EQ(drawn(integral, "ar"), plain);
        EXPECT_EQ(drawn(integral, "adert"), plain);
        EXPECT_NE(drawn(integral, "x"), plain);
    }
}

// The bell typed as teachers type it, y=e^-(x-1)^2, reports the bell's slope
// and area.  Python: -2*(2-1)*math.exp(-1) = -0.7357588823428847, and
// math.sqrt(math.pi)/2*math.erf(1) = 0.746824132812427 for the integral
// of e^(-(x-1)^2) from 0 to 1.
TEST(GraphCalculations, ATypedBellReportsTheBellsSlopeAndArea) {
    QvFunctionStr typed;
    typed.SetText(QStringLiteral("y=e^-(x-1)^2"), &TheEquationOptions());
    auto g = Graph({"y=e^-(x-1)^2"});
    g->data.functions[0].expression = typed.ToFunctionText();
    EXPECT_EQ(ReportLine(*g, "2", nullptr), "A  =  -0.735759");
    EXPECT_EQ(ReportLine(*g, "0", "1"), "A  =  0.747    (Area = 0.747)");
}

// A report line shows no digit past the 15 a double holds: the area under
// y = 10^14 from 0 to 1 is 10^14 (by hand).
TEST(GraphCalculations, ReportLinesShowNoDigitsPastTheDoubles) {
    auto g = Graph({"Y=100000000000000"});
    g->data.integral = {QStringLiteral("0"), QStringLiteral("1"), 0, -1, 1, QStringLiteral("S")};
    Draw(*g);
    EXPECT_EQ(g->data.integral.labelText,
              QStringLiteral("S  =  100000000000000    (Area = 100000000000000)"));
}

// A number is written to the digits that are known and no further: to the
// window's decimals where the integral or slope is settled that far, and,
// where its whole part has more digits than are known (15 of an integral,
// 12 of a slope), as its known digits times a power of ten, never padded
// with zeros that read as digits.  Python's fractions: sqrt x on 0..10^6 is
// (2/3) 10^9 = 666666666.666...; x^2 on 0..10^7 is 10^21/3 =
// 333333333333333333333.3; math.exp(30) = 10686474581524.463 is the slope
// of e^x at 30.
TEST(GraphCalculations, ReportLinesWriteOnlyTheDigitsKnown) {
    struct Case {
        const char* f;
        const char* low;
        const char* high;   // null: a slope at low
        const char* wide;   // written on -10..10
        const char* narrow; // on 0..5
    } cases[] = {
        {"Y=SQRT(X)", "0", "1000000", "666666666.667    (Area = 666666666.667)",
         "666666666.66667    (Area = 666666666.66667)"},
        {"Y=X^2", "0", "10000000", "3.33333333333333*10^20    (Area = 3.33333333333333*10^20)",
         "3.33333333333333*10^20    (Area = 3.33333333333333*10^20)"},
        {"Y=EXP(X)", "30", nullptr, "1.06864745815*10^13", "1.06864745815*10^13"},
    };
    for (const Case& c : cases) {
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.f << " " << c.low << " " << (narrow ? " on 0..5" : " on -10..10"));
            auto g = Graph({c.f});
            if (narrow)
                SetXWindow(*g, "0", "5");
            EXPECT_EQ(ReportLine(*g, c.low, c.high),
                      std::string("A  =  ") + (narrow ? c.narrow : c.wide));
        }
    }
}

// On a window in small units a slope or an area the drawing shows lies far
// below the decimals the window's width gives: it is written with its
// leading digits times a power of ten, as many as are known (12 of a
// slope, 15 of an integral), never as 0.  A photoelectric graph, energy
// against frequency, has Planck's constant for its slope: 4.14 * 10^-15,
// the line's coefficient.  By Python's fractions: 0.00012x^2 over 0..0.01
// is 0.00012 * 0.01^3 / 3 = 1/25000000000 = 4 * 10^-11; x^2 over 0..1 is
// 1/3.  A value that is 0, or not known to differ from it, is written 0,
// and any other keeps the window's decimals (by hand): x^2 is level at 0,
// 5 everywhere, x^3 over -2..2 is 0 beside an area of 8, x^2 over 0..3 is
// 9 and its slope at 0.5 is 1.
TEST(GraphCalculations, SmallSlopesAndAreasAreWrittenWithTheirLeadingDigits) {
    struct Case {
        const char* f;                 // as typed
        const char *x0, *x1, *y0, *y1; // the window
        const char* low;
        const char* high; // null: the slope at low
        const char* shown;
    } cases[] = {
        {"y=4.14*10^(-15)x-2.3", "0", "1500000000000000", "-3", "4", "1000000000000000", nullptr,
         "4.14*10^-15"},
        {"y=0.00012x^2", "0", "0.01", "0", "0.00000002", "0", "0.01",
         "4*10^-11    (Area = 4*10^-11)"},
        {"y=x^2", "0", "100", "0", "100", "0", "1",
         "3.33333333333333*10^-1    (Area = 3.33333333333333*10^-1)"},
        {"y=x^2", "0", "100", "0", "100", "0", nullptr, "0"},
        {"y=5", "0", "100", "0", "100", "3", nullptr, "0"},
        {"y=x^3", "-100", "100", "-100", "100", "-2", "2", "0    (Area = 8)"},
        {"y=x^2", "0", "100", "0", "100", "0", "3", "9    (Area = 9)"},
        {"y=x^2", "0", "100", "0", "100", "0.5", nullptr, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " " << c.low << " " << (c.high ? c.high : ""));
        auto g = Graph({c.f});
        QvGraphData& d = g->data;
        // As typed in the function box.
        QvFunctionStr typed;
        typed.SetText(QString::fromLatin1(c.f), &TheEquationOptions());
        d.functions[0].expression = typed.ToFunctionText();
        SetXWindow(*g, c.x0, c.x1);
        d.yMinShowS = QString::fromLatin1(c.y0);
        d.yMaxShowS = QString::fromLatin1(c.y1);
        const auto step = [](const char* from, const char* to, double parts) {
            return QString::number((std::atof(to) - std::atof(from)) / parts, 'g', 17);
        };
        d.xMajorS = step(c.x0, c.x1, 10);
        d.xMinorS = step(c.x0, c.x1, 20);
        d.yMajorS = step(c.y0, c.y1, 10);
        d.yMinorS = step(c.y0, c.y1, 20);
        EXPECT_EQ(ReportLine(*g, c.low, c.high), std::string("A  =  ") + c.shown);
    }
}

// e^x, typed with the constant e, is right to every digit written: the
// slopes to their twelve known digits, the integrals to the window's three
// decimals or fifteen digits.  mpmath at 50 digits: e**30 =
// 10686474581524.462, e**50 = 5.1847055285870724641e21, e**30 - 1 =
// 10686474581523.462, e**700 - 1 = 1.0142320547350045e304.
TEST(GraphCalculations, ExponentialsRightToEveryDigit) {
    struct Case {
        const char* low;
        const char* high; // null: the slope at low
        const char* shown;
    } cases[] = {
        {"30", nullptr, "1.06864745815*10^13"},
        {"50", nullptr, "5.18470552859*10^21"},
        {"0", "30", "10686474581523.5    (Area = 10686474581523.5)"},
        {"0", "700", "1.014232054735*10^304    (Area = 1.014232054735*10^304)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " " << (c.high ? c.high : "slope"));
        auto g = Graph({"Y=E^X"});
        EXPECT_EQ(ReportLine(*g, c.low, c.high), std::string("A  =  ") + c.shown);
    }
}

// Over wide limits the signed integral is the small difference of sums as
// large as the area, each rounded: its error takes in that rounding, and
// each digit written is right, or none is written, never a 0 for a value
// that is not 0; the error bound holds.  A case whose `shown` is given
// writes that line on -10..10 and on 0..5.  Python's fractions (the
// integrals of the polynomials, and the areas between their real roots):
// x^3 + 1 on +-10^4 is 20000 with area 5000000000000001.5, on +-10^6
// 2000000 with area 500000000000000000000001.5; x^3 - x on +-10^4 and
// +-10^5 is 0 with area 4999999900000001 and 49999999990000000001; 4 + 8x
// on +-2 * 10^8 is 1600000000 with area 320000000000000002; x on +-10^9
// and +-1000 is 0 with area 10^18 and 10^6; 8 - 7x - 5x^3 on +-5 * 10^8 is
// 8000000000 with area 1.5625000000000000175e35 (mpmath for its root);
// x^3 + 1 above x + 2 on +-10^6 is -2000000 with area
// 499999999999000000000002.9 (mpmath for the root of x^3 - x - 1).
// Waves over wide limits, whose pieces may all land on their turns alike,
// by hand and Python's math: sin x + 1 on 0..10^5 is 10^5 + 1 - cos 10^5 =
// 100001.99936080744; sin^2 x is 10^5/2 - sin(2 * 10^5)/4 =
// 50000.0178629738; |sin x| is 2k + 1 - cos(10^5 - k pi) with k =
// floor(10^5/pi) = 31830: 63661.99936080744.
TEST(GraphCalculations, IntegralsOverWideLimitsWriteOnlyTheDigitsKnown) {
    struct Case {
        const char* f;
        const char* g; // "": the x axis
        const char* low;
        const char* high;
        double s, area;
        const char* shown = nullptr;
    } cases[] = {
        {"Y=X^3+1", "", "-10000", "10000", 20000.0, 5000000000000001.5},
        {"Y=X^3-X", "", "-10000", "10000", 0.0, 4999999900000001.0},
        {"Y=X^3-X", "", "-100000", "100000", 0.0, 49999999990000000001.0},
        {"Y=X^3+1", "", "-1000000", "1000000", 2000000.0, 500000000000000000000001.5},
        {"Y=4+8X", "", "-200000000", "200000000", 1600000000.0, 320000000000000002.0,
         "1.6*10^9    (Area = 3.2*10^17)"},
        {"Y=X", "", "-1000000000", "1000000000", 0.0, 1e18},
        {"Y=8-7X-5X^3", "", "-500000000", "500000000", 8000000000.0, 1.5625000000000000175e35},
        {"Y=X^3+1", "Y=X+2", "-1000000", "1000000", -2000000.0, 499999999999000000000002.9},
        // Exactly 0 where the sums are small enough to tell.
        {"Y=X", "", "-1000", "1000", 0.0, 1e6, "0    (Area = 1000000)"},
        {"Y=SIN(X)+1", "", "0", "100000", 100001.99936080744, 100001.99936080744},
        {"Y=SIN(X)^2", "", "0", "100000", 50000.0178629738, 50000.0178629738},
        {"Y=ABS(SIN(X))", "", "0", "100000", 63661.99936080744, 63661.99936080744},
    };
    for (const Case& c : cases) {
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.f << " " << c.g << " on " << c.low << ".."
                                            << c.high << (narrow ? " on 0..5" : " on -10..10"));
            auto g = *c.g ? Graph({c.f, c.g}, 1) : Graph({c.f}, 1);
            if (narrow)
                SetXWindow(*g, "0", "5");
            g->data.integral = {
                QString::fromLatin1(c.low), QString::fromLatin1(c.high), 0, *c.g ? 1 : -1, 1,
                QStringLiteral("A")};
            Draw(*g);
            const QString label = g->data.integral.labelText;
            if (c.shown) {
                EXPECT_EQ(label.toStdString(), std::string("A  =  ") + c.shown);
            }
            // An area known to its digits stays written where the integral
            // beside it is lost in the rounding.
            const WrittenIntegral w = ReadIntegral(label);
            if (!std::isnan(w.s)) {
                EXPECT_NEAR(w.s, c.s, w.sHalfUnit) << qPrintable(label);
            }
            if (label != QStringLiteral("A")) {
                EXPECT_NEAR(w.area, c.area, w.areaHalfUnit) << qPrintable(label);
            }
            if (c.area == 4999999900000001.0 || *c.g) {
                EXPECT_FALSE(std::isnan(w.area)) << qPrintable(label);
            }
            const QvIntegralValues v = g->IntegralValues();
            if (v.defined) {
                EXPECT_NEAR(v.signedArea, c.s, v.error);
                EXPECT_NEAR(v.area, c.area, v.error);
            }
        }
    }
}

// How the graph writes a number: to the window's decimals, to a coarser
// place where its error is more than half a unit of the finer one, to no
// more significant digits than are known, and, where the units are not
// known, as its known digits times a power of ten, rounded there; none
// where its error alone rounds it to 0.  By hand.
TEST(GraphCalculations, NumbersWrittenToTheDigitsKnown) {
    struct Case {
        double value;
        int decimals, significant;
        double error;
        char point;
        const char* shown;
    } cases[] = {
        {666666666.6666666, 3, 15, 0.0, '.', "666666666.667"},
        // Every value within the error rounds to the digits written, so the
        // last one is right, not one off: 666666666.6666666 +- 5e-6 may be
        // ...66662 or ...66672, and 1234.5 +- 30 anything from 1204.5 to
        // 1264.5 (1.2 or 1.3 thousand).
        {666666666.6666666, 5, 15, 5e-7, '.', "666666666.66667"},
        {666666666.6666666, 5, 15, 5e-6, '.', "666666666.6667"},
        {666666666.6666666, 5, 15, 3e-4, '.', "666666666.67"},
        {3.333333333333333e20, 3, 15, 0.0, '.', "3.33333333333333*10^20"},
        {10686474581524.463, 6, 12, 0.7, '.', "1.06864745815*10^13"},
        {-5e149, 6, 12, 0.0, '.', "-5*10^149"},
        {1234.5, 3, 15, 30.0, '.', "1*10^3"},
        {1234.5, 3, 15, 0.3, '.', "1.23*10^3"},
        {1.2345, 6, 15, 0.004, '.', "1.2"},
        {0.0625, 3, 15, 1e-17, '.', "0.062"},
        // Known closely but next to a tie at the place asked: a digit finer
        // (the y of sin^2 x at 45 degrees, 0.5).
        {0.49999999999940925, 0, 15, 3.9e-10, '.', "0.5"},
        {-2.5, 3, 15, 0.0, ',', "-2,5"},
        {1e-10, 8, 15, 0.0, '.', "0"},
        // 0 to the window's decimals is 0; where the error alone rounds a
        // value to 0, nothing of it is known: none.
        {3e-9, 6, 12, 3e-13, '.', "0"},
        {-40.0, 3, 15, 30.0, '.', ""},
        // 70 +- 30 is 0 or 1 hundred; 0.514 +- 0.062 (the slope of
        // 10^13 + sqrt x at 1, true 0.5) 0 or 1 unit.
        {70.0, 3, 15, 30.0, '.', ""},
        {0.514, 6, 12, 0.062, '.', ""},
        {1.2158203125, 6, 12, 0.62, '.', ""},
        {0.4905, 6, 12, 0.062, '.', ""},
        {0.0, 6, 12, 0.62, '.', ""},
        {0.0, 3, 15, 6e-4, '.', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvGraphNumber(c.value, c.decimals, c.significant, c.error, c.point).toStdString(),
                  c.shown)
            << c.value;
    // A coordinate within half a unit of 0 at the place known lies on the
    // axis as far as it is written.
    EXPECT_EQ(QvGraphNumberOrZero(2e-6, 6, 1.6e-4, '.'), "0");
    EXPECT_EQ(QvGraphNumberOrZero(0.9999941, 6, 1.6e-4, '.'), "1");
    EXPECT_EQ(QvGraphNumberOrZero(0.0, 6, 0.0, '.'), "0");
    // Known to be no 0, but to no digit: nothing.
    EXPECT_EQ(QvGraphNumberOrZero(0.3, 6, 0.25, '.'), "");
    // Within its error of 0 but not known to its units: a 0 would claim
    // them (the integral of 8 - 7x - 5x^3 over +-5 * 10^8 is 8 * 10^9).
    EXPECT_EQ(QvGraphNumberOrZero(2.05e17, 3, 3.8e19, '.'), "");
    EXPECT_EQ(QvGraphNumberOrZero(-7.9, 3, 244.0, '.'), "");
}

// A slope beside values so large that their rounding swamps the narrow
// differences is not written: never as a 0 it is not (the fault this
// guards), nor as the slope of wider steps, over which a curve may wiggle
// below what its values show.  By hand: the slopes of a + bx are b,
// (10^13 + e^x)' at 1 is e, (10^13 + sqrt x)' 0.5; 10^13 + GINT(x) has a
// step at 1.  Wiggles: sin(100x)/100 has the slope 1 + cos(100) = 1.862 at
// 1, 0.003 sin(3000x) 1 + 9 cos(3000) = -7.78, sin(1000x)/1000 cos(1000) =
// 0.562 (Python math.cos).  y = 5 and x^2 at 0 have slope 0.
TEST(GraphCalculations, SlopesBesideLargeValues) {
    struct Case {
        const char* f;
        const char* x;
        const char* shown; // "": no number
    } cases[] = {
        {"Y=10^13+X", "1", ""},
        {"Y=10^13+5X", "1", ""},
        {"Y=10^12+0.5X", "1", ""},
        {"Y=10^10+0.001X", "1", ""},
        {"Y=10^13+X^2", "0", ""},
        {"Y=10^13+E^X", "1", ""},
        {"Y=10^13+SQRT(X)", "1", ""},
        {"Y=10^13+GINT(X)", "1", ""},
        {"Y=10^20+X", "1", ""},
        {"Y=10^13+X+SIN(100X)/100", "1", ""},
        {"Y=10^13+X+0.003SIN(3000X)", "1", ""},
        {"Y=10^13+SIN(1000X)/1000", "1", ""},
        {"Y=5", "1", "0"},
        {"Y=X^2", "0", "0"},
        // Large values with a slope to match keep their digits.
        {"Y=10^13*X", "1", "1*10^13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << c.x);
        auto g = Graph({c.f});
        EXPECT_EQ(ReportLine(*g, c.x, nullptr),
                  *c.shown ? std::string("A  =  ") + c.shown : std::string("A"));
    }
}

// Far from 0 a slope is right to every digit written or not written: the
// first steps there are far wider than a turn of sin x, and differences
// over them all read about 0.  On windows -w..w that write 6 (w = 10), 2
// (10^6) and 8 (1) decimals.  mpmath at 50 digits: cos(10^9) =
// 0.83788718136390233, cos(10^8) = -0.36338508935569055, cos(10^10) =
// 0.87311962267685600; in degrees cos(10^9 degrees) pi/180 =
// 0.0030307324403760199.  By hand: (x^2)' = 2x, y = 5 has slope 0.
TEST(GraphCalculations, SlopesFarFromZero) {
    struct Case {
        const char* f;
        const char* x;
        int angle;
        const char* w;
        double slope;
        const char* shown; // null: right or not written
    } cases[] = {
        {"Y=SIN(X)", "1000000000", 1, "10", 0.83788718136390233, nullptr},
        {"Y=SIN(X)", "1000000000", 1, "1000000", 0.83788718136390233, nullptr},
        {"Y=SIN(X)", "1000000000", 1, "1", 0.83788718136390233, nullptr},
        {"Y=SIN(X)", "10000000000", 1, "10", 0.87311962267685600, nullptr},
        {"Y=SIN(X)", "100000000", 1, "10", -0.36338508935569055, "-0.363385"},
        {"Y=SIN(X)", "100000000", 1, "1000000", -0.36338508935569055, "-0.36"},
        {"Y=SIN(X)", "1000000000", 0, "10", 0.0030307324403760199, "0.003031"},
        {"Y=X^2", "1000000000", 1, "10", 2e9, "2000000000"},
        {"Y=5", "1000000000", 1, "10", 0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << c.x << " on +-" << c.w);
        auto g = Graph({c.f}, c.angle);
        g->data.xMinShowS = g->data.yMinShowS = QStringLiteral("-") + QString::fromLatin1(c.w);
        g->data.xMaxShowS = g->data.yMaxShowS = QString::fromLatin1(c.w);
        const std::string line = ReportLine(*g, c.x, nullptr);
        if (c.shown) {
            EXPECT_EQ(line, std::string("A  =  ") + c.shown);
        }
        if (line == "A")
            continue;
        const std::string number = line.substr(6);
        const size_t point = number.find('.');
        const int decimals = point == std::string::npos ? 0 : int(number.size() - point - 1);
        EXPECT_NEAR(std::stod(number), c.slope, 0.5 * std::pow(10.0, -decimals));
        const QvTangentValues t = g->TangentValues();
        EXPECT_NEAR(t.slope, c.slope, t.error);
    }
}

// Slopes to the digits the report shows (6 on the window -11..11), against
// derivatives by hand: (x^2)' = 2x, (x^3 - 3x)' = 3x^2 - 3, (sqrt x)' =
// 1/(2 sqrt x); (sin x)' = cos x in radians (Python: math.cos(3) =
// -0.9899924966004454, math.sin(3) = 0.1411200080598672) and
// cos(x) pi/180 in degrees (Python: math.cos(math.radians(30))*math.pi/180
// = 0.015114994701951816).
TEST(GraphCalculations, TangentSlopes) {
    struct Case {
        const char* f;
        const char* x;
        int angle;
        double slope, y;
        const char* shown;
    } cases[] = {
        {"Y=X^2", "3", 0, 6.0, 9.0, "6"},
        {"Y=X^2", "5", 0, 10.0, 25.0, "10"},
        {"Y=X^2", "1000", 0, 2000.0, 1e6, "2000"},
        {"Y=X^3-3X", "2", 0, 9.0, 2.0, "9"},
        {"Y=X^3-3X", "-2", 0, 9.0, -2.0, "9"},
        {"Y=SIN(X)", "3", 1, -0.9899924966004454, 0.1411200080598672, "-0.989992"},
        {"Y=SIN(X)", "30", 0, 0.015114994701951816, 0.5, "0.015115"},
        // Next to where the curve stops.
        {"Y=SQRT(X)", "0.01", 0, 5.0, 0.1, "5"},
        {"Y=5", "-1", 0, 0.0, 5.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << c.x);
        auto g = Graph({c.f}, c.angle);
        g->data.derivative = {QString::fromLatin1(c.x), 0, 1, QStringLiteral("m")};
        Draw(*g);
        EXPECT_EQ(g->data.derivative.labelText.toStdString(), std::string("m  =  ") + c.shown);
        const QvTangentValues t = g->TangentValues();
        EXPECT_TRUE(t.defined);
        EXPECT_NEAR(t.slope, c.slope, 1e-9 * std::max(1.0, std::fabs(c.slope)));
        EXPECT_NEAR(t.y, c.y, 1e-9 * std::max(1.0, std::fabs(c.y)));
    }
    // An index no function has draws no tangent.
    auto g = Graph({"Y=X"});
    g->data.derivative.function = 12;
    EXPECT_FALSE(g->TangentValues().defined);
}

// A slope is written only where the function has a derivative, and then
// right to its digits; elsewhere the label stands alone and no tangent is
// drawn.  Slopes by hand and from Python: tan' = 1/cos^2 (1/math.cos(1.5)
// **2 = 199.8500445264925); (sqrt|x|)' = 1/(2 sqrt x) (0.5/math.sqrt(1e-6) =
// 500, 0.5/math.sqrt(1e-300) = 5e+149, written as its digits times a power
// of ten); (1/x)' = -1/x^2 (-1/1e-5**2 = -9999999999.999998).  tan has a
// pole at pi/2, |x| and sqrt|x| a corner and a cusp at 0, sqrt x no values
// left of 0, GINT a step at 1, x^3 - 3x no value at 10^200, where x^3 is
// past the largest double; (x^3 - 3x)' = 3x^2 - 3 is 9 at 2.
TEST(GraphCalculations, SlopesOnlyWhereThereIsADerivative) {
    const QString tiny = QStringLiteral("0.") + QString(299, u'0') + QStringLiteral("1"); // 1e-300
    const QString huge = QStringLiteral("1") + QString(200, u'0');                        // 1e200
    struct Case {
        const char* f;
        QString x;
        int angle;
        double slope; // NAN: no derivative
        std::string shown;
    } cases[] = {
        {"Y=TAN(X)", QStringLiteral("pi/2"), 1, NAN, ""},
        {"Y=TAN(X)", QStringLiteral("1.5707963267948966"), 1, NAN, ""},
        {"Y=ABS(X)", QStringLiteral("0"), 0, NAN, ""},
        {"Y=SQRT(ABS(X))", QStringLiteral("0"), 0, NAN, ""},
        {"Y=SQRT(X)", QStringLiteral("0"), 0, NAN, ""},
        {"Y=GINT(X)", QStringLiteral("1"), 0, NAN, ""},
        {"Y=X^3-3X", huge, 0, NAN, ""}, // x^3 has no value there
        {"Y=SQRT(ABS(X))", tiny, 0, 5e149, "5*10^149"},
        {"Y=X^2", QStringLiteral("1"), 0, 2.0, "2"},
        {"Y=SIN(X)", QStringLiteral("0"), 1, 1.0, "1"},
        {"Y=TAN(X)", QStringLiteral("1.5"), 1, 199.8500445264925, "199.850045"},
        {"Y=ABS(X)", QStringLiteral("-2"), 0, -1.0, "-1"},
        {"Y=SQRT(ABS(X))", QStringLiteral("0.000001"), 0, 500.0, "500"},
        {"Y=1/X", QStringLiteral("0.00001"), 0, -9999999999.999998, "-10000000000"},
        {"Y=GINT(X)", QStringLiteral("1.5"), 0, 0.0, "0"},
        {"Y=X^3-3X", QStringLiteral("2"), 0, 9.0, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << qPrintable(c.x.left(20)));
        auto g = Graph({c.f}, c.angle);
        g->data.derivative = {c.x, 0, 1, QStringLiteral("m")};
        const std::vector<DrawnItem> items = Draw(*g);
        const bool exists = !std::isnan(c.slope);
        const std::string label = g->data.derivative.labelText.toStdString();
        EXPECT_EQ(label, exists ? std::string("m  =  ") + c.shown : std::string("m"));
        const QvTangentValues t = g->TangentValues();
        EXPECT_EQ(t.defined, exists);
        if (exists) {
            EXPECT_NEAR(t.slope, c.slope, 1e-11 * std::max(1.0, std::fabs(c.slope)));
        }
        // The ring round the point of contact comes with the tangent where
        // the window (-11..11 both ways) shows the point.
        int rings = 0;
        for (const DrawnItem& item : items)
            rings += item.kind == DrawnItem::Ellipse && std::fabs(item.rect.width() - 200) < 3;
        const bool seen = std::fabs(t.x) <= 11 && std::fabs(t.y) <= 11;
        EXPECT_EQ(rings, exists && seen ? 1 : 0);
    }
}

// A slope known to the decimals the window writes is written with them,
// though the steps it is worked out over cannot shrink as they do beside a
// point far from 0: x |x| at 0, (x - 1)|x - 1| at 1 and sin(x)|x| at 0
// have slope 0 (by hand: their differences over h are |h| or about it,
// h sin(h)/|h|, which go to 0), written 0 on windows writing 6, 8 and 4
// decimals (-10..10, -1..1, -20..20), where they were written with no
// number.  x^2 at 0 (0) and x |x| at 1 (2|x| = 2) as before; |x|^1.5 has
// slope 0 at 0 too, but its differences, |h|^0.5, settle too slowly to
// know it to a millionth, and no number is written, as before.
TEST(GraphCalculations, SlopesKnownToTheDecimalsWrittenAreWritten) {
    struct Case {
        const char* f;
        const char* x;
        const char* w; // the window -w..w
        double slope;
        const char* shown; // null: no number
    } cases[] = {
        {"Y=X*ABS(X)", "0", "10", 0.0, "0"},
        {"Y=(X-1)*ABS(X-1)", "1", "10", 0.0, "0"},
        {"Y=SIN(X)*ABS(X)", "0", "10", 0.0, "0"},
        {"Y=X*ABS(X)", "0", "1", 0.0, "0"},
        {"Y=(X-1)*ABS(X-1)", "1", "1", 0.0, "0"},
        {"Y=X*ABS(X)", "0", "20", 0.0, "0"},
        {"Y=X^2", "0", "10", 0.0, "0"},
        {"Y=X*ABS(X)", "1", "10", 2.0, "2"},
        {"Y=ABS(X)^1.5", "0", "10", 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << c.x << " on +-" << c.w);
        auto g = Graph({c.f}, 1);
        g->data.xMinShowS = g->data.yMinShowS = QStringLiteral("-") + QString::fromLatin1(c.w);
        g->data.xMaxShowS = g->data.yMaxShowS = QString::fromLatin1(c.w);
        const std::string line = ReportLine(*g, c.x, nullptr);
        if (!c.shown) {
            EXPECT_EQ(line, "A");
            continue;
        }
        EXPECT_EQ(line, std::string("A  =  ") + c.shown);
        const QvTangentValues t = g->TangentValues();
        EXPECT_TRUE(t.defined);
        EXPECT_NEAR(t.slope, c.slope, 0.5 * std::pow(10.0, -g->digits));
    }
}

// Off the window a point of contact would map to its edge: it gets no
// ring, the tangent is drawn only as far as the window shows it, and the
// slope is still written.  By hand: (x^2)' = 2x; the window is -11..11
// both ways; at 3 the tangent reaches (22/25)/sqrt(37) = 0.145 either side
// of the point, wholly inside; x^2 at 10.9 is 118.81, above the top;
// x^2/10 at 10.4 is 10.816, inside, but its tangent (slope 2.08) reaches
// 0.88/sqrt(2.08^2 + 1) = 0.381 to the right, to 11.609, above the top.
TEST(GraphCalculations, ATangentOffTheWindowHasNoMark) {
    struct Case {
        const char* f;
        const char* x;
        const char* shown;
        int rings, lines;
    } cases[] = {
        {"Y=X^2", "30", "60", 0, 0},        {"Y=X^2", "100", "200", 0, 0},
        {"Y=X^2", "-30", "-60", 0, 0},      {"Y=X^2", "10.9", "21.8", 0, 0},
        {"Y=X^2/10", "10.4", "2.08", 1, 1}, {"Y=X^2", "3", "6", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << c.x);
        auto g = Graph({c.f});
        QvGraphData& d = g->data;
        // Black is the tangent's alone.
        d.xColor = d.yColor = d.functions[0].m_Color = RGB(0, 0, 200);
        d.derivative = {QString::fromLatin1(c.x), 0, 1, QStringLiteral("m")};
        const std::vector<DrawnItem> items = Draw(*g);
        EXPECT_EQ(d.derivative.labelText.toStdString(), std::string("m  =  ") + c.shown);
        const CPoint topLeft = d.plotTopLeft, bottomRight = d.plotBottomRight;
        int rings = 0, lines = 0;
        for (const DrawnItem& item : items) {
            rings += item.kind == DrawnItem::Ellipse && std::fabs(item.rect.width() - 200) < 3;
            if (item.kind != DrawnItem::Line || item.pen.color() != QColor(Qt::black))
                continue;
            ++lines;
            for (const QPointF& p : {item.line.p1(), item.line.p2()}) {
                EXPECT_GE(p.x(), topLeft.x - 1);
                EXPECT_LE(p.x(), bottomRight.x + 1);
                EXPECT_GE(p.y(), topLeft.y - 1);
                EXPECT_LE(p.y(), bottomRight.y + 1);
            }
        }
        EXPECT_EQ(rings, c.rings);
        EXPECT_EQ(lines, c.lines);
    }
}

// A picked intersection that a file keeps off the window (-11..11 both
// ways) is reported but gets no ring; one inside it keeps its ring.  By
// hand: y = x meets y = 60 - x at (30, 30) and y = 2 - x at (1, 1).
TEST(GraphCalculations, AnIntersectionOffTheWindowHasNoRing) {
    struct Case {
        const char* other;
        double at;
        int rings;
    } cases[] = {{"Y=60-X", 30.0, 0}, {"Y=2-X", 1.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        auto g = Graph({"Y=X", c.other});
        g->data.intersection = {c.at, c.at, 1, QvIntersectionRecord::kShown, 0, 1};
        int rings = 0;
        bool reported = false;
        for (const DrawnItem& item : Draw(*g)) {
            rings += item.kind == DrawnItem::Ellipse;
            reported |= item.kind == DrawnItem::Text && item.text.contains(u"Intersection");
        }
        EXPECT_EQ(rings, c.rings);
        EXPECT_TRUE(reported);
    }
}

// Powers far from 1 keep their values in what a graph writes and draws.
// By hand: (10^12 x^-10)' = -10^13 x^-11 is -100 at 10; (x^3)' = 3x^2 is
// 1920000 at 800; the integral of x^3/20 from 0 to 1000 is 1000^4/80 =
// 12500000000, as x*x*x/20 writes it.  y = x^3 on -1000..1000 stays within
// -10^9..10^9: it is drawn beyond 785 too, where x^3 passes e^20.
TEST(GraphCalculations, PowersFarFromOne) {
    struct Slope {
        const char* f;
        const char* x;
        double slope;
        const char* shown;
    } slopes[] = {
        {"Y=10^12*X^(-10)", "10", -100.0, "-100"},
        {"Y=X^3", "800", 1920000.0, "1920000"},
    };
    for (const Slope& c : slopes) {
        SCOPED_TRACE(c.f);
        auto g = Graph({c.f});
        g->data.derivative = {QString::fromLatin1(c.x), 0, 1, QStringLiteral("m")};
        Draw(*g);
        EXPECT_EQ(g->data.derivative.labelText.toStdString(), std::string("m  =  ") + c.shown);
        const QvTangentValues t = g->TangentValues();
        EXPECT_TRUE(t.defined);
        EXPECT_NEAR(t.slope, c.slope, 1e-9 * std::fabs(c.slope));
    }

    QString labels[2];
    for (int i = 0; i < 2; ++i) {
        auto g = Graph({i == 0 ? "Y=X^3/20" : "Y=X*X*X/20"});
        g->data.integral = {QStringLiteral("0"), QStringLiteral("1000"), 0, -1, 1,
                            QStringLiteral("I")};
        Draw(*g);
        const QvIntegralValues v = g->IntegralValues();
        EXPECT_TRUE(v.defined) << i;
        EXPECT_NEAR(v.signedArea, 12500000000.0, 1e-9 * 12500000000.0) << i;
        labels[i] = g->data.integral.labelText;
    }
    EXPECT_NE(labels[0], QStringLiteral("I"));
    EXPECT_EQ(labels[0], labels[1]);

    auto cube = Graph({"Y=X^3"});
    QvGraphData& d = cube->data;
    d.xMinShowS = QStringLiteral("-1000");
    d.xMaxShowS = QStringLiteral("1000");
    d.yMinShowS = QStringLiteral("-1000000000");
    d.yMaxShowS = QStringLiteral("1000000000");
    d.xMajorS = d.xMinorS = QStringLiteral("100");
    d.yMajorS = d.yMinorS = QStringLiteral("100000000");
    Draw(*cube);
    const QvFunction& f = cube->functionObjects[0];
    int beyond = 0;
    for (int i = 0; i <= QvFunction::kSampleSteps; ++i) {
        const QvCurveSample& p = f.samples[i];
        if (std::fabs(p.x) < 785 || std::fabs(p.x) > 1000)
            continue;
        ++beyond;
        EXPECT_TRUE(p.visible) << p.x;
        EXPECT_NEAR(p.y, p.x * p.x * p.x, 1e-6 * std::fabs(p.y)) << p.x;
    }
    EXPECT_GT(beyond, 90);
}

// Where the function is smooth its slope is written, to the digits that
// are known: asin x a millionth from where its values stop, where the
// differences across the point must be narrow and the values carry the
// rounding of 1 - x^2 they are worked out from, writes at least four
// decimals, each right, on -10..10 and on 0..5.  mpmath at 30 digits:
// 1/sqrt(1 - x^2) at the double 0.999999 is 707.1069579531425, at 0.99999
// 223.6073567696247; acos' is its negative.
TEST(GraphCalculations, SlopesNextToWhereTheValuesStop) {
    struct Case {
        const char* f;
        const char* x;
        double slope;
    } cases[] = {
        {"Y=ASIN(X)", "0.999999", 707.1069579531425},
        {"Y=ASIN(X)", "-0.999999", 707.1069579531425},
        {"Y=ACOS(X)", "0.999999", -707.1069579531425},
        {"Y=ASIN(X)", "0.99999", 223.6073567696247},
    };
    for (const Case& c : cases) {
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.f << " at " << c.x << (narrow ? " on 0..5" : " on -10..10"));
            auto g = Graph({c.f}, 1);
            if (narrow)
                SetXWindow(*g, "0", "5");
            g->data.derivative = {QString::fromLatin1(c.x), 0, 1, QStringLiteral("m")};
            Draw(*g);
            const QString label = g->data.derivative.labelText;
            ASSERT_TRUE(label.startsWith(QStringLiteral("m  =  "))) << qPrintable(label);
            const QString number = label.mid(6);
            const qsizetype point = number.indexOf(u'.');
            const int decimals = point < 0 ? 0 : int(number.size() - point - 1);
            EXPECT_GE(decimals, 4) << qPrintable(number);
            EXPECT_LE(std::fabs(number.toDouble() - c.slope), 0.5 * std::pow(10.0, -decimals))
                << qPrintable(number);
        }
    }
}

// The tangent reaches a twenty-fifth of the widened window's width either
// side, measured along itself: y = x^2 at 1 on -10..10, widened to -11..11,
// runs (22/25)/sqrt(2^2 + 1) either side along x (Python:
// 22/25/math.sqrt(5) = 0.39354796403996295).
TEST(GraphCalculations, TangentLengthFollowsTheWidenedWindow) {
    auto g = Graph({"Y=X^2"});
    g->data.frameBottomRight = CPoint(20000, 20000); // about 900 pixels a unit
    g->data.derivative = {QStringLiteral("1"), 0, 0, QStringLiteral("m")};
    const std::vector<DrawnItem> items = Draw(*g);
    const double half = 0.39354796403996295;
    int tangents = 0;
    for (const DrawnItem& item : items) {
        if (item.kind != DrawnItem::Line)
            continue;
        const double x1 = g->DeviceToX(item.line.x1()), x2 = g->DeviceToX(item.line.x2());
        const double y1 = g->DeviceToY(item.line.y1()), y2 = g->DeviceToY(item.line.y2());
        // The tangent is the line through (1, 1) with slope 2 centred there.
        if (std::fabs(x1 + x2 - 2) > 0.01 || std::fabs(y1 + y2 - 2) > 0.01 ||
            std::fabs(x2 - x1) < 0.1 || std::fabs((y2 - y1) / (x2 - x1) - 2) > 0.01)
            continue;
        ++tangents;
        EXPECT_NEAR(std::fabs(x2 - x1) / 2, half, 0.002);
    }
    EXPECT_EQ(tangents, 1);
}

TEST(GraphCalculations, SortFunctionsAtWithTiesAndAnXOfYCurve) {
    auto g = Graph({"Y=X", "Y=2X", "Y=X", "X=Y^2"});
    Draw(*g);
    const QvGraph::Order order = g->SortFunctionsAt(1.0);
    const int expected[20] = {0, 2, 1, 10, 10, 10, 10, 10, 10, 10, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(order[size_t(j)], expected[j]) << j;
}

TEST(GraphCalculations, ClickOnACrossingShowsTheIntersection) {
    auto g = Graph({"Y=X^2", "Y=X+2"});
    Draw(*g);
    const CPoint p = At(*g, 2.0, 4.0);
    g->FindPointsAt(p.x + 3, p.y - 2);
    const QvIntersectionRecord& r = g->data.intersection;
    EXPECT_EQ(r.state, 9);
    EXPECT_EQ(r.first, 0);
    EXPECT_EQ(r.second, 1);
    EXPECT_NEAR(r.x, 2.0, 1e-7);
    EXPECT_NEAR(r.y, 4.0, 1e-6);
    EXPECT_EQ(g->data.calcShown, 1);

    // Drawn: a ring round the point and the report line.
    std::vector<DrawnItem> items = Draw(*g);
    QString line;
    for (const DrawnItem& item : items)
        if (item.kind == DrawnItem::Text)
            line += item.text;
    EXPECT_TRUE(line.contains(QStringLiteral("  &  "))) << qPrintable(line);
    EXPECT_TRUE(line.contains(QStringLiteral("  : Point of Intersection (2, 4)")))
        << qPrintable(line);
}

// A picked intersection far out writes its coordinates to the digits a
// double holds, with the power of ten typeset as the report lines' powers
// are: the exponent raised above the line's baseline.
TEST(GraphCalculations, CoordinatesFarOutTypesetTheirPowerOfTen) {
    auto g = Graph({"Y=X", "Y=2X"});
    g->data.intersection = {1.2345678901234567e20, -3.0, 1, 9, 0, 1};
    std::vector<DrawnItem> texts;
    for (const DrawnItem& item : Draw(*g))
        if (item.kind == DrawnItem::Text)
            texts.push_back(item);
    QString line;
    size_t times = texts.size();
    for (size_t i = 0; i < texts.size(); ++i) {
        line += texts[i].text;
        if (texts[i].text == QStringLiteral("\u00d7"))
            times = i;
    }
    EXPECT_TRUE(line.endsWith(QStringLiteral("(1.23456789012346\u00d71020, -3)")))
        << qPrintable(line);
    // After the sign, the ten on the baseline and its power above it.
    ASSERT_LT(times + 4, texts.size());
    const double baseline = texts[times + 1].point.y();
    EXPECT_EQ(texts[times + 2].point.y(), baseline);
    EXPECT_LT(texts[times + 3].point.y(), baseline - 3);
    EXPECT_LT(texts[times + 4].point.y(), baseline - 3);
}

// Two parabolas touching at the origin: the touch is where they meet,
// offered first, then the analysed points near it (each curve's y
// intercept and turning point, and the x intercept that -x^2 reaching 0
// counts) come one per click at the same place, then the first again.
TEST(GraphCalculations, RepeatedClicksStepThroughTheCandidates) {
    auto g = Graph({"Y=X^2", "Y=-X^2"});
    Draw(*g);
    const CPoint o = At(*g, 0.0, 0.0);
    g->FindPointsAt(o.x, o.y);
    const int count = g->picked->count;
    ASSERT_EQ(count, 6);
    std::vector<std::pair<int, int>> shown; // (function, point); (-1, -1) the intersection
    std::multiset<int> kinds;
    for (int click = 0; click <= count; ++click) {
        if (click > 0)
            g->FindPointsAt(o.x, o.y);
        int function = -1, point = -1;
        for (int i = 0; i < 10; ++i)
            if (g->data.functions[i].selectedPoint >= 0) {
                EXPECT_EQ(function, -1) << "two points picked at once";
                function = i;
                point = g->data.functions[i].selectedPoint;
            }
        const QvIntersectionRecord& r = g->data.intersection;
        EXPECT_EQ(r.state == 9, function < 0) << click;
        if (function < 0) {
            EXPECT_NEAR(r.x, 0.0, 1e-9);
            EXPECT_NEAR(r.y, 0.0, 1e-9);
        }
        shown.emplace_back(function, point);
        if (click < count)
            kinds.insert(function < 0 ? 9
                                      : g->functionObjects[function].analysedPoints[point].kind);
    }
    const std::set<std::pair<int, int>> distinct(shown.begin(), shown.end() - 1);
    EXPECT_EQ(distinct.size(), size_t(count));
    EXPECT_EQ(shown.front(), std::make_pair(-1, -1));
    EXPECT_EQ(shown.back(), shown.front()); // round again
    EXPECT_EQ(kinds, (std::multiset<int>{3, 3, 4, 7, 8, 9}));
    // One unit away the list is made again and starts at the first.
    g->FindPointsAt(o.x, o.y);
    EXPECT_NE(g->data.intersection.state, 9);
    g->FindPointsAt(o.x + 1, o.y);
    EXPECT_EQ(g->data.intersection.state, 9);
}

// What clicks offer on straight lines, next to a vertex just below the axis
// and where two curves touch.  By hand: y = 0.5x + 6 passes (6.6, 9.3) and
// has no special point but (0, 6) on the window; 7 - x has (0, 7) and
// (7, 0); |x - 2| - 3 has (0, -1), (-1, 0), (5, 0) and its corner (2, -3);
// x^2 - 0.0001 = 0 at +-0.01; x^2 - (2x - 1) = (x - 1)^2 is 0 only at 1,
// where y = 1.
TEST(GraphCalculations, ClicksOfferOnlyPointsTheCurvesHave) {
    auto line = Graph({"Y=0.5X+6"});
    Draw(*line);
    // On the line: the line itself, no point of inflection.
    const CPoint on = At(*line, 6.6, 9.3);
    line->FindPointsAt(on.x, on.y);
    EXPECT_EQ(line->picked->count, 0);
    EXPECT_EQ(line->data.functions[0].selectedPoint, -2);
    // Clicks all over the frame offer the intercepts alone (each point
    // rounded to 6 decimals), and the corner of |x - 2| - 3 if any.
    using Points = std::set<std::tuple<int, double, double>>;
    const struct {
        const char* text;
        Points has, mayHave;
    } lines[] = {
        {"Y=0.5X+6", {{3, 0, 6}}, {}},
        {"Y=7-X", {{3, 0, 7}, {4, 7, 0}}, {}},
        {"Y=ABS(X-2)-3", {{3, 0, -1}, {4, -1, 0}, {4, 5, 0}}, {{8, 2, -3}}},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.text);
        auto g = Graph({c.text});
        Draw(*g);
        Points offered;
        for (int x = 0; x <= 1000; x += 20) {
            for (int y = 0; y <= 1000; y += 20) {
                g->FindPointsAt(x, y);
                for (int i = 0; i < g->picked->count; ++i) {
                    const QvAnalysedPoint& p = g->picked->points[i];
                    offered.emplace(p.kind, std::round(p.x * 1e6) / 1e6 + 0.0,
                                    std::round(p.y * 1e6) / 1e6 + 0.0);
                }
            }
        }
        for (const auto& point : c.mayHave)
            offered.erase(point);
        EXPECT_EQ(offered, c.has);
    }

    auto vertex = Graph({"Y=X^2-0.0001"});
    Draw(*vertex);
    const CPoint o = At(*vertex, 0.0, 0.0);
    vertex->FindPointsAt(o.x, o.y);
    std::set<double> roots;
    for (int i = 0; i < vertex->picked->count; ++i)
        if (vertex->picked->points[i].kind == 4)
            roots.insert(std::round(vertex->picked->points[i].x * 1e9) / 1e9);
    EXPECT_EQ(roots, (std::set<double>{-0.01, 0.01}));

    // Where they touch, and a few pixels either side.
    auto touching = Graph({"Y=X^2", "Y=2X-1"});
    Draw(*touching);
    const CPoint p = At(*touching, 1.0, 1.0);
    for (int dx : {0, -5, 4}) {
        touching->FindPointsAt(p.x + dx, p.y);
        const QvIntersectionRecord& r = touching->data.intersection;
        EXPECT_EQ(r.state, 9) << dx;
        EXPECT_NEAR(r.x, 1.0, 1e-9) << dx;
        EXPECT_NEAR(r.y, 1.0, 1e-9) << dx;
    }
    QString text;
    for (const DrawnItem& item : Draw(*touching))
        if (item.kind == DrawnItem::Text)
            text += item.text;
    EXPECT_TRUE(text.contains(QStringLiteral("  : Point of Intersection (1, 1)")))
        << qPrintable(text);
}

// Where two curves touch closely the point is known far less closely than
// where they cross: cos x - (1 - x^2/2) is about x^4/24, below the values'
// rounding for |x| < 2.7e-4, and the touch (0, 1) (by hand) is written to
// the digits known, from every click near it, never as (0.000002, 1).  A
// crossing keeps its digits: cos x = x at 0.7390851332151606 (mpmath's
// findroot), 6 decimals on -10..10 and 8 on 0..5.
TEST(GraphCalculations, ATouchIsWrittenToTheDigitsKnown) {
    struct Case {
        const char *a, *b;
        double x, y;
        const char* shown[2]; // on -10..10, on 0..5
    } cases[] = {
        {"Y=COS(X)", "Y=1-X^2/2", 0, 1, {"(0, 1)", "(0, 1)"}},
        {"Y=1-X^2/2", "Y=COS(X)", 0, 1, {"(0, 1)", "(0, 1)"}},
        {"Y=COS(X)",
         "Y=X",
         0.7390851332151606,
         0.7390851332151606,
         {"(0.739085, 0.739085)", "(0.73908513, 0.73908513)"}},
    };
    for (const Case& c : cases) {
        for (const int narrow : {0, 1}) {
            auto g = Graph({c.a, c.b}, 1);
            if (narrow)
                SetXWindow(*g, "0", "5");
            Draw(*g);
            const CPoint p = At(*g, c.x, c.y);
            for (const int dx : {0, 1, 3, -2, 5}) {
                SCOPED_TRACE(testing::Message() << c.a << " & " << c.b << (narrow ? " on 0..5" : "")
                                                << " clicked " << dx << " right");
                g->FindPointsAt(p.x + dx, p.y);
                ASSERT_EQ(g->data.intersection.state, 9);
                QString text;
                for (const DrawnItem& item : Draw(*g))
                    if (item.kind == DrawnItem::Text)
                        text += item.text;
                EXPECT_TRUE(text.endsWith(QStringLiteral("  : Point of Intersection ") +
                                          QString::fromLatin1(c.shown[narrow])))
                    << qPrintable(text);
            }
        }
    }
}

// y = 12 - 1.5x crosses the axis at (8, 0) (by hand), where the bell
// e^-(x - 1)^2 is e^-49 = 5.2e-22 (Python's math.exp(-49)) above it: there
// the curves meet.  With the bell drawn on -1 < x < 3 only, or on x < 3
// typed either way round, a click at (8, 0) offers the line's x intercept
// alone, whichever curve comes first and whether the bell is an equation
// or an inequality; nor does a search from x = 2.9, where both are drawn,
// end there.  With no domain the meeting point is offered first, as before.
TEST(GraphCalculations, AnIntersectionLiesWhereBothCurvesAreDrawn) {
    for (const char* bell : {"y=e^(-(x-1)^2)", "y<e^(-(x-1)^2)"})
        for (const char* domain : {"-1<x<3", "x<3", "3>x", ""})
            for (const bool bellFirst : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << bell << " on '" << domain << "'" << (bellFirst ? " first" : ""));
                auto g = bellFirst ? Graph({bell, "y=12-1.5*x"}) : Graph({"y=12-1.5*x", bell});
                const int b = bellFirst ? 0 : 1;
                g->data.functions[b].rangeText = QString::fromLatin1(domain);
                Draw(*g);
                const CPoint p = At(*g, 8.0, 0.0);
                g->FindPointsAt(p.x, p.y);
                std::vector<int> kinds;
                for (int i = 0; i < g->picked->count; ++i)
                    kinds.push_back(g->picked->points[i].kind);
                const QvIntersectionRecord& r = g->data.intersection;
                if (*domain) {
                    EXPECT_EQ(kinds, std::vector<int>{4});
                    EXPECT_NE(r.state, 9);
                    const QvFunction &line = g->functionObjects[1 - b],
                                     &curve = g->functionObjects[b];
                    EXPECT_EQ(line.Intersect(&curve, 2.9, 7.65).first, QvUndefinedValue);
                    EXPECT_EQ(curve.Intersect(&line, 2.9, 0.03).first, QvUndefinedValue);
                } else {
                    ASSERT_FALSE(kinds.empty());
                    EXPECT_EQ(kinds[0], 9);
                    EXPECT_EQ(r.state, 9);
                    EXPECT_NEAR(r.x, 8.0, 1e-9);
                    EXPECT_NEAR(r.y, 0.0, 1e-9);
                }
            }
}

// A piece of a piecewise graph comes up to its open end but does not hold
// it: where it meets the axis or another piece only there, a click offers
// no point of intersection; where both domains reach past the point, it
// does.  By hand: x - 1 meets y = 0 at (1, 0), x meets 2 - x at (1, 1).
TEST(GraphCalculations, NoIntersectionAtAnOpenEnd) {
    struct Case {
        const char *a, *domainA, *b, *domainB;
        double x, y;
        bool offered;
    } cases[] = {
        {"Y=X-1", "x<1", "Y=0", "", 1, 0, false},
        {"Y=0", "", "Y=X-1", "1>x", 1, 0, false},
        {"Y=X", "x<1", "Y=2-X", "x>1", 1, 1, false},
        {"Y=X", "x<1", "Y=2-X",
         "x\xB3"
         "1",
         1, 1, false},
        {"Y=X-1", "x<3", "Y=0", "", 1, 0, true},
        {"Y=X", "x<3", "Y=2-X", "x>-1", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " on '" << c.domainA << "' and " << c.b << " on '"
                                        << c.domainB << "'");
        auto g = Graph({c.a, c.b});
        g->data.functions[0].rangeText = QString::fromLatin1(c.domainA);
        g->data.functions[1].rangeText = QString::fromLatin1(c.domainB);
        Draw(*g);
        for (const int dx : {0, -3, 3}) {
            const CPoint p = At(*g, c.x, c.y);
            g->FindPointsAt(p.x + dx, p.y);
            bool offered = false;
            for (int i = 0; i < g->picked->count; ++i)
                offered = offered || g->picked->points[i].kind == 9;
            EXPECT_EQ(offered, c.offered) << dx;
            if (offered) {
                EXPECT_NEAR(g->data.intersection.x, c.x, 1e-9);
                EXPECT_NEAR(g->data.intersection.y, c.y, 1e-9);
            }
        }
    }
}

// A curve hit where it has no special point is selected as a whole, also
// when it is an x = curve on its own.
TEST(GraphCalculations, LoneCurvesAreSelected) {
    for (const char* text : {"X=Y^2", "Y=X^3"}) {
        auto g = Graph({text});
        Draw(*g);
        const CPoint p = text[0] == 'X' ? At(*g, 4.0, 2.0) : At(*g, 1.5, 3.375);
        g->FindPointsAt(p.x, p.y);
        EXPECT_EQ(g->data.functions[0].selectedPoint, -2) << text;
        EXPECT_EQ(g->data.calcShown, 1);
        Draw(*g); // draws the selection without trouble
    }
    // Nothing under the pointer picks nothing.
    auto g = Graph({"Y=X"});
    Draw(*g);
    const CPoint p = At(*g, 5.0, -5.0);
    g->FindPointsAt(p.x, p.y);
    EXPECT_EQ(g->data.functions[0].selectedPoint, -1);
    EXPECT_EQ(g->data.calcShown, 0);
}

// On paper at 300 dpi: an integral's area between two curves, a tangent
// and a picked intersection with its report.  Kept as a picture.
TEST(GraphCalculations, AreaTangentAndIntersectionOnPaper) {
    auto g = Graph({"Y=4-X^2", "Y=X+2", "Y=SIN(X)"}, 1);
    QvGraphData& d = g->data;
    d.xMinShowS = d.yMinShowS = QStringLiteral("-5");
    d.xMaxShowS = d.yMaxShowS = QStringLiteral("5");
    d.xMajorS = d.yMajorS = QStringLiteral("1");
    d.xMinorS = d.yMinorS = QStringLiteral("0.5");
    d.frameTopLeft = CPoint(500, -500);
    d.frameBottomRight = CPoint(15500, -15500);
    d.functions[0].m_Color = RGB(0, 0, 200);
    d.functions[1].m_Color = RGB(200, 0, 0);
    d.functions[2].m_Color = RGB(0, 130, 0);
    d.integral = {QStringLiteral("-2"), QStringLiteral("1"), 0, 1, 0, QStringLiteral("Area")};
    d.derivative = {QStringLiteral("-4.2"), 2, 0, QStringLiteral("m")};
    g->integralFillColor = RGB(255, 200, 120);
    g->integralFillStyle = LONG(ID_FILL_SOLID);
    QImage image(1890, 1890, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    auto draw = [&] {
        image.fill(Qt::white);
        CDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetBkMode(TRANSPARENT);
        g->Draw(&dc, FALSE);
    };
    draw();
    const CPoint crossing = At(*g, 1.0, 3.0);
    g->FindPointsAt(crossing.x, crossing.y);
    ASSERT_EQ(d.intersection.state, 9);
    draw();
    image.save(QStringLiteral(LUMBREL_BINARY_DIR "/graph_calculations.png"));
    auto pixel = [&](double x, double y) {
        return image.pixel(int(g->XToDevice(x) * 300 / 2540), int(-g->YToDevice(y) * 300 / 2540));
    };
    EXPECT_EQ(pixel(-0.3, 2.2), qRgb(255, 200, 120)); // between the curves
    EXPECT_EQ(pixel(-0.3, 1.2), qRgb(255, 255, 255)); // below the line
}

} // namespace
