/*
 * Runs the "Statistics Graph Properties" dialog on a copy of a statistics data set: a data grid
 * beside a one- or two-variable report, with lists for the graph type, data columns and report
 * choices, and buttons for generators and options. The constructor builds the widgets and wires
 * each list so a user pick is written straight into the copy's properties. OnInitDialog must run
 * before use: it sets the lists from the properties with their signals blocked, binds the grid to
 * the copy, and only then connects grid changes to the report. OnOK copies the edited set back to
 * the caller's, and the close button goes through OnOK too.
 */
#include "dialogs/stat_graph_dlg.h"

#include "dialogs/data_generator_dlg.h"
#include "dialogs/generator_fields.h"
#include "dialogs/stat_column_dlg.h"
#include "dialogs/stat_data_grid.h"
#include "dialogs/stat_graph_options_dlg.h"
#include "platform/command_ids.h"
#include "platform/profile.h"
#include "settings/settings.h"
#include "statistics/stat_reports.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Entry positions are the stored one-variable kind (OVType); the report reads the list's current
// index, so reordering this array changes what a stored kind means.
const char* const kOneVarKinds[] = {"Mean, Standard Deviation etc.",
                                    "ALL Data",
                                    "Median, Inter-quartile Range etc",
                                    "Deciles",
                                    "Percentiles",
                                    "Stanines",
                                    "Measures of Central Tendency",
                                    "Measures of Dispersion",
                                    "Measures of Central Tendency & Dispersion"};

// Shown sorted case-insensitively, so an entry's position is not a graph type; GraphTypeFromText
// and GraphTypeEntry map between entry texts and stored types.
const char* const kGraphTypes[] = {"Bar Graph",
                                   "Column Graph",
                                   "Pie (Circle) Graph",
                                   "Dot Plot",
                                   "Residuals Graph",
                                   "Histogram",
                                   "Frequency Polygon",
                                   "Cumulative Frequency Plot",
                                   "Box Plot",
                                   "Line Graph",
                                   "Scatter Graph",
                                   "Pictogram",
                                   "Stem & Leaf Plot"};

// Positions map to fit models through QvRegressionList::ModelAtPosition and PositionOfModel, not
// directly to RegType.
const char* const kRegressions[] = {
    "Linear Regression",      "Quadratic Regression", "Exponential Regression",
    "Logarithmic Regression", "Power Regression",     "Reciprocal Regression",
    "Median Line"};

// Keywords of the type list's entries, tested in this order: a later hit
// wins ("Frequency Polygon" must not stay a plain frequency graph).
struct TypeKeyword {
    const char* word;
    int type;
};
constexpr TypeKeyword kTypeKeywords[] = {
    {"BOX", 2},  {"PIE", 3},  {"SCATTER", 5}, {"STEM", 7},  {"HISTO", 8},
    {"BAR", 1},  {"DOT", 6},  {"LINE", 4},    {"CUM", 9},   {"FREQUENCY POLYGON", 11},
    {"COLUMN", 10}, {"RESIDUALS", 12}, {"PICTOGRAM", 14}};

// The start of the entry each stored type selects.
struct TypePrefix {
    int type;
    const char* prefix;
};
// A type with no row here, such as 13, finds no entry, so GraphTypeEntry answers -1 and the list
// shows no selection.
constexpr TypePrefix kTypePrefixes[] = {
    {1, "Bar"},      {2, "Box"},  {3, "Pie"},     {4, "Line"},  {5, "Scatter"},
    {6, "Dot"},      {7, "Stem"}, {8, "Histo"},   {9, "Cum"},   {10, "Column"},
    {11, "Freq"},    {12, "Resid"}, {14, "Pictogram"}};

// Position i is column i: "A" is 0 and "Z" is 25, the range the grid's columns use.
QStringList Letters() {
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    return letters;
}

