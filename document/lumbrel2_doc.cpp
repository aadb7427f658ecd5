/*
 * The drawing document's core: it owns the figure list, keeps the selection and the other raw
 * references into it, and sets up and tears down a drawing. Figures come in through AddFigure or
 * PutBackFigure, which map each one to the null frame, build it and add it to the snap engine.
 * TakeFigure hands a figure out to its caller, and ForgetFigure then drops every pointer the
 * document still holds to it. The drawing and selection rectangles are unions of normalised figure
 * rectangles. DeleteContents clears the references first, then the undo history and snap caches,
 * and only then the figure list.
 */
#include "document/lumbrel2_doc.h"

#include "document/undo_manager.h"
#include "figures/fig_angle_mark.h"
#include "figures/figure.h"
#include "geometry/gr_rect.h"
#include "platform/command_ids.h"
#include "settings/settings.h"

#include <algorithm>

// In the command map below, each drawing tool has a one-id range routed to OnSelectTool, which
// gets the id; the angle mark and gallery tools have their own update handlers.
IMPLEMENT_DYNAMIC(Lumbrel2Doc, CDocument)

BEGIN_COMMAND_MAP(Lumbrel2Doc, CDocument)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
// Selection, editing, tools and formats.
ON_COMMAND_RANGE(ID_DRAW_SELECT, ID_DRAW_SELECT, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_SELECT, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_LINE, ID_DRAW_LINE, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_LINE, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ARROW_LINE, ID_DRAW_ARROW_LINE, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ARROW_LINE, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_CIRCLE_4C, ID_DRAW_CIRCLE_4C, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_CIRCLE_4C, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_CIRCLE_CR, ID_DRAW_CIRCLE_CR, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_CIRCLE_CR, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_CIRCLE_3P, ID_DRAW_CIRCLE_3P, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_CIRCLE_3P, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_CIRCLE_D, ID_DRAW_CIRCLE_D, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_CIRCLE_D, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_RECTANGLE, ID_DRAW_RECTANGLE, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_RECTANGLE, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ROUND_RECT, ID_DRAW_ROUND_RECT, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ROUND_RECT, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_POINT, ID_DRAW_POINT, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_POINT, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_SMOOTH_LINE, ID_DRAW_SMOOTH_LINE, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_SMOOTH_LINE, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_POLYGON, ID_DRAW_POLYGON, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_POLYGON, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_BEZIER, ID_DRAW_BEZIER, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_BEZIER, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ELLIPSE_4C, ID_DRAW_ELLIPSE_4C, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ELLIPSE_4C, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ELLIPSE_AP, ID_DRAW_ELLIPSE_AP, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ELLIPSE_AP, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ELLIPSE_FP, ID_DRAW_ELLIPSE_FP, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ELLIPSE_FP, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ELLIPSE_4P, ID_DRAW_ELLIPSE_4P, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ELLIPSE_4P, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ARC_C2P, ID_DRAW_ARC_C2P, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ARC_C2P, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ARC_3P, ID_DRAW_ARC_3P, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ARC_3P, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ARC_4P, ID_DRAW_ARC_4P, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ARC_4P, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_ANGLE_MARK, ID_DRAW_ANGLE_MARK, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_ANGLE_MARK, OnUpdateAngleMarkTool)
ON_COMMAND_RANGE(ID_DRAW_TEXT, ID_DRAW_TEXT, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_TEXT, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_EQUATION, ID_DRAW_EQUATION, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_EQUATION, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_TRIANGLE, ID_DRAW_TRIANGLE, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_TRIANGLE, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_GRID_DOT, ID_DRAW_GRID_DOT, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_GRID_DOT, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_GALLERY_FIGURE, ID_DRAW_GALLERY_FIGURE, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_GALLERY_FIGURE, OnUpdateGalleryTool)
ON_COMMAND(ID_SELECT_GALLERY_FIGURE, OnSelectGalleryFigure)
ON_COMMAND_RANGE(ID_LINE_DOT, ID_LINE_DOT, OnFormatLineStyle)
ON_COMMAND_RANGE(ID_LINE_DASH, ID_LINE_SOLID6, OnFormatLineStyle)
ON_COMMAND_RANGE(ID_FILL_NONE, ID_FILL_DIAMOND, OnFormatFillStyle)
ON_COMMAND(ID_FORMAT_LINE_COLOUR, OnFormatLineColour)
ON_COMMAND(ID_FORMAT_FILL_COLOUR, OnFormatFillColour)
ON_COMMAND_RANGE(ID_LEVEL_NONE, ID_LEVEL_NONE, OnDrawingLevel)
ON_UPDATE_COMMAND_UI(ID_LEVEL_NONE, OnUpdateDrawingLevel)
ON_COMMAND_RANGE(ID_LEVEL_GRID_POINTS, ID_LEVEL_GRID_POINTS, OnDrawingLevel)
ON_UPDATE_COMMAND_UI(ID_LEVEL_GRID_POINTS, OnUpdateDrawingLevel)
ON_COMMAND_RANGE(ID_LEVEL_CUTOFF, ID_LEVEL_CUTOFF, OnDrawingLevel)
ON_UPDATE_COMMAND_UI(ID_LEVEL_CUTOFF, OnUpdateDrawingLevel)
ON_COMMAND_RANGE(ID_LEVEL_UNLIMITED, ID_LEVEL_UNLIMITED, OnDrawingLevel)
ON_UPDATE_COMMAND_UI(ID_LEVEL_UNLIMITED, OnUpdateDrawingLevel)
ON_COMMAND(ID_TOOLS_GRID, OnToolsGrid)
ON_COMMAND(ID_WEB_SAVE_ALL, OnSaveAll)
ON_COMMAND(ID_WEB_SAVE_SECTION, OnSaveSection)
ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
ON_COMMAND(ID_EDIT_GROUP, OnEditGroup)
ON_UPDATE_COMMAND_UI(ID_EDIT_GROUP, OnUpdateEditGroup)
ON_COMMAND(ID_EDIT_UNGROUP, OnEditUngroup)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNGROUP, OnUpdateEditUngroup)
ON_COMMAND(ID_ROTATE_15_CLOCKWISE, OnRotate15Clockwise)
ON_COMMAND(ID_ROTATE_15_COUNTERCLOCKWISE, OnRotate15CounterClockwise)
ON_COMMAND(ID_ROTATE_1_CLOCKWISE, OnRotate1Clockwise)
ON_COMMAND(ID_ROTATE_1_COUNTERCLOCKWISE, OnRotate1CounterClockwise)
ON_COMMAND(ID_BRING_FORWARD, OnBringForward)
ON_COMMAND(ID_BRING_TO_FRONT, OnBringToFront)
ON_COMMAND(ID_SEND_BACKWARD, OnSendBackward)
ON_COMMAND(ID_SEND_TO_BACK, OnSendToBack)
ON_COMMAND_RANGE(ID_EDIT_REFLECT_HORIZONTAL, ID_EDIT_REFLECT_Y_EQUALS_X, OnEditReflect)
ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_REFLECT_HORIZONTAL, ID_EDIT_REFLECT_Y_EQUALS_X,
                           OnUpdateEditReflect)
