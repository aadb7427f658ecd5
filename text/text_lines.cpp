#include "text/text_lines.h"

#include "platform/dc.h"
#include "text/font_select.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

int QvTextEscapement(QvGRRect frame) {
    const double dx = frame.corner[1].x - frame.corner[0].x;
    const double dy = -(frame.corner[1].y - frame.corner[0].y);
    if (dx == 0.0)
        return dy > 0 ? 900 : 2700;
    return int(std::floor(std::atan2(dy, dx) * 572.96 + 0.5));
}

namespace {
// How many logical units of `dc` make an inch of the page, across or down.
// Outside MM_TEXT a unit is 0.01 mm, as fonts take their drawing height in
// it: a picture whose surface reports the screen's 96 dpi while its pixels
// are 0.25 mm still gets its inches right.  In MM_TEXT a unit is a pixel
// of the device.
double LogicalPerInch(CDC* dc, bool across) {
    if (dc->GetMapMode() != MM_TEXT)
        return 2540.0;
    return dc->GetDeviceCaps(across ? LOGPIXELSX : LOGPIXELSY);
}

// Tab stops stand 5/6 inch apart on the page, as 80 pixels of a screen at
// 96 dpi show them at full size, on every surface and at every zoom: the
// text breaks and lines up on paper and in pictures as on the screen.
double TabStep(CDC* dc) {
    return 80.0 / 96.0 * LogicalPerInch(dc, true);
}

// Lays out a piece of a line, each tab moving on to the next stop `step`
// apart, counted from the start of the piece: calls `run(x, text, width)`
// for each run of text between tabs at its offset, and returns the offset
// after the piece.
template <class Visit> double LayOutTabs(CDC* dc, QStringView text, double step, Visit&& run) {
    double x = 0.0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype tab = text.indexOf(QChar('\t'), from);
        const QStringView piece = text.mid(from, (tab < 0 ? text.size() : tab) - from);
        if (!piece.isEmpty()) {
            const QString shown = piece.toString();
            const double width = dc->GetTextExtent(shown).cx;
            run(x, shown, width);
            x += width;
        }
        if (tab < 0)
            return x;
        if (step > 0)
            x = (std::floor(x / step) + 1.0) * step;
        from = tab + 1;
    }
}

// The width of `count` characters of `text` from `start`.
double PrefixWidth(CDC* dc, const QString& text, int start, int count, double step) {
    return count <= 0 ? 0.0
                      : LayOutTabs(dc, QStringView(text).mid(start, count), step,
                                   [](double, const QString&, double) {});
}

// How far from its top side a box's lines are laid out, in the logical
// units of `dc`: the diagonal of the 300 mm page.  A line further away
// cannot touch the page wherever the box stands on it, so a text no page
// could hold (a megabyte pasted in) costs a page of lines, not thousands.
double LineReach(CDC* dc) {
    constexpr double kPageDiagonalMm = 300.0 * std::numbers::sqrt2;
    return kPageDiagonalMm / 25.4 * LogicalPerInch(dc, false);
}

bool IsSign(QChar c) {
    return c == u'-' || c == u'+' || c == QChar(0x2212) || c == QChar(0x2013);
}

// What stands between a number and its power of ten.
bool IsPowerMark(QChar c) {
    return c == u'E' || c == u'e' || c == u'^';
}

// What stands between two digits of one number: the decimal mark, a
// group separator, a fraction's or a ratio's sign, the times of a power of
// ten.
bool JoinsDigits(QChar c) {
    switch (c.unicode()) {
    case u'.':
    case u',':
    case u'/':
    case u':':
    case 0x00A0: // no-break space
    case 0x2009: // thin space
    case 0x202F: // narrow no-break space
    case 0x00D7: // times
        return true;
    default:
        return false;
    }
}

// Where a number that starts at `from` in `s` ends: its digits with their
// joiners, and a power of ten written with E or ^ and a sign.  A number
// starts at a digit, at a decimal mark before a digit, or at a sign
// before either that follows no letter or digit.  Returns `from` when none
// starts there.  The scan goes no further than `stop`.
qsizetype NumberEnd(QStringView s, qsizetype from, qsizetype stop) {
    const qsizetype n = s.size();
    auto digit = [&](qsizetype k) { return k < n && s[k].isDigit(); };
    auto mark = [&](qsizetype k) {
        return k < n && (s[k] == u'.' || s[k] == u',') && digit(k + 1);
    };
    qsizetype k = from;
    if (k < n && IsSign(s[k]) && (digit(k + 1) || mark(k + 1)) &&
        (k == 0 || !s[k - 1].isLetterOrNumber()))
        ++k;
    if (!digit(k) && !mark(k))
        return from;
    const qsizetype end = std::min(n, stop);
    ++k;
    while (k < end) {
        if (digit(k)) {
            ++k;
        } else if (digit(k - 1) && JoinsDigits(s[k]) && digit(k + 1)) {
            k += 2;
        } else if (digit(k - 1) && IsPowerMark(s[k]) &&
                   (digit(k + 1) || (k + 1 < n && IsSign(s[k + 1]) && digit(k + 2)))) {
            k += digit(k + 1) ? 2 : 3;
        } else {
            break;
        }
    }
    return std::min(k, end);
}

