/*
 * Builds one options page for each statistical graph type, each a CGOptTypePage that carries
 * settings between the shared QvStatData properties and its widgets. Data moves in three steps:
 * ReadProperties copies stored properties into page members, DoDataExchange moves those members
 * into the widgets when loading and back out when saving and validating, and WriteProperties
 * copies the members back into the properties. Point types and regression models keep both a shown
 * index and the stored value, so a group with no choice or a model the list lacks writes back what
 * was stored. NewGraphTypeOptionsPage picks the page from a graph type number.
 */
#include "dialogs/stat_graph_type_pages.h"

#include "diagrams/gallery_list.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/gallery_dlg.h"
#include "dialogs/generator_fields.h"
#include "figures/fig_gallery.h"
#include "figures/fig_group.h"
#include "geometry/marker.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/message_box.h"
#include "settings/settings.h"
#include "statistics/picto_symbol.h"
#include "statistics/stat_data.h"
#include "text/number_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The marker codes 1 to 6 offered in every point-type grid; a column's radio index is the code
// less one, so valid shown values are 0 to 5.
constexpr int kPointTypes = 6;

// Folds any nonzero stored value to 1, so a stored 2 shows checked and is written back as 1.
int AsFlag(int value) {
    return value ? 1 : 0;
}

QCheckBox* NewCheck(const char* text, QWidget* parent) {
    return new QCheckBox(QString::fromLatin1(text), parent);
}

// A check box the record keeps a value for, never shown.
QCheckBox* NewHiddenCheck(const char* text, QWidget* parent) {
    QCheckBox* box = NewCheck(text, parent);
    // Disabled and hidden, the box cannot be changed by the user; its member is not exchanged, so
    // the stored value passes from ReadProperties to WriteProperties untouched.
    box->setEnabled(false);
    box->hide();
    return box;
}

// Turns Latin-1 literals into a QStringList, keeping their order, which the radio groups use as
// their indices.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromLatin1(t);
    return list;
}

// A small picture of marker `code` as the graphs draw it.
QPixmap MarkerPicture(int code) {
    // Drawn as on a surface of twice the screen's resolution, so that the
    // dot, the square and the circle can be told apart.
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(7559);
    image.setDotsPerMeterY(7559);
    // A transparent ground lets only the marker show on the label beside each row.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the pen and brush selections and the drawing surface before the
        // image is turned into a pixmap.
        CDC dc(&image);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CBrush brush(RGB(0, 0, 0));
        CDCSelect<CPen> keepPen(&dc, &pen);
        CDCSelect<CBrush> keepBrush(&dc, &brush);
        // (12, 12) is the middle of the 24 by 24 image.
        QvMarker().Draw(&dc, QvPoint(12, 12), code);
    }
    return QPixmap::fromImage(image);
}

// Radio buttons in a grid, one exclusive group per column, with headings
// above the columns and, to the left of each row, a picture or a text.
QGroupBox* NewRadioGrid(const QString& title, const QStringList& columnHeads,
                        const QList<QWidget*>& rowHeads, RadioGrid& grid, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QGridLayout(box);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    // Row 0 holds the column headings, so row heads start at grid row 1 in column 0.
    for (int r = 0; r < rowHeads.size(); ++r) {
        rowHeads[r]->setParent(box);
        layout->addWidget(rowHeads[r], r + 1, 0);
    }
    for (int c = 0; c < columnHeads.size(); ++c) {
        layout->addWidget(new QLabel(columnHeads[c], box), 0, c + 1, Qt::AlignHCenter);
        // Each button's id in its group is its row index, so a column's value is the row chosen,
        // or -1 for none.
        auto* group = new QButtonGroup(box);
        QList<QAbstractButton*> column;
        for (int r = 0; r < rowHeads.size(); ++r) {
            auto* radio = new QRadioButton(box);
            group->addButton(radio, r);
            column << radio;
            layout->addWidget(radio, r + 1, c + 1, Qt::AlignHCenter);
        }
        // grid.columns and grid.groups line up by column index, which DDX_RadioColumn relies on.
        grid.columns << column;
        grid.groups << group;
    }
    // A stretch after the last radio column keeps the grid packed to the left; with three headings
    // the radios fill columns 1 to 3 and column 4 stretches.
    layout->setColumnStretch(int(columnHeads.size()) + 1, 1);
    return box;
}

QGroupBox* NewPointTypeGrid(const QStringList& columnHeads, RadioGrid& grid, QWidget* parent) {
    QList<QWidget*> pictures;
    // Row r shows marker code r + 1, so the radio index in a column is the code less one, as
    // ReadPointTypes and WritePointTypes expect.
    for (int code = 1; code <= kPointTypes; ++code) {
        // Created without a parent; NewRadioGrid reparents each picture into the group box.
        auto* picture = new QLabel;
        picture->setPixmap(MarkerPicture(code));
        pictures << picture;
    }
    return NewRadioGrid(QStringLiteral("Plot Points as"), columnHeads, pictures, grid, parent);
}

