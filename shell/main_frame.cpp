/*
 * Builds and runs the main window: the menu bar and ten toolbars come from the shared command
 * actions, and the status bar gets a message pane and a stretching status-text pane. The window
 * placement, the toolbar layout and the palette's column count are saved to the profile and
 * restored from it. LoadFrame must succeed before ShowFrame, and SetupControlBars is the one place
 * that puts the bars in their default docking order. Closing saves the layout, then offers
 * drawings for saving, while dropped local files open as documents and the Window menu lists the
 * open drawings.
 */
#include "shell/main_frame.h"

#include "dialogs/pref_dlg.h"
#include "framework/child_frame.h"
#include "framework/document.h"
#include "framework/view.h"
#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/command_table.h"
#include "platform/profile.h"
#include "shell/command_actions.h"
#include "shell/lumbrel2_app.h"
#include "shell/palette_tool_bar.h"
#include "shell/style_tool_bar.h"
#include "platform/lazy_icon.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <cstdio>

namespace {

// Profile names: the "Toolbars" section holds the palette's column count and the saved toolbar
// state, and "Settings" holds the window placement.
const QString kToolbars = QStringLiteral("Toolbars");
const QString kColumns = QStringLiteral("Columns");
const QString kState = QStringLiteral("State");
const QString kSettings = QStringLiteral("Settings");
const QString kWindowPos = QStringLiteral("WindowPos");

// A status pane asks for the width of its sizing string (or of its text,
// without one) but gives way when the window is narrower, so that a long
// text never widens the window.
class CStatusPane : public QLabel {
public:
    // An empty sizing string makes the pane size itself to its current text, as the message pane
    // does.
    CStatusPane(const QString& sizing, QWidget* parent) : QLabel(parent), m_sizing(sizing) {}
    QSize sizeHint() const override {
        if (m_sizing.isEmpty())
            return QLabel::sizeHint();
        // Measured once per font: the layout asks several times while the
        // window is set up, and each time the whole sizing text was shaped.
        if (m_sizingWidth < 0)
            m_sizingWidth = fontMetrics().horizontalAdvance(m_sizing);
        // Only the width comes from the sizing string; the height is the label's own, so the pane
        // keeps the bar's line height.
        return {m_sizingWidth, QLabel::sizeHint().height()};
    }
    // A zero minimum width is what lets the layout shrink the pane below its hint when the window
    // is narrow.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    // A new font or style changes the text's width, so the cache is cleared and the next sizeHint
    // measures again.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_sizingWidth = -1;
        QLabel::changeEvent(event);
    }

private:
    QString m_sizing;
    // -1 means "not yet measured"; it is mutable because the measuring happens inside the const
    // sizeHint.
    mutable int m_sizingWidth = -1;
};

// The toolbar object names a saved layout holds: Qt writes each as a
// length-prefixed UTF-16 string, and ours all start with "ToolBar".
QStringList ToolBarNamesIn(const QByteArray& state) {
    QStringList names;
    // The UTF-16 big-endian form of "ToolBar", 14 bytes, which Qt's serialisation uses for
    // strings.
    const QByteArray prefix = QByteArray("\0T\0o\0o\0l\0B\0a\0r", 14);
    // A match needs four bytes before it for the length, so a match before offset 4 is never read
    // as a name.
    for (qsizetype at = state.indexOf(prefix); at >= 4; at = state.indexOf(prefix, at + 1)) {
        const auto* p = reinterpret_cast<const uchar*>(state.constData()) + at - 4;
        // The big-endian byte length of the string that starts at the match; for example 00 00 00
        // 12 gives 18 bytes, nine characters such as "ToolBar59".
        quint32 bytes = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
        // An odd length, or one that runs past the end of the data, means this match is not a
        // string header, so it is skipped.
        if (bytes % 2 || at + qsizetype(bytes) > state.size())
            continue;
        QString name;
        for (quint32 i = 0; i < bytes; i += 2)
            name += QChar(char16_t((uchar(state[at + i]) << 8) | uchar(state[at + i + 1])));
        names << name;
    }
    return names;
}

} // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_COMMAND_MAP(CMainFrame, CCmdTarget)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_STATUS_TEXT, OnUpdateStatusText)
ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateWindowArrange)
ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateWindowArrange)
ON_COMMAND(ID_CUSTOMIZE_TOOLBARS, OnCustomizeToolbars)
END_COMMAND_MAP()

