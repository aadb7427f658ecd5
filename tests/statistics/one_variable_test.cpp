// Moments, order statistics, percentiles and modes of a column, weighted by
// the cells' counts.
#include "stat_test_support.h"

#include "statistics/stat_grid_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// 2, 4, 4, 5, 7, 9, 10, 12, 13, 15, 18, 21 as twelve rows of count 1, and
// with the 4 as one row of count 2 (in another row order): both are the
// same twelve observations.
std::unique_ptr<QvStatColumn> TwelveValues(bool weighted) {
    auto c = std::make_unique<QvStatColumn>();
    if (weighted)
        FillCounted(*c, {{21, 1},
                         {4, 2},
                         {2, 1},
                         {5, 1},
                         {7, 1},
                         {9, 1},
                         {10, 1},
                         {12, 1},
                         {13, 1},
                         {15, 1},
                         {18, 1}});
    else
        FillValues(*c, {2, 4, 4, 5, 7, 9, 10, 12, 13, 15, 18, 21});
    return c;
}

class TwelveValuesTest : public ::testing::TestWithParam<bool> {};

// Expected values from the table, which Python's statistics module
// confirms (fmean, pvariance, pstdev, stdev, geometric_mean, median,
// quantiles(method="inclusive") for the interpolated percentiles); the
// discrete percentiles and the method 0 and 1 quartiles by hand.
TEST_P(TwelveValuesTest, MomentsMedianModeAndThirds) {
    StatMethods methods(0, 0);
    auto c = TwelveValues(GetParam());
    EXPECT_EQ(c->Stats().n, 12);
    EXPECT_DOUBLE_EQ(c->Stats().sum, 120);
    EXPECT_DOUBLE_EQ(c->Stats().sumSquares, 1594);
    EXPECT_DOUBLE_EQ(c->Stats().mean, 10);
    EXPECT_NEAR(c->Stats().variance, 32.833333333333, 1e-9);
    EXPECT_NEAR(c->Stats().sd, 5.730037812557, 1e-9);
    EXPECT_NEAR(c->Stats().sampleSD, 5.984829305685, 1e-9);
    EXPECT_NEAR(c->Stats().meanAbsDev, 4.833333333333, 1e-9);
    EXPECT_NEAR(c->Stats().productRoot, 8.175494219025, 1e-9);
    EXPECT_DOUBLE_EQ(c->Stats().median, 9.5);
    EXPECT_DOUBLE_EQ(c->Stats().min, 2);
    EXPECT_DOUBLE_EQ(c->Stats().max, 21);
    EXPECT_DOUBLE_EQ(c->Stats().range, 19);
    EXPECT_DOUBLE_EQ(c->Stats().lowerThirdMedian, 4);
    EXPECT_DOUBLE_EQ(c->Stats().upperThirdMedian, 16.5);
    EXPECT_EQ(c->Stats().mode.modeCount, 1);
    EXPECT_DOUBLE_EQ(c->Stats().mode.firstMode, 4);
    EXPECT_DOUBLE_EQ(c->Stats().mode.secondMode, 0);
}

TEST_P(TwelveValuesTest, QuartilesUnderEveryMethod) {
    struct Case {
        int quartile, percentile;
        double lower, upper;
    } cases[] = {{0, 0, 4.5, 14}, {1, 0, 4.5, 14}, {2, 0, 4.75, 13.5}, {2, 1, 4.5, 14}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "quartile " << k.quartile << " percentile " << k.percentile);
        StatMethods methods(k.quartile, k.percentile);
        auto c = TwelveValues(GetParam());
        EXPECT_DOUBLE_EQ(c->Stats().median, 9.5);
        EXPECT_NEAR(c->Stats().lowerQuartile, k.lower, 1e-12);
        EXPECT_NEAR(c->Stats().upperQuartile, k.upper, 1e-12);
        EXPECT_NEAR(c->Stats().iqr, k.upper - k.lower, 1e-12);
    }
}

