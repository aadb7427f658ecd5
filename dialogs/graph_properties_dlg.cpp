/*
 * Runs the main graph properties dialog: a box of function captions with a typeset preview of the
 * current line, axis names and maximum texts, the angle unit, the grid and auto-scale switches,
 * and two scroll bars that slide the origin along each axis in whole minor steps. The box text is
 * kept with CRLF line ends in m_strFunctions, and SplitBox splits it into captions, giving each
 * changed caption a new expression. m_graphData holds the edited copy and m_opened the graph as
 * loaded, so texts typed back to the graph's own are accepted. m_loading is raised while the
 * dialog writes its own widgets, so their signals skip the editing handlers. Store copies the
 * result back unless the dialog was cancelled.
 */
#include "dialogs/graph_properties_dlg.h"

#include "dialogs/calc_dlg.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/edit_functions_dlg.h"
#include "dialogs/font_color_dlg.h"
#include "dialogs/formula_preview.h"
#include "dialogs/function_check.h"
#include "dialogs/graph_axes_dlg.h"
#include "graphs/function.h"
#include "platform/dc.h"
#include "settings/settings.h"
#include "settings/step_tables.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/number_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int kFunctions = QvGraphData::kFunctionCount;
// A range holding more whole steps than this gets no scroll bar position.
constexpr int kMostBarSteps = 10000;

// The typeset function: its area and its baseline in the area.
constexpr int kFunctionWidth = 325, kFunctionHeight = 46;
constexpr int kFunctionX = 0, kFunctionY = 25;
// The preview's font height in pixels, used both as the font's height and its draw height.
constexpr int kPreviewFontHeight = 16;
// The axes picture has room for the arrow heads around the square.
constexpr int kAxesMargin = 3;

const QString kCrLf = QStringLiteral("\r\n");

// The box as the edit holds it (one paragraph a line) and back.
QString WithCrLf(const QString& plain) {
    // QPlainTextEdit gives plain newlines, while the box is kept with CRLF: "a\nb" becomes
    // "a\r\nb".
    QString text = plain;
    return text.replace(u'\n', kCrLf);
}
QString WithoutCr(const QString& boxText) {
    // This is the reverse of WithCrLf; a CR with no LF after it is left in place.
    QString text = boxText;
    return text.replace(kCrLf, QStringLiteral("\n"));
}

} // namespace

std::array<QString, QvGraphData::kFunctionCount> SplitFunctionBox(const QString& text) {
    // Every line but the last is cut at the next CR. When no CR remains, that line takes the rest
    // and the lines after it are left empty. For example, "a\r\nb" gives "a" and "b" with the
    // others empty.
    std::array<QString, kFunctions> out;
    QString rest = text;
    for (int i = 0; i < kFunctions - 1; ++i) {
        const qsizetype cr = rest.indexOf(u'\r');
        if (cr < 0) {
            out[size_t(i)] = rest;
            rest.clear();
        } else {
            out[size_t(i)] = rest.left(cr);
            rest = rest.mid(cr + 2); // the CR and the LF after it
        }
    }
    // The box opens as ten lines, so every Enter typed in it makes one past
    // the tenth: lines that hold nothing are no part of the tenth function,
    // and a tenth line that holds nothing gives way to the one after it.
    auto blank = [](const QString& line) { return line.trimmed().isEmpty(); };
    QStringList lines = rest.split(kCrLf);
    // The loop runs from the end down to 1, so removing an item never shifts an index still to be
    // visited, and the first line is kept for the test below. For example, "f\r\n\r\ng" gives [f,
    // "", g], and the loop leaves [f, g].
    for (qsizetype k = lines.size() - 1; k >= 1; --k)
        if (blank(lines[k]))
            lines.removeAt(k);
    // A blank first line is dropped only when another line follows, so "\r\ng" gives "g" while an
    // empty rest stays a single empty line.
    if (lines.size() > 1 && blank(lines.front()))
        lines.removeFirst();
    out[kFunctions - 1] = lines.join(kCrLf);
    return out;
}

QString JoinFunctionBox(const QvGraphData& data) {
    // This is the inverse of SplitFunctionBox: always kFunctions - 1 CRLF separators and no
    // trailing one, with empty captions giving empty lines.
    QString text;
    for (int i = 0; i < kFunctions - 1; ++i)
        text += data.functions[i].caption + kCrLf;
    return text + data.functions[kFunctions - 1].caption;
}

