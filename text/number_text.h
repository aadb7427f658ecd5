#pragma once
// Number texts: the program's own writing of a double with a chosen number
// of decimals, and readers: decimals, fractions and multiples of pi and e,
// as axis steps and typed angles are written ("pi/6", "2pi", "1/2").  Also
// the small digit and list tests the typesetter and the number labels share.
#include "platform/win_types.h"

#include <QString>

// "p" (of "pi") multiplies by pi, "e" by Euler's number, "," reads as the
// decimal point; an empty numerator is 1 and a lone "-" is -1.
double QvParseNumber(const QString& text);
// The text in lower case, read by QvParseNumber.
double QvTextToDouble(QString text);

// The significant digits every double holds: a value reported with more
// shows digits that are noise.
inline constexpr int QvDoubleDigits = 15;

// Whether every value within `error` of `value` rounds to the same digits
// at the place 10^place as `value` does, so that the last digit written
// there is right and not one off.  A value on a tie with no error to speak
// of (a part in 10^12 of the unit) keeps its place.
bool QvRoundsAlike(double value, double error, int place);

// The value rounded to `digits` decimals, with trailing zeros and a trailing
// decimal point removed; values below 1e-9 in size are written as 0.  With
// `significant` above 0, fewer decimals are written where the value needs
// them to keep to that many significant digits, and a whole number with
// more digits is rounded to that many and written out with zeros.
void QvFormatDouble(QString& out, double value, int digits, char decimalPoint, int significant = 0);
// The same with '.' as the decimal point and the en dash (U+2013) as the
// minus sign, as number labels are shown; decimals -1 means 25.
QString QvFormatNumber(double value, int decimals, int significant = 0);
// QvFormatNumber's text with "+ " in front of a value of 0 or more.
QString QvFormatSignedNumber(double value, int decimals, int significant = 0);
// Ten decimals at most, with the program-wide decimal point.
QString QvFormatNumberPlain(double value);

// What a step or value text holds: 2 an exact number (digits, '-', "pi",
// 'e' and at most one '/'), 1 a decimal (the same with the decimal point
// or a raised dot in it), 0 anything else, the empty text included.
int QvClassifyNumberText(const QString& text);
// What QvTextToNumber answers for a text that holds no number.
inline constexpr double QvNoNumber = 1000000000001.2;
// A statistics value: blanks skipped, ',' as '.', "pi" as a factor, and a
// fraction.  The empty text, junk after the numerator or a zero
// denominator give QvNoNumber.
double QvTextToNumber(const QString& text);

// The whole steps from 0 to a value: the floor and the ceiling of
// value / step, worked out exactly from the two texts, so that "0.3" holds
// three steps of "0.1" where the doubles hold two.  Each text is a
// decimal or a fraction, either times "pi" or "e" (as QvTextToDouble reads
// them, with at most 18 digits in each part); false when a text is not of
// that form, when the step is not above 0, when only one of them names a
// factor, or when the count passes 2^53.
bool QvCountSteps(const QString& value, const QString& step, long long& below, long long& above);
// The same for the steps from low to high: the floor and the ceiling of
// (high - low) / step, exactly ("0" to "0.3" holds six steps of "0.05",
// where the doubles hold 5.999999999999999).  Also false where the sums
// leave 128 bits.
bool QvCountStepsBetween(const QString& low, const QString& high, const QString& step,
                         long long& below, long long& above);
// The double nearest `count` steps, worked out exactly from the step's
// text: 70 steps of "0.005" are 0.35, where 70 * 0.005 is
// 0.35000000000000003 in doubles.  False for a step QvCountSteps does not
// read, for one that is not above 0 or names pi or e, and past 2^53.
bool QvStepsValue(long long count, const QString& step, double& value);
// The double as the shortest decimal that reads back as it, with no
// exponent: 0.1 is "0.1", 0.1 + 0.2 is "0.30000000000000004".
QString QvShortestText(double value);
// The decimal digit ('0' to '9') of a non-negative value at the place
// 10^power.
char QvDigitAt(double value, int power);
// Whether c occurs in the zero-terminated set (the terminator never does).
BOOL QvCharInSet(char c, const char* set);
// Whether value equals an entry of the list, which ends at its first 0.0.
BOOL QvIsValueInList(double value, const double* list);
// The value rounded to a multiple of 10^power, halves upward.
double QvRoundToPower(double value, int power);
// floor(value * 10^decimals + 0.5) / 10^decimals worked out on the value's
// shortest decimal text, so that a typed half goes up: 1.005 to two
// decimals is 1.01, though the double nearest 1.005 lies just below it,
// and -2.5 to none is -2.  Decimals below 0 round to tens, hundreds, ...
// A result past the largest double is infinite.
double QvRoundShortestHalfUp(double value, int decimals);
