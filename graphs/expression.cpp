// The shared tokeniser, compiler and evaluator of the expression languages.
#include "graphs/expression.h"

#include "graphs/function_rules.h"
#include "text/number_text.h"
#include "text/stacks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kE = std::numbers::e;
const double kRootTwoPi = std::sqrt(2 * std::numbers::pi);

} // namespace

// Writes tokens from entry 1 on, each with the place in the text it came
// from.  Once the reading has ended or a token found no room, nothing more
// is written.
class QvExpression::Writer {
public:
    // Holds the list it writes into; m_n starts at 1 because entry 0 of the token list is never
    // used.
    explicit Writer(QvExpression& e) : m_e(e) {}
    void Emit(int code, double value, qsizetype from, qsizetype length) {
        if (Done())
            return;
        // Entries run 1 to 99, so the hundredth token sets the full flag and records where in the
        // text it began; that place becomes the TooLong error position.
        if (m_n >= kTokens) {
            m_full = true;
            m_fullAt = int(from);
            return;
        }
        m_e.tokens[m_n] = {code, value};
        m_e.m_from[m_n] = int(from);
        m_e.m_length[m_n] = int(length);
        ++m_n;
    }
    void End() { m_ended = true; }
    bool Done() const { return m_ended || m_full; }
    bool Full() const { return m_full; }
    int FullAt() const { return m_fullAt; }

private:
    QvExpression& m_e;
    int m_n = 1;
    bool m_ended = false;
    bool m_full = false;
    int m_fullAt = -1;
};

// Every token starts as read from nowhere (-1, length 0) and every program entry as compiled from
// token 0.
QvExpression::QvExpression() {
    for (int i = 0; i < kTokens; ++i) {
        m_from[i] = -1;
        m_length[i] = 0;
    }
    for (int& s : m_source)
        s = 0;
}

void QvExpression::Fail(QvExpressionError error, int position, QString word) {
    m_error = error;
    m_errorAt = position;
    unreadWord = std::move(word);
}

