/*
 * Gives every figure its shared behaviour: the file record, the one drawing entry, copies, mapping
 * from defining to display points, default editing answers and snapping through the embedded
 * primitive. DrawMapped chooses the pen and brush by mode, maps and offsets the display points in
 * place, and then calls the subclass's DrawFill and Draw. Copies are paired through the copy link:
 * CopyFrom sets it to the source and AddToCopyMap hands the pair on once. The snapping operations
 * ask the primitive into one shared pair of scratch lists and copy the results out, tagged with
 * this figure.
 */
#include "figures/figure.h"

#include "figures/copy_map.h"
#include "figures/figure_factory.h"
#include "figures/shape_record.h"
#include "figures/snap_point.h"
#include "geometry/gr_rect.h"
#include "geometry/snap_kind.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/ink_meter.h"
#include "platform/message_box.h"
#include "settings/fill_style.h"
#include "settings/line_style.h"

#include <QIODevice>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

IMPLEMENT_SERIAL(QvFigure, CObject, 1)

namespace {
// How far (|dx| + |dy|) from a grip a press still takes it: 3 mm, a few
// grip widths on screen.
constexpr double kGripReach = 300.0;
constexpr COLORREF kHighlightColour = 0xFAFA00;
constexpr COLORREF kWhite = 0xFFFFFF;

// A one-unit box, so that a point still counts when boxes are joined.
CRect UnitRect(const QvPoint& p) {
    CPoint c;
    p.ToCPoint(c);
    return CRect(c.x, c.y, c.x + 1, c.y + 1);
}
} // namespace

// A plain record from the start, so that even a bare figure read by class
// name has one.
QvFigure::QvFigure() : m_pEditData(std::make_unique<QvEditData>()) {}
QvFigure::~QvFigure() = default;

void QvFigure::InitPoints(int count) {
    // The arrays may hold more points than the count can name: InitPoints(300) sizes both arrays
    // to 300 but sets the count to 255.
    m_points.SetSize(count, count);
    m_display.SetSize(count, count);
    m_nPoints = BYTE(std::clamp(count, 0, MaxStoredPoints));
}

bool QvFigure::SetPointCount(int count) {
    // The count may not exceed either array or a byte, so no index up to the count falls outside
    // the points.
    if (count < 0 || count > MaxStoredPoints || count > m_points.GetSize() ||
        count > m_display.GetSize())
        return false;
    m_nPoints = BYTE(count);
    return true;
}

int QvFigure::LineStyleWidth() const {
    // Looks the width up from the record's line style each time it is asked, so it follows any
    // change of style.
    return QvLineStyle().PenFromLineCommand(UINT(m_pEditData->m_lineStyle)).lopnWidth.x;
}

// ------------------------------------------------------------ figure record

void QvFigure::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Fields go out in a fixed order (point count, points, copy link, round grips, tool id,
        // group nesting, record), and reading takes them back in the same order.
        int n = StoredPointCount();
        // The count is a byte: more points cannot be written truthfully.
        if (n > MaxStoredPoints)
            throw CArchiveException(
                CArchiveException::genericException,
                QStringLiteral("A figure with more than %1 points cannot be saved.")
                    .arg(MaxStoredPoints));
        // The link written is the figure itself, which is the only link ReadCopyLink accepts.
        m_pCopyLink = this;
        ar << BYTE(n);
        for (int i = 0; i < n; ++i)
            m_points[i].Serialize(ar);
        ar.WriteObject(m_pCopyLink);
        ar << LONG(m_nRoundGrips) << LONG(m_nToolId) << BYTE(m_nGroupNesting);
        m_pEditData->Serialize(ar);
        return;
    }
    BYTE n = 0;
    ar >> n;
    // The count is checked against the arrays the constructor sized before any point is read, so a
    // file cannot write past them.
    if (n > m_points.GetSize())
        throw CArchiveException(
            CArchiveException::badIndex,
            QStringLiteral("%1 points for a figure of %2").arg(n).arg(m_points.GetSize()));
    // Checks that 16 bytes are left for each point before reading any; three points need 48.
    ar.CheckAvailable(qint64(n) * 16);
    for (int i = 0; i < n; ++i)
        m_points[i].Serialize(ar);
    // The count is taken only after all its points have been read.
    m_nPoints = n;
    ReadCopyLink(ar);
    LONG roundGrips = 0, toolId = 0;
    BYTE nesting = 0;
    ar >> roundGrips >> toolId >> nesting;
    // No more round grips than points, and none below zero.
    if (roundGrips < 0 || roundGrips > m_points.GetSize())
        throw CArchiveException(CArchiveException::badIndex,
                                QStringLiteral("%1 round grips").arg(roundGrips));
    m_nRoundGrips = roundGrips;
    // Kept, the figure saves back as it was read.
    if (KeepsStoredToolId(int(toolId)))
        m_nToolId = int(toolId);
    m_nGroupNesting = nesting;
    m_pEditData->Serialize(ar);
    // A figure read from a file has display points equal to its defining points until a view maps
    // it.
    MapToFrame(NullFrame);
}

