#pragma once
// Helpers for the column tests: filling cells, choosing the quartile and
// percentile methods and the sample-SD option for one test, and a record's
// stored bytes.
#include "platform/archive.h"
#include "settings/stat_options.h"
#include "statistics/stat_column.h"
#include "statistics/stat_data.h"

#include <QBuffer>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Sets the two methods and puts the previous ones back at the end.
class StatMethods {
public:
    StatMethods(int quartile, int percentile)
        : m_quartile(g_nQuartileMethod), m_percentile(g_nPercentileMethod) {
        g_nQuartileMethod = quartile;
        g_nPercentileMethod = percentile;
    }
    ~StatMethods() {
        g_nQuartileMethod = m_quartile;
        g_nPercentileMethod = m_percentile;
    }

private:
    int m_quartile;
    int m_percentile;
};

// Sets the sample-SD display option and puts the previous one back.
class ShowSampleSD {
public:
    explicit ShowSampleSD(bool on) : m_saved(g_bShowSampleSD) { g_bShowSampleSD = on; }
    ~ShowSampleSD() { g_bShowSampleSD = m_saved; }

private:
    BOOL m_saved;
};

// Rows from 0 on, each value with count 1, in a column of type `type`.
inline void FillValues(QvStatColumn& c, const std::vector<double>& values,
                       int type = QvStatColumn::Data) {
    c.Clear();
    c.type = type;
    for (size_t i = 0; i < values.size(); ++i)
        c.SetCell(i, {values[i], 1, {}});
}

// Rows from 0 on, each {value, count}.
inline void FillCounted(QvStatColumn& c, std::initializer_list<std::pair<double, int>> rows) {
    c.Clear();
    size_t i = 0;
    for (const auto& [value, count] : rows)
        c.SetCell(i++, {value, count, {}});
}

// A data set as the grid sets one up: each column's short label its letter.
inline std::unique_ptr<QvStatData> LetteredData() {
    auto data = std::make_unique<QvStatData>();
    for (int c = 0; c < QvStatData::Lettered; ++c)
        data->columns[size_t(c)].symbol = QString(QChar(u'A' + c));
    return data;
}

inline QByteArray Store(CObject& o) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    o.Serialize(ar);
    return buffer.data();
}

inline void Load(CObject& o, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    o.Serialize(ar);
}