// A column of radio buttons that keeps its height, so that what follows it
// stays close.
QWidget* TightRadioColumn(const QStringList& labels, QList<QAbstractButton*>& buttons,
                          QWidget* parent) {
    QWidget* column = RadioColumn(labels, buttons, parent);
    column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return column;
}

// Gives one heading per column, numbered from 1: Numbered("Set ", 2) yields "Set 1" and "Set 2".
QStringList Numbered(const char* prefix, int count) {
    QStringList heads;
    for (int i = 1; i <= count; ++i)
        heads << QString::fromLatin1(prefix) + QString::number(i);
    return heads;
}

// One column of a radio grid; its group is exclusive, so showing no
// choice needs the exclusivity lifted for a moment.
void DDX_RadioColumn(CDataExchange* pDX, const RadioGrid& grid, int column, int& value) {
    QButtonGroup* group = grid.groups[column];
    if (pDX->m_bSaveAndValidate) {
        DDX_Radio(pDX, grid.columns[column], value);
        return;
    }
    // With exclusivity lifted the buttons of the column can all be unchecked while the value is
    // shown; it is restored so the user's clicks stay one-of-many.
    group->setExclusive(false);
    DDX_Radio(pDX, grid.columns[column], value);
    group->setExclusive(true);
}

// Point types: the page shows the code less one.
template <size_t N>
void ReadPointTypes(const std::array<int, N>& stored, std::array<int, N>& shown,
                    std::array<int, N>& kept) {
    for (size_t i = 0; i < N; ++i) {
        kept[i] = stored[i];
        // A stored code 3 shows row 2; a stored 0 or 9 falls outside 0 to 5 and shows -1, while
        // kept holds the original code.
        shown[i] = stored[i] - 1;
        if (shown[i] < 0 || shown[i] >= kPointTypes)
            shown[i] = -1;
    }
}

// A group with no choice keeps the stored code instead of writing 0,
// which would draw no marks at all.
template <size_t N>
void WritePointTypes(const std::array<int, N>& shown, const std::array<int, N>& kept,
                     std::array<int, N>& stored) {
    // A shown 2 writes code 3; a shown -1 writes the kept code, so a stored 9 that showed no
    // choice is written back as 9.
    for (size_t i = 0; i < N; ++i)
        stored[i] = shown[i] >= 0 && shown[i] < kPointTypes ? shown[i] + 1 : kept[i];
}

QComboBox* NewRegressionCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->addItems(GraphRegressionTexts());
    return combo;
}

// The list index of a stored model; -1 for a model the list does not hold.
int RegressionIndex(int regType) {
    // Only models 1 to 7 go through the list's position lookup; any other stored model gives -1,
    // which leaves the combo showing no item.
    return regType >= 1 && regType <= 7 ? QvRegressionList::PositionOfModel(regType) : -1;
}

// The stored model of a list index; an index outside the list keeps it.
int RegTypeOf(int index, int kept) {
    // The valid positions are those of GraphRegressionTexts, so -1 from an empty combo writes the
    // kept model back.
    return index >= 0 && index < int(GraphRegressionTexts().size())
               ? QvRegressionList::ModelAtPosition(index)
               : kept;
}

} // namespace

// RegTypeOf takes the size of this list as the count of valid combo positions.
QStringList GraphRegressionTexts() {
    return Texts({"Linear Regression", "Quadratic Regression", "Exponential Regression",
                  "Logarithmic Regression", "Power Regression", "Reciprocal Regression",
                  "Median Line"});
}

// ------------------------------------------------------------ Bar Graphs

CGOptBarGraph::CGOptBarGraph(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Bar Graphs"), parent),
      m_checkLegend(NewCheck("Show Legend", this)),
      m_checkBack2Back(NewHiddenCheck("Back to Back Graphs with Two Data Columns", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_checkLegend);
    layout->addStretch();
}

void CGOptBarGraph::ReadProperties(const QvStatData& data) {
    m_bLegend = AsFlag(data.properties.Bar_Legend);
    // Copied raw, not through AsFlag, and never exchanged with the hidden box, so the stored value
    // goes back out as it came in.
    m_bBack2Back = data.properties.Back2Back;
}

void CGOptBarGraph::WriteProperties(QvStatData& data) {
    data.properties.Bar_Legend = BYTE(AsFlag(m_bLegend));
    data.properties.Back2Back = BYTE(m_bBack2Back);
}

void CGOptBarGraph::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkLegend, m_bLegend);
}

// -------------------------------------------------------- Box and whisker

