// The panel's controller and its items: what the tree's items and paths become, the panel's
// data source and events, the validator on both sides of 26.0, and the inline view's rule for
// when it loads.

#include "preview/quick_look_controller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/qt_run_loop.h"
#include "platform/system_version.h"
#include "preview/preview_content_view.h"
#include "preview/preview_panel.h"
#include "preview/quick_look_validator.h"
#include "preview/simple_quick_look_preview_view.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/temp_home.h"

namespace {

// A folder without a parent takes its name as its whole path, so "a.txt" under the root "/data"
// has the full path "/data/a.txt". The parent goes in as a raw pointer, which is why the tests
// keep the root's ItemRef in a local.
ItemRef<FolderSystemItem> folder(std::string_view name, FolderSystemItem* parent, bool package = false) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, package, std::uint8_t{0}, false, false);
}
ItemRef<FileSystemItem> file(std::string_view name, FolderSystemItem* parent, bool cloud = false) {
    return FileSystemItem::initWithPathSize(name, parent, 10, std::uint8_t{0}, false, cloud);
}

// Sets the emulated system version for one scope. The destructor takes it back even when a failed
// ASSERT leaves the test early, so later tests do not inherit it. Scopes must not be nested: the
// inner one's end resets the version and does not restore the outer one's.
struct ScopedVersion {
    explicit ScopedVersion(const char* version) { platform::SystemVersion::set(std::string(version)); }
    ~ScopedVersion() { platform::SystemVersion::reset(); }
};

}  // namespace

// Tree items and loose paths end up in one list, tree items first: two items and one path make
// three entries, with the path at index 2. The size is asserted, not just expected, because the
// lines after it index into the list.
TEST(QuickLookControllerTest, TreeItemsThenPathsBecomeItemsAndACloudFileIsWithheld) {
    auto root = folder("/data", nullptr);
    auto a = file("a.txt", root.get());
    auto b = file("b.txt", root.get(), /*cloud=*/true);
    QuickLookController controller;
    controller.setFileItems({a, b}, {"/elsewhere/c.pdf"});
    const auto& items = controller.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->previewItemURL(), std::optional<std::string>("/data/a.txt"));
    // The cloud file keeps its place in the list, so the entries behind it do not shift. It only
    // loses its URL, and its title carries the reason.
    EXPECT_EQ(items[1]->previewItemURL(), std::nullopt);
    EXPECT_EQ(items[1]->previewItemTitle(),
              std::optional<std::string>("b.txt. The preview cannot be shown because the file is stored in the cloud"));
    EXPECT_EQ(items[2]->previewItemURL(), std::optional<std::string>("/elsewhere/c.pdf"));
    EXPECT_EQ(items[2]->previewItemTitle(), std::optional<std::string>("c.pdf"));
}

// The suffix outranks both constructor arguments: "movie.m2ts" has no URL although the flag is
// true, and the notice replaces even the given title "Mine". The comparison is case-sensitive, so
// "movie.M2TS" is previewed under its file name. The mp4 case shows the flag alone: false
// withholds the URL but leaves the given title "Held" as it is.
TEST(QuickLookControllerTest, M2tsIsNeverPreviewedButOnlyInLowerCase) {
    const std::string notice = "Preview for m2ts file format is not supported";
    struct Case {
        GMPreviewItem item;
        std::optional<std::string> url, title;
    } cases[] = {
        {GMPreviewItem("/v/movie.m2ts", true, std::nullopt), std::nullopt, notice},
        {GMPreviewItem("/v/movie.m2ts", false, std::string("Mine")), std::nullopt, notice},
        {GMPreviewItem("/v/movie.M2TS", true, std::nullopt), std::string("/v/movie.M2TS"), std::string("movie.M2TS")},
        {GMPreviewItem("/v/movie.mp4", false, std::string("Held")), std::nullopt, std::string("Held")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.previewItemURL(), c.url) << c.item.url();
        EXPECT_EQ(c.item.previewItemTitle(), c.title) << c.item.url();
    }
}

