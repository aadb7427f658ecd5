// The column formula language: its own words and characters, the marks of
// missing arguments, and the checks of the program the expression core
// compiles.
#include "statistics/stat_formula.h"

#include "graphs/function_rules.h"
#include "settings/settings.h"
#include "statistics/stat_column.h"
#include "statistics/stat_fit.h"
#include "text/equation_options.h"

#include <QLatin1StringView>

namespace {

// The codes of columns A to Z.
constexpr int kColumnCodes[26] = {40, 41, 42, 43, 29, 44, 45, 46, 47, 48, 49, 50, 51,
                                  52, 53, 54, 60, 32, 55, 30, 56, 57, 58, 1,  31, 59};

// One spelling the formula language accepts and the token code it reads as. Several spellings can
// share a code, such as SQRT and SR, or RANK and RANKD.
struct WordCode {
    QLatin1StringView text;
    int code;
};

// ClassifyToken compares a capitalised word with each entry's whole text, so the order of entries
// does not affect which code a word gets. FormulaWords does keep this order, leaving out the
// entries that are signs or "@".
constexpr WordCode kWords[] = {
    {QLatin1StringView("*"), TokMultiply},
    {QLatin1StringView("/"), TokDivide},
    {QLatin1StringView("+"), TokAdd},
    {QLatin1StringView("-"), TokSubtract},
    {QLatin1StringView("^"), TokPower},
    {QLatin1StringView("("), TokOpen},
    {QLatin1StringView(")"), TokClose},
    {QLatin1StringView("="), TokEquals},
    {QLatin1StringView("<"), TokLess},
    {QLatin1StringView(";"), StatTokStop},
    {QLatin1StringView(">"), StatTokGreater},
    {QLatin1StringView("@"), StatTokRow},
    {QLatin1StringView("SIN"), TokSin},
    {QLatin1StringView("COS"), TokCos},
    {QLatin1StringView("TAN"), TokTan},
    {QLatin1StringView("ASIN"), TokAsin},
    {QLatin1StringView("ACOS"), TokAcos},
    {QLatin1StringView("ATAN"), TokAtan},
    {QLatin1StringView("ABS"), TokAbs},
    {QLatin1StringView("GINT"), TokGint},
    {QLatin1StringView("LN"), TokLn},
    {QLatin1StringView("LOG"), TokLog},
    {QLatin1StringView("SQRT"), TokSqrt},
    {QLatin1StringView("SR"), TokSqrt},
    {QLatin1StringView("COSH"), TokCosh},
    {QLatin1StringView("SINH"), TokSinh},
    {QLatin1StringView("TANH"), TokTanh},
    {QLatin1StringView("SEC"), TokSec},
    {QLatin1StringView("COSEC"), TokCosec},
    {QLatin1StringView("COT"), TokCot},
    {QLatin1StringView("EXP"), TokExp},
    {QLatin1StringView("ROW"), StatTokRow},
    {QLatin1StringView("FISHER"), StatFisher},
    {QLatin1StringView("NORMAL"), StatNormP},
    {QLatin1StringView("NORMP"), StatNormP},
    {QLatin1StringView("ZSCORE"), StatZScore},
    {QLatin1StringView("INC"), StatInc},
    {QLatin1StringView("RAND"), StatRand},
    {QLatin1StringView("NORMQ"), StatNormQ},
    {QLatin1StringView("NORMPDF"), StatNormPdf},
    {QLatin1StringView("RANDBETWEEN"), StatRandBetween},
    {QLatin1StringView("STANDARDIZE"), StatStandardize},
    {QLatin1StringView("STANDARDISE"), StatStandardize},
    {QLatin1StringView("MPA"), StatMpa},
    {QLatin1StringView("SORTCOL"), StatSortCol},
    {QLatin1StringView("SORTCOLA"), StatSortCol},
    {QLatin1StringView("SORTCOLD"), StatSortColD},
    {QLatin1StringView("DEVIATION"), StatDeviation},
    {QLatin1StringView("FREQTABLE"), StatFreqTable},
    {QLatin1StringView("RANDNORMAL"), StatRandNormal},
    {QLatin1StringView("ROUND"), StatRound},
    {QLatin1StringView("SORT"), StatSort},
    {QLatin1StringView("SORTA"), StatSort},
    {QLatin1StringView("SORTD"), StatSortD},
    {QLatin1StringView("RANKA"), StatRankA},
    {QLatin1StringView("RANK"), StatRankD},
    {QLatin1StringView("RANKD"), StatRankD},
    {QLatin1StringView("PERCENTILE"), StatPercentile},
    {QLatin1StringView("STANINE"), StatStanine},
    {QLatin1StringView("DECILE"), StatDecile},
    {QLatin1StringView("CUMFREQTABLE"), StatCumFreqTable},
    {QLatin1StringView("GROUP"), StatGroupN},
    {QLatin1StringView("GROUPN"), StatGroupN},
    {QLatin1StringView("GROUPW"), StatGroupW},
    {QLatin1StringView("GROUPE"), StatGroupE},
    {QLatin1StringView("RANDBINOMIAL"), StatRandBinomial},
    {QLatin1StringView("RANDHYPERGEOMETRIC"), StatRandHypergeometric},
    {QLatin1StringView("RANDGEOMETRIC"), StatRandGeometric},
    {QLatin1StringView("RANDBERNOULLI"), StatRandBernoulli},
    {QLatin1StringView("RANDNEGBINOMIAL"), StatRandNegBinomial},
    {QLatin1StringView("PREDICTX"), StatPredictX},
    {QLatin1StringView("PREDICTY"), StatPredictY},
    {QLatin1StringView("PREDICT"), StatPredictY},
    {QLatin1StringView("RESIDUALX"), StatResidualX},
    {QLatin1StringView("RESIDUALY"), StatResidualY},
    {QLatin1StringView("RESIDUAL"), StatResidualY},
    {QLatin1StringView("SEASONALISE"), StatSeasonalise},
    {QLatin1StringView("BIDATAGEN"), StatBiDataGen},
    {QLatin1StringView("FIBONACCI"), StatFibonacci},
    {QLatin1StringView("TRIBONACCI"), StatTribonacci},
    {QLatin1StringView("TRIANGULAR"), StatTriangular},
    {QLatin1StringView("TSDGEN"), StatTsdGen},
};

// The tokeniser's class for one character. Capitals, "@" and pi return at once as Name, before the
// separator check, so none of them can ever act as a separator. Digits and the decimal point are
// Digit. Any character not listed stays Word.
int ClassOf(char16_t c, char16_t point, char16_t separator) {
    if ((c >= u'A' && c <= u'Z') || c == u'@' || c == QvExpression::kSymbolPi)
        return QvExpression::Name;
    int cls = QvExpression::Word; // an unknown character joins a word
    if ((c >= u'0' && c <= u'9') || c == point)
        cls = QvExpression::Digit;
    switch (c) {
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
        cls = QvExpression::Operator;
        break;
    case u'-':
        cls = QvExpression::Minus;
        break;
    case u'(':
        cls = QvExpression::Open;
        break;
    case u')':
        cls = QvExpression::Close;
        break;
    case QvExpression::kEndChar:
        cls = QvExpression::Edge;
        break;
    default:
        break;
    }
    // The separator check comes last, so it overrides the switch. For example, when the separator
    // is ";", that character reads as Separator rather than the Operator that the switch gave it.
    if (c == separator)
        cls = QvExpression::Separator;
    return cls;
}

// Operands leave one value and take none: a number, pi, the row number, or any column letter
// (ColumnOf covers the last two).
bool IsOperand(int code) {
    return code == TokNumber || code == TokPi || code == StatTokRow ||
           QvStatFormula::ColumnOf(code) >= 0;
}

int OperandCode(int code) {
    return IsOperand(code) ? code : TokEnd;
}

// The row number is a value: a minus after it subtracts.
bool IsValueWord(int code) {
    return code == StatTokRow;
}

// CheckProgram refuses any program entry with one of these codes, so a relation never reaches
// Evaluate.
bool IsRelation(int code) {
    return code == TokEquals || (code >= TokGreaterEqual && code <= TokLessEqual) ||
           code == StatTokGreater;
}

// Whether a function needs columns of its own for its whole-column work,
// and how many.
int WorkColumnsOf(int code) {
    // MakeWorkColumns gives each program entry with one of these codes this many new columns.
    // Work(0) and Work(1) reach them while that entry runs.
    switch (code) {
    case StatRankA:
    case StatRankD:
    case StatPredictX:
    case StatPredictY:
    case StatResidualX:
    case StatResidualY:
    case StatSeasonalise:
    case StatTsdGen:
        return 1;
    case StatBiDataGen:
        return 2; // x and y
    default:
        return 0;
    }
}

} // namespace

