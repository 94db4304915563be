/*
 * Creates the menus and their items in one pass over a menu bar and returns plain pointers to
 * them, which the controller later titles, identifies and connects. Small helpers settle an item's
 * first state: enabled, disabled, or enabled with a command property that
 * MainMenuController::actionFor reads back. Quit is connected here and goes through
 * endApplication, which looks for a process-wide replacement function before it exits the event
 * loop. Qt's parent links own the menus and items, so the returned pointers are good only while
 * the menu bar lives.
 */
#include "app/menu/main_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "localization/ui_accessibility_id.h"

namespace {

using U = UIAccessibilityID;

// The length is passed on because a string_view need not end in a null character.
QString id(std::string_view identifier) { return QString::fromUtf8(identifier.data(), qsizetype(identifier.size())); }

// The menu becomes the action's parent and owns it. Without a shortcut argument the empty sequence
// leaves the item with no key.
QAction* item(QMenu* menu, const char* title, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(title));
    action->setShortcut(shortcut);
    return action;
}

// An item of the main window controller's commands, disabled until that controller handles it.
QAction* laterItem(QMenu* menu, const char* title, const QKeySequence& shortcut = {}) {
    QAction* action = item(menu, title, shortcut);
    action->setEnabled(false);
    return action;
}

// The command is stored apart from the title, so the title can change with the language while
// actionFor still matches the property exactly. A new command string needs a branch there, or the
// item validates as one without a command.
QAction* commandItem(QMenu* menu, const char* title, const char* command, const QKeySequence& shortcut) {
    QAction* action = item(menu, title, shortcut);
    action->setProperty(kCommandProperty, QString::fromUtf8(command));
    return action;
}

QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

// A function-local static, built at first use, holds the one replacement that endApplication and
// setApplicationEndForTesting share. While it is empty the real exit is taken.
std::function<void()>& applicationEnd() {
    static std::function<void()> end;
    return end;
}

}  // namespace

// Not QCoreApplication::quit, which first asks every window to close and gives up when one
// refuses (a sheet's window does).
void endApplication() {
    if (applicationEnd()) {
        // The first pair of parentheses fetches the stored function, the second calls it.
        applicationEnd()();
    } else {
        QCoreApplication::exit(0);
    }
}

void setApplicationEndForTesting(std::function<void()> end) { applicationEnd() = std::move(end); }

// QMainWindow::menuBar creates an empty bar when the window has none, so there is a bar to refer
// to.
MainMenuItems buildMainMenu(QMainWindow& window) { return buildMainMenu(*window.menuBar()); }

