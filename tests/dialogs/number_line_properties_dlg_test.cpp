// "Number Line Properties" driven through the modal seam: the ten
// intervals behind the "Graph #" bar, the number box's guard, the axis
// values, and Set As Default.
#include "dialogs/font_color_dlg.h"
#include "dialogs/number_line_properties_dlg.h"
#include "dialogs/style_combo_box.h"
#include "graph_dialog_test_support.h"
#include "graphs/fig_graph.h"
#include "graphs/number_line_function.h"
#include "property_dialog_test_support.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <array>

namespace {

// Fixture for the number line dialog tests. Line() gives every test the same known line, Run opens
// the dialog with the test's handlers, and Up moves one interval on.
class NumberLineDlgTest : public PropertyDialogTest {
protected:
    // Ten intervals with their own texts and colours, none changed.
    static QvNumberLineData Line() {
        // Interval i (counted from 0) gets the text "X>i+1" and the green level 10+i. Interval 3
        // is therefore "X>3" in RGB(0, 12, 0), so each test can tell from a text or colour which
        // interval the dialog showed or wrote.
        QvNumberLineData d;
        d.m_xMaxShow = QStringLiteral("10");
        d.m_xMinShow = QStringLiteral("-10");
        d.m_xMajor = QStringLiteral("2");
        d.m_xMinor = QStringLiteral("1");
        // All three flags start at 1, so any click on one of these boxes gives 0 in the result.
        d.m_ShowAxis = d.m_ShowTicks = d.m_ShowScale = 1;
        d.m_AxisLine = int(ID_LINE_SOLID2);
        d.m_AxisColor = RGB(0, 0, 1);
        for (int i = 0; i < QvNumberLineData::kIntervalCount; ++i) {
            d.m_Graphs[i].m_Expression = QStringLiteral("X>%1").arg(i + 1);
            d.m_Graphs[i].m_Color = RGB(0, 10 + i, 0);
            // With m_Changed at 0 on every interval, the tests can tell which intervals the dialog
            // marked as changed: only the shown ones.
            d.m_Graphs[i].m_Changed = 0;
        }
        return d;
    }

    // The handler sends the number line dialog to drive and any other modal dialog (such as the
    // font chooser its buttons open) to other. It returns what RunNumberLinePropertiesDialog
    // returns: true after OK and false after Cancel, in the tests below.
    static bool Run(QvNumberLineData& data,
                    const std::function<void(CNumberLinePropertiesDlg&)>& drive,
                    const std::function<void(CDialog&)>& other = {}) {
        // The lambda captures drive and other by reference, so it is only valid while this call
        // lasts.
        SetModalDialogHandler([&](CDialog& dialog) {
            if (auto* d = dynamic_cast<CNumberLinePropertiesDlg*>(&dialog))
                drive(*d);
            else if (other)
                other(dialog);
        });
        const bool ok = RunNumberLinePropertiesDialog(data);
        // The handler is cleared before returning, so a later modal dialog is not sent to a lambda
        // whose captures no longer exist.
        SetModalDialogHandler({});
        return ok;
    }

