// The one-variable reports: golden texts with their markers.  Values by
// hand or from Python's statistics module (fmean, pstdev, stdev,
// pvariance, median, harmonic_mean, quantiles(method="inclusive") for the
// interpolated percentiles); the texts are the report's fixed texts.
#include "stat_test_support.h"

#include "statistics/stat_rich_text.h"

#include <QStringList>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Writer = void (QvStatColumn::*)(QString&, QvStatRichText&, QvStatMethods) const;

QString Report(QvStatColumn& c, Writer writer) {
    QString out;
    QvStatRichText markup;
    (c.*writer)(out, markup, QvStatMethods::Current());
    return out;
}

// 1, 2, 3, 4, 5 named "Height", symbol "A".
std::unique_ptr<QvStatColumn> Height() {
    auto c = std::make_unique<QvStatColumn>();
    FillValues(*c, {1, 2, 3, 4, 5});
    c->name = QStringLiteral("Height");
    c->symbol = QStringLiteral("A");
    return c;
}

const QString kHeading = QStringLiteral("Statistics for Height\r\n\r\n");
const QString kLe = QStringLiteral("#C") + QChar(0xA3) + QStringLiteral("~");

TEST(StatReport, SummaryWithAndWithoutTheSampleSD) {
    StatMethods methods(0, 0);
    const QString head = kHeading + QStringLiteral("n\t=\t5\r\n"
                                                   "Mean\t=\t3\r\n");
    const QString tail = QStringLiteral("#Cs~#U2~#DA~\t=\t2#L (Variance)\r\n~"
                                        "Range\t=\t4\r\n"
                                        "#CS~#LA~\t=\t15#L (Sum of Scores)\r\n~"
                                        "#CS~#LA~#U2~\t=\t55#L (Sum of Scores Squared)\r\n~"
                                        "Min\t=\t1\r\n"
                                        "Max\t=\t5\r\n");
    {
        ShowSampleSD on(true);
        auto c = Height();
        EXPECT_EQ(
            Report(*c, &QvStatColumn::WriteSummaryReport),
            head +
                QStringLiteral("#Cs~#DA~\t=\t1.41421356#L (Population Standard Deviation)\r\n~"
                               "s#DA~\t=\t1.58113883#L (Sample Standard Deviation)\r\n~") +
                tail);
    }
    {
        ShowSampleSD off(false);
        auto c = Height();
        EXPECT_EQ(Report(*c, &QvStatColumn::WriteSummaryReport),
                  head + QStringLiteral("#Cs~#DA~\t=\t1.41421356#L (Standard Deviation)\r\n~") +
                      tail);
    }
}

