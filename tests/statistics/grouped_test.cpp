// Group columns: the findings about the classes and the statistics of the
// class midpoints.  Expected values by hand (midpoint, weighted by the class
// counts) and from Python's statistics module on the midpoints repeated by
// their counts (fmean, median, pstdev, harmonic_mean,
// quantiles(method="inclusive")).
#include "stat_test_support.h"

#include "statistics/stat_rich_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One class as typed: its lower bound, its count, and its upper bound as text; an empty upper
// bound leaves the column to infer it, as the later tests show.
struct Class {
    double lower;
    int count;
    const char* upper; // "" when not typed
};

// Builds a Group column and writes the classes into its rows through SetCell, so that Stats()
// works on them as grouped data.
std::unique_ptr<QvStatColumn> Grouped(const std::vector<Class>& classes) {
    auto c = std::make_unique<QvStatColumn>();
    c->type = QvStatColumn::Group;
    // Typed in descending order: the classes are taken in ascending order.
    size_t row = 0;
    // Walking the vector from the back puts the highest class in row 0, which is why Cell(0) later
    // reads lower bound 20 with upper text "30".
    for (auto k = classes.rbegin(); k != classes.rend(); ++k)
        c->SetCell(row++, {k->lower, k->count, QString::fromLatin1(k->upper)});
    return c;
}

struct Findings {
    bool gap, overlap, uneven;
};

// Also requires groupNoCounts to be false, so use it only for columns where at least one class has
// a positive count.
void ExpectFindings(const QvStatColumn& c, Findings f) {
    EXPECT_FALSE(c.Stats().groupNoCounts);
    EXPECT_EQ(c.Stats().groupGap, f.gap);
    EXPECT_EQ(c.Stats().groupOverlap, f.overlap);
    EXPECT_EQ(c.Stats().groupUnevenWidth, f.uneven);
}

TEST(Grouped, StatisticsOfTheMidpoints) {
    StatMethods methods(0, 0);
    // Midpoints 5, 15, 25 with counts 2, 3, 5: sum 2*5 + 3*15 + 5*25 = 180 over n 10 gives mean
    // 18.
    auto c = Grouped({{0, 2, "10"}, {10, 3, "20"}, {20, 5, "30"}});
    ExpectFindings(*c, {false, false, false});
    EXPECT_EQ(c->Stats().n, 10);
    EXPECT_EQ(c->Stats().rowsWithCount, 3);
    EXPECT_DOUBLE_EQ(c->Stats().mean, 18);
    // The ten ordered midpoints are 5, 5, 15, 15, 15, 25 (five times); the 5th and 6th are 15 and
    // 25, so the median is 20.
    EXPECT_DOUBLE_EQ(c->Stats().median, 20);
    EXPECT_NEAR(c->Stats().sd, 7.8102496759, 1e-10);
    // Population variance: sumSquares / n - mean^2 = 3850 / 10 - 324 = 61, and sd is sqrt(61).
    EXPECT_DOUBLE_EQ(c->Stats().variance, 61);
    EXPECT_DOUBLE_EQ(c->Stats().sum, 180);
    EXPECT_DOUBLE_EQ(c->Stats().sumSquares, 3850);
    // The class bounds, not the midpoints.
    EXPECT_DOUBLE_EQ(c->Stats().min, 0);
    EXPECT_DOUBLE_EQ(c->Stats().max, 30);
    EXPECT_DOUBLE_EQ(c->Stats().range, 30);
    EXPECT_EQ(c->Stats().mode.modeCount, 1);
    // 25 holds five of the ten observations, more than any other midpoint.
    EXPECT_DOUBLE_EQ(c->Stats().mode.firstMode, 25);
    // Percentiles at positions of the midpoints, none inside a class.
    EXPECT_DOUBLE_EQ(c->Stats().percentiles[0], 5);
    EXPECT_DOUBLE_EQ(c->Stats().percentiles[10], 5);
    // Inclusive position 0.2 * 9 = 1.8 lies between the second value (5) and the third (15): 5 +
    // 0.8 * 10 = 13.
    EXPECT_DOUBLE_EQ(c->Stats().percentiles[20], 13);
    EXPECT_DOUBLE_EQ(c->Stats().percentiles[50], 20);
    EXPECT_DOUBLE_EQ(c->Stats().percentiles[100], 25);
    // The ascending table holds midpoint, count and upper bound; the cells
    // are as typed.
    const double mids[] = {5, 15, 25};
    const int counts[] = {2, 3, 5};
    const char* uppers[] = {"10", "20", "30"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(c->Stats().sorted[i].value, mids[i]);
        EXPECT_EQ(c->Stats().sorted[i].count, counts[i]);
        EXPECT_EQ(c->Stats().sorted[i].text, QLatin1String(uppers[i]));
    }
    EXPECT_DOUBLE_EQ(c->Cell(0).value, 20);
    EXPECT_EQ(c->Cell(0).text, QStringLiteral("30"));
}

