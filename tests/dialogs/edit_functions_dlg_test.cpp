// "Edit Functions" as the Graph Properties dialog runs it: a copy of the
// graph settings, one function at a time, driven through the modal seam.
#include "dialogs/edit_functions_dlg.h"
#include "dialogs/style_combo_box.h"
#include "graph_dialog_test_support.h"
#include "graphs/function.h"
#include "property_dialog_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace {

// Tests of the Edit Functions dialog, run through the modal handler from Run. Each test drives the
// dialog by hand and reads back the copy of the graph data that OK returns.
class EditFunctionsDlgTest : public PropertyDialogTest {
protected:
    // Ten functions with their own texts, styles and colours, none dirty.
    static QvGraphData Graph() {
        QvGraphData data;
        for (int i = 0; i < QvGraphData::kFunctionCount; ++i) {
            // Function n (index n - 1) is given caption "y=nx", expression "y=n*x", line colour
            // RGB(0, 0, 9 + n) and shade colour RGB(0, 99 + n, 0). For example, function 5 is blue
            // 14 with shade green 104. dirty is 0, so any 1 found afterwards was set by the
            // dialog.
            QvGraphDataFunction& f = data.functions[i];
            f.caption = QStringLiteral("y=%1x").arg(i + 1);
            f.expression = QStringLiteral("y=%1*x").arg(i + 1);
            f.rangeText.clear();
            f.lineCommand = int(ID_LINE_SOLID2);
            f.m_Color = RGB(0, 0, 10 + i);
            f.m_ShadeColor = RGB(0, 100 + i, 0);
            f.dirty = 0;
        }
        return data;
    }

    // Runs the dialog on `data`; true on OK (and `data` is then the copy).
    static bool Run(QvGraphData& data, const std::function<void(CEditFunctionsDlg&)>& drive) {
        // As in the dots-grid tests, the handler refers to drive, so it is cleared before
        // returning. A dialog of any other type makes the dynamic_cast throw.
        SetModalDialogHandler(
            [&](CDialog& dialog) { drive(dynamic_cast<CEditFunctionsDlg&>(dialog)); });
        const bool ok = RunEditFunctionsDialog(data);
        SetModalDialogHandler({});
        return ok;
    }

    // The spin runs upside down: function n is shown at spin value 11 - n. A single step down from
    // 10 gives 9, which is function 2. At value 1 (function 10) a step down stays at 1.
    static void UpOnce(CEditFunctionsDlg& d) {
        d.m_spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
};

TEST_F(EditFunctionsDlgTest, SpinAndNumberBoxChooseTheFunction) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    EXPECT_FALSE(Run(data, [&](CEditFunctionsDlg& d) {
        EXPECT_EQ(d.m_spin->value(), 10);
        EXPECT_EQ(d.m_editNumber->text(), u"1");
        EXPECT_EQ(d.m_editFunction->text(), u"y=1x");

        UpOnce(d);
        EXPECT_EQ(d.m_nFunction, 2);
        EXPECT_EQ(d.m_editNumber->text(), u"2");
        EXPECT_EQ(d.m_editFunction->text(), u"y=2x");
        EXPECT_EQ(d.m_comboLineStyle->GetSelectedData(), DWORD(ID_LINE_SOLID2));

        d.m_spin->setValue(1); // dragged to the top
        EXPECT_EQ(d.m_editFunction->text(), u"y=10x");
        UpOnce(d);
        EXPECT_EQ(d.m_nFunction, 10);
        EXPECT_EQ(d.m_spin->value(), 1);

        // Typed numbers switch too; a "1" on its way to "12" shows function 1.
        d.m_editNumber->clear();
        // A typed digit switches the function at once; "7" puts the spin at 11 - 7 = 4.
        QTest::keyClicks(d.m_editNumber, QStringLiteral("7"));
        EXPECT_EQ(d.m_editFunction->text(), u"y=7x");
        EXPECT_EQ(d.m_spin->value(), 4);
        EXPECT_TRUE(recorder.messages.empty());

        // Moves the cursor to the end so the next key makes "72", which is out of range. It is
        // refused with a message, and function 7 stays shown.
        d.m_editNumber->end(false);
        QTest::keyClicks(d.m_editNumber, QStringLiteral("2")); // "72"
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, u"Please enter an integer between 1 and 10.");
        EXPECT_EQ(d.m_nFunction, 7);
        EXPECT_EQ(d.m_editFunction->text(), u"y=7x");

        // OK reads the box again and stays open.
        d.OnOK();
        EXPECT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(d.ModalResult(), -1);
        d.m_editNumber->setText(QStringLiteral("12"));
        // The count shows that setText alone gave no message, so the handler is called by hand.
        // "12" is refused and function 7 stays.
        d.OnChangeNumber();
        EXPECT_EQ(recorder.messages.size(), 3u);
        EXPECT_EQ(d.m_editFunction->text(), u"y=7x");
        d.OnCancel();
    }));
}

