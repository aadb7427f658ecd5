// Typed maths as the function language of the graphs reads it.  The
// rewriting works on a copy of the processed cells, so the object draws the
// same afterwards.
#include "text/equation.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr char16_t kPi = 205; // the function language's pi
constexpr char16_t kBar = 231;
constexpr char16_t kCross = 180;
constexpr char16_t kDot = 215;
constexpr char16_t kRaisedDot = 183;
// Tall bracket pieces and the brackets they stand for.
constexpr char16_t kTallOpen[] = {232, 235, 238};
constexpr char16_t kTallClose[] = {248, 251, 254};
constexpr char16_t kTypedOpen[] = {'(', '[', '{'};
constexpr char16_t kTypedClose[] = {')', ']', '}'};

struct Cell {
    char16_t c;
    bool function; // part of a function name
    bool symbol;   // a Symbol-font character
    int kind;
};

using Cells = std::vector<Cell>;

bool IsLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char16_t c) {
    return (c >= '0' && c <= '9') || c == '.';
}
bool IsOpen(char16_t c) {
    return c == '(' || c == '[' || c == '{';
}
bool IsClose(char16_t c) {
    return c == ')' || c == ']' || c == '}';
}
// Greek letters and the like, which stand for numbers as letters do.
bool IsGreek(const Cell& cell) {
    return cell.symbol && cell.c < 256 &&
           std::strchr("\xB1\xB0"
                       "abcdfglmpq",
                       char(cell.c)) != nullptr;
}

Cell MakeCell(char16_t c, bool function = false) {
    return Cell{c, function, false, 0};
}

void Insert(Cells& cells, size_t at, const char* text, bool function = false) {
    Cells added;
    for (const char* p = text; *p; ++p)
        added.push_back(MakeCell(char16_t(*p), function));
    cells.insert(cells.begin() + std::ptrdiff_t(std::min(at, cells.size())), added.begin(),
                 added.end());
}

bool ReadsAt(const Cells& cells, size_t i, const char* word) {
    size_t len = std::strlen(word);
    if (i + len > cells.size())
        return false;
    for (size_t k = 0; k < len; ++k)
        if (cells[i + k].c != char16_t(word[k]))
            return false;
    return true;
}

// The bracket closing the one at `open`, or the end of the text.
size_t MatchClose(const Cells& cells, size_t open) {
    int depth = 0;
    for (size_t j = open; j < cells.size(); ++j) {
        if (IsOpen(cells[j].c) ||
            (cells[j].symbol && (cells[j].c == 232 || cells[j].c == 235 || cells[j].c == 238)))
            ++depth;
        else if ((IsClose(cells[j].c) ||
                  (cells[j].symbol &&
                   (cells[j].c == 248 || cells[j].c == 251 || cells[j].c == 254))) &&
                 --depth == 0)
            return j;
    }
    return cells.size();
}

size_t SkipBlanks(const Cells& cells, size_t i) {
    while (i < cells.size() && cells[i].c == ' ')
        ++i;
    return i;
}

// The end of the item that starts at i: a bracket group, or a run of
// digits, letters and powers, a leading '-' included.
size_t ItemEnd(const Cells& cells, size_t i) {
    if (i < cells.size() && IsOpen(cells[i].c))
        return std::min(MatchClose(cells, i) + 1, cells.size());
    size_t k = i;
    if (k < cells.size() && cells[k].c == '-')
        ++k;
    while (k < cells.size() && (IsDigit(cells[k].c) || IsLetter(cells[k].c) || IsGreek(cells[k]) ||
                                cells[k].c == '^' || cells[k].symbol))
        ++k;
    return k;
}

