/*
 * Holds one graph's settings and axis ranges, axis and grid styles, display flags, fonts,
 * calculation state and a fixed array of per-function records, and reads and writes them through
 * an archive. The default constructor seeds the values from the global graph defaults, and Copy
 * then overwrites from another instance. Serialize packs the thirteen display flags into a byte
 * block with ToBlock and writes it as overlapping four-byte windows. Loading reads those windows
 * back into the same block and unpacks it with FromBlock. Field order in the archive is fixed, so
 * the storing and loading branches must change together.
 */
#include "graphs/graph_data.h"

#include "graphs/archive_point.h"
#include "platform/archive.h"
#include "settings/settings.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_SERIAL(QvGraphData, CObject, 0)

namespace {

// The thirteen flags in block order; three zero bytes follow them.
constexpr BYTE QvGraphData::*kFlags[] = {
    &QvGraphData::ShowGrid,    &QvGraphData::AutoScale,   &QvGraphData::showXAxis,
    &QvGraphData::showYAxis,   &QvGraphData::showXTicks,  &QvGraphData::showYTicks,
    &QvGraphData::showXLabels, &QvGraphData::showYLabels, &QvGraphData::flag8,
    &QvGraphData::forceMarks,  &QvGraphData::ShadeAbove,  &QvGraphData::showReport,
    &QvGraphData::calcShown,
};
// Where each stored window starts; the y axis window comes before the x
// axis one, as files have always had it.
constexpr int kWindows[] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10};
constexpr int kCalcShown = 12;
// Every window is four bytes long, so the window starting at 10 ends at byte 13 and the calcShown
// window covers bytes 12 to 15; the block must hold at least 16 bytes.
constexpr int kWindow = 4;

} // namespace

// Only fields that the settings describe are seeded here; ranges, rectangles, fonts and
// calculation records keep whatever their own construction gives them.
QvGraphData::QvGraphData() {
    const QvGraphDefaults& g = TheSettings().m_GraphDefaults;
    xMaxShowS = g.xMaxShowS.GetValue();
    yMaxShowS = g.yMaxShowS.GetValue();
    xMinShowS = g.xMinShowS.GetValue();
    yMinShowS = g.yMinShowS.GetValue();
    xMajorS = g.xMajorS.GetValue();
    yMajorS = g.yMajorS.GetValue();
    xMinorS = g.xMinorS.GetValue();
    yMinorS = g.yMinorS.GetValue();
    xGridMajorColor = g.xGridMajorColor.GetValue();
    xGridMinorColor = g.xGridMinorColor.GetValue();
    yGridMajorColor = g.yGridMajorColor.GetValue();
    yGridMinorColor = g.yGridMinorColor.GetValue();
    xGridMajorPen = g.xGridMajorPen.GetValue();
    xGridMinorPen = g.xGridMinorPen.GetValue();
    yGridMajorPen = g.yGridMajorPen.GetValue();
    yGridMinorPen = g.yGridMinorPen.GetValue();
    AngleType = g.AngleType.GetValue();
    xNotate = g.xNotate.GetValue();
    yNotate = g.yNotate.GetValue();
    ShowGrid = g.ShowGrid.GetValue();
    AutoScale = g.AutoScale.GetValue();
    xColor = g.xColor.GetValue();
    yColor = g.yColor.GetValue();
    xLine = g.xLine.GetValue();
    yLine = g.yLine.GetValue();
    ShowOrigin = g.ShowOrigin.GetValue();
    ShowNegativeArrows = g.ShowNegativeArrows.GetValue();
    ShowPositiveArrows = g.ShowPositiveArrows.GetValue();
    ShadeAbove = g.ShadeAbove.GetValue();
    // The line style and shading kind of a slot are not taken here.
    for (int i = 0; i < kFunctionCount; ++i) {
        const QvFunctionStyle& style = g.FunctionStyle[i];
        QvGraphDataFunction& f = functions[i];
        // Setting values are reduced to 0 or 1, so a stored 5 becomes 1.
        f.VAsym = style.VAsym.GetValue() ? 1 : 0;
        f.HAsym = style.HAsym.GetValue() ? 1 : 0;
        f.RangeArrows = style.RangeArrows.GetValue() ? 1 : 0;
        f.ShowLow = style.ShowLow.GetValue() ? 1 : 0;
        f.ShowHigh = style.ShowHigh.GetValue() ? 1 : 0;
        f.m_Color = style.m_Color.GetValue();
        f.m_ShadeColor = style.m_ShadeColor.GetValue();
        f.m_HatchType = style.m_HatchType.GetValue();
        // Each slot starts marked dirty, so code reading this flag treats every function as
        // needing work.
        f.dirty = 1;
    }
}

