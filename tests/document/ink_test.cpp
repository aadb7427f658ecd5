// Every picture of the drawing holds all its figures draw, not only their
// bounds: a short line's label, an equation running on past its box and the
// lines of a text box past its foot come out whole in the picture of the
// whole drawing, on the clipboard and on the printed page, and a drag
// repaints all they covered and cover.
#include "common/test_support.h"
#include "diagrams/fig_norm.h"
#include "document/clipboard_picture.h"
#include "document/lumbrel2_view.h"
#include "document_test_support.h"
#include "figures/fig_angle_mark.h"
#include "figures/fig_point.h"
#include "figures/fig_text.h"
#include "graphs/fig_graph.h"
#include "shell/lumbrel2_app.h"
#include "statgraphs/fig_stat.h"
#include "statistics/stat_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cmath>

namespace {

constexpr int kUnitsPerPixel = Lumbrel2Doc::WebUnitsPerPixel;
// Up and to the left of every drawing below, by 3 cm and more.
const QvPoint kFarPoint(5000, 25000);

// A figure that draws past its bounds, put into the drawing, and a point
// on it to take it by.
struct Drawing {
    const char* name;
    QvFigure* (*add)(Lumbrel2Doc& doc);
    QvPoint grip;
};

void PrintTo(const Drawing& d, std::ostream* os) {
    *os << d.name;
}

// A figure made with its tool from one corner to the other.
QvFigure* Add(Lumbrel2Doc& doc, int toolId, QvPoint from, QvPoint to) {
    std::unique_ptr<QvFigure> f = QvFigure::CreateForTool(toolId);
    f->TrackCreatePoint(from, {});
    f->CreateClick();
    f->TrackCreatePoint(to, {});
    f->CreateClick();
    doc.AddFigure(f.get());
    return f.release();
}

// A 10 mm line whose label is three times as long.
QvFigure* LabelledLine(Lumbrel2Doc& doc) {
    QvFigure* f = Add(doc, QvFigLine::ToolId, QvPoint(10000, 20000), QvPoint(11000, 20000));
    static_cast<QvFigLine*>(f)->LineData()->m_label = QStringLiteral("hypotenuse = 13 cm");
    return f;
}

// The same line grouped: a group draws its members' labels too.
QvFigure* GroupedLabelledLine(Lumbrel2Doc& doc) {
    SelectFigures(doc, {LabelledLine(doc)});
    doc.GroupSelection();
    return doc.GetFirstSelected();
}

// The quadratic formula and an integral in a box 53 mm wide: the line runs
// on past its right side.
QvFigure* OverflowingEquation(Lumbrel2Doc& doc) {
    auto* box = static_cast<QvFigText*>(
        Add(doc, QvFigText::EquationToolId, QvPoint(10000, 21000), QvPoint(15300, 19500)));
    box->SetEquation(true);
    box->SetText(QStringLiteral("x = (-b +- sqrt(b^2 - 4ac))/(2a) + int(0,pi) sin theta dx"));
    return box;
}

// A sentence in a text box 20 mm by 5 mm: its lines run on down the page
// past the foot of the box.
QvFigure* OverflowingPlainText(Lumbrel2Doc& doc) {
    auto* box = static_cast<QvFigText*>(
        Add(doc, QvFigText::ToolId, QvPoint(10000, 21000), QvPoint(12000, 20500)));
    box->SetText(QStringLiteral("Angle in a semicircle: ACB = 90 degrees. Tangent at B is "
                                "perpendicular to radius OB."));
    return box;
}

// A function graph 15 mm square: its numbers find no room inside.
QvFigure* SmallGraph(Lumbrel2Doc& doc) {
    return Add(doc, ID_DRAW_GRAPH, QvPoint(10000, 21000), QvPoint(11500, 19500));
}

// A number line in a box 1 mm tall: its ticks and numbers stand past the
// box.
QvFigure* FlatNumberLine(Lumbrel2Doc& doc) {
    return Add(doc, ID_DRAW_NUMBER_LINE, QvPoint(10000, 20100), QvPoint(13000, 20000));
}

// A normal curve whose arrowheads are larger than its box.
QvFigure* NormalCurveWithLargeArrows(Lumbrel2Doc& doc) {
    QvFigure* f = Add(doc, ID_DRAW_NORMAL_CURVE, QvPoint(10000, 21000), QvPoint(14000, 19000));
    static_cast<QvFigNorm*>(f)->NormData()->m_nArrowSize = 120;
    return f;
}

// A pie graph whose column name is longer than the graph is wide.
QvFigure* PieWithALongName(Lumbrel2Doc& doc) {
    QvFigure* f = Add(doc, ID_DRAW_STAT_GRAPH, QvPoint(10000, 22000), QvPoint(16000, 17000));
    QvStatData& data = static_cast<QvFigStat*>(f)->StatData()->m_data;
    data.properties.GraphType = QvStatGraphDispatcher::Pie;
    data.columns[0].name = QStringLiteral("Height of the tallest sunflower in the class");
    FillValues(data.columns[0], {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5});
    return f;
}

const Drawing kDrawings[] = {
    {"LabelledLine", LabelledLine, QvPoint(10500, 20000)},
    {"GroupedLabelledLine", GroupedLabelledLine, QvPoint(10500, 20000)},
    {"OverflowingEquation", OverflowingEquation, QvPoint(10000, 20250)},
    {"OverflowingPlainText", OverflowingPlainText, QvPoint(11000, 20750)},
    {"SmallGraph", SmallGraph, QvPoint(10750, 20250)},
    {"FlatNumberLine", FlatNumberLine, QvPoint(11500, 20050)},
    {"NormalCurveWithLargeArrows", NormalCurveWithLargeArrows, QvPoint(12000, 20000)},
    {"PieWithALongName", PieWithALongName, QvPoint(13000, 19500)},
};

// The white (or clear) space round the ink, in pixels: left, top, right,
// bottom.
std::array<int, 4> Margins(const QImage& image, const QRect& ink) {
    return {ink.left(), ink.top(), image.width() - 1 - ink.right(),
            image.height() - 1 - ink.bottom()};
}

class InkTest : public DocumentTest, public ::testing::WithParamInterface<Drawing> {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        TheSettings().m_MADLevel.SetValue(0);
        doc = std::make_unique<Lumbrel2Doc>();
        doc->Grid().SetShown(false);
        figure = GetParam().add(*doc);
        ASSERT_TRUE(figure);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The figure's ink as a section of the page shows it, which is cut
    // only at the section's edges (here far from the figure), in units.
    QRect SectionInk() {
        const CRect section(5000, 5000, 20000, 15000); // from the page's top
        EXPECT_TRUE(doc->SavePngOfSection(Path("section.png"), section));
        const QImage image(Path("section.png"));
        const QRect ink = InkBox(image);
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_GT(Margins(image, ink)[0], 0);
        EXPECT_GT(Margins(image, ink)[2], 0);
        return QRect(ink.x() * kUnitsPerPixel, ink.y() * kUnitsPerPixel,
                     ink.width() * kUnitsPerPixel, ink.height() * kUnitsPerPixel);
    }