// "sin-1 x": the argument was typed after a blank and stands outside the
// name's empty group "()", "(asin ()) x".  Bring it in, so the inverse
// applies to it.
void TakeArgumentIn(Cells& cells, size_t blank) {
    size_t open = blank + 1;
    if (open + 2 >= cells.size() || cells[open].c != '(' || cells[open + 1].c != ')' ||
        cells[open].kind != QvEquation::HiddenOpen || cells[open + 2].c != ')')
        return;
    size_t start = SkipBlanks(cells, open + 3);
    size_t end = ItemEnd(cells, start);
    if (end <= start)
        return;
    Cells item(cells.begin() + std::ptrdiff_t(start), cells.begin() + std::ptrdiff_t(end));
    cells.erase(cells.begin() + std::ptrdiff_t(start), cells.begin() + std::ptrdiff_t(end));
    cells.insert(cells.begin() + std::ptrdiff_t(open + 1), item.begin(), item.end());
}

// "3root(x)" as "(x)^(1/3)": the index runs back to the nearest '('.
// Returns where the scan goes on.
size_t RootToPower(Cells& cells, size_t word) {
    size_t indexStart = 0;
    for (size_t j = word; j-- > 0;) {
        if (cells[j].c == '(') {
            indexStart = j + 1;
            break;
        }
    }
    Cells index(cells.begin() + std::ptrdiff_t(indexStart), cells.begin() + std::ptrdiff_t(word));
    cells.erase(cells.begin() + std::ptrdiff_t(indexStart),
                cells.begin() + std::ptrdiff_t(word + 4));
    size_t start = SkipBlanks(cells, indexStart);
    size_t end = ItemEnd(cells, start);
    Cells power;
    for (const char* p = "^(1/"; *p; ++p)
        power.push_back(MakeCell(char16_t(*p)));
    if (index.empty())
        power.push_back(MakeCell('2'));
    for (Cell cell : index) {
        cell.function = false;
        power.push_back(cell);
    }
    power.push_back(MakeCell(')'));
    cells.insert(cells.begin() + std::ptrdiff_t(end), power.begin(), power.end());
    return indexStart;
}

// "sin^2 (x)" as "sin (x)^2": the power applies to the value.
void MovePowerBehind(Cells& cells, size_t caret) {
    size_t digits = caret + 1;
    while (digits < cells.size() && IsDigit(cells[digits].c))
        ++digits;
    size_t open = SkipBlanks(cells, digits);
    if (digits == caret + 1 || open >= cells.size() || !IsOpen(cells[open].c))
        return;
    size_t close = MatchClose(cells, open);
    if (close >= cells.size())
        return;
    Cells power(cells.begin() + std::ptrdiff_t(caret), cells.begin() + std::ptrdiff_t(digits));
    cells.insert(cells.begin() + std::ptrdiff_t(close + 1), power.begin(), power.end());
    cells.erase(cells.begin() + std::ptrdiff_t(caret), cells.begin() + std::ptrdiff_t(digits));
}

// |x| as (abs(x)); a bar left open closes at the end.
void BarsToAbs(Cells& cells, size_t bar) {
    size_t close = bar + 1;
    while (close < cells.size() && !(cells[close].symbol && cells[close].c == kBar))
        ++close;
    cells[bar] = MakeCell('(');
    if (close < cells.size()) {
        cells[close] = MakeCell(')');
        Insert(cells, close + 1, ")");
    } else {
        Insert(cells, cells.size(), "))");
    }
    Insert(cells, bar, "(");
    Insert(cells, bar + 1, "abs", true);
}

// Where the power after the caret at `caret` starts, past blanks and its
// sign; `sign` is where the sign stands, or 0 where there is none.
size_t PowerStart(const Cells& cells, size_t caret, size_t* sign = nullptr) {
    size_t k = SkipBlanks(cells, caret + 1);
    if (sign)
        *sign = 0;
    if (k < cells.size() && cells[k].c == '-') {
        if (sign)
            *sign = k;
        k = SkipBlanks(cells, k + 1);
    }
    return k;
}

