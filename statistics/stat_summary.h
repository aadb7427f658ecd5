#pragma once
// The one-variable statistics of a column, worked out together from its
// cells, and the methods its quartiles and percentiles are taken by.
#include "settings/stat_options.h"
#include "statistics/stat_cell.h"
#include "statistics/stat_rows.h"

#include <array>

// How the quartiles and percentiles are taken.  The program-wide options
// are the usual choice; a caller may ask for others.
struct QvStatMethods {
    // 0 the median is left out of both halves, 1 it is in both, 2 the
    // quartiles and median are P25, P75 and P50.
    int quartile = 0;
    // 0 interpolated, any other value discrete.
    int percentile = 0;

    // The options the user chose (g_nQuartileMethod, g_nPercentileMethod).
    static QvStatMethods Current() { return {g_nQuartileMethod, g_nPercentileMethod}; }
    friend bool operator==(const QvStatMethods&, const QvStatMethods&) = default;
};

// Weighted by the cells' counts: a row of count c stands for c equal
// observations.  A group column's are those of its class midpoints weighted
// by the class counts, with the class bounds as min and max.
struct QvStatSummary {
    // The sum of the counts, which 500 cells of up to 2^31 - 1 each can
    // take beyond an int.
    long long n = 0;
    int rowsWithCount = 0; // a group column: its classes
    int filledCount = 0;   // rows with a value
    int lastFilledRow = 0; // 1-based; 0 when no row has a value
    // A group column's findings about its classes.
    bool groupNoCounts = false;
    bool groupGap = false;
    bool groupOverlap = false;
    bool groupUnevenWidth = false;
    double sum = 0.0;
    double sumSquares = 0.0;
    double mean = 0.0;
    double variance = 0.0;
    double sd = 0.0;
    double sampleSD = 0.0;
    double meanAbsDev = 0.0;
    // What the roundings of the mean and of the spreads above left off,
    // from their sums kept to the last bit (0 where those were not kept):
    // a report decides by them the last digit a double leaves in doubt.
    double meanRest = 0.0;
    double varianceRest = 0.0;
    double sdRest = 0.0;
    double sampleSDRest = 0.0;
    double meanAbsDevRest = 0.0;
    // The product of the values and its n-th root; both 0 when the product
    // is 0, above 1e100, or (the root) not positive.
    double product = 0.0;
    double productRoot = 0.0;
    double min = 0.0;
    double max = 0.0;
    double range = 0.0;
    double median = 0.0;
    double lowerQuartile = 0.0;
    double upperQuartile = 0.0;
    double iqr = 0.0;
    // The medians of the lowest and of the highest third of the values.
    double lowerThirdMedian = 0.0;
    double upperThirdMedian = 0.0;
    QvStatMode mode;
    // P0 to P100 while there are observations; none (every entry 0) without.
    QvStatRows<double> percentiles;
    // The percentiles at 0, 4, 11, 23, 40, 60, 77, 89, 96 and 100.
    std::array<double, 10> stanineBounds{};
    // The ascending table the statistics were taken from: as many entries
    // as the column keeps cells, values ascending and stable, then the
    // empty cells, labels among them ordered by the number their texts read
    // as.  A group column's holds each class's midpoint, count and upper
    // bound (while some class has a count).
    QvStatRows<QvStatSortCell> sorted;

    // The value at 0-based position k of the ascending order in which every
    // entry is repeated count times; the empty value outside 0 to n - 1.
    double ValueAt(long long k) const;
};
