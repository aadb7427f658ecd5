// The nine one-variable reports of a column: plain text with tabs before
// the equals signs and "\r\n" line breaks, the runs that look different
// wrapped in the report markup.
#include "statistics/stat_column.h"

#include "graphs/exact_sum.h"
#include "settings/stat_options.h"
#include "statistics/stat_number.h"
#include "statistics/stat_rich_text.h"

#include <cmath>
#include <cstdlib>

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Formats j by QvFormatNumber with 3, for the subscripts of the decile, stanine and percentile
// lines.
QString Idx(int j) {
    return QvFormatNumber(j, 3);
}

// Writes one column's report lines; `eq` is the tab run and equals sign
// of most lines.
class Writer {
public:
    // The column's symbol is made literal once here, for the subscripts of every spread line and
    // the sum lines. The Writer holds references, so the column, summary, report and markup must
    // outlive it.
    Writer(const QvStatColumn& column, const QvStatSummary& stats, QString& report,
           const QvStatRichText& markup)
        : c(column), s(stats), out(report), m(markup), symbol(markup.Literal(column.symbol)) {}

    // Eight decimals at most, and no digit past those the value holds;
    // `rest` is what the value's rounding left off, where that is known.
    QString Num(double x, double rest = 0.0) const { return QvStatReportNumber(x, m, 0.0, rest); }

    // An unnamed column gets no heading, and the report opens on its first value line.
    void Heading() {
        if (!c.name.isEmpty())
            out += QStringLiteral("Statistics for ") + m.Literal(c.name) + kBreak + kBreak;
    }

    void Line(const QString& label, const QString& tabs, double value, double rest = 0.0) {
        // Every value line has the form label, tabs, "=", tab, number, line break; the tabs line
        // the equals signs up under one another.
        out += label + tabs + QStringLiteral("=\t") + Num(value, rest) + kBreak;
    }

    // A value line whose note is in smaller text, the line break with it.
    void NotedLine(const QString& label, const QString& tabs, double value, const QString& note,
                   double rest = 0.0) {
        // The note goes in parentheses after the number. Only the note and break are made smaller;
        // the number keeps the line's size.
        out += label + tabs + QStringLiteral("=\t") + Num(value, rest) +
               m.Smaller(QStringLiteral(" (") + note + QStringLiteral(")") + kBreak);
    }

    void ModeLine(const QString& tabs) {
        const QvStatMode& mode = s.mode;
        // Zero, one and two modes each get their own line. With any other mode count no line is
        // written.
        if (mode.modeCount == 0)
            out += QStringLiteral("No Mode") + kBreak;
        else if (mode.modeCount == 1)
            Line(QStringLiteral("Mode"), tabs, mode.firstMode);
        else if (mode.modeCount == 2)
            out += QStringLiteral("Bimodal:") + tabs + Num(mode.firstMode) + QStringLiteral(" & ") +
                   Num(mode.secondMode) + kBreak;
    }

    // The standard deviation, the sample one when the options show it, and
    // the variance, whose equals sign follows `varianceTabs`.
    void SpreadLines(const QString& varianceTabs) {
        // Sigma is the symbol-face s; the plain s marks the sample deviation, so the two lines
        // stay apart.
        const QString sigma = m.SymbolFace(QStringLiteral("s"));
        // "Population" is added only when a sample line follows; with one deviation shown, the
        // plain name is enough.
        const QString pop = g_bShowSampleSD ? QStringLiteral("Population ") : QString();
        NotedLine(sigma + m.Subscript(symbol), QStringLiteral("\t"), s.sd,
                  pop + QStringLiteral("Standard Deviation"), s.sdRest);
        if (g_bShowSampleSD)
            NotedLine(QStringLiteral("s") + m.Subscript(symbol), QStringLiteral("\t"), s.sampleSD,
                      QStringLiteral("Sample Standard Deviation"), s.sampleSDRest);
        // Only the variance line takes the caller's tabs. Both deviation lines use one tab, since
        // their labels already carry a subscript.
        NotedLine(sigma + m.Superscript(QStringLiteral("2")) + m.Subscript(symbol), varianceTabs,
                  s.variance, QStringLiteral("Variance"), s.varianceRest);
    }

