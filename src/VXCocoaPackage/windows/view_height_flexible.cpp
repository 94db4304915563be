/*
 * Turns the fixed vertical gaps of a box layout into items that can shrink, and later rebuilds the
 * layout from what it saved. The constructor records the gaps, makeFlexible empties the layout and
 * refills it with gap items between the original ones, and restore reverses this. Both directions
 * work on the same saved list of items and stretch factors, so those items must stay alive while
 * the layout is flexible. Ownership moves with the items: the layout owns what it holds, and this
 * object owns the spacers it has set aside.
 */
#include "VXCocoaPackage/windows/view_height_flexible.h"

#include <QBoxLayout>
#include <QSpacerItem>

#include <algorithm>

namespace {

QBoxLayout* verticalBoxLayout(const QWidget* container) {
    auto* box = container ? qobject_cast<QBoxLayout*>(container->layout()) : nullptr;
    if (!box) return nullptr;
    const QBoxLayout::Direction direction = box->direction();
    return direction == QBoxLayout::TopToBottom || direction == QBoxLayout::BottomToTop ? box : nullptr;
}

// A spacer of fixed height (what addSpacing adds), else none.
const QSpacerItem* fixedSpacer(QLayoutItem* item) {
    // addStretch makes a spacer with an Expanding vertical policy, so it is not taken for a fixed
    // gap and stays in the layout.
    const QSpacerItem* spacer = item->spacerItem();
    if (!spacer || spacer->sizePolicy().verticalPolicy() != QSizePolicy::Fixed) return nullptr;
    return spacer->sizeHint().height() > 0 ? spacer : nullptr;
}

// Puts an item taken out of the layout back at its end; a nested layout becomes the layout's child again.
void addBack(QBoxLayout* box, QLayoutItem* item, int stretch) {
    if (QLayout* nested = item->layout()) {
        box->addLayout(nested, stretch);
        return;
    }
    box->addItem(item);
    // addItem gives the new last item a stretch of 0, so the saved factor has to be set
    // afterwards.
    box->setStretch(box->count() - 1, stretch);
}

int nonEmptyItems(const QBoxLayout* layout) {
    int count = 0;
    for (int i = 0; i < layout->count(); ++i) count += layout->itemAt(i)->isEmpty() ? 0 : 1;
    return count;
}

}  // namespace

std::vector<VerticalGap> collectVerticalConstraints(const QWidget* container) {
    std::vector<VerticalGap> gaps;
    const QBoxLayout* layout = verticalBoxLayout(container);
    if (!layout) return gaps;
    const QMargins margins = layout->contentsMargins();
    if (margins.top() > 0) gaps.push_back({VerticalGap::Kind::topMargin, margins.top(), nullptr});
    // Spacing shows only between two non-empty items, so with one visible item there is no such
    // gap to record.
    if (layout->spacing() > 0 && nonEmptyItems(layout) > 1) {
        gaps.push_back({VerticalGap::Kind::spacing, layout->spacing(), nullptr});
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (const QSpacerItem* spacer = fixedSpacer(layout->itemAt(i))) {
            gaps.push_back({VerticalGap::Kind::spacer, spacer->sizeHint().height(), spacer});
        }
    }
    if (margins.bottom() > 0) gaps.push_back({VerticalGap::Kind::bottomMargin, margins.bottom(), nullptr});
    return gaps;
}

ViewHeightConstraintsHeightFlexible::ViewHeightConstraintsHeightFlexible(QWidget* view)
    : view_(view), originalConstraints_(collectVerticalConstraints(view)) {}

// Restoring here keeps a surviving container from being left with the gap items.
ViewHeightConstraintsHeightFlexible::~ViewHeightConstraintsHeightFlexible() { restore(); }

QBoxLayout* ViewHeightConstraintsHeightFlexible::layout() const { return verticalBoxLayout(view_); }