CGOptBoxPlot::CGOptBoxPlot(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Box && Whisker Plot"), parent),
      m_checkOutliers(NewCheck("Show Outliers", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup(QStringLiteral("Plot"), Texts({"Horizontal", "Vertical"}),
                                 m_radioOrientate, this));
    layout->addWidget(RadioGroup(
        QStringLiteral("Use"), Texts({"Median / Interquartile Range", "Mean / Standard Deviation"}),
        m_radioStatType, this));
    layout->addWidget(m_checkOutliers);
    layout->addStretch();
}

void CGOptBoxPlot::ReadProperties(const QvStatData& data) {
    // Both values are radio indices in the order of the texts: Orientate 0 is Horizontal, StatType
    // 0 is median and interquartile range.
    m_nOrientate = data.properties.Orientate;
    m_nStatType = data.properties.StatType;
    m_bOutliers = AsFlag(data.properties.BoxPlot_ShowOutliers);
}

void CGOptBoxPlot::WriteProperties(QvStatData& data) {
    data.properties.Orientate = m_nOrientate;
    data.properties.StatType = m_nStatType;
    data.properties.BoxPlot_ShowOutliers = BYTE(AsFlag(m_bOutliers));
}

void CGOptBoxPlot::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, m_radioOrientate, m_nOrientate);
    DDX_Radio(pDX, m_radioStatType, m_nStatType);
    DDX_Check(pDX, m_checkOutliers, m_bOutliers);
}

// -------------------------------------------------------------------- Pie

CGOptPie::CGOptPie(QWidget* parent) : CGOptTypePage(QStringLiteral("Pie (Circle) Graph"), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup(QStringLiteral("In Sectors Show"),
                                 Texts({"Nothing", "Data", "Percentages"}), m_radioShow, this));
    layout->addStretch();
}

void CGOptPie::ReadProperties(const QvStatData& data) {
    // The value is the radio index: 0 Nothing, 1 Data, 2 Percentages.
    m_nShow = data.properties.PieGraph;
}

void CGOptPie::WriteProperties(QvStatData& data) {
    data.properties.PieGraph = m_nShow;
}

void CGOptPie::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, m_radioShow, m_nShow);
}

// ------------------------------------------------------------ Line Graph

