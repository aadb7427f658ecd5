/*
 * Builds the formula text the data generators' dialogs produce and checks their input before a
 * fill. A field passes only if its text matches a number pattern using the settings' decimal mark,
 * then compiles and evaluates, as a formula, to a value against an empty data set. The same
 * empty-set approach tells whether a whole formula gives any row a value. Both checks save the
 * random-number state and restore it when they return, so checking never shifts the draws of the
 * later fill.
 */
#include "dialogs/generator_fields.h"

#include "platform/crt_random.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "statistics/stat_data.h"
#include "statistics/stat_formula.h"
#include "statistics/stat_grid_sheet.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>

#include <iterator>
#include <memory>

namespace {

// The regression list, in order, and the fit model of each entry.
struct Regression {
    const char* text;
    int model;
};
// Models are not in position order: Exponential at position 2 is model 4 and Power at position 4
// is model 3, so a list index cannot serve as the model directly.
constexpr Regression kRegressions[] = {
    {"y = a + bx             (Linear)", 1},      {"y = a + bx + cx^2 (Quadratic)", 2},
    {"y = a e^(bx)          (Exponential)", 4},  {"y = a + b.ln(x)       (Logarithmic)", 5},
    {"y = a.x^b              (Power)", 3},       {"y = a + b/x           (Reciprocal)", 7},
    {"y = a + bx             (Median Line)", 6},
};

} // namespace

// --- Formula text --------------------------------------------------------------------

char QvGeneratorDecimalMark() {
    return TheSettings().m_EquationDefaults.DecimalPoint.GetValue();
}

QChar QvListSeparator(char decimalMark) {
    // Any mark other than '.' gets ';', so the separator never coincides with a comma decimal
    // mark.
    return decimalMark == '.' ? u',' : u';';
}

QString QvModelText(int model) {
    return model >= 0 && model <= 10 ? QString::number(model) : QString();
}

QString QvGeneratorCall(const char* name, QChar sep, std::initializer_list<QString> args) {
    QString text = QString::fromLatin1(name) + u'(';
    // The flag places the separator only between arguments: "1","2","3" with ',' give
    // "name(1,2,3)"; no arguments give "name()".
    bool first = true;
    for (const QString& a : args) {
        if (!first)
            text += sep;
        text += a;
        first = false;
    }
    return text + u')';
}

// --- What the generators' formulas refuse --------------------------------------------

bool QvRefuseGeneratorField(QLineEdit* edit, const QString& message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    edit->setFocus();
    edit->selectAll();
    return false;
}

namespace {

// A number as a generator's field holds it, with the decimal mark `mark`.
bool IsNumberText(const QString& text, char mark) {
    // Escaped because '.' would otherwise match any character in the pattern.
    const QString m = QRegularExpression::escape(QString(QChar::fromLatin1(mark)));
    const QString decimal = QStringLiteral("(?:[0-9]+(?:%1[0-9]*)?|%1[0-9]+)").arg(m);
    // With '.', " -3.5 / 2 " and ".5" match, while "1e3", "2*3" and "3/-2" do not, since a minus
    // is allowed only at the start.
    const QRegularExpression number(QStringLiteral("^\\s*-?%1(?:\\s*/\\s*%1)?\\s*$").arg(decimal));
    if (!number.match(text).hasMatch())
        return false;
    // Each part a finite double: over a denominator past them any number
    // would read 0.
    double unused = 0.0;
    // Swapping the mark for '.' lets ReadDecimalC read each side; a part too large for a double
    // fails here though the pattern accepted it.
    for (const QString& part : QString(text).replace(QChar::fromLatin1(mark), u'.').split(u'/'))
        if (!ReadDecimalC(part.trimmed(), unused))
            return false;
    return true;
}

// The random numbers' state, put back when the guard goes: checking a
// field or a formula must not move the draws the fill then makes.
auto KeepDraws() {
    const UINT draws = CrtRandState();
    // The state is captured by value, and the caller's guard restores it when it goes out of
    // scope.
    return qScopeGuard([draws] { CrtSrand(draws); });
}

} // namespace

bool QvReadGeneratorFields(const std::vector<QvGeneratorField*>& fields) {
    const auto none = std::make_unique<QvStatData>();
    const auto keep = KeepDraws();
    const char mark = QvGeneratorDecimalMark();
    for (QvGeneratorField* field : fields) {
        const QString text = field->edit->text();
        QvStatFormula formula;
        formula.SetText(text);
        // Compile runs only after the pattern passes; otherwise the value becomes QvStatEmpty and
        // the field is refused below.
        const bool read = IsNumberText(text, mark) && formula.Compile() == QvStatFormula::kRead;
        field->value = read ? formula.Evaluate(none.get(), 0, 0).value : QvStatEmpty;
        // One without a value (1/0) would leave every row without one.
        if (field->value == QvStatEmpty || QvIsNoValue(field->value))
            return QvRefuseGeneratorField(field->edit, QString::fromLatin1(field->name) +
                                                           QStringLiteral(" must be a number."));
    }
    return true;
}

bool QvGeneratesValues(const QString& formula) {
    const auto data = std::make_unique<QvStatData>();
    const auto keep = KeepDraws();
    // A formula that fails to fill is answered the same as one whose cells are all empty or
    // without value.
    if (!QvStatGridSheet::FillColumn(*data, 0, formula))
        return false;
    for (const QvStatCell& cell : data->columns[0].Cells())
        if (cell.value != QvStatEmpty && !QvIsNoValue(cell.value))
            return true;
    return false;
}

QString QvNothingGenerated() {
    return QStringLiteral("No data can be generated from these numbers.");
}

// --- The regression list -------------------------------------------------------------

int QvRegressionList::PositionOfModel(int model) {
    for (int i = 0; i < int(std::size(kRegressions)); ++i)
        if (kRegressions[i].model == model)
            return i;
    // An unknown model falls back to position 0, the Linear entry.
    return 0;
}

QStringList QvRegressionList::EquationTexts() {
    QStringList texts;
    for (const Regression& r : kRegressions)
        texts << QString::fromLatin1(r.text);
    return texts;
}

int QvRegressionList::ModelAtPosition(int position) {
    if (position < 0 || position >= int(std::size(kRegressions)))
        return 1;
    return kRegressions[position].model;
}
