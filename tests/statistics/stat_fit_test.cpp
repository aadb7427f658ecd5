// Two-variable fits: pairing, the seven models, their failures, predicted
// values and residuals, seasonal adjustment and generated data.
#include "stat_test_support.h"

#include "platform/crt_random.h"
#include "statistics/stat_data.h"
#include "statistics/stat_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int A = 0, B = 1;

struct Fixture {
    std::unique_ptr<QvStatData> data = std::make_unique<QvStatData>();
    std::unique_ptr<QvStatFit> fit = std::make_unique<QvStatFit>();
    std::unique_ptr<QvStatColumn> out = std::make_unique<QvStatColumn>();

    Fixture(const std::vector<double>& x, const std::vector<double>& y) {
        FillValues(data->columns[A], x);
        FillValues(data->columns[B], y);
        fit->SetData(data.get());
    }
    QvStatFitResult Calc(int model) {
        QvStatFitResult r;
        fit->Calc(r, A, B, model);
        return r;
    }
};

const std::vector<double> kNineX = {1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<double> kNineY = {2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1, 18.0};

// Expected values from the table; python3 gives the same by hand
// formulas (population moments of x and y, of ln x / ln y / 1/x for the
// transformed models, the quadratic's normal equations in exact fractions,
// the median-median line from medians of the outer thirds 3.9 and 16.1).
TEST(StatFit, SevenModelsOnNinePoints) {
    struct Row {
        int model;
        double a, b, cOrR;
    };
    const Row rows[] = {
        {QvStatFit::Linear, 0.0388888888889, 1.99666666667, 0.999592873458},
        {QvStatFit::Quadratic, 0.054761904762, 1.98800865801, 0.000865800866},
        {QvStatFit::Power, 2.05013666777, 0.986441960546, 0.999463431435},
        {QvStatFit::Exponential, 2.41044581708, 0.248246943792, 0.957685232676},
        {QvStatFit::Logarithmic, -0.296138905609, 7.25406199193, 0.95379564909},
        {QvStatFit::MedianMedian, -0.166666666667, 2.03333333333, NAN},
        {QvStatFit::Reciprocal, 14.9741901374, -15.754051384, -0.821241298392},
    };
    Fixture f(kNineX, kNineY);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        const QvStatFitResult r = f.Calc(row.model);
        EXPECT_EQ(r.status, row.model);
        EXPECT_EQ(r.n, 9);
        EXPECT_FALSE(r.unpaired);
        EXPECT_NEAR(r.a, row.a, 1e-9);
        EXPECT_NEAR(r.b, row.b, 1e-9);
        if (!std::isnan(row.cOrR)) {
            EXPECT_NEAR(r.cOrR, row.cOrR, 1e-9);
        }
    }
    // Linear: covariance, sum of products, a prediction and a residual
    // (issue's figures; 20.0055555556 = a + 10 b).
    const QvStatFitResult r = f.Calc(QvStatFit::Linear);
    EXPECT_NEAR(r.covariance, 13.3111111111, 1e-9);
    EXPECT_NEAR(r.sumOfProducts, 570.8, 1e-9);
    const QvStatCell p = f.fit->Predict(10, QvStatFit::Linear);
    EXPECT_NEAR(p.value, 20.0055555556, 1e-9);
    EXPECT_EQ(p.count, 1);
    f.fit->ResidualColumn(A, B, QvStatFit::Linear, *f.out);
    EXPECT_NEAR(f.out->Cell(0).value, 0.0644444444, 1e-9);
    EXPECT_EQ(f.out->Cell(9).count, 0);
    // The median-median r is the pair's correlation, as the linear fit's.
    EXPECT_NEAR(f.Calc(QvStatFit::MedianMedian).cOrR, 0.999592873458, 1e-9);
}

TEST(StatFit, StraightLineThroughThreePoints) {
    Fixture f({1, 2, 3}, {2, 4, 6});
    const QvStatFitResult r = f.Calc(QvStatFit::Linear);
    EXPECT_EQ(r.status, QvStatFit::Linear);
    EXPECT_NEAR(r.a, 0.0, 1e-12);
    EXPECT_NEAR(r.b, 2.0, 1e-12);
    EXPECT_NEAR(r.cOrR, 1.0, 1e-12);
    EXPECT_LE(r.cOrR, 1.0);
    EXPECT_NEAR(r.covariance, 4.0 / 3, 1e-12);
}

