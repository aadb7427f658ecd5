// The statistics reports built from a data set: what the one-variable
// frame puts around a column's writer, the two-variable report from given
// fit results and from a real fit.  Fit and column values by hand and
// from Python's statistics module (linear_regression, correlation, fmean,
// stdev, pvariance).
#include "common/test_support.h"
#include "stat_test_support.h"

#include "statistics/stat_fit.h"
#include "statistics/stat_reports.h"
#include "statistics/stat_rich_text.h"
#include "text/number_text.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QString kCaution =
    QStringLiteral("Caution! Summary statistics for grouped data are approximations.\r\n\r\n");
const QString kGap = QStringLiteral("Caution! There is a gap in the groups.\r\n\r\n");
const QString kOverlap = QStringLiteral(
    "Error! Some of groups overlap.  The following statistics will be incorrect.\r\n\r\n");
const QString kUneven = QStringLiteral("Caution! The groups are not a consistent width.\r\n\r\n");

// The writer's own text for a copy of column `c`, to see what the frame
// puts before it.
QString WriterText(const QvStatColumn& c, int kind) {
    auto copy = std::make_unique<QvStatColumn>();
    copy->Copy(c);
    QString out;
    QvStatRichText markup;
    switch (kind) {
    case 0:
        copy->WriteSummaryReport(out, markup);
        break;
    case 2:
        copy->WriteQuartileReport(out, markup);
        break;
    default:
        ADD_FAILURE() << kind;
    }
    return out;
}

TEST(StatGraphReport, OneVariableFrame) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    QvStatColumn& a = data->columns[0];

    // No values: "No Data" for every type and every kind.
    for (int type = 1; type <= 5; ++type) {
        FillValues(a, {}, type);
        for (int kind = 0; kind <= 8; ++kind)
            EXPECT_EQ(QvBuildOneVariableReport(*data, 0, kind), QStringLiteral("No Data\r\n"))
                << type << " " << kind;
    }

    // A label column with values: its one sentence, whatever the kind.
    FillValues(a, {1, 2, 3}, QvStatColumn::Label);
    for (int kind : {-1, 0, 1, 8})
        EXPECT_EQ(QvBuildOneVariableReport(*data, 0, kind),
                  QStringLiteral("Label column.  No statistics available"));

    // A frequency column: the note, then the chosen writer.
    FillValues(a, {4, 6, 9}, QvStatColumn::Frequency);
    const QString note =
        QStringLiteral("PLEASE NOTE:\r\nFrequency column statistics usually have no mathematical "
                       "meaning.\r\n\r\n");
    EXPECT_EQ(QvBuildOneVariableReport(*data, 0, 2), note + WriterText(a, 2));
    // No kind chosen: no writer.
    EXPECT_EQ(QvBuildOneVariableReport(*data, 0, -1), note);
    EXPECT_EQ(QvBuildOneVariableReport(*data, 0, 9), note);

    // A data column: the writer alone; unnamed it starts with n, named
    // with its heading.
    FillValues(a, {1, 2, 3, 4, 5});
    const QString unnamed = QvBuildOneVariableReport(*data, 0, 0);
    EXPECT_EQ(unnamed, WriterText(a, 0));
    EXPECT_TRUE(unnamed.startsWith(QStringLiteral("n\t=\t5\r\nMean\t=\t3\r\n")))
        << unnamed.toStdString();
    a.name = QStringLiteral("Height");
    EXPECT_TRUE(QvBuildOneVariableReport(*data, 0, 0)
                    .startsWith(QStringLiteral("Statistics for Height\r\n\r\nn\t=\t5\r\n")));

    // No column chosen, or none of the lettered ones: nothing is read.
    for (int column : {-1, 26, 27})
        EXPECT_EQ(QvBuildOneVariableReport(*data, column, 0), QString()) << column;
    a.type = 0;
    EXPECT_EQ(QvBuildOneVariableReport(*data, 0, 0), QString());
}

// Groups 0 to 10 (3) and a second group (5) typed with its upper bound.
TEST(StatGraphReport, GroupedCautions) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    const struct {
        double lower;
        const char* upper;
        QString cautions;
    } cases[] = {{10, "20", kCaution},
                 {12, "22", kCaution + kGap},
                 {8, "18", kCaution + kOverlap},
                 {10, "15", kCaution + kUneven}};
    auto data = LetteredData();
    QvStatColumn& g = data->columns[3];
    for (const auto& c : cases) {
        g.Clear();
        g.type = QvStatColumn::Group;
        g.SetCell(0, {0, 3, QStringLiteral("10")});
        g.SetCell(1, {c.lower, 5, QString::fromLatin1(c.upper)});
        const QString report = QvBuildOneVariableReport(*data, 3, 0);
        EXPECT_EQ(report.left(int(c.cautions.size())), c.cautions) << c.lower;
        EXPECT_EQ(report.mid(int(c.cautions.size()), 8), QStringLiteral("n\t=\t8\r\nM"))
            << report.toStdString();
    }
    // All frequencies 0: no cautions, no data.
    g.SetCount(0, 0);
    g.SetCount(1, 0);
    EXPECT_EQ(QvBuildOneVariableReport(*data, 3, 0), QStringLiteral("No Data\r\n"));
}

