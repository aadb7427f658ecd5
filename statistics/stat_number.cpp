#include "statistics/stat_number.h"

#include "platform/numbers.h"
#include "statistics/stat_rich_text.h"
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
// be from it.
double HalfSpacing(double size) {
    if (size >= DBL_MAX)
        return (size - std::nextafter(size, 0.0)) / 2;
    return (std::nextafter(size, INFINITY) - size) / 2;
}

// 10^(15 - d) for d decimals.
constexpr double kBelow[16] = {1e15, 1e14, 1e13, 1e12, 1e11, 1e10, 1e9, 1e8,
                               1e7,  1e6,  1e5,  1e4,  1e3,  1e2,  1e1, 1e0};

const QString kTimes = QString(QChar(0xD7)) + QStringLiteral("10");

QString ReportDigits(const QvStatDigits& d) {
    QString text = d.digits;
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

QvStatDigits QvStatKnownDigits(double value, int decimals, double error, char decimalPoint) {
    QvStatDigits out;
    const double size = std::fabs(value);
    // Below 10^(15 - decimals) fifteen digits reach past the decimals, and
    // so does a double's own rounding: the decimals are the limit.
    const int shown = std::max(0, decimals);
    if (!std::isfinite(value) || size < 1e-9 ||
        (error == 0.0 && shown <= 15 && size < kBelow[shown])) {
        QvFormatDouble(out.digits, value, decimals, decimalPoint);
        return out;
    }
    const int lead = LeadingPlace(size);
    const int known = KnownPlace(std::max(std::isnan(error) ? INFINITY : error, HalfSpacing(size)));
    // Fifteen significant digits, but a whole number whose units are known
    // keeps them all: a double holds 2000000000000003 exactly.
    int significant = lead - (QvDoubleDigits - 1);
    if (significant > 0 && known <= 0)
        significant = 0;
    int place = std::max({-shown, known, significant});
    // Coarser where a value within the error would round to another last
    // digit.
    if (error > 0.0)
        while (place < 400 && !QvRoundsAlike(value, error, place))
            ++place;
    if (place <= 0) {
        QvFormatDouble(out.digits, value, -place, decimalPoint);
        return out;
    }
    // The units are not known: the digits down to the place, times a power
    // of ten.  A value below the place rounds to 0 or to one unit of it.
    if (lead < place) {
        if (size < 0.5 * std::pow(10.0, place)) {
            out.digits = QStringLiteral("0");
            return out;
        }
        out.digits = value < 0.0 ? QStringLiteral("-1") : QStringLiteral("1");
        out.power = place;
        return out;
    }
    const QString e = FormatC("%.*e", lead - place, size);
    const qsizetype at = e.indexOf(u'e');
    out.digits = e.left(at);
    out.digits.replace(u'.', QChar::fromLatin1(decimalPoint));
    if (value < 0.0)
        out.digits.prepend(u'-');
    out.power = e.mid(at + 1).toInt();
    return out;
}

QString QvStatCellNumber(double value, int decimals, char decimalPoint) {
    const QvStatDigits d = QvStatKnownDigits(value, decimals, 0.0, decimalPoint);
    return d.power == 0 ? d.digits : d.digits + u'E' + QString::number(d.power);
}

QString QvStatReportNumber(double value, const QvStatRichText& markup, double error) {
    const QvStatDigits d = QvStatKnownDigits(value, 8, error);
    const QString digits = ReportDigits(d);
    return d.power == 0 ? digits : digits + kTimes + markup.Superscript(QString::number(d.power));
}

QString QvStatRaisedNumber(double value, double error) {
    const QvStatDigits d = QvStatKnownDigits(value, 8, error);
    const QString digits = ReportDigits(d);
    return d.power == 0 ? digits : digits + kTimes + u'^' + QString::number(d.power);
}
