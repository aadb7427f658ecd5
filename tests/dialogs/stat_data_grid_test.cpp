// The statistics data grid in a test window: its layout, typing and the
// editor's keys, the column popup and type row, the clipboard and Ctrl+Z,
// and the formula dialog opened with "=".
#include "common/test_support.h"
#include "dialogs/stat_column_dlg.h"
#include "dialogs/stat_data_grid.h"
#include "document/undo_manager.h"
#include "graph_dialog_test_support.h"
#include "platform/crt_random.h"
#include "settings/settings.h"
#include "statgraphs/drawers/stat_graph_histo.h"
#include "statistics/stat_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr double E = QvStatEmpty;
constexpr int A = 0, B = 1, C = 2;

class StatDataGrid : public ::testing::Test {
protected:
    void SetUp() override {
        TheSettings().Load();
        grid = std::make_unique<CStatDataGrid>();
        grid->SetData(data.get());
        grid->resize(640, 400);
        grid->show();
        grid->Init();
        QApplication::setActiveWindow(grid.get());
        grid->setFocus();
    }
    void TearDown() override {
        SetModalDialogHandler({});
        grid.reset();
    }

    const QvStatCell& Cell(int row, int col) {
        return data->columns[size_t(col)].Cell(size_t(row));
    }
    // Types into the current cell and presses Enter in the editor.
    void Type(const char* text) {
        QTest::keyClicks(grid.get(), QString::fromLatin1(text).left(1));
        ASSERT_TRUE(grid->IsEditing());
        QTest::keyClicks(grid->CellEditor(), QString::fromLatin1(text).mid(1));
        QTest::keyClick(grid->CellEditor(), Qt::Key_Return);
    }
    void CtrlKey(Qt::Key key) { QTest::keyClick(grid.get(), key, Qt::ControlModifier); }
    // "=" on column `col` with the formula typed and Formula Column
    // ticked, after checking what the dialog showed.
    void EnterFormula(int col, const char* formula) {
        grid->SetCurrentCell(0, col);
        SetModalDialogHandler([formula](CDialog& d) {
            auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
            f.m_editFormula->setText(QString::fromLatin1(formula));
            f.m_checkFormulaColumn->setChecked(true);
            f.OnOK();
        });
        QTest::keyClicks(grid.get(), QStringLiteral("="));
    }
    // "=" on column `col` with the formula typed and Formula Column ticked,
    // which the dialog refuses, staying open, and OK again after `retry`
    // (Cancel without one); how often the dialog opened.
    int EnterRefusedFormula(int col, const char* formula,
                            const std::function<void(CColumnFormulaDlg&)>& retry = {}) {
        int opened = 0;
        grid->SetCurrentCell(0, col);
        SetModalDialogHandler([&](CDialog& d) {
            auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
            ++opened;
            f.m_editFormula->setText(QString::fromLatin1(formula));
            f.m_checkFormulaColumn->setChecked(true);
            f.OnOK();
            EXPECT_EQ(f.ModalResult(), -1);
            if (!retry) {
                f.OnCancel();
                return;
            }
            retry(f);
            f.OnOK();
        });
        QTest::keyClicks(grid.get(), QStringLiteral("="));
        return opened;
    }
    // What "=" on column `col` shows: the formula as the column keeps it
    // (bracketed, in small letters), and whether Formula Column is ticked;
    // the dialog is cancelled.
    std::pair<QString, bool> ShownFormula(int col) {
        std::pair<QString, bool> shown;
        grid->SetCurrentCell(0, col);
        SetModalDialogHandler([&shown](CDialog& d) {
            auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
            shown = {f.m_editFormula->text(), f.m_checkFormulaColumn->isChecked()};
            f.OnCancel();
        });
        QTest::keyClicks(grid.get(), QStringLiteral("="));
        return shown;
    }
    static std::pair<QString, bool> Ticked(const char* formula) {
        return {QStringLiteral("(%1)").arg(QString::fromLatin1(formula).toLower()), true};
    }
    // The data set as a file keeps it, read back.
    static std::unique_ptr<QvStatData> SavedAndOpened(QvStatData& saved) {
        auto opened = std::make_unique<QvStatData>();
        Load(*opened, Store(saved));
        return opened;
    }
    QStringList MenuTexts(int col) {
        std::unique_ptr<QMenu> menu(grid->BuildContextMenu(col));
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    std::unique_ptr<QvStatData> data = std::make_unique<QvStatData>();
    std::unique_ptr<CStatDataGrid> grid;
};

TEST_F(StatDataGrid, LaysOutLettersTypeWordsAndRowNumbers) {
    EXPECT_EQ(grid->GridText(0, 1), QStringLiteral("A"));
    EXPECT_EQ(grid->GridText(0, 26), QStringLiteral("Z"));
    EXPECT_EQ(grid->GridText(1, 1), QStringLiteral("data"));
    EXPECT_EQ(grid->GridText(2, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->GridText(501, 0), QStringLiteral("500"));
    EXPECT_EQ(grid->Model()->rowCount(), 500);
    EXPECT_EQ(grid->Model()->columnCount(), 26);
    EXPECT_EQ(data->columns[C].symbol, QStringLiteral("C"));
    EXPECT_EQ(data->columns[C].columnNumber, 3);
    EXPECT_EQ(grid->CurrentRow(), 0);
    EXPECT_EQ(grid->CurrentCol(), 0);
    EXPECT_EQ(grid->font().pointSize(), 8);
}

TEST_F(StatDataGrid, LoadedDataShowsAndCannotBeUndoneAway) {
    auto loaded = std::make_unique<QvStatData>();
    loaded->columns[B].name = QStringLiteral("Height");
    loaded->columns[B].SetCell(0, {1.75, 1, QStringLiteral("1.75")});
    loaded->columns[C].type = QvStatColumn::Group;
    loaded->columns[C].SetCell(1, {10.0, 0, QStringLiteral("20")});
    CStatDataGrid other;
    other.SetData(loaded.get());
    other.Init();
    EXPECT_EQ(other.GridText(0, 2), QStringLiteral("Height - B"));
    EXPECT_EQ(other.GridText(2, 2), QStringLiteral("1.75"));
    EXPECT_EQ(other.GridText(3, 3), QStringLiteral("10-20"));
    EXPECT_EQ(other.GridText(1, 3), QStringLiteral("group"));
    EXPECT_EQ(other.UndoManager().CanUndo(), 0);
    other.UndoLast();
    EXPECT_EQ(loaded->columns[B].Cell(0).value, 1.75);
}

TEST_F(StatDataGrid, TypingFiveThenEnterStoresItAndCtrlZEmptiesTheCell) {
    Type("5");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GridText(2, 1), QStringLiteral("5"));
    EXPECT_EQ(Cell(0, A).value, 5.0);
    EXPECT_EQ(Cell(0, A).count, 1);
    EXPECT_EQ(grid->UndoManager().CanUndo(), 1);
    // Enter moved the current cell down.
    EXPECT_EQ(grid->CurrentRow(), 1);
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(grid->GridText(2, 1), QString());
    EXPECT_EQ(Cell(0, A).value, E);
    EXPECT_EQ(Cell(0, A).count, 0);
    EXPECT_EQ(grid->UndoManager().CanUndo(), 0);
}

TEST_F(StatDataGrid, EditorKeys) {
    // Tab commits and moves right; Enter on a cell edits its text with the
    // caret at the start; Escape drops what was typed and the cell keeps
    // its text.
    QTest::keyClicks(grid.get(), QStringLiteral("7"));
    QTest::keyClick(grid->CellEditor(), Qt::Key_Tab);
    EXPECT_EQ(Cell(0, A).value, 7.0);
    EXPECT_EQ(grid->CurrentCol(), 1);
    grid->SetCurrentCell(0, A);
    QTest::keyClick(grid.get(), Qt::Key_Return);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->CellEditor()->text(), QStringLiteral("7"));
    EXPECT_EQ(grid->CellEditor()->cursorPosition(), 0);
    QTest::keyClicks(grid->CellEditor(), QStringLiteral("1"));
    QTest::keyClick(grid->CellEditor(), Qt::Key_Return);
    EXPECT_EQ(Cell(0, A).value, 17.0);
    const int levels = grid->UndoManager().GetUndoCount();
    // Over the text, and into it after Enter.
    for (const Qt::Key first : {Qt::Key_9, Qt::Key_Return}) {
        const int typed = first;
        grid->SetCurrentCell(0, A);
        QTest::keyClick(grid.get(), first);
        ASSERT_TRUE(grid->IsEditing()) << typed;
        QTest::keyClicks(grid->CellEditor(), QStringLiteral("9"));
        QTest::keyClick(grid->CellEditor(), Qt::Key_Escape);
        EXPECT_FALSE(grid->IsEditing()) << typed;
        EXPECT_FALSE(grid->CellEditor()->isVisible()) << typed;
        EXPECT_TRUE(grid->hasFocus()) << typed;
        EXPECT_EQ(grid->GridText(2, 1), QStringLiteral("17")) << typed;
        EXPECT_EQ(Cell(0, A).value, 17.0) << typed;
    }
    EXPECT_EQ(grid->UndoManager().GetUndoCount(), levels);
    // Tab in the grid itself moves right, not out of it.
    QTest::keyClick(grid.get(), Qt::Key_Tab);
    EXPECT_EQ(grid->CurrentCol(), 1);
    EXPECT_TRUE(grid->hasFocus());
}