ON_COMMAND_RANGE(ID_EDIT_REFLECT_Y_EQUALS_MINUS_X, ID_EDIT_REFLECT_Y_EQUALS_MINUS_X, OnEditReflect)
ON_UPDATE_COMMAND_UI(ID_EDIT_REFLECT_Y_EQUALS_MINUS_X, OnUpdateEditReflect)
// Nudges, the special tools, Save To Gallery and the preferences.
ON_COMMAND_RANGE(ID_NUDGE_UP, ID_NUDGE_RIGHT, OnNudge)
ON_COMMAND_RANGE(ID_NUDGE_RIGHT_LARGE, ID_NUDGE_LEFT_SMALL, OnNudge)
ON_UPDATE_COMMAND_UI_RANGE(ID_ROTATE_15_CLOCKWISE, ID_ROTATE_1_COUNTERCLOCKWISE,
                           OnUpdateNeedsSelection)
ON_COMMAND_RANGE(ID_DRAW_GRAPH, ID_DRAW_VENN3, OnSelectTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_DRAW_GRAPH, ID_DRAW_VENN3, OnUpdateSelectTool)
ON_COMMAND_RANGE(ID_DRAW_NUMBER_LINE, ID_DRAW_NUMBER_LINE, OnSelectTool)
ON_UPDATE_COMMAND_UI(ID_DRAW_NUMBER_LINE, OnUpdateSelectTool)
ON_COMMAND(ID_FILE_SAVE_TO_GALLERY, OnFileSaveToGallery)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_TO_GALLERY, OnUpdateNeedsSelection)
ON_COMMAND_RANGE(ID_PREF_DECIMAL_POINT, ID_PREF_VECTORS, OnPreferences)
ON_COMMAND_RANGE(ID_PREF_GRAPH, ID_PREF_GRAPH, OnPreferences)
ON_COMMAND(ID_PREF_STATISTICS, OnStatisticsOptions)
ON_COMMAND(ID_WRITE_DEF_FILE, OnWriteDefFile)
// Clipboard.
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_EDIT_DUPLICATE, OnEditDuplicate)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_COMMAND_MAP()

