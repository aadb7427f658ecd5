#include "statgraphs/stat_axis.h"

#include "platform/command_ids.h"
#include "platform/dc.h"
#include "settings/axis_scale.h"
#include "settings/line_style.h"
#include "settings/settings.h"
#include "settings/step_tables.h"
#include "statistics/stat_data.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const QString kClosing = QStringLiteral("1") + QString(41, QLatin1Char('0'));

const QString kDecades[QvStatAxis::DecadeCount] = {
    QStringLiteral("0.001"),   QStringLiteral("0.01"),     QStringLiteral("0.1"),
    QStringLiteral("1"),       QStringLiteral("10"),       QStringLiteral("100"),
    QStringLiteral("1000"),    QStringLiteral("10000"),    QStringLiteral("100000"),
    QStringLiteral("1000000"), QStringLiteral("10000000"), kClosing};

double YFactor(CDC* dc) {
    return dc->GetMapMode() == MM_HIMETRIC ? -1.0 : 1.0;
}

void Line(CDC* dc, int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

struct AxisKeys {
    BYTE autoMin, autoMax, autoMajor, autoMinor;
    double min, max, major, minor;
    const QString* title;
    const QString* midTitle;
    int majorGrid, minorGrid;
    COLORREF majorColour, minorColour;
};

AxisKeys Keys(const QvStatProperties& p, bool horizontal) {
    if (horizontal)
        return {p.AutoMinx, p.AutoMaxx, p.AutoxMajor, p.AutoxMinor, p.minx,
                p.maxx,     p.xmajor,   p.xminor,     &p.xAxis,     &p.xAxisMid,
                p.xMajor,   p.xMinor,   p.xMajorCol,  p.xMinorCol};
    return {p.AutoMiny, p.AutoMaxy, p.AutoyMajor, p.AutoyMinor, p.miny,   p.maxy,      p.ymajor,
            p.yminor,   &p.yAxis,   &p.yAxisMid,  p.yMajor,     p.yMinor, p.yMajorCol, p.yMinorCol};
}

// Decade labels beside an upright axis are written in full up to nine
// digits (10^8): wider ones would take the plot's room, and from this
// decade on they are written as powers.
constexpr double kLongestUprightDecade = 1e9;

// The value rounded down (or up) to whole steps.  The steps are counted
// exactly from the decimals, and the end is the double nearest that many
// steps: 0.29 holds 58 steps of 0.005 and stays 0.29, where the doubles
// count 57.99999999999999 and end at 0.285; 0.35 holds 70 and stays 0.35,
// where 70 * 0.005 is 0.35000000000000003, which leaves the value itself
// off the axis.  Texts too long to count are rounded in doubles.
double RoundToSteps(double value, const QString& stepText, double step, bool up) {
    long long below = 0, above = 0;
    double end = 0.0;
    if (QvCountSteps(QvShortestText(value), stepText, below, above) &&
        QvStepsValue(up ? above : below, stepText, end))
        return end;
    return (up ? std::ceil(value / step) : std::floor(value / step)) * step;
}

// The power of ten a decade is.
int DecadeExponent(double decade) {
    return int(std::lround(std::log10(decade)));
}

// 10 with its exponent, typeset as a power: "10^300".
QString PowerOfTenText(int exponent) {
    return exponent < 0 ? QStringLiteral("10^(%1)").arg(exponent)
                        : QStringLiteral("10^%1").arg(exponent);
}

// The label beside an upright axis of the decade whose digits are given.
QString UprightDecadeText(const QString& digits, double decade) {
    return decade < kLongestUprightDecade && decade > 1 / kLongestUprightDecade
               ? digits
               : PowerOfTenText(DecadeExponent(decade));
}

// A whole number's label as its digits times a power of ten: "2*10^7",
// "1.25*10^8", "10^8".  Empty for a text with a decimal point or without
// zeros at its end to take off.
QString PowerForm(const QString& text) {
    QString digits = text;
    QString sign;
    if (digits.startsWith(u'-') || digits.startsWith(QChar(0x2013))) {
        sign = digits.left(1);
        digits.remove(0, 1);
    }
    if (digits.isEmpty() || digits.startsWith(u'0'))
        return {};
    for (const QChar c : digits)
        if (!c.isDigit())
            return {};
    qsizetype kept = digits.size();
    while (digits[kept - 1] == u'0')
        --kept;
    if (kept == digits.size())
        return {};
    const QString power = PowerOfTenText(int(digits.size() - 1));
    if (kept == 1 && digits[0] == u'1')
        return sign + power;
    QString mantissa = digits.left(kept);
    if (kept > 1)
        mantissa.insert(1, QChar::fromLatin1(TheEquationOptions().m_decimalPoint));
    return sign + mantissa + QStringLiteral("*") + power;
}

// The label beside an upright axis of a tick whose full text is given:
// like the decades, numbers of ten digits or more are written as powers.
QString UprightText(bool logScale, const QString& text, double value) {
    if (logScale)
        return UprightDecadeText(text, value);
    if (std::fabs(value) < kLongestUprightDecade)
        return text;
    const QString power = PowerForm(text);
    return power.isEmpty() ? text : power;
}

} // namespace

