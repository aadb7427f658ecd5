/*
 * Edits the functions of a graph one slot at a time on a working copy of its settings, with
 * typeset previews of the typed function and domain. Load copies the graph and the texts as the
 * graph holds them. LoadMembers copies the shown slot's record into the members, and ShowMembers
 * puts those members into the controls with m_loading set. From then on, each control's handler
 * writes its change straight into the shown record and marks it dirty; a changed text also marks
 * the slot stored. OnOK checks every stored slot with FunctionFault, and RunEditFunctionsDialog
 * copies the working copy back only on OK.
 */
#include "dialogs/edit_functions_dlg.h"

#include "dialogs/colour_choice.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/formula_preview.h"
#include "dialogs/function_check.h"
#include "dialogs/style_combo_box.h"
#include "platform/dc.h"
#include "settings/settings.h"
#include "text/equation.h"
#include "text/equation_options.h"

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

namespace {

// The previews, in their own pixels: the function's baseline and the
// domain's, each a little in from the area's corner.
constexpr int kFunctionWidth = 395, kFunctionHeight = 47;
constexpr int kFunctionX = 0, kFunctionY = 25;
constexpr int kDomainWidth = 360, kDomainHeight = 35;
constexpr int kDomainX = 10, kDomainY = 20;
// Used both as the font's character height, negative in the LOGFONT way, and as the height the
// typesetter draws at.
constexpr int kPreviewFontHeight = 16;

// Typesets the text under the given options and draws it with its baseline's left end at x, y, so
// the constants above are baseline positions rather than top-left corners.
void DrawTyped(CDC* dc, const QString& text, int x, int y, const QvEquationOptions& options) {
    QvFunctionStr typed;
    typed.SetText(text, &options);
    QvLogFont font;
    font.m_logFont.lfHeight = -kPreviewFontHeight;
    font.m_drawHeight = kPreviewFontHeight;
    dc->SetTextAlign(TA_BASELINE | TA_LEFT);
    typed.Draw(dc, x, y, &options, &font);
}

} // namespace

