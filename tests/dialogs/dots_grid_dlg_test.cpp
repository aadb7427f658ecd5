// The Dots / Grid Properties dialog: what it greys for each paper, the
// colour buttons and the custom colours, Set as Default, refused values,
// and the figure's values through it.
#include "common/test_support.h"
#include "diagrams/fig_grid_dot.h"
#include "dialogs/dots_grid_dlg.h"
#include "dialogs/style_combo_box.h"
#include "platform/command_ids.h"
#include "platform/profile.h"
#include "settings/settings.h"
#include "shell/lumbrel2_app.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DotsGridDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are loaded before the reset so that the custom colours and every other key
        // exist when ResetSettings saves and reads them back. Each test therefore starts from the
        // settings' own values.
        TheSettings().Load(); // as at start-up: the custom colours get their keys
        ResetSettings();
    }
    void TearDown() override {
        // TheFigureOpensItAndTakesTypedAngles installs a handler and leaves it in place. Clearing
        // it here keeps that lambda, which refers to the test's locals, from running in a later
        // test.
        SetModalDialogHandler({});
        ResetSettings();
    }
    // Saves the settings with TRUE and then reads them back from the store. This brings the
    // profile and the in-memory settings into agreement before and after each test.
    static void ResetSettings() {
        TheSettings().Save(TRUE);
        TheSettings().ReadFromRegistry();
    }
    // sync() writes out pending changes and rereads the store, so the text returned is what the
    // settings code has saved. A key that was never written gives an empty string.
    static QString Stored(const char* key) {
        QSettings& store = ProfileSettings();
        store.sync();
        return store.value(QString::fromLatin1(key)).toString();
    }

    // The values of a new default paper.
    static QvGridDotDialogValues Defaults() {
        // A Cartesian paper (type 0) drawn with lines (style 1), since column {0, 1} of the
        // greying test is Cartesian lines.
        QvGridDotDialogValues v;
        v.paperType = 0;
        v.style = 1;
        v.majorSize = 20;
        v.minorSize = 2;
        v.majorAngle = QStringLiteral("45");
        v.minorAngle = QStringLiteral("15");
        // The indices follow the dialog's pen combos and colour buttons: 0 is the x major class, 2
        // the y major class and 3 the y minor class (its pen is yGridMinorPen when stored), which
        // leaves 1 for the x minor class. Majors are solid and minors dotted; the x classes are
        // darker grey than the y classes.
        const COLORREF colours[4] = {0x808080, 0x808080, 0xC0C0C0, 0xC0C0C0};
        const DWORD pens[4] = {ID_LINE_SOLID1, ID_LINE_DOT, ID_LINE_SOLID1, ID_LINE_DOT};
        for (int i = 0; i < 4; ++i) {
            v.colours[i] = colours[i];
            v.pens[i] = pens[i];
        }
        v.pointType = 2;
        return v;
    }

    // Runs the dialog on `values` with `act` in place of the user.
    static bool Run(QvGridDotDialogValues& values,
                    std::function<void(CDotsGridPropertiesDlg&)> act) {
        // The handler stands in for the user while the dialog is modal. The dynamic_cast throws if
        // any other dialog comes through it. The handler is cleared before returning, because the
        // lambda refers to act, which is a parameter of this call.
        SetModalDialogHandler(
            [&](CDialog& dialog) { act(dynamic_cast<CDotsGridPropertiesDlg&>(dialog)); });
        bool ok = RunDotsGridDialog(values);
        SetModalDialogHandler({});
        return ok;
    }

    // Members are built in declaration order, so the temporary profile is in place before the app
    // is constructed and outlives it.
    TempProfile profile;
    Lumbrel2App app;
};