TEST(StatFit, PairingDropsHalfRowsAndTakesTheLargerCount) {
    Fixture f({1, 2, 3, 4}, {2, 4, 6});
    f.data->columns[A].SetCell(5, {QvStatEmpty, 0, QStringLiteral("label")});
    QvStatFitResult r = f.Calc(QvStatFit::Linear);
    EXPECT_TRUE(r.unpaired);
    EXPECT_EQ(r.status, QvStatFit::Linear);
    EXPECT_EQ(r.n, 3);
    EXPECT_NEAR(r.b, 2.0, 1e-12);

    // Row 0 counts 2 in x and 3 in y: three observations of (1, 2).  By
    // hand: x 1,1,1,2,3 and y 2,2,2,4,6 lie on y = 2x.
    f.data->columns[A].SetCount(0, 2);
    f.data->columns[B].SetCount(0, 3);
    f.data->columns[A].SetCell(3, QvStatCell());
    r = f.Calc(QvStatFit::Linear);
    EXPECT_FALSE(r.unpaired);
    EXPECT_EQ(r.n, 5);
    EXPECT_NEAR(r.b, 2.0, 1e-12);
    EXPECT_NEAR(r.covariance, 2 * 0.64, 1e-12); // population variance of x is 0.64
}

// Status of too little data, and of values a model cannot take: no number
// that is no number, and no success, reaches a report.
TEST(StatFit, FailuresAreStatuses) {
    struct Row {
        const char* what;
        std::vector<double> x, y;
        int model;
        int status;
    };
    const std::vector<Row> rows = {
        {"no pairs", {}, {}, QvStatFit::Linear, QvStatFit::NoData},
        {"no pairs, quadratic", {}, {1}, QvStatFit::Quadratic, QvStatFit::NoData},
        {"one pair", {1}, {2}, QvStatFit::Linear, QvStatFit::NeedTwo},
        {"one pair, median-median", {1}, {2}, QvStatFit::MedianMedian, QvStatFit::NeedTwo},
        {"one pair, power", {1}, {2}, QvStatFit::Power, QvStatFit::NeedTwo},
        {"one pair, quadratic", {1}, {2}, QvStatFit::Quadratic, QvStatFit::NeedThree},
        {"two pairs, quadratic", {1, 2}, {2, 3}, QvStatFit::Quadratic, QvStatFit::NeedThree},
        {"reciprocal of 0", {0, 1, 2}, {1, 2, 3}, QvStatFit::Reciprocal, QvStatFit::InputError},
        {"constant x", {2, 2, 2}, {1, 2, 3}, QvStatFit::Linear, QvStatFit::InputError},
        {"constant x, power", {2, 2, 2}, {1, 2, 3}, QvStatFit::Power, QvStatFit::InputError},
        {"y of 0, power", {1, 2, 3}, {0, 2, 3}, QvStatFit::Power, QvStatFit::InputError},
        {"x below 0, power", {-1, 2, 3}, {1, 2, 3}, QvStatFit::Power, QvStatFit::InputError},
        {"y below 0, exponential",
         {1, 2, 3},
         {1, -2, 3},
         QvStatFit::Exponential,
         QvStatFit::InputError},
        {"x of 0, logarithmic",
         {0, 2, 3},
         {1, 2, 3},
         QvStatFit::Logarithmic,
         QvStatFit::InputError},
        {"two distinct x, quadratic",
         {1, 1, 2, 2, 2},
         {1, 2, 3, 4, 5},
         QvStatFit::Quadratic,
         QvStatFit::InputError},
        {"equal outer thirds",
         {1, 1, 1, 1, 1, 1, 1, 1, 5},
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         QvStatFit::MedianMedian,
         QvStatFit::InputError},
        // The 2s hold two places of the middle third and two of the upper:
        // they stay in the middle, and no point is left above them.
        {"tie emptying the upper third, median-median",
         {1, 1, 2, 2, 2, 2},
         {1, 2, 3, 4, 5, 6},
         QvStatFit::MedianMedian,
         QvStatFit::InputError},
        {"two points, median-median",
         {1, 2},
         {1, 2},
         QvStatFit::MedianMedian,
         QvStatFit::InputError},
        {"no model 9", {1, 2, 3}, {1, 2, 3}, 9, QvStatFit::InputError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fixture f(row.x, row.y);
        EXPECT_EQ(f.Calc(row.model).status, row.status);
        f.fit->PredictColumn(A, B, row.model, *f.out);
        for (const QvStatCell& cell : f.out->Cells())
            ASSERT_EQ(cell.count, 0);
        f.fit->PredictXColumn(A, B, row.model, *f.out);
        for (const QvStatCell& cell : f.out->Cells())
            ASSERT_EQ(cell.count, 0);
        f.fit->XResidualColumn(A, B, row.model, *f.out);
        for (const QvStatCell& cell : f.out->Cells())
            ASSERT_EQ(cell.count, 0);
    }
    // A level line has a slope of 0 and no correlation to speak of.
    Fixture level({1, 2, 3}, {4, 4, 4});
    const QvStatFitResult r = level.Calc(QvStatFit::Linear);
    EXPECT_EQ(r.status, QvStatFit::Linear);
    EXPECT_EQ(r.b, 0.0);
    EXPECT_EQ(r.a, 4.0);
    EXPECT_EQ(r.cOrR, 0.0);
}

// y = 1 + 2x + 3x² exactly, at x = 0..3, at x symmetric about 0 (where
// sums of odd powers vanish) and far from 0.
TEST(StatFit, QuadraticFindsTheParabola) {
    auto parabola = [](double x) { return 1 + 2 * x + 3 * x * x; };
    for (const std::vector<double>& x :
         {std::vector<double>{0, 1, 2, 3}, std::vector<double>{-2, -1, 0, 1, 2},
          std::vector<double>{-1, 0, 1}}) {
        std::vector<double> y;
        for (double v : x)
            y.push_back(parabola(v));
        Fixture f(x, y);
        const QvStatFitResult r = f.Calc(QvStatFit::Quadratic);
        EXPECT_EQ(r.status, QvStatFit::Quadratic);
        EXPECT_NEAR(r.a, 1.0, 1e-9);
        EXPECT_NEAR(r.b, 2.0, 1e-9);
        EXPECT_NEAR(r.cOrR, 3.0, 1e-9);
    }
    // y = 5 + (x - 10⁶)² / 2 near x = 10⁶: the curve, not the digits lost
    // to 10²⁴-sized sums.
    const double m = 1e6;
    Fixture far({m - 2, m - 1, m, m + 1, m + 2}, {7, 5.5, 5, 5.5, 7});
    const QvStatFitResult r = far.Calc(QvStatFit::Quadratic);
    EXPECT_EQ(r.status, QvStatFit::Quadratic);
    EXPECT_NEAR(r.cOrR, 0.5, 1e-9);
    EXPECT_NEAR(far.fit->Predict(m + 3, QvStatFit::Quadratic).value, 9.5, 1e-3);
    EXPECT_NEAR(far.fit->Predict(m, QvStatFit::Quadratic).value, 5.0, 1e-3);
}

// x near 10⁶ with a spread of 1: y = 3(x - 10⁶) + 7 keeps its slope.
TEST(StatFit, LinearKeepsItsSlopeFarFromZero) {
    const double m = 1e6;
    Fixture f({m, m + 0.25, m + 0.5, m + 0.75, m + 1}, {7, 7.75, 8.5, 9.25, 10});
    const QvStatFitResult r = f.Calc(QvStatFit::Linear);
    EXPECT_NEAR(r.b, 3.0, 1e-9);
    EXPECT_NEAR(r.cOrR, 1.0, 1e-12);
    EXPECT_NEAR(r.covariance, 3 * 0.125, 1e-9); // variance of x is 0.125
}

// Rows of count 2 at x = 3 and x = 4: six observations, thirds of two.  By
// hand, with Python's fractions and statistics.median: x order 1, 2, 3, 3,
// 4, 4 with y = x²; m1 = median(1, 4) = 2.5 over x 1.5, m3 = 16 over x 4;
// b = 13.5 / 2.5 = 27/5; a = median of y - bx = -31/5.  Counted as four
// rows the thirds would be single rows, b = 5.  A row of count 4 at x = 3
// over 1 and 2 fills the middle and the upper third evenly: its points stay
// in the middle third, which leaves the upper one empty, and the fit is
// refused as for an x without spread (by rows it would have fitted).
TEST(StatFit, MedianMedianCountsObservationsNotRows) {
    Fixture f({4, 1, 2, 3}, {16, 1, 4, 9});
    for (int col : {A, B}) {
        f.data->columns[size_t(col)].SetCount(0, 2);
        f.data->columns[size_t(col)].SetCount(3, 2);
    }
    QvStatFitResult r = f.Calc(QvStatFit::MedianMedian);
    EXPECT_EQ(r.status, QvStatFit::MedianMedian);
    EXPECT_EQ(r.n, 6);
    EXPECT_NEAR(r.b, 27.0 / 5, 1e-12);
    EXPECT_NEAR(r.a, -31.0 / 5, 1e-12);

    Fixture four({3, 1, 2}, {9, 1, 4});
    four.data->columns[A].SetCount(0, 4);
    four.data->columns[B].SetCount(0, 4);
    r = four.Calc(QvStatFit::MedianMedian);
    EXPECT_EQ(r.status, QvStatFit::InputError);
    EXPECT_EQ(r.n, 6);
}

// The median line is a function of the points, whatever the order of their
// rows: points of equal x stay together in the third that holds most of
// them, the middle one where two hold as many.  Python (fractions,
// statistics.median) over the thirds so made: the outer thirds' y medians
// over the outer thirds' x medians give b, the median of y - bx gives a.
TEST(StatFit, MedianLineIsTheSameWhateverTheOrderOfTheRows) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        double a, b;
    };
    const Case cases[] = {
        // (2, 2) and (2, 8), one in the lower third and one in the middle,
        // stay in the middle: y = x through the other four points.
        {"tie ending the lower third", {1, 2, 2, 3, 4, 5}, {1, 2, 8, 3, 4, 5}, 0.0, 1.0},
        // (4, 4) and (4, 10) the same at the upper third: the lower third
        // (1, 1), (2, 2), the upper (5, 5); b = 3.5 / 3.5, a = median(0, 0,
        // 0, 0, 6, 0) = 0.  Ordered by y as well, they gave -2.5 + 2x.
        {"tie starting the upper third", {1, 2, 3, 4, 4, 5}, {1, 2, 3, 4, 10, 5}, 0.0, 1.0},
        // Distinct x, as before: a = 6/7, b = 8/7.
        {"distinct x",
         {3, 7, 1, 9, 4, 6, 2, 8, 5, 10},
         {5, 8, 2, 11, 4, 8, 3, 10, 7, 12.5},
         6.0 / 7,
         8.0 / 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows as listed, reversed, and turned round by one.
        for (int order = 0; order < 3; ++order) {
            SCOPED_TRACE(order);
            std::vector<double> x = c.x, y = c.y;
            if (order == 1) {
                std::reverse(x.begin(), x.end());
                std::reverse(y.begin(), y.end());
            } else if (order == 2) {
                std::rotate(x.begin(), x.begin() + 1, x.end());
                std::rotate(y.begin(), y.begin() + 1, y.end());
            }
            Fixture f(x, y);
            const QvStatFitResult r = f.Calc(QvStatFit::MedianMedian);
            ASSERT_EQ(r.status, QvStatFit::MedianMedian);
            EXPECT_NEAR(r.b, c.b, 1e-12);
            EXPECT_NEAR(r.a, c.a, 1e-12);
        }
    }
}

