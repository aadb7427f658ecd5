#include "platform/large_image.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Small and large pages of both kinds the program keeps: each is laid out as
// Qt lays out its own images, and takes drawing like one.
TEST(LargeImageTest, LaidOutAndDrawnAsQtsOwnImages) {
    struct Case {
        QSize size;
        QImage::Format format;
    };
    const Case cases[] = {
        {{1, 1}, QImage::Format_RGB32},        {{300, 200}, QImage::Format_RGB32},
        {{1182, 1182}, QImage::Format_RGB32},  {{2001, 999}, QImage::Format_ARGB32_Premultiplied},
        {{1501, 1403}, QImage::Format_RGB888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        QImage mine = LargeImage(c.size, c.format);
        QImage qts(c.size, c.format);
        ASSERT_FALSE(mine.isNull());
        EXPECT_EQ(mine.size(), qts.size());
        EXPECT_EQ(mine.format(), qts.format());
        EXPECT_EQ(mine.bytesPerLine(), qts.bytesPerLine());
        for (QImage* image : {&mine, &qts}) {
            image->fill(Qt::white);
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::blue);
            painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(c.size)).adjusted(2, 2, -2, -2));
        }
        EXPECT_EQ(mine, qts);
    }
}

// A page of megabytes starts on a large page's boundary, so the kernel can
// map it with large pages.
TEST(LargeImageTest, LargePageStartsOnALargePageBoundary) {
    const QImage page = LargeImage(QSize(1182, 1182), QImage::Format_RGB32);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(page.constBits()) % (2u << 20), 0u);
}

// Copies share the memory until one is written to, and outlive the image
// they were taken from.
TEST(LargeImageTest, CopiesOutliveTheOriginalAndDetachOnWrite) {
    QImage copy;
    {
        QImage page = LargeImage(QSize(1200, 1200), QImage::Format_RGB32);
        page.fill(Qt::red);
        copy = page;
        EXPECT_EQ(copy.constBits(), page.constBits());
        QImage written = page;
        written.setPixel(5, 5, qRgb(0, 0, 255));
        EXPECT_NE(written.constBits(), page.constBits());
        EXPECT_EQ(page.pixel(5, 5), qRgb(255, 0, 0));
    }
    EXPECT_EQ(copy.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(copy.pixel(1199, 1199), qRgb(255, 0, 0));
    copy.setPixel(0, 0, qRgb(0, 255, 0));
    EXPECT_EQ(copy.pixel(0, 0), qRgb(0, 255, 0));
}

} // namespace
