/*
 * Drives VXNewsManager with pages stored in the defaults and a private session bus. The fixture
 * gives the manager one connection to the bus and counts broadcasts on a second, while a recording
 * delegate and a fake window stand in for the user interface. For a read mark from another
 * application the test program starts itself again as a second process, which runs only the helper
 * test on the same bus and configuration folder.
 */
#include "promotion/VXCocoaPromo/news/vx_news_manager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include "platform/distributed_notification_center.h"
#include "platform/distributed_notification_center_test_support.h"
#include "promotion/VXCocoaPromo/news/news_test_support.h"
#include "promotion/VXCocoaPromo/news/promotion_cover.h"

namespace {

using namespace news_testing;
using platform_test::spinFor;
using platform_test::spinUntil;

constexpr const char* kGroup = "com.velmora.news-manager-test-group";
constexpr const char* kNormalPrefix = "PROMO_MANAGER:news:";
constexpr const char* kSuperPrefix = "PROMO_MANAGER:super_news_not_suite:";
constexpr const char* kReadKey = "PROMO_MANAGER:news:last_readed_version";

class NewsManagerTest : public testing::Test {
protected:
    NewsManagerTest() {
        freshState();
        markChecked(*platform::UserDefaults::suite(kGroup), kSuperPrefix);
        platform::UserDefaults::suite(kGroup)->synchronize();
    }
    // A provider set by a test holds its manager, and the manager points at center_. Dropping it
    // in the destructor's body releases the manager before the members, the centre among them, are
    // destroyed.
    ~NewsManagerTest() override { PromotionCover::setNewsManagerProvider({}); }

    std::shared_ptr<VXNewsManager> manager(bool blockSuperNews = true) {
        VXNewsManager::Arguments arguments;
        arguments.groupBundleId = kGroup;
        arguments.xmlUrl = QUrl("https://127.0.0.1:9/news.xml");
        arguments.blockSuperNews = blockSuperNews;
        arguments.distributedCenter = &center_;
        // The re-check is dropped without being run, and the function handed back does nothing, so
        // no timer can change the page during a test.
        arguments.scheduler = [](platform::Seconds, std::function<void()>) { return std::function<void()>([] {}); };
        auto made = std::make_shared<VXNewsManager>(std::move(arguments));
        made->setDelegate(delegate_);
        return made;
    }
    // What the distributed centre carried, heard on a connection of its own.
    int distributedPosts() {
        // The wait lets posts on their way arrive; without it a count of zero would prove nothing.
        spinFor(300);
        return heard_;
    }

    // The bus comes first so that it is destroyed last, after both centres connected to it.
    platform_test::PrivateSessionBus bus_;
    platform::DistributedNotificationCenter center_{bus_.connection("manager")};
    platform::DistributedNotificationCenter listener_{bus_.connection("listener")};
    int heard_ = 0;
    platform::ObserverToken heardToken_ =
        listener_.addObserver(VXNewsManager::NewsWasReadNotificationName, [this](const auto&) { ++heard_; });
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    ScopedFakeNewsWindow window_;
};

TEST_F(NewsManagerTest, NewsAlreadyReadDoNotShowThemselvesButTheMenuStillShowsThem) {
    ASSERT_TRUE(bus_.ok());
    auto own = platform::UserDefaults::standard();
    storeNews(*own, kNormalPrefix, {.majorVersion = 4, .customData = "auto-show:all"});
    own->setInteger(4, kReadKey);
    auto news = manager();
    PromotionCover::setNewsManagerProvider([news] { return news; });
    EXPECT_FALSE(news->hasFreshNews());

    // Version 4 is already stored as read, so the page is not fresh and "auto-show:all" alone does
    // not open it; the menu's call below does not depend on freshness.
    PromotionCover::shared().onGoodMomentToAutoShowNews();
    EXPECT_TRUE(window_.window.calls.empty());
    PromotionCover::shared().showNewsWindow();
    EXPECT_EQ(window_.window.calls, std::vector<std::string>{"showWindowAutomatically"});
    ASSERT_TRUE(window_.window.shownContent);
    EXPECT_EQ(window_.window.shownContent->majorVersion, 4);

    // A newer version is fresh and shows itself once: being shown stores it as read.
    storeNews(*own, kNormalPrefix, {.majorVersion = 5, .customData = "auto-show:all"});
    EXPECT_TRUE(news->hasFreshNews());
    window_.window.calls.clear();
    PromotionCover::shared().onGoodMomentToAutoShowNews();
    EXPECT_EQ(window_.window.calls, (std::vector<std::string>{"showAutomatically", "showWindowAutomatically"}));
    EXPECT_EQ(own->integerForKey(kReadKey), 5);
    EXPECT_FALSE(news->hasFreshNews());
    window_.window.calls.clear();
    PromotionCover::shared().onGoodMomentToAutoShowNews();
    EXPECT_TRUE(window_.window.calls.empty());
}

TEST_F(NewsManagerTest, MarkingReadNewsStoresNothingAndPostsOnlyLocally) {
    ASSERT_TRUE(bus_.ok());
    auto own = platform::UserDefaults::standard();
    storeNews(*own, kNormalPrefix, {.majorVersion = 4});
    own->setInteger(9, kReadKey);  // a higher version was read already
    auto news = manager();
    int local = 0;
    const void* sender = nullptr;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "news-was-readed-notification-name", nullptr, [&](const platform::Notification& n) {
            ++local;
            sender = n.sender;
        });
    news->markCurrentVersionAsRead();
    EXPECT_EQ(own->integerForKey(kReadKey), 9);
    EXPECT_EQ(local, 1);
    EXPECT_EQ(sender, static_cast<const AbstractNewsManager*>(news.get()));
    // The page was not fresh before or after the mark, so nothing is broadcast, though the local
    // notification goes out regardless.
    EXPECT_EQ(distributedPosts(), 0);
    EXPECT_EQ(delegate_->shown, 0);
}

