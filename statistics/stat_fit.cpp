#include "statistics/stat_fit.h"

#include "graphs/exact_sum.h"
#include "platform/crt_random.h"
#include "statistics/stat_data.h"
#include "statistics/stat_exact.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int Rows = QvStatColumn::Rows;

// A cell's weight: an empty value counts for nothing whatever its count.
int Weight(const QvStatCell& c) {
    return c.value == QvStatEmpty ? 0 : c.count;
}

bool Finite(double v) {
    return std::isfinite(v);
}

QvStatCell EmptyCell() {
    return {};
}

QvStatCell ValueCell(double v) {
    return Finite(v) ? QvStatCell{v, 1, {}} : EmptyCell();
}

// The model's y at x: NaN or infinity where the curve has none.
double CurveY(int model, double a, double b, double c, double x) {
    switch (model) {
    case QvStatFit::Linear:
    case QvStatFit::MedianMedian:
        return b * x + a;
    case QvStatFit::Quadratic:
        return c * x * x + b * x + a;
    case QvStatFit::Power:
        return a * std::pow(x, b);
    case QvStatFit::Exponential:
        return a * std::exp(x * b);
    case QvStatFit::Logarithmic:
        return x > 0.0 ? b * std::log(x) + a : NAN;
    case QvStatFit::Reciprocal:
        return x == 0.0 ? NAN : b / x + a;
    default:
        return NAN;
    }
}

// The model's x for y: NaN where there is none.  A coefficient or divisor
// is refused only when it is 0: a small one is a fit like any other (a
// power fit of ozone on temperature has a = 8.8e-9).
double CurveX(int model, double a, double b, double c, double y) {
    switch (model) {
    case QvStatFit::Linear:
    case QvStatFit::MedianMedian:
        return b == 0.0 ? NAN : (y - a) / b;
    case QvStatFit::Quadratic: {
        const double d = b * b - 4 * c * (a - y);
        if (c == 0.0 || d < 0.0)
            return NAN;
        // Each root worked out without subtracting nearly equal numbers,
        // which a small c would leave with few digits.
        const double q = -(b + std::copysign(std::sqrt(d), b)) / 2;
        double x1 = 0.0, x2 = 0.0; // both roots are 0 when q is
        if (q != 0.0) {
            // q / c is the root -(b + sign(b) sqrt d) / 2c; (a - y) / q the other.
            const bool negative = std::signbit(b);
            x1 = negative ? q / c : (a - y) / q;
            x2 = negative ? (a - y) / q : q / c;
        }
        return std::fabs(y - x2) <= std::fabs(y - x1) ? x2 : x1;
    }
    case QvStatFit::Power:
        return a == 0.0 || b == 0.0 ? NAN : std::pow(y / a, 1 / b);
    case QvStatFit::Exponential:
        return b == 0.0 || y <= 0.0 || a <= 0.0 ? NAN : (std::log(y) - std::log(a)) / b;
    case QvStatFit::Logarithmic:
        return b == 0.0 ? NAN : std::exp((y - a) / b);
    case QvStatFit::Reciprocal:
        return y == a ? NAN : b / (y - a);
    default:
        return NAN;
    }
}

void EmptyRows(QvStatColumn& c) {
    c.ClearCells();
}

// The middle of the values at 0-based positions lo and hi of an ascending
// order, exactly, as two doubles; halved first where their sum would pass
// the largest double.
QvSplit ExactMiddle(const QvStatSummary& s, long long lo, long long hi) {
    const double a = s.ValueAt(lo), b = s.ValueAt(hi);
    if (lo == hi)
        return {a, 0.0};
    const QvSplit sum = QvSplitSum(a, b);
    if (!Finite(sum.hi))
        return {a / 2 + b / 2, 0.0};
    return {sum.hi / 2, sum.lo / 2};
}

QvSplit ExactMedian(const QvStatSummary& s) {
    const long long h = s.n / 2;
    return s.n % 2 != 0 ? ExactMiddle(s, h, h) : ExactMiddle(s, h - 1, h);
}

// The lower or upper third of the points for the median line: its medians
// of x and of y; empty when no point falls in it.
struct OuterThird {
    bool empty = true;
    QvSplit x, y;
};

// The outer thirds of the count-weighted points in x's ascending order, k
// observations each as the order's places count them, with points of equal
// x kept together: they go to the third that holds most of their places,
// the middle one where two hold as many.  Which points fall in a third then
// depends on the points alone, never on the order of their rows or on y.
std::pair<OuterThird, OuterThird> OuterThirds(const QvStatColumn& x, const QvStatColumn& y,
                                              long long k, QvStatColumn& scratch) {
    struct Point {
        double x, y;
        int count;
    };
    // In x's ascending order already: its table is kept sorted.
    std::vector<Point> points;
    long long n = 0;
    for (const QvStatSortCell& e : x.Stats().sorted)
        if (Weight(e) > 0) {
            points.push_back({e.value, y.Cell(size_t(e.row)).value, e.count});
            n += e.count;
        }
    // Each run of equal x, as the places [from, to) of the order.
    std::vector<Point> lower, upper;
    long long from = 0;
    for (size_t i = 0; i < points.size();) {
        size_t j = i;
        long long to = from;
        while (j < points.size() && points[j].x == points[i].x)
            to += points[j++].count;
        const long long below = std::max(0LL, std::min(to, k) - from);
        const long long above = std::max(0LL, to - std::max(from, n - k));
        const long long middle = (to - from) - below - above;
        std::vector<Point>* third = nullptr;
        if (below > middle && below >= above)
            third = &lower;
        else if (above > middle && above > below)
            third = &upper;
        if (third)
            third->insert(third->end(), points.begin() + std::ptrdiff_t(i),
                          points.begin() + std::ptrdiff_t(j));
        from = to;
        i = j;
    }
    auto medians = [&scratch](const std::vector<Point>& third) {
        OuterThird out;
        if (third.empty())
            return out;
        out.empty = false;
        EmptyRows(scratch);
        for (size_t i = 0; i < third.size(); ++i)
            scratch.SetCell(i, {third[i].x, third[i].count, {}});
        out.x = ExactMedian(scratch.Stats());
        EmptyRows(scratch);
        for (size_t i = 0; i < third.size(); ++i)
            scratch.SetCell(i, {third[i].y, third[i].count, {}});
        out.y = ExactMedian(scratch.Stats());
        return out;
    };
    return {medians(lower), medians(upper)};
}

