// Clicks on the diagram and the actions on its items: what each kind of sector does with each
// modifier, the file manager's calls (with a recording launcher), the preview's toggle, the
// clipboard, the favourites and the context menu's drill.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <filesystem>
#include <thread>

#include "diagram/diagram_test_support.h"
#include "foundation/dragged_items.h"
#include "foundation/workspace_helpers.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"
#include "platform/qt_run_loop.h"
#include "testsupport/temp_home.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace {

using namespace diagram_test;

// Stands in for the desktop's launcher and notes each request as a word and a URI, so a test can
// compare what would have been opened without opening anything.
struct RecordingLauncher : WorkspaceLauncher {
    std::vector<std::string> calls;
    bool showItems(const std::vector<std::string>& uris) override { return record("show", uris); }
    bool showFolders(const std::vector<std::string>& uris) override { return record("folders", uris); }
    bool showItemProperties(const std::vector<std::string>& uris) override { return record("info", uris); }
    // Reports success but leaves no entry, so an empty calls list says nothing about spawned
    // processes.
    bool spawnDetached(const std::vector<std::string>&) override { return true; }
    bool record(const std::string& what, const std::vector<std::string>& uris) {
        // Adds one entry per URI, not per call: a single request for two items leaves two entries.
        for (const std::string& uri : uris) calls.push_back(what + " " + uri);
        return true;
    }
};

// A scanned folder on disk: dir (with a file), plain, a hidden-items node, a package, a link to
// another volume, unscanned and unreadable pseudo-items, and vanished (in the tree, not on disk).
struct Scene {
    // Members are destroyed in reverse order, so the diagram, declared last, goes before the
    // clock, the launcher and the tree nodes it works with.
    testsupport::TempDir disk;
    ItemRef<FolderSystemItem> root;
    ItemRef<FolderSystemItem> dir, package;
    ItemRef<FileSystemItem> plain, hidden, link, unscanned, unreadable, vanished;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<ManualAnimationClock> clock = std::make_shared<ManualAnimationClock>();
    Diagram d;