    // The bar counts down as the interval number rises. Value 10 shows interval 1 and value 1
    // shows interval 10, so stepping the value down moves to the next interval.
    static void Up(CNumberLinePropertiesDlg& d) {
        d.m_bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
};

// Interval n sits at bar value 11 - n. Value 10 shows interval 1. One step down gives value 9,
// which shows interval 2 with "X>2" and RGB(0, 11, 0).
TEST_F(NumberLineDlgTest, TheBarCountsUpThroughTheTenIntervals) {
    QvNumberLineData data = Line();
    EXPECT_FALSE(Run(data, [&](CNumberLinePropertiesDlg& d) {
        EXPECT_EQ(d.m_bar->value(), 10);
        EXPECT_EQ(d.m_editNumber->text(), u"1");
        EXPECT_EQ(d.m_editGraph->text(), u"X>1");
        Up(d);
        EXPECT_EQ(d.m_nGraph, 2);
        EXPECT_EQ(d.m_editNumber->text(), u"2");
        EXPECT_EQ(d.m_editGraph->text(), u"X>2");
        EXPECT_EQ(d.m_graphColor, RGB(0, 11, 0));
        d.m_bar->setValue(1); // dragged to the top
        EXPECT_EQ(d.m_editGraph->text(), u"X>10");
        // At value 1 the bar is at its end, so a further step down leaves both the value and
        // interval 10 where they are.
        Up(d);
        EXPECT_EQ(d.m_bar->value(), 1);
        EXPECT_EQ(d.m_nGraph, 10);
        // A page step from value 1 lands on interval 9, value 2, so here a page step moves only
        // one interval.
        d.m_bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(d.m_nGraph, 9);
        d.OnCancel();
    }));
}

// Typed text and a picked colour go with their interval. They are kept in the working copy when
// the bar moves away and shown again on return.
TEST_F(NumberLineDlgTest, ATypedIntervalIsKeptWhileScrolling) {
    QvNumberLineData data = Line();
    ScriptedColours colours(QColor(200, 0, 0));
    EXPECT_TRUE(Run(data, [&](CNumberLinePropertiesDlg& d) {
        // BarPosition turns an interval number into its bar value; for interval 3 that is 8.
        d.m_bar->setValue(d.BarPosition(3));
        d.m_editGraph->setText(QStringLiteral("-1<X<=3"));
        // The colour button takes the colour given to ScriptedColours, here RGB(200, 0, 0).
        d.m_buttonGraphColor->click();
        Up(d); // 4
        EXPECT_EQ(d.m_editGraph->text(), u"X>4");
        d.m_bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // 3 again
        EXPECT_EQ(d.m_editGraph->text(), u"-1<X<=3");
        EXPECT_EQ(d.m_graphColor, RGB(200, 0, 0));
        // The intervals are stored from index 0, so interval 3 is index 2.
        EXPECT_EQ(d.m_lineData.m_Graphs[2].m_Changed, 1);
        d.OnOK();
    }));
    EXPECT_EQ(data.m_Graphs[2].m_Expression, u"-1<X<=3");
    EXPECT_EQ(data.m_Graphs[2].m_Color, RGB(200, 0, 0));
    EXPECT_EQ(data.m_Graphs[2].m_Changed, 1);
    // Interval 4 was shown but not edited, so it keeps the text Line() gave it.
    EXPECT_EQ(data.m_Graphs[3].m_Expression, u"X>4");
    EXPECT_EQ(data.m_Graphs[4].m_Changed, 0); // never shown
}

// An interval not read whole is refused: the dialog stays open on it, with
// every text as typed.  Whole, its bounds are the numbers typed.
TEST_F(NumberLineDlgTest, AnIntervalNotReadWholeIsRefused) {
    // OK names the first unreadable interval, which here is interval 4 and not the interval 5 on
    // show. It then moves the bar back to interval 4 and leaves the dialog open.
    MessageRecorder recorder;
    QvNumberLineData data = Line();
    EXPECT_TRUE(Run(data, [&](CNumberLinePropertiesDlg& d) {
        d.m_bar->setValue(d.BarPosition(4));
        d.m_editGraph->setText(QStringLiteral("x<abc"));
        Up(d); // 5
        // "x>2^3" is taken, and a power counts as one number: the parse below finds the lower
        // bound 2^3 = 8.
        d.m_editGraph->setText(QStringLiteral("x>2^3"));
        d.m_editMax->setText(QStringLiteral("12"));
        d.OnOK();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text,
                  u"Interval 4 cannot be read. Please write it as x>2, -1<x<=3 or x<>4, each "
                  u"bound a number such as 2, 3/4 or pi/2.");
        // ModalResult stays -1 while the dialog is open; the refused OK has not closed it.
        EXPECT_EQ(d.ModalResult(), -1);
        EXPECT_EQ(d.m_nGraph, 4);
        EXPECT_EQ(d.m_editGraph->text(), u"x<abc");
        // The maximum typed before the refusal stays in its box. The later OK stores it, as the
        // check of m_xMaxShow shows.
        EXPECT_EQ(d.m_editMax->text(), u"12");
        d.m_editGraph->setText(QStringLiteral("x>=-1/2"));
        d.OnOK();
    }));
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(data.m_Graphs[3].m_Expression, u"x>=-1/2");
    EXPECT_EQ(data.m_Graphs[4].m_Expression, u"x>2^3");
    EXPECT_EQ(data.m_xMaxShow, u"12");
    // The stored text is parsed again apart from the dialog, to check which bound the saved
    // interval really holds.
    QvNumberLineFunction interval;
    interval.SetData(data.m_Graphs[4]);
    interval.ParseInterval();
    EXPECT_EQ(interval.m_Lower, 8.0);

