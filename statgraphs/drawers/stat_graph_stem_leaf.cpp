#include "statgraphs/drawers/stat_graph_stem_leaf.h"

#include "platform/dc.h"
#include "statgraphs/stat_graph_parts.h"
#include "statistics/stat_data.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

struct UnitEntry {
    double unit;
    int power; // of the leaf digit
    bool split;
};

// Units go on past 100 by the same pattern, so that wide data still gets a
// plot: one-digit leaves at the power below the unit.
constexpr UnitEntry kSplitUnits[] = {
    {0.0001, -5, false}, {0.0005, -4, true}, {0.001, -4, false}, {0.005, -3, true},
    {0.01, -3, false},   {0.05, -2, true},   {0.1, -2, false},   {0.5, -1, true},
    {1.0, -1, false},    {5.0, 0, true},     {10.0, 0, false},   {50.0, 0, true},
    {100.0, 0, false},   {500.0, 2, true},   {1e3, 2, false},    {5e3, 3, true},
    {1e4, 3, false},     {5e4, 4, true},     {1e5, 4, false},    {5e5, 5, true},
    {1e6, 5, false},     {5e6, 6, true},     {1e7, 6, false},    {5e7, 7, true},
    {1e8, 7, false},     {5e8, 8, true},     {1e9, 8, false},    {5e9, 9, true},
    {1e10, 9, false},    {5e10, 10, true},   {1e11, 10, false},  {5e11, 11, true},
    {1e12, 11, false}};
constexpr UnitEntry kPlainUnits[] = {
    {0.0001, -5, false}, {0.001, -4, false}, {0.01, -3, false}, {0.1, -2, false}, {1.0, -1, false},
    {10.0, 0, false},    {100.0, 0, false},  {1e3, 2, false},   {1e4, 3, false},  {1e5, 4, false},
    {1e6, 5, false},     {1e7, 6, false},    {1e8, 7, false},   {1e9, 8, false},  {1e10, 9, false},
    {1e11, 10, false},   {1e12, 11, false}};

constexpr int kGap = 400;

// The mark ending a row that leaves `count` leaves off, "(+12)"; a row too
// short for that says "+12", or at least "+", that leaves are missing.
constexpr int kMarkForms = 3;
QString CutMark(long long count, int form) {
    switch (form) {
    case 0:
        return QStringLiteral("(+%1)").arg(count);
    case 1:
        return QStringLiteral("+%1").arg(count);
    default:
        return QStringLiteral("+");
    }
}

using ColumnValues = QvStatGraphStemLeaf::ColumnValues;

void Collect(QvStatData& data, int column, bool sort, ColumnValues& out) {
    out.n = 0;
    const QvStatColumn* c = data.Column(column);
    if (!c)
        return;
    for (const QvStatCell& cell : c->Cells()) {
        // Nothing finite has a stem.  A count of 0 draws no leaf, but its
        // value spans the stems as it spans the column's range.
        if (cell.value != QvStatEmpty && std::isfinite(cell.value))
            out.v[size_t(out.n++)] = {cell.value, cell.count};
    }
    if (sort)
        std::sort(out.v.begin(), out.v.begin() + out.n,
                  [](const auto& a, const auto& b) { return a.value < b.value; });
}

// Visits the values in drawing order.  Sorted, the values below zero come
// nearest-zero first, so every row of leaves reads outward from zero.
template <class Visit> void ForEachInOrder(const ColumnValues& c, bool sorted, Visit visit) {
    if (!sorted) {
        for (int i = 0; i < c.n; ++i)
            visit(c.v[size_t(i)]);
        return;
    }
    const int firstNonNegative =
        int(std::partition_point(c.v.begin(), c.v.begin() + c.n,
                                 [](const auto& e) { return e.value < 0.0; }) -
            c.v.begin());
    for (int i = firstNonNegative - 1; i >= 0; --i)
        visit(c.v[size_t(i)]);
    for (int i = firstNonNegative; i < c.n; ++i)
        visit(c.v[size_t(i)]);
}

} // namespace

