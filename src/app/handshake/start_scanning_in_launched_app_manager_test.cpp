// The handshake between two processes' managers, on a bus of the test's own.

#include "app/handshake/start_scanning_in_launched_app_manager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/distributed_notification_center_test_support.h"
#include "platform/qt_run_loop.h"

namespace {

using platform::DistributedNotification;
using platform::DistributedNotificationCenter;
using platform_test::spinFor;
using platform_test::spinUntil;
using Manager = StartScanningInLaunchedAppManager;

// The identifier for type 3 (kOrdwellType), spelled out here so that a change to the table in
// startScanningIdentifierWithType() fails these tests.
constexpr const char* kOurs = "com.velmora.OrdwellIdentifierToStartScanning";

// Two centres on separate connections of one private bus stand in for two programs, though both
// live in this process. Tests post from sibling_ and watch what a manager on ours_ does.
class HandshakeTest : public testing::Test {
protected:
    void SetUp() override {
        // Qt allows one application object per process, so an existing one is used and app_ then
        // stays null.
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        // The skip returns from SetUp() at once, so the centres are not made and the test body
        // does not run.
        if (!bus_.ok()) GTEST_SKIP() << "no dbus-daemon";
        attachment_ = std::make_unique<platform::QtRunLoopAttachment>();
        ours_ = std::make_unique<DistributedNotificationCenter>(bus_.connection("ours"));
        sibling_ = std::make_unique<DistributedNotificationCenter>(bus_.connection("sibling"));
        // The process id keeps test processes that run side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("handshake-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // A path that exists but is no folder, for the case that must be refused although stat()
        // succeeds.
        std::ofstream(folder_ / "file.txt") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The manager of this application, its start requests recorded.
    std::unique_ptr<Manager> startedSide(double window = Manager::kWindowSeconds) {
        auto manager = std::make_unique<Manager>(*ours_, window);
        // The block writes into the fixture, so a manager made here must not outlive the test;
        // each test holds it in a local variable.
        manager->setStartScaningBlock([this](const std::optional<QVariantMap>& info) { requests_.push_back(info); });
        return manager;
    }

    // QCoreApplication keeps references to argc and argv for its whole life, hence static storage
    // rather than locals of SetUp().
    static inline int argc_ = 1;
    static inline char name_[] = "test";
    static inline char* argv_[] = {name_, nullptr};
    // Members are destroyed in reverse order, so the centres go before the bus and the application
    // they were built on.
    std::unique_ptr<QCoreApplication> app_;
    platform_test::PrivateSessionBus bus_;
    std::unique_ptr<platform::QtRunLoopAttachment> attachment_;
    std::unique_ptr<DistributedNotificationCenter> ours_;
    std::unique_ptr<DistributedNotificationCenter> sibling_;
    std::filesystem::path folder_;
    std::vector<std::optional<QVariantMap>> requests_;
};

TEST_F(HandshakeTest, ACommandLinePathIsScannedOnceAndNothingIsAnnounced) {
    int announcements = 0;
    auto heard = sibling_->addObserver(Manager::kDidFinishLaunching, [&](const DistributedNotification&) { ++announcements; });
    auto manager = std::make_unique<Manager>(*ours_);
    manager->setStartScanPath(folder_.string());
    // No block is set yet, so this call does nothing with the path; the second call below finds
    // both and scans.
    manager->appWithTypeDidFinishLaunching(Manager::kOrdwellType);
    EXPECT_EQ(manager->pathToScan(), folder_.string()) << "without a block the path waits";

    manager->setStartScaningBlock([this](const std::optional<QVariantMap>& info) { requests_.push_back(info); });
    manager->appWithTypeDidFinishLaunching(Manager::kOrdwellType);
    // An announcement sent by mistake needs time to cross the bus, or the count of 0 below would
    // prove nothing.
    spinFor(300);

    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0]->value("pathToScan").toString().toStdString(), folder_.string());
    EXPECT_FALSE(manager->pathToScan());
    EXPECT_EQ(announcements, 0);
    // Listening begins only in the branch without a path, which neither call took.
    EXPECT_FALSE(manager->isListeningForStartScanning());
}