// Appends to whatever the bar already holds; a second call on the same bar would add a second set
// of menus.
MainMenuItems buildMainMenu(QMenuBar& bar) {
    MainMenuItems m;
    m.mainMenu = &bar;

    QMenu* app = m.mainMenu->addMenu(QStringLiteral("AppName"));
    m.appNameMenuItem = app->menuAction();
    m.aboutMenuItem = laterItem(app, "About AppName");
    m.aboutMenuItem->setObjectName(id(U::menuAbout));
    app->addSeparator();
    m.showPreferencesMenuItem = laterItem(app, "Preferences…", keys(Qt::CTRL | Qt::Key_Comma));
    app->addSeparator();
    m.showNewsAutomaticallyMenuItem = laterItem(app, "Show News Automatically", keys(Qt::CTRL | Qt::Key_N));
    m.showNewsAutomaticallyAlternateMenuItem = laterItem(app, "Show News Automatically");
    app->addSeparator();
    // Created enabled and absent from the controller's ownItems, so validation leaves it usable
    // before consent too. The connection is queued: endApplication runs from the event loop, after
    // the click's own handling has returned.
    m.quitMenuItem = item(app, "Quit AppName", keys(Qt::CTRL | Qt::Key_Q));
    // What is pending is written once the event loop has ended.
    QObject::connect(m.quitMenuItem, &QAction::triggered, qApp, [] { endApplication(); }, Qt::QueuedConnection);

    QMenu* file = m.mainMenu->addMenu(QStringLiteral("File"));
    m.scanMenuItem = laterItem(file, "Scan", keys(Qt::CTRL | Qt::Key_R));
    m.scanCustomFolderMenuItem = laterItem(file, "Scan Custom Folder...", QKeySequence::Open);
    file->addSeparator();
    m.exportReportMenuItem = laterItem(file, "Export Report to CSV...", keys(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    m.addFolderFavoritesMenuItem = laterItem(file, "Add Folder to Favorites", keys(Qt::CTRL | Qt::Key_D));
    m.removeFromFavoritesMenuItem = laterItem(file, "Remove Folder from Favorites");
    file->addSeparator();
    // These three start enabled and carry no command property; the controller recognises them by
    // pointer and sets their state at the end of its set-up.
    m.fileShowInFinderMenuItem = item(file, "Show in File Manager", keys(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m.fileGetInfoMenuItem = item(file, "Get Info", keys(Qt::CTRL | Qt::Key_I));
    m.fileQuickLookMenuItem = item(file, "Quick Look", keys(Qt::CTRL | Qt::Key_Y));

    QMenu* edit = m.mainMenu->addMenu(QStringLiteral("Edit"));
    m.findMenuItem = commandItem(edit, "Find", "find", QKeySequence::Find);
    // Named here because the controller's set-up gives this item no identifier; the same goes for
    // About, Help, News, Help Desk and Contact Us.
    m.findMenuItem->setObjectName(id(U::menuFind));

    QMenu* view = m.mainMenu->addMenu(QStringLiteral("View"));
    // A first title: with a sidebar present, validation rewrites it to match whether the list is
    // collapsed.
    m.categoryListMenuItem = item(view, "Collapse Category List");
    view->addSeparator();
    m.foldersOutlineMenuItem = laterItem(view, "Folders Outline", keys(Qt::CTRL | Qt::Key_1));
    m.biggestFilesMenuItem = laterItem(view, "Biggest Files", keys(Qt::CTRL | Qt::Key_2));
    view->addSeparator();
    m.showHidePieChart = laterItem(view, "Show Chart", keys(Qt::CTRL | Qt::Key_3));
    view->addSeparator();
    // Its window gives it its title and carries it out.
    m.fullScreenMenuItem = laterItem(view, "Enter Full Screen", QKeySequence::FullScreen);
    view->addSeparator();
    m.goToParentFolderMenuItem = laterItem(view, "Go to Parent Folder", keys(Qt::CTRL | Qt::Key_Up));
    m.goToRootFolderMenuItem = laterItem(view, "Go to Root Folder", keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));

    // Both the menu and its action are returned. Set-up changes the title through the QMenu, and
    // the action's text follows.
    m.selectedMenu = m.mainMenu->addMenu(QStringLiteral("Selected"));
    m.selectedMenuItem = m.selectedMenu->menuAction();
    m.removeMenuItem = commandItem(m.selectedMenu, "Remove", "remove", keys(Qt::CTRL | Qt::Key_Backspace));
    m.moveToFolderMenuItem =
        commandItem(m.selectedMenu, "Move to Folder...", "moveToFolder", keys(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    m.toFolderCopyMenuItem =
        commandItem(m.selectedMenu, "Copy to Folder...", "copyToFolder", keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m.selectedMenu->addSeparator();
    m.deselectAllMenuItem =
        commandItem(m.selectedMenu, "Deselect All", "deselectAll", keys(Qt::CTRL | Qt::SHIFT | Qt::Key_A));

    m.helpMenu = m.mainMenu->addMenu(QStringLiteral("Help"));
    m.helpMenuItem = laterItem(m.helpMenu, "AppName Help", QKeySequence::HelpContents);
    m.helpMenuItem->setObjectName(id(U::menuHelp));
    m.newsMenuItem = laterItem(m.helpMenu, "News");
    m.newsMenuItem->setObjectName(id(U::menuNews));
    m.helpMenu->addSeparator();
    m.safeModeMenuItem = item(m.helpMenu, "Safe Mode");
    // Handed to the safe-mode controller together with the item above, as the second argument of
    // setUpWithMenuItem.
    m.alternateSafeModeMenuItem = item(m.helpMenu, "Safe Mode");
    m.helpMenu->addSeparator();
    m.helpDeskMenuItem = laterItem(m.helpMenu, "Help Desk");
    m.helpDeskMenuItem->setObjectName(id(U::menuHelpDesk));
    m.contactUsMenuItem = laterItem(m.helpMenu, "Contact Us");
    m.contactUsMenuItem->setObjectName(id(U::menuContactUs));
    return m;
}
