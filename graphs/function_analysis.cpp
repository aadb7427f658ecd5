// Curve analysis: the special points of a y-of-x or x-of-y curve, found
// while it is sampled.  Candidates come from the samples (a change of sign,
// a largest or smallest |f'|), each is refined by one Newton-like step and
// 30 halvings (an inflection from the zero of its bend next to it, where
// there is one), and kept only when it meets its tolerance.
#include "graphs/function.h"

#include "graphs/graph_number.h"
#include "graphs/sign_change.h"
#include "platform/dc.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kHalvings = 30;
constexpr double kInterceptTolerance = 1e-8;
constexpr double kSlopeTolerance = 0.0001;
constexpr double kBendTolerance = 0.01;
constexpr double kSameSlope = 0.000001;
constexpr double kFlatStep = 0.001;
// A polished point is narrowed to this part of a step, past the last digit
// a label shows (a step is at most a 500th of the window's width).
constexpr double kClose = 1e-9;
// A polish narrows the span of its differences from half a step at most
// this many times, by quarters: down to a 2048th of a step.
constexpr int kNarrowings = 6;
// The widest span, in steps, over which the bends either side of an
// inflection are weighed against their rounding.
constexpr double kWidestBend = 4;

// Kinds of analysed points.
constexpr int kStationary = 1;
constexpr int kInflection = 2;
constexpr int kYIntercept = 3;
constexpr int kXIntercept = 4;
constexpr int kFlatInflection = 5;
constexpr int kRejected = 6;
constexpr int kMaximum = 7;
constexpr int kMinimum = 8;

bool Undefined(double v) {
    return QvIsNoValue(v);
}

// The sign of a difference of values, 0 where rounding could turn it or a
// value is missing.
int SignBeyond(double difference, double noise) {
    return std::isnan(difference) ? 0 : difference > noise ? 1 : difference < -noise ? -1 : 0;
}

// Whether |c - v| misses the tolerance; a value that is no number misses.
bool Misses(double c, double v, double tolerance) {
    return !(std::fabs(c - v) < tolerance);
}

// The zero near x of across(t, h), a slope or bend from differences across
// t over h.  Over half a step they put it where the curve's higher
// derivatives are small, but next to a root's vertical tangent or a
// logarithm's pole they are large, and sqrt x - x's maximum came out at
// 0.249993 on a window 20 wide.  A span a quarter as wide moves the zero
// 256 times less: the span is narrowed until the zero stays put to within
// a part of a step past the digits shown, or until the rounding of the
// values, which grows as the span narrows, moves it more than narrowing
// does; a span that reaches past the curve's end is narrowed at once.
// `moved` gets how far the zero kept may lie from the one without either,
// `span` the h it was found with.
template <class G>
double NarrowedZero(const G& across, double x, double step, double* moved, double* span) {
    double h = step / 2, z = x, last = NAN;
    bool found = false;
    *moved = 0.0;
    *span = h;
    for (int k = 0; k < kNarrowings; ++k, h /= 4) {
        auto g = [&](double t) { return across(t, h); };
        if (!std::isfinite(g(z)))
            continue;
        const double next = QvSmoothZeroNear(g, z, step, kClose * step);
        if (!found) {
            z = next;
            *span = h;
            found = true;
            continue;
        }
        const double move = std::fabs(next - z);
        if (move <= kClose * step) {
            *moved = move;
            return z;
        }
        // No longer a quarter of the move before, let alone a 256th: the
        // moves are rounding.
        if (move > last / 4) {
            *moved = std::fmax(move, last / 64);
            return z;
        }
        z = next;
        *span = h;
        last = move;
    }
    if (!std::isnan(last))
        *moved = last;
    return z;
}

} // namespace

double QvFunction::SecondDerivative(double t) const {
    const double h = step / 1000;
    return (Value(t + 2 * h) - 2 * Value(t + h) + Value(t)) / (h * h);
}

// Each candidate is refined as it is found, and only a point the curve has
// takes a place: rejected candidates (the nearly straight tails of
// x^3/(x^2 - 1) on a window 200 wide gave 97) once filled the list before
// the turning points near 0 were reached.
void QvFunction::AddAnalysedPoint(double x, double y, int kind) {
    if (analysedCount >= kMostAnalysedPoints)
        return;
    analysedPoints[analysedCount] = {x, y, 0, int16_t(kind)};
    if (SettleAnalysedPoint(analysedCount))
        ++analysedCount;
}

void QvFunction::StartAnalysis() {
    analysedCount = 0;
    // A polar point would stay (angle, radius) and a two-part curve has no
    // y of x: neither is analysed.
    if (data.kind != 1 && data.kind != 3)
        return;
    const double y0 = Value(0.0);
    analysedPoints[0] = {0.0, y0, 1, int16_t(Undefined(y0) ? kRejected : kYIntercept)};
    // Off the stretch sampled the curve has no y intercept, nor where the
    // y axis is its asymptote; the record stays.
    if (analysedPoints[0].kind != kRejected &&
        (!CurveHas(analysedPoints[0]) || PoleAt(0.0, step / 4)))
        analysedPoints[0].kind = kRejected;
    analysedCount = 1;
    // The sign at plotStart, or where the samples first have one.
    m_aboveZero = true;
    for (int i = 0; i <= kSampleSteps; ++i)
        if (const int sign = SampleSign(i); sign != 0) {
            m_aboveZero = sign > 0;
            break;
        }
    m_lastSlope = 1.0;
    m_lastRounding = 0.0;
    m_slopeRising = true;
    m_extremeAt = -1;
    m_slopeSign = kNoSampleYet;
    m_turnAt = m_startAt = -1;
}

