#pragma once
// The engine behind a function graph: its settings and ten compiled
// functions, the mapping between world and device, and the drawing of the
// whole graph (axes, grid, notation, ticks, labels and curves) into a
// device context.
#include "graphs/function.h"
#include "graphs/graph_data.h"
#include "platform/command_ids.h"
#include "platform/object.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class CDC;

// The integral's two areas: signed (below the axis counts negative) and
// absolute.  Not defined where the integral does not exist.
struct QvIntegralValues {
    double signedArea = 0.0;
    double area = 0.0;
    double error = 0.0; // how far both may be off, at most
    bool defined = true;
};

// The tangent of the derivative record: its point and slope, and how far it
// reaches either side of the point along x.
struct QvTangentValues {
    double x = 0.0, y = 0.0, slope = 0.0, half = 0.0;
    double error = 0.0; // how far the slope may be off, at most
    bool defined = true;
};

class QvGraph : public CObject {
    DECLARE_SERIAL(QvGraph)
public:
    static constexpr int kFunctionCount = QvGraphData::kFunctionCount;
    // What SortFunctionsAt writes for a function without a value there.
    static constexpr int kNoFunction = 10;
    // No pass draws more grid lines, ticks or labels than this; one that
    // would draws none.
    static constexpr int kMostMarks = 10000;
    // The room labels side by side along an axis keep between them: a
    // quarter of the height of a line of digits in the font, whatever the
    // labels are (a built-up fraction is taller, not wider).
    static int LabelGap(CDC* dc, const QvLogFont& font);
    // Ten function indexes by ascending value, then ten flags marking equal
    // neighbours.
    using Order = std::array<int, 2 * kFunctionCount>;

    QvGraph();
    ~QvGraph() override;

    virtual void Init() {}
    // The settings, then the ten function records once more.
    void Serialize(CArchive& ar) override;
    // The whole graph.  Draw takes the range and steps (from the functions
    // under Auto Scale, else from the typed texts), widens the range by 5%
    // at each end that is not 0, and narrows the frame to the plot
    // rectangle, leaving room for the axis notations, for the report lines
    // and for labels that would stand outside it.  Unless noFunctions it
    // then samples the functions and draws their shadings.  The integral
    // and tangent, the axes with their arrows and origin mark, and the grid
    // follow; unless noFunctions, the axis notations, the ticks and their
    // labels, the curves over all of that and the report of a picked
    // intersection come last.  The plot rectangle, the widened range and
    // the report digits stay in the graph for mapping and picking.
    virtual void Draw(CDC* dc, BOOL noFunctions);
    virtual Order SortFunctionsAt(double x);
    // Whether two orders differ only where the first marks equal values or
    // a function has no value.
    static bool SameOrder(const Order& a, const Order& b);
    // A click at device point (x, y): offers the intersection of the first
    // two curves there and the analysed points near it, one per click at
    // the same point, and keeps the pick in the function records.
    virtual BOOL FindPointsAt(int x, int y);

    // Samples of the integral: 250 from the lower to the upper limit.
    static constexpr int kIntegralSamples = 250;
    // The integral record's areas, settled to the digits the last drawing
    // writes, with their error; not defined where the integral has no
    // number: f - g without values on a stretch, a pole of it between the
    // limits or at one, or a result past the largest double.  Points where
    // f - g has no value but a finite limit or an integrable singularity
    // (0 ln 0, sin 0 / 0, a limit of ln x) take nothing from the number.
    QvIntegralValues IntegralValues() const;
    // The integral's shading in device points: a polygon for each stretch
    // where both curves have values, the first curve forwards and the
    // second (or the x axis) backwards, through 250 samples of the part of
    // the limits the window shows, cut at its top and bottom.
    std::vector<std::vector<CPoint>> IntegralShading() const;
    // The derivative record's point and slope, and the tangent's reach on
    // the widened range: a twenty-fifth of its width along the tangent.
    QvTangentValues TangentValues() const;

    // World to device on the widened range and the plot rectangle, and
    // back.  Off the range values are held to the rectangle and 15 units
    // past its far end; an x far to the right maps to the left edge.
    virtual double XToDevice(double x) const;
    virtual double YToDevice(double y) const;
    virtual double DeviceToX(double dx) const;
    virtual double DeviceToY(double dy) const;

