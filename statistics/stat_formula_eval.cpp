// Running a column formula's program for one row: operands, the shared
// operators and functions, and the statistics functions.
#include "graphs/function_rules.h"
#include "statistics/normal_integral.h"
#include "statistics/stat_data.h"
#include "statistics/stat_fit.h"
#include "statistics/stat_formula.h"
#include "text/number_text.h"

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace {

// Short names: E is an empty cell's value and S the undefined value. Both are compared by equality
// throughout this file.
constexpr double E = QvStatEmpty;
constexpr double S = QvUndefinedValue;
constexpr int Rows = QvStatColumn::Rows;

bool IsLettered(int code) {
    return code >= 0 && code < QvStatData::Lettered;
}

// Unlike IsLettered, this also accepts the row-number column, as m_stats's static_assert ties
// ColumnCount to 27 entries.
bool IsColumn(int code) {
    return code >= 0 && code < QvStatData::ColumnCount;
}

// v truncated towards 0 and kept within lo to hi; lo for what is no
// number.
int Truncate(double v, int lo, int hi) {
    // The negated comparisons send a NaN to lo. For example, Truncate(2.9, 0, 10) is 2,
    // Truncate(-2.9, -5, 5) is -2, and Truncate(1e20, 0, 1000000) is 1000000.
    if (!(v >= lo))
        return lo;
    if (!(v <= hi))
        return hi;
    return int(v);
}

// A spread this small against the mean is rounding, not data.
bool NoSpread(double sd, double mean) {
    // For a mean of 1, any sd at or below 1e-13 counts as none, and so does a NaN sd.
    return !(sd > 1e-13 * std::fabs(mean)) || sd == 0.0;
}

} // namespace

QvStatFormula::Arg QvStatFormula::Pop() {
    Arg a;
    // The code is read before the pop; with an empty stack it is -1.
    a.code = m_stack.IsEmpty() ? -1 : m_stack.GetTopCode();
    a.value = m_stack.PopValue();
    return a;
}

void QvStatFormula::Push(double value, int code) {
    m_stack.PushValue(value);
    // Only a code other than -1 is recorded on the top. The text is always cleared, so the value
    // carries no text from before.
    if (code != -1)
        m_stack.SetTopCode(code);
    m_stack.SetTopText(QString());
}

void QvStatFormula::Push(double value, const QString& text) {
    m_stack.PushValue(value);
    m_stack.SetTopText(text);
}

void QvStatFormula::Forget(Run& run, const Arg& column) {
    // Undoes one counted empty read when the argument came straight from a column and was empty.
    // For example, with SORTCOL(A) in a row where A is empty, the count returns to 0 and the
    // sorted entry stands.
    if (IsColumn(column.code) && column.value == E && run.emptyReads > 0)
        --run.emptyReads;
}

