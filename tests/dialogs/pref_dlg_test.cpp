// The preference dialogs and their commands: what each fills in, what OK
// stores and saves, what Cancel leaves alone, and the refused values.
#include "common/start_program.h"
#include "common/test_support.h"
#include "graph_dialog_test_support.h"
#include "dialogs/pref_dlg.h"
#include "dialogs/stat_options_dlg.h"
#include "document/lumbrel2_doc.h"
#include "document/lumbrel2_view.h"
#include "framework/child_frame.h"
#include "document/undo_manager.h"
#include "framework/doc_template.h"
#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/profile.h"
#include "settings/settings.h"
#include "settings/stat_options.h"
#include "shell/lumbrel2_app.h"
#include "shell/main_frame.h"
#include "shell/palette_tool_bar.h"
#include "shell/pref_commands.h"
#include "statgraphs/fig_stat.h"
#include "statistics/stat_column.h"
#include "text/equation_options.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

using Profile = std::map<QString, QString>;

// Fixture: each test gets a fresh program on a temporary profile, with every setting at its
// built-in value. Changed() then reports which profile keys the test altered.
class PrefDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program is started with no file name, and the settings are reset right after so each
        // test starts from the same baseline.
        app = std::make_unique<Lumbrel2App>();
        ASSERT_TRUE(StartProgram(*app, QString()));
        ResetSettings();
    }
    void TearDown() override {
        // The handler is cleared first, so a dialog raised while the settings reset is not sent to
        // a finished test's lambda.
        SetModalDialogHandler({});
        ResetSettings();
    }

    // Built-in values everywhere, all of them in the profile.
    void ResetSettings() {
        // The steps run in this order: save every setting, read them back, bring the live equation
        // options in line, then take the baseline. A baseline taken earlier would miss keys that
        // the save adds.
        TheSettings().Save(TRUE);
        TheSettings().ReadFromRegistry();
        RefreshEquationOptions();
        baseline = Snapshot();
    }

    static Profile Snapshot() {
        QSettings& store = ProfileSettings();
        // sync() first, so the snapshot holds what was stored through other QSettings handles.
        store.sync();
        Profile keys;
        for (const QString& key : store.allKeys()) {
            QVariant value = store.value(key);
            // A string list is joined with commas so it can be compared as one string, like any
            // other value.
            keys[key] = value.typeId() == QMetaType::QStringList
                            ? value.toStringList().join(QLatin1Char(','))
                            : value.toString();
        }
        return keys;
    }

    // The profile keys that differ from the baseline.
    std::set<QString> Changed() const {
        // A key counts as changed when it is new, has another value, or (in the second loop) has
        // gone from the profile.
        Profile now = Snapshot();
        std::set<QString> changed;
        for (const auto& [key, value] : now) {
            auto it = baseline.find(key);
            if (it == baseline.end() || it->second != value)
                changed.insert(key);
        }
        for (const auto& [key, value] : baseline)
            if (!now.count(key))
                changed.insert(key);
        return changed;
    }

    // Runs command `id` with `act` in the user's place.
    template <class D> void Run(UINT id, std::function<void(D&)> act) {
        // The handler requires the dialog to be a D. ran proves the command really opened one, and
        // Execute must report the command as handled.
        bool ran = false;
        SetModalDialogHandler([&](CDialog& dialog) {
            auto* dlg = dynamic_cast<D*>(&dialog);
            // ASSERT_NE inside the lambda returns only from the lambda, so a wrong dialog is left
            // to the command after the failure is recorded.
            ASSERT_NE(dlg, nullptr);
            ran = true;
            act(*dlg);
        });
        EXPECT_TRUE(app->Router().Execute(id)) << id;
        SetModalDialogHandler({});
        EXPECT_TRUE(ran) << id;
    }

    // The profile is declared before the app, so it is built first and destroyed last, and it
    // outlives the program that writes to it.
    TempProfile profile;
    std::unique_ptr<Lumbrel2App> app;
    Profile baseline;
};

using Keys = std::set<QString>;

