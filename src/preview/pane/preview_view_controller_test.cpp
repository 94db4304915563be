/*
 * Drives a real PreviewViewController from outside, with fakes in place of the scan state, the
 * file answers and the thumbnails. The fixture builds a pane on these fakes, and a test hands it
 * items through configureWithItems and then reads its labels, rows, pictures and toolbar. What
 * comes from the items themselves is checked at once. What comes from the files arrives from the
 * pane's queue, so a test calls settle() before checking it. The fact source counts its questions
 * and can be held up, which shows when the pane asks again and that it never waits for an answer
 * on the main thread.
 */
#include "preview/pane/preview_view_controller.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"
#include "collection/do_collection_controller.h"
#include "foundation/cached_settings.h"
#include "foundation/observable_boolean.h"
#include "lists/menu/file_context_menu_contoller.h"
#include "platform/bundle.h"
#include "platform/run_loop.h"
#include "platform/system_version.h"
#include "preview/pane/preview_image_view.h"
#include "preview/pane/preview_metadata_row_vc.h"
#include "preview/preview_content_view.h"
#include "preview/preview_loader.h"
#include "preview/simple_quick_look_preview_view.h"
#include "scan/tree/folder_system_item.h"
#include "widgets/views/path_controls.h"

namespace {

using Type = PreviewMetadataType;
using Items = std::vector<ItemRef<FileSystemItem>>;

// Stands in for the scan: one boolean holds the state and state() is derived from it, so the two
// cannot disagree. Listeners are held weakly and an expired one still counts in listeners(), so
// the counts in the tests mean registrations, not living objects.
class FakeScanning final : public ScanningStateSource {
public:
    ScanningStateObserverState state() const override {
        return scanning_->value() ? ScanningStateObserverState::scanningSelectedLocation
                                  : ScanningStateObserverState::notScanning;
    }
    std::shared_ptr<ObservableBoolean> isScanning() const override { return scanning_; }
    void add(const std::weak_ptr<ScanningStateObserverListener>& listener) override { listeners_.push_back(listener); }
    void remove(const ScanningStateObserverListener* listener) override {
        std::erase_if(listeners_, [&](const auto& weak) { return weak.lock().get() == listener; });
    }
    // The value changes before the listeners are told, because a listener may read state() during
    // the call and must find the new one. The loop runs over the list itself, so a listener must
    // not add or remove one from inside the call.
    void setScanning(bool scanning) {
        scanning_->setValue(scanning);
        for (const auto& weak : listeners_)
            if (auto listener = weak.lock()) listener->scanningStateChanged(*this);
    }
    std::size_t listeners() const { return listeners_.size(); }

private:
    std::shared_ptr<SimpleObservableBoolean> scanning_ = std::make_shared<SimpleObservableBoolean>(false);
    std::vector<std::weak_ptr<ScanningStateObserverListener>> listeners_;
};

// Accepts every path and notes each request with its deselect flag, so a test can tell no call at
// all from a call with the wrong arguments.
struct RecordingGoTo final : GoToFolderHandler {
    std::vector<std::pair<std::string, bool>> calls;
    bool canGoToFolderWithPath(const std::string&) override { return true; }
    void goToFolderWithPath(const std::string& path, bool deselect) override { calls.emplace_back(path, deselect); }
};

class PreviewPaneTest : public ::testing::Test {
protected:
    // The version is fixed below 26.0, where the pane shows a single item inline without asking
    // inlinePreviewAllowed. Hidden files are made unremovable because the Remove tests rely on
    // hidden items being locked.
    void SetUp() override {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        platform::SystemVersion::set("15.0");
        setAllowRemovingHiddenFiles(false);
    }
    void TearDown() override {
        // The pane goes first, while the test bundle and version still hold and while the counter,
        // mutex and condition its fact source uses are still alive.
        pane.reset();
        platform::SystemVersion::reset();
        platform::Bundle::restoreMainForTesting();
    }