// Calls f(row, x cell, y cell, weight) for every row both columns fill.
template <class F> void ForEachPair(const QvStatColumn& x, const QvStatColumn& y, F f) {
    for (int r = 0; r < Rows; ++r) {
        const QvStatCell& cx = x.Cell(size_t(r));
        const QvStatCell& cy = y.Cell(size_t(r));
        const int w = Weight(cx);
        if (w != 0 && Weight(cy) != 0)
            f(r, cx, cy, w);
    }
}

// A transformed value and how far its roundings may have moved it.
struct Transformed {
    double value = 0.0;
    double error = 0.0;
};

constexpr double kUnit = 0x1p-53; // half a double's last place at 1

// ln(v / m), to a few units of its own last place: log1p of the exact
// difference where v and m are close, the logarithm of the quotient where
// that is a normal number, and ln v - ln m where the quotient leaves the
// doubles.
Transformed LogRatio(double v, double m) {
    const double q = v / m;
    if (q >= 0.5 && q <= 2.0) {
        const double t = std::log1p((v - m) / m);
        return {t, 3 * kUnit * std::fabs(t)};
    }
    if (std::isnormal(q) && Finite(q)) {
        const double t = std::log(q);
        return {t, 3 * kUnit * std::fabs(t)};
    }
    const double lv = std::log(v), lm = std::log(m);
    return {lv - lm, 2 * kUnit * (std::fabs(lv) + std::fabs(lm))};
}

// 1/v - 1/m as (m - v) / (v m), to a few units of its own last place.
Transformed ReciprocalDifference(double v, double m) {
    const double p = v * m;
    if (std::isnormal(p) && Finite(p)) {
        const double t = (m - v) / p;
        return {t, 4 * kUnit * std::fabs(t)};
    }
    const double t = 1 / v - 1 / m;
    return {t, 2 * kUnit * (std::fabs(1 / v) + std::fabs(1 / m))};
}

// The value of the column nearest its weighted mean: a reference the other
// values are taken about.
double Reference(const QvStatColumn& c) {
    QvExactSum sum;
    double w = 0.0;
    for (int r = 0; r < Rows; ++r) {
        const QvStatCell& cell = c.Cell(size_t(r));
        if (Weight(cell) != 0) {
            sum.AddProduct(Weight(cell), cell.value);
            w += Weight(cell);
        }
    }
    const double mean = w > 0.0 ? sum.Over(w) : 0.0;
    double best = 0.0, gap = INFINITY;
    for (int r = 0; r < Rows; ++r) {
        const QvStatCell& cell = c.Cell(size_t(r));
        if (Weight(cell) != 0 && std::fabs(cell.value - mean) < gap) {
            best = cell.value;
            gap = std::fabs(cell.value - mean);
        }
    }
    return best;
}

} // namespace

// Weighted moments of the rows two columns both fill, about their means,
// so that values far from 0 keep the digits of their spread.  Every sum is
// kept to the last bit, so that the report's digits are right.
struct QvStatFit::PairMoments {
    long long xTotal = 0;
    long long yTotal = 0;
    bool oneSided = false; // a row with a count in one column only
    double w = 0.0;
    double meanX = 0.0;
    double meanY = 0.0;
    // The exact means less the rounded ones.
    double shiftX = 0.0;
    double shiftY = 0.0;
    // The squared and crossed deviations from the means, and their values.
    QvExactSum xx, yy, xy;
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    double sumOfProducts = 0.0;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;

    PairMoments(const QvStatColumn& x, const QvStatColumn& y) {
        QvExactSum sx, sy, products;
        bool first = true;
        for (int r = 0; r < Rows; ++r) {
            const QvStatCell& cx = x.Cell(size_t(r));
            const QvStatCell& cy = y.Cell(size_t(r));
            const int wx = Weight(cx), wy = Weight(cy);
            xTotal += wx;
            yTotal += wy;
            if ((wx == 0) != (wy == 0))
                oneSided = true;
            if (wx == 0 || wy == 0)
                continue;
            w += wx;
            sx.AddProduct(wx, cx.value);
            sy.AddProduct(wx, cy.value);
            products.AddProduct(wx, cx.value, cy.value);
            if (first) {
                minX = maxX = cx.value;
                minY = maxY = cy.value;
                first = false;
            }
            minX = std::min(minX, cx.value);
            maxX = std::max(maxX, cx.value);
            minY = std::min(minY, cy.value);
            maxY = std::max(maxY, cy.value);
        }
        if (w == 0.0)
            return;
        meanX = sx.Over(w);
        meanY = sy.Over(w);
        sumOfProducts = products.Value();
        // The deviations from the rounded means, each as two doubles; their
        // sums correct the rounding of the means.
        QvExactSum dx, dy;
        for (int r = 0; r < Rows; ++r) {
            const QvStatCell& cx = x.Cell(size_t(r));
            const QvStatCell& cy = y.Cell(size_t(r));
            const int wx = Weight(cx);
            if (wx == 0 || Weight(cy) == 0)
                continue;
            const QvSplit ex = QvSplitDifference(cx.value, meanX);
            const QvSplit ey = QvSplitDifference(cy.value, meanY);
            dx.AddProduct(wx, ex);
            dy.AddProduct(wx, ey);
            xx.AddProduct(wx, ex, ex);
            yy.AddProduct(wx, ey, ey);
            xy.AddProduct(wx, ex, ey);
        }
        shiftX = dx.Over(w);
        shiftY = dy.Over(w);
        xx.AddProduct(-dx.Value(), shiftX);
        yy.AddProduct(-dy.Value(), shiftY);
        xy.AddProduct(-dx.Value(), shiftY);
        sxx = xx.Value();
        syy = yy.Value();
        sxy = xy.Value();
    }