    // A blank between two numbers is refused; a mixed number is one number.
    recorder.messages.clear();
    // The data from the first run is reused. Interval 1 is still "X>1" there, so the dialog opens
    // on it.
    EXPECT_TRUE(Run(data, [&](CNumberLinePropertiesDlg& d) {
        d.m_editGraph->setText(QStringLiteral("x>3 4"));
        d.OnOK();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_TRUE(recorder.messages[0].text.startsWith(u"Interval 1 cannot be read."));
        d.m_editGraph->setText(QStringLiteral("x>1 1/2"));
        d.OnOK();
    }));
    EXPECT_EQ(recorder.messages.size(), 1u);
    interval.SetData(data.m_Graphs[0]);
    interval.ParseInterval();
    EXPECT_EQ(interval.m_Lower, 1.5); // 1 + 1/2, by hand
}

// An interval typed so that it reads whole only under the other decimal
// mark is taken and read under that one; one read whole under neither is
// refused.
TEST_F(NumberLineDlgTest, AnIntervalReadWholeOnlyUnderTheOtherMarkIsTaken) {
    // Runs once under each decimal mark. LocaleDecimalMark sets the user's mark for the rest of
    // the loop body.
    for (const char mark : {',', '.'}) {
        SCOPED_TRACE(mark);
        const LocaleDecimalMark user(mark);
        MessageRecorder recorder;
        QvNumberLineData data = Line();
        // The text is spelt with the mark that is not the user's. It still reads whole, so it is
        // taken, and its bounds come out as -1.5 and 2.5 either way.
        const QString other =
            mark == ',' ? QStringLiteral("-1.5<x<=2.5") : QStringLiteral("-1,5<x<=2,5");
        EXPECT_TRUE(Run(data, [&](CNumberLinePropertiesDlg& d) {
            // "x>1.2,5" holds both marks, so under neither mark does it read as one number, and it
            // is refused.
            d.m_editGraph->setText(QStringLiteral("x>1.2,5"));
            d.OnOK();
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_TRUE(recorder.messages[0].text.startsWith(u"Interval 1 cannot be read."));
            d.m_editGraph->setText(other);
            d.OnOK();
        }));
        EXPECT_EQ(recorder.messages.size(), 1u);
        QvNumberLineFunction interval;
        interval.SetData(data.m_Graphs[0]);
        interval.ParseInterval();
        EXPECT_EQ(interval.m_Lower, -1.5);
        EXPECT_EQ(interval.m_Upper, 2.5);
    }
}

// Scrolling away stores interval 1's text and colour in the working copy. Cancel drops that copy
// with the axis edits, so the caller's data keeps every value, m_Changed included.
TEST_F(NumberLineDlgTest, CancelAfterScrollingLeavesTheLineAsItWas) {
    QvNumberLineData data = Line();
    ScriptedColours colours(QColor(200, 0, 0));
    EXPECT_FALSE(Run(data, [&](CNumberLinePropertiesDlg& d) {
        d.m_editGraph->setText(QStringLiteral("X<0"));
        d.m_buttonGraphColor->click();
        Up(d);
        d.m_editMax->setText(QStringLiteral("20"));
        d.m_checkTicks->click();
        d.OnCancel();
    }));
    EXPECT_EQ(data.m_Graphs[0].m_Expression, u"X>1");
    EXPECT_EQ(data.m_Graphs[0].m_Color, RGB(0, 10, 0));
    EXPECT_EQ(data.m_Graphs[0].m_Changed, 0);
    EXPECT_EQ(data.m_xMaxShow, u"10");
    EXPECT_EQ(data.m_ShowTicks, 1);
}

// keyClicks types one character at a time. "1" is accepted and "11" is refused, so the recorder
// holds one message.
TEST_F(NumberLineDlgTest, TheNumberBoxTakesOnlyTheTenIntervals) {
    MessageRecorder recorder;
    QvNumberLineData data = Line();
    EXPECT_TRUE(Run(data, [&](CNumberLinePropertiesDlg& d) {
        d.m_editGraph->setText(QStringLiteral("X=0"));
        d.m_editNumber->clear();
        QTest::keyClicks(d.m_editNumber, QStringLiteral("11")); // "1", then "11"
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, u"Please enter an integer between 1 and 10.");
        // The refused number leaves both the interval number and the shown text unchanged.
        EXPECT_EQ(d.m_nGraph, 1);
        EXPECT_EQ(d.m_editGraph->text(), u"X=0");

        // Scrolling and OK read the box again and stay where they are.
        Up(d);
        // The step does not move the bar, because the box still holds 11 and is read again, which
        // gives a second message.
        EXPECT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(d.m_bar->value(), 10);
        d.OnOK();
        // OK reads the box as well, gives the third message and keeps the dialog open.
        EXPECT_EQ(recorder.messages.size(), 3u);
        EXPECT_EQ(d.ModalResult(), -1);

        d.m_editNumber->clear();
        QTest::keyClicks(d.m_editNumber, QStringLiteral("x"));
        ASSERT_EQ(recorder.messages.size(), 4u);
        // A non-number gets a different message from one out of range.
        EXPECT_EQ(recorder.messages[3].text, u"Please enter an integer.");
        EXPECT_EQ(d.m_editGraph->text(), u"X=0");

        // A number in range shows that interval, the shown one kept.
        d.m_editNumber->clear();
        QTest::keyClicks(d.m_editNumber, QStringLiteral("7"));
        EXPECT_EQ(d.m_editGraph->text(), u"X>7");
        // Typing 7 moves the bar to 11 - 7 = 4, and interval 1's "X=0" is kept in the working
        // copy.
        EXPECT_EQ(d.m_bar->value(), 4);
        d.OnOK();
    }));
    EXPECT_EQ(data.m_Graphs[0].m_Expression, u"X=0");
    EXPECT_EQ(data.m_Graphs[6].m_Expression, u"X>7");
    for (int i = 0; i < 10; ++i) // nothing written past the ten
        EXPECT_EQ(data.m_Graphs[i].m_Expression,
                  i == 0 ? QStringLiteral("X=0") : QStringLiteral("X>%1").arg(i + 1));
}