bool QvFigure::KeepsStoredToolId(int toolId) const {
    // An id the factory does not know gives no name, and so keeps nothing.
    const char* made = QvFactoryClassName(toolId);
    return made && std::strcmp(made, GetRuntimeClass()->m_lpszClassName) == 0;
}

// The copy link is always a reference back to the figure being read.  Any
// other tag is malformed; a new object is refused before it is made, so
// nothing is left without an owner.
void QvFigure::ReadCopyLink(CArchive& ar) {
    QIODevice* device = ar.GetFile();
    // Peeks at the coming bytes without taking them; with no device, or fewer than two bytes, only
    // the check after ReadObject applies.
    QByteArray head = device ? device->peek(6) : QByteArray();
    if (head.size() >= 2) {
        // The tag is a little-endian word; the new-class tag, or a word with its top bit set,
        // announces a class rather than a reference.
        WORD tag = WORD(BYTE(head[0]) | (BYTE(head[1]) << 8));
        bool newObject = tag == 0xFFFF || (tag & 0x8000) != 0;
        // After the big-object escape a 32-bit tag follows, whose top bit, held in the sixth byte,
        // means the same.
        if (tag == 0x7FFF && head.size() >= 6)
            newObject = (BYTE(head[5]) & 0x80) != 0;
        if (newObject)
            throw CArchiveException(CArchiveException::badIndex,
                                    QStringLiteral("a figure's link is not the figure"));
    }
    CObject* link = ar.ReadObject(RUNTIME_CLASS(QvFigure));
    if (link != this)
        throw CArchiveException(CArchiveException::badIndex,
                                QStringLiteral("a figure's link is not the figure"));
    m_pCopyLink = this;
}

// ------------------------------------------------------------------- drawing

void QvFigure::DrawFill(CDC*, int) {}
void QvFigure::Draw(CDC*, int) {}

