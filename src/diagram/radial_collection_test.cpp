// Collecting from the diagram: which objects may be collected or acted on, which items an action
// takes, Return, what the collection and the purgeable-space cleaner tell the diagram.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "collection/collection_test_support.h"
#include "diagram/diagram_test_support.h"
#include "foundation/cached_settings.h"
#include "lists/list_proxy_controller.h"
#include "scan/tree/recovery_result.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

using namespace diagram_test;

// The active list beside the diagram, with a selection the test sets.
struct SelectedList : ProxiedList {
    DiagramItems selection;
    void reloadWithSaveSelection(bool) override {}
    ProxiedItems selectedItemsForAction() const override { return selection; }
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
    void performMainMenuAction(MainMenuActionType) override {}
};

// A scanned volume /v: docs/ (a.txt), b.bin, the hidden folder .cache/ (c), a hidden-items node,
// a link into another volume, and the unscanned, unreadable and purgeable pseudo-items; shown
// in a diagram wired to a recording collection and a list.
struct Volume {
    collectiontest::FreshDefaults defaults;
    ItemRef<VolumeSystemItem> root = VolumeSystemItem::initWithPath("/v", 1'000'000, 400'000);
    ItemRef<FolderSystemItem> docs = folder(root.get(), "docs");
    ItemRef<FileSystemItem> a = file(docs.get(), "a.txt", 100'000);
    ItemRef<FileSystemItem> b = file(root.get(), "b.bin", 200'000);
    ItemRef<FolderSystemItem> cache = folder(root.get(), ".cache");
    ItemRef<FileSystemItem> c = file(cache.get(), "c", 50'000);
    ItemRef<FileSystemItem> hiddenNode = FileSystemHiddenItem::initWithPathSize("hidden", root.get(), 40'000, false);
    ItemRef<FileSystemItem> link = FileVaultDirItem::initWithPathSize("other", root.get(), 30'000, "/media/other", false);
    ItemRef<FileSystemItem> unscanned = pseudoItem(root.get(), SpecialSystemItemType::Unscanned, 20'000);
    ItemRef<FileSystemItem> unreadable = pseudoItem(root.get(), SpecialSystemItemType::Inaccessible, 20'000);
    ItemRef<FileSystemItem> purgeable = pseudoItem(root.get(), SpecialSystemItemType::Purgeable, 20'000);
    // Known by path alone, outside any tree.
    ItemRef<FileSystemItem> loose = file(nullptr, "/elsewhere/loose", 10);
    RecordingCollection collection;
    SelectedList list;
    ListProxyController proxy;
    Diagram d;

    Volume() {
        cache->setHiddenFlag(true);
        root->calctotalsize();
        root->sortChildrenBySize(true);
        d.show(root);
        proxy.setBiggest(&list);
        proxy.setActiveType(ActiveControllerType::biggest);
        d.controller.setListProxyController(&proxy);
        d.controller.setCollection(&collection);
    }
    ~Volume() { d.controller.setCollection(nullptr); }

    static std::shared_ptr<SectorItem> sector(const ItemRef<FileSystemItem>& item) {
        auto sector = std::make_shared<SectorItem>();
        sector->setM_pItem(DiagramItem(item));
        return sector;
    }
    bool key(int code, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        return d.controller.appMainWindowWithHandle(&event);
    }
};

TEST(RadialCollection, WhatMayBeCollected) {
    Volume v;
    struct Case {
        const char* name;
        DiagramItem object;
        bool hiddenOff, hiddenOn;
    };
    const Case cases[] = {
        {"the diagram's volume root", DiagramItem(ItemRef<FileSystemItem>(v.root)), false, false},
        {"a folder", DiagramItem(ItemRef<FileSystemItem>(v.docs)), true, true},
        {"a file", DiagramItem(v.b), true, true},
        {"the hidden-items node", DiagramItem(v.hiddenNode), false, true},
        {"a hidden folder", DiagramItem(ItemRef<FileSystemItem>(v.cache)), false, true},
        {"a file inside a hidden folder", DiagramItem(v.c), false, true},
        {"unscanned space", DiagramItem(v.unscanned), false, false},
        {"a link into another volume", DiagramItem(v.link), false, false},
        {"unreadable space", DiagramItem(v.unreadable), false, false},
        {"purgeable space", DiagramItem(v.purgeable), false, false},
        {"the free-space marker", DiagramItem(SectorMarker::Free), false, false},
        {"nothing", DiagramItem(), false, false},
    };
    for (const bool allow : {false, true}) {
        setAllowRemovingHiddenFiles(allow);
        for (const Case& c : cases) {
            EXPECT_EQ(v.d.controller.canObjectBeCollected(c.object), allow ? c.hiddenOn : c.hiddenOff)
                << c.name << (allow ? ", hidden files allowed" : "");
        }
    }
    // A folder at the centre may be collected; a volume only from above it.
    v.d.show(v.docs);
    EXPECT_TRUE(v.d.controller.canObjectBeCollected(DiagramItem(ItemRef<FileSystemItem>(v.docs))));
}

TEST(RadialCollection, WhatAnActionMayTake) {
    Volume v;
    using A = CollectionAction;
    // remove, move, copy
    const std::pair<DiagramItem, std::array<bool, 3>> cases[] = {
        {DiagramItem(v.b), {true, true, true}},
        {DiagramItem(ItemRef<FileSystemItem>(v.root)), {false, false, false}},
        {DiagramItem(v.loose), {false, false, false}},  // no parent
        {DiagramItem(v.c), {false, false, true}},       // inside a hidden folder: copy only
        {DiagramItem(v.purgeable), {false, false, false}},
        {DiagramItem(SectorMarker::Occupied), {false, false, false}},
    };
    for (const auto& [object, allowed] : cases) {
        const std::string name = object.fileItem() ? object.fileItem()->getFullPath() : "a marker";
        EXPECT_EQ(v.d.controller.canPerformCollectionAction(A::remove, object), allowed[0]) << name;
        EXPECT_EQ(v.d.controller.canPerformCollectionAction(A::move, object), allowed[1]) << name;
        EXPECT_EQ(v.d.controller.canPerformCollectionAction(A::copy, object), allowed[2]) << name;
    }
}

TEST(RadialCollection, GatheringTakesThePointedItemOnceThenTheSelectionInOrder) {
    Volume v;
    using A = CollectionAction;
    const std::vector<std::shared_ptr<SectorItem>> selected = {
        Volume::sector(v.a), Volume::sector(v.c), Volume::sector(v.b), nullptr, Volume::sector(v.a)};
    EXPECT_EQ(selectedItemsForAction(A::remove, DiagramItem(v.b), selected), (DiagramItems{v.b, v.a}));
    // Copying takes the file inside the hidden folder that removing leaves out.
    EXPECT_EQ(selectedItemsForAction(A::copy, DiagramItem(v.b), selected), (DiagramItems{v.b, v.a, v.c}));
    // A pointed item that refuses the action decides alone: nothing is gathered.
    EXPECT_TRUE(selectedItemsForAction(A::remove, DiagramItem(v.c), selected).empty());
    EXPECT_EQ(selectedItemsForAction(A::copy, DiagramItem(v.c), {}), (DiagramItems{v.c}));
    // Without a pointed item any selected one that allows it is enough.
    EXPECT_EQ(selectedItemsForAction(A::remove, DiagramItem(), selected), (DiagramItems{v.a, v.b}));
    EXPECT_TRUE(selectedItemsForAction(A::remove, DiagramItem(), {Volume::sector(v.c)}).empty());
    EXPECT_TRUE(selectedItemsForAction(A::remove, DiagramItem(), {}).empty());
}

TEST(RadialCollection, TheCommandsReachTheCollectionWithThePointedAndSelectedItems) {
    Volume v;
    v.d.controller.selectItems({v.a, v.b}, &v.d.shell.outline);
    v.d.hover(v.b.get());
    ASSERT_EQ(v.d.controller.currentPointedSector().m_pItem(), DiagramItem(v.b));
    v.d.controller.removeSelectedBiggestFile();
    v.d.controller.moveToFolderAction();
    v.d.controller.copyToFolderAction();
    v.d.controller.removeSelectedFile();
    v.d.controller.selectDeselectCurrentPointedSector();
    v.b->setCollected(true);
    v.d.controller.selectDeselectCurrentPointedSector();
    EXPECT_EQ(v.collection.calls, (std::vector<std::string>{"remove b.bin a.txt", "move b.bin a.txt", "copy b.bin a.txt",
                                                            "remove b.bin", "add b.bin", "drop b.bin"}));

    // Over the file in the hidden folder only copying has something to take; the empty lists
    // still reach the collection, which refuses them.
    v.collection.calls.clear();
    v.d.controller.cleanSelectedItems();
    v.d.hover(v.c.get());
    ASSERT_EQ(v.d.controller.currentPointedSector().m_pItem(), DiagramItem(v.c));
    v.d.controller.copyToFolderAction();
    v.d.controller.moveToFolderAction();
    v.d.controller.removeSelectedFile();
    v.d.controller.selectDeselectCurrentPointedSector();
    EXPECT_EQ(v.collection.calls, (std::vector<std::string>{"copy c", "move"}));
}

TEST(RadialCollection, AllSelectedCountsWhatLiesInACollectedFolder) {
    Volume v;
    EXPECT_TRUE(isAllItemsSelectedInArray({}));
    v.docs->setCollected(true);
    EXPECT_TRUE(isAllItemsSelectedInArray({v.a}));
    EXPECT_FALSE(isAllItemsSelectedInArray({v.a, v.b}));
    v.b->setCollected(true);
    EXPECT_TRUE(isAllItemsSelectedInArray({v.a, v.b}));
}

TEST(RadialCollection, ReturnCollectsOrDropsTheActiveListsSelection) {
    Volume v;
    // Part collected: all of it is added (the collection folds what it holds).
    v.b->setCollected(true);
    v.list.selection = {v.a, v.b, v.c};
    EXPECT_TRUE(v.key(Qt::Key_Return));
    // All collected: dropped, with the keypad's Enter too. What lies inside a collected folder is
    // not for the diagram to drop, nor the file inside the hidden folder while hidden files are
    // protected.
    v.a->setCollected(true);
    EXPECT_TRUE(v.key(Qt::Key_Enter, Qt::KeypadModifier));
    v.docs->setCollected(true);
    v.a->setCollected(false);
    EXPECT_TRUE(v.key(Qt::Key_Return));
    EXPECT_EQ(v.collection.calls,
              (std::vector<std::string>{"add a.txt b.bin", "drop a.txt b.bin", "drop b.bin"}));

    // Nothing collectable, another key, or a scan: the key goes on to the window.
    v.collection.calls.clear();
    v.list.selection = {v.c, v.purgeable};
    EXPECT_FALSE(v.key(Qt::Key_Return));
    v.list.selection = {v.b};
    EXPECT_FALSE(v.key(Qt::Key_Space));
    v.d.shell.scanning = "/elsewhere";
    EXPECT_FALSE(v.key(Qt::Key_Return));
    EXPECT_TRUE(v.collection.calls.empty());

    // No collection or no list: nothing to do.
    v.d.shell.scanning.reset();
    v.d.controller.setListProxyController(nullptr);
    EXPECT_FALSE(v.key(Qt::Key_Return));
    EXPECT_TRUE(v.collection.calls.empty());
}

TEST(RadialCollection, TheMainWindowHoldsTheKeyListenerWeakly) {
    std::weak_ptr<AppMainWindowListener> held;
    {
        Diagram d;
        held = d.controller.mainWindowListener();
        EXPECT_EQ(held.lock().get(), static_cast<AppMainWindowListener*>(&d.controller));
    }
    EXPECT_TRUE(held.expired());
}

TEST(RadialCollection, TheCollectionsNoticesPrepareTheCut) {
    Volume v;
    v.d.controller.selectItems({v.a}, &v.d.shell.outline);
    v.d.hover(v.b.get());
    ASSERT_EQ(v.d.controller.selectedSectors().size(), 1u);
    v.d.controller.updateDiagramAfterRemovingItems({v.b, v.a});
    EXPECT_EQ(v.d.controller.removingItems(), (DiagramItems{v.b, v.a}));
    EXPECT_TRUE(v.d.controller.selectedSectors().empty());
    EXPECT_FALSE(v.d.controller.currentPointedSector().m_pItem());
    v.d.controller.updateDiagramAfterRemovingItems({v.c});
    EXPECT_EQ(v.d.controller.removingItems(), (DiagramItems{v.c}));
    v.d.controller.updateDiagramAfterAddingItems({v.a});
    v.d.controller.updateDiagramAfterAddingItems({v.b});
    EXPECT_EQ(v.d.controller.animations().addingItems(), (DiagramItems{v.a, v.b}));

    const int displays = v.d.view.displays;
    v.d.controller.updateAddedItemsToCollection({});
    v.d.controller.updateRemovedItemsInCollection({});
    EXPECT_EQ(v.d.view.displays, displays);
    v.d.controller.updateAddedItemsToCollection({"/v/b.bin"});
    v.d.controller.updateRemovedItemsInCollection({"/v/docs"});
    EXPECT_EQ(v.d.shell.marked, std::vector<std::string>{"/v/b.bin"});
    EXPECT_EQ(v.d.shell.unmarked, std::vector<std::string>{"/v/docs"});
    EXPECT_EQ(v.d.view.displays, displays + 2);

    const int hides = v.d.view.hint.hides;
    v.d.controller.onCollectionWillShowReviewWindow();
    EXPECT_GT(v.d.view.hint.hides, hides);
}

TEST(RadialCollection, APurgeableRecoveryPlaysTheCutOnceWhoeverStartsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool treesChanged;
        bool asksCollection;
        bool diagramStartsCut;
    };
    const Case cases[] = {
        {"nothing deleted", {}, true, false, true},
        {"the collection removed them", {"/v/b.bin"}, true, true, false},
        {"the trees did not change", {"/v/gone"}, false, true, true},
    };
    for (const Case& c : cases) {
        Volume v;
        auto clock = std::make_shared<ManualAnimationClock>();
        v.d.controller.animations().setAnimationClock(clock);
        v.root->setPurgeableSpaceItem(v.purgeable.get());
        EXPECT_EQ(v.d.controller.purgeableSpaceCleanerRequestItemForSelectedVolume(), v.purgeable.get()) << c.name;
        int completions = 0;
        auto result = std::make_shared<RecoveryResultObject>(*v.root, 0, static_cast<SpecialSystemItem*>(v.purgeable.get()),
                                                             5'000, [&] { ++completions; });
        v.collection.treesChanged = c.treesChanged;
        v.d.controller.purgeableSpaceCleanerNotifyAboutPerformRecovery(result, c.paths);
        EXPECT_EQ(v.collection.processed.size(), c.asksCollection ? 1u : 0u) << c.name;
        EXPECT_EQ(v.d.controller.animations().recoveryResultObject(), result) << c.name;
        EXPECT_EQ(v.d.controller.isRDAnimating(), c.diagramStartsCut) << c.name;
        if (!c.diagramStartsCut) v.d.controller.startCutAnimation();  // as the collection does
        clock->advance(RadialAnimations::kCutDuration + 0.1);
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_FALSE(v.d.controller.animations().recoveryResultObject()) << c.name;
        EXPECT_EQ(v.purgeable->gettotalsize(), 5'000) << c.name;
    }
    // The cleaner's state goes on to the collection; a folder root has no purgeable item.
    Volume v;
    v.d.controller.purgeableSpaceCleanerStateChanged(2);
    EXPECT_EQ(v.collection.cleanerStates, std::vector<int>{2});
    v.d.show(v.docs);
    EXPECT_EQ(v.d.controller.purgeableSpaceCleanerRequestItemForSelectedVolume(), nullptr);
}

}  // namespace