// Each preview draws through a callback into this dialog, so it shows the edit box's text at paint
// time rather than the stored record.
CEditFunctionsDlg::CEditFunctionsDlg(QWidget* parent)
    : CDialog(parent), m_editFunction(new QLineEdit(this)), m_editDomain(new QLineEdit(this)),
      m_checkVAsym(new QCheckBox(QStringLiteral("Vertical Asymptotes"), this)),
      m_checkHAsym(new QCheckBox(QStringLiteral("Horizontal Asymptotes"), this)),
      m_checkRangeArrows(new QCheckBox(QStringLiteral("Out of Range Arrows"), this)),
      m_checkShowLow(new QCheckBox(QStringLiteral("Show Low End"), this)),
      m_checkShowHigh(new QCheckBox(QStringLiteral("Show High End"), this)),
      m_checkMarkFlag(new QCheckBox(QStringLiteral("Show Derivative"), this)),
      m_editNumber(new QLineEdit(this)), m_spin(new QScrollBar(Qt::Vertical, this)),
      m_comboLineStyle(new CLineStyleComboBox(this)),
      m_buttonLineColor(new QPushButton(QStringLiteral("Line Color"), this)),
      m_buttonShadeColor(new QPushButton(QStringLiteral("Shading Color"), this)),
      m_previewFunction(new CFormulaPreview(
          kFunctionWidth, kFunctionHeight, [this](CDC* dc) { DrawFunction(dc); }, this)),
      m_previewDomain(new CFormulaPreview(
          kDomainWidth, kDomainHeight, [this](CDC* dc) { DrawDomain(dc); }, this)) {
    setWindowTitle(QStringLiteral("Edit Functions"));
    // The spin covers the same range as the numbers, but reversed through SpinPosition and
    // NumberAt: with ten functions, function 3 sits at position 8, and the up arrow's step to 7
    // shows function 4.
    m_spin->setRange(1, kFunctions);
    m_spin->setSingleStep(1);
    m_spin->setPageStep(1);
    // Matched to the number box's height so the spin sits beside it as one control.
    m_spin->setFixedHeight(m_editNumber->sizeHint().height());
    m_editNumber->setMaximumWidth(40);
    // Without auto-default, neither colour button becomes the button Enter presses while focus is
    // in an edit box.
    m_buttonLineColor->setAutoDefault(false);
    m_buttonShadeColor->setAutoDefault(false);

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Function"), this), 0, 0);
    texts->addWidget(m_editFunction, 0, 1);
    texts->addWidget(m_previewFunction, 1, 0, 1, 2, Qt::AlignLeft);
    texts->addWidget(new QLabel(QStringLiteral("Domain"), this), 2, 0);
    texts->addWidget(m_editDomain, 2, 1);
    texts->addWidget(m_previewDomain, 3, 0, 1, 2, Qt::AlignRight);

    auto* switches = new QGridLayout;
    switches->addWidget(m_checkVAsym, 0, 0);
    switches->addWidget(m_checkHAsym, 1, 0);
    switches->addWidget(m_checkRangeArrows, 2, 0);
    switches->addWidget(m_checkShowLow, 0, 1);
    switches->addWidget(m_checkShowHigh, 1, 1);
    switches->addWidget(m_checkMarkFlag, 2, 1);

    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Function Number"), this));
    number->addWidget(m_editNumber);
    number->addWidget(m_spin);
    number->addSpacing(16);
    number->addWidget(new QLabel(QStringLiteral("Line Style"), this));
    number->addWidget(m_comboLineStyle, 1);
    auto* colours = new QHBoxLayout;
    colours->addStretch();
    colours->addWidget(m_buttonLineColor);
    colours->addWidget(m_buttonShadeColor);

    auto* left = new QVBoxLayout;
    left->addLayout(texts);
    left->addLayout(switches);
    left->addLayout(number);
    left->addLayout(colours);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(PropertyButtons(this, m_buttonSetAsDefault));

    // Every storing handler is skipped while m_loading is set, so ShowMembers filling the controls
    // does not write them back into the record or mark it dirty.
    connect(m_editFunction, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            StoreFunction();
    });
    connect(m_editDomain, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            StoreDomain();
    });
    // The record field is reached through Shown() each time the box toggles, so the change goes
    // into whichever function is shown then, not the one shown when the connection was made.
    auto link = [this](QCheckBox* box, int& member, int QvGraphDataFunction::*field) {
        connect(box, &QCheckBox::toggled, this, [this, box, &member, field] {
            if (!m_loading)
                StoreSwitch(box, member, Shown().*field);
        });
    };
    link(m_checkVAsym, m_bVAsym, &QvGraphDataFunction::VAsym);
    link(m_checkHAsym, m_bHAsym, &QvGraphDataFunction::HAsym);
    link(m_checkShowLow, m_bShowLow, &QvGraphDataFunction::ShowLow);
    link(m_checkShowHigh, m_bShowHigh, &QvGraphDataFunction::ShowHigh);
    link(m_checkRangeArrows, m_bRangeArrows, &QvGraphDataFunction::RangeArrows);
    link(m_checkMarkFlag, m_bMarkFlag, &QvGraphDataFunction::markFlag);
    connect(m_comboLineStyle, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            StoreLineStyle();
    });
    // The scroll position is turned back into a function number; ShowFunction ignores a number out
    // of range.
    connect(m_spin, &QScrollBar::valueChanged, this, [this](int position) {
        if (!m_loading)
            ShowFunction(NumberAt(position));
    });
    // textEdited fires only for typing, not for setText, so ShowMembers filling the number box
    // never reaches OnChangeNumber.
    connect(m_editNumber, &QLineEdit::textEdited, this, [this] { OnChangeNumber(); });
    connect(m_buttonLineColor, &QPushButton::clicked, this, [this] { OnLineColor(); });
    connect(m_buttonShadeColor, &QPushButton::clicked, this, [this] { OnShadeColor(); });
    connect(m_buttonSetAsDefault, &QPushButton::clicked, this, [this] { OnSetAsDefault(); });
}

void CEditFunctionsDlg::Load(const QvGraphData& data) {
    // With the working copy as its own opened state, every text left as loaded passes OnOK
    // unchecked.
    Load(data, data);
}

void CEditFunctionsDlg::Load(const QvGraphData& data, const QvGraphData& opened) {
    m_graphData = data;
    m_opened = opened;
    // LoadMembers reads the slot through Shown(), so the number has to be set first.
    m_nFunction = 1;
    LoadMembers();
}

void CEditFunctionsDlg::LoadMembers() {
    const QvGraphDataFunction& r = Shown();
    m_strFunction = r.caption;
    m_strDomain = r.rangeText;
    m_bVAsym = r.VAsym;
    m_bHAsym = r.HAsym;
    m_bRangeArrows = r.RangeArrows;
    m_bShowLow = r.ShowLow;
    m_bShowHigh = r.ShowHigh;
    m_bMarkFlag = r.markFlag;
    m_nLineStyle = r.lineCommand;
    m_lineColor = r.m_Color;
    // Each function's own shading too, so that the next change of it goes
    // into the function it belongs to.
    m_shadeColor = r.m_ShadeColor;
}

