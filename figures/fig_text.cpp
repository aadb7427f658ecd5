/*
 * Implements the text box: a box from the upright-box base whose edit record, QvEditDataText,
 * holds the text, font, justification, equation flag and rotatable flag. The constructor fills
 * that record from the text defaults in the settings and keeps a typed pointer to it in
 * m_pTextData. Draw chooses the outline and the text by draw mode. DrawText finds an anchor at the
 * box's top edge, then passes the text to the line drawer, or to DrawEquations for equations,
 * which walks the CR-separated lines through LineFrom and the shared m_nLinePos. In-place editing
 * sets m_bEditing so that Draw skips the text, and QvTextBoxEditorText hands back the original box
 * text when the editor's text is unchanged.
 */
#include "figures/fig_text.h"

#include "figures/figure_factory.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "settings/settings.h"
#include "text/equation.h"
#include "text/equation_options.h"
#include "text/font_select.h"
#include "text/text_lines.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(QvEditDataText, QvEditData, 1)
IMPLEMENT_SERIAL(QvFigText, QvFigNoRotateRectBase, 1)

[[maybe_unused]] static const bool kToolsRegistered = QvRegisterFigureTools({
    {QvFigText::ToolId, "QvFigText", &QvMakeFigure<QvFigText>},
    {QvFigText::EquationToolId, "QvFigText", &QvMakeFigure<QvFigText>,
     [](QvFigure* f, int& toolId) {
         // The equation tool makes an ordinary text box whose equation flag is set before use.
         static_cast<QvFigText*>(f)->SetEquation(true);
         toolId = QvFigText::ToolId; // an equation box is a text box
     }},
});

namespace {
constexpr LONG kNoFill = ID_FILL_NONE;
constexpr COLORREF kFillGrey = 0x646464;
} // namespace

// ------------------------------------------------------------------ record

void QvEditDataText::Serialize(CArchive& ar) {
    QvEditData::Serialize(ar);
    // The version is set to 1 before both storing and loading, so a stored record always carries
    // 1, and after a load the member reads 1 whatever the file held.
    m_version = 1;
    if (ar.IsStoring()) {
        ar << WORD(m_version) << LONG(m_nEquation) << m_strText;
        m_font.Serialize(ar);
        ar << LONG(m_nJustify) << BYTE(m_bRotatable);
        return;
    }
    WORD version = 0;
    ar >> version;
    // The version is read as signed, so 0xFFFF counts as -1. Below 1 the record ends after the
    // version word: the equation flag, justification and rotatable flag get defaults, and the text
    // and font keep what they held.
    if (short(version) < 1) {
        m_nEquation = 0;
        m_nJustify = Left;
        m_bRotatable = 1;
        return;
    }
    ar >> m_nEquation >> m_strText;
    m_font.Serialize(ar);
    ar >> m_nJustify >> m_bRotatable;
    if (m_nJustify < Left || m_nJustify > Right)
        m_nJustify = Left;
}

QvEditData& QvEditDataText::CopyFrom(const QvEditData& src) {
    CopyCommon(src);
    // Shared fields are copied from any record; the text fields are copied only when the source is
    // itself a text record, and otherwise keep their values.
    if (const auto* text = dynamic_cast<const QvEditDataText*>(&src)) {
        m_nEquation = text->m_nEquation;
        m_strText = text->m_strText;
        m_font.Assign(text->m_font);
        m_nJustify = text->m_nJustify;
        m_bRotatable = text->m_bRotatable;
    }
    return *this;
}

// ------------------------------------------------------------------ figure

QvFigText::QvFigText() {
    m_nToolId = ToolId;
    auto* record = new QvEditDataText;
    record->SetFromCurrentStyle();
    // These two override the fill from the current style: a new box starts unfilled, with grey
    // ready if a fill is chosen.
    record->m_fillStyle = kNoFill;
    record->m_fillColor = kFillGrey;
    const QvTextDefaults& defaults = TheSettings().m_TextDefaults;
    record->m_nJustify = defaults.Justify.GetValue();
    record->m_bRotatable = defaults.Rotatable.GetValue() ? 1 : 0;
    record->m_font = defaults.Font.GetValue();
    SetEditData(record);
    m_pTextData = record;
}

