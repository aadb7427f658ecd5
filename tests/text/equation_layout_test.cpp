// Layout with round-number metrics: a font of height 60 has descent 12 and
// characters 30 wide, so H = 60, D = 12, A = 30, the script height h = 40,
// R = 36, L = -10, e = 7, half = 30, R2 = 78, low = 47 and RT = 135.
#include "common/test_support.h"
#include "fixed_canvas.h"
#include "text/equation.h"
#include "text/equation_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kX = 500, kY = 1000;

QvLogFont Font60() {
    QvLogFont font;
    font.m_logFont.lfHeight = 60;
    font.m_drawHeight = 60;
    return font;
}

struct Drawn {
    QvEquationExtent extent;
    FixedCanvas canvas;
};

// Drawn at (kX, kY) with the baseline alignment: the cells' bottom line
// y0 is kY + 1 + D.
Drawn Draw(QvEquation& eq, const char* text, int mapMode = MM_TEXT, UINT align = TA_BASELINE) {
    Drawn d{{}, FixedCanvas(mapMode)};
    eq.SetText(QString::fromUtf8(text), &TheEquationOptions());
    QvLogFont font = Font60();
    d.extent = eq.Draw(d.canvas, align, kX, kY, nullptr, &font);
    return d;
}
Drawn Draw(const char* text, int mapMode = MM_TEXT, UINT align = TA_BASELINE) {
    QvEquation eq;
    return Draw(eq, text, mapMode, align);
}
// As a function graph's caption.
Drawn DrawFunction(const char* text) {
    QvFunctionStr f;
    return Draw(f, text);
}

TEST(EquationLayout, EmptyTextMeasuresNothing) {
    FixedCanvas canvas;
    QvEquation eq;
    QvLogFont font = Font60();
    EXPECT_EQ(eq.Measure(canvas, nullptr, &font), QvEquationExtent());
    eq.SetText(QString());
    EXPECT_EQ(eq.Measure(canvas, nullptr, &font), QvEquationExtent());
    EXPECT_TRUE(canvas.texts.empty());
}

TEST(EquationLayout, ScriptIsTwoThirdsHighAndRisesUpThePage) {
    Drawn text = Draw("x^2");
    const InkText* x = text.canvas.Find(QStringLiteral("x"));
    const InkText* two = text.canvas.Find(QStringLiteral("2"));
    ASSERT_TRUE(x && two);
    EXPECT_EQ(x->y, kY + 1 + 12);
    EXPECT_EQ(two->y, x->y - 36); // raised by R = 3H/5
    EXPECT_EQ(two->height, 40);
    EXPECT_EQ(two->x, kX + 30);
    EXPECT_TRUE(x->italic);
    // Scripts add half/2 above and one unit below.
    EXPECT_EQ(text.extent, (QvEquationExtent{13, 50, 75}));

    // Where y grows up the page every height changes sign.
    Drawn up = Draw("x^2", MM_HIMETRIC);
    x = up.canvas.Find(QStringLiteral("x"));
    two = up.canvas.Find(QStringLiteral("2"));
    ASSERT_TRUE(x && two);
    EXPECT_EQ(x->y, kY + 1 - 12);
    EXPECT_EQ(two->y, x->y + 36);
    EXPECT_EQ(up.extent, (QvEquationExtent{-11, 50, -75}));
}

TEST(EquationLayout, VerticalAlignmentPlacesTheCellsBottomLine) {
    // No flags: 48 above the baseline, 12 below.
    EXPECT_EQ(Draw("x", MM_TEXT, TA_TOP).canvas.texts[0].y, kY + 12 + 48);
    EXPECT_EQ(Draw("x", MM_TEXT, TA_BOTTOM).canvas.texts[0].y, kY + 12 + 1 - 12);
    EXPECT_EQ(Draw("x", MM_TEXT, TA_BASELINE).canvas.texts[0].y, kY + 1 + 12);
}

TEST(EquationLayout, MinusIsAnEnDashWithTheOperatorGap) {
    Drawn d = Draw("a-b");
    ASSERT_EQ(d.canvas.texts.size(), 3u);
    EXPECT_EQ(d.canvas.texts[1].text, QStringLiteral("\u2013"));
    // The gap A is split round the sign.
    EXPECT_EQ(d.canvas.texts[1].x, kX + 30 + 15);
    EXPECT_EQ(d.canvas.texts[2].x, kX + 30 + 15 + 30 + 15);
    // A minus with nothing before it belongs to its number.
    Drawn unary = Draw("-3");
    EXPECT_EQ(unary.canvas.texts[0].text, QStringLiteral("\u2013"));
    EXPECT_EQ(unary.canvas.texts[0].x, kX);
    EXPECT_EQ(unary.canvas.texts[1].x, kX + 30);
}

// A minus or a plus-or-minus pasted from a word processor, or ± typed as
// "+-", takes the operator gap a typed '-' or '+' takes, and none where it
// signs a number: y = x² − 4x + 3 pasted showed x² −4x  +  3.
TEST(EquationLayout, PastedMinusAndPlusOrMinusTakeTheOperatorGap) {
    struct Case {
        const char *pasted, *typed;
    } cases[] = {
        {"y = x² − 4x + 3", "y = x² - 4x + 3"},
        {"a−b", "a-b"},
        {"μ ± 2σ", "μ + 2σ"},
        {"mu +- 2si", "mu + 2si"},
        {"(a − b)(a ± b)", "(a - b)(a + b)"},
        {"x = −2", "x = -2"},
        {"x = ±2", "x = +2"},
        {"x = +-2", "x = +2"},
        {"−3", "-3"},
        {"e^(−x)", "e^(-x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        const Drawn pasted = Draw(c.pasted), typed = Draw(c.typed);
        ASSERT_EQ(pasted.canvas.texts.size(), typed.canvas.texts.size());
        for (size_t i = 0; i < pasted.canvas.texts.size(); ++i) {
            EXPECT_EQ(pasted.canvas.texts[i].x, typed.canvas.texts[i].x) << i;
            EXPECT_EQ(pasted.canvas.texts[i].y, typed.canvas.texts[i].y) << i;
        }
        EXPECT_EQ(pasted.extent, typed.extent);
    }
}

// Everything drawn: each text with its place, height and font, each line,
// and the extent.
std::string Ink(const Drawn& d) {
    std::string out;
    for (const InkText& t : d.canvas.texts)
        out += std::to_string(t.x) + ',' + std::to_string(t.y) + ',' + std::to_string(t.height) +
               (t.symbol ? " symbol " : " ") + t.text.toStdString() + " | ";
    for (const InkLine& l : d.canvas.lines) {
        out += "line";
        for (const CPoint& p : l.points)
            out += ' ' + std::to_string(p.x) + ',' + std::to_string(p.y);
        out += " | ";
    }
    return out + std::to_string(d.extent.width) + 'x' + std::to_string(d.extent.height) + ',' +
           std::to_string(d.extent.below);
}

// A dot pasted from a word processor as a product sign (the middle dot,
// the dot operator and the bullet operator) is drawn as the program's own
// product sign, on the line with its gap: in a function's caption as a
// typed '*', a cross or, with dot multiply on, a dot; in an equation box
// always as the dot, since a cross would make a scalar product a vector
// one (a·b).  The middle dot stood raised as a power of what it followed
// (m·a showed m with a dot over it), and took the rest into a fraction's
// bottom (1/2·m·v² showed 1 over 2·m·v²).  Between two digits under the
// point mark it is the raised decimal point, as 2.5 is with that option;
// under the comma mark it is the product (2·5 = 10).
TEST(EquationLayout, APastedProductDotIsDrawnAsTheProductSign) {
    enum Dialect { Function, Equation };
    struct Case {
        Dialect dialect;
        const char *pasted, *typed;
    } cases[] = {
        {Function, "y=x·cos x", "y=x*cos x"},
        {Function, "y=x·x", "y=x*x"},
        {Function, "y=x·2", "y=x*2"},
        {Function, "y=(x+1)·(x-1)", "y=(x+1)*(x-1)"},
        {Function, "y=3x·sin(x)", "y=3x*sin(x)"},
        {Function, "y=x⋅cos x", "y=x*cos x"},
        {Function, "y=x∙cos x", "y=x*cos x"},
        {Equation, "F = m·a", "F = m*a"},
        {Equation, "E = 1/2·m·v^2", "E = 1/2*m*v^2"},
        {Equation, "a·b = |a||b|cos th", "a*b = |a||b|cos th"},
        {Equation, "n·(n + 1)/2", "n*(n + 1)/2"},
        {Equation, "sin x·cos x", "sin x*cos x"},
        {Equation, "W = F⋅s", "W = F*s"},
        {Equation, "W = F∙s", "W = F*s"},
    };
    QvEquationOptions& options = TheEquationOptions();
    const QvEquationOptions saved = options;
    const auto draw = [](Dialect dialect, const char* text) {
        QvEquation eq;
        QvFunctionStr f;
        return Ink(Draw(dialect == Function ? f : eq, text));
    };
    for (const WORD dot : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pasted) + (dot ? " (dot multiply)" : ""));
            options.m_dotMultiply = dot;
            const std::string pasted = draw(c.dialect, c.pasted);
            options.m_dotMultiply = c.dialect == Equation ? 1 : dot;
            EXPECT_EQ(pasted, draw(c.dialect, c.typed));
        }
    }
    // The decimal point, as the option raises a typed one.
    options = saved;
    const std::string fivePast = draw(Equation, "2·5 + x"), functionPast = draw(Function, "y=2·5x");
    options.m_raiseDecimal = 1;
    EXPECT_EQ(fivePast, draw(Equation, "2.5 + x"));
    EXPECT_EQ(functionPast, draw(Function, "y=2.5x"));
    options = saved;
    {
        const LocaleDecimalMark comma(',');
        EXPECT_EQ(draw(Function, "y=2·5x"), draw(Function, "y=2*5x"));
        const std::string equation = draw(Equation, "2·5 = 10");
        TheEquationOptions().m_dotMultiply = 1;
        EXPECT_EQ(equation, draw(Equation, "2*5 = 10"));
    }
    options = saved;
}

