// The data generators of the statistics graph dialog: the formulas their
// pages and dialogs make, byte for byte, and what the dialog's buttons fill
// into the grid with them.
#include "common/test_support.h"
#include "dialogs/data_generator_dlg.h"
#include "dialogs/generator_fields.h"
#include "dialogs/stat_column_dlg.h"
#include "dialogs/stat_data_grid.h"
#include "dialogs/stat_graph_dlg.h"
#include "graphs/function_token.h"
#include "graph_dialog_test_support.h"
#include "platform/crt_random.h"
#include "settings/settings.h"
#include "statistics/stat_grid_sheet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double E = QvStatEmpty;
const QString kZeros(38, u'0');

// The equation settings' decimal mark for the lifetime of the object.
class DecimalMark {
public:
    explicit DecimalMark(char mark) : m_saved(Setting().GetValue()) { Setting().SetValue(mark); }
    ~DecimalMark() { Setting().SetValue(m_saved); }

private:
    static QvSettingChar& Setting() { return TheSettings().m_EquationDefaults.DecimalPoint; }
    char m_saved;
};

// Drives the next modal dialog of type D; fails when none of that type ran.
template <class D> class Drive {
public:
    explicit Drive(std::function<void(D&)> act) {
        SetModalDialogHandler([this, act](CDialog& dialog) {
            auto* d = dynamic_cast<D*>(&dialog);
            ASSERT_NE(d, nullptr);
            ++runs;
            act(*d);
        });
    }
    ~Drive() { SetModalDialogHandler({}); }
    int runs = 0;
};

CRandomPage* Page(CPropertySheet& sheet, int index) {
    return dynamic_cast<CRandomPage*>(sheet.GetPage(index));
}

TEST(RandomGenerators, FormulaOfEveryPageWithEitherDecimalMark) {
    struct Case {
        char mark;
        int page;
        const char* formula;
    } cases[] = {
        {'.', 0, "randbetween(1,10,50)"},
        {'.', 1, "rand(50)"},
        {'.', 2, "randnormal(50,10,50)"},
        {'.', 3, "randbernoulli(0.5,50)"},
        {'.', 4, "randbinomial(10,0.5,50)"},
        {'.', 5, "randhypergeometric(5,10,5,50)"},
        {'.', 6, "randgeometric(0.5,50)"},
        {'.', 7, "randnegbinomial(5,0.5,50)"},
        {',', 0, "randbetween(1;10;50)"},
        {',', 3, "randbernoulli(0,5;50)"},
        {',', 4, "randbinomial(10;0,5;50)"},
        {',', 5, "randhypergeometric(5;10;5;50)"},
        {',', 7, "randnegbinomial(5;0,5;50)"},
    };
    const QStringList captions = {"Integers", "Uniform",        "Normal",    "Bernoulli",
                                  "Binomial", "HyperGeometric", "Geometric", "Negative Binomial"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const DecimalMark mark(c.mark);
        CRandomPages pages;
        CRandomPage* page = pages.All()[size_t(c.page)];
        EXPECT_EQ(page->Caption(), captions[c.page]);
        EXPECT_EQ(page->Formula(QvListSeparator(c.mark)), QString::fromLatin1(c.formula));
    }
}

// The hypergeometric sentence shows chosen, total, successes; the formula
// takes them in that order whatever the user typed where.
TEST(RandomGenerators, FieldsGoInAsTypedCountLast) {
    CRandomPages pages;
    pages.hyperGeometric.m_strChosen = QStringLiteral("3");
    pages.hyperGeometric.m_strTotal = QStringLiteral("20");
    pages.hyperGeometric.m_strSuccesses = QStringLiteral("7");
    pages.hyperGeometric.m_strCount = QStringLiteral("12");
    EXPECT_EQ(pages.hyperGeometric.Formula(u','), QStringLiteral("randhypergeometric(3,20,7,12)"));
    pages.bernoulli.m_strProbability.clear();
    EXPECT_EQ(pages.bernoulli.Formula(u';'), QStringLiteral("randbernoulli(;50)"));
    pages.normal.m_strMean = QStringLiteral("abc");
    EXPECT_EQ(pages.normal.Formula(u','), QStringLiteral("randnormal(abc,10,50)"));
}

