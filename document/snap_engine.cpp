/*
 * Keeps the snap points and shapes that the drawing's figures offer and finds the point the
 * pointer should snap to. Rebuild gives each figure an entry that holds a run of point records and
 * a run of shape records in shared lists. Each shape gets a ShapeInfo kept parallel to the shape
 * list, and bounded shapes also go into an R-tree under a stable id. Add, Change and Remove splice
 * one figure's runs and keep the entries, ids and tree in step, or only set m_needsRebuild when
 * the change of level alters which snap kinds pass. Find runs its steps in a fixed order, and each
 * step offers candidates to a Best that keeps the highest attraction, with ties going to the
 * smaller key. m_generation counts every change so that FillConstructions can reuse its guides
 * while nothing has changed.
 */
#include "document/snap_engine.h"

#include "document/background_grid.h"
#include "document/lumbrel2_doc.h"
#include "figures/fig_group.h"
#include "figures/figure.h"
#include "geometry/gr_angle.h"
#include "geometry/gr_arc.h"
#include "geometry/gr_bezier.h"
#include "geometry/gr_circle.h"
#include "geometry/gr_ellipse.h"
#include "geometry/gr_line.h"
#include "geometry/gr_point.h"
#include "geometry/gr_rect.h"
#include "geometry/gr_round_rect.h"
#include "geometry/snap_kind.h"
#include "platform/command_ids.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
// A search for a figure drawn with either of these tools snaps to nothing: Find gives back the
// pointer as it stands.
constexpr int kSelectTool = ID_DRAW_SELECT;
constexpr int kSectionTool = ID_TOOL_SECTION_SELECT;
// How near the pointer must come to a figure or a construction shape for
// a point on it to be offered.
constexpr double kNearDistance = 200.0;
// Slack round a shape's box for the crossings made with it: segments keep
// points within 0.001 of themselves, circles within rounding of their
// outline.
constexpr double kMargin = 2.0;

using Reach = QvSnapEngine::Reach;
using Box = QvSnapEngine::Box;

// Only the point, priority and label are set; the other fields stay as a default-constructed
// record has them, and callers add frames and figures afterwards.
QvSnapPoint MakeCandidate(QvPoint point, double priority, const QString& label) {
    QvSnapPoint record;
    record.point = point;
    record.priority = priority;
    record.label = label;
    return record;
}

// A shape with a NaN or infinite coordinate gets Reach::Other in ReachOf, so it is never pruned
// and is paired with every shape.
bool Finite(QvPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The two points may be any opposite corners, because the minimum and maximum are taken per axis.
// For example, (5,10) and (1,2) with margin 2 give {-1,0,7,12}.
Box BoxAround(QvPoint a, QvPoint b, double margin) {
    return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
            std::max(a.y, b.y) + margin};
}