    // A point far up and to the left of the figure: with it every picture
    // and page is larger, and the figure lies whole inside, drawn at the
    // same scale.
    QvFigure* AddFarPoint() {
        std::unique_ptr<QvFigure> point = QvFigure::CreateForTool(ID_DRAW_POINT);
        point->TrackCreatePoint(kFarPoint, {});
        point->CreateClick();
        doc->AddFigure(point.get());
        return point.release();
    }
    // The picture without the far point's mark, which stands in its top
    // left corner within the margin and the point's bounds (`unitsPerPixel`
    // units a pixel).
    static QImage WithoutFarPoint(QImage picture, double unitsPerPixel) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        const int side =
            int(std::ceil(2 * (Lumbrel2Doc::WebMargin + QvFigPoint::MarkReach) / unitsPerPixel));
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(
            0, 0, side, side,
            QColor::fromRgba(picture.pixel(picture.width() - 1, picture.height() - 1)));
        return picture;
    }

    TempProfile profile;
    Lumbrel2App app;
    QTemporaryDir dir;
    std::unique_ptr<Lumbrel2Doc> doc;
    QvFigure* figure = nullptr;
};

} // namespace

TEST_P(InkTest, ThePictureOfTheDrawingHoldsAllItDrawsWithItsMargin) {
    const QRect section = SectionInk();
    const CRect bounds = doc->GetDrawingBounds();
    ASSERT_TRUE(doc->SavePngOfDrawing(Path("drawing.png")));
    const QImage image(Path("drawing.png"));
    const QRect ink = InkBox(image);
    // As wide and tall as the section shows it, to the pixel.
    EXPECT_NEAR(ink.width(), section.width() / kUnitsPerPixel, 1);
    EXPECT_NEAR(ink.height(), section.height() / kUnitsPerPixel, 1);
    // 2.5 mm of white on every side at least, as round any drawing.
    for (int margin : Margins(image, ink))
        EXPECT_GE(margin, Lumbrel2Doc::WebMargin / kUnitsPerPixel - 1);
    // The bounds the drawing keeps for selecting and snapping stay.
    EXPECT_EQ(doc->GetDrawingBounds(), bounds);
}

