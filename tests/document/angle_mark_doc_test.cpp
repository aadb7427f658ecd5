// Angle marks in the drawing: made through the snap search and the view,
// kept with the figures they mark through files, the clipboard, deleting,
// undo, grouping and pictures.
#include "common/test_support.h"
#include "document/clipboard_picture.h"
#include "document/lumbrel2_view.h"
#include "document/undo_manager.h"
#include "document_test_support.h"
#include "figures/fig_angle_mark.h"
#include "figures/fig_arc.h"
#include "figures/fig_gallery.h"
#include "figures/fig_group.h"
#include "figures/fig_polygon.h"
#include "figures/fig_triangle.h"
#include "geometry/drawing_test_support.h"
#include "geometry/gr_rect.h"
#include "geometry/snap_kind.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "shell/lumbrel2_app.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const QvPoint kV(10000, 10000);

void Open(Lumbrel2Doc& doc, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    doc.Serialize(ar);
}

QvFigAngleMark* MarkOf(const std::vector<QvFigure*>& figures) {
    for (QvFigure* f : figures)
        if (auto* m = dynamic_cast<QvFigAngleMark*>(f))
            return m;
    return nullptr;
}

bool Holds(const std::vector<QvFigure*>& figures, const QvFigure* f) {
    return std::find(figures.begin(), figures.end(), f) != figures.end();
}

class AngleMarkDocTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        m_reader = QvSetMADLevelReader([] { return 2; });
        // Put back in TearDown: later tests in this process make marks too.
        m_madLevel = TheSettings().m_MADLevel.GetValue();
        m_markType = TheSettings().m_AngleDefaults.MarkType.GetValue();
        m_size = TheSettings().m_AngleDefaults.Size.GetValue();
        TheSettings().m_MADLevel.SetValue(2);
        TheSettings().m_AngleDefaults.MarkType.SetValue(QvEditDataAngle::SingleArc);
        TheSettings().m_AngleDefaults.Size.SetValue(6);
        doc = std::make_unique<Lumbrel2Doc>();
        doc->Grid().SetSpacing(500);
        doc->Grid().SetIsometric(false);
    }
    void TearDown() override {
        view.reset();
        doc.reset();
        QvSetMADLevelReader(m_reader);
        QvFigAngleMark::SetSnappedFigure(nullptr);
        TheSettings().m_MADLevel.SetValue(m_madLevel);
        TheSettings().m_AngleDefaults.MarkType.SetValue(m_markType);
        TheSettings().m_AngleDefaults.Size.SetValue(m_size);
    }

    // Two lines from kV along the x axis and at 45 degrees, and the mark
    // between them made through the snap search.
    void Draw() {
        l1 = MakeLine(kV, kV + QvVector(6000, 0));
        l2 = MakeLine(kV, kV + QvVector(6000, 6000));
        doc->AddFigure(l1);
        doc->AddFigure(l2);
        mark = Snapped({QvPoint(13260, 10040), QvPoint(13260, 13220)});
        ASSERT_TRUE(mark);
        doc->AddFigure(mark);
        doc->RebuildPointCaches();
    }
    // A mark from clicks as the view gives them: each point snapped with
    // the mark left out of the search.
    QvFigAngleMark* Snapped(const std::vector<QvPoint>& clicks) {
        std::unique_ptr<QvFigure> made = doc->CreateFigureForTool(QvFigAngleMark::ToolId);
        auto* m = static_cast<QvFigAngleMark*>(made.get());
        bool done = false;
        for (const QvPoint& c : clicks) {
            m->TrackCreatePoint(doc->FindSnapPoint(int(c.x), int(c.y), 2, m, 1, {}).point, {});
            done = m->CreateClick();
        }
        if (!done)
            return nullptr;
        return static_cast<QvFigAngleMark*>(made.release());
    }
    void Select(std::initializer_list<QvFigure*> figures) {
        doc->ClearSelection();
        for (QvFigure* f : figures)
            doc->AddToSelection(f);
        doc->EndSelectionChange(nullptr);
    }
    static void ExpectMarks(const QvFigAngleMark* m, const QvFigure* first, const QvFigure* second,
                            QvPoint vertex) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->AngleData()->m_pFirst, first);
        EXPECT_EQ(m->AngleData()->m_pSecond, second);
        EXPECT_TRUE(m->IsBuiltValid());
        EXPECT_NEAR(m->Vertex().x, vertex.x, 1e-6);
        EXPECT_NEAR(m->Vertex().y, vertex.y, 1e-6);
    }

    TempProfile profile;
    Lumbrel2App app;
    std::unique_ptr<Lumbrel2Doc> doc;
    std::unique_ptr<Lumbrel2View> view;
    QvFigure* l1 = nullptr;
    QvFigure* l2 = nullptr;
    QvFigAngleMark* mark = nullptr;
    QvMADLevelReader m_reader = nullptr;
    int m_madLevel = 0, m_markType = 0, m_size = 0;
};

TEST_F(AngleMarkDocTest, TheSnapSearchNamesTheFiguresClicked) {
    Draw();
    ExpectMarks(mark, l1, l2, kV);
    // A click away from every figure does not count.
    EXPECT_EQ(Snapped({QvPoint(3000, 25000), QvPoint(13260, 10040)}), nullptr);
    std::unique_ptr<QvFigAngleMark> late(
        Snapped({QvPoint(3000, 25000), QvPoint(13260, 10040), QvPoint(13260, 13220)}));
    ExpectMarks(late.get(), l1, l2, kV);
    // The mark offers its arm ends and label point to the snap search.
    const QvPoint label = mark->LabelPoint();
    const QvSnapResult found =
        doc->FindSnapPoint(int(label.x) + 30, int(label.y) - 20, 2, nullptr, 1, {});
    EXPECT_NEAR(found.point.x, label.x, 1e-6);
    EXPECT_NEAR(found.point.y, label.y, 1e-6);
    EXPECT_EQ(found.figure1, mark);
}

