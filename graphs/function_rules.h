#pragma once
// What the function language and the column formulas compute alike: the
// angle factor, the five operators and the one-argument functions, with
// their undefined results (QvUndefinedValue, or its negative for the
// logarithms and square roots of invalid arguments).  What is worked out
// from an operand without a value has none either.
#include "graphs/function_token.h"

#include <cmath>
#include <numbers>

// Everything is defined here: it runs in the evaluators' innermost loop.

// The factor a typed angle is multiplied by: 0 degrees, 1 radians, 2 grads.
inline double QvAngleFactor(int angleMode) {
    constexpr double pi = std::numbers::pi;
    return angleMode == 1 ? 1.0 : angleMode == 2 ? pi / 200 : pi / 180;
}

namespace function_rules_detail {

// Roots of a negative base that have a real value: the fraction and
// whether the result is negative (an odd numerator).
struct OddRoot {
    double fraction;
    bool negative;
};
inline constexpr OddRoot kRoots[] = {
    {0.3333333333333, true},
    {0.6666666666667, false},
    {0.2, true},
    {0.4, false},
    {0.6, true},
    {0.8, false},
    {0.14285714285714, true},
    {0.28571428571428, false},
    {0.42857142857142, true},
    {0.57142857142857, false},
    {0.71428571428571, true},
    {0.85714285714285, false},
    {0.11111111111111, true},
    {0.22222222222222, false},
    {0.44444444444444, false},
    {0.55555555555555, true},
    {0.77777777777777, true},
    {0.88888888888888, false},
    {0.0, true},
};

} // namespace function_rules_detail

// a^b: its value wherever that is a finite double.  None for 0 to a
// negative power, for a result past the largest double, and for a negative
// base to a power that is no whole number, except the fractions of the odd
// roots, whose values are real.  0^0 is 1, as x^0 is everywhere else and
// as x^x comes to at 0.
[[gnu::always_inline]] inline double QvPower(double a, double b) {
    double r;
    if (b == 2.0) {
        r = a * a; // the common square, exact as pow's
    } else if (a == 0.0) {
        r = b < 0.0 ? QvUndefinedValue : b == 0.0 ? 1.0 : 0.0;
    } else if (a == std::numbers::e) {
        // e^b as exp has it: pow of the double e is off by b times e's own
        // rounding, from the 15th digit at b = 30.
        r = std::exp(b);
    } else if (a > 0.0 || std::fmod(b, 1.0) == 0.0) {
        r = std::pow(a, b); // a whole power of a negative base takes its sign
    } else {
        r = QvUndefinedValue;
        const double B = std::fabs(b);
        for (const function_rules_detail::OddRoot& row : function_rules_detail::kRoots) {
            if (std::fabs(B - row.fraction) <= 1e-9) {
                const double root = std::pow(-a, b);
                r = row.negative ? -root : root;
                break;
            }
        }
    }
    return std::isfinite(r) ? r : QvUndefinedValue;
}

// r, worked out from a and b, where a or b has no value: no value either.
// An undefined r stays as it is (LN of -S is -S, ABS of it S); any other
// takes the sign the working gave it, so that LN(X)+1 stays -S as LN(X)
// is.  S + 1 would otherwise pass for a number.
[[gnu::always_inline]] inline double QvKeepNoValue(double r, double a, double b = 0.0) {
    if (!QvIsNoValue(a) && !QvIsNoValue(b))
        return r;
    if (QvIsNoValue(r))
        return r;
    return r < 0.0 ? -QvUndefinedValue : QvUndefinedValue;
}

// + - * / ^
inline bool QvIsOperator(int code) {
    return code >= TokMultiply && code <= TokPower;
}

// a op b.  A quotient has no value where the divisor is 0 or the quotient
// is past the largest double; a small divisor still divides, so that 1/x
// has no value at 0 alone and sin x / x is missing one point, not a
// stretch round it.
[[gnu::always_inline]] inline double QvApplyOperator(int code, double a, double b) {
    double r;
    switch (code) {
    case TokMultiply:
        r = a * b;
        break;
    case TokDivide:
        r = b == 0.0 ? QvUndefinedValue : a / b;
        if (!std::isfinite(r))
            r = QvUndefinedValue;
        break;
    case TokAdd:
        r = a + b;
        break;
    case TokSubtract:
        r = a - b;
        break;
    case TokPower:
        r = QvPower(a, b);
        break;
    default:
        return b;
    }
    return QvKeepNoValue(r, a, b);
}

// SIN to GINT, LN to COT and EXP.
inline bool QvIsFunction(int code) {
    return (code >= TokSin && code <= TokGint) || (code >= TokLn && code <= TokCot) ||
           code == TokExp;
}

namespace function_rules_detail {

// f(v) by the function alone.
[[gnu::always_inline]] inline double Function(int code, double v, double k) {
    switch (code) {
    case TokSin:
        return std::sin(v * k);
    case TokCos:
        return std::cos(v * k);
    case TokTan:
        return std::sin(v * k) / std::cos(v * k);
    case TokAsin:
        return std::fabs(v) >= 1.0 ? QvUndefinedValue : std::atan(v / std::sqrt(1.0 - v * v)) / k;
    case TokAcos:
        return std::fabs(v) >= 1.0 ? QvUndefinedValue : std::acos(v) / k;
    case TokAtan:
        return std::atan(v) / k;
    case TokAbs:
        return std::fabs(v);
    case TokGint:
        return std::floor(v); // the greatest integer not above the value
    case TokLn:
        return v <= 0.0 ? -QvUndefinedValue : std::log(v);
    case TokLog:
        return v <= 0.0 ? -QvUndefinedValue : std::log(v) / std::log(10.0);
    case TokSqrt:
        return v < 0.0 ? -QvUndefinedValue : std::sqrt(v);
    case TokCosh:
        return std::fabs(v) > 200.0 ? QvUndefinedValue : (std::exp(v) + std::exp(-v)) * 0.5;
    case TokSinh:
        return std::fabs(v) > 200.0 ? QvUndefinedValue : (std::exp(v) - std::exp(-v)) * 0.5;
    case TokTanh:
        // Bounded by 1: far out it is its limit, not undefined.
        if (std::fabs(v) > 200.0)
            return v > 0.0 ? 1.0 : -1.0;
        return (std::exp(v) - std::exp(-v)) / (std::exp(-v) + std::exp(v));
    case TokSec: {
        const double c = std::cos(v * k);
        return c == 0.0 ? QvUndefinedValue : 1.0 / c;
    }
    case TokCosec: {
        const double s = std::sin(v * k);
        return s == 0.0 ? QvUndefinedValue : 1.0 / s;
    }
    case TokCot: {
        const double s = std::sin(v * k);
        return s == 0.0 ? QvUndefinedValue : std::cos(v * k) / s;
    }
    case TokExp:
        return std::exp(v);
    default:
        return v;
    }
}

} // namespace function_rules_detail

// f(v), k the angle factor.  Anything that is no function gives v.
[[gnu::always_inline]] inline double QvApplyFunction(int code, double v, double k) {
    return QvKeepNoValue(function_rules_detail::Function(code, v, k), v);
}
