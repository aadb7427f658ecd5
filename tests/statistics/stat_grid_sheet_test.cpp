// The data grid's rules without a window: storing typed texts by column
// type, showing data back, stepping types, the clipboard texts and filling
// and recomputing formula columns.  Expected values are worked by hand.
#include "stat_test_support.h"

#include "common/test_support.h"

#include "platform/crt_random.h"
#include "statistics/stat_fit.h"
#include "statistics/stat_formula.h"
#include "statistics/stat_grid_sheet.h"
#include "statistics/stat_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr double E = QvStatEmpty;
constexpr int A = 0, B = 1, C = 2, D = 3, Z = 25;

struct Grid {
    std::unique_ptr<QvStatData> data = std::make_unique<QvStatData>();
    QvStatGridSheet sheet{data.get()};

    const QvStatCell& Cell(int row, int col) {
        return data->columns[size_t(col)].Cell(size_t(row));
    }
    void SetCell(int row, int col, const QvStatCell& cell) {
        data->columns[size_t(col)].SetCell(size_t(row), cell);
    }
    void Type(int col, int type) { data->columns[size_t(col)].type = type; }
    // Types a text into a cell as the editor commits it.
    void Enter(int row, int col, const QString& text) {
        sheet.SetText(row, col, text);
        sheet.StoreCell(row, col);
        sheet.RecomputeAfterEdit(row, col);
    }
    void Formula(int col, const QString& formula) {
        Type(col, QvStatColumn::Formula);
        data->columns[size_t(col)].formula = formula;
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*data, col, formula));
        sheet.ShowAll();
    }
};

TEST(StatGridSheet, StoreCellReadsTheTextByColumnType) {
    struct Case {
        const char* text;
        int type;
        bool freqRight; // column B is a frequency column
        double value;
        int count;
        const char* cellText;
        const char* shown;
    };
    const Case cases[] = {
        {"5", QvStatColumn::Data, false, 5.0, 1, "5", "5"},
        {"abc", QvStatColumn::Data, false, E, 0, "abc", "abc"},
        {"1/2", QvStatColumn::Data, false, 0.5, 1, "1/2", "0.5"},
        {"2,5", QvStatColumn::Data, false, 2.5, 1, "2,5", "2.5"},
        {"-0.125", QvStatColumn::Data, false, -0.125, 1, "-0.125", "-0.125"},
        {".5", QvStatColumn::Data, false, 0.5, 1, ".5", "0.5"},
        {"0.1", QvStatColumn::Data, false, 0.1, 1, "0.1", "0.1"},
        {"1.2.3", QvStatColumn::Data, false, E, 0, "1.2.3", "1.2.3"},
        // A number at a label's front, or read out of it, is no number:
        // the label stays as typed.
        {"1/10^3", QvStatColumn::Data, false, E, 0, "1/10^3", "1/10^3"},
        {"3/4abc", QvStatColumn::Data, false, E, 0, "3/4abc", "3/4abc"},
        {"1/2x", QvStatColumn::Data, false, E, 0, "1/2x", "1/2x"},
        {"2pi3", QvStatColumn::Data, false, E, 0, "2pi3", "2pi3"},
        {"3pi/2pi", QvStatColumn::Data, false, E, 0, "3pi/2pi", "3pi/2pi"},
        {"-", QvStatColumn::Data, false, E, 0, "-", "-"},
        // Python: math.pi, and round(math.pi, 10).
        {"pi", QvStatColumn::Data, false, 3.141592653589793, 1, "pi", "3.1415926536"},
        // Near the smallest doubles: 13 digits held (Python: "%.12e" % 1e-310).
        {"1E-310", QvStatColumn::Data, false, 1e-310, 1, "1E-310", "1.000000000000E-310"},
        // A blank inside a number: a mixed number or thousands gaps are one
        // number (by hand); other blanks keep the text as a label.
        {"7 1/2", QvStatColumn::Data, false, 7.5, 1, "7 1/2", "7.5"},
        {"-2 3/4", QvStatColumn::Data, false, -2.75, 1, "-2 3/4", "-2.75"},
        {"1 000", QvStatColumn::Data, false, 1000.0, 1, "1 000", "1000"},
        {"12 5", QvStatColumn::Data, false, E, 0, "12 5", "12 5"},
        {"3 4 5", QvStatColumn::Data, false, E, 0, "3 4 5", "3 4 5"},
        {"5-7 1/2", QvStatColumn::Group, false, 5.0, 0, "7 1/2", "5-7 1/2"},
        {"10-20", QvStatColumn::Group, false, 10.0, 0, "20", "10-20"},
        {"-5-0", QvStatColumn::Group, false, -5.0, 0, "0", "-5-0"},
        {"7", QvStatColumn::Group, false, 7.0, 0, "", "7"},
        {"x-2", QvStatColumn::Group, false, E, 0, "x", "x"},
        {"Anna", QvStatColumn::Label, false, E, 0, "Anna", "Anna"},
        // With a frequency column to the right, the count is its number.
        {"5", QvStatColumn::Data, true, 5.0, 4, "5", "5"},
        {"10-20", QvStatColumn::Group, true, 10.0, 4, "20", "10-20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Grid g;
        g.Type(A, c.type);
        if (c.freqRight) {
            g.Type(B, QvStatColumn::Frequency);
            g.sheet.SetText(0, B, QStringLiteral("4"));
        }
        g.sheet.SetText(0, A, QString::fromLatin1(c.text));
        g.sheet.StoreCell(0, A);
        EXPECT_EQ(g.Cell(0, A).value, c.value);
        EXPECT_EQ(g.Cell(0, A).count, c.count);
        EXPECT_EQ(g.Cell(0, A).text, QString::fromLatin1(c.cellText));
        EXPECT_EQ(g.sheet.CellText(0, A), QString::fromLatin1(c.shown));
    }
}

// A cell the grid shows is saved and reopened as shown, whatever its
// count: a group column's lone lower bound among them, with no frequency
// column to its right or a frequency of 0.  Column A of each type, B a
// frequency column where a case types one.
TEST(StatGridSheet, ShownCellsComeBackAfterSaveAndLoad) {
    struct Case {
        int type;
        const char* text;
        const char* freq; // typed into B as a frequency column; nullptr for none
        const char* shown;
    };
    const Case cases[] = {
        {QvStatColumn::Data, "5", nullptr, "5"},
        {QvStatColumn::Data, "abc", nullptr, "abc"},
        {QvStatColumn::Data, "5", "0", "5"},
        {QvStatColumn::Data, "5", "3", "5"},
        {QvStatColumn::Label, "Anna", nullptr, "Anna"},
        {QvStatColumn::Group, "5", nullptr, "5"},
        {QvStatColumn::Group, "5", "0", "5"},
        {QvStatColumn::Group, "5", "3", "5"},
        {QvStatColumn::Group, "-5", nullptr, "-5"},
        {QvStatColumn::Group, "5-", nullptr, "5"},
        {QvStatColumn::Group, "10-20", nullptr, "10-20"},
        {QvStatColumn::Group, "10-20", "0", "10-20"},
        {QvStatColumn::Group, "x", nullptr, "x"},
        {QvStatColumn::Formula, "7", nullptr, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " " << c.text << " freq " << (c.freq ? c.freq : "-"));
        Grid g;
        g.Type(A, c.type);
        if (c.freq) {
            g.Type(B, QvStatColumn::Frequency);
            g.Enter(0, B, QString::fromLatin1(c.freq));
        }
        g.Enter(0, A, QString::fromLatin1(c.text));
        g.sheet.ShowAll();
        EXPECT_EQ(g.sheet.Text(0, A), QString::fromLatin1(c.shown));

        auto loaded = std::make_unique<QvStatData>();
        Load(*loaded, Store(*g.data));
        QvStatGridSheet reopened(loaded.get());
        reopened.ShowAll();
        for (int col : {A, B}) {
            EXPECT_EQ(reopened.Text(0, col), g.sheet.Text(0, col)) << col;
            const QvStatCell& cell = loaded->columns[size_t(col)].Cell(0);
            EXPECT_EQ(cell.value, g.Cell(0, col).value) << col;
            EXPECT_EQ(cell.count, g.Cell(0, col).count) << col;
            EXPECT_EQ(cell.text, g.Cell(0, col).text) << col;
        }
    }
}

// A data set saved while blanks were skipped in every cell: its cells hold
// the values then read (7 1/2 as 35.5, 12 5 as 125), which reopening,
// showing and storing keep; a class's stored upper bound "12 5" is still
// 125, so the classes draw as before, and "7 1/2" is the 7.5 it shows
// (by hand: the classes 100 to 125 and 5 to 7.5, midpoints 112.5 and 6.25).
TEST(StatGridSheet, CellsSavedBeforeReadTheSame) {
    Grid saved;
    saved.SetCell(0, A, {35.5, 1, QStringLiteral("7 1/2")});
    saved.SetCell(1, A, {125, 1, QStringLiteral("12 5")});
    // Classes in B and D, counted by the frequencies in C and E.
    for (const auto& [col, lower, upper, count] :
         {std::tuple{B, 100.0, "12 5", 3.0}, std::tuple{D, 5.0, "7 1/2", 2.0}}) {
        saved.Type(col, QvStatColumn::Group);
        saved.SetCell(0, col, {lower, int(count), QString::fromLatin1(upper)});
        saved.Type(col + 1, QvStatColumn::Frequency);
        saved.SetCell(0, col + 1, {count, 1, {}});
    }
    auto loaded = std::make_unique<QvStatData>();
    Load(*loaded, Store(*saved.data));
    QvStatGridSheet reopened(loaded.get());
    reopened.ShowAll();
    reopened.StoreAll();
    const QvStatColumn& a = loaded->columns[A];
    EXPECT_EQ(a.Cell(0).value, 35.5);
    EXPECT_EQ(a.Cell(1).value, 125.0);
    EXPECT_EQ(a.Cell(1).count, 1);
    EXPECT_EQ(reopened.Text(1, A), QStringLiteral("125"));
    const QvStatSummary& b = loaded->columns[B].Stats();
    EXPECT_EQ(b.max, 125.0);
    EXPECT_EQ(b.mean, 112.5);
    const QvStatSummary& d = loaded->columns[D].Stats();
    EXPECT_EQ(d.max, 7.5);
    EXPECT_EQ(d.mean, 6.25);
}

// A number is shown to ten decimals and the digits its double holds: a
// whole number the double holds exactly is shown whole, a larger one as its
// 15 known digits times a power of ten, which the cell reads back as that
// number, and one whose units the double holds to the decimals it holds
// (before, to 15 significant digits: 123456789.123457).  Before, a 57-digit number typed into C and
// shown by D = C was written as the double's whole expansion,
// 123456789012345687430327649108919572414406728698998816768, whose digits
// past the 17th are none of those typed.  Expected: the typed digits
// rounded by hand; the reading back from Python's float().
TEST(StatGridSheet, NumbersShowTheDigitsTheyHold) {
    constexpr int D = 3;
    Grid g;
    g.Enter(0, C, QStringLiteral("123456789012345678901234567890123456789012345678901234567"));
    g.Enter(1, C, QStringLiteral("2000000000000003"));
    g.Enter(2, C, QStringLiteral("-98765432109876543210"));
    g.Enter(3, C, QStringLiteral("123456789.123456789"));
    g.Enter(4, C, QStringLiteral("0.1"));
    g.Formula(D, QStringLiteral("C"));
    const char* shown[] = {"1.23456789012346E56", "2000000000000003", "-9.87654321098765E19",
                           "123456789.1234568", "0.1"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(g.sheet.Text(row, D), QString::fromLatin1(shown[row])) << row;
        EXPECT_EQ(g.sheet.Text(row, C), QString::fromLatin1(shown[row])) << row;
    }
    // What a cell shows reads back as the number shown.
    g.Enter(0, A, QStringLiteral("1.23456789012346E56"));
    EXPECT_EQ(g.Cell(0, A).value, 1.23456789012346e56);
    EXPECT_EQ(g.Cell(0, A).count, 1);
}

// The grid shows numbers to the digits a double holds, but opening it (every cell shown,
// then stored) keeps each value as it is held, to the last bit; a cell
// typed into takes the number typed, and one whose text is typed again as
// it stands keeps its value.  The values held are Python's
// float() of the texts below.
TEST(StatGridSheet, ShowingAndStoringKeepsTheValuesHeld) {
    Grid g;
    const double held[] = {123456789.123456789, 1000000.0 / 3,      98765.432109876536,
                           12345678901234567.0, 9007199254740992.0, 1.0 / 3};
    for (int row = 0; row < 6; ++row) {
        g.SetCell(row, A, {held[row], 1, QString()});
        g.SetCell(row, B, {held[row], 0, QStringLiteral("1e20")});
    }
    g.Type(B, QvStatColumn::Group);
    g.sheet.ShowAll();
    g.sheet.StoreAll();
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(g.Cell(row, A).value, held[row]) << row;
        EXPECT_EQ(g.Cell(row, B).value, held[row]) << row;
    }
    g.Enter(0, A, QStringLiteral("123456789.5"));
    EXPECT_EQ(g.Cell(0, A).value, 123456789.5);
}

