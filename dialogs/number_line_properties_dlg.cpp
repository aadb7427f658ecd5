/*
 * The Number Line Properties dialog: the constructor builds an axis group and a graphs group
 * beside the shared property buttons, Load copies a QvNumberLineData into member texts, flags and
 * a working copy, and Store writes them back. Only one interval is in the controls at a time.
 * m_nGraph names it, and moving the bar or typing a number first writes the shown text and colour
 * into the working copy with StoreShown, then loads the other with ShowInterval. m_loading is held
 * true while code moves the bar, so its signal does not run OnScroll again. OnOK refuses to close
 * on an interval that cannot be read.
 */
#include "dialogs/number_line_properties_dlg.h"

#include "dialogs/colour_choice.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/font_color_dlg.h"
#include "dialogs/style_combo_box.h"
#include "graphs/number_line_function.h"
#include "platform/message_box.h"
#include "settings/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

CNumberLinePropertiesDlg::CNumberLinePropertiesDlg(QWidget* parent)
    : CDialog(parent), m_logFont(QvLogFont().m_logFont), m_comboLine(new CLineStyleComboBox(this)),
      m_editMajor(new QLineEdit(this)), m_editMax(new QLineEdit(this)),
      m_editMinor(new QLineEdit(this)), m_editMin(new QLineEdit(this)),
      m_checkScale(new QCheckBox(QStringLiteral("Scale"), this)),
      m_checkAxis(new QCheckBox(QStringLiteral("Axis"), this)),
      m_checkTicks(new QCheckBox(QStringLiteral("Ticks"), this)), m_editGraph(new QLineEdit(this)),
      m_editNumber(new QLineEdit(this)), m_bar(new QScrollBar(Qt::Vertical, this)),
      m_buttonAxisColor(new QPushButton(QStringLiteral("Color"), this)),
      m_buttonGraphColor(new QPushButton(QStringLiteral("Color"), this)),
      m_buttonFont(new QPushButton(QStringLiteral("Font"), this)) {
    setWindowTitle(QStringLiteral("Number Line Properties"));
    // One position per interval, and a page step of 1, so each arrow or page click moves exactly
    // one interval; the order is reversed through BarPosition and NumberAt.
    m_bar->setRange(1, kIntervals);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    // The bar gets the number box's height so it sits beside it like a spin control.
    m_bar->setFixedHeight(m_editNumber->sizeHint().height());
    m_editNumber->setMaximumWidth(40);
    for (QPushButton* b : {m_buttonAxisColor, m_buttonGraphColor, m_buttonFont})
        b->setAutoDefault(false);

    auto* axis = new QGroupBox(QStringLiteral("Axis"), this);
    auto* axisGrid = new QGridLayout(axis);
    const std::pair<const char*, QLineEdit*> texts[] = {{"Minimum", m_editMin},
                                                        {"Maximum", m_editMax},
                                                        {"Major Ticks", m_editMajor},
                                                        {"Minor Ticks", m_editMinor}};
    // The row counter carries on past the four number rows, so the Show row, the Line row and the
    // buttons row follow below them.
    int row = 0;
    for (const auto& [label, edit] : texts) {
        axisGrid->addWidget(new QLabel(QString::fromLatin1(label), axis), row, 0);
        axisGrid->addWidget(edit, row++, 1);
    }
    auto* show = new QHBoxLayout;
    show->addWidget(new QLabel(QStringLiteral("Show"), axis));
    show->addWidget(m_checkScale);
    show->addWidget(m_checkAxis);
    show->addWidget(m_checkTicks);
    show->addStretch();
    axisGrid->addLayout(show, row++, 0, 1, 2);
    axisGrid->addWidget(new QLabel(QStringLiteral("Line"), axis), row, 0);
    axisGrid->addWidget(m_comboLine, row++, 1);
    auto* axisButtons = new QHBoxLayout;
    axisButtons->addStretch();
    axisButtons->addWidget(m_buttonFont);
    axisButtons->addWidget(m_buttonAxisColor);
    axisGrid->addLayout(axisButtons, row, 0, 1, 2);

    auto* graphs = new QGroupBox(QStringLiteral("Graphs"), this);
    auto* graphsGrid = new QGridLayout(graphs);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Graph # "), graphs));
    number->addWidget(m_editNumber);
    number->addWidget(m_bar);
    number->addStretch();
    number->addWidget(m_buttonGraphColor);
    graphsGrid->addLayout(number, 0, 0);
    graphsGrid->addWidget(m_editGraph, 1, 0);

    auto* left = new QVBoxLayout;
    left->addWidget(axis);
    left->addWidget(graphs);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(PropertyButtons(this, m_buttonSetAsDefault));
    m_buttonSetAsDefault->setText(QStringLiteral("Set As Default"));

    // Code that sets the bar itself raises m_loading, so only the user's moves store and switch
    // intervals.
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int position) {
        if (!m_loading)
            OnScroll(position);
    });
    // textEdited comes only from typing, not from setText, so UpdateData(FALSE) in ShowInterval
    // and the setText in OnChangeNumber do not call this again.
    connect(m_editNumber, &QLineEdit::textEdited, this, [this] { OnChangeNumber(); });
    connect(m_buttonAxisColor, &QPushButton::clicked, this, [this] { OnAxisColor(); });
    connect(m_buttonGraphColor, &QPushButton::clicked, this, [this] { OnGraphColor(); });
    connect(m_buttonFont, &QPushButton::clicked, this, [this] { OnFont(); });
    connect(m_buttonSetAsDefault, &QPushButton::clicked, this, [this] { OnSetAsDefault(); });
}

