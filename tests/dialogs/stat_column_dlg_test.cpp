// The data grid's dialogs: Column Formula's preview and the form it hands
// back, Column Title, and the Bivariate Data Generator's regression list.
#include "common/test_support.h"
#include "dialogs/generator_fields.h"
#include "dialogs/stat_column_dlg.h"
#include "graph_dialog_test_support.h"
#include "platform/crt_random.h"
#include "settings/settings.h"
#include "statistics/stat_data.h"
#include "statistics/stat_formula.h"
#include "statistics/stat_grid_sheet.h"
#include "text/equation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test loads the settings first and afterwards sets the modal handler to an empty one, so a
// lambda installed by one test cannot act on dialogs opened by the next.
class StatColumnDialogs : public ::testing::Test {
protected:
    void SetUp() override { TheSettings().Load(); }
    void TearDown() override { SetModalDialogHandler({}); }
};

// Each pair is model number and list position, checked in both directions so the two lookups stay
// inverses over all seven entries: for example, model 2 (Quadratic) sits at position 1 and model 3
// (Power) at position 4.
TEST_F(StatColumnDialogs, RegressionListPositionsAndModelsMatchBothWays) {
    const int pairs[][2] = {{1, 0}, {2, 1}, {4, 2}, {5, 3}, {3, 4}, {7, 5}, {6, 6}};
    for (const auto& [model, position] : pairs) {
        EXPECT_EQ(QvRegressionList::PositionOfModel(model), position) << model;
        EXPECT_EQ(QvRegressionList::ModelAtPosition(position), model) << position;
    }
}

