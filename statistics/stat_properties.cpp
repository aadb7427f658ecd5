/*
 * Copies, stores and loads the settings of a statistics graph, and moves them to and from the
 * "Stat" defaults. Serialize writes a marker, a version and the title, then every field in one
 * fixed order through FieldIo, whose padding keeps the stored gaps. On loading, a record with no
 * marker is read as version 0, and fields added later are read only when the version reaches them.
 * Pictogram symbols are graphs that may hold graphs themselves, so their loading is counted per
 * thread and refused past a set depth. FromStatDefaults and ToStatDefaults share one
 * field-to-setting pairing in ForEachStatDefault.
 */
#include "statistics/stat_properties.h"

#include "figures/figure.h"
#include "platform/archive.h"
#include "settings/stat_defaults.h"
#include "statistics/picto_symbol.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

IMPLEMENT_SERIAL(QvStatProperties, CObject, 0)

namespace {

// Written before the version on every store; a loaded record whose first string equals it carries
// a version, and any other first string is the title of a record with no version.
const QString kMarker = QStringLiteral("QvS");

// Moves one field each way, in the stored widths: INT as 32 bits, BYTE as
// one byte, so the layout never depends on how the fields sit in memory.
class FieldIo {
public:
    // The direction is read once here, so every call on this object moves fields the same way.
    explicit FieldIo(CArchive& ar) : m_ar(ar), m_storing(ar.IsStoring()) {}

