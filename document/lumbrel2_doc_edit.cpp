// Selection and the edits that act on the selected figures.
#include "document/lumbrel2_doc.h"

#include "document/undo_actions.h"
#include "document/undo_manager.h"
#include "figures/fig_angle_mark.h"
#include "figures/fig_group.h"
#include "figures/fig_polygon.h"
#include "figures/figure.h"
#include "geometry/gr_rect.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/message_box.h"
#include "settings/settings.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

void Lumbrel2Doc::ClearSelection() {
    m_selection.clear();
}

void Lumbrel2Doc::AddToSelection(QvFigure* figure) {
    if (figure)
        m_selection.push_back(figure);
}

void Lumbrel2Doc::EndSelectionChange(QvFigure* added) {
    if (added) {
        if (const QvEditData* d = added->GetEditData()) {
            QvSettings& s = TheSettings();
            s.m_nShownLineStyle = d->m_lineStyle;
            s.m_nShownLineColor = int(d->m_lineColor);
            s.m_nShownFillStyle = d->m_fillStyle;
            s.m_nShownFillColor = int(d->m_fillColor);
        }
    }
    CentreRotationOnSelection();
    if (GetSelectedCount() != 1)
        ResetShownStyle();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void Lumbrel2Doc::CentreRotationOnSelection() {
    const CPoint centre = GetSelectionBounds().CenterPoint();
    m_rotationCentre = QvPoint(centre.x, centre.y);
}

QvFigure* Lumbrel2Doc::TakeLastCreated() {
    QvFigure* figure = m_pLastCreated;
    m_pLastCreated = nullptr;
    // An undone creation is held by its undo record: nothing to take.
    if (std::find(m_figures.begin(), m_figures.end(), figure) == m_figures.end())
        return nullptr;
    return figure;
}

void Lumbrel2Doc::DeleteSelection() {
    if (m_selection.empty())
        return;
    // Angle marks go with the figures they mark, in the same undo level.
    const auto goes = [this](const QvFigure* f) {
        if (IsSelected(f))
            return true;
        const auto* mark = dynamic_cast<const QvFigAngleMark*>(f);
        return mark && (IsSelected(mark->AngleData()->m_pFirst) ||
                        IsSelected(mark->AngleData()->m_pSecond));
    };
    // Top figure first: undo restores newest first, each on top, so the
    // figures come back in the order they were drawn in.
    std::vector<QvFigure*> doomed;
    for (auto it = m_figures.rbegin(); it != m_figures.rend(); ++it)
        if (goes(*it))
            doomed.push_back(*it);
    QvUndoManager& undo = UndoManager();
    undo.BeginRecord();
    for (QvFigure* f : doomed) {
        // The action takes the figure out and owns it from here.
        auto action = std::make_unique<QvDeleteAction>(f, this);
        action->Redo();
        undo.AddAction(std::move(action));
    }
    undo.EndRecord();
    m_selection.clear();
    // Taking the figures out took their records with them.
    EnsurePointCaches();
    ResetShownStyle();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

// ---------------------------------------------------------------- picking

QvFigure* Lumbrel2Doc::HitTestFigures(int x, int y) {
    // Kept for the whole run, so repeated clicks at one spot step down
    // through the figures there.  The figure is only compared, never used.
    static CPoint s_lastPoint(0, 0);
    static const QvFigure* s_lastFigure = nullptr;
    if (x != s_lastPoint.x || y != s_lastPoint.y)
        s_lastFigure = nullptr;
    const QvPoint pt(x, y);
    QvFigure* lastHit = nullptr;
    for (auto it = m_figures.rbegin(); it != m_figures.rend(); ++it) {
        QvFigure* f = *it;
        if (!f->HitTest(pt, HitTolerance))
            continue;
        lastHit = f;
        if (!s_lastFigure) {
            s_lastFigure = f;
            s_lastPoint = CPoint(x, y);
            return f;
        }
        if (f == s_lastFigure)
            s_lastFigure = nullptr;
    }
    if (lastHit) {
        s_lastFigure = lastHit;
        s_lastPoint = CPoint(x, y);
    }
    return lastHit;
}

void Lumbrel2Doc::SelectAtPoint(int x, int y) {
    m_selection.clear();
    QvFigure* f =
        m_pSnapFigure1 && m_pSnapFigure1->GetGroupNesting() == 0 &&
                std::find(m_figures.begin(), m_figures.end(), m_pSnapFigure1) != m_figures.end()
            ? m_pSnapFigure1
            : HitTestFigures(x, y);
    if (f)
        m_selection.push_back(f);
    EndSelectionChange(f);
}

void Lumbrel2Doc::ToggleSelectionAtPoint(int x, int y) {
    QvFigure* f = HitTestFigures(x, y);
    QvFigure* added = nullptr;
    if (f) {
        if (IsSelected(f)) {
            std::erase(m_selection, f);
        } else {
            m_selection.push_back(f);
            added = f;
        }
    }
    EndSelectionChange(added);
}

void Lumbrel2Doc::SelectInRect(CRect band) {
    m_selection.clear();
    band.NormalizeRect();
    band.InflateRect(BandMargin, BandMargin);
    QvFigure* added = nullptr;
    for (QvFigure* f : m_figures) {
        CRect r = f->GetPointsRect();
        if (band.PtInRect(r.TopLeft()) && band.PtInRect(r.BottomRight())) {
            m_selection.push_back(f);
            added = f;
        }
    }
    EndSelectionChange(added);
}

void Lumbrel2Doc::SelectAll() {
    m_selection.clear();
    m_nSnapWork1 = 0;
    m_selection = m_figures.View();
    EndSelectionChange(m_selection.empty() ? nullptr : m_selection.back());
}

void Lumbrel2Doc::OnEditSelectAll() {
    SelectAll();
}

bool Lumbrel2Doc::IsOnSelection(int x, int y) const {
    const QvPoint pt(x, y);
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](QvFigure* f) { return f->HitTest(pt, HitTolerance); });
}

