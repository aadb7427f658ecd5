/*
 * Shows a statistics sheet as an editable table. CStatGridModel reads cell texts, headings and
 * column types from a QvStatGridSheet. CStatGridHeader draws each heading as a title line over a
 * type line and turns clicks on it into type steps, title edits or the column menu. CStatDataGrid
 * handles keys, menus, formulas, the clipboard and undo. Typing goes into a line editor laid over
 * the current cell; CommitCellEdit checks the text with the sheet, writes it inside an undo
 * record, stores it and recomputes. Sheet text changes made between BeginRecord and EndRecord
 * become undo items that UndoLast replays. SetData must come before Init.
 */
#include "dialogs/stat_data_grid.h"

#include "dialogs/stat_column_dlg.h"
#include "document/undo_manager.h"
#include "platform/message_box.h"
#include "settings/settings.h"
#include "statistics/stat_formula.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionHeader>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// 750 and 410 twips at 15 twips a pixel.
constexpr int kColumnWidth = 50;
constexpr int kRowNumberWidth = 27;

// One cell's text before a change. Row and column are grid coordinates: the sheet position plus
// FixedRows and FixedCols, as added in SetData's callback and subtracted again in UndoLast.
class QvGridUndoItem : public QvUndoItem {
public:
    QvGridUndoItem(int row, int col, QString text) : row(row), col(col), text(std::move(text)) {}
    int row; // grid row and column
    int col;
    QString text;
};

// A column's type and formula as they were before a fill made it a data
// column; undone, the column follows its formula again.
class QvGridColumnUndoItem : public QvUndoItem {
public:
    QvGridColumnUndoItem(int col, int type, QString formula)
        : col(col), type(type), formula(std::move(formula)) {}
    int col; // data column
    // Written straight back into the column's type by UndoLast.
    int type;
    QString formula;
};

// Column index to a capital letter counted from 'A': 0 gives "A", 2 gives "C".
QString Letter(int col) {
    return QString(QChar(u'A' + col));
}

} // namespace

// --- Model ---------------------------------------------------------------------------

CStatGridModel::CStatGridModel(QvStatGridSheet* sheet, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet) {}

// A flat table: child indexes have no rows, and the top level always has the sheet's fixed row
// count.
int CStatGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : QvStatGridSheet::Rows;
}

int CStatGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : QvStatGridSheet::Columns;
}

// Only display text is served. Editing never goes through the model, because the view's edit
// triggers are off and typing goes to the overlaid editor.
QVariant CStatGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_sheet->Text(index.row(), index.column());
}

// Row headings count from 1, so section 0 shows "1". With no data a column shows only its letter;
// with data it shows the heading and the type word on two lines, which the header elides line by
// line.
QVariant CStatGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // The whole title, for a heading cut to its column.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && m_sheet->Data())
        return m_sheet->Heading(section);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    if (!m_sheet->Data())
        return Letter(section);
    return m_sheet->Heading(section) + u'\n' +
           QvStatGridSheet::TypeWord(m_sheet->Data()->columns[size_t(section)].type);
}

// The sheet does not signal single cells, so every cell and every column heading is announced as
// changed, and the views redraw them all.
void CStatGridModel::Refresh() {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// --- Header --------------------------------------------------------------------------

CStatGridHeader::CStatGridHeader(CStatDataGrid* grid)
    : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
    setSectionsClickable(true);
    // Highlighted sections get State_On in their style option, which initStyleOptionForIndex uses
    // to draw the current column's heading in bold.
    setHighlightSections(true);
}

void CStatGridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int section) const {
    QHeaderView::initStyleOptionForIndex(option, section);
    // The style would cut the two lines as one text, from both sides of the
    // centre: each line is cut at its end here instead.
    // The current column's heading is drawn bold.
    QFont font = this->font();
    if (option->state & QStyle::State_On)
        font.setBold(true);
    const QFontMetrics metrics(font);
    // The width left for text is the section width less the header margin on both sides. With a
    // 50-pixel column and, say, a 4-pixel margin, each line is cut to 42 pixels.
    const int room =
        sectionSize(section) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    QStringList lines = option->text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, room);
    option->text = lines.join(QLatin1Char('\n'));
    // The lines are already cut to fit, so the style is stopped from eliding the joined text a
    // second time.
    if (auto* v2 = qstyleoption_cast<QStyleOptionHeaderV2*>(option))
        v2->textElideMode = Qt::ElideNone;
}

