/*
 * Writes PNG files through libpng, from a DIB given as header and bits or from a QImage.
 * WriteDibAsPng checks the header, the bit depth and the buffer sizes, builds the palette and
 * transparency, makes a 24-bit copy of RGB rows that cannot be handed over as they are, and fills
 * a PngJob of plain values; WriteImageAsPng fills one from an RGBA8888 image. WriteJob makes the
 * libpng structures and RunLibpng sets the chunks and writes the rows. libpng's errors jump back
 * to the setjmp in RunLibpng, with PngError leaving the message in the PngSink for WriteJob to
 * report.
 */
#include "platform/png_writer.h"

#include "platform/bitmap.h"

#include <QIODevice>
#include <QImage>

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <ctime>
#include <new>
#include <vector>

namespace {

// What the library's callbacks reach through its pointers.
struct PngSink {
    // Where every byte libpng produces is written.
    QIODevice* file = nullptr;
    // Called after each row with its number and pass; installed only when the request gave one.
    void (*row)(unsigned, int) = nullptr;
    // The last libpng error message, cut to fit by snprintf.
    char error[200] = {};
};

// Plain values only: RunLibpng may be left by a longjmp.
struct PngJob {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    int interlace = 0;
    const png_color* palette = nullptr;
    int paletteSize = 0;
    // No gAMA chunk unless it is positive.
    double gamma = -1.0;
    png_text* texts = nullptr;
    int textCount = 0;
    int writeTime = 0;
    // Either a palette alpha table of transparentCount entries or one transparent colour, used for
    // the tRNS chunk.
    png_const_bytep alpha = nullptr;
    int transparentCount = 0;
    const png_color_16* transparentColor = nullptr;
    bool rowCallback = false;
    // Pixels a metre across and down; none written when 0.
    png_uint_32 perMetreX = 0, perMetreY = 0;
    bool swap16 = false;
    // Rows of blue, green, red and a byte not read: the library takes the
    // colours from them itself.
    bool bgrx = false;
    // One pointer per picture row, top row first, into memory that must stay alive until the write
    // ends.
    png_bytep* rows = nullptr;
};

void PngWriteToCFile(png_structp png, png_bytep data, size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // A short write raises a libpng error, which jumps back to RunLibpng and fails the whole
    // write.
    if (sink->file->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "The file could not be written.");
}

// Flush requests from libpng are ignored.
void PngFlush(png_structp) {}

void PngRowDone(png_structp png, png_uint_32 row, int pass) {
    static_cast<PngSink*>(png_get_io_ptr(png))->row(row, pass);
}

[[noreturn]] void PngError(png_structp png, png_const_charp text) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    // snprintf copies at most the buffer's size less one, so a long message is cut, not overrun.
    std::snprintf(sink->error, sizeof sink->error, "%s", text);
    // libpng requires the error handler not to return; this jumps to the setjmp in RunLibpng.
    png_longjmp(png, 1);
}

// Warnings are dropped and the write carries on.
void PngWarning(png_structp, png_const_charp) {}

