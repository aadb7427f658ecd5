// The page of each graph type in the "Graph Options" sheet: what it shows,
// that every field it edits comes back as it went in, the point-type and
// regression choices, the refused cycle lengths and stem counts, the
// histogram slider's ends and the pictogram's pictures from the galleries.
#include "diagrams/gallery_test_support.h"
#include "dialogs/gallery_dlg.h"
#include "dialogs/stat_graph_options_dlg.h"
#include "dialogs/stat_graph_type_pages.h"
#include "graph_dialog_test_support.h"
#include "platform/archive.h"
#include "property_dialog_test_support.h"
#include "settings/settings.h"
#include "statgraphs/nested_symbols.h"
#include "statistics/stat_data.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Serializes the record into an in-memory array through the same archive path a saved file uses,
// so two records compare equal here exactly when they would store the same bytes; the tests use
// this as whole-record equality.
QByteArray RecordBytes(CObject& record) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    record.Serialize(ar);
    // The archive is closed before the array is returned, while the buffer it writes into is still
    // alive.
    ar.Close();
    return bytes;
}

// Plays the user in the sheet and in the gallery chooser.
class Script {
public:
    // Installs one handler for every modal dialog and keeps the one it replaces: a property sheet
    // goes to onSheet, or is left alone when none is set; a gallery chooser is counted and must
    // have onChooser; any other dialog fails the test.
    Script() {
        m_saved = SetModalDialogHandler([this](CDialog& dialog) {
            if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
                if (onSheet)
                    onSheet(*sheet);
            } else if (auto* chooser = dynamic_cast<CSelectGalleryFigureDlg*>(&dialog)) {
                ++choosers;
                // ASSERT inside the handler leaves only this lambda, so the chooser is then never
                // answered, but the test is already marked failed.
                ASSERT_TRUE(onChooser) << "an unexpected chooser";
                onChooser(*chooser);
            } else {
                FAIL() << "an unexpected dialog";
            }
        });
    }
    // Puts the previous handler back, so dialogs opened after this object dies are not routed into
    // a finished test's lambdas.
    ~Script() { SetModalDialogHandler(std::move(m_saved)); }
    // Set per run by TypePageTest::Run; it receives the sheet while it is modal and must accept or
    // reject it.
    std::function<void(CPropertySheet&)> onSheet;
    std::function<void(CSelectGalleryFigureDlg&)> onChooser;
    // How many choosers were opened; only the pictogram tests read it, for example two clicks on a
    // picture button give 2.
    int choosers = 0;

private:
    ModalDialogHandler m_saved;
};

// Fixture holding one statistics data set whose properties every test edits and then reads back
// after the sheet closes.
class TypePageTest : public ::testing::Test {
protected:
    // The data lives on the heap so a test can swap in a record read back from bytes, as
    // NewPicturesSavedAndReopened does before reopening the sheet.
    TypePageTest() : data(std::make_unique<QvStatData>()) {}
    QvStatProperties& P() { return data->properties; }
    // The sheet on the data set, opening on the type's page.
    template <class Page> bool Run(int type, std::function<void(CPropertySheet&, Page&)> user) {
        P().GraphType = type;
        script.onSheet = [&](CPropertySheet& sheet) {
            // A page of another class than `Page` fails the assertion and skips `user` entirely.
            auto* page = dynamic_cast<Page*>(sheet.GetActivePage());
            ASSERT_TRUE(page);
            user(sheet, *page);
        };
        return RunGraphOptionsSheet(*data);
    }

    std::unique_ptr<QvStatData> data;
    // Declared after `data`, so it is destroyed first and the previous handler is restored while
    // the data still exists.
    Script script;
    // Collects the message boxes the pages raise, letting tests check refusal texts and that a
    // valid run raised none.
    MessageRecorder messages;
};

// One graph type: its number, the caption as stored with "&&", the same caption as the tab shows
// it, and the name used for its picture file.
struct PageCase {
    int type;
    const char* caption;
    const char* shown; // the tab as the user reads it
    const char* file;
    // Sets every field the page edits to a value unlike the default.
    std::function<void(QvStatProperties&)> fill;
};