// Builds the same style option that painting uses and returns its text after eliding, so callers
// see exactly what the heading shows.
QString CStatGridHeader::ShownText(int section) const {
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, section);
    return option.text;
}

void CStatGridHeader::mousePressEvent(QMouseEvent* event) {
    const int col = logicalIndexAt(event->position().toPoint());
    // The lower half of the header is the type line. In a 30-pixel header, a press at y of 15 or
    // more counts as the type row.
    const bool typeRow = event->position().y() >= height() / 2.0;
    // Presses outside any section get the default header handling.
    if (col < 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    // A left press on the type line steps the type. A left press on the title line falls through
    // to the default handling at the end.
    if (event->button() == Qt::LeftButton && typeRow) {
        m_grid->StepColumnType(col);
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (!typeRow) {
            m_grid->EditColumnTitle(col);
        } else {
            QMenu* menu = m_grid->BuildContextMenu(col);
            const QAction* chosen = menu->exec(event->globalPosition().toPoint());
            if (chosen)
                m_grid->OnCommand(chosen->data().toInt());
            // The menu is built fresh for each press, so it is deleted once exec has returned.
            delete menu;
        }
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

// --- Grid ----------------------------------------------------------------------------

CStatDataGrid::CStatDataGrid(QWidget* parent)
    : QTableView(parent), m_undo(std::make_unique<QvUndoManager>(60, 6)),
      m_sheet(std::make_unique<QvStatGridSheet>(nullptr)),
      m_model(new CStatGridModel(m_sheet.get(), this)), m_editor(new QLineEdit(viewport())) {
    // Only undo is offered; the grid never replays redo.
    m_undo->EnableRedo(FALSE);
    QFont font = QApplication::font();
    font.setPointSize(8);
    setFont(font);
    setHorizontalHeader(new CStatGridHeader(this));
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Cells are never edited by the view itself; StartEditing shows m_editor instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Backtab are handled by keyPressEvent, which moves one cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    horizontalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setMinimumSectionSize(10);
    // Row height follows the 8-point font, with 4 pixels of room.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(kRowNumberWidth);
    m_editor->setFont(font);
    m_editor->setFrame(false);
    m_editor->hide();
    // The filter lets the grid catch Enter, Tab and Escape, and the focus leaving, while the
    // editor has the keyboard.
    m_editor->installEventFilter(this);
}

CStatDataGrid::~CStatDataGrid() {
    // The editor is a child of the viewport and outlives this body, so its events must not reach
    // this grid's eventFilter after destruction has started.
    m_editor->removeEventFilter(this);
}

void CStatDataGrid::SetData(QvStatData* data) {
    m_data = data;
    // Replacing the sheet frees the old one while the old model still points at it. The view is
    // therefore switched to a new model before the old model is deleted.
    m_sheet = std::make_unique<QvStatGridSheet>(data);
    // Every shown text that changes while a record is open is undone with
    // it; changes outside a record (formula results, loading) are not.
    m_sheet->onTextChanged = [this](int row, int col, const QString& old) {
        // Only changes made between BeginRecord and EndRecord are recorded.
        if (!m_bRecording)
            return;
        // Sheet row 0, column 0 is stored as (FixedRows, FixedCols).
        m_undo->AddAction(std::make_unique<QvGridUndoItem>(row + FixedRows, col + FixedCols, old));
    };
    auto* old = m_model;
    m_model = new CStatGridModel(m_sheet.get(), this);
    setModel(m_model);
    delete old;
}

// Columns take grid column numbers, their index plus FixedCols, and their letter as symbol. Any
// edit left open is hidden without committing.
void CStatDataGrid::Init() {
    if (!m_data)
        return;
    for (int c = 0; c < QvStatGridSheet::Columns; ++c) {
        QvStatColumn& column = m_data->columns[size_t(c)];
        column.columnNumber = c + FixedCols;
        column.symbol = Letter(c);
    }
    // Showing what was loaded is no change the user could undo.
    m_sheet->ShowAll();
    m_editor->hide();
    m_bEditing = false;
    SetCurrentCell(0, 0);
    setFocus();
    m_sheet->StoreAll();
    m_model->Refresh();
}

// Works in grid coordinates and returns empty text outside them. Row 0 gives the heading, row 1
// the type word, and columns before FixedCols give row numbers: gridRow FixedRows + 4 gives "5".
QString CStatDataGrid::GridText(int gridRow, int gridCol) const {
    if (gridRow < 0 || gridCol < 0 || gridRow >= QvStatGridSheet::Rows + FixedRows ||
        gridCol >= QvStatGridSheet::Columns + FixedCols)
        return {};
    const int col = gridCol - FixedCols;
    if (gridRow == 0)
        return col < 0 ? QString() : m_sheet->Heading(col);
    if (gridRow == 1)
        return col < 0 || !m_data ? QString()
                                  : QvStatGridSheet::TypeWord(m_data->columns[size_t(col)].type);
    if (col < 0)
        return QString::number(gridRow - FixedRows + 1);
    return m_sheet->Text(gridRow - FixedRows, col);
}

int CStatDataGrid::CurrentRow() const {
    // With no current index the row reads as -1, which is taken as 0.
    return std::max(currentIndex().row(), 0);
}

int CStatDataGrid::CurrentCol() const {
    return std::max(currentIndex().column(), 0);
}

void CStatDataGrid::SetCurrentCell(int row, int col) {
    // Moves past an edge stay on it: MoveCurrent(1, 0) on the last row keeps the last row.
    row = std::clamp(row, 0, QvStatGridSheet::Rows - 1);
    col = std::clamp(col, 0, QvStatGridSheet::Columns - 1);
    setCurrentIndex(m_model->index(row, col));
}

QvGridRange CStatDataGrid::Selection() const {
    const QItemSelection selection = selectionModel()->selection();
    const int r = CurrentRow(), c = CurrentCol();
    // Returns the selected range that holds the current cell, or the only range when there is just
    // one. Otherwise it returns the current cell alone.
    for (const QItemSelectionRange& range : selection)
        if (range.contains(currentIndex()) || selection.size() == 1)
            return {range.top(), range.left(), range.bottom(), range.right()};
    return {r, c, r, c};
}

void CStatDataGrid::BeginRecord() {
    m_undo->BeginRecord();
    m_bRecording = true;
}

void CStatDataGrid::EndRecord() {
    // The flag drops before the record closes, so no change can be added to a record that has
    // already ended.
    m_bRecording = false;
    m_undo->EndRecord();
}

void CStatDataGrid::MoveCurrent(int dRow, int dCol) {
    SetCurrentCell(CurrentRow() + dRow, CurrentCol() + dCol);
}

// --- Editing -------------------------------------------------------------------------

void CStatDataGrid::StartEditing(const QString& text, bool replace) {
    // Formula columns are computed, so they are never typed into.
    if (!m_data || m_sheet->IsFormulaColumn(CurrentCol()))
        return;
    const QRect cell = visualRect(currentIndex());
    m_editor->setGeometry(cell);
    m_editor->setText(text);
    // A key that starts the edit becomes the text with the caret after it. Enter or a double click
    // keeps the cell's text with the caret at the start.
    if (replace)
        m_editor->end(false);
    else
        m_editor->home(false);
    m_editor->show();
    m_editor->setFocus();
    m_bEditing = true;
    // The cell is remembered so the commit writes there even after the current cell has moved.
    m_nEditRow = CurrentRow();
    m_nEditCol = CurrentCol();
}

void CStatDataGrid::CommitCellEdit() {
    // Also called with no edit open, to run a pending full recompute, refresh the view and show
    // notices.
    if (!m_data)
        return;
    if (m_bEditing) {
        m_bEditing = false;
        const QString text = m_editor->text();
        const int row = m_nEditRow, col = m_nEditCol;
        const QString refusal = m_sheet->Refusal(row, col, text);
        if (!refusal.isEmpty()) {
            // The cell keeps its text and its data.
            ShowMessageBox(refusal, QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
        } else if (text != m_sheet->Text(row, col)) {
            BeginRecord();
            m_sheet->SetText(row, col, text);
            EndRecord();
            m_sheet->StoreCell(row, col);
            m_sheet->RecomputeAfterEdit(row, col);
            // The edit's own recompute stands in for a full one that was pending.
            m_bRecalcAll = false;
            m_bDirty = true;
        }
        m_editor->clear();
        m_editor->hide();
    }
    if (m_bRecalcAll) {
        m_bRecalcAll = false;
        m_sheet->RecomputeAll();
    }
    m_model->Refresh();
    // A class table the data has outgrown is emptied, and the user told why.
    for (const QString& notice : m_sheet->TakeNotices())
        AfxMessageBox(notice, MB_ICONEXCLAMATION);
}

void CStatDataGrid::DropCellEdit() {
    // Off before the focus moves, so that neither side commits the text.
    m_bEditing = false;
    m_editor->clear();
    m_editor->hide();
    setFocus();
}

void CStatDataGrid::RecalcAll() {
    // Any open edit is committed first; CommitCellEdit then runs the full recompute.
    m_bRecalcAll = true;
    m_bDirty = true;
    CommitCellEdit();
}

void CStatDataGrid::keyPressEvent(QKeyEvent* event) {
    if (!m_data) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // "=" by the character it types, on whatever keyboard.
    if (event->text() == QStringLiteral("=")) {
        // Passes the current cell in grid coordinates, so EditColumnFormula takes that cell's
        // column.
        EditColumnFormula(CurrentRow() + FixedRows, CurrentCol() + FixedCols);
        return;
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_C:
            // Shift chooses copying as rows.
            EditCommand(event->modifiers() & Qt::ShiftModifier ? ID_GRID_COPY_ROWS : ID_GRID_COPY);
            return;
        case Qt::Key_X:
            EditCommand(ID_GRID_CUT);
            return;
        case Qt::Key_V:
            EditCommand(ID_GRID_PASTE);
            return;
        case Qt::Key_Z:
            UndoLast();
            return;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        StartEditing(m_sheet->Text(CurrentRow(), CurrentCol()), false);
        return;
    case Qt::Key_Delete:
        ClearSelection();
        return;
    case Qt::Key_Escape:
        // Outside a cell being typed it is the host dialog's to answer.
        event->ignore();
        return;
    case Qt::Key_Tab:
        MoveCurrent(0, 1);
        return;
    case Qt::Key_Backtab:
        MoveCurrent(0, -1);
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Any printable key without Ctrl starts an edit that replaces the cell's text with that
    // character.
    if (!ctrl && !text.isEmpty() && text.at(0).isPrint()) {
        StartEditing(text, true);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CStatDataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        setCurrentIndex(index);
        // Edits the clicked cell's existing text, with the caret at the start.
        StartEditing(m_sheet->Text(index.row(), index.column()), false);
    }
}

void CStatDataGrid::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!index.isValid() || !m_data)
        return;
    // Kept so that OnCommand acts on the clicked cell's column.
    m_nContextRow = index.row();
    m_nContextCol = index.column();
    QMenu* menu = BuildCellMenu(index.column());
    const QAction* chosen = menu->exec(event->globalPos());
    if (chosen)
        OnCommand(chosen->data().toInt());
    delete menu;
}

void CStatDataGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Focus coming back from the editor, or from elsewhere, ends any open edit.
    CommitCellEdit();
}

void CStatDataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Whatever moves the grid while a cell is typed into (Up, Down, Page
    // Up, a row number clicked) ends the edit in that cell first, as Enter
    // does: the text never follows the current cell.
    if (m_bEditing) {
        CommitCellEdit();
        // Takes the focus back from the hidden editor, so later keys reach the grid.
        setFocus();
    }
    QTableView::currentChanged(current, previous);
}

bool CStatDataGrid::focusNextPrevChild(bool) {
    // Tab moves between cells, never out of the grid.
    return false;
}

bool CStatDataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_editor)
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Commits before moving, so the text lands in the edited cell and not the next one.
            CommitCellEdit();
            MoveCurrent(1, 0);
            setFocus();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            CommitCellEdit();
            MoveCurrent(0, key->key() == Qt::Key_Tab ? 1 : -1);
            setFocus();
            return true;
        case Qt::Key_Escape:
            // Only the typing is dropped: the host dialog stays open.
            DropCellEdit();
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut && m_bEditing) {
        CommitCellEdit();
    }
    return QTableView::eventFilter(watched, event);
}