const QString& QvStatAxis::StepText(int index) {
    // The series the steps are chosen from, then the closing entry.
    static const auto texts = [] {
        std::array<QString, StepCount> t;
        for (int i = 0; i + 1 < StepCount; ++i)
            t[size_t(i)] = QvAxisScale::Entry(kAxisStepSeries, size_t(i));
        t.back() = kClosing;
        return t;
    }();
    return texts[size_t(index)];
}
const QString& QvStatAxis::DecadeText(int index) {
    return kDecades[index];
}

int QvStatAxis::Setup(int x0, int y0, int x1, int y1, double min, double max, bool labelZero,
                      bool logScale, CDC* dc, QvStatData* data, bool plain) {
    this->labelZero = labelZero;
    this->plain = plain;
    this->logScale = logScale;
    this->data = data;
    horizontal = x0 != x1;
    const Scale scale = ScaleFor(min, max, horizontal, logScale, plain, data->properties);
    broken = scale.broken;
    lowest = scale.lowest;
    majorStep = scale.majorStep;
    minorStep = scale.minorStep;
    topDecade = scale.topDecade;
    bottomDecade = scale.bottomDecade;
    this->min = scale.min;
    this->max = scale.max;
    logMax = std::log(scale.max);
    logMin = lowest == 0 ? -4.0 : std::min(0.0, std::log(lowest) - 0.4);
    return Place(x0, y0, x1, y1, scale, dc);
}

QvStatAxis::Scale QvStatAxis::ScaleFor(double min, double max, bool horizontal, bool logScale,
                                       bool plain, const QvStatProperties& p) {
    const AxisKeys keys = Keys(p, horizontal);
    Scale s;
    // A manual setting can widen the range, never narrow it.
    if (!keys.autoMin && keys.min < min)
        min = keys.min;
    if (!keys.autoMax && keys.max > max)
        max = keys.max;
    // (max + 1) * 1.1 as the double nearest it where 11 times it is a
    // double: 6 * 1.1 is 6.6000000000000005 in doubles, which the rounding
    // below would count as past 33 steps of 0.2.
    if (max == min) {
        const double grown = (max + 1.0) * 11;
        max = std::isfinite(grown) ? grown / 10 : (max + 1.0) * 1.1;
    }
    s.dataMax = max;

    // A range of one sign, narrow against its distance from 0, is shown
    // from a break instead of from 0.
    const bool breakable = !plain && p.BreakScales && (max - min < max / 2 || !keys.autoMin) &&
                           !logScale && min / (max - min) < 100000;
    s.broken = breakable && ((min > 0 && max > 0) || (min < 0 && max < 0));
    s.lowest = min;
    if (!s.broken) {
        if (min > 0)
            min = 0;
        else if (max < 0)
            max = 0;
    }

    // Past the table the series goes on by decades, so wide ranges still get
    // ordinary steps; a range too wide for any finite step gets none.  The
    // steps are weighed against the range as its decimals give it: 5 to 6.6
    // takes 0.5, the step above 1.6 / 8.
    const QvTypedRange range{min, max, QvShortestText(min), QvShortestText(max)};
    const QvStepChoice steps = range.Steps(kAxisStepSeries, 8);
    s.majorStep = keys.autoMajor ? steps.major : QvFormatNumberPlain(keys.major);
    s.minorStep = keys.autoMinor ? steps.minor : QvFormatNumberPlain(keys.minor);

    // The decades a logarithmic scale labels.
    s.topDecade = DecadeCount - 2;
    for (int i = 1; i < DecadeCount; ++i)
        if (QvTextToDouble(kDecades[i]) > max) {
            s.topDecade = i - 1;
            break;
        }
    s.bottomDecade = DecadeCount - 2;
    for (int i = 0; i < DecadeCount; ++i)
        if (QvTextToDouble(kDecades[i]) > s.lowest / 10) {
            s.bottomDecade = std::min(i, DecadeCount - 2);
            break;
        }

    // Rounded out to the minor step, not through an int: a fine step over
    // large data overflows one.  A step of 0 or less is no divisor.  Then
    // padded by a sixteenth at each end away from 0.
    const double m = QvTextToDouble(s.minorStep);
    const bool roundable = m > 0 && std::isfinite(m);
    if (roundable)
        min = RoundToSteps(min, s.minorStep, m, false);
    s.roundedMin = min;
    if (min < 0)
        min -= (max - min) / 16;
    if (roundable)
        max = RoundToSteps(max, s.minorStep, m, true);
    s.roundedMax = max;
    if (max > 0)
        max += (max - min) / 16;
    if (logScale)
        max *= 1.5;
    s.min = min;
    s.max = max;
    return s;
}

