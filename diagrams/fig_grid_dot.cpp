/*
 * Draws and edits a graph-paper figure: Cartesian lines or dots with optional logarithmic axes,
 * isometric and hexagonal lattices, and polar rings and spokes. QvEditDataGridDot holds the
 * paper's settings; it is filled from the grid defaults, written to and read from archives, and
 * copied between records. QvFigGridDot keeps a pointer to the record it hands to SetEditData,
 * draws it through a short-lived PaperPainter, and snaps points to the nearest lattice point.
 * PaperPainter orders the four display corners, works out from the map mode which way is up and
 * how many device units make a millimetre, builds four pens, and dispatches on the coordinate
 * kind. Every count goes through LastIndex or LastStep, so no pass draws more than kMostItems
 * lines or marks.
 */
#include "diagrams/fig_grid_dot.h"

#include "figures/figure_factory.h"
#include "figures/shape_record.h"
#include "figures/snap_point.h"
#include "geometry/marker.h"
#include "geometry/snap_kind.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "settings/line_style.h"
#include "settings/settings.h"
#include "text/number_text.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

// Both classes are registered for archive creation with schema 1; the figure's base is the
// non-rotating rectangle figure.
IMPLEMENT_SERIAL(QvEditDataGridDot, QvEditData, 1)
IMPLEMENT_SERIAL(QvFigGridDot, QvFigNoRotateRectBase, 1)

[[maybe_unused]] static const bool kToolsRegistered = QvRegisterFigureTools({
    {QvFigGridDot::ToolId, "QvFigGridDot", &QvMakeFigure<QvFigGridDot>},
});

namespace {

// Row step factor of the triangular lattice, as the paper has always used it.
constexpr double kHalfRoot3 = 0.866025403;
// Divides degrees into radians in Turn, and multiplies atan2's radians back into degrees when
// snapping to polar paper.
constexpr double kDegreesPerRadian = 57.29577951;
// No pass draws more than this many lines or marks: a spacing read from a
// file may be tiny, and the paper must still draw in reasonable time.
constexpr double kMostItems = 250000.0;

// The last index of "i = 0, 1, ... while i <= extent / step", or -1 when the
// step is not a positive number or the pass would draw too much.
long long LastIndex(double extent, double step) {
    // Written so that NaN fails as well: NaN > 0 is false, so a step of 0, -2 or NaN all give -1.
    if (!(step > 0.0) || !std::isfinite(step))
        return -1;
    // A negative extent or a NaN quotient fails the next test; so does a pass of more than
    // kMostItems.
    const double q = extent / step;
    if (!(q >= 0.0) || q > kMostItems)
        return -1;
    // Example: extent 20000 and step 500 give q = 40, so positions 0 to 40, which is 41 lines or
    // marks.
    return static_cast<long long>(std::floor(q));
}

// The whole sizes in a decimal text, floor(value / size), counted exactly
// with the size as typed; false where QvCountSteps does not read the two.
bool CountSizes(const QString& value, double size, long long& count) {
    // Only the whole count is used; the second result is read into a scratch variable and dropped.
    long long above = 0;
    // The size goes in as its shortest decimal text, so 1.1 is counted as 1.1 and not as its
    // nearest double.
    return QvCountSteps(value, QvShortestText(size), count, above);
}

// floor(360 / angle) + 1 turns, or 0 for an angle that is not a positive
// number.
long long Turns(double angle) {
    // Example: an angle of 30 gives LastIndex 12 and so 13 turns; 0, a negative or NaN angle, or
    // one small enough that 360 / angle passes kMostItems, gives 0.
    const long long last = LastIndex(360.0, angle);
    return last < 0 ? 0 : last + 1;
}

// Round of the geometry kernel, kept in doubles so that no quotient can
// overflow an integer.
double RoundD(double x) {
    // Halves round up: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(x + 0.5);
}

// The cast truncates toward zero, so (2.9, -2.9) lands on (2, -2).
CPoint At(double x, double y) {
    return CPoint(static_cast<int>(x), static_cast<int>(y));
}

// Leaves the context's current position at the second end.
void Line(CDC* dc, double x1, double y1, double x2, double y2) {
    dc->MoveTo(At(x1, y1));
    dc->LineTo(At(x2, y2));
}

void Turn(QvVector& v, double degrees) {
    // Each call turns v by a further `degrees`, so repeated calls step around the circle from
    // wherever v last pointed.
    const double radians = degrees / kDegreesPerRadian;
    v.Rotate(std::cos(radians), std::sin(radians));
}

// The frame of the paper with y growing upward: 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left.
void SortCorners(QvPoint c[4]) {
    // The four points must arrive in order around the frame; a frame stored upside down is flipped
    // by swapping top and bottom pairs.
    if (c[0].y < c[3].y) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    // A frame stored mirrored is flipped left to right the same way.
    if (c[0].x > c[1].x) {
        std::swap(c[0], c[1]);
        std::swap(c[3], c[2]);
    }
}

// The frame, units and pens of one drawing.
class PaperPainter {
public:
    // Builds everything a Draw needs; the painter is meant to live for one drawing only, since it
    // holds the context and the record by reference.
    PaperPainter(CDC* dc, const QvEditDataGridDot& data, const QvPointArray& display)
        : m_dc(dc), m_data(data), m_pen(dc) {
        // Works on a copy, so the figure's own display points are never reordered.
        QvPoint c[4] = {display[0], display[1], display[2], display[3]};
        SortCorners(c);
        // Only 0.01 mm grows upward; every other mapping grows downward.
        const int mapMode = dc->GetMapMode();
        // In a downward-growing mapping the y-up top is the larger y, which lies lower on the
        // page; swapping puts c[0] at the visual top again, and m_s = -1 makes every upward step
        // subtract.
        if (mapMode != MM_HIMETRIC) {
            std::swap(c[0], c[3]);
            std::swap(c[1], c[2]);
            m_s = -1.0;
        }
        // A plain pixel context takes a millimetre as one unit.
        m_k = mapMode == MM_TEXT ? 1.0 : 100.0;
        m_frame = QvGRRect(c[0], c[1], c[2], c[3]);
        m_left = c[0].x;
        m_right = c[1].x;
        m_top = c[0].y;
        m_bottom = c[2].y;
        // Both widths come out positive: with top 0 and bottom 20000 in a downward mapping, m_h =
        // (0 - 20000) * -1 = 20000.
        m_w = m_right - m_left;
        m_h = (m_top - m_bottom) * m_s;
        // Both arrays follow the enum order XMajor, XMinor, YMajor, YMinor, so m_pens[XMinor]
        // carries the x minor colour and pen.
        const COLORREF colours[4] = {data.xGridMajorColor, data.xGridMinorColor,
                                     data.yGridMajorColor, data.yGridMinorColor};
        const DWORD pens[4] = {data.xGridMajorPen, data.xGridMinorPen, data.yGridMajorPen,
                               data.yGridMinorPen};
        for (int i = 0; i < 4; ++i) {
            // The stored pen value is a line command turned into a pen description; only its
            // colour is taken from the record instead.
            LOGPEN log = QvLineStyle().PenFromLineCommand(pens[i]);
            log.lopnColor = colours[i];
            // Whatever width the line command gives, a pixel context draws one-pixel lines.
            if (mapMode == MM_TEXT)
                log.lopnWidth.x = 1;
            m_pens[i].CreatePenIndirect(&log);
        }
    }