// Covers types 1 to 12 and 14; type 13 has no page and is checked separately. Each fill changes
// only fields owned by that type's page; RegType appears in the line, scatter and residual cases
// because all three pages edit it.
std::vector<PageCase> PageCases() {
    return {
        {1, "Bar Graphs", "Bar Graphs", "bar",
         [](QvStatProperties& p) {
             p.Bar_Legend = 0;
             p.Back2Back = 1;
         }},
        {2, "Box && Whisker Plot", "Box & Whisker Plot", "box",
         [](QvStatProperties& p) {
             p.Orientate = 1;
             p.StatType = 1;
             p.BoxPlot_ShowOutliers = 0;
         }},
        {3, "Pie (Circle) Graph", "Pie (Circle) Graph", "pie",
         [](QvStatProperties& p) { p.PieGraph = 2; }},
        {4, "Line Graph", "Line Graph", "line",
         [](QvStatProperties& p) {
             p.Line_Legend = 1;
             p.DataPoints = 0;
             p.Line_FillGaps = 1;
             p.Line_UseLabels = 1;
             p.CycleLen = 7;
             p.RegType = 3;
             p.Line_PointType = {6, 5, 4, 3, 2, 1, 6, 5, 4, 3};
             p.Smoothing = {0, 1, 2, 3, 3, 2, 1, 0, 1, 2};
         }},
        {5, "Scatter Graph", "Scatter Graph", "scatter",
         [](QvStatProperties& p) {
             p.LineOfReg = 0;
             p.Residuals = 0;
             p.RegType = 7;
             p.Scatter_PointType = {2, 6, 1, 5, 4};
         }},
        {6, "Dot Plot", "Dot Plot", "dot",
         [](QvStatProperties& p) {
             p.Dot_Legend = 1;
             p.Dot_PointType = {1, 2, 3, 4, 5, 6, 6, 5, 4, 2};
         }},
        {7, "Stem && Leaf", "Stem & Leaf", "stem_leaf",
         [](QvStatProperties& p) {
             p.StemLeaf_SortData = 0;
             p.StemLeaf_RoundLeaf = 1;
             p.StemLeaf_AllowSplit = 1;
             p.StemLeaf_High = QStringLiteral("hi*");
             p.StemLeaf_Low = QStringLiteral("");
             p.StemLeaf_NumStems = 35;
         }},
        {8, "Histogram", "Histogram", "histogram",
         [](QvStatProperties& p) {
             p.NumberGroups = 37;
             p.Histo_ShowFreq = 3;
         }},
        {9, "Cumulative Frequency Plot", "Cumulative Frequency Plot", "cumulative",
         [](QvStatProperties& p) {
             p.CFPlot_Legend = 1;
             p.CFPlot_Percentage = 0;
             p.CFGraph_ShowFreq = 2;
         }},
        {10, "Column Graph", "Column Graph", "column",
         [](QvStatProperties& p) { p.Column_Legend = 0; }},
        {11, "Frequency Polygon", "Frequency Polygon", "frequency_polygon",
         [](QvStatProperties& p) {
             p.FreqPoly_Legend = 1;
             p.FreqPoly_Percentage = 1;
             p.FreqPoly_ShowFreq = 1;
             p.FreqPoly_ShowEnds = 0;
         }},
        {12, "Residuals Graph", "Residuals Graph", "residuals",
         [](QvStatProperties& p) {
             p.Residuals_FillGaps = 1;
             p.JoinPoints = 0;
             p.RegType = 6;
             p.Residuals_PointType = {5, 5, 2, 1, 6};
         }},
        {14, "Pictogram", "Pictogram", "pictogram",
         [](QvStatProperties& p) {
             p.Picto_Orientate = 1;
             p.Picto_ShowLegend = 1;
             // Only slot 2 gets a picture, so the round trip also covers slots that stay empty.
             p.Picto_Symbol[2] = MakeGalleryFigure(1.5);
         }},
    };
}

// Each type's page stands first, under its caption, and has drawn its
// controls (pictures in LUMBREL_DIALOG_PNG for a look); type 13 has none.
TEST_F(TypePageTest, EachTypesPageFirstAsItShows) {
    // The same data set is reused for every case; only GraphType changes, which selects the page.
    for (const PageCase& c : PageCases()) {
        P().GraphType = c.type;
        script.onSheet = [&](CPropertySheet& sheet) {
            // Six pages for every type; the type's own page must be the one at index 0 and active.
            ASSERT_EQ(sheet.GetPageCount(), 6) << c.type;
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            CPropertyPage* page = sheet.GetPage(0);
            EXPECT_EQ(page->Caption(), QString::fromLatin1(c.caption));
            EXPECT_EQ(sheet.TabWidget()->tabText(0), QString::fromLatin1(c.caption));
            const QImage picture =
                Picture(sheet, QStringLiteral("graph_type_page_") + QLatin1String(c.file));
            // Counts drawn pixels inside the page's area; a page that laid out no visible controls
            // falls under the bound.
            EXPECT_GT(InkIn(picture, page, &sheet), 150) << c.file;
            sheet.reject();
        };
        // The sheet was rejected, so RunGraphOptionsSheet reports false.
        EXPECT_FALSE(RunGraphOptionsSheet(*data)) << c.type;
        // QTabBar draws "&&" as one ampersand.
        EXPECT_EQ(QString::fromLatin1(c.caption).replace(QLatin1String("&&"), QLatin1String("&")),
                  QString::fromLatin1(c.shown));
    }
    // 13 is the gap in the numbering; 0 and 15 lie just outside the range 1..14 on either side.
    // None of them yields a page.
    EXPECT_EQ(NewGraphTypeOptionsPage(13), nullptr);
    EXPECT_EQ(NewGraphTypeOptionsPage(0), nullptr);
    EXPECT_EQ(NewGraphTypeOptionsPage(15), nullptr);
}