// The sheet as the user meets it: eight tabs in order, each page showing
// column A and its default texts; the page shown at OK is the one used.
TEST(RandomGenerators, ThePageShownAtOkWins) {
    const DecimalMark mark('.');
    int column = -1;
    QString formula;
    {
        Drive<CPropertySheet> drive([](CPropertySheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Random Number Generators"));
            ASSERT_EQ(sheet.GetPageCount(), 8);
            EXPECT_EQ(sheet.TabWidget()->tabText(7), QStringLiteral("Negative Binomial"));
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            EXPECT_EQ(Page(sheet, 0)->m_comboColumn->currentText(), QStringLiteral("A"));
            EXPECT_EQ(Page(sheet, 0)->m_comboColumn->count(), 26);
            // Texts typed on a page left behind are not used.
            ASSERT_TRUE(sheet.SetActivePage(2));
            auto* normal = dynamic_cast<CRandNormal*>(Page(sheet, 2));
            normal->EditOf(normal->m_strMean)->setText(QStringLiteral("7"));
            ASSERT_TRUE(sheet.SetActivePage(3));
            auto* bernoulli = dynamic_cast<CRandBernoulli*>(Page(sheet, 3));
            EXPECT_EQ(bernoulli->EditOf(bernoulli->m_strProbability)->text(), u"0.5");
            bernoulli->EditOf(bernoulli->m_strProbability)->setText(QStringLiteral("0.25"));
            bernoulli->EditOf(bernoulli->m_strCount)->setText(QStringLiteral("20"));
            bernoulli->m_comboColumn->setCurrentIndex(2);
            sheet.OnOK();
        });
        ASSERT_TRUE(RunRandomGenerators(nullptr, column, formula));
        EXPECT_EQ(drive.runs, 1);
    }
    EXPECT_EQ(column, 2);
    EXPECT_EQ(formula, QStringLiteral("randbernoulli(0.25,20)"));

    // Back on the first page; a list showing no column writes into A.
    {
        Drive<CPropertySheet> drive([](CPropertySheet& sheet) {
            sheet.SetActivePage(5);
            sheet.SetActivePage(0);
            Page(sheet, 0)->m_comboColumn->setCurrentIndex(-1);
            sheet.OnOK();
        });
        ASSERT_TRUE(RunRandomGenerators(nullptr, column, formula));
    }
    EXPECT_EQ(column, 0);
    EXPECT_EQ(formula, QStringLiteral("randbetween(1,10,50)"));

    Drive<CPropertySheet> cancel([](CPropertySheet& sheet) { sheet.OnCancel(); });
    EXPECT_FALSE(RunRandomGenerators(nullptr, column, formula));
}

TEST(TimeSeriesGenerator, FormulaFromDefaultsSlidersAndMark) {
    struct Case {
        char mark;
        int volatility, noise; // 0: left where it starts
        const char* start;
        const char* fractions; // noise then volatility
    } cases[] = {
        {'.', 0, 0, "tsdgen(4,10,0.1,0,1,", "0.5,0.5,"},
        {'.', 100, 1, "tsdgen(4,10,0.1,0,1,", "0.01,1,"},
        {'.', 7, 100, "tsdgen(4,10,0.1,0,1,", "1,0.07,"},
        {',', 0, 0, "tsdgen(4;10;0,1;0;1;", "0,5;0,5;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + c.fractions);
        const DecimalMark mark(c.mark);
        Drive<CTimeSeriesDlg> drive([&](CTimeSeriesDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Time Series Data Generator"));
            EXPECT_EQ(dlg.m_sliderNoise->minimum(), 1);
            EXPECT_EQ(dlg.m_sliderNoise->maximum(), 100);
            EXPECT_EQ(dlg.m_sliderVolatility->value(), 50);
            EXPECT_EQ(dlg.m_comboColumn->currentText(), QStringLiteral("A"));
            if (c.volatility)
                dlg.m_sliderVolatility->setValue(c.volatility);
            if (c.noise)
                dlg.m_sliderNoise->setValue(c.noise);
            dlg.OnOK();
        });
        int column = -1;
        QString formula;
        ASSERT_TRUE(RunTimeSeriesGenerator(nullptr, 1, column, formula));
        EXPECT_EQ(column, 0);
        const QChar sep = QvListSeparator(c.mark);
        EXPECT_EQ(formula, QString::fromLatin1(c.start) + QString::fromLatin1(c.fractions) +
                               kZeros + sep + QStringLiteral("30)"));
    }
}

// The model shown first is the stored fit's; c is open only for the
// quadratic entry; a model the list lacks shows no entry and goes into the
// formula as its number, or empty beyond 10.
TEST(TimeSeriesGenerator, EquationListAndTheEditOfC) {
    struct Case {
        int model, entry;
        bool cOpen;
        const char* modelText;
    } cases[] = {{1, 0, false, "1"}, {2, 1, true, "2"},   {3, 4, false, "3"},
                 {6, 6, false, "6"}, {7, 5, false, "7"},  {0, -1, false, "0"},
                 {11, -1, false, ""}, {-1, -1, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        CTimeSeriesDlg dlg;
        dlg.m_nModel = c.model;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_comboEquation->currentIndex(), c.entry);
        EXPECT_EQ(dlg.m_editC->isEnabled(), c.cOpen);
        EXPECT_EQ(QvModelText(dlg.m_nModel), QString::fromLatin1(c.modelText));
    }
    CTimeSeriesDlg dlg;
    dlg.m_nModel = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_comboEquation->itemText(1), QStringLiteral("y = a + bx + cx^2 (Quadratic)"));
    for (const auto& [entry, model, open] : {std::tuple{1, 2, true}, std::tuple{2, 4, false},
                                             std::tuple{5, 7, false}, std::tuple{1, 2, true},
                                             std::tuple{6, 6, false}}) {
        dlg.m_comboEquation->setCurrentIndex(entry);
        emit dlg.m_comboEquation->activated(entry);
        EXPECT_EQ(dlg.m_nModel, model);
        EXPECT_EQ(dlg.m_editC->isEnabled(), open);
    }
    // Its text goes in whatever the model.
    dlg.m_strC = QStringLiteral("3");
    dlg.m_nNoise = dlg.m_nVolatility = 50;
    EXPECT_TRUE(dlg.Formula('.').startsWith(QStringLiteral("tsdgen(,,,3,6,0.5,0.5,")));
    for (QLineEdit* edit :
         {dlg.m_editA, dlg.m_editB, dlg.m_editC, dlg.m_editPoints, dlg.m_editCycle})
        edit->setText(QStringLiteral("4"));
    dlg.m_comboColumn->setCurrentIndex(-1);
    dlg.OnOK();
    EXPECT_EQ(dlg.m_nColumn, 0);
}

