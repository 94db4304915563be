/*
 * Checks the context menu at two levels. The first half passes selections, paths and scan states
 * straight to the pure functions and compares which entries show, which are enabled and what the
 * Scan title reads. The second half puts recording doubles around a real controller, rebuilds its
 * menu, triggers entries and reads back what each double was told. Both halves share one small
 * tree of nodes and a folder test that looks only for a dot in the path, so nearly every case runs
 * without touching the disk. A change to the listener's answers reaches the entries only through
 * another menuNeedsUpdate().
 */
#include "lists/menu/file_context_menu_contoller.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include "collection/collection_test_support.h"
#include "collection/do_collection_controller.h"
#include "foundation/cached_settings.h"
#include "lists/menu/menu_test_support.h"
#include "lists/rows/rows_test_support.h"
#include "scan/tree/folder_system_item.h"

namespace {

using namespace rowstest;
using Entry = FileMenuEntry;
using State = ScanningStateObserverState;

// Paths without a dot are folders.
bool noDot(const std::string& path) { return path.find('.') == std::string::npos; }

// Which entries show and which are enabled, as two strings of the twelve entries in menu order:
// "s" shown, "-" hidden; "e" enabled, "-" disabled.
std::pair<std::string, std::string> looks(const MenuState& menu) {
    std::string shown, enabled;
    // Walks the array in enum order, so the character at position n belongs to FileMenuEntry(n):
    // position 5 is Scan, position 11 is Go to Folder.
    for (const FileMenuEntryState& entry : menu.entries) {
        shown += entry.hidden ? '-' : 's';
        enabled += entry.enabled ? 'e' : '-';
    }
    return {shown, enabled};
}

class MenuTest : public ::testing::Test {
protected:
    // The nodes below are built before this body runs. The child added here is what sets `full`
    // apart from `empty`: Go to Folder is enabled for the first and disabled for the second.
    // Totals are computed last, once the child is in place.
    MenuTest() {
        file("inner", full.get(), kMB);
        package->SetitsLeafPackage();
        root->calctotalsize();
    }
    std::vector<std::string> pathsOf(const FileMenuItems& items) {
        std::vector<std::string> paths;
        for (const auto& item : items) paths.push_back(item->getFullPath());
        return paths;
    }