int QvStatAxis::Place(int x0, int y0, int x1, int y1, const Scale& scale, CDC* dc) {
    const double f = YFactor(dc);
    const QvStatProperties& p = data->properties;
    const AxisKeys keys = Keys(p, horizontal);
    givenStart = start = CPoint(x0, y0);
    givenEnd = end = CPoint(x1, y1);
    // The break stands at the end nearer 0.
    breakPoint = !broken ? CPoint() : scale.dataMax > 0 ? CPoint(x0, y0) : CPoint(x1, y1);
    labelOffset = 0;

    // Room for the end label.
    if (horizontal) {
        const int w = QvTextExtent(dc, p.AxisFont, *keys.title).cx;
        if (scale.dataMax > 0)
            end.x -= w + 100;
        else
            end.x += w + 100;
    } else {
        const int h = QvTextExtent(dc, p.AxisFont, *keys.title).cy;
        const int shift = int((h + 100) * f);
        end.y += shift;
        if (scale.dataMax <= 0)
            breakPoint.y += shift;
    }
    const int midHeight = QvTextExtent(dc, p.MidAxisFont, *keys.midTitle).cy;
    gridFrom = gridTo = horizontal ? y0 : x0;

    // Room for the break.
    if (broken) {
        if (horizontal) {
            if (scale.dataMax > 0)
                start.x += 450;
            else
                end.x -= 450;
        } else {
            if (scale.dataMax > 0)
                start.y -= int(450 * f);
            else
                end.y += int(450 * f);
        }
    }

    // The label band.
    QvFontSelect scaleFont;
    scaleFont.SetFont(p.ScaleFont);
    scaleFont.Select(dc);
    int band = 0;
    if (horizontal) {
        band = dc->GetTextExtent(QvFormatNumberPlain(max)).cy + midHeight + 200;
    } else {
        // The rounded ends set the band, widened where a drawn label needs
        // more: inner labels may carry more digits, a logarithmic scale
        // labels decades, and labels are typeset as equations.  Numbers too
        // long to write out are labelled as powers, so ends as long as they
        // are not measured.
        auto endWidth = [&](double value) {
            if (!(std::fabs(value) < kLongestUprightDecade))
                return 0;
            return dc->GetTextExtent(QvFormatNumberPlain(value)).cx;
        };
        const int w =
            std::max({endWidth(scale.roundedMin), endWidth(scale.roundedMax), WidestLabel(dc)});
        labelOffset = w + 200;
        band = std::max(w + 200 + midHeight, QvTextExtent(dc, p.AxisFont, *keys.title).cx / 2);
    }
    scaleFont.Restore(dc);
    return band;
}

int QvStatAxis::ValueToPos(double v) {
    return Place(v).value_or(-1);
}

int QvStatAxis::PlaceWithin(double v) {
    if (const std::optional<int> pos = Place(v))
        return *pos;
    const CPoint& at = v > max ? end : start;
    return horizontal ? at.x : at.y;
}

std::optional<int> QvStatAxis::Place(double v) {
    const int from = horizontal ? start.x : start.y;
    const int to = horizontal ? end.x : end.y;
    double t = -1.0;
    bool on = false;
    if (logScale && min == 0 && v != 0) {
        logMax = std::log(max);
        logMin = lowest == 0 ? -4.0 : std::min(0.0, std::log(lowest) - 0.4);
        if (std::log(v) >= logMin && v <= max) {
            t = (std::log(v) - logMin) / (logMax - logMin) * 19 / 20 + 0.05;
            on = true;
        }
    }
    if (!on && min <= v && v <= max) {
        t = (v - min) / (max - min);
        on = true;
    }
    if (on && std::isfinite(t))
        return int(from + (to - from) * t);
    if (v == 0 && v < min)
        return horizontal ? givenStart.x : givenStart.y;
    if (v == 0 && v > max)
        return horizontal ? givenEnd.x : givenEnd.y;
    return std::nullopt;
}

