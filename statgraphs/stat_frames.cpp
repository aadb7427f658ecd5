/*
 * Lays out and draws the axis frames of the bar, column and xy statistics charts. A category
 * frame's Layout counts the categories and finds the value range through BeginLayout, then
 * measures titles and labels to shrink plotRect. It then sets the QvStatAxis value axis up and
 * stands the category line at the position PlaceWithin(0) reports; the xy frame does the same with
 * its two numeric axes. Layout must come before Draw and the position queries, which setUp gates.
 * Text-based lengths are multiplied by YFactor, so the same code moves down the page whichever way
 * y grows.
 */
#include "statgraphs/stat_frames.h"

#include "platform/dc.h"
#include "statistics/stat_data.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

double YFactor(CDC* dc) {
    // Under MM_HIMETRIC y grows upwards, so a height added times -1 moves down the page; in other
    // modes it is added as it is.
    return dc->GetMapMode() == MM_HIMETRIC ? -1.0 : 1.0;
}

void Line(CDC* dc, const CPoint& a, const CPoint& b) {
    dc->MoveTo(a);
    dc->LineTo(b);
}

void Line(CDC* dc, int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

// A column's value in a row, or empty; an index naming no column (a damaged
// file) has no values.
bool HasValue(QvStatData* data, int column, int row) {
    const QvStatColumn* c = data->Column(column);
    // Only the numeric value decides emptiness: a cell holding text but the QvStatEmpty value
    // counts as empty here.
    return c && c->Cell(size_t(row)).value != QvStatEmpty;
}

bool RowHasValue(QvStatData* data, int row) {
    // Slots set to -1 are unused; the first used column with a value in the row ends the search.
    for (int column : data->properties.dc)
        if (column != -1 && HasValue(data, column, row))
            return true;
    return false;
}

QString LabelOf(QvStatData* data, int row) {
    // A numeric label cell is written as a plain number, any other as its text; with no label
    // column every label is an empty string.
    const QvStatColumn* c = data->Column(data->properties.LabelCol1);
    if (!c)
        return QString();
    const QvStatCell& cell = c->Cell(size_t(row));
    return cell.value != QvStatEmpty ? QvFormatNumberPlain(cell.value) : cell.text;
}

// From the smallest column minimum to the largest column maximum over the
// data columns in use (a repaint of unchanged data works nothing out
// again).  A column without values has no minimum: its zeros would pull the
// range to 0 and undo a break.
void ValueRange(QvStatData* data, double& min, double& max) {
    // The first column with values sets both ends; with none, min and max stay 0.
    bool first = true;
    min = max = 0.0;
    for (int column : data->properties.dc) {
        QvStatColumn* c = column == -1 ? nullptr : data->Column(column);
        if (!c)
            continue;
        const QvStatSummary& s = c->Stats();
        if (s.rowsWithCount == 0)
            continue;
        // Columns ranging 2 to 5 and -1 to 3 give min -1 and max 5.
        min = first ? s.min : std::min(min, s.min);
        max = first ? s.max : std::max(max, s.max);
        first = false;
    }
}

// The centre of category k of `count` along a span, in integers as the
// spacing is.
int Centre(int from, int to, int k, int count) {
    // With no categories there is nothing to divide by, so 0 is returned.
    if (count <= 0)
        return 0;
    // Spans run either way, so the difference may be negative. From 0 to 1000 with count 4, k=1
    // gives 1*1000/8 = 125 and k=4 gives 7*1000/8 = 875. The 64-bit product keeps (2k-1)*(to-from)
    // from overflowing on wide spans.
    return from + int(std::int64_t(2 * k - 1) * (to - from) / (2 * std::int64_t(count)));
}

} // namespace

// ------------------------------------------------------------ categories

void QvStatCategoryAxes::AddLabel(const QString& label) {
    // This check keeps every write to labels[count] inside the array.
    if (count >= QvStatMaxCategories)
        return;
    labels[size_t(count)] = label;
    ++count;
}

