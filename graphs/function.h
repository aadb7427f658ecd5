#pragma once
// One function slot of a function graph: the text of a function, relation
// or inequality read for its left side and its domain, compiled into a
// postfix program by the expression core it owns, and evaluated, sampled
// and analysed over doubles.
//
// Everything here has a fixed size and stays within it: the token list
// holds 99 tokens, the program 99 entries (a two-part function 49 for its
// first part and 50 for its second).  A text that does not fit gets no
// program at all, never a shortened one, and Compile says so.
#include "graphs/analysed_point.h"
#include "graphs/expression.h"
#include "graphs/function_token.h"
#include "graphs/graph_data_function.h"
#include "platform/gdi_types.h"
#include "platform/object.h"
#include "platform/win_types.h"
#include "text/equation_options.h"
#include "text/log_font.h"

#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

class CDC;

// One point of a plotted curve.  Until polar and x-of-y curves are turned
// into plane points, x is the free variable and y the value.
struct QvCurveSample {
    double x = 0.0;
    double y = 0.0;
    float slope = 0.0f;  // f' at the sample, for the derivative dots; NAN where none
    int32_t visible = 0; // 1: drawn
    int32_t outside = 0; // 1: the curve is off the window here
};

// The expression core is a private base: a function slot owns one, and
// its token list, program and error keep their names here.
class QvFunction : public CObject, private QvExpression {
    DECLARE_SERIAL(QvFunction)
public:
    static constexpr int kTokens = QvExpression::kTokens; // entry 0 is not used
    static constexpr int kProgram = 100;                  // entry 0 is not used
    // Where a two-part function's second program starts.
    static constexpr int kSecondPart = QvExpression::kSecondPart;
    // What Compile and ParseDomain answer.
    static constexpr int kFits = 0;
    static constexpr int kTooLong = 1; // the text does not fit: no program, or the default domain
    static constexpr int kUnread = 2;  // a domain not read whole: the default domain
    static constexpr double kSignProduct = QvExpression::kSignProduct;
    static constexpr double kPi = QvExpression::kPi;
    // What ValueAt answers where the curve has no value.
    static constexpr double kNoValue = 1000000000001.1;
    static constexpr int kAnalysedPoints = 99;
    // How far the few roundings of an evaluation may move a value, in parts
    // of it, with room to spare.
    static constexpr double kRounding = 64 * DBL_EPSILON;
    // Samples 0 to 500 span the sampled interval; three more lie past it.
    static constexpr int kSamples = 504;
    static constexpr int kSampleSteps = 500;
    static constexpr int kDevicePoints = 510;

    QvFunction();

    // The initial state: no program, the reset range and end marks.
    void Reset();
    // Stores or loads the display record and nothing else.
    void Serialize(CArchive& ar) override;
    // The shown window and the angle mode (0 degrees, 1 radians, 2 grads).
    virtual void SetRange(double xmin, double xmax, double ymin, double ymax, int mode);
    // Tokenises the expression, reads its left side and writes the program.
    // kTooLong, with no program, when the text does not fit.
    virtual int Compile();
    // Appends the analysed points within 100 device units of (x, y) to the
    // list, while it has room, each with its index here; the caller fills
    // in the function.  Clears the picked point.
    virtual void AddPointsNear(int x, int y, QvPickedPointList* list);
    // The picked analysed point: its index, -1 none, -2 the curve itself.
    virtual void SetCurrentPoint(int index);
    // World to device on the display record's window and plot rectangle.
    // An x off the window, on either side, maps to the left edge; a y below
    // it to the bottom edge and above it to 15 units past the top (15 short
    // of it while y grows upwards).  An empty window maps everything to the
    // left (or bottom) edge.
    virtual double XToDevice(double x) const;
    virtual double YToDevice(double y) const;
    // Device to world, held to the window and 15 world units past its far
    // end.  An empty plot rectangle gives the left (or bottom) edge.
    double DeviceToX(double px) const;
    double DeviceToY(double py) const;

