#include "graphs/graph.h"

#include "platform/archive.h"
#include "platform/dc.h"
#include "settings/axis_scale.h"
#include "settings/line_style.h"
#include "settings/settings.h"
#include "settings/step_tables.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(QvGraph, CObject, 0)

namespace {

constexpr double kMargin = 15.0;
constexpr double kStartBox = 6.25;
constexpr double kGrowth = 1.6;
constexpr double kProbes[] = {0.1, 0.2, 0.4, 0.6, 0.8, 1,   1.5, 2,   2.5, 3,   4,   5,
                              6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,
                              18,  19,  20,  24,  28,  32,  36,  40,  45,  50,  55,  60,
                              70,  80,  90,  100, 120, 140, 160, 180, 200, 225, 250, 275,
                              300, 350, 400, 450, 500, 600, 700, 800, 900, 1000};

// The marks k * step of one pass that lie in the range, in the order
// k = 1, 2, ... up to its high end, then k = -1, -2, ... down to its low
// end; never one at 0.  A typed end holds every step its text reaches,
// counted exactly from the texts (3 * 0.1 lies past 0.3 in doubles, yet
// 0.3 is marked); an auto-scaled end is compared in doubles, exact there,
// its steps being 0.5 or whole numbers.  A step that is not a positive
// finite number, or a pass of more than kMostMarks marks, gives none; so
// does a window whose steps lie so far from 0 that doubles no longer
// count them.
template <class Mark>
void ForEachMark(double step, const QString& stepText, const QvTypedRange& range, Mark mark) {
    if (!(step > 0.0 && std::isfinite(step)))
        return;
    // A first estimate, so that no count below can run away.
    const double rough = (range.high - range.low) / step;
    if (!(rough <= QvGraph::kMostMarks + 2))
        return;
    const QvAxisScale held = range.Held(step, stepText);
    // A step off the window would be drawn at its edge.
    const QvTickSpan up = QvAxisScale(std::max(held.low, step), held.high).Ticks(step);
    const QvTickSpan down = QvAxisScale(held.low, std::min(held.high, -step)).Ticks(step);
    if (up.Count() + down.Count() > QvGraph::kMostMarks)
        return;
    for (long long k = up.first; k <= up.last; ++k)
        mark(k, double(k) * step);
    for (long long k = down.last; k >= down.first; --k)
        mark(k, double(k) * step);
}

// The marks of a pass with their labels, each its step's value.
template <class Mark>
void ForEachLabel(double step, const QString& stepText, const QvTypedRange& range, Mark mark) {
    const QvStepLabels labels(stepText, step);
    ForEachMark(step, stepText, range, [&](long long k, double v) { mark(k, v, labels.Label(k)); });
}

// The 5% margin of a range; a limit of exactly 0 stays on the axis.
void Widen(double low, double high, double& wideLow, double& wideHigh) {
    wideHigh = high == 0.0 ? 0.0 : high + 0.05 * (high - low);
    wideLow = low == 0.0 ? 0.0 : low - 0.05 * (high - low);
    if (wideLow == wideHigh)
        wideHigh += 1.0;
    if (wideHigh < wideLow)
        std::swap(wideLow, wideHigh);
}

// The major step, the first 1-2-5 step above a twelfth of the range, and
// the minor one two entries before it.
void StepTexts(double low, double high, QString& major, QString& minor) {
    const QvStepChoice steps = QvAxisScale(low, high).Steps(kAxisStepTable, 12);
    major = steps.major;
    minor = steps.minor;
}

CRect Normalized(const CPoint& a, const CPoint& b) {
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void Line(CDC* dc, const CPoint& a, const CPoint& b) {
    dc->MoveTo(a);
    dc->LineTo(b);
}

LOGPEN LinePen(int command, COLORREF color, bool text) {
    LOGPEN log = QvLineStyle().PenFromLineCommand(UINT(command));
    if (text)
        log.lopnWidth.x = 0;
    log.lopnColor = color;
    return log;
}

} // namespace

QvGraph::QvGraph() {
    data.frameTopLeft = CPoint(0, 0);
    data.frameBottomRight = CPoint(0, 0);
    lastPick = CPoint(0, 0);
    picked = std::make_unique<QvPickedPointList>();
    Init();
}

QvGraph::~QvGraph() = default;

void QvGraph::Serialize(CArchive& ar) {
    data.Serialize(ar);
    for (QvGraphDataFunction& record : data.functions)
        record.Serialize(ar);
}

// --- mapping -------------------------------------------------------------------

double QvGraph::XToDevice(double x) const {
    const double left = data.plotTopLeft.x, width = data.plotBottomRight.x - left;
    const double span = data.xMax - data.xMin;
    double d = span != 0.0 ? (x - data.xMin) * width / span : 0.0;
    if (!(d >= 0.0 && d <= width + kMargin))
        d = 0.0;
    return left + d;
}

double QvGraph::YToDevice(double y) const {
    const double top = data.plotTopLeft.y, bottom = data.plotBottomRight.y;
    const double span = data.yMax - data.yMin;
    if (!yUp) {
        double d = span != 0.0 ? (y - data.yMin) * (bottom - top) / span : 0.0;
        if (!(d >= 0.0))
            d = 0.0;
        d = std::min(d, (bottom - top) + kMargin);
        return bottom - d;
    }
    double d = span != 0.0 ? (y - data.yMin) * (top - bottom) / span : 0.0;
    if (!(d <= 0.0))
        d = 0.0;
    d = std::max(d, (top - bottom) + kMargin);
    return top - d;
}

double QvGraph::DeviceToX(double dx) const {
    const double left = data.plotTopLeft.x, width = data.plotBottomRight.x - left;
    const double span = data.xMax - data.xMin;
    double v = width != 0.0 ? (dx - left) * span / width : 0.0;
    if (!(v >= 0.0))
        v = 0.0;
    v = std::min(v, span + kMargin);
    return data.xMin + v;
}

double QvGraph::DeviceToY(double dy) const {
    const double top = data.plotTopLeft.y, bottom = data.plotBottomRight.y;
    const double h = yUp ? top - bottom : bottom - top;
    const double span = data.yMax - data.yMin;
    double v = h != 0.0 ? (dy - (yUp ? bottom : top)) * span / h : 0.0;
    if (!(v >= 0.0))
        v = 0.0;
    v = std::min(v, span + kMargin);
    return data.yMax - v;
}

// --- ordering ------------------------------------------------------------------

QvGraph::Order QvGraph::SortFunctionsAt(double x) {
    Order order{};
    double values[kFunctionCount];
    int defined = 0;
    for (int i = 0; i < kFunctionCount; ++i) {
        const double v = functionObjects[i].ValueAt(x);
        if (v == QvFunction::kNoValue)
            continue;
        // Before the first larger value: ties keep the lower index first.
        int at = 0;
        while (at < defined && values[at] <= v)
            ++at;
        for (int j = defined; j > at; --j) {
            values[j] = values[j - 1];
            order[size_t(j)] = order[size_t(j - 1)];
        }
        values[at] = v;
        order[size_t(at)] = i;
        ++defined;
    }
    for (int j = defined; j < kFunctionCount; ++j)
        order[size_t(j)] = kNoFunction;
    for (int j = 1; j < defined; ++j) {
        if (values[j] == values[j - 1]) {
            order[size_t(kFunctionCount + j)] = 1;
            order[size_t(kFunctionCount + j - 1)] = 1;
        }
    }
    return order;
}

bool QvGraph::SameOrder(const Order& a, const Order& b) {
    for (int j = 0; j < kFunctionCount; ++j) {
        const int p = a[size_t(j)], q = b[size_t(j)];
        if (p != q && !a[size_t(kFunctionCount + j)] && p != kNoFunction && q != kNoFunction)
            return false;
    }
    return true;
}

// --- drawing -------------------------------------------------------------------

void QvGraph::PrepareFunction(int i) {
    QvFunction& f = functionObjects[i];
    f.SetDisplayData(data.functions[i]);
    f.SetRange(data.xMin, data.xMax, data.yMin, data.yMax, data.AngleType);
    f.data.plotTopLeft = data.plotTopLeft;
    f.data.plotBottomRight = data.plotBottomRight;
    f.data.frameTopLeft = data.frameTopLeft;
    f.data.frameBottomRight = data.frameBottomRight;
    f.data.shadeAbove = data.ShadeAbove;
}

bool QvGraph::AutoScaledFromThis() const {
    const AutoScaledFrom& a = m_autoScaled;
    if (!a.valid || a.xMin != data.xMin || a.xMax != data.xMax || a.yMin != data.yMin ||
        a.yMax != data.yMax || a.angleType != data.AngleType ||
        !(a.options == TheEquationOptions()))
        return false;
    for (int i = 0; i < kFunctionCount; ++i) {
        const QvGraphDataFunction& f = data.functions[i];
        if (a.expression[i] != f.expression || a.rangeText[i] != f.rangeText ||
            a.decimalChar[i] != f.decimalChar)
            return false;
    }
    return true;
}

void QvGraph::AutoScale(QString* steps) {
    if (AutoScaledFromThis()) {
        xMinValue = m_autoScaled.values[0];
        yMinValue = m_autoScaled.values[1];
        xMaxValue = m_autoScaled.values[2];
        yMaxValue = m_autoScaled.values[3];
        std::copy(m_autoScaled.steps, m_autoScaled.steps + 4, steps);
        return;
    }
    double box[4] = {-kStartBox, -kStartBox, kStartBox, kStartBox}; // x min, y min, x max, y max
    for (int i = 0; i < kFunctionCount; ++i) {
        QvFunction& f = functionObjects[i];
        f.SetDisplayData(data.functions[i]);
        f.SetRange(data.xMin, data.xMax, data.yMin, data.yMax, data.AngleType);
        f.ExtendBounds(box);
        data.functions[i].dirty = 1;
    }
    // Where the order of the curves changes, the window reaches out to
    // show it.
    for (const double sign : {1.0, -1.0}) {
        Order previous = SortFunctionsAt(0.0);
        for (const double probe : kProbes) {
            const double x = sign * probe;
            const Order order = SortFunctionsAt(x);
            if (SameOrder(previous, order))
                continue;
            previous = order;
            if (sign > 0)
                box[2] = std::max(box[2], x);
            else
                box[0] = std::min(box[0], x);
            int last = -1;
            for (int j = 0; j < kFunctionCount && order[size_t(j)] != kNoFunction; ++j)
                last = j;
            if (last < 0)
                continue;
            const double low = functionObjects[order[0]].ValueAt(x);
            const double high = functionObjects[order[size_t(last)]].ValueAt(x);
            if (low != -QvUndefinedValue)
                box[1] = std::min(box[1], low);
            if (high != QvUndefinedValue)
                box[3] = std::max(box[3], high);
        }
    }
    xMinValue = box[0] * kGrowth;
    yMinValue = box[1] * kGrowth;
    xMaxValue = box[2] * kGrowth;
    yMaxValue = box[3] * kGrowth;
    StepTexts(xMinValue, xMaxValue, steps[0], steps[2]);
    StepTexts(yMinValue, yMaxValue, steps[1], steps[3]);

    AutoScaledFrom& a = m_autoScaled;
    a.valid = true;
    for (int i = 0; i < kFunctionCount; ++i) {
        a.expression[i] = data.functions[i].expression;
        a.rangeText[i] = data.functions[i].rangeText;
        a.decimalChar[i] = data.functions[i].decimalChar;
    }
    a.xMin = data.xMin;
    a.xMax = data.xMax;
    a.yMin = data.yMin;
    a.yMax = data.yMax;
    a.angleType = data.AngleType;
    a.options = TheEquationOptions();
    a.values[0] = xMinValue;
    a.values[1] = yMinValue;
    a.values[2] = xMaxValue;
    a.values[3] = yMaxValue;
    std::copy(steps, steps + 4, a.steps);
}

// What one drawing works with besides the graph's own fields.
struct QvGraph::DrawSetup {
    explicit DrawSetup(const QvGraphData& data, bool text)
        : text(text), scale(text ? 1 : 100), axisFont(data.AxisFont), notateFont(data.NotateFont),
          reportFont(data.ReportFont) {
        for (QvLogFont* font : {&axisFont, &notateFont, &reportFont})
            font->m_drawHeight = font->m_drawHeight * scale / 100;
        // Fraction bars of the labels a quarter millimetre thick; on a
        // bitmap that would be 25 pixels, so there they are one pixel.
        label.SetPenWidth(text ? 1 : 25);
    }

