// The series, pairs, curve formulas and limits of the line, scatter and
// residuals graphs.
#include "statgraphs/stat_xy_graphs.h"

#include "statgraphs/stat_freq_graphs.h"
#include "statistics/stat_data.h"
#include "statistics/stat_formula.h"
#include "text/number_text.h"

#include <algorithm>

namespace {

// E marks an empty cell and seeds the running extents.
constexpr double E = QvStatEmpty;

// As the column's getters do: a repaint of unchanged data sorts nothing.
void Refresh(QvStatColumn& c) {
    // Recalculates only when marked dirty, then clears the mark so the next call does nothing.
    if (c.dirty) {
        c.Recalc();
        c.dirty = 0;
    }
}

bool HasValues(const QvStatColumn& c) {
    // A column with values needs both rows in use and a positive count.
    return c.rowsWithCount > 0 && c.n > 0;
}

} // namespace

// The column's symbol wins. Otherwise the row-number column is "@" and a lettered column is its
// letter (column 2 gives "C"); anything else gives an empty string.
QString QvStatFormulaName(QvStatData& data, int column) {
    const QvStatColumn* c = data.Column(column);
    if (c && !c->symbol.isEmpty())
        return c->symbol;
    if (column == QvStatData::RowNumberColumn)
        return QStringLiteral("@");
    return column >= 0 && column < QvStatData::Lettered ? QString(QChar(u'A' + column)) : QString();
}

// Example: "mpa" with A and 3 and a comma gives "(mpa(A,3))"; the outer parentheses wrap the whole
// call.
QString QvStatCallText(const char* name, std::initializer_list<QString> args, QChar separator) {
    QString text = QStringLiteral("(") + QLatin1String(name) + QStringLiteral("(");
    bool first = true;
    for (const QString& arg : args) {
        if (!first)
            text += separator;
        text += arg;
        first = false;
    }
    return text + QStringLiteral("))");
}

QString QvLineCurveFormula(int smoothing, const QString& column, int cycleLen, int regType,
                           QChar separator) {
    // An empty result means no curve: QvEvaluateCurve leaves its output cleared.
    switch (smoothing) {
    case QvSmoothMovingAverage:
        // A moving average needs a cycle of at least one row.
        if (cycleLen < 1)
            return {};
        return QvStatCallText("mpa", {column, QvFormatNumberPlain(cycleLen)}, separator);
    case QvSmoothSeasonalised:
        // A cycle of one row has no seasons; none divides by zero.
        if (cycleLen < 2)
            return {};
        return QvStatCallText("seasonalise", {column, QvFormatNumberPlain(cycleLen)}, separator);
    // The prediction regresses the column on the row number "@" with the chosen regression type.
    case QvSmoothPredicted:
        return QvStatCallText(
            "predicty", {QStringLiteral("@"), column, QvFormatNumberPlain(regType)}, separator);
    default:
        return {};
    }
}

// An empty x falls back to "@", giving residuals against the row number.
QString QvResidualFormula(const QString& x, const QString& y, int regType, QChar separator) {
    return QvStatCallText("residualy",
                          {x.isEmpty() ? QStringLiteral("@") : x, y, QvFormatNumberPlain(regType)},
                          separator);
}