TEST(EquationLayout, FractionRowsAndBar) {
    Drawn d = Draw("ab/c");
    const int y0 = kY + 13;
    const InkText* a = d.canvas.Find(QStringLiteral("a"));
    const InkText* c = d.canvas.Find(QStringLiteral("c"));
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a->y, y0 - 30);            // upper row at y0 - half
    EXPECT_EQ(c->y, y0 + 47);            // lower row at y0 + low
    EXPECT_EQ(c->x, kX + (60 - 30) / 2); // the narrower row is centred
    ASSERT_EQ(d.canvas.lines.size(), 1u);
    const std::vector<CPoint>& bar = d.canvas.lines[0].points;
    EXPECT_EQ(bar[0], CPoint(kX, y0 - 30));
    EXPECT_EQ(bar[1], CPoint(kX + 60, y0 - 30));
    // A fraction adds low below and half above.
    EXPECT_EQ(d.extent, (QvEquationExtent{12 + 47 + 1, 60, 48 + 30 + 12 + 47}));

    // A stacked list has rows and no bar.
    Drawn list = Draw("3,4");
    EXPECT_EQ(list.canvas.Find(QStringLiteral("4"))->y, y0 + 47);
    EXPECT_TRUE(list.canvas.lines.empty());
}

// What a text with one fraction shows, read left to right without blanks:
// "line | top | bottom", the line being what stands before the fraction on
// the baseline.  Anything drawn elsewhere is added after a fourth bar.
std::string Rows(const Drawn& d) {
    const int y0 = kY + 13;
    std::vector<const InkText*> shown;
    for (const InkText& t : d.canvas.texts)
        if (t.text.trimmed() != QString())
            shown.push_back(&t);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const InkText* a, const InkText* b) { return a->x < b->x; });
    std::string rows[4];
    for (const InkText* t : shown) {
        const int row = t->y == y0 ? 0 : t->y == y0 - 30 ? 1 : t->y == y0 + 47 ? 2 : 3;
        rows[row] += t->text.toStdString();
    }
    std::string out = rows[0] + " | " + rows[1] + " | " + rows[2];
    return rows[3].empty() ? out : out + " | " + rows[3];
}

// A fraction in a top row is written on that row with its slash, as one
// in a bottom row is; a quoted word is a fraction's top or bottom, as the
// word in brackets is.  Each text is one fraction with one bar, as wide as
// its wider row.
TEST(EquationLayout, WhatAFractionTakesAsItsRows) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"(1/2)/3", " | 1/2 | 3"},
        {"(3/4)/2", " | 3/4 | 2"},
        {"(2/3)/(4/5)", " | 2/3 | 4/5"},
        {"(1 + 1/2)/3", " | 1+1/2 | 3"},
        {"((1/2)/3)/4", " | (1/2)/3 | 4"},
        {"1/2/3", " | 1/2 | 3"}, // read as (1/2)/3
        {"\"distance\"/\"time\"", " | distance | time"},
        {"\"d\"/\"t\"", " | d | t"},
        {"\"speed\" = \"distance\"/\"time\"", "speed= | distance | time"},
        {"(x + 1)/\"2\"", " | x+1 | 2"},
        // As they were.
        {"(a + b)/(c/d)", " | a+b | c/d"},
        {"1/(2/3)", " | 1 | 2/3"},
        {"(\"distance\")/(\"time\")", " | distance | time"},
    };
    const int y0 = kY + 13;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = Draw(c.text);
        EXPECT_EQ(Rows(d), c.rows);
        // The bar spans the wider row: each character is 30 wide.
        int left = INT_MAX, right = INT_MIN;
        for (const InkText& t : d.canvas.texts) {
            if (t.y == y0 - 30 || t.y == y0 + 47) {
                left = std::min(left, t.x);
                right = std::max(right, t.x + 30 * int(t.text.size()));
            }
        }
        EXPECT_EQ(d.canvas.lines.size(), 1u);
        if (!d.canvas.lines.empty()) {
            EXPECT_EQ(d.canvas.lines[0].points,
                      (std::vector<CPoint>{CPoint(left, y0 - 30), CPoint(right, y0 - 30)}));
        }
    }
}

// A bracket raised to a power is the numerator whole, as x^2 is in x^2/9:
// its brackets, what they hold and the power all stand above the bar,
// which starts at the bracket.  A fraction in the bracket stays on that
// row, as in any other top.
TEST(EquationLayout, ABracketRaisedToAPowerIsAWholeNumerator) {
    for (const char* text :
         {"(x)^2/9", "(12)^2/9", "(x+1)^2/9", "(1/2)^2/9", "(x - 1/2)^2/9", "(a/b)^n/9"}) {
        SCOPED_TRACE(text);
        const Drawn d = Draw(text);
        ASSERT_EQ(d.canvas.lines.size(), 1u);
        const std::vector<CPoint>& bar = d.canvas.lines[0].points;
        const InkText* open = d.canvas.Find(QStringLiteral("("));
        const InkText* nine = d.canvas.Find(QStringLiteral("9"));
        ASSERT_TRUE(open && nine);
        EXPECT_EQ(bar[0].x, open->x);
        for (const InkText& t : d.canvas.texts)
            EXPECT_EQ(t.y > bar[0].y, &t == nine) << t.text.toStdString();
    }
}

