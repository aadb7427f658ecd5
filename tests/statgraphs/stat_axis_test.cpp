// A statistics axis: the scale it chooses for a data range, its break,
// logarithmic mapping, ticks, labels, break symbol and grid.  Expected
// scales and positions are worked out by hand (Python for the divisions).
#include "common/recording_device.h"
#include "platform/dc.h"
#include "statgraphs/graph_render.h"
#include "statgraphs/stat_axis.h"
#include "statgraphs/stat_graph.h"
#include "statistics/stat_data.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Axis titles are empty, so the end label takes 100 units and no height.
struct AxisFixture {
    AxisFixture() : device(22000, 12000), dc(&device) {
        data = std::make_unique<QvStatData>();
        data->properties.BreakScales = 0;
    }
    RecordingDevice device;
    CDC dc;
    std::unique_ptr<QvStatData> data;
    QvStatProperties& p() { return data->properties; }
};

std::vector<DrawnItem> Lines(const RecordingDevice& device) {
    std::vector<DrawnItem> lines;
    for (const DrawnItem& item : device.Items())
        if (item.kind == DrawnItem::Line)
            lines.push_back(item);
    return lines;
}

// Vertical strokes of the given length (device units) along a horizontal axis.
std::vector<int> TickXs(const RecordingDevice& device, double length) {
    std::vector<int> xs;
    for (const DrawnItem& line : Lines(device))
        if (std::abs(line.line.dx()) < 0.01 && std::abs(std::abs(line.line.dy()) - length) < 1.5)
            xs.push_back(int(std::floor(line.line.x1()))); // lines run through pixel centres
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Lines and the paths dashed lines become, once each: an opaque
// background draws a dashed line's gaps first.
std::vector<DrawnItem> Strokes(const RecordingDevice& device) {
    std::vector<DrawnItem> strokes;
    for (const DrawnItem& item : device.Items()) {
        if (item.kind != DrawnItem::Line && item.kind != DrawnItem::Path)
            continue;
        if (!strokes.empty() && strokes.back().rect == item.rect)
            strokes.back() = item;
        else
            strokes.push_back(item);
    }
    return strokes;
}

// The labels drawn, each the box round its glyph runs and their text
// joined: a run on the line of the one before and closer to it than the
// given share of its height; a raised run (a power's exponent) joins with
// '^'.
struct LabelBox {
    QRectF box;
    QString text;
};
std::vector<LabelBox> LabelBoxes(const RecordingDevice& device, double join = 0.25) {
    std::vector<LabelBox> labels;
    QRectF last;
    for (const DrawnItem& item : device.Items()) {
        if (item.kind != DrawnItem::Text || item.text.trimmed().isEmpty())
            continue;
        const QRectF& r = item.rect;
        if (!labels.empty() && std::abs(r.left() - last.right()) < r.height() * join &&
            r.top() < last.bottom() && r.bottom() > last.top()) {
            labels.back().box |= r;
            labels.back().text +=
                (r.top() < last.top() - 1 ? QStringLiteral("^") : QString()) + item.text;
        } else {
            labels.push_back({r, item.text});
        }
        last = r;
    }
    return labels;
}

// The labels' texts.
std::vector<QString> Labels(const RecordingDevice& device) {
    std::vector<QString> texts;
    for (const LabelBox& label : LabelBoxes(device))
        texts.push_back(label.text);
    return texts;
}

TEST(StatAxis, StepTablesEndWithTheClosingEntry) {
    const QString closing = QStringLiteral("1") + QString(41, QLatin1Char('0'));
    EXPECT_EQ(QvStatAxis::StepText(0), "0.001");
    EXPECT_EQ(QvStatAxis::StepText(9), "1");
    EXPECT_EQ(QvStatAxis::StepText(33), "100000000");
    EXPECT_EQ(QvStatAxis::StepText(QvStatAxis::StepCount - 1), closing);
    EXPECT_EQ(QvStatAxis::DecadeText(3), "1");
    EXPECT_EQ(QvStatAxis::DecadeText(10), "10000000");
    EXPECT_EQ(QvStatAxis::DecadeText(QvStatAxis::DecadeCount - 1), closing);
}

TEST(StatAxis, SetupChoosesStepsAndRange) {
    struct Case {
        double lo, hi;
        bool breakScales, log;
        const char* major;
        const char* minor;
        double min, max;
        bool broken;
    };
    // By hand: major = first 1-2-5 step above range/8, minor two before;
    // min floored and max ceiled to the minor step, then padded by /16.
    const Case cases[] = {
        {3, 97, false, false, "20", "5", 0, 106.25, false},
        {950, 1000, true, false, "10", "2", 950, 1003.125, true},
        {950, 1000, false, false, "200", "50", 0, 1062.5, false},
        {-30, 50, false, false, "20", "5", -35, 55.3125, false},
        {-12, -3, false, false, "2", "0.5", -12.75, 0, false},
        {5, 5, false, false, "1", "0.2", 0, 7.0125, false},
        // Every value 5, broken: 5 to (5 + 1) * 1.1 = 6.6; 1.6 / 8 is 0.2
        // exactly, so the step above it, 0.5; 6.6 padded by 1.6 / 16.
        {5, 5, true, false, "0.5", "0.1", 5, 6.7, true},
        {0.2, 0.9, false, false, "0.2", "0.05", 0, 0.95625, false},
        {2, 500, true, true, "100", "20", 0, 796.875, false},
        // (max - min)/8 = 0.0001.
        {1, 1.0008, true, false, "0.005", "0.001", 1, 1.0010625000000002, true},
        // Past the table's last real entry the steps go on by decades.
        {0, 4e9, false, false, "1000000000", "200000000", 0, 4.25e9, false},
        {0, 1.2e12, false, false, "200000000000", "50000000000", 0, 1.275e12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        AxisFixture f;
        f.p().BreakScales = c.breakScales;
        QvStatAxis axis;
        axis.Setup(0, 1000, 10000, 1000, c.lo, c.hi, false, c.log, &f.dc, f.data.get(), false);
        EXPECT_EQ(axis.GetMajorStep(), c.major);
        EXPECT_EQ(axis.GetMinorStep(), c.minor);
        EXPECT_NEAR(axis.GetMin(), c.min, 1e-9 * std::max(1.0, std::abs(c.min)));
        EXPECT_NEAR(axis.GetMax(), c.max, 1e-9 * std::max(1.0, std::abs(c.max)));
        EXPECT_EQ(axis.IsBroken(), c.broken);
        // The break takes 450 at the start; the end label 100 at the end.
        EXPECT_EQ(axis.GetStart().x, c.broken ? 450 : 0);
        EXPECT_EQ(axis.GetEnd().x, c.hi > 0 ? 9900 : 10100);
    }
}

TEST(StatAxis, ManualSettingsWidenButNeverNarrow) {
    AxisFixture f;
    f.p().AutoMinx = 0;
    QvStatAxis axis;
    // A manual minimum above the data's is ignored: range from 0 as usual.
    f.p().minx = 50;
    axis.Setup(0, 1000, 10000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false);
    EXPECT_DOUBLE_EQ(axis.GetMin(), 0);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 106.25);
    // One below it is used: -40 .. 97, range 137 -> 20 / 5; -40 - 137/16.
    f.p().minx = -40;
    axis.Setup(0, 1000, 10000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false);
    EXPECT_DOUBLE_EQ(axis.GetMin(), -40 - 137 / 16.0);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 100 + (100 + 40 + 137 / 16.0) / 16);
    // A manual maximum below the data's is ignored too; the y keys are a
    // vertical axis's.
    f.p().AutoMinx = 1;
    f.p().AutoMaxy = 0;
    f.p().maxy = 10;
    axis.Setup(1000, 10000, 1000, 0, 3, 97, false, false, &f.dc, f.data.get(), false);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 106.25);
    // Manual steps are used as written.
    f.p().AutoyMajor = 0;
    f.p().ymajor = 25;
    f.p().AutoyMinor = 0;
    f.p().yminor = 2.5;
    axis.Setup(1000, 10000, 1000, 0, 3, 97, false, false, &f.dc, f.data.get(), false);
    EXPECT_EQ(axis.GetMajorStep(), "25");
    EXPECT_EQ(axis.GetMinorStep(), "2.5");
    EXPECT_DOUBLE_EQ(axis.GetMax(), 97.5 + 97.5 / 16);
}