    std::atomic<int> factQuestions{0};
    std::atomic<bool> blockFacts{false};
    std::mutex mutex;
    std::condition_variable unblocked;
    // The fact source runs on the pane's queue, hence the atomics and the lock. It counts a
    // question before it waits, so a blocked question is counted too, and with blockFacts false
    // the wait returns at once. Each file is dated 5 January 2026 and is a "Document", and only a
    // path ending in "/Photos" is refused inline.
    PreviewViewController::FileSources sources{
        [this](const std::string&) -> std::optional<FileFacts> {
            ++factQuestions;
            std::unique_lock lock(mutex);
            unblocked.wait(lock, [this] { return !blockFacts; });
            FileFacts file;
            file.modified = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5);
            return file;
        },
        [](const std::string&) -> std::optional<std::string> { return "Document"; },
        [](const std::string& path) { return !path.ends_with("/Photos"); }};
    // No file has a thumbnail here, so each picture falls to the plain 16 by 16 icon and no test
    // depends on files on the disk.
    std::shared_ptr<PreviewLoader> loader = std::make_shared<PreviewLoader>(
        [](const std::optional<std::string>&, QSize, bool) -> std::optional<QImage> { return std::nullopt; },
        [](const VXPreviewItem&) {
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(Qt::darkCyan);
            return icon;
        });
    std::unique_ptr<PreviewViewController> pane = std::make_unique<PreviewViewController>(loader, sources);

    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSizeNoParent("/srv/preview-fixture", nullptr, 0, 0, false, false);
    // Without a parent the item lands in the root, so file("a.txt") has the path
    // /srv/preview-fixture/a.txt, which the path checks below spell out.
    ItemRef<FileSystemItem> file(const std::string& name, std::int64_t size = 1000, bool hidden = false,
                                 FolderSystemItem* parent = nullptr) {
        return FileSystemItem::initWithPathSize(name, parent ? parent : root.get(), size, 0, hidden, false);
    }
    ItemRef<FileSystemItem> folder(const std::string& name, bool hidden = false) {
        return FolderSystemItem::initWithPathSize(name, root.get(), 0, 0, hidden, false);
    }

    // The flag changes under the mutex: otherwise a waiter that had just seen it true, but was not
    // asleep yet, could miss the notification and wait forever. The lock is released before the
    // wake-up so that the waiter can take it at once.
    void unblock() {
        {
            std::lock_guard lock(mutex);
            blockFacts = false;
        }
        unblocked.notify_all();
    }
    // The order matters: first the queue must have answered, then the main run loop delivers the
    // answers to the pane. The other way round the loop could be drained before there is anything
    // in it. With blockFacts still true this would not return.
    void settle() {
        pane->waitForRowQueries();
        platform::RunLoop::main().processPending();
    }
    std::string rowValue(Type type) const { return pane->metadataRow(type)->value().toStdString(); }
    // Remove is the toolbar's first item, the same 0 as PreviewAction::remove.
    bool removeDisabled() const {
        return pane->buttonsToolbar().controllers().at(0).first->state().isDisabled;
    }
    std::string title() const { return pane->fileNameLabel()->attributedString().string(); }
    double opacity() const {
        return static_cast<QGraphicsOpacityEffect*>(pane->view()->graphicsEffect())->opacity();
    }
};

// A repeat is recognised by the items and their order together: the same list asks the files
// nothing new, while the same two items swapped count as a new selection.
TEST_F(PreviewPaneTest, TheSameItemsChangeNothingAndAnotherOrderIsAChange) {
    const Items items = {file("a.txt"), file("b.txt")};
    pane->configureWithItems(items, false);
    settle();
    // Taken after settle(), so that a late question from the first configure cannot be mistaken
    // for one from the second.
    const int asked = factQuestions;
    pane->configureWithItems(items, false);
    settle();
    EXPECT_EQ(factQuestions, asked);

    pane->configureWithItems({items[1], items[0]}, false);
    settle();
    EXPECT_GT(factQuestions, asked);
    EXPECT_EQ(pane->items().front(), items[1]);
}

