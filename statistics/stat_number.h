#pragma once
// The digits of a statistic that are known.  A report or a grid cell writes
// a number to its decimals and to 15 significant digits, and never writes a
// digit past those the value holds: a whole number whose units the double
// holds (below 2^53) is written out whole, and one whose units are not known
// is written as its known digits times a power of ten, never padded with
// zeros that stand for digits nobody knows.
#include <QString>

class QvStatRichText;

struct QvStatDigits {
    // The sign, digits and decimal mark; the mantissa where power is not 0.
    QString digits;
    // The power of ten the digits are multiplied by; 0 when written out.
    int power = 0;
};

// `value` rounded to `decimals` decimals, or to the coarser place that
// `error` (how far the value may be off its true value; 0 for a value that
// is the double nearest it) allows, with trailing zeros after the decimal
// mark dropped and values below 1e-9 in size written as 0.  Written with a
// power of ten, the mantissa keeps its known zeros: 2.00000000000000 times
// 10^30 is known to 15 digits, where 2 times 10^30 would say one.  A value
// that is no number is written as QvFormatDouble writes it.
QvStatDigits QvStatKnownDigits(double value, int decimals, double error = 0.0,
                               char decimalPoint = '.');

// The grid's form: the digits, with "E" and the power where there is one,
// which a cell reads back as the same number ("1.23456789012346E56").
QString QvStatCellNumber(double value, int decimals, char decimalPoint);

// A report's number: eight decimals at most, the en dash as minus sign and a
// power of ten raised in the markup's run ("2.00000000000000×10" and a
// raised "30").
QString QvStatReportNumber(double value, const QvStatRichText& markup, double error = 0.0);
// The same inside a run that is raised already, which cannot hold another:
// the power is written "×10^30".
QString QvStatRaisedNumber(double value, double error = 0.0);
