// Plain text in a box: where lines break, where they are anchored and how
// they follow each other in a turned box.
#include "geometry/drawing_test_support.h"
#include "platform/ink_meter.h"
#include "text/font_select.h"
#include "text/text_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

QvLogFont Font20() {
    QvLogFont font;
    font.m_logFont.lfHeight = -20;
    font.m_drawHeight = 529; // 20 pixels at 96 dpi, for MM_HIMETRIC
    return font;
}

// A white page with a context on it, in MM_TEXT unless told.
struct Surface {
    explicit Surface(int mode = MM_TEXT) : image(Page(96, 400, 300)) {
        dc = std::make_unique<CDC>(&image);
        Prepare(*dc, mode);
        if (mode == MM_HIMETRIC)
            dc->SetWindowOrg(0, 0);
    }
    QImage image;
    std::unique_ptr<CDC> dc;
};

QvGRRect Box(double left, double top, double right, double bottom) {
    return QvGRRect(QvPoint(left, top), QvPoint(right, top), QvPoint(right, bottom),
                    QvPoint(left, bottom));
}

TEST(TextLines, BreaksAtBlanksReturnsAndInsideLongWords) {
    Surface s;
    QvFontSelect font;
    font.SetFont(Font20());
    font.Select(s.dc.get());
    auto width = [&](const char* text) { return double(s.dc->GetTextExtent(text).cx); };
    struct Case {
        const char* text;
        int start;
        double width;
        const char* line;
        int next;
    };
    const Case cases[] = {
        // Two two-letter words: the first keeps its blank.
        {"ab cd", 0, width("ab ") + 1, "ab ", 3},
        {"ab cd", 3, width("ab ") + 1, "cd", 6},
        // The return and the line feed start a new line and are not drawn.
        {"ab\r\ncd", 0, 1000, "ab", 4},
        {"ab\r\ncd", 4, 1000, "cd", 7},
        // The fourth letter reaches the width: three stay on the line.
        {"abcdefgh", 0, width("abcd"), "abc", 3},
        // No width: one character a line.
        {"abc", 0, 0, "a", 1},
        {"abc", 1, 0, "b", 2},
        // A word reaching the width in its first character or two is not
        // cut shorter than two.
        {"abcdefgh", 0, width("a"), "ab", 2},
    };
    for (const Case& c : cases) {
        QString line = QString::fromLatin1(c.text);
        int next = QvNextTextLine(s.dc.get(), line, c.start, c.width);
        EXPECT_EQ(line, QString::fromLatin1(c.line)) << c.text << " from " << c.start;
        EXPECT_EQ(next, c.next) << c.text << " from " << c.start;
    }
    font.Restore(s.dc.get());
}

