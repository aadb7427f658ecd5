/*
 * Dialogs for galleries of figures. The browser shows one gallery's figures as a scrolling grid of
 * thumbnails and edits its selection, titles and descriptions; a chooser picks the gallery a
 * figure is added to; and small dialogs ask for a title, a new gallery, a delete confirmation or a
 * description. All of them work through a QvGalleryList, which holds the selected gallery and
 * figure and does every read and write; the dialogs show its state and report its failures. The
 * combo box and list show titles sorted without regard to case, each item carrying its gallery's
 * index, so rows and gallery numbers differ. Thumbnails are copies of figures whose corner points
 * are moved into a cell's box before drawing.
 */
#include "dialogs/gallery_dlg.h"

#include "diagrams/gallery_list.h"
#include "dialogs/data_combo_box.h"
#include "figures/fig_gallery.h"
#include "geometry/gr_rect.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// The white area behind the thumbnails, and the part of it redrawn after
// a change.
const QRect kThumbnailArea(QPoint(10, 35), QPoint(307, 428));
// The redraw stops one pixel inside the area on every side, where the black border is drawn.
const QRect kInvalidArea(QPoint(11, 36), QPoint(306, 427));
// The selection frame: red, 4 pixels wide.
constexpr int kFrameWidth = 4;

QDialogButtonBox* AddOkCancel(CDialog* dlg, QBoxLayout* layout) {
    // Ok and Cancel end the dialog through accept and reject; the box goes at the end of the
    // layout and is returned for callers that need its Ok button.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// The Add Gallery step of the browser and of Save To Gallery: asks for a
// title, asks again before reusing one, and writes the new gallery.  Its
// index, or -1 when the user cancelled or it could not be written.
int AddGallery(CDialog* parent, QvGalleryList& list) {
    CNewGalleryDlg dlg(parent);
    if (dlg.DoModal() != IDOK)
        return -1;
    const QString& title = dlg.m_strTitle;
    // A title already in use needs the user's Yes; any other answer gives -1 before anything is
    // written.
    if (list.GalleryExists(title) &&
        AfxMessageBox(
            QStringLiteral("A gallery named \"%1\" already exists. Create another one?").arg(title),
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    const int g = list.CreateGallery(title);
    // A negative index means the write failed. The message names the title and the folder, with
    // the list's reason on a second line when it gives one, and the negative index is still
    // returned.
    if (g < 0) {
        QString message = QStringLiteral("The gallery \"%1\" could not be created in %2.")
                              .arg(title, list.GetFolder());
        if (!list.CreateFailureReason().isEmpty())
            message += QLatin1Char('\n') + list.CreateFailureReason();
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    }
    return g;
}

// Draws a copy of a gallery figure into a box of dialog pixels.
void DrawInBox(CDC& dc, QvFigure& figure, const QRectF& box) {
    // Moves the first four defining points onto the box's corners, clockwise from top-left, so the
    // figure needs at least four and is changed by the call; callers pass copies.
    QvPointArray& p = figure.DefiningPoints();
    p[0] = QvPoint(box.left(), box.top());
    p[1] = QvPoint(box.right(), box.top());
    p[2] = QvPoint(box.right(), box.bottom());
    p[3] = QvPoint(box.left(), box.bottom());
    figure.DrawMapped(&dc, QvDrawMode::Normal, NullFrame, CRect(0, 0, 0, 0));
}

// Titles in the order a sorted list shows them, each carrying the
// gallery's index.
template <class AddAt> void AddTitlesSorted(QvGalleryList& list, QStringList& shown, AddAt add) {
    // An insertion sort: each title goes after every shown title that compares less or equal
    // ignoring case, so equal titles keep gallery order. The callback gets that position so the
    // widget inserts at the same row. For titles b, A, a of galleries 0, 1, 2 the positions are 0,
    // 0, 1, giving A, a, b.
    for (int g = 0; g < list.GetGalleryCount(); ++g) {
        const QString title = list.GetGalleryTitle(g);
        qsizetype at = 0;
        while (at < shown.size() && shown[at].compare(title, Qt::CaseInsensitive) <= 0)
            ++at;
        shown.insert(at, title);
        add(int(at), title, g);
    }
}

} // namespace

// --- Select Gallery Figure ---------------------------------------------------

CSelectGalleryFigureDlg::CSelectGalleryFigureDlg(QWidget* parent)
    : CDialog(parent), m_comboGallery(new CDataComboBox(this)),
      m_btnEditFigure(new QPushButton(QStringLiteral("Edit"), this)),
      m_btnMoveUp(new QPushButton(QStringLiteral("Move Up"), this)),
      m_btnMoveDown(new QPushButton(QStringLiteral("Move Down"), this)),
      m_btnAddGallery(new QPushButton(QStringLiteral("Add Gallery"), this)),
      m_btnChangeTitle(new QPushButton(QStringLiteral("Change Title"), this)),
      m_btnDeleteFigure(new QPushButton(QStringLiteral("Delete Figure"), this)),
      m_btnEditGallery(new QPushButton(QStringLiteral("Edit"), this)),
      m_scrollBar(new QScrollBar(Qt::Vertical, this)), m_editGalleryText(new QPlainTextEdit(this)),
      m_editFigureText(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Select Gallery Figure"));
    setFixedSize(560, 440);
    // The grid is drawn in dialog pixels, so the left side is placed by hand.
    m_comboGallery->setGeometry(10, 6, 298, 26);
    m_scrollBar->setGeometry(312, 35, 16, 394);
    m_scrollBar->setSingleStep(1);
    // A scroll value is a row of the grid; one page step moves a whole screen of Rows rows.
    m_scrollBar->setPageStep(Rows);

    auto* side = new QWidget(this);
    // The right side sits beside the thumbnail area and its scroll bar and is laid out by a
    // layout.
    side->setGeometry(340, 6, 212, 428);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPlainTextEdit* text : {m_editGalleryText, m_editFigureText})
        text->setReadOnly(true);
    auto addText = [&](const QString& label, QPlainTextEdit* text, QPushButton* edit) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, side));
        row->addStretch();
        row->addWidget(edit);
        layout->addLayout(row);
        layout->addWidget(text);
    };
    addText(QStringLiteral("Gallery"), m_editGalleryText, m_btnEditGallery);
    addText(QStringLiteral("Figure"), m_editFigureText, m_btnEditFigure);
    auto* grid = new QGridLayout;
    grid->addWidget(m_btnAddGallery, 0, 0);
    grid->addWidget(m_btnMoveUp, 0, 1);
    grid->addWidget(m_btnChangeTitle, 1, 0);
    grid->addWidget(m_btnMoveDown, 1, 1);
    grid->addWidget(m_btnDeleteFigure, 2, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), side);
    ok->setDefault(true);
    grid->addWidget(ok, 3, 1);
    layout->addLayout(grid);
    // None of these becomes the button Enter presses; only OK is the default.
    for (QPushButton* b : {m_btnEditFigure, m_btnMoveUp, m_btnMoveDown, m_btnAddGallery,
                           m_btnChangeTitle, m_btnDeleteFigure, m_btnEditGallery})
        b->setAutoDefault(false);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) { OnScroll(v); });
    connect(m_comboGallery, &QComboBox::currentIndexChanged, this, [this] { OnGalleryChanged(); });
    connect(m_btnMoveUp, &QPushButton::clicked, this, [this] { OnMoveUp(); });
    connect(m_btnMoveDown, &QPushButton::clicked, this, [this] { OnMoveDown(); });
    connect(m_btnDeleteFigure, &QPushButton::clicked, this, [this] { OnDeleteFigure(); });
    connect(m_btnChangeTitle, &QPushButton::clicked, this, [this] { OnChangeTitle(); });
    connect(m_btnAddGallery, &QPushButton::clicked, this, [this] { OnAddGallery(); });
    connect(m_btnEditFigure, &QPushButton::clicked, this, [this] { OnEditFigureDescription(); });
    connect(m_btnEditGallery, &QPushButton::clicked, this, [this] { OnEditGalleryDescription(); });
}