bool QvStatCategoryAxes::BeginLayout(int x0, int y0, int x1, int y1, QvStatData* data, int forced,
                                     double& min, double& max) {
    givenRect = CRect(x0, y0, x1, y1);
    this->data = data;
    // Cleared first so a layout that returns false leaves Draw and ValueToPos inert.
    setUp = false;
    const bool labelled = data->properties.LabelCol1 != -1;
    for (int row = 0; row < QvStatColumn::Rows; ++row) {
        // Rows below forced are categories even when empty; later empty rows are skipped, so the
        // category index is not the row number.
        if (row >= forced && !RowHasValue(data, row))
            continue;
        if (labelled)
            AddLabel(LabelOf(data, row));
        else
            ++count;
    }
    // The categories are already counted when this fails; min and max are then left as they were.
    if (data->CountDataColumns() == 0)
        return false;
    ValueRange(data, min, max);
    return true;
}

int QvStatCategoryAxes::LabelStep(int size, int spacing) {
    // Size 80 at spacing 100 is within 90, so every label is drawn. Size 120 gives 120/100 + 1 =
    // 2, every second label. A zero spacing also gives 1.
    if (spacing <= 0 || size <= 0.9 * spacing)
        return 1;
    return size / spacing + 1;
}

int QvStatCategoryAxes::ValueToPos(double v) {
    // Before setup the axis is not asked at all.
    return setUp ? axis.ValueToPos(v) : -1;
}

void QvStatCategoryAxes::DrawValueAxis(CDC* dc, int from, int to) {
    // The grid is drawn before the axis, so the axis line lies on top of it.
    axis.SetGridExtent(from, to);
    axis.DrawGrid(dc);
    axis.Draw(dc);
}

// ------------------------------------------------------------------ bars

int QvStatBarAxes::Layout(int x0, int y0, int x1, int y1, QvStatData* data, CDC* dc, bool plain) {
    double min, max;
    // On false the value axis stays unset and Draw returns at once.
    if (!BeginLayout(x0, y0, x1, y1, data, 0, min, max))
        return 0;
    const double f = YFactor(dc);
    // The titles shrink plotRect first. PlaceAxes needs labelWidth from MeasureLabels, and
    // LabelStep needs the span PlaceAxes sets.
    LeaveRoomForTitles(dc, f);
    MeasureLabels(dc);
    PlaceAxes(dc, min, max, plain, f);
    // Labels taller than their category's room leave some unlabelled.
    labelStep = LabelStep(labelHeight, CategoryWidth());
    return 0;
}

// The category axis's title above, the middle title at the left.
void QvStatBarAxes::LeaveRoomForTitles(CDC* dc, double f) {
    const QvStatProperties& p = data->properties;
    plotRect = givenRect;
    plotRect.top += int(QvTextExtent(dc, p.AxisFont, p.yAxis).cy * f);
    // The mid title is drawn rotated, so its text height is the width it takes at the left.
    midTitleHeight = QvTextExtent(dc, p.MidAxisFont, p.yAxisMid).cy;
    plotRect.left += midTitleHeight;
}

void QvStatBarAxes::MeasureLabels(CDC* dc) {
    const QvStatProperties& p = data->properties;
    QvFontSelect scale;
    scale.SetFont(p.ScaleFont);
    scale.Select(dc);
    labelWidth = std::max(100, dc->GetTextExtent(p.yAxis).cx / 2);
    labelHeight = 0;
    for (int k = 0; k < count; ++k) {
        const CSize size = dc->GetTextExtent(labels[size_t(k)]);
        labelWidth = std::max(labelWidth, size.cx);
        labelHeight = std::max(labelHeight, size.cy);
    }
    scale.Restore(dc);
}

// The value axis along the bottom, right of the labels; the category axis
// up from it at value 0.
void QvStatBarAxes::PlaceAxes(CDC* dc, double min, double max, bool plain, double f) {
    const QvStatProperties& p = data->properties;
    // The value axis is raised from the bottom by the height of its own value labels.
    const int axisY =
        givenRect.bottom - int(QvStatAxis::MeasureLabelHeight(min, max, dc, data) * f);
    // Both ends share axisY, so the axis is horizontal. It starts 200 right of the label column
    // and ends 200 short of the plot's right edge.
    axis.Setup(plotRect.left + labelWidth + 200, axisY, plotRect.right - 200, axisY, min, max,
               false, p.xLogScale != 0, dc, data, plain);
    setUp = true;
    // The x of value 0 held to the axis; the category axis stands there.
    const int x = axis.PlaceWithin(0);
    // The line reaches the given top, above the title room; positions use the span, which stops at
    // the plot's top.
    categoryLine[0] = categorySpan[0] = CPoint(x, axisY);
    categoryLine[1] = CPoint(x, givenRect.top);
    categorySpan[1] = CPoint(x, plotRect.top);
}

