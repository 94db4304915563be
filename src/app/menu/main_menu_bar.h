#pragma once

// The application's main menu, built in code with English titles: the menus, their order, the
// key equivalents and the command identifiers of the items that carry one are set here; titles
// that depend on the system or the text tables are set by the main menu controller.
//
// - "AppName" stands where the application's name goes; the localizer fills it in.
// - The command of an item (kCommandProperty) is apart from its accessibility identifier
//   (objectName), so the controller's set-up can give every item its identifier.
// - The items whose target is the main window controller are here and disabled until it
//   handles them. Quit works on its own.

#include <QPointer>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

// The property that holds an item's command identifier ("remove", "find", ...).
inline constexpr const char* kCommandProperty = "mainMenuCommand";

struct MainMenuItems {
    QMenuBar* mainMenu = nullptr;
    QAction* appNameMenuItem = nullptr;
    QAction* aboutMenuItem = nullptr;
    QAction* showPreferencesMenuItem = nullptr;
    QAction* showNewsAutomaticallyMenuItem = nullptr;
    QAction* showNewsAutomaticallyAlternateMenuItem = nullptr;
    QAction* quitMenuItem = nullptr;
    QAction* scanMenuItem = nullptr;
    QAction* scanCustomFolderMenuItem = nullptr;
    QAction* exportReportMenuItem = nullptr;
    QAction* addFolderFavoritesMenuItem = nullptr;
    QAction* removeFromFavoritesMenuItem = nullptr;
    QAction* fileShowInFinderMenuItem = nullptr;
    QAction* fileGetInfoMenuItem = nullptr;
    QAction* fileQuickLookMenuItem = nullptr;
    QAction* findMenuItem = nullptr;
    QAction* categoryListMenuItem = nullptr;
    QAction* foldersOutlineMenuItem = nullptr;
    QAction* biggestFilesMenuItem = nullptr;
    QAction* showHidePieChart = nullptr;
    QAction* fullScreenMenuItem = nullptr;
    QAction* goToParentFolderMenuItem = nullptr;
    QAction* goToRootFolderMenuItem = nullptr;
    QAction* selectedMenuItem = nullptr;
    QMenu* selectedMenu = nullptr;
    QAction* removeMenuItem = nullptr;
    QAction* moveToFolderMenuItem = nullptr;
    QAction* toFolderCopyMenuItem = nullptr;
    QAction* deselectAllMenuItem = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* helpMenuItem = nullptr;
    QAction* newsMenuItem = nullptr;
    QAction* safeModeMenuItem = nullptr;
    QAction* alternateSafeModeMenuItem = nullptr;
    QAction* helpDeskMenuItem = nullptr;
    QAction* contactUsMenuItem = nullptr;
};

// Ends the application's event loop, as Quit and the main window's close do; nothing waits
// for the windows. Tests put a recorder in its place (none: the real end again).
void endApplication();
void setApplicationEndForTesting(std::function<void()> end);

// Builds the menu into `bar`.
MainMenuItems buildMainMenu(QMenuBar& bar);
// Builds the menu into the window's menu bar.
MainMenuItems buildMainMenu(QMainWindow& window);
