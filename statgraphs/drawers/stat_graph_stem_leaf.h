#pragma once
// The stem and leaf plot: the first data column as stems and one-digit (or
// two-digit) leaves, or back to back with a second column, the first's
// leaves growing to the left of the stems and the second's to the right.
//
// The values are the columns' finite cells, in row order or, with sorting
// on, ascending.  Their range picks the stem unit (ChooseStemUnit); without
// values, or with a range no unit covers, only the title is drawn.  With
// rounding on and a unit of 10 or less the values, and the range's ends,
// are rounded to the leaf digit first.  The stems run from the lowest
// value's to the highest's, at most MaxStems of them, the highest at the
// top under the title; a split unit gives each stem a low and a high half,
// marked with the options' texts.  A leaf is a value's digit at the unit's
// leaf power, or two digits for units of 50 and 100, with commas between
// two-digit leaves of one stem.  The leaves of a stem read outward from it;
// sorted, the values below zero come nearest zero first, so their rows read
// outward too.  The plot is centred across the frame, stems and leaves in
// the scale font, everything on a transparent background.
//
// A cell with a count of c stands for c observations and gives c leaves,
// none for a count of 0.  A row's leaves stop where the next would leave
// the frame (back to back, where it would take room the other side needs),
// so that no count draws more than the frame can show; such a row ends in
// a mark with the number of leaves left off, "(+12)", room for which it
// keeps from its leaves, all of them if need be.  A row too short even for
// that mark alone says "+12", or "+"; one too short for "+" writes the
// leaves that fit.
#include "statgraphs/stat_graph.h"

#include <QString>

#include <array>

// The stem unit chosen for a range and how leaves are read off a value.
struct QvStemUnit {
    // False when the spread is too wide for any unit: only the title is drawn.
    bool valid = true;
    double unit = 1.0;
    // 1: one-digit leaves; 2: the digit at leafPower, then at secondPower.
    int leafDigits = 1;
    int leafPower = 0;
    int secondPower = 0;
    // Each stem comes in a low and a high half.
    bool split = false;
};

// The text of the stem starting at value: its digits above 10^power, with
// the decimal mark last when power is -1; "0" (or "0." and so on) when no
// digit is left.
QString QvStemText(double value, int power, char decimalMark = '.');

class QvStatGraphStemLeaf : public QvStatGraph {
public:
    // The stems the arrays hold.
    static constexpr int MaxStems = 40;
    static constexpr int DefaultStems = 15;

    // The first unit of the table not below (hi - lo) / (stems + 1); a stem
    // count outside 1 to 35 reads as 15.
    static QvStemUnit ChooseStemUnit(double lo, double hi, int stems, bool allowSplit);

    // The layout of the last drawing, bottom stem first.
    int StemCount() const { return m_stemCount; }
    QString StemLabel(int i) const { return m_stemText[size_t(i)] + m_stemMark[size_t(i)]; }
    const QvStemUnit& Unit() const { return m_unit; }

    // A column's drawable values with their counts, in row order or
    // ascending.
    struct ColumnValues {
        struct Entry {
            double value;
            int count;
        };
        std::array<Entry, 500> v;
        int n = 0;
    };

protected:
    void Begin(CDC* dc) override;
    void End(CDC* dc) override;
    bool Plan() override;
    void Marks(CDC* dc) override;

private:
    // Collects the columns' values and their range; false without any.
    bool CollectValues(double& lo, double& hi);
    // The stems from lo to hi under the chosen unit, with their texts.
    void LayStems(double lo, double hi);
    // The row height and the widest stem text, in the selected font; the
    // leaf widths of a last pass are forgotten.
    void MeasureStems(CDC* dc);
    // The stem texts, centred in their column, and the rules beside them.
    void DrawStems(CDC* dc);
    // Every leaf, measured, and written when `draw`: the first column's to
    // the right of the stems, or to the left back to back, the second's to
    // the right; each side's rows no wider than its room, less what a cut
    // row keeps for its mark.
    void PlaceLeaves(CDC* dc, bool draw);
    // Room for its mark at the end of each row the last pass cut, and the
    // mark's form.
    void KeepRoomForMarks(CDC* dc);
    // The marks of the cut rows, after their leaves; each side's widest
    // row counts its mark.
    void PlaceMarks(CDC* dc, bool draw);
    // The `count` leaves of v while they end within the side's room; the
    // first of a row always, unless the row keeps room for a mark.
    void PlaceLeaf(CDC* dc, double v, int count, bool left, bool draw);
    // The text of v's leaf, the first on its stem's side or not; `known`
    // points at the cache of its width.
    QString LeafText(double v, bool first, bool left, int*& known);
    // The y of the top of a stem's row.
    int RowY(int stem) const;
    // The stem index of a value on the drawn plot: stems below zero hold the
    // values down to one unit under their start, so -5 lands on "-0".
    double StemPosition(double v) const;

    // Position of the bottom stem.
    double m_base = 0.0;
    std::array<double, MaxStems> m_stemStart{};
    int m_stemCount = 0;
    std::array<int, MaxStems> m_rightWidth{};
    std::array<int, MaxStems> m_leftWidth{};
    // Of each row, each side: the leaves it holds, those written, whether
    // one was left off, the room kept at its end for the mark of those left
    // off and the mark's form (-1 none).
    struct RowCount {
        long long held = 0;
        long long written = 0;
        bool full = false;
        int kept = 0;
        int form = -1;
    };
    std::array<RowCount, MaxStems> m_rightCount{};
    std::array<RowCount, MaxStems> m_leftCount{};
    std::array<QString, MaxStems> m_stemText;
    std::array<QString, MaxStems> m_stemMark;
    QvStemUnit m_unit;
    // Leaf widths measured once per drawing: one digit, two digits, and
    // two digits with a comma before or after.  -1 not measured yet.
    std::array<int, 10> m_oneWidth{};
    std::array<int, 100> m_twoWidth{};
    std::array<int, 100> m_commaBefore{};
    std::array<int, 100> m_commaAfter{};
    // Of the leaf digit, and how many leaf steps make a stem.
    double m_leafScale = 1.0;
    double m_leavesPerStem = 10.0;
    std::array<ColumnValues, 2> m_columns;
    // The options read by the plan.
    bool m_sorted = false, m_backToBack = false, m_round = false;
    // The pass's layout: -1 where y grows upwards, the row height, the
    // widest stem, the stems' left edge, the widest leaf row each side and
    // the room each side's rows may take.
    int m_d = 1, m_rowHeight = 0, m_stemWidth = 0, m_x0 = 0, m_leftMax = 0, m_rightMax = 0;
    int m_leftRoom = 0, m_rightRoom = 0;
    // What Begin found, put back by End.
    UINT m_savedAlign = 0;
    int m_savedBkMode = 0;
};
