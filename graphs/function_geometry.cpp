// Where a function's curve lies on the device, picking, solving and
// intersecting, the value query and the box that auto-scaling needs.
#include "graphs/function.h"

#include "graphs/function_rules.h"
#include "graphs/sign_change.h"
#include "text/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace {

constexpr double S = QvUndefinedValue;
// A mapped value may lie this far past the far end of the window.
constexpr double kMargin = 15.0;
constexpr double kHitTolerance = 200.0;
constexpr double kPickRadius = 100.0;
constexpr double kTolerance = 1e-8;
// Curves that touch are sought this many sample steps from a click.
constexpr double kTouchReach = 10.0;
// Brackets are halved 30 times.  A wide one (a few units, on a steep
// curve) is still too coarse then; it is halved further, up to 60 times in
// all, until its midpoint meets the tolerance, so a root that lies in the
// bracket is always found, and one that 30 halvings find stays the same.
constexpr int kHalvings = 30;
constexpr int kMostHalvings = 60;
// Every box holds at least this much of both axes around the origin.
constexpr double kStartBox = 6.25;
constexpr int kScanSteps = 1000;
constexpr int kPolarSteps = 5001;
constexpr double kFarValue = 10000000.0; // turning points further out are left out of a box
// A tangent's slope is settled once its estimates agree to five parts in
// 10^13 of it, or to the error the caller allows; each try starts ten
// times narrower.
constexpr double kSlopeTolerance = 5e-13;
constexpr double kSideTolerance = 1e-8;
// A one-sided slope settled to this part of the slope is close enough to
// tell a corner by; a slope settled to less than kLeastKnown is none.
constexpr double kSideSettled = 1e-6;
constexpr double kLeastKnown = 1e-6;
constexpr int kSlopeTries = 8;
// Ridders' estimate has settled as far as rounding lets it where its error
// is within this many times the rounding of the differences it rests on.
constexpr double kRoundingSettled = 2.0;
// Steps wider than this are borne out by a try over it.
constexpr double kReferenceStep = 0.01;

bool Defined(double v) {
    return !QvIsNoValue(v);
}

int SignOf(double v) {
    return (v > 0.0) - (v < 0.0);
}

bool Between(double a, double b, double c) {
    return std::min(a, b) <= c && c <= std::max(a, b);
}

// Halves [a, b] towards g = c; the end with the larger value stays first.
// Nothing when the last midpoint is not within the tolerance.
template <class G> std::optional<double> Bisect(const G& g, double a, double b, double c) {
    double m = a, v = g(a);
    if (const double vb = g(b); v < vb) {
        std::swap(a, b);
        m = a;
        v = vb;
    }
    for (int k = 0; k < kMostHalvings; ++k) {
        if (k >= kHalvings && std::fabs(c - v) < kTolerance)
            break;
        m = 0.5 * (a + b);
        v = g(m);
        if (v <= c)
            b = m;
        else
            a = m;
    }
    if (std::fabs(c - v) < kTolerance)
        return m;
    return std::nullopt;
}

} // namespace

// --- mappings ------------------------------------------------------------------

double QvFunction::XToDevice(double x) const {
    const double left = data.plotTopLeft.x, width = data.plotBottomRight.x - left;
    const double span = data.xMax - data.xMin;
    double d = span != 0.0 ? width * (x - data.xMin) / span : 0.0;
    if (!(d >= 0.0 && d <= width + kMargin))
        d = 0.0;
    return left + d;
}

double QvFunction::YToDevice(double y) const {
    // a is the device end of yMin, b that of yMax.
    const double a = yUp ? data.plotTopLeft.y : data.plotBottomRight.y;
    const double b = yUp ? data.plotBottomRight.y : data.plotTopLeft.y;
    const double span = data.yMax - data.yMin;
    double d = span != 0.0 ? (a - b) * (y - data.yMin) / span : 0.0;
    if (std::isnan(d))
        d = 0.0;
    if (!yUp) {
        d = std::min(d, (a - b) + kMargin);
        d = std::max(d, 0.0);
    } else {
        d = std::max(d, (a - b) + kMargin);
        d = std::min(d, 0.0);
    }
    return a - d;
}

