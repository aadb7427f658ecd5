// The Statistics Graph Properties dialog on a graph of the drawing: what it
// opens showing, the graph type and data columns it stores, Swap Columns,
// Esc keeping the dialog open and the defaults alone, the close box and OK
// keeping what was typed, and Set Default.
#include "common/test_support.h"
#include "dialogs/stat_column_dlg.h"
#include "dialogs/stat_data_grid.h"
#include "dialogs/stat_graph_dlg.h"
#include "dialogs/stat_graph_type_pages.h"
#include "platform/archive.h"
#include "property_dialog_test_support.h"
#include "settings/stat_options.h"
#include "statgraphs/fig_stat.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace {

QByteArray RecordBytes(CObject& record) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    record.Serialize(ar);
    ar.Close();
    return bytes;
}

// Chooses an entry as the user does: the handlers hear only that.
void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
void Choose(QComboBox* combo, const QString& text) {
    Choose(combo, combo->findText(text));
}

// Keys to whatever has the focus, as a user's typing goes.
void Press(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, key);
}
void Type(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, c.toLatin1());
    }
}

// The dialog at its own size, written out for a look when
// LUMBREL_DIALOG_PNG names a folder.
void Shot(QWidget& dlg, const QString& name) {
    const QByteArray dir = qgetenv("LUMBREL_DIALOG_PNG");
    if (dir.isEmpty())
        return;
    dlg.show();
    dlg.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}

class StatGraphDialogTest : public PropertyDialogTest {
protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        graph =
            AddByClicks<QvFigStat>(QvFigStat::ToolId, {QvPoint(1000, 1000), QvPoint(25000, 20000)});
        ASSERT_TRUE(graph);
    }
    QvStatProperties& Options() { return graph->StatData()->m_data.properties; }
    const QvStatCell& Cell(int row, int col) {
        return graph->StatData()->m_data.columns[size_t(col)].Cell(size_t(row));
    }
    void SetCell(int row, int col, const QvStatCell& cell) {
        graph->StatData()->m_data.columns[size_t(col)].SetCell(size_t(row), cell);
    }
    bool Open(std::function<void(CStatGraphDlg&)> drive) {
        return RightClick<CStatGraphDlg>(inside, std::move(drive));
    }
    // Types into a data cell of the shown dialog, leaving the editor open.
    static void TypeInto(CStatGraphDlg& dlg, int row, int col, const QString& text) {
        dlg.show();
        CStatDataGrid* grid = dlg.m_grid;
        grid->setFocus();
        grid->SetCurrentCell(row, col);
        QTest::keyClicks(grid, text.left(1));
        ASSERT_TRUE(grid->IsEditing());
        QTest::keyClicks(grid->CellEditor(), text.mid(1));
    }

    const QvPoint inside{13000, 10000};
    QvFigStat* graph = nullptr;
};

TEST(StatGraphColumnText, NamesAColumnOrNone) {
    const struct {
        const char* text;
        int index;
    } cases[] = {{"row", 26}, {"None", -1}, {"b", 1}, {"", -1},    {"1x", -1},
                 {"[", -1},   {"Z", 25},    {"A", 0}, {"ROW", 26}, {"nONe", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(QvColumnIndexFromText(QString::fromLatin1(c.text)), c.index) << c.text;
}

// The lists, and the choices of a graph stored with the two-variable
// report, a power fit and a pie graph.
TEST_F(StatGraphDialogTest, OpensShowingTheGraphsChoices) {
    QvStatProperties& p = Options();
    p.OneVar = 0;
    p.RegType = 3;
    p.GraphType = 3;
    p.col1 = 26;
    p.col2 = 4;
    p.dc = {2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    p.OVCol = 7;
    p.OVType = 8;
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Statistics Graph Properties"));
        EXPECT_EQ(ItemTexts(dlg.m_comboGraphType),
                  (QStringList{"Bar Graph", "Box Plot", "Column Graph", "Cumulative Frequency Plot",
                               "Dot Plot", "Frequency Polygon", "Histogram", "Line Graph",
                               "Pictogram", "Pie (Circle) Graph", "Residuals Graph",
                               "Scatter Graph", "Stem & Leaf Plot"}));
        EXPECT_EQ(dlg.m_comboData1->count(), 27);
        EXPECT_EQ(dlg.m_comboData1->itemText(26), QStringLiteral("Row"));
        EXPECT_EQ(dlg.m_comboData2->itemText(0), QStringLiteral("None"));
        EXPECT_EQ(dlg.m_comboData2->count(), 28);
        EXPECT_EQ(dlg.m_comboOVCol->count(), 26);
        EXPECT_EQ(dlg.m_comboOVType->count(), 9);

        EXPECT_EQ(dlg.m_tab->tabText(0), QStringLiteral("One Variable"));
        EXPECT_EQ(dlg.m_tab->tabText(1), QStringLiteral("Two Variable"));
        EXPECT_EQ(dlg.m_tab->currentIndex(), 1);
        EXPECT_TRUE(dlg.m_comboOVCol->isHidden());
        EXPECT_FALSE(dlg.m_buttonSwap->isHidden());
        EXPECT_EQ(dlg.m_comboRegression->currentText(), QStringLiteral("Power Regression"));
        EXPECT_EQ(dlg.m_comboGraphType->currentText(), QStringLiteral("Pie (Circle) Graph"));
        EXPECT_EQ(dlg.m_comboCol1->currentText(), QStringLiteral("Row"));
        EXPECT_EQ(dlg.m_comboCol2->currentText(), QStringLiteral("E"));
        EXPECT_EQ(dlg.m_comboData1->currentText(), QStringLiteral("C"));
        EXPECT_EQ(dlg.m_comboData2->currentText(), QStringLiteral("None"));
        EXPECT_EQ(dlg.m_comboOVCol->currentText(), QStringLiteral("H"));
        EXPECT_EQ(dlg.m_comboOVType->currentText(),
                  QStringLiteral("Measures of Central Tendency & Dispersion"));
        EXPECT_GE(dlg.m_nReportRefreshes, 1);

        // The tab sets the report kind from the page shown.
        dlg.m_tab->setCurrentIndex(0);
        EXPECT_EQ(dlg.Data().properties.OneVar, 1);
        EXPECT_FALSE(dlg.m_comboOVCol->isHidden());
        EXPECT_TRUE(dlg.m_buttonSwap->isHidden());
        dlg.m_tab->setCurrentIndex(0);
        EXPECT_EQ(dlg.Data().properties.OneVar, 1);
    }));
}

