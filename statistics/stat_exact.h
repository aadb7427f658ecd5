#pragma once
// Exact arithmetic on the doubles a data set holds: every finite double is
// a whole number times a power of two, so sums and products of them are
// held exactly by big whole numbers over one common power of two, and a
// quotient of two such numbers can be rounded once, to the double nearest
// it or to a decimal place.
#include "graphs/exact_sum.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <QString>

using QvBigInt = boost::multiprecision::cpp_int;

// The power of two of a finite double's last bit: v is a whole multiple of
// 2^QvLastBit(v).  A large number for 0, which is a multiple of every one.
int QvLastBit(double v);
// v / 2^power exactly, for a power no larger than QvLastBit(v).
QvBigInt QvWholeOf(double v, int power);
// The double nearest num / den × 2^power (den above 0), halves to even;
// infinite past the largest double.
double QvNearestDouble(const QvBigInt& num, const QvBigInt& den, int power);
// The same with what its rounding left off, to a double's precision.
QvSplit QvNearestSplit(const QvBigInt& num, const QvBigInt& den, int power);

// A value held as (hi + lo) ± error, rounded at the place 10^place, halves
// away from 0 (or to an even last digit, as printf rounds a double): its
// digits (the sign apart) as a whole number of units of that place, and
// whether every value within the error rounds to them.
struct QvDecimalRounding {
    QString digits;
    bool negative = false;
    bool sure = true;
};
QvDecimalRounding QvRoundAtPlace(double hi, double lo, double error, int place,
                                 bool halvesToEven = false);