// A page opened on a filled record and closed with OK gives every field it
// edits to a record that held the defaults: the two then match byte for
// byte, so no field was lost, swapped or changed on the way.
TEST_F(TypePageTest, EveryPageRoundTripsItsFields) {
    for (const PageCase& c : PageCases()) {
        QvStatProperties filled;
        c.fill(filled);
        QvStatProperties blank;
        // Guards the test itself: if fill left the defaults in place, the final comparison would
        // pass without proving anything.
        ASSERT_NE(RecordBytes(filled), RecordBytes(blank)) << c.file;

        QvStatData source;
        source.properties.Copy(filled);
        // The page is built alone and given its values before it joins a sheet, so ReadProperties
        // must work without any controls created yet.
        std::unique_ptr<CGOptTypePage> page = NewGraphTypeOptionsPage(c.type);
        ASSERT_TRUE(page);
        page->ReadProperties(source);
        script.onSheet = [&](CPropertySheet& sheet) {
            // By the time the sheet is shown, the page's controls exist.
            EXPECT_TRUE(page->IsInitialized());
            sheet.accept();
        };
        CPropertySheet sheet(QStringLiteral("Graph Options"));
        sheet.AddPage(page.get());
        ASSERT_EQ(sheet.DoModal(), IDOK) << c.file;
        QvStatData target;
        // The target starts from defaults, so it can only match `filled` byte for byte if the page
        // writes back every field fill changed.
        target.properties.Copy(blank);
        page->WriteProperties(target);
        EXPECT_EQ(RecordBytes(target.properties), RecordBytes(filled)) << c.file;
        EXPECT_TRUE(messages.messages.empty()) << c.file;
    }
}

// Point types: the stored code less one is the row; a code outside 1..6
// shows no row and is kept.
TEST_F(TypePageTest, PointTypesShowTheirRowAndKeepCodesOutsideTheList) {
    // Codes map to rows as code less one: series 0 has code 3, giving row 2; series 3 has code 1,
    // giving row 0; series 4 has code 6, giving row 5. Codes 0, 9 and -4 fall outside 1..6 and
    // check no row.
    P().Line_PointType = {3, 0, 9, 1, 6, -4, 3, 4, 5, 2};
    EXPECT_TRUE(Run<CGOptLineGraph>(4, [](CPropertySheet& sheet, CGOptLineGraph& page) {
        const auto& columns = page.m_pointTypes.columns;
        ASSERT_EQ(columns.size(), 10);
        auto checkedRow = [&](int series) {
            for (int r = 0; r < columns[series].size(); ++r)
                if (columns[series][r]->isChecked())
                    return r;
            return -1;
        };
        EXPECT_EQ(columns[0].size(), 6);
        EXPECT_EQ(checkedRow(0), 2); // the large filled circle
        EXPECT_EQ(checkedRow(1), -1);
        EXPECT_EQ(checkedRow(2), -1);
        EXPECT_EQ(checkedRow(3), 0);
        EXPECT_EQ(checkedRow(4), 5);
        EXPECT_EQ(checkedRow(5), -1);
        // Series 4 to the dot; the choice in one column leaves the others.
        columns[3][1]->click();
        EXPECT_EQ(checkedRow(3), 1);
        EXPECT_EQ(checkedRow(0), 2);
        sheet.accept();
    }));
    // Only series 3 changes, from 1 to 2. The out-of-list codes 0, 9 and -4 come back exactly as
    // stored, not as 0 or 1.
    EXPECT_EQ(P().Line_PointType, (std::array<int, 10>{3, 0, 9, 2, 6, -4, 3, 4, 5, 2}));

    // The same rule on the pages with five sets.
    P().Scatter_PointType = {0, 3, 7, 1, 1};
    P().Residuals_PointType = {9, 4, 0, 6, 6};
    P().Dot_PointType = {0, 5, 1, 1, 1, 1, 1, 1, 1, 12};
    // Scatter series 1 holds code 3, so row 2 is checked. Clicking row 4 of column 4 stores code 5
    // there.
    EXPECT_TRUE(Run<CGOptScatterGraph>(5, [](CPropertySheet& sheet, CGOptScatterGraph& page) {
        EXPECT_TRUE(page.m_pointTypes.columns[1][2]->isChecked());
        page.m_pointTypes.columns[4][4]->click();
        sheet.accept();
    }));
    // Residual series 1 holds code 4, so row 3 is checked; nothing is clicked, so all five codes
    // must survive unchanged, including 9 and 0.
    EXPECT_TRUE(Run<CGOptGraphResidual>(12, [](CPropertySheet& sheet, CGOptGraphResidual& page) {
        EXPECT_TRUE(page.m_pointTypes.columns[1][3]->isChecked());
        sheet.accept();
    }));
    // Type 6's page is of class CGOPTBox. It is accepted without edits to show that the dot plot's
    // ten codes, including 0 and 12, pass through untouched.
    EXPECT_TRUE(Run<CGOPTBox>(6, [](CPropertySheet& sheet, CGOPTBox&) { sheet.accept(); }));
    EXPECT_EQ(P().Scatter_PointType, (std::array<int, 5>{0, 3, 7, 1, 5}));
    EXPECT_EQ(P().Residuals_PointType, (std::array<int, 5>{9, 4, 0, 6, 6}));
    EXPECT_EQ(P().Dot_PointType, (std::array<int, 10>{0, 5, 1, 1, 1, 1, 1, 1, 1, 12}));
}

