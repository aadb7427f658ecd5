// "Edit Axes" and "Grid Properties" as the graph's properties run them.
#include "dialogs/graph_axes_dlg.h"
#include "dialogs/style_combo_box.h"
#include "graph_dialog_test_support.h"
#include "graphs/graph_data.h"
#include "property_dialog_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class GraphAxesDlgTest : public PropertyDialogTest {
protected:
    // Installs a handler that casts the one expected dialog to `Dialog&`, then runs the graph's
    // entry point on `data` and clears the handler. It returns what `run` returned: true for OK
    // and false for Cancel, as the tests use it.
    template <class Dialog>
    static bool Run(bool (*run)(QvGraphData&), QvGraphData& data,
                    const std::function<void(Dialog&)>& drive) {
        SetModalDialogHandler([&](CDialog& dialog) { drive(dynamic_cast<Dialog&>(dialog)); });
        const bool ok = run(data);
        SetModalDialogHandler({});
        return ok;
    }
};

TEST_F(GraphAxesDlgTest, GridShowBoxesAndListsMakeTheStyles) {
    struct Case {
        bool tick;    // Show ticked before OK
        int choose;   // list choice, 0 none
        int expected; // x Major pen after OK
    } cases[] = {
        {false, 0, int(ID_LINE_NONE)}, // opened unticked, left so
        {true, int(ID_LINE_DASH), int(ID_LINE_DASH)},
        {true, 0, 0}, // ticked with nothing chosen
        {false, int(ID_LINE_DASH), int(ID_LINE_NONE)},
    };
    for (const Case& c : cases) {
        QvGraphData data;
        // x Major opens with no line, so its box opens unticked with nothing selected (-1). y
        // Minor opens on SOLID3, so its box is ticked with that style selected.
        data.xGridMajorPen = int(ID_LINE_NONE);
        data.yGridMinorPen = int(ID_LINE_SOLID3);
        EXPECT_TRUE(Run<CGraphGridDlg>(RunGraphGridDialog, data, [&](CGraphGridDlg& d) {
            EXPECT_FALSE(d.m_checkShow[CGraphGridDlg::XMajor]->isChecked());
            EXPECT_EQ(d.m_comboPen[CGraphGridDlg::XMajor]->currentIndex(), -1);
            EXPECT_TRUE(d.m_checkShow[CGraphGridDlg::YMinor]->isChecked());
            EXPECT_EQ(d.m_comboPen[CGraphGridDlg::YMinor]->GetSelectedData(),
                      DWORD(ID_LINE_SOLID3));
            d.m_checkShow[CGraphGridDlg::XMajor]->setChecked(c.tick);
            d.m_comboPen[CGraphGridDlg::XMajor]->SelectByData(DWORD(c.choose));
            // Unticking y Minor turns it to no line in every case.
            d.m_checkShow[CGraphGridDlg::YMinor]->setChecked(false);
            d.OnOK();
        }));
        EXPECT_EQ(data.xGridMajorPen, c.expected) << c.tick << " " << c.choose;
        EXPECT_EQ(data.yGridMinorPen, int(ID_LINE_NONE));
    }
}

TEST_F(GraphAxesDlgTest, GridSetAsDefaultWritesTheStylesItOpenedWith) {
    QvGraphData data;
    data.xGridMajorPen = int(ID_LINE_NONE);
    data.xGridMinorPen = int(ID_LINE_DOT);
    data.yGridMajorPen = int(ID_LINE_SOLID2);
    data.yGridMinorPen = int(ID_LINE_SOLID4);
    data.yGridMinorColor = RGB(9, 9, 9);
    ScriptedColours colours(QColor(5, 6, 7));
    std::map<QString, QString> before;
    EXPECT_FALSE(Run<CGraphGridDlg>(RunGraphGridDialog, data, [&](CGraphGridDlg& d) {
        // The pens edited below are not written. Set As Default writes the styles the dialog
        // opened with, while the picked colour (5,6,7) is written.
        EXPECT_EQ(d.m_buttonSetAsDefault->text(), u"Set As Default");
        d.m_checkShow[CGraphGridDlg::XMajor]->setChecked(true);
        d.m_comboPen[CGraphGridDlg::XMajor]->SelectByData(ID_LINE_DASH);
        d.m_comboPen[CGraphGridDlg::XMinor]->SelectByData(ID_LINE_SOLID6);
        d.m_buttonColour[CGraphGridDlg::YMinor]->click();
        // The profile is taken only after the edits, so `changed` counts just what Set As Default
        // wrote.
        before = ProfileEntries();
        d.OnSetAsDefault();
        d.OnCancel();
    }));
    const QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    EXPECT_EQ(g.xGridMajorPen.GetValue(), int(ID_LINE_NONE));
    EXPECT_EQ(g.xGridMinorPen.GetValue(), int(ID_LINE_DOT));
    EXPECT_EQ(g.yGridMajorPen.GetValue(), int(ID_LINE_SOLID2));
    EXPECT_EQ(g.yGridMinorPen.GetValue(), int(ID_LINE_SOLID4));
    EXPECT_EQ(g.yGridMinorColor.GetValue(), RGB(5, 6, 7));
    // Every changed key is a Graph/x or Graph/y entry, and the picked grid colour is among them.
    const QStringList changed = ChangedEntries(before, ProfileEntries());
    for (const QString& key : changed)
        EXPECT_TRUE(key.startsWith(u"Graph/x") || key.startsWith(u"Graph/y")) << key.toStdString();
    EXPECT_TRUE(changed.contains(u"Graph/yGridMinorColor"));
    // The dialog was cancelled: the graph keeps its own.
    EXPECT_EQ(data.xGridMajorPen, int(ID_LINE_NONE));
    EXPECT_EQ(data.yGridMinorColor, RGB(9, 9, 9));
}