    FieldIo& operator()(int& v) {
        // On storing, v is copied out and written back unchanged; on loading, x is read and then
        // assigned to v.
        LONG x = v;
        m_storing ? m_ar << x : m_ar >> x;
        v = x;
        return *this;
    }
    FieldIo& operator()(BYTE& v) {
        m_storing ? m_ar << v : m_ar >> v;
        return *this;
    }
    FieldIo& operator()(COLORREF& v) {
        m_storing ? m_ar << v : m_ar >> v;
        return *this;
    }
    FieldIo& operator()(double& v) {
        m_storing ? m_ar << v : m_ar >> v;
        return *this;
    }
    FieldIo& operator()(QString& v) {
        m_storing ? m_ar << v : m_ar >> v;
        return *this;
    }
    FieldIo& operator()(QvLogFont& f) {
        // A font moves as a block through its own read and write methods, not field by field.
        m_storing ? f.WriteBlock(m_ar) : f.ReadBlock(m_ar);
        return *this;
    }
    // Elements move in index order; an array whose elements are arrays comes back into this same
    // overload for each row.
    template <class T, size_t N> FieldIo& operator()(std::array<T, N>& a) {
        for (T& v : a)
            (*this)(v);
        return *this;
    }
    FieldIo& operator()(LOGBRUSH& b) {
        // Each brush member is widened or narrowed to a DWORD, so it is stored as 32 bits whatever
        // its own type; on storing, b is reassigned the values it already had.
        DWORD style = b.lbStyle, colour = b.lbColor, hatch = b.lbHatch;
        m_storing ? m_ar << style << colour << hatch : m_ar >> style >> colour >> hatch;
        b = {style, colour, hatch};
        return *this;
    }
    // Padding: zeros written, whatever is there skipped.
    FieldIo& Pad(UINT n) {
        // The buffer holds four bytes, so n must be at most 4; every call below pads 1 to 3.
        char bytes[4] = {};
        if (m_storing)
            m_ar.Write(bytes, n);
        else
            m_ar.ReadExact(bytes, n);
        return *this;
    }

private:
    CArchive& m_ar;
    bool m_storing;
};

// Calls visit(field, setting) for each field named after a "Stat" setting,
// in the settings' order, but for the pictogram's orientation and legend,
// which "Set Default" leaves; an array pairs element by element with its row
// of settings.
template <class Properties, class Defaults, class Visit>
void ForEachStatDefault(Properties& p, Defaults& s, Visit visit) {
    // Pairs one field with one setting, or an array field with a row of settings element by
    // element.
    const auto pair = [&visit](auto& field, auto& setting) {
        using Setting = std::remove_reference_t<decltype(setting)>;
        if constexpr (std::is_array_v<Setting>) {
            // A field array and its row of settings of different lengths fail to compile instead
            // of pairing part of the row.
            static_assert(std::extent_v<Setting> ==
                          std::tuple_size_v<std::remove_cvref_t<decltype(field)>>);
            for (size_t i = 0; i < std::size(setting); ++i)
                visit(field[i], setting[i]);
        } else {
            visit(field, setting);
        }
    };
    pair(p.Title, s.Title);
    pair(p.GraphStyle, s.GraphStyle);
    pair(p.Label1, s.Label1);
    pair(p.Label2, s.Label2);
    pair(p.LabelCol1, s.LabelCol1);
    pair(p.LabelCol2, s.LabelCol2);
    pair(p.LabelColActive1, s.LabelColActive1);
    pair(p.LabelColActive2, s.LabelColActive2);
    pair(p.xAxis, s.xAxis);
    pair(p.yAxis, s.yAxis);
    pair(p.AutoScale, s.AutoScale);
    pair(p.dc, s.dc);
    pair(p.GraphType, s.GraphType);
    pair(p.TitleFont, s.TitleFont);
    pair(p.LabelFont, s.LabelFont);
    pair(p.AncillaryFont, s.AncillaryFont);
    pair(p.AxisFont, s.AxisFont);
    pair(p.xLogScale, s.xLogScale);
    pair(p.yLogScale, s.yLogScale);
    pair(p.PieGraph, s.PieGraph);
    pair(p.xMajor, s.xMajor);
    pair(p.xMinor, s.xMinor);
    pair(p.yMajor, s.yMajor);
    pair(p.yMinor, s.yMinor);
    pair(p.xMajorCol, s.xMajorCol);
    pair(p.xMinorCol, s.xMinorCol);
    pair(p.yMajorCol, s.yMajorCol);
    pair(p.yMinorCol, s.yMinorCol);
    pair(p.Orientate, s.Orientate);
    pair(p.StatType, s.StatType);
    pair(p.Bar_Legend, s.Bar_Legend);
    pair(p.Back2Back, s.Back2Back);
    pair(p.Column_Legend, s.Column_Legend);
    pair(p.BreakScales, s.BreakScales);
    pair(p.BreakType, s.BreakType);
    pair(p.ScaleFont, s.ScaleFont);
    pair(p.Line_Legend, s.Line_Legend);
    pair(p.DataPoints, s.DataPoints);
    pair(p.CycleLen, s.CycleLen);
    pair(p.Line_UseLabels, s.Line_UseLabels);
    pair(p.Line_FillGaps, s.Line_FillGaps);
    pair(p.Line_PointType, s.Line_PointType);
    pair(p.Smoothing, s.Smoothing);
    pair(p.Residuals_UseLabels, s.Residuals_UseLabels);
    pair(p.Residuals_FillGaps, s.Residuals_FillGaps);
    pair(p.JoinPoints, s.JoinPoints);
    pair(p.Residuals_PointType, s.Residuals_PointType);
    pair(p.LineOfReg, s.LineOfReg);
    pair(p.Residuals, s.Residuals);
    pair(p.Scatter_PointType, s.Scatter_PointType);
    pair(p.Dot_Legend, s.Dot_Legend);
    pair(p.Dot_PointType, s.Dot_PointType);
    pair(p.NumberGroups, s.NumberGroups);
    pair(p.col1, s.col1);
    pair(p.col2, s.col2);
    pair(p.RegType, s.RegType);
    pair(p.OVType, s.OVType);
    pair(p.OVCol, s.OVCol);
    pair(p.OneVar, s.OneVar);
    pair(p.CFPlot_Legend, s.CFPlot_Legend);
    pair(p.CFPlot_Percentage, s.CFPlot_Percentage);
    pair(p.FreqPoly_Legend, s.FreqPoly_Legend);
    pair(p.FreqPoly_Percentage, s.FreqPoly_Percentage);
    pair(p.FreqPoly_ShowFreq, s.FreqPoly_ShowFreq);
    pair(p.CFGraph_ShowFreq, s.CFGraph_ShowFreq);
    pair(p.Histo_ShowFreq, s.Histo_ShowFreq);
    pair(p.GraphWidth, s.GraphWidth);
    pair(p.GraphHeight, s.GraphHeight);
    pair(p.xAxisMid, s.xAxisMid);
    pair(p.yAxisMid, s.yAxisMid);
    pair(p.MidAxisFont, s.MidAxisFont);
    pair(p.AutoMaxx, s.AutoMaxx);
    pair(p.maxx, s.maxx);
    pair(p.AutoMaxy, s.AutoMaxy);
    pair(p.maxy, s.maxy);
    pair(p.AutoMinx, s.AutoMinx);
    pair(p.minx, s.minx);
    pair(p.AutoMiny, s.AutoMiny);
    pair(p.miny, s.miny);
    pair(p.AutoxMajor, s.AutoxMajor);
    pair(p.xmajor, s.xmajor);
    pair(p.AutoxMinor, s.AutoxMinor);
    pair(p.xminor, s.xminor);
    pair(p.AutoyMajor, s.AutoyMajor);
    pair(p.ymajor, s.ymajor);
    pair(p.AutoyMinor, s.AutoyMinor);
    pair(p.yminor, s.yminor);
    pair(p.BoxPlot_ShowOutliers, s.BoxPlot_ShowOutliers);
    pair(p.Colors, s.Colors);
    pair(p.StemLeaf_SortData, s.StemLeaf_SortData);
    pair(p.StemLeaf_RoundLeaf, s.StemLeaf_RoundLeaf);
    pair(p.StemLeaf_AllowSplit, s.StemLeaf_AllowSplit);
    pair(p.StemLeaf_High, s.StemLeaf_High);
    pair(p.StemLeaf_Low, s.StemLeaf_Low);
    pair(p.StemLeaf_NumStems, s.StemLeaf_NumStems);
    pair(p.DefaultFont, s.DefaultFont);
    pair(p.FreqPoly_ShowEnds, s.FreqPoly_ShowEnds);
}

} // namespace