// Runs the settings-based constructor first, so any field Copy skips, such as the intersection
// record and the version, keeps its default rather than being left unset.
QvGraphData::QvGraphData(const QvGraphData& other) : QvGraphData() {
    Copy(other);
}

QvGraphData& QvGraphData::Copy(const QvGraphData& other) {
    // Self-assignment returns early, so per-function Copy and the font Assign calls never see
    // their own source.
    if (this == &other)
        return *this;
    xMax = other.xMax;
    yMax = other.yMax;
    xMin = other.xMin;
    yMin = other.yMin;
    plotTopLeft = other.plotTopLeft;
    plotBottomRight = other.plotBottomRight;
    frameTopLeft = other.frameTopLeft;
    frameBottomRight = other.frameBottomRight;
    xMaxShowS = other.xMaxShowS;
    yMaxShowS = other.yMaxShowS;
    xMinShowS = other.xMinShowS;
    yMinShowS = other.yMinShowS;
    xMajorS = other.xMajorS;
    yMajorS = other.yMajorS;
    xMinorS = other.xMinorS;
    yMinorS = other.yMinorS;
    xGridMajorColor = other.xGridMajorColor;
    xGridMinorColor = other.xGridMinorColor;
    yGridMajorColor = other.yGridMajorColor;
    yGridMinorColor = other.yGridMinorColor;
    xGridMajorPen = other.xGridMajorPen;
    xGridMinorPen = other.xGridMinorPen;
    yGridMajorPen = other.yGridMajorPen;
    yGridMinorPen = other.yGridMinorPen;
    AngleType = other.AngleType;
    xNotate = other.xNotate;
    yNotate = other.yNotate;
    // Flags 0 to 10: the report switch belongs to the holder.
    for (int i = 0; i <= 10; ++i)
        this->*kFlags[i] = other.*kFlags[i];
    formatWord = other.formatWord;
    NotateFont.Assign(other.NotateFont);
    AxisFont.Assign(other.AxisFont);
    ReportFont.Assign(other.ReportFont);
    xLine = other.xLine;
    xColor = other.xColor;
    yLine = other.yLine;
    yColor = other.yColor;
    ShowOrigin = other.ShowOrigin;
    ShowNegativeArrows = other.ShowNegativeArrows;
    ShowPositiveArrows = other.ShowPositiveArrows;
    integral = other.integral;
    derivative = other.derivative;
    calcShown = other.calcShown;
    for (int i = 0; i < kFunctionCount; ++i)
        functions[i].Copy(other.functions[i]);
    return *this;
}

void QvGraphData::ToBlock(BYTE* block) const {
    // Positions past the last flag are written as zero, so for a 16-byte block bytes 13 to 15 are
    // zero.
    for (int i = 0; i < kFlagBlock; ++i)
        block[i] = i < int(std::size(kFlags)) ? this->*kFlags[i] : 0;
}

// Only the flag positions are read back; any trailing bytes in the block are ignored.
void QvGraphData::FromBlock(const BYTE* block) {
    for (int i = 0; i < int(std::size(kFlags)); ++i)
        this->*kFlags[i] = block[i];
}

