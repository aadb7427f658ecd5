// The graph engine: range widening, auto-scaling, the layout of the plot
// rectangle, steps that would draw without end, and a whole graph drawn
// on paper.
#include "common/ink_strokes.h"
#include "common/recording_device.h"
#include "common/test_support.h"
#include "graphs/function_test_support.h"
#include "graphs/graph.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/qt_convert.h"
#include "settings/settings.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<QvGraph> MakeGraph(const char* xMin = "-10", const char* xMax = "10",
                                   const char* yMin = "-10", const char* yMax = "10") {
    auto g = std::make_unique<QvGraph>();
    QvGraphData& d = g->data;
    d.xMinShowS = QString::fromLatin1(xMin);
    d.xMaxShowS = QString::fromLatin1(xMax);
    d.yMinShowS = QString::fromLatin1(yMin);
    d.yMaxShowS = QString::fromLatin1(yMax);
    d.xMajorS = d.yMajorS = QStringLiteral("2");
    d.xMinorS = d.yMinorS = QStringLiteral("1");
    d.xNotate = QStringLiteral("x");
    d.yNotate = QStringLiteral("y");
    d.AutoScale = 0;
    d.AngleType = 0;
    d.frameTopLeft = CPoint(0, 0);
    d.frameBottomRight = CPoint(1000, 1000);
    for (QvGraphDataFunction& f : d.functions) {
        f.expression.clear();
        f.dirty = 1;
    }
    return g;
}

std::vector<DrawnItem> Record(QvGraph& g, BOOL noFunctions = FALSE) {
    RecordingDevice device;
    {
        CDC dc(&device);
        g.Draw(&dc, noFunctions);
    }
    return device.Items();
}

// The graph drawn on a page 160 mm square at 300 dpi, in hundredths of a
// millimetre.
QImage OnPaper(QvGraph& g) {
    QImage image(1890, 1890, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetBkMode(TRANSPARENT);
        g.Draw(&dc, FALSE);
    }
    return image;
}

// A graph saved with a function written out by an earlier version, with
// other groupings than its caption shows, draws what the caption shows once
// read; a stored text that differs in anything else is kept.  Python:
// math.e, 3/(1+1)**2, 2**(1+1)/3, math.exp(-0.5**2), math.exp(-1)/2,
// 100*math.exp(-0)/10+20, 2**-1/2, math.exp(-math.sin(math.radians(90)))+1,
// math.exp(-1), 3*math.exp(-4); 3/(2**(1+1)) by hand.
TEST(GraphEngine, AStoredFunctionDrawsWhatItsCaptionShows) {
    struct Case {
        const char *caption, *stored;
        double x, value;
        const char* kept = nullptr; // the stored text, where it stays
    } cases[] = {
        {"y=e^2x", "y=e^2*x", 0.5, 2.718281828459045},
        {"y=3/(x+1)^2", "y=(3/((x+1)))^2", 1, 0.75},
        {"y=2^(x+1)/3", "y=2^((x+1)/(3))", 1, 4.0 / 3},
        {"y=e^-x^2", "y=e^(-x)^2", 0.5, 0.7788007830714049},
        {"y=3/2^(x+1)", "y=(3/(2^))*(x+1)", 1, 0.75},
        // A signed power, slash and all.
        {"y=e^-x^2/2", "y=e^(-)*(x^2/(2))", 1, 0.18393972058572117},
        {"y=100e^-x/10+20", "y=100*e^(-)*(x/(10))+20", 0, 30},
        {"y=x^-1/2", "y=x^(-)*(1/(2))", 2, 0.25},
        {"y=e^-sin(x)+1", "y=e^(-)*(sin(x))+1", 90, 1.3678794411714423}, // degrees
        // A signed bracket with its own power: the bell, as it drew then.
        {"y=e^-(x-1)^2", "y=e^(-)*(x-1)^2", 0, 0.36787944117144233},
        {"y=3e^-(x-1)^2", "y=3*e^(-)*(x-1)^2", 3, 0.054946916666202536},
        {"y=e^-(x-2)^2/2", "y=e^(-)*((x-2)^2/(2))", 3, 0.18393972058572117},
        // A raised bracket holding a function, with a power of its own: as
        // it was read before that power was shown, and as the last version
        // misread it.  In degrees; Python: math.exp((1+math.sin(
        // math.radians(90)))**2)-1, math.exp((1-math.cos(math.radians(180)))
        // **2), math.exp((2*math.sin(math.radians(90)))**2),
        // 2**((45+math.tan(math.radians(45)))**0.5)-(1-45).
        {"y=e^(1+sin(x))^2-1", "y=e^(1+(sin(x))^2*(-1))", 90, 53.598150033144236},
        {"y=e^(1-cos(x))^2", "y=e^(1-(cos(x))^2)", 180, 54.598150033144236},
        // A number after a power's digit, joined to it: x squared times 3.
        {"y=x^2 3", "y=x^23", 2, 12},
        // A name in a raised bracket that took all after it as its
        // argument.  In degrees; Python: math.exp(2*math.sin(math.radians(
        // 90))-1), math.exp(-math.sin(math.radians(90))+1),
        // math.exp(2-math.exp(1)-1).
        {"y=e^(2sin(x)-1)", "y=e^(2*(sin(x)-1))", 90, 2.718281828459045},
        {"y=e^(-sin(x)+1)", "y=e^(-(sin(x)+1))", 90, 1},
        {"y=e^(2-exp(x)-x)", "y=e^(2-(exp(x)-x))", 1, 0.1793740787340172},
        // A name without brackets that took a product sign into its
        // argument.  In degrees; Python: math.sin(math.radians(30))*
        // math.cos(math.radians(30)), twice that, math.sin(math.radians(
        // 30))*30.
        {"y=sin x*cos x", "y=(sin(x*(cos(x))))", 30, 0.4330127018922193},
        {"y=2sin x*cos x", "y=2*(sin(x*(cos(x))))", 30, 0.8660254037844386},
        {"y=sin x*x", "y=(sin(x*x))", 30, 14.999999999999998},
        // A middle dot pasted as a product sign, taken for a decimal point;
        // a dot operator, refused.  In degrees; Python: 30*math.cos(
        // math.radians(30)), 3*3*math.sin(math.radians(3)), 4*math.e,
        // 60*math.cos(math.radians(60)); by hand 3*2 and (3+1)*(3-1).
        {"y=x·cos x", "y=x^.*(cos(x))", 30, 25.98076211353316},
        {"y=x·2", "y=x^.2", 3, 6},
        {"y=(x+1)·(x-1)", "y=(x+1)^.*(x-1)", 3, 8},
        {"y=3x·sin(x)", "y=3*x^.*(sin(x))", 3, 0.47102360618649447},
        {"y=2e^x·2", "y=2*e^x^.2", 1, 10.87312731383618},
        {"y=x⋅cos x", "y=x⋅(cos(x))", 60, 30.000000000000007},
        // Kept: the caption reads as stored, as the same function, as
        // another text, or not at all.
        {"y=e^(1+sin(x))^2-1", "y=e^(1+(sin(x)))^2-1", 90, 53.598150033144236,
         "y=e^(1+(sin(x)))^2-1"},
        {"y=e^(1-cos(x))^2", "y=e^(1-(cos(x)))^2", 180, 54.598150033144236, "y=e^(1-(cos(x)))^2"},
        {"y=e^(2sin(x))^2", "y=e^(2*(sin(x)))^2", 90, 54.598150033144236, "y=e^(2*(sin(x)))^2"},
        {"y=2^(x+tan(x))^0.5 - (1-x)", "y=2^(x+(tan(x)))^0.5-(1-x)", 45, 154.07400424278887,
         "y=2^(x+(tan(x)))^0.5-(1-x)"},
        {"y=x^2-3x", "y=x^2-3*x", 2, -2, "y=x^2-3*x"},
        // Python: math.exp(math.sin(math.radians(90))+1).
        {"y=e^(sin(x)+1)", "y=e^((sin(x)+1))", 90, 7.38905609893065, "y=e^((sin(x)+1))"},
        {"y=2x", "y=2x", 3, 6, "y=2x"},
        {"y=e^2x", "y=exp(2*x)", 0.5, 2.718281828459045, "y=exp(2*x)"},
        {"Y = SIN(X)", "Y=SIN(X)", 0, 0, "Y=SIN(X)"},
        // A middle dot between digits, the decimal point.
        {"y=2·5x", "y=2.5*x", 2, 5, "y=2.5*x"},
        {"y=2·x", "y=2.*x", 3, 6, "y=2.*x"},
    };
    // A graph holds ten functions: the cases go through in tens.
    for (size_t first = 0; first < std::size(cases); first += QvGraph::kFunctionCount) {
        const size_t count = std::min(std::size(cases) - first, size_t(QvGraph::kFunctionCount));
        auto g = MakeGraph();
        for (size_t i = 0; i < count; ++i) {
            g->data.functions[i].caption = QString::fromUtf8(cases[first + i].caption);
            g->data.functions[i].expression = QString::fromUtf8(cases[first + i].stored);
        }
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            CArchive ar(&buffer, CArchive::store);
            g->Serialize(ar);
            ar.Close();
        }
        QvGraph back;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        back.Serialize(ar);
        for (size_t i = 0; i < count; ++i) {
            const Case& c = cases[first + i];
            SCOPED_TRACE(c.caption);
            QvFunction f;
            f.data = back.data.functions[i];
            if (c.kept) {
                EXPECT_EQ(f.data.expression, QString::fromLatin1(c.kept));
            }
            ASSERT_EQ(f.Compile(), QvFunction::kFits);
            EXPECT_NEAR(f.Evaluate(c.x).second, c.value, 1e-13 * std::max(1.0, std::fabs(c.value)));
        }
    }
}

