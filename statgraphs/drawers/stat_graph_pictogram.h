#pragma once
// The pictogram: a bar or column graph whose bars are rows of equal
// pictures, each standing for the same value, the last one cut back to the
// value.  The pictures are the user's symbols or five made on the spot.
// Its legend, a picture and the value it stands for, is drawn with the
// frame: its width depends on that value, and the value on the frame.
#include "statgraphs/drawers/category_frame.h"
#include "statgraphs/stat_graph.h"

#include <memory>

class QvFigure;

class QvStatGraphPictogram : public QvStatGraph {
public:
    QvStatGraphPictogram();
    ~QvStatGraphPictogram() override;

    // The value one picture stands for: the first of 1, 2, 5, 10, 20 ...
    // with axisMax / N at most 7; 1 for an axis ending at 0 or below.
    static double PictureValue(double axisMax);
    // The value axis's new end for maximum m: a whole number of pictures
    // along a bar frame, one picture past m on a column frame.
    static double AxisEnd(double m, double pictureValue, bool vertical);
    // How many pictures show v: those starting below it.
    static int PictureCount(double v, double pictureValue);
    // The legend box of a picture whose height is `aspect` times its width:
    // 1000 along the longer side.
    static CSize LegendBox(double aspect);
    // Height over width of a symbol: a gallery figure's ratio, 1 otherwise.
    static double SymbolAspect(const QvFigure* symbol);

protected:
    bool Plan() override;
    void Frame(CDC* dc) override;
    void Marks(CDC* dc) override;

private:
    struct Pictures;

    // Lays the frame out up to `right`; returns the value a picture stands
    // for on it.
    double LayOut(CDC* dc, int right);
    void DrawLegend(CDC* dc);

    std::unique_ptr<Pictures> m_pictures;
    QvStatCategoryFrame m_frame;
    bool m_vertical = false;
    // The value a picture stands for, and the value axis's end.
    double m_value = 0.0;
    double m_axisEnd = 0.0;
};