// A function-local static constexpr, so every formula shares one table. The lambda adapts the
// static ClassifyToken to the Words member.
const QvExpression::Words& QvStatFormula::LanguageWords() {
    // Every letter is a column of its own, and letters together a word.
    static constexpr Words words{
        ClassOf, [](const QString& word) { return ClassifyToken(word); }, IsValueWord, OperandCode,
        false, // AB is a word
        false, // a minus refuses what cannot follow it
    };
    return words;
}

QvStatFormula::QvStatFormula() {
    // The separator follows the decimal point; the typesetting options'
    // own separator can be switched off, this one cannot.
    decimalPoint = TheSettings().m_EquationDefaults.DecimalPoint.GetValue();
    // The separator is worked out from the decimal point each time a formula is made.
    // CompileStored may later swap both.
    listSeparator = QvSeparatorFor(decimalPoint);
    // Leaves the formula with no program and angles in degrees.
    Reset();
}

QvStatFormula::~QvStatFormula() = default;

// Clears only the program and the angle unit. The text, state, the work columns and the fit object
// are left as they were.
void QvStatFormula::Reset() {
    ClearProgram();
    angleUnit = 0;
}

// The program still belongs to the previous text until Compile runs again.
void QvStatFormula::SetText(QString text) {
    m_text = std::move(text);
}