// Suffixes are compared by case here too: "Archive.zip" gets a type icon, "Archive.ZIP" a
// thumbnail. A package is a folder in the tree but counts as a file here, with its own icon and
// isDirectory false. A cloud file gets the type icon, whatever its suffix would give.
TEST(QuickLookControllerTest, PreviewTypesOfTreeItems) {
    auto root = folder("/data", nullptr);
    struct Case {
        ItemRef<FileSystemItem> item;
        PreviewType type;
        bool isDirectory;
    } cases[] = {
        {file("Archive.zip", root.get()), PreviewType::typeIcon, false},
        {file("Archive.ZIP", root.get()), PreviewType::thumbnail, false},
        {file("Disk.vdi", root.get()), PreviewType::typeIcon, false},
        {folder("Tool.app", root.get(), /*package=*/true), PreviewType::fileIcon, false},
        {folder("Photos", root.get()), PreviewType::thumbnail, true},
        {file("movie.mov", root.get(), /*cloud=*/true), PreviewType::typeIcon, false},
    };
    for (const auto& c : cases) {
        const FileSystemPreviewItem item(c.item);
        EXPECT_EQ(item.previewType(), c.type) << c.item->fullPath();
        EXPECT_EQ(item.isDirectory(), c.isDirectory) << c.item->fullPath();
        // This holds for the cloud movie as well: an item built directly still names its path.
        // Withholding the URL, as the first test sees it, comes with the controller's
        // setFileItems.
        EXPECT_EQ(item.previewItemURL(), std::optional<std::string>(c.item->fullPath()));
        EXPECT_EQ(item.itemSize(), c.item->gettotalsize());
    }
}

// The steps build on each other, since the panel is one object reached through a static call and
// shared by the controllers. The test follows it from not existing, through two item lists and a
// change of controller, to its deletion.
TEST(QuickLookControllerTest, DataSourceAnswersOnlyItsOwnPanelAndIndexesInside) {
    QuickLookController controller;
    controller.setFileItems({}, {});
    EXPECT_FALSE(QuickLookController::isVisible());
    // Closing before any show makes no panel.
    controller.closePreviewPanel();
    EXPECT_EQ(PreviewPanel::existingPreviewPanel(), nullptr);

    // The first show creates the panel and makes this controller the one it asks. The list is
    // still empty, so index 0 is already outside it.
    controller.showPreviewPanel();
    PreviewPanel* panel = PreviewPanel::existingPreviewPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(controller.previewPanel(), panel);
    EXPECT_EQ(controller.numberOfPreviewItemsInPreviewPanel(panel), 0);
    EXPECT_EQ(controller.previewPanelPreviewItemAtIndex(panel, 0), nullptr);
    EXPECT_EQ(controller.previewPanelPreviewItemAtIndex(panel, -1), nullptr);

    controller.setFileItems({}, {"/x/one.txt", "/x/two.txt"});
    EXPECT_EQ(controller.numberOfPreviewItemsInPreviewPanel(panel), 2);
    // A null panel is not the controller's own, so the count is 0 although two items are set.
    EXPECT_EQ(controller.numberOfPreviewItemsInPreviewPanel(nullptr), 0);
    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(controller.previewPanelPreviewItemAtIndex(panel, 2), nullptr);
    EXPECT_EQ(panel->currentPreviewItem()->previewItemURL(), std::optional<std::string>("/x/one.txt"));
    panel->setCurrentPreviewItemIndex(1);
    EXPECT_EQ(panel->currentPreviewItem()->previewItemURL(), std::optional<std::string>("/x/two.txt"));
    // Fewer items keep the index inside the list.
    controller.setFileItemByPath("/x/three.txt");
    EXPECT_EQ(panel->currentPreviewItemIndex(), 0);
    EXPECT_TRUE(QuickLookController::isVisible());

    // A second controller takes the panel; the first no longer answers it.
    {
        // The inner scope matters: the second controller's destructor has to run before the check
        // that the panel has no controller left.
        QuickLookController other;
        other.showPreviewPanel();
        EXPECT_EQ(panel->controller(), &other);
        EXPECT_EQ(controller.previewPanel(), nullptr);
        EXPECT_EQ(controller.numberOfPreviewItemsInPreviewPanel(panel), 0);
    }
    // The one that went gave it up.
    EXPECT_EQ(panel->controller(), nullptr);
    controller.closePreviewPanel();
    EXPECT_FALSE(QuickLookController::isVisible());
    // Deleted by hand so that the next test starts without a panel. The controller lives until the
    // end of the scope, so its destructor runs after the panel is gone.
    delete panel;
}