double QvStatAxis::PosToValue(int pos) const {
    const int from = horizontal ? start.x : start.y;
    const int to = horizontal ? end.x : end.y;
    const bool inside = from != to && std::min(from, to) <= pos && pos <= std::max(from, to);
    const double t = inside ? double(pos - from) / (to - from) : 0.0;
    if (logScale && min == 0) {
        if (!inside)
            return -1.0;
        return std::exp((t - 0.05) * (logMax - logMin) * 1.052631579 + logMin);
    }
    return min + (max - min) * t;
}

bool QvStatAxis::SkipNearEnd(int pos, double) const {
    if (broken)
        return false;
    const int from = horizontal ? start.x : start.y;
    const int to = horizontal ? end.x : end.y;
    return (min < 0 && std::abs(pos - from) <= 200) || (max > 0 && std::abs(to - pos) <= 200);
}

double QvStatAxis::UsableStep(const QString& step) const {
    const double s = QvTextToDouble(step);
    if (!(s > 0) || !std::isfinite(s) || !((max - min) / s <= MaxLines))
        return 0.0;
    return s;
}

template <class Visit> void QvStatAxis::ForEachLinear(const QString& stepText, Visit visit) const {
    const double step = UsableStep(stepText);
    if (!(step > 0))
        return;
    // Each end holds the whole steps its decimal reaches, counted exactly:
    // an axis from 0.07 ticks 0.07, though 0.07 / 0.01 is
    // 7.000000000000001 in doubles.  Such a tick's n * step may lie a
    // rounding past the end; it stands at the end.
    const QvTypedRange range{min, max, QvShortestText(min), QvShortestText(max)};
    const QvTickSpan ticks = range.Held(step, stepText).Ticks(step);
    for (long long n = ticks.first; n <= ticks.last; ++n)
        if (!visit(double(n), std::min(std::max(double(n) * step, min), max)))
            return;
}

// Ticks stop at 200 on an axis, wherever its range starts.
constexpr int kMaxTicks = 200;

template <class Visit> void QvStatAxis::ForEachMajor(Visit visit) const {
    if (logScale) {
        ForEachLogDecade(std::max(bottomDecade, 1), [&](double decade, const QString& text) {
            visit(decade, text, (long long)DecadeExponent(decade));
        });
        return;
    }
    const double major = UsableStep(majorStep);
    // Labels are exact sums of the step text, as a user would count, from
    // the step before the first tick.
    const QvEquationOptions* options = &TheEquationOptions();
    QvEquation sum;
    int count = 0;
    ForEachLinear(majorStep, [&](double n, double value) {
        if (count == 0)
            sum.SetText(QvFormatNumberPlain((n - 1) * major), options);
        sum.AddNumberText(majorStep);
        QString text = sum.GetText();
        if (absoluteLabels && horizontal && n < 0) {
            QvEquation positive;
            positive.SetText(text, options);
            positive.MultiplyNumberText(-1);
            text = positive.GetText();
        }
        visit(value, text, (long long)n);
        return ++count < kMaxTicks;
    });
}

template <class Visit> void QvStatAxis::ForEachLogDecade(int from, Visit visit) const {
    for (int k = from; k <= topDecade; ++k)
        visit(QvTextToDouble(kDecades[k]), kDecades[k]);
    if (topDecade + 2 != DecadeCount)
        return;
    // The table's last decade reaches to the closing entry: past it the
    // powers of ten go on by tens to the range's end, a few hundred at most
    // before they leave the doubles.
    QString text = kDecades[topDecade];
    for (double decade = QvTextToDouble(text) * 10; decade <= max && std::isfinite(decade);
         decade *= 10) {
        text += u'0';
        visit(decade, text);
    }
}

template <class Visit> void QvStatAxis::ForEachLogMinor(Visit visit) const {
    ForEachLogDecade(bottomDecade, [&](double decade, const QString&) {
        for (int n = 1; n <= 9 && n * decade <= max; ++n)
            visit(n * decade);
    });
}

