#include "graphs/graph_number.h"

#include "platform/dc.h"
#include "platform/numbers.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/log_font.h"
#include "text/number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

const QString kTimesTen = QStringLiteral("*10^");

// A decimal with either mark, as the C runtime reads it.
double Decimal(QString digits) {
    return AtofC(digits.replace(u',', u'.'));
}

// The place of the leading digit of size > 0; log10 may round up just
// below a power of ten.
int LeadingPlace(double size) {
    int lead = int(std::floor(std::log10(size)));
    if (size < std::pow(10.0, lead))
        --lead;
    return lead;
}

// The digits of value from its leading place `lead` down to `place` times
// a power of ten ("1.06864745815*10^13"); a value below the last place
// known rounds to one unit of it.
QString TimesTen(double value, int lead, int place, char decimalPoint) {
    const double size = std::fabs(value);
    const QString e =
        lead < place ? QStringLiteral("1e%1").arg(place) : FormatC("%.*e", lead - place, size);
    const qsizetype at = e.indexOf(u'e');
    QString digits = e.left(at);
    if (digits.contains(u'.')) {
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    digits.replace(u'.', QChar::fromLatin1(decimalPoint));
    return (value < 0.0 ? QStringLiteral("-") : QString()) + digits + kTimesTen +
           QString::number(e.mid(at + 1).toInt());
}

} // namespace

const QStringList& QvReportWords() {
    static const QStringList words{QStringLiteral("Area"), QStringLiteral("at"),
                                   QStringLiteral("d"), QStringLiteral("dx")};
    return words;
}

std::optional<double> QvReadLimit(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(
            R"(^([-+]?)(\d+(?:[.,]\d*)?|[.,]\d+)?(pi|e)?(?:/(\d+(?:[.,]\d*)?|[.,]\d+))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    const QString number = m.captured(2), factor = m.captured(3).toLower();
    if (!m.hasMatch() || (number.isEmpty() && factor.isEmpty()))
        return std::nullopt;
    double value = number.isEmpty() ? 1.0 : Decimal(number);
    if (factor == u"pi")
        value *= std::numbers::pi;
    else if (factor == u"e")
        value *= std::numbers::e;
    if (m.hasCaptured(4)) {
        // Past the doubles a denominator is no number: 1 over it would read 0.
        const double den = Decimal(m.captured(4));
        if (!std::isfinite(den))
            return std::nullopt;
        value /= den;
    }
    if (m.captured(1) == u"-")
        value = -value;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> QvReadStoredLimit(const QString& text) {
    return QvReadLimit(QvStoredNumberText(text));
}

QString QvGraphNumber(double value, int decimals, int significant, double error,
                      char decimalPoint) {
    QString out;
    if (!std::isfinite(value)) {
        QvFormatDouble(out, value, decimals, decimalPoint);
        return out;
    }
    if (std::fabs(value) < 1e-9)
        value = 0.0;
    const double size = std::fabs(value);
    const int lead = size > 0.0 ? LeadingPlace(size) : 0;
    // The finest place written: the window's decimals or the double's last
    // digit, or coarser where the value may be off far enough that its
    // true value would round to another last digit there.
    const int finest = -std::max(0, decimals);
    int place = finest;
    if (size > 0.0 && significant > 0)
        place = std::max(place, lead - significant + 1);
    if (std::isfinite(error) && error > 0.0 && !QvRoundsAlike(value, error, place)) {
        // A value known closely but next to a tie there (0.4999999999994
        // to the units) is written a digit or two finer, where it is right
        // (0.5), rather than coarser, where it would read 0.
        int finer = place;
        while (finer > place - 2 && 0.5 * std::pow(10.0, finer - 1) >= error &&
               (size == 0.0 || significant <= 0 || finer - 1 >= lead - significant + 1) &&
               !QvRoundsAlike(value, error, finer))
            --finer;
        if (finer < place && QvRoundsAlike(value, error, finer))
            place = finer;
        while (place < 400 && !QvRoundsAlike(value, error, place))
            ++place;
    }
    // Rounded to a place its error forced, a value that gives 0 is not
    // known to be 0, nor to be anything else: 0 would pass for the value.
    if (place > finest && size < 0.5 * std::pow(10.0, place))
        return QString();
    if (place <= 0) {
        QvFormatDouble(out, value, -place, decimalPoint);
        return out;
    }
    // The units are not known: the known digits times a power of ten.
    return TimesTen(value, lead, place, decimalPoint);
}

QString QvGraphSmallNumber(double value, int decimals, int significant, double error,
                           char decimalPoint) {
    const double size = std::fabs(value);
    if (!(size > 0.0 && size < 0.5 * std::pow(10.0, -std::max(0, decimals)) && size > error &&
          std::isfinite(error)))
        return QString();
    const int lead = LeadingPlace(size);
    int place = lead - std::max(1, significant) + 1;
    while (place <= lead && error > 0.0 && !QvRoundsAlike(value, error, place))
        ++place;
    return place <= lead ? TimesTen(value, lead, place, decimalPoint) : QString();
}

int QvDrawGraphText(CDC* dc, int x, int y, const QString& text, const QvLogFont& font,
                    char decimalPoint) {
    const QvEquationOptions under = QvOptionsUnderMark(TheEquationOptions(), decimalPoint);
    const QvEquationOptions* options = &under;
    int width = 0;
    auto plain = [&](const QString& piece) {
        if (piece.isEmpty())
            return;
        QvFontSelect select;
        select.SetFont(font);
        select.Select(dc);
        dc->TextOut(x + width, y, piece);
        width += std::abs(dc->GetTextExtent(piece).cx);
        select.Restore(dc);
    };
    auto digit = [&](qsizetype i) { return i >= 0 && i < text.size() && text[i].isDigit(); };
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(kTimesTen); at >= 0; at = text.indexOf(kTimesTen, at + 1)) {
        // The number round "*10^": its digits and one decimal mark before,
        // its exponent after.
        qsizetype begin = at;
        while (digit(begin - 1))
            --begin;
        if (begin > 1 && !digit(begin - 1) && digit(begin - 2)) {
            --begin;
            while (digit(begin - 1))
                --begin;
        }
        if (begin > 0 && text[begin - 1] == u'-')
            --begin;
        qsizetype end = at + kTimesTen.size();
        if (end < text.size() && text[end] == u'-')
            ++end;
        while (digit(end))
            ++end;
        if (begin == at || begin < from)
            continue;
        plain(text.mid(from, begin - from));
        QvEquation number;
        number.SetPenWidth(dc->GetMapMode() == MM_TEXT ? 1 : 25);
        number.SetText(text.mid(begin, end - begin), options);
        width += std::abs(number.Draw(dc, x + width, y, options, &font).width);
        from = end;
    }
    plain(text.mid(from));
    return width;
}

QString QvGraphNumberOrZero(double value, int decimals, double error, char decimalPoint) {
    const QString text = QvGraphNumber(value, decimals, QvDoubleDigits, error, decimalPoint);
    // Within half a unit of 0 at a place its error allows, it is 0 as far
    // as it is written, but a 0 is read to its units: only where every
    // value within the error rounds to 0 there.  The integral of
    // 8 - 7x - 5x^3 over -5 * 10^8..5 * 10^8 (8 * 10^9, known to no closer
    // than 10^19 beside its area) is no 0.
    return text.isEmpty() && std::fabs(value) < 0.5 && QvRoundsAlike(value, error, 0)
               ? QStringLiteral("0")
               : text;
}
