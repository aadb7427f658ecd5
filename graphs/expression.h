#pragma once
// The expression core that the function texts of the graphs and the column
// formulas of the statistics share: one tokeniser that reads a text into
// tokens, one compiler that turns the tokens into a postfix program, and
// the evaluation of a function's program.  Each language brings its own
// words (QvExpression::Words): which characters are digits, names or
// operators, which words it knows and which of them are operands.
//
// What a text holds that cannot be read is reported as an error kind and
// the character position where reading stopped; the error describes the
// last text read or compiled.
//
// Everything has a fixed size and stays within it: the token list holds 99
// tokens and the program 100 entries.  Nothing here allocates except the
// words gathered while reading.
#include "graphs/function_token.h"

#include <QString>

#include <cstdint>
#include <numbers>
#include <utility>

// What stopped the reading or the compiling of a text.
enum class QvExpressionError : uint8_t {
    None,
    UnknownWord, // a word or character the language does not know
    Minus,       // a minus with nothing to subtract from or to sign, or a second minus
    Misplaced,   // a relation, an operator or function short of operands, an operand too many
    AfterEnd,    // anything after the ";" that ends a column formula
    NoValue,     // nothing but brackets and separators
    TooLong,     // more tokens or program entries than fit
};

class QvExpression {
public:
    static constexpr int kTokens = 100;  // entries 1 to 99; entry 0 is not used
    static constexpr int kProgram = 101; // entries 1 to 100; entry 0 is not used
    // Where the second part of a two-part function's program starts.
    static constexpr int kSecondPart = 50;
    // The value of the "*" token that follows the -1 of a minus sign: that
    // product binds to the operand after it, so 2^-X is 2^(-X).
    static constexpr double kSignProduct = 1.0;
    // Pi wherever an expression meets it, to the double's precision: ten
    // digits would put every value worked out from it off from its tenth.
    static constexpr double kPi = std::numbers::pi;
    // What the tokeniser reads at the end of the text and for a zero.
    static constexpr char16_t kEndChar = 0x01;
    // The Symbol font's pi.
    static constexpr char16_t kSymbolPi = 0xCD;

    // The classes a language sorts the characters of a text into.
    enum CharClass {
        Digit = 1, // a digit or the decimal point
        Operator,  // a character of an operator or relation
        Name,      // a letter that is a word of its own (a variable, a column)
        Word,      // a character that only makes words with others
        Edge,      // before the first character and at the end
        Open,
        Close,
        Minus,
        Separator, // the list separator between a function's arguments
    };

    // A language's own words and how its characters join into them.
    struct Words {
        // The class of an upper-case character, given the decimal point and
        // the list separator.
        int (*classOf)(char16_t c, char16_t point, char16_t separator);
        // The code of a word; TokEnd for a word the language does not know.
        int (*codeOf)(const QString& word);
        // Whether a minus after the word with this code subtracts from it
        // (P-2, ROW-1); after any other word it signs the word's argument
        // (SIN-X).
        bool (*isValue)(int code);
        // The code an operand token is written into the program as; TokEnd
        // for a token that is no operand.
        int (*operand)(int code);
        // Two names side by side multiply (XX is X*X) and a letter straight
        // after a name makes a word with it (TAN).  Otherwise two names
        // straight after each other make a word (SORT).
        bool productOfNames;
        // A character that cannot follow a minus is skipped and a second
        // minus ends the text.  Otherwise the first is an error and the
        // second minus a sign.
        bool skipAfterMinus;
    };

    QvExpression();

    // a to z as A to Z; every other character as it is.
    static char16_t Upper(char16_t c) {
        return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    }

    // Fills the token list from entry 1 on, each token with the place in
    // the text it was read from.  Spaces part words and are otherwise
    // skipped.  The list ends at the first word the language does not know
    // (UnknownWord).  False, with the first 99 tokens, when the text holds
    // more tokens than fit (TooLong).
    bool Tokenize(const QString& text, const Words& words, char16_t point, char16_t separator);
    // Compiles tokens from index i on into program entries j to last, up to
    // the end of the list or a ";".  Operators go by precedence, "^" and
    // functions after their operands, a list separator keeps its bracket
    // open, and an unclosed "(" keeps the operators before it (1+(2 is
    // 1+2).  False, with TooLong, when the entries do not fit; i is left at
    // the token that ended the part.
    bool CompilePart(int& i, int j, int last, const Words& words);
    // The program with X, T and Q standing for t: (t, value), or for a
    // program of two parts (x(t), y(t)), the second part starting at
    // kSecondPart with what the first left on the stack.  angleMode as
    // QvAngleFactor takes it.  Allocates nothing.
    std::pair<double, double> Evaluate(double t, int angleMode, bool twoParts) const;
    // Whether the program holds a GINT: the only entry whose value steps.
    // Elsewhere the value moves with t without a jump, or has none.
    bool CanStep() const;
    // The integers the GINTs give on the way to the value at t, in the
    // order they are met, into `steps` (room for kProgram); how many.
    // Between two values of t where they are the same the value has no
    // step, while each GINT's argument runs one way between them.
    int StepValues(double t, int angleMode, bool twoParts, double* steps) const;

    // The token at index i; the end beyond the list.
    const QvFunctionToken& Token(int i) const;
    bool HasProgram() const { return program[1].code != TokEnd; }
    // Empties the program.
    void ClearProgram();
    // Copies tokens first to end - 1 of another list, with the places they
    // were read from, into entries 1 on, and empties the program.
    void TakeTokens(const QvExpression& from, int first, int end);
    // Moves tokens position to 98 one place up and puts `code` at position,
    // a mark read from nowhere in the text.  Refused, changing nothing,
    // when entry 99 is in use.
    bool InsertToken(int position, int code);

    // Where token i starts in the text and how many characters it covers;
    // -1 and 0 for a mark or an empty entry.
    int TokenFrom(int i) const { return m_from[i]; }
    int TokenLength(int i) const { return m_length[i]; }
    // The token that program entry j was compiled from.
    int SourceOf(int j) const { return m_source[j]; }

    QvExpressionError Error() const { return m_error; }
    // The index of the character where reading stopped; -1 without error.
    // An unknown run of operators stops at its first character that cannot
    // stand there ("2*+X" at the "+").
    int ErrorPosition() const { return m_errorAt; }
    // Records what stopped the reading, at character `position`, with the
    // text it could not read.
    void Fail(QvExpressionError error, int position, QString word);

    QvFunctionToken program[kProgram];
    QvFunctionToken tokens[kTokens];
    // What the reading could not read; empty without an error, and for
    // too long a text.
    QString unreadWord;

private:
    // Evaluate, telling `onStep` what each GINT gives.
    template <class OnStep>
    std::pair<double, double> Run(double t, int angleMode, bool twoParts, OnStep onStep) const;

    int m_from[kTokens];
    int m_length[kTokens];
    int m_source[kProgram];
    QvExpressionError m_error = QvExpressionError::None;
    int m_errorAt = -1;

    class Writer;
};
