// What the expression core reports about a text it could not read: the
// error kind and the index of the character where reading stopped, for
// function texts and for column formulas (each language with its own words).
#include "graphs/function.h"
#include "statistics/stat_formula.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ReadErrorCase {
    const char* text;
    QvExpressionError error;
    int position;
};

QString Repeated(const char* piece, int times, const char* last) {
    return QString::fromLatin1(piece).repeated(times) + QString::fromLatin1(last);
}

TEST(ExpressionErrors, FunctionTexts) {
    const ReadErrorCase cases[] = {
        {"Y=SIN(X)", QvExpressionError::None, -1},
        // "*+" is one run of operators from index 3; "*" reads, "+" at 4
        // cannot follow it.
        {"y=2*+x", QvExpressionError::UnknownWord, 4},
        // F, O and O make the word FOO at 2 to 4.
        {"X+FOO(X)+1", QvExpressionError::UnknownWord, 2},
        // The Symbol multiplication sign at 1 has no code of its own.
        {"2\xB4X", QvExpressionError::UnknownWord, 1},
        // The second minus, at 4, ends the text.
        {"Y=2--X", QvExpressionError::Minus, 4},
    };
    for (const ReadErrorCase& c : cases) {
        QvFunction f;
        f.data.expression = QString::fromLatin1(c.text);
        EXPECT_EQ(f.Compile(), QvFunction::kFits) << c.text;
        EXPECT_EQ(f.Error(), c.error) << c.text;
        EXPECT_EQ(f.ErrorPosition(), c.position) << c.text;
    }
    // X, +, X, ...: one token a character; 99 fit, the 100th is the
    // character at 99.
    QvFunction f;
    f.data.expression = Repeated("X+", 50, "X");
    EXPECT_EQ(f.Compile(), QvFunction::kTooLong);
    EXPECT_EQ(f.Error(), QvExpressionError::TooLong);
    EXPECT_EQ(f.ErrorPosition(), 99);
}

TEST(ExpressionErrors, ColumnFormulas) {
    const ReadErrorCase cases[] = {
        {"ROUND(A,2)", QvExpressionError::None, -1},
        // "*+" from index 1: the "+" at 2 cannot follow the "*".
        {"2*+A", QvExpressionError::UnknownWord, 2},
        // Letters together make one word: FOO at 2 to 4.
        {"A+FOO(B)", QvExpressionError::UnknownWord, 2},
        // The minus at 8 has nothing after it to subtract.
        {"SORT(A)+-", QvExpressionError::Minus, 8},
        // The ";" at 3 ends the formula; C at 4 is left over.
        {"A+B;C", QvExpressionError::AfterEnd, 4},
        // The relation at 1 has no place in a formula.
        {"A>B", QvExpressionError::Misplaced, 1},
        // Two values and no operator: the second, B at 2, is one too many.
        {"A B", QvExpressionError::Misplaced, 2},
        // SQRT at 0 is short of its argument.
        {"SQRT()", QvExpressionError::Misplaced, 0},
        // Only brackets, the first at 2 after two spaces.
        {"  ()", QvExpressionError::NoValue, 2},
    };
    for (const ReadErrorCase& c : cases) {
        auto f = std::make_unique<QvStatFormula>();
        f->decimalPoint = '.';
        f->listSeparator = ',';
        f->SetText(QString::fromLatin1(c.text));
        const int status = f->Compile();
        EXPECT_EQ(status, c.error == QvExpressionError::None ? QvStatFormula::kRead
                                                             : QvStatFormula::kUnread)
            << c.text;
        EXPECT_EQ(f->Error(), c.error) << c.text;
        EXPECT_EQ(f->ErrorPosition(), c.position) << c.text;
    }
    // As for a function text: the 100th token is the character at 99.
    auto f = std::make_unique<QvStatFormula>();
    f->SetText(Repeated("A+", 50, "A"));
    EXPECT_EQ(f->Compile(), QvStatFormula::kTooLong);
    EXPECT_EQ(f->Error(), QvExpressionError::TooLong);
    EXPECT_EQ(f->ErrorPosition(), 99);
}

} // namespace
