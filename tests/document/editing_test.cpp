// Selecting, the edits on the selection, the tool and format commands and
// the background grid's dots.
#include "common/test_support.h"
#include "document/undo_manager.h"
#include "document_test_support.h"
#include "figures/fig_group.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "shell/lumbrel2_app.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Fixture for the editing tests. The profile member is built with the fixture, so it exists before
// SetUp changes any setting; the document is made fresh in SetUp, so no figure, selection or undo
// level carries over between tests.
class EditingTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The base SetUp runs first so the known line and fill style is in place. The level goes
        // to 0 afterwards, and the tool test in FormatTest later expects MADLevel() to reach 3.
        TheSettings().m_MADLevel.SetValue(0);
        // A plain document for EditingTest; FormatTest replaces it with a RecordingDoc after this
        // runs.
        doc = std::make_unique<Lumbrel2Doc>();
    }
    // Returns the same pointer it was given so a test can keep it and compare it with Figures() or
    // Selection() later.
    QvFigure* Add(QvFigure* f) {
        doc->AddFigure(f);
        return f;
    }
    // Works like SelectFigures in the support header but on this fixture's document. Clearing
    // comes first, so an empty list leaves nothing selected, and EndSelectionChange comes last, as
    // when a selecting operation ends.
    void Select(std::initializer_list<QvFigure*> figures) {
        doc->ClearSelection();
        for (QvFigure* f : figures)
            doc->AddToSelection(f);
        doc->EndSelectionChange(nullptr);
    }
    // Checks x and y each within tol; the default 1e-6 absorbs rounding from turns and
    // reflections.
    static void ExpectNear(QvPoint a, QvPoint b, double tol = 1e-6) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
    }

    TempProfile profile;
    std::unique_ptr<Lumbrel2Doc> doc;
};

// The three circles coincide, and (12000, 10000) lies on all three outlines: centre x 10000 plus
// radius 2000.
TEST_F(EditingTest, RepeatedClicksStepDownThroughStackedFigures) {
    QvFigure* bottom = Add(MakeCircle(QvPoint(10000, 10000), 2000));
    QvFigure* middle = Add(MakeCircle(QvPoint(10000, 10000), 2000));
    QvFigure* top = Add(MakeCircle(QvPoint(10000, 10000), 2000));
    // The last figure added is on top, so the first click takes it. The fourth click stays on the
    // bottom figure rather than wrapping round to the top.
    const QvFigure* expected[] = {top, middle, bottom, bottom};
    for (const QvFigure* f : expected) {
        doc->SelectAtPoint(12000, 10000);
        ASSERT_EQ(doc->GetSelectedCount(), 1);
        EXPECT_EQ(doc->GetFirstSelected(), f);
    }
    // One unit away starts again at the top.
    doc->SelectAtPoint(12001, 10000);
    EXPECT_EQ(doc->GetFirstSelected(), top);
    // Nothing there: nothing selected.
    doc->SelectAtPoint(20000, 20000);
    EXPECT_EQ(doc->GetSelectedCount(), 0);
}

// Line a runs along y 1000 from x 1000 to 3000. A toggle at (2000, 1050), 50 units off the line,
// still hits a and removes it, while b stays selected.
TEST_F(EditingTest, ToggleRubberBandAndSelectAll) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    QvFigure* b = Add(MakeLine(QvPoint(5000, 5000), QvPoint(7000, 5000)));
    doc->ToggleSelectionAtPoint(2000, 1000);
    doc->ToggleSelectionAtPoint(6000, 5000);
    EXPECT_EQ(doc->Selection(), (std::vector<QvFigure*>{a, b}));
    doc->ToggleSelectionAtPoint(2000, 1050);
    EXPECT_EQ(doc->Selection(), (std::vector<QvFigure*>{b}));

    struct Band {
        CRect rect;
        size_t count;
    };
    // The counts flip at single-unit steps on both sides: the right edge at 2962 selects and 2961
    // does not, and the left edge at 1040 selects and 1041 does not. These pin the exact boundary,
    // and a band that holds only part of the line selects nothing.
    const Band bands[] = {
        {CRect(900, 900, 3100, 1100), 1},  // around the first line
        {CRect(1040, 960, 2962, 1040), 1}, // just inside, with the 40 units of slack
        {CRect(1040, 960, 2961, 1040), 0}, // a corner on the right edge is outside
        {CRect(1041, 960, 2962, 1040), 0}, // the start one unit outside
        {CRect(0, 0, 10000, 10000), 2},
    };
    // Each SelectInRect replaces the selection rather than adding to it: the expected counts 1, 1,
    // 0, 0, 2 would otherwise only grow.
    for (const Band& band : bands) {
        doc->SelectInRect(band.rect);
        EXPECT_EQ(size_t(doc->GetSelectedCount()), band.count)
            << band.rect.left << "," << band.rect.top << "," << band.rect.right;
    }
    doc->ClearSelection();
    // Select All gives the figures in stacking order, bottom first, whatever was selected before.
    doc->OnEditSelectAll();
    EXPECT_EQ(doc->Selection(), (std::vector<QvFigure*>{a, b}));
}