TEST(BivariateGenerator, FormulaGoesIntoTheXColumn) {
    struct Case {
        char mark;
        int model, x, y;
        const char* formula;
    } cases[] = {
        {'.', 1, 0, 1, "bidatagen(B,0,50,1,1,0,1,0.9,30)"},
        {',', 1, 0, 1, "bidatagen(B;0;50;1;1;0;1;0,9;30)"},
        {'.', 3, 4, 2, "bidatagen(C,0,50,1,1,0,3,0.9,30)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const DecimalMark mark(c.mark);
        Drive<CBivariateDataDlg> drive([&](CBivariateDataDlg& dlg) {
            EXPECT_EQ(dlg.m_comboX->currentText(), QStringLiteral("A"));
            EXPECT_EQ(dlg.m_comboY->currentText(), QStringLiteral("B"));
            dlg.m_comboX->setCurrentIndex(c.x);
            dlg.m_comboY->setCurrentIndex(c.y);
            dlg.OnOK();
        });
        int column = -1;
        QString formula;
        ASSERT_TRUE(RunBivariateGenerator(nullptr, c.model, column, formula));
        EXPECT_EQ(column, c.x);
        EXPECT_EQ(formula, QString::fromLatin1(c.formula));
    }
    Drive<CBivariateDataDlg> cancel([](CBivariateDataDlg& dlg) { dlg.OnCancel(); });
    int column = -1;
    QString formula;
    EXPECT_FALSE(RunBivariateGenerator(nullptr, 1, column, formula));
}

// The statistics graph dialog's three buttons fill its grid.
class GeneratorButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.properties.RegType = 1;
        dlg = std::make_unique<CStatGraphDlg>(&data);
        dlg->OnInitDialog();
    }
    const QvStatColumn& Column(int col) const {
        return dlg->Data().columns[size_t(col)];
    }
    // The rows of a column up to its first empty one.
    int Filled(int col) const {
        int n = 0;
        while (n < 500 && Column(col).Cell(size_t(n)).value != E)
            ++n;
        return n;
    }

    DecimalMark mark{'.'};
    QvStatData data;
    std::unique_ptr<CStatGraphDlg> dlg;
};

// After CrtSrand(1) the generator gives 41, 18467, 6334, 26500, 19169;
// randbetween(1,10,50) makes floor(10 * rand / 32767 + 1) of each draw.
TEST_F(GeneratorButtonsTest, RandomOkOnTheFirstPageFillsColumnAWithIntegers) {
    ASSERT_TRUE(dlg->m_buttonRandom->isEnabled());
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), 41);
    EXPECT_EQ(CrtRand(), 18467);
    EXPECT_EQ(CrtRand(), 6334);
    EXPECT_EQ(CrtRand(), 26500);
    EXPECT_EQ(CrtRand(), 19169);

    CrtSrand(1);
    {
        Drive<CPropertySheet> cancel([](CPropertySheet& sheet) { sheet.OnCancel(); });
        dlg->m_buttonRandom->click();
        EXPECT_EQ(cancel.runs, 1);
    }
    EXPECT_EQ(Filled(0), 0);
    EXPECT_EQ(CrtRand(), 41); // Cancel drew nothing

    CrtSrand(1);
    {
        Drive<CPropertySheet> ok([](CPropertySheet& sheet) { sheet.OnOK(); });
        dlg->m_buttonRandom->click();
        EXPECT_EQ(ok.runs, 1);
    }
    const double first[] = {1, 6, 2, 9, 6};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Column(0).Cell(size_t(r)).value, first[r]) << r;
    EXPECT_EQ(Filled(0), 50);
    for (int r = 0; r < 50; ++r) {
        const double v = Column(0).Cell(size_t(r)).value;
        EXPECT_TRUE(v >= 1 && v <= 10 && v == std::floor(v)) << r << ": " << v;
    }
    EXPECT_EQ(Column(0).type, QvStatColumn::Data);
    EXPECT_EQ(Filled(1), 0);
    // The grid shows them.
    EXPECT_EQ(dlg->m_grid->GridText(2, 1), QStringLiteral("1"));
    EXPECT_EQ(dlg->m_grid->GridText(5, 1), QStringLiteral("9"));
}

// Generated data put into a formula column stays: the column becomes a
// data column rather than having its old formula written over the data.
TEST_F(GeneratorButtonsTest, GeneratedDataReplacesAFormulaColumnsFormula) {
    data.columns[2].type = QvStatColumn::Formula;
    data.columns[2].formula = QStringLiteral("A+7");
    dlg = std::make_unique<CStatGraphDlg>(&data);
    dlg->OnInitDialog();
    CrtSrand(1);
    Drive<CPropertySheet> ok([](CPropertySheet& sheet) {
        Page(sheet, 0)->m_comboColumn->setCurrentIndex(2);
        sheet.OnOK();
    });
    dlg->m_buttonRandom->click();
    EXPECT_EQ(Column(2).Cell(0).value, 1.0);
    EXPECT_EQ(Column(2).Cell(3).value, 9.0);
    EXPECT_EQ(Column(2).type, QvStatColumn::Data);
    EXPECT_EQ(Filled(2), 50);
}

