// The gallery browser, driven through the modal seam as a user would:
// choosing galleries, scrolling, clicking thumbnails and pressing its
// buttons, with the small dialogs answered on the way.
#include "common/test_support.h"
#include "diagrams/gallery_test_support.h"
#include "dialogs/data_combo_box.h"
#include "dialogs/gallery_dlg.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

using Browser = CSelectGalleryFigureDlg;

class GalleryBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Clearing the handler here as well means a test that fails inside Browse does not leave a
    // handler installed for the next test, since its lambdas capture locals that no longer exist.
    void TearDown() override { SetModalDialogHandler(nullptr); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Runs the browser on `list`; `act` plays the user, then the browser
    // is closed.  Other dialogs it opens go to `answer`.
    void Browse(QvGalleryList& list, const std::function<void(Browser&)>& act,
                const std::function<void(CDialog&)>& answer = {}) {
        // The handler tells the browser apart from other dialogs by dynamic_cast. The browser is
        // shown first so that mouse clicks and grab() reach a laid-out, painted widget. Then `act`
        // runs, and EndDialog(IDOK) ends the modal loop. Any other dialog goes to `answer`.
        // Without an `answer`, the ASSERT only returns from this lambda.
        SetModalDialogHandler([&](CDialog& d) {
            if (auto* browser = dynamic_cast<Browser*>(&d)) {
                browser->show();
                act(*browser);
                browser->EndDialog(IDOK);
                return;
            }
            ASSERT_TRUE(answer) << "an unexpected dialog";
            answer(d);
        });
        // The test's own list is handed in before DoModal, so selections and edits made in the
        // browser land in `list` and can be checked after it closes.
        Browser dlg;
        dlg.m_pGalleryList = &list;
        dlg.DoModal();
        SetModalDialogHandler(nullptr);
    }
    static void Show(Browser& b, const QString& title) {
        // This does what a user's choice in the combo does. A missing title fails with the title
        // in the message rather than setting index -1.
        int item = b.m_comboGallery->findText(title);
        ASSERT_GE(item, 0) << title.toStdString();
        b.m_comboGallery->setCurrentIndex(item);
    }
    static void ClickCell(Browser& b, int column, int row) {
        QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier,
                          Browser::CellRect(column, row).center());
    }
    // Is the red selection frame drawn on the left edge of the cell?
    static bool FramedCell(Browser& b, int column, int row) {
        // The widget is rendered to an image, and one pixel is sampled on the left edge of the
        // cell at its vertical centre. Only pure red counts as framed.
        QImage image = b.grab().toImage();
        QRect cell = Browser::CellRect(column, row);
        return image.pixel(cell.left(), cell.center().y()) == qRgb(255, 0, 0);
    }

    QTemporaryDir dir;
};

TEST_F(GalleryBrowserTest, ScrollRangeFollowsTheShownGallery) {
    // Counts around the boundary are paired with the expected scroll maximum. Up to 11 figures
    // give no scrolling, 12 and 13 give one step, and 30 give seven. The titles are padded to two
    // characters, so each is distinct in the combo.
    const std::map<int, int> rangeByCount = {{9, 0}, {10, 0}, {11, 0}, {12, 1}, {13, 1}, {30, 7}};
    for (auto [count, range] : rangeByCount)
        WriteGallery(Path(QString::number(count) + ".gal"), QStringLiteral("G%1").arg(count, 2),
                     count);
    QvGalleryList list;
    list.Scan(dir.path());
    Browse(list, [&](Browser& b) {
        // Each of the six files becomes one combo entry.
        ASSERT_EQ(b.m_comboGallery->count(), 6);
        for (auto [count, range] : rangeByCount) {
            Show(b, QStringLiteral("G%1").arg(count, 2));
            EXPECT_EQ(b.m_scrollBar->minimum(), 0) << count;
            EXPECT_EQ(b.m_scrollBar->maximum(), range) << count;
            // Changing gallery puts the scroll bar back to 0 each time.
            EXPECT_EQ(b.m_scrollBar->value(), 0) << count;
        }
    });
}

