/*
 * Brackets the base class's change of the hidden flag with two callbacks, the second sent only if
 * the flag really moved.
 */
#include "diagram/results/split_view_subview.h"

void SplitViewSubview::setVisible(bool visible) {
    const bool hidden = !visible;
    // Read before the base call, as both comparisons need the old value.
    const bool was = isHidden();
    if (hidden != was && onCollapsedStateChanged_)
        onCollapsedStateChanged_(hidden ? StateChange::willCollapse : StateChange::willExpand);
    QWidget::setVisible(visible);
    if (isHidden() != was && onCollapsedStateChanged_)
        onCollapsedStateChanged_(isHidden() ? StateChange::didCollapse : StateChange::didExpand);
}
