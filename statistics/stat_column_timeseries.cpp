// An artificial time series in the first rows of a column.
#include "platform/crt_random.h"
#include "statistics/stat_column.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A draw from -1 to 1, both ends possible.
double Signed() {
    return CrtRand() * 2 / 32767.0 - 1;
}

} // namespace

void QvStatColumn::GenerateTimeSeries(int period, double a, double b, double c, int model,
                                      double noise, double seasonal, int rowCount) {
    // The seasonal pattern has Rows entries, so a period must fit in it.
    if (period < 1 || period > Rows)
        return;
    rowCount = std::clamp(rowCount, 0, int(Rows));
    // For an unknown model the cells keep their values, and only their counts are reset from them.
    const bool known = model >= 1 && model <= 7;
    // If no value is set, spread comes out negative and u stays 100.
    double largest = -1e14, smallest = 1e15;
    for (int i = 0; i < rowCount; ++i) {
        QvStatCell& cell = m_cells[size_t(i)];
        if (known) {
            double v = QvStatEmpty;
            switch (model) {
            case 2:
                v = a + b * i + c * i * i;
                break;
            case 3:
                // 0 to a negative power has no value.
                if (i > 0 || b >= 0)
                    v = a * std::pow(double(i), b);
                break;
            case 4:
                v = a * std::exp(b * i);
                break;
            case 5:
                if (i > 0)
                    v = a + b * std::log(double(i));
                break;
            case 7:
                // i is never negative, so this only keeps row 0 from dividing by zero.
                if (std::fabs(double(i)) > 1e-7)
                    v = a + b / i;
                break;
            default: // 1, and 6, the median-median line
                v = a + b * i;
                break;
            }
            cell.value = std::isfinite(v) ? v : QvStatEmpty;
        }
        cell.count = cell.value == QvStatEmpty ? 0 : 1;
        if (cell.count != 0) {
            largest = std::max(largest, cell.value);
            smallest = std::min(smallest, cell.value);
        }
    }

    const double spread = largest - smallest;
    // The unit of rounding shrinks as the spread grows. A spread of 50 gives u = 10, so values
    // round to tenths; above 1000 they round to tens.
    double u = 100;
    if (spread > 1)
        u = 10;
    if (spread > 100)
        u = 1;
    if (spread > 1000)
        u = 0.1;

    std::array<double, Rows> pattern;
    double total = 0.0;
    for (int k = 0; k < period - 1; ++k) {
        pattern[size_t(k)] = spread * Signed() * 2 * seasonal;
        total += pattern[size_t(k)];
    }
    // The last entry cancels the others, so the seasonal pattern sums to zero over each period and
    // does not move the trend.
    pattern[size_t(period - 1)] = -total;

    // The noise is never scaled by less than 0.4, however small the
    // seasonal pattern asked for.
    if (seasonal < 0.4)
        seasonal = 0.4;
    for (int i = 0; i < rowCount; ++i) {
        QvStatCell& cell = m_cells[size_t(i)];
        if (cell.value == QvStatEmpty)
            continue;
        const double r = Signed();
        const double v = cell.value + pattern[size_t(i % period)] + spread * r * seasonal * noise;
        // Rounds half up to a multiple of 1/u. A huge v * u can overflow, and the check below
        // empties such a cell.
        cell.value = std::floor(v * u + 0.5) / u;
        if (!std::isfinite(cell.value)) {
            cell.value = QvStatEmpty;
            cell.count = 0;
        }
    }
    MarkDirty();
}