// Where the doubles miss a pole by a hair the curve has a value there all
// the same: tan(x - pi/2) is -1.6e16 at 0, where -cot x has none.  Beside
// a pole the values grow without end towards it, on one side at least: at
// least twice over each time the distance is quartered, from `reach` down
// to a 65536th of it, as those of no curve that passes through t do
// (1/(x^2 + 0.01), steep at 0, levels off at 100).
bool QvFunction::PoleAt(double t, double reach) const {
    constexpr int kQuarterings = 8;
    for (const int side : {-1, 1}) {
        double last = 0.0;
        bool grows = true;
        for (int k = 0; k <= kQuarterings && grows; ++k) {
            const double v = std::fabs(Known(t + side * std::ldexp(reach, -2 * k)));
            grows = v > 0.0 && v >= 2 * last;
            last = v;
        }
        if (grows)
            return true;
    }
    return false;
}

// A value of 0 counts with those above: the curve has come to the axis.
// But a curve that only comes near it, as -e^(-x^2) does, underflows to
// -0 (or 0) through values too small for a double's full precision: a 0
// with no such value next to it has no sign.
int QvFunction::SampleSign(int i) const {
    const double y = samples[i].y;
    if (y != 0.0)
        return y > 0.0 ? 1 : -1;
    for (const int j : {i - 1, i + 1})
        if (j >= 0 && j <= kSampleSteps && std::fabs(samples[j].y) >= DBL_MIN)
            return 1;
    return 0;
}

void QvFunction::AnalyseSample(int i) {
    if (data.kind != 1 && data.kind != 3)
        return;
    QvCurveSample& s = samples[i];
    if (const int sign = SampleSign(i); sign != 0 && (sign > 0) != m_aboveZero) {
        AddAnalysedPoint(s.x, s.y, kXIntercept);
        m_aboveZero = !m_aboveZero;
    }
    // A backward difference over a thousandth of a step.  Over 1e-10, as
    // Derivative takes it, the values' last bits and the rounding of
    // x - 1e-10 made the slope of 12 - 1.5x stray by 2e-5 from sample to
    // sample, and every sample of a straight line looked like a turn.
    const double back = s.x - step / 1000, width = s.x - back;
    const double at = Value(s.x), before = Value(back);
    const double slope = (at - before) / width;
    const double rounding = kRounding * (std::fabs(at) + std::fabs(before)) / width;
    s.slope = float(slope);
    // Where the curve has no value, or none just before, its slope is no
    // number: it is taken as unbounded, as it is where a root or a
    // logarithm starts, at a pole or at a hole, so that the slopes after
    // it fall.  Their difference, 0, would show the curve flat there, and
    // a curve that turns before its second sample (x ln x on -100..100)
    // would show no turn; nor is a derivative dot drawn there.
    if (Undefined(at) || Undefined(before)) {
        s.slope = NAN;
        m_lastSlope = INFINITY;
        m_lastRounding = 0.0;
        m_slopeRising = true;
        m_extremeAt = -1;
        GiveTurn(m_startAt);
        m_slopeSign = m_slopeSign == kNoSampleYet || m_slopeSign == kNoValueYet ? kNoValueYet : 0;
        return;
    }
    // Where the slope changes sign the curve turns, also where |f'| changes
    // too little from sample to sample to show it (sin x / x in degrees
    // near 257).  Such a turn is a candidate of its own unless |f'| gives
    // one there or at the next sample.  Where the curve starts within the
    // window and its slope keeps its sign to the end of its stretch, it may
    // turn before its second sample (x ln x, sqrt x - x and ln x + 1/x on a
    // window from 0 with a step wider than 1), and |f'| shows no turn: its
    // first sample is a candidate too.  A pole parts no turn.
    const int sign = s.slope > 0.0f ? 1 : s.slope < 0.0f ? -1 : 0;
    int turnsHere = -1;
    if (m_slopeSign == kNoValueYet) {
        m_startAt = i;
        m_slopeSign = 0;
    } else if (sign != 0 && (m_slopeSign == 1 || m_slopeSign == -1) && sign != m_slopeSign) {
        turnsHere = i;
        m_startAt = -1;
    }
    if (sign != 0)
        m_slopeSign = sign;
    // |f'| is followed to its largest value while it rises and to its
    // least while it falls, and has passed it once it has come back from
    // there by more than the rounding of the values in the two slopes, each
    // kept in double precision.  On a narrow window |f'| changes by less than
    // that from one sample to the next near its turn (10/(1 + e^-x) on
    // -0.1..0.1, whose slope runs from 2.4938 up to 2.5 and back), and the
    // sample where the change first shows lies many steps past it.  So an
    // inflection's candidate is the sample where |f'| was largest, and a
    // turning point's the one after that where it was least: there the
    // slope a turning point is refined by is more than rounding (on 0..2
    // the least |f'| of x^3 - 3x^2 + 3x - 1 is at 0.9996, a slope of 5e-7
    // that its rounding turns either way).
    const double a = std::fabs(slope);
    const double same = std::max(kSameSlope, rounding + m_lastRounding);
    if (m_slopeRising ? a >= m_lastSlope : a <= m_lastSlope) {
        m_lastSlope = a;
        m_lastRounding = rounding;
        m_extremeAt = i;
    } else if (std::fabs(a - m_lastSlope) >= same) {
        // |f'| has passed a maximum, or a minimum.
        // Right after a reset there is no sample to give yet (-1).
        if (m_extremeAt > 2) {
            const QvCurveSample& c = samples[m_slopeRising ? m_extremeAt : m_extremeAt + 1];
            AddAnalysedPoint(c.x, c.y, m_slopeRising ? kInflection : kStationary);
        }
        m_lastSlope = a;
        m_lastRounding = rounding;
        m_extremeAt = i;
        m_slopeRising = !m_slopeRising;
    }
    // By the next sample |f'| has given its candidate, if any: where no
    // turning point was found between the samples the sign changed between
    // (or next to them: x^3 - 3x turns at -1, on a sample), the change of
    // sign gives one.
    if (m_turnAt >= 0) {
        if (TurnKeptWithin(samples[m_turnAt - 1].x - step / 4, samples[m_turnAt].x + step / 4))
            m_turnAt = -1;
        else
            GiveTurn(m_turnAt);
    }
    m_turnAt = turnsHere;
}

