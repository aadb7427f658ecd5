#pragma once
// One column of a statistics data set: a title, a symbol, a formula, a type
// and 500 cells, the one-variable statistics of the cells and a frequency
// or class table.  The cells and the tables keep only the rows they use
// (QvStatRows): a row past them reads as empty.
//
// Cells are written only through the setters, which mark the statistics
// stale; Stats() works them out again when they are read stale, or with
// other methods than they were worked out by, or after the type has
// changed between group and not.
//
// A cell without a value (QvIsNoValue) is kept aside as it was written,
// which is what the file holds; Cell() and Cells() read an empty cell in
// its row, so that no statistic, table, fit or graph counts it.
#include "platform/object.h"
#include "statistics/stat_cell.h"
#include "statistics/stat_rows.h"
#include "statistics/stat_summary.h"

#include <utility>

class QvStatRichText;

class QvStatColumn : public CObject {
    DECLARE_SERIAL(QvStatColumn)
public:
    static constexpr int Rows = 500;
    // Column types.
    enum { Data = 1, Label = 2, Group = 3, Formula = 4, Frequency = 5 };

    QvStatColumn();

    // Empties every cell; the type becomes data.  The texts stay.
    void Clear();

    // ---- Cells ----
    const QvStatRows<QvStatCell>& Cells() const { return m_cells; }
    const QvStatCell& Cell(size_t row) const { return m_cells[row]; }
    // Whether the row holds a cell without a value, and the row's cell as
    // it was written (which a file keeps).
    bool HasNoValue(size_t row) const { return QvIsNoValue(m_noValue[row].value); }
    const QvStatCell& WrittenCell(size_t row) const {
        return HasNoValue(row) ? m_noValue[row] : m_cells[row];
    }
    // Writes one row and marks the statistics stale.  An empty cell past
    // the kept rows keeps nothing, so a loop over all 500 rows only keeps
    // the rows that hold something; a cell holding the empty value counts
    // nothing.
    void SetCell(size_t row, const QvStatCell& cell) { Write(row, cell); }
    void SetCell(size_t row, QvStatCell&& cell) { Write(row, std::move(cell)); }
    // The row's written cell with another value, count (which an empty
    // value does not take) or text.
    void SetValue(size_t row, double value);
    void SetCount(size_t row, int count);
    void SetText(size_t row, const QString& text);
    // Every cell empty; the type stays.
    void ClearCells();
    void SwapRows(size_t a, size_t b);
    // Room for rows below `count`, so that writing them allocates nothing.
    void ReserveRows(size_t count) { m_cells.reserve(count); }
    // Frees the room past the kept rows.
    void ReleaseSpareRows() {
        m_cells.shrink_to_fit();
        m_noValue.shrink_to_fit();
    }

    // Texts, type, column number and cells; the statistics of `other` are
    // not copied.
    virtual QvStatColumn& Copy(const QvStatColumn& other);
    // The header and every row with a count or a text.  A stored row index
    // outside 0 to 499, or a negative count, refuses the record; nothing of
    // it is kept.
    void Serialize(CArchive& ar) override;

    // ---- One-variable statistics ----
    // Worked out when stale or asked for by other methods; the reference
    // holds until the column changes or is asked with other methods.
    const QvStatSummary& Stats(QvStatMethods methods = QvStatMethods::Current()) const {
        if (Stale(methods))
            Recompute(methods);
        return m_stats;
    }
    // Whether Stats(methods) would work the statistics out again.
    bool Stale(QvStatMethods methods = QvStatMethods::Current()) const {
        return !m_statsFresh || m_statsMethods != methods || m_statsGroup != (type == Group);
    }
    double GetMean() const { return Stats().mean; }
    QvStatMode GetMode() const { return Stats().mode; }
    double GetMedian() const { return Stats().median; }
    double GetSampleSD() const { return Stats().sampleSD; }
    double GetSD() const { return Stats().sd; }
    double GetVariance() const { return Stats().variance; }
    double GetRange() const { return Stats().range; }
    double GetMeanAbsDev() const { return Stats().meanAbsDev; }
    double GetIQR() const { return Stats().iqr; }
    // The ascending table of the cells as they stand, into `out`: for a
    // group column its lower bounds, not the midpoints its statistics take.
    void SortCells(QvStatRows<QvStatSortCell>& out) const;

    // ---- Frequency and class tables ----
    // Entries in use come first; the first entry holding the empty value
    // ends them.
    const QvStatRows<QvStatClass>& Classes() const { return m_classes; }
    // Whether the table is the frequency table of the cells as they stand.
    bool FrequencyTableValid() const { return m_frequencyTable; }
    // Distinct values with their total counts, merging values within
    // `tolerance` of the first value of their class; returns the number of
    // classes (1 also for a column without counts).  A group column's table
    // is of its lower bounds.
    int BuildFrequencyTable(double tolerance);
    // The frequency table with running totals as counts.
    void BuildCumulativeFrequencyTable(double tolerance);
    // Classes of one width over the values: their first lower bound, their
    // width and how many the values need.  More than the table's 500 do
    // not fit: the table is then left empty rather than lose the values
    // past its last class.
    struct ClassSpan {
        double start = 0.0;
        double width = 0.0;
        double needed = 0.0;
        bool Fits() const { return needed <= Rows; }
    };
    // Classes of width w half a width off the multiples of w.  A width that
    // is not a positive number leaves the table empty.
    ClassSpan GroupByWidth(double w);
    // About `classCount` classes of a nice width; below 1 the table is empty.
    ClassSpan GroupByCount(int classCount);
    // The first nice width (0, 0.0001, 0.0002, 0.0005, ... 10000000, 9e99)
    // not below (high - low) / classCount.
    static double NiceClassWidth(double low, double high, int classCount);
    // The classes of a group column's ascending table; what falls in none
    // counts in the class "Other".
    void GroupByClasses(const QvStatRows<QvStatSortCell>& source);

