/*
 * Reads and writes each kind of setting through three stores: a definition file, the profile, and
 * an archive. In a definition file an int, colour or bool is four raw bytes of a LONG, and a
 * double, string or font is Windows-1252 text ended by a 0xFF byte. No field carries a name or a
 * length, so values must be read back in the order they were written, as QvCustomColorSettings
 * keeps for its colours. A file value that cannot be read, or a value the file cannot hold, throws
 * a CFileException, while a profile read uses the current value as the default for a missing
 * entry. Write takes m_default in place of m_value when defaults is set.
 */
#include "settings/setting_values.h"

#include "platform/archive.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/numbers.h"
#include "platform/profile.h"

#include <QRegularExpression>

#include <cmath>

namespace {
// A definition file that ends inside a value, or holds one that cannot be
// what the setting expects, is refused; the caller keeps nothing of it.
[[noreturn]] void Refuse(CFile* file, CFileException::Cause cause, const char* what) {
    throw CFileException(cause, file->GetFilePath(), QString::fromLatin1(what));
}

LONG ReadDefLong(CFile* file) {
    LONG v = 0;
    // A short read, including one at the very end of the file, is refused rather than taken as a
    // partial number.
    if (file->Read(&v, sizeof v) != sizeof v)
        Refuse(file, CFileException::endOfFile, "the file ends inside a number");
    return v; // little-endian on every target we build for
}

void WriteDefLong(CFile* file, LONG v) {
    // Writes the four raw bytes that ReadDefLong reads back.
    file->Write(&v, sizeof v);
}

// "%f" text, as this store writes it; anything else is not a stored double.
bool IsNumberText(const QString& text) {
    // Accepts an optional sign, then digits with an optional point, or a point followed by digits,
    // then an optional exponent. " -1.5e3", "1." and ".5" match; "inf", "nan", "0x10" and "1.5 "
    // do not.
    static const QRegularExpression form(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return form.match(text).hasMatch();
}

QString DoubleText(double v) {
    return FormatC("%f", v);
}

// A text past the doubles reads as infinity, which "%f" would write back as
// "inf" and no reader takes: it holds no number this store can keep.
bool FiniteNumber(const QString& text, double* value) {
    const double v = AtofC(text);
    // Only a finite result is stored; otherwise *value is left as it was.
    if (!std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Names the setting and what it holds, cut short where the text is long.
[[noreturn]] void RefuseSetting(CFile* file, const QString& section, const QString& key,
                                const QString& text, const char* what) {
    constexpr qsizetype kShown = 40;
    // A text over 40 characters shows only its first 40, followed by "...".
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    throw CFileException(CFileException::invalidFile, file->GetFilePath(),
                         QStringLiteral("the setting \"%1\" (section \"%2\") holds \"%3\", %4")
                             .arg(key, section, shown, QString::fromLatin1(what)));
}

// A text the file cannot hold is refused by the name of its setting.
void WriteSettingText(CFile* file, const QString& section, const QString& key,
                      const QString& text) {
    try {
        WriteDefString(file, text);
    } catch (const CFileException& e) {
        // The cause and the file name are kept; only the message changes, gaining the setting's
        // key and section, with the first message as its detail.
        throw CFileException(
            e.m_cause, e.m_strFileName,
            QStringLiteral("The setting \"%1\" (section \"%2\") cannot go into it: %3")
                .arg(key, section, e.m_detail));
    }
}
} // namespace

BOOL WriteDefString(CFile* file, const QString& text) {
    QByteArray bytes;
    // A character the file's single-byte set lacks would come back as '?',
    // and a 'ÿ' (0xFF) would end the text early: either is another value.
    if (!ToWindows1252(text, bytes) || bytes.contains('\xFF')) {
        QString lacking;
        // Each character is converted on its own, with a surrogate pair taken as one, so the
        // message lists only the characters that fail, each once, in the order they first appear.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString one = text.mid(i, n);
            QByteArray byte;
            if ((!ToWindows1252(one, byte) || byte.contains('\xFF')) && !lacking.contains(one))
                lacking += one;
            i += n - 1;
        }
        throw CFileException(CFileException::invalidFile, file->GetFilePath(),
                             QStringLiteral("\"%1\" holds \"%2\", which the definition file "
                                            "cannot hold")
                                 .arg(text, lacking));
    }
    // The limit is in bytes, one per character in this set. ReadDefString refuses beyond the same
    // length, so any text written here reads back.
    if (bytes.size() > kMaxDefString)
        throw CFileException(CFileException::invalidFile, file->GetFilePath(),
                             QStringLiteral("the text is too long for the definition file"));
    // 0xFF marks the end of the text; the check above keeps it out of the text itself.
    bytes.append('\xFF');
    file->Write(bytes.constData(), UINT(bytes.size()));
    return TRUE;
}

QString ReadDefString(CFile* file) {
    QByteArray bytes;
    for (;;) {
        char c;
        // A text with no terminator is refused as the file ending inside it.
        if (file->Read(&c, 1) != 1)
            Refuse(file, CFileException::endOfFile, "the file ends inside a text");
        if (BYTE(c) == 0xFF)
            break;
        // The check comes before the append, so a text of exactly kMaxDefString bytes followed by
        // 0xFF is read, and one byte more is refused.
        if (bytes.size() >= kMaxDefString)
            Refuse(file, CFileException::invalidFile, "a text is longer than any setting holds");
        bytes.append(c);
    }
    return FromWindows1252(bytes);
}

// --- int and colour ----------------------------------------------------------

BOOL QvSettingInt::Read(CWinApp*, CFile* file) {
    if (file)
        m_value = ReadDefLong(file);
    else
        m_value = GetProfileInt(m_section, m_key, m_value);
    return TRUE;
}

BOOL QvSettingInt::Write(CWinApp*, CFile* file, BOOL defaults) {
    int w = defaults ? m_default : m_value;
    if (file)
        WriteDefLong(file, w);
    else
        WriteProfileInt(m_section, m_key, w);
    return TRUE;
}

void QvSettingInt::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The archive always holds the value as a LONG.
        ar << LONG(m_value);
    } else {
        LONG v;
        ar >> v;
        m_value = v;
    }
}