QvStatCell QvStatFormula::Evaluate(QvStatData* data, int row, int target) {
    QvStatCell result;
    // A row outside the column gives a default cell and touches nothing.
    if (!data || row < 0 || row >= Rows)
        return result;
    // Leftovers from an earlier row that failed part-way are dropped.
    while (!m_stack.IsEmpty())
        m_stack.PopValue();
    // Row 0 starts a column fill, which writes the target in every row: its
    // room is made now, so that the later rows allocate nothing.
    if (row == 0 && target >= 0 && target < QvStatData::ColumnCount)
        data->columns[size_t(target)].ReserveRows(Rows);
    // The cached summaries belong to one fill of one data set, so they are dropped at row 0 or
    // when the data changes.
    if (row == 0 || data != m_statsOf) {
        m_stats.fill(nullptr);
        m_statsOf = data;
    }
    Run run{data, row, target, 0};
    const double k = QvAngleFactor(angleUnit);
    // A right angle in the current unit, e.g. 90 in degrees, or 100 in grads.
    const double quarter = angleUnit == 1 ? std::numbers::pi / 2 : angleUnit == 2 ? 100.0 : 90.0;

    // m_entry is a member so that Work can find the columns of the entry being run.
    for (m_entry = 1; m_entry < kProgram && program[m_entry].code != TokEnd; ++m_entry) {
        const QvFunctionToken& entry = program[m_entry];
        const int code = entry.code;
        const int column = ColumnOf(code);
        if (column >= 0) {
            const double v = data->columns[size_t(column)].Cell(size_t(row)).value;
            // The value carries its column, so the statistics functions can tell a column argument
            // from a computed one.
            Push(v, column);
            if (v == E)
                ++run.emptyReads;
            continue;
        }
        switch (code) {
        case TokNumber:
            Push(entry.value);
            break;
        case TokPi:
            Push(kPi);
            break;
        case StatTokMissing:
            Push(QvStatMissingValue, StatTokMissing);
            break;
        case TokAsin: {
            // Out of range it is the nearer end of the range, not undefined.
            const double v = Pop().value;
            // For example, ASIN(1.5) in degrees gives 90, and ASIN(-2) gives -90.
            if (v == E)
                Push(E);
            else if (std::fabs(v) >= 1.0)
                Push(QvKeepNoValue(v > 0.0 ? quarter : -quarter, v));
            else
                Push(QvApplyFunction(TokAsin, v, k));
            break;
        }
        case TokAcos: {
            const double v = Pop().value;
            if (v == E)
                Push(E);
            else if (v == 0.0)
                Push(quarter);
            else if (v >= 1.0)
                Push(QvKeepNoValue(0.0, v));
            else if (v <= -1.0)
                Push(QvKeepNoValue(2 * quarter, v));
            else
                Push(QvApplyFunction(TokAcos, v, k));
            break;
        }
        default:
            if (QvIsOperator(code)) {
                // The right operand is on top, so it is popped first. An empty operand makes the
                // result empty.
                const double b = Pop().value, a = Pop().value;
                Push(a == E || b == E ? E : QvApplyOperator(code, a, b));
            } else if (QvIsFunction(code)) {
                const double v = Pop().value;
                Push(v == E ? E : QvApplyFunction(code, v, k));
            } else if (code >= StatFisher) {
                RunStatistics(code, run);
            }
            // Brackets, separators and relations do nothing.
            break;
        }
    }

    // The value left on top is the row's result, together with its text.
    result.text = m_stack.GetTopText();
    result.value = m_stack.PopValue();
    // An operation without a finite value (EXP(800)-EXP(800)) is undefined,
    // never a NaN or infinity in a cell.
    if (!std::isfinite(result.value))
        result.value = S;
    // Only a non-empty value counts as one.
    result.count = result.value != E ? 1 : 0;
    // Any empty cell read in this row and not forgotten by a function blanks the result, even
    // where the operations gave a value.
    if (run.emptyReads > 0) {
        result.value = E;
        result.count = 0;
    }
    return result;
}