// A formula result without a value (FISHER outside -1 to 1, the logarithm
// of a negative, a division by almost 0) is no observation: the grid shows
// it as "undef" and the statistics, the reports and the pairs of a fit
// leave it out, before and after the grid stores its texts and after the
// file is saved and opened, while the file keeps the cell as the formula
// gave it.  What is worked out from such a result has no value either.
// Means from Python: (math.atanh(0.2) + math.atanh(0.7)) / 2,
// (math.log(0.2) + math.log(0.7) + math.log(2)) / 3,
// (1 / (0.2 - 2) + 1 / (-1.5 - 2) + 1 / (0.7 - 2)) / 3, the same plus 1,
// and (2 * math.sqrt(0.2) + 2 * math.sqrt(0.7) + 2 * math.sqrt(2)) / 3.
TEST(StatGridSheet, AResultWithoutValueIsNoObservation) {
    struct Case {
        const char* formula;
        std::vector<int> undefinedRows;
        double mean;
    } const cases[] = {
        {"FISHER(A)", {1, 3}, 0.5350165408740677},
        {"LN(A)", {1}, -0.4243218919376292},
        {"1/(A-2)", {3}, -0.5368335368335369},
        // Worked out from such a result.
        {"LN(A)+1", {1}, 0.5756781080623707},
        {"1/(A-2)+1", {3}, 0.46316646316646315},
        {"2*SQRT(A)", {1}, 1.7987247896047525},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Grid g;
        FillValues(g.data->columns[A], {0.2, -1.5, 0.7, 2});
        g.Formula(B, QString::fromLatin1(c.formula));
        const long long n = 4 - static_cast<long long>(c.undefinedRows.size());
        const QString count = QStringLiteral("n\t=\t%1\r\n").arg(n);
        // Stored from the grid, the values are those of the ten digits shown.
        auto check = [&](QvStatData& data, QvStatGridSheet& sheet, double tolerance) {
            const QvStatSummary& s = data.columns[B].Stats();
            EXPECT_EQ(s.n, n);
            EXPECT_NEAR(s.mean, c.mean, tolerance);
            EXPECT_LT(std::max(std::fabs(s.min), std::fabs(s.max)), 3.0);
            const QString report = QvBuildOneVariableReport(data, B, 0);
            EXPECT_TRUE(report.contains(count)) << report.toStdString();
            EXPECT_FALSE(report.contains(QStringLiteral("100000000000"))) << report.toStdString();
            // Only the rows where both columns have a value pair up.
            const QString pairs = QvBuildTwoVariableReport(data, A, B, QvStatFit::Linear);
            EXPECT_TRUE(pairs.mid(pairs.indexOf(QStringLiteral("n\t"))).startsWith(count))
                << pairs.toStdString();
            for (int row : c.undefinedRows)
                EXPECT_EQ(sheet.Text(row, B), QStringLiteral("undef")) << row;
            EXPECT_EQ(sheet.Text(0, A), QStringLiteral("0.2"));
        };
        check(*g.data, g.sheet, 1e-15);
        // The grid stores what it shows.
        g.sheet.StoreAll();
        check(*g.data, g.sheet, 1e-10);

        // Each such cell is saved as the formula gave it: the undefined
        // value and a count of 1.
        const QByteArray bytes = Store(*g.data);
        qsizetype saved = 0;
        for (double v : {QvUndefinedValue, -QvUndefinedValue}) {
            const qint32 one = 1;
            QByteArray cell(reinterpret_cast<const char*>(&v), sizeof v);
            cell.append(reinterpret_cast<const char*>(&one), sizeof one);
            saved += bytes.count(cell);
        }
        EXPECT_EQ(saved, qsizetype(c.undefinedRows.size()));
        auto loaded = std::make_unique<QvStatData>();
        Load(*loaded, bytes);
        QvStatGridSheet reopened(loaded.get());
        reopened.ShowAll();
        reopened.StoreAll();
        check(*loaded, reopened, 1e-10);
        EXPECT_EQ(Store(*loaded), bytes);
    }
}