    // ---- Generated data ----
    // Rows 0 to rowCount - 1 (at most 500) become a time series: a trend of
    // fit model 1 to 7 in the row number i, a seasonal pattern of `period`
    // values that sums to 0, and noise, each value brought to a step that
    // follows the trend's spread.  A row whose trend has no finite value
    // (row 0 of the reciprocal and logarithmic models, of the power model
    // with a negative b) is left empty and does not count in the spread.
    // Another model number keeps the values and sets the counts.  Draws
    // CrtRand period - 1 times, then once per row with a value.  Does
    // nothing for a period outside 1 to 500; texts and later rows stay.
    void GenerateTimeSeries(int period, double a, double b, double c, int model, double noise,
                            double seasonal, int rowCount);

    // ---- Reports ----
    // Each appends the statistics worked out by `methods` to `out`, runs
    // wrapped in `markup`'s markers; the caller prints "No Data" instead
    // when n is 0.
    void WriteSummaryReport(QString& out, QvStatRichText& markup,
                            QvStatMethods methods = QvStatMethods::Current()) const;
    void WriteFullReport(QString& out, QvStatRichText& markup,
                         QvStatMethods methods = QvStatMethods::Current()) const;
    void WriteQuartileReport(QString& out, QvStatRichText& markup,
                             QvStatMethods methods = QvStatMethods::Current()) const;
    void WriteDecileReport(QString& out, QvStatRichText& markup,
                           QvStatMethods methods = QvStatMethods::Current()) const;
    void WritePercentileReport(QString& out, QvStatRichText& markup,
                               QvStatMethods methods = QvStatMethods::Current()) const;
    void WriteStanineReport(QString& out, QvStatRichText& markup,
                            QvStatMethods methods = QvStatMethods::Current()) const;
    void WriteCentralTendencyReport(QString& out, QvStatRichText& markup,
                                    QvStatMethods methods = QvStatMethods::Current()) const;
    void WriteDispersionReport(QString& out, QvStatRichText& markup,
                               QvStatMethods methods = QvStatMethods::Current()) const;
    void WriteCentralDispersionReport(QString& out, QvStatRichText& markup,
                                      QvStatMethods methods = QvStatMethods::Current()) const;
    // The cautions a group column's report opens with (none for another
    // type, or without observations).
    void WriteGroupCautions(QString& out, QvStatMethods methods = QvStatMethods::Current()) const;
    // "st", "nd", "rd" or "th" after the number j.
    static QString OrdinalSuffix(int j);

    // ---- Fields ----
    int columnNumber = 0;
    QString name;
    QString symbol;
    QString formula;
    int type = Data;

private:
    // SetCell's work, copying the cell or taking it over.
    template <class Cell> void Write(size_t row, Cell&& cell) {
        if (row < m_noValue.size() || QvIsNoValue(cell.value))
            WriteAside(row, QvStatCell(std::forward<Cell>(cell)));
        else
            Keep(row, std::forward<Cell>(cell));
        MarkDirty();
    }
    template <class Cell> void Keep(size_t row, Cell&& cell) {
        if (row < m_cells.size() || cell.value != QvStatEmpty || !cell.text.isEmpty()) {
            QvStatCell& kept = m_cells[row];
            kept = std::forward<Cell>(cell);
            if (kept.value == QvStatEmpty)
                kept.count = 0;
        }
    }
    // Write for a cell without a value, kept aside with an empty cell in
    // its row, or for another cell in a row that held one.
    void WriteAside(size_t row, QvStatCell cell);
    // The cells changed: the statistics are worked out again when next
    // read, and the table is no longer the cells' frequency table.
    void MarkDirty() {
        m_statsFresh = false;
        m_frequencyTable = false;
    }
    // The statistics of the cells by `methods`, from nothing.
    void Recompute(QvStatMethods methods) const;
    // A group column: the findings about its classes, then every statistic
    // of the class midpoints weighted by the class counts, with the class
    // bounds as min and max.
    void RecomputeGrouped(QvStatMethods methods) const;
    // BuildFrequencyTable from an ascending table of the cells; `anyCount`
    // when some row has a count.
    int FrequencyTableOf(const QvStatRows<QvStatSortCell>& ascending, bool anyCount,
                         double tolerance);
    // Fills the table from `start` by steps of w while a bound is below
    // (or, with `includeMax`, not above) the maximum, then counts every row
    // in the class whose bounds hold it.
    ClassSpan FillClasses(double start, double w, bool includeMax, double max);

    QvStatRows<QvStatCell> m_cells;
    // The cells without a value as written, in their rows; every other row
    // of it is empty.
    QvStatRows<QvStatCell> m_noValue;
    QvStatRows<QvStatClass> m_classes;
    // The statistics cache: what Stats() last worked out, and how.
    mutable QvStatSummary m_stats;
    mutable QvStatMethods m_statsMethods;
    mutable bool m_statsFresh = false;
    mutable bool m_statsGroup = false;
    bool m_frequencyTable = false;
};