// Each entry names its type by the keyword rule, and each stored type
// selects its entry again; type 13 selects none.
TEST_F(StatGraphDialogTest, GraphTypesFromTheirEntriesAndBack) {
    const struct {
        const char* text;
        int type;
    } cases[] = {
        {"Bar Graph", 1},        {"Box Plot", 2},           {"Pie (Circle) Graph", 3},
        {"Line Graph", 4},       {"Scatter Graph", 5},      {"Dot Plot", 6},
        {"Stem & Leaf Plot", 7}, {"Histogram", 8},          {"Cumulative Frequency Plot", 9},
        {"Column Graph", 10},    {"Frequency Polygon", 11}, {"Residuals Graph", 12},
        {"Pictogram", 14}};
    for (const auto& c : cases)
        EXPECT_EQ(CStatGraphDlg::GraphTypeFromText(QString::fromLatin1(c.text), 99), c.type)
            << c.text;
    EXPECT_EQ(CStatGraphDlg::GraphTypeFromText(QStringLiteral("Nothing"), 13), 13);

    Options().GraphType = 13;
    ASSERT_TRUE(Open([&](CStatGraphDlg& dlg) {
        EXPECT_EQ(dlg.m_comboGraphType->currentIndex(), -1);
        for (const auto& c : cases) {
            const int entry = CStatGraphDlg::GraphTypeEntry(dlg.m_comboGraphType, c.type);
            ASSERT_GE(entry, 0) << c.type;
            EXPECT_EQ(dlg.m_comboGraphType->itemText(entry), QString::fromLatin1(c.text));
            Choose(dlg.m_comboGraphType, entry);
            EXPECT_EQ(dlg.Data().properties.GraphType, c.type) << c.text;
        }
        // The window's close button ends the dialog as OK does.
        dlg.show();
        dlg.close();
        EXPECT_EQ(dlg.ModalResult(), IDOK);
    }));
    EXPECT_EQ(Options().GraphType, 14);

    // A sorted drop-down combo: the entries in alphabetical order, and a
    // type's name typed into it picks that type without adding an entry.
    ASSERT_TRUE(Open([&](CStatGraphDlg& dlg) {
        QComboBox* box = dlg.m_comboGraphType;
        EXPECT_TRUE(box->isEditable());
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        QStringList sorted = entries;
        sorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(entries, sorted);
        EXPECT_EQ(entries.size(), 13);
        dlg.show();
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("Box Plot"));
        emit box->lineEdit()->editingFinished();
        EXPECT_EQ(dlg.Data().properties.GraphType, 2);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("Nothing"));
        emit box->lineEdit()->editingFinished();
        EXPECT_EQ(dlg.Data().properties.GraphType, 2);
        EXPECT_EQ(box->count(), 13);
    }));
}

