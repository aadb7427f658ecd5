// The drawing's own commands: nudges, the reflection mirrors, the special
// tools, Save To Gallery, where Save As starts, the grid, the definition
// file, and the whole drawing as one object for other programs.
#include "common/test_support.h"
#include "diagrams/gallery_test_support.h"
#include "document/lumbrel2_srvr_item.h"
#include "document/undo_manager.h"
#include "document_test_support.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "shell/lumbrel2_app.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Fixture for the document's command tests: each test starts with a new document, no command
// dialogs installed, and a temporary gallery folder set as the gallery location that holds
// shapes.gal, titled Shapes, whose single figure (as the later counts show) has an aspect ratio of
// 0.5.
class DocumentCommandsTest : public DocumentTest {
protected:
    // Order matters: the gallery location is redirected and shapes.gal written before the document
    // is made. The dialogs installed before the test are kept in saved, and empty dialogs are set
    // so no command can open a real window; commands that need a dialog then do nothing.
    void SetUp() override {
        DocumentTest::SetUp();
        TheSettings().m_MADLevel.SetValue(0);
        galleryPath = TheSettings().m_GalleryPath.GetValue();
        TheSettings().m_GalleryPath.SetValue(galleries.path());
        WriteGallery(galleries.filePath(QStringLiteral("shapes.gal")), QStringLiteral("Shapes"), 1);
        saved = Lumbrel2Doc::SetCommandDialogs({});
        doc = std::make_unique<Lumbrel2Doc>();
    }
    // Puts back the dialogs and gallery location that SetUp replaced, so later tests see the
    // settings as they were.
    void TearDown() override {
        Lumbrel2Doc::SetCommandDialogs(saved);
        TheSettings().m_GalleryPath.SetValue(galleryPath);
    }

    // Returns the same pointer it was given, so a test can add a figure and keep hold of it in one
    // step.
    QvFigure* Add(QvFigure* f) {
        doc->AddFigure(f);
        return f;
    }
    // Passing an empty list leaves nothing selected; the tests use this to check behaviour without
    // a selection.
    void Select(std::initializer_list<QvFigure*> figures) { SelectFigures(*doc, figures); }
    // Runs the document's update handler for the command, fails the test if the document does not
    // handle that id, and returns whether the command would be enabled.
    bool Enabled(UINT id) {
        CCmdUI ui(id);
        EXPECT_TRUE(doc->OnUpdateCmdMsg(ui)) << id;
        return ui.m_bEnabled;
    }
    // Compares each coordinate within a tolerance, because moved and mapped points come from
    // double arithmetic.
    static void ExpectNear(QvPoint a, QvPoint b, double tol = 1e-6) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
    }

    // Members are destroyed in reverse order, so the document goes first, before the temporary
    // gallery folder and the profile are removed.
    TempProfile profile;
    // The gallery location points here for the whole test, and it is deleted when the fixture
    // ends.
    QTemporaryDir galleries;
    // The dialogs that were installed before SetUp, restored in TearDown.
    Lumbrel2Doc::CommandDialogs saved;
    // The gallery location setting as it was before SetUp, restored in TearDown.
    QString galleryPath;
    // Replaced in some tests, for example so that the document is created after an application
    // object exists.
    std::unique_ptr<Lumbrel2Doc> doc;
};

// ----------------------------------------------------------------- nudges