// A free stretch turns a grouped arc into a box arc, and undo and redo
// put back members of the kind they were: a mark on the sector's radii
// follows each new member and never keeps a freed one.
TEST_F(AngleMarkDocTest, AMarkFollowsTheMembersAStretchReplaces) {
    std::unique_ptr<QvFigure> madeArc = doc->CreateFigureForTool(QvFigArcC2P::ToolId);
    auto* arc = static_cast<QvFigArcBase*>(madeArc.get());
    for (QvPoint p : {kV, kV + QvVector(6000, 0), kV + QvVector(0, 6000)}) {
        arc->TrackCreatePoint(p, {});
        arc->CreateClick();
    }
    arc->ArcData()->m_closeType = QvArcClosing::Sector;
    doc->AddFigure(madeArc.release());
    doc->RebuildPointCaches();
    // Clicks on the two radii, the arc under the pointer each time.
    std::unique_ptr<QvFigure> madeMark = doc->CreateFigureForTool(QvFigAngleMark::ToolId);
    mark = static_cast<QvFigAngleMark*>(madeMark.get());
    for (QvPoint c : {QvPoint(12260, 10000), QvPoint(10000, 12260)}) {
        QvFigAngleMark::SetSnappedFigure(arc);
        mark->TrackCreatePoint(c, {});
        mark->CreateClick();
    }
    ASSERT_TRUE(mark);
    doc->AddFigure(madeMark.release());
    ExpectMarks(mark, arc, arc, kV);
    Select({arc, mark});
    doc->GroupSelection();
    auto* group = dynamic_cast<QvFigGroup*>(doc->GetFirstSelected());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Members().size(), 2u);
    const auto marksFirstMember = [&] {
        const QvFigure* member = group->Members()[0];
        EXPECT_EQ(mark->AngleData()->m_pFirst, member);
        EXPECT_EQ(mark->AngleData()->m_pSecond, member);
        return member->GetRuntimeClass();
    };
    const CRuntimeClass* arcKind = marksFirstMember();

    Select({group});
    const QvPoint to = group->DefiningPoints()[2] + QvVector(3000, 1000);
    doc->MoveHandleOfSelected(2, to, CPoint(int(to.x) + 50, int(to.y)), {});
    doc->MoveHandleOfSelected(2, to, CPoint(int(to.x) + 50, int(to.y)), {});
    doc->RecordResize();
    EXPECT_NE(marksFirstMember(), arcKind);
    doc->OnEditUndo();
    EXPECT_EQ(marksFirstMember(), arcKind);
    doc->OnEditRedo();
    EXPECT_NE(marksFirstMember(), arcKind);
    doc->OnEditUndo();
    EXPECT_EQ(marksFirstMember(), arcKind);
    doc->RebuildPointCaches();
    EXPECT_TRUE(mark->IsBuiltValid());
}

// The view maps every figure before a rubber band selects: the mark is
// still found by its arms and vertex, not by its placeholder point.
TEST_F(AngleMarkDocTest, ARubberBandAroundTheMarkSelectsIt) {
    Draw();
    doc->MapAllToDefaultFrame();
    doc->SelectInRect(CRect(9900, 9900, 10600, 10500));
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_EQ(doc->GetFirstSelected(), mark);
}

// A mark refers to figures of its own list: lines inside a group are not
// taken, however well the search snaps to them.
TEST_F(AngleMarkDocTest, LinesInsideAGroupAreNotTaken) {
    l1 = MakeLine(kV, kV + QvVector(6000, 0));
    l2 = MakeLine(kV, kV + QvVector(6000, 6000));
    doc->AddFigure(l1);
    doc->AddFigure(l2);
    Select({l1, l2});
    doc->GroupSelection();
    doc->RebuildPointCaches();
    const QvPoint p = doc->FindSnapPoint(13260, 10040, 2, nullptr, 1, {}).point;
    EXPECT_NEAR(p.y, 10000, 1e-6);
    EXPECT_EQ(QvFigAngleMark::SnappedFigure(), nullptr);
    EXPECT_EQ(Snapped({QvPoint(13260, 10040), QvPoint(13260, 13220)}), nullptr);
}

TEST_F(AngleMarkDocTest, FilesKeepTheMarkOnItsFiguresWhereverItStands) {
    Draw();
    for (bool first : {false, true}) {
        SCOPED_TRACE(first ? "the mark before its lines" : "the mark after its lines");
        if (first) {
            // Its lines are then written inside it, and the list refers back.
            Select({mark});
            doc->OnSendToBack();
            ASSERT_EQ(doc->GetFigure(0), mark);
        }
        const QByteArray bytes = Save(*doc);
        Lumbrel2Doc loaded;
        Open(loaded, bytes);
        ASSERT_EQ(loaded.GetFigureCount(), 3);
        QvFigAngleMark* m = MarkOf(loaded.Figures());
        ASSERT_TRUE(m);
        EXPECT_EQ(loaded.GetFigure(first ? 0 : 2), m);
        const QvEditDataAngle& d = *m->AngleData();
        EXPECT_TRUE(Holds(loaded.Figures(), d.m_pFirst) && d.m_pFirst != m);
        EXPECT_TRUE(Holds(loaded.Figures(), d.m_pSecond) && d.m_pSecond != m);
        ExpectMarks(m, d.m_pFirst, d.m_pSecond, kV);
        EXPECT_EQ(m->DefiningPoints()[0], mark->DefiningPoints()[0]);
        EXPECT_EQ(Save(loaded), bytes);
    }
}

