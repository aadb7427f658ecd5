#pragma once
// The digits of a statistic that are known.  A report or a grid cell writes
// a number to its decimals, and never writes a digit past those the value
// holds: a number whose units the double holds (below 2^53) is written out
// to the decimals it holds, one whose units are not known as its 15 known
// digits times a power of ten, never padded with zeros that stand for
// digits nobody knows, and one below the last decimal likewise, never as 0.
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
// mark dropped.  A value whose units the double holds is written to every
// decimal the double holds, up to `decimals`; one whose units it does not
// hold, or one below the last decimal (but not 0), as its known digits
// times a power of ten, to 15 significant digits; one whose error reaches
// past itself as 0.  Written with a power of
// ten, the mantissa keeps its known zeros: 2.00000000000000 times 10^30 is
// known to 15 digits, where 2 times 10^30 would say one.  `rest` is what
// the value's rounding left off, where that is known: the last digit a
// double next to a tie leaves in doubt is then decided, and otherwise not
// written.  A value that is no number is written as QvFormatDouble writes
// it.
QvStatDigits QvStatKnownDigits(double value, int decimals, double error = 0.0,
                               char decimalPoint = '.', double rest = 0.0);

// The grid's form: the digits, with "E" and the power where there is one,
// which a cell reads back as the same number ("1.23456789012346E56").
QString QvStatCellNumber(double value, int decimals, char decimalPoint);

// A report's number: eight decimals at most, the user's decimal mark, the
// en dash as minus sign (in the power too) and a power of ten raised in
// the markup's run ("2.00000000000000×10" and a raised "30").
QString QvStatReportNumber(double value, const QvStatRichText& markup, double error = 0.0,
                           double rest = 0.0);
// The same inside a run that is raised already, which cannot hold another:
// the power is written "×10^30".
QString QvStatRaisedNumber(double value, double error = 0.0);