// A typed frequency below 0 would take observations away: the grid is
// told why it is refused.  Other texts, and any text in another column, are
// taken.
TEST(StatGridSheet, NegativeFrequencyIsRefusedWithTheReason) {
    Grid g;
    g.Type(B, QvStatColumn::Frequency);
    for (const char* refused : {"-2", " -0.5 ", "-2147483648"}) {
        const QString why = g.sheet.Refusal(0, B, QString::fromLatin1(refused));
        EXPECT_TRUE(why.contains(QStringLiteral("negative"))) << refused;
    }
    for (const char* taken : {"0", "-0", "3", "2147483647", "lots", ""})
        EXPECT_TRUE(g.sheet.Refusal(0, B, QString::fromLatin1(taken)).isEmpty()) << taken;
    EXPECT_TRUE(g.sheet.Refusal(0, A, QStringLiteral("-2")).isEmpty());
}

TEST(StatGridSheet, FrequencyColumnWeightsTheDataToItsLeft) {
    struct Case {
        const char* freq;
        int leftCount;
        int ownCount;
    };
    const Case cases[] = {{"3", 3, 1}, {"2.7", 2, 1}, {"-2", 0, 1}, {"", 0, 0}, {"lots", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freq);
        Grid g;
        g.Type(B, QvStatColumn::Frequency);
        g.Enter(0, A, QStringLiteral("12"));
        g.Enter(0, B, QString::fromLatin1(c.freq));
        EXPECT_EQ(g.Cell(0, A).count, c.leftCount);
        EXPECT_EQ(g.Cell(0, B).count, c.ownCount);
        EXPECT_EQ(g.Cell(0, A).value, 12.0);
    }
    // A frequency without data beside it counts nothing.
    Grid g;
    g.Type(B, QvStatColumn::Frequency);
    g.Enter(1, B, QStringLiteral("3"));
    EXPECT_EQ(g.Cell(1, A).count, 0);
    // The weighted mean of 12 x 3 and 20 x 1 is 14.
    g.Enter(0, A, QStringLiteral("12"));
    g.Enter(0, B, QStringLiteral("3"));
    g.Enter(1, A, QStringLiteral("20"));
    g.Enter(1, B, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(g.data->columns[A].GetMean(), 14.0);
}

// A frequency without a value is no count, however it came: typed as the
// number that stands for none (shown as undef), as its negative, or as
// "undef".  It counted 2147483647 observations before.  A = 1, 2, 3, 4 with
// B = 2, 3, none, 1: n = 2 + 3 + 1 = 6 and the mean (1·2 + 2·3 + 4·1) / 6 = 2,
// by hand.  The file keeps what was typed, and the data read back from it
// count the same, before and after the grid stores its texts again.
TEST(StatGridSheet, FrequencyWithoutValueCountsNothing) {
    for (const char* none : {"1000000000001.5", "-1000000000001.5", "undef"}) {
        for (bool frequenciesFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << none << (frequenciesFirst ? ", B first" : ""));
            Grid g;
            g.data->columns[A].symbol = QStringLiteral("A");
            g.Type(B, QvStatColumn::Frequency);
            const char* values[] = {"1", "2", "3", "4"};
            const char* counts[] = {"2", "3", none, "1"};
            for (int col : frequenciesFirst ? std::vector<int>{B, A} : std::vector<int>{A, B}) {
                for (int row = 0; row < 4; ++row)
                    g.Enter(row, col, QString::fromLatin1(col == A ? values[row] : counts[row]));
            }
            g.sheet.ShowAll();
            auto check = [](QvStatData& data, QvStatGridSheet& sheet) {
                EXPECT_EQ(data.columns[A].Cell(2).count, 0);
                const QString report = QvBuildOneVariableReport(data, A, 0);
                EXPECT_TRUE(report.contains(QStringLiteral("n\t=\t6\r\nMean\t=\t2\r\n")))
                    << report.toStdString();
                EXPECT_EQ(sheet.Text(2, B), QStringLiteral("undef"));
            };
            check(*g.data, g.sheet);
            g.sheet.StoreAll();
            check(*g.data, g.sheet);

            const QByteArray bytes = Store(*g.data);
            auto loaded = std::make_unique<QvStatData>();
            Load(*loaded, bytes);
            QvStatGridSheet reopened(loaded.get());
            reopened.ShowAll();
            check(*loaded, reopened);
            // What was typed is kept: the value that stands for none, sign
            // and all ("undef" is taken as the positive one).
            const double typed = none[0] == '-' ? -QvUndefinedValue : QvUndefinedValue;
            EXPECT_EQ(loaded->columns[B].WrittenCell(2).value, typed);
            reopened.StoreAll();
            check(*loaded, reopened);
            EXPECT_EQ(Store(*loaded), bytes);
        }
    }
}

TEST(StatGridSheet, TypeStepsRoundAndSkipsFrequencyWhereNotAllowed) {
    auto steps = [](Grid& g, int col, int n) {
        std::vector<int> seen{g.data->columns[size_t(col)].type};
        for (int i = 0; i < n; ++i) {
            g.sheet.StepType(col);
            seen.push_back(g.data->columns[size_t(col)].type);
        }
        return seen;
    };
    {
        Grid g;
        EXPECT_EQ(steps(g, A, 4), (std::vector<int>{1, 2, 3, 4, 1}));
    }
    {
        Grid g;
        EXPECT_EQ(steps(g, B, 5), (std::vector<int>{1, 2, 3, 4, 5, 1}));
    }
    {
        Grid g;
        g.Type(B, QvStatColumn::Group);
        EXPECT_EQ(steps(g, C, 5), (std::vector<int>{1, 2, 3, 4, 5, 1}));
    }
    for (int left :
         {int(QvStatColumn::Label), int(QvStatColumn::Formula), int(QvStatColumn::Frequency)}) {
        Grid g;
        g.Type(B, left);
        EXPECT_EQ(steps(g, C, 4), (std::vector<int>{1, 2, 3, 4, 1})) << left;
    }
}

TEST(StatGridSheet, SetToFrequencyIsRefusedWithoutDataToTheLeft) {
    Grid g;
    g.Type(A, QvStatColumn::Label);
    EXPECT_FALSE(g.sheet.CanBeFrequency(A));
    EXPECT_FALSE(g.sheet.SetToType(A, QvStatColumn::Frequency));
    EXPECT_EQ(g.data->columns[A].type, QvStatColumn::Data);
    g.Type(B, QvStatColumn::Label);
    EXPECT_FALSE(g.sheet.SetToType(C, QvStatColumn::Frequency));
    EXPECT_EQ(g.data->columns[C].type, QvStatColumn::Data);
    EXPECT_TRUE(g.sheet.SetToType(B, QvStatColumn::Data));
    EXPECT_TRUE(g.sheet.SetToType(C, QvStatColumn::Frequency));
    EXPECT_EQ(g.data->columns[C].type, QvStatColumn::Frequency);
    EXPECT_EQ(QvStatGridSheet::TypeWord(g.data->columns[C].type), QStringLiteral("freq"));
}

TEST(StatGridSheet, ColumnThatStopsWeighingTurnsItsFrequencyColumnToData) {
    Grid g;
    g.Type(B, QvStatColumn::Frequency);
    g.Enter(0, A, QStringLiteral("12"));
    g.Enter(0, B, QStringLiteral("3"));
    ASSERT_EQ(g.Cell(0, A).count, 3);
    g.sheet.SetToType(A, QvStatColumn::Label);
    EXPECT_EQ(g.data->columns[B].type, QvStatColumn::Data);
    // B's 3 is now a value of its own; A's 12 as a label counts once.
    EXPECT_EQ(g.Cell(0, B).value, 3.0);
    EXPECT_EQ(g.Cell(0, B).count, 1);
    EXPECT_EQ(g.Cell(0, A).count, 1);
}

TEST(StatGridSheet, FirstLabelColumnBecomesTheDataSetsLabelColumn) {
    Grid g;
    QvStatProperties& p = g.data->properties;
    g.sheet.SetToType(C, QvStatColumn::Label);
    EXPECT_EQ(p.LabelCol1, C);
    EXPECT_EQ(p.Label1, QStringLiteral("C"));
    g.sheet.SetToType(Z, QvStatColumn::Label);
    EXPECT_EQ(p.LabelCol1, C);
    g.sheet.SetToType(C, QvStatColumn::Data);
    EXPECT_EQ(p.LabelCol1, -1);
    EXPECT_EQ(p.Label1, QStringLiteral("None"));
}