    // Declared first, so it is set up before any node is made and torn down after the last one is
    // gone.
    collectiontest::FreshDefaults defaults;
    // The root comes before the other nodes because each of them takes root.get() as its parent
    // while the fixture is being built.
    ItemRef<FolderSystemItem> root = folder("/r");
    ItemRef<FolderSystemItem> full = folder("full", root.get());
    ItemRef<FolderSystemItem> empty = folder("empty", root.get());
    ItemRef<FolderSystemItem> package = folder("App.app", root.get());
    ItemRef<FileSystemItem> doc = file("doc.txt", root.get(), 2 * kMB);
    ItemRef<FileSystemItem> hidden = file(".hidden", root.get(), kMB, true);
};

// Each row of the table is one call of MenuState::make. Hidden and enabled are compared separately
// because they are independent: for "a file", Scan is hidden yet enabled, so its two strings hold
// '-' and 'e' at position 5.
TEST_F(MenuTest, WhatEachEntryShows) {
    // Entries: finder info look copy enclosing | scan select deselect | remove move copy | goTo.
    struct Case {
        const char* name;
        std::optional<FileMenuItems> items;
        std::optional<FileMenuPaths> paths;
        State state;
        // Whether an enclosing-folder handler exists. Without one the fifth entry is hidden; with
        // one it shows, but two paths leave it disabled.
        bool handler;
        // The isSourceEnable argument. When false, the entries from Select onwards are disabled,
        // while the first six keep their state.
        bool source;
        std::string shown;
        std::string enabled;
    };
    const auto collected = file("kept.txt", root.get(), kMB);
    collected->setCollected(true);
    const FileMenuPaths one = {"/r/doc.txt"};
    // The scan state narrows the entries in steps. For the same file, scanning another location
    // leaves Select enabled but disables Scan, Quick Remove, Move and Copy; scanning this location
    // disables Select as well. A package is treated like a file for Go to Folder, which stays
    // hidden. With paths but no items Scan appears and the collection actions disappear.
    const std::vector<Case> cases = {
        {"no answers", std::nullopt, std::nullopt, State::notScanning, false, true,
         "ssss--s-----", "-----e------"},
        {"a file", FileMenuItems{doc}, one, State::notScanning, true, true, "sssss-s-sss-", "eeeeeee-eee-"},
        {"a file, no source", FileMenuItems{doc}, one, State::notScanning, true, false, "sssss-s-ssss", "eeeeee------"},
        {"another location scanned", FileMenuItems{doc}, one, State::scanningOtherLocation, false, true,
         "ssss--s-sss-", "eeee--e-----"},
        {"this location scanned", FileMenuItems{doc}, one, State::scanningSelectedLocation, false, true,
         "ssss--s-sss-", "eeee--------"},
        {"a hidden file", FileMenuItems{hidden}, one, State::notScanning, false, true, "ssss--s-sss-", "eeee-e----e-"},
        {"two paths with a handler", FileMenuItems{doc, hidden}, FileMenuPaths{"/r/doc.txt", "/r/.hidden"},
         State::notScanning, true, true, "sssss-s-ssss", "eeee-ee-eee-"},
        {"a folder with a child", FileMenuItems{full}, FileMenuPaths{"/r/full"}, State::notScanning, false, true,
         "ssss--s-ssss", "eeee-ee-eeee"},
        {"an empty folder", FileMenuItems{empty}, FileMenuPaths{"/r/empty"}, State::notScanning, false, true,
         "ssss--s-ssss", "eeee-ee-eee-"},
        {"a folder while scanned", FileMenuItems{full}, FileMenuPaths{"/r/full"}, State::scanningSelectedLocation, false,
         true, "ssss--s-ssss", "eeee--------"},
        {"a package", FileMenuItems{package}, FileMenuPaths{"/r/App.app"}, State::notScanning, false, true,
         "ssss--s-sss-", "eeee-ee-eee-"},
        {"paths without items, a folder", FileMenuItems{}, FileMenuPaths{"/r/unscanned"}, State::notScanning, false,
         true, "ssss-ss----s", "eeee-e------"},
        {"paths without items, scanning", FileMenuItems{}, FileMenuPaths{"/r/unscanned"},
         State::scanningOtherLocation, false, true, "ssss-ss----s", "eeee--------"},
    };
    for (const Case& c : cases) {
        const MenuState menu = MenuState::make(c.items, c.paths, c.state, c.handler, c.source, noDot);
        // An EXPECT rather than an ASSERT, so one failing row does not stop the others, and the
        // row's name is printed to tell them apart.
        EXPECT_EQ(looks(menu), std::pair(c.shown, c.enabled)) << c.name;
    }

    // Select hides once every selectable item is collected; Deselect shows while one is.
    const MenuState kept = MenuState::make(FileMenuItems{collected}, one, State::notScanning, false, true, noDot);
    EXPECT_TRUE(kept[Entry::select].hidden);
    EXPECT_FALSE(kept[Entry::deselect].hidden);
    EXPECT_TRUE(kept[Entry::deselect].enabled);
    // One collected and one uncollected item show both entries at once, so Select and Deselect are
    // not a toggle: each looks for its own kind of item in the selection.
    const MenuState mixed = MenuState::make(FileMenuItems{collected, doc}, one, State::notScanning, false, true, noDot);
    EXPECT_FALSE(mixed[Entry::select].hidden);
    EXPECT_TRUE(mixed[Entry::select].enabled);
    EXPECT_FALSE(mixed[Entry::deselect].hidden);
    // A hidden item is not selectable: Select shows, disabled.
    const MenuState locked = MenuState::make(FileMenuItems{hidden}, one, State::notScanning, false, true, noDot);
    EXPECT_FALSE(locked[Entry::select].hidden);
    EXPECT_FALSE(locked[Entry::select].enabled);
}

TEST_F(MenuTest, TheScanEntryNamesTheFolderItScans) {
    // The item list is present but empty, because Scan is offered only when the menu has paths and
    // no items.
    const auto title = [](const std::string& path) {
        return MenuState::make(FileMenuItems{}, FileMenuPaths{path}, State::notScanning, false, true, noDot)[Entry::scan].title;
    };
    EXPECT_EQ(title("/r/unscanned"), "Scan \"unscanned\"");
    // "file.txt" has a dot, so noDot says it is no folder and the parent "/r/folder" is taken; its
    // last component becomes the title.
    EXPECT_EQ(title("/r/folder/file.txt"), "Scan \"folder\"") << "a file scans the folder that holds it";
    // The state keeps a single '&'. Doubling it for Qt belongs to the step that fills the action,
    // checked in the controller tests below.
    EXPECT_EQ(title("/r/a&b <b>x"), "Scan \"a&b <b>x\"") << "names as written";
    EXPECT_EQ(title("/r/two\nlines"), "Scan \"two\u240Alines\"");
    // The byte 0xFF cannot occur in valid UTF-8, so it is replaced instead of spoiling the whole
    // title.
    EXPECT_EQ(title("/r/bad\xff"), "Scan \"bad\uFFFD\"");
    // The parent is the root, which has no last component to name, so the title falls back to "/"
    // itself.
    EXPECT_EQ(title("/file.txt"), "Scan \"/\"");

    EXPECT_EQ(folderPathToScan(FileMenuItems{doc}, FileMenuPaths{"/r/x"}, noDot), std::nullopt) << "items present";
    EXPECT_EQ(folderPathToScan(std::nullopt, FileMenuPaths{}, noDot), std::nullopt);
    // The trailing slash must be dropped before the parent is taken. Cutting at the last slash
    // alone would give "/r/x.txt", the file itself.
    EXPECT_EQ(folderPathToScan(std::nullopt, FileMenuPaths{"/r/x.txt/"}, noDot), "/r");
    // A path that does not answer in time counts as no folder.
    EXPECT_EQ(folderPathToScan(std::nullopt, FileMenuPaths{"/r/hung"}, [](const std::string&) { return false; }), "/r");
}

// Here the real test runs against the disk. The root directory must answer as a folder within the
// time limit; a missing path gives false, the same answer as one that is too slow.
TEST_F(MenuTest, TheFolderTestOfTheMenuAsksTheFileSystem) {
    const MenuState::FolderTest test = MenuState::timeLimitedFolderTest();
    EXPECT_TRUE(test("/"));
    EXPECT_FALSE(test("/no/such/path"));
}

// ---- the controller ----

class Listener : public FileContextMenuContollerListener {
public:
    bool fileContextMenuControllerCanOpenMenu() override { return canOpen; }
    std::optional<FileMenuItems> fileContextMenuControllerGetSelectedItems() override { return items; }
    std::optional<FileMenuPaths> fileContextMenuControllerGetSelectedItemsPaths() override { return paths; }
    ItemRef<FileSystemItem> fileContextMenuControllerGetLastSelectedItem() override { return last; }
    std::optional<std::string> fileContextMenuControllerGetPathForLastSelectedItem() override { return lastPath; }
    void fileContextMenuControllerWillOpenMenu() override { ++willOpen; }
    void fileContextMenuControllerWantsToOpenFolder() override { ++openFolder; }