// Typing as a user does: cells clicked with the mouse, keys sent to
// whichever widget has the focus, values written by the names a user sees
// ("C1" is column C, row 1).
class StatDataGridTyping : public StatDataGrid {
protected:
    static std::pair<int, int> CellOf(const QString& name) {
        return {name.mid(1).toInt() - 1, name.at(0).toLatin1() - 'A'};
    }
    static QString NameOf(int row, int col) { return QChar(u'A' + col) + QString::number(row + 1); }
    // An empty grid of its own for each case of a table.
    void Fresh() {
        grid.reset();
        data = std::make_unique<QvStatData>();
        SetUp();
    }
    void Click(const QString& name) {
        const auto [row, col] = CellOf(name);
        grid->scrollTo(grid->Model()->index(row, col));
        const QRect cell = grid->visualRect(grid->Model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    // "5 Down 7 Enter": words are keys, anything else is typed a character
    // at a time; "click:E4" clicks a cell, "row:4" a row number.
    void Run(const QString& script) {
        for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
            static const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
                {"Down", {Qt::Key_Down, {}}},
                {"Up", {Qt::Key_Up, {}}},
                {"Tab", {Qt::Key_Tab, {}}},
                {"ShiftTab", {Qt::Key_Backtab, Qt::ShiftModifier}},
                {"Enter", {Qt::Key_Return, {}}},
                {"Esc", {Qt::Key_Escape, {}}},
                {"PgDn", {Qt::Key_PageDown, {}}},
                {"PgUp", {Qt::Key_PageUp, {}}},
                {"Undo", {Qt::Key_Z, Qt::ControlModifier}}};
            if (const auto k = keys.find(word); k != keys.end()) {
                Key(k->second.first, k->second.second);
            } else if (word.startsWith(QStringLiteral("click:"))) {
                Click(word.mid(6));
            } else if (word.startsWith(QStringLiteral("row:"))) {
                QHeaderView* rows = grid->verticalHeader();
                const int row = word.mid(4).toInt() - 1;
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                                  QPoint(rows->width() / 2, rows->sectionViewportPosition(row) +
                                                                rows->sectionSize(row) / 2));
            } else {
                for (const QChar c : word) {
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_NE(focus, nullptr);
                    QTest::keyClicks(focus, QString(c));
                }
            }
        }
    }
    // Every cell that holds a text, by name.
    std::map<QString, QString> Filled() {
        std::map<QString, QString> filled;
        for (int r = 0; r < QvStatGridSheet::Rows; ++r)
            for (int c = 0; c < QvStatGridSheet::Columns; ++c)
                if (const QString text = grid->Sheet().Text(r, c); !text.isEmpty())
                    filled[NameOf(r, c)] = text;
        return filled;
    }
};