TEST_F(GraphAxesDlgTest, EditAxesShowsAndGivesBackTheValues) {
    QvGraphData data;
    data.xMaxShowS = QStringLiteral("2pi");
    data.yMinShowS = QStringLiteral("-3");
    data.showXTicks = 0;
    data.showYLabels = 1;
    data.xLine = int(ID_LINE_SOLID3);
    // SOLID is not among the offered styles, so the combo opens with no selection. OK then stores
    // 0.
    data.yLine = int(ID_LINE_SOLID); // not offered: nothing selected
    ScriptedColours colours(QColor(10, 20, 30));
    EXPECT_TRUE(Run<CEditAxesDlg>(RunEditAxesDialog, data, [](CEditAxesDlg& d) {
        EXPECT_EQ(d.m_editXMax->text(), u"2pi");
        EXPECT_EQ(d.m_editYMin->text(), u"-3");
        EXPECT_FALSE(d.m_checkXTicks->isChecked());
        EXPECT_EQ(d.m_comboXLine->GetSelectedData(), DWORD(ID_LINE_SOLID3));
        EXPECT_EQ(d.m_comboYLine->currentIndex(), -1);
        // The line combo offers 11 styles.
        EXPECT_EQ(d.m_comboXLine->count(), 11);
        d.m_editXMinor->setText(QStringLiteral("pi/6"));
        d.m_checkYScale->setChecked(false);
        d.m_comboXLine->SelectByData(ID_LINE_DOT);
        d.m_buttonYColor->click();
        d.OnOK();
    }));
    EXPECT_EQ(data.xMinorS, u"pi/6");
    EXPECT_EQ(data.xMaxShowS, u"2pi");
    // The Y scale box controls showYLabels, so unticking it stores 0. The untouched X ticks stay
    // 0.
    EXPECT_EQ(data.showYLabels, 0);
    EXPECT_EQ(data.showXTicks, 0);
    EXPECT_EQ(data.xLine, int(ID_LINE_DOT));
    EXPECT_EQ(data.yLine, 0);
    EXPECT_EQ(data.yColor, RGB(10, 20, 30));
}

