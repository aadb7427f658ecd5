#include "statistics/stat_grid_sheet.h"

#include "platform/crt_random.h"
#include "settings/settings.h"
#include "statistics/stat_formula.h"
#include "statistics/stat_number.h"
#include "text/equation_options.h"
#include "text/number_text.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr double E = QvStatEmpty;
const QString kNoText;
// What a cell without a value shows, short enough for a column; stored
// again, it is that cell.
const QString kNoValueText = QStringLiteral("undef");

QString Letter(int col) {
    return QString(QChar(u'A' + col));
}

// The functions that read no more than their own row's arguments.
bool IsRowLocal(int code) {
    switch (code) {
    case StatFisher:
    case StatNormP:
    case StatNormQ:
    case StatNormPdf:
    case StatRound:
        return true;
    default:
        return code < StatFisher;
    }
}

// The number a cell's text holds.  A plain decimal, as every shown number
// is, is read straight away; the same value the general reader gives, at a
// fraction of its cost when a whole grid is stored.
double ReadNumber(const QString& text) {
    const qsizetype n = text.size();
    if (n == 0 || n > 40)
        return QvTextToNumber(text);
    char bytes[40];
    int digits = 0, points = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.')
            ++points;
        else if (!(c == u'-' && i == 0))
            return QvTextToNumber(text);
        bytes[i] = char(c);
    }
    double value = 0.0;
    const int first = bytes[0] == '-' ? 1 : 0;
    if (digits == 0 || points > 1 || bytes[n - 1] == '.' || bytes[first] == '.')
        return QvTextToNumber(text);
    const auto [end, error] = std::from_chars(bytes, bytes + n, value);
    if (error != std::errc() || end != bytes + n)
        return QvTextToNumber(text);
    return value;
}

// A cell holding a number as the grid shows it, to ten decimals and the
// digits the double holds, a number larger than those written with its
// power of ten; a group cell with its upper bound.
QString NumberText(const QvStatCell& cell, int type) {
    QString text = QvStatCellNumber(cell.value, 10, TheEquationOptions().m_decimalPoint);
    if (type == QvStatColumn::Group && !cell.text.isEmpty())
        text += u'-' + cell.text;
    return text;
}

// The number a cell's text holds, where the cell holds `held`: a text that
// is still the one shown for it stands for the value held, which it gives
// only to the digits shown.  Storing cells nobody typed into keeps them.
double ReadShown(const QString& text, double held) {
    if (held != E && std::isfinite(held) &&
        text == QvStatCellNumber(held, 10, TheEquationOptions().m_decimalPoint))
        return held;
    return ReadNumber(text);
}

// Why a class table was not made, as its column's user reads it.
QString ClassRefusalText(const QvStatFormula::ClassRefusal& refusal) {
    const QvStatColumn::ClassSpan& span = refusal.span;
    auto number = [](double v) {
        return QvStatCellNumber(v, 10, TheEquationOptions().m_decimalPoint);
    };
    if (refusal.noWidth) {
        const double w = span.width;
        return QStringLiteral("Column %1 needs a class width above 0, and the width is %2: choose "
                              "a class width above 0.")
            .arg(Letter(refusal.column), w == E           ? QStringLiteral("empty")
                                         : QvIsNoValue(w) ? QStringLiteral("undefined")
                                                          : number(w));
    }
    return QStringLiteral("Column %1 needs %2 classes %3 wide, from %4 to %5, and a column holds "
                          "%6: choose %7.")
        .arg(Letter(refusal.column), number(span.needed), number(span.width), number(span.start),
             number(span.start + span.needed * span.width), QString::number(QvStatColumn::Rows),
             refusal.function == StatGroupW ? QStringLiteral("a wider class width")
                                            : QStringLiteral("fewer classes"));
}

// The lines of a pasted text, one a row of the grid: the line feed after
// the last line starts no line of its own.
QStringList PasteLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What a paste past the grid's edges left out.
QString PasteLeftOutText(int rows, int columns) {
    auto many = [](int n, const char* one, const char* more) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1StringView(n == 1 ? one : more));
    };
    const QString rowsText = many(rows, "row", "rows");
    const QString columnsText = many(columns, "column", "columns");
    const int count = rows > 0 && columns > 0 ? 2 : std::max(rows, columns);
    const QString left =
        count == 1 ? QStringLiteral("was left out") : QStringLiteral("were left out");
    if (columns == 0)
        return QStringLiteral("%1 of the paste %2: the grid holds %3 rows.")
            .arg(rowsText, left, QString::number(QvStatColumn::Rows));
    if (rows == 0)
        return QStringLiteral("%1 of the paste %2: the grid ends at column Z.")
            .arg(columnsText, left);
    return QStringLiteral("%1 and %2 of the paste %3: the grid holds %4 rows and ends at column Z.")
        .arg(rowsText, columnsText, left, QString::number(QvStatColumn::Rows));
}

} // namespace

