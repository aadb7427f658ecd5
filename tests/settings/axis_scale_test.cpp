#include "settings/axis_scale.h"
#include "settings/step_tables.h"
#include "text/number_text.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The readings of the three users: the function graph (the closing entry
// ends the table), the graph dialog's automatic steps (the same, but a range
// that is not a number takes the first candidate) and the statistics axis
// (on by decades past 10000000).
const QvStepTable kGraph = kAxisStepTable;
const QvStepTable kDialog{AxisStepTexts, QvStepTable::End::Closing, true};
const QvStepTable kDialogDegrees{DegreeStepTexts, QvStepTable::End::Closing, true};
const QvStepTable kDialogRadians{RadianStepTexts, QvStepTable::End::Closing, true};
const QvStepTable kStatistics = kAxisStepSeries;

QString Zeros(const char* lead, int zeros) {
    return QLatin1String(lead) + QString(zeros, QLatin1Char('0'));
}

const QString kClosing = Zeros("1", 26);

TEST(AxisScale, StepsAndTheirTicks) {
    struct Case {
        double low, high;
        const QvStepTable* table;
        int room;
        QString major, minor;
        // The ticks of the major step from low to high; none when first > last.
        long long first, last;
    };
    const Case cases[] = {
        // The function graph: a twelfth of the range.
        // 20 / 12 = 1.67: 1 is not above it, 2 is; two entries down is 0.5.
        // Ticks -10 / 2 = -5 to 10 / 2 = 5.
        {-10, 10, &kGraph, 12, "2", "0.5", -5, 5},
        // 7.3 / 12 = 0.61: 0.5 no, 1 yes; two down 0.2.  Ticks 0 to 7.
        {0, 7.3, &kGraph, 12, "1", "0.2", 0, 7},
        // 12 / 12 = 1 exactly: 1 is not above 1, so 2.  Ticks 0 to 6.
        {0, 12, &kGraph, 12, "2", "0.5", 0, 6},
        // 0.09 / 12 = 0.0075: 0.005 no, 0.01 yes; two down 0.002.  Ticks
        // 3.01 / 0.01 = 301 to 3.1 / 0.01 = 310.
        {3.01, 3.1, &kGraph, 12, "0.01", "0.002", 301, 310},
        // An empty or backward range: the first candidate, 0.005.  Ticks of
        // a backward range: first 1 (0.005 >= 0.005), last -1: none.
        {0, 0, &kGraph, 12, "0.005", "0.001", 0, 0},
        {0.005, -0.005, &kGraph, 12, "0.005", "0.001", 1, -1},
        // 1e40 / 12 is above every real entry: the closing entry 10^26, and
        // 5000000 two below it.  Ticks 0 to 1e40 / 1e26 = 10^14.
        {0, 1e40, &kGraph, 12, kClosing, "5000000", 0, 100000000000000},
        // Nothing is above a target that is not a number: the closing entry.
        {0, kNaN, &kGraph, 12, kClosing, "5000000", 1, 0},

        // The graph dialog reads the same way, except for that last case.
        // 360 / 12 = 30 degrees: 30 is not above it, 45 is; two down 15.
        // Ticks 0 to 8.
        {0, 360, &kDialogDegrees, 12, "45", "15", 0, 8},
        // 6 / 12 = 0.5: pi/6 = 0.524 is the first above it; pi/18 two down.
        // Ticks 0 to 6 / 0.5236 = 11.46: 11.
        {0, 6, &kDialogRadians, 12, "pi/6", "pi/18", 0, 11},
        // 2 / 12 = 0.167: 0.1 no, 0.2 yes; two down 0.05.  Ticks -1 / 0.2
        // = -5 to 5.
        {-1, 1, &kDialog, 12, "0.2", "0.05", -5, 5},
        {0, kNaN, &kDialog, 12, "0.005", "0.001", 1, 0},

        // The statistics axis: an eighth of the range.
        // 97 / 8 = 12.1: 10 no, 20 yes; two down 5.  Ticks 0 to 4.
        {0, 97, &kStatistics, 8, "20", "5", 0, 4},
        // 0.7 / 8 = 0.0875: 0.05 no, 0.1 yes; two down 0.02.  Ticks 0.2 /
        // 0.1 = 2 to 9.
        {0.2, 0.9, &kStatistics, 8, "0.1", "0.02", 2, 9},
        // 4e9 / 8 = 5e8: the table stops at 10000000 and goes on 2e7, 5e7,
        // 1e8, 2e8, 5e8 (not above), 1e9; two down 2e8.  Ticks 0 to 4.
        {0, 4e9, &kStatistics, 8, "1000000000", "200000000", 0, 4},
        // 1.2e12 / 8 = 1.5e11: 1e11 no, 2e11 yes; two down 5e10.  Ticks 0
        // to 6.
        {0, 1.2e12, &kStatistics, 8, Zeros("2", 11), Zeros("5", 10), 0, 6},
        // 1e308 / 8 = 1.25e307: 1e307 no, 2e307 yes; two down 5e306.
        // Ticks 0 to 1e308 / 2e307 = 5.
        {0, 1e308, &kStatistics, 8, Zeros("2", 307), Zeros("5", 306), 0, 5},
        // Over one slot 1.5e308: 1e308 is not above it and 2e308 is no
        // finite number, so no step.
        {0, 1.5e308, &kStatistics, 1, "", "", 1, 0},
        // A range that is not finite gets no step, whichever way it runs.
        {0, kInf, &kStatistics, 8, "", "", 1, 0},
        {0, -kInf, &kStatistics, 8, "", "", 1, 0},
        {0, kNaN, &kStatistics, 8, "", "", 1, 0},
        // The graph's table takes the first candidate for the same range.
        {0, -kInf, &kGraph, 12, "0.005", "0.001", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high << " over " << c.room);
        const QvAxisScale scale(c.low, c.high);
        const QvStepChoice steps = scale.Steps(*c.table, c.room);
        EXPECT_EQ(steps.major, c.major);
        EXPECT_EQ(steps.minor, c.minor);
        const double major = steps.major.isEmpty() ? 0.0 : QvTextToDouble(steps.major);
        const QvTickSpan ticks = scale.Ticks(major);
        if (c.first > c.last) {
            EXPECT_TRUE(ticks.IsEmpty());
            EXPECT_EQ(ticks.Count(), 0);
        } else {
            EXPECT_EQ(ticks.first, c.first);
            EXPECT_EQ(ticks.last, c.last);
            EXPECT_EQ(ticks.Count(), c.last - c.first + 1);
        }
    }
}

