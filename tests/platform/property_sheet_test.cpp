/*
 * Tests a two-page property sheet and the text exchange it relies on. RunSheet gives each page a
 * copy of a Record field, installs a modal handler that performs a test's actions while DoModal is
 * open, and copies the page values back only when the result is IDOK. A page moves its edit text
 * into m_value when it is left or when OK is pressed. A value outside 0..100 is refused, and the
 * page it sits on stays active. The last test checks that number parsing reads a comma only as a
 * decimal mark.
 */
#include "common/test_support.h"
#include "platform/dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A page of one whole number between 0 and 100.
class NumberPage : public CPropertyPage {
public:
    // The edit is left empty here. The exchange fills it from m_value when the page is first
    // shown, and the tests check that an unshown page stays uninitialized.
    NumberPage(const QString& caption, int value)
        : CPropertyPage(caption), m_value(value), m_edit(new QLineEdit(this)) {
        (new QVBoxLayout(this))->addWidget(m_edit);
    }
    int m_value;
    QLineEdit* m_edit;
    // Counts every OnSetActive call, so leaving a page and coming back to it brings the first page
    // to 2.
    int activations = 0;

    BOOL OnSetActive() override {
        ++activations;
        return CPropertyPage::OnSetActive();
    }

protected:
    // On save, DDX_Text parses the edit into m_value and DDV_MinMaxInt then refuses anything
    // outside 0..100. For example, "101" is refused with a message while "100" passes.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, m_edit, m_value);
        DDV_MinMaxInt(pDX, m_value, 0, 100);
    }
};

struct Record {
    int first = 10;
    int second = 20;
};

// Runs a two-page sheet on the record as its owner does: the pages get
// copies and the record takes them back on OK only.
int RunSheet(Record& record, const std::function<void(CPropertySheet&, NumberPage&, NumberPage&)>& user,
             UINT startPage = 0) {
    CPropertySheet sheet(QStringLiteral("Options"), nullptr, startPage);
    NumberPage first(QStringLiteral("First"), record.first);
    NumberPage second(QStringLiteral("Second"), record.second);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // The handler runs inside DoModal, standing in for the user. If the dialog is not this sheet,
    // ASSERT_EQ returns from the lambda before the user actions run.
    SetModalDialogHandler([&](CDialog& dialog) {
        ASSERT_EQ(&dialog, &sheet);
        user(sheet, first, second);
    });
    const int result = sheet.DoModal();
    // Reset to empty so a later modal dialog does not run a handler that captures this function's
    // dead locals.
    SetModalDialogHandler({});
    // Cancel, or a handler that leaves the sheet open, gives IDCANCEL and the record keeps its old
    // values.
    if (result == IDOK) {
        record.first = first.m_value;
        record.second = second.m_value;
    }
    return result;
}

