// The passes that classify typed maths into cells.  Each walks the working
// text from the start; inserting or deleting a character moves the kinds
// and levels with it.  Hidden brackets group what a script, a fraction or a
// function name takes, so that the drawing can find it again.
#include "text/equation.h"

#include "text/equation_options.h"
#include "text/equation_tables.h"
#include "text/number_text.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr char16_t kRadical = 214;
constexpr char16_t kTallRadical = 216;
constexpr char16_t kHat = 173;
constexpr char16_t kBar = 231; // the symbol word "|"
// Typed as the characters themselves (pasted from a word processor, say).
constexpr char16_t kTypedRoot = 0x221A;
// The multiplication cross pasted.
constexpr char16_t kTypedCross = 215;
// Digits typed raised: the code page's ², ³ and ¹ (the rest of the raised
// and lowered digits keep their own values, 0x2070 to 0x2089).
constexpr char16_t kTypedSquare = 178;
constexpr char16_t kTypedCube = 179;
constexpr char16_t kTypedOne = 185;

bool InSet(char16_t c, const char* set) {
    return c != 0 && c < 256 && QvCharInSet(static_cast<char>(c), set);
}
bool IsLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsCapital(char16_t c) {
    return c >= 'A' && c <= 'Z';
}
bool IsOpen(char16_t c) {
    return c == '(' || c == '[' || c == '{';
}
bool IsClose(char16_t c) {
    return c == ')' || c == ']' || c == '}';
}
bool IsRaisedKind(int k) {
    switch (k) {
    case QvEquation::Superscript:
    case QvEquation::RaisedScript:
    case QvEquation::RaisedVariable:
    case QvEquation::RaisedFunction:
    case QvEquation::RaisedSymbol:
    case QvEquation::Raised2:
    case QvEquation::Raised2Variable:
    case QvEquation::Raised2Function:
    case QvEquation::Raised2Symbol:
        return true;
    default:
        return false;
    }
}
// A Symbol character a power may hold: a Greek letter, infinity, plus or
// minus, degrees, an absolute value's bar, or a hat over the letter before
// it.  Arrows, relations and the product signs are none.
bool IsPowerSymbol(char16_t c) {
    return IsLetter(c) || c == 165 || c == 177 || c == 176 || c == kBar || c == kHat;
}
// A minus, '-' or the one of print.
bool IsMinus(char16_t c) {
    return c == '-' || c == kTypedMinus;
}
// A letter outside the code page, such as a Greek letter typed as itself,
// which stands for a number as its typed name does.
bool IsTypedLetter(char16_t c) {
    return c >= 0x100 && QChar(c).isLetter();
}
// How many levels a kind stands above the line: 0, 1 or 2.
int RaisedLevel(int k) {
    switch (k) {
    case QvEquation::Raised2:
    case QvEquation::Raised2Variable:
    case QvEquation::Raised2Function:
    case QvEquation::Raised2Symbol:
        return 2;
    default:
        return IsRaisedKind(k) ? 1 : 0;
    }
}
bool IsFunctionKind(int k) {
    return k == QvEquation::FunctionLetter || k == QvEquation::RaisedFunction ||
           k == QvEquation::Raised2Function;
}
} // namespace

// ---- Helpers over the cells ----

char16_t QvEquation::At(int i) const {
    return i >= 0 && i < int(m_work.size()) ? m_work[size_t(i)] : char16_t(0);
}

int QvEquation::KindAt(int i) const {
    return i >= 0 && i < kCells ? m_kind[size_t(i)] : int(Plain);
}

bool QvEquation::IsLiteral(int i) const {
    return KindAt(i) == Literal;
}

bool QvEquation::IsSymbolCell(int i) const {
    int k = KindAt(i) % kUnderRadical;
    return k == SymbolChar || k == RaisedSymbol || k == LoweredSymbol || k == Raised2Symbol;
}

bool QvEquation::IsDigitChar(char16_t c) const {
    return InSet(c, DigitSet());
}

bool QvEquation::IsNumberChar(char16_t c) const {
    return IsDigitChar(c) ||
           (c != 0 && c == char16_t(static_cast<unsigned char>(Options().m_decimalPoint)));
}

bool QvEquation::IsRootIndex(int i) const {
    char16_t c = At(i);
    if (IsNumberChar(c) || IsLetter(c))
        return true;
    return IsSymbolCell(i) && InSet(c, "\xB1\xB0"
                                       "abcdfglmpq");
}

bool QvEquation::ReadsAt(int i, const char* word) const {
    size_t len = std::strlen(word);
    if (i < 0 || size_t(i) + len > m_work.size())
        return false;
    for (size_t k = 0; k < len; ++k) {
        if (m_work[size_t(i) + k] != char16_t(static_cast<unsigned char>(word[k])) ||
            IsLiteral(i + int(k)))
            return false;
    }
    return true;
}

int QvEquation::MatchClose(int open) const {
    int depth = 0;
    for (int j = open; j < int(m_work.size()); ++j) {
        if (IsOpen(m_work[size_t(j)]))
            ++depth;
        else if (IsClose(m_work[size_t(j)]) && --depth == 0)
            return j;
    }
    return -1;
}

int QvEquation::MatchBar(int open) const {
    for (int j = open + 1; j < int(m_work.size()); ++j)
        if (IsBar(j))
            return j;
    return -1;
}

int QvEquation::MatchOpen(int close) const {
    int depth = 0;
    for (int j = close; j >= 0; --j) {
        if (IsClose(m_work[size_t(j)]))
            ++depth;
        else if (IsOpen(m_work[size_t(j)]) && --depth == 0)
            return j;
    }
    return -1;
}

bool QvEquation::InsertHidden(int i, char16_t c, int kind) {
    if (!InsertAt(i))
        return false;
    m_work[size_t(i)] = c;
    m_kind[size_t(i)] = static_cast<unsigned char>(kind);
    return true;
}

// ---- The passes ----

