/*
 * Serialises and copies the attribute records of a function graph figure and a number line figure,
 * takes back what their properties dialogs changed, and draws and picks through each figure's
 * engine. Each figure hands its record to SetEditData and keeps a typed pointer to that same
 * record. Draw copies the record's settings into the engine every time, lends it the fill and
 * picks, and then sets the frame from the integer corners. A click goes through FindPointsAt,
 * which lets the engine pick among what it last drew and writes only the pick back into the
 * record. Editing runs a dialog on a copy and applies the result according to how the dialog
 * ended.
 */
#include "graphs/fig_graph.h"

#include "figures/figure_factory.h"
#include "platform/archive.h"
#include "platform/dc.h"

IMPLEMENT_SERIAL(QvEditDataFunction, QvEditData, 1)
IMPLEMENT_SERIAL(QvEditDataNumberLine, QvEditData, 1)
IMPLEMENT_SERIAL(QvFigGraph, QvFigNoRotateRectBase, 1)
IMPLEMENT_SERIAL(QvFigNumberLine, QvFigNoRotateRectBase, 1)

[[maybe_unused]] static const bool kToolsRegistered = QvRegisterFigureTools({
    {QvFigGraph::ToolId, "QvFigGraph", &QvMakeFigure<QvFigGraph>},
    {QvFigNumberLine::ToolId, "QvFigNumberLine", &QvMakeFigure<QvFigNumberLine>},
});