    PaperPainter(const PaperPainter&) = delete;
    PaperPainter& operator=(const PaperPainter&) = delete;

    // An unknown Coord value draws nothing. Isometric paper reads Style inside its own pass;
    // hexagonal paper always draws lines.
    void Draw() {
        switch (m_data.Coord) {
        case QvEditDataGridDot::Cartesian:
            if (m_data.Style == QvEditDataGridDot::Dots)
                CartesianDots();
            else
                CartesianLines();
            break;
        case QvEditDataGridDot::Isometric:
            Isometric();
            break;
        case QvEditDataGridDot::Polar:
            if (m_data.Style == QvEditDataGridDot::Dots)
                PolarDots();
            else
                PolarLines();
            break;
        case QvEditDataGridDot::Hexagonal:
            Hexagonal();
            break;
        default:
            break;
        }
    }

private:
    // Indexes m_pens; the order must match the colours and pens arrays in the constructor.
    enum { XMajor, XMinor, YMajor, YMinor };

    // Sizes are stored in millimetres; these give them in device units.
    double Major() const { return m_k * m_data.MajorSize; }
    double Minor() const { return m_k * m_data.MinorSize; }

    // LastIndex of steps of `size` mm over `extent` device units, counted
    // exactly from the two as decimals (the size as typed, the extent in
    // mm): a 110 mm side holds 100 steps of 1.1 mm, though 100 x
    // 110.00000000000001 device units lie past it in doubles.
    long long LastStep(double extent, double size) const {
        // The double estimate guards the exact count: where the decimal count fails or exceeds
        // kMostItems, the estimate stands.
        const long long last = LastIndex(extent, m_k * size);
        long long count = 0;
        // The extent is divided by m_k in text, giving the side in millimetres to be counted in
        // steps of the typed size.
        if (last >= 0 &&
            CountSizes(QvShortestText(extent) + u'/' + QvShortestText(m_k), size, count) &&
            count >= 0 && double(count) <= kMostItems)
            return count;
        return last;
    }

