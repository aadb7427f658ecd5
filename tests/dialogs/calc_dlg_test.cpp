// "Calculate Derivative" and "Calculate Integral": which functions they
// offer, the labels they build and the points and limits they refuse.
#include "common/test_support.h"
#include "dialogs/calc_dlg.h"
#include "graph_dialog_test_support.h"
#include "property_dialog_test_support.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/fixed_canvas.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class CalcDialogsTest : public PropertyDialogTest {
protected:
    // A graph whose function slots hold the typed texts, compiled as the
    // Edit Functions dialog leaves them.
    static QvGraphData Graph(std::initializer_list<const char*> typed) {
        QvGraphData data;
        int i = 0;
        for (const char* text : typed) {
            QvFunctionStr f;
            f.SetText(QString::fromLatin1(text));
            data.functions[i].caption = QString::fromLatin1(text);
            data.functions[i].expression = f.ToFunctionText();
            ++i;
        }
        return data;
    }

    template <class Dialog, class Record>
    static bool Run(bool (*run)(const QvGraphData&, Record&), const QvGraphData& data,
                    Record& record, const std::function<void(Dialog&)>& drive) {
        SetModalDialogHandler([&](CDialog& dialog) { drive(dynamic_cast<Dialog&>(dialog)); });
        const bool ok = run(data, record);
        SetModalDialogHandler({});
        return ok;
    }
};

TEST_F(CalcDialogsTest, OnlyTypedFunctionsOfXAreOffered) {
    const QvGraphData data =
        Graph({"x=y^2", "y = x^2", "", "r=2q", "x=cos(t);y=sin(t)", "F(X)=x^3", "x^2+1"});
    QvDerivativeRecord derivative;
    Run<CCalcDerivativeDlg>(RunDerivativeDialog, data, derivative, [](CCalcDerivativeDlg& d) {
        EXPECT_EQ(ItemTexts(d.m_comboFunction), QStringList({"y = x^2", "F(X)=x^3", "x^2+1"}));
        EXPECT_EQ(d.m_map, QList<int>({1, 5, 6}));
        EXPECT_EQ(d.m_comboFunction->currentIndex(), 0);
        EXPECT_EQ(d.m_nFunction, 1);
        EXPECT_EQ(d.m_editPoint->text(), u"0");
        d.m_comboFunction->setCurrentIndex(2);
        EXPECT_EQ(d.m_nFunction, 6);
        d.OnCancel();
    });
    QvIntegralRecord integral;
    Run<CCalcIntegralDlg>(RunIntegralDialog, data, integral, [](CCalcIntegralDlg& d) {
        EXPECT_EQ(ItemTexts(d.m_comboFirst), QStringList({"y = x^2", "F(X)=x^3", "x^2+1"}));
        EXPECT_EQ(ItemTexts(d.m_comboSecond),
                  QStringList({"x Axis", "y = x^2", "F(X)=x^3", "x^2+1"}));
        EXPECT_EQ(d.m_comboSecond->currentIndex(), 0);
        EXPECT_EQ(d.m_nFirst, 1);
        EXPECT_EQ(d.m_nSecond, -1);
        EXPECT_EQ(d.m_editFrom->text(), u"0");
        EXPECT_EQ(d.m_editTo->text(), u"1");
        d.m_comboSecond->setCurrentIndex(3);
        EXPECT_EQ(d.m_nSecond, 6);
        d.m_comboSecond->setCurrentIndex(0);
        EXPECT_EQ(d.m_nSecond, -1);
        d.OnCancel();
    });
    EXPECT_EQ(SuitableFunctions(Graph({"x=2", "", "r=q"})), QList<int>());
}

TEST_F(CalcDialogsTest, DerivativeLabels) {
    struct Case {
        const char* entry;
        const char* point;
        const char* label;
    } cases[] = {
        {"y = x^2", "3", "d/dx  x^2 ( at x = 3 )"},
        {"F(X)=x^2", "1", "d/dx  x^2 ( at x = 1 )"},
        {"x^2+1", "0", "d/dx  x^2+1 ( at x = 0 )"},
        {"f (x) =  sin x", "pi/2", "d/dx  sin x ( at x = pi/2 )"},
    };
    for (const Case& c : cases) {
        QvDerivativeRecord record;
        EXPECT_TRUE(Run<CCalcDerivativeDlg>(
            RunDerivativeDialog, Graph({"x=1", c.entry}), record, [&](CCalcDerivativeDlg& d) {
                d.m_editPoint->setText(QString::fromLatin1(c.point));
                EXPECT_EQ(d.m_strLabel, QString::fromLatin1(c.label));
                d.OnOK();
            }));
        EXPECT_EQ(record.labelText, QString::fromLatin1(c.label)) << c.entry;
        EXPECT_EQ(record.xText, QString::fromLatin1(c.point));
        EXPECT_EQ(record.function, 1);
    }
}

