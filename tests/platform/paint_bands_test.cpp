// Drawing a control in bands gives exactly the pixels of drawing it whole,
// and the application's style draws its toolbars that way.
#include "common/test_support.h"
#include "platform/paint_bands.h"
#include "platform/shared_icon_style.h"

#include <QImage>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Long translucent fills, lines, and antialiased curves: what the raster
// engine would split across its threads.  The gradient runs along the area.
void DrawSample(QPainter& p, const QRect& area) {
    const bool tall = area.height() >= area.width();
    QLinearGradient gradient(area.topLeft(), tall ? area.bottomRight() : area.bottomLeft());
    gradient.setColorAt(0, QColor(250, 250, 250));
    gradient.setColorAt(0.4, QColor(200, 120, 40, 200));
    gradient.setColorAt(1, QColor(20, 60, 200));
    p.fillRect(area, gradient);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawLine(area.topLeft(), area.bottomRight());
    p.drawLine(area.topRight(), area.bottomLeft());
    p.drawRect(area.adjusted(1, 1, -2, -2));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 160, 40, 120));
    p.drawRoundedRect(QRectF(area).adjusted(2.5, 3.5, -4.5, -2.5), 5, 5);
    p.drawEllipse(QRectF(area).adjusted(3.3, 1.7, -1.1, -6.2));
    p.restore();
}

// As a widget's repaint draws: `shown` is the part to repaint, when not all.
QImage Drawn(QSize size, const std::function<void(QPainter&)>& draw,
             const QRegion& shown = QRegion()) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 255, 255));
    if (!shown.isEmpty())
        image.paintEngine()->setSystemClip(shown);
    QPainter p(&image);
    draw(p);
    return image;
}

} // namespace

// Tall, wide (short, and with rows enough for bands), square and small
// areas, at the origin and moved by whole pixels, with and without a clip of
// the caller's own.
TEST(PaintInBandsTest, BandsGiveThePixelsOfOneDrawing) {
    const QRect areas[] = {QRect(0, 0, 18, 700),  QRect(0, 0, 1000, 30), QRect(0, 0, 700, 150),
                           QRect(0, 0, 300, 300), QRect(0, 0, 50, 50),   QRect(0, 0, 90, 95)};
    for (const QRect& area : areas)
        for (QPoint offset : {QPoint(0, 0), QPoint(7, 13)})
            for (bool clipped : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1x%2 at %3,%4 %5")
                                 .arg(area.width())
                                 .arg(area.height())
                                 .arg(offset.x())
                                 .arg(offset.y())
                                 .arg(clipped ? "clipped" : "")
                                 .toStdString());
                const QSize size = area.size() + QSize(20, 20);
                auto setUp = [&](QPainter& p) {
                    p.translate(offset);
                    if (clipped)
                        p.setClipRect(QRect(5, 9, area.width() / 2 + 3, area.height() / 2 + 70));
                };
                // Drawn whole, and repainting all or a part, as a widget is.
                const QRegion repaints[] = {QRegion(), QRegion(QRect(QPoint(), size)),
                                            QRegion(QRect(3, 4, 40, 500))};
                for (const QRegion& shown : repaints) {
                    const QImage whole = Drawn(
                        size,
                        [&](QPainter& p) {
                            setUp(p);
                            DrawSample(p, area);
                        },
                        shown);
                    const QImage banded = Drawn(
                        size,
                        [&](QPainter& p) {
                            setUp(p);
                            PaintInBands(&p, area, [&] { DrawSample(p, area); });
                        },
                        shown);
                    EXPECT_EQ(banded, whole) << "repainting " << shown.rectCount() << " rects";
                }
            }
}

// Where a band's edge would fall between device pixels, and where only a
// small part is repainted (under a hovered button), the drawing is made once,
// whole.
TEST(PaintInBandsTest, AScaledPainterOrASmallRepaintDrawsOnce) {
    struct Case {
        double scale;
        QRegion shown;
        bool once;
    };
    const Case cases[] = {{1.5, QRegion(), true},
                          {1, QRegion(), false},
                          {1, QRegion(QRect(2, 300, 20, 30)), true},
                          {1, QRegion(QRect(2, 300, 20, 200)), false}};
    for (const Case& c : cases) {
        int calls = 0, imageCalls = 0;
        Drawn(
            QSize(400, 1200),
            [&](QPainter& p) {
                p.scale(c.scale, c.scale);
                PaintInBands(&p, QRect(0, 0, 20, 700), [&] { ++calls; });
                PaintInImageBands(&p, QRect(0, 0, 20, 700),
                                  [&](QPainter*, const QRect&) { ++imageCalls; });
            },
            c.shown);
        EXPECT_EQ(calls == 1, c.once) << c.scale << " " << c.shown.boundingRect().height();
        EXPECT_EQ(imageCalls == 1, c.once) << c.scale << " " << c.shown.boundingRect().height();
    }
}

