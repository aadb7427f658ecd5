// Copy, cut, paste and duplicate, and the picture other programs get.
#include "common/test_support.h"
#include "diagrams/fig_norm.h"
#include "diagrams/fig_venn.h"
#include "document/clipboard_picture.h"
#include "document/undo_manager.h"
#include "document_test_support.h"
#include "figures/fig_group.h"
#include "figures/fig_polygon.h"
#include "figures/fig_rectangle.h"
#include "figures/fig_text.h"
#include "graphs/fig_graph.h"
#include "platform/command_target.h"
#include "shell/lumbrel2_app.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

// An SVG drawn as a viewer draws it, over a clear picture of the given size;
// a null picture when it cannot be read.
QImage SvgDrawnAt(const QByteArray& svg, QSize size,
                  QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage drawn(size, format);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        renderer.render(&painter);
    }
    return drawn;
}

// A document whose system clipboard cannot be opened.
class NoClipboardDoc : public Lumbrel2Doc {
protected:
    QClipboard* OpenClipboard() override { return nullptr; }
};

class ClipboardTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        TheSettings().m_MADLevel.SetValue(0);
        doc = std::make_unique<Lumbrel2Doc>();
        doc->Grid().SetSpacing(500);
    }
    QvFigure* Add(QvFigure* f) {
        doc->AddFigure(f);
        return f;
    }
    void Select(std::initializer_list<QvFigure*> figures) {
        doc->ClearSelection();
        for (QvFigure* f : figures)
            doc->AddToSelection(f);
        doc->EndSelectionChange(nullptr);
    }
    bool PasteEnabled() {
        CCmdUI ui;
        doc->OnUpdateEditPaste(&ui);
        return ui.m_bEnabled;
    }
    static QvPoint Start(const QvFigure* f) { return f->DefiningPoints()[0]; }

    TempProfile profile;
    Lumbrel2App app;
    std::unique_ptr<Lumbrel2Doc> doc;
};

TEST_F(ClipboardTest, EachPasteLandsOneGridStepFurtherInTheOrderSelected) {
    QvFigure* line = Add(MakeLine(QvPoint(1000, 5000), QvPoint(3000, 5000)));
    QvFigure* circle = Add(MakeCircle(QvPoint(8000, 8000), 1000));
    EXPECT_FALSE(PasteEnabled());
    Select({circle, line});
    doc->OnEditCopy();
    EXPECT_TRUE(PasteEnabled());
    // Copying changes nothing in the drawing.
    EXPECT_EQ(doc->GetFigureCount(), 2);
    EXPECT_EQ(doc->UndoManager().CanUndo(), 0);

    for (int n = 1; n <= 3; ++n) {
        doc->OnEditPaste();
        ASSERT_EQ(doc->GetFigureCount(), 2 + 2 * n);
        QvFigure* pastedCircle = doc->GetFigure(2 * n);
        QvFigure* pastedLine = doc->GetFigure(2 * n + 1);
        EXPECT_EQ(pastedCircle->GetToolId(), circle->GetToolId());
        EXPECT_EQ(pastedLine->GetToolId(), line->GetToolId());
        const QvVector step(500.0 * n, -500.0 * n);
        EXPECT_EQ(Start(pastedCircle), Start(circle) + step);
        EXPECT_EQ(Start(pastedLine), Start(line) + step);
        EXPECT_EQ(pastedLine->DefiningPoints()[1], line->DefiningPoints()[1] + step);
        // Display points follow, so the copies can be picked where they are.
        EXPECT_EQ(pastedLine->DisplayPoints()[1], pastedLine->DefiningPoints()[1]);
        EXPECT_EQ(doc->Selection(), (std::vector<QvFigure*>{pastedCircle, pastedLine}));
        EXPECT_EQ(doc->UndoManager().CanUndo(), n);
    }
    // The originals stayed where they were.
    EXPECT_EQ(Start(line), QvPoint(1000, 5000));

    // One undo takes back one paste.
    doc->OnEditUndo();
    EXPECT_EQ(doc->GetFigureCount(), 6);

    // The copies outlive the drawing they came from: with it closed, a new
    // drawing pastes them.  The system clipboard is never read.
    QGuiApplication::clipboard()->setText(QStringLiteral("text from another program"));
    doc.reset();
    Lumbrel2Doc other;
    other.DeleteContents();
    other.OnEditPaste();
    ASSERT_EQ(other.GetFigureCount(), 2);
    EXPECT_EQ(other.GetFigure(0)->GetToolId(), QvFigCircleCR::ToolId);
    EXPECT_EQ(other.GetFigure(1)->GetToolId(), QvFigLine::ToolId);
}