// R's data set stackloss (Brownlee, 21 days of a plant's operation), typed
// here row by row: Air.Flow against stack.loss.  Ties of six 58s and five
// 62s lie across both edges of the thirds (k = 7).  The 58s hold one place
// of the lower third and five of the middle, so they go to the middle; the
// 62s two of the middle and three of the upper, so they go to the upper.
// By hand and with Python's statistics.median: lower third 50 x 5 and 56,
// medians (50, 8); upper 62 x 5, 70, 75, 80 x 2, medians (62, 20); b = 12 /
// 12 = 1, a = median(y - x) = -43.  A line fitted to -y is -a - bx, and the
// rows reversed give the same line.  Before, ties were broken by y, and -y
// gave a = 17.9, b = -0.55.
TEST(StatFit, MedianLineKeepsPointsOfEqualXInOneThird) {
    const std::vector<double> air = {80, 80, 75, 62, 62, 62, 62, 62, 58, 58, 58,
                                     58, 58, 58, 50, 50, 50, 50, 50, 56, 70};
    const std::vector<double> loss = {42, 37, 37, 28, 18, 18, 19, 20, 15, 14, 14,
                                      13, 11, 12, 8,  7,  8,  8,  9,  15, 15};
    std::vector<double> negated, airReversed(air.rbegin(), air.rend()),
        lossReversed(loss.rbegin(), loss.rend()), negatedReversed;
    for (double v : loss)
        negated.push_back(-v);
    for (double v : lossReversed)
        negatedReversed.push_back(-v);
    struct Case {
        const char* name;
        const std::vector<double>& x;
        const std::vector<double>& y;
        double a, b;
    };
    const Case cases[] = {
        {"stack.loss", air, loss, -43.0, 1.0},
        {"-stack.loss", air, negated, 43.0, -1.0},
        {"stack.loss, rows reversed", airReversed, lossReversed, -43.0, 1.0},
        {"-stack.loss, rows reversed", airReversed, negatedReversed, 43.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.x, c.y);
        const QvStatFitResult r = f.Calc(QvStatFit::MedianMedian);
        ASSERT_EQ(r.status, QvStatFit::MedianMedian);
        EXPECT_EQ(r.n, 21);
        EXPECT_NEAR(r.b, c.b, 1e-12);
        EXPECT_NEAR(r.a, c.a, 1e-12);
    }
}