QvStatProperties::QvStatProperties() {
    // COLORREF 0xFFFFFF is white, so every custom colour starts white.
    CustomColors.fill(0xFFFFFF);
    // The brushes are built from Colors as it stands at construction.
    InitBrushes();
}

QvStatProperties::~QvStatProperties() = default;

void QvStatProperties::InitBrushes() {
    // Hatches by series: backward diagonal, cross, diagonal cross, forward
    // diagonal, horizontal, vertical, then again.
    static const ULONG hatches[6] = {HS_BDIAGONAL, HS_CROSS,      HS_DIAGCROSS,
                                     HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};
    static const COLORREF greys[6] = {0x3C3C3C, 0x646464, 0xF0F0F0, 0x828282, 0xC8C8C8, 0xA0A0A0};
    // Each series gets four brushes: hollow, hatched, solid grey and solid in its colour. The
    // index wraps at 6, so series 7 (i = 6) takes the backward-diagonal hatch and the first grey
    // again. Colors must hold at least Series entries.
    for (int i = 0; i < Series; ++i) {
        Brushes[0][i] = {BS_HOLLOW, 0, 0};
        Brushes[1][i] = {BS_HATCHED, 0, hatches[i % 6]};
        Brushes[2][i] = {BS_SOLID, greys[i % 6], 0};
        // A copy of the colour at this moment; a later change to Colors reaches the brushes only
        // when this method runs again.
        Brushes[3][i] = {BS_SOLID, Colors[i], 0};
    }
}

// These are the fields Serialize never moves. Copy leaves them alone, so a full duplicate needs
// both Copy and this.
void QvStatProperties::CopyUnstored(const QvStatProperties& o) {
    LabelCol1 = o.LabelCol1;
    LabelCol2 = o.LabelCol2;
    LabelColActive1 = o.LabelColActive1;
    LabelColActive2 = o.LabelColActive2;
    CustomColors = o.CustomColors;
    DefaultFont = o.DefaultFont;
    Loaded = o.Loaded;
}