CGOptLineGraph::CGOptLineGraph(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Line Graph"), parent),
      m_checkLegend(NewCheck("Show Legend", this)),
      m_checkDataPoints(NewCheck("Show Data Points", this)),
      m_checkFillGaps(NewCheck("Fill Gaps in Data", this)),
      m_checkUseLabels(NewCheck("Use Labels for x Axis", this)), m_comboCycle(new QComboBox(this)),
      m_comboRegression(NewRegressionCombo(this)) {
    // Editable with NoInsert, so a typed cycle is read through currentText without being added to
    // the list.
    m_comboCycle->setEditable(true);
    m_comboCycle->setInsertPolicy(QComboBox::NoInsert);
    // The listed cycles 2 to 12 match the range DoDataExchange accepts.
    for (int n = 2; n <= 12; ++n)
        m_comboCycle->addItem(QString::number(n));

    // Both grids get one column per series, with the same headings.
    QStringList heads = Numbered("", Series);
    QGroupBox* points = NewPointTypeGrid(heads, m_pointTypes, this);
    QList<QWidget*> rows;
    // The row order gives the smoothing index: 0 None, 1 Moving Point Ave, 2 Seasonalised, 3
    // Regression.
    for (const QString& text : Texts({"None", "Moving Point Ave", "Seasonalised", "Regression"}))
        rows << new QLabel(text);
    QGroupBox* smoothing =
        NewRadioGrid(QStringLiteral("Smoothing"), heads, rows, m_smoothing, this);

    auto* checks = new QVBoxLayout;
    for (QCheckBox* box : {m_checkLegend, m_checkDataPoints, m_checkFillGaps, m_checkUseLabels})
        checks->addWidget(box);
    auto* cycle = new QHBoxLayout;
    cycle->addWidget(new QLabel(QStringLiteral("Cycle Length"), this));
    cycle->addWidget(m_comboCycle);
    cycle->addStretch();
    checks->addLayout(cycle);
    checks->addWidget(m_comboRegression);
    checks->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addLayout(checks, 0, 0);
    layout->addWidget(points, 0, 1);
    layout->addWidget(smoothing, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
}

void CGOptLineGraph::ReadProperties(const QvStatData& data) {
    const QvStatProperties& p = data.properties;
    m_bLegend = AsFlag(p.Line_Legend);
    m_bDataPoints = AsFlag(p.DataPoints);
    m_bFillGaps = AsFlag(p.Line_FillGaps);
    m_bUseLabels = AsFlag(p.Line_UseLabels);
    m_nCycle = p.CycleLen;
    // The text is what the cycle combo shows; the number is what is written back unless a save
    // replaces it.
    m_strCycle = QvFormatNumberPlain(p.CycleLen);
    m_nStoredRegType = p.RegType;
    // m_nStoredRegType keeps the model for the case the combo has no choice when the page is
    // saved.
    m_nRegression = RegressionIndex(p.RegType);
    ReadPointTypes(p.Line_PointType, m_nPointType, m_nStoredPointType);
    m_nSmoothing = p.Smoothing;
}

void CGOptLineGraph::WriteProperties(QvStatData& data) {
    QvStatProperties& p = data.properties;
    p.Line_Legend = BYTE(AsFlag(m_bLegend));
    p.DataPoints = BYTE(AsFlag(m_bDataPoints));
    p.Line_FillGaps = BYTE(AsFlag(m_bFillGaps));
    p.Line_UseLabels = BYTE(AsFlag(m_bUseLabels));
    p.CycleLen = m_nCycle;
    p.RegType = RegTypeOf(m_nRegression, m_nStoredRegType);
    WritePointTypes(m_nPointType, m_nStoredPointType, p.Line_PointType);
    p.Smoothing = m_nSmoothing;
}

BOOL CGOptLineGraph::OnInitDialog() {
    CGOptTypePage::OnInitDialog();
    // The regression combo is only read in DoDataExchange, never loaded there, so its index is set
    // here from the value ReadProperties left.
    m_comboRegression->setCurrentIndex(m_nRegression);
    return TRUE;
}

void CGOptLineGraph::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkLegend, m_bLegend);
    DDX_Check(pDX, m_checkDataPoints, m_bDataPoints);
    DDX_Check(pDX, m_checkFillGaps, m_bFillGaps);
    DDX_Check(pDX, m_checkUseLabels, m_bUseLabels);
    for (int k = 0; k < Series; ++k) {
        // Each series k has one column in each grid, and the same k indexes both arrays.
        DDX_RadioColumn(pDX, m_pointTypes, k, m_nPointType[size_t(k)]);
        DDX_RadioColumn(pDX, m_smoothing, k, m_nSmoothing[size_t(k)]);
    }
    // Ties a failing check below to the cycle combo.
    pDX->PrepareCtrl(m_comboCycle);
    if (!pDX->m_bSaveAndValidate) {
        // A listed text selects its entry; any other text, such as "15", gives -1 and is put into
        // the edit field as typed.
        const int entry = m_comboCycle->findText(m_strCycle);
        m_comboCycle->setCurrentIndex(entry);
        if (entry < 0)
            m_comboCycle->setEditText(m_strCycle);
        return;
    }
    // The combo index may be -1, which RegTypeOf later turns into the stored model.
    m_nRegression = m_comboRegression->currentIndex();
    // The seasonal smoothing divides by the cycle: a text that is no
    // number, or a cycle outside the list, is refused.
    m_strCycle = m_comboCycle->currentText();
    int cycle = 0;
    // The number the check reads is the one taken: "7 1/2" is 7.5, cut to 7.
    if (const double number = QvTextToNumber(m_strCycle); number != QvNoNumber) {
        const double read = std::trunc(number);
        if (read >= 2 && read <= 12)
            cycle = int(read);
    }
    DDV_MinMaxInt(pDX, cycle, 2, 12);
    m_nCycle = cycle;
}

// --------------------------------------------------------- Scatter Graph

CGOptScatterGraph::CGOptScatterGraph(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Scatter Graph"), parent),
      m_checkLine(NewCheck("Show Line", this)), m_checkResiduals(NewCheck("Show Residuals", this)),
      m_comboRegression(NewRegressionCombo(this)) {
    auto* regression = new QGroupBox(QStringLiteral("Regression"), this);
    auto* column = new QVBoxLayout(regression);
    // Reparenting places the two boxes and the combo inside the Regression group.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_checkLine, m_checkResiduals, m_comboRegression}) {
        w->setParent(regression);
        column->addWidget(w);
    }
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(regression, 0, Qt::AlignTop);
    // One point-type column per set, headed "Set 1", "Set 2" and so on.
    layout->addWidget(NewPointTypeGrid(Numbered("Set ", Sets), m_pointTypes, this), 0,
                      Qt::AlignTop);
}

void CGOptScatterGraph::ReadProperties(const QvStatData& data) {
    const QvStatProperties& p = data.properties;
    m_bLine = AsFlag(p.LineOfReg);
    m_bResiduals = AsFlag(p.Residuals);
    m_nStoredRegType = p.RegType;
    m_nRegression = RegressionIndex(p.RegType);
    ReadPointTypes(p.Scatter_PointType, m_nPointType, m_nStoredPointType);
}

void CGOptScatterGraph::WriteProperties(QvStatData& data) {
    QvStatProperties& p = data.properties;
    p.LineOfReg = BYTE(AsFlag(m_bLine));
    p.Residuals = BYTE(AsFlag(m_bResiduals));
    p.RegType = RegTypeOf(m_nRegression, m_nStoredRegType);
    WritePointTypes(m_nPointType, m_nStoredPointType, p.Scatter_PointType);
}

