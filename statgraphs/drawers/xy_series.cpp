/*
 * Builds what the two-column graphs draw from: formula names and call texts for curves, curve
 * columns evaluated from a formula, and the pairing of the chosen columns into x and y series.
 * QvEvaluateCurve compiles the formula before it evaluates any row. The other functions only read
 * the data and options, keeping no state between calls.
 */
#include "statgraphs/drawers/xy_series.h"

#include "statistics/stat_data.h"
#include "statistics/stat_formula.h"

namespace {
constexpr double E = QvStatEmpty;
} // namespace

QString QvStatFormulaName(QvStatData& data, int column) {
    const QvStatColumn* c = data.Column(column);
    if (c && !c->symbol.isEmpty())
        return c->symbol;
    // A column without a symbol reads as "@" for the row numbers, as a letter for columns below
    // Lettered (2 gives "C"), and as an empty name otherwise.
    if (column == QvStatData::RowNumberColumn)
        return QStringLiteral("@");
    return column >= 0 && column < QvStatData::Lettered ? QString(QChar(u'A' + column)) : QString();
}

QString QvStatCallText(const char* name, std::initializer_list<QString> args, QChar separator) {
    // Two parentheses wrap the call: name "f" with "A" and "B" and a ',' separator gives
    // "(f(A,B))".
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

void QvEvaluateCurve(QvStatData& data, const QString& formula, QvStatColumn& out) {
    out.Clear();
    QvStatFormula f;
    f.SetText(formula);
    // A text not read whole would give a curve of something else.
    if (formula.isEmpty() || f.Compile() != QvStatFormula::kRead)
        return;
    for (int r = 0; r < QvStatColumn::Rows; ++r) {
        const QvStatCell cell = f.Evaluate(&data, r, 0);
        // A row answering the restart value keeps the empty cell Clear left, so the curve has a
        // gap there.
        if (cell.value != QvStatRestartValue)
            out.SetCell(size_t(r), cell);
    }
    // Row 0 made room in column A, the nominal target, which a curve does
    // not fill.
    data.columns[0].ReleaseSpareRows();
}

bool QvColumnHasValues(const QvStatColumn& c) {
    const QvStatSummary& s = c.Stats();
    return s.rowsWithCount > 0 && s.n > 0;
}

QvStatPairs QvPackPairs(const QvStatProperties& p, bool allowSingle) {
    std::array<int, QvStatProperties::Series> used{};
    int count = 0;
    // Slots of -1 are skipped and the used columns close up: dc of {2, -1, 5, 7} gives used {2, 5,
    // 7}.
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
    // At most five pairs form. With used {2, 5, 7}, 2 goes against 5 and 7 is left out.
    for (int j = 0; j + 1 < count && pairs.count < 5; j += 2) {
        pairs.x[size_t(pairs.count)] = used[size_t(j)];
        pairs.y[size_t(pairs.count)] = used[size_t(j + 1)];
        ++pairs.count;
    }
    return pairs;
}

int QvLastPairedRow(const QvStatColumn* x, const QvStatColumn& y) {
    // The scan runs upward from the last row, so the first row with both cells filled is the
    // answer.
    for (int r = QvStatColumn::Rows - 1; r >= 0; --r) {
        if (y.Cell(size_t(r)).value != E && (!x || x->Cell(size_t(r)).value != E))
            return r;
    }
    return -1;
}