// Undo puts the deleted figures above the one that stayed, keeping their own order, so the stack
// becomes c, a, b rather than a, b, c.
TEST_F(EditingTest, DeletedFiguresComeBackOnTop) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    QvFigure* b = Add(MakeLine(QvPoint(1000, 2000), QvPoint(3000, 2000)));
    QvFigure* c = Add(MakeLine(QvPoint(1000, 3000), QvPoint(3000, 3000)));
    Select({a, b});
    doc->DeleteSelection();
    EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{c}));
    doc->OnEditUndo();
    EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{c, a, b}));
    doc->OnEditRedo();
    EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{c}));
}

// The two offsets add to (1000, 200), and only RecordMove turns the whole drag into a single undo
// level.
TEST_F(EditingTest, MovesAndGripDragsAreOneUndoLevelEach) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    Select({line});
    doc->OffsetSelection(QvVector(500, 0));
    doc->OffsetSelection(QvVector(500, 200));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 0); // the drag records nothing
    doc->RecordMove();
    // The moved line is hit where it now is.
    EXPECT_TRUE(line->HitTest(QvPoint(3000, 1200), 1.0));

    Select({line});
    // Handle 1 is the line's second defining point. That end was at (4000, 1200) after the move;
    // it is dragged to (6000, 6000), and RecordResize makes this the second level.
    doc->MoveHandleOfSelected(1, QvPoint(6000, 6000), CPoint(6000, 6000), {});
    doc->RecordResize();
    ExpectNear(line->DefiningPoints()[1], QvPoint(6000, 6000));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 2);

    // Undo goes back one level at a time: the first restores the dragged end, and the second takes
    // away the whole move.
    doc->OnEditUndo();
    ExpectNear(line->DefiningPoints()[1], QvPoint(4000, 1200));
    doc->OnEditUndo();
    ExpectNear(line->DefiningPoints()[0], QvPoint(1000, 1000));
    ExpectNear(line->DefiningPoints()[1], QvPoint(3000, 1000));
    EXPECT_TRUE(line->HitTest(QvPoint(2000, 1000), 1.0));
    doc->OnEditRedo();
    // Redo applies the move again, so the first point is (1000 + 1000, 1000 + 200).
    ExpectNear(line->DefiningPoints()[0], QvPoint(2000, 1200));
}

// The line starts horizontal, so after one 15-degree turn the angle of its direction vector is 15
// degrees. Eight turns, four each way, must return every point within 1e-6 and leave the rotation
// centre where it was.
TEST_F(EditingTest, RotatingFourTimesEachWayComesBack) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    QvFigure* circle = Add(MakeCircle(QvPoint(5000, 3000), 1000));
    Select({line, circle});
    const QvPoint centre = doc->GetRotationCentre();
    doc->OnRotate15CounterClockwise();
    // The line turned about the selection's centre by 15 degrees.
    QvVector v = line->DefiningPoints()[1] - line->DefiningPoints()[0];
    EXPECT_NEAR(std::atan2(v.y, v.x) * 180.0 / M_PI, 15.0, 1e-6);
    for (int i = 0; i < 3; ++i)
        doc->OnRotate15CounterClockwise();
    for (int i = 0; i < 4; ++i)
        doc->OnRotate15Clockwise();
    ExpectNear(line->DefiningPoints()[0], QvPoint(1000, 1000), 1e-6);
    ExpectNear(line->DefiningPoints()[1], QvPoint(3000, 1000), 1e-6);
    ExpectNear(circle->DefiningPoints()[0], QvPoint(5000, 3000), 1e-6);
    ExpectNear(doc->GetRotationCentre(), centre);
    // Turns one after another are one undo step.
    EXPECT_EQ(doc->UndoManager().GetLevel(), 1);
}

