// The tokeniser, the reading of a left side and of a domain text.
#include "function_test_support.h"

#include "settings/figure_defaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

std::string Tokens(const QString& text, char decimalChar = '.') {
    QvFunction f;
    f.data.decimalChar = decimalChar;
    EXPECT_TRUE(f.Tokenize(text)) << qPrintable(text);
    return TokenWords(f);
}

TEST(FunctionTokens, ImplicitProductsAndSigns) {
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        // Implicit products after numbers, between variables and brackets.
        {"2X", "2 * X"},
        {"2SIN(X)", "2 * SIN ( X )"},
        {"2(X+1)", "2 * ( X + 1 )"},
        {"(X+1)(X-1)", "( X + 1 ) * ( X - 1 )"},
        {"XX", "X * X"},
        {"2P", "2 * P"},
        // None after a variable, before a number or after ")".
        {"X2", "X 2"},
        {"X(X)", "X ( X )"},
        {"SIN(X)2", "SIN ( X ) 2"},
        // A leading minus before a variable, or before a number raised to
        // a power, is a factor -1; before any other number, part of it.
        {"-X^2", "-1 * X ^ 2"},
        {"-2^2", "-1 * 2 ^ 2"},
        {"-2.5 ^X", "-1 * 2.5 ^ X"},
        {"2*-3^X", "2 * -1 * 3 ^ X"},
        {"(-2)^2", "( -2 ) ^ 2"},
        {"(-3)", "( -3 )"},
        {"2*-3", "2 * -3"},
        {"2^-X", "2 ^ -1 * X"},
        {"2^-3", "2 ^ -3"},
        // After a value, a minus subtracts.
        {"X-3", "X - 3"},
        {"(X)-3", "( X ) - 3"},
        {"3-X", "3 - X"},
        {"P-2", "P - 2"},
        {"E-X", "E - X"},
        {"R=Q-1", "R = Q - 1"},
        // After a function's name it is the sign of the argument.
        {"SIN-X", "SIN -1 * X"},
        // Upper or lower case, words with X, T, Y and R in them.
        {"sin(x)", "SIN ( X )"},
        {"exp(x)+tan(t)-sqrt(y)+sr(r)", "100 ( X ) + TAN ( T ) - SQRT ( Y ) + SQRT ( R )"},
        {"cot(x)*gint(x)/normal(x)", "COT ( X ) * GINT ( X ) / NORMAL ( X )"},
        // A space ends a word and is otherwise skipped.
        {"2 + 3", "2 + 3"},
        {"SIN X", "SIN X"},
        {" T AN", "T"},
        {"12 34", "12 * 34"},
        // The Symbol pi reads as P.
        {"2\xCD", "2 * P"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(Text(c.text)), c.tokens) << c.text;
}

TEST(FunctionTokens, UnknownWordsEndTheList) {
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        // Only the single greater-or-equal character is a relation.
        {"X>=2", "X"},
        {"X+*2", "X"},
        {"2\xB4X", "2"}, // the Symbol multiplication sign has no code
        {"X+FOO(X)+1", "X +"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(Text(c.text)), c.tokens) << c.text;
    EXPECT_EQ(Tokens(QString()), "");
    // A zero character ends the text.
    EXPECT_EQ(Tokens(QString::fromLatin1("X\0+1", 4)), "X");
}

TEST(FunctionTokens, RelationsAndExpCodes) {
    QvFunction f;
    f.Tokenize(Text("Y>X"));
    EXPECT_EQ(f.tokens[2].code, 100);
    f.Tokenize(Text("EXP(X)"));
    EXPECT_EQ(f.tokens[1].code, 100);
    f.Tokenize(Text("Y\xB3X;Y<X;Y\xA3X;X\xB9Y"));
    EXPECT_EQ(TokenWords(f), "Y 101 X 104 Y 102 X 104 Y 103 X 104 X 105 Y");

    EXPECT_EQ(QvFunction::ClassifyToken(Text("cosec")), TokCosec);
    EXPECT_EQ(QvFunction::ClassifyToken(Text("SR")), TokSqrt);
    EXPECT_EQ(QvFunction::ClassifyToken(Text(">")), TokExp);
    EXPECT_EQ(QvFunction::ClassifyToken(Text("\xB9")), TokNotEqual);
    EXPECT_EQ(QvFunction::ClassifyToken(Text("\xB4")), TokEnd);
    EXPECT_EQ(QvFunction::ClassifyToken(Text(">=")), TokEnd);
}