int QvStatAxis::WidestLabel(CDC* dc) const {
    const QvEquationOptions* options = &TheEquationOptions();
    const QvLogFont* font = &data->properties.ScaleFont;
    QvEquation label;
    int widest = 0;
    // Labels near the ends may be left out when drawn; taking them too
    // errs on the roomy side and does not depend on the axis's length.
    ForEachMajor([&](double value, const QString& text, long long index) {
        if (Unlabelled(index))
            return;
        label.SetText(horizontal ? text : UprightText(logScale, text, value), options);
        widest = std::max(widest, std::abs(label.Measure(dc, options, font).width));
    });
    return widest;
}

std::vector<QvStatAxis::AxisLabel> QvStatAxis::Labels(CDC* dc) {
    const double f = YFactor(dc);
    const QvEquationOptions* options = &TheEquationOptions();
    const QvLogFont* font = &data->properties.ScaleFont;
    QvEquation label;
    // A text's length along the axis.
    auto along = [&](const QString& text) {
        label.SetText(text, options);
        const QvEquationExtent e = label.Measure(dc, options, font);
        return std::abs(horizontal ? e.width : e.height);
    };
    // Each major tick the axis draws and labels, with the texts its label
    // may be written in, the shorter last.
    struct Mark {
        int pos;
        long long index;
        QString texts[2];
        int lengths[2];
        int count;
    };
    std::vector<Mark> marks;
    ForEachMajor([&](double value, const QString& text, long long index) {
        const std::optional<int> pos = Place(value);
        if (!pos || SkipNearEnd(*pos, f) || Unlabelled(index))
            return;
        Mark m{*pos, index, {}, {}, 1};
        m.texts[0] = horizontal ? text : UprightText(logScale, text, value);
        m.lengths[0] = along(m.texts[0]);
        if (horizontal) {
            m.texts[1] = logScale ? PowerOfTenText(int(index)) : PowerForm(text);
            if (!m.texts[1].isEmpty()) {
                m.lengths[1] = along(m.texts[1]);
                m.count = m.lengths[1] < m.lengths[0] ? 2 : 1;
            }
        }
        marks.push_back(m);
    });
    // Labels stand a quarter of a line apart; those of a linear axis half a
    // line, clear of the spaces a power is typeset with ("2*10^7").
    const int line = std::abs(QvTextExtent(dc, *font, QStringLiteral("Hg")).cy);
    const int gap = logScale ? line / 4 : line / 2;
    const int from = horizontal ? start.x : start.y, to = horizontal ? end.x : end.y;
    const int forward = to >= from ? 1 : -1;
    // The labels end by the axis's end.  Those of a level linear axis keep
    // within the margin every frame leaves round the axis's given ends: they
    // begin after the one before its start, and where no end title stands
    // past the axis they may end in the one past its end.
    const bool level = horizontal && !logScale;
    const int last =
        level && Keys(data->properties, true).title->isEmpty() ? givenEnd.x + 100 * forward : to;
    const int first = level ? givenStart.x - 100 * forward : INT_MIN;
    auto toEnd = [&](const Mark& m) {
        return std::min((last - m.pos) * forward, level ? (m.pos - first) * forward : INT_MAX);
    };
    // A linear axis's labels of the chosen marks, all in the given form,
    // each a gap clear of the next however wide either is; false where two
    // would overprint.  A label that runs past an end is left out, or in
    // full form written as its power of ten where that fits.
    auto layoutLinear = [&](const std::vector<const Mark*>& chosen, int form,
                            std::vector<AxisLabel>& labels) {
        struct Written {
            size_t at;
            int length;
            const QString* text;
        };
        auto apart = [&](const Written& a, const Written& b) {
            return (a.length + b.length) / 2 + gap <=
                   std::abs(chosen[a.at]->pos - chosen[b.at]->pos);
        };
        std::vector<Written> written;
        std::vector<size_t> past;
        for (size_t i = 0; i < chosen.size(); ++i) {
            const Mark& m = *chosen[i];
            const int t = std::min(form, m.count - 1);
            if (m.lengths[t] / 2 <= toEnd(m))
                written.push_back({i, m.lengths[t], &m.texts[t]});
            else
                past.push_back(i);
        }
        for (size_t k = 1; k < written.size(); ++k)
            if (!apart(written[k - 1], written[k]))
                return false;
        for (size_t i : past) {
            const Mark& m = *chosen[i];
            if (form != 0 || m.count < 2 || m.lengths[1] / 2 > toEnd(m))
                continue;
            const Written power{i, m.lengths[1], &m.texts[1]};
            const auto next = std::find_if(written.begin(), written.end(),
                                           [&](const Written& w) { return w.at > i; });
            if ((next == written.end() || apart(power, *next)) &&
                (next == written.begin() || apart(*(next - 1), power)))
                written.insert(next, power);
        }
        labels.clear();
        for (const Written& w : written)
            labels.push_back({chosen[w.at]->pos, *w.text});
        return true;
    };
    // A logarithmic axis's labels, each in the first of its forms that fits.
    auto layoutLog = [&](const std::vector<const Mark*>& chosen, std::vector<AxisLabel>& labels) {
        labels.clear();
        for (size_t i = 0; i < chosen.size(); ++i) {
            const Mark& m = *chosen[i];
            // Half the room between neighbours, less a gap, each way; the
            // first form that fits it.
            auto room = [&](const Mark* other) { return (std::abs(other->pos - m.pos) - gap) / 2; };
            const int roomBefore = i == 0 ? INT_MAX : room(chosen[i - 1]);
            const int roomAfter = i + 1 == chosen.size() ? INT_MAX : room(chosen[i + 1]);
            int pick = -1;
            for (int t = 0; t < m.count && pick < 0; ++t)
                if (m.lengths[t] / 2 <= std::min(roomBefore, roomAfter))
                    pick = t;
            if (pick < 0)
                return false;
            if (m.lengths[pick] / 2 <= toEnd(m))
                labels.push_back({m.pos, m.texts[pick]});
            else if (m.lengths[m.count - 1] / 2 <= toEnd(m))
                labels.push_back({m.pos, m.texts[m.count - 1]});
        }
        return true;
    };
    std::vector<AxisLabel> labels;
    // Decades run from 10^-3 to 10^308, and a linear axis has 200 steps at
    // most: every thousandth is one label.
    for (int stride : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        std::vector<const Mark*> chosen;
        for (const Mark& m : marks)
            if (m.index % stride == 0)
                chosen.push_back(&m);
        // A logarithmic axis writes each label in the first of its forms
        // that fits; a linear one writes them in full wherever they stand
        // apart, as powers of ten only where they do not.  A stride whose
        // labels all run past the ends labels nothing: a coarser one may
        // still keep one.
        if (logScale) {
            if (layoutLog(chosen, labels) && !labels.empty())
                return labels;
            continue;
        }
        for (int form = 0; form < 2; ++form)
            if (layoutLinear(chosen, form, labels) && !labels.empty())
                return labels;
    }
    // Not even one label of the strides fits: the one nearest the middle
    // that fits within the ends, in its shortest form, so that the axis is
    // not left without a number.
    const int middle = (from + to) / 2;
    const Mark* nearest = nullptr;
    for (const Mark& m : marks) {
        const int shortest = m.lengths[m.count - 1];
        if (shortest / 2 <= toEnd(m) &&
            (!nearest || std::abs(m.pos - middle) < std::abs(nearest->pos - middle)))
            nearest = &m;
    }
    if (nearest)
        return {{nearest->pos, nearest->texts[nearest->count - 1]}};
    return {};
}