// A turn is an undo step of its own: after a nudge or a reflection, Undo
// takes back the turn alone and Redo brings it back exactly; turns one
// after another are one step; a turn during a drag goes with the drag.
TEST_F(EditingTest, ATurnIsAnUndoStepOfItsOwn) {
    // Compares coordinates exactly, not within a tolerance, so Undo and Redo must give back the
    // very same numbers.
    const auto same = [](const QvFigure* f, const QvPointArray& points) {
        const QvPointArray& p = f->DefiningPoints();
        bool equal = p.GetSize() == points.GetSize();
        for (int i = 0; equal && i < p.GetSize(); ++i)
            equal = p[i].x == points[i].x && p[i].y == points[i].y;
        return equal;
    };
    // Each case runs one edit command and then `turns` counter-clockwise turns, and expects two
    // undo levels: one for the edit and one for all the turns.
    struct Case {
        const char* what;
        std::function<void()> edit;
        int turns;
    } cases[] = {
        {"a nudge, then a turn", [&] { ASSERT_TRUE(doc->OnCmdMsg(ID_NUDGE_RIGHT_LARGE)); }, 1},
        {"a reflection, then a turn",
         [&] { ASSERT_TRUE(doc->OnCmdMsg(ID_EDIT_REFLECT_Y_EQUALS_X)); }, 1},
        {"a nudge, then six turns", [&] { ASSERT_TRUE(doc->OnCmdMsg(ID_NUDGE_LEFT_SMALL)); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects exactly two levels afterwards, so it relies on DeleteContents leaving
        // no undo levels from the case before.
        doc->DeleteContents();
        QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 2000)));
        Select({line});
        const QvPointArray start = line->DefiningPoints();
        c.edit();
        const QvPointArray edited = line->DefiningPoints();
        // The saved bytes cover the whole document, so the comparison also catches changes that
        // the defining points do not show.
        const QByteArray editedFile = Save(*doc);
        for (int i = 0; i < c.turns; ++i)
            ASSERT_TRUE(doc->OnCmdMsg(ID_ROTATE_15_COUNTERCLOCKWISE));
        const QvPointArray turned = line->DefiningPoints();
        const QByteArray turnedFile = Save(*doc);
        // This makes sure the turns changed the line; without it the undo checks below could pass
        // while nothing happened.
        ASSERT_FALSE(same(line, edited));
        EXPECT_EQ(doc->UndoManager().GetLevel(), 2);

        // From here, two undos reach the starting points and two redos return to the turned line,
        // in that order.
        doc->OnEditUndo(); // the turns alone
        EXPECT_TRUE(same(line, edited));
        EXPECT_TRUE(Save(*doc) == editedFile);
        doc->OnEditRedo();
        EXPECT_TRUE(same(line, turned));
        EXPECT_TRUE(Save(*doc) == turnedFile);
        doc->OnEditUndo();
        doc->OnEditUndo();
        EXPECT_TRUE(same(line, start));
        doc->OnEditRedo();
        EXPECT_TRUE(same(line, edited));
        doc->OnEditRedo();
        EXPECT_TRUE(same(line, turned));
        EXPECT_TRUE(Save(*doc) == turnedFile);
    }

    // Pressed while a drag is under way, the turn is part of the drag.
    doc->DeleteContents();
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 2000)));
    Select({line});
    const QvPointArray start = line->DefiningPoints();
    // A turn pressed between two offsets, before RecordMove, joins that drag: a single level takes
    // back the offset, the turn and the second offset together.
    doc->OffsetSelection(QvVector(500, 0));
    ASSERT_TRUE(doc->OnCmdMsg(ID_ROTATE_15_CLOCKWISE));
    doc->OffsetSelection(QvVector(0, 500));
    doc->RecordMove();
    const QvPointArray dragged = line->DefiningPoints();
    EXPECT_EQ(doc->UndoManager().GetLevel(), 1);
    doc->OnEditUndo();
    EXPECT_TRUE(same(line, start));
    doc->OnEditRedo();
    EXPECT_TRUE(same(line, dragged));
}

// Mirroring in y = x swaps the coordinates, so (1000, 2000) becomes (2000, 1000) and (3000, 2000)
// becomes (2000, 3000). The line then runs vertically through (2000, 2000), where the hit test
// checks it.
TEST_F(EditingTest, ReflectionIsUndoable) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 2000), QvPoint(3000, 2000)));
    Select({line});
    QvGRLine mirror(QvPoint(0, 0), QvPoint(1, 1)); // y = x
    doc->ReflectSelection(mirror);
    doc->RecordReflect();
    ExpectNear(line->DefiningPoints()[0], QvPoint(2000, 1000));
    EXPECT_TRUE(line->HitTest(QvPoint(2000, 2000), 1.0));
    doc->OnEditUndo();
    ExpectNear(line->DefiningPoints()[0], QvPoint(1000, 2000));

    // A single point mirrored in a line of no length stays a number.
    auto* dot = static_cast<DotFigure*>(Add(new DotFigure(QvPoint(500, 700))));
    Select({dot});
    // Both points of this mirror line are the same, so it has no direction. The dot's point must
    // still come out as (500, 700).
    QvGRLine none(QvPoint(500, 700), QvPoint(500, 700));
    doc->ReflectSelection(none);
    ExpectNear(dot->DefiningPoints()[0], QvPoint(500, 700));
}