TEST_P(TwelveValuesTest, PercentilesAndStanines) {
    const double interpolated[10] = {2, 2.88, 4, 4.53, 7.8, 11.2, 13.94, 17.37, 19.68, 21};
    const double discrete[10] = {2, 2, 4, 4, 7, 12, 15, 18, 21, 21};
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        StatMethods methods(0, method);
        auto c = TwelveValues(GetParam());
        EXPECT_NEAR(c->Stats().percentiles[10], 4, 1e-12);
        EXPECT_NEAR(c->Stats().percentiles[90], method == 0 ? 17.7 : 18, 1e-12);
        EXPECT_DOUBLE_EQ(c->Stats().percentiles[0], 2);
        EXPECT_DOUBLE_EQ(c->Stats().percentiles[100], 21);
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(c->Stats().stanineBounds[size_t(i)],
                        (method == 0 ? interpolated : discrete)[i], 1e-12)
                << "stanine bound " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(CountsOfOne, TwelveValuesTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(FourAsOneRowOfCountTwo, TwelveValuesTest, ::testing::Values(true));

// The worked table for 1 to 5 and 1 to 4 (methods: quartile 0, 1, 2 with
// interpolated and with discrete percentiles).
TEST(OneVariable, WorkedQuartileTable) {
    struct Case {
        int count, quartile, percentile;
        double median, lower, upper;
    } cases[] = {
        {5, 0, 0, 3, 1.5, 4.5},     {5, 1, 0, 3, 2, 4},       {5, 2, 0, 3, 2, 4},
        {5, 2, 1, 3, 2, 4},         {4, 0, 0, 2.5, 1.5, 3.5}, {4, 1, 0, 2.5, 1.5, 3.5},
        {4, 2, 0, 2.5, 1.75, 3.25}, {4, 2, 1, 2.5, 1.5, 3.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "1.." << k.count << " quartile " << k.quartile
                                        << " percentile " << k.percentile);
        StatMethods methods(k.quartile, k.percentile);
        QvStatColumn c;
        FillValues(c, k.count == 5 ? std::vector<double>{1, 2, 3, 4, 5}
                                   : std::vector<double>{1, 2, 3, 4});
        EXPECT_DOUBLE_EQ(c.Stats().median, k.median);
        EXPECT_DOUBLE_EQ(c.Stats().lowerQuartile, k.lower);
        EXPECT_DOUBLE_EQ(c.Stats().upperQuartile, k.upper);
    }
}

// Expected values from Python's statistics module (pstdev, stdev) and by
// hand (mean absolute deviation 6 / 5).
TEST(OneVariable, MomentsOfOneToFive) {
    QvStatColumn c;
    FillValues(c, {1, 2, 3, 4, 5});
    EXPECT_EQ(c.Stats().n, 5);
    EXPECT_DOUBLE_EQ(c.Stats().mean, 3);
    EXPECT_DOUBLE_EQ(c.Stats().variance, 2);
    EXPECT_NEAR(c.Stats().sd, 1.41421356, 1e-8);
    EXPECT_NEAR(c.Stats().sampleSD, 1.58113883, 1e-8);
    EXPECT_DOUBLE_EQ(c.Stats().meanAbsDev, 1.2);
    EXPECT_DOUBLE_EQ(c.Stats().range, 4);
}

// By hand, as Python's statistics.multimode sees them; three or more
// equally frequent values give no mode, and so does every value once.
TEST(OneVariable, Modes) {
    struct Case {
        std::vector<double> values;
        int count;
        double first, second;
    } cases[] = {
        {{1, 1, 2, 3}, 1, 1, 0},
        {{3, 2, 1, 2, 1}, 2, 1, 2},
        {{1, 1, 2, 2, 3, 3}, 0, 0, 0},
        {{1, 2, 3}, 0, 0, 0},
    };
    for (const Case& k : cases) {
        QvStatColumn c;
        FillValues(c, k.values);
        EXPECT_EQ(c.GetMode().modeCount, k.count);
        EXPECT_DOUBLE_EQ(c.Stats().mode.firstMode, k.first);
        EXPECT_DOUBLE_EQ(c.Stats().mode.secondMode, k.second);
    }
}

// A row of 4 with count 3 is three rows of 4 in every statistic.
TEST(OneVariable, CountIsRepetition) {
    for (int quartile : {0, 1, 2}) {
        StatMethods methods(quartile, 1);
        QvStatColumn weighted, repeated;
        FillCounted(weighted, {{1, 1}, {4, 3}, {9, 1}});
        FillValues(repeated, {1, 4, 4, 4, 9});
        EXPECT_EQ(weighted.Stats().n, repeated.Stats().n);
        EXPECT_DOUBLE_EQ(weighted.Stats().sd, repeated.Stats().sd);
        EXPECT_DOUBLE_EQ(weighted.Stats().median, repeated.Stats().median);
        EXPECT_DOUBLE_EQ(weighted.Stats().lowerQuartile, repeated.Stats().lowerQuartile);
        EXPECT_DOUBLE_EQ(weighted.Stats().upperQuartile, repeated.Stats().upperQuartile);
        EXPECT_EQ(weighted.Stats().percentiles, repeated.Stats().percentiles);
        EXPECT_EQ(weighted.GetMode().firstMode, 4);
    }
}

// Values far from 0 against their spread: the naive sum of squares would
// make 1000000.1 three times slightly negative or positive and lose the
// fourth digit of the variance below.
TEST(OneVariable, VarianceKeepsItsDigits) {
    QvStatColumn c;
    FillValues(c, {0.1, 0.1, 0.1});
    EXPECT_EQ(c.Stats().sd, 0.0);
    EXPECT_EQ(c.Stats().sampleSD, 0.0);
    FillValues(c, {1000000.1, 1000000.1, 1000000.1});
    EXPECT_EQ(c.Stats().sd, 0.0);
    EXPECT_EQ(c.Stats().variance, 0.0);
    // Expected from Python's statistics.pvariance and stdev (exact on the
    // stored doubles).
    FillValues(c, {1000000.1, 1000000.3, 1000000.6, 1000000.8, 1000000.9});
    EXPECT_NEAR(c.Stats().variance, 0.09040000000726432, 1e-10);
    EXPECT_NEAR(c.Stats().sampleSD, 0.3361547262929385, 1e-10);
}

TEST(OneVariable, ProductRoot) {
    QvStatColumn c;
    // The cube root of 1e20 (10^(20/3), by hand) whatever the row order.
    for (const std::vector<double>& order :
         {std::vector<double>{1e60, 1e60, 1e-100}, std::vector<double>{1e-100, 1e60, 1e60}}) {
        FillValues(c, order);
        EXPECT_NEAR(c.Stats().productRoot / 4641588.833612782, 1.0, 1e-12);
    }
    // A 0, or a negative product, has no root; two negatives make 16.
    FillValues(c, {3, 0, 5});
    EXPECT_EQ(c.Stats().productRoot, 0.0);
    FillValues(c, {-2, 8});
    EXPECT_EQ(c.Stats().productRoot, 0.0);
    FillValues(c, {-2, -8});
    EXPECT_DOUBLE_EQ(c.Stats().productRoot, 4.0);
    // A product above 1e100 gives none, whatever comes after it.
    for (const std::vector<double>& order :
         {std::vector<double>{1e200, 1e200}, std::vector<double>{1e60, 1e60, 1e-10},
          std::vector<double>{1e-10, 1e60, 1e60}}) {
        FillValues(c, order);
        EXPECT_EQ(c.Stats().productRoot, 0.0);
    }
    // Just below the limit, a root.
    FillValues(c, {1e50, 1e49});
    EXPECT_NEAR(c.Stats().productRoot / 3.1622776601683794e49, 1.0, 1e-12);
}

// An interpolated percentile is the exact a + (b - a) r / 100 at the exact
// position k (n - 1) / 100, rounded once: the double nearest it.  Worked
// in doubles, P100 of 1 .. 29 and 10^7 was 9999999.99999996 and P99
// 7100008.40999997.  Expected: Python's float() of the fractions.Fraction
// a + (b - a) * Fraction(r, 100) over the ascending doubles.
TEST(OneVariable, InterpolatedPercentilesAreRoundedOnce) {
    StatMethods methods(0, 0);
    std::vector<double> toTenMillion;
    for (int i = 1; i <= 29; ++i)
        toTenMillion.push_back(i);
    toTenMillion.push_back(1e7);
    struct Case {
        std::vector<double> values;
        std::vector<std::pair<int, double>> percentiles;
    } const cases[] = {
        {toTenMillion,
         {{96, 28.84}, {97, 1300025.23}, {98, 4200016.82}, {99, 7100008.41}, {100, 10000000.0}}},
        {{1e15, 1, 2, 1e15},
         {{36, 80000000000001.84}, {42, 260000000000001.47}, {59, 770000000000000.5}}},
        {{1354591.1, 47938788.9, 67868812.5, 4345634.8, 41199069.9, 89931646.0},
         {{23, 9873650.065},
          {36, 33828382.879999995},
          {59, 47601802.949999996},
          {96, 85519079.3},
          {97, 86622220.975}}},
        {{99733699.5, 1275652.7, 17056327.3, 11251565.6, 20721218.4, 19108281.7},
         {{10, 6263609.149999999}, {96, 83931203.28}, {97, 87881827.335}, {98, 91832451.39}}},
    };
    for (const Case& k : cases) {
        QvStatColumn c;
        FillValues(c, k.values);
        const QvStatSummary& s = c.Stats();
        for (const auto& [at, expected] : k.percentiles)
            EXPECT_EQ(s.percentiles[size_t(at)], expected) << "P" << at << " of " << k.values[0];
        // The top stanine's bound is P100, the maximum.
        EXPECT_EQ(s.stanineBounds[9], s.max);
    }
}

// Interpolated P100 is the maximum for every n, also where the position
// (n - 1) * 100 / 100 rounds above n - 1.
TEST(OneVariable, InterpolatedEndsAreMinimumAndMaximum) {
    StatMethods methods(0, 0);
    for (int count : {2, 8, 15, 29, 56, 500}) {
        QvStatColumn c;
        std::vector<double> values;
        for (int i = 1; i <= count; ++i)
            values.push_back(i);
        FillValues(c, values);
        EXPECT_EQ(c.Stats().percentiles[0], 1.0) << count;
        EXPECT_EQ(c.Stats().percentiles[100], double(count)) << count;
    }
    // Discrete whole positions average two neighbours: P50 of 1 2 3 4.
    StatMethods discrete(0, 1);
    QvStatColumn c;
    FillValues(c, {1, 2, 3, 4});
    EXPECT_DOUBLE_EQ(c.Stats().percentiles[50], 2.5);
}

TEST(OneVariable, FewObservations) {
    StatMethods methods(0, 0);
    QvStatColumn c;
    // One observation: its own median and quartiles, no sample spread.
    FillCounted(c, {{7, 1}});
    EXPECT_EQ(c.Stats().median, 7.0);
    EXPECT_EQ(c.Stats().lowerQuartile, 7.0);
    EXPECT_EQ(c.Stats().sampleSD, 0.0);
    // Two: no outer thirds; quartiles are the two values (by hand).
    FillValues(c, {3, 7});
    EXPECT_EQ(c.Stats().median, 5.0);
    EXPECT_EQ(c.Stats().lowerQuartile, 3.0);
    EXPECT_EQ(c.Stats().upperQuartile, 7.0);
    EXPECT_EQ(c.Stats().lowerThirdMedian, 0.0);
    EXPECT_EQ(c.Stats().upperThirdMedian, 0.0);
    EXPECT_EQ(c.Stats().ValueAt(-1), QvStatEmpty);
    EXPECT_EQ(c.Stats().ValueAt(2), QvStatEmpty);
    EXPECT_EQ(c.Stats().ValueAt(1), 7.0);
    // None: n 0, no product root, the rest untouched.
    FillValues(c, {});
    EXPECT_EQ(c.Stats().n, 0);
    EXPECT_EQ(c.Stats().productRoot, 0.0);
}

// Observations that all sit in one row are all that one value, so it is
// the median, both quartiles, the medians of the outer thirds (from three
// observations on) and the ends, under every method, and the IQR is 0.
// Expected by hand; R agrees: fivenum(rep(4, 3)) is 4 4 4 4 4 and
// quantile(rep(4, 3), c(.25, .75)) is 4 4.  Rows with a count of 0 hold no
// observation.
TEST(OneVariable, OneRowHoldsEveryQuartile) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<double, int>> rows;
        double value;
    } const cases[] = {
        {"5 once", {{5, 1}}, 5},
        {"4 three times", {{4, 3}}, 4},
        {"-2.5 twice", {{-2.5, 2}}, -2.5},
        {"7 seven times between rows of count 0", {{1, 0}, {7, 7}, {9, 0}}, 7},
        {"6 four times below an empty row", {{QvStatEmpty, 2}, {6, 4}}, 6},
    };
    const std::pair<int, int> methods[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    for (const auto& [quartile, percentile] : methods) {
        StatMethods set(quartile, percentile);
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message()
                         << k.name << ", quartile " << quartile << " percentile " << percentile);
            QvStatColumn c;
            FillCounted(c, k.rows);
            const QvStatSummary& s = c.Stats();
            EXPECT_EQ(s.median, k.value);
            EXPECT_EQ(s.lowerQuartile, k.value);
            EXPECT_EQ(s.upperQuartile, k.value);
            EXPECT_EQ(s.iqr, 0.0);
            EXPECT_EQ(s.min, k.value);
            EXPECT_EQ(s.max, k.value);
            EXPECT_EQ(s.range, 0.0);
            EXPECT_EQ(s.percentiles[25], k.value);
            EXPECT_EQ(s.percentiles[75], k.value);
            // Fewer than three observations have no outer thirds.
            const double third = s.n >= 3 ? k.value : 0.0;
            EXPECT_EQ(s.lowerThirdMedian, third);
            EXPECT_EQ(s.upperThirdMedian, third);
        }
    }
}

