/*
 * Draws a triangle from three clicked points and keeps its measures in a solver held in the
 * figure's own record, which the base's primitive pointer also points at. While the solver's
 * measureFromVertices flag is set, BuildFromPoints measures the three sides from the display
 * points in millimetres and solves them. The properties dialog instead solves typed values, lays
 * the vertices out from them and clears the flag, which a dragged grip sets again. The solver is
 * saved inside the record, so the figure writes nothing past the shared figure record.
 */
#include "figures/fig_triangle.h"

#include "figures/figure_factory.h"
#include "figures/shape_record.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/message_box.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(QvEditDataTriangle, QvEditData, 1)
IMPLEMENT_SERIAL(QvFigTriangle, QvFigure, 1)

[[maybe_unused]] static const bool kToolsRegistered = QvRegisterFigureTools({
    {QvFigTriangle::ToolId, "QvFigTriangle", &QvMakeFigure<QvFigTriangle>},
});

using namespace QvTri;

namespace {
constexpr double kModelPerMillimetre = 100.0;

// A one-unit box rather than an empty one, so that each vertex still counts when the boxes are
// joined with UnionRect, even where vertices share a place.
CRect UnitRect(const QvPoint& p) {
    CPoint c;
    p.ToCPoint(c);
    return CRect(c.x, c.y, c.x + 1, c.y + 1);
}
} // namespace

// ------------------------------------------------------------------ record

void QvEditDataTriangle::Serialize(CArchive& ar) {
    QvEditData::Serialize(ar);
    // Stored records always carry version 1; a version-0 record read back leaves the solver
    // untouched.
    m_version = 1;
    if (ar.IsStoring()) {
        ar << WORD(m_version);
        m_solver.Serialize(ar);
        return;
    }
    WORD version = 0;
    ar >> version;
    if (short(version) >= 1)
        m_solver.Serialize(ar);
}

QvEditData& QvEditDataTriangle::CopyFrom(const QvEditData& src) {
    CopyCommon(src);
    // Any other kind of record gives only the common fields, and the solver keeps its values.
    if (const auto* triangle = dynamic_cast<const QvEditDataTriangle*>(&src))
        m_solver = triangle->m_solver;
    return *this;
}

// ------------------------------------------------------------------ figure

QvFigTriangle::QvFigTriangle() {
    // Three points, all square grips; the solver starts in measuring mode so that the first build
    // measures the clicked vertices.
    InitPoints(3);
    m_nRoundGrips = 0;
    m_nToolId = ToolId;
    m_bGroup = false;
    auto* record = new QvEditDataTriangle;
    record->SetFromCurrentStyle();
    record->m_solver.measureFromVertices = 1;
    SetEditData(record);
    m_pTriangleData = record;
    // The base's primitive is the solver inside the record, so hit testing and snapping use the
    // values that the record saves and copies.
    m_pShape = &record->m_solver;
}

void QvFigTriangle::Serialize(CArchive& ar) {
    // The solver travels inside the record, which the base writes and reads after the points.
    QvFigure::Serialize(ar);
}

void QvFigTriangle::DrawTriangle(CDC* dc) {
    CPoint corners[3];
    for (int i = 0; i < 3; ++i)
        m_display[i].ToCPoint(corners[i]);
    dc->Polygon(corners, 3);
}

void QvFigTriangle::DrawFill(CDC* dc, int) {
    // With no pen the polygon gives only the fill; the outline comes from Draw with the pen that
    // DrawMapped chose for the mode.
    CDCSelect<CPen> noPen(dc, NULL_PEN);
    DrawTriangle(dc);
}

void QvFigTriangle::Draw(CDC* dc, int) {
    DrawTriangle(dc);
}

void QvFigTriangle::CopyEditData(QvEditData* dst, const QvEditData* src) const {
    // Dispatches on the destination record, so a triangle record takes the solver too and a plain
    // record only the common fields.
    dst->CopyFrom(*src);
}

QvEditData* QvFigTriangle::NewEditData() const {
    auto* record = new QvEditDataTriangle;
    record->CopyFrom(*m_pTriangleData);
    return record;
}

