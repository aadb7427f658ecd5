#pragma once
// An SVG surface that keeps clipped what the drawing clips.  This Qt's SVG
// writer (QSvgGenerator) writes no clip at all, and puts the whole of an
// image where only a part of it was asked for: every viewer would show a
// hatch's lines past the shape they fill and a whole picture where a part
// of it was meant.  Here the painter's calls go through an engine that
// cuts what it is handed to the painter's clip before Qt's writer writes
// it: fills and strokes become their clipped outlines, pictures are cut to
// the part that shows, and text that lies wholly inside stays text.  What
// lies wholly inside the clip, or is drawn without one, is handed over as
// it came, bar the characters of a text that XML does not take (control
// characters, U+FFFE, U+FFFF), which Qt's writer would write as they are,
// leaving a file no reader takes, and DEL and the C1 controls, which a
// reader may take for a line break: those are left out, the text either
// side kept where it was.
#include <QPaintDevice>
#include <QRect>
#include <QSize>

#include <memory>

class QIODevice;

class QvSvgWriter : public QPaintDevice {
public:
    QvSvgWriter();
    ~QvSvgWriter() override;
    QvSvgWriter(const QvSvgWriter&) = delete;
    QvSvgWriter& operator=(const QvSvgWriter&) = delete;

    // As QSvgGenerator's: set before painting begins.
    void SetOutputDevice(QIODevice* device);
    void SetResolution(int dpi);
    void SetSize(const QSize& size);
    void SetViewBox(const QRect& box);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Generator;
    class Engine;
    std::unique_ptr<Generator> m_svg;
    std::unique_ptr<Engine> m_engine;
};