TEST_F(PreviewPaneTest, FadesOutWithTheOldContentsAndFillsBeforeFadingIn) {
    pane->setFadeDuration(std::chrono::milliseconds(30));
    pane->configureWithItems({file("a"), file("b"), file("c")}, false);
    ASSERT_TRUE(pane->view()->isVisibleTo(nullptr) || !pane->view()->isHidden());

    pane->configureWithItems({}, true);
    EXPECT_FALSE(pane->view()->isHidden());
    EXPECT_EQ(title(), "3 items");  // the old contents stay while they fade
    // The view is hidden only when the fade has ended, so being hidden marks the end of the fade
    // and the opacity can be checked right after.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->view()->isHidden(); }, 2000));
    EXPECT_EQ(opacity(), 0);

    const auto one = file("one.txt");
    pane->configureWithItems({one}, true);
    EXPECT_EQ(title(), "one.txt");  // filled first
    EXPECT_FALSE(pane->view()->isHidden());
    // No events have run since the configure, so the fade in has not moved yet: the new title is
    // in place while the pane is still fully transparent.
    EXPECT_EQ(opacity(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opacity() == 1; }, 2000));
}

// The fade out ends by hiding the view. Items that come back before that must cancel the ending
// too, or the pane would vanish with its new contents.
TEST_F(PreviewPaneTest, ItemsBackDuringTheFadeOutKeepThePaneShown) {
    pane->setFadeDuration(std::chrono::milliseconds(40));
    pane->configureWithItems({file("a"), file("b")}, false);
    pane->configureWithItems({}, true);
    pane->configureWithItems({file("c")}, true);
    // Longer than a 40 ms fade out and a 40 ms fade in together, so a leftover ending would have
    // struck by now.
    QTest::qWait(150);
    EXPECT_FALSE(pane->view()->isHidden());
    EXPECT_EQ(opacity(), 1);
    EXPECT_EQ(title(), "c");
}

TEST_F(PreviewPaneTest, TheInlinePreviewShowsOneItemAndAPictureStandsInWhereItCannot) {
    const auto photos = folder("Photos");
    pane->configureWithItems({photos}, false);
    EXPECT_TRUE(pane->showsInlinePreview());
    EXPECT_TRUE(pane->imagesViews().empty());

    // From 26.0 the type decides, off the main thread: this folder may not be shown inline.
    platform::SystemVersion::set("26.0");
    // The pane is emptied first because the same item given again would change nothing, and the
    // new version would not be looked at.
    pane->configureWithItems({}, false);
    pane->configureWithItems({photos}, false);
    settle();
    EXPECT_FALSE(pane->showsInlinePreview());
    EXPECT_EQ(pane->imagesViews().size(), 1u);

    const auto picture = file("picture.png");
    pane->configureWithItems({picture}, false);
    EXPECT_FALSE(pane->showsInlinePreview());  // until the type is known
    settle();
    EXPECT_TRUE(pane->showsInlinePreview());
    EXPECT_TRUE(pane->imagesViews().empty());

    // The source would allow this path, since it does not end in "/Photos", so the refusal comes
    // from the pane's own rule for such an item.
    const auto app = FolderSystemItem::initWithPathSize("Tool.app", root.get(), 10, true, 0, false, false);
    pane->configureWithItems({app}, false);
    settle();
    EXPECT_FALSE(pane->showsInlinePreview());
}

TEST_F(PreviewPaneTest, OneVideoShownInlineTakesTheThumbnailThatTwoPicturesWouldShow) {
    // The pane's one loader answers the pictures of several items and the inline view alike.
    auto thumbnails = std::make_shared<PreviewLoader>(
        [](const std::optional<std::string>& path, QSize, bool) -> std::optional<QImage> {
            if (!path || !path->ends_with(".mp4")) return std::nullopt;
            QImage red(300, 170, QImage::Format_RGB32);
            red.fill(Qt::red);
            return red;
        },
        [](const VXPreviewItem&) { return QImage(16, 16, QImage::Format_ARGB32); });
    // Replaces the fixture's pane, whose loader has no thumbnails. This loader has one for names
    // ending in .mp4 only.
    pane = std::make_unique<PreviewViewController>(thumbnails, sources);
    QWidget window;
    window.resize(320, 600);
    // The inline view shows its item only when it is large enough, so the pane needs a real size
    // in a shown window. As the Qt parent, the window deletes the view when the test body ends,
    // before TearDown lets the pane go.
    pane->view()->setParent(&window);
    pane->view()->setGeometry(window.rect());
    window.show();
    pane->configureWithItems({file("holiday.mp4")}, false);
    ASSERT_TRUE(pane->showsInlinePreview());
    const PreviewContentView& inlineView = pane->previewView()->contentView();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            platform::RunLoop::main().processPending();
            return !inlineView.factsThumbnail().isNull();
        },
        10000));
    EXPECT_EQ(inlineView.content()->kind, PreviewContent::Kind::facts);
    EXPECT_EQ(inlineView.factsThumbnail().pixelColor(10, 10), QColor(Qt::red));
    // One entry in the cache shows that the inline view went through the loader given to the pane
    // and asked for a single picture.
    EXPECT_EQ(thumbnails->cachedCount(), 1u);
}