// A drawing keeps its functions and domains as typed, not the decimal mark
// they were typed under.  Typed and saved under one mark and opened under
// either, each draws the curve it was made with over its domain, and its
// texts are kept as they were.  By hand: 12 - 1.5*2 = 9, 30 - 9.8*1 = 20.2,
// 0.5*1^2 - 1.5 = -1, 2.5*2 = 5.  A function that reads whole under
// neither mark draws nothing; a domain that does not is the whole line,
// as one not read whole has always been.
TEST(GraphEngine, AFunctionDrawsAsMadeUnderEitherDecimalMark) {
    constexpr double kAll = HUGE_VAL;
    struct Case {
        char made;
        const char *typed, *domain;
        double x, value, low, high;
    } cases[] = {
        {'.', "y=12-1.5x", "0<=x<=2.5", 2, 9, 0, 2.5},
        {'.', "y=30-9.8x", "", 1, 20.2, -kAll, kAll},
        {',', "y=0,5x^2-1,5", "-1,5<x", 1, -1, -1.5, kAll},
        {',', "y=2,5x", "-1,5<x<=2,5", 2, 5, -1.5, 2.5},
        {'.', "y=12-1.5x+0,5", "", 2, QvFunction::kNoValue, -kAll, kAll},
        {'.', "y=12-1.5x", "-1.5<x<2,5", 2, 9, -kAll, kAll},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        QString expression;
        {
            const LocaleDecimalMark user(c.made);
            auto g = MakeGraph();
            QvFunctionStr typed;
            typed.SetText(QString::fromLatin1(c.typed), &TheEquationOptions());
            QvGraphDataFunction& f = g->data.functions[0];
            f.caption = QString::fromLatin1(c.typed);
            f.expression = expression = typed.ToFunctionText();
            f.rangeText = QString::fromLatin1(c.domain);
            bytes = Stored(*g);
        }
        for (const char opened : {'.', ','}) {
            SCOPED_TRACE(std::string(c.typed) + " " + c.domain + " opened under " + opened);
            const LocaleDecimalMark user(opened);
            QvGraph back;
            Load(back, bytes);
            Record(back);
            const QvFunction& f = back.functionObjects[0];
            EXPECT_NEAR(f.ValueAt(c.x), c.value, 1e-12);
            EXPECT_EQ(f.rangeLow, c.low);
            EXPECT_EQ(f.rangeHigh, c.high);
            EXPECT_EQ(back.data.functions[0].caption, QString::fromLatin1(c.typed));
            EXPECT_EQ(back.data.functions[0].expression, expression);
            EXPECT_EQ(back.data.functions[0].rangeText, QString::fromLatin1(c.domain));
        }
    }
}

// A graph saved with a pasted middle dot taken for a decimal point draws
// the product its caption shows, opened under either mark; one between two
// digits, made under the point mark, stays the decimal point under either.
// Made under the comma mark every middle dot is a product.  In degrees;
// Python: 60*math.cos(math.radians(60)); by hand 2.5*2 and 2.5*2*2.
TEST(GraphEngine, AStoredPastedDotDrawsAsItsCaptionShowsUnderEitherMark) {
    struct Case {
        const char *opened, *caption, *stored;
        double x, value;
    } cases[] = {
        {".,", "y=x·cos x", "y=x^.*(cos(x))", 60, 30.000000000000007},
        {".,", "y=2·5x", "y=2.5*x", 2, 5},
        {",", "y=2,5x·x", "y=2,5*x^.*x", 2, 10},
    };
    for (const Case& c : cases) {
        auto g = MakeGraph();
        g->data.functions[0].caption = QString::fromUtf8(c.caption);
        g->data.functions[0].expression = QString::fromUtf8(c.stored);
        const QByteArray bytes = Stored(*g);
        for (const char* opened = c.opened; *opened; ++opened) {
            SCOPED_TRACE(std::string(c.caption) + " opened under " + *opened);
            const LocaleDecimalMark user(*opened);
            QvGraph back;
            Load(back, bytes);
            Record(back);
            EXPECT_NEAR(back.functionObjects[0].ValueAt(c.x), c.value, 1e-12);
        }
    }
}

TEST(GraphEngine, Widening) {
    struct Case {
        const char *low, *high;
        double wideLow, wideHigh;
    } cases[] = {
        {"-10", "10", -11.0, 11.0},
        {"0", "10", 0.0, 10.5},
        {"3", "3", 3.0, 4.0},
        {"5", "-5", -5.5, 5.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << " " << c.high);
        auto g = MakeGraph(c.low, c.high, c.low, c.high);
        Record(*g, TRUE);
        EXPECT_DOUBLE_EQ(g->data.xMin, c.wideLow);
        EXPECT_DOUBLE_EQ(g->data.xMax, c.wideHigh);
        EXPECT_DOUBLE_EQ(g->data.yMin, c.wideLow);
        EXPECT_DOUBLE_EQ(g->data.yMax, c.wideHigh);
    }
}

TEST(GraphEngine, Mapping) {
    auto g = MakeGraph();
    Record(*g, TRUE);
    const double left = g->data.plotTopLeft.x, right = g->data.plotBottomRight.x;
    EXPECT_DOUBLE_EQ(g->XToDevice(-11.0), left);
    EXPECT_DOUBLE_EQ(g->XToDevice(11.0), right);
    EXPECT_DOUBLE_EQ(g->XToDevice(0.0), (left + right) / 2);
    // Far to the right maps to the left edge.
    EXPECT_DOUBLE_EQ(g->XToDevice(1000.0), left);
    EXPECT_DOUBLE_EQ(g->DeviceToX(g->XToDevice(3.0)), 3.0);
    EXPECT_DOUBLE_EQ(g->YToDevice(-11.0), g->data.plotBottomRight.y);
    EXPECT_DOUBLE_EQ(g->YToDevice(11.0), g->data.plotTopLeft.y);
    EXPECT_NEAR(g->DeviceToY(g->YToDevice(-4.0)), -4.0, 1e-12);
}

TEST(GraphEngine, AutoScaleWithoutFunctions) {
    auto g = MakeGraph();
    g->data.AutoScale = 1;
    Record(*g);
    EXPECT_DOUBLE_EQ(g->xMinValue, -10.0);
    EXPECT_DOUBLE_EQ(g->xMaxValue, 10.0);
    EXPECT_DOUBLE_EQ(g->yMinValue, -10.0);
    EXPECT_DOUBLE_EQ(g->yMaxValue, 10.0);
    EXPECT_EQ(g->xMajorStep, 2.0);
    EXPECT_EQ(g->xMinorStep, 0.5);
    EXPECT_EQ(g->yMajorStep, 2.0);
    EXPECT_EQ(g->yMinorStep, 0.5);
    // The computed steps are for this drawing only.
    EXPECT_EQ(g->data.xMinorS, QStringLiteral("1"));
}