// The highest first row the scroll bar allows for count figures: with Rows at 4 and Columns at 3,
// 14 figures give max(0, 14 - 9) / 3 = 1, and 9 or fewer give 0.
int CSelectGalleryFigureDlg::ScrollRange(int count) {
    // Four rows show twelve figures, so the last row may start past nine.
    return std::max(0, count - (Rows - 1) * Columns) / Columns;
}

QRect CSelectGalleryFigureDlg::CellRect(int column, int row) {
    return QRect(GridLeft + CellSize * column, GridTop + CellSize * row, CellSize, CellSize);
}

// Fits a box of the thumbnail size to a height-to-width ratio, centred in the square. At size 60,
// ratio 0.5 gives y0 = 15 and a box 60 wide and 30 tall; ratio 2 gives x0 = 15 and a box 30 wide
// and 60 tall.
QRectF CSelectGalleryFigureDlg::ThumbnailRect(QPoint corner, double ratio) {
    const double size = ThumbnailSize;
    double x0 = 0.0, y0 = 0.0;
    if (ratio <= 1.0)
        y0 = (size - size * ratio) / 2.0;
    else
        x0 = (size - size / ratio) / 2.0;
    return QRectF(corner.x() + x0, corner.y() + y0, size - 2.0 * x0, size - 2.0 * y0);
}