// --- Column types --------------------------------------------------------------------

void CStatDataGrid::ShowFrequencyRefusal() {
    ShowMessageBox(
        QStringLiteral("Column can only be set to a freqency column if it is to the right of a "
                       "data column"),
        QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
}

void CStatDataGrid::StepColumnType(int col) {
    if (!m_data || col < 0 || col >= QvStatGridSheet::Columns)
        return;
    // A typed cell is committed under the column's current type before that type changes.
    CommitCellEdit();
    // The type about to be set is checked first; a refused step changes nothing.
    if (RefuseType(col, m_sheet->NextType(col)))
        return;
    m_sheet->StepType(col);
    RecalcAll();
}

bool CStatDataGrid::RefuseType(int col, int type) {
    // True when the sheet refuses the type, after the reason has been shown.
    const QString refusal = m_sheet->TypeRefusal(col, type);
    if (refusal.isEmpty())
        return false;
    AfxMessageBox(refusal, MB_ICONEXCLAMATION);
    return true;
}

QMenu* CStatDataGrid::BuildContextMenu(int col) {
    auto* menu = new QMenu(this);
    auto add = [menu](const char* text, int id) {
        // Each action carries its command id, which callers read back to call OnCommand.
        menu->addAction(QString::fromLatin1(text))->setData(id);
    };
    add("Title", ID_TITLE);
    menu->addSeparator();
    add("Set to data", ID_SETDATA);
    add("Set to label", ID_SETLABEL);
    add("Set to group", ID_SETGROUP);
    // "Set to freq" is only offered where the sheet allows a frequency column.
    if (m_sheet->CanBeFrequency(col))
        add("Set to freq", ID_SETFREQ);
    add("Set to formula", ID_SETFORMULA);
    menu->addSeparator();
    add("Formula", ID_FORMULA);
    // OnCommand acts on this column. The caller owns the menu and deletes it.
    m_nContextCol = col;
    return menu;
}

QMenu* CStatDataGrid::BuildCellMenu(int col) {
    QMenu* menu = BuildContextMenu(col);
    // The edit commands go above "Title", the first column item, with a separator between the two
    // groups.
    QAction* columnItems = menu->actions().value(0);
    const struct {
        const char* text;
        int id;
        QKeySequence key;
    } commands[] = {
        {"Cut", ID_GRID_CUT, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"Copy", ID_GRID_COPY, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"Copy As Rows", ID_GRID_COPY_ROWS, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"Paste", ID_GRID_PASTE, QKeySequence(Qt::CTRL | Qt::Key_V)}};
    for (const auto& c : commands) {
        auto* action = new QAction(QString::fromLatin1(c.text), menu);
        action->setData(c.id);
        // Shown beside the item; the grid's own key handling does the work.
        action->setShortcut(c.key);
        // The shortcut stays bound to the menu widget alone, so it never competes with the grid's
        // key handling.
        action->setShortcutContext(Qt::WidgetShortcut);
        menu->insertAction(columnItems, action);
    }
    menu->insertSeparator(columnItems);
    return menu;
}

void CStatDataGrid::SetEditCommandHandler(std::function<bool(UINT)> handler) {
    // The handler is asked first; returning true means it has handled the command.
    m_editCommand = std::move(handler);
}

void CStatDataGrid::EditCommand(UINT id) {
    if (m_editCommand && m_editCommand(id))
        return;
    switch (id) {
    case ID_GRID_CUT:
        CutSelection();
        break;
    case ID_GRID_COPY:
        CopySelection();
        break;
    case ID_GRID_COPY_ROWS:
        CopySelectionAsRows();
        break;
    case ID_GRID_PASTE:
        PasteFromDataObject();
        break;
    default:
        break;
    }
}

void CStatDataGrid::OnCommand(int id) {
    if (!m_data)
        return;
    // The column comes from the last menu built.
    const int col = m_nContextCol;
    switch (id) {
    case ID_GRID_CUT:
    case ID_GRID_COPY:
    case ID_GRID_COPY_ROWS:
    case ID_GRID_PASTE:
        EditCommand(UINT(id));
        return;
    case ID_TITLE:
        EditColumnTitle(col);
        return;
    case ID_FORMULA:
        // (0, 0) tells EditColumnFormula to use the context column.
        EditColumnFormula(0, 0);
        return;
    default:
        break;
    }
    int type = 0;
    switch (id) {
    case ID_SETFREQ:
        type = QvStatColumn::Frequency;
        break;
    case ID_SETDATA:
        type = QvStatColumn::Data;
        break;
    case ID_SETLABEL:
        type = QvStatColumn::Label;
        break;
    case ID_SETGROUP:
        type = QvStatColumn::Group;
        break;
    case ID_SETFORMULA:
        type = QvStatColumn::Formula;
        break;
    // Unknown ids do nothing.
    default:
        return;
    }
    // A table would write its counts over data the new type puts in its way.
    if (RefuseType(col, type))
        return;
    if (!m_sheet->SetToType(col, type))
        ShowFrequencyRefusal();
    // Runs even after a refusal, so the view is refreshed.
    RecalcAll();
}

void CStatDataGrid::EditColumnTitle(int col) {
    if (!m_data || col < 0 || col >= QvStatGridSheet::Columns)
        return;
    CColumnTitleDlg dlg(this);
    dlg.m_strTitle = m_data->columns[size_t(col)].name;
    // The name changes only on OK, and this change is never recorded for undo.
    if (dlg.DoModal() != IDOK)
        return;
    m_data->columns[size_t(col)].name = dlg.m_strTitle;
    m_model->Refresh();
}

// --- Formulas ------------------------------------------------------------------------

void CStatDataGrid::EditColumnFormula(int gridRow, int gridCol) {
    if (!m_data)
        return;
    CommitCellEdit();
    // Example: gridCol FixedCols + 2 gives column 2, shown as "C =".
    const int col = gridRow == 0 && gridCol == 0 ? m_nContextCol : gridCol - FixedCols;
    if (col < 0 || col >= QvStatGridSheet::Columns)
        return;
    QvStatColumn& column = m_data->columns[size_t(col)];
    CColumnFormulaDlg dlg(this);
    dlg.m_strCaption = Letter(col) + QStringLiteral(" =");
    // The box starts ticked when the column already follows a formula.
    dlg.m_nFormulaColumn = m_sheet->IsFormulaColumn(col);
    dlg.m_strFormula = column.formula;
    // A formula the column cannot take is refused in the dialog, which
    // stays open.
    dlg.m_refuse = [this, col](const QString& text, bool formulaColumn) {
        return m_sheet->FormulaRefusal(col, text, formulaColumn);
    };
    if (dlg.DoModal() != IDOK)
        return;
    const QString formula = dlg.m_strEvaluable;
    QvStatGridSheet::FillColumn(*m_data, col, formula);
    BeginRecord();
    // Shown inside a record, so each cell the fill changed can be undone. The type changes below
    // are not recorded.
    m_sheet->ShowAll();
    EndRecord();
    m_sheet->StoreColumn(col);
    const bool classes =
        column.type == QvStatColumn::Group && QvStatGridSheet::MakesClasses(formula);
    // Ticked, the column keeps the evaluable text as its formula and, unless it is a class table,
    // becomes a formula column. Unticked, a formula column becomes data, and any other column that
    // still follows a formula drops it.
    if (dlg.m_nFormulaColumn) {
        // A class table stays a group column, for its statistics.
        if (!classes)
            m_sheet->SetColumnType(col, QvStatColumn::Formula, false);
        column.formula = formula;
    } else if (column.type == QvStatColumn::Formula) {
        // Its old formula would overwrite the values just filled.
        m_sheet->SetColumnType(col, QvStatColumn::Data, false);
    } else if (m_sheet->IsFormulaColumn(col)) {
        // A class table keeps the values just filled, no longer its formula.
        column.formula.clear();
    }
    RecalcAll();
}

void CStatDataGrid::FillColumnFromFormula(int col, const QString& formula) {
    if (!m_data || formula.isEmpty() || col < 0 || col >= QvStatGridSheet::Columns)
        return;
    CommitCellEdit();
    // A formula that does not read fills nothing: the column keeps its
    // values, its type and its formula.
    // Its old formula would overwrite the values just filled, and so would
    // that of the column BIDATAGEN puts its y values in.
    QvStatFormula read;
    read.SetText(formula);
    // Compiled only to find the column BIDATAGEN writes its y values into, its first argument.
    read.Compile();
    std::vector<int> filled;
    // Example: filling column 0 with a BIDATAGEN formula whose first argument names B gives {0,
    // 1}. Any value outside the columns is skipped.
    for (int c : {col, read.ArgumentColumn(StatBiDataGen, 0)})
        if (c >= 0 && c < QvStatGridSheet::Columns)
            filled.push_back(c);
    // The formula columns among them are noted before the fill, while their type and formula are
    // still the old ones.
    std::vector<int> formulaColumns;
    for (int c : filled)
        if (m_sheet->IsFormulaColumn(c))
            formulaColumns.push_back(c);
    // A failed fill returns before any record is opened, so nothing is undone or recomputed.
    if (!QvStatGridSheet::FillColumn(*m_data, col, formula))
        return;
    BeginRecord();
    // Undone after the cells' texts: the column is given back whole, its
    // type and formula with its values, and follows its data again.
    for (int c : formulaColumns) {
        const QvStatColumn& column = m_data->columns[size_t(c)];
        m_undo->AddAction(std::make_unique<QvGridColumnUndoItem>(c, column.type, column.formula));
    }
    m_sheet->ShowAll();
    EndRecord();
    // Filled formula columns become data columns after their values are stored, so a recompute
    // keeps those values.
    for (int c : filled) {
        m_sheet->StoreColumn(c);
        if (std::find(formulaColumns.begin(), formulaColumns.end(), c) != formulaColumns.end())
            m_sheet->SetColumnType(c, QvStatColumn::Data, false);
    }
    RecalcAll();
}

// --- Clipboard and undo --------------------------------------------------------------

void CStatDataGrid::CopySelection() {
    // Copies the selection's texts as the sheet arranges them; CopySelectionAsRows asks for rows
    // instead.
    QGuiApplication::clipboard()->setText(m_sheet->CopyText(Selection()));
}

void CStatDataGrid::CopySelectionAsRows() {
    QGuiApplication::clipboard()->setText(m_sheet->CopyText(Selection(), true));
}

void CStatDataGrid::CutSelection() {
    if (!m_data)
        return;
    CommitCellEdit();
    BeginRecord();
    // The cleared cells are recorded before the full recompute, and the text reaches the clipboard
    // last.
    const QString text = m_sheet->Cut(Selection());
    EndRecord();
    RecalcAll();
    QGuiApplication::clipboard()->setText(text);
}

void CStatDataGrid::PasteFromDataObject() {
    PasteText(QGuiApplication::clipboard()->text());
}

void CStatDataGrid::PasteText(const QString& text) {
    if (!m_data || text.isEmpty())
        return;
    CommitCellEdit();
    // Pasted numbers are read with the user's decimal mark.
    const char point = TheSettings().m_EquationDefaults.DecimalPoint.GetValue();
    // Values pasted where a table writes its counts would be lost at once.
    if (const QString refusal = m_sheet->PasteRefusal(CurrentRow(), CurrentCol(), text, point);
        !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_ICONEXCLAMATION);
        return;
    }
    BeginRecord();
    // The paste starts at the current cell.
    m_sheet->Paste(CurrentRow(), CurrentCol(), text, point);
    EndRecord();
    RecalcAll();
}

