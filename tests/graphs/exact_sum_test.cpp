// The sum kept to the last bit: the double nearest to the true sum of its
// terms, in any order, where a running double sum drifts.  Expected values from Python:
// math.fsum of the same doubles, and float() of fractions.Fraction
// arithmetic on them for the products and quotients.
#include "graphs/exact_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

QvExactSum SumOf(const std::vector<double>& terms) {
    QvExactSum s;
    for (double t : terms)
        s.Add(t);
    return s;
}

TEST(ExactSum, NearestDoubleToTheTrueSum) {
    struct Case {
        std::vector<double> terms;
        double sum;
    } const cases[] = {
        // A running sum gives 0.9999999999999999.
        {std::vector<double>(10, 0.1), 1.0},
        // A running sum loses the 1.
        {{1e100, 1.0, -1e100}, 1.0},
        // A tie between 1 and the next double, rounded to even.
        {{1.0, 0x1p-53}, 1.0},
        // Each 1 alone is a tie that a running sum rounds away.
        {{1e16, 1.0, 1.0}, 1.0000000000000002e16},
        {{1e16, 1.0, -3.5, 0x1p-40, 123456.789, -1e16, 1e-300, 7.25}, 123461.539},
        {{}, 0.0},
    };
    for (const Case& c : cases) {
        std::vector<double> terms = c.terms;
        std::sort(terms.begin(), terms.end());
        // Every order of the terms gives the same sum.
        do {
            EXPECT_EQ(SumOf(terms).Value(), c.sum) << c.terms.size() << " terms";
        } while (terms.size() < 6 && std::next_permutation(terms.begin(), terms.end()));
        std::reverse(terms.begin(), terms.end());
        EXPECT_EQ(SumOf(terms).Value(), c.sum);
    }
}

TEST(ExactSum, ProductsDifferencesAndQuotients) {
    // (1 + 2^-30)² - 1 = 2^-29 + 2^-60; the rounded square loses the 2^-60.
    QvExactSum square;
    square.AddProduct(1 + 0x1p-30, 1 + 0x1p-30);
    square.Add(-1.0);
    EXPECT_EQ(square.Value(), 0x1p-29 + 0x1p-60);
    QvExactSum triple;
    triple.AddProduct(3.0, 1 + 0x1p-30, 1 + 0x1p-30);
    triple.Add(-3.0);
    EXPECT_EQ(triple.Value(), 3 * (0x1p-29 + 0x1p-60));

    // 1e16 - 1 is no double: the split keeps what the rounding dropped.
    const QvSplit d = QvSplitDifference(1e16, 1.0);
    QvExactSum back;
    back.AddProduct(1.0, d);
    back.Add(-1e16);
    EXPECT_EQ(back.Value(), -1.0);

    // Ten times 0.1: over 10 it is 0.1 (a running sum reads
    // 0.09999999999999999), and 10 over it is 10 (10.000000000000002).
    const QvExactSum tenth = SumOf(std::vector<double>(10, 0.1));
    EXPECT_EQ(tenth.Over(10), 0.1);
    EXPECT_EQ(tenth.Into(10), 10.0);
}

// Past the largest double there is no exact sum to keep: the sum reads as
// the running sum, infinite as before.
TEST(ExactSum, PastTheLargestDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(SumOf({1e308, 1e308}).Value(), inf);
    EXPECT_EQ(SumOf({-1e308, -1e308, 5.0}).Value(), -inf);
    EXPECT_EQ(SumOf({inf, 1.0}).Value(), inf);
    EXPECT_TRUE(std::isnan(SumOf({inf, -inf}).Value()));
    QvExactSum product;
    product.AddProduct(1e200, 1e200);
    EXPECT_EQ(product.Value(), inf);
}

} // namespace
