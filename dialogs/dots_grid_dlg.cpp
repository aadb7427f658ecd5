/*
 * Runs the Dots / Grid Properties dialog. RunDotsGridDialog copies the caller's values into the
 * members, DoModal exchanges them with the controls through DoDataExchange, and the values are
 * copied back only on OK. UpdateEnabling runs at start and on every toggle of a paper or style
 * radio, and greys what the chosen paper and style do not draw with; DoDataExchange then reads
 * that enabled state to decide which values it checks. The colour buttons change m_colours
 * directly, outside the exchange. Set as Default validates through the same exchange and writes
 * every value into the grid-dot defaults of the settings.
 */
#include "dialogs/dots_grid_dlg.h"

#include "diagrams/fig_grid_dot.h"
#include "dialogs/style_combo_box.h"
#include "platform/message_box.h"
#include "platform/qt_convert.h"
#include "settings/settings.h"
#include "text/number_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The dot marks in the order the list shows them.
constexpr ComboItem kDotTypeTable[] = {{34019, 3}, {34017, 1}, {34021, 2}, {34016, 6},
                                       {34022, 8}, {34020, 4}, {34018, 5}, {0, 0}};

// Refuses the exchange with `text` when value is not a number above 0.
void DDV_Positive(CDataExchange* pDX, double value, const QString& text) {
    // NaN fails the comparison and infinity fails isfinite, so only finite numbers above 0 pass;
    // loading the controls is never refused.
    if (!pDX->m_bSaveAndValidate || (value > 0.0 && std::isfinite(value)))
        return;
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Unlike RadioGroup, no stretch is added. The box is the radios' parent, so each box's choice is
// exclusive only within itself.
QGroupBox* RadioBox(const QString& title, const QStringList& labels,
                    QList<QAbstractButton*>& buttons, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (const QString& label : labels) {
        auto* radio = new QRadioButton(label, box);
        layout->addWidget(radio);
        buttons.append(radio);
    }
    return box;
}

// The list is editable so any angle can be typed, but NoInsert keeps typed texts out of the list;
// the text is exchanged through the combo's line edit.
QComboBox* AngleCombo(const QStringList& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

} // namespace

CDotsGridPropertiesDlg::CDotsGridPropertiesDlg(QWidget* parent)
    : CDialog(parent), m_editMajorSize(new QLineEdit(this)), m_editMinorSize(new QLineEdit(this)),
      m_comboMajorAngle(AngleCombo(
          {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("22.5"), QStringLiteral("30"),
           QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("180")},
          this)),
      m_comboMinorAngle(
          AngleCombo({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                      QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("22.5"),
                      QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")},
                     this)),
      m_groupLines(new QGroupBox(QStringLiteral("Line Colors and Styles"), this)),
      m_groupDotType(new QGroupBox(QStringLiteral("Dot Type"), this)),
      m_comboPointType(new CMarkerComboBox(m_groupDotType)),
      m_groupLog(new QGroupBox(QStringLiteral("Logarithmic Scales"), this)),
      m_checkXLog(new QCheckBox(QStringLiteral("x Axis"), m_groupLog)),
      m_checkYLog(new QCheckBox(QStringLiteral("y Axis"), m_groupLog)),
      m_buttonSetAsDefault(new QPushButton(QStringLiteral("Set as Default"), this)) {
    setWindowTitle(QStringLiteral("Dots / Grid Properties"));
    auto* columns = new QHBoxLayout(this);

    // Paper, dots or lines, sizes.
    auto* left = new QVBoxLayout;
    left->addWidget(
        RadioBox(QStringLiteral("Style"),
                 {QStringLiteral("Cartesian (Square)"), QStringLiteral("Isometric (Triangular)"),
                  QStringLiteral("Polar (Circular)"), QStringLiteral("Hexagonal")},
                 m_radioPaperType, this));
    m_groupType = RadioBox(QStringLiteral("Type"), {QStringLiteral("Dots"), QStringLiteral("Grid")},
                           m_radioStyle, this);
    // RadioBox built this layout as a QVBoxLayout, so the cast holds; switching its direction puts
    // Dots and Grid side by side.
    static_cast<QVBoxLayout*>(m_groupType->layout())->setDirection(QBoxLayout::LeftToRight);
    left->addWidget(m_groupType);
    auto* sizes = new QGroupBox(QStringLiteral("Sizes"), this);
    auto* sizeGrid = new QGridLayout(sizes);
    const QString sizeLabels[] = {QStringLiteral("Major Size (mm)"),
                                  QStringLiteral("Minor Size (mm)"), QStringLiteral("Major Angle"),
                                  QStringLiteral("Minor Angle")};
    QWidget* sizeFields[] = {m_editMajorSize, m_editMinorSize, m_comboMajorAngle,
                             m_comboMinorAngle};
    for (int i = 0; i < 4; ++i) {
        sizeGrid->addWidget(new QLabel(sizeLabels[i], sizes), i, 0);
        // The size fields were created with the dialog as parent in the initializer list and are
        // moved into the Sizes box here.
        sizeFields[i]->setParent(sizes);
        sizeGrid->addWidget(sizeFields[i], i, 1);
    }
    left->addWidget(sizes);
    columns->addLayout(left);

    // The four line classes.  A class's title is a box of its own, not the
    // parent of its list and button: the y-major pen stays in use for
    // isometric paper while its title is greyed.
    auto* middle = new QVBoxLayout;
    auto* classes = new QGridLayout(m_groupLines);
    const QString classTitles[] = {QStringLiteral("x Major"), QStringLiteral("x Minor"),
                                   QStringLiteral("y Major"), QStringLiteral("y Minor")};
    for (int i = 0; i < 4; ++i) {
        m_groupClass[i] = new QGroupBox(classTitles[i], m_groupLines);
        auto* content = new QWidget(m_groupLines);
        auto* contentLayout = new QVBoxLayout(content);
        // The top margin of 24 leaves room for the title of the class box that shares this grid
        // cell.
        contentLayout->setContentsMargins(12, 24, 12, 8);
        m_comboPen[i] = new CLineStyleComboBox(content);
        m_comboPen[i]->FillFromTable(kLineStyleComboTable, 0);
        m_buttonColour[i] = new QPushButton(QStringLiteral("Color"), content);
        m_buttonColour[i]->setAutoDefault(false);
        contentLayout->addWidget(m_comboPen[i]);
        contentLayout->addWidget(m_buttonColour[i]);
        // The title box and the content go into the same cell, one over the other; i / 2 gives the
        // row and i % 2 the column, so x Major (0) is at 0,0, x Minor (1) at 0,1, y Major (2) at
        // 1,0 and y Minor (3) at 1,1.
        classes->addWidget(m_groupClass[i], i / 2, i % 2);
        classes->addWidget(content, i / 2, i % 2);
        // i is captured by value, so each button opens the colour of its own class.
        connect(m_buttonColour[i], &QPushButton::clicked, this, [this, i] { OnColour(i); });
    }
    middle->addWidget(m_groupLines);
    auto* dotLayout = new QHBoxLayout(m_groupDotType);
    m_comboPointType->FillFromTable(kDotTypeTable, 0);
    dotLayout->addWidget(m_comboPointType);
    middle->addWidget(m_groupDotType);
    auto* logLayout = new QHBoxLayout(m_groupLog);
    logLayout->addWidget(m_checkXLog);
    logLayout->addWidget(m_checkYLog);
    middle->addWidget(m_groupLog);
    columns->addLayout(middle);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_buttonSetAsDefault->setAutoDefault(false);
    connect(m_buttonSetAsDefault, &QPushButton::clicked, this, [this] { OnSetAsDefault(); });
    auto* right = new QVBoxLayout;
    right->addWidget(m_buttonSetAsDefault);
    right->addStretch();
    right->addWidget(buttons);
    columns->addLayout(right);

    // Toggling fires for the radio that is cleared as well as for the one that is checked, so
    // UpdateEnabling runs twice per click; each run reads the radios afresh.
    for (QAbstractButton* radio : m_radioPaperType + m_radioStyle)
        connect(radio, &QAbstractButton::toggled, this, [this] { UpdateEnabling(); });
}

BOOL CDotsGridPropertiesDlg::OnInitDialog() {
    BOOL ok = CDialog::OnInitDialog();
    // The enabling follows the radios as the base initialization left them. Colours are not part
    // of the exchange, so all four swatches are painted here.
    UpdateEnabling();
    for (int i = 0; i < 4; ++i)
        ShowColour(i);
    return ok;
}

// Paper 0 to 3 is Cartesian, Isometric, Polar, Hexagonal, and style 1 is Grid. Isometric grid
// leaves the x-major pen and colour and the y-major pen and colour enabled, while the y-major
// title, both minor classes, the minor size and the log scales are greyed. Hexagonal dots enables
// only the x-major class and greys the Type box and the dot marks. With no radio checked both
// lookups give -1, which greys every class, the angles and the minor size.
void CDotsGridPropertiesDlg::UpdateEnabling() {
    auto checked = [](const QList<QAbstractButton*>& buttons) {
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                return i;
        return -1;
    };
    const int paper = checked(m_radioPaperType);
    const bool hexagonal = paper == 3;
    const bool lines = checked(m_radioStyle) == 1;
    // Hexagonal paper is always lines, whatever the style says.
    const bool anyLines = hexagonal || lines;
    const bool fourClasses = lines && (paper == 0 || paper == 2);
    m_groupLog->setEnabled(lines && paper == 0);
    m_groupLines->setEnabled(anyLines);
    m_groupClass[0]->setEnabled(anyLines);
    m_comboPen[0]->setEnabled(anyLines);
    m_buttonColour[0]->setEnabled(anyLines);
    m_comboPen[2]->setEnabled(lines && !hexagonal);
    m_buttonColour[2]->setEnabled(lines && !hexagonal);
    for (int i : {1, 2, 3})
        m_groupClass[i]->setEnabled(fourClasses);
    for (int i : {1, 3}) {
        m_comboPen[i]->setEnabled(fourClasses);
        m_buttonColour[i]->setEnabled(fourClasses);
    }
    m_groupDotType->setEnabled(!anyLines);
    m_comboMajorAngle->setEnabled(paper == 2);
    m_comboMinorAngle->setEnabled(paper == 2);
    m_editMinorSize->setEnabled(fourClasses);
    m_groupType->setEnabled(!hexagonal);
}

// The swatch is a 24 by 12 icon filled with the class's current colour.
void CDotsGridPropertiesDlg::ShowColour(int which) {
    QPixmap swatch(24, 12);
    swatch.fill(ToQColor(m_colours[which]));
    m_buttonColour[which]->setIcon(QIcon(swatch));
}

QColor CDotsGridPropertiesDlg::ChooseColour(const QColor& initial) {
    return QColorDialog::getColor(initial, this);
}

void CDotsGridPropertiesDlg::OnColour(int which) {
    if (which < 0 || which > 3)
        return;
    // The picker's custom colours are loaded from the settings before it opens and written back
    // only when a colour is chosen; after a cancelled picker nothing is saved.
    QvCustomColorSettings& custom = TheSettings().m_CustomColors;
    for (int i = 0; i < QvCustomColorSettings::kCount; ++i)
        QColorDialog::setCustomColor(i, ToQColor(custom[i].GetValue()));
    const QColor chosen = ChooseColour(ToQColor(m_colours[which]));
    if (!chosen.isValid())
        return;
    // The chosen colour is kept in the dialog at once, but it reaches the caller only if the
    // dialog ends with OK.
    m_colours[which] = FromQColor(chosen);
    ShowColour(which);
    for (int i = 0; i < QvCustomColorSettings::kCount; ++i)
        custom[i].SetValue(FromQColor(QColorDialog::customColor(i)));
    TheSettings().Save(FALSE);
}

void CDotsGridPropertiesDlg::OnSetAsDefault() {
    // A refused exchange leaves every default as it was.
    if (!UpdateData(TRUE))
        return;
    QvGridDotDefaults& d = TheSettings().m_GridDotDefaults;
    d.Style.SetValue(m_nStyle);
    d.Coord.SetValue(m_nPaperType);
    d.xLog.SetValue(m_bXLog ? 1 : 0);
    d.yLog.SetValue(m_bYLog ? 1 : 0);
    d.MajorSize.SetValue(m_dMajorSize);
    d.MinorSize.SetValue(m_dMinorSize);
    // An angle the paper does not use is not checked: one that is no
    // number leaves its default as it was.
    double angle = 0.0;
    if (QvReadNumberText(m_strMajorAngle, angle))
        d.MajorAngle.SetValue(angle);
    if (QvReadNumberText(m_strMinorAngle, angle))
        d.MinorAngle.SetValue(angle);
    d.PointType.SetValue(m_nPointType);
    d.xGridMajorColor.SetValue(m_colours[0]);
    d.xGridMinorColor.SetValue(m_colours[1]);
    d.yGridMajorColor.SetValue(m_colours[2]);
    d.yGridMinorColor.SetValue(m_colours[3]);
    d.xGridMajorPen.SetValue(int(m_pens[0]));
    d.xGridMinorPen.SetValue(int(m_pens[1]));
    d.yGridMajorPen.SetValue(int(m_pens[2]));
    d.yGridMinorPen.SetValue(int(m_pens[3]));
    TheSettings().Save(FALSE);
}

void CDotsGridPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, m_radioPaperType, m_nPaperType);
    DDX_Radio(pDX, m_radioStyle, m_nStyle);
    DDX_Check(pDX, m_checkXLog, m_bXLog);
    DDX_Check(pDX, m_checkYLog, m_bYLog);
    DDX_Text(pDX, m_comboMajorAngle->lineEdit(), m_strMajorAngle);
    DDX_Text(pDX, m_editMajorSize, m_dMajorSize);
    // The range lets 0 through, so the positive check after it is what refuses a major size of 0.
    DDV_MinMaxDouble(pDX, m_dMajorSize, 0.0, 300.0);
    // A spacing of 0 would never finish drawing.
    DDV_Positive(pDX, m_dMajorSize, QStringLiteral("The major size must be more than 0 mm."));
    DDX_Text(pDX, m_comboMinorAngle->lineEdit(), m_strMinorAngle);
    DDX_Text(pDX, m_editMinorSize, m_dMinorSize);
    DDV_MinMaxDouble(pDX, m_dMinorSize, 0.0, 100.0);
    // Values the paper does not use are not held against it.
    if (m_editMinorSize->isEnabled())
        DDV_Positive(pDX, m_dMinorSize, QStringLiteral("The minor size must be more than 0 mm."));
    // Both angles are checked together because UpdateEnabling enables both angle lists for polar
    // paper only.
    if (pDX->m_bSaveAndValidate && m_comboMajorAngle->isEnabled()) {
        // Each text read whole: "10^3" is no angle of 10 degrees.
        auto angle = [](const QString& text) {
            double value = 0.0;
            // An angle that does not read becomes 0, which DDV_Positive refuses, so "abc" gets the
            // angle message.
            return QvReadNumberText(text, value) ? value : 0.0;
        };
        // PrepareCtrl marks the list that a failure's refusal refers to.
        pDX->PrepareCtrl(m_comboMajorAngle);
        DDV_Positive(pDX, angle(m_strMajorAngle),
                     QStringLiteral("The major angle must be a number of degrees above 0."));
        pDX->PrepareCtrl(m_comboMinorAngle);
        DDV_Positive(pDX, angle(m_strMinorAngle),
                     QStringLiteral("The minor angle must be a number of degrees above 0."));
    }
    // Pens and dot marks are taken as the item data of the selected entries, not as list
    // positions.
    for (int i = 0; i < 4; ++i) {
        if (pDX->m_bSaveAndValidate)
            m_pens[i] = m_comboPen[i]->GetSelectedData();
        else
            m_comboPen[i]->SelectByData(m_pens[i]);
    }
    if (pDX->m_bSaveAndValidate)
        m_nPointType = int(m_comboPointType->GetSelectedData());
    else
        m_comboPointType->SelectByData(DWORD(m_nPointType));
}