// Texts read left to right without blanks, a minus as '-'; a run of
// script-size cells is written in braces after '^' where it stands above
// the full-size cell before it and after '_' where it stands below.
std::string Read(std::vector<const InkText*> shown) {
    std::stable_sort(shown.begin(), shown.end(),
                     [](const InkText* a, const InkText* b) { return a->x < b->x; });
    std::string out;
    int baseline = 0;
    char script = 0;
    for (const InkText* t : shown) {
        if (t->text.trimmed().isEmpty())
            continue;
        char now = 0;
        if (t->height >= 60)
            baseline = t->y;
        else
            now = t->y < baseline ? '^' : t->y > baseline ? '_' : 0;
        if (now != script && script)
            out += '}';
        if (now != script && now)
            out += std::string(1, now) + '{';
        script = now;
        out += t->text == QStringLiteral("\u2013") ? std::string("-") : t->text.toStdString();
    }
    return script ? out + '}' : out;
}

std::string Read(const Drawn& d) {
    std::vector<const InkText*> shown;
    for (const InkText& t : d.canvas.texts)
        shown.push_back(&t);
    return Read(shown);
}

// A text with one fraction bar (at y0 - half) read as "line | top |
// bottom": what stands within the bar's width with its whole cell over the
// bar, or under it; anything within it that reaches across the bar is
// added after a fourth bar.
std::string ReadFraction(const Drawn& d) {
    const int y0 = kY + 13;
    std::vector<std::vector<CPoint>> bars;
    for (const InkLine& l : d.canvas.lines)
        if (l.points.size() == 2 && l.points[0].y == y0 - 30 && l.points[1].y == y0 - 30)
            bars.push_back(l.points);
    if (bars.size() != 1)
        return std::to_string(bars.size()) + " bars";
    const int left = bars[0][0].x, right = bars[0][1].x, bar = y0 - 30;
    std::vector<const InkText*> rows[4];
    for (const InkText& t : d.canvas.texts) {
        const bool within = t.x >= left && t.x < right;
        rows[!within ? 0 : t.y <= bar ? 1 : t.y - t.height >= bar ? 2 : 3].push_back(&t);
    }
    std::string out = Read(rows[0]) + " | " + Read(rows[1]) + " | " + Read(rows[2]);
    return rows[3].empty() ? out : out + " | " + Read(rows[3]);
}

// A power with a bracketed exponent is a fraction's top or bottom whole
// with its base, and a bracket or a quoted word with its power is a whole
// bottom, as it is a whole top; a name with its subscript is a whole top or
// bottom, and its lowered cells in a top row stay over the bar.
TEST(EquationLayout, PowersAndSubscriptsBesideASlashStayWithTheirBase) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"x^(n + 1)/(n + 1)", " | x^{n+1} | n+1"},
        {"2^(x+1)/3", " | 2^{x+1} | 3"},
        {"e^(x + 1)/2", " | e^{x+1} | 2"},
        {"x^(2)/9", " | x^{2} | 9"},
        {"(1/2)^(x+1)/3", " | (1/2)^{x+1} | 3"},
        {"3/2^(x+1)", " | 3 | 2^{x+1}"},
        {"(a - b)^2/(a + b)^2", " | (a-b)^{2} | (a+b)^{2}"},
        {"(x^2 + 1)/(x - 1)^2", " | x^{2}+1 | (x-1)^{2}"},
        {"9/(x)^2", " | 9 | (x)^{2}"},
        {"y=9/(x + 1)^2", "y= | 9 | (x+1)^{2}"},
        {"\"N\"/\"m\"^2", " | N | m^{2}"},
        {"p = 101 325 \"N\"/\"m\"^2", "p=101325 | N | m^{2}"},
        {"1 \"m\"/\"s\"^2", "1 | m | s^{2}"},
        {"S\\xy/S\\xx", " | S_{xy} | S_{xx}"},
        {"r = S\\xy/sqrt(S\\xx S\\yy)", "r= | S_{xy} | S_{xx}S_{yy}"},
        {"r = S\\xy/sqrt(S\\xxS\\yy)", "r= | S_{xy} | S_{xx}S_{yy}"},
        // As they were.
        {"(x+1)^2/9", " | (x+1)^{2} | 9"},
        {"(2^x)/3", " | 2^{x} | 3"},
        {"x^2/9", " | x^{2} | 9"},
        {"1/x^2", " | 1 | x^{2}"},
        {"\"distance\"/\"time\"", " | distance | time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFraction(Draw(c.text)), c.rows);
    }
}

// A sum in a fraction's top or bottom row is drawn in that row at the
// row's size, with its limits beside it, all over or under the one bar.
TEST(EquationLayout, ASumInAFractionBelongsToItsRow) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"x_ = (sgma fx)/(sgma f)", "x= | Sfx | Sf"},
        {"b = (sgma xy - n x_ y_)/(sgma x^2 - n x_^2)", "b= | Sxy-nxy | Sx^{2}-nx^{2}"},
        {"S\\xx = sgma x^2 - (sgma x)^2/n", "S_{xx}=Sx^{2}- | (Sx)^{2} | n"},
        {"(product x)/n", " | Px | n"},
        // The limits stand one over the other from the sign's right: read
        // by x, their cells interleave.
        {"(sgma(i=1,n) x\\i)/n", " | S_{i}^{n}_{=1}x_{i} | n"},
        {"1/(sgma(k=1,3) k)", " | 1 | S_{k}^{3}_{=1}k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = Draw(c.text);
        EXPECT_EQ(ReadFraction(d), c.rows);
        // The row's signs are its size; one on the main line is twice it.
        for (const InkText& t : d.canvas.texts) {
            if (t.symbol && (t.text == QStringLiteral("S") || t.text == QStringLiteral("P"))) {
                EXPECT_EQ(t.height, t.y == kY + 13 + 35 ? 120 : 60);
            }
        }
    }
}

// A power after a function's bracketed argument squares its value, and the
// caption keeps the brackets it squares: cos(x)^2 shows cos(x)², unlike
// cos(x^2), which shows cos x² as sin(x) shows sin x.  A raised run ends
// before a function's name.
TEST(EquationLayout, WhatAPowerBesideAFunctionRaises) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"y=cos(x)^2", "y=cos(x)^{2}"},
        {"y=sin(x)^2", "y=sin(x)^{2}"},
        {"y=tan(x)^2", "y=tan(x)^{2}"},
        {"y=ln(x)^2", "y=ln(x)^{2}"},
        {"y=log(x)^2", "y=log(x)^{2}"},
        {"y=x^2sin(x)", "y=x^{2}sinx"},
        {"y=e^xcos x", "y=e^{x}cosx"},
        {"y=3x^2e^-x", "y=3x^{2}e^{-x}"},
        {"y=x^2e^x", "y=x^{2}e^{x}"},
        {"y=2^3*x", "y=2^{3}\u00b4x"},
        {"y=x^2*sin(x)", "y=x^{2}\u00b4sinx"},
        // The inverse sine of x, as it draws.
        {"y=sin^-1x", "y=sin^{-1}x"},
        // As they were.
        {"y=cos(x^2)", "y=cosx^{2}"},
        {"y=sin x", "y=sinx"},
        {"y=sin(x)", "y=sinx"},
        {"y=sin^2 x", "y=sin^{2}x"},
        {"y=e^2x", "y=e^{2x}"},
        {"y=e^-2x", "y=e^{-2x}"},
        {"y=2^x+1", "y=2^{x}+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(DrawFunction(c.text)), c.shown);
    }
}

