// What a function graph works out beyond its curves: the area of an
// integral, the tangent of a derivative, the report lines of both and of a
// picked intersection, and the picking of points with the mouse.
#include "graphs/graph.h"

#include "geometry/point.h"
#include "graphs/exact_sum.h"
#include "graphs/graph_number.h"
#include "graphs/sign_change.h"
#include "platform/dc.h"
#include "settings/fill_style.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kIntersectionKind = 9;

bool Undefined(double v) {
    return !std::isfinite(v) || QvIsNoValue(v);
}

bool IsFunctionIndex(int i) {
    return i >= 0 && i < QvGraph::kFunctionCount;
}

// No digit past those a double holds, whatever the window's digits, or
// past those the value is known to.
QString Number(double v, int digits, int significant = QvDoubleDigits, double error = 0.0,
               char mark = TheEquationOptions().m_decimalPoint) {
    return QvGraphNumber(v, digits, significant, error, mark);
}

QString NumberOrZero(double v, int digits, double error,
                     char mark = TheEquationOptions().m_decimalPoint) {
    return QvGraphNumberOrZero(v, digits, error, mark);
}

// A slope or an integral: one too small for the window's decimals but known
// not to be 0 is written with its leading digits, as the drawing beside it
// shows it is no 0; any other as the window's decimals have it, and with
// `orZero` an integral within its error of 0 as 0.
QString Measured(double v, int digits, int significant, double error, char mark, bool orZero) {
    const QString small = QvGraphSmallNumber(v, digits, significant, error, mark);
    if (!small.isEmpty())
        return small;
    return orZero ? NumberOrZero(v, digits, error, mark)
                  : Number(v, digits, significant, error, mark);
}

// Half a unit of the last of `significant` digits of v: no double is known
// closer than that.
double LastKnownDigit(double v, int significant) {
    const double size = std::fabs(v);
    return size > 0.0 ? 0.5 * std::pow(10.0, std::floor(std::log10(size)) - significant + 1) : 0.0;
}

// A slope is settled to five parts in 10^13: its thirteenth digit is not
// known.
constexpr int kSlopeDigits = 12;

// --- the written integral ------------------------------------------------------

// The written numbers are settled when the estimated error is below this,
// relative to max(1, area), and below half a unit of the last digit
// written.
constexpr double kIntegralTolerance = 1e-10;
// Where the sums do not settle as far as the window asks, they are
// written to the digits known while their error is at most this part of
// the area: more, and they have not settled at all, as beside a pole
// where every value is rounded to a few bits.
constexpr double kLeastSettled = 1e-3;
// What the rounding of the values and of the rules' sums may take from an
// integral, as a part of the integral of |f| + |g|: each value is rounded
// to within about half a unit in its last place, and each rule's sum
// about as much again.  A signed integral that is the small difference of
// sums as large as the area (x^3 + 1 over -10^6..10^6: 2 * 10^6 beside an
// area of 5 * 10^23) is known no closer than that, however far the pieces
// are halved.
constexpr double kRounding = DBL_EPSILON;
// Pieces halved at most before the sums are taken as they stand.
constexpr int kMostHalvings = 20000;
// Steps of f - g pinned down at most, some fifty values each, before the
// integral is given up.
constexpr int kMostSteps = 5000;
// A stretch without values is a point where f - g has none, as 0 ln 0,
// 0/0 or 1/0 are, when it is no wider than this many doubles at its place,
// or lies within kRangeEnd of 0, where the working of a power or a
// quotient leaves the doubles' range (1/x^2 past the largest double, x^3
// below the smallest): the doubles end there, not the function's values.
// Any other stretch, however narrow, is where f - g has no values at all.
// No more points than kMostHoles are followed.
constexpr double kPointDoubles = 16.0;
constexpr double kRangeEnd = 1e-100;
constexpr int kMostHoles = 1000;
// Values of f - g gathered on each stretch beside a point without a value,
// to see how it grows towards the point.
constexpr int kShellValues = 16;
// The stretches that growth is judged on are at least this many doubles
// wide: narrower, their values would fall on a few doubles and carry the
// rounding of a few doubles, as they do beside 1, where the doubles are a
// rounding unit apart.
constexpr double kShellDoubles = 256.0;
// Growth is judged on this many stretches, each twice as far out and as
// wide as the one before.
constexpr int kShells = 4;
// f - g grows slower than 1/x towards a point when what it holds on each
// of those stretches is at most this part of what it holds on the next:
// a power |x - e|^-k holds 2^(k - 1) of it, 1/sqrt 0.71, x^-0.95 0.966,
// 1/x and 1/(x ln x) all of it or next to it.
constexpr double kMostShrink = 0.99;

// The integrals of d and of |d| over [a, b] (b may lie below a), and
// their estimated error.
struct Piece {
    double a = 0.0, b = 0.0;
    double v[5] = {}; // d at a, a quarter, the middle, three quarters and b
    double s = 0.0, area = 0.0, error = 0.0;
    bool checked = false; // against d off its five points (Stray)
};

// Where a piece's values are checked against d, in quarters of the piece:
// a golden part of a quarter past the first, which no even spacing of a
// wave's turns keeps landing on as it lands on the quarters.
constexpr double kCheckAt = 1.6180339887498949;
// The weights of the five values in the quartic through them at kCheckAt.
constexpr std::array<double, 5> kCheckWeights = [] {
    std::array<double, 5> w{};
    for (int k = 0; k < 5; ++k) {
        w[k] = 1.0;
        for (int j = 0; j < 5; ++j)
            if (j != k)
                w[k] *= (kCheckAt - j) / (k - j);
    }
    return w;
}();

// The middle of [a, b], and so the quarters of a piece and the middles of
// its halves: the same doubles however they round, as they do a few
// doubles wide, so that each value stands for the point it was taken at.
double Middle(double a, double b) {
    return a + (b - a) / 2;
}

