/*
 * A combo box whose items carry an unsigned data word under Qt::UserRole, filled from string-table
 * ids and selected or read back by that word. A subclass that calls SetOwnerDraw gets a delegate
 * on its first showPopup. The delegate packs each row into a DRAWITEMSTRUCT and calls DrawItem,
 * and paintEvent sends the closed field through the same DrawItem. A control whose width is fixed
 * takes only a cached height for its size hints. That cache is dropped whenever the model or the
 * inputs it was measured with change. Before each opening, OnDropDown works out how many rows the
 * list shows.
 */
#include "dialogs/data_combo_box.h"

#include "platform/command_table.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/qt_convert.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>

namespace {

// Draws the list's items through the combo box's DrawItem.
class CComboItemDelegate : public QStyledItemDelegate {
public:
    explicit CComboItemDelegate(CDataComboBox* combo)
        : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        // The device context works in device coordinates from here on.
        QRect rect = painter->transform().mapRect(option.rect);
        // The painter's state is saved around the device context, so pens and brushes DrawItem
        // selects do not reach the next row.
        CDC dc(painter);
        DRAWITEMSTRUCT dis;
        dis.itemID = UINT(index.row());
        if (option.state & QStyle::State_Selected)
            dis.itemState |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            dis.itemState |= ODS_FOCUS;
        dis.pDC = &dc;
        dis.rcItem = ToCRect(rect);
        // The data word comes from Qt::UserRole, the role AddItem stores it under.
        dis.itemData = index.data(Qt::UserRole).toUInt();
        m_combo->DrawItem(&dis);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width is the default one; only the height comes from MeasureItem for that row.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                     m_combo->MeasureItem(index.row()));
    }

private:
    CDataComboBox* m_combo;
};

} // namespace

CDataComboBox::CDataComboBox(QWidget* parent) : QComboBox(parent) {}

int CDataComboBox::FixedWidthHintHeight() const {
    // Any width range other than a single fixed value leaves sizing to QComboBox.
    if (minimumWidth() != maximumWidth())
        return -1;
    // The cache belongs to one model: on a switch the old model's connections are dropped (the
    // QPointer is null if it was destroyed), and any row, data, reset or layout change of the new
    // one clears the height.
    if (m_hintModel != model()) {
        if (m_hintModel)
            QObject::disconnect(m_hintModel, nullptr, this, nullptr);
        m_hintModel = model();
        m_hintHeight.reset();
        auto drop = [this] { m_hintHeight.reset(); };
        connect(model(), &QAbstractItemModel::rowsInserted, this, drop);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, drop);
        connect(model(), &QAbstractItemModel::dataChanged, this, drop);
        connect(model(), &QAbstractItemModel::modelReset, this, drop);
        connect(model(), &QAbstractItemModel::layoutChanged, this, drop);
    }
    // The cached height is reused only while style, font, icon size, editability and frame are all
    // unchanged.
    if (m_hintHeight && m_hintHeight->style == style() && m_hintHeight->font == font() &&
        m_hintHeight->iconSize == iconSize() && m_hintHeight->editable == isEditable() &&
        m_hintHeight->frame == hasFrame())
        return m_hintHeight->height;
    // As QComboBox sizes its field: a line of text, or an icon where an
    // item has one, within the style's frame and arrow.
    int height = std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2;
    for (int i = 0; i < count(); ++i)
        if (!itemIcon(i).isNull()) {
            height = std::max(height, iconSize().height() + 2);
            break;
        }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow to the bare content height.
    height =
        style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, height), this).height();
    m_hintHeight = HintHeight{style(), font(), iconSize(), isEditable(), hasFrame(), height};
    return height;
}

QSize CDataComboBox::sizeHint() const {
    const int height = FixedWidthHintHeight();
    // The width reported is the fixed minimum width, so no item text is measured.
    return height < 0 ? QComboBox::sizeHint() : QSize(minimumWidth(), height);
}

QSize CDataComboBox::minimumSizeHint() const {
    const int height = FixedWidthHintHeight();
    return height < 0 ? QComboBox::minimumSizeHint() : QSize(minimumWidth(), height);
}

int CDataComboBox::AddItem(const ComboItem& pair) {
    // Lists show a command's prompt, not its tooltip.
    QString text = LoadResourceString(pair.stringId).section(QLatin1Char('\n'), 0, 0);
    // An empty text adds nothing.
    if (text.isEmpty())
        return -1;
    // Adding never selects, not even the first item.
    bool none = currentIndex() < 0;
    addItem(text, QVariant::fromValue<uint>(pair.data));
    if (none)
        setCurrentIndex(-1);
    return count() - 1;
}

