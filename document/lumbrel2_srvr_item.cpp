/*
 * Hands archiving to the document and shows its figures as a clipboard picture of the drawing's
 * ink widened by a margin; drawing and extent each build that picture anew, so both report the
 * same size.
 */
#include "document/lumbrel2_srvr_item.h"

#include "document/lumbrel2_doc.h"
#include "platform/archive.h"

void CLumbrel2SrvrItem::Serialize(CArchive& ar) {
    m_pDocument->Serialize(ar);
}

CRect CLumbrel2SrvrItem::GetPictureRect() const {
    CRect r = m_pDocument->GetDrawingInk();
    r.InflateRect(QvClipboardPicture::Margin, QvClipboardPicture::Margin);
    return r;
}

QvClipboardPicture CLumbrel2SrvrItem::GetPicture() const {
    return QvClipboardPicture(m_pDocument->Figures(), GetPictureRect());
}

BOOL CLumbrel2SrvrItem::OnDraw(CDC* dc, CSize& size) {
    const QvClipboardPicture picture = GetPicture();
    size = picture.GetSize();
    picture.Draw(dc, size.cx, size.cy);
    return TRUE;
}

BOOL CLumbrel2SrvrItem::OnGetExtent(DVASPECT aspect, CSize& size) {
    // Only the content aspect has an extent here; any other is refused.
    if (aspect != DVASPECT_CONTENT)
        return FALSE;
    size = GetPicture().GetSize();
    return TRUE;
}
