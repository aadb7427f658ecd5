#include "statgraphs/fig_stat.h"

#include "figures/figure_factory.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "settings/settings.h"

#include <utility>

IMPLEMENT_SERIAL(QvEditDataStat, QvEditData, 1)
IMPLEMENT_SERIAL(QvFigStat, QvFigNoRotateRectBase, 1)

[[maybe_unused]] static const bool kToolsRegistered = QvRegisterFigureTools({
    {QvFigStat::ToolId, "QvFigStat", &QvMakeFigure<QvFigStat>},
});

namespace {

// The "Stat" settings, the colour chooser's custom colours and no symbols.
void TakeStatDefaults(QvStatProperties& p) {
    const QvSettings& settings = TheSettings();
    p.FromStatDefaults(settings.m_StatDefaults);
    for (int i = 0; i < QvStatProperties::CustomColorCount; ++i)
        p.CustomColors[size_t(i)] = settings.m_CustomColors[i].GetValue();
    for (auto& symbol : p.Picto_Symbol)
        symbol.reset();
}

// The frame's outline, closed, through the display corners.
void DrawOutline(CDC* dc, const CPoint corners[4]) {
    const CPoint closed[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    dc->Polyline(closed, 5);
}
} // namespace

// ------------------------------------------------------------------ record

void QvEditDataStat::Serialize(CArchive& ar) {
    QvEditData::Serialize(ar);
    m_version = 1;
    if (ar.IsStoring()) {
        ar << WORD(m_version);
        m_data.Serialize(ar);
        return;
    }
    WORD version = 0;
    ar >> version;
    if (short(version) < 1)
        return;
    m_data.Serialize(ar);
}

QvEditData& QvEditDataStat::CopyFrom(const QvEditData& src) {
    CopyCommon(src);
    // Undo and paste bring back every field, label columns included: the
    // drawers read the label columns, not the labels.
    if (const auto* stat = dynamic_cast<const QvEditDataStat*>(&src))
        m_data.CopyWhole(stat->m_data);
    return *this;
}

// ------------------------------------------------------------------ figure

QvFigStat::QvFigStat() {
    InitPoints(4);
    m_nToolId = ToolId;
    auto* record = new QvEditDataStat;
    record->SetFromCurrentStyle();
    TakeStatDefaults(record->m_data.properties);
    record->m_data.properties.InitBrushes();
    SetEditData(record);
    m_pStatData = record;
}

void QvFigStat::Draw(CDC* dc, int mode) {
    CPoint corners[4];
    IntegerCorners(corners);
    if (mode != QvDrawMode::Normal) {
        if (mode == QvDrawMode::Dotted || mode == QvDrawMode::Highlight)
            DrawOutline(dc, corners);
        return;
    }
    if (dc->GetMapMode() == MM_TEXT) {
        DrawOutline(dc, corners);
        return;
    }
    // GraphWidth and GraphHeight play no part: the graph fills the frame.
    const CRect rect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    m_dispatcher.DrawGraph(dc, rect, &m_pStatData->m_data);
}

void QvFigStat::CopyEditData(QvEditData* dst, const QvEditData* src) const {
    dst->CopyFrom(*src);
}

QvEditData* QvFigStat::NewEditData() const {
    auto* record = new QvEditDataStat;
    record->CopyFrom(*m_pStatData);
    return record;
}

void QvFigStat::EditProperties(CPoint, CPoint) {
    // The dialog edits in place; the view's undo record holds the before.
    PropertiesDialog::Run(m_pStatData->m_data);
}

QString QvFigStat::GetDescription() const {
    return QStringLiteral("Graph");
}

std::span<std::unique_ptr<QvFigure>> QvFigStat::HeldPictures() {
    return m_pStatData->m_data.properties.Picto_Symbol;
}