// Errors in the library come back to the setjmp here, so nothing in this
// function may need destroying.
bool RunLibpng(png_structp png, png_infop info, PngSink* sink, const PngJob* job) {
    // setjmp answers 0 when first called; anything else means an error jumped back here, so the
    // write failed.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, sink, PngWriteToCFile, PngFlush);
    if (job->rowCallback)
        png_set_write_status_fn(png, PngRowDone);
    png_set_IHDR(png, info, job->width, job->height, job->bitDepth, job->colorType,
                 job->interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Grey types carry no palette chunk, so a palette given with them is left out.
    if (job->paletteSize > 0 && job->colorType != PNG_COLOR_TYPE_GRAY &&
        job->colorType != PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_PLTE(png, info, job->palette, job->paletteSize);
    if (job->gamma > 0)
        png_set_gAMA(png, info, job->gamma);
    if (job->textCount > 0)
        png_set_text(png, info, job->texts, job->textCount);
    // The time is taken as UTC, the form the PNG tIME chunk stores.
    if (job->writeTime) {
        std::time_t now = std::time(nullptr);
        std::tm utc;
        png_time stamp;
        gmtime_r(&now, &utc);
        png_convert_from_struct_tm(&stamp, &utc);
        png_set_tIME(png, info, &stamp);
    }
    // tRNS is written for a single colour, or for palette alphas when both a count and a table are
    // there.
    if (job->transparentColor || (job->transparentCount > 0 && job->alpha))
        png_set_tRNS(png, info, job->alpha, job->transparentCount, job->transparentColor);
    if (job->perMetreX > 0 && job->perMetreY > 0)
        png_set_pHYs(png, info, job->perMetreX, job->perMetreY, PNG_RESOLUTION_METER);
    // Pictures of drawings are mostly flat paper: the difference from the
    // pixel to the left at a low zlib level packs them within a few per cent
    // of the library's default (every filter tried on every row, level 6) at
    // a third of the time.  Palette rows stay unfiltered, as is usual.
    png_set_compression_level(png, 3);
    if (job->colorType != PNG_COLOR_TYPE_PALETTE && job->bitDepth >= 8)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // DIB samples of 16 bits are stored low byte first.
    if (job->swap16)
        png_set_swap(png);
    if (job->bgrx) {
        png_set_bgr(png);
        // set_bgr puts red first, and the filler setting drops the fourth byte of each pixel, so
        // 4-byte source pixels become 3 colour bytes in the file.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    // With Adam7 the interlace handling answers the number of passes, and every full row is handed
    // over once per pass while libpng picks out the pixels each pass needs.
    int passes = job->interlace ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 i = 0; i < job->height; ++i)
            png_write_row(png, job->rows[i]);
    }
    // Writes whatever chunks follow the image data, then the end chunk.
    png_write_end(png, info);
    return true;
}

size_t Stride(size_t width, int bitCount) {
    // Bytes per DIB row, padded to whole 32-bit words: 10 pixels at 24 bits take 30 bytes, rounded
    // up to 32.
    return ((width * size_t(bitCount) + 31) / 32) * 4;
}

// The library run on a job, into `file`; the library's complaint in
// `error` when it fails.
bool WriteJob(const PngJob& job, QIODevice* file, void (*row)(unsigned, int), QString* error) {
    PngSink sink;
    sink.file = file;
    sink.row = row;
    // &sink is the error pointer, so PngError can leave its message there; RunLibpng later makes
    // it the I/O pointer as well.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, PngError, PngWarning);
    if (!png) {
        *error = QStringLiteral("Pnglib couldn't create a write structure.");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        // Only the write structure exists yet to be freed.
        png_destroy_write_struct(&png, nullptr);
        *error = QStringLiteral("Pnglib couldn't create an info structure.");
        return false;
    }
    // The setjmp lives in RunLibpng, so after an error control comes back here normally and both
    // structures are freed on the next line.
    const bool written = RunLibpng(png, info, &sink, &job);
    png_destroy_write_struct(&png, &info);
    if (!written)
        *error =
            QStringLiteral("Pnglib error [from setjmp()].\n") + QString::fromLocal8Bit(sink.error);
    return written;
}

} // namespace

