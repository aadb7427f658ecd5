// Printing and print preview: the drawing is cut into page-sized tiles,
// its top-left corner on the first page's top-left corner.
#include "document/lumbrel2_view.h"

#include "document/lumbrel2_doc.h"
#include "figures/figure.h"
#include "framework/print_info.h"
#include "geometry/gr_rect.h"
#include "geometry/marker.h"
#include "platform/dc.h"
#include "platform/ink_meter.h"
#include "platform/message_box.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
constexpr int kHimetricInch = 2540;

// Marks measure their size again on the next device they are drawn on.
void ResetMarkerSizes() {
    QvMarkerSizes& sizes = QvMarkerSizeCache();
    std::fill(std::begin(sizes.size), std::end(sizes.size), -1);
}

int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

// The pages `ink` units of drawing take, `page` units to a page, and the
// white kept before it, up to `margin`: the margin gives way rather than
// take a page of its own.
struct PageFit {
    int pages = 0;
    int margin = 0;
};

PageFit FitPages(int ink, int page, int margin) {
    PageFit fit;
    fit.pages = std::max(1, CeilDiv(ink, page));
    fit.margin = std::clamp((fit.pages * page - ink) / 2, 0, margin);
    return fit;
}

thread_local bool t_onlyWhatReaches = true;

// How far past a figure's measured ink its page may still show some of it.
constexpr int kReachMargin = 250;

// How finely a page is looked at for ink before it is printed.
constexpr int kProbeDpi = 254;
constexpr int kProbeSide = 4096;

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// `dots` device pixels at `dpi` in 0.01 mm.
int ToHimetric(int dots, int dpi) {
    return int(std::lround(double(dots) * kHimetricInch / std::max(1, dpi)));
}

// The part of the printer's paper it prints on, in 0.01 mm, known before a
// job is opened.
QSize PrintablePage(const QPrinter& printer) {
    return QSize(ToHimetric(printer.width(), printer.logicalDpiX()),
                 ToHimetric(printer.height(), printer.logicalDpiY()));
}

// The pages `first` to `last` in the order they are printed: last page
// first when `reverse`, and `copies` times over, as whole sets when
// `collate`, else each page repeated.
std::vector<UINT> PrintSequence(UINT first, UINT last, int copies, bool collate, bool reverse) {
    std::vector<UINT> pages;
    for (UINT page = first; page <= last && page != 0; ++page)
        pages.push_back(page);
    if (reverse)
        std::reverse(pages.begin(), pages.end());
    std::vector<UINT> sequence;
    const size_t times = size_t(std::max(copies, 1));
    sequence.reserve(pages.size() * times);
    if (collate) {
        for (size_t copy = 0; copy < times; ++copy)
            sequence.insert(sequence.end(), pages.begin(), pages.end());
    } else {
        for (UINT page : pages)
            sequence.insert(sequence.end(), times, page);
    }
    return sequence;
}

} // namespace

CRect Lumbrel2View::PrintExtent() const {
    // What the figures draw, not their bounds: a box whose frame is not
    // drawn puts nothing on the paper there.
    CRect extent;
    if (Lumbrel2Doc* doc = GetDocument())
        for (QvFigure* f : doc->Figures())
            extent.UnionRect(extent, f->GetDrawnRect());
    return extent;
}

BOOL Lumbrel2View::OnPreparePrinting(CPrintInfo*) {
    return ReportNothingToPrint() ? FALSE : TRUE;
}

void Lumbrel2View::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    // The printable area in 0.01 mm, from the device itself, so that page
    // counts, tiles and offsets share one unit.
    LayOutPages(ToHimetric(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(LOGPIXELSX)),
                ToHimetric(dc->GetDeviceCaps(VERTRES), dc->GetDeviceCaps(LOGPIXELSY)));
    StartPages(info);
}

void Lumbrel2View::StartPages(CPrintInfo* info) {
    info->SetMinPage(1);
    info->SetMaxPage(UINT(m_pageTiles.size()));
    ResetMarkerSizes();
}