QvStatFitResult Fitted(int status, double a, double b, double cOrR) {
    QvStatFitResult f;
    f.status = status;
    f.a = a;
    f.b = b;
    f.cOrR = cOrR;
    f.n = 3;
    return f;
}

// The text before the first column block.
QString FitPart(const QString& report) {
    return report.left(int(report.indexOf(QStringLiteral("\r\n\r\nStatistics for "))));
}

TEST(StatGraphReport, TwoVariableFailuresAndEquations) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    FillValues(data->columns[0], {1, 2, 4});
    FillValues(data->columns[1], {3, 5, 6});

    const struct {
        int status;
        const char* line;
    } failures[] = {{0, "Error in Input Values\r\n"},
                    {8, "No Data\r\n"},
                    {9, "Different Number of Scores in Each Column\r\n"},
                    {10, "Data not Paired\r\n"},
                    {11, "Need Two or More Data Points\r\n"},
                    {12, "Need Three or More Data Points\r\n"},
                    {13, ""}};
    for (const auto& f : failures) {
        const QString report = QvTwoVariableReportText(*data, 0, 1, Fitted(f.status, 2, 1, 0.9));
        EXPECT_EQ(FitPart(report), QString::fromUtf8(f.line)) << f.status;
        // The columns still follow, in the mean form.
        EXPECT_TRUE(report.contains(QStringLiteral("Statistics for A\r\n\r\nn\t=\t3\r\nMean\t=\t")))
            << f.status;
        EXPECT_TRUE(report.contains(QStringLiteral("Statistics for B\r\n\r\n"))) << f.status;
    }

    const QString r = QStringLiteral("r#DAB~\t=\t0.9#L (Correlation Coefficient)\r\n~");
    const QString plainAB = QStringLiteral("a\t=\t2\r\nb\t=\t0.5\r\n\r\n");
    const struct {
        int status;
        double b;
        QString fit;
    } equations[] = {
        {1, -0.5,
         QStringLiteral("n\t=\t3\r\n") + r +
             QStringLiteral("a\t=\t2#L (y intercept)\r\n~b\t=\t–0.5#L (slope)\r\n\r\n~"
                            "B'\t=\t2 –0.5A\r\n\r\n"
                            "s#DAB~\t=\t0#L (Covariance)\r\n~"
                            "#CS~#LAB~\t=\t0#L (Sum of products)\r\n~")},
        {1, 0.5,
         QStringLiteral("n\t=\t3\r\n") + r +
             QStringLiteral("a\t=\t2#L (y intercept)\r\n~b\t=\t0.5#L (slope)\r\n\r\n~"
                            "B'\t=\t2 + 0.5A\r\n\r\n"
                            "s#DAB~\t=\t0#L (Covariance)\r\n~"
                            "#CS~#LAB~\t=\t0#L (Sum of products)\r\n~")},
        {2, 0.5,
         QStringLiteral("n\t=\t3\r\na\t=\t2\r\nb\t=\t0.5\r\nc\t=\t0.9\r\n\r\n"
                        "B'\t=\t2 + 0.5A + 0.9A#U2\r\n\r\n~")},
        {3, 0.5,
         QStringLiteral("n\t=\t3\r\n") + r + plainAB + QStringLiteral("B'\t=\t2A#U0.5\r\n\r\n~")},
        {4, 0.5,
         QStringLiteral("n\t=\t3\r\n") + r + plainAB + QStringLiteral("B'\t=\t2e#U0.5A\r\n\r\n~")},
        {5, 0.5,
         QStringLiteral("n\t=\t3\r\n") + r + plainAB +
             QStringLiteral("B'\t=\t2+ 0.5ln(A)\r\n\r\n")},
        {6, -0.5,
         QStringLiteral("n\t=\t3\r\na\t=\t2#L (y intercept)\r\n~b\t=\t–0.5#L (slope)\r\n\r\n~"
                        "B'\t=\t2 –0.5A\r\n\r\n")},
        {7, -0.5,
         QStringLiteral("n\t=\t3\r\n") + r +
             QStringLiteral("a\t=\t2\r\nb\t=\t–0.5\r\n\r\nB'\t=\t2 –0.5 / A\r\n\r\n")},
    };
    for (const auto& e : equations) {
        const QString report = QvTwoVariableReportText(*data, 0, 1, Fitted(e.status, 2, e.b, 0.9));
        EXPECT_EQ(FitPart(report), e.fit) << e.status << " " << e.b;
        // Median line: the median form; any other model the mean form.
        const bool median = e.status == 6;
        EXPECT_EQ(report.contains(QStringLiteral("Median\t\t=\t")), median) << e.status;
        EXPECT_EQ(report.contains(QStringLiteral("Mean\t=\t")), !median) << e.status;
    }

    // Median-line blocks of A (1, 2, 4) and B (3, 5, 6), quartiles
    // excluding the median.
    const QString medianLine = QvTwoVariableReportText(*data, 0, 1, Fitted(6, 2, 1, 0));
    EXPECT_EQ(medianLine.mid(int(FitPart(medianLine).size())),
              QStringLiteral("\r\n\r\nStatistics for A\r\n\r\n"
                             "n\t=\t3\r\n"
                             "Median\t\t=\t2\r\n"
                             "IQR\t\t=\t3#L (InterQuartile Range)\r\n~"
                             "Range\t\t=\t3\r\n"
                             "Minimum\t=\t1\r\n"
                             "Maximum\t=\t4\r\n"
                             "\r\n\r\nStatistics for B\r\n\r\n"
                             "n\t=\t3\r\n"
                             "Median\t\t=\t5\r\n"
                             "IQR\t\t=\t3#L (InterQuartile Range)\r\n~"
                             "Range\t\t=\t3\r\n"
                             "Minimum\t=\t3\r\n"
                             "Maximum\t=\t6\r\n"));
}