namespace {

// The version word, then the settings; a record stored below version 1
// holds nothing more and keeps what it has.
template <class Settings> void SerializeSettings(CArchive& ar, short& version, Settings& settings) {
    // Set before either branch, so a record loaded from any stored version is written as version 1
    // the next time it is stored.
    version = 1;
    if (ar.IsStoring()) {
        ar << WORD(version);
        settings.Serialize(ar);
        return;
    }
    WORD stored = 0;
    ar >> stored;
    // The word is read as signed, so a stored 0xFFFF becomes -1 and counts as older; the settings
    // are then left unread and keep the values they already had.
    if (short(stored) < 1)
        return;
    settings.Serialize(ar);
}

void DrawOutline(CDC* dc, const CPoint corners[4]) {
    // Repeating corner 0 as the fifth point closes the four-sided outline; Polyline draws lines
    // only and never fills.
    const CPoint closed[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    dc->Polyline(closed, 5);
}

BYTE AsFlag(BYTE v) {
    // Any nonzero byte becomes 1, for example 255 becomes 1, so a flag stored as 255 is not seen
    // as changed from 1.
    return v != 0 ? 1 : 0;
}

} // namespace

// ------------------------------------------------------------------ records

void QvEditDataFunction::Serialize(CArchive& ar) {
    // The common fields come first, then the version word and the settings; loading reads them in
    // this same order.
    QvEditData::Serialize(ar);
    SerializeSettings(ar, m_version, m_data);
}

QvEditData& QvEditDataFunction::CopyFrom(const QvEditData& src) {
    CopyCommon(src);
    // A source of another record type copies only the common fields and leaves m_data as it was.
    if (const auto* graph = dynamic_cast<const QvEditDataFunction*>(&src)) {
        // A copy of the record (pasted, duplicated, kept for undo, placed
        // from a gallery) is the whole record: it shows the pick and the
        // report the original shows.  Its figure's engine has compiled
        // nothing yet, so every function compiles again.
        m_data.Copy(graph->m_data);
        m_data.showReport = graph->m_data.showReport;
        m_data.intersection = graph->m_data.intersection;
        for (QvGraphDataFunction& f : m_data.functions)
            f.dirty = 1;
    }
    return *this;
}

void QvEditDataFunction::LendPicks(QvGraph& engine) const {
    engine.data.showReport = m_data.showReport;
    engine.data.intersection = m_data.intersection;
}

void QvEditDataFunction::LendFill(QvGraph& engine) const {
    engine.integralFillColor = m_fillColor;
    engine.integralFillStyle = m_fillStyle;
}

void QvEditDataNumberLine::Serialize(CArchive& ar) {
    QvEditData::Serialize(ar);
    SerializeSettings(ar, m_version, m_data);
}

QvEditData& QvEditDataNumberLine::CopyFrom(const QvEditData& src) {
    CopyCommon(src);
    if (const auto* line = dynamic_cast<const QvEditDataNumberLine*>(&src))
        m_data.Copy(line->m_data);
    return *this;
}

// ------------------------------------------------------------------ dialogs

void QvApplyGraphDialog(QvGraphData& r, const QvGraphData& d, int endCode) {
    // Clean clears only the integral's and the derivative's function indices; Cancel and any
    // unknown code leave the record unchanged.
    switch (endCode) {
    case GraphDialogClean:
        r.integral.functionA = -1;
        r.derivative.function = -1;
        return;
    case GraphDialogOk:
    case GraphDialogDerivative:
    case GraphDialogIntegral:
        break;
    default:
        return;
    }
    // Which functions are sampled again: those whose texts changed, and
    // all of them when the window they are sampled in may move.
    bool remade[QvGraphData::kFunctionCount];
    bool anyText = false;
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i) {
        const QvGraphDataFunction &was = r.functions[i], &now = d.functions[i];
        // A function counts as changed when its expression or its range text differs, for example
        // "y=x^2" edited to "y=x^3".
        remade[i] = was.expression != now.expression || was.rangeText != now.rangeText;
        anyText = anyText || remade[i];
    }
    // Example: with AutoScale on, editing only function 2's text sets anyText, so window becomes
    // true and the pick of every function is cleared below, not just function 2's.
    const bool window = r.AngleType != d.AngleType || r.AutoScale != AsFlag(d.AutoScale) ||
                        r.xMaxShowS != d.xMaxShowS || r.yMaxShowS != d.yMaxShowS ||
                        r.xMinShowS != d.xMinShowS || r.yMinShowS != d.yMinShowS ||
                        (AsFlag(d.AutoScale) && anyText);
    // Only ShowGrid and AutoScale go through AsFlag; every other field is copied as the dialog
    // left it.
    r.ShowGrid = AsFlag(d.ShowGrid);
    r.xMaxShowS = d.xMaxShowS;
    r.yMaxShowS = d.yMaxShowS;
    r.xMinShowS = d.xMinShowS;
    r.yMinShowS = d.yMinShowS;
    r.xMajorS = d.xMajorS;
    r.yMajorS = d.yMajorS;
    r.xMinorS = d.xMinorS;
    r.yMinorS = d.yMinorS;
    r.AutoScale = AsFlag(d.AutoScale);
    r.showXAxis = d.showXAxis;
    r.showYAxis = d.showYAxis;
    r.showXTicks = d.showXTicks;
    r.showYTicks = d.showYTicks;
    r.showXLabels = d.showXLabels;
    r.showYLabels = d.showYLabels;
    r.xNotate = d.xNotate;
    r.yNotate = d.yNotate;
    r.AxisFont.Assign(d.AxisFont);
    r.NotateFont.Assign(d.NotateFont);
    r.ReportFont.Assign(d.ReportFont);
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i) {
        r.functions[i].Copy(d.functions[i]);
        // Its analysed points are made afresh: the one picked is gone.
        if (window || remade[i])
            r.functions[i].selectedPoint = -1;
    }
    r.AngleType = d.AngleType;
    r.xGridMajorColor = d.xGridMajorColor;
    r.xGridMinorColor = d.xGridMinorColor;
    r.yGridMajorColor = d.yGridMajorColor;
    r.yGridMinorColor = d.yGridMinorColor;
    r.xGridMajorPen = d.xGridMajorPen;
    r.xGridMinorPen = d.xGridMinorPen;
    r.yGridMajorPen = d.yGridMajorPen;
    r.yGridMinorPen = d.yGridMinorPen;
    r.xColor = d.xColor;
    r.yColor = d.yColor;
    r.xLine = d.xLine;
    r.yLine = d.yLine;
    r.forceMarks = d.forceMarks;

    // Every accepted end lands here, so after a plain OK no function is chosen for the integral or
    // the derivative and the intersection state is 0.
    r.integral.functionA = -1;
    r.derivative.function = -1;
    r.intersection.state = 0;
    // A report line hides every pick whenever it is drawn; the record
    // holds none either, so that a file read back shows the report.
    if (endCode == GraphDialogDerivative || endCode == GraphDialogIntegral)
        for (QvGraphDataFunction& f : r.functions)
            f.selectedPoint = -1;
    if (endCode == GraphDialogDerivative) {
        r.derivative.xText = d.derivative.xText;
        r.derivative.function = d.derivative.function;
        // showResult is forced to 1 so that the newly calculated result is shown; the derivative's
        // fields are taken only on its own end code.
        r.derivative.showResult = 1;
        r.derivative.labelText = d.derivative.labelText;
    } else if (endCode == GraphDialogIntegral) {
        r.integral.lowerText = d.integral.lowerText;
        r.integral.upperText = d.integral.upperText;
        r.integral.functionA = d.integral.functionA;
        // The integral takes both function indices from the dialog.
        r.integral.functionB = d.integral.functionB;
        r.integral.showResult = 1;
        r.integral.labelText = d.integral.labelText;
    }
}