// Column C = A+7 over A = 1, 2, 3.  A random page whose field holds no
// number, or whose numbers generate nothing, is refused by name and the
// sheet stays open; C keeps its values, its type and its formula.  A field
// of Time Series is never spliced into its formula as typed.
TEST_F(GeneratorButtonsTest, FieldsThatAreNoNumberLeaveAFormulaColumnAlone) {
    for (size_t row = 0; row < 3; ++row) {
        data.columns[0].SetCell(row, {1.0 + double(row), 1, {}});
        data.columns[2].SetCell(row, {8.0 + double(row), 1, {}});
    }
    data.columns[2].type = QvStatColumn::Formula;
    data.columns[2].formula = QStringLiteral("A+7");
    dlg = std::make_unique<CStatGraphDlg>(&data);
    dlg->OnInitDialog();
    ASSERT_EQ(Column(2).Cell(2).value, 10.0);
    auto keptColumnC = [this] {
        EXPECT_EQ(Column(2).type, QvStatColumn::Formula);
        EXPECT_EQ(Column(2).formula, QStringLiteral("A+7"));
        EXPECT_EQ(Filled(2), 3);
        EXPECT_EQ(Column(2).Cell(0).value, 8.0);
        EXPECT_EQ(Column(2).Cell(2).value, 10.0);
    };
    const struct {
        int page;
        const char* text;
        const char* message;
    } cases[] = {
        {2, "", "Mean must be a number."},
        {2, "abc", "Mean must be a number."},
        {2, "1,5", "Mean must be a number."},
        {2, "1e3x", "Mean must be a number."},
        {2, "0.1)+(2", "Mean must be a number."},
        {0, "ten", "Low must be a number."},
        {3, "2", "No data can be generated from these numbers."},
        {7, "3", "No data can be generated from these numbers."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MessageRecorder messages;
        Drive<CPropertySheet> drive([&](CPropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(c.page));
            CRandomPage* page = Page(sheet, c.page);
            page->m_comboColumn->setCurrentIndex(2);
            // The page's first field after the count.
            QLineEdit* edit = page->findChildren<QLineEdit*>()[1];
            edit->setText(QString::fromLatin1(c.text));
            sheet.OnOK();
            EXPECT_EQ(sheet.ModalResult(), -1);
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, QString::fromLatin1(c.message));
            sheet.OnCancel();
        });
        dlg->m_buttonRandom->click();
        EXPECT_EQ(drive.runs, 1);
        keptColumnC();
    }
    for (const char* b : {"0.1)+(2", "2*3"}) {
        SCOPED_TRACE(b);
        MessageRecorder messages;
        Drive<CTimeSeriesDlg> drive([&](CTimeSeriesDlg& ts) {
            ts.m_comboColumn->setCurrentIndex(2);
            ts.m_editB->setText(QString::fromLatin1(b));
            ts.OnOK();
            EXPECT_EQ(ts.ModalResult(), -1);
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, u"b must be a number.");
            ts.OnCancel();
        });
        dlg->m_buttonTimeSeries->click();
        keptColumnC();
    }
    // Under the decimal comma "1,5" is a mean of 1.5, and C is filled.
    const DecimalMark comma(',');
    Drive<CPropertySheet> drive([](CPropertySheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        auto* normal = dynamic_cast<CRandNormal*>(Page(sheet, 2));
        normal->m_comboColumn->setCurrentIndex(2);
        normal->EditOf(normal->m_strMean)->setText(QStringLiteral("1,5"));
        normal->EditOf(normal->m_strSD)->setText(QStringLiteral("0"));
        sheet.OnOK();
        EXPECT_EQ(sheet.ModalResult(), IDOK);
    });
    dlg->m_buttonRandom->click();
    EXPECT_EQ(Filled(2), 50);
    EXPECT_EQ(Column(2).Cell(0).value, 1.5);
    EXPECT_EQ(Column(2).type, QvStatColumn::Data);
}

// A count past the grid's 500 rows, or below 1, is refused on every page
// of Random Number Generators with the words Time Series uses, and column A
// stays empty; 500 is taken.  Normal with 500 fills every row with the mean
// and SD asked for (50 and 10, each value rounded to hundredths: within
// 0.005 and 0.01).  Before, 600 filled 500 rows with no word, and Normal's
// SD was 9.69.
TEST_F(GeneratorButtonsTest, ACountPastTheGridsRowsIsRefusedOnEveryPage) {
    for (int page = 0; page < 8; ++page) {
        for (const char* count : {"600", "501", "0"}) {
            SCOPED_TRACE(std::to_string(page) + " " + count);
            MessageRecorder messages;
            Drive<CPropertySheet> drive([&](CPropertySheet& sheet) {
                ASSERT_TRUE(sheet.SetActivePage(page));
                CRandomPage* shown = Page(sheet, page);
                shown->EditOf(shown->m_strCount)->setText(QString::fromLatin1(count));
                sheet.OnOK();
                EXPECT_EQ(sheet.ModalResult(), -1);
                ASSERT_EQ(messages.messages.size(), 1u);
                EXPECT_EQ(messages.messages[0].text,
                          u"Number of data points to generate must be from 1 to 500.");
                sheet.OnCancel();
            });
            dlg->m_buttonRandom->click();
            EXPECT_EQ(drive.runs, 1);
            EXPECT_EQ(Filled(0), 0);
        }
    }
    MessageRecorder messages;
    Drive<CPropertySheet> drive([](CPropertySheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        CRandomPage* normal = Page(sheet, 2);
        normal->EditOf(normal->m_strCount)->setText(QStringLiteral("500"));
        sheet.OnOK();
    });
    dlg->m_buttonRandom->click();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(Filled(0), 500);
    EXPECT_NEAR(Column(0).Stats().mean, 50.0, 0.005);
    EXPECT_NEAR(Column(0).Stats().sd, 10.0, 0.01);
}

