// Compiling function texts and evaluating them; texts too long for the
// program's fixed size.
#include "common/test_support.h"
#include "function_test_support.h"

#include "text/equation.h"
#include "text/equation_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double S = QvUndefinedValue;

TEST(FunctionCompile, PostfixPrograms) {
    struct Case {
        const char* text;
        const char* program;
        int kind;
    } cases[] = {
        {"R=Q*2", "Q 2 *", 2},
        {"R=Q/2", "Q 2 /", 2},
        {"X=Y^2", "X 2 ^", 3}, // Y is the free variable
        {"2^3^2", "2 3 2 ^ ^", 1},
        {"1-2-3", "1 2 - 3 -", 1},
        {"1+2*3", "1 2 3 * +", 1},
        {"SIN(X)^2+3X-1/X", "X SIN 2 ^ 3 X * + 1 X / -", 1},
        {"-X^2", "-1 X 2 ^ *", 1},
        // A minus sign binds to what follows it, inside a power or a quotient.
        {"2^-X", "2 -1 X * ^", 1},
        {"E^-X*3", "E -1 X * ^ 3 *", 1},
        {"2/-X", "2 -1 X * /", 1},
        // An unclosed bracket keeps the operators before it.
        {"1+(2", "1 2 +", 1},
        {"", "", 1},
    };
    for (const Case& c : cases) {
        QvFunction f = Compiled(Text(c.text));
        EXPECT_EQ(ProgramWords(f), c.program) << c.text;
        EXPECT_EQ(f.data.kind, c.kind) << c.text;
    }
    QvFunction f = Compiled(Text("X=COS(T);Y=SIN(T)"));
    EXPECT_EQ(ProgramWords(f, 1), "T COS");
    EXPECT_EQ(ProgramWords(f, 2), "T SIN");
}

// ±S and exact values match exactly, others to 12 significant digits
// unless the row says otherwise.
void ExpectValue(double got, double want, double relative, const char* what) {
    if (std::fabs(want) == S || want == 0.0)
        EXPECT_EQ(got, want) << what;
    else
        EXPECT_NEAR(got, want, std::fabs(want) * relative) << what;
}

TEST(FunctionEvaluate, Values) {
    // Expected values by hand or from Python's math module: e, pi and the
    // degree are the double's math.e, math.pi and math.pi / 180.  The
    // angles: math.asin(0.5) / (math.pi / 180), math.acos(0.5) / (math.pi /
    // 180), 1 / math.cos(math.pi / 2) (cos of 90 degrees is not exactly 0),
    // math.sin(math.pi / 6).
    struct Case {
        const char* text;
        int angleMode;
        double t;
        double value;
        double relative = 1e-12;
    } cases[] = {
        // A quotient has no value where the divisor is 0 or the quotient is
        // past the largest double (Python: 1/1e-10, 1/1e-300, 1/1e-309 is
        // inf).
        {"1/X", 0, 0.0, S},
        {"1/X", 0, 1e-10, 1e10},
        {"1/X", 0, 1e-300, 1e300},
        {"1/X", 0, 1e-309, S},
        {"1/X", 0, 2e-9, 5e8},
        {"(-8)^(1/3)", 0, 0, -2},
        {"(-8)^(2/3)", 0, 0, 4},
        {"(-8)^0.3", 0, 0, S},
        {"(-2)^3", 0, 0, -8},
        {"(-2)^-3", 0, 0, -0.125},
        {"(-8)^(-1/3)", 0, 0, -0.5},
        {"X^2", 0, 1e6, 1e12},
        // A power is its value wherever that is a finite double, however far
        // from 1; none for 0 to a negative power, a negative base to a power
        // that is no whole number and no odd root, and past the largest
        // double.  Python: 2**-100, 1e12*8**-10, 0.001**-4, math.exp(-50).
        {"10^9", 0, 0, 1e9},
        {"10^12", 0, 0, 1e12},
        {"10^(-9)", 0, 0, 1e-9},
        {"2^(-100)", 0, 0, 7.888609052210118e-31},
        {"X^(-30)", 0, 10, 1e-30},
        {"10^12*X^(-10)", 0, 10, 100},
        {"10^12*X^(-10)", 0, 8, 931.3225746154785},
        {"0.001^(-4)", 0, 0, 999999999999.9999},
        {"E^(-50)", 0, 0, 1.9287498479639178e-22},
        {"X^3", 0, 800, 512000000},
        {"X^3", 0, 1e100, 1e300},
        {"(-10)^(-21)", 0, 0, -1e-21},
        {"(-1000)^(1/3)", 0, 0, -10},
        {"10^309", 0, 0, S},
        {"(-10)^309", 0, 0, S},
        {"0^(-1)", 0, 0, S},
        {"0^3", 0, 0, 0},
        {"(-2)^0.5", 0, 0, S},
        {"ASIN(0.5)", 0, 0, 30.000000000000004},
        {"ASIN(0.5)", 1, 0, 0.5235987755982989},
        {"ASIN(1)", 0, 0, S},
        {"ACOS(0.5)", 0, 0, 60.00000000000001},
        {"SEC(90)", 0, 0, 1.633123935319537e16},
        {"LN(0)", 0, 0, -S},
        {"SQRT(-1)", 0, 0, -S},
        {"COSH(201)", 0, 0, S},
        {"TANH(201)", 0, 0, 1.0}, // math.tanh(201)
        {"TANH(-201)", 0, 0, -1.0},
        {"TANH(1)", 1, 0, 0.7615941559557649},    // math.tanh(1)
        {"NORMAL(0)", 0, 0, 0.3989422804014327},  // 1 / math.sqrt(2 * math.pi)
        {"NORMAL(1)", 0, 0, 0.24197072451914337}, // math.exp(-0.5) / math.sqrt(2 * math.pi)
        {"2^3^2", 0, 0, 512},
        {"2^-X", 0, 3, 0.125},
        {"E^-X", 0, 1, 0.36787944117144233}, // math.exp(-1)
        {"-X^2", 0, 3, -9},
        {"2/-X", 0, 4, -0.5},
        {"P-2", 0, 0, 1.1415926535897931}, // math.pi - 2
        {"2 + 3", 0, 0, 5},
        {"1+(2", 0, 0, 3},
        {"GINT(X)", 0, -2.5, -3},
        {"GINT(X)", 0, -2, -2},
        {"GINT(X)", 0, 2.7, 2},
        {"SIN(30)", 9, 0, 0.49999999999999994}, // an unknown angle mode is degrees
        {"SIN(100)", 2, 0, 1.0},                // grads
        {"X", 0, 7, 7},
        {"", 0, 7, 0}, // an empty program: the empty stack gives 0
    };
    for (const Case& c : cases) {
        const QvFunction f = Compiled(Text(c.text), c.angleMode);
        const auto [first, second] = f.Evaluate(c.t);
        EXPECT_EQ(first, c.t) << c.text;
        ExpectValue(second, c.value, c.relative, c.text);
    }
}