void QvApplyNumberLineDialog(QvNumberLineData& r, const QvNumberLineData& d) {
    // The copy field by field leaves out anything QvNumberLineData holds that is not listed here.
    r.m_xMaxShow = d.m_xMaxShow;
    r.m_xMinShow = d.m_xMinShow;
    r.m_xMajor = d.m_xMajor;
    r.m_xMinor = d.m_xMinor;
    r.m_ShowAxis = d.m_ShowAxis;
    r.m_ShowTicks = d.m_ShowTicks;
    r.m_ShowScale = d.m_ShowScale;
    r.m_AxisFont.Assign(d.m_AxisFont);
    r.m_AxisColor = d.m_AxisColor;
    r.m_AxisLine = d.m_AxisLine;
    for (int i = 0; i < QvNumberLineData::kIntervalCount; ++i)
        r.m_Graphs[i].Copy(d.m_Graphs[i]);
}

// ------------------------------------------------------------------ graph

QvFigGraph::QvFigGraph() {
    InitPoints(4);
    m_nToolId = ToolId;
    auto* record = new QvEditDataFunction;
    record->SetFromCurrentStyle();
    if (record->m_fillStyle == LONG(ID_FILL_NONE))
        record->m_fillStyle = LONG(ID_FILL_SOLID);
    if (record->m_fillColor == 0)
        record->m_fillColor = 0xC0C0C0;
    // m_pGraphData names the very record passed to SetEditData; Draw, the dialog and picking all
    // work through this alias.
    SetEditData(record);
    m_pGraphData = record;
}

void QvFigGraph::Draw(CDC* dc, int mode) {
    CPoint corners[4];
    // Corner 0 and corner 2 serve as opposite corners of the upright frame, both for the outline
    // and for the plot rectangle.
    IntegerCorners(corners);
    if (mode != QvDrawMode::Normal) {
        if (mode == QvDrawMode::Dotted || mode == QvDrawMode::Highlight)
            DrawOutline(dc, corners);
        return;
    }
    // The engine receives a fresh copy of the settings before every normal draw, so nothing it
    // changed during an earlier draw carries over.
    m_engine.data.Copy(m_pGraphData->m_data);
    m_pGraphData->LendFill(m_engine);
    // The picks and fill are lent after the Copy, so the values the engine draws with are the
    // record's own.
    m_pGraphData->LendPicks(m_engine);
    m_engine.data.frameTopLeft = corners[0];
    m_engine.data.frameBottomRight = corners[2];
    m_engine.Draw(dc, FALSE);
}

void QvFigGraph::CopyEditData(QvEditData* dst, const QvEditData* src) const {
    dst->CopyFrom(*src);
}

QvEditData* QvFigGraph::NewEditData() const {
    auto* record = new QvEditDataFunction;
    // The new record copies the whole record, picks included, and through CopyFrom marks every
    // function dirty.
    record->CopyFrom(*m_pGraphData);
    return record;
}

