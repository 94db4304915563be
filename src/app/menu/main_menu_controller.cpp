/*
 * Prepares a finished menu once, in setUp, and from then on keeps its items' enabled state in step
 * with consent, focus, scanning and the delegates' abilities. Each trigger ends in validateAll,
 * which runs validateMenuItem over ownItems; that asks the consent function first, then the
 * delegates, the safe-mode controller or the sidebar. A fired item passes through the connection
 * made by setItem, is validated again, and its action reaches the delegates through
 * performForSomeDelegateAction. Set-up order matters: texts, localization, Alt marks, connections,
 * and a first validation at the end.
 */
#include "app/menu/main_menu_controller.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "analytics/settings/privacy_policy_consent.h"
#include "app/menu/main_menu_localizer.h"
#include "app/state/scanning_state_observer.h"
#include "foundation/cached_settings.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "localization/main_menu_controller_localizable.h"
#include "localization/menu_text_choices.h"
#include "localization/ui_accessibility_id.h"
#include "scan/hang_guard/safe_mode_menu_controller.h"

namespace {

using M = MainMenuControllerLocalizable;
using U = UIAccessibilityID;

// Qt reads a single "&" in an action's text as the mark of its Alt key, so each one is doubled:
// "R&D" is stored as "R&&D" and shown as "R&D". A null item is skipped, which lets set-up run on a
// partly filled MainMenuItems.
void setTitle(QAction* item, const std::string& title) {
    if (item) item->setText(QString::fromStdString(title).replace('&', "&&"));
}

// Alt and a letter opens a menu, as on the desktops: each title marks its first letter that no
// title before it took. The title reads as before; only the mark ("&") is added.
void markMnemonics(QMenuBar* bar) {
    // Traced on the English titles: AppName, File, Edit, View, Selected and Help take a, f, e, v,
    // s and h. A further title "Sets" would find s and e taken and become "Se&ts". A title with no
    // free letter stays unmarked.
    if (!bar) return;
    QString taken;
    for (QAction* title : bar->actions()) {
        QString text = title->text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == '&') {
                // Steps over the second "&"; the loop's own ++i then reaches the next character.
                // With r taken, "R&&D" goes from index 1 to index 3 and becomes "R&&&D", which
                // shows "R&D" with D marked.
                ++i;  // a written "&", doubled
                continue;
            }
            // Compared in lower case, because Alt with a letter makes no difference between "S"
            // and "s".
            const QChar letter = text[i].toLower();
            if (!letter.isLetterOrNumber() || taken.contains(letter)) continue;
            taken.append(letter);
            text.insert(i, '&');
            // A menu's title belongs to the QMenu, which passes it on to its action; the other
            // branch serves a bar entry without a menu.
            if (QMenu* menu = title->menu()) {
                menu->setTitle(text);
            } else {
                title->setText(text);
            }
            break;
        }
    }
}

void setIdentifier(QAction* item, std::string_view identifier) {
    if (item) item->setObjectName(QString::fromUtf8(identifier.data(), qsizetype(identifier.size())));
}

}  // namespace

// Turns a scanning change into a full validation. The reference to the owner is plain, so a
// listener may be told of changes only while its controller lives.
class MainMenuController::ScanningListener : public ScanningStateObserverListener {
public:
    explicit ScanningListener(MainMenuController& owner) : owner_(owner) {}
    void scanningStateChanged(ScanningStateSource&) override { owner_.validateAll(); }

private:
    MainMenuController& owner_;
};

// The body fills in the defaults before it calls setUp, because setUp ends in validateAll, which
// already calls the consent function and safeMode_. A safe-mode controller passed in is kept by
// reference and must outlive this object.
MainMenuController::MainMenuController(Parts parts)
    : items_(parts.items),
      volumesController_(std::move(parts.volumesController)),
      appName_(std::move(parts.appName)),
      isUserAcceptedPrivacyPolicy_(std::move(parts.isUserAcceptedPrivacyPolicy)),
      safeMode_(parts.safeModeMenuController ? *parts.safeModeMenuController
                                             : LimitedTimePerformerMenuController::shared()) {
    // validateMenuItem calls this without a check, and calling an empty std::function throws.
    if (!isUserAcceptedPrivacyPolicy_) isUserAcceptedPrivacyPolicy_ = [] { return isUserAcceptedPrivacyPolicy(); };
    std::shared_ptr<platform::UserDefaults> defaults =
        parts.consentDefaults ? parts.consentDefaults : platform::UserDefaults::standard();
    // Observers may be told on the thread that stored the value.
    consentObserver_ = defaults->addObserver(kUserAcceptedPrivacyPolicyKey, [self = QPointer(this)](auto&&...) {
        // Posting to qApp moves the work to the main thread. The QPointer is tested there, when
        // the call runs, so a controller destroyed in the meantime is skipped.
        QMetaObject::invokeMethod(qApp, [self] {
            if (self) self->validateAll();
        }, Qt::QueuedConnection);
    });
    setUp(parts.localize);
}

