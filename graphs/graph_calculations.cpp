// What a function graph works out beyond its curves: the area of an
// integral, the tangent of a derivative, the report lines of both and of a
// picked intersection, and the picking of points with the mouse.
#include "graphs/graph.h"

#include "geometry/point.h"
#include "graphs/exact_sum.h"
#include "graphs/sign_change.h"
#include "platform/dc.h"
#include "settings/fill_style.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// A limit text's value, read as the equations read number texts.
double LimitValue(const QString& text) {
    QvEquation equation;
    equation.SetText(text, &TheEquationOptions());
    return equation.GetValue();
}

// No digit past those a double holds, whatever the window's digits, or
// past those the value is known to.
QString Number(double v, int digits, int significant = QvDoubleDigits) {
    QString out;
    QvFormatDouble(out, v, digits, TheEquationOptions().m_decimalPoint, significant);
    return out;
}

// A slope is settled to five parts in 10^13: its thirteenth digit is not
// known.
constexpr int kSlopeDigits = 12;

// --- the written integral ------------------------------------------------------

// The written numbers are settled when the estimated error is below this,
// relative to max(1, area): far below the last digit a report shows.
constexpr double kIntegralTolerance = 1e-10;
// Pieces halved at most before the sums are taken as they stand.
constexpr int kMostHalvings = 5000;
// Steps of f - g pinned down at most, some fifty values each, before the
// integral is given up.
constexpr int kMostSteps = 5000;

// The integrals of d and of |d| over [a, b] (b may lie below a), and
// their estimated error.
struct Piece {
    double a = 0.0, b = 0.0;
    double v[5] = {}; // d at a, a quarter, the middle, three quarters and b
    double s = 0.0, area = 0.0, error = 0.0;
};

// Fills in d at the quarters of a piece that has its ends and middle, and
// measures it by Simpson's rule on its two halves, corrected by the rule
// on the whole (Richardson); false when d has no value there.  The error
// is the whole difference of the two rules, not the fifteenth of it that
// the correction assumes of a smooth d: the rule uses the ends, so a jump
// anywhere inside shows in it at full size.
template <class D> bool Measure(const D& d, Piece& p) {
    const double w = p.b - p.a;
    p.v[1] = d(p.a + w / 4);
    p.v[3] = d(p.b - w / 4);
    if (Undefined(p.v[1]) || Undefined(p.v[3]))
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
    // A piece past the largest double has no number either.
    return std::isfinite(p.s) && std::isfinite(p.area) && std::isfinite(p.error);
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

// The integrals of d and |d| over the samples' span, from pieces between
// neighbouring samples, split where d steps and where it changes sign,
// with their estimated error; the piece with the largest error is halved
// until the errors add up to little enough or the halvings run out.
// Nothing when d has no value somewhere on the way, when it has more steps
// than are followed, or when a piece is halved down to neighbouring
// doubles and still uncertain, as the pieces beside a pole stay however
// narrow they become.  A step is found from `key` (filling a StepKey at
// x), asked only when d can step at all: many steps between two samples
// look like a straight line to the rules.
template <class D, class K>
std::optional<Sums> Integrate(const D& d, bool canStep, const K& key, const double* xs,
                              const double* ds, int count) {
    std::vector<Piece> pieces;
    auto add = [&](double a, double b, double da, double db) {
        Piece p;
        p.a = a;
        p.b = b;
        p.v[0] = da;
        p.v[2] = d(a + (b - a) / 2);
        p.v[4] = db;
        if (Undefined(p.v[2]) || !Measure(d, p))
            return false;
        pieces.push_back(p);
        return true;
    };
    auto stretch = [&](double a, double b, double da, double db) {
        if (da != 0.0 && db != 0.0 && (da > 0.0) != (db > 0.0)) {
            const double z = QvHalveToSignChange(d, a, b, da), dz = d(z);
            return !Undefined(dz) && add(a, z, da, dz) && add(z, b, dz, db);
        }
        return add(a, b, da, db);
    };
    // The step itself lies between neighbouring doubles: that sliver is
    // added as it stands, its whole jump counted as error.
    QvExactSum edgeS, edgeAreas;
    double edgeError = 0.0;
    int steps = 0;
    StepKey ka, kb, km;
    for (int k = 1; k < count; ++k) {
        double a = xs[k - 1], da = ds[k - 1];
        const double b = xs[k], db = ds[k];
        if (canStep) {
            key(ka, a);
            key(kb, b);
            // One step after another, each found by halving while key(lo)
            // stays that of a: d runs without a step from a to lo and
            // steps between lo and hi, neighbouring doubles.
            while (!(ka == kb)) {
                if (++steps > kMostSteps)
                    return std::nullopt;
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
                    return std::nullopt;
                const double w = hi - lo;
                edgeS.Add((dlo + dhi) / 2 * w);
                edgeAreas.Add((std::fabs(dlo) + std::fabs(dhi)) / 2 * w);
                edgeError += std::fabs((dhi - dlo) / 2 * w);
                a = hi;
                da = dhi;
                key(ka, a);
            }
        }
        if (!stretch(a, b, da, db))
            return std::nullopt;
    }

    auto worse = [](const Piece& p, const Piece& q) { return p.error < q.error; };
    double area = 0.0, error = 0.0;
    auto addUp = [&] {
        QvExactSum areas = edgeAreas;
        error = edgeError;
        for (const Piece& p : pieces) {
            areas.Add(p.area);
            error += p.error;
        }
        area = areas.Value();
    };
    auto settled = [&] { return error <= kIntegralTolerance * std::max(1.0, std::fabs(area)); };
    addUp();
    std::make_heap(pieces.begin(), pieces.end(), worse);
    for (int halvings = 0;; ++halvings) {
        // The running totals are added up afresh before they are trusted.
        if (settled()) {
            addUp();
            if (settled())
                break;
        }
        if (halvings == kMostHalvings)
            break;
        std::pop_heap(pieces.begin(), pieces.end(), worse);
        const Piece whole = pieces.back();
        const double m = whole.a + (whole.b - whole.a) / 2;
        // Halved down to neighbouring doubles and still uncertain: a pole.
        if (!(m != whole.a && m != whole.b))
            return std::nullopt;
        Piece left, right;
        left.a = whole.a;
        left.b = right.a = m;
        right.b = whole.b;
        left.v[0] = whole.v[0];
        left.v[2] = whole.v[1];
        left.v[4] = right.v[0] = whole.v[2];
        right.v[2] = whole.v[3];
        right.v[4] = whole.v[4];
        if (!Measure(d, left) || !Measure(d, right))
            return std::nullopt;
        area += left.area + right.area - whole.area;
        error += left.error + right.error - whole.error;
        pieces.back() = left;
        std::push_heap(pieces.begin(), pieces.end(), worse);
        pieces.push_back(right);
        std::push_heap(pieces.begin(), pieces.end(), worse);
    }
    QvExactSum s = edgeS;
    for (const Piece& p : pieces)
        s.Add(p.s);
    addUp();
    return Sums{s.Value(), area, error};
}

// The decimals of an integral's written numbers.
int AreaDecimals(int digits) {
    return std::max(digits - 3, 0);
}

} // namespace