// The boxes are closed, so boxes that only touch count as overlapping, and a crossing on a shared
// edge is not pruned.
bool Overlap(const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Distance from the point to the nearest point of the box, zero inside it. For example, box
// {0,0,10,10} and point (13,14) give dx 3 and dy 4, so the distance is 5.
double BoxDistance(const Box& b, QvPoint p) {
    const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
    const double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
    return std::sqrt(dx * dx + dy * dy);
}

// Where a shape's crossings can lie.  A segment keeps only crossings on
// itself with lines and circles, but a curve meeting it is not checked
// against the segment; a circle's and a curve's crossings lie on them; a
// point's crossing is the point.  Null shapes make no crossings with
// segments, circles and curves either way (their type codes are none of
// those the primitives switch on); the rest are never pruned.
Reach ReachOf(const QvGRBase* shape, Box& box) {
    // typeid compares the exact dynamic type, so a class derived from one of these shapes fails
    // every test below and ends as Reach::Other.
    const std::type_info& type = typeid(*shape);
    if (type == typeid(QvGRLine)) {
        const auto& line = static_cast<const QvGRLine&>(*shape);
        // An unusable line gets Other: it is left out of the tree and is kept in every pair rather
        // than dropped wrongly.
        if (!Finite(line.p1) || !Finite(line.p2))
            return Reach::Other;
        box = BoxAround(line.p1, line.p2, kMargin);
        return Reach::Line;
    }
    if (type == typeid(QvGRCircle)) {
        const auto& circle = static_cast<const QvGRCircle&>(*shape);
        // A negative radius is measured by its magnitude, as ReachDistance also does.
        const double r = std::fabs(circle.radius);
        if (!Finite(circle.centre) || !std::isfinite(r))
            return Reach::Other;
        // A curve meets the circle as the four-point curve close to it.
        const double reach = r * 1.001 + kMargin;
        box = {circle.centre.x - reach, circle.centre.y - reach, circle.centre.x + reach,
               circle.centre.y + reach};
        return Reach::Circle;
    }
    if (type == typeid(QvGRBezierCurve)) {
        // Through-points and controls alike: P[0] to P[last].
        const auto& curve = static_cast<const QvGRBezierCurve&>(*shape);
        const int last = curve.GetLastIndex();
        // Only a built curve whose last index lies from 1 to PointSlots - 1 is boxed. Any other
        // curve is Other, which also keeps GetPoint inside its slots.
        if (!curve.IsBuilt() || last <= 0 || last >= QvGRBezierCurve::PointSlots)
            return Reach::Other;
        // The box starts as the first point, so the loop only has to widen it.
        Box b{curve.GetPoint(0).x, curve.GetPoint(0).y, curve.GetPoint(0).x, curve.GetPoint(0).y};
        for (int i = 0; i <= last; ++i) {
            const QvPoint& p = curve.GetPoint(i);
            if (!Finite(p))
                return Reach::Other;
            b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                 std::max(b.y1, p.y)};
        }
        // The curve lies inside its control points; its crossings are
        // found to a tolerance.
        const double margin = kMargin + 10.0 + 0.001 * std::max(b.x1 - b.x0, b.y1 - b.y0);
        box = {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
        return Reach::Curve;
    }
    if (type == typeid(QvGRPoint)) {
        const QvPoint& p = static_cast<const QvGRPoint&>(*shape).point;
        if (!Finite(p))
            return Reach::Other;
        box = BoxAround(p, p, kMargin);
        return Reach::Point;
    }
    // The type code, not the C++ type, decides how the crossing primitives treat a shape. A shape
    // of one of the listed types that still carries the line, circle or curve code stays Other.
    const int code = shape->GetType();
    const bool switchedOn =
        code == QvGRType::Line || code == QvGRType::Circle || code == QvGRType::BezierCurve;
    if (!switchedOn &&
        (type == typeid(QvGRFrameRect) || type == typeid(QvGRBase) || type == typeid(QvGREllipse) ||
         type == typeid(QvGRArc) || type == typeid(QvGRRoundRect) || type == typeid(QvGRAngle)))
        return Reach::Null;
    return Reach::Other;
}

// Kinds that have a box in the R-tree, so NearShapes can find them and ReachDistance gives a lower
// bound for them.
bool Bounded(Reach r) {
    return r == Reach::Line || r == Reach::Circle || r == Reach::Curve || r == Reach::Point;
}

// Every crossing of a pair lies in x's box, whatever x meets.
bool BoundsPair(Reach x, Reach partner) {
    switch (x) {
    case Reach::Point:
        return true;
    case Reach::Line:
        return partner == Reach::Line || partner == Reach::Circle || partner == Reach::Point;
    case Reach::Circle:
    case Reach::Curve:
        return Bounded(partner);
    default:
        return false;
    }
}

// The asking shape makes no crossing with the other.
bool MakesNothing(Reach asking, Reach other) {
    return asking == Reach::Null ||
           (other == Reach::Null &&
            (asking == Reach::Line || asking == Reach::Circle || asking == Reach::Curve));
}

// How near the pointer a crossing bounded by this shape can come.
double ReachDistance(const QvGRBase* shape, Reach reach, const Box& box, QvPoint p) {
    // Distance from the pointer to the segment, less the slack. For example, segment (0,0)-(10,0)
    // and pointer (5,7) give t = 0.5 and distance 7, so the result is 5.
    if (reach == Reach::Line) {
        const auto& line = static_cast<const QvGRLine&>(*shape);
        const QvVector d = line.p2 - line.p1;
        const double length2 = d.x * d.x + d.y * d.y;
        double t =
            length2 > 0.0 ? ((p.x - line.p1.x) * d.x + (p.y - line.p1.y) * d.y) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = line.p1.x + d.x * t - p.x, dy = line.p1.y + d.y * t - p.y;
        return std::max(std::sqrt(dx * dx + dy * dy) - kMargin, 0.0);
    }
    // Distance from the pointer to the circle's outline, less the circle's slack. For example,
    // radius 1000 about the origin and pointer (0,1500) give a ring of 500, so the result is 500 -
    // 1 - 2 = 497.
    if (reach == Reach::Circle) {
        const auto& circle = static_cast<const QvGRCircle&>(*shape);
        const double r = std::fabs(circle.radius);
        const double ring = std::fabs((p - circle.centre).Length() - r);
        return std::max(ring - r * 0.001 - kMargin, 0.0);
    }
    // For curves and points, the box itself bounds where their crossings lie.
    return BoxDistance(box, p);
}

// Puts the records of `incoming` in place of the `count` records from
// `begin`, moving them; answers how far the records after them moved.
template <class Records> int ReplaceRun(Records& target, int begin, int& count, Records& incoming) {
    const auto at = target.begin() + begin;
    target.erase(at, at + count);
    target.insert(target.begin() + begin, std::make_move_iterator(incoming.begin()),
                  std::make_move_iterator(incoming.end()));
    const int shift = int(incoming.size()) - count;
    count = int(incoming.size());
    return shift;
}

// No point at `distance` or further can reach `floor` with `priority`.
bool Beyond(double priority, double distance, double floor) {
    return priority * priority / (distance * distance + 0.05) < floor;
}

// Whether the crossings of two shapes are sure to make nothing that beats
// `floor`: kinds that never meet, boxes apart, or both too far away.
template <class Info>
bool PairCannotWin(const QvGRBase* a, const Info& fa, const QvGRBase* b, const Info& fb,
                   double priority, QvPoint p, double floor) {
    // When both shapes bound the pair, every crossing lies in both boxes. When only one bounds it,
    // that shape's reach distance is a lower bound on the crossings' distance from the pointer.
    if (MakesNothing(fa.reach, fb.reach))
        return true;
    const bool aBounds = BoundsPair(fa.reach, fb.reach);
    const bool bBounds = BoundsPair(fb.reach, fa.reach);
    if (aBounds && bBounds && !Overlap(fa.box, fb.box))
        return true;
    if (aBounds && Beyond(priority, ReachDistance(a, fa.reach, fa.box, p), floor))
        return true;
    return bBounds && Beyond(priority, ReachDistance(b, fb.reach, fb.box, p), floor);
}

// A record counts only if it has a shape and its figure is not held by the figure being placed, so
// the new figure never snaps to itself.
bool InSearch(const QvShapeRecord& record, const QvFigure* exclude) {
    return record.shape && !QvHolds(exclude, record.figure);
}

// Bit k is set when snap kind k passes at `level`. Comparing these masks tells whether a new part
// count changes which kinds are stored.
std::uint64_t CutOffs(int level) {
    std::uint64_t passing = 0;
    for (int k = 0; k < QvSnap::FilledKinds; ++k)
        if (QvSnapKindPasses(k, level))
            passing |= std::uint64_t(1) << k;
    return passing;
}
} // namespace

// ------------------------------------------------------------ the index

struct QvSnapEngine::Index {
    using Point = bg::model::point<double, 2, bg::cs::cartesian>;
    using Rect = bg::model::box<Point>;
    using Value = std::pair<Rect, std::uint32_t>;
    // Each value pairs a shape's box with its id. Ids survive splices, and m_indexOfId maps an id
    // to the shape's current position.
    bgi::rtree<Value, bgi::rstar<16>> tree;

