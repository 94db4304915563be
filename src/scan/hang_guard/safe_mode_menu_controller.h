#pragma once

// The "Safe Mode" item of the main menu: a checkable item that switches the hang watchdog's
// safe-mode setting (it takes effect at the next scan start). Main thread only.

#include <QAction>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class LimitedTimePerformerManager;

class LimitedTimePerformerMenuController {
public:
    // The one instance, working on the shared watchdog.
    static LimitedTimePerformerMenuController& shared();
    explicit LimitedTimePerformerMenuController(LimitedTimePerformerManager& manager);

    QAction* menuItem() const { return menuItem_; }
    void setMenuItem(QAction* item) { menuItem_ = item; }

    // Wires the item (title, toggling action, Alt as its only shortcut modifier) and hides the
    // alternate item, which does nothing.
    void setUpWithMenuItem(QAction* item, QAction* alternateMenuItem);
    // True only for the item set up above, whose check mark then follows the setting.
    bool validateMenuItem(QAction* item);
    void safeModeAction(QObject* sender);
    void safeModeAlterAction(QObject* sender) {}

private:
    LimitedTimePerformerManager& manager_;
    QPointer<QAction> menuItem_;
};

// The names of the user's login items: the XDG autostart entries
// ($XDG_CONFIG_HOME/autostart/*.desktop, by file name), each by its "Name=" of the
// [Desktop Entry] group; entries hidden by "Hidden=true" are not login items.
class VXLoginItemsLoader {
public:
    struct LoginItem {
        std::string path;
        std::optional<std::string> name;
    };
    static std::vector<std::string> loginItemsNames();
    // Calls visit with each entry in order until it answers false; nothing without a function.
    static void enumerateSessionLoginItems(const std::function<bool(const LoginItem&)>& visit);
};