QvOriginBar OriginBarFor(const QString& max, const QString& min, const QString& major,
                         const QString& minor, bool xAxis) {
    QvOriginBar bar;
    double top = 0.0, bottom = 0.0;
    if (!QvReadNumberText(max, top) || !QvReadNumberText(min, bottom))
        return bar;
    // A step that is no number counts as 0.
    QString stepText = minor;
    double step = 0.0;
    // A minor step of 0 falls back to the major step, and a major step that fails to read falls to
    // 10 below.
    if (!QvReadNumberText(minor, step) || step == 0.0) {
        stepText = major;
        if (!QvReadNumberText(major, step))
            step = 0.0;
    }
    if (step == 0.0) {
        stepText = QStringLiteral("10");
        step = 10.0;
    }
    // The steps of the range, and from its top down to 0, counted exactly
    // from the texts where QvCountSteps reads them: 0 to 0.3 holds six
    // steps of 0.05, though the doubles give 5.999999999999999.
    double count = (top - bottom) / step;
    double down = top / step;
    long long below = 0, above = 0;
    // The text counts replace the double quotients only when they succeed, and down only when both
    // of its counts agree.
    if (QvCountStepsBetween(min, max, stepText, below, above))
        count = double(below);
    if (QvCountSteps(max, stepText, below, above) && below == above)
        down = double(below);
    // NaN and infinity are refused, as is a range under one step. A count of 10000.5 still passes
    // as 10000.
    if (!std::isfinite(count) || count < 1.0 || count >= kMostBarSteps + 1.0)
        return bar;
    bar.steps = int(count);
    // along counts steps from the minimum up to 0 on x, which is steps - top/step = -bottom/step,
    // and from the top down to 0 on y, matching left-to-right and top-to-bottom on screen. For
    // example, max 8, min -2 and step 1 give 10 steps: x has along 2 and position 0.2, and y has
    // along 8 and position 0.8.
    const double along = xAxis ? bar.steps - down : down;
    // When 0 lies outside the range, the thumb is clamped to an end. For example, min 2 and max 10
    // with step 1 on x give along -2, so the thumb and position are 0.
    bar.thumb = int(std::clamp(std::trunc(along), 0.0, double(bar.steps)));
    bar.position = std::clamp(along / bar.steps, 0.0, 1.0);
    return bar;
}

bool ChooseAxisTicks(const QString& maxText, const QString& minText, double fraction,
                     QvAxisTicks& out) {
    const QString typed = maxText.trimmed().toLower();
    double top = 0.0, bottom = 0.0;
    // A maximum that does not read, or that reads as 0, yields no ticks and leaves out untouched.
    if (!QvReadNumberText(typed, top) || top == 0.0)
        return false;
    if (fraction != 0.0)
        bottom = top - top / fraction; // the origin keeps its place
    else if (!QvReadNumberText(minText, bottom))
        return false;
    QvStepChoice steps = QvFindSteps(top - bottom, QvStepTableFor(typed, top));
    // The tables are written with the point; the boxes show the user's mark,
    // and the step arithmetic below reads it.
    const QChar mark = QChar::fromLatin1(TheEquationOptions().m_decimalPoint);
    steps.major.replace(u'.', mark);
    steps.minor.replace(u'.', mark);
    out.major = steps.major;
    out.minor = steps.minor;
    // The minimum: whole minor steps down from 0, as far as the range goes.
    const double minor = QvTextToDouble(steps.minor);
    // count is the number of whole minor steps from 0 down to the bottom. The 1e-9 stops a
    // quotient such as 3.9999999 from losing a step. For example, bottom -10 with minor 2.5 gives
    // 4, so min is the minor text times -4.
    const double count = bottom < 0.0 ? std::floor(-bottom / minor + 1e-9) : 0.0;
    // The negated test also sends a NaN count to "0", as it does any bottom at or above 0.
    if (!(count >= 1.0)) {
        out.min = QStringLiteral("0");
    } else if (count <= double(INT_MAX)) {
        QvEquation text;
        text.SetText(steps.minor);
        text.MultiplyNumberText(-int(count));
        out.min = text.GetText();
    } else {
        out.min = QvFormatNumberPlain(-count * minor);
    }
    return true;
}