// Returns false only for TooLong; an unknown word or a misplaced minus still returns true with
// Error() set, so callers must also check Error().
bool QvExpression::Tokenize(const QString& text, const Words& words, char16_t point,
                            char16_t separator) {
    for (QvFunctionToken& t : tokens)
        t = {};
    for (int i = 0; i < kTokens; ++i) {
        m_from[i] = -1;
        m_length[i] = 0;
    }
    m_error = QvExpressionError::None;
    m_errorAt = -1;
    unreadWord.clear();
    // An empty text leaves every token at its default, which reads as the end of the list.
    if (text.isEmpty())
        return true;

    Writer out(*this);
    QString word;
    qsizetype start = 0; // where the word began
    int previous = Edge;
    int beforeMinus = Edge; // what the minus being gathered follows
    bool gap = false;       // a space since the word began
    // The word gathered, or the end of the reading at a word not known.
    auto emitWord = [&] {
        const int code = words.codeOf(word);
        if (code != TokEnd) {
            out.Emit(code, 0.0, start, word.size());
            return;
        }
        // Operators are single characters: a run of them stops being read
        // at its first that cannot stand there.
        const bool knownFirst = previous == Operator && words.codeOf(word.left(1)) != TokEnd;
        Fail(QvExpressionError::UnknownWord, int(start) + (knownFirst ? 1 : 0), word);
        out.End();
    };
    const qsizetype length = text.size();
    // The extra pass at pos == length reads kEndChar, whose class ends the last word so that it is
    // written out.
    for (qsizetype pos = 0; pos <= length && !out.Done(); ++pos) {
        char16_t ch = pos < length ? text[pos].unicode() : kEndChar;
        // A zero character is read as the end of the text.
        if (ch == 0)
            ch = kEndChar;
        if (ch == u' ') {
            gap = true;
            continue;
        }
        ch = Upper(ch);
        int cls = words.classOf(ch, point, separator);
        // A name straight after a word is part of it: EXP, COT, SORT.
        if (cls == Name && previous == Word && !gap)
            cls = Word;
        // With productOfNames, "XY" writes X, then a "*" placed at Y, then starts Y as a new word;
        // previous stays Name so a third letter repeats this.
        if (cls == Name && previous == Name) {
            if (words.productOfNames) {
                // XX, and X X, is X*X.
                emitWord();
                out.Emit(TokMultiply, 0.0, pos, 1);
                word = QChar(ch);
                start = pos;
                gap = false;
                continue;
            }
            // Without productOfNames, two letters with no space between them join into one word;
            // previous becomes Word so further letters keep joining.
            if (!gap) {
                word += QChar(ch);
                previous = Word;
                continue;
            }
        }
        if (cls == Word && previous == Name && !gap && words.productOfNames) {
            word += QChar(ch); // TAN, COT
            previous = Word;
            continue;
        }
        // What a minus starting here follows.  After a word it subtracts
        // from a value (P-2, ROW-1) and is the sign of a function's argument
        // (SIN-X); after a separator, or a minus that may take a sign, it is
        // a sign.
        int follows = previous;
        if (cls == Minus) {
            // A minus right after a minus that is still waiting for its operand stops the reading
            // here.
            if (previous == Minus && words.skipAfterMinus) {
                Fail(QvExpressionError::Minus, int(pos), QStringLiteral("-"));
                break;
            }
            // isValue decides between subtracting and signing: P-2 subtracts, SIN-X signs the
            // argument of SIN.
            if (previous == Word)
                follows = words.isValue(words.codeOf(word)) ? Name : Operator;
            else if (previous == Separator || previous == Minus)
                follows = Operator;
        }
        // A character joins the current word only when it has the same class and no space came
        // between; brackets join too but are split up again when written, while separators and
        // minuses always stand alone.
        if (previous == Edge ||
            (cls == previous && !gap && cls != Separator && cls != Minus && cls != Edge)) {
            if (previous == Edge)
                start = pos;
            if (cls == Minus)
                beforeMinus = follows;
            word += QChar(ch);
            previous = cls;
            gap = false;
            continue;
        }
        gap = false;
        switch (previous) {
        case Digit:
            // The word holds "-2" here, gathered by the Minus case, so the sign is written as -1
            // and a sign product that CompilePart holds until after the power.
            if (ch == u'^' && word.startsWith(u'-')) {
                // -2^X is -(2^X), as it is typeset: the sign is a factor
                // that waits for the power, as it does before a letter.
                out.Emit(TokNumber, -1.0, start, 1);
                out.Emit(TokMultiply, kSignProduct, start, 1);
                out.Emit(TokNumber, QvTextToDouble(word.mid(1)), start + 1, pos - start - 1);
                break;
            }
            // A space between two numbers also reaches this line, so "2 3" is read as 2*3.
            out.Emit(TokNumber, QvTextToDouble(word), start, pos - start);
            // 2X, 2SIN(X), 2(X+1), 2P
            if (cls != Operator && cls != Minus && cls != Separator && cls != Close && cls != Edge)
                out.Emit(TokMultiply, 0.0, pos, 1);
            break;
        case Operator:
        case Name:
        case Word:
            emitWord();
            break;
        case Open:
        case Close:
            // A run such as "((" was gathered as one word and is written here as one token per
            // bracket, each at its own position.
            for (qsizetype i = 0; i < word.size(); ++i)
                out.Emit(word[i] == u'(' ? TokOpen : TokClose, 0.0, start + i, 1);
            if (previous == Close && cls == Open)
                out.Emit(TokMultiply, 0.0, pos, 1); // (X+1)(X-1)
            break;
        case Minus: {
            // beforeMinus was saved when the minus was gathered, so this tells whether a value
            // came before it: "3-2" subtracts, while "(-2" and "2*-3" are signed.
            const bool afterValue =
                beforeMinus == Digit || beforeMinus == Name || beforeMinus == Close;
            // The digit joins the minus and the word continues as a number; start stays at the
            // minus, so the number token covers it.
            if (cls == Digit && !afterValue) {
                // A negative number: -5, (-5, 2*-3.
                word += QChar(ch);
                previous = Digit;
                continue;
            }
            if (cls != Digit && cls != Name && cls != Word && cls != Open && cls != Minus) {
                // The character is dropped without changing word or previous, so the next
                // character is tried against the same minus.
                if (words.skipAfterMinus)
                    continue; // the minus still waits for what it takes
                Fail(QvExpressionError::Minus, int(start), QStringLiteral("-"));
                out.End();
                break;
            }
            if (afterValue) {
                out.Emit(TokSubtract, 0.0, start, 1);
            } else {
                // A sign is -1 times what follows; the kSignProduct value lets CompilePart tell
                // this product from a written "*".
                out.Emit(TokNumber, -1.0, start, 1);
                out.Emit(TokMultiply, kSignProduct, start, 1);
            }
            break;
        }
        case Separator:
            out.Emit(TokArgumentSeparator, 0.0, start, 1);
            break;
        default:
            break;
        }
        if (cls == Minus)
            beforeMinus = follows;
        word = QChar(ch);
        start = pos;
        previous = cls;
    }
    if (out.Full()) {
        Fail(QvExpressionError::TooLong, out.FullAt(), QString());
        return false;
    }
    return true;
}

