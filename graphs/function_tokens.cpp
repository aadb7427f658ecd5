// The function language's own words and characters, the tokeniser's use
// of them, the left side and the domain text of a function.
#include "graphs/function.h"

#include "text/equation.h"
#include "text/equation_options.h"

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

BOOL QvFunction::Tokenize(QString text) {
    text.replace(QChar(kSymbolPi), QChar(u'P'));
    const char16_t point = char16_t(static_cast<unsigned char>(data.decimalChar));
    return QvExpression::Tokenize(text, LanguageWords(), point, 0) ? TRUE : FALSE;
}

int QvFunction::ParseLeftSide(int s) {
    auto code = [&](int i) { return Token(i).code; };
    int right = s;
    if ((code(s) == TokY || code(s) == TokX) && IsRelation(code(s + 1))) {
        data.kind = code(s) == TokY ? 1 : 3;
        relation = code(s + 1);
        right = s + 2;
    } else if (code(s) == TokF && code(s + 1) == TokOpen && code(s + 3) == TokClose &&
               IsRelation(code(s + 4)) &&
               (code(s + 2) == TokX || code(s + 2) == TokT || code(s + 2) == TokY)) {
        data.kind = code(s + 2) == TokY ? 3 : 1;
        relation = code(s + 4);
        right = s + 5;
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
        rangeLow = -100000.0;
        rangeHigh = 100000.0;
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

    QvFunctionStr typed;
    typed.SetText(data.rangeText, &TheEquationOptions());
    if (!Tokenize(typed.ToFunctionText()))
        return kTooLong;

    // v r variable (-2<X) sets the bound the relation points away from the
    // variable; variable r v (X<=3) the one it points towards.
    auto setBound = [&](bool valueFirst, int r, double v) {
        const bool below = (r == TokLess || r == TokLessEqual) == valueFirst;
        const int end = (r == TokGreaterEqual || r == TokLessEqual) ? 6 : 7;
        if (below) {
            rangeLow = v;
            lowEnd = end;
        } else {
            rangeHigh = v;
            highEnd = end;
        }
    };
    double v = 0.0;
    bool numberFirst = false, variableSeen = false, relationPending = false;
    int r = 0;
    for (int i = 1; i < kTokens && tokens[i].code != TokEnd; ++i) {
        const int code = tokens[i].code;
        if (code == TokX || code == TokQ || code == TokT || code == TokY) {
            if (!numberFirst && !relationPending) {
                variableSeen = true;
            } else if (numberFirst && relationPending) {
                setBound(true, r, v);
                v = 0.0;
                numberFirst = relationPending = false;
                variableSeen = true;
            }
        } else if (code == TokNumber || code == TokPi) {
            const double number = code == TokPi ? kPi : tokens[i].value;
            if ((!variableSeen && !relationPending) || (variableSeen && relationPending)) {
                if (!variableSeen)
                    numberFirst = true;
                v = v == 0.0 ? number : v * number;
            }
            if (code == TokPi && variableSeen && relationPending) {
                setBound(false, r, v);
                v = 0.0;
                relationPending = false;
            }
        } else if (code >= TokGreater && code <= TokLessEqual) {
            relationPending = true;
            r = code;
        } else if (code == TokSeparator) {
            numberFirst = variableSeen = relationPending = false;
        }
    }
    if (relationPending && variableSeen)
        setBound(false, r, v);
    if (data.kind == 4)
        lowEnd = highEnd = 0;
    return kFits;
}