TEST_F(EditingTest, ReflectCommandsMirrorTheSelectionThroughItsCentre) {
    // The line's bounds are grown alike on every side: the centre is
    // (2000, 2300).
    struct Case {
        UINT id;
        QvPoint a, b;
    };
    // Worked through the centre (2000, 2300): horizontal maps y to 4600 - y, and vertical maps x
    // to 4000 - x. y = x maps (1000, 2000) to (2000 + (2000 - 2300), 2300 + (1000 - 2000)) =
    // (1700, 1300). y = -x maps (1000, 2000) to (2000 + 300, 2300 + 1000) = (2300, 3300).
    const Case cases[] = {
        {ID_EDIT_REFLECT_HORIZONTAL, QvPoint(1000, 2600), QvPoint(3000, 2000)},
        {ID_EDIT_REFLECT_VERTICAL, QvPoint(3000, 2000), QvPoint(1000, 2600)},
        {ID_EDIT_REFLECT_Y_EQUALS_X, QvPoint(1700, 1300), QvPoint(2300, 3300)},
        {ID_EDIT_REFLECT_Y_EQUALS_MINUS_X, QvPoint(2300, 3300), QvPoint(1700, 1300)},
    };
    QvFigure* line = Add(MakeLine(QvPoint(1000, 2000), QvPoint(3000, 2600)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select({});
        // The same command's update handler must disable it with nothing selected and enable it
        // once the line is selected.
        CCmdUI ui(c.id);
        ASSERT_TRUE(doc->OnUpdateCmdMsg(ui));
        EXPECT_FALSE(ui.m_bEnabled);
        Select({line});
        ASSERT_TRUE(doc->OnUpdateCmdMsg(ui));
        EXPECT_TRUE(ui.m_bEnabled);
        ASSERT_TRUE(doc->OnCmdMsg(c.id));
        ExpectNear(line->DefiningPoints()[0], c.a);
        ExpectNear(line->DefiningPoints()[1], c.b);
        EXPECT_EQ(doc->UndoManager().GetLevel(), 1);
        // Each case is undone, back to level 0 and the exact starting point, so every case mirrors
        // the same original line.
        doc->OnEditUndo();
        EXPECT_EQ(line->DefiningPoints()[0], QvPoint(1000, 2000));
        EXPECT_EQ(doc->UndoManager().GetLevel(), 0);
    }
    // A selection of no size still has a mirror: the point stays put.
    auto* dot = static_cast<DotFigure*>(Add(new DotFigure(QvPoint(500, 700))));
    Select({dot});
    ASSERT_TRUE(doc->OnCmdMsg(ID_EDIT_REFLECT_Y_EQUALS_X));
    ExpectNear(dot->DefiningPoints()[0], QvPoint(500, 700));
}

TEST_F(EditingTest, GroupKeepsMembersInPlaceAndUngroupGivesThemBack) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 2000)));
    QvFigure* circle = Add(MakeCircle(QvPoint(6000, 4000), 1000));
    Select({line, circle});
    // The style change makes one undo level, which the grouping is expected to drop.
    doc->ApplyLineStyle(ID_LINE_SOLID3);
    ASSERT_EQ(doc->UndoManager().CanUndo(), 1);
    doc->OnEditGroup();
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto* group = dynamic_cast<QvFigGroup*>(doc->GetFigure(0));
    ASSERT_TRUE(group);
    EXPECT_EQ(doc->Selection(), (std::vector<QvFigure*>{group}));
    EXPECT_EQ(group->Members(), (std::vector<QvFigure*>{line, circle}));
    EXPECT_EQ(line->GetGroupNesting(), 1);
    EXPECT_EQ(group->GetDescription(), QStringLiteral("Group - 2 figures"));
    // Still hit where they were drawn.
    EXPECT_TRUE(doc->IsOnSelection(7000, 4000));
    // (7000, 4000) is on the circle's outline, at centre 6000 plus radius 1000. (2000, 1500) is
    // the line's midpoint. Grouping must not shift either.
    EXPECT_TRUE(doc->IsOnSelection(2000, 1500));
    {
        // The recorder's scope covers the Undo that has nothing to undo. The group stays a single
        // figure, so neither the grouping nor the style change was undone.
        MessageRecorder beeps;
        doc->OnEditUndo(); // the history went with the grouping
        EXPECT_EQ(doc->GetFigureCount(), 1);
    }

    // The group moves as one.
    doc->OffsetSelection(QvVector(100, 100));
    doc->OnEditUngroup();
    EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{line, circle}));
    EXPECT_EQ(doc->Selection(), (std::vector<QvFigure*>{line, circle}));
    EXPECT_EQ(line->GetGroupNesting(), 0);
    ExpectNear(line->DefiningPoints()[0], QvPoint(1100, 1100), 1e-6);
    ExpectNear(line->DefiningPoints()[1], QvPoint(3100, 2100), 1e-6);
    ExpectNear(circle->DefiningPoints()[0], QvPoint(6100, 4100), 1e-6);
    EXPECT_EQ(doc->UndoManager().CanUndo(), 0);
}