    // Fills the token list with the function language's words; FALSE when
    // the text holds more tokens than fit (the list then holds the first
    // 99).  A space ends the word being gathered and is otherwise skipped.
    BOOL Tokenize(QString text);
    static QvTokenCode ClassifyToken(QString word);
    // Whether every function name in a typed text is in small letters, as
    // the function box reads names: it would read "EXP(x)" as e times x
    // times pi times x, and "SIN(X)" not at all.
    static bool NamesInSmallLetters(const QString& typed);
    // Reads a left side ("Y=", "X>", "F(X)=", "R=") from token s; sets the
    // kind and the relation and returns the index of the right side.
    int ParseLeftSide(int s);
    // Whether the text last compiled was read whole: every word known, and
    // its one or two parts each one value, every operator and function
    // with its operands.  So is an empty text.
    bool ReadWhole() const;
    // Sets the domain from the range text: the variable alone, X r v,
    // v r X or v r X r v with r one of > < and the two symbols, statements
    // apart at ";".  kTooLong when the text does not fit, kUnread when it
    // is not of those forms or a bound has no value, each with the kind's
    // defaults.  The token list afterwards holds the range text's tokens.
    int ParseDomain();
    // Compile and ParseDomain for the texts a drawing holds, which keep no
    // decimal mark: each is read under the user's mark where it reads whole
    // so, else under the other where it reads whole so.  A function text
    // read whole under neither gets no program (kUnread where it fits); a
    // domain read under neither is the kind's default, as ParseDomain's.
    int CompileStored();
    int ParseStoredDomain();
    // The marks the function text and the domain were last read under by
    // CompileStored and ParseStoredDomain.
    char TextMark() const;
    char DomainMark() const;
    // (t, f(t)), or (x(t), y(t)) for a two-part function.  Allocates nothing.
    std::pair<double, double> Evaluate(double t) const {
        return QvExpression::Evaluate(t, angleMode, data.kind == 4);
    }
    // Where the value can step, and what decides it: the integers the
    // GINTs give at t, into room for kMostStepValues.
    static constexpr int kMostStepValues = QvExpression::kProgram;
    using QvExpression::CanStep;
    int StepValues(double t, double* steps) const {
        return QvExpression::StepValues(t, angleMode, data.kind == 4, steps);
    }

    // The token at index i; the end beyond the list.
    using QvExpression::HasProgram;
    using QvExpression::Token;
    // What the last text read could not read, and where reading stopped.
    using QvExpression::Error;
    using QvExpression::ErrorPosition;

