#include "dialogs/function_check.h"

#include "graphs/function.h"
#include "text/equation.h"
#include "text/equation_options.h"

namespace {

// The message for the domain of function `number`, compiled in `f`, or an
// empty text where the graph reads it whole.
QString DomainFault(QvFunction& f, int number, bool* inDomain) {
    const int domain = f.ParseDomain();
    if (domain == QvFunction::kFits)
        return {};
    if (inDomain)
        *inDomain = true;
    if (domain == QvFunction::kTooLong)
        return QStringLiteral("The domain of function %1 is too long for the graph. Please "
                              "shorten it.")
            .arg(number);
    return QStringLiteral("The domain of function %1 cannot be read. Please write it as "
                          "0<x<5 or x>=-1/2, each bound a number such as 2, 3/4 or pi/2.")
        .arg(number);
}

} // namespace

QString FunctionFault(const QvGraphDataFunction& record, int number, bool withDomain,
                      bool* inDomain, const QvGraphDataFunction* stored) {
    if (inDomain)
        *inDomain = false;
    const bool checkFunction = !stored || record.caption != stored->caption;
    const bool checkDomain = withDomain && (!stored || record.rangeText != stored->rangeText);
    QvFunction f;
    f.data = record;
    const int fits = f.Compile();
    if (!checkFunction)
        return checkDomain ? DomainFault(f, number, inDomain) : QString();
    // Lines past the tenth stay with the tenth function, where they would
    // be lost to the graph.
    if (record.caption.contains(u'\n'))
        return QStringLiteral("Function %1 runs over more than one line. The graph holds ten "
                              "functions, one a line.")
            .arg(number);
    // The box reads names in small letters only; in capitals "EXP" would be
    // read as e times x times pi.
    if (!QvFunction::NamesInSmallLetters(record.caption))
        return QStringLiteral("Function %1 names a function in capitals. Please write the "
                              "names of functions in small letters, such as exp(x) or sin(x).")
            .arg(number);
    if (fits != QvFunction::kFits)
        return QStringLiteral("Function %1 is too long for the graph. Please shorten it.")
            .arg(number);
    // Read as far as it goes, a text would draw another function.
    if (!f.ReadWhole())
        return QStringLiteral("The graph cannot read function %1. Please check the names and "
                              "signs in it, such as y = exp(x) or y = 2sin(x) - 1.")
            .arg(number);
    return checkDomain ? DomainFault(f, number, inDomain) : QString();
}

QString FunctionExpression(const QString& caption, const QvGraphDataFunction& stored) {
    if (caption == stored.caption && stored.expression.isEmpty() == stored.caption.isEmpty())
        return stored.expression;
    QvFunctionStr f;
    f.SetText(caption, &TheEquationOptions());
    return f.ToFunctionText();
}

char StoredMark(const QvGraphDataFunction& stored, bool domain) {
    QvFunction f;
    f.data = stored;
    f.CompileStored();
    if (domain)
        f.ParseStoredDomain();
    return domain ? f.DomainMark() : f.TextMark();
}

namespace {

// The options a text of the slot is shown under.
QvEquationOptions StoredOptions(const QvGraphDataFunction& stored, bool domain) {
    return QvOptionsUnderMark(TheEquationOptions(), StoredMark(stored, domain));
}

} // namespace

QvEquationOptions FunctionLineOptions(const QString& line, const QvGraphDataFunction& stored) {
    return line == stored.caption ? StoredOptions(stored, false) : TheEquationOptions();
}

QvEquationOptions DomainOptions(const QString& domain, const QvGraphDataFunction& stored) {
    return domain == stored.rangeText ? StoredOptions(stored, true) : TheEquationOptions();
}
