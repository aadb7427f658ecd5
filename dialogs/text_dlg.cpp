/*
 * Builds and runs the "Text Properties" dialog for one text box record. RunTextDialog copies the
 * record's text, kind, justification, rotation flag and font into the dialog's public members, and
 * DoModal puts them in the controls through DoDataExchange. On OK the members are copied back into
 * the record. The Normal and Equation radios decide whether Rotatable can be ticked, both when the
 * dialog opens and on each click. OnFont and OnSetAsDefault work on the same members;
 * OnSetAsDefault saves them to the settings and leaves the dialog open.
 */
#include "dialogs/text_dlg.h"

#include "dialogs/dialog_controls.h"
#include "dialogs/font_color_dlg.h"
#include "platform/plain_text_edit.h"
#include "settings/settings.h"
#include "text/log_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

CTextDlg::CTextDlg(QWidget* parent)
    : CDialog(parent), m_editText(new QvPlainTextEdit(this)),
      m_checkRotatable(new QCheckBox(QStringLiteral("Rotatable"), this)),
      m_buttonFont(new QPushButton(QStringLiteral("Font"), this)),
      m_buttonSetAsDefault(new QPushButton(QStringLiteral("Set as Default"), this)) {
    setWindowTitle(QStringLiteral("Text Properties"));
    m_editText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    // Return in the text starts a new line; it never presses OK.
    ok->setAutoDefault(false);
    // None of the other buttons turns into the default when it takes the focus either.
    for (QPushButton* b : {m_buttonFont, m_buttonSetAsDefault, cancel})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    // The text spans rows 0 to 3 beside the column of buttons, and the two radio groups and
    // Rotatable share row 4 below it.
    grid->addWidget(m_editText, 0, 0, 4, 3);
    grid->addWidget(
        RadioColumn({QStringLiteral("Normal"), QStringLiteral("Equation")}, m_radioKind, this), 4,
        0);
    grid->addWidget(
        RadioColumn({QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")},
                    m_radioJustify, this),
        4, 1);
    grid->addWidget(m_checkRotatable, 4, 2, Qt::AlignTop);
    grid->addWidget(m_buttonFont, 0, 3);
    grid->addWidget(m_buttonSetAsDefault, 1, 3);
    grid->addWidget(ok, 2, 3);
    grid->addWidget(cancel, 3, 3, Qt::AlignTop);
    // Row 3 takes the spare height, so Cancel stays up against OK instead of drifting down.
    grid->setRowStretch(3, 1);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buttonFont, &QPushButton::clicked, this, [this] { OnFont(); });
    connect(m_buttonSetAsDefault, &QPushButton::clicked, this, [this] { OnSetAsDefault(); });
    // Only the enabled state changes, so a tick in Rotatable survives a switch to Equation and
    // back.
    connect(m_radioKind[0], &QAbstractButton::clicked, this,
            [this] { m_checkRotatable->setEnabled(true); });
    connect(m_radioKind[1], &QAbstractButton::clicked, this,
            [this] { m_checkRotatable->setEnabled(false); });
}

BOOL CTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The stored kind sets Rotatable's state, so a text box holding an equation opens with
    // Rotatable greyed.
    m_checkRotatable->setEnabled(m_nTextKind == 0);
    return TRUE;
}

void CTextDlg::DoDataExchange(CDataExchange* pDX) {
    pDX->PrepareCtrl(m_editText);
    // Saving reads the document back through m_shownText, which recorded what the editor was
    // given. Loading gives the editor the shown form of m_strText and records that pairing.
    if (pDX->m_bSaveAndValidate) {
        m_strText = m_shownText.Read(*m_editText->document());
    } else {
        m_editText->setPlainText(QvTextBoxEditorText::Shown(m_strText));
        m_shownText.Given(m_strText, *m_editText->document());
    }
    DDX_Radio(pDX, m_radioKind, m_nTextKind);
    DDX_Radio(pDX, m_radioJustify, m_nJustify);
    DDX_Check(pDX, m_checkRotatable, m_bRotatable);
}

void CTextDlg::OnFont() {
    ChooseFontAndColour(this, m_logFont, m_color, m_nDrawHeight);
}

void CTextDlg::OnSetAsDefault() {
    // The controls are read first so the justification saved is the one on screen; if reading
    // fails, nothing is saved. The font members are set by OnFont and are not part of the
    // exchange.
    if (!UpdateData(TRUE))
        return;
    QvSettings& settings = TheSettings();
    settings.m_TextDefaults.Justify.SetValue(m_nJustify);
    QvLogFont font;
    font.Set(m_logFont, m_color, m_nDrawHeight);
    settings.m_TextDefaults.Font.SetValue(font);
    settings.Save(FALSE);
}

bool RunTextDialog(QvEditDataText& record) {
    CTextDlg dlg(QApplication::activeWindow());
    dlg.m_strText = record.m_strText;
    // Any nonzero m_nEquation maps to Equation (1), and zero maps to Normal (0).
    dlg.m_nTextKind = record.m_nEquation != 0 ? 1 : 0;
    dlg.m_nJustify = record.m_nJustify;
    dlg.m_bRotatable = record.m_bRotatable ? 1 : 0;
    dlg.m_logFont = record.m_font.m_logFont;
    dlg.m_color = record.m_font.m_color;
    dlg.m_nDrawHeight = record.m_font.m_drawHeight;
    if (dlg.DoModal() != IDOK)
        return false;
    record.m_strText = dlg.m_strText;
    record.m_nEquation = dlg.m_nTextKind == 1 ? 1 : 0;
    // A justification outside Left to Right, such as -1 when no radio is checked, leaves the
    // record's own justification in place.
    if (dlg.m_nJustify >= QvEditDataText::Left && dlg.m_nJustify <= QvEditDataText::Right)
        record.m_nJustify = dlg.m_nJustify;
    record.m_bRotatable = dlg.m_bRotatable ? 1 : 0;
    // The font is rebuilt from the dialog's members whether or not the font chooser was used.
    record.m_font.Set(dlg.m_logFont, dlg.m_color, dlg.m_nDrawHeight);
    return true;
}
