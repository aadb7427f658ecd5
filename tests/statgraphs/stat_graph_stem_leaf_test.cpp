// The stem and leaf plot: the unit chosen for a spread, the stem texts,
// and the plot as written: stems bottom up, leaves in order along their
// rows, back to back, split, rounded, negative and wide data.  Expected
// plots are worked out by hand from the values.
#include "common/recording_device.h"
#include "platform/dc.h"
#include "statgraphs/drawers/stat_graph_stem_leaf.h"
#include "statistics/stat_data.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Row = std::vector<QString>;

TEST(StemUnit, TableGivesUnitLeafPlacesAndSplit) {
    struct Case {
        double lo, hi;
        int stems;
        bool split;
        double unit;
        int digits, power, second;
        bool halves;
    };
    const Case cases[] = {
        // w = 26/16 = 1.625
        {12, 38, 15, false, 10, 1, 0, 0, false},
        {12, 38, 15, true, 5, 1, 0, 0, true},
        // A stem count a file could hold but the options page cannot: 15.
        {12, 38, 0, false, 10, 1, 0, 0, false},
        {12, 38, 36, true, 5, 1, 0, 0, true},
        // w = 29/16 = 1.8125
        {41, 70, 15, true, 5, 1, 0, 0, true},
        // w = 0.05
        {0.1, 0.9, 15, false, 0.1, 1, -2, 0, false},
        {0.1, 0.9, 15, true, 0.05, 1, -2, 0, true},
        // w = 15: tens and units
        {230, 470, 15, false, 100, 2, 1, 0, false},
        {230, 470, 15, true, 50, 2, 1, 0, true},
        // w = 0.0001 exactly: the first unit
        {0, 0.0016, 15, false, 0.0001, 1, -5, 0, false},
        // w = 1 with 35 stems
        {0, 36, 35, false, 1, 1, -1, 0, false},
        // All equal.
        {5, 5, 15, true, 1, 1, 0, 0, false},
        // Past 100 the tables go on: w = 312.5.
        {0, 5000, 15, false, 1000, 1, 2, 0, false},
        {0, 5000, 15, true, 500, 1, 2, 0, true},
        // w = 1e12, the last unit.
        {0, 1.6e13, 15, false, 1e12, 1, 11, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " stems " << c.stems
                                        << (c.split ? " split" : ""));
        const QvStemUnit u = QvStatGraphStemLeaf::ChooseStemUnit(c.lo, c.hi, c.stems, c.split);
        EXPECT_TRUE(u.valid);
        EXPECT_EQ(u.unit, c.unit);
        EXPECT_EQ(u.leafDigits, c.digits);
        EXPECT_EQ(u.leafPower, c.power);
        if (c.digits == 2) {
            EXPECT_EQ(u.secondPower, c.second);
        }
        EXPECT_EQ(u.split, c.halves);
    }
    // Wider than any unit: nothing to plot.
    EXPECT_FALSE(QvStatGraphStemLeaf::ChooseStemUnit(0, 1.7e13, 15, false).valid);
    EXPECT_FALSE(QvStatGraphStemLeaf::ChooseStemUnit(0, 1e300, 15, true).valid);
}