// Every check box is flipped and every text box set to "7" in each preference dialog and the
// toolbar dialog, then Cancel is pressed.
TEST_F(PrefDialogsTest, CancelLeavesEverySettingAsItWas) {
    const UINT commands[] = {ID_TOOLS_DIRECTORIES, ID_PREF_DECIMAL_POINT, ID_PREF_EQUATION_STYLES,
                             ID_PREF_VECTORS,      ID_PREF_GRAPH,         ID_PREF_STATISTICS,
                             ID_CUSTOMIZE_TOOLBARS};
    for (UINT id : commands) {
        Run<CDialog>(id, [](CDialog& dlg) {
            for (QCheckBox* box : dlg.findChildren<QCheckBox*>())
                box->toggle();
            for (QLineEdit* edit : dlg.findChildren<QLineEdit*>())
                edit->setText(QStringLiteral("7"));
            dlg.OnCancel();
        });
        // Nothing changed in memory either: saving now still gives the
        // baseline.
        TheSettings().Save(FALSE);
        // An empty set means neither the profile nor the settings in memory took any of the edits.
        EXPECT_EQ(Changed(), Keys{}) << id;
    }
    // Cancel in the toolbar dialog must also leave every bar shown, although its boxes were
    // unticked.
    for (QToolBar* bar : app->GetMainFrame()->ControlBars())
        EXPECT_FALSE(bar->isHidden()) << bar->windowTitle().toStdString();
}

// The gallery path is set only in memory before the dialog opens. The dialog shows it, and OK
// writes it to the profile next to the edited default path.
TEST_F(PrefDialogsTest, DirectoriesStoreBothFolders) {
    QvSettings& settings = TheSettings();
    settings.m_GalleryPath.SetValue(QStringLiteral("/srv/gallery"));
    Run<CSystemDirectoriesDlg>(ID_TOOLS_DIRECTORIES, [](CSystemDirectoriesDlg& dlg) {
        EXPECT_EQ(dlg.m_editGalleryPath->text(), u"/srv/gallery");
        dlg.m_editDefaultPath->setText(QStringLiteral("/home/u/drawings, old"));
        dlg.OnOK();
    });
    // Both folder keys change, although only one box was edited.
    EXPECT_EQ(Changed(), (Keys{"System/DefaultPath", "System/GalleryPath"}));
    // A path with a comma and a blank is stored as typed, not split.
    EXPECT_EQ(GetProfileString("System", "DefaultPath", QString()), u"/home/u/drawings, old");
    EXPECT_EQ(settings.m_GalleryPath.GetValue(), u"/srv/gallery");
}

// The dialog opens on the live decimal mark, and OK stores a matching list separator: ';' under a
// comma and ',' otherwise.
TEST_F(PrefDialogsTest, DecimalMarkFollowsTheLiveMarkAndSetsTheSeparator) {
    struct Case {
        char live;
        int comma;
        char point, separator;
        Keys changed;
    };
    const Case cases[] = {
        // The mark and separator come from the locale at each start, so
        // the profile never holds them.
        {',', 1, ',', ';', {"Equation/RaiseDecimal"}},
        {'.', 0, '.', ',', {"Equation/RaiseDecimal"}},
        {'\'', 0, '.', ',', {"Equation/RaiseDecimal"}},
    };
    for (const Case& c : cases) {
        ResetSettings();
        // The live option is set after the reset, so only the dialog can bring it into the
        // settings.
        TheEquationOptions().m_decimalPoint = c.live;
        Run<CDecimalMarkDlg>(ID_PREF_DECIMAL_POINT, [&](CDecimalMarkDlg& dlg) {
            EXPECT_EQ(dlg.m_nDecimalComma, c.comma);
            EXPECT_FALSE(dlg.m_checkRaiseDecimal->isChecked());
            dlg.m_checkRaiseDecimal->setChecked(true);
            dlg.OnOK();
        });
        const QvEquationDefaults& s = TheSettings().m_EquationDefaults;
        EXPECT_EQ(Changed(), c.changed) << c.live;
        EXPECT_EQ(s.DecimalPoint.GetValue(), c.point);
        EXPECT_EQ(s.Separator.GetValue(), c.separator);
        EXPECT_EQ(s.RaiseDecimal.GetValue(), 1);
        // The live options follow the settings at once.
        EXPECT_EQ(TheEquationOptions().m_decimalPoint, c.point);
        EXPECT_EQ(TheEquationOptions().m_raiseDecimal, 1);
    }
}

