/*
 * Turns typed equation text into styled cells for drawing. ClearCells converts the text to
 * byte-like cells ending in two blanks. Process (or the shorter ProcessFormula used by
 * QvFunctionStr and QvStatStr) then runs a fixed series of marking passes over the parallel
 * per-cell arrays m_kind, m_level, m_markedKind and m_loweredFrom. MapCells finally turns each
 * kind into a QvCellStyle. Any step that adds or removes a cell must shift all those arrays
 * together with m_work, as InsertAt, DeleteAt and MarkSymbolWords do. Draw and Measure render the
 * styled cells through a canvas, measuring first when the text must be centred or right-aligned.
 */
#include "text/equation.h"

#include "platform/codepage.h"
#include "platform/dc.h"
#include "text/equation_canvas.h"
#include "text/equation_options.h"
#include "text/equation_tables.h"
#include "text/number_text.h"

#include <cstring>

IMPLEMENT_DYNCREATE(QvEquation, CObject)
IMPLEMENT_DYNCREATE(QvFunctionStr, QvEquation)
IMPLEMENT_DYNCREATE(QvStatStr, QvEquation)

namespace {
// The Greek letters of the Symbol font, which take the Greek style.
const char kGreek[] = "pqabcdfglmrswWSezhiknxtuyGDQLXPUFYJj\xA1V";

// Cells of 256 and above never match, so a wide character is not taken for the byte its low bits
// would make after the cast.
bool InSet(char16_t c, const char* set) {
    return c < 256 && QvCharInSet(static_cast<char>(c), set);
}

bool IsDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

// Whether the middle dot at `at`, pasted from a word processor, is a decimal
// point: under the point mark, with a digit after it, and a digit or
// nothing a product could take right before it (2·5, ·5, x^·5).
bool IsPastedPoint(const std::u16string& text, size_t at, char mark) {
    // Only a '.' decimal mark and a following digit make a point possible. "2·5" is a point at
    // once. In "x·5" the preceding x is no operator, so it is not. Blanks are skipped backwards
    // first, so "( ·5" and a dot at the very start both count as points.
    if (mark != '.' || at + 1 >= text.size() || !IsDigit(text[at + 1]))
        return false;
    if (at > 0 && IsDigit(text[at - 1]))
        return true;
    while (at > 0 && text[at - 1] == ' ')
        --at;
    if (at == 0)
        return true;
    const char16_t c = text[at - 1];
    // An opening bracket, a relation, a separator or an operator, the
    // minus, plus-or-minus and cross pasted too.
    return InSet(c, "([{=+-*/^<>,;\xB1\xD7") || c == kTypedMinus;
}

// A product sign pasted as a dot: the dot and bullet operators, and the
// middle dot where it is no decimal point.
bool IsPastedProduct(const std::u16string& text, size_t at, char mark) {
    // The caller must pass an index inside text. The raised dot is a product only where
    // IsPastedPoint rejects it, so "x·5" gives a product and "2·5" a decimal.
    const char16_t c = text[at];
    return c == 0x22C5 || c == 0x2219 || (c == kRaisedDot && !IsPastedPoint(text, at, mark));
}

// The letters of "int", "sgma", "lim" and "product".
bool IsBigOperatorKind(int kind) {
    return kind == QvEquation::IntegralLetter || kind == QvEquation::SumLetter ||
           kind == QvEquation::LimitLetter || kind == QvEquation::ProductLetter;
}

int CombinedStyle(BYTE italic, BYTE bold) {
    return (italic ? QvCellStyle::Italic : 0) | (bold ? QvCellStyle::Bold : 0);
}

// Typed text as cells: Windows-1252 codes, or the character itself when
// the code page has no place for it.
std::u16string ToCells(const QString& text) {
    // Characters below 0x80 pass through unchanged. A surrogate pair takes one U+FFFD cell and
    // consumes both units; a lone surrogate also gives U+FFFD. A character the code page maps
    // takes its single byte, for example the euro sign becomes 0x80. An unmapped character of
    // 0x80–0xFF becomes '?', because its code would otherwise be read as a different Windows-1252
    // cell. The reserve leaves room for the two closing blanks.
    std::u16string cells;
    cells.reserve(size_t(text.size()) + 2);
    QByteArray byte;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        char16_t u = c.unicode();
        if (u < 0x80) {
            cells.push_back(u);
        } else if (c.isSurrogate()) {
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            cells.push_back(0xFFFD);
        } else if (ToWindows1252(QString(c), byte)) {
            cells.push_back(static_cast<unsigned char>(byte[0]));
        } else {
            cells.push_back(u >= 0x100 ? u : char16_t('?'));
        }
    }
    return cells;
}
} // namespace

