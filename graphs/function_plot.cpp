// Sampling a function over its window and drawing its curve from the
// samples.  Everything works in the function's fixed arrays: a draw
// allocates nothing.
#include "graphs/function.h"

#include "graphs/function_rules.h"
#include "platform/dc.h"
#include "settings/line_style.h"

#include <cmath>

namespace {

// Rounds halves toward positive infinity, so 2.5 gives 3 and -2.5 gives -2.
int Round(double v) {
    return int(std::floor(v + 0.5));
}

// Refining a window crossing looks at this many sub-steps of a sample step.
constexpr int kRefineSteps = 100;
// Outside runs this long or longer are no asymptote.
constexpr int kAsymptoteRun = 25;
constexpr int kDotRadius = 30; // device units in every mapping mode
// kFar and kSameLimit serve the horizontal asymptote test: the curve is evaluated at -100000 and
// 100000, and the two values must differ by less than 0.005.
constexpr double kFar = 100000.0;
constexpr double kSameLimit = 0.005;

} // namespace

// For kind 3 the plotted value runs along x, so it is checked against the x window; every other
// kind checks against y. The edges count as on the window.
bool QvFunction::OffWindow(double v) const {
    if (data.kind == 3)
        return v > data.xMax || v < data.xMin;
    return v > data.yMax || v < data.yMin;
}

CPoint QvFunction::DevicePoint(double x, double y) const {
    return CPoint(Round(XToDevice(x)), Round(YToDevice(y)));
}

bool QvFunction::SampledFromThis() const {
    return MadeFromThis(m_sampledFrom);
}

// Samples are reused only when every compared input matches. The kind is not compared; it is
// stored so that a match can restore it.
bool QvFunction::MadeFromThis(const SampledFrom& s) const {
    return s.valid && s.expression == data.expression && s.rangeText == data.rangeText &&
           s.decimalChar == data.decimalChar && s.angleMode == angleMode && s.xMin == data.xMin &&
           s.xMax == data.xMax && s.yMin == data.yMin && s.yMax == data.yMax &&
           s.options == TheEquationOptions();
}

void QvFunction::RememberSampling() {
    RememberInputs(m_sampledFrom);
}

// Records exactly the inputs MadeFromThis compares, plus the kind that compiling produced, and
// marks the record valid.
void QvFunction::RememberInputs(SampledFrom& s) const {
    s.valid = true;
    s.expression = data.expression;
    s.rangeText = data.rangeText;
    s.decimalChar = data.decimalChar;
    s.angleMode = angleMode;
    s.xMin = data.xMin;
    s.xMax = data.xMax;
    s.yMin = data.yMin;
    s.yMax = data.yMax;
    s.options = TheEquationOptions();
    s.kind = data.kind;
}

void QvFunction::Plot(CDC* dc) {
    PlotSamples(dc);
    PlotShading(dc);
}

// The text colour is reset to 0 whether or not any shading was drawn.
void QvFunction::PlotShading(CDC* dc) {
    if (HasProgram())
        DrawShading(dc);
    dc->SetTextColor(0);
}

// A record that was never sampled and is not dirty falls through every branch and keeps whatever
// samples it has.
void QvFunction::PlotSamples(CDC* dc) {
    const bool same = SampledFromThis();
    // The shading reads the orientation of this surface, whatever the
    // samples: the last one drawn on may have been a picture for the
    // clipboard.
    yUp = dc->GetMapMode() == MM_HIMETRIC;
    ySign = yUp ? -1 : 1;
    if (data.dirty && same) {
        // Compiling and sampling again would make these very samples.
        data.dirty = 0;
        data.kind = m_sampledFrom.kind;
        data.selectedPoint = -1;
    } else if (data.dirty || (m_sampledFrom.valid && !same)) {
        // A clean record whose text or window changed under it would
        // otherwise show the old curve.
        data.dirty = 0;
        CompileStored();
        ParseStoredDomain();
        // The inputs are remembered even when compiling yields no program, so the same failing
        // text is not compiled again on every draw until an input changes.
        if (HasProgram())
            Sample();
        data.selectedPoint = -1;
        RememberSampling();
    } else if (same) {
        // The kind belongs to the text, whatever the record says.
        data.kind = m_sampledFrom.kind;
    }
}

