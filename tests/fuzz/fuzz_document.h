#pragma once
// What the drawing harnesses share: a drawing read into one document
// (reused, so runs are fast), drawn, saved, and read back to itself.
#include "fuzz_support.h"

#include "document/lumbrel2_doc.h"
#include "document/lumbrel2_view.h"
#include "figures/figure.h"
#include "geometry/gr_rect.h"
#include "platform/archive.h"
#include "platform/dc.h"

#include <QBuffer>
#include <QImage>

#include <vector>

inline QByteArray FuzzSave(Lumbrel2Doc& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    doc.Serialize(ar);
    return bytes;
}

// False when the bytes are no drawing this program reads; a refused file
// leaves nothing behind.
inline bool FuzzLoad(Lumbrel2Doc& doc, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    doc.DeleteContents();
    try {
        CArchive ar(&buffer, CArchive::load);
        doc.Serialize(ar);
        return true;
    } catch (const CArchiveException&) {
        FUZZ_CHECK(doc.GetFigureCount() == 0);
        doc.DeleteContents();
        return false;
    }
}

// The harness's page: the view's at half a screen's pixels per inch, so
// that a run paints the whole page (567 pixels a side) in little time.
constexpr int kFuzzPixelsPerInch = 48;

// Draws the figures on the page as the view does: in 0.01 mm, y up from
// the page's bottom-left corner.  A drawing's grid goes under them, and its
// selection, outlined and with its grips, over them.
inline const QImage& FuzzDraw(const std::vector<QvFigure*>& figures, Lumbrel2Doc* doc = nullptr) {
    static QImage page = [] {
        const int side = int(double(Lumbrel2View::PageSize) * kFuzzPixelsPerInch / 2540) + 1;
        return QImage(side, side, QImage::Format_RGB32);
    }();
    page.fill(Qt::white);
    CDC dc(&page);
    dc.SetDeviceResolution(kFuzzPixelsPerInch, kFuzzPixelsPerInch);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetWindowOrg(0, Lumbrel2View::PageSize);
    if (doc) {
        CRect clip;
        dc.GetClipBox(&clip);
        const BOOL smooth = dc.SetSmoothing(FALSE);
        doc->DrawGrid(&dc, clip.left, clip.top, clip.right, clip.bottom);
        dc.SetSmoothing(smooth);
    }
    for (QvFigure* f : figures)
        f->DrawMapped(&dc, QvDrawMode::Normal, NullFrame, CRect());
    if (doc) {
        doc->DrawSelection(&dc, QvDrawMode::Dotted);
        dc.SetSmoothing(FALSE);
        for (QvFigure* f : doc->Selection())
            f->DrawHandles(&dc);
    }
    return page;
}

// Reads `bytes` as a drawing; what was read is drawn on the page, all of it
// selected, then saved, and the saved file reads back to the same bytes.
inline void FuzzReadDrawing(const QByteArray& bytes) {
    static Lumbrel2Doc* doc = new Lumbrel2Doc;
    if (!FuzzLoad(*doc, bytes))
        return;
    doc->GetDrawingBounds();
    doc->SelectAll();
    FuzzDraw(doc->Figures(), doc);
    doc->ClearSelection();
    QByteArray saved;
    try {
        saved = FuzzSave(*doc);
    } catch (const CArchiveException&) {
        FUZZ_CHECK(!"a drawing that was read cannot be saved");
    }
    FUZZ_CHECK(FuzzLoad(*doc, saved));
    FUZZ_CHECK(FuzzSave(*doc) == saved);
    doc->DeleteContents();
}