TEST_F(AngleMarkDocTest, FilesWithAMarkOutsideItsListAreRefusedOrLoseIt) {
    Draw();
    // A file whose mark names a figure no list holds (written inside the
    // mark) is no drawing: the program never saves one, and refuses one
    // written so by hand.
    std::unique_ptr<QvFigure> taken = doc->TakeFigure(l2);
    EXPECT_THROW(Save(*doc), CArchiveException);
    QByteArray outside;
    {
        QBuffer buffer(&outside);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        ar << QString::fromLatin1(Lumbrel2Doc::FileMagic) << WORD(Lumbrel2Doc::FileVersion)
           << LONG(500) << BYTE(0);
        std::vector<QvFigure*> list = doc->Figures();
        SerializeObjectList<QvFigure>(ar, list);
    }
    doc->PutBackFigure(std::move(taken));
    Lumbrel2Doc refused;
    EXPECT_THROW(Open(refused, outside), CArchiveException);
    EXPECT_EQ(refused.GetFigureCount(), 0);

    // A mark naming itself, or another mark, is left out; the rest loads.
    QvFigAngleMark* second = Snapped({QvPoint(13260, 10040), QvPoint(13260, 13220)});
    doc->AddFigure(second);
    second->AngleData()->m_pFirst = mark;
    mark->AngleData()->m_pSecond = mark;
    const QByteArray self = Save(*doc);
    Lumbrel2Doc loaded;
    Open(loaded, self);
    ASSERT_EQ(loaded.GetFigureCount(), 2);
    EXPECT_EQ(MarkOf(loaded.Figures()), nullptr);
    mark->AngleData()->m_pSecond = l2;
}

TEST_F(AngleMarkDocTest, CopiesKeepAMarkOnlyWithItsFigures) {
    Draw();
    auto& stored = app.m_clipboardFigures;

    // Alone, or with one of its lines, the mark is not copied.
    Select({mark});
    doc->OnEditCopy();
    EXPECT_TRUE(stored.empty());
    Select({l1, mark});
    doc->OnEditCopy();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(MarkOf({stored[0].get()}), nullptr);

    // With both it marks the copies, also once this drawing is gone.
    Select({mark, l1, l2});
    doc->OnEditCopy();
    ASSERT_EQ(stored.size(), 3u);
    doc->OnEditPaste();
    ASSERT_EQ(doc->GetFigureCount(), 6);
    const std::vector<QvFigure*> pasted(doc->Figures().begin() + 3, doc->Figures().end());
    QvFigAngleMark* copy = MarkOf(pasted);
    ASSERT_TRUE(copy);
    ExpectMarks(copy, copy->AngleData()->m_pFirst, copy->AngleData()->m_pSecond,
                kV + QvVector(500, -500));
    EXPECT_TRUE(Holds(pasted, copy->AngleData()->m_pFirst));
    EXPECT_TRUE(Holds(pasted, copy->AngleData()->m_pSecond));

    doc = std::make_unique<Lumbrel2Doc>();
    doc->Grid().SetSpacing(500);
    doc->OnEditPaste();
    ASSERT_EQ(doc->GetFigureCount(), 3);
    copy = MarkOf(doc->Figures());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(Holds(doc->Figures(), copy->AngleData()->m_pFirst));
    ExpectMarks(copy, copy->AngleData()->m_pFirst, copy->AngleData()->m_pSecond,
                kV + QvVector(1000, -1000));
    doc->OnEditUndo();
    EXPECT_EQ(doc->GetFigureCount(), 0);
}

TEST_F(AngleMarkDocTest, SaveToGalleryKeepsAMarkOnlyWithItsFigures) {
    Draw();
    Select({l1, mark});
    std::unique_ptr<QvFigGallery> g = doc->MakeGalleryFigureOfSelection();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Members().size(), 1u);
    EXPECT_EQ(MarkOf(g->Members()), nullptr);

    Select({mark, l1, l2});
    g = doc->MakeGalleryFigureOfSelection();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Members().size(), 3u);
    const QvFigAngleMark* copy = MarkOf(g->Members());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(Holds(g->Members(), copy->AngleData()->m_pFirst));
    EXPECT_TRUE(Holds(g->Members(), copy->AngleData()->m_pSecond));
    EXPECT_TRUE(copy->IsBuiltValid());
    // The drawing's mark still marks the drawing's lines.
    ExpectMarks(mark, l1, l2, kV);
}

TEST_F(AngleMarkDocTest, DeletingAFigureTakesItsMarksInTheSameLevel) {
    Draw();
    Select({l1});
    doc->DeleteSelection();
    EXPECT_EQ(doc->GetFigureCount(), 1);
    EXPECT_EQ(doc->UndoManager().GetLevel(), 1);
    doc->OnEditUndo();
    ASSERT_EQ(doc->GetFigureCount(), 3);
    EXPECT_TRUE(Lumbrel2Doc::FigureStands(mark));
    ExpectMarks(mark, l1, l2, kV);
    doc->OnEditRedo();
    EXPECT_EQ(doc->GetFigureCount(), 1);
    // The history frees both together: the drawing keeps no mark on a
    // freed line.
    doc->UndoManager().Clear();
    doc->RebuildPointCaches();
    QImage image = Page(96, 100, 100);
    {
        CDC dc(&image);
        Prepare(dc, MM_HIMETRIC);
        for (QvFigure* f : doc->Figures())
            f->DrawMapped(&dc, QvDrawMode::Normal, NullFrame, CRect());
    }
    // Cut is a copy and a delete.
    Lumbrel2Doc& d = *doc;
    QvFigure* a = MakeLine(kV, kV + QvVector(0, 3000));
    d.AddFigure(a);
    QvFigAngleMark* m = Snapped({QvPoint(10040, 12260), QvPoint(13260, 13220)});
    d.AddFigure(m);
    Select({a});
    d.OnEditCut();
    EXPECT_EQ(d.GetFigureCount(), 1);
    EXPECT_EQ(app.m_clipboardFigures.size(), 1u);
}