    // The Box fields are taken as min x, min y, max x, max y, in that order.
    static Rect ToRect(const Box& b) { return Rect(Point(b.x0, b.y0), Point(b.x1, b.y1)); }
};

QvSnapEngine::QvSnapEngine() : m_index(std::make_unique<Index>()) {}

// Index is complete only in this file, so the unique_ptr holding it must be destroyed here.
QvSnapEngine::~QvSnapEngine() = default;

// A higher score wins. An equal score wins only once something has been found and only with a
// smaller key, so a tie goes the same way whatever order the search runs in.
bool QvSnapEngine::Best::Beats(double s, const Key& k) const {
    return s > score || (found && s == score && k < key);
}

// The record is left to the caller, which copies it in only when this returns true.
bool QvSnapEngine::Best::Take(double s, const Key& k) {
    if (!Beats(s, k))
        return false;
    score = s;
    key = k;
    found = true;
    return true;
}

// Raising the generation makes FillConstructions build its guides again. m_level is -1, as for a
// drawing with no parts.
void QvSnapEngine::Clear() {
    m_entries.clear();
    m_points.RemoveAll();
    m_shapes.RemoveAll();
    m_info.clear();
    m_indexOfId.clear();
    m_freeIds.clear();
    m_index->tree.clear();
    m_guides.RemoveAll();
    m_guideInfo.clear();
    m_fromPoints.RemoveAll();
    m_from.valid = false;
    m_level = -1;
    m_needsRebuild = false;
    ++m_generation;
}

// ---------------------------------------------------------------- upkeep

void QvSnapEngine::MakeRecords(QvFigure* figure, QvSnapPointList& points,
                               QvShapeList& shapes) const {
    // Points are made at the engine's level, and shapes with -1. A figure adds nothing while
    // snapping is off or while FigureStands rejects it.
    if (!m_active || !Lumbrel2Doc::FigureStands(figure))
        return;
    figure->AddSpecialPoints(points, m_level);
    figure->AddShapes(shapes, -1);
}

// Must run after the shape records from `from` to `to` are in place: each ShapeInfo is inserted at
// the shape's own position, so m_info stays parallel to m_shapes.
void QvSnapEngine::IndexShapes(int from, int to) {
    std::vector<Index::Value> values;
    for (int i = from; i < to; ++i) {
        ShapeInfo info;
        const QvShapeRecord& record = m_shapes[i];
        if (record.shape)
            info.reach = ReachOf(record.shape.get(), info.box);
        // A freed id is reused last-freed-first; a new id is only made when none is free.
        if (m_freeIds.empty()) {
            info.id = std::uint32_t(m_indexOfId.size());
            m_indexOfId.push_back(i);
        } else {
            info.id = m_freeIds.back();
            m_freeIds.pop_back();
            m_indexOfId[info.id] = i;
        }
        // Unbounded shapes get an id but stay out of the tree; the searches reach them by scanning
        // m_info.
        if (Bounded(info.reach))
            values.emplace_back(Index::ToRect(info.box), info.id);
        m_info.insert(m_info.begin() + i, info);
    }
    // Building the tree from a range bulk-loads it. This happens only when indexing starts from an
    // empty tree at position 0, as in Rebuild.
    if (from == 0 && m_index->tree.empty()) {
        // Packed in one go: faster to build and to query.
        m_index->tree = decltype(m_index->tree)(values.begin(), values.end());
    } else {
        for (const Index::Value& v : values)
            m_index->tree.insert(v);
    }
}

// Must run before the shape records are replaced. The tree removes a value only when box and id
// match exactly, and the boxes are taken from m_info as they were stored.
void QvSnapEngine::UnindexShapes(int from, int to) {
    for (int i = from; i < to; ++i) {
        const ShapeInfo& info = m_info[size_t(i)];
        if (Bounded(info.reach))
            m_index->tree.remove(Index::Value(Index::ToRect(info.box), info.id));
        m_freeIds.push_back(info.id);
    }
    m_info.erase(m_info.begin() + from, m_info.begin() + to);
}

// Snapping is active only in modes 2 and 3. m_level is the total part count less one; for example,
// three figures of two parts each give 5.
void QvSnapEngine::Rebuild(const std::vector<QvFigure*>& figures, bool lineTool) {
    Clear();
    m_mode = QvGetMADLevel();
    m_active = m_mode == 2 || m_mode == 3;
    m_lineTool = lineTool;
    int parts = 0;
    for (const QvFigure* f : figures)
        parts += f->GetPartCount();
    m_level = parts - 1;
    m_cutOffs = CutOffs(m_level);
    m_entries.reserve(figures.size());
    // The first build for a drawing of this size (after opening one) counts
    // the records first: one is about a hundred bytes, and a list grown by
    // doubling moves them all again and again, each time into fresh memory.
    // Later builds find the room the last one left and count nothing.
    const size_t figureCount = figures.size();
    // Capacity that is already large enough, such as room left by an earlier build, skips the
    // counting pass.
    if (m_active && (m_points.Records().capacity() < figureCount ||
                     m_shapes.Records().capacity() < figureCount)) {
        size_t pointCount = 0, shapeCount = 0;
        for (QvFigure* f : figures) {
            m_tmpPoints.RemoveAll();
            m_tmpShapes.RemoveAll();
            MakeRecords(f, m_tmpPoints, m_tmpShapes);
            pointCount += size_t(m_tmpPoints.GetCount());
            shapeCount += size_t(m_tmpShapes.GetCount());
        }
        m_tmpPoints.RemoveAll();
        m_tmpShapes.RemoveAll();
        m_points.Reserve(int(pointCount));
        m_shapes.Records().reserve(shapeCount);
    }
    for (QvFigure* f : figures) {
        Entry e;
        e.figure = f;
        e.parts = f->GetPartCount();
        e.pointBegin = m_points.GetCount();
        e.shapeBegin = m_shapes.GetCount();
        MakeRecords(f, m_points, m_shapes);
        e.pointCount = m_points.GetCount() - e.pointBegin;
        e.shapeCount = m_shapes.GetCount() - e.shapeBegin;
        // The circle is kept only for a standing figure with snapping on; SearchTangents uses it.
        if (m_active && Lumbrel2Doc::FigureStands(f))
            e.circle = dynamic_cast<const QvGRCircle*>(f->GetShape());
        m_entries.push_back(e);
    }
    m_info.reserve(size_t(m_shapes.GetCount()));
    // Indexing from 0 into the tree that Clear emptied bulk-loads it.
    IndexShapes(0, m_shapes.GetCount());
}