void QvFigText::Serialize(CArchive& ar) {
    QvFigure::Serialize(ar);
}

// The pen is removed, so only the brush already selected by the caller paints the box, on the
// display corners rounded to whole units.
void QvFigText::DrawFill(CDC* dc, int) {
    CPoint c[4];
    IntegerCorners(c);
    CDCSelect<CPen> noPen(dc, NULL_PEN);
    dc->Polygon(c, 4);
}

void QvFigText::Draw(CDC* dc, int mode) {
    // Dotted draws only the outline, Normal and LineColour only the text, and Highlight and White2
    // draw both; any other mode draws nothing.
    const bool outline =
        mode == QvDrawMode::Dotted || mode == QvDrawMode::Highlight || mode == QvDrawMode::White2;
    const bool text = mode == QvDrawMode::Normal || mode == QvDrawMode::LineColour ||
                      mode == QvDrawMode::Highlight || mode == QvDrawMode::White2;
    if (outline) {
        CPoint c[4];
        IntegerCorners(c);
        dc->Polygon(c, 4);
    }
    // While the box is edited in place, the editor shows the text.
    if (text && !m_bEditing)
        DrawText(dc);
}

void QvFigText::DrawText(CDC* dc) {
    const QvEditDataText& record = *m_pTextData;
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT);
    const int oldBkMode = dc->SetBkMode(TRANSPARENT);
    QvLogFont font = record.m_font;
    if (dc->GetMapMode() == MM_TEXT)
        font.m_drawHeight = font.m_logFont.lfHeight;
    QvFontSelect guard;
    guard.SetFont(font);
    guard.Select(dc);

    // The top corners of the box as the page shows it.  Equations do not
    // turn: in a turned box they stand in an upright box of its size about
    // its middle, rather than at the page's origin.
    const bool yUp = dc->GetMapMode() == MM_HIMETRIC;
    const QvVector across = m_display[1] - m_display[0];
    const QvVector down = m_display[3] - m_display[0];
    double left, right, top;
    // The box counts as turned only when both sides have an x component. Then the edges come from
    // an upright box of the same side lengths about its middle. Otherwise the corners' bounds are
    // used: in MM_HIMETRIC, corners (0,1000), (2000,1000), (2000,0), (0,0) give left 0, right 2000
    // and top 1000.
    if (across.x != 0.0 && down.x != 0.0) {
        const QvPoint middle = m_display[0] + (m_display[2] - m_display[0]) * 0.5;
        const double halfWidth = across.Length() / 2, halfHeight = down.Length() / 2;
        left = middle.x - halfWidth;
        right = middle.x + halfWidth;
        top = yUp ? middle.y + halfHeight : middle.y - halfHeight;
    } else {
        left = right = m_display[0].x;
        double low = m_display[0].y, high = low;
        for (int i = 1; i < 4; ++i) {
            left = std::min(left, m_display[i].x);
            right = std::max(right, m_display[i].x);
            low = std::min(low, m_display[i].y);
            high = std::max(high, m_display[i].y);
        }
        top = yUp ? high : low;
    }
    CPoint anchor{int(left), int(top)};
    int alignment = int(TA_LEFT);
    // With left 0 and right 2000, Centre anchors at x 1000 with TA_CENTER and Right anchors at
    // 2000 with TA_RIGHT; every other value anchors at the left edge.
    if (record.m_nJustify == QvEditDataText::Centre) {
        alignment = int(TA_CENTER);
        anchor.x = int(left + (right - left) * 0.5);
    } else if (record.m_nJustify == QvEditDataText::Right) {
        alignment = int(TA_RIGHT);
        anchor.x = int(right);
    }
    dc->SetTextAlign(UINT(alignment));

    // Equations use only the anchor; plain text gets all four corners and the alignment as well.
    if (record.m_nEquation != 0) {
        DrawEquations(dc, font, anchor);
    } else {
        QvDrawTextLines(dc, record.m_strText,
                        QvGRRect(m_display[0], m_display[1], m_display[2], m_display[3]), alignment,
                        font);
    }
    guard.Restore(dc);
    dc->SetBkMode(oldBkMode);
    dc->SetTextAlign(oldAlign);
}