BOOL CGOptScatterGraph::OnInitDialog() {
    CGOptTypePage::OnInitDialog();
    m_comboRegression->setCurrentIndex(m_nRegression);
    return TRUE;
}

void CGOptScatterGraph::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkLine, m_bLine);
    DDX_Check(pDX, m_checkResiduals, m_bResiduals);
    for (int k = 0; k < Sets; ++k)
        DDX_RadioColumn(pDX, m_pointTypes, k, m_nPointType[size_t(k)]);
    // The combo is read only on save; OnInitDialog loads it.
    if (pDX->m_bSaveAndValidate)
        m_nRegression = m_comboRegression->currentIndex();
}

// --------------------------------------------------------------- Dot Plot

CGOPTBox::CGOPTBox(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Dot Plot"), parent),
      m_checkLegend(NewCheck("Show Legend", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_checkLegend);
    // One point-type column per series, with plain numbers as headings.
    layout->addWidget(NewPointTypeGrid(Numbered("", Series), m_pointTypes, this));
    layout->addStretch();
}

void CGOPTBox::ReadProperties(const QvStatData& data) {
    m_bLegend = AsFlag(data.properties.Dot_Legend);
    ReadPointTypes(data.properties.Dot_PointType, m_nPointType, m_nStoredPointType);
}

void CGOPTBox::WriteProperties(QvStatData& data) {
    data.properties.Dot_Legend = BYTE(AsFlag(m_bLegend));
    WritePointTypes(m_nPointType, m_nStoredPointType, data.properties.Dot_PointType);
}

void CGOPTBox::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkLegend, m_bLegend);
    for (int k = 0; k < Series; ++k)
        DDX_RadioColumn(pDX, m_pointTypes, k, m_nPointType[size_t(k)]);
}

// ----------------------------------------------------------- Stem & Leaf

CGOptStemLeaf::CGOptStemLeaf(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Stem && Leaf"), parent),
      m_checkSort(NewCheck("Sort Data on Branches", this)),
      m_checkRound(NewCheck("Round Data", this)), m_checkSplit(NewCheck("Allow Split Stems", this)),
      m_editHigh(new QLineEdit(this)), m_editLow(new QLineEdit(this)),
      m_labelHigh(new QLabel(QStringLiteral("High Mark"), this)),
      m_labelLow(new QLabel(QStringLiteral("Low Mark"), this)), m_editStems(new QLineEdit(this)) {
    // The validator lets through digits only, so no sign or decimal point; an empty field still
    // passes it and is refused on save.
    m_editStems->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editStems));
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_checkSort, 0, 0, 1, 2);
    grid->addWidget(m_checkRound, 1, 0, 1, 2);
    grid->addWidget(m_checkSplit, 2, 0, 1, 2);
    grid->addWidget(m_labelHigh, 3, 0);
    grid->addWidget(m_editHigh, 3, 1);
    grid->addWidget(m_labelLow, 4, 0);
    grid->addWidget(m_editLow, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Max Number of Stems"), this), 5, 0);
    grid->addWidget(m_editStems, 5, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);
    // Each click saves the page and then enables or disables the marks.
    connect(m_checkSplit, &QCheckBox::clicked, this, [this] { OnAllowSplit(); });
}

void CGOptStemLeaf::ReadProperties(const QvStatData& data) {
    const QvStatProperties& p = data.properties;
    m_bSort = AsFlag(p.StemLeaf_SortData);
    m_bRound = AsFlag(p.StemLeaf_RoundLeaf);
    m_bSplit = AsFlag(p.StemLeaf_AllowSplit);
    // High and low marks are kept as text and written back as typed, unchecked.
    m_strHigh = p.StemLeaf_High;
    m_strLow = p.StemLeaf_Low;
    m_nStems = UINT(p.StemLeaf_NumStems);
}

void CGOptStemLeaf::WriteProperties(QvStatData& data) {
    QvStatProperties& p = data.properties;
    p.StemLeaf_SortData = BYTE(AsFlag(m_bSort));
    p.StemLeaf_RoundLeaf = BYTE(AsFlag(m_bRound));
    p.StemLeaf_AllowSplit = BYTE(AsFlag(m_bSplit));
    p.StemLeaf_High = m_strHigh;
    p.StemLeaf_Low = m_strLow;
    p.StemLeaf_NumStems = int(m_nStems);
}

