#pragma once
// The numbers a function graph writes under its plot: integrals, slopes and
// the coordinates of picked points, each to the digits that are known.
#include "platform/win_types.h"

#include <QString>
#include <QStringList>

#include <optional>

class CDC;
class QvLogFont;

// The value rounded to `decimals` decimals, or to the coarser place where
// every value within `error` of it (how far it may be off) rounds the same
// (a value known closely but next to a tie there goes up to two places
// finer instead), with no more than
// `significant` significant digits; trailing zeros and a trailing decimal
// mark are dropped and values below 1e-9 in size are written as 0.  A value
// whose whole part has more digits than are known is written as its known
// digits times a power of ten, in the equations' own syntax
// ("1.06864745815*10^13"), so that no unknown digit shows, not even as a 0.
// Empty where the value rounds to 0 at a place coarser than `decimals`
// that its error forced: nothing of it is known, not even that it is 0.
QString QvGraphNumber(double value, int decimals, int significant, double error, char decimalPoint);

// The same, but a value within its error of 0 is written 0 where the place
// its error allows is coarser than `decimals` but no coarser than the
// units: a coordinate of a point, which then lies on that axis to the
// digits shown, or an integral beside its area.  Empty where the value is
// not known to its units.
QString QvGraphNumberOrZero(double value, int decimals, double error, char decimalPoint);

// A slope or an integral, which the graph shows whatever its size, where
// it is too small for `decimals` (below half a unit of the last) but known
// to differ from 0 (its error is less than its size): its leading digits,
// as many as its error allows and no more than `significant`, times a
// power of ten, as QvGraphNumber writes the large ("4.14*10^-15").  Empty
// for any other value, and where not even its leading digit is known.
QString QvGraphSmallNumber(double value, int decimals, int significant, double error,
                           char decimalPoint);

// Draws a plain line of text from (x, y) in the device context's alignment
// and the font; the numbers in it written with a power of ten, and with
// `decimalPoint`, are typeset as the report lines' powers are.  Gives the
// width drawn.
int QvDrawGraphText(CDC* dc, int x, int y, const QString& text, const QvLogFont& font,
                    char decimalPoint);

// The words report lines write of their own, which the typesetter sets as
// words whatever letters the user makes vectors: "Area" after an integral,
// and the d of d/dx and dx and the "at" of the labels the dialogs write.
const QStringList& QvReportWords();

// A limit of an integral or the point of a derivative, read whole: a
// decimal ('.' or ',' its mark), pi or e, or a multiple of pi or e, with a
// sign and over a decimal ("-2.5", "+pi", "3e", "2pi/3", "1/2,5").  Blanks
// at either end are skipped.  Nothing for any other text ("10^3", "1e5",
// "sqrt(4)", an empty one) and where the value or the denominator is no
// finite number.  The
// dialogs take a text by it and the graph reads it by it.
std::optional<double> QvReadLimit(const QString& text);
// A limit or point kept in a file, as drawings read it: QvReadLimit of
// QvStoredNumberText, so "2 pi" is 2pi, "- 8" is -8, "2 1/2" is 2.5 and
// "3 4" is no number.
std::optional<double> QvReadStoredLimit(const QString& text);