// Returns -1 for a figure that has no entry, which Change and Remove then ignore.
int QvSnapEngine::FindEntry(const QvFigure* figure) const {
    // Changes come mostly to the newest figures.
    for (int i = int(m_entries.size()) - 1; i >= 0; --i)
        if (m_entries[size_t(i)].figure == figure)
            return i;
    return -1;
}

// A rebuild is needed when the mode changes or when a different set of kinds passes at `level`.
bool QvSnapEngine::CutOffsChange(int level) const {
    return QvGetMADLevel() != m_mode || CutOffs(level) != m_cutOffs;
}

// The order matters. The old shapes are unindexed while m_info still describes them; the new ones
// are inserted and indexed; then the later entries' starts move by the shifts. Their ids stay the
// same but their positions change, so m_indexOfId is updated.
void QvSnapEngine::Splice(int e, QvSnapPointList& points, QvShapeList& shapes) {
    Entry& entry = m_entries[size_t(e)];
    const int pointShift =
        ReplaceRun(m_points.Records(), entry.pointBegin, entry.pointCount, points.Records());
    points.RemoveAll();

    UnindexShapes(entry.shapeBegin, entry.shapeBegin + entry.shapeCount);
    const int shapeShift =
        ReplaceRun(m_shapes.Records(), entry.shapeBegin, entry.shapeCount, shapes.Records());
    shapes.RemoveAll();
    IndexShapes(entry.shapeBegin, entry.shapeBegin + entry.shapeCount);

    for (size_t i = size_t(e) + 1; i < m_entries.size(); ++i) {
        m_entries[i].pointBegin += pointShift;
        m_entries[i].shapeBegin += shapeShift;
    }
    // With no shift, every later shape keeps its position and its id map stays right.
    if (shapeShift != 0)
        for (size_t i = size_t(entry.shapeBegin + entry.shapeCount); i < m_info.size(); ++i)
            m_indexOfId[m_info[i].id] = int(i);
}

// With a rebuild pending, the entry goes in holding no records, and only the level is counted.
void QvSnapEngine::Add(QvFigure* figure) {
    ++m_generation;
    Entry e;
    e.figure = figure;
    e.parts = figure->GetPartCount();
    e.pointBegin = m_points.GetCount();
    e.shapeBegin = m_shapes.GetCount();
    m_level += e.parts;
    // Once set, m_needsRebuild stays set here. Only Clear resets it.
    if (!m_needsRebuild && CutOffsChange(m_level))
        m_needsRebuild = true;
    if (!m_needsRebuild) {
        MakeRecords(figure, m_points, m_shapes);
        e.pointCount = m_points.GetCount() - e.pointBegin;
        e.shapeCount = m_shapes.GetCount() - e.shapeBegin;
        if (m_active && Lumbrel2Doc::FigureStands(figure))
            e.circle = dynamic_cast<const QvGRCircle*>(figure->GetShape());
        m_entries.push_back(e);
        IndexShapes(e.shapeBegin, m_shapes.GetCount());
        return;
    }
    m_entries.push_back(e);
}

// The part count is updated even when a rebuild is pending, so m_level stays right for
// CutOffsChange.
void QvSnapEngine::Change(QvFigure* figure) {
    const int e = FindEntry(figure);
    if (e < 0)
        return;
    ++m_generation;
    Entry& entry = m_entries[size_t(e)];
    const int parts = figure->GetPartCount();
    m_level += parts - entry.parts;
    entry.parts = parts;
    if (!m_needsRebuild && CutOffsChange(m_level))
        m_needsRebuild = true;
    if (m_needsRebuild)
        return;
    // The scratch lists are reused so that their memory is kept between calls.
    m_tmpPoints.RemoveAll();
    m_tmpShapes.RemoveAll();
    MakeRecords(figure, m_tmpPoints, m_tmpShapes);
    Splice(e, m_tmpPoints, m_tmpShapes);
    m_entries[size_t(e)].circle = m_active && Lumbrel2Doc::FigureStands(figure)
                                      ? dynamic_cast<const QvGRCircle*>(figure->GetShape())
                                      : nullptr;
}

void QvSnapEngine::Remove(const QvFigure* figure) {
    const int e = FindEntry(figure);
    if (e < 0)
        return;
    ++m_generation;
    // Its records go whatever else follows: nothing may point at it.
    m_tmpPoints.RemoveAll();
    m_tmpShapes.RemoveAll();
    // Splicing in empty lists removes the figure's records and shifts the later entries. This
    // happens even with a rebuild pending, since nothing may keep pointing at the figure.
    Splice(e, m_tmpPoints, m_tmpShapes);
    m_level -= m_entries[size_t(e)].parts;
    m_entries.erase(m_entries.begin() + e);
    if (!m_needsRebuild && CutOffsChange(m_level))
        m_needsRebuild = true;
}

// Entries lie in order of pointBegin, and several may start at the same index when some hold no
// points. For example, entries starting at 0 (3 points), 3 (none) and 3 (2 points): index 4 is
// found in the third entry after the search steps back. Returns 0 when no entry holds the index.
int QvSnapEngine::EntryOfPoint(int index) const {
    // The last entry whose block starts at or before the index and holds it.
    auto it = std::upper_bound(m_entries.begin(), m_entries.end(), index,
                               [](int i, const Entry& e) { return i < e.pointBegin; });
    while (it != m_entries.begin()) {
        --it;
        if (index < it->pointBegin + it->pointCount)
            return int(it - m_entries.begin());
    }
    return 0;
}

// ---------------------------------------------------------------- search