BOOL CSelectGalleryFigureDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    FillCombo();
    m_bRepaint = true;
    return TRUE;
}

void CSelectGalleryFigureDlg::DoDataExchange(CDataExchange* pDX) {
    // Only fills the read-only boxes; nothing is read back.
    if (pDX->m_bSaveAndValidate)
        return;
    m_editGalleryText->setPlainText(m_strGalleryText);
    m_editFigureText->setPlainText(m_strFigureText);
}

void CSelectGalleryFigureDlg::FillCombo() {
    // Signals are blocked while the combo is rebuilt, so clearing and inserting do not each call
    // OnGalleryChanged; ResetScrollBar then runs once for the gallery finally chosen.
    m_comboGallery->blockSignals(true);
    m_comboGallery->clear();
    if (m_pGalleryList) {
        QStringList shown;
        const int selected = m_pGalleryList->GetSelectedGallery();
        AddTitlesSorted(*m_pGalleryList, shown, [&](int at, const QString& title, int g) {
            m_comboGallery->insertItem(at, title, QVariant::fromValue<uint>(uint(g)));
        });
        int item = m_comboGallery->findData(QVariant::fromValue<uint>(uint(selected)));
        // The list's selected gallery is shown if it has an item, else the first title in sorted
        // order.
        m_comboGallery->setCurrentIndex(item >= 0 ? item : 0);
    }
    m_comboGallery->blockSignals(false);
    ResetScrollBar();
}

// The gallery index carried by the current item, not its row in the sorted combo.
int CSelectGalleryFigureDlg::ShownGallery() const {
    return int(m_comboGallery->GetSelectedData());
}

void CSelectGalleryFigureDlg::ResetScrollBar() {
    // Counting loads the gallery, here rather than while painting, so a
    // damaged file is reported outside the paint.
    const int count = m_pGalleryList ? m_pGalleryList->GetFigureCount(ShownGallery()) : 0;
    // Blocked so that setting 0 does not call OnScroll; m_nFirstShown is set directly instead.
    m_scrollBar->blockSignals(true);
    m_scrollBar->setRange(0, ScrollRange(count));
    m_scrollBar->setValue(0);
    m_scrollBar->blockSignals(false);
    m_nFirstShown = 0;
    UpdateState();
    InvalidateThumbnails();
}

void CSelectGalleryFigureDlg::InvalidateThumbnails() {
    m_bRepaint = true;
    update(kInvalidArea);
}