TEST_F(DotsGridDlgTest, GreysWhatThePaperDoesNotUse) {
    // Columns: Cartesian lines, Cartesian dots, isometric lines, isometric
    // dots, polar lines, polar dots, hexagonal.
    const int papers[7][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {3, 1}};
    // One expectation per control group: enabled[c] is 1 where the group must be usable in column
    // c. For example, the angle combos are usable only in columns 4 and 5, the two polar papers.
    struct Row {
        const char* name;
        std::function<std::vector<QWidget*>(CDotsGridPropertiesDlg&)> controls;
        int enabled[7];
    } rows[] = {
        {"logarithmic scales",
         [](auto& d) {
             return std::vector<QWidget*>{d.m_groupLog, d.m_checkXLog, d.m_checkYLog};
         },
         {1, 0, 0, 0, 0, 0, 0}},
        {"line group and x major",
         [](auto& d) {
             return std::vector<QWidget*>{d.m_groupLines, d.m_groupClass[0], d.m_comboPen[0],
                                          d.m_buttonColour[0]};
         },
         {1, 0, 1, 0, 1, 0, 1}},
        {"y major pen and colour",
         [](auto& d) {
             return std::vector<QWidget*>{d.m_comboPen[2], d.m_buttonColour[2]};
         },
         {1, 0, 1, 0, 1, 0, 0}},
        {"the other classes",
         [](auto& d) {
             return std::vector<QWidget*>{
                 d.m_groupClass[2],   d.m_groupClass[1], d.m_groupClass[3],  d.m_comboPen[1],
                 d.m_buttonColour[1], d.m_comboPen[3],   d.m_buttonColour[3]};
         },
         {1, 0, 0, 0, 1, 0, 0}},
        {"dot type",
         [](auto& d) {
             return std::vector<QWidget*>{d.m_groupDotType, d.m_comboPointType};
         },
         {0, 1, 0, 1, 0, 1, 0}},
        {"angles",
         [](auto& d) {
             return std::vector<QWidget*>{d.m_comboMajorAngle, d.m_comboMinorAngle};
         },
         {0, 0, 0, 0, 1, 1, 0}},
        {"minor size",
         [](auto& d) { return std::vector<QWidget*>{d.m_editMinorSize}; },
         {1, 0, 0, 0, 1, 0, 0}},
        {"dots or grid",
         [](auto& d) {
             return std::vector<QWidget*>{d.m_groupType, d.m_radioStyle[0], d.m_radioStyle[1]};
         },
         {1, 1, 1, 1, 1, 1, 0}},
    };
    for (int column = 0; column < 7; ++column) {
        QvGridDotDialogValues values = Defaults();
        values.paperType = papers[column][0];
        values.style = papers[column][1];
        // As opened on such a paper, and as chosen by clicking in it.
        for (bool clicked : {false, true}) {
            // In the clicked pass the dialog opens on the Cartesian-lines defaults. The greying
            // must then follow the clicked radios, not only the values it was opened with.
            QvGridDotDialogValues start = Defaults();
            if (!clicked)
                start = values;
            Run(start, [&](CDotsGridPropertiesDlg& dlg) {
                if (clicked) {
                    // The style radio is clicked before the paper type radio, so the paper's
                    // greying is checked after the last click.
                    dlg.m_radioStyle[values.style]->click();
                    dlg.m_radioPaperType[values.paperType]->click();
                }
                for (const Row& row : rows)
                    for (QWidget* w : row.controls(dlg))
                        EXPECT_EQ(w->isEnabled(), row.enabled[column] != 0)
                            << row.name << " in column " << column << (clicked ? " clicked" : "");
                // These are never greyed.
                EXPECT_TRUE(dlg.m_editMajorSize->isEnabled());
                EXPECT_TRUE(dlg.m_buttonSetAsDefault->isEnabled());
                // Cancel makes Run return false and leaves start unchanged; the result is ignored
                // here.
                dlg.OnCancel();
            });
        }
    }
}

TEST_F(DotsGridDlgTest, OpensWithTheValuesAndOkGivesThemBack) {
    QvGridDotDialogValues values = Defaults();
    // Pen 3 and the point type are moved off their defaults so the test shows the combos open on
    // the values passed in.
    values.pens[3] = ID_LINE_DASHDOTDOT;
    values.pointType = 8;
    ASSERT_TRUE(Run(values, [](CDotsGridPropertiesDlg& dlg) {
        EXPECT_TRUE(dlg.m_radioPaperType[0]->isChecked());
        EXPECT_TRUE(dlg.m_radioStyle[1]->isChecked());
        EXPECT_EQ(dlg.m_editMajorSize->text(), u"20");
        EXPECT_EQ(dlg.m_comboMajorAngle->currentText(), u"45");
        EXPECT_EQ(dlg.m_comboPen[3]->GetSelectedData(), 32804u);
        EXPECT_EQ(dlg.m_comboPointType->GetSelectedData(), 8u);
        // The lists as the dialog offers them.
        EXPECT_EQ(dlg.m_comboMajorAngle->count(), 8);
        EXPECT_EQ(dlg.m_comboMinorAngle->itemText(5), u"22.5");
        EXPECT_EQ(dlg.m_comboPen[0]->count(), 11);
        EXPECT_EQ(dlg.m_comboPointType->count(), 7);
        // SelectByData returns the index it selected, which fixes the order of the point types
        // offered.
        EXPECT_EQ(dlg.m_comboPointType->SelectByData(3), 0); // circles first
        EXPECT_EQ(dlg.m_comboPointType->SelectByData(5), 6); // squares last
        dlg.m_comboPointType->SelectByData(8);
        dlg.m_radioPaperType[2]->click();
        dlg.m_comboMajorAngle->setEditText(QStringLiteral("22.5"));
        dlg.m_comboMinorAngle->setCurrentIndex(0); // "1"
        dlg.m_comboPen[0]->SelectByData(ID_LINE_SOLID6);
        dlg.m_checkYLog->setChecked(true);
        dlg.OnOK();
    }));
    // The angles come back as the text in their boxes, not as numbers. The pen and point type that
    // were reselected or left alone come back as they went in.
    EXPECT_EQ(values.paperType, 2);
    EXPECT_EQ(values.majorAngle, u"22.5");
    EXPECT_EQ(values.minorAngle, u"1");
    EXPECT_EQ(values.pens[0], 32811u);
    EXPECT_EQ(values.pens[3], 32804u);
    EXPECT_EQ(values.yLog, 1);
    EXPECT_EQ(values.pointType, 8);
}

