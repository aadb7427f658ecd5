// Typing into a text box on the page: the editor the view lays over the
// box, what ending it records, and the commands that reach it meanwhile.
#include "common/test_support.h"
#include "document/lumbrel2_view.h"
#include "document/undo_manager.h"
#include "document_test_support.h"
#include "figures/fig_text.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "shell/lumbrel2_app.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

class InPlaceEditTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        TheSettings().m_MADLevel.SetValue(0);
        app = std::make_unique<Lumbrel2App>();
        NewDrawing();
    }
    // An empty drawing in a view at 96 pixels an inch.
    void NewDrawing() {
        view.reset();
        doc = std::make_unique<Lumbrel2Doc>();
        view = std::make_unique<Lumbrel2View>();
        doc->AddView(view.get());
        view->SetPixelsPerInch(96);
        view->OnInitialUpdate();
    }
    void TearDown() override {
        view.reset();
        doc.reset();
    }
    void Drag(CPoint from, CPoint to) {
        view->OnLButtonDown(kNone, from);
        view->OnMouseMove(kNone, to);
        view->OnLButtonUp(kNone, to);
    }
    // A text box dragged out with the text tool; editing starts on it.
    QvFigText* NewBox() {
        EXPECT_TRUE(doc->OnCmdMsg(ID_DRAW_TEXT));
        Drag(CPoint(2000, 20000), CPoint(12000, 15000));
        EXPECT_EQ(doc->GetFigureCount(), 1);
        return dynamic_cast<QvFigText*>(doc->GetFigure(0));
    }
    QPlainTextEdit* Editor() const { return qobject_cast<QPlainTextEdit*>(view->InPlaceEditor()); }
    int Levels() {
        int n = 0;
        while (doc->UndoManager().CanUndo()) {
            doc->OnEditUndo();
            ++n;
        }
        while (doc->UndoManager().CanRedo())
            doc->OnEditRedo();
        return n;
    }

    TempProfile profile;
    std::unique_ptr<Lumbrel2App> app;
    std::unique_ptr<Lumbrel2Doc> doc;
    std::unique_ptr<Lumbrel2View> view;
};

TEST_F(InPlaceEditTest, NewBoxIsTypedIntoAndTheTypingIsOneStep) {
    TheSettings().m_TextDefaults.Justify.SetValue(1);
    QvFigText* box = NewBox();
    TheSettings().m_TextDefaults.Justify.SetValue(0);
    ASSERT_TRUE(box);
    QPlainTextEdit* editor = Editor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(view->IsEditingInPlace());
    EXPECT_TRUE(box->IsEditingInPlace());
    // Over the box, at the page's zoom: 10 mm are 38 pixels.
    EXPECT_EQ(editor->geometry(), view->LogicalToCanvas(CRect(2000, 20000, 12001, 15001)));
    EXPECT_EQ(editor->tabStopDistance(), 30.0);
    EXPECT_EQ(editor->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_NEAR(QFontInfo(editor->font()).pixelSize(), 13, 1); // a 4 mm cell

    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("cd"));
    // What is typed is in the box at once, so a save keeps it.
    EXPECT_EQ(box->GetText(), QStringLiteral("ab\r\ncd"));
    EXPECT_TRUE(doc->IsModified());

    // A press elsewhere ends it: creation and typing are two steps.
    EXPECT_TRUE(doc->OnCmdMsg(ID_DRAW_SELECT));
    view->OnLButtonDown(kNone, CPoint(25000, 5000));
    view->OnLButtonUp(kNone, CPoint(25000, 5000));
    EXPECT_FALSE(view->IsEditingInPlace());
    EXPECT_FALSE(box->IsEditingInPlace());
    EXPECT_EQ(view->InPlaceEditor(), nullptr);
    EXPECT_EQ(box->GetText(), QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(Levels(), 2);
    doc->OnEditUndo();
    EXPECT_EQ(box->GetText(), QString());
    doc->OnEditRedo();
    EXPECT_EQ(box->GetText(), QStringLiteral("ab\r\ncd"));

    // A double click edits it again; ending without a change records
    // nothing.
    view->OnLButtonDblClk(kNone, CPoint(5000, 17000));
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("ab\ncd"));
    view->EndInPlaceEdit();
    EXPECT_EQ(Levels(), 2);
}