// A statistics report puts tabs between label, "=" and value: a line
// breaks at a tab as at a blank, and where a word must be cut, never
// inside a number, which would show other numbers than the text holds,
// also after a name that ends in a digit.  Tab stops are 80 pixels apart
// at 96 dpi (5/6 inch, worked by hand).
TEST(TextLines, TabsBreakLikeBlanksAndNumbersStayWhole) {
    Surface s;
    QvFontSelect font;
    font.SetFont(Font20());
    font.Select(s.dc.get());
    auto width = [&](const QString& text) { return double(s.dc->GetTextExtent(text).cx); };
    ASSERT_LT(width(QStringLiteral("Median")), 80.0);
    const QString mean = QStringLiteral("Mean\t=\t156.06666667");
    const QString median = QStringLiteral("Median\t\t\t=\t155.75");
    // Narrower than the whole line: the second stop and part of the number.
    const double meanBox = 160 + width(QStringLiteral("156.06"));
    const double medianBox = 320 + width(QStringLiteral("155"));
    const QString digits50 = QStringLiteral("12345678901234567890123456789012345678901234567890");
    struct Case {
        QString text;
        int start;
        double width;
        QString line;
        int next;
    };
    const Case cases[] = {
        {mean, 0, meanBox, QStringLiteral("Mean\t=\t"), 7},
        {mean, 7, meanBox, QStringLiteral("156.06666667"), 20},
        {median, 0, medianBox, QStringLiteral("Median\t\t\t=\t"), 11},
        {median, 11, medianBox, QStringLiteral("155.75"), 18},
        // A box wide enough keeps the line as it is.
        {mean, 0, 160 + width(QStringLiteral("156.06666667")) + 1, mean, 20},
        // A number wider than the box stays whole and runs on past it, its
        // break after it ending the line as if it had fitted.
        {QStringLiteral("156.06666667"), 0, width(QStringLiteral("156")),
         QStringLiteral("156.06666667"), 12},
        {QStringLiteral("156.0666\r\nab"), 0, width(QStringLiteral("15")),
         QStringLiteral("156.0666"), 10},
        {QStringLiteral("156.0666 ab"), 0, width(QStringLiteral("15")), QStringLiteral("156.0666 "),
         9},
        {QStringLiteral("156"), 0, 0, QStringLiteral("156"), 3},
        {QStringLiteral("2.5E-07"), 0, width(QStringLiteral("2.5")), QStringLiteral("2.5E-07"), 7},
        {QString::fromUtf16(u"\u20132.00000000000000\u00D71030"), 0, width(QStringLiteral("2.0")),
         QString::fromUtf16(u"\u20132.00000000000000\u00D71030"), 22},
        // Cut before a number that begins inside a word, its sign with it.
        {QStringLiteral("x=156.0666"), 0, width(QStringLiteral("x=156.0")), QStringLiteral("x="),
         2},
        {QStringLiteral("x=-3.25"), 0, width(QStringLiteral("x=-3.2")), QStringLiteral("x="), 2},
        // A block of digits longer than any number read at a glance is cut
        // as a long word is.
        {digits50, 0, width(QStringLiteral("12345")), QStringLiteral("1234"), 4},
        {digits50, 10, width(QStringLiteral("12345")), QStringLiteral("1234"), 14},
        // A label column of x2=, v1= or CO2= before a long decimal: the
        // digit that ends the name is no part of the number after the
        // sign, so the number goes whole to the next line as after "x=".
        {QStringLiteral("x2=156.0666"), 0, width(QStringLiteral("x2=156.0")), QStringLiteral("x2="),
         3},
        {QStringLiteral("x2=156.0666"), 3, width(QStringLiteral("156.0")),
         QStringLiteral("156.0666"), 11},
        {QStringLiteral("H2=3.14159265"), 3, width(QStringLiteral("3.14")),
         QStringLiteral("3.14159265"), 13},
        {QStringLiteral("v1=-0.000123"), 3, width(QStringLiteral("-0.00")),
         QStringLiteral("-0.000123"), 12},
        {QStringLiteral("CO2=0.0412"), 0, width(QStringLiteral("CO2=0.0")), QStringLiteral("CO2="),
         4},
        {QStringLiteral("CO2=0.0412"), 4, width(QStringLiteral("0.0")), QStringLiteral("0.0412"),
         10},
        {QStringLiteral("H2=3.14159265 be"), 3, width(QStringLiteral("3.14")),
         QStringLiteral("3.14159265 "), 14},
        {QStringLiteral("x=156.0666"), 2, width(QStringLiteral("156.0")),
         QStringLiteral("156.0666"), 10},
        // A minus after a digit is no part of the number after it either,
        // nor the digit of a name cut at the width before a signed number.
        {QStringLiteral("10-156.0666"), 3, width(QStringLiteral("156.0")),
         QStringLiteral("156.0666"), 11},
        {QStringLiteral("v2-0.000123"), 2, width(QStringLiteral("-0.00")),
         QStringLiteral("-0.000123"), 11},
        // A block of digits after "x2=" is cut as a long word, and the
        // lines after it go on cutting it, also after a mark or an E.
        {QStringLiteral("x2=") + digits50, 3, width(QStringLiteral("12345")),
         QStringLiteral("1234"), 7},
        {QStringLiteral("x2=") + digits50, 7, width(QStringLiteral("12345")),
         QStringLiteral("5678"), 11},
        {QStringLiteral("3.") + digits50, 2, width(QStringLiteral("12345")), QStringLiteral("1234"),
         6},
        {QStringLiteral("3E") + digits50, 2, width(QStringLiteral("12345")), QStringLiteral("1234"),
         6},
    };
    for (const Case& c : cases) {
        QString line = c.text;
        int next = QvNextTextLine(s.dc.get(), line, c.start, c.width);
        EXPECT_EQ(line.toStdString(), c.line.toStdString())
            << c.text.toStdString() << " from " << c.start;
        EXPECT_EQ(next, c.next) << c.text.toStdString() << " from " << c.start;
    }
    font.Restore(s.dc.get());
}