    // Pearson's r; 0 when y does not vary (the fitted line is level).
    double Correlation() const {
        if (minY == maxY || sxx <= 0.0 || syy <= 0.0)
            return 0.0;
        // Only rounding can carry it past ±1.
        return std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
    }
};

QvStatFit::QvStatFit() = default;

void QvStatFit::SetData(QvStatData* data) {
    m_data = data;
}

const QvStatFitResult& QvStatFit::Calc(QvStatFitResult& out, int xCol, int yCol, int model) {
    m_result = QvStatFitResult();
    m_x = &m_xWork;
    m_y = &m_yWork;
    const QvStatColumn* xc = m_data ? m_data->Column(xCol) : nullptr;
    const QvStatColumn* yc = m_data ? m_data->Column(yCol) : nullptr;
    long long total = 0;
    // Only the paired rows are written; the others stay empty.
    m_xWork.ClearCells();
    m_yWork.ClearCells();
    for (int r = 0; r < Rows && xc && yc; ++r) {
        const QvStatCell& x = xc->Cell(size_t(r));
        const QvStatCell& y = yc->Cell(size_t(r));
        if (x.count == 0 || y.count == 0 || x.value == QvStatEmpty || y.value == QvStatEmpty) {
            if (x.count != 0 || y.count != 0)
                m_result.unpaired = true;
            continue;
        }
        // Texts are left behind: a label read as a number would reorder the
        // ascending table the median-median fit walks.
        const int count = std::max(x.count, y.count);
        m_xWork.SetCell(size_t(r), {x.value, count, {}});
        m_yWork.SetCell(size_t(r), {y.value, count, {}});
        total += count;
    }
    m_result.n = total;
    FitModel(model);
    m_last = m_result;
    out = m_result;
    return out;
}

void QvStatFit::FitModel(int model) {
    switch (model) {
    case Linear:
        m_result.status = Linear;
        FitCore();
        break;
    case Quadratic:
        FitQuadratic();
        break;
    case Power:
    case Exponential:
    case Logarithmic:
    case Reciprocal:
        FitTransformed(model);
        break;
    case MedianMedian:
        FitMedianMedian();
        break;
    default:
        break;
    }
    RefuseNonFinite();
}

void QvStatFit::RefuseNonFinite() {
    QvStatFitResult& r = m_result;
    if (r.status >= Linear && r.status <= Reciprocal &&
        !(Finite(r.a) && Finite(r.b) && Finite(r.cOrR) && Finite(r.covariance)))
        r.status = InputError;
}

bool QvStatFit::Enough(const PairMoments& m, int least) {
    if (m.xTotal != m.yTotal)
        m_result.status = UnequalCounts;
    else if (m.xTotal < least)
        m_result.status = m.xTotal == 0 ? NoData : least == 3 ? NeedThree : NeedTwo;
    else if (m.oneSided)
        m_result.status = NotPaired;
    else
        return true;
    return false;
}

void QvStatFit::FitCore() {
    const PairMoments m(*m_x, *m_y);
    if (!Enough(m, 2))
        return;
    // A vertical line has no slope.
    if (m.minX == m.maxX || m.sxx <= 0.0) {
        m_result.status = InputError;
        return;
    }
    m_result.covariance = m.xy.Over(m.w);
    m_result.sumOfProducts = m.sumOfProducts;
    const QvSplit b = m.xy.SplitOver(m.xx);
    m_result.b = b.hi + b.lo;
    // The intercept is often a small difference of large terms: it is
    // worked out from the slope and the means as two doubles each, and
    // rounded once.
    QvExactSum a;
    a.Add(m.meanY);
    a.Add(m.shiftY);
    a.AddProduct(-b.hi, m.meanX);
    a.AddProduct(-b.hi, m.shiftX);
    a.AddProduct(-b.lo, m.meanX);
    m_result.a = a.Value();
    m_result.cOrR = m.Correlation();
}