void CEditFunctionsDlg::ShowMembers() {
    // Set for the whole fill, so the textChanged, toggled, currentIndexChanged and valueChanged
    // signals this raises store nothing; the previews are redrawn only after it is cleared.
    m_loading = true;
    UpdateData(FALSE);
    m_comboLineStyle->SelectByData(DWORD(m_nLineStyle));
    m_spin->setValue(SpinPosition(m_nFunction));
    ShowColourSwatch(m_buttonLineColor, m_lineColor);
    ShowColourSwatch(m_buttonShadeColor, m_shadeColor);
    m_loading = false;
    m_previewFunction->update();
    m_previewDomain->update();
}

BOOL CEditFunctionsDlg::OnInitDialog() {
    // A number out of range would index past the slot arrays through Shown() and m_stored.
    if (m_nFunction < 1 || m_nFunction > kFunctions)
        m_nFunction = 1;
    // Filling selects the first style on its way, which is nobody's choice.
    m_loading = true;
    m_comboLineStyle->clear();
    m_comboLineStyle->FillFromTable(kLineStyleComboTable, 0);
    m_loading = false;
    // Runs only after the style list is filled, since SelectByData picks among its items.
    ShowMembers();
    // What the caller filled in goes into the shown function.
    StoreAll();
    return TRUE;
}

void CEditFunctionsDlg::DoDataExchange(CDataExchange* pDX) {
    // Each DDX call moves its value in the direction pDX gives: UpdateData(FALSE) fills the
    // controls, UpdateData(TRUE) reads them back into the members.
    DDX_Text(pDX, m_editFunction, m_strFunction);
    DDX_Text(pDX, m_editDomain, m_strDomain);
    DDX_Check(pDX, m_checkVAsym, m_bVAsym);
    DDX_Check(pDX, m_checkHAsym, m_bHAsym);
    DDX_Check(pDX, m_checkRangeArrows, m_bRangeArrows);
    DDX_Check(pDX, m_checkShowLow, m_bShowLow);
    DDX_Check(pDX, m_checkShowHigh, m_bShowHigh);
    DDX_Check(pDX, m_checkMarkFlag, m_bMarkFlag);
    // A refused number leaves the shown function as it is.
    int number = m_nFunction;
    DDX_Text(pDX, m_editNumber, number);
    DDV_MinMaxInt(pDX, number, 1, kFunctions);
    m_nFunction = number;
}

// The order matters. The number is set first, then the record goes into the members and the
// members into the controls. Only then are the two texts stored, which recomputes the slot's
// expression from its caption and marks the slot stored so that OnOK checks it.
void CEditFunctionsDlg::ShowFunction(int number) {
    if (number < 1 || number > kFunctions)
        return;
    m_nFunction = number;
    LoadMembers();
    ShowMembers();
    StoreFunction();
    StoreDomain();
}

void CEditFunctionsDlg::OnChangeNumber() {
    // An empty box is the user about to type a number.
    if (m_editNumber->text().trimmed().isEmpty())
        return;
    // UpdateData(TRUE) may set a new m_nFunction, so the shown number is kept to tell whether
    // anything changed; a failed read or the same number leaves the dialog as it is.
    const int shown = m_nFunction;
    if (!UpdateData(TRUE))
        return;
    if (m_nFunction != shown)
        ShowFunction(m_nFunction);
}

void CEditFunctionsDlg::StoreFunction() {
    QvGraphDataFunction& r = Shown();
    m_strFunction = m_editFunction->text();
    r.caption = m_strFunction;
    // A function as the graph holds it keeps the form the graph draws from,
    // as in the Graph Properties box.
    r.expression = FunctionExpression(m_strFunction, m_opened.functions[m_nFunction - 1]);
    r.dirty = 1;
    // m_stored marks the slot for the check in OnOK; slots never stored are not checked there.
    m_stored[m_nFunction - 1] = true;
    m_previewFunction->update();
}

void CEditFunctionsDlg::StoreDomain() {
    QvGraphDataFunction& r = Shown();
    m_strDomain = m_editDomain->text();
    r.rangeText = m_strDomain;
    r.dirty = 1;
    m_stored[m_nFunction - 1] = true;
    m_previewDomain->update();
}

// The box's state goes in as 0 or 1 both to the member, which DoDataExchange and OnSetAsDefault
// read, and to the shown record's field.
void CEditFunctionsDlg::StoreSwitch(QCheckBox* box, int& member, int& field) {
    member = box->isChecked() ? 1 : 0;
    field = member;
    Shown().dirty = 1;
}

void CEditFunctionsDlg::StoreLineStyle() {
    // A style the list does not offer stays as it was.
    if (m_comboLineStyle->currentIndex() >= 0)
        m_nLineStyle = int(m_comboLineStyle->GetSelectedData());
    // The style goes into the record even when the list offers none, so StoreAll then writes back
    // the member loaded from the record.
    Shown().lineCommand = m_nLineStyle;
    Shown().dirty = 1;
}