    // f'(t) as a backward difference over 1e-10.
    double Derivative(double t) const;
    // f'(t) and how far it may be off: settled to within `within`, or to
    // five parts in 10^13 of it when that is more, where steps down to a
    // billionth of |t| settle so closely, else as closely as they settle,
    // together with the slopes from either side of t; with `decimals` of 0
    // or more, settled only once every slope within its error rounds alike
    // to that many decimals, or to those five parts.  Nothing where the
    // curve has no derivative at t (a corner, cusp, step or pole, or no
    // values on one side) or it is known to less than a part in a million.
    struct Slope {
        double value = 0.0, error = 0.0;
    };
    std::optional<Slope> SlopeAt(double t, double within, int decimals = -1) const;
    // f''(t) as a forward second difference over a thousandth of the
    // sample spacing.
    double SecondDerivative(double t) const;
    // Each rewrites analysed point r in place: refined towards f = c,
    // f' = c or f'' = c, with its final kind, or kind 6 when the refined
    // point misses its tolerance.
    void RefineIntercept(int r, double c);
    void RefineTurningPoint(int r, double c);
    void RefineInflection(int r, double c);
    // Where f'' = c near x: where the bend across half a step changes sign
    // nearest x, within eight steps, or nothing; and where the step and
    // halvings on the forward bend end.
    std::optional<double> BendZeroNear(double x, double c) const;
    double BisectedBendZero(double x, double c) const;
    // Moves p to m, where f'' = c was found, and polishes it: an
    // inflection, or kind 6 where the curve is not straight there.
    void SettleInflection(QvAnalysedPoint& p, double m, double c) const;
    // Moves a refined turning point or inflection onto the zero of f' or f''
    // to the last digits a label can show; a turning point is named again
    // by the bend where it ends up.  Each keeps the span of the differences
    // that placed it and how far their narrowing may have left it off.  An
    // inflection is moved onto it only where the bend changes sign there:
    // false where it does not.
    void PolishTurningPoint(QvAnalysedPoint& p) const;
    bool PolishInflection(QvAnalysedPoint& p) const;
    // The zero of the bend near x, from central differences over spans
    // narrowed from half a step while narrowing moves it beyond rounding;
    // `moved` gets how far the last narrowing moved it, `span` the h kept.
    double NarrowedBendZero(double x, double* moved, double* span) const;
    // f''(t) as a central second difference over h; not a number where f
    // has no value.
    double Bend(double t, double h) const;
    // f'(t) and f''(t) from the values at t, t -+ h and t -+ 2h, exact for
    // a quartic; not numbers where f has no value there.  With `rounding`,
    // also how far the values' rounding may move the result, each value
    // straying by kRounding of it and by `noise`.
    double SlopeAcross(double t, double h, double* rounding = nullptr, double noise = 0.0) const;
    double BendAcross(double t, double h, double* rounding = nullptr, double noise = 0.0) const;
    // Sets how far a refined point may be off, x and y, from how closely
    // the values fix the zero it was found as: of f (an intercept), of the
    // slope (a turning point) or of the bend (an inflection), over the
    // span that placed it, added to what its polish left in xError.
    enum class ZeroOf { Value, Slope, Bend };
    void SetErrors(QvAnalysedPoint& p, ZeroOf of) const;
    // Whether f is 0 at x, or takes the other sign or 0 beside it within a
    // quarter of a step, among the values it has on the way, each 0 as
    // ComesToZero finds it: an x intercept is where the curve meets the
    // axis, not where it stops next to it or underflows.
    bool CrossesZeroAt(double x) const;
    // Whether f is 0 at x as a curve that meets the axis is, not as a value
    // too small for a double: the values nearest x that are not 0, on one
    // side at least, are normal doubles.
    bool ComesToZero(double x) const;
    // Whether the curve is level at x: its slope there settles within the
    // tolerance of 0.  Whether it is straight there: its bend across x over
    // a thousandth of a step is within the tolerance of 0, or within what
    // rounding of the values can make of it.
    bool LevelAt(double x) const;
    bool StraightAt(double x) const;
    // A turning point becomes a maximum where the curve bends down at it
    // and a minimum where it bends up; with no bend it keeps its kind.
    void NameTurningPoint(QvAnalysedPoint& p) const;
    // Whether the curve drawn has the refined point: it lies on the stretch
    // sampled, and at a turning point the slope changes sign (which way
    // names a point still without a name), at an inflection the bend.
    bool CurveHas(QvAnalysedPoint& p) const;
    // Whether the bend changes sign across x, beyond rounding, over half a
    // step either side.
    bool BendChangesSign(double x) const;
    // Whether the curve has an inflection at x: its bend changes sign
    // across x and runs one way through it, as it does where the curve is
    // smooth, and not across a corner.
    bool InflectsAt(double x) const;
    // The text that names an analysed point's kind ("  : Local Maximum "),
    // empty for kinds that have none.
    static QString KindLabel(int kind);
    // "(x, y)   " of an analysed point, with the digits its kind shows.
    QString PointCoordinates(const QvAnalysedPoint& point) const;
    // Whether the curve passes within 200 device units of the point: FALSE
    // without a program, for a two-part function, and for a y of x or x of
    // y function where it is not drawn: outside its domain, or where it has
    // no value.
    BOOL HitTest(int x, int y) const;
    // Where this function meets the other, searched from the picked world
    // point: two y of x or two x of y functions, or this y of x and the
    // other x of y.  (S, S) when none is found, and where the point found
    // lies outside either one's domain or either has no value there.
    std::pair<double, double> Intersect(const QvFunction* other, double x, double y) const;
    // How far (x, y), where this curve meets the other as Intersect found
    // it, may be off along x and y: where the curves touch, the place is
    // known far less closely than where they cross.  (0, 0) for a y of x
    // curve and an x of y one.
    std::pair<double, double> MeetingError(const QvFunction* other, double x, double y) const;
    // The t near t0 where f(t) = c, or S.
    double SolveForValue(double t0, double c) const;
    // The y of the curve at x, for y of x and x of y functions; kNoValue
    // where there is none.
    double ValueAt(double x) const;
    // Widens box (xmin, ymin, xmax, ymax) to hold the curve's y intercept,
    // roots and turning points, and keeps the result.  A function that is
    // not dirty replaces box with the one it kept.
    void ExtendBounds(double* box);
    void SetDisplayData(QvGraphDataFunction record);

