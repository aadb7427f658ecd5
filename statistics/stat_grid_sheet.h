#pragma once
// What the statistics data grid shows and does, without a window: the text
// of each of the 500 x 26 cells, how a typed text is stored into the data
// set and how a cell's data is shown back, the column headings and type
// words, stepping a column's type, the clipboard texts, and filling and
// recomputing formula columns.  The grid widget draws these texts and turns
// their changes into undo records.
#include "statistics/stat_data.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>
#include <vector>

class QvStatFormula;

// A rectangle of data cells, corners included, in either order.
struct QvGridRange {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    int Top() const { return row1 < row2 ? row1 : row2; }
    int Bottom() const { return row1 < row2 ? row2 : row1; }
    int Left() const { return col1 < col2 ? col1 : col2; }
    int Right() const { return col1 < col2 ? col2 : col1; }
};

class QvStatGridSheet {
public:
    static constexpr int Rows = QvStatColumn::Rows;
    static constexpr int Columns = QvStatData::Lettered;
    // A formula that keeps asking for a fresh start gives up after this many.
    static constexpr int MostRestarts = 10;

    // What a formula reads, which decides what an edit recomputes.
    enum Reach {
        ReadsNoColumn, // random numbers, sequences, generators: left alone
        RowLocal,      // each row from the same row of other columns
        WholeColumn,   // a statistic, order, table or fit of whole columns
    };

    // The data set is not owned; every cell text starts empty.
    explicit QvStatGridSheet(QvStatData* data);

    QvStatData* Data() const { return m_data; }
    // Row 0 to 499, column 0 to 25; the empty text outside.
    const QString& Text(int row, int col) const;
    // Changes the text only; a change is reported to onTextChanged.
    void SetText(int row, int col, const QString& text);

    // Called with the row, column and old text of every text that changes.
    std::function<void(int row, int col, const QString& oldText)> onTextChanged;

    // The cell's text read into the data set by the rules of its column's
    // type; the frequency column to the right, or the data column to the
    // left of a frequency column, takes its share of the counts.
    void StoreCell(int row, int col);
    void StoreColumn(int col);
    void StoreAll();
    // Why the grid refuses a typed text for the cell, or empty when it
    // takes it: a table's formula writes its counts into the column over
    // any other value, and a frequency below 0 would take observations
    // away.
    QString Refusal(int row, int col, const QString& text) const;
    // Why the grid refuses a paste at (row, col), as Paste would lay it
    // out: it would put values where a table writes its counts.  Empty
    // when it takes it.
    QString PasteRefusal(int row, int col, const QString& text, char decimalPoint) const;
    // The text the cell's data shows as.
    QString CellText(int row, int col) const;
    // Sets the cell's text from its data.
    void ShowCell(int row, int col);
    void ShowAll();

    // "A", or "Height - A" for a column named Height.
    QString Heading(int col) const;
    // "data", "label", "group", "formula" or "freq"; empty for another type.
    static QString TypeWord(int type);

    // ---- Column types
    // Only a column with a data or group column to its left counts its
    // rows' frequencies.
    bool CanBeFrequency(int col) const;
    // The type a click on the type word steps to: data, label, group,
    // formula, freq and round again, freq skipped where it is not allowed
    // and formula from a class table a formula made, which is one already.
    int NextType(int col) const;
    // Sets the type as a click on the type word does.
    void StepType(int col);
    // The type, the label column of the data set, and the frequency column
    // to the right turned back to data when this column can no longer
    // weight it; with `restore` the column and its left neighbour are
    // stored again.
    void SetColumnType(int col, int type, bool restore);
    // The popup's "Set to ..." commands; false, leaving the column a data
    // column, when a frequency column is not allowed here.  A class table
    // a formula made stays as it is when set to formula.
    bool SetToType(int col, int type);