// Fills in d at the quarters of a piece that has its ends and middle, and
// measures it by Simpson's rule on its two halves, corrected by the rule
// on the whole (Richardson); false when d has no value there (`none` is
// then where) or the piece is past the largest double.  The error is the
// whole difference of the two rules, not the fifteenth of it that the
// correction assumes of a smooth d: the rule uses the ends, so a jump
// anywhere inside shows in it at full size.
template <class D> bool Measure(const D& d, Piece& p, double* none) {
    const double w = p.b - p.a, m = Middle(p.a, p.b);
    const double q1 = Middle(p.a, m), q3 = Middle(m, p.b);
    p.v[1] = d(q1);
    p.v[3] = d(q3);
    *none = Undefined(p.v[1]) ? q1 : Undefined(p.v[3]) ? q3 : NAN;
    if (!std::isnan(*none))
        return false;
    auto simpson = [&](auto g) {
        const double whole = w / 6 * (g(p.v[0]) + 4 * g(p.v[2]) + g(p.v[4]));
        const double halves =
            w / 12 * (g(p.v[0]) + 4 * g(p.v[1]) + 2 * g(p.v[2]) + 4 * g(p.v[3]) + g(p.v[4]));
        return std::pair{halves + (halves - whole) / 15, std::fabs(halves - whole)};
    };
    const auto [s, es] = simpson([](double v) { return v; });
    const auto [area, ea] = simpson([](double v) { return std::fabs(v); });
    p.s = s;
    p.area = area;
    p.error = std::max(es, ea);
    return std::isfinite(p.s) && std::isfinite(p.area) && std::isfinite(p.error);
}

// How far d strays at the check point from the quartic through the
// piece's five values, beyond what their rounding explains, times the
// piece's width: about what the rules miss where the five values fall on
// a wave's turns alike.  Sin x over 0..10^5 is cut into pieces 25.1 wide,
// whose quarters, 6.275 apart, all but match its turn of 6.283: each
// piece reads as flat, its rules agree, and 98448.204 was written for
// 100002.  0 where d has no value there.
template <class D> double Stray(const D& d, const Piece& p) {
    const double v = d(p.a + (p.b - p.a) * (kCheckAt / 4));
    if (Undefined(v))
        return 0.0;
    double quartic = 0.0, size = std::fabs(v);
    for (int k = 0; k < 5; ++k) {
        quartic += kCheckWeights[k] * p.v[k];
        size += std::fabs(kCheckWeights[k] * p.v[k]);
    }
    const double stray = std::fabs(v - quartic) - 4 * DBL_EPSILON * size;
    return stray > 0.0 ? stray * std::fabs(p.b - p.a) : 0.0;
}

struct Sums {
    double s = 0.0, area = 0.0, error = 0.0;
};

// What the GINTs of both curves give at a point: f - g steps only where
// this changes.
struct StepKey {
    int n = 0;
    double v[2 * QvFunction::kMostStepValues];
    bool operator==(const StepKey& o) const {
        if (n != o.n)
            return false;
        for (int i = 0; i < n; ++i)
            if (v[i] != o.v[i] && !(std::isnan(v[i]) && std::isnan(o.v[i])))
                return false;
        return true;
    }
};

// The last x from `from`, where d has a value, towards `none`, where it has
// none, before the values stop: halved down to neighbouring doubles.
template <class D> double LastValue(const D& d, double from, double none) {
    // Towards 0 the doubles reach down to 5e-324: some 1100 halvings.
    for (int k = 0; k < 2200; ++k) {
        const double m = from + (none - from) / 2;
        if (m == from || m == none)
            break;
        (Undefined(d(m)) ? none : from) = m;
    }
    return from;
}

// The largest |d| seen on the stretch from `from` to `from + width` beyond
// e (at least `start`), times its width: about the most |d| holds there;
// infinity where d has no value.
template <class D>
double ShellBound(const D& d, double e, double away, double from, double width, double start) {
    double most = start;
    for (int i = 0; i < kShellValues; ++i) {
        const double v = d(e + away * (from + width * (i + 0.5) / kShellValues));
        if (Undefined(v))
            return INFINITY;
        most = std::max(most, std::fabs(v));
    }
    return width * most;
}

// The unit of the stretches on which the growth of d is judged beyond e,
// where a stretch of width w has no values or is seen no finer: they lie
// from 2 to kShellReach units from e.  Within kRangeEnd of 0 the working
// of d may have left the doubles' range, its values rounded to a few
// bits (x^2 below the smallest normal double): growth is judged beyond.
double ShellUnit(double e, double away, double w) {
    const double unit =
        std::max(w, kShellDoubles * std::fabs(std::nextafter(e, away * INFINITY) - e));
    return std::fabs(e) <= kRangeEnd ? std::max(unit, kRangeEnd) : unit;
}
constexpr double kShellReach = double(2 << kShells);

// How |d| shrinks towards a point within w beyond e, judged on stretches
// from e the other way, each twice as far out and as wide as the one
// before, beginning far enough out that where the point lies within w no
// longer counts: what |d| holds on one stretch as a part of what it holds
// on the next, the largest of those.  Bounded, that is 1/2; a power
// |x - e|^-k gives 2^(k - 1) on every stretch alike, 1/x 1.  Infinity
// where it does not clearly shrink.
template <class D> double Shrink(const D& d, double e, double away, double w) {
    const double unit = ShellUnit(e, away, w);
    double shrink = 0.0, inner = 0.0;
    for (int j = 0; j < kShells; ++j) {
        const double size = unit * double(2 << j);
        const double outer = ShellBound(d, e, away, size, size, 0.0);
        if (j > 0)
            shrink = std::max(shrink, inner == 0.0 ? 0.0 : outer == 0.0 ? INFINITY : inner / outer);
        inner = outer;
    }
    return shrink <= kMostShrink ? shrink : INFINITY;
}