TEST_F(PrefDialogsTest, StylesShowTheLiveOptionsAndStoreTheirChanges) {
    // The dialog opens on the live m_dotMultiply, not on the stored setting.
    for (WORD dot : {0, 1, 2}) {
        TheEquationOptions().m_dotMultiply = dot;
        Run<CEquationStyleDlg>(ID_PREF_EQUATION_STYLES, [&](CEquationStyleDlg& dlg) {
            // Anything but 1 is the cross.
            EXPECT_EQ(dlg.m_radioMultiply[0]->isChecked(), dot != 1) << dot;
            EXPECT_EQ(dlg.m_radioMultiply[1]->isChecked(), dot == 1) << dot;
            EXPECT_TRUE(dlg.m_checkVariablesItalic->isChecked());
            EXPECT_EQ(dlg.m_editTabWidth->text(), u"1000");
            dlg.OnCancel();
        });
    }

    // The live options go back to the settings after the loop changed them, so the dialog below
    // opens on built-in values. Only the four keys edited there then differ.
    RefreshEquationOptions();
    Run<CEquationStyleDlg>(ID_PREF_EQUATION_STYLES, [](CEquationStyleDlg& dlg) {
        dlg.m_checkGreekBold->setChecked(true);
        dlg.m_checkVariablesItalic->setChecked(false);
        dlg.m_editTabWidth->setText(QStringLiteral("1500"));
        dlg.m_radioMultiply[1]->click();
        dlg.OnOK();
    });
    EXPECT_EQ(Changed(), (Keys{"Equation/GreekBold", "Equation/VariablesItalic",
                               "Equation/TabWidth", "Equation/DotMultiply"}));
    // The second multiply radio stores 1.
    EXPECT_EQ(TheSettings().m_EquationDefaults.DotMultiply.GetValue(), 1);
    EXPECT_EQ(TheEquationOptions().m_tabWidth, 1500);
    EXPECT_EQ(TheEquationOptions().m_variablesItalic, 0);
}

// The live options come from the profile when the program starts and when
// Reset All Options reads the settings back, so OK never writes built-in
// values over the user's.
TEST_F(PrefDialogsTest, StoredEquationOptionsAreLiveFromTheStartAndAfterAReset) {
    // The program is destroyed before the profile is written, so the new program reads these
    // values when it starts, as a fresh process would.
    app.reset();
    TheEquationOptions() = QvEquationOptions(); // as a fresh process has them
    WriteProfileInt("Equation", "TabWidth", 500);
    WriteProfileInt("Equation", "GreekBold", 1);
    app = std::make_unique<Lumbrel2App>();
    ASSERT_TRUE(StartProgram(*app, QString()));
    Run<CEquationStyleDlg>(ID_PREF_EQUATION_STYLES, [](CEquationStyleDlg& dlg) {
        EXPECT_EQ(dlg.m_editTabWidth->text(), u"500");
        EXPECT_TRUE(dlg.m_checkGreekBold->isChecked());
        dlg.OnOK();
    });
    // OK writes back the 500 the dialog showed, not the built-in 1000.
    EXPECT_EQ(GetProfileInt("Equation", "TabWidth", 0), 500);

    // This recorder is built with IDOK, unlike the others, for the prompt that the reset command
    // raises.
    MessageRecorder recorder(IDOK);
    app->Router().Execute(ID_RESET_ALL_OPTIONS);
    // After the reset, the live options are back at the built-in values.
    EXPECT_EQ(TheEquationOptions().m_tabWidth, 1000);
    EXPECT_EQ(TheEquationOptions().m_greekBold, 0);
    TheSettings().m_bCloseDown = FALSE;
}

// Each bad value is refused on OK with one message and leaves the dialog open. It is then set to
// 5000, the top of the tab width range, before the next case.
TEST_F(PrefDialogsTest, RefusedNumbersKeepTheDialogOpenWithTheUsualMessage) {
    MessageRecorder recorder;
    Run<CEquationStyleDlg>(ID_PREF_EQUATION_STYLES, [&](CEquationStyleDlg& dlg) {
        struct Case {
            QLineEdit* edit;
            const char* text;
            const char* message;
        };
        const Case cases[] = {
            {dlg.m_editTabWidth, "5001", "Please enter an integer between 0 and 5000."},
            {dlg.m_editTabWidth, "-1", "Please enter an integer between 0 and 5000."},
            {dlg.m_editVerticalSpacing, "12pt", "Please enter an integer."},
            // Not 2250: a comma is no thousands separator.
            {dlg.m_editTabWidth, "2,250", "Please enter an integer."},
        };
        // The messages are cleared for each case, so exactly one message per refused OK is
        // checked.
        for (const Case& c : cases) {
            recorder.messages.clear();
            c.edit->setText(QString::fromLatin1(c.text));
            dlg.OnOK();
            EXPECT_EQ(dlg.ModalResult(), -1) << c.text;
            ASSERT_EQ(recorder.messages.size(), 1u) << c.text;
            EXPECT_EQ(recorder.messages[0].text, QString::fromLatin1(c.message));
            c.edit->setText(QStringLiteral("5000"));
        }
        // With every box at 5000, OK now closes with IDOK.
        dlg.OnOK();
        EXPECT_EQ(dlg.ModalResult(), IDOK);
    });
    EXPECT_EQ(TheSettings().m_EquationDefaults.TabWidth.GetValue(), 5000);
    // The vertical spacing keeps the 5000 put there after its "12pt" case.
    EXPECT_EQ(TheSettings().m_EquationDefaults.VerticalSpacing.GetValue(), 5000);
}

