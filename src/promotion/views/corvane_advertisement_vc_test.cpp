/*
 * Tests the advertisement view with a fake page, a recording workspace and temporary files, so no
 * engine runs and no application is started. The fixture installs the fakes, make() builds a view
 * and runs its queued first load, and each test then finishes loads or posts notifications by
 * hand. Content is read through a callback into the fixture, so changing it and calling notify()
 * acts like a new download. Results are read from the fake page's last load and from the
 * workspace's lists.
 */
#include "promotion/views/corvane_advertisement_vc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QUrlQuery>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "platform/bundle.h"
#include "platform/notification_center.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "promotion/manager/corvane_manager.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"
#include "VXCommonCocoaControls/links/campaign_parameters.h"
#include "web/page/fake_web_page_test_support.h"
#include "web/page/page_workspace.h"

namespace {

using platform::PlistValue;

// Both open calls report success, so performPageAction stops at the first installed identifier. A
// test fills installed; opened and urls keep the calls in order.
class RecordingWorkspace : public PageWorkspace {
public:
    std::vector<std::string> installed, opened;
    std::vector<QString> urls;
    bool openURL(const QString& url) override {
        urls.push_back(url);
        return true;
    }
    bool openApp(const std::string& id) override {
        opened.push_back(id);
        return true;
    }
    bool isAppInstalled(const std::string& id) override {
        return std::find(installed.begin(), installed.end(), id) != installed.end();
    }
};

// Pages without an engine, a recording desktop, and content the test decides.
struct AdvertisementTest : ::testing::Test {
    // Borrowed: the view under test owns the page, so this pointer is valid only while that view
    // lives. It points to the page made last.
    FakeWebPage* page = nullptr;
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    std::shared_ptr<HTMLDownloaderContentData> content;
    testsupport::TempDir pages;