// The PNG form of the clipboard picture of `figures`.
QImage ClipboardPng(Lumbrel2Doc& doc, std::initializer_list<QvFigure*> figures) {
    SelectFigures(doc, figures);
    doc.OnEditCopy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data);
    return data ? QImage::fromData(data->data("image/png"), "PNG") : QImage();
}

TEST_P(InkTest, TheClipboardPictureHoldsAllItDrawsWithItsMargin) {
    const QImage alone = ClipboardPng(*doc, {figure});
    ASSERT_FALSE(alone.isNull());
    const QImage wider = ClipboardPng(*doc, {figure, AddFarPoint()});
    ASSERT_EQ(alone.dotsPerMeterX(), wider.dotsPerMeterX());
    const double unitsPerPixel = 2540.0 / QvClipboardPicture::PngDpi;
    const QRect ink = InkBox(alone, true);
    // As much of the figure as where it stands far from the edges.
    // Text is laid out in whole pixels of the surface it is drawn on, so
    // where it falls on them moves it by a pixel or two, and at 300 dpi it
    // comes out a little longer or shorter than measured: the margin is
    // 2.5 mm give or take that.
    const QRect whole = InkBox(WithoutFarPoint(wider, unitsPerPixel), true);
    EXPECT_NEAR(ink.width(), whole.width(), 3);
    EXPECT_NEAR(ink.height(), whole.height(), 3);
    for (int margin : Margins(alone, ink))
        EXPECT_GE(margin * unitsPerPixel, QvClipboardPicture::Margin - 40);
}

// The page of a PDF file as a grey picture, drawn by poppler's pdftoppm as
// a viewer would draw it.
QImage RenderPdfPage(const QString& pdf, int dpi) {
    QProcess pdftoppm;
    const QString prefix = pdf + QStringLiteral("-page");
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                    QStringLiteral("-singlefile"), pdf, prefix});
    EXPECT_TRUE(pdftoppm.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
    EXPECT_EQ(pdftoppm.exitCode(), 0);
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

TEST_P(InkTest, ThePrintedPageHoldsAllItDraws) {
    Lumbrel2View view;
    doc->AddView(&view);
    view.SetPixelsPerInch(96);
    view.OnInitialUpdate();
    // One 150 mm square sheet with 10 mm margins, at 254 dpi: a pixel is
    // 0.1 mm, and the printable area starts 100 pixels in.
    const auto print = [&](const char* name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path(name));
        printer.setPageSize(QPageSize(QSizeF(150, 150), QPageSize::Millimeter));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        EXPECT_EQ(view.PrintTo(&printer), 1);
        return RenderPdfPage(Path(name), 254);
    };
    const QImage alone = print("alone.pdf");
    AddFarPoint();
    QImage wider = print("wider.pdf");
    doc->RemoveView(&view);
    ASSERT_FALSE(alone.isNull());
    ASSERT_FALSE(wider.isNull());

    const QRect ink = InkBox(alone);
    ASSERT_FALSE(ink.isEmpty());
    // The printable area of the wider page starts with the far point.
    const QRect whole = InkBox(WithoutFarPoint(wider.copy(100, 100, 1300, 1300), 10));
    EXPECT_NEAR(ink.width(), whole.width(), 3);
    EXPECT_NEAR(ink.height(), whole.height(), 3);
    // The pictures' 2.5 mm (25 pixels) of white inside the printable area,
    // give or take what the printer's finer layout of text moves.
    const int margin = Lumbrel2Doc::WebMargin / 10;
    EXPECT_GE(ink.left(), 100 + margin - 4);
    EXPECT_GE(ink.top(), 100 + margin - 4);
    EXPECT_LE(ink.left(), 100 + margin + 15);
    EXPECT_LE(ink.top(), 100 + margin + 15);
}