TEST_F(DocumentCommandsTest, EachNudgeMovesByItsStepAsOneUndoLevel) {
    // Each case pairs a nudge command with the move it should make. Up is +y, and the steps are 5
    // for small, 25 for plain and 100 for large; for example ID_NUDGE_UP_LARGE moves the circle's
    // centre from (6000, 4000) to (6000, 4100).
    struct Case {
        UINT id;
        double dx, dy;
    };
    const Case cases[] = {
        {ID_NUDGE_UP, 0, 25},           {ID_NUDGE_DOWN, 0, -25},
        {ID_NUDGE_LEFT, -25, 0},        {ID_NUDGE_RIGHT, 25, 0},
        {ID_NUDGE_UP_LARGE, 0, 100},    {ID_NUDGE_DOWN_LARGE, 0, -100},
        {ID_NUDGE_LEFT_LARGE, -100, 0}, {ID_NUDGE_RIGHT_LARGE, 100, 0},
        {ID_NUDGE_UP_SMALL, 0, 5},      {ID_NUDGE_DOWN_SMALL, 0, -5},
        {ID_NUDGE_LEFT_SMALL, -5, 0},   {ID_NUDGE_RIGHT_SMALL, 5, 0},
    };
    // Two figures are used so the test shows that one command moves every selected figure.
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    QvFigure* circle = Add(MakeCircle(QvPoint(6000, 4000), 1000));
    // The selection and the modified flag are reset on each pass, so every case starts from the
    // same state, whatever the previous case's undo left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select({line, circle});
        doc->SetModifiedFlag(FALSE);
        // ASSERT here, because the later checks mean nothing if the document did not handle the
        // id.
        ASSERT_TRUE(doc->OnCmdMsg(c.id));
        // Defining point 0 is the line's start and the circle's centre; both move by exactly the
        // case's step.
        ExpectNear(line->DefiningPoints()[0], QvPoint(1000 + c.dx, 1000 + c.dy));
        ExpectNear(circle->DefiningPoints()[0], QvPoint(6000 + c.dx, 4000 + c.dy));
        // Hit where it now is.
        EXPECT_TRUE(line->HitTest(QvPoint(2000 + c.dx, 1000 + c.dy), 1e-6));
        EXPECT_TRUE(doc->IsModified());
        // The whole nudge is one undo level, not one per selected figure.
        EXPECT_EQ(doc->UndoManager().GetLevel(), 1);
        // Undo must give back the exact starting coordinates (EXPECT_EQ, not near), and the level
        // drops to 0, so the next case begins from the original drawing.
        doc->OnEditUndo();
        EXPECT_EQ(line->DefiningPoints()[0], QvPoint(1000, 1000));
        EXPECT_EQ(circle->DefiningPoints()[0], QvPoint(6000, 4000));
        EXPECT_EQ(doc->UndoManager().GetLevel(), 0);
    }
    // Nothing selected: nothing moves, nothing to undo, nothing changed.
    Select({});
    doc->SetModifiedFlag(FALSE);
    // The return value is not checked: with an empty selection only the lack of effect matters.
    doc->OnCmdMsg(ID_NUDGE_RIGHT_SMALL);
    EXPECT_EQ(line->DefiningPoints()[0], QvPoint(1000, 1000));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 0);
    EXPECT_FALSE(doc->IsModified());
}

// ------------------------------------------------------------- reflections