// Every cell starts as Plain at level 2, the same defaults ClearCells and DeleteAt restore.
QvEquation::QvEquation() {
    m_kind.fill(Plain);
    m_level.fill(2);
}

// Identical text returns early, so an options pointer passed with unchanged text is not stored and
// nothing is reprocessed. A null options pointer keeps the previous one.
void QvEquation::SetText(const QString& text, const QvEquationOptions* options) {
    if (text == m_text)
        return;
    m_text = text;
    if (options)
        m_options = options;
    Process();
}

// An empty text is not processed; the words take effect at the next SetText.
void QvEquation::SetOwnWords(const QStringList& words) {
    m_ownWords = words;
    if (!m_text.isEmpty())
        Process();
}

// QvStatStr swaps the last member of this set for a different byte.
const char* QvEquation::DigitSet() const {
    return "1234567890\xB7.";
}

const std::vector<std::string>& QvEquation::MoreFunctionNames() const {
    static const std::vector<std::string> none;
    return none;
}

const std::vector<std::string>& QvFunctionStr::MoreFunctionNames() const {
    // Not names of the table: "exp" would be e times x times p there.
    static const std::vector<std::string> words{"exp", "gint"};
    return words;
}

const char* QvStatStr::DigitSet() const {
    return "1234567890\xB7\xFE";
}

// Without options of its own, the equation uses the program-wide ones.
const QvEquationOptions& QvEquation::Options() const {
    return m_options ? *m_options : TheEquationOptions();
}

// The text is cut to kCells - 2 cells before the blanks are appended, so m_work never exceeds
// kCells and always ends in two blanks. A text of kCells characters loses its last two.
void QvEquation::ClearCells() {
    m_flags = QvLayoutFlags();
    m_kind.fill(Plain);
    m_level.fill(2);
    m_markedKind.fill(Plain);
    m_loweredFrom.fill(0);
    m_work = ToCells(m_text);
    // Room for the two closing blanks; whatever does not fit is dropped.
    if (m_work.size() > size_t(kCells - 2))
        m_work.resize(kCells - 2);
    m_work += u"  ";
}

// The insert is refused past the end of m_work or at kCells or beyond. When m_work is full its
// last cell is dropped first, so the length stays at most kCells. The arrays shift right from i,
// and the last array entry is lost. The new blank at i keeps the kind and level it already held,
// which now also belong to cell i+1, so callers set them.
bool QvEquation::InsertAt(int i) {
    if (i < 0 || i >= kCells || i > int(m_work.size()))
        return false;
    if (m_work.size() >= size_t(kCells))
        m_work.pop_back();
    m_work.insert(size_t(i), 1, u' ');
    for (int k = kCells - 1; k > i; --k) {
        m_kind[size_t(k)] = m_kind[size_t(k - 1)];
        m_level[size_t(k)] = m_level[size_t(k - 1)];
        m_markedKind[size_t(k)] = m_markedKind[size_t(k - 1)];
        m_loweredFrom[size_t(k)] = m_loweredFrom[size_t(k - 1)];
    }
    return true;
}