TEST(StatGridSheet, HeadingsAndTypeWords) {
    Grid g;
    EXPECT_EQ(g.sheet.Heading(A), QStringLiteral("A"));
    g.data->columns[C].name = QStringLiteral("Height");
    EXPECT_EQ(g.sheet.Heading(C), QStringLiteral("Height - C"));
    const char* words[] = {"", "data", "label", "group", "formula", "freq", ""};
    for (int t = 0; t <= 6; ++t)
        EXPECT_EQ(QvStatGridSheet::TypeWord(t), QString::fromLatin1(words[t]));
}

TEST(StatGridSheet, CopyJoinsCellsWithTabsAndRowsWithLineFeeds) {
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("1\t2\t3\n4\t5\t6"), '.');
    EXPECT_EQ(g.sheet.CopyText({0, A, 1, C}), QStringLiteral("1\t2\t3\n4\t5\t6"));
    // Corners in either order select the same cells.
    EXPECT_EQ(g.sheet.CopyText({1, C, 0, A}), QStringLiteral("1\t2\t3\n4\t5\t6"));
    EXPECT_EQ(g.sheet.CopyText({0, A, 1, C}, true), QStringLiteral("1\t4\n2\t5\n3\t6"));
    EXPECT_EQ(g.sheet.CopyText({0, B, 0, B}), QStringLiteral("2"));
}

TEST(StatGridSheet, PasteSplitsLinesIntoRowsAndCells) {
    struct Case {
        const char* text;
        char point;
        std::vector<const char*> row0;
        std::vector<const char*> row1;
    };
    const Case cases[] = {
        {"1,,3", '.', {"1", "", "3"}, {"", "", ""}},
        {"\t5", '.', {"", "5"}, {"", ""}},
        {" 7 \r\n8", '.', {"7"}, {"8"}},
        {"1,5;2", ',', {"1,5", "2"}, {"", ""}},
        {"a\tb\n", '.', {"a", "b"}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Grid g;
        g.sheet.Paste(0, A, QString::fromLatin1(c.text), c.point);
        for (size_t i = 0; i < c.row0.size(); ++i)
            EXPECT_EQ(g.sheet.Text(0, int(i)), QString::fromLatin1(c.row0[i])) << i;
        for (size_t i = 0; i < c.row1.size(); ++i)
            EXPECT_EQ(g.sheet.Text(1, int(i)), QString::fromLatin1(c.row1[i])) << i;
    }
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("1,5;2"), ',');
    EXPECT_EQ(g.Cell(0, A).value, 1.5);
    EXPECT_EQ(g.Cell(0, B).value, 2.0);
    g.sheet.Paste(0, A, QStringLiteral("1,,3"), '.');
    EXPECT_EQ(g.Cell(0, A).value, 1.0);
    EXPECT_EQ(g.Cell(0, B).value, E);
    EXPECT_EQ(g.Cell(0, C).value, 3.0);
}

TEST(StatGridSheet, PasteStopsAtTheGridsEdges) {
    Grid g;
    QStringList cells;
    for (int i = 1; i <= 30; ++i)
        cells << QString::number(i);
    g.sheet.Paste(0, A, cells.join(u'\t'), '.');
    EXPECT_EQ(g.sheet.Text(0, Z), QStringLiteral("26"));
    EXPECT_EQ(g.Cell(0, Z).value, 26.0);
    // From column Y only two cells fit; from row 498 two rows.
    g.sheet.Paste(498, 24, QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t9"), '.');
    EXPECT_EQ(g.sheet.Text(499, Z), QStringLiteral("5"));
    EXPECT_EQ(g.Cell(499, 24).value, 4.0);
}

TEST(StatGridSheet, CutEmptiesTheCellsAndClearSparesFormulaColumns) {
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("1\t2\n3\t4"), '.');
    EXPECT_EQ(g.sheet.Cut({0, A, 1, A}), QStringLiteral("1\n3"));
    EXPECT_EQ(g.sheet.Text(0, A), QString());
    EXPECT_EQ(g.Cell(1, A).value, E);
    g.Formula(C, QStringLiteral("B*10"));
    EXPECT_TRUE(g.sheet.Clear({0, A, 1, C}));
    EXPECT_EQ(g.Cell(0, B).value, E);
    EXPECT_EQ(g.Cell(1, C).value, 40.0);
    EXPECT_FALSE(g.sheet.Clear({0, A, 1, A}));
}

TEST(StatGridSheet, FormulaReachDecidesWhatAnEditRecomputes) {
    struct Case {
        const char* formula;
        QvStatGridSheet::Reach reach;
    };
    const Case cases[] = {
        {"A*2+B", QvStatGridSheet::RowLocal},
        {"ROUND(NORMP(A),2)", QvStatGridSheet::RowLocal},
        {"RANKA(A)", QvStatGridSheet::WholeColumn},
        {"MPA(A,3)", QvStatGridSheet::WholeColumn},
        {"ZSCORE(A)", QvStatGridSheet::WholeColumn},
        {"RAND(10)*A", QvStatGridSheet::WholeColumn},
        {"RAND(10)", QvStatGridSheet::ReadsNoColumn},
        {"@*2", QvStatGridSheet::ReadsNoColumn},
    };
    for (const Case& c : cases) {
        QvStatFormula f;
        f.SetText(QString::fromLatin1(c.formula));
        ASSERT_EQ(f.Compile(), QvStatFormula::kRead) << c.formula;
        EXPECT_EQ(QvStatGridSheet::FormulaReach(f), c.reach) << c.formula;
    }
}

TEST(StatGridSheet, EditRecomputesRowLocalFormulasAroundTheRow) {
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("1\n2\n3"), '.');
    g.Formula(B, QStringLiteral("A*2"));
    EXPECT_EQ(g.sheet.Text(2, B), QStringLiteral("6"));
    g.Enter(2, A, QStringLiteral("10"));
    EXPECT_EQ(g.sheet.Text(2, B), QStringLiteral("20"));
    EXPECT_EQ(g.Cell(2, B).value, 20.0);
    // Far from the edit nothing is worked out again.
    g.SetCell(100, A, {5.0, 1, {}});
    g.Enter(0, A, QStringLiteral("4"));
    EXPECT_EQ(g.Cell(0, B).value, 8.0);
    EXPECT_EQ(g.Cell(100, B).value, E);
    // A formula column that reads no column keeps what it holds.
    g.Type(C, QvStatColumn::Formula);
    g.data->columns[C].formula = QStringLiteral("@*2");
    g.SetCell(1, C, {99.0, 1, {}});
    g.Enter(1, A, QStringLiteral("7"));
    EXPECT_EQ(g.Cell(1, C).value, 99.0);
}

TEST(StatGridSheet, RanksStayRightAfterAnEditFarDown) {
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("50\n10\n40\n20\n30"), '.');
    g.Formula(B, QStringLiteral("RANKA(A)"));
    const double before[] = {5, 1, 4, 2, 3};
    for (int r = 0; r < 5; ++r)
        ASSERT_EQ(g.Cell(r, B).value, before[r]) << r;
    g.Enter(400, A, QStringLiteral("5"));
    const double after[] = {6, 2, 5, 3, 4};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(g.Cell(r, B).value, after[r]) << r;
    EXPECT_EQ(g.Cell(400, B).value, 1.0);
    EXPECT_EQ(g.sheet.Text(0, B), QStringLiteral("6"));
}

TEST(StatGridSheet, FormulaThatAlwaysRestartsEmptiesItsColumn) {
    Grid g;
    g.SetCell(3, B, {8.0, 1, {}});
    EXPECT_TRUE(QvStatGridSheet::FillColumn(*g.data, B, QStringLiteral("1000000000001.3")));
    for (const QvStatCell& cell : g.data->columns[B].Cells())
        ASSERT_EQ(cell.value, E);
    // An empty or unreadable formula changes nothing.
    g.SetCell(3, B, {8.0, 1, {}});
    EXPECT_FALSE(QvStatGridSheet::FillColumn(*g.data, B, QString()));
    EXPECT_FALSE(QvStatGridSheet::FillColumn(*g.data, B, QStringLiteral("A+FOO(1)")));
    EXPECT_EQ(g.Cell(3, B).value, 8.0);
}

