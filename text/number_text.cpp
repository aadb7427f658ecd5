#include "text/number_text.h"

#include "platform/numbers.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>
#include <numeric>

double QvParseNumber(const QString& text) {
    QString numerator;
    bool pi = false;
    bool e = false;
    qsizetype i = 0;
    for (; i < text.size() && text[i] != '/'; ++i) {
        QChar c = text[i];
        if (c == ',') {
            numerator += '.';
        } else if (c == 'e') {
            e = true;
        } else if (c == 'p') {
            pi = true;
            ++i; // the "i" of "pi"
            if (i < text.size() && text[i] == '/')
                break;
        } else {
            numerator += c;
        }
    }
    double num;
    if (numerator.isEmpty())
        num = 1.0;
    else if (numerator == QLatin1String("-"))
        num = -1.0;
    else
        num = AtofC(numerator);
    double den = 1.0;
    if (i < text.size() && text[i] == '/') {
        QString rest = text.mid(i + 1);
        if (!rest.isEmpty())
            den = AtofC(rest);
    }
    // pi and e to the double's precision: "pi" typed as a limit must be
    // the pi the functions know, not a point past it.
    double factor = 1.0;
    if (pi)
        factor *= std::numbers::pi;
    if (e)
        factor *= std::numbers::e;
    return factor * num / den;
}

bool QvRoundsAlike(double value, double error, int place) {
    const double unit = std::pow(10.0, place);
    if (0.5 * unit < error)
        return false;
    const double steps = value / unit;
    const double distance = std::fabs(steps - std::nearbyint(steps));
    return distance + error / unit <= 0.5 || (error / unit <= 1e-12 && distance <= 0.5 + 1e-12);
}

double QvTextToDouble(QString text) {
    return QvParseNumber(text.toLower());
}

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A denominator: a sign, then digits with at most one point ('.' or ','),
// and nothing else.
bool ReadDenominator(const QString& text, double& value) {
    QString digits;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            digits += c;
            any = true;
        } else if ((c == u'.' || c == u',') && !point) {
            digits += u'.';
            point = true;
        } else {
            return false;
        }
    }
    if (!any)
        return false;
    // Past the doubles a denominator is no number: 1 over it would read 0.
    value = AtofC(digits);
    return std::isfinite(value);
}

} // namespace

bool QvReadNumberText(const QString& typed, double& value) {
    const QString text = typed.trimmed().toLower();
    const qsizetype slash = text.indexOf(u'/');
    const QString top = slash < 0 ? text : text.left(slash).trimmed();
    QString digits;
    bool point = false, any = false, pi = false, e = false;
    qsizetype i = 0;
    if (i < top.size() && (top[i] == u'-' || top[i] == u'+'))
        digits += top[i++];
    for (; i < top.size(); ++i) {
        const QChar c = top[i];
        if (IsDigit(c) && !pi) {
            digits += c;
            any = true;
        } else if ((c == u'.' || c == u',') && !point && !pi) {
            digits += u'.';
            point = true;
        } else if (c == u'e' && !e) {
            e = true;
        } else if (c == u'p' && !pi && i + 1 < top.size() && top[i + 1] == u'i') {
            pi = true;
            ++i;
        } else {
            return false;
        }
    }
    double num = 1.0;
    if (any)
        num = AtofC(digits);
    else if (point || (!pi && !e))
        return false; // no digit and no factor: nothing to read
    else if (digits.startsWith(u'-'))
        num = -1.0;
    double den = 1.0;
    if (slash >= 0 && (!ReadDenominator(text.mid(slash + 1).trimmed(), den) || den == 0.0))
        return false;
    // As QvParseNumber works it out, so that both give the same double.
    double factor = 1.0;
    if (pi)
        factor *= std::numbers::pi;
    if (e)
        factor *= std::numbers::e;
    const double read = factor * num / den;
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}

QString QvStoredNumberText(const QString& text) {
    QvMixedNumber mixed;
    switch (QvReadNumberBlanks(text, &mixed)) {
    case QvNumberBlanks::Apart:
        return {};
    case QvNumberBlanks::Mixed:
        return mixed.Text();
    case QvNumberBlanks::Gaps:
        break;
    }
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == QChar(0x2212))
            kept += u'-';
        else if (!c.isSpace())
            kept += c;
    }
    return kept;
}