void QvFigGraph::EditProperties(CPoint, CPoint) {
    QvGraphDialogValues values;
    // The dialog edits a copy; the record changes only through QvApplyGraphDialog.
    values.settings.Copy(m_pGraphData->m_data);
    values.integralFillColor = m_pGraphData->m_fillColor;
    values.integralFillStyle = m_pGraphData->m_fillStyle;
    // A false answer counts as Cancel whatever endCode the dialog set, so QvApplyGraphDialog
    // returns at its default case.
    if (!PropertiesDialog::Run(values))
        values.endCode = GraphDialogCancel;
    QvApplyGraphDialog(m_pGraphData->m_data, values.settings, values.endCode);
}

QString QvFigGraph::GetDescription() const {
    return QStringLiteral("Graph");
}

bool QvFigGraph::FindPointsAt(int x, int y) {
    // The engine picks among what it last drew, on the window and plot
    // rectangle it drew them in: it keeps its settings, and only the pick
    // comes back, and only when there is one or one was shown: a click
    // far from every curve takes the shown pick away.
    m_pGraphData->LendPicks(m_engine);
    m_engine.FindPointsAt(x, y);
    const QvGraphData& e = m_engine.data;
    QvGraphData& r = m_pGraphData->m_data;
    // Example: with nothing shown, a click that picks nothing returns false and leaves the record
    // untouched; with function 1 showing a pick, shown is true and the engine's -1 clears that
    // pick.
    bool picked = e.intersection.state != 0, shown = r.intersection.state != 0;
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i) {
        picked = picked || m_engine.functionObjects[i].data.selectedPoint != -1;
        shown = shown || r.functions[i].selectedPoint != -1;
    }
    if (!picked && !shown)
        return false;
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i)
        r.functions[i].selectedPoint = m_engine.functionObjects[i].data.selectedPoint;
    r.intersection = e.intersection;
    r.calcShown = e.calcShown;
    r.integral.showResult = e.integral.showResult;
    r.derivative.showResult = e.derivative.showResult;
    return true;
}

std::vector<int> QvFigGraph::FunctionsTooLong() const {
    std::vector<int> numbers;
    // One slot is reused for every function; Compile clears its program first, so no earlier
    // function's program leaks into the next check.
    QvFunction f;
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i) {
        f.data = m_pGraphData->m_data.functions[i];
        // Any answer other than kFits counts as too long. For example, if functions 2 and 5 are
        // too long, the result is {2, 5}.
        if (f.Compile() != QvFunction::kFits)
            numbers.push_back(i + 1);
    }
    return numbers;
}

// ------------------------------------------------------------------ number line

QvFigNumberLine::QvFigNumberLine() {
    InitPoints(4);
    m_nToolId = ToolId;
    auto* record = new QvEditDataNumberLine;
    record->SetFromCurrentStyle();
    SetEditData(record);
    // As with the graph, the typed pointer names the same record that SetEditData received.
    m_pLineData = record;
}

void QvFigNumberLine::Draw(CDC* dc, int mode) {
    CPoint corners[4];
    IntegerCorners(corners);
    if (mode != QvDrawMode::Normal) {
        if (mode == QvDrawMode::Dotted || mode == QvDrawMode::Highlight)
            DrawOutline(dc, corners);
        return;
    }
    m_engine.lineData.Copy(m_pLineData->m_data);
    // The frame is built from corners 0 and 2, the same corners the graph uses.
    m_engine.lineData.m_FrameRect = CRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    m_engine.Draw(dc, FALSE);
}

void QvFigNumberLine::CopyEditData(QvEditData* dst, const QvEditData* src) const {
    dst->CopyFrom(*src);
}

QvEditData* QvFigNumberLine::NewEditData() const {
    auto* record = new QvEditDataNumberLine;
    record->CopyFrom(*m_pLineData);
    return record;
}

void QvFigNumberLine::EditProperties(CPoint, CPoint) {
    // Working on a copy means a cancelled dialog leaves the record untouched.
    QvNumberLineData settings(m_pLineData->m_data);
    if (PropertiesDialog::Run(settings))
        QvApplyNumberLineDialog(m_pLineData->m_data, settings);
}

QString QvFigNumberLine::GetDescription() const {
    return QStringLiteral("Number Line");
}