TEST(StemUnit, StemTextKeepsTheDigitsAboveTheLeaf) {
    struct Case {
        double value;
        int power;
        char mark;
        const char* text;
    };
    const Case cases[] = {
        {23.7, -1, '.', "23."}, {237, 0, '.', "23"},       {0.3, -2, '.', "0.3"},
        {200, 1, '.', "2"},     {1500, 2, '.', "1"},       {10, 0, '.', "1"},
        {0, 0, '.', "0"},       {5, 0, '.', "0"},          {0, -1, '.', "0."},
        {2, -1, ',', "2,"},     {0.0005, -4, '.', "0.000"}, {12.5, -1, '.', "12."},
        {0.25, -3, '.', "0.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.power);
        EXPECT_EQ(QvStemText(c.value, c.power, c.mark), QString::fromLatin1(c.text));
    }
}

// A plot as written: stem labels bottom up, and per stem the leaves on
// each side in the order they read outward from the stems.
struct Plot {
    QString title;
    std::vector<QString> stems;
    std::vector<Row> right, left;
    // The leaves in drawing order: stem, text, where each starts and how
    // wide it is in device pixels, and its side.
    struct Leaf {
        int stem;
        QString text;
        double x, width;
        bool left;
    };
    std::vector<Leaf> drawn;
    // Every text's box, in device pixels, and the title's.
    std::vector<QRectF> boxes;
    QRectF titleBox;
    int texts = 0;
    // The frame's right edge and how far left and right anything drawn
    // reaches, in device pixels; the frame starts at 0.
    double frameRight = 0, inkLeft = 0, inkRight = 0;
};

class StemLeafTest : public testing::Test {
protected:
    StemLeafTest() : data(std::make_unique<QvStatData>()) {
        p().GraphType = 7;
        p().dc = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    }
    QvStatProperties& p() { return data->properties; }
    void Fill(int column, const std::vector<double>& values) {
        QvStatColumn& c = data->columns[size_t(column)];
        for (size_t r = 0; r < values.size(); ++r)
            c.SetCell(r, {values[r], 1, {}});
    }
    // Values with their counts, a row each.
    void FillCounted(int column, const std::vector<std::pair<double, int>>& rows) {
        QvStatColumn& c = data->columns[size_t(column)];
        for (size_t r = 0; r < rows.size(); ++r)
            c.SetCell(r, {rows[r].first, rows[r].second, {}});
    }

    // Drawn in 0.01 mm, y upwards, into a frame `width` wide and 300 mm
    // high.
    Plot Draw(size_t limit = std::numeric_limits<size_t>::max(), int width = 20000) {
        RecordingDevice device(2400, 3600, 300);
        device.SetLimit(limit);
        QvStatGraphStemLeaf drawer;
        Plot plot;
        {
            CDC dc(&device);
            dc.SetMapMode(MM_HIMETRIC);
            plot.frameRight = width * dc.GetDeviceCaps(LOGPIXELSX) / 2540.0;
            drawer.SetData(data.get());
            drawer.Draw(&dc, CRect(0, 0, width, -30000));
        }
        for (const DrawnItem& item : device.Items()) {
            plot.inkLeft = std::min(plot.inkLeft, item.rect.left());
            plot.inkRight = std::max(plot.inkRight, item.rect.right());
        }
        std::vector<DrawnItem> texts;
        for (const DrawnItem& item : device.Items())
            if (item.kind == DrawnItem::Text)
                texts.push_back(item);
        plot.texts = int(texts.size());
        size_t next = 0;
        if (!p().Title.isEmpty() && !texts.empty()) {
            plot.title = texts[0].text;
            plot.titleBox = texts[0].rect;
            next = 1;
        }
        const int n = drawer.StemCount();
        if (texts.size() < next + size_t(n)) {
            ADD_FAILURE() << "fewer texts than stems";
            return plot;
        }
        // Stems come top row first.
        std::vector<double> rowY(size_t(n), 0);
        double stemX = 0;
        for (int i = 0; i < n; ++i) {
            const DrawnItem& t = texts[next + size_t(i)];
            plot.stems.insert(plot.stems.begin(), t.text);
            rowY[size_t(n - 1 - i)] = t.point.y();
            stemX = t.rect.center().x();
            EXPECT_EQ(t.text, drawer.StemLabel(n - 1 - i));
        }
        plot.right.assign(size_t(n), Row());
        plot.left.assign(size_t(n), Row());
        using Placed = std::vector<std::vector<std::pair<double, QString>>>;
        Placed right(static_cast<size_t>(n));
        Placed left(static_cast<size_t>(n));
        for (size_t i = next + size_t(n); i < texts.size(); ++i) {
            const DrawnItem& t = texts[i];
            const auto row = std::find_if(rowY.begin(), rowY.end(), [&](double y) {
                return std::abs(y - t.point.y()) < 0.5;
            });
            if (row == rowY.end()) {
                ADD_FAILURE() << "leaf " << t.text.toStdString() << " on no stem's row";
                continue;
            }
            auto& side = t.point.x() < stemX ? left : right;
            side[size_t(row - rowY.begin())].push_back({t.point.x(), t.text});
            plot.drawn.push_back(
                {int(row - rowY.begin()), t.text, t.point.x(), t.rect.width(), &side == &left});
        }
        for (int k = 0; k < n; ++k) {
            std::sort(right[size_t(k)].begin(), right[size_t(k)].end());
            std::sort(left[size_t(k)].rbegin(), left[size_t(k)].rend());
            for (auto& e : right[size_t(k)])
                plot.right[size_t(k)].push_back(e.second);
            for (auto& e : left[size_t(k)])
                plot.left[size_t(k)].push_back(e.second);
        }
        for (const DrawnItem& t : texts)
            plot.boxes.push_back(t.rect);
        return plot;
    }

    std::unique_ptr<QvStatData> data;
};

std::vector<QString> Texts(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* s : list)
        out.push_back(QString::fromUtf8(s));
    return out;
}