// Writes every member, texts, switches, colours and style, into the shown record in one pass.
void CEditFunctionsDlg::StoreAll() {
    StoreFunction();
    StoreDomain();
    QvGraphDataFunction& r = Shown();
    r.VAsym = m_bVAsym;
    r.HAsym = m_bHAsym;
    r.ShowLow = m_bShowLow;
    r.ShowHigh = m_bShowHigh;
    r.RangeArrows = m_bRangeArrows;
    r.markFlag = m_bMarkFlag;
    r.m_Color = m_lineColor;
    r.m_ShadeColor = m_shadeColor;
    StoreLineStyle();
}

void CEditFunctionsDlg::OnLineColor() {
    // When the chooser returns false, the swatch and the record stay as they were.
    if (!ChooseColourWithCustomColours(this, m_lineColor))
        return;
    ShowColourSwatch(m_buttonLineColor, m_lineColor);
    Shown().m_Color = m_lineColor;
    Shown().dirty = 1;
}

void CEditFunctionsDlg::OnShadeColor() {
    // Works as OnLineColor does, for the shading colour, which LoadMembers reloads for each
    // function.
    if (!ChooseColourWithCustomColours(this, m_shadeColor))
        return;
    ShowColourSwatch(m_buttonShadeColor, m_shadeColor);
    Shown().m_ShadeColor = m_shadeColor;
    Shown().dirty = 1;
}

void CEditFunctionsDlg::OnOK() {
    // Reading the controls first makes the members match what the user sees.
    if (!UpdateData(TRUE))
        return;
    // A text the graph cannot hold or read would silently draw nothing, or
    // another function.
    for (int i = 0; i < kFunctions; ++i) {
        if (!m_stored[i])
            continue;
        bool inDomain = false;
        // Given the opened slot, FunctionFault skips a function or domain still as the graph holds
        // it; inDomain tells which box is at fault.
        const QString fault =
            FunctionFault(m_graphData.functions[i], i + 1, true, &inDomain, &m_opened.functions[i]);
        if (fault.isEmpty())
            continue;
        // The first faulty slot in number order is shown with its box selected, and the dialog
        // stays open: a bad domain in slot 4 shows function 4 with the domain box focused.
        ShowFunction(i + 1);
        AfxMessageBox(fault, MB_ICONEXCLAMATION);
        QLineEdit* edit = inDomain ? m_editDomain : m_editFunction;
        edit->setFocus();
        edit->selectAll();
        return;
    }
    EndDialog(IDOK);
}

void CEditFunctionsDlg::OnSetAsDefault() {
    if (!UpdateData(TRUE))
        return;
    // Writes into the defaults of the slot with the shown number; the derivative switch and the
    // shading colour are not part of the default style.
    QvFunctionStyle& style = TheSettings().m_GraphDefaults.FunctionStyle[m_nFunction - 1];
    style.VAsym.SetValue(m_bVAsym ? 1 : 0);
    style.HAsym.SetValue(m_bHAsym ? 1 : 0);
    style.RangeArrows.SetValue(m_bRangeArrows ? 1 : 0);
    style.ShowLow.SetValue(m_bShowLow ? 1 : 0);
    style.ShowHigh.SetValue(m_bShowHigh ? 1 : 0);
    style.Pen.SetValue(m_nLineStyle);
    style.m_Color.SetValue(m_lineColor);
    // Saved at once, so a later Cancel of the dialog does not undo the new defaults.
    TheSettings().Save(FALSE);
}

void CEditFunctionsDlg::DrawFunction(CDC* dc) {
    // Drawn from the box's current text under FunctionLineOptions, which takes the mark the graph
    // reads the slot under while the line is unchanged.
    const QString line = m_editFunction->text();
    DrawTyped(dc, line, kFunctionX, kFunctionY,
              FunctionLineOptions(line, m_opened.functions[m_nFunction - 1]));
}

void CEditFunctionsDlg::DrawDomain(CDC* dc) {
    const QString domain = m_editDomain->text();
    DrawTyped(dc, domain, kDomainX, kDomainY,
              DomainOptions(domain, m_opened.functions[m_nFunction - 1]));
}

bool RunEditFunctionsDialog(QvGraphData& data) {
    // The graph's own settings serve as the opened state too.
    return RunEditFunctionsDialog(data, data);
}

bool RunEditFunctionsDialog(QvGraphData& data, const QvGraphData& opened) {
    CEditFunctionsDlg dlg(QApplication::activeWindow());
    // The dialog works on its own copies; data is replaced only when it ends with IDOK, so Cancel
    // leaves the graph untouched.
    dlg.Load(data, opened);
    if (dlg.DoModal() != IDOK)
        return false;
    data = dlg.m_graphData;
    return true;
}