TEST_F(NewsManagerTest, TheOwnEchoOfAReadMarkTellsTheDelegateAgain) {
    ASSERT_TRUE(bus_.ok());
    storeNews(*platform::UserDefaults::standard(), kNormalPrefix, {.majorVersion = 3});
    auto news = manager();
    news->showWindowAutomatically();  // presented: marked read, delegate told once
    EXPECT_EQ(delegate_->shown, 1);
    EXPECT_EQ(platform::UserDefaults::standard()->integerForKey(kReadKey), 3);
    // The manager's own post comes back over the bus, so the second call needs the event loop. The
    // handler finds page 3 no longer fresh and tells the delegate again.
    EXPECT_TRUE(spinUntil([&] { return delegate_->shown == 2; }));
    EXPECT_EQ(distributedPosts(), 1);
}

TEST_F(NewsManagerTest, AnOutOfDatePageGivesWayToThePreviousOne) {
    auto own = platform::UserDefaults::standard();
    // Stored as the previous page, beside the version 6 of each case. Its read state and auto-show
    // text differ, so the checks tell which page is answering.
    storeNews(*own, kNormalPrefix, {.majorVersion = 2, .customData = "auto-show:free", .old = true});
    own->setInteger(2, kReadKey);
    struct Case {
        const char* customData;
        int shownVersion;
    };
    // With "expire-date:1000" page 6 is long past and page 2 takes over: already read, so not
    // fresh, with its own "auto-show:free". The text "never" is no number and sets no limit, so
    // page 6 stays, fresh because 6 is above the read 2.
    const Case cases[] = {
        {"auto-show:all;expire-date:1000", 2},
        {"auto-show:all;start-date:99999999999", 2},
        {"auto-show:all;expire-date:never", 6},
        {"auto-show:all;expire-date:99999999999;start-date:1000", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customData);
        storeNews(*own, kNormalPrefix, {.majorVersion = 6, .customData = c.customData});
        auto news = manager();
        const auto content = news->downloaderContentData();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->majorVersion, c.shownVersion);
        EXPECT_EQ(news->hasFreshNews(), c.shownVersion == 6);
        EXPECT_EQ(news->autoshowType(),
                  c.shownVersion == 6 ? AbstractNewsManagerAutoshowType::all : AbstractNewsManagerAutoshowType::free);
    }
}

TEST_F(NewsManagerTest, AutomaticShowTypesAndTheDelegateDecide) {
    auto own = platform::UserDefaults::standard();
    const std::pair<const char*, AbstractNewsManagerAutoshowType> types[] = {
        {"auto-show:all", AbstractNewsManagerAutoshowType::all},
        {"auto-show:ALL", AbstractNewsManagerAutoshowType::none},
        {"auto-show:free", AbstractNewsManagerAutoshowType::free},
        {"auto-show:1", AbstractNewsManagerAutoshowType::none},
        {"", AbstractNewsManagerAutoshowType::none},
    };
    for (const auto& [text, type] : types) {
        SCOPED_TRACE(text);
        storeNews(*own, kNormalPrefix, {.majorVersion = 1, .customData = text});
        EXPECT_EQ(manager()->autoshowType(), type);
    }

    // The loop ends on a page without an auto-show entry, yet the first answer below is true: the
    // type plays no part in it. A missing delegate counts as a refusal.
    auto news = manager();
    ASSERT_TRUE(news->hasFreshNews());
    EXPECT_TRUE(news->newsDialogWCCanShowAutomatically(window_.window));
    delegate_->allow = false;
    EXPECT_FALSE(news->newsDialogWCCanShowAutomatically(window_.window));
    news->setDelegate({});
    EXPECT_FALSE(news->newsDialogWCCanShowAutomatically(window_.window));
}

