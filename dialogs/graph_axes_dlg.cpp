/*
 * Builds and runs two modal dialogs over a graph's axis and grid settings. Each dialog copies
 * values from a QvGraphData into its members with Load, puts them into widgets in OnInitDialog and
 * DoDataExchange, and reads them back on OK. Store writes them to the graph only after the Run
 * function sees IDOK. Edit Axes checks its eight range and step texts through number boxes tied to
 * m_opened, so a text unchanged from the graph's own is let through. Both dialogs can also write
 * into the graph defaults in the settings and stay open, and their colour buttons repaint a swatch
 * after a choice.
 */
#include "dialogs/graph_axes_dlg.h"

#include "dialogs/colour_choice.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/style_combo_box.h"
#include "graphs/graph_data.h"
#include "platform/command_ids.h"
#include "settings/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list is cleared and refilled from the style table on every call, so calling it twice leaves
// no duplicate entries; the entry whose data equals style is then selected.
void FillStyles(CLineStyleComboBox* combo, int style) {
    combo->clear();
    combo->FillFromTable(kLineStyleComboTable, 0);
    // A style the list does not offer selects nothing.
    combo->SelectByData(DWORD(style));
}

// With autoDefault off, the button does not become the default when it has focus, so Enter does
// not open a colour chooser.
QPushButton* ColourButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Color"), parent);
    button->setAutoDefault(false);
    return button;
}

// One axis's group: the four texts, the three switches, its line style and
// its colour button.
QGroupBox* AxisGroup(const QString& axis, QLineEdit* const (&edits)[4],
                     QCheckBox* const (&checks)[3], CLineStyleComboBox* line, QPushButton* colour,
                     QWidget* parent) {
    auto* group = new QGroupBox(axis + QStringLiteral(" Axis"), parent);
    auto* grid = new QGridLayout(group);
    // Rows 0 to 3 hold a label and its edit. Row 4 spans both columns with the switches, row 5
    // holds the line style and row 6 the colour button at the right.
    const char* labels[4] = {"Maximum", "Minimum", "Major Ticks", "Minor Ticks"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), group), i, 0);
        grid->addWidget(edits[i], i, 1);
    }
    auto* show = new QHBoxLayout;
    show->addWidget(new QLabel(QStringLiteral("Show ") + axis + QStringLiteral(" "), group));
    for (QCheckBox* box : checks)
        show->addWidget(box);
    // The stretch keeps the three switches packed to the left of their row.
    show->addStretch();
    grid->addLayout(show, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Line"), group), 5, 0);
    grid->addWidget(line, 5, 1);
    grid->addWidget(colour, 6, 1, Qt::AlignRight);
    return group;
}

} // namespace

// --- Edit Axes ---------------------------------------------------------------------

CEditAxesDlg::CEditAxesDlg(QWidget* parent)
    : CDialog(parent), m_editXMax(new QLineEdit(this)), m_editXMin(new QLineEdit(this)),
      m_editXMajor(new QLineEdit(this)), m_editXMinor(new QLineEdit(this)),
      m_editYMax(new QLineEdit(this)), m_editYMin(new QLineEdit(this)),
      m_editYMajor(new QLineEdit(this)), m_editYMinor(new QLineEdit(this)),
      m_checkXScale(new QCheckBox(QStringLiteral("Scale"), this)),
      m_checkXTicks(new QCheckBox(QStringLiteral("Ticks"), this)),
      m_checkXAxis(new QCheckBox(QStringLiteral("Axis"), this)),
      m_checkYScale(new QCheckBox(QStringLiteral("Scale"), this)),
      m_checkYTicks(new QCheckBox(QStringLiteral("Ticks"), this)),
      m_checkYAxis(new QCheckBox(QStringLiteral("Axis"), this)),
      m_comboXLine(new CLineStyleComboBox(this)), m_comboYLine(new CLineStyleComboBox(this)),
      m_buttonXColor(ColourButton(this)), m_buttonYColor(ColourButton(this)) {
    // The widgets were all made in the initializer list with the dialog as parent; adding them to
    // a group's grid moves them into that group box.
    setWindowTitle(QStringLiteral("Edit Axes"));
    auto* groups = new QVBoxLayout;
    groups->addWidget(AxisGroup(
        QStringLiteral("x"), {m_editXMax, m_editXMin, m_editXMajor, m_editXMinor},
        {m_checkXScale, m_checkXTicks, m_checkXAxis}, m_comboXLine, m_buttonXColor, this));
    groups->addWidget(AxisGroup(
        QStringLiteral("y"), {m_editYMax, m_editYMin, m_editYMajor, m_editYMinor},
        {m_checkYScale, m_checkYTicks, m_checkYAxis}, m_comboYLine, m_buttonYColor, this));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(groups);
    // PropertyButtons is what sets m_buttonSetAsDefault, which the initializer list leaves alone,
    // so the connect to it below must come after this line.
    layout->addLayout(PropertyButtons(this, m_buttonSetAsDefault));
    connect(m_buttonXColor, &QPushButton::clicked, this, [this] { OnXColor(); });
    connect(m_buttonYColor, &QPushButton::clicked, this, [this] { OnYColor(); });
    connect(m_buttonSetAsDefault, &QPushButton::clicked, this, [this] { OnSetAsDefault(); });
}