void QvStatProperties::FromStatDefaults(const QvStatDefaults& s) {
    // One generic lambda serves every field type; each setting's GetValue result is assigned to
    // its field.
    ForEachStatDefault(*this, s,
                       [](auto& field, const auto& setting) { field = setting.GetValue(); });
    // The pictogram's two fields are taken from the defaults here, but ToStatDefaults never writes
    // them back.
    Picto_Orientate = s.Picto_Orientate.GetValue();
    Picto_ShowLegend = s.Picto_ShowLegend.GetValue();
}

void QvStatProperties::ToStatDefaults(QvStatDefaults& s) const {
    // Writes each paired field into its setting; the pictogram's orientation and legend are left
    // as the settings hold them.
    ForEachStatDefault(*this, s, [](const auto& field, auto& setting) { setting.SetValue(field); });
}

// The three scale-break fields; Copy takes them through here.
void QvStatProperties::CopyScaleBreak(const QvStatProperties& o) {
    BreakScales = o.BreakScales;
    BreakType = o.BreakType;
    ScaleFont = o.ScaleFont;
}

void QvStatProperties::Copy(const QvStatProperties& o) {
    // Copying onto itself changes nothing.
    if (&o == this)
        return;
    Title = o.Title;
    GraphStyle = o.GraphStyle;
    Label1 = o.Label1;
    Label2 = o.Label2;
    xAxis = o.xAxis;
    yAxis = o.yAxis;
    AutoScale = o.AutoScale;
    dc = o.dc;
    GraphType = o.GraphType;
    TitleFont = o.TitleFont;
    LabelFont = o.LabelFont;
    AncillaryFont = o.AncillaryFont;
    AxisFont = o.AxisFont;
    xLogScale = o.xLogScale;
    yLogScale = o.yLogScale;
    PieGraph = o.PieGraph;
    Orientate = o.Orientate;
    StatType = o.StatType;
    CopyScaleBreak(o);
    Bar_Legend = o.Bar_Legend;
    Back2Back = o.Back2Back;
    Column_Legend = o.Column_Legend;
    LineOfReg = o.LineOfReg;
    Residuals = o.Residuals;
    Scatter_PointType = o.Scatter_PointType;
    Dot_Legend = o.Dot_Legend;
    Dot_PointType = o.Dot_PointType;
    NumberGroups = o.NumberGroups;
    CFPlot_Legend = o.CFPlot_Legend;
    CFPlot_Percentage = o.CFPlot_Percentage;
    FreqPoly_Legend = o.FreqPoly_Legend;
    FreqPoly_Percentage = o.FreqPoly_Percentage;
    Line_Legend = o.Line_Legend;
    DataPoints = o.DataPoints;
    CycleLen = o.CycleLen;
    Line_UseLabels = o.Line_UseLabels;
    Line_FillGaps = o.Line_FillGaps;
    Line_PointType = o.Line_PointType;
    Smoothing = o.Smoothing;
    Residuals_UseLabels = o.Residuals_UseLabels;
    Residuals_FillGaps = o.Residuals_FillGaps;
    JoinPoints = o.JoinPoints;
    Residuals_PointType = o.Residuals_PointType;
    col1 = o.col1;
    col2 = o.col2;
    RegType = o.RegType;
    OVType = o.OVType;
    OVCol = o.OVCol;
    OneVar = o.OneVar;
    xMajor = o.xMajor;
    xMinor = o.xMinor;
    yMajor = o.yMajor;
    yMinor = o.yMinor;
    xMajorCol = o.xMajorCol;
    xMinorCol = o.xMinorCol;
    yMajorCol = o.yMajorCol;
    yMinorCol = o.yMinorCol;
    FreqPoly_ShowFreq = o.FreqPoly_ShowFreq;
    CFGraph_ShowFreq = o.CFGraph_ShowFreq;
    Histo_ShowFreq = o.Histo_ShowFreq;
    GraphWidth = o.GraphWidth;
    GraphHeight = o.GraphHeight;
    xAxisMid = o.xAxisMid;
    yAxisMid = o.yAxisMid;
    MidAxisFont = o.MidAxisFont;
    AutoMaxx = o.AutoMaxx;
    maxx = o.maxx;
    AutoMaxy = o.AutoMaxy;
    maxy = o.maxy;
    AutoMinx = o.AutoMinx;
    minx = o.minx;
    AutoMiny = o.AutoMiny;
    miny = o.miny;
    AutoxMajor = o.AutoxMajor;
    xmajor = o.xmajor;
    AutoxMinor = o.AutoxMinor;
    xminor = o.xminor;
    AutoyMajor = o.AutoyMajor;
    ymajor = o.ymajor;
    AutoyMinor = o.AutoyMinor;
    yminor = o.yminor;
    BoxPlot_ShowOutliers = o.BoxPlot_ShowOutliers;
    Picto_Orientate = o.Picto_Orientate;
    Picto_ShowLegend = o.Picto_ShowLegend;
    for (int i = 0; i < Symbols; ++i)
        Picto_Symbol[i] = o.Picto_Symbol[i] ? QvCopyPictogramSymbol(*o.Picto_Symbol[i]) : nullptr;
    StemLeaf_SortData = o.StemLeaf_SortData;
    StemLeaf_RoundLeaf = o.StemLeaf_RoundLeaf;
    StemLeaf_AllowSplit = o.StemLeaf_AllowSplit;
    StemLeaf_High = o.StemLeaf_High;
    StemLeaf_Low = o.StemLeaf_Low;
    StemLeaf_NumStems = o.StemLeaf_NumStems;
    Brushes = o.Brushes;
    Colors = o.Colors;
    FreqPoly_ShowEnds = o.FreqPoly_ShowEnds;
}

