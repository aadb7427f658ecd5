#include "graphs/number_line.h"

#include "platform/archive.h"
#include "platform/dc.h"
#include "settings/axis_scale.h"
#include "settings/line_style.h"
#include "settings/settings.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(QvNumberLine, CObject, 0)

namespace {

constexpr double kMargin = 15.0;

// The ticks k * step of one kind, either side of 0: counting goes up from
// `first` while k * step <= high and down from -1 while low <= k * step; of
// those, the ones in [padLow, padHigh] are drawn.
struct TickSpan {
    QvTickSpan up, down;
};

// False, and no ticks of the kind, for a step that is not a positive
// number, for more than kMostMarks ticks, or for a range whose steps lie
// so far from 0 that doubles no longer count them.
bool FindTicks(double step, const QString& stepText, int first, const QvTypedRange& range,
               double padLow, double padHigh, TickSpan& t) {
    if (!(step > 0.0 && std::isfinite(step)))
        return false;
    // The steps the typed ends hold are counted from the texts: 3 * 0.1 is
    // above 0.3 in doubles, yet 0.3 is the third step of 0.1 and is ticked.
    const QvAxisScale held = range.Held(step, stepText);
    // Upward from k = first, not below padLow; downward from k = -1, not
    // above padHigh.
    t.up = QvAxisScale(std::max(padLow, first * step), held.high).Ticks(step);
    t.down = QvAxisScale(held.low, std::min(padHigh, -step)).Ticks(step);
    return t.up.Count() + t.down.Count() <= QvGraph::kMostMarks;
}

// Every tick of a kind, upward and then downward.
template <class Mark> void ForEachTick(const TickSpan& t, Mark mark) {
    for (long long k = t.up.first; k <= t.up.last; ++k)
        mark(k);
    for (long long k = t.down.last; k >= t.down.first; --k)
        mark(k);
}

LOGPEN AxisPen(int command, COLORREF color, bool text) {
    LOGPEN log = QvLineStyle().PenFromLineCommand(UINT(command));
    if (text)
        log.lopnWidth.x = 0;
    log.lopnColor = color;
    return log;
}

} // namespace

QvNumberLine::QvNumberLine() {
    lineData.m_FrameRect = CRect(0, 0, 0, 0);
    Init();
}

void QvNumberLine::Serialize(CArchive& ar) {
    lineData.Serialize(ar);
    for (QvGraphDataNumberLineFunction& record : lineData.m_Graphs)
        record.Serialize(ar);
}

// --- mapping -------------------------------------------------------------------

double QvNumberLine::XToDevice(double x) const {
    const CRect& r = lineData.m_PlotRect;
    const double left = r.left, width = double(r.right) - r.left;
    const double span = lineData.m_xMaxPad - lineData.m_xMinPad;
    double d = span != 0.0 ? (x - lineData.m_xMinPad) * width / span : 0.0;
    if (!(d >= 0.0 && d <= width + kMargin))
        d = 0.0;
    return left + d;
}

double QvNumberLine::YToDevice(double) const {
    const CRect& r = lineData.m_PlotRect;
    return (double(r.bottom) - r.top) / 2 + r.top;
}

double QvNumberLine::DeviceToX(double dx) const {
    const CRect& r = lineData.m_PlotRect;
    const double left = r.left, width = double(r.right) - r.left;
    const double span = lineData.m_xMaxPad - lineData.m_xMinPad;
    double v = width != 0.0 ? span * (dx - left) / width : 0.0;
    if (!(v >= 0.0))
        v = 0.0;
    v = std::min(v, span + kMargin);
    return lineData.m_xMinPad + v;
}

double QvNumberLine::DeviceToY(double) const {
    return 0.0;
}

// --- drawing -------------------------------------------------------------------