// What is worked out from an operand without a value has none either:
// S where the working gives a number at or above 0, -S below it, so that
// LN(X)+1 stays -S as LN(X) is; NAN in the table takes either sign.  The
// same texts keep their values where the operands have them (by hand, and
// Python's math: 1 + math.log(2), math.exp(-1), 700**3 - 3*700).  x^3 at
// 10^200 is past the largest double.
TEST(FunctionEvaluate, NoValueOperandsGiveNoValue) {
    struct Case {
        const char* text;
        double t;
        double value;
    } cases[] = {
        {"SQRT(X)+1", -1, -S},
        {"2*SQRT(X)", -1, -S},
        {"LN(X)+1", -1, -S},
        {"LOG(X)*3", 0, -S},
        {"1/X+1", 0, S},
        {"1-1/X", 0, -S},
        {"X^3-3X", 1e200, NAN},
        {"(1/X)-(1/X)", 0, S},
        {"0*(1/X)", 0, S},
        {"1/(1/X)", 0, S},
        {"(1/X)^0", 0, S},
        {"0^(1/X)", 0, S},
        {"(1/X)^2", 0, S},
        {"SQRT(1/X)", 0, S},
        {"LN(1/X)", 0, S},
        {"EXP(-1/X)", 0, S},
        {"TANH(1/X)", 0, S},
        {"NORMAL(1/X)", 0, S},
        {"GINT(1/X)", 0, S},
        {"ATAN(1/X)", 0, S},
        // Results that were no value already stay as they were.
        {"ABS(LN(X))", 0, S},
        {"-LN(X)", 0, S},
        {"ASIN(1/X)", 0, S},
        {"COSH(LN(X))", 0, S},
        {"SQRT(LN(X))", 0, -S},
        {"SIN(1/X)", 0, NAN},
        {"COS(1/X)", 0, NAN},
        {"TAN(1/X)", 0, NAN},
        {"SEC(1/X)", 0, NAN},
        {"COSEC(1/X)", 0, NAN},
        {"COT(1/X)", 0, NAN},
        {"SQRT(X)+1", 4, 3},
        {"2*SQRT(X)", 4, 4},
        {"LN(X)+1", 2, 1.6931471805599454},
        {"1/X+1", 0.5, 3},
        {"X^3-3X", 2, 2},
        {"X^3-3X", 700, 342997900},
        {"EXP(-1/X)", 1, 0.36787944117144233},
        {"TANH(X)", 300, 1},
    };
    for (const Case& c : cases) {
        const auto [first, second] = Compiled(Text(c.text)).Evaluate(c.t);
        if (std::isnan(c.value))
            EXPECT_EQ(std::fabs(second), S) << c.text;
        else
            ExpectValue(second, c.value, 1e-12, c.text);
    }
    // Each part of a two-part function on its own.
    const auto [x, y] = Compiled(Text("X=SQRT(T)+1;Y=T")).Evaluate(-1.0);
    EXPECT_EQ(x, -S);
    EXPECT_EQ(y, -1.0);
}

TEST(FunctionEvaluate, TwoPartFunction) {
    const QvFunction f = Compiled(Text("X=COS(T);Y=SIN(T)"));
    EXPECT_EQ(f.data.kind, 4);
    const auto [x, y] = f.Evaluate(0.0);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 0.0);
    const auto [x90, y90] = Compiled(Text("X=2T;Y=T+1")).Evaluate(3.0);
    EXPECT_EQ(x90, 6.0);
    EXPECT_EQ(y90, 4.0);
}

// A text typed in the function box, in the form the box hands the graph,
// compiled in radians.
QvFunction TypedInTheBox(const QString& typed) {
    QvFunctionStr box;
    box.SetText(typed, &TheEquationOptions());
    QvFunction f;
    f.angleMode = 1;
    f.data.expression = box.ToFunctionText();
    f.Compile();
    return f;
}