TEST_F(CalcDialogsTest, IntegralLabels) {
    const QvGraphData data = Graph({"y=x^2", "x=3", "y=x"});
    struct Case {
        const char* from;
        const char* to;
        int second; // position in the second list
        const char* label;
        int functionB;
    } cases[] = {
        {"0", "1", 0, "int(0,1) x^2 dx", -1},
        {"0", "2", 2, "int(0,2) x^2- [x] dx", 2},
    };
    for (const Case& c : cases) {
        QvIntegralRecord record;
        EXPECT_TRUE(
            Run<CCalcIntegralDlg>(RunIntegralDialog, data, record, [&](CCalcIntegralDlg& d) {
                d.m_editFrom->setText(QString::fromLatin1(c.from));
                d.m_editTo->setText(QString::fromLatin1(c.to));
                d.m_comboSecond->setCurrentIndex(c.second);
                d.OnOK();
            }));
        EXPECT_EQ(record.labelText, QString::fromLatin1(c.label));
        EXPECT_EQ(record.functionA, 0);
        EXPECT_EQ(record.functionB, c.functionB);
        EXPECT_EQ(record.lowerText, QString::fromLatin1(c.from));
        EXPECT_EQ(record.upperText, QString::fromLatin1(c.to));
    }
}

// An integral's label shows its limits as typed under either decimal mark:
// under the comma they are parted by ';', so that their commas stay
// decimal marks, and the label is typeset as the same one under the point,
// mark for mark.  Under the point it is what it always was.
TEST_F(CalcDialogsTest, IntegralLimitsShowWholeUnderEitherMark) {
    struct Case {
        char mark;
        const char *function, *from, *to, *label;
    } cases[] = {
        {'.', "y=0.5x^2-1.5", "-1.5", "1.5", "int(-1.5,1.5) 0.5x^2-1.5 dx"},
        {',', "y=0,5x^2-1,5", "-1,5", "1,5", "int(-1,5;1,5) 0,5x^2-1,5 dx"},
        {'.', "y=x-0.5", "-1.5", "pi/2", "int(-1.5,pi/2) x-0.5 dx"},
        {',', "y=x-0,5", "-1,5", "pi/2", "int(-1,5;pi/2) x-0,5 dx"},
        {',', "y=x-0,5", "0", "2", "int(0;2) x-0,5 dx"},
        // The other mark typed shows in the user's.
        {',', "y=0,5x^2-1,5", "-1.5", "1,5", "int(-1,5;1,5) 0,5x^2-1,5 dx"},
        {'.', "y=x-0.5", "-1,5", "1/2,5", "int(-1.5,1/2.5) x-0.5 dx"},
    };
    // What the typesetter draws of a label: each cell with its place and
    // size, the comma written as the point; and the limits it reads, the
    // cells at the script size right after the sign, below and above.
    struct Drawn {
        QStringList cells;
        QString lower, upper;
    };
    auto drawn = [](const QString& label) {
        FixedCanvas canvas;
        QvEquation eq;
        eq.SetText(label, &TheEquationOptions());
        QvLogFont font;
        font.m_logFont.lfHeight = 60;
        font.m_drawHeight = 60;
        eq.Draw(canvas, TA_BASELINE, 500, 1000, nullptr, &font);
        Drawn d;
        bool limits = false;
        for (const InkText& t : canvas.texts) {
            const QString text = QString(t.text).replace(u',', u'.');
            d.cells << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(text)
                           .arg(t.x)
                           .arg(t.y)
                           .arg(t.height)
                           .arg(t.symbol);
            if (limits && t.height != 40)
                limits = false;
            if (limits)
                (t.y > 1000 ? d.lower : d.upper) += text;
            limits = limits || (t.symbol && t.height == 120);
        }
        return d;
    };
    Drawn labels[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        const LocaleDecimalMark mark(c.mark);
        QvIntegralRecord record;
        EXPECT_TRUE(Run<CCalcIntegralDlg>(RunIntegralDialog, Graph({c.function}), record,
                                          [&](CCalcIntegralDlg& d) {
                                              d.m_editFrom->setText(QString::fromLatin1(c.from));
                                              d.m_editTo->setText(QString::fromLatin1(c.to));
                                              d.OnOK();
                                          }));
        EXPECT_EQ(record.labelText, QString::fromLatin1(c.label));
        EXPECT_EQ(record.lowerText, QString::fromLatin1(c.from));
        EXPECT_EQ(record.upperText, QString::fromLatin1(c.to));
        labels[i] = drawn(record.labelText);
    }
    // "-1.5" below the sign with the en dash, "1.5" above; the same under
    // the comma, cell for cell.
    EXPECT_EQ(labels[0].lower, QStringLiteral("\u20131.5"));
    EXPECT_EQ(labels[0].upper, QStringLiteral("1.5"));
    EXPECT_EQ(labels[2].upper, QStringLiteral("p/2"));
    EXPECT_EQ(labels[1].cells, labels[0].cells);
    EXPECT_EQ(labels[3].cells, labels[2].cells);
    EXPECT_EQ(labels[5].cells, labels[0].cells);
    EXPECT_EQ(labels[4].lower, u"0");
    EXPECT_EQ(labels[4].upper, u"2");
    EXPECT_EQ(labels[6].upper, u"1/2.5");
    // A drawing keeps its label's text, not the mark: made under one mark
    // and opened under the other, the limits still show whole, as typed.
    for (const char mark : {'.', ','}) {
        const LocaleDecimalMark user(mark);
        const Drawn other =
            drawn(QString::fromLatin1(mark == '.' ? cases[1].label : cases[0].label));
        EXPECT_EQ(other.lower, QStringLiteral("\u20131.5")) << mark;
        EXPECT_EQ(other.upper, QStringLiteral("1.5")) << mark;
    }
}