void QvNumberLine::Draw(CDC* dc, BOOL noTicks) {
    QvNumberLineData& d = lineData;
    const QvEquationOptions* options = &TheEquationOptions();

    // In MM_TEXT a unit is a pixel, else a hundredth of a millimetre.
    const bool text = dc->GetMapMode() == MM_TEXT;
    yUp = dc->GetMapMode() == MM_HIMETRIC;
    ySign = yUp ? -1.0 : 1.0;
    const int s = text ? 1 : 100;

    // Values, parsed afresh, each text whole, its blanks skipped as files
    // have always been drawn ("1 000" is 1000).  A range end that is no
    // number (written before the dialog refused such texts) leaves the line
    // without a scale: it is drawn bare, with no ticks, labels or
    // intervals, rather than to a number nobody typed.
    QString minText, maxText, majorText, minorText;
    const bool scaled = QvReadStoredNumberText(d.m_xMaxShow, xMaxValue, &maxText) &&
                        QvReadStoredNumberText(d.m_xMinShow, xMinValue, &minText);
    if (!scaled) {
        xMinValue = 0.0;
        xMaxValue = 1.0;
    }
    QvTypedRange range{xMinValue, xMaxValue, minText, maxText};
    // A range typed high to low is the same range, scale and all.
    if (xMaxValue < xMinValue) {
        std::swap(xMinValue, xMaxValue);
        range = {xMinValue, xMaxValue, maxText, minText};
    }
    yMaxValue = yMinValue = 0.0;
    // A step that is no number draws no ticks of its kind, as one of 0 does.
    if (!scaled || !QvReadStoredNumberText(d.m_xMajor, xMajorStep, &majorText))
        xMajorStep = 0.0;
    if (!scaled || !QvReadStoredNumberText(d.m_xMinor, xMinorStep, &minorText))
        xMinorStep = 0.0;

    // The axis area starts as the whole frame.
    d.m_PlotRect = d.m_FrameRect;
    d.m_PlotRect.NormalizeRect();

    // The padded range; an end at exactly 0 stays there.
    const double span = xMaxValue - xMinValue;
    d.m_xMaxPad = xMaxValue == 0.0 ? 0.0 : xMaxValue + 0.05 * span;
    d.m_xMinPad = xMinValue == 0.0 ? 0.0 : xMinValue - 0.05 * span;
    if (d.m_xMaxPad == d.m_xMinPad)
        d.m_xMaxPad += 1.0;
    if (d.m_xMaxPad < d.m_xMinPad)
        std::swap(d.m_xMaxPad, d.m_xMinPad);

    TickSpan minor, major;
    const bool minorTicks =
        FindTicks(xMinorStep, minorText, 1, range, d.m_xMinPad, d.m_xMaxPad, minor);
    const bool majorTicks =
        FindTicks(xMajorStep, majorText, 0, range, d.m_xMinPad, d.m_xMaxPad, major);

    // The scale font.
    QvLogFont font(d.m_AxisFont);
    font.m_drawHeight = font.m_drawHeight * s / 100;
    QvFontSelect scaleFont;
    scaleFont.SetFont(font);

    // The label band along the page's lower edge, as tall as the
    // tallest label drawn, on either side of 0.
    QvEquation label;
    const QvStepLabels labels(majorText, xMajorStep);
    if (d.m_ShowScale && majorTicks) {
        scaleFont.Select(dc);
        int band = 0;
        ForEachTick(major, [&](long long k) {
            label.SetText(labels.Label(k), options);
            const int h = std::abs(label.Measure(dc, options, &font).height);
            if (h != 0 && band < h + 2 * s)
                band = h + 2 * s;
        });
        if (yUp)
            d.m_PlotRect.top += band;
        else
            d.m_PlotRect.bottom -= band;
        scaleFont.Restore(dc);
    }

    // The intervals, later ones over earlier ones.
    for (int i = 0; i < kIntervalCount; ++i) {
        QvNumberLineFunction& f = intervals[i];
        f.SetData(d.m_Graphs[i]);
        f.SetRange(d.m_xMinPad, d.m_xMaxPad, 0.0, 0.0, 0);
        f.m_Record.m_FrameRect = d.m_FrameRect;
        f.m_Record.m_PlotRect = d.m_PlotRect;
        if (scaled)
            f.Draw(dc);
        d.m_Graphs[i].m_Changed = 0;
    }

    const LOGPEN axisLog = AxisPen(d.m_AxisLine, d.m_AxisColor, text);
    const int y = int(YToDevice(0.0));
    auto line = [dc](int x1, int y1, int x2, int y2) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    };

    // The axis, with the arrows the current defaults ask for.
    if (d.m_ShowAxis) {
        CPen pen(axisLog);
        CDCSelect<CPen> usePen(dc, &pen);
        const int xL = int(XToDevice(d.m_xMinPad)), xR = int(XToDevice(d.m_xMaxPad));
        line(xL, y, xR, y);
        const QvGraphDefaults& defaults = TheSettings().m_GraphDefaults;
        if (defaults.ShowNegativeArrows.GetValue()) {
            line(xL, y, xL + 2 * s, y + s);
            line(xL, y, xL + 2 * s, y - s);
        }
        if (defaults.ShowPositiveArrows.GetValue()) {
            line(xR, y, xR - 2 * s, y + s);
            line(xR, y, xR - 2 * s, y - s);
        }
    }

    // Ticks and scale labels.
    if (!noTicks) {
        const UINT align = dc->SetTextAlign(TA_CENTER | TA_TOP);
        scaleFont.Select(dc);
        if (d.m_ShowTicks) {
            CPen pen(axisLog);
            CDCSelect<CPen> usePen(dc, &pen);
            auto tick = [&](double x, int half) {
                const int px = int(XToDevice(x));
                line(px, y + half, px, y - half);
            };
            if (minorTicks)
                ForEachTick(minor, [&](long long k) { tick(double(k) * xMinorStep, s / 2); });
            if (majorTicks && !d.m_ShowScale) {
                ForEachTick(major, [&](long long k) { tick(double(k) * xMajorStep, s); });
            } else if (majorTicks) {
                // A tick at every step, a label where labels stand apart:
                // each is measured first.
                std::vector<QvAxisLabel> placed;
                std::vector<QString> texts;
                ForEachTick(major, [&](long long k) {
                    texts.push_back(labels.Label(k));
                    label.SetText(texts.back(), options);
                    const QvEquationExtent e = label.Measure(dc, options, &font);
                    const int at = int(XToDevice(double(k) * xMajorStep));
                    placed.push_back({k, at, std::abs(e.width)});
                });
                const std::vector<bool> write = QvLabelsApart(placed, QvGraph::LabelGap(dc, font));
                for (size_t i = 0; i < placed.size(); ++i) {
                    tick(double(placed[i].k) * xMajorStep, s);
                    if (!write[i])
                        continue;
                    label.SetText(texts[i], options);
                    label.Draw(dc, placed[i].at, int(y + s * ySign), options, &font);
                }
            }
        }
        scaleFont.Restore(dc);
        dc->SetTextAlign(align);
    }
}