MainMenuController::~MainMenuController() = default;

// Runs once, from the constructor. Its connections and the event filter are tied to this object,
// so Qt drops them when it is destroyed.
void MainMenuController::setUp(const std::function<void(QWidget*)>& localize) {
    MainMenuItems& m = items_;
    // 1. Titles from the text tables.
    if (m.selectedMenu) m.selectedMenu->setTitle(QString::fromStdString(M::selected()));
    setTitle(m.scanMenuItem, M::scan());
    setTitle(m.scanCustomFolderMenuItem, M::scanCustomFolder());
    setTitle(m.addFolderFavoritesMenuItem, M::addFolderToFavorites());
    setTitle(m.removeFromFavoritesMenuItem, M::removeFolderFromFavorites());
    // This title comes from the file context menu's text table, unlike its neighbours.
    setTitle(m.fileShowInFinderMenuItem, FileContextMenuContrtollerLocalizable::showInFinderMenuItemTitle());
    setTitle(m.foldersOutlineMenuItem, M::foldersOutline());
    setTitle(m.biggestFilesMenuItem, M::biggestFiles());
    setTitle(m.goToParentFolderMenuItem, M::goToParentFolder());
    setTitle(m.goToRootFolderMenuItem, M::goToRootFolder());
    setTitle(m.removeMenuItem, M::remove());
    setTitle(m.moveToFolderMenuItem, M::moveToFolder());
    setTitle(m.toFolderCopyMenuItem, M::copyToFolder());
    setTitle(m.deselectAllMenuItem, M::deselectAll());
    // 2. The system's wording of its settings.
    setTitle(m.showPreferencesMenuItem, localization::preferencesMenuItemTitle());
    setIdentifier(m.showPreferencesMenuItem, U::menuPreferences);
    // 3. The news items: the alternate takes no room; the item's key needs Alt with Ctrl.
    if (m.showNewsAutomaticallyAlternateMenuItem) m.showNewsAutomaticallyAlternateMenuItem->setVisible(false);
    if (QAction* news = m.showNewsAutomaticallyMenuItem) {
        const QKeySequence shortcut = news->shortcut();
        // An empty sequence has no first combination to read. Otherwise the key stays and the
        // modifiers are replaced, so Ctrl+N becomes Ctrl+Alt+N.
        if (!shortcut.isEmpty())
            news->setShortcut(QKeySequence(QKeyCombination(Qt::AltModifier | Qt::ControlModifier, shortcut[0].key())));
        news->setCheckable(true);
        // The stored preference is read at this point; validateAll does not refresh the check
        // mark, since the item is not in ownItems.
        news->setChecked(isNeedShowNewsAutomatically());
    }
    // 4. The whole menu in the user's language.
    if (localize)
        localize(m.mainMenu);
    else
        MainMenuLocalizer(appName_).localizeWithMenu(m.mainMenu, [](QAction*) {});
    // Has to follow every change of a top-level title: setting a title again would drop its mark,
    // and the letters are chosen from the text the user will read.
    markMnemonics(m.mainMenu);
    // 5. Identifiers.
    setIdentifier(m.scanMenuItem, U::menuScan);
    setIdentifier(m.scanCustomFolderMenuItem, U::menuScanCustomFolder);
    setIdentifier(m.exportReportMenuItem, U::menuExportReport);
    setIdentifier(m.addFolderFavoritesMenuItem, U::menuAddToFavorites);
    setIdentifier(m.removeFromFavoritesMenuItem, U::menuRemoveFromFavorites);
    setIdentifier(m.fileShowInFinderMenuItem, U::menuShowInFinder);
    setIdentifier(m.fileGetInfoMenuItem, U::menuGetInfo);
    setIdentifier(m.fileQuickLookMenuItem, U::menuQuickLook);
    setIdentifier(m.categoryListMenuItem, U::menuCollapseCategoryList);
    setIdentifier(m.foldersOutlineMenuItem, U::menuFoldersOutline);
    setIdentifier(m.biggestFilesMenuItem, U::menuBiggestFiles);
    setIdentifier(m.showHidePieChart, U::menuHideShowPieChart);
    setIdentifier(m.goToParentFolderMenuItem, U::menuGoToParentFolder);
    setIdentifier(m.goToRootFolderMenuItem, U::menuGoToRootFolder);
    setIdentifier(m.removeMenuItem, U::menuRemove);
    setIdentifier(m.moveToFolderMenuItem, U::menuMoveToFolder);
    setIdentifier(m.toFolderCopyMenuItem, U::menuCopyToFolder);
    setIdentifier(m.deselectAllMenuItem, U::menuDeselectAll);
    setIdentifier(m.showNewsAutomaticallyMenuItem, U::menuShowNewsAutomatically);
    // Both safe-mode items get the same identifier, so a lookup by object name alone can't tell
    // them apart.
    setIdentifier(m.safeModeMenuItem, U::menuSafeScan);
    setIdentifier(m.alternateSafeModeMenuItem, U::menuSafeScan);
    // 6. The sidebar answers first.
    addDelegateToArray(volumesController_);
    // 7. The file items act through this controller.
    setItem(m.fileShowInFinderMenuItem, &MainMenuController::fileShowInFinderMenuItemAction);
    setItem(m.fileGetInfoMenuItem, &MainMenuController::fileGetInfoMenuItemAction);
    setItem(m.fileQuickLookMenuItem, &MainMenuController::fileQuickLookMenuItemAction);
    for (QAction* item : {m.removeMenuItem, m.moveToFolderMenuItem, m.toFolderCopyMenuItem, m.deselectAllMenuItem,
                          m.findMenuItem})
        setItem(item, &MainMenuController::doMainMenuItemAction);
    setItem(m.categoryListMenuItem, &MainMenuController::changeCategoryListItemPressed);
    // 8. Safe mode.
    safeMode_.setUpWithMenuItem(m.safeModeMenuItem, m.alternateSafeModeMenuItem);

    if (m.mainMenu) {
        // findChildren searches all levels below the bar, but only once: a menu added after set-up
        // is not validated when it opens.
        for (QMenu* menu : m.mainMenu->findChildren<QMenu*>())
            connect(menu, &QMenu::aboutToShow, this, &MainMenuController::validateAll);
    }
    connect(qApp, &QApplication::focusChanged, this, &MainMenuController::validateAll);
    // Installed on the application, the filter sees the events of every object in the main thread,
    // so eventFilter has to stay cheap for the ones it doesn't want.
    qApp->installEventFilter(this);
    // buildMainMenu leaves several of these items enabled; this sets their first real state,
    // consent included.
    validateAll();
}