// Takes one entry per dc slot in use, even when the column is missing, so columns and series stay
// aligned. x covers row numbers up to one past the last non-empty row; xmin is never narrowed, so
// x starts at 0. y covers the min and max of columns with values.
QvLinePlan QvPlanLine(QvStatData& data) {
    const QvStatProperties& p = data.properties;
    QvLinePlan plan;
    double xmin = E, xmax = -E, ymin = E, ymax = -E;
    for (int column : p.dc) {
        if (column == -1)
            continue;
        QvStatColumn* c = data.Column(column);
        plan.columns[size_t(plan.seriesCount)] = column;
        plan.series[size_t(plan.seriesCount++)] = c;
        if (!c)
            continue;
        Refresh(*c);
        const int last = QvLastPairedRow(nullptr, *c);
        // An empty column's −1 counts as row 0, so xmax is at least 1. Example: last row 9 gives
        // 10.
        xmax = std::max(xmax, double(std::max(last, 0) + 1));
        // A column without values has no extent: its zeros are no values.
        if (!HasValues(*c))
            continue;
        ymin = std::min(ymin, c->min);
        ymax = std::max(ymax, c->max);
        plan.hasData = true;
    }
    plan.xmin = xmin == E ? 0.0 : xmin;
    plan.ymin = ymin == E ? 0.0 : ymin;
    plan.xmax = xmax == -E ? 1.0 : xmax;
    plan.ymax = ymax == -E ? 1.0 : ymax;
    QvApplyFixedLimits(p, plan.hasData, plan.xmin, plan.xmax, plan.ymin, plan.ymax);
    return plan;
}

// Clears out, compiles the formula and evaluates it on every row. Rows giving the restart value
// are left empty. Marking out dirty makes the next Refresh recompute its statistics.
void QvEvaluateCurve(QvStatData& data, const QString& formula, QvStatColumn& out) {
    out.Clear();
    QvStatFormula f;
    f.SetText(formula);
    // A text not read whole would give a curve of something else.
    if (formula.isEmpty() || f.Compile() != QvStatFormula::kRead)
        return;
    for (int r = 0; r < QvStatColumn::Rows; ++r) {
        const QvStatCell cell = f.Evaluate(&data, r, 0);
        if (cell.value != QvStatRestartValue)
            out.SetCell(size_t(r), cell);
    }
    // Row 0 made room in column A, the nominal target, which a curve does
    // not fill.
    data.columns[0].cells.shrink_to_fit();
    out.MarkDirty();
}

// Collects the columns in use in slot order. With allowSingle, a lone column is plotted against
// row numbers. Otherwise neighbouring columns pair as x and y, up to 5 pairs, and an odd last
// column stays unpaired. Example: A, B, C give one pair, (A, B).
QvStatPairs QvPackPairs(const QvStatProperties& p, bool allowSingle) {
    std::array<int, QvStatProperties::Series> used{};
    int count = 0;
    for (int column : p.dc) {
        if (column != -1)
            used[size_t(count++)] = column;
    }
    QvStatPairs pairs;
    if (allowSingle && count == 1) {
        pairs.singleColumn = true;
        pairs.count = 1;
        pairs.x[0] = QvStatData::RowNumberColumn;
        pairs.y[0] = used[0];
        return pairs;
    }
    for (int j = 0; j + 1 < count && pairs.count < 5; j += 2) {
        pairs.x[size_t(pairs.count)] = used[size_t(j)];
        pairs.y[size_t(pairs.count)] = used[size_t(j + 1)];
        ++pairs.count;
    }
    return pairs;
}

// Searches up from the last row. A null x means only y must have a value. Returns −1 when no row
// qualifies.
int QvLastPairedRow(const QvStatColumn* x, const QvStatColumn& y) {
    for (int r = QvStatColumn::Rows - 1; r >= 0; --r) {
        if (y.cells[size_t(r)].value != E && (!x || x->cells[size_t(r)].value != E))
            return r;
    }
    return -1;
}