// RANDNORMAL solves its last two values so that the 30 have mean 50 before
// rounding to hundredths; a draw that cannot be solved restarts the fill.
TEST(StatGridSheet, RandNormalFillsThirtyRowsWithTheAskedMean) {
    for (UINT seed : {1u, 7u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        CrtSrand(seed);
        Grid g;
        ASSERT_TRUE(
            QvStatGridSheet::FillColumn(*g.data, C, QStringLiteral("RANDNORMAL(50,10,30)")));
        double sum = 0.0;
        for (int r = 0; r < 30; ++r) {
            ASSERT_NE(g.Cell(r, C).value, E) << r;
            sum += g.Cell(r, C).value;
        }
        EXPECT_NEAR(sum / 30, 50.0, 0.005);
        for (int r = 30; r < QvStatColumn::Rows; ++r)
            ASSERT_EQ(g.Cell(r, C).value, E) << r;
    }
}

TEST(StatGridSheet, RandomColumnsKeepTheirDrawsWhenOtherCellsChange) {
    CrtSrand(5);
    Grid g;
    g.Formula(B, QStringLiteral("RAND(20)"));
    g.Formula(C, QStringLiteral("RANDBETWEEN(1,6,20)*A"));
    std::vector<double> drawn;
    for (int r = 0; r < 20; ++r)
        drawn.push_back(g.Cell(r, B).value);
    g.Enter(3, A, QStringLiteral("2"));
    EXPECT_TRUE(g.sheet.RecomputeAll());
    for (int r = 0; r < 20; ++r)
        ASSERT_EQ(g.Cell(r, B).value, drawn[size_t(r)]) << r;
    // One that reads a column is worked out again, whole.
    EXPECT_NE(g.Cell(3, C).value, E);
    EXPECT_EQ(g.Cell(4, C).value, E);
}

// A drawing saved with a BIDATAGEN formula whose values the generator's
// dialog now refuses for new data: an edit anywhere runs it again, and it
// fills x and y as the program did when the drawing was made.  Expected
// rows: python3 re-running that program's generator from seed 2 (the
// C-runtime draws, x and y rounded to the step of the x range, noise on y,
// the passes of noise with Pearson's r by the textbook formula, and the
// fit refused where ln takes a value at or below 0).
TEST(StatGridSheet, SavedGeneratorFormulasRefillBothColumnsAfterAnEdit) {
    constexpr double N = NAN; // no y
    constexpr int Checked[] = {0, 1, 2, 3, 4, 39};
    struct Case {
        const char* formula;
        int ys;                     // rows with a y
        int next;                   // the draw after the fill
        std::array<double, 6> x, y; // the rows checked
    };
    const std::array<double, 6> fromZero = {0, 8.9, 7.4, 5.4, 9, 5.8};
    const Case cases[] = {
        // Exponential with a below 0: the points on the curve after 100
        // passes that shrink the noise.
        {"BIDATAGEN(B,0,5,-2,0.3,0,4,0.9,40)",
         40,
         24125,
         {0, 4.5, 3.7, 2.7, 4.5, 2.9},
         {-2, -7.7, -6.1, -4.5, -7.7, -4.8}},
        // Power from a low x below 0: an x at or below 0 has no y.
        {"BIDATAGEN(B,-1,4,2,0.5,0,3,0.9,40)",
         33,
         23175,
         {-1, 3.5, 2.7, 1.7, 3.5, 1.9},
         {N, 3.1, 3.8, 1.7, 3.7, 2.4}},
        // Level curves: linear and reciprocal with b = 0; exponential with
        // a = 0.
        {"BIDATAGEN(B,0,10,3,0,0,1,0.5,40)", 40, 24125, fromZero, {3, 3, 3, 3, 3, 3}},
        {"BIDATAGEN(B,0,10,1,0,0,7,0.9,40)", 39, 24125, fromZero, {N, 1, 1, 1, 1, 1}},
        {"BIDATAGEN(B,0,10,0,2,0,4,0.9,40)", 40, 24125, fromZero, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // The drawing as saved: 40 pairs, A holding the formula.
        auto saved = std::make_unique<QvStatData>();
        saved->columns[A].type = QvStatColumn::Formula;
        saved->columns[A].formula = QString::fromLatin1(c.formula);
        for (int r = 0; r < 40; ++r) {
            saved->columns[A].SetCell(size_t(r), {r / 8.0, 1, {}});
            saved->columns[B].SetCell(size_t(r), {r / 4.0, 1, {}});
        }
        Grid g;
        Load(*g.data, Store(*saved));
        g.sheet.ShowAll();
        EXPECT_EQ(g.Cell(39, B).value, 39 / 4.0);

        CrtSrand(2);
        g.Enter(0, C, QStringLiteral("5"));
        const int next = CrtRand();
        for (size_t i = 0; i < std::size(Checked); ++i) {
            const int r = Checked[i];
            EXPECT_NEAR(g.Cell(r, A).value, c.x[i], 1e-9) << r;
            if (std::isnan(c.y[i]))
                EXPECT_EQ(g.Cell(r, B).value, E) << r;
            else
                EXPECT_NEAR(g.Cell(r, B).value, c.y[i], 1e-9) << r;
        }
        EXPECT_EQ(next, c.next);
        // Every row up to 40 has its x, and no y stands without one.
        int ys = 0;
        for (int r = 0; r < QvStatColumn::Rows; ++r) {
            ASSERT_EQ(g.Cell(r, A).value != E, r < 40) << r;
            ASSERT_TRUE(g.Cell(r, B).value == E || g.Cell(r, A).value != E) << r;
            ys += g.Cell(r, B).value != E;
        }
        EXPECT_EQ(ys, c.ys);
    }
}

// A frequency or class table made by a formula stands for the six
// observations 1, 1, 2, 3, 3, 3 whenever its formula is worked out: after
// an edit in another column and after every formula.  Python's
// fractions and statistics: mean 13/6, median 2.5.
TEST(StatGridSheet, TablesMadeByFormulasKeepTheirCounts) {
    struct Case {
        const char* formula;
        int type; // what the grid leaves the column as
    };
    const Case cases[] = {{"FREQTABLE(A)", QvStatColumn::Formula},
                          {"CUMFREQTABLE(A)", QvStatColumn::Formula},
                          {"GROUPN(A,3)", QvStatColumn::Group},
                          {"GROUPW(A,1)", QvStatColumn::Group}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Grid g;
        g.sheet.Paste(0, A, QStringLiteral("1\n1\n2\n3\n3\n3"), '.');
        // As the formula dialog fills a formula column.
        g.data->columns[B].formula = QString::fromLatin1(c.formula);
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*g.data, B, g.data->columns[B].formula));
        g.sheet.ShowAll();
        g.sheet.StoreColumn(B);
        g.Type(B, c.type);
        const QvStatColumn& table = g.data->columns[B];
        auto expectSix = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(table.Stats().n, 6);
            EXPECT_DOUBLE_EQ(table.Stats().mean, 13.0 / 6);
            EXPECT_DOUBLE_EQ(table.Stats().median, 2.5);
        };
        expectSix("entered");
        g.Enter(10, D + 2, QStringLiteral("7"));
        expectSix("after an edit");
        g.sheet.RecomputeAll();
        expectSix("after every formula");
    }
}

// GROUPW(A,5) over 23, 41, 35, 29, 47 follows A when A1 becomes 60, as a
// drawing saved with it holds it (a group column with its formula) and
// after saving and loading again.  By hand: classes of 5 from
// floor(29 / 5) * 5 - 2.5 = 22.5 while a lower bound is below 60, so the
// last is 57.5-62.5; 29, 35, 41, 47 and 60 one each in the 2nd, 3rd, 4th,
// 5th and 8th.
TEST(StatGridSheet, ClassTableFollowsTheColumnItReads) {
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("23\n41\n35\n29\n47"), '.');
    g.Type(B, QvStatColumn::Group);
    g.data->columns[B].formula = QStringLiteral("GROUPW(A,5)");
    ASSERT_TRUE(QvStatGridSheet::FillColumn(*g.data, B, g.data->columns[B].formula));
    g.sheet.ShowAll();
    ASSERT_EQ(g.sheet.Text(0, B), QStringLiteral("17.5-22.5"));

    auto expectClasses = [](Grid& grid) {
        const char* const classes[] = {"22.5-27.5", "27.5-32.5", "32.5-37.5", "37.5-42.5",
                                       "42.5-47.5", "47.5-52.5", "52.5-57.5", "57.5-62.5"};
        const char* const counts[] = {"0", "1", "1", "1", "1", "0", "0", "1"};
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(grid.sheet.Text(r, B), QString::fromLatin1(classes[r])) << r;
            EXPECT_EQ(grid.sheet.Text(r, C), QString::fromLatin1(counts[r])) << r;
        }
        EXPECT_EQ(grid.sheet.Text(8, B), QString());
        EXPECT_EQ(grid.data->columns[B].type, QvStatColumn::Group);
        EXPECT_EQ(grid.data->columns[C].type, QvStatColumn::Frequency);
        EXPECT_EQ(grid.data->columns[B].Stats().n, 5);
    };
    g.Enter(0, A, QStringLiteral("60"));
    expectClasses(g);

    // Saved with 23 back in A1, loaded, and A1 made 60 again.
    g.Enter(0, A, QStringLiteral("23"));
    ASSERT_EQ(g.sheet.Text(0, B), QStringLiteral("17.5-22.5"));
    Grid h;
    Load(*h.data, Store(*g.data));
    h.sheet.ShowAll();
    h.Enter(0, A, QStringLiteral("60"));
    expectClasses(h);

    // Made data, it no longer follows A, nor once it is a group column
    // again: what is typed into it then stays.
    h.sheet.SetToType(B, QvStatColumn::Data);
    h.sheet.SetToType(B, QvStatColumn::Group);
    h.Enter(0, A, QStringLiteral("23"));
    EXPECT_EQ(h.sheet.Text(0, B), QStringLiteral("22.5-27.5"));
}

