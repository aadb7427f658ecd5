#pragma once
// A sum of many terms kept to the last bit.  A running double sum rounds
// at every step: 500 values drift by several units in the last place,
// which a number shown to 15 digits shows (1000000.1 added 500 times gives
// 500000050.000004).  The sum is carried as a double and what its
// roundings left off (Neumaier), products with what their roundings left
// off, so the sum is held to twice a double's precision and read as the
// double nearest to it: the order of the terms does not show, and the mean
// of equal values is that value.
#include <cmath>

// A number held as two doubles: the rounded value and what the rounding
// left off, which lies below the first's last bit.
struct QvSplit {
    double hi = 0.0;
    double lo = 0.0;
};

// x + y exactly.
inline QvSplit QvSplitSum(double x, double y) {
    const double s = x + y;
    const double back = s - x;
    return {s, (x - (s - back)) + (y - back)};
}

// x - y exactly.
inline QvSplit QvSplitDifference(double x, double y) {
    return QvSplitSum(x, -y);
}

class QvExactSum {
public:
    void Add(double v) {
        const double t = m_sum + v;
        m_carry += std::fabs(m_sum) >= std::fabs(v) ? (m_sum - t) + v : (v - t) + m_sum;
        m_sum = t;
    }
    // a times b, with what the product's rounding left off.  A product
    // past the largest double is added as it stands.
    void AddProduct(double a, double b) {
        const double p = a * b;
        Add(p);
        if (std::isfinite(p))
            m_carry += std::fma(a, b, -p);
    }
    // a times b times c, with what both roundings left off.
    void AddProduct(double a, double b, double c) {
        const double p = a * b;
        const double q = p * c;
        Add(q);
        if (std::isfinite(q))
            m_carry += std::fma(p, c, -q) + std::fma(a, b, -p) * c;
    }
    // c times a, and c times a times b, of split numbers.
    void AddProduct(double c, QvSplit a) {
        AddProduct(c, a.hi);
        m_carry += c * a.lo;
    }
    void AddProduct(double c, QvSplit a, QvSplit b) {
        AddProduct(c, a.hi, b.hi);
        m_carry += c * (a.hi * b.lo + a.lo * (b.hi + b.lo));
    }

    // The double nearest to the sum.  A sum that passed the largest
    // double, or took an infinity or a NaN, reads as the running sum, which
    // is then one of them.
    double Value() const { return Split().hi; }
    // The sum divided by n, as near as the exact quotient's double.
    double Over(double n) const {
        const QvSplit q = SplitOver(n);
        return q.hi + q.lo;
    }
    // The square root of the sum divided by n, as near as the exact root's
    // double: a root of the quotient rounded first is a unit in the last
    // place off one time in ten.
    double RootOver(double n) const { return RootSplitOver(n).hi; }
    // The same as two doubles.
    QvSplit RootSplitOver(double n) const {
        const QvSplit q = SplitOver(n);
        const double r = std::sqrt(q.hi);
        if (!std::isfinite(r) || r == 0.0)
            return {r, 0.0};
        // What r² leaves of the quotient, over the root's slope.
        return QvSplitSum(r, (std::fma(-r, r, q.hi) + q.lo) / (2 * r));
    }
    // The sum divided by n, and by another sum, as two doubles.
    QvSplit SplitOver(double n) const {
        const QvSplit s = Split();
        const double q = s.hi / n;
        if (!std::isfinite(q) || q == 0.0)
            return {q, 0.0};
        // What the rounded quotient leaves of hi is a double: fma gives it
        // exactly.
        return {q, (std::fma(-q, n, s.hi) + s.lo) / n};
    }
    QvSplit SplitOver(const QvExactSum& d) const {
        const QvSplit s = Split();
        const QvSplit n = d.Split();
        const double q = s.hi / n.hi;
        if (!std::isfinite(q) || q == 0.0)
            return {q, 0.0};
        return {q, (std::fma(-q, n.hi, s.hi) + s.lo - q * n.lo) / n.hi};
    }
    // n divided by the sum, as near as the exact quotient's double.
    double Into(double n) const {
        const QvSplit s = Split();
        const double q = n / s.hi;
        if (!std::isfinite(q) || q == 0.0)
            return q;
        return q + (std::fma(-q, s.hi, n) - q * s.lo) / s.hi;
    }

private:
    QvSplit Split() const {
        if (!std::isfinite(m_sum))
            return {m_sum, 0.0};
        return QvSplitSum(m_sum, m_carry);
    }

    double m_sum = 0.0;
    double m_carry = 0.0;
};