// What is typed into a cell stays in that cell, however the edit ends:
// Down and Up end it there and move, as Enter and Tab do; Escape drops it;
// a click elsewhere ends it where it was typed.  Each Undo takes back one
// cell's edit.
TEST_F(StatDataGridTyping, EachValueStaysInTheCellItWasTypedIn) {
    const struct {
        const char* start;
        const char* script;
        std::map<QString, QString> cells;
        const char* current; // the cell current at the end
    } cases[] = {
        {"C1", "5 Down 7 Enter", {{"C1", "5"}, {"C2", "7"}}, "C3"},
        {"C1", "5 Down 7 Down 9 Up", {{"C1", "5"}, {"C2", "7"}, {"C3", "9"}}, "C2"},
        {"C3", "9 Up 8 Up 7 Enter", {{"C1", "7"}, {"C2", "8"}, {"C3", "9"}}, "C2"},
        {"C1", "5 Tab 7 Enter", {{"C1", "5"}, {"D1", "7"}}, "D2"},
        {"C1", "5 ShiftTab 7 Enter", {{"C1", "5"}, {"B1", "7"}}, "B2"},
        {"C1", "5 Down 7 Esc", {{"C1", "5"}}, "C2"},
        {"C1", "5 click:E4 7 Enter", {{"C1", "5"}, {"E4", "7"}}, "E5"},
        // A row number selects its row from column A.
        {"C1", "5 row:6 7 Enter", {{"C1", "5"}, {"A6", "7"}}, "A7"},
        {"C1", "5 Down 7 Enter Undo", {{"C1", "5"}}, "C3"},
        {"C1", "5 Down 7 Down 9 Up Undo", {{"C1", "5"}, {"C2", "7"}}, "C2"},
        {"C1", "5 Down 7 Down 9 Up Undo Undo Undo", {}, "C2"},
    };
    for (const auto& c : cases) {
        Fresh();
        Click(QString::fromLatin1(c.start));
        Run(QString::fromLatin1(c.script));
        EXPECT_EQ(Filled(), c.cells) << c.script;
        EXPECT_FALSE(grid->IsEditing()) << c.script;
        EXPECT_EQ(NameOf(grid->CurrentRow(), grid->CurrentCol()), QString::fromLatin1(c.current))
            << c.script;
        // The data set holds what the cells show.
        for (const auto& [name, text] : c.cells) {
            const auto [row, col] = CellOf(name);
            EXPECT_EQ(Cell(row, col).value, text.toDouble())
                << c.script << " " << name.toStdString();
        }
    }
}

// A column of 30 values typed with Down between them: 1 to 30 in C1 to C30,
// and one Undo takes back C30 alone.
TEST_F(StatDataGridTyping, AColumnTypedWithDownBetweenTheValues) {
    Click(QStringLiteral("C1"));
    std::map<QString, QString> typed;
    for (int i = 1; i <= 30; ++i) {
        Run(QString::number(i) + QStringLiteral(" Down"));
        typed[NameOf(i - 1, C)] = QString::number(i);
    }
    EXPECT_EQ(Filled(), typed);
    EXPECT_EQ(NameOf(grid->CurrentRow(), grid->CurrentCol()), QStringLiteral("C31"));
    EXPECT_EQ(data->columns[C].Stats().n, 30);
    Run(QStringLiteral("Undo"));
    typed.erase(QStringLiteral("C30"));
    EXPECT_EQ(Filled(), typed);
}

// Page Down and Page Up end the edit in its cell too, wherever the page
// takes the current cell.
TEST_F(StatDataGridTyping, PageKeysEndTheEditInItsCell) {
    Click(QStringLiteral("C1"));
    Run(QStringLiteral("5 PgDn"));
    const int paged = grid->CurrentRow();
    ASSERT_GT(paged, 1);
    EXPECT_EQ(Filled(), (std::map<QString, QString>{{"C1", "5"}}));
    Run(QStringLiteral("7 PgUp"));
    EXPECT_LT(grid->CurrentRow(), paged);
    EXPECT_EQ(Filled(), (std::map<QString, QString>{{"C1", "5"}, {NameOf(paged, C), "7"}}));
    Run(QStringLiteral("Undo"));
    EXPECT_EQ(Filled(), (std::map<QString, QString>{{"C1", "5"}}));
}

// Enter and Tab stay in the grid, and so does Escape in a cell being
// typed; Escape from the grid itself is the hosting dialog's and closes it.
TEST(StatDataGridHosted, EnterAndEscapeInACellStayInTheGridEscapeInTheGridClosesTheHost) {
    TheSettings().Load();
    auto data = std::make_unique<QvStatData>();
    QDialog host;
    auto* grid = new CStatDataGrid(&host);
    grid->SetData(data.get());
    host.resize(400, 300);
    grid->Init();
    const auto showHost = [&] {
        host.show();
        QApplication::setActiveWindow(&host);
        grid->setFocus();
    };
    showHost();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(grid->IsEditing());
    QTest::keyClicks(grid->CellEditor(), QStringLiteral("2"));
    QTest::keyClick(grid->CellEditor(), Qt::Key_Return);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(data->columns[0].Cell(0).value, 2.0);
    EXPECT_TRUE(grid->IsDirty());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus());

    QTest::keyClicks(grid, QStringLiteral("3"));
    ASSERT_TRUE(grid->IsEditing());
    QTest::keyClick(grid->CellEditor(), Qt::Key_Escape);
    EXPECT_TRUE(host.isVisible());
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GridText(3, 2), QString());
    EXPECT_EQ(data->columns[1].Cell(1).value, QvStatEmpty);
    EXPECT_EQ(data->columns[0].Cell(0).value, 2.0);

    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(host.isVisible());
}

// The clipboard commands of the cell popup and of the keys go to the host
// that takes them, and the grid does them itself only without one.
TEST_F(StatDataGrid, ClipboardCommandsGoThroughTheHost) {
    std::vector<UINT> sent;
    grid->SetEditCommandHandler([&](UINT id) {
        sent.push_back(id);
        return true;
    });
    QApplication::clipboard()->setText(QStringLiteral("8"));
    CtrlKey(Qt::Key_X);
    CtrlKey(Qt::Key_C);
    QTest::keyClick(grid.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    CtrlKey(Qt::Key_V);
    std::unique_ptr<QMenu> menu(grid->BuildCellMenu(A));
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() >= CStatDataGrid::ID_GRID_CUT &&
            action->data().toInt() <= CStatDataGrid::ID_GRID_PASTE)
            grid->OnCommand(action->data().toInt());
    const std::vector<UINT> each = {CStatDataGrid::ID_GRID_CUT, CStatDataGrid::ID_GRID_COPY,
                                    CStatDataGrid::ID_GRID_COPY_ROWS, CStatDataGrid::ID_GRID_PASTE};
    std::vector<UINT> twice = each;
    twice.insert(twice.end(), each.begin(), each.end());
    EXPECT_EQ(sent, twice);
    EXPECT_EQ(Cell(0, A).count, 0);

    grid->SetEditCommandHandler({});
    CtrlKey(Qt::Key_V);
    EXPECT_EQ(Cell(0, A).value, 8.0);
}