// A signed power is raised as the same power without its sign: a bracket
// group (its brackets shown), a function with its argument, or the run
// after the minus; beside a slash it is a whole top or bottom with its base,
// as an absolute value is.
TEST(EquationLayout, ASignedPowerIsRaisedWhole) {
    struct Case {
        const char* text;
        const char* shown;
    } lines[] = {
        {"y=e^-(x+1)+1", "y=e^{-(x+1)}+1"},
        {"y=2^-(x+1)", "y=2^{-(x+1)}"},
        {"y=e^-sin(x)+1", "y=e^{-sinx}+1"},
        {"y=e^sin(x)+1", "y=e^{sinx}+1"},
        {"y=e^-sin x", "y=e^{-sinx}"},
        // Spaced.
        {"y=e^ -x", "y=e^{-x}"},
        {"y=e^- (x+1)", "y=e^{-(x+1)}"},
        {"y=e^ sin x", "y=e^{sinx}"},
        {"y=e^ (x+1)", "y=e^{x+1}"},
        // As they were.
        {"y=e^-x sin(x)", "y=e^{-x}sinx"},
        {"y=20+80e^-0.1x", "y=20+80e^{-0.1x}"},
    };
    for (const Case& c : lines) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(DrawFunction(c.text)), c.shown);
    }
    const Case fractions[] = {
        {"y=e^-x/10", "y= | e^{-x} | 10"},
        {"y=x^-1/2", "y= | x^{-1} | 2"},
        {"y=1/(x+1)^-2", "y= | 1 | (x+1)^{-2}"},
        {"y=10^-2/x^2", "y= | 10^{-2} | x^{2}"},
        {"y=2/sin(x)^-1", "y= | 2 | sin(x)^{-1}"},
        {"y=e^-(x+1)/2", "y= | e^{-(x+1)} | 2"},
        {"y=e^ - x/10", "y= | e^{-x} | 10"},
        {"y=1/(x+1)^ -2", "y= | 1 | (x+1)^{-2}"},
        {"y=1/|x|", "y= | 1 | \u00e7x\u00e7"},
        {"y=|x|/x", "y= | \u00e7x\u00e7 | x"},
        {"y=|x-1|/2", "y= | \u00e7x-1\u00e7 | 2"},
        // As they were.
        {"y=e^x/10", "y= | e^{x} | 10"},
        {"y=1/(x+1)^2", "y= | 1 | (x+1)^{2}"},
    };
    for (const Case& c : fractions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFraction(DrawFunction(c.text)), c.shown);
    }
    EXPECT_EQ(ReadFraction(Draw("10^-3/(a + b)^2")), " | 10^{-3} | (a+b)^{2}");
    EXPECT_EQ(ReadFraction(Draw("|a - b|/2")), " | \u00e7a-b\u00e7 | 2");
}

// A power of a power stands on the power: 2^x^-1 shows the -1 over the x,
// smaller, as it is read (2 to the 1/x), not 2 to the x - 1.
TEST(EquationLayout, APowerOfAPowerStandsOnIt) {
    // Each draws 2 to the power x^(...), so what follows the second caret
    // stands above the x and smaller.
    struct Case {
        const char* text;
        std::vector<const char*> above;
    } cases[] = {
        {"y=2^x^-1", {"\u2013", "1"}},
        {"y=2^x^(x+1)", {"+", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = DrawFunction(c.text);
        const InkText* x = d.canvas.Find(QStringLiteral("x"));
        ASSERT_TRUE(x);
        for (const char* shown : c.above) {
            SCOPED_TRACE(shown);
            const InkText* t = d.canvas.Find(QString::fromUtf8(shown));
            ASSERT_TRUE(t);
            EXPECT_LT(t->y, x->y);
            EXPECT_LT(t->height, x->height);
        }
    }
}

// A bracket raised and powered again shows its brackets, with its power a
// level above them and smaller, as e^(-(x-1)^2) typed with its outer
// brackets shows: e^(x-1)^2 is e to the (x-1)^2, not e to the x-12.
TEST(EquationLayout, ARaisedBracketWithAPowerOfItsOwnShowsBoth) {
    struct Case {
        const char* text;
        bool function;
    } cases[] = {
        {"y=e^(x-1)^2", true},
        {"y=e^-(x-1)^2", true},
        {"y=2^(x+1)^2", true},
        {"y=e^(x-1)2", true},
        {"y=3e^-(x+2)^2/2", true},
        {"e^-(x - mu)^2", false},
        {"f(x) = 1/(si sqrt(2pi)) e^-(x - mu)^2/(2si^2)", false},
        // As it was.
        {"y=e^(-(x-1)^2)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = c.function ? DrawFunction(c.text) : Draw(c.text);
        // The raised bracket pair, and what stands right of it, on its line
        // or above it.
        const InkText *open = nullptr, *close = nullptr, *power = nullptr;
        for (const InkText& t : d.canvas.texts) {
            if (t.height < 60 && t.text == QStringLiteral("(") && !open)
                open = &t;
            if (t.height < 60 && t.text == QStringLiteral(")"))
                close = &t;
        }
        if (!open || !close) {
            ADD_FAILURE() << "no raised bracket pair shown";
            continue;
        }
        for (const InkText& t : d.canvas.texts) {
            if (t.x > close->x && t.y <= close->y && !t.text.trimmed().isEmpty() &&
                (!power || t.x < power->x))
                power = &t;
        }
        if (!power) {
            ADD_FAILURE() << "nothing right of the bracket";
            continue;
        }
        EXPECT_EQ(power->text, QStringLiteral("2"));
        EXPECT_EQ(open->y, close->y);
        EXPECT_LT(power->y, close->y);
        EXPECT_LT(power->height, close->height);
    }
}

// A raised bracket round a fraction encloses it as one on the line does,
// at the raised size: the opening bracket's pieces reach from the top of
// the fraction's upper row to the bottom of its lower row, and the power
// stands right of the closing bracket and above its bottom.  They were one
// row high, so that e^-(x/2)^2 read e^(-x/(2)^2).
TEST(EquationLayout, ARaisedBracketRoundAFractionEnclosesIt) {
    struct Case {
        const char* text;
        bool function;
        const char *top, *bottom; // a cell of each row of the fraction
        bool raised;
    } cases[] = {
        {"y=e^-(x/2)^2", true, "x", "2", true},
        {"y=e^(x/2)^2", true, "x", "2", true},
        {"y=2^(x/3)^2", true, "x", "3", true},
        {"y=e^(-(x/2)^2)", true, "x", "2", true},
        {"y=e^-((x-1)/2)^2", true, "x", "2", true},
        {"e^(-1/2((x - mu)/si)^2)", false, "x", "s", true},
        // As on the line.
        {"y=(x/2)^2", true, "x", "2", false},
    };
    const QString pieces = QString::fromLatin1("\xE6\xE7\xE8"); // an opening bracket's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = c.function ? DrawFunction(c.text) : Draw(c.text);
        const InkText* top = d.canvas.Find(QString::fromLatin1(c.top));
        const InkText* bottom = d.canvas.Find(QString::fromLatin1(c.bottom));
        ASSERT_TRUE(top && bottom);
        int inkTop = INT_MAX, inkBottom = INT_MIN, height = 0;
        for (const InkText& t : d.canvas.texts) {
            if (t.symbol && t.text.size() == 1 && pieces.contains(t.text[0])) {
                inkTop = std::min(inkTop, t.y - t.height);
                inkBottom = std::max(inkBottom, t.y);
                height = t.height;
            }
        }
        if (height == 0) {
            ADD_FAILURE() << "no tall bracket drawn";
            continue;
        }
        EXPECT_EQ(height < 60, c.raised);
        EXPECT_LE(inkTop, top->y - top->height);
        EXPECT_GE(inkBottom, bottom->y);
        // The power: the last text drawn.
        const InkText& power = d.canvas.texts.back();
        EXPECT_EQ(power.text, QStringLiteral("2"));
        EXPECT_LT(power.y, inkBottom);
    }
}

// A sign after a tall closing bracket is an operator, with its gap, as
// after a bracket one row high: (x/2)+1 showed +1 against the bracket, as
// the sign of a number.
TEST(EquationLayout, ASignAfterATallBracketTakesItsGap) {
    for (const char* text : {"(x/2)+1", "y=3e^-(x/2)+1", "(x/2) - 1"}) {
        SCOPED_TRACE(text);
        const Drawn d = Draw(text);
        const InkText* close = nullptr;
        for (const InkText& t : d.canvas.texts)
            if (t.symbol && t.text == QString::fromLatin1("\xF8"))
                close = &t;
        const InkText* sign = d.canvas.Find(QStringLiteral("+"));
        if (!sign)
            sign = d.canvas.Find(QStringLiteral("\u2013"));
        ASSERT_TRUE(close && sign);
        // Half the gap A = 30 before the sign, after the bracket's width.
        EXPECT_GE(sign->x, close->x + close->height / 2 + 15);
    }
}

// An absolute value that starts a power is raised whole, bars and all,
// whatever it holds, as |x| is: e^-|x/2|^2 showed one bar small and high,
// the other full size on the line, and e^|x-1| a bar on each.  A Greek
// letter raised to the highest level stays a Greek letter.
TEST(EquationLayout, ARaisedAbsoluteValueIsRaisedWhole) {
    struct Case {
        const char* text;
        bool function;
    } cases[] = {
        {"y=e^-|x/2|^2", true},
        {"y=e^|x-1|", true},
        {"y=e^-|x - 1|+1", true},
        {"e^-|x - mu|^2", false},
        {"y=2^|2x+1|", true},
        // As it was.
        {"y=e^-|x|^2", true},
    };
    const QString bar = QString::fromLatin1("\xE7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = c.function ? DrawFunction(c.text) : Draw(c.text);
        std::vector<const InkText*> bars;
        for (const InkText& t : d.canvas.texts)
            if (t.symbol && t.text == bar)
                bars.push_back(&t);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0]->y, bars[1]->y);
        EXPECT_EQ(bars[0]->height, bars[1]->height);
        EXPECT_LT(bars[0]->height, 60);
        // What they hold is raised with them.
        for (const InkText& t : d.canvas.texts) {
            if (t.x > bars[0]->x && t.x < bars[1]->x) {
                EXPECT_LT(t.height, 60) << t.text.toStdString();
            }
        }
    }
    const Drawn third = Draw("e^x^y^al");
    const InkText* alpha = third.canvas.Find(QStringLiteral("a"));
    ASSERT_TRUE(alpha);
    EXPECT_TRUE(alpha->symbol);
}