TEST_F(ClipboardTest, DuplicateIsOneUndoLevelAndCutThenPasteBringsTheFiguresBack) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(2000, 2000)));
    QvFigure* b = Add(MakeCircle(QvPoint(5000, 5000), 700));
    Select({a, b});
    doc->OnEditDuplicate();
    ASSERT_EQ(doc->GetFigureCount(), 4);
    EXPECT_EQ(Start(doc->GetFigure(2)), Start(a) + QvVector(500, -500));
    EXPECT_EQ(doc->GetSelectedCount(), 2);
    EXPECT_EQ(doc->UndoManager().CanUndo(), 1);
    EXPECT_TRUE(doc->IsModified());
    doc->OnEditUndo();
    EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{a, b}));
    EXPECT_EQ(doc->UndoManager().CanUndo(), 0);

    // Cut: gone with one undo level; Paste brings them back, a grid step on.
    Select({a, b});
    doc->OnEditCut();
    EXPECT_EQ(doc->GetFigureCount(), 0);
    EXPECT_EQ(doc->UndoManager().CanUndo(), 1);
    doc->OnEditPaste();
    ASSERT_EQ(doc->GetFigureCount(), 2);
    EXPECT_EQ(Start(doc->GetFigure(0)), QvPoint(1500, 500));
    EXPECT_EQ(doc->GetFigure(1)->GetBoundRect().Width(), b->GetBoundRect().Width());
    EXPECT_EQ(doc->UndoManager().CanUndo(), 2);
    // Undoing both steps gives the drawing as it was.
    doc->OnEditUndo();
    doc->OnEditUndo();
    EXPECT_EQ(doc->Figures(), (std::vector<QvFigure*>{a, b}));
}

TEST_F(ClipboardTest, DuplicateWithNothingSelectedEmptiesTheListAndDropsRedo) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(2000, 2000)));
    Select({a});
    doc->OnEditDuplicate();
    doc->OnEditUndo();
    ASSERT_TRUE(doc->UndoManager().CanRedo());
    Select({});
    doc->OnEditDuplicate();
    EXPECT_TRUE(app.m_clipboardFigures.empty());
    EXPECT_EQ(doc->GetFigureCount(), 1);
    EXPECT_EQ(doc->UndoManager().CanUndo(), 0);
    EXPECT_FALSE(doc->UndoManager().CanRedo());
    // Copy with nothing selected: an empty picture of the empty bounds
    // grown by the margin.
    doc->OnEditCopy();
    QImage png = QImage::fromData(
        QGuiApplication::clipboard()->mimeData()->data(QvClipboardPicture::PngMime), "PNG");
    EXPECT_EQ(png.width(), std::lround(501 * 300 / 2540.0));
    EXPECT_EQ(png.height(), std::lround(500 * 300 / 2540.0));
}

// Duplicate copies and pastes within the program; what other programs
// would paste stays as it was, and no picture is drawn for them.
TEST_F(ClipboardTest, DuplicateLeavesWhatOtherProgramsPasteAsItWas) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(2000, 2000)));
    QGuiApplication::clipboard()->setText(QStringLiteral("text from another program"));
    Select({a});
    doc->OnEditDuplicate();
    EXPECT_EQ(doc->GetFigureCount(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("text from another program"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(QvClipboardPicture::PngMime));
    // Paste still brings the duplicated figure once more.
    doc->OnEditPaste();
    EXPECT_EQ(doc->GetFigureCount(), 3);
}

TEST_F(ClipboardTest, CopyingAGalleryFigureMakesItAGroup) {
    QvFigure* a = Add(MakeLine(QvPoint(1000, 1000), QvPoint(2000, 2000)));
    QvFigure* b = Add(MakeLine(QvPoint(1000, 2000), QvPoint(2000, 1000)));
    Select({a, b});
    doc->GroupSelection();
    ASSERT_EQ(doc->GetFigureCount(), 1);
    QvFigure* placed = doc->GetFigure(0);
    placed->SetToolId(Lumbrel2Doc::GalleryFigureToolId);
    Select({placed});
    doc->OnEditDuplicate();
    EXPECT_EQ(placed->GetToolId(), QvFigGroup::ToolId);
    ASSERT_EQ(doc->GetFigureCount(), 2);
    auto* copy = dynamic_cast<QvFigGroup*>(doc->GetFigure(1));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPartCount(), placed->GetPartCount());
}

// The centre of a figure's corners or vertices.
QvPoint MeanOf(const QvFigure* f) {
    QvPoint sum(0, 0);
    const int n = f->GetPointCount();
    for (int i = 0; i < n; ++i)
        sum = QvPoint(sum.x + f->DisplayPoints()[i].x, sum.y + f->DisplayPoints()[i].y);
    return QvPoint(sum.x / n, sum.y / n);
}

