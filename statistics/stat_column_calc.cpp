// The one-variable statistics of a column: moments, the ascending table,
// median, quartiles, outer thirds, percentiles and the mode.
#include "statistics/stat_column.h"

#include "graphs/exact_sum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// ValueAt for positions asked in ascending order: it walks the table once
// for all of them instead of from the start for each.
class AscendingWalk {
public:
    explicit AscendingWalk(const QvStatSummary& s) : m_s(s) {}

    double At(long long k) {
        if (k < 0 || k >= m_s.n)
            return QvStatEmpty;
        // An earlier position than the last starts the walk again.
        if (k < m_k)
            m_at = 0, m_before = 0;
        m_k = k;
        // The entries passed hold only positions before k.
        const QvStatRows<QvStatSortCell>& t = m_s.sorted;
        while (m_at < t.size() && m_before + t[m_at].count <= k)
            m_before += t[m_at++].count;
        return m_at < t.size() ? t[m_at].value : QvStatEmpty;
    }

private:
    const QvStatSummary& m_s;
    size_t m_at = 0;
    long long m_before = 0; // the counts of the entries before m_at
    long long m_k = 0;
};

// Halfway between two values, and the point a fraction f of the way from a
// to b; worked at half scale where the sum or difference of two values
// near the largest double would overflow.
double Middle(double a, double b) {
    const double m = (a + b) / 2;
    return std::isfinite(m) || !std::isfinite(a) || !std::isfinite(b) ? m : a / 2 + b / 2;
}

// a + (b - a) r / 100 for a whole r, worked out exactly and rounded once:
// in doubles the step and the fraction each round, and P99 of 29 and 10^7
// read 7100008.40999997.  Values near the largest double are worked at a
// scale that no product overflows; the scaling by a power of two is exact
// there.
double Between(double a, double b, long long r) {
    if (r == 0 || a == b || !std::isfinite(a) || !std::isfinite(b))
        return r == 0 ? a : a + (b - a) * (double(r) / 100);
    constexpr double kLarge = 0x1p1000, kDown = 0x1p-64, kUp = 0x1p64;
    const bool large = std::fabs(a) >= kLarge || std::fabs(b) >= kLarge;
    const double sa = large ? a * kDown : a, sb = large ? b * kDown : b;
    const QvSplit step = QvSplitDifference(sb, sa);
    QvExactSum sum;
    sum.AddProduct(100.0, sa);
    sum.AddProduct(double(r), step.hi);
    sum.AddProduct(double(r), step.lo);
    const double v = sum.Over(100.0);
    return large ? v * kUp : v;
}

// A sum of counted values that cannot overflow on the way: values from
// 2^900 on are added scaled down by 2^64 (exactly), the others as they
// are, which 500 rows of counts up to 2^31 - 1 keep far below the largest
// double.
class ScaledSum {
public:
    void Add(double count, double x) {
        if (std::fabs(x) >= kLarge)
            m_large += count * (x * kDown);
        else
            m_small += count * x;
    }
    // Infinite when the sum itself is beyond the largest double.
    double Total() const { return m_large * kUp + m_small; }
    double Over(double n) const { return m_large / n * kUp + m_small / n; }

private:
    static constexpr double kLarge = 0x1p900, kDown = 0x1p-64, kUp = 0x1p64;
    double m_large = 0.0, m_small = 0.0;
};