TEST(AxisScale, TheStatisticsSeriesGoesOnByDecades) {
    // Entry 30 is the table's 10000000; then 2e7, 5e7, 1e8, 2e8, 5e8, 1e9.
    EXPECT_EQ(QvAxisScale::Entry(kStatistics, 30), "10000000");
    EXPECT_EQ(QvAxisScale::Entry(kStatistics, 31), "20000000");
    EXPECT_EQ(QvAxisScale::Entry(kStatistics, 32), "50000000");
    EXPECT_EQ(QvAxisScale::Entry(kStatistics, 33), "100000000");
    EXPECT_EQ(QvAxisScale::Entry(kStatistics, 36), "1000000000");
}

TEST(AxisScale, FirstAndLastTick) {
    using Rule = QvAxisScale::FirstTick;
    struct Case {
        double step, low, high;
        Rule rule;
        long long first, last; // none when first > last
    };
    const Case cases[] = {
        // -2 * 1 is the first multiple not below -2.5, 3 the last not above
        // 3.5.
        {1, -2.5, 3.5, Rule::Exact, -2, 3},
        // Ends on ticks are ticks.
        {2, -4, 6, Rule::Exact, -2, 3},
        // In doubles 3 * 0.1 is 0.30000000000000004, above 0.3: 3 is the
        // first; 7 * 0.1 is 0.7000000000000001, above 0.7: 6 is the last.
        {0.1, 0.3, 0.7, Rule::Exact, 3, 6},
        // -1.7 / 0.1 rounds to -17, but -17 * 0.1 is -1.7000000000000002,
        // below -1.7: the first tick is -16, while the quotient rule keeps
        // ceil(-17) = -17.
        {0.1, -1.7, -1.6, Rule::Exact, -16, -16},
        {0.1, -1.7, -1.6, Rule::Quotient, -17, -16},
        // -4.3 / 0.1 is -42.99999999999999, ceil -42; yet -43 * 0.1 is -4.3
        // exactly, so the first tick is -43.
        {0.1, -4.3, -4.2, Rule::Exact, -43, -42},
        {0.1, -4.3, -4.2, Rule::Quotient, -42, -42},
        // The halves a graph draws: upward from step itself (k = 1), and
        // downward to -step (k = -1).
        {2, 2, 7, Rule::Exact, 1, 3},
        {2, -5, -2, Rule::Exact, -2, -1},
        // A range between two ticks has none: 1.2 .. 1.8 with step 1.
        {1, 1.2, 1.8, Rule::Exact, 2, 1},
        // No usable step: none.
        {0, -1, 1, Rule::Exact, 1, 0},
        {-1, -1, 1, Rule::Exact, 1, 0},
        {kNaN, -1, 1, Rule::Exact, 1, 0},
        {kInf, -1, 1, Rule::Exact, 1, 0},
        // An end that is not a number, or 2^53 steps from 0, gives none;
        // just inside that every tick is counted.
        {1, kNaN, 1, Rule::Exact, 1, 0},
        {1, 0, 9007199254740992.0, Rule::Exact, 1, 0},
        {1, 0, 9007199254740991.0, Rule::Exact, 0, 9007199254740991},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " over " << c.low << " .. " << c.high);
        const QvTickSpan ticks = QvAxisScale(c.low, c.high).Ticks(c.step, c.rule);
        if (c.first > c.last) {
            EXPECT_TRUE(ticks.IsEmpty());
        } else {
            EXPECT_EQ(ticks.first, c.first);
            EXPECT_EQ(ticks.last, c.last);
        }
    }
}

