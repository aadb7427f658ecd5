// Compiling a function's text into its program, and the function's
// initial state and display record.
#include "graphs/function.h"

#include "platform/archive.h"

IMPLEMENT_SERIAL(QvFunction, CObject, 0)

QvFunction::QvFunction() {
    Reset();
}

void QvFunction::Reset() {
    rangeLow = -1000.0;
    rangeHigh = 1000.0;
    lowEnd = highEnd = 1;
    data.dirty = 0;
    data.selectedPoint = -1;
    for (QvAnalysedPoint& point : analysedPoints)
        point = {};
    analysedCount = 0;
    ClearProgram();
    labelDigits = 6.0;
    step = 0.0001;
    relation = TokEquals;
}

void QvFunction::Serialize(CArchive& ar) {
    data.Serialize(ar);
}

void QvFunction::SetRange(double xmin, double xmax, double ymin, double ymax, int mode) {
    data.xMin = xmin;
    data.xMax = xmax;
    data.yMin = ymin;
    data.yMax = ymax;
    angleMode = mode;
}

int QvFunction::Compile() {
    ++compileCount;
    ClearProgram();
    const bool fits = Tokenize(data.expression);
    data.kind = 1;
    relation = TokEquals;
    int i = ParseLeftSide(1);
    if (!fits)
        return kTooLong;
    // The first part of a two-part function stops short of the second's.
    const bool twoPart = data.kind == 4;
    bool ok = CompilePart(i, 1, twoPart ? kSecondPart - 1 : kProgram - 1, LanguageWords());
    if (ok && Token(i).code == TokSeparator) {
        i = ParseLeftSide(i + 1);
        ok = CompilePart(i, kSecondPart, kProgram - 1, LanguageWords());
    }
    if (ok)
        return kFits;
    // Never a cut function: all or nothing.
    ClearProgram();
    return kTooLong;
}

// --- texts a drawing holds ------------------------------------------------------

int QvFunction::CompileStored() {
    int fits = kFits;
    const ReadUnder under = ReadUnderEitherMark([&] {
        fits = Compile();
        return fits == kFits && ReadWhole();
    });
    m_otherMark = under == ReadUnder::OtherMark;
    if (under != ReadUnder::Neither)
        return kFits;
    // Read as far as it goes, the text would draw another function.
    fits = Compile();
    ClearProgram();
    return fits == kFits ? kUnread : fits;
}

int QvFunction::ParseStoredDomain() {
    const ReadUnder under = ReadUnderEitherMark([&] { return ParseDomain() == kFits; });
    m_domainOtherMark = under == ReadUnder::OtherMark;
    return under != ReadUnder::Neither ? kFits : ParseDomain();
}

char QvFunction::TextMark() const {
    return m_otherMark ? OtherMark(data.decimalChar) : data.decimalChar;
}

char QvFunction::DomainMark() const {
    return m_domainOtherMark ? OtherMark(data.decimalChar) : data.decimalChar;
}