bool QvReadStoredNumberText(const QString& text, double& value, QString* read) {
    const QString kept = QvStoredNumberText(text);
    if (!QvReadNumberText(kept, value))
        return false;
    if (read)
        *read = kept;
    return true;
}

namespace {

// A size written with `digits` decimals, and with no more than
// `significant` significant digits when that is above 0.
QString MagnitudeText(double size, int digits, int significant) {
    if (significant > 0 && std::isfinite(size) && size > 0.0) {
        // The digits before the point, counted exactly from 1 on; below 1
        // the zeros after the point are not significant.
        const int whole = size < 1.0 ? int(std::floor(std::log10(size))) + 1
                                     : int(FormatC("%.0f", std::floor(size)).size());
        if (whole > significant) {
            // "d.ddde+XX": the digits rounded, then zeros down to the units.
            const QString e = FormatC("%.*e", significant - 1, size);
            const qsizetype at = e.indexOf(u'e');
            QString text = e.left(at).remove(u'.');
            const int exponent = e.mid(at + 1).toInt();
            text += QString(exponent + 1 - text.size(), u'0');
            return text;
        }
        digits = std::min(digits, significant - whole);
    }
    return FormatC("%.*f", digits, size);
}

} // namespace

void QvFormatDouble(QString& out, double value, int digits, char decimalPoint, int significant) {
    if (std::fabs(value) < 1e-9)
        value = 0.0;
    digits = std::max(0, digits);
    QString text = MagnitudeText(std::fabs(value), digits, significant);
    bool zero = true;
    for (QChar c : text) {
        if (c.isDigit() && c != u'0')
            zero = false;
    }
    if (decimalPoint != '.')
        text.replace(u'.', QChar::fromLatin1(decimalPoint));
    if (text.contains(QChar::fromLatin1(decimalPoint))) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(QChar::fromLatin1(decimalPoint)))
            text.chop(1);
    }
    // A negative value that rounds to nothing is written as 0, not "-0".
    if (value < 0.0 && !zero)
        text.prepend(u'-');
    out = text;
}

QString QvFormatNumber(double value, int decimals, int significant) {
    QString text;
    QvFormatDouble(text, value, decimals < 0 ? 25 : decimals, '.', significant);
    text.replace(u'-', QChar(0x2013));
    return text;
}

QString QvFormatSignedNumber(double value, int decimals, int significant) {
    QString text = QvFormatNumber(value, decimals, significant);
    return value >= 0.0 ? QStringLiteral("+ ") + text : text;
}

QString QvFormatNumberPlain(double value) {
    QString text;
    QvFormatDouble(text, value, 10, TheEquationOptions().m_decimalPoint);
    return text;
}

int QvClassifyNumberText(const QString& text) {
    if (text.isEmpty())
        return 0;
    // Either mark, as the number readers take them: a step text written
    // under one mark is still counted with after the user changes it.
    const QChar point = QChar::fromLatin1(TheEquationOptions().m_decimalPoint);
    int slashes = 0;
    bool decimal = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'p' && i + 1 < text.size() && text[i + 1] == u'i') {
            ++i;
        } else if (c == point || c == u'.' || c == u',' || c == QChar(0xB7)) {
            decimal = true;
        } else if (c == u'/') {
            ++slashes;
        } else if (!(c >= u'0' && c <= u'9') && c != u'-' && c != u'e') {
            return 0;
        }
    }
    if (slashes > 1)
        return 0;
    return decimal ? 1 : 2;
}

