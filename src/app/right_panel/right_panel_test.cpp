/*
 * Builds real presenters, mostly with default parts, and checks that requests reach the right
 * piece in both directions: from the presenter down to the lists, and from the diagram up through
 * its shell. The backdrop is checked pixel by pixel, the overview background by its image and
 * visibility, and the last test saves pictures of the overview and the results in each look. The
 * forced appearance is shared by the whole process, so the fixture resets it after each test. Work
 * posted to the main queue has to be drained before its effect is read.
 */
#include "app/right_panel/right_panel_presenter.h"

#include <QTest>

#include <filesystem>

#include "app/right_panel/right_panel_background_view.h"
#include "app/right_panel/right_panel_view_controller.h"
#include "app/state/scanning_state_observer.h"
#include "design_tokens/figma_color.h"
#include "diagram/results/animation_group.h"
#include "diagram/content/content_test_support.h"
#include "diagram/content/diagram_background_view.h"
#include "diagram/content/overview_volume_view_controller.h"
#include "diagram/radial_controller.h"
#include "foundation/paths_generator.h"
#include "platform/appearance_service.h"
#include "platform/qt_run_loop.h"
#include "scan/locations/top_level_item.h"
#include "scan/tree/volume_system_item.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"

namespace {

using content_test::drainMainQueue;

class RightPanelTest : public content_test::BundleTest {
protected:
    // The queue is emptied first, so pending work runs under the look its test chose. The shared
    // look then goes back to the system's, else the next test would inherit a forced one.
    void TearDown() override {
        drainMainQueue();
        platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system);
        content_test::BundleTest::TearDown();
    }
    testsupport::TempDir dir;
};

// A scanned volume: a few folders of files of several sizes.
ItemRef<FolderSystemItem> scannedVolume(const std::string& path) {
    auto root = VolumeSystemItem::initWithPath(path, 500'000'000'000, 180'000'000'000);
    // The files add up to 54, 50, 130, 60 and 18 billion, 312 billion in all, so the folders
    // differ clearly in size.
    const std::vector<std::pair<const char*, std::vector<std::int64_t>>> folders = {
        {"Applications", {38'000'000'000, 12'000'000'000, 4'000'000'000}},
        {"Library", {30'000'000'000, 9'000'000'000, 9'000'000'000, 2'000'000'000}},
        {"Users", {60'000'000'000, 40'000'000'000, 22'000'000'000, 8'000'000'000}},
        {"System", {45'000'000'000, 15'000'000'000}},
        {"opt", {12'000'000'000, 6'000'000'000}},
    };
    for (const auto& [name, files] : folders) {
        auto folder = FolderSystemItem::initWithPathSize(name, root.get(), 0, 0, false, false);
        // Starts again for each folder: file0 occurs in all five, but no name repeats within one.
        int index = 0;
        for (std::int64_t size : files) {
            FileSystemItem::initWithPathSize("file" + std::to_string(index++), folder.get(), size, 0, false, false);
        }
    }
    // The folders were created with size 0 and only the files carry sizes, so the totals are
    // computed once the whole tree stands.
    root->calctotalsizeex();
    return root;
}

}  // namespace

// One presenter goes through all four combinations, so each state is also reached from another
// one. Collapsing must change only whether the chart is displaying; whether it can be displayed
// depends on having results.
TEST_F(RightPanelTest, PieChartFlagsFollowTheStateAndTheCollapse) {
    RightPanelPresenter presenter;
    auto location = FolderItem::initWithPath(dir.str(), "F", 0, 0, 0);
    for (bool results : {false, true}) {
        for (bool collapsed : {false, true}) {
            SCOPED_TRACE(std::to_string(results) + std::to_string(collapsed));
            if (results) {
                // The argument's type picks the overload: a scanned folder leads to the results, a
                // location, as below, to the overview.
                presenter.updateWith(FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false), false);
            } else {
                presenter.updateWith(location, false);
            }
            // Set after the update, so the checks read this value whatever the update did to the
            // flag.
            presenter.isDiagramCollapsed()->setValue(collapsed);
            EXPECT_EQ(presenter.isPieChartDisplaying(), !collapsed);
            EXPECT_EQ(presenter.diagramShell().isDiagramCollapsed(), collapsed);
            EXPECT_EQ(presenter.canDisplayPieChart(), results);
        }
    }
}