// A typed end holds every step its text reaches, counted exactly from the
// texts; an end that was not typed, or whose text is not what its value
// was read from, is compared in doubles.  Expected by hand.
TEST(AxisScale, TypedEndsHoldTheirLastStep) {
    struct Case {
        double low, high;
        const char *lowText, *highText;
        double step;
        const char* stepText;
        long long first, last;
    } cases[] = {
        // 3 * 0.1 and 7 * 0.1 lie past 0.3 and 0.7 in doubles, yet both are
        // steps the range holds.
        {0.3, 0.7, "0.3", "0.7", 0.1, "0.1", 3, 7},
        {-0.7, -0.3, "-0.7", "-0.3", 0.1, "0.1", -7, -3},
        {0.3, 0.7, "3/10", "7/10", 0.1, "1/10", 3, 7},
        {0, 0.3, "0", "0.3", 0.05, "0.05", 0, 6},
        // Just short of a step, and just past one.
        {-0.29, 0.29, "-0.29", "0.29", 0.1, "0.1", -2, 2},
        {-0.31, 0.31, "-0.31", "0.31", 0.1, "0.1", -3, 3},
        // Not typed: the doubles decide.
        {-0.7, 0.7, "", "", 0.1, "0.1", -6, 6},
        // Texts the values were not read from.
        {0.3, 0.25, "0.3", "0.3", 0.1, "0.1", 3, 2},
        {-0.7, 0.7, "-0.7", "0.7", 0.1, "0.2", -6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lowText << " .. " << c.highText << " by " << c.stepText);
        const QvTypedRange range{c.low, c.high, QString::fromLatin1(c.lowText),
                                 QString::fromLatin1(c.highText)};
        const QvTickSpan ticks = range.Held(c.step, QString::fromLatin1(c.stepText)).Ticks(c.step);
        EXPECT_EQ(ticks.first, c.first);
        EXPECT_EQ(ticks.last, c.last);
    }
}