// What a teacher does after Ctrl+D or Ctrl+V: turn the copy a quarter
// turn with Ctrl+PgUp six times.
void QuarterTurn(Lumbrel2Doc& doc) {
    for (int i = 0; i < 6; ++i)
        doc.OnRotate15CounterClockwise();
}

TEST_F(ClipboardTest, APasteOrDuplicateTurnsAboutTheCopysOwnCentre) {
    // A 60 x 20 mm rectangle whose centre is (50, 110) mm; the copy lands
    // one 5 mm grid step right and down, centred on (55, 105) mm.
    struct Case {
        const char* how;
        // Makes the copy in doc or another drawing; returns where it is.
        Lumbrel2Doc* (*make)(Lumbrel2Doc& doc, Lumbrel2Doc& other);
    } cases[] = {
        {"duplicate",
         [](Lumbrel2Doc& doc, Lumbrel2Doc&) {
             doc.OnEditDuplicate();
             return &doc;
         }},
        {"copy, then paste",
         [](Lumbrel2Doc& doc, Lumbrel2Doc&) {
             doc.OnEditCopy();
             doc.OnEditPaste();
             return &doc;
         }},
        {"cut, then paste",
         [](Lumbrel2Doc& doc, Lumbrel2Doc&) {
             doc.OnEditCut();
             doc.OnEditPaste();
             return &doc;
         }},
        {"copy, then paste into another drawing with a selection of its own",
         [](Lumbrel2Doc& doc, Lumbrel2Doc& other) {
             doc.OnEditCopy();
             QvFigure* far = MakeCircle(QvPoint(25000, 25000), 1000);
             other.AddFigure(far);
             SelectFigures(other, {far});
             other.OnEditPaste();
             return &other;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        doc = std::make_unique<Lumbrel2Doc>();
        doc->Grid().SetSpacing(500);
        Lumbrel2Doc other;
        other.Grid().SetSpacing(500);
        std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(QvFigRectangle::ToolId);
        made->TrackCreatePoint(QvPoint(2000, 12000), {});
        made->CreateClick();
        made->TrackCreatePoint(QvPoint(8000, 10000), {});
        made->CreateClick();
        QvFigure* rect = Add(made.release());
        Select({rect});

        CRect before = rect->GetBoundRect();
        before.NormalizeRect();

        Lumbrel2Doc* target = c.make(*doc, other);
        ASSERT_EQ(target->GetSelectedCount(), 1);
        QvFigure* copy = target->GetFirstSelected();
        // By hand: the corners (20, 120) and (80, 100) mm, each moved by
        // (+5, -5) mm, centre on (55, 105) mm.
        const QvPoint centre(5500, 10500);
        ASSERT_EQ(MeanOf(copy), centre);
        CRect bounds = copy->GetBoundRect();
        bounds.NormalizeRect();
        EXPECT_EQ(target->GetRotationCentre(),
                  QvPoint(bounds.CenterPoint().x, bounds.CenterPoint().y));
        EXPECT_EQ(target->GetRotationCentre(), centre);

        QuarterTurn(*target);
        EXPECT_NEAR(MeanOf(copy).x, centre.x, 1e-3);
        EXPECT_NEAR(MeanOf(copy).y, centre.y, 1e-3);
        // Turned: as wide as the rectangle was tall, and as tall as wide.
        bounds = copy->GetBoundRect();
        bounds.NormalizeRect();
        EXPECT_NEAR(bounds.Width(), before.Height(), 1);
        EXPECT_NEAR(bounds.Height(), before.Width(), 1);
    }
}

TEST_F(ClipboardTest, ADuplicatedFlagTurnsAboutItsOwnCentre) {
    // A flag: its pole from (35, 155) to (35, 195) mm, its tip at (60, 187.5)
    // mm (y up from the page's foot; the page is 300 mm tall).
    std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(QvFigPolygon::ToolId);
    for (QvPoint v :
         {QvPoint(3500, 15500), QvPoint(3500, 19500), QvPoint(6000, 18750), QvPoint(3500, 18000)}) {
        made->TrackCreatePoint(v, {});
        made->CreateClick();
    }
    made->SetClickCount(made->GetClickCount() - 1);
    made->SetPointCount(made->GetPointCount() - 1);
    QvFigure* flag = Add(made.release());
    Select({flag});
    doc->OnEditDuplicate();
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    QvFigure* copy = doc->GetFirstSelected();
    // The copy's foot of the pole, one 5 mm step right and down: (40, 150)
    // mm, and 150 mm down from the page's top as well.
    ASSERT_EQ(copy->DisplayPoints()[0], QvPoint(4000, 15000));
    QuarterTurn(*doc);
    // By hand: the copy spans x 40..65 mm and y 150..190 mm, centre
    // (52.5, 170); the foot is (-12.5, -20) mm from it, a quarter turn
    // makes that (20, -12.5), so it lands at (72.5, 157.5) mm, which is
    // (72.5, 142.5) mm from the top-left.  About the first flag's centre
    // (47.5, 175) it would land at (72.5, 167.5), 10 mm higher.
    EXPECT_NEAR(copy->DisplayPoints()[0].x, 7250, 1e-3);
    EXPECT_NEAR(copy->DisplayPoints()[0].y, 15750, 1e-3);
    // The first flag stays where it was.
    EXPECT_EQ(flag->DisplayPoints()[0], QvPoint(3500, 15500));
}

TEST_F(ClipboardTest, AClosedClipboardIsReportedAndTheFiguresAreStillCopied) {
    NoClipboardDoc closed;
    QvFigure* a = MakeLine(QvPoint(1000, 1000), QvPoint(2000, 2000));
    closed.AddFigure(a);
    closed.AddToSelection(a);
    MessageRecorder recorder;
    closed.OnEditCopy();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Cannot open the Clipboard");
    EXPECT_EQ(app.m_clipboardFigures.size(), 1u);
}

// ------------------------------------------------------------ the picture

// The number after `key` in a PDF's text, e.g. the MediaBox's corners.
std::optional<std::vector<double>> PdfNumbers(const QByteArray& pdf, const char* key) {
    QRegularExpression re(QStringLiteral("/%1\\s*\\[([^\\]]*)\\]").arg(QLatin1String(key)));
    auto m = re.match(QString::fromLatin1(pdf));
    if (!m.hasMatch())
        return std::nullopt;
    std::vector<double> out;
    for (const QString& part : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(part.toDouble());
    return out;
}

// The pHYs chunk's pixels per unit and unit, read from the PNG's bytes.
std::optional<std::tuple<quint32, quint32, int>> PngPhys(const QByteArray& png) {
    int at = png.indexOf("pHYs");
    if (at < 0 || at + 13 > png.size())
        return std::nullopt;
    auto be32 = [&](int i) {
        return (quint32(quint8(png[i])) << 24) | (quint32(quint8(png[i + 1])) << 16) |
               (quint32(quint8(png[i + 2])) << 8) | quint32(quint8(png[i + 3]));
    };
    return std::make_tuple(be32(at + 4), be32(at + 8), int(quint8(png[at + 12])));
}

bool InkNear(const QImage& image, QPoint p) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && qAlpha(image.pixel(q)) > 0 &&
                qGray(image.pixel(q)) < 128)
                return true;
        }
    return false;
}