TEST(StatGraphReport, TwoVariableWarningsAndBlocks) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    const QString both =
        QStringLiteral("WARNING! - Both of your columns \r\nhas a freqency column.  The maximum\r\n"
                       "of the two frequencies will be used\r\n\r\n");
    const QString notData = QStringLiteral(
        "WARNING! - One or both of your columns \r\nis not a data column.  Statistics on "
        "other\r\ntypes of columns often have no\r\nmathematical meaning\r\n\r\n");
    const QString unmatched = QStringLiteral(
        "WARNING! - Your columns include some unmatched\r\ndata points. This may be an "
        "error.\r\n\r\n");
    FillValues(data->columns[0], {1, 2, 3});                          // A data
    FillValues(data->columns[1], {1, 1, 2}, QvStatColumn::Frequency); // B
    FillValues(data->columns[2], {4, 5, 6});                          // C data
    FillValues(data->columns[3], {1, 1, 1}, QvStatColumn::Frequency); // D
    FillValues(data->columns[4], {7, 8, 9}, QvStatColumn::Label);     // E
    FillValues(data->columns[24], {1, 2, 3});                         // Y
    FillValues(data->columns[25], {1, 2, 3});                         // Z, followed by Row
    QvStatFitResult unpaired = Fitted(8, 0, 0, 0);
    unpaired.unpaired = true;
    const QvStatFitResult paired = Fitted(8, 0, 0, 0);
    const QString noData = QStringLiteral("No Data\r\n");

    const struct {
        int x, y;
        const QvStatFitResult* fit;
        QString warnings;
    } cases[] = {
        {0, 2, &paired, both},
        {0, 2, &unpaired, both + unmatched},
        // Z is followed by the row-number column, a data column.
        {25, 0, &paired, {}},
        {0, 25, &unpaired, unmatched},
        {0, 24, &paired, {}},
        // B, a frequency column, is not data; A is not followed by one.
        {1, 2, &paired, notData},
        {4, 0, &unpaired, notData + unmatched},
        {2, 4, &paired, notData},
        // The row-number column has a value in every row.
        {26, 0, &unpaired, {}},
        {0, 26, &unpaired, {}},
    };
    for (const auto& c : cases) {
        const QString report = QvTwoVariableReportText(*data, c.x, c.y, *c.fit);
        EXPECT_EQ(FitPart(report), c.warnings + noData) << c.x << " " << c.y;
    }

    auto blocks = [&](int x, int y) {
        QStringList titles;
        const QString report = QvTwoVariableReportText(*data, x, y, paired);
        const QString mark = QStringLiteral("Statistics for ");
        for (qsizetype at = report.indexOf(mark); at >= 0; at = report.indexOf(mark, at + 1))
            titles << report.mid(at + mark.size(), report.indexOf(u'\r', at) - at - mark.size());
        return titles;
    };
    EXPECT_EQ(blocks(0, 2), (QStringList{"A", "C"}));
    EXPECT_EQ(blocks(2, 2), (QStringList{"C"}));
    EXPECT_EQ(blocks(0, 26), (QStringList{"A"}));
    EXPECT_EQ(blocks(26, 2), (QStringList{"C"}));
    EXPECT_EQ(blocks(26, 26), QStringList());
    data->columns[2].name = QStringLiteral("Weight");
    EXPECT_EQ(blocks(0, 2), (QStringList{"A", "Weight"}));

    // The row-number column's names, in the equation and the label pair.
    const QString row = QvTwoVariableReportText(*data, 26, 0, Fitted(1, 1, 2, 1));
    EXPECT_TRUE(row.contains(QStringLiteral("r#DRowA~\t=\t1"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("A'\t=\t1 + 2Row Number\r\n"))) << row.toStdString();

    // Out of the list: nothing is read.
    EXPECT_EQ(QvTwoVariableReportText(*data, -1, 0, paired), QString());
    EXPECT_EQ(QvBuildTwoVariableReport(*data, 0, 27, 1), QString());
}