QString QvStemText(double value, int power, char decimalMark) {
    const int decimals = -power < 1 ? 25 : -power;
    QString text;
    QvFormatDouble(text, value, decimals, decimalMark);
    const QChar mark = QChar::fromLatin1(decimalMark);
    if (!text.contains(mark))
        text += mark;
    text += QString(24, QLatin1Char('0'));
    const qsizetype point = text.indexOf(mark);
    const qsizetype keep = power < 0 ? point - power : point - power - 1;
    text.truncate(std::max<qsizetype>(0, keep));
    if (text.isEmpty())
        text = power == -1 ? QStringLiteral("0") + mark : QStringLiteral("0");
    return text;
}

QvStemUnit QvStatGraphStemLeaf::ChooseStemUnit(double lo, double hi, int stems, bool allowSplit) {
    if (stems < 1 || stems > 35)
        stems = DefaultStems;
    const double w = (hi - lo) / (stems + 1);
    QvStemUnit u;
    if (w == 0.0)
        return u; // unit 1, one-digit leaves at the units
    u.valid = false;
    if (!(w > 0.0))
        return u;
    auto pick = [&](const auto& table) {
        for (const UnitEntry& e : table) {
            if (e.unit >= w) {
                u.valid = true;
                u.unit = e.unit;
                u.leafPower = e.power;
                u.split = e.split;
                return;
            }
        }
    };
    if (allowSplit)
        pick(kSplitUnits);
    else
        pick(kPlainUnits);
    if (u.valid && (u.unit == 50.0 || u.unit == 100.0)) {
        // Tens and units.
        u.leafDigits = 2;
        u.secondPower = u.leafPower;
        u.leafPower = 1;
    }
    return u;
}

double QvStatGraphStemLeaf::StemPosition(double v) const {
    const double leaves = std::floor(std::fabs(v) / m_leafScale + 1e-9);
    const double j = std::floor(leaves / m_leavesPerStem);
    return v < 0.0 ? -j - 1.0 : j;
}

void QvStatGraphStemLeaf::Begin(CDC* dc) {
    m_stemCount = 0;
    m_d = dc->GetMapMode() == MM_HIMETRIC ? -1 : 1;
    m_savedAlign = dc->GetTextAlign();
    m_savedBkMode = dc->SetBkMode(TRANSPARENT);
}

void QvStatGraphStemLeaf::End(CDC* dc) {
    dc->SetTextAlign(m_savedAlign);
    dc->SetBkMode(m_savedBkMode);
}

bool QvStatGraphStemLeaf::Plan() {
    const QvStatProperties& p = m_pData->properties;
    m_sorted = p.StemLeaf_SortData != 0;
    m_backToBack = p.dc[1] != -1;
    double lo = 0.0, hi = 0.0;
    if (!CollectValues(lo, hi))
        return false;
    m_unit = ChooseStemUnit(lo, hi, p.StemLeaf_NumStems, p.StemLeaf_AllowSplit != 0);
    if (!m_unit.valid)
        return false;
    LayStems(lo, hi);
    return true;
}