// An empty cell keeps no count, so it adds nothing; empty cells sort last,
// so the minimum is the first value and the maximum is found below them.
TEST(OneVariable, EmptyCellsCountNothing) {
    QvStatColumn c;
    FillCounted(c, {{5, 1}, {QvStatEmpty, 4}, {2, 1}, {9, 1}});
    EXPECT_EQ(c.Cell(1).count, 0);
    EXPECT_EQ(c.Stats().n, 3);
    EXPECT_EQ(c.Stats().filledCount, 3);
    EXPECT_EQ(c.Stats().lastFilledRow, 4);
    EXPECT_EQ(c.Stats().min, 2.0);
    EXPECT_EQ(c.Stats().max, 9.0);
    EXPECT_EQ(c.Stats().sorted[3].value, QvStatEmpty);
}

// Values above the empty value (1000000000001.2) are values like any other:
// they sort among the filled cells, and the empty cells come after them.
// Expected by hand: min and max are the smallest and largest values, range
// their difference in doubles (1e60 - 1e-60 rounds to 1e60), mean the sum
// over the count.
TEST(OneVariable, ValuesAboveTheEmptyValueSortBeforeTheEmptyCells) {
    StatMethods methods(0, 0);
    struct Case {
        std::vector<double> values; // QvStatEmpty for an empty row
        double min, max, range, mean, p100;
    } const cases[] = {
        {{2e12, 3e12}, 2e12, 3e12, 1e12, 2.5e12, 3e12},
        {{3e12, QvStatEmpty, 2e12}, 2e12, 3e12, 1e12, 2.5e12, 3e12},
        {{1e60, 1e60, 1e-60}, 1e-60, 1e60, 1e60, 2e60 / 3, 1e60},
        {{5, QvStatEmpty, 1e13, -1e13}, -1e13, 1e13, 2e13, 5.0 / 3, 1e13},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.values.size());
        QvStatColumn c;
        FillValues(c, k.values);
        EXPECT_EQ(c.Stats().min, k.min);
        EXPECT_EQ(c.Stats().max, k.max);
        EXPECT_EQ(c.Stats().range, k.range);
        EXPECT_DOUBLE_EQ(c.Stats().mean, k.mean);
        EXPECT_EQ(c.Stats().percentiles[100], k.p100);
        EXPECT_EQ(c.Stats().percentiles[0], k.min);
        // The filled rows first, ascending; then the empty ones.
        for (int i = 1; i < c.Stats().filledCount; ++i)
            EXPECT_LE(c.Stats().sorted[size_t(i - 1)].value, c.Stats().sorted[size_t(i)].value)
                << i;
        for (int i = c.Stats().filledCount; i < QvStatColumn::Rows; ++i)
            ASSERT_EQ(c.Stats().sorted[size_t(i)].value, QvStatEmpty) << i;
    }
}