// Clicks the first child button whose text matches exactly. A missing button is a non-fatal
// failure, so the test goes on.
void Press(CPropertySheet& sheet, const QString& text) {
    for (QPushButton* button : sheet.findChildren<QPushButton*>())
        if (button->text() == text) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

TEST(PropertySheet, ValuesSurviveSwitchingPagesAndOkTakesThem) {
    Record record;
    const int result = RunSheet(record, [](CPropertySheet& sheet, NumberPage& first, NumberPage& second) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
        EXPECT_EQ(sheet.TabWidget()->tabText(1), QStringLiteral("Second"));
        EXPECT_EQ(sheet.GetActivePage(), &first);
        EXPECT_EQ(first.m_edit->text(), QStringLiteral("10"));
        EXPECT_FALSE(second.IsInitialized()); // filled when first shown
        first.m_edit->setText(QStringLiteral("11"));
        sheet.TabWidget()->setCurrentIndex(1);
        EXPECT_EQ(first.m_value, 11); // taken on leaving
        EXPECT_EQ(second.m_edit->text(), QStringLiteral("20"));
        second.m_edit->setText(QStringLiteral("22"));
        sheet.TabWidget()->setCurrentIndex(0);
        EXPECT_EQ(first.m_edit->text(), QStringLiteral("11"));
        EXPECT_EQ(first.activations, 2);
        sheet.TabWidget()->setCurrentIndex(1);
        EXPECT_EQ(second.m_edit->text(), QStringLiteral("22"));
        second.m_edit->setText(QStringLiteral("23")); // taken by OK
        Press(sheet, QStringLiteral("OK"));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.first, 11);
    EXPECT_EQ(record.second, 23);
}

TEST(PropertySheet, CancelAndAClosedSheetChangeNothing) {
    Record record;
    EXPECT_EQ(RunSheet(record,
                       [](CPropertySheet& sheet, NumberPage& first, NumberPage& second) {
                           first.m_edit->setText(QStringLiteral("1"));
                           sheet.TabWidget()->setCurrentIndex(1);
                           second.m_edit->setText(QStringLiteral("2"));
                           Press(sheet, QStringLiteral("Cancel"));
                       }),
              IDCANCEL);
    // The handler returns without pressing a button, and DoModal reports IDCANCEL.
    EXPECT_EQ(RunSheet(record, [](CPropertySheet&, NumberPage& first, NumberPage&) {
                  first.m_edit->setText(QStringLiteral("1")); // left open
              }),
              IDCANCEL);
    EXPECT_EQ(record.first, 10);
    EXPECT_EQ(record.second, 20);
}

TEST(PropertySheet, ARefusedValueKeepsItsPageOpen) {
    Record record;
    MessageRecorder recorder;
    const int result = RunSheet(record, [&](CPropertySheet& sheet, NumberPage& first, NumberPage&) {
        first.m_edit->setText(QStringLiteral("101"));
        sheet.TabWidget()->setCurrentIndex(1);
        // Leaving a page with a refused value is blocked, so the tab index stays at 0.
        EXPECT_EQ(sheet.TabWidget()->currentIndex(), 0);
        EXPECT_EQ(sheet.GetActivePage(), &first);
        EXPECT_FALSE(sheet.SetActivePage(1));
        Press(sheet, QStringLiteral("OK"));
        EXPECT_EQ(sheet.ModalResult(), -1); // still open
        // There are three refused attempts to leave the page: the tab switch, SetActivePage(1) and
        // OK.
        ASSERT_EQ(recorder.messages.size(), 3u);
        EXPECT_EQ(recorder.messages[0].text, QStringLiteral("Please enter an integer between 0 and 100."));
        first.m_edit->setText(QStringLiteral("100"));
        Press(sheet, QStringLiteral("OK"));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.first, 100);
}

TEST(PropertySheet, OpensOnTheGivenPageAndAPageNeverShownKeepsItsValue) {
    Record record;
    const int result = RunSheet(
        record,
        [](CPropertySheet& sheet, NumberPage& first, NumberPage& second) {
            EXPECT_EQ(sheet.GetActivePage(), &second);
            EXPECT_EQ(sheet.TabWidget()->currentIndex(), 1);
            EXPECT_FALSE(first.IsInitialized());
            first.m_edit->setText(QStringLiteral("junk")); // never exchanged
            second.m_edit->setText(QStringLiteral("5"));
            Press(sheet, QStringLiteral("OK"));
        },
        1);
    EXPECT_EQ(result, IDOK);
    // The first page was never shown, so its "junk" text was never read and m_value kept 10.
    EXPECT_EQ(record.first, 10);
    EXPECT_EQ(record.second, 5);
}

// The page is declared before the sheet, so it outlives it. On destruction the sheet must detach
// the page rather than delete it.
TEST(PropertySheet, PagesMadeBeforeTheSheetOutliveIt) {
    NumberPage page(QStringLiteral("First"), 1);
    {
        CPropertySheet sheet(QStringLiteral("Options"));
        sheet.AddPage(&page);
        // Accepts at once, so DoModal returns IDOK without any user steps.
        SetModalDialogHandler([](CDialog& dialog) { dialog.accept(); });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        SetModalDialogHandler({});
    }
    EXPECT_EQ(page.parent(), nullptr);
    EXPECT_EQ(page.m_edit->text(), QStringLiteral("1"));
}

// A number box and a whole-number box: a comma is the decimal mark, never
// a thousands separator, so "1,960" is 1.96 and not 1960; a whole number
// with a comma in it is refused, as one with a point is.
TEST(DataExchange, ACommaIsTheDecimalMarkNeverAGroupSeparator) {
    struct Case {
        const char* typed;
        bool isDouble;
        // NAN marks the inputs that must be refused, and std::isnan maps that to the expected
        // outcome.
        double value; // NAN: refused
    };
    const Case cases[] = {
        {"1,960", true, 1.96},  {"0,250", true, 0.25},    {"1,96", true, 1.96},
        {" -2,5 ", true, -2.5}, {"1.5", true, 1.5},       {"1e3", true, 1000},
        {"1,000.5", true, NAN}, {"1,000,000", true, NAN}, {"1.5,5", true, NAN},
        {"2,", true, 2},        {"abc", true, NAN},       {"inf", true, NAN},
        {"0,500", false, NAN},  {"2,250", false, NAN},    {"1,000", false, NAN},
        {"500", false, 500},    {" -12 ", false, -12},    {"2.0", false, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit edit(QString::fromLatin1(c.typed));
        QWidget owner;
        // TRUE selects the save direction, from the edit into the variable.
        CDataExchange dx(&owner, TRUE);
        // -7 is overwritten by a successful parse. Only accepted cases read the variable.
        double d = -7;
        int i = -7;
        bool refused = false;
        // Captures the refusal message so its text can be checked.
        MessageRecorder recorder;
        // A refusal throws out of the exchange, as UpdateData expects.
        try {
            if (c.isDouble)
                DDX_Text(&dx, &edit, d);
            else
                DDX_Text(&dx, &edit, i);
        } catch (...) {
            refused = true;
        }
        // Mixing comma and point, as in "1,000.5", or putting a comma in a whole number, as in
        // "2,250", is refused. A trailing comma, as in "2,", reads as 2.
        EXPECT_EQ(refused, std::isnan(c.value));
        if (refused) {
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].text,
                      c.isDouble ? u"Please enter a number." : u"Please enter an integer.");
        } else if (c.isDouble) {
            EXPECT_DOUBLE_EQ(d, c.value);
        } else {
            // Whole-number cases hold integral values, so the cast is exact, for example -12.
            EXPECT_EQ(i, int(c.value));
        }
    }
}

} // namespace