void QvStatGraphStemLeaf::Marks(CDC* dc) {
    QvFontSelect scale;
    scale.SetFont(m_pData->properties.ScaleFont);
    scale.Select(dc);
    MeasureStems(dc);
    // The leaves are measured first: the plot is centred on its width.
    const int width = m_plot.Width();
    m_rightCount.fill({});
    m_leftCount.fill({});
    if (m_backToBack) {
        // Each side may fill the room at first; where both together would
        // overflow it, a side keeps what the other leaves free, and half
        // when both are full.
        const int room = std::max(0, width - m_stemWidth - 2 * kGap);
        m_leftRoom = m_rightRoom = room;
        PlaceLeaves(dc, false);
        m_leftRoom = std::max(room / 2, room - m_rightMax);
        m_rightRoom = std::max(room / 2, room - m_leftMax);
        // A side whose leaves are wider than half the room may be left more
        // than the other side frees; it keeps what it took, so that marks
        // filling both rooms still fit.
        const int over = m_leftRoom + m_rightRoom - room;
        if (over > 0)
            (m_leftRoom < m_rightRoom ? m_leftRoom : m_rightRoom) -= over;
    } else {
        m_rightRoom = std::max(0, width - kGap - m_stemWidth);
    }
    PlaceLeaves(dc, false);
    // Rows too long for their room give up leaves for the mark that says
    // how many are left off.
    KeepRoomForMarks(dc);
    PlaceLeaves(dc, false);
    PlaceMarks(dc, false);
    if (m_backToBack) {
        const int total = m_stemWidth + 2 * kGap + m_rightMax + m_leftMax;
        m_x0 = m_plot.left + (width - total) / 2 + m_leftMax + kGap;
    } else {
        const int total = kGap + m_stemWidth + m_rightMax;
        m_x0 = m_plot.left + (width - total) / 2;
    }
    DrawStems(dc);
    PlaceLeaves(dc, true);
    PlaceMarks(dc, true);
    scale.Restore(dc);
}