// A cell keeps the text it was typed as; two cells holding numbers order by
// value alone, however their texts read.  Typed through the grid, then
// worked out live, after the data set is saved and loaded, and by a sorted
// copy.  Expected by hand (Python: sorted(), statistics.median of the
// whole and of each half; the median is left out of both halves, the
// default method): E sorts 999999999999, 1234567890123, 1500000000000,
// 2000000000000, 3250000000000, 50000000000000, so median 1750000000000,
// LQ 1234567890123, UQ 3250000000000, IQR 2015432109877, range
// 49000000000001; F holds 1000 and 1500: median 1250, range and IQR 500.
TEST(OneVariable, TypedNumbersOrderByValueWhateverTheirTexts) {
    StatMethods methods(0, 0);
    struct Case {
        std::vector<const char*> typed;
        std::vector<double> ascending;
        double median, lq, uq, iqr, range;
    } const cases[] = {
        {{"1500000000000", "2e12", "3250000000000", "999999999999", "1234567890123", "5e13"},
         {999999999999, 1234567890123, 1500000000000, 2000000000000, 3250000000000, 5e13},
         1750000000000,
         1234567890123,
         3250000000000,
         2015432109877,
         49000000000001},
        {{"1000", "1 500"}, {1000, 1500}, 1250, 1000, 1500, 500, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed[1]);
        constexpr int E = 4, Sorted = 6;
        auto data = LetteredData();
        QvStatGridSheet sheet(data.get());
        for (size_t r = 0; r < k.typed.size(); ++r) {
            sheet.SetText(int(r), E, QString::fromLatin1(k.typed[r]));
            sheet.StoreCell(int(r), E);
        }
        ASSERT_EQ(data->columns[E].Cell(1).text, QString::fromLatin1(k.typed[1]));
        auto check = [&](const QvStatColumn& c) {
            const QvStatSummary& s = c.Stats();
            for (size_t i = 0; i < k.ascending.size(); ++i)
                EXPECT_EQ(s.sorted[i].value, k.ascending[i]) << i;
            EXPECT_EQ(s.min, k.ascending.front());
            EXPECT_EQ(s.max, k.ascending.back());
            EXPECT_EQ(s.median, k.median);
            EXPECT_EQ(s.lowerQuartile, k.lq);
            EXPECT_EQ(s.upperQuartile, k.uq);
            EXPECT_EQ(s.iqr, k.iqr);
            EXPECT_EQ(s.range, k.range);
        };
        check(data->columns[E]);

        // Stored as typed, and read back the same way.
        const QByteArray bytes = Store(*data);
        auto loaded = std::make_unique<QvStatData>();
        Load(*loaded, bytes);
        EXPECT_EQ(loaded->columns[E].Cell(1).text, QString::fromLatin1(k.typed[1]));
        check(loaded->columns[E]);
        EXPECT_EQ(Store(*loaded), bytes);

        // The column formulas read the same ascending table.
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*loaded, Sorted, QStringLiteral("SORTCOL(E)")));
        for (size_t i = 0; i < k.ascending.size(); ++i)
            EXPECT_EQ(loaded->columns[Sorted].Cell(i).value, k.ascending[i]) << i;
    }
}