// Regression entries store their fit models, and each model opens on its
// entry.
TEST_F(StatGraphDialogTest, RegressionEntriesAndFitModelsBothWays) {
    const struct {
        const char* text;
        int model;
    } cases[] = {{"Linear Regression", 1},
                 {"Quadratic Regression", 2},
                 {"Exponential Regression", 4},
                 {"Logarithmic Regression", 5},
                 {"Power Regression", 3},
                 {"Reciprocal Regression", 7},
                 {"Median Line", 6}};
    ASSERT_TRUE(Open([&](CStatGraphDlg& dlg) {
        EXPECT_EQ(dlg.m_comboRegression->count(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(dlg.m_comboRegression->itemText(i), QString::fromLatin1(cases[i].text));
            Choose(dlg.m_comboRegression, i);
            EXPECT_EQ(dlg.Data().properties.RegType, cases[i].model) << cases[i].text;
        }
    }));
    for (const auto& c : cases) {
        Options().RegType = c.model;
        ASSERT_TRUE(Open([&](CStatGraphDlg& dlg) {
            EXPECT_EQ(dlg.m_comboRegression->currentText(), QString::fromLatin1(c.text));
        }));
    }
}

// "None" leaves the graph one data column; Swap exchanges the report's
// columns and the set pairs of data columns only.
TEST_F(StatGraphDialogTest, NoneSecondColumnAndSwap) {
    Options().OneVar = 0;
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        Choose(dlg.m_comboData2, QStringLiteral("None"));
        EXPECT_EQ(dlg.Data().properties.dc[1], -1);
        Choose(dlg.m_comboData2, QStringLiteral("Row"));
        EXPECT_EQ(dlg.Data().properties.dc[1], 26);
        Choose(dlg.m_comboData1, QStringLiteral("D"));
        EXPECT_EQ(dlg.Data().properties.dc[0], 3);

        QvStatProperties& p = dlg.Data().properties;
        p.dc = {0, 1, -1, 5, 6, 7, -1, -1, 8, -1};
        Choose(dlg.m_comboCol1, 2);
        Choose(dlg.m_comboCol2, 9);
        const int refreshes = dlg.m_nReportRefreshes;
        dlg.m_buttonSwap->click();
        EXPECT_EQ(p.dc, (std::array<int, 10>{1, 0, -1, 5, 7, 6, -1, -1, 8, -1}));
        EXPECT_EQ(p.col1, 9);
        EXPECT_EQ(p.col2, 2);
        EXPECT_EQ(dlg.m_comboCol1->currentText(), QStringLiteral("J"));
        EXPECT_EQ(dlg.m_comboCol2->currentText(), QStringLiteral("C"));
        // The graph's column boxes show the swapped pair too.
        EXPECT_EQ(dlg.m_comboData1->currentText(), QStringLiteral("B"));
        EXPECT_EQ(dlg.m_comboData2->currentText(), QStringLiteral("A"));
        EXPECT_GT(dlg.m_nReportRefreshes, refreshes);
        dlg.accept();
    }));
    EXPECT_EQ(Options().dc[0], 1);
    EXPECT_EQ(Options().dc[1], 0);
    EXPECT_EQ(Options().col1, 9);
}

// A class set of 30 values and one more typed at A31 with the keyboard: Esc
// in the grid keeps the dialog open with everything typed and writes no
// setting; Esc in the next cell being typed drops only that text; the
// close box then ends the dialog as OK does, and one undo takes the whole
// run back.  n = 30 + 1 = 31, counted by hand.
TEST_F(StatGraphDialogTest, EscKeepsWhatWasTypedAndTheCloseBoxEndsAsOk) {
    QvStatProperties& p = Options();
    p.OneVar = 1;
    p.OVCol = 0;
    p.OVType = 0;
    for (int r = 0; r < 30; ++r)
        SetCell(r, 0, {double(r + 1), 1, {}});
    const QByteArray before = RecordBytes(*graph->StatData());
    const auto profileBefore = ProfileEntries();
    const int levels = Levels();
    const QString n31 = QStringLiteral("n\t=\t31\n");
    ASSERT_TRUE(Open([&](CStatGraphDlg& dlg) {
        CStatDataGrid* grid = dlg.m_grid;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        grid->setFocus();
        grid->SetCurrentCell(0, 0);
        for (int r = 0; r < 30; ++r)
            Press(Qt::Key_Down);
        ASSERT_EQ(grid->CurrentRow(), 30);
        Type(QStringLiteral("150"));
        Press(Qt::Key_Return);
        EXPECT_TRUE(dlg.m_report->toPlainText().startsWith(n31));
        Choose(dlg.m_comboGraphType, QStringLiteral("Column Graph"));
        dlg.Data().properties.CustomColors[3] = 0x123456;

        grid->setFocus();
        ASSERT_FALSE(grid->IsEditing());
        Press(Qt::Key_Escape);
        ASSERT_EQ(dlg.ModalResult(), -1);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.Data().columns[0].Cell(30).value, 150.0);
        EXPECT_EQ(dlg.Data().properties.GraphType, 10);
        EXPECT_TRUE(dlg.m_report->toPlainText().startsWith(n31));
        EXPECT_TRUE(ChangedEntries(profileBefore, ProfileEntries()).isEmpty());

        Type(QStringLiteral("7"));
        ASSERT_TRUE(grid->IsEditing());
        Press(Qt::Key_Escape);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->GridText(31 + CStatDataGrid::FixedRows, CStatDataGrid::FixedCols),
                  QString());
        EXPECT_EQ(dlg.Data().columns[0].Cell(31).value, QvStatEmpty);
        Press(Qt::Key_Escape);
        ASSERT_EQ(dlg.ModalResult(), -1);
        EXPECT_EQ(grid->GridText(30 + CStatDataGrid::FixedRows, CStatDataGrid::FixedCols),
                  QStringLiteral("150"));

        dlg.close();
        EXPECT_EQ(dlg.ModalResult(), IDOK);
        EXPECT_FALSE(dlg.isVisible());
    }));
    const auto columnA = [&]() -> const QvStatColumn& {
        return graph->StatData()->m_data.columns[0];
    };
    EXPECT_EQ(columnA().Stats().n, 31);
    EXPECT_EQ(columnA().Cell(30).value, 150.0);
    EXPECT_EQ(columnA().Cell(31).value, QvStatEmpty);
    EXPECT_EQ(Options().GraphType, 10);
    // The close box keeps the custom colours as OK does, and nothing else.
    EXPECT_EQ(ChangedEntries(profileBefore, ProfileEntries()), QStringList{"CustomColor/3"});
    EXPECT_EQ(Levels(), levels + 1);
    doc->OnEditUndo();
    EXPECT_EQ(RecordBytes(*graph->StatData()), before);
    EXPECT_EQ(columnA().Stats().n, 30);
}