TEST_F(InPlaceEditTest, EscapeEndsItAndUndoTakesBackTheTyping) {
    QvFigText* box = NewBox();
    ASSERT_TRUE(box && Editor());
    QTest::keyClicks(Editor(), QStringLiteral("old"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(view->IsEditingInPlace());
    EXPECT_EQ(box->GetText(), QStringLiteral("old"));

    view->OnLButtonDblClk(kNone, CPoint(5000, 17000));
    ASSERT_TRUE(Editor());
    QTest::keyClicks(Editor(), QStringLiteral(" new"));
    // Edit>Undo while typing takes back the typing, not the step before.
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO));
    EXPECT_FALSE(view->IsEditingInPlace());
    EXPECT_EQ(box->GetText(), QStringLiteral("old"));
    EXPECT_EQ(doc->GetFigureCount(), 1);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REDO));
    EXPECT_EQ(box->GetText(), QStringLiteral("old new"));
}

// Ctrl+Z in the editor takes typing back in the editor; Edit>Redo then
// brings it back there first.  With nothing left to redo in the editor it
// acts on the drawing as it always did: ends the edit, and redoes a step
// of the drawing if there is one.
TEST_F(InPlaceEditTest, RedoFirstBringsBackWhatTheEditorsUndoTook) {
    QvFigText* box = NewBox();
    ASSERT_TRUE(box && Editor());
    QTest::keyClicks(Editor(), QStringLiteral("one"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    const QByteArray withOne = Save(*doc);

    view->OnLButtonDblClk(kNone, CPoint(5000, 17000));
    ASSERT_TRUE(Editor());
    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Editor(), QStringLiteral(" two"));
    QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(view->IsEditingInPlace());
    EXPECT_EQ(box->GetText(), QStringLiteral("one"));
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REDO));
    ASSERT_TRUE(view->IsEditingInPlace());
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("one two"));
    EXPECT_EQ(box->GetText(), QStringLiteral("one two"));

    // The editor has nothing more to redo: Redo ends the edit, the typing
    // one step, and finds nothing to redo in the drawing.
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REDO));
    EXPECT_FALSE(view->IsEditingInPlace());
    EXPECT_EQ(box->GetText(), QStringLiteral("one two"));
    EXPECT_FALSE(doc->UndoManager().CanRedo());
    const QByteArray withTwo = Save(*doc);
    EXPECT_EQ(Levels(), 3);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO));
    EXPECT_EQ(Save(*doc), withOne);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REDO));
    EXPECT_EQ(Save(*doc), withTwo);

    // A step of the drawing to redo, and the box edited with nothing to
    // redo in the editor: Redo ends the edit and redoes that step.
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO));
    view->OnLButtonDblClk(kNone, CPoint(5000, 17000));
    ASSERT_TRUE(Editor());
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_REDO));
    EXPECT_FALSE(view->IsEditingInPlace());
    EXPECT_EQ(Save(*doc), withTwo);
    EXPECT_FALSE(doc->UndoManager().CanRedo());
}

TEST_F(InPlaceEditTest, CopyCutAndPasteWorkOnTheTextThroughTheClipboard) {
    QvFigText* box = NewBox();
    ASSERT_TRUE(box && Editor());
    QTest::keyClicks(Editor(), QStringLiteral("one two"));
    Editor()->selectAll();
    view->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one two"));
    view->OnEditCut();
    EXPECT_EQ(box->GetText(), QString());
    view->OnEditPaste();
    view->OnEditPaste();
    EXPECT_EQ(box->GetText(), QStringLiteral("one twoone two"));
    // Edit>Delete deletes the character after the caret, or the selection.
    Editor()->moveCursor(QTextCursor::Start);
    view->OnEditDelete();
    EXPECT_EQ(box->GetText(), QStringLiteral("ne twoone two"));
    Editor()->selectAll();
    view->OnEditDelete();
    EXPECT_EQ(box->GetText(), QString());
    // The drawing's own clipboard was not touched: no figure was copied.
    EXPECT_EQ(doc->GetFigureCount(), 1);
}

// A no-break space typed or pasted stays one; a stored box opened in the
// editor and closed without typing saves as it did, byte for byte, also
// where the editor shows a line break the box holds otherwise.
TEST_F(InPlaceEditTest, TheBoxKeepsEveryCharacterAsTheEditorHoldsIt) {
    QvFigText* box = NewBox();
    ASSERT_TRUE(box && Editor());
    QTest::keyClicks(Editor(), QString::fromUtf16(u"10\u00A0km"));
    QApplication::clipboard()->setText(QString::fromUtf16(u" and 5\u00A0cm"));
    view->OnEditPaste();
    const QString typed = QString::fromUtf16(u"10\u00A0km and 5\u00A0cm");
    EXPECT_EQ(box->GetText(), typed);
    view->EndInPlaceEdit();
    EXPECT_EQ(box->GetText(), typed);

    EXPECT_TRUE(doc->OnCmdMsg(ID_DRAW_SELECT));
    const QString stored[] = {
        QString::fromUtf16(u"10\u00A0km\r\n5\u00A0cm"),
        QStringLiteral("one\ntwo\rthree"),
    };
    for (const QString& text : stored) {
        box->SetText(text);
        const QByteArray before = Save(*doc);
        const int levels = doc->UndoManager().GetUndoCount();
        view->OnLButtonDblClk(kNone, CPoint(5000, 17000));
        ASSERT_TRUE(Editor());
        view->EndInPlaceEdit();
        EXPECT_EQ(box->GetText(), text);
        EXPECT_EQ(Save(*doc), before);
        EXPECT_EQ(doc->UndoManager().GetUndoCount(), levels);
    }
}

