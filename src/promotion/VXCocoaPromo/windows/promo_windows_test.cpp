/*
 * Drives the news and tools controllers with a fake page, fake screens and delegates that count
 * calls, and checks window frames, loaded paths, saved places and visibility. The fixture puts the
 * main window at (100, 300), 800 by 500, on a screen whose visible frame is 1440 by 850, and the
 * expected places follow from that. Where a test needs its own content, handler or page factory,
 * it sets them before showing the window, which is made on first use. Some tests run the event
 * loop to wait for the fade, activation or exposure.
 */
#include "promotion/VXCocoaPromo/windows/ambry_dialog_wc.h"
#include "promotion/VXCocoaPromo/windows/news_dialog_wc.h"
#include "promotion/VXCocoaPromo/windows/promo_windows_install.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VXCocoaPackage/windows/windows_test_support.h"
#include "platform/notification_center.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/news/promotion_cover.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#include "web/draggable/draggable_wk_web_view.h"
#include "web/page/fake_web_page_test_support.h"

namespace {

// gtest takes ownership of the environment; registering it in a static initializer gets it set up
// before the first test runs. Nothing reads the pointer.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

class NewsDelegate : public NewsDialogWCDelegate {
public:
    // Empty by default, which makes the window show the 404 page at 400 by 300.
    std::optional<HTMLDownloaderContentData> content;
    bool canShow = true;
    int presented = 0;
    bool newsDialogWCCanShowAutomatically(NewsDialogWCProtocol&) override { return canShow; }
    std::optional<HTMLDownloaderContentData> newsDialogWCDownloaderContentData(NewsDialogWCProtocol&) override {
        return content;
    }
    void newsDialogWCWasPresented(NewsDialogWCProtocol&) override { ++presented; }
};

class ToolsDelegate : public AmbryDialogWCDelegate {
public:
    std::shared_ptr<HTMLDownloader> downloader;
    int presented = 0, closed = 0;
    std::shared_ptr<HTMLDownloader> toolsDialogWCDownloader(AmbryDialogWCProtocol&) override { return downloader; }
    void toolsDialogWCWasPreseted(AmbryDialogWCProtocol&) override { ++presented; }
    void toolsDialogWCWillClose(AmbryDialogWCProtocol&) override { ++closed; }
};

// A tools downloader whose content is its built-in page of the given size; it has just checked.
std::shared_ptr<HTMLDownloader> toolsDownloader(int width, int height) {
    auto data = std::make_shared<HTMLDownloaderInitData>();
    data->configureKeysWithPrefix("PROMO_MANAGER:test_tools:");
    data->userDefaults = platform::UserDefaults::standard();
    // The last update is stamped as now and the interval below is 86400 seconds, so no new check
    // is due while a test runs.
    data->userDefaults->setObject(
        platform::PlistValue(platform::PlistDate::fromTimePoint(std::chrono::system_clock::now())),
        "PROMO_MANAGER:test_tools:last_update_date");
    data->seconds_between_update = 86400;
    data->xml_url = QUrl("https://127.0.0.1:9/tools.xml");
    data->xml_root_tag = "tools";
    data->xml_content_url_tag = "url";
    // No cached page can be found in a folder that does not exist, so the content is the embedded
    // news.html with the embedded width and height.
    data->cache_folder_path = "/nonexistent-tools-cache";
    data->html_folder_prefix = "Tools_v";
    data->version->xmlTag = "version";
    data->majorVersion->xmlTag = "majorVersion";
    data->width->xmlTag = "width";
    data->height->xmlTag = "height";
    data->file_name_to_load = "index.html";
    data->embedded_file_name = "news.html";
    data->embedded_file_bundle = platform::Bundle::open(ORDWELL_BUNDLE_DIR "/Contents/Resources/VXCocoaPromo_VXCocoaPromoObjc.bundle");
    data->width->setEmbeddedIntValue(width);
    data->height->setEmbeddedIntValue(height);
    // The scheduler drops the delay and the callback and returns a function that does nothing, so
    // no scheduled work ever runs.
    return HTMLDownloader::initUsingData(data, [](platform::Seconds, std::function<void()>) {
        return std::function<void()>([] {});
    });
}

void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // Qt reports a move with no causing button; the buttons held go in the separate mask, which is
    // empty again on release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Members are built before the constructor body, so both controllers exist before the defaults are
// reset and the page factory is set. That is early enough, because a controller makes its window
// only on first use. The controllers are declared last and so destroyed first, while the
// delegates, the main window and the fake screens still exist.
class PromoWindowsTest : public testing::Test {
protected:
    PromoWindowsTest() {
        platform::UserDefaults::resetForTesting();
        WebPage::setFactory([](QWidget* parent) { return std::make_unique<FakeWebPage>(parent); });
        screens_.fake.main = screens_.fake.all.front();
        // Right edge 900 and top 800 in y-up coordinates: a 380 by 349 window beside it goes to x
        // = 900 + 20 = 920 and y = 800 - 349 = 451.
        setWindowFrame(&main_, QRectF(100, 300, 800, 500));
        PromoDialogWC::setMainWindowProvider([this]() -> QWidget* { return &main_; });
        std::ofstream(page_.path() / "news.html") << "<p>news</p>";
        content_.htmlURL = QUrl::fromLocalFile(QString::fromStdString((page_.path() / "news.html").string()));
        content_.contentSize = {380, 349};
        news_.setDelegate(newsDelegate_);
        tools_.setDelegate(toolsDelegate_);
    }
    ~PromoWindowsTest() override {
        // Both settings are static and outlive the test. The provider holds this fixture, so it
        // must be gone before main_ is destroyed.
        WebPage::setFactory({});
        PromoDialogWC::setMainWindowProvider({});
    }