// Values so small that the squares of their deviations fall below the
// least doubles keep their spread.  Python's decimal at 60 digits on the
// doubles typed: 1e-160, 2e-160, 3e-160 has SD sqrt(2/3) * 1e-160 =
// 8.164965809277261e-161, sample SD 1e-160, mean absolute deviation
// 6.666666666666667e-161 and variance 6.665e-321 (a subnormal); 1e-200,
// 3e-200, 4e-200, 1e-200 has SD 1.2990381056766579e-200, sample SD
// 1.5e-200 and mean absolute deviation 1.25e-200.
TEST(OneVariable, ValuesNearTheLeastDoublesKeepTheirSpread) {
    StatMethods methods(0, 0);
    struct Case {
        std::initializer_list<double> values;
        double sd, sampleSD, meanAbsDev;
    } const cases[] = {
        {{1e-160, 2e-160, 3e-160}, 8.164965809277261e-161, 1e-160, 6.666666666666667e-161},
        {{1e-200, 3e-200, 4e-200, 1e-200}, 1.2990381056766579e-200, 1.5e-200, 1.25e-200},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(*k.values.begin());
        QvStatColumn c;
        FillValues(c, k.values);
        const QvStatSummary& s = c.Stats();
        EXPECT_NEAR(s.sd, k.sd, 1e-15 * k.sd);
        EXPECT_NEAR(s.sampleSD, k.sampleSD, 1e-15 * k.sampleSD);
        EXPECT_NEAR(s.meanAbsDev, k.meanAbsDev, 1e-15 * k.meanAbsDev);
    }
    QvStatColumn c;
    FillValues(c, {1e-160, 2e-160, 3e-160});
    EXPECT_NEAR(c.Stats().variance, 6.665e-321, 1e-323);
}