    bool canOpen = true;
    std::optional<FileMenuItems> items;
    std::optional<FileMenuPaths> paths;
    ItemRef<FileSystemItem> last;
    std::optional<std::string> lastPath;
    int willOpen = 0;
    int openFolder = 0;
};

// Writes every command into one list, so tests can check the order across commands as well as the
// arguments.
class Diagram : public FileMenuDiagramActions {
public:
    void openFileItemsInFinder(const std::vector<std::string>& paths) override { calls.push_back("reveal " + join(paths)); }
    void openItemInfoInFinder(const std::vector<std::string>& paths) override { calls.push_back("info " + join(paths)); }
    // Records the name, while the path overload records the whole path. "look doc.txt" and "look
    // /r/gone/file.txt" therefore show which overload was called.
    void openQuickLookInFinder(const ItemRef<FileSystemItem>& item) override { calls.push_back("look " + item->name()); }
    void openQuickLookInFinder(const std::string& path) override { calls.push_back("look " + path); }
    void startScanFolder(const std::string& path) override { calls.push_back("scan " + path); }
    static std::string join(const std::vector<std::string>& paths) {
        std::string text;
        // The comma goes in front of a path once the text is non-empty, so two paths give "a,b"
        // with no trailing comma.
        for (const auto& path : paths) text += (text.empty() ? "" : ",") + path;
        return text;
    }
    std::vector<std::string> calls;
};

using Collection = menutest::RecordingCollection;

// Keeps the names of the items it is asked to show, in call order.
class Handler : public ShowInEnclosingFolderHandler {
public:
    void showInEnclosingFolder(const ItemRef<FileSystemItem>& item) override { shown.push_back(item->name()); }
    std::vector<std::string> shown;
};

class ControllerTest : public MenuTest {
protected:
    ControllerTest() {
        menu.setListener(listener);
        menu.setRadialController(&diagram);
        menu.setDoCollection(&collection);
        menu.setShowInEnclosingFolderHandler(&handler);
    }
    // The fixture must own the listener, since the controller holds it only weakly and would
    // otherwise find it gone.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    Diagram diagram;
    Collection collection;
    Handler handler;
    // Declared last, so it is destroyed first: the controller holds raw pointers to the diagram,
    // the collection and the handler above it.
    FileContextMenuContoller menu{noDot};
};

// A refusal from the listener leaves no entries at all, so popup() shows nothing and the listener
// is not told that a menu will open.
TEST_F(ControllerTest, AMenuThatCannotOpenIsEmpty) {
    listener->canOpen = false;
    menu.menuNeedsUpdate();
    EXPECT_TRUE(menu.menu()->isEmpty());
    menu.popup(QPoint(10, 10));
    EXPECT_FALSE(menu.menu()->isVisible());
    EXPECT_EQ(listener->willOpen, 0);
}

TEST_F(ControllerTest, TheEntriesInOrderWithTheirIdentifiersAndTitles) {
    listener->items = FileMenuItems{doc};
    listener->paths = FileMenuPaths{"/r/doc.txt"};
    menu.menuNeedsUpdate();
    QStringList rows;
    // Separators are actions too, so they appear in this list and need a mark of their own.
    for (QAction* action : menu.menu()->actions()) {
        rows << (action->isSeparator() ? QStringLiteral("--") : action->objectName() + " " + action->text());
    }
    // All twelve entries are present, including Scan, Deselect and Go to Folder, which are hidden
    // for a file. Hiding changes visibility and does not remove the action, so the order stays
    // fixed.
    EXPECT_EQ(rows, (QStringList{"fileMenu.showInFinder.menuItem Show in File Manager",
                                 "fileMenu.getInformation.menuItem Properties",
                                 "fileMenu.quickLook.menuItem Preview", "--",
                                 "fileMenu.copyPath.menuItem Copy Path",
                                 "fileMenu.showInEnclosing.menuItem Show in Enclosing Folder", "--",
                                 "fileMenu.scan.menuItem Scan", "fileMenu.select.menuItem Select",
                                 "fileMenu.deselect.menuItem Deselect", "--",
                                 "fileMenu.quickRemove.menuItem Quick Remove",
                                 "fileMenu.moveToFolder.menuItem Move to Folder...",
                                 "fileMenu.copyToFolder.menuItem Copy to Folder...", "--",
                                 "fileMenu.goToFolder.menuItem Go to Folder"}));

    // An ampersand in a name is shown, not taken as a mnemonic.
    listener->items = FileMenuItems{};
    listener->paths = FileMenuPaths{"/r/Tom & Jerry"};
    menu.menuNeedsUpdate();
    // Qt takes a single '&' in an action's text as a mnemonic marker and draws "&&" as one
    // ampersand.
    EXPECT_EQ(menu.action(Entry::scan)->text(), "Scan \"Tom && Jerry\"");
    EXPECT_TRUE(menu.action(Entry::scan)->isVisible());
}

TEST_F(ControllerTest, TheCommands) {
    // The selection mixes two selectable items with a hidden one, to show which commands filter it
    // and which pass it on whole.
    listener->items = FileMenuItems{doc, full, hidden};
    listener->paths = FileMenuPaths{"/r/doc.txt", "/r/full", "/r/.hidden"};
    listener->last = doc;
    menu.menuNeedsUpdate();
    for (Entry entry : {Entry::showInFinder, Entry::getInformation, Entry::quickLook, Entry::select,
                        Entry::quickRemove, Entry::moveToFolder, Entry::copyToFolder}) {
        menu.trigger(entry);
    }
    // Reveal and Properties receive every path, while Preview takes just the listener's last
    // selected item.
    EXPECT_EQ(diagram.calls, (std::vector<std::string>{"reveal /r/doc.txt,/r/full,/r/.hidden",
                                                        "info /r/doc.txt,/r/full,/r/.hidden", "look doc.txt"}));
    // The hidden item is left out of add, remove and move, which act on the rest, but it is still
    // copied.
    EXPECT_EQ(collection.calls, (std::vector<std::string>{"add doc.txt full", "remove doc.txt full",
                                                           "move doc.txt full", "copy doc.txt full .hidden"}));

    QWidget window;  // the paths are copied for the menu's window
    // The flags are passed along because setParent() with a parent alone would clear the window
    // type and turn the menu into an embedded child widget.
    menu.menu()->setParent(&window, menu.menu()->windowFlags());
    menu.trigger(Entry::copyPath);
    EXPECT_EQ(QApplication::clipboard()->text(), "/r/doc.txt\n/r/full\n/r/.hidden");

    // One path: Show in Enclosing Folder takes the first item; Go to Folder asks the list.
    listener->items = FileMenuItems{full};
    listener->paths = FileMenuPaths{"/r/full"};
    // Collected before the rebuild, so that Deselect has an item to act on.
    full->setCollected(true);
    menu.menuNeedsUpdate();
    menu.trigger(Entry::showInEnclosing);
    menu.trigger(Entry::deselect);
    menu.trigger(Entry::goToFolder);
    // The last selected item is still `doc` here, so "full" proves that this command reads the
    // selection instead.
    EXPECT_EQ(handler.shown, std::vector<std::string>{"full"});
    EXPECT_EQ(collection.calls.back(), "drop full");
    EXPECT_EQ(listener->openFolder, 1);
    full->setCollected(false);
    // Detached before `window` goes out of scope, because a Qt parent deletes its children.
    menu.menu()->setParent(nullptr);

    // Quick Look by path where the row has no node; Scan of a path without items.
    listener->items = FileMenuItems{};
    listener->paths = FileMenuPaths{"/r/gone/file.txt"};
    listener->last = nullptr;
    listener->lastPath = "/r/gone/file.txt";
    menu.menuNeedsUpdate();
    menu.trigger(Entry::quickLook);
    menu.trigger(Entry::scan);
    // The path has a dot and so counts as a file; its parent "/r/gone" is scanned.
    EXPECT_EQ(diagram.calls.back(), "scan /r/gone");
    EXPECT_EQ(diagram.calls[diagram.calls.size() - 2], "look /r/gone/file.txt");
}

// The doubles stay alive after the controller lets go of them, so a call that still reached one
// would show in its records.
TEST_F(ControllerTest, ACommandWhoseReceiverIsGoneDoesNothing) {
    listener->items = FileMenuItems{doc};
    listener->paths = FileMenuPaths{"/r/doc.txt"};
    menu.setRadialController(nullptr);
    menu.setDoCollection(nullptr);
    menu.setShowInEnclosingFolderHandler(nullptr);
    menu.menuNeedsUpdate();
    // The enum values run from 0 without gaps, so counting reaches every entry, including the
    // hidden and disabled ones.
    for (int entry = 0; entry < kFileMenuEntryCount; ++entry) menu.trigger(Entry(entry));
    EXPECT_TRUE(diagram.calls.empty());
    EXPECT_TRUE(collection.calls.empty());
    EXPECT_TRUE(handler.shown.empty());
}

}  // namespace
