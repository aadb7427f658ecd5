// The one-variable report of a column around its writer, and the
// two-variable (regression) report of a pair of columns.
#include "statistics/stat_reports.h"

#include "statistics/stat_data.h"
#include "statistics/stat_fit.h"
#include "statistics/stat_number.h"
#include "statistics/stat_rich_text.h"
#include "text/number_text.h"

#include <iterator>
#include <memory>

namespace {

// Every line the report writes ends in this Windows break, matching the "\r\n" already inside its
// literal strings.
const QString kBreak = QStringLiteral("\r\n");

// Eight decimals at most, and no digit past those the value holds; `error`
// is how far it may be off where that is more than its rounding, `rest`
// what its rounding left off where that is known.
QString Fmt(double v, double error = 0.0, double rest = 0.0) {
    // A fresh default markup object is passed on each call; error and rest both default to 0,
    // which the comment above treats as nothing known beyond the value's own rounding.
    return QvStatReportNumber(v, QvStatRichText(), error, rest);
}

// Puts "+ " before a non-negative value so that it reads as a term added to the one before it; a
// negative value keeps whatever sign Fmt writes.
QString FmtSigned(double v, double error = 0.0, double rest = 0.0) {
    return (v >= 0.0 ? QStringLiteral("+ ") : QString()) + Fmt(v, error, rest);
}

using Writer = void (QvStatColumn::*)(QString&, QvStatRichText&, QvStatMethods) const;

// In the order of the report kinds' list.
constexpr Writer kWriters[] = {
    &QvStatColumn::WriteSummaryReport,          &QvStatColumn::WriteFullReport,
    &QvStatColumn::WriteQuartileReport,         &QvStatColumn::WriteDecileReport,
    &QvStatColumn::WritePercentileReport,       &QvStatColumn::WriteStanineReport,
    &QvStatColumn::WriteCentralTendencyReport,  &QvStatColumn::WriteDispersionReport,
    &QvStatColumn::WriteCentralDispersionReport};

// The short label and title of a column as the report prints them, each
// as typed: a "#" or "~" in them is never markup.
struct Names {
    // The column's symbol, used as the subscript of s, r and the sums.
    QString label;
    QString title;
};

// The title falls back to the symbol when the column has no name; both pass through Literal, so a
// "#" or "~" the user typed is not later read by ApplyMarkup as the start or end of a run.
Names NamesOf(const QvStatColumn& column, const QvStatRichText& m) {
    const QString title = column.name.isEmpty() ? column.symbol : column.name;
    return {m.Literal(column.symbol), m.Literal(title)};
}

// The summary of one column under a two-variable fit: median, spread and
// ends after a median line, else mean, standard deviation and sums.
void ColumnBlock(QString& out, const QvStatSummary& c, const Names& names, bool medianForm,
                 const QvStatRichText& m) {
    const QString& l = names.label;
    // The two leading breaks leave a blank line between this block and whatever was written before
    // it.
    out += QStringLiteral("\r\n\r\nStatistics for ") + names.title + kBreak + kBreak;
    out += QStringLiteral("n\t=\t") + Fmt(c.n) + kBreak;
    // Chosen only for a median-median fit (see medianForm below): resistant statistics, then an
    // early return so the mean-based lines never follow.
    if (medianForm) {
        out += QStringLiteral("Median\t\t=\t") + Fmt(c.median) + kBreak;
        out += QStringLiteral("IQR\t\t=\t") + Fmt(c.iqr) +
               m.Smaller(QStringLiteral(" (InterQuartile Range)\r\n"));
        out += QStringLiteral("Range\t\t=\t") + Fmt(c.range) + kBreak;
        out += QStringLiteral("Minimum\t=\t") + Fmt(c.min) + kBreak;
        out += QStringLiteral("Maximum\t=\t") + Fmt(c.max) + kBreak;
        return;
    }
    out += QStringLiteral("Mean\t=\t") + Fmt(c.mean, 0.0, c.meanRest) + kBreak;
    out += QStringLiteral("s") + m.Subscript(l) + QStringLiteral("\t=\t") +
           Fmt(c.sampleSD, 0.0, c.sampleSDRest) +
           m.Smaller(QStringLiteral(" (Sample Standard Deviation)\r\n"));
    // "s" is marked as a Symbol-font run, which ApplyMarkup turns into the character it stands for
    // before adding the superscript 2 and the label subscript.
    out += m.SymbolFace(QStringLiteral("s")) + m.Superscript(QStringLiteral("2")) + m.Subscript(l) +
           QStringLiteral("\t=\t") + Fmt(c.variance, 0.0, c.varianceRest) +
           m.Smaller(QStringLiteral(" (Variance)\r\n"));
    out += QStringLiteral("Range\t=\t") + Fmt(c.range) + kBreak;
    // Built once and shared by the sum line and the sum-of-squares line, which adds only a
    // superscript 2.
    const QString total = m.SymbolFace(QStringLiteral("S")) + m.Smaller(l);
    out += total + QStringLiteral("\t=\t") + Fmt(c.sum) +
           m.Smaller(QStringLiteral(" (Sum of Scores)\r\n"));
    out += total + m.Superscript(QStringLiteral("2")) + QStringLiteral("\t=\t") +
           Fmt(c.sumSquares) + m.Smaller(QStringLiteral(" (Sum of Scores Squared)\r\n"));
}

// The fit's coefficients and equation, or the line of its failure.
void FitBlock(QString& out, const QvStatFitResult& f, const Names& x, const Names& y,
              const QvStatRichText& m) {
    // Both labels form one subscript, e.g. labels A and B give r with subscript AB.
    const QString pair = m.Subscript(x.label + y.label);
    const QString nLine = QStringLiteral("n\t=\t") + Fmt(f.n) + kBreak;
    const QString rLine = QStringLiteral("r") + pair + QStringLiteral("\t=\t") + Fmt(f.cOrR) +
                          m.Smaller(QStringLiteral(" (Correlation Coefficient)\r\n"));
    // Formatted once with their error and rest so that every model's lines and equation show a and
    // b the same way.
    const QString a = Fmt(f.a, f.aError, f.aRest), b = Fmt(f.b, f.bError, f.bRest);
    const QString aPlain = QStringLiteral("a\t=\t") + a + kBreak;
    const QString bPlain = QStringLiteral("b\t=\t") + b + kBreak + kBreak;
    const QString aNoted =
        QStringLiteral("a\t=\t") + a + m.Smaller(QStringLiteral(" (y intercept)\r\n"));
    const QString bNoted =
        QStringLiteral("b\t=\t") + b + m.Smaller(QStringLiteral(" (slope)\r\n\r\n"));
    // The fitted value of y, written as its title with a prime.
    const QString lhs = y.title + QStringLiteral("'\t=\t") + a;
    const QString bSigned = FmtSigned(f.b, f.bError, f.bRest);
    // With a formatted as 1, b as 2 and titles Y and X, this reads "Y'\t=\t1 + 2X" followed by a
    // blank line.
    const QString straight = lhs + QStringLiteral(" ") + bSigned + x.title + kBreak + kBreak;
    // Each model prints n, then r where it has one, then a and b and its equation; any other
    // status prints only its failure text, with no n line.
    switch (f.status) {
    case QvStatFit::Linear:
        out += nLine + rLine + aNoted + bNoted + straight;
        out += QStringLiteral("s") + pair + QStringLiteral("\t=\t") + Fmt(f.covariance) +
               m.Smaller(QStringLiteral(" (Covariance)\r\n"));
        out += m.SymbolFace(QStringLiteral("S")) + m.Smaller(x.label + y.label) +
               QStringLiteral("\t=\t") + Fmt(f.sumOfProducts) +
               m.Smaller(QStringLiteral(" (Sum of products)\r\n"));
        break;
    case QvStatFit::Quadratic:
        // In this model cOrR holds the coefficient c rather than r, so no correlation line is
        // written.
        out += nLine + aPlain + QStringLiteral("b\t=\t") + b + kBreak + QStringLiteral("c\t=\t") +
               Fmt(f.cOrR, 0.0, f.cRest) + kBreak + kBreak;
        out += lhs + QStringLiteral(" ") + bSigned + x.title + QStringLiteral(" ") +
               FmtSigned(f.cOrR, 0.0, f.cRest) + x.title +
               m.Superscript(QStringLiteral("2\r\n\r\n"));
        break;
    case QvStatFit::Power:
        out += nLine + rLine + aPlain + bPlain;
        // The exponent and the closing breaks share one superscript run.
        out += lhs + x.title + m.Superscript(QvStatRaisedNumber(f.b, f.bError) + kBreak + kBreak);
        break;
    case QvStatFit::Exponential:
        out += nLine + rLine + aPlain + bPlain;
        out += lhs + QStringLiteral("e") +
               m.Superscript(QvStatRaisedNumber(f.b, f.bError) + x.title + kBreak + kBreak);
        break;
    case QvStatFit::Logarithmic:
        out += nLine + rLine + aPlain + bPlain;
        out +=
            lhs + bSigned + QStringLiteral("ln(") + x.title + QStringLiteral(")") + kBreak + kBreak;
        break;
    case QvStatFit::MedianMedian:
        out += nLine + aNoted + bNoted + straight;
        break;
    case QvStatFit::Reciprocal:
        out += nLine + rLine + aPlain + bPlain;
        out +=
            lhs + QStringLiteral(" ") + bSigned + QStringLiteral(" / ") + x.title + kBreak + kBreak;
        break;
    default:
        out += QvStatFit::StatusText(f.status);
        break;
    }
}

} // namespace

