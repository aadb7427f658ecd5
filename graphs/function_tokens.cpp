// The function language's own words and characters, the tokeniser's use
// of them, the left side and the domain text of a function.
#include "graphs/function.h"

#include "graphs/function_rules.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/number_text.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

int ClassOf(char16_t c, char16_t decimalChar, char16_t) {
    if ((c >= u'0' && c <= u'9') || c == decimalChar)
        return QvExpression::Digit;
    switch (c) {
    case u'X':
    case u'T':
    case u'Y':
    case u'R':
        return QvExpression::Name;
    case u'+':
    case u'*':
    case u'/':
    case u'^':
    case u'>':
    case u'=':
    case u'<':
    case u';':
    case 0xB4:
    case 0xB3:
    case 0xA3:
    case 0xB9:
        return QvExpression::Operator;
    case u'-':
        return QvExpression::Minus;
    case u'(':
        return QvExpression::Open;
    case u')':
        return QvExpression::Close;
    case QvExpression::kEndChar:
        return QvExpression::Edge;
    default:
        return QvExpression::Word;
    }
}

// The words of a value: a minus after them subtracts.
bool IsValueWord(int code) {
    return code == TokPi || code == TokE || code == TokQ;
}

// Y is written as X: both are the free variable.
int OperandCode(int code) {
    switch (code) {
    case TokNumber:
    case TokX:
    case TokPi:
    case TokE:
    case TokT:
    case TokQ:
        return code;
    case TokY:
        return TokX;
    default:
        return TokEnd;
    }
}

bool IsRelation(int code) {
    return code == TokEquals || (code >= TokGreater && code <= TokLessEqual);
}

// Token i is the sign ">", not the word EXP of the same code.
bool IsGreaterSign(const QvExpression& e, int i) {
    return e.Token(i).code == TokGreater && e.TokenLength(i) == 1;
}

// Whether program entries from to end - 1, up to an end entry, leave one
// value: each operator after its two operands, each function after its
// one, and nothing but operands besides.
bool MakesOneValue(const QvExpression& e, int from, int end) {
    int depth = 0;
    for (int j = from; j < end && e.program[j].code != TokEnd; ++j) {
        const int code = e.program[j].code;
        if (OperandCode(code) == code) {
            ++depth;
        } else if (QvIsOperator(code)) {
            if (depth < 2)
                return false;
            --depth;
        } else if (!(code == TokNormal ||
                     (QvIsFunction(code) && !IsGreaterSign(e, e.SourceOf(j)))) ||
                   depth < 1) {
            return false;
        }
    }
    return depth == 1;
}

struct WordCode {
    const char* text;
    QvTokenCode code;
};

constexpr WordCode kWords[] = {
    {"X", TokX},         {"*", TokMultiply}, {"/", TokDivide},      {"+", TokAdd},
    {"-", TokSubtract},  {"^", TokPower},    {"SIN", TokSin},       {"COS", TokCos},
    {"TAN", TokTan},     {"ASIN", TokAsin},  {"ACOS", TokAcos},     {"ATAN", TokAtan},
    {"ABS", TokAbs},     {"GINT", TokGint},  {"(", TokOpen},        {")", TokClose},
    {"LN", TokLn},       {"LOG", TokLog},    {"SQRT", TokSqrt},     {"SR", TokSqrt},
    {"COSH", TokCosh},   {"SINH", TokSinh},  {"TANH", TokTanh},     {"SEC", TokSec},
    {"COSEC", TokCosec}, {"COT", TokCot},    {"=", TokEquals},      {"P", TokPi},
    {"E", TokE},         {"T", TokT},        {"Y", TokY},           {"R", TokR},
    {"F", TokF},         {"Q", TokQ},        {"NORMAL", TokNormal}, {"EXP", TokExp},
    {">", TokGreater},   {"<", TokLess},     {";", TokSeparator},
};

} // namespace

const QvExpression::Words& QvFunction::LanguageWords() {
    // X, T, Y and R are variables; any other letter only makes words.
    static constexpr Words words{
        ClassOf,     [](const QString& word) -> int { return ClassifyToken(word); },
        IsValueWord, OperandCode,
        true, // XX is X*X
        true, // a minus skips what cannot follow it
    };
    return words;
}