// Every axis box is changed, then OK. The second handler answers the font and colour chooser that
// the font button opens.
TEST_F(NumberLineDlgTest, OKGivesBackTheAxisValues) {
    QvNumberLineData data = Line();
    ScriptedColours colours(QColor(0, 0, 99));
    EXPECT_TRUE(Run(
        data,
        [&](CNumberLinePropertiesDlg& d) {
            // The style combo opens on the line's m_AxisLine, looked up by item data.
            EXPECT_EQ(d.m_comboLine->GetSelectedData(), DWORD(ID_LINE_SOLID2));
            d.m_editMax->setText(QStringLiteral("2pi"));
            d.m_editMin->setText(QStringLiteral("-pi"));
            d.m_editMajor->setText(QStringLiteral("pi/2"));
            d.m_editMinor->setText(QStringLiteral("pi/6"));
            // Show Scale starts at 1, so one click stores 0.
            d.m_checkScale->click();
            d.m_comboLine->SelectByData(ID_LINE_DASH);
            // The axis colour comes from ScriptedColours, here RGB(0, 0, 99).
            d.m_buttonAxisColor->click();
            d.m_buttonFont->click();
            // After the chooser closes, the draw height still reads 423, and the test expects the
            // axis font to keep that height and the face checked below. Only the picked colour is
            // expected to reach it.
            EXPECT_EQ(d.m_nDrawHeight, 423);
            d.OnOK();
        },
        [](CDialog& dialog) {
            auto& chooser = dynamic_cast<CFontColorDlg&>(dialog);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPointSize(12);
            chooser.m_fontChooser->setCurrentFont(font);
            chooser.SetPickedColour(RGB(0, 128, 0));
            chooser.accept();
        }));
    EXPECT_EQ(data.m_xMaxShow, u"2pi");
    EXPECT_EQ(data.m_xMinShow, u"-pi");
    EXPECT_EQ(data.m_xMajor, u"pi/2");
    EXPECT_EQ(data.m_xMinor, u"pi/6");
    EXPECT_EQ(data.m_ShowScale, 0);
    EXPECT_EQ(data.m_ShowAxis, 1);
    EXPECT_EQ(data.m_AxisLine, int(ID_LINE_DASH));
    EXPECT_EQ(data.m_AxisColor, RGB(0, 0, 99));
    EXPECT_EQ(data.m_AxisFont.m_drawHeight, 423);
    EXPECT_EQ(data.m_AxisFont.m_color, RGB(0, 128, 0));
    EXPECT_EQ(data.m_AxisFont.FaceName(), u"Arial");
    // The shown interval is marked as changed on OK even though its text was not edited. In the
    // scrolling test, an interval never shown stays at 0.
    EXPECT_EQ(data.m_Graphs[0].m_Changed, 1); // the shown interval
}