CMainFrame::CMainFrame(CCommandRouter& router)
    : m_router(router), m_actions(std::make_unique<CCommandActions>(router, this)),
      m_mdiArea(new QMdiArea(this)) {
    setWindowTitle(LoadResourceString(IDR_MAINFRAME));
    setWindowIcon(LazySvgIcon(QStringLiteral(":/app/lumbrel2.svg")));
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdiArea);
    // Without this the drag and drop handlers below are never called.
    setAcceptDrops(true);
    // A default size only; a saved placement replaces it in LoadFrame.
    resize(1024, 768);
}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::LoadFrame() {
    // The callback runs once per menu, when its items are first made, and lets the frame add the
    // recent files and the window list.
    setMenuBar(m_actions->BuildMenuBar(this, [this](QMenu* menu) { OnMenuFilled(menu); }));
    // Recent files beyond the first show themselves when the list is long
    // enough.
    for (UINT id = ID_FILE_MRU_FILE1 + 1; id <= ID_FILE_MRU_FILE4; ++id)
        if (QAction* action = m_actions->Action(id))
            action->setVisible(false);
    addActions(m_actions->AcceleratorActions());

    WINDOWPLACEMENT wp;
    // With no saved placement, or one that cannot be read, the window keeps its default size.
    if (LoadWindowPlacement(wp))
        ApplyWindowPlacement(wp);

    for (const ToolBarResource& resource : ToolBarResources()) {
        QToolBar* bar = nullptr;
        if (resource.id == IDR_PALETTE) {
            m_wndPaletteBar = new CPaletteToolBar(QString::fromUtf8(resource.title), this);
            // The same "ToolBar<id>" naming that BuildToolBar uses, so restoreState and
            // IsBarStateValid recognise the palette.
            m_wndPaletteBar->setObjectName(QStringLiteral("ToolBar%1").arg(resource.id));
            for (UINT id : resource.buttons)
                m_wndPaletteBar->AddButton(id ? m_actions->Action(id) : nullptr);
            bar = m_wndPaletteBar;
        } else if (resource.id == IDR_LINE_STYLE_BAR) {
            m_wndLineStyleBar =
                new CLineStyleToolBar(QString::fromUtf8(resource.title), m_router, this);
            m_actions->FillToolBar(m_wndLineStyleBar, resource.id);
            bar = m_wndLineStyleBar;
        } else if (resource.id == IDR_FILL_STYLE_BAR) {
            m_wndFillStyleBar =
                new CFillStyleToolBar(QString::fromUtf8(resource.title), m_router, this);
            m_actions->FillToolBar(m_wndFillStyleBar, resource.id);
            bar = m_wndFillStyleBar;
        } else {
            bar = m_actions->BuildToolBar(resource.id, this);
        }
        // An unknown resource stops start-up: InitInstance then ends without a window.
        if (!bar)
            return FALSE;
        // Docked in their places by SetupControlBars below, once.
        m_bars.push_back(bar);
        // The member pointers are what SetupControlBars and OnCustomizeToolbars use, and they use
        // them without null checks.
        switch (resource.id) {
        case IDR_MAINFRAME:
            m_wndToolBar = bar;
            break;
        case IDR_LEVEL_BAR:
            m_wndLevelBar = bar;
            break;
        case IDR_LAYOUT_BAR:
            m_wndLayoutBar = bar;
            break;
        case IDR_REFLECT_BAR:
            m_wndReflectBar = bar;
            break;
        case IDR_ROTATE_BAR:
            m_wndRotateBar = bar;
            break;
        case IDR_GROUP_BAR:
            m_wndGroupBar = bar;
            break;
        case IDR_WEB_BAR:
            m_wndWebBar = bar;
            break;
        default:
            break;
        }
    }
    // Each of the ten bars must have come from the resources, or the later code would dereference
    // a null pointer.
    if (!m_wndToolBar || !m_wndPaletteBar || !m_wndLineStyleBar || !m_wndFillStyleBar ||
        !m_wndLevelBar || !m_wndLayoutBar || !m_wndReflectBar || !m_wndRotateBar ||
        !m_wndGroupBar || !m_wndWebBar)
        return FALSE;

    // The message pane, then the status text, which takes the free width;
    // Qt cannot read the lock keys' state, so there are no CAPS, NUM and
    // SCRL panes.  Qt paints messages left of the first permanent pane, where
    // a stretching pane leaves no room: a pane of their own shows them.
    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar%1").arg(AFX_IDW_STATUS_BAR));
    m_statusMessagePane = new CStatusPane(QString(), status);
    m_statusMessagePane->setObjectName(QStringLiteral("MessagePane"));
    // This pane has no sizing string, so its width follows the message it shows.
    status->addPermanentWidget(m_statusMessagePane);
    // Between prompts the pane shows the bar's own idle text.
    connect(status, &QStatusBar::messageChanged, m_statusMessagePane, [this](const QString& text) {
        m_statusMessagePane->setText(text.isEmpty() ? IdleText() : text);
    });
    m_statusTextPane = new CStatusPane(LoadResourceString(ID_INDICATOR_STATUS_TEXT), status);
    m_statusTextPane->setObjectName(QStringLiteral("Pane%1").arg(ID_INDICATOR_STATUS_TEXT));
    // Stretch 1 makes this pane take all the width the other panes leave.
    status->addPermanentWidget(m_statusTextPane, 1);
    // The action is never added to a widget; it is connected to the status-text command so that
    // the text OnUpdateStatusText sets reaches the pane through QAction::changed.
    auto* paneAction = new QAction(this);
    m_router.ConnectAction(paneAction, ID_INDICATOR_STATUS_TEXT);
    connect(paneAction, &QAction::changed, m_statusTextPane,
            [this, paneAction] { m_statusTextPane->setText(paneAction->text()); });
    // Fills the message pane at once, before any change of message fires messageChanged.
    status->showMessage(IdleText());

    // The default docking comes first; the saved state, if valid, then moves the bars from there.
    SetupControlBars();
    m_wndLineStyleBar->CreateCombo();
    m_wndFillStyleBar->CreateCombo();
    // Overrides the two columns that SetupControlBars has just set with the saved count, which
    // defaults to 2.
    m_wndPaletteBar->SetColumns(GetProfileInt(kToolbars, kColumns, 2));
    // A saved state naming any bar this build lacks is ignored, and the default layout stays.
    if (IsBarStateValid(kToolbars)) {
        QByteArray state;
        GetProfileBinary(kToolbars, kState, state);
        restoreState(state);
    }
    return TRUE;
}

