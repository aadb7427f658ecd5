#pragma once
// Helpers for the document and view tests: a known drawing style and
// finished line and circle figures.
#include "document/lumbrel2_doc.h"
#include "figures/fig_circle.h"
#include "figures/fig_line.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "settings/settings.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

// The bytes of the drawing as its file would hold them.
inline QByteArray Save(Lumbrel2Doc& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    doc.Serialize(ar);
    return bytes;
}

// Where a picture has ink: the box of its pixels that are not white, or on
// a clear background, not clear.
inline QRect InkBox(const QImage& image, bool clearBackground = false) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (clearBackground ? qAlpha(p) != 0 : qGray(p) != 255)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The pages of a PDF file in colour at `dpi`, drawn by poppler's pdftoppm
// as a viewer draws them.
inline std::vector<QImage> RenderPdfInColour(const QByteArray& pdf, int dpi) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("drawn.pdf")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                    file.fileName(), dir.filePath(QStringLiteral("page"))});
    EXPECT_TRUE(pdftoppm.waitForFinished(120000)) << "pdftoppm (poppler-utils) is needed";
    EXPECT_EQ(pdftoppm.exitCode(), 0);
    std::vector<QImage> pages;
    for (const QString& name :
         QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_ARGB32));
    return pages;
}

// The share of a picture's coloured pixels (neither white nor clear) that
// lie within `tolerance` of `colour` in each of red, green and blue.
inline double ColourShare(const QImage& image, QRgb colour, int tolerance = 2) {
    long long coloured = 0, near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0 || (p & 0xFFFFFF) == 0xFFFFFF)
                continue;
            ++coloured;
            near += std::abs(qRed(p) - qRed(colour)) <= tolerance &&
                    std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                    std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    return coloured ? double(near) / double(coloured) : 0.0;
}

// Drawings with a shaded graph over other figures: a text box of tabbed
// lines and a labelled line; and a hatched rectangle, whose graph is moved
// up 70 mm so that its shades cover the rectangle's lower part and bottom
// edge (as stored, the two do not meet).
inline constexpr const char* kUnderShade[] = {"text-and-line-under-graph-shade",
                                              "hatched-rectangle-under-graph-shade"};
inline void OpenUnderShade(Lumbrel2Doc& doc, const char* name) {
    ASSERT_TRUE(doc.OnOpenDocument(
        QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/drawing/%1.kw2").arg(QLatin1String(name))));
    if (QLatin1String(name) == QLatin1String(kUnderShade[1])) {
        ASSERT_EQ(doc.GetFigureCount(), 2);
        doc.GetFigure(1)->Move(QvVector(0, 7000));
    }
}

// Of the pixels `shown` has dark (text and lines; a clear pixel counts as
// white), the share that `form` also has dark within `reach` pixels: how
// much of them another form of the same picture keeps.
inline double DarkKept(const QImage& shown, const QImage& form, int reach) {
    auto dark = [](const QImage& image, int x, int y) {
        const QRgb p = image.pixel(x, y);
        const int alpha = qAlpha(p);
        return (qGray(p) * alpha + 255 * (255 - alpha)) / 255 < 128;
    };
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage b = form.convertToFormat(QImage::Format_ARGB32);
    long long darkPixels = 0, kept = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y))
                continue;
            ++darkPixels;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx)
                    found = b.rect().contains(x + dx, y + dy) && dark(b, x + dx, y + dy);
            kept += found;
        }
    return darkPixels ? double(kept) / double(darkPixels) : 0.0;
}

// A figure of one point whose bounds have no width or height.
class DotFigure : public QvFigure {
public:
    explicit DotFigure(QvPoint p) {
        InitPoints(1);
        m_points[0] = m_display[0] = p;
        m_nToolId = ID_DRAW_POINT;
    }
    CRect GetBoundRect() override {
        CPoint c;
        m_display[0].ToCPoint(c);
        return CRect(c, c);
    }
    bool HitTest(QvPoint pt, double tolerance) override {
        return (pt - m_display[0]).Length() <= tolerance;
    }
};

// Selects exactly `figures`, as a selecting operation ends.
inline void SelectFigures(Lumbrel2Doc& doc, std::initializer_list<QvFigure*> figures) {
    doc.ClearSelection();
    for (QvFigure* f : figures)
        doc.AddToSelection(f);
    doc.EndSelectionChange(nullptr);
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvSettings& s = TheSettings();
        s.m_CurLineColor.SetValue(RGB(0, 0, 0));
        s.m_CurFillColor.SetValue(RGB(255, 255, 255));
        s.m_CurLineType.SetValue(ID_LINE_HAIRLINE); // hairline
        s.m_CurFillType.SetValue(ID_FILL_NONE);     // no fill
    }

    static QvFigure* MakeLine(QvPoint a, QvPoint b) {
        std::unique_ptr<QvFigure> f = QvFigure::CreateForTool(QvFigLine::ToolId);
        f->TrackCreatePoint(a, {});
        f->CreateClick();
        f->TrackCreatePoint(b, {});
        f->CreateClick();
        return f.release();
    }
    static QvFigure* MakeCircle(QvPoint centre, double radius) {
        std::unique_ptr<QvFigure> f = QvFigure::CreateForTool(QvFigCircleCR::ToolId);
        f->TrackCreatePoint(centre, {});
        f->CreateClick();
        f->TrackCreatePoint(QvPoint(centre.x + radius, centre.y), {});
        f->CreateClick();
        return f.release();
    }
};