// However many items there are, the first two get the pictures and the title gives the number.
// Back at one item, the pictures must be gone, not just covered by the inline preview.
TEST_F(PreviewPaneTest, ManyItemsShowTwoPicturesTheSecondTurnedAndOneItemGoesBackInline) {
    Items five;
    for (int i = 0; i < 5; ++i) five.push_back(file("f" + std::to_string(i) + ".txt"));
    pane->configureWithItems(five, false);
    ASSERT_EQ(pane->imagesViews().size(), 2u);
    EXPECT_EQ(pane->imagesViews()[0]->angle(), 0);
    EXPECT_DOUBLE_EQ(pane->imagesViews()[1]->angle(), -8.57);
    EXPECT_EQ(pane->imagesViews()[0]->item(), five[0]);
    EXPECT_EQ(pane->imagesViews()[1]->item(), five[1]);
    EXPECT_EQ(title(), "5 items");
    // The first picture lies in front.
    const auto children = pane->previewContainer()->children();
    // Qt paints later children over earlier ones, so the higher index is the one in front.
    EXPECT_GT(children.indexOf(pane->imagesViews()[0]), children.indexOf(pane->imagesViews()[1]));

    pane->configureWithItems({five[2]}, false);
    EXPECT_TRUE(pane->imagesViews().empty());
    EXPECT_TRUE(pane->showsInlinePreview());
}

// The row is fetched once and read again after the second configure, so the rows must live as long
// as the pane and be refilled, not rebuilt. One visible item among three is enough to take the
// status away.
TEST_F(PreviewPaneTest, TheKindRowSaysHiddenOnlyWhileEveryItemIsHidden) {
    const auto hiddenA = file(".a", 10, true);
    const auto hiddenB = file(".b", 10, true);
    pane->configureWithItems({hiddenA, hiddenB}, false);
    settle();
    PreviewMetadataRowVC* kind = pane->metadataRow(Type::kind);
    EXPECT_TRUE(kind->statusTrailingConstraintActive());
    EXPECT_EQ(kind->statusField()->attributedString().string(), "(hidden)");

    pane->configureWithItems({hiddenA, hiddenB, file("visible")}, false);
    settle();
    EXPECT_FALSE(kind->statusTrailingConstraintActive());
}

// Goes through what decides on Remove: a running scan, a locked item, and an item locked only
// because its folder is collected already. The button is read without settle(), since none of this
// needs an answer from the files.
TEST_F(PreviewPaneTest, RemoveIsOffDuringAScanAndForItemsThatMayNotBeCollected) {
    auto scanning = std::make_shared<FakeScanning>();
    pane->setScanningState(scanning);
    EXPECT_EQ(scanning->listeners(), 1u);
    pane->configureWithItems({file("a.txt")}, false);
    EXPECT_FALSE(removeDisabled());
    scanning->setScanning(true);
    EXPECT_TRUE(removeDisabled());
    scanning->setScanning(false);
    EXPECT_FALSE(removeDisabled());

    // The two files are not hidden themselves; it is their hidden folder that locks them.
    const auto hiddenFolder = FolderSystemItem::initWithPathSize(".cache", root.get(), 0, 0, true, false);
    pane->configureWithItems({file("in1", 10, false, hiddenFolder.get()), file("in2", 10, false, hiddenFolder.get())},
                             false);
    EXPECT_TRUE(removeDisabled());

    const auto collected = FolderSystemItem::initWithPathSize("picked", root.get(), 0, 0, false, false);
    // Collected before the child is made and shown, so the pane meets an item whose only lock is
    // its collected folder, and Remove stays on.
    collected->setCollected(true);
    pane->configureWithItems({file("c1", 10, false, collected.get())}, false);
    EXPECT_FALSE(removeDisabled());

    // Setting no state must also unregister the pane from the former one, or that one would go on
    // calling it.
    pane->setScanningState(nullptr);
    EXPECT_EQ(scanning->listeners(), 0u);
}

