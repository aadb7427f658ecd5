#pragma once
// The dot plot: each value one mark over a numeric x axis, equal values
// stacked upwards, all columns sharing the stacks, over axes drawn first.
// Its stacks are worked out apart from any drawing: every distinct value of
// the graph's data columns with how many values of all the columns equal it.
#include "statgraphs/drawers/xy_graph.h"
#include "statistics/stat_properties.h"

#include <array>
#include <memory>

struct QvDotStacks {
    // Room for every cell of ten columns.
    static constexpr int Capacity = 5000;
    struct Entry {
        double value = 0.0;
        // How many values of all the columns equal `value`.
        long long count = 0;
        // How high the stack has been drawn so far.
        long long drawn = 0;
    };
    // Ascending by value, one entry per distinct value.
    std::array<Entry, Capacity> entries;
    int used = 0;
    double xmin = 0.0;
    double xmax = 1.0;
    long long ymax = 0;
    // Some column holds a value.
    bool hasData = false;

    // The values of the data columns of `data`, equal values (exactly
    // equal: 1.5 and 1.50000001 are two stacks) of all columns merged.
    // Without values x runs 0 to 1.
    void Build(QvStatData& data);
    // The entry of value v, or null.
    Entry* Find(double v);
};

class QvStatGraphDot : public QvStatXYGraph {
public:
    QvStatGraphDot() : QvStatXYGraph(true) {}

protected:
    // Its own key: each series' mark and name.
    int Legend(CDC* dc) override;
    bool Plan() override;
    void Marks(CDC* dc) override;

private:
    // The series, the used slots that name a column, in slot order; found
    // by Legend for the legend and the marks.
    std::array<int, QvStatProperties::Series> m_columns{};
    int m_series = 0;
    std::unique_ptr<QvDotStacks> m_stacks;
};
