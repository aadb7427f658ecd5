// The ink meter's box against the pixels the same drawing leaves on an
// image: it holds every one of them and little more, whatever was drawn.
#include "platform/ink_meter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr int kDpi = 254; // a pixel is 10 units
constexpr int kUnitsPerPixel = 10;
constexpr int kSide = 600;

struct Drawing {
    const char* name;
    std::function<void(CDC*)> draw;
};

void PrintTo(const Drawing& d, std::ostream* os) {
    *os << d.name;
}

void ThickLine(CDC* dc) {
    CPen pen(PS_SOLID, 200, RGB(0, 0, 0));
    CDCSelect<CPen> use(dc, &pen);
    dc->MoveTo(1000, 1000);
    dc->LineTo(3000, 1500);
}

void TurnedText(CDC* dc) {
    LOGFONT log{};
    log.lfHeight = -500;
    log.lfEscapement = log.lfOrientation = 300;
    std::strncpy(log.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFont font(log);
    CDCSelect<CFont> use(dc, &font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc->TextOut(3000, 3000, QStringLiteral("A wide label"));
}

void ClippedEllipse(CDC* dc) {
    CRgn clip;
    CRect device(2000, 4000, 3000, 2000);
    dc->LPtoDP(&device);
    device.NormalizeRect();
    clip.CreateRectRgn(device.left, device.top, device.right, device.bottom);
    dc->SelectClipRgn(&clip);
    CBrush brush(RGB(200, 0, 0));
    CDCSelect<CBrush> use(dc, &brush);
    dc->Ellipse(1000, 5000, 5000, 1000);
    dc->SelectClipRgn(nullptr);
}

void HatchedSquare(CDC* dc) {
    CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 255));
    CDCSelect<CBrush> useBrush(dc, &hatch);
    CDCSelect<CPen> noPen(dc, NULL_PEN);
    dc->Rectangle(1500, 4500, 4500, 1500);
}

const Drawing kDrawings[] = {
    {"ThickLine", ThickLine},
    {"TurnedText", TurnedText},
    {"ClippedEllipse", ClippedEllipse},
    {"HatchedSquare", HatchedSquare},
};

// The box in units of the pixels the drawing leaves on a white image
// mapped as the meter maps (0.01 mm, y up).
CRect PixelInk(const Drawing& drawing) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        dc.SetDeviceResolution(kDpi, kDpi);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, kSide * kUnitsPerPixel);
        drawing.draw(&dc);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    const int top = kSide * kUnitsPerPixel;
    return CRect(ink.left() * kUnitsPerPixel, top - (ink.bottom() + 1) * kUnitsPerPixel,
                 (ink.right() + 1) * kUnitsPerPixel, top - ink.top() * kUnitsPerPixel);
}

class InkMeterTest : public ::testing::TestWithParam<Drawing> {};

} // namespace

TEST_P(InkMeterTest, HoldsEveryPixelTheDrawingLeavesAndLittleMore) {
    const CRect pixels = PixelInk(GetParam());
    ASSERT_FALSE(pixels.IsRectEmpty());
    QvInkDC meter;
    GetParam().draw(&meter);
    const CRect ink = meter.GetInkRect();
    // Within a pixel's smoothing of every inked pixel.
    EXPECT_LE(ink.left, pixels.left + kUnitsPerPixel);
    EXPECT_LE(ink.top, pixels.top + kUnitsPerPixel);
    EXPECT_GE(ink.right, pixels.right - kUnitsPerPixel);
    EXPECT_GE(ink.bottom, pixels.bottom - kUnitsPerPixel);
    // And no more than the corner of a turned text cell past them (2 mm).
    EXPECT_GE(ink.left, pixels.left - 200);
    EXPECT_GE(ink.top, pixels.top - 200);
    EXPECT_LE(ink.right, pixels.right + 200);
    EXPECT_LE(ink.bottom, pixels.bottom + 200);
}

INSTANTIATE_TEST_SUITE_P(Drawings, InkMeterTest, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<Drawing>& info) {
                             return std::string(info.param.name);
                         });

TEST(InkMeter, NothingDrawnIsNoInk) {
    QvInkDC meter;
    EXPECT_TRUE(meter.GetInkRect().IsRectEmpty());
    // A shape with neither pen nor brush leaves nothing either.
    CDCSelect<CPen> noPen(&meter, NULL_PEN);
    CDCSelect<CBrush> noBrush(&meter, NULL_BRUSH);
    meter.Rectangle(0, 0, 1000, 1000);
    EXPECT_TRUE(meter.GetInkRect().IsRectEmpty());
}

// Kept boxes say where each thing drawn went, not only where all went: two
// squares a metre apart are two boxes, each round its own square.
TEST(InkMeter, KeptBoxesHoldEachThingDrawn) {
    QvInkDC meter;
    meter.Rectangle(0, 0, 1000, 1000); // before keeping: in the union only
    meter.KeepBoxes();
    meter.Rectangle(0, 0, 1000, -1000);
    meter.Rectangle(100000, 0, 101000, -1000);
    const std::vector<CRect> boxes = meter.GetInkBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Within a pixel's smoothing (and the pen's width) of each square.
    const CRect squares[] = {CRect(0, -1000, 1000, 0), CRect(100000, -1000, 101000, 0)};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(boxes[i].left, squares[i].left, 20);
        EXPECT_NEAR(boxes[i].top, squares[i].top, 20);
        EXPECT_NEAR(boxes[i].right, squares[i].right, 20);
        EXPECT_NEAR(boxes[i].bottom, squares[i].bottom, 20);
    }
    EXPECT_NEAR(meter.GetInkRect().bottom, 1000, 20);
}

TEST(InkMeter, ACostlyDrawingIsMeasuredNotMadeIntoPixels) {
    QvInkDC meter;
    EXPECT_TRUE(meter.MakePicture(CRect(0, 0, 1000, 1000), [](CDC*) {}).isNull());
    EXPECT_EQ(meter.GetDeviceCaps(TECHNOLOGY), DT_METAFILE);
}