TEST_F(RightPanelTest, ScanningStateReachesBothListsAndNoBlockLeavesTheDefaultTrailing) {
    auto outline = std::make_unique<EmptyOutlineRootBrowser>();
    auto biggest = std::make_unique<EmptyBiggestFilesController>();
    // Taken before the parts are moved into the presenter. The objects stay where they are and
    // only their owner changes, so the pointers hold until the presenter is destroyed.
    EmptyOutlineRootBrowser* outlineSeen = outline.get();
    EmptyBiggestFilesController* biggestSeen = biggest.get();
    RightPanelPresenter::Parts parts;
    parts.content.outline = std::move(outline);
    parts.content.biggest = std::move(biggest);
    RightPanelPresenter presenter(std::move(parts));

    const auto observer = ScanningStateObserver::create();
    presenter.setScanningStateObserver(observer);
    EXPECT_EQ(outlineSeen->scanningState(), observer);
    EXPECT_EQ(biggestSeen->scanningState(), observer);
    // The collection was connected with the three lists, and the search results with the diagram.
    EXPECT_EQ(outlineSeen->collection(), &presenter.collection());
    EXPECT_EQ(biggestSeen->collection(), &presenter.collection());
    // The cast is unchecked and relies on this test passing no search panel of its own, so that
    // the default one supplies the results.
    auto& results = static_cast<NeverRunningSearchPanel::Results&>(presenter.searchResults());
    EXPECT_EQ(results.collection(), &presenter.collection());
    EXPECT_EQ(results.radialController(), &presenter.radialViewController());

    presenter.setCalulateRightOccupiedSpaceWithBlock([] { return 300.0; });
    presenter.contentController().updateGeneralInfoTrailing();
    drainMainQueue();
    EXPECT_EQ(presenter.contentController().generalInfoTrailing(), 300);
    // A null argument becomes an empty function, so the trailing falls back from the block's 300
    // to the default 120.
    presenter.setCalulateRightOccupiedSpaceWithBlock(nullptr);
    EXPECT_FALSE(presenter.contentController().calulateRightOccupiedSpaceBlock());
    presenter.contentController().updateGeneralInfoTrailing();
    drainMainQueue();
    EXPECT_EQ(presenter.contentController().generalInfoTrailing(), 120);
}

TEST_F(RightPanelTest, TheDiagramsNewRootReachesTheListsThroughThePresenter) {
    auto outline = std::make_unique<EmptyOutlineRootBrowser>();
    EmptyOutlineRootBrowser* outlineSeen = outline.get();
    RightPanelPresenter::Parts parts;
    parts.content.outline = std::move(outline);
    RightPanelPresenter presenter(std::move(parts));

    auto root = scannedVolume("/mnt/disk");
    // The root goes to the diagram and not to the presenter. It reaches the outline only if the
    // diagram calls its shell, the shell calls the presenter's setRoot, and the content view
    // passes it on.
    presenter.radialViewController().setRoot(VolumeFolderProtocol::forFolder(root));
    EXPECT_EQ(outlineSeen->root(), root.get());
    EXPECT_EQ(presenter.contentController().cachedRoot()->folderNode(), root.get());
    // Asked through the shell's outline interface, which forwards to the outline passed in above.
    EXPECT_EQ(presenter.diagramShell().outlineListController()->countOfUnscannedFiles(), 0);
    // Without the main window's shell: no scan, no review window.
    EXPECT_FALSE(presenter.diagramShell().getProcessingVol());
    EXPECT_FALSE(presenter.diagramShell().isReviewWindowVisible());
}