    // n over the sum of count / value, of the values the statistics were
    // taken from (a group column's midpoints); it needs every value above 0.
    // Each reciprocal is taken with what its rounding left off, and the sum
    // is kept to the last bit, so that equal values have their value as
    // harmonic mean.
    void HarmonicMeanLine(const QString& tabs) {
        QvExactSum reciprocals;
        // With no observations there is no harmonic mean, whatever the sorted entries hold.
        bool able = s.n > 0;
        for (const QvStatSortCell& e : s.sorted) {
            // Entries with no count are skipped before the sign test, so a zero or negative value
            // that nothing counts does not block the result.
            if (e.count == 0 || e.value == QvStatEmpty)
                continue;
            // Written as a negation so that a NaN value also stops the mean.
            if (!(e.value > 0.0)) {
                able = false;
                break;
            }
            const double r = 1.0 / e.value;
            reciprocals.AddProduct(e.count, r);
            // fma gives 1 - r*value with one rounding, the part of 1/value that r left off.
            // Divided by value, that part adds what r lost. For three 3s the sum then holds
            // exactly 1 and the mean is 3. An infinite r gets no such part.
            if (std::isfinite(r))
                reciprocals.Add(e.count * (std::fma(-r, e.value, 1.0) / e.value));
        }
        // A sum that is not above 0 leaves nothing to divide by, and the line says the mean cannot
        // be calculated.
        if (able && reciprocals.Value() > 0.0)
            Line(QStringLiteral("Harmonic Mean"), tabs, reciprocals.Into(double(s.n)));
        else
            out += QStringLiteral("Harmonic Mean Not Able to be Calculated") + kBreak;
    }

    void IqrRangeMadLines(const QString& tabs) {
        NotedLine(QStringLiteral("IQR"), tabs, s.iqr, QStringLiteral("InterQuartile Range"));
        Line(QStringLiteral("Range"), tabs, s.range);
        // This label is long, so it takes one tab whatever the caller passes.
        Line(QStringLiteral("Mean Absolute Deviation"), QStringLiteral("\t"), s.meanAbsDev,
             s.meanAbsDevRest);
    }

    void QuartileLines(const QString& tabs) {
        NotedLine(QStringLiteral("UQ"), tabs, s.upperQuartile, QStringLiteral("Upper Quartile"));
        NotedLine(QStringLiteral("LQ"), tabs, s.lowerQuartile, QStringLiteral("Lower Quartile"));
    }

    void DecileLines(const QString& tabs) {
        out += kBreak + QStringLiteral("Deciles") + kBreak;
        // D10 reads percentiles[100], so the percentile table must have at least 101 entries.
        for (int j = 1; j <= 10; ++j)
            Line(QStringLiteral("D") + m.Subscript(Idx(j)), tabs, s.percentiles[size_t(10 * j)]);
    }

    void StanineLines(const QString& tabs) {
        // This symbol-face character sits between the bounds of each stanine line.
        const QString le = m.SymbolFace(QString(QChar(0xA3)));
        const auto& b = s.stanineBounds;
        out += kBreak + QStringLiteral("Stanine Cuttoff Scores") + kBreak;
        // Ten bounds give nine classes. S1 to S8 exclude their upper bound and S9 includes it, so
        // the top score falls in S9.
        for (int j = 1; j <= 9; ++j) {
            const QString below = j < 9 ? QStringLiteral(" score <\t")
                                        : QStringLiteral(" score ") + le + QStringLiteral("\t");
            out += QStringLiteral("S") + m.Subscript(Idx(j)) + tabs + QStringLiteral("=\t") +
                   Num(b[size_t(j - 1)]) + QStringLiteral("\t") + le + below + Num(b[size_t(j)]) +
                   kBreak;
        }
    }

    void PercentileLines(const QString& tabs) {
        out += kBreak + QStringLiteral("Percentiles") + kBreak;
        // Entries 1 to 100 are written; entry 0 is not.
        for (int j = 1; j <= 100; ++j)
            Line(QStringLiteral("P") + m.Subscript(Idx(j)), tabs, s.percentiles[size_t(j)]);
    }

    // The full and the combined reports up to the mean absolute deviation.
    void CentralAndDispersion() {
        const QString t3 = QStringLiteral("\t\t\t");
        Heading();
        Line(QStringLiteral("n"), t3, s.n);
        out += kBreak + QStringLiteral("Measures of Central Tendency") + kBreak;
        Line(QStringLiteral("Mean"), t3, s.mean, s.meanRest);
        ModeLine(t3);
        Line(QStringLiteral("Median"), t3, s.median);
        // Harmonic Mean is longer than the other labels, so it takes one tab less to keep its
        // equals sign aligned.
        HarmonicMeanLine(QStringLiteral("\t\t"));
        out += kBreak + QStringLiteral("Measures of Dispersion") + kBreak;
        SpreadLines(t3);
        IqrRangeMadLines(t3);
    }

    const QvStatColumn& c;
    const QvStatSummary& s;
    QString& out;
    const QvStatRichText& m;
    const QString symbol;
};

const QString kT1 = QStringLiteral("\t");
const QString kT3 = QStringLiteral("\t\t\t");

} // namespace

void QvStatColumn::WriteSummaryReport(QString& out, QvStatRichText& markup,
                                      QvStatMethods methods) const {
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    w.Heading();
    w.Line(QStringLiteral("n"), kT1, s.n);
    w.Line(QStringLiteral("Mean"), kT1, s.mean, s.meanRest);
    w.SpreadLines(kT1);
    w.Line(QStringLiteral("Range"), kT1, s.range);
    // The sum symbol is the symbol-face S with the column's symbol in smaller text; the squared
    // line adds a superscript 2.
    const QString total = markup.SymbolFace(QStringLiteral("S")) + markup.Smaller(w.symbol);
    w.NotedLine(total, kT1, s.sum, QStringLiteral("Sum of Scores"));
    w.NotedLine(total + markup.Superscript(QStringLiteral("2")), kT1, s.sumSquares,
                QStringLiteral("Sum of Scores Squared"));
    w.Line(QStringLiteral("Min"), kT1, s.min);
    w.Line(QStringLiteral("Max"), kT1, s.max);
}