    // While dirty: compiles, samples the domain clipped to the window and
    // turns polar and x-of-y samples into plane points.  Then, every time,
    // the shading.  A clean function evaluates nothing here.  A dirty
    // function whose texts, angle mode, window and equation options are
    // those its samples were made from keeps them (a graph's record stays
    // dirty between draws); a clean one whose inputs changed samples again.
    void Plot(CDC* dc);
    // Plot's two halves, for a graph that shades its functions together:
    // the samples, made when needed, and then the shading.
    void PlotSamples(CDC* dc);
    void PlotShading(CDC* dc);
    // The logical box the shading fills as the last PlotSamples placed
    // it; empty when it fills nothing.
    CRect ShadingBox();
    // The curve from the stored samples, with its derivative dots, arrows,
    // asymptotes, domain end marks and the picked point's label.
    virtual void DrawCurve(CDC* dc, QvLogFont font);
    // An arrowhead at the curve point (t, v), its base toward larger t
    // when ahead is 1.  Only y of x and x of y curves have them.
    void DrawRangeArrow(CDC* dc, double t, double v, int ahead);
    // Whether the curve, as last sampled, holds the point whose free
    // variable is t and value v: t lies in its domain (an open end left
    // out) and its value there is v within a billionth of the window.
    bool HoldsPoint(int kind, double t, double v) const;
    // Whether the free variable t lies in the domain, an open end left out.
    bool InDomain(double t) const;
    // Whether t lies at an open end of the domain inside the window, as
    // last sampled, to within a billionth of the stretch sampled: the
    // curve comes up to that point but does not hold it.
    bool AtOpenEnd(double t) const;
    // The start and end of the domain, and their values: where the end
    // marks go.
    std::pair<double, double> StartPoint() const { return {plotStart, PlotAt(plotStart)}; }
    std::pair<double, double> EndPoint() const { return {plotEnd, PlotAt(plotEnd)}; }

    // Set before DrawCurve by the graph: an open end whose point another
    // function holds is drawn filled, in that function's colour.
    struct HeldEnds {
        std::optional<COLORREF> start, end;
    };
    HeldEnds heldEnds;

    double step = 0.0001;
    double labelDigits = 6.0;
    QvGraphDataFunction data;
    int angleMode = 0;
    using QvExpression::program;
    using QvExpression::tokens;
    int relation = TokEquals;
    double rangeLow = -1000.0, rangeHigh = 1000.0;
    int lowEnd = 1, highEnd = 1; // 0 none, 1 unbounded, 6 closed, 7 open
    double boundsCache[4] = {};  // the last box of ExtendBounds
    QvAnalysedPoint analysedPoints[kAnalysedPoints];
    int16_t analysedCount = 0;
    BYTE yUp = 0; // 1 when device y grows upwards
    CPoint devicePoints[kDevicePoints];
    double plotStart = 0.0, plotEnd = 0.0;
    QvCurveSample samples[kSamples];
    int ySign = 1;        // -1 when device y grows upwards
    int compileCount = 0; // how often Compile ran, for tests and benchmarks

    static constexpr int kMostAnalysedPoints = 98;

protected:
    // One relation of a domain or an interval text: the variable against a
    // number.
    struct Bound {
        int relation = TokEquals;  // TokEquals, TokGreater to TokLessEqual, TokNotEqual
        bool variableFirst = true; // X r v, else v r X
        double value = 0.0;
    };
    struct Bounds {
        Bound at[kTokens];
        int count = 0;
    };
    // Reads the token list as statements apart at ";", each empty, the
    // variable alone, X r v, v r X or v r X r v, each v a constant worked
    // out whole ("1/2", "-pi/2", "10^3", "sqrt(2)").  False where a word is
    // not known, a statement is of no such form or a v has no finite
    // value.  X, T and Q are the variable, and Y with `yIsVariable`.
    bool ReadBounds(Bounds& out, bool yIsVariable) const;
    // Tokenises a domain or interval text as typed, its blanks in each
    // bound read as the data cells read a number's: a mixed number ("2 1/2")
    // is its fraction, not 2 times 1/2, and "1 500/500" is 1500/500.  A
    // bound of digits is read with all of them, however many.  kTooLong
    // when the text does not fit, else kUnread where a blank parts two
    // numbers in a bound ("x>3 4") or the tokens leave part of the text
    // unread ("x>1.2.3", "x<5-", "x>.").
    int TokenizeBounds(const QString& typed);
    // Whether the tokens cover every character of `text`, the text they
    // were read from, and each number token is a finite number whole.
    bool ReadEveryCharacter(const QString& text) const;
    // Which decimal mark a stored text reads whole under: `read` reads it
    // under the function's mark and answers whether it read whole; it is
    // run under the user's and, where that fails, under the other.
    enum class ReadUnder { UsersMark, OtherMark, Neither };
    template <class Read> ReadUnder ReadUnderEitherMark(Read read) {
        if (read())
            return ReadUnder::UsersMark;
        const char user = data.decimalChar;
        data.decimalChar = OtherMark(user);
        const bool whole = read();
        data.decimalChar = user;
        return whole ? ReadUnder::OtherMark : ReadUnder::Neither;
    }
    static char OtherMark(char mark) { return mark == ',' ? '.' : ','; }

    // What plotting and curve drawing evaluate through.
    virtual std::pair<double, double> PlotValue(double t) const { return Evaluate(t); }

private:
    // The function language's words for the expression core.
    static const Words& LanguageWords();

