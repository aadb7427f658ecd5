/*
 * Provides three dialogs for statistics columns and the code that runs the bivariate data
 * generator. The column formula dialog typesets the typed text into a live preview and converts it
 * to the text the formula reader evaluates. On OK it compiles that text and may refuse it, also
 * through the optional m_refuse check. A formula still as stored keeps the decimal mark it was
 * made under. RunBivariateGenerator fills the bivariate dialog with starting values; after IDOK it
 * turns the fields into a bidatagen call and picks the x column. The constructor first copies
 * field texts from a process-wide QvBivariateTexts.
 */
#include "dialogs/stat_column_dlg.h"

#include "dialogs/formula_preview.h"
#include "dialogs/generator_fields.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "statistics/generator_limits.h"
#include "statistics/stat_formula.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The preview area: 325 by 46 pixels, the formula 5 pixels below its top.
constexpr int kPreviewWidth = 325, kPreviewHeight = 46, kPreviewTop = 5;

void AddButtons(QDialog* dlg, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    layout->addWidget(buttons);
}

// Model number of the quadratic equation, the only model for which the c field is enabled.
constexpr int kQuadratic = 2;
constexpr int kColumns = 26;

// Items A to Z, so a combo index is a column number: index 0 is A and 25 is Z.
void FillLetters(QComboBox* combo) {
    for (int i = 0; i < kColumns; ++i)
        combo->addItem(QString(QChar(u'A' + i)));
}

} // namespace

// --- Column Formula ------------------------------------------------------------------

CColumnFormulaDlg::CColumnFormulaDlg(QWidget* parent)
    : CDialog(parent), m_editFormula(new QLineEdit(this)),
      m_staticCaption(new QLabel(QStringLiteral("A = "), this)),
      m_checkFormulaColumn(new QCheckBox(QStringLiteral("Formula Column"), this)),
      m_preview(new CFormulaPreview(
          kPreviewWidth, kPreviewHeight, [this](CDC* dc) { DrawPreview(dc); }, this)) {
    setWindowTitle(QStringLiteral("Column Formula"));
    m_editFormula->setMinimumWidth(280);
    auto* row = new QHBoxLayout;
    row->addWidget(m_staticCaption);
    row->addWidget(m_editFormula, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_preview);
    layout->addWidget(m_checkFormulaColumn);
    AddButtons(this, layout);
    // Typing only marks the evaluable text as stale and repaints. DrawPreview rebuilds that text,
    // so a burst of keys costs one conversion at the next paint.
    connect(m_editFormula, &QLineEdit::textChanged, this, [this] {
        m_bChanged = true;
        m_preview->update();
    });
}

void CColumnFormulaDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editFormula, m_strFormula);
    // The caption is a label, not an edit. On saving its text is copied back; on loading
    // m_strCaption is shown, so the opener sets it before DoModal.
    if (pDX->m_bSaveAndValidate)
        m_strCaption = m_staticCaption->text();
    else
        m_staticCaption->setText(m_strCaption);
    DDX_Check(pDX, m_checkFormulaColumn, m_nFormulaColumn);
}

QString CColumnFormulaDlg::PreviewText() const {
    // Example: the caption "A = " and the typed "b*2" give "A = B*2". Typeset lowers this again.
    return (m_staticCaption->text().trimmed() + u' ' + m_editFormula->text()).toUpper();
}

void CColumnFormulaDlg::Typeset(QvStatStr& text, const QString& typed,
                                const QvEquationOptions* options) {
    // The typesetter's own name list lacks some words of the formulas
    // (EXP, GINT, the generators), which it would write as products of
    // columns: it is given every word the formulas read.
    static const QStringList words = QvStatFormula::FormulaWords();
    // Given on every call, because each QvStatStr is new. The list itself is built only on the
    // first call.
    text.SetFunctionWords(words);
    // It knows the names in small letters only; the column formulas read
    // either.  It writes the column letters as capitals itself.
    text.SetText(typed.toLower(), options ? options : &TheEquationOptions());
}

// Typesets under the user's own equation options and returns the function text that the formula
// reader compiles.
QString CColumnFormulaDlg::EvaluableText(const QString& typed) {
    QvStatStr formula;
    Typeset(formula, typed);
    return formula.ToFunctionText();
}