QvStatGridSheet::QvStatGridSheet(QvStatData* data)
    : m_data(data), m_texts(size_t(Rows) * Columns) {}

const QString& QvStatGridSheet::Text(int row, int col) const {
    if (row < 0 || row >= Rows || col < 0 || col >= Columns)
        return kNoText;
    return m_texts[size_t(row) * Columns + size_t(col)];
}

void QvStatGridSheet::SetText(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows || col < 0 || col >= Columns)
        return;
    QString& cell = m_texts[size_t(row) * Columns + size_t(col)];
    if (cell == text)
        return;
    const QString old = cell;
    cell = text;
    if (onTextChanged)
        onTextChanged(row, col, old);
}

int QvStatGridSheet::TypeOf(int col) const {
    return col >= 0 && col < Columns ? Column(col).type : 0;
}

int QvStatGridSheet::FrequencyOf(int row, int col) const {
    const double v = ReadNumber(Text(row, col).trimmed());
    // A negative frequency would take observations away; a frequency
    // without a value (shown as undef, however it was typed) counts none.
    if (v == E || QvIsNoValue(v) || !(v > 0.0))
        return 0;
    return v >= 2147483647.0 ? 2147483647 : int(v);
}

void QvStatGridSheet::StoreCell(int row, int col) {
    if (!m_data || row < 0 || row >= Rows || col < 0 || col >= Columns)
        return;
    QString t = Text(row, col).trimmed();
    QvStatColumn& column = Column(col);
    // A cell without a value is read back as the number it holds, sign and
    // all, as a cell showing that number was.
    if (t == kNoValueText)
        t = NumberText(column.HasNoValue(size_t(row)) ? column.WrittenCell(size_t(row))
                                                      : QvStatCell{QvUndefinedValue, 1, {}},
                       TypeOf(col));
    // Worked on a copy: an empty row stays one the column does not keep.
    QvStatCell cell = column.Cell(size_t(row));
    const int type = TypeOf(col);
    const bool freqRight = col + 1 < Columns && TypeOf(col + 1) == QvStatColumn::Frequency;

    if (type == QvStatColumn::Frequency) {
        cell.value = ReadShown(t, cell.value);
        cell.text.clear();
        cell.count = 1;
        if (cell.value == E) {
            cell.count = 0;
            cell.text = t;
        }
        if (col > 0) {
            QvStatColumn& values = Column(col - 1);
            QvStatCell left = values.WrittenCell(size_t(row));
            left.count = left.value == E ? 0 : FrequencyOf(row, col);
            values.SetCell(size_t(row), left);
        }
    } else if (type == QvStatColumn::Group) {
        // A lower bound may be negative: the bounds part at the first "-"
        // after the first character.
        const qsizetype dash = t.indexOf(u'-', 1);
        const QString lower = dash < 0 ? t : t.left(dash);
        cell.value = ReadShown(lower, cell.value);
        cell.text = dash < 0 ? QString() : t.mid(dash + 1).trimmed();
        cell.count = freqRight ? FrequencyOf(row, col + 1) : 0;
        if (cell.value == E) {
            cell.count = 0;
            cell.text = lower;
        }
    } else {
        cell.value = ReadShown(t, cell.value);
        cell.text = t;
        cell.count = freqRight ? FrequencyOf(row, col + 1) : 1;
        if (cell.value == E)
            cell.count = 0;
    }
    column.SetCell(size_t(row), cell);
}

void QvStatGridSheet::StoreColumn(int col) {
    if (!m_data || col < 0 || col >= Columns)
        return;
    for (int row = 0; row < Rows; ++row)
        StoreCell(row, col);
}

void QvStatGridSheet::StoreAll() {
    for (int col = 0; col < Columns; ++col)
        StoreColumn(col);
}

QString QvStatGridSheet::Refusal(int row, int col, const QString& text) const {
    if (!m_data || row < 0 || row >= Rows || col < 0 || col >= Columns)
        return {};
    if (!text.trimmed().isEmpty() && text != Text(row, col))
        if (const QString counts = CountsRefusal(col, QStringLiteral("type this value in another "
                                                                     "column."));
            !counts.isEmpty())
            return counts;
    if (TypeOf(col) != QvStatColumn::Frequency)
        return {};
    const double v = ReadNumber(text.trimmed());
    if (v == E || !(v < 0.0))
        return {};
    return QStringLiteral("A frequency counts how many times the value to its left occurs, so it "
                          "cannot be negative.");
}

QString QvStatGridSheet::CellText(int row, int col) const {
    if (!m_data || row < 0 || row >= Rows || col < 0 || col >= Columns)
        return {};
    const QvStatColumn& column = Column(col);
    if (column.HasNoValue(size_t(row)))
        return kNoValueText;
    const QvStatCell& cell = column.Cell(size_t(row));
    if (cell.value == E)
        return cell.text;
    return NumberText(cell, TypeOf(col));
}

void QvStatGridSheet::ShowCell(int row, int col) {
    SetText(row, col, CellText(row, col));
}

