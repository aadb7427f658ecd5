/*
 * Implements the device-context canvas. The constructor takes an eight-value snapshot of how the
 * context maps and what it draws on. SelectFont only records the font and links it to a Measures
 * record keyed by that LOGFONT and that snapshot. The records sit in a process-wide cache that
 * outlives each canvas. A GDI font is created and selected by Realize only when text is drawn or a
 * value is missing from the cache. The drawing calls do nothing on a canvas without ink.
 */
#include "text/equation_canvas.h"

#include "platform/font_map.h"

#include <cmath>
#include <cstring>
#include <memory>

// What a font measures on contexts of one kind and scale.
struct QvDCCanvas::Measures {
    LOGFONT log;
    // A copy of the canvas's scale snapshot: a cached record serves a canvas only when all eight
    // values match.
    int scale[8];
    std::unordered_map<char16_t, int> widths;
    std::unordered_map<char16_t, int> inkMiddles;
    TEXTMETRIC metrics;
    bool haveMetrics = false;
};

namespace {
// Each record is held by a unique_ptr, so its address stays put when the vector grows; the Font
// entries keep raw pointers to it.
std::vector<std::unique_ptr<QvDCCanvas::Measures>>& MeasuresCache() {
    static std::vector<std::unique_ptr<QvDCCanvas::Measures>> cache;
    return cache;
}
constexpr size_t kCachedFonts = 256;
} // namespace

QvDCCanvas::QvDCCanvas(CDC* dc, bool ink)
    : m_dc(dc), m_ink(ink), m_savedColour(dc->GetTextColor()), m_savedAlign(dc->GetTextAlign()),
      m_savedBkMode(dc->GetBkMode()), m_fontSelect(dc), m_penSelect(dc) {
    // Alignment and background mode are changed only with ink, and the destructor restores them
    // under the same test.
    if (m_ink) {
        m_dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
        m_dc->SetBkMode(TRANSPARENT);
    }
    // Logical widths depend on how the context maps and on what it draws on.
    const CSize window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
    // Two contexts that differ only in LOGPIXELSX, say 96 against 600, get separate width records.
    const int scale[8] = {dc->GetMapMode(),
                          int(window.cx),
                          int(window.cy),
                          int(viewport.cx),
                          int(viewport.cy),
                          dc->GetDeviceCaps(LOGPIXELSX),
                          dc->GetDeviceCaps(LOGPIXELSY),
                          int(dc->GetSurface())};
    std::memcpy(m_scale, scale, sizeof m_scale);
    // The size check runs only when a canvas is built, so SelectFont calls on a live canvas never
    // empty the cache.
    if (MeasuresCache().size() > kCachedFonts)
        MeasuresCache().clear();
}

QvDCCanvas::~QvDCCanvas() {
    // The font and pen guards put the context's own back after this.
    if (m_selectedFont >= 0)
        m_dc->SetTextColor(m_savedColour);
    if (m_ink) {
        m_dc->SetTextAlign(m_savedAlign);
        m_dc->SetBkMode(m_savedBkMode);
    }
}

bool QvDCCanvas::IsYUp() const {
    switch (m_dc->GetMapMode()) {
    case MM_HIMETRIC:
        return true;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        // For example, a window cy of 1000 against a viewport cy of -500 gives true; equal signs
        // give false.
        return (m_dc->GetWindowExt().cy < 0) != (m_dc->GetViewportExt().cy < 0);
    default:
        return false;
    }
}

void QvDCCanvas::SelectFont(const QvLogFont& font) {
    LOGFONT log = font.m_logFont;
    if (m_dc->GetMapMode() != MM_TEXT)
        log.lfHeight = font.m_drawHeight;
    m_colour = font.m_color;
    // An equation uses a handful of fonts; each is made once.
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].log == log) {
            m_font = int(i);
            return;
        }
    }
    Measures* measures = nullptr;
    for (const auto& m : MeasuresCache()) {
        if (m->log == log && std::memcmp(m->scale, m_scale, sizeof m_scale) == 0) {
            measures = m.get();
            break;
        }
    }
    if (!measures) {
        MeasuresCache().push_back(std::make_unique<Measures>());
        measures = MeasuresCache().back().get();
        measures->log = log;
        std::memcpy(measures->scale, m_scale, sizeof m_scale);
    }
    m_fonts.push_back({log, measures});
    m_font = int(m_fonts.size()) - 1;
}

void QvDCCanvas::Realize() {
    // The GDI font is rebuilt only when the requested font differs from the one already selected.
    // The colour is set every time, because fonts that share a LOGFONT share an entry but may
    // differ in colour.
    if (m_selectedFont != m_font) {
        m_gdiFont.DeleteObject();
        m_gdiFont.CreateFontIndirect(&m_fonts[size_t(m_font)].log);
        m_fontSelect.Select(&m_gdiFont);
        m_selectedFont = m_font;
    }
    m_dc->SetTextColor(m_colour);
}

TEXTMETRIC QvDCCanvas::GetTextMetrics() {
    Measures& f = *m_fonts[size_t(m_font)].measures;
    // Metrics are read from the context once per record, then served to every canvas sharing it.
    if (!f.haveMetrics) {
        Realize();
        m_dc->GetTextMetrics(&f.metrics);
        f.haveMetrics = true;
    }
    return f.metrics;
}

int QvDCCanvas::GetTextWidth(const QString& text) {
    // Only single characters are cached; longer strings are measured through the context each
    // time.
    if (text.size() != 1) {
        Realize();
        return m_dc->GetTextExtent(text).cx;
    }
    Measures& f = *m_fonts[size_t(m_font)].measures;
    auto found = f.widths.find(text[0].unicode());
    if (found != f.widths.end())
        return found->second;
    Realize();
    int width = m_dc->GetTextExtent(text).cx;
    f.widths.emplace(text[0].unicode(), width);
    return width;
}

int QvDCCanvas::GetInkMiddle(char16_t c) {
    Font& font = m_fonts[size_t(m_font)];
    auto found = font.measures->inkMiddles.find(c);
    if (found != font.measures->inkMiddles.end())
        return found->second;
    const TEXTMETRIC tm = GetTextMetrics();
    // With tmHeight 120 and tmInternalLeading 20, the em is 100, and an ink middle of 0.35 em
    // rounds to 35.
    const double em = tm.tmHeight - tm.tmInternalLeading;
    const int middle = int(std::lround(InkMiddleInEms(font.log, c) * em));
    font.measures->inkMiddles.emplace(c, middle);
    return middle;
}

void QvDCCanvas::TextOut(int x, int y, const QString& text) {
    if (!m_ink)
        return;
    Realize();
    m_dc->TextOut(x, y, text);
}

void QvDCCanvas::Polyline(const CPoint* points, int count, int penWidth, COLORREF colour) {
    if (!m_ink)
        return;
    const LOGPEN& current = m_dc->GetCurrentPen()->Log();
    // The check reads the context's current pen, so a pen selected by other code since the last
    // call forces a new one.
    if (!m_penSelected || current.lopnStyle != PS_INSIDEFRAME || current.lopnWidth.x != penWidth ||
        current.lopnColor != colour) {
        m_pen.DeleteObject();
        m_pen.CreatePen(PS_INSIDEFRAME, penWidth, colour);
        m_penSelect.Select(&m_pen);
        m_penSelected = true;
    }
    m_dc->Polyline(points, count);
}