bool QvFunction::TurnKeptWithin(double low, double high) const {
    for (int r = analysedCount - 1; r > 0; --r) {
        const QvAnalysedPoint& p = analysedPoints[r];
        if ((p.kind == kMaximum || p.kind == kMinimum) && p.x >= low && p.x <= high)
            return true;
    }
    return false;
}

bool QvFunction::SettleAnalysedPoint(int r) {
    QvAnalysedPoint& p = analysedPoints[r];
    switch (p.kind) {
    case kStationary:
        RefineTurningPoint(r, 0.0);
        break;
    case kInflection:
        RefineInflection(r, 0.0);
        break;
    case kXIntercept:
        RefineIntercept(r, 0.0);
        break;
    default:
        break;
    }
    // Where the function has no value there is no point to offer.
    if (Undefined(p.x) || Undefined(p.y))
        p.kind = kRejected;
    // The tolerances above let through what the curve does not have.
    // Several candidates may refine onto one turning point or inflection,
    // which is offered once: CurveHas looks a quarter of a step either side,
    // and two points of one kind closer than that are one to it.
    auto offeredBefore = [&] {
        if (p.kind != kMaximum && p.kind != kMinimum && p.kind != kInflection &&
            p.kind != kFlatInflection)
            return false;
        for (int q = 0; q < r; ++q)
            if (analysedPoints[q].kind == p.kind && std::fabs(analysedPoints[q].x - p.x) < step / 4)
                return true;
        return false;
    };
    if (p.kind != kRejected && (!CurveHas(p) || offeredBefore()))
        p.kind = kRejected;
    else if (p.kind == kXIntercept)
        SetErrors(p, ZeroOf::Value);
    else if (p.kind == kMaximum || p.kind == kMinimum)
        SetErrors(p, ZeroOf::Slope);
    else if (p.kind == kInflection || p.kind == kFlatInflection)
        SetErrors(p, ZeroOf::Bend);
    return p.kind != kRejected;
}

void QvFunction::GiveTurn(int& at) {
    if (at >= 0 && (data.kind == 1 || data.kind == 3))
        AddAnalysedPoint(samples[at].x, samples[at].y, kStationary);
    at = -1;
}

void QvFunction::FinishAnalysis() {
    GiveTurn(m_turnAt);
    GiveTurn(m_startAt);
}

// The zero of g = f, f' or f'' as its differences across half a step give
// it, each value straying by kRounding of it and by the function's own
// noise (a formula that loses digits, as x^3 - 3x^2 + 3x - 1 does near 1,
// strays by far more than the last bit of its value).
void QvFunction::SetErrors(QvAnalysedPoint& p, ZeroOf of) const {
    const double h = p.span > 0.0 ? p.span : step / 2, noise = 4 * Noise(p.x);
    auto g = [&](double t) {
        double rounding = 0.0, v;
        if (of == ZeroOf::Slope) {
            v = SlopeAcross(t, h, &rounding, noise);
        } else if (of == ZeroOf::Bend) {
            v = BendAcross(t, h, &rounding, noise);
        } else {
            v = Known(t);
            rounding = kRounding * std::fabs(v) + noise;
        }
        return std::pair{v, rounding};
    };
    // Beside what the polish left of the narrowing of its differences.  An
    // intercept found where f is 0 is the zero itself, also where the curve
    // touches the axis there and keeps its sign (x^2 (x - 10) at a sample
    // on 0): how far off it may be is where f leaves its rounding, not a
    // whole step, over which f moves by far more than its last digit.
    p.xError += QvZeroSpread(g, p.x, step, of == ZeroOf::Value);
    // Over that stretch the curve moves y by at most as much as at its ends:
    // at a flat turning point by next to nothing.
    const double y = Value(p.x);
    p.yError =
        std::fmax(std::fabs(Known(p.x - p.xError) - y), std::fabs(Known(p.x + p.xError) - y));
}

bool QvFunction::CrossesZeroAt(double x) const {
    const double v = Known(x);
    if (v == 0.0)
        return ComesToZero(x);
    if (std::isnan(v))
        return false;
    for (const int side : {-1, 1})
        for (double d = std::ldexp(step / 4, -40); d <= step / 4; d *= 2) {
            const double w = Known(x + side * d);
            if (std::isnan(w))
                break;
            if (w == 0.0 ? ComesToZero(x + side * d) : (w > 0.0) != (v > 0.0))
                return true;
        }
    return false;
}