// Clips the domain to the window, evaluates the samples, marks which are on the window, runs the
// analysis, then pulls the samples at each window crossing onto the crossing. For kinds 2 and 3 it
// finally turns the samples into x and y.
void QvFunction::Sample() {
    const int kind = data.kind;
    const bool clips = kind == 1 || kind == 3;
    // The window along the free variable.
    const double low = kind == 3 ? data.yMin : data.xMin;
    const double high = kind == 3 ? data.yMax : data.xMax;

    // An end kind becomes an arrow below where the curve is off the window;
    // the domain's end stays open all the same.
    m_openStart = lowEnd == 7 && !(clips && rangeLow < low);
    if (clips && rangeLow < low) {
        plotStart = low;
        if (lowEnd != 0)
            lowEnd = 1;
    } else {
        plotStart = rangeLow;
        if (lowEnd != 0 && OffWindow(PlotAt(plotStart)))
            lowEnd = 1;
    }
    // An empty or reversed domain is widened to 0.01 so the step below is positive. This runs
    // after plotStart is already set from rangeLow.
    if (rangeHigh <= rangeLow)
        rangeHigh = rangeLow + 0.01;
    m_openEnd = highEnd == 7 && !(clips && rangeHigh > high);
    if (clips && rangeHigh > high) {
        plotEnd = high;
        if (highEnd != 0)
            highEnd = 1;
    } else {
        plotEnd = rangeHigh;
        if (highEnd != 0 && OffWindow(PlotAt(plotEnd)))
            highEnd = 1;
    }

    const double w = data.xMax - data.xMin;
    // A window width of 15 gives 6 digits, and a width of 150 gives 2.
    labelDigits = w < 10.0 ? 8.0 : w < 23.0 ? 6.0 : w < 100.0 ? 4.0 : 2.0;

    const double h = (plotEnd - plotStart) / kSampleSteps;
    // Samples past index kSampleSteps lie beyond plotEnd. DrawCurve later gives them the outside
    // flag of the last step.
    for (int i = 0; i < kSamples; ++i) {
        const double t = plotStart + i * h;
        const auto [first, second] = PlotValue(t);
        // No slope until the analysis finds one: no derivative dot.
        samples[i] = {kind == 4 ? first : t, second, NAN, 0, 0};
    }

    step = h;
    StartAnalysis();
    for (int i = 0; i <= kSampleSteps; ++i) {
        QvCurveSample& s = samples[i];
        // For kind 4, both coordinates are checked against the window, and the analysis is
        // skipped.
        if (kind == 4) {
            s.visible = 1;
            if (s.x > data.xMax || s.x < data.xMin || s.y > data.yMax || s.y < data.yMin) {
                s.outside = 1;
                s.visible = 0;
            }
            continue;
        }
        const double t = plotStart + i * h;
        // Rounding in plotStart + i * h can put the last t just past plotEnd. Such a sample is
        // hidden and inherits the previous outside flag.
        if (t < plotStart || t > plotEnd) {
            s.visible = 0;
            s.outside = i > 0 ? samples[i - 1].outside : 0;
            continue;
        }
        s.visible = 1;
        // Samples that are off the window are still passed to AnalyseSample.
        if (OffWindow(s.y)) {
            s.outside = 1;
            s.visible = 0;
        }
        AnalyseSample(i);
    }
    FinishAnalysis();

    if (kind != 4) {
        // Where the curve crosses the window's edge between two samples,
        // the outer one moves onto the edge within a hundredth of a step.
        int state = samples[0].visible;
        // When the curve leaves the window, the last visible sample i-1 moves forward to the last
        // sub-step still on the window. When it enters, the visible sample i moves back to the
        // first sub-step on the window. For example, with h = 0.1 the sub-step is 0.001.
        for (int i = 1; i <= kSampleSteps; ++i) {
            if (samples[i].visible == state)
                continue;
            const double t0 = plotStart + (i - 1) * h, t1 = plotStart + i * h;
            const double sub = (t1 - t0) / kRefineSteps;
            const bool leaves = !samples[i].visible;
            // Counted, so that a step too small to move t still ends.
            for (int k = 0; k <= kRefineSteps; ++k) {
                const double t = t0 + k * sub;
                // This stops at t1 even if rounding would let k reach 100 first.
                if (!(t < t1))
                    break;
                const double v = PlotAt(t);
                if (leaves && OffWindow(v)) {
                    const auto [x, y] = PlotValue(t - sub);
                    samples[i - 1].x = x;
                    samples[i - 1].y = y;
                    break;
                }
                if (!leaves && !OffWindow(v)) {
                    samples[i].x = t;
                    samples[i].y = v;
                    break;
                }
            }
            state = samples[i].visible;
        }
    }

    // Here y holds r and x the angle, scaled by QvAngleFactor for the angle mode. Visibility and
    // the crossing search above were judged on r against the y window, before this conversion.
    if (kind == 2) {
        const double k = QvAngleFactor(angleMode);
        for (int i = 0; i <= kSampleSteps; ++i) {
            const double r = samples[i].y, theta = samples[i].x * k;
            samples[i].x = r * std::cos(theta);
            samples[i].y = r * std::sin(theta);
        }
    } else if (kind == 3) {
        // After the swap, x holds the plotted value and y the free variable, which is the order
        // DrawCurve and DrawRangeArrow expect for kind 3.
        for (int i = 0; i <= kSampleSteps; ++i)
            std::swap(samples[i].x, samples[i].y);
        // The points turn with the curve, and their kinds with them.
        for (int r = 0; r < analysedCount; ++r) {
            QvAnalysedPoint& p = analysedPoints[r];
            std::swap(p.x, p.y);
            std::swap(p.xError, p.yError);
            // The else-if chain matters: a point changed from 4 to 3 must not then be changed
            // again to 12.
            if (p.kind == 7 || p.kind == 8)
                p.kind = 10;
            else if (p.kind == 3)
                p.kind = 12;
            else if (p.kind == 4)
                p.kind = 3;
            else if (p.kind == 5)
                p.kind = 11;
        }
    }
}