TEST_F(GalleryBrowserTest, ClickingCellFiveAtScrollTwoSelectsFigureTen) {
    WriteGallery(Path("a.gal"), QStringLiteral("Thirty"), 30);
    WriteGallery(Path("b.gal"), QStringLiteral("Three"), 3);
    QvGalleryList list;
    list.Scan(dir.path());
    Browse(list, [&](Browser& b) {
        Show(b, QStringLiteral("Thirty"));
        // Before any click no figure is chosen. The text shows the no-image text and Edit Figure
        // is off.
        EXPECT_EQ(b.m_strFigureText, Browser::NoImageText());
        EXPECT_FALSE(b.m_btnEditFigure->isEnabled());
        b.m_scrollBar->setValue(2);
        // Scroll value 2 gives first shown figure 6, so one scroll step moves three figures, which
        // is one row.
        EXPECT_EQ(b.m_nFirstShown, 6);
        // Cell (1,1) at first shown 6 is 6 + 1*3 + 1 = figure 10 of gallery 0, the "Thirty"
        // gallery.
        ClickCell(b, 1, 1);
        EXPECT_EQ(list.GetSelectedGallery(), 0);
        EXPECT_EQ(list.GetSelectedFigure(), 10);
        EXPECT_EQ(b.m_editFigureText->toPlainText(), "10");
        EXPECT_TRUE(FramedCell(b, 1, 1));
        // Once a figure is chosen in a writable gallery, all six figure and gallery buttons are
        // on.
        for (QPushButton* on : {b.m_btnEditFigure, b.m_btnDeleteFigure, b.m_btnMoveUp,
                                b.m_btnMoveDown, b.m_btnChangeTitle, b.m_btnEditGallery})
            EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();

        // An empty cell changes nothing.
        b.m_scrollBar->setValue(7);
        // At value 7 the first shown is 21, so cell (2,3) would be 21 + 9 + 2 = 32. That is past
        // the 30 figures, and the click leaves the choice as it was.
        ClickCell(b, 2, 3);
        EXPECT_EQ(list.GetSelectedFigure(), 10);

        // Another gallery shows no choice, and Delete and Move have
        // nothing to act on there.
        Show(b, QStringLiteral("Three"));
        // The choice belongs to gallery 0, so showing "Three" shows no text and no frame. Change
        // Title still acts on the shown gallery.
        EXPECT_EQ(b.m_editFigureText->toPlainText(), Browser::NoImageText());
        EXPECT_FALSE(FramedCell(b, 1, 1));
        for (QPushButton* off :
             {b.m_btnEditFigure, b.m_btnDeleteFigure, b.m_btnMoveUp, b.m_btnMoveDown})
            EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
        EXPECT_TRUE(b.m_btnChangeTitle->isEnabled());
    });
    // The choice stands after the browser closed.
    EXPECT_EQ(list.GetSelectedFigure(), 10);
}

TEST_F(GalleryBrowserTest, ThumbnailsFitTheRatioAndLeaveTheStoredFiguresAlone) {
    const QPoint corner(27, 52);
    // The thumbnail fits a 72-pixel square at the corner, keeping height/width. Ratio 2.0 gives 36
    // by 72, moved right by (72-36)/2 = 18. Ratio 0.5 gives 72 by 36, moved down by 18. Ratio 1.0
    // fills the square.
    EXPECT_EQ(Browser::ThumbnailRect(corner, 2.0), QRectF(45, 52, 36, 72));
    EXPECT_EQ(Browser::ThumbnailRect(corner, 0.5), QRectF(27, 70, 72, 36));
    EXPECT_EQ(Browser::ThumbnailRect(corner, 1.0), QRectF(27, 52, 72, 72));

    WriteGallery(Path("a.gal"), QStringLiteral("Two"), 2);
    // The file's bytes and figure 0's stored form are taken before browsing, to show that painting
    // thumbnails writes nothing.
    const QByteArray file = ReadBytes(Path("a.gal"));
    QvGalleryList list;
    list.Scan(dir.path());
    ASSERT_EQ(list.GetFigureCount(0), 2);
    const QByteArray stored = Store(list.GetFigure(0, 0));
    Browse(list, [&](Browser& b) {
        QImage image = b.grab().toImage();
        // Counts the pixels in the box that are not pure white.
        auto inked = [&](QRect box) {
            int n = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    n += image.pixel(x, y) != qRgb(255, 255, 255);
            return n;
        };
        // Ink in the first thumbnail box, none in the empty third cell.
        EXPECT_GT(inked(Browser::ThumbnailRect(corner, 0.5).toRect()), 100);
        EXPECT_EQ(inked(Browser::CellRect(2, 0).adjusted(4, 4, -4, -4)), 0);
    });
    EXPECT_EQ(Store(list.GetFigure(0, 0)), stored);
    // Setting an empty description succeeds, and afterwards the file still has exactly the bytes
    // it had before browsing.
    EXPECT_TRUE(list.SetGalleryDescription(QString(), 0));
    EXPECT_EQ(ReadBytes(Path("a.gal")), file);
}