// A value typed and OK pressed in the cell is kept, the custom colours are
// written, and one undo takes the run back.
TEST_F(StatGraphDialogTest, OkKeepsTheCellBeingTyped) {
    const QByteArray before = RecordBytes(*graph->StatData());
    const auto profileBefore = ProfileEntries();
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        TypeInto(dlg, 2, 1, QStringLiteral("17.5"));
        dlg.Data().properties.CustomColors[3] = 0x123456;
        dlg.m_buttonOK->click();
        EXPECT_EQ(dlg.ModalResult(), IDOK);
    }));
    EXPECT_EQ(Cell(2, 1).value, 17.5);
    EXPECT_EQ(ChangedEntries(profileBefore, ProfileEntries()), QStringList{"CustomColor/3"});
    EXPECT_EQ(TheSettings().m_CustomColors[3].GetValue(), COLORREF(0x123456));
    doc->OnEditUndo();
    EXPECT_EQ(RecordBytes(*graph->StatData()), before);
}

// Esc keeps the dialog open wherever the focus is: in the grid, in each
// list, box and button, and in a cell being typed, where it drops that
// text only.  No setting is written, and OK then hands everything to the
// graph.
TEST_F(StatGraphDialogTest, EscKeepsTheDialogOpenFromEveryControl) {
    const auto profileBefore = ProfileEntries();
    QStringList names;
    ASSERT_TRUE(Open([&](CStatGraphDlg& dlg) {
        TypeInto(dlg, 0, 0, QStringLiteral("42"));
        QTest::keyClick(dlg.m_grid->CellEditor(), Qt::Key_Return);
        QApplication::setActiveWindow(&dlg);
        QList<QWidget*> controls;
        for (QWidget* w : dlg.findChildren<QWidget*>())
            if (w->isVisibleTo(&dlg) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                controls << w;
        ASSERT_GT(controls.size(), 10);
        for (QWidget* target : controls) {
            QString name = QString::fromLatin1(target->metaObject()->className());
            if (auto* button = qobject_cast<QAbstractButton*>(target))
                name += QLatin1Char(' ') + button->text();
            names << name;
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_EQ(dlg.ModalResult(), -1) << name.toStdString();
            EXPECT_TRUE(dlg.isVisible()) << name.toStdString();
        }
        TypeInto(dlg, 1, 0, QStringLiteral("9"));
        QTest::keyClick(dlg.m_grid->CellEditor(), Qt::Key_Escape);
        EXPECT_EQ(dlg.ModalResult(), -1);
        EXPECT_FALSE(dlg.m_grid->IsEditing());
        EXPECT_EQ(dlg.Data().columns[0].Cell(1).value, QvStatEmpty);
        EXPECT_EQ(dlg.Data().columns[0].Cell(0).value, 42.0);
        EXPECT_TRUE(ChangedEntries(profileBefore, ProfileEntries()).isEmpty());
        dlg.m_buttonOK->click();
    }));
    EXPECT_EQ(Cell(0, 0).value, 42.0);
    EXPECT_EQ(Cell(1, 0).value, QvStatEmpty);
    EXPECT_TRUE(ChangedEntries(profileBefore, ProfileEntries()).isEmpty());
}

// A column retitled, a column sorted into another, a cell cut and pasted
// and a value entered: Esc in the next cell being typed drops only that
// text, the dialog stays open, and OK hands everything else to the graph.
TEST_F(StatGraphDialogTest, EscInACellBeingTypedDropsOnlyThatText) {
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        CStatDataGrid* grid = dlg.m_grid;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        grid->setFocus();
        const ModalDialogHandler outer = SetModalDialogHandler([](CDialog& d) {
            if (auto* title = dynamic_cast<CColumnTitleDlg*>(&d)) {
                title->m_editTitle->setText(QStringLiteral("Height"));
                title->OnOK();
            } else if (auto* formula = dynamic_cast<CColumnFormulaDlg*>(&d)) {
                formula->m_editFormula->setText(QStringLiteral("SORTCOL(B)"));
                formula->m_checkFormulaColumn->setChecked(false);
                formula->OnOK();
            }
        });
        grid->EditColumnTitle(1);
        grid->SetCurrentCell(0, 1);
        grid->PasteText(QStringLiteral("3\n1\n2"));
        grid->SetCurrentCell(0, 2);
        QTest::keyClicks(grid, QStringLiteral("="));
        SetModalDialogHandler(outer);
        grid->SetCurrentCell(2, 1);
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        grid->SetCurrentCell(0, 3);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        TypeInto(dlg, 0, 0, QStringLiteral("5"));
        QTest::keyClick(grid->CellEditor(), Qt::Key_Return);
        ASSERT_EQ(grid->CurrentRow(), 1);
        QTest::keyClicks(grid, QStringLiteral("7"));
        ASSERT_TRUE(grid->IsEditing());
        QTest::keyClick(grid->CellEditor(), Qt::Key_Escape);
        EXPECT_EQ(dlg.ModalResult(), -1);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->GridText(3, 1), QString());
        EXPECT_EQ(grid->GridText(2, 1), QStringLiteral("5"));
        EXPECT_EQ(grid->GridText(0, 2), QStringLiteral("Height - B"));
        dlg.m_buttonOK->click();
        EXPECT_EQ(dlg.ModalResult(), IDOK);
    }));
    const QvStatData& data = graph->StatData()->m_data;
    EXPECT_EQ(data.columns[1].name, QStringLiteral("Height"));
    const struct {
        int row, col;
        double value;
    } cells[] = {{0, 0, 5.0}, {1, 0, QvStatEmpty}, {0, 1, 3.0}, {1, 1, 1.0}, {2, 1, QvStatEmpty},
                 {0, 2, 1.0}, {1, 2, 2.0},         {2, 2, 3.0}, {0, 3, 2.0}};
    for (const auto& c : cells)
        EXPECT_EQ(Cell(c.row, c.col).value, c.value) << c.row << ',' << c.col;
}