bool RunDotsGridDialog(QvGridDotDialogValues& values) {
    // The active window becomes the parent, so the dialog opens over whatever window is in front.
    CDotsGridPropertiesDlg dlg(QApplication::activeWindow());
    dlg.m_nPaperType = values.paperType;
    dlg.m_nStyle = values.style;
    dlg.m_bXLog = values.xLog;
    dlg.m_bYLog = values.yLog;
    dlg.m_strMajorAngle = values.majorAngle;
    dlg.m_dMajorSize = values.majorSize;
    dlg.m_strMinorAngle = values.minorAngle;
    dlg.m_dMinorSize = values.minorSize;
    for (int i = 0; i < 4; ++i) {
        dlg.m_colours[i] = values.colours[i];
        dlg.m_pens[i] = values.pens[i];
    }
    dlg.m_nPointType = values.pointType;
    // On Cancel the caller's values stay untouched, and colours chosen during the dialog are
    // dropped with it.
    if (dlg.DoModal() != IDOK)
        return false;
    values.paperType = dlg.m_nPaperType;
    values.style = dlg.m_nStyle;
    values.xLog = dlg.m_bXLog;
    values.yLog = dlg.m_bYLog;
    values.majorAngle = dlg.m_strMajorAngle;
    values.majorSize = dlg.m_dMajorSize;
    values.minorAngle = dlg.m_strMinorAngle;
    values.minorSize = dlg.m_dMinorSize;
    for (int i = 0; i < 4; ++i) {
        values.colours[i] = dlg.m_colours[i];
        values.pens[i] = dlg.m_pens[i];
    }
    values.pointType = dlg.m_nPointType;
    return true;
}