double QvFunction::DeviceToX(double px) const {
    const double left = data.plotTopLeft.x, width = data.plotBottomRight.x - left;
    const double span = data.xMax - data.xMin;
    double d = width != 0.0 ? span * (px - left) / width : 0.0;
    if (!(d >= 0.0))
        d = 0.0;
    if (d > span + kMargin)
        d = span + kMargin;
    return data.xMin + d;
}

double QvFunction::DeviceToY(double py) const {
    const double a = yUp ? data.plotTopLeft.y : data.plotBottomRight.y;
    const double b = yUp ? data.plotBottomRight.y : data.plotTopLeft.y;
    const double span = data.yMax - data.yMin;
    double d = a != b ? span * (py - b) / (a - b) : span;
    if (!(d >= 0.0))
        d = 0.0;
    if (d > span + kMargin)
        d = span + kMargin;
    return data.yMax - d;
}

// --- picking -------------------------------------------------------------------

double QvFunction::Derivative(double t) const {
    return (Value(t) - Value(t - 1e-10)) / 1e-10;
}

// How far f's values stray from a smooth curve near t: the largest of its
// fourth differences over steps of a part in 10^13 of t (some 500 of its
// last bits), far too small for the curve's own bend to show in them, as
// a standard deviation (a fourth difference of independent errors has 70
// times their variance).  A formula that loses digits, as 1 - x^2 does
// near x = 1 on the way to asin x, strays by far more than the last bit of
// its value.
double QvFunction::Noise(double t) const {
    constexpr int kValues = 9;
    const double step = 1e-13 * (t != 0.0 ? std::fabs(t) : 1.0);
    double v[kValues];
    for (int j = 0; j < kValues; ++j) {
        v[j] = Value(t + (j - kValues / 2) * step);
        if (!Defined(v[j]))
            return 0.0;
    }
    double most = 0.0;
    for (int j = 0; j + 4 < kValues; ++j)
        most =
            std::max(most, std::fabs(v[j] - 4 * v[j + 1] + 6 * v[j + 2] - 4 * v[j + 3] + v[j + 4]));
    return most / std::sqrt(70.0);
}

// Ridders' method: differences over steps shrinking from h, extrapolated
// to a step of 0 (Richardson); the estimate whose neighbours in the table
// agree best is kept, with that agreement as its error.  Central
// differences (side 0) err in even powers of the step, one-sided ones
// (side -1 left of t, +1 right of it) in all powers.  The error is never
// taken below the rounding of the values in the finest difference used,
// the last bit of each or the noise of f, whichever is more: steps too
// small for the values to tell apart agree on a slope of 0.
std::pair<double, double> QvFunction::RiddersSlope(double t, double h, int side, double noise,
                                                   double* rounded) const {
    constexpr int kSteps = 10;
    constexpr double kShrink = 1.4;
    const double ratio = side == 0 ? kShrink * kShrink : kShrink;
    const double ft = side == 0 ? 0.0 : Value(t);
    double rounding[kSteps];
    auto difference = [&](int i, double step) {
        const double low = side > 0 ? t : t - step, high = side < 0 ? t : t + step;
        const double l = side > 0 ? ft : Value(low), r = side < 0 ? ft : Value(high);
        // The step actually taken, with the rounding of t +- step in it.
        const double q = (r - l) / (high - low);
        rounding[i] = (DBL_EPSILON * (std::fabs(l) + std::fabs(r)) + 2 * noise) / (high - low);
        return Defined(l) && Defined(r) && std::isfinite(q) ? q : NAN;
    };
    double table[kSteps][kSteps];
    table[0][0] = difference(0, h);
    double best = table[0][0], error = INFINITY;
    for (int i = 1; i < kSteps && std::isfinite(table[0][0]); ++i) {
        h /= kShrink;
        table[0][i] = difference(i, h);
        if (!std::isfinite(table[0][i]))
            break;
        double factor = ratio;
        for (int j = 1; j <= i; ++j) {
            table[j][i] = (table[j - 1][i] * factor - table[j - 1][i - 1]) / (factor - 1);
            factor *= ratio;
            const double e = std::max({std::fabs(table[j][i] - table[j - 1][i]),
                                       std::fabs(table[j][i] - table[j - 1][i - 1]), rounding[i]});
            if (e <= error) {
                error = e;
                best = table[j][i];
                if (rounded)
                    *rounded = rounding[i];
            }
        }
        // Rounding has taken over once the diagonal moves away again.
        if (std::fabs(table[i][i] - table[i - 1][i - 1]) >= 2 * error)
            break;
    }
    return {best, std::isfinite(best) ? error : INFINITY};
}