TEST_F(HandshakeTest, TheSiblingAnswersTheAnnouncementAndOneRequestIsServed) {
    auto manager = startedSide();
    Manager starting(*sibling_);
    // The wait must be in place before the announcement, which is sent once and not repeated for a
    // late observer.
    starting.prepareToAppLaunchingWithType(Manager::kOrdwellType);
    std::vector<std::string> announced;
    auto heard = sibling_->addObserver(Manager::kDidFinishLaunching,
                                       [&](const DistributedNotification& n) { announced.push_back(n.object); });

    manager->appWithTypeDidFinishLaunching(Manager::kOrdwellType);
    ASSERT_TRUE(spinUntil([&] { return !requests_.empty(); }));
    EXPECT_EQ(announced, std::vector<std::string>{kOurs});
    // A request posted without user information arrives as an empty map, which the manager turns
    // into nullopt.
    EXPECT_FALSE(requests_[0].has_value()) << "the sibling's request carries nothing: the block scans the root volume";
    EXPECT_FALSE(manager->isListeningForStartScanning());

    // Posted by hand, because `starting` ended its own wait when it answered the first
    // announcement.
    sibling_->post(Manager::kAskToStartScanning, kOurs);
    spinFor(300);
    EXPECT_EQ(requests_.size(), 1u) << "a second request does nothing";
}

TEST_F(HandshakeTest, ALateRequestOrOneForAnotherApplicationDoesNothing) {
    // A window of 0.2 s lets the test wait for the timeout itself.
    auto manager = startedSide(0.2);
    manager->appWithTypeDidFinishLaunching(Manager::kOrdwellType);
    // Had this request been taken for ours, the block would have recorded a nullopt and the last
    // check would fail.
    sibling_->post(Manager::kAskToStartScanning, "com.velmora.OstrelIdentifierToStartScanning");
    ASSERT_TRUE(spinUntil([&] { return !manager->isListeningForStartScanning(); }));
    sibling_->post(Manager::kAskToStartScanning, kOurs);
    spinFor(300);
    EXPECT_TRUE(requests_.empty());
}

TEST_F(HandshakeTest, AScanPathCommandIsObeyedOnlyForAnAbsoluteExistingFolder) {
    // No announcement is needed: the scan-path observer is registered in the constructor.
    auto manager = startedSide();
    struct Case {
        const char* what;
        QVariantMap info;
        bool obeyed;
    };
    const QString folder = QString::fromStdString(folder_.string());
    // The refused cases stop at different checks: the relative path at the leading slash, the
    // missing folder and the file in isFolder(), the list at the type test, and the last for want
    // of the key.
    const std::vector<Case> cases = {
        {"an existing folder", {{"pathToScan", folder}}, true},
        {"with home and softRescan, whole", {{"pathToScan", folder}, {"home", 1}, {"softRescan", 1}}, true},
        {"a relative path", {{"pathToScan", QStringLiteral("tmp")}}, false},
        {"a missing folder", {{"pathToScan", folder + "/gone"}}, false},
        {"a file", {{"pathToScan", folder + "/file.txt"}}, false},
        {"not a string", {{"pathToScan", QStringList{folder}}}, false},
        {"no path", {{"home", 1}}, false},
    };
    for (const Case& c : cases) {
        requests_.clear();
        sibling_->post(Manager::kScanPathCommand, "", c.info);
        if (c.obeyed) {
            ASSERT_TRUE(spinUntil([&] { return !requests_.empty(); })) << c.what;
            // Comparing the whole map shows that keys the manager does not read, such as "home",
            // reach the block unchanged.
            EXPECT_EQ(*requests_[0], c.info) << c.what;
        } else {
            // A refusal sends no signal to wait for, so the test gives a wrong call time to show
            // up.
            spinFor(150);
            EXPECT_TRUE(requests_.empty()) << c.what;
        }
    }
}

