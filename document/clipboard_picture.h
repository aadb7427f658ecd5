#pragma once
// The picture Copy offers other programs on the system clipboard: the
// selected figures drawn through CDC as a PDF page at their true size, as
// SVG and as PNG with its resolution recorded, so that office programs,
// vector editors and the rest each find a form they take.
#include "platform/gdi_types.h"

#include <QByteArray>
#include <QMimeData>

#include <map>
#include <memory>
#include <vector>

class CDC;
class QvFigure;

class QvClipboardPicture {
public:
    // Space left round the figures, in 0.01 mm.
    static constexpr int Margin = 250;
    // Resolution of the vector surfaces (PDF, SVG).
    static constexpr int VectorDpi = 1200;
    // Resolution of the PNG; lowered for large pictures so that the longer
    // side stays within MaxPngSide pixels.
    static constexpr int PngDpi = 300;
    static constexpr int MaxPngSide = 2048;

    static constexpr const char* PdfMime = "application/pdf";
    static constexpr const char* SvgMime = "image/svg+xml";
    static constexpr const char* PngMime = "image/png";

    // `rect` is the picture rectangle in 0.01 mm, y up; the figures are
    // drawn relative to its top-left corner.  The figures are not owned.
    QvClipboardPicture(std::vector<QvFigure*> figures, const CRect& rect);

    // Width and height in 0.01 mm.
    CSize GetSize() const;
    int GetPngDpi() const;

    QByteArray ToPdf() const;
    QByteArray ToSvg() const;
    QByteArray ToPng() const;
    // One of the three forms by its MIME type; empty for another type.
    QByteArray ToForm(const QString& mime) const;

    // Draws the figures through the context's mapping, offset by `offset`
    // (its top-left corner at the origin, y turned over within it), and
    // puts their display points back onto the page.
    static void DrawFigures(CDC* dc, const std::vector<QvFigure*>& figures, const CRect& offset);
    // Draws the figures filling a device area of the given size.
    void Draw(CDC* dc, int deviceWidth, int deviceHeight) const;

private:
    std::vector<QvFigure*> m_figures;
    CRect m_rect;
};

// What Copy puts on the system clipboard: the three forms of the picture,
// each drawn only when another program asks for it, and then kept.  They
// are drawn from copies of the figures taken at the copy, so that a form
// asked for later shows what was copied whatever the drawing does since.
// The picture holds what the copies draw and a margin round it; measuring
// that costs a drawing of each, so it too waits for the first form.
class QvClipboardMimeData : public QMimeData {
public:
    // Copies `figures`.  A copied mark whose figures were not copied with
    // it is given copies of them, found in `drawing`, which it marks and
    // nothing draws.  With no figures the picture is the margin round a
    // point.
    QvClipboardMimeData(const std::vector<QvFigure*>& figures,
                        const std::vector<QvFigure*>& drawing);
    ~QvClipboardMimeData() override;

    QStringList formats() const override;
    bool hasFormat(const QString& mime) const override;
    // Draws the forms not drawn yet, for a copy that outlives the program.
    void MakeEveryForm();
    // How many forms were drawn so far.
    int FormsMade() const { return int(m_made.size()); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override;

private:
    // The picture, framed at the first call.
    const QvClipboardPicture& Picture() const;

    std::vector<std::unique_ptr<QvFigure>> m_drawn, m_marked;
    mutable std::unique_ptr<QvClipboardPicture> m_pPicture;
    mutable std::map<QString, QByteArray> m_made;
};
