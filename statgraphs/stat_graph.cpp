#include "statgraphs/stat_graph.h"

#include "platform/dc.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"

#include <QString>

#include <utility>

void QvStatGraph::Draw(CDC* dc, CRect rect) {
    if (!dc || !m_pData)
        return;
    m_entryPen = dc->GetCurrentPen()->Log();
    Begin(dc);
    m_plot = rect;
    m_plot.top = QvStatDrawTitle(dc, rect, m_pData->properties);
    m_plot.right = Legend(dc);
    if (Plan()) {
        Frame(dc);
        Grid(dc);
        Marks(dc);
        Axes(dc);
    }
    End(dc);
}

int QvStatGraph::Legend(CDC* dc) {
    if (!m_legendOption || !(m_pData->properties.*m_legendOption))
        return m_plot.right;
    return QvStatDrawLegend(dc, m_plot, m_plot.top, m_pData);
}

void QvStatGraphDispatcher::DrawGraph(CDC* dc, CRect rect, QvStatData* data) const {
    if (!dc || !data)
        return;
    rect.NormalizeRect();
    // Logical y grows upwards there: the drawers' top is the larger y.
    const bool yUp = dc->GetMapMode() == MM_HIMETRIC;
    if (yUp)
        std::swap(rect.top, rect.bottom);
    if (std::unique_ptr<QvStatGraph> drawer = NewDrawer(data->properties.GraphType)) {
        drawer->SetData(data);
        drawer->Draw(dc, rect);
        return;
    }
    // In the graph's own frame, where the user looks for the graph, not at
    // the page origin.
    const int d = yUp ? -1 : 1;
    dc->TextOut(rect.left + 10, rect.top + 50 * d, QString::fromLatin1(NotImplemented));
}

int QvColumnIndexFromText(const QString& text) {
    const QString upper = text.toUpper();
    if (upper == QLatin1String("NONE"))
        return -1;
    if (upper == QLatin1String("ROW"))
        return 26;
    if (upper.isEmpty())
        return -1;
    // Only a letter names a column: "[" follows "Z" but is not "Row".
    const int index = upper.at(0).unicode() - 'A';
    return index >= 0 && index < 26 ? index : -1;
}
