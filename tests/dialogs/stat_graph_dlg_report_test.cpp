// The statistics report as the Statistics Graph Properties dialog shows
// it: a report built from a data set poured into a document, what the
// user typed shown as typed and the "=" signs lined up in the report's
// font and in others.
#include "dialogs/stat_graph_dlg.h"
#include "statistics/stat_fit.h"
#include "statistics/stat_reports.h"
#include "statistics/stat_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// What the user typed prints as typed, in both reports, once poured.
TEST(StatGraphReport, TypedNamesAreNeverMarkup) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    FillValues(data->columns[0], {1, 2, 3});
    FillValues(data->columns[1], {2, 4, 7});
    data->columns[0].name = QStringLiteral("A#D~");
    data->columns[1].symbol = QStringLiteral("#L~");
    QTextDocument doc;
    CStatGraphDlg::PourReport(doc, QvBuildOneVariableReport(*data, 0, 0));
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("Statistics for A#D~\n\nn\t")))
        << doc.toPlainText().left(40).toStdString();
    CStatGraphDlg::PourReport(doc, QvBuildTwoVariableReport(*data, 0, 1, 1));
    const QString text = doc.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("#L~'\t=\t")));
    EXPECT_TRUE(text.contains(QStringLiteral("rA#L~\t=\t")));
    EXPECT_TRUE(text.contains(QStringLiteral("Statistics for A#D~\n")));
    EXPECT_FALSE(text.contains(u'\r'));
}

// Where the "=" of each block of `doc` sits, keyed by the block's text
// before its first tab.
QMap<QString, qreal> EqualsPositions(QTextDocument& doc) {
    doc.documentLayout()->documentSize();
    QMap<QString, qreal> at;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const qsizetype eq = text.indexOf(u'=');
        if (eq < 0 || !b.layout() || b.layout()->lineCount() == 0)
            continue;
        at.insert(text.left(text.indexOf(u'\t')), b.layout()->lineAt(0).cursorToX(int(eq)));
    }
    return at;
}

// The "=" signs stand in one column, the labels that carry fewer tabs
// included (not the standard deviation lines, which carry one tab in every
// report).
TEST(StatGraphReport, EqualsSignsLineUp) {
    StatMethods methods(0, 0);
    ShowSampleSD sd(false);
    auto data = LetteredData();
    FillValues(data->columns[0], {2, 4, 4, 5, 7, 9, 10});
    FillValues(data->columns[1], {1, 3, 2, 6, 5, 8, 9});
    const struct {
        QString report;
        QStringList labels;
    } cases[] = {
        {QvBuildOneVariableReport(*data, 0, 8),
         {"n", "Mean", "Mode", "Median", "Harmonic Mean", "σ2A", "IQR", "Range",
          "Mean Absolute Deviation"}},
        {QvBuildOneVariableReport(*data, 0, 1),
         {"n", "Median", "Harmonic Mean", "Mean Absolute Deviation", "Min", "Max", "UQ", "LQ",
          "D10", "S9", "P100"}},
        {QvBuildOneVariableReport(*data, 0, 6), {"n", "Mean", "Mode", "Median", "Harmonic Mean"}},
        {QvBuildTwoVariableReport(*data, 0, 1, QvStatFit::MedianMedian),
         {"Median", "IQR", "Range", "Minimum", "Maximum"}},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        CStatGraphDlg::PourReport(doc, c.report);
        const QMap<QString, qreal> at = EqualsPositions(doc);
        const qreal first = at.value(c.labels.front(), -1);
        EXPECT_GT(first, 0) << c.labels.front().toStdString();
        for (const QString& label : c.labels) {
            ASSERT_TRUE(at.contains(label)) << label.toStdString();
            EXPECT_EQ(at.value(label), first) << label.toStdString();
        }
    }
}

// The tab step of other faces and sizes: each label ends before its
// column.  Half an inch overruns with most of them.
TEST(StatGraphReport, TabStepsFitTheLabelsInOtherFaces) {
    const struct {
        const char* family;
        int points;
    } fonts[] = {{"Liberation Sans", 10},
                 {"Liberation Sans", 13},
                 {"DejaVu Sans", 10},
                 {"DejaVu Sans", 8},
                 {"Liberation Serif", 12}};
    for (const auto& f : fonts) {
        const QFontMetricsF m(QFont(QString::fromLatin1(f.family), f.points));
        auto w = [&](const char* label) { return m.horizontalAdvance(QString::fromLatin1(label)); };
        const qreal d = CStatGraphDlg::ReportTabDistance(m);
        EXPECT_LT(w("Median"), d) << f.family << " " << f.points;
        EXPECT_GE(w("Minimum"), d) << f.family << " " << f.points;
        EXPECT_GE(w("Harmonic Mean"), d) << f.family << " " << f.points;
        EXPECT_LT(w("Harmonic Mean"), 2 * d) << f.family << " " << f.points;
        EXPECT_LT(w("Mean Absolute Deviation"), 3 * d) << f.family << " " << f.points;
    }
}

} // namespace