// Next to where a curve meets the axis its values are ordinary doubles
// (x^2 (x - 10) is -1.6e-26 at 4e-14 from its touch at 0); where it only
// underflows, the nearest values that are not 0 are subnormal (-e^(-x^2)
// near 27.3).
bool QvFunction::ComesToZero(double x) const {
    for (const int side : {-1, 1})
        for (double d = std::ldexp(step / 4, -40); d <= step / 4; d *= 2) {
            const double w = Known(x + side * d);
            if (std::isnan(w))
                break;
            if (w != 0.0) {
                if (std::fabs(w) >= DBL_MIN)
                    return true;
                break;
            }
        }
    return false;
}

// A slope or a bend within the tolerances is no proof: on a straight
// stretch every point has a bend within 0.01, and where t - 1e-10 rounds
// to t (from about 10^6 on) the backward slope is 0 wherever the curve is.
// A turning point is where the slope changes sign, an inflection where the
// bend does, each told apart from rounding over a quarter of a sample step
// either side.
bool QvFunction::CurveHas(QvAnalysedPoint& p) const {
    // On the stretch sampled: the curve is drawn nowhere else.
    const double margin = 1e-9 * (plotEnd - plotStart);
    if (!(p.x >= plotStart - margin && p.x <= plotEnd + margin))
        return false;
    // Nor at an open end, which the curve comes up to but does not hold:
    // x - 1 on x < 1 is no x intercept at 1.
    if (AtOpenEnd(p.x))
        return false;
    const bool turns = p.kind == kStationary || p.kind == kMaximum || p.kind == kMinimum;
    const bool bends = p.kind == kInflection || p.kind == kFlatInflection;
    // Where the stretch ends the curve ends, and turns no more than it
    // did before: x^2 - 4 on 0..10 has no minimum at 0.
    if (turns && !(p.x > plotStart + margin && p.x < plotEnd - margin))
        return false;
    if (p.kind == kXIntercept)
        return CrossesZeroAt(p.x);
    if (!turns && !bends)
        return true;
    if (bends)
        return InflectsAt(p.x);
    // Up then down, or down then up.
    const double d = step / 4;
    const double l = Known(p.x - d), m = Known(p.x), r = Known(p.x + d);
    const int before = SignBeyond(m - l, kRounding * (std::fabs(l) + std::fabs(m)));
    const int after = SignBeyond(r - m, kRounding * (std::fabs(m) + std::fabs(r)));
    const int kind = before > 0 && after < 0 ? kMaximum : before < 0 && after > 0 ? kMinimum : 0;
    if (kind == 0 || (p.kind != kStationary && p.kind != kind))
        return false;
    p.kind = int16_t(kind);
    return true;
}

bool QvFunction::BendChangesSign(double x) const {
    // The second difference over [t, t + 2d]; rounding of t + d and t + 2d
    // leaves a straight line a bend of its slope times a few units of t.
    auto bend = [&](double t, double d) {
        const double a = Known(t), b = Known(t + d), c = Known(t + 2 * d);
        const double noise = kRounding * (std::fabs(a) + 2 * std::fabs(b) + std::fabs(c) +
                                          (std::fabs(t) + 2 * d) * std::fabs(c - a) / (2 * d));
        return SignBeyond(c - 2 * b + a, noise);
    };
    // Wider where either is within its rounding: see InflectsAt.
    for (double d = step / 4; d <= kWidestBend * step; d *= 4) {
        const int before = bend(x - 2 * d, d), after = bend(x, d);
        if (before != 0 && after != 0)
            return after == -before;
    }
    return false;
}

// An inflection is where the bend changes sign and the curve is smooth:
// the bends (second differences over d) at x + k d, k = -3..3, run one way
// beyond their rounding, those at x - d and x + d with opposite signs.  A
// corner among them makes a spike of its turn over d, which gives a change
// of sign next to x (|sin x| bends down on both sides of its corners, but
// a hair from one the bends either side had opposite signs), and the
// bends then run up and down.  So they do where the bend turns within 3d
// (1/(x^2 + 1) on a window 800 wide, whose bend turns at 0 and +-1, round
// its inflections at +-1/sqrt 3): d is narrowed by quarters until they run
// one way, with any corner outside them.  A sign that rounding could give
// is no change of sign, and narrowing only adds rounding.  But next to an
// inflection the bend over d grows with d cubed, and on a narrow window
// the bends over a quarter of a step can lie within their rounding
// (10/(1 + e^-x) on -0.05..0.05, x^3 - 3x + 404 on -0.1..0.1): d starts
// from the narrowest span up to four steps over which they stand clear.
bool QvFunction::InflectsAt(double x) const {
    constexpr int kBends = 7, kNarrowings = 12;
    constexpr int kBefore = kBends / 2 - 1, kAfter = kBends / 2 + 1;
    double bend[kBends], noise[kBends];
    // Each second difference, and how far rounding of the values, and of
    // the places they are taken at, may move it; false where f has no
    // value at one of them.
    auto bendsOver = [&](double d) {
        double v[kBends + 2];
        for (int j = 0; j < kBends + 2; ++j) {
            v[j] = Known(x + (j - kBends / 2 - 1) * d);
            if (std::isnan(v[j]))
                return false;
        }
        for (int j = 0; j < kBends; ++j) {
            const double a = v[j], b = v[j + 1], c = v[j + 2];
            bend[j] = c - 2 * b + a;
            noise[j] = kRounding * (std::fabs(a) + 2 * std::fabs(b) + std::fabs(c) +
                                    (std::fabs(x) + 4 * d) * std::fabs(c - a) / (2 * d));
        }
        return true;
    };
    auto side = [&](int j) { return SignBeyond(bend[j], noise[j]); };
    double d = step / 4;
    while (d * 4 <= kWidestBend * step && bendsOver(d) && (side(kBefore) == 0 || side(kAfter) == 0))
        d *= 4;
    for (int k = 0; k < kNarrowings; ++k, d /= 4) {
        if (!bendsOver(d))
            continue;
        const int before = side(kBefore), after = side(kAfter);
        if (before == 0 || after == 0)
            return false;
        // The way they run: from the bend before x to the one after, or
        // from the first to the last where those agree.
        const int way = after != before ? after : bend[kBends - 1] > bend[0] ? 1 : -1;
        bool oneWay = true;
        for (int j = 0; j + 1 < kBends; ++j)
            oneWay = oneWay && SignBeyond(bend[j + 1] - bend[j], noise[j] + noise[j + 1]) != -way;
        if (oneWay)
            return before == -after;
    }
    return false;
}