// The backward difference above loses about six digits to rounding, since
// t - 1e-10 is only a multiple of ulp(t).  Central differences start a
// hundredth of max(1, |t|) wide; near where the curve bends sharply or
// stops they start ten times narrower at each try, and the try that
// settles closest, with the slopes from either side settling on it too,
// gives the slope, the first within `within` at once.  Symmetric
// differences alone read 0 at the corner of |x|; a pole or a step never
// settles.  The steps end at a billionth of |t|: a slope that shows only
// closer to t than that (tan a ten-digit pi/2 from its pole) rests on
// digits that t does not have.  Where the values are so large beside the
// slope that their rounding keeps the tries from settling (10^13 + x, whose
// values are 0.002 apart), no wider step is taken instead: over a wider
// step the slope is that of what the values show there, and a curve may
// bend or wiggle within it below what the values can show.  Nor does a
// step wider than a hundredth count unless steps of a hundredth bear it
// out: far from 0 the first steps are wide, and differences of sin x at
// 10^9 over 10^7 and less are all near 0 and agree with each other,
// though its slope there is cos 10^9 = 0.838.  A wider try counts where it
// meets the slope over a hundredth (or over the narrowest step, where that
// is wider) within both their errors, and only where that has settled, to
// the digits asked or as far as rounding lets it; where it has not, the
// curve turns within a hundredth and only narrower tries tell its slope.
// A slope settled within `within` of half a unit of the last decimal may
// still lie either side of where that decimal rounds (x |x| at 0, whose
// differences over h are h, came out 2.1e-7 +- 4.3e-7 and was written with
// no digit at all): given those decimals, narrower tries go on until the
// decimals are known.
std::optional<QvFunction::Slope> QvFunction::SlopeAt(double t, double within, int decimals) const {
    const double at = Value(t);
    if (!Defined(at) || !std::isfinite(at))
        return std::nullopt;
    const double noise = Noise(t);
    // Below 1 the tries go on down with |t|, to the same billionth of it.
    int tries = kSlopeTries;
    if (t != 0.0 && std::fabs(t) < 1.0)
        tries += int(std::ceil(-std::log10(std::fabs(t))));
    // What a slope's error is measured against: the slope, or the
    // function's size over the step to t where the slope is next to none.
    auto scale = [&](double slope) {
        return std::max(std::fabs(slope), std::fabs(at) / std::max(1.0, std::fabs(t)));
    };
    const double first = 0.01 * std::max(1.0, std::fabs(t));
    double narrowest = first;
    for (int k = 1; k < tries; ++k)
        narrowest /= 10;
    const double reference = std::max(kReferenceStep, narrowest);
    double close = NAN, closeError = INFINITY, closeRounding = 0.0;
    if (first > reference)
        std::tie(close, closeError) = RiddersSlope(t, reference, 0, noise, &closeRounding);
    const bool bearsOut = closeError <= std::max({within, kSideSettled * scale(close),
                                                  kRoundingSettled * closeRounding});
    std::optional<Slope> best;
    // One try from a first step h; true once the slope is settled.
    auto attempt = [&](double h) {
        const auto [slope, error] = RiddersSlope(t, h, 0, noise);
        if (!(error < (best ? best->error : INFINITY)))
            return false;
        // Differences from one side settle less closely: they meet the
        // slope to a part in 10^8, as closely as it is written, or within
        // twice their own error and its, and what they stray beyond that
        // is the slope's error too.  A corner's sides stay apart however
        // closely they settle, a cusp's never settle.
        const double meet = std::max(within, kSideTolerance * std::fabs(slope));
        bool sides = true;
        double known = error;
        for (int side : {-1, 1}) {
            const auto [one, e] = RiddersSlope(t, h, side, noise);
            const double apart = std::fabs(one - slope);
            sides = sides && e <= std::max(meet, kSideSettled * scale(slope)) &&
                    apart <= std::max(meet, 2 * (e + error));
            known = std::max(known, apart - 2 * e);
        }
        // Ridders' agreement is a guess at the error, not a bound: twice it
        // is taken.
        known *= 2;
        if (!sides || (best && !(known < best->error)))
            return false;
        if (h > reference && !(bearsOut && std::fabs(slope - close) <= known + 2 * closeError))
            return false;
        best = Slope{slope, known};
        // Nor before it is known to a part in a million, short of which it
        // is no slope at all.
        const double settled = kSlopeTolerance * std::fabs(slope);
        return known <= std::max(within, settled) &&
               known <= kLeastKnown * std::max(1.0, scale(slope)) &&
               (decimals < 0 || known <= settled || QvRoundsAlike(slope, known, -decimals));
    };
    bool settled = false;
    double h = first;
    for (int k = 0; k < tries && !settled; ++k, h /= 10)
        settled = attempt(h);
    // Known to fewer digits than asked, the slope is written to those; one
    // known to less than a part in a million is no slope.
    if (best && !(best->error <= kLeastKnown * std::max(1.0, scale(best->value))))
        return std::nullopt;
    return best;
}