// The mean and spread of values near the largest double, whose sums and
// squared deviations the usual pass overflows: the sum is kept scaled, and
// the deviations are halved (so that no difference overflows) and taken in
// units of the largest of them.  A statistic that truly exceeds the largest
// double (a variance above it while its root is not) comes out infinite.
void ScaledMoments(const QvStatRows<QvStatCell>& cells, QvStatSummary& s) {
    const double n = double(s.n);
    if (!std::isfinite(s.sum)) {
        ScaledSum sum;
        for (const QvStatCell& cell : cells) {
            if (cell.count != 0)
                sum.Add(cell.count, cell.value);
        }
        s.sum = sum.Total();
        // Rounding may not take the mean of values that are all near the
        // largest double beyond it.
        constexpr double most = std::numeric_limits<double>::max();
        s.mean = std::clamp(sum.Over(n), -most, most);
    }
    const double halfMean = s.mean / 2;
    double unit = 0.0;
    for (const QvStatCell& cell : cells) {
        if (cell.count != 0)
            unit = std::max(unit, std::fabs(cell.value / 2 - halfMean));
    }
    if (unit == 0.0) {
        s.variance = s.sd = s.sampleSD = s.meanAbsDev = 0.0;
        return;
    }
    double dev = 0.0, devSquares = 0.0, absDev = 0.0;
    for (const QvStatCell& cell : cells) {
        if (cell.count == 0)
            continue;
        const double d = (cell.value / 2 - halfMean) / unit;
        dev += cell.count * d;
        devSquares += cell.count * d * d;
        absDev += cell.count * std::fabs(d);
    }
    const double variance = std::max(0.0, (devSquares - dev * dev / n) / n);
    // Back from units of half deviations: the doubling comes last, as twice
    // the largest half deviation may pass the largest double while the
    // statistic does not.  Doubling is exact: where nothing overflows, the
    // results are those of doubling first.
    s.variance = variance * unit * unit * 4;
    s.sd = std::sqrt(variance) * unit * 2;
    s.sampleSD = n > 1 ? std::sqrt(n * variance / (n - 1)) * unit * 2 : 0.0;
    s.meanAbsDev = absDev / n * unit * 2;
}

// A value as two doubles, the first the double nearest their sum.
QvSplit Normal(QvSplit v) {
    return std::isfinite(v.hi) && std::isfinite(v.lo) ? QvSplitSum(v.hi, v.lo) : QvSplit{v.hi, 0.0};
}

// The spread of counted values about a mean m that is the exact mean
// rounded: their deviations from m, each split into its rounded value and
// the rest, added up to the last bit, and corrected for how far the exact
// mean lies from m.  What is left is the rounding of the results
// themselves.
struct Deviations {
    // Each with what its rounding left off.
    QvSplit variance; // the mean squared deviation
    QvSplit sd;       // its root
    // The root of the squared deviations over n - 1; 0 for one
    // observation, which has no spread to estimate.
    QvSplit sampleSD;
    QvSplit meanAbsDev;
    // The deviations' sums before the correction, which pass the largest
    // double only where the values come near it.
    bool finite = true;

    // The deviations are taken times `scale`, a power of two, so that the
    // squares of tiny ones keep their digits; the results are given back
    // at the values' own size.
    Deviations(const QvStatRows<QvStatCell>& cells, double n, double m, double scale) {
        QvExactSum dev, squares, absolute;
        double above = 0.0, below = 0.0, at = 0.0;
        for (const QvStatCell& cell : cells) {
            if (cell.count == 0)
                continue;
            const double c = cell.count;
            QvSplit d = QvSplitDifference(cell.value, m);
            d.hi *= scale;
            d.lo *= scale;
            dev.AddProduct(c, d);
            squares.AddProduct(c, d, d);
            // The rounded deviation carries the sign of the exact one.
            absolute.AddProduct(d.hi < 0.0 ? -c : c, d);
            (d.hi > 0.0 ? above : d.hi < 0.0 ? below : at) += c;
        }
        // The exact mean is m + shift: the squares about it are those about
        // m less n shift²; every value above m (none lies between m and the
        // exact mean) is shift nearer to it, every value below shift
        // farther, and a value at m shift away.
        const double total = dev.Value();
        const double shift = dev.Over(n);
        finite = std::isfinite(total) && std::isfinite(squares.Value()) &&
                 std::isfinite(absolute.Value());
        squares.AddProduct(-total, shift);
        absolute.AddProduct(below - above, shift);
        absolute.AddProduct(at, std::fabs(shift));
        variance = Normal(squares.SplitOver(n));
        // Rounding leaves no spread of equal values below 0.
        if (!(variance.hi > 0.0)) {
            variance = {};
        } else {
            sd = squares.RootSplitOver(n);
            if (n > 1)
                sampleSD = squares.RootSplitOver(n - 1);
        }
        meanAbsDev = Normal(absolute.SplitOver(n));
        if (scale != 1.0) {
            auto back = [](QvSplit& v, double by) {
                v.hi /= by;
                v.lo /= by;
            };
            // Twice: the square of the scale may pass the largest double.
            back(variance, scale);
            back(variance, scale);
            back(sd, scale);
            back(sampleSD, scale);
            back(meanAbsDev, scale);
        }
    }
};