BOOL WriteDibAsPng(const PngWriteRequest& r, QIODevice* file, QString* message) {
    // Sets the message only where a place for it was given, and always answers FALSE.
    auto fail = [message](const QString& text) {
        if (message)
            *message = text;
        return FALSE;
    };
    if (!file)
        return fail(QStringLiteral("There is no file to write to."));
    // The header is read as at least 40 bytes, so shorter data is refused; a leading size of 12 is
    // still told apart as the core header.
    if (!r.header || r.headerBytes < BITMAPINFOHEADER::Size) {
        if (r.header && r.headerBytes >= 4 && ReadDword(r.header) == 12)
            return fail(QStringLiteral("DIB has BITMAPCOREHEADER.\n\rUnsupported DIB type."));
        return fail(QStringLiteral("Invalid DIB BITMAPINFOHEADER"));
    }
    const DWORD headerSize = ReadDword(r.header);
    if (headerSize == 12)
        return fail(QStringLiteral("DIB has BITMAPCOREHEADER.\n\rUnsupported DIB type."));
    // Only the 40- and 108-byte header forms are taken, and the buffer must hold all of the size
    // it declares.
    if ((headerSize != 40 && headerSize != 108) || r.headerBytes < headerSize)
        return fail(QStringLiteral("Invalid DIB BITMAPINFOHEADER"));
    const BITMAPINFOHEADER h = BITMAPINFOHEADER::Read(r.header);
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
        return fail(
            QString::asprintf("DIB Compression Type: %d, not supported.", int(h.biCompression)));
    if (r.transparentCount < 0 || r.transparentCount > 256)
        return fail(QString::asprintf("Illegal # of transparent entries in palette: %d.",
                                      r.transparentCount));
    // A negative height marks a DIB stored top-down; INT_MIN is refused because its negation would
    // overflow.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT_MIN)
        return fail(
            QString::asprintf("Invalid DIB size: %d by %d.", int(h.biWidth), int(h.biHeight)));
    const size_t width = size_t(h.biWidth);
    const size_t height = size_t(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    const int bitCount = h.biBitCount;
    auto badDepth = [&] {
        return fail(QString::asprintf("Bit depth of %d is invalid\nfor color type %d.", bitCount,
                                      r.colorType));
    };

    PngJob job;
    job.width = png_uint_32(width);
    job.height = png_uint_32(height);
    job.colorType = r.colorType;
    job.interlace = r.interlace;
    job.gamma = r.gamma;
    job.writeTime = r.writeTime;
    job.rowCallback = r.rowCallback != nullptr;
    int maxColours = 0;
    switch (r.colorType) {
    case PngWriteRequest::Grey:
        if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8 && bitCount != 16)
            return badDepth();
        job.bitDepth = bitCount;
        job.swap16 = bitCount == 16;
        break;
    case PngWriteRequest::Rgb:
        if (bitCount != 16 && bitCount != 24 && bitCount != 32)
            return badDepth();
        // Every RGB source depth is written as 8 bits a channel.
        job.bitDepth = 8;
        break;
    case PngWriteRequest::Palette:
        if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8)
            return badDepth();
        // A 4-bit palette allows 1 << 4 = 16 entries; a larger biClrUsed is refused.
        maxColours = 1 << bitCount;
        if (h.biClrUsed > DWORD(maxColours))
            return fail(QString::asprintf("Invalid biClrUsed field value: %d", int(h.biClrUsed)));
        job.bitDepth = bitCount;
        break;
    default:
        return fail(QString::asprintf("Invalid color type: %d", r.colorType));
    }

    // Every row must be there; the caller's buffer is all that may be read.
    const size_t srcStride = Stride(width, bitCount);
    // Dividing rather than multiplying keeps a huge height from overflowing: rows of 12 bytes in a
    // buffer of 100 bytes allow 8 rows.
    if (!r.bits || height > r.bitsBytes / srcStride)
        return fail(QStringLiteral("The DIB's bits are shorter than its rows."));
    const bool bitFields = h.biCompression == BI_BITFIELDS;
    const bool convert = r.colorType == PngWriteRequest::Rgb;
    // 24-bit rows are reordered whatever the compression field says; 16 and 32 bits need BI_RGB or
    // BI_BITFIELDS.
    if (convert && bitCount != 24 && h.biCompression != BI_RGB && !bitFields)
        return fail(QString::asprintf("Invalid DIB Compression Type: %d.", int(h.biCompression)));
    // Bit-field masks follow the 40 bytes of the header in both header sizes.
    if (convert && bitCount != 24 && bitFields && r.headerBytes < 40 + 12)
        return fail(QStringLiteral("The DIB's bit-field masks are missing."));

    try {
        std::vector<png_color> palette;
        std::vector<BYTE> alpha;
        png_color_16 transparent{};
        if (r.colorType == PngWriteRequest::Palette) {
            // A biClrUsed of 0 means the full table of 1 << bitCount entries.
            const int n = h.biClrUsed ? int(h.biClrUsed) : maxColours;
            if (n < 1 || n > maxColours)
                return fail(QString::asprintf("Illegal num_colors: %d", n));
            // Each colour table entry takes 4 bytes after the header.
            if (r.headerBytes < headerSize + 4 * size_t(n))
                return fail(QStringLiteral("The DIB's colour table is missing."));
            palette.resize(size_t(n));
            const BYTE* table = r.header + headerSize;
            for (int i = 0; i < n; ++i)
                palette[size_t(i)] = {table[4 * i + 2], table[4 * i + 1], table[4 * i]};
            job.palette = palette.data();
            job.paletteSize = n;
            if (r.alpha && r.transparentCount > 0) {
                job.alpha = r.alpha;
                // The caller's alpha table is cut to the palette's length.
                job.transparentCount = std::min(r.transparentCount, n);
            } else if (r.transparentColor) {
                // Only a colour: the entries of that colour become clear.
                const PngColor16& c = *r.transparentColor;
                for (int i = 0; i < n; ++i) {
                    const png_color& e = palette[size_t(i)];
                    if (e.red == c.red && e.green == c.green && e.blue == c.blue) {
                        // Entries past the end of a tRNS table stay opaque, so the table grows
                        // only to the last matching entry, padded with 255: matches at entries 1
                        // and 3 give 255, 0, 255, 0.
                        alpha.resize(size_t(i) + 1, 255);
                        alpha[size_t(i)] = 0;
                    }
                }
                job.alpha = alpha.empty() ? nullptr : alpha.data();
                job.transparentCount = int(alpha.size());
            }
        } else if (r.transparentColor) {
            transparent.red = r.transparentColor->red;
            transparent.green = r.transparentColor->green;
            transparent.blue = r.transparentColor->blue;
            // A grey picture takes the colour's red as its grey level.
            transparent.gray = r.transparentColor->red;
            job.transparentColor = &transparent;
        }

        std::vector<BYTE> converted;
        const BYTE* base = r.bits;
        size_t stride = srcStride;
        // 32-bit rows without masks go to the library as they are, sparing
        // a copy of the whole picture.
        job.bgrx = convert && bitCount == 32 && !bitFields;
        if (convert && !job.bgrx) {
            stride = Stride(width, 24);
            // Zero-filled, so the padding at each row's end is set.
            converted.assign(stride * height, 0);
            // Masks are read only for bit fields; otherwise 0 is passed and the fields are never
            // used.
            const QvBitField red(bitFields ? ReadDword(r.header + 40) : 0);
            const QvBitField green(bitFields ? ReadDword(r.header + 44) : 0);
            const QvBitField blue(bitFields ? ReadDword(r.header + 48) : 0);
            for (size_t y = 0; y < height; ++y) {
                const BYTE* s = r.bits + y * srcStride;
                BYTE* d = converted.data() + y * stride;
                for (size_t x = 0; x < width; ++x, d += 3) {
                    if (bitCount == 24) {
                        // 24-bit DIB pixels are stored blue, green, red, and are written red
                        // first.
                        d[0] = s[3 * x + 2];
                        d[1] = s[3 * x + 1];
                        d[2] = s[3 * x];
                        continue;
                    }
                    const DWORD p = bitCount == 16 ? ReadWord(s + 2 * x) : ReadDword(s + 4 * x);
                    if (bitFields) {
                        d[0] = red.Of(p);
                        d[1] = green.Of(p);
                        d[2] = blue.Of(p);
                    } else { // 16 bits, five to a colour
                        // In the 5-5-5 form red sits in bits 10 to 14; shifting by 7 and masking
                        // with 0xF8 puts them at the top of a byte, so pixel 0x7FFF gives 248 for
                        // each colour.
                        d[0] = BYTE((p >> 7) & 0xF8);
                        d[1] = BYTE((p >> 2) & 0xF8);
                        d[2] = BYTE((p & 0x1F) << 3);
                    }
                }
            }
            base = converted.data();
        }

        // The DIB's last stored row is the picture's top unless it is stored
        // top-down.
        std::vector<png_bytep> rows(height);
        for (size_t i = 0; i < height; ++i) {
            // In a bottom-up DIB the picture's top row is the last one stored: with 3 rows, row 0
            // comes from stored row 2.
            size_t source = h.biHeight < 0 ? i : height - 1 - i;
            rows[i] = const_cast<png_bytep>(base + source * stride);
        }
        job.rows = rows.data();

        // A negative textCount counts as none.
        std::vector<png_text> texts(r.texts ? size_t(std::max(0, r.textCount)) : 0);
        for (size_t i = 0; i < texts.size(); ++i) {
            // Cleared first, so the fields not set here stay empty.
            texts[i] = png_text{};
            texts[i].compression = r.texts[i].compression;
            texts[i].key = const_cast<png_charp>(r.texts[i].key);
            texts[i].text = const_cast<png_charp>(r.texts[i].text);
        }
        // With no texts the count is 0 and RunLibpng writes no text chunk.
        job.texts = texts.data();
        job.textCount = int(texts.size());

        QString error;
        // Every vector the job points into lives until this call returns.
        if (!WriteJob(job, file, r.rowCallback, &error))
            return fail(error);
        return TRUE;
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("Couldn't allocate enough memory"));
    }
}