// The first pair sets the limits; later pairs only widen them, and only with columns that have
// values.
QvXYLimits QvPlanScatter(QvStatData& data, const QvStatPairs& pairs) {
    const QvStatProperties& p = data.properties;
    QvXYLimits l;
    for (int j = 0; j < pairs.count; ++j) {
        QvStatColumn* x = data.Column(pairs.x[size_t(j)]);
        QvStatColumn* y = data.Column(pairs.y[size_t(j)]);
        if (!x || !y)
            continue;
        Refresh(*x);
        Refresh(*y);
        const bool hasX = HasValues(*x), hasY = HasValues(*y);
        if (j == 0) {
            if (hasX) {
                l.xmin = x->min;
                l.xmax = x->max;
            }
            if (hasY) {
                l.ymin = y->min;
                l.ymax = y->max;
            }
            // The row numbers reach as far as the other column's values.
            if (pairs.x[0] == QvStatData::RowNumberColumn)
                l.xmax = QvLastPairedRow(nullptr, *y) + 2;
            if (pairs.y[0] == QvStatData::RowNumberColumn)
                l.ymax = QvLastPairedRow(nullptr, *x) + 2;
            if (!hasX && !hasY) {
                double xmin = l.xmin, xmax = l.xmax, ymin = l.ymin, ymax = l.ymax;
                QvApplyFixedLimits(p, false, xmin, xmax, ymin, ymax);
                l = {xmin, xmax, ymin, ymax};
            }
            continue;
        }
        // A column without values adds no extent.
        if (hasX) {
            l.xmin = std::min(l.xmin, x->min);
            l.xmax = std::max(l.xmax, x->max);
        }
        if (hasY) {
            l.ymin = std::min(l.ymin, y->min);
            l.ymax = std::max(l.ymax, y->max);
        }
    }
    return l;
}

// Finds the pairs, allowing one column against row numbers. Each pair's residuals are evaluated
// into plan.residuals[j], which is created on first use and reused by later calls. x covers the x
// maximum or the row count; y covers the residuals. hasData comes from the x columns only, and
// xmin stays at 0.
void QvPlanResidual(QvStatData& data, QvResidualPlan& plan) {
    const QvStatProperties& p = data.properties;
    plan.pairs = QvPackPairs(p, true);
    // The formula's own list separator is used, so the built text compiles.
    const QChar separator = QChar(uchar(QvStatFormula().listSeparator));
    double xmin = E, xmax = -E, ymin = E, ymax = -E;
    plan.hasData = false;
    for (int j = 0; j < plan.pairs.count; ++j) {
        const int xi = plan.pairs.x[size_t(j)], yi = plan.pairs.y[size_t(j)];
        QvStatColumn* x = data.Column(xi);
        QvStatColumn* y = data.Column(yi);
        if (!plan.residuals[size_t(j)])
            plan.residuals[size_t(j)] = std::make_unique<QvStatColumn>();
        QvStatColumn& work = *plan.residuals[size_t(j)];
        // The residuals are cleared so that a missing column leaves none from an earlier call.
        if (!x || !y) {
            work.Clear();
            plan.last[size_t(j)] = 0;
            continue;
        }
        Refresh(*x);
        Refresh(*y);
        // −1 (no paired row) is kept at 0.
        plan.last[size_t(j)] = std::max(QvLastPairedRow(x, *y), 0);
        const QString sx = plan.pairs.singleColumn ? QString() : QvStatFormulaName(data, xi);
        QvEvaluateCurve(
            data, QvResidualFormula(sx, QvStatFormulaName(data, yi), p.RegType, separator), work);
        Refresh(work);
        // A row-number x reaches one past the last paired row. An x column without values gives
        // −E, which leaves xmax unchanged.
        xmax = std::max(xmax, xi == QvStatData::RowNumberColumn ? double(plan.last[size_t(j)] + 1)
                              : HasValues(*x)                   ? x->max
                                                                : -E);
        if (HasValues(work)) {
            ymin = std::min(ymin, work.min);
            ymax = std::max(ymax, work.max);
        }
        plan.hasData = plan.hasData || HasValues(*x);
    }
    QvXYLimits& l = plan.limits;
    l.xmin = xmin == E ? 0.0 : xmin;
    l.ymin = ymin == E ? 0.0 : ymin;
    l.xmax = xmax == -E ? 1.0 : xmax;
    l.ymax = ymax == -E ? 1.0 : ymax;
    QvApplyFixedLimits(p, plan.hasData, l.xmin, l.xmax, l.ymin, l.ymax);
}