BOOL QvSettingColor::Read(CWinApp*, CFile* file) {
    if (file)
        m_value = COLORREF(ReadDefLong(file));
    else
        m_value = COLORREF(GetProfileInt(m_section, m_key, int(m_value)));
    return TRUE;
}

BOOL QvSettingColor::Write(CWinApp*, CFile* file, BOOL defaults) {
    COLORREF w = defaults ? m_default : m_value;
    if (file)
        WriteDefLong(file, LONG(w));
    else
        WriteProfileInt(m_section, m_key, int(w));
    return TRUE;
}

void QvSettingColor::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << DWORD(m_value);
    } else {
        DWORD v;
        ar >> v;
        m_value = v;
    }
}

// --- bool and char -----------------------------------------------------------

BOOL QvSettingBool::Read(CWinApp*, CFile* file) {
    // Only 1 reads as true; 0, 2 and -1 all read as 0. The profile's default is 1 only when the
    // value is 1 now.
    int n = file ? ReadDefLong(file) : GetProfileInt(m_section, m_key, m_value == 1 ? 1 : 0);
    m_value = n == 1 ? 1 : 0;
    return TRUE;
}

BOOL QvSettingBool::Write(CWinApp*, CFile* file, BOOL defaults) {
    // Written as 1 or 0, so the next Read gives back the same flag.
    int w = (defaults ? m_default : m_value) == 1 ? 1 : 0;
    if (file)
        WriteDefLong(file, w);
    else
        WriteProfileInt(m_section, m_key, w);
    return TRUE;
}

void QvSettingBool::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << BYTE(m_value);
    else
        ar >> m_value;
}

void QvSettingChar::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

// --- double ------------------------------------------------------------------