// Both copies start equal; m_lineData takes the edits, while m_opened stays as loaded so untouched
// texts can be told from typed ones.
void CNumberLinePropertiesDlg::Load(const QvNumberLineData& d) {
    m_strMajor = d.m_xMajor;
    m_strMax = d.m_xMaxShow;
    m_strMinor = d.m_xMinor;
    m_strMin = d.m_xMinShow;
    m_bShowScale = d.m_ShowScale ? 1 : 0;
    m_bShowAxis = d.m_ShowAxis ? 1 : 0;
    m_bShowTicks = d.m_ShowTicks ? 1 : 0;
    m_logFont = d.m_AxisFont.m_logFont;
    m_fontColor = d.m_AxisFont.m_color;
    m_nDrawHeight = d.m_AxisFont.m_drawHeight;
    m_lineData.Copy(d);
    m_opened.Copy(d);
    m_axisColor = d.m_AxisColor;
    m_nAxisLine = d.m_AxisLine;
}

// Only the intervals are taken from the working copy; every other value comes from the dialog's
// own members.
void CNumberLinePropertiesDlg::Store(QvNumberLineData& d) const {
    d.m_xMajor = m_strMajor;
    d.m_xMaxShow = m_strMax;
    d.m_xMinor = m_strMinor;
    d.m_xMinShow = m_strMin;
    d.m_ShowScale = m_bShowScale;
    d.m_ShowAxis = m_bShowAxis;
    d.m_ShowTicks = m_bShowTicks;
    d.m_AxisFont.Set(m_logFont, m_fontColor, m_nDrawHeight);
    for (int i = 0; i < kIntervals; ++i)
        d.m_Graphs[i].Copy(m_lineData.m_Graphs[i]);
    d.m_AxisColor = m_axisColor;
    d.m_AxisLine = m_nAxisLine;
}

// Starts on interval 1, whose bar position is kIntervals (10 when there are ten intervals);
// m_loading keeps this setValue from reaching OnScroll.
BOOL CNumberLinePropertiesDlg::OnInitDialog() {
    m_nGraph = 1;
    m_strGraph = Interval(1).m_Expression;
    m_graphColor = Interval(1).m_Color;
    m_loading = true;
    m_bar->setValue(BarPosition(1));
    m_comboLine->clear();
    m_comboLine->FillFromTable(kLineStyleComboTable, 0);
    // A style the list does not offer selects nothing.
    m_comboLine->SelectByData(DWORD(m_nAxisLine));
    m_loading = false;
    ShowColourSwatch(m_buttonAxisColor, m_axisColor);
    ShowColourSwatch(m_buttonGraphColor, m_graphColor);
    return CDialog::OnInitDialog();
}