void QvStatFormula::RunStatistics(int code, Run& run) {
    QvStatData& data = *run.data;
    const int row = run.row;
    switch (code) {
    case StatFisher: {
        const double x = Pop().value;
        // This is the inverse hyperbolic tangent: FISHER(0.5) is ln(3)/2, about 0.549. Values
        // outside (-1, 1) are undefined.
        Push(x == E ? E : x <= -1.0 || x >= 1.0 ? S : std::log((1.0 + x) / (1.0 - x)) / 2.0);
        break;
    }
    case StatNormP:
    case StatNormQ:
    case StatNormPdf: {
        const double z = Pop().value;
        if (z == E)
            Push(E);
        else
            Push(QvKeepNoValue(code == StatNormP   ? QvNormalLowerTail(z)
                               : code == StatNormQ ? QvNormalUpperTail(z)
                                                   : QvNormalDensity(z),
                               z));
        break;
    }
    case StatZScore:
    case StatDeviation: {
        const Arg a = Pop();
        // The argument must come straight from a column: ZSCORE(2*A) is empty, because its value
        // carries code -1.
        if (!IsColumn(a.code) || a.value == E) {
            Push(E);
            break;
        }
        const QvStatSummary& c = StatsOf(run, a.code);
        if (code == StatDeviation)
            Push(a.value - c.mean);
        else
            Push(NoSpread(c.sd, c.mean) ? E : (a.value - c.mean) / c.sd);
        break;
    }
    case StatStandardize: {
        // Popped in reverse, so the written order is column, mean, sd. For example, value 12 in a
        // column with mean 10 and sd 2, given 100 and 15, gives 100 + 1*15 = 115.
        const double s = Pop().value, m = Pop().value;
        const Arg a = Pop();
        if (!IsColumn(a.code) || a.value == E) {
            Push(E);
            break;
        }
        const QvStatSummary& c = StatsOf(run, a.code);
        Push(NoSpread(c.sd, c.mean) ? E : QvKeepNoValue((a.value - c.mean) / c.sd * s + m, m, s));
        break;
    }
    case StatRound: {
        const double digits = Pop().value;
        // A NaN digit count becomes -400.
        const int d = Truncate(digits, -400, 400);
        const double v = Pop().value;
        if (v == E) {
            Push(E);
            break;
        }
        // Rounded as typed: the double nearest 1.005 lies below it, and
        // its half would go down.
        const double r = QvRoundShortestHalfUp(v, d);
        // A result that is not finite becomes the undefined value with the result's sign.
        Push(QvKeepNoValue(std::isfinite(r) ? r : std::copysign(QvUndefinedValue, r), v, digits));
        break;
    }
    case StatMpa: {
        // A period that is no number becomes -1. MPA has no Forget, so an empty cell of the column
        // in this row blanks the result.
        const int p = Truncate(Pop().value, -1, 2 * Rows);
        const Arg a = Pop();
        Push(IsColumn(a.code) ? QvStatFit::MovingAverage(data.columns[size_t(a.code)], p, row) : E);
        break;
    }
    case StatPercentile:
    case StatDecile:
    case StatStanine: {
        const Arg a = Pop();
        if (!IsLettered(a.code)) {
            Push(E);
            break;
        }
        const QvStatSummary& c = StatsOf(run, a.code);
        const double x = a.value;
        if (x == E) {
            Push(E);
            break;
        }
        if (code == StatStanine) {
            int n = 0;
            // The stanine is the number of the nine bounds below x, with 0 raised to 1. A value
            // above every bound gives 9.
            while (n < 9 && c.stanineBounds[size_t(n)] < x)
                ++n;
            Push(n == 0 ? 1 : n);
            break;
        }
        int n = 0;
        // n is the first percentile at or above x; a NaN percentile counts as below. If that is
        // entry 37, the result is 37, and the decile is 3.7.
        while (n < 100 && !(c.percentiles[size_t(n)] >= x))
            ++n;
        Push(code == StatDecile ? n / 10.0 : n);
        break;
    }
    case StatSortCol:
    case StatSortColD:
    case StatSort:
    case StatSortD:
    case StatRankA:
    case StatRankD:
        RunSorting(code, run);
        break;
    case StatFreqTable:
    case StatCumFreqTable:
    case StatGroupN:
    case StatGroupW:
    case StatGroupE:
        RunTables(code, run);
        break;
    case StatPredictX:
    case StatPredictY:
    case StatResidualX:
    case StatResidualY:
    case StatSeasonalise:
        RunFits(code, run);
        break;
    default:
        RunGenerator(code, run);
        break;
    }
}

const QvStatSummary& QvStatFormula::StatsOf(const Run& run, int column) {
    static_assert(std::tuple_size_v<decltype(m_stats)> == QvStatData::ColumnCount);
    const QvStatSummary*& s = m_stats[size_t(column)];
    // The pointer is fixed at the first call after a reset. Later rows of the fill therefore read
    // the summary found then, even while the fill writes the column.
    if (!s)
        s = &run.data->columns[size_t(column)].Stats();
    return *s;
}

