#include "dialogs/function_check.h"

#include "graphs/function.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <utility>

namespace {

// The message for the domain of function `number`, compiled in `f`, or an
// empty text where the graph reads it whole, under either mark as it reads
// a stored one.
QString DomainFault(QvFunction& f, int number, bool* inDomain) {
    const int domain = f.ParseStoredDomain();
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
    // A line typed under either mark is taken as a stored one is read.
    QvFunction f;
    f.data = record;
    const int fits = f.CompileStored();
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
    if (fits == QvFunction::kTooLong)
        return QStringLiteral("Function %1 is too long for the graph. Please shorten it.")
            .arg(number);
    // Read as far as it goes, a text would draw another function.
    if (fits != QvFunction::kFits)
        return QStringLiteral("The graph cannot read function %1. Please check the names and "
                              "signs in it, such as y = exp(x) or y = 2sin(x) - 1.")
            .arg(number);
    return checkDomain ? DomainFault(f, number, inDomain) : QString();
}

namespace {

// A typed line as the graph is to read it: written out in the function
// language from the line typeset under the user's mark, or, where only the
// other mark reads that whole, under the other where it reads whole there;
// and the mark the graph reads it under.
struct TypedLine {
    QString expression;
    char mark;
};

TypedLine ReadTyped(const QString& caption, const QvGraphDataFunction& stored) {
    const QvEquationOptions& user = TheEquationOptions();
    auto read = [&](char mark) {
        const QvEquationOptions options = QvOptionsUnderMark(user, mark);
        QvFunctionStr typed;
        typed.SetText(caption, &options);
        QvFunction f;
        f.data = stored;
        f.data.caption = caption;
        f.data.expression = typed.ToFunctionText();
        const bool whole = f.CompileStored() == QvFunction::kFits;
        return std::pair{TypedLine{f.data.expression, f.TextMark()}, whole};
    };
    const auto [asUser, whole] = read(user.m_decimalPoint);
    if (whole && asUser.mark == user.m_decimalPoint)
        return asUser;
    const char other = user.m_decimalPoint == ',' ? '.' : ',';
    const auto [asOther, otherWhole] = read(other);
    return otherWhole && asOther.mark == other ? asOther : asUser;
}

} // namespace

QString FunctionExpression(const QString& caption, const QvGraphDataFunction& stored) {
    if (caption == stored.caption && stored.expression.isEmpty() == stored.caption.isEmpty())
        return stored.expression;
    return ReadTyped(caption, stored).expression;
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
    if (line == stored.caption)
        return StoredOptions(stored, false);
    return QvOptionsUnderMark(TheEquationOptions(), ReadTyped(line, stored).mark);
}

QvEquationOptions DomainOptions(const QString& domain, const QvGraphDataFunction& stored) {
    QvGraphDataFunction typed = stored;
    typed.rangeText = domain;
    return StoredOptions(typed, true);
}