void QvFunction::RefineIntercept(int r, double c) {
    QvAnalysedPoint& p = analysedPoints[r];
    const double x = p.x, fx = Value(x);
    double s = Derivative(x);
    if (s == 0.0)
        s = kFlatStep;
    // The root lies behind the candidate: the step goes back.
    if ((fx > c && s < 0.0) || (fx < c && s > 0.0))
        s = -s;
    double a = x, b = x + 3 * (c - p.y) / s;
    if (Value(a) < Value(b))
        std::swap(a, b);
    double m = a;
    for (int k = 0; k < kHalvings; ++k) {
        m = (a + b) / 2;
        if (Value(m) <= c)
            b = m;
        else
            a = m;
    }
    double fm = Value(m);
    if (Misses(c, fm, kInterceptTolerance)) {
        // Where the slope at the sample is all but flat (x^2 - 0.0001 next
        // to its vertex) the step runs far off; but the sign changed since
        // the sample before, so the root lies between the two.
        const double before = x - step, fb = Value(before) - c, fx = Value(x) - c;
        if (fb != 0.0 && fx != 0.0 && (fb > 0.0) != (fx > 0.0)) {
            // Halving narrows the stretch by a bit of its width each time,
            // but a root at 0 has no width to narrow to: where the curve
            // stands upright there (x^(1/3)(x - 4) is still 4e-7 at 1e-21),
            // 0 itself is the only point within the tolerance.
            if ((before < 0.0) != (x < 0.0) && Value(0.0) == c)
                m = 0.0;
            else
                m = QvHalveToSignChange([&](double t) { return Value(t) - c; }, before, x, fb);
            fm = Value(m);
        }
    }
    p.x = m;
    p.y = fm;
    if (Misses(c, fm, kInterceptTolerance))
        p.kind = kRejected;
    else
        p.confirmed = 1;
}