void QvStatFormula::RunSorting(int code, Run& run) {
    QvStatData& data = *run.data;
    const int row = run.row;
    const Arg a = Pop();
    // Only a column letter names a column to sort or rank.
    if (!IsLettered(a.code)) {
        Push(E);
        return;
    }
    const QvStatColumn& c = data.columns[size_t(a.code)];
    QvStatRows<QvStatSortCell>& ascending = m_ascending[size_t(a.code)];
    const bool descending = code == StatSortColD || code == StatSortD || code == StatRankD;
    auto countFilled = [&] {
        m_filled = 0;
        // Counts the leading entries of the sorted table that are not empty.
        while (m_filled < Rows && std::as_const(ascending)[size_t(m_filled)].value != E)
            ++m_filled;
    };

    if (code == StatRankA || code == StatRankD) {
        if (row == 0) {
            c.SortCells(ascending);
            countFilled();
            QvStatColumn& ranks = Work();
            ranks.Clear();
            int position = 0, rank = 0;
            double previous = E;
            // Descending ranks walk the same table from its end. Entries with a count of 0 or less
            // get no rank, and their rows keep the empty cell left by Clear.
            for (int i = 0; i < m_filled; ++i) {
                const QvStatSortCell& e =
                    std::as_const(ascending)[size_t(descending ? m_filled - 1 - i : i)];
                if (e.count <= 0)
                    continue;
                ++position;
                // Equal values share the first one's rank: 1, 2, 2, 4.
                if (position == 1 || e.value != previous)
                    rank = position;
                // For example, the values 3, 5, 5, 9 get ranks 1, 2, 2, 4 ascending; descending,
                // 9, 5, 5, 3 get ranks 1, 2, 2, 4.
                previous = e.value;
                ranks.SetCell(size_t(e.row), {double(rank), 1, {}});
            }
        }
        Push(Work().Cell(size_t(row)).value);
        return;
    }

    // A sorted or reordered row has nothing to do with the argument's cell in this row, so an
    // empty cell there must not blank it.
    Forget(run, a);
    if (code == StatSortCol || code == StatSortColD) {
        if (row == 0) {
            c.SortCells(ascending);
            countFilled();
            if (IsLettered(run.target) && run.target < 25)
                data.columns[size_t(run.target + 1)].ReserveRows(size_t(m_filled));
        }
        const QvStatSortCell* e = nullptr;
        // Ascending reads entry `row` directly. Descending reads the filled entries from their end
        // and gives an empty cell past them.
        if (!descending)
            e = &std::as_const(ascending)[size_t(row)];
        else if (row < m_filled)
            e = &std::as_const(ascending)[size_t(m_filled - row - 1)];
        // A sorted copy keeps its frequencies.
        const int target = run.target;
        // Only when the column right of the argument holds frequencies, and both columns have a
        // right-hand neighbour, does the target's right neighbour get the counts of the sorted
        // cells.
        if (IsLettered(target) && target < 25 && a.code < 25 &&
            data.columns[size_t(a.code + 1)].type == QvStatColumn::Frequency) {
            QvStatColumn& right = data.columns[size_t(target + 1)];
            if (e && e->value != E)
                right.SetCell(size_t(row), {double(e->count), 1, {}});
            else
                right.SetCell(size_t(row), {});
            right.type = QvStatColumn::Frequency;
        }
        if (e)
            Push(e->value, e->text);
        else
            Push(E);
        return;
    }

    // SORT and SORTD: the rows of every lettered column follow A.
    if (row == 0) {
        // Sorted once at row 0. Later rows only walk the table, which the swaps below keep
        // pointing at the cells' current rows.
        c.SortCells(ascending);
        countFilled();
        // A row of another column moves only within A's rows.
        for (int col = 0; col < QvStatData::Lettered; ++col) {
            QvStatColumn& each = data.columns[size_t(col)];
            // Only columns that already hold cells get room; an empty column is left empty.
            if (!each.Cells().empty())
                each.ReserveRows(ascending.size());
        }
    }
    // Index -1 is a row past the filled entries in descending order, which stays where it is.
    const int index = !descending ? row : row < m_filled ? m_filled - row - 1 : -1;
    // An entry past the ascending table's is an empty row in its own place.
    if (index >= 0 && size_t(index) < ascending.size()) {
        QvStatSortCell& e = ascending[size_t(index)];
        const int from = e.row;
        // Entry e's cells are at row `from`. Swapping from and row in every lettered column brings
        // them to this row.
        if (from != row && from >= 0 && from < Rows) {
            for (int col = 0; col < QvStatData::Lettered; ++col)
                data.columns[size_t(col)].SwapRows(size_t(from), size_t(row));
            // What pointed at this row now points where its cells went.
            for (int i = descending ? 0 : index + 1; i < int(ascending.size()); ++i) {
                QvStatSortCell& other = ascending[size_t(i)];
                if (i != index && other.row == row)
                    other.row = from;
            }
            e.row = row;
        }
    }
    if (IsLettered(run.target)) {
        // The result is the target column's own cell at this row after the swaps.
        const QvStatCell& own = data.columns[size_t(run.target)].WrittenCell(size_t(row));
        Push(own.value, own.text);
    } else {
        Push(E);
    }
}