// The grid's popup offers the clipboard commands with their keys; the
// popup and the keys reach them through the dialog's forwarding: Copy As
// Rows puts a column on one line.
TEST_F(StatGraphDialogTest, GridPopupAndKeysGiveTheClipboardCommands) {
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        CStatDataGrid* grid = dlg.m_grid;
        std::unique_ptr<QMenu> menu(grid->BuildCellMenu(1));
        QStringList items;
        for (const QAction* action : menu->actions())
            items << (action->isSeparator()
                          ? QStringLiteral("-")
                          : action->text() + QLatin1Char('|') + action->shortcut().toString());
        ASSERT_GE(items.size(), 5);
        EXPECT_EQ(items.mid(0, 5), (QStringList{"Cut|Ctrl+X", "Copy|Ctrl+C",
                                                "Copy As Rows|Ctrl+Shift+C", "Paste|Ctrl+V", "-"}));
        EXPECT_EQ(items.mid(5, 2), (QStringList{"Title|", "-"}));
        const auto command = [&](const char* text) {
            for (const QAction* action : menu->actions())
                if (action->text() == QLatin1String(text))
                    grid->OnCommand(action->data().toInt());
        };

        dlg.show();
        QApplication::setActiveWindow(&dlg);
        grid->setFocus();
        grid->SetCurrentCell(0, 0);
        QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4"));
        command("Paste");
        EXPECT_EQ(dlg.Data().columns[1].Cell(1).value, 4.0);
        grid->selectionModel()->select(
            QItemSelection(grid->Model()->index(0, 0), grid->Model()->index(1, 1)),
            QItemSelectionModel::ClearAndSelect);
        command("Copy As Rows");
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t3\n2\t4"));
        command("Copy");
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4"));
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t3\n2\t4"));
        command("Cut");
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4"));
        EXPECT_EQ(dlg.Data().columns[0].Cell(0).count, 0);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(dlg.Data().columns[0].Cell(1).value, 3.0);
    }));
}