void QvFunction::RefineTurningPoint(int r, double c) {
    QvAnalysedPoint& p = analysedPoints[r];
    const double x = p.x, slope = Derivative(x);
    double s = SecondDerivative(x);
    if (s == 0.0)
        s = kFlatStep;
    if ((slope > c && s < 0.0) || (slope < c && s > 0.0))
        s = -s;
    p.x = x + 4 * (c - slope) / s;
    // A step past where the curve has values (sqrt x ln x's minimum lies a
    // step from where the curve starts, and the step from the sample past
    // it lands left of 0) comes back by halves until the slope there has
    // one: where it has none, its difference is 0 and brackets nothing.
    // Where the slope there still has the sign it has at x, the turning
    // point may lie beyond it, towards the end of the curve's values, where
    // a root's or a logarithm's slope is steep, of the other sign
    // (sqrt(x + 1) - x's maximum at -3/4, seen from 0 on a window 200 wide).
    auto noSlope = [&](double t) { return Undefined(Value(t)) || Undefined(Value(t - 1e-10)); };
    if (noSlope(p.x)) {
        double in = p.x, out = p.x;
        for (int k = 0; k < kHalvings && noSlope(in); ++k) {
            out = in;
            in = x + (in - x) / 2;
        }
        if (!noSlope(in) && (Derivative(in) >= c) == (slope >= c)) {
            double end = in;
            for (int k = 0; k < kHalvings; ++k) {
                const double m = (end + out) / 2;
                (noSlope(m) ? out : end) = m;
            }
            if ((Derivative(end) >= c) != (slope >= c))
                in = end;
        }
        p.x = in;
    }
    double a = x, b = p.x;
    if (Derivative(a) < Derivative(b))
        std::swap(a, b);
    double m = (a + b) / 2, flatAt = NAN;
    bool bends = true;
    if ((Derivative(a) >= 0.0) == (Derivative(b) >= 0.0)) {
        // The slope keeps its sign: a level point of inflection, where |f'|
        // was least, next to the candidate rather than where the step went
        // (from -34.76, x + sin x's step went past -11 pi to -12 pi).
        const std::optional<double> near = BendZeroNear(x, 0.0);
        SettleInflection(p, near ? *near : BisectedBendZero(p.x, 0.0), 0.0);
        // An inflection that is not level is no point of this kind: the step
        // went past two turns (x^2 e^-x, seen from 4.4, turns at 0 and 2).
        bends =
            p.kind != kRejected && (!Misses(c, Derivative(p.x), kSlopeTolerance) || LevelAt(p.x));
        m = p.x;
        p.kind = kFlatInflection;
        // Or a flat turning point ((x - 1)^4 + 2), where the backward slopes
        // are rounding alone and need not change sign: where the values a
        // step apart are lowest or highest between two steps either side,
        // the polish below finds it, from x or else from that sample.
        double v[5] = {};
        for (int k = 0; k < 5 && !bends; ++k)
            v[k] = Known(x + (k - 2) * step);
        const auto [low, high] = std::minmax_element(v, v + 5);
        const bool lowInside = low != v && low != v + 4, highInside = high != v && high != v + 4;
        if (!bends && (lowInside || highInside)) {
            flatAt = x + ((lowInside ? low : high) - v - 2) * step;
            p.x = m = x;
            p.y = Value(x);
            p.kind = kStationary;
            NameTurningPoint(p);
            bends = true;
        }
    } else {
        for (int k = 0; k < kHalvings; ++k) {
            if (Derivative(m) <= c)
                b = m;
            else
                a = m;
            m = (a + b) / 2;
        }
        // Named by the bend at the point found, not at x': on a dense curve
        // the step to x' overshoots past where the bend changes sign.
        p.x = m;
        p.y = Value(m);
        NameTurningPoint(p);
    }
    // Level at the point refined, as it always was, or where the polish puts
    // it by a slope that allows for the values' rounding: near a turning
    // point the backward slope over 1e-10 is that rounding alone, and one
    // unit of a value of 70 over 1e-10 is already 1.4e-4, past the
    // tolerance (x^2 - 12x + 40 lost its minimum (6, 4) so).
    const bool level = !Misses(c, Derivative(m), kSlopeTolerance);
    if (p.kind == kMaximum || p.kind == kMinimum) {
        PolishTurningPoint(p);
        // A flat turning point a step or more behind the candidate
        // ((x - 1.23456)^4 + 2 on 0..5) lies beyond the polish's reach.
        if (p.x == x && !std::isnan(flatAt) && flatAt != x) {
            p.x = flatAt;
            PolishTurningPoint(p);
        }
    }
    if (level || (bends && LevelAt(p.x)))
        p.confirmed = 1;
    else
        p.kind = kRejected;
}

// The bend over a thousandth of a step is the values' rounding over a
// millionth of a step squared: on a window 0.2 wide, where the bend of
// 10/(1 + e^-x) is 0.003 a step from its inflection, its rounding is
// 0.005, and the step and halvings on it ran anywhere.  And on a dense
// curve the step from a candidate can pass the nearest zero of the bend:
// from 13.2 the step on x + sin x went to the inflection at 5 pi, not the
// one at 4 pi a step back.  The bend across half a step stands clear of the
// rounding, and its zero nearest the candidate is the point of inflection
// the samples showed there.  That may lie a few steps off where the slopes'
// rounding hides which sample |f'| was largest at (on a window 0.02 wide,
// x + sin x's inflection at 2 pi lay 4 steps before the candidate).
std::optional<double> QvFunction::BendZeroNear(double x, double c) const {
    auto bend = [&](double t) { return BendAcross(t, step / 2) - c; };
    // A candidate on the zero, as the sample at 10/3 of x^2 (x - 10) on
    // a window 0.2 wide is, is the zero.
    if (bend(x) == 0.0)
        return x;
    const std::optional<QvSignChange> s = QvSignChangeNear(bend, x, 8 * step);
    if (!s)
        return std::nullopt;
    return QvSmoothZeroIn(bend, *s, kClose * step, x);
}

// A step like Newton's on the forward bend, then 30 halvings.
double QvFunction::BisectedBendZero(double x, double c) const {
    const double bend = SecondDerivative(x);
    double s = (SecondDerivative(x + 0.001) - bend) / 0.001;
    if (s == 0.0)
        s = kFlatStep;
    const double d = 4 * (c - bend) / s;
    double b;
    if (bend <= c)
        b = SecondDerivative(x - d) <= c ? x + d : x - d;
    else
        b = SecondDerivative(x - d) >= c ? x + d : x - d;
    double a = x;
    if (SecondDerivative(a) < SecondDerivative(b))
        std::swap(a, b);
    for (int k = 0; k < kHalvings; ++k) {
        const double m = (a + b) / 2;
        if (SecondDerivative(m) <= c)
            b = m;
        else
            a = m;
    }
    return (a + b) / 2;
}

void QvFunction::RefineInflection(int r, double c) {
    QvAnalysedPoint& p = analysedPoints[r];
    const std::optional<double> near = BendZeroNear(p.x, c);
    SettleInflection(p, near ? *near : BisectedBendZero(p.x, c), c);
}

void QvFunction::SettleInflection(QvAnalysedPoint& p, double m, double c) const {
    p.x = m;
    p.y = Value(m);
    // Straight at the point refined, as it always was, or where the polish
    // puts it allowing for rounding: the forward bend over a thousandth of a
    // step is the values' rounding over a millionth of a step squared,
    // about 0.1 for values of 500 on a window 1 wide.  Where the bend keeps
    // its sign, the curve has no inflection.
    const bool straight = !Misses(c, SecondDerivative(m), kBendTolerance);
    if (PolishInflection(p) && (straight || StraightAt(p.x)))
        p.confirmed = 1;
    else
        p.kind = kRejected;
}