// The linear fit of x = 1 .. 5 and y = 2.1, 3.9, 6.2, 7.8, 10.1 through the
// program's fit, whole.
TEST(StatGraphReport, LinearFitOfFivePairs) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    FillValues(data->columns[0], {1, 2, 3, 4, 5});
    FillValues(data->columns[1], {2.1, 3.9, 6.2, 7.8, 10.1});
    EXPECT_EQ(QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Linear),
              QStringLiteral("n\t=\t5\r\n"
                             "r#DAB~\t=\t0.99865176#L (Correlation Coefficient)\r\n~"
                             "a\t=\t0.05#L (y intercept)\r\n~"
                             "b\t=\t1.99#L (slope)\r\n\r\n~"
                             "B'\t=\t0.05 + 1.99A\r\n\r\n"
                             "s#DAB~\t=\t3.98#L (Covariance)\r\n~"
                             "#CS~#LAB~\t=\t110.2#L (Sum of products)\r\n~"
                             "\r\n\r\nStatistics for A\r\n\r\n"
                             "n\t=\t5\r\n"
                             "Mean\t=\t3\r\n"
                             "s#DA~\t=\t1.58113883#L (Sample Standard Deviation)\r\n~"
                             "#Cs~#U2~#DA~\t=\t2#L (Variance)\r\n~"
                             "Range\t=\t4\r\n"
                             "#CS~#LA~\t=\t15#L (Sum of Scores)\r\n~"
                             "#CS~#LA~#U2~\t=\t55#L (Sum of Scores Squared)\r\n~"
                             "\r\n\r\nStatistics for B\r\n\r\n"
                             "n\t=\t5\r\n"
                             "Mean\t=\t6.02\r\n"
                             "s#DB~\t=\t3.1507142#L (Sample Standard Deviation)\r\n~"
                             "#Cs~#U2~#DB~\t=\t7.9416#L (Variance)\r\n~"
                             "Range\t=\t8\r\n"
                             "#CS~#LB~\t=\t30.1#L (Sum of Scores)\r\n~"
                             "#CS~#LB~#U2~\t=\t220.91#L (Sum of Scores Squared)\r\n~"));
}

// Under the decimal comma every number of a report is written with it, as
// a spreadsheet of the same desktop reads it; under the point the reports
// are as they were.  x = 1.5, 2.25, 3.75, 4.5, 10.125 and y = 1, 2, 3, 4, 9,
// by Python's statistics module: fmean(x) 4.425, pvariance(x) 9.2475,
// pstdev(x) 3.040970239906994, correlation(x, y) 0.9986822531502036,
// linear_regression(x, y) slope 0.9148418491484185 and intercept
// -0.2481751824817522.
TEST(StatGraphReport, NumbersAreWrittenWithTheUsersDecimalMark) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    FillValues(data->columns[0], {1.5, 2.25, 3.75, 4.5, 10.125});
    FillValues(data->columns[1], {1, 2, 3, 4, 9});
    auto reports = [&] {
        QStringList all;
        for (int kind = 0; kind <= 8; ++kind)
            all << QvBuildOneVariableReport(*data, 0, kind);
        for (int model : {QvStatFit::Linear, QvStatFit::Power, QvStatFit::Exponential})
            all << QvBuildTwoVariableReport(*data, 0, 1, model);
        return all;
    };
    QStringList point, comma;
    {
        const LocaleDecimalMark mark('.');
        point = reports();
    }
    {
        const LocaleDecimalMark mark(',');
        comma = reports();
    }
    ASSERT_EQ(point.size(), comma.size());
    EXPECT_TRUE(point[0].contains(QStringLiteral("Mean\t=\t4.425\r\n"))) << point[0].toStdString();
    EXPECT_TRUE(comma[0].contains(QStringLiteral("Mean\t=\t4,425\r\n"))) << comma[0].toStdString();
    EXPECT_TRUE(comma[0].contains(QStringLiteral("\t=\t3,04097024#L"))) << comma[0].toStdString();
    EXPECT_TRUE(comma[0].contains(QStringLiteral("\t=\t9,2475#L"))) << comma[0].toStdString();
    EXPECT_TRUE(comma[9].contains(QStringLiteral("\t=\t0,99868225#L"))) << comma[9].toStdString();
    EXPECT_TRUE(comma[9].contains(QStringLiteral("B'\t=\t\u20130,24817518 + 0,91484185A")))
        << comma[9].toStdString();
    // Nothing else changes: the texts hold no point but in numbers.
    for (qsizetype i = 0; i < point.size(); ++i) {
        EXPECT_FALSE(comma[i].contains(u'.')) << comma[i].toStdString();
        EXPECT_EQ(comma[i], QString(point[i]).replace(u'.', u',')) << i;
    }
}

// The fit and the column blocks show the digits a double holds and no
// noise after.  x = 1 to 5, y = 5e9, 1, 3e9, 2, 4e9; Python with fractions:
// b = Fraction(-1999999999, 10), a = Fraction(30000000003, 10), the mean of
// y Fraction(12000000003, 5), the covariance Fraction(-1999999999, 5).
TEST(StatGraphReport, LargeValuesShowNoDigitsPastTheDoubles) {
    ShowSampleSD sd(false);
    auto data = LetteredData();
    FillValues(data->columns[0], {1, 2, 3, 4, 5});
    FillValues(data->columns[1], {5e9, 1, 3e9, 2, 4e9});
    const QString report = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Linear);
    for (const QString& line :
         {QStringLiteral("a\t=\t3000000000.3#L (y intercept)"),
          QStringLiteral("b\t=\t\u2013199999999.9#L (slope)"),
          QStringLiteral("B'\t=\t3000000000.3 \u2013199999999.9A\r\n"),
          QStringLiteral("s#DAB~\t=\t\u2013399999999.8#L (Covariance)"),
          QStringLiteral("Statistics for B\r\n\r\nn\t=\t5\r\nMean\t=\t2400000000.6\r\n")})
        EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n" << report.toStdString();
}