QString QvBuildOneVariableReport(QvStatData& data, int column, int kind, QvStatMethods methods) {
    QString out;
    // Only the lettered columns have a one-variable report.
    if (column < 0 || column >= QvStatData::Lettered)
        return out;
    const QvStatColumn& c = data.columns[size_t(column)];
    // Column types outside Data to Frequency also give an empty report.
    if (c.type < QvStatColumn::Data || c.type > QvStatColumn::Frequency)
        return out;
    // Checked before the type switch, so a column with no values reports "No Data" even when it is
    // a label column.
    if (c.Stats(methods).n == 0)
        return QStringLiteral("No Data\r\n");
    switch (c.type) {
    case QvStatColumn::Label:
        return QStringLiteral("Label column.  No statistics available");
    case QvStatColumn::Group:
        // Group and frequency columns get a caution ahead of their statistics; the other allowed
        // types go straight to the writer.
        c.WriteGroupCautions(out, methods);
        break;
    case QvStatColumn::Frequency:
        out += QStringLiteral("PLEASE NOTE:\r\nFrequency column statistics usually have no "
                              "mathematical meaning.\r\n\r\n");
        break;
    default:
        break;
    }
    // A kind outside kWriters leaves only the caution, or an empty string when there is none.
    if (kind >= 0 && kind < int(std::size(kWriters))) {
        QvStatRichText markup;
        // Named first: gcc under the sanitizers otherwise warns of the
        // index read straight into the call.
        const Writer write = kWriters[size_t(kind)];
        (c.*write)(out, markup, methods);
    }
    return out;
}