    // m_pen remembers the context's original pen on its first selection and restores it when the
    // painter is destroyed.
    void Select(int pen) { m_pen.Select(&m_pens[pen]); }

    // Every mark uses the record's point type, whatever the pass.
    void Mark(double x, double y) { QvMarker().Draw(m_dc, QvPoint(x, y), m_data.PointType); }

    void VerticalAt(double x) { Line(m_dc, x, m_top, x, m_bottom); }
    void HorizontalAt(double y) { Line(m_dc, m_left, y, m_right, y); }

    // Example: a 200 by 150 mm sheet with a 10 mm step gives ni = 20 and nj = 15, so 21 x 16 = 336
    // marks from the bottom-left corner.
    void CartesianDots() {
        const long long ni = LastStep(m_w, m_data.MajorSize), nj = LastStep(m_h, m_data.MajorSize);
        if (ni < 0 || nj < 0 || double(ni + 1) * double(nj + 1) > kMostItems)
            return;
        for (long long i = 0; i <= ni; ++i)
            for (long long j = 0; j <= nj; ++j)
                Mark(m_left + double(i) * Major(), m_bottom + double(j) * Major() * m_s);
    }

    // Minor lines of one axis: evenly spaced, or m = 2 to 9 in each decade.
    template <class Draw>
    void MinorLines(bool log, double extent, double origin, double sign, Draw draw) {
        // Linear minor lines are simply every MinorSize from the origin.
        if (!log) {
            const long long n = LastStep(extent, m_data.MinorSize);
            for (long long i = 0; i <= n; ++i)
                draw(origin + double(i) * Minor() * sign);
            return;
        }
        // On a log axis each major step is a decade: with a 10 mm decade in 0.01 mm units, m = 2
        // stands at 1000 * log10 2, about 301, and m = 5 at about 699; marks of the last decade
        // past the extent are dropped.
        const long long n = LastStep(extent, m_data.MajorSize);
        for (long long i = 0; i <= n; ++i) {
            for (int m = 2; m <= 9; ++m) {
                const double along = (double(i) + std::log10(double(m))) * Major();
                if (along <= extent)
                    draw(origin + along * sign);
            }
        }
    }

    // Where the lines of one axis stand, minor and major, in order.
    std::vector<double> Stops(bool log, double extent, double origin, double sign) {
        // Gathers minor and major positions together; the major lines are added because a log
        // axis's minor stops leave out the decade starts.
        std::vector<double> stops;
        MinorLines(log, extent, origin, sign, [&](double at) { stops.push_back(at); });
        const long long n = LastStep(extent, m_data.MajorSize);
        for (long long i = 0; i <= n; ++i)
            stops.push_back(origin + double(i) * Major() * sign);
        // Sorted ascending even where sign is -1; PatternedLine walks them backwards for a
        // downward line. Duplicates are dropped only where two doubles are exactly equal.
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        return stops;
    }

    // A dotted or dashed line from `from` to `to` along one axis, in
    // pieces that end where the other axis's lines cross it: the pattern
    // starts afresh in every cell, so that all cells look alike instead of
    // the dots running out of step with them.
    void PatternedLine(double from, double to, const std::vector<double>& crossings,
                       const std::function<void(double, double)>& piece) {
        // Example: from 0 to 30 with crossings {0, 10, 20, 30} gives pieces (0,10), (10,20) and
        // (20,30); crossings at or beyond either end make no piece.
        const bool up = from < to;
        double start = from;
        const auto step = [&](double at) {
            if ((up && at > start && at < to) || (!up && at < start && at > to)) {
                piece(start, at);
                start = at;
            }
        };
        if (up)
            std::for_each(crossings.begin(), crossings.end(), step);
        else
            std::for_each(crossings.rbegin(), crossings.rend(), step);
        // The closing piece is always drawn, even when no crossing lay between the ends.
        piece(start, to);
    }

    bool Patterned(int pen) const {
        LOGPEN log;
        m_pens[pen].GetLogPen(&log);
        // Only the low style bits are compared; pieces are used only for dashed and dotted styles
        // one unit wide or thinner.
        const UINT style = log.lopnStyle & 0x0F;
        return log.lopnWidth.x <= 1 && style >= PS_DASH && style <= PS_DASHDOTDOT;
    }