// Many pairs: the fit's sums are right to every digit shown, where running
// double sums drift in the last ones (the sum of products read
// 7728767274436.55, the intercept -8629638.79673504).  x = (12345678 + i)
// / 10 and y = (123456 + 7 i + i mod 3) / 10 for i = 0 to 499, as doubles;
// Python with fractions.Fraction of them: the sum of x y, the covariance
// sxy / n, b = sxy / sxx, a = mean y - b mean x, and r with decimal's
// square root, rounded half up to 8 decimals and 15 significant digits.
TEST(StatGraphReport, FitSumsOfManyPairsAreRightToEveryDigitShown) {
    ShowSampleSD sd(false);
    auto data = LetteredData();
    std::vector<double> x, y;
    for (int i = 0; i < 500; ++i) {
        x.push_back((12345678 + i) / 10.0);
        y.push_back((123456 + 7 * i + i % 3) / 10.0);
    }
    FillValues(data->columns[0], x);
    FillValues(data->columns[1], y);
    const QString report = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Linear);
    for (const QString& line :
         {QStringLiteral("r#DAB~\t=\t0.99999967#L"),
          QStringLiteral("a\t=\t\u20138629638.79673507#L (y intercept)"),
          QStringLiteral("b\t=\t7.00000802#L (slope)"),
          QStringLiteral("B'\t=\t\u20138629638.79673507 + 7.00000802A\r\n"),
          QStringLiteral("s#DAB~\t=\t1458.32917#L (Covariance)"),
          QStringLiteral("#CS~#LAB~\t=\t7728767274436.56#L (Sum of products)"),
          QStringLiteral("Statistics for A\r\n\r\nn\t=\t500\r\nMean\t=\t1234592.75\r\n"),
          QStringLiteral("Statistics for B\r\n\r\nn\t=\t500\r\nMean\t=\t12520.3498\r\n")})
        EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n" << report.toStdString();

    // Five pairs whose intercept is the mean of y less a product as large:
    // the slope and the means rounded before it read 9992357.47965261.
    // x = (99999 + i²) / 10, y = (99999999 + 3 i + 13 (i mod 3)) / 10 for i
    // = 0 to 4; the same Python.
    x.clear();
    y.clear();
    for (int i = 0; i < 5; ++i) {
        x.push_back((99999 + i * i) / 10.0);
        y.push_back((99999999 + 3 * i + 13 * (i % 3)) / 10.0);
    }
    FillValues(data->columns[0], x);
    FillValues(data->columns[1], y);
    const QString near = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Linear);
    for (const QString& line :
         {QStringLiteral("a\t=\t9992357.4796526#L (y intercept)"),
          QStringLiteral("b\t=\t0.76436782#L (slope)"), QStringLiteral("r#DAB~\t=\t0.39818075#L"),
          QStringLiteral("s#DAB~\t=\t0.266#L (Covariance)"),
          QStringLiteral("#CS~#LAB~\t=\t500025077005.18#L (Sum of products)")})
        EXPECT_TRUE(near.contains(line)) << line.toStdString() << "\n" << near.toStdString();
}

