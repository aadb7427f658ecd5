#pragma once
// A column formula of a statistics data set, such as 2*A+1, SORT(B) or
// PREDICTY(@,A,B): its text turned into tokens and a postfix program by the
// expression core it owns, with the formula language's own words (column
// letters, the row number, the statistics functions), and the program run
// for one row at a time.
//
// A caller makes one formula for one fill of a column, compiles it once and
// evaluates rows 0 to 499 in ascending order: the functions that work on a
// whole column (sorting, ranking, tables, fits) do that work at row 0 and
// hand out one row per later call.
//
// Everything has a fixed size and stays within it: the token list holds 99
// tokens and the program 100 entries.  A text that does not fit gets no
// program at all, never a shortened one, and Compile says so.
#include "graphs/expression.h"
#include "graphs/function_token.h"
#include "platform/object.h"
#include "statistics/stat_cell.h"
#include "statistics/stat_column.h"
#include "statistics/stat_rows.h"
#include "text/stacks.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QvStatData;
class QvStatFit;
struct QvStatSummary;

// The codes of the column formulas where they go beyond the shared ones.
// Columns A to Z have codes of their own (QvStatFormula::ColumnCode).
enum QvStatTokenCode : int32_t {
    StatTokStop = 104,    // ";" ends the formula, unless it is the list separator
    StatTokGreater = 105, // ">", a relation without effect
    StatTokSeparator = TokArgumentSeparator, // the list separator between arguments
    // The functions, in code order.
    StatFisher = 200,
    StatNormP,
    StatZScore,
    StatInc,
    StatRand,
    StatNormQ,
    StatNormPdf,
    StatRandBetween,
    StatStandardize,
    StatMpa,
    StatSortCol,
    StatSortColD,
    StatDeviation,
    StatFreqTable,
    StatRandNormal,
    StatRound,
    StatSort,
    StatSortD,
    StatRankA,
    StatRankD,
    StatPercentile,
    StatStanine,
    StatDecile,
    StatCumFreqTable,
    StatGroupN,
    StatGroupW,
    StatGroupE,
    StatRandBinomial,
    StatRandHypergeometric,
    StatRandGeometric,
    StatRandBernoulli,
    StatRandNegBinomial,
    StatPredictX,
    StatPredictY,
    StatResidualX,
    StatResidualY,
    StatTokMissing = 236, // a missing argument, marked by Compile
    StatSeasonalise = 237,
    StatTokRow = 238, // "@" or "ROW": the row number
    StatBiDataGen = 239,
    StatFibonacci,
    StatTribonacci,
    StatTriangular,
    StatTsdGen,
};

// The value a missing argument stands for.
inline constexpr double QvStatMissingValue = 1000000000001.4;
// A result that asks the caller to fill the column again from row 0.
inline constexpr double QvStatRestartValue = 1000000000001.3;

// The expression core is a private base: a formula owns one, and its token
// list, program and unread word keep their names here.
class QvStatFormula : public CObject, private QvExpression {
public:
    static constexpr int kTokens = QvExpression::kTokens;   // entries 1 to 99
    static constexpr int kProgram = QvExpression::kProgram; // entries 1 to 100
    // What Compile answers.
    static constexpr int kRead = 0; // the text was read whole
    static constexpr int kUnread =
        1; // unreadWord was not understood; the program is what came before
    static constexpr int kTooLong = 2; // the text does not fit: no program

    QvStatFormula();
    ~QvStatFormula() override;
    QvStatFormula(const QvStatFormula&) = delete;
    QvStatFormula& operator=(const QvStatFormula&) = delete;

    // No program; angles in degrees.
    void Reset();
    // Stores the text; it does not compile.
    void SetText(QString text);
    const QString& GetText() const { return m_text; }

    // The code of a word, letter or operator of the language (any case); 0
    // for anything else.
    static int ClassifyToken(QString word);
    // Every word of the language, in capitals: the functions and ROW, not
    // the column letters or signs.
    static QStringList FormulaWords();
    // Tokenises the text, marks missing arguments and writes the program.
    // kTooLong, with no program, when the text does not fit; kUnread, with
    // the first word that could not be read in unreadWord, when the text
    // holds an unknown word, a relation, an operand too many or too few, or
    // anything after ";".
    int Compile();
    // Compile for a text a drawing holds, which may have been made where
    // the decimal mark is the other one: where it does not read whole under
    // the user's mark but does under the other, it is compiled under that
    // one, which decimalPoint and listSeparator then hold.  Otherwise as
    // Compile under the user's mark, unreadWord and all.
    int CompileStored();

    // The cell that the formula gives at row 0 to 499 of `data` for column
    // `target` (0 to 25).  Whole-column functions may write into `data`.
    // Allocates nothing after row 0.
    QvStatCell Evaluate(QvStatData* data, int row, int target);

    // ---- The steps of Compile ----
    // Fills the token list from the text; false when the text holds more
    // tokens than fit.  The list ends at the first word that is not read.
    bool Tokenize();
    // Marks the missing arguments of GROUPN, the fitted values and
    // residuals and SEASONALISE; false when the marks do not fit.
    bool InsertArgumentMarks();
    // The function word at p with m arguments: PREDICTY(@) becomes
    // PREDICTY(@,236,236).  Each argument is taken to be one token.
    bool MarkMissingArguments(int p, int m);
    // Moves entries position to 98 one place up and puts `code` at
    // position.  Refused, changing nothing, when entry 99 is in use.
    using QvExpression::InsertToken;