BOOL CColumnFormulaDlg::OnInitDialog() {
    // Kept before any typing as the formula the column holds; FormulaMark and OnOK compare the
    // edit against it.
    m_strStored = m_strFormula;
    return CDialog::OnInitDialog();
}

char CColumnFormulaDlg::FormulaMark() const {
    const char user = TheEquationOptions().m_decimalPoint;
    const QString typed = m_editFormula->text();
    // An empty or changed edit is the user's own formula and uses the user's mark. Only the
    // untouched stored formula can carry another mark.
    if (typed.isEmpty() || typed != m_strStored)
        return user;
    QvStatFormula stored;
    stored.SetText(m_strStored);
    // The stored formula's own mark counts only when it reads fully as a stored formula; otherwise
    // the user's mark is used.
    return stored.CompileStored() == QvStatFormula::kRead ? stored.decimalPoint : user;
}

void CColumnFormulaDlg::DrawPreview(CDC* dc) {
    // A formula made where the decimal mark is the other one is set under
    // that mark while it is as the column holds it.
    const QvEquationOptions options = QvOptionsUnderMark(TheEquationOptions(), FormulaMark());
    QvStatStr typed;
    Typeset(typed, PreviewText(), &options);
    const QvLogFont font = QvStatStr::GetDefaultFont();
    dc->SetTextAlign(TA_TOP | TA_LEFT);
    typed.Draw(dc, 0, kPreviewTop, &options, &font);
    // Only after a change; repaints for other reasons reuse m_strEvaluable.
    if (m_bChanged) {
        m_strEvaluable = EvaluableText(m_editFormula->text());
        m_bChanged = false;
    }
}

void CColumnFormulaDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Converted here as well: the preview may not have been drawn since
    // the last key.
    // The column's formula, still as it was, read under its own mark.
    const bool otherMark = FormulaMark() != TheEquationOptions().m_decimalPoint;
    // Under the other mark, the stored text is already in evaluable form and is passed on
    // unchanged. Otherwise the typed formula is converted under the user's options.
    m_strEvaluable = otherMark ? m_strStored : EvaluableText(m_strFormula);
    m_bChanged = false;
    // An empty formula skips every check and is accepted.
    if (!m_strEvaluable.isEmpty()) {
        QvStatFormula formula;
        formula.SetText(m_strEvaluable);
        const int read = otherMark ? formula.CompileStored() : formula.Compile();
        // The first refusal found wins: too long, then an unreadable word or an incomplete
        // formula, then the opener's check. That check gets the evaluable text and whether this is
        // a formula column.
        QString refusal;
        if (read == QvStatFormula::kTooLong)
            refusal = QStringLiteral("The formula is too long.");
        else if (read == QvStatFormula::kUnread)
            refusal = formula.unreadWord.isEmpty()
                          ? QStringLiteral("The formula is not complete.")
                          : QStringLiteral("The formula cannot be worked out: \"%1\" is not "
                                           "understood here.")
                                .arg(formula.unreadWord);
        else if (m_refuse)
            refusal = m_refuse(m_strEvaluable, m_nFormulaColumn != 0);
        if (!refusal.isEmpty()) {
            AfxMessageBox(refusal, MB_ICONEXCLAMATION);
            // Focus returns to the formula, and the dialog stays open for another try.
            m_editFormula->setFocus();
            return;
        }
    }
    EndDialog(IDOK);
}

// --- Column Title --------------------------------------------------------------------

CColumnTitleDlg::CColumnTitleDlg(QWidget* parent)
    : CDialog(parent), m_editTitle(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Column Title"));
    m_editTitle->setMinimumWidth(220);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editTitle);
    AddButtons(this, layout);
}

void CColumnTitleDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editTitle, m_strTitle);
}

// --- Bivariate Data Generator --------------------------------------------------------

QvBivariateTexts& TheBivariateTexts() {
    // Created on first use and shared by every bivariate dialog for the rest of the run.
    static QvBivariateTexts texts;
    return texts;
}