void CMainFrame::ShowFrame() {
    // A floating bar shown before its main window is stacked below it by the
    // window manager: the bars come back once the frame is up.
    std::vector<QToolBar*> floating;
    for (QToolBar* bar : m_bars)
        if (bar->isFloating() && !bar->isHidden()) {
            floating.push_back(bar);
            bar->hide();
        }
    // The flag is set only by ApplyWindowPlacement; without a saved placement the window shows
    // normally.
    if (m_bShowMaximized)
        showMaximized();
    else
        show();
    for (QToolBar* bar : floating) {
        bar->show();
        bar->raise();
    }
}

// Every bar is taken out and re-added, so this serves both at start-up and for the customize
// dialog's reset. The result is two top rows, the main bar with the line, fill and level bars, and
// the layout, group, rotate, reflect and web bars, with the palette on the left.
void CMainFrame::SetupControlBars() {
    for (QToolBar* bar : m_bars) {
        removeToolBar(bar);
        bar->setAllowedAreas(Qt::AllToolBarAreas);
    }
    // The palette may dock only at the sides; every other bar may go anywhere.
    m_wndPaletteBar->setAllowedAreas(Qt::LeftToolBarArea | Qt::RightToolBarArea);

    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    addToolBar(Qt::LeftToolBarArea, m_wndPaletteBar);
    DockBarLeftOf(m_wndLineStyleBar, m_wndToolBar);
    DockBarLeftOf(m_wndFillStyleBar, m_wndLineStyleBar);
    DockBarLeftOf(m_wndLevelBar, m_wndFillStyleBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_wndLayoutBar);
    DockBarLeftOf(m_wndGroupBar, m_wndLayoutBar);
    DockBarLeftOf(m_wndRotateBar, m_wndGroupBar);
    DockBarLeftOf(m_wndReflectBar, m_wndRotateBar);
    DockBarLeftOf(m_wndWebBar, m_wndReflectBar);
    for (QToolBar* bar : m_bars)
        bar->show();
    // Puts the palette back to two columns whatever it had before.
    m_wndPaletteBar->SetColumns(2);
}

