/*
 * Lays out the frame the orientation picks; both are reset first, so exactly one is engaged
 * afterwards, which the header's accessors rely on when they test m_bar.
 */
#include "statgraphs/drawers/category_frame.h"

void QvStatCategoryFrame::Layout(bool vertical, int x0, int y0, int x1, int y1, QvStatData* data,
                                 CDC* dc, bool plain) {
    m_bar.reset();
    m_column.reset();
    if (vertical)
        m_column.emplace().Layout(x0, y0, x1, y1, 0, data, dc, plain);
    else
        m_bar.emplace().Layout(x0, y0, x1, y1, data, dc, plain);
}