// The regression list and the stored model number each other through the
// one shared table; a model outside it shows no entry and is kept.
TEST_F(TypePageTest, RegressionComboTranslatesTheModel) {
    // `stored` is the RegType on entry, `shown` the entry the combo must display, `picked` the
    // entry then chosen, and `written` the RegType expected afterwards.
    struct Case {
        int stored;
        const char* shown;  // null: no entry
        const char* picked; // null: left alone
        int written;
    };
    // Read together, the rows pin down the table: 1 is Linear, 2 Quadratic, 3 Power, 4
    // Exponential, 5 Logarithmic, 6 Median Line and 7 Reciprocal. For example, stored 1 shows
    // "Linear Regression", and picking "Median Line" writes 6.
    const Case cases[] = {
        {3, "Power Regression", nullptr, 3},
        {1, "Linear Regression", "Median Line", 6},
        {4, "Exponential Regression", "Reciprocal Regression", 7},
        {7, "Reciprocal Regression", "Logarithmic Regression", 5},
        {6, "Median Line", "Quadratic Regression", 2},
        {0, nullptr, nullptr, 0},
        {8, nullptr, "Power Regression", 3},
    };
    auto check = [&](const Case& c, QComboBox* combo) {
        // Seven entries, one per model number 1..7, on each of the three pages.
        EXPECT_EQ(combo->count(), 7);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.shown ? c.shown : ""));
        // A stored 0 or 8 leaves the combo with no current index rather than falling back to some
        // first entry.
        EXPECT_EQ(combo->currentIndex() >= 0, c.shown != nullptr);
        if (c.picked)
            combo->setCurrentIndex(combo->findText(QString::fromLatin1(c.picked)));
    };
    // RegType is reset before each page because the previous page's accept has already overwritten
    // it with `written`.
    for (const Case& c : cases) {
        P().RegType = c.stored;
        EXPECT_TRUE(Run<CGOptLineGraph>(4, [&](CPropertySheet& sheet, CGOptLineGraph& page) {
            check(c, page.m_comboRegression);
            sheet.accept();
        }));
        EXPECT_EQ(P().RegType, c.written) << c.stored;
        P().RegType = c.stored;
        EXPECT_TRUE(Run<CGOptScatterGraph>(5, [&](CPropertySheet& sheet, CGOptScatterGraph& page) {
            check(c, page.m_comboRegression);
            sheet.accept();
        }));
        EXPECT_EQ(P().RegType, c.written) << c.stored;
        P().RegType = c.stored;
        EXPECT_TRUE(
            Run<CGOptGraphResidual>(12, [&](CPropertySheet& sheet, CGOptGraphResidual& page) {
                check(c, page.m_comboRegression);
                sheet.accept();
            }));
        EXPECT_EQ(P().RegType, c.written) << c.stored;
    }
}