bool QvStatGraphStemLeaf::CollectValues(double& lo, double& hi) {
    const QvStatProperties& p = m_pData->properties;
    ColumnValues& a = m_columns[0];
    ColumnValues& b = m_columns[1];
    Collect(*m_pData, p.dc[0], m_sorted, a);
    b.n = 0;
    if (m_backToBack)
        Collect(*m_pData, p.dc[1], m_sorted, b);
    bool any = false;
    for (const ColumnValues* c : {&a, &b}) {
        for (int i = 0; i < c->n; ++i) {
            const double v = c->v[size_t(i)].value;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    }
    return any;
}

void QvStatGraphStemLeaf::LayStems(double lo, double hi) {
    const QvStatProperties& p = m_pData->properties;
    // Rounding the ends only when the values are rounded keeps every value
    // on a stem.
    m_round = p.StemLeaf_RoundLeaf != 0 && m_unit.unit <= 10.0;
    if (m_round) {
        lo = QvRoundToPower(lo, m_unit.leafPower);
        hi = QvRoundToPower(hi, m_unit.leafPower);
    }
    m_leafScale = std::pow(10.0, m_unit.leafPower);
    m_leavesPerStem = std::max(1.0, std::round(m_unit.unit / m_leafScale));
    m_base = StemPosition(lo);
    const double needed = StemPosition(hi) - m_base + 1.0;
    m_stemCount = int(std::clamp(needed, 1.0, double(MaxStems)));

    const char mark = TheEquationOptions().m_decimalPoint;
    for (int i = 0; i < m_stemCount; ++i) {
        const double pos = m_base + i;
        const double fromZero = pos < 0.0 ? -pos - 1.0 : pos;
        m_stemStart[size_t(i)] = pos * m_unit.unit;
        QString text = QvStemText(fromZero * m_unit.unit, m_unit.leafPower, mark);
        if (pos < 0.0)
            text.prepend(u'-');
        m_stemText[size_t(i)] = text;
        m_stemMark[size_t(i)] = !m_unit.split                     ? QString()
                                : std::fmod(fromZero, 2.0) == 0.0 ? p.StemLeaf_Low
                                                                  : p.StemLeaf_High;
    }
}

void QvStatGraphStemLeaf::MeasureStems(CDC* dc) {
    m_rowHeight = int(1.2 * dc->GetTextExtent(QStringLiteral("Hg")).cy);
    m_stemWidth = 0;
    for (int i = 0; i < m_stemCount; ++i) {
        int w = dc->GetTextExtent(m_stemText[size_t(i)]).cx;
        if (m_unit.split)
            w += dc->GetTextExtent(m_stemMark[size_t(i)]).cx;
        m_stemWidth = std::max(m_stemWidth, w);
    }
    m_oneWidth.fill(-1);
    m_twoWidth.fill(-1);
    m_commaBefore.fill(-1);
    m_commaAfter.fill(-1);
}

int QvStatGraphStemLeaf::RowY(int stem) const {
    return m_plot.top + (kGap + (m_stemCount - stem - 1) * m_rowHeight) * m_d;
}

void QvStatGraphStemLeaf::DrawStems(CDC* dc) {
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    for (int i = m_stemCount - 1; i >= 0; --i)
        dc->TextOut(m_x0 + m_stemWidth / 2, RowY(i), m_stemText[size_t(i)] + m_stemMark[size_t(i)]);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    const int ruleTop = m_plot.top + kGap * m_d;
    const int ruleBottom = m_plot.top + (kGap + m_rowHeight * m_stemCount) * m_d;
    dc->MoveTo(m_x0 + m_stemWidth + kGap / 2, ruleTop);
    dc->LineTo(m_x0 + m_stemWidth + kGap / 2, ruleBottom);
    if (m_backToBack) {
        dc->MoveTo(m_x0 - kGap / 2, ruleTop);
        dc->LineTo(m_x0 - kGap / 2, ruleBottom);
    }
}

void QvStatGraphStemLeaf::PlaceLeaves(CDC* dc, bool draw) {
    std::fill(m_rightWidth.begin(), m_rightWidth.end(), 0);
    std::fill(m_leftWidth.begin(), m_leftWidth.end(), 0);
    for (auto* counts : {&m_rightCount, &m_leftCount}) {
        for (RowCount& c : *counts) {
            c.held = c.written = 0;
            c.full = false;
        }
    }
    m_rightMax = m_leftMax = 0;
    ForEachInOrder(m_columns[0], m_sorted,
                   [&](const auto& e) { PlaceLeaf(dc, e.value, e.count, m_backToBack, draw); });
    if (m_backToBack)
        ForEachInOrder(m_columns[1], m_sorted,
                       [&](const auto& e) { PlaceLeaf(dc, e.value, e.count, false, draw); });
}

void QvStatGraphStemLeaf::PlaceLeaf(CDC* dc, double v, int count, bool left, bool draw) {
    if (count <= 0)
        return;
    if (m_round)
        v = QvRoundToPower(v, m_unit.leafPower);
    const double k = StemPosition(v) - m_base;
    if (!(k >= 0.0 && k < m_stemCount))
        return;
    const int stem = int(k);
    int& width = left ? m_leftWidth[size_t(stem)] : m_rightWidth[size_t(stem)];
    RowCount& row = left ? m_leftCount[size_t(stem)] : m_rightCount[size_t(stem)];
    row.held += count;
    // Past a leaf left off, none is written, so that a cut row shows its
    // first leaves in order.
    if (row.full)
        return;
    const int room = (left ? m_leftRoom : m_rightRoom) - row.kept;
    // Leaves past the room could not be seen: of a count in the thousands
    // of millions only the few that fit are written.  A leaf advances a
    // unit at least, so that no row holds more leaves than its room has
    // units.
    auto put = [&](const QString& text, int step, int times) {
        for (int i = 0; i < times; ++i) {
            if (draw) {
                if (left) {
                    dc->SetTextAlign(TA_RIGHT | TA_TOP);
                    dc->TextOut(m_x0 - kGap - width, RowY(stem), text);
                    dc->SetTextAlign(TA_LEFT | TA_TOP);
                } else {
                    dc->TextOut(m_x0 + kGap + m_stemWidth + width, RowY(stem), text);
                }
            }
            width += step;
        }
        row.written += times;
    };
    int* known = nullptr;
    if (width == 0) {
        const QString text = LeafText(v, true, left, known);
        if (*known < 0)
            *known = dc->GetTextExtent(text).cx;
        const int step = std::max(1, *known);
        // A row keeping room for its mark writes even its first leaf only
        // where both fit.
        if (row.kept == 0 || step <= room) {
            put(text, step, 1);
            --count;
        }
    }
    if (count > 0 && width > 0 && width < room) {
        const QString text = LeafText(v, false, left, known);
        if (*known < 0)
            *known = dc->GetTextExtent(text).cx;
        const int step = std::max(1, *known);
        const int times = std::min(count, (room - width) / step);
        put(text, step, times);
        count -= times;
    }
    row.full = count > 0;
    int& widest = left ? m_leftMax : m_rightMax;
    widest = std::max(widest, width);
}

void QvStatGraphStemLeaf::KeepRoomForMarks(CDC* dc) {
    const int gap = dc->GetTextExtent(QStringLiteral(" ")).cx;
    // A mark after leaves counts fewer than the row holds, in as many
    // digits at most: written in the widest digit it takes the most room.
    QChar widest = u'0';
    for (char digit = '1'; digit <= '9'; ++digit) {
        const QChar c = QChar::fromLatin1(digit);
        if (dc->GetTextExtent(QString(c)).cx > dc->GetTextExtent(QString(widest)).cx)
            widest = c;
    }
    for (bool left : {false, true}) {
        const int room = left ? m_leftRoom : m_rightRoom;
        for (RowCount& c : left ? m_leftCount : m_rightCount) {
            c.kept = 0;
            c.form = -1;
            if (c.written >= c.held)
                continue;
            QString bound = CutMark(c.held, 0);
            for (QChar& ch : bound)
                if (ch.isDigit())
                    ch = widest;
            const int after = gap + dc->GetTextExtent(bound).cx;
            if (after <= room) {
                c.kept = after;
                c.form = 0;
                continue;
            }
            // Too short for a leaf and its mark: the mark alone, in the
            // longest form that fits.  Where none does, the row writes the
            // leaves that fit, without a mark, as it did before rows had
            // marks.
            for (int form = 0; form < kMarkForms; ++form) {
                if (dc->GetTextExtent(CutMark(c.held, form)).cx <= room) {
                    c.kept = room;
                    c.form = form;
                    break;
                }
            }
        }
    }
}

void QvStatGraphStemLeaf::PlaceMarks(CDC* dc, bool draw) {
    const int gap = dc->GetTextExtent(QStringLiteral(" ")).cx;
    for (int stem = 0; stem < m_stemCount; ++stem) {
        for (bool left : {false, true}) {
            const RowCount& c = left ? m_leftCount[size_t(stem)] : m_rightCount[size_t(stem)];
            if (c.form < 0 || c.written >= c.held)
                continue;
            const QString mark = CutMark(c.held - c.written, c.form);
            const int width = left ? m_leftWidth[size_t(stem)] : m_rightWidth[size_t(stem)];
            // Without leaves the mark starts the row.
            const int start = width > 0 ? width + gap : 0;
            int& widest = left ? m_leftMax : m_rightMax;
            widest = std::max(widest, start + dc->GetTextExtent(mark).cx);
            if (!draw)
                continue;
            if (left) {
                dc->SetTextAlign(TA_RIGHT | TA_TOP);
                dc->TextOut(m_x0 - kGap - start, RowY(stem), mark);
                dc->SetTextAlign(TA_LEFT | TA_TOP);
            } else {
                dc->TextOut(m_x0 + kGap + m_stemWidth + start, RowY(stem), mark);
            }
        }
    }
}

QString QvStatGraphStemLeaf::LeafText(double v, bool first, bool left, int*& known) {
    const char digit = QvDigitAt(v, m_unit.leafPower);
    if (m_unit.leafDigits == 1) {
        known = &m_oneWidth[size_t(digit - '0')];
        return QString(QChar::fromLatin1(digit));
    }
    const char second = QvDigitAt(v, m_unit.secondPower);
    const size_t index = size_t((digit - '0') * 10 + (second - '0'));
    QString text = QString::fromLatin1(&digit, 1) + QChar::fromLatin1(second);
    // Leaves of one stem read outward, so the comma sits on the side nearer
    // the stems.
    if (first) {
        known = &m_twoWidth[index];
    } else if (left) {
        text += u',';
        known = &m_commaAfter[index];
    } else {
        text.prepend(u',');
        known = &m_commaBefore[index];
    }
    return text;
}