TEST_F(GalleryBrowserTest, AnUnwritableGalleryDisablesDeleteTitleAndMove) {
    WriteGallery(Path("a.gal"), QStringLiteral("Locked"), 3);
    Unwritable lock(Path("a.gal"));
    // The Unwritable guard holds the lock for the rest of the test. Where no lock can be made, the
    // test is skipped rather than failed.
    if (!lock.ok)
        GTEST_SKIP() << "no way to make a file unwritable here";
    QvGalleryList list;
    list.Scan(dir.path());
    Browse(list, [&](Browser& b) {
        ClickCell(b, 1, 0);
        ASSERT_EQ(list.GetSelectedFigure(), 1);
        // Delete, Change Title and Move change the file, so they are off. Edit Gallery, Edit
        // Figure and Add Gallery stay on.
        for (QPushButton* off :
             {b.m_btnDeleteFigure, b.m_btnChangeTitle, b.m_btnMoveUp, b.m_btnMoveDown})
            EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
        EXPECT_TRUE(b.m_btnEditGallery->isEnabled());
        EXPECT_TRUE(b.m_btnEditFigure->isEnabled());
        EXPECT_TRUE(b.m_btnAddGallery->isEnabled());
    });
}

TEST_F(GalleryBrowserTest, ButtonsChangeTheShownGalleryAndSayWhenItCannotBeWritten) {
    WriteGallery(Path("a.gal"), QStringLiteral("Three"), 3);
    QvGalleryList list;
    list.Scan(dir.path());
    int deleteAsked = 0;
    Browse(
        list,
        [&](Browser& b) {
            ClickCell(b, 0, 0);
            // Moving figure 0 down makes the selection follow it to index 1, and the red frame
            // moves from cell 0 to cell 1.
            b.m_btnMoveDown->click();
            EXPECT_EQ(list.GetSelectedFigure(), 1);
            EXPECT_FALSE(FramedCell(b, 0, 0));
            EXPECT_TRUE(FramedCell(b, 1, 0));
            // The description dialog for the moved figure opens on "0", and the answer below types
            // "first". Edit Gallery's dialog gets any other text, so it receives "Shapes to
            // reuse".
            b.m_btnEditFigure->click(); // described "first"
            b.m_btnEditGallery->click();
            ClickCell(b, 2, 0);
            // Figure 2 is deleted after the delete dialog is accepted, and the selection is
            // cleared.
            b.m_btnDeleteFigure->click();
            EXPECT_EQ(list.GetSelectedFigure(), -1);
            EXPECT_EQ(b.m_strFigureText, Browser::NoImageText());

            // A change that cannot be written is said, with the system's
            // reason (which depends on how the folder was locked).
            ClickCell(b, 1, 0);
            // The folder is locked only after the earlier edits were saved. Without a lock the
            // lambda returns early, and the browser is still closed by the handler.
            Unwritable lock(dir.path());
            if (!lock.ok)
                return;
            MessageRecorder recorder;
            b.m_btnMoveUp->click();
            ASSERT_EQ(recorder.messages.size(), 1u);
            const QString said = recorder.messages[0].text;
            const QString failed = QvGallery::WriteFailedMessage(Path("a.gal"));
            // The message is the write-failed line for the file, a newline, then at least one more
            // character giving the system's reason.
            EXPECT_TRUE(said.startsWith(failed + QLatin1Char('\n'))) << said.toStdString();
            EXPECT_GT(said.size(), failed.size() + 1);
        },
        [&](CDialog& d) {
            if (auto* description = dynamic_cast<CGalleryDescriptionDlg*>(&d)) {
                // Only the figure's dialog opens on "0" here, which is how the two description
                // dialogs are told apart.
                description->m_editText->setPlainText(description->m_strText == "0"
                                                          ? QStringLiteral("first")
                                                          : QStringLiteral("Shapes to reuse"));
            } else if (auto* deleting = dynamic_cast<CDeleteGalleryFigureDlg*>(&d)) {
                ++deleteAsked;
                // A copy is shown, never the figure the gallery keeps.
                EXPECT_TRUE(deleting->m_pFigure);
                // The delete dialog receives a figure pointer distinct from the one the list holds
                // at index 2.
                EXPECT_NE(deleting->m_pFigure, list.GetFigure(0, 2));
            }
            // Every dialog other than the browser is accepted.
            d.accept();
        });
    EXPECT_EQ(deleteAsked, 1);
    QvGallery back;
    back.Load(Path("a.gal"));
    EXPECT_EQ(back.GetGalleryDescription(), "Shapes to reuse");
    ASSERT_EQ(back.GetFigureCount(), 2);
    // Reading the file back gives the figure first written at index 1, with ratio 0.625, now first
    // after the Move Down. The figure described "first" follows it. The failed Move Up changed
    // nothing on disk.
    EXPECT_EQ(back.GetFigureAt(0)->GetAspectRatio(), 0.625);
    EXPECT_EQ(back.GetDescription(1), "first");
}