void QvEquation::MarkQuoted() {
    bool quoted = false;
    for (int i = 0; i < int(m_work.size()); ++i) {
        if (m_work[size_t(i)] == '"') {
            quoted = !quoted;
            m_kind[size_t(i)] = HiddenMark;
        } else if (quoted) {
            m_kind[size_t(i)] = Literal;
        }
    }
}

void QvEquation::MarkBigOperators() {
    static const unsigned char kinds[kBigOperatorCount] = {IntegralLetter, SumLetter, LimitLetter,
                                                           ProductLetter};
    for (int i = 0; i < int(m_work.size()); ++i) {
        for (int op = 0; op < kBigOperatorCount; ++op) {
            if (!ReadsAt(i, kBigOperators[op]))
                continue;
            int len = int(std::strlen(kBigOperators[op]));
            m_flags.fraction = true;
            if (kinds[op] == SumLetter || kinds[op] == ProductLetter)
                m_flags.tallBrackets = true;
            for (int k = i; k < i + len; ++k)
                m_kind[size_t(k)] = kinds[op];
            // Limits are split at ';', so that the list separator leaves them be.
            // Limits parted by ';' already, as under the decimal comma, keep
            // their commas: those are decimal marks, also where the comma is
            // the list separator (a drawing made under the comma, read under
            // the point).
            if (At(i + len) == '(') {
                const int open = i + len + 1;
                int close = open;
                while (close < int(m_work.size()) && m_work[size_t(close)] != ')')
                    ++close;
                const auto first = m_work.begin() + open, last = m_work.begin() + close;
                if (std::find(first, last, u';') == last) {
                    std::replace(first, last, u',', u';');
                } else if (Separator() == ',') {
                    for (int k = open; k < close; ++k) {
                        if (m_work[size_t(k)] == ',')
                            m_kind[size_t(k)] = Literal;
                    }
                }
            }
            i += len - 1;
            break;
        }
    }
}

void QvEquation::JoinSpacedOperators() {
    const auto blank = [&](int k) { return At(k) == ' ' && !IsLiteral(k); };
    for (int i = 0; i < int(m_work.size()); ++i) {
        const char16_t c = m_work[size_t(i)];
        if ((c != '^' && c != '/') || IsLiteral(i) || IsSymbolCell(i))
            continue;
        while (blank(i - 1)) {
            DeleteAt(i - 1);
            --i;
        }
        // The blanks that close the text stay.
        int k = i + 1;
        while (blank(k))
            ++k;
        if (k < int(m_work.size()))
            while (blank(i + 1))
                DeleteAt(i + 1);
    }
}

void QvEquation::Raise(int i) {
    unsigned char& k = m_kind[size_t(i)];
    if (k == Superscript) {
        k = Raised2;
        m_flags.secondLevel = true;
    } else if (k == SymbolChar) {
        k = RaisedSymbol;
    } else if (k == RaisedSymbol) {
        k = Raised2Symbol;
    } else if (k != Raised2Symbol) {
        // The second level is the highest: a Greek letter raised again
        // stays one.
        k = Superscript;
    }
}

void QvEquation::RaiseNumberAfter(int i, bool above) {
    for (int k = i; k < int(m_work.size()) && IsNumberChar(m_work[size_t(k)]); ++k) {
        if (above || m_kind[size_t(k)] == Superscript || m_kind[size_t(k)] == Raised2) {
            m_kind[size_t(k)] = Raised2;
            m_flags.secondLevel = true;
        } else {
            m_kind[size_t(k)] = Superscript;
        }
    }
}