// GROUPE counts A in the classes typed into its own column: worked out
// again after an edit of A, and kept when the column is set to formula,
// which it is already.  By hand: 5, 8 and 6 in 0-10, none in 10-20, 25 in
// the class Other.
TEST(StatGridSheet, ClassesTypedForGroupeStayWhenWorkedOutAgain) {
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("5\n15\n25\n6"), '.');
    g.Type(B, QvStatColumn::Group);
    g.sheet.Paste(0, B, QStringLiteral("0-10\n10-20"), '.');
    g.data->columns[B].formula = QStringLiteral("GROUPE(A)");
    ASSERT_TRUE(QvStatGridSheet::FillColumn(*g.data, B, g.data->columns[B].formula));
    g.sheet.ShowAll();
    g.Enter(1, A, QStringLiteral("8"));
    g.sheet.SetToType(B, QvStatColumn::Formula);
    g.sheet.RecomputeAll();
    const char* const classes[] = {"0-10", "10-20", "Other", ""};
    const char* const counts[] = {"3", "0", "1", ""};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(g.sheet.Text(r, B), QString::fromLatin1(classes[r])) << r;
        EXPECT_EQ(g.sheet.Text(r, C), QString::fromLatin1(counts[r])) << r;
    }
    EXPECT_EQ(g.data->columns[B].type, QvStatColumn::Group);
    EXPECT_EQ(g.data->columns[B].Stats().n, 3);
}

// Formula columns that read formula columns follow an edit in the order
// they read one another.  A1:A12 = 1 to 12, D = A*10, B = FREQTABLE(D)
// (its counts in C), E = FREQTABLE(A) (counts in F), G = F*2; then A12 is
// typed as 1.  By hand, as R's table(c(1:11, 1) * 10) gives: D holds 10
// twice and 20 to 110, so B's table stands for 12 observations of mean
// 670/12 and largest 110; F1 = 2 (two 1s in A), so G1 = 4.  Every cell
// then shows what a full recompute leaves.
TEST(StatGridSheet, FormulaColumnsFollowTheFormulaColumnsTheyRead) {
    constexpr int E_ = 4, F = 5, G = 6;
    Grid g;
    QStringList marks;
    for (int i = 1; i <= 12; ++i)
        marks << QString::number(i);
    g.sheet.Paste(0, A, marks.join(u'\n'), '.');
    for (const auto& [col, formula] : {std::pair{D, "A*10"}, std::pair{B, "FREQTABLE(D)"},
                                       std::pair{E_, "FREQTABLE(A)"}, std::pair{G, "F*2"}}) {
        g.Formula(col, QString::fromLatin1(formula));
        g.sheet.RecomputeAll();
    }
    ASSERT_EQ(g.data->columns[B].Stats().max, 120.0);

    g.Enter(11, A, QStringLiteral("1"));
    EXPECT_EQ(g.sheet.Text(11, D), QStringLiteral("10"));
    const QvStatSummary& table = g.data->columns[B].Stats();
    EXPECT_EQ(table.n, 12);
    EXPECT_DOUBLE_EQ(table.mean, 670.0 / 12);
    EXPECT_EQ(table.max, 110.0);
    EXPECT_EQ(g.sheet.Text(0, C), QStringLiteral("2"));
    EXPECT_EQ(g.sheet.Text(0, F), QStringLiteral("2"));
    EXPECT_EQ(g.sheet.Text(0, G), QStringLiteral("4"));
    EXPECT_EQ(g.Cell(0, G).value, 4.0);

    std::vector<QString> shown;
    for (int row = 0; row < QvStatColumn::Rows; ++row)
        for (int col = 0; col < QvStatData::Lettered; ++col)
            shown.push_back(g.sheet.Text(row, col));
    g.sheet.RecomputeAll();
    size_t i = 0;
    for (int row = 0; row < QvStatColumn::Rows; ++row)
        for (int col = 0; col < QvStatData::Lettered; ++col)
            ASSERT_EQ(g.sheet.Text(row, col), shown[i++]) << row << ", " << col;
}

// GROUPW(A,5) over 25 marks from 27 to 52 makes six classes from 22.5
// holding 1, 4, 6, 8, 3 and 3 marks (by hand).  A mistyped 5000 would need
// classes up to 5002.5: (5000 - 22.5) / 5 = 995.5, so 996 of them, more
// than a column holds.  The column then holds none, rather than 500 with
// n one short, and says why once; the classes come back with the data.
TEST(StatGridSheet, AClassTableCountsEveryValueOrHoldsNoneAndSaysWhy) {
    constexpr int H = 7, I = 8;
    Grid g;
    g.sheet.Paste(0, A,
                  QStringLiteral("27\n28\n30\n31\n32\n33\n34\n35\n35\n36\n37\n38\n39\n39\n40\n"
                                 "40\n41\n42\n42\n43\n45\n47\n48\n50\n52"),
                  '.');
    g.Type(H, QvStatColumn::Group);
    g.data->columns[H].formula = QStringLiteral("GROUPW(A,5)");
    QString why = QStringLiteral("not yet");
    ASSERT_TRUE(QvStatGridSheet::FillColumn(*g.data, H, g.data->columns[H].formula, &why));
    EXPECT_EQ(why, QString());
    g.sheet.ShowAll();
    auto expectMarks = [&](const char* when) {
        SCOPED_TRACE(when);
        const char* const counts[] = {"1", "4", "6", "8", "3", "3"};
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(g.sheet.Text(r, H),
                      QStringLiteral("%1-%2").arg(22.5 + 5 * r).arg(27.5 + 5 * r));
            EXPECT_EQ(g.sheet.Text(r, I), QString::fromLatin1(counts[r]));
        }
        EXPECT_EQ(g.sheet.Text(6, H), QString());
        EXPECT_EQ(g.data->columns[H].Stats().n, 25);
        EXPECT_EQ(g.sheet.FormulaRefusal(H, QStringLiteral("GROUPW(A,5)")), QString());
    };
    expectMarks("25 marks");

    const QString needs = QStringLiteral(
        "Column A needs 996 classes 5 wide, from 22.5 to 5002.5, and a column holds 500: ");
    const QString wider = needs + QStringLiteral("choose a wider class width.");
    g.Enter(25, A, QStringLiteral("5000"));
    EXPECT_EQ(g.data->columns[H].Stats().n, 0);
    EXPECT_EQ(g.sheet.Text(0, H), QString());
    EXPECT_EQ(g.sheet.Text(0, I), QString());
    EXPECT_EQ(g.sheet.TakeNotices(),
              QStringList{QStringLiteral("Column H holds no classes now. ") + wider});
    // What the formula dialog is told, for either kind of class table.
    EXPECT_EQ(g.sheet.FormulaRefusal(H, QStringLiteral("GROUPW(A,5)")), wider);
    EXPECT_EQ(g.sheet.FormulaRefusal(H, QStringLiteral("GROUPN(A,1000)")),
              needs + QStringLiteral("choose fewer classes."));
    EXPECT_EQ(g.sheet.FormulaRefusal(H, QStringLiteral("GROUPW(A,10)")), QString());
    EXPECT_EQ(g.data->columns[H].formula, QStringLiteral("GROUPW(A,5)"));

    // Told once; typed away, the classes are back.
    g.Enter(25, A, QStringLiteral("5001"));
    EXPECT_TRUE(g.sheet.TakeNotices().isEmpty());
    g.Enter(25, A, QString());
    expectMarks("the 5000 taken away");
    EXPECT_TRUE(g.sheet.TakeNotices().isEmpty());
    g.Enter(25, A, QStringLiteral("5000"));
    EXPECT_EQ(g.sheet.TakeNotices().size(), 1);
}

