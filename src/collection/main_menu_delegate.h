#pragma once

// An object that can carry out commands of the main menu: the menu asks every registered
// delegate, in the order of registration, whether it can perform a command when the menu opens
// and has each one that can perform it carry it out. Main thread only.

class QAction;

enum class MainMenuActionType : int {
    showInFinder = 0,
    quickLook = 1,
    showInformation = 2,
    copyToFolder = 3,
    moveToFolder = 4,
    remove = 5,
    deselectAll = 6,
    find = 7,
    none = 8,
};

class MainMenuDelegate {
public:
    virtual ~MainMenuDelegate() = default;
    // `menuItem` is the item being validated, none when asked outside a menu.
    virtual bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) = 0;
    virtual void performMainMenuAction(MainMenuActionType action) = 0;
};