// The line is drawn from the four texts: one that is not wholly a number
// is refused by name, and the dialog stays open with all that was typed.
TEST_F(NumberLineDlgTest, ARangeOrStepThatIsNoNumberIsRefused) {
    const QString texts[] = {QStringLiteral("10^3"),   QStringLiteral("2*3"),
                             QStringLiteral("abc"),    QStringLiteral("sqrt(2)"),
                             QStringLiteral("(2)"),    QString(),
                             QStringLiteral("\u22125")};
    // Each entry pairs a box with the field it fills, through pointers to members, and with the
    // name its refusal message starts with.
    struct Box {
        QLineEdit* CNumberLinePropertiesDlg::*edit;
        QString QvNumberLineData::*stored;
        const char* name;
    } boxes[] = {
        {&CNumberLinePropertiesDlg::m_editMax, &QvNumberLineData::m_xMaxShow, "The maximum"},
        {&CNumberLinePropertiesDlg::m_editMin, &QvNumberLineData::m_xMinShow, "The minimum"},
        {&CNumberLinePropertiesDlg::m_editMajor, &QvNumberLineData::m_xMajor,
         "The major tick step"},
        {&CNumberLinePropertiesDlg::m_editMinor, &QvNumberLineData::m_xMinor,
         "The minor tick step"}};
    for (const Box& box : boxes) {
        for (const QString& text : texts) {
            SCOPED_TRACE(::testing::Message() << box.name << " " << text.toStdString());
            QvNumberLineData data = Line();
            EXPECT_TRUE(Run(data, [&](CNumberLinePropertiesDlg& d) {
                // The maximum is set to 7 first. When another box is the one under test, the check
                // below shows that this value still reaches the data.
                d.m_editMax->setText(QStringLiteral("7"));
                d.m_editGraph->setText(QStringLiteral("X<1"));
                // Picks this entry's edit box from the dialog the handler was given.
                QLineEdit* edit = d.*box.edit;
                ExpectNumberRefused(d, edit, text, box.name);
                EXPECT_EQ(d.m_editGraph->text(), u"X<1");
                edit->setText(QStringLiteral(" 3/4 ")); // read whole, blanks dropped
                d.OnOK();
            }));
            // The blanks typed around " 3/4 " are not stored.
            EXPECT_EQ(data.*box.stored, u"3/4");
            if (box.stored != &QvNumberLineData::m_xMaxShow) {
                EXPECT_EQ(data.m_xMaxShow, u"7");
            }
            EXPECT_EQ(data.m_Graphs[0].m_Expression, u"X<1");
        }
    }
}