void QvSnapEngine::NearShapes(QvPoint p, double priority, double floor,
                              std::vector<int>& out) const {
    // A floor of zero or less sets no bound, so every bounded shape is kept. Above zero, if even
    // distance 0 cannot beat the floor, the list stays empty.
    out.clear();
    if (floor > 0.0 && Beyond(priority, 0.0, floor))
        return;
    const auto keep = [&](int i) {
        const ShapeInfo& info = m_info[size_t(i)];
        const double d = ReachDistance(m_shapes[i].shape.get(), info.reach, info.box, p);
        if (!Beyond(priority, d, floor))
            out.push_back(i);
    };
    if (floor <= 0.0) {
        for (int i = 0; i < int(m_info.size()); ++i)
            if (Bounded(m_info[size_t(i)].reach))
                out.push_back(i);
        return;
    }
    // Solving the score bound for distance gives the query radius, plus 1 for slack. For example,
    // priority 10 and floor 1 give sqrt(99.95) + 1, about 11.
    const double r = std::sqrt(std::max(priority * priority / floor - 0.05, 0.0)) + 1.0;
    const Index::Rect query(Index::Point(p.x - r, p.y - r), Index::Point(p.x + r, p.y + r));
    for (auto it = m_index->tree.qbegin(bgi::intersects(query)); it != m_index->tree.qend(); ++it)
        keep(m_indexOfId[it->second]);
    // The tree visits values in its own order; sorting gives ascending positions, as the unbounded
    // branch also yields them.
    std::sort(out.begin(), out.end());
}

void QvSnapEngine::SearchTangents(const Query& q, Best& best) {
    // Common tangents are offered only to the line tool, and only when the kind passes at the
    // drawing's level.
    if (!m_active || !m_lineTool || !QvSnapKindPasses(QvSnap::TangentToBothCircles, m_level))
        return;
    const double priority = QvGetSnapTable()[QvSnap::TangentToBothCircles].priority;
    for (size_t f = 0; f < m_entries.size(); ++f) {
        const Entry& a = m_entries[f];
        if (!a.circle || QvHolds(q.exclude, a.figure))
            continue;
        // Every tangent point lies on the circle itself.
        const double ring =
            std::fabs((q.pointer - a.circle->centre).Length() - std::fabs(a.circle->radius));
        // Every tangent point lies on circle `a`, so a circle whose ring is too far from the
        // pointer is skipped before any pairing.
        if (Beyond(priority, std::max(ring - kMargin, 0.0), best.score))
            continue;
        for (size_t g = 0; g < m_entries.size(); ++g) {
            const Entry& b = m_entries[g];
            if (g == f || !b.circle)
                continue;
            m_special.RemoveAll();
            QvAddCommonTangentPoints(*a.circle, *b.circle, &m_special, m_level);
            for (int k = 0; k < m_special.GetCount(); ++k) {
                const QvSpecialPoint& s = m_special[k];
                const double score = QvSnapPoint::Attraction(s.priority, s.point, q.pointer);
                // Kind 0 keys rank these among the cached points, ahead of all later candidates on
                // a tie.
                const Key key{0, std::uint32_t(f), 1, std::uint32_t(g), std::uint32_t(k)};
                if (!best.Take(score, key))
                    continue;
                best.record = QvSnapPoint(s);
                best.record.figure1 = a.figure;
                best.record.figure2 = b.figure;
                best.record.primitive1 = a.circle;
                best.record.primitive2 = b.circle;
            }
        }
    }
}

void QvSnapEngine::SearchCrossings(const Query& q, Best& best) {
    if (!m_active || !QvSnapKindPasses(QvSnap::Intersection, m_level))
        return;
    const double priority = QvGetSnapTable()[QvSnap::Intersection].priority;
    const QvPoint p = q.pointer;
    // Near shapes bound the pairs whose crossings can still win; the exclude filter is applied
    // after the query.
    NearShapes(p, priority, best.score, m_near);
    std::erase_if(m_near, [&](int i) { return !InSearch(m_shapes[i], q.exclude); });

    m_pairs.clear();
    // Each pair is stored smaller index first, so that the sort and unique below can drop repeats.
    const auto pair = [&](int a, int b) {
        if (a != b)
            m_pairs.emplace_back(std::min(a, b), std::max(a, b));
    };
    for (size_t i = 0; i < m_near.size(); ++i)
        for (size_t j = i + 1; j < m_near.size(); ++j)
            pair(m_near[i], m_near[j]);
    const int count = int(m_info.size());
    // The partners a near shape bounds that are not near themselves.
    for (int x : m_near) {
        const Reach rx = m_info[size_t(x)].reach;
        // A near curve bounds its pairs with lines that may lie far away, and a near point its
        // pairs with Null shapes that are not in the tree. Such partners are added even though
        // NearShapes does not find them.
        if (rx != Reach::Curve && rx != Reach::Point)
            continue;
        for (int y = 0; y < count; ++y) {
            const Reach ry = m_info[size_t(y)].reach;
            if ((rx == Reach::Curve && ry == Reach::Line) ||
                (rx == Reach::Point && ry == Reach::Null))
                if (InSearch(m_shapes[y], q.exclude))
                    pair(x, y);
        }
    }
    // An Other shape has no box that could bound anything, so it is paired with every shape in the
    // search.
    for (int o = 0; o < count; ++o) {
        if (m_info[size_t(o)].reach != Reach::Other || !InSearch(m_shapes[o], q.exclude))
            continue;
        for (int y = 0; y < count; ++y)
            if (InSearch(m_shapes[y], q.exclude))
                pair(o, y);
    }
    std::sort(m_pairs.begin(), m_pairs.end());
    m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());

    for (const auto& [ia, ib] : m_pairs) {
        const QvShapeRecord& a = m_shapes[ia];
        const QvShapeRecord& b = m_shapes[ib];
        const ShapeInfo& fa = m_info[size_t(ia)];
        const ShapeInfo& fb = m_info[size_t(ib)];
        // The pruning reuses the current best score, so a pair rejected here could not beat what
        // is already held.
        if (PairCannotWin(a.shape.get(), fa, b.shape.get(), fb, priority, p, best.score))
            continue;
        m_special.RemoveAll();
        a.shape->AddIntersections(b.shape.get(), &m_special, m_level);
        for (int k = 0; k < m_special.GetCount(); ++k) {
            const QvSpecialPoint& s = m_special[k];
            const double score = QvSnapPoint::Attraction(s.priority, s.point, p);
            const Key key{1, std::uint32_t(ia), std::uint32_t(ib), std::uint32_t(k), 0};
            // A crossing whose priority is not above zero is never taken.
            if (!(s.priority > 0.0) || !best.Take(score, key))
                continue;
            best.record = QvSnapPoint(s);
            best.record.figure1 = a.figure;
            best.record.figure2 = b.figure;
            best.record.frame1 = a.frame1;
            best.record.frame2 = b.frame1;
            best.record.primitive1 = a.shape.get();
            best.record.primitive2 = b.shape.get();
        }
    }
}