// Positions outside m_work are ignored. After the shift left, the freed last slot gets the
// constructor defaults.
void QvEquation::DeleteAt(int i) {
    if (i < 0 || i >= int(m_work.size()))
        return;
    m_work.erase(size_t(i), 1);
    for (int k = i; k < kCells - 1; ++k) {
        m_kind[size_t(k)] = m_kind[size_t(k + 1)];
        m_level[size_t(k)] = m_level[size_t(k + 1)];
        m_markedKind[size_t(k)] = m_markedKind[size_t(k + 1)];
        m_loweredFrom[size_t(k)] = m_loweredFrom[size_t(k + 1)];
    }
    m_kind[kCells - 1] = Plain;
    m_level[kCells - 1] = 2;
    m_markedKind[kCells - 1] = Plain;
    m_loweredFrom[kCells - 1] = 0;
}

char QvEquation::Separator() const {
    return Options().m_separator;
}

// ClearCells must run first because it rebuilds m_work and resets every array. The passes share
// those arrays, so each one sees the kinds set by the passes before it, and reordering them
// changes what later passes find. MapCells runs last to turn the final kinds into styles.
void QvEquation::Process() {
    ClearCells();
    MarkQuoted();
    MarkSymbolWords();
    JoinSpacedOperators();
    MarkBigOperators();
    MarkScripts();
    MarkBackslashGroups();
    MarkFunctions(true);
    MarkLetters();
    MarkDoubleCapitals();
    MarkVectors();
    RaiseDecimalPoints();
    MarkRoots();
    MarkFractions();
    MarkTallRadicals();
    MarkBarsAndHats();
    MarkInverseTrig();
    MapCells();
}

// Formula texts: no quotes, big operators, lowered groups, vectors or bars.
void QvEquation::ProcessFormula(bool removeBrackets) {
    ClearCells();
    MarkSymbolWords();
    JoinSpacedOperators();
    MarkScripts();
    MarkFunctions(removeBrackets);
    MarkLetters();
    RaiseDecimalPoints();
    MarkRoots();
    MarkFractions();
    MarkTallRadicals();
    MarkInverseTrig();
    MapCells();
}

void QvFunctionStr::Process() {
    ProcessFormula(true);
}

// Statistics formulas keep their typed brackets; nothing is stacked.
void QvStatStr::Process() {
    ProcessFormula(false);
}

// Empty words are skipped. The others are stored lower-cased as std::string. The text is
// reprocessed only when there is one.
void QvStatStr::SetFunctionWords(const QStringList& words) {
    m_words.clear();
    for (const QString& word : words)
        if (!word.isEmpty())
            m_words.push_back(word.toLower().toStdString());
    if (!m_text.isEmpty())
        Process();
}

// Output goes to a separate string, and o is the output index, so kinds are read and written by
// output position. Only Plain cells within kCells are matched, and the first table word that
// matches wins. The program-wide multiply sign is used for the multiply word. A pasted product
// becomes a dot only when PastedDots says Dot, and pasted dots are left alone under AsBefore.
void QvEquation::MarkSymbolWords() {
    // The multiplication sign follows the program-wide choice.
    const unsigned char multiply =
        TheEquationOptions().m_dotMultiply ? kMultiplyDot : kMultiplyCross;
    const PastedDot pasted = PastedDots();
    const unsigned char pastedProduct = pasted == PastedDot::Dot ? kMultiplyDot : multiply;
    const int words = SymbolWordCount();
    std::u16string out;
    out.reserve(m_work.size());
    size_t in = 0;
    while (in < m_work.size()) {
        size_t o = out.size();
        if (o < size_t(kCells) && m_kind[o] == Plain && pasted != PastedDot::AsBefore &&
            IsPastedProduct(m_work, in, Options().m_decimalPoint)) {
            out.push_back(pastedProduct);
            m_kind[o] = SymbolChar;
            ++in;
            continue;
        }
        int matched = -1;
        // No word is taken inside "sin", so "sinh" keeps its "si".
        if (o < size_t(kCells) && m_kind[o] == Plain && m_work.compare(in, 3, u"sin") != 0) {
            for (int w = 0; w < words && matched < 0; ++w) {
                const char* word = kSymbolWords[w].word;
                size_t len = std::strlen(word);
                if (in + len > m_work.size())
                    continue;
                bool same = true;
                for (size_t k = 0; k < len && same; ++k)
                    same = m_work[in + k] == char16_t(static_cast<unsigned char>(word[k]));
                if (same)
                    matched = w;
            }
        }
        if (matched < 0) {
            out.push_back(m_work[in++]);
            continue;
        }
        size_t len = std::strlen(kSymbolWords[matched].word);
        out.push_back(matched == kMultiplyWord ? multiply : kSymbolWords[matched].code);
        m_kind[o] = SymbolChar;
        // The cells of the word's other letters go; later cells close up.
        for (size_t k = o + 1; k < size_t(kCells); ++k) {
            size_t from = k + len - 1;
            m_kind[k] = from < size_t(kCells) ? m_kind[from] : static_cast<unsigned char>(Plain);
            m_level[k] = from < size_t(kCells) ? m_level[from] : 2;
        }
        in += len;
    }
    m_work = out;
}