BOOL QvSettingDouble::Read(CWinApp*, CFile* file) {
    if (file) {
        QString text = ReadDefString(file);
        // Both tests are needed. IsNumberText turns away "inf" and "nan", while FiniteNumber turns
        // away a text such as "1e999", which fits the form but lies past the doubles. m_value
        // changes only when both pass.
        if (!IsNumberText(text) || !FiniteNumber(text, &m_value))
            RefuseSetting(file, m_section, m_key, text, "which is no number Lumbrel can hold");
    } else {
        // Past the doubles the entry counts as missing: the value stays.
        FiniteNumber(GetProfileString(m_section, m_key, DoubleText(m_value)), &m_value);
    }
    return TRUE;
}

BOOL QvSettingDouble::Write(CWinApp*, CFile* file, BOOL defaults) {
    const double w = defaults ? m_default : m_value;
    QString text = DoubleText(w);
    // A value that is not finite goes nowhere near a file: it is refused before any byte of it is
    // written. The profile takes its text as it is.
    if (file && !std::isfinite(w))
        throw CFileException(
            CFileException::invalidFile, file->GetFilePath(),
            QStringLiteral("The setting \"%1\" (section \"%2\") cannot go into it: \"%3\" is no "
                           "number it could read back")
                .arg(m_key, m_section, text));
    if (file)
        WriteSettingText(file, m_section, m_key, text);
    else
        WriteProfileString(m_section, m_key, text);
    return TRUE;
}

void QvSettingDouble::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

// --- string ------------------------------------------------------------------

BOOL QvSettingString::Read(CWinApp*, CFile* file) {
    if (file)
        m_value = ReadDefString(file);
    else
        m_value = GetProfileString(m_section, m_key, m_value);
    return TRUE;
}

BOOL QvSettingString::Write(CWinApp*, CFile* file, BOOL defaults) {
    const QString& w = defaults ? m_default : m_value;
    if (file)
        WriteSettingText(file, m_section, m_key, w);
    else
        WriteProfileString(m_section, m_key, w);
    return TRUE;
}

void QvSettingString::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

// --- font --------------------------------------------------------------------

BOOL QvSettingFont::Read(CWinApp*, CFile* file) {
    QString text;
    if (file) {
        text = ReadDefString(file);
        // Only text from a file is checked here; text from the profile goes to FromText as it is.
        if (!QvLogFont::IsValidText(text))
            RefuseSetting(file, m_section, m_key, text, "which is no font");
    } else {
        text = GetProfileString(m_section, m_key, m_value.ToText());
    }
    m_value.FromText(text);
    return TRUE;
}

BOOL QvSettingFont::Write(CWinApp*, CFile* file, BOOL defaults) {
    QString text = (defaults ? m_default : m_value).ToText();
    if (file)
        WriteSettingText(file, m_section, m_key, text);
    else
        WriteProfileString(m_section, m_key, text);
    return TRUE;
}

// --- custom colours ----------------------------------------------------------

void QvCustomColorSettings::Init() {
    // Sixteen defaults are listed. Colour i is keyed by its index, as a decimal number, under the
    // section CustomColor.
    static const COLORREF defaults[kCount] = {
        0x3C3C3C, 0x646464, 0xF0F0F0, 0x828282, 0xC8C8C8, 0xA0A0A0, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    for (int i = 0; i < kCount; ++i)
        m_colors[i].Init(QStringLiteral("CustomColor"), QString::number(i), defaults[i]);
}

BOOL QvCustomColorSettings::Read(CWinApp* app, CFile* file) {
    // The colours are read in index order, the order Write puts them in a file. A failing file
    // read throws, and the colours after it stay as they were.
    for (QvSettingColor& c : m_colors)
        c.Read(app, file);
    return TRUE;
}

BOOL QvCustomColorSettings::Write(CWinApp* app, CFile* file, BOOL defaults) {
    for (QvSettingColor& c : m_colors)
        c.Write(app, file, defaults);
    return TRUE;
}

void QvCustomColorSettings::Serialize(CArchive& ar) {
    // Archived in the same index order that Read and Write use.
    for (QvSettingColor& c : m_colors)
        c.Serialize(ar);
}