// Lists every crossing of every pair of shapes. Unlike the search, it does not prune, does not
// filter by priority and excludes no figure.
QvSnapPointList QvSnapEngine::Crossings() const {
    QvSnapPointList out;
    if (!m_active || !QvSnapKindPasses(QvSnap::Intersection, m_level))
        return out;
    QvSpecialPointList scratch;
    for (int i = 0; i < m_shapes.GetCount(); ++i) {
        const QvShapeRecord& a = m_shapes[i];
        if (!a.shape)
            continue;
        for (int j = i + 1; j < m_shapes.GetCount(); ++j) {
            const QvShapeRecord& b = m_shapes[j];
            if (!b.shape)
                continue;
            scratch.RemoveAll();
            a.shape->AddIntersections(b.shape.get(), &scratch, m_level);
            for (int k = 0; k < scratch.GetCount(); ++k) {
                QvSnapPoint record(scratch[k]);
                record.figure1 = a.figure;
                record.figure2 = b.figure;
                record.frame1 = a.frame1;
                record.frame2 = b.frame1;
                record.primitive1 = a.shape.get();
                record.primitive2 = b.shape.get();
                out.Add(record);
            }
        }
    }
    return out;
}

// The guides stay valid while the generation, the excluded figure, the reference, the part count
// and the mode all match the last fill.
void QvSnapEngine::FillConstructions(const Query& q, QvPoint reference) {
    const int mode = QvGetMADLevel();
    if (m_from.valid && m_from.generation == m_generation && m_from.exclude == q.exclude &&
        m_from.reference == reference && m_from.parts == q.parts && m_from.mode == mode)
        return;
    m_from = {m_generation, q.exclude, reference, q.parts, mode, true};
    m_fromPoints.RemoveAll();
    m_guides.RemoveAll();
    const int n = q.parts;
    for (const Entry& e : m_entries) {
        e.figure->AddSpecialPointsFrom(reference, m_fromPoints, q.exclude, n);
        e.figure->AddGuideShapesFrom(reference, m_guides, n);
    }
    // The bisectors of two lines crossing at the start.
    if (QvSnapKindPasses(QvSnap::AngleBisector, n) && m_active &&
        QvSnapKindPasses(QvSnap::Intersection, m_level)) {
        const QvSnapKind& kind = QvGetSnapTable()[QvSnap::AngleBisector];
        std::vector<int> at;
        const Index::Rect query(Index::Point(reference.x, reference.y),
                                Index::Point(reference.x, reference.y));
        for (auto it = m_index->tree.qbegin(bgi::intersects(query)); it != m_index->tree.qend();
             ++it) {
            const int i = m_indexOfId[it->second];
            if (m_info[size_t(i)].reach == Reach::Line && InSearch(m_shapes[i], q.exclude))
                at.push_back(i);
        }
        std::sort(at.begin(), at.end());
        for (size_t i = 0; i < at.size(); ++i) {
            for (size_t j = i + 1; j < at.size(); ++j) {
                const QvShapeRecord& ra = m_shapes[at[i]];
                const QvShapeRecord& rb = m_shapes[at[j]];
                m_special.RemoveAll();
                ra.shape->AddIntersections(rb.shape.get(), &m_special, m_level);
                const auto* a = static_cast<const QvGRLine*>(ra.shape.get());
                const auto* b = static_cast<const QvGRLine*>(rb.shape.get());
                for (int k = 0; k < m_special.GetCount(); ++k) {
                    // The comparison is exact: only a crossing equal to the reference counts as
                    // two lines meeting at the start.
                    if (!(m_special[k].point == reference) || !(m_special[k].priority > 0.0))
                        continue;
                    for (const QvGRLine& bisector : {a->GetBisector1(*b), a->GetBisector2(*b)}) {
                        if (bisector.IsEmpty())
                            continue;
                        QvShapeRecord record;
                        record.SetShape(std::make_unique<QvGRLine>(bisector));
                        record.priority = kind.priority;
                        record.label = kind.name;
                        record.figure = ra.figure;
                        record.figure2 = rb.figure;
                        record.frame1 = ra.frame1;
                        record.frame2 = rb.frame1;
                        m_guides.Add(std::move(record));
                    }
                }
            }
        }
    }
    // Guides get reaches and boxes but do not go into the tree; their pairs are found by scanning.
    m_guideInfo.assign(size_t(m_guides.GetCount()), ShapeInfo{});
    for (int i = 0; i < m_guides.GetCount(); ++i)
        if (m_guides[i].shape)
            m_guideInfo[size_t(i)].reach =
                ReachOf(m_guides[i].shape.get(), m_guideInfo[size_t(i)].box);
}

