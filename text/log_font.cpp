/*
 * Holds a LOGFONT with a text colour and a drawing height, and moves them through three forms: a
 * short archive record (Serialize), a full LOGFONT block (WriteBlock/ReadBlock) and a
 * comma-separated text (ToText/FromText, checked first by IsValidText). Each reading path ends in
 * Set or BoundHeights, so loaded heights stay within ±30000. Face names are converted to
 * Windows-1252 and kept terminated within LF_FACESIZE bytes.
 */
#include "text/log_font.h"

#include "platform/archive.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(QvLogFont, CObject, 1)

QvLogFont::QvLogFont() {
    // Default: a 14-unit character height (a negative lfHeight asks for character height, not cell
    // height) at normal weight, in Arial.
    m_logFont.lfHeight = -14;
    m_logFont.lfWidth = 0;
    m_logFont.lfEscapement = 0;
    m_logFont.lfOrientation = 0;
    m_logFont.lfWeight = 400;
    m_logFont.lfItalic = 0;
    m_logFont.lfUnderline = 0;
    m_logFont.lfStrikeOut = 0;
    m_logFont.lfCharSet = 0;
    m_logFont.lfOutPrecision = 7;
    m_logFont.lfClipPrecision = 0x30;
    m_logFont.lfQuality = 2;
    m_logFont.lfPitchAndFamily = 2;
    SetFaceName(QStringLiteral("Arial"));
}

QvLogFont::QvLogFont(const QvLogFont& other) : CObject(other) {
    Assign(other);
}

QvLogFont& QvLogFont::Assign(const QvLogFont& other) {
    m_logFont = other.m_logFont;
    m_color = other.m_color;
    m_drawHeight = other.m_drawHeight;
    return *this;
}

namespace {
// The tallest font a drawing can show: as tall as the page (0.01 mm), and
// more pixels than any screen has.  Every height read from a file or the
// profile is held to it here, so that scaling one never overflows.
constexpr int kMostHeight = 30000;

void BoundHeights(QvLogFont& font) {
    // Both signs are bounded: -40000 becomes -30000 and 45000 becomes 30000.
    font.m_logFont.lfHeight = std::clamp<LONG>(font.m_logFont.lfHeight, -kMostHeight, kMostHeight);
    font.m_drawHeight = std::clamp(font.m_drawHeight, -kMostHeight, kMostHeight);
}
} // namespace

void QvLogFont::Set(const LOGFONT& logFont, COLORREF color, int drawHeight) {
    m_logFont = logFont;
    m_color = color;
    m_drawHeight = drawHeight;
    BoundHeights(*this);
}

void QvLogFont::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // This short form stores only height, weight, the three style flags, charset, face, colour
        // and drawing height; width, escapement, orientation, precisions, quality and pitch are
        // not written.
        ar << LONG(m_logFont.lfHeight) << LONG(m_logFont.lfWeight) << m_logFont.lfItalic
           << m_logFont.lfUnderline << m_logFont.lfStrikeOut << m_logFont.lfCharSet;
        ar.Write(m_logFont.lfFaceName, LF_FACESIZE);
        ar << DWORD(m_color) << DWORD(m_drawHeight);
    } else {
        LONG height, weight;
        BYTE italic, underline, strikeOut, charSet;
        char face[LF_FACESIZE];
        DWORD color, drawHeight;
        ar >> height >> weight >> italic >> underline >> strikeOut >> charSet;
        ar.ReadExact(face, LF_FACESIZE);
        ar >> color >> drawHeight;
        // Starting from the current LOGFONT keeps the fields this form does not carry at their
        // present values.
        LOGFONT lf = m_logFont;
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        lf.lfUnderline = underline;
        lf.lfStrikeOut = strikeOut;
        lf.lfCharSet = charSet;
        // A face without its terminator must not run into the next field.
        face[LF_FACESIZE - 1] = 0;
        std::memset(lf.lfFaceName, 0, LF_FACESIZE);
        std::memcpy(lf.lfFaceName, face, std::strlen(face));
        Set(lf, color, int(drawHeight));
    }
}

void QvLogFont::WriteBlock(CArchive& ar) const {
    const LOGFONT& lf = m_logFont;
    // The leading zero word is read back into unused and dropped. Unlike Serialize, every LOGFONT
    // field is written here, and the drawing height goes out as a LONG.
    ar << DWORD(0) << lf.lfHeight << lf.lfWidth << lf.lfEscapement << lf.lfOrientation
       << lf.lfWeight << lf.lfItalic << lf.lfUnderline << lf.lfStrikeOut << lf.lfCharSet
       << lf.lfOutPrecision << lf.lfClipPrecision << lf.lfQuality << lf.lfPitchAndFamily;
    ar.Write(lf.lfFaceName, LF_FACESIZE);
    ar << DWORD(m_color) << LONG(m_drawHeight);
}