QvTokenCode QvFunction::ClassifyToken(QString word) {
    for (QChar& c : word)
        c = QChar(Upper(c.unicode()));
    if (word.size() == 1) {
        switch (word[0].unicode()) {
        case 0xB3:
            return TokGreaterEqual;
        case 0xA3:
            return TokLessEqual;
        case 0xB9:
            return TokNotEqual;
        default:
            break;
        }
    }
    for (const WordCode& w : kWords)
        if (word == QLatin1String(w.text))
            return w.code;
    return TokEnd;
}

bool QvFunction::NamesInSmallLetters(const QString& typed) {
    const QString lower = typed.toLower();
    for (const WordCode& w : kWords) {
        const QString name = QString::fromLatin1(w.text).toLower();
        if (name.size() < 2 || !name[0].isLetter())
            continue; // not a function's name
        for (qsizetype at = lower.indexOf(name); at >= 0; at = lower.indexOf(name, at + 1))
            if (QStringView(typed).mid(at, name.size()) != name)
                return false;
    }
    return true;
}

BOOL QvFunction::Tokenize(QString text) {
    text.replace(QChar(kSymbolPi), QChar(u'P'));
    const char16_t point = char16_t(static_cast<unsigned char>(data.decimalChar));
    return QvExpression::Tokenize(text, LanguageWords(), point, 0) ? TRUE : FALSE;
}

int QvFunction::ParseLeftSide(int s) {
    auto code = [&](int i) { return Token(i).code; };
    int right = s;
    // The function box writes a typed f(x) as f*(x).
    const int open = code(s) == TokF && code(s + 1) == TokMultiply ? s + 2 : s + 1;
    if ((code(s) == TokY || code(s) == TokX) && IsRelation(code(s + 1))) {
        data.kind = code(s) == TokY ? 1 : 3;
        relation = code(s + 1);
        right = s + 2;
    } else if (code(s) == TokF && code(open) == TokOpen && code(open + 2) == TokClose &&
               IsRelation(code(open + 3)) &&
               (code(open + 1) == TokX || code(open + 1) == TokT || code(open + 1) == TokY)) {
        data.kind = code(open + 1) == TokY ? 3 : 1;
        relation = code(open + 3);
        right = open + 4;
    } else if (code(s) == TokR) {
        data.kind = 2;
        if (IsRelation(code(s + 1)))
            relation = code(s + 1);
        right = s + 2;
    }
    for (int i = 1; i < kTokens && tokens[i].code != TokEnd; ++i)
        if (tokens[i].code == TokSeparator)
            data.kind = 4;
    return right;
}

int QvFunction::ParseDomain() {
    switch (data.kind) {
    case 1:
    case 3:
        // No bound of its own: the curve spans every window, also one far
        // from 0 (1000000..1000001 drew no curve with +-100000 here).
        rangeLow = -HUGE_VAL;
        rangeHigh = HUGE_VAL;
        lowEnd = highEnd = 1;
        break;
    case 2:
        rangeLow = 0.0;
        rangeHigh = angleMode == 1 ? 2 * kPi : angleMode == 2 ? 400.0 : 360.0;
        lowEnd = highEnd = 0;
        break;
    case 4:
        rangeLow = 0.0;
        rangeHigh = 20.0;
        lowEnd = highEnd = 0;
        break;
    default:
        break;
    }

    const int tokens = TokenizeBounds(data.rangeText);
    if (tokens != kFits)
        return tokens;
    Bounds bounds;
    if (!ReadBounds(bounds, true))
        return kUnread;
    for (int k = 0; k < bounds.count; ++k) {
        const int r = bounds.at[k].relation;
        if (r < TokGreater || r > TokLessEqual)
            return kUnread; // = and <> bound no domain
    }
    // X r v (X<=3) sets the bound the relation points towards from the
    // variable; v r X (-2<X) the other one.
    for (int k = 0; k < bounds.count; ++k) {
        const Bound& b = bounds.at[k];
        const bool greater = b.relation == TokGreater || b.relation == TokGreaterEqual;
        const int end = (b.relation == TokGreaterEqual || b.relation == TokLessEqual) ? 6 : 7;
        if (greater == b.variableFirst) {
            rangeLow = b.value;
            lowEnd = end;
        } else {
            rangeHigh = b.value;
            highEnd = end;
        }
    }
    if (data.kind == 4)
        lowEnd = highEnd = 0;
    return kFits;
}

