// Moves, turns and mirrorings change points only: their undo levels keep
// points (and an angle mark's record), never a copy of a group's members,
// and put a group, a Venn diagram and the marks in them back byte for
// byte.
#include "common/test_support.h"
#include "diagrams/fig_venn.h"
#include "document/undo_actions.h"
#include "document/undo_manager.h"
#include "document_test_support.h"
#include "figures/fig_angle_mark.h"
#include "figures/fig_text.h"
#include "geometry/snap_kind.h"
#include "platform/command_ids.h"

#include <functional>
#include <memory>

namespace {

// SetUp forces snap level 2 through both the reader and the setting, and keeps the old values.
// TearDown puts them back.
class StepUndoTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The marks are made by snapping to the lines.
        m_reader = QvSetMADLevelReader([] { return 2; });
        m_level = TheSettings().m_MADLevel.GetValue();
        TheSettings().m_MADLevel.SetValue(2);
    }
    void TearDown() override {
        // The document is destroyed first, while the test's reader is still installed. The angle
        // mark's snapped figure is then cleared.
        doc.reset();
        QvSetMADLevelReader(m_reader);
        QvFigAngleMark::SetSnappedFigure(nullptr);
        TheSettings().m_MADLevel.SetValue(m_level);
    }

    // A group of two lines from (10000, 10000), the mark between them, a
    // circle and an equation; a hatched three-set Venn diagram; a line.
    void Draw() {
        // Each call makes a fresh document, so every edit and every selection starts from the same
        // drawing.
        doc = std::make_unique<Lumbrel2Doc>();
        const QvPoint v(10000, 10000);
        QvFigure* l1 = MakeLine(v, v + QvVector(6000, 0));
        QvFigure* l2 = MakeLine(v, v + QvVector(6000, 6000));
        doc->AddFigure(l1);
        doc->AddFigure(l2);
        // The caches are rebuilt before the mark is made, so the two snapped clicks can find the
        // lines.
        doc->RebuildPointCaches();
        std::unique_ptr<QvFigure> mark = doc->CreateFigureForTool(QvFigAngleMark::ToolId);
        bool made = false;
        // Both clicks are snapped at level 2 with the mark itself left out. `made` keeps the
        // result of the last click.
        for (const QvPoint& c : {QvPoint(13260, 10040), QvPoint(13260, 13220)}) {
            mark->TrackCreatePoint(
                doc->FindSnapPoint(int(c.x), int(c.y), 2, mark.get(), 1, {}).point, {});
            made = mark->CreateClick();
        }
        ASSERT_TRUE(made);
        QvFigure* m = mark.release();
        doc->AddFigure(m);
        QvFigure* circle = MakeCircle(QvPoint(8000, 14000), 1500);
        doc->AddFigure(circle);
        std::unique_ptr<QvFigure> box = QvFigure::CreateForTool(QvFigText::ToolId);
        box->TrackCreatePoint(QvPoint(5000, 9000), {});
        box->CreateClick();
        box->TrackCreatePoint(QvPoint(9000, 7500), {});
        box->CreateClick();
        static_cast<QvFigText*>(box.get())->SetEquation(true);
        static_cast<QvFigText*>(box.get())->SetText(QStringLiteral("| (x+1)^{2} | 9"));
        QvFigure* equation = box.release();
        doc->AddFigure(equation);
        // The five figures are grouped, and the group is what stays selected.
        SelectFigures(*doc, {l1, l2, m, circle, equation});
        doc->GroupSelection();
        group = doc->GetFirstSelected();

        std::unique_ptr<QvFigure> made3 = QvFigure::CreateForTool(QvFigVenn3::ToolId);
        made3->TrackCreatePoint(QvPoint(18000, 24000), {});
        made3->CreateClick();
        made3->TrackCreatePoint(QvPoint(26000, 16000), {});
        made3->CreateClick();
        auto* venn3 = static_cast<QvFigVenn3*>(made3.get());
        venn3->VennData()->m_fillStyle = ID_FILL_DIAGONAL;
        // Shading parts 0 and 6 together with the diagonal fill gives the diagram hatching to
        // restore.
        venn3->VennData()->m_shade[0] = venn3->VennData()->m_shade[6] = 1;
        venn = made3.release();
        doc->AddFigure(venn);
        doc->AddFigure(MakeLine(QvPoint(2000, 25000), QvPoint(7000, 27000)));
        doc->RebuildPointCaches();
        // The undo history is cleared so that the edit's level is the only one, and GetLevel must
        // then be 1.
        doc->UndoManager().Clear();
    }

    TempProfile profile;
    QvMADLevelReader m_reader = nullptr;
    int m_level = 0;
    std::unique_ptr<Lumbrel2Doc> doc;
    QvFigure* group = nullptr;
    QvFigure* venn = nullptr;
};