TEST_F(DocumentCommandsTest, ReflectionMirrorsRunThroughTheSelectionsCentre) {
    // Each case gives a reflection command, the selection's bounds, and the two end points
    // expected for the mirror line.
    struct Case {
        UINT id;
        CRect bounds;
        QvPoint p1, p2;
    };
    // CRect takes left, top, right and bottom. Here the horizontal mirror spans the width at the
    // centre's y, giving (1000, 2100) to (1400, 2100). The y = x mirror runs 400 either way from
    // (1200, 2100), giving (800, 1700) to (1600, 2500).
    const CRect wide(1000, 2000, 1400, 2200); // 400 by 200, centre (1200, 2100)
    // With a zero span the mirror is stretched 1 unit either side of the centre: horizontal across
    // upright gives (499, 800) to (501, 800), so the line never has zero length.
    const CRect upright(500, 700, 500, 900);  // no width
    const CRect flat(500, 700, 900, 700);     // no height
    const Case cases[] = {
        {ID_EDIT_REFLECT_HORIZONTAL, wide, {1000, 2100}, {1400, 2100}},
        {ID_EDIT_REFLECT_VERTICAL, wide, {1200, 2000}, {1200, 2200}},
        {ID_EDIT_REFLECT_Y_EQUALS_X, wide, {800, 1700}, {1600, 2500}},
        {ID_EDIT_REFLECT_Y_EQUALS_MINUS_X, wide, {800, 2500}, {1600, 1700}},
        // Still a mirror of some length across a selection of no size.
        {ID_EDIT_REFLECT_HORIZONTAL, upright, {499, 800}, {501, 800}},
        {ID_EDIT_REFLECT_VERTICAL, upright, {500, 700}, {500, 900}},
        {ID_EDIT_REFLECT_VERTICAL, flat, {700, 699}, {700, 701}},
        {ID_EDIT_REFLECT_Y_EQUALS_X, CRect(5, 5, 5, 5), {4, 4}, {6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // ReflectionMirror is static, so the mirror is checked without a document or a selection.
        const QvGRLine mirror = Lumbrel2Doc::ReflectionMirror(c.id, c.bounds);
        EXPECT_EQ(mirror.p1, c.p1);
        EXPECT_EQ(mirror.p2, c.p2);
    }
}

// ------------------------------------------------------------------ tools

TEST_F(DocumentCommandsTest, SpecialToolsTakeOverAndCommandsOnTheSelectionWaitForOne) {
    // The current tool is kept on the application object, so one is made, and the document is made
    // again after it.
    auto app = std::make_unique<Lumbrel2App>();
    doc = std::make_unique<Lumbrel2Doc>();
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 1000)));
    // Each special tool is chosen with a figure selected. Choosing it must make it the current
    // tool, clear the selection, and show the tool's button as checked.
    for (UINT id : {ID_DRAW_GRAPH, ID_DRAW_STAT_GRAPH, ID_DRAW_NORMAL_CURVE, ID_DRAW_VENN2,
                    ID_DRAW_VENN3, ID_DRAW_NUMBER_LINE, ID_DRAW_GRID_DOT, ID_DRAW_TRIANGLE}) {
        SCOPED_TRACE(id);
        Select({line});
        ASSERT_TRUE(doc->OnCmdMsg(id));
        EXPECT_EQ(app->m_nCurrentTool, id);
        EXPECT_EQ(doc->GetSelectedCount(), 0);
        CCmdUI ui(id);
        ASSERT_TRUE(doc->OnUpdateCmdMsg(ui));
        EXPECT_EQ(ui.m_nCheck, 1);
        // Greyed while no figure of the kind can be made.
        EXPECT_EQ(ui.m_bEnabled, QvFigure::CanCreateForTool(int(id)));
    }
    // Commands that work on the selection: each is checked disabled with nothing selected and
    // enabled once the line is selected.
    const UINT needSelection[] = {
        ID_FILE_SAVE_TO_GALLERY,          ID_EDIT_REFLECT_HORIZONTAL,
        ID_EDIT_REFLECT_VERTICAL,         ID_EDIT_REFLECT_Y_EQUALS_X,
        ID_EDIT_REFLECT_Y_EQUALS_MINUS_X, ID_ROTATE_15_CLOCKWISE,
        ID_ROTATE_15_COUNTERCLOCKWISE,    ID_ROTATE_1_CLOCKWISE,
        ID_ROTATE_1_COUNTERCLOCKWISE,
    };
    for (UINT id : needSelection) {
        Select({});
        EXPECT_FALSE(Enabled(id)) << id;
        Select({line});
        EXPECT_TRUE(Enabled(id)) << id;
    }
}

// -------------------------------------------------------- Save To Gallery

// A new drawing reads no gallery: the folder set in the options is listed
// when the galleries are first asked for.
TEST_F(DocumentCommandsTest, GalleriesAreReadWhenFirstAskedFor) {
    // Written after the fixture made the document, yet it is still listed: the folder is read when
    // Galleries() is first called, not when the document is built.
    WriteGallery(galleries.filePath(QStringLiteral("zebras.gal")), QStringLiteral("Zebras"), 1);
    QvGalleryList& list = doc->Galleries();
    // The folder comes back with a trailing separator, and galleries are listed by file name, so
    // Shapes comes before Zebras.
    EXPECT_EQ(list.GetFolder(), galleries.path() + QLatin1Char('/'));
    ASSERT_EQ(list.GetGalleryCount(), 2);
    EXPECT_EQ(list.GetGalleryTitle(0), QStringLiteral("Shapes"));
    EXPECT_EQ(list.GetGalleryTitle(1), QStringLiteral("Zebras"));
}

