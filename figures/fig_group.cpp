/*
 * Holds a list of owned member figures inside a four-corner frame and makes them act as one
 * figure. The members' points are kept relative to the frame, so each map or build first sets the
 * group's display corners and then maps every member through DisplayFrame before building it. Snap
 * queries are passed on to the members, and the records they add are stamped with the group's
 * frame. A stretch without Shift first replaces circles and circular arcs with ellipse and
 * four-point arc figures of the same drawn shape, then repoints references to the new members.
 */
#include "figures/fig_group.h"

#include "figures/copy_map.h"
#include "figures/fig_arc.h"
#include "figures/fig_circle.h"
#include "figures/fig_ellipse.h"
#include "figures/fig_triangle.h"
#include "figures/figure_factory.h"
#include "figures/shape_record.h"
#include "figures/snap_point.h"
#include "geometry/gr_rect.h"
#include "geometry/snap_kind.h"
#include "platform/archive.h"
#include "platform/dc.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(QvFigGroup, QvFigRectBase, 1)

[[maybe_unused]] static const bool kToolsRegistered = QvRegisterFigureTools({
    {QvFigGroup::ToolId, "QvFigGroup", &QvMakeFigure<QvFigGroup>},
});

namespace {
// The drawing level at which even large groups offer snap points.
constexpr int kUnlimitedLevel = 3;

// Records a member added from index `from` on carry the group's frame:
// always, or only where the member's own is empty (a nested group keeps
// the frame it stamped).
// A record without a frame of its own (none, or an empty one) takes the
// group's.
template <class List> void StampFrames(List& list, int from, const QvGRRect* frame, bool always) {
    // frame points at the group's m_snapFrame, so a stamped record refers to the group's own
    // storage, and each SnapFrame call rewrites what that record sees.
    for (int i = from; i < list.GetCount(); ++i)
        if (always || !list[i].frame1 || list[i].frame1->IsEmpty())
            list[i].frame1 = frame;
}

// The four circle tools whose figures ConvertForStretch turns into ellipses.
bool IsCircleTool(int id) {
    return id == QvFigCircle3C::ToolId || id == QvFigCircleCR::ToolId ||
           id == QvFigCircleD::ToolId || id == QvFigCircle::ToolId;
}

// The two arc tools that are turned into four-point arcs; other arc kinds stay as they are.
bool IsCircularArcTool(int id) {
    return id == QvFigArc3P::ToolId || id == QvFigArcC2P::ToolId;
}

// The four corners around c, two half sides u and w from it: 0 at -u-w,
// 1 at -u+w, 2 at +u+w, 3 at +u-w.
void SetBoxAround(QvPointArray& p, QvPoint c, QvVector u, QvVector w) {
    // With c at (0,0), u of (50,0) and w of (0,50), corner 0 is (-50,-50) and corner 2 is (50,50).
    p[0] = c - u - w;
    p[1] = c - u + w;
    p[2] = c + u + w;
    p[3] = c + u - w;
}
} // namespace

// Four points hold the frame corners; the edit record starts from the current style and is handed
// to the figure.
QvFigGroup::QvFigGroup() {
    InitPoints(4);
    m_nToolId = ToolId;
    m_bGroup = true;
    // The group's geometry is its members; its own frame is no shape.
    m_pShape = nullptr;
    auto* record = new QvEditData;
    record->SetFromCurrentStyle();
    SetEditData(record);
}

QvFigGroup::~QvFigGroup() = default;

void QvFigGroup::Serialize(CArchive& ar) {
    QvFigure::Serialize(ar);
    if (ar.IsStoring()) {
        // Storing writes the members in order. Loading takes ownership of each figure read, then
        // maps the group's corners and every member through the display frame.
        std::vector<QvFigure*> list = m_members.View();
        SerializeObjectList<QvFigure>(ar, list);
        return;
    }
    std::vector<QvFigure*> read;
    SerializeObjectList<QvFigure>(ar, read);
    for (QvFigure* f : read)
        m_members.Add(std::unique_ptr<QvFigure>(f));
    MapToFrame(NullFrame);
}

QvGRRect QvFigGroup::DisplayFrame() const {
    // The frame as currently displayed, built from the four display corners; the members are
    // mapped through it.
    return QvGRRect(m_display[0], m_display[1], m_display[2], m_display[3]);
}

const QvGRRect& QvFigGroup::SnapFrame() {
    // Kept in a field so that the snap records of one query can share a pointer to it.
    m_snapFrame = DisplayFrame();
    return m_snapFrame;
}