void QvStatFormula::RunTables(int code, Run& run) {
    QvStatData& data = *run.data;
    const int row = run.row;
    const int target = run.target;
    Arg size{0.0, -1};
    // Popped first, as the count or width is the second argument.
    if (code == StatGroupN || code == StatGroupW)
        size = Pop();
    const Arg a = Pop();
    // GROUPE reads its class bounds from the target column itself, so it needs a lettered target.
    if (!IsLettered(a.code) || (code == StatGroupE && !IsLettered(target))) {
        Push(E);
        return;
    }
    // Entry `row` of a table has nothing to do with A's cell in this row,
    // nor with the class count or width's, which row 0 gives.
    Forget(run, a);
    Forget(run, size);
    QvStatColumn& c = data.columns[size_t(a.code)];
    const bool toRight = IsLettered(target) && target < 25 && a.code < 25;
    // Writes an entry's count, or an empty cell where the entry has no value, and marks the column
    // as frequencies.
    auto writeCount = [&](QvStatColumn& column, const QvStatClass& e, bool given) {
        if (given)
            column.SetCell(size_t(row), {double(e.count), 1, {}});
        else
            column.SetCell(size_t(row), {});
        column.type = QvStatColumn::Frequency;
    };
    // Room at row 0 for the `columns` right of the target, one row per entry
    // of the table.
    auto makeRoom = [&](int columns) {
        // Stops at the last lettered column.
        for (int k = 1; k <= columns && target + k < QvStatData::Lettered; ++k)
            data.columns[size_t(target + k)].ReserveRows(c.Classes().size());
    };

    if (code == StatFreqTable || code == StatCumFreqTable) {
        if (row == 0) {
            c.BuildFrequencyTable(0.0);
            // state[0] carries the running total from row to row; it is reset at row 0.
            if (code == StatCumFreqTable)
                state[0] = 0.0;
            if (IsLettered(target))
                makeRoom(code == StatCumFreqTable ? 2 : 1);
        }
        // Entry `row` of the table built at row 0.
        const QvStatClass& e = c.Classes()[size_t(row)];
        const bool given = e.value != E;
        if (code == StatFreqTable && toRight) {
            writeCount(data.columns[size_t(target + 1)], e, given);
        } else if (code == StatCumFreqTable && IsLettered(target) && target < 24 && a.code < 24) {
            writeCount(data.columns[size_t(target + 1)], e, given);
            QvStatColumn& running = data.columns[size_t(target + 2)];
            if (given) {
                state[0] += e.count;
                running.SetCell(size_t(row), {state[0], 1, {}});
            } else {
                running.SetCell(size_t(row), {});
            }
        }
        Push(e.value);
        return;
    }

    if (row == 0) {
        // A class count or width without a value makes no table.
        QvStatColumn::ClassSpan span;
        // A missing count means 10 classes. A count that is no value means 0, and any other count
        // is truncated into 0 to 1000000.
        if (code == StatGroupN) {
            span = c.GroupByCount(size.code == StatTokMissing ? 10
                                  : QvIsNoValue(size.value)   ? 0
                                                              : Truncate(size.value, 0, 1000000));
        } else if (code == StatGroupW) {
            // An empty cell stands for a number past any data: classes of
            // that width would show the empty marker's half as a bound.
            const double w = size.value;
            // Only a positive, finite width that is neither empty nor a no-value is used.
            // Otherwise 0 is passed and the refusal is recorded with noWidth.
            const bool width = w != E && !QvIsNoValue(w) && w > 0.0 && std::isfinite(w);
            span = c.GroupByWidth(width ? w : 0.0);
            if (!width)
                classRefusal = {code, a.code, {0.0, w, 0.0}, true};
        } else {
            // The class column's bounds as typed, lowest first.
            QvStatRows<QvStatSortCell> bounds;
            // The target's typed bounds, sorted, define GROUPE's classes.
            data.columns[size_t(target)].SortCells(bounds);
            c.GroupByClasses(bounds);
        }
        // The table is empty then, and so is the column: no class table
        // without all the values.
        if (!span.Fits())
            classRefusal = {code, a.code, span};
        if (IsLettered(target)) {
            // The target holds the classes, and its right neighbour holds their counts.
            data.columns[size_t(target)].type = QvStatColumn::Group;
            if (target < 25)
                data.columns[size_t(target + 1)].type = QvStatColumn::Frequency;
            makeRoom(1);
        }
    }
    const QvStatClass& e = c.Classes()[size_t(row)];
    if (toRight) {
        // GROUPE's "Other" class gets its count even though it has no value.
        const bool other = code == StatGroupE && e.text == QLatin1StringView("Other");
        writeCount(data.columns[size_t(target + 1)], e, e.value != E || other);
    }
    Push(e.value, e.text);
}