    // `across` holds the y positions of the horizontal lines and `upright` the x positions of the
    // vertical ones; each set breaks the lines of the other axis.
    void CartesianLines() {
        const std::vector<double> across = Stops(m_data.yLog != 0, m_h, m_bottom, m_s);
        const std::vector<double> upright = Stops(m_data.xLog != 0, m_w, m_left, 1.0);
        // Too many pieces for a reasonable time: whole lines instead.
        const bool pieces = double(across.size()) * double(upright.size()) <= kMostItems;
        // Minor lines go down first so that the major lines drawn after them lie on top.
        Select(YMinor);
        const bool upPieces = pieces && Patterned(YMinor);
        MinorLines(m_data.xLog != 0, m_w, m_left, 1.0, [&](double x) {
            if (!upPieces)
                return VerticalAt(x);
            PatternedLine(m_top, m_bottom, across,
                          [&](double a, double b) { Line(m_dc, x, a, x, b); });
        });
        Select(XMinor);
        const bool levelPieces = pieces && Patterned(XMinor);
        MinorLines(m_data.yLog != 0, m_h, m_bottom, m_s, [&](double y) {
            if (!levelPieces)
                return HorizontalAt(y);
            PatternedLine(m_left, m_right, upright,
                          [&](double a, double b) { Line(m_dc, a, y, b, y); });
        });
        // Major lines are always drawn whole, at every MajorSize from the left and bottom edges.
        Select(YMajor);
        const long long ni = LastStep(m_w, m_data.MajorSize);
        for (long long i = 0; i <= ni; ++i)
            VerticalAt(m_left + double(i) * Major());
        Select(XMajor);
        const long long nj = LastStep(m_h, m_data.MajorSize);
        for (long long j = 0; j <= nj; ++j)
            HorizontalAt(m_bottom + double(j) * Major() * m_s);
    }

    bool Inside(double x, double y) { return m_frame.ContainsPoint(QvPoint(x, y)); }

    // Rows stand half a major step apart and columns a major step times root 3 apart; odd rows are
    // shifted half a column. Example: a 10 mm step in 0.01 mm units gives h = 500, col about 1732
    // and shift about 866.
    void Isometric() {
        const double h = Major() / 2.0;
        const double col = Major() * kHalfRoot3 * 2.0;
        const double shift = Major() * kHalfRoot3;
        // The row count is exact from the typed half-step; the column step, holding a root, is
        // only estimated.
        const long long ni = LastIndex(m_w, col), nj = LastStep(m_h, m_data.MajorSize / 2.0);
        if (ni < 0 || nj < 0 || double(ni + 1) * double(nj + 1) > kMostItems)
            return;
        for (long long j = 0; j <= nj; ++j) {
            for (long long i = 0; i <= ni; ++i) {
                const double x = m_left + double(i) * col + (j % 2 ? shift : 0.0);
                const double y = m_bottom + double(j) * h * m_s;
                if (m_data.Style == QvEditDataGridDot::Dots) {
                    // Shifted rows can run past the right edge, so dots beyond it are skipped.
                    if (x <= m_right)
                        Mark(x, y);
                    continue;
                }
                // Each lattice point draws its three edges going up-left, straight up and
                // up-right, and only those whose far end is inside the frame, so every edge is
                // drawn once.
                if (!Inside(x, y))
                    continue;
                const double ends[3][2] = {
                    {x - shift, y + h * m_s}, {x, y + 2.0 * h * m_s}, {x + shift, y + h * m_s}};
                for (const auto& end : ends)
                    if (Inside(end[0], end[1]))
                        Line(m_dc, x, y, end[0], end[1]);
            }
        }
    }

    // The honeycomb: rows counted down from the top edge, every third row
    // the hexagons' centres.
    void Hexagonal() {
        // Uses the same lattice as the isometric paper, but counted down from the top edge so the
        // honeycomb lines up with the top-left snapping origin.
        const double h = Major() / 2.0;
        const double col = Major() * kHalfRoot3 * 2.0;
        const double shift = Major() * kHalfRoot3;
        const long long nCols = LastIndex(m_w, col);
        const long long nRows = LastStep(m_h, m_data.MajorSize / 2.0);
        if (nCols < 0 || nRows < 0 || double(nCols + 1) * double(nRows + 1) > kMostItems)
            return;
        for (long long j = 0; j <= nRows; ++j) {
            // Rows with m == 0 draw the two slanting edges going down, rows with m == 1 draw the
            // upright edge of length 2h, and rows with m == 2 are centres and draw nothing.
            const long long m = j % 3;
            for (long long i = 0; i <= nCols; ++i) {
                const double x = m_left + double(i) * col + (j % 2 ? shift : 0.0);
                const double y = m_top - double(j) * h * m_s;
                if (m == 2 || !Inside(x, y))
                    continue;
                const double down = y - h * m_s;
                // The down-left edge is left out only in the first column of the last two rows.
                if (m == 0 && (i > 0 || j < nRows - 1) && Inside(x - shift, down))
                    Line(m_dc, x, y, x - shift, down);
                if (m == 1 && Inside(x, y - 2.0 * h * m_s))
                    Line(m_dc, x, y, x, y - 2.0 * h * m_s);
                // The down-right edge is left out at the top-left point and in the last column of
                // the last two rows.
                if (m == 0 && (i > 0 || j > 0) && (i < nCols || j < nRows - 1) &&
                    Inside(x + shift, down))
                    Line(m_dc, x, y, x + shift, down);
            }
        }
    }