int QvStatBarAxes::CategoryPos(int k) const {
    // From the plot's top to the axis, so category 1 is the highest.
    return Centre(categorySpan[1].y, categorySpan[0].y, k, count);
}

int QvStatBarAxes::CategoryWidth() const {
    // Under MM_HIMETRIC the top is the larger y, hence abs. A span 1000 high with 4 categories
    // gives 250.
    return count > 0 ? std::abs(categorySpan[0].y - categorySpan[1].y) / count : 0;
}

void QvStatBarAxes::Draw(CDC* dc) {
    if (!setUp)
        return;
    // The drawing steps set their own alignment; the caller's is put back at the end.
    const UINT savedAlign = dc->GetTextAlign();
    DrawCategoryAxis(dc);
    DrawTitle(dc);
    DrawLabels(dc, YFactor(dc));
    DrawMidTitle(dc);
    DrawValueAxis(dc, categorySpan[0].y, categorySpan[1].y);
    dc->SetTextAlign(savedAlign);
}

// The line with a tick across its top.
void QvStatBarAxes::DrawCategoryAxis(CDC* dc) {
    const int x = categorySpan[0].x;
    const int top = categorySpan[1].y;
    Line(dc, categorySpan[0], categorySpan[1]);
    // A tick 200 wide, centred on the line.
    Line(dc, x + 100, top, x - 100, top);
}

void QvStatBarAxes::DrawTitle(CDC* dc) {
    const QvStatProperties& p = data->properties;
    QvFontSelect axisFont;
    axisFont.SetFont(p.AxisFont);
    axisFont.Select(dc);
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    dc->TextOut(categorySpan[0].x, givenRect.top, p.yAxis);
    axisFont.Restore(dc);
}

// Each labelStep-th label right-aligned before the labels' column, centred
// on its category's tick; every category keeps its tick.
void QvStatBarAxes::DrawLabels(CDC* dc, double f) {
    const QvStatProperties& p = data->properties;
    const int x = categorySpan[0].x;
    QvFontSelect scale;
    scale.SetFont(p.ScaleFont);
    scale.Select(dc);
    dc->SetTextAlign(TA_RIGHT | TA_TOP);
    // Half a line's height, signed by f, is taken off y so each label sits centred on its tick.
    const int h = dc->GetTextExtent(QStringLiteral("Hg")).cy + 2;
    // The labels' right edge: their column starts after the mid title's room and ends 100 short of
    // the value axis's start.
    const int labelX = givenRect.left + labelWidth + midTitleHeight + 100;
    for (int k = 1; k <= count; ++k) {
        const int y = CategoryPos(k);
        // (k - 1) makes the first category always labelled.
        if ((k - 1) % labelStep == 0)
            dc->TextOut(labelX, y - int(h * f / 2), labels[size_t(k - 1)]);
        Line(dc, x + 100, y, x - 100, y);
    }
    scale.Restore(dc);
}

// The title reads upwards; the options' font keeps no rotation.
void QvStatBarAxes::DrawMidTitle(CDC* dc) {
    const QvStatProperties& p = data->properties;
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    // The alignment set just above is still restored by Draw on this early return.
    if (QvTextExtent(dc, p.MidAxisFont, p.yAxisMid).cy <= 0)
        return;
    QvLogFont rotated(p.MidAxisFont);
    // Escapement is in tenths of a degree: 900 normally and 2700 where y grows upwards.
    const int escapement = dc->GetMapMode() == MM_HIMETRIC ? 2700 : 900;
    rotated.m_logFont.lfEscapement = escapement;
    rotated.m_logFont.lfOrientation = escapement;
    QvFontSelect mid;
    mid.SetFont(rotated);
    mid.Select(dc);
    // Left of the label column and the mid title's room, halfway along the category span.
    dc->TextOut(categorySpan[0].x - labelWidth - midTitleHeight - 100,
                (categorySpan[0].y + categorySpan[1].y) / 2, p.yAxisMid);
    mid.Restore(dc);
}