void QvFigGroup::Draw(CDC* dc, int mode) {
    if (mode == QvDrawMode::Highlight || mode == QvDrawMode::White2)
        return;
    // In Dotted mode, a group with more than MaxOutlinedMembers members draws only its frame; the
    // fifth point repeats corner 0 to close the outline.
    if (mode == QvDrawMode::Dotted && int(m_members.size()) > MaxOutlinedMembers) {
        CPoint c[5];
        for (int i = 0; i < 5; ++i)
            m_display[i % 4].ToCPoint(c[i]);
        dc->Polyline(c, 5);
        return;
    }
    const QvGRRect frame = DisplayFrame();
    // Each member over those before it, as the drawing's own figures.
    dc->DrawInTurn(int(m_members.size()), [&](CDC* on, int i) {
        m_members[size_t(i)]->DrawMapped(on, mode, frame, CRect(0, 0, 0, 0));
    });
}

bool QvFigGroup::HasSaneCoordinates() const {
    if (!QvFigure::HasSaneCoordinates())
        return false;
    return std::all_of(m_members.begin(), m_members.end(),
                       [](const QvFigure* m) { return m->HasSaneCoordinates(); });
}

bool QvFigGroup::IsOrContains(const QvFigure* f) const {
    // Checks this group and its own list; QvHolds, below, also searches nested groups.
    return f && (f == this || m_members.Contains(f));
}

bool QvHolds(const QvFigure* outer, const QvFigure* f) {
    // True for the figure itself or for any figure inside nested groups; a null on either side
    // gives false.
    if (!outer || !f)
        return false;
    if (f == outer)
        return true;
    auto* group = outer->IsGroup() ? dynamic_cast<const QvFigGroup*>(outer) : nullptr;
    return group && std::any_of(group->Members().begin(), group->Members().end(),
                                [f](const QvFigure* m) { return QvHolds(m, f); });
}

int QvPictureNesting(QvFigure* f) {
    if (!f)
        return 0;
    // Members add no level, while each layer of held pictures adds one. A figure holding one
    // picture that holds nothing gives 0 + 1 = 1, and a group around that figure still gives 1.
    int deepest = 0;
    if (auto* group = f->IsGroup() ? dynamic_cast<QvFigGroup*>(f) : nullptr)
        for (QvFigure* m : group->Members())
            deepest = std::max(deepest, QvPictureNesting(m));
    const std::span<std::unique_ptr<QvFigure>> pictures = f->HeldPictures();
    if (pictures.empty())
        return deepest;
    for (std::unique_ptr<QvFigure>& picture : pictures)
        deepest = std::max(deepest, QvPictureNesting(picture.get()));
    return deepest + 1;
}

QvFigure* QvFigGroup::CopyFrom(const QvFigure* src) {
    // The base fields are copied first; a source that is not a group leaves this figure with those
    // fields alone and no members.
    QvFigure::CopyFrom(src);
    m_pCopyLink = nullptr;
    auto* group = dynamic_cast<const QvFigGroup*>(src);
    if (!group || !group->IsGroup())
        return this;
    // All members or none: a copy missing a member would pass for whole.
    std::vector<std::unique_ptr<QvFigure>> copies;
    for (const QvFigure* member : group->m_members) {
        std::unique_ptr<QvFigure> copy = member ? CreateForTool(member->GetToolId()) : nullptr;
        if (!copy || !copy->CopyFrom(member))
            return nullptr;
        copies.push_back(std::move(copy));
    }
    // Copies are appended to any members this figure already has. If a copy fails above, the
    // copies made so far are freed and m_members is left as it was.
    for (std::unique_ptr<QvFigure>& copy : copies)
        m_members.Add(std::move(copy));
    return this;
}

void QvFigGroup::AddToCopyMap(QvCopyMap& map) {
    // Only the members enter the map, not the group itself.
    for (QvFigure* f : m_members)
        f->AddToCopyMap(map);
}

void QvFigGroup::RemapReferences(QvCopyMap& map) {
    for (QvFigure* f : m_members)
        f->RemapReferences(map);
}

void QvFigGroup::MapToFrame(const QvGRRect& frame) {
    // The base sets the group's display corners from its points, and the members are then mapped
    // through those corners.
    QvFigure::MapToFrame(frame);
    const QvGRRect own = DisplayFrame();
    for (QvFigure* f : m_members)
        f->MapToFrame(own);
}

// ---------------------------------------------------------------- snapping

bool QvFigGroup::OffersSnapping() const {
    // Only AddSpecialPoints and AddShapes observe this limit; the other snap queries always go to
    // the members.
    return QvGetMADLevel() == kUnlimitedLevel || GetPartCount() < MaxSnappedParts;
}