// The differences above find a point, but not to the digits shown: the
// backward slope over 1e-10 carries rounding of about 1e-6 (x^2 - 4's
// minimum came out at 0.000001, sin's maximum at 1.570795), and the forward
// bend is centred a thousandth of a step to the right.  Central differences
// have neither fault, but carry the values' rounding over their step, or
// over its square for a bend: over a thousandth of a step the minimum of
// 2x^3 - 66x^2 + 720x + 372 (terms near 10^4) on a window 6 wide came out
// at 12.00000001, and over a hundredth the inflection of x^3 - 15x - 69 on
// one 2 wide at -69.00002.  So they span half a step, and take five
// values, which keep the zero of a cubic where it is.  The span is narrowed
// where the curve's higher derivatives move that zero (NarrowedZero,
// NarrowedBendZero): an inflection is written three digits shorter, but its
// y may have many more, and over half a step the inflection of e^x cos x at
// 5 pi on a window 200 wide came out 9e-7 off, its y of -6635624 as
// -6635618.
void QvFunction::PolishTurningPoint(QvAnalysedPoint& p) const {
    p.x = NarrowedZero([&](double t, double h) { return SlopeAcross(t, h); }, p.x, step,
                       &p.xError, &p.span);
    p.y = Value(p.x);
    NameTurningPoint(p);
}

// Where the bend does not change sign at the point refined, the point is
// first moved by the bend over a hundredth of a step, as it always was; a
// straight stretch, whose bend keeps its sign or is 0, is left at that.
bool QvFunction::PolishInflection(QvAnalysedPoint& p) const {
    bool changes = BendChangesSign(p.x);
    if (!changes) {
        p.x = QvZeroNear([&](double t) { return Bend(t, step / 100); }, p.x, step);
        changes = BendChangesSign(p.x);
    }
    if (changes)
        p.x = NarrowedBendZero(p.x, &p.xError, &p.span);
    p.y = Value(p.x);
    return changes;
}

// The zero of the bend across half a step, narrowed as NarrowedZero does,
// but only while a narrower span moves it beyond what the values' rounding
// over that span could: the rounding of a bend grows with the square of
// the narrowing, and narrowed by rounding alone, the inflection of a cubic,
// which every span puts in one place, came out a digit shorter (3.3333 for
// x^2 (x - 10)'s 10/3 on a window 3 wide).
double QvFunction::NarrowedBendZero(double x, double* moved, double* span) const {
    auto zero = [&](double from, double over) {
        return QvSmoothZeroNear([&](double t) { return BendAcross(t, over); }, from, step,
                                kClose * step);
    };
    double h = step / 2, z = zero(x, h), noise = NAN;
    *moved = 0.0;
    *span = h;
    // How far rounding may move the zero over a span: the bend's rounding
    // there, with the function's own noise (sin x + sin 3x / 3 is 0 at 4 pi
    // but strays by a unit of 1), over its slope.
    auto rounding = [&](double t, double over) {
        if (std::isnan(noise))
            noise = 4 * Noise(t);
        double r = 0.0;
        BendAcross(t, over, &r, noise);
        const double d = over / 4;
        return r / (std::fabs(BendAcross(t + d, over) - BendAcross(t - d, over)) / (2 * d));
    };
    for (int k = 1; k < kNarrowings; ++k) {
        const double narrower = h / 4;
        if (!std::isfinite(BendAcross(z, narrower)))
            break;
        const double next = zero(z, narrower), move = std::fabs(next - z);
        if (move <= kClose * step || !(move > 2 * rounding(next, narrower))) {
            *moved = move;
            return z;
        }
        // Narrowing moves the zero 16 times less each time; a move no
        // smaller than a quarter of the one before is rounding the estimate
        // above missed (2 sin 3x at -7 pi/3 on a window 2 wide moved
        // 2.6e-10, 3e-10, then 1.3e-7 and 1e-5).
        if (k > 1 && move > *moved / 4) {
            *moved = std::fmax(move, *moved / 64);
            return z;
        }
        z = next;
        h = narrower;
        *span = h;
        *moved = move;
    }
    return z;
}

double QvFunction::SlopeAcross(double t, double h, double* rounding, double noise) const {
    const double a = Known(t - 2 * h), l = Known(t - h), r = Known(t + h), b = Known(t + 2 * h);
    if (rounding)
        *rounding =
            (kRounding * (std::fabs(a) + 8 * std::fabs(l) + 8 * std::fabs(r) + std::fabs(b)) +
             18 * noise) /
            (12 * h);
    return (8 * (r - l) - (b - a)) / (12 * h);
}

double QvFunction::BendAcross(double t, double h, double* rounding, double noise) const {
    const double a = Known(t - 2 * h), l = Known(t - h), m = Known(t), r = Known(t + h),
                 b = Known(t + 2 * h);
    if (rounding)
        *rounding = (kRounding * (std::fabs(a) + 16 * std::fabs(l) + 30 * std::fabs(m) +
                                  16 * std::fabs(r) + std::fabs(b)) +
                     64 * noise) /
                    (12 * h * h);
    return (16 * (r + l) - 30 * m - (b + a)) / (12 * h * h);
}

