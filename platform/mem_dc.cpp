#include "platform/mem_dc.h"

QvBitmapDC::QvBitmapDC() : m_spare(1, 1, QImage::Format_RGB32) {
    AttachDevice(&m_spare);
}

QvBitmapDC::~QvBitmapDC() {
    // The painter must let go before the images it paints on are freed.
    AttachDevice(nullptr);
}

bool QvBitmapDC::SelectNewBitmap(int width, int height, COLORREF fill) {
    auto bitmap = std::make_unique<CBitmap>();
    // Filled as it is made: a fill through the painter afterwards would
    // clear every pixel a second time.
    if (!bitmap->CreateCompatibleBitmap(width, height, fill)) {
        AttachDevice(&m_spare);
        m_pBitmap.reset();
        return false;
    }
    SelectBitmap(std::move(bitmap));
    SetBkColor(fill);
    return true;
}

void QvBitmapDC::SelectBitmap(std::unique_ptr<CBitmap> bitmap) {
    AttachDevice(&bitmap->Image());
    m_pBitmap = std::move(bitmap);
}

std::unique_ptr<CBitmap> QvBitmapDC::TakeBitmap() {
    AttachDevice(&m_spare);
    return std::move(m_pBitmap);
}

QvMemDC::QvMemDC(int width, int height, CDC* reference, COLORREF fill) {
    SelectNewBitmap(width, height, fill);
    if (reference)
        SetMapMode(reference->GetMapMode());
}