void QvEquation::MarkScripts() {
    for (int i = 0; i + 1 < int(m_work.size()); ++i) {
        char16_t c = m_work[size_t(i)];
        int kind = m_kind[size_t(i)];
        if (c == '^' && kind != Literal && !IsSymbolCell(i) && kind != HiddenCaret) {
            m_kind[size_t(i)] = HiddenCaret;
            m_flags.scripts = true;
            // A caret that stands raised raises its power a level higher.
            const bool above = IsRaisedKind(kind);
            const auto lift = [&](int k) {
                Raise(k);
                const int now = m_kind[size_t(k)];
                if (above && (now == Superscript || now == RaisedSymbol))
                    Raise(k);
            };
            int j = i + 1;
            // Past the blanks from k, whether a power starts there: an
            // arrow or another operator is none (2e^- -> Cu).
            const auto blanksEnd = [&](int k) {
                while (At(k) == ' ' && !IsLiteral(k))
                    ++k;
                return k;
            };
            const auto powerAt = [&](int k) {
                const char16_t d = At(k);
                return IsNumberChar(d) || IsLetter(d) || IsOpen(d) || d == '-' ||
                       (IsSymbolCell(k) && IsPowerSymbol(d));
            };
            // Blanks before the power, and between its sign and the rest,
            // stand in it where a power follows them: e^- x is e^-x.
            const auto raiseBlanks = [&] {
                const int k = blanksEnd(j);
                if (!powerAt(k))
                    return;
                for (; j < k; ++j)
                    lift(j);
            };
            raiseBlanks();
            int after = j + 1; // what the sign stands before
            while (At(j) == '-' && At(after) == ' ')
                ++after;
            if (At(j) == '-' && !IsLiteral(j) && IsOpen(At(after)) && !IsLiteral(after)) {
                // e^-(x+1): a signed bracket is raised whole, its brackets
                // shown, on the level of its sign.
                lift(j);
                const bool second = m_kind[size_t(j)] == Raised2;
                int close = MatchClose(after);
                int end = close < 0 ? int(m_work.size()) : close + 1;
                for (int k = j + 1; k < end; ++k) {
                    m_kind[size_t(k)] = IsSymbolCell(k) ? (second ? Raised2Symbol : RaisedSymbol)
                                                        : (second ? Raised2 : Superscript);
                }
                // e^-(x-1)^2: its own power stands a level above it.
                if (close >= 0 && PowerFollows(end))
                    Raise(end);
            } else if (!IsOpen(At(j))) {
                lift(j);
                const bool signed_ = At(j) == '-';
                if (signed_) {
                    ++j;
                    raiseBlanks();
                    --j;
                }
                // x^2sin(x) is x squared times sin x: a function's name
                // after something raised stays on the line (a raised run
                // that starts with a name or a sign is left as it was).
                // So does an e with a power of its own: x^2e^-x is x
                // squared times e^-x, not a tower; and a product sign:
                // 2^3*x is 2 cubed times x.  A power of its own may be
                // signed: 2^x^-1 is 2 to the x^-1.
                const bool name = ReadsFunctionName(j);
                bool operand = !name && !signed_ && At(j) != ' ';
                // sin^-1 x is the inverse sine of x: the power is the -1.
                const bool inverse =
                    (ReadsAt(i - 3, "sin") || ReadsAt(i - 3, "cos") || ReadsAt(i - 3, "tan")) &&
                    At(i - 4) != 'a' && At(i + 1) == '-' && At(i + 2) == '1' &&
                    !IsNumberChar(At(i + 3));
                // e^-|x - 1|: an absolute value that starts the power is
                // raised whole, up to its closing bar, whatever it holds.
                const int first = signed_ ? blanksEnd(j + 1) : j;
                const int closeBar = IsBar(first) ? MatchBar(first) : -1;
                for (++j; j < int(m_work.size()) && !(inverse && j > i + 2); ++j) {
                    char16_t d = m_work[size_t(j)];
                    if (j > first && j <= closeBar) {
                        lift(j);
                        operand = !name;
                        continue;
                    }
                    // The sign of a power raised in the run, and the blanks
                    // after it where a power follows them.
                    int back = j - 1;
                    while (d == ' ' && At(back) == ' ')
                        --back;
                    const bool sign = (d == '-' && At(j - 1) == '^' && !IsSymbolCell(j - 1)) ||
                                      (d == ' ' && At(back) == '-' && At(back - 1) == '^' &&
                                       powerAt(blanksEnd(j)));
                    // A product sign, an arrow or a relation ends the run:
                    // 2^3*x is 2 cubed times x, a^2->b has its arrow on the
                    // line.
                    if (!(IsNumberChar(d) || IsLetter(d) || IsSymbolCell(j) || d == '^' || sign) ||
                        (operand && ReadsFunctionName(j)) ||
                        (operand && d == 'e' && At(j + 1) == '^' && !IsSymbolCell(j)) ||
                        (IsSymbolCell(j) && !IsPowerSymbol(d)))
                        break;
                    lift(j);
                    operand = !name;
                }
            } else {
                // 2^x^(x+1): a bracketed power of something raised stands a
                // level higher, as it draws 2^(x^(x+1)).  A fraction is not
                // set on the second level, so x^(1/2) stays beside its base.
                int close = MatchClose(j);
                int end = close < 0 ? int(m_work.size()) : close;
                bool second = kind == Superscript || kind == Raised2;
                for (int k = j + 1; second && k < end; ++k)
                    second = !(At(k) == '/' && !IsLiteral(k));
                const Kind level = second ? Raised2 : Superscript;
                // e^(x-1)^2: a raised bracket with a power of its own keeps
                // its brackets, and the power stands a level above them.
                const bool powered = close >= 0 && PowerFollows(close + 1);
                m_kind[size_t(j)] = powered ? level : HiddenOpen;
                for (int k = j + 1; k < end; ++k)
                    m_kind[size_t(k)] =
                        IsSymbolCell(k) ? (second ? Raised2Symbol : RaisedSymbol) : level;
                if (second && end > j + 1)
                    m_flags.secondLevel = true;
                if (close >= 0)
                    m_kind[size_t(close)] = powered ? level : HiddenClose;
                if (powered)
                    Raise(close + 1);
            }
            continue;
        }
        // x2 is x squared, and so is a bracket followed by 2.
        if (kind != Literal && (IsLetter(c) || IsClose(c)) && IsDigitChar(At(i + 1)) &&
            !IsLiteral(i + 1)) {
            if (InsertHidden(i + 1, '^', HiddenCaret)) {
                m_flags.scripts = true;
                // (x-1)2 raised: the 2 stands a level above the bracket.
                RaiseNumberAfter(i + 2, IsClose(c) && IsRaisedKind(kind));
            }
        }
    }
}

void QvEquation::MarkBackslashGroups() {
    for (int i = 0; i < int(m_work.size()); ++i) {
        // A Symbol '\' is the "therefore" sign, not a backslash.
        if (m_work[size_t(i)] != '\\' || IsLiteral(i) || IsSymbolCell(i))
            continue;
        m_flags.backslash = true;
        m_kind[size_t(i)] = HiddenBackslash;
        // Inside a power a cell is lowered below its own raised letter.
        auto lower = [&](int k) {
            m_loweredFrom[size_t(k)] = static_cast<unsigned char>(RaisedLevel(m_kind[size_t(k)]));
            m_kind[size_t(k)] = IsSymbolCell(k) ? LoweredSymbol : Lowered;
        };
        int j = i + 1;
        if (j >= int(m_work.size()))
            break;
        if (IsOpen(m_work[size_t(j)])) {
            int close = MatchClose(j);
            int end = close < 0 ? int(m_work.size()) : close;
            m_kind[size_t(j)] = HiddenOpen;
            for (int k = j + 1; k < end; ++k)
                lower(k);
            if (close >= 0)
                m_kind[size_t(close)] = HiddenClose;
        } else {
            lower(j);
            for (++j; j < int(m_work.size()); ++j) {
                char16_t d = m_work[size_t(j)];
                // A letter with a subscript of its own is the next name:
                // S\xxS\yy is S_xx times S_yy.
                if (!(IsNumberChar(d) || IsLetter(d) || IsSymbolCell(j)) ||
                    (IsLetter(d) && At(j + 1) == '\\' && !IsLiteral(j + 1) && !IsSymbolCell(j + 1)))
                    break;
                lower(j);
            }
        }
    }
}