void CSelectGalleryFigureDlg::UpdateState() {
    QvGalleryList* list = m_pGalleryList;
    if (!list)
        return;
    const int g = ShownGallery();
    const int selectedGallery = list->GetSelectedGallery();
    const int selectedFigure = list->GetSelectedFigure();
    // The list's selected figure belongs to the gallery on screen only when both indexes match and
    // the index names an existing gallery.
    const bool selectedShown = selectedGallery == g && g < list->GetGalleryCount();
    const bool writable = list->IsWritable(g);

    if (g < list->GetGalleryCount() && !list->IsReadable(g))
        m_strGalleryText = QStringLiteral("This gallery cannot be read.");
    else
        m_strGalleryText = list->GetGalleryDescription(g);
    m_strFigureText = selectedShown ? list->GetSelectedFigureDescription() : NoImageText();
    UpdateData(FALSE);

    // Delete and Move act on the gallery shown, so they need its figure.
    const bool figureHere = selectedShown && writable && selectedFigure >= 0;
    m_btnEditFigure->setEnabled(selectedShown);
    m_btnAddGallery->setEnabled(list->IsCreationAllowed());
    m_btnDeleteFigure->setEnabled(figureHere);
    m_btnChangeTitle->setEnabled(writable);
    m_btnMoveUp->setEnabled(figureHere && selectedFigure > 0);
    // With five figures, selecting figure 0 disables Move Up and selecting figure 4 disables Move
    // Down.
    m_btnMoveDown->setEnabled(figureHere && selectedFigure < list->GetFigureCount(g) - 1);
    m_btnEditGallery->setEnabled(true);
}

void CSelectGalleryFigureDlg::paintEvent(QPaintEvent* event) {
    CDialog::paintEvent(event);
    // Thumbnails are drawn only once m_bRepaint is set and a gallery list is attached.
    if (!m_bRepaint || !m_pGalleryList)
        return;
    QvGalleryList& list = *m_pGalleryList;
    CDC dc(static_cast<QPaintDevice*>(this));
    // The clip reaches one pixel past the area's corner because the GDI-style Rectangle below
    // stops short of its right and bottom coordinates, 308 and 429.
    dc.Painter()->setClipRect(kThumbnailArea.adjusted(0, 0, 1, 1));
    CDCSelect<CPen> black(&dc, BLACK_PEN);
    CDCSelect<CBrush> white(&dc, WHITE_BRUSH);
    dc.Rectangle(10, 35, 308, 429);

    const int g = ShownGallery();
    const int count = list.GetFigureCount(g);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            // The figure in column c and row r of the visible grid, counted from the first shown
            // figure; cells past the last figure stay blank.
            const int i = m_nFirstShown + c + Columns * r;
            if (i >= count)
                continue;
            // A fresh copy for each cell on each paint, since DrawInBox moves its points; a cell
            // whose copy cannot be made is left blank.
            std::unique_ptr<QvFigGallery> copy = list.CreateFigure(g, i);
            if (!copy)
                continue;
            const QPoint corner = CellRect(c, r).topLeft() + QPoint(12, 12);
            DrawInBox(dc, *copy, ThumbnailRect(corner, copy->GetAspectRatio()));
        }
    }

    // The null brush lets the frame outline the thumbnail without covering it.
    CDCSelect<CBrush> noFill(&dc, NULL_BRUSH);
    CPen red(PS_SOLID, kFrameWidth, RGB(255, 0, 0));
    CDCSelect<CPen> redPen(&dc, &red);
    // The frame marks the selected figure only when it is in the shown gallery and among the
    // visible cells: with 3 columns and first shown 3, figure 7 gives k = 4, column 1, row 1.
    const int k = list.GetSelectedFigure() - m_nFirstShown;
    if (list.GetSelectedGallery() == g && k >= 0 && k < Columns * Rows) {
        QRect cell = CellRect(k % Columns, k / Columns);
        dc.Rectangle(cell.left(), cell.top(), cell.left() + CellSize, cell.top() + CellSize);
    }
}