    // The cast holds only while the fixture's factory makes the pages; for a window made after the
    // factory is emptied, page() is null.
    FakeWebPage* newsPage() { return static_cast<FakeWebPage*>(news_.page()); }
    std::optional<std::string> saved(const char* key) { return platform::UserDefaults::standard()->stringForKey(key); }
    QImage picture(PromoWindow* window) {
        QApplication::processEvents();
        return window->grab().toImage();
    }

    ScopedScreens screens_;
    QWidget main_;
    testsupport::TempDir page_;
    HTMLDownloaderContentData content_;
    std::shared_ptr<NewsDelegate> newsDelegate_ = std::make_shared<NewsDelegate>();
    std::shared_ptr<ToolsDelegate> toolsDelegate_ = std::make_shared<ToolsDelegate>();
    NewsDialogWC news_;
    AmbryDialogWC tools_;
};

TEST_F(PromoWindowsTest, TheNewsWindowShowsItsPageBesideTheMainWindowFadesInAndIsRounded) {
    newsDelegate_->content = content_;
    news_.showWindowAutomatically();
    PromoWindow* window = news_.window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(windowFrame(window), QRectF(920, 451, 380, 349));
    EXPECT_EQ(newsPage()->loaded.toStdString(), (page_.path() / "news.html").string());
    EXPECT_EQ(newsPage()->documentStartScript, "window.__vxAnalyticsConsent = true;");
    EXPECT_TRUE(newsPage()->transparentBackground);
    EXPECT_EQ(newsDelegate_->presented, 1);
    EXPECT_TRUE(news_.visible());
    // Placing the window saved nothing.
    EXPECT_FALSE(saved(NewsDialogWC::kPositionKey));

    // Read before the event loop has run the fade; the wait then lasts 150 ms longer than the fade
    // to allow for late timers.
    EXPECT_LT(window->windowOpacity(), 1.0);
    QTest::qWait(NewsDialogWC::kFadeMilliseconds + 150);
    EXPECT_EQ(window->windowOpacity(), 1.0);

    const QImage image = picture(window);
    EXPECT_EQ(image.size(), QSize(380, 349));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corners are rounded";
    EXPECT_EQ(qAlpha(image.pixel(190, 170)), 255);
    ASSERT_TRUE(saveScreenshot(image, "promotion/news-window"));

    news_.hideItself();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(news_.visible());
    EXPECT_FALSE(news_.wasShown());
}

TEST_F(PromoWindowsTest, AMoveIsSavedAndTheSavedPlaceRestoredOnTheSameScreenSizeOnly) {
    newsDelegate_->content = content_;
    news_.showWindowAutomatically();
    PromoWindow* window = news_.window();
    // A move from outside the controller, as by a drag, is saved at once under the window's key,
    // with the visible screen size 1440 by 850 in front.
    setWindowFrame(window, QRectF(300, 200, 380, 349));
    EXPECT_EQ(saved(NewsDialogWC::kPositionKey), "{1440, 850}:{{300, 200}, {380, 349}}");

    news_.hideItself();
    news_.showWithPositionAccordingToSavedState();
    EXPECT_EQ(windowFrame(window), QRectF(300, 200, 380, 349));

    // Another screen size: the saved place is dropped and removed.
    news_.hideItself();
    // The visible width is now 1920, not the saved 1440, so the saved text no longer matches.
    // There is still room on the right (1920 > 900 + 20 + 380), hence the default place (920,
    // 451).
    screens_.fake.all.front().visibleFrame = QRectF(0, 25, 1920, 1050);
    screens_.fake.all.front().frame = QRectF(0, 0, 1920, 1100);
    setWindowFrame(&main_, QRectF(100, 300, 800, 500));
    news_.showWithPositionAccordingToSavedState();
    EXPECT_EQ(windowFrame(window), QRectF(920, 451, 380, 349));
    EXPECT_FALSE(saved(NewsDialogWC::kPositionKey));

    // Junk is removed too.
    news_.hideItself();
    // The screen size matches here, so it is the unreadable frame alone that gets the text
    // removed.
    platform::UserDefaults::standard()->setObject(platform::PlistValue("{1920, 1050}:junk"), NewsDialogWC::kPositionKey);
    news_.showWithPositionAccordingToSavedState();
    EXPECT_EQ(windowFrame(window), QRectF(920, 451, 380, 349));
    EXPECT_FALSE(saved(NewsDialogWC::kPositionKey));
}

TEST_F(PromoWindowsTest, NoContentShowsThe404PageAt400By300AndStillCountsAsPresented) {
    news_.showAtPosition(QPointF(500, 500), QPointF(0.5, 0.5));
    PromoWindow* window = news_.window();
    EXPECT_EQ(windowFrame(window), QRectF(300, 350, 400, 300));
    EXPECT_EQ(std::filesystem::path(newsPage()->loaded.toStdString()).filename(), "404.html");
    EXPECT_EQ(newsDelegate_->presented, 1);
    ASSERT_TRUE(saveScreenshot(picture(window), "promotion/news-window-no-content"));

    tools_.pleaseShowWindow();
    EXPECT_EQ(windowFrame(tools_.window()).size(), QSizeF(400, 300));
    EXPECT_EQ(std::filesystem::path(tools_.loadedPagePath()).filename(), "404.html");
    EXPECT_EQ(toolsDelegate_->presented, 1);

    // A content without a page shows the 404 page at the content's size; an address of no
    // readable file loads nothing new.
    tools_.hideItself();
    EXPECT_EQ(toolsDelegate_->closed, 1);
    content_.htmlURL = QUrl();
    newsDelegate_->content = content_;
    news_.showAtPosition(QPointF(500, 500), QPointF(0, 0));
    EXPECT_EQ(windowFrame(window).size(), QSizeF(380, 349));
    EXPECT_EQ(std::filesystem::path(newsPage()->loaded.toStdString()).filename(), "404.html");
    content_.htmlURL = QUrl::fromLocalFile(QString::fromStdString((page_.path() / "gone.html").string()));
    newsDelegate_->content = content_;
    news_.showAtPosition(QPointF(500, 500), QPointF(0, 0));
    EXPECT_EQ(std::filesystem::path(newsPage()->loaded.toStdString()).filename(), "404.html");
}

TEST_F(PromoWindowsTest, TheToolsWindowTakesItsPagesSizeBesideTheMainWindowOrItsSavedPlace) {
    toolsDelegate_->downloader = toolsDownloader(444, 604);
    tools_.pleaseShowWindow();
    PromoWindow* window = tools_.window();
    EXPECT_TRUE(window->isVisible());
    // Room to the right of the main window: 20 right of it, tops aligned.
    EXPECT_EQ(windowFrame(window), QRectF(920, 196, 444, 604));
    // The bundle's embedded page, not the news.html that the fixture writes for the news window.
    EXPECT_EQ(std::filesystem::path(tools_.loadedPagePath()).filename(), "news.html");
    EXPECT_EQ(toolsDelegate_->presented, 1);
    const QImage image = picture(window);
    EXPECT_EQ(image.size(), QSize(444, 604));
    ASSERT_TRUE(saveScreenshot(image, "promotion/tools-window"));

    setWindowFrame(window, QRectF(10, 20, 444, 604));
    EXPECT_EQ(saved(AmbryDialogWC::kPositionKey), "{1440, 850}:{{10, 20}, {444, 604}}");
    tools_.hideItself();
    tools_.pleaseShowWindow();
    EXPECT_EQ(windowFrame(window), QRectF(10, 20, 444, 604));
}

// Takes every key its widget is given, as the web engine does.
class KeyEatingPage : public QObject {
public:
    // True stops the event before the widget sees it. The ShortcutOverride event that Qt sends
    // ahead of a key press passes through untouched, so a window shortcut can still take Escape.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
};

// Escape and the window manager's close close the tools window, also while its page has the focus.
TEST_F(PromoWindowsTest, EscapeAndTheWindowManagersCloseCloseTheToolsWindow) {
    toolsDelegate_->downloader = toolsDownloader(444, 604);
    KeyEatingPage eater;
    for (const char* how : {"Escape", "the window manager's close"}) {
        SCOPED_TRACE(how);
        const int closed = toolsDelegate_->closed;
        tools_.pleaseShowWindow();
        PromoWindow* window = tools_.window();
        // A window shortcut works only in the active window, so the test cannot go on before
        // activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* page = tools_.page()->widget();
        page->setFocusPolicy(Qt::StrongFocus);
        page->setFocus();
        page->installEventFilter(&eater);
        ASSERT_EQ(window->focusWidget(), page);
        if (std::string(how) == "Escape") {
            testsupport::keyClick(page, Qt::Key_Escape);
        } else {
            // What Qt makes of the window manager's request to close the window.
            QCloseEvent close;
            QApplication::sendEvent(window->windowHandle(), &close);
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(toolsDelegate_->closed, closed + 1);
    }
}

// At launch the main window is shown just before: its place, which the window manager gives it as
// it maps it, is known once it is exposed, and the tools window waits for it.
TEST_F(PromoWindowsTest, TheToolsWindowShownWithTheMainWindowWaitsForItsPlace) {
    toolsDelegate_->downloader = toolsDownloader(444, 604);
    main_.show();
    tools_.pleaseShowWindow();
    // isWindowLoaded comes first because window() would itself make the window.
    EXPECT_FALSE(tools_.isWindowLoaded() && tools_.window()->isVisible()) << "before the main window is exposed";
    // The right edge is now 1100, and 1100 + 20 + 444 exceeds 1440, so x = 1440 - 20 - 444 = 976
    // and y = 600 - 604 + 20 = 16.
    setWindowFrame(&main_, QRectF(300, 100, 800, 500));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
    // The limit of 3000 ms is above the 2 s that the controller waits at most for the main window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools_.isWindowLoaded() && tools_.window()->isVisible(); }, 3000));
    // Its new place leaves no room on its right: 20 inside the screen's right edge, the top 20
    // above the main window's.
    EXPECT_EQ(windowFrame(tools_.window()), QRectF(976, 16, 444, 604)) << "placed by the main window's new place";
    EXPECT_EQ(toolsDelegate_->presented, 1);
}

TEST_F(PromoWindowsTest, WithoutAPageTheWindowShowsTheBrokenPageText) {
    // Has to come before the first show, which makes the window: with no factory it gets a label
    // in place of the page.
    WebPage::setFactory({});
    newsDelegate_->content = content_;
    news_.showWindowAutomatically();
    EXPECT_EQ(news_.page(), nullptr);
    const auto* text = news_.window()->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), PromoDialogWC::kBrokenPageText);
    EXPECT_EQ(newsDelegate_->presented, 1);
    ASSERT_TRUE(saveScreenshot(picture(news_.window()), "promotion/news-window-no-page"));
}