QString QvBuildTwoVariableReport(QvStatData& data, int xCol, int yCol, int model,
                                 QvStatMethods methods) {
    // A null column for either index gives an empty report before any fit is made.
    if (!data.Column(xCol) || !data.Column(yCol))
        return {};
    // Its working columns are too big for the stack.
    const auto fit = std::make_unique<QvStatFit>();
    fit->SetData(&data);
    QvStatFitResult result;
    // Calc fills result, which the text builder then reads along with the columns, fetched again
    // by index.
    fit->Calc(result, xCol, yCol, model);
    return QvTwoVariableReportText(data, xCol, yCol, result, methods);
}

QString QvTwoVariableReportText(QvStatData& data, int xCol, int yCol, const QvStatFitResult& fit,
                                QvStatMethods methods) {
    QString out;
    QvStatColumn* x = data.Column(xCol);
    QvStatColumn* y = data.Column(yCol);
    if (!x || !y)
        return out;
    const QvStatRichText m;
    const Names xNames = NamesOf(*x, m);
    const Names yNames = NamesOf(*y, m);
    // The index of the row-number column, which is never followed by a frequency column and has no
    // column statistics of its own.
    const int rows = QvStatData::RowNumberColumn;
    // col < rows keeps col + 1 inside the columns array; a frequency column right after a column
    // weights it.
    auto followedByFrequency = [&](int col) {
        return col < rows && data.columns[size_t(col + 1)].type == QvStatColumn::Frequency;
    };
    // Warns only when both columns are weighted.
    if (followedByFrequency(xCol) && followedByFrequency(yCol))
        out += QStringLiteral("WARNING! - Both of your columns \r\nhas a freqency column.  The "
                              "maximum\r\nof the two frequencies will be used\r\n\r\n");
    if (x->type != QvStatColumn::Data || y->type != QvStatColumn::Data)
        out += QStringLiteral("WARNING! - One or both of your columns \r\nis not a data column.  "
                              "Statistics on other\r\ntypes of columns often have no\r\n"
                              "mathematical meaning\r\n\r\n");
    // Row numbers cover every row, so a mismatch involving them is not reported as unmatched data.
    if (fit.unpaired && xCol != rows && yCol != rows)
        out += QStringLiteral("WARNING! - Your columns include some unmatched\r\ndata points. "
                              "This may be an error.\r\n\r\n");
    FitBlock(out, fit, xNames, yNames, m);

    // A median-median fit switches both column blocks to their median form.
    const bool medianForm = fit.status == QvStatFit::MedianMedian;
    // The row-number column gets no statistics block.
    if (xCol != rows)
        ColumnBlock(out, x->Stats(methods), xNames, medianForm, m);
    // A second block is skipped when y is the same column as x, so the block is not printed twice.
    if (yCol != xCol && yCol != rows)
        ColumnBlock(out, y->Stats(methods), yNames, medianForm, m);
    return out;
}