// A label names a function as it was typed: for one typed under the other
// mark it is written in that mark, whichever the limits or the point were
// typed with.  The point is written in the label's mark as the limits are.
TEST_F(CalcDialogsTest, LabelsAreWrittenInTheMarkOfTheirFunction) {
    struct Case {
        char made, user;
        const char *typed, *low, *high, *integral, *slope;
    } cases[] = {
        {',', '.', "y=0,5x^2-1,5", "-1.5", "1,5", "int(-1,5;1,5) 0,5x^2-1,5 dx",
         "d/dx  0,5x^2-1,5 ( at x = -1,5 )"},
        {'.', ',', "y=0.5x^2-1.5", "-1,5", "1.5", "int(-1.5,1.5) 0.5x^2-1.5 dx",
         "d/dx  0.5x^2-1.5 ( at x = -1.5 )"},
        {'.', '.', "y=0.5x^2-1.5", "-1,5", "1.5", "int(-1.5,1.5) 0.5x^2-1.5 dx",
         "d/dx  0.5x^2-1.5 ( at x = -1.5 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.integral);
        QvGraphData data;
        {
            const LocaleDecimalMark made(c.made);
            data = Graph({c.typed});
        }
        const LocaleDecimalMark user(c.user);
        QvIntegralRecord integral;
        EXPECT_TRUE(
            Run<CCalcIntegralDlg>(RunIntegralDialog, data, integral, [&](CCalcIntegralDlg& d) {
                d.m_editFrom->setText(QString::fromLatin1(c.low));
                d.m_editTo->setText(QString::fromLatin1(c.high));
                d.OnOK();
            }));
        EXPECT_EQ(integral.labelText, QString::fromLatin1(c.integral));
        EXPECT_EQ(integral.lowerText, QString::fromLatin1(c.low));
        QvDerivativeRecord slope;
        EXPECT_TRUE(
            Run<CCalcDerivativeDlg>(RunDerivativeDialog, data, slope, [&](CCalcDerivativeDlg& d) {
                d.m_editPoint->setText(QString::fromLatin1(c.low));
                d.OnOK();
            }));
        EXPECT_EQ(slope.labelText, QString::fromLatin1(c.slope));
        EXPECT_EQ(slope.xText, QString::fromLatin1(c.low));
    }
}

TEST_F(CalcDialogsTest, PointsAndLimitsMustReadAsNumbers) {
    MessageRecorder recorder;
    const QvGraphData data = Graph({"y=x^2"});
    struct Case {
        const char* typed;
        const char* kept; // null: refused
    } cases[] = {
        {"", nullptr},
        {"abc", nullptr},
        {"1e5", nullptr},
        {"2/0", nullptr},
        {"pi/ 2", nullptr},
        {"-", nullptr},
        {"x", nullptr},
        {"-2.5", "-2.5"},
        {" pi/2 ", "pi/2"},
        {"3e", "3e"},
        {"1,5", "1,5"},
        {"-2PI/3", "-2PI/3"},
        // Taken as the graph reads them: +pi is pi, 1/2,5 is 0.4.
        {"+pi", "+pi"},
        {"+e", "+e"},
        {"1/2,5", "1/2,5"},
        {"10^3", nullptr},
        {"sqrt(4)", nullptr},
        {"2*3", nullptr},
    };
    for (const Case& c : cases) {
        recorder.messages.clear();
        QvDerivativeRecord derivative;
        const bool ok = Run<CCalcDerivativeDlg>(
            RunDerivativeDialog, data, derivative, [&](CCalcDerivativeDlg& d) {
                d.m_editPoint->setText(QString::fromLatin1(c.typed));
                d.OnOK();
            });
        EXPECT_EQ(ok, c.kept != nullptr) << c.typed;
        if (c.kept) {
            EXPECT_EQ(derivative.xText, QString::fromLatin1(c.kept));
            EXPECT_TRUE(recorder.messages.empty());
        } else {
            ASSERT_EQ(recorder.messages.size(), 1u) << c.typed;
            EXPECT_EQ(recorder.messages[0].text,
                      u"The point must be a number, such as 2, -0.5 or pi/2.");
        }
        QvIntegralRecord integral;
        EXPECT_EQ(Run<CCalcIntegralDlg>(RunIntegralDialog, data, integral,
                                        [&](CCalcIntegralDlg& d) {
                                            d.m_editTo->setText(QString::fromLatin1(c.typed));
                                            d.OnOK();
                                        }),
                  c.kept != nullptr)
            << c.typed;
    }
    // Refused, the dialog stays open for the user to mend it.
    QvIntegralRecord integral;
    EXPECT_TRUE(Run<CCalcIntegralDlg>(RunIntegralDialog, data, integral, [&](CCalcIntegralDlg& d) {
        d.m_editFrom->clear();
        d.OnOK();
        EXPECT_EQ(d.ModalResult(), -1);
        EXPECT_EQ(recorder.messages.back().text,
                  u"Both limits must be numbers, such as 0, 2.5 or pi/2.");
        d.m_editFrom->setText(QStringLiteral("-1"));
        d.OnOK();
    }));
    EXPECT_EQ(integral.lowerText, u"-1");
    EXPECT_EQ(integral.labelText, u"int(-1,1) x^2 dx");
}

TEST_F(CalcDialogsTest, PreviewsShowTheLabels) {
    const QvGraphData data = Graph({"y=x^2+1", "y=x"});
    QvDerivativeRecord derivative;
    Run<CCalcDerivativeDlg>(RunDerivativeDialog, data, derivative, [](CCalcDerivativeDlg& d) {
        d.m_editPoint->setText(QStringLiteral("2"));
        EXPECT_GT(InkIn(Picture(d, QStringLiteral("calculate_derivative")), d.m_preview, &d), 50);
        d.OnCancel();
    });
    QvIntegralRecord integral;
    Run<CCalcIntegralDlg>(RunIntegralDialog, data, integral, [](CCalcIntegralDlg& d) {
        d.m_comboSecond->setCurrentIndex(2);
        EXPECT_GT(InkIn(Picture(d, QStringLiteral("calculate_integral")), d.m_preview, &d), 50);
        d.OnCancel();
    });
}

// The integral's preview sets the d of dx as a word, as the report line
// does, whatever small letters the user makes vectors.
TEST_F(CalcDialogsTest, ThePreviewSetsTheLabelsOwnWordsAsWords) {
    const QvGraphData data = Graph({"y=x^2+1"});
    auto preview = [&](const char* vectors) {
        const VectorLetters chosen(vectors);
        QImage shown;
        QvIntegralRecord integral;
        Run<CCalcIntegralDlg>(RunIntegralDialog, data, integral, [&](CCalcIntegralDlg& d) {
            const QImage picture = Picture(d, QStringLiteral("calculate_integral"));
            shown = picture.copy(QRect(d.m_preview->mapTo(&d, QPoint(0, 0)), d.m_preview->size()));
            d.OnCancel();
        });
        return shown;
    };
    EXPECT_EQ(preview("d"), preview(""));
}

} // namespace