// Shunting-yard: operands go straight to the program, and operators wait on a stack of token
// indexes until an operator of lower or equal precedence arrives.
bool QvExpression::CompilePart(int& i, int j, int last, const Words& words) {
    bool ok = true;
    auto code = [&](int token) { return tokens[token].code; };
    auto write = [&](int token, int as, double value) {
        if (!ok)
            return;
        // j runs past last once the part's entries are used up; ok then stays false, so nothing
        // else is written or pushed.
        if (j > last) {
            ok = false;
            Fail(QvExpressionError::TooLong, m_from[token], QString());
            return;
        }
        program[j] = {as, value};
        m_source[j++] = token;
    };
    // The operator stack holds token indexes: the code is the token's, and
    // an entry knows where in the text it was read.
    QvIntStack ops;
    auto push = [&](int token) {
        // A push the stack refuses ends the compile as a failure.
        if (!ops.Push(token))
            ok = false;
    };
    auto pop = [&] {
        const int token = ops.Pop();
        write(token, code(token), 0.0);
    };
    for (; ok && Token(i).code != TokEnd && Token(i).code != TokSeparator; ++i) {
        const int c = code(i);
        const int operand = words.operand(c);
        if (operand != TokEnd) {
            write(i, operand, tokens[i].value);
        } else if (c == TokAdd || c == TokSubtract) {
            // "+" and "-" write out everything above the nearest "(", including waiting functions
            // and powers, so 1*2+3 becomes 1 2 * 3 +.
            while (!ops.IsEmpty() && code(ops.Top()) != TokOpen)
                pop();
            push(i);
        } else if (c == TokMultiply || c == TokDivide) {
            // A minus sign's product waits for the operand that follows.
            if (!(c == TokMultiply && tokens[i].value == kSignProduct)) {
                // A sign product pops nothing, so 2^-X compiles to 2 -1 X * ^, which is 2^(-X); a
                // written "*" or "/" first writes out waiting powers, products and quotients, so
                // both are left-associative.
                while (!ops.IsEmpty() &&
                       (code(ops.Top()) == TokPower || code(ops.Top()) == TokMultiply ||
                        code(ops.Top()) == TokDivide))
                    pop();
            }
            push(i);
        } else if (c == TokClose || c == TokArgumentSeparator) {
            // Token index 0 is never a real token, so open == 0 means no "(" was found and the
            // whole stack has been written out.
            int open = 0;
            while (!ops.IsEmpty()) {
                const int t = ops.Pop();
                if (code(t) == TokOpen) {
                    open = t;
                    break;
                }
                write(t, code(t), 0.0);
            }
            if (open && c == TokArgumentSeparator) {
                // The "(" goes back on the stack so that the next argument is compiled inside the
                // same bracket.
                push(open);
            } else if (open && !ops.IsEmpty()) {
                // The function whose arguments this closes.
                const int before = code(ops.Top());
                // Any code other than an operator or "(" waiting under the bracket is a function,
                // which is written after its arguments.
                if (before != TokMultiply && before != TokDivide && before != TokAdd &&
                    before != TokSubtract && before != TokPower && before != TokOpen)
                    pop();
            }
        } else {
            // "^" pops nothing when it is pushed, so 2^3^2 compiles to 2 3 2 ^ ^, which is
            // 2^(3^2).
            push(i); // functions, "(", "^", relations and marks
        }
    }
    while (ok && !ops.IsEmpty()) {
        const int t = ops.Pop();
        // A "(" that was never closed is dropped, so 1+(2 compiles as 1+2.
        if (code(t) != TokOpen)
            write(t, code(t), 0.0);
    }
    return ok;
}

const QvFunctionToken& QvExpression::Token(int i) const {
    static const QvFunctionToken end;
    // Index 0 and anything past entry 99 read as a default token, which loops treat as the end of
    // the list.
    return i >= 1 && i < kTokens ? tokens[i] : end;
}

void QvExpression::ClearProgram() {
    for (QvFunctionToken& entry : program)
        entry = {};
    for (int& s : m_source)
        s = 0;
}

void QvExpression::TakeTokens(const QvExpression& from, int first, int end) {
    ClearProgram();
    m_error = QvExpressionError::None;
    m_errorAt = -1;
    unreadWord.clear();
    int n = 1;
    // Token i goes to entry i - first + 1; for example, first 5 and end 9 copy tokens 5 to 8 into
    // entries 1 to 4, and entries 5 to 99 are emptied.
    for (int i = std::max(first, 1); i < std::min(end, int(kTokens)); ++i, ++n) {
        tokens[n] = from.tokens[i];
        m_from[n] = from.m_from[i];
        m_length[n] = from.m_length[i];
    }
    for (; n < kTokens; ++n) {
        tokens[n] = {};
        m_from[n] = -1;
        m_length[n] = 0;
    }
}