namespace {
// The rectangle is taken by value, so the caller's copy is unchanged; for example (0, 100, 50, 0)
// comes back as (0, 0, 50, 100).
CRect Normalized(CRect r) {
    r.NormalizeRect();
    return r;
}

// The union of rectOf(f) over the figures, each normalised first (bounds
// come in y-up, and a union would take them for empty); `none` without
// figures.
template <class RectOf>
CRect UnionOf(const std::vector<QvFigure*>& figures, RectOf rectOf, const CRect& none) {
    // Callers choose what "nothing" looks like: (0, 0, 0, 0) for an empty drawing, kNoSelection
    // for an empty selection.
    if (figures.empty())
        return none;
    // The union starts from the first figure's own rectangle, so a single figure gives exactly its
    // rectangle. For example, (0, 100, 50, 0) and (40, 20, 90, 10) normalise to (0, 0, 50, 100)
    // and (40, 10, 90, 20), and their union is (0, 0, 90, 100).
    CRect all = Normalized(rectOf(figures.front()));
    for (size_t i = 1; i < figures.size(); ++i)
        all.UnionRect(all, Normalized(rectOf(figures[i])));
    return all;
}

// Adapters that let UnionOf take either the bounds or the ink of a figure.
CRect BoundsOf(QvFigure* f) {
    return f->GetBoundRect();
}

CRect InkOf(QvFigure* f) {
    return f->GetInkRect();
}

// What selection unions return with nothing selected; its left of -1 sets it apart from the empty
// drawing's (0, 0, 0, 0).
const CRect kNoSelection(-1, 0, 0, 0);
} // namespace

// The undo manager is created with UndoLevels and UndoTrimCount, so it exists before anything can
// record into it.
Lumbrel2Doc::Lumbrel2Doc()
    : m_pUndoManager(std::make_unique<QvUndoManager>(UndoLevels, UndoTrimCount)) {
    ClearSnapReferences();
    m_nSnapWork1 = 0;

    // The shown style starts as the current line and fill settings.
    ResetShownStyle();
    QvSettings& s = TheSettings();
    // The grid takes its spacing, isometric flag and visibility from the grid-point defaults; a
    // nonzero value counts as on.
    m_grid.SetSpacing(s.m_GridPointsDefaults.Size.GetValue());
    m_grid.SetIsometric(s.m_GridPointsDefaults.Isometric.GetValue() != 0);
    m_grid.SetShown(s.m_GridPointsDefaults.ShowGrid.GetValue() != 0);
    // The galleries are read when first asked for, not with every new
    // drawing: a folder of many galleries would hold up the first window.
    FollowGalleryLocation();
    // This copies the "Stat" choices into the program-wide values, so every new document applies
    // them again.
    ApplyStatisticsOptions();
}

// Runs the same ordered teardown as DeleteContents, so the history and caches let go of their
// figure pointers before the list frees the figures.
Lumbrel2Doc::~Lumbrel2Doc() {
    DeleteContents();
}

// ------------------------------------------------------------- figure list

void Lumbrel2Doc::AddFigure(QvFigure* figure) {
    // A null figure is ignored, and the drawing is not marked modified.
    if (!figure)
        return;
    // From here the list owns the figure; the raw pointer stays valid for the calls below.
    m_figures.Add(std::unique_ptr<QvFigure>(figure));
    // Only the new figure's records are made; the others stay as they are.
    figure->MapToFrame(NullFrame);
    figure->BuildFromPoints();
    m_snap.Add(figure);
    // Any cache rebuild that was asked for happens now, before a view reads the caches.
    EnsurePointCaches();
    SetModifiedFlag();
}