CGraphPropertiesDlg::CGraphPropertiesDlg(QWidget* parent)
    : CDialog(parent), m_editFunctions(new QPlainTextEdit(this)), m_comboAngle(new QComboBox(this)),
      m_editXNotate(new QLineEdit(this)), m_editXMax(new QLineEdit(this)),
      m_editYNotate(new QLineEdit(this)), m_editYMax(new QLineEdit(this)),
      m_checkShowGrid(new QCheckBox(QStringLiteral("Show Grid"), this)),
      m_checkAutoScale(new QCheckBox(QStringLiteral("Auto Scale"), this)),
      m_barX(new QScrollBar(Qt::Horizontal, this)), m_barY(new QScrollBar(Qt::Vertical, this)),
      m_buttonFunctions(new QPushButton(QStringLiteral("&Functions"), this)),
      m_buttonAxes(new QPushButton(QStringLiteral("&Axes"), this)),
      m_buttonGrid(new QPushButton(QStringLiteral("&Grid"), this)),
      m_buttonSetAsDefault(new QPushButton(QStringLiteral("Set as Default"), this)),
      m_buttonFonts(new QPushButton(QStringLiteral("&Fonts  >>"), this)),
      m_buttonTools(new QPushButton(QStringLiteral("&Tools   >> "), this)),
      m_previewFunction(new CFormulaPreview(
          kFunctionWidth, kFunctionHeight, [this](CDC* dc) { DrawFunction(dc); }, this)),
      m_previewAxes(new CFormulaPreview(
          kAxesWidth + 1 + 2 * kAxesMargin, kAxesHeight + 1 + 2 * kAxesMargin,
          [this](CDC* dc) { DrawAxes(dc); }, this)) {
    setWindowTitle(QStringLiteral("Graph Properties"));
    m_comboAngle->addItems(
        {QStringLiteral("Degrees"), QStringLiteral("Radians"), QStringLiteral("Grads")});
    m_editFunctions->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editFunctions->setTabChangesFocus(true);
    // The box shows six lines and scrolls for the rest.
    m_editFunctions->setFixedHeight(m_editFunctions->fontMetrics().lineSpacing() * 6);
    for (QScrollBar* bar : {m_barX, m_barY}) {
        // A single step and a page step of 1 make every click on a bar move the origin by one
        // minor step.
        bar->setSingleStep(1);
        bar->setPageStep(1);
    }
    m_barX->setFixedWidth(kAxesWidth + 1 + 2 * kAxesMargin);
    m_barY->setFixedHeight(kAxesHeight + 1 + 2 * kAxesMargin);

    auto* functions = new QGroupBox(QStringLiteral("Functions"), this);
    auto* functionsLayout = new QVBoxLayout(functions);
    functionsLayout->addWidget(m_editFunctions);
    functionsLayout->addWidget(m_previewFunction);

    auto* axes = new QGridLayout;
    // The x bar sits above the picture and the y bar to its left, each sized to match it.
    axes->addWidget(m_barX, 0, 1);
    axes->addWidget(m_barY, 1, 0);
    axes->addWidget(m_previewAxes, 1, 1);

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("x Axis"), this), 0, 0);
    texts->addWidget(m_editXNotate, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("x Max"), this), 1, 0);
    texts->addWidget(m_editXMax, 1, 1);
    texts->addWidget(new QLabel(QStringLiteral("y Axis"), this), 2, 0);
    texts->addWidget(m_editYNotate, 2, 1);
    texts->addWidget(new QLabel(QStringLiteral("y Max"), this), 3, 0);
    texts->addWidget(m_editYMax, 3, 1);
    texts->addWidget(m_comboAngle, 4, 1);
    texts->addWidget(m_checkShowGrid, 5, 1);
    texts->addWidget(m_checkAutoScale, 6, 1);
    texts->setRowStretch(7, 1);

    auto* lower = new QHBoxLayout;
    lower->addLayout(axes);
    lower->addSpacing(12);
    lower->addLayout(texts, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(functions);
    left->addLayout(lower);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel, m_buttonFunctions, m_buttonAxes, m_buttonGrid,
                           m_buttonSetAsDefault, m_buttonFonts, m_buttonTools}) {
        // Only OK is the default button; turning off autoDefault on the rest keeps Enter going to
        // OK whichever button has focus.
        if (b != ok)
            b->setAutoDefault(false);
        buttons->addWidget(b);
        if (b == cancel || b == m_buttonGrid)
            buttons->addSpacing(10);
    }
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The guard keeps the setPlainText call in DoDataExchange from running BoxChanged.
    connect(m_editFunctions, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            BoxChanged();
    });
    connect(m_editFunctions, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Lines past the last function are clamped to it, as SplitFunctionBox folds them into that
        // function.
        const int line = std::min(m_editFunctions->textCursor().blockNumber(), kFunctions - 1);
        if (line != m_nCurrent) {
            m_nCurrent = line;
            m_previewFunction->update();
        }
    });
    // These mirrors have no m_loading guard, so text the dialog sets itself also reaches
    // m_graphData, keeping the two equal.
    connect(m_editXNotate, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_graphData.xNotate = t; });
    connect(m_editYNotate, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_graphData.yNotate = t; });
    connect(m_editXMax, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_graphData.xMaxShowS = t; });
    connect(m_editYMax, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_graphData.yMaxShowS = t; });
    // The filter catches focus leaving a maximum box, which is what triggers the new ticks in
    // OnKillFocusMax.
    m_editXMax->installEventFilter(this);
    m_editYMax->installEventFilter(this);
    connect(m_comboAngle, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1, a cleared selection, is ignored. Any real change of unit marks every function
        // dirty.
        if (!m_loading && index >= 0) {
            m_nAngleType = index;
            MarkAllDirty();
        }
    });
    connect(m_checkShowGrid, &QCheckBox::toggled, this,
            [this](bool on) { m_bShowGrid = on ? 1 : 0; });
    connect(m_checkAutoScale, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            OnAutoScale();
    });
    for (bool x : {true, false}) {
        QScrollBar* bar = x ? m_barX : m_barY;
        // Each bar keeps its previous value in its own mutable capture, so OnScroll learns how far
        // the thumb moved. last is updated even while loading, so the values SetUpBars sets become
        // the new baseline without scrolling the range.
        connect(bar, &QScrollBar::valueChanged, this, [this, x, last = 0](int value) mutable {
            const int from = last;
            last = value;
            if (!m_loading)
                OnScroll(x, from);
        });
    }
    connect(m_buttonFunctions, &QPushButton::clicked, this, [this] { OnEditFunctions(); });
    connect(m_buttonAxes, &QPushButton::clicked, this, [this] { OnEditAxes(); });
    connect(m_buttonGrid, &QPushButton::clicked, this, [this] { OnGrid(); });
    connect(m_buttonSetAsDefault, &QPushButton::clicked, this, [this] { OnSetAsDefault(); });
    connect(m_buttonFonts, &QPushButton::clicked, this,
            [this] { PopUp(m_buttonFonts, BuildFontsMenu()); });
    connect(m_buttonTools, &QPushButton::clicked, this,
            [this] { PopUp(m_buttonTools, BuildToolsMenu()); });
}