TEST_F(EditFunctionsDlgTest, EachFunctionKeepsItsOwnTextsStylesAndColours) {
    QvGraphData data = Graph();
    ScriptedColours colours(QColor(255, 0, 0));
    EXPECT_TRUE(Run(data, [&](CEditFunctionsDlg& d) {
        // Showing function 3 takes it from the stored copy. Edits made to it below must survive a
        // move to function 4 and back.
        d.ShowFunction(3);
        d.m_editFunction->setText(QStringLiteral("y = 2x^2"));
        d.m_editDomain->setText(QStringLiteral("-1<x<4"));
        d.m_comboLineStyle->SelectByData(ID_LINE_DASH);
        // The scripted colour dialog answers red, so this sets function 3's shading only.
        d.m_buttonShadeColor->click(); // red shading
        d.m_checkMarkFlag->click();

        UpOnce(d); // 4 and back
        EXPECT_EQ(d.m_editFunction->text(), u"y=4x");
        EXPECT_EQ(d.m_comboLineStyle->GetSelectedData(), DWORD(ID_LINE_SOLID2));
        // The single step up returns from function 4 to 3.
        d.m_spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(d.m_editFunction->text(), u"y = 2x^2");
        EXPECT_EQ(d.m_editDomain->text(), u"-1<x<4");
        EXPECT_EQ(d.m_comboLineStyle->GetSelectedData(), DWORD(ID_LINE_DASH));
        EXPECT_TRUE(d.m_checkMarkFlag->isChecked());

        // Function 5: only its line colour changes.
        d.ShowFunction(5);
        // Function 5's shade colour from Graph (index 4, so green 104), which is untouched below.
        EXPECT_EQ(d.m_shadeColor, RGB(0, 104, 0));
        colours.answer = QColor(0, 200, 0);
        d.m_buttonLineColor->click();
        EXPECT_EQ(colours.opened, QColor(0, 0, 14)); // opened on function 5's colour
        d.OnOK();
    }));
    const QvGraphDataFunction& third = data.functions[2];
    EXPECT_EQ(third.caption, u"y = 2x^2");
    // The expression is made from the caption: spaces are dropped and "2x" becomes "2*x".
    EXPECT_EQ(third.expression, u"y=2*x^2");
    EXPECT_EQ(third.rangeText, u"-1<x<4");
    EXPECT_EQ(third.lineCommand, int(ID_LINE_DASH));
    EXPECT_EQ(third.m_ShadeColor, RGB(255, 0, 0));
    // Only the shading of function 3 was picked, so its line colour is still Graph's blue 12.
    EXPECT_EQ(third.m_Color, RGB(0, 0, 12));
    EXPECT_EQ(third.markFlag, 1);
    const QvGraphDataFunction& fifth = data.functions[4];
    EXPECT_EQ(fifth.m_Color, RGB(0, 200, 0));
    EXPECT_EQ(fifth.lineCommand, int(ID_LINE_SOLID2));
    EXPECT_EQ(fifth.m_ShadeColor, RGB(0, 104, 0));
    EXPECT_EQ(fifth.markFlag, 0);
    // Shown and stored: 1 (at opening), 3, 4 and 5 come back to be compiled again.
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i)
        EXPECT_EQ(data.functions[i].dirty, i == 0 || (i >= 2 && i <= 4) ? 1 : 0) << i;
    // Function 4 was shown but not edited, so it keeps its caption even though it is marked dirty.
    EXPECT_EQ(data.functions[3].caption, u"y=4x");
    EXPECT_EQ(data.functions[0].lineCommand, int(ID_LINE_SOLID2));
}

TEST_F(EditFunctionsDlgTest, CancelGivesNothingBack) {
    QvGraphData data = Graph();
    // Cancel returns false, and data keeps its texts and its zero dirty flags, since only OK gives
    // the copy back.
    EXPECT_FALSE(Run(data, [](CEditFunctionsDlg& d) {
        d.m_editFunction->setText(QStringLiteral("y=x^3"));
        d.OnCancel();
    }));
    EXPECT_EQ(data.functions[0].caption, u"y=1x");
    EXPECT_EQ(data.functions[0].dirty, 0);
}