// A heading too wide for its column keeps its start and is cut at its end;
// the tooltip has the whole title.  One that fits shows whole.
TEST_F(StatDataGrid, LongHeadingsAreCutAtTheirEndWithTheTitleInATooltip) {
    data->columns[A].name = QStringLiteral("Heights of the pupils");
    data->columns[B].name = QStringLiteral("H");
    grid->Model()->Refresh();
    auto* header = static_cast<CStatGridHeader*>(grid->horizontalHeader());
    const QStringList cut = header->ShownText(A).split(QLatin1Char('\n'));
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[0].startsWith(QStringLiteral("He"))) << cut[0].toStdString();
    EXPECT_TRUE(cut[0].endsWith(QChar(0x2026))) << cut[0].toStdString();
    QFont bold = header->font();
    bold.setBold(true);
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(cut[0]), header->sectionSize(A));
    EXPECT_EQ(cut[1], QStringLiteral("data"));
    EXPECT_EQ(grid->Model()->headerData(A, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Heights of the pupils - A"));
    EXPECT_EQ(header->ShownText(B), QStringLiteral("H - B\ndata"));
}

TEST_F(StatDataGrid, PopupOffersFrequencyOnlyRightOfDataOrGroup) {
    const QStringList withFreq = {"Title",        "-",           "Set to data",    "Set to label",
                                  "Set to group", "Set to freq", "Set to formula", "-",
                                  "Formula"};
    QStringList withoutFreq = withFreq;
    withoutFreq.removeAll(QStringLiteral("Set to freq"));
    EXPECT_EQ(MenuTexts(A), withoutFreq);
    EXPECT_EQ(MenuTexts(B), withFreq);
    data->columns[A].type = QvStatColumn::Label;
    EXPECT_EQ(MenuTexts(B), withoutFreq);
    data->columns[A].type = QvStatColumn::Group;
    EXPECT_EQ(MenuTexts(B), withFreq);
}

TEST_F(StatDataGrid, SetToFreqOnColumnAIsRefusedWithTheMessage) {
    MessageRecorder messages;
    grid->BuildContextMenu(A)->deleteLater();
    grid->OnCommand(CStatDataGrid::ID_SETFREQ);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Column can only be set to a freqency column if it is to the right "
                             "of a data column"));
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(data->columns[A].type, QvStatColumn::Data);
    EXPECT_EQ(grid->GridText(1, 1), QStringLiteral("data"));
}

// A negative frequency typed into the grid is refused with a message saying
// why; the cell keeps its text and the data to its left its count.
TEST_F(StatDataGrid, NegativeFrequencyIsRefusedAndTheOldValueKept) {
    data->columns[B].type = QvStatColumn::Frequency;
    grid->Init();
    Type("12");
    grid->SetCurrentCell(0, B);
    Type("3");
    ASSERT_EQ(Cell(0, A).count, 3);
    const int undoLevels = grid->UndoManager().CanUndo();
    MessageRecorder messages;
    grid->SetCurrentCell(0, B);
    Type("-2");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("negative")));
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("3"));
    EXPECT_EQ(Cell(0, B).value, 3.0);
    EXPECT_EQ(Cell(0, A).count, 3);
    EXPECT_EQ(grid->UndoManager().CanUndo(), undoLevels);
}

TEST_F(StatDataGrid, ClickOnTheTypeRowStepsTheType) {
    QHeaderView* header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(B) + 10;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() - 3));
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Label);
    EXPECT_EQ(grid->GridText(1, 2), QStringLiteral("label"));
    // The title row does not step it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 2));
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Label);
}

TEST_F(StatDataGrid, CutAndPasteEachUndoWithOneCtrlZ) {
    grid->PasteText(QStringLiteral("1\t2\n3\t4"));
    EXPECT_EQ(Cell(1, B).value, 4.0);
    grid->SetCurrentCell(0, A);
    grid->selectionModel()->select(
        QItemSelection(grid->Model()->index(0, A), grid->Model()->index(1, B)),
        QItemSelectionModel::ClearAndSelect);
    CtrlKey(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4"));
    grid->CopySelectionAsRows();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\t3\n2\t4"));
    CtrlKey(Qt::Key_X);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4"));
    EXPECT_EQ(Cell(1, B).value, E);
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Cell(1, B).value, 4.0);
    EXPECT_EQ(grid->GridText(3, 2), QStringLiteral("4"));
    // Pasting over cells, then Ctrl+Z, brings the overwritten cells back.
    grid->SetCurrentCell(1, A);
    QGuiApplication::clipboard()->setText(QStringLiteral("8,,9"));
    CtrlKey(Qt::Key_V);
    EXPECT_EQ(Cell(1, A).value, 8.0);
    EXPECT_EQ(Cell(1, B).value, E);
    EXPECT_EQ(Cell(1, C).value, 9.0);
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Cell(1, A).value, 3.0);
    EXPECT_EQ(Cell(1, B).value, 4.0);
    EXPECT_EQ(Cell(1, C).value, E);
    // Delete clears the selection, and Ctrl+Z brings it back too.
    grid->SetCurrentCell(0, A);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(Cell(0, A).value, E);
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Cell(0, A).value, 1.0);
}

TEST_F(StatDataGrid, EqualsOpensTheFormulaDialogAndFillsTheColumn) {
    Type("3");
    Type("4.5");
    grid->SetCurrentCell(0, B);
    QString caption;
    SetModalDialogHandler([&caption](CDialog& d) {
        auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
        caption = f.m_staticCaption->text();
        f.m_editFormula->setText(QStringLiteral("a*2"));
        f.m_checkFormulaColumn->setChecked(true);
        f.OnOK();
    });
    QTest::keyClicks(grid.get(), QStringLiteral("="));
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(caption, QStringLiteral("B ="));
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Formula);
    EXPECT_EQ(data->columns[B].formula, QStringLiteral("a*2"));
    EXPECT_EQ(grid->GridText(1, 2), QStringLiteral("formula"));
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("6"));
    EXPECT_EQ(grid->GridText(3, 2), QStringLiteral("9"));
    // A formula column is not typed into; an edit of A is followed.
    QTest::keyClicks(grid.get(), QStringLiteral("7"));
    EXPECT_FALSE(grid->IsEditing());
    grid->SetCurrentCell(2, A);
    Type("10");
    EXPECT_EQ(grid->GridText(4, 2), QStringLiteral("20"));
    // Pasting into A recomputes B; Ctrl+Z takes the paste back.
    grid->SetCurrentCell(0, A);
    const int levels = grid->UndoManager().GetUndoCount();
    grid->PasteText(QStringLiteral("100\n200"));
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("200"));
    EXPECT_EQ(grid->GridText(3, 2), QStringLiteral("400"));
    CtrlKey(Qt::Key_Z);
    // Working B out again after the undo is no new level to undo: a
    // further Ctrl+Z goes on to the edit before.
    EXPECT_EQ(grid->UndoManager().GetUndoCount(), levels);
    EXPECT_EQ(grid->GridText(2, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("6"));
    EXPECT_EQ(grid->GridText(4, 2), QStringLiteral("20"));
}

