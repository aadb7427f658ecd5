// The statistics of a group column: each cell a class (lower bound as
// value, upper bound as text, frequency as count), replaced by its midpoint.
#include "statistics/stat_column.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// Widths are differences of typed bounds, which the binary doubles do not
// hold exactly: 1.6 - 1.5 and 1.7 - 1.6 differ in the last bits.  Equal
// to nine significant digits of the bounds is equal.
bool SameWidth(double width, double first, double lo, double hi) {
    const double scale = std::max({std::fabs(lo), std::fabs(hi), std::fabs(first)});
    return std::fabs(width - first) <= 1e-9 * scale;
}

} // namespace

void QvStatColumn::RecomputeGrouped(QvStatMethods methods) const {
    QvStatSummary& g = m_stats;
    g.groupNoCounts = true;
    QvStatRows<QvStatSortCell>& sorted = g.sorted;
    SortCells(sorted);
    int classCount = 0;
    for (size_t r = 0; r < m_cells.size(); ++r) {
        if (m_cells[r].value != QvStatEmpty)
            g.lastFilledRow = int(r) + 1;
    }
    for (QvStatSortCell& s : sorted) {
        if (s.value == QvStatEmpty)
            continue;
        ++classCount;
        // A class cannot hold fewer than no observations.
        s.count = std::max(s.count, 0);
        if (s.count > 0)
            g.groupNoCounts = false;
    }

    if (!g.groupNoCounts) {
        double width = 0.0;
        double previousHi = 0.0;
        for (int i = 0; i < classCount; ++i) {
            QvStatSortCell& s = sorted[size_t(i)];
            const double lo = s.value;
            double hi = QvStoredTextToNumber(s.text);
            if (hi == QvStatEmpty) {
                if (i + 1 < classCount)
                    hi = std::as_const(sorted)[size_t(i + 1)].value;
                else
                    // A lone class without an upper bound has no width.
                    hi = i > 0 ? lo + width : lo;
            }
            if (i > 0) {
                if (lo > previousHi)
                    g.groupGap = true;
                else if (lo < previousHi)
                    g.groupOverlap = true;
            }
            s.text = QvFormatNumberPlain(hi);
            s.value = (hi + lo) / 2;
            if (i == 0) {
                g.min = lo;
                width = hi - lo;
            } else if (!SameWidth(hi - lo, width, lo, hi)) {
                g.groupUnevenWidth = true;
            }
            previousHi = hi;
        }
        g.max = previousHi;
        g.range = g.max - g.min;
    }

    // The midpoints, weighted by the class counts, as a column of numbers.
    auto work = std::make_unique<QvStatColumn>();
    for (size_t i = 0; i < sorted.size(); ++i) {
        const QvStatSortCell& s = std::as_const(sorted)[i];
        work->SetCell(i, {s.value, std::max(s.count, 0), s.text});
    }
    const QvStatSummary& w = work->Stats(methods);
    g.n = w.n;
    g.rowsWithCount = w.rowsWithCount;
    g.filledCount = w.filledCount;
    g.sum = w.sum;
    g.sumSquares = w.sumSquares;
    g.mean = w.mean;
    g.variance = w.variance;
    g.sd = w.sd;
    g.sampleSD = w.sampleSD;
    g.meanAbsDev = w.meanAbsDev;
    g.meanRest = w.meanRest;
    g.varianceRest = w.varianceRest;
    g.sdRest = w.sdRest;
    g.sampleSDRest = w.sampleSDRest;
    g.meanAbsDevRest = w.meanAbsDevRest;
    g.product = w.product;
    g.productRoot = w.productRoot;
    g.median = w.median;
    g.lowerQuartile = w.lowerQuartile;
    g.upperQuartile = w.upperQuartile;
    g.iqr = w.iqr;
    g.lowerThirdMedian = w.lowerThirdMedian;
    g.upperThirdMedian = w.upperThirdMedian;
    g.mode = w.mode;
    g.percentiles = w.percentiles;
    g.stanineBounds = w.stanineBounds;
}