TEST_F(EditFunctionsDlgTest, SetAsDefaultWritesTheShownFunctionsStyle) {
    QvGraphData data = Graph();
    ScriptedColours colours(QColor(9, 8, 7));
    std::map<QString, QString> before;
    Run(data, [&](CEditFunctionsDlg& d) {
        // Function 4 is stored at zero-based index 3, so the keys below end in 3 and the style is
        // FunctionStyle[3].
        d.ShowFunction(4);
        // Every written value differs from its default; shading and the
        // derivative switch are no defaults.
        for (QCheckBox* box : {d.m_checkVAsym, d.m_checkHAsym, d.m_checkRangeArrows,
                               d.m_checkShowLow, d.m_checkShowHigh, d.m_checkMarkFlag})
            box->setChecked(box != d.m_checkHAsym ? false : true);
        // Set after the loop, so the mark flag ends checked.
        d.m_checkMarkFlag->setChecked(true);
        d.m_comboLineStyle->SelectByData(ID_LINE_DASH);
        d.m_buttonLineColor->click();
        // The shade colour is changed as well, yet no shade key appears among the changed entries.
        d.m_shadeColor = RGB(1, 1, 1);
        d.m_buttonShadeColor->click();
        before = ProfileEntries(); // the colour dialog's custom colours are in
        d.OnSetAsDefault();
        EXPECT_EQ(d.ModalResult(), -1); // still open
        d.OnCancel();
    });
    // Exactly seven keys change. Neither the shade colour nor the mark flag is written, although
    // both were changed.
    EXPECT_EQ(ChangedEntries(before, ProfileEntries()),
              QStringList({"Graph/HAsym3", "Graph/Pen3", "Graph/RangeArrows3", "Graph/ShowHigh3",
                           "Graph/ShowLow3", "Graph/VAsym3", "Graph/m_Color3"}));
    const QvFunctionStyle& style = TheSettings().m_GraphDefaults.FunctionStyle[3];
    EXPECT_EQ(style.Pen.GetValue(), int(ID_LINE_DASH));
    EXPECT_EQ(style.m_Color.GetValue(), RGB(9, 8, 7));
    EXPECT_EQ(style.HAsym.GetValue(), 1);
    EXPECT_EQ(style.VAsym.GetValue(), 0);
}

TEST_F(EditFunctionsDlgTest, ATextTheGraphCannotHoldIsRefusedOnOK) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    // 3 + 2 * 60 = 123 characters, more than the graph can hold. The domain below is 2 + 120 + 1 =
    // 123 characters as well.
    const QString tooLong = QStringLiteral("y=x") + QStringLiteral("+x").repeated(60);
    EXPECT_TRUE(Run(data, [&](CEditFunctionsDlg& d) {
        d.ShowFunction(6);
        d.m_editFunction->setText(tooLong);
        // Moving away to function 2 shows that OK checks every function, not just the one shown.
        d.ShowFunction(2);
        d.OnOK();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text,
                  u"Function 6 is too long for the graph. Please shorten it.");
        EXPECT_EQ(d.ModalResult(), -1);
        EXPECT_EQ(d.m_nFunction, 6); // shown again, text and all
        EXPECT_EQ(d.m_editFunction->text(), tooLong);

        // The function is made acceptable so that only the domain can be refused on the next OK.
        d.m_editFunction->setText(QStringLiteral("y=x"));
        d.m_editDomain->setText(QStringLiteral("x<") + QStringLiteral("1+").repeated(60) + "1");
        d.OnOK();
        ASSERT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(recorder.messages[1].text,
                  u"The domain of function 6 is too long for the graph. Please shorten it.");
        d.m_editDomain->setText(QStringLiteral("x<1"));
        // Both texts now fit, so this OK closes the dialog with no third message and Run returns
        // true.
        d.OnOK();
    }));
    EXPECT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(data.functions[5].caption, u"y=x");
    EXPECT_EQ(data.functions[5].rangeText, u"x<1");
}