void QvStatColumn::WriteFullReport(QString& out, QvStatRichText& markup,
                                   QvStatMethods methods) const {
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    // The full report is the combined one followed by the bounds, quartiles, deciles, stanines and
    // percentiles, all on three tabs.
    w.CentralAndDispersion();
    w.Line(QStringLiteral("Min"), kT3, s.min);
    w.Line(QStringLiteral("Max"), kT3, s.max);
    w.QuartileLines(kT3);
    w.DecileLines(kT3);
    w.StanineLines(kT3);
    w.PercentileLines(kT3);
}

void QvStatColumn::WriteQuartileReport(QString& out, QvStatRichText& markup,
                                       QvStatMethods methods) const {
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    w.Heading();
    w.Line(QStringLiteral("n"), kT1, s.n);
    w.Line(QStringLiteral("Median"), kT1, s.median);
    w.NotedLine(QStringLiteral("IQR"), kT1, s.iqr, QStringLiteral("InterQuartile Range"));
    w.Line(QStringLiteral("Range"), kT1, s.range);
    w.Line(QStringLiteral("Min"), kT1, s.min);
    w.Line(QStringLiteral("Max"), kT1, s.max);
    w.QuartileLines(kT1);
}

void QvStatColumn::WriteDecileReport(QString& out, QvStatRichText& markup,
                                     QvStatMethods methods) const {
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    w.Heading();
    w.Line(QStringLiteral("n"), kT1, s.n);
    w.DecileLines(kT1);
}

void QvStatColumn::WritePercentileReport(QString& out, QvStatRichText& markup,
                                         QvStatMethods methods) const {
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    w.Heading();
    w.Line(QStringLiteral("n"), kT1, s.n);
    w.PercentileLines(kT1);
}

void QvStatColumn::WriteStanineReport(QString& out, QvStatRichText& markup,
                                      QvStatMethods methods) const {
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    w.Heading();
    w.Line(QStringLiteral("n"), kT1, s.n);
    w.StanineLines(kT1);
}

void QvStatColumn::WriteCentralTendencyReport(QString& out, QvStatRichText& markup,
                                              QvStatMethods methods) const {
    // Two tabs suit these short labels; the harmonic mean line takes one, as it does in the
    // combined report.
    const QString t2 = QStringLiteral("\t\t");
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    w.Heading();
    w.Line(QStringLiteral("n"), t2, s.n);
    w.Line(QStringLiteral("Mean"), t2, s.mean, s.meanRest);
    w.ModeLine(t2);
    w.Line(QStringLiteral("Median"), t2, s.median);
    w.HarmonicMeanLine(kT1);
}

void QvStatColumn::WriteDispersionReport(QString& out, QvStatRichText& markup,
                                         QvStatMethods methods) const {
    const QvStatSummary& s = Stats(methods);
    Writer w(*this, s, out, markup);
    w.Heading();
    w.Line(QStringLiteral("n"), kT3, s.n);
    w.SpreadLines(kT3);
    w.IqrRangeMadLines(kT3);
}

void QvStatColumn::WriteCentralDispersionReport(QString& out, QvStatRichText& markup,
                                                QvStatMethods methods) const {
    // A temporary Writer is enough, since this report only calls the shared sequence.
    Writer(*this, Stats(methods), out, markup).CentralAndDispersion();
}

void QvStatColumn::WriteGroupCautions(QString& out, QvStatMethods methods) const {
    // Only group columns get cautions, and only once some class has a count. Each caution ends
    // with a blank line.
    if (type != Group)
        return;
    const QvStatSummary& s = Stats(methods);
    if (s.n <= 0)
        return;
    const QString gap = kBreak + kBreak;
    out += QStringLiteral("Caution! Summary statistics for grouped data are approximations.") + gap;
    if (s.groupGap)
        out += QStringLiteral("Caution! There is a gap in the groups.") + gap;
    // Overlap is the only case written as an error, as overlapping classes count some observations
    // twice.
    if (s.groupOverlap)
        out += QStringLiteral(
                   "Error! Some of groups overlap.  The following statistics will be incorrect.") +
               gap;
    if (s.groupUnevenWidth)
        out += QStringLiteral("Caution! The groups are not a consistent width.") + gap;
}

QString QvStatColumn::OrdinalSuffix(int j) {
    // 11th, 12th, 13th, and 111th to 113th likewise.
    const int lastTwo = std::abs(j % 100);
    if (lastTwo >= 11 && lastTwo <= 13)
        return QStringLiteral("th");
    switch (std::abs(j % 10)) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}