TEST(StatAxis, ValuesMapToPositionsAndBack) {
    AxisFixture f;
    QvStatAxis axis;
    axis.Setup(0, 1000, 10000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false);
    // 9900 * v / 106.25, truncated.
    EXPECT_EQ(axis.ValueToPos(50), 4658);
    EXPECT_EQ(axis.ValueToPos(106.25), 9900);
    EXPECT_EQ(axis.ValueToPos(106.3), -1);
    EXPECT_EQ(axis.ValueToPos(-1), -1);

    // Broken 950 .. 1003.125: 0 lies below the range and gives the given start.
    f.p().BreakScales = 1;
    axis.Setup(0, 1000, 10000, 1000, 950, 1000, false, false, &f.dc, f.data.get(), false);
    EXPECT_EQ(axis.ValueToPos(0), 0);
    EXPECT_EQ(axis.ValueToPos(950), 450);
    // Negative data: the range reaches 0, at the end, which moves out by
    // the end label's 100; broken, 0 lies above the range and gives the
    // given end.
    axis.Setup(0, 1000, 10000, 1000, -12, -3, false, false, &f.dc, f.data.get(), false);
    EXPECT_EQ(axis.ValueToPos(0), 10100);
    f.p().AutoMinx = 0;
    f.p().minx = -20;
    axis.Setup(0, 1000, 10000, 1000, -12, -3, false, false, &f.dc, f.data.get(), false);
    EXPECT_TRUE(axis.IsBroken());
    EXPECT_EQ(axis.ValueToPos(0), 10000);
    f.p().AutoMinx = 1;

    // Logarithmic 2 .. 500: logMin 0, logMax ln 796.875; 0 at the start,
    // 1 at the 5% point (0 + 9900 * 0.05 = 495).
    axis.Setup(0, 1000, 10000, 1000, 2, 500, false, true, &f.dc, f.data.get(), false);
    EXPECT_EQ(axis.ValueToPos(0), 0);
    EXPECT_EQ(axis.ValueToPos(1), 495);
    // 9900 * (ln(100) / ln(796.875) * 19 / 20 + 0.05), truncated (Python).
    EXPECT_EQ(axis.ValueToPos(100), 6978);
    EXPECT_EQ(axis.ValueToPos(-5), -1);
    EXPECT_EQ(axis.ValueToPos(800), -1);

    // Round trips within one unit's worth, linear and logarithmic, both
    // directions of a vertical axis as well.
    for (bool log : {false, true})
        for (bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << "log " << log << " vertical " << vertical);
            if (vertical)
                axis.Setup(1000, 10000, 1000, 0, 2, 500, false, log, &f.dc, f.data.get(), false);
            else
                axis.Setup(0, 1000, 10000, 1000, 2, 500, false, log, &f.dc, f.data.get(), false);
            for (double v : {1.0, 2.0, 7.5, 42.0, 100.0, 333.0, 500.0}) {
                const int pos = axis.ValueToPos(v);
                ASSERT_NE(pos, -1) << v;
                // The value change of one unit along the axis at v.
                const double unit = std::abs(axis.PosToValue(pos + 1) - axis.PosToValue(pos - 1));
                EXPECT_NEAR(axis.PosToValue(pos), v, unit) << v;
            }
        }
}

// Drawing asks for places without the -1 of ValueToPos, which is a place
// too, and holds a line's ends to the axis.  By hand: the axis runs from
// -1000 to 8900 over 0 .. 106.25, so 10.72 lies at -1000 + 9900 * 10.72 /
// 106.25 = -1.15, truncated to -1.
TEST(StatAxis, PlacesOnAndOffTheAxis) {
    AxisFixture f;
    QvStatAxis axis;
    axis.Setup(-1000, 1000, 9000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false);
    ASSERT_EQ(axis.GetEnd().x, 8900);
    EXPECT_EQ(axis.Place(10.72), std::optional<int>(-1));
    EXPECT_EQ(axis.Place(106.3), std::nullopt);
    EXPECT_EQ(axis.Place(-2), std::nullopt);
    EXPECT_EQ(axis.PlaceWithin(106.3), 8900);
    EXPECT_EQ(axis.PlaceWithin(-2), -1000);
    EXPECT_EQ(axis.PlaceWithin(50), axis.ValueToPos(50));
    // Below the range of a logarithmic axis: no place; held at its start.
    axis.Setup(0, 1000, 10000, 1000, 2, 500, false, true, &f.dc, f.data.get(), false);
    EXPECT_EQ(axis.Place(-5), std::nullopt);
    EXPECT_EQ(axis.PlaceWithin(-5), 0);
}

TEST(StatAxis, HorizontalTicksAndLabels) {
    for (bool labelZero : {false, true}) {
        SCOPED_TRACE(labelZero);
        AxisFixture f;
        QvStatAxis axis;
        axis.Setup(0, 1000, 10000, 1000, 3, 97, labelZero, false, &f.dc, f.data.get(), false);
        f.device.Clear();
        axis.Draw(&f.dc);
        // Major: 9900 * {0, 20 .. 100} / 106.25, truncated (by hand).
        EXPECT_EQ(TickXs(f.device, 200), (std::vector<int>{0, 1863, 3727, 5590, 7454, 9317}));
        // Minor every 5 to 100; 105 (at 9783) lies within 200 of the end.
        const std::vector<int> minor = TickXs(f.device, 100);
        ASSERT_EQ(minor.size(), 21u);
        EXPECT_EQ(minor[1], 465);
        EXPECT_EQ(minor.back(), 9317);
        for (const DrawnItem& item : f.device.Items())
            if (item.kind == DrawnItem::Text) {
                EXPECT_GT(item.point.y(), 1000); // below the axis
            }
        const std::vector<QString> texts = Labels(f.device);
        std::vector<QString> expected = {"20", "40", "60", "80", "100"};
        if (labelZero)
            expected.insert(expected.begin(), "0");
        EXPECT_EQ(texts, expected);
    }
}