namespace {

// Digits and decimal marks with blanks between them.
const QRegularExpression& DigitsAcrossBlanks() {
    static const QRegularExpression re(QStringLiteral("[0-9.,]+(?:\\s+[0-9.,]+)+"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// One number written with thousands gaps: a single blank before each group
// of three digits, counted from the decimal mark either way.
const QRegularExpression& GroupedDigits() {
    static const QRegularExpression re(
        QStringLiteral("^(?:G(?:[.,][0-9]*)?|(?:G|[0-9]*)[.,](?:[0-9]{3}\\s)+[0-9]{1,3})$")
            .replace(u'G', QStringLiteral("[0-9]{1,3}(?:\\s[0-9]{3})+")),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// A sign ('-', '+' or the print minus), a whole number, blanks and a
// fraction of whole numbers.
const QRegularExpression& MixedNumber() {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([-+\\x{2212}]?)\\s*([0-9]+)\\s+([0-9]+)\\s*/\\s*([0-9]+)\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

} // namespace

QvNumberBlanks QvReadNumberBlanks(const QString& text, QvMixedNumber* mixed) {
    // A blank between two digits is a thousands gap, or stands in a mixed
    // number; anything else is two numbers, not one.  Most texts have no
    // blank, and a pasted column reads thousands of them.
    const bool blank = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    for (auto runs = DigitsAcrossBlanks().globalMatch(blank ? text : QString()); runs.hasNext();) {
        if (GroupedDigits().match(runs.next().captured()).hasMatch())
            continue;
        const QRegularExpressionMatch m = MixedNumber().match(text);
        if (!m.hasMatch())
            return QvNumberBlanks::Apart;
        if (mixed)
            *mixed = {!m.captured(1).isEmpty() && m.captured(1) != u"+", m.captured(2),
                      m.captured(3), m.captured(4)};
        return QvNumberBlanks::Mixed;
    }
    return QvNumberBlanks::Gaps;
}

bool QvMixedNumber::Value(double& value) const {
    double w = 0.0, n = 0.0, d = 0.0;
    if (!ReadDecimalC(whole, w) || !ReadDecimalC(num, n) || !ReadDecimalC(den, d) || d == 0.0)
        return false;
    const double read = w + n / d;
    if (!std::isfinite(read))
        return false;
    value = minus ? -read : read;
    return true;
}

double QvTextToNumber(const QString& text) {
    QvMixedNumber mixed;
    switch (QvReadNumberBlanks(text, &mixed)) {
    case QvNumberBlanks::Apart:
        return QvNoNumber;
    case QvNumberBlanks::Mixed: {
        double value = 0.0;
        return mixed.Value(value) ? value : QvNoNumber;
    }
    case QvNumberBlanks::Gaps:
        break;
    }
    QString t;
    for (QChar c : text) {
        if (!c.isSpace())
            t += c == u',' ? QChar(u'.') : c;
    }
    const qsizetype slash = t.indexOf(u'/');
    QString top = slash < 0 ? t : t.left(slash);
    double factor = 1.0;
    if (top.endsWith(QLatin1String("pi"))) {
        factor = std::numbers::pi;
        top.chop(2);
    }
    // A decimal read whole: no trailing junk, where atof would take it.
    auto decimal = [](const QString& part, double& out) { return ReadDecimalC(part, out); };
    double num = 1.0;
    if (top.isEmpty() || top == QLatin1String("-") || top == QLatin1String("+")) {
        // A sign alone is one pi; without pi it is no number.
        if (factor == 1.0)
            return QvNoNumber;
        num = top == QLatin1String("-") ? -1.0 : 1.0;
    } else if (!decimal(top, num)) {
        return QvNoNumber;
    }
    double den = 1.0;
    if (slash >= 0 && (!decimal(t.mid(slash + 1), den) || den == 0.0))
        return QvNoNumber;
    const double value = factor * num / den;
    return std::isfinite(value) ? value : QvNoNumber;
}

double QvStoredTextToNumber(const QString& text) {
    const double value = QvTextToNumber(text);
    if (value != QvNoNumber)
        return value;
    QString joined = text;
    joined.removeIf([](QChar c) { return c.isSpace(); });
    return QvTextToNumber(joined);
}

// ---- Exact step arithmetic ----

namespace {

// An exact number text: numerator and denominator as the text holds them
// (each within 32 bits), and the factors pi and e.
struct ExactNumber {
    qint64 num = 1;
    qint64 den = 1;
    bool pi = false;
    bool e = false;
};

// Reads digits into `value`; false when there are none or more than 32
// bits hold.
bool ReadDigits(const QString& text, qsizetype& i, qint64& value) {
    const qsizetype start = i;
    value = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > INT_MAX)
            return false;
        ++i;
    }
    return i > start;
}

// The factors "pi" and then 'e' where the text names them at i.
void ReadFactors(const QString& text, qsizetype& i, bool& pi, bool& e) {
    if (text.mid(i, 2) == QLatin1String("pi")) {
        pi = true;
        i += 2;
    }
    if (i < text.size() && text[i] == u'e') {
        e = true;
        ++i;
    }
}

// '-', digits, "pi", 'e', '/' and digits, each but the digits of a
// denominator optional.  Anything else, or a denominator of 0, is not read
// as exact.
bool ReadExact(const QString& text, ExactNumber& x) {
    qsizetype i = 0;
    bool minus = false;
    if (i < text.size() && text[i] == u'-') {
        minus = true;
        ++i;
    }
    x = ExactNumber();
    if (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && !ReadDigits(text, i, x.num))
        return false;
    ReadFactors(text, i, x.pi, x.e);
    if (i < text.size() && text[i] == u'/') {
        ++i;
        if (i < text.size() && text[i] == u'-') {
            minus = !minus;
            ++i;
        }
        if (!ReadDigits(text, i, x.den) || x.den == 0)
            return false;
    }
    if (minus)
        x.num = -x.num;
    return i == text.size();
}

// The reduced fraction as text ("2pi/3", "-pi/6", "1/2", "5"); a zero is
// "0" whatever its factors.  False when the reduced fraction does not fit
// in 32 bits, so that it cannot be kept exact.
bool FormatExact(qint64 num, qint64 den, bool pi, bool e, QString& out) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    if (num == 0) {
        out = QStringLiteral("0");
        return true;
    }
    const qint64 common = std::gcd(num < 0 ? -num : num, den);
    num /= common;
    den /= common;
    if (num > INT_MAX || num < -INT_MAX || den > INT_MAX)
        return false;
    const bool factor = pi || e;
    if (num == -1 && factor)
        out = QStringLiteral("-");
    else if (num == 1 && factor)
        out.clear();
    else
        out = QString::number(num);
    if (pi)
        out += QLatin1String("pi");
    if (e)
        out += u'e';
    if (den != 1)
        out += u'/' + QString::number(den);
    return true;
}

// The decimal result, or false for one that is not a finite number.
bool FormatDecimal(double value, QString& out) {
    if (!std::isfinite(value))
        return false;
    out = QvFormatNumberPlain(value);
    return true;
}

} // namespace

BOOL QvEquation::AddNumberText(const QString& other) {
    const QString own = m_text;
    const int ownClass = QvClassifyNumberText(own);
    const int otherClass = QvClassifyNumberText(other);
    QString result;
    bool number = ownClass != 0 && otherClass != 0;
    if (number) {
        ExactNumber a, b;
        bool exact = ownClass == 2 && otherClass == 2 && ReadExact(own, a) && ReadExact(other, b);
        // Multiples of pi and plain numbers do not mix, except onto a zero.
        if (exact && (a.pi != b.pi || a.e != b.e) && own != QLatin1String("0"))
            exact = false;
        // 32-bit parts: the cross products cannot leave 64 bits.
        if (exact)
            exact = FormatExact(a.num * b.den + b.num * a.den, a.den * b.den, b.pi, b.e, result);
        if (!exact)
            number = FormatDecimal(QvTextToDouble(other) + QvTextToDouble(own), result);
    }
    SetText(number ? result : QString());
    return number ? TRUE : FALSE;
}

BOOL QvEquation::SubtractNumberText(const QString& other) {
    return AddNumberText(other.startsWith(u'-') ? other.mid(1) : u'-' + other);
}

BOOL QvEquation::MultiplyNumberText(int factor) {
    const QString own = m_text;
    const int ownClass = QvClassifyNumberText(own);
    QString result;
    bool number = ownClass != 0;
    if (number) {
        ExactNumber a;
        bool exact = ownClass == 2 && ReadExact(own, a) &&
                     FormatExact(a.num * factor, a.den, a.pi, a.e, result);
        if (!exact)
            number = FormatDecimal(QvTextToDouble(own) * factor, result);
    }
    SetText(number ? result : QString());
    return number ? TRUE : FALSE;
}

double QvEquation::GetValue() const {
    return QvTextToDouble(m_text);
}

char QvDigitAt(double value, int power) {
    double t = std::fmod(std::fabs(value) / std::pow(10.0, power), 10.0) + 1e-9;
    if (t >= 10.0)
        t = 0.0;
    return char('0' + int(t));
}

BOOL QvCharInSet(char c, const char* set) {
    if (c == 0 || !set)
        return FALSE;
    for (const char* p = set; *p; ++p) {
        if (*p == c)
            return TRUE;
    }
    return FALSE;
}

BOOL QvIsValueInList(double value, const double* list) {
    for (const double* p = list; p && *p != 0.0; ++p) {
        if (*p == value)
            return TRUE;
    }
    return FALSE;
}

double QvRoundToPower(double value, int power) {
    // On the value as typed: 1.005 to the hundredths is 1.01.
    return QvRoundShortestHalfUp(value, -power);
}

double QvRoundShortestHalfUp(double value, int decimals) {
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // The digits d1 d2 ... of d1.d2...e<power>: the value is 0.d1d2... times
    // 10^(power + 1), none of them noise.  No heap: a column formula rounds
    // every row.
    char text[40];
    const char* const end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific)
            .ptr;
    char digits[24];
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int power = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, power);
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const long long keep = (long long)power + 1 + decimals;
    if (keep >= count)
        return value;
    // What is cut off is a fraction of the last place kept: adding 0.5 and
    // taking the floor carries a positive value's half up, and carries a
    // negative one's only past a half.
    bool up = false;
    if (keep >= 0) {
        const char cut = digits[keep];
        up = value > 0 ? cut >= '5' : cut > '5' || (cut == '5' && count > keep + 1);
    }
    // The digits kept, one place spare in front for a carry.
    char whole[48] = {'0'};
    int n = 1;
    for (long long i = 0; i < keep; ++i)
        whole[n++] = digits[i];
    for (int i = n - 1; up && i >= 0; --i) {
        up = whole[i] == '9';
        whole[i] = up ? '0' : char(whole[i] + 1);
    }
    const char* first = whole[0] == '0' ? whole + 1 : whole;
    if (first == whole + n)
        return 0.0;
    whole[n++] = 'e';
    n = int(std::to_chars(whole + n, whole + sizeof whole, -decimals).ptr - whole);
    double r = 0.0;
    if (std::from_chars(first, whole + n, r).ec != std::errc())
        r = HUGE_VAL;
    return value < 0 ? -r : r;
}

// ---- Exact step counts ----

namespace {

using Wide = __int128;

constexpr Wide kMostExact = Wide(1000000000000000000); // 10^18
// Every whole number up to here is a double.
constexpr Wide kFarthest = Wide(9007199254740992); // 2^53

// A number text as num / den (den above 0), times pi and e when named.
struct ExactRatio {
    Wide num = 0;
    Wide den = 1;
    bool pi = false;
    bool e = false;
};

// Digits with at most one decimal point ('.' or ','), as value / scale;
// false past 18 digits or for a point without digits.
bool ReadDecimalDigits(const QString& t, qsizetype& i, Wide& value, Wide& scale, bool& any) {
    value = 0;
    scale = 1;
    any = false;
    bool point = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > 18)
                return false;
            value = value * 10 + (c - u'0');
            if (point)
                scale *= 10;
            any = true;
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    return any || !point;
}

// [-]digits[.digits][pi][e][/[-]digits[.digits]], as QvTextToDouble reads
// it; anything else is not read exactly.
bool ReadRatio(const QString& text, ExactRatio& x) {
    const QString t = text.toLower();
    qsizetype i = 0;
    bool minus = false;
    if (i < t.size() && t[i] == u'-') {
        minus = true;
        ++i;
    }
    Wide num = 0, numScale = 1;
    bool digits = false;
    if (!ReadDecimalDigits(t, i, num, numScale, digits))
        return false;
    x = ExactRatio();
    ReadFactors(t, i, x.pi, x.e);
    if (!digits) {
        // "-pi" is minus one pi; a text of no digits and no factor is not
        // a number however it reads.
        if (!x.pi && !x.e)
            return false;
        num = 1;
    }
    Wide den = 1, denScale = 1;
    if (i < t.size() && t[i] == u'/') {
        ++i;
        if (i < t.size() && t[i] == u'-') {
            minus = !minus;
            ++i;
        }
        bool any = false;
        if (!ReadDecimalDigits(t, i, den, denScale, any) || !any || den == 0)
            return false;
    }
    if (i != t.size())
        return false;
    // (num / numScale) / (den / denScale), each part within 10^18.
    x.num = num * denScale;
    x.den = den * numScale;
    if (x.num > kMostExact || x.den > kMostExact)
        return false;
    if (minus)
        x.num = -x.num;
    return true;
}

} // namespace