// A function the graph cannot read whole, or a domain whose bound is no
// number, is refused: the dialog stays open on it with all that was typed.
TEST_F(EditFunctionsDlgTest, ATextTheGraphCannotReadIsRefusedOnOK) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    const QString cannotRead = QStringLiteral("The graph cannot read function 3. Please check "
                                              "the names and signs in it, such as y = exp(x) "
                                              "or y = 2sin(x) - 1.");
    const QString capitals = QStringLiteral("Function 3 names a function in capitals. Please "
                                            "write the names of functions in small letters, "
                                            "such as exp(x) or sin(x).");
    const QString domain = QStringLiteral("The domain of function 3 cannot be read. Please write "
                                          "it as 0<x<5 or x>=-1/2, each bound a number such as "
                                          "2, 3/4 or pi/2.");
    struct Case {
        const char* function;
        const char* domain;
        const QString* message; // null: taken
    } cases[] = {
        {"y = foo(x)", "", &cannotRead},     {"y = x >= 2", "", &cannotRead},
        {"y = 2 +", "", &cannotRead},        {"y = EXP(x)", "", &capitals},
        {"y = SIN(X)", "", &capitals},       {"y = x", "x<abc", &domain},
        {"y = x", "2x>4", &domain},          {"y = x", "x<1/0", &domain},
        {"y = x", "x>3 4", &domain},         {"y = x", "-2 3/4<x<3 4", &domain},
        {"y = x", "x>1.2.3", &domain},       {"y = x", "x<5-", &domain},
        {"y = x", "x>.", &domain},           {"y = x", "x>1 500/500", nullptr},
        {"y = gint(x)", "0<x<1/2", nullptr},
    };
    // Each case opens a fresh dialog on the same data. An accepted case therefore changes function
    // 3 for the cases after it, and the last case leaves gint on 0<x<1/2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function + std::string(" on ") + c.domain);
        recorder.messages.clear();
        const bool taken = Run(data, [&](CEditFunctionsDlg& d) {
            d.ShowFunction(3);
            d.m_editFunction->setText(QString::fromLatin1(c.function));
            d.m_editDomain->setText(QString::fromLatin1(c.domain));
            // Function 1 is shown before OK, so the refusal has to bring function 3 back.
            d.ShowFunction(1);
            d.OnOK();
            if (!c.message) {
                EXPECT_TRUE(recorder.messages.empty());
                return;
            }
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].text, *c.message);
            EXPECT_EQ(d.ModalResult(), -1);
            EXPECT_EQ(d.m_nFunction, 3); // shown again, texts and all
            EXPECT_EQ(d.m_editFunction->text(), QString::fromLatin1(c.function));
            EXPECT_EQ(d.m_editDomain->text(), QString::fromLatin1(c.domain));
            // Cancel makes Run return false, which the check after the run compares with the
            // case's message.
            d.OnCancel();
        });
        EXPECT_EQ(taken, c.message == nullptr);
    }
    // What was taken is what the graph draws: the greatest integer, on 0..1/2.
    QvFunction f;
    f.data = data.functions[2];
    f.Compile();
    f.ParseDomain();
    // gint of 2.5 is 2, and the bound 1/2 becomes rangeHigh 0.5.
    EXPECT_EQ(f.Evaluate(2.5).second, 2.0);
    EXPECT_EQ(f.rangeHigh, 0.5);
}