TEST(StatAxis, LogarithmicTicksStandAtDecades) {
    AxisFixture f;
    QvStatAxis axis;
    // Long enough that 700 stays clear of the near-end rule.
    axis.Setup(0, 1000, 20000, 1000, 2, 500, false, true, &f.dc, f.data.get(), false);
    f.device.Clear();
    axis.Draw(&f.dc);
    // x = 19900 * (ln(v) / ln(796.875) * 19 / 20 + 0.05), truncated (Python),
    // for 1-9, 10-90 and 100-700.
    EXPECT_EQ(TickXs(f.device, 100),
              (std::vector<int>{995,   2956,  4103,  4917,  5549,  6065,  6501,  6879,  7212,
                                7510,  9472,  10619, 11433, 12065, 12581, 13017, 13395, 13728,
                                14026, 15988, 17135, 17949, 18581, 19096, 19533}));
    EXPECT_EQ(TickXs(f.device, 200), (std::vector<int>{995, 7510, 14026}));
    EXPECT_EQ(Labels(f.device), (std::vector<QString>{"1", "10", "100"}));
}

// However wide its range, a logarithmic axis marks each decade with nine
// minor lines at most (1 to 9 times its power of ten), as ticks and as
// grid lines, and a major one with its label: what it draws grows with the
// number of decades, not with the data's size.
TEST(StatAxis, LogarithmicLinesGrowWithTheDecadesOnly) {
    for (int exponent : {8, 12, 16, 300}) {
        SCOPED_TRACE(exponent);
        AxisFixture f;
        QvStatAxis axis;
        axis.Setup(0, 1000, 20000, 1000, 1, std::pow(10.0, exponent), false, true, &f.dc,
                   f.data.get(), false);
        axis.SetGridExtent(1000, 0);
        f.device.Clear();
        // Decades 1 to 10^exponent, twenty lines each, and the axis line
        // with its arrows; the labels 1 to 10^exponent, a glyph a digit;
        // beyond that the drawing has run away.
        const size_t bound = 20 * size_t(exponent + 1) + 10;
        const size_t digits = size_t(exponent + 1) * size_t(exponent + 2) / 2;
        f.device.SetLimit(2 * bound + digits);
        try {
            axis.DrawGrid(&f.dc);
            axis.Draw(&f.dc);
        } catch (const RecordingLimitReached&) {
            ADD_FAILURE() << "more than " << 2 * bound + digits << " items drawn";
            continue;
        }
        EXPECT_LE(Strokes(f.device).size(), bound);
    }
}

// Past the decade table's last entry (10^7) the ticks go on a decade at a
// time: 1 to 9 times each power of ten up to the range's end.
TEST(StatAxis, LogarithmicMinorTicksBeyondTheTable) {
    AxisFixture f;
    QvStatAxis axis;
    axis.Setup(0, 1000, 20000, 1000, 1, 1e12, false, true, &f.dc, f.data.get(), false);
    // 1e12 rounded to the minor step 5e10, padded by a sixteenth, times 1.5.
    ASSERT_DOUBLE_EQ(axis.GetMax(), 1.59375e12);
    f.device.Clear();
    f.device.SetLimit(1000);
    axis.Draw(&f.dc);
    // x = 19900 * ((ln(v) + 0.4) / (ln(1.59375e12) + 0.4) * 19 / 20 + 0.05),
    // truncated: the logarithmic mapping worked by hand, for n * 10^k with
    // n 1 to 9 and k 0 to 11, and 10^12 (its 2 * 10^12 is past the end).
    std::vector<int> expected;
    const double span = std::log(1.59375e12) + 0.4;
    for (int k = 0; k <= 12; ++k)
        for (int n = 1; n <= (k < 12 ? 9 : 1); ++n)
            expected.push_back(
                int(19900 * ((std::log(n * std::pow(10.0, k)) + 0.4) / span * 19 / 20 + 0.05)));
    EXPECT_EQ(TickXs(f.device, 100), expected);
    // Every decade to 10^12 is labelled.
    std::vector<QString> labels;
    for (int k = 0; k <= 12; ++k)
        labels.push_back(QStringLiteral("1") + QString(k, QLatin1Char('0')));
    EXPECT_EQ(Labels(f.device), labels);
}

// A logarithmic axis over 1 to 10^300 labels every k-th decade, as many as
// fit: no two labels overlap, none runs past the axis's end, and the
// powers too long to write out are written as 10 with their exponent.  An
// axis over a few decades labels each one in full, as ever.  On paper, a
// 200 mm axis: device units are 0.01 mm and device y is logical -y.
TEST(StatAxis, LongLogarithmicAxesLabelWithoutOverlap) {
    struct Case {
        bool horizontal;
        double hi;
        std::vector<QString> labels; // empty: not every decade
    };
    std::vector<QString> eight;
    for (int k = 0; k <= 8; ++k)
        eight.push_back(QStringLiteral("1") + QString(k, QLatin1Char('0')));
    // Along the level axis 10^8 stands 4.6 mm before the end (the range
    // runs to 1.59375 * 10^8; by hand): written out, 17.9 mm wide, it would
    // run 4.4 mm past it.
    std::vector<QString> levelEight = eight;
    levelEight.back() = QStringLiteral("10^8");
    const Case cases[] = {
        {true, 1e300, {}}, {false, 1e300, {}}, {true, 1e8, levelEight}, {false, 1e8, eight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "level " : "upright ") << c.hi);
        auto data = std::make_unique<QvStatData>();
        RecordingDevice paper(30000, 30000, 2540);
        CDC dc(&paper);
        dc.SetDeviceResolution(2540, 2540);
        dc.SetMapMode(MM_HIMETRIC);
        QvStatAxis axis;
        if (c.horizontal)
            axis.Setup(3000, -20000, 23000, -20000, 1, c.hi, false, true, &dc, data.get(), false);
        else
            axis.Setup(5000, -22000, 5000, -2000, 1, c.hi, false, true, &dc, data.get(), false);
        paper.Clear();
        axis.Draw(&dc);
        const std::vector<LabelBox> labels = LabelBoxes(paper);
        ASSERT_GE(labels.size(), 5u);
        for (size_t i = 0; i < labels.size(); ++i) {
            const QRectF& r = labels[i].box;
            // Over the axis: not past its end (device y grows downward).
            if (c.horizontal)
                EXPECT_LE(r.right(), axis.GetEnd().x) << i;
            else
                EXPECT_GE(r.top(), -axis.GetEnd().y) << i;
            // Short: 10 and an exponent of three digits at most, or a
            // whole number of nine digits at most.
            EXPECT_LE(labels[i].text.size(), 9) << i;
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(r.intersects(labels[j].box))
                    << qPrintable(labels[i].text) << " over " << qPrintable(labels[j].text);
        }
        if (!c.labels.empty()) {
            std::vector<QString> texts;
            for (const LabelBox& l : labels)
                texts.push_back(l.text);
            EXPECT_EQ(texts, c.labels);
        } else {
            // 1 at the start, then every k-th power of ten.
            EXPECT_EQ(labels.front().text, QStringLiteral("1"));
            const int k = labels[1].text.mid(3).toInt();
            EXPECT_GT(k, 1);
            for (size_t i = 1; i < labels.size(); ++i)
                EXPECT_EQ(labels[i].text, QStringLiteral("10^%1").arg(k * int(i)));
        }
        // An upright axis's label column stays narrow: the widest label
        // (a power) and its 200.
        if (!c.horizontal) {
            EXPECT_LT(axis.GetLabelOffset(), 2500);
        }
    }
}

