#pragma once

// What the main window's menu items look like in a given state of the window: enabled, hidden,
// title and check mark, as one pure function of a record of that state. The menu applies the
// answer each time it opens.
//
// - Before the user accepted the privacy policy only the check for updates is enabled; every
//   other item is disabled and keeps its look.
// - A field left empty in the answer keeps what the item shows.
// - A location's name in a title has "&" doubled, so that the menu shows it as written.

#include <optional>
#include <string>

enum class MenuCommand {
    checkForUpdates,
    switchPieChartDisplaying,
    actionScanFolder,
    exportReportAction,
    toggleStartStopScan,
    actionRemoveFolder,
    leftPanelScanSelectedItem,
    actionAddToFavorites,
    switchToBiggest,
    switchToOutline,
    // showDiskStructure, moveUpToParentFolderDiskStructure, addToFavorite: the diagram decides.
    diagramCommand,
    changeNeedShowNewsAutomatically,
    // The about, news, tools, support and help windows: enabled only when they can be opened.
    promotionWindow,
    other,
};

struct MainMenuState {
    enum class EntryKind { volume, favourite, recent };
    struct Entry {
        EntryKind kind = EntryKind::volume;
        std::string path;
        std::string displayName;
        bool isScanned = false;
        // The scanning state of the entry's last scan (0 never, 1 scanning, 2 stopped, 3 done).
        int scanningState = 0;
        // The running scan is this entry's.
        bool isBeingScanned = false;
    };

    bool consentAccepted = false;
    std::optional<Entry> selected;
    std::string homeFolder;
    bool scanRunning = false;
    bool reviewWindowVisible = false;
    bool preferencesVisible = false;
    bool canDisplayPieChart = false;
    bool isPieChartDisplaying = false;
    // The right panel's segment: 0 folder outline, 1 biggest files.
    int selectedSegment = 0;
    bool needShowNewsAutomatically = true;
    bool promotionWindowsAvailable = false;
    // What the diagram's and the document controller's validations answer.
    bool diagramAnswer = false;
    bool documentAnswer = false;
};

// The empty braces let an answer written with designated initializers leave these fields out.
struct MenuItemLook {
    bool enabled = false;
    std::optional<bool> hidden{};
    std::optional<std::string> title{};
    std::optional<bool> checked{};
    bool operator==(const MenuItemLook&) const = default;
};

MenuItemLook validateMenuCommand(MenuCommand command, const MainMenuState& state);

// "&" doubled: the menu's mnemonic marker shown as written.
std::string menuTitleEscaped(const std::string& text);
