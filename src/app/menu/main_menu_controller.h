#pragma once

// The controller of the main menu: it titles and identifies the items at set-up, decides which
// of its own items are enabled, and hands an item's command to every registered delegate that
// can carry it out, in the order of registration.
//
// - Its own items: Show in File Manager, Get Info, Quick Look, the items with a command identifier
//   (remove, move, copy, deselect all, find), the category-list item and the safe-mode items.
//   All of them are disabled until the user has accepted the privacy policy.
// - Qt fires a shortcut from the item's enabled state, so validation runs whenever a menu is
//   about to show, before every shortcut is looked up, and when the consent, the focus or the
//   scanning state changes; a shortcut sees what the open menu would show. A command also checks
//   its item once more when it fires.
// - Delegates are held strongly and only added; the sidebar is the first, registered at set-up.
// - Main thread only.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/main_menu_bar.h"
#include "collection/main_menu_delegate.h"
#include "platform/user_defaults.h"

class LimitedTimePerformerMenuController;
class ScanningStateObserver;

// What the main menu needs of the sidebar's table of locations besides its commands.
class MainMenuSidebar : public MainMenuDelegate {
public:
    virtual bool isMenuInCollapedMode() const = 0;
    // Switches between the collapsed and the expanded list.
    virtual void switchMenuSizeMode() = 0;
};

class MainMenuController : public QObject {
public:
    struct Parts {
        MainMenuItems items;
        std::shared_ptr<MainMenuSidebar> volumesController;
        // The application's name for the titles that hold "AppName".
        std::string appName;
        // Whether the user has accepted the privacy policy; the stored consent when empty.
        std::function<bool()> isUserAcceptedPrivacyPolicy;
        // The stored consent's defaults, watched for the acceptance; the standard ones when empty.
        std::shared_ptr<platform::UserDefaults> consentDefaults;
        // The shared one when none.
        LimitedTimePerformerMenuController* safeModeMenuController = nullptr;
        // Localizes the menu; the menu package's localizer when empty.
        std::function<void(QWidget* menu)> localize;
    };

    explicit MainMenuController(Parts parts);
    ~MainMenuController() override;

    // Appends a delegate; none is ignored.
    void addDelegateToArray(std::shared_ptr<MainMenuDelegate> delegate);
    const std::vector<std::shared_ptr<MainMenuDelegate>>& delegates() const { return delegates_; }

    // The command of an item, from its command identifier (exact match).
    static MainMenuActionType actionFor(const QAction* item);
    // Whether one of this controller's items is enabled now (also sets the category list's title
    // and the safe-mode check mark).
    bool validateMenuItem(QAction* item);
    // Validates every item of this controller and sets its enabled state.
    void validateAll();
    // Validation follows this scanning state from now on.
    void followScanningState(const std::shared_ptr<ScanningStateObserver>& observer);

    bool isSomeDelegateCanPerformMainMenuAction(MainMenuActionType action, QAction* item) const;
    void performForSomeDelegateAction(MainMenuActionType action, QAction* sender);

    // The items' actions.
    void doMainMenuItemAction(QAction* sender);
    void fileShowInFinderMenuItemAction(QAction* sender);
    void fileQuickLookMenuItemAction(QAction* sender);
    void fileGetInfoMenuItemAction(QAction* sender);
    void changeCategoryListItemPressed(QAction* sender);

    const MainMenuItems& items() const { return items_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ScanningListener;

    void setUp(const std::function<void(QWidget*)>& localize);
    void setItem(QAction* item, void (MainMenuController::*action)(QAction*));
    std::vector<QAction*> ownItems() const;

    MainMenuItems items_;
    std::shared_ptr<MainMenuSidebar> volumesController_;
    std::string appName_;
    std::function<bool()> isUserAcceptedPrivacyPolicy_;
    LimitedTimePerformerMenuController& safeMode_;
    std::vector<std::shared_ptr<MainMenuDelegate>> delegates_;
    platform::UserDefaults::ObserverToken consentObserver_;
    std::shared_ptr<ScanningListener> scanningListener_;
};
