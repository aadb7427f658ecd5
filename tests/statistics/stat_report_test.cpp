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

// The exact decimal `exact` ("-0.0000000149...") as a report should show
// it: rounded half up to 8 decimals and to 15 significant digits, whichever
// keeps fewer, with no trailing zeros after the point and an en dash for
// the minus sign.  A whole part of 16 digits below 2^53, whose units a
// double holds, is rounded to the units; a longer one is written as its 15
// digits times a raised power of ten.
QString ShownDigits(std::string exact) {
    const bool negative = exact[0] == '-';
    if (negative)
        exact.erase(0, 1);
    const size_t point = std::min(exact.find('.'), exact.size());
    const std::string integerPart = exact.substr(0, point);
    std::string digits = integerPart + exact.substr(std::min(point + 1, exact.size()));
    int whole = int(point);
    const bool unitsHeld =
        whole < 16 || (whole == 16 && integerPart < std::string("9007199254740992"));
    const int decimals =
        unitsHeld ? std::min(8, std::max(0, 15 - (integerPart == "0" ? 0 : whole))) : 15 - whole;
    const size_t keep = size_t(whole + decimals);
    digits.resize(std::max(digits.size(), keep + 1), '0');
    bool carry = digits[keep] >= '5';
    digits.resize(keep);
    for (size_t i = keep; carry && i-- > 0;) {
        carry = digits[i] == '9';
        digits[i] = carry ? '0' : char(digits[i] + 1);
    }
    if (carry) {
        digits.insert(0, "1");
        ++whole;
    }
    const QString sign = negative ? QStringLiteral("\u2013") : QString();
    if (!unitsHeld)
        return sign + QString::fromStdString(digits.substr(0, 1) + '.' + digits.substr(1, 14)) +
               QStringLiteral("\u00d710#U%1~").arg(whole - 1);
    std::string integer = digits.substr(0, size_t(whole));
    std::string fraction = digits.substr(size_t(whole));
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    fraction.erase(std::min(fraction.find_last_not_of('0') + 1, fraction.size()));
    const std::string text = fraction.empty() ? integer : integer + '.' + fraction;
    return (negative && text != "0" ? sign : QString()) + QString::fromStdString(text);
}

// The value of a one-cell column as its summary report shows it.
QString ShownMinimum(double value) {
    auto c = std::make_unique<QvStatColumn>();
    FillValues(*c, {value});
    const QString report = Report(*c, &QvStatColumn::WriteSummaryReport);
    const qsizetype at = report.indexOf(QStringLiteral("Min\t=\t")) + 6;
    return report.mid(at, report.indexOf(u'\r', at) - at);
}

// A double holds 15 significant digits, and a report shows no more (but
// the units of a whole number below 2^53), and never more than 8 decimals:
// every digit shown is the exact value's, rounded at the last place shown.  The exact values are
// the doubles' own: Python's fractions.Fraction(x) written out in decimal (its denominator is a
// power of two, so the decimal ends).
TEST(StatReport, ShownDigitsAreTheExactValuesDigits) {
    struct Case {
        double value;
        const char* exact;
    } const cases[] = {
        {1e-8, "0.000000010000000000000000209225608301284726753266340892878361046314239501953125"},
        {-1.5e-8,
         "-0.000000014999999999999998659477187345871740387082127199391834437847137451171875"},
        {0.1, "0.1000000000000000055511151231257827021181583404541015625"},
        {-123.456, "-123.4560000000000030695446184836328029632568359375"},
        {9999999.999999999, "9999999.99999999813735485076904296875"},
        {12345678.123456789, "12345678.12345678918063640594482421875"},
        {3333333333.3333335, "3333333333.333333492279052734375"},
        {-2400000000.6, "-2400000000.599999904632568359375"},
        {16400000000000.002, "16400000000000.001953125"},
        {123456789012345.67, "123456789012345.671875"},
        {999999999999999.9, "999999999999999.875"},
        {-1.234567890123456789e18, "-1234567890123456768"},
        {3.3333333333333332e19, "33333333333333331968"},
        {3.232455749463198e26, "323245574946319827258572800"},
        {-2.5e29, "-250000000000000004971156209664"},
        {1e30, "1000000000000000019884624838656"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ShownMinimum(k.value), ShownDigits(k.exact)) << k.exact;
    // Three of them written out: the rounding carries into a new digit, and
    // a whole number of more than 15 digits past 2^53 is its 15 digits times
    // a power of ten.
    EXPECT_EQ(ShownDigits("999999999999999.875"), QStringLiteral("1000000000000000"));
    EXPECT_EQ(ShownDigits("-1234567890123456768"),
              QStringLiteral("\u20131.23456789012346\u00d710#U18~"));
    EXPECT_EQ(ShownDigits("-0.0000000149"), QStringLiteral("\u20130.00000001"));
}

// Below 1e7 a report shows what it always did: 8 decimals at most.  Texts
// from Python: "%.8f" % abs(x) with trailing zeros and point removed, 0
// below 1e-9, an en dash before a negative value that does not show as 0.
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
        {5e-9, "0.00000001"},
        {1e-9, "0"},
        {5e-10, "0"},
        {-4e-9, "0"},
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
// rounded half up to 8 decimals and 15 significant digits.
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
        // place off: 25141487.6977745, 40111445.9313408.
        {"three counted rows",
         counted({{64356918, 5}, {91826137, 6}, {30930888, 5}}),
         {"16", "64212240.75", "52513542.8975152", "25141487.6977746", "25966016.8406292",
          "632094403657349", "20800845.46875", "1027395852", "7.60849002526930\u00d710#U16~"}},
        {"three other counted rows",
         counted({{98390720, 7}, {10063739, 7}, {50382716, 4}}),
         {"18", "53372893.1666667", "21273986.6543341", "38981318.6097227", "40111445.9313407",
          "1519543200552713", "35013865.3148148", "960712077", "7.86277606595963\u00d710#U16~"}},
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
// 1 .. 29, 10^7 read 9999999.99999996.  Expected values: Python's
// fractions.Fraction of the doubles, written out with decimal (the
// roots at 60 digits).
TEST(StatReport, NumbersAreRightToEveryDigitWritten) {
    StatMethods methods(0, 0);
    ShowSampleSD on(true);
    std::vector<double> toTenMillion;
    for (int i = 1; i <= 29; ++i)
        toTenMillion.push_back(i);
    toTenMillion.push_back(1e7);
    const std::vector<double> huge = {1e15, 1, 2, 1e15};
    const std::vector<double> nearTenMillion(200, 10000000.49);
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