// A drag that takes a line past the end of the other: on the way the mark
// follows, at the end the lines no longer meet and the mark keeps its last
// corners.  Redo comes back to those corners byte for byte, though it does
// not repeat the drag's steps.
TEST_F(AngleMarkDocTest, RedoAllGivesTheFinalDrawingByteForByte) {
    for (bool withMark : {false, true}) {
        SCOPED_TRACE(withMark);
        SetUp();
        Draw();
        doc->UndoManager().Clear();
        const QByteArray start = Save(*doc);
        if (withMark)
            Select({mark, l2});
        else
            Select({l2});
        doc->OffsetSelection(QvVector(1000, 0));
        doc->OffsetSelection(QvVector(6000, 0));
        doc->RecordMove();
        EXPECT_FALSE(mark->IsBuiltValid());
        const QByteArray final = Save(*doc);
        doc->OnEditUndo();
        EXPECT_EQ(Save(*doc), start);
        doc->OnEditRedo();
        EXPECT_EQ(Save(*doc), final);
        TearDown();
    }
}

// A drawing opened, shown and saved untouched is the same file, its marks'
// stored corners too: built again from the polygon they mark, a corner
// that comes out a few units in the last place away stays as stored.
TEST_F(AngleMarkDocTest, AnUntouchedDrawingSavesByteForByte) {
    const QString path =
        QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/drawing/text-box-lines-below-frame.kw2");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    view = std::make_unique<Lumbrel2View>();
    doc->AddView(view.get());
    view->SetPixelsPerInch(96);
    view->OnInitialUpdate();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_NE(MarkOf(doc->Figures()), nullptr);
    view->InvalidatePage();
    view->PageImage();
    EXPECT_TRUE(Save(*doc) == stored);
    doc->RemoveView(view.get());
}

// A mark turns with the line it marks in the turn's own undo step: Undo
// puts both back, Redo brings both again, byte for byte.
TEST_F(AngleMarkDocTest, AMarkTurnsWithItsLineInOneUndoStep) {
    Draw();
    const QByteArray start = Save(*doc);
    Select({l2});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(doc->OnCmdMsg(ID_ROTATE_15_COUNTERCLOCKWISE));
    const QByteArray turned = Save(*doc);
    ASSERT_FALSE(turned == start);
    doc->OnEditUndo();
    EXPECT_TRUE(Save(*doc) == start);
    doc->OnEditRedo();
    EXPECT_TRUE(Save(*doc) == turned);
}

// Turns in a row are one undo step also where the mark on the turned line
// goes from marking a corner to marking nothing: lines (160,100)-(200,140)
// and (200,140)-(240,100) mm, the first turned 15 degrees twice either way.
TEST_F(AngleMarkDocTest, TurnsThatLeaveAMarkWithoutACornerAreOneUndoStep) {
    for (UINT turn : {ID_ROTATE_15_COUNTERCLOCKWISE, ID_ROTATE_15_CLOCKWISE}) {
        SCOPED_TRACE(turn);
        doc->DeleteContents();
        l1 = MakeLine(QvPoint(16000, 20000), QvPoint(20000, 16000));
        l2 = MakeLine(QvPoint(20000, 16000), QvPoint(24000, 20000));
        doc->AddFigure(l1);
        doc->AddFigure(l2);
        mark = Snapped({QvPoint(18800, 17200), QvPoint(21200, 17200)});
        ASSERT_TRUE(mark);
        doc->AddFigure(mark);
        doc->RebuildPointCaches();
        ExpectMarks(mark, l1, l2, QvPoint(20000, 16000));
        const QByteArray start = Save(*doc);
        Select({l1});
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(doc->OnCmdMsg(turn));
        ASSERT_FALSE(mark->IsBuiltValid());
        const QByteArray turned = Save(*doc);
        doc->OnEditUndo();
        EXPECT_TRUE(Save(*doc) == start);
        ExpectMarks(mark, l1, l2, QvPoint(20000, 16000));
        EXPECT_EQ(doc->UndoManager().CanUndo(), 0);
        doc->OnEditRedo();
        EXPECT_TRUE(Save(*doc) == turned);
    }
}

TEST_F(AngleMarkDocTest, GroupingKeepsAMarkInTheListOfItsFigures) {
    Draw();
    // Grouping the lines takes their mark into the group.
    Select({l1, l2});
    doc->GroupSelection();
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto* group = dynamic_cast<QvFigGroup*>(doc->GetFigure(0));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Members().size(), 3u);
    EXPECT_EQ(group->Members()[2], mark);
    EXPECT_EQ(mark->GetGroupNesting(), 1);
    EXPECT_TRUE(Lumbrel2Doc::FigureStands(group));
    ExpectMarks(mark, l1, l2, kV);
    // It moves with the group, and the group saves and opens whole.
    Select({group});
    doc->OffsetSelection(QvVector(1000, 2000));
    doc->RecordMove();
    doc->RebuildPointCaches();
    ExpectMarks(mark, l1, l2, kV + QvVector(1000, 2000));
    Lumbrel2Doc loaded;
    Open(loaded, Save(*doc));
    auto* back = dynamic_cast<QvFigGroup*>(loaded.GetFigure(0));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Members().size(), 3u);
    QvFigAngleMark* m = MarkOf(back->Members());
    ExpectMarks(m, back->Members()[0], back->Members()[1], kV + QvVector(1000, 2000));
    // A copy of the group marks its own members.
    doc->OnEditCopy();
    doc->OnEditPaste();
    auto* pasted = dynamic_cast<QvFigGroup*>(doc->Figures().back());
    ASSERT_TRUE(pasted && pasted != group);
    ExpectMarks(MarkOf(pasted->Members()), pasted->Members()[0], pasted->Members()[1],
                kV + QvVector(1500, 1500));
    doc->OnEditUndo();
    Select({group});

    doc->UngroupSelection();
    ASSERT_EQ(doc->GetFigureCount(), 3);
    ExpectMarks(mark, l1, l2, kV + QvVector(1000, 2000));
    EXPECT_EQ(mark->GetGroupNesting(), 0);

    // A mark that grouping would part from one of its lines goes.
    Select({l1, mark});
    doc->GroupSelection();
    EXPECT_EQ(doc->GetFigureCount(), 2);
    EXPECT_EQ(MarkOf(doc->Figures()), nullptr);
    group = dynamic_cast<QvFigGroup*>(doc->Figures().back());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Members().size(), 1u);
}