// Values near the largest double: the mean and the spreads are those of
// the values where they can be held, and a statistic beyond the largest
// double (a variance of about 1e615, a sum of 3.7e308) is infinite, never
// 0.  Expected values from Python's fractions: the exact sum, mean,
// variance (n and n - 1) and mean absolute deviation of the doubles typed,
// rounded to a double, and the roots through decimal at 60 digits.
TEST(OneVariable, ValuesNearTheLargestDoubleKeepTheirMeanAndSpread) {
    StatMethods methods(0, 0);
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double most = std::numeric_limits<double>::max();
    constexpr int M = 2147483647;
    struct Case {
        const char* name;
        std::initializer_list<std::pair<double, int>> rows;
        double sum, mean, variance, sd, sampleSD, meanAbsDev, median;
    } const cases[] = {
        {"1e308, 1e308, 1.7e308",
         {{1e308, 1}, {1e308, 1}, {1.7e308, 1}},
         inf,
         1.2333333333333333e+308,
         inf,
         3.2998316455372214e+307,
         4.04145188432738e+307,
         3.111111111111111e+307,
         1e308},
        {"1e308, -1e308, 0",
         {{1e308, 1}, {-1e308, 1}, {0, 1}},
         0,
         0,
         inf,
         8.16496580927726e+307,
         1e308,
         6.666666666666666e+307,
         0},
        {"1e308 and -1e308 twice each, and 0",
         {{1e308, 2}, {-1e308, 2}, {0, 1}},
         0,
         0,
         inf,
         8.944271909999158e+307,
         1e308,
         8e307,
         0},
        // The running sum overflows on the way to 5.
        {"1e308, 1e308, -1e308, -1e308, 5",
         {{1e308, 1}, {1e308, 1}, {-1e308, 1}, {-1e308, 1}, {5, 1}},
         5,
         1,
         inf,
         8.944271909999158e+307,
         1e308,
         8e307,
         5},
        {"1e300 and -1e300, 2^31 - 1 times each",
         {{1e300, M}, {-1e300, M}},
         0,
         0,
         inf,
         1e300,
         1.0000000001164153e+300,
         1e300,
         0},
        // The sample SD, sqrt(2) times the largest double, has no double.
        {"the largest double and its negative",
         {{most, 1}, {-most, 1}},
         0,
         0,
         inf,
         most,
         inf,
         most,
         0},
        {"the largest double three times", {{most, 3}}, inf, most, 0, 0, 0, 0, most},
        {"1.7e308, 1.6e308",
         {{1.7e308, 1}, {1.6e308, 1}},
         inf,
         1.6499999999999999e+308,
         inf,
         4.999999999999998e+306,
         7.071067811865473e+306,
         4.999999999999998e+306,
         1.6499999999999999e+308},
        // Half a deviation passes half the largest double, while the SDs
        // and the mean absolute deviation are below it.  With decimal at 60
        // digits, xs the four doubles as Decimals and m = sum(xs) / 4:
        // sqrt(sum((x - m) ** 2 for x in xs) / 4) = 1.36596131115253e308,
        // sqrt(sum((x - m) ** 2 for x in xs) / 3) = 1.57727626139306e308,
        // sum(abs(x - m) for x in xs) / 4 = 1.14884656743116e308; the
        // variance (1.87e616) and the sum (2e308) are beyond it.
        {"1e308, the largest double, 1e308 and the largest's negative",
         {{1e308, 1}, {most, 1}, {1e308, 1}, {-most, 1}},
         inf,
         5e307,
         inf,
         1.365961311152534e+308,
         1.5772762613930593e+308,
         1.1488465674311578e+308,
         1e308},
        // The mean keeps its digits; only the spread is scaled.
        {"1e200, -1e200, 1e-300",
         {{1e200, 1}, {-1e200, 1}, {1e-300, 1}},
         1e-300,
         3.3333333333333334e-301,
         inf,
         8.16496580927726e+199,
         1e200,
         6.666666666666667e+199,
         1e-300},
    };
    auto expectClose = [](double actual, double expected, const char* what) {
        if (std::isinf(expected) || expected == 0.0)
            EXPECT_EQ(actual, expected) << what;
        else
            EXPECT_NEAR(actual, expected, 1e-15 * std::fabs(expected)) << what;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QvStatColumn c;
        FillCounted(c, k.rows);
        const QvStatSummary& s = c.Stats();
        expectClose(s.sum, k.sum, "sum");
        expectClose(s.mean, k.mean, "mean");
        expectClose(s.variance, k.variance, "variance");
        expectClose(s.sd, k.sd, "SD");
        expectClose(s.sampleSD, k.sampleSD, "sample SD");
        expectClose(s.meanAbsDev, k.meanAbsDev, "mean absolute deviation");
        expectClose(s.median, k.median, "median");
    }

    // Interpolated percentiles between -1.7e308 and 1.7e308: P25 -8.5e307,
    // P50 0, P75 8.5e307 (by hand).
    QvStatColumn c;
    FillValues(c, {-1.7e308, 1.7e308});
    expectClose(c.Stats().percentiles[25], -8.5e307, "P25");
    expectClose(c.Stats().percentiles[50], 0.0, "P50");
    expectClose(c.Stats().percentiles[75], 8.5e307, "P75");
    EXPECT_EQ(c.Stats().range, inf);
}