// Letter boxes are enabled only under the third lower-case radio, yet their ticks are stored
// whatever that radio is.
TEST_F(PrefDialogsTest, VectorLettersAreOnlyForSelectLettersButAlwaysStored) {
    Run<CVectorPropertiesDlg>(ID_PREF_VECTORS, [](CVectorPropertiesDlg& dlg) {
        // "Best Guess": the letters are off but keep their ticks (i, j, k, r).
        EXPECT_TRUE(dlg.m_radioLowerCase[1]->isChecked());
        // Index 8 is the ninth letter, ticked by default; index 0 is unticked.
        EXPECT_FALSE(dlg.m_checkLetter[8]->isEnabled());
        EXPECT_TRUE(dlg.m_checkLetter[8]->isChecked());
        EXPECT_FALSE(dlg.m_checkLetter[0]->isChecked());
        dlg.m_radioLowerCase[2]->click();
        EXPECT_TRUE(dlg.m_checkLetter[0]->isEnabled());
        dlg.m_checkLetter[0]->setChecked(true);
        // The first radio disables the letters again, but the tick just set on letter 0 stays.
        dlg.m_radioLowerCase[0]->click();
        EXPECT_FALSE(dlg.m_checkLetter[0]->isEnabled());
        EXPECT_TRUE(dlg.m_checkLetter[0]->isChecked());
        dlg.m_radioDisplayVect[2]->click();
        dlg.OnOK();
    });
    // The profile keys that change are the first letter's, the lower-case choice and the vector
    // display; the radio index is stored as the value.
    EXPECT_EQ(Changed(), (Keys{"Equation/a", "Equation/LowerCase", "Equation/DisplayVect"}));
    const QvEquationDefaults& s = TheSettings().m_EquationDefaults;
    EXPECT_EQ(s.Letter[0].GetValue(), 1);
    EXPECT_EQ(s.LowerCase.GetValue(), 0);
    EXPECT_EQ(s.DisplayVect.GetValue(), 2);
    EXPECT_EQ(TheEquationOptions().m_letters[0], 1);

    // Opened with "Select Letters" the letters are on from the start.
    Run<CVectorPropertiesDlg>(ID_PREF_VECTORS, [](CVectorPropertiesDlg& dlg) {
        EXPECT_FALSE(dlg.m_checkLetter[0]->isEnabled());
        dlg.OnCancel();
    });
    // Live value 2 matches the third radio, so every letter box, index 25 included, opens enabled.
    TheEquationOptions().m_lowerCase = 2;
    Run<CVectorPropertiesDlg>(ID_PREF_VECTORS, [](CVectorPropertiesDlg& dlg) {
        EXPECT_TRUE(dlg.m_checkLetter[25]->isEnabled());
        dlg.OnCancel();
    });
}

// Ignoring the separator stores 0xFF whatever the mark. Otherwise the separator is ';' under a
// comma and ',' under a point, in both the settings and the live options.
TEST_F(PrefDialogsTest, VectorSeparatorFollowsIgnoreAndTheDecimalMark) {
    struct Case {
        bool ignore;
        char point;
        unsigned char separator;
    };
    const Case cases[] = {
        {true, '.', 0xFF}, {true, ',', 0xFF}, {false, ',', ';'}, {false, '.', ','}};
    for (const Case& c : cases) {
        ResetSettings();
        // The mark is set in the stored settings, so the separator here comes from DecimalPoint,
        // not from the live mark.
        TheSettings().m_EquationDefaults.DecimalPoint.SetValue(c.point);
        Run<CVectorPropertiesDlg>(ID_PREF_VECTORS, [&](CVectorPropertiesDlg& dlg) {
            dlg.m_checkIgnoreSeparator->setChecked(c.ignore);
            dlg.OnOK();
        });
        const QvEquationDefaults& s = TheSettings().m_EquationDefaults;
        EXPECT_EQ(static_cast<unsigned char>(s.Separator.GetValue()), c.separator) << c.point;
        EXPECT_EQ(static_cast<unsigned char>(TheEquationOptions().m_separator), c.separator);
        EXPECT_EQ(s.IgnoreSeparator.GetValue(), c.ignore ? 1 : 0);
    }
}