// The screen, pictures and paper lay the lines out alike: in a box 13.5 mm
// wide, narrower than the number, each text draws as its lines drawn one
// by one, the number whole on its own line, at 96 and 300 dpi and on a
// screen at 200 %.  Widths worked by hand from Liberation Sans's advances
// at a 5.29 mm cell (a 4.74 mm em): "CO2=" 2.640 em, 12.5 mm; "0.0412"
// 3.058 em, 14.5 mm; "0.041" 2.502 em, 11.9 mm.
TEST(TextLines, ANumberAfterADigitAndASignIsWholeOnEverySurface) {
    const struct {
        QString text, lines;
    } cases[] = {
        {QStringLiteral("Let H2=3.14159265 be"),
         QStringLiteral("Let \r\nH2=\r\n3.14159265 \r\nbe")},
        {QStringLiteral("CO2=0.0412 ppm"), QStringLiteral("CO2=\r\n0.0412 \r\nppm")},
    };
    const std::pair<int, int> surfaces[] = {{96, 0}, {300, 0}, {96, 192}};
    for (const auto& c : cases) {
        for (const auto& [dpi, zoomed] : surfaces) {
            SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(dpi) + " dpi, " +
                         std::to_string(zoomed));
            auto draw = [&](const QString& text, double width) {
                QImage image = Page(dpi, 600, 600);
                CDC dc(&image);
                if (zoomed)
                    dc.SetDeviceResolution(zoomed, zoomed);
                Prepare(dc, MM_HIMETRIC);
                dc.SetWindowOrg(0, 0);
                // 0.01 mm, y up, 5 mm in from the corner.
                QvDrawTextLines(&dc, text, Box(500, -500, 500 + width, -3000), int(TA_LEFT),
                                Font20());
                return image;
            };
            const QImage drawn = draw(c.text, 1350);
            EXPECT_EQ(InkBands(drawn, true).size(), size_t(c.lines.count(QChar('\r')) + 1));
            EXPECT_TRUE(drawn == draw(c.lines, 20000));
        }
    }
}

// Tab stops stand 5/6 inch (21.17 mm) apart on the page at every
// resolution and on a screen at every zoom, along the line in a turned box
// too; a tab at the end of a line moves nothing.  Each text is drawn as
// "H" alone in a box moved by the tab.
TEST(TextLines, TabStopsStandAsFarApartOnEverySurface) {
    const double tab = 2540.0 * 5 / 6; // 0.01 mm
    // 0.01 mm, y up: 5 mm in and down, 50 mm wide; and turned a quarter
    // to the left, its top side running up the page.
    const QvGRRect flat = Box(500, -500, 5500, -2000);
    const QvGRRect up(QvPoint(500, -5500), QvPoint(500, -500), QvPoint(2500, -500),
                      QvPoint(2500, -5500));
    auto moved = [](QvGRRect r, QvVector by) {
        for (QvPoint& p : r.corner)
            p = p + by;
        return r;
    };
    struct Case {
        const char* text;
        QvGRRect box;
        UINT align;
        QvVector by; // where "H" alone is drawn instead
    };
    const Case cases[] = {
        {"\tH", flat, TA_LEFT, QvVector(tab, 0)},
        {"H\t", flat, TA_RIGHT, QvVector(0, 0)},
        {"\tH", up, TA_LEFT, QvVector(0, tab)},
    };
    // A picture at 96 and 300 dpi, and a 96 dpi screen at 200% zoom, which
    // the view shows as a resolution of 192.
    const std::pair<int, int> surfaces[] = {{96, 0}, {300, 0}, {96, 192}};
    for (const auto& [dpi, zoomed] : surfaces) {
        for (const Case& c : cases) {
            auto draw = [&](const QString& text, const QvGRRect& box) {
                QImage image = Page(dpi, 900, 900);
                CDC dc(&image);
                if (zoomed)
                    dc.SetDeviceResolution(zoomed, zoomed);
                Prepare(dc, MM_HIMETRIC);
                dc.SetWindowOrg(0, 0);
                QvDrawTextLines(&dc, text, box, int(c.align), Font20());
                return InkBounds(image);
            };
            const QRect drawn = draw(QString::fromLatin1(c.text), c.box);
            const QRect alone = draw(QStringLiteral("H"), moved(c.box, c.by));
            ASSERT_FALSE(alone.isEmpty());
            EXPECT_NEAR(drawn.left(), alone.left(), 1)
                << c.text << " at " << dpi << " dpi, " << zoomed;
            EXPECT_NEAR(drawn.top(), alone.top(), 1)
                << c.text << " at " << dpi << " dpi, " << zoomed;
            EXPECT_NEAR(drawn.right(), alone.right(), 1)
                << c.text << " at " << dpi << " dpi, " << zoomed;
            EXPECT_NEAR(drawn.bottom(), alone.bottom(), 1)
                << c.text << " at " << dpi << " dpi, " << zoomed;
        }
    }
}