TEST_F(ClipboardTest, TheClipboardOffersPdfSvgAndPngAtThePicturesTrueSize) {
    // A wide selection, so that a picture on its side would show.
    QvFigure* line = Add(MakeLine(QvPoint(2000, 10000), QvPoint(12000, 14000)));
    QvFigure* circle = Add(MakeCircle(QvPoint(20000, 20000), 500));
    CRect picture = line->GetBoundRect();
    picture.NormalizeRect();
    picture.InflateRect(250, 250);
    const double widthMm = picture.Width() / 100.0, heightMm = picture.Height() / 100.0;
    // Where a page point lands, at `perMm` pixels a millimetre.
    auto at = [&](QvPoint p, double perMm) {
        return QPoint(int(std::lround((p.x - picture.left) * perMm / 100.0)),
                      int(std::lround((picture.bottom - p.y) * perMm / 100.0)));
    };
    const QvPoint start(2000, 10000), middle(7000, 12000), end(12000, 14000);
    const QvPoint off(2000, 14000);

    const CRect before = line->GetBoundRect();
    Select({line});
    doc->OnEditCopy();
    // Drawing the picture leaves the figure where it was on the page.
    EXPECT_EQ(line->GetBoundRect(), before);
    EXPECT_TRUE(line->HitTest(middle, 10));
    EXPECT_FALSE(circle->HitTest(middle, 10));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat("application/pdf"));
    EXPECT_TRUE(data->hasFormat("image/svg+xml"));
    EXPECT_TRUE(data->hasFormat("image/png"));

    // PDF: a whole file whose page is the picture's size (1 pt = 25.4/72 mm,
    // the box is kept in whole points).
    QByteArray pdf = data->data("application/pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-1."));
    EXPECT_TRUE(pdf.contains("trailer"));
    EXPECT_TRUE(pdf.contains("startxref"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    auto box = PdfNumbers(pdf, "MediaBox");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->size(), 4u);
    const double pt = 25.4 / 72.0;
    EXPECT_NEAR(((*box)[2] - (*box)[0]) * pt, widthMm, pt);
    EXPECT_NEAR(((*box)[3] - (*box)[1]) * pt, heightMm, pt);

    // SVG: its size in millimetres, and the line where it belongs.
    QByteArray svg = data->data("image/svg+xml");
    QRegularExpression size(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    auto m = size.match(QString::fromUtf8(svg));
    ASSERT_TRUE(m.hasMatch()) << svg.left(400).constData();
    EXPECT_NEAR(m.captured(1).toDouble(), widthMm, 0.05);
    EXPECT_NEAR(m.captured(2).toDouble(), heightMm, 0.05);
    const QImage drawn = SvgDrawnAt(svg, QSize(int(widthMm * 10), int(heightMm * 10)));
    ASSERT_FALSE(drawn.isNull());
    for (QvPoint p : {start, middle, end})
        EXPECT_TRUE(InkNear(drawn, at(p, 10)));
    EXPECT_FALSE(InkNear(drawn, at(off, 10)));
    // The line's hairline pen is a screen pixel wide (12.5 of the picture's
    // 1200-dpi units), not one unit.
    QString beforeLine = QString::fromUtf8(svg.left(svg.indexOf("<polyline")));
    QRegularExpression stroke(QStringLiteral("stroke-width=\"([0-9.]+)\""));
    QString lastWidth;
    for (auto it = stroke.globalMatch(beforeLine); it.hasNext();)
        lastWidth = it.next().captured(1);
    EXPECT_EQ(lastWidth, QStringLiteral("12.5"));

    // PNG: its resolution recorded, its pixels the picture's size at it.
    QByteArray pngBytes = data->data("image/png");
    auto phys = PngPhys(pngBytes);
    ASSERT_TRUE(phys);
    EXPECT_EQ(std::get<0>(*phys), 11811u); // 300 dots per inch
    EXPECT_EQ(std::get<1>(*phys), 11811u);
    EXPECT_EQ(std::get<2>(*phys), 1); // per metre
    QImage png = QImage::fromData(pngBytes, "PNG");
    ASSERT_FALSE(png.isNull());
    const double perMm = 300 / 25.4;
    EXPECT_EQ(png.size(),
              QSize(int(std::lround(widthMm * perMm)), int(std::lround(heightMm * perMm))));
    for (QvPoint p : {start, middle, end})
        EXPECT_TRUE(InkNear(png, at(p, perMm)));
    EXPECT_FALSE(InkNear(png, at(off, perMm)));
    // Across the line, as much ink as a 0.26 mm line leaves (3.1 pixels at
    // 300 dpi, more down a slanted line's column).
    double ink = 0;
    QPoint across = at(middle, perMm);
    for (int y = across.y() - 10; y <= across.y() + 10; ++y)
        ink += qAlpha(png.pixel(across.x(), y)) / 255.0;
    EXPECT_GT(ink, 3.0);
    EXPECT_LT(ink, 4.5);
}

// Shaded inequalities reach other programs in the colours the screen
// mixes: where a blue (200,200,255) and a green (200,255,200) shade overlap,
// grey (200,200,200), their AND worked out by hand; and no shade is black
// in the PNG, whose background is clear.  Compared with the exported PNG.
TEST_F(ClipboardTest, ShadedInequalitiesKeepTheirColoursInEveryForm) {
    ASSERT_TRUE(doc->OnOpenDocument(
        QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/drawing/graph-inequalities.kw2")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing.png"));
    ASSERT_TRUE(doc->SavePngOfDrawing(path));
    const QRgb grey = qRgb(200, 200, 200);
    const double exported = ColourShare(QImage(path), grey);
    ASSERT_GT(exported, 0.05);

    doc->OnEditSelectAll();
    doc->OnEditCopy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    ASSERT_FALSE(png.isNull());
    const std::vector<QImage> pdf = RenderPdfInColour(data->data("application/pdf"), 150);
    ASSERT_EQ(pdf.size(), 1u);
    const QImage svg = SvgDrawnAt(data->data("image/svg+xml"), png.size());
    ASSERT_FALSE(svg.isNull());
    if (const QString keep = qEnvironmentVariable("LUMBREL_SHADING_PNG"); !keep.isEmpty()) {
        png.save(QDir(keep).filePath(QStringLiteral("clipboard.png")));
        pdf[0].save(QDir(keep).filePath(QStringLiteral("clipboard-pdf.png")));
        svg.save(QDir(keep).filePath(QStringLiteral("clipboard-svg.png")));
    }
    const struct {
        const char* form;
        const QImage& picture;
    } forms[] = {{"png", png}, {"pdf", pdf[0]}, {"svg", svg}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        // Thin hatch lines over the grey blur a little at other resolutions.
        const double share = ColourShare(f.picture, grey);
        EXPECT_GT(share, exported * 0.7);
        EXPECT_LT(share, exported * 1.3);
        // Black is only in lines and letters.
        EXPECT_LT(ColourShare(f.picture, qRgb(0, 0, 0), 40), 0.1);
    }
}

// A figure of the tool's kind drawn from a to b, as two clicks make it.
QvFigure* Drawn(int tool, QvPoint a, QvPoint b) {
    std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(tool);
    made->TrackCreatePoint(a, {});
    made->CreateClick();
    made->TrackCreatePoint(b, {});
    made->CreateClick();
    return made.release();
}

// Everything in the drawing copied: the clipboard's PNG, and its SVG drawn
// as a viewer draws it at the PNG's size.
std::pair<QImage, QImage> CopyEverything(Lumbrel2Doc& doc, const char* keepAs) {
    doc.OnEditSelectAll();
    doc.OnEditCopy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data);
    if (!data)
        return {};
    const QImage png =
        QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_ARGB32);
    const QImage svg = SvgDrawnAt(data->data("image/svg+xml"), png.size(), QImage::Format_ARGB32);
    EXPECT_FALSE(svg.isNull());
    if (const QString keep = qEnvironmentVariable("LUMBREL_SHADING_PNG"); !keep.isEmpty()) {
        png.save(QDir(keep).filePath(QStringLiteral("%1-png.png").arg(QLatin1String(keepAs))));
        svg.save(QDir(keep).filePath(QStringLiteral("%1-svg.png").arg(QLatin1String(keepAs))));
    }
    return {png, svg};
}

