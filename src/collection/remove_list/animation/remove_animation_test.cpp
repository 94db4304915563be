// The results view and the container that hands the list over to it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

#include "collection/remove_list/animation/remove_animation_container.h"
#include "collection/remove_list/animation/success_remove_results_animation_view.h"
#include "design_tokens/figma_color.h"
#include "platform/appearance_service.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"
#include "widgets/buttons/app_button_styles.h"

namespace {

using removal_result::kContainerDelay;
using removal_result::kContainerSpeed;

// The images come from the built application's catalogue.
struct BuiltBundle {
    // Puts the built bundle in place for the object's lifetime. The tests declare it before the
    // view, so it is destroyed after the view and image lookups keep resolving while the view
    // exists.
    BuiltBundle() { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    ~BuiltBundle() { platform::Bundle::restoreMainForTesting(); }
};

struct ForcedAppearance {
    // The destructor goes back to the system mode, not to the mode that was set before. When two
    // of these nest, the end of the inner one also ends what the outer one forced.
    explicit ForcedAppearance(platform::AppearanceMode mode) { platform::AppearanceService::shared().setForcedMode(mode); }
    ~ForcedAppearance() { platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system); }
};

// The list's parts as the container sees them: a header and a content area in a window.
struct List {
    // The labels are created by their member initialisers before this body runs, with the window
    // as parent, so the window must stay declared first and deletes them. The header's geometry is
    // what the hand-over test later expects as the snapshot's starting frame.
    List() {
        window.resize(640, 560);
        header->setGeometry(32, 28, 400, 36);
        content->setGeometry(16, 76, 608, 380);
        content->setAutoFillBackground(true);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(FigmaColor::varCentalsidebarBg.color().qColor()));
        window.show();
    }
    QWidget window;
    QLabel* header = new QLabel("Review and confirm removal", &window);
    QLabel* content = new QLabel("rows", &window);
};

}  // namespace

TEST(SuccessRemoveResultsAnimationView, ASecondPlayKeepsOnlyItsOwnLayersAndOperations) {
    BuiltBundle bundle;
    SuccessRemoveResultsAnimationView view;
    view.resize(500, 440);
    // The first play uses another text, delay and speed, so anything kept from it would show up in
    // the counts or values checked after the second.
    view.play("<b>1</b> KB", "first", 0.1, 1);
    view.play("<b>2.5</b> GB", "You just successfully removed 3 files", kContainerDelay, kContainerSpeed);
    // Seven layers against five operations: the two layers without an operation are the solid
    // strokes, which need no rendering.
    EXPECT_EQ(view.layerNames().size(), 7u);
    EXPECT_EQ(view.onAppearanceUpdateOperations().size(), 5u) << "two images and three texts, once";
    EXPECT_DOUBLE_EQ(view.showResultsDelay(), kContainerDelay);
    ASSERT_TRUE(view.timeline());
    EXPECT_DOUBLE_EQ(view.timeline()->speed(), kContainerSpeed);
    for (const char* name : {"shadow dissapearing", "circle bg", "congratulations", "removed size"}) {
        EXPECT_FALSE(view.layerContents(name).isNull()) << name;
    }
    EXPECT_TRUE(view.layerContents("right side check").isNull()) << "a solid layer has no contents";
}

TEST(SuccessRemoveResultsAnimationView, ASwitchToDarkRerendersTheBadgeAndTextsButNotTheStrokes) {
    BuiltBundle bundle;
    ForcedAppearance light(platform::AppearanceMode::light);
    SuccessRemoveResultsAnimationView view;
    view.resize(500, 440);
    view.play("<b>1.5</b> GB", "You just successfully removed 3 files", kContainerDelay, kContainerSpeed);
    // Stops the clock at the end of the play, so the light and the dark picture show the same
    // moment and differ through the appearance alone.
    view.showTime(view.timeline()->endTime());
    // A QImage's cache key changes when its contents are replaced, so comparing keys shows whether
    // the layer was rendered again without comparing pixels.
    const qint64 circle = view.layerContents("circle bg").cacheKey();
    const qint64 text = view.layerContents("congratulations").cacheKey();
    const QImage lightPicture = view.grab().toImage();

    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::dark);
    QApplication::processEvents();
    EXPECT_NE(view.layerContents("circle bg").cacheKey(), circle);
    EXPECT_NE(view.layerContents("congratulations").cacheKey(), text);
    const QImage darkPicture = view.grab().toImage();
    // The long stroke's middle: from (239, 193) up and to the right.
    const QPoint stroke(250 - 11 + 22 - 4, 193 - 22 - 4);
    // The sampled point works out as (257, 167), 18 right of and 26 above the stroke's start. It
    // is in points while the grabbed pictures are in device pixels, hence the multiplication by
    // the ratio.
    for (const QImage* picture : {&lightPicture, &darkPicture}) {
        const QColor seen = picture->pixelColor(stroke * picture->devicePixelRatio());
        EXPECT_EQ(seen.name(), SuccessRemoveResultsAnimationView::strokeColor().name());
    }
    for (const auto& look : kScreenshotLooks) {
        ForcedAppearance forced(look.appearance == Appearance::dark ? platform::AppearanceMode::dark
                                                                    : platform::AppearanceMode::light);
        QApplication::processEvents();
        QWidget backdrop;
        backdrop.resize(500, 440);
        backdrop.setAutoFillBackground(true);
        backdrop.setPalette(QPalette(FigmaColor::varCentalsidebarBg.color().qColor()));  // the list's own
        // Reparenting hides a widget, so the view has to be shown again before the grab.
        view.setParent(&backdrop);
        view.show();
        backdrop.show();
        EXPECT_TRUE(saveScreenshot(backdrop.grab().toImage(), "collection/remove_animation_results_end", look.suffix));
        // The view lives on the stack. It must leave the backdrop before the backdrop dies at the
        // end of the round, because a parent deletes its remaining children.
        view.setParent(nullptr);
    }
}