TEST(StatFit, PredictionsAndTheirEmptyCells) {
    Fixture f({1, 2, 4}, {4, 3, 2.5}); // y = 2 + 2/x exactly
    EXPECT_EQ(f.Calc(QvStatFit::Reciprocal).status, QvStatFit::Reciprocal);
    EXPECT_NEAR(f.fit->Predict(8, QvStatFit::Reciprocal).value, 2.25, 1e-12);
    // Near the pole the curve still has a value (by hand: 2 + 2 / 10^-8);
    // at the pole it has none.
    EXPECT_NEAR(f.fit->Predict(1e-8, QvStatFit::Reciprocal).value, 200000002.0, 1e-4);
    EXPECT_EQ(f.fit->Predict(0, QvStatFit::Reciprocal).count, 0);
    const QvStatCell empty = f.fit->Predict(QvStatEmpty, QvStatFit::Reciprocal);
    EXPECT_EQ(empty.value, QvStatEmpty);
    EXPECT_EQ(empty.count, 0);
    // Another model than the last fit's has no curve to read.
    EXPECT_EQ(f.fit->Predict(8, QvStatFit::Linear).count, 0);

    // x from y: 2/(y - 2).
    f.fit->PredictXColumn(A, B, QvStatFit::Reciprocal, *f.out);
    EXPECT_NEAR(f.out->Cell(2).value, 4.0, 1e-12);
    f.fit->XResidualColumn(A, B, QvStatFit::Reciprocal, *f.out);
    EXPECT_NEAR(f.out->Cell(1).value, 0.0, 1e-12);
    EXPECT_EQ(f.out->Cell(1).count, 1);
    EXPECT_EQ(f.out->Cell(3).count, 0);

    // The power curve has no value at x below 0 for a fractional exponent.
    Fixture p({1, 4, 9}, {1, 2, 3}); // y = x^0.5
    p.Calc(QvStatFit::Power);
    EXPECT_NEAR(p.fit->Predict(16, QvStatFit::Power).value, 4.0, 1e-12);
    EXPECT_EQ(p.fit->Predict(-4, QvStatFit::Power).count, 0);
}

