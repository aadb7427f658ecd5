#pragma once
// What keeps a graph from drawing a function slot as it was typed, for the
// dialogs that take functions: a text or domain too long for the graph, or
// one it cannot read whole; and the evaluable form a typed line gives.
#include "text/equation_options.h"

#include <QString>

class QvGraphDataFunction;

// The message for function `number` (1 to 10), or an empty text where the
// graph reads its text, and with `withDomain` its domain too, whole.
// `inDomain` tells whether the domain is at fault.  A function or domain
// still as in `stored`, the slot as the graph holds it, is not checked
// (DDV_NumberText).
QString FunctionFault(const QvGraphDataFunction& record, int number, bool withDomain,
                      bool* inDomain = nullptr, const QvGraphDataFunction* stored = nullptr);

// The evaluable form of the function line `caption` for the slot `stored`,
// as the graph holds it: the slot's own where the line is still its caption
// (a graph saved before may draw "Y=SIN(X)" from "Y = SIN(X)", which the
// line typeset now gives as S*I*N*(X)), else the line typeset and written
// out in the function language.
QString FunctionExpression(const QString& caption, const QvGraphDataFunction& stored);

// The mark the graph reads the function text of slot `stored`, or with
// `domain` its domain, under: the user's unless the drawing was made under
// the other.
char StoredMark(const QvGraphDataFunction& stored, bool domain = false);

// The options a preview sets a function line, or a domain, of slot
// `stored` under: while it is still as the graph holds it, the mark the
// graph reads it under (a drawing made under the other mark holds texts in
// that one); else the user's.
QvEquationOptions FunctionLineOptions(const QString& line, const QvGraphDataFunction& stored);
QvEquationOptions DomainOptions(const QString& domain, const QvGraphDataFunction& stored);