// Every count a stored cell can hold (up to 2^31 - 1) counts in full, and
// so do their sums.  Expected values with Python's fractions and math:
// 1 and 3 each 2^31 - 1 times: n 4294967294, mean 2, median 2, population
// SD 1, sample SD sqrt(n / (n - 1)) = 1.0000000001164153, quartiles 1 and
// 3 (each half holds only ones or only threes), bimodal 1 and 3.  Two rows
// of 1 and 3 once more than 2^31 - 1 times: n 6442450942, the ones are the
// lower two thirds (median, LQ 1) and the only mode; mean 5/3 + 2/(3n)
// = 1.6666666668736272, SD 0.9428090416552349.
TEST(OneVariable, CountsBeyondTheIntRangeCountInFull) {
    StatMethods methods(0, 0);
    constexpr int M = 2147483647;
    QvStatColumn c;
    FillCounted(c, {{1, M}, {3, M}});
    EXPECT_EQ(c.Stats().n, 4294967294LL);
    EXPECT_EQ(c.Stats().sum, 8589934588.0);
    EXPECT_EQ(c.Stats().sumSquares, 21474836470.0);
    EXPECT_DOUBLE_EQ(c.Stats().mean, 2.0);
    EXPECT_DOUBLE_EQ(c.Stats().median, 2.0);
    EXPECT_DOUBLE_EQ(c.Stats().sd, 1.0);
    EXPECT_NEAR(c.Stats().sampleSD, 1.0000000001164153, 1e-15);
    EXPECT_EQ(c.Stats().lowerQuartile, 1.0);
    EXPECT_EQ(c.Stats().upperQuartile, 3.0);
    EXPECT_DOUBLE_EQ(c.Stats().percentiles[50], 2.0);
    EXPECT_EQ(c.Stats().percentiles[100], 3.0);
    EXPECT_EQ(c.Stats().mode.modeCount, 2);
    EXPECT_EQ(c.Stats().mode.firstMode, 1.0);
    EXPECT_EQ(c.Stats().mode.secondMode, 3.0);
    EXPECT_EQ(c.Stats().ValueAt(M - 1), 1.0);
    EXPECT_EQ(c.Stats().ValueAt(M), 3.0);

    FillCounted(c, {{1, M}, {3, M}, {1, M}, {3, 1}});
    EXPECT_EQ(c.Stats().n, 6442450942LL);
    EXPECT_NEAR(c.Stats().mean, 1.6666666668736272, 1e-14);
    EXPECT_NEAR(c.Stats().sd, 0.9428090416552349, 1e-14);
    EXPECT_EQ(c.Stats().median, 1.0);
    EXPECT_EQ(c.Stats().lowerQuartile, 1.0);
    EXPECT_EQ(c.Stats().upperQuartile, 3.0);
    EXPECT_EQ(c.Stats().mode.modeCount, 1);
    EXPECT_EQ(c.Stats().mode.firstMode, 1.0);
}

