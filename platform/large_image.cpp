#include "platform/large_image.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

void Unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

} // namespace

QImage LargeImage(const QSize& size, QImage::Format format) {
    if (size.isEmpty())
        return QImage(size, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows as QImage lays them out itself: whole 32-bit words.
    const std::size_t rowBytes = ((std::size_t(size.width()) * depth + 31) / 32) * 4;
    const std::size_t bytes = rowBytes * std::size_t(size.height());
    // Smaller images would leave most of a large page unused.
    if (depth == 0 || bytes < kLargePage || rowBytes > std::size_t(INT32_MAX))
        return QImage(size, format);
    const std::size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    // Mapped one large page longer, so that a start on a large page's
    // boundary lies inside; what lies outside it is given back at once.
    void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return QImage(size, format);
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (base + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    if (start > base)
        munmap(raw, start - base);
    const std::uintptr_t end = base + length + kLargePage;
    if (end > start + length)
        munmap(reinterpret_cast<void*>(start + length), end - (start + length));
    auto* data = reinterpret_cast<uchar*>(start);
    // Only advice: a kernel without large pages maps small ones as usual.
    madvise(data, length, MADV_HUGEPAGE);
    auto* mapping = new Mapping{data, length};
    QImage image(data, size.width(), size.height(), qsizetype(rowBytes), format, Unmap, mapping);
    if (image.isNull()) {
        Unmap(mapping);
        return QImage(size, format);
    }
    return image;
}