// Like SearchCrossings, but pairs each drawing shape with a guide from the reference. Pairs here
// are ordered as shape then guide, and crossings are made at the query's part count.
void QvSnapEngine::SearchGuideCrossings(const Query& q, Best& best, std::uint32_t seq) {
    const QvSnapKind& kind = QvGetSnapTable()[QvSnap::IntersectionOfFigureAnd];
    const double priority = kind.priority;
    const QvPoint p = q.pointer;
    NearShapes(p, priority, best.score, m_near);
    std::erase_if(m_near, [&](int i) { return !InSearch(m_shapes[i], q.exclude); });
    const int guides = m_guides.GetCount();
    std::vector<char> guideNear(size_t(guides), 0);
    for (int s = 0; s < guides; ++s) {
        const ShapeInfo& info = m_guideInfo[size_t(s)];
        // A guide is near only if it is bounded and its reach distance can still beat the best
        // score.
        if (m_guides[s].shape && Bounded(info.reach) &&
            !Beyond(priority, ReachDistance(m_guides[s].shape.get(), info.reach, info.box, p),
                    best.score))
            guideNear[size_t(s)] = 1;
    }

    m_pairs.clear();
    for (int r : m_near)
        for (int s = 0; s < guides; ++s)
            if (guideNear[size_t(s)])
                m_pairs.emplace_back(r, s);
    // Partners a near shape bounds that are not near themselves.
    for (int r : m_near) {
        const Reach rr = m_info[size_t(r)].reach;
        for (int s = 0; s < guides; ++s) {
            const Reach rs = m_guideInfo[size_t(s)].reach;
            if ((rr == Reach::Curve && rs == Reach::Line) ||
                (rr == Reach::Point && (rs == Reach::Null || rs == Reach::Other)))
                m_pairs.emplace_back(r, s);
        }
    }
    const int count = int(m_info.size());
    for (int s = 0; s < guides; ++s) {
        const Reach rs = m_guideInfo[size_t(s)].reach;
        // An Other guide bounds nothing, and a near curve guide may cross lines far from the
        // pointer, so both are paired with every shape in the search.
        if (rs == Reach::Other || (guideNear[size_t(s)] && rs == Reach::Curve))
            for (int r = 0; r < count; ++r)
                if (InSearch(m_shapes[r], q.exclude))
                    m_pairs.emplace_back(r, s);
    }
    for (int r = 0; r < count; ++r)
        if (m_info[size_t(r)].reach == Reach::Other && InSearch(m_shapes[r], q.exclude))
            for (int s = 0; s < guides; ++s)
                m_pairs.emplace_back(r, s);
    std::sort(m_pairs.begin(), m_pairs.end());
    m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());

    for (const auto& [ir, is] : m_pairs) {
        const QvShapeRecord& r = m_shapes[ir];
        const QvShapeRecord& s = m_guides[is];
        if (!s.shape)
            continue;
        const ShapeInfo& fr = m_info[size_t(ir)];
        const ShapeInfo& fs = m_guideInfo[size_t(is)];
        if (PairCannotWin(r.shape.get(), fr, s.shape.get(), fs, priority, p, best.score))
            continue;
        m_special.RemoveAll();
        r.shape->AddIntersections(s.shape.get(), &m_special, q.parts);
        for (int k = 0; k < m_special.GetCount(); ++k) {
            const QvPoint& point = m_special[k].point;
            if (QvSpecialPointList::IsNoTarget(point))
                continue;
            const double score = QvSnapPoint::Attraction(priority, point, p);
            // Kind 2 with the search's current sequence number ranks these after every candidate
            // already offered, on a tie.
            const Key key{2, seq, std::uint32_t(ir), std::uint32_t(is), std::uint32_t(k)};
            if (!best.Take(score, key))
                continue;
            // The label joins the kind's name with the guide's label. Only the drawing shape's
            // primitive is recorded.
            best.record = MakeCandidate(point, priority, kind.name + s.label);
            best.record.figure1 = r.figure;
            best.record.figure2 = s.figure;
            best.record.frame1 = r.frame1;
            best.record.frame2 = s.frame1;
            best.record.primitive1 = r.shape.get();
        }
    }
}

// The search, step by step.  The running order is the order of these
// steps, except that the common tangents belong with the cached points and
// the crossings of figures between those and the search's own candidates:
// both are made last, when the best so far bounds where they can win.
QvSnapEngine::Result QvSnapEngine::Find(const Query& q) {
    Search s(q);
    if (q.exclude) {
        // The reference is the point of the figure being placed, which constructions and guides
        // start from.
        s.reference = q.exclude->GetPoint(q.pointIndex);
        const int tool = q.exclude->GetToolId();
        s.selectLike = tool == kSelectTool || tool == kSectionTool;
        s.angleMark = tool == Lumbrel2Doc::AngleMarkToolId;
    }
    // Figures are snapped to only above level 1 and while Shift is up.
    s.figures = q.level > 1 && !q.shift;
    s.hasReference = q.exclude && !QvSpecialPointList::IsNoTarget(s.reference);
    // A search that builds no constructions drops the last ones, so later steps never see stale
    // guides.
    if (q.ctrl || s.selectLike || !s.figures || !s.hasReference || s.angleMark) {
        // The constructions of the last search are not this one's.
        m_guides.RemoveAll();
        m_guideInfo.clear();
        m_from.valid = false;
    }

    Result result;
    result.point = q.pointer;
    if (q.ctrl || s.selectLike)
        return result;

    StepCachedPoints(s);
    StepGrid(s);
    if (s.figures) {
        StepConstructions(s);
        StepPointsOnFigures(s);
        if (!s.angleMark) {
            StepPointsOnGuides(s);
            SearchTangents(q, s.best);
            SearchCrossings(q, s.best);
            if (QvSnapKindPasses(QvSnap::IntersectionOfFigureAnd, q.parts))
                SearchGuideCrossings(q, s.best, s.seq);
        }
    }

    // A mark takes its figures from the search: the line under the pointer
    // must win over a grid point that lies nearer.
    const bool onFigure =
        s.angleMark && s.onFigure.found && !(s.best.found && s.best.record.figure1);
    const QvSnapPoint& best = onFigure ? s.onFigure.record : s.best.record;
    // A best record with no positive priority leaves the result unsnapped, at the pointer.
    if ((onFigure || s.best.found) && best.priority > 0.0) {
        result.snapped = true;
        result.point = best.point;
        result.label = best.label;
        result.figure1 = best.figure1;
        result.figure2 = best.figure2;
        result.frame1 = best.frame1;
        result.frame2 = best.frame2;
    }
    return result;
}

