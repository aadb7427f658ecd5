/*
 * Builds the two data generator dialogs, each of which returns a target column from 0 to 25 and
 * the text of a generator formula call. RunRandomGenerators shows one property-sheet page per
 * distribution. Each page lays out a sentence of labels, the column list and edits bound to its
 * QString members. The sheet's OK checks only the page on show, and that page's Formula gives the
 * result. RunTimeSeriesGenerator takes an equation model, coefficients, a cycle length and two
 * slider settings, checks them in OnOK and builds one call. Texts and list separators follow
 * QvGeneratorDecimalMark.
 */
#include "dialogs/data_generator_dlg.h"

#include "dialogs/generator_fields.h"
#include "statistics/generator_limits.h"
#include "text/number_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Columns A to Z, filled into every column list in that order.
constexpr int kColumns = 26;
// The model number for which the c field is enabled.
constexpr int kQuadratic = 2;
constexpr int kFieldWidth = 48;

void FillLetters(QComboBox* combo) {
    for (int i = 0; i < kColumns; ++i)
        combo->addItem(QString(QChar(u'A' + i)));
}

// The list's column; a list showing none writes into column A.
int ChosenColumn(const QComboBox* combo) {
    const int i = combo->currentIndex();
    // An index outside 0 to 25, such as -1 for no selection, gives 0.
    return i < 0 || i >= kColumns ? 0 : i;
}

// A slider position as the fraction the formula takes: 1 to 100 is 0.01 to 1.
QString Fraction(int position, char decimalMark) {
    QString text;
    // Example: position 37 gives 0.37 under '.', and "0,37" under ','.
    QvFormatDouble(text, position / 100.0, 10, decimalMark);
    return text;
}

QDialogButtonBox* OkCancel(QDialog* dlg) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    return buttons;
}

} // namespace

// --- Random Number Generators --------------------------------------------------------

CRandomPage::CRandomPage(const QString& caption)
    : CPropertyPage(caption), m_comboColumn(new QComboBox(this)) {
    FillLetters(m_comboColumn);
}

QString CRandomPage::Half() {
    // Gives "0.5" or "0,5" by the generator decimal mark.
    return QStringLiteral("0") + QChar::fromLatin1(QvGeneratorDecimalMark()) +
           QStringLiteral("5");
}

void CRandomPage::Sentence(std::initializer_list<std::initializer_list<Piece>> rows) {
    // The call sets the page's layout, so each page calls it once, from its constructor.
    auto* layout = new QVBoxLayout(this);
    bool first = true;
    for (const auto& pieces : rows) {
        auto* row = new QHBoxLayout;
        std::vector<Piece> all;
        // Because these pieces open the first row, the count field is always the first in
        // m_fields; CheckFields relies on that.
        if (first) // every page starts "In column [list] generate [count]"
            all = {Piece("In column"), Piece(m_comboColumn), Piece("generate"),
                   Piece(&m_strCount, "Number to generate")};
        all.insert(all.end(), pieces.begin(), pieces.end());
        first = false;
        for (const Piece& p : all) {
            if (p.combo) {
                row->addWidget(p.combo);
            } else if (p.field) {
                auto* edit = new QLineEdit(this);
                edit->setFixedWidth(kFieldWidth);
                row->addWidget(edit);
                // Each field keeps its edit, the address of the member string it fills and its
                // name for messages.
                m_fields.push_back({edit, p.field, p.text});
            } else {
                row->addWidget(new QLabel(QString::fromLatin1(p.text), this));
            }
        }
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
}

QLineEdit* CRandomPage::EditOf(const QString& field) const {
    // Fields are matched by the member's address, not its text; a string that is not one of this
    // page's fields gives nullptr.
    for (const Field& f : m_fields)
        if (f.text == &field)
            return f.edit;
    return nullptr;
}

void CRandomPage::DoDataExchange(CDataExchange* pDX) {
    for (const Field& f : m_fields)
        DDX_Text(pDX, f.edit, *f.text);
}

bool CRandomPage::CheckFields() {
    std::vector<QvGeneratorField> fields;
    // The fields are read in their sentence order, count first.
    for (const Field& f : m_fields)
        fields.push_back({f.edit, f.name});
    std::vector<QvGeneratorField*> read;
    for (QvGeneratorField& f : fields)
        read.push_back(&f);
    // Fields are read and checked before UpdateData, so a refusal leaves the members as they were.
    if (!QvReadGeneratorFields(read) || !UpdateData(TRUE))
        return false;
    // More values than a column's rows would be cut off without a word, and
    // with them what the distribution's numbers promise.
    if (!QvGeneratorCountFits(fields.front().value))
        return QvRefuseGeneratorField(
            m_fields.front().edit,
            QStringLiteral("Number of data points to generate must be from 1 to 500."));
    // The formula is built with the same separator RunRandomGenerators uses, so the test judges
    // the exact call that will be returned; a refusal points at the count field.
    if (!QvGeneratesValues(Formula(QvListSeparator(QvGeneratorDecimalMark()))))
        return QvRefuseGeneratorField(m_fields.front().edit, QvNothingGenerated());
    return true;
}

BOOL CRandomPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // A new page starts on column A.
    m_comboColumn->setCurrentIndex(0);
    return TRUE;
}