void CGOptStemLeaf::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkSort, m_bSort);
    DDX_Check(pDX, m_checkRound, m_bRound);
    DDX_Check(pDX, m_checkSplit, m_bSplit);
    DDX_Text(pDX, m_editHigh, m_strHigh);
    DDX_Text(pDX, m_editLow, m_strLow);
    pDX->PrepareCtrl(m_editStems);
    if (!pDX->m_bSaveAndValidate) {
        m_editStems->setText(QString::number(m_nStems));
        return;
    }
    bool ok = false;
    // Leading and trailing spaces are dropped; an empty field makes toUInt fail and sets ok to
    // false.
    const uint read = m_editStems->text().trimmed().toUInt(&ok);
    if (!ok) {
        AfxMessageBox(QStringLiteral("Please enter a positive integer."), MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Values over 35 become 36 before the cast so a huge unsigned cannot wrap to a small or
    // negative int; 4000000000 becomes 36 and 0 stays 0, both refused by the 1 to 35 range.
    DDV_MinMaxInt(pDX, read > 35 ? 36 : int(read), 1, 35);
    m_nStems = read;
}

BOOL CGOptStemLeaf::OnInitDialog() {
    CGOptTypePage::OnInitDialog();
    // Sets the marks' state for the loaded split box before the user can click it.
    EnableMarks();
    return TRUE;
}

void CGOptStemLeaf::OnAllowSplit() {
    // Saves every control, the stem count check included, so a refused count stops here.
    UpdateData(TRUE);
    EnableMarks();
}

void CGOptStemLeaf::EnableMarks() {
    // Follows the box itself: a refused stem count leaves the member behind.
    const bool split = m_checkSplit->isChecked();
    // The high and low fields and their labels are enabled only while split stems are allowed.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_editHigh, m_editLow, m_labelHigh, m_labelLow})
        w->setEnabled(split);
}

// -------------------------------------------------------------- Histogram

CGOptHistogram::CGOptHistogram(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Histogram"), parent),
      m_sliderGroups(new QSlider(Qt::Horizontal, this)) {
    auto* groups = new QGroupBox(QStringLiteral("Number of Groups for Automatic Grouping"), this);
    auto* row = new QGridLayout(groups);
    m_sliderGroups->setParent(groups);
    m_sliderGroups->setTickPosition(QSlider::TicksBelow);
    // With the range 1 to 100 set in OnInitDialog, ticks fall every 10 groups.
    m_sliderGroups->setTickInterval(10);
    row->addWidget(m_sliderGroups, 0, 0, 1, 3);
    row->addWidget(new QLabel(QStringLiteral("1"), groups), 1, 0, Qt::AlignLeft);
    row->addWidget(new QLabel(QStringLiteral("100"), groups), 1, 2, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groups);
    layout->addWidget(TightRadioColumn(
        Texts({"Absolute Frequencies (Actual f)", "Percentage Frequencies (0 to 100)",
               "Relative Frequencies (0 to 1)", "Frequency Density (h = f/w)"}),
        m_radioFreq, this));
    layout->addStretch();
}

void CGOptHistogram::ReadProperties(const QvStatData& data) {
    m_nGroups = data.properties.NumberGroups;
    m_nFreq = data.properties.Histo_ShowFreq;
}

void CGOptHistogram::WriteProperties(QvStatData& data) {
    data.properties.NumberGroups = m_nGroups;
    data.properties.Histo_ShowFreq = m_nFreq;
}

BOOL CGOptHistogram::OnInitDialog() {
    CGOptTypePage::OnInitDialog();
    // The range is set before the value, as the slider's default range of 0 to 99 would clamp a
    // stored 100 to 99.
    m_sliderGroups->setRange(1, 100);
    m_sliderGroups->setValue(m_nGroups);
    return TRUE;
}

void CGOptHistogram::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, m_radioFreq, m_nFreq);
    if (pDX->m_bSaveAndValidate)
        m_nGroups = m_sliderGroups->value();
}

// ---------------------------------------------- Cumulative Frequency Plot

CGOptCFPlot::CGOptCFPlot(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Cumulative Frequency Plot"), parent),
      m_checkLegend(NewCheck("Show Legend", this)),
      m_checkPercentage(NewHiddenCheck("Check1", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_checkLegend);
    layout->addWidget(TightRadioColumn(
        Texts({"Absolute Frequencies (Actual f)", "Percentage Frequencies (0 to 100)",
               "Relative Frequencies (0 to 1)"}),
        m_radioFreq, this));
    layout->addStretch();
}

void CGOptCFPlot::ReadProperties(const QvStatData& data) {
    m_bLegend = AsFlag(data.properties.CFPlot_Legend);
    // Copied raw and never exchanged with the hidden box, so the stored value passes through
    // unchanged.
    m_bPercentage = data.properties.CFPlot_Percentage;
    // The radio index: 0 absolute, 1 percentage, 2 relative frequencies.
    m_nFreq = data.properties.CFGraph_ShowFreq;
}

void CGOptCFPlot::WriteProperties(QvStatData& data) {
    data.properties.CFPlot_Legend = BYTE(AsFlag(m_bLegend));
    data.properties.CFPlot_Percentage = BYTE(m_bPercentage);
    data.properties.CFGraph_ShowFreq = m_nFreq;
}

void CGOptCFPlot::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkLegend, m_bLegend);
    DDX_Radio(pDX, m_radioFreq, m_nFreq);
}

// ----------------------------------------------------------- Column Graph