// A kind at or above kUnderRadical carries an under-radical flag added on top. The flag is
// stripped into style.underRadical, leaving the plain kind in m_kind. Levels are copied only after
// every cell is mapped, because MakeTallBrackets raises the level of a closing bracket further
// along.
void QvEquation::MapCells() {
    m_style.fill(QvCellStyle());
    const int n = std::min(int(m_work.size()), kCells);
    for (int i = 0; i < n; ++i) {
        QvCellStyle& style = m_style[size_t(i)];
        int kind = m_kind[size_t(i)];
        if (kind >= kUnderRadical) {
            kind -= kUnderRadical;
            m_kind[size_t(i)] = static_cast<unsigned char>(kind);
            style.underRadical = 1;
        }
        MapKind(i, kind, style);
    }
    for (int i = 0; i < kCells; ++i)
        m_style[size_t(i)].level = m_level[size_t(i)];
}

// The scan counts every bracket type toward one depth, so a '[' inside '(' nests. A FractionMark
// anywhere before the matching close, nested or not, makes the pair tall: "(a/b)" with its slash
// marked grows, "(a)" does not. An unmatched opening bracket leaves everything unchanged.
void QvEquation::MakeTallBrackets(int i, QvCellStyle& style) {
    // A bracket pair around a fraction is drawn tall, except the limits of
    // a big operator: the typesetter looks for them behind the word.  A
    // pair raised round a fraction in a power is drawn tall at its size.
    const char16_t c = m_work[size_t(i)];
    const int kind = m_kind[size_t(i)] % kUnderRadical;
    const bool raised = kind == Superscript;
    if (!InSet(c, "([{") || (i > 0 && m_kind[size_t(i - 1)] == HiddenOpen) ||
        (i > 0 && c == '(' && IsBigOperatorKind(m_kind[size_t(i - 1)] % kUnderRadical)) ||
        (raised && m_level[size_t(i)] != 2))
        return;
    int depth = 0;
    bool fraction = false;
    for (int j = i; j < int(m_work.size()); ++j) {
        char16_t d = m_work[size_t(j)];
        if (j > i && m_kind[size_t(j)] % kUnderRadical == FractionMark)
            fraction = true;
        if (InSet(d, "([{")) {
            ++depth;
        } else if (InSet(d, ")]}") && --depth == 0) {
            if (!fraction || (raised && (m_kind[size_t(j)] % kUnderRadical != kind ||
                                         m_level[size_t(j)] != m_level[size_t(i)])))
                return;
            static const char16_t open[] = {232, 235, 238};
            static const char16_t close[] = {248, 251, 254};
            m_work[size_t(i)] = open[c == '(' ? 0 : c == '[' ? 1 : 2];
            m_work[size_t(j)] = close[d == ')' ? 0 : d == ']' ? 1 : 2];
            style.font = QvCellStyle::Symbol;
            m_style[size_t(j)].font = QvCellStyle::Symbol;
            // A raised pair stays on the line's row, where its fraction is.
            if (!raised) {
                m_level[size_t(i)] = 5;
                m_level[size_t(j)] = 5;
                m_flags.tallBrackets = true;
            }
            return;
        }
    }
}