void QvFigTriangle::EditProperties(CPoint, CPoint) {
    // Without a dialog the figure does nothing, not even the base's beep.
    if (!PropertiesDialog::Available())
        return;
    QvGRTriangle& solver = Solver();
    QvGRTriangle edited;
    if (solver.measureFromVertices) {
        // Not yet measured: the dialog starts from the three sides.
        for (int i = SideA; i <= SideC; ++i)
            edited.given[i] = solver.solved[i];
        std::copy(std::begin(solver.vertices), std::end(solver.vertices), edited.vertices);
    } else {
        edited = solver;
    }
    // Cancel leaves the triangle as it was.
    if (!PropertiesDialog::Run(edited))
        return;
    // Unsolvable values would lay out vertices that are not numbers.
    edited.Solve();
    if (!edited.isSolved) {
        MessageBeep(0);
        return;
    }
    solver = edited;
    // The solved values are laid out from the first defining point, and both point sets take the
    // result.
    solver.PlaceVertices(m_points[0]);
    for (int i = 0; i < 3; ++i)
        m_display[i] = m_points[i] = solver.vertices[i];
    // From now on builds copy the vertices without measuring them, until a grip is dragged.
    solver.measureFromVertices = 0;
}

void QvFigTriangle::AddShapes(QvShapeList& list, int part) {
    if (m_bDeleted)
        return;
    for (int i = 0; i < 3; ++i) {
        // Part i is the side from vertex i to the next, wrapping from vertex 2 back to vertex 0;
        // -1 adds all three.
        if (part != -1 && part != i)
            continue;
        QvShapeRecord record;
        record.SetShape(std::make_unique<QvGRLine>(m_display[i], m_display[(i + 1) % 3]));
        record.figure = this;
        record.index1 = i;
        list.Add(std::move(record));
    }
}

CRect QvFigTriangle::GetBoundRect() {
    CRect r = UnitRect(m_display[0]);
    r.UnionRect(r, UnitRect(m_display[1]));
    r.UnionRect(r, UnitRect(m_display[2]));
    // Three units of margin, then the pen width on top; a negative width counts as none.
    r.InflateRect(3, 3);
    int pen = std::max(LineStyleWidth(), 0);
    r.InflateRect(pen, pen);
    return r;
}

bool QvFigTriangle::HitTest(QvPoint pt, double tolerance) {
    return Solver().HitTest(pt, tolerance);
}

void QvFigTriangle::MoveHandle(int n, QvPoint to, QvPoint, QvKeys) {
    if (n < 0 || n >= 3)
        return;
    // The display point too: the sides are measured from the display
    // points, now, not after the next mapping.
    m_points[n] = to;
    m_display[n] = to;
    Solver().measureFromVertices = 1;
    BuildFromPoints();
}

void QvFigTriangle::TrackCreatePoint(QvPoint pt, QvKeys) {
    // The click count picks the vertex that the pointer moves; the first press puts all three on
    // it until later clicks place them.
    int c = GetClickCount();
    if (c >= 3)
        return;
    m_points[c] = pt;
    m_display[c] = pt;
    if (c == 0)
        m_points[1] = m_points[2] = pt;
}

bool QvFigTriangle::CreateClick() {
    // Only the third click completes the figure, and only then are the sides measured and solved.
    SetClickCount(GetClickCount() + 1);
    if (GetClickCount() < 3)
        return false;
    BuildFromPoints();
    return true;
}

void QvFigTriangle::BuildFromPoints() {
    QvGRTriangle& solver = Solver();
    if (!solver.measureFromVertices) {
        for (int i = 0; i < 3; ++i)
            solver.vertices[i] = m_display[i];
        return;
    }
    solver.ClearGiven();
    for (int i = 0; i < 3; ++i)
        solver.vertices[i] = m_display[i];
    // Each side is named for the vertex opposite it: vertices at 300 and 400 units along the axes
    // from vertex 0 give SideC 3 and SideB 4, and SideA, between vertices 1 and 2, 5 mm.
    solver.given[SideC] = (m_display[1] - m_display[0]).Length() / kModelPerMillimetre;
    solver.given[SideB] = (m_display[2] - m_display[0]).Length() / kModelPerMillimetre;
    solver.given[SideA] = (m_display[2] - m_display[1]).Length() / kModelPerMillimetre;
    solver.Solve();
    // Vertices in a line make no triangle; the values shown and kept are
    // theirs, not those of the last place the solver could solve.
    if (!solver.isSolved)
        solver.SolveFlat(solver.given[SideA], solver.given[SideB], solver.given[SideC]);
}

QvPoint QvFigTriangle::GetPoint(int) const {
    return QvPoint::Far();
}

QString QvFigTriangle::GetDescription() const {
    // Reports the solver's solved values, sides then angles, each to two decimals.
    const double* s = Solver().solved;
    return QString::asprintf("Triangle Sides %.2f, %.2f, %.2f - Angles %.2f°, %.2f°, %.2f°",
                             s[SideA], s[SideB], s[SideC], s[AngleA], s[AngleB], s[AngleC]);
}