// How much |d| may hold on a stretch of width w beyond e, where it has no
// values, judged by how it grows towards e from the other way.  Next to
// e, |d| is bounded by the largest value on a stretch as wide (e's own
// included).  Bounded, |d| holds about w times that; growing like
// |x - e|^-k with k < 1 (ln, 1/sqrt, x^-0.95) it holds the sum of the
// halving shares further in; growing like 1/x or faster it holds no
// finite amount: infinity.
template <class D> double Tail(const D& d, double e, double de, double away, double w) {
    const double near = ShellBound(d, e, away, 0.0, w, std::fabs(de));
    const double shrink = Shrink(d, e, away, w);
    if (!std::isfinite(near) || !std::isfinite(shrink))
        return INFINITY;
    return near * shrink / (1.0 - shrink);
}

// A stretch without values from x0 to x1 that is a point (see
// kPointDoubles).
bool IsPoint(double x0, double x1) {
    const double end = std::max(std::fabs(x0), std::fabs(x1));
    const double unit = std::nextafter(end, INFINITY) - end;
    return std::fabs(x1 - x0) <= kPointDoubles * unit || end <= kRangeEnd;
}

// The integrals of d and |d| over the samples' span, from pieces between
// neighbouring samples, split where d steps and where it changes sign,
// with their estimated error; the piece with the largest error is halved
// until the errors add up to no more than `target` asks of the area (at
// most a part in 10^10 of max(1, area)), or to well below what rounding
// takes (kRounding of the area and of `cancelled`, what the curves hold
// beyond |d| where d is the difference of two), or the halvings run out.
// A piece is checked at one more point (Stray) once the sums would settle
// with it.  Where d has no value at a sample or a point the rules meet,
// the stretch without values round it is found and, where it is a point
// (IsPoint), counted as one: the trapezoid across it, with what d may hold
// there as its error.  A piece halved down to neighbouring doubles, as beside a
// singular point away from 0, is such a point too.  Nothing when d has no
// values on a stretch, grows towards such a point like 1/x or faster (a
// pole, met by a sample or not), or has more steps than are followed.  A
// step is found from `key` (filling a StepKey at x), asked only when d can
// step at all: many steps between two samples look like a straight line to
// the rules.
template <class D, class K, class T>
std::optional<Sums> Integrate(const D& d, bool canStep, const K& key, const T& target,
                              const double* xs, const double* ds, int count, double cancelled) {
    std::vector<Piece> pieces;
    // The slivers at steps and the stretches without values, added as they
    // stand; their error does not shrink with halving.
    QvExactSum fixedS, fixedAreas;
    double fixedError = 0.0;
    int holes = 0;
    // The limits, and the ends of the stretches without values and of the
    // pieces taken as points: how d grows towards them is known already or,
    // beyond a limit, does not count.
    std::vector<double> edges = {xs[0], xs[count - 1]};
    // How d grows towards a piece at neighbouring doubles, from beyond its
    // end e (`away` from the piece): where an edge lies within the reach of
    // judging stretches, the growth there is that towards the edge, known.
    auto grows = [&](double e, double away, double w) {
        const double reach = kShellReach * ShellUnit(e, away, w);
        for (const double x : edges)
            if ((x - e) * away >= 0.0 && (x - e) * away <= reach)
                return false;
        return !std::isfinite(Shrink(d, e, away, w));
    };

    // The stretch without values from x0 to x1 (b may lie below a), with
    // the values d0 and d1 at its ends, or NAN at a limit without one.
    auto hole = [&](double x0, double d0, double x1, double d1) {
        const double w = x1 - x0;
        if (++holes > kMostHoles || !IsPoint(x0, x1))
            return false;
        const bool has0 = !std::isnan(d0), has1 = !std::isnan(d1);
        const double mean = has0 && has1 ? (d0 + d1) / 2 : has0 ? d0 : d1;
        const double size = has0 && has1 ? (std::fabs(d0) + std::fabs(d1)) / 2 : std::fabs(mean);
        const double away = w > 0.0 ? 1.0 : -1.0;
        const double error = (has0 ? Tail(d, x0, d0, -away, std::fabs(w)) : 0.0) +
                             (has1 ? Tail(d, x1, d1, away, std::fabs(w)) : 0.0);
        if (!std::isfinite(error))
            return false;
        edges.push_back(x0);
        edges.push_back(x1);
        fixedS.Add(w * mean);
        fixedAreas.Add(std::fabs(w) * size);
        fixedError += error;
        return true;
    };

    std::function<bool(double, double, double, double)> stretch;
    // [a, b] holds a point without a value at `none`: the stretch without
    // values round it, and the pieces either side.
    auto around = [&](double a, double b, double da, double db, double none) {
        const double x0 = LastValue(d, a, none), x1 = LastValue(d, b, none);
        const double d0 = d(x0), d1 = d(x1);
        return hole(x0, d0, x1, d1) && stretch(a, x0, da, d0) && stretch(x1, b, d1, db);
    };
    auto add = [&](double a, double b, double da, double db) {
        Piece p;
        p.a = a;
        p.b = b;
        p.v[0] = da;
        p.v[2] = d(Middle(a, b));
        p.v[4] = db;
        if (Undefined(p.v[2]))
            return around(a, b, da, db, Middle(a, b));
        double none;
        if (!Measure(d, p, &none))
            return !std::isnan(none) && around(a, b, da, db, none);
        pieces.push_back(p);
        return true;
    };
    stretch = [&](double a, double b, double da, double db) {
        if (da != 0.0 && db != 0.0 && (da > 0.0) != (db > 0.0)) {
            const double z = QvHalveToSignChange(d, a, b, da), dz = d(z);
            if (Undefined(dz))
                return around(a, b, da, db, z);
            return add(a, z, da, dz) && add(z, b, dz, db);
        }
        return add(a, b, da, db);
    };

    // From a to b, where d has values, with the steps between them found
    // one after another, each by halving while key(lo) stays that of a: d
    // runs without a step from a to lo and steps between lo and hi,
    // neighbouring doubles.  The sliver between them is added as it
    // stands, its whole jump counted as error.
    int steps = 0;
    StepKey ka, kb, km;
    auto between = [&](double a, double b, double da, double db) {
        if (canStep) {
            key(ka, a);
            key(kb, b);
            while (!(ka == kb)) {
                if (++steps > kMostSteps)
                    return false;
                double lo = a, hi = b;
                for (;;) {
                    const double m = lo + (hi - lo) / 2;
                    if (m == lo || m == hi)
                        break;
                    key(km, m);
                    (km == ka ? lo : hi) = m;
                }
                const double dlo = d(lo), dhi = d(hi);
                if (Undefined(dlo) || Undefined(dhi) || !stretch(a, lo, da, dlo))
                    return false;
                const double w = hi - lo;
                fixedS.Add((dlo + dhi) / 2 * w);
                fixedAreas.Add((std::fabs(dlo) + std::fabs(dhi)) / 2 * w);
                fixedError += std::fabs((dhi - dlo) / 2 * w);
                a = hi;
                da = dhi;
                key(ka, a);
            }
        }
        return stretch(a, b, da, db);
    };

    // Two samples without values side by side are a sample spacing apart,
    // far wider than a point.
    for (int k = 1; k < count; ++k)
        if (Undefined(ds[k - 1]) && Undefined(ds[k]))
            return std::nullopt;
    double a = xs[0], da = ds[0];
    if (Undefined(da)) {
        const double x1 = LastValue(d, xs[1], a), d1 = d(x1);
        if (!hole(a, NAN, x1, d1))
            return std::nullopt;
        a = x1;
        da = d1;
    }
    for (int k = 1; k < count; ++k) {
        if (!Undefined(ds[k])) {
            if (!between(a, xs[k], da, ds[k]))
                return std::nullopt;
            a = xs[k];
            da = ds[k];
            continue;
        }
        const double x0 = LastValue(d, a, xs[k]), d0 = d(x0);
        if (k == count - 1) {
            if (!hole(x0, d0, xs[k], NAN) || !between(a, x0, da, d0))
                return std::nullopt;
            break;
        }
        const double x1 = LastValue(d, xs[k + 1], xs[k]), d1 = d(x1);
        if (!hole(x0, d0, x1, d1) || !between(a, x0, da, d0))
            return std::nullopt;
        a = x1;
        da = d1;
    }

    auto worse = [](const Piece& p, const Piece& q) { return p.error < q.error; };
    double area = 0.0, signedArea = 0.0, error = 0.0;
    auto addUp = [&] {
        QvExactSum areas = fixedAreas, sums = fixedS;
        error = 0.0;
        for (const Piece& p : pieces) {
            areas.Add(p.area);
            sums.Add(p.s);
            error += p.error;
        }
        area = areas.Value();
        signedArea = sums.Value();
    };
    // Halving cannot take the error below what the slivers and points
    // without values hold, nor below what rounding takes: the pieces need
    // settle only well below that.  The target is never above a part in
    // 10^10, which is cheaper to ask first.
    auto leastError = [&] { return fixedError + kRounding * (std::fabs(area) + cancelled); };
    auto settled = [&] {
        const double least = leastError();
        if (error <= least / 10)
            return true;
        if (!(error <= kIntegralTolerance * std::max(1.0, std::fabs(area)) - least))
            return false;
        return error <= target(area, signedArea) - least;
    };
    // Each piece is checked off its five points once the sums would settle
    // with it, and where d strays there, its error is what it strays: false
    // where an error grew.
    auto check = [&] {
        bool grew = false;
        for (Piece& p : pieces) {
            if (p.checked)
                continue;
            p.checked = true;
            const double stray = Stray(d, p);
            if (stray > p.error) {
                p.error = stray;
                grew = true;
            }
        }
        if (grew) {
            std::make_heap(pieces.begin(), pieces.end(), worse);
            addUp();
        }
        return !grew;
    };
    addUp();
    std::make_heap(pieces.begin(), pieces.end(), worse);
    for (int halvings = 0;; ++halvings) {
        // The running totals are added up afresh before they are trusted.
        if (settled()) {
            addUp();
            if (settled() && check())
                break;
        }
        if (halvings == kMostHalvings || pieces.empty())
            break;
        std::pop_heap(pieces.begin(), pieces.end(), worse);
        const Piece whole = pieces.back();
        const double m = Middle(whole.a, whole.b);
        // Halved down to neighbouring doubles and still uncertain: d is
        // seen no finer, as at a point without a value.  Beside a pole, d
        // grows like 1/x or faster there and the integral has no number;
        // growing slower, the piece is taken as it stands, uncertain by all
        // it holds.
        if (!(m != whole.a && m != whole.b)) {
            const double dir = whole.b > whole.a ? 1.0 : -1.0, w = std::fabs(whole.b - whole.a);
            if (++holes > kMostHoles || grows(whole.a, -dir, w) || grows(whole.b, dir, w))
                return std::nullopt;
            edges.push_back(whole.a);
            edges.push_back(whole.b);
            fixedS.Add(whole.s);
            fixedAreas.Add(whole.area);
            fixedError += std::max(whole.error, whole.area);
            error -= whole.error;
            pieces.pop_back();
            continue;
        }
        Piece left, right;
        left.a = whole.a;
        left.b = right.a = m;
        right.b = whole.b;
        left.v[0] = whole.v[0];
        left.v[2] = whole.v[1];
        left.v[4] = right.v[0] = whole.v[2];
        right.v[2] = whole.v[3];
        right.v[4] = whole.v[4];
        double none;
        if (!Measure(d, left, &none) || !Measure(d, right, &none)) {
            // A point without a value inside: the piece is measured
            // again round it.
            pieces.pop_back();
            if (std::isnan(none) || !around(whole.a, whole.b, whole.v[0], whole.v[4], none))
                return std::nullopt;
            std::make_heap(pieces.begin(), pieces.end(), worse);
            addUp();
            continue;
        }
        area += left.area + right.area - whole.area;
        signedArea += left.s + right.s - whole.s;
        error += left.error + right.error - whole.error;
        pieces.back() = left;
        std::push_heap(pieces.begin(), pieces.end(), worse);
        pieces.push_back(right);
        std::push_heap(pieces.begin(), pieces.end(), worse);
    }
    check();
    addUp();
    return Sums{signedArea, area, error + leastError()};
}

