#include "statistics/stat_exact.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A finite double's significand as a whole number of at most 53 bits and
// the power of two of its last place: v = m × 2^p.
void Decompose(double v, std::int64_t& m, int& p) {
    int e = 0;
    const double f = std::frexp(std::fabs(v), &e);
    m = std::int64_t(std::ldexp(f, 53));
    p = e - 53;
    while (m != 0 && m % 2 == 0) {
        m /= 2;
        ++p;
    }
    if (v < 0.0)
        m = -m;
}

QvBigInt PowerOfTen(int n) {
    return boost::multiprecision::pow(QvBigInt(10), unsigned(n));
}

} // namespace

int QvLastBit(double v) {
    if (v == 0.0)
        return INT_MAX / 2;
    std::int64_t m = 0;
    int p = 0;
    Decompose(v, m, p);
    return p;
}

QvBigInt QvWholeOf(double v, int power) {
    if (v == 0.0)
        return 0;
    std::int64_t m = 0;
    int p = 0;
    Decompose(v, m, p);
    QvBigInt out = m;
    out <<= unsigned(p - power);
    return out;
}

double QvNearestDouble(const QvBigInt& num, const QvBigInt& den, int power) {
    if (num == 0)
        return 0.0;
    const bool negative = num < 0;
    QvBigInt a = negative ? QvBigInt(-num) : num;
    QvBigInt d = den;
    // A quotient of 63 or 64 bits, and whether anything was left over.
    const long long shift = 63 - (static_cast<long long>(boost::multiprecision::msb(a)) -
                                  static_cast<long long>(boost::multiprecision::msb(d)));
    if (shift >= 0)
        a <<= unsigned(shift);
    else
        d <<= unsigned(-shift);
    QvBigInt q, r;
    boost::multiprecision::divide_qr(a, d, q, r);
    const std::uint64_t whole = q.convert_to<std::uint64_t>();
    const bool sticky = r != 0;
    // The bits a double keeps of it: 53, fewer below the normal range.
    const int top = int(boost::multiprecision::msb(q));
    const long long lead = top + power - shift;
    long long keep = 53;
    if (lead < -1022)
        keep = 53 - (-1022 - lead);
    if (keep < 0)
        return negative ? -0.0 : 0.0;
    const int drop = top + 1 - int(keep);
    std::uint64_t kept = drop >= 64 ? 0 : whole >> drop;
    const std::uint64_t below = drop >= 64 ? whole : whole & ((std::uint64_t(1) << drop) - 1);
    const std::uint64_t half = drop >= 65 ? 0 : std::uint64_t(1) << (drop - 1);
    if (drop <= 64 && (below > half || (below == half && (sticky || (kept & 1) != 0))))
        ++kept;
    const double out = std::ldexp(double(kept), int(drop + power - shift));
    return negative ? -out : out;
}

QvSplit QvNearestSplit(const QvBigInt& num, const QvBigInt& den, int power) {
    const double hi = QvNearestDouble(num, den, power);
    if (hi == 0.0 || !std::isfinite(hi))
        return {hi, 0.0};
    // num / den × 2^power - hi over the same denominator, at the finer of
    // the two powers.
    const int last = QvLastBit(hi);
    const int common = std::min(power, last);
    QvBigInt rest = num << unsigned(power - common);
    rest -= QvWholeOf(hi, last) * den << unsigned(last - common);
    return {hi, QvNearestDouble(rest, den, common)};
}

QvDecimalRounding QvRoundAtPlace(double hi, double lo, double error, int place, bool halvesToEven) {
    QvDecimalRounding out;
    const bool bounded = std::isfinite(error);
    const int last = std::min(
        {QvLastBit(hi), QvLastBit(lo), bounded && error > 0.0 ? QvLastBit(error) : INT_MAX / 2});
    if (last == INT_MAX / 2) {
        out.digits = QStringLiteral("0");
        out.sure = bounded;
        return out;
    }
    // The value and the error over a common denominator, in units of the
    // place.
    QvBigInt num = QvWholeOf(hi, last) + QvWholeOf(lo, last);
    QvBigInt off = bounded && error > 0.0 ? QvWholeOf(error, last) : QvBigInt(0);
    out.negative = num < 0;
    if (out.negative)
        num = -num;
    QvBigInt den = 1;
    if (last >= 0) {
        num <<= unsigned(last);
        off <<= unsigned(last);
    } else {
        den <<= unsigned(-last);
    }
    if (place < 0) {
        const QvBigInt scale = PowerOfTen(-place);
        num *= scale;
        off *= scale;
    } else {
        den *= PowerOfTen(place);
    }
    QvBigInt units, rest;
    boost::multiprecision::divide_qr(num, den, units, rest);
    const QvBigInt twice = 2 * rest;
    if (twice > den || (twice == den && !(halvesToEven && (units & 1) == 0)))
        ++units;
    // Twice the distance to the nearest tie, against twice the error.
    const QvBigInt tie = twice >= den ? QvBigInt(twice - den) : QvBigInt(den - twice);
    out.sure = bounded && 2 * off <= tie;
    out.digits = QString::fromStdString(units.str());
    out.negative = out.negative && units != 0;
    return out;
}