TEST_P(InkTest, ADragRepaintsAllTheFigureDrewAndDraws) {
    Lumbrel2View view;
    doc->AddView(&view);
    view.SetPixelsPerInch(96);
    view.OnInitialUpdate();
    view.PageImage();
    SelectFigures(*doc, {figure});
    view.PageImage();
    // The page as drawn afresh from the start.
    const auto fresh = [&] {
        view.InvalidatePage();
        return view.PageImage();
    };
    // Up and to the right in two steps, then released: at each step the
    // kept page is the page drawn afresh, with nothing left behind.
    const QvPoint from = GetParam().grip;
    const CPoint press(int(from.x), int(from.y));
    view.OnLButtonDown(Qt::NoModifier, press);
    for (const CPoint to :
         {CPoint(press.x + 700, press.y + 300), CPoint(press.x + 1500, press.y + 900)}) {
        view.OnMouseMove(Qt::NoModifier, to);
        const QImage kept = view.PageImage();
        EXPECT_EQ(kept, fresh()) << "after the move to " << to.x << ", " << to.y;
    }
    view.OnLButtonUp(Qt::NoModifier, CPoint(press.x + 1500, press.y + 900));
    const QImage kept = view.PageImage();
    EXPECT_EQ(kept, fresh());
    doc->RemoveView(&view);
}

// A view on a drawing at 96 pixels an inch, its page image kept.
class InkRepaintTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        TheSettings().m_MADLevel.SetValue(0);
        doc.Grid().SetShown(false);
        doc.AddView(&view);
        view.SetPixelsPerInch(96);
        view.OnInitialUpdate();
    }
    void TearDown() override { doc.RemoveView(&view); }
    // The page as drawn afresh from the start.
    QImage Fresh() {
        view.InvalidatePage();
        return view.PageImage();
    }

    TempProfile profile;
    Lumbrel2App app;
    Lumbrel2Doc doc;
    Lumbrel2View view;
};

// Editing a box in place hides its text, also where it runs on past the
// box, and ending (here with nothing changed) shows all of it again.
TEST_F(InkRepaintTest, EditingABoxInPlaceRepaintsAllItsText) {
    auto* box = static_cast<QvFigText*>(OverflowingEquation(doc));
    const QImage before = view.PageImage();
    view.BeginInPlaceEdit(box);
    ASSERT_TRUE(view.InPlaceEditor());
    QImage kept = view.PageImage();
    EXPECT_EQ(kept, Fresh());
    view.EndInPlaceEdit();
    kept = view.PageImage();
    EXPECT_EQ(kept, before);
}