// Of three items the hidden one is left out, and the other two go over in one request, in the
// pane's order.
TEST_F(PreviewPaneTest, RemoveHandsTheRemovableItemsToTheCollectionWithTheReviewWindow) {
    PlaceholderCollectionController collection;
    pane->setCollection(&collection);
    const auto a = file("a.txt");
    const auto hidden = file(".h", 10, true);
    const auto b = file("b.txt");
    pane->configureWithItems({a, hidden, b}, false);
    pane->handleToolbarClick(static_cast<int>(PreviewViewController::PreviewAction::remove));
    ASSERT_EQ(collection.deleteRequests().size(), 1u);
    EXPECT_EQ(collection.deleteRequests()[0].items, (Items{a, b}));
    EXPECT_TRUE(collection.deleteRequests()[0].showReviewWindow);

    // No index and an index beyond the three actions, 0 to 2, must both do nothing, so the count
    // stays at one.
    pane->handleToolbarClick(std::nullopt);
    pane->handleToolbarClick(7);
    EXPECT_EQ(collection.deleteRequests().size(), 1u);
}

TEST_F(PreviewPaneTest, MoreOpensTheFileMenuBelowItsItem) {
    QWidget window;
    window.resize(320, 300);  // the menu fits below the bar on the test screen
    pane->view()->setParent(&window);
    pane->view()->setGeometry(window.rect());
    window.show();
    pane->configureWithItems({file("a.txt")}, false);
    // Lets the layout place the toolbar first; the position of the More item is used below.
    QApplication::processEvents();

    pane->handleToolbarClick(static_cast<int>(PreviewViewController::PreviewAction::more));
    QWidget* more = pane->buttonsToolbar().itemView(2);
    EXPECT_TRUE(pane->menu()->isVisible());
    const QPoint below = more->mapToGlobal(QPoint(0, more->height()));
    // Qt moves a popup that would leave the screen, so the exact position checked next holds only
    // if the menu fits below the item.
    ASSERT_LE(below.y() + pane->menu()->height(), more->screen()->geometry().bottom());
    EXPECT_EQ(pane->menu()->pos(), below);
    // The lists' file menu, asking the pane for its items.
    ASSERT_NE(pane->menuController().action(FileMenuEntry::showInFinder), nullptr);
    EXPECT_TRUE(pane->menuController().action(FileMenuEntry::showInFinder)->isEnabled());
    // Closed, so that the visible menu after the right click can only come from that click.
    pane->menu()->hide();

    // A right click on the pane opens the same menu there.
    const QPoint click(40, 40);
    // The signal is emitted directly, with a point in the view's own coordinates, which the pane
    // has to map to the screen.
    emit pane->view()->customContextMenuRequested(click);
    EXPECT_TRUE(pane->menu()->isVisible());
    EXPECT_EQ(pane->menu()->pos(), pane->view()->mapToGlobal(click));
    pane->menu()->hide();
}