TEST_F(DocumentCommandsTest, GalleryFigureKeepsTheSelectionsProportionsInItsBox) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(5000, 3000)));
    QvFigure* circle = Add(MakeCircle(QvPoint(7000, 2000), 500));
    Select({line, circle});
    // The bounds are taken before the gallery figure is made, to compare its box and aspect ratio
    // with them.
    const CRect b = doc->GetSelectionBounds();
    std::unique_ptr<QvFigGallery> g = doc->MakeGalleryFigureOfSelection();
    ASSERT_TRUE(g);
    // The ratio is height over width, so a selection 400 wide and 200 high would give 0.5.
    EXPECT_DOUBLE_EQ(g->GetAspectRatio(), double(b.Height()) / b.Width());
    // Defining point 0 is the box's top-left corner and point 2 its bottom-right corner.
    EXPECT_EQ(g->DefiningPoints()[0], QvPoint(b.left, b.top));
    EXPECT_EQ(g->DefiningPoints()[2], QvPoint(b.right, b.bottom));
    ASSERT_EQ(g->Members().size(), 2u);
    // Each member is the copy of a selected figure, grouped one level deep, with its points scaled
    // into a 0 to 1000 square.
    for (const QvFigure* m : g->Members()) {
        EXPECT_EQ(m->GetGroupNesting(), 1);
        for (int i = 0; i < m->DefiningPoints().GetSize(); ++i) {
            const QvPoint p = m->DefiningPoints()[i];
            EXPECT_TRUE(p.x >= 0 && p.x <= 1000 && p.y >= 0 && p.y <= 1000) << p.x << "," << p.y;
        }
    }
    // The drawing is as it was.
    EXPECT_EQ(line->GetGroupNesting(), 0);
    EXPECT_EQ(line->DefiningPoints()[0], QvPoint(1000, 1000));
    EXPECT_EQ(doc->UndoManager().GetLevel(), 0);

    // Placed over the same box by a drag from its top-left corner, the
    // members lie where the figures were.
    QvFigGallery placed;
    placed.CopyGalleryFigure(g.get());
    // The corners are set in the order bottom-left, bottom-right, top-right, top-left of b.
    // MapToFrame then places the members, and their display points must match the originals' first
    // two defining points.
    const QvPoint corners[4] = {{double(b.left), double(b.bottom)},
                                {double(b.right), double(b.bottom)},
                                {double(b.right), double(b.top)},
                                {double(b.left), double(b.top)}};
    for (int i = 0; i < 4; ++i)
        placed.DefiningPoints()[i] = corners[i];
    placed.MapToFrame(NullFrame);
    const QvFigure* originals[2] = {line, circle};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 2; ++i)
            ExpectNear(placed.Members()[size_t(k)]->DisplayPoints()[i],
                       originals[k]->DefiningPoints()[i], 1e-6);
}

TEST_F(DocumentCommandsTest, SelectedGalleryFigureIsCopiedFromItself) {
    // Nothing is chosen in the browser: the copy cannot come from there.
    ASSERT_FALSE(doc->Galleries().HasSelectedFigure());
    QvFigure* placed = Add(MakeGalleryFigure(0.5).release());
    Select({placed});
    std::unique_ptr<QvFigGallery> g = doc->MakeGalleryFigureOfSelection();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Members().size(), 1u);
    // The single member is itself a gallery figure that keeps its own two members and its 0.5
    // ratio, rather than being flattened.
    auto* copy = dynamic_cast<const QvFigGallery*>(g->Members()[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Members().size(), 2u);
    EXPECT_EQ(copy->GetAspectRatio(), 0.5);
}