void CSelectGalleryFigureDlg::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button selects.
    if (event->button() == Qt::LeftButton)
        OnThumbnailClick(event->position().toPoint());
    CDialog::mouseReleaseEvent(event);
}

void CSelectGalleryFigureDlg::OnThumbnailClick(QPoint p) {
    if (!m_pGalleryList)
        return;
    const QRect grid(GridLeft, GridTop, CellSize * Columns, CellSize * Rows);
    // Clicks outside the grid are ignored; inside it, the cell comes from integer division by the
    // cell size.
    if (!grid.contains(p))
        return;
    const int c = (p.x() - GridLeft) / CellSize;
    const int r = (p.y() - GridTop) / CellSize;
    // The selection goes into the list, then the buttons, texts and grid are brought up to date
    // from it.
    m_pGalleryList->Select(ShownGallery(), m_nFirstShown + c + Columns * r);
    UpdateState();
    InvalidateThumbnails();
}

void CSelectGalleryFigureDlg::OnScroll(int position) {
    // The scroll value is a row, so the first shown figure is the row times Columns.
    m_nFirstShown = position * Columns;
    InvalidateThumbnails();
}

void CSelectGalleryFigureDlg::OnGalleryChanged() {
    ResetScrollBar();
}

void CSelectGalleryFigureDlg::ReportWrite(bool written, int gallery) {
    // Reports only a failed write, in the list's own words for that gallery.
    if (written || !m_pGalleryList)
        return;
    AfxMessageBox(m_pGalleryList->FailureMessage(gallery), MB_ICONEXCLAMATION);
}

void CSelectGalleryFigureDlg::MoveSelected(bool down) {
    QvGalleryList* list = m_pGalleryList;
    const int g = ShownGallery();
    // Moves only when the selected figure is in the shown gallery, as the move acts on the list's
    // selection.
    if (!list || list->GetSelectedGallery() != g)
        return;
    const int f = list->GetSelectedFigure();
    ReportWrite(down ? list->MoveSelectedFigureDown(g, f) : list->MoveSelectedFigureUp(g, f), g);
    UpdateState();
    InvalidateThumbnails();
}

void CSelectGalleryFigureDlg::OnMoveUp() {
    MoveSelected(false);
}

void CSelectGalleryFigureDlg::OnMoveDown() {
    MoveSelected(true);
}

void CSelectGalleryFigureDlg::OnDeleteFigure() {
    QvGalleryList* list = m_pGalleryList;
    const int g = ShownGallery();
    if (!list || list->GetSelectedGallery() != g)
        return;
    // The confirmation shows a copy of the figure; shown must outlive dlg, which holds only a raw
    // pointer to it.
    std::unique_ptr<QvFigGallery> shown = list->CreateFigure(g, list->GetSelectedFigure());
    CDeleteGalleryFigureDlg dlg(this);
    dlg.m_pFigure = shown.get();
    if (dlg.DoModal() != IDOK)
        return;
    // A failed delete is reported, and the view is refreshed either way.
    ReportWrite(list->DeleteSelectedFigure(), g);
    // Fewer figures may need fewer rows.
    const int first = m_nFirstShown;
    ResetScrollBar();
    // ResetScrollBar returned to the top with signals blocked. This value is clamped to the new
    // range and, when it changes, OnScroll puts the grid back near where it was.
    m_scrollBar->setValue(first / Columns);
}

void CSelectGalleryFigureDlg::OnChangeTitle() {
    QvGalleryList* list = m_pGalleryList;
    if (!list)
        return;
    const int g = ShownGallery();
    CGalleryTitleDlg dlg(this);
    // Both titles start as the current one, so OK without typing keeps the same title.
    dlg.m_strCurrentTitle = dlg.m_strNewTitle = list->GetGalleryTitle(g);
    if (dlg.DoModal() != IDOK)
        return;
    ReportWrite(list->RetitleGallery(g, dlg.m_strNewTitle), g);
    // Refilled since a new title can change the sorted order.
    FillCombo();
}

