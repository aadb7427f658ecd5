#pragma once
// One cell of a statistics column, an entry of its ascending table and of
// its frequency or class table, and its mode record.
#include "graphs/function_token.h"
#include "text/number_text.h"

#include <QString>

// The value of a cell that holds no number.  Every emptiness test compares
// with it exactly; it is what QvTextToNumber answers for a text that is no
// number, which is how a typed label is told from a typed value.
inline constexpr double QvStatEmpty = QvNoNumber;

struct QvStatCell {
    double value = QvStatEmpty;
    // How many observations the value stands for; 0 in an empty cell.
    int count = 0;
    // A label, the upper bound of a class, or empty.
    QString text;
};

// A cell that holds nothing: what a row past a column's kept ones reads as.
inline bool QvIsEmptyCell(const QvStatCell& c) {
    return c.value == QvStatEmpty && c.count == 0 && c.text.isEmpty();
}

// An entry of the ascending table: a cell and the row it was copied from.
struct QvStatSortCell : QvStatCell {
    int row = 0;
};

// An entry of the frequency or class table: a distinct value or a lower
// class bound, the observations it holds and the upper bound as text.  Its
// count sums cells' counts, so it is wider than theirs: 500 cells of
// 2^31 - 1 each still count in full.
struct QvStatClass {
    double value = QvStatEmpty;
    long long count = 0;
    QString text;
};

struct QvStatMode {
    int modeCount = 0; // 0 no mode, 1 one, 2 two
    double firstMode = 0.0;
    double secondMode = 0.0;
};
