#include "platform/web_image_dc.h"

#include "platform/png_writer.h"

#include <QSaveFile>

#include <memory>

namespace {

// The last picture's bitmap.  Pictures are exported again and again at the
// size of the section: a new bitmap costs its pages, faulted in and
// cleared, on every one.
std::unique_ptr<CBitmap>& Spare() {
    thread_local std::unique_ptr<CBitmap> spare;
    return spare;
}

} // namespace

CWebImageDC::~CWebImageDC() {
    std::unique_ptr<CBitmap> bitmap = TakeBitmap();
    if (bitmap && bitmap->IsCreated())
        Spare() = std::move(bitmap);
}

BOOL CWebImageDC::Create(CSize size, COLORREF background) {
    m_size = size;
    std::unique_ptr<CBitmap>& spare = Spare();
    if (spare && spare->GetSize() == size) {
        spare->Fill(background);
        SelectBitmap(std::move(spare));
        SetBkColor(background);
        return TRUE;
    }
    spare.reset(); // its memory back before the new bitmap's
    return SelectNewBitmap(size.cx, size.cy, background);
}

void CWebImageDC::FillBackground(COLORREF colour) {
    CRect box;
    GetClipBox(&box);
    FillSolidRect(box, colour);
}

BOOL CWebImageDC::WritePng(QIODevice* file, BOOL interlace, BOOL transparent,
                           COLORREF transparentColour, QString* error) {
    const CBitmap* bitmap = GetBitmap();
    if (!bitmap || !bitmap->IsCreated()) {
        if (error)
            *error = QStringLiteral("There is no picture to write.");
        return FALSE;
    }
    // The image's own rows, top-down: a 32-bit pixel of Format_RGB32 is
    // stored blue first, as a DIB's, and its top byte is not read.
    const QImage& image = bitmap->Image();
    BITMAPINFOHEADER info;
    info.biWidth = image.width();
    info.biHeight = -image.height();
    info.biBitCount = 32;
    info.biSizeImage = DWORD(image.sizeInBytes());
    // Room for the three bit-field masks a 32-bit screen may report.
    BYTE header[BITMAPINFOHEADER::Size + 12] = {};
    info.Store(header);

    const PngText text{-1, TextKeyword, Text};
    const PngColor16 colour{GetRValue(transparentColour), GetGValue(transparentColour),
                            GetBValue(transparentColour)};
    PngWriteRequest request;
    request.header = header;
    request.headerBytes = sizeof header;
    request.bits = image.constBits();
    request.bitsBytes = size_t(image.sizeInBytes());
    request.colorType = PngWriteRequest::Rgb;
    request.interlace = interlace;
    request.gamma = -1.0;
    request.textCount = 1;
    request.texts = &text;
    request.writeTime = 1;
    if (transparent) {
        request.transparentCount = 1;
        request.transparentColor = &colour;
    }
    return WriteDibAsPng(request, file, error);
}

BOOL CWebImageDC::WritePng(const QString& path, BOOL interlace, BOOL transparent,
                           COLORREF transparentColour, QString* error) {
    // Written beside the target and renamed over it once complete, so a
    // failure leaves no partial file and the old one stands.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return FALSE;
    }
    QString reason;
    if (!WritePng(&file, interlace, transparent, transparentColour, &reason)) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : reason;
        file.cancelWriting();
        return FALSE;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return FALSE;
    }
    return TRUE;
}
