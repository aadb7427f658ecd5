#pragma once
// One numeric axis of a statistics graph.  Given its two end points, the
// data range and the context, it applies the user's manual scale, decides
// on a scale break, picks 1-2-5 steps, rounds and pads the range (all
// without the context), then says how much room its labels need; it maps
// values to positions and back and draws its line, break, titles, arrows,
// ticks, labels and grid.
#include "platform/gdi_types.h"

#include <QString>

#include <optional>
#include <vector>

class CDC;
class QvStatData;
class QvStatProperties;

// Samples along an x axis from which a fitted curve is drawn: the caller
// fills the y values.
struct QvStatCurveTable {
    static constexpr int Capacity = 5000;
    int count = 0;
    double values[Capacity][2] = {}; // x value, y value
    CPoint points[Capacity];
};

class QvStatAxis {
public:
    // What a sample's y holds until the caller fills it.
    static constexpr double EmptyCell = 1000000000001.2;
    // Steps giving more lines than this draw no ticks and no grid.
    static constexpr int MaxLines = 2000;

    QvStatAxis() = default;
    virtual ~QvStatAxis() = default;

    // Lays the axis out from (x0, y0) to (x1, y1) for data from min to max;
    // horizontal when x0 != x1.  Returns the label band: the height needed
    // below a horizontal axis or the width left of a vertical one.
    int Setup(int x0, int y0, int x1, int y1, double min, double max, bool labelZero, bool logScale,
              CDC* dc, QvStatData* data, bool plain);
    // The x (horizontal) or y (vertical) of a value; -1 off the axis,
    // except that 0 outside the range gives the given start or end.
    int ValueToPos(double v);
    // The same place, or none off the axis: -1 is a place like any other,
    // so drawing asks this.
    std::optional<int> Place(double v);
    // The place of v, or for a value off the axis the end it lies beyond:
    // the end for one above the range, else the start.  For a line that
    // must begin or end somewhere on the axis.
    int PlaceWithin(double v);
    double PosToValue(int pos) const;
    void Draw(CDC* dc);
    void DrawGrid(CDC* dc);
    void DrawBreak(CDC* dc);
    void SetGridExtent(int from, int to) {
        gridFrom = from;
        gridTo = to;
    }
    static int MeasureLabelHeight(double min, double max, CDC* dc, QvStatData* data);
    static int MeasureLabelWidth(double min, double max, CDC* dc, QvStatData* data);
    // Samples every 70 units along a horizontal axis, at most Capacity.
    void FillSamples(QvStatCurveTable* t);

    // The step tables: 1-2-5 steps and decades, each closed by 10^41.
    static const QString& StepText(int index);
    static constexpr int StepCount = 35;
    static const QString& DecadeText(int index);
    static constexpr int DecadeCount = 12;

    // Read by the drawers after Setup.
    double GetMin() const { return min; }
    double GetMax() const { return max; }
    // A drawer that rounds the scale to its own unit moves the end after
    // Setup; positions and Draw follow it.
    void SetMax(double value) { max = value; }
    QString GetMajorStep() const { return majorStep; }
    QString GetMinorStep() const { return minorStep; }
    bool IsBroken() const { return broken; }
    bool IsHorizontal() const { return horizontal; }
    CPoint GetStart() const { return start; }
    CPoint GetEnd() const { return end; }
    CPoint GetBreakPoint() const { return breakPoint; }
    int GetLabelOffset() const { return labelOffset; }

