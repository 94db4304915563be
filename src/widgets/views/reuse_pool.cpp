/*
 * Moves ownership of views from their Qt parents to per-name stacks, and from there to the caller.
 */
#include "widgets/views/reuse_pool.h"

#include <QWidget>

ReusePool::ReusePool() = default;
ReusePool::~ReusePool() = default;

// Defined here because deleting needs the complete QWidget type, which the header merely
// forward-declares.
void ReusePool::Deleter::operator()(QWidget* view) const { delete view; }

void ReusePool::enqueueView(QWidget* view) {
    if (!view || view->objectName().isEmpty()) return;
    // A Qt parent deletes its children, so leaving it keeps the view from having two owners.
    view->setParent(nullptr);
    pool_[view->objectName()].emplace_back(view);
}

QWidget* ReusePool::dequeueViewWithIdentifier(const QString& identifier) {
    const auto entry = pool_.find(identifier);
    if (entry == pool_.end() || entry->second.empty()) return nullptr;
    QWidget* view = entry->second.back().release();
    entry->second.pop_back();
    if (entry->second.empty()) pool_.erase(entry);
    return view;
}
