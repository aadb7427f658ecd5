#pragma once
// Narrowing a bracket over which a function changes sign, and the zeros
// found that way.
#include <cmath>
#include <cstdint>
#include <optional>

#include <boost/math/policies/policy.hpp>
#include <boost/math/tools/toms748_solve.hpp>

// Halves [a, b], where g(a) = ga and g(b) have opposite signs, until its
// ends meet, and gives its middle; a zero met on the way is given as it is.
// b may lie below a.  Each halving gains a bit and a double has 53 of them,
// so 64 halvings always meet.
template <class G> double QvHalveToSignChange(const G& g, double a, double b, double ga) {
    for (int k = 0; k < 64; ++k) {
        const double m = a + (b - a) / 2;
        if (m == a || m == b)
            break;
        const double gm = g(m);
        if (gm == 0.0)
            return m;
        if ((gm > 0.0) == (ga > 0.0))
            a = m;
        else
            b = m;
    }
    return a + (b - a) / 2;
}

// A bracket [a, b] round x over which g changes sign, with g's values at
// its ends: up to `reach` either side, widened from a thousandth of it.
// Nothing where g is 0 at x, or has no finite value on the way.
struct QvSignChange {
    double a, b, ga, gb;
};
template <class G>
std::optional<QvSignChange> QvSignChangeNear(const G& g, double x, double reach) {
    double a = x, b = x, ga = g(x), gb = ga;
    if (ga == 0.0 || !std::isfinite(ga) || !(reach > 0.0))
        return std::nullopt;
    for (double d = reach / 1024; d <= reach && (ga > 0.0) == (gb > 0.0); d *= 2) {
        a = x - d;
        b = x + d;
        ga = g(a);
        gb = g(b);
        if (!std::isfinite(ga) || !std::isfinite(gb))
            return std::nullopt;
    }
    if ((ga > 0.0) == (gb > 0.0))
        return std::nullopt;
    return QvSignChange{a, b, ga, gb};
}

// How far a zero z of g, worked out from rounded values, may lie from the
// zero of g without their rounding: the least distance, doubled from a part
// in 2^40 of `reach`, at which g lies beyond its rounding on both sides of
// z, with opposite signs, or has no value (not a number) on a side, where
// the curve stops; `reach` where it does not by then.  g(t) gives g's value
// and how far rounding may move it.  Next to a simple zero that is the
// rounding over g's slope; where g's slope vanishes too (the slope of
// (x - 1)^4) it is the cube root of that.  With `touches`, where g is 0 at
// z itself, g may keep its sign on both sides: a zero that g touches
// without crossing (x^2 (x - 10) at 0) lies where g is within its rounding
// of 0, which its sides mark out as well.
template <class G> double QvZeroSpread(const G& g, double z, double reach, bool touches = false) {
    const bool touch = touches && g(z).first == 0.0;
    for (double d = std::ldexp(reach, -40); d < reach; d *= 2) {
        const auto [l, lRounding] = g(z - d);
        const auto [r, rRounding] = g(z + d);
        const bool stops = std::isnan(l) || std::isnan(r);
        if (!(std::fabs(l) <= lRounding) && !(std::fabs(r) <= rRounding) &&
            (stops || touch || (l > 0.0) != (r > 0.0)))
            return d;
    }
    return reach;
}

// The zero of g next to x, narrowed until the ends of its bracket meet: a
// bracket of up to `reach` either side is widened from a thousandth of it
// until g changes sign; without a change of sign x stays.
template <class G> double QvZeroNear(const G& g, double x, double reach) {
    const std::optional<QvSignChange> s = QvSignChangeNear(g, x, reach);
    return s ? QvHalveToSignChange(g, s->a, s->b, s->ga) : x;
}

// The zero of a smooth g in the bracket `s`, narrowed until the bracket is
// no wider than `close` (or its ends meet) by TOMS Algorithm 748 of
// Boost.Math, which keeps a bracket as halving does but needs a few steps
// where halving needs one for each bit.  A point where g has no finite
// value counts as lying on the bracket's lower side.  `x` where none is
// found.
template <class G>
double QvSmoothZeroIn(const G& g, const QvSignChange& s, double close, double x) {
    using namespace boost::math::policies;
    using Quiet = policy<domain_error<ignore_error>, evaluation_error<ignore_error>>;
    auto known = [&](double t) {
        const double v = g(t);
        return std::isfinite(v) ? v : s.ga;
    };
    auto done = [close](double l, double h) { return h - l <= close || std::nextafter(l, h) >= h; };
    std::uintmax_t most = 100;
    const auto [l, h] =
        boost::math::tools::toms748_solve(known, s.a, s.b, s.ga, s.gb, done, most, Quiet());
    const double m = l + (h - l) / 2;
    return std::isfinite(m) ? m : x;
}

// The same next to x, bracketed as QvZeroNear brackets it; without a
// change of sign x stays.
template <class G> double QvSmoothZeroNear(const G& g, double x, double reach, double close) {
    const std::optional<QvSignChange> s = QvSignChangeNear(g, x, reach);
    return s ? QvSmoothZeroIn(g, *s, close, x) : x;
}

// Where g touches 0 without crossing it (two curves that meet and part to
// the same side), halving towards g = 0 stops anywhere in the valley, up to
// the square root of its tolerance away from the touch, and Newton's step
// goes only half the way there.  The touch is where the slope of g is 0:
// sought within `reach` of m, where g keeps one sign, and given when g is
// no larger there than at m.  Nothing where g changes sign or is 0 at
// either end of the reach.
template <class G> std::optional<double> QvTouchNear(const G& g, double m, double reach) {
    const double gm = g(m), before = g(m - reach), after = g(m + reach);
    if (!std::isfinite(gm) || !std::isfinite(before) || !std::isfinite(after) || before == 0.0 ||
        after == 0.0 || (before > 0.0) != (after > 0.0))
        return std::nullopt;
    const double h = reach / 1000;
    auto slope = [&](double t) { return (g(t + h) - g(t - h)) / (2 * h); };
    const double touch = QvZeroNear(slope, m, reach);
    const double gt = g(touch);
    if (!(std::fabs(gt) <= std::fabs(gm)))
        return std::nullopt;
    return touch;
}