// Every case below is refused: OK leaves the dialog open, shows exactly one message and keeps the
// typed angle in its box.
TEST_F(DotsGridDlgTest, RefusesSpacingsAndAnglesThatCannotBeDrawn) {
    MessageRecorder recorder;
    QvGridDotDialogValues values = Defaults();
    ASSERT_TRUE(Run(values, [&](CDotsGridPropertiesDlg& dlg) {
        struct Case {
            const char* major;
            const char* minor;
            const char* majorAngle;
            // Size cases use Cartesian paper (0) and angle cases use polar paper (2), since an
            // angle is only checked on paper that uses it.
            int paper;
            const char* message; // null: accepted
        } cases[] = {
            {"0", "2", "45", 0, "The major size must be more than 0 mm."},
            {"301", "2", "45", 0, "Please enter a number between 0 and 300."},
            {"20", "0", "45", 0, "The minor size must be more than 0 mm."},
            {"20", "2", "0", 2, "The major angle must be a number of degrees above 0."},
            {"20", "2", "abc", 2, "The major angle must be a number of degrees above 0."},
            // An angle is its whole text: not the number at its front, nor 1
            // for an empty box.
            {"20", "2", "", 2, "The major angle must be a number of degrees above 0."},
            {"20", "2", "10^3", 2, "The major angle must be a number of degrees above 0."},
            {"20", "2", "2*3", 2, "The major angle must be a number of degrees above 0."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.majorAngle);
            dlg.m_radioPaperType[c.paper]->click();
            dlg.m_editMajorSize->setText(QString::fromLatin1(c.major));
            dlg.m_editMinorSize->setText(QString::fromLatin1(c.minor));
            dlg.m_comboMajorAngle->setEditText(QString::fromLatin1(c.majorAngle));
            recorder.messages.clear();
            dlg.OnOK();
            // -1 means the dialog has not closed.
            EXPECT_EQ(dlg.ModalResult(), -1) << c.message;
            ASSERT_EQ(recorder.messages.size(), 1u) << c.message;
            EXPECT_EQ(recorder.messages[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(dlg.m_comboMajorAngle->currentText(), QString::fromLatin1(c.majorAngle));
        }
        // The major angle is made valid again. The paper is still polar and the minor size still 2
        // from the last case, so only the minor angle can be wrong below.
        dlg.m_comboMajorAngle->setEditText(QStringLiteral("45"));
        for (const char* text : {"", "10^3", "2*3"}) {
            SCOPED_TRACE(text);
            dlg.m_comboMinorAngle->setEditText(QString::fromLatin1(text));
            recorder.messages.clear();
            dlg.OnOK();
            EXPECT_EQ(dlg.ModalResult(), -1);
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].text,
                      u"The minor angle must be a number of degrees above 0.");
        }
        // An angle the paper does not use is not held against it, nor a
        // minor size that isometric paper does not use.
        dlg.m_radioPaperType[1]->click();
        // On isometric paper a minor size of 0 and a major angle of 0 are both accepted, so this
        // OK closes the dialog and Run returns true.
        dlg.m_editMinorSize->setText(QStringLiteral("0"));
        dlg.m_comboMajorAngle->setEditText(QStringLiteral("0"));
        dlg.m_editMajorSize->setText(QStringLiteral("10"));
        recorder.messages.clear();
        dlg.OnOK();
        EXPECT_TRUE(recorder.messages.empty());
    }));
    // Only the size the paper uses is checked against what was last typed.
    EXPECT_EQ(values.paperType, 1);
    EXPECT_EQ(values.majorSize, 10.0);
}

// The colour dialog answers as the test says, after the "user" has edited
// the custom colours in it.
class ScriptedColourDlg : public CDotsGridPropertiesDlg {
public:
    // Default-constructed, answer is an invalid colour until the test sets it. The first OnColour
    // therefore sees no colour chosen, which counts as a cancel.
    QColor answer;
    QColor initial;
    QColor ChooseColour(const QColor& start) override {
        initial = start;
        // Changes custom slot 5 inside the colour dialog, as a user would, so the test can see
        // whether the change is copied back.
        QColorDialog::setCustomColor(5, QColor(1, 2, 3));
        return answer;
    }
};