QComboBox* NewList(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

// Selects without telling the dialog's handlers, which answer the user only.
void Select(QComboBox* combo, int index) {
    const QSignalBlocker block(combo);
    // An index outside the list, such as -1 or a stored value past the end, clears the selection
    // instead of failing.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace

CStatGraphDlg::CStatGraphDlg(QvStatData* data, QWidget* parent)
    : CDialog(parent), m_grid(new CStatDataGrid(this)), m_tab(new QTabBar(this)),
      m_comboGraphType(new QComboBox(this)), m_pTarget(data) {
    setWindowTitle(QStringLiteral("Statistics Graph Properties"));
    // Without a target the dialog edits a default-constructed data set and OK hands nothing back.
    if (m_pTarget)
        m_data.CopyWhole(*m_pTarget);

    const QStringList letters = Letters();
    // "Row" sits at position 26, just after the 26 letters, so a data column index of 26 picks it.
    const QStringList withRow = letters + QStringList{QStringLiteral("Row")};
    QStringList types;
    for (const char* t : kGraphTypes)
        types << QString::fromLatin1(t);
    types.sort(Qt::CaseInsensitive);
    m_comboGraphType->addItems(types);
    // A drop-down combo: a type's name may be typed, and picks its entry;
    // a text that names none adds no entry.
    m_comboGraphType->setEditable(true);
    m_comboGraphType->setInsertPolicy(QComboBox::NoInsert);
    m_comboData1 = NewList(this, withRow);
    // "None" at position 0 shifts every column by one: the handler stores index - 1 (so "None"
    // becomes -1 and "A" becomes 0), and ShowDataColumns adds the 1 back.
    m_comboData2 = NewList(this, QStringList{QStringLiteral("None")} + withRow);
    m_comboOVCol = NewList(this, letters);
    QStringList kinds;
    for (const char* k : kOneVarKinds)
        kinds << QString::fromLatin1(k);
    m_comboOVType = NewList(this, kinds);
    m_comboCol1 = NewList(this, withRow);
    m_comboCol2 = NewList(this, withRow);
    QStringList regressions;
    for (const char* r : kRegressions)
        regressions << QString::fromLatin1(r);
    m_comboRegression = NewList(this, regressions);

    m_buttonSwap = new QPushButton(QStringLiteral("Swap Columns"), this);
    m_buttonCopy = new QPushButton(QStringLiteral("Copy Statistics to Clipboard"), this);
    m_buttonOptions = new QPushButton(QStringLiteral("Options"), this);
    m_buttonRandom = new QPushButton(QStringLiteral("Random "), this);
    m_buttonBivariate = new QPushButton(QStringLiteral("Bivariate"), this);
    m_buttonTimeSeries = new QPushButton(QStringLiteral("Time Series"), this);
    m_buttonOK = new QPushButton(QStringLiteral("OK"), this);
    m_buttonSetDefault = new QPushButton(QStringLiteral("Set Default"), this);
    m_buttonOK->setDefault(true);
    connect(m_buttonOptions, &QPushButton::clicked, this, [this] { OnOptions(); });

    m_report = NewReportBox(this);
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QTextEdit::NoWrap);
    m_report->setFont(ReportFont());
    // Rebuilt whole each time; nobody undoes in a read-only box.
    m_report->setUndoRedoEnabled(false);

    m_tab->addTab(QStringLiteral("One Variable"));
    m_tab->addTab(QStringLiteral("Two Variable"));

    // The pages: one-variable and two-variable choices above the report.
    auto* oneVarFor = new QLabel(QStringLiteral("For column"), this);
    auto* oneVarShow = new QLabel(QStringLiteral("show"), this);
    auto* twoVarFor = new QLabel(QStringLiteral("For columns"), this);
    auto* twoVarAnd = new QLabel(QStringLiteral("and"), this);
    auto* twoVarShow = new QLabel(QStringLiteral("show"), this);
    m_oneVarPage = {oneVarFor, m_comboOVCol, oneVarShow, m_comboOVType};
    m_twoVarPage = {twoVarFor, m_comboCol1, twoVarAnd, m_comboCol2,
                    twoVarShow, m_comboRegression, m_buttonSwap};

    auto* pages = new QGridLayout;
    pages->addWidget(oneVarFor, 0, 0);
    pages->addWidget(m_comboOVCol, 0, 1);
    pages->addWidget(oneVarShow, 0, 2);
    pages->addWidget(m_comboOVType, 0, 3, 1, 3);
    pages->addWidget(twoVarFor, 1, 0);
    pages->addWidget(m_comboCol1, 1, 1);
    pages->addWidget(twoVarAnd, 1, 2);
    pages->addWidget(m_comboCol2, 1, 3);
    pages->addWidget(twoVarShow, 2, 0);
    pages->addWidget(m_comboRegression, 2, 1, 1, 3);
    pages->addWidget(m_buttonSwap, 2, 4);

    auto* right = new QVBoxLayout;
    right->addWidget(m_tab);
    right->addLayout(pages);
    right->addWidget(m_buttonCopy, 0, Qt::AlignLeft);
    right->addWidget(m_report, 1);

    auto* graph = new QGroupBox(QStringLiteral("Graph Properties"), this);
    auto* graphLayout = new QGridLayout(graph);
    graphLayout->addWidget(m_comboGraphType, 0, 0, 1, 2);
    graphLayout->addWidget(m_comboData1, 1, 0);
    graphLayout->addWidget(m_comboData2, 1, 1);
    graphLayout->addWidget(m_buttonOptions, 0, 2, 2, 1);
    auto* generators = new QGroupBox(QStringLiteral("Data Generators"), this);
    auto* generatorsLayout = new QVBoxLayout(generators);
    generatorsLayout->addWidget(m_buttonRandom);
    generatorsLayout->addWidget(m_buttonBivariate);
    generatorsLayout->addWidget(m_buttonTimeSeries);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_buttonOK);
    buttons->addWidget(m_buttonSetDefault);
    buttons->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addWidget(graph, 1);
    lower->addWidget(generators);
    lower->addLayout(buttons);
    right->addLayout(lower);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(right, 1);
    resize(970, 560);

    connect(m_tab, &QTabBar::currentChanged, this, [this](int tab) {
        // Set from the tab shown, so a change made in code cannot flip it twice.
        m_data.properties.OneVar = tab == 0 ? 1 : 0;
        ShowPage(tab);
        RefreshReport();
    });
    // Connects a list's user picks (activated, not programmatic changes) to a setter on the
    // properties; `refresh` says whether the report depends on that choice.
    auto onPick = [this](QComboBox* combo, auto store, bool refresh) {
        connect(combo, &QComboBox::activated, this, [this, store, refresh](int index) {
            store(m_data.properties, index);
            if (refresh)
                RefreshReport();
        });
    };
    onPick(m_comboOVCol, [](QvStatProperties& q, int i) { q.OVCol = i; }, true);
    onPick(m_comboOVType, [](QvStatProperties& q, int i) { q.OVType = i; }, true);
    onPick(m_comboCol1, [](QvStatProperties& q, int i) { q.col1 = i; }, true);
    onPick(m_comboCol2, [](QvStatProperties& q, int i) { q.col2 = i; }, true);
    onPick(m_comboRegression,
           [](QvStatProperties& q, int i) { q.RegType = QvRegressionList::ModelAtPosition(i); },
           true);
    onPick(m_comboData1, [](QvStatProperties& q, int i) { q.dc[0] = i; }, false);
    // Example: picking "B" (position 2) stores dc[1] = 1; picking "None" stores -1.
    onPick(m_comboData2, [](QvStatProperties& q, int i) { q.dc[1] = i - 1; }, false);
    connect(m_comboGraphType, &QComboBox::activated, this, [this](int index) {
        QvStatProperties& q = m_data.properties;
        // An entry whose text names no keyword keeps the stored type, so a typed name that matches
        // nothing changes nothing.
        q.GraphType = GraphTypeFromText(m_comboGraphType->itemText(index), q.GraphType);
    });
    connect(m_buttonSwap, &QPushButton::clicked, this, [this] { OnSwapColumns(); });
    connect(m_buttonRandom, &QPushButton::clicked, this, [this] { OnRandomGenerators(); });
    connect(m_buttonTimeSeries, &QPushButton::clicked, this, [this] { OnTimeSeriesGenerator(); });
    connect(m_buttonBivariate, &QPushButton::clicked, this, [this] { OnBivariateGenerator(); });
    connect(m_buttonCopy, &QPushButton::clicked, this, [this] { OnCopyStatistics(); });
    connect(m_buttonOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_buttonSetDefault, &QPushButton::clicked, this, [this] { OnSetDefault(); });
}