bool QvEquation::ReadsFunctionName(int i) const {
    if (!IsLetter(At(i)))
        return false;
    const int names = FunctionNameCount();
    const std::vector<std::string>& more = MoreFunctionNames();
    for (int f = 0; f < names + int(more.size()); ++f) {
        if (ReadsAt(i, f < names ? kFunctionNames[f] : more[size_t(f - names)].c_str()))
            return true;
    }
    return false;
}

void QvEquation::MarkFunctions(bool removeBrackets) {
    auto mark = [&](int k) {
        unsigned char& kind = m_kind[size_t(k)];
        if (kind == Plain)
            kind = FunctionLetter;
        else if (kind == Superscript)
            kind = RaisedFunction;
        else if (kind == Raised2)
            kind = Raised2Function;
        else if (kind == Lowered)
            kind = LoweredFunction;
    };
    const int names = FunctionNameCount();
    const std::vector<std::string>& more = MoreFunctionNames();
    const int all = names + int(more.size());
    for (int i = 0; i < int(m_work.size()); ++i) {
        if (IsLiteral(i))
            continue;
        for (int f = 0; f < all; ++f) {
            const char* name = f < names ? kFunctionNames[f] : more[size_t(f - names)].c_str();
            if (!ReadsAt(i, name))
                continue;
            int len = int(std::strlen(name));
            for (int k = i; k < i + len; ++k)
                mark(k);
            bool root = std::strcmp(name, "root") == 0;
            if (root) {
                for (int k = i - 1; k >= 0 && IsRootIndex(k); --k)
                    mark(k);
            }
            // "sqrt2": the 2 read as a power of the name is the radicand.
            if ((root || std::strcmp(name, "sqrt") == 0 || std::strcmp(name, "sr") == 0) &&
                At(i + len) == '^' && KindAt(i + len) == HiddenCaret) {
                DeleteAt(i + len);
                for (int k = i + len; k < int(m_work.size()) && IsNumberChar(m_work[size_t(k)]) &&
                                      IsRaisedKind(m_kind[size_t(k)]);
                     ++k)
                    m_kind[size_t(k)] = RootIndexDigit;
            }
        }
    }
    GroupArguments(removeBrackets);
    RaisePowerArguments();
}

// e^sin(x) is e to the sin x, as e^(sin x) is: a power that starts with a
// function's name, signed or not, takes the name's argument up with it.
void QvEquation::RaisePowerArguments() {
    for (int i = 0; i + 2 < int(m_work.size()); ++i) {
        if (KindAt(i) != HiddenCaret)
            continue;
        int group = i + 1;
        while (IsPowerLead(group))
            ++group;
        const int first = KindAt(group + 1);
        if (!(At(group) == '(' && KindAt(group) == HiddenOpen &&
              (first == RaisedFunction || first == Raised2Function)))
            continue;
        const bool second = first == Raised2Function;
        const int close = MatchClose(group);
        const int end = close < 0 ? int(m_work.size()) : close;
        int k = group + 1;
        while (k < end && KindAt(k) == first)
            ++k; // the name stays as it is
        // What stands on the line goes up to the name's level; a power in
        // the argument goes a level up with it.
        for (; k < end; ++k) {
            unsigned char& kind = m_kind[size_t(k)];
            switch (kind) {
            case Plain:
                kind = second ? Raised2 : Superscript;
                break;
            case SymbolChar:
                kind = second ? Raised2Symbol : RaisedSymbol;
                break;
            case FunctionLetter:
                kind = second ? Raised2Function : RaisedFunction;
                break;
            case Superscript:
                if (!second)
                    kind = Raised2;
                break;
            case RaisedSymbol:
                if (!second)
                    kind = Raised2Symbol;
                break;
            case RaisedFunction:
                if (!second)
                    kind = Raised2Function;
                break;
            default:
                break;
            }
            if (kind == Raised2 || kind == Raised2Symbol || kind == Raised2Function)
                m_flags.secondLevel = true;
        }
        // e^sin(x)^2: the power of the raised value stands a level above
        // it, as it does above a raised bracket.
        if (second || close < 0 || KindAt(close + 1) != HiddenCaret)
            continue;
        int power = close + 2;
        int last = int(m_work.size());
        if (KindAt(power) == HiddenOpen) {
            const int shut = MatchClose(power);
            last = shut < 0 ? last : shut;
            ++power;
        }
        for (int k = power; k < last; ++k) {
            unsigned char& kind = m_kind[size_t(k)];
            if (kind == Superscript)
                kind = Raised2;
            else if (kind == RaisedSymbol)
                kind = Raised2Symbol;
            else if (kind == RaisedFunction)
                kind = Raised2Function;
            else if (last == int(m_work.size()))
                break;
            m_flags.secondLevel = true;
        }
    }
}