// With a decimal comma the formulas the buttons make still fill the grid.
TEST_F(GeneratorButtonsTest, DecimalCommaFormulasFill) {
    const DecimalMark comma(',');
    {
        Drive<CPropertySheet> ok([](CPropertySheet& sheet) {
            sheet.SetActivePage(3); // Bernoulli, 0,5
            sheet.OnOK();
        });
        dlg->m_buttonRandom->click();
    }
    EXPECT_EQ(Filled(0), 50);
    for (int r = 0; r < 50; ++r) {
        const double v = Column(0).Cell(size_t(r)).value;
        EXPECT_TRUE(v == 0 || v == 1) << r << ": " << v;
    }
    {
        Drive<CTimeSeriesDlg> ok([](CTimeSeriesDlg& ts) {
            ts.m_comboColumn->setCurrentIndex(2);
            ts.OnOK();
        });
        dlg->m_buttonTimeSeries->click();
    }
    EXPECT_EQ(Filled(2), 30);
    {
        Drive<CBivariateDataDlg> ok([](CBivariateDataDlg& b) {
            b.m_comboX->setCurrentIndex(4);
            b.m_comboY->setCurrentIndex(5);
            b.OnOK();
        });
        dlg->m_buttonBivariate->click();
    }
    EXPECT_EQ(Filled(4), 30);
    EXPECT_EQ(Filled(5), 30);
}

TEST_F(GeneratorButtonsTest, TimeSeriesLeavesTheReportsFitAlone) {
    ASSERT_TRUE(dlg->m_buttonTimeSeries->isEnabled());
    data.properties.RegType = 2;
    dlg = std::make_unique<CStatGraphDlg>(&data);
    dlg->OnInitDialog();
    {
        Drive<CTimeSeriesDlg> drive([](CTimeSeriesDlg& ts) {
            EXPECT_EQ(ts.m_nModel, 2);
            EXPECT_TRUE(ts.m_editC->isEnabled());
            ts.m_comboEquation->setCurrentIndex(0);
            emit ts.m_comboEquation->activated(0);
            ts.m_comboColumn->setCurrentIndex(3);
            ts.OnOK();
        });
        dlg->m_buttonTimeSeries->click();
        EXPECT_EQ(drive.runs, 1);
    }
    EXPECT_EQ(dlg->Data().properties.RegType, 2);
    EXPECT_EQ(Filled(3), 30);
    EXPECT_EQ(Filled(0), 0);
}

TEST_F(GeneratorButtonsTest, BivariateFillsXAndYColumns) {
    ASSERT_TRUE(dlg->m_buttonBivariate->isEnabled());
    {
        Drive<CBivariateDataDlg> cancel([](CBivariateDataDlg& b) { b.OnCancel(); });
        dlg->m_buttonBivariate->click();
    }
    EXPECT_EQ(Filled(0), 0);
    {
        Drive<CBivariateDataDlg> drive([](CBivariateDataDlg& b) { b.OnOK(); });
        dlg->m_buttonBivariate->click();
        EXPECT_EQ(drive.runs, 1);
    }
    EXPECT_EQ(Filled(0), 30);
    EXPECT_EQ(Filled(1), 30);
    for (int r = 0; r < 30; ++r) {
        const double x = Column(0).Cell(size_t(r)).value;
        EXPECT_TRUE(x >= 0 && x <= 51) << r << ": " << x;
    }
}