// The decimals of an integral's written numbers.
int AreaDecimals(int digits) {
    return std::max(digits - 3, 0);
}

} // namespace

// --- values --------------------------------------------------------------------

QvGraph::IntegralSamples QvGraph::SampleIntegral(bool inWindow) const {
    IntegralSamples samples;
    const QvIntegralRecord& r = data.integral;
    if (!IsFunctionIndex(r.functionA) || (r.functionB != -1 && !IsFunctionIndex(r.functionB)))
        return samples;
    // A limit not read whole (a file's "10^3") measures nothing.
    const std::optional<double> a = QvReadStoredLimit(r.lowerText),
                                b = QvReadStoredLimit(r.upperText);
    if (!a || !b)
        return samples;
    samples.f = &functionObjects[r.functionA];
    samples.g = r.functionB == -1 ? nullptr : &functionObjects[r.functionB];
    // A function that draws nothing measures nothing.
    if (!samples.f->HasProgram() || (samples.g && !samples.g->HasProgram())) {
        samples.f = samples.g = nullptr;
        return samples;
    }
    samples.a = *a;
    samples.b = *b;
    double from = samples.a, to = samples.b;
    if (inWindow) {
        // Off the window a limit would map to its edge.
        from = std::max(std::min(samples.a, samples.b), data.xMin);
        to = std::min(std::max(samples.a, samples.b), data.xMax);
        if (!(from < to)) {
            samples.f = samples.g = nullptr;
            return samples;
        }
    }
    // Limits near the largest double are further apart than it.
    const double width = to - from;
    const double h = std::isfinite(width)
                         ? width / (kIntegralSamples - 1)
                         : to / (kIntegralSamples - 1) - from / (kIntegralSamples - 1);
    double x = from;
    for (int k = 0; k < kIntegralSamples; ++k, x += h) {
        samples.x[k] = x;
        std::tie(samples.fy[k], samples.gy[k]) = samples.Values(x);
    }
    return samples;
}