// A linear search over the 26 column codes. The row number reads as column 26, one past Z, which
// Evaluate reads from data like any other column.
int QvStatFormula::ColumnOf(int code) {
    if (code == StatTokRow)
        return 26;
    for (int i = 0; i < 26; ++i)
        if (kColumnCodes[i] == code)
            return i;
    return -1;
}

// Gives TokEnd outside 0 to 25, so callers can tell a bad column from a real code.
int QvStatFormula::ColumnCode(int column) {
    return column >= 0 && column < 26 ? kColumnCodes[column] : TokEnd;
}

// Counts only the statistics function words. The shared operators and functions answer 0 here, so
// callers test QvIsOperator and QvIsFunction first. CheckProgram and ArgumentColumn use this count
// as the number of stack values the entry consumes.
int QvStatFormula::ArgumentCount(int code) {
    switch (code) {
    case StatFisher:
    case StatNormP:
    case StatZScore:
    case StatRand:
    case StatNormQ:
    case StatNormPdf:
    case StatSortCol:
    case StatSortColD:
    case StatDeviation:
    case StatFreqTable:
    case StatSort:
    case StatSortD:
    case StatRankA:
    case StatRankD:
    case StatPercentile:
    case StatStanine:
    case StatDecile:
    case StatCumFreqTable:
    case StatGroupE:
    case StatTriangular:
        return 1;
    case StatMpa:
    case StatRound:
    case StatGroupN:
    case StatGroupW:
    case StatRandGeometric:
    case StatRandBernoulli:
    case StatSeasonalise:
        return 2;
    case StatInc:
    case StatRandBetween:
    case StatStandardize:
    case StatRandNormal:
    case StatRandBinomial:
    case StatRandNegBinomial:
    case StatPredictX:
    case StatPredictY:
    case StatResidualX:
    case StatResidualY:
    case StatFibonacci:
        return 3;
    case StatRandHypergeometric:
    case StatTribonacci:
        return 4;
    case StatBiDataGen:
    case StatTsdGen:
        return 9;
    default:
        return 0;
    }
}