void Lumbrel2Doc::DrawSelection(CDC* dc, int mode) {
    for (QvFigure* f : m_selection)
        f->DrawMapped(dc, mode, NullFrame, CRect());
    for (QvFigure* f : m_selection)
        f->DrawHandles(dc);
}

void Lumbrel2Doc::MapAllToDefaultFrame() {
    for (QvFigure* f : m_figures)
        f->MapToFrame(NullFrame);
}

void Lumbrel2Doc::ForgetSnapReference(const QvFigure* figure) {
    if (m_pSnapFigure1 == figure || m_pSnapRef1 == figure) {
        m_pSnapFigure1 = nullptr;
        m_pSnapRef1 = nullptr;
    }
    if (m_pSnapFigure2 == figure || m_pSnapRef2 == figure) {
        m_pSnapFigure2 = nullptr;
        m_pSnapRef2 = nullptr;
    }
}

// ------------------------------------------------------------ mouse edits

namespace {
// Applies `step` to every figure and rebuilds each; when any of them could
// no longer stand, all are put back as they were before the step.
template <class Step>
bool StepFigures(const std::vector<QvFigure*>& figures, Step step, bool stretch = false) {
    std::vector<QvFigureState> before;
    before.reserve(figures.size());
    for (QvFigure* f : figures)
        before.push_back(stretch ? QvFigureState::PointsAndMembersOf(*f)
                                 : QvFigureState::PointsOf(*f));
    for (QvFigure* f : figures)
        step(f);
    // Built once every figure has taken its step: a mark takes its corners
    // from the figures it marks as they now are, whatever the order.
    bool stands = true;
    for (bool marks : {false, true})
        for (QvFigure* f : figures) {
            if ((dynamic_cast<QvFigAngleMark*>(f) != nullptr) != marks)
                continue;
            f->MapToFrame(NullFrame);
            f->BuildFromPoints();
            stands = stands && Lumbrel2Doc::FigureStands(f);
        }
    if (!stands)
        for (size_t i = 0; i < figures.size(); ++i)
            before[i].ApplyTo(*figures[i]);
    return stands;
}
} // namespace

