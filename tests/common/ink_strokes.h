#pragma once
// Strokes of ink in a picture, as a reader sees them: groups of dark
// pixels that touch, corners included.  Two marks that are one stroke here
// read as one mark, whatever the typesetter meant.
#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

// The bounding boxes of the strokes inside `area`.
inline std::vector<QRect> InkStrokes(const QImage& image, QRect area, int darkBelow = 200) {
    area = area.intersected(image.rect());
    const int w = area.width(), h = area.height();
    std::vector<char> seen(size_t(std::max(0, w * h)), 0);
    auto dark = [&](int x, int y) { return qGray(image.pixel(area.left() + x, area.top() + y)) < darkBelow; };
    std::vector<QRect> strokes;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y * w + x)] || !dark(x, y))
                continue;
            QRect box(area.left() + x, area.top() + y, 1, 1);
            stack.push_back({x, y});
            seen[size_t(y * w + x)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box |= QRect(area.left() + p.x(), area.top() + p.y(), 1, 1);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny * w + nx)] ||
                            !dark(nx, ny))
                            continue;
                        seen[size_t(ny * w + nx)] = 1;
                        stack.push_back({nx, ny});
                    }
                }
            }
            strokes.push_back(box);
        }
    }
    return strokes;
}

// A sign before a fraction as it reads: the bar (the widest flat stroke
// with ink below it) and the stroke nearest to its left, when there is one
// apart from it.
struct SignAndBar {
    QRect bar;
    std::optional<QRect> sign;
};

inline bool IsFlat(const QRect& r) {
    return r.height() * 2 <= r.width();
}

inline std::optional<SignAndBar> FindSignAndBar(const std::vector<QRect>& strokes) {
    std::optional<SignAndBar> found;
    auto inkBelow = [&](const QRect& bar) {
        return std::any_of(strokes.begin(), strokes.end(), [&](const QRect& r) {
            return r.top() > bar.bottom() && r.left() <= bar.right() && r.right() >= bar.left();
        });
    };
    for (const QRect& r : strokes) {
        if (IsFlat(r) && inkBelow(r) && (!found || r.width() > found->bar.width()))
            found = SignAndBar{r, std::nullopt};
    }
    if (!found)
        return found;
    for (const QRect& r : strokes) {
        if (r != found->bar && r.right() < found->bar.left() &&
            (!found->sign || r.right() > found->sign->right()))
            found->sign = r;
    }
    return found;
}

// Twice the middle row of a stroke, so that halves stay whole.
inline int TwiceMiddle(const QRect& r) {
    return r.top() + r.bottom();
}