// Blanks round a caret or a slash change nothing: a caption shows the power
// and the fraction it shows without them, where it showed e beside x over
// 2 and 10 beside (1 + x).  In an equation " / " stays the division sign.
TEST(EquationLayout, BlanksRoundACaretOrASlashChangeNothing) {
    struct Case {
        const char *spaced, *compact;
    } cases[] = {
        {"y = e ^ x/2", "y = e^x/2"},
        {"y = x ^ 2/10", "y = x^2/10"},
        {"y = (x + 1) ^ 2/2", "y = (x + 1)^2/2"},
        {"y = 10 / (1 + x)", "y = 10/(1 + x)"},
        {"y = x / 4", "y = x/4"},
        {"y = x/ 4", "y = x/4"},
        {"y = x /4", "y = x/4"},
        {"y = e ^x", "y = e^x"},
        {"y = 100 * 0.5 ^ x/10", "y = 100 * 0.5^x/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spaced);
        const Drawn spaced = DrawFunction(c.spaced), compact = DrawFunction(c.compact);
        EXPECT_EQ(Read(spaced), Read(compact));
        EXPECT_EQ(ReadFraction(spaced), ReadFraction(compact));
        EXPECT_EQ(spaced.extent, compact.extent);
    }
    EXPECT_EQ(ReadFraction(Draw("x ^ 2 /4")), ReadFraction(Draw("x^2/4")));
    EXPECT_EQ(Read(Draw("a / b")), "a\u00b8b");
}

// A Greek letter, a root sign or a minus typed as the character itself is a
// top or a bottom, as its typed name is ("si/sqrt n", "pi/2"): pasted from a
// word processor, SE = σ/√n showed σ√n with no bar.
TEST(EquationLayout, TypedGreekLettersRootsAndMinusesStandOverAndUnderTheBar) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"SE = σ/√n", "SE= | σ | √n"},   {"x = π/2", "x= | π | 2"},
        {"y = 2/π", "y= | 2 | π"},       {"z = (x − μ)/σ", "z= | x−μ | σ"},
        {"√(x + 1)/2", " | √(x+1) | 2"}, {"1/√(2π)", " | 1 | √(2π)"},
        {"e^−x/2", " | e^{−x} | 2"},     {"Σx/n", " | Σx | n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QvEquation eq;
        Drawn d{{}, FixedCanvas()};
        eq.SetText(QString::fromUtf8(c.text), &TheEquationOptions());
        QvLogFont font = Font60();
        d.extent = eq.Draw(d.canvas, TA_BASELINE, kX, kY, nullptr, &font);
        EXPECT_EQ(ReadFraction(d), c.rows);
    }
}