// The same data serves as the graph's own, so each text that still matches what was loaded passes
// unchecked.
void CEditAxesDlg::Load(const QvGraphData& d) {
    Load(d, d);
}

void CEditAxesDlg::Load(const QvGraphData& d, const QvGraphData& opened) {
    // These indices must agree with NumberBoxes, which pairs box i with m_opened[i]: 0 to 3 are x
    // max, min, major and minor, and 4 to 7 the same for y.
    m_opened = {opened.xMaxShowS, opened.xMinShowS, opened.xMajorS, opened.xMinorS,
                opened.yMaxShowS, opened.yMinShowS, opened.yMajorS, opened.yMinorS};
    m_strXMax = d.xMaxShowS;
    m_strXMin = d.xMinShowS;
    m_strXMajor = d.xMajorS;
    m_strXMinor = d.xMinorS;
    m_strYMax = d.yMaxShowS;
    m_strYMin = d.yMinShowS;
    m_strYMajor = d.yMajorS;
    m_strYMinor = d.yMinorS;
    m_bXScale = d.showXLabels;
    m_bXTicks = d.showXTicks;
    m_bXAxis = d.showXAxis;
    m_bYScale = d.showYLabels;
    m_bYTicks = d.showYTicks;
    m_bYAxis = d.showYAxis;
    m_xColor = d.xColor;
    m_yColor = d.yColor;
    // The loaded line styles stay in these members until OnOK reads the lists, so OnSetAsDefault
    // writes the styles as loaded.
    m_nXLine = d.xLine;
    m_nYLine = d.yLine;
}

void CEditAxesDlg::Store(QvGraphData& d) const {
    d.xMaxShowS = m_strXMax;
    d.xMinShowS = m_strXMin;
    d.xMajorS = m_strXMajor;
    d.xMinorS = m_strXMinor;
    d.yMaxShowS = m_strYMax;
    d.yMinShowS = m_strYMin;
    d.yMajorS = m_strYMajor;
    d.yMinorS = m_strYMinor;
    // The int switches are narrowed back to the graph's byte flags.
    d.showXLabels = BYTE(m_bXScale);
    d.showXTicks = BYTE(m_bXTicks);
    d.showXAxis = BYTE(m_bXAxis);
    d.showYLabels = BYTE(m_bYScale);
    d.showYTicks = BYTE(m_bYTicks);
    d.showYAxis = BYTE(m_bYAxis);
    d.xColor = m_xColor;
    d.yColor = m_yColor;
    d.xLine = m_nXLine;
    d.yLine = m_nYLine;
}

BOOL CEditAxesDlg::OnInitDialog() {
    // The style lists and swatches are set here because DoDataExchange covers only the texts and
    // the switches.
    FillStyles(m_comboXLine, m_nXLine);
    FillStyles(m_comboYLine, m_nYLine);
    ShowColourSwatch(m_buttonXColor, m_xColor);
    ShowColourSwatch(m_buttonYColor, m_yColor);
    return CDialog::OnInitDialog();
}

std::array<QvNumberBox, 8> CEditAxesDlg::NumberBoxes() {
    // The entries point into the dialog's members, so the array is only good while the dialog
    // lives. Each pairs an edit with its member text, the graph's own text and a name for that
    // box.
    return {{{m_editXMax, &m_strXMax, &m_opened[0], "The x maximum"},
             {m_editXMin, &m_strXMin, &m_opened[1], "The x minimum"},
             {m_editXMajor, &m_strXMajor, &m_opened[2], "The x major tick step"},
             {m_editXMinor, &m_strXMinor, &m_opened[3], "The x minor tick step"},
             {m_editYMax, &m_strYMax, &m_opened[4], "The y maximum"},
             {m_editYMin, &m_strYMin, &m_opened[5], "The y minimum"},
             {m_editYMajor, &m_strYMajor, &m_opened[6], "The y major tick step"},
             {m_editYMinor, &m_strYMinor, &m_opened[7], "The y minor tick step"}}};
}