// Adds `bar` to the area where `leftOf` is, after the bars already in that area's last row.
void CMainFrame::DockBarLeftOf(QToolBar* bar, QToolBar* leftOf) {
    // The default layout builds each row from the left, so the neighbour is
    // the last bar of the last row of its side when this runs.
    addToolBar(toolBarArea(leftOf), bar);
}

// Reads ten comma-separated numbers; for example "2,3,-1,-1,-1,-1,10,20,1034,788" gives flags 2,
// showCmd 3 and a normal rectangle from (10,20) to (1034,788). With fewer than ten fields it
// returns FALSE and leaves `wp` untouched.
BOOL CMainFrame::LoadWindowPlacement(WINDOWPLACEMENT& wp) const {
    QByteArray text = GetProfileString(kSettings, kWindowPos).toLatin1();
    if (text.isEmpty())
        return FALSE;
    WINDOWPLACEMENT read;
    int nRead =
        std::sscanf(text.constData(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &read.flags, &read.showCmd,
                    &read.ptMinPosition.x, &read.ptMinPosition.y, &read.ptMaxPosition.x,
                    &read.ptMaxPosition.y, &read.rcNormalPosition.left, &read.rcNormalPosition.top,
                    &read.rcNormalPosition.right, &read.rcNormalPosition.bottom);
    if (nRead != 10)
        return FALSE;
    wp = read;
    wp.length = 44;
    return TRUE;
}

void CMainFrame::SaveWindowPlacement(const WINDOWPLACEMENT& wp) const {
    // The same ten fields, in the same order, that LoadWindowPlacement reads.
    WriteProfileString(kSettings, kWindowPos,
                       QString::asprintf("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", wp.flags, wp.showCmd,
                                         wp.ptMinPosition.x, wp.ptMinPosition.y, wp.ptMaxPosition.x,
                                         wp.ptMaxPosition.y, wp.rcNormalPosition.left,
                                         wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                                         wp.rcNormalPosition.bottom));
}

void CMainFrame::ApplyWindowPlacement(const WINDOWPLACEMENT& wp) {
    const CRect& rc = wp.rcNormalPosition;
    // An empty rectangle keeps the current size and position.
    if (!rc.IsRectEmpty()) {
        QRect normal(rc.left, rc.top, rc.Width(), rc.Height());
        // The size is always applied, but the position only when the rectangle overlaps the usable
        // area of some screen.
        resize(normal.size());
        // A position on a screen that is no longer there would hide the
        // window; Wayland places windows itself anyway.
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(normal)) {
                setGeometry(normal);
                break;
            }
    }
    // Never come back minimised: the user would see no window at all.
    m_bShowMaximized = wp.showCmd == SW_SHOWMAXIMIZED ||
                       (wp.showCmd != SW_SHOWNORMAL && (wp.flags & WPF_RESTORETOMAXIMIZED));
}