namespace {

// The number a label writes: digits with or without a decimal point,
// digits times a power of ten ("2×10^7") or a power of ten ("10^8"), any
// of them after a minus sign (an en dash); not a number for anything else,
// as for labels run together.
double LabelValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral(
        "^(\u2013?)(?:(\\d+(?:\\.\\d+)?)|(?:(\\d(?:\\.\\d+)?)\u00d7)?10\\^(\\d+))$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nan("");
    const QString digits =
        m.captured(2).isEmpty()
            ? (m.captured(3).isEmpty() ? QStringLiteral("1") : m.captured(3)) + u'e' + m.captured(4)
            : m.captured(2);
    return (m.captured(1).isEmpty() ? 1 : -1) * digits.toDouble();
}

} // namespace

// Graphs over data up to 10^8 in an 80 x 60 mm frame, and a few wider:
// every label of a linear value axis lies inside the frame, apart from the
// labels beside it, centred on a major tick and reading as that tick's
// value, while every step keeps its tick; where whole labels would run
// together the axis labels every k-th step or writes powers of ten, as it
// does beside an upright axis for numbers of ten digits or more, and only
// there.  Measured on paper (0.01 mm device units, device y downward).
// The steps by hand: the first 1-2-5 step above an eighth of the range from
// 0 (or the range's low end below 0) to the largest value, ticked from the
// first multiple at or past the range's start, which is rounded to the
// minor step and, below 0, padded by a sixteenth of the range.
TEST(StatAxis, LinearLabelsStayApartInsideTheFrame) {
    using D = QvStatGraphDispatcher;
    struct Case {
        const char* name;
        int type;
        std::vector<double> a, b; // column A, and B paired with it
        bool upright;             // the value axis checked stands upright
        int ticks;                // major ticks from first by step
        double first, step;
        int width = 8000;    // the frame's, 60 mm high
        size_t labelled = 2; // labels at least
        bool plain = false;  // every label in full, no power of ten
    };
    const std::vector<double> wide = {1, 100, 1e4, 1e8}, four = {1, 2, 3, 4};
    // x = 1000000.5 ... 1000008.5, and 1 ... 29 with 10^7.
    std::vector<double> nearMillion, nine, toTenMillion;
    for (int i = 0; i < 9; ++i) {
        nearMillion.push_back(1000000.5 + i);
        nine.push_back(i + 1);
    }
    for (int i = 1; i <= 29; ++i)
        toTenMillion.push_back(i);
    toTenMillion.push_back(1e7);
    const Case cases[] = {
        // 0 to 10^8: 10^8 / 8 = 1.25 * 10^7, so steps of 2 * 10^7 from 0
        // to 10^8.
        {"scatter", D::Scatter, {0, 2e7, 5e7, 1e8}, four, false, 6, 0, 2e7},
        {"scatter upright", D::Scatter, four, {0, 2e7, 5e7, 1e8}, true, 6, 0, 2e7},
        {"bar", D::Bar, wide, {}, false, 6, 0, 2e7},
        {"column", D::Column, wide, {}, true, 6, 0, 2e7},
        // 10^20 / 8 = 1.25 * 10^19: steps of 2 * 10^19.
        {"column to 10^20", D::Column, {1, 1e20}, {}, true, 6, 0, 2e19},
        {"box", D::Box, wide, {}, false, 6, 0, 2e7},
        // -5 * 10^7 to 10^8: 1.5 * 10^8 / 8 = 1.875 * 10^7, steps of 2 *
        // 10^7; the start -5 * 10^7 - 1.5 * 10^8 / 16 = -5.9375 * 10^7
        // puts the first tick at -4 * 10^7, eight to 10^8.
        {"scatter below 0", D::Scatter, {-5e7, 2e7, 5e7, 1e8}, four, false, 8, -4e7, 2e7},
        // Classes 10^7 wide (2.4 * 10^7 / 3 rounded up to a nice width):
        // x from 10^6 - 1.5 * 10^7 to 2.5 * 10^7 + 1.5 * 10^7, 5.4 * 10^7
        // / 8 = 6.75 * 10^6, steps of 10^7; the start -1.4 * 10^7 - 5.4 *
        // 10^7 / 16 = -1.7375 * 10^7, ticks -10^7 to 4 * 10^7.
        {"histogram", D::Histo, {1e6, 5e6, 1e7, 2.5e7}, {}, false, 6, -1e7, 1e7},
        // Where labels in full stand apart they are written so, though
        // powers would be shorter; only the last, 10000000, is too wide
        // for the room left before the frame's edge: 0 to 1000008.5 by 2 *
        // 10^5 (an eighth of the range is 125001.0625), 0 to 10^7 by 2 *
        // 10^6, labelled from 0.
        {"scatter near 10^6", D::Scatter, nearMillion, nine, false, 6, 0, 2e5, 9500, 5, true},
        {"box to 10^7", D::Box, toTenMillion, {}, false, 6, 0, 2e6, 9500, 6, true},
        {"box to 10^7 wider", D::Box, toTenMillion, {}, false, 6, 0, 2e6, 10000, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = std::make_unique<QvStatData>();
        QvStatProperties& p = data->properties;
        p.BreakScales = 0;
        p.GraphType = c.type;
        p.Orientate = c.upright ? 1 : 0;
        p.dc.fill(-1);
        for (int column = 0; column < (c.b.empty() ? 1 : 2); ++column) {
            const std::vector<double>& values = column == 0 ? c.a : c.b;
            for (size_t row = 0; row < values.size(); ++row)
                data->columns[size_t(column)].SetCell(row, {values[row], 1, QString()});
            p.dc[size_t(column)] = column;
        }
        RecordingDevice paper(30000, 30000, 2540);
        CDC dc(&paper);
        dc.SetDeviceResolution(2540, 2540);
        dc.SetMapMode(MM_HIMETRIC);
        const CRect frame(500, -500, 500 + c.width, -6500);
        D().DrawGraph(&dc, frame, data.get());
        const QRectF inside(500, 500, c.width, 6000); // the frame on the device

        // The major ticks across the axis, in order along it, and where
        // the axis runs.
        std::vector<double> ticks;
        double across = 0;
        for (const DrawnItem& line : Lines(paper)) {
            const QLineF& l = line.line;
            const double along = c.upright ? l.dx() : l.dy();
            const double side = c.upright ? l.dy() : l.dx();
            if (std::abs(side) < 0.01 && std::abs(std::abs(along) - 200) < 1.5) {
                ticks.push_back(c.upright ? l.y1() : l.x1());
                across = c.upright ? (l.x1() + l.x2()) / 2 : (l.y1() + l.y2()) / 2;
            }
        }
        std::sort(ticks.begin(), ticks.end());
        // Upright, the first tick is the lowest on the page.
        if (c.upright)
            std::reverse(ticks.begin(), ticks.end());
        EXPECT_EQ(ticks.size(), size_t(c.ticks));

        // The axis's labels: below a level axis, left of an upright one.
        std::vector<LabelBox> labels;
        // A power is typeset with spaces round its sign, a third of a line
        // at most.
        for (const LabelBox& label : LabelBoxes(paper, 1.0 / 3))
            if (c.upright ? label.box.right() <= across : label.box.top() >= across)
                labels.push_back(label);
        EXPECT_GE(labels.size(), c.labelled);
        for (size_t i = 0; i < labels.size(); ++i) {
            const LabelBox& label = labels[i];
            SCOPED_TRACE(qPrintable(label.text));
            // In full, but for the last where its full text would leave
            // the frame.
            if (c.plain && i + 1 < labels.size()) {
                EXPECT_TRUE(
                    QRegularExpression(QStringLiteral("^\\d+$")).match(label.text).hasMatch());
            }
            const QRectF& box = label.box;
            EXPECT_TRUE(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box));
            // Beside an upright axis the labels leave the plot three
            // quarters of the frame's width.
            if (c.upright) {
                EXPECT_LE(box.width(), inside.width() / 4);
            }
            // Apart from the next one.
            if (i + 1 < labels.size()) {
                EXPECT_FALSE(box.intersects(labels[i + 1].box)) << qPrintable(labels[i + 1].text);
            }
            // On the tick it names: its middle within the label's half
            // height of an upright tick, within 0.1 mm of a level one.
            const double middle = c.upright ? box.center().y() : box.center().x();
            const double near = c.upright ? box.height() / 2 : 10;
            size_t k = 0;
            while (k < ticks.size() && std::abs(ticks[k] - middle) > near)
                ++k;
            if (k == ticks.size()) {
                ADD_FAILURE() << "no tick under the label";
                continue;
            }
            EXPECT_EQ(LabelValue(label.text), c.first + double(k) * c.step);
        }
        RenderGraph(*D().NewDrawer(c.type), data.get(), c.width + 1000, 7000,
                    QStringLiteral("stat_axis_linear_%1").arg(QString::fromLatin1(c.name)));
    }
}