// Formula columns that read their own values, as a drawing holds them:
// B = B+1, and D = E+1 with E = D+1, each filled once, and G = D*10 reading
// the ring.  By hand: B1..B5 = 2..6 from 1..5; D1..D3 = 11, 21, 31 from
// E = 10, 20, 30, then E1..E3 = 12, 22, 32 and G1..G3 = 110, 210, 310.
// Working the formulas out again after edits of A, which none of them
// reads, and after a save and load, changes no value: before, B climbed by
// 1 and D and E by 2 at every pass.
TEST(StatGridSheet, FormulasReadingTheirOwnValuesNeverMove) {
    constexpr int E_ = 4, G = 6;
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("3\n5\n7\n9\n11"), '.');
    g.sheet.Paste(0, B, QStringLiteral("1\n2\n3\n4\n5"), '.');
    g.sheet.Paste(0, E_, QStringLiteral("10\n20\n30"), '.');
    g.Formula(B, QStringLiteral("B+1"));
    g.Formula(D, QStringLiteral("E+1"));
    g.Formula(E_, QStringLiteral("D+1"));
    g.Formula(G, QStringLiteral("D*10"));
    const std::vector<std::pair<int, std::vector<double>>> held = {
        {B, {2, 3, 4, 5, 6}}, {D, {11, 21, 31}}, {E_, {12, 22, 32}}, {G, {110, 210, 310}}};
    auto expectHeld = [&](Grid& grid, const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [col, values] : held)
            for (size_t r = 0; r < values.size(); ++r)
                EXPECT_EQ(grid.Cell(int(r), col).value, values[r]) << col << ", " << r;
    };
    expectHeld(g, "filled");
    g.Enter(5, A, QString());
    g.Enter(6, A, QStringLiteral("13"));
    expectHeld(g, "after edits of A");
    for (int pass = 0; pass < 3; ++pass)
        g.sheet.RecomputeAll();
    expectHeld(g, "after every formula, three times");

    Grid h;
    Load(*h.data, Store(*g.data));
    h.sheet.ShowAll();
    h.Enter(0, A, QStringLiteral("4"));
    h.sheet.RecomputeAll();
    expectHeld(h, "saved and loaded");
}

// What the formula dialog is told, with Formula Column ticked or not, for
// a formula a column cannot take whatever the data: one that would read
// its own values as a formula column, directly or round other formula
// columns (named), and one that would share a column with a table's
// counts.  A = 1, 2, 2; C = B+1 and D = FREQTABLE(A), its counts in E, are
// formula columns.  A = E+1 would read A's own values round D's table.
TEST(StatGridSheet, FormulasAColumnCannotTakeAreRefusedWithTheColumns) {
    constexpr int E_ = 4, F = 5;
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("1\n2\n2"), '.');
    g.Formula(C, QStringLiteral("B+1"));
    g.Formula(D, QStringLiteral("FREQTABLE(A)"));
    ASSERT_EQ(g.data->columns[E_].type, QvStatColumn::Frequency);
    const QString ring = QStringLiteral(
        ", so as a formula column it would change them every time the formulas are worked out: "
        "untick Formula Column to fill it once.");
    const QString counts = QStringLiteral(
        "Column E holds the counts of the table in column D, which its formula writes there "
        "every time: put this formula in another column.");
    const QString intoFormula = QStringLiteral(
        "Column B's table writes its counts into column C, which is a formula column: put the "
        "table in another column, or set column C to data first.");
    struct Case {
        int col;
        const char* formula;
        bool ticked;
        QString why; // empty: taken
    };
    const Case cases[] = {
        {B, "B+1", true, QStringLiteral("Column B reads its own values") + ring},
        {B, "ZSCORE(B)", true, QStringLiteral("Column B reads its own values") + ring},
        {B, "C*2", true, QStringLiteral("Column B reads its own values through column C") + ring},
        {A, "E+1", true, QStringLiteral("Column A reads its own values through column E") + ring},
        {B, "B+1", false, {}},
        {B, "C*2", false, {}},
        {B, "A+1", true, {}},
        {E_, "D*10", true, counts},
        {E_, "D*10", false, counts},
        {B, "FREQTABLE(A)", true, intoFormula},
        {B, "FREQTABLE(A)", false, intoFormula},
        {F, "FREQTABLE(A)", true, {}},
        {D, "CUMFREQTABLE(A)", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        SCOPED_TRACE(c.ticked);
        EXPECT_EQ(g.sheet.FormulaRefusal(c.col, QString::fromLatin1(c.formula), c.ticked), c.why)
            << c.col;
    }
    EXPECT_EQ(g.data->columns[D].formula, QStringLiteral("FREQTABLE(A)"));
    EXPECT_EQ(g.Cell(1, E_).value, 2.0);
}

// A formula column a drawing holds, made where the decimal mark is the
// other one, is worked out under the mark it reads whole under after an
// edit, every row round it, and keeps its text as made; one made under the
// user's mark reads as before.  Over A = 1 to 5 with 33 typed into A3, by
// hand: A*2.5 + 0.04 is 2.54, 5.04, 82.54, 10.04, 12.54, and rounded to one
// decimal 2.5, 5, 82.5, 10, 12.5.  Before, the other mark's formulas were
// left as stored (D empty here) without a word.
TEST(StatGridSheet, AStoredFormulaIsWorkedOutUnderTheMarkItWasMadeWith) {
    struct Case {
        char mark; // the user's
        const char* formula;
        bool rounded;
    };
    const Case cases[] = {
        {'.', "A*2,5+0,04", false}, {'.', "ROUND(A*2,5+0,04;1)", true},
        {',', "A*2.5+0.04", false}, {',', "ROUND(A*2.5+0.04,1)", true},
        {'.', "A*2.5+0.04", false}, {'.', "ROUND(A*2.5+0.04,1)", true},
        {',', "A*2,5+0,04", false}, {',', "ROUND(A*2,5+0,04;1)", true},
    };
    const double exact[] = {2.54, 5.04, 82.54, 10.04, 12.54};
    const double rounded[] = {2.5, 5.0, 82.5, 10.0, 12.5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        SCOPED_TRACE(c.mark);
        const LocaleDecimalMark mark(c.mark);
        Grid g;
        for (int r = 0; r < 5; ++r)
            g.SetCell(r, A, {r + 1.0, 1, {}});
        g.Type(D, QvStatColumn::Formula);
        g.data->columns[D].formula = QString::fromLatin1(c.formula);
        g.sheet.ShowAll();
        g.Enter(2, A, QStringLiteral("33"));
        for (int r = 0; r < 5; ++r)
            EXPECT_NEAR(g.Cell(r, D).value, (c.rounded ? rounded : exact)[r], 1e-12) << r;
        EXPECT_EQ(g.sheet.TakeNotices(), QStringList());
        auto opened = std::make_unique<QvStatData>();
        Load(*opened, Store(*g.data));
        EXPECT_EQ(opened->columns[D].formula, QString::fromLatin1(c.formula));
    }
}

// A stored formula column that reads whole under neither decimal mark keeps
// the values it holds, and the first edit says so, once, naming what the
// user's mark stops at (under the point the 5 after "2," is an argument too
// many), as the formula dialog names it; a formula entered again is worked
// out.  Before, it kept them without a word.
TEST(StatGridSheet, AStoredFormulaReadUnderNeitherMarkIsToldOnce) {
    const LocaleDecimalMark mark('.');
    Grid g;
    for (int r = 0; r < 3; ++r) {
        g.SetCell(r, A, {r + 1.0, 1, {}});
        g.SetCell(r, D, {7.0, 1, {}});
    }
    g.Type(D, QvStatColumn::Formula);
    g.data->columns[D].formula = QStringLiteral("A*2,5+0.04");
    g.sheet.ShowAll();
    g.Enter(0, A, QStringLiteral("4"));
    EXPECT_EQ(g.sheet.TakeNotices().join(u'|').toStdString(),
              "Column D's formula A*2,5+0.04 cannot be worked out: \"5\" is not understood "
              "here. The column keeps the values it holds until its formula is entered again.");
    EXPECT_EQ(g.Cell(0, D).value, 7.0);
    g.Enter(1, A, QStringLiteral("5"));
    EXPECT_TRUE(g.sheet.RecomputeAll());
    EXPECT_EQ(g.sheet.TakeNotices().join(u'|').toStdString(), "");
    EXPECT_EQ(g.Cell(1, D).value, 7.0);
    EXPECT_EQ(g.data->columns[D].formula, QStringLiteral("A*2,5+0.04"));
    g.Formula(D, QStringLiteral("A*2.5"));
    g.Enter(2, A, QStringLiteral("6"));
    EXPECT_EQ(g.Cell(2, D).value, 15.0);
    EXPECT_EQ(g.sheet.TakeNotices(), QStringList());
}