void CEditAxesDlg::DoDataExchange(CDataExchange* pDX) {
    // The graph is drawn from these texts: each must read as a number whole.
    const auto boxes = NumberBoxes();
    // Entries 0 to 3 are the x texts and 4 to 7 the y texts, in the order NumberBoxes gives them.
    for (size_t i = 0; i < 4; ++i)
        DDX_NumberBox(pDX, boxes[i]);
    DDX_Check(pDX, m_checkXScale, m_bXScale);
    DDX_Check(pDX, m_checkXTicks, m_bXTicks);
    DDX_Check(pDX, m_checkXAxis, m_bXAxis);
    for (size_t i = 4; i < 8; ++i)
        DDX_NumberBox(pDX, boxes[i]);
    DDX_Check(pDX, m_checkYScale, m_bYScale);
    DDX_Check(pDX, m_checkYTicks, m_bYTicks);
    DDX_Check(pDX, m_checkYAxis, m_bYAxis);
}

void CEditAxesDlg::OnOK() {
    // A failed exchange leaves the dialog open. The styles are read only after every text passes,
    // so a refused OK changes no style.
    if (!UpdateData(TRUE))
        return;
    // GetSelectedData gives 0 when the list has no selection.
    m_nXLine = int(m_comboXLine->GetSelectedData());
    m_nYLine = int(m_comboYLine->GetSelectedData());
    EndDialog(IDOK);
}

void CEditAxesDlg::OnSetAsDefault() {
    if (!UpdateData(TRUE))
        return;
    // A text the graph held that is no number seeds no new graph.
    const auto boxes = NumberBoxes();
    std::array<QString, 8> texts;
    // All eight texts are converted before any setting is written, so a single refusal leaves
    // every default untouched.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!DefaultNumberText(boxes[i], texts[i]))
            return;
    QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    QvSettingString* settings[8] = {&g.xMaxShowS, &g.xMinShowS, &g.xMajorS, &g.xMinorS,
                                    &g.yMaxShowS, &g.yMinShowS, &g.yMajorS, &g.yMinorS};
    for (size_t i = 0; i < texts.size(); ++i)
        settings[i]->SetValue(texts[i]);
    g.xColor.SetValue(m_xColor);
    g.yColor.SetValue(m_yColor);
    g.xLine.SetValue(m_nXLine);
    g.yLine.SetValue(m_nYLine);
    // The settings are saved right away, so a later Cancel does not take the new defaults back.
    TheSettings().Save(FALSE);
}

void CEditAxesDlg::OnXColor() {
    // The swatch is repainted only when the chooser reports a choice.
    if (ChooseColourWithCustomColours(this, m_xColor))
        ShowColourSwatch(m_buttonXColor, m_xColor);
}

void CEditAxesDlg::OnYColor() {
    if (ChooseColourWithCustomColours(this, m_yColor))
        ShowColourSwatch(m_buttonYColor, m_yColor);
}

bool RunEditAxesDialog(QvGraphData& data) {
    // Passing data twice makes its own texts the ones that are let through unchecked.
    return RunEditAxesDialog(data, data);
}

bool RunEditAxesDialog(QvGraphData& data, const QvGraphData& opened) {
    // The dialog's parent is the application's active window.
    CEditAxesDlg dlg(QApplication::activeWindow());
    dlg.Load(data, opened);
    // data is written only after IDOK; opened is only read.
    if (dlg.DoModal() != IDOK)
        return false;
    dlg.Store(data);
    return true;
}

// --- Grid Properties ---------------------------------------------------------------