// A frame too narrow for two labels of 0 to 10^8 apart still labels one
// step, inside the frame, where before the level axis kept its ticks and
// lost every label.
TEST(StatAxis, ANarrowFrameKeepsALabel) {
    for (const int width : {3000, 4000, 5000}) {
        SCOPED_TRACE(width);
        auto data = std::make_unique<QvStatData>();
        QvStatProperties& p = data->properties;
        p.BreakScales = 0;
        p.GraphType = QvStatGraphDispatcher::Scatter;
        p.dc.fill(-1);
        const double xs[] = {0, 2e7, 5e7, 1e8};
        for (size_t row = 0; row < 4; ++row) {
            data->columns[0].SetCell(row, {xs[row], 1, QString()});
            data->columns[1].SetCell(row, {double(row + 1), 1, QString()});
        }
        p.dc[0] = 0;
        p.dc[1] = 1;
        RecordingDevice paper(30000, 30000, 2540);
        CDC dc(&paper);
        dc.SetDeviceResolution(2540, 2540);
        dc.SetMapMode(MM_HIMETRIC);
        QvStatGraphDispatcher().DrawGraph(&dc, CRect(500, -500, 500 + width, -6500), data.get());
        const QRectF inside(500, 500, width, 6000);
        // The level axis: where its ticks cross it.
        double across = -1;
        for (const DrawnItem& line : Lines(paper))
            if (std::abs(line.line.dx()) < 0.01 && std::abs(std::abs(line.line.dy()) - 200) < 1.5)
                across = (line.line.y1() + line.line.y2()) / 2;
        ASSERT_GT(across, 0);
        int below = 0;
        for (const LabelBox& label : LabelBoxes(paper, 1.0 / 3))
            if (label.box.top() >= across) {
                ++below;
                EXPECT_TRUE(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label.box))
                    << qPrintable(label.text);
            }
        EXPECT_GE(below, 1);
        RenderGraph(*QvStatGraphDispatcher().NewDrawer(p.GraphType), data.get(), width + 1000, 7000,
                    QStringLiteral("stat_axis_narrow_%1").arg(width));
    }
}