CStatGraphDlg::~CStatGraphDlg() {
    // Esc no longer hides the dialog, so it can die shown; hiding it while
    // the data are alive keeps the grid's last repaint off freed columns.
    hide();
}

int CStatGraphDlg::GraphTypeFromText(const QString& text, int current) {
    const QString upper = text.toUpper();
    int type = current;
    // Every keyword is tested and the last hit wins. Example: "Cumulative Frequency Plot" hits
    // only "CUM" and gives 9, while a text holding both "BAR" and "LINE" ends at 4, since "LINE"
    // is tested later.
    for (const TypeKeyword& k : kTypeKeywords)
        if (upper.contains(QLatin1String(k.word)))
            type = k.type;
    return type;
}

int CStatGraphDlg::GraphTypeEntry(const QComboBox* combo, int graphType) {
    for (const TypePrefix& t : kTypePrefixes) {
        if (t.type != graphType)
            continue;
        // Answers the first entry, in sorted order, whose text starts with the type's prefix,
        // ignoring case. Example: type 8 uses "Histo", which matches "Histogram" at sorted
        // position 6.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(QLatin1String(t.prefix), Qt::CaseInsensitive))
                return i;
    }
    return -1;
}

BOOL CStatGraphDlg::OnInitDialog() {
    const QvStatProperties& p = m_data.properties;
    Select(m_comboOVCol, p.OVCol);
    Select(m_comboOVType, p.OVType);
    Select(m_comboCol1, p.col1);
    Select(m_comboCol2, p.col2);
    Select(m_comboRegression, QvRegressionList::PositionOfModel(p.RegType));
    {
        // Blocked so the tab handler neither writes OneVar back nor rebuilds the report before the
        // grid has its data; ShowPage is called by hand instead.
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(p.OneVar ? 0 : 1);
    }
    ShowPage(p.OneVar ? 0 : 1);
    // SetData must come before Init, which shows the data set it was given.
    m_grid->SetData(&m_data);
    m_grid->Init();
    // The grid's popup and keys reach the clipboard commands through here.
    m_grid->SetEditCommandHandler([this](UINT id) { return OnEditCommand(id); });
    // The grid's own selection moving is a change the report follows.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { RefreshReport(); });
    connect(m_grid->Model(), &QAbstractItemModel::dataChanged, this, [this] { RefreshReport(); });
    connect(m_grid->Model(), &QAbstractItemModel::modelReset, this, [this] { RefreshReport(); });
    // Done after the grid is bound, so the data column lists show dc[0] and dc[1] as the copied
    // record holds them.
    ShowDataColumns();
    // A stored type that maps to no entry leaves the type list blank rather than on a wrong type.
    Select(m_comboGraphType, GraphTypeEntry(m_comboGraphType, p.GraphType));
    RefreshReport();
    return CDialog::OnInitDialog();
}