QvFigure* Lumbrel2Doc::GetFigure(int i) const {
    // The index is checked before the cast to size_t, so a negative index returns null instead of
    // wrapping to a huge index.
    if (i < 0 || i >= GetFigureCount())
        return nullptr;
    return m_figures[size_t(i)];
}

bool Lumbrel2Doc::ContainsFigure(const QvFigure* figure) const {
    // IsOrContains makes a figure inside a group count as present.
    return std::any_of(m_figures.begin(), m_figures.end(),
                       [figure](const QvFigure* f) { return f->IsOrContains(figure); });
}

// Sums each figure's part count and subtracts one: parts of 3 and 2 give 4, and an empty drawing
// gives -1.
int Lumbrel2Doc::GetTotalPartCount() const {
    int total = 0;
    for (const QvFigure* f : m_figures)
        total += f->GetPartCount();
    return total - 1;
}

CRect Lumbrel2Doc::GetDrawingBounds() const {
    return UnionOf(m_figures.View(), BoundsOf, CRect(0, 0, 0, 0));
}

CRect Lumbrel2Doc::GetDrawingInk() const {
    return UnionOf(m_figures.View(), InkOf, CRect(0, 0, 0, 0));
}

bool Lumbrel2Doc::CanCreateFigureForTool(int toolId) const {
    // The gallery tool can draw only while the gallery browser has a figure chosen; every other
    // tool is decided by QvFigure.
    if (toolId == GalleryFigureToolId)
        return m_galleries.HasSelectedFigure();
    return QvFigure::CanCreateForTool(toolId);
}

std::unique_ptr<QvFigure> Lumbrel2Doc::CreateFigureForTool(int toolId) {
    // The gallery tool draws a copy of the figure chosen in the browser.
    if (toolId == GalleryFigureToolId)
        return m_galleries.CreateSelectedFigure();
    return QvFigure::CreateForTool(toolId);
}

void Lumbrel2Doc::DrawGrid(CDC* dc, int left, int top, int right, int bottom) {
    m_grid.Draw(dc, left, top, right, bottom);
}

bool Lumbrel2Doc::FigureStands(const QvFigure* figure) {
    // Null never stands. An angle mark must first still have its two lines; after that,
    // QvFigureStands decides.
    if (!figure)
        return false;
    if (figure->GetToolId() == AngleMarkToolId && !AngleMarkLinesPresent(figure))
        return false;
    return QvFigureStands(*figure);
}

// A mark refers only to figures of its own list, and a figure deleted from
// the drawing takes its marks with it, so the figures it names are alive.
bool Lumbrel2Doc::AngleMarkLinesPresent(const QvFigure* mark) {
    // A figure with the angle-mark tool id that is not a QvFigAngleMark counts as having no lines.
    const auto* m = dynamic_cast<const QvFigAngleMark*>(mark);
    if (!m)
        return false;
    const QvEditDataAngle& d = *m->AngleData();
    // Both lines must be set, neither may be the mark itself, and neither may be deleted.
    return d.m_pFirst && d.m_pSecond && d.m_pFirst != mark && d.m_pSecond != mark &&
           !d.m_pFirst->IsDeleted() && !d.m_pSecond->IsDeleted();
}

void Lumbrel2Doc::ResetShownStyle() {
    QvSettings& s = TheSettings();
    s.m_nShownLineStyle = s.m_CurLineType.GetValue();
    // The colour settings are cast to int for the shown-style fields.
    s.m_nShownLineColor = int(s.m_CurLineColor.GetValue());
    s.m_nShownFillStyle = s.m_CurFillType.GetValue();
    s.m_nShownFillColor = int(s.m_CurFillColor.GetValue());
}