// The graph is drawn from the eight texts: one that is not wholly a number
// is refused by name and the dialog stays open with all that was typed;
// "e" and "PI" are the numbers they name.
TEST_F(GraphAxesDlgTest, EditAxesRefusesATextThatIsNoNumber) {
    const QString texts[] = {QStringLiteral("10^3"),    QStringLiteral("abc"),
                             QStringLiteral("2*3"),     QStringLiteral("sqrt(2)"),
                             QStringLiteral("(2)"),     QString(),
                             QStringLiteral("\u22125"), QStringLiteral("nan")};
    // Each row pairs an edit member with the text field it fills and the name its error message
    // must carry.
    struct Box {
        QLineEdit* CEditAxesDlg::*edit;
        QString QvGraphData::*stored;
        const char* name;
    } boxes[] = {
        {&CEditAxesDlg::m_editXMax, &QvGraphData::xMaxShowS, "The x maximum"},
        {&CEditAxesDlg::m_editXMin, &QvGraphData::xMinShowS, "The x minimum"},
        {&CEditAxesDlg::m_editXMajor, &QvGraphData::xMajorS, "The x major tick step"},
        {&CEditAxesDlg::m_editXMinor, &QvGraphData::xMinorS, "The x minor tick step"},
        {&CEditAxesDlg::m_editYMax, &QvGraphData::yMaxShowS, "The y maximum"},
        {&CEditAxesDlg::m_editYMin, &QvGraphData::yMinShowS, "The y minimum"},
        {&CEditAxesDlg::m_editYMajor, &QvGraphData::yMajorS, "The y major tick step"},
        {&CEditAxesDlg::m_editYMinor, &QvGraphData::yMinorS, "The y minor tick step"},
    };
    for (const Box& box : boxes) {
        for (const QString& text : texts) {
            SCOPED_TRACE(::testing::Message() << box.name << " " << text.toStdString());
            QvGraphData data;
            // Both lines are set to an offered style so the combo choice below has something to
            // replace.
            data.xLine = data.yLine = int(ID_LINE_SOLID3);
            EXPECT_TRUE(Run<CEditAxesDlg>(RunEditAxesDialog, data, [&](CEditAxesDlg& d) {
                // These changes are made before the refused text and checked after it, to show
                // that refusal keeps everything typed.
                d.m_checkXTicks->setChecked(false);
                d.m_comboYLine->SelectByData(ID_LINE_DOT);
                QLineEdit* edit = d.*box.edit;
                ExpectNumberRefused(d, edit, text, box.name);
                EXPECT_FALSE(d.m_checkXTicks->isChecked());
                // box.name[4] is the axis letter, for example "The x maximum"[4] is 'x'. x boxes
                // then get "e" and y boxes get "PI", both of which are accepted.
                edit->setText(box.name[4] == 'x' ? QStringLiteral("e") : QStringLiteral("PI"));
                d.OnOK();
            }));
            EXPECT_EQ(data.*box.stored, box.name[4] == 'x' ? u"e" : u"PI");
            EXPECT_EQ(data.showXTicks, 0);
            EXPECT_EQ(data.yLine, int(ID_LINE_DOT));
        }
    }
}

// Texts a graph saved before holds, which the boxes refuse when typed:
// untouched they pass OK byte for byte while a colour changes; typed, or
// a held text edited into another, they are refused.
TEST_F(GraphAxesDlgTest, EditAxesLetsTheGraphsOwnTextsThroughButNotTyped) {
    // Each of these eight held texts matches the field at the same index in `fields` and `names`
    // below.
    const QString held[8] = {QStringLiteral("1 000"), QStringLiteral("- 8"),
                             QStringLiteral("abc"),   QString(),
                             QStringLiteral(" 10 "),  QStringLiteral("\u221210"),
                             QStringLiteral("2*5"),   QStringLiteral("20.0.0")};
    QString QvGraphData::*const fields[8] = {&QvGraphData::xMaxShowS, &QvGraphData::xMinShowS,
                                             &QvGraphData::xMajorS,   &QvGraphData::xMinorS,
                                             &QvGraphData::yMaxShowS, &QvGraphData::yMinShowS,
                                             &QvGraphData::yMajorS,   &QvGraphData::yMinorS};
    const char* names[8] = {
        "The x maximum", "The x minimum", "The x major tick step", "The x minor tick step",
        "The y maximum", "The y minimum", "The y major tick step", "The y minor tick step"};
    QvGraphData data;
    for (int i = 0; i < 8; ++i)
        data.*fields[i] = held[i];
    MessageRecorder recorder;
    ScriptedColours colours(QColor(10, 20, 30));
    EXPECT_TRUE(Run<CEditAxesDlg>(RunEditAxesDialog, data, [](CEditAxesDlg& d) {
        d.m_buttonXColor->click();
        d.OnOK();
    }));
    // OK with the texts untouched shows no message and stores every held text unchanged, while the
    // colour change is kept.
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(data.xColor, RGB(10, 20, 30));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(data.*fields[i], held[i]) << names[i];

    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(names[i]);
        // Typed where the graph held a number: refused, but a text held
        // with blanks at its ends reads whole.
        QvGraphData plain;
        Run<CEditAxesDlg>(RunEditAxesDialog, plain, [&](CEditAxesDlg& d) {
            QLineEdit* edits[8] = {d.m_editXMax, d.m_editXMin, d.m_editXMajor, d.m_editXMinor,
                                   d.m_editYMax, d.m_editYMin, d.m_editYMajor, d.m_editYMinor};
            // " 10 " is skipped when typed: with its blanks trimmed it reads as the number 10, so
            // it is not refused.
            if (held[i] != u" 10 ")
                ExpectNumberRefused(d, edits[i], held[i], names[i]);
            d.OnCancel();
        });
        // Edited into another text that is no number.
        QvGraphData kept = data;
        EXPECT_TRUE(Run<CEditAxesDlg>(RunEditAxesDialog, kept, [&](CEditAxesDlg& d) {
            QLineEdit* edits[8] = {d.m_editXMax, d.m_editXMin, d.m_editXMajor, d.m_editXMinor,
                                   d.m_editYMax, d.m_editYMin, d.m_editYMajor, d.m_editYMinor};
            ExpectNumberRefused(d, edits[i], held[i] + QStringLiteral("x"), names[i]);
            edits[i]->setText(held[i]);
            d.OnOK();
        }));
        EXPECT_EQ(kept.*fields[i], held[i]);
    }
}