TEST_F(DocumentCommandsTest, SaveToGalleryWritesTheGalleryOrSaysWhyNot) {
    const QString path = galleries.filePath(QStringLiteral("shapes.gal"));
    // chooseGallery returns answer as a gallery index; the initial -1 is treated as Cancel. asked
    // counts how often the dialog was opened.
    int asked = 0;
    int answer = -1;
    Lumbrel2Doc::CommandDialogs dialogs;
    dialogs.chooseGallery = [&](QvGalleryList& list) {
        EXPECT_EQ(&list, &doc->Galleries());
        ++asked;
        return answer;
    };
    Lumbrel2Doc::SetCommandDialogs(dialogs);
    // Reads the file anew on each call, so it counts what is on disk, not what the document's list
    // holds.
    auto storedCount = [&] {
        QvGallery stored;
        stored.Load(path);
        return stored.GetFigureCount();
    };
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(5000, 3000)));
    Select({line});
    MessageRecorder recorder;

    // Cancel writes nothing.
    doc->OnCmdMsg(ID_FILE_SAVE_TO_GALLERY);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(recorder.beeps, 0);

    // Choosing gallery 0 (shapes.gal) appends the figure. Success is signalled by one beep and no
    // message, and adds no undo level.
    answer = 0;
    doc->OnCmdMsg(ID_FILE_SAVE_TO_GALLERY);
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(recorder.beeps, 1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(doc->UndoManager().GetLevel(), 0);

    // Another program changing the gallery meanwhile: said, nothing saved.
    {
        // Holding the gallery's lock file, with the wait set to 0, makes the save find it busy at
        // once. The old wait is restored, and the busy message is shown with no beep and no write.
        QvFileLock held(QvGallery::LockPath(path));
        ASSERT_EQ(held.Lock(0), QvFileLock::Held);
        const int wait = QvGallery::SetLockWait(0);
        doc->OnCmdMsg(ID_FILE_SAVE_TO_GALLERY);
        QvGallery::SetLockWait(wait);
        EXPECT_EQ(storedCount(), 2);
        EXPECT_EQ(recorder.beeps, 1);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, QvGallery::BusyMessage(path));
        recorder.messages.clear();
    }

    // A gallery that cannot be written is reported with the system's
    // reason, not beeped at.
    ASSERT_TRUE(QDir(galleries.path()).removeRecursively());
    doc->OnCmdMsg(ID_FILE_SAVE_TO_GALLERY);
    EXPECT_EQ(recorder.beeps, 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    const QString said = recorder.messages[0].text;
    EXPECT_TRUE(said.startsWith(QvGallery::WriteFailedMessage(path) + QLatin1Char('\n')))
        << said.toStdString();
    EXPECT_GT(said.size(), QvGallery::WriteFailedMessage(path).size() + 1);

    // A selection without width or height is refused before anything is
    // asked.
    recorder.messages.clear();
    asked = 0;
    // A dot has no width or height, so no gallery figure can be made, and the command reports this
    // before chooseGallery is ever called.
    QvFigure* dot = Add(new DotFigure(QvPoint(500, 700)));
    Select({dot});
    EXPECT_FALSE(doc->MakeGalleryFigureOfSelection());
    doc->OnCmdMsg(ID_FILE_SAVE_TO_GALLERY);
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_TRUE(recorder.messages[0].text.contains(QStringLiteral("no width or no height")));
}

// The Gallery Location changed after a drawing was made: Save To Gallery
// from that drawing writes a new gallery into the folder it names now, the
// drawing's browser lists that folder, and so does a drawing made later.
TEST_F(DocumentCommandsTest, SaveToGalleryGoesWhereTheGalleryLocationNowPoints) {
    // The location is moved after the fixture's document was made. The dialog creates a new "Sets"
    // gallery in the list it is given and returns its index.
    QTemporaryDir moved;
    TheSettings().m_GalleryPath.SetValue(moved.path());
    Lumbrel2Doc::CommandDialogs dialogs;
    dialogs.chooseGallery = [](QvGalleryList& list) {
        return list.CreateGallery(QStringLiteral("Sets"));
    };
    Lumbrel2Doc::SetCommandDialogs(dialogs);
    QStringList shown;
    // SetGalleryBrowser returns the browser it replaces, which is put back at the end. This one
    // records the titles it is shown.
    const Lumbrel2Doc::GalleryBrowser browser =
        Lumbrel2Doc::SetGalleryBrowser([&](QvGalleryList& list) {
            shown.clear();
            for (int g = 0; g < list.GetGalleryCount(); ++g)
                shown << list.GetGalleryTitle(g);
        });
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(5000, 3000)));
    Select({line});
    MessageRecorder recorder;
    EXPECT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_TO_GALLERY));
    EXPECT_TRUE(recorder.messages.empty());
    // Nothing is written to the old folder; Sets.gal is found in the new one holding the single
    // saved figure.
    EXPECT_FALSE(QFileInfo::exists(galleries.filePath(QStringLiteral("Sets.gal"))));
    QvGallery saved;
    saved.Load(moved.filePath(QStringLiteral("Sets.gal")));
    EXPECT_EQ(saved.GetTitle(), QStringLiteral("Sets"));
    EXPECT_EQ(saved.GetFigureCount(), 1);

    // Both this document and one made later list only the new folder, so shapes.gal from the old
    // folder is not shown.
    doc->OnSelectGalleryFigure();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Sets")});
    Lumbrel2Doc later;
    later.OnSelectGalleryFigure();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Sets")});
    Lumbrel2Doc::SetGalleryBrowser(browser);
}

