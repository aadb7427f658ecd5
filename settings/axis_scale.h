#pragma once
// An axis scale without a device context.  From a range, a step table and
// the room the axis has it chooses the major and minor step; from a range
// and a step it finds the first and last tick, the whole multiples of the
// step that lie in the range.  The function graph, the number line and the
// statistics axis all scale through it, each with its own table and rules;
// measuring their labels is a later step of their own.
#include <QString>

#include <cstddef>
#include <span>
#include <vector>

struct QvStepChoice {
    QString major;
    QString minor;
};

// A table of step texts and how a choice reads it.
struct QvStepTable {
    enum class End {
        // The last entry closes the table: a range too wide for every
        // other entry takes it.
        Closing,
        // Past the last entry the series goes on by decades, each entry
        // the one three before it with a 0 appended, for as long as its
        // value is finite; the table ends in three whole numbers.  A range
        // that is not finite gets no step.
        Decades,
    };

    std::span<const QString> texts;
    End end = End::Closing;
    // A range that is not a number takes the first candidate, the third
    // entry; otherwise no entry is above it and the choice runs on as for
    // a range too wide.
    bool nanTakesFirst = false;
};

// The ticks k * step for k from first to last; none when first > last.
struct QvTickSpan {
    long long first = 1;
    long long last = 0;

    bool IsEmpty() const { return first > last; }
    long long Count() const { return IsEmpty() ? 0 : last - first + 1; }
};

class QvAxisScale {
public:
    // How the first tick of a range is found.
    enum class FirstTick {
        Exact,    // the first k with k * step >= low
        Quotient, // k = ceil(low / step), which may differ in the last bit
    };
    // No tick is counted this far from 0, in steps: beyond it a double no
    // longer holds every whole number.
    static constexpr double kFarthestTick = 9007199254740992.0; // 2^53

    QvAxisScale(double low, double high) : low(low), high(high) {}

    // The major step is the first entry, from the third on, whose value is
    // above (high - low) / room, room being how many major steps the axis
    // takes at most; the minor step is the entry two before it.  Empty
    // texts when the table gives none.
    QvStepChoice Steps(const QvStepTable& table, int room) const;
    // The table's entry at index; past the end of a Decades table, the
    // entry the series goes on with.
    static QString Entry(const QvStepTable& table, size_t index);

    // The whole multiples k * step (a double product) from low to high.
    // None for a step that is not a positive finite number, or for an end
    // kFarthestTick steps or more from 0.
    QvTickSpan Ticks(double step, FirstTick rule = FirstTick::Exact) const;

    double low = 0.0;
    double high = 0.0;
};

// A range with the texts its ends were read from, where they were typed.
struct QvTypedRange {
    double low = 0.0;
    double high = 0.0;
    QString lowText, highText; // empty where the end was not typed

    // The range with each typed end moved onto the last whole step it
    // holds, counted exactly from the texts (QvCountSteps): "0.3" holds
    // three steps of "0.1" though 3 * 0.1 is above 0.3 in doubles, so its
    // end becomes 3 * step and Ticks counts the third step.  An end keeps
    // its value where it was not typed, where its text or the step's is
    // not one QvCountSteps reads, or where a text does not read
    // (QvTextToDouble) as the value drawn with.
    QvAxisScale Held(double step, const QString& stepText) const;
    // QvAxisScale::Steps, with each step weighed against (high - low) /
    // room exactly from the texts: 5 to 6.6 over 8 is 0.2, so the step
    // above it is 0.5, where the doubles take 0.2 for 0.19999999999999996.
    // Where a text does not read as its end, or a step is one
    // QvCountStepsBetween cannot count, the doubles decide.
    QvStepChoice Steps(const QvStepTable& table, int room) const;
};

// A label of an axis: the step k it stands at, and its middle and length
// along the axis, in device units.
struct QvAxisLabel {
    long long k = 0;
    int at = 0;
    int length = 0;
};

// Which labels of an axis to write, one flag each, so that none runs into
// another: those of every stride-th step (k a multiple of the stride), the
// stride the first of 1, 2, 5, 10, 20, 50, ... that leaves at least `gap`
// between neighbours.  Where every stride leaves either labels that touch
// or none, the lowest placed label of the last stride that left any.
std::vector<bool> QvLabelsApart(std::span<const QvAxisLabel> labels, int gap);