// An empty pane offers no menu and no last item, and a wish to open the folder goes nowhere. The
// pane holds the handler weakly, so the local pointer has to keep it alive.
TEST_F(PreviewPaneTest, TheMenuAsksThePaneForItsItemsAndItsFolder) {
    auto goTo = std::make_shared<RecordingGoTo>();
    pane->setGoToFolderHandler(goTo);
    EXPECT_FALSE(pane->fileContextMenuControllerCanOpenMenu());
    EXPECT_FALSE(pane->fileContextMenuControllerGetLastSelectedItem());
    pane->fileContextMenuControllerWantsToOpenFolder();
    EXPECT_TRUE(goTo->calls.empty());

    const auto a = file("a.txt");
    const auto b = file("b.txt");
    pane->configureWithItems({a, b}, false);
    // The "last selected" item is the first in the pane's order, so with a and b it is a, and the
    // folder request below goes to a's path too.
    EXPECT_EQ(pane->fileContextMenuControllerGetLastSelectedItem(), a);
    EXPECT_EQ(pane->fileContextMenuControllerGetSelectedItemsPaths(),
              (std::vector<std::string>{"/srv/preview-fixture/a.txt", "/srv/preview-fixture/b.txt"}));
    EXPECT_EQ(pane->fileContextMenuControllerGetPathForLastSelectedItem(), "/srv/preview-fixture/a.txt");
    pane->fileContextMenuControllerWantsToOpenFolder();
    EXPECT_EQ(goTo->calls, (std::vector<std::pair<std::string, bool>>{{"/srv/preview-fixture/a.txt", false}}));
}

// With the size check on, a reload at an unchanged 2000 bytes asks the files nothing. After 3000
// more the total is 5000, and the size row changes from "2 KB" to "5 KB" without settle(), as it
// comes from the items.
TEST_F(PreviewPaneTest, TheSizeCheckedRefreshWaitsForASizeChange) {
    const auto a = FolderSystemItem::initWithPathSize("grows", root.get(), 2000, 0, false, false);
    pane->configureWithItems({a}, false);
    EXPECT_EQ(rowValue(Type::size), "2 KB");
    settle();
    const int asked = factQuestions;
    pane->reloadContent(true);
    settle();
    EXPECT_EQ(factQuestions, asked);

    a->addFileSize(3000);
    pane->reloadContent(true);
    EXPECT_EQ(rowValue(Type::size), "5 KB");
    EXPECT_EQ(pane->cachedTotalSize(), 5000);
}

// While the first file's answer is stuck, configuring 10,000 items must still return, with the
// count in the kind row and "-" for the date. The single item given next replaces them, and the
// late answer about the many must not overwrite its rows.
TEST_F(PreviewPaneTest, ABlockingFileSystemNeverHoldsTheMainThread) {
    blockFacts = true;
    Items many;
    many.reserve(10'000);
    for (int i = 0; i < 10'000; ++i) many.push_back(file("f" + std::to_string(i)));
    pane->configureWithItems(many, false);  // returns while the queue is stuck on the first file
    EXPECT_EQ(rowValue(Type::kind), "10,000 documents");
    EXPECT_EQ(rowValue(Type::modificationDate), "-");
    pane->configureWithItems({many[0]}, false);
    // Has to come before settle(), which waits for the very queue that is held up here.
    unblock();
    settle();
    EXPECT_EQ(rowValue(Type::kind), "Document");
    EXPECT_EQ(rowValue(Type::path), "/srv/preview-fixture/f0");
}

// The viewport gets the event directly. If the rows leave it unaccepted, Qt passes it up through
// the parents to the outer widget, which counts it and accepts it. Exactly one shows that it was
// neither swallowed on the way nor sent twice.
TEST_F(PreviewPaneTest, TheRowsPassTheWheelOnToTheViewAroundThePane) {
    struct Counting : QWidget {
        int wheels = 0;
        void wheelEvent(QWheelEvent* event) override {
            ++wheels;
            event->accept();
        }
    } around;
    around.resize(300, 600);
    pane->view()->setParent(&around);
    pane->view()->setGeometry(around.rect());
    around.show();
    pane->configureWithItems({file("a.txt")}, false);
    QApplication::processEvents();
    QWidget* viewport = pane->metadataScrollView()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle of -120 is one notch of an ordinary wheel, turned down.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(around.wheels, 1);
}

// Angle brackets in a name must not be taken for markup. The byte 0xff is never valid UTF-8 and is
// replaced in the conversion to QString, so only the part before it is compared.
TEST_F(PreviewPaneTest, NamesAreShownAsWritten) {
    const auto odd = file("<b>bold<i>\xff.txt");
    pane->configureWithItems({odd}, false);
    EXPECT_TRUE(QString::fromStdString(title()).startsWith(QStringLiteral("<b>bold<i>"))) << title();
}

}  // namespace