// Pictures, prints and exports draw with an offset: the mark lands on its
// lines wherever it stands in the list, and its saved points stay.
TEST_F(AngleMarkDocTest, OffsetDrawingsPutTheMarkOnItsLines) {
    Draw();
    mark->SetLineColour(RGB(255, 0, 0));
    const QvPoint arm = mark->DefiningPoints()[0];
    // The bounds of the mark's red in a picture offset by (8000, 8000).
    auto markInk = [&] {
        QImage image = Page(96, 300, 300);
        {
            CDC dc(&image);
            Prepare(dc, MM_HIMETRIC);
            dc.SetViewportOrg(0, image.height());
            QvClipboardPicture::DrawFigures(&dc, doc->Figures(), CRect(8000, 8000, 0, 0));
        }
        QRect red;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100)
                    red |= QRect(x, y, 1, 1);
        return red;
    };
    const QRect after = markInk();
    Select({mark});
    doc->OnSendToBack();
    const QRect before = markInk();
    // The vertex (10000, 10000) is drawn at (2000, 2000), pixel (76, 224),
    // and the arc 480 units (18 pixels) from it.
    ASSERT_FALSE(after.isEmpty());
    EXPECT_TRUE(QRect(76 - 20, 224 - 20, 41, 41).contains(after));
    EXPECT_TRUE(before.adjusted(-1, -1, 1, 1).contains(after));
    EXPECT_TRUE(after.adjusted(-1, -1, 1, 1).contains(before));
    EXPECT_EQ(mark->DefiningPoints()[0], arm);
}

// Copy draws no picture: each form is drawn when another program asks for
// it, once, from the figures as they were copied.  A mark copied without
// its lines is drawn on them even when the drawing is closed before the
// picture is asked for.
TEST_F(AngleMarkDocTest, ACopysFormsAreDrawnWhenAskedFromWhatWasCopied) {
    Draw();
    mark->SetLineColour(RGB(255, 0, 0));
    Select({mark});
    doc->OnEditCopy();
    const auto* data =
        dynamic_cast<const QvClipboardMimeData*>(QGuiApplication::clipboard()->mimeData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->FormsMade(), 0);
    doc.reset();
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    EXPECT_EQ(data->FormsMade(), 1);
    ASSERT_FALSE(png.isNull());
    int red = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb p = png.pixel(x, y);
            red += qAlpha(p) > 128 && qRed(p) > 200 && qGreen(p) < 100;
        }
    EXPECT_GT(red, 50);
    // Asked again, the form is not drawn again.
    EXPECT_FALSE(data->data("image/png").isEmpty());
    EXPECT_EQ(data->FormsMade(), 1);
    EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));
    EXPECT_EQ(data->FormsMade(), 2);
}

// A mark being made in the view starts again when a figure it took leaves
// the drawing, before the history can free that figure.
TEST_F(AngleMarkDocTest, AMarkBeingMadeLetsGoOfAFigureThatLeaves) {
    view = std::make_unique<Lumbrel2View>();
    doc->AddView(view.get());
    view->SetPixelsPerInch(96);
    view->OnInitialUpdate();
    QvFigure* first = MakeLine(kV, kV + QvVector(6000, 0));
    doc->AddFigure(first);
    doc->RecordCreation(first);
    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_ANGLE_MARK));
    const auto click = [&](CPoint p) {
        view->OnLButtonDown(Qt::NoModifier, p);
        view->OnLButtonUp(Qt::NoModifier, p);
    };
    view->OnLButtonDown(Qt::NoModifier, CPoint(13260, 10040));
    view->OnLButtonUp(Qt::NoModifier, CPoint(3000, 25000));
    auto* made = dynamic_cast<QvFigAngleMark*>(view->GetNewFigure());
    ASSERT_TRUE(made);
    ASSERT_EQ(made->AngleData()->m_pFirst, first);

    doc->OnEditUndo();
    EXPECT_EQ(made->AngleData()->m_pFirst, nullptr);
    EXPECT_EQ(made->GetClickCount(), 0);
    // A new level drops the redo, which frees the line.
    l1 = MakeLine(kV, kV + QvVector(6000, 0));
    l2 = MakeLine(kV, kV + QvVector(6000, 6000));
    doc->AddFigure(l1);
    doc->RecordCreation(l1);
    doc->AddFigure(l2);
    click(CPoint(13260, 10040));
    click(CPoint(13260, 13220));
    ASSERT_EQ(doc->GetFigureCount(), 3);
    ExpectMarks(MarkOf(doc->Figures()), l1, l2, kV);
}

