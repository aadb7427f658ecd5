#include "statistics/stat_rich_text.h"

#include "platform/font_map.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>

#include <cmath>
#include <vector>

namespace {

// Stand-ins for a typed "#" and "~", from the private use area: no run
// text holds them, so the walk never takes them for markers.
constexpr QChar kHash(0xE000);
constexpr QChar kTilde(0xE001);

QString Wrap(char code, const QString& text) {
    QString out;
    out.reserve(text.size() + 3);
    out += QLatin1Char('#');
    out += QLatin1Char(code);
    out += text;
    out += QLatin1Char('~');
    return out;
}

// The character formats of one document: heights are whole twips of the
// default height, each product truncated toward zero.
class RunFormats {
public:
    explicit RunFormats(const QFont& base) : m_base(base) {
        double points = base.pointSizeF();
        if (points <= 0.0)
            points = QFontInfo(base).pointSizeF();
        m_twips = std::lround(points * 20.0);
        // A baseline offset is a percentage of the run's own font height
        // (ascent and descent), which is proportional to its size.
        QFont probe(base);
        probe.setPixelSize(1000);
        const QFontMetricsF metrics(probe);
        m_heightPerSize = (metrics.ascent() + metrics.descent()) / 1000.0;
    }

    QTextCharFormat For(QChar code) const {
        switch (code.unicode()) {
        case u'D':
            return Make(0.65, -0.2);
        case u'U':
            return Make(0.65, 0.45);
        case u'C':
            return Make(1.2, 0.0);
        case u'L':
            return Make(0.75, 0.0);
        default:
            return Make(1.0, 0.0);
        }
    }

private:
    QTextCharFormat Make(double size, double offset) const {
        const double points = std::trunc(size * m_twips) / 20.0;
        const double offsetPoints = std::trunc(offset * m_twips) / 20.0;
        QTextCharFormat f;
        f.setFontFamilies(m_base.families().isEmpty() ? QStringList{m_base.family()}
                                                      : m_base.families());
        f.setFontPointSize(points);
        if (offsetPoints != 0.0 && points > 0.0 && m_heightPerSize > 0.0) {
            f.setVerticalAlignment(QTextCharFormat::AlignBaseline);
            f.setBaselineOffset(100.0 * offsetPoints / (points * m_heightPerSize));
        } else {
            f.setVerticalAlignment(QTextCharFormat::AlignNormal);
            f.setBaselineOffset(0.0);
        }
        return f;
    }

    QFont m_base;
    long m_twips = 0;
    double m_heightPerSize = 0.0;
};

int EndOf(const QTextDocument& document) {
    return document.characterCount() - 1;
}

// A run's format as other programs read it: a raised run superscript, a
// lowered one subscript, each at the size of the text around it, which a
// script is shrunk from where it is shown (its own smaller size would be
// shrunk twice); no vertical alignment on the others, whose empty one HTML
// would write as "vertical-align:;".
QTextCharFormat ScriptFormat(QTextCharFormat f) {
    const double offset =
        f.verticalAlignment() == QTextCharFormat::AlignBaseline ? f.baselineOffset() : 0.0;
    f.clearProperty(QTextFormat::TextBaselineOffset);
    if (offset != 0.0) {
        f.setVerticalAlignment(offset > 0.0 ? QTextCharFormat::AlignSuperScript
                                            : QTextCharFormat::AlignSubScript);
        f.clearProperty(QTextFormat::FontPointSize);
    } else {
        f.clearProperty(QTextFormat::TextVerticalAlignment);
    }
    return f;
}

bool IsRaised(const QTextCharFormat& f) {
    return (f.verticalAlignment() == QTextCharFormat::AlignBaseline && f.baselineOffset() > 0.0) ||
           f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
}

bool IsMinus(QChar c) {
    return c == u'-' || c == QChar(0x2013) || c == QChar(0x2212);
}

// A raised run as text without formats: in superscript digits when it is a
// whole number (10¹⁶, σ²), which no reader takes for more digits of the
// line; otherwise after a caret, bracketed unless it is one number
// (x^0.5, e^(0.5x)).
QString RaisedAsText(const QString& run) {
    static constexpr char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString raised;
    bool whole = !run.isEmpty();
    for (qsizetype i = 0; i < run.size() && whole; ++i) {
        const QChar c = run[i];
        if (c >= u'0' && c <= u'9')
            raised += QChar(kDigits[c.unicode() - u'0']);
        else if (i == 0 && IsMinus(c) && run.size() > 1)
            raised += QChar(0x207B);
        else
            whole = false;
    }
    if (whole)
        return raised;
    bool number = !run.isEmpty(), point = false, digit = false;
    for (qsizetype i = 0; i < run.size() && number; ++i) {
        const QChar c = run[i];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else if (!(i == 0 && IsMinus(c)))
            number = false;
    }
    return number && digit ? u'^' + run : QStringLiteral("^(") + run + u')';
}

} // namespace