// Connects through a lambda because the actions take the item as sender, while triggered passes
// only a checked flag.
void MainMenuController::setItem(QAction* item, void (MainMenuController::*action)(QAction*)) {
    if (!item) return;
    connect(item, &QAction::triggered, this, [this, item, action] {
        // A shortcut may fire from a state that changed since the last validation.
        if (validateMenuItem(item)) (this->*action)(item);
    });
}

// The items whose enabled state this class decides. validateMenuItem answers false for an item it
// doesn't know, so adding Quit or a window command here would switch it off for good.
std::vector<QAction*> MainMenuController::ownItems() const {
    const MainMenuItems& m = items_;
    std::vector<QAction*> items;
    for (QAction* item : {m.fileShowInFinderMenuItem, m.fileGetInfoMenuItem, m.fileQuickLookMenuItem, m.removeMenuItem,
                          m.moveToFolderMenuItem, m.toFolderCopyMenuItem, m.deselectAllMenuItem, m.findMenuItem,
                          m.categoryListMenuItem, m.safeModeMenuItem, m.alternateSafeModeMenuItem})
        if (item) items.push_back(item);
    return items;
}

// Dropping null here lets the loops over delegates_ dereference without a check. Duplicates are
// kept: a delegate added twice is asked twice and carries out a command twice.
void MainMenuController::addDelegateToArray(std::shared_ptr<MainMenuDelegate> delegate) {
    if (delegate) delegates_.push_back(std::move(delegate));
}

MainMenuActionType MainMenuController::actionFor(const QAction* item) {
    if (!item) return MainMenuActionType::none;
    // An item without the property yields an empty string, which matches no branch and gives none.
    // The comparison is case-sensitive, so "Remove" gives none as well.
    const QString command = item->property(kCommandProperty).toString();
    if (command == QLatin1String("copyToFolder")) return MainMenuActionType::copyToFolder;
    if (command == QLatin1String("moveToFolder")) return MainMenuActionType::moveToFolder;
    if (command == QLatin1String("remove")) return MainMenuActionType::remove;
    if (command == QLatin1String("deselectAll")) return MainMenuActionType::deselectAll;
    if (command == QLatin1String("find")) return MainMenuActionType::find;
    return MainMenuActionType::none;
}