CBivariateDataDlg::CBivariateDataDlg(QWidget* parent)
    : CDialog(parent), m_editA(new QLineEdit(this)), m_editB(new QLineEdit(this)),
      m_editC(new QLineEdit(this)), m_editLowX(new QLineEdit(this)),
      m_editHighX(new QLineEdit(this)), m_editPoints(new QLineEdit(this)),
      m_editTargetR(new QLineEdit(this)), m_comboX(new QComboBox(this)),
      m_comboY(new QComboBox(this)), m_comboRegression(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Bivariate Data Generator"));
    const QvBivariateTexts& kept = TheBivariateTexts();
    m_strA = kept.a;
    m_strB = kept.b;
    m_strC = kept.c;
    m_strLowX = kept.lowX;
    m_strHighX = kept.highX;
    m_strPoints = kept.points;
    m_strTargetR = kept.targetR;
    m_strYDestination = kept.yDestination;

    // Filled before the change signal is connected, so the first item becoming current does not
    // call OnRegressionChanged.
    m_comboRegression->addItems(QvRegressionList::EquationTexts());
    FillLetters(m_comboX);
    FillLetters(m_comboY);
    for (QLineEdit* edit : {m_editA, m_editB, m_editC, m_editLowX, m_editHighX, m_editPoints,
                            m_editTargetR})
        edit->setMaximumWidth(80);

    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    auto* grid = new QGridLayout;
    grid->addWidget(label("Number of data points to generate"), 0, 0, 1, 3);
    grid->addWidget(m_editPoints, 0, 3);
    grid->addWidget(label("Low x"), 1, 0);
    grid->addWidget(m_editLowX, 1, 1);
    grid->addWidget(label("High x"), 1, 2);
    grid->addWidget(m_editHighX, 1, 3);
    grid->addWidget(label("Regression Equation"), 2, 0, 1, 4);
    grid->addWidget(m_comboRegression, 3, 0, 1, 4);
    grid->addWidget(label("a"), 4, 0, Qt::AlignRight);
    grid->addWidget(m_editA, 4, 1);
    grid->addWidget(label("b"), 5, 0, Qt::AlignRight);
    grid->addWidget(m_editB, 5, 1);
    grid->addWidget(label("c"), 6, 0, Qt::AlignRight);
    grid->addWidget(m_editC, 6, 1);
    grid->addWidget(label("Target  r (absolute value)"), 7, 0, 1, 3);
    grid->addWidget(m_editTargetR, 7, 3);
    grid->addWidget(label("x Data goes into"), 8, 0, 1, 2);
    grid->addWidget(m_comboX, 8, 2);
    grid->addWidget(label("y Data goes into"), 9, 0, 1, 2);
    grid->addWidget(m_comboY, 9, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtons(this, layout);
    connect(m_comboRegression, &QComboBox::currentIndexChanged, this,
            &CBivariateDataDlg::OnRegressionChanged);
}

BOOL CBivariateDataDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_editC->setEnabled(false);
    // Setting the position may itself call OnRegressionChanged. The explicit test covers a model
    // already at position 0, where no change signal is sent.
    m_comboRegression->setCurrentIndex(QvRegressionList::PositionOfModel(m_nModel));
    if (m_nModel == kQuadratic)
        m_editC->setEnabled(true);
    // x starts in column A and y in column B, so the two start in different columns, as OnOK
    // requires.
    m_comboX->setCurrentIndex(0);
    m_comboY->setCurrentIndex(1);
    return TRUE;
}

void CBivariateDataDlg::OnRegressionChanged(int position) {
    m_editC->setEnabled(false);
    // The model is looked up from the list position rather than taken as the position itself.
    m_nModel = QvRegressionList::ModelAtPosition(position);
    if (m_nModel == kQuadratic)
        m_editC->setEnabled(true);
}

void CBivariateDataDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editA, m_strA);
    DDX_Text(pDX, m_editB, m_strB);
    DDX_Text(pDX, m_editC, m_strC);
    DDX_Text(pDX, m_editLowX, m_strLowX);
    DDX_Text(pDX, m_editHighX, m_strHighX);
    DDX_Text(pDX, m_editPoints, m_strPoints);
    DDX_Text(pDX, m_editTargetR, m_strTargetR);
    // The y column is exchanged as its letter; a stored letter not in the list leaves the current
    // choice.
    if (pDX->m_bSaveAndValidate)
        m_strYDestination = m_comboY->currentText();
    else if (const int i = m_comboY->findText(m_strYDestination); i >= 0)
        m_comboY->setCurrentIndex(i);
}