// Each entry ties a control to its member text, to the text the line opened with, and to the name
// used in messages; the order major, max, minor, min is the order OnSetAsDefault relies on for
// texts[0] to texts[3].
std::array<QvNumberBox, 4> CNumberLinePropertiesDlg::NumberBoxes() {
    return {{{m_editMajor, &m_strMajor, &m_opened.m_xMajor, "The major tick step"},
             {m_editMax, &m_strMax, &m_opened.m_xMaxShow, "The maximum"},
             {m_editMinor, &m_strMinor, &m_opened.m_xMinor, "The minor tick step"},
             {m_editMin, &m_strMin, &m_opened.m_xMinShow, "The minimum"}}};
}

void CNumberLinePropertiesDlg::DoDataExchange(CDataExchange* pDX) {
    // The line is drawn from these texts: each must read as a number whole.
    for (const QvNumberBox& box : NumberBoxes())
        DDX_NumberBox(pDX, box);
    DDX_Check(pDX, m_checkScale, m_bShowScale);
    DDX_Check(pDX, m_checkAxis, m_bShowAxis);
    DDX_Check(pDX, m_checkTicks, m_bShowTicks);
    DDX_Text(pDX, m_editGraph, m_strGraph);
    // Only the ten intervals exist: any other number is refused and the
    // shown interval stays.
    int number = m_nGraph;
    DDX_Text(pDX, m_editNumber, number);
    DDV_MinMaxInt(pDX, number, 1, kIntervals);
    m_nGraph = number;
}

// The interval is marked changed even when its text and colour are as they were.
void CNumberLinePropertiesDlg::StoreShown(int number) {
    QvGraphDataNumberLineFunction& r = Interval(number);
    r.m_Expression = m_strGraph;
    r.m_Color = m_graphColor;
    r.m_Changed = 1;
}

// m_nGraph is set before UpdateData(FALSE), so the number box shows the new number along with its
// text.
void CNumberLinePropertiesDlg::ShowInterval(int number) {
    m_nGraph = number;
    m_strGraph = Interval(number).m_Expression;
    m_graphColor = Interval(number).m_Color;
    m_loading = true;
    m_bar->setValue(BarPosition(number));
    m_loading = false;
    ShowColourSwatch(m_buttonGraphColor, m_graphColor);
    UpdateData(FALSE);
}

// The shown number is taken before UpdateData(TRUE), so a refused exchange can put the bar back on
// it.
void CNumberLinePropertiesDlg::OnScroll(int position) {
    const int shown = m_nGraph;
    if (!UpdateData(TRUE)) {
        // A refused number box: the bar goes back to the shown interval.
        m_loading = true;
        m_bar->setValue(BarPosition(shown));
        m_loading = false;
        return;
    }
    // The exchange has just read the edited inequality into m_strGraph, so it is saved before the
    // next interval replaces it. For example, moving from position 10 to 9 stores interval 1 and
    // shows interval 2.
    StoreShown(m_nGraph);
    ShowInterval(NumberAt(position));
}

void CNumberLinePropertiesDlg::OnChangeNumber() {
    // An empty box is the user about to type a number.
    if (m_editNumber->text().trimmed().isEmpty())
        return;
    // Taken before UpdateData(TRUE), which overwrites m_nGraph with the typed number; the text
    // still in the box belongs to the old interval. For example, typing 3 while interval 1 shows
    // stores the text into interval 1, then shows interval 3.
    const int shown = m_nGraph;
    const QString typed = m_editNumber->text();
    if (!UpdateData(TRUE))
        return;
    // Retyping the number already shown changes nothing.
    if (m_nGraph == shown)
        return;
    StoreShown(shown);
    ShowInterval(m_nGraph);
    // The user's own text stays as typed ("03" is not rewritten to "3").
    m_editNumber->setText(typed);
}

