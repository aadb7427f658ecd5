// The Text Properties dialog and its font chooser, driven through their
// controls as a user would.
#include "common/test_support.h"
#include "dialogs/font_color_dlg.h"
#include "dialogs/text_dlg.h"
#include "figures/fig_text.h"
#include "settings/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests drive the Text Properties dialog and its font chooser through their controls, then check
// what reaches the edited record and the saved text defaults. SetUp fills the record as an
// equation "x^2\r\ny", left-justified and rotatable, drawn at 423. Run installs a modal dialog
// handler that routes each dialog opened to the text or font callback by its dynamic type, then
// runs RunTextDialog on the record and returns its result. TearDown removes the handler and resets
// the justification and font defaults so later tests start from zero values.
class TextDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        record.m_strText = QStringLiteral("x^2\r\ny");
        // Equation kind, so the dialog opens with the Rotatable box greyed.
        record.m_nEquation = 1;
        record.m_nJustify = 0;
        record.m_bRotatable = 1;
        record.m_font.m_drawHeight = 423; // 12 points
    }
    void TearDown() override {
        // The handler captures Run's callbacks by reference, and those die when Run returns, so it
        // must not outlive the test.
        SetModalDialogHandler({});
        TheSettings().m_TextDefaults.Justify.SetValue(0);
        TheSettings().m_TextDefaults.Font.SetValue(QvLogFont());
    }

    // Runs the dialog on the record; `text` drives the Text Properties
    // dialog and `font` the font chooser it opens.
    bool Run(std::function<void(CTextDlg&)> text, std::function<void(CFontColorDlg&)> font = {}) {
        // A font chooser is passed to no callback when `font` is empty.
        SetModalDialogHandler([&](CDialog& dialog) {
            if (auto* t = dynamic_cast<CTextDlg*>(&dialog))
                text(*t);
            else if (auto* f = dynamic_cast<CFontColorDlg*>(&dialog); f && font)
                font(*f);
        });
        // True on OK, false on Cancel, as the tests below rely on.
        return RunTextDialog(record);
    }

    TempProfile profile;
    QvEditDataText record;
};

TEST_F(TextDlgTest, RotatableIsGreyedForEquationsAndCancelKeepsTheRecord) {
    const QString before = record.m_strText;
    EXPECT_FALSE(Run([](CTextDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Text Properties"));
        EXPECT_TRUE(dlg.m_radioKind[1]->isChecked());
        EXPECT_FALSE(dlg.m_checkRotatable->isEnabled());
        // The editor shows the stored "\r\n" as a single line break.
        EXPECT_EQ(dlg.m_editText->toPlainText(), QStringLiteral("x^2\ny"));
        dlg.m_radioKind[0]->click();
        EXPECT_TRUE(dlg.m_checkRotatable->isEnabled());
        dlg.m_radioKind[1]->click();
        EXPECT_FALSE(dlg.m_checkRotatable->isEnabled());
        dlg.m_editText->setPlainText(QStringLiteral("changed"));
        // Cancelling after an edit must leave the record's text and kind as they were.
        dlg.reject();
    }));
    EXPECT_EQ(record.m_strText, before);
    EXPECT_EQ(record.m_nEquation, 1);
}

// OK without typing keeps the text byte for byte, no-break spaces and line
// breaks the editor shows otherwise too; a no-break space typed stays one.
TEST_F(TextDlgTest, OkKeepsEveryCharacterAsTheEditorHoldsIt) {
    // One text has no-break spaces with CRLF breaks, the other has lone LF and CR breaks; neither
    // may be normalised by an untouched OK.
    const QString stored[] = {
        QString::fromUtf16(u"10\u00A0km\r\n5\u00A0cm"),
        QStringLiteral("one\ntwo\rthree"),
    };
    for (const QString& text : stored) {
        record.m_strText = text;
        EXPECT_TRUE(Run([](CTextDlg& dlg) { dlg.accept(); }));
        EXPECT_EQ(record.m_strText, text);
    }
    record.m_strText = QStringLiteral("10");
    EXPECT_TRUE(Run([](CTextDlg& dlg) {
        dlg.m_editText->moveCursor(QTextCursor::End);
        // A no-break space typed at the end must not turn into a plain space.
        QTest::keyClicks(dlg.m_editText, QString::fromUtf16(u"\u00A0km"));
        dlg.accept();
    }));
    EXPECT_EQ(record.m_strText, QString::fromUtf16(u"10\u00A0km"));
}