TEST(GraphEngine, AutoScaleOfAParabola) {
    // Roots -3 and 20 and the turning point near 8.5: the scan finds the
    // root at 20.16 and the turning point at 9.36, where the value is
    // (9.36 - 20)(9.36 + 3) = -131.5104; times 1.6.
    auto g = MakeGraph();
    g->data.AutoScale = 1;
    g->data.functions[0].expression = QStringLiteral("Y=(X-20)(X+3)");
    g->data.functions[0].selectedPoint = 4;
    Record(*g);
    EXPECT_NEAR(g->xMinValue, -10.0, 1e-6);
    EXPECT_NEAR(g->xMaxValue, 32.256, 1e-6);
    EXPECT_NEAR(g->yMinValue, -210.41664, 1e-6);
    EXPECT_NEAR(g->yMaxValue, 10.0, 1e-6);
    EXPECT_EQ(g->xMajorStep, 5.0);
    EXPECT_EQ(g->xMinorStep, 1.0);
    EXPECT_EQ(g->yMajorStep, 20.0);
    EXPECT_EQ(g->yMinorStep, 5.0);
    EXPECT_EQ(g->data.functions[0].kind, 1);
    EXPECT_EQ(g->data.functions[0].dirty, 0);
    // The picked point survives the resampling.
    EXPECT_EQ(g->data.functions[0].selectedPoint, 4);
}

// Left of 0, sqrt x + 1 has no value, where the curves change order: the
// window keeps to the start box, 6.25 times 1.6 (by hand), rather than
// reaching down to where a value without one plus 1 would lie.
TEST(GraphEngine, AutoScaleLeavesOutWhereACurveHasNoValue) {
    auto g = MakeGraph();
    g->data.AutoScale = 1;
    g->data.functions[0].expression = QStringLiteral("Y=SQRT(X)+1");
    g->data.functions[1].expression = QStringLiteral("Y=0.5");
    Record(*g);
    EXPECT_DOUBLE_EQ(g->yMinValue, -10.0);
    EXPECT_DOUBLE_EQ(g->yMaxValue, 10.0);
}