void CRandomPage::OnOK() {
    // Only the column is stored here; the field checks run from the sheet's OK.
    m_nColumn = ChosenColumn(m_comboColumn);
}

CRandBetween::CRandBetween() : CRandomPage(QStringLiteral("Integers")) {
    Sentence({{"random integers than are uniformally "},
              {"distributed between (and including)", Piece(&m_strLow, "Low"), "and",
               Piece(&m_strHigh, "High")}});
}
QString CRandBetween::Formula(QChar sep) const {
    // The count goes last in every page's call, after the distribution's own arguments.
    return QvGeneratorCall("randbetween", sep, {m_strLow, m_strHigh, m_strCount});
}

CRandUniform::CRandUniform() : CRandomPage(QStringLiteral("Uniform")) {
    Sentence({{"random numbers that are uniformly "}, {"distributed between 0 and 1."}});
}
QString CRandUniform::Formula(QChar sep) const {
    return QvGeneratorCall("rand", sep, {m_strCount});
}

CRandNormal::CRandNormal() : CRandomPage(QStringLiteral("Normal")) {
    Sentence({{"random numbers that are normally "},
              {"distributed with a mean of ", Piece(&m_strMean, "Mean"),
               "and a standard deviation of ", Piece(&m_strSD, "Standard deviation")}});
}
QString CRandNormal::Formula(QChar sep) const {
    return QvGeneratorCall("randnormal", sep, {m_strMean, m_strSD, m_strCount});
}

CRandBernoulli::CRandBernoulli() : CRandomPage(QStringLiteral("Bernoulli")) {
    Sentence({{"Bernoulli trials (results of 0 and 1) where"},
              {"the probability of a success is", Piece(&m_strProbability, "Probability")}});
}
QString CRandBernoulli::Formula(QChar sep) const {
    return QvGeneratorCall("randbernoulli", sep, {m_strProbability, m_strCount});
}

CRandBinomial::CRandBinomial() : CRandomPage(QStringLiteral("Binomial")) {
    Sentence({{"binomial trials by recording the number of "},
              {"successes when", Piece(&m_strAttempts, "Attempts"), "attempts are",
               "made and the probability of success on"},
              {"each attempt is", Piece(&m_strProbability, "Probability")}});
}
QString CRandBinomial::Formula(QChar sep) const {
    return QvGeneratorCall("randbinomial", sep, {m_strAttempts, m_strProbability, m_strCount});
}

CRandHyperGeometric::CRandHyperGeometric() : CRandomPage(QStringLiteral("HyperGeometric")) {
    Sentence(
        {{"hypergeometric trials where ", Piece(&m_strChosen, "Items chosen")},
         {"items", "are chosen (without replacement) from a", "total of ",
          Piece(&m_strTotal, "Total items"), "items with ", Piece(&m_strSuccesses, "Successes")},
         {"of the original items representing successes."}});
}
QString CRandHyperGeometric::Formula(QChar sep) const {
    return QvGeneratorCall("randhypergeometric", sep,
                           {m_strChosen, m_strTotal, m_strSuccesses, m_strCount});
}

CRandGeometric::CRandGeometric() : CRandomPage(QStringLiteral("Geometric")) {
    Sentence({{"geometric trials where the result is the"},
              {"number of attempts necessary before the",
               "first success and the probability of success is "},
              {Piece(&m_strProbability, "Probability")}});
}
QString CRandGeometric::Formula(QChar sep) const {
    return QvGeneratorCall("randgeometric", sep, {m_strProbability, m_strCount});
}

