#include "statistics/generator_limits.h"

#include "graphs/function_token.h"
#include "statistics/stat_fit.h"

#include <cmath>

namespace {

// A count or period as the generators cut it: towards 0, and what is no
// number is 0.
double Cut(double v) {
    return v >= 0 ? std::trunc(v) : 0;
}

constexpr double Rows = 500;

QvBivariateRefusal RefuseBivariate(double xLow, double xHigh, double a, double b, double c,
                                   int model, double r, double n, bool newData) {
    using R = QvBivariateRefusal;
    // The fits of these models take logarithms of x or of y (the
    // logarithmic model leaves an x at or below 0 without a y instead).
    const bool logX = model == QvStatFit::Power;
    const bool logY = model == QvStatFit::Power || model == QvStatFit::Exponential;
    // Every fit but the quadratic's measures r: a curve that b keeps level
    // has none to reach, whatever the noise.
    const bool slopeGivesR = model != QvStatFit::Quadratic;
    if (QvIsNoValue(n) || Cut(n) < 1 || (newData && !QvGeneratorCountFits(n)))
        return R::Points;
    if (newData && logX && !(xLow >= 0))
        return R::LowX;
    if (!(xHigh > xLow))
        return R::HighX;
    if (a == 0 && b == 0 && c == 0)
        return R::Coefficients;
    if (newData && logY && !(a > 0))
        return R::A;
    if (newData && slopeGivesR && b == 0)
        return R::B;
    if (!(r > 0 && r <= 1))
        return R::TargetR;
    // Two points lie on their own line (or curve), whatever the noise.
    if (newData && slopeGivesR && Cut(n) == 2 && r < 1)
        return R::TwoPoints;
    if (model < QvStatFit::Linear || model > QvStatFit::Reciprocal)
        return R::Model;
    return R::None;
}

} // namespace

QvBivariateRefusal QvRefuseBivariate(double xLow, double xHigh, double a, double b, double c,
                                     int model, double r, double n) {
    return RefuseBivariate(xLow, xHigh, a, b, c, model, r, n, true);
}

QvBivariateRefusal QvRefuseBivariateFormula(double xLow, double xHigh, double a, double b, double c,
                                            int model, double r, double n) {
    return RefuseBivariate(xLow, xHigh, a, b, c, model, r, n, false);
}

bool QvGeneratorCountFits(double n) {
    return !QvIsNoValue(n) && Cut(n) >= 1 && Cut(n) <= Rows;
}

QvTimeSeriesRefusal QvRefuseTimeSeries(double period, double a, double b, double c, double n) {
    using R = QvTimeSeriesRefusal;
    if (!(Cut(period) >= 1 && Cut(period) <= Rows))
        return R::Period;
    if (a == 0 && b == 0 && c == 0)
        return R::Coefficients;
    if (!QvGeneratorCountFits(n))
        return R::Points;
    return R::None;
}