void QvFigure::DrawMapped(CDC* dc, int mode, const QvGRRect& frame, const CRect& offset) {
    // Modes outside the named range draw nothing.
    if (mode < QvDrawMode::Normal || mode > QvDrawMode::LineColour)
        return;
    LOGPEN logPen = ScaledLinePen(dc);
    LOGBRUSH logBrush = QvFillStyle().FillStyleToLogBrush(UINT(m_pEditData->m_fillStyle));

    CPen pen;
    CBrush brush;
    bool brushSelected = true;
    // Only mode Normal uses the record's colours and brush; Dotted draws a one-unit black dotted
    // pen whatever the line style.
    switch (mode) {
    case QvDrawMode::Normal:
        logPen.lopnColor = m_pEditData->m_lineColor;
        logBrush.lbColor = m_pEditData->m_fillColor;
        pen.CreatePenIndirect(&logPen);
        brush.CreateBrushIndirect(&logBrush);
        break;
    case QvDrawMode::Dotted:
        pen.CreatePen(PS_DOT, 1, 0);
        break;
    case QvDrawMode::Highlight:
        logPen.lopnColor = kHighlightColour;
        pen.CreatePenIndirect(&logPen);
        break;
    case QvDrawMode::White:
    case QvDrawMode::White2:
        logPen.lopnColor = kWhite;
        pen.CreatePenIndirect(&logPen);
        break;
    case QvDrawMode::LineColour:
        logPen.lopnColor = m_pEditData->m_lineColor;
        pen.CreatePenIndirect(&logPen);
        brushSelected = false;
        break;
    }
    CDCSelect<CPen> usePen(dc, &pen);
    CDCSelect<CBrush> useBrush(dc);
    // Dotted, Highlight and the white modes draw outlines with a hollow brush; LineColour selects
    // no brush and leaves the surface's current one.
    if (brushSelected) {
        if (mode == QvDrawMode::Normal)
            useBrush.Select(&brush);
        else
            useBrush.Select(NULL_BRUSH);
    }

    // The display points are changed in place and stay where this leaves them after drawing.
    MapToFrame(frame);
    OffsetPoints(offset.left, offset.top, offset.right, offset.bottom);
    // Only the ordinary drawing fills.
    if (mode == QvDrawMode::Normal)
        DrawFill(dc, mode);
    Draw(dc, mode);
}

LOGPEN QvFigure::ScaledLinePen(CDC* dc) const {
    int scale = 1;
    int mapMode = dc->GetMapMode();
    // Only surfaces mapped in 0.01 mm or anisotropically keep the width as it is; on others it is
    // divided by a pixel's size in 0.01 mm, so a width of 52 on a 26-unit pixel draws 2 pixels
    // wide.
    if (mapMode != MM_HIMETRIC && mapMode != MM_ANISOTROPIC) {
        CSize size(1, 1);
        dc->DPtoHIMETRIC(&size);
        // A device finer than 0.01 mm per pixel would give 0.
        scale = std::max(1, int(std::abs(size.cx)));
    }
    LOGPEN logPen = QvLineStyle().PenFromLineCommand(UINT(m_pEditData->m_lineStyle));
    logPen.lopnWidth.x /= scale;
    return logPen;
}

namespace {
constexpr double kFarCoordinate = 1e7;

bool SanePoints(const QvPointArray& points) {
    for (int i = 0; i < points.GetSize(); ++i) {
        const QvPoint& p = points[i];
        // A point beyond 1e7 on either axis fails, and so does a point with a NaN coordinate.
        if (!(std::abs(p.x) <= kFarCoordinate && std::abs(p.y) <= kFarCoordinate))
            return false; // NaN fails the comparison too
    }
    return true;
}
} // namespace

bool QvFigure::HasSaneCoordinates() const {
    return SanePoints(m_points) && SanePoints(m_display);
}