// --- values --------------------------------------------------------------------

QvGraph::IntegralSamples QvGraph::SampleIntegral() const {
    IntegralSamples samples;
    const QvIntegralRecord& r = data.integral;
    if (!IsFunctionIndex(r.functionA) || (r.functionB != -1 && !IsFunctionIndex(r.functionB)))
        return samples;
    samples.f = &functionObjects[r.functionA];
    samples.g = r.functionB == -1 ? nullptr : &functionObjects[r.functionB];
    samples.a = LimitValue(r.lowerText);
    samples.b = LimitValue(r.upperText);
    // Limits near the largest double are further apart than it.
    const double width = samples.b - samples.a;
    const double h = std::isfinite(width)
                         ? width / (kIntegralSamples - 1)
                         : samples.b / (kIntegralSamples - 1) - samples.a / (kIntegralSamples - 1);
    double x = samples.a;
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
    // A sample without a value leaves the integral without a number.
    double xs[kIntegralSamples], ds[kIntegralSamples];
    for (int k = 0; k < kIntegralSamples; ++k) {
        if (!samples.Defined(k)) {
            result.defined = false;
            return result;
        }
        xs[k] = samples.x[k];
        ds[k] = samples.fy[k] - samples.gy[k];
    }
    xs[kIntegralSamples - 1] = samples.b;
    ds[kIntegralSamples - 1] = difference(samples.b);
    if (Undefined(ds[kIntegralSamples - 1])) {
        result.defined = false;
        return result;
    }
    if (samples.a == samples.b)
        return result;

    // Simpson sums refined between the samples and the steps and zeros of
    // f - g among them.  Where they do not settle, to a part in 10^10 or at
    // least to half the last digit written, f - g has a pole or worse on
    // the way and the integral has no number.
    const bool canStep = samples.f->CanStep() || (samples.g && samples.g->CanStep());
    auto key = [&](StepKey& k, double x) {
        k.n = samples.f->StepValues(x, k.v);
        if (samples.g)
            k.n += samples.g->StepValues(x, k.v + k.n);
    };
    const std::optional<Sums> sums = Integrate(difference, canStep, key, xs, ds, kIntegralSamples);
    if (!sums || !std::isfinite(sums->s) || !std::isfinite(sums->area) ||
        !(sums->error <= std::max(kIntegralTolerance * std::max(1.0, std::fabs(sums->area)),
                                  0.5 * std::pow(10.0, -AreaDecimals(digits))))) {
        result.defined = false;
        return result;
    }
    result.signedArea = sums->s;
    // Limits the wrong way round measure the same area.
    result.area = std::fabs(sums->area);
    return result;
}

