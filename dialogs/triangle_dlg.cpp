/*
 * Runs the "Triangle Properties" dialog over a QvGRTriangle solver. Eleven boxes, one per
 * QvTri::Measure, are read into the solver's given values, solved, and written back by Show.
 * Refresh is the single path from the boxes to the solver and back. It runs when a box loses the
 * focus, when the dialog opens, and on OK, Reset and Spin Coords. CEnterEdit turns Return and
 * Enter into a move to the next open box, and leaving the box runs Refresh. RunTriangleDialog
 * copies the solver in, and copies it back out only on OK.
 */
#include "dialogs/triangle_dlg.h"

#include "text/number_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace QvTri;

namespace {

// Boxes show values rounded to this many decimals; m_shownValue keeps the exact values behind the
// texts.
constexpr int kDecimals = 2;

struct MeasureText {
    const char* label;
    const char* unit;
};
// By QvTri::Measure.
const MeasureText kMeasures[Count] = {
    {"Angle A", "\u00B0"},   {"Angle B", "\u00B0"},   {"Angle C", "\u00B0"},
    {"Side a", "mm"},        {"Side b", "mm"},        {"Side c", "mm"},
    {"Altitude to A", "mm"}, {"Altitude to B", "mm"}, {"Altitude to C", "mm"},
    {"Area", "mm \u00B2"},   {"Perimeter", "mm"},
};

QPushButton* PlainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Enter belongs to the boxes: no button takes it.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// ------------------------------------------------------------ Enter edit

void CEnterEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter is posted back as a Down key rather than handled here, so once the event loop delivers
    // it, it takes the Down path below.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QCoreApplication::postEvent(this,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        event->accept();
        return;
    }
    if (key == Qt::Key_Down) {
        // On to the next open box, round to the first.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (dynamic_cast<CEnterEdit*>(w) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CEnterEdit::keyReleaseEvent(QKeyEvent* event) {
    const int key = event->key();
    // The release of Return or Enter is swallowed too, so no other widget sees half of the
    // keystroke.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void CEnterEdit::focusOutEvent(QFocusEvent* event) {
    // The base handler runs first; the leave handler, Refresh in the dialog, then sees the box as
    // it was left.
    QLineEdit::focusOutEvent(event);
    if (m_left)
        m_left();
}

// ---------------------------------------------------------------- dialog

CTriangleDlg::CTriangleDlg(QWidget* parent)
    : CDialog(parent), m_message(new QPlainTextEdit(this)),
      m_buttonOK(PlainButton(QStringLiteral("OK"), this)),
      m_buttonSpin(PlainButton(QStringLiteral("Spin Coords"), this)),
      m_buttonReset(PlainButton(QStringLiteral("Reset"), this)) {
    setWindowTitle(QStringLiteral("Triangle Properties"));
    m_message->setReadOnly(true);
    m_message->setMaximumHeight(60);

    // Angles, sides and altitudes side by side, a row for each vertex;
    // area and perimeter below.
    auto* grid = new QGridLayout;
    for (int i = 0; i < Count; ++i) {
        m_edit[i] = new CEnterEdit(this);
        m_edit[i]->setAlignment(Qt::AlignRight);
        m_edit[i]->setMaximumWidth(80);
        m_edit[i]->SetLeaveHandler([this] { Refresh(); });
        // Measures 0 to 8 form a 3 by 3 block. i % 3 picks the vertex row and i / 3 picks the
        // group of three columns, so Side b (4) lands at row 1, column 3. Area and Perimeter take
        // rows 3 and 4 of the first group.
        const int row = i < Area ? i % 3 : 3 + (i - Area);
        const int column = i < Area ? 3 * (i / 3) : 0;
        grid->addWidget(new QLabel(QString::fromUtf8(kMeasures[i].label), this), row, column);
        grid->addWidget(m_edit[i], row, column + 1);
        grid->addWidget(new QLabel(QString::fromUtf8(kMeasures[i].unit), this), row, column + 2);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("In triangle ABC"), this));
    left->addLayout(grid);
    left->addWidget(m_message);

    auto* cancel = PlainButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_buttonOK);
    buttons->addWidget(cancel);
    buttons->addWidget(m_buttonSpin);
    buttons->addWidget(m_buttonReset);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(m_buttonOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_buttonSpin, &QPushButton::clicked, this, [this] { OnSpinCoords(); });
    connect(m_buttonReset, &QPushButton::clicked, this, [this] { OnReset(); });
}