// A column of 7, 8, 9: Time Series and Bivariate refuse, naming the field,
// each value their formulas would make no data from; the dialog stays open
// and the column keeps its values.  Then values at the ends of the ranges
// are taken and fill.
TEST_F(GeneratorButtonsTest, RefusedGeneratorValuesLeaveTheColumnAsItWas) {
    for (size_t row = 0; row < 3; ++row)
        data.columns[0].SetCell(row, {7.0 + double(row), 1, {}});
    dlg = std::make_unique<CStatGraphDlg>(&data);
    dlg->OnInitDialog();
    auto keptColumnA = [this] {
        EXPECT_EQ(Filled(0), 3);
        for (size_t row = 0; row < 3; ++row)
            EXPECT_EQ(Column(0).Cell(row).value, 7.0 + double(row)) << row;
    };
    struct Case {
        int field; // an edit of the dialog, in the order below
        const char* text;
        const char* message;
    };
    const char* pointsRange = "Number of data points to generate must be from 1 to 500.";
    const char* cycleRange = "Cycle Length must be from 1 to 500.";
    const Case timeSeries[] = {
        {3, "600", pointsRange},   {3, "0", pointsRange},       {4, "0", cycleRange},
        {4, "-3", cycleRange},     {4, "1000000", cycleRange},  {0, "abc", "a must be a number."},
        {4, "", "Cycle Length must be a number."},
    };
    {
        MessageRecorder messages;
        Drive<CTimeSeriesDlg> drive([&](CTimeSeriesDlg& ts) {
            QLineEdit* edits[] = {ts.m_editA, ts.m_editB, ts.m_editC, ts.m_editPoints,
                                  ts.m_editCycle};
            for (const Case& c : timeSeries) {
                SCOPED_TRACE(c.text);
                edits[c.field]->setText(QString::fromLatin1(c.text));
                ts.OnOK();
                EXPECT_EQ(ts.ModalResult(), -1);
                ASSERT_FALSE(messages.messages.empty());
                EXPECT_EQ(messages.messages.back().text, QString::fromLatin1(c.message));
                edits[c.field]->setText(c.field == 3 ? QStringLiteral("30") : QStringLiteral("4"));
            }
            ts.m_editA->setText(QStringLiteral("0"));
            ts.m_editB->setText(QStringLiteral("0"));
            ts.OnOK();
            EXPECT_EQ(messages.messages.back().text, QStringLiteral("a, b and c must not all be 0."));
            ts.OnCancel();
        });
        dlg->m_buttonTimeSeries->click();
        EXPECT_EQ(drive.runs, 1);
        EXPECT_EQ(messages.messages.size(), std::size(timeSeries) + 1);
    }
    keptColumnA();

    const Case bivariate[] = {
        {6, "1.5", "Target r must be above 0 and at most 1."},
        {6, "-0.5", "Target r must be above 0 and at most 1."},
        {1, "50", "High x must be above Low x."},
        {1, "60", "High x must be above Low x."},
        {0, "0", "Number of data points to generate must be from 1 to 500."},
        {0, "600", "Number of data points to generate must be from 1 to 500."},
        {2, "0", "b must not be 0 for this equation: its curve is level, with no r to reach."},
        {0, "2",
         "Number of data points to generate must be 3 or more for a target r below 1: two points "
         "always have an r of 1."},
        {6, "x", "Target r must be a number."},
    };
    {
        MessageRecorder messages;
        Drive<CBivariateDataDlg> drive([&](CBivariateDataDlg& b) {
            QLineEdit* edits[] = {b.m_editPoints, b.m_editLowX, b.m_editB, b.m_editA,
                                  b.m_editHighX, b.m_editC, b.m_editTargetR};
            for (const Case& c : bivariate) {
                SCOPED_TRACE(c.text);
                const QString kept = edits[c.field]->text();
                edits[c.field]->setText(QString::fromLatin1(c.text));
                b.OnOK();
                EXPECT_EQ(b.ModalResult(), -1);
                ASSERT_FALSE(messages.messages.empty());
                EXPECT_EQ(messages.messages.back().text, QString::fromLatin1(c.message));
                edits[c.field]->setText(kept);
            }
            // The exponential and power equations take logarithms.
            b.m_comboRegression->setCurrentIndex(4); // power
            b.m_editLowX->setText(QStringLiteral("-1"));
            b.OnOK();
            EXPECT_EQ(messages.messages.back().text,
                      QStringLiteral("Low x must be 0 or more for a power equation: its fit takes ln x."));
            b.m_editLowX->setText(QStringLiteral("0"));
            b.m_comboRegression->setCurrentIndex(2); // exponential
            b.m_editA->setText(QStringLiteral("-2"));
            b.OnOK();
            EXPECT_EQ(messages.messages.back().text,
                      QStringLiteral("a must be above 0 for an exponential or power equation: "
                                     "its fit takes ln y."));
            EXPECT_EQ(b.ModalResult(), -1);
            b.OnCancel();
        });
        dlg->m_buttonBivariate->click();
        EXPECT_EQ(drive.runs, 1);
        EXPECT_EQ(messages.messages.size(), std::size(bivariate) + 2);
    }
    keptColumnA();

    // The ends of the ranges are taken.
    {
        MessageRecorder messages;
        Drive<CTimeSeriesDlg> drive([](CTimeSeriesDlg& ts) {
            ts.m_editPoints->setText(QStringLiteral("500"));
            ts.m_editCycle->setText(QStringLiteral("500"));
            ts.OnOK();
        });
        dlg->m_buttonTimeSeries->click();
        EXPECT_TRUE(messages.messages.empty());
    }
    EXPECT_EQ(Filled(0), 500);
    {
        MessageRecorder messages;
        Drive<CBivariateDataDlg> drive([](CBivariateDataDlg& b) {
            b.m_editTargetR->setText(QStringLiteral("1"));
            b.m_editPoints->setText(QStringLiteral("1"));
            b.OnOK();
        });
        dlg->m_buttonBivariate->click();
        EXPECT_TRUE(messages.messages.empty());
    }
    EXPECT_EQ(Filled(0), 1);
    EXPECT_EQ(Filled(1), 1);
}

