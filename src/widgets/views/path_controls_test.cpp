/*
 * Checks the three path bars against a temporary home folder: which cells each builds from a path,
 * how row paths are shortened, and what the context menu offers and does. The links upward and the
 * workspace launcher are replaced by fakes that record their calls, so a test triggers an action
 * and then compares the record. A last part, built only where the hanging mount is available,
 * stalls a file system and checks that the bar shows plain names without waiting and fills them in
 * later. Two tests also save pictures of the bars in each screenshot look.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <QElapsedTimer>
#include <QFileIconProvider>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "foundation/workspace_helpers.h"
#include "platform/qt_run_loop.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/views/path_controls.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/window_events.h"
#endif

namespace fs = std::filesystem;

namespace {

// Gives the titles in cell order, so one comparison covers their number, order and text together.
std::vector<std::string> titles(const PathBar& bar) {
    std::vector<std::string> result;
    for (const PathBarCell& cell : bar.pathComponentCells()) result.push_back(cell.title);
    return result;
}

// A cell without a path reads as "-", which no absolute path can equal, so a missing path still
// takes up its place in a comparison.
std::vector<std::string> paths(const PathBar& bar) {
    std::vector<std::string> result;
    for (const PathBarCell& cell : bar.pathComponentCells()) result.push_back(cell.path.value_or("-"));
    return result;
}

// Notes each jump with its deselection flag. The test holds it through a shared pointer and can
// switch `accepts` between two menus of the same control.
struct Handler : GoToFolderHandler {
    bool accepts = true;
    std::vector<std::pair<std::string, bool>> went;
    bool canGoToFolderWithPath(const std::string&) override { return accepts; }
    void goToFolderWithPath(const std::string& path, bool deselect) override { went.emplace_back(path, deselect); }
};

// Showing the panel only counts the call and leaves `visible` as it was; a test that wants an open
// panel has to set it itself.
struct Preview : QuickLookTarget {
    std::vector<std::string> items;
    bool visible = false;
    int shown = 0;
    void setFileItemByPath(const std::string& path) override { items.push_back(path); }
    bool isPreviewPanelVisible() const override { return visible; }
    void showPreviewPanel() override { ++shown; }
};

// The preview is a plain pointer that the test owns. While it is null, the collection stands for a
// window that has no controller yet.
struct Collection : PathControlCollection {
    Preview* preview = nullptr;
    QuickLookTarget* treeController() const override { return preview; }
};

// Keeps the URIs of each call and opens nothing on the desktop. With `propertiesAnswer` false it
// plays a desktop that has no properties window, which is how the fallback of that menu entry is
// reached.
struct RecordingLauncher : WorkspaceLauncher {
    std::vector<std::vector<std::string>> shown, properties;
    bool propertiesAnswer = true;
    bool showItems(const std::vector<std::string>& uris) override {
        shown.push_back(uris);
        return true;
    }
    bool showItemProperties(const std::vector<std::string>& uris) override {
        properties.push_back(uris);
        return propertiesAnswer;
    }
    bool spawnDetached(const std::vector<std::string>&) override { return true; }
};

// Compares the exact text and gives null when nothing matches. The callers use the result
// unchecked, so the titles they pass must be kept the same as the menu's.
QAction* entry(QMenu* menu, const std::string& title) {
    for (QAction* action : menu->actions())
        if (action->text().toStdString() == title) return action;
    return nullptr;
}

// A temporary home whose folder is named as the current user, so the name rules apply to it.
struct Home {
    // The order of these members matters: `home` is built from `root` and `env` from `home`. They
    // go in reverse, so the environment override ends before the temporary folder does.
    testsupport::TempDir root;
    fs::path home = root.path() / currentUserName();
    testsupport::ScopedEnv env{"HOME", home.string()};
    // Creates the home folder itself as well, since `home` is so far only a name below the
    // temporary root.
    Home() { fs::create_directories(home / "Documents" / "R"); }
};

}  // namespace

TEST(PathControlsTest, ACellPerComponentWithItsDisplayName) {
    Home home;
    // The first name has characters that are special in markup and must come out unchanged in the
    // title. The second ends in a lone byte that is not valid UTF-8, which a file name on Linux
    // may contain.
    fs::create_directories(home.home / "a<&" / "caf\xe9");
    const std::string deep = (home.home / "a<&" / "caf\xe9").string();
    VXPathControl control;
    control.updateWithUrl(deep);
    const fs::path deepPath(deep);
    const auto depth = static_cast<std::size_t>(std::distance(deepPath.begin(), deepPath.end()));  // "/" and each name
    // Stops the test on a mismatch, because the index `depth - 2` below relies on this number. For
    // "/tmp/h/u" the count is 4: the root and three names.
    ASSERT_EQ(control.pathComponentCells().size(), depth);
    EXPECT_EQ(paths(control).front(), "/");
    // The path keeps the undecodable byte as it is on disk; only the title is decoded. A path
    // rebuilt from the title would name another item.
    EXPECT_EQ(paths(control).back(), deep);
    EXPECT_EQ(titles(control)[depth - 2], "a<&");
    EXPECT_EQ(titles(control).back(), "caf\xef\xbf\xbd");  // invalid UTF-8 decoded lossily
    EXPECT_FALSE(control.pathComponentCells().back().image.isNull());
    // Each kind of item has the icon the desktop's file icon provider gives it.
    {
        std::ofstream(home.home / "notes.txt") << "x";
        fs::create_symlink(home.home / "notes.txt", home.home / "link-to-file");
        fs::create_symlink(home.home / "Documents", home.home / "link-to-folder");
        const QFileIconProvider provider;
        for (const fs::path& item : {fs::path("/"), home.home, home.home / "Documents", home.home / "notes.txt",
                                     home.home / "link-to-file", home.home / "link-to-folder"}) {
            VXPathControl bar;
            bar.updateWithUrl(item.string());
            const QIcon expected = provider.icon(QFileInfo(QString::fromStdString(item.string())));
            const QString shown = bar.pathComponentCells().back().image.icon().name();
            // The provider may have no icon for an item, for example without an icon theme, and
            // then the bar's own fallback name is expected. `is_directory` follows links, so the
            // link to a folder counts as a folder and the link to a file as a file.
            if (!expected.isNull()) EXPECT_EQ(shown, expected.name()) << item;
            else EXPECT_EQ(shown, fs::is_directory(item) ? "folder" : "text-x-generic") << item;
        }
    }

    // The same path in the bar without icons must give the same titles, so the two differ in their
    // images alone.
    PathControlWithoutIcons plain;
    plain.updateWithUrl(deep);
    EXPECT_EQ(titles(plain), titles(control));
    for (const PathBarCell& cell : plain.pathComponentCells()) EXPECT_TRUE(cell.image.isNull());

    // A vanished item keeps its cell and path, without a title.
    control.updateWithUrl((home.home / "gone").string());
    EXPECT_EQ(titles(control).back(), "");
    EXPECT_EQ(paths(control).back(), (home.home / "gone").string());

    // No components: the bar builds from the URL itself (nothing for an empty path).
    control.updateWithUrl("");
    EXPECT_TRUE(control.pathComponentCells().empty());
}

TEST(PathControlsTest, FromABaseTheBaseCellAndTheComponentsBelowIt) {
    Home home;
    const std::string base = home.home.string();
    const std::string inside = (home.home / "Documents" / "R").string();
    struct Case {
        std::string url;
        std::vector<std::string> paths;
    };
    // The first path lies two components below the base, which makes three cells. The base itself
    // gives one cell, and so does the folder above the base: the bar starts at the base cell and
    // does not go up from it.
    for (const Case& c : {Case{inside, {base, base + "/Documents", inside}}, Case{base, {base}},
                          Case{home.root.str(), {base}}}) {
        VXPathControl control;
        control.updateWithUrl(c.url, base);
        EXPECT_EQ(paths(control), c.paths) << c.url;
    }
}

TEST(PathControlsTest, TheRowPathDropsTheUserAndTheVolumeBeforeKnownFolders) {
    const std::string user = currentUserName();
    // With an empty user name, the cases below would no longer test what they describe.
    ASSERT_FALSE(user.empty());
    struct Case {
        std::vector<std::string> in, out;
    };
    // A leading user name goes only when a known folder follows: "Documents" and "Downloads"
    // qualify, "Other" does not. The name has to match as a whole, so the one with "-not" added
    // stays. A user name with nothing behind it stays too, as dropping it would leave the bar
    // empty.
    for (const Case& c : {Case{{user, "Documents"}, {"Documents"}},
                          Case{{user, "Downloads", "x"}, {"Downloads", "x"}},
                          Case{{user, "Other"}, {user, "Other"}},
                          Case{{"Data", "Applications", "Tool"}, {"Applications", "Tool"}},
                          Case{{user + "-not", "Documents"}, {user + "-not", "Documents"}},
                          Case{{user}, {user}}}) {
        PathWithoutIconsAndNotClickableView view;
        std::vector<PathBarCell> cells;
        // The cells carry titles only, so the trimming has to work without paths or images.
        for (const std::string& t : c.in) cells.push_back(PathBarCell{t, std::nullopt, Image()});
        view.setPathComponentCells(cells);
        view.trimLeadingComponent();
        EXPECT_EQ(titles(view), c.out) << c.in.front() << "/" << c.in.back();
    }
}

TEST(PathControlsTest, TheRowPathOfAFolderInDocumentsIsDocumentsAndItsName) {
    Home home;
    PathWithoutIconsAndNotClickableView view;
    // Goes through the whole way from a path to the shortened cells: everything above "Documents"
    // disappears, the temporary folders as well as the user's name.
    view.updateWithUrl((home.home / "Documents" / "R").string());
    EXPECT_EQ(titles(view), (std::vector<std::string>{"Documents", "R"}));
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(view.handlesClicks());
}

// Qt offers a context menu event that a widget ignores to its parent. The counter therefore
// reaches one only if the bar leaves the event unaccepted.
TEST(PathControlsTest, TheRowPathLetsItsRightClickGoToTheTable) {
    struct Table : QWidget {
        int menus = 0;
        void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
    } table;
    auto* view = new PathWithoutIconsAndNotClickableView(&table);
    view->setGeometry(0, 0, 200, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &event);
    EXPECT_EQ(table.menus, 1);
}

TEST(PathControlsTest, TheMenuOnACellAndTheDefaultMenuElsewhere) {
    Home home;
    QWidget window;
    auto* control = new VXPathControl(&window);
    QMenu fallback;
    control->setDefaultMenu(&fallback);
    const std::string folder = (home.home / "Documents").string();
    // With the home folder as the base, the last cell is "Documents", and its frame gives the
    // point to click below.
    control->updateWithUrl(folder, home.home.string());
    control->setGeometry(0, 0, 400, 24);
    const std::vector<QRectF> frames = control->cellFrames();
    // A point 30 to the right of the last cell lies on no cell, so the default menu is due.
    EXPECT_EQ(control->menuAt(QPointF(frames.back().right() + 30, 10)), &fallback);

    QMenu* menu = control->menuAt(frames.back().center());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu, &fallback);
    std::vector<std::string> texts;
    for (QAction* action : menu->actions()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    // Pins the order and the separators as well as the texts; a separator reads as "-".
    EXPECT_EQ(texts, (std::vector<std::string>{"Show in File Manager", "Properties", "Preview", "-", "Copy Path",
                                               "-", "Go to Folder"}));
    // Each action finds its item through the file URL in its data, so the menu has to store the
    // path of the clicked cell there.
    EXPECT_EQ(entry(menu, "Copy Path")->data().toUrl().toLocalFile().toStdString(), folder);

    // A cell without a path has no menu of its own.
    control->setPathComponentCells({PathBarCell{"plain", std::nullopt, Image()}});
    EXPECT_EQ(control->menuAt(control->cellFrames().front().center()), &fallback);
}

TEST(PathControlsTest, GoToFolderNeedsAHandlerThatAccepts) {
    Home home;
    QWidget window;
    auto* control = new VXPathControl(&window);
    // Path and base are the same, so the bar has exactly one cell, and the front one is the one to
    // click.
    control->updateWithUrl(home.home.string(), home.home.string());
    control->setGeometry(0, 0, 400, 24);
    // Asks for the menu anew each time, because every call rebuilds it and works out afresh
    // whether the entry is enabled.
    auto goTo = [&] { return entry(control->menuAt(control->cellFrames().front().center()), "Go to Folder"); };
    EXPECT_FALSE(goTo()->isEnabled());
    auto handler = std::make_shared<Handler>();
    handler->accepts = false;
    control->setGoToFolderHandler(handler);
    EXPECT_FALSE(goTo()->isEnabled());
    handler->accepts = true;
    QAction* item = goTo();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(handler->went.size(), 1u);
    // The menu asks for the jump with outline deselection, which is the `true` here.
    EXPECT_EQ(handler->went[0], std::make_pair(home.home.string(), true));

    // The handler gone: disabled, and the action does nothing.
    item = goTo();
    // The control holds the handler weakly, so dropping this only owner ends it while the menu
    // built earlier still exists. The entry was enabled at that time; validation has to look
    // again, and the action has to cope with the missing handler.
    handler.reset();
    EXPECT_FALSE(control->validateMenuItem(item));
    item->trigger();
}

TEST(PathControlsTest, TheActionsReachTheirTargetsAndNeedAFileURL) {
    Home home;
    auto launcher = std::make_shared<RecordingLauncher>();
    // The launcher belongs to VXWorkspace and not to the control, so it would stay in place for
    // later tests. The last line of this test takes it out again.
    VXWorkspace::setLauncherForTesting(launcher);

    QWidget window;
    auto* control = new VXPathControl(&window);
    const std::string folder = (home.home / "Documents").string();
    const std::string uri = VXWorkspace::fileURIForPath(folder);
    control->updateWithUrl(folder, folder);
    control->setGeometry(0, 0, 400, 24);
    QMenu* menu = control->menuAt(control->cellFrames().front().center());

    entry(menu, "Copy Path")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), folder);
    entry(menu, "Show in File Manager")->trigger();
    EXPECT_EQ(launcher->shown, (std::vector<std::vector<std::string>>{{uri}}));
    entry(menu, "Properties")->trigger();
    EXPECT_EQ(launcher->properties, (std::vector<std::vector<std::string>>{{uri}}));
    launcher->propertiesAnswer = false;  // no properties window: the item is shown instead
    entry(menu, "Properties")->trigger();
    // One entry comes from "Show in File Manager" and the second from "Properties" falling back to
    // showing the item.
    EXPECT_EQ(launcher->shown.size(), 2u);

    // Quick Look through the collection's controller; nothing without one.
    entry(menu, "Preview")->trigger();
    auto collection = std::make_shared<Collection>();
    control->setCollection(collection);
    entry(menu, "Preview")->trigger();
    Preview preview;
    collection->preview = &preview;
    entry(menu, "Preview")->trigger();
    preview.visible = true;
    entry(menu, "Preview")->trigger();
    // Of the four Preview clicks, the first has no collection and the second no controller, so
    // neither leaves a trace. The other two each hand over the folder.
    EXPECT_EQ(preview.items, (std::vector<std::string>{folder, folder}));
    // Only the click made while the panel was hidden opens it; with the panel already visible, the
    // item alone is changed.
    EXPECT_EQ(preview.shown, 1);

    // A represented object that is not a file URL does nothing.
    QGuiApplication::clipboard()->setText("before");
    // A bare path string, a web URL and no data at all: each must leave the clipboard and the
    // launcher's records as they were. The text put on the clipboard before would reveal a stray
    // copy.
    for (const QVariant& data : {QVariant(QString::fromStdString(folder)), QVariant(QUrl("https://example.org/x")), QVariant()}) {
        QAction foreign;
        foreign.setData(data);
        control->copyPathname(&foreign);
        control->showInFinder(&foreign);
        control->getInformation(&foreign);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "before");
    EXPECT_EQ(launcher->shown.size(), 2u);
    EXPECT_EQ(launcher->properties.size(), 2u);

    // Without a window, Show in File Manager does nothing.
    VXPathControl alone;
    alone.updateWithUrl(folder, folder);
    // The action carries a valid file URL, so only the control's lack of a surrounding window can
    // keep the launcher's count at two.
    QAction item;
    item.setData(QUrl::fromLocalFile(QString::fromStdString(folder)));
    alone.showInFinder(&item);
    EXPECT_EQ(launcher->shown.size(), 2u);
    VXWorkspace::setLauncherForTesting(nullptr);
}

TEST(PathControlsTest, Screenshots) {
    Home home;
    const std::string folder = (home.home / "Documents" / "R").string();
    for (const auto& look : kScreenshotLooks) {
        QWidget window;
        // Qt derives the other palette roles from this one colour, so a dark value brings light
        // text with it and the bars need no colours of their own here.
        window.setPalette(look.appearance == Appearance::dark ? QPalette(QColor(40, 40, 40)) : QPalette(QColor(246, 246, 246)));
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        auto* location = new VXPathControl(&window);
        location->updateWithUrl(folder);
        column->addWidget(location);
        auto* plain = new PathControlWithoutIcons(&window, PathCellStyle::element);
        plain->updateWithUrl(folder, home.home.string());
        column->addWidget(plain);
        auto* row = new PathWithoutIconsAndNotClickableView(&window);
        row->updateWithUrl(folder);
        column->addWidget(row);
        window.resize(520, 100);
        window.show();
        EXPECT_TRUE(saveScreenshot(window.grab().toImage(), "widgets/path_controls", look.suffix));
    }
}

#ifdef ORDWELL_HAVE_HANG_FUSE
namespace {

// Every set of the bar's cells, as their paths and whether any has an icon.
struct RecordingPathControl : VXPathControl {
    // One entry per call. The number of entries tells one filling from two that show the same
    // cells, which the final state of the bar could not.
    struct Shown {
        std::vector<std::string> paths;
        bool icons = false;
    };
    std::vector<Shown> shown;
    // The base class sets its cells through this virtual method, so cells that come with a later
    // answer are recorded too, not just those set directly by a test.
    void setPathComponentCells(std::vector<PathBarCell> cells) override {
        Shown now;
        for (const PathBarCell& cell : cells) {
            now.paths.push_back(cell.path.value_or("-"));
            now.icons = now.icons || !cell.image.isNull();
        }
        shown.push_back(now);
        VXPathControl::setPathComponentCells(std::move(cells));
    }
};

// Requires an icon on every cell, unlike the recorded flag, which one icon is enough to set. An
// empty bar counts as having none, since `all_of` alone would say yes to it.
bool hasIcons(const PathBar& bar) {
    const auto& cells = bar.pathComponentCells();
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const PathBarCell& cell) { return !cell.image.isNull(); });
}

using testsupport::runEventsFor;

// Stops the mount until goOn(); should the code under test wait on it, the mount goes on after
// three seconds by itself, so the test fails rather than hanging.
class StalledFor3s {
public:
    explicit StalledFor3s(std::string flag) : flag_(std::move(flag)) {
        EXPECT_TRUE(hangfuse::Mount::stall(flag_, true));
        // Up to 300 rounds of 10 ms make the three seconds. The thread lifts the stall in either
        // case, after the time is up or soon after `goOn_` is set.
        rescue_ = std::thread([this] {
            for (int i = 0; i < 300 && !goOn_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            hangfuse::Mount::stall(flag_, false);
        });
    }
    // Destroying a thread that is still joinable ends the program, so the destructor has to go
    // through the join even when a test leaves early.
    ~StalledFor3s() { goOn(); }
    void goOn() {
        // Joining means that the stall is lifted by the time this returns. A second call, such as
        // the destructor's, finds nothing to join and does no more.
        goOn_ = true;
        if (rescue_.joinable()) rescue_.join();
    }

private:
    std::string flag_;
    // Atomic because the test's thread sets it while the rescue thread reads it.
    std::atomic<bool> goOn_{false};
    std::thread rescue_;
};

// Keeps handling events while it waits, since an answer reaches the bar through the event loop.
// The condition is looked at once more at the end, so one that comes true just at the limit still
// counts.
bool runEventsUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace

TEST(PathControlsTest, OnAMountThatDoesNotAnswerTheBarShowsPlainNamesAtOnceAndFillsInOnlyWhatItStillShows) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    platform::QtRunLoopAttachment attachment;
    Home home;
    testsupport::TempDir shared("ordwell-path-bar-stall");
    // The flag lies in a folder of its own outside the mount, so it can still be changed while the
    // mount does not answer.
    const std::string flag = (shared.path() / "stalled").string();
    hangfuse::Mount fs({.hangSeconds = 30, .lateMilliseconds = 300, .stallFlag = flag});
    ASSERT_TRUE(fs.mounted());
    const std::string base = fs.path();
    const std::string mountName = fs::path(base).filename().string();
    const std::string f1 = base + "/ok1/f1", f2 = base + "/ok1/f2";
    const std::string local = (home.home / "Documents").string();

    struct Case {
        const char* what;
        std::vector<std::string> thenShown;  // shown one after the other while the first look waits
        std::vector<std::string> filled;     // the cells' paths once the mount answers
        int fillsOnceItAnswers;              // sets of the cells after the mount answers
    };
    // In the second case the answer for f1 comes for a path already left, so only f2 makes a set.
    // In the third, f1 is shown twice but filled once, and f2's answer is ignored. The local path
    // has its icons before the mount answers, so nothing may be set afterwards.
    for (const Case& c : {Case{"the path still shown fills in", {}, {base, base + "/ok1", f1}, 1},
                          Case{"a newer path on the mount supersedes it", {f2}, {base, base + "/ok1", f2}, 1},
                          Case{"shown again, it fills in when its first look answers", {f2, f1}, {base, base + "/ok1", f1}, 1},
                          Case{"a path elsewhere fills in at once and stays", {local}, {local}, 0}}) {
        SCOPED_TRACE(c.what);
        RecordingPathControl bar;
        // Shown while the mount still answers, so the bar starts with icons and their absence
        // after the next path is a real change.
        bar.updateWithUrl(base, base);
        ASSERT_TRUE(hasIcons(bar));

        // Declared after the bar, so at the end of each round the stall is lifted before the bar
        // is destroyed.
        StalledFor3s stalled(flag);
        QElapsedTimer clock;
        clock.start();
        bar.updateWithUrl(f1, base);
        // The mount stays silent for up to three seconds, so a bar that waited for it would go
        // well past this limit.
        EXPECT_LT(clock.elapsed(), 1000) << "the bar waited on the mount";
        EXPECT_EQ(titles(bar), (std::vector<std::string>{mountName, "ok1", "f1"}));
        EXPECT_EQ(paths(bar), (std::vector<std::string>{base, base + "/ok1", f1}));
        EXPECT_FALSE(hasIcons(bar)) << "the icons were made without an answer";
        for (const std::string& next : c.thenShown) {
            clock.restart();
            // The local path is its own base and gives a single cell; the paths on the mount start
            // at the mount's root.
            bar.updateWithUrl(next, next == local ? local : base);
            EXPECT_LT(clock.elapsed(), 1000) << "the bar waited on the mount";
            EXPECT_EQ(hasIcons(bar), next == local);
        }
        // No answer: what the bar shows stays.
        const std::vector<std::string> shown = paths(bar);
        const bool icons = hasIcons(bar);
        // Must end before the rescue thread lifts the stall. The updates above and these 1.2
        // seconds share its three seconds, so a longer wait here would let the answers in too
        // early.
        runEventsFor(1200);
        EXPECT_EQ(paths(bar), shown);
        EXPECT_EQ(hasIcons(bar), icons);

        // Counted before the mount goes on, so the difference below covers only the sets that its
        // answers cause.
        const std::size_t before = bar.shown.size();
        stalled.goOn();
        // For the local path this is true at once. The half second after it is what gives the late
        // answer for f1 the time to arrive and be ignored.
        ASSERT_TRUE(runEventsUntil([&] { return hasIcons(bar); }, 5000));
        runEventsFor(500);  // the answers of paths left since come too
        EXPECT_EQ(paths(bar), c.filled);
        EXPECT_EQ(titles(bar).back(), fs::path(c.filled.back()).filename().string());
        EXPECT_EQ(bar.shown.size(), before + static_cast<std::size_t>(c.fillsOnceItAnswers));
        EXPECT_TRUE(bar.shown.back().icons);
    }

    // Plain names as they read in either look.
    StalledFor3s stalled(flag);
    for (const auto& look : kScreenshotLooks) {
        QWidget window;
        window.setPalette(look.appearance == Appearance::dark ? QPalette(QColor(40, 40, 40)) : QPalette(QColor(246, 246, 246)));
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        auto* answered = new VXPathControl(&window);
        answered->updateWithUrl(local, home.home.string());
        column->addWidget(answered);
        auto* plain = new VXPathControl(&window);
        plain->updateWithUrl(base + "/ok2/s1/a", base);
        EXPECT_FALSE(hasIcons(*plain));
        column->addWidget(plain);
        window.resize(520, 70);
        window.show();
        EXPECT_TRUE(saveScreenshot(window.grab().toImage(), "widgets/path_controls_plain_names", look.suffix));
    }
}
#endif