// The radios run opposite to the setting: ShadeAbove 1 opens on the first radio, and the second
// radio stores 0.
TEST_F(PrefDialogsTest, GraphDefaultsInvertTheShadingChoice) {
    QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    ASSERT_EQ(g.ShadeAbove.GetValue(), 1);
    Run<CGraphDefaultsDlg>(ID_PREF_GRAPH, [](CGraphDefaultsDlg& dlg) {
        EXPECT_TRUE(dlg.m_radioShade[0]->isChecked()); // "Above y > 1"
        EXPECT_TRUE(dlg.m_checkShowNegativeArrows->isChecked());
        EXPECT_FALSE(dlg.m_checkShowOrigin->isChecked());
        dlg.m_radioShade[1]->click();
        dlg.m_checkShowOrigin->setChecked(true);
        dlg.OnOK();
    });
    EXPECT_EQ(Changed(), (Keys{"Graph/ShadeAbove", "Graph/ShowOrigin"}));
    EXPECT_EQ(g.ShadeAbove.GetValue(), 0);
    Run<CGraphDefaultsDlg>(ID_PREF_GRAPH, [](CGraphDefaultsDlg& dlg) {
        EXPECT_TRUE(dlg.m_radioShade[1]->isChecked());
        dlg.OnCancel();
    });
}

// Statistics Options opens on the "Stat" settings; OK stores all four,
// saves them and hands them to the statistics at once, Cancel does
// nothing.  With "Use P75 and P25" the quartiles of 1, 2, 3, 4 are 1.75
// and 3.25 interpolated (Python's statistics.quantiles, "inclusive"), 1.5
// and 3.5 discrete (by hand: the mean of the values either side of n*p).
TEST_F(PrefDialogsTest, StatisticsOptionsReachTheCalculationsAndSurviveARestart) {
    // Each case picks "Use P75 and P25" with one percentile method. Changed keys leave out
    // CalcPercentile when the first radio, the built-in one, is chosen again.
    struct Case {
        int percentile;
        double lower, upper;
        Keys changed;
    } cases[] = {
        {0, 1.75, 3.25, {"Stat/CalcQuartile", "Stat/ShowSampleSD", "Stat/CalcSeasonalised"}},
        {1, 1.5, 3.5,
         {"Stat/CalcQuartile", "Stat/ShowSampleSD", "Stat/CalcSeasonalised",
          "Stat/CalcPercentile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentile);
        ResetSettings();
        // The globals are pushed from the reset settings, so the Cancel below is checked against
        // built-in values.
        Lumbrel2Doc::ApplyStatisticsOptions();
        Run<CStatOptionsDlg>(ID_PREF_STATISTICS, [](CStatOptionsDlg& dlg) {
            dlg.m_radioQuartile[2]->click();
            dlg.m_radioPercentile[1]->click();
            dlg.m_checkSampleSD->setChecked(false);
            dlg.OnCancel();
        });
        EXPECT_EQ(Changed(), Keys{});
        // After Cancel the globals still hold the built-in methods.
        EXPECT_EQ(g_nQuartileMethod, 0);
        EXPECT_EQ(g_nPercentileMethod, 0);
        EXPECT_TRUE(g_bShowSampleSD);

        Run<CStatOptionsDlg>(ID_PREF_STATISTICS, [&](CStatOptionsDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), u"Statistics Options");
            EXPECT_TRUE(dlg.m_radioQuartile[0]->isChecked());
            EXPECT_TRUE(dlg.m_radioPercentile[0]->isChecked());
            EXPECT_TRUE(dlg.m_radioSeasonalised[0]->isChecked());
            EXPECT_TRUE(dlg.m_checkSampleSD->isChecked());
            EXPECT_EQ(dlg.m_radioQuartile[2]->text(), u"Use P75 and P25");
            EXPECT_EQ(dlg.m_radioPercentile[0]->text(), u"Interpolated (Excel style)");
            // Saves a picture of the dialog as it opened.
            Picture(dlg, QStringLiteral("statistics_options"));
            dlg.m_radioQuartile[2]->click();
            dlg.m_radioPercentile[c.percentile]->click();
            dlg.m_radioSeasonalised[1]->click();
            dlg.m_checkSampleSD->setChecked(false);
            dlg.OnOK();
        });
        EXPECT_EQ(Changed(), c.changed);
        EXPECT_EQ(g_nQuartileMethod, 2);
        EXPECT_EQ(g_nPercentileMethod, c.percentile);
        EXPECT_EQ(g_nSeasonalisedMethod, 1);
        EXPECT_FALSE(g_bShowSampleSD);
        QvStatColumn column;
        // A column of the four values 1 to 4, so the quartiles come from the method just chosen.
        for (int i = 0; i < 4; ++i)
            column.SetCell(size_t(i), {double(i + 1), 1, {}});
        EXPECT_DOUBLE_EQ(column.Stats().lowerQuartile, c.lower);
        EXPECT_DOUBLE_EQ(column.Stats().upperQuartile, c.upper);

        // A restart reads them back from the profile.
        QvStatDefaults& s = TheSettings().m_StatDefaults;
        s.CalcQuartile.SetValue(0);
        s.CalcPercentile.SetValue(0);
        s.CalcSeasonalised.SetValue(0);
        s.ShowSampleSD.SetValue(1);
        Lumbrel2Doc::ApplyStatisticsOptions();
        TheSettings().ReadFromRegistry();
        Lumbrel2Doc doc;
        EXPECT_EQ(g_nQuartileMethod, 2);
        EXPECT_EQ(g_nPercentileMethod, c.percentile);
        EXPECT_EQ(g_nSeasonalisedMethod, 1);
        EXPECT_FALSE(g_bShowSampleSD);
    }
    // The globals outlive the fixture, so they are put back for later tests.
    ResetSettings();
    Lumbrel2Doc::ApplyStatisticsOptions();
}

