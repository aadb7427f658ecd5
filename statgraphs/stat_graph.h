#pragma once
// The statistics graph drawer and the dispatcher that picks one for a
// graph's stored type.  A drawer lives for one drawing pass: the dispatcher
// makes it, hands it the data set and the frame, and drops it.  Every graph
// type draws through the one pass of QvStatGraph::Draw and supplies the
// steps it needs; the types live in drawers/, listed in the dispatcher's
// table there (statgraphs/README.md).
#include "platform/gdi_types.h"

#include <memory>

class CDC;
class QvStatData;
class QvStatProperties;

class QvStatGraph {
public:
    virtual ~QvStatGraph() = default;

    // The data set to draw; not owned.  Called once, before Draw.
    virtual void SetData(QvStatData* data) { m_pData = data; }
    // Draws into rect in dc's mapping mode; in MM_HIMETRIC rect's top is
    // the larger y.  Without a context or data it draws nothing.  The pass
    // is the same for every type: Begin, the title, the legend, the plan,
    // then, unless the plan found nothing to draw, the frame, the grid, the
    // marks and the axes; End closes it whatever happened.
    virtual void Draw(CDC* dc, CRect rect);

protected:
    // The steps of the pass.  Each does nothing unless the type supplies it,
    // so a type whose frame draws its grid and axes too keeps that order.
    // Begin and End hold a context setting the type keeps for all it draws.
    virtual void Begin(CDC*) {}
    virtual void End(CDC*) {}
    // Draws the legend and returns the plot's right edge, left of it.  The
    // default draws a key of the data columns at the right when the type's
    // legend option is on.
    virtual int Legend(CDC* dc);
    // Works out what the type plots, from the data alone; false when only
    // the title and legend are drawn.
    virtual bool Plan() { return true; }
    virtual void Frame(CDC*) {}
    virtual void Grid(CDC*) {}
    virtual void Marks(CDC*) {}
    virtual void Axes(CDC*) {}

    QvStatData* m_pData = nullptr;
    // The option that shows the default legend; none when null.
    BYTE QvStatProperties::*m_legendOption = nullptr;
    // The room for the plot: the given rectangle below the title and left
    // of the legend.  A frame may narrow it for the marks.
    CRect m_plot;
    // The pen selected when the pass began: series lines keep its style
    // and width.
    LOGPEN m_entryPen;
};

class QvStatGraphDispatcher {
public:
    // Stored graph types; 13 is a valid stored value with no drawer.
    enum {
        Bar = 1,
        Box,
        Pie,
        Line,
        Scatter,
        Dot,
        StemLeaf,
        Histo,
        Cum,
        Column,
        Freq,
        Residual,
        NoGraph,
        Pictogram
    };
    static constexpr const char* NotImplemented = "Graph Type Not Implemented";

    virtual ~QvStatGraphDispatcher() = default;

    // Draws data's stored graph type into rect, its corners in any order;
    // a type without a drawer writes NotImplemented inside the frame.
    // Nothing else: no frame, no background, no clipping.
    void DrawGraph(CDC* dc, CRect rect, QvStatData* data) const;
    // A new drawer for a stored graph type, or null for one without; the
    // table of types is in drawers/drawer_table.cpp.
    virtual std::unique_ptr<QvStatGraph> NewDrawer(int graphType) const;
};

class QString;

// A column named as the lists show it: "None" -1, "Row" the row-number
// column (26), a letter A to Z 0 to 25, in either case; anything else -1.
int QvColumnIndexFromText(const QString& text);