void CStatGraphDlg::ShowPage(int tab) {
    for (QWidget* w : m_oneVarPage)
        w->setVisible(tab == 0);
    for (QWidget* w : m_twoVarPage)
        w->setVisible(tab != 0);
}

void CStatGraphDlg::RefreshReport() {
    ++m_nReportRefreshes;
    const QvStatProperties& p = m_data.properties;
    QString text;
    if (p.OneVar) {
        // The report follows the lists' current positions, which OnInitDialog and the pick
        // handlers keep equal to the properties.
        text = QvBuildOneVariableReport(m_data, m_comboOVCol->currentIndex(),
                                        m_comboOVType->currentIndex());
    } else {
        // Only a RegType from 1 to 7 re-selects the regression entry, so a fit changed elsewhere,
        // such as in the Options sheet, shows in the list; other values leave the list as it is.
        if (p.RegType >= 1 && p.RegType <= 7)
            Select(m_comboRegression, QvRegressionList::PositionOfModel(p.RegType));
        text = QvBuildTwoVariableReport(m_data, m_comboCol1->currentIndex(),
                                        m_comboCol2->currentIndex(), p.RegType);
    }
    QTextDocument* document = m_report->document();
    // A rebuild that yields the same text into an unchanged document returns early, so the caret
    // and scroll position survive frequent refreshes from grid and selection changes.
    if (text == m_reportText && document->revision() == m_reportRevision)
        return;
    // Updates are held off while the document is replaced, then one repaint is asked for.
    m_report->setUpdatesEnabled(false);
    PourReport(*document, text);
    m_report->moveCursor(QTextCursor::Start);
    m_report->setUpdatesEnabled(true);
    m_report->viewport()->update();
    m_reportText = text;
    m_reportRevision = document->revision();
}

void CStatGraphDlg::OnSwapColumns() {
    QvStatProperties& p = m_data.properties;
    const int first = m_comboCol1->currentIndex();
    const int second = m_comboCol2->currentIndex();
    Select(m_comboCol1, second);
    Select(m_comboCol2, first);
    // Read back from the lists instead of swapping the stored values, since Select clears an
    // out-of-range index and the stored columns must match what is shown.
    p.col1 = m_comboCol1->currentIndex();
    p.col2 = m_comboCol2->currentIndex();
    // Swaps each pair of data columns only where both are set. Example: dc = {0, 2, 1, -1} becomes
    // {2, 0, 1, -1}, because the second pair has -1.
    for (size_t k = 0; k + 1 < p.dc.size(); k += 2)
        if (p.dc[k] != -1 && p.dc[k + 1] != -1)
            std::swap(p.dc[k], p.dc[k + 1]);
    ShowDataColumns();
    RefreshReport();
}

