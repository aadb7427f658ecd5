/*
 * Chooses an axis's major and minor steps from a table of step texts, and counts the whole
 * multiples of a step that lie in a range. ChooseSteps holds the walk through the table;
 * QvAxisScale::Steps and QvTypedRange::Steps share it and differ only in how they judge a step to
 * be above the target. Entry carries a Decades table on past its end. Held moves typed ends onto
 * whole steps before Ticks counts, so a step the doubles would lose is still counted, and
 * QvLabelsApart then thins out the labels placed at those ticks.
 */
#include "settings/axis_scale.h"

#include "text/number_text.h"

#include <algorithm>
#include <cmath>

// Past the end, the last three entries repeat with one more 0 each round. For a table ending "1",
// "2", "5", index count gives "10", count + 2 gives "50" and count + 3 gives "100". An index past
// the end needs a table of at least three entries.
QString QvAxisScale::Entry(const QvStepTable& table, size_t index) {
    const size_t count = table.texts.size();
    if (index < count)
        return table.texts[index];
    const size_t beyond = index - count;
    return table.texts[count - 3 + beyond % 3] +
           QString(qsizetype(beyond / 3 + 1), QLatin1Char('0'));
}

namespace {

// The choice of QvAxisScale::Steps, with the test of whether a step's
// entry (its text and value) is above the target.
template <class Above>
QvStepChoice ChooseSteps(const QvStepTable& table, double target, Above above) {
    const size_t count = table.texts.size();
    // With fewer than three entries no candidate has an entry two before it to serve as the minor
    // step.
    if (count < 3)
        return {};
    if (table.end == QvStepTable::End::Decades) {
        // No finite entry is ever above an infinite or NaN target, so such a target gets no step
        // at once. The walk also stops with no step once the entries grow past the doubles.
        if (!std::isfinite(target))
            return {};
        for (size_t i = 2;; ++i) {
            const QString step = QvAxisScale::Entry(table, i);
            const double value = QvTextToDouble(step);
            if (!std::isfinite(value))
                return {};
            if (above(step, value))
                return {step, QvAxisScale::Entry(table, i - 2)};
        }
    }
    size_t i = 2;
    // With nanTakesFirst, a NaN target stops at index 2. Otherwise the walk stops at the first
    // entry above the target, or at the last entry, which closes the table.
    if (!(table.nanTakesFirst && std::isnan(target))) {
        while (i + 1 < count && !above(table.texts[i], QvTextToDouble(table.texts[i])))
            ++i;
    }
    return {table.texts[i], table.texts[i - 2]};
}

} // namespace

QvStepChoice QvAxisScale::Steps(const QvStepTable& table, int room) const {
    // For example, low 0, high 10 and room 5 give a target of 2. In a table 0.1, 0.2, 0.5, 1, 2,
    // 5, the entries 0.5, 1 and 2 are not above 2, so 5 is the major step and 1 the minor. A room
    // of 0 makes the target infinite, or NaN for an empty range.
    const double target = (high - low) / room;
    return ChooseSteps(table, target,
                       [target](const QString&, double value) { return value > target; });
}

QvTickSpan QvAxisScale::Ticks(double step, FirstTick rule) const {
    if (!(step > 0.0 && std::isfinite(step)))
        return {};
    const double from = low / step, to = high / step;
    // A NaN end fails this test as well, so it gives no ticks.
    if (!(std::fabs(from) < kFarthestTick && std::fabs(to) < kFarthestTick))
        return {};
    auto at = [step](long long k) { return double(k) * step; };
    // The quotients are close; the products decide.
    long long last = (long long)std::floor(to);
    while (at(last) > high)
        --last;
    while (at(last + 1) <= high)
        ++last;
    long long first = (long long)std::ceil(from);
    // Exact moves first until at(first - 1) < low <= at(first). Quotient leaves ceil(low / step)
    // untouched.
    if (rule == FirstTick::Exact) {
        while (at(first) < low)
            ++first;
        while (at(first - 1) >= low)
            --first;
    }
    return {first, last};
}

