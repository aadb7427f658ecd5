// Tools > Web Graphics: the drawing, or a section of the page, as a PNG or
// BMP picture at 0.25 mm a pixel on white.
#include "document/lumbrel2_doc.h"

#include "document/clipboard_picture.h"
#include "document/editor_state.h"
#include "platform/command_ids.h"
#include "platform/dib_section.h"
#include "platform/message_box.h"
#include "platform/web_image_dc.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The section picture records a square page of this many units on each side and maps it through a
// window of the same extent.
constexpr int kPageSize = 30000;
// Background of both surfaces, and the colour handed to the PNG writer.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Only the last suffix counts, ignoring case: "Plan.BMP" matches, "plan.bmp.txt" does not.
bool IsBmp(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
}

void ReportSurfaceFailure(CSize pixels) {
    AfxMessageBox(QStringLiteral("The picture of %1 by %2 pixels could not be made.")
                      .arg(pixels.cx)
                      .arg(pixels.cy),
                  MB_OK | MB_ICONEXCLAMATION);
}

// The reason is whatever text the writer reported, shown under the path in native separators.
void ReportWriteFailure(const QString& path, const QString& reason) {
    AfxMessageBox(QStringLiteral("The picture could not be saved as \"%1\".\n\n%2")
                      .arg(QDir::toNativeSeparators(path), reason),
                  MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

// ---------------------------------------------------------------- commands

void Lumbrel2Doc::OnSaveAll() {
    SaveWebGraphic(DrawingPicture());
}

// Only chooses the section tool and drops the selection; the picture itself is saved by
// SaveSection.
void Lumbrel2Doc::OnSaveSection() {
    if (QvEditorState* editor = QvGetEditorState())
        editor->m_nCurrentTool = ID_TOOL_SECTION_SELECT;
    ClearSelection();
    m_snap.SetLineTool(LineToolChosen());
    UpdateAllViews(nullptr);
}

void Lumbrel2Doc::SaveSection(CRect section) {
    SaveWebGraphic(SectionPicture(section));
}

// A png or bmp suffix is kept as typed, in any case; anything else gets ".png" added without
// doubling a trailing dot, so "map" and "map." both become "map.png" and "map.jpg" becomes
// "map.jpg.png".
QString Lumbrel2Doc::WebGraphicPath(const QString& chosen) {
    const QString suffix = QFileInfo(chosen).suffix();
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0 || IsBmp(chosen))
        return chosen;
    return chosen +
           (chosen.endsWith(QLatin1Char('.')) ? QStringLiteral("png") : QStringLiteral(".png"));
}

// With no chooser installed, the choice counts as cancelled.
bool Lumbrel2Doc::ChooseWebGraphicFile(QString& path) {
    const auto& choose = Dialogs().chooseWebGraphicFile;
    return choose && choose(path);
}

void Lumbrel2Doc::SaveWebGraphic(const WebPicture& picture) {
    QString chosen;
    // An empty name from the chooser is treated like a cancel.
    if (!ChooseWebGraphicFile(chosen) || chosen.isEmpty())
        return;
    const QString path = WebGraphicPath(chosen);
    // The format follows the final suffix, so every name not ending in .bmp is written as PNG.
    if (IsBmp(path))
        SaveBmp(path, picture);
    else
        SavePng(path, picture);
}

// ---------------------------------------------------------------- pictures

Lumbrel2Doc::WebPicture Lumbrel2Doc::DrawingPicture() const {
    // All the figures draw, labels and text past a box too, with the
    // margin round it.
    CRect area = GetDrawingInk();
    area.InflateRect(WebMargin, WebMargin);
    const CSize size(area.Width(), area.Height());
    WebPicture p;
    // The figures' bounds are y-up: offsetting by them turns the drawing
    // over so that its top is the picture's first row.
    p.recorded = area;
    // Integer division drops any part-pixel, so an area not a multiple of WebUnitsPerPixel loses
    // up to one pixel's worth at the far edges.
    p.pixels = CSize(size.cx / WebUnitsPerPixel, size.cy / WebUnitsPerPixel);
    p.windowExt = size;
    // The window extent in units against the viewport extent in pixels gives WebUnitsPerPixel
    // units a pixel on both axes.
    p.viewportExt = p.pixels;
    return p;
}

Lumbrel2Doc::WebPicture Lumbrel2Doc::SectionPicture(CRect section) {
    // A rectangle dragged up or left still gives a positive width and height.
    section.NormalizeRect();
    WebPicture p;
    p.recorded = CRect(0, 0, kPageSize, kPageSize);
    p.pixels = CSize(section.Width() / WebUnitsPerPixel, section.Height() / WebUnitsPerPixel);
    p.windowExt = CSize(kPageSize, kPageSize);
    // The whole page is drawn, shifted so the section's top-left lands at pixel (0,0): a section
    // starting at x = 2000 moves the page left by 2000 / WebUnitsPerPixel pixels, and whatever
    // lies outside the section falls off the surface.
    p.viewportOrg = CPoint(-section.left / WebUnitsPerPixel, -section.top / WebUnitsPerPixel);
    p.viewportExt = CSize(kPageSize / WebUnitsPerPixel, kPageSize / WebUnitsPerPixel);
    return p;
}

void Lumbrel2Doc::DrawWebPicture(CDC* dc, const WebPicture& p) {
    // Anisotropic mode lets x and y take their scales separately from the window and viewport
    // extents set below.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(p.windowExt);
    dc->SetViewportOrg(p.viewportOrg);
    dc->SetViewportExt(p.viewportExt);
    QvClipboardPicture::DrawFigures(dc, m_figures.View(), p.recorded);
}

bool Lumbrel2Doc::SavePng(const QString& path, const WebPicture& picture) {
    CWebImageDC surface;
    // The surface starts filled with white, so areas with no figure come out white.
    if (!surface.Create(picture.pixels, kWhite)) {
        ReportSurfaceFailure(picture.pixels);
        return false;
    }
    DrawWebPicture(&surface, picture);
    QString reason;
    if (!surface.WritePng(path, TRUE, FALSE, kWhite, &reason)) {
        ReportWriteFailure(path, reason);
        return false;
    }
    return true;
}

bool Lumbrel2Doc::SaveBmp(const QString& path, const WebPicture& picture) {
    QvMemDC surface(picture.pixels.cx, picture.pixels.cy, nullptr, kWhite);
    if (!surface.GetBitmap()) {
        ReportSurfaceFailure(picture.pixels);
        return false;
    }
    DrawWebPicture(&surface, picture);
    // The bitmap leaves the memory DC and is owned here until this returns.
    const std::unique_ptr<CBitmap> bitmap = surface.DetachBitmap();
    QString reason;
    if (!SaveBitmapAsBmp(bitmap.get(), path, &reason)) {
        ReportWriteFailure(path, reason);
        return false;
    }
    return true;
}

// Saves straight to the given path with no file dialog; failures still show a message box.
bool Lumbrel2Doc::SavePngOfDrawing(const QString& path) {
    return SavePng(path, DrawingPicture());
}

bool Lumbrel2Doc::SaveBmpOfDrawing(const QString& path) {
    return SaveBmp(path, DrawingPicture());
}

bool Lumbrel2Doc::SavePngOfSection(const QString& path, CRect section) {
    return SavePng(path, SectionPicture(section));
}

bool Lumbrel2Doc::SaveBmpOfSection(const QString& path, CRect section) {
    return SaveBmp(path, SectionPicture(section));
}