void CSelectGalleryFigureDlg::OnAddGallery() {
    // Refills the combo only when a gallery was made.
    if (m_pGalleryList && AddGallery(this, *m_pGalleryList) >= 0)
        FillCombo();
}

void CSelectGalleryFigureDlg::OnEditFigureDescription() {
    QvGalleryList* list = m_pGalleryList;
    if (!list)
        return;
    CGalleryDescriptionDlg dlg(this);
    dlg.m_strText = m_strFigureText;
    const int g = ShownGallery();
    // Written only while the selected figure is still in the shown gallery; otherwise the box held
    // the no-image text rather than a figure's description.
    if (dlg.DoModal() != IDOK || list->GetSelectedGallery() != g)
        return;
    ReportWrite(list->SetSelectedFigureDescription(dlg.m_strText), g);
    UpdateState();
}

void CSelectGalleryFigureDlg::OnEditGalleryDescription() {
    QvGalleryList* list = m_pGalleryList;
    if (!list)
        return;
    CGalleryDescriptionDlg dlg(this);
    dlg.m_strText = m_strGalleryText;
    if (dlg.DoModal() != IDOK)
        return;
    const int g = ShownGallery();
    // Written to the gallery shown once the dialog has closed.
    ReportWrite(list->SetGalleryDescription(dlg.m_strText, g), g);
    UpdateState();
}

void RunGalleryBrowser(QvGalleryList& galleries) {
    // The list is changed and written as the user works, so the dialog's result is not needed.
    CSelectGalleryFigureDlg dlg(QApplication::activeWindow());
    dlg.m_pGalleryList = &galleries;
    dlg.DoModal();
}

// --- Select Gallery to Add Figure ---------------------------------------------

int RunSelectGallery(QvGalleryList& galleries) {
    // The gallery index the user chose, or -1 when the dialog was cancelled.
    CSelectGalleryDlg dlg(QApplication::activeWindow());
    dlg.m_pGalleryList = &galleries;
    return dlg.DoModal() == IDOK ? dlg.m_nChosenGallery : -1;
}

CSelectGalleryDlg::CSelectGalleryDlg(QWidget* parent)
    : CDialog(parent), m_listGalleries(new QListWidget(this)),
      m_btnAddGallery(new QPushButton(QStringLiteral("Add Gallery"), this)) {
    setWindowTitle(QStringLiteral("Select Gallery to Add Figure"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_listGalleries);
    // With no gallery yet, the first one is made here.
    auto* row = new QHBoxLayout;
    row->addWidget(m_btnAddGallery);
    row->addStretch();
    layout->addLayout(row);
    // The Ok button is kept so it can be disabled while there is no gallery.
    m_btnOk = AddOkCancel(this, layout)->button(QDialogButtonBox::Ok);
    connect(m_btnAddGallery, &QPushButton::clicked, this, [this] { OnAddGallery(); });
    // A double click chooses as OK does.
    connect(m_listGalleries, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Making the clicked item current first lets OnOK read it as the choice.
        m_listGalleries->setCurrentItem(item);
        OnOK();
    });
}

BOOL CSelectGalleryDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list's selected gallery is preselected; -1 matches no item, so the first row is chosen
    // instead.
    FillList(m_pGalleryList ? m_pGalleryList->GetSelectedGallery() : -1);
    return TRUE;
}