std::pair<double, double> QvGraph::IntegralSamples::Values(double x) const {
    return {f->Evaluate(x).second, g ? g->Evaluate(x).second : 0.0};
}

bool QvGraph::IntegralSamples::Defined(int k) const {
    return !Undefined(fy[k]) && !Undefined(gy[k]);
}

QvIntegralValues QvGraph::IntegralValues() const {
    const QvIntegralRecord& r = data.integral;
    QString from = r.lowerText + u'\n' + r.upperText + u'\n' + QString::number(r.functionA) + u' ' +
                   QString::number(r.functionB) + u' ' + QString::number(AreaDecimals(digits));
    for (const int i : {r.functionA, r.functionB})
        if (IsFunctionIndex(i)) {
            const QvFunction& f = functionObjects[i];
            from += u'\n' + f.data.expression + u'\n' + f.data.rangeText + u'\n' +
                    QString::number(f.data.kind) + u' ' + QString::number(f.angleMode) + u' ' +
                    QChar::fromLatin1(f.data.decimalChar);
        }
    if (from != m_integralFrom) {
        m_integral = WorkOutIntegral();
        m_integralFrom = from;
    }
    return m_integral;
}

QvIntegralValues QvGraph::WorkOutIntegral() const {
    QvIntegralValues result;
    const IntegralSamples samples = SampleIntegral();
    if (!samples.f) {
        result.defined = false;
        return result;
    }
    auto difference = [&](double x) {
        const auto [fy, gy] = samples.Values(x);
        return Undefined(fy) || Undefined(gy) ? QvUndefinedValue : fy - gy;
    };
    double xs[kIntegralSamples], ds[kIntegralSamples];
    for (int k = 0; k < kIntegralSamples; ++k) {
        xs[k] = samples.x[k];
        ds[k] = samples.Defined(k) ? samples.fy[k] - samples.gy[k] : QvUndefinedValue;
    }
    xs[kIntegralSamples - 1] = samples.b;
    ds[kIntegralSamples - 1] = difference(samples.b);
    if (samples.a == samples.b)
        return result;

    // Simpson sums refined between the samples and the steps, zeros and
    // points without values of f - g among them, to a part in 10^10 and to
    // half the last digit the area can be written to.  Where f - g has a
    // pole or worse on the way they have no bound and the integral no
    // number.  Where they do not settle that far, the numbers are written
    // to the digits they are known to, as long as the area is known to a
    // part in kLeastSettled and the integral to its leading digit.
    const bool canStep = samples.f->CanStep() || (samples.g && samples.g->CanStep());
    auto key = [&](StepKey& k, double x) {
        k.n = samples.f->StepValues(x, k.v);
        if (samples.g)
            k.n += samples.g->StepValues(x, k.v + k.n);
    };
    const double lastDigit = 0.5 * std::pow(10.0, -AreaDecimals(digits));
    // The last digit written is right when every value within the error
    // rounds to it: the error must stay within the value's distance from
    // the nearest tie there.  Next to a tie that would take no end of
    // halvings; there a tenth of the half unit is asked, and the number
    // may lose its last digit.
    auto room = [&](double v) {
        const double half = std::max(lastDigit, LastKnownDigit(v, QvDoubleDigits));
        const double steps = v / (2 * half);
        const double distance = (0.5 - std::fabs(steps - std::nearbyint(steps))) * 2 * half;
        return std::max(distance, half / 10);
    };
    // An area too small for the decimals is written with its leading
    // digits, and is settled to a part in 10^10 of itself.
    auto target = [&](double area, double signedArea) {
        if (std::fabs(area) < lastDigit)
            return kIntegralTolerance * std::fabs(area);
        return std::min(kIntegralTolerance * std::max(1.0, std::fabs(area)),
                        std::min(room(area), room(signedArea)));
    };
    // Between two curves, what their values hold beyond |f - g| is rounded
    // too: x^3 + x against x^3 far out.  The samples' trapezoids tell it
    // closely enough.
    double cancelled = 0.0;
    if (samples.g)
        for (int k = 1; k < kIntegralSamples; ++k) {
            auto beyond = [&](int i) {
                const double f = samples.fy[i], g = samples.gy[i];
                return std::fabs(f) + std::fabs(g) - std::fabs(f - g);
            };
            if (samples.Defined(k - 1) && samples.Defined(k))
                cancelled += (beyond(k - 1) + beyond(k)) / 2 * (samples.x[k] - samples.x[k - 1]);
        }
    const std::optional<Sums> sums =
        Integrate(difference, canStep, key, target, xs, ds, kIntegralSamples, std::fabs(cancelled));
    auto known = [&](const Sums& sums) {
        const double e = sums.error;
        if (e <= std::max(kIntegralTolerance * std::max(1.0, std::fabs(sums.area)), lastDigit))
            return true;
        // The area is known to its leading digit; the integral may be 0
        // to the digits the area is written to.
        return e <= kLeastSettled * std::fabs(sums.area) && e < LastKnownDigit(sums.area, 1);
    };
    if (!sums || !std::isfinite(sums->s) || !std::isfinite(sums->area) || !known(*sums)) {
        result.defined = false;
        return result;
    }
    result.signedArea = sums->s;
    // Limits the wrong way round measure the same area.
    result.area = std::fabs(sums->area);
    result.error = sums->error;
    return result;
}