// Two drawings with the same gallery: what one saves to it the other's
// browser shows, and the other's next save keeps it.
TEST_F(DocumentCommandsTest, TwoDrawingsSavingToOneGalleryKeepEachOthersFigures) {
    const QString path = galleries.filePath(QStringLiteral("shapes.gal"));
    // The aspect ratios of the figures of the gallery's file.
    const auto stored = [&] {
        QvGallery file;
        file.Load(path);
        std::vector<double> ratios;
        for (int i = 0; i < file.GetFigureCount(); ++i)
            ratios.push_back(file.GetFigureAt(i)->GetAspectRatio());
        return ratios;
    };
    Lumbrel2Doc::CommandDialogs dialogs;
    // Every save picks gallery 0, which is shapes.gal for both documents.
    dialogs.chooseGallery = [](QvGalleryList&) { return 0; };
    Lumbrel2Doc::SetCommandDialogs(dialogs);
    std::vector<double> shown;
    const Lumbrel2Doc::GalleryBrowser browser =
        Lumbrel2Doc::SetGalleryBrowser([&](QvGalleryList& list) {
            shown.clear();
            for (int f = 0; f < list.GetFigureCount(0); ++f)
                shown.push_back(list.CreateFigure(0, f)->GetAspectRatio());
        });
    // A second document sharing the same gallery folder as doc.
    Lumbrel2Doc second;
    // Saves one figure; the ratio of its gallery figure.
    const auto saveToGallery = [](Lumbrel2Doc& drawing, QvFigure* figure) {
        drawing.AddFigure(figure);
        SelectFigures(drawing, {figure});
        const CRect b = drawing.GetSelectionBounds();
        EXPECT_TRUE(drawing.OnCmdMsg(ID_FILE_SAVE_TO_GALLERY));
        return double(b.Height()) / b.Width();
    };

    doc->OnSelectGalleryFigure();
    // Before any save only the fixture's 0.5 figure is present.
    EXPECT_EQ(shown, (std::vector<double>{0.5}));
    const double line = saveToGallery(second, MakeLine(QvPoint(1000, 1000), QvPoint(3000, 4000)));
    EXPECT_EQ(stored(), (std::vector<double>{0.5, line}));
    // doc's browser shows the figure the second document saved, so the list is read from the file
    // again.
    doc->OnSelectGalleryFigure();
    EXPECT_EQ(shown, (std::vector<double>{0.5, line}));
    // The first drawing's figure goes after the second's.
    const double circle = saveToGallery(*doc, MakeCircle(QvPoint(7000, 2000), 500));
    EXPECT_EQ(stored(), (std::vector<double>{0.5, line, circle}));
    second.OnSelectGalleryFigure();
    EXPECT_EQ(shown, (std::vector<double>{0.5, line, circle}));
    Lumbrel2Doc::SetGalleryBrowser(browser);
}

// -------------------------------------------------------------- Save paths

TEST_F(DocumentCommandsTest, SaveProposalTable) {
    // SaveProposal joins a relative proposal to the folder with exactly one separator. It keeps an
    // absolute proposal as it is, and leaves the name alone when the folder is empty.
    struct Case {
        const char* folder;
        const char* proposal;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/u/Docs", "T.kw2", "/home/u/Docs/T.kw2"},          // never saved
        {"/home/u/Docs/", "T.kw2", "/home/u/Docs/T.kw2"},         // one separator
        {"/home/u/Docs", "/srv/other/T.kw2", "/srv/other/T.kw2"}, // opened elsewhere
        {"", "T.kw2", "T.kw2"},                                   // no default folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lumbrel2Doc::SaveProposal(QString::fromLatin1(c.folder),
                                            QString::fromLatin1(c.proposal)),
                  QString::fromLatin1(c.expected))
            << c.folder << " " << c.proposal;
}

// ------------------------------------------------------ grid and DEF file