// Labels that would run into each other are written at every k-th step,
// k the first of 1, 2, 5, 10, ... that keeps them apart.  Labels evenly
// spaced (`spacing` device units a step, each `length` long along the
// axis, `gap` kept between them) for the steps from..to, 0 left out unless
// `zero`, given upwards and then downwards as the graphs count them;
// expected by hand: two neighbours n steps apart need n * spacing >=
// length + gap.
TEST(AxisScale, LabelsStandApart) {
    struct Case {
        long long from, to;
        bool zero;
        int spacing, length, gap;
        const char* written; // the ks written, lowest first
    } cases[] = {
        {1, 5, false, 100, 50, 10, "1 2 3 4 5"},
        {1, 10, false, 30, 50, 10, "2 4 6 8 10"}, // 60 >= 60
        {1, 10, false, 30, 50, 11, "5 10"},       // 60 < 61, 150 >= 61
        {0, 10, true, 10, 50, 0, "0 5 10"},
        {-10, 10, true, 5, 50, 0, "-10 0 10"},
        // Every stride from 5 on leaves none of -4..4 but 0, which is not
        // there: the leftmost of stride 2.
        {-4, 4, false, 10, 50, 0, "-4"},
        {1, 1, false, 10, 50, 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " every " << c.spacing);
        std::vector<QvAxisLabel> labels;
        for (long long k = std::max(c.from, 1LL); k <= c.to; ++k)
            labels.push_back({k, int(k) * c.spacing, c.length});
        for (long long k = std::min(c.to, c.zero ? 0LL : -1LL); k >= c.from; --k)
            labels.push_back({k, int(k) * c.spacing, c.length});
        const std::vector<bool> write = QvLabelsApart(labels, c.gap);
        ASSERT_EQ(write.size(), labels.size());
        std::vector<long long> written;
        for (size_t i = 0; i < labels.size(); ++i)
            if (write[i])
                written.push_back(labels[i].k);
        std::sort(written.begin(), written.end());
        QStringList words;
        for (long long k : written)
            words << QString::number(k);
        EXPECT_EQ(words.join(u' ').toStdString(), c.written);
    }
    EXPECT_TRUE(QvLabelsApart({}, 10).empty());
}

// A range typed or shown as decimals weighs each step against (high - low)
// / room as the decimals give it, where the doubles' difference falls a
// rounding short: a target that is a step exactly takes the step above it.
// Targets by hand, checked with Python's fractions (Fraction("6.6") - 5) / 8
// = 1/5; the doubles' quotients by Python's floats.
TEST(AxisScale, TypedRangesWeighTheirStepsExactly) {
    struct Case {
        double low, high;
        const char *lowText, *highText;
        const QvStepTable* table;
        int room;
        const char *major, *minor;
    } cases[] = {
        // 1.6 / 8 = 0.2 exactly (doubles 0.19999999999999996): 0.5 and
        // 0.1, not 0.2 and 0.05.
        {5, 6.6, "5", "6.6", &kStatistics, 8, "0.5", "0.1"},
        // 1.6 / 8 = 0.2 (doubles 0.19999999999999998).
        {0.1, 1.7, "0.1", "1.7", &kStatistics, 8, "0.5", "0.1"},
        // 8 / 8 = 1 (doubles 0.9999999999999999): 2 and 0.5.
        {0.2, 8.2, "0.2", "8.2", &kStatistics, 8, "2", "0.5"},
        // The function graph's table: 1.2 / 12 = 0.1 (doubles
        // 0.09999999999999998): 0.2 and 0.05.
        {-4.8, -3.6, "-4.8", "-3.6", &kGraph, 12, "0.2", "0.05"},
        // Where the doubles agree with the decimals: 97 / 8 = 12.125.
        {0, 97, "0", "97", &kStatistics, 8, "20", "5"},
        // Without texts, or with one the value was not read from, the
        // doubles decide.
        {5, 6.6, "", "", &kStatistics, 8, "0.2", "0.05"},
        {5, 6.6, "5", "6.61", &kStatistics, 8, "0.2", "0.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lowText << " .. " << c.highText << " over " << c.room);
        const QvTypedRange range{c.low, c.high, QString::fromLatin1(c.lowText),
                                 QString::fromLatin1(c.highText)};
        const QvStepChoice steps = range.Steps(*c.table, c.room);
        EXPECT_EQ(steps.major, QString::fromLatin1(c.major));
        EXPECT_EQ(steps.minor, QString::fromLatin1(c.minor));
    }
}

} // namespace