// Replays the program, tracking for each stack slot only where its value came from. For SORT(B), B
// pushes 1 and SORT then finds stack [1], so argument 0 gives 1. In 2*A+1, A pushes 0, but the
// operator replaces both of its operands with -1.
int QvStatFormula::ArgumentColumn(int function, int argument) const {
    // The program run on what each entry leaves: the column it names, or
    // -1 for a value worked out.
    std::vector<int> stack;
    for (int i = 1; i < kProgram && program[i].code != TokEnd; ++i) {
        const int code = program[i].code;
        int takes = 0;
        if (QvIsOperator(code))
            takes = 2;
        else if (QvIsFunction(code))
            takes = 1;
        else
            takes = ArgumentCount(code);
        // A program that takes more values than it has cannot name an argument.
        if (takes > int(stack.size()))
            return -1;
        // Only the first entry with this code is examined.
        if (code == function) {
            const int first = int(stack.size()) - takes;
            // The arguments lie in written order just below the top: for 3 arguments on a stack of
            // 5, argument 0 is slot 2.
            return argument >= 0 && argument < takes ? stack[size_t(first + argument)] : -1;
        }
        stack.resize(stack.size() - size_t(takes));
        // A function's result is a computed value, -1. An operand pushes its column: a number
        // gives -1, the row number 26, and a missing-argument mark -1.
        stack.push_back(takes == 0 ? ColumnOf(code) : -1);
    }
    return -1;
}

// Capitalises first, so the language is case-free. A single capital is always a column letter and
// is never looked up as a word. The two sign characters map to the two-character relations.
int QvStatFormula::ClassifyToken(QString word) {
    for (QChar& c : word)
        c = QChar(Upper(c.unicode()));
    if (word.size() == 1) {
        const char16_t c = word[0].unicode();
        if (c >= u'A' && c <= u'Z')
            return kColumnCodes[c - u'A'];
        if (c == 0xB3)
            return TokGreaterEqual;
        if (c == 0xA3)
            return TokLessEqual;
        if (c == kSymbolPi)
            return TokPi;
    }
    for (const WordCode& w : kWords)
        if (word == w.text)
            return w.code;
    // Unknown words get TokEnd.
    return TokEnd;
}

// The filter keeps the aliases too (SR, SORTA, GROUP, PREDICT), in table order. It skips signs and
// "@", whose first character is no letter.
QStringList QvStatFormula::FormulaWords() {
    QStringList words;
    for (const WordCode& w : kWords)
        if (w.text.size() > 1 && QChar(w.text.front()).isLetter())
            words << QString(w.text);
    return words;
}

bool QvStatFormula::Tokenize() {
    // The unsigned char cast keeps a mark above 127 from sign-extending when it is widened to
    // char16_t.
    const char16_t point = char16_t(static_cast<unsigned char>(decimalPoint));
    const char16_t separator = char16_t(static_cast<unsigned char>(listSeparator));
    // A spreadsheet's leading "=" only says that a formula follows: read as
    // a space, so that the characters keep their places for what Compile
    // reports.
    qsizetype first = 0;
    // Only the first character that is not a space can be the spreadsheet "=". A second "=" is
    // read as a relation and refused later.
    while (first < m_text.size() && m_text[first] == u' ')
        ++first;
    if (first < m_text.size() && m_text[first] == u'=') {
        // The copy changes only what is tokenised; m_text keeps its "=".
        QString text = m_text;
        text[first] = u' ';
        return QvExpression::Tokenize(text, LanguageWords(), point, separator);
    }
    return QvExpression::Tokenize(m_text, LanguageWords(), point, separator);
}

