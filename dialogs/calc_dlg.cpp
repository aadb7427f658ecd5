/*
 * Runs the Calculate Derivative and Calculate Integral dialogs on a copy of the graph data and
 * hands back chosen function indexes, typed texts and a label. Each Run function sets default
 * texts and calls DoModal. OnInitDialog then fills the function lists from SuitableFunctions and
 * keeps a map from list position to function index. Every change to a list or edit rebuilds
 * m_strLabel and repaints the typeset preview. OnOK refuses non-numeric texts, stores the controls
 * through UpdateData and rebuilds the label once more from the trimmed texts.
 */
#include "dialogs/calc_dlg.h"

#include "dialogs/formula_preview.h"
#include "dialogs/function_check.h"
#include "graphs/function.h"
#include "graphs/graph_number.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewWidth = 275, kPreviewHeight = 50;
// First entry of the integral's second list, standing for no second function; it is also the
// default m_strSecond, so the loading pass of DoDataExchange finds and selects it.
const QString kXAxis = QStringLiteral("x Axis");

// The label's font: the default one at four fifths of its height.
QvLogFont LabelFont() {
    QvLogFont font;
    // LONG truncates toward zero: a height of 20 becomes 16, and 13 becomes 10 (0.8 × 13 = 10.4).
    font.m_logFont.lfHeight = LONG(0.8 * font.m_logFont.lfHeight);
    // Keeps the drawing height equal to the scaled logical height, so the font is measured at the
    // size it is drawn.
    font.m_drawHeight = int(font.m_logFont.lfHeight);
    return font;
}

// The edit's text without blanks at either end, when the graph reads it
// whole as a number: what is let through is what the graph draws from.
bool TakeNumber(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    // The text passes only if QvReadLimit accepts it; blanks at either end have already been cut.
    if (!QvReadLimit(text))
        return false;
    // The trimmed text is written back only when it differs, so the UpdateData that follows stores
    // the trimmed form, and an unchanged edit keeps its cursor.
    if (text != edit->text())
        edit->setText(text);
    return true;
}

QPushButton* AddButtons(QDialog* dlg, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons->button(QDialogButtonBox::Ok);
}

// Fills a list with the suitable functions' texts after `first` entries,
// and the map with their indexes.
void ListFunctions(const QvGraphData& data, QComboBox* combo, QList<int>& map) {
    // Entries are appended after whatever the list and the map already hold, so position and map
    // slot line up only when both start at the same length.
    for (int index : SuitableFunctions(data)) {
        combo->addItem(data.functions[index].caption);
        map.append(index);
    }
}

void Refuse(QLineEdit* edit, const QString& text) {
    // After the warning, focus returns to the offending edit with all its text selected, so the
    // next keystroke replaces it.
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    edit->setFocus();
    edit->selectAll();
}

// The mark a label naming function `index` is written in: the one the
// function's text reads under, the user's unless the drawing was made
// under the other.
char LabelMark(const QvGraphData& data, int index) {
    // An index outside the function table, such as -1 when no function is chosen, falls back to
    // the user's current decimal point.
    if (index < 0 || index >= QvGraphData::kFunctionCount)
        return TheEquationOptions().m_decimalPoint;
    return StoredMark(data.functions[index]);
}

// A typed number with either mark written with `mark`.
QString WithMark(const QString& typed, QChar mark) {
    // Both marks map to the one given: with ',' the text "1.5" becomes "1,5", and with '.' the
    // text "1,5" becomes "1.5".
    return QString(typed).replace(u'.', mark).replace(u',', mark);
}

// A label typeset as the graph sets it.
void DrawLabel(QvEquation& label, CDC* dc, int x, const QString& text, char mark) {
    // The same mark-adjusted options go to SetText and to Draw, so the text is read and drawn
    // under the same decimal mark.
    const QvEquationOptions options = QvOptionsUnderMark(TheEquationOptions(), mark);
    label.SetOwnWords(QvReportWords());
    label.SetText(text, &options);
    const QvLogFont font = LabelFont();
    label.Draw(dc, x, 0, &options, &font);
}

} // namespace