// A press on one line and a release on the other makes the mark whatever
// the hand did between: a press on a grid point of the line, moves too
// fast for the full search, a release past the last move.
TEST_F(AngleMarkDocTest, APressOnOneLineAndAReleaseOnTheOtherMakeTheMark) {
    view = std::make_unique<Lumbrel2View>();
    doc->AddView(view.get());
    view->SetPixelsPerInch(96);
    view->OnInitialUpdate();
    struct Case {
        const char* what;
        CPoint press;
        std::vector<CPoint> moves;
        CPoint release;
    } cases[] = {
        {"two moves, the release where the last one was",
         {13260, 10030},
         {{13300, 11600}, {13250, 13230}},
         {13250, 13230}},
        {"two fast moves, the release past the last",
         {13260, 10030},
         {{13300, 11000}, {13280, 12000}},
         {13250, 13230}},
        // A grid point of the first line lies under the press.
        {"pressed on a grid point of the line",
         {13010, 10010},
         {{13100, 11600}, {13040, 12980}},
         {13040, 12980}},
    };
    // The two lines again, and the mark's tool.
    const auto start = [&] {
        doc->DeleteContents();
        l1 = MakeLine(kV, kV + QvVector(6000, 0));
        l2 = MakeLine(kV, kV + QvVector(6000, 6000));
        doc->AddFigure(l1);
        doc->AddFigure(l2);
        ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_ANGLE_MARK));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        view->OnLButtonDown(Qt::NoModifier, c.press);
        for (const CPoint& p : c.moves)
            view->OnMouseMove(Qt::NoModifier, p);
        view->OnLButtonUp(Qt::NoModifier, c.release);
        EXPECT_EQ(doc->GetFigureCount(), 3);
        ExpectMarks(MarkOf(doc->Figures()), l1, l2, kV);
        EXPECT_EQ(view->GetNewFigure(), nullptr);
        EXPECT_EQ(view->GetState(), Lumbrel2View::StateIdle);
    }

    // A release on no figure, or on the pressed line itself, makes nothing
    // and leaves nothing highlighted.
    for (CPoint release : {CPoint(3000, 25000), CPoint(15000, 10030)}) {
        start();
        view->OnLButtonDown(Qt::NoModifier, CPoint(13260, 10030));
        view->OnMouseMove(Qt::NoModifier, CPoint(14000, 10030));
        view->OnMouseMove(Qt::NoModifier, release);
        view->OnLButtonUp(Qt::NoModifier, release);
        EXPECT_EQ(doc->GetFigureCount(), 2);
        EXPECT_EQ(doc->SnapFigure1(), nullptr);
        EXPECT_EQ(doc->SnapFigure2(), nullptr);
    }
}

// A kite's diagonals drawn by snapping, the upright one ending a hair left
// of its vertex: the line tool offers their crossing as an intersection,
// and a mark made on the two diagonals stands at it.
TEST_F(AngleMarkDocTest, AKitesDiagonalsMeetWhereTheyCross) {
    view = std::make_unique<Lumbrel2View>();
    doc->AddView(view.get());
    view->SetPixelsPerInch(96);
    view->OnInitialUpdate();
    l1 = MakeLine(QvPoint(10000, 27000), QvPoint(9999.999999999998, 12008));
    l2 = MakeLine(QvPoint(7000, 23000), QvPoint(13000, 23000));
    doc->AddFigure(l1);
    doc->AddFigure(l2);
    // By hand: x = 10000 (to 2e-12) meets y = 23000.
    const QvPoint crossing(10000, 23000);

    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_LINE));
    const QvSnapResult found = doc->FindSnapPoint(10030, 23040, 2, nullptr, 1, {});
    EXPECT_EQ(found.label, QStringLiteral("Intersection"));
    EXPECT_NEAR(found.point.x, crossing.x, 1e-6);
    EXPECT_NEAR(found.point.y, crossing.y, 1e-6);

    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_ANGLE_MARK));
    view->OnLButtonDown(Qt::NoModifier, CPoint(10000, 25500));
    view->OnMouseMove(Qt::NoModifier, CPoint(11000, 24000));
    view->OnMouseMove(Qt::NoModifier, CPoint(12000, 23000));
    view->OnLButtonUp(Qt::NoModifier, CPoint(12000, 23000));
    EXPECT_EQ(doc->GetFigureCount(), 3);
    ExpectMarks(MarkOf(doc->Figures()), l1, l2, crossing);
}

// A plain click on a line, with no drag, is a failed attempt: it leaves no
// mark and no highlight, at once and after the pointer moves off the line.
TEST_F(AngleMarkDocTest, APlainClickOnALineLeavesNoMarkAndNoHighlight) {
    view = std::make_unique<Lumbrel2View>();
    doc->AddView(view.get());
    view->SetPixelsPerInch(96);
    view->OnInitialUpdate();
    l1 = MakeLine(kV, kV + QvVector(6000, 0));
    l2 = MakeLine(kV, kV + QvVector(6000, 6000));
    doc->AddFigure(l1);
    doc->AddFigure(l2);
    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_ANGLE_MARK));
    const CPoint onLine(13260, 10030);
    // Two moves: the first comes from afar, too fast for the full search.
    view->OnMouseMove(Qt::NoModifier, CPoint(13200, 10030));
    view->OnMouseMove(Qt::NoModifier, onLine);
    ASSERT_EQ(doc->SnapFigure1(), l1);
    view->OnLButtonDown(Qt::NoModifier, onLine);
    view->OnLButtonUp(Qt::NoModifier, onLine);
    EXPECT_EQ(view->GetNewFigure(), nullptr);
    EXPECT_EQ(view->GetState(), Lumbrel2View::StateIdle);
    EXPECT_EQ(doc->GetFigureCount(), 2);
    EXPECT_EQ(doc->SnapFigure1(), nullptr);
    EXPECT_EQ(doc->SnapFigure2(), nullptr);
    for (CPoint away : {CPoint(13260, 11500), CPoint(3000, 25000)}) {
        view->OnMouseMove(Qt::NoModifier, away);
        EXPECT_EQ(doc->SnapFigure1(), nullptr);
        EXPECT_EQ(doc->SnapFigure2(), nullptr);
    }
    // The tool still works: a press on one line and a release on the other.
    view->OnLButtonDown(Qt::NoModifier, onLine);
    view->OnLButtonUp(Qt::NoModifier, CPoint(13250, 13230));
    ExpectMarks(MarkOf(doc->Figures()), l1, l2, kV);
}