// Two dots at one point give a group bounds with no width and no height. The members' stored
// points must stay finite, and their displayed points must stay at (500, 700), both while grouped
// and after ungrouping.
TEST_F(EditingTest, GroupingWithoutWidthOrHeightStaysFinite) {
    QvFigure* a = Add(new DotFigure(QvPoint(500, 700)));
    QvFigure* b = Add(new DotFigure(QvPoint(500, 700)));
    Select({a, b});
    doc->GroupSelection();
    ASSERT_EQ(doc->GetFigureCount(), 1);
    for (QvFigure* f : {a, b}) {
        EXPECT_TRUE(std::isfinite(f->DefiningPoints()[0].x));
        EXPECT_TRUE(std::isfinite(f->DefiningPoints()[0].y));
        ExpectNear(f->DisplayPoints()[0], QvPoint(500, 700));
    }
    doc->UngroupSelection();
    ExpectNear(a->DefiningPoints()[0], QvPoint(500, 700));
    ExpectNear(b->DefiningPoints()[0], QvPoint(500, 700));
}

// Ungroup on a plain line leaves the figure list as it was. The same CCmdUI is reused for both
// handlers: Group is disabled with one figure selected, and the Ungroup handler then sets it
// enabled again even though the selection holds no group.
TEST_F(EditingTest, OnlyGroupsAreUngrouped) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 2000)));
    Select({line});
    doc->UngroupSelection();
    EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{line}));
    CCmdUI ui(ID_EDIT_GROUP);
    doc->OnUpdateEditGroup(&ui);
    EXPECT_FALSE(ui.m_bEnabled);
    doc->OnUpdateEditUngroup(&ui);
    EXPECT_TRUE(ui.m_bEnabled);
}

// A Venn diagram is one figure to the user: Ungroup leaves it whole, with
// its record, its members and the history.
TEST_F(EditingTest, UngroupLeavesAVennDiagramWhole) {
    // Each kind of Venn diagram is made by two corner clicks, then recorded as a creation, which
    // gives the one undo level checked at the end.
    for (UINT tool : {ID_DRAW_VENN2, ID_DRAW_VENN3}) {
        SCOPED_TRACE(tool);
        doc->DeleteContents();
        QvFigure* venn = doc->CreateFigureForTool(tool).release();
        ASSERT_TRUE(venn);
        for (QvPoint corner : {QvPoint(1000, 11000), QvPoint(11000, 1000)}) {
            venn->TrackCreatePoint(corner, {});
            venn->CreateClick();
        }
        Add(venn);
        doc->RecordCreation(venn);
        Select({venn});
        const QByteArray before = Save(*doc);
        ASSERT_TRUE(doc->OnCmdMsg(ID_EDIT_UNGROUP));
        EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{venn}));
        EXPECT_TRUE(Save(*doc) == before);
        EXPECT_EQ(doc->UndoManager().CanUndo(), 1);
    }
}

// A stretch turns the group's circle into an ellipse; undo puts the circle
// back bit for bit and redo the stretch as it was made, and a Shift stretch
// undone turns nothing into anything.
TEST_F(EditingTest, GroupStretchUndoesToTheSameMembers) {
    // Serialises a single figure, so the comparisons below cover the group's members, their kinds
    // and their points byte for byte.
    auto bytes = [](const QvFigure* f) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        ar.WriteObject(f);
        return out;
    };
    QvFigure* circle = Add(MakeCircle(QvPoint(4000, 4000), 1000));
    QvFigure* line = Add(MakeLine(QvPoint(2000, 2000), QvPoint(9000, 7000)));
    Select({circle, line});
    doc->GroupSelection();
    auto* group = dynamic_cast<QvFigGroup*>(doc->GetFirstSelected());
    ASSERT_TRUE(group);
    const QByteArray start = bytes(group);
    auto memberKind = [&] { return group->Members()[0]->GetRuntimeClass(); };
    const CRuntimeClass* circleKind = memberKind();

    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift" : "free");
        Select({group});
        // Handle 2 moves 3000 across but only 1000 up, so a free stretch is uneven, which turns
        // the circle member into another kind of figure.
        const QvPoint to = group->DefiningPoints()[2] + QvVector(3000, 1000);
        const QvKeys keys{.shift = shift};
        doc->MoveHandleOfSelected(2, to, CPoint(int(to.x) + 50, int(to.y)), keys);
        doc->MoveHandleOfSelected(2, to, CPoint(int(to.x) + 50, int(to.y)), keys);
        doc->RecordResize();
        // Only the Shift stretch keeps the member's runtime class the same as the circle's.
        EXPECT_EQ(memberKind() == circleKind, shift);
        const QByteArray stretched = bytes(group);
        // Undo must give back the exact starting bytes and the circle's class, and Redo the exact
        // stretched bytes. The loop ends undone, so the Shift pass starts from the same group.
        doc->OnEditUndo();
        EXPECT_EQ(memberKind(), circleKind);
        EXPECT_EQ(bytes(group), start);
        doc->OnEditRedo();
        EXPECT_EQ(bytes(group), stretched);
        doc->OnEditUndo();
        EXPECT_EQ(bytes(group), start);
    }
}