void QvFigText::DrawEquations(CDC* dc, const QvLogFont& font, CPoint anchor) {
    const QvEquationOptions* options = &TheEquationOptions();
    // Heights come back negative where y grows up the page; the spacing
    // takes the same sign, so each line starts further down the page.
    const int spacing =
        dc->GetMapMode() == MM_HIMETRIC ? -options->m_verticalSpacing : options->m_verticalSpacing;
    QvEquation equation;
    equation.SetText(FirstEquationLine(), options);
    // Each later line is drawn at anchor.y - offset. In MM_TEXT, with height 20 and spacing 10,
    // the offset becomes -30 and the second line sits 30 below. In MM_HIMETRIC the height is -20
    // and the spacing -10, so the offset is 30 and the line lands 30 lower on the page.
    int h = equation.Draw(dc, anchor.x, anchor.y, options, &font).height;
    double offset = -h - spacing;
    // FirstEquationLine must run first: it sets m_nLinePos, and the loop ends when LineFrom finds
    // no further CR and sets it to -1.
    while (m_nLinePos != -1) {
        equation.SetText(NextEquationLine(), options);
        h = equation.Draw(dc, anchor.x, int(anchor.y - offset), options, &font).height;
        offset = offset - h - spacing;
    }
}

QString QvFigText::LineFrom(int start) {
    const QString& text = m_pTextData->m_strText;
    // A line ends at CR, and the next one starts two characters on, past the LF of a CR LF pair.
    // For "ab\r\ncd" the first call gives "ab" with position 4, and the next gives "cd" with -1.
    // An empty line becomes a single space.
    const qsizetype end = text.indexOf(QChar('\r'), start);
    QString line = end < 0 ? text.mid(start) : text.mid(start, end - start);
    m_nLinePos = end < 0 ? -1 : int(end) + 2;
    return line.isEmpty() ? QStringLiteral(" ") : line;
}

QString QvFigText::FirstEquationLine() {
    return LineFrom(0);
}

QString QvFigText::NextEquationLine() {
    return LineFrom(std::max(m_nLinePos, 0));
}

void QvFigText::CopyEditData(QvEditData* dst, const QvEditData* src) const {
    dst->CopyFrom(*src);
}

QvEditData* QvFigText::NewEditData() const {
    auto* record = new QvEditDataText;
    record->CopyFrom(*m_pTextData);
    return record;
}

void QvFigText::EditProperties(CPoint, CPoint) {
    // With no dialog nothing changes. Otherwise the dialog edits a copy, which replaces the record
    // only when Run returns true.
    if (!PropertiesDialog::Available())
        return;
    QvEditDataText edited;
    edited.CopyFrom(*m_pTextData);
    if (PropertiesDialog::Run(edited))
        m_pTextData->CopyFrom(edited);
    BuildFromPoints();
}

void QvFigText::AddShapes(QvShapeList& list, int part) {
    QvFigure::AddShapes(list, part);
}

void QvFigText::Rotate(double degrees, QvPoint centre) {
    // A box that stays upright moves only its centre; otherwise the whole figure turns.
    if (StaysUpright())
        QvFigNoRotateRectBase::Rotate(degrees, centre);
    else
        QvFigure::Rotate(degrees, centre);
}

bool QvFigText::StaysUpright() const {
    // Equations always stay upright, and plain text stays upright only while its rotatable flag is
    // clear.
    return !m_pTextData->m_bRotatable || m_pTextData->m_nEquation != 0;
}