void QvStatAxis::Tick(CDC* dc, int pos, int half, double) {
    if (horizontal)
        Line(dc, pos, start.y - half, pos, start.y + half);
    else
        Line(dc, start.x - half, pos, start.x + half, pos);
}

void QvStatAxis::Draw(CDC* dc) {
    if (!data)
        return;
    const double f = YFactor(dc);
    const QvStatProperties& p = data->properties;
    const AxisKeys keys = Keys(p, horizontal);

    CPen pen(QvLineStyle().PenFromLineCommand(ID_LINE_SOLID1));
    CDCSelect<CPen> usePen(dc, &pen);
    breakType = p.BreakType;
    DrawBreak(dc);
    Line(dc, start.x, start.y, end.x, end.y);
    const int savedBk = dc->SetBkMode(TRANSPARENT);
    const UINT savedAlign = dc->GetTextAlign();

    // The vertical title reads upward.
    QvLogFont rotated(p.MidAxisFont);
    const int escapement = dc->GetMapMode() == MM_HIMETRIC ? 2700 : 900;
    rotated.m_logFont.lfEscapement = escapement;
    rotated.m_logFont.lfOrientation = escapement;
    QvFontSelect axisFont;
    axisFont.SetFont(p.AxisFont);
    axisFont.Select(dc);

    // The end title and the middle title.
    const int midHeight = dc->GetTextExtent(*keys.midTitle).cy;
    if (horizontal) {
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(end.x + 100, end.y, *keys.title);
        dc->SetTextAlign(TA_CENTER | TA_TOP);
        if (midHeight > 0) {
            QvFontSelect mid;
            mid.SetFont(p.MidAxisFont);
            mid.Select(dc);
            dc->TextOut((start.x + end.x) / 2, start.y + int((midHeight + 100) * f),
                        *keys.midTitle);
            mid.Restore(dc);
        }
    } else {
        dc->SetTextAlign(TA_CENTER | TA_TOP);
        dc->TextOut(end.x, givenEnd.y, *keys.title);
        dc->SetTextAlign(TA_CENTER | TA_BOTTOM);
        if (midHeight > 0) {
            QvFontSelect mid;
            mid.SetFont(rotated);
            mid.Select(dc);
            dc->TextOut(start.x - labelOffset, (start.y + end.y) / 2, *keys.midTitle);
            mid.Restore(dc);
        }
    }

    // Arrows.
    const QvGraphDefaults& defaults = TheSettings().m_GraphDefaults;
    const int back = int(200 * f);
    if (max > 0 && defaults.ShowPositiveArrows.GetValue()) {
        if (horizontal) {
            Line(dc, end.x, end.y, end.x - 200, end.y + 100);
            Line(dc, end.x, end.y, end.x - 200, end.y - 100);
        } else {
            Line(dc, end.x, end.y, end.x - 100, end.y + back);
            Line(dc, end.x, end.y, end.x + 100, end.y + back);
        }
    }
    if (min < 0 && defaults.ShowNegativeArrows.GetValue()) {
        if (horizontal) {
            Line(dc, start.x, start.y, start.x + 200, start.y + 100);
            Line(dc, start.x, start.y, start.x + 200, start.y - 100);
        } else {
            Line(dc, start.x, start.y, start.x - 100, start.y - back);
            Line(dc, start.x, start.y, start.x + 100, start.y - back);
        }
    }
    axisFont.Restore(dc);

    // Ticks and labels in the scale font.
    QvFontSelect scale;
    scale.SetFont(p.ScaleFont);
    scale.Select(dc);
    const int labelHalf = (dc->GetTextExtent(QStringLiteral("Hg")).cy + 2) / 2;
    dc->SetTextAlign(horizontal ? TA_CENTER | TA_TOP : TA_RIGHT | TA_TOP);
    const QvEquationOptions* options = &TheEquationOptions();
    QvEquation label;
    auto drawLabel = [&](int pos, const QString& text) {
        label.SetText(text, options);
        if (horizontal)
            label.Draw(dc, pos, start.y + int(100 * f), options, &p.ScaleFont);
        else
            label.Draw(dc, start.x - 100, pos - int(labelHalf * f), options, &p.ScaleFont);
    };
    if (!logScale) {
        int count = 0;
        ForEachLinear(minorStep, [&](double, double value) {
            const std::optional<int> pos = Place(value);
            if (pos && !SkipNearEnd(*pos, f))
                Tick(dc, *pos, 50, f);
            return ++count < kMaxTicks;
        });
    } else {
        ForEachLogMinor([&](double v) {
            const std::optional<int> pos = Place(v);
            if (pos && !SkipNearEnd(*pos, f))
                Tick(dc, *pos, 50, f);
        });
    }
    ForEachMajor([&](double value, const QString&, long long) {
        const std::optional<int> pos = Place(value);
        if (pos && !SkipNearEnd(*pos, f))
            Tick(dc, *pos, 100, f);
    });
    // Every major step is ticked; as many are labelled as fit.
    for (const AxisLabel& l : Labels(dc))
        drawLabel(l.pos, l.text);

    scale.Restore(dc);
    dc->SetTextAlign(savedAlign);
    dc->SetBkMode(savedBk);
}