// The spacing and kind are saved with the drawing: changing them marks it
// modified, so closing offers to save.  Whether the dots are shown is not
// saved, and nothing is undone.
TEST_F(DocumentCommandsTest, GridDialogMarksTheDrawingWhenItChangesWhatIsSaved) {
    // answer is the dialog's result, with none for Cancel. spacing is in units where 1000 is 10
    // mm. GridValues holds spacing, type (1 isometric, 0 square) and shown.
    struct Case {
        const char* what;
        std::optional<GridValues> answer; // none: Cancel
        int spacing;
        bool isometric, shown, modified;
    };
    // The drawing's grid before each case: isometric, 10 mm, shown.
    const Case cases[] = {
        {"Cancel", std::nullopt, 1000, true, true, false},
        {"OK with nothing changed", GridValues{1000, 1, TRUE}, 1000, true, true, false},
        {"square, 5 mm", GridValues{500, 0, TRUE}, 500, false, true, true},
        {"7.5 mm", GridValues{750, 1, TRUE}, 750, true, true, true},
        {"square", GridValues{1000, 0, TRUE}, 1000, false, true, true},
        {"hidden", GridValues{1000, 1, FALSE}, 1000, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // shown records what the dialog was offered; the lambda writes the answer back only when
        // the case has one, and returns false for Cancel.
        GridValues shown;
        Lumbrel2Doc::CommandDialogs dialogs;
        dialogs.grid = [&](GridValues& grid) {
            shown = grid;
            if (c.answer)
                grid = *c.answer;
            return c.answer.has_value();
        };
        Lumbrel2Doc::SetCommandDialogs(dialogs);
        // The grid and the modified flag are reset on each pass, so every case starts from
        // isometric, 1000 and shown.
        doc->Grid().SetSpacing(1000);
        doc->Grid().SetIsometric(true);
        doc->Grid().SetShown(true);
        doc->SetModifiedFlag(FALSE);
        doc->OnCmdMsg(ID_TOOLS_GRID);
        // The dialog is always offered the current grid: spacing 1000 and type 1.
        EXPECT_EQ(shown.spacing, 1000);
        EXPECT_EQ(shown.type, 1);
        EXPECT_EQ(doc->Grid().GetSpacing(), c.spacing);
        EXPECT_EQ(doc->Grid().IsIsometric(), c.isometric);
        EXPECT_EQ(doc->Grid().IsShown(), c.shown);
        // Only a change to spacing or kind marks the drawing modified. The "hidden" case changes
        // what is shown but leaves it unmodified.
        EXPECT_EQ(bool(doc->IsModified()), c.modified);
        // Grid changes never add an undo level.
        EXPECT_EQ(doc->UndoManager().GetLevel(), 0);
    }
}

TEST_F(DocumentCommandsTest, WriteDefinitionFileNamesTheFolderItWentTo) {
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    // The definition file is written to the current directory. The old directory is restored right
    // after the command, before the checks that might fail.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    MessageRecorder recorder;
    EXPECT_TRUE(doc->OnCmdMsg(ID_WRITE_DEF_FILE));
    QDir::setCurrent(before);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Lumbrel2.def"))));
    ASSERT_EQ(recorder.messages.size(), 1u);
    // The message names the folder so the user can find the file.
    EXPECT_EQ(recorder.messages[0].caption, QStringLiteral("Definition File"));
    EXPECT_TRUE(recorder.messages[0].text.contains(folder.path()));
}

// ------------------------------------------------- the drawing as an object

// Pixels with any ink: a transparent picture has none.
int Ink(const QImage& image) {
    // Counts pixels whose alpha is not 0. The QRgb cast works because Render makes 32-bit ARGB
    // images.
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(line[x]) != 0;
    }
    return n;
}

// Asks the item for its content extent, renders into a transparent image of that size, and checks
// that OnDraw reports the same size through size.
QImage Render(CLumbrel2SrvrItem& item, CSize& size) {
    CSize extent;
    EXPECT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, extent));
    QImage image(int(extent.cx), int(extent.cy), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    CDC dc(&image);
    EXPECT_TRUE(item.OnDraw(&dc, size));
    EXPECT_EQ(size, extent);
    return image;
}

TEST_F(DocumentCommandsTest, EmptyDrawingIsABlank500By500) {
    std::unique_ptr<CLumbrel2SrvrItem> item = doc->OnGetEmbeddedItem();
    CSize size;
    const QImage image = Render(*item, size);
    // An empty drawing is given a fixed 500 by 500 extent and draws nothing.
    EXPECT_EQ(size, CSize(500, 500));
    EXPECT_EQ(Ink(image), 0);
    CSize icon;
    // Only the content view has an extent; asking for the icon view fails.
    EXPECT_FALSE(item->OnGetExtent(DVASPECT_ICON, icon));
}