    // ---- Clipboard
    // The cells row by row, tab between cells and a line feed between rows;
    // with `asRows` one line per column.
    QString CopyText(const QvGridRange& range, bool asRows = false) const;
    // CopyText's text; every cell of the range is emptied and stored.
    QString Cut(const QvGridRange& range);
    // Empties and stores every cell of the range; nothing in a formula
    // column.  True when a cell changed.
    bool Clear(const QvGridRange& range);
    // Lines into rows and cells into columns from (row, col) on, as far as
    // the grid reaches; how many rows and columns holding something were
    // left out is a notice.  Cells part at tabs and commas, or at tabs and
    // ";" when the decimal point is ",".
    void Paste(int row, int col, const QString& text, char decimalPoint);
    static QStringList SplitPasteLine(const QString& line, char decimalPoint);

    // ---- Formulas
    static Reach FormulaReach(const QvStatFormula& formula);
    // Whether the formula makes a class table (GROUPN, GROUPW, GROUPE),
    // which turns its column into a group column.
    static bool MakesClasses(const QString& formula);
    // A column worked out from its formula: a formula column, or a group
    // column whose formula makes its classes.  Neither is typed into.
    bool IsFormulaColumn(int col) const;
    // Fills the column's cells from the formula, rows 0 to 499 in order,
    // starting again at row 0 whenever it asks; after MostRestarts the
    // column is emptied.  Returns false, changing nothing, for an empty or
    // unreadable formula.  The texts are not touched.  `refusal` tells
    // why a class table was left empty, its values needing more classes
    // than a column holds or GROUPW given a width that is no number above
    // 0; it is emptied when every table was made.
    // A formula a drawing holds is read under the other decimal mark where
    // only that one reads it whole.
    static bool FillColumn(QvStatData& data, int col, const QString& formula,
                           QString* refusal = nullptr);
    // Why the column cannot take the formula, with the data as it stands:
    // the column holds the counts of another formula's table, the formula's
    // table would write its counts into a formula column or over what
    // another column holds (other than the counts of the table the column
    // holds now, or the very counts it would write), the formula would
    // read its own values (directly or through other formula columns) as a
    // formula column, or it would leave the column without the classes it
    // asks for.  Empty when it fills the column; nothing changes.
    QString FormulaRefusal(int col, const QString& formula, bool formulaColumn = true) const;
    // Why the grid refuses to make the column's type `type` (as SetToType
    // does): a table's formula would then write its counts over what
    // another column holds, other than the counts it wrote there.  Empty
    // when it takes it; nothing changes.
    QString TypeRefusal(int col, int type) const;
    // After the cell (row, col) was edited: the formula columns that read
    // other columns are worked out again and shown (but those that read
    // their own values, and those in a column another formula's table
    // writes its counts into, which keep theirs), each after the
    // columns whose formulas write what it reads: a row-local one over
    // the rows where what it reads changed (round the edited row, or
    // wherever a formula before it wrote), the others whole.
    void RecomputeAfterEdit(int row, int col);
    // Every formula column that reads a column, whole and in the same
    // order; true when the data has a formula column.
    bool RecomputeAll();
    // What the recomputes since the last call left without its classes
    // (one text a column, when it stops holding them) or could not work
    // out, a stored formula reading whole under neither decimal mark (one
    // text a column, the first time), and what a paste left out past the
    // grid's last row or column.
    QStringList TakeNotices();

private:
    QvStatColumn& Column(int col) const { return m_data->columns[size_t(col)]; }
    // Why the column takes no value: a formula column's table writes its
    // counts there, which the text names, ending with `instead`.
    QString CountsRefusal(int col, const QString& instead) const;
    int TypeOf(int col) const;
    // The frequency a frequency cell's text gives its neighbour: the whole
    // number part, 0 for no number, a negative one or one without a value.
    int FrequencyOf(int row, int col) const;
    // The column filled from the compiled formula, as FillColumn fills
    // it; why a class table was left empty, or nothing.
    static QString FillWith(QvStatData& data, int col, QvStatFormula& formula);
    // The formula columns that read a column worked out in the order they
    // read one another, after an edit of (row, col) or whole for a row
    // below 0, and the cells they wrote shown.
    void Recompute(int row, int col);

    QvStatData* m_data;
    std::vector<QString> m_texts;
    // The columns left without their classes, told already.
    std::bitset<Columns> m_refused;
    // The formula columns whose stored formula reads whole under neither
    // decimal mark, told already.
    std::bitset<Columns> m_unread;
    QStringList m_notices;
};
