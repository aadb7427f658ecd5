// The frequency and class tables of a column: distinct values
// with their total counts, running totals, or classes of a width.  Entries
// in use come first; the first entry holding the empty value ends them.
#include "statistics/stat_column.h"

#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

QvStatClass ClassOf(const QvStatCell& c) {
    return {c.value, c.count, c.text};
}

// 1, 2 and 5 in each decade.
constexpr double kNiceWidths[] = {
    0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01,    0.02,    0.05,    0.1,  0.2,  0.5,
    1,      2,      5,      10,    20,    50,    100,     200,     500,     1000, 2000, 5000,
    10000,  20000,  50000,  1e5,   2e5,   5e5,   1000000, 2000000, 5000000, 1e7};
// What no width reaches.
constexpr double kStopWidth = 9e99;

// The first nice width not below w.  Past 10^7 the widths go on in 1, 2
// and 5: data spread wider than that would otherwise fall in one class
// 9e99 wide, a histogram without bars.
double NiceWidthFrom(double w) {
    for (double nice : kNiceWidths)
        if (!(nice < w))
            return nice;
    if (!std::isfinite(w))
        return kStopWidth;
    const double decade = std::pow(10.0, std::floor(std::log10(w)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (!(m * decade < w) && std::isfinite(m * decade))
            return m * decade;
    return kStopWidth;
}

} // namespace

int QvStatColumn::BuildFrequencyTable(double tolerance) {
    int classes = 0;
    if (type == Group) {
        // Of the cells as typed, not of the midpoints the statistics take.
        QvStatRows<QvStatSortCell> ascending;
        SortCells(ascending);
        const bool anyCount = std::any_of(m_cells.begin(), m_cells.end(),
                                          [](const QvStatCell& c) { return c.count > 0; });
        classes = FrequencyTableOf(ascending, anyCount, tolerance);
    } else {
        const QvStatSummary& s = Stats();
        classes = FrequencyTableOf(s.sorted, s.rowsWithCount > 0, tolerance);
    }
    m_frequencyTable = true;
    return classes;
}

int QvStatColumn::FrequencyTableOf(const QvStatRows<QvStatSortCell>& ascending, bool anyCount,
                                   double tolerance) {
    m_classes.clear();
    int g = 0;
    if (!anyCount)
        return 1;
    m_classes[0] = ClassOf(ascending[0]);
    double first = ascending[0].value;
    // The entries past the ascending table's are empty and start nothing.
    for (size_t i = 1; i < ascending.size(); ++i) {
        const QvStatSortCell& e = ascending[i];
        // Measured from the first value of the class, not the previous one,
        // so a class never spans more than the tolerance.
        if (std::fabs(first - e.value) > tolerance || e.value == QvStatEmpty) {
            if (e.value != QvStatEmpty) {
                m_classes[size_t(++g)] = ClassOf(e);
                first = e.value;
            }
        } else {
            m_classes[size_t(g)].count += e.count;
        }
    }
    return g + 1;
}

void QvStatColumn::BuildCumulativeFrequencyTable(double tolerance) {
    BuildFrequencyTable(tolerance);
    long long running = 0;
    for (QvStatClass& c : m_classes) {
        if (c.value == QvStatEmpty)
            continue;
        running += c.count;
        c.count = running;
    }
    // The counts are no longer frequencies.
    m_frequencyTable = false;
}

QvStatColumn::ClassSpan QvStatColumn::GroupByWidth(double w) {
    const QvStatSummary& s = Stats();
    m_classes.clear();
    m_frequencyTable = false;
    if (!(w > 0.0) || !std::isfinite(w) || s.rowsWithCount == 0)
        return {};
    return FillClasses(std::floor(s.min / w) * w - w / 2, w, false, s.max);
}

QvStatColumn::ClassSpan QvStatColumn::GroupByCount(int classCount) {
    const QvStatSummary& s = Stats();
    const double w =
        NiceWidthFrom(s.range == 0.0 || classCount < 2 ? 1.0 : s.range / (classCount - 1));
    m_classes.clear();
    m_frequencyTable = false;
    if (classCount < 1 || s.rowsWithCount == 0)
        return {};
    return FillClasses(std::floor(s.min / w) * w - w / 2, w, true, s.max);
}

QvStatColumn::ClassSpan QvStatColumn::FillClasses(double start, double w, bool includeMax,
                                                  double max) {
    // A value this close to a bound is on it: bounds are computed, and
    // 0.0095 must open the class at 0.0095 whatever the last bits say.
    const double tol = 1e-9 * w;
    // Each bound from the start, not by adding widths, which drifts.
    auto opens = [&](double k) {
        const double bound = start + k * w;
        return includeMax ? bound <= max + tol : bound < max - tol;
    };
    ClassSpan span{start, w, 0.0};
    if (opens(Rows)) {
        // The values need more classes than the table holds: as many as
        // there are bounds up to the largest value.
        const double gap = (max - start) / w;
        span.needed = std::max(double(Rows + 1), includeMax ? std::floor(gap) + 1 : std::ceil(gap));
        return span;
    }
    // A bound is the number its text shows where that text holds it: each
    // class then starts exactly where the one before it ends as read back
    // from its upper bound's text (13.1, not 13.100000000000001).
    auto shown = [&](double bound, const QString& text) {
        const double read = QvStoredTextToNumber(text);
        return std::fabs(read - bound) <= tol ? read : bound;
    };
    int made = 0;
    for (; made < Rows; ++made) {
        if (!opens(made))
            break;
        QvStatClass& c = m_classes[size_t(made)];
        const double lower = start + made * w;
        c.value =
            shown(lower, made == 0 ? QvFormatNumberPlain(lower) : m_classes[size_t(made - 1)].text);
        c.count = 0;
        c.text = QvFormatNumberPlain(start + (made + 1) * w);
    }
    for (const QvStatCell& cell : m_cells) {
        if (cell.count == 0)
            continue;
        const double x = cell.value + tol;
        int above = 0;
        while (above < made && !(m_classes[size_t(above)].value > x))
            ++above;
        // Past the classes made: the next entry holds the empty value, above
        // any value but the largest; with all 500 made there is none.
        if (above == made && (made == Rows || !(QvStatEmpty > x)))
            continue;
        if (above > 0)
            m_classes[size_t(above - 1)].count += cell.count;
    }
    span.needed = made;
    return span;
}

double QvStatColumn::NiceClassWidth(double low, double high, int classCount) {
    const double q = (high - low) / classCount;
    if (!(q > 0.0))
        return 0.0;
    return NiceWidthFrom(q);
}

void QvStatColumn::GroupByClasses(const QvStatRows<QvStatSortCell>& source) {
    // Past the source's entries every entry is its blank, the same as an
    // entry past the table's when it is empty; a table never sorted has
    // another, so then every entry is copied.
    const QvStatSortCell& blank = source.blank();
    const bool blankIsEmpty = blank.value == QvStatEmpty && blank.text.isEmpty();
    const size_t copied = blankIsEmpty ? std::min(source.size(), size_t(Rows)) : size_t(Rows);
    m_classes.clear();
    int other = -1;
    for (size_t i = 0; i < copied; ++i) {
        QvStatClass& c = m_classes[i];
        c.value = source[i].value;
        c.count = 0;
        c.text = source[i].text;
        if (other < 0 && c.value == QvStatEmpty)
            other = int(i);
    }
    if (other < 0 && copied < size_t(Rows))
        other = int(copied);
    // The entry after the last class collects what falls in no class.
    if (other >= 0)
        m_classes[size_t(other)].text = QStringLiteral("Other");
    const QvStatRows<QvStatClass>& table = m_classes;
    for (const QvStatCell& cell : m_cells) {
        if (cell.count == 0)
            continue;
        const double x = cell.value;
        int above = 0;
        while (above < Rows && !(table[size_t(above)].value > x))
            ++above;
        if (above == Rows)
            continue;
        if (above > 0 && x < QvStoredTextToNumber(table[size_t(above - 1)].text))
            m_classes[size_t(above - 1)].count += cell.count;
        else if (other >= 0)
            m_classes[size_t(other)].count += cell.count;
    }
    if (other >= 0 && table[size_t(other)].count == 0)
        m_classes[size_t(other)].text.clear();
    m_frequencyTable = false;
}