void QvSnapEngine::Offer(Search& s, const QvSnapPoint& record) {
    // The sequence number rises even for a rejected record, so keys follow the order of offering,
    // and earlier offers win ties.
    const Key key{2, s.seq++, 0, 0, 0};
    if (QvHolds(s.q.exclude, record.figure1))
        return;
    const double score = record.GetAttraction(s.q.pointer);
    if (s.best.Take(score, key))
        s.best.record = record;
}

void QvSnapEngine::OfferTarget(Search& s, const QvSnapPoint& record) {
    // The records a figure adds are filtered as they were stored.
    if (!QvSpecialPointList::IsNoTarget(record.point))
        Offer(s, record);
}

void QvSnapEngine::StepCachedPoints(Search& s) {
    // The cached points come first in the running order: everything later
    // beats them only with a strictly greater score.
    if (!s.figures || s.angleMark)
        return;
    // FindBest writes the record and score straight into the best. Only the found flag and the key
    // are set here.
    const int winner = m_points.FindBest(s.q.pointer, s.best.record, s.best.score, s.q.exclude);
    if (winner >= 0) {
        s.best.found = true;
        // A kind 0 key placing the winner by its entry and position ranks the cached points ahead
        // of all later candidates on a tie.
        s.best.key = {0, std::uint32_t(EntryOfPoint(winner)), 0, std::uint32_t(winner), 0};
    }
}

void QvSnapEngine::StepGrid(Search& s) {
    const QvSnapTable& kinds = QvGetSnapTable();
    const QvPoint pointer = s.q.pointer;
    s.grid = pointer;
    // At level 0 or below, the pointer itself is offered with priority 1, labelled as a plain
    // point.
    if (s.q.level <= 0) {
        Offer(s, MakeCandidate(pointer, 1.0, QStringLiteral("Point")));
        return;
    }
    // A grid too fine to have rows (a spacing below 1, or below 2 for the
    // half-spaced isometric rows, say from a damaged file) has no points to
    // offer: the pointer stands in for it.
    const QvBackgroundGrid& grid = *s.q.grid;
    if (grid.GetSpacing() >= (grid.IsIsometric() ? 2 : 1))
        s.grid = grid.NearestGridPoint(int(pointer.x), int(pointer.y));
    if (QvSpecialPointList::IsNoTarget(s.grid))
        s.grid = pointer;
    const QvSnapKind& kind = kinds[QvSnap::GridPoint];
    Offer(s, MakeCandidate(s.grid, kind.priority, kind.name));
}

void QvSnapEngine::StepConstructions(Search& s) {
    if (!s.hasReference || s.angleMark)
        return;
    FillConstructions(s.q, s.reference);
    for (int k = 0; k < m_fromPoints.GetCount(); ++k)
        Offer(s, m_fromPoints[k]);
}

// For each shape record, two things are offered: the grid point, if it lies on the record's
// figure, and the points the figure gives near the pointer. For an angle mark, the best point on a
// figure is also kept apart in onFigure.
void QvSnapEngine::StepPointsOnFigures(Search& s) {
    const QvSnapTable& kinds = QvGetSnapTable();
    const int n = s.q.parts;
    const bool gridOnFigure = !s.angleMark && QvSnapKindPasses(QvSnap::GridPointOnFigure, n);
    for (int i = 0; i < m_shapes.GetCount(); ++i) {
        const QvShapeRecord& r = m_shapes[i];
        if (!InSearch(r, s.q.exclude) || !r.figure)
            continue;
        if (gridOnFigure && r.figure->IsOn(s.grid)) {
            const QvSnapKind& kind = kinds[QvSnap::GridPointOnFigure];
            QvSnapPoint record = MakeCandidate(s.grid, kind.priority, kind.name);
            record.frame1 = r.frame1;
            record.frame2 = r.frame2;
            OfferTarget(s, record);
        }
        if (r.figure->HitTest(s.q.pointer, kNearDistance)) {
            m_figurePoints.RemoveAll();
            r.figure->AddPointOnFigure(s.q.pointer, m_figurePoints, n);
            for (int k = 0; k < m_figurePoints.GetCount(); ++k) {
                QvSnapPoint& record = m_figurePoints[k];
                record.frame1 = r.frame1;
                record.frame2 = r.frame2;
                OfferTarget(s, record);
                // The onFigure key uses the current sequence number without raising it; onFigure
                // is only compared with itself.
                if (s.angleMark && record.figure1 &&
                    !QvSpecialPointList::IsNoTarget(record.point) &&
                    s.onFigure.Take(record.GetAttraction(s.q.pointer), {2, s.seq, 0, 0, 0}))
                    s.onFigure.record = record;
            }
        }
    }
}

// Guides are tested as extended shapes. Both the grid point lying on a guide and the guide's
// nearest point to the pointer are offered, each only when its kind passes at the query's part
// count.
void QvSnapEngine::StepPointsOnGuides(Search& s) {
    const QvSnapTable& kinds = QvGetSnapTable();
    const bool gridOnShape = QvSnapKindPasses(QvSnap::GridPointOn, s.q.parts);
    const bool pointOnShape = QvSnapKindPasses(QvSnap::PointOnShape, s.q.parts);
    for (int i = 0; i < m_guides.GetCount(); ++i) {
        const QvShapeRecord& g = m_guides[i];
        if (!g.shape)
            continue;
        if (gridOnShape && g.shape->IsOnExtended(s.grid)) {
            const QvSnapKind& kind = kinds[QvSnap::GridPointOn];
            QvSnapPoint record = MakeCandidate(s.grid, kind.priority, kind.name + g.label);
            record.frame1 = g.frame1;
            record.frame2 = g.frame2;
            OfferTarget(s, record);
        }
        if (pointOnShape && g.shape->HitTestExtended(s.q.pointer, kNearDistance)) {
            QvSnapPoint record =
                MakeCandidate(g.shape->NearestPoint(s.q.pointer), g.priority, g.label);
            record.frame1 = g.frame1;
            record.frame2 = g.frame2;
            OfferTarget(s, record);
        }
    }
}