// The cases run in turn on the same three figures, each starting from the order the previous case
// left. The order lists figures bottom first, so c starts on top.
TEST_F(EditingTest, StackingOrderCommands) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    QvFigure* b = Add(MakeLine(QvPoint(1000, 2000), QvPoint(3000, 2000)));
    QvFigure* c = Add(MakeLine(QvPoint(1000, 3000), QvPoint(3000, 3000)));
    using Order = std::vector<QvFigure*>;
    struct Case {
        void (Lumbrel2Doc::*command)();
        QvFigure* selected;
        Order expected;
    };
    const Case cases[] = {
        {&Lumbrel2Doc::OnBringForward, c, {a, b, c}}, // already on top
        {&Lumbrel2Doc::OnBringForward, a, {b, a, c}}, {&Lumbrel2Doc::OnSendBackward, a, {a, b, c}},
        {&Lumbrel2Doc::OnSendBackward, a, {a, b, c}}, // already at the bottom
        {&Lumbrel2Doc::OnBringToFront, a, {b, c, a}}, {&Lumbrel2Doc::OnSendToBack, c, {c, b, a}},
    };
    for (const Case& k : cases) {
        Select({k.selected});
        (doc.get()->*k.command)();
        EXPECT_EQ(doc->Figures(), k.expected);
    }
}

// Several selected figures keep their order among themselves, whichever
// order they were selected in: to the front or back as one block, a step
// forward or back each past the unselected figure next to it.  Orders by
// hand.
TEST_F(EditingTest, SelectedFiguresRestackAsOneBlock) {
    using Order = std::vector<int>;
    struct Case {
        void (Lumbrel2Doc::*command)();
        Order selected;
        Order expected;
    };
    const auto front = &Lumbrel2Doc::OnBringToFront, back = &Lumbrel2Doc::OnSendToBack;
    const auto forward = &Lumbrel2Doc::OnBringForward, backward = &Lumbrel2Doc::OnSendBackward;
    // Orders are indices into r, bottom first. Traced for forward {0, 2}: 0 steps past 1 and 2
    // steps past 3, giving 1, 0, 3, 2. For backward {2, 3}, the block 2, 3 steps below 1, giving
    // 0, 2, 3, 1.
    const Case cases[] = {
        {front, {0, 1}, {2, 3, 0, 1}},
        {front, {1, 0}, {2, 3, 0, 1}},
        {front, {1, 2}, {0, 3, 1, 2}},
        {front, {2, 3}, {0, 1, 2, 3}},
        {front, {3, 2}, {0, 1, 2, 3}},
        {back, {0, 1}, {0, 1, 2, 3}},
        {back, {1, 0}, {0, 1, 2, 3}},
        {back, {1, 2}, {1, 2, 0, 3}},
        {back, {2, 3}, {2, 3, 0, 1}},
        {back, {3, 2}, {2, 3, 0, 1}},
        {forward, {0, 1}, {2, 0, 1, 3}},
        {forward, {1, 0}, {2, 0, 1, 3}},
        {forward, {1, 2}, {0, 3, 1, 2}},
        {forward, {2, 3}, {0, 1, 2, 3}},
        {forward, {3, 2}, {0, 1, 2, 3}},
        {backward, {0, 1}, {0, 1, 2, 3}},
        {backward, {1, 0}, {0, 1, 2, 3}},
        {backward, {1, 2}, {1, 2, 0, 3}},
        {backward, {2, 3}, {0, 2, 3, 1}},
        {backward, {3, 2}, {0, 2, 3, 1}},
        // Apart, each takes one step; one already at the front (or back)
        // stays, and the others still move.
        {forward, {0, 2}, {1, 0, 3, 2}},
        {forward, {1, 3}, {0, 2, 1, 3}},
        {forward, {3, 1}, {0, 2, 1, 3}},
        {backward, {0, 2}, {0, 2, 1, 3}},
        {backward, {1, 3}, {1, 0, 3, 2}},
        {backward, {3, 1}, {1, 0, 3, 2}},
        {front, {0, 2}, {1, 3, 0, 2}},
        {back, {1, 3}, {1, 3, 0, 2}},
        // One figure as ever.
        {forward, {1}, {0, 2, 1, 3}},
        {backward, {1}, {1, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        // Every case rebuilds four overlapping circles, 500 apart, on an emptied document, so it
        // starts from the order 0, 1, 2, 3.
        doc->DeleteContents();
        std::vector<QvFigure*> r;
        for (int i = 0; i < 4; ++i)
            r.push_back(Add(MakeCircle(QvPoint(3000 + 500 * i, 3000), 1000)));
        doc->ClearSelection();
        // Figures are added in the case's order to test that selection order does not matter; no
        // EndSelectionChange follows before the command.
        for (int i : c.selected)
            doc->AddToSelection(r[size_t(i)]);
        (doc.get()->*c.command)();
        Order order;
        for (QvFigure* f : doc->Figures())
            order.push_back(int(std::find(r.begin(), r.end(), f) - r.begin()));
        // The pointer difference gives the case's index in the table, to identify a failing case.
        EXPECT_EQ(order, c.expected) << "case " << &c - cases;
    }
}

// ------------------------------------------------------- tools and formats

class RecordingDoc : public Lumbrel2Doc {
public:
    // Stands in for the colour dialog. Each call is counted; with no answer set it returns false,
    // as a cancelled dialog would, and otherwise it writes the answer into colour.
    bool ChooseColour(COLORREF& colour) override {
        ++asked;
        if (!answer)
            return false;
        colour = *answer;
        return true;
    }
    std::optional<COLORREF> answer;
    int asked = 0;
};

class FormatTest : public EditingTest {
protected:
    // The stored settings are loaded before the base SetUp, so the known black hairline style set
    // there overrides what was loaded rather than being overwritten by it.
    void SetUp() override {
        // The stored settings, as at start-up, from the fresh profile.
        TheSettings().Load();
        EditingTest::SetUp();
        app = std::make_unique<Lumbrel2App>();
        // Replaces the plain document made in the base SetUp, so Doc() can rely on this type.
        doc = std::make_unique<RecordingDoc>();
    }
    RecordingDoc& Doc() { return static_cast<RecordingDoc&>(*doc); }
    std::unique_ptr<Lumbrel2App> app;
};

TEST_F(FormatTest, ToolCommandsDropTheSelectionAndCheckTheirButton) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    line->SetLineStyle(ID_LINE_DASH);
    // Selecting the dashed line makes dash the shown line style. A tool command then drops the
    // selection but keeps the shown style.
    doc->SelectAtPoint(2000, 1000);
    ASSERT_EQ(TheSettings().m_nShownLineStyle, int(ID_LINE_DASH));
    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_CIRCLE_CR));
    EXPECT_EQ(app->m_nCurrentTool, ID_DRAW_CIRCLE_CR);
    EXPECT_EQ(doc->GetSelectedCount(), 0);
    EXPECT_EQ(TheSettings().m_nShownLineStyle, int(ID_LINE_DASH)); // style kept

    CCmdUI circle(ID_DRAW_CIRCLE_CR), lineTool(ID_DRAW_LINE), mark(ID_DRAW_ANGLE_MARK);
    doc->OnUpdateCmdMsg(circle);
    doc->OnUpdateCmdMsg(lineTool);
    EXPECT_EQ(circle.m_nCheck, 1);
    EXPECT_EQ(lineTool.m_nCheck, 0);
    // The angle mark also needs its figure to exist.
    const bool marks = QvFigure::CreateForTool(ID_DRAW_ANGLE_MARK) != nullptr;
    // The last level in this list is the unlimited one, which leaves the stored level at 3. Each
    // level command must also check its own button.
    for (UINT level : {ID_LEVEL_NONE, ID_LEVEL_GRID_POINTS, ID_LEVEL_CUTOFF, ID_LEVEL_UNLIMITED}) {
        doc->OnCmdMsg(level);
        doc->OnUpdateCmdMsg(mark);
        EXPECT_EQ(mark.m_bEnabled,
                  marks && (level == ID_LEVEL_CUTOFF || level == ID_LEVEL_UNLIMITED));
        CCmdUI levelUi(level);
        doc->OnUpdateCmdMsg(levelUi);
        EXPECT_EQ(levelUi.m_nCheck, 1);
    }
    EXPECT_EQ(TheSettings().MADLevel(), 3);
}

