// The diagram's context menu: what each entry shows for each kind of pointed object, root and
// scan state; that its commands act on what was under the pointer when it opened, on a tree
// that still exists, through receivers that are there.

#include <gtest/gtest.h>

#include <QAction>

#include "collection/collection_test_support.h"
#include "diagram/diagram_context_menu_controller.h"
#include "diagram/diagram_test_support.h"
#include "sidebar/purgeable/purgeable_test_support.h"
#include "platform/user_defaults.h"
#include "scan/tree/special_system_item.h"
#include "web/links/orx_link.h"
#include "VXCommonCocoaControls/links/velmora_site.h"

namespace {

using namespace diagram_test;
using Entry = DiagramMenuEntry;
using State = ScanningStateObserverState;

// One letter per entry in menu order: "h" hidden, "e" shown and enabled, "d" shown and disabled.
std::string looks(const DiagramMenuState& menu) {
    std::string text;
    for (const DiagramMenuEntryState& entry : menu.entries) text += entry.hidden ? 'h' : entry.enabled ? 'e' : 'd';
    return text;
}

struct Favourites : FavoriteControllerProtocol {
    std::vector<std::string> paths;
    std::vector<std::string> calls;
    bool isFolderItemFavorite(const FolderSystemItem& folder) const override {
        return std::find(paths.begin(), paths.end(), folder.getFullPath()) != paths.end();
    }
    void addFolderToFavorites(const FolderSystemItem& folder) override { calls.push_back("add " + folder.getFullPath()); }
    void removeFolderFromFavorites(const FolderSystemItem& folder) override {
        calls.push_back("remove " + folder.getFullPath());
    }
};

// The top folder /r holds sub/, and sub holds a file, a folder with a child, a package and the
// three pseudo-items; the diagram's root is either /r (the top) or /r/sub (below it).
struct Tree {
    collectiontest::FreshDefaults defaults;
    ItemRef<FolderSystemItem> top = rootFolder("/r");
    ItemRef<FolderSystemItem> sub = folder(top.get(), "sub");
    ItemRef<FileSystemItem> file_ = file(sub.get(), "f.txt", 300'000);
    ItemRef<FolderSystemItem> dir = folder(sub.get(), "dir");
    ItemRef<FileSystemItem> inDir = file(dir.get(), "inside", 200'000);
    ItemRef<FolderSystemItem> package = FolderSystemItem::initWithPathSize("App.app", sub.get(), 100'000, true, 0, false, false);
    ItemRef<FileSystemItem> unscanned = pseudoItem(sub.get(), SpecialSystemItemType::Unscanned, 50'000);
    ItemRef<FileSystemItem> unreadable = pseudoItem(sub.get(), SpecialSystemItemType::Inaccessible, 50'000);
    ItemRef<FileSystemItem> purgeable = pseudoItem(sub.get(), SpecialSystemItemType::Purgeable, 50'000);

    Tree() { top->calctotalsize(); }

    DiagramItem pointed(const std::string& kind, const FolderSystemItem& root) const {
        if (kind == "file") return DiagramItem(file_);
        if (kind == "folder") return DiagramItem(ItemRef<FileSystemItem>(dir));
        if (kind == "package") return DiagramItem(ItemRef<FileSystemItem>(package));
        if (kind == "root") return DiagramItem(const_cast<FolderSystemItem*>(&root));
        if (kind == "free") return DiagramItem(SectorMarker::Free);
        if (kind == "unscanned") return DiagramItem(unscanned);
        if (kind == "inaccessible") return DiagramItem(unreadable);
        if (kind == "purgeable") return DiagramItem(purgeable);
        return {};  // occupied space: the diagram reports no object there
    }
};

TEST(DiagramMenu, WhatEachEntryShows) {
    // finder info look path | free readAbout select | favourite | remove move copy | goTo parent root
    struct Case {
        const char* kind;
        bool atTop;
        State state;
        const char* looks;
    };
    const Case cases[] = {
        {"file", false, State::notScanning, "eeeehhedeeedhe"},
        {"folder", false, State::notScanning, "eeeehheeeeeehe"},
        {"package", false, State::notScanning, "eeeehhedeeedhe"},
        {"root", false, State::notScanning, "eeeehheeeeehee"},
        {"free", false, State::notScanning, "eeeehheeeeehee"},
        {"occupied", false, State::notScanning, "eeeehheeeeehee"},
        {"unscanned", false, State::notScanning, "eeeehhddddddhe"},
        {"inaccessible", false, State::notScanning, "ddddhehddddddd"},
        {"purgeable", false, State::notScanning, "ddddehhdddddhe"},
        {"file", true, State::notScanning, "eeeehhedeeedhd"},
        {"folder", true, State::notScanning, "eeeehheeeeeehd"},
        {"package", true, State::notScanning, "eeeehhedeeedhd"},
        {"root", true, State::notScanning, "eeeehhdddddhdd"},
        {"free", true, State::notScanning, "eeeehhdddddhdd"},
        {"occupied", true, State::notScanning, "eeeehhdddddhdd"},
        {"unscanned", true, State::notScanning, "eeeehhddddddhd"},
        {"inaccessible", true, State::notScanning, "ddddhehddddddd"},
        {"purgeable", true, State::notScanning, "ddddehhdddddhd"},
        // Another location is scanned: collecting and navigating stay, acting and freeing go.
        {"file", false, State::scanningOtherLocation, "eeeehhedddddhe"},
        {"folder", false, State::scanningOtherLocation, "eeeehheedddehe"},
        {"root", true, State::scanningOtherLocation, "eeeehhdddddhdd"},
        {"purgeable", false, State::scanningOtherLocation, "dddddhhdddddhe"},
        // The shown location is scanned: only the file manager's four.
        {"folder", false, State::scanningSelectedLocation, "eeeedhdddddddd"},
        {"root", true, State::scanningSelectedLocation, "eeeedhdddddddd"},
        {"purgeable", false, State::scanningSelectedLocation, "dddddhdddddddd"},
        {"inaccessible", false, State::scanningSelectedLocation, "ddddhehddddddd"},
    };
    Tree t;
    Favourites favourites;
    for (const Case& c : cases) {
        const FolderSystemItem& rootNode = c.atTop ? *t.top : *t.sub;
        const auto root = VolumeFolderProtocol::forFolder(ItemRef<FolderSystemItem>(const_cast<FolderSystemItem*>(&rootNode)));
        const DiagramMenuState menu = DiagramMenuState::make(t.pointed(c.kind, rootNode), root.get(), c.state, &favourites);
        EXPECT_EQ(looks(menu), c.looks) << c.kind << (c.atTop ? " at the top" : " below the top") << ", state "
                                        << int(c.state);
        EXPECT_EQ(menu[Entry::select].title, "Select") << c.kind;
        EXPECT_EQ(menu[Entry::addToFavorites].title, "Add Folder to Favorites") << c.kind;
    }
    // Without a root nothing is offered.
    EXPECT_EQ(looks(DiagramMenuState::make(DiagramItem(t.file_), nullptr, State::notScanning, &favourites)),
              "dddddddddddddd");
}

TEST(DiagramMenu, TitlesFollowTheCollectionAndTheFavourites) {
    Tree t;
    Favourites favourites;
    const auto root = VolumeFolderProtocol::forFolder(t.sub);
    const auto make = [&](const DiagramItem& pointed, const FavoriteControllerProtocol* favs = nullptr) {
        return DiagramMenuState::make(pointed, root.get(), State::notScanning, favs ? favs : &favourites);
    };
    const DiagramItem dir(ItemRef<FileSystemItem>(t.dir));
    favourites.paths = {"/r/sub/dir"};
    EXPECT_EQ(make(dir)[Entry::addToFavorites], (DiagramMenuEntryState{false, true, "Remove Folder from Favorites"}));
    // Without a favourites holder the entry is there, disabled.
    Favourites* none = nullptr;
    const DiagramMenuState alone = DiagramMenuState::make(dir, root.get(), State::notScanning, none);
    EXPECT_EQ(alone[Entry::addToFavorites], (DiagramMenuEntryState{false, false, "Add Folder to Favorites"}));

    t.dir->setCollected(true);
    EXPECT_EQ(make(dir)[Entry::select], (DiagramMenuEntryState{false, true, "Deselect"}));
    // Inside a collected folder: named as collected, not for the diagram to change.
    EXPECT_EQ(make(DiagramItem(t.inDir))[Entry::select], (DiagramMenuEntryState{false, false, "Deselect"}));
    // A folder in the Trash or a hidden one is never offered as a favourite.
    t.dir->setTrashFlag(true);
    EXPECT_FALSE(make(dir)[Entry::addToFavorites].enabled);
    t.dir->setTrashFlag(false);
    t.sub->setHiddenFlag(true);
    EXPECT_FALSE(make(dir)[Entry::addToFavorites].enabled);
}

// A diagram of the tree with its menu wired as the application wires it.
struct Shown {
    Tree t;
    std::shared_ptr<ManualAnimationClock> clock = std::make_shared<ManualAnimationClock>();
    RecordingCollection collection;
    // A system that keeps purgeable space, so that its command shows.
    std::shared_ptr<purgeable_test::FakeService> purgeable = std::make_shared<purgeable_test::FakeService>();
    platform::NotificationCenter center;
    Diagram d{{0, 0, 600, 600}, {purgeable, std::make_shared<purgeable_test::FakeClock>(), &center, {}, 0, {}}};
    DiagramContextMenuController& menu = d.controller.menuController();

    Shown() {
        d.controller.animations().setAnimationClock(clock);
        d.controller.setCollection(&collection);
        d.show(t.sub);
    }
    ~Shown() { d.controller.setCollection(nullptr); }
    void openOver(const FileSystemItem* item) {
        d.hover(item);
        menu.menuNeedsUpdate();
    }
};

TEST(DiagramMenu, TheMenuIsRebuiltWithItsEntriesAtEachOpening) {
    Shown s;
    s.openOver(s.t.purgeable.get());
    const QList<QAction*> actions = s.menu.menu()->actions();
    ASSERT_EQ(actions.size(), kDiagramMenuEntryCount + 5);
    QStringList names;
    int separators = 0;
    for (QAction* action : actions) {
        if (action->isSeparator()) ++separators;
        else names << action->objectName();
    }
    EXPECT_EQ(separators, 5);
    EXPECT_EQ(names.front(), "diagramMenu.showInFinder.menuItem");
    EXPECT_EQ(names.back(), "diagramMenu.goToRoot.menuItem");
    EXPECT_FALSE(s.menu.action(Entry::select)->isVisible());
    EXPECT_TRUE(s.menu.action(Entry::freeUpPurgeable)->isVisible());
    // Over a file the next time: nothing of the last opening stays.
    s.openOver(s.t.file_.get());
    EXPECT_TRUE(s.menu.action(Entry::select)->isVisible());
    EXPECT_FALSE(s.menu.action(Entry::freeUpPurgeable)->isVisible());
    EXPECT_EQ(s.menu.action(Entry::quickRemove)->text(), "Quick Remove");
}

TEST(DiagramMenu, CommandsActOnWhatWasUnderThePointerWhenItOpened) {
    Shown s;
    s.openOver(s.t.file_.get());
    s.d.hover(s.t.dir.get());
    ASSERT_EQ(s.d.controller.currentPointedSector().m_pItem(), DiagramItem(ItemRef<FileSystemItem>(s.t.dir)));
    for (Entry entry : {Entry::quickRemove, Entry::moveToFolder, Entry::copyToFolder, Entry::select}) s.menu.perform(entry);
    EXPECT_EQ(s.collection.calls,
              (std::vector<std::string>{"quick remove f.txt", "quick move f.txt", "quick copy f.txt", "add f.txt"}));

    // Go to Folder drills into the sector the menu opened over, wherever the pointer went.
    s.openOver(s.t.dir.get());
    s.d.hover(s.t.file_.get());
    s.menu.perform(Entry::goToFolder);
    ASSERT_TRUE(s.d.controller.animations().isDrillAnimating());
    EXPECT_EQ(s.d.controller.animations().drillState().root, s.t.dir.get());
    s.clock->advance(RadialAnimations::kDrillDuration + 0.1);
    EXPECT_EQ(s.d.controller.rootItem()->folderNode(), s.t.dir.get());
}

TEST(DiagramMenu, OverNoObjectTheCommandsTakeTheRoot) {
    Shown s;
    s.d.controller.OperateMouseMoveByPoint(QPointF(1, 1), nullptr);  // outside the circle
    s.menu.menuNeedsUpdate();
    EXPECT_FALSE(s.menu.action(Entry::goToFolder)->isVisible());
    EXPECT_TRUE(s.menu.action(Entry::goToParent)->isVisible());
    s.menu.perform(Entry::quickRemove);
    s.menu.perform(Entry::goToParent);
    EXPECT_EQ(s.collection.calls, std::vector<std::string>{"quick remove sub"});
    EXPECT_TRUE(s.d.controller.animations().isDrillAnimating());
}

TEST(DiagramMenu, AnEntryThatWouldNotBeOfferedNowDoesNothing) {
    Shown s;
    s.openOver(s.t.file_.get());
    s.d.shell.scanning = "/r/sub";  // a scan of the shown location began while the menu was open
    s.menu.perform(Entry::quickRemove);
    s.menu.perform(Entry::select);
    EXPECT_TRUE(s.collection.calls.empty());
    // Receivers gone: nothing, and no crash.
    s.d.shell.scanning.reset();
    s.d.controller.setCollection(nullptr);
    s.menu.perform(Entry::quickRemove);
    s.menu.setDiagramController(nullptr);
    s.menu.perform(Entry::showInFinder);
    s.menu.perform(Entry::goToParent);
    EXPECT_FALSE(s.d.controller.animations().isDrillAnimating());
    EXPECT_TRUE(s.collection.calls.empty());
}

TEST(DiagramMenu, ATreeReleasedSinceTheOpeningLeavesNothingToActOn) {
    RecordingCollection collection;
    Diagram d;
    d.controller.setCollection(&collection);
    auto t = std::make_unique<Tree>();
    d.show(t->sub);
    d.hover(t->file_.get());
    d.controller.menuController().menuNeedsUpdate();
    const ItemWeakRef<FileSystemItem> watched(t->file_);
    const auto other = rootFolder("/other");
    file(other.get(), "x", 10);
    other->calctotalsize();
    d.show(other);
    t.reset();
    ASSERT_TRUE(watched.expired());
    for (int entry = 0; entry < kDiagramMenuEntryCount; ++entry) d.controller.menuController().perform(Entry(entry));
    EXPECT_TRUE(collection.calls.empty());
    EXPECT_TRUE(d.shell.favourites.empty());
    EXPECT_FALSE(d.controller.animations().isDrillAnimating());
    d.controller.setCollection(nullptr);
}

TEST(DiagramMenu, FavouritesGoThroughTheMainWindow) {
    Shown s;
    s.openOver(s.t.dir.get());
    s.menu.perform(Entry::addToFavorites);
    EXPECT_EQ(s.d.shell.favourites, std::vector<std::string>{"/r/sub/dir"});
    s.openOver(s.t.dir.get());
    EXPECT_EQ(s.menu.action(Entry::addToFavorites)->text(), "Remove Folder from Favorites");
    s.menu.perform(Entry::addToFavorites);
    EXPECT_TRUE(s.d.shell.favourites.empty());
    // A diagram without a main window has no favourites to offer.
    s.d.controller.setTreeController(nullptr);
    s.openOver(s.t.dir.get());
    EXPECT_FALSE(s.menu.action(Entry::addToFavorites)->isEnabled());
    s.d.controller.setTreeController(&s.d.shell);
}

TEST(DiagramMenu, ClosingLetsTheHoverFollowThePointerAgain) {
    Shown s;
    s.openOver(s.t.file_.get());
    s.d.view.mouse = s.d.pointOf(s.t.dir.get());
    s.menu.menuDidClose();
    EXPECT_EQ(s.d.controller.currentPointedSector().m_pItem(), DiagramItem(ItemRef<FileSystemItem>(s.t.dir)));
}

// What the menu asks, answered by the test.
struct FakeListener : DigramContextMenuControllerListener {
    DiagramItem pointed;
    std::shared_ptr<VolumeFolderProtocol> root;
    int closes = 0;
    DiagramItem contextMenuContollerGetCurrentPointedItem(DiagramContextMenuController&) override { return pointed; }
    std::optional<SectorItem> contextMenuContollerGetCurrentPointedSector(DiagramContextMenuController&) override {
        return std::nullopt;
    }
    std::shared_ptr<VolumeFolderProtocol> contextMenuContollerGetRootDiagramItem(DiagramContextMenuController&) override {
        return root;
    }
    ScanningStateObserverState contextMenuContollerGetScanningState(DiagramContextMenuController&) override {
        return State::notScanning;
    }
    void contextMenuControllerDidClose() override { ++closes; }
};

struct Cleaner : DiagramMenuPurgeableSpaceCleaner {
    std::vector<const SpecialSystemItem*> freed;
    void freeUpPurgeableSpace(SpecialSystemItem& item) override { freed.push_back(&item); }
};

TEST(DiagramMenu, PurgeableSpaceAndTheGuideOnUnreadableSpace) {
    Tree t;
    auto cleaner = std::make_shared<Cleaner>();
    DiagramContextMenuController menu(cleaner);
    FakeListener listener;
    listener.root = VolumeFolderProtocol::forFolder(t.sub);
    std::vector<QUrl> opened;
    menu.setUrlOpener([&](const QUrl& url) { opened.push_back(url); });

    // Without a listener nothing is pointed and there is no root: nothing is offered.
    menu.menuNeedsUpdate();
    for (int entry = 0; entry < kDiagramMenuEntryCount; ++entry) EXPECT_FALSE(menu.action(Entry(entry))->isEnabled());
    menu.perform(Entry::readAbout);
    EXPECT_TRUE(opened.empty());

    menu.setListener(&listener);
    listener.pointed = DiagramItem(t.purgeable);
    menu.menuNeedsUpdate();
    menu.perform(Entry::freeUpPurgeable);
    EXPECT_EQ(cleaner->freed, std::vector<const SpecialSystemItem*>{static_cast<SpecialSystemItem*>(t.purgeable.get())});

    listener.pointed = DiagramItem(t.unreadable);
    menu.menuNeedsUpdate();
    menu.perform(Entry::readAbout);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), ORXLink(ORXLink::inaccessibleSpaceHelp).url());
    // A site address that does not parse gives no link to open.
    platform::UserDefaults::standard()->setObject(platform::PlistValue("exa mple.org"), VelmoraSite::kHostKey);
    menu.perform(Entry::readAbout);
    EXPECT_EQ(opened.size(), 1u);
    menu.menuDidClose();
    EXPECT_EQ(listener.closes, 1);

    // Without a cleaner freeing does nothing.
    DiagramContextMenuController bare;
    bare.setListener(&listener);
    listener.pointed = DiagramItem(t.purgeable);
    bare.menuNeedsUpdate();
    bare.perform(Entry::freeUpPurgeable);
}

}  // namespace
