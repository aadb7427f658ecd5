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

// Reading a typed number whole or not at all: a box never takes the number
// at the front of its text ("10^3" is not 10) nor makes one of a text
// without ("" is not 1).
//
// QvReadNumberText reads QvTextToDouble's dialect, in either case: a sign
// ('-' or '+'), digits with at most one decimal point ('.' or ','), then
// "pi"; 'e' stands for Euler's number once anywhere before the '/', as that
// reader takes it ("1e3" is 13e, not 1000), and a factor alone is one of
// it ("pi", "-e").  Then, optionally, '/' and a denominator of a sign and
// digits with at most one point, not 0 ("1/2,5" is 0.4).  Blanks may stand
// at either end and around the '/'.  True, and the value, only when the
// whole text reads so to a finite number over a finite denominator (one
// past the doubles would make any number 0); false and `value` untouched for
// anything else: "", "10^3", "2*3", "4.5.1", "sqrt(2)", "(2)", "2pi3",
// "inf", a minus sign other than '-'.  What it reads has the value
// QvTextToDouble gives, but for a leading '+' and a comma in a
// denominator, which that reader does not take.
bool QvReadNumberText(const QString& text, double& value);

// A number text kept in a file or the settings, as the text the number
// readers take: the minus sign of print (U+2212) a '-', and the blanks read
// as the data cells read them (QvReadNumberBlanks), so "1 000" is "1000",
// "- 8" is "-8", "2 pi" is "2pi" and the mixed number "2 1/2" is "5/2"; a
// text whose blanks part two numbers ("3 4", "12 5") gives the empty text,
// no number.  The dialogs refuse such texts when typed; one stored before
// is still drawn to the number it shows.
QString QvStoredNumberText(const QString& text);
// QvReadNumberText of QvStoredNumberText(text); `read`, when given, gets
// that text, for the exact step arithmetic and the labels.
bool QvReadStoredNumberText(const QString& text, double& value, QString* read = nullptr);

// What a step or value text holds: 2 an exact number (digits, '-', "pi",
// 'e' and at most one '/'), 1 a decimal (the same with the decimal point,
// a '.' or ',' whichever the user's mark, or a raised dot in it), 0
// anything else, the empty text included.
int QvClassifyNumberText(const QString& text);
// What QvTextToNumber answers for a text that holds no number.
inline constexpr double QvNoNumber = 1000000000001.2;
// A statistics value, by the same rule in the statistics' dialect: blanks
// are skipped and ',' is '.'; a decimal in the C locale, which may carry a
// power of ten ("1e3" is 1000), then "pi"; or "pi" alone; then, optionally,
// '/' and such a decimal without "pi", not 0.  A blank between two digits
// is read only as a thousands gap, a single blank before each group of
// three digits ("1 000 000", "0.000 001"), or in a mixed number, a whole
// number before a fraction ("7 1/2" is 7.5, "-2 3/4" is -2.75).  Any other
// text gives QvNoNumber, the empty one, one with another blank inside a
// number ("12 5", "3 4 5") and one that merely starts with a number
// ("1/10^3", "3/4abc", "2pi3") included, so that a cell keeps it as a label.
double QvTextToNumber(const QString& text);

// A mixed number's parts, as typed: a whole number before a fraction of
// whole numbers, the sign before them.
struct QvMixedNumber {
    bool minus = false;
    QString whole, num, den; // digits only
    // whole + num / den, signed, as the data cells read it; false where a
    // part is no finite double, the denominator is 0 or the sum overflows.
    bool Value(double& value) const;
    // The same as a fraction text every number reader takes: "5/2" for
    // "2 1/2", "-11/4" for "-2 3/4", exact while each part has at most 18
    // digits, past them the value's shortest decimal with '.'; empty where
    // Value gives no number.
    QString Text() const;
};
// What the blanks between the digits of a number text make, by the rule
// QvTextToNumber reads them with: Gaps where there are none or each is a
// thousands gap, so that the text reads with its blanks skipped; Mixed
// where the whole text is one mixed number (`mixed` gets its parts); Apart
// where a blank parts two numbers ("12 5", "3 4 5", "2 1/2 + 1").
enum class QvNumberBlanks { Gaps, Mixed, Apart };
QvNumberBlanks QvReadNumberBlanks(const QString& text, QvMixedNumber* mixed = nullptr);
// A text stored before blanks inside a number were read so: where
// QvTextToNumber finds no number, the text with every blank skipped, as
// such texts were always read ("12 5" is 125), so that a data set saved
// before draws as it did.
double QvStoredTextToNumber(const QString& text);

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

// The labels of an axis's steps: the k-th is k times the step, worked out
// exactly from the step's text and written as the step is.  A decimal step
// gives decimals, no more than the step has ("1000000.5" is 10000005 steps
// of "0.1", where adding the step up gives 1000000.4999999999); a fraction
// or a multiple of pi or e gives a reduced fraction ("3pi/2").  A decimal
// whose zeros before or after its digits make it longer than the digits a
// double holds is written as a power of ten, in the equations' syntax
// ("1.000001*10^300").  A text that does not read as `step`, the value the
// axis is drawn with, is taken as that value's shortest decimal.
class QvStepLabels {
public:
    QvStepLabels(const QString& stepText, double step);
    QString Label(long long k) const;

private:
    enum class Form { Decimal, Fraction, Double };
    Form m_form = Form::Double;
    double m_step = 0.0;
    // A decimal is m_num * 10^m_exponent; a fraction m_num / m_den times
    // pi and e where named.
    __int128 m_num = 0;
    __int128 m_den = 1;
    int m_exponent = 0;
    bool m_pi = false;
    bool m_e = false;
};
// The decimal digit ('0' to '9') of a non-negative value at the place
// 10^power.
char QvDigitAt(double value, int power);
// Whether c occurs in the zero-terminated set (the terminator never does).
BOOL QvCharInSet(char c, const char* set);
// Whether value equals an entry of the list, which ends at its first 0.0.
BOOL QvIsValueInList(double value, const double* list);
// The value rounded to a multiple of 10^power, halves upward, as
// QvRoundShortestHalfUp rounds it.
double QvRoundToPower(double value, int power);
// floor(value * 10^decimals + 0.5) / 10^decimals worked out on the value's
// shortest decimal text, so that a typed half goes up: 1.005 to two
// decimals is 1.01, though the double nearest 1.005 lies just below it,
// and -2.5 to none is -2.  Decimals below 0 round to tens, hundreds, ...
// A result past the largest double is infinite.
double QvRoundShortestHalfUp(double value, int decimals);