std::vector<std::vector<CPoint>> QvGraph::IntegralShading() const {
    std::vector<std::vector<CPoint>> shading;
    const IntegralSamples samples = SampleIntegral(true);
    if (!samples.f)
        return shading;
    auto defined = [&](double x) {
        const auto [fy, gy] = samples.Values(x);
        return !Undefined(fy) && !Undefined(gy);
    };
    // The point next to a sample without values where they begin or end,
    // found by halving: the stretch is shaded to there.
    auto edge = [&](double inside, double outside) {
        for (int k = 0; k < 64; ++k) {
            const double m = inside + (outside - inside) / 2;
            if (m == inside || m == outside)
                break;
            (defined(m) ? inside : outside) = m;
        }
        return inside;
    };
    // Each stretch of samples with values: the first curve forwards, the
    // second backwards.
    std::vector<double> xs;
    auto close = [&] {
        if (xs.size() >= 2) {
            std::vector<CPoint> polygon(2 * xs.size());
            for (size_t k = 0; k < xs.size(); ++k) {
                const auto [fy, gy] = samples.Values(xs[k]);
                const int px = Round(XToDevice(xs[k]));
                // Cut at the window's top and bottom.
                auto py = [&](double y) {
                    return Round(YToDevice(std::clamp(y, data.yMin, data.yMax)));
                };
                polygon[k] = CPoint(px, py(fy));
                polygon[polygon.size() - 1 - k] = CPoint(px, py(gy));
            }
            shading.push_back(std::move(polygon));
        }
        xs.clear();
    };
    for (int k = 0; k < kIntegralSamples; ++k) {
        if (!samples.Defined(k)) {
            if (!xs.empty())
                xs.push_back(edge(xs.back(), samples.x[k]));
            close();
            continue;
        }
        if (xs.empty() && k > 0)
            xs.push_back(edge(samples.x[k], samples.x[k - 1]));
        xs.push_back(samples.x[k]);
    }
    close();
    return shading;
}

QvTangentValues QvGraph::TangentValues() const {
    QvTangentValues result;
    const int i = data.derivative.function;
    if (!IsFunctionIndex(i)) {
        result.defined = false;
        return result;
    }
    const std::optional<double> x = QvReadStoredLimit(data.derivative.xText);
    if (!x) {
        result.defined = false;
        return result;
    }
    const QvFunction& f = functionObjects[i];
    if (!f.HasProgram()) {
        result.defined = false;
        return result;
    }
    result.x = *x;
    // Right to the last digit written: half a unit of the window's
    // decimals, or of the twelfth significant digit, with those decimals
    // known; else written to the digits it is known to.
    std::optional<QvFunction::Slope> slope =
        f.SlopeAt(result.x, 0.5 * std::pow(10.0, -digits), digits);
    // A slope too small for those decimals is written with its leading
    // digits (a photoelectric line's 4.14 * 10^-15): it is settled to them.
    if (slope && slope->value != 0.0 && std::fabs(slope->value) < 0.5 * std::pow(10.0, -digits))
        if (const std::optional<QvFunction::Slope> finer = f.SlopeAt(result.x, 0.0))
            slope = finer;
    result.slope = slope ? slope->value : 0.0;
    result.error = slope ? slope->error : 0.0;
    result.y = f.Evaluate(result.x).second;
    result.defined = slope && !Undefined(result.y) && !Undefined(result.slope);
    // hypot: a slope past 10^154 would square to infinity.
    result.half = ((data.xMax - data.xMin) / 25) / std::hypot(result.slope, 1.0);
    return result;
}

// --- drawing -------------------------------------------------------------------