// --- drawing -------------------------------------------------------------------

void QvFunction::DrawDot(CDC* dc, const CPoint& at, int radius, COLORREF outline, COLORREF fill) {
    // PS_INSIDEFRAME keeps the outline inside the ellipse's bounding box, so a dot keeps its
    // radius for any pen width.
    CPen pen(PS_INSIDEFRAME, 1, outline);
    CBrush brush(fill);
    CDCSelect<CPen> usePen(dc, &pen);
    CDCSelect<CBrush> useBrush(dc, &brush);
    dc->Ellipse(at.x - radius, at.y - radius, at.x + radius, at.y + radius);
}

// Only end kinds 1, 6 and 7 draw anything. Kind 1 gets an arrow; ahead is passed through to
// DrawRangeArrow to pick the side of the curve it aims away from.
void QvFunction::DrawEndMark(CDC* dc, double t, int endKind, int ahead, int u,
                             std::optional<COLORREF> heldBy) {
    const double v = PlotAt(t);
    const CPoint at = data.kind == 3 ? DevicePoint(v, t) : DevicePoint(t, v);
    switch (endKind) {
    case 1:
        DrawRangeArrow(dc, t, v, ahead);
        break;
    case 6:
        DrawDot(dc, at, u, data.m_Color, data.m_Color);
        break;
    case 7:
        // A point another piece holds belongs to the function all the same.
        if (heldBy)
            DrawDot(dc, at, u, *heldBy, *heldBy);
        else
            DrawDot(dc, at, u, data.m_Color, RGB(255, 255, 255));
        break;
    default:
        break;
    }
}