CTriangleDlg::~CTriangleDlg() {
    // The boxes lose the focus as they go; there is nothing to work out then.
    for (CEnterEdit* edit : m_edit)
        edit->SetLeaveHandler({});
}

void CTriangleDlg::Show(const double* values, bool openAll) {
    for (int i = 0; i < Count; ++i) {
        // Negative, zero, NaN or infinite values are shown as 0.
        const double v = values[i] > 0.0 && std::isfinite(values[i]) ? values[i] : 0.0;
        m_shownValue[i] = v;
        m_shown[i] = QvFormatNumber(v, kDecimals);
        m_edit[i]->setText(m_shown[i]);
        // Which boxes are open depends on the solver's given values, not on `values`, so showing
        // the solved values does not open the solved boxes.
        m_edit[i]->setEnabled(openAll || m_solver.given[i] > 0.0);
    }
}

int CTriangleDlg::ReadGiven() {
    double given[Count];
    for (int i = 0; i < Count; ++i) {
        const QString text = m_edit[i]->text();
        given[i] = 0.0; // a closed or empty box gives nothing
        if (!m_edit[i]->isEnabled() || text.trimmed().isEmpty())
            continue;
        // An unchanged box gives back the exact value behind its rounded text, so a solved side
        // shown with two decimals is not given back rounded.
        if (text == m_shown[i])
            given[i] = m_shownValue[i];
        else if (!QvReadNumberText(text, given[i]))
            return i;
    }
    std::copy(given, given + Count, m_solver.given);
    return -1;
}

bool CTriangleDlg::Refresh() {
    // A box whose text is no number is named and nothing is solved: every
    // box keeps what was typed in it, and OK waits for a number.
    if (const int refused = ReadGiven(); refused >= 0) {
        m_buttonOK->setEnabled(false);
        m_message->setPlainText(QStringLiteral("%1 must be a number, such as 5, 2.5, 3/4 or pi/2.")
                                    .arg(QString::fromUtf8(kMeasures[refused].label)));
        return false;
    }
    // Solve returns the message shown below, whether or not a triangle came out.
    const QString message = m_solver.Solve();
    // Fewer than three: the user is still choosing, and every box is open.
    // Values that give no one triangle leave nothing solved to show: the
    // solver's other values are still those of an earlier triangle.
    if (m_solver.givenCount < 3)
        Show(m_solver.given, true);
    else
        Show(m_solver.isSolved ? m_solver.solved : m_solver.given, false);
    // OK can be pressed only while the values give a solved triangle.
    m_buttonOK->setEnabled(m_solver.isSolved != 0);
    m_message->setPlainText(message);
    return true;
}

BOOL CTriangleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The triangle passed in is solved first, so the boxes show its values and its given boxes are
    // open before Refresh reads them back.
    m_solver.Solve();
    Show(m_solver.solved, false);
    Refresh();
    return TRUE;
}

void CTriangleDlg::OnOK() {
    // Refresh runs again so the boxes are read as they stand. A box that holds no number, or
    // values that give no triangle, keep the dialog open.
    if (Refresh() && m_solver.isSolved)
        EndDialog(IDOK);
}

void CTriangleDlg::OnReset() {
    // With nothing given, Refresh sees fewer than three values and opens every box at 0.
    m_solver.ClearGiven();
    Show(m_solver.solved, false);
    Refresh();
}

void CTriangleDlg::OnSpinCoords() {
    // Relabelling changes which box holds which value, so the boxes are shown again and read back.
    m_solver.RotateLabels();
    Show(m_solver.solved, false);
    Refresh();
}

bool RunTriangleDialog(QvGRTriangle& measurements) {
    CTriangleDlg dlg(QApplication::activeWindow());
    // The solver is copied in here and copied back only on OK; Cancel leaves the measurements
    // untouched.
    dlg.m_solver = measurements;
    if (dlg.DoModal() != IDOK)
        return false;
    measurements = dlg.m_solver;
    return true;
}
