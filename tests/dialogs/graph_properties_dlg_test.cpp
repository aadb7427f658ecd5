// "Graph Properties" driven through the modal seam: the function box, the
// origin bars, new ticks for a typed maximum, Auto Scale, the tools and
// fonts, and Set as Default.
#include "common/test_support.h"
#include "dialogs/calc_dlg.h"
#include "dialogs/edit_functions_dlg.h"
#include "dialogs/font_color_dlg.h"
#include "dialogs/graph_axes_dlg.h"
#include "dialogs/graph_properties_dlg.h"
#include "graph_dialog_test_support.h"
#include "graphs/fig_graph.h"
#include "graphs/function.h"
#include "graphs/graph.h"
#include "platform/dc.h"
#include "property_dialog_test_support.h"
#include "settings/step_tables.h"
#include "text/number_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class GraphPropertiesDlgTest : public PropertyDialogTest {
protected:
    // Both axes from -10 to 10 in steps of 1 (major 2), the origin in the
    // middle; two functions.
    static QvGraphData Graph() {
        QvGraphData d;
        d.xMaxShowS = d.yMaxShowS = QStringLiteral("10");
        d.xMinShowS = d.yMinShowS = QStringLiteral("-10");
        d.xMajorS = d.yMajorS = QStringLiteral("2");
        d.xMinorS = d.yMinorS = QStringLiteral("1");
        d.AutoScale = 0;
        d.AngleType = 0;
        d.forceMarks = 0;
        for (QvGraphDataFunction& f : d.functions) {
            f.caption.clear();
            f.expression.clear();
            f.dirty = 0;
        }
        d.functions[0].caption = d.functions[0].expression = QStringLiteral("Y=X");
        d.functions[1].caption = QStringLiteral("Y=X^2");
        d.functions[1].expression = QStringLiteral("Y=X^2");
        return d;
    }

    // Runs the dialog on `data` with `drive` as the user; other dialogs it
    // opens go to `other`.  Returns how it ended.
    static int Run(QvGraphData& data, const std::function<void(CGraphPropertiesDlg&)>& drive,
                   const std::function<void(CDialog&)>& other = {}) {
        SetModalDialogHandler([&](CDialog& dialog) {
            if (auto* d = dynamic_cast<CGraphPropertiesDlg*>(&dialog))
                drive(*d);
            else if (other)
                other(dialog);
        });
        const int end = RunGraphPropertiesDialog(data);
        SetModalDialogHandler({});
        return end;
    }

    // The user types `text` into the box in place of what it held and leaves it.
    static void TypeMax(QLineEdit* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    }
};

// A function a drawing made under the comma holds is previewed under the
// point as under the comma, and so is the line edited, which only the comma
// still reads whole.
TEST_F(GraphPropertiesDlgTest, ThePreviewShowsAStoredFunctionAsItWasMade) {
    QvGraphData data = Graph();
    data.functions[0].caption = QStringLiteral("y=0,5x^2-1,5");
    data.functions[0].expression = QStringLiteral("y=0,5*x^2-1,5");
    QImage shown[3]; // under the comma, under the point, edited under the point
    for (const char mark : {',', '.'}) {
        const LocaleDecimalMark user(mark);
        Run(data, [&](CGraphPropertiesDlg& d) {
            auto preview = [&] {
                const QImage picture = Picture(d, QStringLiteral("graph_properties"));
                const QWidget* p = d.m_previewFunction;
                return picture.copy(QRect(p->mapTo(&d, QPoint(0, 0)), p->size()));
            };
            shown[mark == '.'] = preview();
            if (mark == '.') {
                d.m_editFunctions->setPlainText(QStringLiteral("y=0,5x^2-1,5 \nY=X^2"));
                shown[2] = preview();
            }
            d.OnCancel();
        });
    }
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2], shown[0]);
}