// By the slope a tangent is drawn with: it allows for the values' rounding
// and settles at no corner, cusp or pole, where differences across the
// point cancel.
bool QvFunction::LevelAt(double x) const {
    const std::optional<Slope> slope = SlopeAt(x, kSlopeTolerance);
    return slope && std::fabs(slope->value) < kSlopeTolerance;
}

// Across x: a point polished onto the zero of the bend lies a thousandth of
// a step left of where the forward bend is 0, and there the forward bend of
// e^x cos x at 2 pi on a window 22 wide is its third derivative, -1070,
// times that: -0.047.  With the function's own noise: at its inflection 2,
// the terms of x^3 - 6x^2 + 11x - 6 cancel from 24 to 0, and on a window
// 0.2 wide their rounding makes a bend of 0.02 over the thousandth.
bool QvFunction::StraightAt(double x) const {
    const double h = step / 1000, a = Known(x - h), b = Known(x), c = Known(x + h);
    const double noise =
        (kRounding * (std::fabs(a) + 2 * std::fabs(b) + std::fabs(c)) + 16 * Noise(x)) / (h * h);
    return std::fabs(c - 2 * b + a) / (h * h) < kBendTolerance + noise;
}

double QvFunction::Bend(double t, double h) const {
    const double l = Value(t - h), m = Value(t), r = Value(t + h);
    return Undefined(l) || Undefined(m) || Undefined(r) ? NAN : (r - 2 * m + l) / (h * h);
}

// A tenth of a sample step: wide enough that rounding cannot turn the
// sign, narrow enough to stay within the turn the samples showed.
void QvFunction::NameTurningPoint(QvAnalysedPoint& p) const {
    const double bend = Bend(p.x, step / 10);
    if (bend < 0.0)
        p.kind = kMaximum;
    else if (bend > 0.0)
        p.kind = kMinimum;
}

// --- the label line --------------------------------------------------------------

QString QvFunction::KindLabel(int kind) {
    switch (kind) {
    case 2:
        return QStringLiteral("  : Point of Inflection ");
    case 3:
        return QStringLiteral("  : y Intercept ");
    case 4:
    case 12:
        return QStringLiteral("  : x Intercept ");
    case 5:
        return QStringLiteral("  : Point of Horizontal Inflection ");
    case 7:
        return QStringLiteral("  : Local Maximum ");
    case 8:
        return QStringLiteral("  : Local Minimum ");
    case 10:
        return QStringLiteral("  : Inverse Turning Point ");
    case 11:
        return QStringLiteral("  : Point of Vertical Inflection ");
    default:
        return QString();
    }
}

QString QvFunction::PointCoordinates(const QvAnalysedPoint& point) const {
    const bool bend = point.kind == kInflection || point.kind == kFlatInflection;
    const int digits = std::max(0, int(bend ? labelDigits - 3 : labelDigits));
    // In the mark the caption reads under, that the line read in one.
    const QString x = QvGraphNumberOrZero(point.x, digits, point.xError, TextMark());
    const QString y = QvGraphNumberOrZero(point.y, digits, point.yError, TextMark());
    // A point whose place is not known to a digit is named without one.
    if (x.isEmpty() || y.isEmpty())
        return QString();
    return QStringLiteral("(") + x + QStringLiteral(", ") + y + QStringLiteral(")   ");
}

void QvFunction::DrawPointLabel(CDC* dc, const QvLogFont& font) {
    const int picked = data.selectedPoint;
    if (picked == -1)
        return;
    const bool text = dc->GetMapMode() == MM_TEXT;
    const int u = text ? 1 : 100;
    // Two font heights below the plot's lower edge.
    const int bottom = yUp ? data.plotTopLeft.y : data.plotBottomRight.y;
    const int ox = data.plotTopLeft.x, oy = bottom + 2 * font.m_drawHeight * ySign;

    // The line is read from its left end along one baseline.
    dc->SetTextAlign(TA_BASELINE);
    // The text as typed, under the mark it reads under.
    const QvEquationOptions options = QvOptionsUnderMark(TheEquationOptions(), TextMark());
    QvFunctionStr caption;
    caption.SetText(data.caption, &options);
    QvLogFont coloured(font);
    coloured.m_color = data.m_Color;
    const int w1 = std::abs(caption.Draw(dc, ox, oy, &options, &coloured).width);

    // A stale or out-of-range index names no point.
    QvFontSelect select;
    select.SetFont(font);
    select.Select(dc);
    if (picked >= 0 && picked < analysedCount && analysedPoints[picked].kind != kRejected) {
        const QvAnalysedPoint& p = analysedPoints[picked];
        {
            CPen pen(PS_INSIDEFRAME, 1, data.m_Color);
            CBrush brush(data.m_Color);
            CDCSelect<CPen> usePen(dc, &pen);
            CDCSelect<CBrush> useBrush(dc, &brush);
            const CPoint at = DevicePoint(p.x, p.y);
            dc->Ellipse(at.x - u, at.y - u, at.x + u, at.y + u);
        }
        const QString label = KindLabel(p.kind);
        dc->TextOut(ox + w1, oy, label);
        const int w2 = label.isEmpty() ? 0 : std::abs(dc->GetTextExtent(label).cx);
        QvDrawGraphText(dc, ox + w1 + w2, oy, PointCoordinates(p), font, TextMark());
    }
    select.Restore(dc);
}