void QvLogFont::ReadBlock(CArchive& ar) {
    DWORD unused = 0, color = 0;
    LONG drawHeight = 0;
    LOGFONT lf;
    ar >> unused >> lf.lfHeight >> lf.lfWidth >> lf.lfEscapement >> lf.lfOrientation >>
        lf.lfWeight >> lf.lfItalic >> lf.lfUnderline >> lf.lfStrikeOut >> lf.lfCharSet >>
        lf.lfOutPrecision >> lf.lfClipPrecision >> lf.lfQuality >> lf.lfPitchAndFamily;
    ar.ReadExact(lf.lfFaceName, LF_FACESIZE);
    // A face without its terminator must not run into the next field.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    ar >> color >> drawHeight;
    Set(lf, color, int(drawHeight));
}

QString QvLogFont::ToText() const {
    const LOGFONT& lf = m_logFont;
    // Fifteen numbers, each followed by a comma, then the face last, so a face with commas
    // survives FromText, which takes exactly fifteen tokens and leaves the rest as the face.
    return FormatC("%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,", int(lf.lfHeight),
                   int(lf.lfWidth), int(lf.lfEscapement), int(lf.lfOrientation), int(lf.lfWeight),
                   int(lf.lfItalic), int(lf.lfUnderline), int(lf.lfStrikeOut), int(lf.lfCharSet),
                   int(lf.lfOutPrecision), int(lf.lfClipPrecision), int(lf.lfQuality),
                   int(lf.lfPitchAndFamily), int(LONG(m_color)), m_drawHeight) +
           FaceName();
}

void QvLogFont::FromText(const QString& text) {
    QString rest = text;
    int n[15];
    // Short text still fills all fifteen: "12,Arial" gives height 12, the other fourteen values 0
    // (Arial has no comma), and face "Arial".
    for (int& v : n) {
        qsizetype comma = rest.indexOf(',');
        if (comma < 0) {
            v = 0; // no comma left: an empty token, and the text stays as it is
            continue;
        }
        v = AtoiC(rest.left(comma));
        rest = rest.mid(comma + 1);
    }
    LOGFONT& lf = m_logFont;
    lf.lfHeight = n[0];
    lf.lfWidth = n[1];
    lf.lfEscapement = n[2];
    lf.lfOrientation = n[3];
    lf.lfWeight = n[4];
    lf.lfItalic = BYTE(n[5]);
    lf.lfUnderline = BYTE(n[6]);
    lf.lfStrikeOut = BYTE(n[7]);
    lf.lfCharSet = BYTE(n[8]);
    lf.lfOutPrecision = BYTE(n[9]);
    lf.lfClipPrecision = BYTE(n[10]);
    lf.lfQuality = BYTE(n[11]);
    lf.lfPitchAndFamily = BYTE(n[12]);
    m_color = COLORREF(n[13]);
    m_drawHeight = n[14];
    // This path writes m_logFont directly, so the heights are bounded here as Set would bound
    // them.
    BoundHeights(*this);
    SetFaceName(rest);
}

bool QvLogFont::IsValidText(const QString& text) {
    // Each value is optional blanks, an optional sign and one to ten digits; the dot-all option
    // lets the face capture take line breaks.
    static const QRegularExpression form(QStringLiteral("^(?:\\s*[+-]?\\d{1,10},){15}(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    QByteArray face;
    // A face that converts to fewer than LF_FACESIZE bytes with no NUL is one SetFaceName stores
    // whole, without cutting it.
    return ToWindows1252(m.captured(1), face) && face.size() < LF_FACESIZE && !face.contains('\0');
}

QString QvLogFont::FaceName() const {
    // strnlen stops at LF_FACESIZE, so a field without a terminator is not read past its end.
    return FromWindows1252(m_logFont.lfFaceName,
                           qsizetype(strnlen(m_logFont.lfFaceName, LF_FACESIZE)));
}

void QvLogFont::SetFaceName(const QString& face) {
    QByteArray bytes = ToWindows1252(face);
    qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    // The face field holds 31 characters and its terminator.
    bytes.truncate(LF_FACESIZE - 1);
    // Zeroing first leaves a terminator and padding: a 40-byte name keeps its first 31 bytes
    // followed by a zero.
    std::memset(m_logFont.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(m_logFont.lfFaceName, bytes.constData(), size_t(bytes.size()));
}
