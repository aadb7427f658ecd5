#include "statistics/stat_data.h"

#include "platform/archive.h"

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
            const QString which = i == RowNumberColumn ? QStringLiteral("the row-number column")
                                                       : QStringLiteral("column ") + QChar(u'A' + i);
            if (e.m_cause == CArchiveException::refused)
                throw CArchiveException(
                    e.m_cause, QStringLiteral("The file is damaged: %1 %2.").arg(which, e.m_detail));
            throw CArchiveException(e.m_cause, which + QStringLiteral(": ") + e.m_detail);
        }
    }
    if (ar.IsLoading()) {
        DropCountsWithoutFrequency();
        properties.Loaded = true;
    }
}

void QvStatData::DropCountsWithoutFrequency() {
    // Drawings saved before a frequency without a value counted none hold
    // the largest count for it; the count is worked out from the frequency
    // cell, which keeps what was typed.
    for (int i = 0; i + 1 < Lettered; ++i) {
        const QvStatColumn& frequencies = columns[size_t(i + 1)];
        if (frequencies.type != QvStatColumn::Frequency)
            continue;
        QvStatColumn& values = columns[size_t(i)];
        for (size_t row = 0; row < QvStatColumn::Rows; ++row)
            if (frequencies.HasNoValue(row) && values.WrittenCell(row).count != 0)
                values.SetCount(row, 0);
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