// Every word of the function language typed in the box, in small letters
// as the box reads the names of functions, is that function.  Values from
// Python's math: sec, cosec and cot as 1/cos, 1/sin and 1/tan, gint as
// floor, log as log10, sr as sqrt, normal as exp(-x*x/2)/sqrt(2*pi).
TEST(FunctionTypedInTheBox, EveryWordOfTheLanguageIsItsFunction) {
    struct Case {
        const char* word;
        double x1, y1, x2, y2;
    } cases[] = {
        {"sin", 0.5, 0.479425538604203, 2.5, 0.5984721441039565},
        {"cos", 0.5, 0.8775825618903728, 2.5, -0.8011436155469337},
        {"tan", 0.5, 0.5463024898437905, 2.5, -0.7470222972386603},
        {"asin", 0.5, 0.5235987755982989, -0.25, -0.25268025514207865},
        {"acos", 0.5, 1.0471975511965979, -0.25, 1.8234765819369754},
        {"atan", 0.5, 0.4636476090008061, 2.5, 1.1902899496825317},
        {"abs", -0.5, 0.5, 2.5, 2.5},
        {"gint", 2.5, 2, -2.5, -3},
        {"ln", 0.5, -0.6931471805599453, 2.5, 0.9162907318741551},
        {"log", 0.5, -0.3010299956639812, 2.5, 0.3979400086720376},
        {"sqrt", 0.5, 0.7071067811865476, 2.5, 1.5811388300841898},
        {"sr", 0.5, 0.7071067811865476, 2.5, 1.5811388300841898},
        {"cosh", 0.5, 1.1276259652063807, 2.5, 6.132289479663686},
        {"sinh", 0.5, 0.5210953054937474, 2.5, 6.0502044810397875},
        {"tanh", 0.5, 0.46211715726000974, 2.5, 0.9866142981514303},
        {"sec", 0.5, 1.139493927324549, 2.5, -1.2482156514688179},
        {"cosec", 0.5, 2.085829642933488, 2.5, 1.6709215455586797},
        {"cot", 0.5, 1.830487721712452, 2.5, -1.3386481283041514},
        {"normal", 0.5, 0.3520653267642995, 2.5, 0.01752830049356854},
        {"exp", 0.5, 1.6487212707001282, 2.5, 12.182493960703473},
    };
    for (const Case& c : cases) {
        // With its argument in brackets and without.
        for (const char* form : {"y = %1(x)", "y = %1 x"}) {
            const QString typed = QString::fromLatin1(form).arg(QString::fromLatin1(c.word));
            SCOPED_TRACE(typed.toStdString());
            const QvFunction f = TypedInTheBox(typed);
            EXPECT_NEAR(f.Evaluate(c.x1).second, c.y1, 1e-12 * std::max(1.0, std::fabs(c.y1)));
            EXPECT_NEAR(f.Evaluate(c.x2).second, c.y2, 1e-12 * std::max(1.0, std::fabs(c.y2)));
        }
    }
    // exp(x) at 0, 1 and 2 is 1, e and e^2 (math.exp).
    const QvFunction exp = TypedInTheBox(QStringLiteral("y = exp(x)"));
    EXPECT_EQ(exp.Evaluate(0.0).second, 1.0);
    EXPECT_EQ(exp.Evaluate(1.0).second, 2.718281828459045);
    EXPECT_EQ(exp.Evaluate(2.0).second, 7.38905609893065);
}

// Texts typed in the box, read whole, each worth what it is typeset as at
// x, in radians.
struct TypedValue {
    const char* typed;
    double x, value;
};

void ExpectTypedValues(std::initializer_list<TypedValue> cases) {
    for (const TypedValue& c : cases) {
        SCOPED_TRACE(c.typed);
        const QvFunction f = TypedInTheBox(QString::fromUtf8(c.typed));
        EXPECT_TRUE(f.ReadWhole()) << qPrintable(f.data.expression);
        EXPECT_NEAR(f.Evaluate(c.x).second, c.value, 1e-13 * std::max(1.0, std::fabs(c.value)));
    }
}

// A minus before a number raised to a power signs the power: -2^x is the
// reflection of 2^x.  Python: -(2**0.7), 1 - math.sqrt(3); the rest by hand.
TEST(FunctionTypedInTheBox, AMinusBeforeAPowerSignsThePower) {
    ExpectTypedValues({
        {"y=-2^x", 0.7, -1.624504792712471},
        {"y=-2^x", 2, -4},
        {"y=-1^2", 0, -1},
        {"y=-3^x+1", 0.5, -0.7320508075688772},
        {"y=-0.5^x", 2, -0.25},
        {"y=-10^x", 2, -100},
        {"y=-2^(x+1)", 2, -8},
        {"y=-4^0.5", 0, -2},
        {"y=3-2^x", 2, -1},
        // A bracketed negative base stays the base.
        {"y=(-2)^2", 0, 4},
        {"y=(-2)^x", 3, -8},
        {"y=x^-2", 2, 0.25},
    });
}

// A bracketed power that holds a function, and a bracketed base of a power
// over a number.  Python: math.exp(math.sin(0.7)), 0.7**math.sin(0.7),
// 2**1.3, 2**math.sqrt(2), math.exp(2*math.sin(0.7)),
// math.exp(0.7+math.sin(0.7)), 1.7**math.sin(0.7); the rest by hand.
TEST(FunctionTypedInTheBox, BracketedPowersAndBasesAreRead) {
    ExpectTypedValues({
        {"y=e^(sin(x))", 0.7, 1.9044965343867302},
        {"y=e^(sin x)", 0.7, 1.9044965343867302},
        {"y=e^((sin(x)))", 0.7, 1.9044965343867302},
        {"y=x^(sin(x))", 0.7, 0.7947113536072822},
        {"y=2^(abs(x))", -1.3, 2.4622888266898326},
        {"y=2^(sqrt(x))", 2, 2.665144142690225},
        {"y=10^(log(x))", 2, 2},
        {"y=e^(2sin(x))", 0.7, 3.6271070494910655},
        {"y=e^(x+sin(x))", 0.7, 3.8351850524894173},
        {"y=e^(ln(x))", 2, 2},
        {"y=(x+1)^(sin(x))", 0.7, 1.4075352212288206},
        {"y=(x)^2/9", 2, 4.0 / 9},
        {"y=(12)^2/9", 0, 16},
        {"y=(x+1)^2/9", 2, 1},
    });
}