    int Units(int n) const { return n * scale / 100; }

    bool text;                                  // MM_TEXT: pixels, and pens one pixel wide
    int scale;                                  // 1 in pixels, 100 in hundredths of a millimetre
    QString steps[4];                           // x major, y major, x minor, y minor
    QvTypedRange x, y;                          // the ranges, with the texts typed
    QvLogFont axisFont, notateFont, reportFont; // at their drawing height
    QvEquation label;                           // typesets every number label, measured or drawn
};

void QvGraph::Draw(CDC* dc, BOOL noFunctions) {
    DrawSetup s(data, dc->GetMapMode() == MM_TEXT);
    yUp = dc->GetMapMode() == MM_HIMETRIC;
    ySign = yUp ? -1.0 : 1.0;
    if (data.integral.functionA != -1 || data.derivative.function != -1)
        data.calcShown = 1;

    // Auto Scale compiles the functions afresh; the plot gives them back
    // their picked points.
    int savedPoints[kFunctionCount];
    for (int i = 0; i < kFunctionCount; ++i)
        savedPoints[i] = data.functions[i].selectedPoint;
    ChooseRange(s);
    PlaceFrame();
    MakeRoom(dc, s);
    if (!noFunctions)
        PlotFunctions(dc, savedPoints);

    const double r = data.xMax - data.xMin;
    digits = r < 10 ? 8 : r < 23 ? 6 : r < 100 ? 4 : 2;
    DrawCalculations(dc);
    DrawAxes(dc, s);
    if (data.ShowGrid)
        DrawGrid(dc, s);
    if (!noFunctions) {
        DrawNotation(dc, s);
        DrawMarks(dc, s, true);
        DrawMarks(dc, s, false);
        DrawCurves(dc, s.reportFont);
        DrawIntersectionReport(dc);
    }
    dc->SetTextAlign(0);
}

void QvGraph::ChooseRange(DrawSetup& s) {
    QString* steps = s.steps;
    steps[0] = data.xMajorS;
    steps[1] = data.yMajorS;
    steps[2] = data.xMinorS;
    steps[3] = data.yMinorS;
    if (data.AutoScale) {
        AutoScale(steps);
        s.x = {xMinValue, xMaxValue, {}, {}};
        s.y = {yMinValue, yMaxValue, {}, {}};
    } else {
        // Each text read by the rule the properties dialog reads it with,
        // its blanks skipped as files have always been drawn.  An end whose
        // text is no number (stored before the dialog refused it) is the
        // window's default end: the graph is drawn, and on a window of the
        // size it always had, never 10^12 wide.
        auto end = [](const QString& text, double otherwise, double& value, QString& read) {
            if (!QvReadStoredNumberText(text, value, &read)) {
                value = otherwise;
                read = QString::number(otherwise);
            }
        };
        end(data.xMinShowS, -10.0, s.x.low, s.x.lowText);
        end(data.xMaxShowS, 10.0, s.x.high, s.x.highText);
        end(data.yMinShowS, -10.0, s.y.low, s.y.lowText);
        end(data.yMaxShowS, 10.0, s.y.high, s.y.highText);
        // A range typed high to low is the same range: the window, the
        // ticks, the grid and the labels all walk it upwards.
        for (QvTypedRange* range : {&s.x, &s.y}) {
            if (range->high < range->low) {
                std::swap(range->low, range->high);
                std::swap(range->lowText, range->highText);
            }
        }
        xMinValue = s.x.low;
        xMaxValue = s.x.high;
        yMinValue = s.y.low;
        yMaxValue = s.y.high;
    }
    // A step that is no number draws no marks of its kind, as one of 0 does.
    double* values[4] = {&xMajorStep, &yMajorStep, &xMinorStep, &yMinorStep};
    for (int i = 0; i < 4; ++i)
        if (!QvReadStoredNumberText(steps[i], *values[i], &steps[i]))
            *values[i] = 0.0;
}

void QvGraph::PlaceFrame() {
    const CRect frame = Normalized(data.frameTopLeft, data.frameBottomRight);
    data.plotTopLeft = frame.TopLeft();
    data.plotBottomRight = frame.BottomRight();
    Widen(xMinValue, xMaxValue, data.xMin, data.xMax);
    Widen(yMinValue, yMaxValue, data.yMin, data.yMax);
}

void QvGraph::MakeRoom(CDC* dc, DrawSetup& s) {
    const QvEquationOptions* options = &TheEquationOptions();
    CPoint& topLeft = data.plotTopLeft;
    CPoint& bottomRight = data.plotBottomRight;
    // With y growing upwards the page's bottom is the smaller y.
    auto shrinkBottom = [&](int h) {
        if (yUp)
            topLeft.y += h;
        else
            bottomRight.y -= h;
    };
    auto shrinkTop = [&](int h) {
        if (yUp)
            bottomRight.y -= h;
        else
            topLeft.y += h;
    };
    auto measure = [&](const QString& t) {
        s.label.SetText(t, options);
        const QvEquationExtent e = s.label.Measure(dc, options, &s.axisFont);
        return std::pair{std::abs(e.width), std::abs(e.height)};
    };

    QvFontSelect notate;
    notate.SetFont(s.notateFont);
    notate.Select(dc);
    const CSize xSize = dc->GetTextExtent(data.xNotate);
    const CSize ySize = dc->GetTextExtent(data.yNotate);
    notate.Restore(dc);
    bottomRight.x -= std::abs(xSize.cx) + s.Units(200);
    // Where the x axis lies on the lower edge (the range starts at 0, or
    // lies wholly above it), its labels hang below the plot.
    if (data.yMin >= 0.0) {
        int h = std::abs(xSize.cy);
        if (data.showXLabels) {
            ForEachLabel(xMajorStep, s.steps[0], s.x, [&](long long, double, const QString& t) {
                const int m = measure(t).second;
                if (m != 0 && h < m + s.Units(200))
                    h = m + s.Units(200);
            });
        }
        shrinkBottom(h);
    }
    if (data.showReport && data.calcShown)
        shrinkBottom(3 * data.ReportFont.m_drawHeight * s.scale / 100);
    shrinkTop(std::abs(ySize.cy));
    // Where the y axis lies on the left edge (the range starts at 0, or
    // holds no 0), its labels stand left of the plot.
    int margin = std::abs(ySize.cx) / 2 + s.Units(100);
    if (XToDevice(0.0) == topLeft.x && data.showYLabels) {
        ForEachLabel(yMajorStep, s.steps[1], s.y, [&](long long, double, const QString& t) {
            const int w = measure(t).first;
            if (w != 0 && w > margin)
                margin = w;
        });
    }
    if (XToDevice(0.0) - topLeft.x < margin)
        topLeft.x += margin;
}

void QvGraph::PlotFunctions(CDC* dc, const int* savedPoints) {
    for (int i = 0; i < kFunctionCount; ++i) {
        PrepareFunction(i);
        functionObjects[i].PlotSamples(dc);
        data.functions[i].kind = functionObjects[i].data.kind;
        data.functions[i].dirty = 0;
        if (data.AutoScale) {
            data.functions[i].selectedPoint = savedPoints[i];
            functionObjects[i].data.selectedPoint = savedPoints[i];
        }
    }
    // The shadings mix with each other by AND: on paper and in pictures
    // with a clear background too, in pixels made for them, over no more
    // than the shadings fill.
    CRect plot(data.plotTopLeft, data.plotBottomRight);
    plot.NormalizeRect();
    CRect shaded = plot;
    if (dc->MixesByLayer()) {
        shaded = CRect();
        for (QvFunction& f : functionObjects) {
            CRect box = f.ShadingBox();
            box.NormalizeRect();
            shaded.UnionRect(shaded, box);
        }
        shaded.IntersectRect(shaded, plot);
    }
    CDCMixLayer mixed(dc, shaded);
    for (QvFunction& f : functionObjects)
        f.PlotShading(dc);
}

CPoint QvGraph::DevicePoint(double x, double y) const {
    return CPoint(int(XToDevice(x)), int(YToDevice(y)));
}

void QvGraph::DrawAxes(CDC* dc, const DrawSetup& s) {
    const QvGraphDefaults& defaults = TheSettings().m_GraphDefaults;
    const bool negativeArrows = defaults.ShowNegativeArrows.GetValue();
    const bool positiveArrows = defaults.ShowPositiveArrows.GetValue();
    const int a200 = s.Units(200), a100 = s.Units(100);
    if (data.showXAxis) {
        CPen pen(LinePen(data.xLine, data.xColor, s.text));
        CDCSelect<CPen> usePen(dc, &pen);
        const CPoint left = DevicePoint(data.xMin, 0.0), right = DevicePoint(data.xMax, 0.0);
        Line(dc, left, right);
        if (data.xMin < 0.0 && negativeArrows) {
            Line(dc, left, CPoint(left.x + a200, left.y + a100));
            Line(dc, left, CPoint(left.x + a200, left.y - a100));
        }
        if (data.xMax > 0.0 && positiveArrows) {
            Line(dc, right, CPoint(right.x - a200, right.y + a100));
            Line(dc, right, CPoint(right.x - a200, right.y - a100));
        }
    }
    if (data.showYAxis) {
        CPen pen(LinePen(data.yLine, data.yColor, s.text));
        CDCSelect<CPen> usePen(dc, &pen);
        const CPoint low = DevicePoint(0.0, data.yMin), high = DevicePoint(0.0, data.yMax);
        Line(dc, low, high);
        const int back = int(a200 * ySign);
        if (data.yMax > 0.0 && positiveArrows) {
            Line(dc, high, CPoint(high.x - a100, high.y + back));
            Line(dc, high, CPoint(high.x + a100, high.y + back));
        }
        if (data.yMin < 0.0 && negativeArrows) {
            Line(dc, low, CPoint(low.x - a100, low.y - back));
            Line(dc, low, CPoint(low.x + a100, low.y - back));
        }
        // The origin mark, in the y axis's pen.
        if (data.ShowOrigin) {
            CDCSelect<CBrush> hollow(dc, HOLLOW_BRUSH);
            const CPoint o = DevicePoint(0.0, 0.0);
            dc->Ellipse(o.x - 180, o.y - 180, o.x + 200, o.y + 200);
        }
    }
}

void QvGraph::DrawGrid(CDC* dc, const DrawSetup& s) {
    // Level and upright lines cover whole pixels either way; without
    // smoothing they are drawn several times faster.
    const BOOL smooth = dc->SetSmoothing(FALSE);
    // Minor lines first, so that major ones lie over them.
    const struct Pass {
        bool horizontal;
        int pen;
        COLORREF color;
        double step;
        const QString& stepText;
    } passes[] = {
        {true, data.yGridMinorPen, data.yGridMinorColor, yMinorStep, s.steps[3]},
        {false, data.xGridMinorPen, data.xGridMinorColor, xMinorStep, s.steps[2]},
        {true, data.yGridMajorPen, data.yGridMajorColor, yMajorStep, s.steps[1]},
        {false, data.xGridMajorPen, data.xGridMajorColor, xMajorStep, s.steps[0]},
    };
    for (const Pass& pass : passes) {
        CPen pen(LinePen(pass.pen, pass.color, s.text));
        CDCSelect<CPen> usePen(dc, &pen);
        if (pass.horizontal)
            ForEachMark(pass.step, pass.stepText, s.y, [&](long long, double y) {
                Line(dc, DevicePoint(xMinValue, y), DevicePoint(xMaxValue, y));
            });
        else
            ForEachMark(pass.step, pass.stepText, s.x, [&](long long, double x) {
                Line(dc, DevicePoint(x, yMinValue), DevicePoint(x, yMaxValue));
            });
    }
    dc->SetSmoothing(smooth);
}

void QvGraph::DrawNotation(CDC* dc, const DrawSetup& s) {
    QvFontSelect notate;
    notate.SetFont(s.notateFont);
    notate.Select(dc);
    dc->SetTextAlign(TA_BOTTOM | TA_CENTER);
    const CPoint yAt = DevicePoint(0.0, data.yMax);
    dc->TextOut(yAt.x, yAt.y, data.yNotate);
    dc->SetTextAlign(TA_TOP | TA_LEFT);
    const CPoint xAt = DevicePoint(data.xMax, 0.0);
    dc->TextOut(xAt.x, xAt.y, data.xNotate);
    notate.Restore(dc);
}

void QvGraph::DrawMarks(CDC* dc, DrawSetup& s, bool xAxis) {
    if (!(xAxis ? data.showXTicks : data.showYTicks))
        return;
    const QvEquationOptions* options = &TheEquationOptions();
    CPen pen(xAxis ? LinePen(data.xLine, data.xColor, s.text)
                   : LinePen(data.yLine, data.yColor, s.text));
    CDCSelect<CPen> usePen(dc, &pen);
    QvFontSelect axisFont;
    axisFont.SetFont(s.axisFont);
    axisFont.Select(dc);
    const CPoint origin = DevicePoint(0.0, 0.0);
    // A tick across the axis at value v, reaching `half` to either side;
    // returns its place along the axis.
    auto tick = [&](double v, int half) {
        if (xAxis) {
            const int px = DevicePoint(v, 0.0).x;
            Line(dc, CPoint(px, origin.y - half), CPoint(px, origin.y + half));
            return px;
        }
        const int py = DevicePoint(0.0, v).y;
        Line(dc, CPoint(origin.x - half, py), CPoint(origin.x + half, py));
        return py;
    };
    const QvTypedRange& range = xAxis ? s.x : s.y;
    const double major = xAxis ? xMajorStep : yMajorStep;
    const QString& majorText = s.steps[xAxis ? 0 : 1];
    ForEachMark(xAxis ? xMinorStep : yMinorStep, s.steps[xAxis ? 2 : 3], range,
                [&](long long, double v) { tick(v, s.Units(100) / 2); });
    dc->SetTextAlign(xAxis ? TA_TOP | TA_CENTER : TA_BASELINE | TA_RIGHT);
    if (!(xAxis ? data.showXLabels : data.showYLabels)) {
        ForEachMark(major, majorText, range, [&](long long, double v) { tick(v, s.Units(100)); });
        axisFont.Restore(dc);
        return;
    }
    // A tick at every step, a label where labels stand apart: each is
    // measured along the axis first.
    struct Mark {
        double v;
        QString text;
    };
    std::vector<Mark> marks;
    std::vector<QvAxisLabel> labels;
    ForEachLabel(major, majorText, range, [&](long long k, double v, const QString& text) {
        s.label.SetText(text, options);
        const QvEquationExtent e = s.label.Measure(dc, options, &s.axisFont);
        const CPoint at = DevicePoint(xAxis ? v : 0.0, xAxis ? 0.0 : v);
        marks.push_back({v, text});
        labels.push_back({k, xAxis ? at.x : at.y, std::abs(xAxis ? e.width : e.height)});
    });
    // One above another, labels keep apart by the room above and below the
    // digits within their height.
    const std::vector<bool> write = QvLabelsApart(labels, xAxis ? LabelGap(dc, s.axisFont) : 0);
    const int drop = int(s.Units(100) * ySign);
    for (size_t i = 0; i < marks.size(); ++i) {
        const int at = tick(marks[i].v, s.Units(100));
        if (!write[i])
            continue;
        s.label.SetText(marks[i].text, options);
        if (xAxis)
            s.label.Draw(dc, at, origin.y + drop, options, &s.axisFont);
        else
            s.label.Draw(dc, origin.x - s.Units(100), at + drop, options, &s.axisFont);
    }
    axisFont.Restore(dc);
}

int QvGraph::LabelGap(CDC* dc, const QvLogFont& font) {
    const QvEquationOptions* options = &TheEquationOptions();
    QvEquation digits;
    digits.SetText(QStringLiteral("0"), options);
    return std::abs(digits.Measure(dc, options, &font).height) / 4;
}

void QvGraph::DrawCurves(CDC* dc, const QvLogFont& reportFont) {
    // Pieces are drawn in turn: a point one piece holds is filled even
    // where a piece drawn later leaves it out with an open dot there.
    auto heldBy = [&](int i, std::pair<double, double> end) -> std::optional<COLORREF> {
        const QvFunction& f = functionObjects[i];
        for (int j = 0; j < kFunctionCount; ++j)
            if (j != i && functionObjects[j].HoldsPoint(f.data.kind, end.first, end.second))
                return functionObjects[j].data.m_Color;
        return std::nullopt;
    };
    for (int i = 0; i < kFunctionCount; ++i) {
        QvFunction& f = functionObjects[i];
        f.heldEnds = {};
        if (!f.HasProgram())
            continue;
        if (f.lowEnd == 7)
            f.heldEnds.start = heldBy(i, f.StartPoint());
        if (f.highEnd == 7)
            f.heldEnds.end = heldBy(i, f.EndPoint());
    }
    for (int i = 0; i < kFunctionCount; ++i) {
        PrepareFunction(i);
        QvFunction& f = functionObjects[i];
        const int mark = f.data.markFlag;
        if (data.forceMarks)
            f.data.markFlag = 1;
        f.DrawCurve(dc, reportFont);
        f.data.markFlag = mark;
        data.functions[i].dirty = 0;
    }
}