    // Set by a drawer before drawing: negative labels lose their sign on a
    // horizontal linear axis.
    bool absoluteLabels = false;

private:
    // What the scale step of Setup decides, before anything is measured.
    struct Scale {
        // The range's upper end once manual settings widened it: the side
        // the end title and the break go to.
        double dataMax = 0.0;
        bool broken = false;
        double lowest = 0.0; // the range's lower end before it reaches 0
        QString majorStep, minorStep;
        int topDecade = 0, bottomDecade = 0;
        double roundedMin = 0.0, roundedMax = 0.0; // rounded to the minor step
        double min = 0.0, max = 0.0;               // rounded and padded
    };
    // The scale step: the range after the manual settings, the break, the
    // 1-2-5 steps (the first above an eighth of the range) or the manual
    // ones, the decades, and the range rounded out to the minor step and
    // padded by a sixteenth at each end away from 0.  Needs no context.
    static Scale ScaleFor(double min, double max, bool horizontal, bool logScale, bool plain,
                          const QvStatProperties& p);
    // The measuring step: the ends moved for the end title and the break,
    // and the label band Setup returns.
    int Place(int x0, int y0, int x1, int y1, const Scale& scale, CDC* dc);
    bool SkipNearEnd(int pos, double f) const;
    // The step's value when it is usable for ticks and grid lines: above 0
    // and giving at most MaxLines lines over the range; 0 otherwise.
    double UsableStep(const QString& step) const;
    // Calls visit(n, value) for every tick n * step the range holds, its
    // value held to the range, while visit returns true; none for a step
    // UsableStep refuses.
    template <class Visit> void ForEachLinear(const QString& step, Visit visit) const;
    // Calls visit(value, text, index) for every major tick, with the label
    // text Draw may give it in full: on a linear axis the tick is index
    // steps from 0, on a logarithmic one it stands at 10^index, one at each
    // of its powers of ten.
    template <class Visit> void ForEachMajor(Visit visit) const;
    // Whether the major tick at index goes without a label: 0 on a linear
    // axis, unless asked for.
    bool Unlabelled(long long index) const { return !logScale && index == 0 && !labelZero; }
    // Calls visit(value, text) for the powers of ten of a logarithmic axis
    // from the table's decade `from`: the table's to topDecade, and past
    // its last one every power of ten up to max, its text written out in
    // full.  One call a decade, however wide the range.
    template <class Visit> void ForEachLogDecade(int from, Visit visit) const;
    // Calls visit(value) for every minor mark of a logarithmic axis: 1 to
    // 9 times each decade's power of ten, up to max.  Nine to a decade,
    // however wide the range.
    template <class Visit> void ForEachLogMinor(Visit visit) const;
    // The widest number label Draw can give, typeset as it draws them.
    int WidestLabel(CDC* dc) const;
    // A label Draw writes: where its tick stands, its text.
    struct AxisLabel {
        int pos;
        QString text;
    };
    // The labels Draw writes: those of every k-th major tick (k = 1, 2, 5,
    // 10, 20, ...; a linear axis counts its steps from 0, a logarithmic one
    // its decades), for the smallest k at which no two overlap.  Along a
    // level axis a label may also be written as a power of ten where that
    // is shorter ("2*10^7", "10^8"): a logarithmic axis writes each label
    // in full where it fits, a linear one writes all of them in full where
    // they stand apart, and all as powers only where they do not.  None
    // runs past the axis's end, nor a level linear axis's labels out of
    // the frame's margin round it: a label in full that would is written
    // as its power where that fits, or left out.
    // Beside an upright axis numbers of ten digits or more are written as
    // powers of ten.
    std::vector<AxisLabel> Labels(CDC* dc);
    void Tick(CDC* dc, int pos, int half, double f);

    QvStatData* data = nullptr;
    int labelOffset = 0;
    double logMin = 1.0;
    double logMax = 1.0;
    int topDecade = 0;
    int bottomDecade = 0;
    double lowest = 0.0;
    bool logScale = false;
    int gridFrom = 0;
    int gridTo = 0;
    bool labelZero = false;
    bool plain = false;
    int breakType = 0;
    QString majorStep;
    QString minorStep;
    double min = 0.0;
    double max = 0.0;
    CPoint givenStart;
    CPoint givenEnd;
    CPoint start;
    CPoint end;
    CPoint breakPoint;
    bool broken = false;
    bool horizontal = false;
};