// Each dialog refuses exactly what its formula makes no data from: the
// formula it would hand over, filled into a column of 7, 8, 9, leaves it
// as it was, or empties it, just where the dialog refuses.  The bivariate
// dialog also refuses, for new data, values whose data cannot reach r,
// which a formula saved with them still fills.
TEST(GeneratorChecks, DialogsRefuseJustWhatTheirFormulasMakeNoDataFrom) {
    const DecimalMark mark('.');
    // A formula fill that makes data: it runs and leaves values in the
    // column (not rows without one, as a field of 1/0 gives).
    auto fills = [](const QString& formula) {
        auto data = std::make_unique<QvStatData>();
        for (size_t row = 0; row < 3; ++row)
            data->columns[0].SetCell(row, {7.0 + double(row), 1, {}});
        CrtSrand(1);
        if (!QvStatGridSheet::FillColumn(*data, 0, formula))
            return false;
        const double first = data->columns[0].Cell(0).value;
        EXPECT_NE(first, 7.0);
        return first != E && !QvIsNoValue(first);
    };
    struct TimeSeriesCase {
        const char *a, *b, *c, *points, *cycle;
    } const timeSeries[] = {
        {"10", "0.1", "0", "30", "4"},     {"10", "0.1", "0", "500", "500"},
        {"10", "0.1", "0", "501", "4"},    {"10", "0.1", "0", "500.9", "4"},
        {"10", "0.1", "0", "0.9", "4"},    {"10", "0.1", "0", "30", "0.5"},
        {"10", "0.1", "0", "30", "500.5"}, {"10", "0.1", "0", "30", "-1"},
        {"0", "0", "0", "30", "4"},        {"0", "0", "2", "30", "4"},
        {"1/0", "0.1", "0", "30", "4"},    {"10", "0.1", "0", "30", "1/0"},
        {"10", "0.1", "0", "1/0", "4"},    {"10", "0,1", "0", "30", "4"},
    };
    for (const TimeSeriesCase& c : timeSeries) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c + " " + c.points + " " + c.cycle);
        MessageRecorder messages;
        CTimeSeriesDlg ts;
        ts.m_nModel = 1;
        ts.OnInitDialog();
        ts.m_editA->setText(QString::fromLatin1(c.a));
        ts.m_editB->setText(QString::fromLatin1(c.b));
        ts.m_editC->setText(QString::fromLatin1(c.c));
        ts.m_editPoints->setText(QString::fromLatin1(c.points));
        ts.m_editCycle->setText(QString::fromLatin1(c.cycle));
        ts.OnOK();
        const bool taken = ts.ModalResult() == IDOK;
        EXPECT_EQ(taken, messages.messages.empty());
        EXPECT_EQ(taken, fills(ts.Formula('.'))) << ts.Formula('.').toStdString();
    }

    struct BivariateCase {
        int model;
        const char *points, *lowX, *highX, *a, *b, *c, *r;
    } const bivariate[] = {
        {1, "30", "0", "50", "1", "1", "0", "0.9"},  {1, "0.9", "0", "50", "1", "1", "0", "0.9"},
        {1, "30", "0", "50", "1", "1", "0", "1.5"},  {1, "30", "0", "50", "1", "1", "0", "-0.5"},
        {1, "30", "0", "50", "1", "1", "0", "0"},    {1, "30", "50", "50", "1", "1", "0", "0.9"},
        {1, "30", "60", "50", "1", "1", "0", "0.9"}, {1, "30", "0", "50", "0", "0", "0", "0.9"},
        {2, "30", "0", "50", "1", "0", "2", "0.9"},  {2, "30", "0", "50", "0", "0", "0", "0.9"},
        {3, "30", "0", "50", "1", "1", "0", "0.9"},  {5, "30", "-1", "50", "1", "1", "0", "0.9"},
        {5, "30", "0", "50", "1", "1", "0", "0.9"},  {4, "30", "-5", "50", "1", "0.1", "0", "0.9"},
        {1, "30", "0", "50", "1", "1", "0", "1/0"},  {1, "1/0", "0", "50", "1", "1", "0", "0.9"},
        {1, "30", "0", "50", "", "1", "0", "0.9"},   {1, "30", "0", "50", "1", "1", "0", "0.9x"},
        {1, "2", "0", "50", "1", "1", "0", "1"},     {2, "2", "0", "50", "1", "0", "2", "0.9"},
    };
    // A level curve, a y or x the fit takes the logarithm of at or below 0,
    // two points (whose r is always 1) for a target r below 1, and more
    // points than a column's 500 rows (the formula fills 500).  Two points
    // for an r of 1, or for the quadratic, whose r is not measured, are
    // taken (the last rows above).
    const BivariateCase newDataOnly[] = {
        {1, "600", "0", "50", "1", "1", "0", "1"},     {1, "30", "0", "50", "1", "0", "0", "0.9"},
        {6, "30", "0", "50", "1", "0", "0", "0.9"},    {7, "30", "1", "50", "1", "0", "0", "0.9"},
        {3, "30", "-1", "50", "1", "1", "0", "0.9"},   {4, "30", "0", "50", "0", "0.1", "0", "0.9"},
        {4, "30", "0", "50", "-2", "0.1", "0", "0.9"}, {3, "30", "1", "50", "0", "1", "0", "0.9"},
        {1, "2", "0", "50", "1", "1", "0", "0.9"},     {6, "2", "0", "50", "1", "1", "0", "0.5"},
        {4, "2.5", "0", "50", "1", "0.1", "0", "0.9"},
    };
    auto check = [&](const BivariateCase& c, bool savedFills) {
        SCOPED_TRACE(std::to_string(c.model) + " " + c.points + " " + c.lowX + " " + c.highX +
                     " " + c.a + " " + c.b + " " + c.c + " " + c.r);
        MessageRecorder messages;
        CBivariateDataDlg b;
        b.m_nModel = c.model;
        b.OnInitDialog();
        b.m_editPoints->setText(QString::fromLatin1(c.points));
        b.m_editLowX->setText(QString::fromLatin1(c.lowX));
        b.m_editHighX->setText(QString::fromLatin1(c.highX));
        b.m_editA->setText(QString::fromLatin1(c.a));
        b.m_editB->setText(QString::fromLatin1(c.b));
        b.m_editC->setText(QString::fromLatin1(c.c));
        b.m_editTargetR->setText(QString::fromLatin1(c.r));
        b.OnOK();
        const bool taken = b.ModalResult() == IDOK;
        EXPECT_EQ(taken, messages.messages.empty());
        const QString formula = QvBivariateFormula(b, '.');
        EXPECT_FALSE(taken && savedFills);
        EXPECT_EQ(taken || savedFills, fills(formula)) << formula.toStdString();
    };
    for (const BivariateCase& c : bivariate)
        check(c, false);
    for (const BivariateCase& c : newDataOnly)
        check(c, true);
}