// How many pixels of a picture are inked more than `alpha`.
long long Inked(const QImage& picture, int alpha) {
    long long n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += qAlpha(picture.pixel(x, y)) > alpha;
    return n;
}

// The pixels `other` inks more than 3 pixels (a quarter of a millimetre,
// for edges and letters a viewer smooths otherwise) away from any ink of
// `shown`, a picture of the same size: how many, and where.
struct StrayInk {
    long long pixels = 0;
    QRect bounds;
};
StrayInk InkAwayFrom(const QImage& shown, const QImage& other) {
    const int w = shown.width(), h = shown.height();
    std::vector<char> near(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (qAlpha(shown.pixel(x, y)) == 0)
                continue;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                        near[size_t(y + dy) * size_t(w) + size_t(x + dx)] = 1;
        }
    StrayInk stray;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(other.pixel(x, y)) > 128 && !near[size_t(y) * size_t(w) + size_t(x)]) {
                ++stray.pixels;
                stray.bounds |= QRect(x, y, 1, 1);
            }
    return stray;
}

// y > x^2 and r < 3 on the default window, shaded where they hold: neither
// shade reaches every edge of the plot.  In the clipboard's SVG each shade
// lies where the PNG shows it.  The shades are (200,200,255), (255,220,200)
// and, where they overlap, their AND (200,200,200), worked out by hand.
TEST_F(ClipboardTest, TheSvgShowsEachShadeWhereThePngDoes) {
    auto* graph = static_cast<QvFigGraph*>(
        Drawn(QvFigGraph::ToolId, QvPoint(2000, 25000), QvPoint(17000, 10000)));
    QvGraphData& d = graph->GraphData()->m_data;
    d.ShadeAbove = 1;
    const char* texts[] = {"Y>X^2", "R<3"};
    const COLORREF shades[] = {RGB(200, 200, 255), RGB(255, 220, 200)};
    for (int i = 0; i < 2; ++i) {
        QvGraphDataFunction& f = d.functions[i];
        f.caption = f.expression = QString::fromLatin1(texts[i]);
        f.m_ShadeType = 0;
        f.m_ShadeColor = shades[i];
        f.dirty = 1;
    }
    Add(graph);
    const auto [png, svg] = CopyEverything(*doc, "shades-not-to-the-edges");
    ASSERT_FALSE(png.isNull());
    // The shade a pixel shows: 1, 2, 3 (both), or 0 for none.
    auto shade = [](QRgb p) {
        if (qAlpha(p) < 250)
            return 0;
        const QRgb colours[] = {qRgb(200, 200, 255), qRgb(255, 220, 200), qRgb(200, 200, 200)};
        for (int k = 0; k < 3; ++k)
            if (std::abs(qRed(p) - qRed(colours[k])) <= 3 &&
                std::abs(qGreen(p) - qGreen(colours[k])) <= 3 &&
                std::abs(qBlue(p) - qBlue(colours[k])) <= 3)
                return k + 1;
        return 0;
    };
    long long inPng = 0, inSvg = 0, same = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const int a = shade(png.pixel(x, y)), b = shade(svg.pixel(x, y));
            inPng += a != 0;
            inSvg += b != 0;
            same += a != 0 && a == b;
        }
    // The shades fill a good part of the picture, and the SVG holds them
    // as the PNG does: the same share, at the same places.
    ASSERT_GT(inPng, png.width() * png.height() / 50);
    EXPECT_GT(same, inPng * 0.95);
    EXPECT_NEAR(double(inSvg), double(inPng), inPng * 0.03);
}