int Lumbrel2View::LayOutPages(int pageWidth, int pageHeight) {
    m_nPageWidth = pageWidth;
    m_nPageHeight = pageHeight;
    m_pageTiles.clear();
    m_tileFigures.clear();
    const CRect ink = PrintExtent();
    if (ink.IsRectEmpty() || m_nPageWidth <= 0 || m_nPageHeight <= 0) {
        m_nPagesAcross = m_nPagesDown = 0;
        m_printOffset = CRect();
        return 0;
    }
    // The pictures' margin round the drawing where the pages have room
    // for it: no label is cut at the paper's edge, and text that lays
    // out a little wider on the printer than where it was measured
    // still has room.
    const PageFit across = FitPages(ink.Width(), m_nPageWidth, Lumbrel2Doc::WebMargin);
    const PageFit down = FitPages(ink.Height(), m_nPageHeight, Lumbrel2Doc::WebMargin);
    m_nPagesAcross = across.pages;
    m_nPagesDown = down.pages;
    // Subtracting this puts the drawing's top-left corner, less the
    // margin, on the page's.
    m_printOffset = CRect(ink.left - across.margin, ink.bottom + down.margin - PageSize, 0, 0);
    // A page with nothing drawn on it is not printed.  A drawing on one
    // page has its ink there, and needs no look.
    const int tiles = m_nPagesAcross * m_nPagesDown;
    if (tiles == 1) {
        m_pageTiles.push_back(0);
        return 1;
    }
    const std::vector<bool> reached = TilesReached();
    QImage probe = TileProbe();
    for (int tile = 0; tile < tiles; ++tile)
        if (reached[size_t(tile)] && TileHasInk(tile, probe))
            m_pageTiles.push_back(tile);
    PutFiguresBack();
    return int(m_pageTiles.size());
}

int Lumbrel2View::LayOutPages(const QPrinter& printer) {
    const QSize page = PrintablePage(printer);
    return LayOutPages(page.width(), page.height());
}

void Lumbrel2View::OnPrint(CDC* dc, CPrintInfo* info) {
    const int page = info ? int(info->m_nCurPage) - 1 : -1;
    if (page >= 0 && page < int(m_pageTiles.size())) {
        DrawTile(dc, m_pageTiles[size_t(page)]);
        return;
    }
    if (Lumbrel2Doc* doc = GetDocument())
        DrawFigures(dc, doc->Figures());
}

void Lumbrel2View::DrawFigures(CDC* dc, const std::vector<QvFigure*>& figures) const {
    // Each over those before it, which a shade shows through on paper too.
    dc->DrawInTurn(int(figures.size()), [&](CDC* on, int i) {
        figures[size_t(i)]->DrawMapped(on, QvDrawMode::Normal, NullFrame, m_printOffset);
    });
}

bool Lumbrel2View::DrawOnlyWhatReachesAPage(bool on) {
    return std::exchange(t_onlyWhatReaches, on);
}

void Lumbrel2View::DrawTile(CDC* dc, int tile) {
    Lumbrel2Doc* doc = GetDocument();
    if (!doc)
        return;
    const std::vector<QvFigure*>& figures = doc->Figures();
    // Drawing a figure on a page it does not reach only clips it away, at
    // the cost of drawing it: a page of a large drawing would hold all of
    // it.  A drawing changed since it was laid out is drawn whole.
    if (!t_onlyWhatReaches || tile < 0 || size_t(tile) >= m_tileFigures.size() ||
        figures.size() != m_laidOutFigures) {
        DrawFigures(dc, figures);
        return;
    }
    std::vector<QvFigure*> reaching;
    for (int i : m_tileFigures[size_t(tile)])
        reaching.push_back(figures[size_t(i)]);
    DrawFigures(dc, reaching);
}