void QvStatFit::FitQuadratic() {
    m_result.status = Quadratic;
    const PairMoments m(*m_x, *m_y);
    if (!Enough(m, 3))
        return;
    // The normal equations solved exactly from the stored doubles, so that
    // each coefficient is the double nearest the true one: rounded
    // equations lose every digit of a c that x far from 0 makes small
    // (x = 0, 1, 2, 3, 10^9 gave c = 0, where it is -1.4 × 10^-9).  x and y
    // are whole numbers X and Y over the powers of two 2^px and 2^py of
    // their finest last bits, so y = a + bx + cx² reads Y = A + BX + CX²
    // with A = a 2^-py, B = b 2^(px - py) and C = c 2^(2px - py).
    struct Point {
        int w;
        double x, y;
    };
    auto points = std::make_unique<std::array<Point, Rows>>();
    int count = 0;
    int px = INT_MAX, py = INT_MAX;
    double distinct[2] = {};
    int distinctCount = 0;
    bool finite = true;
    ForEachPair(*m_x, *m_y, [&](int, const QvStatCell& cx, const QvStatCell& cy, int w) {
        if (distinctCount < 3 && (distinctCount < 1 || cx.value != distinct[0]) &&
            (distinctCount < 2 || cx.value != distinct[1])) {
            if (distinctCount < 2)
                distinct[distinctCount] = cx.value;
            ++distinctCount;
        }
        finite = finite && Finite(cx.value) && Finite(cy.value);
        (*points)[size_t(count++)] = {w, cx.value, cy.value};
        if (Finite(cx.value) && Finite(cy.value)) {
            px = std::min(px, QvLastBit(cx.value));
            py = std::min(py, QvLastBit(cy.value));
        }
    });
    if (distinctCount < 3 || !finite) {
        m_result.status = InputError;
        return;
    }
    QvBigInt s[5], t[3];
    for (int i = 0; i < count; ++i) {
        const Point& p = (*points)[size_t(i)];
        const QvBigInt x = QvWholeOf(p.x, px);
        const QvBigInt y = QvWholeOf(p.y, py) * p.w;
        QvBigInt power = 1; // X^k
        for (int k = 0; k < 5; ++k) {
            s[k] += power * p.w;
            if (k < 3)
                t[k] += power * y;
            power *= x;
        }
    }
    // Cramer's rule: each coefficient is the determinant with its column
    // replaced by the right-hand side, over the determinant.
    auto det = [](const QvBigInt(&c0)[3], const QvBigInt(&c1)[3], const QvBigInt(&c2)[3]) {
        return c0[0] * (c1[1] * c2[2] - c1[2] * c2[1]) - c1[0] * (c0[1] * c2[2] - c0[2] * c2[1]) +
               c2[0] * (c0[1] * c1[2] - c0[2] * c1[1]);
    };
    const QvBigInt col0[3] = {s[0], s[1], s[2]}, col1[3] = {s[1], s[2], s[3]},
                   col2[3] = {s[2], s[3], s[4]};
    const QvBigInt d = det(col0, col1, col2);
    // Three distinct x leave the equations one solution.
    if (d <= 0) {
        m_result.status = InputError;
        return;
    }
    const QvBigInt na = det(t, col1, col2), nb = det(col0, t, col2), nc = det(col0, col1, t);
    const QvSplit a = QvNearestSplit(na, d, py);
    const QvSplit b = QvNearestSplit(nb, d, py - px);
    const QvSplit c = QvNearestSplit(nc, d, py - 2 * px);
    // A coefficient below the least double (c of x near 10^170) has no
    // number to write, and is never written 0.  One past the largest is
    // refused with the other fits' infinities.
    auto lost = [](const QvBigInt& num, const QvSplit& v) { return v.hi == 0.0 && num != 0; };
    if (lost(na, a) || lost(nb, b) || lost(nc, c)) {
        m_result.status = InputError;
        return;
    }
    m_result.a = a.hi;
    m_result.aRest = a.lo;
    m_result.b = b.hi;
    m_result.bRest = b.lo;
    m_result.cOrR = c.hi;
    m_result.cRest = c.lo;
    m_result.sumOfProducts = m.sumOfProducts;
}

void QvStatFit::FitTransformed(int model) {
    m_result.status = model;
    const bool logX = model == Power || model == Logarithmic;
    const bool logY = model == Power || model == Exponential;
    const bool invX = model == Reciprocal;
    // Logarithms need values above 0, the reciprocal an x other than 0.
    for (int r = 0; r < Rows; ++r) {
        const QvStatCell& cx = m_x->Cell(size_t(r));
        const QvStatCell& cy = m_y->Cell(size_t(r));
        const bool badX =
            Weight(cx) != 0 && ((logX && cx.value <= 0.0) || (invX && cx.value == 0.0));
        const bool badY = Weight(cy) != 0 && logY && cy.value <= 0.0;
        if (badX || badY) {
            m_result.status = InputError;
            return;
        }
    }
    // The values are taken about one of them, ln(x / m) or 1/x - 1/m: ln x
    // and 1/x of values close together differ only in their last digits
    // (1/1000000.5 and 1/1000001.5 from the seventh), which their rounding
    // takes, while the differences are held to their own last digits.
    const double mx = logX || invX ? Reference(*m_x) : 0.0;
    const double my = logY ? Reference(*m_y) : 0.0;
    const auto xAt = [&](double v) {
        return logX ? LogRatio(v, mx) : invX ? ReciprocalDifference(v, mx) : Transformed{v, 0.0};
    };
    const auto yAt = [&](double v) { return logY ? LogRatio(v, my) : Transformed{v, 0.0}; };
    // The sum of products is of the pair as the model reads it, not about
    // the reference values.
    QvExactSum products;
    const auto plainX = [&](double v) { return logX ? std::log(v) : invX ? 1 / v : v; };
    ForEachPair(*m_x, *m_y, [&](int, const QvStatCell& cx, const QvStatCell& cy, int w) {
        products.AddProduct(w, plainX(cx.value), logY ? std::log(cy.value) : cy.value);
    });
    auto transform = [](const QvStatColumn& from, QvStatColumn& to, auto f,
                        std::array<double, Rows>& errors) {
        for (int r = 0; r < Rows; ++r) {
            const QvStatCell& c = from.Cell(size_t(r));
            const Transformed t = Weight(c) != 0 ? f(c.value) : Transformed{};
            errors[size_t(r)] = t.error;
            to.SetCell(size_t(r), Weight(c) != 0 ? QvStatCell{t.value, c.count, {}} : EmptyCell());
        }
    };
    std::array<double, Rows> xErrors{}, yErrors{};
    if (logX || invX) {
        transform(*m_x, m_t4, xAt, xErrors);
        m_x = &m_t4;
    }
    if (logY) {
        transform(*m_y, m_t3, yAt, yErrors);
        m_y = &m_t3;
    }
    FitCore();
    if (m_result.status != model)
        return;
    m_result.sumOfProducts = products.Value();
    // How far the transformed values' roundings may move the line.
    const PairMoments m(*m_x, *m_y);
    double db = 0.0, dA = 0.0;
    const double b = m_result.b;
    ForEachPair(*m_x, *m_y, [&](int r, const QvStatCell& cx, const QvStatCell& cy, int w) {
        const double dx = cx.value - m.meanX, dy = cy.value - m.meanY;
        const double bx = w * (dy - 2 * b * dx) / m.sxx, by = w * dx / m.sxx;
        db += std::fabs(bx) * xErrors[size_t(r)] + std::fabs(by) * yErrors[size_t(r)];
        dA += std::fabs(-b * w / m.w - m.meanX * bx) * xErrors[size_t(r)] +
              std::fabs(w / m.w - m.meanX * by) * yErrors[size_t(r)];
    });
    m_result.bError = db + kUnit * std::fabs(b);
    // Back from the reference values to the model's intercept.
    const double A = m_result.a;
    double a = A, da = dA;
    switch (model) {
    case Logarithmic: {
        // y = A + b ln(x / m) = (A - b ln m) + b ln x.
        const double l = std::log(mx);
        QvExactSum sum;
        sum.Add(A);
        sum.AddProduct(-b, l);
        a = sum.Value();
        da = dA + std::fabs(l) * db + kUnit * std::fabs(b * l);
        break;
    }
    case Reciprocal: {
        // y = A + b (1/x - 1/m) = (A - b/m) + b/x, with 1/m to its last bit.
        const double q = 1 / mx;
        QvExactSum sum;
        sum.Add(A);
        sum.AddProduct(-b, q);
        sum.AddProduct(-b, std::fma(-q, mx, 1.0) / mx);
        a = sum.Value();
        da = dA + std::fabs(q) * db;
        break;
    }
    case Exponential:
        // ln y = ln m + A + bx.
        a = my * std::exp(A);
        da = std::fabs(a) * (dA + 2 * kUnit);
        break;
    case Power: {
        // ln y = ln m_y + A + b ln(x / m_x).
        const double l = std::log(mx);
        a = my * std::exp(A) * std::pow(mx, -b);
        if (!(a > 0.0) || !Finite(a))
            a = my * std::exp(A - b * l);
        da = std::fabs(a) * (dA + std::fabs(l) * db + 4 * kUnit);
        break;
    }
    default:
        break;
    }
    m_result.a = a;
    m_result.aError = da + kUnit * std::fabs(a);
}