// FALSE when nothing is saved, or when any saved toolbar name, such as "ToolBar999", belongs to
// none of the frame's bars.
BOOL CMainFrame::IsBarStateValid(const QString& section) const {
    QByteArray state;
    if (!GetProfileBinary(section, kState, state) || state.isEmpty())
        return FALSE;
    for (const QString& name : ToolBarNamesIn(state)) {
        bool found = false;
        for (QToolBar* bar : m_bars)
            found = found || bar->objectName() == name;
        if (!found)
            return FALSE;
    }
    return TRUE;
}

void CMainFrame::SaveLayout() {
    WriteProfileInt(kToolbars, kColumns, m_wndPaletteBar ? m_wndPaletteBar->GetColumns() : 2);
    WriteProfileBinary(kToolbars, kState, saveState());
    WINDOWPLACEMENT wp;
    // A minimised window saves SW_SHOWMINIMIZED without the flag, which ApplyWindowPlacement turns
    // into a normal window.
    wp.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    wp.showCmd = isMaximized()   ? SW_SHOWMAXIMIZED
                 : isMinimized() ? SW_SHOWMINIMIZED
                                 : SW_SHOWNORMAL;
    // The minimised and maximised positions are written as -1; ApplyWindowPlacement does not read
    // them.
    wp.ptMinPosition = CPoint(-1, -1);
    wp.ptMaxPosition = CPoint(-1, -1);
    // The normal geometry keeps a maximised window's restored size; when it is not valid, the
    // current geometry stands in.
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // Right and bottom are left plus width and top plus height, so Width() and Height() give the
    // size back on loading.
    wp.rcNormalPosition = CRect(normal.left(), normal.top(), normal.left() + normal.width(),
                                normal.top() + normal.height());
    SaveWindowPlacement(wp);
    FlushProfile();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The layout is saved first, so it is kept even when the user then cancels the close.
    SaveLayout();
    CWinApp* app = AfxGetApp();
    if (app && !app->SaveAllModified()) {
        // Cancelling the save prompt keeps the window and its drawings open.
        event->ignore();
        return;
    }
    if (app)
        app->CloseAllDocuments(FALSE);
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Brings the frame forward, so the drawings opened from the drop are seen.
    activateWindow();
    // URLs that are not local files are skipped; the local ones open one after another, in the
    // order they were dropped.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            app->OpenDocumentFile(url.toLocalFile());
    event->acceptProposedAction();
}

void CMainFrame::OnUpdateStatusText(CCmdUI* ui) {
    ui->Enable();
    Lumbrel2App* app = TheApp();
    // The read-out of a drawing that has closed is no longer true.
    if (app && !GetActiveChild())
        app->m_strStatusText.clear();
    ui->SetText(app ? app->m_strStatusText : QString());
}

void CMainFrame::OnUpdateWindowArrange(CCmdUI* ui) {
    // Cascade and Tile are enabled only while at least one drawing window is open.
    ui->Enable(!m_mdiArea->subWindowList().isEmpty());
}

void CMainFrame::OnWindowCascade() {
    m_mdiArea->cascadeSubWindows();
}

void CMainFrame::OnWindowTile() {
    m_mdiArea->tileSubWindows();
}

