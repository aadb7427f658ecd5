#pragma once
// Helpers for the column tests: filling cells, choosing the quartile and
// percentile methods and the sample-SD option for one test, a record's
// stored bytes, and the reading of a report's numbers against exact ones.
#include "platform/archive.h"
#include "settings/stat_options.h"
#include "statistics/stat_column.h"
#include "statistics/stat_data.h"

#include <QBuffer>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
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

// The number a report line starting with `label` writes: up to its note,
// its tab or its line break, a raised power of ten included.
inline QString NumberAfter(const QString& report, const QString& label) {
    const qsizetype at = report.indexOf(label);
    if (at < 0)
        return QStringLiteral("(no line)");
    QString text = report.mid(at + label.size());
    for (const QString& end : {QStringLiteral("#L"), QStringLiteral("\t"), QStringLiteral("\r")})
        text = text.section(end, 0, 0);
    return text;
}

// Whether `shown`, a number as a report writes it (an en dash for minus,
// in the power too, "×10#U<power>~" after a mantissa), is the exact decimal `exact` rounded
// half up at its last digit, with at least `least` significant digits.
inline testing::AssertionResult RightToEveryDigit(const QString& shown, const std::string& exact,
                                                  int least) {
    QString text = shown;
    int power = 0;
    const QString times = QString(QChar(0xD7)) + QStringLiteral("10#U");
    if (const qsizetype at = text.indexOf(times); at >= 0) {
        power =
            text.mid(at + times.size()).section(u'~', 0, 0).replace(QChar(0x2013), u'-').toInt();
        text = text.left(at);
    }
    const bool negative = text.startsWith(QChar(0x2013));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    // The shown digits and the place of the last one.
    const int place = power - (point < 0 ? 0 : int(text.size() - point - 1));
    std::string digits = text.remove(u'.').toStdString();
    std::string e = exact;
    const bool exactNegative = e[0] == '-';
    if (exactNegative)
        e.erase(0, 1);
    const size_t dot = std::min(e.find('.'), e.size());
    int exactPlace = -int(e.size() - std::min(dot + 1, e.size()));
    std::string all = e.substr(0, dot) + e.substr(std::min(dot + 1, e.size()));
    while (exactPlace > place) {
        all += '0';
        --exactPlace;
    }
    const size_t keep = all.size() - size_t(place - exactPlace);
    bool carry = keep < all.size() && all[keep] >= '5';
    all.resize(keep);
    for (size_t i = all.size(); carry && i-- > 0;) {
        carry = all[i] == '9';
        all[i] = carry ? '0' : char(all[i] + 1);
    }
    if (carry)
        all.insert(0, "1");
    auto trim = [](std::string d) {
        d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
        return d;
    };
    const std::string want = trim(all), got = trim(digits);
    if (want != got || (negative != exactNegative && !want.empty()))
        return testing::AssertionFailure()
               << shown.toStdString() << " is not " << exact << " rounded at 10^" << place;
    if (int(got.size()) < least)
        return testing::AssertionFailure()
               << shown.toStdString() << " shows fewer than " << least << " digits of " << exact;
    return testing::AssertionSuccess();
}