// The power of two that brings the largest deviation from m near 1 where
// the deviations are so small that their squares would fall below the
// least doubles (values near 10^-160 have squares near 10^-320); 1 for
// every other column.
double DeviationScale(const QvStatRows<QvStatCell>& cells, double m) {
    double most = 0.0;
    for (const QvStatCell& cell : cells) {
        if (cell.count != 0)
            most = std::max(most, std::fabs(cell.value - m));
    }
    return most > 0.0 && most < 0x1p-400 ? std::ldexp(1.0, -std::ilogb(most)) : 1.0;
}

// Sums, moments and the product root.  The sums are kept to the last bit,
// so that every digit a report shows is right: a running double sum of 500
// values drifts in the digits shown.
void Moments(const QvStatRows<QvStatCell>& cells, QvStatSummary& s) {
    long long total = 0;
    QvExactSum sum, squares;
    // The product is kept as a sum of logarithms and a sign, so that it does
    // not depend on the order of the rows and cannot overflow on the way.
    double logSum = 0.0;
    bool negative = false;
    bool zero = false;
    bool finite = true;
    // The rows past the kept ones are empty and add nothing; a cell holding
    // the empty value keeps no count.
    for (size_t r = 0; r < cells.size(); ++r) {
        const QvStatCell& cell = cells[r];
        const double x = cell.value;
        const int c = cell.count;
        if (c != 0) {
            sum.AddProduct(c, x);
            squares.AddProduct(c, x, x);
            if (x == 0.0)
                zero = true;
            logSum += c * std::log(std::fabs(x));
            if (x < 0.0 && c % 2 != 0)
                negative = !negative;
            finite = finite && std::isfinite(x);
        }
        total += c;
        if (c > 0)
            ++s.rowsWithCount;
        if (x != QvStatEmpty) {
            ++s.filledCount;
            s.lastFilledRow = int(r) + 1;
        }
    }
    s.n = total;
    s.sum = sum.Value();
    s.sumSquares = squares.Value();
    // A product above 1e100 has no root to report, whichever order the rows
    // come in.
    s.product =
        zero || logSum > 100.0 * std::log(10.0) ? 0.0 : (negative ? -1.0 : 1.0) * std::exp(logSum);
    const long long n = s.n;
    if (n < 1)
        return;
    const QvSplit mean = Normal(sum.SplitOver(double(n)));
    s.mean = mean.hi;
    s.meanRest = mean.lo;
    // Deviations from the mean, not sumSquares / n - mean², which loses
    // every digit to rounding when the values are large against their
    // spread (and can come out below 0).
    const Deviations spread(cells, double(n), s.mean, DeviationScale(cells, s.mean));
    s.variance = spread.variance.hi;
    s.varianceRest = spread.variance.lo;
    s.productRoot = s.product > 0.0 && std::isfinite(s.product) ? std::exp(logSum / n) : 0.0;
    s.sd = spread.sd.hi;
    s.sdRest = spread.sd.lo;
    s.sampleSD = spread.sampleSD.hi;
    s.sampleSDRest = spread.sampleSD.lo;
    s.meanAbsDev = spread.meanAbsDev.hi;
    s.meanAbsDevRest = spread.meanAbsDev.lo;
    // Only values near the largest double overflow the sums above; the
    // usual pass keeps its digits for every other column.
    if (finite && !(std::isfinite(s.sum) && spread.finite && std::isfinite(s.variance) &&
                    std::isfinite(s.meanAbsDev) && std::isfinite(s.sampleSD))) {
        // Worked at a scale, they keep no rests.
        s.meanRest = s.varianceRest = s.sdRest = s.sampleSDRest = s.meanAbsDevRest = 0.0;
        ScaledMoments(cells, s);
    } else if (!std::isfinite(s.variance)) {
        // A cell that holds no finite number (from a file) leaves no spread
        // to tell.
        s.variance = s.sd = s.sampleSD = 0.0;
        s.varianceRest = s.sdRest = s.sampleSDRest = 0.0;
    }
}