TEST(Grouped, FindingsAboutTheClasses) {
    struct Case {
        const char* what;
        std::vector<Class> classes;
        Findings findings;
        double max;
    } cases[] = {
        {"gap", {{0, 1, "10"}, {15, 1, "25"}}, {true, false, false}, 25},
        {"overlap", {{0, 1, "10"}, {5, 1, "15"}}, {false, true, false}, 15},
        {"uneven", {{0, 1, "10"}, {10, 1, "15"}}, {false, false, true}, 15},
        {"lower bounds only", {{0, 1, ""}, {10, 1, ""}, {20, 1, ""}}, {false, false, false}, 30},
        {"typed bound off the next lower bound",
         {{0, 1, "10.001"}, {10, 1, ""}},
         {false, true, false},
         20.001},
        // 1.6 - 1.5 and 1.7 - 1.6 differ in their last bits as doubles.
        {"decimal lower bounds",
         {{1.5, 1, ""}, {1.6, 2, ""}, {1.7, 1, ""}},
         {false, false, false},
         1.8},
        {"an empty class still counts", {{0, 0, "10"}, {20, 4, "30"}}, {true, false, false}, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = Grouped(k.classes);
        ExpectFindings(*c, k.findings);
        EXPECT_DOUBLE_EQ(c->Stats().min, k.classes.front().lower);
        // With no typed upper bound the last class takes the first class's width: 20 + 10 = 30, or
        // 10 + 10.001 = 20.001 where the first bound was typed as 10.001.
        EXPECT_NEAR(c->Stats().max, k.max, 1e-12);
    }
}

TEST(Grouped, LowerBoundsOnlyTakeTheNextBoundAndTheFirstWidth) {
    auto c = Grouped({{0, 2, ""}, {10, 3, ""}, {20, 5, ""}});
    // The inferred upper bound 30 is written as the class's text, and its midpoint (20 + 30) / 2 =
    // 25 feeds the mean.
    EXPECT_DOUBLE_EQ(c->Stats().sorted[2].value, 25);
    EXPECT_EQ(c->Stats().sorted[2].text, QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(c->Stats().mean, 18);
}

// A lone class without an upper bound has width 0: its midpoint is its
// lower bound.
TEST(Grouped, LoneClassWithoutUpperBound) {
    auto c = Grouped({{7, 4, ""}});
    ExpectFindings(*c, {false, false, false});
    EXPECT_EQ(c->Stats().n, 4);
    EXPECT_DOUBLE_EQ(c->Stats().mean, 7);
    EXPECT_DOUBLE_EQ(c->Stats().min, 7);
    EXPECT_DOUBLE_EQ(c->Stats().max, 7);
    EXPECT_DOUBLE_EQ(c->Stats().range, 0);
}

TEST(Grouped, NegativeCountsCountAsNone) {
    // The -5 row is left out: midpoints 5 and 25, two each, give n 4 and mean (10 + 50) / 4 = 15.
    auto c = Grouped({{0, 2, "10"}, {10, -5, "20"}, {20, 2, "30"}});
    EXPECT_EQ(c->Stats().n, 4);
    EXPECT_DOUBLE_EQ(c->Stats().mean, 15);
    EXPECT_EQ(c->Stats().rowsWithCount, 2);

    auto none = Grouped({{0, -1, "10"}, {10, 0, "20"}});
    EXPECT_TRUE(none->Stats().groupNoCounts);
    EXPECT_EQ(none->Stats().n, 0);
}

TEST(Grouped, WithoutCountsThereIsNoData) {
    auto c = Grouped({{0, 0, "10"}, {15, 0, "20"}});
    EXPECT_TRUE(c->Stats().groupNoCounts);
    // 10 to 15 is a gap, yet no gap is reported while no class has a count.
    EXPECT_FALSE(c->Stats().groupGap);
    EXPECT_EQ(c->Stats().n, 0);
    EXPECT_DOUBLE_EQ(c->Stats().mean, 0);
    QString cautions;
    // With no counts nothing is written, not even the general caution about approximations.
    c->WriteGroupCautions(cautions);
    EXPECT_TRUE(cautions.isEmpty());
}

TEST(Grouped, Cautions) {
    // Widths 10, 15 and 5 are uneven, 5 lies below the first upper bound 10 (overlap), and 20 to
    // 25 is a gap, so every caution appears, in the order checked below.
    auto c = Grouped({{0, 1, "10"}, {5, 1, "20"}, {25, 1, "30"}});
    QString cautions;
    c->WriteGroupCautions(cautions);
    EXPECT_EQ(
        cautions,
        QStringLiteral("Caution! Summary statistics for grouped data are approximations.\r\n\r\n"
                       "Caution! There is a gap in the groups.\r\n\r\n"
                       "Error! Some of groups overlap.  The following statistics will be "
                       "incorrect.\r\n\r\n"
                       "Caution! The groups are not a consistent width.\r\n\r\n"));

    // A column that is not of Group type gets no cautions at all.
    auto data = std::make_unique<QvStatColumn>();
    FillValues(*data, {1, 2});
    QString none;
    data->WriteGroupCautions(none);
    EXPECT_TRUE(none.isEmpty());
}

// The reports that work out percentiles keep to the midpoints, not the
// lower bounds the cells hold.
TEST(Grouped, ReportsUseTheMidpoints) {
    StatMethods methods(0, 0);
    auto c = Grouped({{0, 2, "10"}, {10, 3, "20"}, {20, 5, "30"}});
    QString out;
    QvStatRichText markup;
    c->WriteDecileReport(out, markup);
    // Each decile Dk is the percentile at 10k: D1 = P10 = 5, D2 = P20 = 13, D5 = 20, and D6 onward
    // land on the five observations of 25.
    EXPECT_TRUE(out.startsWith(u"n\t=\t10\r\n\r\nDeciles\r\nD#D1~\t=\t5\r\nD#D2~\t=\t13\r\n"))
        << out.toStdString();
    EXPECT_TRUE(out.endsWith(u"D#D5~\t=\t20\r\nD#D6~\t=\t25\r\nD#D7~\t=\t25\r\nD#D8~\t=\t25\r\n"
                             u"D#D9~\t=\t25\r\nD#D10~\t=\t25\r\n"))
        << out.toStdString();

    out.clear();
    c->WriteFullReport(out, markup);
    EXPECT_TRUE(out.contains(u"Mean\t\t\t=\t18\r\n"));
    // Harmonic mean over the midpoints: 10 / (2/5 + 3/15 + 5/25) = 10 / 0.8 = 12.5.
    EXPECT_TRUE(out.contains(u"Harmonic Mean\t\t=\t12.5\r\n"));
    EXPECT_TRUE(out.contains(u"Min\t\t\t=\t0\r\nMax\t\t\t=\t30\r\n"));
    EXPECT_TRUE(out.contains(u"P#D100~\t\t\t=\t25\r\n"));
    // Writing the reports leaves the column's statistics as they were.
    EXPECT_EQ(c->Stats().n, 10);
    EXPECT_DOUBLE_EQ(c->Stats().mean, 18);
}

} // namespace