void QvFigGroup::AddPointOnFigure(QvPoint pt, QvSnapPointList& list, int level) {
    const QvGRRect* frame = &SnapFrame();
    for (QvFigure* f : m_members) {
        const int from = list.GetCount();
        f->AddPointOnFigure(pt, list, level);
        // Point-on-figure, special-point and shape records keep a frame that a nested group
        // stamped; the guide and from/with queries overwrite every new record with this group's
        // frame.
        StampFrames(list, from, frame, false);
    }
}

void QvFigGroup::AddSpecialPoints(QvSnapPointList& list, int level) {
    if (!OffersSnapping())
        return;
    const QvGRRect* frame = &SnapFrame();
    for (QvFigure* f : m_members) {
        const int from = list.GetCount();
        f->AddSpecialPoints(list, level);
        StampFrames(list, from, frame, false);
    }
}

void QvFigGroup::AddGuideShapesWith(QvFigure* other, QvShapeList& list, int level) {
    const QvGRRect* frame = &SnapFrame();
    for (QvFigure* f : m_members) {
        const int from = list.GetCount();
        f->AddGuideShapesWith(other, list, level);
        StampFrames(list, from, frame, true);
    }
}

void QvFigGroup::AddSpecialPointsFrom(QvPoint pt, QvSnapPointList& list, QvFigure* other,
                                      int level) {
    const QvGRRect* frame = &SnapFrame();
    for (QvFigure* f : m_members) {
        const int from = list.GetCount();
        f->AddSpecialPointsFrom(pt, list, other, level);
        StampFrames(list, from, frame, true);
    }
}

void QvFigGroup::AddSpecialPointsWith(QvFigure* other, QvSnapPointList& list, int level) {
    const QvGRRect* frame = &SnapFrame();
    for (QvFigure* f : m_members) {
        const int from = list.GetCount();
        f->AddSpecialPointsWith(other, list, level);
        StampFrames(list, from, frame, true);
    }
}

void QvFigGroup::AddGuideShapesFrom(QvPoint pt, QvShapeList& list, int level) {
    const QvGRRect* frame = &SnapFrame();
    for (QvFigure* f : m_members) {
        const int from = list.GetCount();
        f->AddGuideShapesFrom(pt, list, level);
        StampFrames(list, from, frame, true);
    }
}

void QvFigGroup::AddShapes(QvShapeList& list, int part) {
    if (!OffersSnapping())
        return;
    const QvGRRect* frame = &SnapFrame();
    for (QvFigure* f : m_members) {
        const int from = list.GetCount();
        f->AddShapes(list, part);
        StampFrames(list, from, frame, false);
    }
}

// ----------------------------------------------------------------- editing

bool QvFigGroup::HitTest(QvPoint pt, double tolerance) {
    // A hit means a hit on some member; the empty area inside the frame does not count.
    for (QvFigure* f : m_members)
        if (f->HitTest(pt, tolerance))
            return true;
    return false;
}

void QvFigGroup::MoveHandle(int n, QvPoint to, QvPoint, QvKeys keys) {
    // Only the four corner grips move the group.
    if (n < 0 || n > 3)
        return;
    QvGRRect frame(m_points[0], m_points[1], m_points[2], m_points[3]);
    if (keys.shift) {
        frame.MoveCornerKeepAspect(n, to);
    } else {
        // Circles and arcs are converted first, while the frame still has its old corners, so they
        // are measured as drawn before any corner moves.
        ConvertForStretch();
        frame.MoveCorner(n, to);
    }
    for (int i = 0; i < 4; ++i)
        m_points[i] = frame.corner[i];
    // The display corners follow now: the members are built through them.
    QvFigure::MapToFrame(NullFrame);
    BuildFromPoints();
}