std::vector<std::vector<CPoint>> QvGraph::IntegralShading() const {
    std::vector<std::vector<CPoint>> shading;
    const IntegralSamples samples = SampleIntegral();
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
                polygon[k] = CPoint(px, Round(YToDevice(fy)));
                polygon[polygon.size() - 1 - k] = CPoint(px, Round(YToDevice(gy)));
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
    const QvFunction& f = functionObjects[i];
    result.x = LimitValue(data.derivative.xText);
    // Right to the last digit written: half a unit of the window's
    // decimals, or of the twelfth significant digit.
    const std::optional<double> slope = f.SlopeAt(result.x, 0.5 * std::pow(10.0, -digits));
    result.slope = slope.value_or(0.0);
    result.y = f.Evaluate(result.x).second;
    result.defined = slope && !Undefined(result.y) && !Undefined(result.slope);
    // hypot: a slope past 10^154 would square to infinity.
    result.half = ((data.xMax - data.xMin) / 25) / std::hypot(result.slope, 1.0);
    return result;
}

// --- drawing -------------------------------------------------------------------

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
    const QvEquationOptions* options = &TheEquationOptions();
    const QvLogFont font = ReportFont(dc);
    auto report = [&](const QString& text) {
        QvEquation line;
        line.SetPenWidth(dc->GetMapMode() == MM_TEXT ? 1 : 25);
        line.SetText(text, options);
        const CPoint at = ReportPlace(font);
        const UINT align = dc->SetTextAlign(TA_BASELINE | TA_LEFT);
        line.Draw(dc, at.x, at.y, options, &font);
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
            if (values.defined) {
                const int d = AreaDecimals(digits);
                r.labelText += QStringLiteral("  =  ") + Number(values.signedArea, d) +
                               QStringLiteral("    (Area = ") + Number(values.area, d) +
                               QStringLiteral(")");
            }
            report(r.labelText);
            ClearPicks();
        }
    }

    if (data.derivative.function != -1) {
        const QvTangentValues t = TangentValues();
        if (t.defined) {
            CDCSelect<CPen> black(dc, BLACK_PEN);
            CDCSelect<CBrush> hollow(dc, NULL_BRUSH);
            dc->MoveTo(Round(XToDevice(t.x - t.half)), Round(YToDevice(t.y - t.half * t.slope)));
            dc->LineTo(Round(XToDevice(t.x + t.half)), Round(YToDevice(t.y + t.half * t.slope)));
            const int cx = Round(XToDevice(t.x)), cy = Round(YToDevice(t.y));
            dc->Ellipse(cx - 100, cy - 100, cx + 100, cy + 100);
        }
        if (data.derivative.showResult) {
            QvDerivativeRecord& r = data.derivative;
            if (t.defined)
                r.labelText += QStringLiteral("  =  ") + Number(t.slope, digits, kSlopeDigits);
            report(r.labelText);
            ClearPicks();
        }
    }
}

void QvGraph::DrawIntersectionReport(CDC* dc) {
    const QvIntersectionRecord& r = data.intersection;
    if (r.state != kIntersectionKind)
        return;
    const int u = dc->GetMapMode() == MM_TEXT ? 1 : 100;
    {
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
        QvFunctionStr text;
        text.SetPenWidth(u == 1 ? 1 : 25);
        text.SetText(data.functions[i].caption, options);
        QvLogFont coloured(font);
        coloured.m_color = data.functions[i].m_Color;
        text.SetPenColour(coloured.m_color);
        x += std::abs(text.Draw(dc, x, at.y, options, &coloured).width);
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
    plain(QStringLiteral("(") + Number(r.x, digits) + QStringLiteral(", ") + Number(r.y, digits) +
          QStringLiteral(")"));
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