BOOL QvFunction::HitTest(int px, int py) const {
    if (!HasProgram())
        return FALSE;
    // A y of x or x of y curve is not drawn outside its domain, nor where
    // it has no value.
    auto drawnAt = [&](double t) { return InDomain(t) && !QvIsNoValue(Value(t)); };
    double distance;
    switch (data.kind) {
    case 1:
        if (const double x = DeviceToX(px); drawnAt(x))
            distance = std::fabs(YToDevice(Value(x)) - py);
        else
            return FALSE;
        break;
    case 3:
        if (const double y = DeviceToY(py); drawnAt(y))
            distance = std::fabs(XToDevice(Value(y)) - px);
        else
            return FALSE;
        break;
    case 2: {
        const double X = DeviceToX(px), Y = DeviceToY(py);
        double angle;
        if (X == 0.0)
            angle = Y > 0.0 ? kPi / 2 : Y < 0.0 ? -kPi / 2 : 0.0;
        else if (X < 0.0)
            angle = std::atan(Y / X) + (Y < 0.0 ? -kPi : kPi); // the negative x axis is pi
        else
            angle = std::atan(Y / X);
        angle /= QvAngleFactor(angleMode);
        distance = std::fabs(XToDevice(Value(angle)) - XToDevice(std::sqrt(X * X + Y * Y)));
        break;
    }
    default: // a two-part curve is never hit
        return FALSE;
    }
    return distance < kHitTolerance;
}

void QvFunction::AddPointsNear(int x, int y, QvPickedPointList* list) {
    const int count = std::clamp(int(analysedCount), 0, kAnalysedPoints);
    for (int i = 0; list && i < count; ++i) {
        const QvAnalysedPoint& point = analysedPoints[i];
        if (point.kind == 6)
            continue;
        const double dx = XToDevice(point.x) - x, dy = YToDevice(point.y) - y;
        if (std::sqrt(dx * dx + dy * dy) < kPickRadius &&
            list->count < QvPickedPointList::kCapacity) {
            list->points[list->count] = point;
            list->owners[list->count].point = i;
            ++list->count;
        }
    }
    data.selectedPoint = -1;
}

void QvFunction::SetCurrentPoint(int index) {
    data.selectedPoint = index;
}

// --- solving -------------------------------------------------------------------

double QvFunction::SolveForValue(double t0, double c) const {
    const double f0 = Value(t0);
    double s = Derivative(t0);
    if (s == 0.0)
        s = 0.001;
    if ((f0 > c && s < 0.0) || (f0 < c && s > 0.0))
        s = -s;
    // The slope points backwards from t0, whichever way the curve runs.
    const double t1 = t0 + 3.0 * (c - f0) / s;
    auto f = [this](double t) { return Value(t); };
    // When the value does not lie behind, it may lie ahead: the same
    // distance forwards.
    const std::optional<double> m =
        Bisect(f, t0, Between(f0, Value(t1), c) ? t1 : t0 + (t0 - t1), c);
    return m ? *m : S;
}