TEST(TextLines, EscapementOfTheTopSide) {
    struct Case {
        QvPoint c0, c1;
        int escapement;
    };
    const Case cases[] = {
        {QvPoint(0, 0), QvPoint(100, 0), 0},     {QvPoint(0, 100), QvPoint(0, 0), 900}, // dy > 0
        {QvPoint(0, 0), QvPoint(0, 100), 2700},                                         // dy < 0
        {QvPoint(0, 0), QvPoint(0, 0), 2700},    // no side at all
        {QvPoint(0, 100), QvPoint(100, 0), 450}, // up and right in y-down terms
        {QvPoint(100, 10), QvPoint(0, 0), 1743}, {QvPoint(0, 0), QvPoint(100, 100), -450},
    };
    for (const Case& c : cases) {
        QvGRRect frame(c.c0, c.c1, c.c1, c.c0);
        EXPECT_EQ(QvTextEscapement(frame), c.escapement) << c.c1.x << "," << c.c1.y;
    }
}

// One line, anchored at corner 0, the middle of the top side or corner 1.
TEST(TextLines, OneLineAnchorsByAlignment) {
    struct Case {
        int mode;
        UINT align;
        int edge; // the ink's left, middle or right, in pixels
    };
    const Case cases[] = {
        {MM_TEXT, TA_LEFT, 100},     {MM_TEXT, TA_CENTER, 200},     {MM_TEXT, TA_RIGHT, 300},
        {MM_HIMETRIC, TA_LEFT, 100}, {MM_HIMETRIC, TA_CENTER, 200}, {MM_HIMETRIC, TA_RIGHT, 300},
    };
    for (const Case& c : cases) {
        Surface s(c.mode);
        // The box from pixel (100, 50) to (300, 150).
        CPoint corners[2] = {CPoint(100, 50), CPoint(300, 150)};
        s.dc->DPtoLP(corners, 2);
        QvGRRect box = Box(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        QvDrawTextLines(s.dc.get(), QStringLiteral("HHHH"), box, int(c.align), Font20());
        QRect ink = InkBounds(s.image);
        ASSERT_FALSE(ink.isEmpty());
        const int at = c.align == TA_LEFT    ? ink.left()
                       : c.align == TA_RIGHT ? ink.right() + 1
                                             : ink.center().x();
        EXPECT_NEAR(at, c.edge, 3) << "mode " << c.mode << " align " << c.align;
        // Top of the line at the top of the box, capitals just below.
        EXPECT_NEAR(ink.top(), 54, 3) << "mode " << c.mode << " align " << c.align;
        EXPECT_LT(ink.bottom(), 75);
    }
}

TEST(TextLines, LinesFollowDownTheBoxAndAcrossATurnedOne) {
    // Two lines; a zero-width box gives one character a line.
    struct Case {
        const char* text;
        double width;
        size_t lines;
    };
    const Case cases[] = {
        {"xx\r\nxx", 300, 2},
        {"xxx", 0, 3},
    };
    for (const Case& c : cases) {
        Surface s;
        QvDrawTextLines(s.dc.get(), QString::fromLatin1(c.text), Box(50, 20, 50 + c.width, 280),
                        int(TA_LEFT), Font20());
        auto bands = InkBands(s.image, true);
        ASSERT_EQ(bands.size(), c.lines) << c.text;
        // One font height apart: 20 pixels of em make a cell of 23.
        EXPECT_NEAR(bands[1].first - bands[0].first, 23, 1) << c.text;
        if (c.width == 0) { // every line alone
            EXPECT_LT(InkBounds(s.image).width(), 14);
        }
    }

    // The box turned a quarter to the left: its top side runs up the page
    // and its lines step to the right, each reading upward.
    Surface s;
    QvGRRect turned(QvPoint(50, 250), QvPoint(50, 50), QvPoint(250, 50), QvPoint(250, 250));
    QvDrawTextLines(s.dc.get(), QStringLiteral("xxxxxx\r\nxxxxxx"), turned, int(TA_LEFT), Font20());
    auto columns = InkBands(s.image, false);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_NEAR(columns[1].first - columns[0].first, 23, 1);
    QRect ink = InkBounds(s.image);
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_GE(ink.left(), 50);
    EXPECT_LE(ink.bottom(), 250);
    EXPECT_GT(ink.bottom(), 220); // starts at corner 0, the box's lower left
}

// Every line is drawn, also those past the foot of the box: four words in
// a box one word wide and one line high make four lines down the page.
TEST(TextLines, LinesPastTheFootOfTheBoxAreDrawn) {
    Surface s;
    double word = 0;
    TEXTMETRIC metrics{};
    {
        QvFontSelect font;
        font.SetFont(Font20());
        font.Select(s.dc.get());
        word = s.dc->GetTextExtent(QStringLiteral("aa ")).cx;
        s.dc->GetTextMetrics(&metrics);
        font.Restore(s.dc.get());
    }
    QvDrawTextLines(s.dc.get(), QStringLiteral("aa bb cc dd"), Box(50, 20, 50 + word + 1, 40),
                    int(TA_LEFT), Font20());
    auto bands = InkBands(s.image, true);
    ASSERT_EQ(bands.size(), 4u);
    // A font height apart: "cc" two lines below "aa", "dd" below "bb".
    EXPECT_NEAR(bands[2].first - bands[0].first, 2 * metrics.tmHeight, 1);
    EXPECT_NEAR(bands[3].first - bands[1].first, 2 * metrics.tmHeight, 1);
    EXPECT_LT(InkBounds(s.image).width(), word + 4); // one word a line
}

// A megabyte of text is laid out down the diagonal of the 300 mm page and
// no further: no line past it could be on the page (bench_text_box times
// it).
TEST(TextLines, AMegabyteOfTextStopsAPageDiagonalDown) {
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20) - 40)
        text += QStringLiteral("lorem ipsum dolor sit amet consectetur ");
    text += QString(40, QChar('x')); // one word wider than the box
    QvInkDC ink;
    // 50 mm by 20 mm, in 0.01 mm with y up.
    QvDrawTextLines(&ink, text, Box(0, 0, 5000, -2000), int(TA_LEFT), Font20());
    TEXTMETRIC metrics{};
    {
        QvFontSelect font;
        font.SetFont(Font20());
        font.Select(&ink);
        ink.GetTextMetrics(&metrics);
        font.Restore(&ink);
    }
    const double diagonal = 30000 * std::sqrt(2.0); // 424.26 mm
    const CRect drawn = ink.GetInkRect();
    EXPECT_GT(drawn.Height(), diagonal - metrics.tmHeight);
    EXPECT_LT(drawn.Height(), diagonal + 2 * metrics.tmHeight);
}

TEST(TextLines, EmptyTextDrawsNothing) {
    Surface s;
    EXPECT_EQ(QvDrawTextLines(s.dc.get(), QString(), Box(10, 10, 200, 200), int(TA_LEFT), Font20()),
              0);
    EXPECT_TRUE(InkBounds(s.image).isEmpty());
}

} // namespace