    QvGraphData data;
    QvFunction functionObjects[kFunctionCount];
    double xMaxValue = 0.0, yMaxValue = 0.0, xMinValue = 0.0, yMinValue = 0.0;
    double xMajorStep = 0.0, yMajorStep = 0.0, xMinorStep = 0.0, yMinorStep = 0.0;
    BYTE yUp = 0;
    double ySign = 1.0;
    CPoint lastPick;
    int pickIndex = 0;
    std::unique_ptr<QvPickedPointList> picked;
    // Digits of the report lines, from the width of the range.
    int digits = 6;
    // What the integral is filled with: the holder of the settings sets
    // them from its own fill before it draws.
    COLORREF integralFillColor = 0xC0C0C0;
    LONG integralFillStyle = LONG(ID_FILL_SOLID);

protected:
    // Fills the four values and the step texts from the functions.
    void AutoScale(QString* steps);
    // Hands function i its record, window and rectangles.
    void PrepareFunction(int i);

private:
    // What one drawing works with: units, step texts, fonts, the label.
    struct DrawSetup;

    // The integral's areas worked out afresh.
    QvIntegralValues WorkOutIntegral() const;
    // The last integral worked out and what it was worked out from: the
    // functions' texts, kinds and angle mode, the limits and the digits.
    // A redraw with the same inputs takes it as it stands, since a hard
    // integral can take a tenth of a second.
    mutable QString m_integralFrom;
    mutable QvIntegralValues m_integral;

    // The drawing's parts, in the order Draw takes them.
    // The range and step values; the setup gets the step texts and the
    // ranges with the texts they were read from.
    void ChooseRange(DrawSetup& s);
    // The plot rectangle as the whole frame, and the widened range.
    void PlaceFrame();
    // Narrows the plot rectangle for what stands outside it.
    void MakeRoom(CDC* dc, DrawSetup& s);
    // Shadings and points; Auto Scale's picked points given back.
    void PlotFunctions(CDC* dc, const int* savedPoints);
    void DrawAxes(CDC* dc, const DrawSetup& s);
    // Minor lines under major ones, none on an axis.
    void DrawGrid(CDC* dc, const DrawSetup& s);
    void DrawNotation(CDC* dc, const DrawSetup& s);
    // The ticks and labels of the x or the y axis, in the axis font.
    void DrawMarks(CDC* dc, DrawSetup& s, bool xAxis);
    // The curves, with marks everywhere when the graph forces them.
    void DrawCurves(CDC* dc, const QvLogFont& reportFont);
    CPoint DevicePoint(double x, double y) const;

    // What the last Auto Scale pass was made from and what it found: a
    // redraw with the same functions and window takes it again instead of
    // compiling every function for its bounds.
    struct AutoScaledFrom {
        bool valid = false;
        QString expression[kFunctionCount], rangeText[kFunctionCount];
        char decimalChar[kFunctionCount] = {};
        double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
        int32_t angleType = 0;
        QvEquationOptions options;
        double values[4] = {}; // x min, y min, x max, y max
        QString steps[4];
    };
    AutoScaledFrom m_autoScaled;
    bool AutoScaledFromThis() const;

    // The integral's 250 samples of both curves (the second 0 for the x
    // axis) from the lower limit to the upper one; no functions when the
    // record names one that is not there.  `inWindow` samples what the
    // window shows, from the smaller limit to the larger cut at its ends:
    // no functions when it shows none of it.
    struct IntegralSamples {
        const QvFunction* f = nullptr;
        const QvFunction* g = nullptr;
        double a = 0.0, b = 0.0;
        double x[kIntegralSamples] = {}, fy[kIntegralSamples] = {}, gy[kIntegralSamples] = {};
        std::pair<double, double> Values(double x) const;
        // Whether both curves have values at sample k.
        bool Defined(int k) const;
    };
    IntegralSamples SampleIntegral(bool inWindow = false) const;

    // Whether a point lies on the widened window.
    bool InWindow(double x, double y) const;
    // The part of a segment the widened window shows; false for none.
    bool ClipToWindow(double& x0, double& y0, double& x1, double& y1) const;
    // The integral and the tangent with their report lines, and the report
    // of a picked intersection.
    void DrawCalculations(CDC* dc);
    void DrawIntersectionReport(CDC* dc);
    // The left end of the report line's baseline.
    CPoint ReportPlace(const QvLogFont& reportFont) const;
    QvLogFont ReportFont(CDC* dc) const;
    // Every function's picked point cleared, and no intersection shown.
    void ClearPicks();
};