// The cycle length shows as text and is read back truncated; what is no
// number or lies outside 2..12 is refused and the page stays open.  The
// number truncated is the one the check read: "7 1/2" is 7.5 and "1e1" 10
// (by hand), never 7 over 2 or e.
TEST_F(TypePageTest, CycleLengthReadTruncatedAndRefusedOutsideTwoToTwelve) {
    struct Case {
        const char* typed;
        int stored; // 0: refused
    };
    // Accepted values are those whose value lies in 2..12 before truncation: "12.99" gives 12,
    // while "1.9" is refused even though it would truncate to 1. Likewise "1 1/2" is 1.5 and
    // refused. "7x", "1/0" and the empty text are not numbers at all.
    const Case cases[] = {{"7", 7},     {"7.9", 7},  {"12", 12},  {"2", 2},   {"12.99", 12},
                          {"1", 0},     {"13", 0},   {"1.9", 0},  {"0", 0},   {"-3", 0},
                          {"abc", 0},   {"", 0},     {"7x", 0},   {"1/0", 0}, {"7 1/2", 7},
                          {"8 1/2", 8}, {"1e1", 10}, {"1 1/2", 0}};
    for (const Case& c : cases) {
        // Every case starts from 4, so a refused entry is shown by CycleLen still reading 4
        // afterwards.
        P().CycleLen = 4;
        messages.messages.clear();
        const bool ok = Run<CGOptLineGraph>(4, [&](CPropertySheet& sheet, CGOptLineGraph& page) {
            EXPECT_EQ(page.m_comboCycle->currentText(), QStringLiteral("4"));
            // As many entries as there are integers from 2 to 12.
            EXPECT_EQ(page.m_comboCycle->count(), 11);
            page.m_comboCycle->setEditText(QString::fromLatin1(c.typed));
            sheet.accept();
            if (c.stored == 0) {
                // A modal result of -1 means the accept was refused and the sheet is still
                // running.
                EXPECT_EQ(sheet.ModalResult(), -1) << c.typed;
                // Trying to switch tabs while the entry is invalid leaves the line page active;
                // the page holds the sheet until a valid number is entered or the sheet is
                // cancelled.
                sheet.TabWidget()->setCurrentIndex(1);
                EXPECT_EQ(sheet.GetActiveIndex(), 0) << c.typed;
                sheet.reject();
            }
        });
        if (c.stored == 0) {
            EXPECT_FALSE(ok) << c.typed;
            EXPECT_EQ(P().CycleLen, 4);
            // A refusal raises two messages; only the first one's wording is checked.
            ASSERT_EQ(messages.messages.size(), 2u) << c.typed;
            EXPECT_EQ(messages.messages[0].text,
                      QStringLiteral("Please enter an integer between 2 and 12."));
            continue;
        }
        EXPECT_TRUE(ok) << c.typed;
        EXPECT_TRUE(messages.messages.empty()) << c.typed;
        EXPECT_EQ(P().CycleLen, c.stored) << c.typed;
    }
}

