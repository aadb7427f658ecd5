// The rows a statistics column keeps: only those up to the last one
// written, a blank read past them, rows that stay in place while later ones
// are written, and a column whose memory follows its data.
#include "stat_test_support.h"

#include "statistics/stat_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

constexpr double E = QvStatEmpty;

TEST(StatRows, AReadPastTheKeptRowsKeepsNothingAndAWriteKeepsUpToIt) {
    QvStatRows<QvStatCell> rows;
    const QvStatRows<QvStatCell>& view = rows;
    EXPECT_EQ(view[499].value, E);
    EXPECT_EQ(view[499].count, 0);
    EXPECT_EQ(rows.size(), 0u);

    rows[40] = {7, 2, QStringLiteral("x")};
    EXPECT_EQ(rows.size(), 41u);
    EXPECT_EQ(view[39].value, E);
    EXPECT_EQ(view[40].value, 7);
    EXPECT_EQ(view[41].value, E);
    EXPECT_EQ(rows.size(), 41u);

    // Rows dropped and kept again come back blank, not as they were.
    rows.resize(10);
    rows[40].count = 1;
    EXPECT_EQ(view[40].value, E);
    EXPECT_TRUE(view[40].text.isEmpty());
}

// A swap of two rows far apart, as SORT does, and a reference held while
// the rows grow past many blocks.
TEST(StatRows, RowsStayInPlaceWhileLaterRowsAreWritten) {
    QvStatRows<QvStatCell> rows;
    QvStatCell& third = rows[3];
    third = {3, 1, {}};
    for (int r = 4; r < 500; ++r)
        rows[size_t(r)] = {double(r), 1, {}};
    third.count = 5;
    EXPECT_EQ(std::as_const(rows)[3].count, 5);

    QvStatRows<QvStatCell> other;
    other[1] = {1, 1, QStringLiteral("one")};
    std::swap(other[1], other[450]);
    EXPECT_EQ(std::as_const(other)[1].value, E);
    EXPECT_EQ(std::as_const(other)[450].value, 1);
    EXPECT_EQ(std::as_const(other)[450].text, QStringLiteral("one"));
}

TEST(StatRows, CopyKeepsTheKeptRowsAndTrimDropsEmptyOnesAtTheEnd) {
    QvStatRows<QvStatCell> a, b;
    a[2] = {2, 1, {}};
    for (int r = 0; r < 300; ++r)
        b[size_t(r)] = {double(r), 1, {}};
    QvStatCell& kept = b[1];
    b = a;
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(&kept, &b[1]);
    EXPECT_EQ(std::as_const(b)[2].value, 2);
    EXPECT_EQ(std::as_const(b)[299].value, E);

    b[5] = {};
    b[6] = {E, 0, QStringLiteral("label")};
    b[7] = {};
    b.TrimBack(QvIsEmptyCell);
    EXPECT_EQ(b.size(), 7u);

    QvStatRows<double> p, q;
    p[3] = 1.5;
    q[3] = 1.5;
    q[9] = 0.0;
    EXPECT_TRUE(p == q);
    q[9] = 2.0;
    EXPECT_FALSE(p == q);
}

// Twenty rows, stored and read back: the column keeps twenty cells, and
// its ascending and frequency tables are as long as what they hold.
TEST(StatColumn, MemoryFollowsTheData) {
    auto stored = std::make_unique<QvStatColumn>();
    std::vector<double> values;
    for (int i = 0; i < 20; ++i)
        values.push_back(i % 5);
    FillValues(*stored, values);
    auto c = std::make_unique<QvStatColumn>();
    Load(*c, Store(*stored));
    EXPECT_EQ(c->Cells().size(), 20u);
    EXPECT_EQ(c->GetMean(), 2.0);
    EXPECT_EQ(c->Stats().sorted.size(), 20u);
    c->BuildFrequencyTable(0.0);
    EXPECT_EQ(c->Classes().size(), 5u);

    // An empty cell written past the kept rows keeps nothing; one inside
    // them empties the row.
    c->SetCell(300, {});
    EXPECT_EQ(c->Cells().size(), 20u);
    c->SetCell(19, {});
    EXPECT_EQ(c->Cell(19).value, E);

    // A copy leaves out the rows emptied at the end.
    auto copy = std::make_unique<QvStatColumn>();
    copy->Copy(*c);
    EXPECT_EQ(copy->Cells().size(), 19u);
    EXPECT_EQ(Store(*copy), Store(*c));
}

} // namespace
