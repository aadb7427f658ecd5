/*
 * Records undoable changes in numbered levels. m_nLevel is the newest undoable level, and each
 * item is stamped with its level when added. Only one of a record, an undo or a redo may be under
 * way, and each runs Begin, then Add or Pop calls, then End. Undo moves the items of m_nLevel from
 * the back of m_undo onto m_redo. Redo moves them back, oldest first, and raises the level to
 * match.
 */
#include "document/undo_manager.h"

#include <algorithm>

QvUndoManager::QvUndoManager(int maxLevels, int trimCount)
    : m_nMaxLevels(maxLevels), m_nTrimCount(trimCount) {}

QvUndoManager::~QvUndoManager() = default;

int QvUndoManager::BeginRecord() {
    if (IsBusy())
        return Busy;
    m_bRecording = true;
    m_nActions = 0;
    ++m_nLevel;
    // Trim runs only here, and the redo stack is cleared right after it, so the stamps on redo
    // items never need shifting.
    Trim();
    m_redo.clear();
    return Ok;
}

void QvUndoManager::Trim() {
    if (m_nLevel <= m_nMaxLevels)
        return;
    // For example, with 10 levels at most and a trim count of 3, level 11 becomes 8. Items stamped
    // 1 to 3 fall to 0 or below and are dropped, and the rest become 1 to 8.
    m_nLevel -= m_nTrimCount;
    for (std::unique_ptr<QvUndoItem>& item : m_undo)
        item->m_nLevel -= m_nTrimCount;
    while (!m_undo.empty() && m_undo.front()->m_nLevel < 1)
        m_undo.pop_front();
}

bool QvUndoManager::AddAction(std::unique_ptr<QvUndoItem> item) {
    if (!m_bRecording || !item)
        return false;
    item->m_nLevel = m_nLevel;
    m_undo.push_back(std::move(item));
    ++m_nActions;
    return true;
}

int QvUndoManager::EndRecord() {
    if (!m_bRecording)
        return NotUnderWay;
    m_bRecording = false;
    // An empty record gives its number back, so the next record reuses it.
    if (m_nActions == 0)
        --m_nLevel;
    return Ok;
}

int QvUndoManager::BeginUndo() {
    if (IsBusy())
        return Busy;
    // With nothing to undo no undo starts, so the level cannot go below 0.
    if (m_nLevel == 0)
        return NothingToUndo;
    m_bUndoing = true;
    return Ok;
}

QvUndoItem* QvUndoManager::PopUndo() {
    // A null return ends the level: the next item down belongs to an older level.
    if (!m_bUndoing || m_undo.empty() || m_undo.back()->m_nLevel != m_nLevel)
        return nullptr;
    std::unique_ptr<QvUndoItem> item = std::move(m_undo.back());
    m_undo.pop_back();
    // With redo disabled, the item is kept only until EndUndo frees it, so the caller can still
    // use it until then.
    if (m_bRedoDisabled) {
        m_undone.push_back(std::move(item));
        return m_undone.back().get();
    }
    m_nRedoLevel = item->m_nLevel;
    m_redo.push_back(std::move(item));
    return m_redo.back().get();
}

int QvUndoManager::EndUndo() {
    if (!m_bUndoing)
        return NotUnderWay;
    m_bUndoing = false;
    m_undone.clear();
    if (m_nLevel > 0)
        --m_nLevel;
    return Ok;
}

std::vector<QvUndoItem*> QvUndoManager::NewestLevel() const {
    std::vector<QvUndoItem*> items;
    if (IsBusy() || m_nLevel == 0)
        return items;
    // The loop walks back from the newest item while the stamps match, then reverses the result
    // into recorded order.
    for (auto it = m_undo.rbegin(); it != m_undo.rend() && (*it)->m_nLevel == m_nLevel; ++it)
        items.push_back(it->get());
    std::reverse(items.begin(), items.end());
    return items;
}

int QvUndoManager::CanRedo() const {
    // For example, after levels 3 and 2 are undone, the redo level is 2 and the level is 1, giving
    // 1. Redoing level 2 makes them 3 and 2.
    return m_redo.empty() ? 0 : m_nRedoLevel - m_nLevel;
}

int QvUndoManager::BeginRedo() {
    // This returns Ok even when no redo starts, and PopRedo then returns null.
    if (!IsBusy() && !m_bRedoDisabled)
        m_bRedoing = true;
    return Ok;
}

QvUndoItem* QvUndoManager::PopRedo() {
    if (!m_bRedoing || m_bRedoDisabled || m_redo.empty() || m_redo.back()->m_nLevel != m_nRedoLevel)
        return nullptr;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    m_nLevel = m_undo.back()->m_nLevel;
    return m_undo.back().get();
}

int QvUndoManager::EndRedo() {
    if (m_bRedoing) {
        m_bRedoing = false;
        // The next redo takes the level above the one just redone.
        ++m_nRedoLevel;
    }
    return Ok;
}

void QvUndoManager::Clear() {
    m_undo.clear();
    m_bRecording = m_bUndoing = m_bRedoing = false;
    m_nLevel = 0;
    m_nRedoLevel = 0;
    m_redo.clear();
    m_undone.clear();
}
