#pragma once
// Pieces the property dialogs share: radio buttons that exclude each other,
// the column of "Set as Default", "OK" and "Cancel", and the reading of a
// number box's text.
#include <QList>
#include <QString>
#include <QStringList>

class CDataExchange;
class CDialog;
class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// A column of radio buttons in a widget of their own, so that they exclude
// each other and no other buttons of the dialog.
QWidget* RadioColumn(const QStringList& labels, QList<QAbstractButton*>& buttons, QWidget* parent);
// The same in a titled box.
QGroupBox* RadioGroup(const QString& title, const QStringList& labels,
                      QList<QAbstractButton*>& buttons, QWidget* parent);
// The index of the checked button; `otherwise` when none is.
int CheckedIndex(const QList<QAbstractButton*>& buttons, int otherwise);
// "Set as Default", "OK" (the default button) and "Cancel" from the top;
// OK and Cancel are connected to the dialog.
QVBoxLayout* PropertyButtons(CDialog* dlg, QPushButton*& setAsDefault);

// What a number box says of a text it does not read: "`what` must be a
// number, such as 5, -2.5, 3/4 or pi/2."
QString NumberTextRefusal(const QString& what);
// A number box's text, exchanged just before, read whole by
// QvReadNumberText: blanks at its ends are dropped; a text that does not
// read is refused with NumberTextRefusal and the focus on the box.  Reading
// the controls only.
//
// A text still as `stored`, the one the box opened with from the drawing or
// the settings, is let through untouched: drawings made before the boxes
// read this strictly hold texts such as "1 000" or "- 8", which they draw
// as they always did, and a user who changes only a colour must not be
// made to retype a box never touched.  The other checks of stored texts
// follow the same rule.
void DDV_NumberText(CDataExchange* pDX, QString& text, const QString& stored, const QString& what);
// A number box of a dialog: its edit, the text exchanged with it, the text
// it opened with from the drawing or the settings, and the name its
// refusal gives it.
struct QvNumberBox {
    QLineEdit* edit;
    QString* text;
    const QString* stored;
    const char* what;
};
// DDX_Text and DDV_NumberText of the box.
void DDX_NumberBox(CDataExchange* pDX, const QvNumberBox& box);
// The box's text, read by DDV_NumberText just before, as Set as Default
// writes it into the settings: a text still as stored that the box would
// refuse typed is taken as the drawings read it ("1 000" is "1000",
// QvStoredNumberText).  Untouched texts pass OK so that no one retypes a
// box never touched, but they never seed every new figure with a text that
// is no number ("abc", "2*5"): such a text is refused with
// NumberTextRefusal and the focus on the box, and the answer is false.
bool DefaultNumberText(const QvNumberBox& box, QString& out);