// The edit commands reach the grid: paste from the clipboard, copy to it;
// Copy Statistics copies the report.
TEST_F(StatGraphDialogTest, EditCommandsReachTheGrid) {
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        QApplication::clipboard()->setText(QStringLiteral("5\n6\n"));
        dlg.m_grid->SetCurrentCell(0, 2);
        EXPECT_TRUE(dlg.OnEditCommand(32916));
        EXPECT_EQ(dlg.Data().columns[2].Cell(0).value, 5.0);
        EXPECT_EQ(dlg.Data().columns[2].Cell(1).value, 6.0);
        QApplication::clipboard()->clear();
        dlg.m_grid->SetCurrentCell(1, 2);
        EXPECT_TRUE(dlg.OnEditCommand(ID_EDIT_COPY));
        EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("6"));
        EXPECT_FALSE(dlg.OnEditCommand(ID_EDIT_UNDO));

        // The report goes to the clipboard whole, and is rebuilt after.
        dlg.m_report->setPlainText(QStringLiteral("Mean\t5"));
        const int refreshes = dlg.m_nReportRefreshes;
        dlg.m_buttonCopy->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Mean\t5"));
        EXPECT_GT(dlg.m_nReportRefreshes, refreshes);
        dlg.accept();
    }));
    EXPECT_EQ(Cell(1, 2).value, 6.0);
}

// The report follows the choices: the one-variable report of the chosen
// column and kind, the two-variable report on the other tab with the
// regression entry of the stored model; Copy Statistics puts plain text
// (Unicode symbols, "\n" line ends) and formatted HTML on the clipboard.
TEST_F(StatGraphDialogTest, ShowsTheReportOfTheChoicesAndCopiesIt) {
    QvStatProperties& p = Options();
    p.OneVar = 1;
    p.OVCol = 1;
    p.OVType = 0;
    p.col1 = 0;
    p.col2 = 1;
    p.RegType = 1;
    const double xs[] = {1, 2, 3, 4, 5};
    const double ys[] = {2.1, 3.9, 6.2, 7.8, 10.1};
    for (int r = 0; r < 5; ++r) {
        SetCell(r, 0, {xs[r], 1, {}});
        SetCell(r, 1, {ys[r], 1, {}});
    }
    graph->StatData()->m_data.columns[1].name = QStringLiteral("Height");
    const BOOL savedSD = g_bShowSampleSD;
    g_bShowSampleSD = TRUE;
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        const QString summary = dlg.m_report->toPlainText();
        EXPECT_TRUE(summary.startsWith(QStringLiteral("Statistics for Height\n\nn\t=\t5\n"
                                                      "Mean\t=\t6.02\nσB\t=\t")))
            << summary.toStdString();
        EXPECT_EQ(dlg.m_report->tabStopDistance(),
                  CStatGraphDlg::ReportTabDistance(QFontMetricsF(CStatGraphDlg::ReportFont())));
        Shot(dlg, QStringLiteral("stat_graph_report_summary"));

        dlg.m_buttonCopy->click();
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_TRUE(copied);
        const QString plain = copied->text();
        EXPECT_TRUE(plain.startsWith(QStringLiteral("Statistics for Height\n")))
            << plain.toStdString();
        EXPECT_TRUE(plain.contains(QStringLiteral("σB\t=\t")));
        EXPECT_TRUE(plain.contains(QStringLiteral("ΣB²\t=\t220.91")));
        EXPECT_FALSE(plain.contains(u'\r'));
        EXPECT_FALSE(plain.contains(u'#'));
        EXPECT_TRUE(copied->hasHtml());
        // The smaller notes keep their size (raised and lowered runs take
        // theirs from being scripts).
        EXPECT_TRUE(copied->html().contains(QStringLiteral("font-size:7.5pt")));

        Choose(dlg.m_comboOVType, QStringLiteral("Measures of Central Tendency & Dispersion"));
        Shot(dlg, QStringLiteral("stat_graph_report_central_dispersion"));
        Choose(dlg.m_comboOVType, QStringLiteral("Stanines"));
        Shot(dlg, QStringLiteral("stat_graph_report_stanines"));
        EXPECT_EQ(dlg.Data().properties.OVType, 5);
        EXPECT_TRUE(dlg.m_report->toPlainText().contains(QStringLiteral("S9\t=\t")));
        Choose(dlg.m_comboOVCol, 2);
        EXPECT_EQ(dlg.m_report->toPlainText(), QStringLiteral("No Data\n"));

        dlg.m_tab->setCurrentIndex(1);
        const QString fit = dlg.m_report->toPlainText();
        EXPECT_TRUE(fit.startsWith(QStringLiteral("n\t=\t5\nrAB\t=\t0.99865176 (Correlation")))
            << fit.toStdString();
        EXPECT_TRUE(fit.contains(QStringLiteral("Height'\t=\t0.05 + 1.99A\n")));
        Shot(dlg, QStringLiteral("stat_graph_report_regression"));

        // The stored model chooses the regression entry on each rebuild.
        dlg.Data().properties.RegType = 5;
        dlg.RefreshReport();
        EXPECT_EQ(dlg.m_comboRegression->currentText(), QStringLiteral("Logarithmic Regression"));
        EXPECT_TRUE(dlg.m_report->toPlainText().contains(QStringLiteral("ln(A)")));
        Choose(dlg.m_comboRegression, QStringLiteral("Median Line"));
        EXPECT_TRUE(dlg.m_report->toPlainText().contains(QStringLiteral("Median\t\t=\t6.2\n")));
        dlg.m_buttonSwap->click();
        EXPECT_TRUE(dlg.m_report->toPlainText().contains(QStringLiteral("A'\t=\t")));
        dlg.m_tab->setCurrentIndex(0);
        EXPECT_EQ(dlg.m_report->toPlainText(), QStringLiteral("No Data\n"));
    }));
    g_bShowSampleSD = savedSD;
}