// Dragging one of the lines an angle mark marks repaints the mark where it
// was and where it now is, though the mark itself is not selected.
TEST_F(InkRepaintTest, ADragRepaintsTheMarksOnTheDraggedFigures) {
    Add(doc, QvFigLine::ToolId, QvPoint(10130, 19170), QvPoint(16130, 19170));
    QvFigure* arm = Add(doc, QvFigLine::ToolId, QvPoint(10130, 19170), QvPoint(13130, 22170));
    std::unique_ptr<QvFigure> mark = QvFigure::CreateForTool(QvFigAngleMark::ToolId);
    // Each click on a line, as the view makes it: the snap search names it.
    for (const QvPoint& p : {QvPoint(13130, 19190), QvPoint(12150, 21170)}) {
        doc.FindSnapPoint(int(p.x), int(p.y), 2, mark.get(), 1, {});
        mark->TrackCreatePoint(p, {});
        mark->CreateClick();
    }
    doc.AddFigure(mark.release());
    doc.RebuildPointCaches();
    SelectFigures(doc, {arm});
    view.PageImage();
    // Up along the other arm: the mark's corner and value go up with it.
    const CPoint press(13000, 19170);
    view.OnLButtonDown(Qt::NoModifier, press);
    view.OnMouseMove(Qt::NoModifier, CPoint(press.x, press.y + 1500));
    QImage kept = view.PageImage();
    EXPECT_EQ(kept, Fresh());
    view.OnLButtonUp(Qt::NoModifier, CPoint(press.x, press.y + 1500));
    kept = view.PageImage();
    EXPECT_EQ(kept, Fresh());
}

// A turn pressed during a drag leaves nothing behind: the turned figure
// and its grips are repainted where they were at each later step, and
// after the release, as for a drag without a turn.  Grip drags likewise.
TEST_F(InkRepaintTest, ATurnDuringADragLeavesNoOutlineBehind) {
    for (const bool onGrip : {false, true}) {
        SCOPED_TRACE(onGrip ? "grip" : "selection");
        doc.DeleteContents();
        QvFigure* line = Add(doc, QvFigLine::ToolId, QvPoint(8000, 15000), QvPoint(16000, 15000));
        SelectFigures(doc, {line});
        view.PageImage();
        const CPoint press = onGrip ? CPoint(16000, 15000) : CPoint(12000, 15000);
        view.OnLButtonDown(Qt::NoModifier, press);
        view.OnMouseMove(Qt::NoModifier, CPoint(press.x + 1000, press.y));
        ASSERT_TRUE(doc.OnCmdMsg(ID_ROTATE_15_COUNTERCLOCKWISE));
        view.PageImage();
        // Away from where the turn was shown, then let go.
        const CPoint to(press.x + 2000, press.y - 4000);
        view.OnMouseMove(Qt::NoModifier, to);
        QImage kept = view.PageImage();
        EXPECT_EQ(kept, Fresh());
        view.OnLButtonUp(Qt::NoModifier, to);
        kept = view.PageImage();
        EXPECT_EQ(kept, Fresh());
    }
}

// A line drawn exactly straight up or down (as grid snapping draws it),
// labelled with a long plain text or an equation.
struct VerticalLabel {
    const char* name;
    bool up;
    LONG kind;
    const char* text;
};

void PrintTo(const VerticalLabel& v, std::ostream* os) {
    *os << v.name;
}

const VerticalLabel kVerticalLabels[] = {
    {"PlainTextUp", true, QvEditDataLine::PlainText, "the ladder leans on the wall at 3.50 m"},
    {"PlainTextDown", false, QvEditDataLine::PlainText, "the ladder leans on the wall at 3.50 m"},
    {"EquationUp", true, QvEditDataLine::Equation, "h = (a+b)/2 + sqrt(x^2+1)"},
    {"EquationDown", false, QvEditDataLine::Equation, "h = (a+b)/2 + sqrt(x^2+1)"},
};

// The ink of a picture on either side of the column `x` where a vertical
// line stands, leaving out the line's own few pixels.
struct Sides {
    int left = 0;
    int right = 0;
};

Sides InkBeside(const QImage& image, int x, bool clearBackground = false) {
    Sides sides;
    for (int y = 0; y < image.height(); ++y)
        for (int col = 0; col < image.width(); ++col) {
            const QRgb p = image.pixel(col, y);
            if (!(clearBackground ? qAlpha(p) != 0 : qGray(p) != 255))
                continue;
            if (col < x - 3)
                ++sides.left;
            else if (col > x + 3)
                ++sides.right;
        }
    return sides;
}

class VerticalLabelTest : public DocumentTest, public ::testing::WithParamInterface<VerticalLabel> {
protected:
    static constexpr int kLineX = 10000;