TEST(QuickLookControllerTest, KeyPressesGoToTheMainWindowsFocusWidgetOtherEventsStay) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    window.show();
    field->setFocus();
    QuickLookController controller;
    // Set before the show, because the panel takes this window as its parent. The function is
    // asked again for each key, so replacing it further down works without another show.
    controller.mainWindow = [&] { return &window; };
    controller.showPreviewPanel();
    PreviewPanel* panel = PreviewPanel::existingPreviewPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &window);

    // The text "a" matters as well as the key code, since a line edit inserts the event's text.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(controller.previewPanelHandleEvent(panel, &key));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    // Through the panel itself, as a user types in it.
    QTest::keyClick(panel, Qt::Key_B);
    // The first letter is still there and "b" was added once; a key delivered twice would give
    // "abb".
    EXPECT_EQ(field->text(), QStringLiteral("ab"));

    QMouseEvent mouse(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_FALSE(controller.previewPanelHandleEvent(panel, &mouse));
    // Only the press is passed on. A release of the same key gets false, like the mouse event, and
    // so stays with the panel.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(controller.previewPanelHandleEvent(panel, &release));
    // A key with no main window is still the panel's to ignore.
    controller.mainWindow = [] { return nullptr; };
    EXPECT_TRUE(controller.previewPanelHandleEvent(panel, &key));
    // The panel is a child of the window. Deleting it first takes it out of the window's children,
    // so the window's destructor does not delete it again.
    delete panel;
}

