/*
 * Drives the observer through its two triggers, service changes and palette events of a real
 * QWidget, and counts handler runs by name in runs_. The fixture owns its service, so flip()
 * decides when the mode changes. The last test leaves the observer aside and checks that work run
 * under the program's appearance sees the forced mode and leaves the current appearance as it was.
 */
#include "VXCocoaPackage/views/appearance_observer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QResizeEvent>

#include <map>
#include <memory>

#include "VXCocoaPackage/views/appearance_extension.h"

namespace {

using platform::AppearanceMode;
using platform::AppearanceService;

class AppearanceObserverTest : public testing::Test {
protected:
    void TearDown() override { service_.setForcedMode(AppearanceMode::system); }

    // dark_ starts false, so the first flip forces dark and the second light; every call is a real
    // change of mode.
    void flip() {
        dark_ = !dark_;
        service_.setForcedMode(dark_ ? AppearanceMode::dark : AppearanceMode::light);
    }
    // Counts under a name that need not be the handler's key, so two handlers added under one key
    // can be told apart. An entry appears in runs_ only when its handler runs, which is why
    // comparing the whole map also proves that "first" did not.
    AppearanceObserver::Handler counting(const std::string& name) {
        return [this, name] { ++runs_[name]; };
    }

    // No portal: the flips are the test's alone.
    AppearanceService service_{std::nullopt};
    bool dark_ = false;
    std::map<std::string, int> runs_;
};

TEST_F(AppearanceObserverTest, EachChangeRunsEveryKeysLatestHandlerOnce) {
    QWidget view;
    view.show();
    AppearanceObserver observer(&view, service_);
    observer.addApearanceUpdateHandlerFor("applyTextViewBorderColor", counting("first"));
    observer.addApearanceUpdateHandlerFor("applyTextViewBorderColor", counting("replacement"));
    observer.addApearanceUpdateHandlerFor("callOnAppearanceUpdateBlocks", counting("other"));
    EXPECT_TRUE(runs_.empty()) << "nothing runs when added";

    flip();  // the forced palette reaches the shown view as well: still one run
    EXPECT_EQ(runs_, (std::map<std::string, int>{{"replacement", 1}, {"other", 1}}));
    EXPECT_TRUE(view.palette().color(QPalette::Window).lightness() < 128) << "Qt's widgets follow a forced mode";
    flip();
    EXPECT_EQ(runs_["replacement"], 2);
    EXPECT_EQ(observer.apearanceUpdateHandlers().size(), 2u);
}

TEST_F(AppearanceObserverTest, TheViewsOwnPaletteChangeRunsTheHandlersOtherEventsDoNot) {
    QWidget parent;
    auto* view = new QWidget(&parent);
    AppearanceObserver observer(view, service_);
    observer.addApearanceUpdateHandlerFor("k", counting("k"));
    QResizeEvent resize(QSize(10, 10), QSize(5, 5));
    // sendEvent takes the event through the filter before it returns, so the count can be read at
    // once.
    QApplication::sendEvent(view, &resize);
    EXPECT_EQ(runs_["k"], 0);
    // The child has no palette of its own and takes the parent's, which brings it the
    // PaletteChange event.
    parent.setPalette(QPalette(Qt::darkBlue));
    EXPECT_EQ(runs_["k"], 1);
}

TEST_F(AppearanceObserverTest, NothingRunsAfterTheControllerEndsItAndASecondEndDoesNothing) {
    auto view = std::make_unique<QWidget>();
    AppearanceObserver observer(view.get(), service_);
    observer.addApearanceUpdateHandlerFor("k", counting("k"));
    observer.onDeinitParentController();
    observer.onDeinitParentController();
    EXPECT_FALSE(observer.isObserving());
    flip();
    // The flip tried the signal; this tries the event filter, the other way a handler could still
    // run.
    view->setPalette(QPalette(Qt::darkRed));
    EXPECT_EQ(runs_["k"], 0);
    EXPECT_EQ(observer.apearanceUpdateHandlers().size(), 1u) << "the handlers stay";

    // A view that goes while observed ends the runs as well.
    AppearanceObserver second(view.get(), service_);
    second.addApearanceUpdateHandlerFor("k", counting("k"));
    view.reset();
    flip();
    EXPECT_EQ(runs_["k"], 0);
    EXPECT_EQ(second.view(), nullptr);
    // Here observing_ is still true but the view is null, so ending must disconnect without
    // touching the view.
    second.onDeinitParentController();
}

TEST_F(AppearanceObserverTest, AnObserverOfAViewAlreadyGoneNeverRuns) {
    AppearanceObserver observer(nullptr, service_);
    observer.addApearanceUpdateHandlerFor("k", counting("k"));
    EXPECT_FALSE(observer.isObserving());
    flip();
    observer.onDeinitParentController();
    EXPECT_EQ(runs_["k"], 0);
}

TEST(AppearanceExtensionTest, WorkRunsUnderTheProgramsAppearanceAndTheCurrentOneComesBack) {
    AppearanceService& service = AppearanceService::shared();
    service.setForcedMode(AppearanceMode::dark);
    // Neither start, none or light, equals the forced dark, so a dark result can only come from
    // the service.
    for (std::optional<Appearance> before : {std::optional<Appearance>(), std::optional(Appearance::light)}) {
        setCurrentAppearance(before);
        std::optional<Appearance> seen;
        objcWithAppAppearance([&] { seen = currentAppearance(); });
        EXPECT_EQ(seen, Appearance::dark);
        EXPECT_EQ(currentAppearance(), before);
        EXPECT_EQ(withAppAppearance([] { return resolvingAppearance(); }), Appearance::dark);
        EXPECT_EQ(currentAppearance(), before);
    }
    objcWithAppAppearance(nullptr);
    setCurrentAppearance(std::nullopt);
    // The shared service outlives this test, so the forced mode has to be lifted.
    service.setForcedMode(AppearanceMode::system);
}

}  // namespace
