/*
 * Keeps a boolean switch in the user defaults, offers it as a checkable menu item, and maps feed
 * addresses through a table loaded from a bundled property list. A click on the item runs
 * onToggled, which flips the stored value and then copies it to the check mark, so the stored
 * value decides and the mark follows. mappedURL does not look at the switch, so a caller has to
 * combine it with isEnabled.
 */
#include "VXCocoaPackage/windows/update_to_10000_manager.h"

#include <QMenu>
#include <QUrl>

#include <iostream>

#include "VXCocoaPackage/bundle/resource_bundle_accessor.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"

namespace {

bool isHttpsAddress(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty() &&
           text.compare(0, 8, "https://") == 0;
}

QMenu* menuOf(QAction* item) {
    for (QObject* object : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object)) return menu;
    }
    return nullptr;
}

}  // namespace

UpdateTo10000Manager::UpdateTo10000Manager(const std::string& keyPrefix) : enabledKey_(keyPrefix + ".updateTo10000") {}

bool UpdateTo10000Manager::isEnabled() const { return platform::UserDefaults::standard()->boolForKey(enabledKey_); }

std::optional<std::string> UpdateTo10000Manager::mappedURL(const std::string& baseURL) const {
    const FeedTable& table = feedTable();
    const auto it = table.find(baseURL);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

void UpdateTo10000Manager::addMenuItemBelow(QAction* item) {
    // The QPointer turns null when the inserted item is destroyed, which lets a later call insert
    // a new one.
    if (insertedMenuItem_ || !item) return;
    QMenu* menu = menuOf(item);
    if (!menu) return;
    auto* added = new QAction(QString::fromUtf8(kMenuItemTitle), menu);
    added->setCheckable(true);
    added->setChecked(isEnabled());
    connect(added, &QAction::triggered, this, [this, added] { onToggled(added); });
    const QList<QAction*> actions = menu->actions();
    const qsizetype index = actions.indexOf(item);
    // insertAction places the new item before the given action, so the action after `item` is
    // needed; when `item` is last, nullptr appends.
    menu->insertAction(index + 1 < actions.size() ? actions[index + 1] : nullptr, added);
    insertedMenuItem_ = added;
}

void UpdateTo10000Manager::reset() {
    auto defaults = platform::UserDefaults::standard();
    defaults->removeObjectForKey(enabledKey_);
    defaults->synchronize();
}

void UpdateTo10000Manager::onToggled(QAction* sender) {
    // Flips the stored value instead of reading the sender's mark, because the two can differ
    // after reset().
    const bool enabled = !isEnabled();
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(enabled, enabledKey_);
    defaults->synchronize();
    if (sender) sender->setChecked(enabled);
}

const UpdateTo10000Manager::FeedTable& UpdateTo10000Manager::feedTable() {
    // Runs once per process: if the resource is not found, the table stays empty and mappedURL
    // finds nothing.
    static const FeedTable table = [] {
        const std::optional<std::string> path = VXCocoaPackage::packageBundle().pathForResource(kTableResource, "plist");
        return path ? loadFeedTable(*path) : FeedTable{};
    }();
    return table;
}

UpdateTo10000Manager::FeedTable UpdateTo10000Manager::loadFeedTable(const std::string& path) {
    FeedTable table;
    const platform::PlistReadResult read = platform::PlistValue::readFile(path);
    const auto entries = read.value ? read.value->asDictionary() : std::nullopt;
    if (!entries) return table;
    for (const auto& [base, mapped] : *entries) {
        const std::optional<std::string> test = mapped.asString();
        if (test && isHttpsAddress(base) && isHttpsAddress(*test)) {
            table.emplace(base, *test);
        } else {
            std::cerr << "UpdateTo10000Manager: refused the feed entry " << base << " (not two https addresses)\n";
        }
    }
    return table;
}