void CBivariateDataDlg::OnOK() {
    // The y data would overwrite the x data.
    if (m_comboX->currentIndex() == m_comboY->currentIndex()) {
        AfxMessageBox(QStringLiteral("The x data and the y data must go into different columns."),
                      MB_ICONEXCLAMATION);
        m_comboY->setFocus();
        return;
    }
    if (!UpdateData(TRUE) || !CheckFields())
        return;
    // Taken only once every check has passed; as a combo index it is also the column number.
    m_nXDestination = m_comboX->currentIndex();
    CDialog::OnOK();
}

bool CBivariateDataDlg::CheckFields() {
    QvGeneratorField points{m_editPoints, "Number of data points to generate"},
        lowX{m_editLowX, "Low x"}, highX{m_editHighX, "High x"}, a{m_editA, "a"},
        b{m_editB, "b"}, c{m_editC, "c"}, r{m_editTargetR, "Target r"};
    // Stops here if any of the seven fields cannot be read.
    if (!QvReadGeneratorFields({&points, &lowX, &highX, &a, &b, &c, &r}))
        return false;
    using R = QvBivariateRefusal;
    // QvRefuseBivariate names the rule the values break. Each case puts the matching message on
    // the field at fault and returns the result of doing so.
    switch (QvRefuseBivariate(lowX.value, highX.value, a.value, b.value, c.value, m_nModel, r.value,
                              points.value)) {
    case R::Points:
        return QvRefuseGeneratorField(
            m_editPoints,
            QStringLiteral("Number of data points to generate must be from 1 to 500."));
    case R::LowX:
        return QvRefuseGeneratorField(m_editLowX,
                                      QStringLiteral("Low x must be 0 or more for a power "
                                                     "equation: its fit takes ln x."));
    case R::HighX:
        return QvRefuseGeneratorField(m_editHighX, QStringLiteral("High x must be above Low x."));
    case R::Coefficients:
        // The message is put on a, the first of the three coefficients.
        return QvRefuseGeneratorField(m_editA, QStringLiteral("a, b and c must not all be 0."));
    case R::A:
        return QvRefuseGeneratorField(m_editA,
                                      QStringLiteral("a must be above 0 for an exponential or "
                                                     "power equation: its fit takes ln y."));
    case R::B:
        return QvRefuseGeneratorField(m_editB,
                                      QStringLiteral("b must not be 0 for this equation: its "
                                                     "curve is level, with no r to reach."));
    case R::TargetR:
        return QvRefuseGeneratorField(m_editTargetR,
                                      QStringLiteral("Target r must be above 0 and at most 1."));
    case R::TwoPoints:
        return QvRefuseGeneratorField(
            m_editPoints, QStringLiteral("Number of data points to generate must be 3 or more for "
                                         "a target r below 1: two points always have an r of 1."));
    case R::Model:
    case R::None:
        break;
    }
    return true;
}

// --- Running the Bivariate Data Generator --------------------------------------------

QString QvBivariateFormula(const CBivariateDataDlg& dlg, char decimalMark) {
    // The arguments go in this fixed order. The list separator is derived from the same mark the
    // field values were written with.
    return QvGeneratorCall("bidatagen", QvListSeparator(decimalMark),
                           {dlg.m_strYDestination, dlg.m_strLowX, dlg.m_strHighX, dlg.m_strA,
                            dlg.m_strB, dlg.m_strC, QvModelText(dlg.m_nModel), dlg.m_strTargetR,
                            dlg.m_strPoints});
}

bool RunBivariateGenerator(QWidget* parent, int model, int& column, QString& formula) {
    const char mark = QvGeneratorDecimalMark();
    CBivariateDataDlg dlg(parent);
    dlg.m_nModel = model;
    dlg.m_strLowX = QStringLiteral("0");
    dlg.m_strHighX = QStringLiteral("50");
    dlg.m_strA = QStringLiteral("1");
    dlg.m_strB = QStringLiteral("1");
    dlg.m_strC = QStringLiteral("0");
    dlg.m_strPoints = QStringLiteral("30");
    // Written with the generator's mark, so with a comma mark the target r reads 0,9.
    dlg.m_strTargetR = QStringLiteral("0") + QChar::fromLatin1(mark) + QStringLiteral("9");
    if (dlg.DoModal() != IDOK)
        return false;
    // A column outside A to Z falls back to 0, column A.
    column = dlg.m_nXDestination >= 0 && dlg.m_nXDestination < kColumns ? dlg.m_nXDestination : 0;
    formula = QvBivariateFormula(dlg, mark);
    return true;
}