std::vector<bool> Lumbrel2View::TilesReached() {
    // Every stroke, fill, text and picture the pages would show, each by
    // its box: a tile that none of them reaches has nothing on it.  Each
    // figure is drawn in turn, so that its boxes say which tiles it reaches.
    QvInkDC meter;
    meter.KeepBoxes();
    std::vector<size_t> firstBox;
    if (Lumbrel2Doc* doc = GetDocument()) {
        for (QvFigure* f : doc->Figures()) {
            firstBox.push_back(meter.GetInkBoxCount());
            f->DrawMapped(&meter, QvDrawMode::Normal, NullFrame, m_printOffset);
        }
    }
    const std::vector<CRect> boxes = meter.GetInkBoxes();
    firstBox.push_back(boxes.size());
    // The marks measured themselves on the meter.
    ResetMarkerSizes();
    const int across = std::max(1, m_nPagesAcross);
    const int down = std::max(1, m_nPagesDown);
    std::vector<bool> reached(size_t(across * down), false);
    m_tileFigures.assign(size_t(across * down), {});
    m_laidOutFigures = firstBox.size() - 1;
    // Tile (column, row) shows x from column * width and y down from
    // PageSize - row * height, as PrepareTile maps it.
    auto column = [&](int x) { return std::clamp(FloorDiv(x, m_nPageWidth), 0, across - 1); };
    auto row = [&](int y) { return std::clamp(FloorDiv(PageSize - y, m_nPageHeight), 0, down - 1); };
    auto outside = [&](const CRect& box) {
        return box.right < 0 || box.left > across * m_nPageWidth || box.top > PageSize ||
               box.bottom < PageSize - down * m_nPageHeight;
    };
    for (size_t figure = 0; figure + 1 < firstBox.size(); ++figure) {
        for (size_t b = firstBox[figure]; b < firstBox[figure + 1]; ++b) {
            const CRect& box = boxes[b];
            if (!outside(box))
                for (int r = row(box.bottom); r <= row(box.top); ++r)
                    for (int c = column(box.left); c <= column(box.right); ++c)
                        reached[size_t(r * across + c)] = true;
            // The figure is drawn on every page its ink may reach: text
            // can lay out a little wider on the printer than measured here.
            CRect near = box;
            near.InflateRect(kReachMargin + box.Width() / 20, kReachMargin + box.Height() / 20);
            if (outside(near))
                continue;
            for (int r = row(near.bottom); r <= row(near.top); ++r) {
                for (int c = column(near.left); c <= column(near.right); ++c) {
                    std::vector<int>& drawn = m_tileFigures[size_t(r * across + c)];
                    if (drawn.empty() || drawn.back() != int(figure))
                        drawn.push_back(int(figure));
                }
            }
        }
    }
    return reached;
}

QImage Lumbrel2View::TileProbe() const {
    // A tenth of a millimetre a pixel, coarser where the picture of the
    // page would be more than kProbeSide pixels long.
    const int side = std::max(m_nPageWidth, m_nPageHeight);
    const int dpi = std::max(1, std::min(kProbeDpi, kProbeSide * kHimetricInch / side));
    QImage probe(std::max(1, CeilDiv(m_nPageWidth * dpi, kHimetricInch)),
                 std::max(1, CeilDiv(m_nPageHeight * dpi, kHimetricInch)),
                 QImage::Format_ARGB32_Premultiplied);
    if (probe.isNull())
        return probe;
    const int dotsPerMetre = int(std::lround(dpi * 100000.0 / kHimetricInch));
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    return probe;
}

bool Lumbrel2View::TileHasInk(int tile, QImage& probe) {
    if (probe.isNull())
        return true; // print it rather than lose what it holds
    // The tile drawn as its page would be, on a clear picture of it.
    probe.fill(Qt::transparent);
    {
        CDC dc(&probe);
        PrepareTile(&dc, tile);
        DrawTile(&dc, tile);
    }
    // The marks measured themselves on the probe.
    ResetMarkerSizes();
    // Premultiplied, a pixel nothing was drawn on is all zero bits.
    for (int y = 0; y < probe.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        QRgb any = 0;
        for (int x = 0; x < probe.width(); ++x)
            any |= row[x];
        if (any != 0)
            return true;
    }
    return false;
}