TEST(StatReport, ShortReportsOfOneToFive) {
    StatMethods methods(0, 0);
    ShowSampleSD on(true);
    struct Case {
        const char* name;
        Writer writer;
        QString body;
    } cases[] = {
        {"quartiles", &QvStatColumn::WriteQuartileReport,
         QStringLiteral("n\t=\t5\r\n"
                        "Median\t=\t3\r\n"
                        "IQR\t=\t3#L (InterQuartile Range)\r\n~"
                        "Range\t=\t4\r\n"
                        "Min\t=\t1\r\n"
                        "Max\t=\t5\r\n"
                        "UQ\t=\t4.5#L (Upper Quartile)\r\n~"
                        "LQ\t=\t1.5#L (Lower Quartile)\r\n~")},
        {"central tendency", &QvStatColumn::WriteCentralTendencyReport,
         QStringLiteral("n\t\t=\t5\r\n"
                        "Mean\t\t=\t3\r\n"
                        "No Mode\r\n"
                        "Median\t\t=\t3\r\n"
                        "Harmonic Mean\t=\t2.18978102\r\n")},
        {"dispersion", &QvStatColumn::WriteDispersionReport,
         QStringLiteral("n\t\t\t=\t5\r\n"
                        "#Cs~#DA~\t=\t1.41421356#L (Population Standard Deviation)\r\n~"
                        "s#DA~\t=\t1.58113883#L (Sample Standard Deviation)\r\n~"
                        "#Cs~#U2~#DA~\t\t\t=\t2#L (Variance)\r\n~"
                        "IQR\t\t\t=\t3#L (InterQuartile Range)\r\n~"
                        "Range\t\t\t=\t4\r\n"
                        "Mean Absolute Deviation\t=\t1.2\r\n")},
        {"deciles", &QvStatColumn::WriteDecileReport,
         QStringLiteral("n\t=\t5\r\n"
                        "\r\nDeciles\r\n"
                        "D#D1~\t=\t1.4\r\n"
                        "D#D2~\t=\t1.8\r\n"
                        "D#D3~\t=\t2.2\r\n"
                        "D#D4~\t=\t2.6\r\n"
                        "D#D5~\t=\t3\r\n"
                        "D#D6~\t=\t3.4\r\n"
                        "D#D7~\t=\t3.8\r\n"
                        "D#D8~\t=\t4.2\r\n"
                        "D#D9~\t=\t4.6\r\n"
                        "D#D10~\t=\t5\r\n")},
        {"stanines", &QvStatColumn::WriteStanineReport,
         QStringLiteral("n\t=\t5\r\n"
                        "\r\nStanine Cuttoff Scores\r\n"
                        "S#D1~\t=\t1\t") +
             kLe + QStringLiteral(" score <\t1.16\r\nS#D2~\t=\t1.16\t") + kLe +
             QStringLiteral(" score <\t1.44\r\nS#D3~\t=\t1.44\t") + kLe +
             QStringLiteral(" score <\t1.92\r\nS#D4~\t=\t1.92\t") + kLe +
             QStringLiteral(" score <\t2.6\r\nS#D5~\t=\t2.6\t") + kLe +
             QStringLiteral(" score <\t3.4\r\nS#D6~\t=\t3.4\t") + kLe +
             QStringLiteral(" score <\t4.08\r\nS#D7~\t=\t4.08\t") + kLe +
             QStringLiteral(" score <\t4.56\r\nS#D8~\t=\t4.56\t") + kLe +
             QStringLiteral(" score <\t4.84\r\nS#D9~\t=\t4.84\t") + kLe +
             QStringLiteral(" score ") + kLe + QStringLiteral("\t5\r\n")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = Height();
        EXPECT_EQ(Report(*c, k.writer), kHeading + k.body);
    }
}

TEST(StatReport, NamelessColumnStartsWithTheCount) {
    auto c = Height();
    c->name.clear();
    EXPECT_TRUE(Report(*c, &QvStatColumn::WriteSummaryReport).startsWith(u"n\t=\t5\r\n"));
    EXPECT_TRUE(Report(*c, &QvStatColumn::WriteFullReport).startsWith(u"n\t\t\t=\t5\r\n"));
}

// What the user typed never reads as markup, in the heading or in a run.
TEST(StatReport, TypedNameAndSymbolShowAsTyped) {
    ShowSampleSD on(true);
    auto c = Height();
    c->name = QStringLiteral("A#1~x");
    c->symbol = QStringLiteral("~#D");
    QTextDocument doc;
    doc.setPlainText(Report(*c, &QvStatColumn::WriteSummaryReport));
    QvStatRichText().ApplyMarkup(doc);
    EXPECT_TRUE(doc.toPlainText().startsWith(
        QString::fromUtf16(u"Statistics for A#1~x\n\nn\t=\t5\nMean\t=\t3\n"
                           u"\u03C3~#D\t=\t1.41421356 (Population Standard Deviation)\n"
                           u"s~#D\t=\t1.58113883 (Sample Standard Deviation)\n")))
        << doc.toPlainText().toStdString();
}

// 2, 4, 4, 5, 7, 9, 10, 12, 13, 15, 18, 21, nameless, symbol "x".
TEST(StatReport, FullReport) {
    StatMethods methods(0, 0);
    ShowSampleSD on(true);
    auto c = std::make_unique<QvStatColumn>();
    FillValues(*c, {2, 4, 4, 5, 7, 9, 10, 12, 13, 15, 18, 21});
    c->symbol = QStringLiteral("x");
    const QString central =
        QStringLiteral("n\t\t\t=\t12\r\n"
                       "\r\nMeasures of Central Tendency\r\n"
                       "Mean\t\t\t=\t10\r\n"
                       "Mode\t\t\t=\t4\r\n"
                       "Median\t\t\t=\t9.5\r\n"
                       "Harmonic Mean\t\t=\t6.36920385\r\n"
                       "\r\nMeasures of Dispersion\r\n"
                       "#Cs~#Dx~\t=\t5.73003781#L (Population Standard Deviation)\r\n~"
                       "s#Dx~\t=\t5.98482931#L (Sample Standard Deviation)\r\n~"
                       "#Cs~#U2~#Dx~\t\t\t=\t32.83333333#L (Variance)\r\n~"
                       "IQR\t\t\t=\t9.5#L (InterQuartile Range)\r\n~"
                       "Range\t\t\t=\t19\r\n"
                       "Mean Absolute Deviation\t=\t4.83333333\r\n");
    EXPECT_EQ(Report(*c, &QvStatColumn::WriteCentralDispersionReport), central);

    const QString full = Report(*c, &QvStatColumn::WriteFullReport);
    QString expected = central + QStringLiteral("Min\t\t\t=\t2\r\n"
                                                "Max\t\t\t=\t21\r\n"
                                                "UQ\t\t\t=\t14#L (Upper Quartile)\r\n~"
                                                "LQ\t\t\t=\t4.5#L (Lower Quartile)\r\n~"
                                                "\r\nDeciles\r\n");
    const char* deciles[] = {"4", "4.2", "5.6", "7.8", "9.5", "11.2", "12.7", "14.6", "17.7", "21"};
    for (int j = 1; j <= 10; ++j)
        expected += QStringLiteral("D#D%1~\t\t\t=\t%2\r\n").arg(j).arg(deciles[j - 1]);
    expected += QStringLiteral("\r\nStanine Cuttoff Scores\r\n");
    const char* stanines[] = {"2",    "2.88",  "4",     "4.53",  "7.8",
                              "11.2", "13.94", "17.37", "19.68", "21"};
    for (int j = 1; j <= 8; ++j)
        expected += QStringLiteral("S#D%1~\t\t\t=\t%2\t").arg(j).arg(stanines[j - 1]) + kLe +
                    QStringLiteral(" score <\t%1\r\n").arg(stanines[j]);
    expected += QStringLiteral("S#D9~\t\t\t=\t19.68\t") + kLe + QStringLiteral(" score ") + kLe +
                QStringLiteral("\t21\r\n\r\nPercentiles\r\n");
    ASSERT_TRUE(full.startsWith(expected)) << full.toStdString();

    // P1 to P100, no P0.
    const QStringList percentiles =
        full.mid(expected.size()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(percentiles.size(), 100);
    struct Line {
        int j;
        const char* value;
    } lines[] = {{1, "2.22"}, {25, "4.75"}, {50, "9.5"}, {75, "13.5"}, {99, "20.67"}, {100, "21"}};
    for (const Line& l : lines)
        EXPECT_EQ(percentiles[l.j - 1], QStringLiteral("P#D%1~\t\t\t=\t%2").arg(l.j).arg(l.value));
}

TEST(StatReport, ModeLines) {
    struct Case {
        std::vector<double> values;
        QString line;
    } cases[] = {
        {{1, 1, 2, 3}, QStringLiteral("Mode\t\t=\t1\r\n")},
        {{1, 1, 2, 2, 3}, QStringLiteral("Bimodal:\t\t1 & 2\r\n")},
        {{1, 1, 2, 2, 3, 3}, QStringLiteral("No Mode\r\n")},
    };
    for (const Case& k : cases) {
        auto c = std::make_unique<QvStatColumn>();
        FillValues(*c, k.values);
        const QString report = Report(*c, &QvStatColumn::WriteCentralTendencyReport);
        EXPECT_TRUE(report.contains(QStringLiteral("\r\n") + k.line + QStringLiteral("Median")))
            << report.toStdString();
    }
}

// A value of 0 or below has no reciprocal to average; the geometric
// mean's limit on the product plays no part.
TEST(StatReport, HarmonicMean) {
    struct Case {
        std::vector<double> values;
        QString line;
    } cases[] = {
        {{1, 1, 2, 3}, QStringLiteral("Harmonic Mean\t=\t1.41176471\r\n")},
        // Sixty 100s: a product of 1e120.
        {std::vector<double>(60, 100.0), QStringLiteral("Harmonic Mean\t=\t100\r\n")},
        {{0, 1, 2}, QStringLiteral("Harmonic Mean Not Able to be Calculated\r\n")},
        {{-1, 1, 2}, QStringLiteral("Harmonic Mean Not Able to be Calculated\r\n")},
    };
    for (const Case& k : cases) {
        auto c = std::make_unique<QvStatColumn>();
        FillValues(*c, k.values);
        EXPECT_TRUE(Report(*c, &QvStatColumn::WriteCentralTendencyReport).endsWith(k.line))
            << k.line.toStdString();
    }
}

// The value of a one-cell column as its summary report shows it.
QString ShownMinimum(double value) {
    auto c = std::make_unique<QvStatColumn>();
    FillValues(*c, {value});
    const QString report = Report(*c, &QvStatColumn::WriteSummaryReport);
    const qsizetype at = report.indexOf(QStringLiteral("Min\t=\t")) + 6;
    return report.mid(at, report.indexOf(u'\r', at) - at);
}

// A report shows 8 decimals at most, and no digit past those the double
// holds: a value whose units the double holds is written to every decimal
// it holds where its rounding decides that digit (before, to 15 significant
// digits: 12345678.1234568, 123456789012346), a larger one as its 15 known
// digits times a power of ten.  Every digit shown is the exact value's,
// rounded half up at the last place shown.  The exact values are the
// doubles' own: Python's fractions.Fraction(x) written out in decimal (its
// denominator is a power of two, so the decimal ends); the shown texts are
// those rounded by hand.
TEST(StatReport, ShownDigitsAreTheExactValuesDigits) {
    struct Case {
        double value;
        const char* exact;
        const char* shown;
    } const cases[] = {
        {1e-8, "0.000000010000000000000000209225608301284726753266340892878361046314239501953125",
         "0.00000001"},
        {-1.5e-8,
         "-0.000000014999999999999998659477187345871740387082127199391834437847137451171875",
         "\u20130.00000001"},
        {0.1, "0.1000000000000000055511151231257827021181583404541015625", "0.1"},
        {-123.456, "-123.4560000000000030695446184836328029632568359375", "\u2013123.456"},
        {9999999.999999999, "9999999.99999999813735485076904296875", "10000000"},
        {12345678.123456789, "12345678.12345678918063640594482421875", "12345678.12345679"},
        {3333333333.3333335, "3333333333.333333492279052734375", "3333333333.33333"},
        {-2400000000.6, "-2400000000.599999904632568359375", "\u20132400000000.6"},
        {16400000000000.002, "16400000000000.001953125", "16400000000000"},
        // The next decimal lies by a tie, nearer than the double's spacing.
        {123456789012345.67, "123456789012345.671875", "123456789012345.7"},
        {999999999999999.9, "999999999999999.875", "1000000000000000"},
        {-1.234567890123456789e18, "-1234567890123456768", "\u20131.23456789012346\u00d710#U18~"},
        {3.3333333333333332e19, "33333333333333331968", "3.33333333333333\u00d710#U19~"},
        {3.232455749463198e26, "323245574946319827258572800", "3.23245574946320\u00d710#U26~"},
        {-2.5e29, "-250000000000000004971156209664", "\u20132.50000000000000\u00d710#U29~"},
        {1e30, "1000000000000000019884624838656", "1.00000000000000\u00d710#U30~"},
        // Next to the smallest doubles, where half their spacing is no
        // double (before, writing them never ended), and one below 2^-1022
        // that holds 13 digits.
        {3e-308,
         "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000003000000000000000222045521852991",
         "3.00000000000000\u00d710#U\u2013308~"},
        {1e-310,
         "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000009999999999999969449327502897",
         "1.000000000000\u00d710#U\u2013310~"},
    };
    for (const Case& k : cases) {
        const QString shown = ShownMinimum(k.value);
        EXPECT_EQ(shown, QString::fromUtf8(k.shown)) << k.exact;
        EXPECT_TRUE(RightToEveryDigit(shown, k.exact, 1)) << k.exact;
    }
}

// Below 1e7 a report shows what it always did: 8 decimals at most.  Texts
// from Python: "%.8f" % abs(x) with trailing zeros and point removed, an en
// dash before a negative value that does not show as 0.  A value below the
// eighth decimal is no longer written as 0 (or as 0.00000001): it is its 15
// known digits times a power of ten, Python's "%.14e" % x.
TEST(StatReport, ValuesBelowTenMillionShowAsBefore) {
    struct Case {
        double value;
        const char* shown;
    } const cases[] = {
        {0.125, "0.125"},
        {1.0 / 3, "0.33333333"},
        {-2.0 / 3, "\u20130.66666667"},
        {9999999.99999999, "9999999.99999999"},
        {9999999.999999995, "9999999.99999999"},
        {1234567.123456789, "1234567.12345679"},
        {-123456.78901234, "\u2013123456.78901234"},
        {2.675, "2.675"},
        {0.1 + 0.2, "0.3"},
        {0.999999995, "1"},
        {4.35, "4.35"},
        {1000000.1, "1000000.1"},
        {1.5e-8, "0.00000001"},
        {-1.5e-8, "\u20130.00000001"},
        {1e-8, "0.00000001"},
        {5e-9, "5.00000000000000\u00d710#U\u20139~"},
        {1e-9, "1.00000000000000\u00d710#U\u20139~"},
        {5e-10, "5.00000000000000\u00d710#U\u201310~"},
        {-4e-9, "\u20134.00000000000000\u00d710#U\u20139~"},
        {0.0, "0"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ShownMinimum(k.value), QString::fromUtf8(k.shown)) << k.value;
}

// Money-sized values show the digits a double holds and no noise after.
TEST(StatReport, LargeValuesShowNoDigitsPastTheDoubles) {
    StatMethods methods(0, 0);
    ShowSampleSD off(false);
    auto c = std::make_unique<QvStatColumn>();
    FillValues(*c, {5e9, 1, 3e9, 2, 4e9});
    // Python: fractions.Fraction(12000000003, 5) = 2400000000.6
    const QString summary = Report(*c, &QvStatColumn::WriteSummaryReport);
    EXPECT_TRUE(summary.contains(QStringLiteral("Mean\t=\t2400000000.6\r\n")))
        << summary.toStdString();

    FillValues(*c, {2e12, 5e13, 6e13, 7e13, 8e13, 9e13});
    // Python: statistics.quantiles(data, n=100, method="inclusive")[5]
    const QString percentiles = Report(*c, &QvStatColumn::WritePercentileReport);
    EXPECT_TRUE(percentiles.contains(QStringLiteral("P#D6~\t=\t16400000000000\r\n")))
        << percentiles.toStdString();

    FillValues(*c, {1500000000000, 2e12, 3250000000000, 999999999999, 1234567890123, 5e13});
    // Python: the population variance with fractions,
    // Fraction(2909210174516878312035138974, 9) = 323245574946319812448348774.9,
    // to 15 significant digits.
    const QString spread = Report(*c, &QvStatColumn::WriteSummaryReport);
    EXPECT_TRUE(spread.contains(QStringLiteral("\t=\t3.23245574946320\u00d710#U26~#L (Variance)")))
        << spread.toStdString();
}

// What the report line that starts with `label` shows after it, a raised
// power of ten included, without the note in smaller text (whose end
// marker may open the next line).
std::string ShownAfter(const QString& report, const QString& label) {
    for (const QString& line : report.split(QStringLiteral("\r\n"))) {
        const QString text = line.startsWith(u'~') ? line.mid(1) : line;
        if (text.startsWith(label))
            return text.mid(label.size()).section(QStringLiteral("#L"), 0, 0).toStdString();
    }
    return "(no line)";
}

// 500 values and more: a running double sum drifts in digits the report
// shows (1000000.1 typed 500 times read as a mean of 1000000.10000001 and
// a sum of 500000050.000004).  Every sum, the means and the spreads are
// right to every digit shown, and equal values have their value as mean
// and harmonic mean and no spread.  The values are the doubles of the
// decimals below, each class of the group column its midpoint (hi + lo) / 2
// as doubles; the expected texts are Python's fractions.Fraction of those
// doubles, worked exactly (the square roots with decimal at 200 digits) and
// rounded half up to 8 decimals, or to those the double holds where it holds
// fewer, or to 15 significant digits where it does not hold the units
// (before, every value to 15 significant digits: 53372893.1666667).
TEST(StatReport, SumsOfManyValuesAreRightToEveryDigitShown) {
    StatMethods methods(0, 0);
    ShowSampleSD on(true);
    auto equal = [](double value, int count) {
        return [=](QvStatColumn& c) {
            c.Clear();
            for (size_t row = 0; row < 500; ++row)
                c.SetCell(row, {value, count, {}});
        };
    };
    // (50000000 + (step * i) mod m) / 10 for rows i = 0 to 499.
    auto scattered = [](int step, int m) {
        return [=](QvStatColumn& c) {
            std::vector<double> values;
            for (int i = 0; i < 500; ++i)
                values.push_back((50000000 + (step * i) % m) / 10.0);
            FillValues(c, values);
        };
    };
    // Lower bounds 5000000.3 + 0.3 i, each class reaching the next, count 1.
    auto classes = [](QvStatColumn& c) {
        c.Clear();
        c.type = QvStatColumn::Group;
        for (int i = 0; i < 500; ++i)
            c.SetCell(size_t(i), {(50000003 + 3 * i) / 10.0, 1, {}});
    };
    auto counted = [](std::initializer_list<std::pair<double, int>> rows) {
        const std::vector<std::pair<double, int>> kept(rows);
        return [=](QvStatColumn& c) {
            c.Clear();
            for (size_t row = 0; row < kept.size(); ++row)
                c.SetCell(row, {kept[row].first, kept[row].second, {}});
        };
    };
    struct Case {
        const char* what;
        std::function<void(QvStatColumn&)> fill;
        // n, mean, harmonic mean, sigma, s, variance, mean absolute
        // deviation, sum, sum of squares.
        std::array<const char*, 9> shown;
    } const cases[] = {
        {"1000000.1 in 500 rows",
         equal(1000000.1, 1),
         {"500", "1000000.1", "1000000.1", "0", "0", "0", "0", "500000050", "500000100000005"}},
        {"99999.99 counted 7 times in 500 rows",
         equal(99999.99, 7),
         {"3500", "99999.99", "99999.99", "0", "0", "0", "0", "349999965", "34999993000000.4"}},
        {"step 104729 mod 999983",
         scattered(104729, 999983),
         {"500", "5049632.1278", "5049466.30443191", "28937.31730834", "28966.29810409",
          "837368333.003487", "25079.3122", "2524816063.9", "1.27498109972215\u00d710#U16~"}},
        {"step 7919 mod 99991",
         scattered(7919, 99991),
         {"500", "5004976.3858", "5004974.72054703", "2886.97511131", "2889.86642412",
          "8334625.29333836", "2498.7333432", "2502488192.9", "1.25248984785205\u00d710#U16~"}},
        {"500 classes",
         classes,
         {"500", "5000075.3", "5000075.29962501", "43.30118359", "43.34454983", "1874.9925", "37.5",
          "2500037650", "1.25003765037725\u00d710#U16~"}},
        // The root of the variance rounded first is one unit in the last
        // place off: 25141487.6977745 (at 15 digits), 40111445.9313408.
        {"three counted rows",
         counted({{64356918, 5}, {91826137, 6}, {30930888, 5}}),
         {"16", "64212240.75", "52513542.8975152", "25141487.69777455", "25966016.8406292",
          "632094403657349", "20800845.46875", "1027395852", "7.60849002526930\u00d710#U16~"}},
        {"three other counted rows",
         counted({{98390720, 7}, {10063739, 7}, {50382716, 4}}),
         {"18", "53372893.16666667", "21273986.6543341", "38981318.60972269", "40111445.93134075",
          "1519543200552713", "35013865.31481481", "960712077", "7.86277606595963\u00d710#U16~"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = std::make_unique<QvStatColumn>();
        k.fill(*c);
        c->symbol = QStringLiteral("A");
        const QString full = Report(*c, &QvStatColumn::WriteFullReport);
        const QString summary = Report(*c, &QvStatColumn::WriteSummaryReport);
        const std::string shown[] = {
            ShownAfter(full, QStringLiteral("n\t\t\t=\t")),
            ShownAfter(full, QStringLiteral("Mean\t\t\t=\t")),
            ShownAfter(full, QStringLiteral("Harmonic Mean\t\t=\t")),
            ShownAfter(full, QStringLiteral("#Cs~#DA~\t=\t")),
            ShownAfter(full, QStringLiteral("s#DA~\t=\t")),
            ShownAfter(full, QStringLiteral("#Cs~#U2~#DA~\t\t\t=\t")),
            ShownAfter(full, QStringLiteral("Mean Absolute Deviation\t=\t")),
            ShownAfter(summary, QStringLiteral("#CS~#LA~\t=\t")),
            ShownAfter(summary, QStringLiteral("#CS~#LA~#U2~\t=\t")),
        };
        for (size_t i = 0; i < k.shown.size(); ++i)
            EXPECT_EQ(shown[i], k.shown[i]) << "line " << i;
    }
}

// Every number a report writes is right to every digit written, and no
// known digit is written as a 0: a sum of doubles is kept to the last bit,
// a whole number the double holds exactly is written whole, one whose
// units are not known is written as its 15 known digits times a power of
// ten, and a percentile is its exact value rounded once.  Before, ΣA of
// 10^15, 1, 2, 10^15 read 2000000000000000, ΣA² 2 and 30 zeros, and P100 of
// 1 .. 29, 10^7 read 9999999.99999996.  A value below the eighth decimal is
// its known digits times a power of ten (the mean of 1.5, 2.5, 3 and 1 times
// 10^-12 read 0), and a large mean or spread has the decimals its double
// holds (the mean of 12345678, 12345679, 12345679 read 12345678.6666667):
// seven populations, and 31 attendances 21000 + 997 (7919 i mod 61) + 311
// (i² mod 13) + 3 (i mod 7).  Expected values: Python's fractions.Fraction
// of the doubles, written out with decimal (the roots at 45 to 60 digits).
TEST(StatReport, NumbersAreRightToEveryDigitWritten) {
    StatMethods methods(0, 0);
    ShowSampleSD on(true);
    std::vector<double> toTenMillion;
    for (int i = 1; i <= 29; ++i)
        toTenMillion.push_back(i);
    toTenMillion.push_back(1e7);
    const std::vector<double> huge = {1e15, 1, 2, 1e15};
    const std::vector<double> nearTenMillion(200, 10000000.49);
    const std::vector<double> tiny = {1.5e-12, 2.5e-12, 3e-12, 1e-12};
    const std::vector<double> populations = {12345678, 23456789, 34567890, 45678901,
                                             19876543, 38765432, 37890123};
    const std::vector<double> three = {12345678, 12345679, 12345679};
    std::vector<double> attendances;
    for (int i = 0; i < 31; ++i)
        attendances.push_back(21000 + (i * 7919) % 61 * 997 + (i * i) % 13 * 311 + (i % 7) * 3);
    const Writer summary = &QvStatColumn::WriteSummaryReport;
    struct Case {
        const std::vector<double>* values;
        Writer writer;
        const char* label;
        const char* exact;
        int least; // significant digits
    } const cases[] = {
        {&toTenMillion, &QvStatColumn::WriteDecileReport, "D#D10~\t=\t", "10000000", 8},
        {&toTenMillion, &QvStatColumn::WriteDecileReport, "D#D9~\t=\t", "27.1", 3},
        {&toTenMillion, &QvStatColumn::WritePercentileReport, "P#D97~\t=\t", "1300025.23", 9},
        {&toTenMillion, &QvStatColumn::WritePercentileReport, "P#D98~\t=\t", "4200016.82", 9},
        {&toTenMillion, &QvStatColumn::WritePercentileReport, "P#D99~\t=\t", "7100008.41", 9},
        {&toTenMillion, &QvStatColumn::WritePercentileReport, "P#D100~\t=\t", "10000000", 8},
        {&toTenMillion, &QvStatColumn::WriteSummaryReport, "Max\t=\t", "10000000", 8},
        {&huge, &QvStatColumn::WritePercentileReport, "P#D36~\t=\t", "80000000000001.84", 15},
        {&huge, &QvStatColumn::WritePercentileReport, "P#D42~\t=\t", "260000000000001.48", 15},
        {&huge, &QvStatColumn::WritePercentileReport, "P#D59~\t=\t", "770000000000000.46", 15},
        {&huge, &QvStatColumn::WriteSummaryReport, "#CS~#LA~\t=\t", "2000000000000003", 16},
        {&huge, &QvStatColumn::WriteSummaryReport, "#CS~#LA~#U2~\t=\t",
         "2000000000000000000000000000005", 15},
        {&huge, &QvStatColumn::WriteSummaryReport, "#Cs~#U2~#DA~\t=\t",
         "249999999999999250000000000000.6875", 15},
        {&huge, &QvStatColumn::WriteSummaryReport, "#Cs~#DA~\t=\t",
         "499999999999999.250000000000000125", 15},
        {&huge, &QvStatColumn::WriteSummaryReport, "s#DA~\t=\t",
         "577350269189624.898483744996063455029491728404991577", 15},
        {&huge, &QvStatColumn::WriteSummaryReport, "Mean\t=\t", "500000000000000.75", 15},
        {&nearTenMillion, &QvStatColumn::WriteSummaryReport, "#CS~#LA~\t=\t",
         "2000000098.00000004470348358154296875", 10},
        {&nearTenMillion, &QvStatColumn::WriteSummaryReport, "#CS~#LA~#U2~\t=\t",
         "20000001960000048.914069715440273294904116596626408863812685", 15},
        {&tiny, summary, "Mean\t=\t", "0.00000000000200000000000000001026039319265598628085631519",
         15},
        {&tiny, summary, "#Cs~#DA~\t=\t",
         "0.000000000000790569415042094849029566552609086665332914592", 15},
        {&tiny, summary, "s#DA~\t=\t",
         "0.000000000000912870929175276874271284839161567014633292493", 15},
        {&tiny, summary, "#Cs~#U2~#DA~\t=\t",
         "0.000000000000000000000000625000000000000025345407470714286737529020438", 15},
        {&tiny, summary, "Min\t=\t", "0.000000000000999999999999999979886647629255615367252843506",
         15},
        {&populations, summary, "Mean\t=\t", "30368765.1428571428571428571428571428571428571", 16},
        {&populations, summary, "#Cs~#DA~\t=\t", "11095697.7357931899662256995284944812674655368",
         16},
        {&populations, summary, "s#DA~\t=\t", "11984723.3155978118944355514622239398189430247", 16},
        {&three, &QvStatColumn::WriteFullReport, "Mean\t\t\t=\t",
         "12345678.6666666666666666666666666666666666667", 16},
        {&attendances, summary, "#Cs~#U2~#DA~\t=\t",
         "322482532.547346514047866805411030176899063476", 16},
    };
    for (const Case& k : cases) {
        auto c = std::make_unique<QvStatColumn>();
        FillValues(*c, *k.values);
        c->symbol = QStringLiteral("A");
        const QString report = Report(*c, k.writer);
        EXPECT_TRUE(
            RightToEveryDigit(NumberAfter(report, QString::fromUtf8(k.label)), k.exact, k.least))
            << k.label << "\n"
            << report.toStdString();
    }
    // The top stanine reaches the maximum.
    auto c = std::make_unique<QvStatColumn>();
    FillValues(*c, toTenMillion);
    const QString stanines = Report(*c, &QvStatColumn::WriteStanineReport);
    EXPECT_TRUE(
        stanines.contains(QStringLiteral(" score ") + kLe + QStringLiteral("\t10000000\r\n")))
        << stanines.toStdString();
}

TEST(StatReport, OrdinalSuffix) {
    struct Case {
        int j;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},   {3, "rd"},   {4, "th"},   {10, "th"},
                 {11, "th"}, {12, "th"},  {13, "th"},  {21, "st"},  {22, "nd"},
                 {23, "rd"}, {101, "st"}, {111, "th"}, {112, "th"}, {0, "th"}};
    for (const Case& k : cases)
        EXPECT_EQ(QvStatColumn::OrdinalSuffix(k.j), QLatin1String(k.suffix)) << k.j;
}

} // namespace
