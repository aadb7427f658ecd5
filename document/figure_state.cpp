/*
 * Captures a figure's points, attribute record and group members in a state object and later
 * writes them back, for undo and redo. The constructor stores the points with a trailing run of
 * equal points cut to one, takes the record and member copies that the Keeps flags ask for, and
 * recurses into group members. RestoreInto writes the same fields back recursively, replacing
 * members that changed kind and re-linking references to them, and ApplyTo then rebuilds the
 * figure. Member lists stay sorted by m_nIndex, which lets LeaveOutUnchangedMembers and
 * TakeLeftOutMembers trim them and merge them back in one ordered pass.
 */
#include "document/figure_state.h"

#include "figures/copy_map.h"
#include "figures/fig_angle_mark.h"
#include "figures/fig_group.h"
#include "figures/figure.h"
#include "geometry/gr_rect.h"
#include "platform/archive.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

namespace {
// The attribute record as it is saved: records differ exactly when these
// bytes do.
QByteArray RecordBytes(QvEditData* record) {
    // A null record gives empty bytes, so a state with a record and a state without one differ
    // unless the record serializes to nothing.
    QByteArray bytes;
    if (!record)
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    record->Serialize(ar);
    ar.Close();
    return bytes;
}

// Bit for bit, so that a state put back is the one taken.
bool SameBits(const QvPoint& a, const QvPoint& b) {
    // memcmp tells 0.0 from -0.0 and compares NaNs by their bits, where == would call the first
    // pair equal and any NaN unequal.
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}
} // namespace

QvFigureState::QvFigureState(const QvFigure& figure) : QvFigureState(figure, Records | Copies) {}

QvFigureState QvFigureState::PointsOf(const QvFigure& figure) {
    return QvFigureState(figure, Points);
}

QvFigureState QvFigureState::PointsAndMembersOf(const QvFigure& figure) {
    return QvFigureState(figure, Copies);
}

QvFigureState QvFigureState::OfStep(const QvFigure& figure) {
    return QvFigureState(figure, MarkRecords);
}

// Reusing m_keeps makes the new state keep the same parts, so IsSameAs and the member trimming
// compare like with like.
QvFigureState QvFigureState::Again(const QvFigure& figure) const {
    return QvFigureState(figure, m_keeps);
}

QvFigureState::QvFigureState(const QvFigure& figure, unsigned keeps)
    : m_nPoints(figure.GetPointCount()), m_nRoundGrips(figure.GetRoundGripCount()), m_keeps(keeps),
      m_pClass(figure.GetRuntimeClass()), m_nToolId(figure.GetToolId()) {
    const QvPointArray& points = figure.DefiningPoints();
    m_nSize = points.GetSize();
    // Trims the trailing run of equal points: for A, B, C, C, C the size is 5, lead ends at 3 and
    // A, B, C are stored. Because of lead > 1 a figure with any points keeps at least one, so
    // m_points is empty only when m_nSize is 0.
    int lead = m_nSize;
    while (lead > 1 && SameBits(points[lead - 1], points[lead - 2]))
        --lead;
    m_points.reserve(size_t(lead));
    for (int i = 0; i < lead; ++i)
        m_points.push_back({points[i].x, points[i].y});
    // Records takes every record; MarkRecords takes one only when the figure is an angle mark.
    if ((keeps & Records) ||
        ((keeps & MarkRecords) && dynamic_cast<const QvFigAngleMark*>(&figure)))
        m_pEditData.reset(figure.NewEditData());
    auto* group = dynamic_cast<const QvFigGroup*>(&figure);
    if (!group)
        return;
    const std::vector<QvFigure*>& members = group->Members();
    m_members.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const QvFigure* member = members[i];
        QvFigureState state(*member, keeps);
        state.m_nIndex = i;
        state.m_pSource = member;
        // A copy whose CopyFrom fails is dropped, so MakeFigure later returns null for that member
        // and RestoreInto leaves it as it is.
        if (keeps & Copies) {
            state.m_pCopy = QvFigure::CreateForTool(member->GetToolId());
            if (state.m_pCopy && !state.m_pCopy->CopyFrom(member))
                state.m_pCopy.reset();
        }
        m_members.push_back(std::move(state));
    }
}

