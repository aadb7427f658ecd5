#pragma once
// What the data generators' dialogs share: how their fields become a
// formula's text (the decimal mark, the separator, the fit model, the call),
// how a field is read as its formula reads it and refused by name, and the
// regression list with the fit model of each entry.
#include <QChar>
#include <QString>
#include <QStringList>

#include <initializer_list>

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
// Reads each field's text as the formula reads it, as a column formula of
// its own; at the first that gives no number, or one without a value,
// says so by its name, puts the caret in it and answers false.
bool QvReadGeneratorFields(std::initializer_list<QvGeneratorField*> fields);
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