// Every coefficient a fit's report writes is right to every digit written.
// The transformed models take ln x, 1/x and ln y about one of the values,
// so that values close together keep the digits of their spread: before,
// the reciprocal fit of x = 1000000.5, 1000001.5 and y = 3, 4 read
// a = 1000004.50003219, b = -1000002000032.94, the logarithmic one
// b = 1000001.0008383, the power one b = 287682.36037502.  The quadratic
// is refined until x far from 0 keeps its last digits (a of the years
// 2000 to 2005 read 2240685.46785715), and so does the median-median
// intercept of x near a million, a median of y - bx worked out from the
// exact slope (it read -1887668.31277842).  Expected values: the line
// through two points in 1/x by hand; Python's fractions for the least
// squares of the reciprocal (1/x as a Fraction of the double), linear and
// quadratic fits (the normal equations solved exactly) and the
// median-median fit (the medians of the outer thirds and of y - bx with b
// exact); mpmath at 50 digits for those with logarithms.
TEST(StatGraphReport, FitCoefficientsAreRightToEveryDigitWritten) {
    ShowSampleSD sd(false);
    const std::vector<double> twoX = {1000000.5, 1000001.5}, twoY = {3, 4};
    const std::vector<double> fourX = {1000000.5, 1000001.5, 1000002.5, 1000004},
                              fourY = {3, 4, 4.5, 7};
    const std::vector<double> years = {2000, 2001, 2002, 2003, 2004, 2005},
                              yearY = {22.4, 13.1, 34.0, 11.3, 17.9, 26.3};
    const std::vector<double> tenThousand = {10000, 10001, 10002, 10003, 10004, 10005},
                              tenThousandY = {33.7, 15.2, 46.6, 29.0, 33.2, 34.2};
    const std::vector<double> hundredThousand = {100000, 100001, 100002, 100003, 100004, 100005},
                              hundredThousandY = {16.2, 11.7, 44.7, 22.6, 48.3, 45.9};
    const std::vector<double> nearMillion = {1000000.6, 1000001.8, 1000002.6, 1000002.8, 1000004.4,
                                             1000002.4, 1000001.3, 1000002.3, 1000001.9},
                              nearMillionY = {2565670.69, 2565673.91, 2565674.76,
                                              2565677.49, 2565681.0,  2565674.91,
                                              2565670.81, 2565675.61, 2565674.29};
    const std::vector<double> nearHundredMillion = {100000001.8, 100000004.0, 100000000.1,
                                                    100000002.6, 100000004.6, 100000004.0,
                                                    100000000.9, 100000004.0, 100000004.9},
                              nearHundredMillionY = {284279496.7,  284279503.33, 284279491.77,
                                                     284279499.17, 284279503.59, 284279500.35,
                                                     284279491.03, 284279502.5,  284279506.06};
    // A coefficient whose last digit lies by a tie: c of this quadratic,
    // -691005033207.81850176919... (fractions, by Cramer's rule), must not
    // be written ...818.
    const std::vector<double> tieX = {9, 12, 1, 14}, tieY = {33e12, 8.1e12, 9e12, 0.45e12};
    struct Case {
        const std::vector<double>* x;
        const std::vector<double>* y;
        int model;
        const char* label;
        const char* exact;
        int least; // significant digits
    } const cases[] = {
        {&tieX, &tieY, QvStatFit::Quadratic, "c\t=\t", "-691005033207.8185017691914700372760", 12},
        {&twoX, &twoY, QvStatFit::Reciprocal, "a\t=\t", "1000004.5", 8},
        {&twoX, &twoY, QvStatFit::Reciprocal, "b\t=\t", "-1000002000000.75", 15},
        {&twoX, &twoY, QvStatFit::Logarithmic, "a\t=\t",
         "-13815521.87347405577686184720979085818646", 15},
        {&twoX, &twoY, QvStatFit::Logarithmic, "b\t=\t",
         "1000000.999999916666749999911111211116594", 15},
        {&twoX, &twoY, QvStatFit::Power, "b\t=\t", "287682.3601338294057380822772681508973268", 14},
        {&twoX, &twoY, QvStatFit::Exponential, "b\t=\t",
         "0.2876820724517809274392190059938274315035", 8},
        {&twoX, &twoY, QvStatFit::Linear, "a\t=\t", "-999997.5", 7},
        {&twoX, &twoY, QvStatFit::Linear, "b\t=\t", "1", 1},
        {&fourX, &fourY, QvStatFit::Reciprocal, "a\t=\t",
         "1112156.65485816407908488456949409864801778897450890491272865", 15},
        {&fourX, &fourY, QvStatFit::Reciprocal, "b\t=\t",
         "-1112154393179.36815304628747226900467945425260180385720215514", 15},
        {&fourX, &fourY, QvStatFit::Logarithmic, "a\t=\t", "-15364944.924419322821952909205893775",
         15},
        {&fourX, &fourY, QvStatFit::Logarithmic, "b\t=\t", "1112151.962943009674165745768505552",
         15},
        {&fourX, &fourY, QvStatFit::Power, "b\t=\t", "233410.86077603759748234613759834319", 14},
        {&fourX, &fourY, QvStatFit::Exponential, "b\t=\t", "0.23341033397894659279232816662119104",
         8},
        {&years, &yearY, QvStatFit::Quadratic, "a\t=\t",
         "2240685.4678571425259551957205011214162888271468026297433", 15},
        {&years, &yearY, QvStatFit::Quadratic, "b\t=\t",
         "-2238.1889285714282408878972319143940694630146026611328125", 12},
        {&years, &yearY, QvStatFit::Quadratic, "c\t=\t",
         "0.558928571428571346097718170702656997101647513253348", 8},
        {&tenThousand, &tenThousandY, QvStatFit::Quadratic, "a\t=\t",
         "-20199746.467857106045418826210737149397443447794233049665", 15},
        {&tenThousand, &tenThousandY, QvStatFit::Quadratic, "b\t=\t",
         "4037.834642857135496374354488580138422548770904541015625", 12},
        {&hundredThousand, &hundredThousandY, QvStatFit::Quadratic, "a\t=\t",
         // Its fifteenth digit lies 0.28 of a unit from a tie, nearer than
         // the fit's error allows: fourteen are written.
         "-3340127522.1321471713355436402740191884471901825496128627", 14},
        {&hundredThousand, &hundredThousandY, QvStatFit::Quadratic, "b\t=\t",
         "66794.13250000008628202152749508968554437160491943359375", 9},
        {&nearMillion, &nearMillionY, QvStatFit::MedianMedian, "a\t=\t",
         "-1887668.31277842567240198453787832407376375461656910677750905", 15},
        {&nearMillion, &nearMillionY, QvStatFit::MedianMedian, "b\t=\t",
         "4.45333333344509204228719075520833333333333333333333333333333", 9},
        // The three points at x = 100000004 hold two places of the middle
        // third and one of the upper: they stay in the middle, and the
        // upper third is the two points above them (taken by y, the tie
        // gave -35179969.888918380025 + 3.1945946029540x).
        {&nearHundredMillion, &nearHundredMillionY, QvStatFit::MedianMedian, "a\t=\t",
         "-54811420.357115652610908332037695810547425856137315725563897", 13},
        {&nearHundredMillion, &nearHundredMillionY, QvStatFit::MedianMedian, "b\t=\t",
         "3.3909090980166105450230922714813843508531278617244693547479", 8},
    };
    for (const Case& k : cases) {
        auto data = LetteredData();
        FillValues(data->columns[0], *k.x);
        FillValues(data->columns[1], *k.y);
        const QString report = QvBuildTwoVariableReport(*data, 0, 1, k.model);
        EXPECT_TRUE(
            RightToEveryDigit(NumberAfter(report, QString::fromLatin1(k.label)), k.exact, k.least))
            << "model " << k.model << " " << k.label << "\n"
            << report.toStdString();
    }
}

