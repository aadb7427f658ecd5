#pragma once
// What the line graph, the scatter graph and the residuals graph share:
// the names and calls their curve formulas are made of, the curves those
// formulas give, the pairs of columns, and the walk along a column's rows
// that joins its points.
#include "platform/gdi_types.h"
#include "statistics/stat_column.h"
#include "statistics/stat_properties.h"

#include <QString>

#include <array>
#include <initializer_list>

class QvStatData;

// The name by which a formula reads a column: its symbol, else its letter
// ("@" for the row numbers).
QString QvStatFormulaName(QvStatData& data, int column);

// "(name(a,b,...))" with the formula language's list separator between the
// arguments.
QString QvStatCallText(const char* name, std::initializer_list<QString> args, QChar separator);

// Fills `out` with the cells a second curve's formula gives, rows 0 to 499
// evaluated with target column 0; a restart request leaves its row empty.
// A formula that does not compile gives an empty column.
void QvEvaluateCurve(QvStatData& data, const QString& formula, QvStatColumn& out);

// Whether a column holds values; a column without any has no extent, its
// zeros being no values.
bool QvColumnHasValues(const QvStatColumn& c);

// Pairs of columns, x and y, from the entries of dc other than -1 taken two
// by two in slot order; an odd one out is no pair.
struct QvStatPairs {
    int count = 0;
    std::array<int, 5> x{};
    std::array<int, 5> y{};
    // One data column, plotted against the row numbers (residuals only).
    bool singleColumn = false;
};
QvStatPairs QvPackPairs(const QvStatProperties& p, bool allowSingle);

// The 0-based row of the last cell holding a value in both columns (in
// `y` alone when x is null); -1 when there is none.
int QvLastPairedRow(const QvStatColumn* x, const QvStatColumn& y);

// Walks rows 0 to 499 into runs of points: pointOf(row, point) answers -1
// for a gap, which ends the run unless fillGaps, 0 for a value without a
// position (left out; the run goes on) and 1 for a point.  flush(points, n)
// gets each run of at least one point.
template <class PointOf, class Flush>
void QvStatWalkRuns(bool fillGaps, CPoint* points, PointOf pointOf, Flush flush) {
    int n = 0;
    for (int r = 0; r < QvStatColumn::Rows; ++r) {
        CPoint at;
        const int kind = pointOf(r, at);
        if (kind < 0) {
            if (!fillGaps) {
                if (n > 0)
                    flush(points, n);
                n = 0;
            }
            continue;
        }
        if (kind > 0)
            points[n++] = at;
    }
    if (n > 0)
        flush(points, n);
}