// A figure chosen here that another drawing has deleted since: Delete
// says so, deletes nothing else, and the browser shows what is left.
TEST_F(GalleryBrowserTest, DeletingAFigureAnotherDrawingRemovedSaysSo) {
    WriteGallery(Path("a.gal"), QStringLiteral("Three"), 3);
    // Two lists scan the same folder independently, standing for two drawings open at once.
    QvGalleryList list, other;
    list.Scan(dir.path());
    other.Scan(dir.path());
    ASSERT_EQ(other.GetFigureCount(0), 3);
    Browse(
        list,
        [&](Browser& b) {
            ClickCell(b, 1, 0);
            // The other list deletes figure 1 from the file while the browser still has figure 1
            // chosen.
            other.Select(0, 1);
            ASSERT_TRUE(other.DeleteSelectedFigure());
            MessageRecorder recorder;
            b.m_btnDeleteFigure->click();
            ASSERT_EQ(recorder.messages.size(), 1u);
            // Delete reports that the figure is gone, clears the choice, and the list rereads the
            // file to show the two that remain.
            EXPECT_EQ(recorder.messages[0].text, QvGallery::FigureGoneMessage(Path("a.gal")));
            EXPECT_FALSE(list.HasSelectedFigure());
            EXPECT_EQ(b.m_strFigureText, Browser::NoImageText());
            EXPECT_EQ(list.GetFigureCount(0), 2);
        },
        [](CDialog& d) { d.accept(); });
    QvGallery back;
    back.Load(Path("a.gal"));
    ASSERT_EQ(back.GetFigureCount(), 2);
    // Only one figure left the file. The remaining ratios 0.5 and 0.75 are the first and third of
    // the three written.
    EXPECT_EQ(back.GetFigureAt(0)->GetAspectRatio(), 0.5);
    EXPECT_EQ(back.GetFigureAt(1)->GetAspectRatio(), 0.75);
}