// A power beside a slash or a run of raised characters is the function its
// caption shows: a raised run is the whole power (ending before a
// function's name), a power with a bracketed exponent is a whole top or
// bottom with its base, a bracket with its power a whole bottom, and a
// power after a function's brackets squares its value.
// Python: math.exp(2*0.5), 2**(3*0.5), 10**(2*0.5), 3**(2*0.5)-1,
// math.exp(0.5*2), 2**(2*2), 2**(1+1)/3, math.exp(0+1)/2, (1/2)**(1+1)/3,
// 3/(1+1)**2, (3**2+1)/(3-1)**2, 3/2**(1+1), math.exp(-2*0.5),
// 0.7**2*math.sin(0.7), math.sin(0.7)/2, math.cos(0.7)**2,
// math.cos(0.7**2), math.sin(0.7)**2, math.log(2)**2; the rest by hand.
TEST(FunctionTypedInTheBox, PowersAreTheFunctionsTheCaptionShows) {
    ExpectTypedValues({
        {"y=e^2x", 0.5, 2.718281828459045},
        {"y=2^3x", 0.5, 2.8284271247461903},
        {"y=10^2x", 0.5, 10},
        {"y=3^2x-1", 0.5, 2},
        {"y=e^0.5x", 2, 2.718281828459045},
        {"y=x^2x", 2, 16},
        {"y=2^(x+1)/3", 1, 1.3333333333333333},
        {"y=x^(2)/9", 3, 1},
        {"y=e^(x+1)/2", 0, 1.3591409142295225},
        {"y=(1/2)^(x+1)/3", 1, 0.08333333333333333},
        {"y=9/(x)^2", 3, 1},
        {"y=3/(x+1)^2", 1, 0.75},
        {"y=(x^2 + 1)/(x - 1)^2", 3, 2.5},
        {"y=3/2^(x+1)", 1, 0.75},
        // A letter with its own power ends the run before it: x squared
        // times e^-x, not a tower.  Python: 3*0.5**2*math.exp(-0.5).
        {"y=3x^2e^-x", 0.5, 0.45489799478447507},
        {"y=x^2e^x", 1, 2.718281828459045},
        // A signed run is bracketed whole: the Gaussian e^-x^2 is e^(-x^2),
        // not e^((-x)^2).  Python: math.exp(-0.5**2), math.exp(-0.5*1**2).
        {"y=e^-x^2", 0.5, 0.7788007830714049},
        {"y=e^-0.5x^2", 1, 0.6065306597126334},
        // As they were.
        {"y=e^-2x", 0.5, 0.36787944117144233},
        {"y=2^x+1", 3, 9},
        {"y=x^2-3x", 2, -2},
        {"y=x^2sin(x)", 0.7, 0.31566666674646854},
        {"y=x^2*sin(x)", 0.7, 0.31566666674646854},
        {"y=2^3*x", 0.5, 4},
        {"y=(x+1)^2/9", 2, 1},
        {"y=(2^x)/3", 3, 8.0 / 3},
        {"y=sin(x)/2", 0.7, 0.3221088436188455},
        {"y=cos(x)^2", 0.7, 0.5849835714501206},
        {"y=cos(x^2)", 0.7, 0.8823328586101216},
        {"y=sin(x)^2", 0.7, 0.41501642854987947},
        {"y=ln(x)^2", 2, 0.4804530139182014},
    });
}

// A signed power is the same power as without its sign, signed: a bracket
// group, a function with its argument or the run after the minus, and a
// slash after it divides the whole power, as it does e^x/2.  An absolute
// value beside a slash is a whole top or bottom.  Python: 100*math.exp(-0)
// /10+20, math.exp(-1)/3+2, math.exp(-(0.5+1))+1, 3*math.exp(-(1/2))+1,
// math.exp(-math.sin(1))+1, math.exp(-math.sin(1)), math.exp(-2)/2+2,
// math.exp(-2)/2, math.exp(-1)/2, 2**-1/2, math.exp(-(0.5**2)),
// 1/(1+1)**-2, 1/(3-1)**-1, 2/math.sin(0.7)**-1, 2/math.log(2)**-1,
// 1/3**-2, 10**-2/2**2, 10**-3/2**(1+1), 1/math.exp(-1),
// math.exp(-abs(-2)), 2**(2**-1), 1/abs(-4), abs(-3)/-3, abs(-2-1)/2,
// math.exp(-0.7)*math.sin(0.7), 20+80*math.exp(-0.1*10), math.exp(1)/2,
// 1/(1+1)**2, math.exp(-1), math.exp(-(0.5+1)).
TEST(FunctionTypedInTheBox, ASignedPowerIsTheSamePowerWithItsSign) {
    ExpectTypedValues({
        {"y=100e^-x/10+20", 0, 30},
        {"y=e^-x/3+2", 1, 2.1226264803904806},
        {"y=2e^-x/2+1", 0, 2},
        {"y=e^-(x+1)+1", 0.5, 1.22313016014843},
        {"y=3e^-(x/2)+1", 1, 2.8195919791379005},
        {"y=e^-sin(x)+1", 1, 1.4310759506455923},
        {"y=e^-sin x", 1, 0.4310759506455923},
        {"y=e^-x/2 + x", 2, 2.067667641618306},
        {"y=e^-x/x", 2, 0.06766764161830635},
        {"y=e^-x^2/2", 1, 0.18393972058572117},
        {"y=x^-1/2", 2, 0.25},
        {"y=e^-(x^2)", 0.5, 0.7788007830714049},
        {"y=2^-(x+1)", 1, 0.25},
        {"y=1/(x+1)^-2", 1, 4},
        {"y=1/(x-1)^-1", 3, 2},
        {"y=2/sin(x)^-1", 0.7, 1.288435374475382},
        {"y=2/ln(x)^-1", 2, 1.3862943611198906},
        {"y=1/x^-2", 3, 9},
        {"y=10^-2/x^2", 2, 0.0025},
        {"y=10^-3/2^(x+1)", 1, 0.00025},
        {"y=1/e^-x", 1, 2.718281828459045},
        {"y=e^-|x|", -2, 0.1353352832366127},
        {"y=2^x^-1", 2, 1.4142135623730951},
        // Spaced.
        {"y=e^- x", 1, 0.36787944117144233},
        {"y=e^- (x+1)", 0.5, 0.22313016014842982},
        {"y=1/(x+1)^ -2", 1, 4},
        {"y=1/|x|", -4, 0.25},
        {"y=|x|/x", -3, -1},
        {"y=|x-1|/2", -2, 1.5},
        // As they were.
        {"y=e^x/2", 1, 1.3591409142295225},
        {"y=e^-2x", 0.5, 0.36787944117144233},
        {"y=20+80e^-0.1x", 10, 49.43035529371539},
        {"y=e^-x sin(x)", 0.7, 0.319909035924728},
        {"y=e^-x^2", 0.5, 0.7788007830714049},
        {"y=1/(x+1)^2", 1, 0.25},
    });
}