std::pair<double, double> QvFunction::Intersect(const QvFunction* other, double x, double y) const {
    const std::pair<double, double> none{S, S};
    if (!other || !HasProgram() || !other->HasProgram())
        return none;
    const int kind = data.kind, otherKind = other->data.kind;
    // The point found lies on both curves as they are drawn: inside both
    // domains, where both have values.  y = 12 - 1.5x met the bell e^-(x - 1)^2,
    // drawn on -1 < x < 3 only, at (8, 0), where the bell is 5e-22.
    auto onBoth = [&](std::pair<double, double> p) {
        auto drawn = [](const QvFunction* f, double t) {
            return f->InDomain(t) && !f->AtOpenEnd(t) && !QvIsNoValue(f->Value(t));
        };
        const double t = kind == 3 ? p.second : p.first;
        const double u = otherKind == 3 ? p.second : p.first;
        return drawn(this, t) && drawn(other, u) ? p : none;
    };

    // Bisects d from t0 after a step of 1.1 times Newton's towards its root.
    auto search = [this](const auto& d, double t0, double slope) -> std::optional<double> {
        std::optional<double> m;
        // Equal slopes: parallel or identical curves, and no step to take.
        if (slope != 0.0 && std::isfinite(slope)) {
            const double d0 = d(t0), s = std::fabs(slope) / 1.1;
            double t1 = t0;
            if (d0 != 0.0)
                t1 = (d0 > 0.0) != (slope > 0.0) ? t0 + std::fabs(d0) / s : t0 - std::fabs(d0) / s;
            m = Bisect(d, t0, t1, 0.0);
        }
        // Curves that touch (or have equal slopes where they touch) meet
        // where they part least.
        const std::optional<double> touch = QvTouchNear(d, m.value_or(t0), kTouchReach * step);
        if (touch && std::fabs(d(*touch)) < kTolerance)
            return touch;
        return m;
    };

    if ((kind == 1 || kind == 3) && kind == otherKind) {
        const double t0 = kind == 1 ? x : y;
        auto d = [&](double t) { return Value(t) - other->Value(t); };
        const std::optional<double> m = search(d, t0, Derivative(t0) - other->Derivative(t0));
        if (!m)
            return none;
        return onBoth(kind == 1 ? std::pair{*m, Value(*m)} : std::pair{Value(*m), *m});
    }
    if (kind == 1 && otherKind == 3) {
        if (other->Derivative(y) == 0.0) {
            const double at = other->Value(y);
            return onBoth({at, Value(at)});
        }
        // The other curve as a y of x: the y where its x is t.
        auto inverse = [&](double t) { return other->SolveForValue(Value(t), t); };
        auto d = [&](double t) { return Value(t) - inverse(t); };
        const double y0 = inverse(x);
        if (y0 == S)
            return none;
        const std::optional<double> m = search(d, x, Derivative(x) - 1.0 / other->Derivative(y0));
        if (!m)
            return none;
        return onBoth({*m, Value(*m)});
    }
    return none;
}

// Where the curves cross, x is known as closely as their difference fixes
// its zero; where they touch, as closely as the slope of the difference
// does, which QvTouchNear finds the touch by: cos x and 1 - x^2/2, whose
// difference is about x^4/24, only to about the fourth root of the values'
// rounding.
std::pair<double, double> QvFunction::MeetingError(const QvFunction* other, double x,
                                                   double y) const {
    const int kind = data.kind;
    if (!other || !HasProgram() || !other->HasProgram() || (kind != 1 && kind != 3) ||
        other->data.kind != kind)
        return {0.0, 0.0};
    const double t = kind == 1 ? x : y, reach = kTouchReach * step;
    auto apart = [&](double u) {
        const double a = Known(u), b = other->Known(u);
        return std::pair{a - b, kRounding * (std::fabs(a) + std::fabs(b))};
    };
    double e = QvZeroSpread(apart, t, reach);
    if (e >= reach) {
        const double h = reach / 1000;
        auto slope = [&](double u) {
            const auto [l, lRounding] = apart(u - h);
            const auto [r, rRounding] = apart(u + h);
            return std::pair{(r - l) / (2 * h), (lRounding + rRounding) / (2 * h)};
        };
        e = QvZeroSpread(slope, t, reach);
    }
    const double v = Known(t);
    const double moves = std::fmax(std::fabs(Known(t - e) - v), std::fabs(Known(t + e) - v));
    return kind == 1 ? std::pair{e, moves} : std::pair{moves, e};
}

