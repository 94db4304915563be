/*
 * Works out the order in which a reader meets the controls, rows from top to bottom and each row
 * from left to right, and moves the focus along it. The widget tree is read recursively: each
 * child yields its own controls as one block, and the parent sorts whole blocks, so a container's
 * controls stay together. The order is computed anew at each call, so moved, hidden or disabled
 * controls need no bookkeeping.
 */
#include "VXCocoaPackage/controls/reading_order_focus.h"

#include <QGraphicsOpacityEffect>
#include <QScrollArea>

#include <algorithm>

namespace {

bool takesTab(const QWidget& widget) {
    // A widget with a focus proxy hands its focus on, so counting it would give the same stop
    // twice.
    if (!widget.isVisible() || !widget.isEnabled() || widget.focusProxy()) return false;
    if (!(widget.focusPolicy() & Qt::TabFocus)) return false;
    // A scroll area is no stop itself, but readThrough still visits the controls within it.
    return !qobject_cast<const QScrollArea*>(&widget);
}

// A view faded out shows nothing to reach, though Qt still counts it visible.
bool fadedOut(const QWidget& widget) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget.graphicsEffect());
    return effect && effect->isEnabled() && effect->opacity() <= 0;
}

struct Part {
    QRect anchor;  // the part's first control, in the parent's coordinates
    std::vector<QWidget*> controls;
};

std::vector<QWidget*> readThrough(QWidget& parent) {
    std::vector<Part> parts;
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Skipping a child here drops its whole subtree; child windows such as dialogs have a
        // focus order of their own.
        if (!child || child->isWindow() || !child->isVisible() || fadedOut(*child)) continue;
        Part part;
        if (takesTab(*child)) part.controls.push_back(child);
        const std::vector<QWidget*> inner = readThrough(*child);
        part.controls.insert(part.controls.end(), inner.begin(), inner.end());
        if (part.controls.empty()) continue;
        QWidget* first = part.controls.front();
        // Placing a block by its first control, not its container's frame, keeps empty space at a
        // container's top from affecting the order.
        part.anchor = QRect(first->mapTo(&parent, QPoint()), first->size());
        parts.push_back(std::move(part));
    }
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.anchor.top() < b.anchor.top(); });
    std::vector<QWidget*> ordered;
    std::size_t start = 0;
    while (start < parts.size()) {
        int bottom = parts[start].anchor.bottom();
        std::size_t end = start + 1;
        // A row grows while the next block starts at or above its lowest edge so far. Spans 0 to
        // 19, 15 to 34 and 30 to 49 form one row, though the first and third do not overlap.
        while (end < parts.size() && parts[end].anchor.top() <= bottom) {
            bottom = std::max(bottom, parts[end].anchor.bottom());
            ++end;
        }
        const auto from = parts.begin() + static_cast<std::ptrdiff_t>(start);
        const auto to = parts.begin() + static_cast<std::ptrdiff_t>(end);
        std::stable_sort(from, to, [](const Part& a, const Part& b) { return a.anchor.left() < b.anchor.left(); });
        for (auto part = from; part != to; ++part) ordered.insert(ordered.end(), part->controls.begin(), part->controls.end());
        start = end;
    }
    return ordered;
}

}  // namespace

std::vector<QWidget*> readingOrder(QWidget* root) { return root ? readThrough(*root) : std::vector<QWidget*>{}; }

bool focusNextInReadingOrder(QWidget* root, bool next) {
    const std::vector<QWidget*> order = readingOrder(root);
    // This also covers a null root, which gives an empty order, before root is dereferenced below.
    if (order.empty()) return false;
    // A control's inner part (a list's viewport, a field's editor) stands for the control.
    auto at = order.end();
    for (QWidget* widget = root->window()->focusWidget(); widget && at == order.end() && widget != root;
         widget = widget->parentWidget())
        at = std::find(order.begin(), order.end(), widget);
    const auto size = static_cast<std::ptrdiff_t>(order.size());
    // Without a current stop, the move enters at the first or last control. Otherwise it wraps: of
    // three, forward from 2 gives 0, and back from 0 gives (0 + 2) % 3 = 2; adding size - 1 avoids
    // a negative remainder.
    const std::ptrdiff_t index = at == order.end() ? (next ? 0 : size - 1)
                                                   : ((at - order.begin()) + (next ? 1 : size - 1)) % size;
    order[static_cast<std::size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