void QvFigGroup::ConvertForStretch() {
    // The members' display points are page points mapped through the
    // group's corners; new members are put back into thousandths of them.
    const QvGRRect frame(m_points[0], m_points[1], m_points[2], m_points[3]);
    // Side 0 sets the directions of the box; a zero-length side falls back to the x axis.
    QvVector along = frame.side[0];
    if (along.IsZero())
        along = QvVector(1.0, 0.0);
    // Members that mark a replaced member (angle marks) follow it.
    QvCopyMap replaced;
    for (size_t index = 0; index < m_members.size(); ++index) {
        QvFigure* m = m_members[index];
        const int id = m->GetToolId();
        // Only the plain triangle tool is switched to measuring from its vertices.
        if (auto* triangle = dynamic_cast<QvFigTriangle*>(m);
            triangle && id == QvFigTriangle::ToolId)
            triangle->Solver().measureFromVertices = 1;
        auto* circle = IsCircleTool(id) ? dynamic_cast<QvFigCircleBase*>(m) : nullptr;
        auto* arc = IsCircularArcTool(id) ? dynamic_cast<QvFigArcBase*>(m) : nullptr;
        if (!circle && !arc)
            continue;
        // As last drawn.
        m->MapToFrame(frame);
        m->BuildFromPoints();
        // An arc that has no arc to draw is left unchanged.
        if (arc && !arc->HasArc())
            continue;
        std::unique_ptr<QvFigure> replacement;
        if (circle)
            replacement = std::make_unique<QvFigEllipse4C>();
        else
            replacement = std::make_unique<QvFigArc4P>();
        // The replacement keeps the old member's style and its group nesting.
        m->CopyEditData(replacement->GetEditData(), m->GetEditData());
        replacement->SetGroupNesting(m->GetGroupNesting());
        QvPointArray& p = replacement->DefiningPoints();
        if (circle) {
            // A circle becomes a square box of side twice the radius, aligned with frame side 0:
            // radius 50 with side 0 along x puts the corners 50 either way of the centre on both
            // axes.
            const QvGRCircle& c = circle->Circle();
            QvVector u = along, w = along.Perpendicular();
            u.SetLength(c.radius);
            w.SetLength(c.radius);
            SetBoxAround(p, c.centre, u, w);
        } else {
            auto* box = static_cast<QvFigArc4P*>(replacement.get());
            QvGRArc a = arc->Arc();
            QvVector u = along, w = along.Perpendicular();
            // An arc's box uses its half axes a and b; points 4 and 5 are the ends of the arc.
            u.SetLength(a.a);
            w.SetLength(a.b);
            SetBoxAround(p, a.centre, u, w);
            p[4] = a.startPoint;
            p[5] = a.endPoint;
            // The way round as drawn, whatever the record last said.
            a.GetStartAndCentralAngle();
            box->ArcData()->m_major = a.major;
            box->MapToFrame(NullFrame);
            box->BuildFromPoints();
            // If the built box arc runs the other way round from the old arc, its ends are swapped
            // and it is rebuilt.
            if (box->Arc().reversed != arc->Arc().reversed) {
                std::swap(p[4], p[5]);
                box->MapToFrame(NullFrame);
                box->BuildFromPoints();
            }
        }
        // These points were found in page terms, so they are put back into the frame's own
        // coordinates before the replacement is mapped and built.
        for (int i = 0; i < replacement->GetPointCount(); ++i)
            p[i] = frame.DocumentToFrame(p[i]);
        replacement->MapToFrame(frame);
        replacement->BuildFromPoints();
        replaced.AddPair(m, replacement.get());
        m_members.Replace(index, std::move(replacement)); // m is freed here
    }
    // References are repointed once, after every replacement is made, through the old-to-new pairs
    // collected above.
    if (replaced.GetCount() > 0)
        RemapReferences(replaced);
}

void QvFigGroup::BuildFromPoints() {
    // The rectangle base's frame follows the corners, so the group's
    // geometry is its own frame, not one at the origin.
    QvFigRectBase::BuildFromPoints();
    // Members are built from their display points, which follow the frame.
    const QvGRRect own = DisplayFrame();
    // Every build remaps the members, so they follow any change to the group's corners.
    for (QvFigure* f : m_members) {
        f->MapToFrame(own);
        f->BuildFromPoints();
    }
}

// Line settings go only to the members, while the fill settings below also set the group's own
// record.
void QvFigGroup::SetLineColour(COLORREF colour) {
    for (QvFigure* f : m_members)
        f->SetLineColour(colour);
}

void QvFigGroup::SetLineStyle(int style) {
    for (QvFigure* f : m_members)
        f->SetLineStyle(style);
}

void QvFigGroup::SetFillColour(COLORREF colour) {
    QvFigure::SetFillColour(colour);
    for (QvFigure* f : m_members)
        f->SetFillColour(colour);
}

void QvFigGroup::SetFillStyle(int style) {
    QvFigure::SetFillStyle(style);
    for (QvFigure* f : m_members)
        f->SetFillStyle(style);
}

int QvFigGroup::GetPartCount() const {
    // Sums the members' counts, so a nested group adds all of its own members; an empty group
    // counts 0.
    int total = 0;
    for (const QvFigure* f : m_members)
        total += f->GetPartCount();
    return total;
}

QString QvFigGroup::GetDescription() const {
    return QString::asprintf("Group - %d figures", GetPartCount());
}