// P0 to P100 and the stanine bounds; nothing without observations.
void Percentiles(QvStatSummary& s, QvStatMethods methods) {
    const long long n = s.n;
    QvStatRows<double>& p = s.percentiles;
    if (n <= 0) {
        p.clear();
        return;
    }
    // Every entry is written below.
    p.resize(101);
    AscendingWalk low(s), high(s);
    if (methods.percentile == 0) {
        // The position k (n - 1) / 100 in whole hundredths: P100 is the
        // maximum, not a point a rounding short of it.
        for (int k = 0; k <= 100; ++k) {
            const long long at = k * (n - 1);
            const long long lo = at / 100, r = at % 100;
            const double vlo = low.At(lo);
            p[size_t(k)] = Between(vlo, r == 0 ? vlo : high.At(lo + 1), r);
        }
    } else {
        for (int k = 1; k < 100; ++k) {
            const double at = double(k) * double(n) / 100.0;
            const long long i = (long long)std::floor(at);
            p[size_t(k)] = at - i > 1e-7 ? high.At(i) : Middle(high.At(i), low.At(i - 1));
        }
        p[0] = s.ValueAt(0);
        p[100] = s.ValueAt(n - 1);
    }
    static constexpr int kStanines[10] = {0, 4, 11, 23, 40, 60, 77, 89, 96, 100};
    for (int i = 0; i < 10; ++i)
        s.stanineBounds[size_t(i)] = p[size_t(kStanines[i])];
}

// Min, max, range, median, quartiles and outer-third medians, from the
// ascending table and (by quartile method 2) the percentiles.
void MedianQuartiles(QvStatSummary& s, QvStatMethods methods) {
    if (s.rowsWithCount == 0)
        return;
    const QvStatRows<QvStatSortCell>& ascending = s.sorted;
    for (int i = s.filledCount - 1; i >= 0; --i) {
        if (ascending[size_t(i)].count != 0) {
            s.max = ascending[size_t(i)].value;
            break;
        }
    }
    // A row with a count of 0 holds no observation, at either end.
    s.min = s.ValueAt(0);
    s.range = s.max - s.min;
    if (s.rowsWithCount < 2) {
        // Every observation is this one value, and so is every median of
        // them; the halves of a single observation would be empty.
        s.median = s.lowerQuartile = s.upperQuartile = s.min;
        if (s.n >= 3)
            s.lowerThirdMedian = s.upperThirdMedian = s.min;
        return;
    }
    const long long n = s.n;
    long long h = n / 2;
    if (methods.quartile == 2) {
        s.median = s.percentiles[50];
        s.upperQuartile = s.percentiles[75];
        s.lowerQuartile = s.percentiles[25];
    } else {
        long long m;
        if (n % 2 == 0) {
            s.median = Middle(s.ValueAt(h), s.ValueAt(h - 1));
            m = h - 1;
        } else {
            s.median = s.ValueAt(h);
            m = h;
            if (methods.quartile == 0) {
                m = h - 1;
                h = h + 1;
            }
        }
        // Both halves hold m + 1 values: V(0) to V(m) and V(h) to V(n - 1).
        const long long q = (m + 1) / 2;
        s.lowerQuartile = (m + 1) % 2 == 0 ? Middle(s.ValueAt(q), s.ValueAt(q - 1)) : s.ValueAt(q);
        s.upperQuartile =
            n - h == 2 * q ? Middle(s.ValueAt(h + q), s.ValueAt(h + q - 1)) : s.ValueAt(h + q);
    }
    s.iqr = s.upperQuartile - s.lowerQuartile;
    // The medians of the lowest and of the highest t values; with fewer
    // than three values there are none.
    const long long t = n / 3;
    const long long u = t / 2;
    if (t == 0)
        return;
    if (t % 2 == 0) {
        s.lowerThirdMedian = Middle(s.ValueAt(u), s.ValueAt(u - 1));
        s.upperThirdMedian = Middle(s.ValueAt(n - u), s.ValueAt(n - u - 1));
    } else {
        s.lowerThirdMedian = s.ValueAt(u);
        s.upperThirdMedian = s.ValueAt(n - u - 1);
    }
}

