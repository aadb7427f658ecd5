/*
 * Builds the widgets the property dialogs share and checks the texts of their number boxes. Each
 * radio helper gives its buttons a parent of their own, because Qt radio buttons exclude only
 * their siblings; CheckedIndex reads the choice back. DDX_NumberBox exchanges a box's text and
 * checks it with DDV_NumberText, and DefaultNumberText reads it again for Set as Default, falling
 * back on the stored reading.
 */
#include "dialogs/dialog_controls.h"

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "text/number_text.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
void AddRadios(const QStringList& labels, QList<QAbstractButton*>& buttons, QWidget* owner,
               QVBoxLayout* layout) {
    for (const QString& label : labels) {
        auto* radio = new QRadioButton(label, owner);
        layout->addWidget(radio);
        buttons.append(radio);
    }
    // The stretch after the last radio keeps the buttons packed at the top when the column or box
    // is given more height than they need.
    layout->addStretch();
}
} // namespace

QWidget* RadioColumn(const QStringList& labels, QList<QAbstractButton*>& buttons, QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    // A bare column has no frame, so it gets no inset of its own around the radios; the titled box
    // below keeps its layout's default margins.
    layout->setContentsMargins(0, 0, 0, 0);
    AddRadios(labels, buttons, column, layout);
    return column;
}

QGroupBox* RadioGroup(const QString& title, const QStringList& labels,
                      QList<QAbstractButton*>& buttons, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    AddRadios(labels, buttons, box, new QVBoxLayout(box));
    return box;
}

// The first checked button wins. With buttons that exclude each other at most one is checked, and
// with none checked, as before any exchange, the caller's fallback comes back.
int CheckedIndex(const QList<QAbstractButton*>& buttons, int otherwise) {
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return otherwise;
}

QVBoxLayout* PropertyButtons(CDialog* dlg, QPushButton*& setAsDefault) {
    auto* column = new QVBoxLayout;
    setAsDefault = new QPushButton(QStringLiteral("Set as Default"), dlg);
    // Only OK is the default button, so Enter in any field presses OK and never the button that
    // last had the focus.
    setAsDefault->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dlg);
    cancel->setAutoDefault(false);
    column->addWidget(setAsDefault);
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addStretch();
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    return column;
}

QString NumberTextRefusal(const QString& what) {
    return QStringLiteral("%1 must be a number, such as 5, -2.5, 3/4 or pi/2.").arg(what);
}

void DDV_NumberText(CDataExchange* pDX, QString& text, const QString& stored, const QString& what) {
    // The comparison is made on the untrimmed text, so " 5" typed over a stored "5" is no longer
    // as stored and is read.
    if (!pDX->m_bSaveAndValidate || text == stored)
        return;
    double value = 0.0;
    if (!QvReadNumberText(text, value)) {
        AfxMessageBox(NumberTextRefusal(what), MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // The caller's member itself is trimmed, so a typed " 2.5 " is kept as "2.5".
    text = text.trimmed();
}

void DDX_NumberBox(CDataExchange* pDX, const QvNumberBox& box) {
    DDX_Text(pDX, box.edit, *box.text);
    DDV_NumberText(pDX, *box.text, *box.stored, QString::fromLatin1(box.what));
}

bool DefaultNumberText(const QvNumberBox& box, QString& out) {
    const QString& text = *box.text;
    double value = 0.0;
    if (QvReadNumberText(text, value)) {
        out = text.trimmed();
        return true;
    }
    // The stored reading is tried only for a text left exactly as the box opened with; any edit
    // makes the strict reading the only one.
    if (text == *box.stored && QvReadStoredNumberText(text, value, &out))
        return true;
    AfxMessageBox(NumberTextRefusal(QString::fromLatin1(box.what)), MB_ICONEXCLAMATION);
    // The box takes the focus with its text selected, so the user can type over the refused text
    // at once.
    box.edit->setFocus();
    box.edit->selectAll();
    return false;
}