    // Half the shorter side, so every ring fits inside the frame.
    double Radius() const {
        return std::min(std::fabs(m_right - m_left), std::fabs(m_top - m_bottom)) / 2.0;
    }

    // The centre always gets a mark, even when the ring count fails.
    void PolarDots() {
        const QvPoint c = m_frame.GetCentre();
        Mark(c.x, c.y);
        const long long rings = LastStep(Radius(), m_data.MajorSize);
        const long long pixels = Turns(m_data.MinorAngle), marks = Turns(m_data.MajorAngle);
        // Bounds the whole pass: every ring carries one dot per minor turn and one mark per major
        // turn.
        if (rings < 0 || double(rings) * double(pixels + marks) > kMostItems)
            return;
        // One direction for all rings: where a step does not divide 360, each
        // ring starts where the last one stopped.
        QvVector v(1.0, 0.0);
        for (long long i = 1; i <= rings; ++i) {
            v.SetLength(double(i) * Major());
            for (long long n = 0; n < pixels; ++n) {
                Turn(v, m_data.MinorAngle);
                // Minor dots are single pixels in the record's line colour, not in any of the four
                // grid pens.
                m_dc->SetPixel(At(c.x + v.x, c.y + v.y), m_data.m_lineColor);
            }
        }
        // The major pass starts again from the positive x direction, independent of where the
        // minor pass stopped.
        v = QvVector(1.0, 0.0);
        for (long long i = 1; i <= rings; ++i) {
            v.SetLength(double(i) * Major());
            for (long long n = 0; n < marks; ++n) {
                Turn(v, m_data.MajorAngle);
                Mark(c.x + v.x, c.y + v.y);
            }
        }
    }

    // The bounding box is truncated to integers, so a circle can shift by up to a unit.
    void Circle(QvPoint c, double r) {
        m_dc->Ellipse(int(c.x - r), int(c.y - r), int(c.x + r), int(c.y + r));
    }

    void PolarLines() {
        const QvPoint c = m_frame.GetCentre();
        const double radius = Radius();
        // Ellipse fills with the selected brush; a null brush leaves the rings hollow for the
        // duration of this pass.
        CDCSelect<CBrush> noFill(m_dc, NULL_BRUSH);
        Select(XMinor);
        const long long lastMinor = LastStep(radius, m_data.MinorSize);
        // LastStep fails on a zero or negative minor size, and the ratio test keeps the fallback
        // cast of Major / Minor within range.
        if (lastMinor >= 0 && Major() / Minor() <= kMostItems) {
            // Minor rings begin at the first major ring: 5.5 mm holds five
            // steps of 1.1 mm, not the 4.999999999999999 of the doubles.
            long long first = 0;
            // Example: a 5.5 mm major and a 1.1 mm minor give first = 5, so minor rings start at
            // 5.5 mm and none lie inside the first major ring.
            if (!CountSizes(QvShortestText(m_data.MajorSize), m_data.MinorSize, first))
                first = static_cast<long long>(Major() / Minor());
            for (long long i = first; i <= lastMinor; ++i)
                Circle(c, double(i) * Minor());
        }
        Select(YMinor);
        // Minor spokes run from the first major ring, or the edge if that is nearer, out to the
        // edge; inside the first ring only major spokes show.
        if (Major() > 0.0) {
            QvVector v(radius, 0.0), w(std::min(Major(), radius), 0.0);
            for (long long n = Turns(m_data.MinorAngle); n > 0; --n) {
                Turn(v, m_data.MinorAngle);
                Turn(w, m_data.MinorAngle);
                Line(m_dc, c.x + w.x, c.y + w.y, c.x + v.x, c.y + v.y);
            }
        }
        Select(XMajor);
        // Major rings start at index 1; the centre itself gets no ring.
        const long long rings = LastStep(radius, m_data.MajorSize);
        for (long long i = 1; i <= rings; ++i)
            Circle(c, double(i) * Major());
        Select(YMajor);
        QvVector v(radius, 0.0);
        // Major spokes reach from the centre to the edge, one per major turn.
        for (long long n = Turns(m_data.MajorAngle); n > 0; --n) {
            Turn(v, m_data.MajorAngle);
            Line(m_dc, c.x, c.y, c.x + v.x, c.y + v.y);
        }
    }