// A signed bracket, function or absolute value with a power of its own is
// signed with that power: e^-(x-1)^2 is the bell e^(-(x-1)^2), as
// e^(x-1)^2 is e^((x-1)^2).  Python: math.exp(-1), math.exp(-4),
// 3*math.exp(-1), 2**-1, 2**-4, math.exp(-math.sin(1)**2),
// math.exp(-math.sin(2)**2), math.exp(-1)/2, math.exp(-4)/2,
// 1/math.sqrt(2*math.pi)*math.exp(-1)/2, math.exp(-(2.0**-2)),
// math.exp(-(0.5**(1.5**2))), math.exp(1), math.exp(-(0.5+1))+1.
TEST(FunctionTypedInTheBox, ASignedBracketWithItsOwnPowerIsSignedWithIt) {
    ExpectTypedValues({
        {"y=e^-(x-1)^2", 0, 0.36787944117144233},
        {"y=e^-(x-1)^2", 3, 0.01831563888873418},
        {"y=3e^-(x+2)^2", -1, 1.103638323514327},
        {"y=e^-(x/2)^2", 4, 0.01831563888873418},
        {"y=2^-(x-1)^2", 0, 0.5},
        {"y=2^-(x-1)^2", 3, 0.0625},
        {"y=e^-sin(x)^2", 1, 0.49259230319603176},
        {"y=e^-sin(x)^2", 2, 0.43743733819214914},
        {"y=e^-|x|^2", -2, 0.01831563888873418},
        {"y=e^-(x-2)^2/2", 3, 0.18393972058572117},
        {"y=e^-(x-2)^2/2", 4, 0.00915781944436709},
        {"y=1/sqrt(2pi)e^-(x-1)^2/2", 2, 0.07338133158686996},
        {"y=e^-(x-1)2", 0, 0.36787944117144233},
        {"y=e^-(x-1)^-2", 3, 0.7788007830714049},
        {"y=e^-(x-1)^x^2", 1.5, 0.810402611302831},
        // As they were.
        {"y=e^(-(x-1)^2)", 0, 0.36787944117144233},
        {"y=e^(x-1)^2", 0, 2.718281828459045},
        {"y=e^-x^2", 0.5, 0.7788007830714049},
        {"y=e^-(x+1)+1", 0.5, 1.22313016014843},
    });
}

// A raised bracket's own power powers the whole bracket, whatever it holds:
// y=e^(1+sin(x))^2-1 is e^((1+sin x)^2) - 1, not e^(1+sin(x)^2*(-1)), and
// what follows the bracket stays on the line.  Python:
// math.exp((1+math.sin(0))**2)-1, math.exp((1+math.sin(1))**2)-1,
// math.exp((1-math.cos(2))**2), math.exp((2*math.sin(1))**2),
// 2**((0.5+math.tan(0.5))**0.5)-(1-0.5), math.exp((1+math.sqrt(1))**2),
// math.exp((2-math.log(2))**2), 10**((1+math.log10(2))**2),
// math.exp((1+math.sin(1))**2)/2, math.exp(-(1+math.sin(0.5))**2)-1,
// math.exp((math.sin(1)+1)**2), math.exp(-(2-1)**2).
TEST(FunctionTypedInTheBox, ARaisedBracketHoldingAFunctionIsPoweredWhole) {
    ExpectTypedValues({
        {"y=e^(1+sin(x))^2-1", 0, 1.718281828459045},
        {"y=e^(1+sin(x))^2-1", 1, 28.69609001719284},
        {"y=e^(1-cos(x))^2", 2, 7.429598820051953},
        {"y=e^(2sin(x))^2", 1, 16.98437278069852},
        {"y=2^(x+tan(x))^0.5 - (1-x)", 0.5, 1.5319843422156216},
        {"y=e^(x+sqrt(x))^2", 1, 54.598150033144236},
        {"y=e^(x-ln(x))^2", 2, 5.517165829102474},
        {"y=10^(1+log(x))^2", 2, 49.28094754756027},
        {"y=e^(x+sin(x))^2/2", 1, 14.84804500859642},
        {"y=e^-(1+sin(x))^2-1", 0.5, -0.8879376565128275},
        // As they were.
        {"y=e^(sin(x)+1)^2", 1, 29.69609001719284},
        {"y=e^-(x-1)^2", 2, 0.36787944117144233},
    });
}