// Where the power after the caret at `caret` ends: a bracket group (a
// function's name with its argument is one), an absolute value, or the run
// of digits and letters, each after its sign.
size_t PowerEnd(const Cells& cells, size_t caret) {
    size_t end = PowerStart(cells, caret);
    if (end < cells.size() && IsOpen(cells[end].c))
        return std::min(MatchClose(cells, end) + 1, cells.size());
    if (end < cells.size() && cells[end].symbol && cells[end].c == kBar) {
        ++end;
        while (end < cells.size() && !(cells[end].symbol && cells[end].c == kBar))
            ++end;
        return std::min(end + 1, cells.size());
    }
    while (end < cells.size() &&
           (IsDigit(cells[end].c) || IsLetter(cells[end].c) || IsGreek(cells[end])))
        ++end;
    return end;
}

// A digit or letter of a power, at either level.
bool IsRaised(const Cell& cell) {
    switch (cell.kind % QvEquation::kUnderRadical) {
    case QvEquation::Superscript:
    case QvEquation::RaisedVariable:
    case QvEquation::RaisedSymbol:
    case QvEquation::Raised2:
    case QvEquation::Raised2Variable:
    case QvEquation::Raised2Symbol:
        return true;
    default:
        return false;
    }
}

// e^2x is e^(2x), as the caption raises the whole run: a raised run of
// more than one number or letter, signed or not, is bracketed with the
// powers raised in it (e^-x^2 is e^(-x^2), x^-(x+1) is x^(-(x+1))).  A run
// with anything else in it is left as it is; FALSE then.
bool BracketRaisedRun(Cells& cells, size_t caret) {
    const size_t start = SkipBlanks(cells, caret + 1);
    const size_t first = PowerStart(cells, caret);
    size_t end = start;
    bool number = true;
    // Whether the cell at k stands between a caret in the run and its power.
    const auto inLead = [&](size_t k) {
        for (size_t p = k; p-- > start;) {
            if (cells[p].c == '^')
                return PowerStart(cells, p) > k;
            if (cells[p].c != ' ' && cells[p].c != '-')
                return false;
        }
        return false;
    };
    while (end < cells.size() && !cells[end].function) {
        const Cell& cell = cells[end];
        const int kind = cell.kind;
        // A bracketed power in the run, signed or not.
        const size_t open = PowerStart(cells, end);
        if (kind == QvEquation::HiddenCaret && open < cells.size() && IsOpen(cells[open].c)) {
            end = std::min(MatchClose(cells, open) + 1, cells.size());
            number = false;
            continue;
        }
        if (!IsRaised(cell) && kind != QvEquation::HiddenCaret)
            break;
        // The sign of the power or of one raised in it, and blanks round it.
        const bool lead = end < first || ((cell.c == '-' || cell.c == ' ') && inLead(end));
        if (!(IsDigit(cell.c) || IsLetter(cell.c) || IsGreek(cell) || cell.c == '^' ||
              ((cell.c == '-' || cell.c == ' ') && lead)))
            return false;
        number = number && IsDigit(cell.c);
        ++end;
    }
    if (first >= end ||
        !(IsDigit(cells[first].c) || IsLetter(cells[first].c) || IsGreek(cells[first])))
        return false;
    if (end - start < 2 || number)
        return false;
    Insert(cells, end, ")");
    Insert(cells, caret + 1, "(");
    return true;
}

