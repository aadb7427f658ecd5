// Number texts: classes, values and the exact step arithmetic of axes.
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

namespace {

const double kPi = 3.141592653589793; // Python: math.pi

TEST(NumberText, ClassesAndValues) {
    struct Class {
        const char* text;
        int kind;
    } classes[] = {{"2pi/3", 2}, {"-pi/6", 2}, {"5", 2}, {"1/2", 2},  {"e", 2}, {"1.5", 1},
                   {"0.5pi", 1}, {"1/2/3", 0}, {"x", 0}, {"2 pi", 0}, {"", 0},  {"p", 0}};
    for (const Class& c : classes)
        EXPECT_EQ(QvClassifyNumberText(QString::fromLatin1(c.text)), c.kind) << c.text;
    EXPECT_EQ(QvClassifyNumberText(QStringLiteral("1\u00B75")), 1); // a raised dot

    struct Value {
        const char* text;
        double value;
    } values[] = {{"pi/4", kPi / 4},  {"1,5", 1.5},     {" 2 pi / 3 ", 2 * kPi / 3},
                  {"-pi", -kPi},      {"1e3", 1000.0},  {"+5", 5.0},
                  {"3/4", 0.75},      {"", QvNoNumber}, {"2x", QvNoNumber},
                  {"1/0", QvNoNumber}};
    for (const Value& c : values)
        EXPECT_DOUBLE_EQ(QvTextToNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// A cell's text is a number only when the whole of it is one: one that
// merely starts with a number, or holds no digit, is a label.
TEST(NumberText, ACellTextThatIsNotWhollyANumberIsNone) {
    for (const char* text : {"1/10^3", "3/4abc", "1/2x", "2pi3", "3pi/2pi", "pi2", "1/pi", "-",
                             "/2", "pi/", "1/2/3", "nan", "inf", "-inf", "1e400", "2*3"})
        EXPECT_EQ(QvTextToNumber(QString::fromLatin1(text)), QvNoNumber) << text;
}

// A blank between two digits: a thousands gap before each group of three,
// or the blank of a mixed number; any other is two numbers, a label.
// Values by hand (7 1/2 = 7 + 1/2; Python: 2 * math.pi).
TEST(NumberText, BlanksInsideANumber) {
    struct Value {
        const char16_t* text;
        double value;
    } values[] = {
        {u"7 1/2", 7.5},          {u"8 1/4", 8.25},         {u"1 1/2", 1.5},
        {u"-2 3/4", -2.75},       {u"\u22122 3/4", -2.75},  {u" 7  1 / 2 ", 7.5},
        {u"+3 1/8", 3.125},       {u"1 000", 1000},         {u"10 000", 10000},
        {u"1 000 000", 1e6},      {u"1 000,5", 1000.5},     {u"0.000 001", 1e-6},
        {u"1 000 000/4", 250000}, {u"1\u00A0000", 1000},    {u"- 8", -8},
        {u"2 pi", 2 * kPi},       {u"1 / 2", 0.5},          {u"12 5", QvNoNumber},
        {u"3 4 5", QvNoNumber},   {u"1  000", QvNoNumber},  {u"1000 000", QvNoNumber},
        {u"1 00", QvNoNumber},    {u"1 0000", QvNoNumber},  {u"7 1/0", QvNoNumber},
        {u"3, 4", QvNoNumber},    {u"1 . 5", QvNoNumber},   {u"7 1/2 3", QvNoNumber},
        {u"7 1/2pi", QvNoNumber}, {u"1.5 1/2", QvNoNumber},
    };
    for (const Value& c : values) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_DOUBLE_EQ(QvTextToNumber(text), c.value) << text.toStdString();
    }
    // A stored text that holds no number for a blank inside it reads as it
    // always did, its blanks skipped; one that reads stays as read.
    EXPECT_EQ(QvStoredTextToNumber(QStringLiteral("12 5")), 125.0);
    EXPECT_EQ(QvStoredTextToNumber(QStringLiteral("3 4 5")), 345.0);
    EXPECT_EQ(QvStoredTextToNumber(QStringLiteral("7 1/2")), 7.5);
    EXPECT_EQ(QvStoredTextToNumber(QStringLiteral("1 000")), 1000.0);
    EXPECT_EQ(QvStoredTextToNumber(QStringLiteral("ab c")), QvNoNumber);
}

// The typed boxes read QvTextToDouble's dialect whole, or refuse the text.
// Values by hand and from Python's math (math.e, math.pi).
TEST(NumberText, ATypedBoxReadsTheWholeTextOrNothing) {
    const double e = 2.718281828459045; // Python: math.e
    struct Value {
        const char* text;
        double value;
    } read[] = {
        {"1000", 1000.0},
        {"1,5", 1.5},
        {" 7 ", 7.0},
        {"3/4", 0.75},
        {"-1/2", -0.5},
        {"1 / 2", 0.5},
        {"2pi", 2 * kPi},
        {"pi/2", 1.5707963267948966}, // Python: math.pi / 2
        {"PI", kPi},
        {"-pi", -kPi},
        {"+pi", kPi},
        {"e", e},
        {"2e", 5.43656365691809},        // Python: 2 * math.e
        {"1e3", 35.337663769967584},     // 13 e; Python: 13 * math.e
        {"1e400", 3805.5945598426633},   // 1400 e; Python: 1400 * math.e
        {"2pie", 2 * 8.539734222673566}, // Python: math.pi * math.e
        {"1/2,5", 0.4},
        {"5.", 5.0},
        {".5", 0.5},
        {"1234567890123456789012345678901234567890", 1.2345678901234568e+39},
    };
    for (const Value& c : read) {
        double value = -99.0;
        EXPECT_TRUE(QvReadNumberText(QString::fromLatin1(c.text), value)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    const QString refused[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("10^3"),
        QStringLiteral("2*3"),
        QStringLiteral("4+1"),
        QStringLiteral("4.5.1"),
        QStringLiteral("sqrt(2)"),
        QStringLiteral("(2)"),
        QStringLiteral("abc"),
        QStringLiteral("2pi3"),
        QStringLiteral("pi2"),
        QStringLiteral("ee"),
        QStringLiteral("2 3"),
        QStringLiteral("-"),
        QStringLiteral("."),
        QStringLiteral("/2"),
        QStringLiteral("pi/"),
        QStringLiteral("1/0"),
        QStringLiteral("1/2/3"),
        QStringLiteral("3pi/2pi"),
        QStringLiteral("nan"),
        QStringLiteral("inf"),
        QStringLiteral("-inf"),
        QStringLiteral("1") + QString(400, u'0'), // past the doubles
        QStringLiteral("\u22125"),                // the minus sign of maths
        QStringLiteral("\u20135"),                // the dash numbers are shown with
        // 10^308 / 10^309 is 0.1, over a denominator past the doubles.
        QStringLiteral("1") + QString(308, u'0') + QStringLiteral("/1") + QString(309, u'0'),
    };
    for (const QString& text : refused) {
        double value = -99.0;
        EXPECT_FALSE(QvReadNumberText(text, value)) << text.toStdString();
        EXPECT_EQ(value, -99.0) << text.toStdString();
    }
}

// A window text kept in a file reads its blanks as a cell does: a
// thousands gap, a blank after the sign or before "pi", or a mixed number,
// which reads as its fraction for the exact step arithmetic; any other
// blank between two digits parts two numbers, no number at all.  Values by
// hand (2 1/2 = 5/2, -(2 + 3/4) = -11/4; Python: 2 * math.pi).
TEST(NumberText, StoredTextsReadTheirBlanksAsTheCellsDo) {
    const struct {
        const char16_t* text;
        const char* read;
        double value;
    } read[] = {
        {u"2 1/2", "5/2", 2.5},           {u"-2 3/4", "-11/4", -2.75},
        {u"\u22122 3/4", "-11/4", -2.75}, {u" 1 1 / 2 ", "3/2", 1.5},
        {u"0 1/3", "1/3", 1.0 / 3},       {u"1 000", "1000", 1000.0},
        {u"10 000", "10000", 10000.0},    {u"- 8", "-8", -8.0},
        {u"\u221210", "-10", -10.0},      {u"2 pi", "2pi", 2 * kPi},
        {u"pi/ 2", "pi/2", kPi / 2},      {u"1 000/4", "1000/4", 250.0},
    };
    for (const auto& c : read) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        double value = -99.0;
        QString readText;
        EXPECT_TRUE(QvReadStoredNumberText(text, value, &readText));
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(readText, QString::fromLatin1(c.read));
    }
    // A mixed number whose parts pass 18 digits is its value's decimal.
    double big = 0.0;
    QString bigText;
    EXPECT_TRUE(QvReadStoredNumberText(QStringLiteral("1 1/10000000000000000000"), big, &bigText));
    EXPECT_EQ(big, 1.0);
    EXPECT_EQ(bigText, u"1");
    for (const QString& text :
         {QStringLiteral("3 4"), QStringLiteral("12 5"), QStringLiteral("1 00"),
          QStringLiteral("7 1/0"), QStringLiteral("2 1/2 3"), QStringLiteral("2 1/2pi"),
          QStringLiteral("1") + QString(308, u'0') + QStringLiteral("/1") + QString(309, u'0'),
          QStringLiteral("1") + QString(308, u'0') + QStringLiteral(" 1/1") + QString(309, u'0')}) {
        double value = -99.0;
        EXPECT_FALSE(QvReadStoredNumberText(text, value)) << text.toStdString();
        EXPECT_EQ(value, -99.0);
    }
}

TEST(NumberText, Formatting) {
    EXPECT_EQ(QvFormatNumber(-2.50, 2), QStringLiteral("\u20132.5"));
    EXPECT_EQ(QvFormatNumber(1.0 / 3.0, -1), QStringLiteral("0.3333333333333333148296163"));
    EXPECT_EQ(QvFormatSignedNumber(0.0, 2), QStringLiteral("+ 0"));
    EXPECT_EQ(QvFormatSignedNumber(-1.26, 1), QStringLiteral("\u20131.3"));
    EXPECT_EQ(QvFormatNumberPlain(1.0 / 3.0), QStringLiteral("0.3333333333"));
    TheEquationOptions().m_decimalPoint = ',';
    EXPECT_EQ(QvFormatNumberPlain(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(QvClassifyNumberText(QStringLiteral("2,5")), 1);
    TheEquationOptions().m_decimalPoint = '.';
}

// Step texts as an axis counts with them.
TEST(NumberText, StepArithmetic) {
    enum Op { Add, Subtract, Multiply };
    struct Case {
        const char* step;
        Op op;
        const char* other; // or the factor
        const char* result;
        bool ok;
    } cases[] = {
        {"pi/6", Add, "pi/3", "pi/2", true},
        {"0", Add, "pi/6", "pi/6", true},
        // pi and plain numbers do not mix (Python: round(math.pi + 0.5, 10))
        {"pi", Add, "1/2", "3.6415926536", true},
        {"1/2", Add, "1/3", "5/6", true},
        {"pi/6", Subtract, "pi/6", "0", true}, // not "0pi"
        {"pi/6", Subtract, "-pi/3", "pi/2", true},
        {"2.5", Add, "1/4", "2.75", true},
        {"pi/6", Multiply, "4", "2pi/3", true},
        {"-pi/6", Multiply, "3", "-pi/2", true},
        {"pi/6", Multiply, "0", "0", true},
        {"1.5", Multiply, "3", "4.5", true},
        // Common factors above the small primes are cancelled too.
        {"pi/93", Multiply, "62", "2pi/3", true},
        {"1/1009", Multiply, "1009", "1", true},
        {"pi/2018", Multiply, "1009", "pi/2", true},
        // Sums that leave 32 bits are worked out in decimals.
        {"1/65536", Add, "1/65535", "0.0000305178", true},
        {"2147483647", Multiply, "4", "8589934588", true},
        {"1/0", Add, "1", "", false},
        {"x", Add, "1", "", false},
        {"1", Add, "", "", false},
        {"y", Multiply, "2", "", false},
    };
    for (const Case& c : cases) {
        QvEquation eq;
        eq.SetText(QString::fromLatin1(c.step));
        const QString other = QString::fromLatin1(c.other);
        BOOL ok = c.op == Add        ? eq.AddNumberText(other)
                  : c.op == Subtract ? eq.SubtractNumberText(other)
                                     : eq.MultiplyNumberText(other.toInt());
        EXPECT_EQ(eq.GetText(), QString::fromLatin1(c.result)) << c.step << " " << c.other;
        EXPECT_EQ(ok != FALSE, c.ok) << c.step << " " << c.other;
    }
    QvEquation eq;
    eq.SetText(QStringLiteral("2pi/3"));
    EXPECT_DOUBLE_EQ(eq.GetValue(), 2 * kPi / 3);
}

// The whole steps up to a value, counted from the texts; expected by hand
// (the floor and the ceiling of value / step as exact fractions).
TEST(NumberText, StepCounts) {
    struct Case {
        const char *value, *step;
        bool ok;
        long long below, above;
    } cases[] = {
        {"0.3", "0.1", true, 3, 3}, // 3 * 0.1 is above 0.3 in doubles
        {"0.7", "0.1", true, 7, 7},
        {"-0.7", "0.1", true, -7, -7},
        {"0.29", "0.1", true, 2, 3},
        {"-0.29", "0.1", true, -3, -2},
        {"0,3", "0,05", true, 6, 6},
        {"1/3", "1/6", true, 2, 2},
        {"0.5", "1/-4", false, 0, 0}, // a step below 0
        {"2pi", "pi/2", true, 4, 4},
        {"-PI", "pi/2", true, -2, -2},
        {"2.5pi", "pi", true, 2, 3},
        {"0", "pi/2", true, 0, 0},
        {"5", "pi/2", false, 0, 0}, // multiples of pi against a plain number
        {"1", "0", false, 0, 0},
        {"abc", "1", false, 0, 0},
        {"1", "", false, 0, 0},
        {"1.5.2", "1", false, 0, 0},
        {"1000000000000000000", "0.000000001", false, 0, 0}, // past 2^53 steps
        {"1234567890123456789", "1", false, 0, 0},           // 19 digits
    };
    for (const Case& c : cases) {
        long long below = 0, above = 0;
        const bool ok =
            QvCountSteps(QString::fromLatin1(c.value), QString::fromLatin1(c.step), below, above);
        EXPECT_EQ(ok, c.ok) << c.value << " / " << c.step;
        if (ok && c.ok) {
            EXPECT_EQ(below, c.below) << c.value << " / " << c.step;
            EXPECT_EQ(above, c.above) << c.value << " / " << c.step;
        }
    }
}

// The whole steps between two values, and the double nearest a count of
// steps, worked out exactly from the texts.  Expected values from Python's
// fractions: floor and ceiling of (high - low) / step, and
// float(Fraction(count) * Fraction(step)).
TEST(NumberText, StepsBetweenAndStepValues) {
    struct Between {
        const char *low, *high, *step;
        bool ok;
        long long below, above;
    } between[] = {
        {"0", "0.3", "0.05", true, 6, 6}, // 5.999999999999999 in doubles
        {"-0.7", "0.7", "0.1", true, 14, 14},
        {"0.1", "0.29", "0.1", true, 1, 2},
        {"0.5", "0.2", "0.1", true, -3, -3}, // high below low
        {"-pi", "pi", "pi/6", true, 12, 12},
        {"0", "2pi", "pi/2", true, 4, 4},
        {"1", "2pi", "pi/2", false, 0, 0}, // a plain number against pi
        {"0", "1", "-0.1", false, 0, 0},
        // Each part within 10^18, their products past 128 bits.
        {"0.000000000000000001", "999999999999999999", "1/999999999999999999", false, 0, 0},
    };
    for (const Between& c : between) {
        long long below = 0, above = 0;
        const bool ok = QvCountStepsBetween(QString::fromLatin1(c.low), QString::fromLatin1(c.high),
                                            QString::fromLatin1(c.step), below, above);
        EXPECT_EQ(ok, c.ok) << c.low << " .. " << c.high << " by " << c.step;
        if (ok && c.ok) {
            EXPECT_EQ(below, c.below) << c.low << " .. " << c.high << " by " << c.step;
            EXPECT_EQ(above, c.above) << c.low << " .. " << c.high << " by " << c.step;
        }
    }

    struct Value {
        long long count;
        const char* step;
        bool ok;
        double value;
    } values[] = {
        {70, "0.005", true, 0.35}, // 70 * 0.005 is 0.35000000000000003
        {-58, "0,005", true, -0.29},
        {7, "1/3", true, 2.3333333333333335}, // 7 * (1/3) is 2.333333333333333
        {11, "0.7", true, 7.7},
        {3, "pi", false, 0},
        {3, "0", false, 0},
        {9007199254740993, "1", false, 0}, // past 2^53
    };
    for (const Value& c : values) {
        double value = 0;
        EXPECT_EQ(QvStepsValue(c.count, QString::fromLatin1(c.step), value), c.ok)
            << c.count << " x " << c.step;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.count << " x " << c.step;
        }
    }
    EXPECT_EQ(QvShortestText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(QvShortestText(1e-7), QStringLiteral("0.0000001"));
}

// A plus sign before a step changes nothing: "+pi/2" is labelled as "pi/2"
// is, where the labels fell back to the step's decimal digits.  By hand.
TEST(NumberText, AStepWithAPlusSignIsLabelledAsWithout) {
    struct Case {
        const char* step;
        double value;
        long long k;
        const char* label;
    } cases[] = {
        {"+pi/2", std::numbers::pi / 2, 3, "3pi/2"},
        {"+pi/2", std::numbers::pi / 2, -4, "-2pi"},
        {"+pi/2", std::numbers::pi / 2, 1, "pi/2"},
        {"+pi/4", std::numbers::pi / 4, -3, "-3pi/4"},
        {"+pi/4", std::numbers::pi / 4, 2, "pi/2"},
        {"+e/2", std::numbers::e / 2, 2, "e"},
        {"+e/2", std::numbers::e / 2, 3, "3e/2"},
        {"+1/2", 0.5, 3, "3/2"},
        {"+0.5", 0.5, 3, "1.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QvStepLabels(QString::fromLatin1(c.step), c.value).Label(c.k).toStdString(),
                  c.label)
            << c.step << " x " << c.k;
    }
}

// Each axis label is k times the step, worked out from the step's text and
// written as the step is.  Expected values from Python's decimal and
// fractions (Decimal(k) * Decimal(step), Fraction(k) * Fraction(step)).
TEST(NumberText, StepLabelsAreKTimesTheStep) {
    const QString e294 = u'1' + QString(294, u'0');
    struct Case {
        QString step;
        double value; // the step drawn with; 0 for the text's own value
        long long k;
        const char* label;
    } cases[] = {
        // Adding 0.1 up in doubles gave 1000000.4999999999.
        {"0.1", 0, 10000005, "1000000.5"},
        {"0.1", 0, 10000010, "1000001"},
        {"0.1", 0, 100000001, "10000000.1"},
        {"0.1", 0, -1999999999, "-199999999.9"},
        {"0.1", 0, -10000000001, "-1000000000.1"},
        {"0,25", 0, 3, "0.75"},
        {"0.25", 0, 4, "1"},
        {"0.0000000000001", 0, 12345, "0.0000000012345"}, // written as 0 before
        {"2", 0, 0, "0"},
        {"2", 0, 5000000000, "10000000000"},
        // Zeros past the digits a double holds give a power of ten.
        {"1000000000000000000000", 0, 3, "3*10^21"},
        {"0.00000000000000001", 0, 7, "7*10^-17"},
        {"0.00000000000000001", 0, -1, "-10^-17"},
        {e294, 0, 1000000, "10^300"},
        {e294, 0, 1000001, "1.000001*10^300"},
        // A text that does not read as the step drawn with (a graph reads
        // "1e294" as 10^294) is written as that step's decimal.
        {"1e294", 1e294, 1000001, "1.000001*10^300"},
        {"1e-3", 1e-3, 7, "0.007"},
        // Fractions and multiples of pi stay exact, reduced.
        {"1/2", 0, -5, "-5/2"},
        {"1/2", 0, 4, "2"},
        {"1/6", 0, -7, "-7/6"},
        {"1/3", 0, 3000000001, "3000000001/3"},
        {"pi/2", 0, 3, "3pi/2"},
        {"PI/2", 0, -1, "-pi/2"},
        {"pi/2", 0, 2, "pi"},
        {"pi/2", 0, 0, "0"},
    };
    for (const Case& c : cases) {
        const double step = c.value != 0 ? c.value : QvTextToDouble(c.step);
        EXPECT_EQ(QvStepLabels(c.step, step).Label(c.k), QString::fromLatin1(c.label))
            << qPrintable(c.step.left(20)) << " x " << c.k;
    }
}

} // namespace