void QvStatProperties::Serialize(CArchive& ar) {
    // Storing always writes the current Version; loading replaces this with the version read.
    int version = Version;
    if (ar.IsStoring()) {
        ar << kMarker << LONG(Version) << Title;
    } else {
        // Records from before the marker begin with the title.
        QString first;
        ar >> first;
        if (first == kMarker) {
            LONG stored = 0;
            ar >> stored >> Title;
            // A stored number above Version reads as Version and one below 0 as 0, so only the
            // fields this code knows are read.
            version = std::clamp(int(stored), 0, int(Version));
        } else {
            Title = first;
            // A record with no marker holds only the fields read before the version tests below.
            version = 0;
        }
    }

    // This order is the stored layout: moving, adding or removing a field shifts everything after
    // it, so a new field goes at the end behind a version test, as the two below do.
    FieldIo io(ar);
    io(xAxis)(yAxis)(Label1)(Label2);
    io(GraphStyle)(AutoScale)(dc)(GraphType);
    io(TitleFont)(LabelFont)(AncillaryFont)(AxisFont);
    io(xLogScale)(yLogScale);
    io(Bar_Legend)(Back2Back);
    io(Orientate)(StatType);
    io(Brushes);
    io(CFPlot_Legend)(CFPlot_Percentage);
    io(Colors);
    io(Column_Legend);
    // Each Pad writes zeros on storing and skips the same number of bytes on loading, keeping
    // every later field at its stored place.
    io(Dot_Legend).Pad(3)(Dot_PointType);
    io(FreqPoly_Legend)(FreqPoly_Percentage);
    io(xMajor)(xMinor)(yMajor)(yMinor)(xMajorCol)(xMinorCol)(yMajorCol)(yMinorCol);
    io(NumberGroups);
    io(Line_Legend)(DataPoints).Pad(2)(CycleLen)(Line_UseLabels)(Line_FillGaps).Pad(2);
    io(Line_PointType)(Smoothing);
    io(PieGraph);
    io(BreakScales).Pad(3)(BreakType)(ScaleFont);
    io(LineOfReg)(Residuals).Pad(2)(Scatter_PointType);
    io(col1)(col2)(RegType)(OVType)(OVCol)(OneVar).Pad(3);
    io(Residuals_UseLabels)(Residuals_FillGaps)(JoinPoints).Pad(1)(Residuals_PointType);
    io(FreqPoly_ShowFreq)(CFGraph_ShowFreq)(Histo_ShowFreq)(GraphWidth)(GraphHeight);
    io(xAxisMid)(yAxisMid)(MidAxisFont);
    io(AutoMaxx)(maxx)(AutoMaxy)(maxy)(AutoMinx)(minx)(AutoMiny)(miny);
    io(AutoxMajor)(xmajor)(AutoxMinor)(xminor)(AutoyMajor)(ymajor)(AutoyMinor)(yminor);
    io(BoxPlot_ShowOutliers);

    // Version 1 adds the pictogram fields, the symbols and the stem-and-leaf fields. The symbols
    // are read straight from the archive in the middle of this stream, so they sit in exactly this
    // spot.
    if (version >= 1) {
        io(Picto_Orientate)(Picto_ShowLegend);
        SerializeSymbols(ar);
        io(StemLeaf_AllowSplit)(StemLeaf_SortData)(StemLeaf_RoundLeaf);
        io(StemLeaf_High)(StemLeaf_Low)(StemLeaf_NumStems);
    }
    if (version >= 2)
        io(FreqPoly_ShowEnds);

    // The label column indexes are never stored; after loading they are worked out again from
    // Label1 and Label2.
    if (ar.IsLoading())
        SetLabelColumnsFromLabels();
}