void QvGraphData::Serialize(CArchive& ar) {
    BYTE block[kFlagBlock];
    // The block is filled from the current flags before either branch, so it holds real values
    // even where a load does not overwrite it.
    ToBlock(block);
    if (ar.IsStoring()) {
        version = kVersion;
        // The version written is always the current kVersion, whatever value the object was loaded
        // with.
        ar << version << xMax << yMax << xMin << yMin;
        for (const CPoint* p : {&plotTopLeft, &plotBottomRight, &frameTopLeft, &frameBottomRight})
            StorePoint(ar, *p);
        ar << xMaxShowS << yMaxShowS << xMinShowS << yMinShowS << xMajorS << yMajorS << xMinorS
           << yMinorS;
        ar << LONG(AngleType) << xNotate << yNotate;
        for (int start : kWindows)
            ar.Write(block + start, kWindow);
        // The windows, in kWindows order, come between the axis notation values and this format
        // word, because the load branch reads them back at the same point.
        ar << LONG(formatWord);
        AxisFont.Serialize(ar);
        NotateFont.Serialize(ar);
        ReportFont.Serialize(ar);
        // A zero WORD sits between the state and the pair of indices, and loading reads it into a
        // discarded filler.
        ar << intersection.x << intersection.y << LONG(intersection.picked)
           << short(intersection.state) << WORD(0) << LONG(intersection.first)
           << LONG(intersection.second);
        // functionA twice; showResult is not stored.
        ar << integral.lowerText << integral.upperText << LONG(integral.functionA)
           << LONG(integral.functionB) << LONG(integral.functionA) << integral.labelText;
        ar << derivative.labelText << LONG(derivative.showResult) << LONG(derivative.function)
           << derivative.xText;
        // The calcShown flag gets its own window after the derivative record, separate from the
        // eleven windows written earlier.
        ar.Write(block + kCalcShown, kWindow);
        for (QvGraphDataFunction& f : functions)
            f.Serialize(ar);
        ar << DWORD(xGridMajorColor) << DWORD(xGridMinorColor) << DWORD(yGridMajorColor)
           << DWORD(yGridMinorColor);
        ar << LONG(xGridMajorPen) << LONG(xGridMinorPen) << LONG(yGridMajorPen)
           << LONG(yGridMinorPen);
        ar << DWORD(xColor) << DWORD(yColor) << LONG(xLine) << LONG(yLine);
        ar << ShowOrigin << ShowNegativeArrows << ShowPositiveArrows;
        return;
    }

    ar >> version;
    // An archive whose version is below 1 stops after the version, leaving every other field as it
    // was.
    if (short(version) < 1)
        return;
    ar >> xMax >> yMax >> xMin >> yMin;
    for (CPoint* p : {&plotTopLeft, &plotBottomRight, &frameTopLeft, &frameBottomRight})
        LoadPoint(ar, *p);
    ar >> xMaxShowS >> yMaxShowS >> xMinShowS >> yMinShowS >> xMajorS >> yMajorS >> xMinorS >>
        yMinorS;
    // Windows read in order 0, 1, 3, 2, 4 to 10, so byte 3 ends up taken from the window at 2,
    // byte 11 from the window at 10, and bytes 12 and 13 are later replaced by the calcShown
    // window.
    ar >> AngleType >> xNotate >> yNotate;
    // Each window overwrites what the ones before it put there.
    for (int start : kWindows)
        ar.ReadExact(block + start, kWindow);
    ar >> formatWord;
    AxisFont.Serialize(ar);
    NotateFont.Serialize(ar);
    ReportFont.Serialize(ar);
    // Receives the padding word written after the intersection state; its value is not used.
    WORD filler = 0;
    ar >> intersection.x >> intersection.y >> intersection.picked >> intersection.state >> filler >>
        intersection.first >> intersection.second;
    // functionA is read twice, so the second value, the fifth in this group, is the one kept.
    ar >> integral.lowerText >> integral.upperText >> integral.functionA >> integral.functionB >>
        integral.functionA >> integral.labelText;
    ar >> derivative.labelText >> derivative.showResult >> derivative.function >> derivative.xText;
    ar.ReadExact(block + kCalcShown, kWindow);
    // The block has to be complete before unpacking, which is why this runs only after the
    // calcShown window is read.
    FromBlock(block);
    for (QvGraphDataFunction& f : functions)
        f.Serialize(ar);
    // A saved integral shows its result again, unless a point was picked
    // after it: a pick hides the report, so the pick is what was shown.
    const bool picked =
        intersection.state == QvIntersectionRecord::kShown ||
        std::any_of(std::begin(functions), std::end(functions),
                    [](const QvGraphDataFunction& f) { return f.selectedPoint != -1; });
    // For example, functionA 2 with no intersection shown and every selectedPoint at -1 gives 1;
    // functionA -1, or any function with a selected point, gives 0.
    integral.showResult = integral.functionA >= 0 && !picked ? 1 : 0;
    ar >> xGridMajorColor >> xGridMinorColor >> yGridMajorColor >> yGridMinorColor;
    ar >> xGridMajorPen >> xGridMinorPen >> yGridMajorPen >> yGridMinorPen;
    ar >> xColor >> yColor >> xLine >> yLine;
    ar >> ShowOrigin >> ShowNegativeArrows;
    // Version 1 archives end after the negative-arrow flag, so ShowPositiveArrows keeps its
    // current value for them.
    if (short(version) >= 2)
        ar >> ShowPositiveArrows;
}