TEST_F(PromoWindowsTest, AFourPointPressIsAClickAndFivePointsDrag) {
    newsDelegate_->content = content_;
    news_.showWindowAutomatically();
    QWidget* input = news_.page()->inputWidget();
    // The threshold applies to each axis by itself: (4, 4) is about 5.7 points away and still a
    // click, while (5, 0) and (0, -5) start a drag.
    for (const auto& [by, moves] : {std::pair{QPoint(4, 4), 0}, std::pair{QPoint(5, 0), 1}, std::pair{QPoint(0, -5), 1}}) {
        int starts = 0;
        // Counts the drag starts and returns true, as ++starts is above 0 at each call. It refers
        // to this round's counter, so it is set anew before the events are sent.
        news_.dragHelper()->setStartMove([&](QWidget*) { return ++starts > 0; });
        send(input, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
        send(input, QEvent::MouseMove, QPoint(10, 10) + by, Qt::LeftButton);
        send(input, QEvent::MouseButtonRelease, QPoint(10, 10) + by, Qt::NoButton);
        EXPECT_EQ(starts, moves) << by.x() << "," << by.y();
    }
}

TEST_F(PromoWindowsTest, ThePageHandlerDecidesLinksHearsLoadsAndGivesTheConsent) {
    newsDelegate_->content = content_;
    auto handler = std::make_shared<HTMLControllerHandlerImpBase>();
    handler->setAnalyticsConsent(false);
    // Set before the first show, since the consent script has to be in place before the page's own
    // scripts run.
    news_.setHtmlControllerHandler(handler);
    news_.showWindowAutomatically();
    EXPECT_EQ(newsPage()->documentStartScript, "window.__vxAnalyticsConsent = false;");
    EXPECT_EQ(newsPage()->navigate(QStringLiteral("about:blank")), WebPage::NavigationDecision::allow);
    EXPECT_EQ(newsPage()->navigate(QStringLiteral("smb://host/share")), WebPage::NavigationDecision::cancel);
    // After a load the page may close its window.
    newsPage()->finishLoad();
    newsPage()->navigate(QStringLiteral("app://close"));
    EXPECT_FALSE(news_.window()->isVisible());
    EXPECT_FALSE(news_.visible());
}

TEST_F(PromoWindowsTest, BehaviourOneRaisesTheNewsWhileTheApplicationIsActive) {
    newsDelegate_->content = content_;
    news_.setBehaviorType(PromoWindowBehaviorType::aboveWhileActive);
    news_.showWindowAutomatically();
    EXPECT_EQ(news_.windowLevel(), 1);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The level is checked right after each post, without running the event loop, so the
    // controller must react within the call.
    center.post("applicationIsDeactivating");
    EXPECT_EQ(news_.windowLevel(), 0);
    center.post("applicationActivated");
    EXPECT_EQ(news_.windowLevel(), 1);

    // An ordinary window keeps its level; showing itself asks the delegate first.
    news_.hideItself();
    news_.setBehaviorType(PromoWindowBehaviorType::ordinary);
    newsDelegate_->canShow = false;
    // The delegate refuses, so the window stays hidden; after it agrees,
    // notifyThatNowCanShowAutomatically is what brings the window up.
    news_.showAutomatically();
    EXPECT_FALSE(news_.window()->isVisible());
    newsDelegate_->canShow = true;
    news_.notifyThatNowCanShowAutomatically();
    EXPECT_TRUE(news_.window()->isVisible());
    EXPECT_EQ(news_.windowLevel(), 0);
    center.post("applicationActivated");
    EXPECT_EQ(news_.windowLevel(), 0);
}

TEST_F(PromoWindowsTest, MinimizingTheMainWindowAndTheCoverCloseTheWindows) {
    newsDelegate_->content = content_;
    news_.showWindowAutomatically();
    main_.showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(news_.window()->isVisible());

    installPromoWindows(&main_);
    NewsDialogWC& shared = NewsDialogWC::sharedController();
    // The shared news controller is not the fixture's news_, so it needs the delegate set on it
    // too.
    shared.setDelegate(newsDelegate_);
    shared.showWindowAutomatically();
    AmbryDialogWC::sharedController().pleaseShowWindow();
    EXPECT_TRUE(shared.window()->isVisible());
    PromotionCover::shared().hideWindows();
    EXPECT_FALSE(shared.window()->isVisible());
    EXPECT_FALSE(AmbryDialogWC::sharedController().window()->isVisible());
    // The fixture's destructor does not clear these static providers, so the test does it, or
    // later tests would still reach the shared controllers.
    NewsDialogWCProtocol::setSharedControllerProvider({});
    AmbryDialogWCProtocol::setSharedControllerProvider({});
}

}  // namespace