// What a figure clips stays clipped in the SVG: the hatches of a Venn
// diagram's A only, B only and A and B only, of a rectangle turned 30
// degrees and of a normal curve's shaded area, and the pictogram's part
// symbols ink nothing the PNG leaves blank.
TEST_F(ClipboardTest, TheSvgInksNothingThePngLeavesBlank) {
    struct Case {
        const char* name;
        std::function<void(Lumbrel2Doc&)> make;
    } cases[] = {
        {"venn-hatched",
         [](Lumbrel2Doc& d) {
             auto* venn = static_cast<QvFigVenn3*>(
                 Drawn(QvFigVenn3::ToolId, QvPoint(2000, 22000), QvPoint(14000, 10000)));
             for (int region : {0, 1, 3})
                 venn->VennData()->m_shade[region] = 1;
             venn->SetFillStyle(ID_FILL_DIAGONAL);
             d.AddFigure(venn);
         }},
        {"rectangle-turned",
         [](Lumbrel2Doc& d) {
             QvFigure* rect =
                 Drawn(QvFigRectangle::ToolId, QvPoint(3000, 20000), QvPoint(12000, 14000));
             rect->SetFillStyle(ID_FILL_SQUARES);
             d.AddFigure(rect);
             SelectFigures(d, {rect});
             d.OnRotate15CounterClockwise();
             d.OnRotate15CounterClockwise();
         }},
        {"normal-curve-hatched",
         [](Lumbrel2Doc& d) {
             QvFigure* curve =
                 Drawn(QvFigNorm::ToolId, QvPoint(2000, 20000), QvPoint(14000, 12000));
             curve->SetFillStyle(ID_FILL_REVERSE_DIAGONAL);
             d.AddFigure(curve);
         }},
        {"pictogram",
         [](Lumbrel2Doc& d) {
             ASSERT_TRUE(d.OnOpenDocument(QStringLiteral(
                 LUMBREL_SOURCE_DIR "/tests/fuzz/drawing/stat-graph-pictogram.kw2")));
         }},
    };
    // Hatches in dark blue, so that they can be seen.
    TheSettings().m_CurFillColor.SetValue(RGB(0, 0, 160));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = std::make_unique<Lumbrel2Doc>();
        c.make(*doc);
        const auto [png, svg] = CopyEverything(*doc, c.name);
        ASSERT_FALSE(png.isNull());
        ASSERT_GT(Inked(png, 0), 1000);
        EXPECT_EQ(InkAwayFrom(png, svg).pixels, 0);
    }
}