    CDC* m_dc;
    const QvEditDataGridDot& m_data;
    // The display corners in the order set by the constructor, used for containment tests and the
    // polar centre.
    QvGRRect m_frame;
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_w = 0, m_h = 0;
    double m_s = 1.0; // the direction in which y moves up the page
    // Device units per millimetre, set by the constructor from the map mode.
    double m_k = 100.0;
    // Declared before m_pen, so m_pen is destroyed first and puts the context's pen back while
    // these pens still exist.
    CPen m_pens[4];
    // The pens are selected in turn; the context gets its own back at the end.
    CDCSelect<CPen> m_pen;
};

} // namespace

// ------------------------------------------------------------------ record

void QvEditDataGridDot::SetFromDefaults() {
    // Every paper field is overwritten from the defaults; the constructor calls this after
    // SetFromCurrentStyle, so the defaults win on any field the two share.
    const QvGridDotDefaults& d = TheSettings().m_GridDotDefaults;
    Style = d.Style.GetValue();
    Coord = d.Coord.GetValue();
    xLog = d.xLog.GetValue();
    yLog = d.yLog.GetValue();
    MajorSize = d.MajorSize.GetValue();
    MinorSize = d.MinorSize.GetValue();
    MajorAngle = d.MajorAngle.GetValue();
    MinorAngle = d.MinorAngle.GetValue();
    PointType = d.PointType.GetValue();
    xGridMajorColor = d.xGridMajorColor.GetValue();
    xGridMinorColor = d.xGridMinorColor.GetValue();
    yGridMajorColor = d.yGridMajorColor.GetValue();
    yGridMinorColor = d.yGridMinorColor.GetValue();
    xGridMajorPen = DWORD(d.xGridMajorPen.GetValue());
    xGridMinorPen = DWORD(d.xGridMinorPen.GetValue());
    yGridMajorPen = DWORD(d.yGridMajorPen.GetValue());
    yGridMinorPen = DWORD(d.yGridMinorPen.GetValue());
}

void QvEditDataGridDot::Serialize(CArchive& ar) {
    // Records are always written as version 1.
    m_version = 1;
    QvEditData::Serialize(ar);
    if (ar.IsStoring()) {
        // Colours are written as DWORDs so the archived size does not depend on how the colour
        // type is stored.
        ar << WORD(m_version) << Style << Coord << xLog << yLog << MajorSize << MinorSize
           << MajorAngle << MinorAngle << PointType << DWORD(xGridMajorColor)
           << DWORD(xGridMinorColor) << DWORD(yGridMajorColor) << DWORD(yGridMinorColor)
           << xGridMajorPen << xGridMinorPen << yGridMajorPen << yGridMinorPen;
        return;
    }
    WORD version = 0;
    ar >> version;
    // A version read as below 1 stops here and leaves every paper field as it was; 65535 reads as
    // -1 and stops too.
    if (short(version) < 1)
        return;
    // Colours are read into DWORDs to match how they were written, then assigned.
    DWORD colours[4] = {};
    ar >> Style >> Coord >> xLog >> yLog >> MajorSize >> MinorSize >> MajorAngle >> MinorAngle >>
        PointType >> colours[0] >> colours[1] >> colours[2] >> colours[3] >> xGridMajorPen >>
        xGridMinorPen >> yGridMajorPen >> yGridMinorPen;
    xGridMajorColor = colours[0];
    xGridMinorColor = colours[1];
    yGridMajorColor = colours[2];
    yGridMinorColor = colours[3];
}

QvEditData& QvEditDataGridDot::CopyFrom(const QvEditData& src) {
    // The common part is always copied; the paper fields only when the source is itself a grid
    // record, otherwise they stay as they were.
    CopyCommon(src);
    if (const auto* grid = dynamic_cast<const QvEditDataGridDot*>(&src)) {
        m_version = grid->m_version;
        Style = grid->Style;
        Coord = grid->Coord;
        xLog = grid->xLog;
        yLog = grid->yLog;
        MajorSize = grid->MajorSize;
        MinorSize = grid->MinorSize;
        MajorAngle = grid->MajorAngle;
        MinorAngle = grid->MinorAngle;
        PointType = grid->PointType;
        xGridMajorColor = grid->xGridMajorColor;
        xGridMinorColor = grid->xGridMinorColor;
        yGridMajorColor = grid->yGridMajorColor;
        yGridMinorColor = grid->yGridMinorColor;
        xGridMajorPen = grid->xGridMajorPen;
        xGridMinorPen = grid->xGridMinorPen;
        yGridMajorPen = grid->yGridMajorPen;
        yGridMinorPen = grid->yGridMinorPen;
    }
    return *this;
}