// FISHER of values outside -1 to 1 has no value: those cells show "undef"
// and are no observations, after the grid has stored what it
// shows.  Python: (math.atanh(0.2) + math.atanh(0.7)) / 2.
TEST_F(StatDataGrid, FormulaCellsWithoutValueShowAsUndef) {
    grid->PasteText(QStringLiteral("0.2\n-1.5\n0.7\n2"));
    grid->SetCurrentCell(0, B);
    SetModalDialogHandler([](CDialog& d) {
        auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
        f.m_editFormula->setText(QStringLiteral("FISHER(A)"));
        f.m_checkFormulaColumn->setChecked(true);
        f.OnOK();
    });
    QTest::keyClicks(grid.get(), QStringLiteral("="));
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("0.2027325541"));
    EXPECT_EQ(grid->GridText(3, 2), QStringLiteral("undef"));
    EXPECT_EQ(grid->GridText(5, 2), QStringLiteral("undef"));
    const QvStatSummary& s = data->columns[B].Stats();
    EXPECT_EQ(s.n, 2);
    EXPECT_NEAR(s.mean, 0.5350165408740677, 1e-10); // ten digits shown and stored
    grid->Model()->Refresh();
    const QByteArray dir = qgetenv("LUMBREL_DIALOG_PNG");
    if (!dir.isEmpty())
        grid->grab().toImage().save(
            QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("stat_grid_undefined.png")));
}

TEST_F(StatDataGrid, UncheckingFormulaColumnKeepsTheFilledValues) {
    grid->PasteText(QStringLiteral("1\n2"));
    data->columns[B].type = QvStatColumn::Formula;
    data->columns[B].formula = QStringLiteral("A+1");
    SetModalDialogHandler([](CDialog& d) {
        auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
        EXPECT_TRUE(f.m_checkFormulaColumn->isChecked());
        EXPECT_EQ(f.m_editFormula->text(), QStringLiteral("A+1"));
        f.m_editFormula->setText(QStringLiteral("A*10"));
        f.m_checkFormulaColumn->setChecked(false);
        f.OnOK();
    });
    grid->EditColumnFormula(2, 2);
    EXPECT_EQ(Cell(1, B).value, 20.0);
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Data);
    EXPECT_EQ(grid->GridText(3, 2), QStringLiteral("20"));
}

// The bivariate generator's formula as its host hands it over: x into A,
// y into B, 30 rows, and one Ctrl+Z takes the x column back.
TEST_F(StatDataGrid, GeneratorFormulaFillsColumnsWithoutMakingAFormulaColumn) {
    grid->FillColumnFromFormula(A, QStringLiteral("BIDATAGEN(B,0,50,1,1,0,1,0.9,30)"));
    EXPECT_EQ(data->columns[A].type, QvStatColumn::Data);
    for (int r = 0; r < 30; ++r) {
        ASSERT_NE(Cell(r, A).value, E) << r;
        ASSERT_NE(Cell(r, B).value, E) << r;
        ASSERT_EQ(grid->GridText(r + 2, 1).toDouble(), Cell(r, A).value);
    }
    EXPECT_EQ(Cell(30, A).value, E);
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Cell(0, A).value, E);
    EXPECT_EQ(grid->GridText(2, 1), QString());
}

// Bivariate data whose y column held the formula A*2: the column takes the
// y values the generator makes for the seed in an empty sheet, as the x
// column takes the x values, and both keep them through the next edit.
// One Ctrl+Z gives both their texts back.
TEST_F(StatDataGrid, BivariateYValuesTakeThePlaceOfTheFormulaInTheirColumn) {
    const QString formula = QStringLiteral("BIDATAGEN(B,0,50,1,1,0,1,0.9,30)");
    auto empty = std::make_unique<QvStatData>();
    CrtSrand(7);
    ASSERT_TRUE(QvStatGridSheet::FillColumn(*empty, C, formula));

    grid->PasteText(QStringLiteral("4\n5\n6"));
    EnterFormula(B, "A*2");
    ASSERT_EQ(Cell(2, B).value, 12.0);
    CrtSrand(7);
    grid->FillColumnFromFormula(C, formula);
    auto expectGenerated = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int r = 0; r < 31; ++r) {
            ASSERT_EQ(Cell(r, C).value, empty->columns[C].Cell(size_t(r)).value) << r;
            ASSERT_EQ(Cell(r, B).value, empty->columns[B].Cell(size_t(r)).value) << r;
        }
        EXPECT_EQ(data->columns[B].type, QvStatColumn::Data);
        EXPECT_EQ(data->columns[C].type, QvStatColumn::Data);
    };
    expectGenerated("filled");
    EXPECT_EQ(Cell(29, B).count, 1);
    EXPECT_EQ(Cell(30, B).value, E);

    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Cell(0, C).value, E);
    EXPECT_EQ(Cell(2, B).value, 12.0);
    EXPECT_EQ(Cell(3, B).value, E);

    CrtSrand(7);
    grid->FillColumnFromFormula(C, formula);
    grid->SetCurrentCell(0, A);
    Type("9");
    expectGenerated("after an edit of A");
}

// G = 2*C ticked over C = 1, 2, 3; Random Integers filled into G as the
// generator hands them over, then Ctrl+Z: G is the formula column 2*C
// again, with its values, and follows C: 5 typed into C1 gives G1 = 10 (by
// hand).  The same for the column BIDATAGEN puts its y values in: B = A*2
// comes back and follows A.  Before, Ctrl+Z gave back the values under
// "data", and G1 stayed 2.
TEST_F(StatDataGrid, UndoingAFillGivesAFormulaColumnBackWhole) {
    constexpr int D = 3, G = 6;
    grid->PasteText(QStringLiteral("4\t\t1\n5\t\t2\n6\t\t3"));
    EnterFormula(G, "2*C");
    EnterFormula(B, "A*2");
    ASSERT_EQ(Cell(0, G).value, 2.0);
    struct Fill {
        int col;
        const char* formula;
        int formulaCol;
    };
    const Fill fills[] = {{G, "randbetween(1,10,5)", G},
                          {D, "bidatagen(B,0,50,1,1,0,1,0.9,30)", B}};
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.formula);
        QvStatColumn& column = data->columns[size_t(f.formulaCol)];
        const QString formula = column.formula;
        grid->FillColumnFromFormula(f.col, QString::fromLatin1(f.formula));
        ASSERT_EQ(column.type, QvStatColumn::Data);
        ASSERT_NE(Cell(4, f.formulaCol).value, E);
        CtrlKey(Qt::Key_Z);
        EXPECT_EQ(column.type, QvStatColumn::Formula);
        EXPECT_EQ(column.formula, formula);
        EXPECT_EQ(grid->GridText(1, f.formulaCol + 1), QStringLiteral("formula"));
        EXPECT_EQ(Cell(3, f.formulaCol).value, E);
    }
    grid->SetCurrentCell(0, C);
    Type("5");
    EXPECT_EQ(Cell(0, G).value, 10.0);
    EXPECT_EQ(Cell(1, G).value, 4.0);
    grid->SetCurrentCell(0, A);
    Type("9");
    EXPECT_EQ(Cell(0, B).value, 18.0);
    EXPECT_EQ(Cell(2, B).value, 12.0);
}