// Past the decade table's 10^7 the major ticks, grid lines and labels go
// on a decade at a time to the range's end, labelled in full as the table's
// are; a range that ends inside the table draws them as before.
TEST(StatAxis, LogarithmicMajorsLabelEveryDecade) {
    struct Case {
        double hi, max;
        std::vector<int> majors;
        std::vector<QString> labels;
    };
    // max: hi rounded up to the minor step, padded by a sixteenth, times
    // 1.5.  x = int(19900 * ((ln(10^k) + 0.4) / (ln(max) + 0.4) * 19 / 20
    // + 0.05)), by Python's math.log.
    const Case cases[] = {
        {5e8,
         7.96875e8,
         {1356, 3440, 5523, 7606, 9689, 11772, 13855, 15939, 18022},
         {"1", "10", "100", "1000", "10000", "100000", "1000000", "10000000", "100000000"}},
        {3e7,
         4.78125e7,
         {1413, 3820, 6227, 8635, 11042, 13449, 15856, 18264},
         {"1", "10", "100", "1000", "10000", "100000", "1000000", "10000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hi);
        AxisFixture f;
        f.p().xMajor = 2;
        f.p().xMinor = 0;
        QvStatAxis axis;
        axis.Setup(0, 1000, 20000, 1000, 1, c.hi, false, true, &f.dc, f.data.get(), false);
        ASSERT_DOUBLE_EQ(axis.GetMax(), c.max);
        axis.SetGridExtent(1000, 0);
        f.device.Clear();
        axis.Draw(&f.dc);
        EXPECT_EQ(TickXs(f.device, 200), c.majors);
        EXPECT_EQ(Labels(f.device), c.labels);
        f.device.Clear();
        axis.DrawGrid(&f.dc);
        std::vector<int> grid;
        for (const DrawnItem& line : Strokes(f.device))
            grid.push_back(int(line.rect.left()));
        EXPECT_EQ(grid, c.majors);
    }
}

// The break symbol's strokes for a break point P, in MM_TEXT (f = 1).
std::vector<QLineF> BreakStrokes(bool horizontal, int type, QPoint P, int s) {
    auto pt = [&](int along, int across) {
        return horizontal ? QPointF(P.x() + along, P.y() + across)
                          : QPointF(P.x() + across, P.y() - along);
    };
    std::vector<QLineF> lines;
    lines.emplace_back(pt(0, -100), pt(0, 100));
    if (type == 0) {
        const QPointF z[] = {pt(0, 0),       pt(2 * s, 0), pt(3 * s, -200),
                             pt(5 * s, 200), pt(6 * s, 0), pt(9 * s, 0)};
        for (int i = 0; i + 1 < 6; ++i)
            lines.emplace_back(z[i], z[i + 1]);
    } else {
        lines.emplace_back(pt(0, 0), pt(3 * s, 0));
        lines.emplace_back(pt(2 * s, 200), pt(4 * s, -200));
        lines.emplace_back(pt(4 * s, 200), pt(6 * s, -200));
        lines.emplace_back(pt(5 * s, 0), pt(9 * s, 0));
    }
    return lines;
}

TEST(StatAxis, BreakSymbolsFollowTheStrokeTable) {
    struct Case {
        bool horizontal;
        bool negative;
    };
    for (const Case c :
         {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}})
        for (int type : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << " negative "
                                            << c.negative << " type " << type);
            AxisFixture f;
            f.p().BreakScales = 1;
            f.p().BreakType = type;
            // Negative data breaks only with a manual minimum.
            f.p().AutoMinx = f.p().AutoMiny = !c.negative;
            f.p().minx = f.p().miny = -1000;
            QvStatAxis axis;
            const double lo = c.negative ? -1000 : 950, hi = c.negative ? -950 : 1000;
            if (c.horizontal)
                axis.Setup(1000, 5000, 11000, 5000, lo, hi, false, false, &f.dc, f.data.get(),
                           false);
            else
                axis.Setup(1000, 11000, 1000, 1000, lo, hi, false, false, &f.dc, f.data.get(),
                           false);
            ASSERT_TRUE(axis.IsBroken());
            f.device.Clear();
            axis.Draw(&f.dc); // copies the break type and draws the break
            const QPoint P(axis.GetBreakPoint().x, axis.GetBreakPoint().y);
            // Positive data break at the given start, negative at the end.
            if (!c.negative) {
                EXPECT_EQ(P, c.horizontal ? QPoint(1000, 5000) : QPoint(1000, 11000));
            }
            const std::vector<DrawnItem> drawn = Lines(f.device);
            for (const QLineF& want : BreakStrokes(c.horizontal, type, P, c.negative ? -50 : 50)) {
                const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const DrawnItem& d) {
                    auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1.5; };
                    return (near(d.line.p1(), want.p1()) && near(d.line.p2(), want.p2())) ||
                           (near(d.line.p1(), want.p2()) && near(d.line.p2(), want.p1()));
                });
                EXPECT_TRUE(found) << want.p1().x() << "," << want.p1().y() << " to "
                                   << want.p2().x() << "," << want.p2().y();
            }
        }
}

TEST(StatAxis, GridPensAndLines) {
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        AxisFixture f;
        f.p().xMajor = f.p().yMajor = style;
        f.p().xMinor = f.p().yMinor = 0;
        QvStatAxis x, y;
        x.Setup(0, 10000, 10000, 10000, 3, 97, false, false, &f.dc, f.data.get(), false);
        y.Setup(0, 10000, 0, 0, 3, 97, false, false, &f.dc, f.data.get(), false);
        x.SetGridExtent(10000, 0);
        y.SetGridExtent(0, 10000);
        f.device.Clear();
        x.DrawGrid(&f.dc);
        std::vector<DrawnItem> lines = Strokes(f.device);
        // 20 .. 100 by 9900 / 106.25 each; never at 0.
        ASSERT_EQ(lines.size(), 5u);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].pen.style(), style == 1 ? Qt::CustomDashLine : Qt::SolidLine);
            EXPECT_EQ(int(lines[i].rect.left()),
                      (std::vector<int>{1863, 3727, 5590, 7454, 9317})[i]);
            EXPECT_NEAR(lines[i].rect.height(), 10000, 1.5);
        }
        f.device.Clear();
        y.DrawGrid(&f.dc);
        lines = Strokes(f.device);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_NEAR(lines[0].rect.width(), 10000, 1.5);
        EXPECT_EQ(lines[0].pen.style(), style == 1 ? Qt::CustomDashLine : Qt::SolidLine);
        // Width 0 for the x lines, one unit for the y lines: seen where a
        // unit is ten pixels.
        {
            RecordingDevice big(2000, 2000);
            CDC zoomed(&big);
            zoomed.SetMapMode(MM_ANISOTROPIC);
            zoomed.SetWindowExt(1, 1);
            zoomed.SetViewportExt(10, 10);
            x.DrawGrid(&zoomed);
            const double xWidth = Strokes(big).front().pen.widthF();
            big.Clear();
            y.DrawGrid(&zoomed);
            EXPECT_LE(xWidth, 1.0);
            EXPECT_NEAR(Strokes(big).front().pen.widthF(), 10.0, 0.01);
        }
        // A plain axis draws no grid.
        y.Setup(0, 10000, 0, 0, 3, 97, false, false, &f.dc, f.data.get(), true);
        f.device.Clear();
        y.DrawGrid(&f.dc);
        EXPECT_TRUE(Lines(f.device).empty());
    }
}

TEST(StatAxis, FineManualStepOverLargeDataStaysQuick) {
    AxisFixture f;
    f.p().AutoxMinor = 0;
    f.p().xminor = 0.0001;
    QvStatAxis axis;
    axis.Setup(0, 1000, 10000, 1000, 0, 1000000, false, false, &f.dc, f.data.get(), false);
    axis.SetGridExtent(1000, 0);
    f.device.Clear();
    axis.DrawGrid(&f.dc);
    axis.Draw(&f.dc);
    // A step finer than MaxLines over the range gives no line at all.
    EXPECT_LT(f.device.Items().size(), 100u);
    // Rounding in doubles: the range is the data's, padded.
    EXPECT_DOUBLE_EQ(axis.GetMax(), 1062500);
    // No minor ticks; major ticks at 0 .. 1000000 by 200000.
    EXPECT_TRUE(TickXs(f.device, 100).empty());
    EXPECT_EQ(TickXs(f.device, 200).size(), 6u);
    // With the major step that fine as well, no grid line at all.
    f.p().AutoxMajor = 0;
    f.p().xmajor = 0.0001;
    axis.Setup(0, 1000, 10000, 1000, 0, 1000000, false, false, &f.dc, f.data.get(), false);
    axis.SetGridExtent(1000, 0);
    f.device.Clear();
    axis.DrawGrid(&f.dc);
    axis.Draw(&f.dc);
    EXPECT_LT(f.device.Items().size(), 100u);
    for (const DrawnItem& stroke : Strokes(f.device))
        EXPECT_LT(stroke.rect.height(), 999); // no grid line across the frame
    EXPECT_TRUE(TickXs(f.device, 200).empty());
    // A step of 0 or less is no divisor and draws nothing.
    f.p().xminor = 0;
    f.p().xmajor = -5;
    axis.Setup(0, 1000, 10000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 97 + 97 / 16.0);
    f.device.Clear();
    axis.DrawGrid(&f.dc);
    axis.Draw(&f.dc);
    EXPECT_TRUE(TickXs(f.device, 100).empty());
    EXPECT_TRUE(TickXs(f.device, 200).empty());
}

