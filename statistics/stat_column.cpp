#include "statistics/stat_column.h"

#include "platform/archive.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(QvStatColumn, CObject, 0)

QvStatColumn::QvStatColumn() = default;

void QvStatColumn::Clear() {
    m_cells.clear();
    m_noValue.clear();
    type = Data;
    MarkDirty();
}

void QvStatColumn::SetValue(size_t row, double value) {
    QvStatCell cell = WrittenCell(row);
    cell.value = value;
    SetCell(row, std::move(cell));
}

void QvStatColumn::SetCount(size_t row, int count) {
    QvStatCell cell = WrittenCell(row);
    cell.count = count;
    SetCell(row, std::move(cell));
}

void QvStatColumn::SetText(size_t row, const QString& text) {
    QvStatCell cell = WrittenCell(row);
    cell.text = text;
    SetCell(row, std::move(cell));
}

void QvStatColumn::ClearCells() {
    m_cells.clear();
    m_noValue.clear();
    MarkDirty();
}

void QvStatColumn::SwapRows(size_t a, size_t b) {
    // Two rows past the kept ones are both empty.
    if (std::min(a, b) < m_cells.size())
        std::swap(m_cells[a], m_cells[b]);
    if (std::min(a, b) < m_noValue.size()) {
        std::swap(m_noValue[a], m_noValue[b]);
        m_noValue.TrimBack(QvIsEmptyCell);
    }
    MarkDirty();
}

void QvStatColumn::WriteAside(size_t row, QvStatCell cell) {
    if (QvIsNoValue(cell.value)) {
        m_noValue[row] = std::move(cell);
        Keep(row, QvStatCell());
        return;
    }
    m_noValue[row] = QvStatCell();
    m_noValue.TrimBack(QvIsEmptyCell);
    Keep(row, std::move(cell));
}

QvStatColumn& QvStatColumn::Copy(const QvStatColumn& other) {
    if (&other == this)
        return *this;
    name = other.name;
    formula = other.formula;
    type = other.type;
    columnNumber = other.columnNumber;
    symbol = other.symbol;
    m_cells = other.m_cells;
    m_noValue = other.m_noValue;
    // Rows emptied at the end (the grid writes every row) are not kept.
    m_cells.TrimBack(QvIsEmptyCell);
    MarkDirty();
    return *this;
}

void QvStatColumn::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << name << formula << LONG(type) << LONG(columnNumber) << symbol;
        // Every row the grid shows, a value with a count of 0 too: a group
        // column's lone lower bound has no count without a frequency.
        for (size_t r = 0; r < std::max(m_cells.size(), m_noValue.size()); ++r) {
            const QvStatCell& c = WrittenCell(r);
            if (!QvIsEmptyCell(c))
                ar << LONG(r) << c.value << LONG(c.count) << c.text;
        }
        ar << LONG(-1);
        return;
    }
    // Read whole before anything changes, so a refused record leaves the
    // column as it was.
    QString newName, newFormula, newSymbol;
    LONG newType = 0, newNumber = 0;
    ar >> newName >> newFormula >> newType >> newNumber >> newSymbol;
    QvStatRows<QvStatCell> newCells;
    for (;;) {
        LONG row = 0;
        ar >> row;
        if (row == -1)
            break;
        if (row < 0 || row >= Rows)
            throw CArchiveException(
                CArchiveException::badIndex,
                QStringLiteral("a statistics cell in row %1, outside 0 to 499").arg(row));
        QvStatCell& c = newCells[size_t(row)];
        LONG count = 0;
        ar >> c.value >> count >> c.text;
        // No row stands for fewer than no observations: the file is damaged,
        // and the user is told where.
        if (count < 0)
            throw CArchiveException(
                CArchiveException::refused,
                QStringLiteral("holds a negative count (%1) in row %2").arg(count).arg(row + 1));
        c.count = c.value == QvStatEmpty ? 0 : count;
    }
    name = newName;
    formula = newFormula;
    type = newType >= Data && newType <= Frequency ? int(newType) : int(Data);
    columnNumber = newNumber;
    symbol = newSymbol;
    m_cells.clear();
    m_noValue.clear();
    for (size_t r = 0; r < newCells.size(); ++r)
        Write(r, std::move(newCells[r]));
    MarkDirty();
}