void QvEquation::GroupArguments(bool removeBrackets) {
    enum Phase { Name, Unbracketed, Bracketed };
    struct Group {
        Phase phase;
        int start;     // the argument's first cell, or its opening bracket
        int depth = 0; // brackets opened inside the argument, or raised after the name
        int level = 0; // how far the name stands above the line
        // The argument stands in a power with its name, as typed: its
        // brackets stay as they are shown.
        bool raised = false;
        // A root's bar runs over a product sign on the line, as drawn:
        // sqrt x*2 is the root of 2x.
        bool root = false;
    };
    std::vector<Group> open;
    bool removal = removeBrackets;
    auto closeGroup = [&](int at) {
        Group g = open.back();
        open.pop_back();
        int added = 0;
        if (g.phase == Unbracketed && InsertHidden(at, ')', HiddenClose))
            ++added;
        if (InsertHidden(at + added, ')', HiddenClose))
            ++added;
        return added;
    };
    int i = 0;
    while (i < int(m_work.size())) {
        char16_t c = m_work[size_t(i)];
        int kind = m_kind[size_t(i)];
        if (!open.empty() && open.back().phase == Name) {
            Group& g = open.back();
            // What is raised above a name is its power, up to a raised
            // bracket that closes round the name and has a power of its
            // own: in e^(1+sin(x))^2 that power is the bracket's.  A name in
            // a power takes its argument from its own level, as on the line:
            // in e^(2sin(x)-1) the argument is (x).
            const bool powered =
                IsClose(c) && kind != Literal && g.depth == 0 && KindAt(i + 1) == HiddenCaret;
            const bool above = g.level == 0 ? IsRaisedKind(kind) : RaisedLevel(kind) > g.level;
            if (!powered && (IsFunctionKind(kind) || above || c == ' ' || kind == HiddenCaret)) {
                if (IsOpen(c) && kind != Literal)
                    ++g.depth;
                else if (IsClose(c) && kind != Literal)
                    --g.depth;
                ++i;
                continue;
            }
            if (kind == HiddenOpen) {
                // A bracketed power of the name ("sin^(2) x").
                int close = MatchClose(i);
                i = close < 0 ? int(m_work.size()) : close + 1;
                continue;
            }
            g.raised = g.level > 0 && RaisedLevel(kind) > 0;
            if (IsOpen(c) && kind != Literal) {
                g.phase = Bracketed;
                g.start = i;
                g.depth = 0;
            } else {
                if (InsertHidden(i, '(', HiddenOpen))
                    ++i;
                g.phase = Unbracketed;
                g.start = i;
                g.depth = 0;
            }
        }
        // A function name opens a group, inside an argument or not.
        if (IsFunctionKind(kind) && !IsFunctionKind(KindAt(i - 1))) {
            if (InsertHidden(i, '(', HiddenOpen))
                ++i;
            bool root = false;
            for (int k = i; k < int(m_work.size()) && IsFunctionKind(KindAt(k)); ++k)
                root = root || ReadsAt(k, "sqrt") || ReadsAt(k, "sr") || ReadsAt(k, "root");
            open.push_back({Name, i, 0, RaisedLevel(kind), false, root});
            ++i;
            continue;
        }
        if (open.empty()) {
            ++i;
            continue;
        }
        Group& g = open.back();
        if (g.phase == Unbracketed) {
            if (IsOpen(c)) {
                ++g.depth;
            } else if (g.depth > 0) {
                if (IsClose(c))
                    --g.depth;
            } else if (!(IsNumberChar(c) || IsLetter(c) || IsSymbolCell(i) || kind == HiddenCaret ||
                         (c == '-' && i == g.start)) ||
                       (i > g.start && IsArgumentOperator(i) && (g.raised || !g.root))) {
                // A product sign ends it as a plus does, though '*' is
                // drawn as a symbol: sin x*cos x is sin x times cos x.
                i += closeGroup(i);
                continue;
            }
            ++i;
            continue;
        }
        // A bracketed argument.
        if (kind != Literal && IsArgumentOperator(i) && !g.raised)
            removal = false;
        if (IsOpen(c)) {
            ++g.depth;
        } else if (IsClose(c) && --g.depth == 0) {
            // cos(x)^2 squares the value: its brackets show what is squared,
            // where cos x^2 would square x.  (A full stop after the
            // bracket is no power.)
            const char16_t raised = At(i + 2);
            const bool point =
                (raised == '.' ||
                 raised == char16_t(static_cast<unsigned char>(Options().m_decimalPoint))) &&
                !(At(i + 3) >= '0' && At(i + 3) <= '9');
            const bool power = KindAt(i + 1) == HiddenCaret && !point;
            if (removal && !power && !g.raised) {
                m_kind[size_t(g.start)] = HiddenOpen;
                m_kind[size_t(i)] = HiddenClose;
            }
            i += 1 + closeGroup(i + 1);
            continue;
        }
        ++i;
    }
    while (!open.empty())
        closeGroup(int(m_work.size()));
}

void QvEquation::MarkLetters() {
    for (int i = 0; i < int(m_work.size()); ++i) {
        if (!IsLetter(m_work[size_t(i)]))
            continue;
        unsigned char& k = m_kind[size_t(i)];
        if (k == Plain)
            k = Variable;
        else if (k == Superscript)
            k = RaisedVariable;
        else if (k == Raised2)
            k = Raised2Variable;
        else if (k == Lowered)
            k = LoweredVariable;
    }
}

void QvEquation::MarkDoubleCapitals() {
    auto capital = [&](int i) { return IsCapital(At(i)) && KindAt(i) == Variable; };
    for (int i = 0; i + 1 < int(m_work.size()); ++i) {
        // Exactly two: "ABC" names a triangle, not a vector BC.
        if (capital(i) && capital(i + 1) && !capital(i + 2) && !capital(i - 1)) {
            m_kind[size_t(i)] = FirstCapital;
            m_kind[size_t(i + 1)] = SecondCapital;
            m_flags.scripts = true;
            ++i;
        }
    }
}

void QvEquation::MarkVectors() {
    const QvEquationOptions& o = Options();
    const int n = int(m_work.size());
    // The program's own words are no vectors, nor are they weighed as ones.
    std::array<bool, kCells> own{};
    for (int i = 0; i < n && !m_ownWords.isEmpty();) {
        int end = i;
        while (end < n && IsLetter(m_work[size_t(end)]))
            ++end;
        if (end == i) {
            ++i;
            continue;
        }
        if (m_ownWords.contains(QStringView(m_work).mid(i, end - i)))
            std::fill(own.begin() + i, own.begin() + end, true);
        i = end;
    }
    auto variable = [&](int i) { return m_kind[size_t(i)] == Variable && !own[size_t(i)]; };
    if (o.m_lowerCase == 1) {
        bool unit = false, excluded = false, afterEquals = false;
        for (int i = 0; i < n; ++i) {
            char16_t c = m_work[size_t(i)];
            if (c == '=' && !IsLiteral(i))
                afterEquals = true;
            if (!variable(i))
                continue;
            bool ijk = c == 'i' || c == 'j' || c == 'k';
            unit = unit || ijk;
            excluded = excluded || InSet(c, "xyzZ") || (afterEquals && !ijk);
        }
        if (unit && !excluded) {
            for (int i = 0; i < n; ++i) {
                if (variable(i))
                    m_kind[size_t(i)] = LowerVector;
            }
        }
    } else if (o.m_lowerCase == 2) {
        for (int i = 0; i < n; ++i) {
            char16_t c = m_work[size_t(i)];
            if (variable(i) && c >= 'a' && c <= 'z' && o.m_letters[c - 'a'])
                m_kind[size_t(i)] = LowerVector;
        }
    }
}

