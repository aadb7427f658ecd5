/*
 * An MDI sub-window holding one view and titled from that view's document; closing a document's
 * last window asks to save the changes first.
 */
#include "framework/child_frame.h"

#include "framework/document.h"
#include "framework/view.h"
#include "platform/lazy_icon.h"

#include <QCloseEvent>
#include <QIcon>

IMPLEMENT_DYNAMIC(CChildFrame, CCmdTarget)

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(LazySvgIcon(QStringLiteral(":/app/lumbrel2.svg")));
}

CView* CChildFrame::GetActiveView() const {
    // Null when the window holds no widget, or one that is not a view.
    return dynamic_cast<CView*>(widget());
}

void CChildFrame::SetView(CView* view) {
    setWidget(view);
}

void CChildFrame::OnUpdateFrameTitle() {
    CView* view = GetActiveView();
    CDocument* doc = view ? view->GetDocument() : nullptr;
    // No view or no document leaves the title empty.
    setWindowTitle(doc ? doc->GetTitle() : QString());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    CView* view = GetActiveView();
    CDocument* doc = view ? view->GetDocument() : nullptr;
    // Closing the last window of a drawing closes the drawing.
    if (doc && doc->Views().size() == 1 && !doc->SaveModified()) {
        // Cancelling or a failed save keeps the window open.
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