// Texts a line saved before holds, which the boxes refuse when typed:
// untouched they pass OK byte for byte while a colour changes, intervals
// included; typed, or a held text edited into another, they are refused.
TEST_F(NumberLineDlgTest, TheLinesOwnTextsPassOKUntouchedButNotTyped) {
    // These texts are put into the data directly, as a saved line could hold them, not typed. " 2
    // " reads whole when typed, so it is left out of the typed refusals below.
    const QString held[4] = {QStringLiteral("1 000"), QStringLiteral("\u221210"),
                             QStringLiteral(" 2 "), QStringLiteral("abc")};
    QString QvNumberLineData::*const fields[4] = {
        &QvNumberLineData::m_xMaxShow, &QvNumberLineData::m_xMinShow, &QvNumberLineData::m_xMajor,
        &QvNumberLineData::m_xMinor};
    const char* names[4] = {"The maximum", "The minimum", "The major tick step",
                            "The minor tick step"};
    // Two unreadable intervals are held: interval 1 at index 0 and interval 3 at index 2.
    const QString unread = QStringLiteral("x<abc"), unreadToo = QStringLiteral("x>2 5 <");
    QvNumberLineData data = Line();
    for (int i = 0; i < 4; ++i)
        data.*fields[i] = held[i];
    data.m_Graphs[0].m_Expression = unread;
    data.m_Graphs[2].m_Expression = unreadToo;
    MessageRecorder recorder;
    ScriptedColours colours(QColor(10, 20, 30));
    // Interval 3 is shown and the axis colour is changed, yet no message comes. Untouched held
    // texts, shown or not, pass OK as they are.
    EXPECT_TRUE(Run(data, [](CNumberLinePropertiesDlg& d) {
        d.m_bar->setValue(d.BarPosition(3));
        d.m_buttonAxisColor->click();
        d.OnOK();
    }));
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(data.m_AxisColor, RGB(10, 20, 30));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.*fields[i], held[i]) << names[i];
    EXPECT_EQ(data.m_Graphs[0].m_Expression, unread);
    EXPECT_EQ(data.m_Graphs[2].m_Expression, unreadToo);

    auto edits = [](CNumberLinePropertiesDlg& d) {
        return std::array<QLineEdit*, 4>{d.m_editMax, d.m_editMin, d.m_editMajor, d.m_editMinor};
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        // Typed where the line held a number: refused, but a text with
        // blanks at its ends reads whole.
        QvNumberLineData plain = Line();
        // This line starts from Line(), so each box holds a number. Typing the held text into it
        // is refused, and the result is ignored because the run ends in Cancel.
        Run(plain, [&](CNumberLinePropertiesDlg& d) {
            if (held[i] != u" 2 ")
                ExpectNumberRefused(d, edits(d)[size_t(i)], held[i], names[i]);
            d.OnCancel();
        });
        // Edited into another text that is no number.
        QvNumberLineData kept = data;
        EXPECT_TRUE(Run(kept, [&](CNumberLinePropertiesDlg& d) {
            QLineEdit* edit = edits(d)[size_t(i)];
            ExpectNumberRefused(d, edit, held[i] + QStringLiteral("x"), names[i]);
            edit->setText(held[i]);
            d.OnOK();
        }));
        EXPECT_EQ(kept.*fields[i], held[i]);
    }
    // The held intervals typed into others, or edited, are refused.
    QvNumberLineData kept = data;
    EXPECT_TRUE(Run(kept, [&](CNumberLinePropertiesDlg& d) {
        d.m_editGraph->setText(QStringLiteral("x<abcd"));
        Up(d); // 2
        d.m_editGraph->setText(unreadToo);
        d.OnOK();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_TRUE(recorder.messages[0].text.startsWith(u"Interval 1 cannot be read."));
        // The refusal moved the dialog back to interval 1. Its own held text is restored there, so
        // the next OK refuses interval 2.
        d.m_editGraph->setText(unread);
        d.OnOK();
        ASSERT_EQ(recorder.messages.size(), 2u);
        EXPECT_TRUE(recorder.messages[1].text.startsWith(u"Interval 2 cannot be read."));
        // The dialog now shows interval 2, the one just refused, so this text replaces the one
        // typed there.
        d.m_editGraph->setText(QStringLiteral("x>2"));
        d.OnOK();
    }));
    EXPECT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(kept.m_Graphs[0].m_Expression, unread);
    EXPECT_EQ(kept.m_Graphs[1].m_Expression, u"x>2");
}