// A quadratic fit whose x reach far from 0 is worked out exactly, never
// written 0 where a coefficient is not 0: before, x = 0, 1, 2, 3, 10^9
// read a = 0, b = 0, c = 0 and "B' = 0 + 0A 0A²" (and earlier "Error in
// Input Values").  Expected values: Python's fractions, the normal
// equations of the stored doubles solved by Cramer's rule.
TEST(StatGraphReport, QuadraticFitsOfFarXAreRightToEveryDigit) {
    struct Case {
        std::vector<double> x, y;
        const char *a, *b, *c;
    } const cases[] = {
        {{0, 1, 2, 3, 1e9},
         {5, 6, 8, 9, 7},
         "4.8999999985999999995799999998600000003360000110600",
         "1.4000000042000000051800000079800000132159999958840",
         "-0.0000000014000000021000000037800000075600000074759999710200"},
        {{1e10, 1, 2, 3, 1e10},
         {1, 2, 3, 5, 4},
         "0.33333333286666666655999999997466666666066666666531",
         "1.5000000005833333334716666667003333333414833333352",
         "-0.00000000015000000003666666667583333333561666666721666666679"},
    };
    for (const Case& k : cases) {
        auto data = LetteredData();
        FillValues(data->columns[0], k.x);
        FillValues(data->columns[1], k.y);
        const QString report = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Quadratic);
        // a and b to their 8 decimals, c to 15 significant digits.
        EXPECT_TRUE(RightToEveryDigit(NumberAfter(report, QStringLiteral("a\t=\t")), k.a, 1))
            << report.toStdString();
        EXPECT_TRUE(RightToEveryDigit(NumberAfter(report, QStringLiteral("b\t=\t")), k.b, 1))
            << report.toStdString();
        const QString c = NumberAfter(report, QStringLiteral("c\t=\t"));
        EXPECT_TRUE(RightToEveryDigit(c, k.c, 15)) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("A ") + c + QStringLiteral("A#U2")))
            << report.toStdString();
    }
}

// A quadratic fit whose coefficient lies below the least double has no
// number to write, and is refused as input the fit cannot take: before,
// x = 10^170, 2 * 10^170, 3 * 10^170 and y = 1, 5, 2 read "c = 0" and
// "+ 0A²".  By hand, in units u = x / 10^170 the points (1, 1), (2, 5),
// (3, 2) give c = (1 - 2 * 5 + 2) / 2 = -3.5, so c = -3.5 * 10^-340, below
// 4.9 * 10^-324.
TEST(StatGraphReport, QuadraticCoefficientBelowTheDoublesIsRefused) {
    auto data = LetteredData();
    FillValues(data->columns[0], {1e170, 2e170, 3e170});
    FillValues(data->columns[1], {1, 5, 2});
    const QString report = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Quadratic);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Error in Input Values"))) << report.toStdString();
}