TEST_F(GraphAxesDlgTest, EditAxesSetAsDefaultWritesTextsAsShownAndNoSwitch) {
    QvGraphData data;
    data.xLine = int(ID_LINE_SOLID3);
    data.yLine = int(ID_LINE_SOLID4);
    data.xColor = RGB(1, 2, 3);
    data.yColor = RGB(4, 5, 6);
    const auto before = ProfileEntries();
    MessageRecorder recorder;
    Run<CEditAxesDlg>(RunEditAxesDialog, data, [&](CEditAxesDlg& d) {
        // "abc" in x maximum makes the first Set as Default refuse. The other seven are plain
        // numbers.
        const char* texts[8] = {"abc", "-7", "3", "0.25", "20", "-20", "5", "1"};
        QLineEdit* edits[8] = {d.m_editXMax, d.m_editXMin, d.m_editXMajor, d.m_editXMinor,
                               d.m_editYMax, d.m_editYMin, d.m_editYMajor, d.m_editYMinor};
        for (int i = 0; i < 8; ++i)
            edits[i]->setText(QString::fromLatin1(texts[i]));
        // Every switch is toggled, yet none appears among the changed keys below, so Set as
        // Default writes no switch.
        for (QCheckBox* box : {d.m_checkXScale, d.m_checkXTicks, d.m_checkXAxis, d.m_checkYScale,
                               d.m_checkYTicks, d.m_checkYAxis})
            box->setChecked(!box->isChecked());
        d.m_comboXLine->SelectByData(ID_LINE_DOT); // not confirmed by OK
        // A text that is no number is no default either.
        d.OnSetAsDefault();
        // The refusal shows one message and writes nothing to the profile.
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_TRUE(ChangedEntries(before, ProfileEntries()).isEmpty());
        d.m_editXMax->setText(QStringLiteral("2pi"));
        d.OnSetAsDefault();
        // -1 here means the dialog is still open after Set as Default.
        EXPECT_EQ(d.ModalResult(), -1);
        d.OnCancel();
    });
    // Exactly the eight texts, the two lines and the two colours are written.
    EXPECT_EQ(
        ChangedEntries(before, ProfileEntries()),
        QStringList({"Graph/xColor", "Graph/xLine", "Graph/xMajorS", "Graph/xMaxShowS",
                     "Graph/xMinShowS", "Graph/xMinorS", "Graph/yColor", "Graph/yLine",
                     "Graph/yMajorS", "Graph/yMaxShowS", "Graph/yMinShowS", "Graph/yMinorS"}));
    const QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    EXPECT_EQ(g.xMaxShowS.GetValue(), u"2pi");
    EXPECT_EQ(g.yMinorS.GetValue(), u"1");
    // The lines written are the ones the dialog opened with, SOLID3 and SOLID4, not the DOT chosen
    // in the combo.
    EXPECT_EQ(g.xLine.GetValue(), int(ID_LINE_SOLID3));
    EXPECT_EQ(g.yLine.GetValue(), int(ID_LINE_SOLID4));
    EXPECT_EQ(g.xColor.GetValue(), RGB(1, 2, 3));
}

