/*
 * Switches the hang watchdog's safe mode from a menu action and, independently, lists the user's
 * autostart entries. The menu part keeps no copy of the setting: a click flips it in the manager,
 * and validation copies it back to the check mark. The listing part collects and sorts the file
 * paths first, then parses each file just before its visit, so a visitor that stops early leaves
 * the remaining files unread.
 */
#include "scan/hang_guard/safe_mode_menu_controller.h"

#include <QKeySequence>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "scan/hang_guard/safe_mode_texts.h"

LimitedTimePerformerMenuController& LimitedTimePerformerMenuController::shared() {
    // Created on first use and never deleted, so the pointer captured by the menu connections
    // stays valid until the process ends.
    static auto* instance = new LimitedTimePerformerMenuController(LimitedTimePerformerManager::shared());
    return *instance;
}

LimitedTimePerformerMenuController::LimitedTimePerformerMenuController(LimitedTimePerformerManager& manager)
    : manager_(manager) {}

// Either argument may be null and is then skipped. Call it once per item: a second call adds a
// second connection, and one click would flip the setting twice.
void LimitedTimePerformerMenuController::setUpWithMenuItem(QAction* item, QAction* alternateMenuItem) {
    if (item) {
        // With the item as context object the connection ends when the item is destroyed. The
        // controller is captured as a bare pointer and must outlive the item.
        QObject::connect(item, &QAction::triggered, item, [this, item] { safeModeAction(item); });
        item->setText(QString::fromStdString(LimitedTimePerformerControllerLocalizable::safeModeMenuItemTitle()));
        item->setCheckable(true);
        menuItem_ = item;
        // The key equivalent keeps its key; Alt becomes its one modifier.
        const QKeySequence shortcut = item->shortcut();
        // Only the first chord is used and its old modifiers are dropped: Ctrl+S becomes Alt+S.
        if (!shortcut.isEmpty()) item->setShortcut(QKeySequence(shortcut[0].key() | Qt::AltModifier));
    }
    if (alternateMenuItem) {
        QObject::connect(alternateMenuItem, &QAction::triggered, alternateMenuItem,
                         [this, alternateMenuItem] { safeModeAlterAction(alternateMenuItem); });
        // Takes no room in the menu.
        alternateMenuItem->setVisible(false);
    }
}

bool LimitedTimePerformerMenuController::validateMenuItem(QAction* item) {
    // The stored pointer turns null when its action is deleted, so the null test keeps a null
    // argument from matching it.
    if (!item || item != menuItem_) return false;
    item->setCheckable(true);
    // A click also flips a checkable action's own mark, so the mark is set from the manager here
    // and not trusted to follow.
    item->setChecked(manager_.isSafe());
    return true;
}

void LimitedTimePerformerMenuController::safeModeAction(QObject*) { manager_.setIsSafe(!manager_.isSafe()); }

namespace {

// Read from the environment at each call, as the list is.
std::string autostartFolder() { return PathsGenerator().buildUserAutostartDirectory(); }

// "Name=" and "Hidden=" of the [Desktop Entry] group.
VXLoginItemsLoader::LoginItem readEntry(const std::string& path, bool& hidden) {
    VXLoginItemsLoader::LoginItem item{path, std::nullopt};
    hidden = false;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Keys of other groups, such as an action's own "Name=", must not be taken for the
            // entry's.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        std::string value = line.substr(eq + 1);
        // Together with the trimmed key this reads "Name = Foo" as Name and Foo. A value of blanks
        // only becomes empty, since erasing up to npos removes everything.
        value.erase(0, value.find_first_not_of(' '));
        // The first Name wins, while the last Hidden does. Translated keys such as "Name[de]" do
        // not compare equal and are ignored.
        if (key == "Name" && !item.name) item.name = value;
        if (key == "Hidden") hidden = value == "true";
    }
    return item;
}

}  // namespace

void VXLoginItemsLoader::enumerateSessionLoginItems(const std::function<bool(const LoginItem&)>& visit) {
    if (!visit) return;
    std::vector<std::string> files;
    std::error_code ec;
    // The error code keeps a missing folder from throwing; the list is then simply empty.
    for (std::filesystem::directory_iterator it(autostartFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // More than 8 characters are required, so a file called just ".desktop" is not an entry.
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0 && it->is_regular_file(ec))
            files.push_back(it->path().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        bool hidden = false;
        LoginItem item = readEntry(file, hidden);
        if (hidden) continue;
        if (!visit(item)) return;
    }
}

std::vector<std::string> VXLoginItemsLoader::loginItemsNames() {
    std::vector<std::string> names;
    enumerateSessionLoginItems([&names](const LoginItem& item) {
        // Entries without a name are left out, so there may be fewer names than entries.
        if (item.name) names.push_back(*item.name);
        return true;
    });
    return names;
}