// Points lying on each model's curve with a small coefficient: the x read
// back from each y is the x it was made from (by construction).  Only a
// coefficient of exactly 0 leaves a curve no x can be read from.
TEST(StatFit, SmallCoefficientsStillGiveX) {
    const std::vector<double> x = {1, 2, 3, 4, 5, 6};
    struct Row {
        const char* what;
        int model;
        double (*curve)(double);
    };
    const Row rows[] = {
        {"linear b = 1e-8", QvStatFit::Linear, [](double v) { return 5 + 1e-8 * v; }},
        {"median line b = 1e-8", QvStatFit::MedianMedian, [](double v) { return 5 + 1e-8 * v; }},
        {"quadratic c = 1e-9", QvStatFit::Quadratic,
         [](double v) { return 1 + 2 * v + 1e-9 * v * v; }},
        {"power a = 1e-9", QvStatFit::Power, [](double v) { return 1e-9 * v * v; }},
        {"power b = 1e-8", QvStatFit::Power, [](double v) { return 2 * std::pow(v, 1e-8); }},
        {"exponential b = 1e-8", QvStatFit::Exponential,
         [](double v) { return 3 * std::exp(1e-8 * v); }},
        {"logarithmic b = 1e-8", QvStatFit::Logarithmic,
         [](double v) { return 4 + 1e-8 * std::log(v); }},
        {"reciprocal b = 1e-8", QvStatFit::Reciprocal, [](double v) { return 2 + 1e-8 / v; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<double> y;
        for (double v : x)
            y.push_back(row.curve(v));
        Fixture f(x, y);
        ASSERT_EQ(f.Calc(row.model).status, row.model);
        f.fit->PredictXColumn(A, B, row.model, *f.out);
        for (size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(f.out->Cell(i).count, 1) << i;
            EXPECT_NEAR(f.out->Cell(i).value, x[i], 1e-6 * x[i]) << i;
        }
    }
    // A level line: no x for any y.
    Fixture level({1, 2, 3}, {4, 4, 4});
    level.fit->PredictXColumn(A, B, QvStatFit::Linear, *level.out);
    EXPECT_EQ(level.out->Cell(0).count, 0);
}

// y = x² + 1 through x = -1, 0, 1; y = 0 lies below the curve.
TEST(StatFit, QuadraticXFromYTakesARootOrNone) {
    Fixture f({-1, 0, 1, 2}, {2, 1, 2, 0});
    f.data->columns[A].SetCell(3, QvStatCell()); // row 3 holds y only
    EXPECT_EQ(f.Calc(QvStatFit::Quadratic).status, QvStatFit::Quadratic);
    f.fit->PredictXColumn(A, B, QvStatFit::Quadratic, *f.out);
    // y = 2: roots ±1; |2 - (-1)| > |2 - 1|, so the root 1.
    EXPECT_NEAR(f.out->Cell(0).value, 1.0, 1e-9);
    EXPECT_NEAR(f.out->Cell(2).value, 1.0, 1e-9);
    EXPECT_EQ(f.out->Cell(3).count, 0);
    EXPECT_EQ(f.out->Cell(3).value, QvStatEmpty);
}

TEST(StatFit, ReciprocalWithAZeroEmptiesThePredictions) {
    Fixture f({0, 1, 2}, {1, 2, 3});
    EXPECT_EQ(f.Calc(QvStatFit::Reciprocal).status, QvStatFit::InputError);
    f.out->SetCell(0, {5, 1, QStringLiteral("old")});
    f.fit->PredictColumn(A, B, QvStatFit::Reciprocal, *f.out);
    for (const QvStatCell& cell : f.out->Cells()) {
        ASSERT_EQ(cell.value, QvStatEmpty);
        ASSERT_EQ(cell.count, 0);
        ASSERT_TRUE(cell.text.isEmpty());
    }
}

// Figures from the column-formula table: MPA(A, 4) of 1, 2, 4, 8, 16, 32
// at rows 1, 2, 3 is empty, (1/2 + 2 + 4 + 8 + 16/2) / 4 and
// (2/2 + 4 + 8 + 16 + 32/2) / 4; period 3 at row 1 is (1 + 2 + 4) / 3.
TEST(StatFit, CentredMovingAverage) {
    QvStatColumn c;
    FillValues(c, {1, 2, 4, 8, 16, 32});
    EXPECT_EQ(QvStatFit::MovingAverage(c, 4, 1), QvStatEmpty);
    EXPECT_DOUBLE_EQ(QvStatFit::MovingAverage(c, 4, 2), 5.625);
    EXPECT_DOUBLE_EQ(QvStatFit::MovingAverage(c, 4, 3), 11.25);
    EXPECT_EQ(QvStatFit::MovingAverage(c, 4, 4), QvStatEmpty); // row 6 is empty
    EXPECT_DOUBLE_EQ(QvStatFit::MovingAverage(c, 3, 1), 7.0 / 3);
    EXPECT_EQ(QvStatFit::MovingAverage(c, 1, 1), QvStatEmpty);
}

TEST(StatFit, DeseasonaliseRemovesAPeriodicPattern) {
    Fixture f({1, 5, 3, 7, 1, 5, 3, 7, 1, 5, 3, 7}, {});
    f.data->columns[A].SetCount(2, 2);
    f.out->SetText(0, QStringLiteral("kept"));
    f.fit->Deseasonalise(4, A, *f.out);
    // The moving average is 4 throughout; each season is its value less 4.
    for (int r = 0; r < 12; ++r) {
        ASSERT_NEAR(f.out->Cell(size_t(r)).value, 4.0, 1e-12) << r;
        ASSERT_EQ(f.out->Cell(size_t(r)).count, r == 2 ? 2 : 1);
    }
    EXPECT_EQ(f.out->Cell(12).value, QvStatEmpty);
    EXPECT_EQ(f.out->Cell(0).text, QStringLiteral("kept"));

    // Too short for any moving average: nothing to adjust by.
    Fixture s({1, 5, 3, 7}, {});
    s.fit->Deseasonalise(4, A, *s.out);
    EXPECT_EQ(s.out->Cell(1).value, 5.0);

    for (int period : {0, -3, 251}) {
        f.fit->Deseasonalise(period, A, *f.out);
        for (const QvStatCell& cell : f.out->Cells())
            ASSERT_EQ(cell.value, QvStatEmpty) << period;
    }
}

// The generator's own figures (python3, seed = seed * 214013 + 2531011):
// from seed 7 the draws start 61, 17422, 15215, 7040, 15521, so x from 0
// to 50 in tenths starts 0.1, 26.6, 23.2, 10.7, 23.7; the 31st draw is
// 23453, the first after thirty x values and no noise.
TEST(StatFit, GeneratedXComeFromOneDrawEach) {
    auto fit = std::make_unique<QvStatFit>();
    auto x = std::make_unique<QvStatColumn>();
    auto y = std::make_unique<QvStatColumn>();
    CrtSrand(7);
    // Target r of 1: the points lie on y = 1 + x, no noise is drawn.
    fit->GenerateBivariate(0, 50, 1, 1, 0, QvStatFit::Linear, 1.0, 30, *x, *y);
    const double first[] = {0.1, 26.6, 23.2, 10.7, 23.7};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(x->Cell(size_t(i)).value, first[i]);
        EXPECT_DOUBLE_EQ(y->Cell(size_t(i)).value, first[i] + 1);
        EXPECT_EQ(y->Cell(size_t(i)).count, 1);
    }
    EXPECT_EQ(CrtRand(), 23453);
    EXPECT_EQ(x->Cell(30).value, QvStatEmpty);
    EXPECT_EQ(y->Cell(30).count, 0);
}

TEST(StatFit, GeneratedDataHitsTheTargetWithinTheRange) {
    struct Row {
        double xHigh;
        double step;
    };
    // Steps by range: up to 1 hundredths, to 100 tenths, to 1000 units,
    // above that tens.
    for (const Row& row : {Row{1, 0.01}, Row{50, 0.1}, Row{500, 1}, Row{5000, 10}}) {
        SCOPED_TRACE(row.xHigh);
        for (unsigned seed : {1u, 2u, 3u}) {
            auto fit = std::make_unique<QvStatFit>();
            auto data = std::make_unique<QvStatData>();
            CrtSrand(seed);
            fit->GenerateBivariate(0, row.xHigh, 1, 1, 0, QvStatFit::Linear, -0.9, 30,
                                   data->columns[A], data->columns[B]);
            for (int i = 0; i < 30; ++i) {
                const QvStatCell& cell = data->columns[A].Cell(size_t(i));
                ASSERT_EQ(cell.count, 1);
                ASSERT_GE(cell.value, 0.0);
                ASSERT_LE(cell.value, row.xHigh);
                const double steps = cell.value / row.step;
                ASSERT_NEAR(steps, std::round(steps), 1e-6) << cell.value;
            }
            fit->SetData(data.get());
            QvStatFitResult r;
            fit->Calc(r, A, B, QvStatFit::Linear);
            EXPECT_EQ(r.n, 30);
            EXPECT_NEAR(std::fabs(r.cOrR), 0.9, 0.01) << seed;
        }
    }
}

TEST(StatFit, GeneratedDataForEachModel) {
    for (int model = QvStatFit::Linear; model <= QvStatFit::Reciprocal; ++model) {
        SCOPED_TRACE(model);
        auto fit = std::make_unique<QvStatFit>();
        auto data = std::make_unique<QvStatData>();
        CrtSrand(11);
        const double b = model == QvStatFit::Exponential ? 0.05
                         : model == QvStatFit::Power     ? 0.5
                                                         : 2;
        fit->GenerateBivariate(1, 50, 1, b, 0.5, model, 0.8, 60, data->columns[A],
                               data->columns[B]);
        fit->SetData(data.get());
        QvStatFitResult r;
        fit->Calc(r, A, B, model);
        EXPECT_EQ(r.status, model);
        EXPECT_EQ(r.n, 60);
        if (model != QvStatFit::Quadratic) {
            EXPECT_NEAR(std::fabs(r.cOrR), 0.8, 0.01);
        }
    }
    // x from 0 under the logarithm: seed 1 draws x = 0 first (rand() 41 of
    // 32767 is under half a hundredth; python3).  That point has no y.
    auto fit = std::make_unique<QvStatFit>();
    auto data = std::make_unique<QvStatData>();
    CrtSrand(1);
    fit->GenerateBivariate(0, 1, 2, 1, 0, QvStatFit::Logarithmic, 0.9, 100, data->columns[A],
                           data->columns[B]);
    EXPECT_EQ(data->columns[A].Cell(0).value, 0.0);
    EXPECT_EQ(data->columns[B].Cell(0).count, 0);
    fit->SetData(data.get());
    QvStatFitResult r;
    fit->Calc(r, A, B, QvStatFit::Logarithmic);
    EXPECT_EQ(r.status, QvStatFit::Logarithmic);
    EXPECT_TRUE(r.unpaired);
    EXPECT_NEAR(r.cOrR, 0.9, 0.01);
}

TEST(StatFit, GeneratorLimits) {
    auto fit = std::make_unique<QvStatFit>();
    auto x = std::make_unique<QvStatColumn>();
    auto y = std::make_unique<QvStatColumn>();
    CrtSrand(5);
    fit->GenerateBivariate(0, 10, 1, 1, 0, QvStatFit::Linear, 0.9, 5000, *x, *y);
    for (int i = 0; i < QvStatColumn::Rows; ++i)
        ASSERT_EQ(y->Cell(size_t(i)).count, 1);

    // Refused: nothing written, nothing drawn.
    struct Row {
        double xLow, xHigh, r;
        int model, n;
    };
    for (const Row& row : {Row{0, 10, 0.9, 1, 0}, Row{10, 10, 0.9, 1, 5}, Row{0, 10, 0, 1, 5},
                           Row{0, 10, 1.5, 1, 5}, Row{0, 10, 0.9, 8, 5}}) {
        x->SetCell(0, {42, 1, {}});
        CrtSrand(5);
        fit->GenerateBivariate(row.xLow, row.xHigh, 1, 1, 0, row.model, row.r, row.n, *x, *y);
        EXPECT_EQ(x->Cell(0).value, 42.0);
        CrtSrand(5);
        const int firstDraw = CrtRand();
        CrtSrand(5);
        fit->GenerateBivariate(row.xLow, row.xHigh, 1, 1, 0, row.model, row.r, row.n, *x, *y);
        EXPECT_EQ(CrtRand(), firstDraw);
    }
}

} // namespace

namespace {

// The quadratic's noise follows the curve's rise, not the statistics the
// receiving column's type would give it.
TEST(StatFit, GeneratedQuadraticIgnoresTheTargetColumnsType) {
    auto fit = std::make_unique<QvStatFit>();
    auto x = std::make_unique<QvStatColumn>();
    auto y = std::make_unique<QvStatColumn>();
    auto groupY = std::make_unique<QvStatColumn>();
    groupY->type = QvStatColumn::Group;
    CrtSrand(9);
    fit->GenerateBivariate(0, 10, 1, 2, 3, QvStatFit::Quadratic, 0.7, 40, *x, *y);
    CrtSrand(9);
    fit->GenerateBivariate(0, 10, 1, 2, 3, QvStatFit::Quadratic, 0.7, 40, *x, *groupY);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(groupY->Cell(size_t(i)).value, y->Cell(size_t(i)).value) << i;
}

} // namespace