// The Two Variable report shows the fit the graph draws: Median Line
// chosen on the Options sheet's scatter page changes the report and its
// "show" list as the sheet closes.  x = 1 to 6, y = 2, 3, 7, 8, 9, 15.
// Python's statistics.linear_regression: a = -16/15, b = 2.4.  The median
// line by hand, in fractions: the medians of the lowest and highest two y,
// 2.5 and 12, over those of their x, 1.5 and 5.5, give b = 19/8 = 2.375,
// and the median of the residuals y - 19x/8 is a = -15/16 = -0.9375.
TEST_F(StatGraphDialogTest, TheReportShowsTheFitChosenInOptions) {
    QvStatProperties& p = Options();
    p.OneVar = 0;
    p.col1 = 0;
    p.col2 = 1;
    p.RegType = 1;
    p.GraphType = 5;
    const double ys[] = {2, 3, 7, 8, 9, 15};
    for (int r = 0; r < 6; ++r) {
        SetCell(r, 0, {r + 1.0, 1, {}});
        SetCell(r, 1, {ys[r], 1, {}});
    }
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        EXPECT_TRUE(dlg.m_report->toPlainText().contains(
            QStringLiteral("a\t=\t–1.06666667 (y intercept)\nb\t=\t2.4 (slope)\n")))
            << dlg.m_report->toPlainText().toStdString();
        const ModalDialogHandler outer = SetModalDialogHandler([](CDialog& d) {
            auto* sheet = dynamic_cast<CPropertySheet*>(&d);
            ASSERT_TRUE(sheet);
            auto* page = dynamic_cast<CGOptScatterGraph*>(sheet->GetActivePage());
            ASSERT_TRUE(page);
            QComboBox* fits = page->m_comboRegression;
            fits->setCurrentIndex(fits->findText(QStringLiteral("Median Line")));
            sheet->accept();
        });
        dlg.m_buttonOptions->click();
        SetModalDialogHandler(outer);
        EXPECT_EQ(dlg.Data().properties.RegType, 6);
        EXPECT_EQ(dlg.m_comboRegression->currentText(), QStringLiteral("Median Line"));
        EXPECT_TRUE(dlg.m_report->toPlainText().contains(
            QStringLiteral("a\t=\t–0.9375 (y intercept)\nb\t=\t2.375 (slope)\n")))
            << dlg.m_report->toPlainText().toStdString();
    }));
}

// Under the decimal comma, data pasted from a spreadsheet of the same
// desktop comes back out of Copy Statistics as that spreadsheet reads it:
// the mean of 1.5, 2.25, 3.75, 4.5 and 10.125 is 4.425 and their variance
// 9.2475 (Python: statistics.fmean and pvariance), written "4,425" and
// "9,2475".
TEST_F(StatGraphDialogTest, ReportAndItsCopyUnderTheDecimalCommaWriteTheComma) {
    const LocaleDecimalMark comma(',');
    QvStatProperties& p = Options();
    p.OneVar = 1;
    p.OVCol = 0;
    p.OVType = 0;
    const BOOL savedSD = g_bShowSampleSD;
    g_bShowSampleSD = FALSE;
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        QApplication::clipboard()->setText(QStringLiteral("1,5\n2,25\n3,75\n4,5\n10,125\n"));
        dlg.m_grid->SetCurrentCell(0, 0);
        EXPECT_TRUE(dlg.OnEditCommand(32916));
        EXPECT_EQ(dlg.Data().columns[0].Cell(4).value, 10.125);
        dlg.RefreshReport();
        EXPECT_TRUE(dlg.m_report->toPlainText().contains(QStringLiteral("Mean\t=\t4,425\n")))
            << dlg.m_report->toPlainText().toStdString();
        Shot(dlg, QStringLiteral("stat_graph_report_comma"));
        dlg.m_buttonCopy->click();
        const QString plain = QApplication::clipboard()->text();
        EXPECT_TRUE(plain.contains(QStringLiteral("Mean\t=\t4,425\n"))) << plain.toStdString();
        EXPECT_TRUE(plain.contains(QStringLiteral("\t=\t9,2475"))) << plain.toStdString();
        EXPECT_FALSE(plain.contains(u'.')) << plain.toStdString();
        dlg.accept();
    }));
    g_bShowSampleSD = savedSD;
}