// Pictures of the generator dialogs as their launchers open them, for a look.
TEST(DataGeneratorPictures, DialogsShowTheirControls) {
    const DecimalMark mark('.');
    int column = 0;
    QString formula;
    {
        Drive<CPropertySheet> drive([](CPropertySheet& sheet) {
            for (int i : {0, 5, 7}) {
                sheet.SetActivePage(i);
                const QImage picture =
                    Picture(sheet, QStringLiteral("random_generators_%1").arg(i));
                EXPECT_GT(InkIn(picture, sheet.GetPage(i), &sheet), 300) << i;
                // Every tab is in sight.
                const QRect last = sheet.TabWidget()->tabBar()->tabRect(7);
                EXPECT_LE(last.right(), sheet.TabWidget()->width()) << i;
            }
        });
        RunRandomGenerators(nullptr, column, formula);
    }
    {
        Drive<CTimeSeriesDlg> drive([](CTimeSeriesDlg& ts) {
            const QImage picture = Picture(ts, QStringLiteral("time_series_generator"));
            EXPECT_GT(InkIn(picture, ts.m_comboEquation, &ts), 100);
            EXPECT_GT(InkIn(picture, ts.m_editPoints, &ts), 20);
        });
        RunTimeSeriesGenerator(nullptr, 2, column, formula);
    }
    Drive<CBivariateDataDlg> drive([](CBivariateDataDlg& b) {
        const QImage picture = Picture(b, QStringLiteral("bivariate_generator"));
        EXPECT_GT(InkIn(picture, b.m_editTargetR, &b), 20);
    });
    RunBivariateGenerator(nullptr, 1, column, formula);
}

} // namespace

// A field holds a number, whole, with the equation settings' decimal mark;
// its value is the formula's.  Reading fields and trying a formula use up
// no draws, so the fill that follows makes the draws the formula alone does.
TEST(GeneratorChecks, FieldsHoldNumbersOnly) {
    struct Case {
        char mark;
        const char* text;
        double value; // NAN: "a must be a number."
    };
    const Case cases[] = {
        {'.', "2.5", 2.5},     {'.', " -3 ", -3}, {'.', "1/4", 0.25},    {'.', ".5", 0.5},
        {'.', "3 / 4", 0.75},  {',', "1,5", 1.5}, {',', "-0,25", -0.25}, {'.', "", NAN},
        {'.', "abc", NAN},     {'.', "1,5", NAN}, {'.', "1e3", NAN},     {'.', "1e3x", NAN},
        {'.', "0.1)+(2", NAN}, {'.', "2*3", NAN}, {'.', "(5)", NAN},     {'.', "1.5.5", NAN},
        {'.', "RAND(1)", NAN}, {'.', "A", NAN},   {'.', "1/0", NAN},     {',', "1.5", NAN},
        {'.', "+5", NAN},      {'.', "--5", NAN}, {'.', "5;", NAN},      {'.', "5.", 5},
        {',', "5,", 5},
    };
    // 10^308 / 10^309 is 0.1, but its denominator is past the doubles and
    // would make any number 0; so is a numerator past them.
    const std::string tenth = "1" + std::string(308, '0') + "/1" + std::string(309, '0');
    const std::string huge = "1" + std::string(309, '0') + "/10";
    const Case past[] = {
        {'.', tenth.c_str(), NAN}, {',', tenth.c_str(), NAN}, {'.', huge.c_str(), NAN}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(past), std::end(past));
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(1, c.mark) + " [" + c.text + "]");
        const DecimalMark mark(c.mark);
        MessageRecorder messages;
        QLineEdit edit(QString::fromLatin1(c.text));
        QvGeneratorField field{&edit, "a"};
        CrtSrand(5);
        const bool read = QvReadGeneratorFields({&field});
        EXPECT_EQ(read, !std::isnan(c.value));
        if (read) {
            EXPECT_DOUBLE_EQ(field.value, c.value);
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, u"a must be a number.");
        }
        EXPECT_EQ(CrtRand(), 54); // seed 5, by hand: (5 * 214013 + 2531011) >> 16 & 0x7FFF
    }
    CrtSrand(5);
    EXPECT_TRUE(QvGeneratesValues(QStringLiteral("randnormal(50,10,50)")));
    EXPECT_FALSE(QvGeneratesValues(QStringLiteral("randbernoulli(2,50)")));
    EXPECT_EQ(CrtRand(), 54);
}