// --------------------------------------------------------------- columns

int QvStatColumnAxes::Layout(int x0, int y0, int x1, int y1, int rows, QvStatData* data, CDC* dc,
                             bool plain) {
    double min, max;
    // A negative row count forces no rows.
    if (!BeginLayout(x0, y0, x1, y1, data, std::max(rows, 0), min, max))
        return 0;
    const double f = YFactor(dc);
    // The title's height becomes the labels' minimum height.
    MeasureLabels(dc, LeaveRoomForTitles(dc, f));
    // Order matters: the category span's x gives CategoryWidth to ChooseLabelMode, whose band
    // lowers plotRect.bottom before the value axis uses it.
    PlaceCategoryAxis(dc, min, max);
    ChooseLabelMode(f);
    PlaceValueAxis(dc, min, max, plain, f);
    return 0;
}

// The category axis's title at the right, the middle title below; gives the
// title's height.
int QvStatColumnAxes::LeaveRoomForTitles(CDC* dc, double f) {
    const QvStatProperties& p = data->properties;
    plotRect = givenRect;
    const CSize title = QvTextExtent(dc, p.AxisFont, p.xAxis);
    // Room at the right end for the category axis's title, plus a 100 gap.
    plotRect.right -= title.cx + 100;
    plotRect.bottom -= int(QvTextExtent(dc, p.MidAxisFont, p.xAxisMid).cy * f);
    return title.cy;
}

// The labels are at least as tall as the title.
void QvStatColumnAxes::MeasureLabels(CDC* dc, int titleHeight) {
    maxLabelWidth = 0;
    maxLabelHeight = titleHeight;
    QvFontSelect scale;
    scale.SetFont(data->properties.ScaleFont);
    scale.Select(dc);
    for (int k = 0; k < count; ++k) {
        const CSize size = dc->GetTextExtent(labels[size_t(k)]);
        maxLabelWidth = std::max(maxLabelWidth, size.cx);
        maxLabelHeight = std::max(maxLabelHeight, size.cy);
    }
    scale.Restore(dc);
}

// From right of the value labels to the edges; its height waits for the
// value axis.
void QvStatColumnAxes::PlaceCategoryAxis(CDC* dc, double min, double max) {
    // The value axis later takes this same x. The y of 0 is a placeholder until PlaceValueAxis
    // finds value 0.
    const int xa = givenRect.left + 100 + QvStatAxis::MeasureLabelWidth(min, max, dc, data);
    categoryLine[0] = categorySpan[0] = CPoint(xa, 0);
    categoryLine[1] = CPoint(givenRect.right, 0);
    categorySpan[1] = CPoint(plotRect.right, 0);
}

void QvStatColumnAxes::ChooseLabelMode(double f) {
    const int w = maxLabelWidth;
    const int h = maxLabelHeight;
    const int c = CategoryWidth();
    int band;
    // With a slot 200 wide: a label 150 wide stays level; 400 wide slants, with a band of 0.85 *
    // 400 = 340; 700 wide stands upright, with a band of 700.
    if (w < c) {
        labelMode = Level;
        band = int(h * f);
    } else if (w < 3 * c) {
        labelMode = Slanted;
        band = int(w * 0.85 * f);
    } else {
        labelMode = Upright;
        band = int(w * f);
    }
    // band carries f, so subtracting it raises the plot's bottom on the page in either mapping
    // mode.
    plotRect.bottom -= band;
    labelBand = band;
    // Steps use the label height against the slot, whichever mode was chosen.
    labelStep = LabelStep(h, c);
}