TEST_F(DotsGridDlgTest, ColourButtonsUseTheCustomColoursOfTheSettings) {
    QvCustomColorSettings& custom = TheSettings().m_CustomColors;
    custom[0].SetValue(RGB(10, 20, 30));
    ScriptedColourDlg dlg;
    dlg.m_colours[2] = RGB(200, 100, 50);
    // Recorded so the cancelled pass can show that slot 5, changed inside the colour dialog, is
    // not copied back.
    const COLORREF before5 = custom[5].GetValue();

    // Cancelled: nothing changes, the custom colours included.
    dlg.OnColour(2);
    EXPECT_EQ(dlg.initial, QColor(200, 100, 50));
    // OnColour copies the settings' custom colours into the colour dialog before opening it, so
    // slot 0 shows the value set above.
    EXPECT_EQ(QColorDialog::customColor(0), QColor(10, 20, 30)); // loaded first
    EXPECT_EQ(dlg.m_colours[2], RGB(200, 100, 50));
    EXPECT_EQ(custom[5].GetValue(), before5);

    // Chosen: the colour and the custom colours are kept, and saved.
    dlg.answer = QColor(0, 128, 255);
    dlg.OnColour(2);
    EXPECT_EQ(dlg.m_colours[2], RGB(0, 128, 255));
    // After a colour is chosen, the colour dialog's custom colours are copied back into the
    // settings and saved to the profile under CustomColor/n.
    EXPECT_EQ(custom[5].GetValue(), RGB(1, 2, 3));
    EXPECT_EQ(Stored("CustomColor/5").toUInt(), RGB(1, 2, 3));
}

TEST_F(DotsGridDlgTest, SetAsDefaultStoresWhatTheControlsShow) {
    MessageRecorder recorder;
    QvGridDotDialogValues values = Defaults();
    EXPECT_FALSE(Run(values, [](CDotsGridPropertiesDlg& dlg) {
        dlg.m_radioPaperType[2]->click();
        dlg.m_radioStyle[0]->click();
        dlg.m_comboPen[3]->SelectByData(ID_LINE_SOLID3);
        // The minor angle is typed as an expression; the stored default below is 22.5, so Set as
        // Default evaluates it.
        dlg.m_comboMinorAngle->setEditText(QStringLiteral("45/2"));
        dlg.m_comboPointType->SelectByData(4);
        dlg.m_buttonSetAsDefault->click();
        EXPECT_EQ(dlg.ModalResult(), -1); // still open
        dlg.OnCancel();
    }));
    const QvGridDotDefaults& d = TheSettings().m_GridDotDefaults;
    EXPECT_EQ(d.Coord.GetValue(), 2);
    EXPECT_EQ(d.Style.GetValue(), 0);
    EXPECT_EQ(d.yGridMinorPen.GetValue(), ID_LINE_SOLID3);
    EXPECT_DOUBLE_EQ(d.MinorAngle.GetValue(), 22.5);
    EXPECT_EQ(d.PointType.GetValue(), 4);
    // The pen is stored as its command number in decimal text.
    EXPECT_EQ(Stored("GridDot/yGridMinorPen"), u"32808");
    // A new paper takes them.
    QvFigGridDot paper;
    EXPECT_EQ(paper.GridData()->Coord, 2);
    EXPECT_EQ(paper.GridData()->yGridMinorPen, 32808u);
    // No message, so the typed expression "45/2" was accepted without a refusal.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(DotsGridDlgTest, TheFigureOpensItAndTakesTypedAngles) {
    QvFigGridDot paper;
    paper.GridData()->Coord = 2;
    // Set returns the dialog function in place before, which is restored at the end.
    auto previous = QvFigGridDot::PropertiesDialog::Set(RunDotsGridDialog);
    // A decimal and an expression must both yield 22.5.
    for (const char* typed : {"22.5", "45/2"}) {
        SetModalDialogHandler([&](CDialog& dialog) {
            auto& dlg = dynamic_cast<CDotsGridPropertiesDlg&>(dialog);
            EXPECT_TRUE(dlg.m_radioPaperType[2]->isChecked());
            dlg.m_comboMajorAngle->setEditText(QString::fromLatin1(typed));
            dlg.OnOK();
        });
        paper.EditProperties(CPoint(), CPoint());
        EXPECT_DOUBLE_EQ(paper.GridData()->MajorAngle, 22.5) << typed;
        // Reset to 45 so the second typed angle has to produce 22.5 on its own and cannot simply
        // leave the first result in place.
        paper.GridData()->MajorAngle = 45;
    }
    QvFigGridDot::PropertiesDialog::Set(previous);
}

} // namespace
