#include "statistics/stat_number.h"

#include "platform/numbers.h"
#include "statistics/stat_exact.h"
#include "statistics/stat_rich_text.h"
#include "text/equation_options.h"
#include "text/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The exponent of the value's leading digit, read from its own decimal
// digits: log10 rounds up just below a power of ten.
int LeadingPlace(double size) {
    const QString e = FormatC("%.16e", size);
    return e.mid(e.indexOf(u'e') + 1).toInt();
}

// Half the gap to the next double: how far the double nearest a value may
// be from it.  Below 2^-1021 that half is no double and would read as 0, an
// error of none: the whole gap stands for it.
double HalfSpacing(double size) {
    const double gap =
        size >= DBL_MAX ? size - std::nextafter(size, 0.0) : std::nextafter(size, INFINITY) - size;
    return gap / 2 > 0.0 ? gap / 2 : gap;
}

// 10^(15 - d) for d decimals.
constexpr double kBelow[16] = {1e15, 1e14, 1e13, 1e12, 1e11, 1e10, 1e9, 1e8,
                               1e7,  1e6,  1e5,  1e4,  1e3,  1e2,  1e1, 1e0};
// 10^-d: a value below it is below the last of d decimals.
constexpr double kAbove[16] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                               1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

const QString kTimes = QString(QChar(0xD7)) + QStringLiteral("10");

QString ReportDigits(const QvStatDigits& d) {
    QString text = d.digits;
    text.replace(u'-', QChar(0x2013));
    return text;
}

// A power of ten with the report's minus sign.
QString PowerText(int power) {
    QString text = QString::number(power);
    text.replace(u'-', QChar(0x2013));
    return text;
}

// The finest place 10^p whose half unit covers the error; an error past
// every double knows no digit.
int KnownPlace(double error) {
    if (!(error < 1e300))
        return 400;
    int p = int(std::ceil(std::log10(2 * error)));
    while (0.5 * std::pow(10.0, p - 1) >= error)
        --p;
    while (0.5 * std::pow(10.0, p) < error)
        ++p;
    return p;
}

} // namespace

QvStatDigits QvStatKnownDigits(double value, int decimals, double error, char decimalPoint,
                               double rest) {
    QvStatDigits out;
    const double size = std::fabs(value);
    if (!std::isfinite(rest))
        rest = 0.0;
    // Below 10^(15 - decimals) fifteen digits reach past the decimals, and
    // so does a double's own rounding: the decimals are the limit.
    const int shown = std::max(0, decimals);
    const double lastPlace = shown <= 15 ? kAbove[shown] : std::pow(10.0, -shown);
    if (!std::isfinite(value) || (value == 0.0 && rest == 0.0) ||
        (error == 0.0 && rest == 0.0 && shown <= 15 && size < kBelow[shown] &&
         size >= std::max(1e-9, lastPlace))) {
        QvFormatDouble(out.digits, value, decimals, decimalPoint);
        return out;
    }
    const int lead = LeadingPlace(size);
    const double spacing = HalfSpacing(size);
    const int known = KnownPlace(std::max(std::isnan(error) ? INFINITY : error, spacing));
    // Fifteen significant digits, but a whole number whose units are known
    // keeps them all: a double holds 2000000000000003 exactly.  A value
    // below the decimals' last place is written as its known digits times
    // a power of ten, never as 0.
    const bool power = size < lastPlace;
    int significant = lead - (QvDoubleDigits - 1);
    if (significant > 0 && known <= 0)
        significant = 0;
    const int fifteen =
        power ? std::max(known, significant) : std::max({-shown, known, significant});
    // A value whose units the double holds has every decimal it holds
    // written, up to the decimals; but a double next to a tie of such a
    // digit may stand for a true value on the other side of it, so that
    // digit is written only where every value within its rounding (or its
    // error) rounds alike, or where its rest decides it.
    const double doubt = error > 0.0 || std::isnan(error) ? error : rest == 0.0 ? spacing : 0.0;
    int place = !power && known <= 0 ? std::max(-shown, known) : fifteen;
    while (place < fifteen && !QvRoundAtPlace(value, rest, doubt, place).sure)
        ++place;
    // Coarser where a value within the error would round to another last
    // digit.
    if (error > 0.0)
        while (place < 400 && !QvRoundAtPlace(value, rest, error, place).sure)
            ++place;
    // A double alone on a tie of the last digit is rounded as printf
    // rounds it.
    const QvDecimalRounding rounded = QvRoundAtPlace(value, rest, 0.0, place, rest == 0.0);
    if (rounded.digits == QLatin1String("0")) {
        // The error reaches past the value itself.
        out.digits = QStringLiteral("0");
        return out;
    }
    QString digits = rounded.digits;
    const QString minus = rounded.negative ? QStringLiteral("-") : QString();
    const QChar point = QChar::fromLatin1(decimalPoint);
    if (!power && place <= 0) {
        // Written out: the point before the last -place digits, trailing
        // zeros after it dropped.
        if (place < 0) {
            const int after = -place;
            if (digits.size() <= after)
                digits.prepend(QString(after + 1 - digits.size(), u'0'));
            digits.insert(digits.size() - after, point);
            while (digits.endsWith(u'0'))
                digits.chop(1);
            if (digits.endsWith(point))
                digits.chop(1);
        }
        out.digits = minus + digits;
        return out;
    }
    // The mantissa keeps its known zeros; a carry into a new leading digit
    // adds a zero that is no further digit.
    const int lengthAt = std::max(1, lead - place + 1);
    if (digits.size() > lengthAt)
        digits.chop(digits.size() - lengthAt);
    out.power = place + int(rounded.digits.size()) - 1;
    if (digits.size() > 1)
        digits.insert(1, point);
    out.digits = minus + digits;
    return out;
}

QString QvStatCellNumber(double value, int decimals, char decimalPoint) {
    const QvStatDigits d = QvStatKnownDigits(value, decimals, 0.0, decimalPoint);
    return d.power == 0 ? d.digits : d.digits + u'E' + QString::number(d.power);
}

// Reports are read, and copied into spreadsheets, with the user's mark.
QString QvStatReportNumber(double value, const QvStatRichText& markup, double error, double rest) {
    const QvStatDigits d =
        QvStatKnownDigits(value, 8, error, TheEquationOptions().m_decimalPoint, rest);
    const QString digits = ReportDigits(d);
    return d.power == 0 ? digits : digits + kTimes + markup.Superscript(PowerText(d.power));
}

QString QvStatRaisedNumber(double value, double error) {
    const QvStatDigits d = QvStatKnownDigits(value, 8, error, TheEquationOptions().m_decimalPoint);
    const QString digits = ReportDigits(d);
    return d.power == 0 ? digits : digits + kTimes + u'^' + PowerText(d.power);
}