TEST(StatAxis, NonFiniteRangeDrawsTheLineAlone) {
    AxisFixture f;
    QvStatAxis axis;
    axis.Setup(0, 1000, 10000, 1000, 0, INFINITY, false, false, &f.dc, f.data.get(), false);
    EXPECT_TRUE(axis.GetMajorStep().isEmpty());
    f.device.Clear();
    axis.DrawGrid(&f.dc);
    axis.Draw(&f.dc);
    EXPECT_TRUE(TickXs(f.device, 100).empty());
    EXPECT_TRUE(TickXs(f.device, 200).empty());
}

TEST(StatAxis, SamplesNeverOverrunTheTable) {
    AxisFixture f;
    QvStatAxis axis;
    auto table = std::make_unique<QvStatCurveTable>();
    axis.Setup(0, 1000, 1000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false);
    axis.FillSamples(table.get());
    // End at 900: 900 / 70 + 1.
    ASSERT_EQ(table->count, 13);
    EXPECT_EQ(table->points[12], CPoint(840, 0));
    EXPECT_DOUBLE_EQ(table->values[12][0], 106.25 * 840 / 900);
    EXPECT_EQ(table->values[12][1], QvStatAxis::EmptyCell);
    axis.Setup(0, 1000, 1000000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false);
    axis.FillSamples(table.get());
    EXPECT_EQ(table->count, QvStatCurveTable::Capacity);
}

} // namespace

namespace {

// Pixels of 0.01 mm units at 300 dpi; y grows up the page in MM_HIMETRIC.
int Px(int units) {
    return int(std::abs(units) * 300LL / 2540);
}

bool DarkNear(const QImage& image, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.valid(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 100)
                return true;
    return false;
}

} // namespace