// Model 3 maps to position 4, so the dialog must open on the Power line; only position 1, model 2,
// enables the C box.
TEST_F(StatColumnDialogs, BivariateOpensOnTheModelAndOnlyQuadraticTakesC) {
    CBivariateDataDlg dlg;
    dlg.m_nModel = 3;
    // The handler acts on the open dialog while DoModal runs; its OnOK call is what makes DoModal
    // return IDOK.
    SetModalDialogHandler([](CDialog& d) {
        auto& b = dynamic_cast<CBivariateDataDlg&>(d);
        EXPECT_EQ(b.m_comboRegression->count(), 7);
        EXPECT_EQ(b.m_comboRegression->currentText(),
                  QStringLiteral("y = a.x^b              (Power)"));
        EXPECT_FALSE(b.m_editC->isEnabled());
        EXPECT_EQ(b.m_comboX->currentText(), QStringLiteral("A"));
        EXPECT_EQ(b.m_comboY->currentText(), QStringLiteral("B"));
        // The X combo lists 26 entries, and the defaults put X in A and Y in B.
        EXPECT_EQ(b.m_comboX->count(), 26);
        EXPECT_EQ(b.m_editHighX->text(), QStringLiteral("50"));
        // m_nModel follows the combo as soon as the selection changes, not only when OK is
        // pressed, and C is enabled exactly at position 1.
        for (int position = 0; position < 7; ++position) {
            b.m_comboRegression->setCurrentIndex(position);
            EXPECT_EQ(b.m_editC->isEnabled(), position == 1) << position;
            EXPECT_EQ(b.m_nModel, QvRegressionList::ModelAtPosition(position));
        }
        b.m_comboRegression->setCurrentIndex(1);
        EXPECT_EQ(b.m_comboRegression->currentText(),
                  QStringLiteral("y = a + bx + cx^2 (Quadratic)"));
        b.m_editA->setText(QStringLiteral("2.5"));
        // Index 3 for X and index 4 for Y are both different from each other, so OK is accepted.
        b.m_comboX->setCurrentIndex(3);
        b.m_comboY->setCurrentIndex(4);
        b.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nModel, 2);
    // X comes back as a column index and Y as a column letter: index 4 becomes "E".
    EXPECT_EQ(dlg.m_nXDestination, 3);
    EXPECT_EQ(dlg.m_strYDestination, QStringLiteral("E"));
    EXPECT_EQ(dlg.m_strA, QStringLiteral("2.5"));
}

// Setting Y to index 0 puts it in column A, the same as the default X. That brings up one message
// and leaves the dialog open; moving Y to index 2 then lets OK through with Y in "C".
TEST_F(StatColumnDialogs, BivariateRefusesTheSameColumnForXAndY) {
    MessageRecorder messages;
    CBivariateDataDlg dlg;
    SetModalDialogHandler([](CDialog& d) {
        auto& b = dynamic_cast<CBivariateDataDlg&>(d);
        b.m_comboY->setCurrentIndex(0);
        b.OnOK();
        // A result of -1 shows that OK set no result, so the dialog is still open for the next
        // try.
        EXPECT_EQ(b.ModalResult(), -1);
        b.m_comboY->setCurrentIndex(2);
        b.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("The x data and the y data must go into different columns."));
    EXPECT_EQ(dlg.m_nXDestination, 0);
    EXPECT_EQ(dlg.m_strYDestination, QStringLiteral("C"));
}

// The caption and formula column go in before DoModal. Column 1 checks the box, and the preview
// shows the caption with the typed text in capitals.
TEST_F(StatColumnDialogs, ColumnFormulaPreviewsInCapitalsAndConvertsOnOk) {
    CColumnFormulaDlg dlg;
    dlg.m_strCaption = QStringLiteral("B =");
    dlg.m_nFormulaColumn = 1;
    SetModalDialogHandler([](CDialog& d) {
        auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
        EXPECT_TRUE(f.m_checkFormulaColumn->isChecked());
        EXPECT_EQ(f.m_staticCaption->text(), QStringLiteral("B ="));
        f.m_editFormula->setText(QStringLiteral("sum(a)"));
        EXPECT_EQ(f.PreviewText(), QStringLiteral("B = SUM(A)"));
        // Editing the text sets m_bChanged.
        EXPECT_TRUE(f.m_bChanged);
        // Confirmed before the preview is drawn again.
        f.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // m_strFormula keeps the text exactly as typed, while m_strEvaluable holds the converted form
    // the grid fills from.
    EXPECT_EQ(dlg.m_strFormula, QStringLiteral("sum(a)"));
    // SUM is no function of the column formulas: S times U times M times A.
    EXPECT_EQ(dlg.m_strEvaluable, QStringLiteral("s*u*m*(a)"));
    EXPECT_EQ(dlg.m_nFormulaColumn, 1);
    // Function names in any case, products written out.
    const char* forms[][2] = {{"2a+rankA(a)", "2*a+(ranka(a))"},
                              {"2A+RANKA(A)", "2*a+(ranka(a))"},
                              {"sqrt(a)/2", "((sqrt(a))/(2))"},
                              {"randnormal(50,10,30)", "(randnormal(50,10,30))"}};
    // Each case shows one rule. "2a" becomes "2*a". Function names become small letters and each
    // call is wrapped in parentheses. A quotient is wrapped with its operands: "sqrt(a)/2" becomes
    // "((sqrt(a))/(2))".
    for (const auto& [typed, evaluable] : forms)
        EXPECT_EQ(CColumnFormulaDlg::EvaluableText(QString::fromLatin1(typed)),
                  QString::fromLatin1(evaluable));
}

TEST_F(StatColumnDialogs, ColumnFormulaRefusesWhatFormulasCannotReadAndStaysOpen) {
    MessageRecorder messages;
    CColumnFormulaDlg dlg;
    SetModalDialogHandler([](CDialog& d) {
        auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
        // Each rejected text yields one message that quotes the first character the formula cannot
        // read, and the dialog stays open.
        for (const char* text : {"a>b", "a+#"}) {
            f.m_editFormula->setText(QString::fromLatin1(text));
            f.OnOK();
            EXPECT_EQ(f.ModalResult(), -1) << text;
        }
        // The empty text brings no message, so only the two earlier messages are recorded.
        f.m_editFormula->setText(QString());
        f.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("The formula cannot be worked out: \">\" is not understood here."));
    EXPECT_EQ(messages.messages[1].text,
              QStringLiteral("The formula cannot be worked out: \"#\" is not understood here."));
    // An empty formula is taken: the grid then fills nothing.
    EXPECT_EQ(dlg.m_strEvaluable, QString());
}

// A spreadsheet user's "=2*B" is taken and hands back a formula that reads
// as 2*B.
TEST_F(StatColumnDialogs, ColumnFormulaTakesALeadingEquals) {
    // The two evaluable strings are not compared as text. Both are compiled, and the programs must
    // match code for code and value for value, so any difference the leading "=" leaves in the
    // string is allowed only if it compiles away.
    MessageRecorder messages;
    CColumnFormulaDlg dlg;
    SetModalDialogHandler([](CDialog& d) {
        auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
        f.m_editFormula->setText(QStringLiteral("=2*B"));
        f.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(messages.messages.empty());
    QvStatFormula typed, plain;
    typed.SetText(dlg.m_strEvaluable);
    plain.SetText(CColumnFormulaDlg::EvaluableText(QStringLiteral("2*B")));
    ASSERT_EQ(typed.Compile(), QvStatFormula::kRead) << dlg.m_strEvaluable.toStdString();
    ASSERT_EQ(plain.Compile(), QvStatFormula::kRead);
    // The loop stops after the first TokEnd in the plain program and never reads past kProgram
    // entries.
    for (int j = 1; j < QvStatFormula::kProgram; ++j) {
        ASSERT_EQ(typed.program[j].code, plain.program[j].code) << j;
        ASSERT_EQ(typed.program[j].value, plain.program[j].value) << j;
        if (plain.program[j].code == TokEnd)
            break;
    }
}

// Every word of the column formulas, typed in capitals or small letters,
// is read as that word and shown as one: never as a product of the columns
// its letters name.
TEST_F(StatColumnDialogs, EveryFormulaWordIsReadAsAWord) {
    // Every formula word is tried twice, as "WORD(A)" and "word(a)". The converted text is
    // tokenized, and it must contain the word's own token code.
    const QStringList words = QvStatFormula::FormulaWords();
    ASSERT_FALSE(words.isEmpty());
    for (const QString& word : words) {
        const int code = QvStatFormula::ClassifyToken(word);
        for (const QString& typed : {word + QStringLiteral("(A)"), word.toLower() + "(a)"}) {
            const QString evaluable = CColumnFormulaDlg::EvaluableText(typed);
            QvStatFormula formula;
            formula.SetText(evaluable);
            ASSERT_TRUE(formula.Tokenize()) << typed.toStdString();
            bool read = false, lettersAsColumns = false;
            for (int i = 1; i < QvStatFormula::kTokens && formula.tokens[i].code != TokEnd; ++i) {
                const int token = formula.tokens[i].code;
                read = read || token == code;
                // Column A is excluded from the check because it is the argument. Any token naming
                // columns B to Z could only come from the word's letters being read as a product
                // of columns.
                const int column = QvStatFormula::ColumnOf(token);
                lettersAsColumns = lettersAsColumns || (column > 0 && column < 26);
            }
            EXPECT_TRUE(read && !lettersAsColumns)
                << typed.toStdString() << " reads as " << evaluable.toStdString();

            // The preview draws no letter of the word as a column's capital.
            QvStatStr preview;
            // In the typeset preview, cells styled upperCase are the ones drawn as column
            // capitals. Both typings must give exactly "a", so the cell holds the small letter and
            // only the argument carries that style.
            CColumnFormulaDlg::Typeset(preview, typed);
            QString columns;
            for (int i = 0; i < preview.GetCellCount(); ++i)
                if (preview.GetCellStyle(i).upperCase)
                    columns += QChar(preview.GetCellChar(i));
            EXPECT_EQ(columns, QStringLiteral("a")) << typed.toStdString();
        }
    }
}

// Typed formulas with EXP and GINT: what the grid stores and what the fill
// gives, with columns E, X, P, G, I, N and T holding numbers that a product
// of them would show.  Values from Python: math.exp(1), math.exp(2),
// math.exp(3), 2 * math.exp(1); GINT(2.5) is 2 by hand.
TEST_F(StatColumnDialogs, TypedFunctionWordsFillTheirValues) {
    // first holds the expected values of rows 0 to 2, and filled is the expected count of rows
    // holding a value. The count is 3 when the formula reads column A, which holds three rows, and
    // 500 when the formula has no column in it.
    struct Case {
        const char* typed;
        const char* evaluable;
        std::vector<double> first; // rows 0 to 2
        int filled;                // rows with a value
    };
    const std::vector<double> e = {2.718281828459045, 7.38905609893065, 20.085536923187668};
    const Case cases[] = {
        {"EXP(A)", "(exp(a))", e, 3},
        {"exp(a)", "(exp(a))", e, 3},
        {"GINT(2.5)", "(gint(2.5))", {2, 2, 2}, 500},
        {"2*EXP(1)", "2*(exp(1))", std::vector<double>(3, 5.43656365691809), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString evaluable = CColumnFormulaDlg::EvaluableText(QString::fromLatin1(c.typed));
        EXPECT_EQ(evaluable, QString::fromLatin1(c.evaluable));
        auto data = std::make_unique<QvStatData>();
        // The columns named by the letters of EXP and GINT hold 1, 2 and 3, as A does. Read as a
        // product, EXP(A) would give E*X*P*A = 1 in row 0 instead of 2.718…, so a misreading
        // cannot pass.
        for (int col : {0, 4, 23, 15, 6, 8, 13, 19}) // A, E, X, P, G, I, N, T
            for (size_t row = 0; row < 3; ++row)
                data->columns[size_t(col)].SetCell(row, {double(row + 1), 1, {}});
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*data, 1, evaluable));
        const QvStatColumn& b = data->columns[1];
        for (size_t row = 0; row < 3; ++row)
            EXPECT_NEAR(b.Cell(row).value, c.first[row], 1e-12 * c.first[row]) << row;
        EXPECT_EQ(b.Stats().filledCount, c.filled);
        // The last filled row must repeat row 2's value. For EXP(A) that is row 2 itself, e^3. For
        // a constant formula it is row 499, holding the same constant.
        EXPECT_NEAR(b.Cell(size_t(c.filled - 1)).value, c.first[2], 1e-12 * c.first[2]);
    }
    // A saved GINT(B) column keeps the word.
    EXPECT_EQ(CColumnFormulaDlg::EvaluableText(QStringLiteral("GINT(B)")),
              QStringLiteral("(gint(b))"));
}

// A middle dot pasted into a column formula is a product sign, as in a
// function's box: A·2 fills twice A, where the dot was taken for a decimal
// point and A·2 read A^.2.  Between two digits it is the decimal point.
// By hand, with A holding 1, 2 and 3.
TEST_F(StatColumnDialogs, APastedDotFillsAProduct) {
    const struct {
        const char* typed;
        double first[3];
    } cases[] = {
        {"A·2", {2, 4, 6}},
        {"A·A", {1, 4, 9}},
        {"(A+1)·(A-1)", {0, 3, 8}},
        {"2·5A", {2.5, 5, 7.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A holds 1, 2 and 3. For example, (A+1)·(A-1) gives 2·0, 3·1 and 4·2, that is 0, 3 and 8,
        // and 2·5A reads as 2.5 times A.
        auto data = std::make_unique<QvStatData>();
        for (size_t row = 0; row < 3; ++row)
            data->columns[0].SetCell(row, {double(row + 1), 1, {}});
        // The literals are UTF-8 source text. Reading them as Latin-1 would split the dot into two
        // characters.
        const QString evaluable = CColumnFormulaDlg::EvaluableText(QString::fromUtf8(c.typed));
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*data, 1, evaluable)) << evaluable.toStdString();
        for (size_t row = 0; row < 3; ++row)
            EXPECT_EQ(data->columns[1].Cell(row).value, c.first[row]) << row;
    }
}

// The generators typed are taken and fill as the Time Series and Bivariate
// buttons' formulas do, draw for draw.
TEST_F(StatColumnDialogs, TypedGeneratorsAreTakenAndFillTheirRows) {
    // Column indices count from 0, so V is 21. BIDATAGEN's first argument V names the column that
    // receives y, so that case must fill V as well as A.
    constexpr int A = 0, V = 21;
    struct Case {
        const char* typed;
        const char* button; // the formula the button fills
        int rows;
        bool yInV;
    } const cases[] = {
        {"TSDGEN(4,10,2,0,1,0,0,0,20)", "tsdgen(4,10,2,0,1,0,0,0,20)", 20, false},
        {"BIDATAGEN(V,0,50,1,1,0,1,0.9,30)", "bidatagen(V,0,50,1,1,0,1,0.9,30)", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageRecorder messages;
        CColumnFormulaDlg dlg;
        SetModalDialogHandler([&c](CDialog& d) {
            auto& f = dynamic_cast<CColumnFormulaDlg&>(d);
            f.m_editFormula->setText(QString::fromLatin1(c.typed));
            f.OnOK();
        });
        const int result = dlg.DoModal();
        // When a message appears, its text is printed so the failure shows why OK was refused.
        EXPECT_TRUE(messages.messages.empty())
            << (messages.messages.empty() ? "" : messages.messages[0].text.toStdString());
        ASSERT_EQ(result, IDOK);

        auto typed = std::make_unique<QvStatData>();
        auto button = std::make_unique<QvStatData>();
        // Reseeding with the same value before each fill makes the typed formula and the button's
        // formula consume the same random sequence. Without it, the second fill would draw
        // different numbers and the rows would not match.
        CrtSrand(99);
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*typed, A, dlg.m_strEvaluable));
        CrtSrand(99);
        ASSERT_TRUE(QvStatGridSheet::FillColumn(*button, A, QString::fromLatin1(c.button)));
        EXPECT_EQ(typed->columns[A].Stats().filledCount, c.rows);
        EXPECT_EQ(typed->columns[V].Stats().filledCount, c.yInV ? c.rows : 0);
        for (int col : {A, V})
            for (size_t row = 0; row < 500; ++row)
                ASSERT_EQ(typed->columns[size_t(col)].Cell(row).value,
                          button->columns[size_t(col)].Cell(row).value)
                    << col << " " << row;
    }
}

// The stored title is shown in the edit box on opening, and the edited text is written back to
// m_strTitle on OK.
TEST_F(StatColumnDialogs, ColumnTitleEditsTheName) {
    CColumnTitleDlg dlg;
    dlg.m_strTitle = QStringLiteral("Height");
    SetModalDialogHandler([](CDialog& d) {
        auto& t = dynamic_cast<CColumnTitleDlg&>(d);
        EXPECT_EQ(t.m_editTitle->text(), QStringLiteral("Height"));
        t.m_editTitle->setText(QStringLiteral("Weight"));
        t.OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strTitle, QStringLiteral("Weight"));
}

// OnInitDialog is called directly, without DoModal, to build the controls so they can be drawn.
// InkIn must find more than 100 on the preview control, which shows the typeset formula was
// actually drawn there.
TEST_F(StatColumnDialogs, DialogsDrawTheirControlsAndThePreview) {
    CColumnFormulaDlg formula;
    formula.m_strCaption = QStringLiteral("B =");
    formula.OnInitDialog();
    formula.m_editFormula->setText(QStringLiteral("sqrt(a)/2+rankd(c)"));
    const QImage picture = Picture(formula, QStringLiteral("column_formula"));
    EXPECT_GT(InkIn(picture, formula.m_preview, &formula), 100);

    CColumnTitleDlg title;
    title.m_strTitle = QStringLiteral("Height");
    title.OnInitDialog();
    EXPECT_FALSE(Picture(title, QStringLiteral("column_title")).isNull());

    CBivariateDataDlg bivariate;
    // Model 2 is Quadratic, so the C box must already be enabled straight after initialisation.
    bivariate.m_nModel = 2;
    bivariate.OnInitDialog();
    const QImage bi = Picture(bivariate, QStringLiteral("bivariate_data"));
    EXPECT_GT(InkIn(bi, bivariate.m_comboRegression, &bivariate), 50);
    EXPECT_TRUE(bivariate.m_editC->isEnabled());
}

} // namespace