QString QvStatRichText::Subscript(const QString& text) const {
    return Wrap('D', text);
}

QString QvStatRichText::Superscript(const QString& text) const {
    return Wrap('U', text);
}

QString QvStatRichText::SymbolFace(const QString& text) const {
    return Wrap('C', text);
}

QString QvStatRichText::Smaller(const QString& text) const {
    return Wrap('L', text);
}

QString QvStatRichText::Literal(const QString& text) const {
    QString out = text;
    out.replace(QLatin1Char('#'), kHash);
    out.replace(QLatin1Char('~'), kTilde);
    return out;
}

void QvStatRichText::ApplyMarkup(QTextDocument& document) const {
    const RunFormats formats(document.defaultFont());
    const auto matchCase = QTextDocument::FindCaseSensitively;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Every marker before p is gone, so each search starts at the last run
    // and the runs come in text order.
    int p = 0;
    for (;;) {
        const QTextCursor hash = document.find(QStringLiteral("#"), p, matchCase);
        if (hash.isNull())
            break;
        p = hash.selectionStart();
        cursor.setPosition(p);
        cursor.setPosition(std::min(p + 2, EndOf(document)), QTextCursor::KeepAnchor);
        const QString marker = cursor.selectedText();
        cursor.removeSelectedText();
        const QChar code = marker.size() > 1 ? marker[1] : QChar();

        int t = EndOf(document);
        const QTextCursor tilde = document.find(QStringLiteral("~"), p, matchCase);
        if (!tilde.isNull()) {
            t = tilde.selectionStart();
            cursor.setPosition(t);
            cursor.setPosition(t + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.setPosition(p);
        cursor.setPosition(t, QTextCursor::KeepAnchor);
        if (code == u'C') {
            // No face on this desktop reads Symbol-font codes: the run
            // keeps the report's face and shows the characters they stand
            // for.
            const QString shown = SymbolTextToUnicode(cursor.selectedText());
            if (shown != cursor.selectedText()) {
                cursor.insertText(shown);
                cursor.setPosition(p);
                cursor.setPosition(p + int(shown.size()), QTextCursor::KeepAnchor);
            }
        }
        cursor.mergeCharFormat(formats.For(code));
    }
    // What the user typed comes back as typed, in its run's format.
    for (const QChar& standIn : {kHash, kTilde}) {
        const QString typed = standIn == kHash ? QStringLiteral("#") : QStringLiteral("~");
        for (int from = 0;;) {
            QTextCursor found = document.find(QString(standIn), from, matchCase);
            if (found.isNull())
                break;
            found.insertText(typed, found.charFormat());
            from = found.position();
        }
    }
    cursor.endEditBlock();
}

QMimeData* QvStatRichText::ClipboardData(const QTextDocumentFragment& part) const {
    QTextDocument scripts;
    QTextCursor cursor(&scripts);
    cursor.insertFragment(part);
    // The runs first, then their formats: setting one may merge runs.
    struct Run {
        int from, length;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = scripts.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().position(), it.fragment().length(),
                            ScriptFormat(it.fragment().charFormat())});
    for (const Run& run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.from + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    const QTextDocumentFragment shown(&scripts);

    // The flavours without formats write each raised run so that it still
    // reads raised; from the end, so the positions before stay.
    QTextDocument flat;
    QTextCursor flatCursor(&flat);
    flatCursor.insertFragment(part);
    std::vector<Run> raised;
    for (QTextBlock block = flat.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (IsRaised(it.fragment().charFormat()))
                raised.push_back({it.fragment().position(), it.fragment().length(), {}});
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
        flatCursor.setPosition(it->from);
        flatCursor.setPosition(it->from + it->length, QTextCursor::KeepAnchor);
        QTextCharFormat plain = flatCursor.charFormat();
        plain.clearProperty(QTextFormat::TextVerticalAlignment);
        plain.clearProperty(QTextFormat::TextBaselineOffset);
        flatCursor.insertText(RaisedAsText(flatCursor.selectedText()), plain);
    }

    auto* data = new QMimeData;
    data->setText(flat.toPlainText());
    data->setHtml(shown.toHtml());
    data->setData(QStringLiteral("text/markdown"), flat.toMarkdown().toUtf8());
    QBuffer odf;
    QTextDocumentWriter(&odf, "ODF").write(shown);
    data->setData(QStringLiteral("application/vnd.oasis.opendocument.text"), odf.data());
    return data;
}
