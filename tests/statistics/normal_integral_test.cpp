// The normal integral against std::erfc: P(Z <= z) = erfc(-z / √2) / 2.
#include "statistics/normal_integral.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double ReferenceLower(double z) {
    return std::erfc(-z / std::sqrt(2.0)) / 2;
}

TEST(NormalIntegral, FixedPoints) {
    // Figures from the issue; std::erfc agrees.
    EXPECT_EQ(QvNormalLowerTail(0), 0.5);
    EXPECT_NEAR(QvNormalLowerTail(1.96), 0.9750021048518, 1e-12);
    EXPECT_NEAR(QvNormalUpperTail(1.96), 1 - 0.9750021048518, 1e-12);
    EXPECT_EQ(QvNormalUpperTail(13), 0.0);
    EXPECT_EQ(QvNormalLowerTail(-13), 0.0);
    EXPECT_EQ(QvNormalLowerTail(13), 1.0);
    EXPECT_EQ(QvNormalDensity(0), 0.398942280385);
    EXPECT_EQ(QvNormalDensity(12.8), 0.0);
    EXPECT_EQ(QvNormalLowerTail(-INFINITY), 0.0);
    EXPECT_EQ(QvNormalUpperTail(INFINITY), 0.0);
}

// Where a slip in the central form's coefficients shows most: both sides of
// the switch to the continued fraction at 1.28. Lower tails from python3,
// 0.5 * math.erfc(-z / math.sqrt(2)).
TEST(NormalIntegral, CentralRangeMatchesErfcTable) {
    struct Case {
        double z, lower;
    } const cases[] = {
        {-1.28, 0.10027256795444212}, {-1.25, 0.10564977366685528},
        {-1.0, 0.15865525393145707}, {-0.75, 0.2266273523768682},
        {-0.5, 0.3085375387259869}, {0.25, 0.5987063256829237},
        {0.75, 0.7733726476231317}, {1.0, 0.8413447460685429},
        {1.25, 0.8943502263331446}, {1.28, 0.8997274320455579},
        {1.29, 0.9014746709502521},
    };
    for (const Case& c : cases) {
        const QvNormalTails t = QvNormalIntegral(c.z);
        EXPECT_NEAR(t.lower, c.lower, 1e-11) << c.z;
        EXPECT_NEAR(t.upper, 1 - c.lower, 1e-11) << c.z;
    }
}

// Across both forms (the central one to 1.28, the continued fraction
// beyond) and the cut-off at 12.7.
TEST(NormalIntegral, AgreesWithErfcFromMinus13To13) {
    for (int i = -1300; i <= 1300; ++i) {
        const double z = i / 100.0;
        const QvNormalTails t = QvNormalIntegral(z);
        ASSERT_NEAR(t.lower, ReferenceLower(z), 1e-11) << z;
        ASSERT_NEAR(t.upper, ReferenceLower(-z), 1e-11) << z;
        ASSERT_NEAR(t.density, std::exp(-z * z / 2) / std::sqrt(2 * M_PI), 1e-9) << z;
        ASSERT_EQ(t.lower + t.upper, 1.0) << z;
    }
}

} // namespace