void QvStatFit::FitMedianMedian() {
    m_result.status = MedianMedian;
    const PairMoments m(*m_x, *m_y);
    if (!Enough(m, 2))
        return;
    // The thirds are counted in observations, so a row of count c is c
    // points of the order.
    const long long k = m.xTotal / 3;
    // The medians are middles of two values, held exactly, and the slope
    // and the residuals are worked out from them to the last bit: x near a
    // million multiplies the slope's rounding into the intercept's last
    // digits.
    const auto [low, high] = OuterThirds(*m_x, *m_y, k, m_t4);
    // Points of one x filling an outer third's places leave it no spread.
    if (k == 0 || low.empty || high.empty) {
        m_result.status = InputError;
        return;
    }
    QvExactSum rise, run;
    for (const QvSplit& v : {high.y, QvSplit{-low.y.hi, -low.y.lo}}) {
        rise.Add(v.hi);
        rise.Add(v.lo);
    }
    for (const QvSplit& v : {high.x, QvSplit{-low.x.hi, -low.x.lo}}) {
        run.Add(v.hi);
        run.Add(v.lo);
    }
    if (run.Value() == 0.0) {
        m_result.status = InputError;
        return;
    }
    const QvSplit b = rise.SplitOver(run);
    m_result.b = b.hi + b.lo;
    for (int r = 0; r < Rows; ++r) {
        const QvStatCell& cx = m_x->Cell(size_t(r));
        const QvStatCell& cy = m_y->Cell(size_t(r));
        QvExactSum rest;
        rest.Add(cy.value);
        rest.AddProduct(-b.hi, cx.value);
        rest.AddProduct(-b.lo, cx.value);
        m_t4.SetCell(size_t(r), Weight(cx) != 0 && Weight(cy) != 0
                                    ? QvStatCell{rest.Value(), cy.count, {}}
                                    : EmptyCell());
    }
    m_result.a = m_t4.Stats().median;
    m_result.cOrR = m.Correlation();
}

QvStatCell QvStatFit::Predict(double x, int model) const {
    if (x == QvStatEmpty || m_last.status != model)
        return EmptyCell();
    return ValueCell(CurveY(model, m_last.a, m_last.b, m_last.cOrR, x));
}

void QvStatFit::PredictColumn(int xCol, int yCol, int model, QvStatColumn& out) {
    QvStatFitResult r;
    Calc(r, xCol, yCol, model);
    const QvStatColumn* xc = m_data ? m_data->Column(xCol) : nullptr;
    for (int row = 0; row < Rows; ++row)
        out.SetCell(size_t(row), xc ? Predict(xc->Cell(size_t(row)).value, model) : EmptyCell());
}

void QvStatFit::PredictXColumn(int xCol, int yCol, int model, QvStatColumn& out) {
    QvStatFitResult r;
    Calc(r, xCol, yCol, model);
    const QvStatColumn* yc = m_data ? m_data->Column(yCol) : nullptr;
    for (int row = 0; row < Rows; ++row) {
        const double y = yc ? yc->Cell(size_t(row)).value : QvStatEmpty;
        // A failed fit's coefficients are not a curve.
        out.SetCell(size_t(row), y == QvStatEmpty || r.status != model
                                     ? EmptyCell()
                                     : ValueCell(CurveX(model, r.a, r.b, r.cOrR, y)));
    }
}