int QvFunction::TokenizeBounds(const QString& typed) {
    // The text between two relations, or a relation and an end, is a bound
    // or the variable.
    static const QRegularExpression relation(
        QStringLiteral("[<>=;\\x{A3}\\x{B3}\\x{B9}\\x{2260}\\x{2264}\\x{2265}]"));
    // A blank between digits, once the cells' rule has found it a
    // thousands gap.
    static const QRegularExpression gap(QStringLiteral("(?<=[0-9.,])\\s+(?=[0-9.,])"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    const QChar point = QChar::fromLatin1(data.decimalChar);
    // A bound of digits and decimal points, with a sign in front and at
    // most one slash, is read by the tokeniser as typed: typesetting holds
    // only so many characters and would drop the digits past them.
    // Everything else is typeset first.
    auto plain = [&](const QString& side) {
        const QStringView digits = QStringView(side).mid(side.startsWith(u'-') ? 1 : 0);
        return !digits.isEmpty() && digits.count(u'/') <= 1 &&
               std::all_of(digits.begin(), digits.end(), [&](QChar c) {
                   return (c >= u'0' && c <= u'9') || c == point || c == u'/';
               });
    };
    QString text, typeset;
    bool apart = false, cut = false;
    auto writeTypeset = [&] {
        if (typeset.isEmpty())
            return;
        cut = cut || typeset.size() > QvEquation::kCells - 2;
        QvFunctionStr equation;
        equation.SetText(typeset, &TheEquationOptions());
        text += equation.ToFunctionText();
        typeset.clear();
    };
    for (qsizetype from = 0;;) {
        const qsizetype at = typed.indexOf(relation, from);
        QString side = typed.mid(from, at < 0 ? -1 : at - from);
        QvMixedNumber mixed;
        switch (QvReadNumberBlanks(side, &mixed)) {
        case QvNumberBlanks::Apart:
            apart = true;
            break;
        case QvNumberBlanks::Mixed:
            side = mixed.Text().replace(u'.', point);
            apart = apart || side.isEmpty();
            break;
        case QvNumberBlanks::Gaps:
            // "1 500/500" is 1500/500, as the cells read it, not 1 times 500/500.
            side.remove(gap);
            break;
        }
        if (const QString bare = side.trimmed(); plain(bare)) {
            writeTypeset();
            text += bare;
        } else {
            typeset += side;
        }
        if (at < 0)
            break;
        typeset += typed[at];
        from = at + 1;
    }
    writeTypeset();
    if (apart) {
        QvFunctionStr equation;
        equation.SetText(typed, &TheEquationOptions());
        if (!Tokenize(equation.ToFunctionText()))
            return kTooLong;
        return kUnread;
    }
    if (!Tokenize(text) || cut)
        return kTooLong;
    return ReadEveryCharacter(text) ? kFits : kUnread;
}

bool QvFunction::ReadEveryCharacter(const QString& text) const {
    if (Error() != QvExpressionError::None)
        return true; // the bounds' reading refuses it
    const QChar point = QChar::fromLatin1(data.decimalChar);
    QVarLengthArray<bool, 128> read(text.size(), false);
    for (int i = 1; i < kTokens && Token(i).code != TokEnd; ++i) {
        const int from = TokenFrom(i);
        if (from < 0)
            continue;
        QStringView word = QStringView(text).mid(from, TokenLength(i));
        std::fill_n(read.begin() + from, word.size(), true);
        if (Token(i).code != TokNumber)
            continue;
        // A number has a digit and at most one point: "1.2.3" is not 1.2
        // and "." not 0.  One past the doubles is no number, nor 1 over it
        // 0.  A minus alone is a sign.
        if (!std::isfinite(Token(i).value))
            return false;
        if (word.startsWith(u'-'))
            word = word.mid(1);
        if (!word.isEmpty() &&
            (word.count(point) > 1 || std::none_of(word.begin(), word.end(),
                                                   [](QChar c) { return c >= u'0' && c <= u'9'; })))
            return false;
    }
    // A minus with nothing after it ("x<5-") is skipped by the tokeniser.
    for (qsizetype k = 0; k < text.size(); ++k)
        if (!read[k] && text[k] != u' ')
            return false;
    return true;
}

bool QvFunction::ReadWhole() const {
    if (Error() != QvExpressionError::None)
        return false;
    if (Token(1).code == TokEnd)
        return true;
    int separators = 0;
    for (int i = 1; i < kTokens && tokens[i].code != TokEnd; ++i)
        separators += tokens[i].code == TokSeparator ? 1 : 0;
    const QvExpression& e = *this;
    if (data.kind == 4)
        return separators == 1 && MakesOneValue(e, 1, kSecondPart) &&
               MakesOneValue(e, kSecondPart, QvExpression::kProgram);
    return separators == 0 && MakesOneValue(e, 1, QvExpression::kProgram);
}

bool QvFunction::ReadBounds(Bounds& out, bool yIsVariable) const {
    out.count = 0;
    if (Error() != QvExpressionError::None)
        return false;
    auto isVariable = [&](int code) {
        return code == TokX || code == TokT || code == TokQ || (yIsVariable && code == TokY);
    };
    auto isRelation = [&](int i) {
        const int code = Token(i).code;
        return code == TokEquals || code == TokNotEqual || IsGreaterSign(*this, i) ||
               (code > TokGreater && code <= TokLessEqual);
    };
    enum Side { Empty, Variable, Number, Neither };
    // Tokens from to to - 1 as one side of a relation, with its value.
    auto side = [&](int from, int to, double& value) {
        if (from == to)
            return Empty;
        if (to - from == 1 && isVariable(Token(from).code))
            return Variable;
        for (int i = from; i < to; ++i) {
            const int code = Token(i).code;
            if (code == TokX || code == TokT || code == TokQ || code == TokY)
                return Neither; // 2X > 4 bounds no X
        }
        QvExpression constant;
        constant.TakeTokens(*this, from, to);
        int i = 1;
        if (!constant.CompilePart(i, 1, QvExpression::kProgram - 1, LanguageWords()) ||
            !MakesOneValue(constant, 1, QvExpression::kProgram))
            return Neither;
        value = constant.Evaluate(0.0, angleMode, false).second;
        return std::isfinite(value) && !QvIsNoValue(value) ? Number : Neither;
    };
    int i = 1;
    for (;;) {
        // One statement: up to three sides, a relation between each two.
        Side sides[3] = {};
        double values[3] = {};
        int relations[2] = {};
        int n = 0;
        for (int from = i;; ++i) {
            const bool relation = isRelation(i);
            const int code = Token(i).code;
            if (!relation && code != TokSeparator && code != TokEnd)
                continue;
            sides[n] = side(from, i, values[n]);
            ++n;
            if (!relation)
                break;
            if (n == 3)
                return false; // a third relation
            relations[n - 1] = code;
            from = i + 1;
        }
        auto add = [&](int r, bool variableFirst, double v) {
            out.at[out.count++] = {r, variableFirst, v};
        };
        if (n == 1) {
            if (sides[0] != Empty && sides[0] != Variable)
                return false;
        } else if (n == 2 && sides[0] == Variable && sides[1] == Number) {
            add(relations[0], true, values[1]);
        } else if (n == 2 && sides[0] == Number && sides[1] == Variable) {
            add(relations[0], false, values[0]);
        } else if (n == 3 && sides[0] == Number && sides[1] == Variable && sides[2] == Number) {
            add(relations[0], false, values[0]);
            add(relations[1], true, values[2]);
        } else {
            return false;
        }
        if (Token(i).code == TokEnd)
            return true;
        ++i; // past the ";"
    }
}