// Draws in this order: slope dots, range arrows, vertical asymptotes, the curve, end marks, the
// horizontal asymptote, then the point label.
void QvFunction::DrawCurve(CDC* dc, QvLogFont font) {
    // The palette is the device's own: nothing to select.
    yUp = dc->GetMapMode() == MM_HIMETRIC;
    ySign = yUp ? -1 : 1;
    if (!HasProgram())
        return;
    const bool text = dc->GetMapMode() == MM_TEXT;
    // u is the end-dot radius: one unit when mapped to pixels, 100 units otherwise.
    const int u = text ? 1 : 100;
    const int kind = data.kind;

    if (data.markFlag) {
        CPen pen(PS_INSIDEFRAME, 2, data.m_Color);
        CBrush brush(data.m_Color);
        CDCSelect<CPen> usePen(dc, &pen);
        CDCSelect<CBrush> useBrush(dc, &brush);
        const float low = float(data.yMin), high = float(data.yMax);
        // Slope dots are drawn for kind 1 only, at every third sample up to 498, at the height of
        // the slope itself. A NAN slope fails both comparisons and is skipped.
        for (int i = 0; kind == 1 && i <= 498; i += 3) {
            const float slope = samples[i].slope;
            if (!(low < slope && slope < high))
                continue;
            const CPoint at = DevicePoint(samples[i].x, slope);
            dc->Ellipse(at.x - kDotRadius, at.y - kDotRadius, at.x + kDotRadius, at.y + kDotRadius);
        }
    }

    for (int i = kSampleSteps + 1; i < kSamples; ++i)
        samples[i].outside = samples[kSampleSteps].outside;

    // Leaving the window puts an arrow on the last sample inside; coming back puts one on the
    // first sample inside. For kind 3 the samples are already swapped, so their coordinates are
    // passed in the other order.
    if (data.RangeArrows) {
        int state = samples[0].outside;
        auto arrow = [&](const QvCurveSample& s, int ahead) {
            if (kind == 3)
                DrawRangeArrow(dc, s.y, s.x, ahead);
            else
                DrawRangeArrow(dc, s.x, s.y, ahead);
        };
        for (int i = 1; i <= kSampleSteps; ++i) {
            if (!state && samples[i].outside) {
                arrow(samples[i - 1], 0);
                state = 1;
            } else if (state && !samples[i].outside) {
                arrow(samples[i], 1);
                state = 0;
            }
        }
    }

    // A run of outside samples that does not begin at index 0 and spans fewer than 25 steps gets a
    // dotted line at the middle sample's x. For example, s = 199 and e = 210 draws at sample 204.
    // An x within 0.1 of zero is skipped.
    if (data.VAsym && kind == 1) {
        CPen pen(PS_DOT, 1, data.m_Color);
        CDCSelect<CPen> usePen(dc, &pen);
        int start = -1;
        for (int i = 1; i <= kSampleSteps; ++i) {
            if (!samples[i - 1].outside && samples[i].outside) {
                start = i - 1;
            } else if (samples[i - 1].outside && !samples[i].outside && start >= 0) {
                const int s = start, e = i;
                start = -1;
                if (s == 0 || e - s >= kAsymptoteRun)
                    continue;
                const double x = samples[s + (e - s) / 2].x;
                if (std::fabs(x) < 0.1)
                    continue;
                dc->MoveTo(DevicePoint(x, data.yMax));
                dc->LineTo(DevicePoint(x, data.yMin));
            }
        }
    }

    LOGPEN log = QvLineStyle().PenFromLineCommand(UINT(data.lineCommand));
    int width = text ? 1 : log.lopnWidth.x;
    UINT style = log.lopnStyle;
    // Strict relations draw their boundary dotted and one unit wide.
    if (relation == TokLess || relation == TokGreater) {
        style = PS_DOT;
        width = 1;
    }
    {
        CPen pen(int(style), width, data.m_Color);
        CDCSelect<CPen> usePen(dc, &pen);
        // Points collect while the curve is inside, and each outside sample flushes them as one
        // polyline. Invisible samples that are not outside are skipped without breaking the line.
        // Points beyond kDevicePoints are dropped.
        int n = 0;
        bool inside = !samples[0].outside;
        for (int i = 0; i < kSampleSteps; ++i) {
            const QvCurveSample& s = samples[i];
            if (inside && !s.outside) {
                if (s.visible && n < kDevicePoints)
                    devicePoints[n++] = DevicePoint(s.x, s.y);
            } else if (inside) {
                dc->Polyline(devicePoints, n);
                n = 0;
                inside = false;
            } else if (!s.outside) {
                devicePoints[0] = DevicePoint(s.x, s.y);
                n = 1;
                inside = true;
            }
        }
        if (n > 0)
            dc->Polyline(devicePoints, n);
    }

    if (kind == 1 || kind == 3) {
        // A window starting at exactly 0 shows no start mark.
        if (data.ShowLow && data.xMin != 0.0)
            DrawEndMark(dc, plotStart, lowEnd, 1, u, heldEnds.start);
        if (data.ShowHigh)
            DrawEndMark(dc, plotEnd, highEnd, 0, u, heldEnds.end);
    }

    // Drawn only when both ends became arrows. The dotted line sits at the mean of the two far
    // values and spans only the plotted range.
    if (data.HAsym && lowEnd == 1 && highEnd == 1) {
        const double a = PlotAt(-kFar), b = PlotAt(kFar);
        if (std::fabs(a - b) < kSameLimit) {
            CPen pen(PS_DOT, width, data.m_Color);
            CDCSelect<CPen> usePen(dc, &pen);
            const double y = (a + b) / 2;
            dc->MoveTo(DevicePoint(plotStart, y));
            dc->LineTo(DevicePoint(plotEnd, y));
        }
    }

    DrawPointLabel(dc, font);
}