void Rewrite(Cells& cells) {
    static const char* const kInverse[] = {"sin-1", "cos-1", "tan-1"};
    static const char* const kPowered[] = {"sin^", "cos^", "tan^", "cot^", "sec^", "cosec^"};
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        if (cell.symbol && cell.c == 'p') {
            cell = MakeCell(kPi);
            continue;
        }
        if ((cell.c == 214 || cell.c == 216) &&
            cell.kind % QvEquation::kUnderRadical == QvEquation::RadicalSign) {
            bool root = i + 1 < cells.size() && cells[i + 1].c == 'o';
            cell = MakeCell(root ? 'r' : 's', true);
            // The word is whole again: "root" is read at this position below.
        }
        // sin^-1 x is the inverse, as sin-1 x is; sin^-12 is no inverse.
        for (const char* name : {"sin^-1", "cos^-1", "tan^-1"}) {
            if (ReadsAt(cells, i, name) && cells[i + 3].kind == QvEquation::HiddenCaret &&
                !(i > 0 && cells[i - 1].function) &&
                !(i + 6 < cells.size() && IsDigit(cells[i + 6].c)))
                cells.erase(cells.begin() + std::ptrdiff_t(i + 3));
        }
        bool done = false;
        for (const char* name : kInverse) {
            if (!ReadsAt(cells, i, name))
                continue;
            const char spelled[] = {'a', name[0], name[1], name[2]};
            for (size_t k = 0; k < 4; ++k)
                cells[i + k] = MakeCell(char16_t(spelled[k]), true);
            cells[i + 4] = MakeCell(' ');
            TakeArgumentIn(cells, i + 4);
            i += 4;
            done = true;
            break;
        }
        if (done)
            continue;
        if (ReadsAt(cells, i, "root")) {
            i = RootToPower(cells, i);
            --i; // the radicand is looked at next
            continue;
        }
        for (const char* name : kPowered) {
            if (ReadsAt(cells, i, name)) {
                MovePowerBehind(cells, i + std::strlen(name) - 1);
                break;
            }
        }
        Cell& c = cells[i];
        if (c.c == kRaisedDot) {
            c.c = '.';
        } else if (c.symbol && c.c == kBar) {
            BarsToAbs(cells, i);
            i += 4; // on to the bracket that was the bar
        } else if (c.c == '[' || c.c == '{' ||
                   (c.symbol && (c.c == 232 || c.c == 235 || c.c == 238))) {
            c = MakeCell('(');
        } else if (c.c == ']' || c.c == '}' ||
                   (c.symbol && (c.c == 248 || c.c == 251 || c.c == 254))) {
            c = MakeCell(')');
        } else if (c.symbol && (c.c == kCross || c.c == kDot)) {
            c = MakeCell('*');
        } else if (c.c == '^' && c.kind == QvEquation::HiddenCaret && BracketRaisedRun(cells, i)) {
        } else if (size_t sign = 0; c.c == '^' && (PowerStart(cells, i, &sign), sign > 0)) {
            // A signed power is the power without its sign, signed, with
            // the powers of what it raises: e^-(x-1)^2 is e^(-(x-1)^2), as
            // e^(x-1)^2 is e^((x-1)^2).
            size_t end = PowerEnd(cells, i);
            while (end < cells.size() && cells[end].c == '^')
                end = PowerEnd(cells, end);
            Insert(cells, sign, "(");
            Insert(cells, end + 1, ")");
        }
    }
}

// Inside a raised group the typesetter takes what follows a function's
// name for a power of the name and leaves the name an empty argument at the
// group's end: e^(sin(x)) holds "(sin(x)())", e^(sin x) "(sin x())".  The
// empty pair goes, and an argument without brackets gets them.
void TakeRaisedArgumentsIn(Cells& cells) {
    auto hidden = [&](size_t i, char16_t c, int kind) {
        return i < cells.size() && cells[i].c == c &&
               cells[i].kind % QvEquation::kUnderRadical == kind;
    };
    for (size_t i = 0; i + 1 < cells.size();) {
        // Straight after a name ("row()", "sin()") the pair is the name's
        // own, as typed.
        size_t before = i;
        while (before > 0 && cells[before - 1].c == ' ')
            --before;
        if (hidden(i, '(', QvEquation::HiddenOpen) && hidden(i + 1, ')', QvEquation::HiddenClose) &&
            before > 0 && !cells[before - 1].function)
            cells.erase(cells.begin() + std::ptrdiff_t(i), cells.begin() + std::ptrdiff_t(i + 2));
        else
            ++i;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // The last letter of a name.
        if (!cells[i].function || (i + 1 < cells.size() && cells[i + 1].function))
            continue;
        const size_t start = SkipBlanks(cells, i + 1);
        if (start >= cells.size() || IsOpen(cells[start].c) || cells[start].c == '^')
            continue;
        const size_t end = ItemEnd(cells, start);
        if (end == start)
            continue;
        Insert(cells, end, ")");
        Insert(cells, start, "(");
    }
}