// A triangle drawn by clicks and given the sides a = 70, b = 80, c = 90 mm
// in its dialog, as a user makes one; its corner A is where the first
// click was.
class TriangleCornerTest : public AngleMarkDocTest {
protected:
    void SetUp() override {
        AngleMarkDocTest::SetUp();
        TheSettings().m_AngleDefaults.MarkType.SetValue(QvEditDataAngle::AngleValue);
        std::unique_ptr<QvFigure> made = doc->CreateFigureForTool(QvFigTriangle::ToolId);
        triangle = static_cast<QvFigTriangle*>(made.get());
        // Sides at slopes whose crossings are not exact in binary.
        for (QvPoint p : {QvPoint(6000, 19000), QvPoint(12000, 20000), QvPoint(8345, 26000)}) {
            triangle->TrackCreatePoint(p, {});
            triangle->CreateClick();
        }
        QvFigTriangle::PropertiesDialog::Set([](QvGRTriangle& t) {
            std::fill(std::begin(t.given), std::end(t.given), 0.0);
            t.given[QvTri::SideA] = 70;
            t.given[QvTri::SideB] = 80;
            t.given[QvTri::SideC] = 90;
            return true;
        });
        triangle->EditProperties(CPoint(), CPoint());
        QvFigTriangle::PropertiesDialog::Set(nullptr);
        doc->AddFigure(made.release());
        doc->RebuildPointCaches();
        a = triangle->DefiningPoints()[0];
        b = triangle->DefiningPoints()[1];
        c = triangle->DefiningPoints()[2];
    }
    // The mark reads the angle at A, with its label inside the corner.
    void ExpectAngleA(QvFigAngleMark* m) {
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->IsBuiltValid());
        EXPECT_FALSE(m->IsRightAngle());
        EXPECT_NEAR(m->Vertex().x, a.x, 1e-6);
        EXPECT_NEAR(m->Vertex().y, a.y, 1e-6);
        // By hand: cos A = (80^2 + 90^2 - 70^2) / (2 80 90) = 2/3;
        // Python: math.degrees(math.acos(2/3)) = 48.18968510422141.
        EXPECT_NEAR(m->Angle() * QV_DEGREES_PER_RADIAN, 48.18968510422141, 1e-6);
        EXPECT_EQ(m->ValueText(), QString::fromUtf8("48°"));
        // The label on the bisector, half the angle from each side.
        const QvVector toLabel = m->LabelPoint() - m->Vertex();
        EXPECT_NEAR(toLabel.Length(), m->Radius(), 1e-6);
        EXPECT_NEAR(toLabel.CosAngle(b - a), std::cos(m->Angle() / 2), 1e-9);
        EXPECT_NEAR(toLabel.CosAngle(c - a), std::cos(m->Angle() / 2), 1e-9);
    }

    QTemporaryDir folder;
    QvFigTriangle* triangle = nullptr;
    QvPoint a, b, c;
};

// A click at the corner lands on both sides' ends: the half of a side
// that lies at the corner has no length and is never an arm.
TEST_F(TriangleCornerTest, AClickAtTheCornerMarksTheAngleThere) {
    const QvPoint onAB = a + (b - a) * 0.4;
    const QvPoint onAC = a + (c - a) * 0.4;
    const struct {
        const char* what;
        QvPoint first, second;
    } cases[] = {
        {"the corner, then side b", a, onAC}, {"side c, then the corner", onAB, a},
        {"the corner, then side c", a, onAB}, {"side b, then the corner", onAC, a},
        {"side c, then side b", onAB, onAC},  {"the corner twice", a, a},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QvFigAngleMark* m = Snapped({k.first, k.second});
        ASSERT_TRUE(m);
        doc->AddFigure(m);
        ExpectAngleA(m);
        // Drawn into a picture, the page's points moved aside, it still
        // reads the same.
        const QString png = folder.filePath(QStringLiteral("corner.png"));
        ASSERT_TRUE(doc->SavePngOfDrawing(png));
        ExpectAngleA(m);
        doc->RebuildPointCaches();
        ExpectAngleA(m);
    }
}

// Files written before kept marks that name the half at the corner: they
// draw on the side's other half, on the page and in a picture, and save
// as they were.
TEST_F(TriangleCornerTest, AStoredMarkNamingTheHalfAtTheCornerReadsTheAngle) {
    mark = Snapped({a + (b - a) * 0.4, a + (c - a) * 0.4});
    ASSERT_TRUE(mark);
    doc->AddFigure(mark);
    QvEditDataAngle& d = *mark->AngleData();
    // Side c (AB, part 0) runs from A, side b (CA, part 2) ends there:
    // their halves at A are 0 and 1.
    const auto atA = [](LONG part) { return part == 0 ? 0 : 1; };
    ASSERT_EQ(std::min(d.m_firstPart, d.m_secondPart), 0);
    ASSERT_EQ(std::max(d.m_firstPart, d.m_secondPart), 2);
    d.m_firstRay = atA(d.m_firstPart);
    d.m_secondRay = atA(d.m_secondPart);
    const QByteArray bytes = Save(*doc);
    Lumbrel2Doc loaded;
    Open(loaded, bytes);
    QvFigAngleMark* m = MarkOf(loaded.Figures());
    ASSERT_TRUE(m);
    loaded.RebuildPointCaches();
    ExpectAngleA(m);
    const QString png = folder.filePath(QStringLiteral("stored.png"));
    ASSERT_TRUE(loaded.SavePngOfDrawing(png));
    ExpectAngleA(m);
    EXPECT_EQ(m->AngleData()->m_firstRay, d.m_firstRay);
    EXPECT_EQ(m->AngleData()->m_secondRay, d.m_secondRay);
    EXPECT_EQ(Save(loaded), bytes);
}