void CGraphPropertiesDlg::Load(const QvGraphData& data) {
    m_graphData = data;
    // m_opened keeps the graph as loaded for the dialog's whole life and is never edited.
    m_opened = data;
    m_bAutoScale = data.AutoScale ? 1 : 0;
    m_nAngleType = data.AngleType;
    m_bShowGrid = data.ShowGrid ? 1 : 0;
    m_strFunctions = JoinFunctionBox(data);
}

void CGraphPropertiesDlg::Store(QvGraphData& data) const {
    data.Copy(m_graphData);
    // The switches are stored back as 0 or 1 whatever nonzero value they hold.
    data.AutoScale = BYTE(m_bAutoScale ? 1 : 0);
    // No unit chosen keeps the one the graph had.
    if (m_nAngleType >= 0 && m_nAngleType <= 2)
        data.AngleType = m_nAngleType;
    data.ShowGrid = BYTE(m_bShowGrid ? 1 : 0);
}

BOOL CGraphPropertiesDlg::OnInitDialog() {
    UpdateData(FALSE);
    m_editFunctions->moveCursor(QTextCursor::Start);
    m_nCurrent = 0;
    SplitBox();
    OnAutoScale();
    return TRUE;
}

void CGraphPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
    // m_loading stays raised through the whole exchange, so signals from widgets written here do
    // not run the handlers.
    m_loading = true;
    if (pDX->m_bSaveAndValidate) {
        m_strFunctions = WithCrLf(m_editFunctions->toPlainText());
        if (m_comboAngle->currentIndex() >= 0)
            m_nAngleType = m_comboAngle->currentIndex();
    } else {
        // The box is rewritten only when its text differs, so an unchanged box keeps its cursor
        // and undo history.
        if (WithCrLf(m_editFunctions->toPlainText()) != m_strFunctions)
            m_editFunctions->setPlainText(WithoutCr(m_strFunctions));
        // A unit outside 0 to 2 shows no selection rather than a wrong one.
        m_comboAngle->setCurrentIndex(m_nAngleType >= 0 && m_nAngleType <= 2 ? m_nAngleType : -1);
    }
    DDX_Text(pDX, m_editXNotate, m_graphData.xNotate);
    DDX_Text(pDX, m_editXMax, m_graphData.xMaxShowS);
    DDX_Text(pDX, m_editYNotate, m_graphData.yNotate);
    DDX_Text(pDX, m_editYMax, m_graphData.yMaxShowS);
    DDX_Check(pDX, m_checkShowGrid, m_bShowGrid);
    DDX_Check(pDX, m_checkAutoScale, m_bAutoScale);
    m_loading = false;
    // Each must read as a number whole, Auto Scale ticked or not: the graph
    // is drawn to them once it is unticked, and a text let through now would
    // pass later as the graph's own.
    if (pDX->m_bSaveAndValidate) {
        // PrepareCtrl ties a refusal from the check that follows to that box.
        pDX->PrepareCtrl(m_editXMax);
        DDV_NumberText(pDX, m_graphData.xMaxShowS, m_opened.xMaxShowS, QStringLiteral("x Max"));
        pDX->PrepareCtrl(m_editYMax);
        DDV_NumberText(pDX, m_graphData.yMaxShowS, m_opened.yMaxShowS, QStringLiteral("y Max"));
    }
    // The bars are rebuilt after every exchange in both directions, from the texts as they now
    // stand.
    SetUpBars();
}

