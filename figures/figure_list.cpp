/*
 * Keeps each figure twice at the same index: owned in m_owned and as a raw pointer in m_view,
 * which readers use. Every change edits both vectors at one index, so the two stay in step.
 */
#include "figures/figure_list.h"

#include <algorithm>
#include <utility>

QvFigureList& QvFigureList::operator=(QvFigureList&& other) noexcept {
    if (this != &other) {
        // Frees this list's figures first, then empties the source so it is left as a valid empty
        // list.
        Clear();
        m_owned = std::move(other.m_owned);
        m_view = std::move(other.m_view);
        other.m_owned.clear();
        other.m_view.clear();
    }
    return *this;
}

int QvFigureList::IndexOf(const QvFigure* figure) const {
    // From the top: the newest figures are sought most, as undo takes back
    // a paste of many one by one.
    auto it = std::find(m_view.rbegin(), m_view.rend(), figure);
    // A reverse iterator on element k lies k+1 before rend: in a list of three, the top figure
    // gives 3 - 1 = 2.
    return it == m_view.rend() ? -1 : int(m_view.rend() - it) - 1;
}

QvFigure* QvFigureList::Add(std::unique_ptr<QvFigure> figure) {
    return Insert(m_view.size(), std::move(figure));
}

QvFigure* QvFigureList::Insert(size_t index, std::unique_ptr<QvFigure> figure) {
    if (!figure)
        return nullptr;
    // Indices past the end append: Insert(9, f) on a list of three puts f at index 3.
    index = std::min(index, m_view.size());
    QvFigure* f = figure.get();
    m_view.insert(m_view.begin() + std::ptrdiff_t(index), f);
    m_owned.insert(m_owned.begin() + std::ptrdiff_t(index), std::move(figure));
    return f;
}

std::unique_ptr<QvFigure> QvFigureList::Take(const QvFigure* figure) {
    const int i = IndexOf(figure);
    if (i < 0)
        return nullptr;
    std::unique_ptr<QvFigure> taken = std::move(m_owned[size_t(i)]);
    m_owned.erase(m_owned.begin() + i);
    m_view.erase(m_view.begin() + i);
    return taken;
}

std::unique_ptr<QvFigure> QvFigureList::Replace(size_t index, std::unique_ptr<QvFigure> figure) {
    // A null figure or an index past the end replaces nothing and hands the figure itself back,
    // still owned.
    if (!figure || index >= m_view.size())
        return figure;
    m_view[index] = figure.get();
    return std::exchange(m_owned[index], std::move(figure));
}

void QvFigureList::Clear() {
    while (!m_owned.empty()) {
        m_view.pop_back();
        m_owned.pop_back();
    }
}

std::vector<std::unique_ptr<QvFigure>> QvFigureList::TakeAll() {
    m_view.clear();
    return std::exchange(m_owned, {});
}

std::vector<QvFigure*> QvFigureList::ReleaseAll() {
    // Each unique_ptr gives up its figure before the clear, so the returned pointers stay valid.
    for (std::unique_ptr<QvFigure>& f : m_owned)
        (void)f.release();
    m_owned.clear();
    return std::exchange(m_view, {});
}