namespace {
// Observed minus predicted, in the rows that have a prediction.
void Residuals(const QvStatColumn* observed, QvStatColumn& out) {
    // The rows past the kept ones have no prediction.
    for (size_t row = 0; row < out.Cells().size(); ++row) {
        const QvStatCell& cell = out.Cell(row);
        if (cell.count == 0)
            continue;
        const double v = observed ? observed->Cell(row).value : QvStatEmpty;
        out.SetCell(row, v == QvStatEmpty ? EmptyCell() : ValueCell(v - cell.value));
    }
}
} // namespace

void QvStatFit::ResidualColumn(int xCol, int yCol, int model, QvStatColumn& out) {
    PredictColumn(xCol, yCol, model, out);
    Residuals(m_data ? m_data->Column(yCol) : nullptr, out);
}

void QvStatFit::XResidualColumn(int xCol, int yCol, int model, QvStatColumn& out) {
    PredictXColumn(xCol, yCol, model, out);
    Residuals(m_data ? m_data->Column(xCol) : nullptr, out);
}

double QvStatFit::MovingAverage(const QvStatColumn& column, int period, int row) {
    const int h = period / 2;
    if (period < 2 || row < h || row >= Rows - h)
        return QvStatEmpty;
    for (int i = row - h; i <= row + h; ++i)
        if (column.Cell(size_t(i)).value == QvStatEmpty)
            return QvStatEmpty;
    double s = column.Cell(size_t(row + h)).value + column.Cell(size_t(row - h)).value;
    if (period % 2 == 0)
        s /= 2;
    for (int i = row - h + 1; i <= row + h - 1; ++i)
        s += column.Cell(size_t(i)).value;
    return s / period;
}

void QvStatFit::Deseasonalise(int period, int col, QvStatColumn& out) {
    const QvStatColumn* x = m_data ? m_data->Column(col) : nullptr;
    const bool usable = x && period >= 1 && period <= 250;
    // Per season: the sum and number of the deviations from the moving
    // average.  A season without one is left as it is.
    double sum[250] = {};
    int count[250] = {};
    if (usable) {
        for (int row = 0; row < Rows; ++row) {
            const double average = MovingAverage(*x, period, row);
            if (average == QvStatEmpty)
                continue;
            sum[row % period] += x->Cell(size_t(row)).value - average;
            ++count[row % period];
        }
    }
    for (int row = 0; row < Rows; ++row) {
        const QvStatCell* from = usable ? &x->Cell(size_t(row)) : nullptr;
        // The row keeps its text.
        QvStatCell cell = out.Cell(size_t(row));
        if (!from || from->value == QvStatEmpty) {
            // A row past the kept ones is empty already.
            if (size_t(row) < out.Cells().size()) {
                cell.value = QvStatEmpty;
                cell.count = 0;
                out.SetCell(size_t(row), cell);
            }
            continue;
        }
        const int season = row % period;
        cell.value = from->value - (count[season] ? sum[season] / count[season] : 0.0);
        cell.count = from->count;
        out.SetCell(size_t(row), cell);
    }
}

// The points of GenerateBivariate while their noise is tuned: each row's
// clean y and noise where the fit measures r (ln y under a logarithm), and
// the rounding of the y shown.
struct QvStatFit::BivariatePoints {
    int n = 0;
    double q = 1;   // x steps per unit
    double qy = 1;  // y steps per unit
    int digits = 3; // significant digits a y under a logarithm keeps at least
    bool logY = false;
    // NaN: the row has no point.
    std::array<double, Rows> clean{};
    std::array<double, Rows> noise{};

    double Snap(double v) const { return std::floor(v * q + 0.5) / q; }
    double SnapY(double v) const { return std::floor(v * qy + 0.5) / qy; }
    // A y under a logarithm keeps its digits (three at first) where the
    // step would keep fewer, so that none rounds to 0 and ln y moves by no
    // more than half a percent.
    double RoundY(double v) const {
        if (!(v > 0.0))
            return SnapY(v);
        const double scale = std::max(qy, std::pow(10.0, digits - 1 - std::floor(std::log10(v))));
        return Finite(scale) ? std::floor(v * scale + 0.5) / scale : v;
    }
    // Row i's y with its noise taken k times; empty where no number holds
    // it.
    QvStatCell Cell(int i, double k) const {
        const double v = clean[size_t(i)] + k * noise[size_t(i)];
        return logY ? ValueCell(RoundY(std::exp(v))) : QvStatCell{SnapY(v), 1, {}};
    }
    // Rounds y finer where the spread of the curve, as the fit sees it
    // (its standard deviation), is less than ten steps: a step taken from
    // the x range can round a short rise to one or two values, and then no
    // noise reaches r.  False when the step is fine already.
    bool RefineY() {
        double w = 0, sum = 0;
        for (int i = 0; i < n; ++i)
            if (!std::isnan(clean[size_t(i)])) {
                w += 1;
                sum += clean[size_t(i)];
            }
        double ss = 0;
        for (int i = 0; i < n; ++i)
            if (!std::isnan(clean[size_t(i)]))
                ss += (clean[size_t(i)] - sum / w) * (clean[size_t(i)] - sum / w);
        const double spread = std::sqrt(ss / w);
        if (!(spread > 0.0) || !Finite(spread))
            return false;
        // One step of ln y is at most 10^(1 - digits).
        const double tenths = std::log10(spread / 10);
        if (logY) {
            const int finer = int(std::clamp(1 - std::floor(tenths), 3.0, 17.0));
            if (finer <= digits)
                return false;
            digits = finer;
            return true;
        }
        const double finer = std::pow(10.0, -std::floor(tenths));
        if (!(finer > qy) || !Finite(finer))
            return false;
        qy = finer;
        return true;
    }
};

