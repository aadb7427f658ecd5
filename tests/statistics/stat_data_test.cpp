// The data set: its row-number column, stored form and copy.
#include "stat_test_support.h"

#include "platform/archive.h"
#include "statistics/stat_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StatData, FreshSetHasRowNumbersAndEmptyColumns) {
    auto d = std::make_unique<QvStatData>();
    const QvStatColumn& rows = d->columns[QvStatData::RowNumberColumn];
    EXPECT_EQ(rows.name, QStringLiteral("Row Number"));
    EXPECT_EQ(rows.symbol, QStringLiteral("Row"));
    EXPECT_EQ(rows.type, QvStatColumn::Data);
    for (int r = 0; r < QvStatColumn::Rows; ++r) {
        ASSERT_EQ(rows.Cell(size_t(r)).value, r + 1.0);
        ASSERT_EQ(rows.Cell(size_t(r)).count, 1);
    }
    for (int c = 0; c < QvStatData::Lettered; ++c) {
        QvStatColumn& col = d->columns[size_t(c)];
        for (const QvStatCell& cell : col.Cells())
            ASSERT_EQ(cell.value, QvStatEmpty);
        EXPECT_EQ(col.GetMean(), 0.0);
        EXPECT_EQ(col.Stats().n, 0);
    }
    EXPECT_FALSE(d->properties.Loaded);
    EXPECT_EQ(d->Column(-1), nullptr);
    EXPECT_EQ(d->Column(27), nullptr);
}

// The stored form is the options record followed by the 27 column records
// in index order, with nothing of its own around them.
TEST(StatData, StoreAndLoadKeepTheColumnsAndSetLoaded) {
    auto d = std::make_unique<QvStatData>();
    d->columns[0].name = QStringLiteral("Height");
    FillValues(d->columns[0], {1.5, 2.5, 4});
    FillCounted(d->columns[25], {{7, 3}});
    d->columns[25].SetText(4, QStringLiteral("late"));

    QByteArray expected = Store(d->properties);
    for (QvStatColumn& c : d->columns)
        expected += Store(c);
    const QByteArray bytes = Store(*d);
    EXPECT_EQ(bytes, expected);

    auto loaded = std::make_unique<QvStatData>();
    loaded->columns[1].SetCell(0, {9, 1, {}}); // replaced by the stored empty column
    Load(*loaded, bytes);
    EXPECT_TRUE(loaded->properties.Loaded);
    EXPECT_EQ(loaded->columns[0].name, QStringLiteral("Height"));
    EXPECT_EQ(loaded->columns[0].Cell(2).value, 4.0);
    EXPECT_EQ(loaded->columns[0].GetMean(), 8.0 / 3);
    EXPECT_EQ(loaded->columns[1].Cell(0).value, QvStatEmpty);
    EXPECT_EQ(loaded->columns[25].Cell(0).count, 3);
    EXPECT_EQ(loaded->columns[25].Cell(4).text, QStringLiteral("late"));
    EXPECT_EQ(loaded->columns[26].Cell(499).value, 500.0);
    EXPECT_EQ(Store(*loaded), bytes);
}

TEST(StatData, ShortStreamIsRefused) {
    auto d = std::make_unique<QvStatData>();
    FillValues(d->columns[3], {1, 2});
    const QByteArray bytes = Store(*d);
    auto loaded = std::make_unique<QvStatData>();
    EXPECT_THROW(Load(*loaded, bytes.left(bytes.size() - 3)), CArchiveException);
}

// A damaged column refuses the whole set, and the refusal names it.
TEST(StatData, NegativeCountRefusesTheSetNamingTheColumn) {
    auto d = std::make_unique<QvStatData>();
    FillCounted(d->columns[1], {{4, 2}, {5, -3}});
    const QByteArray bytes = Store(*d);
    auto loaded = std::make_unique<QvStatData>();
    try {
        Load(*loaded, bytes);
        ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
        EXPECT_TRUE(e.m_detail.contains(QStringLiteral("column B"))) << e.what();
        EXPECT_TRUE(e.m_detail.contains(QStringLiteral("row 2"))) << e.what();
    }
}

// A drawing saved while a frequency without a value counted as the largest
// count loads with that row counting nothing; the frequency keeps what was
// typed.  A = 1, 2, 3, 4 with frequencies 2, 3, (none), 1: n = 6 and the
// mean (1*2 + 2*3 + 4*1) / 6 = 2, by hand.
TEST(StatData, AValueBesideAFrequencyWithoutOneCountsNothingOnceLoaded) {
    auto d = std::make_unique<QvStatData>();
    FillCounted(d->columns[0], {{1, 2}, {2, 3}, {3, 2147483647}, {4, 1}});
    FillValues(d->columns[1], {2, 3, QvUndefinedValue, 1}, QvStatColumn::Frequency);
    auto loaded = std::make_unique<QvStatData>();
    Load(*loaded, Store(*d));
    EXPECT_EQ(loaded->columns[0].Stats().n, 6);
    EXPECT_EQ(loaded->columns[0].Stats().mean, 2.0);
    EXPECT_EQ(loaded->columns[0].Cell(2).value, 3.0);
    EXPECT_TRUE(loaded->columns[1].HasNoValue(2));
    EXPECT_EQ(loaded->columns[1].WrittenCell(2).value, QvUndefinedValue);
}

// A drawing saved after a frequency table's formula was worked out again
// holds a count of 1 in each of its rows; loaded, each row counts what its
// frequency says, as the grid shows it.  B = 1, 2, 3 with frequencies 2,
// 1, 3 in C: by hand n = 6, mean 13/6, median (2 + 3) / 2.
TEST(StatData, ATableSavedWithoutItsCountsCountsItsFrequenciesOnceLoaded) {
    auto d = std::make_unique<QvStatData>();
    FillValues(d->columns[1], {1, 2, 3}, QvStatColumn::Formula);
    d->columns[1].formula = QStringLiteral("FREQTABLE(A)");
    FillValues(d->columns[2], {2, 1, 3}, QvStatColumn::Frequency);
    auto loaded = std::make_unique<QvStatData>();
    Load(*loaded, Store(*d));
    const QvStatSummary& s = loaded->columns[1].Stats();
    EXPECT_EQ(s.n, 6);
    EXPECT_DOUBLE_EQ(s.mean, 13.0 / 6);
    EXPECT_EQ(s.median, 2.5);
    EXPECT_EQ(loaded->columns[2].Stats().n, 3);
}

TEST(StatData, CopyTakesColumnsAndStoredChoices) {
    auto from = std::make_unique<QvStatData>();
    FillValues(from->columns[2], {3, 1, 2});
    from->columns[2].name = QStringLiteral("C");
    from->properties.col1 = 2;
    from->properties.RegType = 6;
    from->properties.Loaded = true;
    auto to = std::make_unique<QvStatData>();
    FillValues(to->columns[4], {8});
    to->Copy(*from);
    EXPECT_EQ(to->columns[2].name, QStringLiteral("C"));
    EXPECT_EQ(to->columns[2].GetMedian(), 2.0);
    EXPECT_EQ(to->columns[4].Cell(0).value, QvStatEmpty);
    EXPECT_EQ(to->properties.col1, 2);
    EXPECT_EQ(to->properties.RegType, 6);
    EXPECT_FALSE(to->properties.Loaded);
}

} // namespace