// A function's name inside a raised bracket takes its argument as it does
// on the line, the bracket after it or the run up to the next operator, not
// all that follows it in the bracket: y=e^(2sin(x)-1) is e^(2 sin x - 1),
// where it was read e^(2(sin x - 1)).  Python math, the caption's function
// written out: exp(2*sin(x)-1), exp(3*cos(x)+2), exp(2*log(x)+1),
// 2**(3*sin(x)+1), exp(0.5*sin(2*x)+1), 5*exp(-0.2*sin(x)+1),
// exp(-sin(x)+1), exp(-log(x)+1), exp(x*sin(x)+1), exp(1-cos(x)+x),
// exp(x**2-log(x)-1), exp(-2*sqrt(x)+1), 10**(2-log10(x)+x),
// x**(2-sin(x)-1), exp(2-exp(x)-x), exp(2*cos(x)+x), exp(x**2-sin(x)+1),
// 2**(3*cos(x)*sin(x)-1), exp(sin(x)+1), exp(1-cos(x)), exp(x-log(x)),
// exp(-x)*sin(x), exp(sin(x))+1, exp((1+sin(x))**2)-1, exp(sin(x)*cos(x)).
TEST(FunctionTypedInTheBox, ANameInARaisedBracketTakesItsArgumentAsOnTheLine) {
    ExpectTypedValues({
        {"y=e^(2sin(x)-1)", 0.5, 0.9596862001573297},
        {"y=e^(2sin(x)-1)", 2, 2.2673116934052224},
        {"y = e^(2sin x - 1)", 0.5, 0.9596862001573297},
        {"y = e^(2sin x - 1)", 2, 2.2673116934052224},
        {"y=e^(3cos(x)+2)", 0, 148.4131591025766},
        {"y=e^(3cos(x)+2)", 1, 37.371445279326856},
        {"y=e^(2ln(x)+1)", 1, 2.718281828459045},
        {"y=e^(2ln(x)+1)", 2, 10.873127313836182},
        {"y=2^(3sin(x)+1)", 0.5, 5.419939004878378},
        {"y=2^(3sin(x)+1)", 1, 11.506785472929948},
        {"y=e^(0.5sin(2x)+1)", 0.5, 4.140164380169543},
        {"y=e^(0.5sin(2x)+1)", 1, 4.282978648354279},
        {"y=5e^(-0.2sin(x)+1)", 0.5, 12.348724825082398},
        {"y=5e^(-0.2sin(x)+1)", 2, 11.331408996093073},
        {"y=e^(-sin(x)+1)", 0.5, 1.6829941872429746},
        {"y=e^(-sin(x)+1)", 2, 1.094943291315397},
        {"y=e^(-ln(x)+1)", 1, 2.718281828459045},
        {"y=e^(-ln(x)+1)", 2, 1.3591409142295225},
        {"y=e^(x sin(x)+1)", 0.5, 3.4546210490284794},
        {"y=e^(x sin(x)+1)", 2, 16.75329329633264},
        {"y=e^(1-cos(x)+x)", 0.5, 1.863427321511669},
        {"y=e^(1-cos(x)+x)", 2, 30.451852707174137},
        {"y=e^(x^2-ln(x)-1)", 0.5, 0.9447331054820294},
        {"y=e^(x^2-ln(x)-1)", 2, 10.042768461593832},
        {"y=e^(-2sqrt(x)+1)", 0.25, 1},
        {"y=e^(-2sqrt(x)+1)", 4, 0.049787068367863944},
        {"y=10^(2-log(x)+x)", 1, 1000},
        {"y=10^(2-log(x)+x)", 2, 4999.999999999999},
        {"y=x^(2-sin(x)-1)", 0.5, 0.6970942045450584},
        {"y=x^(2-sin(x)-1)", 2, 1.0648886427168882},
        {"y=e^(2-exp(x)-x)", 0.5, 0.8618092929259169},
        {"y=e^(2-exp(x)-x)", 1, 0.1793740787340172},
        {"y=e^(2cos(x)+x)", 0.5, 9.536867943829805},
        {"y=e^(x^2-sin(x)+1)", 0.5, 2.1610073125577074},
        // A product sign ends an argument without brackets, as a plus does.
        {"y=2^(3cos x*sin x - 1)", 0.5, 1.1993115458946622},
        // As they were.
        {"y=e^(sin(x)+1)", 1, 6.305807188705527},
        {"y=e^(1-cos(x))", 2, 4.1212101112050235},
        {"y=e^(x-ln(x))", 2, 3.6945280494653248},
        {"y=e^(-x)sin(x)", 1, 0.3095598756531122},
        {"y=e^sin(x)+1", 1, 3.319776824715853},
        {"y=e^(1+sin(x))^2-1", 1, 28.69609001719284},
        {"y=e^(sin x*cos x)", 1, 1.5756197917057913},
    });
}

// A product sign ends a name's argument typed without brackets, on the line
// as in a power: y=sin x*cos x is sin x times cos x, as its caption shows,
// whether '*' is shown as a cross or a dot.  A Greek letter or a power
// still goes on with the argument.  Python: math.sin(x)*math.cos(x),
// 2*math.sin(x)*math.cos(x), math.sin(x)*x, math.cos(x)*math.exp(x),
// math.sin(math.pi*x)*math.cos(x), 3*math.sin(x**2),
// math.sin(x)*(x+1), math.sin(math.pi*x), math.sin(2*math.pi*x),
// math.sin(x*x).
TEST(FunctionTypedInTheBox, AProductSignEndsANamesArgumentAsAPlusDoes) {
    const std::initializer_list<TypedValue> products = {
        {"y=sin x*cos x", 0.5, 0.42073549240394825},
        {"y=sin x*cos x", 2, -0.37840124765396416},
        {"y=2sin x*cos x", 0.5, 0.8414709848078965},
        {"y=2sin x*cos x", 2, -0.7568024953079283},
    };
    ExpectTypedValues(products);
    ExpectTypedValues({
        {"y=sin x*x", 0.5, 0.2397127693021015},
        {"y=sin x*x", 2, 1.8185948536513634},
        {"y=cos x*e^x", 0.5, 1.4468890365841693},
        {"y=cos x*e^x", 2, -3.0749323206393586},
        {"y=sin pix*cos x", 0.25, 0.6851245437674767},
        {"y=sin x^2*3", 1.5, 2.3342195906637637},
        {"y=sin x*(x+1)", 2, 2.727892280477045},
        // As they were.
        {"y=sin pix", 0.25, 0.7071067811865475},
        {"y=sin 2pix", 0.125, 0.7071067811865475},
        {"y=sin(x)*cos(x)", 1, 0.4546487134128409},
        {"y=sin(x*x)", 1.5, 0.7780731968879212},
        // A root's bar runs on over the sign on the line, as it is drawn;
        // in a power the root ends there as before.  Python: math.sqrt(1.4),
        // math.exp(math.sqrt(0.7)*2).
        {"y=sqrt x*2", 0.7, 1.1832159566199232},
        {"y=e^(sqrt x*2)", 0.7, 5.329833785957536},
    });
    const WORD saved = TheEquationOptions().m_dotMultiply;
    TheEquationOptions().m_dotMultiply = 1;
    ExpectTypedValues(products);
    TheEquationOptions().m_dotMultiply = saved;
}