TEST(FunctionTokens, DecimalSeparator) {
    EXPECT_EQ(Tokens(Text("1.5X"), '.'), "1.5 * X");
    // With "," a "." is a letter: the number 1, then a word not in the table.
    EXPECT_EQ(Tokens(Text("1.5"), ','), "1 *");
    EXPECT_EQ(Tokens(Text("1,5X"), ','), "1.5 * X");
    EXPECT_EQ(Tokens(Text("1,5"), '.'), "1 *");
}

TEST(FunctionTokens, LeftSides) {
    struct Case {
        const char* text;
        int kind;
        int relation;
        int right; // the first token of the right side
    } cases[] = {
        {"Y=X^2", 1, 27, 3},
        {"X=Y^2", 3, 27, 3},
        {"F(X)=X", 1, 27, 6},
        {"F(T)=T", 1, 27, 6},
        {"F(Y)=Y", 3, 27, 6},
        {"R=2Q", 2, 27, 3},
        {"R2Q", 2, 27, 3}, // R takes the next token whatever it is
        {"X=COS(T);Y=SIN(T)", 4, 27, 3},
        {"Y>X", 1, 100, 3},
        {"Y\xB3X", 1, 101, 3},
        {"Y<X", 1, 102, 3},
        {"X\xA3Y", 3, 103, 3},
        {"Y\xB9X", 1, 27, 1}, // not equal is no relation: no left side
        {"1+X", 1, 27, 1},
    };
    for (const Case& c : cases) {
        QvFunction f;
        f.Tokenize(Text(c.text));
        f.data.kind = 1;
        f.relation = 27;
        EXPECT_EQ(f.ParseLeftSide(1), c.right) << c.text;
        EXPECT_EQ(f.data.kind, c.kind) << c.text;
        EXPECT_EQ(f.relation, c.relation) << c.text;
    }
}

// The bound of a domain that sets none: the curve spans every window.
constexpr double kNoBound = HUGE_VAL;

TEST(FunctionTokens, Domains) {
    struct Case {
        const char* expression;
        const char* range;
        int angleMode;
        double low, high;
        int lowEnd, highEnd;
    } cases[] = {
        {"X",
         "-2<X\xA3"
         "3",
         0, -2, 3, 7, 6},
        {"X", "-2<x<=3", 0, -2, 3, 7, 6},                 // as typed: "<=" becomes the symbol
        {"R=Q", "0<Q<2P", 0, 0, 6.283185307179586, 7, 7}, // 2 * math.pi
        {"X", "X>1", 0, 1, kNoBound, 7, 1},
        {"X", "X\xB3-1", 0, -1, kNoBound, 6, 1},
        {"X", "3>X", 0, -kNoBound, 3, 1, 7},
        // Empty or unreadable texts keep the defaults of the kind.
        {"X", "", 0, -kNoBound, kNoBound, 1, 1},
        {"X=Y", "", 0, -kNoBound, kNoBound, 1, 1},
        {"X", "X", 0, -kNoBound, kNoBound, 1, 1},
        {"R=Q", "", 0, 0, 360, 0, 0},
        {"R=Q", "", 1, 0, 6.283185307179586, 0, 0},
        {"R=Q", "", 2, 0, 400, 0, 0},
        {"R=Q", "", 7, 0, 360, 0, 0}, // an unknown angle mode reads as degrees
        {"X=COS(T);Y=SIN(T)", "", 0, 0, 20, 0, 0},
        {"X=COS(T);Y=SIN(T)", "1<T<5", 0, 1, 5, 0, 0},
        // Each bound the number it is, as typed: fractions, pi, signs (by
        // hand; math.pi / 2, math.sqrt(2)), never the product of its numbers.
        {"X", "0<x<1/2", 0, 0, 0.5, 7, 7},
        {"X", "0<x<pi/2", 0, 0, 1.5707963267948966, 7, 7},
        {"X", "-pi/2<x<pi/2", 0, -1.5707963267948966, 1.5707963267948966, 7, 7},
        {"X", "x<3/4", 0, -kNoBound, 0.75, 1, 7},
        {"X", "x>=-1/2", 0, -0.5, kNoBound, 6, 1},
        {"X", "x<10^3", 0, -kNoBound, 1000, 1, 7},
        // A minus before a power signs the power: -(10^2), (-10)^2.
        {"X", "x>-10^2", 0, -100, kNoBound, 7, 1},
        {"X", "x<(-10)^2", 0, -kNoBound, 100, 1, 7},
        {"X", "x>2-3", 0, -1, kNoBound, 7, 1},
        {"X", "x<sqrt(2)", 0, -kNoBound, 1.4142135623730951, 1, 7},
        {"X", "x<2pi", 0, -kNoBound, 6.283185307179586, 1, 7},
        {"X", "x<=exp(1)", 0, -kNoBound, 2.718281828459045, 1, 6},
    };
    for (const Case& c : cases) {
        QvFunction f;
        f.angleMode = c.angleMode;
        f.data.expression = Text(c.expression);
        f.data.rangeText = Text(c.range);
        f.Compile();
        EXPECT_EQ(f.ParseDomain(), QvFunction::kFits) << c.range;
        for (const auto& [bound, expected] :
             {std::pair{f.rangeLow, c.low}, {f.rangeHigh, c.high}}) {
            if (std::isinf(expected)) {
                EXPECT_EQ(bound, expected) << c.range;
            } else {
                EXPECT_NEAR(bound, expected, 1e-9) << c.range;
            }
        }
        EXPECT_EQ(f.lowEnd, c.lowEnd) << c.range;
        EXPECT_EQ(f.highEnd, c.highEnd) << c.range;
    }
}