// A power or exponential fit of calendar years has a tiny a, written with
// its known digits times a power of ten: before, a = 0 and "B' =
// 0A^21.6150913".  y grows 1.08% a year from 5014 (power) and 2.8% a year
// from 1000 (exponential), rounded as typed.  Expected values: mpmath at
// 50 digits, the least squares of ln y on ln x or on x, a = e^intercept.
TEST(StatGraphReport, TinyFitCoefficientsAreWrittenWithTheirPower) {
    std::vector<double> years, grown;
    for (int i = 0; i < 25; ++i)
        years.push_back(2000 + i);
    grown = {5014, 5068, 5123, 5178, 5234, 5291, 5348, 5406, 5464, 5523, 5583, 5643, 5704,
             5765, 5828, 5891, 5954, 6019, 6084, 6149, 6216, 6283, 6351, 6419, 6489};
    const std::vector<double> eleven(years.begin(), years.begin() + 11);
    const std::vector<double> compound = {1000.0,  1028.0,  1056.78, 1086.37, 1116.79, 1148.06,
                                          1180.21, 1213.25, 1247.23, 1282.15, 1318.05};
    struct Case {
        const std::vector<double>* x;
        const std::vector<double>* y;
        int model;
        const char* a;
    } const cases[] = {
        {&years, &grown, QvStatFit::Power,
         "0."
         "00000000000000000000000000000000000000000000000000000000000000000002228514795073063021641"
         "928947372416319980084138134"},
        {&eleven, &compound, QvStatFit::Exponential,
         "0.0000000000000000000010314171679074084611624325293962632605903512978802"},
    };
    for (const Case& k : cases) {
        auto data = LetteredData();
        FillValues(data->columns[0], *k.x);
        FillValues(data->columns[1], *k.y);
        const QString report = QvBuildTwoVariableReport(*data, 0, 1, k.model);
        const QString a = NumberAfter(report, QStringLiteral("a\t=\t"));
        EXPECT_TRUE(RightToEveryDigit(a, k.a, 12)) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("B'\t=\t") + a)) << report.toStdString();
    }
}

// The columns' blocks under a fit write a large mean and spread to the
// decimals their doubles hold: seven populations.  Before, the mean read
// 30368765.1428571 and the variance 123114508244086.  Expected values:
// Python's fractions (the root with decimal at 45 digits).
TEST(StatGraphReport, ColumnBlocksWriteTheDecimalsTheDoublesHold) {
    ShowSampleSD sd(false);
    auto data = LetteredData();
    FillValues(data->columns[0],
               {12345678, 23456789, 34567890, 45678901, 19876543, 38765432, 37890123});
    FillValues(data->columns[1], {1, 2, 3, 4, 5, 6, 7});
    const QString report = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Linear);
    struct Line {
        const char* label;
        const char* exact;
        int least;
    } const lines[] = {
        {"Mean\t=\t", "30368765.1428571428571428571428571428571428571", 16},
        {"s#DA~\t=\t", "11984723.3155978118944355514622239398189430247", 16},
        {"#Cs~#U2~#DA~\t=\t", "123114508244086.122448979591836734693877551020", 16},
    };
    for (const Line& l : lines)
        EXPECT_TRUE(
            RightToEveryDigit(NumberAfter(report, QString::fromLatin1(l.label)), l.exact, l.least))
            << l.label << "\n"
            << report.toStdString();
}

// 500 rows of values above 1e12 (above the empty cell's value): the summary
// and the fits' column blocks read the true ends.  x = 1.5e12 + 1e9 k and
// y = 2e12 + 3e9 k for k in two orders of 0 to 499; Python's min, max and
// statistics.fmean give the ends, the ranges and the means below.
TEST(StatGraphReport, ValuesAboveTheEmptyValueReportTheirEnds) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    std::vector<double> xs, ys;
    for (int i = 0; i < 500; ++i) {
        xs.push_back(1.5e12 + 1e9 * ((i * 7919) % 500));
        ys.push_back(2e12 + 3e9 * ((i * 337) % 500));
    }
    FillValues(data->columns[0], xs);
    FillValues(data->columns[1], ys);
    struct Ends {
        double min, max, range, mean;
    } const ends[2] = {{1.5e12, 1.999e12, 4.99e11, 1.7495e12},
                       {2e12, 3.497e12, 1.497e12, 2.7485e12}};
    auto line = [](const char* label, double v) {
        return QString::fromLatin1(label) + QvFormatNumber(v, 8) + QStringLiteral("\r\n");
    };
    for (int col = 0; col < 2; ++col) {
        const Ends& e = ends[col];
        const QString summary = QvBuildOneVariableReport(*data, col, 0);
        EXPECT_TRUE(summary.contains(line("Min\t=\t", e.min))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(line("Max\t=\t", e.max))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(line("Range\t=\t", e.range))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(line("Mean\t=\t", e.mean))) << summary.toStdString();
    }
    const QString linear = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::Linear);
    EXPECT_EQ(linear.count(QStringLiteral("Range\t=\t")), 2);
    EXPECT_TRUE(linear.contains(QStringLiteral("Statistics for A\r\n\r\nn\t=\t500\r\n") +
                                line("Mean\t=\t", ends[0].mean)))
        << linear.toStdString();
    EXPECT_TRUE(linear.contains(line("Range\t=\t", ends[0].range))) << linear.toStdString();
    EXPECT_TRUE(linear.contains(line("Range\t=\t", ends[1].range))) << linear.toStdString();
    // The median form of the fit's blocks prints the ends themselves.
    const QString median = QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::MedianMedian);
    for (const Ends& e : ends) {
        EXPECT_TRUE(median.contains(line("Minimum\t=\t", e.min))) << median.toStdString();
        EXPECT_TRUE(median.contains(line("Maximum\t=\t", e.max))) << median.toStdString();
        EXPECT_TRUE(median.contains(line("Range\t\t=\t", e.range))) << median.toStdString();
    }
}

} // namespace
