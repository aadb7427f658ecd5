// How the Statistics Graph Properties dialog shows a statistics report
// (built in statistics/stat_reports.h): its font, its tab stops and the
// text poured into the report box with its markup applied.
#include "dialogs/stat_graph_dlg.h"

#include "statistics/stat_rich_text.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>

namespace {

// A text box whose copies (Copy Statistics, the keyboard, a drag) carry
// the report's raised and lowered runs as superscript and subscript.
class ReportBox : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override {
        return QvStatRichText().ClipboardData(textCursor().selection());
    }
};

} // namespace

QFont CStatGraphDlg::ReportFont() {
    return QFont(QStringLiteral("Arial"), 10);
}

QTextEdit* CStatGraphDlg::NewReportBox(QWidget* parent) {
    return new ReportBox(parent);
}

qreal CStatGraphDlg::ReportTabDistance(const QFontMetricsF& metrics) {
    auto width = [&](const char* label) {
        return metrics.horizontalAdvance(QString::fromLatin1(label));
    };
    // The texts line their "=" signs up with tab stops at equal steps d:
    // "Median" needs none to reach d, "Minimum" and "Maximum" one (after
    // "Median\t\t"), "Harmonic Mean" one where others have two, and "Mean
    // Absolute Deviation" one where others have three.
    const qreal above = std::max(
        {width("Median"), width("Harmonic Mean") / 2.0, width("Mean Absolute Deviation") / 3.0});
    const qreal upTo = std::min({width("Minimum"), width("Maximum"), width("Harmonic Mean")});
    // The middle of the steps that serve.  Half an inch, a word
    // processor's step, serves Arial at 10 pt on a 96 dpi screen by less
    // than a pixel, which leaves "Mean Absolute Deviation=" without a gap,
    // and overruns at other sizes and in other faces.
    if (above < upTo)
        return (above + upTo) / 2.0;
    // A face too unlike Arial for all of them.
    return metrics.fontDpi() / 2.0;
}

void CStatGraphDlg::PourReport(QTextDocument& document, const QString& report) {
    const QFont font = ReportFont();
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(ReportTabDistance(QFontMetricsF(font)));
    document.setDefaultTextOption(option);
    // One block per line: a "\r" of its own would end a block too.
    QString text = report;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    document.setPlainText(text);
    QvStatRichText().ApplyMarkup(document);
}
