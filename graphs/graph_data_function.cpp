#include "graphs/graph_data_function.h"

#include "graphs/archive_point.h"
#include "graphs/function.h"
#include "platform/archive.h"
#include "settings/figure_defaults.h"
#include "text/equation.h"
#include "text/equation_options.h"

IMPLEMENT_SERIAL(QvGraphDataFunction, CObject, 0)

namespace {

// A text with its groupings taken out: brackets, products and blanks.
QString Ungrouped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != u'(' && c != u')' && c != u'*' && c != u' ')
            out += c;
    return out;
}

// A caption read as a function, under the options given.
QString Reading(const QString& caption, const QvEquationOptions& options) {
    QvFunctionStr typed;
    typed.SetText(caption, &options);
    return typed.ToFunctionText();
}

// A caption as earlier versions read it: a dot pasted as a product sign
// taken for a decimal point, y=x·cos x as y=x^.*(cos(x)), and a dot
// operator left as it was, which no function reads.
class EarlierCaption : public QvFunctionStr {
protected:
    PastedDot PastedDots() const override { return PastedDot::AsBefore; }
};

// Whether the stored text is the earlier reading of the caption.  Under the
// point mark a middle dot between digits is a decimal point, under the
// comma mark a product: under the comma mark a caption holding such a dot
// is kept, as it may have been made under the point mark, where 2·5 was
// 2.5 then as now.
bool ReadsDotsAsBefore(const QString& caption, const QString& stored) {
    const QChar dot(0xB7);
    if (!caption.contains(dot) && !caption.contains(QChar(0x22C5)) &&
        !caption.contains(QChar(0x2219)))
        return false;
    const QvEquationOptions& options = TheEquationOptions();
    const QvEquationOptions point = QvOptionsUnderMark(options, '.');
    if (options.m_decimalPoint != '.' &&
        Reading(caption, point) != Reading(QString(caption).replace(dot, u'*'), point))
        return false;
    EarlierCaption earlier;
    earlier.SetText(caption, &options);
    return earlier.ToFunctionText() == stored;
}

// Whether two compiled functions are one function, program for program.
bool SameProgram(const QvFunction& a, const QvFunction& b) {
    if (a.data.kind != b.data.kind || a.relation != b.relation)
        return false;
    for (int j = 0; j < QvFunction::kProgram; ++j)
        if (a.program[j].code != b.program[j].code || a.program[j].value != b.program[j].value)
            return false;
    return true;
}

// Earlier versions wrote some typed functions out with other groupings than
// their captions show: e^2x as e^2*x, 3/(x+1)^2 as (3/(x+1))^2, e^-x^2 as
// e^(-x)^2.  Where a stored text differs from what its caption reads as now
// only in such groupings and draws another function, the caption's reading
// is taken, so that the curve is the function the caption shows.  Any other
// stored text (one written in capitals, say) is kept as it is, and so is
// one that draws the same function ("Y=2X" beside "Y=2*X").
void ReadAsTheCaptionShows(QvGraphDataFunction& record) {
    if (record.caption.isEmpty() || record.expression.isEmpty())
        return;
    const QString now = Reading(record.caption, TheEquationOptions());
    if (now == record.expression || (Ungrouped(now) != Ungrouped(record.expression) &&
                                     !ReadsDotsAsBefore(record.caption, record.expression)))
        return;
    QvFunction f;
    f.data = record;
    f.data.expression = now;
    if (f.Compile() != QvFunction::kFits || !f.ReadWhole())
        return;
    QvFunction stored;
    stored.data = record;
    if (stored.Compile() == QvFunction::kFits && stored.ReadWhole() && SameProgram(stored, f))
        return;
    record.expression = now;
}

} // namespace

QvGraphDataFunction::QvGraphDataFunction() : decimalChar(SystemDecimalPoint()) {}

QvGraphDataFunction::QvGraphDataFunction(const QvGraphDataFunction& other) : QvGraphDataFunction() {
    Copy(other);
}

QvGraphDataFunction& QvGraphDataFunction::Copy(const QvGraphDataFunction& other) {
    if (this == &other)
        return *this;
    const CPoint frameTL = frameTopLeft, frameBR = frameBottomRight;
    const char point = decimalChar;
    version = other.version;
    xMax = other.xMax;
    yMax = other.yMax;
    xMin = other.xMin;
    yMin = other.yMin;
    plotTopLeft = other.plotTopLeft;
    plotBottomRight = other.plotBottomRight;
    caption = other.caption;
    expression = other.expression;
    rangeText = other.rangeText;
    VAsym = other.VAsym;
    HAsym = other.HAsym;
    RangeArrows = other.RangeArrows;
    ShowLow = other.ShowLow;
    ShowHigh = other.ShowHigh;
    m_Color = other.m_Color;
    m_ShadeColor = other.m_ShadeColor;
    m_ShadeType = other.m_ShadeType;
    m_HatchType = other.m_HatchType;
    lineCommand = other.lineCommand;
    dirty = other.dirty;
    markFlag = other.markFlag;
    shadeAbove = other.shadeAbove;
    kind = other.kind;
    selectedPoint = other.selectedPoint;
    frameTopLeft = frameTL;
    frameBottomRight = frameBR;
    decimalChar = point;
    return *this;
}

void QvGraphDataFunction::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        version = kVersion;
        ar << version << xMax << yMax << xMin << yMin;
        for (const CPoint* p : {&plotTopLeft, &plotBottomRight, &frameTopLeft, &frameBottomRight})
            StorePoint(ar, *p);
        ar << caption << expression << rangeText;
        ar << LONG(VAsym) << LONG(HAsym) << LONG(RangeArrows) << LONG(ShowLow) << LONG(ShowHigh)
           << DWORD(m_Color) << DWORD(m_ShadeColor) << LONG(m_ShadeType) << LONG(m_HatchType);
        ar << LONG(lineCommand) << LONG(markFlag) << LONG(shadeAbove) << LONG(kind)
           << LONG(selectedPoint);
        return;
    }
    WORD stored = 0;
    ar >> stored;
    version = kVersion;
    // Whatever was read, the program is made again from the texts.
    dirty = 1;
    if (short(stored) < 1)
        return;
    ar >> xMax >> yMax >> xMin >> yMin;
    for (CPoint* p : {&plotTopLeft, &plotBottomRight, &frameTopLeft, &frameBottomRight})
        LoadPoint(ar, *p);
    ar >> caption >> expression >> rangeText;
    ar >> VAsym >> HAsym >> RangeArrows >> ShowLow >> ShowHigh >> m_Color >> m_ShadeColor >>
        m_ShadeType >> m_HatchType;
    ar >> lineCommand >> markFlag >> shadeAbove >> kind >> selectedPoint;
    ReadAsTheCaptionShows(*this);
}