// The editor's own copy, cut and paste carry every character: no-break
// spaces stay between a number and its unit from one box to another.
TEST_F(InPlaceEditTest, CopyCutAndPasteBetweenBoxesKeepEveryCharacter) {
    const QString text = QString::fromUtf16(u"10\u00A0km and 5\u00A0cm\r\n\u00BD\u00A0m");
    const QString copied = QString::fromUtf16(u"10\u00A0km and 5\u00A0cm\n\u00BD\u00A0m");
    QvFigText* first = NewBox();
    ASSERT_TRUE(first && Editor());
    view->EndInPlaceEdit();
    first->SetText(text);
    view->OnLButtonDblClk(kNone, CPoint(5000, 17000));
    ASSERT_TRUE(Editor());
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), copied);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(first->GetText(), text);

    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_TEXT));
    Drag(CPoint(2000, 10000), CPoint(12000, 5000));
    ASSERT_EQ(doc->GetFigureCount(), 2);
    auto* second = dynamic_cast<QvFigText*>(doc->GetFigure(1));
    ASSERT_TRUE(second && Editor());
    view->OnEditPaste();
    EXPECT_EQ(second->GetText(), text);
    Editor()->selectAll();
    view->OnEditCut();
    EXPECT_EQ(QApplication::clipboard()->text(), copied);
    EXPECT_EQ(second->GetText(), QString());
    view->OnEditPaste();
    view->EndInPlaceEdit();
    EXPECT_EQ(second->GetText(), text);
}

// Whichever corner the drag begins at, the box reads forward and down
// from its top left: the picture is the one a drag down and right gives.
TEST_F(InPlaceEditTest, ABoxReadsFromItsTopLeftWhicheverCornerTheDragBegan) {
    const CPoint topLeft(2000, 20000), bottomRight(12000, 15000);
    const CPoint topRight(bottomRight.x, topLeft.y), bottomLeft(topLeft.x, bottomRight.y);
    struct Case {
        const char* name;
        CPoint from, to;
    };
    const Case drags[] = {
        {"down and right", topLeft, bottomRight},
        {"up and left", bottomRight, topLeft},
        {"up and right", bottomLeft, topRight},
        {"down and left", topRight, bottomLeft},
    };
    QTemporaryDir dir;
    QImage first;
    for (const Case& c : drags) {
        SCOPED_TRACE(c.name);
        NewDrawing();
        ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_TEXT));
        Drag(c.from, c.to);
        ASSERT_EQ(doc->GetFigureCount(), 1);
        ASSERT_TRUE(Editor());
        QTest::keyClicks(Editor(), QStringLiteral("Q1. Solve 2x + 3 = 11"));
        QTest::keyClick(Editor(), Qt::Key_Escape);
        ASSERT_FALSE(view->IsEditingInPlace());
        const QString path = dir.filePath(QStringLiteral("box.png"));
        ASSERT_TRUE(doc->SavePngOfDrawing(path));
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull());
        if (first.isNull()) {
            first = picture;
            ASSERT_FALSE(InkBox(first).isEmpty());
        } else
            EXPECT_TRUE(picture == first);
    }
}

TEST_F(InPlaceEditTest, BoxTakenAwayWhileEditedIsLeftAlone) {
    QvFigText* box = NewBox();
    ASSERT_TRUE(box && Editor());
    QTest::keyClicks(Editor(), QStringLiteral("x"));
    // The document takes back the box's creation behind the editor's back.
    doc->OnEditUndo();
    EXPECT_EQ(doc->GetFigureCount(), 0);
    EXPECT_FALSE(view->IsEditingInPlace());
    EXPECT_FALSE(doc->UndoManager().CanUndo());
    doc->OnEditRedo();
    ASSERT_EQ(doc->GetFigureCount(), 1);
    EXPECT_FALSE(box->IsEditingInPlace());
}

} // namespace