// A middle dot pasted from a word processor, or a dot or bullet operator,
// is a product sign, as '*' is: y=x·cos x is x cos x, where the dot was
// taken for a decimal point and drew cos x (x^.*(cos(x))).  Between two
// digits under the point mark the middle dot is the decimal point the
// program itself raises (2·5x is 2.5x), and so it is where no product can
// stand before it (·5x, x^·5).  Under the comma mark it is always a
// product: 2·5 is 10, as German schools write it.  Python: x*math.cos(x),
// x*x, x*2, (x+1)*(x-1), 3*x*math.sin(x), 2.5*x, 10*x, 0.5*x, math.sqrt(x).
TEST(FunctionTypedInTheBox, APastedDotIsAProductSignOutsideADecimal) {
    const std::initializer_list<TypedValue> products = {
        {"y=x·cos x", 0.5, 0.4387912809451864},
        {"y=x·cos x", 2, -0.8322936730942848},
        {"y=x·x", 0.5, 0.25},
        {"y=x·x", 2, 4},
        {"y=x·2", 0.5, 1},
        {"y=x·2", 2, 4},
        {"y=(x+1)·(x-1)", 0.5, -0.75},
        {"y=(x+1)·(x-1)", 2, 3},
        {"y=3x·sin(x)", 0.5, 0.7191383079063045},
        {"y=3x·sin(x)", 2, 5.45578456095409},
        {"y=x ·2", 0.5, 1},
        {"y=x⋅cos x", 2, -0.8322936730942848},
        {"y=x∙cos x", 2, -0.8322936730942848},
        // The operators are never a decimal point, nor is a spaced dot.
        {"y=2⋅5x", 0.5, 5},
        {"y=2 · 5x", 2, 20},
        // As they were.
        {"y=2·x", 2, 4},
    };
    const std::initializer_list<TypedValue> points = {
        {"y=2·5x", 0.5, 1.25},
        {"y=2·5x", 2, 5},
        {"y=·5x", 2, 1},
        {"y=x^·5", 2, 1.4142135623730951},
    };
    ExpectTypedValues(products);
    ExpectTypedValues(points);
    QvEquationOptions& options = TheEquationOptions();
    const QvEquationOptions saved = options;
    options.m_dotMultiply = 1;
    ExpectTypedValues(products);
    options.m_dotMultiply = 0;
    options.m_raiseDecimal = 1;
    ExpectTypedValues(products);
    ExpectTypedValues(points);
    ExpectTypedValues({{"y=2.5x", 2, 5}});
    options = saved;
    {
        const LocaleDecimalMark comma(',');
        ExpectTypedValues(products);
        ExpectTypedValues({
            {"y=2·5x", 0.5, 5},
            {"y=2·5x", 2, 20},
            {"y=2,5·x", 2, 5},
            {"y=2,5x·x", 2, 10},
        });
    }
}

// Blanks round a caret or a slash change nothing: y = e ^ x/2 is e^x/2 and
// y = 10 / (1 + x) is 10/(1+x).  Python: math.exp(1)/2, 3**2/10,
// (1+1)**2/2, 10/(1+1), 2/4, (3+1)/2, 5*math.exp(-0.693*4/4),
// 1/(1+math.exp(-0)), 100*0.5**1/10, math.exp(-(0-1)**2).
TEST(FunctionTypedInTheBox, BlanksRoundACaretOrASlashChangeNothing) {
    ExpectTypedValues({
        {"y = e ^ x/2", 1, 1.3591409142295225},
        {"y = x ^ 2/10", 3, 0.9},
        {"y = (x + 1) ^ 2/2", 1, 2},
        {"y = 100 * 0.5 ^ x/10", 1, 5},
        {"y = 10 / (1 + x)", 1, 5},
        {"y = x / 4", 2, 0.5},
        {"y = x/ 4", 2, 0.5},
        {"y = x /4", 2, 0.5},
        {"y = (x + 1) / 2", 3, 2},
        {"y = 5 e^(-0.693 x / 4)", 4, 2.5003679784788386},
        {"y = 1 / (1 + exp(-x))", 0, 0.5},
        {"y = e ^ -(x - 1)^2", 0, 0.36787944117144233},
        {"y = e ^x", 1, 2.718281828459045},
    });
}

// A number typed after a power, a blank between, is a factor as the caption
// shows (x² 3), not more digits of the power.  By hand; Python: 1.1**23,
// 3*math.e**2, math.sqrt(27).
TEST(FunctionTypedInTheBox, ANumberAfterAPowerIsAFactor) {
    ExpectTypedValues({
        {"y=x^2 3", 2, 12},
        {"y=x^2 2^(-x)", 2, 1},
        {"y=x^2  2x", 2, 16},
        {"y=x^-2 3", 2, 0.75},
        {"y=e^2x 3", 1, 22.16716829679195},
        {"y=sqrt(x^2 3)", 3, 5.196152422706632},
        // As they were.
        {"y=x^23", 1.1, 8.95430243255239},
        {"y=x^2 x", 2, 8},
    });
}