// After OK the open drawings' statistics graphs show the new quartile
// method at once: the page the view shows is the page drawn afresh.
TEST_F(PrefDialogsTest, StatisticsOptionsRedrawTheOpenGraphs) {
    // The drawing opened at start-up is used. The view must draw the statistics figure added
    // below.
    CChildFrame* child = app->GetMainFrame()->GetActiveChild();
    auto* view = dynamic_cast<Lumbrel2View*>(child ? child->GetActiveView() : nullptr);
    ASSERT_TRUE(view);
    Lumbrel2Doc* doc = view->GetDocument();
    // The figure is made by its tool's two clicks, as the user would make it, before its data is
    // filled in.
    std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(QvFigStat::ToolId);
    for (QvPoint p : {QvPoint(1000, 1000), QvPoint(25000, 20000)}) {
        made->TrackCreatePoint(p, {});
        made->CreateClick();
    }
    // A box plot of 10, 20, 30, 40: quartiles 15 and 35 without the median,
    // 17.5 and 32.5 as P25 and P75 (by hand).
    QvStatData& data = static_cast<QvFigStat*>(made.get())->StatData()->m_data;
    data.properties.GraphType = 2;
    data.properties.dc[0] = 0;
    data.properties.dc[1] = -1;
    for (int i = 0; i < 4; ++i)
        data.columns[0].SetCell(size_t(i), {10.0 * (i + 1), 1, {}});
    // The drawing takes ownership of the figure, so the unique_ptr lets it go.
    doc->AddFigure(made.release());
    view->InvalidatePage();
    const QImage before = view->PageImage();

    Run<CStatOptionsDlg>(ID_PREF_STATISTICS, [](CStatOptionsDlg& dlg) {
        dlg.m_radioQuartile[2]->click();
        dlg.OnOK();
    });
    // shown is taken before any new invalidate. If it matches afresh, OK has already redrawn the
    // page.
    const QImage shown = view->PageImage();
    view->InvalidatePage();
    const QImage afresh = view->PageImage();
    // afresh differs from before, so the quartile change shows in the picture.
    EXPECT_NE(afresh, before);
    EXPECT_EQ(shown, afresh);
    ResetSettings();
    Lumbrel2Doc::ApplyStatisticsOptions();
}

// The spacing is the size in hundredths of a millimetre, rounded to the nearest. 12.345 expects
// 1235, not 1234, and 0.57 and 2.3 are not exact in binary, so a truncating conversion could give
// 56 or 229.
TEST_F(PrefDialogsTest, GridSizesRoundToHundredthsOfAMillimetre) {
    struct Case {
        double mm;
        int spacing;
    };
    const Case cases[] = {{12.345, 1235}, {0.57, 57}, {2.3, 230}, {0.1, 10}, {100.0, 10000}};
    for (const Case& c : cases)
        EXPECT_EQ(CDocGridDlg::SpacingFromSize(c.mm), c.spacing) << c.mm;
}