bool QvCountStepsBetween(const QString& low, const QString& high, const QString& step,
                         long long& below, long long& above) {
    ExactRatio l, h, s;
    if (!ReadRatio(low, l) || !ReadRatio(high, h) || !ReadRatio(step, s) || s.num <= 0)
        return false;
    // A value of 0 is 0 of any factor; another must name the step's.
    for (const ExactRatio* v : {&l, &h})
        if (v->num != 0 && (v->pi != s.pi || v->e != s.e))
            return false;
    // (high - low) / step = (h.num * l.den - l.num * h.den) * s.den
    //                       / (h.den * l.den * s.num), the divisor above 0.
    Wide hl = 0, lh = 0, diff = 0, a = 0, dens = 0, b = 0;
    if (__builtin_mul_overflow(h.num, l.den, &hl) || __builtin_mul_overflow(l.num, h.den, &lh) ||
        __builtin_sub_overflow(hl, lh, &diff) || __builtin_mul_overflow(diff, s.den, &a) ||
        __builtin_mul_overflow(h.den, l.den, &dens) || __builtin_mul_overflow(dens, s.num, &b))
        return false;
    Wide q = a / b;
    const Wide r = a % b;
    if (r < 0)
        --q;
    if (q > kFarthest || q < -kFarthest)
        return false;
    below = (long long)q;
    above = below + (r != 0 ? 1 : 0);
    return true;
}