QList<int> SuitableFunctions(const QvGraphData& data) {
    QList<int> found;
    // One scratch function is reused for every slot; only its expression is reassigned before each
    // compile.
    QvFunction scratch;
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i) {
        const QvGraphDataFunction& record = data.functions[i];
        scratch.data.expression = record.expression;
        scratch.CompileStored();
        // Kept only when the compiled kind is 1 and the caption is not empty, so the result lists
        // indexes in ascending order.
        if (scratch.data.kind == 1 && !record.caption.isEmpty())
            found.append(i);
    }
    return found;
}

QString LabelFunctionPart(const QString& entry) {
    // The test runs on a lower-cased copy without spaces, so "Y = x^2" and "f (x)= sin x" both
    // qualify.
    const QString bare = entry.toLower().remove(u' ');
    if (!bare.startsWith(u"y=") && !bare.startsWith(u"f(x)="))
        return entry;
    // The cut is made on the original text, after its first '=' and any spaces that follow: "y =
    // x^2" gives "x^2", while "x^2" is returned unchanged.
    qsizetype i = entry.indexOf(u'=') + 1;
    while (i < entry.size() && entry[i] == u' ')
        ++i;
    return entry.mid(i);
}

// --- Calculate Derivative ------------------------------------------------------------

CCalcDerivativeDlg::CCalcDerivativeDlg(QWidget* parent)
    : CDialog(parent), m_comboFunction(new QComboBox(this)), m_editPoint(new QLineEdit(this)),
      m_preview(new CFormulaPreview(
          kPreviewWidth, kPreviewHeight, [this](CDC* dc) { DrawPreview(dc); }, this)) {
    setWindowTitle(QStringLiteral("Calculate Derivative"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Calculate the derivative of"), this), 0, 0);
    grid->addWidget(m_comboFunction, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("at"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_editPoint, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_preview);
    AddButtons(this, layout);
    connect(m_comboFunction, &QComboBox::currentIndexChanged, this, [this](int position) {
        // A position the map does not cover, such as -1 while the list is cleared, sets the index
        // to -1 rather than keeping the old one.
        m_nFunction = position >= 0 && position < m_map.size() ? m_map[position] : -1;
        m_strLabel = Label();
        m_preview->update();
    });
    connect(m_editPoint, &QLineEdit::textChanged, this, [this] {
        m_strLabel = Label();
        m_preview->update();
    });
}

BOOL CCalcDerivativeDlg::OnInitDialog() {
    // Clearing and refilling emit currentIndexChanged, so the handler above updates m_nFunction
    // during the fill; the assignment below then settles it on the first suitable function, or -1
    // when none.
    m_comboFunction->clear();
    m_map.clear();
    ListFunctions(m_graphData, m_comboFunction, m_map);
    m_nFunction = m_map.isEmpty() ? -1 : m_map.first();
    // The text of entry 0 is stored so the loading pass of DoDataExchange selects it by findText.
    if (!m_map.isEmpty())
        m_strFunction = m_comboFunction->itemText(0);
    // The base call comes after the lists and maps are filled, so whatever it loads finds them
    // ready.
    return CDialog::OnInitDialog();
}

void CCalcDerivativeDlg::DoDataExchange(CDataExchange* pDX) {
    // m_nFunction is not stored here: the list's signal keeps it current.
    if (pDX->m_bSaveAndValidate)
        m_strFunction = m_comboFunction->currentText();
    else
        m_comboFunction->setCurrentIndex(m_comboFunction->findText(m_strFunction));
    DDX_Text(pDX, m_editPoint, m_strPoint);
}

QString CCalcDerivativeDlg::Label() const {
    // Example: the chosen "y = x^2" under the comma with the point typed "1.5" gives "d/dx  x^2 (
    // at x = 1,5 )".
    const QChar mark = QChar::fromLatin1(LabelMark(m_graphData, m_nFunction));
    return QStringLiteral("d/dx  ") + LabelFunctionPart(m_comboFunction->currentText()) +
           QStringLiteral(" ( at x = ") + WithMark(m_editPoint->text(), mark) +
           QStringLiteral(" )");
}

void CCalcDerivativeDlg::DrawPreview(CDC* dc) {
    QvFunctionStr label;
    // The preview starts 10 pixels in and reads the label under the chosen function's mark.
    DrawLabel(label, dc, 10, Label(), LabelMark(m_graphData, m_nFunction));
}

void CCalcDerivativeDlg::OnOK() {
    // The graph would take the derivative at whatever it made of the text.
    if (!TakeNumber(m_editPoint)) {
        Refuse(m_editPoint, QStringLiteral("The point must be a number, such as 2, -0.5 or pi/2."));
        return;
    }
    // Validation runs before UpdateData, so a refused point leaves the stored members as they
    // were.
    if (!UpdateData(TRUE))
        return;
    // Rebuilt after the trim so the returned label matches the stored point text.
    m_strLabel = Label();
    EndDialog(IDOK);
}

bool RunDerivativeDialog(const QvGraphData& data, QvDerivativeRecord& result) {
    CCalcDerivativeDlg dlg(QApplication::activeWindow());
    // The data must be in place before DoModal, since OnInitDialog lists its functions.
    dlg.m_graphData = data;
    dlg.m_strPoint = QStringLiteral("0");
    if (dlg.DoModal() != IDOK)
        return false;
    // This is -1 when the graph has no suitable function.
    result.function = dlg.m_nFunction;
    result.xText = dlg.m_strPoint;
    result.labelText = dlg.m_strLabel;
    return true;
}

// --- Calculate Integral --------------------------------------------------------------

CCalcIntegralDlg::CCalcIntegralDlg(QWidget* parent)
    : CDialog(parent), m_comboFirst(new QComboBox(this)), m_comboSecond(new QComboBox(this)),
      m_editFrom(new QLineEdit(this)), m_editTo(new QLineEdit(this)),
      m_preview(new CFormulaPreview(
          kPreviewWidth, kPreviewHeight, [this](CDC* dc) { DrawPreview(dc); }, this)) {
    setWindowTitle(QStringLiteral("Calculate Integral"));
    // Until OnInitDialog refills it, any position the first list reports maps to -1.
    m_mapFirst = QList<int>(QvGraphData::kFunctionCount, -1);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Calculate the integral between"), this), 0, 0);
    grid->addWidget(m_comboFirst, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("and"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_comboSecond, 1, 1);
    auto* limits = new QHBoxLayout;
    limits->addWidget(new QLabel(QStringLiteral("from"), this));
    limits->addWidget(m_editFrom);
    limits->addWidget(new QLabel(QStringLiteral("to"), this));
    limits->addWidget(m_editTo);
    grid->addLayout(limits, 2, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_preview);
    AddButtons(this, layout);
    auto changed = [this] {
        m_strLabel = Label();
        m_preview->update();
    };
    connect(m_comboFirst, &QComboBox::currentIndexChanged, this, [this, changed](int position) {
        // Unlike the derivative list, a position the map does not cover leaves the index
        // unchanged, so clearing the list does not reset it.
        if (position >= 0 && position < m_mapFirst.size())
            m_nFirst = m_mapFirst[position];
        changed();
    });
    connect(m_comboSecond, &QComboBox::currentIndexChanged, this, [this, changed](int position) {
        if (position >= 0 && position < m_mapSecond.size())
            m_nSecond = m_mapSecond[position];
        changed();
    });
    connect(m_editFrom, &QLineEdit::textChanged, this, changed);
    connect(m_editTo, &QLineEdit::textChanged, this, changed);
}

BOOL CCalcIntegralDlg::OnInitDialog() {
    m_comboFirst->clear();
    m_comboSecond->clear();
    m_mapFirst.clear();
    // Slot 0 holds -1 so that it lines up with the x axis entry added next.
    m_mapSecond = {-1};
    m_comboSecond->addItem(kXAxis);
    ListFunctions(m_graphData, m_comboFirst, m_mapFirst);
    // The second list repeats the first list's functions after the x axis, so position p in the
    // second list names the same function as position p - 1 in the first.
    for (int index : m_mapFirst) {
        m_comboSecond->addItem(m_graphData.functions[index].caption);
        m_mapSecond.append(index);
    }
    // With no suitable function, m_nFirst keeps the value it already had.
    if (!m_mapFirst.isEmpty()) {
        m_nFirst = m_mapFirst.first();
        m_strFirst = m_comboFirst->itemText(0);
    }
    // The area is taken against the x axis unless the user picks a second function.
    m_nSecond = -1;
    m_strSecond = kXAxis;
    return CDialog::OnInitDialog();
}

void CCalcIntegralDlg::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate) {
        m_strFirst = m_comboFirst->currentText();
        m_strSecond = m_comboSecond->currentText();
    } else {
        m_comboFirst->setCurrentIndex(m_comboFirst->findText(m_strFirst));
        m_comboSecond->setCurrentIndex(m_comboSecond->findText(m_strSecond));
    }
    DDX_Text(pDX, m_editFrom, m_strFrom);
    DDX_Text(pDX, m_editTo, m_strTo);
}

QString CCalcIntegralDlg::Label() const {
    // The limits show the label's mark, whichever was typed.  Under the
    // comma they are parted by ';', as lists are, so that the typesetter
    // reads their commas as decimal marks.
    const QChar mark = QChar::fromLatin1(LabelMark(m_graphData, m_nFirst));
    const QChar between = mark == u',' ? u';' : u',';
    QString label = QStringLiteral("int(") + WithMark(m_editFrom->text(), mark) + between +
                    WithMark(m_editTo->text(), mark) + QStringLiteral(") ") +
                    LabelFunctionPart(m_comboFirst->currentText());
    // Position 0 is the x axis, so only a real second function adds the subtracted part. Example:
    // limits "0" and "2.5" under the comma, with "y = x^2" and "y = x", give "int(0;2,5) x^2- [x]
    // dx".
    if (m_comboSecond->currentIndex() > 0)
        label += QStringLiteral("- [") + LabelFunctionPart(m_comboSecond->currentText()) + u']';
    return label + QStringLiteral(" dx");
}

void CCalcIntegralDlg::DrawPreview(CDC* dc) {
    QvEquation label;
    DrawLabel(label, dc, 5, Label(), LabelMark(m_graphData, m_nFirst));
}

void CCalcIntegralDlg::OnOK() {
    // An empty limit would be read as 1, and the area worked out from there.
    for (QLineEdit* edit : {m_editFrom, m_editTo}) {
        if (!TakeNumber(edit)) {
            Refuse(edit, QStringLiteral("Both limits must be numbers, such as 0, 2.5 or pi/2."));
            return;
        }
    }
    if (!UpdateData(TRUE))
        return;
    m_strLabel = Label();
    EndDialog(IDOK);
}

bool RunIntegralDialog(const QvGraphData& data, QvIntegralRecord& result) {
    CCalcIntegralDlg dlg(QApplication::activeWindow());
    // The caller's graph data is copied into the dialog; the defaults "0" and "1" are loaded into
    // the edits by the data exchange.
    dlg.m_graphData = data;
    dlg.m_strFrom = QStringLiteral("0");
    dlg.m_strTo = QStringLiteral("1");
    if (dlg.DoModal() != IDOK)
        return false;
    result.functionA = dlg.m_nFirst;
    // -1 here means the area under the first function against the x axis.
    result.functionB = dlg.m_nSecond;
    result.lowerText = dlg.m_strFrom;
    result.upperText = dlg.m_strTo;
    result.labelText = dlg.m_strLabel;
    return true;
}