int CDataComboBox::FillFromTable(std::span<const ComboItem> table, UINT selectId) {
    int chosen = -1;
    for (const ComboItem& pair : table) {
        // A row with string id 0 ends the table even inside the span.
        if (pair.stringId == 0)
            break;
        int index = AddItem(pair);
        if (index < 0)
            return -1;
        // Only the first row with selectId is remembered.
        if (selectId != 0 && pair.stringId == selectId && chosen < 0)
            chosen = index;
    }
    if (chosen < 0)
        return -1;
    // The first item with that text, matched whole: a shorter text that
    // merely begins another one must not pick the longer.
    int index = findText(itemText(chosen), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    return index;
}

int CDataComboBox::SelectByData(DWORD data) {
    for (int i = 0; i < count(); ++i)
        if (itemData(i, Qt::UserRole).toUInt() == data) {
            setCurrentIndex(i);
            return i;
        }
    setCurrentIndex(-1);
    return -1;
}

DWORD CDataComboBox::GetSelectedData() const {
    int index = currentIndex();
    // An item that carries 0 reads the same as no selection.
    return index < 0 ? 0 : itemData(index, Qt::UserRole).toUInt();
}

int CDataComboBox::DropDownHeight(int count, int visible, int itemHeight, int top, int bottom,
                                  int screenHeight) {
    // At least two rows; a positive visible count replaces the item count.
    int n = std::max(count, 2);
    if (visible > 0)
        n = std::max(visible, 2);
    int h = itemHeight;
    // Three extra item heights cover the field and the borders, the same three ListRows takes
    // back.
    int wanted = h * (n + 3);
    // Automatic and fixed counts, and a zero item height, skip the screen test.
    if (visible >= 0 || h <= 0)
        return wanted;
    // Fitting to the screen keeps the full height only when it would fit both above and below the
    // control.
    if (top - wanted >= 0 && bottom + wanted <= screenHeight)
        return wanted;
    int below = screenHeight - bottom;
    // Otherwise the side with more whole rows is taken, ties going below. Example: h 20, 30 items,
    // top 300, bottom 320, screen 800: wanted 660 fails above, below has 480, 15 ≤ 24 rows, so
    // 480; ListRows then gives 24 - 3 = 21 rows.
    int room = top / h <= below / h ? below : top;
    return std::min(h * (room / h), wanted);
}

int CDataComboBox::ListRows(int height, int itemHeight, int count) {
    if (itemHeight <= 0)
        return std::max(count, 1);
    return std::max(height / itemHeight - 3, 1);
}

int CDataComboBox::ItemHeight() const {
    // An owner-drawn list measures its items itself; a plain one asks the view for row 0, and an
    // empty one falls back to a line of the font.
    if (IsOwnerDrawn())
        return MeasureItem(0);
    if (count() > 0)
        return view()->sizeHintForRow(0);
    return fontMetrics().height();
}

int CDataComboBox::MeasureItem(int) const {
    return fontMetrics().height();
}

void CDataComboBox::OnDropDown() {
    int h = ItemHeight();
    QRect screenRect = screen() ? screen()->geometry() : QRect();
    // The control's top is made relative to the screen's top, so it compares with the screen's
    // height.
    int top = mapToGlobal(QPoint(0, 0)).y() - screenRect.top();
    int height =
        DropDownHeight(count(), m_nVisibleItems, h, top, top + this->height(), screenRect.height());
    // The height in pixels is turned into rows, which is all QComboBox takes.
    setMaxVisibleItems(ListRows(height, h, count()));
}

void CDataComboBox::showPopup() {
    // The delegate is installed once, on the first opening, and is parented to the combo box.
    if (m_ownerDrawPending) {
        m_ownerDrawPending = false;
        setItemDelegate(new CComboItemDelegate(this));
    }
    // Set before the list opens, so IsListOpen can ask the view from then on.
    m_listMade = true;
    OnDropDown();
    QComboBox::showPopup();
}

void CDataComboBox::SetOwnerDraw() {
    m_ownerDrawPending = true;
}

bool CDataComboBox::IsListOpen() const {
    // The flag is tested first, so the view is not asked for before the list has opened once.
    return m_listMade && view()->isVisible();
}

void CDataComboBox::DrawItem(DRAWITEMSTRUCT* dis) {
    CDC* dc = dis->pDC;
    // Without a device context nothing is drawn.
    if (!dc)
        return;
    bool selected = dis->itemState & ODS_SELECTED;
    COLORREF back = FromQColor(palette().color(selected ? QPalette::Highlight : QPalette::Base));
    dc->FillSolidRect(dis->rcItem, back);
    dc->SetBkColor(back);
    if (dis->itemState & ODS_FOCUS) {
        COLORREF ink =
            FromQColor(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Dotted pen in the text colour, with a null brush so the rectangle does not cover the
        // filled background.
        CPen dots(PS_DOT, 0, ink);
        dc->SelectObject(&dots);
        dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(dis->rcItem);
        // The black stock pen replaces the dotted one before that pen goes out of scope at the end
        // of this block.
        dc->SelectStockObject(BLACK_PEN);
    }
    CRect work = dis->rcItem;
    work.DeflateRect(2, 2);
    // An itemID of -1, the empty selection field, gets only its background and focus ring.
    if (dis->itemID != UINT(-1)) {
        dc->SetBkMode(TRANSPARENT);
        DrawSample(dc, *dis, work);
    }
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(NULL_BRUSH);
}

// Draws nothing by default; owner-drawn subclasses draw their samples here.
void CDataComboBox::DrawSample(CDC*, const DRAWITEMSTRUCT&, const CRect&) {}

void CDataComboBox::paintEvent(QPaintEvent* event) {
    if (!IsOwnerDrawn()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and arrow; the field's contents come from DrawItem below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.save();
    CDC dc(&painter);
    DRAWITEMSTRUCT dis;
    // With no selection the field is drawn as itemID -1, so DrawItem leaves out the sample.
    dis.itemID = currentIndex() < 0 ? UINT(-1) : UINT(currentIndex());
    // A focused closed list rings its choice with the focus rectangle; the
    // highlight would drown a sample drawn in the line colour.
    if (hasFocus())
        dis.itemState = ODS_FOCUS;
    dis.pDC = &dc;
    dis.rcItem = ToCRect(field);
    dis.itemData = GetSelectedData();
    DrawItem(&dis);
    painter.restore();
}