TEST_F(GraphPropertiesDlgTest, TheBoxSplitsIntoTheTenFunctions) {
    // Fewer than ten lines, exactly as the box holds them.
    auto two = SplitFunctionBox(QStringLiteral("Y=X^2\r\nY=2X"));
    EXPECT_EQ(two[0], u"Y=X^2");
    EXPECT_EQ(two[1], u"Y=2X");
    for (int i = 2; i < 10; ++i)
        EXPECT_TRUE(two[size_t(i)].isEmpty()) << i;

    // Twelve lines: the tenth function keeps lines 10 to 12, breaks and all.
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("Y=%1X").arg(i);
    auto twelve = SplitFunctionBox(lines.join(kCrLf));
    EXPECT_EQ(twelve[8], u"Y=9X");
    EXPECT_EQ(twelve[9], QStringLiteral("Y=10X\r\nY=11X\r\nY=12X"));

    // Through the dialog: what the user types reaches the ten functions.
    QvGraphData data = Graph();
    EXPECT_EQ(Run(data,
                  [&](CGraphPropertiesDlg& d) {
                      EXPECT_EQ(d.m_editFunctions->toPlainText(),
                                QStringLiteral("Y=X\nY=X^2\n\n\n\n\n\n\n\n"));
                      d.m_editFunctions->setPlainText(QStringLiteral("Y=X^2\nY=2X"));
                      d.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(data.functions[0].caption, u"Y=X^2");
    EXPECT_EQ(data.functions[1].caption, u"Y=2X");
    EXPECT_EQ(data.functions[1].expression, u"Y=2*X");
    for (int i = 2; i < 10; ++i)
        EXPECT_TRUE(data.functions[i].caption.isEmpty()) << i;
    for (const QvGraphDataFunction& f : data.functions)
        EXPECT_EQ(f.dirty, 1);

    // The graph would draw the tenth line alone: the box is refused and
    // stays as typed.
    MessageRecorder recorder;
    EXPECT_EQ(Run(data,
                  [&](CGraphPropertiesDlg& d) {
                      d.m_editFunctions->setPlainText(lines.join(u'\n'));
                      d.OnOK();
                      EXPECT_EQ(d.ModalResult(), -1);
                      EXPECT_EQ(d.m_editFunctions->toPlainText(), lines.join(u'\n'));
                      d.OnCancel();
                  }),
              IDCANCEL);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, u"Function 10 runs over more than one line. The graph "
                                         u"holds ten functions, one a line.");
    // A drawing that holds them opens with all twelve lines in the box.
    for (int i = 0; i < 10; ++i)
        data.functions[i].caption = twelve[size_t(i)];
    Run(data, [&](CGraphPropertiesDlg& d) {
        EXPECT_EQ(d.m_editFunctions->toPlainText(), lines.join(u'\n'));
        d.OnCancel();
    });
}

TEST_F(GraphPropertiesDlgTest, EnterBetweenFunctionsTypesTheNextFunction) {
    // The box opens as ten lines, so each Enter makes one past the tenth.
    struct Case {
        const char* name;
        int emptyFunctions; // the graph's functions before: none, or Y=X and Y=X^2
        int line;           // the caret goes to the end of this line
        std::vector<const char*> typed;
        std::vector<const char*> functions;
    } cases[] = {
        {"a new graph", 0, 0, {"y=sin x", "y=cos x"}, {"y=sin x", "y=cos x"}},
        {"three", 0, 0, {"y=x", "y=2x", "y=3x"}, {"y=x", "y=2x", "y=3x"}},
        {"after two", 2, 1, {"", "y=3x"}, {"Y=X", "Y=X^2", "y=3x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvGraphData data = Graph();
        if (c.emptyFunctions == 0)
            data.functions[0].caption = data.functions[1].caption = QString();
        MessageRecorder recorder;
        EXPECT_EQ(Run(data,
                      [&](CGraphPropertiesDlg& d) {
                          QTextCursor cursor(
                              d.m_editFunctions->document()->findBlockByNumber(c.line));
                          cursor.movePosition(QTextCursor::EndOfBlock);
                          d.m_editFunctions->setTextCursor(cursor);
                          for (size_t i = 0; i < c.typed.size(); ++i) {
                              if (i > 0)
                                  QTest::keyClick(d.m_editFunctions, Qt::Key_Return);
                              QTest::keyClicks(d.m_editFunctions, QString::fromLatin1(c.typed[i]));
                          }
                          d.OnOK();
                      }),
                  IDOK);
        EXPECT_TRUE(recorder.messages.empty());
        for (size_t i = 0; i < 10; ++i) {
            const QString expected =
                i < c.functions.size() ? QString::fromLatin1(c.functions[i]) : QString();
            EXPECT_EQ(data.functions[i].caption, expected) << i;
        }
    }

    // Lines past the tenth that hold nothing, or blanks only, are no part
    // of the tenth function; a blank tenth line gives way to one after it.
    QStringList nine;
    for (int i = 1; i <= 9; ++i)
        nine << QStringLiteral("Y=%1X").arg(i);
    const QString head = nine.join(kCrLf) + kCrLf;
    EXPECT_EQ(SplitFunctionBox(head + QStringLiteral("Y=10X\r\n\r\n  \r\n"))[9], u"Y=10X");
    EXPECT_EQ(SplitFunctionBox(head + QStringLiteral("\r\n\r\nY=10X\r\n"))[9], u"Y=10X");
    EXPECT_EQ(SplitFunctionBox(head + QStringLiteral("\r\n"))[9], u"");
    // Two functions there still run over two lines.
    EXPECT_EQ(SplitFunctionBox(head + QStringLiteral("Y=10X\r\n\r\nY=11X"))[9],
              QStringLiteral("Y=10X\r\nY=11X"));
}

TEST_F(GraphPropertiesDlgTest, TheCaretLineIsShownTypesetAtOnce) {
    QvGraphData data = Graph();
    data.functions[2].caption = QStringLiteral("Y=SQRT(X)/(X^2+1)");
    Run(data, [&](CGraphPropertiesDlg& d) {
        EXPECT_EQ(d.CurrentFunction(), 0);
        const int first =
            InkIn(Picture(d, QStringLiteral("graph_properties")), d.m_previewFunction, &d);
        EXPECT_GT(first, 20);
        // The caret moves to the third line; nothing is typed.
        QTextCursor cursor(d.m_editFunctions->document()->findBlockByNumber(2));
        d.m_editFunctions->setTextCursor(cursor);
        EXPECT_EQ(d.CurrentFunction(), 2);
        const int third =
            InkIn(Picture(d, QStringLiteral("graph_properties_line3")), d.m_previewFunction, &d);
        EXPECT_GT(third, first + 20);
        // An empty line shows nothing.
        d.m_editFunctions->setTextCursor(
            QTextCursor(d.m_editFunctions->document()->findBlockByNumber(5)));
        EXPECT_EQ(
            InkIn(Picture(d, QStringLiteral("graph_properties_empty")), d.m_previewFunction, &d),
            0);
        d.OnCancel();
    });
}

TEST_F(GraphPropertiesDlgTest, ATypedMaximumChoosesStepsAndKeepsTheOrigin) {
    struct Case {
        const char* max;
        const char* major;
        const char* minor;
        const char* min;
    } cases[] = {
        // Origin in the middle: the range is 20, the target 20/12; 2 is the
        // first 1-2-5 step above it from the third entry on.
        {"10", "2", "0.5", "-10"},
        {"2pi", "pi/2", "pi/4", "-2pi"}, // radians: target pi/3 is no step above itself
        {"360", "90", "45", "-360"},     // degrees: target 60
        {"7", "2", "0.5", "-7"},
    };
    for (const Case& c : cases) {
        QvGraphData data = Graph();
        EXPECT_EQ(Run(data,
                      [&](CGraphPropertiesDlg& d) {
                          EXPECT_DOUBLE_EQ(d.m_xOriginFraction, 0.5);
                          TypeMax(d.m_editXMax, QString::fromLatin1(c.max));
                          d.OnOK();
                      }),
                  IDOK);
        EXPECT_EQ(data.xMaxShowS, QString::fromLatin1(c.max));
        EXPECT_EQ(data.xMajorS, QString::fromLatin1(c.major)) << c.max;
        EXPECT_EQ(data.xMinorS, QString::fromLatin1(c.minor)) << c.max;
        EXPECT_EQ(data.xMinShowS, QString::fromLatin1(c.min)) << c.max;
        EXPECT_EQ(data.yMajorS, u"2"); // the other axis as it was
    }
    EXPECT_NE(std::find(RadianStepTexts, RadianStepTexts + kAngleStepCount, u"pi/2"),
              RadianStepTexts + kAngleStepCount);
    EXPECT_NE(std::find(DegreeStepTexts, DegreeStepTexts + kAngleStepCount, u"90"),
              DegreeStepTexts + kAngleStepCount);

    // The origin a quarter in from the right: the range is four times the maximum.
    QvGraphData data = Graph();
    data.yMaxShowS = QStringLiteral("5");
    data.yMinShowS = QStringLiteral("-15");
    Run(data, [&](CGraphPropertiesDlg& d) {
        EXPECT_DOUBLE_EQ(d.m_yOriginFraction, 0.25);
        TypeMax(d.m_editYMax, QStringLiteral("3"));
        d.OnOK();
    });
    // Minimum 3 - 3/0.25 = -9; target 12/12 = 1, which is no step above itself.
    EXPECT_EQ(data.yMajorS, u"2");
    EXPECT_EQ(data.yMinorS, u"0.5");
    EXPECT_EQ(data.yMinShowS, u"-9");
}

// The steps chosen for a typed maximum, and the bars' shifts by them, come
// out in the user's decimal mark and work under either.  By hand: x Max
// 3.5 with the origin in the middle gives the minimum -3.5 and the target
// 7/12; the first 1-2-5 step above it from the third entry on is 1, the
// minor step 0.2, and 17 of those (17 * 0.2 = 3.4) fit in 3.5.  One step
// of the x bar to the right moves both ends down by 0.2.
TEST_F(GraphPropertiesDlgTest, TypedMaximumStepsAndShiftsUnderEitherMark) {
    struct Case {
        char mark;
        const char *max, *major, *minor, *min, *shiftedMax, *shiftedMin;
    } cases[] = {
        {'.', "3.5", "1", "0.2", "-3.4", "3.3", "-3.6"},
        {',', "3,5", "1", "0,2", "-3,4", "3,3", "-3,6"},
        // The other mark typed: read alike, the boxes written in the user's.
        {',', "3.5", "1", "0,2", "-3,4", "3,3", "-3,6"},
        {',', "10", "2", "0,5", "-10", "9,5", "-10,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        const LocaleDecimalMark mark(c.mark);
        QvGraphData data = Graph();
        MessageRecorder recorder;
        EXPECT_EQ(Run(data,
                      [&](CGraphPropertiesDlg& d) {
                          TypeMax(d.m_editXMax, QString::fromLatin1(c.max));
                          EXPECT_EQ(d.m_graphData.xMinShowS, QString::fromLatin1(c.min));
                          d.m_barX->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                          EXPECT_EQ(d.m_editXMax->text(), QString::fromLatin1(c.shiftedMax));
                          d.OnOK();
                      }),
                  IDOK);
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(data.xMajorS, QString::fromLatin1(c.major));
        EXPECT_EQ(data.xMinorS, QString::fromLatin1(c.minor));
        EXPECT_EQ(data.xMaxShowS, QString::fromLatin1(c.shiftedMax));
        EXPECT_EQ(data.xMinShowS, QString::fromLatin1(c.shiftedMin));
    }
    // Steps written under one mark shift the range under the other.
    for (const char mark : {'.', ','}) {
        const LocaleDecimalMark user(mark);
        QvGraphData data = Graph();
        const bool point = mark == '.';
        data.xMaxShowS = QStringLiteral("3.5");
        data.xMinShowS = QStringLiteral("-3.4");
        data.xMinorS = point ? QStringLiteral("0,2") : QStringLiteral("0.2");
        data.xMajorS = QStringLiteral("1");
        Run(data, [&](CGraphPropertiesDlg& d) {
            d.m_barX->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            d.OnOK();
        });
        EXPECT_EQ(data.xMaxShowS, point ? u"3.3" : u"3,3");
        EXPECT_EQ(data.xMinShowS, point ? u"-3.6" : u"-3,6");
    }
}

TEST_F(GraphPropertiesDlgTest, EnterInTheMaximumBoxChoosesStepsToo) {
    QvGraphData data = Graph();
    EXPECT_EQ(Run(data,
                  [&](CGraphPropertiesDlg& d) {
                      d.m_editYMax->clear();
                      QTest::keyClicks(d.m_editYMax, QStringLiteral("360"));
                      d.OnOK(); // as the default button does on Enter
                  }),
              IDOK);
    EXPECT_EQ(data.yMaxShowS, u"360");
    EXPECT_EQ(data.yMajorS, u"90");
    EXPECT_EQ(data.yMinShowS, u"-360");
}

TEST_F(GraphPropertiesDlgTest, LeavingTheMaximumUntouchedOrZeroKeepsTheSteps) {
    QvGraphData data = Graph();
    data.xMajorS = QStringLiteral("3"); // set by hand in Edit Axes
    Run(data, [&](CGraphPropertiesDlg& d) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(d.m_editXMax, &out);
        TypeMax(d.m_editYMax, QStringLiteral("0"));
        d.OnOK();
    });
    EXPECT_EQ(data.xMajorS, u"3");
    EXPECT_EQ(data.xMinShowS, u"-10");
    EXPECT_EQ(data.yMaxShowS, u"0");
    EXPECT_EQ(data.yMajorS, u"2");
    EXPECT_EQ(data.yMinShowS, u"-10");
}

// A maximum that is not wholly a number is refused by name before the
// dialog closes, and chooses no steps from the number at its front.
TEST_F(GraphPropertiesDlgTest, AMaximumThatIsNoNumberIsRefused) {
    const QString texts[] = {QStringLiteral("10^3"), QStringLiteral("abc"),
                             QStringLiteral("2*3"),  QStringLiteral("sqrt(2)"),
                             QStringLiteral("(2)"),  QString()};
    for (bool x : {true, false}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(::testing::Message() << (x ? "x " : "y ") << text.toStdString());
            MessageRecorder recorder;
            QvGraphData data = Graph();
            EXPECT_EQ(Run(data,
                          [&](CGraphPropertiesDlg& d) {
                              QLineEdit* edit = x ? d.m_editXMax : d.m_editYMax;
                              d.m_editXNotate->setText(QStringLiteral("t"));
                              TypeMax(edit, text);
                              d.OnOK();
                              EXPECT_EQ(d.ModalResult(), -1);
                              ASSERT_EQ(recorder.messages.size(), 1u);
                              EXPECT_EQ(recorder.messages[0].text,
                                        QStringLiteral("%1 Max must be a number, such as 5, -2.5, "
                                                       "3/4 or pi/2.")
                                            .arg(QLatin1Char(x ? 'x' : 'y')));
                              EXPECT_EQ(edit->text(), text);
                              EXPECT_EQ(d.m_editXNotate->text(), u"t");
                              // No steps were chosen for the text.
                              EXPECT_EQ(d.m_graphData.xMinorS, u"1");
                              EXPECT_EQ(d.m_graphData.yMinorS, u"1");
                              EXPECT_EQ(d.m_graphData.xMinShowS, u"-10");
                              EXPECT_EQ(d.m_graphData.yMinShowS, u"-10");
                              d.OnCancel();
                          }),
                      IDCANCEL);
        }
    }
}

// A graph saved before the boxes read so strictly holds texts they refuse
// when typed.  Left untouched they pass OK byte for byte, functions
// included; typed, or a box edited to another such text, they are refused.
TEST_F(GraphPropertiesDlgTest, TextsTheGraphHoldsPassOKUntouchedButNotTyped) {
    const QString texts[] = {QStringLiteral("1 000"),
                             QStringLiteral("- 8"),
                             QStringLiteral("\u221210"),
                             QStringLiteral("abc"),
                             QString(),
                             QStringLiteral("10^3"),
                             QStringLiteral("2*5"),
                             QStringLiteral(" 5 ")};
    const QString capitals = QStringLiteral("Function 3 names a function in capitals. Please "
                                            "write the names of functions in small letters, "
                                            "such as exp(x) or sin(x).");
    for (bool x : {true, false}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(::testing::Message() << (x ? "x " : "y ") << text.toStdString());
            MessageRecorder recorder;
            QvGraphData data = Graph();
            (x ? data.xMaxShowS : data.yMaxShowS) = text;
            data.functions[2].caption = QStringLiteral("Y = SIN(X)");
            data.functions[2].expression = QStringLiteral("Y=SIN(X)");
            data.functions[3].caption = data.functions[3].expression = QStringLiteral("y = x^");
            const QvGraphData stored = data;
            EXPECT_EQ(Run(data,
                          [&](CGraphPropertiesDlg& d) {
                              d.m_checkShowGrid->click();
                              d.OnOK();
                          }),
                      IDOK);
            EXPECT_TRUE(recorder.messages.empty());
            EXPECT_EQ(data.ShowGrid, stored.ShowGrid ? 0 : 1);
            EXPECT_EQ(data.xMaxShowS, stored.xMaxShowS);
            EXPECT_EQ(data.yMaxShowS, stored.yMaxShowS);
            for (int i : {2, 3}) {
                EXPECT_EQ(data.functions[i].caption, stored.functions[i].caption);
                EXPECT_EQ(data.functions[i].expression, stored.functions[i].expression);
            }
        }
    }
    // Typed into a graph that held a number, each but " 5 " is refused; so
    // is a held text edited into another, and a function line retyped.
    for (const QString& text : texts) {
        if (text == u" 5 ")
            continue;
        SCOPED_TRACE(text.toStdString());
        QvGraphData data = Graph();
        Run(data, [&](CGraphPropertiesDlg& d) {
            ExpectNumberRefused(d, d.m_editXMax, text, "x Max");
            d.OnCancel();
        });
    }
    MessageRecorder recorder;
    QvGraphData data = Graph();
    data.xMaxShowS = QStringLiteral("1 000");
    data.functions[2].caption = QStringLiteral("Y = SIN(X)");
    EXPECT_EQ(Run(data,
                  [&](CGraphPropertiesDlg& d) {
                      ExpectNumberRefused(d, d.m_editXMax, QStringLiteral("1 001"), "x Max");
                      d.m_editXMax->setText(QStringLiteral("1 000"));
                      d.m_editFunctions->setPlainText(QStringLiteral("Y=X\nY=X^2\nY = SIN(2X)"));
                      d.OnOK();
                      ASSERT_EQ(recorder.messages.size(), 1u);
                      EXPECT_EQ(recorder.messages[0].text, capitals);
                      d.m_editFunctions->setPlainText(QStringLiteral("Y=X\nY=X^2\nY = SIN(X)"));
                      d.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(data.xMaxShowS, u"1 000");
}

// A maximum the graph holds that the box would refuse typed, typed over
// and typed back, passes OK with the minimum and steps the graph held with
// it: a value typed in between chose its own (x from -20 in steps of 5 and
// 1 for 20), which with the 1000 the graph reads would make 1,020 ticks.
// The y axis stays as it was.
TEST_F(GraphPropertiesDlgTest, AMaximumTypedBackBringsBackItsMinimumAndSteps) {
    for (const char* held : {"1 000", "abc"}) {
        SCOPED_TRACE(held);
        MessageRecorder recorder;
        QvGraphData data = Graph();
        data.xMaxShowS = QString::fromLatin1(held);
        data.xMinShowS = QStringLiteral("0");
        data.xMajorS = QStringLiteral("100");
        data.xMinorS = QStringLiteral("50");
        EXPECT_EQ(Run(data,
                      [&](CGraphPropertiesDlg& d) {
                          TypeMax(d.m_editXMax, QStringLiteral("20"));
                          EXPECT_NE(d.m_graphData.xMinorS, u"50"); // steps for 20
                          TypeMax(d.m_editXMax, QString::fromLatin1(held));
                          d.OnOK();
                      }),
                  IDOK);
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(data.xMaxShowS, QString::fromLatin1(held));
        EXPECT_EQ(data.xMinShowS, u"0");
        EXPECT_EQ(data.xMajorS, u"100");
        EXPECT_EQ(data.xMinorS, u"50");
        EXPECT_EQ(data.yMinShowS, u"-10");
        EXPECT_EQ(data.yMajorS, u"2");
    }
}

// A function line changed and changed back is the graph's own again: it
// keeps the form the graph draws from, "Y=SIN(X)", as Edit Functions does,
// not the line typeset anew (Y=S*I*N*(X), no curve).
TEST_F(GraphPropertiesDlgTest, AFunctionLineTypedBackKeepsWhatTheGraphDrawsFrom) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    data.functions[2].caption = QStringLiteral("Y = SIN(X)");
    data.functions[2].expression = QStringLiteral("Y=SIN(X)");
    EXPECT_EQ(Run(data,
                  [&](CGraphPropertiesDlg& d) {
                      d.m_editFunctions->setPlainText(QStringLiteral("Y=X\nY=X^2\nY = SIN(2X)"));
                      d.m_editFunctions->setPlainText(QStringLiteral("Y=X\nY=X^2\nY = SIN(X)"));
                      d.OnOK();
                  }),
              IDOK);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(data.functions[2].caption, u"Y = SIN(X)");
    EXPECT_EQ(data.functions[2].expression, u"Y=SIN(X)");
}

// Edit Axes, opened from here, holds against the graph's own texts: a text
// typed into the x Max box is no text of the graph there either.
TEST_F(GraphPropertiesDlgTest, EditAxesRefusesAMaximumTypedHere) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    data.yMaxShowS = QStringLiteral("- 8");
    Run(
        data,
        [&](CGraphPropertiesDlg& d) {
            TypeMax(d.m_editXMax, QStringLiteral("1 000"));
            d.m_buttonAxes->click();
            d.OnCancel();
        },
        [&](CDialog& dialog) {
            auto& axes = dynamic_cast<CEditAxesDlg&>(dialog);
            EXPECT_EQ(axes.m_editXMax->text(), u"1 000");
            axes.OnOK();
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].text,
                      u"The x maximum must be a number, such as 5, -2.5, 3/4 or pi/2.");
            axes.m_editXMax->setText(QStringLiteral("100"));
            axes.OnOK();
            EXPECT_EQ(axes.ModalResult(), IDOK);
            EXPECT_EQ(axes.m_strYMax, u"- 8");
        });
    EXPECT_EQ(recorder.messages.size(), 1u);
}

// "1e3", "PI" and "e" are read by one rule in the dialog and in the graph
// it draws: the steps chosen for the maximum are those of the window drawn.
// "1e3" is 13 times e in that reading.
TEST_F(GraphPropertiesDlgTest, TheDialogAndTheGraphReadTheMaximumAlike) {
    const struct {
        const char* typed;
        double value; // Python: 13 * math.e, math.pi, math.e
    } cases[] = {{"1e3", 35.337663769967584}, {"PI", 3.141592653589793}, {"e", 2.718281828459045}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QvGraphData data = Graph();
        EXPECT_EQ(Run(data,
                      [&](CGraphPropertiesDlg& d) {
                          TypeMax(d.m_editXMax, QString::fromLatin1(c.typed));
                          d.OnOK();
                      }),
                  IDOK);
        EXPECT_EQ(data.xMaxShowS, QString::fromLatin1(c.typed));
        // The origin kept in the middle: the minimum the whole minor steps
        // from 0 down to -value.
        const double min = QvTextToDouble(data.xMinShowS);
        const double minor = QvTextToDouble(data.xMinorS);
        ASSERT_GT(minor, 0.0);
        EXPECT_GE(min, -c.value);
        EXPECT_LT(min, -c.value + minor);
        QvGraph graph;
        graph.data.Copy(data);
        graph.data.frameTopLeft = CPoint(0, 0);
        graph.data.frameBottomRight = CPoint(1000, 1000);
        QImage image(100, 100, QImage::Format_RGB32);
        CDC dc(&image);
        graph.Draw(&dc, TRUE);
        EXPECT_DOUBLE_EQ(graph.xMaxValue, c.value);
        EXPECT_DOUBLE_EQ(graph.xMinValue, min);
    }
}

TEST_F(GraphPropertiesDlgTest, TheBarsShiftTheRangeByWholeMinorSteps) {
    QvGraphData data = Graph();
    data.xMaxShowS = QStringLiteral("pi");
    data.xMinShowS = QStringLiteral("-pi");
    data.xMinorS = QStringLiteral("pi/6");
    data.xMajorS = QStringLiteral("pi/2");
    Run(data, [&](CGraphPropertiesDlg& d) {
        EXPECT_EQ(d.m_barX->maximum(), 12);
        EXPECT_EQ(d.m_barX->value(), 6);
        EXPECT_EQ(d.m_nMarkerX, 62 + 113 / 2);
        d.m_barX->triggerAction(QAbstractSlider::SliderSingleStepAdd); // one step right
        EXPECT_EQ(d.m_graphData.xMaxShowS, u"5pi/6");
        EXPECT_EQ(d.m_graphData.xMinShowS, u"-7pi/6");
        EXPECT_EQ(d.m_editXMax->text(), u"5pi/6");
        EXPECT_EQ(d.m_nMarkerX, 62 + 113 * 7 / 12);
        EXPECT_DOUBLE_EQ(d.m_xOriginFraction, 5.0 / 12);
        d.m_barX->triggerAction(QAbstractSlider::SliderPageStepSub); // and back
        EXPECT_EQ(d.m_graphData.xMaxShowS, u"pi");
        EXPECT_EQ(d.m_graphData.xMinShowS, u"-pi");
        d.m_barX->setValue(0); // dragged to the left end: the origin at the left
        EXPECT_EQ(d.m_graphData.xMaxShowS, u"2pi");
        EXPECT_EQ(d.m_graphData.xMinShowS, u"0");
        EXPECT_EQ(d.m_nMarkerX, 62);

        // The y bar: down moves the origin down and the range up.
        d.m_barY->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(d.m_graphData.yMaxShowS, u"11");
        EXPECT_EQ(d.m_graphData.yMinShowS, u"-9");
        EXPECT_EQ(d.m_nMarkerY, 207 + 103 * 11 / 20);
        for (const QvGraphDataFunction& f : d.m_graphData.functions)
            EXPECT_EQ(f.dirty, 1);
        d.OnOK();
    });
    EXPECT_EQ(data.xMaxShowS, u"2pi");
    EXPECT_EQ(data.yMinShowS, u"-9");
}

// A bar has a position for every whole minor step of the range, counted
// exactly from the texts: (0.3 - 0) / 0.05 is 5.999999999999999 and 1.4 /
// 0.1 is 13.999999999999998 in doubles.  Expected by hand: steps (max -
// min) / minor, the origin -min / minor steps from the left end of the x bar
// and max / minor steps from the top of the y bar; the markers that far
// along the 113 by 103 square.
TEST_F(GraphPropertiesDlgTest, TheBarsHoldEveryMinorStepOfTheRange) {
    struct Case {
        const char *max, *min, *major, *minor;
        int steps, xThumb, yThumb;
        int markerX, markerY;
    } cases[] = {
        {"0.3", "0", "0.1", "0.05", 6, 0, 6, 62, 207 + 103},
        {"0.7", "-0.7", "0.2", "0.1", 14, 7, 7, 62 + 113 / 2, 207 + 103 / 2},
        {"0.3", "-0.3", "0.1", "0", 6, 3, 3, 62 + 113 / 2, 207 + 103 / 2}, // by the major step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max << " by " << c.minor);
        QvGraphData data = Graph();
        data.xMaxShowS = data.yMaxShowS = QString::fromLatin1(c.max);
        data.xMinShowS = data.yMinShowS = QString::fromLatin1(c.min);
        data.xMajorS = data.yMajorS = QString::fromLatin1(c.major);
        data.xMinorS = data.yMinorS = QString::fromLatin1(c.minor);
        Run(data, [&](CGraphPropertiesDlg& d) {
            EXPECT_EQ(d.m_barX->maximum(), c.steps);
            EXPECT_EQ(d.m_barY->maximum(), c.steps);
            EXPECT_EQ(d.m_barX->value(), c.xThumb);
            EXPECT_EQ(d.m_barY->value(), c.yThumb);
            EXPECT_EQ(d.m_nMarkerX, c.markerX);
            EXPECT_EQ(d.m_nMarkerY, c.markerY);
            d.OnOK();
        });
    }
    // Dragged to its right end, the x bar puts the origin at the right:
    // the range moves down by all six steps.
    QvGraphData data = Graph();
    data.xMaxShowS = QStringLiteral("0.3");
    data.xMinShowS = QStringLiteral("0");
    data.xMinorS = QStringLiteral("0.05");
    Run(data, [&](CGraphPropertiesDlg& d) {
        d.m_barX->setValue(d.m_barX->maximum());
        EXPECT_EQ(d.m_nMarkerX, 62 + 113);
        d.OnOK();
    });
    EXPECT_EQ(data.xMaxShowS, u"0");
    EXPECT_EQ(data.xMinShowS, u"-0.3");
}

TEST_F(GraphPropertiesDlgTest, ARangeWithoutStepsTurnsTheBarOff) {
    struct Case {
        const char *max, *min, *minor;
    } cases[] = {
        {"5", "5", "1"},        // no range
        {"5", "4.5", "1"},      // less than a step
        {"-10", "10", "1"},     // reversed
        {"ten", "-10", "1"},    // no number
        {"10", "-10", "0.001"}, // 20,000 steps
    };
    for (const Case& c : cases) {
        MessageRecorder recorder;
        QvGraphData data = Graph();
        data.xMaxShowS = QString::fromLatin1(c.max);
        data.xMinShowS = QString::fromLatin1(c.min);
        data.xMinorS = QString::fromLatin1(c.minor);
        Run(data, [&](CGraphPropertiesDlg& d) {
            EXPECT_FALSE(d.m_barX->isEnabled()) << c.max << " " << c.min;
            EXPECT_EQ(d.m_barX->maximum(), 0);
            EXPECT_EQ(d.m_nMarkerX, 62 + 113 / 2);
            EXPECT_DOUBLE_EQ(d.m_xOriginFraction, 0.5);
            EXPECT_TRUE(d.m_barY->isEnabled());
            d.OnOK();
        });
        // The graph's own maximum, "ten" too, was not typed: OK takes it.
        EXPECT_TRUE(recorder.messages.empty()) << c.max;
        EXPECT_EQ(data.xMaxShowS, QString::fromLatin1(c.max));
        EXPECT_EQ(data.xMinShowS, QString::fromLatin1(c.min));
    }
    // An origin off the range keeps the marker at the square's edge.
    EXPECT_EQ(OriginBarFor("20", "10", "2", "1", true).thumb, 0);
    EXPECT_DOUBLE_EQ(OriginBarFor("20", "10", "2", "1", true).position, 0.0);
    EXPECT_EQ(OriginBarFor("20", "10", "2", "1", false).thumb, 10);
    // A zero minor step: the major one; both zero: 10.
    EXPECT_EQ(OriginBarFor("10", "-10", "4", "0", true).steps, 5);
    EXPECT_EQ(OriginBarFor("100", "-100", "0", "0", true).steps, 20);
}

TEST_F(GraphPropertiesDlgTest, AutoScaleDisablesTheRangeControls) {
    QvGraphData data = Graph();
    data.AutoScale = 1;
    Run(data, [&](CGraphPropertiesDlg& d) {
        const QList<QWidget*> range = {d.m_editXMax, d.m_editYMax, d.m_barX, d.m_barY,
                                       d.m_buttonAxes};
        for (QWidget* w : range)
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_TRUE(d.m_editXNotate->isEnabled());
        d.m_checkAutoScale->click();
        for (QWidget* w : range)
            EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
        d.OnOK();
    });
    EXPECT_EQ(data.AutoScale, 0);
}

// A maximum typed that is no number is refused with Auto Scale ticked too:
// stored, it would pass as the graph's own the next time and draw no x
// labels once Auto Scale is unticked.  Typed back, it passes; a graph that
// holds such a text keeps it untouched.
TEST_F(GraphPropertiesDlgTest, AMaximumThatIsNoNumberIsRefusedUnderAutoScale) {
    for (bool x : {true, false}) {
        SCOPED_TRACE(x ? "x" : "y");
        const QString what = QStringLiteral("%1 Max").arg(QLatin1Char(x ? 'x' : 'y'));
        MessageRecorder recorder;
        QvGraphData data = Graph();
        EXPECT_EQ(Run(data,
                      [&](CGraphPropertiesDlg& d) {
                          QLineEdit* edit = x ? d.m_editXMax : d.m_editYMax;
                          TypeMax(edit, QStringLiteral("abc"));
                          d.m_checkAutoScale->click();
                          d.OnOK();
                          EXPECT_EQ(d.ModalResult(), -1);
                          d.OnSetAsDefault();
                          ASSERT_EQ(recorder.messages.size(), 2u);
                          for (const auto& m : recorder.messages)
                              EXPECT_EQ(m.text, what + QStringLiteral(" must be a number, such "
                                                                      "as 5, -2.5, 3/4 or pi/2."));
                          d.m_checkAutoScale->click();
                          TypeMax(edit, QStringLiteral("10"));
                          d.m_checkAutoScale->click();
                          d.OnOK();
                      }),
                  IDOK);
        EXPECT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(data.AutoScale, 1);
        EXPECT_EQ(data.xMaxShowS, u"10");
        EXPECT_EQ(data.yMaxShowS, u"10");

        recorder.messages.clear();
        (x ? data.xMaxShowS : data.yMaxShowS) = QStringLiteral("abc");
        EXPECT_EQ(Run(data, [&](CGraphPropertiesDlg& d) { d.OnOK(); }), IDOK);
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(x ? data.xMaxShowS : data.yMaxShowS, u"abc");
    }
}

TEST_F(GraphPropertiesDlgTest, CalculationsNeedAFunctionOfX) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    for (QvGraphDataFunction& f : data.functions)
        f.caption.clear();
    Run(data, [&](CGraphPropertiesDlg& d) {
        d.m_editFunctions->setPlainText(QStringLiteral("X=Y^2\nX=2"));
        d.OnCommand(CGraphPropertiesDlg::CmdIntegral);
        d.OnCommand(CGraphPropertiesDlg::CmdCalcDerivative);
        EXPECT_EQ(d.ModalResult(), -1); // still open
        d.OnCancel();
    });
    ASSERT_EQ(recorder.messages.size(), 2u);
    for (const RecordedMessage& m : recorder.messages) {
        EXPECT_EQ(m.text, u"No Suitable Functions");
        EXPECT_EQ(m.caption, u"ERROR - Calculate Derivative");
    }
}