// Must run whenever a figure leaves the list; otherwise the selection, the snap engine, the
// last-created pointer, the snap references or a pending edit would keep a dangling pointer.
// std::erase removes every occurrence from the selection.
void Lumbrel2Doc::ForgetFigure(const QvFigure* figure) {
    std::erase(m_selection, figure);
    m_snap.Remove(figure);
    if (QvFigAngleMark::SnappedFigure() == figure)
        QvFigAngleMark::SetSnappedFigure(nullptr);
    if (m_pLastCreated == figure)
        m_pLastCreated = nullptr;
    // Each snap figure is dropped together with its highlight reference, so a highlight never
    // names a figure that is gone.
    if (m_pSnapFigure1 == figure) {
        m_pSnapFigure1 = nullptr;
        m_pSnapRef1 = nullptr;
    }
    if (m_pSnapFigure2 == figure) {
        m_pSnapFigure2 = nullptr;
        m_pSnapRef2 = nullptr;
    }
    // Dropping its pending state keeps a later revert or record from touching the figure.
    std::erase_if(m_pendingEdit, [figure](const PendingEdit& p) { return p.figure == figure; });
}

void Lumbrel2Doc::ClearSnapReferences() {
    m_pSnapFigure1 = m_pSnapFigure2 = nullptr;
    m_pSnapRef1 = m_pSnapRef2 = nullptr;
}

std::unique_ptr<QvFigure> Lumbrel2Doc::TakeFigure(QvFigure* figure) {
    // The list gives null when the figure is not in it; in that case ForgetFigure is skipped and
    // ownership is not passed.
    std::unique_ptr<QvFigure> taken = m_figures.Take(figure);
    if (taken)
        ForgetFigure(figure);
    return taken;
}

// Unlike AddFigure, this neither runs EnsurePointCaches nor marks the drawing modified, and the
// figure goes back on top rather than to its old place in the stacking order.
void Lumbrel2Doc::PutBackFigure(std::unique_ptr<QvFigure> figure) {
    if (!figure)
        return;
    QvFigure* f = m_figures.Add(std::move(figure));
    f->MapToFrame(NullFrame);
    f->BuildFromPoints();
    m_snap.Add(f);
}

// -------------------------------------------------------------- selection

QvFigure* Lumbrel2Doc::GetSelected(int i) const {
    if (i < 0 || i >= GetSelectedCount())
        return nullptr;
    return m_selection[size_t(i)];
}

QvFigure* Lumbrel2Doc::GetFirstSelected() const {
    return m_selection.empty() ? nullptr : m_selection.front();
}

QvPoint Lumbrel2Doc::GetFirstSelectedPoint() const {
    QvFigure* f = GetFirstSelected();
    // With no selection, or a first figure without defining points, the result is a default
    // QvPoint.
    if (!f || f->DefiningPoints().GetSize() == 0)
        return QvPoint();
    return f->DefiningPoints()[0];
}

int Lumbrel2Doc::FindSelectedDefiningPoint(QvPoint& pt) const {
    // Only a selection of exactly one figure is searched; FindDefiningPoint may move `pt` onto the
    // point it finds.
    if (GetSelectedCount() != 1)
        return -1;
    return m_selection.front()->FindDefiningPoint(pt);
}

CRect Lumbrel2Doc::GetSelectionBounds() const {
    return UnionOf(m_selection, BoundsOf, kNoSelection);
}

CRect Lumbrel2Doc::GetMovedInk() const {
    // A mark left behind is drawn afresh from the figures it marks.
    std::vector<QvFigure*> moved = m_selection;
    const std::vector<QvFigure*> marks = MarksOf(m_selection);
    moved.insert(moved.end(), marks.begin(), marks.end());
    return UnionOf(moved, InkOf, kNoSelection);
}

bool Lumbrel2Doc::IsSelected(const QvFigure* figure) const {
    return std::find(m_selection.begin(), m_selection.end(), figure) != m_selection.end();
}

// -------------------------------------------------------------- framework

void Lumbrel2Doc::DeleteContents() {
    // The references are cleared first, because the steps below free figures.
    m_selection.clear();
    m_pLastCreated = nullptr;
    ClearSnapReferences();
    m_pendingEdit.clear();
    QvFigAngleMark::SetSnappedFigure(nullptr);
    // The history names the figures about to go, and frees those it holds.
    m_pUndoManager->Clear();
    m_snap.Clear();
    // The list goes last, once nothing else points into it.
    m_figures.Clear();
    // The editor state's figure clipboard stays: it is how figures go from
    // one drawing to another.
    CDocument::DeleteContents();
}

// Adds nothing to the framework's new-document step.
BOOL Lumbrel2Doc::OnNewDocument() {
    return CDocument::OnNewDocument();
}