void QvEquation::RaiseDecimalPoints() {
    const QvEquationOptions& o = Options();
    if (!o.m_raiseDecimal || o.m_decimalPoint != '.')
        return;
    auto digit = [&](int i) { return At(i) >= '0' && At(i) <= '9'; };
    for (int i = 1; i + 1 < int(m_work.size()); ++i) {
        if (m_work[size_t(i)] == '.' && !IsLiteral(i) && digit(i - 1) && digit(i + 1))
            m_work[size_t(i)] = kRaisedDot;
    }
}

void QvEquation::MarkRadicand(int j) {
    auto under = [&](int k) {
        if (m_kind[size_t(k)] < kUnderRadical)
            m_kind[size_t(k)] = static_cast<unsigned char>(m_kind[size_t(k)] + kUnderRadical);
    };
    // Blanks between the word and what it takes stand under the sign too.
    int k = j;
    while (At(k) == ' ')
        ++k;
    if (k >= int(m_work.size()))
        return;
    while (j < k)
        under(j++);
    if (j >= int(m_work.size()))
        return;
    if (IsOpen(m_work[size_t(j)])) {
        int close = MatchClose(j);
        int end = close < 0 ? int(m_work.size()) : close;
        m_kind[size_t(j)] = HiddenOpen + kUnderRadical;
        for (int k = j + 1; k < end; ++k)
            under(k);
        if (close >= 0)
            m_kind[size_t(close)] = HiddenClose + kUnderRadical;
        return;
    }
    under(j);
    for (int k = j + 1; k < int(m_work.size()); ++k) {
        char16_t d = m_work[size_t(k)];
        if (!(IsNumberChar(d) || IsLetter(d) || IsSymbolCell(k) ||
              m_kind[size_t(k)] % kUnderRadical == HiddenCaret))
            break;
        under(k);
    }
}

void QvEquation::MarkRoots() {
    for (int i = 0; i < int(m_work.size()); ++i) {
        if (IsLiteral(i))
            continue;
        int len = ReadsAt(i, "sqrt") ? 4 : ReadsAt(i, "sr") ? 2 : ReadsAt(i, "root") ? 4 : 0;
        if (len == 0)
            continue;
        if (m_work[size_t(i)] == 'r') {
            for (int k = i - 1; k >= 0 && IsRootIndex(k); --k)
                m_kind[size_t(k)] = RaisedScript;
        }
        // A sign inside another radicand stays under that one's bar.
        const int outer = m_kind[size_t(i)] >= kUnderRadical ? kUnderRadical : 0;
        m_work[size_t(i)] = kRadical;
        m_kind[size_t(i)] = static_cast<unsigned char>(RadicalSign + outer);
        for (int k = i + 1; k < i + len; ++k)
            m_kind[size_t(k)] = HiddenFunction + kUnderRadical;
        m_flags.root = true;
        MarkRadicand(i + len);
        i += len - 1;
    }
}

bool QvEquation::IsScriptMark(int i) const {
    const int kind = KindAt(i) % kUnderRadical;
    return i >= 0 && i < int(m_work.size()) && (kind == HiddenCaret || kind == HiddenBackslash);
}

bool QvEquation::PowerFollows(int i) const {
    // A caret, or the digit a bracket takes as its power: (x-1)2.
    return !IsLiteral(i) && !IsSymbolCell(i) && (At(i) == '^' || IsDigitChar(At(i)));
}

bool QvEquation::IsPowerLead(int i) const {
    // Back over raised blanks and one sign to the caret.
    bool sign = false;
    for (int k = i; k >= 0; --k) {
        const int kind = KindAt(k) % kUnderRadical;
        if (kind == HiddenCaret)
            return k < i;
        if (!IsRaisedKind(kind) || (IsMinus(At(k)) ? sign : At(k) != ' '))
            return false;
        sign = sign || IsMinus(At(k));
    }
    return false;
}

bool QvEquation::IsBar(int i) const {
    return At(i) == kBar && IsSymbolCell(i);
}

bool QvEquation::IsArgumentOperator(int i) const {
    // A plus or minus sign, or a product sign, as typed or pasted: + - * and
    // the minus, the plus-or-minus and the cross of print.
    const char16_t c = At(i);
    return c == '+' || IsMinus(c) || c == '*' || c == kPlusMinus ||
           (IsSymbolCell(i) ? c == kMultiplyCross || c == kMultiplyDot : c == kTypedCross);
}

bool QvEquation::IsTypedScript(int i) const {
    if (i < 0 || i >= int(m_work.size()) || IsLiteral(i) || IsSymbolCell(i))
        return false;
    const char16_t c = At(i);
    return c == kTypedSquare || c == kTypedCube || c == kTypedOne || c == 0x2070 ||
           (c >= 0x2074 && c <= 0x2079) || (c >= 0x2080 && c <= 0x2089);
}

bool QvEquation::IsPowerMark(int i) const {
    return IsScriptMark(i) || IsTypedScript(i);
}