TEST_F(FormatTest, StyleOnASelectionIsOneUndoLevel) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    QvFigure* b = Add(MakeCircle(QvPoint(6000, 4000), 1000));
    a->SetLineColour(RGB(255, 0, 0));
    b->SetLineColour(RGB(0, 0, 255));
    Select({a, b});
    doc->OnCmdMsg(ID_LINE_DASH);
    // Both selected figures take the style, and together they make one undo level. Their differing
    // line colours are left alone, and Undo restores them as well as the hairline.
    EXPECT_EQ(a->GetEditData()->m_lineStyle, LONG(ID_LINE_DASH));
    EXPECT_EQ(b->GetEditData()->m_lineStyle, LONG(ID_LINE_DASH));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 1);
    EXPECT_EQ(TheSettings().m_CurLineType.GetValue(), ID_LINE_HAIRLINE); // the default stays
    doc->OnEditUndo();
    EXPECT_EQ(a->GetEditData()->m_lineStyle, ID_LINE_HAIRLINE);
    EXPECT_EQ(a->GetEditData()->m_lineColor, RGB(255, 0, 0));
    EXPECT_EQ(b->GetEditData()->m_lineColor, RGB(0, 0, 255));
}

TEST_F(FormatTest, StyleWithoutASelectionBecomesTheDefault) {
    // With nothing selected, the style goes to the default for new figures and makes no undo
    // level.
    doc->OnCmdMsg(ID_FILL_SOLID);
    EXPECT_EQ(TheSettings().m_CurFillType.GetValue(), int(ID_FILL_SOLID));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 0);
    // It was saved: a fresh read of the profile has it.
    TheSettings().m_CurFillType.SetValue(ID_FILL_NONE);
    TheSettings().ReadFromRegistry();
    EXPECT_EQ(TheSettings().m_CurFillType.GetValue(), int(ID_FILL_SOLID));
    std::unique_ptr<QvFigure> fresh(MakeLine(QvPoint(0, 0), QvPoint(100, 0)));
    EXPECT_EQ(fresh->GetEditData()->m_fillStyle, LONG(ID_FILL_SOLID));
}