// j starts at 2, past the function word and its bracket, and k counts the arguments met so far.
// Worked trace for PREDICTY(@) with m=3: "@" counts as 1. At ")" a mark and a separator go before
// it, then another separator after the mark. At the ")" again, the last mark goes in. This gives
// (@,M,M) with M the mark and k=3.
bool QvStatFormula::MarkMissingArguments(int p, int m) {
    int j = 2, k = 0;
    while (j < kTokens - p && k < m) {
        const int code = tokens[p + j].code;
        if (code == TokClose) {
            if (!InsertToken(p + j, StatTokMissing))
                return false;
            // A mark that follows a written argument needs a separator between them. GROUPN() gets
            // none before its first mark.
            if (k >= 1 && tokens[p + j - 1].code != StatTokSeparator) {
                if (!InsertToken(p + j, StatTokSeparator))
                    return false;
                ++j;
            }
            ++k;
            if (k < m) {
                // The separator goes after the mark. The loop's ++j then lands back on the ")" for
                // the next missing argument.
                if (!InsertToken(p + j + 1, StatTokSeparator))
                    return false;
                ++j;
            }
        } else if (code == StatTokSeparator) {
            // An empty argument: GROUPN(,5).
            if (!InsertToken(p + j, StatTokMissing))
                return false;
            ++j;
            ++k;
        } else {
            // A written argument is taken to be a single token; its separator, if any, is skipped
            // with it.
            ++k;
            if (p + j + 1 < kTokens && tokens[p + j + 1].code == StatTokSeparator)
                ++j;
        }
        ++j;
    }
    return true;
}

bool QvStatFormula::InsertArgumentMarks() {
    // Marks inserted by one function shift the later tokens up. The scan then passes over the
    // marks, whose code no case matches.
    for (int i = 1; i < kTokens && tokens[i].code != TokEnd; ++i) {
        int m = 0;
        switch (tokens[i].code) {
        case StatGroupN:
        case StatSeasonalise:
            m = 2;
            break;
        case StatPredictX:
        case StatPredictY:
        case StatResidualX:
        case StatResidualY:
            m = 3;
            break;
        default:
            break;
        }
        if (m && !MarkMissingArguments(i, m)) {
            // A list too full for the marks is reported like a text too long, at the function
            // word's place in the text.
            Fail(QvExpressionError::TooLong, TokenFrom(i), QString());
            return false;
        }
    }
    return true;
}

// Worst case is three compiles. The last one reruns under the user's own marks, so that the error
// and unreadWord come from those marks rather than from the attempt with the other ones.
int QvStatFormula::CompileStored() {
    const int read = Compile();
    if (read == kRead)
        return read;
    const char point = decimalPoint, separator = listSeparator;
    // Any mark other than "," is treated as the point, so the other choice is ",".
    decimalPoint = point == ',' ? '.' : ',';
    listSeparator = QvSeparatorFor(decimalPoint);
    if (Compile() == kRead)
        return kRead;
    decimalPoint = point;
    listSeparator = separator;
    return Compile();
}

int QvStatFormula::Compile() {
    // Cleared first, so a compile that fails leaves no program and no work columns from the text
    // before.
    ClearProgram();
    m_work.clear();
    if (!Tokenize() || !InsertArgumentMarks())
        return kTooLong;
    int i = 1;
    // Compiles tokens from 1 into entries 1 to kProgram-1; i comes back at the token where
    // compiling stopped.
    if (!CompilePart(i, 1, kProgram - 1, LanguageWords())) {
        ClearProgram();
        return kTooLong;
    }
    // Made even when an error follows, because the partial program may still be run.
    MakeWorkColumns();

    if (Error() != QvExpressionError::None)
        return kUnread; // the program is what came before the word
    // A ";" with anything after it is refused at the first token after it.
    if (Token(i).code == StatTokStop && Token(i + 1).code != TokEnd) {
        FailAt(QvExpressionError::AfterEnd, i + 1);
        return kUnread;
    }
    return CheckProgram();
}