// The editor's own copy and paste carry no-break spaces from one box's
// dialog to another's.
TEST_F(TextDlgTest, CopyAndPasteKeepEveryCharacter) {
    const QString text = QString::fromUtf16(u"10\u00A0km\r\n5\u00A0cm");
    record.m_strText = text;
    EXPECT_FALSE(Run([](CTextDlg& dlg) {
        QTest::keyClick(dlg.m_editText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dlg.m_editText, Qt::Key_C, Qt::ControlModifier);
        dlg.reject();
    }));
    // The clipboard gets "\n" breaks, yet pasting back below restores "\r\n" and keeps the
    // no-break spaces.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf16(u"10\u00A0km\n5\u00A0cm"));
    record.m_strText.clear();
    EXPECT_TRUE(Run([](CTextDlg& dlg) {
        QTest::keyClick(dlg.m_editText, Qt::Key_V, Qt::ControlModifier);
        dlg.accept();
    }));
    EXPECT_EQ(record.m_strText, text);
}

TEST_F(TextDlgTest, FontChooserSetsFaceDrawingHeightAndColour) {
    EXPECT_TRUE(Run(
        [](CTextDlg& dlg) {
            // The font callback rejects on its first call, so the drawing height stays 423.
            dlg.m_buttonFont->click(); // cancelled: nothing changes
            EXPECT_EQ(dlg.m_nDrawHeight, 423);
            dlg.m_buttonFont->click();
            dlg.m_radioKind[0]->click();
            dlg.m_radioJustify[1]->click();
            dlg.m_editText->setPlainText(QStringLiteral("one\ntwo"));
            dlg.accept();
        },
        [calls = 0](CFontColorDlg& dlg) mutable {
            // It opens on the box's font at the size it is drawn.
            EXPECT_EQ(dlg.m_fontChooser->currentFont().family(), QStringLiteral("Liberation Sans"));
            EXPECT_EQ(dlg.m_fontChooser->currentFont().pointSize(), 12);
            // `calls` lives in the one copy of the lambda held by Run, so it counts across both
            // clicks.
            if (calls++ == 0) {
                dlg.reject();
                return;
            }
            QFont serif(QStringLiteral("Liberation Serif"));
            serif.setPointSize(14);
            serif.setBold(true);
            dlg.m_fontChooser->setCurrentFont(serif);
            dlg.SetPickedColour(RGB(0, 0, 255));
            dlg.accept();
        }));
    // 14 points gives 493, against 423 for 12.
    EXPECT_EQ(record.m_font.m_drawHeight, 493); // 140 tenths
    EXPECT_EQ(record.m_font.m_color, RGB(0, 0, 255));
    // Liberation Serif is stored under the face name Times New Roman, and bold under weight 700.
    EXPECT_EQ(record.m_font.FaceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(record.m_font.m_logFont.lfWeight, 700);
    EXPECT_EQ(record.m_font.m_logFont.lfHeight, -19);
    // The "\n" typed in the editor is stored as "\r\n".
    EXPECT_EQ(record.m_strText, QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(record.m_nEquation, 0);
    EXPECT_EQ(record.m_nJustify, 1);
}

TEST_F(TextDlgTest, SetAsDefaultGivesNewBoxesTheJustificationAndFont) {
    TheSettings().m_TextDefaults.Rotatable.SetValue(1);
    // Set as Default saves at once, so Cancel still leaves the new defaults in place.
    EXPECT_FALSE(Run(
        [](CTextDlg& dlg) {
            dlg.m_buttonFont->click();
            dlg.m_radioJustify[2]->click();
            dlg.m_checkRotatable->setChecked(false);
            dlg.m_buttonSetAsDefault->click();
            // -1 means no result yet, so the button does not close the dialog.
            EXPECT_EQ(dlg.ModalResult(), -1); // still open
            dlg.reject();
        },
        [](CFontColorDlg& dlg) {
            QFont font(QStringLiteral("Liberation Mono"));
            font.setPointSize(12);
            dlg.m_fontChooser->setCurrentFont(font);
            dlg.SetPickedColour(RGB(0, 128, 0));
            dlg.accept();
        }));
    // A new box takes the saved justification, font and colour; Rotatable stays 1 even though the
    // box was unchecked before saving.
    QvFigText box;
    EXPECT_EQ(box.TextData()->m_nJustify, QvEditDataText::Right);
    EXPECT_EQ(box.TextData()->m_font.FaceName(), QStringLiteral("Courier New"));
    EXPECT_EQ(box.TextData()->m_font.m_drawHeight, 423);
    EXPECT_EQ(box.TextData()->m_font.m_color, RGB(0, 128, 0));
    EXPECT_EQ(box.TextData()->m_bRotatable, 1);
    // And they were saved.
    TheSettings().m_TextDefaults.Justify.SetValue(0);
    // The in-memory value was reset to 0, so reading back 2 proves the default was written out.
    TheSettings().ReadFromRegistry();
    EXPECT_EQ(TheSettings().m_TextDefaults.Justify.GetValue(), 2);
    EXPECT_EQ(TheSettings().m_TextDefaults.Font.GetValue().m_color, RGB(0, 128, 0));
}

} // namespace
