#include "statistics/stat_data.h"

#include "platform/archive.h"
#include "statistics/stat_number.h"
#include "text/number_text.h"

#include <algorithm>

IMPLEMENT_SERIAL(QvStatData, CObject, 0)

QvStatData::QvStatData() {
    QvStatColumn& rows = columns[RowNumberColumn];
    rows.name = QStringLiteral("Row Number");
    rows.symbol = QStringLiteral("Row");
    rows.type = QvStatColumn::Data;
    for (int r = 0; r < QvStatColumn::Rows; ++r)
        rows.SetCell(size_t(r), {double(r + 1), 1, {}});
}

void QvStatData::Serialize(CArchive& ar) {
    properties.Serialize(ar);
    for (int i = 0; i < ColumnCount; ++i) {
        try {
            columns[size_t(i)].Serialize(ar);
        } catch (const CArchiveException& e) {
            // Which column is damaged, as the grid names it.
            if (e.m_detail.isEmpty())
                throw;
            const QString which = i == RowNumberColumn
                                      ? QStringLiteral("the row-number column")
                                      : QStringLiteral("column ") + QChar(u'A' + i);
            if (e.m_cause == CArchiveException::refused)
                throw CArchiveException(
                    e.m_cause,
                    QStringLiteral("The file is damaged: %1 %2.").arg(which, e.m_detail));
            throw CArchiveException(e.m_cause, which + QStringLiteral(": ") + e.m_detail);
        }
    }
    if (ar.IsLoading()) {
        // The counts are worked out from the frequency cells, which keep
        // what was typed or made.  Drawings saved before a frequency without
        // a value counted none hold the largest count for it, and those
        // saved after a frequency table's formula was worked out again a
        // count of 1 in every row.
        for (int i = 0; i + 1 < Lettered; ++i)
            CountFromFrequencies(i);
        properties.Loaded = true;
    }
}

void QvStatData::CountFromFrequencies(int col, int from, int to) {
    if (col < 0 || col + 1 >= Lettered ||
        columns[size_t(col + 1)].type != QvStatColumn::Frequency ||
        columns[size_t(col)].type == QvStatColumn::Frequency)
        return;
    const QvStatColumn& frequencies = columns[size_t(col + 1)];
    QvStatColumn& values = columns[size_t(col)];
    for (int row = std::max(from, 0); row <= std::min(to, QvStatColumn::Rows - 1); ++row) {
        const size_t r = size_t(row);
        // An empty value counts nothing whatever stands beside it.
        if (values.WrittenCell(r).value == QvStatEmpty)
            continue;
        const double v = frequencies.HasNoValue(r) ? QvStatEmpty : frequencies.Cell(r).value;
        const double shown = v == QvStatEmpty ? v : QvTextToNumber(QvStatCellNumber(v, 10, '.'));
        int count = 0;
        if (shown != QvStatEmpty && !QvIsNoValue(shown) && shown > 0.0)
            count = shown >= 2147483647.0 ? 2147483647 : int(shown);
        if (values.WrittenCell(r).count != count)
            values.SetCount(r, count);
    }
}

void QvStatData::Copy(const QvStatData& other) {
    if (&other == this)
        return;
    for (int i = 0; i < ColumnCount; ++i)
        columns[size_t(i)].Copy(other.columns[size_t(i)]);
    properties.Copy(other.properties);
}

void QvStatData::CopyWhole(const QvStatData& other) {
    if (&other == this)
        return;
    Copy(other);
    properties.CopyUnstored(other.properties);
}

QvStatColumn* QvStatData::Column(int index) {
    return index >= 0 && index < ColumnCount ? &columns[size_t(index)] : nullptr;
}

int QvStatData::CountDataColumns() const {
    return int(std::count_if(properties.dc.begin(), properties.dc.end(),
                             [](int column) { return column != -1; }));
}