void Lumbrel2Doc::KeepStatesBeforeEdit(const std::vector<QvFigure*>& figures, bool stretch) {
    if (m_pendingEdit.empty())
        m_bTurnInEdit = false; // a new edit begins
    // Once per figure, at the first of a drag's many steps.
    std::unordered_set<const QvFigure*> kept;
    for (const PendingEdit& p : m_pendingEdit)
        kept.insert(p.figure);
    const auto keep = [&](QvFigure* f, bool whole) {
        if (kept.insert(f).second)
            m_pendingEdit.push_back({f, whole ? QvFigureState(*f) : QvFigureState::OfStep(*f)});
    };
    for (QvFigure* f : figures)
        keep(f, stretch);
    // The marks on them change with them, and go into the same undo level:
    // what a mark shows can depend on every step of a drag, which redo
    // does not repeat.
    for (QvFigure* mark : MarksOf(figures))
        keep(mark, false);
}

void Lumbrel2Doc::OffsetSelection(QvVector v) {
    KeepStatesBeforeEdit(m_selection);
    // The geometry follows at once, so the dragged figure is hit and drawn
    // where it now is.
    StepFigures(m_selection, [v](QvFigure* f) { f->Move(v); });
    // A mark left behind follows the figures it marks, so its stored corners
    // are those the drawing shows (and those redo comes back to).
    for (QvFigure* mark : MarksOf(m_selection)) {
        mark->MapToFrame(NullFrame);
        mark->BuildFromPoints();
    }
    // The caches follow at the end of the drag.
    m_snap.Touch();
}

void Lumbrel2Doc::MoveHandleOfSelected(int grip, QvPoint target, CPoint companion, QvKeys keys) {
    QvFigure* f = GetFirstSelected();
    if (!f)
        return;
    KeepStatesBeforeEdit({f}, true);
    // A grip that would make the figure invalid (three points of a circle
    // in a line) stops at the last place where it was valid.
    StepFigures(
        {f},
        [&](QvFigure* g) { g->MoveHandle(grip, target, QvPoint(companion.x, companion.y), keys); },
        true);
    // A group's stretch may have replaced the members the pointer snapped to.
    if (f->IsGroup())
        ClearSnapReferences();
    RefreshPointCaches({f});
}

void Lumbrel2Doc::ReflectSelection(const QvGRLine& mirror) {
    KeepStatesBeforeEdit(m_selection);
    StepFigures(m_selection, [&](QvFigure* f) { f->Reflect(mirror); });
    RefreshPointCaches(m_selection);
}

template <class Action> void Lumbrel2Doc::RecordSelectionEdit() {
    std::vector<std::unique_ptr<QvUndoItem>> actions;
    // The selection's figures and the marks on them, in the order kept.
    for (PendingEdit& p : m_pendingEdit)
        actions.push_back(std::make_unique<Action>(p.figure, std::move(p.before)));
    m_pendingEdit.clear();
    RecordLevel(std::move(actions));
}

void Lumbrel2Doc::RecordMove() {
    RecordSelectionEdit<QvMoveAction>();
    // The move carried the figures away from the old centre: they turn
    // about where they now stand.
    CentreRotationOnSelection();
}

void Lumbrel2Doc::RecordResize() {
    RecordSelectionEdit<QvResizeAction>();
    // Reshaped, the figure turns about its own middle again.
    CentreRotationOnSelection();
}

void Lumbrel2Doc::RecordReflect() {
    RecordSelectionEdit<QvReflectAction>();
    CentreRotationOnSelection();
}

void Lumbrel2Doc::RevertSelectionEdit() {
    std::vector<QvFigure*> reverted;
    for (const PendingEdit& p : m_pendingEdit) {
        p.before.ApplyTo(*p.figure);
        reverted.push_back(p.figure);
    }
    m_pendingEdit.clear();
    ClearSnapReferences();
    RefreshPointCaches(reverted);
}

void Lumbrel2Doc::RecordCreation(QvFigure* figure) {
    std::vector<std::unique_ptr<QvUndoItem>> actions;
    actions.push_back(std::make_unique<QvCreateAction>(figure, this));
    RecordLevel(std::move(actions));
}