    double Value(double t) const { return Evaluate(t).second; }
    // The value, or not a number where f has none.
    double Known(double t) const {
        const double v = Value(t);
        return QvIsNoValue(v) ? NAN : v;
    }
    // f'(t) by Ridders' method from a first step h, and its estimated
    // error: from differences across t (side 0), or from its left (-1) or
    // right (+1), of values that stray by `noise`; not a number where they
    // could not be made.  `rounded` gets what rounding alone leaves of the
    // estimate kept.
    std::pair<double, double> RiddersSlope(double t, double h, int side, double noise,
                                           double* rounded = nullptr) const;
    // How far f's values near t stray from a smooth curve by rounding.
    double Noise(double t) const;
    double PlotAt(double t) const { return PlotValue(t).second; }
    // Whether v lies off the window along the value axis (x for x of y).
    bool OffWindow(double v) const;
    void Sample();
    CPoint DevicePoint(double x, double y) const;
    void DrawDot(CDC* dc, const CPoint& at, int radius, COLORREF outline, COLORREF fill);
    void DrawEndMark(CDC* dc, double t, int endKind, int ahead, int u,
                     std::optional<COLORREF> heldBy);

    // Curve analysis, while sampling: record 0 and the starting state,
    // then the candidates of each sample, each refined as it is found, then
    // a candidate still waiting at the last sample.
    void StartAnalysis();
    void AnalyseSample(int i);
    void FinishAnalysis();
    // Refines a turning point candidate at sample `at` where |f'| gave
    // none, and clears `at`.
    void GiveTurn(int& at);
    // Whether the curve runs off to a pole at t, its values beside t within
    // `reach` growing without end towards it, also where t itself has a
    // value.
    bool PoleAt(double t, double reach) const;
    // Whether a maximum or minimum found so far lies within low..high.
    bool TurnKeptWithin(double low, double high) const;
    // Refines record r into its final kind, or kind 6 where the curve does
    // not have it, and sets its errors; true for a point to offer.
    bool SettleAnalysedPoint(int r);
    // The sign of sample i for the x intercepts: 1 at or above 0, -1
    // below, 0 where its 0 is only an underflow of values that come near
    // it (no sample beside it is a normal double).
    int SampleSign(int i) const;
    // Refines a candidate and keeps it when the curve has it; once 98 are
    // kept, later ones are lost.
    void AddAnalysedPoint(double x, double y, int kind);
    // The shaded side of an inequality, under the curves.
    void DrawShading(CDC* dc);
    // Where the shading's polygons go: onto a context, or into their box.
    struct ShadeSink;
    // Whether the function shades, and towards larger values (above, right
    // of or outside the curve).
    bool Shades(bool* high) const;
    void Shade(ShadeSink& sink, bool high);
    void ShadeSide(ShadeSink& sink, bool high);
    void ShadePolar(ShadeSink& sink, bool outside);
    // The function's text and the picked point's kind and coordinates
    // below the plot, and a dot on the picked point.
    void DrawPointLabel(CDC* dc, const QvLogFont& font);

    // Everything the program and the samples were made from.
    struct SampledFrom {
        bool valid = false;
        QString expression, rangeText;
        char decimalChar = 0;
        int angleMode = 0;
        double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
        QvEquationOptions options; // the range text is read with them
        int kind = 0;
    };
    SampledFrom m_sampledFrom;
    // The text, and the domain, were read under the other mark.
    bool m_otherMark = false, m_domainOtherMark = false;
    bool SampledFromThis() const;
    void RememberSampling();
    bool MadeFromThis(const SampledFrom& s) const;
    void RememberInputs(SampledFrom& s) const;
    // What boundsCache was made from: the inputs and the box it was merged
    // into.
    SampledFrom m_boundsFrom;
    double m_boundsIn[4] = {};

    // The domain's start and end as sampled are open ends (their dots are
    // hollow, or arrows where the curve is off the window there).
    bool m_openStart = false, m_openEnd = false;

    // The sign and slope state of the analysis along the samples.
    bool m_aboveZero = false;
    bool m_slopeRising = true;
    double m_lastSlope = 1.0;
    double m_lastRounding = 0.0; // how far rounding may have moved it
    int m_extremeAt = -1;        // the sample where |f'| was last largest or least
    // The sign of the last slope, 0 where it is not known (past a pole or
    // a hole), or one of these.
    static constexpr int kNoSampleYet = 2, kNoValueYet = 3;
    int m_slopeSign = kNoSampleYet;
    int m_turnAt = -1;  // a sample after a change of the slope's sign, waiting
    int m_startAt = -1; // the first sample of the curve within the window, waiting
};