void QvStatAxis::DrawGrid(CDC* dc) {
    if (!data || plain)
        return;
    const double f = YFactor(dc);
    const AxisKeys keys = Keys(data->properties, horizontal);
    const int width = horizontal ? 0 : 1;
    auto line = [&](int pos) {
        if (horizontal)
            Line(dc, pos, gridFrom, pos, gridTo);
        else
            Line(dc, gridFrom, pos, gridTo, pos);
    };
    const struct {
        int style;
        COLORREF colour;
        const QString* step;
        bool major;
    } passes[] = {{keys.minorGrid, keys.minorColour, &minorStep, false},
                  {keys.majorGrid, keys.majorColour, &majorStep, true}};
    // Level and upright lines cover whole pixels either way: unsmoothed
    // they draw several times faster.  Dots leave what lies under them.
    const BOOL smooth = dc->SetSmoothing(FALSE);
    const int bk = dc->SetBkMode(TRANSPARENT);
    for (const auto& pass : passes) {
        if (pass.style != 1 && pass.style != 2)
            continue;
        CPen pen(pass.style == 1 ? PS_DOT : PS_INSIDEFRAME, width, pass.colour);
        CDCSelect<CPen> usePen(dc, &pen);
        if (!logScale) {
            ForEachLinear(*pass.step, [&](double n, double value) {
                const std::optional<int> pos = Place(value);
                if (n != 0 && pos && !SkipNearEnd(*pos, f))
                    line(*pos);
                return true;
            });
            continue;
        }
        auto lineAt = [&](double v) {
            const std::optional<int> pos = Place(v);
            if (pos && !SkipNearEnd(*pos, f))
                line(*pos);
        };
        if (pass.major)
            ForEachMajor([&](double v, const QString&, long long) { lineAt(v); });
        else
            ForEachLogMinor(lineAt);
    }
    dc->SetBkMode(bk);
    dc->SetSmoothing(smooth);
}

