#pragma once
// Number text that ignores the user's locale: settings, definition files,
// step texts and formulas always use '.' as the decimal point.
#include <QString>

// printf-style formatting in the C locale ("%f", "%.2f", "%d", ...).
QString FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// atof: leading blanks, sign, digits, point, exponent; whatever follows is
// ignored and text without a number gives 0.
double AtofC(const char* text);
double AtofC(const QString& text);
// atoi in the same manner.
int AtoiC(const QString& text);
// A typed decimal read whole: sign, digits, one decimal point ('.' or ','),
// exponent.  A comma is never a thousands separator ("1,960" is 1.96) and
// nothing may follow the number.  False, and `value` untouched, for any
// other text and for a value that is not finite.
bool ReadDecimalC(const QString& text, double& value);
// A typed whole number read whole, with no thousands separator.
bool ReadIntegerC(const QString& text, int& value);