TEST(StatAxis, RendersAtPrintResolution) {
    struct Case {
        const char* name;
        double lo, hi;
        bool log;
    };
    const Case cases[] = {
        {"linear", 3, 97, false}, {"broken", 950, 1000, false}, {"log", 2, 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = std::make_unique<QvStatData>();
        QvStatProperties& p = data->properties;
        p.xAxis = QStringLiteral("x");
        p.yAxis = QStringLiteral("y");
        p.xAxisMid = QStringLiteral("Length (cm)");
        p.yAxisMid = QStringLiteral("Mass (g)");
        QImage image(Px(10000), Px(7500), QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        QvStatAxis x, y;
        {
            CDC dc(&image);
            dc.SetMapMode(MM_HIMETRIC);
            x.Setup(1500, -6000, 9500, -6000, c.lo, c.hi, false, c.log, &dc, data.get(), false);
            y.Setup(1500, -6000, 1500, -300, c.lo, c.hi, false, c.log, &dc, data.get(), false);
            x.SetGridExtent(-6000, -300);
            y.SetGridExtent(1500, 9500);
            x.DrawGrid(&dc);
            y.DrawGrid(&dc);
            x.Draw(&dc);
            y.Draw(&dc);
        }
        image.save(QStringLiteral(LUMBREL_BINARY_DIR "/stat_axis_%1.png").arg(c.name));
        // The axis lines, half-way along, and the major ticks' far ends.
        EXPECT_TRUE(DarkNear(image, Px(5500), Px(6000)));
        EXPECT_TRUE(DarkNear(image, Px(1500), Px(3150)));
        const double tickValue = c.log ? 10 : c.lo > 900 ? 960 : 40;
        const int tx = x.ValueToPos(tickValue), ty = y.ValueToPos(tickValue);
        EXPECT_TRUE(DarkNear(image, Px(tx), Px(6000 + 90)));
        EXPECT_TRUE(DarkNear(image, Px(1500 - 90), Px(ty)));
        // Below the axis, half-way between two ticks, only a label or nothing:
        // the grid stays inside the frame.
        EXPECT_EQ(image.pixel(Px(tx), Px(7400)), qRgb(255, 255, 255));
    }
}

// The label band: the number label's height (or the widest label's width)
// plus 200, plus the mid-axis title's height; an empty title adds nothing.
TEST(StatAxis, LabelBandMakesRoomForLabelsAndTitle) {
    AxisFixture f;
    auto extent = [&](const QvLogFont& font, const QString& text) {
        CFont cf;
        LOGFONT log = font.m_logFont;
        cf.CreateFontIndirect(&log);
        CFont* old = f.dc.SelectObject(&cf);
        const CSize size = f.dc.GetTextExtent(text);
        f.dc.SelectObject(old);
        return size;
    };
    QvStatAxis axis;
    const int h = extent(f.p().ScaleFont, "106.25").cy;
    ASSERT_GT(h, 0);
    EXPECT_EQ(axis.Setup(0, 1000, 10000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false),
              h + 200);
    f.p().xAxisMid = QStringLiteral("Length");
    EXPECT_EQ(axis.Setup(0, 1000, 10000, 1000, 3, 97, false, false, &f.dc, f.data.get(), false),
              h + 200 + extent(f.p().MidAxisFont, "Length").cy);
    EXPECT_EQ(QvStatAxis::MeasureLabelHeight(3, 97, &f.dc, f.data.get()),
              h + 200 + extent(f.p().MidAxisFont, "Length").cy);
    // Vertical: the widest label, "100", as it is typeset when drawn.
    QvEquation hundred;
    hundred.SetText(QStringLiteral("100"), &TheEquationOptions());
    const int w = hundred.Measure(&f.dc, &TheEquationOptions(), &f.p().ScaleFont).width;
    EXPECT_EQ(axis.Setup(1000, 10000, 1000, 0, 3, 97, false, false, &f.dc, f.data.get(), false),
              w + 200);
    EXPECT_EQ(axis.GetLabelOffset(), w + 200);
    EXPECT_EQ(QvStatAxis::MeasureLabelWidth(3, 97, &f.dc, f.data.get()), w + 200);
    // At least half the end label's width.
    f.p().yAxis = QString(60, QLatin1Char('M'));
    EXPECT_EQ(axis.Setup(1000, 10000, 1000, 0, 3, 97, false, false, &f.dc, f.data.get(), false),
              extent(f.p().AxisFont, f.p().yAxis).cx / 2);
}

namespace {

// Level strokes of the given length (device units) across a vertical axis.
std::vector<int> TickYs(const RecordingDevice& device, double length) {
    std::vector<int> ys;
    for (const DrawnItem& line : Lines(device))
        if (std::abs(line.line.dy()) < 0.01 && std::abs(std::abs(line.line.dx()) - length) < 1.5)
            ys.push_back(int(std::floor(line.line.y1())));
    std::sort(ys.begin(), ys.end());
    return ys;
}

} // namespace

TEST(StatAxis, VerticalTicksAndSignlessLabels) {
    AxisFixture f;
    QvStatAxis axis;
    // Upwards from 10000 to 0; the end moves down 100 for the end label.
    axis.Setup(1000, 10000, 1000, 0, 3, 97, false, false, &f.dc, f.data.get(), false);
    f.device.Clear();
    axis.Draw(&f.dc);
    // 10000 - 9900 * v / 106.25, truncated toward zero (by hand).
    EXPECT_EQ(TickYs(f.device, 200), (std::vector<int>{682, 2545, 4409, 6272, 8136, 10000}));
    for (const DrawnItem& item : f.device.Items())
        if (item.kind == DrawnItem::Text && item.text.trimmed().size()) {
            EXPECT_LT(item.rect.right(), 1000); // left of the axis
        }

    // Labels of negative ticks lose their sign when the drawer asks.
    AxisFixture g;
    QvStatAxis x;
    x.Setup(0, 1000, 10000, 1000, -30, 50, false, false, &g.dc, g.data.get(), false);
    g.device.Clear();
    x.Draw(&g.dc);
    const std::vector<QString> signed_ = Labels(g.device);
    ASSERT_EQ(signed_.size(), 3u);
    EXPECT_NE(signed_[0], "20");
    EXPECT_TRUE(signed_[0].endsWith("20"));
    x.absoluteLabels = true;
    g.device.Clear();
    x.Draw(&g.dc);
    EXPECT_EQ(Labels(g.device), (std::vector<QString>{"20", "20", "40"}));
}

// A broken scale far from 0 still gets its ticks and labels: the tick limit
// counts ticks, not multiples of the step from 0.
TEST(StatAxis, BrokenScaleKeepsItsTicks) {
    AxisFixture f;
    f.p().BreakScales = 1;
    QvStatAxis axis;
    axis.Setup(0, 1000, 10000, 1000, 950, 1000, false, false, &f.dc, f.data.get(), false);
    f.device.Clear();
    axis.Draw(&f.dc);
    // Minor 950 .. 1002 by 2; no near-end rule on a broken axis.
    const std::vector<int> minor = TickXs(f.device, 100);
    ASSERT_EQ(minor.size(), 27u);
    EXPECT_EQ(minor.front(), 450);
    // 450 + 9450 * 52 / 53.125, truncated.
    EXPECT_EQ(minor.back(), 9699);
    EXPECT_EQ(Labels(f.device), (std::vector<QString>{"950", "960", "970", "980", "990", "1000"}));
}

// Every step the data's range holds is ticked and labelled, and an axis
// starts and ends on the whole minor steps the data reach, though their
// quotients miss them in doubles: 0.07 / 0.01 is 7.000000000000001, 0.29 /
// 0.005 is 57.99999999999999 and 0.56 / 0.005 is 112.00000000000001.
// Expected by hand (checked with Python's fractions): the ends rounded out
// to the minor step, padded by a sixteenth away from 0; a label at every
// multiple of the major step between them but 0; a minor tick at every
// multiple of the minor step.
TEST(StatAxis, AxesTickEveryStepTheDataHold) {
    struct Case {
        double lo, hi;
        bool broken;
        double min, max; // the axis's range
        const char* labels;
        int minorTicks;
        double manualStep = 0; // both steps set by hand
    };
    const Case cases[] = {
        // Minor 0.002, major 0.01: 0.07 is labelled at the start.
        {0.07, 0.12, true, 0.07, 0.12 + 0.05 / 16, "0.07 0.08 0.09 0.1 0.11 0.12", 27},
        // Minor 0.005, major 0.02: the axis starts at 0.35 itself, not a
        // rounding above it, so the smallest value stands on the axis.
        {0.35, 0.5, true, 0.35, 0.5 + 0.15 / 16, "0.36 0.38 0.4 0.42 0.44 0.46 0.48 0.5", 32},
        // Not a step lower, at 0.285.
        {0.29, 0.4, true, 0.29, 0.4 + 0.11 / 16, "0.3 0.32 0.34 0.36 0.38 0.4", 24},
        // Not a step higher, at 0.565 and padding.
        {0.45, 0.56, true, 0.45, 0.56 + 0.11 / 16, "0.46 0.48 0.5 0.52 0.54 0.56", 24},
        // Negative data break with a manual minimum; the end is -0.29, not
        // -0.285.
        {-0.4, -0.29, true, -0.4 - 0.11 / 16, -0.29, "-0.4 -0.38 -0.36 -0.34 -0.32 -0.3", 24},
        // A step of 0.7 by hand: 3 * 0.7 is 2.0999999999999996, a
        // rounding below the axis's start at 2.1, and is ticked there.
        {2.1, 2.8, true, 2.1, 2.8 + 0.7 / 16, "2.1 2.8", 2, 0.7},
        // Unbroken, minor 0.02, major 0.1: from 0 to 0.56 and padding, not
        // to 0.58 with a label 0.6 past the data; the same below 0.
        {0.1, 0.56, false, 0, 0.56 + 0.56 / 16, "0.1 0.2 0.3 0.4 0.5", 30},
        {-0.56, -0.1, false, -0.56 - 0.56 / 16, 0, "-0.5 -0.4 -0.3 -0.2 -0.1", 30},
    };
    for (const Case& c : cases)
        for (bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi << " vertical " << vertical);
            AxisFixture f;
            f.p().BreakScales = 1;
            // Negative data breaks only with a manual minimum.
            f.p().AutoMinx = f.p().AutoMiny = !(c.broken && c.lo < 0);
            f.p().minx = f.p().miny = c.lo;
            if (c.manualStep > 0) {
                f.p().AutoxMajor = f.p().AutoyMajor = f.p().AutoxMinor = f.p().AutoyMinor = 0;
                f.p().xmajor = f.p().ymajor = f.p().xminor = f.p().yminor = c.manualStep;
            }
            QvStatAxis axis;
            if (vertical)
                axis.Setup(1000, 10000, 1000, 0, c.lo, c.hi, false, false, &f.dc, f.data.get(),
                           false);
            else
                axis.Setup(0, 1000, 10000, 1000, c.lo, c.hi, false, false, &f.dc, f.data.get(),
                           false);
            ASSERT_EQ(axis.IsBroken(), c.broken);
            // The unpadded end is the double the decimal reads as.
            if (c.lo > 0) {
                EXPECT_EQ(axis.GetMin(), c.min);
                EXPECT_NEAR(axis.GetMax(), c.max, 1e-12);
            } else {
                EXPECT_NEAR(axis.GetMin(), c.min, 1e-12);
                EXPECT_EQ(axis.GetMax(), c.max);
            }
            EXPECT_TRUE(axis.Place(c.lo).has_value());
            EXPECT_TRUE(axis.Place(c.hi).has_value());
            f.device.Clear();
            axis.Draw(&f.dc);
            QStringList texts;
            for (const QString& text : Labels(f.device))
                texts << text;
            // Labels of negative values begin with an en dash.
            EXPECT_EQ(texts.join(u' ').toStdString(),
                      QString::fromLatin1(c.labels).replace(u'-', QChar(0x2013)).toStdString());
            EXPECT_EQ((vertical ? TickYs(f.device, 100) : TickXs(f.device, 100)).size(),
                      size_t(c.minorTicks));
        }
}