void CStatGraphDlg::ShowDataColumns() {
    Select(m_comboData1, m_data.properties.dc[0]);
    Select(m_comboData2, m_data.properties.dc[1] + 1);
}

void CStatGraphDlg::OnOptions() {
    if (!RunGraphOptionsSheet(m_data, this))
        return;
    // The sheet's Data Columns page may have changed the first two columns,
    // and its type page the fit the graph draws, which the report shows.
    ShowDataColumns();
    RefreshReport();
}

void CStatGraphDlg::OnRandomGenerators() {
    int column = 0;
    QString formula;
    // The grid is filled only when the generator dialog ends with true; `column` and `formula` are
    // its outputs.
    if (RunRandomGenerators(this, column, formula))
        m_grid->FillColumnFromFormula(column, formula);
}

void CStatGraphDlg::OnTimeSeriesGenerator() {
    int column = 0;
    QString formula;
    // The generator starts from the report's fit and leaves it as it is.
    if (RunTimeSeriesGenerator(this, m_data.properties.RegType, column, formula))
        m_grid->FillColumnFromFormula(column, formula);
}

void CStatGraphDlg::OnBivariateGenerator() {
    int column = 0;
    QString formula;
    if (RunBivariateGenerator(this, m_data.properties.RegType, column, formula))
        m_grid->FillColumnFromFormula(column, formula);
}

bool CStatGraphDlg::OnEditCommand(UINT id) {
    switch (id) {
    case CStatDataGrid::ID_GRID_CUT:
    // Each clipboard command arrives either as the grid's own id or as the general Edit menu id,
    // and both do the same thing.
    case ID_EDIT_CUT:
        m_grid->CutSelection();
        return true;
    case CStatDataGrid::ID_GRID_COPY:
    case ID_EDIT_COPY:
        m_grid->CopySelection();
        return true;
    case CStatDataGrid::ID_GRID_COPY_ROWS:
        m_grid->CopySelectionAsRows();
        return true;
    case CStatDataGrid::ID_GRID_PASTE:
    case ID_EDIT_PASTE:
        m_grid->PasteFromDataObject();
        return true;
    default:
        return false;
    }
}

void CStatGraphDlg::OnCopyStatistics() {
    // The report as it is formatted, then the caret left at its end.
    m_report->selectAll();
    m_report->copy();
    m_report->moveCursor(QTextCursor::End);
    // Repours only if the text or the document revision differs from the last pour; otherwise the
    // caret stays at the end.
    RefreshReport();
}

void CStatGraphDlg::OnOK() {
    // Committed first so a text still in the cell editor reaches m_data before it is copied back
    // to the target.
    m_grid->CommitCellEdit();
    QvSettings& settings = TheSettings();
    // Each custom colour is stored in the settings and written out; FlushProfile then flushes the
    // profile once for all of them.
    for (int i = 0; i < QvStatProperties::CustomColorCount; ++i) {
        QvSettingColor& colour = settings.m_CustomColors[i];
        colour.SetValue(m_data.properties.CustomColors[size_t(i)]);
        colour.Write(nullptr, nullptr, FALSE);
    }
    FlushProfile();
    // The whole edited set, grid texts and properties, replaces the caller's set only here.
    if (m_pTarget)
        m_pTarget->CopyWhole(m_data);
    EndDialog(IDOK);
}

void CStatGraphDlg::OnCancel() {
    // The data are typed straight into the graph as far as the user can
    // tell, so Esc has nothing to take back: the dialog stays as it is.
}

void CStatGraphDlg::closeEvent(QCloseEvent* event) {
    // Once only: OK's own closing comes back through here.
    if (ModalResult() == -1)
        OnOK();
    event->accept();
}

void CStatGraphDlg::OnSetDefault() {
    // Committed first so a cell being typed into counts; only the program-wide defaults are
    // written, and the caller's data set is left alone.
    m_grid->CommitCellEdit();
    QvSettings& settings = TheSettings();
    m_data.properties.ToStatDefaults(settings.m_StatDefaults);
    settings.Save(FALSE);
}

bool RunStatGraphDialog(QvStatData& data) {
    CStatGraphDlg dlg(&data, QApplication::activeWindow());
    // The dialog is parented to whatever window is active, and the result is true only when it
    // ends with IDOK.
    return dlg.DoModal() == IDOK;
}