// A copied report keeps its raised and lowered text for a word processor:
// the HTML, read back as one reads it, holds the "2" of the variance's
// sigma squared and of the sum of squares raised and the column's letter
// under the sigma lowered.  The plain text writes the raised 2s as
// superscript digits, and a large value copies without noise digits
// (Python: fractions.Fraction(12000000003, 5)).
TEST_F(StatGraphDialogTest, CopiedReportKeepsRaisedAndLoweredText) {
    QvStatProperties& p = Options();
    p.OneVar = 1;
    p.OVCol = 1;
    p.OVType = 0;
    const double ys[] = {5e9, 1, 3e9, 2, 4e9};
    for (int r = 0; r < 5; ++r)
        SetCell(r, 1, {ys[r], 1, {}});
    const BOOL savedSD = g_bShowSampleSD;
    g_bShowSampleSD = FALSE;
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        dlg.m_buttonCopy->click();
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_TRUE(copied);
        const QString plain = copied->text();
        EXPECT_TRUE(plain.contains(QStringLiteral("Mean\t=\t2400000000.6\n")))
            << plain.toStdString();
        EXPECT_TRUE(plain.contains(QStringLiteral("σ²B\t=\t"))) << plain.toStdString();
        EXPECT_TRUE(plain.contains(QStringLiteral("ΣB²\t=\t"))) << plain.toStdString();

        ASSERT_TRUE(copied->hasHtml());
        const QString html = copied->html();
        EXPECT_FALSE(html.contains(QStringLiteral("vertical-align:;"))) << html.toStdString();
        QTextDocument pasted;
        pasted.setHtml(html);
        const QString text = pasted.toPlainText();
        // The vertical alignment of the character `offset` after `run`.
        auto align = [&](const QString& run, int offset) {
            const qsizetype at = text.indexOf(run);
            EXPECT_GE(at, 0) << run.toStdString();
            QTextCursor cursor(&pasted);
            cursor.setPosition(int(at) + offset + 1);
            return cursor.charFormat().verticalAlignment();
        };
        const QString variance = QStringLiteral("σ2B\t=\t");
        EXPECT_EQ(align(variance, 0), QTextCharFormat::AlignNormal);
        EXPECT_EQ(align(variance, 1), QTextCharFormat::AlignSuperScript);
        EXPECT_EQ(align(variance, 2), QTextCharFormat::AlignSubScript);
        EXPECT_EQ(align(variance, 3), QTextCharFormat::AlignNormal);
        const QString squares = QStringLiteral("ΣB2\t=\t");
        EXPECT_EQ(align(squares, 1), QTextCharFormat::AlignNormal);
        EXPECT_EQ(align(squares, 2), QTextCharFormat::AlignSuperScript);
    }));
    g_bShowSampleSD = savedSD;
}

// Set Default writes the graph's options as the defaults of new graphs,
// not the pictogram's layout, and leaves the dialog open.
TEST_F(StatGraphDialogTest, SetDefaultWritesTheOptionsAndStaysOpen) {
    const auto profileBefore = ProfileEntries();
    ASSERT_TRUE(Open([](CStatGraphDlg& dlg) {
        QvStatProperties& p = dlg.Data().properties;
        p.GraphType = 10;
        p.Title = QStringLiteral("Heights");
        p.Picto_Orientate = 1;
        p.Picto_ShowLegend = 1;
        p.NumberGroups = 7;
        dlg.m_buttonSetDefault->click();
        EXPECT_EQ(dlg.ModalResult(), -1);
    }));
    const QStringList changed = ChangedEntries(profileBefore, ProfileEntries());
    EXPECT_EQ(changed, (QStringList{"Stat/GraphType", "Stat/NumberGroups", "Stat/Title"}));
    const QvStatDefaults& s = TheSettings().m_StatDefaults;
    EXPECT_EQ(s.GraphType.GetValue(), 10);
    EXPECT_EQ(s.Picto_Orientate.GetValue(), 0);
}

} // namespace