TEST_F(GraphPropertiesDlgTest, ToolsEndTheDialogWithTheirCodes) {
    // Integral: the chosen function and limits come back with code 7.
    QvGraphData data = Graph();
    EXPECT_EQ(Run(
                  data,
                  [&](CGraphPropertiesDlg& d) {
                      d.m_editFunctions->setPlainText(QStringLiteral("X=Y^2\nY=X^2-4\nY>X"));
                      d.OnCommand(CGraphPropertiesDlg::CmdIntegral);
                  },
                  [](CDialog& dialog) {
                      auto& integral = dynamic_cast<CCalcIntegralDlg&>(dialog);
                      EXPECT_EQ(integral.m_editFrom->text(), u"0");
                      EXPECT_EQ(integral.m_editTo->text(), u"1");
                      integral.m_editTo->setText(QStringLiteral("2"));
                      integral.OnOK();
                  }),
              CGraphPropertiesDlg::kEndIntegral);
    EXPECT_EQ(data.integral.functionA, 1);
    EXPECT_EQ(data.integral.functionB, -1);
    EXPECT_EQ(data.integral.lowerText, u"0");
    EXPECT_EQ(data.integral.upperText, u"2");
    EXPECT_EQ(data.integral.showResult, 1);
    EXPECT_FALSE(data.integral.labelText.isEmpty());
    EXPECT_EQ(data.functions[2].caption, u"Y>X"); // what was typed comes too

    // Derivative: code 6 with the point.
    data = Graph();
    EXPECT_EQ(
        Run(
            data,
            [&](CGraphPropertiesDlg& d) { d.OnCommand(CGraphPropertiesDlg::CmdCalcDerivative); },
            [](CDialog& dialog) {
                auto& derivative = dynamic_cast<CCalcDerivativeDlg&>(dialog);
                derivative.m_editPoint->setText(QStringLiteral("3"));
                derivative.OnOK();
            }),
        CGraphPropertiesDlg::kEndDerivative);
    EXPECT_EQ(data.derivative.xText, u"3");
    EXPECT_EQ(data.derivative.function, 0);
    EXPECT_EQ(data.derivative.showResult, 1);

    // A cancelled calculation leaves the dialog open.
    data = Graph();
    EXPECT_EQ(Run(
                  data,
                  [&](CGraphPropertiesDlg& d) {
                      d.OnCommand(CGraphPropertiesDlg::CmdIntegral);
                      EXPECT_EQ(d.ModalResult(), -1);
                      d.OnCommand(CGraphPropertiesDlg::CmdCleanGraph);
                  },
                  [](CDialog& dialog) { dialog.reject(); }),
              CGraphPropertiesDlg::kEndClean);
    EXPECT_EQ(data.integral.showResult, 0);
}