TEST(GraphEngine, SortFunctionsAt) {
    auto g = MakeGraph();
    const char* texts[] = {"Y=X", "", "Y=2", "Y=-1", "Y=2"};
    for (int i = 0; i < 5; ++i) {
        QvFunction& f = g->functionObjects[i];
        f.data.expression = QString::fromLatin1(texts[i]);
        f.Compile();
    }
    const QvGraph::Order order = g->SortFunctionsAt(1.0);
    const int expected[] = {3, 0, 2, 4, 10, 10, 10, 10, 10, 10, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(order[size_t(j)], expected[j]) << j;
    // Ties and missing functions do not change the order.
    QvGraph::Order swapped = order;
    std::swap(swapped[2], swapped[3]);
    EXPECT_TRUE(QvGraph::SameOrder(order, swapped));
    swapped = order;
    std::swap(swapped[0], swapped[1]);
    EXPECT_FALSE(QvGraph::SameOrder(order, swapped));
}

TEST(GraphEngine, LabelRoomOnTheLeft) {
    // With x from 0 the y axis is the left edge: the labels get room.
    auto withLabels = MakeGraph("0");
    Record(*withLabels);
    auto without = MakeGraph("0");
    without->data.showYLabels = 0;
    Record(*without);
    auto middle = MakeGraph("-10");
    Record(*middle);
    EXPECT_GT(withLabels->data.plotTopLeft.x, without->data.plotTopLeft.x);
    EXPECT_GT(without->data.plotTopLeft.x, 0);
    EXPECT_EQ(middle->data.plotTopLeft.x, 0);
    // The widest label, "–10", is at least 10 pixels wide in the default font.
    EXPECT_GE(withLabels->data.plotTopLeft.x, 10);
}

TEST(GraphEngine, StepsThatWouldNeverEnd) {
    struct Case {
        const char* what;
        void (*set)(QvGraphData&);
    } cases[] = {
        {"step 0", [](QvGraphData& d) { d.xMajorS = d.yMinorS = QStringLiteral("0"); }},
        {"step -1",
         [](QvGraphData& d) { d.xMajorS = d.xMinorS = d.yMajorS = QStringLiteral("-1"); }},
        {"x max abc", [](QvGraphData& d) { d.xMaxShowS = QStringLiteral("abc"); }},
        {"step 1e-9",
         [](QvGraphData& d) { d.xMajorS = d.yMinorS = QStringLiteral("0.000000001"); }},
        {"x min 0, step 0",
         [](QvGraphData& d) {
             d.xMinShowS = d.yMinShowS = QStringLiteral("0");
             d.xMajorS = d.yMajorS = QStringLiteral("0");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = MakeGraph();
        g->data.ShowGrid = 1;
        g->data.functions[0].expression = QStringLiteral("Y=X");
        c.set(g->data);
        // A pass of more than kMostMarks marks is drawn not at all.
        EXPECT_LT(Record(*g).size(), size_t(QvGraph::kMostMarks));
    }
    // The pass with too fine a step draws nothing; the others draw.
    auto g = MakeGraph();
    g->data.ShowGrid = 1;
    g->data.showXTicks = g->data.showYTicks = 0;
    g->data.showXAxis = g->data.showYAxis = 0;
    auto lines = [](const std::vector<DrawnItem>& items) {
        return std::count_if(items.begin(), items.end(),
                             [](const DrawnItem& item) { return item.kind == DrawnItem::Line; });
    };
    const auto all = lines(Record(*g));
    g->data.yMinorS = QStringLiteral("0.000000001");
    const auto fewer = lines(Record(*g));
    // Minor: 20 lines each way; major: 10 each way; none on the axes.
    EXPECT_EQ(all, 60);
    EXPECT_EQ(fewer, 40);
}

// What a drawing holds, one line per item, for comparing two drawings.
std::vector<std::string> Described(const std::vector<DrawnItem>& items) {
    std::vector<std::string> lines;
    for (const DrawnItem& item : items) {
        const QRectF& r = item.rect;
        lines.push_back(QString::asprintf("%d %g %g %g %g %g %g %g %g ", int(item.kind),
                                          item.line.x1(), item.line.y1(), item.line.x2(),
                                          item.line.y2(), r.left(), r.top(), r.width(), r.height())
                            .append(item.text)
                            .toStdString());
    }
    return lines;
}

// A range typed high to low draws the graph of the range typed the other
// way round: the same window, curves, grid, ticks and labels.
TEST(GraphEngine, ReversedRangesDrawTheSameScale) {
    struct Case {
        const char *xMin, *xMax, *yMin, *yMax;
    } cases[] = {
        {"10", "-10", "-5", "5"},
        {"-10", "10", "5", "-5"},
        {"10", "-10", "5", "-5"},
        {"0", "-10", "5", "0"}, // an end at 0 stays on the axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.xMin << ".." << c.xMax << ", " << c.yMin << ".." << c.yMax);
        auto draw = [](const char* xMin, const char* xMax, const char* yMin, const char* yMax) {
            auto g = MakeGraph(xMin, xMax, yMin, yMax);
            g->data.ShowGrid = 1;
            g->data.functions[0].expression = QStringLiteral("Y=X^2/4-3");
            return Described(Record(*g));
        };
        const std::vector<std::string> typed = draw(c.xMin, c.xMax, c.yMin, c.yMax);
        const auto lower = [](const char* a, const char* b) { return std::atof(a) < std::atof(b); };
        const std::vector<std::string> ordered =
            draw(std::min(c.xMin, c.xMax, lower), std::max(c.xMin, c.xMax, lower),
                 std::min(c.yMin, c.yMax, lower), std::max(c.yMin, c.yMax, lower));
        EXPECT_EQ(typed, ordered);
        // The ordered range has its scale: labels besides the notation.
        EXPECT_GT(std::count_if(ordered.begin(), ordered.end(),
                                [](const std::string& line) { return line[0] == '6'; }),
                  10);
    }
}

// What a graph draws along one axis, each mark by the world value it
// stands at (to three decimals), lowest first.
struct AxisMarks {
    std::string majorGrid, minorGrid, majorTicks, minorTicks;
    std::string labels;             // each label's text, minus signs as '-'
    std::vector<QRectF> labelBoxes; // where each label's text is, in device units
};

// The x and y axes' marks of a graph drawn on paper at 2540 dpi (a device
// unit is 0.01 mm; device y is the negative of the page's y), with each
// grid pass and each axis in a colour of its own, in a square frame `size`
// units wide; values rounded to `digits` decimals.
std::pair<AxisMarks, AxisMarks> MarksOnPaper(QvGraph& g, int size = 10000, int digits = 3) {
    QvGraphData& d = g.data;
    d.ShowGrid = 1;
    d.xGridMajorColor = RGB(255, 0, 0);
    d.xGridMinorColor = RGB(0, 160, 0);
    d.yGridMajorColor = RGB(0, 0, 255);
    d.yGridMinorColor = RGB(255, 0, 255);
    d.xColor = RGB(1, 1, 1);
    d.yColor = RGB(2, 2, 2);
    d.frameTopLeft = CPoint(0, -size);
    d.frameBottomRight = CPoint(size, 0);
    RecordingDevice device(12000, 12000, 2540);
    {
        CDC dc(&device);
        dc.SetDeviceResolution(2540, 2540);
        dc.SetMapMode(MM_HIMETRIC);
        g.Draw(&dc, FALSE);
    }
    struct Axis {
        std::vector<double> majorGrid, minorGrid, majorTicks, minorTicks;
        std::map<double, QString> labels;
        std::map<double, QRectF> boxes;
    } axes[2];
    QString* label = nullptr; // the label of the last major tick
    QRectF* box = nullptr;
    for (const DrawnItem& item : device.Items()) {
        if (item.kind == DrawnItem::Text) {
            if (label) {
                *label += item.text;
                *box = box->isNull() ? item.rect : box->united(item.rect);
            }
            continue;
        }
        if (item.kind != DrawnItem::Line)
            continue;
        const QLineF& l = item.line;
        const bool upright = l.dx() == 0.0, level = l.dy() == 0.0;
        const double scale = std::pow(10.0, digits);
        const double x = std::round(g.DeviceToX(std::floor(l.x1())) * scale) / scale;
        const double y = std::round(g.DeviceToY(-std::floor(l.y1())) * scale) / scale;
        const QColor c = item.pen.color();
        if (c == ToQColor(d.xGridMajorColor) && upright)
            axes[0].majorGrid.push_back(x);
        else if (c == ToQColor(d.xGridMinorColor) && upright)
            axes[0].minorGrid.push_back(x);
        else if (c == ToQColor(d.yGridMajorColor) && level)
            axes[1].majorGrid.push_back(y);
        else if (c == ToQColor(d.yGridMinorColor) && level)
            axes[1].minorGrid.push_back(y);
        // Ticks cross their axis: 2 mm long for a major step, 1 mm for a minor one.
        else if (c == ToQColor(d.xColor) && upright && std::fabs(l.dy()) <= 200)
            (std::fabs(l.dy()) == 200 ? axes[0].majorTicks : axes[0].minorTicks).push_back(x);
        else if (c == ToQColor(d.yColor) && level && std::fabs(l.dx()) <= 200)
            (std::fabs(l.dx()) == 200 ? axes[1].majorTicks : axes[1].minorTicks).push_back(y);
        else
            continue;
        label = nullptr;
        if (c == ToQColor(d.xColor) && std::fabs(l.dy()) == 200) {
            label = &axes[0].labels[x];
            box = &axes[0].boxes[x];
        }
        if (c == ToQColor(d.yColor) && std::fabs(l.dx()) == 200) {
            label = &axes[1].labels[y];
            box = &axes[1].boxes[y];
        }
    }
    auto join = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        QStringList words;
        for (double v : values)
            words << QString::number(v);
        return words.join(u' ').toStdString();
    };
    AxisMarks marks[2];
    for (int i = 0; i < 2; ++i) {
        QStringList labels;
        std::vector<QRectF> boxes;
        // A tick without a label has an empty text.
        for (auto [at, text] : axes[i].labels) {
            if (text.isEmpty())
                continue;
            labels << text.replace(QChar(0x2013), u'-').replace(QChar(0x2212), u'-');
            boxes.push_back(axes[i].boxes[at]);
        }
        marks[i] = {join(axes[i].majorGrid),         join(axes[i].minorGrid),
                    join(axes[i].majorTicks),        join(axes[i].minorTicks),
                    labels.join(u' ').toStdString(), boxes};
    }
    return {marks[0], marks[1]};
}

// The window's texts are read as the properties dialog reads them: "PI"
// and "e" are the numbers they name, "1e3" is 13 e.  A text stored before
// the dialog refused it is drawn as files always drew it: its blanks
// skipped and the print minus a minus, so "1 000" is 1000 and "- 8" is
// -8; one that gives no number is the window's default end, -10 or 10,
// so y = x is drawn on a window of its usual size, never not at all and
// never on one 10^12 wide.  Values by hand and from Python's math.
TEST(GraphEngine, StoredWindowTextsAreDrawnAsTheyAlwaysWere) {
    enum End { XMin, XMax, YMin, YMax };
    auto graph = [](End end, const QString& text) {
        auto g = MakeGraph("-3", "3", "-3", "3");
        g->data.functions[0].expression = QStringLiteral("Y=X");
        g->data.functions[0].m_Color = RGB(200, 0, 0);
        QString* texts[] = {&g->data.xMinShowS, &g->data.xMaxShowS, &g->data.yMinShowS,
                            &g->data.yMaxShowS};
        *texts[end] = text;
        return g;
    };
    // The same text at both axes' same end, so that y = x crosses the window.
    auto square = [&](End end, const QString& text) {
        auto g = graph(end, text);
        (end == XMin || end == YMin ? g->data.yMinShowS : g->data.yMaxShowS) = text;
        (end == XMin || end == YMin ? g->data.xMinShowS : g->data.xMaxShowS) = text;
        return g;
    };
    auto curveDrawn = [](QvGraph& g) {
        const std::vector<DrawnItem> items = Record(g);
        return std::count_if(items.begin(), items.end(), [](const DrawnItem& item) {
                   return item.kind == DrawnItem::Line && item.pen.color() == QColor(200, 0, 0);
               }) > 0;
    };
    auto value = [](const QvGraph& g, End end) {
        const double values[] = {g.xMinValue, g.xMaxValue, g.yMinValue, g.yMaxValue};
        return values[end];
    };
    const struct {
        End end;
        const char16_t* text;
        double value;
    } read[] = {{XMax, u"1 000", 1000.0},
                {XMax, u"10 000", 10000.0},
                {XMax, u"1\u00A0000", 1000.0}, // a no-break space between the groups
                {YMin, u"- 8", -8.0},
                {XMin, u"\u221210", -10.0},
                {YMax, u"2 pi", 6.283185307179586}, // 2 * math.pi
                {XMax, u"PI", 3.141592653589793},
                {YMax, u"e", 2.718281828459045},
                {XMax, u"2e", 5.43656365691809},
                {YMax, u"1e3", 35.337663769967584}, // 13 * math.e
                {XMin, u" -3/4 ", -0.75}};
    for (const auto& c : read) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        auto g = square(c.end, text);
        EXPECT_TRUE(curveDrawn(*g));
        EXPECT_DOUBLE_EQ(value(*g, c.end), c.value);
        EXPECT_DOUBLE_EQ(value(*g, End(c.end ^ 2)), c.value);
    }
    // Widened by a twentieth of the window each way: 1000 + 0.05 * 1003.
    auto wide = graph(XMax, QStringLiteral("1 000"));
    EXPECT_TRUE(curveDrawn(*wide));
    EXPECT_DOUBLE_EQ(wide->data.xMax, 1050.15);
    EXPECT_DOUBLE_EQ(wide->data.xMin, -53.15);

    for (const char* text :
         {"", "10^3", "abc", "2*5", "20.0.0", "2*3", "sqrt(2)", "(2)", "1/", "-"}) {
        for (End end : {XMin, XMax, YMin, YMax}) {
            SCOPED_TRACE(::testing::Message() << '"' << text << "\" at " << end);
            auto g = graph(end, QString::fromLatin1(text));
            EXPECT_TRUE(curveDrawn(*g));
            EXPECT_EQ(value(*g, end), end == XMin || end == YMin ? -10.0 : 10.0);
            const double other = end == XMin || end == YMin ? 3.0 : -3.0;
            EXPECT_EQ(value(*g, End(end ^ 1)), other);
        }
    }
}

// Stored with blanks, the window and its steps are labelled as the numbers
// they show: x from -10 to 1 000 has labels at every 200, and a step
// "2 1/2" is the fraction 5/2 (by hand) on y from -1 to 7 1/2.
TEST(GraphEngine, StoredTextsWithBlanksAreLabelledAsTheirNumbers) {
    auto g = MakeGraph("- 10", "1 000", "-10", "10");
    g->data.yMinShowS = QStringLiteral("\u221210");
    g->data.xMajorS = QStringLiteral("200");
    g->data.xMinorS = QStringLiteral("100");
    const auto [x, y] = MarksOnPaper(*g, 10000, 0);
    EXPECT_EQ(x.majorTicks, "200 400 600 800 1000");
    EXPECT_EQ(x.minorTicks, "100 200 300 400 500 600 700 800 900 1000");
    EXPECT_EQ(x.labels, "200 400 600 800 1000");
    EXPECT_EQ(y.labels, "-10 -8 -6 -4 -2 2 4 6 8 10");

    auto mixed = MakeGraph("-10", "10", "- 1", "7 1/2");
    mixed->data.yMajorS = QStringLiteral("2 1/2");
    mixed->data.yMinorS = QStringLiteral("1 1/4");
    const auto marks = MarksOnPaper(*mixed, 10000, 2).second;
    EXPECT_EQ(marks.majorTicks, "2.5 5 7.5");
    EXPECT_EQ(marks.minorTicks, "1.25 2.5 3.75 5 6.25 7.5");
    // 5/2, 5 and 15/2, each fraction's top and bottom set one over the other.
    EXPECT_EQ(marks.labels, "52 5 152");
}

// A window text stored with a blank reads it as the data cells do: a
// mixed number is its value, x Max "2 1/2" 2.5 and x Min "-2 3/4" -2.75
// (by hand), where the blanks were once skipped (21/2, 10.5); a blank
// that parts two numbers ("3 4", "12 5", "1 00") is no number, the
// window's default end, not 34.  A step so stored draws no marks, as one
// that is no number does.
TEST(GraphEngine, StoredWindowTextsReadTheirBlanksAsTheCellsDo) {
    auto g = MakeGraph("-2 3/4", "2 1/2", "-3", "3 4");
    g->data.functions[0].expression = QStringLiteral("Y=X");
    Record(*g);
    EXPECT_EQ(g->xMinValue, -2.75);
    EXPECT_EQ(g->xMaxValue, 2.5);
    EXPECT_EQ(g->yMaxValue, 10.0);
    EXPECT_EQ(g->yMinValue, -3.0);
    for (const char* text : {"3 4", "12 5", "1 00", "2 1/2 1"}) {
        SCOPED_TRACE(text);
        auto h = MakeGraph("-3", "3", text, "3");
        h->data.xMajorS = QString::fromLatin1(text);
        const auto [x, y] = MarksOnPaper(*h);
        EXPECT_EQ(h->yMinValue, -10.0);
        EXPECT_EQ(x.majorTicks, "");
        EXPECT_NE(x.minorTicks, "");
    }
}

// Every step the typed range holds gets its grid line, tick and label,
// though k times a decimal step may lie past the end in doubles (3 * 0.1
// is 0.30000000000000004); nothing beyond the range is added.  Expected by
// hand: the multiples of each step from the lower end to the upper one,
// both included where they are multiples, 0 left out.
TEST(GraphEngine, EveryStepTheTypedRangeHoldsIsMarked) {
    struct Case {
        const char *min, *max, *major, *minor;
        const char *majors, *minors, *labels;
        const char* xLabels = nullptr; // where the x axis has fewer
    } cases[] = {
        {"0", "0.3", "0.1", "0.05", "0.1 0.2 0.3", "0.05 0.1 0.15 0.2 0.25 0.3", "0.1 0.2 0.3"},
        // The steps the step table offers for these ranges.
        {"0", "0.3", "0.05", "0.01", "0.05 0.1 0.15 0.2 0.25 0.3",
         "0.01 0.02 0.03 0.04 0.05 0.06 0.07 0.08 0.09 0.1 0.11 0.12 0.13 0.14 0.15 0.16 0.17 "
         "0.18 0.19 0.2 0.21 0.22 0.23 0.24 0.25 0.26 0.27 0.28 0.29 0.3",
         "0.05 0.1 0.15 0.2 0.25 0.3"},
        {"-0.7", "0.7", "0.2", "0.05", "-0.6 -0.4 -0.2 0.2 0.4 0.6",
         "-0.7 -0.65 -0.6 -0.55 -0.5 -0.45 -0.4 -0.35 -0.3 -0.25 -0.2 -0.15 -0.1 -0.05 0.05 0.1 "
         "0.15 0.2 0.25 0.3 0.35 0.4 0.45 0.5 0.55 0.6 0.65 0.7",
         "-0.6 -0.4 -0.2 0.2 0.4 0.6"},
        // Side by side, labels such as "-0.7" 6 mm apart would run into
        // each other: the x axis labels every other step.
        {"-0.7", "0.7", "0.1", "0.1",
         "-0.7 -0.6 -0.5 -0.4 -0.3 -0.2 -0.1 0.1 0.2 0.3 0.4 0.5 0.6 0.7",
         "-0.7 -0.6 -0.5 -0.4 -0.3 -0.2 -0.1 0.1 0.2 0.3 0.4 0.5 0.6 0.7",
         "-0.7 -0.6 -0.5 -0.4 -0.3 -0.2 -0.1 0.1 0.2 0.3 0.4 0.5 0.6 0.7",
         "-0.6 -0.4 -0.2 0.2 0.4 0.6"},
        // Typed high to low.
        {"0.3", "-0.3", "0.1", "0.1", "-0.3 -0.2 -0.1 0.1 0.2 0.3", "-0.3 -0.2 -0.1 0.1 0.2 0.3",
         "-0.3 -0.2 -0.1 0.1 0.2 0.3"},
        // Just short of a step: that step stays off.
        {"-0.29", "0.29", "0.1", "0.1", "-0.2 -0.1 0.1 0.2", "-0.2 -0.1 0.1 0.2",
         "-0.2 -0.1 0.1 0.2"},
        // Fractions are drawn as numerator over denominator.
        {"-3/10", "3/10", "1/10", "1/10", "-0.3 -0.2 -0.1 0.1 0.2 0.3",
         "-0.3 -0.2 -0.1 0.1 0.2 0.3", "-310 -15 -110 110 15 310"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.min << ".." << c.max << " by " << c.major << ", " << c.minor);
        for (const bool xAxis : {true, false}) {
            SCOPED_TRACE(xAxis ? "x" : "y");
            auto g =
                xAxis ? MakeGraph(c.min, c.max, "-1", "1") : MakeGraph("-1", "1", c.min, c.max);
            (xAxis ? g->data.xMajorS : g->data.yMajorS) = QString::fromLatin1(c.major);
            (xAxis ? g->data.xMinorS : g->data.yMinorS) = QString::fromLatin1(c.minor);
            const auto [x, y] = MarksOnPaper(*g);
            const AxisMarks& marks = xAxis ? x : y;
            EXPECT_EQ(marks.majorGrid, c.majors);
            EXPECT_EQ(marks.majorTicks, c.majors);
            EXPECT_EQ(marks.minorGrid, c.minors);
            EXPECT_EQ(marks.minorTicks, c.minors);
            EXPECT_EQ(marks.labels, xAxis && c.xLabels ? c.xLabels : c.labels);
        }
    }
}

// A window that does not hold 0 marks, grids and labels the steps inside
// it and no others: none is piled up at its edge.  Both axes have the same
// window; a device unit is a thousandth of its width, so marks are read to
// two decimals.  Expected by hand: the multiples of each step from the
// lower end to the upper one.
TEST(GraphEngine, OnlyTheStepsInsideTheWindowAreMarked) {
    struct Case {
        const char *min, *max, *major, *minor;
        const char *majors, *minors;
    } cases[] = {
        {"10", "20", "2", "1", "10 12 14 16 18 20", "10 11 12 13 14 15 16 17 18 19 20"},
        {"2.5", "5", "0.5", "0.25", "2.5 3 3.5 4 4.5 5",
         "2.5 2.75 3 3.25 3.5 3.75 4 4.25 4.5 4.75 5"},
        {"-20", "-10", "2", "1", "-20 -18 -16 -14 -12 -10",
         "-20 -19 -18 -17 -16 -15 -14 -13 -12 -11 -10"},
        {"-7", "-2.5", "1", "0.5", "-7 -6 -5 -4 -3", "-7 -6.5 -6 -5.5 -5 -4.5 -4 -3.5 -3 -2.5"},
        // 50000 steps from 0.
        {"100000", "100010", "2", "1", "100000 100002 100004 100006 100008 100010",
         "100000 100001 100002 100003 100004 100005 100006 100007 100008 100009 100010"},
        {"-100010", "-100000", "2", "1", "-100010 -100008 -100006 -100004 -100002 -100000",
         "-100010 -100009 -100008 -100007 -100006 -100005 -100004 -100003 -100002 -100001 "
         "-100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.min << ".." << c.max << " by " << c.major << ", " << c.minor);
        auto g = MakeGraph(c.min, c.max, c.min, c.max);
        g->data.xMajorS = g->data.yMajorS = QString::fromLatin1(c.major);
        g->data.xMinorS = g->data.yMinorS = QString::fromLatin1(c.minor);
        const auto [x, y] = MarksOnPaper(*g, 10000, 2);
        for (const AxisMarks* marks : {&x, &y}) {
            SCOPED_TRACE(marks == &x ? "x" : "y");
            EXPECT_EQ(marks->majorGrid, c.majors);
            EXPECT_EQ(marks->majorTicks, c.majors);
            EXPECT_EQ(marks->minorGrid, c.minors);
            EXPECT_EQ(marks->minorTicks, c.minors);
            EXPECT_EQ(marks->labels, c.majors);
        }
    }
}

// Labels never run into each other: where the label of every step would,
// those of every k-th step are written, while ticks and grid lines stay at
// every step.  0..1 by 0.05 on an 8 cm frame puts the steps some 3.4 mm
// apart, narrower than "0.05" and lower than a line of text.
TEST(GraphEngine, LabelsStandApart) {
    struct Case {
        const char *min, *max, *major, *minor;
        int size;          // of the frame, in 0.01 mm
        int majors;        // steps in the window, by hand
        const char* every; // the labels written; "" where only their spacing is checked
    } cases[] = {
        {"0", "1", "0.05", "0.01", 8000, 20, "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1"},
        {"-1", "1", "0.05", "0.05", 8000, 40, ""},
        {"-2pi", "2pi", "pi/4", "pi/8", 8000, 16, ""},
        {"10", "20", "0.2", "0.1", 8000, 51, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " by " << c.major);
        auto g = MakeGraph(c.min, c.max, c.min, c.max);
        g->data.xMajorS = g->data.yMajorS = QString::fromLatin1(c.major);
        g->data.xMinorS = g->data.yMinorS = QString::fromLatin1(c.minor);
        const auto [x, y] = MarksOnPaper(*g, c.size);
        for (const AxisMarks* marks : {&x, &y}) {
            SCOPED_TRACE(marks == &x ? "x" : "y");
            auto count = [](const std::string& words) {
                return std::count(words.begin(), words.end(), ' ') + 1;
            };
            EXPECT_EQ(count(marks->majorTicks), c.majors);
            EXPECT_EQ(count(marks->majorGrid), c.majors);
            if (*c.every) {
                EXPECT_EQ(marks->labels, c.every);
            }
            const std::vector<QRectF>& boxes = marks->labelBoxes;
            EXPECT_GE(boxes.size(), 3u);
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
        }
    }
}

// Far from 0 each label is its step's value, k times the step written with
// the step's decimals, where the labels added the step up in doubles
// (1000000.4999999999, -199999999.9999999404, and 301 digits for 10^300 of
// which those past the 17th were noise).  Both axes have the window: the
// upright one writes every label, the level one those that stand apart.
// Expected by hand: the window's low end plus 0, 1, ... steps.
TEST(GraphEngine, LabelsFarFromZeroAreTheirSteps) {
    const QString e300 = u'1' + QString(300, u'0');
    struct Case {
        QString min, max, major, minor;
        const char* labels;
    } cases[] = {
        {"1000000", "1000001", "0.1", "0.05",
         "1000000 1000000.1 1000000.2 1000000.3 1000000.4 1000000.5 1000000.6 1000000.7 "
         "1000000.8 1000000.9 1000001"},
        {"10000000", "10000001", "0.1", "0.05",
         "10000000 10000000.1 10000000.2 10000000.3 10000000.4 10000000.5 10000000.6 10000000.7 "
         "10000000.8 10000000.9 10000001"},
        {"20000000", "20000001", "0.1", "0.05",
         "20000000 20000000.1 20000000.2 20000000.3 20000000.4 20000000.5 20000000.6 20000000.7 "
         "20000000.8 20000000.9 20000001"},
        {"-200000000", "-199999999", "0.1", "0.05",
         "-200000000 -199999999.9 -199999999.8 -199999999.7 -199999999.6 -199999999.5 "
         "-199999999.4 -199999999.3 -199999999.2 -199999999.1 -199999999"},
        // 10^300 to 1.000001 * 10^300 by 10^294, typed out in digits: a
        // power of ten, typeset as 10 with 300 raised.
        {e300, QStringLiteral("1000001") + QString(294, u'0'), e300.left(295), e300.left(294),
         "10300 1.000001×10300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.min.left(12).toStdString() << " by " << c.major.left(12).toStdString());
        auto g = MakeGraph();
        g->data.xMinShowS = g->data.yMinShowS = c.min;
        g->data.xMaxShowS = g->data.yMaxShowS = c.max;
        g->data.xMajorS = g->data.yMajorS = c.major;
        g->data.xMinorS = g->data.yMinorS = c.minor;
        const auto [x, y] = MarksOnPaper(*g);
        EXPECT_EQ(y.labels, c.labels);
        EXPECT_TRUE(AreSomeOf(x.labels, c.labels)) << x.labels;
    }
}

// A window far from 0 is scaled like any other: both axes have a tick and
// a grid line at every step and their labels, where the steps counted from
// 0 in 32 bits left it with none.  Expected by hand: 11 major steps of 0.1
// and 21 minor ones of 0.05 in a window 1 wide that starts on a step.
TEST(GraphEngine, WindowsFarFromZeroAreScaled) {
    struct Case {
        const char *min, *max;
        const char* labels;
    } cases[] = {
        {"-1000000000", "-999999999",
         "-1000000000 -999999999.9 -999999999.8 -999999999.7 -999999999.6 -999999999.5 "
         "-999999999.4 -999999999.3 -999999999.2 -999999999.1 -999999999"},
        {"1000000000", "1000000001",
         "1000000000 1000000000.1 1000000000.2 1000000000.3 1000000000.4 1000000000.5 "
         "1000000000.6 1000000000.7 1000000000.8 1000000000.9 1000000001"},
        {"-300000000", "-299999999",
         "-300000000 -299999999.9 -299999999.8 -299999999.7 -299999999.6 -299999999.5 "
         "-299999999.4 -299999999.3 -299999999.2 -299999999.1 -299999999"},
    };
    auto count = [](const std::string& words) {
        return words.empty() ? 0 : std::count(words.begin(), words.end(), ' ') + 1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        auto g = MakeGraph(c.min, c.max, c.min, c.max);
        g->data.xMajorS = g->data.yMajorS = QStringLiteral("0.1");
        g->data.xMinorS = g->data.yMinorS = QStringLiteral("0.05");
        const auto [x, y] = MarksOnPaper(*g);
        for (const AxisMarks* marks : {&x, &y}) {
            SCOPED_TRACE(marks == &x ? "x" : "y");
            EXPECT_EQ(count(marks->majorTicks), 11);
            EXPECT_EQ(count(marks->majorGrid), 11);
            EXPECT_EQ(count(marks->minorTicks), 21);
            EXPECT_EQ(count(marks->minorGrid), 21);
            EXPECT_TRUE(AreSomeOf(marks->labels, c.labels)) << marks->labels;
        }
        EXPECT_EQ(y.labels, c.labels);
    }
}

// Fraction labels are written wherever they stand apart: side by side a
// built-up fraction is no wider for being taller, so -3..3 by 1/2 in a
// 90 mm frame labels every half along x (2 mm between neighbours), where
// before only the whole numbers were.  In a 50 mm frame the halves would
// run into each other and the whole numbers are left.  Upright, a fraction
// is as tall as it is: halves 7.5 mm apart would overprint.
TEST(GraphEngine, FractionLabelsWithRoomAreAllWritten) {
    struct Case {
        int size;
        const char *xLabels, *yLabels; // a fraction's pieces run together: "-52" is -5/2
    } cases[] = {
        {9000, "-3 -52 -2 -32 -1 -12 12 1 32 2 52 3", "-3 -2 -1 1 2 3"},
        {5000, "-3 -2 -1 1 2 3", "-3 -2 -1 1 2 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto g = MakeGraph("-3", "3", "-3", "3");
        g->data.xMajorS = g->data.yMajorS = QStringLiteral("1/2");
        g->data.xMinorS = g->data.yMinorS = QStringLiteral("1/4");
        const auto [x, y] = MarksOnPaper(*g, c.size);
        EXPECT_EQ(x.labels, c.xLabels);
        EXPECT_EQ(y.labels, c.yLabels);
        for (const AxisMarks* marks : {&x, &y})
            for (size_t i = 1; i < marks->labelBoxes.size(); ++i)
                EXPECT_FALSE(marks->labelBoxes[i - 1].intersects(marks->labelBoxes[i])) << i;
    }
}

TEST(GraphEngine, AxesArrowsAndOrigin) {
    // The arrows follow the current defaults, the origin mark the record.
    QvGraphDefaults& defaults = TheSettings().m_GraphDefaults;
    const BOOL negative = defaults.ShowNegativeArrows.GetValue();
    const BOOL positive = defaults.ShowPositiveArrows.GetValue();
    struct Case {
        BOOL negative, positive, origin;
        int lines, ellipses;
    } cases[] = {
        {FALSE, FALSE, FALSE, 2, 0},
        {TRUE, FALSE, TRUE, 6, 1},
        {TRUE, TRUE, FALSE, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.negative << c.positive << c.origin);
        defaults.ShowNegativeArrows.SetValue(c.negative);
        defaults.ShowPositiveArrows.SetValue(c.positive);
        auto g = MakeGraph();
        g->data.ShowOrigin = BYTE(c.origin);
        g->data.ShowNegativeArrows = g->data.ShowPositiveArrows = BYTE(!c.negative);
        g->data.showXTicks = g->data.showYTicks = 0;
        int lines = 0, ellipses = 0;
        for (const DrawnItem& item : Record(*g, TRUE)) {
            lines += item.kind == DrawnItem::Line;
            if (item.kind != DrawnItem::Ellipse)
                continue;
            ++ellipses;
            // 380 device units wide whatever the mode.
            EXPECT_NEAR(item.rect.width(), 380.0, 2.0);
            EXPECT_EQ(item.brush.style(), Qt::NoBrush);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(ellipses, c.ellipses);
    }
    defaults.ShowNegativeArrows.SetValue(negative);
    defaults.ShowPositiveArrows.SetValue(positive);
}

TEST(GraphEngine, LayoutOnPaper) {
    // Where y grows upwards the x labels' room is taken from the smaller y
    // and the notation's from the larger.
    auto g = MakeGraph("-10", "10", "0", "10");
    g->data.frameTopLeft = CPoint(0, -10000);
    g->data.frameBottomRight = CPoint(10000, 0);
    QImage image(400, 400, QImage::Format_RGB32);
    {
        CDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        g->Draw(&dc, FALSE);
    }
    EXPECT_EQ(g->yUp, 1);
    EXPECT_GT(g->data.plotTopLeft.y, -10000 + 200);
    EXPECT_LT(g->data.plotBottomRight.y, 0);
    EXPECT_LT(g->data.plotBottomRight.x, 10000 - 200);
    // y = 0 lies on the plot's lower edge.
    EXPECT_EQ(g->YToDevice(0.0), g->data.plotTopLeft.y);
    // The top is held 15 units inside where y grows upwards.
    EXPECT_EQ(g->YToDevice(10.5), g->data.plotBottomRight.y - 15);
    EXPECT_EQ(g->YToDevice(5.25), (g->data.plotTopLeft.y + g->data.plotBottomRight.y) / 2.0);
}

TEST(GraphEngine, StoredWithTheFunctionRecordsTwice) {
    auto g = MakeGraph();
    g->data.functions[3].expression = QStringLiteral("Y=X^2");
    QByteArray record;
    for (QvGraphDataFunction& f : g->data.functions)
        record += Stored(f);
    const QByteArray bytes = Stored(*g);
    EXPECT_EQ(bytes, Stored(g->data) + record);
    auto back = std::make_unique<QvGraph>();
    EXPECT_EQ(Load(*back, bytes), bytes.size());
    EXPECT_EQ(back->data.functions[3].expression, QStringLiteral("Y=X^2"));
}

TEST(GraphEngine, PixelsOfAGraph) {
    auto g = MakeGraph();
    g->data.xColor = g->data.yColor = RGB(0, 0, 0);
    g->data.functions[0].expression = QStringLiteral("Y=X");
    g->data.functions[0].m_Color = RGB(0, 0, 255);
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        g->Draw(&dc, FALSE);
    }
    auto at = [&](double x, double y) {
        return QColor(image.pixel(int(g->XToDevice(x)), int(g->YToDevice(y))));
    };
    EXPECT_LT(at(5.0, 0.0).lightness(), 100);  // the x axis
    EXPECT_LT(at(0.0, -5.0).lightness(), 100); // the y axis
    EXPECT_EQ(at(7.0, 7.0).blue(), 255);       // the curve
    EXPECT_EQ(at(7.0, -7.0), QColor(Qt::white));
}

// A negative label of a pi step, "-3pi/2", reads as "3pi/2" when its minus
// runs into the fraction's bar: the sign must stand apart from the bar and
// level with it.  Each case is kept as a picture to look at.
TEST(GraphEngine, MinusOfAPiFractionLabelStandsApartOnTheBar) {
    struct Case {
        const char *xMin, *xMax, *major, *minor;
        int perPi; // major steps in pi
        int first; // the leftmost label, in steps
    } cases[] = {
        {"-2pi", "2pi", "pi/2", "pi/4", 2, -4},
        {"-2pi", "2pi", "pi/4", "pi/8", 4, -8},
        {"-pi", "pi", "pi/3", "pi/6", 3, -3},
    };
    int picture = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        auto g = MakeGraph(c.xMin, c.xMax, "-2", "2");
        g->data.xMajorS = QString::fromLatin1(c.major);
        g->data.xMinorS = QString::fromLatin1(c.minor);
        g->data.yMajorS = g->data.yMinorS = QStringLiteral("1");
        g->data.xColor = g->data.yColor = RGB(0, 0, 0);
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CDC dc(&image);
            g->Draw(&dc, FALSE);
        }
        image.save(QStringLiteral(LUMBREL_BINARY_DIR "/graph_pi_labels_%1.png").arg(++picture));
        const double step = M_PI / c.perPi;
        const int axis = int(g->YToDevice(0.0));
        const int room = int(g->XToDevice(step) - g->XToDevice(0.0)) / 2 - 1;
        int fractions = 0;
        for (int k = c.first; k < 0; ++k) {
            if (k % c.perPi == 0)
                continue; // -pi and -2pi have no bar
            SCOPED_TRACE(k);
            ++fractions;
            const int px = int(g->XToDevice(k * step));
            // Below the ticks, which reach one pixel either side of the axis.
            const QRect label(px - room, axis + 3, 2 * room, 40);
            const auto found = FindSignAndBar(InkStrokes(image, label));
            ASSERT_TRUE(found);
            ASSERT_TRUE(found->sign && IsFlat(*found->sign)) << "the minus runs into the bar";
            EXPECT_GE(found->bar.left() - found->sign->right(), 2);
            EXPECT_LE(std::abs(TwiceMiddle(*found->sign) - TwiceMiddle(found->bar)), 2);
        }
        EXPECT_GT(fractions, 1);
    }
}

// Ten functions on paper at 300 dpi, kept as a picture to look at.
TEST(GraphEngine, TenFunctionsOnPaper) {
    auto g = MakeGraph();
    QvGraphData& d = g->data;
    d.ShowGrid = 1;
    d.frameTopLeft = CPoint(500, -500);
    d.frameBottomRight = CPoint(15500, -15500);
    struct Function {
        const char *text, *domain;
        COLORREF color;
    } functions[] = {
        {"Y=X^3/20-X", "", RGB(200, 0, 0)},
        {"Y=1/(X-2)", "", RGB(0, 120, 0)},
        {"Y=5SIN(30X)", "", RGB(0, 0, 200)},
        {"R=2", "", RGB(160, 0, 160)},
        {"X=Y^2", "", RGB(0, 140, 140)},
        {"Y=-X+3",
         "-5<X\xA3"
         "2",
         RGB(200, 120, 0)},
        {"X=7COS(T);Y=7SIN(T)", "0<T<360", RGB(100, 100, 100)},
        {"Y=1/X", "", RGB(120, 60, 0)},
        {"Y=X^2-8", "", RGB(255, 0, 120)},
        {"Y=2+1/X", "", RGB(0, 200, 255)},
    };
    for (int i = 0; i < 10; ++i) {
        QvGraphDataFunction& f = d.functions[i];
        f.expression = QString::fromLatin1(functions[i].text);
        f.rangeText = QString::fromLatin1(functions[i].domain);
        f.m_Color = functions[i].color;
        f.lineCommand = int(ID_LINE_SOLID2);
    }
    d.functions[9].HAsym = 1;
    const QImage image = OnPaper(*g);
    image.save(QStringLiteral(LUMBREL_BINARY_DIR "/graph_ten_functions.png"));
    EXPECT_EQ(g->yUp, 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(d.functions[i].kind, i == 3 ? 2 : i == 4 ? 3 : i == 6 ? 4 : 1) << i;
    // Some ink of a colour near a world point.
    auto inkNear = [&](double x, double y, COLORREF color) {
        const int px = int(g->XToDevice(x) * 300 / 2540), py = int(-g->YToDevice(y) * 300 / 2540);
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (image.pixel(px + dx, py + dy) == ToQColor(color).rgb())
                    return true;
        return false;
    };
    EXPECT_TRUE(inkNear(std::sqrt(2.0), std::sqrt(2.0), functions[3].color)); // the polar circle
    EXPECT_TRUE(inkNear(4.0, 2.0, functions[4].color));                       // x = y^2
    EXPECT_TRUE(inkNear(0.0, 7.0, functions[6].color));                       // the two-part circle
    EXPECT_TRUE(inkNear(-3.0, 6.0, functions[5].color));                      // the restricted line
    EXPECT_FALSE(inkNear(4.0, -1.0, functions[5].color));                     // beyond its domain
}

// Shadings lie under the axes and the curves and mix where they overlap; a
// picked point is marked and described below the plot.  Kept as a picture.
TEST(GraphEngine, ShadingsAndAPickedPointOnPaper) {
    auto g = MakeGraph();
    QvGraphData& d = g->data;
    d.ShadeAbove = 1;
    d.frameTopLeft = CPoint(500, -500);
    d.frameBottomRight = CPoint(15500, -14500);
    struct Function {
        const char* text;
        COLORREF color, shade;
        int type;
    } functions[] = {
        {"Y>X^2-4", RGB(0, 0, 160), RGB(210, 210, 255), 0},
        {"Y<3-X", RGB(160, 60, 0), RGB(255, 220, 210), 0},
        {"Y=X^3-3X", RGB(0, 0, 200), 0, 0},
        {"R\xA3"
         "2",
         RGB(0, 120, 0), RGB(0, 160, 0), 1},
    };
    for (int i = 0; i < 4; ++i) {
        QvGraphDataFunction& f = d.functions[i];
        f.expression = f.caption = QString::fromLatin1(functions[i].text);
        f.m_Color = functions[i].color;
        f.m_ShadeColor = functions[i].shade;
        f.m_ShadeType = functions[i].type;
        f.m_HatchType = 5;
        f.lineCommand = int(ID_LINE_SOLID2);
    }
    QImage image(1890, 1890, QImage::Format_RGB32); // 160 mm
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
    // Pick x^3 - 3x's maximum at (-1, 2), as a click would.
    const QvFunction& cubic = g->functionObjects[2];
    int maximum = -1;
    for (int i = 0; i < cubic.analysedCount; ++i)
        if (cubic.analysedPoints[i].kind == 7 && std::fabs(cubic.analysedPoints[i].x + 1) < 1e-6)
            maximum = i;
    ASSERT_GE(maximum, 0);
    d.functions[2].selectedPoint = maximum;
    draw();
    image.save(QStringLiteral(LUMBREL_BINARY_DIR "/graph_shaded.png"));
    auto pixel = [&](double x, double y) {
        return image.pixel(int(g->XToDevice(x) * 300 / 2540), int(-g->YToDevice(y) * 300 / 2540));
    };
    EXPECT_EQ(pixel(-2, 3), qRgb(210, 208, 210)); // both shadings
    EXPECT_EQ(pixel(5, -7), qRgb(255, 220, 210)); // below 3 - x only
    EXPECT_EQ(pixel(1, 6), qRgb(210, 210, 255));  // above x^2 - 4 only
    EXPECT_EQ(pixel(8, 8), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(0, 5), qRgb(0, 0, 0)); // the y axis over the shadings
    // The curve over the shadings, and the dot on its maximum.
    auto inkNear = [&](double x, double y, COLORREF color) {
        const int px = int(g->XToDevice(x) * 300 / 2540), py = int(-g->YToDevice(y) * 300 / 2540);
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                n += image.pixel(px + dx, py + dy) == ToQColor(color).rgb();
        return n;
    };
    EXPECT_GT(inkNear(-1, 2, functions[2].color), 50);
    EXPECT_GT(inkNear(2, 2, functions[2].color), 0);
    // The label line, below the plot's lower edge.
    const int below = int(-g->data.plotTopLeft.y * 300 / 2540) + 5;
    int ink = 0;
    for (int y = below; y < 1890; ++y)
        for (int x = 0; x < 1890; ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 100);
}

// Tools > Show All Derivatives on paper: ln x, sqrt(16 - x^2) and sqrt x
// have dots on their slopes (by hand at x = 2, a sample with a dot: 1/2,
// -2/sqrt 12 = -0.57735 and 1/(2 sqrt 2) = 0.35355), and none along the x
// axis where they have no value: left of 0, beyond +-4, left of 0.  Each
// on its own graph, where no other function's dots could cover its own.
TEST(GraphEngine, AllDerivativesOnPaperOnlyWhereTheFunctionsHaveASlope) {
    const COLORREF blue = RGB(0, 0, 200);
    const struct {
        const char* text;
        double slopeAt2;
        std::vector<std::pair<double, double>> none; // stretches of x without values
    } functions[] = {
        {"Y=LN(X)", 0.5, {{-9.5, -0.5}}},
        {"Y=SQRT(16-X^2)", -0.57735, {{-9.5, -4.5}, {4.5, 9.5}}},
        {"Y=SQRT(X)", 0.35355, {{-9.5, -0.5}}},
    };
    for (const auto& f : functions) {
        SCOPED_TRACE(f.text);
        auto g = MakeGraph();
        QvGraphData& d = g->data;
        d.forceMarks = 1;
        d.frameTopLeft = CPoint(500, -500);
        d.frameBottomRight = CPoint(15500, -14500);
        d.functions[0].expression = d.functions[0].caption = QString::fromLatin1(f.text);
        d.functions[0].m_Color = blue;
        d.functions[0].RangeArrows = 0;
        const QImage image = OnPaper(*g);
        // Blue pixels within r pixels of the world stretch x0..x1 at y.
        auto ink = [&](double x0, double x1, double y, int r) {
            const int p0 = int(g->XToDevice(x0) * 300 / 2540),
                      p1 = int(g->XToDevice(x1) * 300 / 2540);
            const int py = int(-g->YToDevice(y) * 300 / 2540);
            int n = 0;
            for (int px = p0 - r; px <= p1 + r; ++px)
                for (int dy = -r; dy <= r; ++dy)
                    n += image.pixel(px, py + dy) == ToQColor(blue).rgb();
            return n;
        };
        EXPECT_GT(ink(2, 2, f.slopeAt2, 4), 0);
        for (const auto& [from, to] : f.none)
            EXPECT_EQ(ink(from, to, 0, 6), 0) << from << ".." << to;
    }
}

// A piecewise function typed as two functions: y = 6 - x on 1 <= x <= 4
// holds (4, 2) (6 - 4 = 2, by hand) and y = 2 on x > 4 leaves it out.  The
// point belongs to the function, so its dot is filled, in the colour of the
// piece that holds it, whichever piece was typed first; each piece alone
// keeps its own mark: filled where it holds its end, hollow where not.
TEST(GraphEngine, APointAPieceHoldsIsFilledWhateverTheOrder) {
    const COLORREF blue = RGB(0, 0, 200), red = RGB(200, 0, 0);
    struct Piece {
        const char *text, *domain;
        COLORREF color;
    };
    const Piece holds{"Y=6-X",
                      "1\xA3X\xA3"
                      "4",
                      blue};
    const Piece leavesOut{"Y=2", "X>4", red};
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        QRgb inside; // within the dot at (4, 2), clear of both curves
    } cases[] = {
        {"holding piece first", {holds, leavesOut}, qRgb(0, 0, 200)},
        {"holding piece last", {leavesOut, holds}, qRgb(0, 0, 200)},
        {"holding piece alone", {holds}, qRgb(0, 0, 200)},
        {"open piece alone", {leavesOut}, qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeGraph();
        QvGraphData& d = g->data;
        d.frameTopLeft = CPoint(500, -500);
        d.frameBottomRight = CPoint(15500, -14500);
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            QvGraphDataFunction& f = d.functions[i];
            f.expression = f.caption = QString::fromLatin1(c.pieces[i].text);
            f.rangeText = QString::fromLatin1(c.pieces[i].domain);
            f.m_Color = c.pieces[i].color;
        }
        QImage image(1890, 1890, QImage::Format_RGB32); // 160 mm at 300 dpi
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        {
            CDC dc(&image);
            dc.SetMapMode(MM_HIMETRIC);
            g->Draw(&dc, FALSE);
        }
        // The dot's radius is 1 mm, 11.8 pixels; up and right of its centre
        // neither y = 6 - x (up and left) nor y = 2 (right) runs.
        const int px = int(g->XToDevice(4) * 300 / 2540), py = int(-g->YToDevice(2) * 300 / 2540);
        EXPECT_EQ(image.pixel(px + 5, py - 5), c.inside);
        EXPECT_EQ(image.pixel(px + 6, py - 3), c.inside);
    }
}

} // namespace