namespace {
bool ChangesNothing(const std::unique_ptr<QvUndoItem>& item) {
    auto* change = dynamic_cast<const QvChangeAction*>(item.get());
    return !item || (change && change->ChangesNothing());
}

void AddLevel(QvUndoManager& undo, std::vector<std::unique_ptr<QvUndoItem>> actions) {
    if (actions.empty())
        return;
    undo.BeginRecord();
    for (std::unique_ptr<QvUndoItem>& item : actions)
        undo.AddAction(std::move(item));
    undo.EndRecord();
}
} // namespace

void Lumbrel2Doc::RecordLevel(std::vector<std::unique_ptr<QvUndoItem>> actions) {
    std::erase_if(actions, ChangesNothing);
    AddLevel(UndoManager(), std::move(actions));
}

bool Lumbrel2Doc::EditFigures(std::vector<QvFigure*> figures, const std::function<void()>& edit) {
    std::vector<QvFigureState> before;
    std::vector<QvFigureState> points;
    before.reserve(figures.size());
    points.reserve(figures.size());
    for (QvFigure* f : figures) {
        before.emplace_back(*f);
        points.push_back(QvFigureState::PointsOf(*f));
    }
    edit();
    std::vector<std::unique_ptr<QvUndoItem>> actions;
    std::vector<QvFigure*> changed;
    for (size_t i = 0; i < figures.size(); ++i) {
        auto action = std::make_unique<QvFormatAction>(figures[i], std::move(before[i]));
        if (action->ChangesNothing())
            continue;
        changed.push_back(figures[i]);
        actions.push_back(std::move(action));
    }
    if (changed.empty())
        return false;
    RecordLevel(std::move(actions));
    RefreshPointCaches(changed);
    // A selected figure reshaped (a triangle solved again) turns about its
    // new middle; a colour or line style leaves the centre where it was.
    for (size_t i = 0; i < figures.size(); ++i)
        if (IsSelected(figures[i]) && !points[i].IsSameAs(QvFigureState::PointsOf(*figures[i]))) {
            CentreRotationOnSelection();
            break;
        }
    SetModifiedFlag();
    return true;
}

bool Lumbrel2Doc::EditFigureProperties(QvFigure* figure, CPoint at, CPoint device) {
    std::vector<QvFigure*> figures{figure};
    const std::vector<QvFigure*> marks = MarksOf(figures);
    figures.insert(figures.end(), marks.begin(), marks.end());
    return EditFigures(figures, [&] {
        figure->EditProperties(at, device);
        // A vertex put in or taken out renumbers the sides after it.
        auto* polygon = dynamic_cast<QvFigPolygon*>(figure);
        for (QvFigure* mark : marks) {
            if (polygon)
                static_cast<QvFigAngleMark*>(mark)->FollowVertexEdit(*polygon);
            mark->MapToFrame(NullFrame);
            mark->BuildFromPoints();
        }
    });
}

// -------------------------------------------------------- command edits