bool MainMenuController::validateMenuItem(QAction* item) {
    // Consent is asked at each call and not remembered, so a change counts at the next validation.
    // It comes first, so without consent no delegate is asked and the category title is left as it
    // is.
    if (!item || !isUserAcceptedPrivacyPolicy_()) return false;
    const MainMenuActionType action = actionFor(item);
    // A recognised command decides alone; the pointer comparisons below serve the items without
    // one.
    if (action != MainMenuActionType::none) return isSomeDelegateCanPerformMainMenuAction(action, item);
    const MainMenuItems& m = items_;
    if (item == m.fileShowInFinderMenuItem)
        return isSomeDelegateCanPerformMainMenuAction(MainMenuActionType::showInFinder, item);
    if (item == m.fileGetInfoMenuItem)
        return isSomeDelegateCanPerformMainMenuAction(MainMenuActionType::showInformation, item);
    if (item == m.fileQuickLookMenuItem)
        return isSomeDelegateCanPerformMainMenuAction(MainMenuActionType::quickLook, item);
    if (item == m.toFolderCopyMenuItem) return false;
    // The category item passes through here too. An answer of true for it would return before its
    // title is refreshed below.
    if (safeMode_.validateMenuItem(item)) return true;
    if (item == m.categoryListMenuItem && volumesController_) {
        // The title shows what a click would do, so a collapsed list gives the expand wording.
        // Going through setTitle keeps an "&" in it visible.
        setTitle(item, localization::categoryListMenuItemTitle(volumesController_->isMenuInCollapedMode()));
        return true;
    }
    return false;
}

void MainMenuController::validateAll() {
    for (QAction* item : ownItems()) item->setEnabled(validateMenuItem(item));
}

void MainMenuController::followScanningState(const std::shared_ptr<ScanningStateObserver>& observer) {
    if (!observer) return;
    // One listener serves every observer passed in, so following a second one does not end the
    // first.
    if (!scanningListener_) scanningListener_ = std::make_shared<ScanningListener>(*this);
    observer->add(scanningListener_);
}

// Stops at the first able delegate, since enabling the item takes just one;
// performForSomeDelegateAction goes on through all of them.
bool MainMenuController::isSomeDelegateCanPerformMainMenuAction(MainMenuActionType action, QAction* item) const {
    for (const auto& delegate : delegates_)
        if (delegate->canPerformMainMenuAction(action, item)) return true;
    return false;
}

void MainMenuController::performForSomeDelegateAction(MainMenuActionType action, QAction* sender) {
    // A copy: a delegate's command may register another delegate.
    const std::vector<std::shared_ptr<MainMenuDelegate>> delegates = delegates_;
    // Ability is asked right before each call, so one delegate's command can still make a later
    // delegate unable. A delegate registered during the loop misses this command, and the copied
    // pointers keep the present ones alive until it ends.
    for (const auto& delegate : delegates)
        if (delegate->canPerformMainMenuAction(action, sender)) delegate->performMainMenuAction(action);
}

void MainMenuController::doMainMenuItemAction(QAction* sender) {
    const MainMenuActionType action = actionFor(sender);
    // An unknown command stops here, so delegates are never asked about none.
    if (action != MainMenuActionType::none) performForSomeDelegateAction(action, sender);
}

void MainMenuController::fileShowInFinderMenuItemAction(QAction* sender) {
    performForSomeDelegateAction(MainMenuActionType::showInFinder, sender);
}

void MainMenuController::fileQuickLookMenuItemAction(QAction* sender) {
    performForSomeDelegateAction(MainMenuActionType::quickLook, sender);
}

void MainMenuController::fileGetInfoMenuItemAction(QAction* sender) {
    performForSomeDelegateAction(MainMenuActionType::showInformation, sender);
}

void MainMenuController::changeCategoryListItemPressed(QAction*) {
    // The item's title is not touched here; it follows at the next validation, for instance when
    // the View menu opens again.
    if (volumesController_) volumesController_->switchMenuSizeMode();
}

bool MainMenuController::eventFilter(QObject* watched, QEvent* event) {
    // Sent to the focus object before the shortcut is looked up (and then to its parents).
    if (event->type() == QEvent::ShortcutOverride && watched == QGuiApplication::focusObject()) validateAll();
    // The base class returns false, so the event is not consumed and the shortcut lookup goes on
    // with the states just set.
    return QObject::eventFilter(watched, event);
}