CRandNegBinomial::CRandNegBinomial() : CRandomPage(QStringLiteral("Negative Binomial")) {
    Sentence(
        {{"negative binomial trials where ", Piece(&m_strSuccessesRequired, "Successes required")},
         {"successes are required and the probability", "of success on each attempt is",
          Piece(&m_strProbability, "Probability")}});
}
QString CRandNegBinomial::Formula(QChar sep) const {
    return QvGeneratorCall("randnegbinomial", sep,
                           {m_strSuccessesRequired, m_strProbability, m_strCount});
}

namespace {
// OK takes the page shown only when its fields generate something.
class CRandomSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    void OnOK() override {
        // Only the page on show is checked; fields on other pages are never read.
        auto* shown = dynamic_cast<CRandomPage*>(GetActivePage());
        if (shown && !shown->CheckFields())
            return;
        CPropertySheet::OnOK();
    }
};
} // namespace

bool RunRandomGenerators(QWidget* parent, int& column, QString& formula) {
    // Declared before the sheet, so the pages outlive it when both go out of scope.
    CRandomPages pages;
    CRandomSheet sheet(QStringLiteral("Random Number Generators"), parent);
    for (CRandomPage* page : pages.All())
        sheet.AddPage(page);
    // All eight tabs in sight: the one shown at OK is the one used.
    sheet.TabWidget()->setUsesScrollButtons(false);
    if (sheet.DoModal() != IDOK)
        return false;
    // The page on show at OK supplies both the column stored by its OnOK and the formula.
    const auto* shown = dynamic_cast<const CRandomPage*>(sheet.GetActivePage());
    if (!shown)
        return false;
    column = shown->m_nColumn;
    formula = shown->Formula(QvListSeparator(QvGeneratorDecimalMark()));
    return true;
}

// --- Time Series Data Generator ------------------------------------------------------

CTimeSeriesDlg::CTimeSeriesDlg(QWidget* parent)
    : CDialog(parent), m_sliderVolatility(new QSlider(Qt::Horizontal, this)),
      m_sliderNoise(new QSlider(Qt::Horizontal, this)), m_comboEquation(new QComboBox(this)),
      m_comboColumn(new QComboBox(this)), m_editC(new QLineEdit(this)),
      m_editA(new QLineEdit(this)), m_editB(new QLineEdit(this)),
      m_editPoints(new QLineEdit(this)), m_editCycle(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Time Series Data Generator"));
    m_comboEquation->addItems(QvRegressionList::EquationTexts());
    FillLetters(m_comboColumn);
    // Each coefficient, count and cycle edit gets 1.5 field widths, 72 pixels.
    for (QLineEdit* edit : {m_editA, m_editB, m_editC, m_editPoints, m_editCycle})
        edit->setFixedWidth(kFieldWidth * 3 / 2);

    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    auto* grid = new QGridLayout;
    grid->addWidget(m_comboEquation, 0, 0, 1, 4);
    grid->addWidget(label("a"), 1, 0, Qt::AlignRight);
    grid->addWidget(m_editA, 1, 1);
    grid->addWidget(label("b"), 2, 0, Qt::AlignRight);
    grid->addWidget(m_editB, 2, 1);
    grid->addWidget(label("c"), 3, 0, Qt::AlignRight);
    grid->addWidget(m_editC, 3, 1);
    grid->addWidget(label("Number of data points to generate"), 4, 0, 1, 3);
    grid->addWidget(m_editPoints, 4, 3);
    grid->addWidget(label("Cycle Length"), 5, 0, 1, 3);
    grid->addWidget(m_editCycle, 5, 3);
    grid->addWidget(label("Volatility (Cycle Component)"), 6, 0, 1, 4);
    grid->addWidget(m_sliderVolatility, 7, 0, 1, 4);
    grid->addWidget(label("Noise (Random Component)"), 8, 0, 1, 4);
    grid->addWidget(m_sliderNoise, 9, 0, 1, 4);
    grid->addWidget(label("Data goes into"), 10, 0, 1, 2);
    grid->addWidget(m_comboColumn, 10, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancel(this));
    // activated fires only on the user's choice, so the setCurrentIndex in OnInitDialog does not
    // reach OnSelChangeEquation.
    connect(m_comboEquation, &QComboBox::activated, this, &CTimeSeriesDlg::OnSelChangeEquation);
}

void CTimeSeriesDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editA, m_strA);
    DDX_Text(pDX, m_editB, m_strB);
    DDX_Text(pDX, m_editC, m_strC);
    DDX_Text(pDX, m_editPoints, m_strPoints);
    DDX_Text(pDX, m_editCycle, m_strCycle);
}

BOOL CTimeSeriesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // c is enabled only for the quadratic model, here and on each change of equation.
    m_editC->setEnabled(false);
    // A stored model the list does not hold shows no equation.
    m_comboEquation->setCurrentIndex(
        m_nModel >= 1 && m_nModel <= 7 ? QvRegressionList::PositionOfModel(m_nModel) : -1);
    if (m_nModel == kQuadratic)
        m_editC->setEnabled(true);
    m_comboColumn->setCurrentIndex(0);
    // Both sliders run from 1 to 100 and start at 50, which Fraction turns into 0.5.
    for (QSlider* slider : {m_sliderVolatility, m_sliderNoise}) {
        slider->setRange(1, 100);
        slider->setValue(50);
    }
    return TRUE;
}

void CTimeSeriesDlg::OnSelChangeEquation(int index) {
    // An index of -1, for no selection, leaves the model and the c field alone.
    if (index < 0 || index >= m_comboEquation->count())
        return;
    m_editC->setEnabled(false);
    m_nModel = QvRegressionList::ModelAtPosition(index);
    if (m_nModel == kQuadratic)
        m_editC->setEnabled(true);
}

void CTimeSeriesDlg::OnOK() {
    // The texts are stored first; the reads below then check them against the edits and name the
    // field in any message.
    if (!UpdateData(TRUE))
        return;
    QvGeneratorField a{m_editA, "a"}, b{m_editB, "b"}, c{m_editC, "c"},
        points{m_editPoints, "Number of data points to generate"}, cycle{m_editCycle, "Cycle Length"};
    if (!QvReadGeneratorFields({&a, &b, &c, &points, &cycle}))
        return;
    // The refusal puts focus on the edit the check names; on None the column and sliders are taken
    // and the dialog closes.
    switch (QvRefuseTimeSeries(cycle.value, a.value, b.value, c.value, points.value)) {
    case QvTimeSeriesRefusal::Period:
        QvRefuseGeneratorField(m_editCycle, QStringLiteral("Cycle Length must be from 1 to 500."));
        return;
    case QvTimeSeriesRefusal::Coefficients:
        QvRefuseGeneratorField(m_editA, QStringLiteral("a, b and c must not all be 0."));
        return;
    case QvTimeSeriesRefusal::Points:
        QvRefuseGeneratorField(
            m_editPoints, QStringLiteral("Number of data points to generate must be from 1 to 500."));
        return;
    case QvTimeSeriesRefusal::None:
        break;
    }
    m_nColumn = ChosenColumn(m_comboColumn);
    m_nNoise = m_sliderNoise->value();
    m_nVolatility = m_sliderVolatility->value();
    CDialog::OnOK();
}

QString CTimeSeriesDlg::Formula(char decimalMark) const {
    // The eighth argument is a run of 38 zero digits.
    return QvGeneratorCall("tsdgen", QvListSeparator(decimalMark),
                           {m_strCycle, m_strA, m_strB, m_strC, QvModelText(m_nModel),
                            Fraction(m_nNoise, decimalMark), Fraction(m_nVolatility, decimalMark),
                            QString(38, u'0'), m_strPoints});
}

bool RunTimeSeriesGenerator(QWidget* parent, int model, int& column, QString& formula) {
    // One mark is used for the default b text and again for the formula, so typed defaults and
    // slider fractions share a decimal mark.
    const char mark = QvGeneratorDecimalMark();
    CTimeSeriesDlg dlg(parent);
    dlg.m_nModel = model;
    dlg.m_strA = QStringLiteral("10");
    dlg.m_strB = QStringLiteral("0") + QChar::fromLatin1(mark) + QStringLiteral("1");
    dlg.m_strC = QStringLiteral("0");
    dlg.m_strPoints = QStringLiteral("30");
    dlg.m_strCycle = QStringLiteral("4");
    if (dlg.DoModal() != IDOK)
        return false;
    column = dlg.m_nColumn;
    formula = dlg.Formula(mark);
    return true;
}
