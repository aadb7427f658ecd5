/*
 * Holds the options record's equality test, the single program-wide record, and helpers that
 * choose a list separator to pair with a decimal mark. QvOptionsUnderMark builds on QvSeparatorFor
 * to rewrite a copy of the options for another mark.
 */
#include "text/equation_options.h"

#include "platform/dialog.h"

#include <algorithm>
#include <iterator>

// Number boxes show their numbers with the mark equations are written with.
[[maybe_unused]] static const bool kNumberBoxMark =
    (SetNumberBoxMarkSource([] { return TheEquationOptions().m_decimalPoint; }), true);

bool QvEquationOptions::operator==(const QvEquationOptions& o) const {
    return m_decimalPoint == o.m_decimalPoint && m_separator == o.m_separator &&
           m_lowerCase == o.m_lowerCase && m_displayVect == o.m_displayVect &&
           m_doubleCaps == o.m_doubleCaps && m_tabWidth == o.m_tabWidth &&
           m_verticalSpacing == o.m_verticalSpacing && m_raiseDecimal == o.m_raiseDecimal &&
           m_ignoreSeparator == o.m_ignoreSeparator && m_functionsItalic == o.m_functionsItalic &&
           m_functionsBold == o.m_functionsBold && m_variablesItalic == o.m_variablesItalic &&
           m_variablesBold == o.m_variablesBold && m_greekItalic == o.m_greekItalic &&
           m_greekBold == o.m_greekBold &&
           std::equal(std::begin(m_letters), std::end(m_letters), std::begin(o.m_letters)) &&
           m_dotMultiply == o.m_dotMultiply;
}

QvEquationOptions& TheEquationOptions() {
    static QvEquationOptions options;
    return options;
}

char QvSeparatorFor(char mark) {
    // A point pairs with a comma; any other mark, such as ',', pairs with ';'.
    return mark == '.' ? ',' : ';';
}

QvEquationOptions QvOptionsUnderMark(const QvEquationOptions& options, char mark) {
    QvEquationOptions under = options;
    under.m_decimalPoint = mark;
    // The separator follows the mark only if it was the default partner of the old mark: '.' with
    // ',' under mark ',' gives ';', while a separator such as ' ' is kept.
    if (options.m_separator == QvSeparatorFor(options.m_decimalPoint))
        under.m_separator = QvSeparatorFor(mark);
    return under;
}