    AdvertisementTest() {
        // The factory has to be in place before a view is built, because the view asks for its
        // page in its constructor.
        WebPage::setFactory([this](QWidget* parent) {
            auto made = std::make_unique<FakeWebPage>(parent);
            page = made.get();
            return made;
        });
        PageWorkspace::setShared(workspace);
    }
    ~AdvertisementTest() override {
        // The factory, the workspace and the user defaults are shared by the whole process, so
        // they are reset here or they would leak into the next test.
        WebPage::setFactory({});
        PageWorkspace::setShared(nullptr);
        platform::UserDefaults::standard()->removeObjectForKey(CorvaneAdvertisementVC::kCatalogueKey);
    }
    std::unique_ptr<CorvaneAdvertisementVC> make() {
        // The lambda reads the field at each load, so a test can replace the content after the
        // view is made.
        auto vc = std::make_unique<CorvaneAdvertisementVC>(nullptr, [this] { return content; });
        vc->resize(900, 600);
        QApplication::processEvents();  // the first load is queued
        return vc;
    }
    // Ready content with a page of that name.
    void ready(const std::string& name) {
        content = std::make_shared<HTMLDownloaderContentData>();
        // A real file in the temporary directory gives a local file address, the kind loadURL
        // accepts as ready content.
        content->htmlURL = QUrl::fromLocalFile(QString::fromStdString(pages.write(name, "<p>" + name + "</p>").string()));
    }
    static void notify() {
        platform::NotificationCenter::defaultCenter().post(CorvaneManager::corvaneAdvertisementHtmlChangedNotificationName);
    }
    std::string loadedFileName() const { return QFileInfo(page->loaded).fileName().toStdString(); }
};

// Checks the loading flag from both sides: while the first load is open a notification changes
// nothing, and after the finish the same notification loads the second file.
TEST_F(AdvertisementTest, ANotificationDuringALoadIsDroppedAndTheLayoutIsMadeOnce) {
    ready("first.html");
    auto vc = make();
    ASSERT_TRUE(page);
    EXPECT_EQ(loadedFileName(), "first.html");
    EXPECT_TRUE(vc->constraintsConfigured());
    QLayout* layout = vc->webViewContainer()->layout();

    ready("second.html");
    notify();
    EXPECT_EQ(loadedFileName(), "first.html");
    // Ends the first load. The dropped request is not made up for by itself, so the test has to
    // notify again.
    page->finishLoad();
    notify();
    EXPECT_EQ(loadedFileName(), "second.html");
    // The same layout object after two file loads shows that the container was not given a second
    // one.
    EXPECT_EQ(vc->webViewContainer()->layout(), layout);
}

TEST_F(AdvertisementTest, AfterTheBrokenTextReadyContentLoadsThePage) {
    auto vc = make();
    EXPECT_EQ(page->loaded, QString::fromUtf8(CorvaneAdvertisementVC::kBrokenPageHtml));
    // The broken text does not put the page into a layout; that happens with the first file load.
    EXPECT_FALSE(vc->constraintsConfigured());
    page->finishLoad();
    ready("extraTools.html");
    notify();
    EXPECT_EQ(loadedFileName(), "extraTools.html");
    EXPECT_TRUE(vc->constraintsConfigured());
}

TEST_F(AdvertisementTest, ThePageShowsOnlyAfterAFinishedNavigation) {
    ready("extraTools.html");
    auto vc = make();
    vc->show();
    // A failed load must leave the page hidden even after the delay, yet free the view for the
    // reload that follows.
    page->finishLoad(false);
    // Waits 150 ms against a delay of 100 ms, which leaves the timer some slack.
    QTest::qWait(CorvaneAdvertisementVC::kFadeInDelayMs + 50);
    EXPECT_FALSE(vc->isPageVisible());
    notify();
    page->finishLoad(true);
    // Directly after a successful finish the page is still hidden, since the reveal waits for its
    // timer.
    EXPECT_FALSE(vc->isPageVisible());
    QTest::qWait(CorvaneAdvertisementVC::kFadeInDelayMs + 50);
    EXPECT_TRUE(vc->isPageVisible());
    EXPECT_EQ(page->widget()->objectName().toStdString(), "corvaneAd.web.webView");
    EXPECT_FALSE(page->documentStartScript.isEmpty());  // the consent script
}

TEST_F(AdvertisementTest, ActionsOpenTheInstalledApplicationElseItsPageWithCampaignItems) {
    auto vc = make();
    const std::string source = utmSource(platform::Bundle::main());
    // Nothing is installed yet, so the action falls through to the web address. The whole string
    // is compared, which also fixes the order of the two campaign items.
    vc->performPageAction("openOstrelAppOrPage");
    ASSERT_EQ(workspace->urls.size(), 1u);
    EXPECT_EQ(workspace->urls[0].toStdString(),
              "https://" + VelmoraSite::host() + "/ostrel?utm_source=" + source + "&utm_medium=banner");

    // This application is listed as installed as well, so the later check shows that it is skipped
    // for being itself and not for being absent.
    workspace->installed = {"com.velmora.Corvane-PRO-QRVN", "com.velmora.Ordwell-QRVN"};
    vc->performPageAction("openCorvaneProAppOrPage");
    EXPECT_EQ(workspace->opened, std::vector<std::string>{"com.velmora.Corvane-PRO-QRVN"});
    // This application is never started again: its page opens.
    vc->performPageAction("openORXAppOrPage");
    EXPECT_EQ(workspace->opened.size(), 1u);
    ASSERT_EQ(workspace->urls.size(), 2u);
    EXPECT_EQ(QUrl(workspace->urls[1]).path().toStdString(), "/ordwell");

    // Other letter case, a trailing space, an unknown word and the empty text all miss the
    // catalogue, so neither list grows.
    for (const char* other : {"OpenCorvaneProAppOrPage", "openorxapporpage", "openORXAppOrPage ", "close", ""})
        vc->performPageAction(other);
    EXPECT_EQ(workspace->urls.size(), 2u);
    EXPECT_EQ(workspace->opened.size(), 1u);
}

TEST_F(AdvertisementTest, TheCatalogueIsASetting) {
    // The setting holds one action only. That one is replaced, identifiers and page together,
    // while another keeps its built-in values and the number of actions stays six.
    platform::UserDefaults::standard()->setObject(
        PlistValue(PlistValue::Dictionary{
            {"openHalvikAppOrPage", PlistValue(PlistValue::Dictionary{
                                        {"bundleIds", PlistValue(PlistValue::Array{PlistValue("org.example.halvik")})},
                                        {"page", PlistValue("/apps/halvik")}})}}),
        CorvaneAdvertisementVC::kCatalogueKey);
    EXPECT_EQ(CorvaneAdvertisementVC::applicationForAction("openHalvikAppOrPage"),
              (CorvaneAdvertisementVC::SiblingApplication{{"org.example.halvik"}, "/apps/halvik"}));
    EXPECT_EQ(CorvaneAdvertisementVC::applicationForAction("openLumetraAppOrPage"),
              (CorvaneAdvertisementVC::SiblingApplication{{"com.velmora.Lumetra-QRVN"}, "/lumetra"}));
    EXPECT_EQ(CorvaneAdvertisementVC::actions().size(), 6u);
}

TEST_F(AdvertisementTest, ThePageReachesTheApplicationOnlyThroughTheBridge) {
    ready("extraTools.html");
    auto vc = make();
    page->finishLoad();
    EXPECT_EQ(page->navigate(QUrl::fromLocalFile(QString::fromStdString((pages.path() / "extraTools.html").string()))
                                 .toString()),
              WebPage::NavigationDecision::allow);
    // A local file other than the loaded page is refused, and the count of one address below shows
    // that it is not handed to the desktop either.
    EXPECT_EQ(page->navigate("file:///etc/passwd"), WebPage::NavigationDecision::cancel);
    // The navigation is cancelled, but the action in the address is carried out: the bridge passes
    // it to performPageAction, which opens the product page.
    EXPECT_EQ(page->navigate("app://openGMRAppOrPage"), WebPage::NavigationDecision::cancel);
    ASSERT_EQ(workspace->urls.size(), 1u);
    EXPECT_EQ(QUrl(workspace->urls[0]).path().toStdString(), "/gemmorin");
    EXPECT_EQ(vc->htmlControllerHandler().identifier(), std::optional<std::string>("extratools"));
}

TEST_F(AdvertisementTest, PictureOfThePageAndOfTheBrokenPageWithoutAnEngine) {
    ready("extraTools.html");
    auto vc = make();
    vc->show();
    page->finishLoad();
    QTest::qWait(CorvaneAdvertisementVC::kFadeInDelayMs + 50);
    EXPECT_TRUE(saveScreenshot(vc->grab().toImage(), QStringLiteral("promotion/corvane-advertisement")));

    // With the factory cleared the next view gets no page, although content is ready, and shows
    // its single label instead.
    WebPage::setFactory({});
    CorvaneAdvertisementVC noEngine(nullptr, [this] { return content; });
    noEngine.resize(900, 600);
    noEngine.show();
    QApplication::processEvents();
    EXPECT_EQ(noEngine.webView(), nullptr);
    EXPECT_EQ(noEngine.findChildren<QLabel*>().size(), 1);
    EXPECT_TRUE(saveScreenshot(noEngine.grab().toImage(), QStringLiteral("promotion/corvane-advertisement-no-engine")));
}

}  // namespace