// Fusion's scroll bars drawn in image bands: a tall one gives the pixels of
// one drawing, in its states, with the thumb at either end and between, as a
// widget's repaint clips it to the bar, all of it or a part; a wide one is
// drawn once, clipped to itself, and gives them too.
TEST(PaintInBandsTest, ImageBandsGiveTheScrollBarsOfOneDrawing) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    struct State {
        QStyle::State state;
        QStyle::SubControl active;
    };
    const State states[] = {
        {QStyle::State_Enabled, QStyle::SC_None},
        {QStyle::State_Enabled | QStyle::State_MouseOver, QStyle::SC_ScrollBarSlider},
        {QStyle::State_Enabled | QStyle::State_Sunken, QStyle::SC_ScrollBarSubLine},
        {QStyle::State_None, QStyle::SC_None}};
    const QPoint at(3, 5);
    const QRect bars[] = {QRect(0, 0, 14, 635), QRect(0, 0, 14, 333), QRect(0, 0, 928, 14),
                          QRect(0, 0, 626, 14)};
    for (const QRect& rect : bars)
        for (const State& state : states)
            for (int value : {0, 13, 37, 100})
                for (bool whole : {true, false}) {
                    const Qt::Orientation orientation =
                        rect.height() > rect.width() ? Qt::Vertical : Qt::Horizontal;
                    QStyleOptionSlider bar;
                    bar.rect = rect;
                    bar.orientation = orientation;
                    bar.state = state.state;
                    if (orientation == Qt::Horizontal)
                        bar.state |= QStyle::State_Horizontal;
                    bar.activeSubControls = state.active;
                    bar.subControls = QStyle::SC_All;
                    bar.minimum = 0;
                    bar.maximum = 100;
                    bar.pageStep = 60;
                    bar.sliderPosition = bar.sliderValue = value;
                    QRegion shown(bar.rect.translated(at));
                    if (!whole)
                        shown &= orientation == Qt::Vertical ? QRegion(0, 100, 1000, 150)
                                                             : QRegion(100, 0, 150, 1000);
                    const QImage once = Drawn(
                        QSize(940, 650),
                        [&](QPainter& p) {
                            p.translate(at);
                            fusion->drawComplexControl(QStyle::CC_ScrollBar, &bar, &p);
                        },
                        shown);
                    int calls = 0;
                    const QImage banded = Drawn(
                        QSize(940, 650),
                        [&](QPainter& p) {
                            p.translate(at);
                            PaintInImageBands(&p, bar.rect, [&](QPainter* band, const QRect&) {
                                ++calls;
                                fusion->drawComplexControl(QStyle::CC_ScrollBar, &bar, band);
                            });
                        },
                        shown);
                    EXPECT_EQ(calls > 1, orientation == Qt::Vertical);
                    EXPECT_EQ(banded, once) << rect.width() << "x" << rect.height() << " "
                                            << int(state.state) << " " << value << " " << whole;
                }
}

// The application's toolbars, in every dock area and place in their line,
// tall and wide, look exactly as Fusion draws them.
TEST(PaintInBandsTest, ToolbarsLookAsFusionDrawsThem) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    CSharedIconStyle shared(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    auto* bar = new QToolBar(&window);
    window.addToolBar(bar);
    const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                     Qt::RightToolBarArea};
    const QStyleOptionToolBar::ToolBarPosition places[] = {
        QStyleOptionToolBar::Beginning, QStyleOptionToolBar::Middle, QStyleOptionToolBar::End,
        QStyleOptionToolBar::OnlyOne};
    for (Qt::ToolBarArea area : areas)
        for (QStyleOptionToolBar::ToolBarPosition place : places) {
            const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
            QStyleOptionToolBar option;
            option.initFrom(bar);
            option.rect = horizontal ? QRect(0, 0, 1000, 34) : QRect(0, 0, 70, 650);
            option.toolBarArea = area;
            option.positionOfLine = place;
            option.positionWithinLine = place;
            if (horizontal)
                option.state |= QStyle::State_Horizontal;
            // All of it, the part under one button as when it is hovered,
            // and two parts at once, as when a window uncovers them.
            const QRegion twoParts = QRegion(QRect(0, 0, 40, 600)) + QRegion(300, 10, 600, 20);
            for (const QRegion& shown : {QRegion(), QRegion(QRect(60, 5, 26, 24)), twoParts}) {
                SCOPED_TRACE(int(area) * 10 + int(place) + shown.rectCount() * 100);
                const QImage own = Drawn(
                    option.rect.size(),
                    [&](QPainter& p) { shared.drawControl(QStyle::CE_ToolBar, &option, &p, bar); },
                    shown);
                const QImage theirs = Drawn(
                    option.rect.size(),
                    [&](QPainter& p) { fusion->drawControl(QStyle::CE_ToolBar, &option, &p, bar); },
                    shown);
                EXPECT_EQ(own, theirs);
            }
        }
}