// Whether the line before `at` was cut inside a block of digits: it ends
// in a digit, or in a digit and the mark or E after it, and the number
// goes on after the cut as NumberEnd reads it.  A digit that ends a name
// before a sign ("x2=", "CO2=", "10-") is no part of the number after it.
bool CutInsideNumber(QStringView s, qsizetype at) {
    auto digit = [&](qsizetype k) { return k >= 0 && k < s.size() && s[k].isDigit(); };
    auto is = [&](qsizetype k, bool (*test)(QChar)) {
        return k >= 0 && k < s.size() && test(s[k]);
    };
    // A power of ten goes on: its digits, or a sign and its digits.
    auto powerGoesOn = [&](qsizetype k) { return digit(k) || (is(k, IsSign) && digit(k + 1)); };
    const qsizetype last = at - 1; // the last character of the line before
    if (digit(last))
        return digit(at) || (is(at, JoinsDigits) && digit(at + 1)) ||
               (is(at, IsPowerMark) && powerGoesOn(at + 1));
    if (digit(last - 1) && is(last, JoinsDigits))
        return digit(at);
    return digit(last - 1) && is(last, IsPowerMark) && powerGoesOn(at);
}

// A number longer than this is a block of digits (pi to many places), cut
// to the box's width as a long word is; a shorter one stays whole.
constexpr qsizetype kLongestWholeNumber = 40;

// Where to cut `s`, a line with nowhere to break, given the count of
// characters the width allows: never inside a number, which would show
// another number on each line.  A number that the cut falls in goes to
// the next line whole, or, when it starts the line, stays whole on it and
// runs on past the box.  A line that `continues` a block of digits cut on
// the line before goes on with the block as with a long word.
int CutOutsideNumbers(QStringView s, int cut, bool continues) {
    qsizetype k = 0;
    if (continues) {
        k = NumberEnd(s, 0, qsizetype(cut) + 1);
        if (k > cut)
            return cut;
    }
    while (k < cut) {
        const qsizetype end =
            NumberEnd(s, k, std::max<qsizetype>(cut, k + kLongestWholeNumber) + 1);
        if (end == k) {
            ++k;
        } else if (end <= cut) {
            k = end;
        } else if (k > 0) {
            return int(k);
        } else {
            return end <= kLongestWholeNumber ? int(end) : cut;
        }
    }
    return cut;
}

// Writes one line at `at` in the context's text alignment.  A line with
// tabs is written run by run, each at its stop along the direction
// `along` of the line, the runs together aligned as one text whose width
// ends with its last run.
void WriteLine(CDC* dc, QvPoint at, QvVector along, const QString& line, double step) {
    if (!line.contains(QChar('\t'))) {
        dc->TextOut(int(at.x), int(at.y), line);
        return;
    }
    struct Run {
        double x;
        QString text;
    };
    std::vector<Run> runs;
    double end = 0.0;
    LayOutTabs(dc, line, step, [&](double x, const QString& text, double width) {
        runs.push_back({x, text});
        end = x + width;
    });
    const UINT align = dc->GetTextAlign();
    double shift = 0.0;
    if ((align & TA_CENTER) == TA_CENTER)
        shift = -end / 2;
    else if (align & TA_RIGHT)
        shift = -end;
    dc->SetTextAlign(align & ~UINT(TA_CENTER));
    for (const Run& r : runs) {
        const QvPoint p = at + along * (shift + r.x);
        dc->TextOut(int(p.x), int(p.y), r.text);
    }
    dc->SetTextAlign(align);
}
} // namespace