// What lies under a graph's shade shows through it in every form, as on
// the screen, where black ANDed with the light blue shade stays black: a
// text box of tabbed lines and a labelled line, and a hatched rectangle,
// each under a shade.  What the PNG shows dark, the SVG drawn at the PNG's
// size and the PDF drawn at the PNG's resolution show dark too.
TEST_F(ClipboardTest, WhatLiesUnderAShadeShowsThroughItInEveryForm) {
    for (const char* name : kUnderShade) {
        SCOPED_TRACE(name);
        doc = std::make_unique<Lumbrel2Doc>();
        OpenUnderShade(*doc, name);
        const auto [png, svg] = CopyEverything(*doc, name);
        ASSERT_FALSE(png.isNull());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data);
        const int dpi = int(std::lround(png.dotsPerMeterX() * 0.0254));
        const std::vector<QImage> pdf = RenderPdfInColour(data->data("application/pdf"), dpi);
        ASSERT_EQ(pdf.size(), 1u);
        if (const QString keep = qEnvironmentVariable("LUMBREL_SHADING_PNG"); !keep.isEmpty())
            pdf[0].save(QDir(keep).filePath(QStringLiteral("%1-pdf.png").arg(QLatin1String(name))));
        EXPECT_GT(DarkKept(png, svg, 1), 0.9);
        // The PDF's page is kept in whole points: a pixel or two off at
        // its far edge.
        EXPECT_GT(DarkKept(png, pdf[0], 2), 0.9);
    }
}