QvFigureState::~QvFigureState() = default;

void QvFigureState::RestoreInto(QvFigure& figure) const {
    QvPointArray& points = figure.DefiningPoints();
    // Indices past the stored points take the last stored point: with stored A, B, C and m_nSize
    // 5, indices 3 and 4 become C again.
    points.SetSize(m_nSize);
    const int lead = int(m_points.size());
    for (int i = 0; i < m_nSize; ++i) {
        const Xy& p = m_points[size_t(std::min(i, lead - 1))];
        points[i].x = p.x;
        points[i].y = p.y;
    }
    figure.SetPointCount(m_nPoints);
    figure.SetRoundGripCount(m_nRoundGrips);
    // A state of the points alone leaves the attributes as they are.
    if (m_pEditData && figure.GetEditData())
        figure.CopyEditData(figure.GetEditData(), m_pEditData.get());
    // Only grouping changes a member list, and it clears the history; a
    // stretch may change a member's kind, which puts back one of the kind
    // it was.  Members left out are as the state found them.
    auto* group = m_members.empty() ? nullptr : dynamic_cast<QvFigGroup*>(&figure);
    if (!group)
        return;
    QvFigureList& members = group->MemberList();
    // Records put back name the members as they were when the state was
    // taken; records left alone name the members as they are now.
    QvCopyMap relink;
    // A member whose place is beyond the group's present size is passed over, and so is one of
    // another kind when no figure can be made for it.
    for (const QvFigureState& state : m_members) {
        const size_t i = state.m_nIndex;
        if (i >= members.size())
            continue;
        QvFigure* const now = members[i];
        if (!state.IsKindOf(*now)) {
            std::unique_ptr<QvFigure> made(state.MakeFigure());
            if (!made)
                continue;
            members.Replace(i, std::move(made)); // now is freed here
        }
        state.RestoreInto(*members[i]);
        // When records are put back they name members as they were at the capture, so references
        // to the source are re-linked; otherwise they name the member before replacement. The pair
        // is added only when that figure is not the one now standing.
        const QvFigure* named = m_pEditData ? state.m_pSource : now;
        if (named != members[i])
            relink.AddPair(const_cast<QvFigure*>(named), members[i]);
    }
    // Remapping runs once, after every member has been put back, so each reference is moved at
    // most once.
    if (relink.GetCount() > 0)
        group->RemapReferences(relink);
}

bool QvFigureState::IsKindOf(const QvFigure& figure) const {
    return figure.GetRuntimeClass() == m_pClass && figure.GetToolId() == m_nToolId;
}

// Builds a fresh figure from m_pCopy rather than handing m_pCopy out, so the state can make the
// same figure again on a later undo or redo.
QvFigure* QvFigureState::MakeFigure() const {
    if (!m_pCopy)
        return nullptr;
    std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(m_pCopy->GetToolId());
    if (!made || !made->CopyFrom(m_pCopy.get()) || !IsKindOf(*made))
        return nullptr;
    return made.release();
}

void QvFigureState::ApplyTo(QvFigure& figure) const {
    RestoreInto(figure);
    // A group maps its members through its own frame.
    figure.MapToFrame(NullFrame);
    figure.BuildFromPoints();
}