void QvFigText::DrawHandles(CDC* dc) {
    {
        // The outline follows the stored corners, not the display ones, and is closed by repeating
        // the first point before the base draws its grips.
        CPen pen(PS_SOLID, 1, HandleOutlineColour);
        CDCSelect<CPen> usePen(dc, &pen);
        CPoint c[5];
        for (int i = 0; i < 4; ++i)
            m_points[i].ToCPoint(c[i]);
        c[4] = c[0];
        dc->Polyline(c, 5);
    }
    QvFigure::DrawHandles(dc);
}

void QvFigText::MoveHandle(int n, QvPoint to, QvPoint, QvKeys) {
    // Unlike the base, Shift is ignored here, so text boxes never keep their proportions while
    // resized.
    QvGRRect rect(m_points[0], m_points[1], m_points[2], m_points[3]);
    rect.MoveCorner(n, to);
    for (int i = 0; i < 4; ++i)
        m_points[i] = rect.corner[i];
    BuildFromPoints();
}

bool QvFigText::CreateClick() {
    if (!QvFigNoRotateRectBase::CreateClick())
        return false;
    // Drawn text reads from corner 0 towards corner 1: a box dragged up and
    // left would start at its bottom right and read upside down.  A drag
    // never turns a box, so corner 0 is its top left (y grows up the page).
    const QvPoint a = m_points[0], b = m_points[2];
    // A press at (100,50) released at (20,300) gives left 20, right 100, top 300 and bottom 50,
    // and so corners (20,300), (100,300), (100,50), (20,50).
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);
    m_points[0] = QvPoint(left, top);
    m_points[1] = QvPoint(right, top);
    m_points[2] = QvPoint(right, bottom);
    m_points[3] = QvPoint(left, bottom);
    // The display corners are copied too, so the outline and hit test match the reordered corners
    // at once.
    for (int i = 0; i < 4; ++i)
        m_display[i] = m_points[i];
    BuildFromPoints();
    return true;
}

QString QvFigText::GetDescription() const {
    return QStringLiteral("Text Box");
}

// ------------------------------------------------------- in-place editing

void QvFigText::BeginInPlaceEdit() {
    m_bEditing = true;
    BuildFromPoints();
}

void QvFigText::EndInPlaceEdit(const QString& text) {
    // The text is stored only while an edit is open, so a second end call cannot overwrite it.
    if (m_bEditing)
        m_pTextData->m_strText = text;
    EndInPlaceEdit();
}

void QvFigText::EndInPlaceEdit() {
    m_bEditing = false;
    BuildFromPoints();
}

LOGFONT QvFigText::InPlaceEditFont(int pixelsPer10mm) const {
    LOGFONT log = m_pTextData->m_font.m_logFont;
    // The 64-bit product keeps large heights from overflowing. A draw height of 500 at 40 pixels
    // per 10 mm gives 500 * 40 / 1000 = 20.
    log.lfHeight = LONG(qint64(m_pTextData->m_font.m_drawHeight) * pixelsPer10mm / 1000);
    return log;
}

// ------------------------------------------------------ the editor's text

QString QvTextBoxEditorText::Shown(const QString& boxText) {
    QString shown = boxText;
    // The editor gets bare LF line ends; EditorLines turns them back into CR LF.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

namespace {
// The editor's text with CR LF line ends: its raw text, not its plain
// text, which makes every no-break space a blank.
QString EditorLines(const QTextDocument& editor) {
    QString text = editor.toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        // Paragraph, line and frame separators all become line ends, and then every line end
        // becomes CR LF.
        case 0xFDD0: // the beginning and the end of a frame
        case 0xFDD1:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    return text;
}
} // namespace

void QvTextBoxEditorText::Given(const QString& boxText, const QTextDocument& editor) {
    m_boxText = boxText;
    m_shown = EditorLines(editor);
    m_given = true;
}

QString QvTextBoxEditorText::Read(const QTextDocument& editor) const {
    QString text = EditorLines(editor);
    // An unchanged editor returns the box's own string, so opening and closing the editor without
    // typing leaves the stored text exactly as it was.
    return m_given && text == m_shown ? m_boxText : text;
}