// Where a product is only implied, '*' is written.
void WriteProducts(Cells& cells) {
    auto at = [&](size_t i) { return i < cells.size() ? cells[i].c : char16_t(0); };
    auto operand = [&](size_t i) {
        return i < cells.size() &&
               (IsDigit(cells[i].c) || IsLetter(cells[i].c) || IsGreek(cells[i]));
    };
    // x^2 3 shows x squared times 3: the power's last digit and the
    // number after it on the line are two numbers, not x^23.
    auto powerThenNumber = [&](size_t i) {
        return i + 1 < cells.size() && IsDigit(cells[i].c) && IsRaised(cells[i]) &&
               IsDigit(cells[i + 1].c) && !IsRaised(cells[i + 1]);
    };
    auto named = [&](size_t i) {
        return i < cells.size() && (IsLetter(cells[i].c) || IsGreek(cells[i]) || cells[i].c == kPi);
    };
    // The character two places back is not a letter, or there is none.
    auto freeBefore = [&](size_t i) { return i == 1 || (i >= 2 && !IsLetter(at(i - 2))); };
    for (size_t i = 0; i < cells.size(); ++i) {
        // Before the character.
        if (i > 0 && at(i) == '(' && operand(i - 1) && freeBefore(i) && !cells[i - 1].function) {
            Insert(cells, i, "*");
            ++i;
        } else if (i > 0 && named(i) && operand(i - 1) && freeBefore(i) &&
                   !(cells[i].function && cells[i - 1].function)) {
            Insert(cells, i, "*");
            ++i;
        }
        // After it.
        bool next = operand(i + 1) || at(i + 1) == '(' || at(i + 1) == kPi;
        if (at(i) == ')' && next) {
            Insert(cells, i + 1, "*");
            ++i;
        } else if (named(i) && !cells[i].function && (operand(i + 1) || at(i + 1) == '(')) {
            Insert(cells, i + 1, "*");
            ++i;
        } else if (powerThenNumber(i)) {
            Insert(cells, i + 1, "*");
            ++i;
        }
    }
}

} // namespace

QString QvEquation::ToFunctionText() const {
    Cells cells;
    cells.reserve(m_work.size());
    for (size_t i = 0; i < m_work.size(); ++i) {
        const QvCellStyle& style = m_style[std::min(i, size_t(kCells - 1))];
        Cell cell{m_work[i], style.function != 0, style.font == QvCellStyle::Symbol,
                  i < size_t(kCells) ? int(m_kind[i]) : int(Plain)};
        // A pair drawn tall round a fraction in a power is the pair typed.
        if (cell.symbol && style.position == QvCellStyle::Raised) {
            if (const char16_t* p = std::char_traits<char16_t>::find(kTallOpen, 3, cell.c)) {
                cell.c = kTypedOpen[p - kTallOpen];
                cell.symbol = false;
            } else if ((p = std::char_traits<char16_t>::find(kTallClose, 3, cell.c))) {
                cell.c = kTypedClose[p - kTallClose];
                cell.symbol = false;
            }
        }
        cells.push_back(cell);
    }
    Rewrite(cells);
    TakeRaisedArgumentsIn(cells);
    std::erase_if(cells, [](const Cell& cell) { return cell.c == ' '; });
    WriteProducts(cells);
    QString out;
    out.reserve(qsizetype(cells.size()));
    for (const Cell& cell : cells)
        out += QChar(cell.c);
    return out;
}