// Both domain ends are included, except an end whose kind is 7.
bool QvFunction::InDomain(double t) const {
    return t >= rangeLow && t <= rangeHigh && !(t == rangeLow && lowEnd == 7) &&
           !(t == rangeHigh && highEnd == 7);
}

// The margin scales with the plotted span: a span of 10 allows a difference of 1e-8.
bool QvFunction::AtOpenEnd(double t) const {
    const double margin = 1e-9 * (plotEnd - plotStart);
    return (m_openStart && std::fabs(t - plotStart) <= margin) ||
           (m_openEnd && std::fabs(t - plotEnd) <= margin);
}

// Matches only kinds 1 and 3, and only the function's own kind. The tolerance is 1e-9 of the
// window span along the plotted value.
bool QvFunction::HoldsPoint(int kind, double t, double v) const {
    if (!HasProgram() || data.kind != kind || (kind != 1 && kind != 3) || !InDomain(t))
        return false;
    const double w = PlotAt(t);
    if (QvIsNoValue(w) || !std::isfinite(w))
        return false;
    const double span = kind == 3 ? data.xMax - data.xMin : data.yMax - data.yMin;
    return std::fabs(w - v) <= 1e-9 * std::fabs(span);
}

// The tip is the given point and must lie on the window. A second curve point, 1/70 of the free
// window away (about 0.286 for a window from -10 to 10), sets the direction. The base lies three
// units back toward that point and is two units wide.
void QvFunction::DrawRangeArrow(CDC* dc, double t, double v, int ahead) {
    const int kind = data.kind;
    if (kind != 1 && kind != 3)
        return;
    const double x = kind == 3 ? v : t, y = kind == 3 ? t : v;
    if (!(x >= data.xMin && x <= data.xMax && y >= data.yMin && y <= data.yMax))
        return;
    const double d = (kind == 3 ? data.yMax - data.yMin : data.xMax - data.xMin) / 70;
    const double t2 = ahead ? t + d : t - d;
    const double v2 = PlotAt(t2);
    const CPoint p = DevicePoint(x, y);
    const CPoint q = kind == 3 ? DevicePoint(v2, t2) : DevicePoint(t2, v2);
    const int u = dc->GetMapMode() == MM_TEXT ? 1 : 100;
    double wx = q.x - p.x, wy = q.y - p.y;
    // Two points that land on the same device point leave the direction zero, so the triangle
    // shrinks to the tip.
    if (const double length = std::sqrt(wx * wx + wy * wy); length != 0.0) {
        wx *= u / length;
        wy *= u / length;
    }
    const double bx = p.x + 3 * wx, by = p.y + 3 * wy;
    const CPoint corners[4] = {p, CPoint(Round(bx - wy), Round(by + wx)),
                               CPoint(Round(bx + wy), Round(by - wx)), p};
    CPen pen(PS_INSIDEFRAME, 0, data.m_Color);
    CBrush brush(data.m_Color);
    CDCSelect<CPen> usePen(dc, &pen);
    CDCSelect<CBrush> useBrush(dc, &brush);
    dc->Polygon(corners, 4);
}