void CNumberLinePropertiesDlg::OnAxisColor() {
    if (ChooseColourWithCustomColours(this, m_axisColor))
        ShowColourSwatch(m_buttonAxisColor, m_axisColor);
}

// The colour goes straight into the working interval, so switching intervals or closing with OK
// keeps it without another store.
void CNumberLinePropertiesDlg::OnGraphColor() {
    if (!ChooseColourWithCustomColours(this, m_graphColor))
        return;
    ShowColourSwatch(m_buttonGraphColor, m_graphColor);
    Interval(m_nGraph).m_Color = m_graphColor;
    Interval(m_nGraph).m_Changed = 1;
}

void CNumberLinePropertiesDlg::OnFont() {
    ChooseFontAndColour(this, m_logFont, m_fontColor, m_nDrawHeight);
}

// If any box is refused, the dialog stays open and nothing is taken.
void CNumberLinePropertiesDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_nAxisLine = int(m_comboLine->GetSelectedData());
    // The shown interval's edits go into the working copy before the check, so they are checked
    // along with the rest.
    StoreShown(m_nGraph);
    // An interval not read whole would draw nothing, or another interval;
    // one as the line holds it is not checked (DDV_NumberText).
    for (int number = 1; number <= kIntervals; ++number) {
        QvNumberLineFunction interval;
        interval.SetData(Interval(number));
        const QString& text = interval.m_Record.m_Expression;
        if (text.isEmpty() || text == m_opened.m_Graphs[number - 1].m_Expression)
            continue;
        interval.ParseInterval();
        if (!interval.m_Unreadable)
            continue;
        ShowInterval(number);
        AfxMessageBox(QStringLiteral("Interval %1 cannot be read. Please write it as x>2, "
                                     "-1<x<=3 or x<>4, each bound a number such as 2, 3/4 "
                                     "or pi/2.")
                          .arg(number),
                      MB_ICONEXCLAMATION);
        m_editGraph->setFocus();
        m_editGraph->selectAll();
        return;
    }
    EndDialog(IDOK);
}

// The exchange must pass, so that the typed texts are in the members before they are converted.
void CNumberLinePropertiesDlg::OnSetAsDefault() {
    if (!UpdateData(TRUE))
        return;
    // A text the line held that is no number seeds no new line.
    const auto boxes = NumberBoxes();
    std::array<QString, 4> texts;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!DefaultNumberText(boxes[i], texts[i]))
            return;
    QvNumberLineDefaults& n = TheSettings().m_NumberLineDefaults;
    n.xColor.SetValue(m_axisColor);
    n.xLine.SetValue(m_nAxisLine);
    n.xMajorS.SetValue(texts[0]);
    n.xMaxShowS.SetValue(texts[1]);
    n.xMinorS.SetValue(texts[2]);
    n.xMinShowS.SetValue(texts[3]);
    // The colours come from the working copy, which already holds any colour chosen for the shown
    // interval.
    for (int i = 0; i < kIntervals; ++i)
        n.GraphColor[i].SetValue(m_lineData.m_Graphs[i].m_Color);
    QvLogFont font;
    font.Set(m_logFont, m_fontColor, m_nDrawHeight);
    n.AxisFont.SetValue(font);
    // Written to storage at once, while the dialog stays open.
    TheSettings().Save(FALSE);
}

// The dialog has the active window as its parent; on any ending but OK, `data` is left untouched.
bool RunNumberLinePropertiesDialog(QvNumberLineData& data) {
    CNumberLinePropertiesDlg dlg(QApplication::activeWindow());
    dlg.Load(data);
    if (dlg.DoModal() != IDOK)
        return false;
    dlg.Store(data);
    return true;
}