// Each value remembers, in first[depth], the token where it began, so extra values can be blamed
// on the right text. In 2*A+1, "2" and "A" fill depths 0 and 1. "*" brings the depth back to 1,
// keeping first[0]. The final "+" leaves depth 1, which reads whole.
int QvStatFormula::CheckProgram() {
    // Runs the program on depths alone: each entry takes its operands and
    // leaves one value.  Each value remembers the token it started at.
    int first[kProgram];
    int depth = 0;
    int j = 1;
    for (; j < kProgram && program[j].code != TokEnd; ++j) {
        const int c = program[j].code;
        const int token = SourceOf(j);
        int need;
        if (IsOperand(c) || c == StatTokMissing)
            need = 0;
        else if (QvIsOperator(c))
            need = 2;
        else if (QvIsFunction(c))
            need = 1;
        else
            need = ArgumentCount(c);
        // Refused here: a relation, any code that takes nothing yet is no operand or mark, and an
        // entry with fewer values below it than it needs.
        if (IsRelation(c) || (need == 0 && !IsOperand(c) && c != StatTokMissing) || depth < need) {
            FailAt(QvExpressionError::Misplaced, token);
            return kUnread;
        }
        depth -= need;
        // An operator's value starts where its left operand did.
        if (!QvIsOperator(c))
            first[depth] = token;
        ++depth;
    }
    if (depth == 1)
        return kRead;
    if (depth > 1) {
        // With "A B", depth ends at 2 and the error points at B, the first value that has nothing
        // to combine with.
        FailAt(QvExpressionError::Misplaced, first[1]);
        return kUnread;
    }
    // No program: nothing at all, or only brackets and separators.
    if (m_text.trimmed().isEmpty())
        return kRead;
    FailAt(QvExpressionError::NoValue, 0);
    return kUnread;
}

int QvStatFormula::ReadToken(int token) const {
    // Inserted marks have no place in the text (TokenFrom below 0), so the search moves forward to
    // the next token that was read. It stops at TokEnd and yields 0 for tokens below 1.
    for (int i = token; i >= 1 && i < kTokens; ++i) {
        if (TokenFrom(i) >= 0)
            return i;
        if (tokens[i].code == TokEnd)
            break;
    }
    return 0;
}

QString QvStatFormula::TokenText(int token) const {
    const int read = ReadToken(token);
    return read ? m_text.mid(TokenFrom(read), TokenLength(read)) : m_text.trimmed();
}

void QvStatFormula::FailAt(QvExpressionError error, int token) {
    const int read = ReadToken(token);
    // Without a token read from the text, the error points at the first character that is not a
    // space.
    int position = read ? TokenFrom(read) : 0;
    while (!read && position < m_text.size() && m_text[position].isSpace())
        ++position;
    Fail(error, position, TokenText(token));
}

void QvStatFormula::MakeWorkColumns() {
    // Every entry, including those past TokEnd, is reset to -1 so that Work never finds columns
    // from an earlier program. Entry 0 is skipped, as the program runs from 1. Two rankings, as in
    // RANK(A)+RANK(B), get two separate columns.
    for (int j = 0; j < kProgram; ++j) {
        m_workOf[j] = -1;
        const int n = WorkColumnsOf(program[j].code);
        if (j == 0 || n == 0)
            continue;
        m_workOf[j] = int(m_work.size());
        for (int k = 0; k < n; ++k)
            m_work.push_back(std::make_unique<QvStatColumn>());
    }
}

QvStatColumn& QvStatFormula::Work(int second) {
    // Reads m_entry, which Evaluate sets for the entry being run; this is only meaningful while an
    // entry with work columns runs.
    return *m_work[size_t(m_workOf[m_entry] + second)];
}

QvStatFit& QvStatFormula::Fit(QvStatData* data) {
    // Made once and kept across compiles and rows. Each call rebinds it to the data being filled.
    if (!m_fit)
        m_fit = std::make_unique<QvStatFit>();
    m_fit->SetData(data);
    return *m_fit;
}
