#pragma once
// What the graphs over two numeric axes share: the limits their plans work
// out, the stored limits that stand in without data, the frame laid out
// over the limits and the series' pens and fills.
#include "platform/dc.h"
#include "statgraphs/stat_frames.h"
#include "statgraphs/stat_graph.h"

#include <optional>

class QvStatProperties;

struct QvXYLimits {
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};

// Without data the stored limits whose automatic flags are off replace the
// worked-out ones; with data the axes apply the scale options themselves.
void QvApplyFixedLimits(const QvStatProperties& p, bool hasData, double& xmin, double& xmax,
                        double& ymin, double& ymax);

// A series' pen and fill, selected into a context while the object lives.
class QvSeriesSelection {
public:
    QvSeriesSelection(CDC* dc, const LOGPEN& pen, const LOGBRUSH& brush)
        : m_pen(pen), m_brush(brush), m_usePen(dc, &m_pen), m_useBrush(dc, &m_brush) {}
    CPen* Pen() { return &m_pen; }
    CBrush* Brush() { return &m_brush; }

private:
    CPen m_pen;
    CBrush m_brush;
    CDCSelect<CPen> m_usePen;
    CDCSelect<CBrush> m_useBrush;
};

// A graph over two numeric axes.  Its plan sets m_limits; the frame lays
// the axes out over them in the plot, draws the grid before the marks and
// the axes after them, or both before the marks for a type that asks.
class QvStatXYGraph : public QvStatGraph {
protected:
    explicit QvStatXYGraph(bool axesUnderMarks = false) : m_axesUnderMarks(axesUnderMarks) {}

    void Frame(CDC* dc) override;
    void Grid(CDC* dc) override;
    void Axes(CDC* dc) override;

    // Series k's lines: the entry pen's style and width in the series' line
    // colour.
    LOGPEN SeriesPen(int k) const;
    // Series k's pen and fill, selected until the result goes.
    QvSeriesSelection SelectSeries(CDC* dc, int k) const;

    QvXYLimits m_limits;
    // Laid out afresh for each pass.
    std::optional<QvStatXYAxes> m_axes;

private:
    bool m_axesUnderMarks;
};
