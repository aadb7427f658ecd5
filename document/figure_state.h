#pragma once
// A figure's state as the drawing file keeps it: its defining points, its
// attribute record and, for a group, its members' states.  Undo records
// keep one from before and one from after an edit and put them back
// exactly, so a long undo leaves no rounding behind.
//
// A state keeps what the edit it is taken for can change.  A move, a turn
// or a mirroring changes points only (and an angle mark's record, which
// follows the figures it marks).  A stretch may turn a group's members
// into figures of another kind, so its states also own a copy of each
// member, which takes the place of a member that is no longer of its kind.
// A dialog may change anything.
#include "figures/edit_data.h"
#include "geometry/point.h"
#include "platform/object.h"

#include <memory>
#include <vector>

class QvFigure;

class QvFigureState {
public:
    QvFigureState() = default;
    // Everything: the points, the record and, for a group, the members'
    // states with a copy of each member.
    explicit QvFigureState(const QvFigure& figure);
    // The points alone (also of the members).
    static QvFigureState PointsOf(const QvFigure& figure);
    // The points, and for a group a copy of each member: what a stretch
    // changes.
    static QvFigureState PointsAndMembersOf(const QvFigure& figure);
    // What a move, a turn or a mirroring changes: the points, and the
    // record of an angle mark (also a group's).
    static QvFigureState OfStep(const QvFigure& figure);
    QvFigureState(QvFigureState&&) noexcept = default;
    QvFigureState& operator=(QvFigureState&&) noexcept = default;
    ~QvFigureState();

    // The figure's state now, keeping what this state keeps.
    QvFigureState Again(const QvFigure& figure) const;

    // Puts the figure (of the kind the state was taken from) back into this
    // state and rebuilds its display points and geometry.
    void ApplyTo(QvFigure& figure) const;
    // The same points, bit for bit, the same attributes and the same
    // members.
    bool IsSameAs(const QvFigureState& other) const;

    // Leaves out of both states the members that an edit from `before` to
    // `after` did not touch: putting either back leaves those members as
    // they are, which is how they were at both ends.  Members with copies
    // are kept.
    static void LeaveOutUnchangedMembers(QvFigureState& before, QvFigureState& after);
    // Takes the members this state left out from `later`, a state of the
    // same figure taken when they were still as they were.
    void TakeLeftOutMembers(QvFigureState&& later);

    // What the state holds: a record (of the figure or a member), and how
    // many member copies, at any depth.
    bool HoldsRecord() const;
    int MemberCopies() const;

private:
    // What a state keeps besides the points.
    enum Keeps : unsigned {
        Points = 0,
        Records = 1,     // every record
        MarkRecords = 2, // the records of angle marks
        Copies = 4,      // a copy of each member
    };
    QvFigureState(const QvFigure& figure, unsigned keeps);
    void RestoreInto(QvFigure& figure) const;
    // Whether `figure` is of the kind this state was taken from.
    bool IsKindOf(const QvFigure& figure) const;
    // A new figure like the copy, in this state; null when it cannot be made.
    QvFigure* MakeFigure() const;

    // The defining points up to the last run of equal points, which is
    // kept as its first point: a polygon's room beyond its vertices costs
    // nothing.
    struct Xy {
        double x, y;
    };
    std::vector<Xy> m_points;
    int m_nSize = 0;
    int m_nPoints = 0;
    int m_nRoundGrips = 0;
    unsigned m_keeps = Records | Copies;
    std::unique_ptr<QvEditData> m_pEditData;
    const CRuntimeClass* m_pClass = nullptr;
    int m_nToolId = 0;
    // Of a group member only: where it stands in the group.
    size_t m_nIndex = 0;
    std::unique_ptr<QvFigure> m_pCopy;
    // The member the state was taken from, only ever compared: members
    // that refer to it are re-linked to the one that stands in its place.
    const QvFigure* m_pSource = nullptr;
    // By their places in the group; those an edit left alone may be left
    // out.
    std::vector<QvFigureState> m_members;
};

// Every figure of a group, at any depth, reports itself valid.
bool QvFigureStands(const QvFigure& figure);