TEST_F(DocumentCommandsTest, DrawingIsDrawnAtItsSizeAndLeftAsItWas) {
    // The modified flag is cleared after the figures are added, so any change made by drawing
    // would show.
    QvFigure* line = Add(MakeLine(QvPoint(1000, 1000), QvPoint(1600, 1400)));
    Add(MakeCircle(QvPoint(2200, 1500), 300));
    doc->SetModifiedFlag(FALSE);
    const CRect bounds = doc->GetDrawingBounds();
    const int points = doc->CharacteristicPoints().GetCount();
    std::unique_ptr<CLumbrel2SrvrItem> item = doc->OnGetEmbeddedItem();
    CSize size;
    const QImage image = Render(*item, size);
    // The extent is the drawing's bounds plus 500 in each direction.
    EXPECT_EQ(size, CSize(bounds.Width() + 500, bounds.Height() + 500));
    // Ink, all of it inside the margin.
    EXPECT_GT(Ink(image), 0);
    // The crop leaves out 240 pixels on each side; if the ink counts are equal, no ink falls in
    // that outer band.
    EXPECT_EQ(Ink(image.copy(240, 240, int(size.cx) - 480, int(size.cy) - 480)), Ink(image));
    // The figures are where they were, the drawing unchanged.
    EXPECT_EQ(line->DisplayPoints()[0], QvPoint(1000, 1000));
    EXPECT_TRUE(line->HitTest(QvPoint(1300, 1200), 1e-6));
    EXPECT_EQ(doc->GetDrawingBounds(), bounds);
    EXPECT_EQ(doc->CharacteristicPoints().GetCount(), points);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentCommandsTest, ObjectDataIsTheDrawingFile) {
    Add(MakeLine(QvPoint(1000, 1000), QvPoint(3000, 2000)));
    Add(MakeCircle(QvPoint(6000, 4000), 1000));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.kw2"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        doc->OnGetEmbeddedItem()->Serialize(ar);
    }
    EXPECT_EQ(bytes, ReadBytes(path));
    // And it loads as the file does.
    Lumbrel2Doc loaded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    // Reading the same bytes through a fresh document's embedded item loads both figures back.
    loaded.OnGetEmbeddedItem()->Serialize(ar);
    EXPECT_EQ(loaded.GetFigureCount(), 2);
}

// The colour and picture-file choices go through the dialogs the shell
// installs; with none installed the commands change nothing.
TEST_F(DocumentCommandsTest, ColourAndPictureChoicesAskTheInstalledDialogs) {
    QvFigure* line = Add(MakeLine(QvPoint(0, 0), QvPoint(1000, 0)));
    Select({line});
    // No dialog is installed yet, so the command leaves the line black.
    doc->OnCmdMsg(ID_FORMAT_LINE_COLOUR);
    EXPECT_EQ(line->GetEditData()->m_lineColor, RGB(0, 0, 0));

    COLORREF offered = 0;
    std::vector<COLORREF> offeredCustom;
    Lumbrel2Doc::CommandDialogs dialogs;
    // The dialog receives the current colour and the document's custom colours. It changes custom
    // slot 15 and picks red, and the document keeps both.
    dialogs.chooseColour = [&](COLORREF& colour, QvColorScheme& custom) {
        offered = colour;
        offeredCustom.assign(custom.Data(), custom.Data() + QvColorScheme::Count);
        custom[15] = RGB(1, 2, 3);
        colour = RGB(200, 0, 0);
        return true;
    };
    int fileAsked = 0;
    // Returns false as Cancel; only the number of times it is asked is checked.
    dialogs.chooseWebGraphicFile = [&](QString&) {
        ++fileAsked;
        return false; // cancelled: nothing is written
    };
    Lumbrel2Doc::SetCommandDialogs(dialogs);
    doc->OnCmdMsg(ID_FORMAT_LINE_COLOUR);
    EXPECT_EQ(offered, RGB(0, 0, 0));
    // A new document offers six greys, light to dark, as its first custom
    // colours, and white for the rest.
    const std::vector<COLORREF> greys = {0xF0F0F0, 0xC8C8C8, 0xA0A0A0, 0x828282, 0x646464, 0x3C3C3C,
                                         0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                         0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // The custom colours offered are copied out before the dialog changes slot 15, so they show
    // the new document's defaults.
    EXPECT_EQ(offeredCustom, greys);
    EXPECT_EQ(line->GetEditData()->m_lineColor, RGB(200, 0, 0));
    EXPECT_EQ(doc->CustomColors()[15], RGB(1, 2, 3));
    // Saving for the web asks the installed dialog for a file exactly once.
    doc->OnCmdMsg(ID_WEB_SAVE_ALL);
    EXPECT_EQ(fileAsked, 1);
}

} // namespace
