/*
 * Drives a real download through VXNewsManager: a loopback HTTP server gives a manifest and a zip,
 * and the main run loop is run until the html-changed notification arrives. The stored content is
 * then compared with the manifest. Last, PromotionCover is asked to show the news, and a fake
 * window plays the real one's part in asking and telling the manager. The manager reaches
 * PromotionCover through the provider, so that has to be set before shared() is first called.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "foundation/hostile_zip_test_support.h"
#include "platform/distributed_notification_center.h"
#include "platform/distributed_notification_center_test_support.h"
#include "platform/run_loop.h"
#include "promotion/VXCocoaPromo/news/news_test_support.h"
#include "promotion/VXCocoaPromo/news/promotion_cover.h"
#include "promotion/VXCocoaPromo/news/vx_news_manager.h"

namespace {

using namespace news_testing;

// A news package from a loopback server: installed by the manager's downloader, chosen as the
// page to show, fresh, and shown by itself when the application allows it.
TEST(NewsDownload, APackageFromTheServerInstallsAndShowsItself) {
    freshState();
    // With a check just recorded for the super news, only the normal feed fetches. The super news
    // stay on their embedded page, which is not chosen for showing.
    markChecked(*platform::UserDefaults::suite("com.velmora.news-download-test"), "PROMO_MANAGER:super_news_not_suite:");
    const auto package = zip_testing::zipOf({{"news.html", zip_testing::bytesOf("<p>news 2</p>")}});
    httplib::Server server;
    // The port has to be known before the manifest is built, since the manifest carries the
    // package's full URL.
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const std::string manifest = "<?xml version=\"1.0\"?><root><news><version>2</version><majorVersion>2</majorVersion>"
                                 "<url>" + base + "/news2.zip</url><width>420</width><height>360</height>"
                                 "<data>auto-show:all</data></news></root>";
    server.Get("/news.xml", [&](const httplib::Request&, httplib::Response& r) { r.set_content(manifest, "text/xml"); });
    server.Get("/news2.zip", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::string(package.begin(), package.end()), "application/zip");
    });
    std::thread listening([&] { server.listen_after_bind(); });

    platform_test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.ok());
    platform::DistributedNotificationCenter center(bus.connection("download"));
    int changed = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        DefaultAbstractNewsManagerNotificationsNamesSource::kHtmlChanged, nullptr, [&](const auto&) { ++changed; });
    VXNewsManager::Arguments arguments;
    arguments.groupBundleId = "com.velmora.news-download-test";
    arguments.xmlUrl = QUrl(QString::fromStdString(base + "/news.xml"));
    arguments.distributedCenter = &center;
    // The timer drops its function and hands back a cancel that does nothing, so no scheduled
    // check can run during the test.
    arguments.scheduler = [](platform::Seconds, std::function<void()>) { return std::function<void()>([] {}); };
    auto news = std::make_shared<VXNewsManager>(std::move(arguments));
    auto delegate = std::make_shared<RecordingDelegate>();
    news->setDelegate(delegate);
    PromotionCover::setNewsManagerProvider([news] { return news; });
    ScopedFakeNewsWindow window;

    // Returns false if no notification came within 20 seconds.
    const bool installed = platform::RunLoop::main().runUntil([&] { return changed > 0; }, platform::Seconds(20));
    // Stopped and joined before the assertion: a failed ASSERT returns at once, and destroying a
    // joinable std::thread ends the program.
    server.stop();
    listening.join();
    ASSERT_TRUE(installed);

    const auto content = news->downloaderContentData();
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->embeddedContent);
    EXPECT_EQ(content->majorVersion, 2);
    EXPECT_EQ(content->contentSize.width, 420);
    const fs::path page = content->htmlURL.toLocalFile().toStdString();
    // The configurator's folder prefix "News3_free_v" followed by version 2.
    EXPECT_EQ(page.parent_path().filename(), "News3_free_v2_default");
    EXPECT_EQ(testsupport::readFile(page), "<p>news 2</p>");
    EXPECT_TRUE(news->hasFreshNews());
    EXPECT_EQ(news->autoshowType(), AbstractNewsManagerAutoshowType::all);

    PromotionCover::shared().onGoodMomentToAutoShowNews();
    ASSERT_TRUE(window.window.shownContent);
    EXPECT_EQ(window.window.shownContent->htmlURL, content->htmlURL);
    EXPECT_EQ(delegate->shown, 1);
    // Presenting the page marked major version 2 as read.
    EXPECT_FALSE(news->hasFreshNews());
    // The provider holds the manager strongly; clearing it lets the manager go before the center
    // whose address it was given.
    PromotionCover::setNewsManagerProvider({});
}

}  // namespace