void CStatDataGrid::ClearSelection() {
    if (!m_data)
        return;
    CommitCellEdit();
    BeginRecord();
    m_sheet->Clear(Selection());
    EndRecord();
    m_editor->clear();
    RecalcAll();
}

void CStatDataGrid::UndoLast() {
    if (!m_data)
        return;
    // Anything but Ok from BeginUndo leaves the grid as it is.
    if (m_undo->BeginUndo() != QvUndoManager::Ok)
        return;
    // Items are popped until none is left. Column items restore a column's type and formula; all
    // other items restore cell texts.
    while (QvUndoItem* item = m_undo->PopUndo()) {
        if (const auto* column = dynamic_cast<QvGridColumnUndoItem*>(item)) {
            QvStatColumn& restored = m_data->columns[size_t(column->col)];
            restored.type = column->type;
            restored.formula = column->formula;
            m_sheet->StoreColumn(column->col);
            continue;
        }
        // The only other item kind this grid adds is QvGridUndoItem.
        const auto* cell = static_cast<QvGridUndoItem*>(item);
        // Undo items hold grid coordinates, so the fixed rows and columns are taken off again.
        const int row = cell->row - FixedRows, col = cell->col - FixedCols;
        m_sheet->SetText(row, col, cell->text);
        m_sheet->StoreCell(row, col);
    }
    m_undo->EndUndo();
    // Any open edit is dropped, not committed, and everything is recomputed from the restored
    // texts.
    m_bEditing = false;
    m_editor->clear();
    m_editor->hide();
    RecalcAll();
}