// A colleague's y=12-1.5x, made under the point, edited under the comma: a
// function or domain typed so that it reads whole only under the other mark
// is taken and drawn as read under that one; one read whole under neither
// mark is refused as before.  Values by hand: 12 - 1.5 * 2 + 1 = 10,
// 0.5 * 3^2 - 2 = 2.5, 2.5 * 2 = 5.
TEST_F(EditFunctionsDlgTest, ATextReadWholeOnlyUnderTheOtherMarkIsTaken) {
    // HUGE_VAL stands for no bound: rangeLow is -HUGE_VAL and rangeHigh is HUGE_VAL when the
    // domain is empty. A case whose low is above its high, such as {1, 0}, marks a refusal.
    constexpr double kAll = HUGE_VAL;
    struct Case {
        char user;
        const char *function, *domain;
        double x, value, low, high; // low > high: refused
    } cases[] = {
        {',', "y=12-1.5x+1", "", 2, 10, -kAll, kAll},
        {'.', "y=12-1,5x+1", "", 2, 10, -kAll, kAll},
        {',', "y=12-1,5x+1", "", 2, 10, -kAll, kAll},
        {',', "y=0.5x^2-2", "", 3, 2.5, -kAll, kAll},
        {',', "y=12-1.5x+1", "0<=x<=2.5", 2, 10, 0, 2.5},
        {'.', "y=2,5x", "-1,5<x", 2, 5, -1.5, kAll},
        {'.', "y=12-1.5x+1", "x<2,5", 2, 10, -kAll, 2.5},
        {',', "y=12-1.5x+0,5", "", 0, 0, 1, 0},
        {'.', "y=12-1,5x+0.5", "", 0, 0, 1, 0},
        {',', "y=12-1.5x", "x<1.5,5", 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " on " + c.domain + " typed under " + c.user);
        // Sets the user's decimal mark for this case only, since the object is scoped to the loop
        // body.
        const LocaleDecimalMark user(c.user);
        MessageRecorder recorder;
        QvGraphData data = Graph();
        // Function 1 is stored as made under the point, before the user edits it.
        data.functions[0].caption = QStringLiteral("y=12-1.5x");
        data.functions[0].expression = QStringLiteral("y=12-1.5*x");
        const bool refused = c.low > c.high;
        const bool taken = Run(data, [&](CEditFunctionsDlg& d) {
            d.m_editFunction->setText(QString::fromLatin1(c.function));
            d.m_editDomain->setText(QString::fromLatin1(c.domain));
            d.OnOK();
            // A refused OK leaves the dialog open, so it is cancelled and Run returns false.
            if (refused)
                d.OnCancel();
        });
        EXPECT_EQ(taken, !refused);
        if (refused) {
            ASSERT_EQ(recorder.messages.size(), 1u);
            // An empty domain means the function text was refused; otherwise the domain was.
            EXPECT_TRUE(recorder.messages[0].text.startsWith(
                *c.domain ? u"The domain of function 1 cannot be read."
                          : u"The graph cannot read function 1."))
                << qPrintable(recorder.messages[0].text);
            continue;
        }
        EXPECT_TRUE(recorder.messages.empty());
        // The caption and domain are kept exactly as typed, mark and all. Only the drawing reads
        // them under the other mark.
        EXPECT_EQ(data.functions[0].caption, QString::fromLatin1(c.function));
        EXPECT_EQ(data.functions[0].rangeText, QString::fromLatin1(c.domain));
        // What the graph draws from the slot.
        QvFunction f;
        f.data = data.functions[0];
        f.CompileStored();
        f.ParseStoredDomain();
        // Worked values: y=2,5x at x = 2 gives 5, and the domain -1,5<x gives low -1.5 and no high
        // bound.
        EXPECT_NEAR(f.Evaluate(c.x).second, c.value, 1e-12);
        EXPECT_EQ(f.rangeLow, c.low);
        EXPECT_EQ(f.rangeHigh, c.high);
    }
}

// Functions and domains a graph saved before holds, which the boxes refuse
// when typed: untouched, though shown, they pass OK byte for byte, the form
// the graph draws from included; typed into another function, or edited
// into another such text, they are refused.
TEST_F(EditFunctionsDlgTest, TheGraphsOwnTextsPassOKUntouchedButNotTyped) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    data.functions[0].caption = QStringLiteral("Y = SIN(X)");
    data.functions[0].expression = QStringLiteral("Y=SIN(X)"); // as the graph holds it
    data.functions[0].rangeText = QStringLiteral("x<abc");
    data.functions[2].caption = data.functions[2].expression = QStringLiteral("y = 2 +");
    // A copy of the texts as the graph held them, used for the byte-for-byte checks and to reset
    // data for the second run.
    const QvGraphData held = data;
    ScriptedColours colours(QColor(10, 20, 30));
    EXPECT_TRUE(Run(data, [](CEditFunctionsDlg& d) {
        d.ShowFunction(3);
        // Only function 3's line colour changes (to the scripted 10, 20, 30). Its texts, though
        // shown, are left alone.
        d.OnLineColor();
        d.OnOK();
    }));
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(data.functions[2].m_Color, RGB(10, 20, 30));
    for (int i : {0, 2}) {
        EXPECT_EQ(data.functions[i].caption, held.functions[i].caption);
        EXPECT_EQ(data.functions[i].expression, held.functions[i].expression);
        EXPECT_EQ(data.functions[i].rangeText, held.functions[i].rangeText);
    }

    data = held;
    EXPECT_TRUE(Run(data, [&](CEditFunctionsDlg& d) {
        d.ShowFunction(2);
        // The same held text typed into function 2 is refused for its capitals.
        d.m_editFunction->setText(QStringLiteral("Y = SIN(X)"));
        d.OnOK();
        d.m_editFunction->setText(QStringLiteral("y=x"));
        d.m_editDomain->setText(QStringLiteral("x<abc"));
        d.OnOK();
        // Function 2 is left valid again before function 1 is shown.
        d.m_editDomain->clear();
        d.ShowFunction(1);
        // Editing function 1's held domain into another unreadable text is refused.
        d.m_editDomain->setText(QStringLiteral("x<abcd"));
        d.OnOK();
        d.m_editDomain->setText(QStringLiteral("x<abc"));
        d.m_editFunction->setText(QStringLiteral("Y = COS(X)"));
        d.OnOK();
        // Both of function 1's texts are now back to what the graph held, so this OK passes and
        // Run returns true.
        d.m_editFunction->setText(QStringLiteral("Y = SIN(X)"));
        d.OnOK();
    }));
    ASSERT_EQ(recorder.messages.size(), 4u);
    EXPECT_TRUE(recorder.messages[0].text.startsWith(u"Function 2 names a function in capitals."));
    EXPECT_TRUE(recorder.messages[1].text.startsWith(u"The domain of function 2 cannot be read."));
    EXPECT_TRUE(recorder.messages[2].text.startsWith(u"The domain of function 1 cannot be read."));
    EXPECT_TRUE(recorder.messages[3].text.startsWith(u"Function 1 names a function in capitals."));
    // The held expression passes unchanged, not rebuilt from the caption.
    EXPECT_EQ(data.functions[0].expression, u"Y=SIN(X)");
    EXPECT_EQ(data.functions[1].caption, u"y=x");
}