CGraphGridDlg::CGraphGridDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle(QStringLiteral("Grid Properties"));
    const char* titles[kGroups] = {"x Major", "x Minor", "y Major", "y Minor"};
    auto* groups = new QGridLayout;
    // Groups are laid out two by two, at row i / 2 and column i % 2: x Major (0,0), x Minor (0,1),
    // y Major (1,0) and y Minor (1,1).
    for (int i = 0; i < kGroups; ++i) {
        auto* group = new QGroupBox(QString::fromLatin1(titles[i]), this);
        m_checkShow[i] = new QCheckBox(QStringLiteral("Show"), group);
        m_comboPen[i] = new CLineStyleComboBox(group);
        m_buttonColour[i] = ColourButton(group);
        auto* row = new QHBoxLayout(group);
        row->addWidget(m_checkShow[i]);
        row->addWidget(m_comboPen[i], 1);
        row->addWidget(m_buttonColour[i]);
        groups->addWidget(group, i / 2, i % 2);
        // i is captured by value, so each button reports its own group to OnColor.
        connect(m_buttonColour[i], &QPushButton::clicked, this, [this, i] { OnColor(i); });
    }
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(PropertyButtons(this, m_buttonSetAsDefault));
    // This retitles the button that PropertyButtons made.
    m_buttonSetAsDefault->setText(QStringLiteral("Set As Default"));
    connect(m_buttonSetAsDefault, &QPushButton::clicked, this, [this] { OnSetAsDefault(); });
}

// m_bShow is not loaded here; OnInitDialog works it out from the styles.
void CGraphGridDlg::Load(const QvGraphData& d) {
    m_colours[XMajor] = d.xGridMajorColor;
    m_colours[XMinor] = d.xGridMinorColor;
    m_colours[YMajor] = d.yGridMajorColor;
    m_colours[YMinor] = d.yGridMinorColor;
    m_pens[XMajor] = d.xGridMajorPen;
    m_pens[XMinor] = d.xGridMinorPen;
    m_pens[YMajor] = d.yGridMajorPen;
    m_pens[YMinor] = d.yGridMinorPen;
}

void CGraphGridDlg::Store(QvGraphData& d) const {
    d.xGridMajorColor = m_colours[XMajor];
    d.xGridMinorColor = m_colours[XMinor];
    d.yGridMajorColor = m_colours[YMajor];
    d.yGridMinorColor = m_colours[YMinor];
    d.xGridMajorPen = m_pens[XMajor];
    d.xGridMinorPen = m_pens[XMinor];
    d.yGridMajorPen = m_pens[YMajor];
    d.yGridMinorPen = m_pens[YMinor];
}

BOOL CGraphGridDlg::OnInitDialog() {
    for (int i = 0; i < kGroups; ++i) {
        FillStyles(m_comboPen[i], m_pens[i]);
        // A group whose style is ID_LINE_NONE opens unticked, and any other style opens ticked.
        m_bShow[i] = m_pens[i] != int(ID_LINE_NONE) ? 1 : 0;
        ShowColourSwatch(m_buttonColour[i], m_colours[i]);
    }
    return CDialog::OnInitDialog();
}

void CGraphGridDlg::DoDataExchange(CDataExchange* pDX) {
    for (int i = 0; i < kGroups; ++i)
        DDX_Check(pDX, m_checkShow[i], m_bShow[i]);
}

void CGraphGridDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    for (int i = 0; i < kGroups; ++i)
        m_pens[i] = m_bShow[i] ? int(m_comboPen[i]->GetSelectedData()) : int(ID_LINE_NONE);
    EndDialog(IDOK);
}

void CGraphGridDlg::OnSetAsDefault() {
    if (!UpdateData(TRUE))
        return;
    QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    g.xGridMajorColor.SetValue(m_colours[XMajor]);
    g.xGridMinorColor.SetValue(m_colours[XMinor]);
    g.yGridMajorColor.SetValue(m_colours[YMajor]);
    g.yGridMinorColor.SetValue(m_colours[YMinor]);
    g.xGridMajorPen.SetValue(m_pens[XMajor]);
    g.xGridMinorPen.SetValue(m_pens[XMinor]);
    g.yGridMajorPen.SetValue(m_pens[YMajor]);
    g.yGridMinorPen.SetValue(m_pens[YMinor]);
    TheSettings().Save(FALSE);
}

void CGraphGridDlg::OnColor(int group) {
    // The check guards the array index against a group outside 0 to kGroups - 1.
    if (group < 0 || group >= kGroups)
        return;
    if (ChooseColourWithCustomColours(this, m_colours[group]))
        ShowColourSwatch(m_buttonColour[group], m_colours[group]);
}

bool RunGraphGridDialog(QvGraphData& data) {
    // data is written only when the dialog ends with IDOK.
    CGraphGridDlg dlg(QApplication::activeWindow());
    dlg.Load(data);
    if (dlg.DoModal() != IDOK)
        return false;
    dlg.Store(data);
    return true;
}