TEST_F(StepUndoTest, StepsOfAGroupAndAVennDiagramKeepPointsAndUndoByteForByte) {
    struct Edit {
        const char* name;
        std::function<void(Lumbrel2Doc&)> run;
    };
    // In the drag, two offsets and then RecordMove should make one level. The two 15-degree turns
    // are also expected to join into one level.
    const Edit edits[] = {
        {"nudge", [](Lumbrel2Doc& d) { d.OnCmdMsg(ID_NUDGE_RIGHT_LARGE); }},
        {"drag",
         [](Lumbrel2Doc& d) {
             d.OffsetSelection(QvVector(700, -300));
             d.OffsetSelection(QvVector(450.5, 1200.25));
             d.RecordMove();
         }},
        // Two turns, which join one level.
        {"turn",
         [](Lumbrel2Doc& d) {
             d.OnCmdMsg(ID_ROTATE_15_CLOCKWISE);
             d.OnCmdMsg(ID_ROTATE_15_CLOCKWISE);
         }},
        {"mirror", [](Lumbrel2Doc& d) { d.OnCmdMsg(ID_EDIT_REFLECT_Y_EQUALS_X); }},
    };
    for (const Edit& edit : edits) {
        // Each edit is run on the group, then on the Venn diagram, then on everything selected.
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE(std::string(edit.name) + " of " +
                         (which == 0   ? "the group"
                          : which == 1 ? "the Venn diagram"
                                       : "everything"));
            Draw();
            if (which < 2)
                SelectFigures(*doc, {which == 0 ? group : venn});
            else
                doc->SelectAll();
            const QByteArray start = Save(*doc);
            edit.run(*doc);
            const QByteArray done = Save(*doc);
            // The edit must change the saved bytes, or the undo checks below would prove nothing.
            ASSERT_NE(done, start);

            // One level; no state holds a copy of a member, and only the
            // mark's keeps a record.
            ASSERT_EQ(doc->UndoManager().GetLevel(), 1);
            const std::vector<QvUndoItem*> level = doc->UndoManager().NewestLevel();
            ASSERT_FALSE(level.empty());
            // Every item in the level must be a change action. Neither state copies a group
            // member, and only an angle mark's states hold a record.
            for (QvUndoItem* item : level) {
                auto* change = dynamic_cast<QvChangeAction*>(item);
                ASSERT_TRUE(change);
                const bool isMark = dynamic_cast<QvFigAngleMark*>(change->m_pFigure);
                for (const QvFigureState* state : {&change->m_before, &change->m_after}) {
                    EXPECT_EQ(state->MemberCopies(), 0);
                    EXPECT_EQ(state->HoldsRecord(), isMark);
                }
            }

            // Undo, redo and undo again must reproduce the saved bytes exactly each time.
            doc->OnEditUndo();
            EXPECT_EQ(Save(*doc), start);
            doc->OnEditRedo();
            EXPECT_EQ(Save(*doc), done);
            doc->OnEditUndo();
            EXPECT_EQ(Save(*doc), start);
        }
    }
}

} // namespace