bool QvEquation::IsTrailingMark(int i) const {
    if (i < 1 || i >= int(m_work.size()) || IsLiteral(i))
        return false;
    const char16_t c = At(i);
    // Pasted, a prime or a bar or hat that combines with its letter.
    const bool pasted = c == 0x2032 || c == 0x2033 || (c >= 0x0300 && c <= 0x036F);
    if (IsSymbolCell(i) ? c != kHat : c != '!' && c != '\'' && c != '%' && c != '_' && !pasted)
        return false;
    return IsItemChar(i - 1) || (IsClose(At(i - 1)) && !IsLiteral(i - 1)) || IsBar(i - 1) ||
           IsTrailingMark(i - 1);
}

bool QvEquation::IsItemChar(int i) const {
    return IsRootIndex(i) || IsTypedLetter(At(i)) || At(i) == kTypedRoot || IsTypedScript(i);
}

int QvEquation::RunEnd(int k) const {
    while (k < int(m_work.size())) {
        // A bracketed power or lowered group goes with its base: 2^(x+1),
        // and so does a signed one, 2^-(x+1), and a typed root's radicand.
        if (IsOpen(At(k)) &&
            (IsScriptMark(k - 1) || IsPowerLead(k - 1) || At(k - 1) == kTypedRoot)) {
            const int close = MatchClose(k);
            if (close < 0)
                return int(m_work.size());
            k = close + 1;
            if (!IsPowerMark(k) && !IsTrailingMark(k))
                break;
        } else if (IsItemChar(k) || IsScriptMark(k) || IsPowerLead(k) || IsTrailingMark(k)) {
            ++k;
        } else {
            break;
        }
    }
    return k;
}

int QvEquation::ItemEnd(int j, bool minus) const {
    if (IsOpen(At(j)) || IsBar(j)) {
        const int close = IsBar(j) ? MatchBar(j) : MatchClose(j);
        if (close < 0 || close >= int(m_work.size()))
            return int(m_work.size());
        // A bracket's power or mark goes with the bracket: (x+1)^2, |x|^2,
        // (n - r)!.
        return IsPowerMark(close + 1) || IsTrailingMark(close + 1) ? RunEnd(close + 1) : close + 1;
    }
    return RunEnd(minus && IsMinus(At(j)) ? j + 1 : j);
}

int QvEquation::ItemStart(int j, bool minus) const {
    int k = j;
    for (;;) {
        if (IsClose(At(k)) || IsBar(k)) {
            int open = IsBar(k) ? k - 1 : MatchOpen(k);
            while (IsBar(k) && open >= 0 && !IsBar(open))
                --open;
            if (open < 0)
                return 0;
            // A bracketed power or lowered group goes with its base, signed
            // or not, and a radicand with its typed root.
            if (!IsScriptMark(open - 1) && !IsPowerLead(open - 1) && At(open - 1) != kTypedRoot)
                return open;
            k = open - 1;
        }
        while (k >= 0 && (IsItemChar(k) || IsScriptMark(k) || IsPowerLead(k) || IsTrailingMark(k) ||
                          (minus && IsMinus(At(k)))))
            --k;
        // The power or mark of a bracket takes the bracket with it:
        // (x+1)^2, (n + 1)!.
        if (!((IsPowerMark(k + 1) || IsTrailingMark(k + 1)) && (IsClose(At(k)) || IsBar(k))))
            return k + 1;
    }
}

bool QvEquation::IsQuoteMark(int i) const {
    return At(i) == '"' && KindAt(i) % kUnderRadical == HiddenMark;
}

bool QvEquation::IsFractionSlash(int i) const {
    return At(i) == '/' && !IsLiteral(i) && !IsSymbolCell(i);
}

int QvEquation::BottomEnd(int j) const {
    if (!IsQuoteMark(j))
        return ItemEnd(j, false);
    int k = j + 1;
    while (k < int(m_work.size()) && !IsQuoteMark(k))
        ++k;
    if (k >= int(m_work.size()))
        return int(m_work.size());
    // A quoted word's power goes with it: "m"^2.
    return IsPowerMark(k + 1) ? RunEnd(k + 1) : k + 1;
}

int QvEquation::TopStart(int j) const {
    int start = j;
    int quote = IsQuoteMark(j) ? j : -1; // the closing quote of a quoted top
    if (quote < 0) {
        start = ItemStart(j, false);
        // "m"^2: the power takes its quoted word with it.
        if (start >= 1 && start <= j && IsPowerMark(start) && IsQuoteMark(start - 1))
            quote = start - 1;
    }
    if (quote >= 0) {
        start = quote - 1;
        while (start > 0 && !IsQuoteMark(start))
            --start;
    }
    // "1/2/3" is (1/2)/3: the slash left on the line joins the top.
    if (start >= 2 && IsFractionSlash(start - 1) && KindAt(start - 1) != FractionMark)
        return TopStart(start - 2);
    return start;
}

bool QvEquation::InLaterTop(int i) const {
    // Its own bottom runs up to the next slash, as in "1/2/3"...
    const int end = BottomEnd(i + 1);
    if (end > i + 1 && IsFractionSlash(end))
        return true;
    // ...or a bracket round it closes right before one, or before a power
    // that goes up with the bracket: "(1/2)^2/3".
    int depth = 0;
    for (int k = i + 1; k < int(m_work.size()); ++k) {
        if (IsOpen(m_work[size_t(k)])) {
            ++depth;
        } else if (IsClose(m_work[size_t(k)]) && --depth < 0) {
            const bool power = IsPowerMark(k + 1);
            if (IsFractionSlash(power ? ItemEnd(k + 1, false) : k + 1))
                return true;
            depth = 0;
        }
    }
    return false;
}

void QvEquation::HideBrackets(int start, int end) {
    // "(1)/(2)/3": the top's first and last brackets are not one pair.
    if (end - start >= 2 && IsOpen(At(start)) && MatchClose(start) == end - 1) {
        m_kind[size_t(start)] = HiddenOpen;
        m_kind[size_t(end - 1)] = HiddenClose;
    }
}