CGOptColumnGraph::CGOptColumnGraph(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Column Graph"), parent),
      m_checkLegend(NewCheck("Show Legend", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_checkLegend);
    layout->addStretch();
}

void CGOptColumnGraph::ReadProperties(const QvStatData& data) {
    m_bLegend = AsFlag(data.properties.Column_Legend);
}

void CGOptColumnGraph::WriteProperties(QvStatData& data) {
    data.properties.Column_Legend = BYTE(AsFlag(m_bLegend));
}

void CGOptColumnGraph::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkLegend, m_bLegend);
}

// ------------------------------------------------------ Frequency Polygon

CGOptFreqPoly::CGOptFreqPoly(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Frequency Polygon"), parent),
      m_checkLegend(NewCheck("Show Legend", this)),
      m_checkPercentage(NewHiddenCheck("Show Frequencies as Percentages", this)),
      m_checkEnds(NewCheck("Join Polygon to x Axis", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_checkLegend);
    layout->addWidget(TightRadioColumn(
        Texts({"Absolute Frequencies (Actual f)", "Percentage Frequencies (0 to 100)",
               "Relative Frequencies (0 to 1)"}),
        m_radioFreq, this));
    layout->addWidget(m_checkEnds);
    layout->addStretch();
}

void CGOptFreqPoly::ReadProperties(const QvStatData& data) {
    const QvStatProperties& p = data.properties;
    m_bLegend = AsFlag(p.FreqPoly_Legend);
    // Carried through unchanged, as the hidden percentage box is never exchanged.
    m_bPercentage = p.FreqPoly_Percentage;
    // The radio index in the order of the three frequency texts.
    m_nFreq = p.FreqPoly_ShowFreq;
    m_bEnds = AsFlag(p.FreqPoly_ShowEnds);
}

void CGOptFreqPoly::WriteProperties(QvStatData& data) {
    QvStatProperties& p = data.properties;
    p.FreqPoly_Legend = BYTE(AsFlag(m_bLegend));
    p.FreqPoly_Percentage = BYTE(m_bPercentage);
    p.FreqPoly_ShowFreq = m_nFreq;
    p.FreqPoly_ShowEnds = BYTE(AsFlag(m_bEnds));
}

void CGOptFreqPoly::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkLegend, m_bLegend);
    DDX_Radio(pDX, m_radioFreq, m_nFreq);
    DDX_Check(pDX, m_checkEnds, m_bEnds);
}

// -------------------------------------------------------- Residuals Graph

CGOptGraphResidual::CGOptGraphResidual(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Residuals Graph"), parent),
      m_checkFillGaps(NewCheck("Fill Gaps in Data", this)),
      m_checkJoin(NewCheck("Join Points", this)), m_comboRegression(NewRegressionCombo(this)) {
    auto* regression = new QGroupBox(QStringLiteral("Regression"), this);
    auto* column = new QVBoxLayout(regression);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_checkFillGaps, m_checkJoin, m_comboRegression}) {
        // Reparenting places the two boxes and the combo inside the Regression group.
        w->setParent(regression);
        column->addWidget(w);
    }
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(regression, 0, Qt::AlignTop);
    layout->addWidget(NewPointTypeGrid(Numbered("Set ", Sets), m_pointTypes, this), 0,
                      Qt::AlignTop);
}

void CGOptGraphResidual::ReadProperties(const QvStatData& data) {
    const QvStatProperties& p = data.properties;
    m_bFillGaps = AsFlag(p.Residuals_FillGaps);
    m_bJoin = AsFlag(p.JoinPoints);
    m_nStoredRegType = p.RegType;
    m_nRegression = RegressionIndex(p.RegType);
    ReadPointTypes(p.Residuals_PointType, m_nPointType, m_nStoredPointType);
}

void CGOptGraphResidual::WriteProperties(QvStatData& data) {
    QvStatProperties& p = data.properties;
    p.Residuals_FillGaps = BYTE(AsFlag(m_bFillGaps));
    p.JoinPoints = BYTE(AsFlag(m_bJoin));
    p.RegType = RegTypeOf(m_nRegression, m_nStoredRegType);
    WritePointTypes(m_nPointType, m_nStoredPointType, p.Residuals_PointType);
}

BOOL CGOptGraphResidual::OnInitDialog() {
    CGOptTypePage::OnInitDialog();
    m_comboRegression->setCurrentIndex(m_nRegression);
    return TRUE;
}

void CGOptGraphResidual::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkFillGaps, m_bFillGaps);
    DDX_Check(pDX, m_checkJoin, m_bJoin);
    for (int k = 0; k < Sets; ++k)
        DDX_RadioColumn(pDX, m_pointTypes, k, m_nPointType[size_t(k)]);
    // The combo is read only on save; OnInitDialog loads it.
    if (pDX->m_bSaveAndValidate)
        m_nRegression = m_comboRegression->currentIndex();
}