// A width that is no width makes no classes: GROUPW given 0, a negative
// width, one without a value or an empty cell is refused with the reason,
// as the formula dialog says it and as the grid tells it when an edit
// takes the width away; no class shows the empty marker's half
// (500000000000.6) as a bound.  GROUPW(A,5) as before: by hand, classes of
// 5 from floor(3 / 5) * 5 - 2.5 = -2.5 while a bound is below 11, holding
// none, 3, 5 and 7, and 9 and 11.
TEST(StatGridSheet, AClassWidthThatIsNoWidthIsRefusedWithTheReason) {
    constexpr int K = 10;
    Grid g;
    g.sheet.Paste(0, A, QStringLiteral("3\n5\n7\n9\n11"), '.');
    auto why = [](const char* width) {
        return QStringLiteral("Column A needs a class width above 0, and the width is %1: choose "
                              "a class width above 0.")
            .arg(QString::fromLatin1(width));
    };
    const struct {
        const char* formula;
        const char* width;
    } refused[] = {{"GROUPW(A,0)", "0"},
                   {"GROUPW(A,-5)", "-5"},
                   {"GROUPW(A,1/0)", "undefined"},
                   {"GROUPW(A,K)", "empty"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.formula);
        const QString formula = QString::fromLatin1(c.formula);
        EXPECT_EQ(g.sheet.FormulaRefusal(B, formula), why(c.width));
        QString told;
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*g.data, B, formula, &told));
        EXPECT_EQ(told, why(c.width));
        g.sheet.ShowAll();
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(g.sheet.Text(r, B), QString()) << r;
        EXPECT_EQ(g.data->columns[B].Stats().n, 0);
    }

    // A width in K, worked out again as K changes.
    g.Type(B, QvStatColumn::Formula);
    g.data->columns[B].formula = QStringLiteral("GROUPW(A,K)");
    g.Enter(0, K, QStringLiteral("5"));
    EXPECT_EQ(g.sheet.FormulaRefusal(B, QStringLiteral("GROUPW(A,5)")), QString());
    const char* const classes[] = {"-2.5-2.5", "2.5-7.5", "7.5-12.5", ""};
    const char* const counts[] = {"0", "3", "2", ""};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(g.sheet.Text(r, B), QString::fromLatin1(classes[r])) << r;
        EXPECT_EQ(g.sheet.Text(r, C), QString::fromLatin1(counts[r])) << r;
    }
    EXPECT_TRUE(g.sheet.TakeNotices().isEmpty());
    g.Enter(0, K, QString());
    EXPECT_EQ(g.sheet.TakeNotices(),
              QStringList{QStringLiteral("Column B holds no classes now. ") + why("empty")});
    EXPECT_EQ(g.sheet.Text(0, B), QString());
    EXPECT_EQ(g.data->columns[B].Stats().n, 0);
}

// The classes GROUPW and GROUPN make join end to end, however their width
// sits in binary: no gap, overlap or uneven width in the grouped
// statistics, and the bounds, counts and mean of exact counting.  Python's
// fractions: classes of w from floor(min / w) * w - w / 2 while a bound is
// below the largest value, each value in class floor((x - start) / w), the
// mean that of the two midpoints.  GROUPN(A,6) over 1 and 2 takes the nice
// width 0.2 (1 / 5), as GROUPW(A,0.2) does.
TEST(StatGridSheet, ClassesOfADecimalWidthJoinEndToEnd) {
    struct Case {
        const char* values;
        const char* formula;
        const char* first; // the first class as shown
        int classes;
        int low, high; // the classes holding the values
        double mean;
    };
    const Case cases[] = {
        {"1\n2", "GROUPW(A,0.2)", "0.9-1.1", 6, 0, 5, 1.5},
        {"1\n2", "GROUPW(A,0.3)", "0.75-1.05", 5, 0, 4, 1.5},
        {"1\n2", "GROUPW(A,0.4)", "0.6-1", 4, 1, 3, 1.6},
        {"1\n2", "GROUPN(A,6)", "0.9-1.1", 6, 0, 5, 1.5},
        {"10\n20", "GROUPW(A,0.2)", "9.9-10.1", 51, 0, 50, 15},
        {"10\n20", "GROUPW(A,0.3)", "9.75-10.05", 35, 0, 34, 15},
        {"10\n20", "GROUPW(A,0.4)", "9.8-10.2", 26, 0, 25, 15},
        {"13.02\n76.86", "GROUPW(A,0.2)", "12.9-13.1", 320, 0, 319, 44.9},
        {"13.02\n76.86", "GROUPW(A,0.3)", "12.75-13.05", 214, 0, 213, 44.85},
        {"13.02\n76.86", "GROUPW(A,0.4)", "12.6-13", 161, 1, 160, 45},
        // Whole widths, as before.
        {"1\n2", "GROUPW(A,5)", "-2.5-2.5", 1, 0, 0, 0},
        {"13.02\n76.86", "GROUPW(A,5)", "7.5-12.5", 14, 1, 13, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        SCOPED_TRACE(c.values);
        Grid g;
        g.sheet.Paste(0, A, QString::fromLatin1(c.values), '.');
        g.Formula(B, QString::fromLatin1(c.formula));
        const QvStatSummary& s = g.data->columns[B].Stats();
        EXPECT_FALSE(s.groupGap);
        EXPECT_FALSE(s.groupOverlap);
        EXPECT_FALSE(s.groupUnevenWidth);
        EXPECT_EQ(s.n, 2);
        EXPECT_NEAR(s.mean, c.mean, 1e-12);
        EXPECT_EQ(g.sheet.Text(0, B), QString::fromLatin1(c.first));
        EXPECT_NE(g.sheet.Text(c.classes - 1, B), QString());
        EXPECT_EQ(g.sheet.Text(c.classes, B), QString());
        for (int r = 0; r < c.classes; ++r)
            ASSERT_EQ(g.sheet.Text(r, C).toInt(), (r == c.low) + (r == c.high)) << r;
        QString cautions;
        g.data->columns[B].WriteGroupCautions(cautions);
        EXPECT_FALSE(cautions.contains(QStringLiteral("gap")));
        EXPECT_FALSE(cautions.contains(QStringLiteral("overlap")));
        EXPECT_FALSE(cautions.contains(QStringLiteral("width")));
    }
}

// Lines past the grid's last row, or cells past column Z, are left out, and
// the paste leaves one notice saying how many of them held something; a
// paste that fits leaves none.
TEST(StatGridSheet, APastePastTheGridsEdgesSaysWhatWasLeftOut) {
    auto lines = [](int count, const QString& line) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << line.arg(i + 1);
        return out.join(u'\n');
    };
    struct Case {
        int row, col;
        QString text;
        QStringList notices;
    };
    const Case cases[] = {
        {0,
         A,
         lines(520, QStringLiteral("%1")),
         {QStringLiteral("20 rows of the paste were left out: the grid holds 500 rows.")}},
        {499,
         A,
         QStringLiteral("1\n2\n\n"),
         {QStringLiteral("1 row of the paste was left out: the grid holds 500 rows.")}},
        {0,
         24,
         QStringLiteral("1\t2\t3\t4"),
         {QStringLiteral("2 columns of the paste were left out: the grid ends at column Z.")}},
        {498,
         25,
         QStringLiteral("1,2\n3\n4"),
         {QStringLiteral("1 row and 1 column of the paste were left out: the grid holds 500 "
                         "rows and ends at column Z.")}},
        {0, A, lines(500, QStringLiteral("%1")), {}},
        {0, 24, QStringLiteral("1\t2\t\t"), {}},
        {499, A, QStringLiteral("1\n\n \n"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        Grid g;
        g.sheet.Paste(c.row, c.col, c.text, '.');
        EXPECT_EQ(g.sheet.TakeNotices(), c.notices);
    }
    // What fits is kept: 1 to 500 of the 520 lines.
    Grid g;
    g.sheet.Paste(0, A, lines(520, QStringLiteral("%1")), '.');
    EXPECT_EQ(g.Cell(499, A).value, 500.0);
    EXPECT_EQ(g.data->columns[A].Stats().n, 500);
}

TEST(StatGridSheet, ShowChangesReportTheOldText) {
    Grid g;
    std::vector<std::pair<int, QString>> changes;
    g.sheet.onTextChanged = [&](int row, int col, const QString& old) {
        changes.push_back({row * 100 + col, old});
    };
    g.sheet.SetText(3, B, QStringLiteral("x"));
    g.sheet.SetText(3, B, QStringLiteral("x"));
    g.SetCell(3, B, {2.0, 1, {}});
    g.sheet.ShowCell(3, B);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], (std::pair<int, QString>{301, QStringLiteral("x")}));
    EXPECT_EQ(g.sheet.Text(3, B), QStringLiteral("2"));
}

} // namespace