TEST_F(HandshakeTest, AHandshakeRequestThatNamesAPathIsHeldToTheSameRule) {
    auto manager = startedSide();
    manager->appWithTypeDidFinishLaunching(Manager::kOrdwellType);
    // Absolute and a string, so it passes the early checks and is turned down only by the folder
    // look-up.
    sibling_->post(Manager::kAskToStartScanning, kOurs, {{"pathToScan", QStringLiteral("/no/such/folder")}});
    ASSERT_TRUE(spinUntil([&] { return !manager->isListeningForStartScanning(); }));
    // Listening ends as soon as the request arrives, before the look-up has answered, so its
    // answer gets some time too.
    spinFor(100);
    EXPECT_TRUE(requests_.empty()) << "refused, and the one request is used up";
}

TEST_F(HandshakeTest, SegmentCommandsReachTheBlockAndNameTheBiggestFilesEitherWay) {
    Manager manager(*ours_);
    std::vector<QVariantMap> got;
    manager.setSelectSegmentBlock([&](const QVariantMap& info) { got.push_back(info); });
    // An integer fails the string test in the manager, so of these two commands only the second
    // may be recorded.
    sibling_->post(Manager::kSegmentCommand, "", {{"selectSegment", 7}});
    sibling_->post(Manager::kSegmentCommand, "", {{"selectSegment", QStringLiteral("selectSegment:selectBiggest")}});
    ASSERT_TRUE(spinUntil([&] { return !got.empty(); }));
    spinFor(100);
    ASSERT_EQ(got.size(), 1u) << "a value that is no string is ignored";
    EXPECT_TRUE(Manager::isSelectBiggestCommand(got[0]));

    EXPECT_TRUE(Manager::isSelectBiggestCommand({{"selectSegment", QStringLiteral("selectBiggest")}}));
    EXPECT_FALSE(Manager::isSelectBiggestCommand({{"selectSegment", QStringLiteral("selectLargest")}}));

    // From the command line: once the block is installed, at the announcement, and kept.
    manager.setSelectExternalSegmentCommand("selectBiggest");
    // With a path but no start block the manager neither scans nor announces, which leaves the
    // segment command as the only effect of the call.
    manager.setStartScanPath(folder_.string());
    manager.appWithTypeDidFinishLaunching(Manager::kOrdwellType);
    // No spinning is needed here, as the block is called directly and not over the bus.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(Manager::isSelectBiggestCommand(got[1]));
    // Unlike the path, the command is not cleared, so a further announcement would deliver it
    // again.
    EXPECT_EQ(manager.selectSegmentCommand(), "selectBiggest");
}

TEST_F(HandshakeTest, ATypeWithoutIdentifierIsAnnouncedWithoutObjectAndNeverAwaited) {
    EXPECT_EQ(Manager::startScanningIdentifierWithType(1), "com.velmora.TarnwellIdentifierToStartScanning");
    EXPECT_EQ(Manager::startScanningIdentifierWithType(4), "com.velmora.GemmorinIdentifierToStartScanning");
    EXPECT_EQ(Manager::startScanningIdentifierWithType(5), std::nullopt);
    std::vector<std::string> announced;
    auto heard = sibling_->addObserver(Manager::kDidFinishLaunching,
                                       [&](const DistributedNotification& n) { announced.push_back(n.object); });
    // Type 9 has no identifier, so ownIdentifier() falls back to an empty string. The manager is a
    // temporary that is gone after this statement, yet its announcement is already posted and
    // still arrives.
    Manager(*ours_).appWithTypeDidFinishLaunching(9);
    ASSERT_TRUE(spinUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<std::string>{""});
}

}  // namespace
