#pragma once
// The bar graph and the column graph: the raw values of the data columns,
// one group per category, one bar per data column; bars lie along a bar
// frame, columns stand on a column frame.  The frame draws its grid and
// axes with it, before the bars.
#include "statgraphs/drawers/category_frame.h"
#include "statgraphs/stat_graph.h"

class QvStatBarGraph : public QvStatGraph {
protected:
    // `vertical`: upright columns.
    explicit QvStatBarGraph(bool vertical);

    void Frame(CDC* dc) override;
    void Marks(CDC* dc) override;

private:
    bool m_vertical;
    QvStatCategoryFrame m_frame;
};

class QvStatGraphBar : public QvStatBarGraph {
public:
    QvStatGraphBar() : QvStatBarGraph(false) {}
};

class QvStatGraphColumn : public QvStatBarGraph {
public:
    QvStatGraphColumn() : QvStatBarGraph(true) {}
};
