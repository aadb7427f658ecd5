#include "dialogs/generator_fields.h"

#include "platform/crt_random.h"
#include "platform/message_box.h"
#include "settings/settings.h"
#include "statistics/stat_data.h"
#include "statistics/stat_formula.h"

#include <QLineEdit>
#include <QScopeGuard>

#include <iterator>
#include <memory>

namespace {

// The regression list, in order, and the fit model of each entry.
struct Regression {
    const char* text;
    int model;
};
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
    return decimalMark == '.' ? u',' : u';';
}

QString QvModelText(int model) {
    return model >= 0 && model <= 10 ? QString::number(model) : QString();
}

QString QvGeneratorCall(const char* name, QChar sep, std::initializer_list<QString> args) {
    QString text = QString::fromLatin1(name) + u'(';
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

bool QvReadGeneratorFields(std::initializer_list<QvGeneratorField*> fields) {
    // The fields hold numbers: they read no column.  A field may draw
    // (RAND(1)); reading it must not move the draws the fill then makes.
    const auto none = std::make_unique<QvStatData>();
    const UINT draws = CrtRandState();
    const auto restore = qScopeGuard([draws] { CrtSrand(draws); });
    for (QvGeneratorField* field : fields) {
        QvStatFormula formula;
        formula.SetText(field->edit->text());
        const bool read =
            !field->edit->text().trimmed().isEmpty() && formula.Compile() == QvStatFormula::kRead;
        field->value = read ? formula.Evaluate(none.get(), 0, 0).value : QvStatEmpty;
        // One without a value (1/0) would leave every row without one.
        if (field->value == QvStatEmpty || QvIsNoValue(field->value))
            return QvRefuseGeneratorField(field->edit, QString::fromLatin1(field->name) +
                                                           QStringLiteral(" must be a number."));
    }
    return true;
}

// --- The regression list -------------------------------------------------------------

int QvRegressionList::PositionOfModel(int model) {
    for (int i = 0; i < int(std::size(kRegressions)); ++i)
        if (kRegressions[i].model == model)
            return i;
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
