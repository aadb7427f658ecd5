#pragma once
// The frame of a graph of categories, picked by orientation: a bar frame
// (categories down a vertical axis, values along the bottom) or a column
// frame (categories along the bottom, values up the left).  Laid out afresh
// for each pass.
#include "statgraphs/stat_frames.h"

#include <optional>

class QvStatCategoryFrame {
public:
    // `vertical` picks the column frame; plain frames draw no grid.
    void Layout(bool vertical, int x0, int y0, int x1, int y1, QvStatData* data, CDC* dc,
                bool plain);
    QvStatAxis& Axis() { return m_bar ? m_bar->axis : m_column->axis; }
    bool IsSetUp() const { return m_bar ? m_bar->IsSetUp() : m_column->IsSetUp(); }
    void Draw(CDC* dc) { m_bar ? m_bar->Draw(dc) : m_column->Draw(dc); }
    // The value's place along the value axis, or none off it.
    std::optional<int> Place(double v) { return m_bar ? m_bar->Place(v) : m_column->Place(v); }
    int CategoryPos(int k) const {
        return m_bar ? m_bar->CategoryPos(k) : m_column->CategoryPos(k);
    }
    int CategoryWidth() const { return m_bar ? m_bar->CategoryWidth() : m_column->CategoryWidth(); }

private:
    std::optional<QvStatBarAxes> m_bar;
    std::optional<QvStatColumnAxes> m_column;
};