bool CGraphPropertiesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == m_editXMax || watched == m_editYMax))
        OnKillFocusMax(watched == m_editXMax);
    // The event is passed on, so the box still loses focus normally.
    return CDialog::eventFilter(watched, event);
}

void CGraphPropertiesDlg::SplitBox() {
    const auto captions = SplitFunctionBox(m_strFunctions);
    for (int i = 0; i < kFunctions; ++i) {
        QvGraphDataFunction& f = m_graphData.functions[i];
        const QString& caption = captions[size_t(i)];
        // Typesetting all ten on every key would be wasted on nine.
        if (f.caption != caption || f.expression.isEmpty() != caption.isEmpty()) {
            f.caption = caption;
            // A line typed back to the graph's own keeps what it draws from.
            f.expression = FunctionExpression(caption, m_opened.functions[i]);
        }
    }
}

void CGraphPropertiesDlg::BoxChanged() {
    // Every edit of the box re-splits all captions, marks every function dirty and previews the
    // line under the cursor.
    m_strFunctions = WithCrLf(m_editFunctions->toPlainText());
    SplitBox();
    MarkAllDirty();
    m_nCurrent = std::min(m_editFunctions->textCursor().blockNumber(), kFunctions - 1);
    m_previewFunction->update();
}

void CGraphPropertiesDlg::MarkAllDirty() {
    for (QvGraphDataFunction& f : m_graphData.functions)
        f.dirty = 1;
}

void CGraphPropertiesDlg::SetUpBars() {
    // setRange and setValue would otherwise run OnScroll. The old value is restored rather than
    // cleared because DoDataExchange calls this while already loading.
    const bool saved = m_loading;
    m_loading = true;
    for (bool x : {true, false}) {
        const QvOriginBar bar = x ? OriginBarFor(m_graphData.xMaxShowS, m_graphData.xMinShowS,
                                                 m_graphData.xMajorS, m_graphData.xMinorS, true)
                                  : OriginBarFor(m_graphData.yMaxShowS, m_graphData.yMinShowS,
                                                 m_graphData.yMajorS, m_graphData.yMinorS, false);
        QScrollBar* scroll = x ? m_barX : m_barY;
        scroll->setRange(0, bar.steps);
        scroll->setValue(bar.thumb);
        if (x)
            m_nMarkerX = kAxesLeft + int(kAxesWidth * bar.position);
        else
            m_nMarkerY = kAxesTop + int(kAxesHeight * bar.position);
    }
    m_loading = saved;
    const bool enabled = !m_bAutoScale;
    // A bar stays disabled under Auto Scale or when its range has no steps.
    m_barX->setEnabled(enabled && m_barX->maximum() > 0);
    m_barY->setEnabled(enabled && m_barY->maximum() > 0);
    UpdateFractions();
    m_previewAxes->update();
}

void CGraphPropertiesDlg::UpdateFractions() {
    auto fraction = [](const QScrollBar* bar) {
        const int span = bar->maximum() - bar->minimum();
        return span > 0 ? double(bar->value()) / span : 0.5;
    };
    // The x thumb counts from the minimum side, so 1 minus its share gives the part between 0 and
    // the maximum: thumb 2 of 10 gives 0.8. The y thumb already counts from the top. A bar with no
    // span gives 0.5.
    m_xOriginFraction = m_barX->maximum() > m_barX->minimum() ? 1.0 - fraction(m_barX) : 0.5;
    m_yOriginFraction = fraction(m_barY);
}