// A class formula whose classes could not hold every value is refused in
// the formula dialog, which says why and stays open; once taken, a value
// typed later that the classes cannot hold empties the class column and
// says why.  By hand: GROUPW(A,5) over 27, 52 and 5000 starts at 22.5 and
// needs (5000 - 22.5) / 5 = 995.5, so 996 classes; GROUPW(A,50) starts at
// -25, and 50000 needs (50000 + 25) / 50 = 1000.5, so 1001.
TEST_F(StatDataGrid, ClassesThatCannotHoldEveryValueAreRefusedWithTheReason) {
    grid->PasteText(QStringLiteral("27\n52\n5000"));
    MessageRecorder messages;
    EXPECT_EQ(EnterRefusedFormula(B, "GROUPW(A,5)",
                                  [](CColumnFormulaDlg& f) {
                                      f.m_editFormula->setText(QStringLiteral("GROUPW(A,50)"));
                                  }),
              1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Column A needs 996 classes 5 wide, from 22.5 to 5002.5, and a column "
                             "holds 500: choose a wider class width."));
    EXPECT_EQ(data->columns[B].formula, QStringLiteral("(groupw(a,50))"));
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("-25-25"));
    EXPECT_EQ(data->columns[B].Stats().n, 3);

    grid->SetCurrentCell(3, A);
    Type("50000");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text,
              QStringLiteral("Column B holds no classes now. Column A needs 1001 classes 50 wide, "
                             "from -25 to 50025, and a column holds 500: choose a wider class "
                             "width."));
    EXPECT_EQ(grid->GridText(2, 2), QString());
    EXPECT_EQ(data->columns[B].Stats().n, 0);
    EXPECT_EQ(Cell(3, A).value, 50000.0);
}

// A frequency or class table entered through "=" stands for the six
// observations 1, 1, 2, 3, 3, 3 after a value typed in another column and
// after every formula is worked out again; "=" shows its formula with
// Formula Column ticked.  Python's fractions and statistics: mean 13/6,
// median 2.5.
TEST_F(StatDataGrid, TablesMadeByFormulasKeepTheirCountsAfterAnyEdit) {
    grid->PasteText(QStringLiteral("1\n1\n2\n3\n3\n3"));
    for (const char* formula : {"FREQTABLE(A)", "CUMFREQTABLE(A)", "GROUPN(A,3)"}) {
        SCOPED_TRACE(formula);
        EnterFormula(B, formula);
        auto expectSix = [&](const char* when) {
            SCOPED_TRACE(when);
            const QvStatSummary& s = data->columns[B].Stats();
            EXPECT_EQ(s.n, 6);
            EXPECT_DOUBLE_EQ(s.mean, 13.0 / 6);
            EXPECT_DOUBLE_EQ(s.median, 2.5);
        };
        expectSix("entered");
        grid->SetCurrentCell(20, 5);
        Type("7");
        expectSix("after an edit in F");
        // A paste works every formula out again.
        grid->SetCurrentCell(21, 6);
        grid->PasteText(QStringLiteral("8"));
        expectSix("after every formula");
        EXPECT_EQ(ShownFormula(B), Ticked(formula));
    }
}

// GROUPW(A,2) over 15 values: the classes and their counts from the
// moment the formula is entered, the histogram's bars of 0, 5, 8 and 2
// (R: hist(v, breaks = c(1, 3, 5, 7, 9), right = FALSE)$counts, and by
// hand); the table follows A, stays a group column, shows its formula
// ticked, and does so again once saved and opened.  With 60 for 3, by
// hand: classes of 2 from floor(3.5 / 2) * 2 - 1 = 1 while a lower bound is
// below 60, the 30th 59-61 holding the 60.
TEST_F(StatDataGrid, ClassTableFollowsItsDataFromTheMomentItIsEntered) {
    grid->PasteText(QStringLiteral("3\n3.5\n4\n4\n4.5\n5\n5\n5.5\n6\n6\n6\n6.5\n6.5\n7\n8.5"));
    EnterFormula(B, "GROUPW(A,2)");
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Group);
    EXPECT_EQ(grid->GridText(1, 2), QStringLiteral("group"));
    data->properties.dc[0] = B;
    data->properties.dc[1] = -1;
    const QvHistoPlan plan = QvPlanHistogram(*data);
    ASSERT_EQ(plan.seriesCount, 1);
    EXPECT_EQ(plan.series[0].n, 15);
    QvHistoBar bars[QvStatColumn::Rows];
    const int count = QvHistoBars(plan.series[0], 0, false, bars);
    std::map<double, double> heights;
    for (int i = 0; i < count; ++i)
        heights[bars[i].lower] += bars[i].length;
    EXPECT_EQ(heights[1.0], 0.0);
    EXPECT_EQ(heights[3.0], 5.0);
    EXPECT_EQ(heights[5.0], 8.0);
    EXPECT_EQ(heights[7.0], 2.0);

    grid->SetCurrentCell(0, A);
    Type("60");
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("1-3"));
    EXPECT_EQ(grid->GridText(31, 2), QStringLiteral("59-61"));
    EXPECT_EQ(grid->GridText(31, 3), QStringLiteral("1"));
    EXPECT_EQ(data->columns[B].Stats().n, 15);
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Group);
    EXPECT_EQ(ShownFormula(B), Ticked("GROUPW(A,2)"));

    // Saved and opened in a grid of its own: A1 back to 3.
    auto opened = SavedAndOpened(*data);
    data = std::move(opened);
    grid->SetData(data.get());
    grid->Init();
    EXPECT_EQ(ShownFormula(B), Ticked("GROUPW(A,2)"));
    grid->SetCurrentCell(0, A);
    Type("3");
    EXPECT_EQ(grid->GridText(2, 2), QStringLiteral("1-3"));
    EXPECT_EQ(grid->GridText(6, 2), QString());
    EXPECT_EQ(grid->GridText(5, 3), QStringLiteral("2"));
    EXPECT_EQ(data->columns[B].Stats().n, 15);
}