// Set As Default writes the line as the dialog holds it. The combo change is left out; the working
// colours and typed texts are included. The defaults stay in place after Cancel.
TEST_F(NumberLineDlgTest, SetAsDefaultTakesTheOpenedLineAndTheWorkingColours) {
    QvNumberLineData data = Line();
    ScriptedColours colours(QColor(1, 2, 250));
    std::map<QString, QString> before;
    EXPECT_FALSE(Run(data, [&](CNumberLinePropertiesDlg& d) {
        // Interval 2 is index 1, so the new colour lands in GraphColor[1].
        Up(d); // interval 2 gets a new colour
        d.m_buttonGraphColor->click();
        d.m_comboLine->SelectByData(ID_LINE_DASH); // taken only by OK
        d.m_editMajor->setText(QStringLiteral("5"));
        // The snapshot is taken after the colour dialog has run, so its own profile writes are not
        // counted among the changes below.
        before = ProfileEntries(); // the colour dialog's custom colours are in
        d.m_buttonSetAsDefault->click();
        // Set As Default does not close the dialog.
        EXPECT_EQ(d.ModalResult(), -1);
        d.OnCancel();
    }));
    const QvNumberLineDefaults& n = TheSettings().m_NumberLineDefaults;
    EXPECT_EQ(n.xLine.GetValue(), int(ID_LINE_SOLID2));
    EXPECT_EQ(n.xMajorS.GetValue(), u"5");
    // The axis colour was not touched, so the default takes the opened line's RGB(0, 0, 1).
    EXPECT_EQ(n.xColor.GetValue(), RGB(0, 0, 1));
    EXPECT_EQ(n.GraphColor[1].GetValue(), RGB(1, 2, 250));
    // Interval 3 was never changed, so its default is the opened line's RGB(0, 12, 0).
    EXPECT_EQ(n.GraphColor[2].GetValue(), RGB(0, 12, 0));
    const QStringList changed = ChangedEntries(before, ProfileEntries());
    EXPECT_TRUE(changed.contains(u"NumberLine/GraphColor1")) << changed.join(u' ').toStdString();
    EXPECT_TRUE(changed.contains(u"NumberLine/xMajorS"));
    // Every profile key that changed lies under "NumberLine/".
    for (const QString& key : changed)
        EXPECT_TRUE(key.startsWith(u"NumberLine/")) << key.toStdString();
    // A line made now takes them.
    QvNumberLineData made;
    // A line built by default now starts from the stored defaults.
    EXPECT_EQ(made.m_Graphs[1].m_Color, RGB(1, 2, 250));
    EXPECT_EQ(made.m_AxisLine, int(ID_LINE_SOLID2));
}