void QvStatFit::GenerateBivariate(double xLow, double xHigh, double a, double b, double c,
                                  int model, double r, int n, QvStatColumn& xOut,
                                  QvStatColumn& yOut) {
    r = std::fabs(r);
    if (model < Linear || model > Reciprocal || n < 1 || !(xHigh > xLow) || !Finite(xLow) ||
        !Finite(xHigh) || !(r > 0.0 && r <= 1.0) || !Finite(a) || !Finite(b) || !Finite(c))
        return;
    // The power and exponential fits take ln y, and the power fit ln x
    // too: their noise goes onto ln y, and a low x of 0 moves up a step.
    // An a at or below 0, or a low x below 0 under the power model, leaves
    // the fit no r to measure: such data is made as it always was, noise on
    // y and no y at an x at or below 0, so that formulas saved with them
    // keep their columns.  The logarithmic model keeps its x at or below 0,
    // without a y, as it always made them: its draws stay those of saved
    // drawings.
    const bool former =
        (model == Power && xLow < 0.0) || ((model == Power || model == Exponential) && a <= 0.0);
    const bool logX = model == Power && !former;
    const bool logY = (model == Power || model == Exponential) && !former;
    auto p = std::make_unique<BivariatePoints>();
    p->n = n = std::min(n, int(Rows));
    const double range = xHigh - xLow;
    const double q = p->q = p->qy = range > 1000 ? 0.1 : range > 100 ? 1 : range > 1 ? 10 : 100;
    p->logY = logY;
    auto draw = [] { return CrtRand() / 32767.0; };

    EmptyRows(xOut);
    EmptyRows(yOut);
    EmptyRows(m_xWork);
    EmptyRows(m_yWork);
    for (int i = 0; i < n; ++i) {
        const double raw = range * draw() + xLow;
        // Rounding to the step may not leave the range.
        double x = p->Snap(raw);
        if (x > xHigh)
            x = std::floor(xHigh * q) / q;
        if (x < xLow)
            x = std::ceil(xLow * q) / q;
        if (x > xHigh || x < xLow)
            x = raw;
        // Nor may it leave ln x without a value: from a low x of 0, the
        // first step up.
        if (logX && x <= 0.0)
            x = std::min(1 / q, xHigh);
        xOut.SetCell(size_t(i), {x, 1, {}});
        m_xWork.SetCell(size_t(i), {x, 1, {}});
    }

    // The clean curve, in yOut until the end.  A point where the curve has
    // no value, or one that no number holds, has no y and takes no part in
    // the fits.
    for (int i = 0; i < n; ++i) {
        const double x = xOut.Cell(size_t(i)).value;
        // No point is made within 1e-7 of the reciprocal's pole.
        const double y =
            model == Reciprocal && std::fabs(x) <= 1e-7 ? NAN : CurveY(model, a, b, c, x);
        if (Finite(y) && (!logY || y > 0.0) && (model != Power || x > 0.0)) {
            p->clean[size_t(i)] = logY ? std::log(y) : y;
            yOut.SetCell(size_t(i), {y, 1, {}});
            // Without a pass (|r| of 0.99 and above) the points lie on the
            // curve.
            m_yWork.SetCell(size_t(i), p->Cell(i, 0.0));
        } else {
            p->clean[size_t(i)] = NAN;
            m_xWork.SetCell(size_t(i), EmptyCell());
        }
    }

    // The quadratic's noise spans a third of the curve's rise over |r|; the
    // rise is taken from the cells, whatever type the caller's column has.
    double s = 1.0;
    if (model == Quadratic) {
        double low = INFINITY, high = -INFINITY;
        for (int i = 0; i < n; ++i) {
            const QvStatCell& clean = yOut.Cell(size_t(i));
            if (clean.count != 0) {
                low = std::min(low, clean.value);
                high = std::max(high, clean.value);
            }
        }
        s = high >= low ? (high - low) / 3.0 / r : 0.0;
    }

    // With fewer than five points r jumps from pass to pass whatever the
    // noise, and the passes would grow the noise without end chasing it:
    // there the noise is held to twice the width that gives r over the
    // curve's spread (a width w has a variance of w squared over 12).
    double most = INFINITY;
    if (model != Quadratic) {
        double w = 0, sum = 0;
        for (int i = 0; i < n; ++i)
            if (!std::isnan(p->clean[size_t(i)])) {
                w += 1;
                sum += p->clean[size_t(i)];
            }
        if (w < 5) {
            double ss = 0;
            for (int i = 0; i < n; ++i)
                if (!std::isnan(p->clean[size_t(i)]))
                    ss += (p->clean[size_t(i)] - sum / w) * (p->clean[size_t(i)] - sum / w);
            most = w > 0 ? 2 * std::sqrt(12 * ss / w * (1 / (r * r) - 1)) : 0.0;
            s = std::min(s, most);
        }
    }
    double achieved = 1.0;
    int m = n;
    int passes = 0;
    for (; std::fabs(r - achieved) > 0.01 && passes < 100; ++passes) {
        for (int i = 0; i < m; ++i) {
            const double u = draw();
            if (std::isnan(p->clean[size_t(i)]))
                continue;
            p->noise[size_t(i)] = (u - 0.5) * s;
            m_yWork.SetCell(size_t(i), p->Cell(i, 1.0));
        }
        achieved = MeasureR(model, r);

        const double d = achieved - r;
        if (d > 0.01) {
            s *= 1.01;
            m = n / 3;
        }
        if (d > 0.05) {
            s *= 1.1;
            m = n;
        }
        if (d > 0.1)
            s *= 1.8;
        const double e = r - achieved;
        if (e > 0.01) {
            s *= 0.99;
            m = n / 3;
        }
        if (e > 0.05) {
            s *= 0.9;
            m = n;
        }
        if (e > 0.1)
            s *= 0.6;
        s = std::min(s, most);
    }
    // What follows draws nothing, and leaves data that has its r as it is.
    if (!former) {
        // From an |r| of 0.99 on no pass runs, but the points on the curve
        // are rounded too.
        if (passes == 0)
            achieved = MeasureR(model, r);
        // The passes can end short of r: from a noise far below the curve's
        // spread, or with a few points whose r jumps from pass to pass.
        if (std::fabs(r - achieved) > 0.01)
            achieved = ScaleNoise(*p, model, r);
        // Still short: y rounded finer, the noise left as it is or scaled
        // again.
        if (std::fabs(r - achieved) > 0.01 && p->RefineY()) {
            for (int i = 0; i < n; ++i)
                if (!std::isnan(p->clean[size_t(i)]))
                    m_yWork.SetCell(size_t(i), p->Cell(i, 1.0));
            if (std::fabs(r - MeasureR(model, r)) > 0.01)
                ScaleNoise(*p, model, r);
        }
    }
    for (int i = 0; i < n; ++i)
        yOut.SetCell(size_t(i), m_yWork.Cell(size_t(i)));
}