// The scan of the prefixes is done by galloping and then halving, so a
// line costs time in its own length, not in the length of the rest.
int QvNextTextLine(CDC* dc, QString& text, int start, double width) {
    const int n = int(text.size()) - start;
    const double tabStep = TabStep(dc);
    // The first count of characters whose width reaches the box, or n.
    int reach = n;
    if (n > 0) {
        if (width <= 0) {
            reach = 0;
        } else {
            int below = 0; // a count known to stay inside
            int step = 1;
            for (;;) {
                const int probe = std::min(below + step, n - 1);
                if (probe <= below)
                    break;
                if (PrefixWidth(dc, text, start, probe, tabStep) >= width) {
                    int above = probe;
                    while (above - below > 1) {
                        const int mid = below + (above - below) / 2;
                        if (PrefixWidth(dc, text, start, mid, tabStep) >= width)
                            above = mid;
                        else
                            below = mid;
                    }
                    reach = above;
                    break;
                }
                below = probe;
                step *= 2;
            }
        }
    }
    const QStringView s = QStringView(text).mid(start);
    int i = reach;
    bool atReturn = false;
    if (const qsizetype r = s.left(reach).indexOf(QChar('\r')); r >= 0) {
        i = int(r);
        atReturn = true;
    }
    // A line breaks after a blank or a tab.
    int blank = -1;
    for (int k = i - 1; k >= 0 && blank < 0; --k)
        if (s[k] == u' ' || s[k] == u'\t')
            blank = k;
    const bool early = i < n;
    if (atReturn) {
        text = s.left(i).toString();
        return start + i + 2;
    }
    if (early && blank >= 0) {
        text = s.left(blank + 1).toString();
        return start + blank + 1;
    }
    // A word wider than the box is cut before the character that reached
    // the width, keeping the line inside the box, but not inside a number.
    if (early && i > 2)
        i -= 2;
    const bool continues = CutInsideNumber(QStringView(text), start);
    int cut = early ? CutOutsideNumbers(s, i + 1, continues) : i + 1;
    if (cut > i + 1 && cut < n) {
        // A number kept whole to its end: the break after it ends this
        // line, as if the number had fitted.
        if (s[cut] == u'\r') {
            text = s.left(cut).toString();
            return start + cut + 2;
        }
        if (s[cut] == u' ' || s[cut] == u'\t')
            ++cut;
    }
    text = s.left(cut).toString();
    return start + cut;
}

int QvDrawTextLines(CDC* dc, const QString& text, QvGRRect frame, int alignment, QvLogFont font) {
    QvPoint* c = frame.corner;
    const double width = (c[1] - c[0]).Length();
    // Mirrored boxes are relabelled so that the text reads forward and down.
    if (dc->GetMapMode() == MM_HIMETRIC) {
        if (c[1].x < c[0].x && c[3].y < c[0].y) {
            std::swap(c[0], c[1]);
            std::swap(c[2], c[3]);
        }
        if (c[1].x > c[0].x && c[3].y > c[0].y) {
            std::swap(c[0], c[3]);
            std::swap(c[1], c[2]);
        }
    } else {
        if (c[1].x < c[0].x && c[3].y > c[0].y) {
            std::swap(c[0], c[1]);
            std::swap(c[2], c[3]);
        }
        if (c[1].x > c[0].x && c[3].y < c[0].y) {
            std::swap(c[0], c[3]);
            std::swap(c[1], c[2]);
        }
    }
    QvVector down = c[3] - c[0];
    down.Normalize();
    const int escapement = QvTextEscapement(frame);

    // Every line is as high as the font.
    QvFontSelect measure;
    measure.SetFont(font);
    measure.Select(dc);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    const double lineHeight = metrics.tmHeight;
    measure.Restore(dc);
    // Every line is drawn, also those past the foot of the box.
    const double reach = LineReach(dc);

    font.m_logFont.lfEscapement = escapement;
    font.m_logFont.lfOrientation = escapement;
    QvFontSelect turned;
    turned.SetFont(font);
    turned.Select(dc);
    QvPoint anchor = c[0];
    dc->SetTextAlign(UINT(alignment));
    if (alignment == int(TA_RIGHT))
        anchor = c[1];
    else if (alignment == int(TA_CENTER))
        anchor = c[0] + (c[1] - c[0]) * 0.5;
    QvVector along = c[1] - c[0];
    along.Normalize();
    const double tabStep = TabStep(dc);
    int pos = 0;
    double offset = 0.0;
    while (pos >= 0 && pos < text.size() && offset <= reach) {
        QString line = text;
        pos = QvNextTextLine(dc, line, pos, width);
        WriteLine(dc, anchor + down * offset, along, line, tabStep);
        offset += lineHeight;
    }
    turned.Restore(dc);
    return 0;
}