// ------------------------------------------------------------------ figure

QvFigGridDot::QvFigGridDot() {
    // The four points are the paper's corners; no round grips are shown.
    InitPoints(4);
    m_nRoundGrips = 0;
    m_nToolId = ToolId;
    auto* record = new QvEditDataGridDot;
    record->SetFromCurrentStyle();
    // Defaults are applied after the current style, so the paper fields come from the grid
    // defaults.
    record->SetFromDefaults();
    SetEditData(record);
    m_pGridData = record;
}

void QvFigGridDot::Draw(CDC* dc, int mode) {
    if (mode == QvDrawMode::Normal) {
        // The painter lives only for this statement, so the context gets its pen back before Draw
        // returns.
        PaperPainter(dc, *m_pGridData, m_display).Draw();
    } else if (mode == QvDrawMode::Dotted) {
        CPoint c[5];
        IntegerCorners(c);
        c[4] = c[0];
        dc->Polyline(c, 5);
    }
}

void QvFigGridDot::CopyEditData(QvEditData* dst, const QvEditData* src) const {
    dst->CopyFrom(*src);
}

QvEditData* QvFigGridDot::NewEditData() const {
    auto* record = new QvEditDataGridDot;
    record->CopyFrom(*m_pGridData);
    return record;
}

void QvFigGridDot::EditProperties(CPoint, CPoint) {
    // Without a properties dialog the paper is left unchanged.
    if (!PropertiesDialog::Available())
        return;
    QvEditDataGridDot& d = *m_pGridData;
    QvGridDotDialogValues v;
    v.pens[0] = d.xGridMajorPen;
    v.pens[1] = d.xGridMinorPen;
    v.pens[2] = d.yGridMajorPen;
    v.pens[3] = d.yGridMinorPen;
    v.colours[0] = d.xGridMajorColor;
    v.colours[1] = d.xGridMinorColor;
    v.colours[2] = d.yGridMajorColor;
    v.colours[3] = d.yGridMinorColor;
    v.style = d.Style;
    v.paperType = d.Coord;
    // Log flags are passed to and from the dialog as 0 or 1, whatever nonzero value the record
    // held.
    v.xLog = d.xLog ? 1 : 0;
    v.yLog = d.yLog ? 1 : 0;
    v.majorSize = d.MajorSize;
    v.minorSize = d.MinorSize;
    v.pointType = d.PointType;
    const QString majorShown = v.majorAngle = QvFormatNumber(d.MajorAngle, 1);
    const QString minorShown = v.minorAngle = QvFormatNumber(d.MinorAngle, 1);
    // Cancelling the dialog leaves every field as it was.
    if (!PropertiesDialog::Run(v))
        return;
    d.xGridMajorPen = v.pens[0];
    d.xGridMinorPen = v.pens[1];
    d.yGridMajorPen = v.pens[2];
    d.yGridMinorPen = v.pens[3];
    d.xGridMajorColor = v.colours[0];
    d.xGridMinorColor = v.colours[1];
    d.yGridMajorColor = v.colours[2];
    d.yGridMinorColor = v.colours[3];
    d.Style = v.style;
    d.Coord = v.paperType;
    d.xLog = v.xLog ? 1 : 0;
    d.yLog = v.yLog ? 1 : 0;
    d.MajorSize = v.majorSize;
    d.MinorSize = v.minorSize;
    d.PointType = v.pointType;
    // The dialog checks the angles only where the paper uses them; one
    // that is no number keeps the angle the paper had, and so does one left
    // as shown (7.25 degrees shows as 7.2 and stays 7.25).
    if (v.majorAngle != majorShown)
        QvReadNumberText(v.majorAngle, d.MajorAngle);
    if (v.minorAngle != minorShown)
        QvReadNumberText(v.minorAngle, d.MinorAngle);
}