// A minus, a plus-or-minus or a cross pasted from a word processor keeps a
// function's typed brackets as '-' does: sin(x − 1) reads as sin(x - 1),
// where it showed sin x − 1, which reads (sin x) − 1.
TEST(EquationLayout, PastedSignsKeepAFunctionsBrackets) {
    struct Case {
        const char *text, *shown;
    } cases[] = {
        {"sin(x − 1)", "sin(x−1)"},
        {"ln(x − 1)", "ln(x−1)"},
        {"cos(2x − π)", "cos(2x−π)"},
        {"sin(90° − θ) = cos θ", "sin(90°−θ)=cosθ"},
        {"sin(A − B) = sin A cos B − cos A sin B", "sin(A−B)=sinAcosB−cosAsinB"},
        {"cos(A ± B)", "cos(A±B)"},
        {"cos(A +- B)", "cos(A±B)"}, // typed on the keyboard
        {"sin(2 × x)", "sin(2×x)"},
        // As they were.
        {"sin(x - 1)", "sin(x-1)"},
        {"sin(x) + cos(x)", "sinx+cosx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(Draw(c.text)), c.shown);
    }
}

// A raised or lowered digit pasted from a word processor (², ³, ₁) stays
// with what it follows, over or under the bar, as ^2 and \1 do: v²/r
// showed v² beside a bar with nothing over it, and m/s² the ² beside the
// bar, so that it read m₂ over s.
TEST(EquationLayout, PastedScriptsBesideASlashStayWithTheirBase) {
    struct Case {
        const char *text, *rows;
    } cases[] = {
        {"a = v²/r", "a= | v² | r"},
        {"F = mv²/r", "F= | mv² | r"},
        {"E = p²/(2m)", "E= | p² | 2m"},
        {"(a + b)²/2", " | (a+b)² | 2"},
        {"x²/4", " | x² | 4"},
        {"σ² = Σ(x − μ)²/N", "σ²=Σ | (x−μ)² | N"},
        {"x₂/t", " | x₂ | t"},
        {"m₁/m₂", " | m₁ | m₂"},
        {"a = 9.8 m/s²", "a=9.8 | m | s²"},
        {"1/r²", " | 1 | r²"},
        {"kg/m³", " | kg | m³"},
        {"F = kq₁q₂/r²", "F= | kq₁q₂ | r²"},
        // As they were.
        {"a = v^2/r", "a= | v^{2} | r"},
        {"m/s^2", " | m | s^{2}"},
        {"a\\1/b", " | a_{1} | b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFraction(Draw(c.text)), c.rows);
    }
    // A typed ³ is a digit, set close to what it follows: no operator gap.
    const Drawn cube = Draw("x³");
    ASSERT_EQ(cube.canvas.texts.size(), 2u);
    EXPECT_EQ(cube.canvas.texts[1].x, kX + 30);
    // A sign after it takes its gap, as one after ² does: x³ + 1 set the +
    // close to the ³, as the sign of a number.
    const auto signAfterScript = [](const char* text) {
        const Drawn d = Draw(text);
        const InkText* sign = d.canvas.Find(QStringLiteral("+"));
        EXPECT_TRUE(sign && d.canvas.texts.size() > 1u);
        return sign ? sign->x - d.canvas.texts[1].x : 0;
    };
    const int squared = signAfterScript("x² + 1");
    for (const char* text : {"x³ + 1", "x¹ + 1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(signAfterScript(text), squared);
    }
}

// A factorial, a prime, a percent or a bar mark stays with the letter,
// digit or bracket it follows, over or under the bar: n!/(n - r)! showed n!
// on the line, a bar with nothing over it, and a stray ! after it, and
// x^n/n! the factorial of the whole fraction.
TEST(EquationLayout, AMarkBesideASlashStaysWithWhatItMarks) {
    struct Case {
        const char *text, *rows;
    } cases[] = {
        {"nPr = n!/(n - r)!", "nPr= | n! | (n-r)!"},
        {"nCr = n!/(r!(n - r)!)", "nCr= | n! | r!(n-r)!"},
        {"5!/3! = 20", "=20 | 5! | 3!"},
        {"x'/y'", " | x' | y'"},
        {"f''/2", " | f'' | 2"},
        {"x_/n", " | x | n"},
        {"20%/4", " | 20% | 4"},
        {"x^n/n!", " | x^{n} | n!"},
        {"P(X = r) = e^(-la)la^r/r!", "P(X=r)=e^{-l} | l^{r} | r!"},
        {"(n + 1)!/n!", " | (n+1)! | n!"},
        // A hat as a bar: p^^q^^/n showed pq on the line, and n/p^^ a hat
        // over a bracket after the fraction.
        {"p^^q^^/n", " | pq | n"},
        {"n/p^^", " | n | p"},
        // The marks pasted from a word processor: a prime, and a bar or hat
        // that combines with its letter (drawn as a stroke over it).
        {"f′/g′", " | f′ | g′"},
        {"x̄/n", " | x | n"},
        {"p̂q̂/n", " | pq | n"},
        // As they were.
        {"(n!)/((n - r)!)", " | n! | (n-r)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFraction(Draw(c.text)), c.rows);
    }
    // The bar mark is drawn over its letter, in the top row.
    const Drawn mean = Draw("x_/n");
    const InkText* x = mean.canvas.Find(QStringLiteral("x"));
    ASSERT_TRUE(x);
    bool over = false;
    for (const InkLine& l : mean.canvas.lines)
        over = over || (l.points.front().x == x->x && l.points.front().y == x->y - 60);
    EXPECT_TRUE(over);
    // In a sum's term, the factorial stays under the bar.
    const Drawn sum = Draw("e^x = sgma(n=0;inf) x^n/n!");
    const InkText* bang = sum.canvas.Find(QStringLiteral("!"));
    ASSERT_TRUE(bang && !sum.canvas.lines.empty());
    const std::vector<CPoint>& bar = sum.canvas.lines.back().points;
    EXPECT_LT(bang->x, bar[1].x);
    EXPECT_GT(bang->y, bar[0].y);
}

// A subscript inside a power stands right of its raised letter, a little
// below it and no larger, as one on the line does: in k = Ae^(-E\a/RT) the a
// was drawn over the T of the bottom row, and e^(x\1) read e₁ to the x.
TEST(EquationLayout, ASubscriptInAPowerStandsBelowItsLetter) {
    struct Case {
        const char *text, *letter, *subscript;
    } cases[] = {
        {"x^(a\\1/b)", "a", "1"},
        {"x^(a/b\\1)", "b", "1"},
        {"k = Ae^(-E\\a/RT)", "E", "a"},
        {"e^(x\\1)", "x", "1"},
        {"N = N\\0 e^(-la\\1 t)", "l", "1"},
        {"2^x^(a\\1)", "a", "1"},
        // As it was.
        {"a\\1/b", "a", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = Draw(c.text);
        const InkText* letter = d.canvas.Find(QString::fromLatin1(c.letter));
        const InkText* subscript = d.canvas.Find(QString::fromLatin1(c.subscript));
        ASSERT_TRUE(letter && subscript);
        EXPECT_EQ(subscript->x, letter->x + letter->height / 2);
        EXPECT_GT(subscript->y, letter->y);
        EXPECT_LT(subscript->y - letter->y, letter->height / 4);
        // A size smaller, where there is a smaller size.
        EXPECT_LE(subscript->height, letter->height);
    }
}

// A raised sign ends its power at a blank unless a power follows it, and an
// arrow or another operator is no power: in 2e^- -> Cu the arrow stands on
// the line, full size, as in a^2 -> b, where it was raised with the sign.
TEST(EquationLayout, AnArrowAfterARaisedSignStaysOnTheLine) {
    // The first Symbol text drawn that reads `mark`.
    const auto find = [](const Drawn& d, const QString& mark) -> const InkText* {
        for (const InkText& t : d.canvas.texts)
            if (t.symbol && t.text == mark)
                return &t;
        return nullptr;
    };
    const QString arrow = QStringLiteral("\u00ae"), atLeast = QStringLiteral("\u00b3");
    const Drawn line = Draw("a^2 -> b");
    const InkText* onLine = find(line, arrow);
    ASSERT_TRUE(onLine);
    ASSERT_EQ(onLine->height, 60);
    struct Case {
        const char* text;
        QString mark;
    } cases[] = {
        {"2e^- -> Cu", arrow},
        {"x^- -> y", arrow},
        {"Cu^2+ + 2e^- -> Cu", arrow},
        {"H^+ + OH^- -> H\\2O", arrow},
        {"a^2->b", arrow},
        {"2e^-->Cu", arrow},
        {"x^2>=0", atLeast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The drawing outlives the texts read from it.
        const Drawn drawn = Draw(c.text);
        const InkText* shown = find(drawn, c.mark);
        if (!shown) {
            ADD_FAILURE() << "no sign drawn";
            continue;
        }
        EXPECT_EQ(shown->height, onLine->height);
        EXPECT_EQ(shown->y, onLine->y);
    }
    // What follows the blank is raised where it is a power.
    EXPECT_EQ(Read(Draw("y = e^- x + 1")), "y=e^{-x}+1");
    EXPECT_EQ(Read(Draw("2^x^- 1")), Read(Draw("2^x^-1")));
}

// A fraction raised in a power has its bar and bottom where they are with a
// digit or a letter in its bottom, whatever starts the bottom: a Greek
// letter, pi, a root.
TEST(EquationLayout, ARaisedFractionStandsAsHighWhateverStartsItsBottom) {
    // The bars of a drawing, top to bottom, and where its bottom row stands.
    auto bars = [](const Drawn& d) {
        std::vector<int> ys;
        for (const InkLine& l : d.canvas.lines)
            if (l.points.size() == 2 && l.points[0].y == l.points[1].y)
                ys.push_back(l.points[0].y);
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    struct Case {
        const char* text;
        const char* like; // the same with a digit or a letter
        bool function;
    } cases[] = {
        {"y=e^(x/pi)", "y=e^(x/s)", true},
        {"y=e^(x/sqrt 2)", "y=e^(x/s)", true},
        {"y=e^(x/sqrt(x))", "y=e^(x/s)", true},
        {"e^(x/si)", "e^(x/s)", false},
        {"e^(x/mu)", "e^(x/2)", false},
        {"e^((x - mu)/si)", "e^((x - 2)/s)", false},
        {"e^(-1/2((x - mu)/si)^2)", "e^(-1/2((x - 2)/s)^2)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = c.function ? DrawFunction(c.text) : Draw(c.text);
        const Drawn like = c.function ? DrawFunction(c.like) : Draw(c.like);
        EXPECT_EQ(bars(d), bars(like));
        EXPECT_EQ(d.extent.height, like.extent.height);
        EXPECT_EQ(d.extent.below, like.extent.below);
    }
}

// A sign right before a fraction is set with the middle of its ink (24 up,
// half the ascent 48) on the bar at y0 - half, and stands half the operator
// gap (15) clear of the bar; elsewhere a sign keeps the baseline.  A minus
// or a plus-or-minus pasted from a word processor stands as a typed one.
TEST(EquationLayout, SignBeforeAFractionStandsOnTheBar) {
    struct Case {
        const char* text;
        const char* sign;
        int mapMode;
    } cases[] = {
        {"-1/2", "\u2013", MM_TEXT},    {"y=-3/4", "\u2013", MM_TEXT},   {"x+1/2", "+", MM_TEXT},
        {"2 - 1/3", "\u2013", MM_TEXT}, {"-1/2", "\u2013", MM_HIMETRIC}, {"y = −1/2", "−", MM_TEXT},
        {"2 − 1/3", "−", MM_TEXT},      {"x ± 1/2", "±", MM_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Drawn d = Draw(c.text, c.mapMode);
        const int yd = c.mapMode == MM_TEXT ? 1 : -1;
        const InkText* sign = d.canvas.Find(QString::fromUtf8(c.sign));
        ASSERT_TRUE(sign);
        ASSERT_EQ(d.canvas.lines.size(), 1u);
        const CPoint bar = d.canvas.lines[0].points[0];
        // The cell's bottom: the ink's middle plus the descent below the bar.
        EXPECT_EQ(sign->y, bar.y + (24 + 12) * yd);
        EXPECT_GE(bar.x - (sign->x + 30), 15);
    }
    Drawn plain = Draw("-3");
    EXPECT_EQ(plain.canvas.texts[0].y, kY + 13);
}

TEST(EquationLayout, BigOperatorsWithLimits) {
    const int y0 = kY + 13;
    Drawn sum = Draw("sigma(i=1,n) k");
    const InkText* sign = sum.canvas.Find(QStringLiteral("S"));
    const InkText* n = sum.canvas.Find(QStringLiteral("n"));
    const InkText* i = sum.canvas.Find(QStringLiteral("i"));
    ASSERT_TRUE(sign && n && i);
    EXPECT_TRUE(sign->symbol);
    EXPECT_EQ(sign->height, 120); // twice the font
    // Limits at script size; the lower one "i = 1" is the widest (75).
    EXPECT_EQ(i->height, 40);
    EXPECT_EQ(sign->x, kX + (75 - 60) / 2);
    EXPECT_EQ(sign->y, y0 + 5 * 7);
    EXPECT_EQ(i->x, kX);
    EXPECT_EQ(i->y, y0 + 13 * 7 / 2);
    EXPECT_EQ(n->x, kX + (75 - 20) / 2);
    EXPECT_EQ(n->y, y0 - 3 * (120 / 5));
    EXPECT_EQ(sum.canvas.Find(QStringLiteral("k"))->x, kX + 75 + 15 + 30);

    Drawn integral = Draw("int(0,1) x");
    const InkText* s = integral.canvas.Find(QStringLiteral("\u00F2")); // 242
    const InkText* lower = integral.canvas.Find(QStringLiteral("0"));
    const InkText* upper = integral.canvas.Find(QStringLiteral("1"));
    ASSERT_TRUE(s && lower && upper);
    EXPECT_EQ(s->x, kX + 15);
    EXPECT_EQ(s->y, y0 + 5 * (30 / 3));
    EXPECT_EQ(lower->x, kX + 15 + 60 + 5);
    EXPECT_EQ(lower->y, y0 + 3 * 15);
    EXPECT_EQ(upper->y, y0 - 4 * 15);

    // A limit: the word over its limit, a trailing sign raised.
    Drawn limit = Draw("lim(x->0+)");
    const InkText* lim = limit.canvas.Find(QStringLiteral("l"));
    const InkText* zero = limit.canvas.Find(QStringLiteral("0"));
    const InkText* plus = limit.canvas.Find(QStringLiteral("+"));
    ASSERT_TRUE(lim && zero && plus);
    EXPECT_EQ(lim->y, y0);
    EXPECT_EQ(zero->y, y0 + 30);
    EXPECT_EQ(plus->height, 30);
    EXPECT_LT(plus->y, zero->y);
}

// A fraction in the bracket group after a big operator's word stays in
// that operator's limits, on the rows the limits take without it, its
// slash inline; the group is not drawn as tall brackets.
TEST(EquationLayout, AFractionInTheLimitsKeepsThemAboveAndBelow) {
    struct Case {
        const char* fraction;
        const char* plain;
    } cases[] = {
        {"int(-pi/2,2pi) sin x dx", "int(-pi,2pi) sin x dx"},
        {"int(0,3/4) x", "int(0,3) x"},
        {"sgma(i=1/2,n) k", "sgma(i=1,n) k"},
        {"product(k=1,n/2) k", "product(k=1,n) k"},
        {"lim(x->1/2) x", "lim(x->1) x"},
    };
    // The Symbol pieces of tall brackets.
    const QString pieces = QString::fromLatin1("\xE6\xE7\xE8\xF6\xF7\xF8");
    const auto scriptRows = [](const Drawn& d) {
        std::set<int> rows;
        for (const InkText& t : d.canvas.texts)
            if (t.height == 40)
                rows.insert(t.y);
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        const Drawn f = Draw(c.fraction);
        const Drawn p = Draw(c.plain);
        for (const InkText& t : f.canvas.texts)
            EXPECT_FALSE(t.symbol && t.text.size() == 1 && pieces.contains(t.text[0]))
                << t.text.toStdString();
        EXPECT_TRUE(f.canvas.lines.empty()); // no fraction bar
        const InkText* slash = f.canvas.Find(QStringLiteral("/"));
        ASSERT_TRUE(slash);
        EXPECT_EQ(slash->height, 40);
        const std::set<int> rows = scriptRows(p);
        EXPECT_FALSE(rows.empty());
        EXPECT_EQ(scriptRows(f), rows);
        EXPECT_EQ(f.extent.below, p.extent.below);
        EXPECT_EQ(f.extent.height, p.extent.height);
    }
    // The integral's limits: the lower at y0 + 3 half/2, the upper at
    // y0 - 4 half/2, as for "int(0,1) x".
    const Drawn integral = Draw("int(-pi/2,2pi) sin x dx");
    const int y0 = kY + 13;
    EXPECT_EQ(integral.canvas.Find(QStringLiteral("/"))->y, y0 + 3 * 15);
    EXPECT_EQ(scriptRows(integral), (std::set<int>{y0 + 3 * 15, y0 - 4 * 15}));
}

TEST(EquationLayout, RadicalsBracketsAndMarks) {
    const int y0 = kY + 13;
    // The sign and the bar over what stands under it, one stroke.
    Drawn root = Draw("sqrt x");
    ASSERT_EQ(root.canvas.lines.size(), 1u);
    const std::vector<CPoint>& sign = root.canvas.lines[0].points;
    ASSERT_EQ(sign.size(), 5u);
    EXPECT_EQ(sign[3], CPoint(kX + 15 / 2 + 30, y0 - (78 - 3)));
    const InkText* x = root.canvas.Find(QStringLiteral("x"));
    ASSERT_TRUE(x);
    EXPECT_GE(x->x, sign[3].x);
    EXPECT_EQ(sign[4], CPoint(x->x + 30 + 1, sign[3].y));

    // Brackets round a fraction are drawn in three Symbol pieces each.
    Drawn tall = Draw("(a/b)");
    int pieces = 0;
    for (const InkText& t : tall.canvas.texts)
        pieces += t.symbol ? 1 : 0;
    EXPECT_EQ(pieces, 6);
    const InkText* bottom = tall.canvas.Find(QStringLiteral("\u00E8"));
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->y, y0 + 47 + 10);

    // A bar over x sits at its cell's top.
    Drawn over = Draw("x_");
    ASSERT_EQ(over.canvas.lines.size(), 1u);
    EXPECT_EQ(over.canvas.lines[0].points[0], CPoint(kX, y0 - 60));
    EXPECT_EQ(over.canvas.lines[0].points[1], CPoint(kX + 30, y0 - 60));
}

// A root in a power is raised with its radicand and takes its size: drawn
// full size on the line, e^√x read as e times √x.
TEST(EquationLayout, ARootInAPowerIsRaisedWithItsRadicand) {
    struct Case {
        const char* text;
        bool function;
        const char* radicand; // its first character
    } cases[] = {
        {"e^(sqrt(x))", false, "x"},  {"e^sqrt(x)", false, "x"},
        {"y = e^sqrt x", false, "x"}, {"2^(sqrt(x+1))", false, "x"},
        {"e^(-sqrt(t))", false, "t"}, {"y=e^sqrt(x)", true, "x"},
        {"y=2^(sqrt(x)+1)", true, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Drawn d = c.function ? DrawFunction(c.text) : Draw(c.text);
        const InkText* r = d.canvas.Find(QString::fromLatin1(c.radicand));
        ASSERT_TRUE(r);
        ASSERT_LT(r->height, 60); // raised
        ASSERT_EQ(d.canvas.lines.size(), 1u);
        const std::vector<CPoint>& sign = d.canvas.lines[0].points;
        // The check's foot inside the radicand's cell, the bar above its top
        // by the share of its height a root on the line has (75 over 60).
        EXPECT_LE(sign[2].y, r->y);
        EXPECT_GE(sign[2].y, r->y - r->height);
        EXPECT_LT(sign[3].y, r->y - r->height);
        EXPECT_GE(sign[3].y, r->y - r->height * 75 / 60 - 1);
        EXPECT_LE(sign[3].x, r->x);
        EXPECT_GT(sign[4].x, r->x);
    }
}

// A bar or hat over an item draws the item exactly as it is drawn without
// the mark: the same character in the same face, style, size and place.
// The characters are the Symbol font's codes, read off its code chart by
// hand: theta 'q', alpha 'a', pi 'p', infinity 0xA5.
TEST(EquationLayout, BarredItemKeepsItsFaceAndPlace) {
    struct Case {
        const char* marked;
        const char* plain;
        const char* shown; // the marked character, Windows-1252
        bool symbol;
        int strokes; // 1 for a bar, 2 for a hat
    } cases[] = {
        {"th_", "th", "q", true, 1},
        {"al_", "al", "a", true, 1},
        {"pi_", "pi", "p", true, 1},
        {"x_", "x", "x", false, 1},
        {"inf_", "inf", "\xA5", true, 1},
        {"e^pi_", "e^pi", "p", true, 1},   // raised
        {"x\\al_", "x\\al", "a", true, 1}, // lowered
        {"sqrt(pi_)", "sqrt(pi)", "p", true, 1},
        {"x^2_", "x^2", "2", false, 1},
        {"th^^", "th", "q", true, 2},
    };
    // One case at a time, so that a case that stops early stops alone.
    const auto check = [](const Case& c) {
        const Drawn marked = Draw(c.marked);
        const Drawn plain = Draw(c.plain);
        ASSERT_EQ(marked.canvas.texts.size(), plain.canvas.texts.size());
        for (size_t k = 0; k < plain.canvas.texts.size(); ++k) {
            const InkText& m = marked.canvas.texts[k];
            const InkText& p = plain.canvas.texts[k];
            EXPECT_EQ(m.text, p.text);
            EXPECT_EQ(m.symbol, p.symbol);
            EXPECT_EQ(m.italic, p.italic);
            EXPECT_EQ(m.bold, p.bold);
            EXPECT_EQ(m.height, p.height);
            EXPECT_EQ(CPoint(m.x, m.y), CPoint(p.x, p.y));
        }
        const InkText* t = marked.canvas.Find(QString::fromLatin1(c.shown));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->symbol, c.symbol);
        // The plain lines (a radical's) and the mark's strokes over the
        // character, at H above its cell's bottom (a hat's ends e lower).
        std::vector<std::vector<CPoint>> strokes;
        for (const InkLine& line : marked.canvas.lines)
            strokes.push_back(line.points);
        for (const InkLine& line : plain.canvas.lines)
            std::erase(strokes, line.points);
        ASSERT_EQ(strokes.size(), size_t(c.strokes));
        const int top = t->y - 60 + (c.strokes == 2 ? 7 : 0);
        EXPECT_EQ(strokes.front().front(), CPoint(t->x, top));
        EXPECT_EQ(strokes.back().back(), CPoint(t->x + t->height / 2, top));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        check(c);
    }
}

// A bar or hat pasted from a word processor combines with the letter before
// it (x̄ is x and U+0304); drawn as a character of its own it stood beside
// the letter, x¯.  It is drawn as the typed mark is, over the letter.
TEST(EquationLayout, APastedBarOrHatIsDrawnOverItsLetter) {
    struct Case {
        const char *pasted, *typed;
    } cases[] = {
        {"x̄ = 5", "x_ = 5"},
        {"x̅ = 5", "x_ = 5"}, // the combining overline
        {"x̄ = Σx/n", "x_ = Σx/n"},
        {"s = √(Σ(x - x̄)²/(n - 1))", "s = √(Σ(x - x_)²/(n - 1))"},
        {"p̂ = 0.4", "p^^ = 0.4"},
        {"p̂q̂/n", "p^^q^^/n"},
        {"y\u0304 - x̄", "y_ - x_"},
        {"θ̂", "θ^^"},
        {"th\u0302", "th^^"},
        {"x²̄", "x²_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        EXPECT_EQ(Ink(Draw(c.pasted)), Ink(Draw(c.typed)));
    }
    // A mark with nothing before it, or after a blank, stands alone.
    EXPECT_TRUE(Draw("\u0304").canvas.Find(QStringLiteral("\u0304")));
    EXPECT_TRUE(Draw("x \u0304").canvas.Find(QStringLiteral("\u0304")));
}

TEST(EquationLayout, RendersAgreeAndTabsStop) {
    // A list of three and a fraction in a superscript size the same on the
    // first render as on every later one.
    QvLogFont font = Font60();
    for (const char* text : {"(1,2,3)", "a,b,c", "e^(1/2)", "x^(a/b^2)"}) {
        QvEquation eq;
        eq.SetText(QString::fromLatin1(text));
        FixedCanvas canvas;
        QvEquationExtent first = eq.Measure(canvas, nullptr, &font);
        EXPECT_EQ(eq.Measure(canvas, nullptr, &font), first) << text;
        EXPECT_EQ(eq.Draw(canvas, TA_TOP, 0, 0, nullptr, &font), first) << text;
        // All three items of a list are drawn.
        if (text[0] == '(') {
            EXPECT_TRUE(canvas.Find(QStringLiteral("2")) && canvas.Find(QStringLiteral("3")));
        }
    }
    QvEquationOptions options;
    for (int tab : {0, 100}) {
        options.m_tabWidth = tab;
        QvEquation eq;
        eq.SetText(QStringLiteral("a\tb"), &options);
        FixedCanvas canvas;
        eq.Draw(canvas, TA_TOP, 0, 0, &options, &font);
        EXPECT_EQ(canvas.Find(QStringLiteral("b"))->x, tab ? 100 : 30) << tab;
    }
}

} // namespace