void QvFigure::DrawHandles(CDC* dc) {
    // Worked out for each context: a printer or an embedded view must not
    // leave its grip size behind for the screen.
    CSize reach(10000, 10000);
    dc->LPtoDP(&reach);
    // The grip's half-size is the device size of 100 logical units: if 10000 units cover 378
    // pixels, grips reach 3 pixels each way, and never less than 1.
    int h = std::max(1, int(std::abs(reach.cx)) / 100);

    CPen pen(PS_SOLID, 1, 0);
    CBrush red(RGB(255, 0, 0));
    CBrush grey(RGB(200, 200, 200));
    CDCSelect<CPen> usePen(dc, &pen);
    CDCSelect<CBrush> useBrush(dc, &red);

    // A round-grip count read from a file never reaches past the points.
    int n = GetPointCount();
    int round = std::clamp(m_nRoundGrips, 0, n);
    // Grips are drawn at the defining points; the last `round` of them are grey circles and the
    // rest red squares.
    for (int i = 0; i < n; ++i) {
        CPoint c;
        m_points[i].ToCPoint(c);
        dc->LPtoDP(&c);
        CPoint corners[2] = {CPoint(c.x - h, c.y - h), CPoint(c.x + h, c.y + h)};
        dc->DPtoLP(corners, 2);
        if (i < n - round) {
            dc->Rectangle(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        } else {
            // Once selected, the grey brush stays for the rest of the loop, since every round grip
            // comes after the square ones.
            useBrush.Select(&grey);
            dc->Ellipse(corners[0].x, corners[0].y, corners[1].x + 1, corners[1].y + 1);
        }
    }
}

// -------------------------------------------------------------------- copies

QvFigure* QvFigure::CopyFrom(const QvFigure* src) {
    m_nPoints = src->m_nPoints;
    m_nRoundGrips = src->m_nRoundGrips;
    m_nClicks = src->m_nClicks;
    m_nToolId = src->m_nToolId;
    m_nGroupNesting = src->m_nGroupNesting;
    m_bGroup = src->m_bGroup;
    // The link points back to the source so that AddToCopyMap can pair the source with this copy.
    m_pCopyLink = const_cast<QvFigure*>(src);
    // Copies only as many points as all four arrays hold.
    int n = std::min({m_points.GetSize(), src->m_points.GetSize(), src->m_display.GetSize(),
                      m_display.GetSize()});
    for (int i = 0; i < n; ++i) {
        m_points[i] = src->m_points[i];
        m_display[i] = src->m_display[i];
    }
    // Virtual, so the record is copied by the subclass's rule for its own kind.
    CopyEditData(m_pEditData.get(), src->m_pEditData.get());
    return this;
}

void QvFigure::CopyEditData(QvEditData* dst, const QvEditData* src) const {
    dst->CopyCommon(*src);
}

QvEditData* QvFigure::NewEditData() const {
    auto* record = new QvEditData;
    record->CopyCommon(*m_pEditData);
    return record;
}

void QvFigure::AddToCopyMap(QvCopyMap& map) {
    // Each pairing happens once; the link is cleared, so a second call adds nothing.
    if (m_pCopyLink) {
        map.AddPair(m_pCopyLink, this);
        m_pCopyLink = nullptr;
    }
}

// ------------------------------------------------------------------ mapping

void QvFigure::MapToFrame(const QvGRRect& frame) {
    int n = std::min(m_points.GetSize(), m_display.GetSize());
    // A frame with a zero side copies the defining points unchanged.
    bool none = frame.HasZeroSides();
    for (int i = 0; i < n; ++i)
        m_display[i] = none ? m_points[i] : frame.FrameToDocument(m_points[i]);
}

void QvFigure::OffsetPoints(int dx, int dy, int, int flipHeight) {
    for (int i = 0; i < m_display.GetSize(); ++i) {
        QvPoint& p = m_display[i];
        // Shifts the display points by the offset; a nonzero flipHeight then mirrors y, so with
        // flipHeight 1000, dy 0 and y 200 the point lands at y 800.
        p.x -= dx;
        p.y -= dy;
        if (flipHeight != 0)
            p.y = std::abs(flipHeight - dy) - p.y;
    }
}

// ----------------------------------------------------------------- editing

void QvFigure::EditProperties(CPoint, CPoint) {
    // Figures without a properties dialog only beep.
    MessageBeep(0);
}

void QvFigure::Rotate(double degrees, QvPoint centre) {
    RotatePoints(m_points, degrees, centre);
    RotatePoints(m_display, degrees, centre);
    // Display points are reset to the defining points before the primitive is rebuilt from them.
    MapToFrame(NullFrame);
    BuildFromPoints();
}

void QvFigure::Move(QvVector offset) {
    for (int i = 0; i < m_points.GetSize(); ++i)
        m_points[i] += offset;
    BuildFromPoints();
}

void QvFigure::Reflect(const QvGRLine& mirror) {
    for (int i = 0; i < m_points.GetSize(); ++i) {
        QvPoint& p = m_points[i];
        QvPoint foot = mirror.NearestPoint(p);
        // Each point goes twice the distance to its foot on the mirror: across the x-axis, (3, 4)
        // with foot (3, 0) becomes (3, -4).
        p = p + (foot - p) * 2.0;
    }
    BuildFromPoints();
}

CRect QvFigure::GetBoundRect() {
    // A base figure has no bounds.
    return CRect();
}

CRect QvFigure::GetInkRect() {
    CRect r = GetBoundRect();
    r.NormalizeRect();
    return r;
}

CRect QvFigure::GetDrawnRect() {
    // Draws in mode Normal with a frame that maps nothing and a zero offset, onto a surface that
    // records only where ink goes.
    QvInkDC meter;
    // As the view draws it: the display points are left where the view
    // leaves them.
    DrawMapped(&meter, QvDrawMode::Normal, NullFrame, CRect());
    return meter.GetInkRect();
}

CRect QvFigure::MeasuredInkRect() {
    CRect ink = GetBoundRect();
    ink.NormalizeRect();
    const CRect drawn = GetDrawnRect();
    // An empty drawn box is skipped rather than joined, so a figure that draws nothing keeps
    // exactly its bounds.
    if (!drawn.IsRectEmpty())
        ink.UnionRect(ink, drawn);
    return ink;
}

CRect QvFigure::GetPointsRect() const {
    int n = std::min(GetPointCount(), m_display.GetSize());
    // No points give an empty box.
    if (n == 0)
        return CRect();
    CRect r = UnitRect(m_display[0]);
    for (int i = 1; i < n; ++i)
        r.UnionRect(r, UnitRect(m_display[i]));
    return r;
}

bool QvFigure::HitTest(QvPoint, double) {
    return false;
}

int QvFigure::FindDefiningPoint(QvPoint& pt) const {
    // Searches from the highest index, so where grips overlap the later point wins; a press at
    // (1100, 1150) takes a point at (1000, 1000), since 100 + 150 is within the reach.
    for (int i = std::min(GetPointCount(), m_points.GetSize()) - 1; i >= 0; --i) {
        const QvPoint& p = m_points[i];
        if (std::fabs(p.x - pt.x) + std::fabs(p.y - pt.y) <= kGripReach) {
            pt = p;
            return i;
        }
    }
    return -1;
}

void QvFigure::MoveHandle(int, QvPoint, QvPoint, QvKeys) {}
void QvFigure::TrackCreatePoint(QvPoint, QvKeys) {}

bool QvFigure::CreateClick() {
    return false;
}

void QvFigure::SetLineColour(COLORREF colour) {
    m_pEditData->m_lineColor = colour;
}
void QvFigure::SetLineStyle(int style) {
    m_pEditData->m_lineStyle = style;
}
void QvFigure::SetFillColour(COLORREF colour) {
    m_pEditData->m_fillColor = colour;
}
void QvFigure::SetFillStyle(int style) {
    m_pEditData->m_fillStyle = style;
}

QvPoint QvFigure::GetPoint(int n) const {
    // Checks the index against the display array, not the point count.
    if (n < 0 || n >= m_display.GetSize())
        return QvPoint::Far();
    return m_display[n];
}

QString QvFigure::GetDescription() const {
    return QStringLiteral("GENERIC Figure report");
}

// ---------------------------------------------------------------- snapping

void QvFigure::AddPointOnFigure(QvPoint pt, QvSnapPointList& list, int level) {
    // Needs a primitive and a snap level that admits points on figures; the point is the
    // primitive's nearest point to pt.
    if (!m_pShape || !QvSnapKindPasses(QvSnap::PointOnFigure, level))
        return;
    const QvSnapKind& kind = QvGetSnapTable()[QvSnap::PointOnFigure];
    QvSnapPoint record;
    record.point = m_pShape->NearestPoint(pt);
    record.priority = kind.priority;
    record.label = kind.name;
    record.figure1 = this;
    record.primitive1 = m_pShape;
    // A nearest point that is the no-target marker is not offered.
    if (!QvSpecialPointList::IsNoTarget(record.point))
        list.Add(record);
}

namespace {
// What the primitives' snap operations append to.  Each operation below
// empties it, fills it and copies it out before it returns, asking no other
// figure in between, so one pair serves every figure: a drawing of many
// figures would otherwise keep room for twenty records twice in each.
struct SnapScratch {
    QvSpecialPointList points;
    QvGuideShapeList guides;
};

SnapScratch& Scratch() {
    // One pair of lists for the whole program, made on first use.
    static SnapScratch scratch;
    return scratch;
}

void CopySpecialPoints(const QvSpecialPointList& from, QvSnapPointList& to, QvFigure* figure,
                       QvFigure* other, const QvGRBase* primitive) {
    for (int i = 0; i < from.GetCount(); ++i) {
        QvSnapPoint record(from[i]);
        record.figure1 = figure;
        record.figure2 = other;
        record.primitive1 = primitive;
        // The second primitive is the other figure's shape, or null without another figure.
        record.primitive2 = other ? other->GetShape() : nullptr;
        to.Add(record);
    }
}

void CopyGuideShapes(const QvGuideShapeList& from, QvShapeList& to, QvFigure* figure,
                     QvFigure* other) {
    for (int i = 0; i < from.GetCount(); ++i) {
        const QvGuideShape& guide = from[i];
        // Guides without a shape are skipped; each shape is cloned so that the list owns its own
        // copy after the scratch list is emptied.
        if (!guide.shape)
            continue;
        QvShapeRecord record;
        record.SetShape(guide.shape->Clone());
        record.priority = guide.priority;
        record.label = guide.label;
        record.figure = figure;
        record.figure2 = other;
        to.Add(std::move(record));
    }
}
} // namespace

void QvFigure::AddSpecialPoints(QvSnapPointList& list, int level) {
    if (!m_pShape)
        return;
    QvSpecialPointList& points = Scratch().points;
    // Emptied before each use, since the lists carry over from the last figure that was asked.
    points.RemoveAll();
    m_pShape->AddSnapPoints(&points, level);
    CopySpecialPoints(points, list, this, nullptr, m_pShape);
}

void QvFigure::AddGuideShapesWith(QvFigure* other, QvShapeList& list, int level) {
    if (!m_pShape || !other || !other->m_pShape)
        return;
    QvGuideShapeList& guides = Scratch().guides;
    guides.DeleteAll();
    m_pShape->AddGuideShapesWith(other->m_pShape, &guides, level);
    CopyGuideShapes(guides, list, this, other);
}

void QvFigure::AddSpecialPointsFrom(QvPoint pt, QvSnapPointList& list, QvFigure* other, int level) {
    if (!m_pShape)
        return;
    QvSpecialPointList& points = Scratch().points;
    points.RemoveAll();
    // With no other figure or no other primitive the type passed is 0.
    int otherType = other && other->m_pShape ? other->m_pShape->GetType() : 0;
    m_pShape->AddPointSnapPoints(&pt, &points, otherType, level);
    CopySpecialPoints(points, list, this, nullptr, m_pShape);
}

void QvFigure::AddSpecialPointsWith(QvFigure* other, QvSnapPointList& list, int) {
    // No primitive forms points with another one here; intersections come
    // from the document's shape caches.
    QvSpecialPointList& points = Scratch().points;
    points.RemoveAll();
    CopySpecialPoints(points, list, this, other, m_pShape);
}

void QvFigure::AddGuideShapesFrom(QvPoint pt, QvShapeList& list, int level) {
    if (!m_pShape)
        return;
    QvGuideShapeList& guides = Scratch().guides;
    guides.DeleteAll();
    m_pShape->AddGuideShapes(&pt, &guides, level);
    CopyGuideShapes(guides, list, this, nullptr);
}

std::unique_ptr<QvGRBase> QvFigure::CreateGeometry() const {
    // A bare base primitive, given the type of the embedded one when there is one.
    auto shape = std::make_unique<QvGRBase>();
    if (m_pShape)
        shape->AssignType(*m_pShape);
    return shape;
}

void QvFigure::AddShapes(QvShapeList& list, int) {
    // Deleted figures add no shapes; the part number is not used here, so the base adds one shape
    // for the whole figure.
    if (m_bDeleted)
        return;
    QvShapeRecord record;
    record.SetShape(CreateGeometry());
    record.figure = this;
    list.Add(std::move(record));
}