// The spacing 500 shows as "5", in millimetres. The four sizes out of range each give one range
// message, and "5 mm" gives the fifth, which asks for a number.
TEST_F(PrefDialogsTest, GridDialogEditsTheGridAndRefusesSizesThatCannotBeDrawn) {
    MessageRecorder recorder;
    // In the order they are checked, the fields are the spacing, the grid type and whether the
    // grid is shown.
    GridValues grid{500, 0, TRUE};
    SetModalDialogHandler([&](CDialog& dialog) {
        auto& dlg = dynamic_cast<CDocGridDlg&>(dialog);
        EXPECT_EQ(dlg.m_editSize->text(), u"5");
        EXPECT_TRUE(dlg.m_checkShowGrid->isChecked());
        for (const char* text : {"0", "0.05", "100.5", "-3"}) {
            dlg.m_editSize->setText(QString::fromLatin1(text));
            dlg.OnOK();
            EXPECT_EQ(dlg.ModalResult(), -1) << text;
        }
        dlg.m_editSize->setText(QStringLiteral("5 mm"));
        dlg.OnOK();
        dlg.m_editSize->setText(QStringLiteral("12.345"));
        dlg.m_checkIsometric->setChecked(true);
        dlg.OnOK();
    });
    // The call returns true after OK. Only the last OK's values, 1235 and the isometric type 1,
    // reach grid.
    EXPECT_TRUE(EditBackgroundGrid(nullptr, grid));
    EXPECT_EQ(grid.spacing, 1235);
    EXPECT_EQ(grid.type, 1);
    EXPECT_EQ(grid.shown, TRUE);
    ASSERT_EQ(recorder.messages.size(), 5u);
    EXPECT_EQ(recorder.messages[0].text, u"Please enter a number between 0.1 and 100.");
    EXPECT_EQ(recorder.messages[4].text, u"Please enter a number.");
    // The drawing's grid is no setting.
    EXPECT_EQ(Changed(), Keys{});
}

// Under the comma the size shows, and a refusal names its range, with the
// comma.
TEST_F(PrefDialogsTest, GridSizeShowsTheUsersDecimalMark) {
    // Under the comma, 1235 shows with two decimals as "12,35", and "2,5" is read as 2.5 mm, so
    // 250.
    const LocaleDecimalMark user(',');
    MessageRecorder recorder;
    GridValues grid{1235, 0, TRUE};
    SetModalDialogHandler([&](CDialog& dialog) {
        auto& dlg = dynamic_cast<CDocGridDlg&>(dialog);
        EXPECT_EQ(dlg.m_editSize->text(), u"12,35");
        dlg.m_editSize->setText(QStringLiteral("0,05"));
        dlg.OnOK();
        EXPECT_EQ(dlg.ModalResult(), -1);
        dlg.m_editSize->setText(QStringLiteral("2,5"));
        dlg.OnOK();
    });
    EXPECT_TRUE(EditBackgroundGrid(nullptr, grid));
    EXPECT_EQ(grid.spacing, 250);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // The bottom of the range in the message is written with the comma too.
    EXPECT_EQ(recorder.messages[0].text, u"Please enter a number between 0,1 and 100.");
}

// A refused size saves nothing. An accepted one writes the defaults at once but leaves the dialog
// open, and Cancel keeps the values passed in.
TEST_F(PrefDialogsTest, GridSetAsDefaultIsSavedEvenWhenCancelled) {
    MessageRecorder recorder;
    GridValues grid{500, 0, TRUE};
    SetModalDialogHandler([&](CDialog& dialog) {
        auto& dlg = dynamic_cast<CDocGridDlg&>(dialog);
        dlg.m_editSize->setText(QStringLiteral("0"));
        dlg.m_buttonSetAsDefault->click();
        EXPECT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(Changed(), Keys{});
        dlg.m_editSize->setText(QStringLiteral("0.57"));
        dlg.m_checkShowGrid->setChecked(false);
        dlg.m_buttonSetAsDefault->click();
        EXPECT_EQ(dlg.ModalResult(), -1); // still open
        dlg.OnCancel();
    });
    EXPECT_FALSE(EditBackgroundGrid(nullptr, grid));
    EXPECT_EQ(grid.spacing, 500);
    EXPECT_EQ(grid.shown, TRUE);
    EXPECT_EQ(Changed(), (Keys{"GridPoints/Size", "GridPoints/ShowGrid"}));
    // 0.57 mm is stored as 57.
    EXPECT_EQ(GetProfileInt("GridPoints", "Size", 0), 57);
    EXPECT_EQ(TheSettings().m_GridPointsDefaults.ShowGrid.GetValue(), 0);
}