void QvStatGridSheet::ShowAll() {
    for (int col = 0; col < Columns; ++col)
        for (int row = 0; row < Rows; ++row)
            ShowCell(row, col);
}

QString QvStatGridSheet::Heading(int col) const {
    if (!m_data || col < 0 || col >= Columns)
        return {};
    const QString& name = Column(col).name;
    return name.isEmpty() ? Letter(col) : name + QStringLiteral(" - ") + Letter(col);
}

QString QvStatGridSheet::TypeWord(int type) {
    switch (type) {
    case QvStatColumn::Data:
        return QStringLiteral("data");
    case QvStatColumn::Label:
        return QStringLiteral("label");
    case QvStatColumn::Group:
        return QStringLiteral("group");
    case QvStatColumn::Formula:
        return QStringLiteral("formula");
    case QvStatColumn::Frequency:
        return QStringLiteral("freq");
    default:
        return {};
    }
}

// ---- Column types --------------------------------------------------------------

bool QvStatGridSheet::CanBeFrequency(int col) const {
    if (col <= 0 || col >= Columns)
        return false;
    const int left = TypeOf(col - 1);
    return left == QvStatColumn::Data || left == QvStatColumn::Group;
}

int QvStatGridSheet::NextType(int col) const {
    int next = TypeOf(col) + 1;
    // A class table made by a formula is a formula column already.
    if (next == QvStatColumn::Formula && IsFormulaColumn(col))
        ++next;
    if (next > QvStatColumn::Frequency)
        next = QvStatColumn::Data;
    if (next == QvStatColumn::Frequency && !CanBeFrequency(col))
        next = QvStatColumn::Data;
    return next;
}

void QvStatGridSheet::StepType(int col) {
    if (!m_data || col < 0 || col >= Columns)
        return;
    const int old = TypeOf(col);
    const int next = NextType(col);
    const bool involvesCounts = old == QvStatColumn::Group || old == QvStatColumn::Frequency ||
                                next == QvStatColumn::Group || next == QvStatColumn::Frequency;
    SetColumnType(col, next, involvesCounts);
}

void QvStatGridSheet::SetColumnType(int col, int type, bool restore) {
    if (!m_data || col < 0 || col >= Columns)
        return;
    QvStatColumn& column = Column(col);
    QvStatProperties& props = m_data->properties;
    const QString letter = Letter(col);
    if (column.type == QvStatColumn::Label && type != QvStatColumn::Label &&
        props.LabelCol1 == col) {
        props.LabelCol1 = -1;
        props.LabelColActive1 = 0;
        props.Label1 = QStringLiteral("None");
    }
    // A class table made another type no longer follows its formula, nor
    // takes it up again when it is made a group column.
    if (type != QvStatColumn::Group && type != QvStatColumn::Formula &&
        column.type == QvStatColumn::Group && IsFormulaColumn(col))
        column.formula.clear();
    column.type = type;
    if (type == QvStatColumn::Label && props.LabelCol1 < 0) {
        props.LabelCol1 = col;
        props.LabelColActive1 = 1;
        props.Label1 = letter;
    }
    // The column to the right counted this one's rows; without data to
    // weight it becomes data itself.
    if (col + 1 < Columns && type != QvStatColumn::Data && type != QvStatColumn::Group &&
        TypeOf(col + 1) == QvStatColumn::Frequency) {
        Column(col + 1).type = QvStatColumn::Data;
        StoreColumn(col + 1);
        restore = true;
    }
    if (restore) {
        StoreColumn(col);
        if (col > 0)
            StoreColumn(col - 1);
    }
}

bool QvStatGridSheet::SetToType(int col, int type) {
    if (!m_data || col < 0 || col >= Columns)
        return false;
    if (type == QvStatColumn::Frequency) {
        if (!CanBeFrequency(col)) {
            const bool restore = TypeOf(col) == QvStatColumn::Group;
            SetColumnType(col, QvStatColumn::Data,
                          restore || TypeOf(col) == QvStatColumn::Frequency);
            return false;
        }
        SetColumnType(col, type, true);
        return true;
    }
    const int old = TypeOf(col);
    // A class table made by a formula stays as it is, its classes too.
    if (type == QvStatColumn::Formula && IsFormulaColumn(col))
        return true;
    const bool restore =
        old == QvStatColumn::Frequency || old == QvStatColumn::Group || type == QvStatColumn::Group;
    SetColumnType(col, type, restore);
    return true;
}

// ---- Clipboard --------------------------------------------------------------

QString QvStatGridSheet::CopyText(const QvGridRange& range, bool asRows) const {
    QString out;
    const int top = std::max(range.Top(), 0), bottom = std::min(range.Bottom(), Rows - 1);
    const int left = std::max(range.Left(), 0), right = std::min(range.Right(), Columns - 1);
    if (!asRows) {
        for (int row = top; row <= bottom; ++row) {
            if (row > top)
                out += u'\n';
            for (int col = left; col <= right; ++col) {
                if (col > left)
                    out += u'\t';
                out += Text(row, col);
            }
        }
    } else {
        for (int col = left; col <= right; ++col) {
            if (col > left)
                out += u'\n';
            for (int row = top; row <= bottom; ++row) {
                if (row > top)
                    out += u'\t';
                out += Text(row, col);
            }
        }
    }
    return out;
}