void Lumbrel2View::OnEndPrinting(CDC*, CPrintInfo*) {
    ResetMarkerSizes();
    PutFiguresBack();
}

void Lumbrel2View::PutFiguresBack() {
    // Drawing rebuilds a figure from its display points, which printing
    // left shifted by the offset: hit tests and bounds would follow them.
    if (Lumbrel2Doc* doc = GetDocument())
        for (QvFigure* f : doc->Figures()) {
            f->MapToFrame(NullFrame);
            f->BuildFromPoints();
        }
}

bool Lumbrel2View::ReportNothingToPrint() const {
    if (!PrintExtent().IsRectEmpty())
        return false;
    AfxMessageBox(QStringLiteral("There is nothing to print: the drawing is empty."),
                  MB_OK | MB_ICONINFORMATION);
    return true;
}

int Lumbrel2View::PrintTo(QPrinter* printer) {
    // An empty drawing starts no job at all.
    if (!printer || PrintExtent().IsRectEmpty())
        return 0;
    LayOutPages(*printer);
    return PrintLaidOut(printer);
}

int Lumbrel2View::PrintLaidOut(QPrinter* printer) {
    // The pages asked for that the drawing has, checked before a job is
    // opened: a range past the last page prints no blank sheet.
    const UINT pages = UINT(m_pageTiles.size());
    UINT first = 1;
    UINT last = pages;
    if (printer->fromPage() > 0) {
        const UINT from = UINT(printer->fromPage());
        const UINT to = UINT(std::max(printer->toPage(), printer->fromPage()));
        first = std::max(first, from);
        last = std::min(last, to);
        if (first > last) {
            ReportNoPagesInRange(from, to, pages);
            return 0;
        }
    }
    if (pages == 0)
        return 0;
    CDC dc(printer);
    if (!dc.Painter()->isActive())
        return 0;
    CPrintInfo info;
    StartPages(&info);
    // Qt hands the page order to no printer, and a PDF file makes no
    // copies: the order is kept here, and the copies are made here where
    // the printer does not make its own.  The preview shows each page
    // once, in order.
    const bool preview =
        printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
    const int copies =
        preview || printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    const bool reverse = !preview && printer->pageOrder() == QPrinter::LastPageFirst;
    int printed = 0;
    for (UINT page : PrintSequence(first, last, copies, printer->collateCopies(), reverse)) {
        if (printed > 0)
            printer->newPage();
        info.m_nCurPage = page;
        int saved = dc.SaveDC();
        OnPrepareDC(&dc, &info);
        OnPrint(&dc, &info);
        dc.RestoreDC(saved);
        ++printed;
    }
    OnEndPrinting(&dc, &info);
    return printed;
}

void Lumbrel2View::ReportNoPagesInRange(UINT from, UINT to, UINT pages) const {
    const QString asked = from == to ? QStringLiteral("page %1").arg(from)
                                     : QStringLiteral("pages %1 to %2").arg(from).arg(to);
    const QString has =
        pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
    AfxMessageBox(QStringLiteral("There is nothing to print on %1: the drawing prints on %2.")
                      .arg(asked, has),
                  MB_OK | MB_ICONINFORMATION);
}

void Lumbrel2View::OnFilePrint() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    QPrinter& printer = SessionPrinter();
    // The dialog offers the pages the drawing takes on the paper chosen;
    // paper chosen in the dialog itself counts them again.
    const int pages = LayOutPages(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, pages));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (PrintablePage(printer) != QSize(m_nPageWidth, m_nPageHeight))
        LayOutPages(printer);
    PrintLaidOut(&printer);
}

void Lumbrel2View::OnFilePrintPreview() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    // The preview shows the whole drawing, whatever pages the last print
    // asked for.
    QPrinter& printer = SessionPrinter();
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintTo(target); });
    preview.exec();
}
