#pragma once
// What the data generators' dialogs share: how their fields become a
// formula's text (the decimal mark, the separator, the fit model, the call),
// how a field is read as its formula reads it and refused by name, and the
// regression list with the fit model of each entry.
#include <QChar>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QLineEdit;

// --- Formula text --------------------------------------------------------------------

// The decimal mark of the equation settings, which the generators' default
// texts and the column formulas use.
char QvGeneratorDecimalMark();
// The separator of a formula's arguments: "," after a decimal point, else ";".
QChar QvListSeparator(char decimalMark);
// A fit model as formula text: "0" to "10"; anything else is empty.
QString QvModelText(int model);
// The arguments joined by the separator inside "name(" and ")".
QString QvGeneratorCall(const char* name, QChar sep, std::initializer_list<QString> args);

// --- What the generators' formulas refuse --------------------------------------------

// A field of a generator's dialog: its edit, the name its label gives it,
// and the value its formula reads from it.
struct QvGeneratorField {
    QLineEdit* edit;
    const char* name;
    double value = 0;
};
// Reads each field's text as a number, whole: a minus sign, digits with at
// most one decimal mark (the equation settings'), and optionally '/' and
// such a denominator, blanks at either end and around the '/'.  Its value
// is what the formula reads from it.  At the first field that holds
// anything else ("", "abc", "1e3", "2*3", "0.1)+(2"; "1,5" under the
// decimal point), a part past the doubles, or a number without a value
// (1/0), says "<name> must be a number.", puts the caret in it and answers
// false.
bool QvReadGeneratorFields(const std::vector<QvGeneratorField*>& fields);
inline bool QvReadGeneratorFields(std::initializer_list<QvGeneratorField*> fields) {
    return QvReadGeneratorFields(std::vector<QvGeneratorField*>(fields));
}
// Whether the formula, filled into a column of an empty data set, gives at
// least one row a value.  It uses up no draws of the random numbers.
bool QvGeneratesValues(const QString& formula);
// What a generator says of numbers it makes no value from.
QString QvNothingGenerated();
// Says `message`, puts the caret in `edit` and answers false: the dialog
// stays open and fills nothing.
bool QvRefuseGeneratorField(QLineEdit* edit, const QString& message);

// --- The regression list -------------------------------------------------------------

namespace QvRegressionList {
// The list's order: the position of a fit model (1 to 7) and the model of a
// position (0 to 6).
int PositionOfModel(int model);
int ModelAtPosition(int position);
// The list's entries, in order.
QStringList EquationTexts();
} // namespace QvRegressionList