TEST_F(GraphPropertiesDlgTest, ShowAllDerivativesIsCheckedWhenReopened) {
    QvGraphData data = Graph();
    auto checked = [](CGraphPropertiesDlg& d) {
        std::unique_ptr<QMenu> menu(d.BuildToolsMenu());
        const QList<QAction*> actions = menu->actions();
        EXPECT_EQ(actions[0]->text(), u"Show All Derivatives");
        return actions[0]->isChecked();
    };
    // Chosen from the pop-up at the button, as the user does.
    EXPECT_EQ(Run(data,
                  [&](CGraphPropertiesDlg& d) {
                      EXPECT_FALSE(checked(d));
                      QPoint at;
                      QTimer::singleShot(0, [&] {
                          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                          ASSERT_TRUE(menu);
                          at = menu->pos();
                          menu->setActiveAction(menu->actions()[0]);
                          QTest::keyClick(menu, Qt::Key_Return);
                      });
                      d.move(0, 0); // room for the menu on the right
                      d.show();
                      d.m_buttonTools->click();
                      d.hide();
                      const QPoint corner =
                          d.m_buttonTools->mapToGlobal(d.m_buttonTools->rect().topRight());
                      EXPECT_LE((at - corner).manhattanLength(), 2);
                  }),
              IDOK);
    EXPECT_EQ(data.forceMarks, 1);
    Run(data, [&](CGraphPropertiesDlg& d) {
        EXPECT_TRUE(checked(d));
        d.OnCommand(CGraphPropertiesDlg::CmdShowAllDerivatives);
    });
    EXPECT_EQ(data.forceMarks, 0);
}