// Texts the line holds untouched pass OK, but Set As Default seeds every
// new line: one that reads as no number is refused there with the box's
// message, and one the line reads ("1 000") is written as it reads.
TEST_F(NumberLineDlgTest, SetAsDefaultRefusesAHeldTextThatIsNoNumber) {
    // The minimum and major step hold texts that are not numbers, and the maximum holds "1 000",
    // which the line reads as a number.
    QvNumberLineData data = Line();
    data.m_xMinShow = QStringLiteral("abc");
    data.m_xMaxShow = QStringLiteral("1 000");
    data.m_xMajor = QStringLiteral("2*5");
    const auto before = ProfileEntries();
    MessageRecorder recorder;
    Run(data, [&](CNumberLinePropertiesDlg& d) {
        d.m_buttonSetAsDefault->click();
        // One click gives one message, here for the major step, while the minimum is also
        // unreadable.
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text,
                  u"The major tick step must be a number, such as 5, -2.5, 3/4 or pi/2.");
        d.m_editMajor->setText(QStringLiteral("100"));
        d.m_buttonSetAsDefault->click();
        ASSERT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(recorder.messages[1].text,
                  u"The minimum must be a number, such as 5, -2.5, 3/4 or pi/2.");
        // After two refused clicks, no profile entry has been written.
        EXPECT_TRUE(ChangedEntries(before, ProfileEntries()).isEmpty());
        d.m_editMin->setText(QStringLiteral("0"));
        d.m_buttonSetAsDefault->click();
        // With all four texts readable, no further message comes and the defaults are written.
        EXPECT_EQ(recorder.messages.size(), 2u);
        d.OnCancel();
    });
    const QvNumberLineDefaults& n = TheSettings().m_NumberLineDefaults;
    EXPECT_EQ(n.xMinShowS.GetValue(), u"0");
    // "1 000" is stored as "1000", the way the line reads it.
    EXPECT_EQ(n.xMaxShowS.GetValue(), u"1000");
    EXPECT_EQ(n.xMajorS.GetValue(), u"100");
    QvNumberLineData made;
    EXPECT_EQ(made.m_xMaxShow, u"1000");
}

// Saves a picture of the open dialog. It checks the picture is wider than 200 pixels and that the
// interval box holds more than 10 of InkIn's measure.
TEST_F(NumberLineDlgTest, PictureOfTheDialog) {
    QvNumberLineData data = Line();
    Run(data, [&](CNumberLinePropertiesDlg& d) {
        const QImage picture = Picture(d, QStringLiteral("number_line_properties"));
        EXPECT_GT(picture.width(), 200);
        EXPECT_GT(InkIn(picture, d.m_editGraph, &d), 10);
        d.OnCancel();
    });
}

// The dialog is opened by a right click on a number line drawn by two clicks. Cancel must leave
// both the record and the undo history as they were.
TEST_F(NumberLineDlgTest, OpenedFromTheNumberLine) {
    auto* line = AddByClicks<QvFigNumberLine>(ID_DRAW_NUMBER_LINE,
                                              {QvPoint(1000, 9000), QvPoint(15000, 6000)});
    ASSERT_TRUE(line);
    QvNumberLineData& record = line->LineData()->m_data;
    // The figure's record takes Line()'s values, so interval 2 holds "X>2".
    record.Copy(Line());
    const int levels = Levels();
    ASSERT_TRUE(
        RightClick<CNumberLinePropertiesDlg>(QvPoint(8000, 7500), [](CNumberLinePropertiesDlg& d) {
            Up(d);
            d.m_editGraph->setText(QStringLiteral("X<=-1"));
            d.OnCancel();
        }));
    EXPECT_EQ(record.m_Graphs[1].m_Expression, u"X>2");
    // Levels() did not move after Cancel, so no undo step was added.
    EXPECT_EQ(Levels(), levels);
    ASSERT_TRUE(
        RightClick<CNumberLinePropertiesDlg>(QvPoint(8000, 7500), [](CNumberLinePropertiesDlg& d) {
            Up(d);
            d.m_editGraph->setText(QStringLiteral("X<=-1"));
            d.OnOK();
        }));
    EXPECT_EQ(record.m_Graphs[1].m_Expression, u"X<=-1");
    // OK adds exactly one undo level. Undo then takes interval 2 back to "X>2".
    EXPECT_EQ(Levels(), levels + 1);
    ASSERT_TRUE(doc->OnCmdMsg(ID_EDIT_UNDO));
    // The figure is looked up again as the last one in the drawing, and the restored text is read
    // from that object.
    line = dynamic_cast<QvFigNumberLine*>(doc->GetFigure(doc->GetFigureCount() - 1));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->LineData()->m_data.m_Graphs[1].m_Expression, u"X>2");
}

} // namespace