void CGraphPropertiesDlg::OnScroll(bool xAxis, int from) {
    QScrollBar* bar = xAxis ? m_barX : m_barY;
    const int to = bar->value();
    // Moving the x thumb right gives a negative shift, lowering both ends, while moving the y
    // thumb down raises them. For example, with minor 0.5 and the x thumb going from 4 to 6, the
    // shift is -2 and the step is -1, so max 10 becomes 9 and min -10 becomes -11.
    const int shift = xAxis ? from - to : to - from;
    QString& max = xAxis ? m_graphData.xMaxShowS : m_graphData.yMaxShowS;
    QString& min = xAxis ? m_graphData.xMinShowS : m_graphData.yMinShowS;
    const QString& minor = xAxis ? m_graphData.xMinorS : m_graphData.yMinorS;
    // Whole minor steps, kept exact; both ends move or neither does.
    if (shift != 0 && !minor.isEmpty()) {
        QvEquation step, newMax, newMin;
        step.SetText(minor);
        // If the multiplication or either addition fails, neither end changes. Only the maximum
        // has a box here to refresh.
        if (step.MultiplyNumberText(shift)) {
            newMax.SetText(max);
            newMin.SetText(min);
            if (newMax.AddNumberText(step.GetText()) && newMin.AddNumberText(step.GetText())) {
                max = newMax.GetText();
                min = newMin.GetText();
                const bool saved = m_loading;
                m_loading = true;
                (xAxis ? m_editXMax : m_editYMax)->setText(max);
                m_loading = saved;
            }
        }
    }
    const int span = bar->maximum() - bar->minimum();
    if (span > 0) {
        // The marker follows the thumb by integer division, and a bar with no span leaves the
        // marker where it was.
        if (xAxis)
            m_nMarkerX = kAxesLeft + kAxesWidth * to / span;
        else
            m_nMarkerY = kAxesTop + kAxesHeight * to / span;
    }
    m_previewAxes->update();
    MarkAllDirty();
    UpdateFractions();
}

void CGraphPropertiesDlg::OnKillFocusMax(bool xAxis) {
    QLineEdit* edit = xAxis ? m_editXMax : m_editYMax;
    MarkAllDirty();
    // Only a maximum the user typed calls for new ticks: passing through
    // the box keeps steps set by hand.
    if (!edit->isModified())
        return;
    edit->setModified(false);
    using Text = QString QvGraphData::*;
    const Text max = xAxis ? &QvGraphData::xMaxShowS : &QvGraphData::yMaxShowS;
    const Text min = xAxis ? &QvGraphData::xMinShowS : &QvGraphData::yMinShowS;
    const Text major = xAxis ? &QvGraphData::xMajorS : &QvGraphData::yMajorS;
    const Text minor = xAxis ? &QvGraphData::xMinorS : &QvGraphData::yMinorS;
    QvGraphData& d = m_graphData;
    QvAxisTicks ticks;
    const double fraction = xAxis ? m_xOriginFraction : m_yOriginFraction;
    // The current minimum is used only when the origin fraction is 0.
    if (ChooseAxisTicks(edit->text(), d.*min, fraction, ticks)) {
        d.*major = ticks.major;
        d.*minor = ticks.minor;
        d.*min = ticks.min;
    } else if (edit->text() == m_opened.*max) {
        // The graph's own maximum, one the box does not read ("1 000"),
        // typed back brings back its own minimum and steps, not those of a
        // value typed in between: OK lets that text through unchecked, and
        // must not with another value's steps.
        for (const Text t : {min, major, minor})
            d.*t = m_opened.*t;
    }
    // The maximum is written last, after the minimum and steps chosen for it.
    d.*max = edit->text();
    SetUpBars();
}

void CGraphPropertiesDlg::OnAutoScale() {
    // The check box is read directly because this runs from its toggled signal and from
    // OnInitDialog, before any exchange.
    m_bAutoScale = m_checkAutoScale->isChecked() ? 1 : 0;
    const bool enabled = !m_bAutoScale;
    m_editXMax->setEnabled(enabled);
    m_editYMax->setEnabled(enabled);
    m_buttonAxes->setEnabled(enabled);
    m_barX->setEnabled(enabled && m_barX->maximum() > 0);
    m_barY->setEnabled(enabled && m_barY->maximum() > 0);
    MarkAllDirty();
}

void CGraphPropertiesDlg::OnEditAxes() {
    if (RunEditAxesDialog(m_graphData, m_opened))
        MarkAllDirty();
    // The maximum boxes are refreshed whether the sub-dialog ended with OK or not. setText also
    // clears their modified flags.
    m_loading = true;
    m_editXMax->setText(m_graphData.xMaxShowS);
    m_editYMax->setText(m_graphData.yMaxShowS);
    m_loading = false;
    SetUpBars();
}