QString QvStatGridSheet::Cut(const QvGridRange& range) {
    const QString text = CopyText(range);
    const int top = std::max(range.Top(), 0), bottom = std::min(range.Bottom(), Rows - 1);
    const int left = std::max(range.Left(), 0), right = std::min(range.Right(), Columns - 1);
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) {
            SetText(row, col, QString());
            StoreCell(row, col);
        }
    return text;
}

bool QvStatGridSheet::Clear(const QvGridRange& range) {
    bool changed = false;
    const int top = std::max(range.Top(), 0), bottom = std::min(range.Bottom(), Rows - 1);
    const int left = std::max(range.Left(), 0), right = std::min(range.Right(), Columns - 1);
    for (int col = left; col <= right; ++col) {
        if (IsFormulaColumn(col))
            continue;
        for (int row = top; row <= bottom; ++row) {
            if (Text(row, col).isEmpty())
                continue;
            SetText(row, col, QString());
            StoreCell(row, col);
            changed = true;
        }
    }
    return changed;
}

QStringList QvStatGridSheet::SplitPasteLine(const QString& line, char decimalPoint) {
    // With a decimal comma, "1,5" is one number.
    const QChar second = decimalPoint == ',' ? u';' : u',';
    QStringList cells;
    QString cell;
    for (QChar c : line) {
        if (c == u'\t' || c == second) {
            cells.append(cell.trimmed());
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.append(cell.trimmed());
    return cells;
}

void QvStatGridSheet::Paste(int row, int col, const QString& text, char decimalPoint) {
    if (row < 0 || col < 0)
        return;
    const QStringList lines = PasteLines(text);
    // What falls past the grid's last row or column is left out, and the
    // user told how much, once.
    int rowsLeft = 0, columnsLeft = 0;
    for (const QString& line : lines) {
        if (row >= Rows) {
            if (!line.trimmed().isEmpty())
                ++rowsLeft;
            continue;
        }
        int c = col;
        for (const QString& cell : SplitPasteLine(line, decimalPoint)) {
            if (c >= Columns) {
                if (!cell.isEmpty())
                    columnsLeft = std::max(columnsLeft, c - Columns + 1);
            } else {
                SetText(row, c, cell);
                StoreCell(row, c);
            }
            ++c;
        }
        ++row;
    }
    if (rowsLeft > 0 || columnsLeft > 0)
        m_notices.append(PasteLeftOutText(rowsLeft, columnsLeft));
}

// ---- Formulas --------------------------------------------------------------

bool QvStatGridSheet::MakesClasses(const QString& text) {
    if (text.trimmed().isEmpty())
        return false;
    auto formula = std::make_unique<QvStatFormula>();
    formula->SetText(text);
    if (formula->CompileStored() != QvStatFormula::kRead)
        return false;
    for (int i = 1; i < QvStatFormula::kProgram && formula->program[i].code != TokEnd; ++i) {
        const int code = formula->program[i].code;
        if (code == StatGroupN || code == StatGroupW || code == StatGroupE)
            return true;
    }
    return false;
}

bool QvStatGridSheet::IsFormulaColumn(int col) const {
    const int type = TypeOf(col);
    return type == QvStatColumn::Formula ||
           (type == QvStatColumn::Group && MakesClasses(Column(col).formula));
}

QvStatGridSheet::Reach QvStatGridSheet::FormulaReach(const QvStatFormula& formula) {
    bool readsColumn = false, rowLocal = true;
    for (int i = 1; i < QvStatFormula::kProgram && formula.program[i].code != TokEnd; ++i) {
        const int code = formula.program[i].code;
        const int column = QvStatFormula::ColumnOf(code);
        if (column >= 0) {
            readsColumn = readsColumn || column < Columns;
            continue;
        }
        if (!IsRowLocal(code))
            rowLocal = false;
    }
    if (!readsColumn)
        return ReadsNoColumn;
    return rowLocal ? RowLocal : WholeColumn;
}

bool QvStatGridSheet::FillColumn(QvStatData& data, int col, const QString& text, QString* refusal) {
    if (col < 0 || col >= Columns || text.trimmed().isEmpty())
        return false;
    auto formula = std::make_unique<QvStatFormula>();
    formula->SetText(text);
    if (formula->CompileStored() != QvStatFormula::kRead)
        return false;
    const QString why = FillWith(data, col, *formula);
    if (refusal)
        *refusal = why;
    return true;
}

QString QvStatGridSheet::FillWith(QvStatData& data, int col, QvStatFormula& formula) {
    QvStatColumn& column = data.columns[size_t(col)];
    int restarts = 0;
    for (int row = 0; row < Rows; ++row) {
        const QvStatCell cell = formula.Evaluate(&data, row, col);
        if (cell.value == QvStatRestartValue) {
            if (++restarts > MostRestarts) {
                column.ClearCells();
                break;
            }
            // Row 0 starts the whole-column work and the sequences afresh.
            row = -1;
            continue;
        }
        column.SetCell(size_t(row), cell);
    }
    // A table's values count what its frequency column says (the formula
    // gives each a count of 1).
    data.CountFromFrequencies(col);
    // The room made for every row, past the rows that hold something.
    column.ReleaseSpareRows();
    return formula.classRefusal.function != 0 ? ClassRefusalText(formula.classRefusal) : QString();
}

QStringList QvStatGridSheet::TakeNotices() {
    return std::exchange(m_notices, {});
}

namespace {

using ColumnSet = std::bitset<QvStatData::Lettered>;

// Rows lo to hi of a column that an edit or a formula changed; none while
// lo is above hi.
struct RowSpan {
    int lo = QvStatColumn::Rows;
    int hi = -1;
    bool Empty() const { return lo > hi; }
    void Add(int from, int to) {
        lo = std::max(std::min(lo, from), 0);
        hi = std::min(std::max(hi, to), QvStatColumn::Rows - 1);
    }
    void Add(const RowSpan& other) {
        if (!other.Empty())
            Add(other.lo, other.hi);
    }
};

// A formula column to work out: its formula, what it reaches, the columns
// it reads and those it writes.  Of those it writes, `makes` are the ones
// whose values it makes (its own, the counts of its tables and the y values
// of BIDATAGEN, not the rows SORT only puts in another order), and
// `counts` the ones its tables write their counts into.
struct FormulaWork {
    int col = 0;
    std::unique_ptr<QvStatFormula> formula;
    QvStatGridSheet::Reach reach = QvStatGridSheet::ReadsNoColumn;
    ColumnSet reads, writes, makes, counts;
};

bool IsLettered(int col) {
    return col >= 0 && col < QvStatData::Lettered;
}

QString LetterList(const std::vector<int>& columns) {
    QString out;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out += i + 1 == columns.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        out += Letter(columns[i]);
    }
    return out;
}

// The columns the formula reads, the graph's own pair where a fit leaves
// its columns out, and those its functions write besides its own: the
// counts right of a table or a sorted copy, the y values of BIDATAGEN, and
// every row of every column for SORT.
void ReadsAndWrites(FormulaWork& w, const QvStatData& data) {
    const QvStatFormula& f = *w.formula;
    const QvStatProperties& stored = data.properties;
    w.writes.set(size_t(w.col));
    w.makes.set(size_t(w.col));
    auto write = [&](int col, bool made) {
        if (!IsLettered(col))
            return;
        w.writes.set(size_t(col));
        if (made)
            w.makes.set(size_t(col));
    };
    auto count = [&](int col) {
        write(col, true);
        if (IsLettered(col))
            w.counts.set(size_t(col));
    };
    int destination = -1;
    for (int i = 1; i < QvStatFormula::kProgram && f.program[i].code != TokEnd; ++i) {
        const int code = f.program[i].code;
        const int column = QvStatFormula::ColumnOf(code);
        if (IsLettered(column))
            w.reads.set(size_t(column));
        switch (code) {
        case StatTokMissing:
            for (int col : {stored.col1, stored.col2})
                if (IsLettered(col))
                    w.reads.set(size_t(col));
            break;
        case StatFreqTable:
        case StatGroupN:
        case StatGroupW:
        case StatGroupE:
            count(w.col + 1);
            break;
        case StatSortCol:
        case StatSortColD: {
            // A sorted copy takes its column's frequencies along.
            const int from = f.ArgumentColumn(code, 0);
            if (IsLettered(from) && from + 1 < QvStatData::Lettered &&
                data.columns[size_t(from + 1)].type == QvStatColumn::Frequency)
                count(w.col + 1);
            else
                write(w.col + 1, false);
            break;
        }
        case StatCumFreqTable:
            count(w.col + 1);
            count(w.col + 2);
            break;
        case StatSort:
        case StatSortD:
            w.writes.set();
            break;
        case StatBiDataGen:
            // The column its y values go into, which it does not read.
            destination = f.ArgumentColumn(StatBiDataGen, 0);
            write(destination, true);
            break;
        default:
            break;
        }
    }
    if (IsLettered(destination))
        w.reads.reset(size_t(destination));
}

// Why a formula column's stored formula is not worked out: it reads whole
// under neither decimal mark, and read as far as it goes it would give
// other values.
QString UnreadText(int col, const QString& text, const QvStatFormula& f) {
    const QString why = f.unreadWord.isEmpty()
                            ? QStringLiteral("it is not complete, or too long")
                            : QStringLiteral("\"%1\" is not understood here").arg(f.unreadWord);
    return QStringLiteral("Column %1's formula %2 cannot be worked out: %3. The column keeps the "
                          "values it holds until its formula is entered again.")
        .arg(Letter(col), text, why);
}

// The column's formula compiled, with what it reads, writes and makes;
// false for a formula that does not read.
bool MakeWork(FormulaWork& w, int col, const QString& text, const QvStatData& data) {
    w.col = col;
    w.formula = std::make_unique<QvStatFormula>();
    w.formula->SetText(text);
    if (w.formula->CompileStored() != QvStatFormula::kRead)
        return false;
    w.reach = QvStatGridSheet::FormulaReach(*w.formula);
    ReadsAndWrites(w, data);
    return true;
}

// The formula columns that read a column, as the recompute works them out;
// column `replaced` holds `formula` instead of its own, as a formula
// column when `asFormula` and none otherwise.  Those whose formula reads
// whole under neither decimal mark go into `unread`, with why.
std::vector<FormulaWork> FormulaColumns(const QvStatGridSheet& sheet, int replaced = -1,
                                        const QString& formula = {}, bool asFormula = false,
                                        std::vector<std::pair<int, QString>>* unread = nullptr) {
    const QvStatData& data = *sheet.Data();
    std::vector<FormulaWork> work;
    for (int c = 0; c < QvStatData::Lettered; ++c) {
        const bool kept = c == replaced ? asFormula : sheet.IsFormulaColumn(c);
        const QString& text = c == replaced ? formula : data.columns[size_t(c)].formula;
        if (!kept || text.isEmpty())
            continue;
        FormulaWork w;
        if (!MakeWork(w, c, text, data)) {
            if (unread)
                unread->emplace_back(c, UnreadText(c, text, *w.formula));
            continue;
        }
        if (w.reach != QvStatGridSheet::ReadsNoColumn)
            work.push_back(std::move(w));
    }
    return work;
}

// The columns through which work[target] reads values it makes itself, in
// the order they are read, the last one a column it makes; none when it
// reads nothing it makes.
std::vector<int> RingThrough(const std::vector<FormulaWork>& work, size_t target) {
    // Breadth first over the formulas making what each reads: the one it
    // was reached from and the column read there.
    std::vector<int> from(work.size(), -1), via(work.size(), -1);
    std::vector<size_t> queue{target};
    for (size_t q = 0; q < queue.size(); ++q) {
        const size_t i = queue[q];
        for (int c = 0; c < QvStatData::Lettered; ++c) {
            if (!work[i].reads.test(size_t(c)))
                continue;
            for (size_t j = 0; j < work.size(); ++j) {
                if (!work[j].makes.test(size_t(c)))
                    continue;
                if (j == target) {
                    std::vector<int> path{c};
                    for (size_t k = i; k != target; k = size_t(from[k]))
                        path.insert(path.begin(), via[k]);
                    return path;
                }
                if (from[j] >= 0)
                    continue;
                from[j] = int(i);
                via[j] = c;
                queue.push_back(j);
            }
        }
    }
    return {};
}

// Why the column cannot be a formula column that reads its own values.
QString RingText(int col, std::vector<int> path) {
    if (!path.empty() && path.back() == col)
        path.pop_back();
    const QString through =
        path.empty()
            ? QString()
            : QStringLiteral(" through column%1 %2")
                  .arg(path.size() == 1 ? QString() : QStringLiteral("s"), LetterList(path));
    return QStringLiteral("Column %1 reads its own values%2, so as a formula column it would "
                          "change them every time the formulas are worked out: untick Formula "
                          "Column to fill it once.")
        .arg(Letter(col), through);
}

// The order to work the columns out in: each after the columns that write
// what it reads, else by letter; columns that read one another in a ring
// by letter.
std::vector<size_t> DependencyOrder(const std::vector<FormulaWork>& work) {
    std::vector<size_t> order;
    std::vector<bool> done(work.size(), false);
    while (order.size() < work.size()) {
        size_t next = work.size();
        for (size_t i = 0; i < work.size() && next == work.size(); ++i) {
            if (done[i])
                continue;
            bool waits = false;
            for (size_t j = 0; j < work.size() && !waits; ++j)
                waits = j != i && !done[j] && (work[j].writes & work[i].reads).any();
            if (!waits)
                next = i;
        }
        if (next == work.size())
            next = size_t(std::find(done.begin(), done.end(), false) - done.begin());
        done[next] = true;
        order.push_back(next);
    }
    return order;
}

// Why a column holding a table's counts takes nothing else: its table
// writes them there again every time, over whatever stands there.
QString CountColumnText(int col, int table, const QString& instead) {
    return QStringLiteral("Column %1 holds the counts of the table in column %2, which its "
                          "formula writes there every time: %3")
        .arg(Letter(col), Letter(table), instead);
}

// The table of the formula column whose counts go into the column; -1 for
// none.
int TableCounting(const std::vector<FormulaWork>& work, int col) {
    for (const FormulaWork& w : work)
        if (w.col != col && w.counts.test(size_t(col)))
            return w.col;
    return -1;
}

// Why a table may not write its counts over the data in `lost`.
QString CountsOverDataText(int table, const std::vector<int>& lost) {
    return QStringLiteral("Column %1's table would write its counts over the data in column%2 %3: "
                          "put the table in another column, or empty column%2 %3 first.")
        .arg(Letter(table), lost.size() == 1 ? QString() : QStringLiteral("s"), LetterList(lost));
}

// Whether the row holds anything: a value, a cell without one, or a text.
bool HoldsSomething(const QvStatColumn& column, size_t row) {
    const QvStatCell& cell = column.WrittenCell(row);
    return cell.value != E || !cell.text.isEmpty();
}

// The columns among `counts` where `filled`, the data with a table's
// counts written, would change a row `data` holds something in: the
// teacher's data the counts would go over.
std::vector<int> DataUnderCounts(const QvStatData& data, const QvStatData& filled,
                                 const ColumnSet& counts) {
    std::vector<int> lost;
    for (int c = 0; c < QvStatData::Lettered; ++c) {
        if (!counts.test(size_t(c)))
            continue;
        const QvStatColumn& before = data.columns[size_t(c)];
        const QvStatColumn& after = filled.columns[size_t(c)];
        for (size_t r = 0; r < size_t(QvStatColumn::Rows); ++r) {
            if (!HoldsSomething(before, r))
                continue;
            const QvStatCell& was = before.WrittenCell(r);
            const QvStatCell& is = after.WrittenCell(r);
            if (!(was.value == is.value || (QvIsNoValue(was.value) && QvIsNoValue(is.value))) ||
                was.text != is.text) {
                lost.push_back(c);
                break;
            }
        }
    }
    return lost;
}

} // namespace

QString QvStatGridSheet::CountsRefusal(int col, const QString& instead) const {
    const int table = TableCounting(FormulaColumns(*this), col);
    return table >= 0 ? CountColumnText(col, table, instead) : QString();
}

QString QvStatGridSheet::PasteRefusal(int row, int col, const QString& text,
                                      char decimalPoint) const {
    if (!m_data || row < 0 || col < 0)
        return {};
    const std::vector<FormulaWork> work = FormulaColumns(*this);
    const QStringList lines = PasteLines(text);
    for (int r = row; r < Rows && r - row < lines.size(); ++r) {
        int c = col;
        for (const QString& cell : SplitPasteLine(lines[r - row], decimalPoint)) {
            if (c >= Columns)
                break;
            if (!cell.isEmpty() && cell != Text(r, c))
                if (const int table = TableCounting(work, c); table >= 0)
                    return CountColumnText(
                        c, table, QStringLiteral("paste these values into another column."));
            ++c;
        }
    }
    return {};
}

QString QvStatGridSheet::FormulaRefusal(int col, const QString& formula, bool formulaColumn) const {
    if (!m_data || col < 0 || col >= Columns)
        return {};
    const std::vector<FormulaWork> work = FormulaColumns(*this, col, formula, formulaColumn);
    // A table's formula writes its counts again each time: anything else
    // there would be shown until then and counted as the counts.
    if (const int table = TableCounting(work, col); table >= 0)
        return CountColumnText(col, table, QStringLiteral("put this formula in another column."));
    FormulaWork own;
    const bool read = MakeWork(own, col, formula, *m_data);
    if (read)
        for (int c = 0; c < Columns; ++c)
            if (c != col && own.counts.test(size_t(c)) && IsFormulaColumn(c) &&
                !Column(c).formula.isEmpty())
                return QStringLiteral("Column %1's table writes its counts into column %2, which "
                                      "is a formula column: put the table in another column, or "
                                      "set column %2 to data first.")
                    .arg(Letter(col), Letter(c));
    for (size_t i = 0; i < work.size(); ++i)
        if (work[i].col == col)
            if (const std::vector<int> ring = RingThrough(work, i); !ring.empty())
                return RingText(col, ring);
    // Tried on a copy: the data stays as it is until the formula is taken.
    auto trial = std::make_unique<QvStatData>();
    trial->CopyWhole(*m_data);
    QString why;
    FillColumn(*trial, col, formula, &why);
    if (read) {
        // The counts of the table the column holds now may be written over;
        // the teacher's data never is, nor anything else they would change.
        ColumnSet counts = own.counts;
        for (const FormulaWork& w : FormulaColumns(*this))
            if (w.col == col)
                counts &= ~w.counts;
        if (const std::vector<int> lost = DataUnderCounts(*m_data, *trial, counts); !lost.empty())
            return CountsOverDataText(col, lost);
    }
    return why;
}

QString QvStatGridSheet::TypeRefusal(int col, int type) const {
    if (!m_data || col < 0 || col >= Columns)
        return {};
    // Tried on a copy, as the grid sets the type and then works the
    // formulas out again, with the draws of the random numbers put back.
    const UINT draws = CrtRandState();
    const auto keep = qScopeGuard([draws] { CrtSrand(draws); });
    auto trial = std::make_unique<QvStatData>();
    trial->CopyWhole(*m_data);
    QvStatGridSheet sheet(trial.get());
    sheet.ShowAll();
    sheet.SetToType(col, type);
    const std::vector<FormulaWork> before = FormulaColumns(*this);
    const std::vector<FormulaWork> after = FormulaColumns(sheet);
    sheet.RecomputeAll();
    // A table that starts writing its counts into a column, the column of
    // a table made a formula column again or a sorted copy whose column
    // gains frequencies: what stands there is data unless it is the very
    // counts.
    for (const FormulaWork& w : after) {
        ColumnSet counts = w.counts;
        for (const FormulaWork& was : before)
            if (was.col == w.col)
                counts &= ~was.counts;
        if (const std::vector<int> lost = DataUnderCounts(*m_data, *trial, counts); !lost.empty())
            return CountsOverDataText(w.col, lost);
    }
    return {};
}

void QvStatGridSheet::Recompute(int row, int col) {
    // A formula reading what it makes itself would change its values every
    // time, and one in a column a table writes its counts into would fight
    // the table: both keep the values they hold.
    std::vector<std::pair<int, QString>> unread;
    std::vector<FormulaWork> work = FormulaColumns(*this, -1, {}, false, &unread);
    // A stored formula read whole under neither decimal mark keeps its
    // values, which no longer follow their data: the user is told once.
    std::bitset<Columns> nowUnread;
    for (const auto& [c, why] : unread) {
        if (!m_unread.test(size_t(c)))
            m_notices.append(why);
        nowUnread.set(size_t(c));
    }
    m_unread = nowUnread;
    std::vector<bool> keeps(work.size(), true);
    for (size_t i = 0; i < work.size(); ++i) {
        for (size_t j = 0; j < work.size(); ++j)
            if (j != i && work[j].counts.test(size_t(work[i].col)))
                keeps[i] = false;
        if (!RingThrough(work, i).empty())
            keeps[i] = false;
    }
    for (size_t i = work.size(); i-- > 0;)
        if (!keeps[i])
            work.erase(work.begin() + std::ptrdiff_t(i));
    // What the edit changed: the rows round it, and the counts of the data
    // that a frequency column weights.
    std::array<RowSpan, Columns> changed;
    if (row >= 0 && IsLettered(col)) {
        changed[size_t(col)].Add(row - 3, row + 3);
        if (TypeOf(col) == QvStatColumn::Frequency && col > 0)
            changed[size_t(col - 1)].Add(row - 3, row + 3);
    }
    // The columns written whole, shown once at the end.
    ColumnSet written;
    for (size_t i : DependencyOrder(work)) {
        FormulaWork& w = work[i];
        QvStatColumn& column = Column(w.col);
        // A row-local formula is worked out as far as what it reads changed;
        // the others, and every one after no edit, whole.
        RowSpan rows;
        if (row < 0 || w.reach == WholeColumn) {
            rows.Add(0, Rows - 1);
        } else {
            for (int c = 0; c < Columns; ++c)
                if (w.reads.test(size_t(c)))
                    rows.Add(changed[size_t(c)]);
        }
        if (rows.Empty())
            continue;
        if (rows.lo == 0 && rows.hi == Rows - 1) {
            const QString why = FillWith(*m_data, w.col, *w.formula);
            // Told once, when the column stops holding its classes.
            if (!why.isEmpty() && !m_refused.test(size_t(w.col)))
                m_notices.append(
                    QStringLiteral("Column %1 holds no classes now. %2").arg(Letter(w.col), why));
            m_refused.set(size_t(w.col), !why.isEmpty());
            for (int c = 0; c < Columns; ++c)
                if (w.writes.test(size_t(c)))
                    changed[size_t(c)].Add(0, Rows - 1);
            written |= w.writes;
        } else {
            for (int r = rows.lo; r <= rows.hi; ++r) {
                const QvStatCell cell = w.formula->Evaluate(m_data, r, w.col);
                if (cell.value != QvStatRestartValue)
                    column.SetCell(size_t(r), cell);
            }
            m_data->CountFromFrequencies(w.col, rows.lo, rows.hi);
            changed[size_t(w.col)].Add(rows);
            for (int r = rows.lo; r <= rows.hi; ++r)
                ShowCell(r, w.col);
        }
    }
    // SORT and SORTD reorder the rows of every column, and the tables write
    // the columns right of them.
    for (int c = 0; c < Columns; ++c)
        if (written.test(size_t(c)))
            for (int r = 0; r < Rows; ++r)
                ShowCell(r, c);
}

void QvStatGridSheet::RecomputeAfterEdit(int row, int col) {
    if (m_data && row >= 0 && row < Rows)
        Recompute(row, col);
}

bool QvStatGridSheet::RecomputeAll() {
    if (!m_data)
        return false;
    bool any = false;
    for (int c = 0; c < Columns && !any; ++c)
        any = IsFormulaColumn(c) && !Column(c).formula.isEmpty();
    if (any) {
        Recompute(-1, -1);
        ShowAll();
    }
    return any;
}