// The polygon triangle A (5500, 12000), B (16500, 12000), C (8500, 20000)
// with a mark reading the angle at each corner, made by clicks on the two
// sides there, and a view to right-click in with the Select tool.
class PolygonCornerTest : public AngleMarkDocTest {
protected:
    void SetUp() override {
        AngleMarkDocTest::SetUp();
        TheSettings().m_AngleDefaults.MarkType.SetValue(QvEditDataAngle::AngleValue);
        std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(ID_DRAW_POLYGON);
        polygon = static_cast<QvFigPolygon*>(made.get());
        for (QvPoint p : {kA, kB, kC}) {
            polygon->TrackCreatePoint(p, {});
            polygon->CreateClick();
        }
        // The view ends a polygon by taking back the point under the pointer.
        polygon->SetClickCount(polygon->GetClickCount() - 1);
        polygon->SetPointCount(polygon->GetPointCount() - 1);
        polygon->BuildFromPoints();
        doc->AddFigure(made.release());
        doc->RebuildPointCaches();
        const QvPoint corners[] = {kA, kB, kC};
        for (int i = 0; i < 3; ++i) {
            const QvPoint v = corners[i];
            const QvPoint next = corners[(i + 1) % 3];
            const QvPoint previous = corners[(i + 2) % 3];
            marks[i] = Snapped({v + (next - v) * 0.3, v + (previous - v) * 0.3});
            ASSERT_TRUE(marks[i]);
            doc->AddFigure(marks[i]);
        }
        doc->RebuildPointCaches();
        view = std::make_unique<Lumbrel2View>();
        doc->AddView(view.get());
        view->SetPixelsPerInch(96);
        view->OnInitialUpdate();
        ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_SELECT));
    }
    static void ExpectCorner(const QvFigAngleMark* m, QvPoint vertex, double degrees,
                             const char* label) {
        EXPECT_TRUE(m->IsBuiltValid());
        EXPECT_NEAR(m->Vertex().x, vertex.x, 1e-6);
        EXPECT_NEAR(m->Vertex().y, vertex.y, 1e-6);
        EXPECT_NEAR(m->Angle() * QV_DEGREES_PER_RADIAN, degrees, 1e-6);
        EXPECT_EQ(m->ValueText(), QString::fromUtf8(label));
    }
    // Each mark on the corner it was made on, reading its angle.
    void ExpectTheCorners() {
        // By hand: AB is level and AC rises 8000 over 3000, so A is
        // atan(8/3); BC runs at 45 degrees; C is what is left of 180.
        // Python: math.degrees(math.atan2(8000, 3000)) = 69.44395478041653.
        ExpectCorner(marks[0], kA, 69.44395478041653, "69°");
        ExpectCorner(marks[1], kB, 45.0, "45°");
        ExpectCorner(marks[2], kC, 65.55604521958347, "66°");
    }

    const QvPoint kA{5500, 12000};
    const QvPoint kB{16500, 12000};
    const QvPoint kC{8500, 20000};
    // On AB, where the right-click puts the new vertex.
    const CPoint kOnAB{11033, 12000};
    QvFigPolygon* polygon = nullptr;
    QvFigAngleMark* marks[3] = {};
};

// A vertex put in or taken out by a right-click renumbers the sides after
// it: each mark stays on its corner, and Undo and Redo give back each
// drawing byte for byte.
TEST_F(PolygonCornerTest, AVertexPutInOrTakenOutLeavesEachMarkOnItsCorner) {
    const struct {
        const char* what;
        std::vector<CPoint> clicks;
        int vertices;
    } cases[] = {
        {"a vertex put in on AB", {kOnAB}, 4},
        // A tenth of the way from A to C.
        {"a vertex put in on CA near A", {CPoint(5800, 12800)}, 4},
        {"the new vertex taken out again", {kOnAB, kOnAB}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QByteArray> drawings{Save(*doc)};
        for (CPoint click : c.clicks) {
            view->OnRButtonUp(Qt::NoModifier, click);
            drawings.push_back(Save(*doc));
        }
        ASSERT_EQ(polygon->GetPointCount(), c.vertices);
        ExpectTheCorners();
        for (size_t i = c.clicks.size(); i > 0; --i) {
            doc->OnEditUndo();
            EXPECT_TRUE(Save(*doc) == drawings[i - 1]);
        }
        ExpectTheCorners();
        for (size_t i = 1; i < drawings.size(); ++i) {
            doc->OnEditRedo();
            EXPECT_TRUE(Save(*doc) == drawings[i]);
        }
        ExpectTheCorners();
        while (doc->UndoManager().CanUndo())
            doc->OnEditUndo();
    }
}

// Taking out corner B leaves its mark without a corner: it draws nothing.
// A's mark reads the same angle on the shorter side AQ; C's now marks the
// angle between CQ and CA.
TEST_F(PolygonCornerTest, AMarkWhoseCornerIsTakenOutMarksNothing) {
    const QByteArray start = Save(*doc);
    view->OnRButtonUp(Qt::NoModifier, kOnAB);
    const QByteArray inserted = Save(*doc);
    view->OnRButtonUp(Qt::NoModifier, CPoint(16500, 12000));
    ASSERT_EQ(polygon->GetPointCount(), 3);
    const QByteArray removed = Save(*doc);
    ExpectCorner(marks[0], kA, 69.44395478041653, "69°");
    EXPECT_FALSE(marks[1]->IsBuiltValid());
    // By hand: CQ and CA leave C downwards, 2533 and 3000 across for 8000;
    // Python: math.degrees(math.atan(2533/8000) + math.atan(3000/8000))
    // = 38.1251342251245.
    ExpectCorner(marks[2], kC, 38.1251342251245, "38°");
    // Saved and read back, it still marks nothing.
    Lumbrel2Doc loaded;
    Open(loaded, removed);
    loaded.RebuildPointCaches();
    int valid = 0;
    for (QvFigure* f : loaded.Figures())
        if (auto* m = dynamic_cast<QvFigAngleMark*>(f))
            valid += m->IsBuiltValid() ? 1 : 0;
    EXPECT_EQ(valid, 2);
    EXPECT_EQ(Save(loaded), removed);
    doc->OnEditUndo();
    EXPECT_TRUE(Save(*doc) == inserted);
    ExpectTheCorners();
    doc->OnEditUndo();
    EXPECT_TRUE(Save(*doc) == start);
    doc->OnEditRedo();
    doc->OnEditRedo();
    EXPECT_TRUE(Save(*doc) == removed);
    EXPECT_FALSE(marks[1]->IsBuiltValid());
}

} // namespace