    Scene() {
        // Only these two files are written. The tree below is built by hand on top of the folder,
        // and its sizes are independent of the one byte that each file holds.
        disk.write("dir/inside", "x");
        disk.write("plain", "x");
        root = rootFolder(disk.str());
        dir = folder(root.get(), "dir");
        // The sizes given to the root's children are all different, from 3'000 for dir down to 700
        // for unreadable, so sorting by size leaves no ties. They add up to 10'700.
        file(dir.get(), "inside", 3'000);
        plain = file(root.get(), "plain", 2'000);
        auto hiddenItems = FileSystemHiddenItem::initWithPathSize("hidden", root.get(), 0, false);
        hiddenItems->addHiddenItem(1'200);
        hidden = hiddenItems;
        package = FolderSystemItem::initWithPathSize("App.app", root.get(), 0, true, 0, false, false);
        package->addFileSizeForAll(1'100);
        link = FileVaultDirItem::initWithPathSize("other", root.get(), 1'000, "/media/other", false);
        // Has no counterpart on disk, so the lookup before a reveal drops it.
        vanished = file(root.get(), "vanished", 900);
        unscanned = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(), "Not scanned", 800);
        unreadable = SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, root.get(), "Unreadable", 700);
        // Totals are computed before the sort, which orders by them, and both come before the
        // diagram is shown.
        root->calctotalsize();
        root->sortChildrenBySize(true);
        // The launcher is set for the whole process, so the destructor has to take it away again.
        // Otherwise a later test would still record into this scene's list.
        VXWorkspace::setLauncherForTesting(launcher);
        // The manual clock is in place before the first show, so animations advance only when a
        // test moves it.
        d.controller.animations().setAnimationClock(clock);
        d.show(root);
    }
    ~Scene() { VXWorkspace::setLauncherForTesting(nullptr); }

    QPointF pointOf(const FileSystemItem* item) const { return d.pointOf(item); }
    bool click(const FileSystemItem* item, Qt::KeyboardModifiers modifiers = {}) {
        // Press and release use the same point. A release away from the press would end a rotation
        // and not count as a click.
        const QPointF point = pointOf(item);
        d.controller.pointer().LMouseDown(point);
        const bool answer = d.controller.pointer().LMouseClick(point, modifiers);
        // A reveal is posted to the main run loop and not done inside the click, so pending tasks
        // are run here before the caller looks at the launcher.
        platform::RunLoop::main().processPending();
        return answer;
    }
    // Looks items up by name because the case table exists before any scene does and cannot hold
    // pointers into one. Hidden and vanished are not listed; an unknown name gives null.
    const FileSystemItem* named(const std::string& name) const {
        const std::pair<const char*, const FileSystemItem*> items[] = {
            {"dir", dir.get()},       {"plain", plain.get()},         {"package", package.get()},
            {"link", link.get()},     {"unscanned", unscanned.get()}, {"unreadable", unreadable.get()}};
        for (const auto& [key, item] : items)
            if (name == key) return item;
        return nullptr;
    }
    // The form in which the launcher receives an item, for building the expected entries.
    std::string uri(const FileSystemItem* item) const { return VXWorkspace::fileURIForPath(item->getFullPath()); }
};

// Runs each combination of item and modifier through a real press and release, then checks every
// possible effect, so a row also proves what the click does not do.
TEST(RadialActions, ClickTableOfKindsAndModifiers) {
    struct Case {
        const char* name;
        const char* item;
        Qt::KeyboardModifiers modifiers;
        // Whether the click starts a drill into the item.
        bool drills;
        // What LMouseClick() returns. In this table it is true only for the link to a volume, and
        // false even for a click that drills.
        bool answer;
        std::vector<std::string> launched;  // "show <item>" or "info <item>" of the item itself
        // What the recording shell saw. Clicking unscanned space stops and starts a scan, with or
        // without Ctrl.
        std::vector<std::string> shellCalls;
        bool previews;
    };
    const Case cases[] = {
        {"folder", "dir", {}, true, false, {}, {}, false},
        {"folder, Ctrl", "dir", Qt::ControlModifier, false, false, {"show"}, {}, false},
        {"folder, Shift", "dir", Qt::ShiftModifier, false, false, {}, {}, true},
        {"folder, Alt", "dir", Qt::AltModifier, false, false, {"info"}, {}, false},
        {"file", "plain", {}, false, false, {}, {}, false},
        {"file, Ctrl", "plain", Qt::ControlModifier, false, false, {"show"}, {}, false},
        {"package", "package", {}, false, false, {}, {}, false},
        {"link to a volume", "link", {}, false, true, {}, {"select /media/other"}, false},
        {"unscanned space", "unscanned", {}, false, false, {}, {"stop", "start"}, false},
        {"unscanned space, Ctrl", "unscanned", Qt::ControlModifier, false, false, {}, {"stop", "start"}, false},
        {"unreadable, Alt", "unreadable", Qt::AltModifier, false, false, {}, {}, false},
        {"unreadable, Shift", "unreadable", Qt::ShiftModifier, false, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        // A new scene for each row, so a drill, an open preview or recorded calls cannot leak into
        // the next one.
        Scene s;
        const FileSystemItem* item = s.named(c.item);
        EXPECT_EQ(s.click(item, c.modifiers), c.answer) << c.name;
        EXPECT_EQ(s.d.controller.animations().isDrillAnimating(), c.drills) << c.name;
        if (c.drills) {
            // The drill has only begun, as the clock was not advanced, so its target is read from
            // the animation state and not from the controller's root.
            EXPECT_EQ(static_cast<const FileSystemItem*>(s.d.controller.animations().drillState().root), item) << c.name;
        }
        std::vector<std::string> launched;
        // Completes the entry with the item's URI, which is not known until the scene has its
        // temporary folder: "show" becomes "show" followed by the URI of dir.
        for (const std::string& what : c.launched) launched.push_back(what + " " + s.uri(item));
        EXPECT_EQ(s.launcher->calls, launched) << c.name;
        EXPECT_EQ(s.d.shell.calls, c.shellCalls) << c.name;
        EXPECT_EQ(s.d.shell.previewVisible, c.previews) << c.name;
        if (c.previews) {
            // ASSERT stops here when the list is not of size one, because front() on an empty list
            // would be undefined.
            ASSERT_EQ(s.d.shell.previewItems.size(), 1u) << c.name;
            EXPECT_EQ(s.d.shell.previewItems.front().get(), item) << c.name;
        }
    }
}

TEST(RadialActions, TheCentreDrillsOutOrTogglesTheFreeSector) {
    Scene s;
    // At the top of a folder scan the centre toggles the free sector.
    EXPECT_FALSE(s.click(s.root.get()));
    EXPECT_TRUE(s.d.controller.isRDAnimating());
    EXPECT_TRUE(s.d.controller.drawFreeSector());
    // Lets the toggle's animation finish, since a click during a running animation is ignored.
    s.clock->advance(0.2);

    s.d.show(s.dir);
    EXPECT_TRUE(s.click(s.dir.get()));
    // The parent is already the root right after the click, without the clock having moved.
    EXPECT_EQ(s.d.controller.rootItem()->folderNode(), s.root.get());
    EXPECT_EQ(s.d.controller.animations().drillState().animating, 2);

    // A volume toggles only while its scanned total is below its size and the ratio below 0.99.
    struct Case {
        std::int64_t size, free, scanned;
        bool toggles;
    } const cases[] = {{10'000, 6'000, 4'000, true}, {10'000, 50, 9'950, false}, {4'000, 0, 5'000, false}};
    // Scanned against size: 4'000 of 10'000 is 0.4 and toggles; 9'950 of 10'000 is 0.995, not
    // below 0.99; 5'000 exceeds the size of 4'000. The last two leave the sector as it was.
    for (const Case& c : cases) {
        auto volume = VolumeSystemItem::initWithPath("/v", c.size, c.free);
        file(volume.get(), "x", c.scanned);
        // The total has to be computed before the volume becomes the root, because the toggle
        // depends on it.
        volume->calctotalsizeex();
        Diagram v;
        v.controller.setRoot(VolumeFolderProtocol::forFolder(volume));
        v.controller.pointer().LMouseDown(v.controller.center());
        v.controller.pointer().LMouseClick(v.controller.center(), {});
        EXPECT_EQ(v.controller.drawFreeSector(), c.toggles) << c.size << " " << c.scanned;
        // This diagram was not given the manual clock, so an animation that the click started is
        // released by hand before the diagram goes away.
        v.controller.animations().releaseRDAnimation();
    }
}

TEST(RadialActions, ClicksThatDoNothing) {
    {
        Scene s;  // the root is being scanned
        // A scan of the root itself blocks the click, even on a folder that would otherwise drill.
        s.d.shell.scanning = s.root->getFullPath();
        EXPECT_FALSE(s.click(s.dir.get()));
        EXPECT_FALSE(s.d.controller.isRDAnimating());
    }
    {
        Scene s;  // an animation runs
        // Starts the free sector's animation, which is still running when the click comes.
        s.d.controller.animations().setDrawFreeSector();
        EXPECT_FALSE(s.click(s.dir.get()));
        // Asks about a drill only, because isRDAnimating() would also be true for the free
        // sector's own animation.
        EXPECT_FALSE(s.d.controller.animations().isDrillAnimating());
    }
    {
        Scene s;  // the release ends a rotation
        const QPointF from = s.pointOf(s.dir.get());
        s.d.controller.pointer().LMouseDown(from);
        // Moving by 5 in both directions between press and release is enough to make this a
        // rotation.
        s.d.controller.pointer().LMouseDragged(from + QPointF(5, 5));
        EXPECT_FALSE(s.d.controller.pointer().LMouseClick(from + QPointF(5, 5), {}));
        EXPECT_FALSE(s.d.controller.isRDAnimating());
    }
}

TEST(RadialActions, TheOccupiedSectorOfAnUnscannedLocationStartsItsScan) {
    Diagram d;
    // The root is a location without a tree. Of its 10'000 bytes 6'000 are free, so 4'000 are
    // occupied, a share of 0.4.
    d.controller.setRoot(VolumeFolderProtocol::forLocation(VolumeItem::initWithPath("/nowhere/vol", "Vol", 10'000, 6'000, 0)));
    // The occupied sector covers 0 to 0.4 of the circle and the free one 0.4 to 1, so 0.2 and 0.7
    // are the middles of the two.
    const QPointF occupied = pointAt(d.controller, 0.2, ringMiddle(d.controller, 1));
    const QPointF free = pointAt(d.controller, 0.7, ringMiddle(d.controller, 1));
    d.controller.pointer().LMouseClick(free, {});
    EXPECT_TRUE(d.shell.calls.empty());
    // A scan running elsewhere keeps the occupied sector from starting another one. After the
    // reset the same click works.
    d.shell.scanning = "/elsewhere";
    d.controller.pointer().LMouseClick(occupied, {});
    EXPECT_TRUE(d.shell.calls.empty());
    d.shell.scanning.reset();
    d.controller.pointer().LMouseClick(occupied, {});
    EXPECT_EQ(d.shell.calls, (std::vector<std::string>{"stop", "start"}));

    // The free sector stands for the root: its copy is the root's path, and its preview the root,
    // which a second preview closes.
    d.controller.OperateMouseMoveByPoint(free, nullptr);
    // The free sector must really be the pointed one, or the copy and preview below would be
    // checked on something else.
    ASSERT_TRUE(d.controller.currentPointedSector().m_pItem().isMarker(SectorMarker::Free));
    EXPECT_EQ(d.controller.actions().copyTextForSubject(), "/nowhere/vol");
    d.controller.actions().openQuickLook();
    EXPECT_TRUE(d.shell.previewVisible);
    // The root is a location and not a tree node, so the preview receives a path and no item.
    EXPECT_EQ(d.shell.previewPaths, (std::vector<std::string>{"/nowhere/vol"}));
    d.controller.actions().openQuickLook();
    EXPECT_FALSE(d.shell.previewVisible);
}

TEST(RadialActions, CopyWritesTheDragPayload) {
    Scene s;
    // Moving the mouse over the sector is enough: copy() takes the pointed item and needs no
    // click.
    s.d.controller.OperateMouseMoveByPoint(s.pointOf(s.hidden.get()), nullptr);
    s.d.controller.actions().copy();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), "Hidden items at " + s.hidden->getFullPath());
    // The application's own format is still there after copy() has removed the URI list.
    EXPECT_TRUE(copied->hasFormat(dragged_items::kMimeType));

    s.d.controller.OperateMouseMoveByPoint(s.pointOf(s.unscanned.get()), nullptr);
    EXPECT_EQ(s.d.controller.actions().copyTextForSubject(), "Not scanned");
    s.d.controller.OperateMouseMoveByPoint(s.pointOf(s.plain.get()), nullptr);
    EXPECT_EQ(s.d.controller.actions().copyTextForSubject(), s.plain->getFullPath());
    s.d.controller.actions().copy();
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text().toStdString(), s.plain->getFullPath());
    // hasUrls() reads the URI list, which copy() removes before it sets the clipboard.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasUrls()) << "a file manager would paste the file itself";
}

TEST(RadialActions, VanishedItemsRevealNothing) {
    Scene s;
    s.d.controller.actions().openFileItemsInFinder(std::vector<DiagramItem>{DiagramItem(s.vanished)});
    s.d.controller.actions().openItemInfoInFinder(std::vector<DiagramItem>{DiagramItem(s.vanished)});
    s.d.controller.showInFinder({});
    // Runs whatever was posted before looking at the list. Without this a reveal still waiting in
    // the queue would go unnoticed.
    platform::RunLoop::main().processPending();
    EXPECT_TRUE(s.launcher->calls.empty());
    // A hidden-items node stands for its folder.
    s.d.controller.actions().openItemInfoInFinder(std::vector<DiagramItem>{DiagramItem(s.hidden)});
    // The folder is on disk and so passes the lookup that stopped the vanished file.
    EXPECT_EQ(s.launcher->calls, (std::vector<std::string>{"info " + s.uri(s.root.get())}));
}

TEST(RadialActions, FoldersThatCannotBeFavourites) {
    Scene s;
    auto trash = folder(s.root.get(), ".Trash");
    trash->setTrashFlag(true);
    // Neither "old" nor "app" carries a flag itself. They are refused because of the folder above
    // them, which shows that the flags are looked up through the parents.
    auto inTrash = folder(trash.get(), "old");
    auto hiddenParent = folder(s.root.get(), ".config");
    hiddenParent->setHiddenFlag(true);
    auto inHidden = folder(hiddenParent.get(), "app");
    auto volume = VolumeSystemItem::initWithPath("/v", 100, 0);
    // In order: the trash, a folder in it, a folder in a hidden one, a package, a volume and a
    // file. Each fails a different test or reaches it by a different way.
    const std::vector<FileSystemItem*> refused = {trash.get(), inTrash.get(), inHidden.get(), s.package.get(),
                                                  volume.get(), s.plain.get()};
    for (FileSystemItem* item : refused)
        EXPECT_FALSE(s.d.controller.actions().canFolderItemBeAddedToFavorites(DiagramItem(item))) << item->getFullPath();
    const DiagramItem dir(s.dir);
    EXPECT_TRUE(s.d.controller.actions().canFolderItemBeAddedToFavorites(dir));
    s.d.controller.actions().addFolderItemToFavorites(s.dir.get());
    EXPECT_EQ(s.d.shell.favourites, (std::vector<std::string>{s.dir->getFullPath()}));
    // Once the folder is listed the two answers swap: it can be removed but not added a second
    // time.
    EXPECT_FALSE(s.d.controller.actions().canFolderItemBeAddedToFavorites(dir));
    EXPECT_TRUE(s.d.controller.actions().canFolderItemBeRemovedFromFavorites(dir));
    s.d.controller.actions().removeFolderItemFromFavorites(dir);
    EXPECT_TRUE(s.d.shell.favourites.empty());
}

TEST(RadialActions, MenuValidation) {
    using A = RadialController::MenuAction;
    Scene s;
    // The scene's root is the top of its tree, so there is no parent to move up to.
    EXPECT_FALSE(s.d.controller.validateMenuItem(A::moveUpToParentFolderDiskStructure));
    EXPECT_TRUE(s.d.controller.validateMenuItem(A::revealInFinder));
    s.d.show(s.dir);
    EXPECT_TRUE(s.d.controller.validateMenuItem(A::showDiskStructure));
    // Nothing is pointed or selected, so the question is about the root, which is now dir.
    EXPECT_TRUE(s.d.controller.validateMenuItem(A::addToFavorite));
    s.d.controller.actions().addToFavorite();
    EXPECT_EQ(s.d.shell.favourites, (std::vector<std::string>{s.dir->getFullPath()}));
    // The folder has just been added, and a favourite cannot be added again.
    EXPECT_FALSE(s.d.controller.validateMenuItem(A::addToFavorite));
    s.d.shell.review = true;
    // The root still has a parent here, so the visible review window alone disables the command.
    EXPECT_FALSE(s.d.controller.validateMenuItem(A::showDiskStructure));
    s.d.shell.review = false;
    s.d.controller.moveUpToParentFolderDiskStructure();
    EXPECT_EQ(s.d.controller.rootItem()->folderNode(), s.root.get());
}

TEST(RadialActions, GoToDrillsOnlyIntoFolders) {
    Scene s;
    // Builds a sector by hand, so goTo() can be tried with contents that no point in this scene
    // would give.
    const auto sectorOf = [](DiagramItem item, int ring, double start) {
        SectorItem sector;
        sector.setM_pItem(std::move(item));
        sector.setM_nSubLevel(ring);
        sector.setM_dSkAngle(start);
        return sector;
    };
    // A file, a marker, a folder that is only a location, and an empty sector: none of them has a
    // folder node in the tree to drill into.
    const SectorItem nothing[] = {sectorOf(DiagramItem(s.plain), 1, 0.3), sectorOf(DiagramItem(SectorMarker::Occupied), 1, 0),
                                  sectorOf(DiagramItem(FolderItem::initWithPath("/f", "f", 0, 0, 0)), 1, 0), SectorItem()};
    for (const SectorItem& sector : nothing) {
        s.d.controller.goTo(sector);
        EXPECT_FALSE(s.d.controller.isRDAnimating());
    }
    s.d.controller.goTo(sectorOf(DiagramItem(s.dir), 1, 0));
    EXPECT_EQ(s.d.controller.animations().drillState().root, s.dir.get());
    // Drilling in is animated; after this advance dir is the root. Moving up below needs no
    // advance.
    s.clock->advance(0.2);
    EXPECT_EQ(s.d.controller.rootItem()->folderNode(), s.dir.get());
    s.d.controller.moveUpTo(s.root.get());
    EXPECT_EQ(s.d.controller.rootItem()->folderNode(), s.root.get());
}

}  // namespace

#ifdef ORDWELL_HAVE_HANG_FUSE
// Show in File Manager and Get Info on a mount that does not answer: the window goes on, the user
// is told which folder does not answer, and nothing opens, not even once the mount answers.
TEST(RadialActions, OnAMountThatDoesNotAnswerNothingOpensAndTheUserIsTold) {
    // Skips the test, giving the reason, where such a mount cannot be made.
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    // Ties the main run loop to Qt's event loop, so the processEvents() calls below can deliver
    // answers that come from another thread.
    platform::QtRunLoopAttachment attachment;
    hangfuse::Mount fs({.hangSeconds = 3, .lateMilliseconds = 300});
    ASSERT_TRUE(fs.mounted());
    const std::string stuck = fs.path() + "/statstuck/slow";
    struct Road {
        const char* name;
        std::function<void(RadialActions&, const std::vector<std::string>&)> act;
    };
    // Both lambdas pass plain paths and so use the overloads that the lists use, without a tree
    // item for the stuck path.
    for (const Road& road : {Road{"show in file manager", [](RadialActions& a, const std::vector<std::string>& p) { a.openFileItemsInFinder(p); }},
                             Road{"get info", [](RadialActions& a, const std::vector<std::string>& p) { a.openItemInfoInFinder(p); }}}) {
        SCOPED_TRACE(road.name);
        Scene s;
        QElapsedTimer clock;
        clock.start();
        road.act(s.d.controller.actions(), {stuck});
        // The mount hangs for 3 seconds, so returning in under 2 shows that the call did not wait
        // for the lookup.
        EXPECT_LT(clock.elapsed(), 2000);
        // Past the give-up and past the mount's late answer.
        while (clock.elapsed() < 4500) {
            // Events are processed throughout the wait, so a late answer would have its chance to
            // open something before the checks.
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Exactly one message, naming the path that was asked for.
        EXPECT_EQ(s.d.shell.calls, (std::vector<std::string>{"does not answer " + stuck}));
        EXPECT_TRUE(s.launcher->calls.empty());
        // A path that answers still opens at once.
        road.act(s.d.controller.actions(), {s.plain->getFullPath()});
        // The reveal is posted to the run loop, so it has to be run before the launcher is
        // checked.
        platform::RunLoop::main().processPending();
        EXPECT_EQ(s.launcher->calls.size(), 1u);
    }
}
#endif