TEST(NewsDates, OnlyWholeDecimalNumbersAreDates) {
    // The whole text must be a finite decimal number: a sign and a fraction pass, while spaces at
    // either end, trailing letters, hexadecimal and "1e400", which is too large for a double, give
    // no date.
    const std::pair<std::optional<std::string>, std::optional<double>> cases[] = {
        {"1700000000", 1700000000.0}, {"-5", -5.0},       {"12.5", 12.5},          {std::nullopt, std::nullopt},
        {"", std::nullopt},           {" 12", std::nullopt}, {"12 ", std::nullopt}, {"12x", std::nullopt},
        {"inf", std::nullopt},        {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(AbstractNewsManager::dateSeconds(text), seconds) << text.value_or("none");
}

TEST_F(NewsManagerTest, ASuperNewsPageInUseHasItsOwnReadState) {
    auto suite = platform::UserDefaults::suite(kGroup);
    storeNews(*platform::UserDefaults::standard(), kNormalPrefix, {.majorVersion = 1});
    storeNews(*suite, kSuperPrefix, {.majorVersion = 8});
    auto news = manager(false);
    ASSERT_TRUE(news->newsConfigurator()->areSuperNewsValid());
    EXPECT_EQ(news->downloaderContentData()->majorVersion, 8);
    news->markCurrentVersionAsRead();
    // The read version goes to the suite the page came from, where the group's other applications
    // find it; the normal news stay unread.
    EXPECT_EQ(suite->integerForKey("PROMO_MANAGER:super_news_not_suite:last_readed_version"), 8);
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(kReadKey));
}

// Whether the process's standard input has reached its end (or is not there at all).
bool inputClosed() {
    // Asks without waiting, as the event loop has to keep running between calls. At the end of the
    // input poll reports it ready and read returns 0; with no open descriptor read returns -1,
    // which counts as closed too.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0) return false;
    char byte;
    return ::read(STDIN_FILENO, &byte, 1) <= 0;
}

// The second process of the test below: it marks the news as read and ends.
TEST(NewsManagerHelper, MarksTheNewsRead) {
    if (!qEnvironmentVariableIsSet(kHelperVariable)) GTEST_SKIP() << "runs only as the other application";
    // No centre is given, so the program's own is used, on the bus address the parent put into the
    // environment. No fixture runs here, so the parent's stored page is still there.
    VXNewsManager::Arguments arguments;
    arguments.groupBundleId = kGroup;
    arguments.xmlUrl = QUrl("https://127.0.0.1:9/news.xml");
    arguments.blockSuperNews = true;
    auto news = std::make_shared<VXNewsManager>(std::move(arguments));
    ASSERT_TRUE(news->hasFreshNews());
    news->markCurrentVersionAsRead();
    EXPECT_FALSE(news->hasFreshNews());
    // The other side asks the bus who sent the post, so the sender stays connected until that
    // side has heard it and closes our input.
    EXPECT_TRUE(spinUntil(inputClosed, 60000)) << "the other side never let go";
}

TEST_F(NewsManagerTest, MarkingReadInAnotherApplicationTellsThisOne) {
    if (qEnvironmentVariableIsSet(kHelperVariable)) GTEST_SKIP() << "the other application";
    ASSERT_TRUE(bus_.ok());
    storeNews(*platform::UserDefaults::standard(), kNormalPrefix, {.majorVersion = 5});
    // Made before the other process starts, so it must learn of the mark from the post.
    auto news = manager();
    ASSERT_TRUE(news->hasFreshNews());

    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable both switches the helper on and names the configuration folder, so the two
    // processes share one set of defaults.
    environment.insert(kHelperVariable, QString::fromStdString(NewsEnvironment::home_->configHome().string()));
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=NewsManagerHelper.MarksTheNewsRead"});
    ASSERT_TRUE(other.waitForStarted(5000));
    // Both connections here ask the bus about the sender; it ends once both have heard it.
    EXPECT_TRUE(spinUntil([&] { return delegate_->shown == 1 && heard_ == 1; }, 30000))
        << "shown " << delegate_->shown << ", heard " << heard_;
    // The end of its input is what the helper waits for before it disconnects and ends.
    other.closeWriteChannel();
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first.
    ASSERT_TRUE(other.state() == QProcess::NotRunning || other.waitForFinished(30000));
    EXPECT_EQ(other.exitCode(), 0);
    // The post carried no version, so this answer comes from the defaults the handler has read
    // again.
    EXPECT_FALSE(news->hasFreshNews());
    EXPECT_EQ(heard_, 1);
}

}  // namespace