void QvFigGridDot::AddPointOnFigure(QvPoint pt, QvSnapPointList& list, int level) {
    // Levels that exclude graph-paper snapping add no point.
    if (!QvSnapKindPasses(QvSnap::PointOnGraphPaper, level))
        return;
    const QvEditDataGridDot& d = *m_pGridData;
    QvPoint c[4] = {m_display[0], m_display[1], m_display[2], m_display[3]};
    SortCorners(c);
    const double left = c[0].x, top = c[0].y, bottom = c[3].y;
    // Steps are in 0.01 mm whatever the display's mapping, matching the sorted display corners
    // with y growing upward.
    const double major = 100.0 * d.MajorSize, minor = 100.0 * d.MinorSize;
    auto usable = [](double step) { return step > 0.0 && std::isfinite(step); };
    // The nearest multiple of step.
    auto nearest = [](double value, double step) { return RoundD(value / step) * step; };
    // The triangular lattice measured from origin.
    auto triangular = [&](QvPoint origin) {
        // Example: a 1000 step gives h = 500, col about 1732 and shift about 866; an offset of
        // (900, 480) rounds to row 1, which is odd, so x becomes 866 and the point snaps to offset
        // (866, 500).
        const double h = major / 2.0, col = major * kHalfRoot3 * 2.0, shift = major * kHalfRoot3;
        const QvVector v = pt - origin;
        const double r = RoundD(v.y / h);
        // fabs makes negative odd rows count as odd too.
        const bool odd = std::fmod(std::fabs(r), 2.0) == 1.0;
        const double x =
            odd ? RoundD(nearest(v.x - shift, col) + shift) : RoundD(nearest(v.x, col));
        return origin + QvVector(x, h * r);
    };
    QvPoint snapped;
    switch (d.Coord) {
    case QvEditDataGridDot::Cartesian: {
        QvVector v = pt - QvPoint(left, bottom);
        if (d.Style == QvEditDataGridDot::Dots) {
            if (!usable(major))
                return;
            v = QvVector(nearest(v.x, major), nearest(v.y, major));
        } else {
            // A log axis snaps to whole mantissas: with a 1000 decade, 1400 gives u = 1.4, 10^0.4
            // about 2.51 rounds to 3, and the result is (1 + log10 3) * 1000, about 1477.
            auto axis = [&](double value, bool log) {
                if (!log)
                    return nearest(value, minor);
                const double u = value / major;
                const double f = u - std::floor(u);
                return (std::floor(u) + std::log10(RoundD(std::pow(10.0, f)))) * major;
            };
            // A log axis steps by decades and a linear one by minor steps; an unusable step on
            // either axis adds no point.
            if (!usable(d.xLog ? major : minor) || !usable(d.yLog ? major : minor))
                return;
            v = QvVector(axis(v.x, d.xLog != 0), axis(v.y, d.yLog != 0));
        }
        snapped = QvPoint(left, bottom) + v;
        break;
    }
    case QvEditDataGridDot::Isometric:
    case QvEditDataGridDot::Hexagonal:
        if (!usable(major))
            return;
        // Isometric paper is measured from the bottom-left corner and hexagonal paper from the
        // top-left, matching where each pass starts its rows.
        snapped = triangular(d.Coord == QvEditDataGridDot::Isometric ? QvPoint(left, bottom)
                                                                     : QvPoint(left, top));
        break;
    case QvEditDataGridDot::Polar: {
        // Radius snaps to multiples of the minor size and direction to multiples of the minor
        // angle; both must be positive and finite.
        if (!usable(minor) || !usable(d.MinorAngle))
            return;
        const QvPoint centre = QvGRRect(c[0], c[1], c[2], c[3]).GetCentre();
        const QvVector v = pt - centre;
        const double length = nearest(v.Length(), minor);
        const double radians =
            nearest(std::atan2(v.y, v.x) * kDegreesPerRadian, d.MinorAngle) / kDegreesPerRadian;
        // A radius that rounds to 0 snaps to the centre itself.
        snapped = length == 0.0
                      ? centre
                      : centre + QvVector(std::cos(radians) * length, std::sin(radians) * length);
        break;
    }
    default:
        return;
    }
    // Priority and label come from the snap table entry for graph-paper points.
    const QvSnapKind& kind = QvGetSnapTable()[QvSnap::PointOnGraphPaper];
    QvSnapPoint record;
    record.point = snapped;
    record.priority = kind.priority;
    record.label = kind.name;
    record.figure1 = this;
    list.Add(record);
}

void QvFigGridDot::AddShapes(QvShapeList& list, int) {
    // A deleted figure contributes no shape.
    if (m_bDeleted)
        return;
    QvShapeRecord record;
    // One record with a default-constructed QvGRBase shape, tagged with this figure.
    record.SetShape(std::make_unique<QvGRBase>());
    record.figure = this;
    list.Add(std::move(record));
}

QString QvFigGridDot::GetDescription() const {
    return QStringLiteral("Grid / Dots");
}