void CGraphPropertiesDlg::OnEditFunctions() {
    // The box is split first, so the sub-dialog sees what the user has typed so far.
    m_strFunctions = WithCrLf(m_editFunctions->toPlainText());
    SplitBox();
    if (!RunEditFunctionsDialog(m_graphData, m_opened))
        return;
    m_strFunctions = JoinFunctionBox(m_graphData);
    const int line = m_nCurrent;
    // UpdateData(FALSE) rewrites the box, moving the cursor and so m_nCurrent, which is why the
    // line is saved before it and restored after.
    UpdateData(FALSE);
    // Back to the line the user was on.
    QTextCursor cursor(m_editFunctions->document()->findBlockByNumber(line));
    m_editFunctions->setTextCursor(cursor);
    m_nCurrent = line;
    MarkAllDirty();
    update();
    m_previewFunction->update();
}

void CGraphPropertiesDlg::OnGrid() {
    // The grid dialog changes m_graphData in place on OK, and nothing here depends on the outcome.
    RunGraphGridDialog(m_graphData);
}

void CGraphPropertiesDlg::OnSetAsDefault() {
    if (!UpdateData(TRUE))
        return;
    QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    g.AutoScale.SetValue(BYTE(m_bAutoScale ? 1 : 0));
    // With no unit chosen, the default unit is left unchanged.
    if (m_nAngleType >= 0)
        g.AngleType.SetValue(m_nAngleType);
    g.ShowGrid.SetValue(BYTE(m_bShowGrid ? 1 : 0));
    g.xNotate.SetValue(m_graphData.xNotate);
    g.yNotate.SetValue(m_graphData.yNotate);
    g.AxisFont.SetValue(m_graphData.AxisFont);
    g.NotateFont.SetValue(m_graphData.NotateFont);
    g.ReportFont.SetValue(m_graphData.ReportFont);
    TheSettings().Save(FALSE);
}

QMenu* CGraphPropertiesDlg::BuildToolsMenu() {
    auto* menu = new QMenu(this);
    QAction* all = menu->addAction(QStringLiteral("Show All Derivatives"));
    all->setData(int(CmdShowAllDerivatives));
    all->setCheckable(true);
    all->setChecked(m_graphData.forceMarks != 0);
    menu->addAction(QStringLiteral("Calculate Derivative ..."))->setData(int(CmdCalcDerivative));
    menu->addAction(QStringLiteral("Integral ..."))->setData(int(CmdIntegral));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Clean Graph"))->setData(int(CmdCleanGraph));
    return menu;
}

QMenu* CGraphPropertiesDlg::BuildFontsMenu() {
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Axis Font"))->setData(int(CmdAxisFont));
    menu->addAction(QStringLiteral("Scale Font"))->setData(int(CmdScaleFont));
    menu->addAction(QStringLiteral("ReportFont"))->setData(int(CmdReportFont));
    return menu;
}

void CGraphPropertiesDlg::PopUp(QPushButton* button, QMenu* menu) {
    // exec blocks until the menu closes. The command is read before the menu is deleted because
    // the chosen action belongs to it. A dismissed menu gives 0, so no command can use 0.
    const QAction* chosen = menu->exec(button->mapToGlobal(button->rect().topRight()));
    const int command = chosen ? chosen->data().toInt() : 0;
    delete menu;
    if (command)
        OnCommand(command);
}

void CGraphPropertiesDlg::EditFont(QvLogFont& font) {
    // The chooser works on copies, so a cancelled choice leaves the font untouched.
    LOGFONT logFont = font.m_logFont;
    COLORREF colour = font.m_color;
    int height = font.m_drawHeight;
    if (ChooseFontAndColour(this, logFont, colour, height))
        font.Set(logFont, colour, height);
}