TEST_F(RightPanelTest, OverviewBackgroundShowsInTheDarkAndWithEveryOverview) {
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
    RightPanelPresenter presenter;
    DiagramBackgroundView* background = presenter.layout().overViewBackgroundView();
    EXPECT_TRUE(background->image().isNull()) << "nothing to draw in the light look";

    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::dark);
    // Called directly, so the new look is applied before the next check without waiting for a
    // notification.
    presenter.layout().onAppearanceChanged();
    EXPECT_FALSE(background->image().isNull());

    // The content view shows it with the overview's views only, whatever the look does.
    presenter.updateWith(FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false), false);
    EXPECT_TRUE(background->isHidden());
    for (platform::AppearanceMode mode : {platform::AppearanceMode::light, platform::AppearanceMode::dark}) {
        platform::AppearanceService::shared().setForcedMode(mode);
        presenter.layout().onAppearanceChanged();
        EXPECT_TRUE(background->isHidden()) << "a change of look shows it over the results";
    }
    // Back to a location after the results: the background must be shown again and at full
    // opacity, with nothing left over from having been hidden.
    presenter.updateWith(FolderItem::initWithPath(dir.str(), "F", 0, 0, 0), false);
    EXPECT_FALSE(background->isHidden());
    EXPECT_EQ(viewOpacity(background), 1);
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
    presenter.layout().onAppearanceChanged();
    EXPECT_TRUE(background->image().isNull());
}

TEST_F(RightPanelTest, TheBackdropsStrokeLiesHalfAPointInside) {
    EXPECT_EQ(rightPanelBackgroundPath(QSizeF(200, 100)).boundingRect(), QRectF(0.5, 0.5, 199, 99));
    RightPanelBackgroundView backdrop;
    backdrop.resize(200, 100);
    QImage image(backdrop.size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels the backdrop doesn't paint keep alpha 0, which the corner check below depends on.
    image.fill(Qt::transparent);
    backdrop.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // its own painting only
    const QColor stroke = FigmaColor::varContentsStroke.color().qColor();
    // The 1-point line covers the outer pixels whole, along the straight edges.
    for (const QPoint& at : {QPoint(0, 50), QPoint(199, 50), QPoint(100, 0), QPoint(100, 99)}) {
        EXPECT_EQ(image.pixelColor(at), stroke) << at.x() << "," << at.y();
    }
    // The line covers x from 0 to 1, so a pixel at x 2 shows the fill alone.
    EXPECT_EQ(image.pixelColor(2, 50).alpha(), FigmaColor::varContentsBg.color().qColor().alpha());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // outside the rounded corner
}

TEST_F(RightPanelTest, PicturesOfTheHomeFolderOverviewAndOfTheResults) {
    platform::QtRunLoopAttachment attachment;
    const std::string home = PathsGenerator::GetInstance().getHomeDirectory();
    std::filesystem::create_directories(home);
    for (const auto& look : kScreenshotLooks) {
        platform::AppearanceService::shared().setForcedMode(
            look.appearance == Appearance::dark ? platform::AppearanceMode::dark : platform::AppearanceMode::light);
        // A new presenter for each look, so the second round starts from the overview and not from
        // the first round's results.
        RightPanelPresenter presenter;
        presenter.view()->resize(1100, 660);
        auto location = FolderItem::initWithPath(home, "Home", 0, 0, 0);
        presenter.updateWith(location, false);
        presenter.refreshItemInfoWithTopLevelItem(*location);
        EXPECT_TRUE(saveScreenshot(content_test::pictureOnWindowColour(presenter.view()), "right-panel/overview-home", look.suffix));

        auto root = scannedVolume(home);
        // The switch below takes no argument, so the location has to hold its scanned root before
        // it starts.
        location->setScannedRoot(root);
        presenter.animateSwitchToScannedState();
        presenter.radialViewController().setRoot(VolumeFolderProtocol::forFolder(root));
        presenter.refreshItemInfoWithTopLevelItem(*location);
        NoScannedVolumeViewController& content = presenter.contentController();
        // Events keep running for up to 5 seconds until the lists stop animating and the
        // overview's view has left its parent. Checking one condition alone could let the picture
        // catch the switch halfway.
        QTRY_VERIFY_WITH_TIMEOUT(!content.listProxyController().isAnimating() &&
                                     !content.overviewVC().view()->parentWidget(),
                                 5000);
        EXPECT_EQ(content.filesContainerTop(), 0);
        EXPECT_TRUE(content.overviewStateViews().front()->isHidden());
        QTest::qWait(150);  // the diagram redraws 0.1 s after its new root
        EXPECT_TRUE(saveScreenshot(content_test::pictureOnWindowColour(presenter.view()), "right-panel/results", look.suffix));
    }
}
