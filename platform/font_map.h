#pragma once
// Font faces the drawings name, resolved to fonts every Linux desktop has,
// and the "Symbol" font's character codes turned into Unicode.
#include <QString>
#include <QStringList>

class QFont;
struct LOGFONT;

// The family to ask Qt for when a drawing names `face`: Arial, Times New
// Roman and Courier New become the metric-compatible Liberation fonts, and
// "Symbol" a serif face that has Greek letters and maths signs.  Any other
// face is passed on unchanged.
QString SubstituteFace(const QString& face);

// The face a drawing names for a family chosen on this desktop: the
// Liberation fonts go back to the faces they stand in for, so that a
// drawing names the same faces wherever it is opened.
QString DrawingFace(const QString& family);

// The families the "Symbol" face is drawn with, first to last: Greek
// letters from a serif face, the maths signs and bracket pieces it lacks
// from one that has them all.
QStringList SymbolFamilies();

// Whether text in this face is written in Symbol-font character codes.
bool IsSymbolFace(const QString& face);

// The Unicode character for one Symbol-font code (0..255); codes without a
// glyph of their own stay as they are, except code 2, which the equations
// use for "parallel".
char16_t SymbolToUnicode(unsigned char code);

// Text as stored (Windows-1252 decoded) in Symbol-font codes, as Unicode.
QString SymbolTextToUnicode(const QString& text);

// The font a logical font asks for, sized apart: its face resolved as
// above (the Symbol face with its families), its weight, slant and lines,
// unhinted and unkerned as all text here is drawn.
QFont FaceFont(const LOGFONT& log);

// How high the middle of a character's ink stands above the baseline, in
// ems of the logical font's face: a device context's metrics tell where
// the text's cell lies, not where a sign is drawn in it.  A Symbol-face
// character is given as a context draws it: Symbol codes, Windows-1252
// decoded.
double InkMiddleInEms(const LOGFONT& log, char16_t c);