double QvStatFit::MeasureR(int model, double r) {
    m_x = &m_xWork;
    m_y = &m_yWork;
    m_result = QvStatFitResult();
    FitModel(model);
    if (model == Quadratic)
        return r;
    if (m_result.status == model)
        return std::fabs(m_result.cOrR);
    // Too few points leave nothing to tune; a y that the model cannot take,
    // or that no number holds, asks for less noise.
    return m_result.status == NoData || m_result.status == NeedTwo ? r : 0.0;
}

double QvStatFit::ScaleNoise(BivariatePoints& p, int model, double r) {
    // The noise loses its own slope against the fit's x and its mean; what
    // is left adds to the curve's spread without changing its line, so one
    // scale gives the r asked for.
    std::array<double, Rows> fx{};
    double w = 0, sx = 0, se = 0, st = 0;
    for (int i = 0; i < p.n; ++i) {
        if (std::isnan(p.clean[size_t(i)]))
            continue;
        const double x = m_xWork.Cell(size_t(i)).value;
        fx[size_t(i)] = model == Power || model == Logarithmic ? std::log(x)
                        : model == Reciprocal                  ? 1 / x
                                                               : x;
        w += 1;
        sx += fx[size_t(i)];
        se += p.noise[size_t(i)];
        st += p.clean[size_t(i)];
    }
    if (w < 3)
        return MeasureR(model, r);
    const double mx = sx / w, me = se / w, mt = st / w;
    double sxx = 0, sxe = 0, sxt = 0;
    for (int i = 0; i < p.n; ++i) {
        if (std::isnan(p.clean[size_t(i)]))
            continue;
        const double dx = fx[size_t(i)] - mx;
        sxx += dx * dx;
        sxe += dx * (p.noise[size_t(i)] - me);
        sxt += dx * (p.clean[size_t(i)] - mt);
    }
    if (!(sxx > 0))
        return MeasureR(model, r);
    double see = 0;
    for (int i = 0; i < p.n; ++i) {
        if (std::isnan(p.clean[size_t(i)]))
            continue;
        double& e = p.noise[size_t(i)];
        e = e - me - sxe / sxx * (fx[size_t(i)] - mx);
        see += e * e;
    }
    const double slope = sxt / sxx;
    if (!(see > 0) || slope == 0)
        return MeasureR(model, r);

    auto fitAt = [&](double k) {
        for (int i = 0; i < p.n; ++i)
            if (!std::isnan(p.clean[size_t(i)]))
                m_yWork.SetCell(size_t(i), p.Cell(i, k));
        return MeasureR(model, r);
    };
    double best = 0, bestGap = INFINITY, achieved = 1;
    auto tryScale = [&](double k) {
        achieved = fitAt(k);
        if (std::fabs(r - achieved) < bestGap) {
            best = k;
            bestGap = std::fabs(r - achieved);
        }
        return std::fabs(r - achieved) <= 0.01;
    };
    // r² = slope² sxx / (slope² sxx + k² see) before y is rounded.
    const double k = std::fabs(slope) * std::sqrt(sxx / see) * std::sqrt(1 / (r * r) - 1);
    if (!Finite(k))
        return MeasureR(model, r);
    if (tryScale(k))
        return achieved;
    // The rounding of y moved r: the scale is found by halving, between 0,
    // where the points lie on the curve, and a scale that takes r below.
    double lo = 0, hi = k;
    for (int i = 0; i < 60 && achieved > r; ++i) {
        lo = hi;
        hi *= 2;
        if (tryScale(hi))
            return achieved;
    }
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if (tryScale(mid))
            return achieved;
        (achieved > r ? lo : hi) = mid;
    }
    return fitAt(best);
}

QString QvStatFit::StatusText(int status) {
    switch (status) {
    case InputError:
        return QStringLiteral("Error in Input Values\r\n");
    case NoData:
        return QStringLiteral("No Data\r\n");
    case UnequalCounts:
        return QStringLiteral("Different Number of Scores in Each Column\r\n");
    case NotPaired:
        return QStringLiteral("Data not Paired\r\n");
    case NeedTwo:
        return QStringLiteral("Need Two or More Data Points\r\n");
    case NeedThree:
        return QStringLiteral("Need Three or More Data Points\r\n");
    default:
        return {};
    }
}
