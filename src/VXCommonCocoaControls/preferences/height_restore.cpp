/*
 * Writes a view's height to the user defaults when a live resize of it ends, and clears such
 * heights again. The view tells its delegate, and a manager in that role saves under a key made of
 * its prefix and the current subview's identifier. A subview must therefore be set before a resize
 * can store anything.
 */
#include "VXCommonCocoaControls/preferences/height_restore.h"

#include "platform/dispatch.h"
#include "platform/user_defaults.h"

void HeightRestoreView::viewDidEndLiveResize() {
    if (delegate_) delegate_->heightRestoreViewDidEndLiveResize();
}

void SwitchableConstraint::setActive(bool on) {
    active = on;
    // Runs even if the value stays the same, so switching on twice notifies twice.
    if (changed) changed();
}

HeightRestoreManager::HeightRestoreManager(QWidget* parentView, HeightRestoreView* heightRestoreView,
                                           std::shared_ptr<SwitchableConstraint> heightRestoreViewHeightConstraint,
                                           std::shared_ptr<SwitchableConstraint> bottomOptionalConstraint,
                                           std::string defaultPrefix)
    : parentView_(parentView),
      heightRestoreView_(heightRestoreView),
      heightRestoreViewHeightConstraint_(std::move(heightRestoreViewHeightConstraint)),
      bottomOptionalConstraint_(std::move(bottomOptionalConstraint)),
      defaultPrefix_(std::move(defaultPrefix)) {}

std::optional<std::string> HeightRestoreManager::heightKey() const {
    if (!subview_) return std::nullopt;
    return defaultPrefix_ + "-" + subview_->heightRestoreIdentifier();
}

void HeightRestoreManager::saveHeight() {
    const std::optional<std::string> key = heightKey();
    if (!key || !heightRestoreView_) return;
    const auto defaults = platform::UserDefaults::standard();
    defaults->setDouble(heightRestoreView_->rect().height(), *key);
    defaults->synchronize();
}

void HeightRestoreManager::reset() {
    const auto defaults = platform::UserDefaults::standard();
    for (const auto& [key, value] : defaults->persistentDomain()) {
        if (key.starts_with(defaultPrefix_)) defaults->removeObjectForKey(key);
    }
    defaults->synchronize();
    if (!bottomOptionalConstraint_) return;
    bottomOptionalConstraint_->setActive(true);
    // The block holds its own reference to the constraint, so the switch back still happens if the
    // manager has gone by then.
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(0.1), [constraint = bottomOptionalConstraint_] {
        constraint->setActive(false);
    });
}