TEST(OneVariable, SortIsStableAndOrdersLabelsByTheirNumber) {
    QvStatColumn c;
    c.SetCell(0, {3, 1, {}});
    c.SetCell(1, {1, 1, QStringLiteral("first")});
    c.SetCell(2, {1, 1, QStringLiteral("second")});
    EXPECT_EQ(c.Stats().sorted[0].row, 1);
    EXPECT_EQ(c.Stats().sorted[1].row, 2);
    EXPECT_EQ(c.Stats().sorted[2].row, 0);
    EXPECT_FALSE(c.Stale());

    QvStatColumn labels;
    labels.type = QvStatColumn::Label;
    for (int i = 0; i < 3; ++i)
        labels.SetText(size_t(i), QString::number(3 - i) + QStringLiteral("/2"));
    EXPECT_EQ(labels.Stats().sorted[0].text, QStringLiteral("1/2"));
    EXPECT_EQ(labels.Stats().sorted[1].text, QStringLiteral("2/2"));
    EXPECT_EQ(labels.Stats().sorted[2].text, QStringLiteral("3/2"));
    EXPECT_TRUE(labels.Stats().sorted[3].text.isEmpty());

    // A group column orders by lower bound only.
    QvStatColumn group;
    group.type = QvStatColumn::Group;
    group.SetCell(0, {10, 2, QStringLiteral("9")});
    group.SetCell(1, {10, 1, QStringLiteral("1")});
    group.SetCell(2, {0, 1, QStringLiteral("10")});
    EXPECT_EQ(group.Stats().sorted[0].row, 2);
    EXPECT_EQ(group.Stats().sorted[1].row, 0);
    EXPECT_EQ(group.Stats().sorted[2].row, 1);
}

} // namespace