double QvFunction::ValueAt(double x) const {
    if (!HasProgram() || data.kind == 2 || data.kind == 4)
        return kNoValue;
    if (data.kind != 3)
        return Value(x);
    // Newton from 0 on x = f(y).
    double y = 0.0;
    for (int k = 0; k < 10; ++k) {
        const float slope = float(Derivative(y));
        y += (x - Value(y)) / (slope == 0.0f ? 0.0001 : double(slope));
    }
    return std::fabs(x - Value(y)) < 0.1 ? y : kNoValue;
}

// --- bounds --------------------------------------------------------------------

void QvFunction::ExtendBounds(double* box) {
    // A clean record takes the last box only when that box was made from
    // this very text and window and merged into this very box: a record
    // comes back clean after a pick, an undo can bring back another
    // function under it, and the box handed in carries the functions
    // before this one, which may have changed.
    if (!data.dirty && MadeFromThis(m_boundsFrom) && std::equal(box, box + 4, m_boundsIn)) {
        std::copy(boundsCache, boundsCache + 4, box);
        return;
    }
    RememberInputs(m_boundsFrom);
    std::copy(box, box + 4, m_boundsIn);
    // The domain is read again below, undoing what sampling made of it.
    m_sampledFrom.valid = false;
    ClearProgram();
    CompileStored();
    ParseStoredDomain();

    double local[4] = {-kStartBox, -kStartBox, kStartBox, kStartBox};
    auto join = [&](double x, double y) {
        local[0] = std::min(local[0], x);
        local[1] = std::min(local[1], y);
        local[2] = std::max(local[2], x);
        local[3] = std::max(local[3], y);
    };
    if (HasProgram()) {
        const double lower = angleMode == 1 ? -6.3 : angleMode == 2 ? -400.0 : -360.0;
        const double h = -2.0 * lower / kScanSteps;
        if (data.kind == 1 || data.kind == 3) {
            const double v0 = Value(0.0);
            if (Defined(v0))
                join(0.0, v0);
            // Roots where the sign changes; turning points where |f'| has
            // just passed a minimum.
            float p = float(Derivative(lower - h));
            bool rising = p >= 0.0f;
            int sign = SignOf(Value(lower));
            for (int i = 0; i <= kScanSteps; ++i) {
                const double t = lower + (i + 1) * h;
                const double v = Value(t);
                const float s = float(std::fabs(Derivative(t)));
                // An undefined value is no root: it would stretch the box to 1e12.
                if (Defined(v) && SignOf(v) != sign) {
                    sign = SignOf(v);
                    join(t, v);
                }
                if ((rising && s >= p) || (!rising && s < p)) {
                    p = s;
                } else if (rising) {
                    if (p - s > 0.0001) {
                        rising = false;
                        p = s;
                    }
                } else if (s - p > 1e-6) {
                    if (i > 2 && std::fabs(v) <= kFarValue)
                        join(t, v);
                    rising = true;
                    p = s;
                }
            }
            if (data.kind == 3) {
                std::swap(local[0], local[1]);
                std::swap(local[2], local[3]);
            }
        } else if (data.kind == 2) {
            double radius = 0.0;
            for (int k = 0; k < kPolarSteps; ++k) {
                const double v = std::fabs(Value(lower + k * step));
                if (v != S)
                    radius = std::max(radius, v);
            }
            join(-radius, -radius);
            join(radius, radius);
        }
    }
    box[0] = std::min(box[0], local[0]);
    box[1] = std::min(box[1], local[1]);
    box[2] = std::max(box[2], local[2]);
    box[3] = std::max(box[3], local[3]);
    std::copy(box, box + 4, boundsCache);
}

void QvFunction::SetDisplayData(QvGraphDataFunction record) {
    data.Copy(record);
}