void ViewHeightConstraintsHeightFlexible::makeFlexible() {
    if (isFlexible_ || originalConstraints_.empty()) return;
    QBoxLayout* box = layout();
    if (!box) return;
    isFlexible_ = true;
    savedMargins_ = box->contentsMargins();
    savedSpacing_ = box->spacing();
    savedItems_.clear();
    // Stretch factors belong to the layout's slots and are lost once takeAt removes the items, so
    // they are saved first.
    for (int i = 0; i < box->count(); ++i) savedItems_.push_back({box->itemAt(i), box->stretch(i)});
    while (box->count() > 0) box->takeAt(0);

    auto gap = [this](int value) {
        // Integer division rounds the minimum down: a gap of 15 may shrink to 7, and a gap of 1 to
        // 0.
        auto* item = new FlexibleGapItem(value, value / 2);
        flexibleConstraints_.push_back(item);
        return item;
    };
    std::vector<SavedItem> rebuilt;
    if (savedMargins_.top() > 0) rebuilt.push_back({gap(savedMargins_.top()), 0});
    const int spacing = std::max(savedSpacing_, 0);
    bool seenNeighbour = false;  // a non-empty item lies above
    bool fixedSince = false;     // a fixed gap lies between it and here
    bool stretchSince = false;   // only stretchable space does
    for (const SavedItem& saved : savedItems_) {
        if (const QSpacerItem* spacer = fixedSpacer(saved.item)) {
            // The original spacer is left out of the rebuilt list, so the layout no longer owns it
            // until restore() adds it back.
            takenSpacers_.push_back(saved.item);
            rebuilt.push_back({gap(spacer->sizeHint().height()), 0});
            fixedSince = true;
            continue;
        }
        if (saved.item->isEmpty()) {
            // A hidden widget is empty too, but only a spacer counts as stretchable space.
            stretchSince = stretchSince || saved.item->spacerItem() != nullptr;
            rebuilt.push_back(saved);
            continue;
        }
        if (seenNeighbour) {
            if (spacing > 0) {
                // The layout put its spacing right after the item above.
                auto it = std::find_if(rebuilt.rbegin(), rebuilt.rend(),
                                       [](const SavedItem& s) { return !s.item->isEmpty(); });
                // The reverse search stops at the last non-empty item and base() points just past
                // it: [A, stretch] becomes [A, gap, stretch] before B is added. seenNeighbour
                // guarantees that such an item exists.
                rebuilt.insert(it.base(), {gap(spacing), 0});
            } else if (!fixedSince && stretchSince) {
                // Preferred and minimum are equal, so this gap cannot shrink. For A, stretch, B
                // without spacing, the stretch could collapse to 0 and let A touch B.
                auto* keeper = new FlexibleGapItem(kAntiOverlapGap, kAntiOverlapGap);
                antiOverlapConstraints_.push_back(keeper);
                rebuilt.push_back({keeper, 0});
            }
        }
        rebuilt.push_back(saved);
        seenNeighbour = true;
        fixedSince = false;
        stretchSince = false;
    }
    if (savedMargins_.bottom() > 0) rebuilt.push_back({gap(savedMargins_.bottom()), 0});

    // The gap items now carry the vertical margins and the spacing; leaving the layout's own
    // values would count them twice.
    box->setContentsMargins(savedMargins_.left(), 0, savedMargins_.right(), 0);
    box->setSpacing(0);
    for (const SavedItem& item : rebuilt) addBack(box, item.item, item.stretch);
    box->activate();
}

void ViewHeightConstraintsHeightFlexible::restore() {
    if (!isFlexible_) return;
    isFlexible_ = false;
    QBoxLayout* box = layout();
    if (box) {
        while (box->count() > 0) box->takeAt(0);
        // The layout was emptied first, so it holds no pointer to the gap items deleted here.
        for (FlexibleGapItem* item : flexibleConstraints_) delete item;
        for (FlexibleGapItem* item : antiOverlapConstraints_) delete item;
        box->setContentsMargins(savedMargins_);
        box->setSpacing(savedSpacing_);
        // savedItems_ also contains the spacers set aside, so this hands them back to the layout
        // and takenSpacers_ needs only clearing.
        for (const SavedItem& saved : savedItems_) addBack(box, saved.item, saved.stretch);
        box->activate();
    } else {
        // The container went with its layout, which deleted what it held: only the spacers taken
        // out of it are left to us.
        for (QLayoutItem* spacer : takenSpacers_) delete spacer;
    }
    flexibleConstraints_.clear();
    antiOverlapConstraints_.clear();
    savedItems_.clear();
    takenSpacers_.clear();
}