TEST_F(FormatTest, CancelledColourDialogChangesNothing) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    QvFigure* b = Add(MakeCircle(QvPoint(6000, 4000), 1000));
    a->SetFillColour(RGB(1, 2, 3));
    Select({a, b});
    // With no answer set, the dialog counts as cancelled: it was asked once, the first line keeps
    // its fill (1, 2, 3), and no undo level appears.
    doc->OnCmdMsg(ID_FORMAT_FILL_COLOUR);
    EXPECT_EQ(Doc().asked, 1);
    EXPECT_EQ(a->GetEditData()->m_fillColor, RGB(1, 2, 3));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 0);

    Doc().answer = RGB(9, 8, 7);
    // Accepted, the colour reaches both selected figures in one undo level.
    doc->OnCmdMsg(ID_FORMAT_FILL_COLOUR);
    EXPECT_EQ(a->GetEditData()->m_fillColor, RGB(9, 8, 7));
    EXPECT_EQ(b->GetEditData()->m_fillColor, RGB(9, 8, 7));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 1);
}

// ------------------------------------------------------------------ grid

int Dots(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != 0xFFFFFFFF;
    return n;
}

TEST(QvBackgroundGridDraw, SquareGridOverThePage) {
    // The page is 30000 units of 0.01 mm, 300 mm; at 96 dpi that is about 1134 pixels, so 1135
    // pixels cover it. The window origin at y 30000 puts the page's top edge at pixel row 0.
    QImage image(1135, 1135, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        dc.SetDeviceResolution(96, 96);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, 30000);
        QvBackgroundGrid grid;
        grid.Draw(&dc, 0, 30000, 30000, 0);
    }
    // 61 dots a side, with the corner pixels at (0, 0) and (1134, 1134) inked, puts dots on both
    // edges of the page.
    EXPECT_EQ(Dots(image), 61 * 61);
    EXPECT_NE(image.pixel(0, 0), 0xFFFFFFFF);
    EXPECT_NE(image.pixel(1134, 1134), 0xFFFFFFFF);
}

TEST(QvBackgroundGridDraw, IsometricDotsAndHiddenGrid) {
    // One logical unit per pixel, y down: the dots land where they are.
    QImage image(1001, 601, QImage::Format_RGB32);
    image.fill(Qt::white);
    QvBackgroundGrid grid;
    grid.SetIsometric(true);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        grid.Draw(&dc, 0, 600, 1000, 0);
    }
    // At one unit per pixel, the dots lie in rows 250 apart; dots in a row are 866 apart, and
    // alternate rows are shifted by 433. So (433, 0) and (0, 250) must stay blank.
    for (QPoint p :
         {QPoint(0, 0), QPoint(433, 250), QPoint(0, 500), QPoint(866, 0), QPoint(866, 500)}) {
        EXPECT_NE(image.pixel(p), 0xFFFFFFFF) << p.x() << "," << p.y();
    }
    EXPECT_EQ(image.pixel(433, 0), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(0, 250), 0xFFFFFFFF);

    image.fill(Qt::white);
    grid.SetShown(false);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        grid.Draw(&dc, 0, 600, 1000, 0);
    }
    EXPECT_EQ(Dots(image), 0);
    // A hidden grid draws nothing, but its points can still be found. From (260, 260), (433, 250)
    // is about 173 away, nearer than (0, 0) at about 368 or (0, 500) at about 353.
    EXPECT_EQ(grid.NearestGridPoint(260, 260), QvPoint(433, 250));
}

TEST(QvBackgroundGridDraw, SpacingIsNeverZero) {
    QvBackgroundGrid grid;
    // 0, -5 and 1 all become MinSpacing, so 1 is below the minimum. Nearest points must stay
    // finite for both square and isometric grids.
    for (int spacing : {0, -5, 1}) {
        grid.SetSpacing(spacing);
        EXPECT_EQ(grid.GetSpacing(), QvBackgroundGrid::MinSpacing);
        for (bool iso : {false, true}) {
            grid.SetIsometric(iso);
            QvPoint p = grid.NearestGridPoint(123, 457);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    // 501 halves to 250 in whole units, so (0, 260) snaps to the row at y 250.
    grid.SetSpacing(501); // odd: the rows are 250 apart
    grid.SetIsometric(true);
    EXPECT_EQ(grid.NearestGridPoint(0, 260).y, 250.0);
}

} // namespace