TEST(SuccessRemoveResultsAnimationView, MissingImagesArePaintedInstead) {
    SuccessRemoveResultsAnimationView view;
    // Must come before `play`, which looks the images up at once while it builds the layers.
    view.setImageLookup([](const std::string&) { return Image(); });
    view.resize(500, 440);
    view.play("<b>1</b> KB", "done", kContainerDelay, kContainerSpeed);
    for (const char* name : {"shadow dissapearing", "circle bg"}) {
        const QImage image = view.layerContents(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0) << name;
    }
}

TEST(RemoveAnimationContainer, WithoutAPictureOfTheContentNothingIsHiddenOrAnimated) {
    List list;
    RemoveAnimationContainer container;
    container.view()->setParent(&list.window);
    container.view()->setGeometry(list.window.rect());
    // A zero size leaves nothing to take a picture of, so this start has to stop at its checks
    // although the header is fine.
    list.content->resize(0, 0);  // no picture to take
    container.start(list.content, list.header, {}, {}, "<b>1</b> KB", "done");
    EXPECT_FALSE(container.started());
    EXPECT_FALSE(list.header->isHidden());
    EXPECT_FALSE(container.resultsAnimationView()->timeline()) << "the results never played";
    EXPECT_TRUE(container.viewsToHide().empty());

    QLabel orphan("no parent");  // a header outside any view
    orphan.resize(100, 20);
    // The content gets its size back, which leaves the header's missing parent as the one reason
    // for the second start to stop.
    list.content->resize(608, 380);
    container.start(list.content, &orphan, {}, {}, "<b>1</b> KB", "done");
    EXPECT_FALSE(container.started());
    EXPECT_FALSE(list.content->isHidden());
}

TEST(RemoveAnimationContainer, ShowDetailsGivesTheListBackAndRunsTheCompletionOncePerPress) {
    BuiltBundle bundle;
    List list;
    // Declared after the list, so it is destroyed first and deletes its view while the window that
    // may still be the parent exists.
    RemoveAnimationContainer container;
    int completions = 0;
    container.hideAnimationCompletion = [&] { ++completions; };
    container.view()->setParent(&list.window);
    container.view()->setGeometry(list.window.rect());
    container.view()->show();
    EXPECT_EQ(container.showDetailsButton()->title(), "Show details");

    container.start(list.content, list.header, {}, {}, "<b>1.5</b> GB", "You just successfully removed 3 files");
    ASSERT_TRUE(container.started());
    EXPECT_TRUE(list.content->isHidden());
    EXPECT_TRUE(list.header->isHidden());
    // Showing a fixed time stops the clocks, so the frames and opacities below don't depend on how
    // fast the test runs. At 0.1 s the slide has not begun.
    container.showTime(0.1);
    EXPECT_EQ(container.headerSnapshotFrame(), QRectF(32, 28, 400, 36)) << "the header's picture stands in its place";
    EXPECT_EQ(container.buttonOpacity(), 0);
    container.showTime(0.3);
    // The frame is in the view's coordinates, where the top edge is 0. A bottom at or above it
    // means that no part of the picture is visible.
    EXPECT_LE(container.headerSnapshotFrame().bottom(), 0) << "slid out above";
    EXPECT_EQ(container.contentSnapshotOpacity(), 0);
    EXPECT_GT(container.buttonOpacity(), 0);
    EXPECT_TRUE(saveScreenshot(list.window.grab().toImage(), "collection/remove_animation_container_0.3s"));

    QTest::mouseClick(container.showDetailsButton(), Qt::LeftButton);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(list.content->isHidden());
    EXPECT_FALSE(list.header->isHidden());
    EXPECT_EQ(container.view()->parentWidget(), nullptr) << "the animation went away";
    // A second call, with the views already shown and the animation detached, must still reach the
    // completion, because it stays set after the first.
    container.hideAnimation();
    EXPECT_EQ(completions, 2);
}