// "=" on B with B+1 and Formula Column ticked, over A = 3, 5, 7, 9, 11 and
// B = 1 to 5: refused, saying why, the dialog open; unticked, the formula
// fills B once (2 to 6, by hand) with plain values, which Delete on two
// empty cells of A leaves as they are.  Before, the ticked formula was
// taken and B climbed by 2 at every OK and Delete.  B = C+1 with C = B+1
// the same way, naming C.
TEST_F(StatDataGrid, AFormulaColumnReadingItsOwnValuesIsRefusedAndUntickedFillsOnce) {
    grid->PasteText(QStringLiteral("3\t1\n5\t2\n7\t3\n9\t4\n11\t5"));
    MessageRecorder messages;
    EXPECT_EQ(
        EnterRefusedFormula(
            B, "B+1", [](CColumnFormulaDlg& f) { f.m_checkFormulaColumn->setChecked(false); }),
        1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Column B reads its own values, so as a formula column it would "
                             "change them every time the formulas are worked out: untick Formula "
                             "Column to fill it once."));
    auto expectB = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(Cell(r, B).value, r + 2.0) << r;
        EXPECT_EQ(data->columns[B].type, QvStatColumn::Data);
    };
    expectB("filled once");
    grid->SetCurrentCell(6, A);
    grid->selectionModel()->select(
        QItemSelection(grid->Model()->index(6, A), grid->Model()->index(7, A)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    expectB("after Delete in A");

    EnterFormula(C, "B+1");
    ASSERT_EQ(Cell(0, C).value, 3.0);
    EnterFormula(B, "C+1");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(messages.messages[1].text.startsWith(
        QStringLiteral("Column B reads its own values through column C, ")));
    expectB("C+1 refused");
    EXPECT_EQ(Cell(0, C).value, 3.0);
}

// D = FREQTABLE(A) over 1, 1, 2, 3, 3, 3 writes its counts into E; D*10
// put into E as a formula column is refused, saying why, and D stands for
// the same six observations once saved and opened.  Python's fractions:
// mean 13/6.  Before, E showed 10, 20, 30 under "freq", and the opened
// drawing counted 60 observations of mean 7/3.
TEST_F(StatDataGrid, AFormulaInATablesCountColumnIsRefusedAndTheCountsSurviveASave) {
    constexpr int D = 3, E_ = 4;
    grid->PasteText(QStringLiteral("1\n1\n2\n3\n3\n3"));
    EnterFormula(D, "FREQTABLE(A)");
    const QvStatSummary& before = data->columns[D].Stats();
    ASSERT_EQ(before.n, 6);
    ASSERT_DOUBLE_EQ(before.mean, 13.0 / 6);
    MessageRecorder messages;
    EnterFormula(E_, "D*10");
    auto opened = SavedAndOpened(*data);
    const QvStatSummary& after = opened->columns[D].Stats();
    EXPECT_EQ(after.n, 6);
    EXPECT_DOUBLE_EQ(after.mean, 13.0 / 6);

    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Column E holds the counts of the table in column D, which its "
                             "formula writes there every time: put this formula in another "
                             "column."));
    EXPECT_EQ(data->columns[E_].type, QvStatColumn::Frequency);
    EXPECT_EQ(grid->GridText(2, 5), QStringLiteral("2"));
}

// A = 1, 2, 2, 3 beside the teacher's data in D (10 to 50): each table
// formula put into C would write its counts into D (CUMFREQTABLE into D
// and E), so the dialog refuses it naming D and stays open, and D keeps its
// five values (n 5, mean 30 by hand).  Put into F, with G and H empty, each
// is taken, and so is the next over the counts the last one wrote.  The
// table's counts by hand: 1, 2, 1 for FREQTABLE.  Before, C's tables
// wrote 1, 2, 1 over D's 10, 20, 30 and took away its 40 and 50.
TEST_F(StatDataGrid, ATableNeverWritesItsCountsOverTheTeachersData) {
    constexpr int D = 3, F = 5, G = 6;
    grid->PasteText(QStringLiteral("1\t\t\t10\n2\t\t\t20\n2\t\t\t30\n3\t\t\t40\n\t\t\t50"));
    const char* tables[] = {"FREQTABLE(A)", "CUMFREQTABLE(A)", "GROUPW(A,1)", "GROUPN(A,2)"};
    for (const char* formula : tables) {
        SCOPED_TRACE(formula);
        MessageRecorder messages;
        EXPECT_EQ(EnterRefusedFormula(C, formula), 1);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text,
                  QStringLiteral("Column C's table would write its counts over the data in column "
                                 "D: put the table in another column, or empty column D first."));
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(Cell(r, D).value, 10.0 * (r + 1)) << r;
        EXPECT_EQ(data->columns[D].type, QvStatColumn::Data);
        EXPECT_EQ(data->columns[D].Stats().n, 5);
        EXPECT_DOUBLE_EQ(data->columns[D].Stats().mean, 30.0);
        EXPECT_EQ(data->columns[C].Stats().n, 0);
        EXPECT_TRUE(data->columns[C].formula.isEmpty());
    }
    for (int round = 0; round < 2; ++round)
        for (const char* formula : tables) {
            SCOPED_TRACE(formula);
            MessageRecorder messages;
            EnterFormula(F, formula);
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(ShownFormula(F), Ticked(formula));
            EXPECT_EQ(data->columns[F].Stats().n, 4);
            EXPECT_EQ(data->columns[G].type, QvStatColumn::Frequency);
        }
    EnterFormula(F, "FREQTABLE(A)");
    EXPECT_EQ(grid->GridText(2, G + 1), QStringLiteral("1"));
    EXPECT_EQ(grid->GridText(3, G + 1), QStringLiteral("2"));
    EXPECT_EQ(grid->GridText(4, G + 1), QStringLiteral("1"));
}

// B = FREQTABLE(A) writes its counts into C: a value typed or pasted into C
// would be written over at the next edit, so it is refused, saying why,
// and C keeps the counts (1, 2, 1 by hand).  Typing into C's empty rows
// below the counts is refused the same way; emptying a cell is not.
// Before, the typed 7 stood until the next edit put the count back.
TEST_F(StatDataGrid, AValueWhereATableWritesItsCountsIsRefused) {
    grid->PasteText(QStringLiteral("1\n2\n2\n3"));
    EnterFormula(B, "FREQTABLE(A)");
    ASSERT_EQ(grid->GridText(3, C + 1), QStringLiteral("2"));
    MessageRecorder messages;
    for (int row : {1, 6}) {
        SCOPED_TRACE(row);
        const QString before = grid->GridText(row + 2, C + 1);
        grid->SetCurrentCell(row, C);
        Type("7");
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.back().text,
                  QStringLiteral("Column C holds the counts of the table in column B, which its "
                                 "formula writes there every time: type this value in another "
                                 "column."));
        EXPECT_EQ(grid->GridText(row + 2, C + 1), before);
    }
    grid->SetCurrentCell(0, B);
    grid->PasteText(QStringLiteral("5\t6\n7\t8"));
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[2].text,
              QStringLiteral("Column C holds the counts of the table in column B, which its "
                             "formula writes there every time: paste these values into another "
                             "column."));
    EXPECT_EQ(grid->GridText(2, C + 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, A).value, 1.0);
    EXPECT_EQ(data->columns[B].Stats().n, 4);
    // A paste that leaves C alone, and Delete in C, are taken.
    grid->SetCurrentCell(4, A);
    grid->PasteText(QStringLiteral("3"));
    EXPECT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(grid->GridText(4, C + 1), QStringLiteral("2"));
    grid->SetCurrentCell(0, C);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(grid->GridText(2, C + 1), QStringLiteral("1"));
}