    void SetUp() override {
        DocumentTest::SetUp();
        TheSettings().m_MADLevel.SetValue(0);
        doc.Grid().SetShown(false);
        const VerticalLabel& v = GetParam();
        const QvPoint low(kLineX, 20000), high(kLineX, 21000); // 10 mm
        line = static_cast<QvFigLine*>(v.up ? Add(doc, QvFigLine::ToolId, low, high)
                                            : Add(doc, QvFigLine::ToolId, high, low));
        line->LineData()->m_label = QString::fromLatin1(v.text);
        line->LineData()->m_labelKind = v.kind;
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    TempProfile profile;
    Lumbrel2App app;
    QTemporaryDir dir;
    Lumbrel2Doc doc;
    QvFigLine* line = nullptr;
};

// The screen shows the label to the left of the line, reading upwards, its
// top away from the line; every picture of it shows the same, whole, with its margin all
// round and no blank strip wider than the room the line keeps round itself
// for arrowheads, where the label was drawn on the other side.
TEST_P(VerticalLabelTest, EveryPictureShowsTheLabelWholeWhereTheScreenShowsIt) {
    Lumbrel2View view;
    doc.AddView(&view);
    view.SetPixelsPerInch(96);
    view.OnInitialUpdate();
    // Inside the page's edges, which the screen draws.
    const QImage screen = view.PageImage().copy(4, 4, view.PagePixels() - 8, view.PagePixels() - 8);
    const Sides onScreen = InkBeside(screen, int(std::lround(kLineX * 96 / 2540.0)) - 4);
    EXPECT_EQ(onScreen.right, 0);
    EXPECT_GT(onScreen.left, 50);

    // The line's bounds reach past it on every side by its arrowheads' room;
    // a text cell may stand past the glyphs by up to 1 mm.
    const int room = kLineX - line->GetBoundRect().left;
    const auto expectMargins = [&](const std::array<int, 4>& margins, double unitsPerPixel,
                                   int margin) {
        for (int m : margins) {
            EXPECT_GE(m * unitsPerPixel, margin - 40);
            EXPECT_LE(m * unitsPerPixel, margin + room + 100);
        }
    };

    // Tools > Web Graphics > Save All, at 25 units a pixel.
    const CRect ink = doc.GetDrawingInk();
    ASSERT_TRUE(doc.SavePngOfDrawing(Path("all.png")));
    const QImage all(Path("all.png"));
    const Sides inAll =
        InkBeside(all, (kLineX - ink.left + Lumbrel2Doc::WebMargin) / kUnitsPerPixel);
    EXPECT_EQ(inAll.right, 0);
    EXPECT_GT(inAll.left, 50);
    expectMargins(Margins(all, InkBox(all)), kUnitsPerPixel, Lumbrel2Doc::WebMargin);

    // Save Section, far from the figure's edges.
    ASSERT_TRUE(doc.SavePngOfSection(Path("section.png"), CRect(5000, 5000, 20000, 15000)));
    const QImage section(Path("section.png"));
    const Sides inSection = InkBeside(section, (kLineX - 5000) / kUnitsPerPixel);
    EXPECT_EQ(inSection.right, 0);
    EXPECT_GT(inSection.left, 50);

    // The clipboard picture, at its 300 dpi; the line's ink is the
    // drawing's.
    const QImage copied = ClipboardPng(doc, {line});
    ASSERT_FALSE(copied.isNull());
    const double unitsPerPixel = 2540.0 / QvClipboardPicture::PngDpi;
    const Sides inCopy = InkBeside(
        copied, int(std::lround((kLineX - ink.left + QvClipboardPicture::Margin) / unitsPerPixel)),
        true);
    EXPECT_EQ(inCopy.right, 0);
    EXPECT_GT(inCopy.left, 200);
    expectMargins(Margins(copied, InkBox(copied, true)), unitsPerPixel, QvClipboardPicture::Margin);
    doc.RemoveView(&view);
}

INSTANTIATE_TEST_SUITE_P(Lines, VerticalLabelTest, ::testing::ValuesIn(kVerticalLabels),
                         [](const ::testing::TestParamInfo<VerticalLabel>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Drawings, InkTest, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<Drawing>& info) {
                             return std::string(info.param.name);
                         });