// The value or two values that occur most often: the classes of equal
// values of the ascending table, as the frequency table without tolerance
// holds them, taken in their order.
void Mode(QvStatSummary& s) {
    if (s.n <= 0)
        return;
    const QvStatRows<QvStatSortCell>& ascending = s.sorted;
    long long best = 0;
    int k = 0;
    double first = 0.0, second = 0.0;
    auto take = [&](double value, long long count) {
        if (k == 0 || count > best) {
            best = count;
            k = 1;
            first = value;
            second = 0.0;
        } else if (count == best) {
            ++k;
            second = value;
        }
    };
    double value = ascending[0].value;
    long long count = ascending[0].count;
    for (size_t i = 1; i < ascending.size(); ++i) {
        const QvStatSortCell& e = ascending[i];
        if (std::fabs(value - e.value) > 0.0 || e.value == QvStatEmpty) {
            if (e.value != QvStatEmpty) {
                take(value, count);
                value = e.value;
                count = e.count;
            }
        } else {
            count += e.count;
        }
    }
    take(value, count);
    // Every value once, or more than two values equally often: no mode.
    if (best == 1 || k > 2)
        s.mode = QvStatMode();
    else
        s.mode = {k, first, second};
}

} // namespace

double QvStatSummary::ValueAt(long long k) const {
    if (k < 0 || k >= n)
        return QvStatEmpty;
    long long running = 0;
    for (const QvStatSortCell& s : sorted) {
        running += s.count;
        if (running > k)
            return s.value;
    }
    return QvStatEmpty;
}

void QvStatColumn::SortCells(QvStatRows<QvStatSortCell>& out) const {
    // Each text is read as a number once, not at every comparison.
    struct Key {
        double value;
        double textNumber;
        bool hasText;
        short index;
    };
    // Only the kept rows: nothing moves past an empty row without a text,
    // so the rows after them would stay where they are, at the end.
    const int held = int(std::min(m_cells.size(), size_t(Rows)));
    std::array<Key, Rows> keys;
    for (int i = 0; i < held; ++i) {
        const QvStatCell& c = m_cells[size_t(i)];
        keys[size_t(i)] = {c.value, QvParseNumber(c.text), !c.text.isEmpty(), short(i)};
    }
    const bool group = type == Group;
    // Being empty is what sets a cell after the filled ones, not the empty
    // value: a value above it is still a value.  Two cells that hold numbers
    // go by value alone: a cell keeps the text it was typed as ("2e12",
    // "1 500"), which the label reading takes for another number.
    auto movesPast = [group](const Key& t, const Key& e) {
        const bool tEmpty = t.value == QvStatEmpty, eEmpty = e.value == QvStatEmpty;
        if (tEmpty != eEmpty)
            return tEmpty;
        if (t.value > e.value)
            return true;
        if (group || !tEmpty)
            return false;
        return e.hasText && e.textNumber < t.textNumber;
    };
    // Insertion from the back: stable, and quick on a column already in
    // order.
    for (int i = held - 2; i >= 0; --i) {
        const Key t = keys[size_t(i)];
        int j = i + 1;
        for (; j < held && movesPast(t, keys[size_t(j)]); ++j)
            keys[size_t(j - 1)] = keys[size_t(j)];
        keys[size_t(j - 1)] = t;
    }
    out.SetBlank(QvStatSortCell());
    out.resize(size_t(held));
    for (int i = 0; i < held; ++i) {
        QvStatSortCell& s = out[size_t(i)];
        const QvStatCell& c = m_cells[size_t(keys[size_t(i)].index)];
        s.value = c.value;
        s.count = c.count;
        s.text = c.text;
        s.row = keys[size_t(i)].index;
    }
}

void QvStatColumn::Recompute(QvStatMethods methods) const {
    // From nothing, but into the tables' room already held.
    QvStatRows<QvStatSortCell> sorted = std::move(m_stats.sorted);
    QvStatRows<double> percentiles = std::move(m_stats.percentiles);
    m_stats = QvStatSummary();
    m_stats.sorted = std::move(sorted);
    m_stats.percentiles = std::move(percentiles);
    m_statsMethods = methods;
    m_statsGroup = type == Group;
    m_statsFresh = true;
    if (m_statsGroup) {
        RecomputeGrouped(methods);
        return;
    }
    Moments(m_cells, m_stats);
    SortCells(m_stats.sorted);
    Percentiles(m_stats, methods);
    MedianQuartiles(m_stats, methods);
    Mode(m_stats);
}