void CSelectGalleryDlg::FillList(int current) {
    m_listGalleries->clear();
    if (m_pGalleryList) {
        QStringList shown;
        AddTitlesSorted(*m_pGalleryList, shown, [&](int at, const QString& title, int g) {
            auto* item = new QListWidgetItem(title);
            item->setData(Qt::UserRole, g);
            m_listGalleries->insertItem(at, item);
        });
    }
    // Row 0 unless an item carries the gallery index current; an empty list gets no current row.
    int row = 0;
    for (int i = 0; i < m_listGalleries->count(); ++i)
        if (m_listGalleries->item(i)->data(Qt::UserRole).toInt() == current)
            row = i;
    m_listGalleries->setCurrentRow(m_listGalleries->count() > 0 ? row : -1);
    // No gallery, nothing to choose.
    m_btnOk->setEnabled(m_listGalleries->count() > 0);
    // Add Gallery is offered only with a list that allows creating galleries.
    m_btnAddGallery->setEnabled(m_pGalleryList && m_pGalleryList->IsCreationAllowed());
}

void CSelectGalleryDlg::OnAddGallery() {
    if (!m_pGalleryList)
        return;
    const int g = AddGallery(this, *m_pGalleryList);
    // The new gallery becomes the current row of the refilled list.
    if (g >= 0)
        FillList(g);
}

void CSelectGalleryDlg::OnOK() {
    QListWidgetItem* item = m_listGalleries->currentItem();
    // With no current item the dialog stays open.
    if (!item)
        return;
    // The choice is the gallery index from the item's data, not its sorted row.
    m_nChosenGallery = item->data(Qt::UserRole).toInt();
    EndDialog(IDOK);
}

// --- Change Gallery Title ------------------------------------------------------

CGalleryTitleDlg::CGalleryTitleDlg(QWidget* parent)
    : CDialog(parent), m_labelCurrentTitle(new QLabel(this)), m_editNewTitle(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Change Gallery Title"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Current Title"), m_labelCurrentTitle);
    form->addRow(QStringLiteral("New Title"), m_editNewTitle);
    layout->addLayout(form);
    AddOkCancel(this, layout);
}

void CGalleryTitleDlg::DoDataExchange(CDataExchange* pDX) {
    // The current title is only shown; the new title goes both ways.
    if (!pDX->m_bSaveAndValidate)
        m_labelCurrentTitle->setText(m_strCurrentTitle);
    DDX_Text(pDX, m_editNewTitle, m_strNewTitle);
}

// --- Create New Gallery --------------------------------------------------------

CNewGalleryDlg::CNewGalleryDlg(QWidget* parent)
    : CDialog(parent), m_editTitle(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Create New Gallery"));
    // Typing stops at MaxTitle characters.
    m_editTitle->setMaxLength(MaxTitle);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Gallery Title"), m_editTitle);
    layout->addLayout(form);
    AddOkCancel(this, layout);
}

void CNewGalleryDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editTitle, m_strTitle);
}

// --- Delete Gallery Figure -----------------------------------------------------

CDeleteGalleryFigureDlg::CDeleteGalleryFigureDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle(QStringLiteral("Delete Gallery Figure"));
    // Fixed size, as the figure is painted at fixed pixel positions.
    setFixedSize(225, 160);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Really Delete?"), this);
    text->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(text);
    layout->addStretch();
    AddOkCancel(this, layout);
}

void CDeleteGalleryFigureDlg::paintEvent(QPaintEvent* event) {
    CDialog::paintEvent(event);
    if (!m_pFigure)
        return;
    CDC dc(static_cast<QPaintDevice*>(this));
    // A 100-pixel square at 20, 40; DrawInBox moves the figure's points, so the caller passes a
    // copy.
    DrawInBox(dc, *m_pFigure, QRectF(20, 40, 100, 100));
}

// --- Change Description --------------------------------------------------------

CGalleryDescriptionDlg::CGalleryDescriptionDlg(QWidget* parent)
    : CDialog(parent), m_editText(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Change Description"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editText);
    AddOkCancel(this, layout);
}

void CGalleryDescriptionDlg::DoDataExchange(CDataExchange* pDX) {
    // Reads the text back on save and fills the box otherwise.
    if (pDX->m_bSaveAndValidate)
        m_strText = m_editText->toPlainText();
    else
        m_editText->setPlainText(m_strText);
}