// Up the left above the labels; the category axis then stands at value 0.
void QvStatColumnAxes::PlaceValueAxis(CDC* dc, double min, double max, bool plain, double f) {
    const int xa = categorySpan[0].x;
    // A vertical axis from 100 above the plot's bottom to 100 below its top.
    axis.Setup(xa, plotRect.bottom - int(100 * f), xa, plotRect.top + int(100 * f), min, max, false,
               data->properties.yLogScale != 0, dc, data, plain);
    setUp = true;
    const int y = axis.PlaceWithin(0);
    // All four points take the y of value 0, so line and span stay on one level.
    for (CPoint* point : {&categoryLine[0], &categoryLine[1], &categorySpan[0], &categorySpan[1]})
        point->y = y;
}

int QvStatColumnAxes::CategoryPos(int k) const {
    return Centre(categorySpan[0].x, categorySpan[1].x, k, count);
}

int QvStatColumnAxes::CategoryWidth() const {
    // At least 1, so a slot never measures 0 in ChooseLabelMode.
    if (count <= 0)
        return 1;
    return std::max(1, (categorySpan[1].x - categorySpan[0].x) / count);
}

void QvStatColumnAxes::Draw(CDC* dc) {
    if (!setUp)
        return;
    const double f = YFactor(dc);
    const UINT savedAlign = dc->GetTextAlign();
    // DrawLabels makes the background transparent; the caller's mode is put back.
    const int savedBk = dc->GetBkMode();
    DrawCategoryAxis(dc);
    DrawTitle(dc);
    DrawMidTitle(dc, f);
    DrawLabels(dc, f);
    DrawValueAxis(dc, categorySpan[0].x, categorySpan[1].x);
    dc->SetBkMode(savedBk);
    dc->SetTextAlign(savedAlign);
}

// The line with a tick across its right end.
void QvStatColumnAxes::DrawCategoryAxis(CDC* dc) {
    const int xe = categorySpan[1].x;
    const int y = categorySpan[0].y;
    Line(dc, categorySpan[0], categorySpan[1]);
    // A tick 200 long, standing across the line's right end.
    Line(dc, xe, y + 100, xe, y - 100);
}

void QvStatColumnAxes::DrawTitle(CDC* dc) {
    const QvStatProperties& p = data->properties;
    QvFontSelect axisFont;
    axisFont.SetFont(p.AxisFont);
    axisFont.Select(dc);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    // Starts 100 right of the span, in the room LeaveRoomForTitles kept.
    dc->TextOut(categorySpan[1].x + 100, categorySpan[0].y, p.xAxis);
    axisFont.Restore(dc);
}

// Below the labels.
void QvStatColumnAxes::DrawMidTitle(CDC* dc, double f) {
    const QvStatProperties& p = data->properties;
    if (QvTextExtent(dc, p.MidAxisFont, p.xAxisMid).cy <= 0)
        return;
    QvFontSelect mid;
    mid.SetFont(p.MidAxisFont);
    mid.Select(dc);
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    dc->TextOut((categorySpan[0].x + categorySpan[1].x) / 2,
                categorySpan[0].y + int(100 * f) + labelBand, p.xAxisMid);
    mid.Restore(dc);
}

// Level, slanted or upright as the layout chose; every category keeps its
// tick.
void QvStatColumnAxes::DrawLabels(CDC* dc, double f) {
    const bool yUp = dc->GetMapMode() == MM_HIMETRIC;
    const int y = categorySpan[0].y;
    QvLogFont font(data->properties.ScaleFont);
    int shift = 0;
    int drop = 0;
    UINT align = TA_CENTER | TA_TOP;
    if (labelMode == Slanted) {
        // Slanted labels turn 45 degrees (450, or 3150 where y grows upwards). They are
        // right-aligned, so each ends at its tick.
        font.m_logFont.lfEscapement = font.m_logFont.lfOrientation = yUp ? 3150 : 450;
        align = TA_RIGHT | TA_TOP;
    } else if (labelMode == Upright) {
        font.m_logFont.lfEscapement = font.m_logFont.lfOrientation = yUp ? 2700 : 900;
        align = TA_RIGHT | TA_TOP;
        // Upright labels start a further 100 below the axis.
        drop = 100;
    }
    dc->SetBkMode(TRANSPARENT);
    QvFontSelect scale;
    scale.SetFont(font);
    scale.Select(dc);
    if (labelMode == Upright)
        shift = -(dc->GetTextExtent(QStringLiteral("Hg")).cy + 20) / 2;
    dc->SetTextAlign(align);
    // 100 below the axis for level and slanted labels, 200 for upright ones, signed by f.
    const int labelY = y + int((drop + 100) * f);
    for (int i = 0; i < count; ++i) {
        const int x = CategoryPos(i + 1);
        if (i % labelStep == 0)
            dc->TextOut(x + shift, labelY, labels[size_t(i)]);
        // Every category gets a tick 200 long, labelled or not.
        Line(dc, x, y + 100, x, y - 100);
    }
    scale.Restore(dc);
}