bool WriteImageAsPng(QImage image, QIODevice* file) {
    if (!file || image.isNull())
        return false;
    try {
        // In place where the picture is the caller's to give.
        image.convertTo(QImage::Format_RGBA8888);
        const QImage& rgba = image;
        // A conversion that failed leaves a null or unconverted image, which is refused.
        if (rgba.isNull() || rgba.format() != QImage::Format_RGBA8888)
            return false;
        PngJob job;
        job.width = png_uint_32(rgba.width());
        job.height = png_uint_32(rgba.height());
        job.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        // Negative resolutions count as unknown, and RunLibpng writes pHYs only when both are
        // positive.
        job.perMetreX = png_uint_32(std::max(0, image.dotsPerMeterX()));
        job.perMetreY = png_uint_32(std::max(0, image.dotsPerMeterY()));
        std::vector<png_bytep> rows(size_t(rgba.height()));
        // constScanLine gives each row without detaching the image, top row first as the job
        // expects.
        for (int y = 0; y < rgba.height(); ++y)
            rows[size_t(y)] = const_cast<png_bytep>(rgba.constScanLine(y));
        job.rows = rows.data();
        QString error;
        // No row callback here, and the error text is dropped: only success or failure comes back.
        return WriteJob(job, file, nullptr, &error);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