void CMainFrame::OnCustomizeToolbars() {
    CToolbarsDlg dlg(this);
    // The dialog starts from each bar's present visibility and the palette's column count.
    dlg.m_bStandard = !m_wndToolBar->isHidden();
    dlg.m_bDrawingTools = !m_wndPaletteBar->isHidden();
    dlg.m_bLayout = !m_wndLayoutBar->isHidden();
    dlg.m_bGrouping = !m_wndGroupBar->isHidden();
    dlg.m_bLevel = !m_wndLevelBar->isHidden();
    dlg.m_bLineStyle = !m_wndLineStyleBar->isHidden();
    dlg.m_bFillStyle = !m_wndFillStyleBar->isHidden();
    dlg.m_bRotate = !m_wndRotateBar->isHidden();
    dlg.m_bReflect = !m_wndReflectBar->isHidden();
    dlg.m_bWeb = !m_wndWebBar->isHidden();
    dlg.m_nColumns = m_wndPaletteBar->GetColumns();
    if (dlg.DoModal() != IDOK)
        return;
    // Pairs each bar with its tick, so that one loop applies them all.
    const std::pair<QToolBar*, int> ticks[] = {
        {m_wndToolBar, dlg.m_bStandard},       {m_wndPaletteBar, dlg.m_bDrawingTools},
        {m_wndLayoutBar, dlg.m_bLayout},       {m_wndGroupBar, dlg.m_bGrouping},
        {m_wndLevelBar, dlg.m_bLevel},         {m_wndLineStyleBar, dlg.m_bLineStyle},
        {m_wndFillStyleBar, dlg.m_bFillStyle}, {m_wndRotateBar, dlg.m_bRotate},
        {m_wndReflectBar, dlg.m_bReflect},     {m_wndWebBar, dlg.m_bWeb}};
    for (const auto& [bar, shown] : ticks)
        bar->setVisible(shown != 0);
    m_wndPaletteBar->SetColumns(dlg.m_nColumns);
    WriteProfileInt(kToolbars, kColumns, dlg.m_nColumns);
    if (dlg.m_bReset) {
        // A reset re-docks every bar in the default layout and shows every one, so the ticks above
        // no longer count, and the columns go back to 2.
        SetupControlBars();
        WriteProfileInt(kToolbars, kColumns, 2);
    }
}

void CMainFrame::OnMenuFilled(QMenu* menu) {
    // The menu names only the first recent file; the other three follow it.
    const QList<QAction*> items = menu->actions();
    if (QAction* first = m_actions->Action(ID_FILE_MRU_FILE1)) {
        const qsizetype at = items.indexOf(first);
        if (at >= 0) {
            // A null `after`, when the first recent file is the menu's last item, makes
            // insertAction append. Because each insert goes before the same `after`, files 2 to 4
            // keep their order.
            QAction* after = items.value(at + 1);
            for (UINT id = ID_FILE_MRU_FILE1 + 1; id <= ID_FILE_MRU_FILE4; ++id)
                if (QAction* action = m_actions->Action(id))
                    menu->insertAction(after, action);
        }
    }
    // The window list is made afresh each time the menu opens, this first
    // time included, below the menu's own items.
    if (items.contains(m_actions->Action(ID_WINDOW_CASCADE))) {
        // Only the menu that holds Cascade gets the window list, and it is refreshed each time
        // that menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListWindows(menu); });
        ListWindows(menu);
    }
}

void CMainFrame::ListWindows(QMenu* menu) {
    for (QAction* item : m_windowItems) {
        menu->removeAction(item);
        // deleteLater, because the old items may still be in use while the menu is handling its
        // own signal.
        item->deleteLater();
    }
    m_windowItems.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowItems.push_back(menu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* window : windows) {
        QString title = window->windowTitle();
        // Items are numbered from &1, and each '&' in a title is doubled so it shows literally;
        // "A&B" becomes "A&&B".
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(
            title.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setCheckable(true);
        item->setChecked(window == m_mdiArea->activeSubWindow());
        // The QPointer becomes null if the window closes while its item still exists, so the item
        // then does nothing.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                m_mdiArea->setActiveSubWindow(window);
        });
        m_windowItems.push_back(item);
    }
}