// sin^-1, cos^-1 and tan^-1 are the inverse functions, as sin-1 is, while
// sin^2(x) stays sin(x) squared.  Python: math.asin(0.5), math.acos(0.5),
// math.atan(1), 2*math.asin(0.5)+1, math.asin(1/2),
// math.atan(2)+math.acos(-0.5), math.sin(0.7)**2.
TEST(FunctionTypedInTheBox, ACaretMinusOneAfterSinCosOrTanIsTheInverse) {
    ExpectTypedValues({
        {"y=sin^-1(x)", 0.5, 0.5235987755982989},
        {"y=cos^-1(x)", 0.5, 1.0471975511965979},
        {"y=tan^-1(x)", 1, 0.7853981633974483},
        {"y=sin^-1 x", 0.5, 0.5235987755982989},
        {"y=sin^-1x", 0.5, 0.5235987755982989},
        {"y = sin ^ -1 (x)", 0.5, 0.5235987755982989},
        {"y=2sin^-1(x)+1", 0.5, 2.047197551196598},
        {"y=sin^-1(x/2)", 1, 0.5235987755982989},
        {"y=tan^-1(2x)+cos^-1(-x/2)", 1, 3.201543820187286},
        // As they were.
        {"y=sin-1(x)", 0.5, 0.5235987755982989},
        {"y=sin^2(x)", 0.7, 0.41501642854987947},
    });
}

// The box writes a typed f(x) as f*(x): it still names the function, and
// is no product of F with what follows (which drew x^3 for x^2).
TEST(FunctionTypedInTheBox, FOfXIsTheLeftSide) {
    struct Case {
        const char* typed;
        int kind;
        double at, value;
    } cases[] = {
        {"f(x) = x^2", 1, 3.0, 9.0}, {"F(X)=x^3", 1, 2.0, 8.0}, {"f (x) = 2x+1", 1, 2.0, 5.0},
        {"f(y) = y^2", 3, 3.0, 9.0}, {"f(t) > t", 1, 4.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QvFunction f = TypedInTheBox(QString::fromLatin1(c.typed));
        EXPECT_EQ(f.data.kind, c.kind);
        EXPECT_EQ(f.Evaluate(c.at).second, c.value);
    }
}

// n terms "T+T+...+T": 2n-1 tokens.
QString Sum(int terms) {
    QString text = QStringLiteral("T");
    for (int i = 1; i < terms; ++i)
        text += QStringLiteral("+T");
    return text;
}

TEST(FunctionBounds, TextsThatFitExactly) {
    // 99 tokens, 99 program entries.
    QvFunction whole = Compiled(Sum(50));
    EXPECT_NE(whole.tokens[99].code, TokEnd);
    EXPECT_EQ(whole.Evaluate(1.0).second, 50.0);
    // A first part of 49 entries ends where the second part begins.
    QvFunction twoPart = Compiled(QStringLiteral("X=") + Sum(25) + QStringLiteral(";Y=T"));
    EXPECT_EQ(twoPart.program[49].code, TokAdd);
    EXPECT_EQ(twoPart.program[50].code, TokT);
    EXPECT_EQ(twoPart.Evaluate(2.0), std::make_pair(50.0, 2.0));
}

TEST(FunctionBounds, TextsThatDoNotFitGetNoProgram) {
    const QString texts[] = {
        QStringLiteral("X+").repeated(199) + QStringLiteral("X"),         // 400 characters
        Sum(51),                                                          // 101 tokens
        QStringLiteral("X=") + Sum(30) + QStringLiteral(";Y=") + Sum(30), // 60 terms
        QStringLiteral("X=") + Sum(26) + QStringLiteral(";Y=T"),          // first part 51 entries
        QStringLiteral("X=T;Y=") + Sum(47) + QStringLiteral("+(((T)))"),
    };
    for (const QString& text : texts) {
        QvFunction f;
        f.data.expression = text;
        // A program left from the text before must not survive.
        f.program[1] = {TokX, 0.0};
        EXPECT_EQ(f.Compile(), QvFunction::kTooLong) << qPrintable(text);
        for (const QvFunctionToken& entry : f.program)
            EXPECT_EQ(entry.code, TokEnd) << qPrintable(text);
        EXPECT_EQ(f.data.expression, text);
    }
    // A 400-character text stops the token list at 99 tokens.
    QvFunction f;
    f.relation = TokLess; // the member after the list
    EXPECT_FALSE(f.Tokenize(QStringLiteral("X+").repeated(200)));
    EXPECT_EQ(f.tokens[99].code, TokX);
    EXPECT_EQ(f.relation, TokLess);
    // A domain that does not fit keeps the kind's defaults.
    f.data.expression = QStringLiteral("X");
    f.data.rangeText = QStringLiteral("X<1+").repeated(60);
    f.Compile();
    EXPECT_EQ(f.ParseDomain(), QvFunction::kTooLong);
    EXPECT_EQ(f.rangeLow, -HUGE_VAL);
    EXPECT_EQ(f.rangeHigh, HUGE_VAL);
}

TEST(FunctionReset, InitialState) {
    QvFunction f = Compiled(Text("X^2"));
    f.rangeLow = 3;
    f.lowEnd = 6;
    f.relation = TokLess;
    f.data.selectedPoint = 4;
    f.data.dirty = 1;
    f.Reset();
    EXPECT_EQ(f.program[1].code, TokEnd);
    EXPECT_EQ(f.rangeLow, -1000.0);
    EXPECT_EQ(f.rangeHigh, 1000.0);
    EXPECT_EQ(f.lowEnd, 1);
    EXPECT_EQ(f.highEnd, 1);
    EXPECT_EQ(f.relation, TokEquals);
    EXPECT_EQ(f.data.selectedPoint, -1);
    EXPECT_EQ(f.data.dirty, 0);
    EXPECT_EQ(f.step, 0.0001);
    EXPECT_EQ(f.labelDigits, 6.0);

    f.SetRange(-1, 2, -3, 4, 1);
    EXPECT_EQ(f.data.xMin, -1.0);
    EXPECT_EQ(f.data.xMax, 2.0);
    EXPECT_EQ(f.data.yMin, -3.0);
    EXPECT_EQ(f.data.yMax, 4.0);
    EXPECT_EQ(f.angleMode, 1);
}

} // namespace