void QvStatAxis::DrawBreak(CDC* dc) {
    if (!broken)
        return;
    const double f = YFactor(dc);
    const int s = max < 0 ? -50 : 50;
    const CPoint P = breakPoint;
    auto fy = [f](int d) { return int(d * f); };
    if (horizontal) {
        Line(dc, P.x, P.y - fy(100), P.x, P.y + fy(100));
        if (breakType == 0) {
            const CPoint zig[] = {P,
                                  CPoint(P.x + 2 * s, P.y),
                                  CPoint(P.x + 3 * s, P.y - fy(200)),
                                  CPoint(P.x + 5 * s, P.y + fy(200)),
                                  CPoint(P.x + 6 * s, P.y),
                                  CPoint(P.x + 9 * s, P.y)};
            dc->Polyline(zig, 6);
        } else {
            Line(dc, P.x, P.y, P.x + 3 * s, P.y);
            Line(dc, P.x + 2 * s, P.y + fy(200), P.x + 4 * s, P.y - fy(200));
            Line(dc, P.x + 4 * s, P.y + fy(200), P.x + 6 * s, P.y - fy(200));
            Line(dc, P.x + 5 * s, P.y, P.x + 9 * s, P.y);
        }
        return;
    }
    auto along = [&](int k) { return P.y - fy(k * s); };
    Line(dc, P.x - 100, P.y, P.x + 100, P.y);
    if (breakType == 0) {
        const CPoint zig[] = {P,
                              CPoint(P.x, along(2)),
                              CPoint(P.x - 200, along(3)),
                              CPoint(P.x + 200, along(5)),
                              CPoint(P.x, along(6)),
                              CPoint(P.x, along(9))};
        dc->Polyline(zig, 6);
    } else {
        Line(dc, P.x, P.y, P.x, along(3));
        Line(dc, P.x + 200, along(2), P.x - 200, along(4));
        Line(dc, P.x + 200, along(4), P.x - 200, along(6));
        Line(dc, P.x, along(5), P.x, along(9));
    }
}

int QvStatAxis::MeasureLabelHeight(double min, double max, CDC* dc, QvStatData* data) {
    QvStatAxis scratch;
    return scratch.Setup(10, 10, 100, 10, min, max, true, false, dc, data, false);
}

int QvStatAxis::MeasureLabelWidth(double min, double max, CDC* dc, QvStatData* data) {
    QvStatAxis scratch;
    // Vertical value axes follow the y scale: a logarithmic one labels
    // decades, not the linear steps.
    return scratch.Setup(10, 100, 10, 10, min, max, true, data->properties.yLogScale != 0, dc, data,
                         false);
}

void QvStatAxis::FillSamples(QvStatCurveTable* t) {
    // The table is fixed in size: a very long axis is sampled along its
    // first part only.
    const int count = std::clamp((end.x - start.x) / 70 + 1, 0, QvStatCurveTable::Capacity);
    t->count = count;
    for (int i = 0; i < count; ++i) {
        const int x = start.x + 70 * i;
        t->points[i] = CPoint(x, 0);
        t->values[i][0] = PosToValue(x);
        t->values[i][1] = EmptyCell;
    }
}