// Greek styling applies only when the cell's character is in kGreek; other symbol cells stay
// Regular. Script size is 9 for a first raise or for lowering on the line, and 7 for a second
// raise or for lowering inside a power. Unknown kinds keep the default style.
void QvEquation::MapKind(int i, int kind, QvCellStyle& style) {
    const QvEquationOptions& o = Options();
    const int variable = CombinedStyle(o.m_variablesItalic, o.m_variablesBold);
    const int function = CombinedStyle(o.m_functionsItalic, o.m_functionsBold);
    const int greek = InSet(m_work[size_t(i)], kGreek)
                          ? CombinedStyle(o.m_greekItalic, o.m_greekBold)
                          : QvCellStyle::Regular;
    auto script = [&](int position, int size) {
        style.position = position;
        style.size = size;
    };
    // Lowered on the line, or below its letter inside a power, a size
    // smaller than that letter.
    auto lowered = [&] {
        style.inPower = m_loweredFrom[size_t(i)];
        script(QvCellStyle::Lowered, style.inPower ? 7 : 9);
    };
    switch (kind) {
    case Plain:
        MakeTallBrackets(i, style);
        break;
    case Superscript:
    case RaisedScript:
        script(QvCellStyle::Raised, 9);
        if (kind == Superscript)
            MakeTallBrackets(i, style);
        break;
    case Lowered:
        lowered();
        break;
    case Variable:
        style.style = variable;
        break;
    case FunctionLetter:
        style.style = function;
        style.function = 1;
        break;
    case SymbolChar:
        style.font = QvCellStyle::Symbol;
        style.style = greek;
        break;
    case HiddenOpen:
    case HiddenClose:
    case HiddenCaret:
    case HiddenMark:
    case FractionMark:
    case HiddenBackslash:
        style.style = QvCellStyle::Hidden;
        break;
    case RaisedVariable:
        style.style = variable;
        script(QvCellStyle::Raised, 9);
        break;
    case RaisedFunction:
        style.style = function;
        style.function = 1;
        script(QvCellStyle::Raised, 9);
        break;
    case RaisedSymbol:
        style.font = QvCellStyle::Symbol;
        style.style = greek;
        script(QvCellStyle::Raised, 9);
        break;
    // A display setting of 0 makes the vector bold, 1 puts a line below, and any other value a
    // tilde below.
    case LowerVector:
        if (o.m_displayVect == 0)
            style.style = QvCellStyle::Bold;
        else
            style.decoration =
                o.m_displayVect == 1 ? QvCellStyle::LineBelow : QvCellStyle::TildeBelow;
        break;
    // With doubleCaps 1 the pair shows a bar then an arrow, with 2 a bar over both; other values
    // leave plain variable style.
    case FirstCapital:
        style.style = variable;
        if (o.m_doubleCaps == 1 || o.m_doubleCaps == 2)
            style.decoration = QvCellStyle::BarOver;
        break;
    case SecondCapital:
        style.style = variable;
        if (o.m_doubleCaps == 1)
            style.decoration = QvCellStyle::ArrowOver;
        else if (o.m_doubleCaps == 2)
            style.decoration = QvCellStyle::BarOver;
        break;
    case LoweredSymbol:
        style.font = QvCellStyle::Symbol;
        style.style = greek;
        lowered();
        break;
    case LoweredVariable:
        style.style = variable;
        lowered();
        break;
    case LoweredFunction:
        style.style = function;
        style.function = 1;
        lowered();
        break;
    case IntegralLetter:
        style.bigOperator = QvCellStyle::Integral;
        break;
    case SumLetter:
        style.bigOperator = QvCellStyle::Sum;
        break;
    case LimitLetter:
        style.bigOperator = QvCellStyle::Limit;
        break;
    case ProductLetter:
        style.bigOperator = QvCellStyle::Product;
        break;
    // A bar or hat over a marked cell styles that cell by its own kind first, then adds the
    // decoration on top.
    case BarOver:
    case HatOver:
        if (const int marked = m_markedKind[size_t(i)]; marked != Plain)
            MapKind(i, marked, style);
        else
            style.style = variable;
        style.decoration = kind == BarOver ? QvCellStyle::BarOver : QvCellStyle::HatOver;
        break;
    case Raised2:
        script(QvCellStyle::Raised, 7);
        break;
    case Raised2Variable:
        style.style = variable;
        script(QvCellStyle::Raised, 7);
        break;
    case Raised2Function:
        style.style = function;
        style.function = 1;
        script(QvCellStyle::Raised, 7);
        break;
    case Raised2Symbol:
        style.font = QvCellStyle::Symbol;
        style.style = greek;
        script(QvCellStyle::Raised, 7);
        break;
    case HiddenFunction:
        style.style = QvCellStyle::Hidden;
        style.function = 1;
        break;
    default:
        break;
    }
}