// Before 26.0 the answer is true without a look at the file, so even the missing "vanished.txt"
// passes. From 26.0 on the name and the content decide, which is why the files below start with
// the real signatures of their formats.
TEST(QuickLookValidatorTest, ElevenKindsFromTwentySixOnEveryFileBefore) {
    testsupport::TempDir dir;
    dir.write("doc.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    dir.write("pic.png", std::string("\x89PNG\r\n\x1a\n", 8));
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end. The literal is split because "\x18f" would be read as one longer hex escape; 4 and 8
    // bytes make the 12.
    dir.write("clip.mp4", std::string("\0\0\0\x18" "ftypmp42", 12));
    dir.write("notes.txt", "words\n");
    dir.write("page.html", "<!DOCTYPE html><html><body>hi</body></html>\n");
    dir.write("settings.plist", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict/></plist>\n");
    // Ten bytes, of which the validator reads the first eight and finds "bplist" at their start.
    dir.write("binary.plist", std::string("bplist00\x08\x00", 10));
    dir.write("archive.zip", std::string("PK\x03\x04\x14\x00\x00\x00", 8));
    dir.write("locked.txt", "secret\n");
    ::chmod((dir.path() / "locked.txt").c_str(), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    // The validator follows links, so a link to a missing target gives no facts and is refused on
    // 26.0.
    std::filesystem::create_symlink("nowhere.txt", dir.path() / "dangling.txt");

    const bool root = ::geteuid() == 0;  // root reads a file of mode 0 all the same
    struct Case {
        const char* name;
        bool on26;
    } cases[] = {
        {"doc.pdf", true},        {"pic.png", true},        {"clip.mp4", true},       {"notes.txt", true},
        {"page.html", true},      {"settings.plist", true}, {"binary.plist", true},   {"folder", false},
        {"archive.zip", false},   {"dangling.txt", false},  {"vanished.txt", false},  {"locked.txt", root},
    };
    for (const char* version : {"15.0", "26.0"}) {
        ScopedVersion scoped(version);
        for (const auto& c : cases) {
            const bool expected = std::string(version) == "15.0" || c.on26;
            EXPECT_EQ(QuickLookValidator::shouldUseQuickLookFor(dir.str() + "/" + c.name), expected)
                << c.name << " on " << version;
        }
    }
}

TEST(SimpleQuickLookPreviewViewTest, LoadsOnlyInAWindowAndAboveFiftyPoints) {
    platform::QtRunLoopAttachment mainQueue;  // the content comes back on the main queue
    testsupport::TempDir dir;
    dir.write("notes.txt", "inline words\n");
    auto item = std::make_shared<const GMPreviewItem>(dir.str() + "/notes.txt", true, std::nullopt);

    // On the heap, because the window that becomes its parent further down also deletes it.
    auto* view = new SimpleQuickLookPreviewView;
    // The limit itself is too small: a width of 50 fails although the height of 300 would do.
    view->resize(50, 300);
    view->setPreviewItem(item);
    EXPECT_EQ(view->cachedPreviewItem(), item);
    EXPECT_EQ(view->previewItem(), nullptr);
    // Growing alone does not show it.
    view->resize(300, 300);
    EXPECT_EQ(view->previewItem(), nullptr);

    QWidget window;
    window.resize(300, 300);
    // The change of parent is what loads the remembered item, and the view is already 300 by 300
    // by then. Were it still 50 wide here, the later setGeometry would not make up for it.
    view->setParent(&window);
    view->setGeometry(0, 0, 300, 300);
    EXPECT_EQ(view->previewItem(), item);
    window.show();
    // The content arrives through the event loop, so the test lets it run for up to ten seconds.
    // The assertion guards the dereference on the next line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->contentView().content().has_value(); }, 10000));
    EXPECT_EQ(view->contentView().content()->text, QStringLiteral("inline words\n"));

    // In the window but 50 wide: the new item waits.
    auto other = std::make_shared<const GMPreviewItem>(dir.str() + "/other.txt", true, std::nullopt);
    view->setGeometry(0, 0, 50, 300);
    // The remembered and the shown item now differ. The file "other.txt" is never written, which
    // does not matter, as nothing loads it.
    view->setPreviewItem(other);
    EXPECT_EQ(view->previewItem(), item);
    EXPECT_EQ(view->cachedPreviewItem(), other);
    // Remembered weakly: an item nobody holds is forgotten.
    other.reset();
    EXPECT_EQ(view->cachedPreviewItem(), nullptr);
}

TEST(SimpleQuickLookPreviewViewTest, ADoubleClickIsToldOncePerEvent) {
    struct Delegate : SimpleQuickLookPreviewViewDelegate {
        int told = 0;
        void showQuicklookInNewWindow() override { ++told; }
    };
    // The view holds its delegate weakly, so the test has to keep this pointer.
    auto delegate = std::make_shared<Delegate>();
    QWidget window;
    auto* view = new SimpleQuickLookPreviewView(&window);
    view->setGeometry(0, 0, 200, 200);
    view->setDelegate(delegate);
    window.show();
    QTest::mouseClick(view, Qt::LeftButton);
    EXPECT_EQ(delegate->told, 0);
    // The release that ends a double click; the same release seen again is not told again.
    QTest::mouseDClick(view, Qt::LeftButton);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(9, 9), QPointF(9, 9), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    // Time and global position together identify a release. Fixing the time lets the same event be
    // sent twice and be recognised.
    up.setTimestamp(4242);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(delegate->told, 1);
    QTest::mouseDClick(view, Qt::LeftButton);
    // The second double click has set the flag again, but this release equals the last one acted
    // on, so the count stays at 1.
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(delegate->told, 1);
}