bool CGraphPropertiesDlg::TakeValues() {
    // Ending with Enter in a Max box leaves it as surely as a click elsewhere.
    for (bool x : {true, false}) {
        if ((x ? m_editXMax : m_editYMax)->isModified())
            OnKillFocusMax(x);
    }
    if (!UpdateData(TRUE))
        return false;
    SplitBox();
    for (int i = 0; i < kFunctions; ++i) {
        const QString fault =
            FunctionFault(m_graphData.functions[i], i + 1, false, nullptr, &m_opened.functions[i]);
        if (fault.isEmpty())
            continue;
        QTextCursor cursor(m_editFunctions->document()->findBlockByNumber(i));
        m_editFunctions->setTextCursor(cursor);
        m_editFunctions->setFocus();
        AfxMessageBox(fault, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CGraphPropertiesDlg::OnOK() {
    if (TakeValues())
        EndDialog(IDOK);
}

void CGraphPropertiesDlg::OnCommand(int command) {
    switch (command) {
    case CmdShowAllDerivatives:
        if (!TakeValues())
            return;
        // This toggles forceMarks and closes with IDOK, so Store keeps the change.
        m_graphData.forceMarks = m_graphData.forceMarks ? 0 : 1;
        EndDialog(IDOK);
        return;
    case CmdCleanGraph:
        // This ends without taking values; Store still runs, since only IDCANCEL skips it.
        EndDialog(kEndClean);
        return;
    case CmdCalcDerivative:
    case CmdIntegral: {
        if (!TakeValues())
            return;
        if (SuitableFunctions(m_graphData).isEmpty()) {
            ShowMessageBox(QStringLiteral("No Suitable Functions"),
                           QStringLiteral("ERROR - Calculate Derivative"), MB_ICONEXCLAMATION);
            return;
        }
        if (command == CmdCalcDerivative) {
            // The sub-dialog edits a copy, which is committed with showResult set only when that
            // dialog succeeds.
            QvDerivativeRecord result = m_graphData.derivative;
            if (!RunDerivativeDialog(m_graphData, result))
                return;
            result.showResult = 1;
            m_graphData.derivative = result;
            EndDialog(kEndDerivative);
        } else {
            QvIntegralRecord result = m_graphData.integral;
            if (!RunIntegralDialog(m_graphData, result))
                return;
            result.showResult = 1;
            m_graphData.integral = result;
            EndDialog(kEndIntegral);
        }
        return;
    }
    case CmdAxisFont:
        // As written, the Axis Font entry edits NotateFont and the Scale Font entry edits
        // AxisFont.
        EditFont(m_graphData.NotateFont);
        return;
    case CmdScaleFont:
        EditFont(m_graphData.AxisFont);
        return;
    case CmdReportFont:
        EditFont(m_graphData.ReportFont);
        return;
    default:
        return;
    }
}

void CGraphPropertiesDlg::DrawFunction(CDC* dc) {
    // m_nCurrent is clamped to the last function wherever it is set, so the index stays in range.
    const QString& line = m_graphData.functions[m_nCurrent].caption;
    const QvEquationOptions options = FunctionLineOptions(line, m_opened.functions[m_nCurrent]);
    QvFunctionStr typed;
    typed.SetText(line, &options);
    QvLogFont font;
    font.m_logFont.lfHeight = -kPreviewFontHeight;
    font.m_drawHeight = kPreviewFontHeight;
    // With baseline alignment, kFunctionY is where the text's baseline falls.
    dc->SetTextAlign(TA_BASELINE | TA_LEFT);
    typed.Draw(dc, kFunctionX, kFunctionY, &options, &font);
}

void CGraphPropertiesDlg::DrawAxes(CDC* dc) {
    // In the picture's own pixels: the square starts at the margin.
    const int dx = kAxesMargin - kAxesLeft, dy = kAxesMargin - kAxesTop;
    auto line = [&](std::initializer_list<CPoint> points) {
        auto p = points.begin();
        dc->MoveTo(p->x + dx, p->y + dy);
        for (++p; p != points.end(); ++p)
            dc->LineTo(p->x + dx, p->y + dy);
    };
    const int right = kAxesLeft + kAxesWidth, bottom = kAxesTop + kAxesHeight;
    const int x = m_nMarkerX, y = m_nMarkerY;
    line({CPoint(x, kAxesTop), CPoint(x, bottom)});
    // An arrow head is left off an end where the other axis lies: with y at kAxesTop, the
    // horizontal axis runs along the top and the vertical line has no upper head.
    if (y != kAxesTop)
        line({CPoint(x - 2, kAxesTop + 3), CPoint(x, kAxesTop), CPoint(x + 3, kAxesTop + 4)});
    if (y != bottom)
        line({CPoint(x - 2, bottom - 3), CPoint(x, bottom), CPoint(x + 3, bottom - 4)});
    line({CPoint(kAxesLeft, y), CPoint(right, y)});
    if (x != kAxesLeft)
        line({CPoint(kAxesLeft + 3, y - 2), CPoint(kAxesLeft, y), CPoint(kAxesLeft + 4, y + 3)});
    if (x != right)
        line({CPoint(right - 3, y - 2), CPoint(right, y), CPoint(right - 4, y + 3)});
}

int RunGraphPropertiesDialog(QvGraphData& data) {
    CGraphPropertiesDlg dlg(QApplication::activeWindow());
    dlg.Load(data);
    const int end = dlg.DoModal();
    // Every end code but IDCANCEL stores the values, including the clean, derivative and integral
    // ends, and the code is returned so the caller can tell them apart.
    if (end != IDCANCEL)
        dlg.Store(data);
    return end;
}