std::vector<Row> Rows(std::initializer_list<std::initializer_list<const char*>> rows) {
    std::vector<Row> out;
    for (auto r : rows)
        out.push_back(Texts(r));
    return out;
}

TEST_F(StemLeafTest, SinglePlotsWholeAndSplit) {
    struct Case {
        const char* name;
        std::vector<double> values;
        bool split;
        std::vector<QString> stems;
        std::vector<Row> leaves;
    };
    const std::vector<Case> cases = {
        {"five values", {12, 15, 21, 23, 38}, false, Texts({"1", "2", "3"}),
         Rows({{"2", "5"}, {"1", "3"}, {"8"}})},
        {"five values split",
         {12, 15, 21, 23, 38},
         true,
         Texts({"1L", "1H", "2L", "2H", "3L", "3H"}),
         Rows({{"2"}, {"5"}, {"1", "3"}, {}, {}, {"8"}})},
        {"ten values",
         {41, 43, 47, 52, 55, 55, 58, 63, 69, 70},
         false,
         Texts({"4", "5", "6", "7"}),
         Rows({{"1", "3", "7"}, {"2", "5", "5", "8"}, {"3", "9"}, {"0"}})},
        {"ten values split",
         {41, 43, 47, 52, 55, 55, 58, 63, 69, 70},
         true,
         Texts({"4L", "4H", "5L", "5H", "6L", "6H", "7L"}),
         Rows({{"1", "3"}, {"7"}, {"2"}, {"5", "5", "8"}, {"3"}, {"9"}, {"0"}})},
        {"tenths",
         {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9},
         false,
         Texts({"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}),
         Rows({{"0"}, {"0"}, {"0"}, {"0"}, {"0"}, {"0"}, {"0"}, {"0"}, {"0"}})},
        {"hundreds", {470, 230}, false, Texts({"2", "3", "4"}), Rows({{"30"}, {}, {"70"}})},
        {"all equal", {7, 7, 7}, false, Texts({"0"}), Rows({{"7", "7", "7"}})},
        // The second two-digit leaf of a stem follows a comma.
        {"commas", {230, 250, 470}, false, Texts({"2", "3", "4"}), Rows({{"30", ",50"}, {}, {"70"}})},
        // Past the table's 100: w = 312.5, unit 1000, the hundreds digit.
        {"thousands", {0, 2300, 5000}, false, Texts({"0", "1", "2", "3", "4", "5"}),
         Rows({{"0"}, {}, {"3"}, {}, {}, {"0"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->columns[0].Clear();
        Fill(0, c.values);
        p().StemLeaf_AllowSplit = c.split;
        const Plot plot = Draw();
        EXPECT_EQ(plot.stems, c.stems);
        EXPECT_EQ(plot.right, c.leaves);
        EXPECT_EQ(plot.left, std::vector<Row>(c.stems.size()));
    }
}

// Back to back, the first column's leaves grow leftward, each two-digit
// leaf after the first followed by its comma.
TEST_F(StemLeafTest, BackToBackReadsOutwardOnBothSides) {
    Fill(0, {250, 230, 310});
    Fill(1, {470, 410});
    p().dc[1] = 1;
    const Plot plot = Draw();
    EXPECT_EQ(plot.stems, Texts({"2", "3", "4"}));
    EXPECT_EQ(plot.left, Rows({{"30", "50,"}, {"10"}, {}}));
    EXPECT_EQ(plot.right, Rows({{}, {}, {"10", ",70"}}));
}

TEST_F(StemLeafTest, UnsortedKeepsRowOrder) {
    Fill(0, {38, 12, 23, 15, 21});
    p().StemLeaf_SortData = 0;
    EXPECT_EQ(Draw().right, Rows({{"2", "5"}, {"3", "1"}, {"8"}}));
    p().StemLeaf_SortData = 1;
    EXPECT_EQ(Draw().right, Rows({{"2", "5"}, {"1", "3"}, {"8"}}));
}

// w = 7.64 / 16 gives unit 1 and the tenths as leaves.
TEST_F(StemLeafTest, RoundedLeavesRoundTheValuesFirst) {
    Fill(0, {2.36, 10});
    p().StemLeaf_RoundLeaf = 1;
    Plot plot = Draw();
    ASSERT_FALSE(plot.stems.empty());
    EXPECT_EQ(plot.stems.front(), "2.");
    EXPECT_EQ(plot.right.front(), Row{"4"});
    p().StemLeaf_RoundLeaf = 0;
    plot = Draw();
    ASSERT_FALSE(plot.stems.empty());
    EXPECT_EQ(plot.right.front(), Row{"3"});
}

// Rounding the lowest value of 296 up to 300 would leave 296 below the
// first stem: with two-digit leaves nothing is rounded.
TEST_F(StemLeafTest, RoundingNeverLeavesAValueBelowTheStems) {
    Fill(0, {296, 300, 520});
    p().StemLeaf_RoundLeaf = 1;
    const Plot plot = Draw();
    EXPECT_EQ(plot.stems, Texts({"2", "3", "4", "5"}));
    EXPECT_EQ(plot.right, Rows({{"96"}, {"00"}, {}, {"20"}}));
}

// Stems below zero hold the values truncated toward zero, "-0" between -1
// and 0, and their leaves read outward from zero.
TEST_F(StemLeafTest, NegativeValuesReadAsWritten) {
    Fill(0, {-19, -11, -15, -5, 3, 17});
    const Plot plot = Draw();
    EXPECT_EQ(plot.stems, Texts({"-1", "-0", "0", "1"}));
    EXPECT_EQ(plot.right, Rows({{"1", "5", "9"}, {"5"}, {"3"}, {"7"}}));
    // w = 8 / 16 = 0.5: half stems, the tenths as leaves; below zero the
    // high half lies lower.
    p().StemLeaf_AllowSplit = 1;
    data->columns[0].Clear();
    Fill(0, {-3.7, -0.4, 4.3, -3.2, 0.4});
    const Plot split = Draw();
    ASSERT_EQ(split.stems.size(), 17u);
    EXPECT_EQ(split.stems[0], "-3.H");
    EXPECT_EQ(split.stems[1], "-3.L");
    EXPECT_EQ(split.stems[6], "-0.H");
    EXPECT_EQ(split.stems[7], "-0.L");
    EXPECT_EQ(split.stems[8], "0.L");
    EXPECT_EQ(split.stems.back(), "4.L");
    EXPECT_EQ(split.right[0], Row{"7"});
    EXPECT_EQ(split.right[1], Row{"2"});
    EXPECT_EQ(split.right[7], Row{"4"});
    EXPECT_EQ(split.right[8], Row{"4"});
    EXPECT_EQ(split.right.back(), Row{"3"});
}

// 35 stems asked for and 0 to 36: w = 1, 37 stems of one leaf each, all of
// them below the title.
TEST_F(StemLeafTest, AsManyStemsAsTheDataNeedBelowTheTitle) {
    std::vector<double> values;
    for (int v = 0; v <= 36; ++v)
        values.push_back(v);
    Fill(0, values);
    p().StemLeaf_NumStems = 35;
    p().Title = QStringLiteral("Scores");
    const Plot plot = Draw();
    ASSERT_EQ(plot.stems.size(), 37u);
    EXPECT_EQ(plot.stems.front(), "0.");
    EXPECT_EQ(plot.stems.back(), "36.");
    EXPECT_EQ(plot.right, std::vector<Row>(37, Row{"0"}));
    ASSERT_FALSE(plot.titleBox.isEmpty());
    for (size_t i = 1; i < plot.boxes.size(); ++i)
        EXPECT_GE(plot.boxes[i].top(), plot.titleBox.bottom() - 1) << i;
}

// A row with a count of c stands for c observations: c leaves, each
// written right after the one before (leftward, back to back).  A count of
// 0 draws no leaf but its value still spans the stems.  Expected plots by
// hand from the values and counts.
TEST_F(StemLeafTest, CountsDrawAsManyLeaves) {
    using Counted = std::vector<std::pair<double, int>>;
    using Drawn = std::vector<std::pair<int, QString>>;
    struct Case {
        const char* name;
        Counted first, second; // the second column plots back to back
        bool sorted;
        std::vector<QString> stems;
        std::vector<Row> left, right;
        Drawn order; // stem and text of each leaf as drawn
    };
    // 12 three times, 15, 21 twice, 23 and 38.
    const Counted columnB = {{38, 1}, {12, 3}, {23, 1}, {15, 1}, {21, 2}};
    const std::vector<Case> cases = {
        {"counts",
         columnB,
         {},
         true,
         Texts({"1", "2", "3"}),
         {},
         Rows({{"2", "2", "2", "5"}, {"1", "1", "3"}, {"8"}}),
         {{0, "2"}, {0, "2"}, {0, "2"}, {0, "5"}, {1, "1"}, {1, "1"}, {1, "3"}, {2, "8"}}},
        {"counts in row order",
         columnB,
         {},
         false,
         Texts({"1", "2", "3"}),
         {},
         Rows({{"2", "2", "2", "5"}, {"3", "1", "1"}, {"8"}}),
         {{2, "8"}, {0, "2"}, {0, "2"}, {0, "2"}, {1, "3"}, {0, "5"}, {1, "1"}, {1, "1"}}},
        // 45 still makes a fourth stem: w = 33/16, unit 10 as before.
        {"counts of 0",
         {{12, 3}, {30, 0}, {15, 1}, {45, 0}, {21, 2}, {23, 1}, {38, 1}},
         {},
         true,
         Texts({"1", "2", "3", "4"}),
         {},
         Rows({{"2", "2", "2", "5"}, {"1", "1", "3"}, {"8"}, {}}),
         {{0, "2"}, {0, "2"}, {0, "2"}, {0, "5"}, {1, "1"}, {1, "1"}, {1, "3"}, {2, "8"}}},
        {"two-digit leaves",
         {{230, 2}, {470, 1}},
         {},
         true,
         Texts({"2", "3", "4"}),
         {},
         Rows({{"30", ",30"}, {}, {"70"}}),
         {{0, "30"}, {0, ",30"}, {2, "70"}}},
        {"back to back",
         {{250, 2}, {310, 1}},
         {{470, 3}},
         true,
         Texts({"2", "3", "4"}),
         Rows({{"50", "50,"}, {"10"}, {}}),
         Rows({{}, {}, {"70", ",70", ",70"}}),
         {{0, "50"}, {0, "50,"}, {1, "10"}, {2, "70"}, {2, ",70"}, {2, ",70"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->columns[1].Clear();
        data->columns[2].Clear();
        FillCounted(1, c.first);
        FillCounted(2, c.second);
        p().dc[0] = 1;
        p().dc[1] = c.second.empty() ? -1 : 2;
        p().StemLeaf_SortData = c.sorted;
        const Plot plot = Draw();
        EXPECT_EQ(plot.stems, c.stems);
        EXPECT_EQ(plot.right, c.right);
        EXPECT_EQ(plot.left, c.left.empty() ? std::vector<Row>(c.stems.size()) : c.left);
        Drawn order;
        for (const Plot::Leaf& leaf : plot.drawn)
            order.push_back({leaf.stem, leaf.text});
        EXPECT_EQ(order, c.order);
        // Leaf by leaf: each row's leaves abut, reading outward from an
        // edge that every row on that side shares (to a pixel of rounding).
        std::map<std::pair<int, bool>, double> next;
        std::map<bool, double> start;
        for (const Plot::Leaf& leaf : plot.drawn) {
            SCOPED_TRACE(testing::Message()
                         << "stem " << leaf.stem << " leaf " << leaf.text.toStdString());
            const double inner = leaf.left ? leaf.x + leaf.width : leaf.x;
            const auto row = next.find({leaf.stem, leaf.left});
            if (row != next.end())
                EXPECT_NEAR(inner, row->second, 1.0);
            else if (start.count(leaf.left))
                EXPECT_NEAR(inner, start[leaf.left], 1.0);
            else
                start[leaf.left] = inner;
            next[{leaf.stem, leaf.left}] = leaf.left ? leaf.x : leaf.x + leaf.width;
        }
    }
}

// Leaves past the frame could not be seen: a row is written until the
// next leaf would leave the frame, however many observations it holds, so
// counts up to 2^31 - 1 draw a bounded plot.  Back to back, a side takes
// what the other leaves free, and half the room when both are full.  A row
// so cut ends in a mark, "(+n)", n the leaves left off: the leaves written
// and n make up the row's observations (by hand, from the counts typed).
TEST_F(StemLeafTest, CrowdedRowsStopAtTheFrame) {
    constexpr int kMaxCount = std::numeric_limits<int>::max();
    using Counted = std::vector<std::pair<double, int>>;
    struct Case {
        const char* name;
        Counted first, second;
        // The leaves on each stem's row, left and right; -1 for a row filled
        // to its bound, which holds `held` observations.
        std::vector<int> left, right;
        long long held;
    };
    Counted sevens(QvStatColumn::Rows, {7, 1}), hugeSevens(QvStatColumn::Rows, {7, kMaxCount});
    const std::vector<Case> cases = {
        {"one huge count", {{7, kMaxCount}, {25, 2}}, {}, {0, 0, 0}, {-1, 0, 2}, kMaxCount},
        {"500 rows on a stem", sevens, {}, {0}, {-1}, 500},
        {"500 huge counts", hugeSevens, {}, {0}, {-1}, 500LL * kMaxCount},
        {"both sides full", {{7, kMaxCount}}, {{7, kMaxCount}}, {-1}, {-1}, kMaxCount},
        {"one side short", {{7, 3}}, {{7, kMaxCount}}, {3}, {-1}, kMaxCount},
    };
    const QRegularExpression markForm(QStringLiteral("^\\(\\+(\\d+)\\)$"));
    // The frame's right edge in the device's pixels.
    const double frameRight = [] {
        RecordingDevice device(2400, 3600, 300);
        CDC dc(&device);
        dc.SetMapMode(MM_HIMETRIC);
        CPoint edge(20000, 0);
        dc.LPtoDP(&edge, 1);
        return double(edge.x);
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->columns[1].Clear();
        data->columns[2].Clear();
        FillCounted(1, c.first);
        FillCounted(2, c.second);
        p().dc[0] = 1;
        p().dc[1] = c.second.empty() ? -1 : 2;
        Plot plot;
        try {
            plot = Draw(5000);
        } catch (const RecordingLimitReached&) {
            ADD_FAILURE() << "more than 5000 texts drawn";
            continue;
        }
        ASSERT_EQ(plot.right.size(), c.right.size());
        ASSERT_FALSE(plot.drawn.empty());
        const double leafWidth = plot.drawn.front().width;
        for (const QRectF& box : plot.boxes) {
            EXPECT_GE(box.left(), -0.5);
            EXPECT_LE(box.right(), frameRight + 0.5);
        }
        for (size_t k = 0; k < c.right.size(); ++k) {
            for (bool onLeft : {false, true}) {
                SCOPED_TRACE(testing::Message() << "stem " << k << (onLeft ? " left" : " right"));
                const int want = (onLeft ? c.left : c.right)[k];
                const Row& row = (onLeft ? plot.left : plot.right)[k];
                if (want >= 0) {
                    EXPECT_EQ(int(row.size()), want);
                    continue;
                }
                // Filled: leaves, then the mark outermost, within a leaf of
                // the frame's edge, or of half the room when the other side
                // is full too.
                ASSERT_FALSE(row.empty());
                const QRegularExpressionMatch mark = markForm.match(row.back());
                ASSERT_TRUE(mark.hasMatch()) << row.back().toStdString();
                const long long leaves = static_cast<long long>(row.size()) - 1;
                EXPECT_GT(leaves, 20);
                EXPECT_EQ(leaves + mark.captured(1).toLongLong(), c.held);
                double outer = onLeft ? frameRight : 0, markOuter = outer;
                for (const Plot::Leaf& leaf : plot.drawn) {
                    if (leaf.stem != int(k) || leaf.left != onLeft)
                        continue;
                    double& edge = leaf.text == row.back() ? markOuter : outer;
                    edge = onLeft ? std::min(edge, leaf.x) : std::max(edge, leaf.x + leaf.width);
                }
                if (onLeft) {
                    EXPECT_LT(markOuter, outer);
                    EXPECT_LT(markOuter, leafWidth + 1);
                } else {
                    EXPECT_GT(markOuter, outer);
                    EXPECT_GT(markOuter, frameRight - leafWidth - 1);
                }
            }
        }
    }
}

// A row's leaves in reading order, as runs of one leaf.
using LeafRuns = std::vector<std::pair<QString, long long>>;

// What is wrong with a row as written, or nothing: its leaves must be the
// first of `runs`, and a mark must end it exactly when leaves are left off,
// its count, if it has one, making up the rest.  Notes the mark's form.
std::string CutRowFault(const Row& row, const LeafRuns& runs, std::set<std::string>& forms) {
    static const QRegularExpression markForm(QStringLiteral("^\\+(\\d*)$|^\\(\\+(\\d+)\\)$"));
    long long held = 0;
    for (const auto& run : runs)
        held += run.second;
    long long leaves = 0, inRun = 0;
    size_t run = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        QString text = row[i];
        const QRegularExpressionMatch mark = markForm.match(text);
        if (mark.hasMatch()) {
            if (i + 1 != row.size())
                return "a mark before a leaf";
            const QString n = mark.captured(1) + mark.captured(2);
            forms.insert(text.startsWith(u'(') ? (leaves > 0 ? "leaves (+n)" : "(+n)")
                         : n.isEmpty()         ? "+"
                                               : "+n");
            if (leaves == held)
                return "a mark on a whole row";
            if (!n.isEmpty() && leaves + n.toLongLong() != held)
                return "leaves and mark make " + std::to_string(leaves + n.toLongLong()) +
                       ", not " + std::to_string(held);
            return {};
        }
        text.remove(u',');
        if (run == runs.size() || text != runs[run].first)
            return "leaf " + text.toStdString() + " out of order";
        ++leaves;
        if (++inRun == runs[run].second) {
            ++run;
            inRun = 0;
        }
    }
    return leaves < held ? "cut without a mark" : std::string();
}

// A row too long for a narrow frame gives up leaves for its mark, all of
// them if need be, and where even the mark alone cannot fit it says "+n",
// then "+".  From the narrowest frame where the stems and a first leaf
// each side fit to 8 cm nothing leaves the frame, back to back or not,
// with wide two-digit leaves and huge counts.  A cut row writes its first
// leaves in reading order and ends in a mark whose count and the leaves
// written make up the row's observations (by hand from the counts typed).
TEST_F(StemLeafTest, NarrowFramesKeepCutRowsInside) {
    constexpr long long kMaxCount = std::numeric_limits<int>::max();
    using Counted = std::vector<std::pair<double, int>>;
    // Leaves 0, 1, ... each `times` over.
    auto each = [](int leaves, int times) {
        LeafRuns runs;
        for (int leaf = 0; leaf < leaves; ++leaf)
            runs.push_back({QString::number(leaf), times});
        return runs;
    };
    struct Case {
        const char* name;
        QString face; // of the scale font; empty for the default
        // The narrowest frame, in 0.01 mm, where the stems and a first leaf
        // each side fit.
        int narrowest;
        Counted first, second;
        // Each stem's row, bottom up, of the first column and the second.
        std::vector<LeafRuns> firstRows, secondRows;
    };
    // 60 values on the stem 4 and 45 on the stem 3, with the stems 1 and
    // 2 of one value and 47 on the other side.
    Counted sixty{{12, 1}, {25, 1}}, fortyFive{{47, 1}};
    for (int i = 0; i < 60; ++i)
        sixty.push_back({40 + i / 6, 1});
    for (int i = 0; i < 45; ++i)
        fortyFive.push_back({30 + i / 5, 1});
    const std::vector<Case> cases = {
        {"sixty and forty-five",
         {},
         1500,
         sixty,
         fortyFive,
         {{{"2", 1}}, {{"5", 1}}, {}, each(10, 6)},
         {{}, {}, each(9, 5), {{"7", 1}}}},
        // Leaves wider than half the room: each side's first pass is cut
        // after a leaf, and the marks of both must share the room.
        {"two-digit leaves",
         QStringLiteral("DejaVu Sans"),
         1900,
         {{241, 2}, {261, 3}, {470, 1}},
         {{285, 2}},
         {{{"41", 2}, {"61", 3}}, {}, {{"70", 1}}},
         {{{"85", 2}}, {}, {}}},
        {"huge counts",
         {},
         1500,
         {{7, int(kMaxCount)}, {25, 2}},
         {{7, int(kMaxCount)}},
         {{{"7", kMaxCount}}, {}, {{"5", 2}}},
         {{{"7", kMaxCount}}, {}, {}}},
    };
    const QString defaultFace = p().ScaleFont.FaceName();
    std::set<std::string> forms;
    for (const Case& c : cases) {
        for (bool backToBack : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (backToBack ? ", back to back" : ""));
            data->columns[1].Clear();
            data->columns[2].Clear();
            FillCounted(1, c.first);
            FillCounted(2, c.second);
            p().dc[0] = 1;
            p().dc[1] = backToBack ? 2 : -1;
            p().ScaleFont.SetFaceName(c.face.isEmpty() ? defaultFace : c.face);
            // The first fault at each width that has one.
            std::vector<std::string> faults;
            for (int width = c.narrowest; width <= 8000; width += 10) {
                Plot plot;
                try {
                    plot = Draw(5000, width);
                } catch (const RecordingLimitReached&) {
                    ADD_FAILURE() << "more than 5000 items at " << width;
                    break;
                }
                std::string fault;
                // To a pixel: a text's place and its drawn width each round by up
                // to half of one.
                if (plot.inkLeft < -1.0 || plot.inkRight > plot.frameRight + 1.0 ||
                    plot.inkRight - plot.inkLeft > plot.frameRight + 1.0)
                    fault = "ink from " + std::to_string(plot.inkLeft) + " to " +
                            std::to_string(plot.inkRight) + " px, frame to " +
                            std::to_string(plot.frameRight);
                else if (plot.right.size() != c.firstRows.size())
                    fault = "stems";
                const LeafRuns none;
                for (size_t k = 0; fault.empty() && k < c.firstRows.size(); ++k) {
                    for (bool onLeft : {false, true}) {
                        const LeafRuns& runs = backToBack
                                                   ? (onLeft ? c.firstRows[k] : c.secondRows[k])
                                                   : (onLeft ? none : c.firstRows[k]);
                        const std::string f =
                            CutRowFault((onLeft ? plot.left : plot.right)[k], runs, forms);
                        if (fault.empty() && !f.empty())
                            fault =
                                "stem " + std::to_string(k) + (onLeft ? " left: " : " right: ") + f;
                    }
                }
                if (!fault.empty())
                    faults.push_back(std::to_string(width) + ": " + fault);
            }
            EXPECT_TRUE(faults.empty()) << faults.size() << " widths, first " << faults.front()
                                        << ", last " << faults.back();
        }
    }
    // Every form of mark was drawn somewhere.
    EXPECT_EQ(forms, (std::set<std::string>{"leaves (+n)", "(+n)", "+n", "+"}));
}

TEST_F(StemLeafTest, NothingToPlotLeavesTheTitleAlone) {
    p().Title = QStringLiteral("Heights");
    struct Case {
        const char* name;
        int first;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"no column", -1, {1, 2, 3}},
        {"empty column", 0, {}},
        {"too wide", 0, {0, 1e14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->columns[0].Clear();
        Fill(0, c.values);
        p().dc[0] = c.first;
        const Plot plot = Draw();
        EXPECT_EQ(plot.texts, 1);
        EXPECT_EQ(plot.title, "Heights");
    }
}

} // namespace

namespace {

// Pixels of a 300 dpi page per 0.01 mm.
int Px(double himetric) {
    return int(std::lround(himetric * 300.0 / 2540.0));
}

bool DarkIn(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Single, split and back to back, as printed; the pictures are kept next
// to the build for a look.
TEST_F(StemLeafTest, RendersAtPrintResolution) {
    Fill(0, {41, 43, 47, 52, 55, 55, 58, 63, 69, 70, 44, 61, 66, 49});
    Fill(1, {38, 45, 51, 53, 57, 62, 64, 64, 68, 72, 75, 49});
    p().Title = QStringLiteral("Pulse rates");
    struct Case {
        const char* name;
        bool split;
        int second;
    };
    const Case cases[] = {{"single", false, -1}, {"split", true, -1}, {"back_to_back", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p().StemLeaf_AllowSplit = c.split;
        p().dc[1] = c.second;
        QImage image(Px(10000), Px(10000), QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        QvStatGraphStemLeaf drawer;
        {
            CDC dc(&image);
            dc.SetMapMode(MM_HIMETRIC);
            drawer.SetData(data.get());
            drawer.Draw(&dc, CRect(0, 0, 10000, -10000));
        }
        image.save(QStringLiteral(LUMBREL_BINARY_DIR "/stem_leaf_%1.png").arg(c.name));
        // Ink above the plot's middle row, none in the bottom fifth of the page.
        ASSERT_GT(drawer.StemCount(), 2);
        EXPECT_TRUE(DarkIn(image, QRect(0, Px(500), Px(10000), Px(2500))));
        EXPECT_FALSE(DarkIn(image, QRect(0, Px(8000), Px(10000), Px(2000))));
    }
}

} // namespace
