#pragma once
// The chart frames of the statistics graphs.  A frame lays the axes of one
// graph out inside the rectangle its drawer is given and draws them; the
// drawer then draws its marks at the positions the frame reports.
//
//   QvStatBarAxes     categories down a vertical axis, values along the bottom
//   QvStatColumnAxes  categories along the bottom, values up the left
//   QvStatXYAxes      two numeric axes
//
// A frame lives for one drawing pass: construct, Layout, then ask for
// positions and Draw in either order.  Coordinates are logical units of the
// context; in MM_HIMETRIC y grows upwards and the given top is the larger y.
#include "platform/gdi_types.h"
#include "statgraphs/stat_axis.h"

#include <QString>

#include <array>
#include <optional>

class CDC;
class QvStatData;

// A category is a row holding a value in at least one of the graph's data
// columns; its label comes from the label column.
inline constexpr int QvStatMaxCategories = 500;

// What the bar and the column frame share: the categories and their labels,
// the value axis, and the line the categories stand along, which crosses
// the value axis at 0 (a broken scale maps 0 to the axis's start).
class QvStatCategoryAxes {
public:
    virtual ~QvStatCategoryAxes() = default;

    // Stores the label of the next category, at index count, and counts
    // that category; past the last label it does nothing.
    void AddLabel(const QString& label);
    // The position of a value along the value axis; -1 off the axis or
    // before the axis is set up.
    int ValueToPos(double v);
    // The same position, or none: drawing asks this.
    std::optional<int> Place(double v) { return setUp ? axis.Place(v) : std::nullopt; }
    // Whether Layout set the value axis up (a data column is in use).
    bool IsSetUp() const { return setUp; }
    // Every how many categories a label is written, so that labels of the
    // given size across the category axis never overprint at the given
    // spacing: each one, or a step past size / spacing where they crowd.
    static int LabelStep(int size, int spacing);

    QvStatData* data = nullptr;
    CRect plotRect;
    QvStatAxis axis;
    CRect givenRect;
    // The category axis from the value axis to the given edge, and to the
    // plot's edge.
    CPoint categoryLine[2];
    CPoint categorySpan[2];
    int count = 0;
    std::array<QString, QvStatMaxCategories> labels;

protected:
    // Starts a layout in the given rectangle and counts the categories, rows
    // below `forced` even when empty.  With a data column in use it gives
    // the range of their values and returns true.
    bool BeginLayout(int x0, int y0, int x1, int y1, QvStatData* data, int forced, double& min,
                     double& max);
    // The value axis's grid across the categories from `from` to `to`, then
    // the axis itself.
    void DrawValueAxis(CDC* dc, int from, int to);

    bool setUp = false;
};

// Categories down a vertical axis at the x of value 0, labelled at the left;
// values along the bottom.  The category axis's title stands above it, the
// middle title reads upwards at the far left.
class QvStatBarAxes : public QvStatCategoryAxes {
public:
    // Always 0.  With no data column in use it stops after counting the
    // categories: the value axis is not set up and Draw draws nothing.
    int Layout(int x0, int y0, int x1, int y1, QvStatData* data, CDC* dc, bool plain);
    void Draw(CDC* dc);
    // The y of the centre of category k, counted from 1 at the top; 0
    // without categories.
    int CategoryPos(int k) const;
    // The category spacing; 0 without categories.
    int CategoryWidth() const;

    // The widest category label; at least 100 and half the title's width.
    int labelWidth = 0;
    // The tallest category label.
    int labelHeight = 0;
    // Every labelStep-th category label is drawn.
    int labelStep = 1;
    int midTitleHeight = 0;

private:
    void LeaveRoomForTitles(CDC* dc, double f);
    void MeasureLabels(CDC* dc);
    void PlaceAxes(CDC* dc, double min, double max, bool plain, double f);
    void DrawCategoryAxis(CDC* dc);
    void DrawTitle(CDC* dc);
    void DrawLabels(CDC* dc, double f);
    void DrawMidTitle(CDC* dc);
};

// Categories along a horizontal axis at the y of value 0, labelled below it;
// values up the left.  The category axis's title stands at its right end,
// the middle title below the labels.  Labels too wide for their slot slant,
// and much too wide stand up; labels taller than their slot leave some
// categories unlabelled.
class QvStatColumnAxes : public QvStatCategoryAxes {
public:
    enum { Level = 0, Slanted = 1, Upright = 2 };

    // Always 0.  Rows 0 to rows - 1 count as categories even when empty.
    // With no data column in use it stops after counting the categories.
    int Layout(int x0, int y0, int x1, int y1, int rows, QvStatData* data, CDC* dc, bool plain);
    void Draw(CDC* dc);
    // The x of the centre of category k, counted from 1 at the left; 0
    // without categories.
    int CategoryPos(int k) const;
    // The category spacing, at least 1.
    int CategoryWidth() const;

    // Every labelStep-th category label is drawn.
    int labelStep = 1;
    int labelMode = Level;
    int maxLabelWidth = 0;
    int maxLabelHeight = 0;
    // Room below the category axis for the labels, signed like y downwards.
    int labelBand = 0;

private:
    int LeaveRoomForTitles(CDC* dc, double f);
    void MeasureLabels(CDC* dc, int titleHeight);
    void PlaceCategoryAxis(CDC* dc, double min, double max);
    void ChooseLabelMode(double f);
    void PlaceValueAxis(CDC* dc, double min, double max, bool plain, double f);
    void DrawCategoryAxis(CDC* dc);
    void DrawTitle(CDC* dc);
    void DrawMidTitle(CDC* dc, double f);
    void DrawLabels(CDC* dc, double f);
};

class QvStatXYAxes {
public:
    virtual ~QvStatXYAxes() = default;

    // Always 0.  The axes cross at 0, or at an axis's origin when 0 lies
    // outside its range.
    int Layout(int x0, int y0, int x1, int y1, double xmin, double xmax, double ymin, double ymax,
               QvStatData* data, CDC* dc);
    // The x grid, the y grid, the x axis, then the y axis.
    void Draw(CDC* dc);
    void DrawGrid(CDC* dc);
    void DrawAxes(CDC* dc);
    // Either coordinate is -1 where its value has no position.
    CPoint ValueToPoint(double x, double y);
    // The point, or none where either value has no position: drawing asks
    // this, as -1 is a position too.
    std::optional<CPoint> Place(double x, double y);
    // The point with each value held to its axis (QvStatAxis::PlaceWithin);
    // before the layout, the given rectangle's first corner.
    CPoint PlaceWithin(double x, double y);
    void FillSamples(QvStatCurveTable* t);
    bool IsSetUp() const { return setUp; }

    QvStatData* data = nullptr;
    QvStatAxis axisX;
    QvStatAxis axisY;
    CRect givenRect;

private:
    bool setUp = false;
};