TEST_F(EditFunctionsDlgTest, PreviewsShowTheTypedFunctionAndDomain) {
    QvGraphData data = Graph();
    data.functions[0].caption = QStringLiteral("y=sqrt(x^2+1)/2");
    data.functions[0].rangeText = QStringLiteral("-2<=x<3");
    Run(data, [](CEditFunctionsDlg& d) {
        const QImage picture = Picture(d, QStringLiteral("edit_functions"));
        // Both previews must show ink for the stored function and domain.
        EXPECT_GT(InkIn(picture, d.m_previewFunction, &d), 60);
        EXPECT_GT(InkIn(picture, d.m_previewDomain, &d), 30);
        d.m_editDomain->clear();
        // Once the domain box is cleared, the domain preview shows no ink at all. It is grabbed
        // again, without Picture.
        EXPECT_EQ(InkIn(d.grab().toImage(), d.m_previewDomain, &d), 0);
        d.OnCancel();
    });
}

// A function and domain a drawing made under the comma holds are previewed
// under the point as under the comma, cell for cell; so are a line and a
// domain typed so that only the comma reads them whole, as they will be read.
TEST_F(EditFunctionsDlgTest, PreviewsShowStoredTextsAsTheyWereMade) {
    QvGraphData data = Graph();
    data.functions[0].caption = QStringLiteral("y=0,5x^2-1,5");
    data.functions[0].expression = QStringLiteral("y=0,5*x^2-1,5");
    data.functions[0].rangeText = QStringLiteral("-1,5<x<=2,5");
    // Each crop of the picture is kept so that, afterwards, the two marks can be compared cell for
    // cell.
    QImage shown[2][2][2]; // [typed][under the point][domain]
    // Cancel gives nothing back, so both runs open on the same stored texts.
    for (const char mark : {',', '.'}) {
        const LocaleDecimalMark user(mark);
        Run(data, [&](CEditFunctionsDlg& d) {
            for (const bool typed : {false, true}) {
                // The second pass types texts that only the comma reads whole, in the same dialog.
                if (typed) {
                    d.m_editFunction->setText(QStringLiteral("y=0,5x^2-1,5+x"));
                    d.m_editDomain->setText(QStringLiteral("-1,5<x<=2"));
                }
                const QImage picture = Picture(d, QStringLiteral("edit_functions"));
                EXPECT_GT(InkIn(picture, d.m_previewFunction, &d), 60);
                EXPECT_GT(InkIn(picture, d.m_previewDomain, &d), 30);
                for (const QWidget* preview : {d.m_previewFunction, d.m_previewDomain})
                    shown[typed][mark == '.'][preview == d.m_previewDomain] =
                        picture.copy(QRect(preview->mapTo(&d, QPoint(0, 0)), preview->size()));
            }
            d.OnCancel();
        });
    }
    for (const bool typed : {false, true}) {
        // Under the point ([1]) the previews must match those under the comma ([0]) cell for cell.
        EXPECT_EQ(shown[typed][1][0], shown[typed][0][0]) << typed;
        EXPECT_EQ(shown[typed][1][1], shown[typed][0][1]) << typed;
    }
}

} // namespace