QString QvStatProperties::SymbolNestingMessage() {
    // %1 is filled with MaxSymbolNesting.
    return QStringLiteral("Its pictogram symbols hold statistics graphs nested more than %1 "
                          "deep, too deep to draw.")
        .arg(MaxSymbolNesting);
}

void QvStatProperties::SerializeSymbols(CArchive& ar) {
    // Graphs whose symbols are being read, this one included.
    static thread_local int t_reading = 0;
    // Tested before this level counts: with MaxSymbolNesting at N, N levels read their symbols and
    // the next one throws. Storing is never counted or refused.
    if (ar.IsLoading() && t_reading >= MaxSymbolNesting)
        throw CArchiveException(CArchiveException::refused, SymbolNestingMessage());
    // The level is counted in a constructor and released in the destructor, so the count drops
    // again when a nested read throws.
    struct Level {
        bool counts;
        explicit Level(bool loading) : counts(loading) { t_reading += counts; }
        ~Level() { t_reading -= counts; }
    } level(ar.IsLoading());
    for (std::unique_ptr<QvFigure>& symbol : Picto_Symbol) {
        if (ar.IsStoring()) {
            // Each slot is one presence byte, followed by the figure only when the byte is 1.
            ar << BYTE(symbol ? 1 : 0);
            if (symbol)
                ar.WriteOwnedObject(symbol.get());
            continue;
        }
        BYTE present = 0;
        ar >> present;
        // Absent leaves the slot as it was.
        if (!present)
            continue;
        // Anything but a figure is refused before the slot changes; a symbol
        // already there gives way to the one read.
        symbol.reset(static_cast<QvFigure*>(ar.ReadOwnedObject(RUNTIME_CLASS(QvFigure))));
    }
}

// A label column is named by its capital letter; anything else, "None"
// included, names none.
void QvStatProperties::SetLabelColumnsFromLabels() {
    // The column is the first character's offset from 'A', kept only from 0 to 25: "C" gives 2,
    // and "a" gives 32, which names no column.
    auto index = [](const QString& label) {
        if (label.isEmpty() || label == QLatin1String("None"))
            return -1;
        const int i = label.at(0).unicode() - 'A';
        return i >= 0 && i <= 25 ? i : -1;
    };
    LabelCol1 = index(Label1);
    LabelCol2 = index(Label2);
    // A label is active exactly when its text named a column.
    LabelColActive1 = LabelCol1 >= 0;
    LabelColActive2 = LabelCol2 >= 0;
}