TEST_F(GraphPropertiesDlgTest, AFunctionTooLongKeepsTheDialogOpenOnIt) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    const QString tooLong = QStringLiteral("Y=X") + QStringLiteral("+X").repeated(60);
    Run(data, [&](CGraphPropertiesDlg& d) {
        d.m_editFunctions->setPlainText(QStringLiteral("Y=X\n\n\n") + tooLong);
        d.m_editFunctions->moveCursor(QTextCursor::Start);
        d.OnOK();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text,
                  u"Function 4 is too long for the graph. Please shorten it.");
        EXPECT_EQ(d.ModalResult(), -1);
        EXPECT_EQ(d.CurrentFunction(), 3);
        EXPECT_TRUE(d.m_editFunctions->toPlainText().endsWith(tooLong));
        d.OnCancel();
    });
    EXPECT_EQ(data.functions[3].caption, u"");
}

// A line the graph would read as another function is refused as a text
// too long is; "exp" and "gint" are the functions of those names.
TEST_F(GraphPropertiesDlgTest, AFunctionNotReadWholeKeepsTheDialogOpenOnIt) {
    MessageRecorder recorder;
    QvGraphData data = Graph();
    EXPECT_EQ(Run(data,
                  [&](CGraphPropertiesDlg& d) {
                      d.m_editFunctions->setPlainText(QStringLiteral("y = exp(x)\ny = x^"));
                      d.OnOK();
                      ASSERT_EQ(recorder.messages.size(), 1u);
                      EXPECT_EQ(recorder.messages[0].text,
                                u"The graph cannot read function 2. Please check the names and "
                                u"signs in it, such as y = exp(x) or y = 2sin(x) - 1.");
                      EXPECT_EQ(d.ModalResult(), -1);
                      EXPECT_EQ(d.CurrentFunction(), 1);
                      d.m_editFunctions->setPlainText(QStringLiteral("y = exp(x)\ny = gint x"));
                      d.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(data.functions[0].expression, u"y=(exp(x))");
    EXPECT_EQ(data.functions[1].expression, u"y=(gint(x))");
}

// Lines of a colleague's graph edited under either mark: a line that reads
// whole only under the other mark is taken as read under that one, beside
// lines in the user's; one read whole under neither is refused as before.
// By hand: 12 - 1.5 * 2 + 1 = 10, 2.5 * 2 = 5.
TEST_F(GraphPropertiesDlgTest, ALineReadWholeOnlyUnderTheOtherMarkIsTaken) {
    struct Case {
        char user;
        const char* box;
        int refused; // the function refused, 0 for none
    } cases[] = {
        {',', "y=12-1.5x+1\ny=2,5x", 0},
        {'.', "y=12-1,5x+1\ny=2.5x", 0},
        {',', "y=12-1,5x+1\ny=2,5x", 0},
        {',', "y=2,5x\ny=12-1.5x+0,5", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " typed under " + c.user);
        const LocaleDecimalMark user(c.user);
        MessageRecorder recorder;
        QvGraphData data = Graph();
        data.functions[0].caption = QStringLiteral("y=12-1.5x");
        data.functions[0].expression = QStringLiteral("y=12-1.5*x");
        const int end = Run(data, [&](CGraphPropertiesDlg& d) {
            d.m_editFunctions->setPlainText(QString::fromLatin1(c.box));
            d.OnOK();
            if (c.refused)
                d.OnCancel();
        });
        if (c.refused) {
            EXPECT_NE(end, IDOK);
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_TRUE(recorder.messages[0].text.startsWith(
                QStringLiteral("The graph cannot read function %1.").arg(c.refused)))
                << qPrintable(recorder.messages[0].text);
            continue;
        }
        EXPECT_EQ(end, IDOK);
        EXPECT_TRUE(recorder.messages.empty());
        for (const auto& [i, value] : {std::pair{0, 10.0}, std::pair{1, 5.0}}) {
            QvFunction f;
            f.data = data.functions[i];
            f.CompileStored();
            EXPECT_NEAR(f.Evaluate(2).second, value, 1e-12) << i;
        }
    }
}

TEST_F(GraphPropertiesDlgTest, SubDialogsWorkOnTheWorkingCopy) {
    QvGraphData data = Graph();
    ScriptedColours colours(QColor(0, 0, 200));
    Run(
        data,
        [&](CGraphPropertiesDlg& d) {
            d.m_buttonFunctions->click();
            EXPECT_EQ(d.m_editFunctions->toPlainText().section(u'\n', 0, 0), u"Y=3X");
            d.m_buttonAxes->click();
            EXPECT_EQ(d.m_editXMax->text(), u"4");
            EXPECT_EQ(d.m_barX->maximum(), 8);
            d.m_buttonGrid->click();
            d.OnOK();
        },
        [](CDialog& dialog) {
            if (auto* f = dynamic_cast<CEditFunctionsDlg*>(&dialog)) {
                f->m_editFunction->setText(QStringLiteral("Y=3X"));
                f->OnOK();
            } else if (auto* axes = dynamic_cast<CEditAxesDlg*>(&dialog)) {
                axes->m_editXMax->setText(QStringLiteral("4"));
                axes->m_editXMin->setText(QStringLiteral("-4"));
                axes->OnOK();
            } else if (auto* grid = dynamic_cast<CGraphGridDlg*>(&dialog)) {
                grid->m_buttonColour[CGraphGridDlg::XMajor]->click();
                grid->OnOK();
            }
        });
    EXPECT_EQ(data.functions[0].caption, u"Y=3X");
    EXPECT_EQ(data.functions[0].expression, u"Y=3*X");
    EXPECT_EQ(data.xMaxShowS, u"4");
    EXPECT_EQ(data.xMinShowS, u"-4");
    EXPECT_EQ(data.xGridMajorColor, RGB(0, 0, 200));
}

TEST_F(GraphPropertiesDlgTest, SetAsDefaultWritesTheEightGraphSettings) {
    QvGraphData data = Graph();
    int fonts = 0;
    const auto before = ProfileEntries();
    Run(
        data,
        [&](CGraphPropertiesDlg& d) {
            d.m_checkAutoScale->click();
            d.m_comboAngle->setCurrentIndex(2);
            d.m_checkShowGrid->click();
            d.m_editXNotate->setText(QStringLiteral("t"));
            d.m_editYNotate->setText(QStringLiteral("s"));
            d.m_editXMax->setText(QStringLiteral("50")); // no default
            d.OnCommand(CGraphPropertiesDlg::CmdScaleFont);
            d.OnCommand(CGraphPropertiesDlg::CmdAxisFont);
            d.OnCommand(CGraphPropertiesDlg::CmdReportFont);
            d.m_buttonSetAsDefault->click();
            EXPECT_EQ(d.ModalResult(), -1);
            d.OnCancel();
        },
        [&](CDialog& dialog) {
            auto& chooser = dynamic_cast<CFontColorDlg&>(dialog);
            // 12, 13 and 14 points for Scale, Axis and Report.
            QFont font(QStringLiteral("Liberation Serif"));
            font.setPointSize(12 + fonts++);
            chooser.m_fontChooser->setCurrentFont(font);
            chooser.SetPickedColour(RGB(0, 0, 255));
            chooser.accept();
        });
    EXPECT_EQ(
        ChangedEntries(before, ProfileEntries()),
        QStringList({"Graph/AngleType", "Graph/AutoScale", "Graph/AxisFont", "Graph/NotateFont",
                     "Graph/ReportFont", "Graph/ShowGrid", "Graph/xNotate", "Graph/yNotate"}));
    const QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    EXPECT_EQ(g.AxisFont.GetValue().m_drawHeight, 423); // "Scale Font": 12 points
    EXPECT_EQ(g.NotateFont.GetValue().m_drawHeight, 458);
    EXPECT_EQ(g.ReportFont.GetValue().m_drawHeight, 493);
    EXPECT_EQ(g.AxisFont.GetValue().m_color, RGB(0, 0, 255));
    EXPECT_EQ(g.AngleType.GetValue(), 2);
    EXPECT_EQ(g.xNotate.GetValue(), u"t");
    // Cancelled: the graph keeps its own.
    EXPECT_EQ(data.AngleType, 0);
    EXPECT_EQ(data.xMaxShowS, u"10");
}

TEST_F(GraphPropertiesDlgTest, OpenedFromTheGraphEachEndChangesItOnce) {
    auto* graph =
        AddByClicks<QvFigGraph>(ID_DRAW_GRAPH, {QvPoint(1000, 21000), QvPoint(15000, 7000)});
    ASSERT_TRUE(graph);
    QvGraphData& record = graph->GraphData()->m_data;
    record = Graph();
    record.integral = {QStringLiteral("0"), QStringLiteral("1"), 0, -1, 1, QStringLiteral("A")};
    const int levels = Levels();

    // "Show All Derivatives" ends as OK does: the graph takes the flag and
    // what was typed, and the old integral goes.
    ASSERT_TRUE(RightClick<CGraphPropertiesDlg>(QvPoint(8000, 14000), [](CGraphPropertiesDlg& d) {
        d.m_editFunctions->setPlainText(QStringLiteral("Y=X^3"));
        d.OnCommand(CGraphPropertiesDlg::CmdShowAllDerivatives);
    }));
    EXPECT_EQ(record.forceMarks, 1);
    EXPECT_EQ(record.functions[0].caption, u"Y=X^3");
    EXPECT_EQ(record.integral.functionA, -1);
    EXPECT_EQ(Levels(), levels + 1);

    // Cancel changes nothing and records nothing.
    ASSERT_TRUE(RightClick<CGraphPropertiesDlg>(QvPoint(8000, 14000), [](CGraphPropertiesDlg& d) {
        std::unique_ptr<QMenu> menu(d.BuildToolsMenu());
        EXPECT_TRUE(menu->actions()[0]->isChecked());
        d.m_editFunctions->setPlainText(QStringLiteral("Y=1"));
        d.OnCancel();
    }));
    EXPECT_EQ(record.functions[0].caption, u"Y=X^3");
    EXPECT_EQ(Levels(), levels + 1);

    // "Clean Graph" takes only the cleaning.
    record.derivative = {QStringLiteral("1"), 0, 1, QStringLiteral("d")};
    ASSERT_TRUE(RightClick<CGraphPropertiesDlg>(QvPoint(8000, 14000), [](CGraphPropertiesDlg& d) {
        d.m_editFunctions->setPlainText(QStringLiteral("Y=2"));
        d.OnCommand(CGraphPropertiesDlg::CmdCleanGraph);
    }));
    EXPECT_EQ(record.derivative.function, -1);
    EXPECT_EQ(record.functions[0].caption, u"Y=X^3");
    EXPECT_EQ(Levels(), levels + 2);
}

} // namespace