// The number of stems: 1..35, digits only; the marks can be edited only
// while splitting is allowed, and keep their texts either way.
TEST_F(TypePageTest, StemCountRefusedOutsideOneToThirtyFiveAndMarksFollowSplitting) {
    struct Case {
        const char* typed;
        const char* message; // null: accepted
    };
    // Out-of-range integers get the range message. Text that does not read as an integer, whether
    // empty or "99999999999" (too large for an int), gets the positive-integer message instead.
    const Case cases[] = {{"35", nullptr},
                          {"1", nullptr},
                          {"0", "Please enter an integer between 1 and 35."},
                          {"36", "Please enter an integer between 1 and 35."},
                          {"99999999999", "Please enter a positive integer."},
                          {"", "Please enter a positive integer."}};
    for (const Case& c : cases) {
        P().StemLeaf_NumStems = 15;
        messages.messages.clear();
        const bool ok = Run<CGOptStemLeaf>(7, [&](CPropertySheet& sheet, CGOptStemLeaf& page) {
            EXPECT_EQ(page.m_editStems->text(), QStringLiteral("15"));
            page.m_editStems->setText(QString::fromLatin1(c.typed));
            sheet.accept();
            if (c.message) {
                EXPECT_EQ(sheet.ModalResult(), -1);
                sheet.reject();
            }
        });
        if (c.message) {
            EXPECT_FALSE(ok) << c.typed;
            ASSERT_EQ(messages.messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages.messages[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(P().StemLeaf_NumStems, 15);
            continue;
        }
        EXPECT_TRUE(ok) << c.typed;
        // Accepted texts are plain digits, so their toInt value is what must be stored.
        EXPECT_EQ(P().StemLeaf_NumStems, QString::fromLatin1(c.typed).toInt());
    }
    // Letters never reach the edit.
    CGOptStemLeaf page;
    page.m_editStems->setText(QString());
    QTest::keyClicks(page.m_editStems, QStringLiteral("1x2"));
    EXPECT_EQ(page.m_editStems->text(), QStringLiteral("12"));

    // Splitting starts off, so all four mark widgets begin disabled, while the stored texts still
    // show in them.
    P().StemLeaf_AllowSplit = 0;
    P().StemLeaf_High = QStringLiteral("Hi");
    P().StemLeaf_Low = QStringLiteral("Lo");
    messages.messages.clear();
    EXPECT_TRUE(Run<CGOptStemLeaf>(7, [&](CPropertySheet& sheet, CGOptStemLeaf& page) {
        auto marks = {static_cast<QWidget*>(page.m_editHigh), static_cast<QWidget*>(page.m_editLow),
                      static_cast<QWidget*>(page.m_labelHigh),
                      static_cast<QWidget*>(page.m_labelLow)};
        for (QWidget* w : marks)
            EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(page.m_editHigh->text(), QStringLiteral("Hi"));
        EXPECT_EQ(page.m_labelHigh->text(), QStringLiteral("High Mark"));
        EXPECT_EQ(page.m_labelLow->text(), QStringLiteral("Low Mark"));
        // Each click toggles both the split flag and the enabled state of the marks; two clicks
        // return AllowSplit to 0.
        page.m_checkSplit->click();
        for (QWidget* w : marks)
            EXPECT_TRUE(w->isEnabled());
        page.m_editLow->setText(QStringLiteral("Low"));
        page.m_checkSplit->click();
        for (QWidget* w : marks)
            EXPECT_FALSE(w->isEnabled());
        // The text typed while the marks were enabled survives their being disabled again, and it
        // is written on OK, which is why StemLeaf_Low becomes "Low".
        EXPECT_EQ(page.m_editLow->text(), QStringLiteral("Low"));
        sheet.accept();
    }));
    EXPECT_EQ(P().StemLeaf_AllowSplit, 0);
    EXPECT_EQ(P().StemLeaf_High, QStringLiteral("Hi"));
    EXPECT_EQ(P().StemLeaf_Low, QStringLiteral("Low"));
    EXPECT_TRUE(messages.messages.empty());
}

// The slider runs from 1 to 100: a stored count beyond either end shows
// and is stored at that end.
TEST_F(TypePageTest, HistogramSliderClampsToOneToHundred) {
    // Pairs of stored count and the value the slider shows; out-of-range counts on both sides,
    // including 0 and negatives, are clamped to the nearest end, and the clamped value is what is
    // written back.
    const std::pair<int, int> cases[] = {{150, 100}, {0, 1}, {-5, 1}, {100, 100}, {1, 1}, {37, 37}};
    for (const auto& [stored, slider] : cases) {
        const int kept = slider; // clang 14 lets no lambda capture a structured binding
        P().NumberGroups = stored;
        EXPECT_TRUE(Run<CGOptHistogram>(8, [&](CPropertySheet& sheet, CGOptHistogram& page) {
            EXPECT_EQ(page.m_sliderGroups->minimum(), 1);
            EXPECT_EQ(page.m_sliderGroups->maximum(), 100);
            EXPECT_EQ(page.m_sliderGroups->value(), kept);
            sheet.accept();
        }));
        EXPECT_EQ(P().NumberGroups, kept) << stored;
    }
    // Histo_ShowFreq indexes the radio buttons: 0 checks the first, and clicking the second stores
    // 1.
    P().Histo_ShowFreq = 0;
    EXPECT_TRUE(Run<CGOptHistogram>(8, [&](CPropertySheet& sheet, CGOptHistogram& page) {
        EXPECT_TRUE(page.m_radioFreq[0]->isChecked());
        page.m_sliderGroups->setValue(5);
        page.m_radioFreq[1]->click();
        sheet.accept();
    }));
    EXPECT_EQ(P().NumberGroups, 5);
    EXPECT_EQ(P().Histo_ShowFreq, 1);
}

// ---------------------------------------------------------------- Pictogram

class PictogramPageTest : public TypePageTest {
protected:
    // Points the gallery setting at a temporary directory holding a single gallery of four
    // figures, and gives slots 0 and 1 the ratios 2.0 and 3.0. No gallery figure has those ratios,
    // so Ratio tells a kept symbol from a chosen one.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Ratios 0.5, 0.625, 0.75, 0.875 tell the figures apart.
        WriteGallery(dir.filePath(QStringLiteral("animals.gal")), QStringLiteral("Animals"), 4);
        // The previous gallery path is kept so TearDown can restore it for other tests.
        m_savedPath = TheSettings().m_GalleryPath.GetValue();
        TheSettings().m_GalleryPath.SetValue(dir.path());
        P().GraphType = 14;
        P().Picto_Symbol[0] = MakeGalleryFigure(2.0);
        P().Picto_Symbol[1] = MakeGalleryFigure(3.0);
    }
    void TearDown() override { TheSettings().m_GalleryPath.SetValue(m_savedPath); }

    // Returns -1 for an empty slot or a figure that is not a gallery figure, so one
    // EXPECT_DOUBLE_EQ can check both the presence and the identity of a symbol.
    static double Ratio(const std::unique_ptr<QvFigure>& symbol) {
        auto* g = dynamic_cast<QvFigGallery*>(symbol.get());
        return g ? g->GetAspectRatio() : -1.0;
    }
    // The chooser answers with figure `figure` of the gallery selected (-1:
    // none) and closes with `result`.
    void Answer(int figure, int result) {
        // Captures by value because the handler outlives this call and runs later, when a picture
        // button opens the chooser.
        script.onChooser = [=](CSelectGalleryFigureDlg& chooser) {
            ASSERT_TRUE(chooser.m_pGalleryList);
            // Only one gallery exists in the directory, so gallery index 0 is the Animals file.
            ASSERT_EQ(chooser.m_pGalleryList->GetGalleryCount(), 1);
            if (figure >= 0) {
                ASSERT_EQ(chooser.m_pGalleryList->GetFigureCount(0), 4);
                chooser.m_pGalleryList->Select(0, figure);
                ASSERT_EQ(chooser.m_pGalleryList->GetSelectedFigure(), figure);
            }
            chooser.EndDialog(result);
        };
    }

    QTemporaryDir dir;

private:
    QString m_savedPath;
};

// A picture replaced in the page and the sheet cancelled: the record keeps
// its own symbols, untouched; the page's copies and the new picture go.
TEST_F(PictogramPageTest, CancelledSheetKeepsTheRecordsSymbols) {
    // Raw pointers to the record's own symbols, used afterwards to prove that neither object was
    // replaced.
    const QvFigure* first = P().Picto_Symbol[0].get();
    const QvFigure* second = P().Picto_Symbol[1].get();
    const QByteArray before = RecordBytes(P());
    // Each click picks figure 2, whose ratio is 0.75, and confirms the chooser with OK.
    Answer(2, IDOK);
    EXPECT_FALSE(Run<CGOptPictoGram>(14, [&](CPropertySheet& sheet, CGOptPictoGram& page) {
        ASSERT_TRUE(page.m_symbols[1]);
        // The page edits a copy, not the record's object; this is what lets a cancelled sheet
        // leave the record untouched.
        EXPECT_NE(page.m_symbols[1].get(), second); // the page's own copy
        page.m_buttonPicture[1]->click();
        EXPECT_DOUBLE_EQ(Ratio(page.m_symbols[1]), 0.75);
        page.m_buttonPicture[1]->click(); // and once more: the first choice goes
        sheet.reject();
    }));
    // Two clicks opened the chooser twice, even though the sheet was then cancelled.
    EXPECT_EQ(script.choosers, 2);
    EXPECT_EQ(P().Picto_Symbol[0].get(), first);
    EXPECT_EQ(P().Picto_Symbol[1].get(), second);
    EXPECT_DOUBLE_EQ(Ratio(P().Picto_Symbol[1]), 3.0);
    EXPECT_EQ(RecordBytes(P()), before);
}

// Closing the chooser with Cancel keeps the slot's picture, whatever was
// selected; OK with nothing selected empties the slot.
TEST_F(PictogramPageTest, ChooserCancelKeepsTheSlotAndOkWithoutAChoiceEmptiesIt) {
    // The cases run in order against the same record. Only the last one empties slot 0, which must
    // come last because that empty slot persists in P().
    const struct {
        int figure;
        int result;
        bool kept;
    } answers[] = {{1, IDCANCEL, true}, {-1, IDCANCEL, true}, {-1, IDOK, false}};
    for (const auto& a : answers) {
        SCOPED_TRACE(testing::Message() << a.figure << ' ' << a.result);
        Answer(a.figure, a.result);
        EXPECT_TRUE(Run<CGOptPictoGram>(14, [&](CPropertySheet& sheet, CGOptPictoGram& page) {
            page.m_buttonPicture[0]->click();
            // Slot 3 starts empty and stays empty in every case, whether the chooser is cancelled
            // or confirmed with nothing selected.
            page.m_buttonPicture[3]->click();
            EXPECT_DOUBLE_EQ(Ratio(page.m_symbols[0]), a.kept ? 2.0 : -1.0);
            EXPECT_EQ(page.m_symbols[0] == nullptr, !a.kept);
            EXPECT_EQ(page.m_symbols[3], nullptr);
            sheet.accept();
        }));
        EXPECT_EQ(P().Picto_Symbol[0] == nullptr, !a.kept);
        EXPECT_DOUBLE_EQ(Ratio(P().Picto_Symbol[0]), a.kept ? 2.0 : -1.0);
        EXPECT_DOUBLE_EQ(Ratio(P().Picto_Symbol[1]), 3.0);
        EXPECT_EQ(P().Picto_Symbol[3], nullptr);
    }
}

// Two new pictures and OK: the record holds them, and so does the record
// saved and read back, whose page shows them again.
TEST_F(PictogramPageTest, NewPicturesSavedAndReopened) {
    // The first chooser selects figure 3, ratio 0.875, and the second selects figure 2, ratio
    // 0.75, as `next` counts down.
    int next = 3;
    script.onChooser = [&](CSelectGalleryFigureDlg& chooser) {
        ASSERT_EQ(chooser.m_pGalleryList->GetFigureCount(0), 4);
        chooser.m_pGalleryList->Select(0, next--);
        chooser.EndDialog(IDOK);
    };
    EXPECT_TRUE(Run<CGOptPictoGram>(14, [&](CPropertySheet& sheet, CGOptPictoGram& page) {
        page.m_buttonPicture[1]->click(); // 0.875
        page.m_buttonPicture[4]->click(); // 0.75
        page.m_radioOrientate[1]->click();
        sheet.accept();
    }));
    // Slot 0 keeps its 2.0 and slot 1's 3.0 is replaced; slots 2 and 3 were never filled.
    const double expected[] = {2.0, 0.875, -1.0, -1.0, 0.75};
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(Ratio(P().Picto_Symbol[size_t(k)]), expected[k]) << k;
    EXPECT_EQ(P().Picto_Orientate, 1);

    const QByteArray saved = RecordBytes(P());
    auto reopened = std::make_unique<QvStatData>();
    {
        QByteArray bytes = saved;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        reopened->properties.Serialize(ar);
    }
    // Storing the loaded record again gives the same bytes, so loading lost nothing that storing
    // writes.
    EXPECT_EQ(RecordBytes(reopened->properties), saved);
    data = std::move(reopened);
    // No chooser may open while the reopened page is only being inspected; Script fails the test
    // if one does.
    script.onChooser = nullptr;
    EXPECT_FALSE(Run<CGOptPictoGram>(14, [&](CPropertySheet& sheet, CGOptPictoGram& page) {
        for (int k = 0; k < 5; ++k)
            EXPECT_DOUBLE_EQ(Ratio(page.m_symbols[size_t(k)]), expected[k]) << k;
        EXPECT_TRUE(page.m_radioOrientate[1]->isChecked());
        sheet.reject();
    }));
}

// A picture whose graphs already nest as deep as a graph may is refused as
// a symbol, saying why, and the slot keeps its picture; one a level less
// deep is taken.
TEST_F(PictogramPageTest, PictureNestedTooDeepIsRefusedAsASymbol) {
    // Two figures go into one new gallery: figure 0 nests graphs MaxSymbolNesting deep, and figure
    // 1 one level less.
    const int max = QvStatProperties::MaxSymbolNesting;
    QvGallery gallery;
    gallery.SetPath(dir.filePath(QStringLiteral("graphs.gal")));
    gallery.MarkLoaded();
    for (int depth : {max, max - 1}) {
        std::unique_ptr<QvFigGallery> holder = MakeGalleryFigure(0.75);
        holder->MemberList().Add(NestedGraph(depth, MakeGalleryFigure(1.0)));
        gallery.AddFigure(holder.release());
    }
    ASSERT_TRUE(gallery.WriteWithTitle(QStringLiteral("Graphs")));
    // Removing the Animals gallery leaves Graphs as the only gallery, so gallery index 0 in the
    // chooser is this one.
    QFile::remove(dir.filePath(QStringLiteral("animals.gal")));
    for (int figure : {0, 1}) {
        SCOPED_TRACE(figure);
        messages.messages.clear();
        script.onChooser = [&](CSelectGalleryFigureDlg& chooser) {
            ASSERT_EQ(chooser.m_pGalleryList->GetGalleryCount(), 1);
            chooser.m_pGalleryList->Select(0, figure);
            chooser.EndDialog(IDOK);
        };
        // Comparing the slot's pointer before and after the click shows whether the chosen picture
        // was taken.
        QvFigure* before = nullptr;
        QvFigure* after = nullptr;
        EXPECT_TRUE(Run<CGOptPictoGram>(14, [&](CPropertySheet& sheet, CGOptPictoGram& page) {
            before = page.m_symbols[0].get();
            page.m_buttonPicture[0]->click();
            after = page.m_symbols[0].get();
            sheet.accept();
        }));
        // The refused figure leaves the page's symbol object in place and raises exactly one
        // message naming the nesting limit. OK then writes the original 2.0 symbol back to the
        // record.
        if (figure == 0) {
            EXPECT_EQ(after, before);
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_TRUE(
                messages.messages[0].text.contains(QvStatProperties::SymbolNestingMessage()));
            EXPECT_DOUBLE_EQ(Ratio(P().Picto_Symbol[0]), 2.0);
        } else {
            EXPECT_NE(after, before);
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_DOUBLE_EQ(Ratio(P().Picto_Symbol[0]), 0.75);
        }
    }
}

} // namespace