bool QvCountSteps(const QString& value, const QString& step, long long& below, long long& above) {
    return QvCountStepsBetween(QStringLiteral("0"), value, step, below, above);
}

bool QvStepsValue(long long count, const QString& step, double& value) {
    ExactRatio s;
    Wide num = 0;
    if (!ReadRatio(step, s) || s.num <= 0 || s.pi || s.e ||
        __builtin_mul_overflow(Wide(count), s.num, &num))
        return false;
    // Both parts are doubles exactly, so their quotient is the double
    // nearest the exact one.
    if (num > kFarthest || num < -kFarthest || s.den > kFarthest)
        return false;
    value = double(num) / double(s.den);
    return true;
}

QString QvShortestText(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// ---- Step labels ----

namespace {

Wide Gcd(Wide a, Wide b) {
    if (a < 0)
        a = -a;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The digits of a number at or above 0.
QString DigitsOf(Wide value) {
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// A decimal text, digits with at most one point ('.' or ','), as
// digits * 10^exponent, the zeros before and after the digits taken off;
// false for any other text, or past 18 digits from the first to the last
// that is not 0.
bool ReadPlainDecimal(const QString& text, Wide& digits, int& exponent) {
    QString all;
    exponent = 0;
    bool point = false;
    for (const QChar c : text) {
        if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            all += c;
            exponent -= point ? 1 : 0;
        } else {
            return false;
        }
    }
    if (all.isEmpty())
        return false;
    while (all.size() > 1 && all.endsWith(u'0')) {
        all.chop(1);
        ++exponent;
    }
    while (all.size() > 1 && all.startsWith(u'0'))
        all.remove(0, 1);
    if (all.size() > 18)
        return false;
    digits = 0;
    for (const QChar c : all)
        digits = digits * 10 + (c.unicode() - u'0');
    return true;
}

} // namespace

QString QvMixedNumber::Text() const {
    double value = 0.0;
    if (!Value(value))
        return {};
    // Exact: whole * den + num over den, each part within 10^18.
    auto part = [](const QString& digits, Wide& out) {
        out = 0;
        int significant = 0;
        for (const QChar c : digits) {
            out = out * 10 + (c.unicode() - u'0');
            if (out != 0 && ++significant > 18)
                return false;
        }
        return true;
    };
    Wide w = 0, n = 0, d = 0;
    if (part(whole, w) && part(num, n) && part(den, d))
        return (minus ? QStringLiteral("-") : QString()) + DigitsOf(w * d + n) + u'/' + DigitsOf(d);
    return QvShortestText(value);
}

QvStepLabels::QvStepLabels(const QString& stepText, double step) : m_step(step) {
    if (!(step > 0.0 && std::isfinite(step)))
        return;
    // The value drawn decides; its text only says how to write it.  A plus
    // sign says nothing: "+pi/2" is written as "pi/2".
    QString text = stepText.toLower();
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    if (QvTextToDouble(text) != step)
        text = QvShortestText(step);
    bool plain = !text.isEmpty();
    for (const QChar c : text)
        plain = plain && ((c >= u'0' && c <= u'9') || c == u'.' || c == u',');
    // Past 18 digits, the decimal the double is.
    if (plain && (ReadPlainDecimal(text, m_num, m_exponent) ||
                  ReadPlainDecimal(QvShortestText(step), m_num, m_exponent))) {
        m_form = Form::Decimal;
        return;
    }
    // Fractions and multiples of pi and e written without a decimal point
    // stay exact; with one, they are worked out in doubles as before.
    ExactRatio ratio;
    if (!text.contains(u'.') && !text.contains(u',') && ReadRatio(text, ratio) && ratio.num > 0) {
        m_form = Form::Fraction;
        m_num = ratio.num;
        m_den = ratio.den;
        m_pi = ratio.pi;
        m_e = ratio.e;
    }
}

QString QvStepLabels::Label(long long k) const {
    if (m_form == Form::Double)
        return QvFormatNumberPlain(double(k) * m_step);
    // k is below 2^63 and each part of the step within 10^18: the product
    // stays within 128 bits.
    const Wide product = Wide(k) * m_num;
    const QString sign = product < 0 ? QStringLiteral("-") : QString();
    QString digits = DigitsOf(product < 0 ? -product : product);
    if (m_form == Form::Fraction) {
        if (product == 0)
            return QStringLiteral("0");
        const Wide common = Gcd(product, m_den);
        const Wide num = product / common, den = m_den / common;
        const bool factor = m_pi || m_e;
        QString out = sign;
        if (!(factor && (num == 1 || num == -1)))
            out += DigitsOf(num < 0 ? -num : num);
        if (m_pi)
            out += QLatin1String("pi");
        if (m_e)
            out += u'e';
        if (den != 1)
            out += u'/' + DigitsOf(den);
        return out;
    }
    if (product == 0)
        return QStringLiteral("0");
    const QChar point = QChar::fromLatin1(TheEquationOptions().m_decimalPoint);
    int exponent = m_exponent;
    while (digits.endsWith(u'0')) {
        digits.chop(1);
        ++exponent;
    }
    // Written out: the digits, then zeros up to the units, or zeros after
    // the point down to them.
    const qsizetype length =
        exponent >= 0 ? digits.size() + exponent : std::max<qsizetype>(digits.size(), 1 - exponent);
    if (length > QvDoubleDigits && length > digits.size()) {
        const qsizetype power = digits.size() - 1 + exponent;
        QString out = sign;
        if (digits != QLatin1String("1")) {
            out += digits.left(1);
            if (digits.size() > 1)
                out += point + digits.mid(1);
            out += u'*';
        }
        return out + QStringLiteral("10^") + QString::number(power);
    }
    if (exponent >= 0)
        return sign + digits + QString(exponent, u'0');
    if (digits.size() <= -exponent)
        digits.prepend(QString(-exponent - digits.size() + 1, u'0'));
    return sign + digits.left(digits.size() + exponent) + point + digits.right(-exponent);
}