// B = FREQTABLE(A) over 1, 2, 2, 3, set to data, keeps its counts 1, 2, 1
// in C as B's frequencies; set to formula again it is taken, the counts it
// writes being those in C.  Once 99 is typed into C1, C holds the
// teacher's data: B set to formula by the popup, or stepped to it by clicks
// on its type word, is refused naming C, and C keeps the 99.  Before, B
// went back to formula and wrote 1 over the 99.
TEST_F(StatDataGrid, ATableMadeAFormulaColumnAgainNeverWritesOverData) {
    grid->PasteText(QStringLiteral("1\n2\n2\n3"));
    EnterFormula(B, "FREQTABLE(A)");
    auto setType = [&](int id) {
        delete grid->BuildContextMenu(B);
        grid->OnCommand(id);
    };
    MessageRecorder messages;
    setType(CStatDataGrid::ID_SETDATA);
    setType(CStatDataGrid::ID_SETFORMULA);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Formula);
    setType(CStatDataGrid::ID_SETDATA);
    grid->SetCurrentCell(0, C);
    Type("99");
    ASSERT_EQ(Cell(0, C).value, 99.0);
    const QString refusal =
        QStringLiteral("Column B's table would write its counts over the data in column C: put "
                       "the table in another column, or empty column C first.");
    setType(CStatDataGrid::ID_SETFORMULA);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, refusal);
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Data);
    for (int click = 0; click < 3; ++click)
        grid->StepColumnType(B);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text, refusal);
    EXPECT_EQ(data->columns[B].type, QvStatColumn::Group);
    EXPECT_EQ(Cell(0, C).value, 99.0);
    EXPECT_EQ(grid->GridText(2, C + 1), QStringLiteral("99"));
}

// D = a*2,5 made where the decimal mark is the comma, opened where it is the
// point: "=" on D shows the formula as made, set under the comma, and OK
// takes it as it is; typing 33 into A3 gives D3 = 82.5 (33 x 2.5 by hand).
// Before, OK refused it (\",\" not understood) and D3 stayed at 7.5.
TEST_F(StatDataGrid, AFormulaMadeUnderTheOtherMarkIsShownAndTakenAsMade) {
    constexpr int D = 3;
    const LocaleDecimalMark mark('.');
    grid->PasteText(QStringLiteral("1\n2\n3"));
    data->columns[D].type = QvStatColumn::Formula;
    data->columns[D].formula = QStringLiteral("a*2,5");
    for (int r = 0; r < 3; ++r)
        data->columns[D].SetCell(size_t(r), {2.5 * (r + 1), 1, {}});
    grid->Init();
    MessageRecorder messages;
    char previewMark = 0;
    grid->SetCurrentCell(0, D);
    SetModalDialogHandler([&](CDialog& d) {
        auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
        EXPECT_EQ(f.m_editFormula->text(), QStringLiteral("a*2,5"));
        EXPECT_TRUE(f.m_checkFormulaColumn->isChecked());
        previewMark = f.FormulaMark();
        f.OnOK();
        EXPECT_EQ(f.ModalResult(), IDOK);
    });
    QTest::keyClicks(grid.get(), QStringLiteral("="));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(previewMark, ',');
    EXPECT_EQ(data->columns[D].formula, QStringLiteral("a*2,5"));
    EXPECT_EQ(data->columns[D].type, QvStatColumn::Formula);
    grid->SetCurrentCell(2, A);
    Type("33");
    EXPECT_EQ(Cell(2, D).value, 82.5);
    EXPECT_EQ(grid->GridText(4, D + 1), QStringLiteral("82.5"));
    EXPECT_TRUE(messages.messages.empty());
}

// 520 lines pasted into row 1 keep the first 500 and say once that 20 were
// left out; a paste that fits says nothing.
TEST_F(StatDataGrid, APasteLongerThanTheGridSaysHowManyRowsWereLeftOut) {
    QStringList lines;
    for (int i = 1; i <= 520; ++i)
        lines << QString::number(i);
    MessageRecorder messages;
    grid->SetCurrentCell(0, A);
    grid->PasteText(lines.join(u'\n'));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("20 rows of the paste were left out: the grid holds 500 rows."));
    EXPECT_EQ(Cell(499, A).value, 500.0);
    EXPECT_EQ(data->columns[A].Stats().n, 500);
    grid->SetCurrentCell(0, B);
    grid->PasteText(lines.mid(0, 500).join(u'\n'));
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(Cell(499, B).value, 500.0);
}

TEST_F(StatDataGrid, TitleFromTheHeaderShowsNameAndLetter) {
    SetModalDialogHandler([](CDialog& d) {
        auto& t = dynamic_cast<CColumnTitleDlg&>(d);
        t.m_editTitle->setText(QStringLiteral("Height"));
        t.OnOK();
    });
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::RightButton, {},
                      QPoint(header->sectionViewportPosition(C) + 10, 2));
    EXPECT_EQ(data->columns[C].name, QStringLiteral("Height"));
    EXPECT_EQ(grid->GridText(0, 3), QStringLiteral("Height - C"));
}

TEST_F(StatDataGrid, DrawsHeadingsAndCells) {
    data->columns[A].name = QStringLiteral("Height");
    grid->PasteText(QStringLiteral("1.5\tx\n-2\t3/4"));
    grid->Sheet().SetToType(C, QvStatColumn::Group);
    grid->SetCurrentCell(0, C);
    grid->PasteText(QStringLiteral("10-20\n-5-0"));
    grid->Sheet().SetToType(3, QvStatColumn::Frequency);
    grid->SetCurrentCell(0, 3);
    grid->PasteText(QStringLiteral("3\n2"));
    grid->Sheet().SetToType(4, QvStatColumn::Formula);
    data->columns[4].formula = QStringLiteral("a*2");
    grid->Sheet().RecomputeAll();
    EXPECT_EQ(grid->GridText(3, 5), QStringLiteral("-4"));
    EXPECT_EQ(Cell(0, C).count, 3);
    grid->Model()->Refresh();
    const QImage picture = grid->grab().toImage();
    const QByteArray dir = qgetenv("LUMBREL_DIALOG_PNG");
    if (!dir.isEmpty())
        picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("stat_grid.png")));
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 500);
    EXPECT_EQ(grid->GridText(3, 3), QStringLiteral("-5-0"));
}

} // namespace