// -------------------------------------------------------------------- xy

int QvStatXYAxes::Layout(int x0, int y0, int x1, int y1, double xmin, double xmax, double ymin,
                         double ymax, QvStatData* data, CDC* dc) {
    const double f = YFactor(dc);
    givenRect = CRect(x0, y0, x1, y1);
    this->data = data;
    const QvStatProperties& p = data->properties;
    // With negative y the x labels go beside the axis, not below it.
    const int yx = ymin >= 0 ? y1 - int(QvStatAxis::MeasureLabelHeight(xmin, xmax, dc, data) * f)
                             : y1 + int(10 * f);
    const int yt = y0 + int(100 * f);
    const int labelWidth = QvStatAxis::MeasureLabelWidth(ymin, ymax, dc, data);
    // The y axis's first x: a 100 margin plus the width of its value labels.
    const int xl = x0 + 100 + labelWidth;
    // The y axis first at the left, to find where the x axis crosses it.
    axisY.Setup(xl, yx, xl, yt, ymin, ymax, false, p.yLogScale != 0, dc, data, false);
    const int y = axisY.PlaceWithin(0);
    // With negative x the x axis reaches left to the margin, as the y axis will move right to x =
    // 0.
    const int xs = xmin >= 0 ? xl : x0 + 100;
    axisX.Setup(xs, y, x1 - 100, y, xmin, xmax, false, p.xLogScale != 0, dc, data, false);
    // Then the y axis stands where x is 0.
    const int x = axisX.PlaceWithin(0);
    // Same range and ends, only moved to the x of 0, so y positions found before still hold.
    axisY.Setup(x, yx, x, yt, ymin, ymax, false, p.yLogScale != 0, dc, data, false);
    // Each axis's grid lines run across the other axis's full length: x lines from the y axis's
    // start to its end, y lines from the x axis's start to its end.
    axisX.SetGridExtent(yx, axisY.GetEnd().y);
    axisY.SetGridExtent(xs, axisX.GetEnd().x);
    setUp = true;
    return 0;
}

void QvStatXYAxes::Draw(CDC* dc) {
    DrawGrid(dc);
    DrawAxes(dc);
}

void QvStatXYAxes::DrawGrid(CDC* dc) {
    if (!setUp)
        return;
    axisX.DrawGrid(dc);
    axisY.DrawGrid(dc);
}

void QvStatXYAxes::DrawAxes(CDC* dc) {
    if (!setUp)
        return;
    axisX.Draw(dc);
    axisY.Draw(dc);
}

CPoint QvStatXYAxes::ValueToPoint(double x, double y) {
    if (!setUp)
        return CPoint(-1, -1);
    // A -1 from either axis passes through unchanged.
    return CPoint(axisX.ValueToPos(x), axisY.ValueToPos(y));
}

std::optional<CPoint> QvStatXYAxes::Place(double x, double y) {
    if (!setUp)
        return std::nullopt;
    const std::optional<int> px = axisX.Place(x), py = axisY.Place(y);
    // One missing coordinate makes the whole point missing.
    if (!px || !py)
        return std::nullopt;
    return CPoint(*px, *py);
}

CPoint QvStatXYAxes::PlaceWithin(double x, double y) {
    if (!setUp)
        return givenRect.TopLeft();
    return CPoint(axisX.PlaceWithin(x), axisY.PlaceWithin(y));
}

void QvStatXYAxes::FillSamples(QvStatCurveTable* t) {
    if (!setUp) {
        // With no layout the table is emptied so no samples are drawn.
        t->count = 0;
        return;
    }
    // Samples come from the x axis alone.
    axisX.FillSamples(t);
}