TEST_F(GalleryBrowserTest, AddGalleryAsksBeforeReusingATitleAndRetitlingKeepsTheFile) {
    WriteGallery(Path("Shapes.gal"), QStringLiteral("Shapes"), 1);
    const QByteArray shapes = ReadBytes(Path("Shapes.gal"));
    QvGalleryList list;
    list.Scan(dir.path());
    QString newTitle;
    // The recorder answers No to the first question. Setting `recorder.answer` later changes the
    // reply for the next one.
    MessageRecorder recorder(IDNO);
    Browse(
        list,
        [&](Browser& b) {
            newTitle = QStringLiteral("Shapes");
            // Reusing an existing title asks once. No leaves the combo at one gallery.
            b.m_btnAddGallery->click(); // asked, and answered No
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(b.m_comboGallery->count(), 1);
            recorder.answer = IDYES;
            b.m_btnAddGallery->click();
            EXPECT_EQ(b.m_comboGallery->count(), 2);
            newTitle = QStringLiteral("Trees");
            // A title not in use asks nothing, so the message count stays at 2.
            b.m_btnAddGallery->click(); // no question for a new title
            EXPECT_EQ(recorder.messages.size(), 2u);
            EXPECT_EQ(b.m_comboGallery->count(), 3);

            Show(b, QStringLiteral("Trees"));
            newTitle = QStringLiteral("Forests");
            b.m_btnChangeTitle->click();
            EXPECT_GE(b.m_comboGallery->findText(QStringLiteral("Forests")), 0);
        },
        [&](CDialog& d) {
            if (auto* created = dynamic_cast<CNewGalleryDlg*>(&d))
                created->m_editTitle->setText(newTitle);
            if (auto* retitled = dynamic_cast<CGalleryTitleDlg*>(&d)) {
                EXPECT_EQ(retitled->m_strCurrentTitle, "Trees");
                retitled->m_editNewTitle->setText(newTitle);
            }
            d.accept();
        });
    QDir folder(dir.path());
    // The reused title gets a new file named "Shapes (2).gal", and the original Shapes file keeps
    // its bytes. Retitling "Trees" to "Forests" writes the new title into the same Trees.gal.
    EXPECT_EQ(folder.entryList({QStringLiteral("*.gal")}, QDir::Files, QDir::Name),
              (QStringList{"Shapes (2).gal", "Shapes.gal", "Trees.gal"}));
    EXPECT_EQ(ReadBytes(Path("Shapes.gal")), shapes);
    QvGallery trees;
    trees.ReadTitle(Path("Trees.gal"));
    EXPECT_EQ(trees.GetTitle(), "Forests");
}

TEST_F(GalleryBrowserTest, SelectGalleryListsTitlesInOrderAndReturnsTheIndex) {
    WriteGallery(Path("1.gal"), QStringLiteral("Trees"), 1);
    WriteGallery(Path("2.gal"), QStringLiteral("animals"), 1);
    QvGalleryList list;
    list.Scan(dir.path());
    // Installs a handler that treats every dialog as CSelectGalleryDlg, runs the selector, then
    // clears the handler. The result is the gallery's index in `list`, not its row in the list
    // widget.
    auto choose = [&](const std::function<void(CSelectGalleryDlg&)>& act) {
        SetModalDialogHandler([&](CDialog& d) { act(dynamic_cast<CSelectGalleryDlg&>(d)); });
        int chosen = RunSelectGallery(list);
        SetModalDialogHandler(nullptr);
        return chosen;
    };
    // Nothing chosen before: the first title in order is offered.
    EXPECT_EQ(choose([](CSelectGalleryDlg& d) {
                  ASSERT_EQ(d.m_listGalleries->count(), 2);
                  // "animals" is listed before "Trees", though by code unit "T" sorts before "a".
                  // The order is therefore not plain code-unit order. Accepting returns 1, the
                  // index of 2.gal in the list.
                  EXPECT_EQ(d.m_listGalleries->item(0)->text(), "animals");
                  d.accept();
              }),
              1);
    // The gallery of the figure chosen in the browser is offered next.
    list.Select(0, 0);
    // With figure (0,0) chosen, gallery 0 is the one offered, so accepting at once returns 0.
    EXPECT_EQ(choose([](CSelectGalleryDlg& d) { d.accept(); }), 0);
    // A double click chooses as OK does.
    EXPECT_EQ(choose([](CSelectGalleryDlg& d) {
                  d.show();
                  // The dialog is shown and events are processed so the list widget has geometry
                  // before item rectangles are read and clicked.
                  QCoreApplication::processEvents();
                  QListWidget* titles = d.m_listGalleries;
                  QPoint at = titles->visualItemRect(titles->item(0)).center();
                  QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                  QTest::mouseDClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
              }),
              1);
    // Rejecting returns -1.
    EXPECT_EQ(choose([](CSelectGalleryDlg& d) { d.reject(); }), -1);
}

} // namespace
