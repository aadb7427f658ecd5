/*
 * Implements actions that add, take out or edit one figure. Create and delete pass ownership of
 * the figure between the document and the action's m_pHeld, through TakeFigure and PutBackFigure.
 * A non-null m_pHeld means the figure is out of the drawing, and the action frees it if the action
 * is destroyed then. A change action keeps two QvFigureState values and applies one or the other.
 */
#include "document/undo_actions.h"

#include "document/lumbrel2_doc.h"
#include "figures/figure.h"

// Create and delete take out exactly their own figure, so the lists stay
// right even after the drawing order was changed without a record.

QvCreateAction::QvCreateAction(QvFigure* figure, Lumbrel2Doc* doc)
    : QvUndoAction(figure), m_pDoc(doc) {}

QvCreateAction::~QvCreateAction() = default;

void QvCreateAction::Undo() {
    // Undo while the figure is already held does nothing, so the figure is never taken from the
    // document twice.
    if (m_pFigure && m_pDoc && !m_pHeld)
        m_pHeld = m_pDoc->TakeFigure(m_pFigure);
}

void QvCreateAction::Redo() {
    if (m_pHeld)
        m_pDoc->PutBackFigure(std::move(m_pHeld));
}

QvDeleteAction::QvDeleteAction(QvFigure* figure, Lumbrel2Doc* doc)
    : QvUndoAction(figure), m_pDoc(doc) {}

QvDeleteAction::~QvDeleteAction() = default;

void QvDeleteAction::Undo() {
    if (!m_pHeld)
        return;
    // Redo set the deleted flag when it took the figure out, so the flag is cleared before the
    // document gets the figure back.
    m_pHeld->SetDeleted(false);
    m_pDoc->PutBackFigure(std::move(m_pHeld));
}

void QvDeleteAction::Redo() {
    // A held figure means the delete is already done, so a repeated Redo is skipped.
    if (!m_pFigure || !m_pDoc || m_pHeld)
        return;
    m_pHeld = m_pDoc->TakeFigure(m_pFigure);
    if (m_pHeld)
        m_pHeld->SetDeleted(true);
}

QvChangeAction::QvChangeAction(QvFigure* figure, QvFigureState before)
    : QvUndoAction(figure), m_before(std::move(before)) {
    if (!figure)
        return;
    m_after = m_before.Again(*figure);
    // Both states are cut down to the members that differ, so ChangesNothing is true when the edit
    // altered nothing.
    QvFigureState::LeaveOutUnchangedMembers(m_before, m_after);
}

void QvChangeAction::Join(QvFigureState between) {
    if (!m_pFigure)
        return;
    // m_before takes the members it left out from `between`, so it still describes the figure
    // before the first step. m_after is then worked out again from the figure as it is now.
    m_before.TakeLeftOutMembers(std::move(between));
    m_after = m_before.Again(*m_pFigure);
    QvFigureState::LeaveOutUnchangedMembers(m_before, m_after);
}

void QvChangeAction::Undo() {
    if (m_pFigure)
        m_before.ApplyTo(*m_pFigure);
}

void QvChangeAction::Redo() {
    if (m_pFigure)
        m_after.ApplyTo(*m_pFigure);
}