void QvEquation::MarkFractions() {
    const char16_t separator = static_cast<unsigned char>(Separator());
    const bool separators = separator != 254 && separator != 255;
    for (int i = 0; i < int(m_work.size()); ++i) {
        char16_t c = m_work[size_t(i)];
        if (IsLiteral(i) || IsSymbolCell(i))
            continue;
        if (c == '/') {
            // A fraction in another's top is written on that row, slash and
            // all, as one in a bottom row is.
            if (InLaterTop(i))
                continue;
            bool raised = IsRaisedKind(m_kind[size_t(i)] % kUnderRadical);
            if (!InsertHidden(i + 1, '(', HiddenOpen))
                continue;
            m_level[size_t(i + 1)] = 3;
            m_kind[size_t(i)] = FractionMark;
            m_level[size_t(i)] = 4;
            (raised ? m_flags.raisedFraction : m_flags.fraction) = true;
            int below = i + 2;
            int end = BottomEnd(below);
            HideBrackets(below, end);
            for (int k = below; k < end; ++k) {
                if (m_level[size_t(k)] == 2)
                    m_level[size_t(k)] = 3;
            }
            if (InsertHidden(end, ')', HiddenClose))
                m_level[size_t(end)] = 3;
            InsertHidden(end + 1, ')', HiddenClose);
            int start = TopStart(i - 1);
            HideBrackets(start, i);
            for (int k = start; k < i; ++k) {
                if (m_level[size_t(k)] == 2)
                    m_level[size_t(k)] = 1;
            }
            InsertHidden(start, '(', HiddenOpen);
            i = end + 2;
            continue;
        }
        if (separators && c == separator) {
            bool afterVariable = KindAt(i - 1) == Variable;
            m_kind[size_t(i)] = FractionMark;
            m_level[size_t(i)] = 4;
            m_flags.fraction = true;
            int end = ItemEnd(i + 1, true);
            for (int k = i + 1; k < end; ++k) {
                unsigned char& l = m_level[size_t(k)];
                if (l == 2)
                    l = afterVariable ? 8 : 3;
                else if (l == 3)
                    l = 8;
            }
            // The item before goes up a row; in "a,b,c" the b that the
            // first separator sent to the bottom row becomes the middle.
            for (int k = ItemStart(i - 1, true); k < i; ++k) {
                unsigned char& l = m_level[size_t(k)];
                if (l == 2)
                    l = 1;
                else if (l == 3 || l == 8)
                    l = 7;
            }
        }
    }
}

void QvEquation::MarkTallRadicals() {
    for (int i = 0; i < int(m_work.size()); ++i) {
        if (m_work[size_t(i)] != kRadical || m_kind[size_t(i)] % kUnderRadical != RadicalSign)
            continue;
        // The group right after the sign's hidden letters.
        int open = i + 1;
        while (KindAt(open) % kUnderRadical == HiddenFunction || At(open) == ' ')
            ++open;
        if (!IsOpen(At(open)))
            continue;
        int close = MatchClose(open);
        int end = close < 0 ? int(m_work.size()) - 1 : close;
        bool upper = false, lower = false;
        for (int k = open; k <= end; ++k) {
            upper = upper || m_level[size_t(k)] == 1;
            lower = lower || m_level[size_t(k)] == 3;
        }
        if (!(upper && lower))
            continue;
        m_work[size_t(i)] = kTallRadical;
        m_flags.tallRadical = true;
        for (int k = open; k <= end; ++k) {
            if (m_kind[size_t(k)] < kUnderRadical)
                m_kind[size_t(k)] = static_cast<unsigned char>(m_kind[size_t(k)] + kUnderRadical);
        }
    }
}

void QvEquation::MarkBarsAndHats() {
    for (int i = 1; i < int(m_work.size()); ++i) {
        char16_t c = m_work[size_t(i)];
        if (IsLiteral(i))
            continue;
        // A bar or hat pasted from a word processor combines with the
        // character before it, as the typed mark does; after a blank it
        // stands alone.
        const bool pasted = !IsSymbolCell(i) && At(i - 1) != ' ';
        bool bar = !IsSymbolCell(i) && (c == '_' || (pasted && (c == 0x0304 || c == 0x0305)));
        bool hat = IsSymbolCell(i) ? c == kHat : pasted && c == 0x0302;
        if (!bar && !hat)
            continue;
        // Both cells stay under a radical sign they stand under.
        const auto mark = [&](int cell, int kind) {
            const int under = m_kind[size_t(cell)] >= kUnderRadical ? kUnderRadical : 0;
            m_kind[size_t(cell)] = static_cast<unsigned char>(kind + under);
        };
        // A Greek letter keeps its face under the mark, a script its size
        // and place.
        const int was = m_kind[size_t(i - 1)] % kUnderRadical;
        const bool lowered = was == Lowered || was == LoweredSymbol || was == LoweredVariable ||
                             was == LoweredFunction;
        const bool keeps = IsSymbolCell(i - 1) || IsRaisedKind(was) || lowered;
        m_markedKind[size_t(i - 1)] = static_cast<unsigned char>(keeps ? was : Plain);
        mark(i, HiddenMark);
        mark(i - 1, bar ? BarOver : HatOver);
        m_flags.scripts = true;
    }
}

void QvEquation::MarkInverseTrig() {
    for (const char* name : {"sin", "cos", "tan"}) {
        for (int i = 0; i + 3 < int(m_work.size()); ++i) {
            if (!ReadsAt(i, name))
                continue;
            int j = i + 3;
            if (At(j) == '(' && At(j + 1) == '-' && At(j + 2) == '1' && KindAt(j) == HiddenOpen) {
                m_work[size_t(j)] = '-';
                m_work[size_t(j + 1)] = '1';
                m_work[size_t(j + 2)] = '(';
                m_kind[size_t(j)] = RaisedScript;
                m_kind[size_t(j + 1)] = RaisedScript;
                m_kind[size_t(j + 2)] = HiddenOpen;
            } else if (At(j) == '-' && At(j + 1) == '1') {
                m_kind[size_t(j)] = RaisedScript;
                m_kind[size_t(j + 1)] = RaisedScript;
            }
        }
    }
}