void Lumbrel2Doc::RotateSelection(double degrees) {
    // During a drag the turn goes into the drag's level, which keeps the
    // figures' states from before the drag (and now before the turn).
    const bool dragging = !m_pendingEdit.empty();
    std::vector<QvFigure*> touched = m_selection;
    std::vector<QvFigureState> before;
    if (dragging) {
        KeepStatesBeforeEdit(m_selection);
        m_bTurnInEdit = true;
    } else {
        // The marks on the figures change with them.
        for (QvFigure* mark : MarksOf(m_selection))
            touched.push_back(mark);
        before.reserve(touched.size());
        for (QvFigure* f : touched)
            before.push_back(QvFigureState::OfStep(*f));
    }
    StepFigures(m_selection, [&](QvFigure* f) { f->Rotate(degrees, m_rotationCentre); });
    RefreshPointCaches(m_selection);
    if (!dragging)
        RecordTurn(touched, std::move(before));
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void Lumbrel2Doc::RecordTurn(const std::vector<QvFigure*>& figures,
                             std::vector<QvFigureState> before) {
    // Turns one after another are one step: when the newest level is a turn
    // of these same figures and nothing was undone since, it takes the
    // figures as they now stand.  Nothing else changes a figure without a
    // level of its own, so its states from before still hold.
    QvUndoManager& undo = UndoManager();
    const std::vector<QvUndoItem*> newest = undo.NewestLevel();
    bool joins = undo.GetRedoCount() == 0 && newest.size() == figures.size();
    for (size_t i = 0; joins && i < newest.size(); ++i) {
        auto* turn = dynamic_cast<QvRotateAction*>(newest[i]);
        joins = turn && turn->m_pFigure == figures[i];
    }
    if (joins) {
        for (size_t i = 0; i < newest.size(); ++i)
            static_cast<QvRotateAction*>(newest[i])->Join(std::move(before[i]));
        return;
    }
    std::vector<std::unique_ptr<QvUndoItem>> actions;
    for (size_t i = 0; i < figures.size(); ++i)
        actions.push_back(std::make_unique<QvRotateAction>(figures[i], std::move(before[i])));
    // A figure the turn left as it was (a mark whose lines no longer meet)
    // keeps its action all the same, so the next turn finds every figure
    // and joins whatever the marks do.
    if (std::all_of(actions.begin(), actions.end(), ChangesNothing))
        return;
    AddLevel(undo, std::move(actions));
}

void Lumbrel2Doc::OnRotate15Clockwise() {
    RotateSelection(-15.0);
}
void Lumbrel2Doc::OnRotate15CounterClockwise() {
    RotateSelection(15.0);
}
void Lumbrel2Doc::OnRotate1Clockwise() {
    RotateSelection(-1.0);
}
void Lumbrel2Doc::OnRotate1CounterClockwise() {
    RotateSelection(1.0);
}

namespace {
// The figures to group with the angle marks sorted: a mark joins the group
// with both its figures and stays out with neither.  `parted` gets the
// marks that would have a figure on each side.
std::vector<QvFigure*> WithTheirMarks(const std::vector<QvFigure*>& figures,
                                      const std::vector<QvFigure*>& selection,
                                      std::vector<QvFigure*>& parted) {
    const auto grouped = [&](const QvFigure* f) {
        return f && !dynamic_cast<const QvFigAngleMark*>(f) &&
               std::find(selection.begin(), selection.end(), f) != selection.end();
    };
    // -1 for a figure that is no mark, else how many of its figures go.
    const auto going = [&](const QvFigure* f) {
        const auto* mark = dynamic_cast<const QvFigAngleMark*>(f);
        const QvEditDataAngle* d = mark ? mark->AngleData() : nullptr;
        return d ? int(grouped(d->m_pFirst)) + int(grouped(d->m_pSecond)) : -1;
    };
    std::vector<QvFigure*> members;
    for (QvFigure* f : selection)
        if (const int n = going(f); n == -1 || n == 2)
            members.push_back(f);
    for (QvFigure* f : figures) {
        const int n = going(f);
        if (n == 2 && std::find(members.begin(), members.end(), f) == members.end())
            members.push_back(f);
        else if (n == 1)
            parted.push_back(f);
    }
    return members;
}
} // namespace

namespace {
// True when a group of `members` would be written nested deeper than a
// drawing may be read.
bool NestsTooDeep(const std::vector<QvFigure*>& members) {
    QvFigGroup trial;
    // Lent, not given: they are taken back below.
    for (QvFigure* f : members)
        trial.MemberList().Add(std::unique_ptr<QvFigure>(f));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    CArchive ar(&sink, CArchive::store);
    try {
        ar.WriteObject(&trial);
    } catch (const CArchiveException&) {
    }
    trial.MemberList().ReleaseAll(); // they stay the drawing's
    return ar.DeepestStored() > CArchive::MaxObjectDepth;
}
} // namespace

QString Lumbrel2Doc::GroupTooDeepMessage() {
    return QStringLiteral("These figures cannot be grouped: groups may be nested at most %1 deep.")
        .arg(CArchive::MaxObjectDepth - 1);
}

void Lumbrel2Doc::GroupSelection() {
    if (m_selection.empty())
        return;
    // A drawing that could be saved but not opened again is refused here.
    if (NestsTooDeep(m_selection)) {
        AfxMessageBox(GroupTooDeepMessage(), MB_ICONEXCLAMATION);
        return;
    }
    // A mark refers only to figures of its own list.  One that grouping
    // would part from a figure goes; grouping clears the history, so
    // nothing can name it afterwards.
    std::vector<QvFigure*> parted;
    m_selection = WithTheirMarks(m_figures.View(), m_selection, parted);
    if (!parted.empty())
        UndoManager().Clear();
    for (QvFigure* mark : parted) {
        std::unique_ptr<QvFigure> gone = m_figures.Take(mark);
        ForgetFigure(mark);
    }
    if (m_selection.empty())
        return;
    std::unique_ptr<QvFigure> made = CreateFigureForTool(QvFigGroup::ToolId);
    auto* group = dynamic_cast<QvFigGroup*>(made.get());
    if (!group)
        return;
    CRect b = GetSelectionBounds();
    // A frame needs some width and height to hold its members: a single
    // point or one upright line would otherwise divide by zero.
    if (b.right == b.left)
        b.right = b.left + 1;
    if (b.bottom == b.top)
        b.bottom = b.top + 1;
    QvGRRect frame;
    frame.SetFromRect(b);
    QvPointArray& g = group->DefiningPoints();
    g[0] = QvPoint(b.left, b.top);
    g[1] = QvPoint(b.right, b.top);
    g[2] = QvPoint(b.right, b.bottom);
    g[3] = QvPoint(b.left, b.bottom);
    for (int i = 0; i < 4; ++i)
        group->DisplayPoints()[i] = g[i];

    UndoManager().Clear();
    // A drag under way goes on with the group: its members' states from
    // before would be put back into the group's thousandths as page points.
    m_pendingEdit.clear();
    const double width = std::fabs(g[1].x - g[0].x);
    const double height = std::fabs(g[3].y - g[0].y);
    const std::vector<QvFigure*> members = m_selection;
    for (QvFigure* f : members) {
        std::unique_ptr<QvFigure> member = m_figures.Take(f);
        QvPointArray& p = f->DefiningPoints();
        QvPointArray& d = f->DisplayPoints();
        for (int i = 0; i < p.GetSize(); ++i) {
            p[i] = QvPoint((p[i].x - g[0].x) / width * QvFigGroup::FrameUnits,
                           (p[i].y - g[0].y) / height * QvFigGroup::FrameUnits);
            if (i < d.GetSize())
                d[i] = frame.FrameToDocument(p[i]);
        }
        group->MemberList().Add(std::move(member));
        f->SetGroupNesting(f->GetGroupNesting() + 1);
        ForgetSnapReference(f);
    }
    m_selection.clear();
    // The members left the list for the group: the caches start afresh.
    m_figures.Add(std::move(made));
    RebuildPointCaches();
    SetModifiedFlag();
    m_selection.push_back(group);
    ResetShownStyle();
    UpdateAllViews(nullptr);
}

void Lumbrel2Doc::UngroupSelection() {
    // Only a real group has members to give back; other figures that call
    // themselves groups are left whole.
    auto* group = GetSelectedCount() == 1 ? dynamic_cast<QvFigGroup*>(GetFirstSelected()) : nullptr;
    if (group && group->IsGroup() && group->TakesApart()) {
        UndoManager().Clear();
        m_selection.clear();
        group->MapToFrame(NullFrame);
        for (std::unique_ptr<QvFigure>& member : group->MemberList().TakeAll()) {
            QvFigure* f = member.get();
            QvPointArray& p = f->DefiningPoints();
            const QvPointArray& d = f->DisplayPoints();
            for (int i = 0; i < std::min(p.GetSize(), d.GetSize()); ++i)
                p[i] = d[i];
            f->MapToFrame(NullFrame);
            f->BuildFromPoints();
            f->SetGroupNesting(f->GetGroupNesting() - 1);
            m_figures.Add(std::move(member));
            m_selection.push_back(f);
            ForgetSnapReference(f);
        }
        std::unique_ptr<QvFigure> gone = m_figures.Take(group);
        ForgetFigure(group);
    }
    ResetShownStyle();
    RebuildPointCaches();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void Lumbrel2Doc::OnEditGroup() {
    GroupSelection();
}

void Lumbrel2Doc::OnUpdateEditGroup(CCmdUI* ui) {
    ui->Enable(GetSelectedCount() > 1);
}

void Lumbrel2Doc::OnEditUngroup() {
    UngroupSelection();
}

void Lumbrel2Doc::OnUpdateEditUngroup(CCmdUI* ui) {
    ui->Enable(GetSelectedCount() == 1);
}

// ---------------------------------------------------------------- z-order

namespace {
enum class Restack { Forward, Backward, Front, Back };

// The drawing order, as indices into `order`, once the selected figures
// moved, keeping their order among themselves.  To the front or back they
// go as one block, above or below every other figure.  A step forward (or
// back) moves each selected figure past the unselected figure next to it,
// walked from the front (or back) so that neighbours never pass each
// other; one with only selected figures or nothing beyond it stays.
std::vector<size_t> Restacked(const std::vector<QvFigure*>& order,
                              const std::vector<QvFigure*>& selection, Restack how) {
    const std::unordered_set<const QvFigure*> chosen(selection.begin(), selection.end());
    std::vector<size_t> result(order.size());
    std::iota(result.begin(), result.end(), size_t(0));
    const auto isChosen = [&](size_t i) { return chosen.contains(order[result[i]]); };
    if (how == Restack::Forward || how == Restack::Backward) {
        const bool forward = how == Restack::Forward;
        const size_t n = result.size();
        for (size_t k = 1; k < n; ++k) {
            // The figure and the one beyond it, front pair first going
            // forward, back pair first going back.
            const size_t i = forward ? n - 1 - k : k;
            const size_t beyond = forward ? i + 1 : i - 1;
            if (isChosen(i) && !isChosen(beyond))
                std::swap(result[i], result[beyond]);
        }
        return result;
    }
    std::vector<size_t> block, others;
    for (size_t i : result)
        (chosen.contains(order[i]) ? block : others).push_back(i);
    result = how == Restack::Front ? others : block;
    const std::vector<size_t>& rest = how == Restack::Front ? block : others;
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}
} // namespace

void Lumbrel2Doc::RestackSelection(int how) {
    const std::vector<size_t> order = Restacked(m_figures.View(), m_selection, Restack(how));
    std::vector<std::unique_ptr<QvFigure>> all = m_figures.TakeAll();
    for (size_t i : order)
        m_figures.Add(std::move(all[i]));
    // The snap search meets the figures in drawing order.
    RebuildPointCaches();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void Lumbrel2Doc::OnBringForward() {
    RestackSelection(int(Restack::Forward));
}

void Lumbrel2Doc::OnSendBackward() {
    RestackSelection(int(Restack::Backward));
}

void Lumbrel2Doc::OnBringToFront() {
    RestackSelection(int(Restack::Front));
}

void Lumbrel2Doc::OnSendToBack() {
    RestackSelection(int(Restack::Back));
}

// ------------------------------------------------------------- reflection

QvGRLine Lumbrel2Doc::ReflectionMirror(UINT id, const CRect& b) {
    const CPoint c((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    // A mirror of no length would turn the figures about a point: a
    // selection with no width or height still gets a mirror one unit long.
    const int m = std::max({b.right - b.left, b.bottom - b.top, 1});
    const int left = b.right > b.left ? b.left : c.x - 1;
    const int right = b.right > b.left ? b.right : c.x + 1;
    const int top = b.bottom > b.top ? b.top : c.y - 1;
    const int bottom = b.bottom > b.top ? b.bottom : c.y + 1;
    switch (id) {
    case ID_EDIT_REFLECT_HORIZONTAL:
        return QvGRLine(QvPoint(left, c.y), QvPoint(right, c.y));
    case ID_EDIT_REFLECT_VERTICAL:
        return QvGRLine(QvPoint(c.x, top), QvPoint(c.x, bottom));
    case ID_EDIT_REFLECT_Y_EQUALS_X:
        return QvGRLine(QvPoint(c.x - m, c.y - m), QvPoint(c.x + m, c.y + m));
    default: // y = -x
        return QvGRLine(QvPoint(c.x - m, c.y + m), QvPoint(c.x + m, c.y - m));
    }
}

void Lumbrel2Doc::OnEditReflect(UINT id) {
    if (m_selection.empty())
        return;
    ReflectSelection(ReflectionMirror(id, GetSelectionBounds()));
    RecordReflect();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void Lumbrel2Doc::OnUpdateEditReflect(CCmdUI* ui) {
    ui->Enable(!m_selection.empty());
}
