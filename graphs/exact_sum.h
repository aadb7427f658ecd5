#pragma once
// A sum of doubles kept exactly, read as the double nearest to it.  A
// running double sum rounds at every step: 500 values drift by several
// units in the last place, which a number shown to 15 digits shows
// (1000000.1 added 500 times gives 500000050.000004).  The sum is held as
// a few doubles that do not overlap and together are exact (Shewchuk's
// expansions), so the order of the terms does not matter and the mean of
// equal values is that value.
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

// A number held as two doubles: the rounded value and what the rounding
// left off, which lies below the first's last bit.
struct QvSplit {
    double hi = 0.0;
    double lo = 0.0;
};

// x - y exactly.
inline QvSplit QvSplitDifference(double x, double y) {
    const double d = x - y;
    const double back = d - x;
    return {d, (x - (d - back)) + (-y - back)};
}

class QvExactSum {
public:
    void Add(double x) {
        m_plain += x;
        if (m_lost || !std::isfinite(x)) {
            m_lost = true;
            return;
        }
        size_t kept = 0;
        for (size_t j = 0; j < m_count; ++j) {
            double y = m_parts[j];
            if (std::fabs(x) < std::fabs(y))
                std::swap(x, y);
            const double hi = x + y;
            const double lo = y - (hi - x);
            if (lo != 0.0)
                m_parts[kept++] = lo;
            x = hi;
        }
        if (!std::isfinite(x)) {
            // Past the largest double: no exact sum to keep.
            m_lost = true;
            return;
        }
        // Only terms spread over hundreds of binary orders fill the room;
        // the two smallest parts then share one, a rounding far below the
        // largest part's last bit.
        if (kept == m_parts.size()) {
            m_parts[1] += m_parts[0];
            for (size_t j = 1; j < kept; ++j)
                m_parts[j - 1] = m_parts[j];
            --kept;
        }
        m_parts[kept] = x;
        m_count = kept + 1;
    }
    // a times b, exactly: the rounded product and its rounding error.  A
    // product past the largest double is added as it stands.
    void AddProduct(double a, double b) {
        const double p = a * b;
        Add(p);
        if (std::isfinite(p))
            Add(std::fma(a, b, -p));
    }
    // a times b times c, exactly.
    void AddProduct(double a, double b, double c) {
        const double p = a * b;
        if (!std::isfinite(p)) {
            Add(p * c);
            return;
        }
        AddProduct(p, c);
        AddProduct(std::fma(a, b, -p), c);
    }

    // c times a, and c times a times b, exactly.
    void AddProduct(double c, QvSplit a) {
        AddProduct(c, a.hi);
        AddProduct(c, a.lo);
    }
    void AddProduct(double c, QvSplit a, QvSplit b) {
        AddProduct(c, a.hi, b.hi);
        AddProduct(c, a.hi, b.lo);
        AddProduct(c, a.lo, b.hi);
        AddProduct(c, a.lo, b.lo);
    }

    // The double nearest to the sum (ties to even).  A sum that passed the
    // largest double, or took an infinity or a NaN, reads as the plain
    // running sum, which is then one of them.
    double Value() const { return Split().first; }
    // The sum divided by n, as near as the exact quotient's double.
    double Over(double n) const {
        const auto [hi, lo] = Split();
        const double q = hi / n;
        if (!std::isfinite(q) || q == 0.0)
            return q;
        // What the rounded quotient leaves of hi is a double: fma gives it
        // exactly.
        return q + (std::fma(-q, n, hi) + lo) / n;
    }
    // n divided by the sum, as near as the exact quotient's double.
    double Into(double n) const {
        const auto [hi, lo] = Split();
        const double q = n / hi;
        if (!std::isfinite(q) || q == 0.0)
            return q;
        return q + (std::fma(-q, hi, n) - q * lo) / hi;
    }

private:
    // The nearest double and the rest of the sum, rounded.
    std::pair<double, double> Split() const {
        if (m_lost)
            return {m_plain, 0.0};
        if (m_count == 0)
            return {0.0, 0.0};
        // From the largest part down while the sum stays exact.
        size_t n = m_count;
        double hi = m_parts[--n];
        double lo = 0.0;
        while (n > 0) {
            const double x = hi;
            const double y = m_parts[--n];
            hi = x + y;
            lo = y - (hi - x);
            if (lo != 0.0)
                break;
        }
        // hi + lo is a tie that rounded to even; the parts below say on
        // which side of the tie the sum lies.
        if (n > 0 && ((lo < 0.0 && m_parts[n - 1] < 0.0) || (lo > 0.0 && m_parts[n - 1] > 0.0))) {
            const double y = lo * 2;
            const double x = hi + y;
            if (y == x - hi) {
                lo -= x - hi;
                hi = x;
            }
        }
        // The rest, to a rounding of its own: below hi's last bit.
        double rest = lo;
        for (size_t j = 0; j < n; ++j)
            rest += m_parts[j];
        return {hi, rest};
    }

    std::array<double, 32> m_parts{};
    size_t m_count = 0;
    double m_plain = 0.0;
    bool m_lost = false;
};

