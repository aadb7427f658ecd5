#pragma once
// The histogram: one column as bars over its classes, or two columns back
// to back with the classes up the middle.  Its plan, in data values, is
// worked out apart from any drawing; tests read it directly.
//
// Working it out rewrites the plotted columns' class tables, which are
// caches: the cells stay as the user typed them.
#include "statgraphs/drawers/xy_graph.h"

class QvStatColumn;

struct QvHistoSeries {
    QvStatColumn* column = nullptr;
    bool group = false;
    long long n = 0;
    // The class width frequencies are measured in: the narrowest class.
    double wmin = 0.0;
    // The largest (scaled) frequency, and the largest divided by n.
    double largest = 0.0;
    double largestShare = 0.0;
};

struct QvHistoPlan {
    bool backToBack = false;
    // 0 when no first column is chosen: only the title is drawn.
    int seriesCount = 0;
    QvHistoSeries series[2];
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 0.0;
    bool hasData = false;
};

struct QvHistoBar {
    double lower;
    double upper;
    double length; // the bar's height, or its length from 0 back to back
};

// Groups the plotted plain columns and works out the frame's limits,
// fixed limits included.
QvHistoPlan QvPlanHistogram(QvStatData& data);
// What a frequency is divided by for the kind (`Histo_ShowFreq`): 1, n/100,
// n or the class width; 0 becomes 1 and an unknown kind counts as 0.
double QvHistoDivisor(int kind, long long n, double wmin);
// The bars of one planned series into out (room for QvStatColumn::Rows);
// returns how many.  Back to back every automatic class has a bar, an
// empty one included.
int QvHistoBars(const QvHistoSeries& s, int kind, bool backToBack, QvHistoBar* out);

class QvStatGraphHisto : public QvStatXYGraph {
protected:
    bool Plan() override;
    void Frame(CDC* dc) override;
    void Marks(CDC* dc) override;

private:
    QvHistoPlan m_plan;
};