// The grid command changes only the open drawing. It marks the drawing as modified, but adds no
// undo level and no setting.
TEST_F(PrefDialogsTest, GridCommandSetsTheDrawingsGridAndNothingElse) {
    auto* doc = dynamic_cast<Lumbrel2Doc*>(app->GetDocTemplate()->Documents().front().get());
    ASSERT_TRUE(doc);
    // The flag is cleared first, so IsModified below proves the command set it.
    doc->SetModifiedFlag(FALSE);
    Run<CDocGridDlg>(ID_TOOLS_GRID, [](CDocGridDlg& dlg) {
        EXPECT_EQ(dlg.m_editSize->text(), u"5");
        dlg.m_editSize->setText(QStringLiteral("7.5"));
        dlg.OnOK();
    });
    EXPECT_EQ(doc->Grid().GetSpacing(), 750);
    // The spacing is saved with the drawing: closing offers to save it.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->UndoManager().GetLevel(), 0);
    EXPECT_EQ(Changed(), Keys{});
    // The grid and the preferences are a drawing's commands.
    app->CloseAllDocuments(TRUE);
    for (UINT id : {ID_TOOLS_GRID, ID_PREF_DECIMAL_POINT, ID_PREF_EQUATION_STYLES, ID_PREF_VECTORS,
                    ID_PREF_GRAPH, ID_PREF_STATISTICS})
        EXPECT_FALSE(app->Router().IsEnabled(id)) << id;
}

// Finds a toolbar by its window title, so a check can name the bar it looks at.
TEST_F(PrefDialogsTest, ToolbarsDialogShowsHidesAndResetsTheBars) {
    MessageRecorder recorder;
    CMainFrame* frame = app->GetMainFrame();
    auto bar = [&](const char* title) -> QToolBar* {
        for (QToolBar* b : frame->ControlBars())
            if (b->windowTitle() == QLatin1String(title))
                return b;
        return nullptr;
    };
    Run<CToolbarsDlg>(ID_CUSTOMIZE_TOOLBARS, [](CToolbarsDlg& dlg) {
        for (QCheckBox* box : dlg.findChildren<QCheckBox*>())
            EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
        // The palette opens with 2 columns. OK applies 3 at once and writes it to the profile.
        EXPECT_EQ(dlg.m_editColumns->text(), u"2");
        dlg.m_checkRotate->setChecked(false);
        dlg.m_checkLevel->setChecked(false);
        dlg.m_editColumns->setText(QStringLiteral("3"));
        dlg.OnOK();
    });
    EXPECT_TRUE(bar("Rotate")->isHidden());
    EXPECT_TRUE(bar("Drawing Level")->isHidden());
    EXPECT_FALSE(bar("Reflect")->isHidden());
    EXPECT_EQ(frame->PaletteBar()->GetColumns(), 3);
    EXPECT_EQ(GetProfileInt("Toolbars", "Columns", 0), 3);

    // A refused column count keeps the dialog open and forgets the reset.
    Run<CToolbarsDlg>(ID_CUSTOMIZE_TOOLBARS, [&](CToolbarsDlg& dlg) {
        EXPECT_FALSE(dlg.m_checkRotate->isChecked());
        dlg.m_editColumns->setText(QStringLiteral("51"));
        dlg.m_buttonReset->click();
        EXPECT_EQ(dlg.ModalResult(), -1);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, u"Please enter an integer between 1 and 50.");
        EXPECT_EQ(dlg.m_bReset, 0);
        dlg.m_editColumns->setText(QStringLiteral("1"));
        dlg.OnOK();
    });
    EXPECT_TRUE(bar("Rotate")->isHidden());
    EXPECT_EQ(frame->PaletteBar()->GetColumns(), 1);

    // "Reset Toolbars" applies the ticks, then puts every bar back.
    Run<CToolbarsDlg>(ID_CUSTOMIZE_TOOLBARS, [](CToolbarsDlg& dlg) {
        dlg.m_checkWeb->setChecked(false);
        dlg.m_editColumns->setText(QStringLiteral("4"));
        dlg.m_buttonReset->click();
        // Reset closes the dialog with IDOK.
        EXPECT_EQ(dlg.ModalResult(), IDOK);
    });
    for (QToolBar* b : frame->ControlBars())
        EXPECT_FALSE(b->isHidden()) << b->windowTitle().toStdString();
    // Reset puts the palette back to 2 columns, the value at the first opening, over the 4 typed,
    // and writes 2 to the profile.
    EXPECT_EQ(frame->PaletteBar()->GetColumns(), 2);
    EXPECT_EQ(GetProfileInt("Toolbars", "Columns", 0), 2);
}

} // namespace