QvAxisScale QvTypedRange::Held(double step, const QString& stepText) const {
    QvAxisScale held(low, high);
    // A text read another way than the value (a graph's range skips
    // blanks and reads no 'e') says nothing of where that value ends.
    if (QvTextToDouble(stepText) != step)
        return held;
    long long below = 0, above = 0;
    // An end moves only where its own text reads as the value drawn with: the high end takes below
    // steps and the low end takes above steps.
    if (QvTextToDouble(highText) == high && QvCountSteps(highText, stepText, below, above))
        held.high = double(below) * step;
    if (QvTextToDouble(lowText) == low && QvCountSteps(lowText, stepText, below, above))
        held.low = double(above) * step;
    return held;
}

std::vector<bool> QvLabelsApart(std::span<const QvAxisLabel> labels, int gap) {
    // The labels are visited in order of place along the axis, whatever order they came in, so
    // neighbours in chosen are also neighbours on the axis.
    std::vector<size_t> order(labels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return labels[a].at < labels[b].at; });
    long long farthest = 0;
    for (const QvAxisLabel& label : labels)
        farthest = std::max(farthest, label.k < 0 ? -label.k : label.k);
    std::vector<bool> write(labels.size(), false);
    std::vector<size_t> chosen, lastChosen;
    // Strides 1, 2, 5, 10, ...: past the farthest step only k = 0 is left.
    long long decade = 1;
    for (int n = 0;; ++n) {
        // As n runs 0, 1, 2, 3, ... the strides are 1, 2, 5, 10, 20, 50, ...; decade is multiplied
        // by 10 after each stride of 5.
        const long long stride = decade * (n % 3 == 0 ? 1 : n % 3 == 1 ? 2 : 5);
        if (n % 3 == 2)
            decade *= 10;
        chosen.clear();
        for (size_t i : order)
            if (labels[i].k % stride == 0)
                chosen.push_back(i);
        bool apart = true;
        for (size_t j = 1; j < chosen.size() && apart; ++j) {
            const QvAxisLabel &a = labels[chosen[j - 1]], &b = labels[chosen[j]];
            // Two labels are apart when their middles are at least half of both lengths plus gap
            // from each other; the test is doubled to stay in whole numbers. Middles 0 and 40,
            // lengths 30 and 30 and gap 5 give 80 >= 70, so the labels are apart.
            apart = 2 * ((long long)b.at - a.at) >= (long long)a.length + b.length + 2LL * gap;
        }
        if (apart && !chosen.empty()) {
            for (size_t i : chosen)
                write[i] = true;
            return write;
        }
        // Once a stride leaves no label, or has passed every k, only the lowest placed label of
        // the stride before is written. With no stride before, nothing is written.
        if (chosen.empty() || stride > farthest) {
            if (!lastChosen.empty())
                write[lastChosen.front()] = true;
            return write;
        }
        lastChosen.swap(chosen);
    }
}

QvStepChoice QvTypedRange::Steps(const QvStepTable& table, int room) const {
    const double target = (high - low) / room;
    // The texts decide only when each end's text reads exactly as its value.
    const bool exact = QvTextToDouble(lowText) == low && QvTextToDouble(highText) == high;
    return ChooseSteps(table, target, [&](const QString& step, double value) {
        // room steps pass high - low exactly when fewer than room whole
        // steps fit in it.
        long long below = 0, above = 0;
        // For example, 0 to 1 with room 4: step 0.2 fits 5 whole times, and 5 < 4 fails; step 0.5
        // fits twice, so it is above. When the texts cannot be counted, the double comparison
        // decides.
        if (exact && QvCountStepsBetween(lowText, highText, step, below, above))
            return below < room;
        return value > target;
    });
}