// Texts the graph holds untouched pass OK, but Set as Default seeds every
// new graph: one that reads as no number is refused there with the box's
// message, and one the graph reads ("1 000", "- 8") is written as it reads.
TEST_F(GraphAxesDlgTest, EditAxesSetAsDefaultRefusesAHeldTextThatIsNoNumber) {
    QvGraphData data;
    data.xMaxShowS = QStringLiteral("abc");
    data.yMinShowS = QStringLiteral("2*5");
    data.xMinShowS = QStringLiteral("- 8");
    data.yMaxShowS = QStringLiteral("1 000");
    data.xMajorS = QStringLiteral("2 1/2");
    const auto before = ProfileEntries();
    MessageRecorder recorder;
    Run<CEditAxesDlg>(RunEditAxesDialog, data, [&](CEditAxesDlg& d) {
        // Held texts are checked in box order. "abc" in x maximum is refused first, then "2*5" in
        // y minimum once x is fixed.
        d.OnSetAsDefault();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text,
                  u"The x maximum must be a number, such as 5, -2.5, 3/4 or pi/2.");
        EXPECT_TRUE(ChangedEntries(before, ProfileEntries()).isEmpty());
        d.m_editXMax->setText(QStringLiteral("10"));
        d.OnSetAsDefault();
        ASSERT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(recorder.messages[1].text,
                  u"The y minimum must be a number, such as 5, -2.5, 3/4 or pi/2.");
        EXPECT_TRUE(ChangedEntries(before, ProfileEntries()).isEmpty());
        d.m_editYMin->setText(QStringLiteral("-10"));
        d.OnSetAsDefault();
        // With both fixed, the third Set as Default shows no new message.
        EXPECT_EQ(recorder.messages.size(), 2u);
        d.OnCancel();
    });
    const QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    // Readable held texts are written in the form the graph reads them. "- 8" becomes "-8", "1
    // 000" becomes "1000", and "2 1/2" becomes "5/2".
    EXPECT_EQ(g.xMaxShowS.GetValue(), u"10");
    EXPECT_EQ(g.yMinShowS.GetValue(), u"-10");
    EXPECT_EQ(g.xMinShowS.GetValue(), u"-8");
    EXPECT_EQ(g.yMaxShowS.GetValue(), u"1000");
    EXPECT_EQ(g.xMajorS.GetValue(), u"5/2");
    // A new graph opens on them.
    QvGraphData made;
    // A freshly built graph takes its starting texts from these defaults.
    EXPECT_EQ(made.yMaxShowS, u"1000");
}

TEST_F(GraphAxesDlgTest, AColourChosenThenCancelKeepsTheCustomColours) {
    QvCustomColorSettings& custom = TheSettings().m_CustomColors;
    // Custom slot 0 holds a colour so the colour dialog can be checked to open with it.
    custom[0].SetValue(RGB(10, 20, 30));
    ScriptedColours colours(QColor(0, 128, 255));
    QvGraphData data;
    data.xColor = RGB(200, 100, 50);
    EXPECT_FALSE(Run<CEditAxesDlg>(RunEditAxesDialog, data, [&](CEditAxesDlg& d) {
        d.m_buttonXColor->click();
        // The colour dialog opens on the axis's current colour, and its first custom slot is
        // loaded from the settings.
        EXPECT_EQ(colours.opened, QColor(200, 100, 50));
        EXPECT_EQ(QColorDialog::customColor(0), QColor(10, 20, 30));
        d.OnCancel();
    }));
    EXPECT_EQ(data.xColor, RGB(200, 100, 50));
    EXPECT_EQ(ProfileEntries()["CustomColor/5"], QString::number(RGB(1, 2, 3)));

    // An invalid answer stands for a cancelled colour dialog. Slot 5 is cleared first, so any
    // write to it would show.
    colours.answer = QColor(); // the colour dialog cancelled: nothing saved
    custom[5].SetValue(RGB(0, 0, 0));
    QvGraphData grid;
    Run<CGraphGridDlg>(RunGraphGridDialog, grid, [](CGraphGridDlg& d) {
        d.m_buttonColour[CGraphGridDlg::XMinor]->click();
        d.OnOK();
    });
    EXPECT_EQ(custom[5].GetValue(), RGB(0, 0, 0));
    // With the colour dialog cancelled, the slot stays cleared and the grid keeps the colour a new
    // graph starts with.
    EXPECT_EQ(grid.xGridMinorColor, QvGraphData().xGridMinorColor);
}

// Each dialog is pictured once under its own name, and the picture must not be null. The data is
// changed from defaults so that some controls show non-default states.
TEST_F(GraphAxesDlgTest, Pictures) {
    QvGraphData data;
    data.xGridMinorPen = int(ID_LINE_NONE);
    data.xColor = RGB(255, 0, 0);
    Run<CEditAxesDlg>(RunEditAxesDialog, data, [](CEditAxesDlg& d) {
        EXPECT_FALSE(Picture(d, QStringLiteral("edit_axes")).isNull());
        d.OnCancel();
    });
    Run<CGraphGridDlg>(RunGraphGridDialog, data, [](CGraphGridDlg& d) {
        EXPECT_FALSE(Picture(d, QStringLiteral("grid_properties")).isNull());
        d.OnCancel();
    });
}

} // namespace