bool QvGraph::InWindow(double x, double y) const {
    return x >= data.xMin && x <= data.xMax && y >= data.yMin && y <= data.yMax;
}

bool QvGraph::ClipToWindow(double& x0, double& y0, double& x1, double& y1) const {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
        return false;
    // The segment is x0 + t dx, y0 + t dy for t from 0 to 1; each edge of
    // the window cuts off one end of that.
    const double dx = x1 - x0, dy = y1 - y0;
    const double toward[4] = {-dx, dx, -dy, dy};
    const double room[4] = {x0 - data.xMin, data.xMax - x0, y0 - data.yMin, data.yMax - y0};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (toward[i] == 0.0) {
            if (room[i] < 0.0)
                return false;
            continue;
        }
        const double t = room[i] / toward[i];
        if (toward[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (!(t0 < t1))
        return false;
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

QvLogFont QvGraph::ReportFont(CDC* dc) const {
    QvLogFont font(data.ReportFont);
    if (dc->GetMapMode() == MM_TEXT)
        font.m_drawHeight /= 100;
    return font;
}

CPoint QvGraph::ReportPlace(const QvLogFont& font) const {
    const int bottom = yUp ? data.plotTopLeft.y : data.plotBottomRight.y;
    return CPoint(data.plotTopLeft.x, bottom + int(2 * font.m_drawHeight * ySign));
}

void QvGraph::ClearPicks() {
    for (int i = 0; i < kFunctionCount; ++i) {
        data.functions[i].selectedPoint = -1;
        functionObjects[i].data.selectedPoint = -1;
    }
    data.intersection.state = 0;
}

void QvGraph::DrawCalculations(CDC* dc) {
    const QvLogFont font = ReportFont(dc);
    // A label names its function as typed: the line, results and all, is
    // written and set under the mark that function's text reads under.
    auto markOf = [&](int function) {
        return IsFunctionIndex(function) ? functionObjects[function].TextMark()
                                         : TheEquationOptions().m_decimalPoint;
    };
    auto report = [&](const QString& text, char mark) {
        const QvEquationOptions options = QvOptionsUnderMark(TheEquationOptions(), mark);
        QvEquation line;
        line.SetPenWidth(dc->GetMapMode() == MM_TEXT ? 1 : 25);
        line.SetOwnWords(QvReportWords());
        line.SetText(text, &options);
        const CPoint at = ReportPlace(font);
        const UINT align = dc->SetTextAlign(TA_BASELINE | TA_LEFT);
        line.Draw(dc, at.x, at.y, &options, &font);
        dc->SetTextAlign(align);
    };

    const int fa = data.integral.functionA, fb = data.integral.functionB;
    // An index a file left behind measures nothing.
    if (IsFunctionIndex(fa) && (fb == -1 || IsFunctionIndex(fb))) {
        {
            LOGBRUSH log = QvFillStyle().FillStyleToLogBrush(UINT(integralFillStyle));
            log.lbColor = integralFillColor;
            CBrush brush(log);
            CDCSelect<CPen> noPen(dc, NULL_PEN);
            CDCSelect<CBrush> fill(dc, &brush);
            const int mode = dc->SetPolyFillMode(WINDING);
            for (const std::vector<CPoint>& polygon : IntegralShading())
                dc->Polygon(polygon.data(), int(polygon.size()));
            dc->SetPolyFillMode(mode);
        }
        if (data.integral.showResult) {
            QvIntegralRecord& r = data.integral;
            // Where the integral has no number the label stands alone.
            const QvIntegralValues values = IntegralValues();
            const int d = AreaDecimals(digits);
            const char mark = markOf(fa);
            const QString area =
                values.defined ? Measured(values.area, d, QvDoubleDigits, values.error, mark, false)
                               : QString();
            // Beside an area that is known, an integral within half a unit
            // of 0 at the place its error allows is 0 to those digits.
            const QString signedArea =
                !area.isEmpty()
                    ? Measured(values.signedArea, d, QvDoubleDigits, values.error, mark, true)
                    : QString();
            // Nor where the area is not known to a single digit.  An area
            // that is known stays written beside an integral lost in the
            // rounding of sums as large as it.
            if (!signedArea.isEmpty())
                r.labelText += QStringLiteral("  =  ") + signedArea;
            if (!area.isEmpty())
                r.labelText += QStringLiteral("    (Area = ") + area + QStringLiteral(")");
            report(r.labelText, mark);
            ClearPicks();
        }
    }

    if (data.derivative.function != -1) {
        const QvTangentValues t = TangentValues();
        if (t.defined) {
            CDCSelect<CPen> black(dc, BLACK_PEN);
            CDCSelect<CBrush> hollow(dc, NULL_BRUSH);
            // Off the window a point would map to its edge: the tangent is
            // drawn as far as the window shows it, the ring only round a
            // point inside it.
            double x0 = t.x - t.half, y0 = t.y - t.half * t.slope;
            double x1 = t.x + t.half, y1 = t.y + t.half * t.slope;
            if (ClipToWindow(x0, y0, x1, y1)) {
                dc->MoveTo(Round(XToDevice(x0)), Round(YToDevice(y0)));
                dc->LineTo(Round(XToDevice(x1)), Round(YToDevice(y1)));
            }
            if (InWindow(t.x, t.y)) {
                const int cx = Round(XToDevice(t.x)), cy = Round(YToDevice(t.y));
                dc->Ellipse(cx - 100, cy - 100, cx + 100, cy + 100);
            }
        }
        if (data.derivative.showResult) {
            QvDerivativeRecord& r = data.derivative;
            const char mark = markOf(r.function);
            // A slope not known to a single digit stands without a number.
            const QString slope =
                t.defined ? Measured(t.slope, digits, kSlopeDigits, t.error, mark, false)
                          : QString();
            if (!slope.isEmpty())
                r.labelText += QStringLiteral("  =  ") + slope;
            report(r.labelText, mark);
            ClearPicks();
        }
    }
}

void QvGraph::DrawIntersectionReport(CDC* dc) {
    const QvIntersectionRecord& r = data.intersection;
    if (r.state != kIntersectionKind)
        return;
    const int u = dc->GetMapMode() == MM_TEXT ? 1 : 100;
    if (InWindow(r.x, r.y)) {
        CDCSelect<CBrush> hollow(dc, NULL_BRUSH);
        const int cx = Round(XToDevice(r.x)), cy = Round(YToDevice(r.y));
        dc->Ellipse(cx - u, cy - u, cx + u, cy + u);
    }
    if (!IsFunctionIndex(r.first) || !IsFunctionIndex(r.second))
        return;

    const QvEquationOptions* options = &TheEquationOptions();
    const QvLogFont font = ReportFont(dc);
    QvLogFont black(font);
    black.m_color = 0;
    const CPoint at = ReportPlace(font);
    int x = at.x;
    const UINT align = dc->SetTextAlign(TA_BASELINE | TA_LEFT);
    auto caption = [&](int i) {
        // The text as typed, under the mark it reads under.
        const QvEquationOptions typed = QvOptionsUnderMark(*options, functionObjects[i].TextMark());
        QvFunctionStr text;
        text.SetPenWidth(u == 1 ? 1 : 25);
        text.SetText(data.functions[i].caption, &typed);
        QvLogFont coloured(font);
        coloured.m_color = data.functions[i].m_Color;
        text.SetPenColour(coloured.m_color);
        x += std::abs(text.Draw(dc, x, at.y, &typed, &coloured).width);
    };
    auto plain = [&](const QString& text) {
        QvFontSelect select;
        select.SetFont(black);
        select.Select(dc);
        dc->TextOut(x, at.y, text);
        x += std::abs(dc->GetTextExtent(text).cx);
        select.Restore(dc);
    };
    caption(r.first);
    plain(QStringLiteral("  &  "));
    caption(r.second);
    plain(QStringLiteral("  : Point of Intersection "));
    // In the mark both captions read under; where theirs differ, the user's.
    const char first = functionObjects[r.first].TextMark();
    const char mark =
        first == functionObjects[r.second].TextMark() ? first : options->m_decimalPoint;
    // Far out, a coordinate's power of ten is typeset.
    const auto [xError, yError] =
        functionObjects[r.first].MeetingError(&functionObjects[r.second], r.x, r.y);
    const QString px = NumberOrZero(r.x, digits, xError, mark),
                  py = NumberOrZero(r.y, digits, yError, mark);
    if (!px.isEmpty() && !py.isEmpty())
        x += QvDrawGraphText(
            dc, x, at.y, QStringLiteral("(") + px + QStringLiteral(", ") + py + QStringLiteral(")"),
            black, mark);
    dc->SetTextAlign(align);
}

// --- picking -------------------------------------------------------------------

BOOL QvGraph::FindPointsAt(int x, int y) {
    data.calcShown = 0;
    data.integral.showResult = 0;
    data.derivative.showResult = 0;

    // The first two curves under the pointer; a y = curve goes first.
    int a = -1, b = -1;
    for (int i = 0; i < kFunctionCount && b < 0; ++i) {
        if (!functionObjects[i].HitTest(x, y))
            continue;
        (a < 0 ? a : b) = i;
    }
    if (b >= 0 && functionObjects[a].data.kind == 3)
        std::swap(a, b);

    QvPickedPointList& list = *picked;
    const CPoint p(x, y);
    if (p != lastPick) {
        list.count = 0;
        pickIndex = 0;
        if (b >= 0) {
            const QvFunction& fa = functionObjects[a];
            const int kind = fa.data.kind;
            if (kind == 1 || kind == 3) {
                double wx, wy;
                if (kind == 1) {
                    wx = fa.DeviceToX(x);
                    wy = fa.Evaluate(wx).second;
                } else {
                    wy = fa.DeviceToY(y);
                    wx = fa.Evaluate(wy).second;
                }
                const auto [ix, iy] = fa.Intersect(&functionObjects[b], wx, wy);
                if (iy != QvUndefinedValue) {
                    list.points[0] = {ix, iy, 1, int16_t(kIntersectionKind)};
                    list.owners[0] = {-1, -1};
                    data.intersection.first = a;
                    data.intersection.second = b;
                    list.count = 1;
                }
            }
        }
        for (int i = 0; i < kFunctionCount; ++i) {
            QvFunction& f = functionObjects[i];
            if (!f.HasProgram())
                continue;
            const int from = list.count;
            f.AddPointsNear(x, y, &list);
            for (int k = from; k < list.count; ++k)
                list.owners[k].function = i;
        }
    }
    lastPick = p;
    for (QvFunction& f : functionObjects)
        f.SetCurrentPoint(-1);

    if (list.count >= 1) {
        pickIndex = std::clamp(pickIndex, 0, list.count - 1);
        const QvAnalysedPoint& candidate = list.points[pickIndex];
        const QvPickedPointList::Owner& owner = list.owners[pickIndex];
        if (IsFunctionIndex(owner.function)) {
            data.intersection.state = 0;
            functionObjects[owner.function].SetCurrentPoint(owner.point);
        } else {
            data.intersection.x = candidate.x;
            data.intersection.y = candidate.y;
            data.intersection.picked = candidate.confirmed;
            data.intersection.state = candidate.kind;
        }
        pickIndex = (pickIndex + 1) % list.count;
        data.calcShown = 1;
    } else if (a >= 0) {
        functionObjects[a].SetCurrentPoint(-2);
        data.intersection.state = 0;
        data.calcShown = 1;
    } else {
        data.intersection.state = 0;
    }

    for (int i = 0; i < kFunctionCount; ++i)
        data.functions[i].Copy(functionObjects[i].data);
    return TRUE;
}