// A character XML does not take, in a text box or an equation box, leaves
// the clipboard's SVG readable to its end with the text round it kept: a
// manual line break, a page break, an escape, a non-character and a NUL.
TEST_F(ClipboardTest, TheSvgIsReadableWhateverCharacterATextHolds) {
    for (const char16_t odd : {u'\x0B', u'\x0C', u'\x1B', u'\xFFFE', u'\0'}) {
        SCOPED_TRACE(int(odd));
        doc = std::make_unique<Lumbrel2Doc>();
        ASSERT_TRUE(doc->OnOpenDocument(
            QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/drawing/text-box-tab-columns.kw2")));
        ASSERT_EQ(doc->GetFigureCount(), 1);
        auto* box = dynamic_cast<QvFigText*>(doc->GetFigure(0));
        ASSERT_TRUE(box);
        box->SetText(box->GetText() + QStringLiteral("\r\nLine one") + QChar(odd) +
                     QStringLiteral("line two"));
        auto* equation = static_cast<QvFigText*>(
            Drawn(QvFigText::EquationToolId, QvPoint(2000, 8000), QvPoint(12000, 6000)));
        ASSERT_TRUE(equation->IsEquation());
        equation->SetText(QStringLiteral("area = 1234") + QChar(odd) + QStringLiteral("5678"));
        Add(equation);
        doc->OnEditSelectAll();
        doc->OnEditCopy();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data);
        QXmlStreamReader xml(data->data("image/svg+xml"));
        QString text;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::Characters)
                text += xml.text();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // An equation writes its characters one by one.
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const char* kept : {"Lineone", "linetwo", "area=1234", "5678"})
            EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;
    }
}

// A C1 control (U+0080 to U+009F: text pasted from some documents carries
// U+0085, "next line") and DEL (U+007F) are left out of the clipboard's SVG
// as a C0 control is, where a renderer would draw the line they are in
// over the line above.  The text either side stays where the PNG shows it,
// in a text box and in an equation box: the SVG inks nothing the PNG
// leaves blank, and shows all the PNG does bar the box the screen draws
// for the control, one character cell.
TEST_F(ClipboardTest, TheSvgLeavesOutDeleteAndC1ControlsWithTheTextWhereThePngHasIt) {
    const struct {
        int tool;
        const char *before, *after;
    } boxes[] = {
        {QvFigText::ToolId, "Line one\r\nLine two", "line three"},
        {QvFigText::EquationToolId, "area = 1234", "5678"},
    };
    for (const char16_t odd : {u'\x7F', u'\x80', u'\x85', u'\x9F'}) {
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::to_string(int(odd)) + " in " + b.before);
            doc = std::make_unique<Lumbrel2Doc>();
            auto* box =
                static_cast<QvFigText*>(Drawn(b.tool, QvPoint(2000, 14000), QvPoint(16000, 10000)));
            box->SetText(QLatin1String(b.before) + QChar(odd) + QLatin1String(b.after));
            Add(box);
            const auto [png, svg] = CopyEverything(*doc, "control-character");
            ASSERT_FALSE(png.isNull());
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            ASSERT_TRUE(data);
            const QString written = QString::fromUtf8(data->data("image/svg+xml"));
            for (QChar c : written)
                ASSERT_FALSE(c.unicode() >= 0x7F && c.unicode() <= 0x9F) << int(c.unicode());
            QXmlStreamReader xml(data->data("image/svg+xml"));
            QString text;
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::Characters)
                    text += xml.text();
            // An equation writes its characters one by one.
            text.remove(QRegularExpression(QStringLiteral("\\s")));
            for (const char* kept : {b.before, b.after})
                EXPECT_TRUE(text.contains(
                    QString::fromLatin1(kept).remove(QRegularExpression(QStringLiteral("\\s")))))
                    << kept;

            ASSERT_GT(Inked(png, 0), 500);
            EXPECT_EQ(InkAwayFrom(png, svg).pixels, 0);
            // The font's cell in the PNG's pixels: 0.01 mm at its dots a
            // metre.
            const double cell = box->TextData()->m_font.m_drawHeight * png.dotsPerMeterX() / 1e5;
            const QRect missing = InkAwayFrom(svg, png).bounds;
            EXPECT_LE(missing.width(), cell);
            EXPECT_LE(missing.height(), cell);
        }
    }
}

TEST(ClipboardPicture, ALargePictureKeepsItsPngWithinBounds) {
    // The whole page: the resolution comes down so the PNG stays in bounds,
    // and the pHYs chunk says what it became.
    QvClipboardPicture picture({}, CRect(-250, -250, 30250, 30250));
    EXPECT_EQ(picture.GetSize(), CSize(30500, 30500));
    int dpi = picture.GetPngDpi();
    EXPECT_LT(dpi, QvClipboardPicture::PngDpi);
    QByteArray bytes = picture.ToPng();
    QImage png = QImage::fromData(bytes, "PNG");
    EXPECT_LE(png.width(), QvClipboardPicture::MaxPngSide);
    EXPECT_NEAR(png.dotsPerMeterX(), dpi / 0.0254, 1.0);
    auto phys = PngPhys(bytes);
    ASSERT_TRUE(phys);
    EXPECT_NEAR(double(std::get<0>(*phys)), dpi / 0.0254, 1.0);
}

} // namespace