bool QvExpression::InsertToken(int position, int code) {
    // The refusal happens before any shifting, so the last token is never pushed off the end.
    if (position < 1 || position >= kTokens || tokens[kTokens - 1].code != TokEnd)
        return false;
    for (int i = kTokens - 1; i > position; --i) {
        tokens[i] = tokens[i - 1];
        m_from[i] = m_from[i - 1];
        m_length[i] = m_length[i - 1];
    }
    tokens[position].code = code;
    m_from[position] = -1;
    m_length[position] = 0;
    return true;
}

template <class OnStep>
std::pair<double, double> QvExpression::Run(double t, int angleMode, bool twoParts,
                                            OnStep onStep) const {
    const double k = QvAngleFactor(angleMode);
    // Every entry pushes at most one value, so the program's size bounds
    // the stack.
    double stack[kProgram];
    int n = 0;
    auto push = [&](double v) {
        // A push past kProgram is dropped and a pop from an empty stack gives 0, so a malformed
        // program still returns a value without going outside the array.
        if (n < kProgram)
            stack[n++] = v;
    };
    auto pop = [&]() { return n > 0 ? stack[--n] : 0.0; };
    // Each case names its code, so that the shared rule folds to that code.
    auto binary = [&](int code) {
        // The right operand is on top: for 5 3 - the pops give b = 3 and a = 5, so the result is a
        // - b = 2.
        const double b = pop(), a = pop();
        push(QvApplyOperator(code, a, b));
    };
    auto unary = [&](int code) { push(QvApplyFunction(code, pop(), k)); };

    double first = t;
    int p = 1;
    int end = twoParts ? kSecondPart : kProgram;
    for (;;) {
        // In a two-part program the first part ends at entry 50 or at its own end, whichever comes
        // first; its top value becomes x, and whatever remains below it stays on the stack for the
        // second part.
        if (p >= end || program[p].code == TokEnd) {
            if (twoParts && end == kSecondPart) {
                first = pop(); // the stack carries on into the second part
                p = kSecondPart;
                end = kProgram;
                continue;
            }
            // A one-part program returns t beside its value, and an empty program returns (t, 0).
            return {first, pop()};
        }
        const QvFunctionToken& entry = program[p++];
        switch (entry.code) {
        case TokX:
        case TokT:
        case TokQ:
            push(t);
            break;
        case TokNumber:
            push(entry.value);
            break;
        case TokPi:
            push(kPi);
            break;
        case TokE:
            push(kE);
            break;
        case TokNormal: {
            const double v = pop();
            // kRootTwoPi normalises the standard normal density, exp(-v²/2)/√(2π).
            push(QvKeepNoValue(std::exp(-0.5 * v * v) / kRootTwoPi, v));
            break;
        }
        case TokMultiply:
            binary(TokMultiply);
            break;
        case TokDivide:
            binary(TokDivide);
            break;
        case TokAdd:
            binary(TokAdd);
            break;
        case TokSubtract:
            binary(TokSubtract);
            break;
        case TokPower:
            binary(TokPower);
            break;
        case TokSin:
            unary(TokSin);
            break;
        case TokCos:
            unary(TokCos);
            break;
        case TokTan:
            unary(TokTan);
            break;
        case TokAsin:
            unary(TokAsin);
            break;
        case TokAcos:
            unary(TokAcos);
            break;
        case TokAtan:
            unary(TokAtan);
            break;
        case TokAbs:
            unary(TokAbs);
            break;
        case TokGint: {
            const double v = QvApplyFunction(TokGint, pop(), k);
            onStep(v);
            push(v);
            break;
        }
        case TokLn:
            unary(TokLn);
            break;
        case TokLog:
            unary(TokLog);
            break;
        case TokSqrt:
            unary(TokSqrt);
            break;
        case TokCosh:
            unary(TokCosh);
            break;
        case TokSinh:
            unary(TokSinh);
            break;
        case TokTanh:
            unary(TokTanh);
            break;
        case TokSec:
            unary(TokSec);
            break;
        case TokCosec:
            unary(TokCosec);
            break;
        case TokCot:
            unary(TokCot);
            break;
        case TokExp:
            unary(TokExp);
            break;
        // Codes with no case here, such as relations or marks, leave the stack as it is.
        default:
            break;
        }
    }
}

std::pair<double, double> QvExpression::Evaluate(double t, int angleMode, bool twoParts) const {
    return Run(t, angleMode, twoParts, [](double) {});
}

bool QvExpression::CanStep() const {
    // The scan covers every entry of the array, not only the entries before the program's end.
    for (const QvFunctionToken& entry : program)
        if (entry.code == TokGint)
            return true;
    return false;
}

int QvExpression::StepValues(double t, int angleMode, bool twoParts, double* steps) const {
    int n = 0;
    Run(t, angleMode, twoParts, [&](double v) {
        // GINT values after the first kProgram are not recorded, and the count returned stops
        // there.
        if (n < kProgram)
            steps[n++] = v;
    });
    return n;
}