void QvStatFormula::RunFits(int code, Run& run) {
    QvStatData& data = *run.data;
    const QvStatProperties& stored = data.properties;
    if (code == StatSeasonalise) {
        const Arg p = Pop();
        const Arg a = Pop();
        // A missing column falls back to the stored col1, and a missing period falls back to 4.
        const int column = a.code == StatTokMissing ? stored.col1 : a.code;
        if (!IsLettered(column)) {
            Push(E);
            return;
        }
        if (run.row == 0) {
            const int period = p.code == StatTokMissing ? 4 : Truncate(p.value, -1, Rows);
            // Worked once at row 0 into the work column; every row then reads its own cell.
            Fit(&data).Deseasonalise(period, column, Work());
        }
        Push(Work().Cell(size_t(run.row)).value);
        return;
    }

    // Missing arguments take the graph's stored choices.
    const Arg m = Pop();
    // Popped in reverse, so the written order is x, y, model. PREDICTY(@) compiles with two marks:
    // x is the row-number column 26, while y and the model come from the stored col2 and RegType.
    const Arg y = Pop();
    const Arg x = Pop();
    const int model = m.code == StatTokMissing ? stored.RegType : Truncate(m.value, -1, 100);
    const int yColumn = y.code == StatTokMissing ? stored.col2 : y.code;
    const int xColumn = x.code == StatTokMissing ? stored.col1 : x.code;
    if (!IsColumn(xColumn) || !IsColumn(yColumn)) {
        Push(E);
        return;
    }
    // The fitted column is made once at row 0 into this entry's work column. Fits have no Forget,
    // so an empty cell read in this row blanks that row's result.
    if (run.row == 0) {
        QvStatFit& fit = Fit(&data);
        switch (code) {
        case StatPredictX:
            fit.PredictXColumn(xColumn, yColumn, model, Work());
            break;
        case StatPredictY:
            fit.PredictColumn(xColumn, yColumn, model, Work());
            break;
        case StatResidualX:
            fit.XResidualColumn(xColumn, yColumn, model, Work());
            break;
        default:
            fit.ResidualColumn(xColumn, yColumn, model, Work());
            break;
        }
    }
    Push(Work().Cell(size_t(run.row)).value);
}