bool QvFigureState::IsSameAs(const QvFigureState& other) const {
    // Cheap fields are compared first; m_keeps, m_pSource and the member copies themselves are not
    // compared.
    if (m_pClass != other.m_pClass || m_nToolId != other.m_nToolId ||
        m_nPoints != other.m_nPoints || m_nRoundGrips != other.m_nRoundGrips ||
        m_nSize != other.m_nSize || m_nIndex != other.m_nIndex ||
        m_points.size() != other.m_points.size() ||
        (!m_points.empty() &&
         std::memcmp(m_points.data(), other.m_points.data(), m_points.size() * sizeof(Xy)) != 0) ||
        m_members.size() != other.m_members.size())
        return false;
    // Records are serialized only when at least one side holds one.
    if ((m_pEditData || other.m_pEditData) &&
        RecordBytes(m_pEditData.get()) != RecordBytes(other.m_pEditData.get()))
        return false;
    for (size_t i = 0; i < m_members.size(); ++i)
        if (!m_members[i].IsSameAs(other.m_members[i]))
            return false;
    return true;
}

void QvFigureState::LeaveOutUnchangedMembers(QvFigureState& before, QvFigureState& after) {
    std::vector<QvFigureState>& b = before.m_members;
    std::vector<QvFigureState>& a = after.m_members;
    std::vector<bool> leftOut(b.size()), leftOutAfter(a.size());
    size_t j = 0;
    // Both lists are sorted by m_nIndex, so one forward pass over `after` finds the partner of
    // each `before` member. Nested members are trimmed first, so an unchanged inner member is left
    // out even when its parent differs.
    for (size_t i = 0; i < b.size(); ++i) {
        while (j < a.size() && a[j].m_nIndex < b[i].m_nIndex)
            ++j;
        if (j == a.size() || a[j].m_nIndex != b[i].m_nIndex)
            continue;
        LeaveOutUnchangedMembers(b[i], a[j]);
        // A member is dropped from both states only when neither side holds a copy.
        if (!b[i].m_pCopy && !a[j].m_pCopy && b[i].IsSameAs(a[j]))
            leftOut[i] = leftOutAfter[j] = true;
    }
    // What is left is kept at its own size: a level may stay for long.
    const auto drop = [](std::vector<QvFigureState>& states, const std::vector<bool>& out) {
        size_t k = 0;
        // The counter k follows the vector's order, because erase_if calls the predicate once per
        // element from front to back.
        std::erase_if(states, [&](const QvFigureState&) { return out[k++]; });
        states.shrink_to_fit();
    };
    drop(b, leftOut);
    drop(a, leftOutAfter);
}

void QvFigureState::TakeLeftOutMembers(QvFigureState&& later) {
    std::vector<QvFigureState> all;
    all.reserve(std::max(m_members.size(), later.m_members.size()));
    size_t i = 0;
    // Merges by m_nIndex: members only in `later` are inserted at their places, members in both
    // are merged recursively, and the result stays sorted.
    for (QvFigureState& l : later.m_members) {
        while (i < m_members.size() && m_members[i].m_nIndex < l.m_nIndex)
            all.push_back(std::move(m_members[i++]));
        if (i < m_members.size() && m_members[i].m_nIndex == l.m_nIndex) {
            m_members[i].TakeLeftOutMembers(std::move(l));
            all.push_back(std::move(m_members[i++]));
        } else {
            all.push_back(std::move(l));
        }
    }
    while (i < m_members.size())
        all.push_back(std::move(m_members[i++]));
    m_members = std::move(all);
}

bool QvFigureState::HoldsRecord() const {
    return m_pEditData || std::any_of(m_members.begin(), m_members.end(),
                                      [](const QvFigureState& m) { return m.HoldsRecord(); });
}

int QvFigureState::MemberCopies() const {
    int copies = 0;
    for (const QvFigureState& m : m_members)
        copies += (m.m_pCopy ? 1 : 0) + m.MemberCopies();
    return copies;
}

// A null member anywhere in the tree makes the figure not stand.
bool QvFigureStands(const QvFigure& figure) {
    if (!figure.IsValid())
        return false;
    if (auto* group = dynamic_cast<const QvFigGroup*>(&figure))
        for (const QvFigure* member : group->Members())
            if (!member || !QvFigureStands(*member))
                return false;
    return true;
}