// Only the radical sign is handled here: Symbol font and function flag, with Greek styling only
// when its character is in kGreek. Every other kind goes to the base mapping.
void QvFunctionStr::MapKind(int i, int kind, QvCellStyle& style) {
    if (kind != RadicalSign) {
        QvEquation::MapKind(i, kind, style);
        return;
    }
    style.font = QvCellStyle::Symbol;
    style.function = 1;
    const QvEquationOptions& o = Options();
    if (InSet(m_work[size_t(i)], kGreek))
        style.style = CombinedStyle(o.m_greekItalic, o.m_greekBold);
}

// The base mapping runs first; column-name capitals are then added to every kind of variable cell.
void QvStatStr::MapKind(int i, int kind, QvCellStyle& style) {
    QvEquation::MapKind(i, kind, style);
    // Column names are written in capitals.
    if (kind == Variable || kind == RaisedVariable || kind == LoweredVariable ||
        kind == Raised2Variable)
        style.upperCase = 1;
}

// ---- Drawing entry points ----

QvEquationExtent QvEquation::Draw(CDC* dc, int x, int y, const QvEquationOptions* options,
                                  const QvLogFont* font) {
    // The context's own text alignment decides the anchoring. Measure builds its canvas with false
    // where this one passes true.
    const UINT align = dc->GetTextAlign();
    QvDCCanvas canvas(dc, true);
    return Draw(canvas, align, x, y, options, font);
}

// The options pointer stays stored after the call. TA_CENTER includes the TA_RIGHT bit, so the
// full-equality test for centring must come first. Centring measures once without drawing and
// shifts x by half the width: a 200-wide equation centred at 500 is drawn from 400. Only the
// vertical flags reach Render.
QvEquationExtent QvEquation::Draw(QvEquationCanvas& canvas, UINT align, int x, int y,
                                  const QvEquationOptions* options, const QvLogFont* font) {
    if (options)
        m_options = options;
    const QvLogFont used = font ? *font : GetDefaultFont();
    const UINT vertical = align & (TA_BOTTOM | TA_BASELINE);
    if ((align & TA_CENTER) == TA_CENTER)
        x -= Render(canvas, x, y, vertical, false, used).width / 2;
    else if (align & TA_RIGHT)
        x -= Render(canvas, x, y, vertical, false, used).width;
    return Render(canvas, x, y, vertical, true, used);
}

QvEquationExtent QvEquation::Measure(CDC* dc, const QvEquationOptions* options,
                                     const QvLogFont* font) {
    QvDCCanvas canvas(dc, false);
    return Measure(canvas, options, font);
}

// Rendering at (-3000, -3000) with drawing off serves only to get the extent back; the options
// pointer stays stored as in Draw.
QvEquationExtent QvEquation::Measure(QvEquationCanvas& canvas, const QvEquationOptions* options,
                                     const QvLogFont* font) {
    if (options)
        m_options = options;
    return Render(canvas, -3000, -3000, TA_TOP, false, font ? *font : GetDefaultFont());
}