    // The column (0 to 25, 26 for the row numbers) that a code reads; -1
    // for every other code.
    static int ColumnOf(int code);
    // The code of column 0 to 25.
    static int ColumnCode(int column);
    // How many arguments a function word takes; 0 for anything else.
    static int ArgumentCount(int code);
    // The column (0 to 26) written as argument `argument` (from 0) of the
    // first `function` of the compiled program; -1 when that argument is
    // no column letter or the program has no such function.
    int ArgumentColumn(int function, int argument) const;

    // A class table the fill could not make, its values needing more
    // classes than a column holds, or GROUPW given a width that is no
    // number above 0: GROUPN or GROUPW, the column it groups and the
    // classes wanted, or the width given (the empty value for an empty
    // cell).  No function while every table was made.
    struct ClassRefusal {
        int function = 0;
        int column = -1;
        QvStatColumn::ClassSpan span;
        bool noWidth = false;
    };
    ClassRefusal classRefusal;

    // Carried from row to row by the sequence and random functions.
    double state[3] = {};
    int angleUnit = 0; // 0 degrees, 1 radians, 2 grads
    // From the equation settings when the formula is made.
    char decimalPoint;
    char listSeparator;
    using QvExpression::program;
    using QvExpression::tokens;
    // What Compile could not read; empty when it read the text whole.
    using QvExpression::unreadWord;
    // What stopped Compile, and the character where it stopped.
    using QvExpression::Error;
    using QvExpression::ErrorPosition;

private:
    // The row being evaluated.
    struct Run {
        QvStatData* data;
        int row;
        int target;
        int emptyReads; // cells read in this row that were empty
        // A value the generator being run works its rows out from has none.
        bool noValue = false;
    };
    // A value popped from the stack and where it came from: a column (0 to
    // 26), a missing argument (StatTokMissing) or a computed value (-1).
    struct Arg {
        double value;
        int code;
    };

    Arg Pop();
    void Push(double value, int code = -1);
    void Push(double value, const QString& text);
    // A column argument that was an empty cell leaves the result alone: the
    // functions that hand out a table or a reordering fill rows whatever
    // the argument holds in that row.
    static void Forget(Run& run, const Arg& column);
    // The work column of the function being run; `second` for a second one.
    QvStatColumn& Work(int second = 0);
    QvStatFit& Fit(QvStatData* data);

    void RunStatistics(int code, Run& run);
    void RunSorting(int code, Run& run);
    void RunTables(int code, Run& run);
    void RunFits(int code, Run& run);
    // The sequence and random functions.  Each takes its arguments from
    // the stack and pushes the cell of the row, or an empty cell for a row
    // at or past its count or for arguments out of its range.  The random
    // ones draw with CrtRand, in the same order and number as they always
    // have, so that a seeded fill gives the same column every time; a
    // function that is no generator takes its arguments and gives an empty
    // cell.  A count without a value fills no row; any other argument
    // without one leaves the rows it fills without one, with the same draws.
    void RunGenerator(int code, Run& run);
    // INC, TRIANGULAR, FIBONACCI and TRIBONACCI.  The last two carry the
    // terms before the row in `state`, so rows come in ascending order from
    // 0; a term too large to show is an empty cell.
    void RunSequence(int code, const Run& run);
    // RAND and RANDBETWEEN: one draw in every row, also past the count.
    void RunUniform(int code, int row);
    // RANDBERNOULLI, RANDBINOMIAL and RANDHYPERGEOMETRIC: the successes
    // among a number of draws (one for Bernoulli; the hypergeometric draws
    // without replacement).  Rows without a value draw nothing.
    void RunSuccessCount(int code, int row);
    // RANDGEOMETRIC and RANDNEGBINOMIAL: the draws it takes until the first,
    // or the r-th, success.  Rows without a value draw nothing.
    void RunWaitingTime(int code, int row);
    // RANDNORMAL: n values with exactly the mean and standard deviation
    // asked for, before they are rounded to hundredths; it draws six times
    // in every row.
    void RunRandNormal(Run& run);
    // BIDATAGEN and TSDGEN: their data is made at row 0 into work columns.
    void RunDataGenerator(int code, Run& run);

    // The formula language's words for the expression core.
    static const Words& LanguageWords();
    // The token from `token` on that was read from the text, a mark
    // standing where the tokens after it were read; 0 when there is none.
    int ReadToken(int token) const;
    // The text that token was read from; the whole text, trimmed, when
    // there is none.
    QString TokenText(int token) const;
    // Records what stopped Compile at the text of a token, or at the whole
    // text from its first character that is no space.
    void FailAt(QvExpressionError error, int token);
    // kRead, or kUnread with unreadWord set, for the program just written.
    int CheckProgram();
    // Gives each function that needs work columns its own.
    void MakeWorkColumns();

    QString m_text;
    // The first of each entry's work columns in m_work; -1 for none.
    int m_workOf[kProgram] = {};
    std::vector<std::unique_ptr<QvStatColumn>> m_work;
    int m_entry = 0; // the program entry being run
    // The statistics of a column (0 to 26) as the fill found them at row 0,
    // which every later row reads: a fill that writes a column it reads
    // (ZSCORE(A) into A) reads the column it started from.
    const QvStatSummary& StatsOf(const Run& run, int column);
    std::array<const QvStatSummary*, 27> m_stats{};
    const QvStatData* m_statsOf = nullptr;
    // The ascending table of each lettered column that the sorting and
    // ranking functions make at row 0 and walk, and SORT reorders.
    std::array<QvStatRows<QvStatSortCell>, 26> m_ascending;
    // Filled entries of the sorted table that SORTCOLD and SORTD walk.
    int m_filled = 0;
    std::unique_ptr<QvStatFit> m_fit;
    QvValueStack m_stack;
};