// A domain with a bound that is no number, or not of the forms, keeps the
// defaults of its kind and says so: no bound is another number.
TEST(FunctionTokens, DomainsNotReadWholeSetNoBound) {
    const QString texts[] = {
        QStringLiteral("x<abc"),    QStringLiteral("x>\u22122"), QStringLiteral("x<1/0"),
        QStringLiteral("x<10^400"), QStringLiteral("2x>4"),      QStringLiteral("x=2"),
        QStringLiteral("x<"),       QStringLiteral("0<x<1<2"),   QStringLiteral("x<y"),
        QStringLiteral("5"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QvFunction f;
        f.data.expression = QStringLiteral("X");
        f.data.rangeText = text;
        f.Compile();
        EXPECT_EQ(f.ParseDomain(), QvFunction::kUnread);
        EXPECT_EQ(f.rangeLow, -kNoBound);
        EXPECT_EQ(f.rangeHigh, kNoBound);
        EXPECT_EQ(f.lowEnd, 1);
        EXPECT_EQ(f.highEnd, 1);
    }
}

// A whole number, a blank and a fraction in a bound is a mixed number, as
// a data cell reads it: x > 2 1/2 starts at 2.5, not at 2 times 1/2; any
// other blank between two numbers is no bound at all, never 34 or 12.
// Bounds without such a blank read as before.  Values by hand; Python:
// 2 * math.pi.
TEST(FunctionTokens, AMixedNumberInABoundIsOneNumber) {
    const struct {
        const char* range;
        double low, high;
        int lowEnd, highEnd;
    } cases[] = {
        {"x>2 1/2", 2.5, kNoBound, 7, 1},
        {"-2 3/4<x<3", -2.75, 3.0, 7, 7},
        {"x>1 1/2", 1.5, kNoBound, 7, 1},
        {"x>=-1 1/4", -1.25, kNoBound, 6, 1},
        {"-4<x<=7  1 / 2 ", -4.0, 7.5, 7, 6},
        {"x<1 000", -kNoBound, 1000.0, 1, 7},
        {"x>5/2", 2.5, kNoBound, 7, 1},
        {"x>-10^2", -100.0, kNoBound, 7, 1},
        {"x>2pi", 6.283185307179586, kNoBound, 7, 1},
        {"x>2 pi", 6.283185307179586, kNoBound, 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        QvFunction f;
        f.data.expression = QStringLiteral("X");
        f.data.rangeText = QString::fromLatin1(c.range);
        f.Compile();
        EXPECT_EQ(f.ParseDomain(), QvFunction::kFits);
        EXPECT_DOUBLE_EQ(f.rangeLow, c.low);
        EXPECT_DOUBLE_EQ(f.rangeHigh, c.high);
        EXPECT_EQ(f.lowEnd, c.lowEnd);
        EXPECT_EQ(f.highEnd, c.highEnd);
    }
    for (const char* range : {"x>3 4", "3 4<x<5", "x<2 1/2 3", "x<2 1/2+1", "x>1 00", "x>7 1/0"}) {
        SCOPED_TRACE(range);
        QvFunction f;
        f.data.expression = QStringLiteral("X");
        f.data.rangeText = QString::fromLatin1(range);
        f.Compile();
        EXPECT_EQ(f.ParseDomain(), QvFunction::kUnread);
        EXPECT_EQ(f.rangeLow, -kNoBound);
        EXPECT_EQ(f.rangeHigh, kNoBound);
    }
}

// A bound is the number it shows, read as a data cell reads it, or none.
// A thousands gap beside a slash is part of its number ("1 500/500" is
// 1500/500, not 1 times 500/500); a bound of 200 digits keeps all of
// them; a bound the tokens read only in part, or past the doubles, sets
// no bound, and one too long to typeset whole is too long for the graph.
// Blanks round a slash change nothing.  Values by hand; Python:
// float("7" * 200), 1000 * math.pi, math.pi / 2.
TEST(FunctionTokens, ABoundIsTheNumberItShowsOrNone) {
    const QString sevens(200, u'7');
    const QString nines(320, u'9');
    const struct {
        QString range;
        double low, high;
    } cases[] = {
        {QStringLiteral("x>1 500/500"), 3.0, kNoBound},
        {QStringLiteral("x<1 500/500"), -kNoBound, 3.0},
        {QStringLiteral("x>1 000/4"), 250.0, kNoBound},
        {QStringLiteral("x>2 500/1000"), 2.5, kNoBound},
        {QStringLiteral("x>2/1 000"), 0.002, kNoBound},
        {QStringLiteral("x>12 345/5"), 2469.0, kNoBound},
        {QStringLiteral("-1 000/8<x<1 000 000/4"), -125.0, 250000.0},
        {QStringLiteral("x>") + sevens, 7.777777777777778e199, kNoBound},
        {QStringLiteral("x>1 500"), 1500.0, kNoBound},
        {QStringLiteral("x>2 1/2"), 2.5, kNoBound},
        {QStringLiteral("x>5."), 5.0, kNoBound},
        {QStringLiteral("x>1 000pi"), 3141.592653589793, kNoBound},
        {QStringLiteral("x>pi / 2"), 1.5707963267948966, kNoBound},
        {QStringLiteral("-1<x<1 / 2"), -1.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range.left(20).toStdString());
        QvFunction f;
        f.data.expression = QStringLiteral("X");
        f.data.rangeText = c.range;
        f.Compile();
        EXPECT_EQ(f.ParseDomain(), QvFunction::kFits);
        EXPECT_DOUBLE_EQ(f.rangeLow, c.low);
        EXPECT_DOUBLE_EQ(f.rangeHigh, c.high);
    }
    for (const QString& range :
         {QStringLiteral("x>1.2.3"), QStringLiteral("x<5-"), QStringLiteral("x>."),
          QStringLiteral("x>-."), QStringLiteral("1.2.3<x<4"), QStringLiteral("x>1 000.5.5"),
          QStringLiteral("x>") + nines, QStringLiteral("x>1/") + nines}) {
        SCOPED_TRACE(range.left(20).toStdString());
        QvFunction f;
        f.data.expression = QStringLiteral("X");
        f.data.rangeText = range;
        f.Compile();
        EXPECT_EQ(f.ParseDomain(), QvFunction::kUnread);
        EXPECT_EQ(f.rangeLow, -kNoBound);
        EXPECT_EQ(f.rangeHigh, kNoBound);
    }
    QvFunction f;
    f.data.expression = QStringLiteral("X");
    f.data.rangeText = QStringLiteral("x>") + sevens + QStringLiteral("pi");
    f.Compile();
    EXPECT_EQ(f.ParseDomain(), QvFunction::kTooLong);
    EXPECT_EQ(f.rangeLow, -kNoBound);
}

TEST(FunctionTokens, DecimalCharComesFromTheLocale) {
    auto old = SetDecimalPointSource([] { return ','; });
    QvFunction f;
    SetDecimalPointSource(old);
    EXPECT_EQ(f.data.decimalChar, ',');
    f.Tokenize(Text("1,5"));
    EXPECT_EQ(TokenWords(f), "1.5");
    // A domain's bound in the same dialect.
    f.data.expression = QStringLiteral("X");
    f.data.rangeText = QStringLiteral("0<x<1,5");
    f.Compile();
    EXPECT_EQ(f.ParseDomain(), QvFunction::kFits);
    EXPECT_EQ(f.rangeHigh, 1.5);
}

} // namespace