// -------------------------------------------------------------- Pictogram

CGOptPictoGram::CGOptPictoGram(QWidget* parent)
    : CGOptTypePage(QStringLiteral("Pictogram"), parent),
      m_checkLegend(NewCheck("Show Legend", this)) {
    auto* pictures = new QVBoxLayout;
    for (int k = 0; k < Slots; ++k) {
        // One button per slot; k is captured by value, so each button opens its own slot.
        auto* button = new QPushButton(QStringLiteral("Picture %1").arg(k + 1), this);
        // Keeps Enter from pressing a picture button that has the focus.
        button->setAutoDefault(false);
        m_buttonPicture[size_t(k)] = button;
        pictures->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, k] { ChoosePicture(k); });
    }
    pictures->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup(QStringLiteral("Plot"), Texts({"Horizontal", "Vertical"}),
                               m_radioOrientate, this));
    left->addWidget(m_checkLegend);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(pictures);
}

CGOptPictoGram::~CGOptPictoGram() = default;

void CGOptPictoGram::ReadProperties(const QvStatData& data) {
    const QvStatProperties& p = data.properties;
    m_nOrientate = p.Picto_Orientate;
    // Copied raw, not through AsFlag; the check exchange treats any nonzero as checked.
    m_bLegend = p.Picto_ShowLegend;
    for (int k = 0; k < Slots; ++k) {
        const QvFigure* symbol = p.Picto_Symbol[size_t(k)].get();
        // Each slot holds its own copy, so choosing pictures changes nothing stored until
        // WriteProperties; an empty stored slot stays empty.
        m_symbols[size_t(k)] = symbol ? QvCopyPictogramSymbol(*symbol) : nullptr;
    }
}

void CGOptPictoGram::WriteProperties(QvStatData& data) {
    QvStatProperties& p = data.properties;
    p.Picto_Orientate = m_nOrientate;
    p.Picto_ShowLegend = m_bLegend;
    for (int k = 0; k < Slots; ++k)
        p.Picto_Symbol[size_t(k)] = std::move(m_symbols[size_t(k)]);
}

void CGOptPictoGram::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, m_radioOrientate, m_nOrientate);
    DDX_Check(pDX, m_checkLegend, m_bLegend);
}

void CGOptPictoGram::ChoosePicture(int slot) {
    if (slot < 0 || slot >= Slots)
        return;
    QvGalleryList galleries;
    // The gallery list is rebuilt from the settings path on each choice.
    galleries.Scan(TheSettings().m_GalleryPath.GetValue());
    CSelectGalleryFigureDlg dlg(this);
    // The dialog points at the local list, which lives only until this method returns.
    dlg.m_pGalleryList = &galleries;
    // Cancel keeps the slot's picture; OK with nothing selected empties
    // the slot, the one way to give a picture up.
    if (dlg.DoModal() != IDOK)
        return;
    if (!galleries.HasSelectedFigure()) {
        m_symbols[size_t(slot)].reset();
        return;
    }
    std::unique_ptr<QvFigGallery> picture = galleries.CreateSelectedFigure();
    // A picture that cannot be created leaves the slot as it was.
    if (!picture)
        return;
    // The graph would nest one deeper than the picture: a file holding it
    // would not open again.
    if (QvPictureNesting(picture.get()) >= QvStatProperties::MaxSymbolNesting) {
        AfxMessageBox(QStringLiteral("This picture cannot be a symbol.\n") +
                          QvStatProperties::SymbolNestingMessage(),
                      MB_ICONEXCLAMATION);
        return;
    }
    // The slot takes ownership; a picture it held before is released.
    m_symbols[size_t(slot)] = std::move(picture);
}

// ------------------------------------------------------------------ Pages

std::unique_ptr<CGOptTypePage> NewGraphTypeOptionsPage(int graphType) {
    // Types 1 to 12 and 14 have pages; any other number returns nullptr, so a caller must check
    // the result before use.
    switch (graphType) {
    case 1:
        return std::make_unique<CGOptBarGraph>();
    case 2:
        return std::make_unique<CGOptBoxPlot>();
    case 3:
        return std::make_unique<CGOptPie>();
    case 4:
        return std::make_unique<CGOptLineGraph>();
    case 5:
        return std::make_unique<CGOptScatterGraph>();
    case 6:
        return std::make_unique<CGOPTBox>();
    case 7:
        return std::make_unique<CGOptStemLeaf>();
    case 8:
        return std::make_unique<CGOptHistogram>();
    case 9:
        return std::make_unique<CGOptCFPlot>();
    case 10:
        return std::make_unique<CGOptColumnGraph>();
    case 11:
        return std::make_unique<CGOptFreqPoly>();
    case 12:
        return std::make_unique<CGOptGraphResidual>();
    case 14:
        return std::make_unique<CGOptPictoGram>();
    default:
        return nullptr; // type 13 draws without options of its own
    }
}
