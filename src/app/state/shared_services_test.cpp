/*
 * Checks the service holder by itself and then follows a removal all the way to the rate dialogue.
 * The holder tests watch when the factories run and that eight threads get one instance. The
 * end-to-end fixture serves a page and a decision script from a loopback server, removes a file
 * through the operations manager and collects notes from hooks along the way; the order of those
 * notes is what the tests compare. The last test uses the rate wrapper with no manager inside.
 */
#include "app/state/shared_services.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <barrier>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VXCocoaPackage/sheets/sheets_manager.h"
#include "collection/collection_test_support.h"
#include "collection/operations_manager.h"
#include "foundation/hostile_zip_test_support.h"
#include "foundation/resource_packer_test_support.h"
#include "platform/dispatch.h"
#include "platform/plist_value.h"
#include "platform/qt_run_loop.h"
#include "platform/trash.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "web/VelmoraRate/rate_manager.h"
#include "web/VelmoraRate/window/rate_html_presenter_imp.h"
#include "web/VelmoraRate/window/rate_window_controller.h"
#include "web/downloader/html_downloader_loopback_test_support.h"
#include "web/page/fake_web_page_test_support.h"
#include "promotion/rate_app/rate_manager_factory_imp.h"

namespace {

TEST(SharedServices, TheRateManagerIsMadeOnceOnFirstReadAfterTheAnalyticsCentreAndCanBeReplaced) {
    // Each factory adds its name, so the list shows both how often and in what order they ran.
    std::vector<std::string> made;
    SharedServices::Factories factories;
    factories.makeAnalyticsCenter = [&] {
        made.push_back("analytics");
        return std::make_unique<RecordingAnalyticsCenter>();
    };
    factories.makeRateManager = [&] {
        made.push_back("rate");
        return std::make_shared<RecordingRateManager>();
    };
    SharedServices services(factories);
    EXPECT_EQ(made, std::vector<std::string>{"analytics"}) << "no rate manager before it is read";

    // The first read runs the factory and the second gives the same pointer, so "rate" stands in
    // the list once.
    const std::shared_ptr<RateManaging> first = services.rate();
    EXPECT_EQ(services.rate(), first);
    EXPECT_EQ(made, (std::vector<std::string>{"analytics", "rate"}));

    auto replacement = std::make_shared<RecordingRateManager>();
    services.setRate(replacement);
    EXPECT_EQ(services.rate(), replacement);
    EXPECT_EQ(made.size(), 2u) << "a held manager is never made again";
}

TEST(SharedServices, OneInstanceForEveryThreadWithTheFactoriesInstalledBeforeIt) {
    // A plain int is enough: the factory runs inside the one-time initialisation, and the count is
    // read after the threads are joined.
    int analyticsMade = 0;
    SharedServices::Factories factories;
    factories.makeAnalyticsCenter = [&] {
        ++analyticsMade;
        return std::make_unique<RecordingAnalyticsCenter>();
    };
    // Holds only while nothing in this process has called shared(). The instance cannot be taken
    // back, so repeating this test in the same process would stop here.
    ASSERT_TRUE(SharedServices::installFactories(factories));

    constexpr int kThreads = 8;
    // Keeps the threads back until all eight are running, so that their first calls to shared()
    // come close together.
    std::barrier start(kThreads);
    std::vector<SharedServices*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes to its own element, so the vector needs no lock.
            seen[i] = &SharedServices::shared();
        });
    }
    for (std::thread& t : threads) t.join();
    for (SharedServices* services : seen) EXPECT_EQ(services, seen[0]);
    EXPECT_EQ(analyticsMade, 1);
    EXPECT_FALSE(SharedServices::installFactories({})) << "too late once the instance exists";

    // The stand-ins write down what the launch sequence told them.
    auto& center = dynamic_cast<RecordingAnalyticsCenter&>(SharedServices::shared().analyticsService());
    // The recording centre is itself both managers, so calls through the two interfaces land in
    // one list, in order.
    center.analyticsSessionsManager().onLaunchFromORXWithService();
    center.vxAnalyticsManager().onUserAcceptedPrivacyPolicy();
    EXPECT_EQ(center.calls(), (std::vector<std::string>{"onLaunchFromORXWithService", "onUserAcceptedPrivacyPolicy"}));
}

}  // namespace

// The road of a removal to the rate dialogue through the application's wiring: the package's
// manager over the application's factory, whose first page and packed decision script come from
// a loopback server; a removal through the operations manager with a fake collection; the sheet
// over the main window.
namespace {

namespace fs = std::filesystem;

// The application's factory, with its unpacker watched: the unpacking comes right before the
// script runs.
class WatchedFactory : public RateManagerFactory {
public:
    // Runs the hook before the real unpacking, so its note is there even when the script that
    // follows never ends.
    class WatchedUnpacker : public RateDataDecompressor {
    public:
        WatchedUnpacker(std::shared_ptr<const RateDataDecompressor> real, std::function<void()> unpacking)
            : real_(std::move(real)), unpacking_(std::move(unpacking)) {}
        std::optional<std::string> decompress(std::string_view bytes) const override {
            unpacking_();
            return real_->decompress(bytes);
        }

    private:
        std::shared_ptr<const RateDataDecompressor> real_;
        std::function<void()> unpacking_;
    };

    // The unpacker is taken from real_, which is declared first and so already set; the parameter
    // has been moved from by then.
    WatchedFactory(std::shared_ptr<RateManagerFactoryImp> real, std::function<void()> unpacking)
        : real_(std::move(real)), unpacker_(std::make_shared<WatchedUnpacker>(real_->decompressor(), std::move(unpacking))) {}

    // Apart from decompressor(), every call goes straight to the real factory, so the windows,
    // loaders and log folder are the application's own.
    std::shared_ptr<RateUniversalHTMLLoader> makeLoader(const std::string& raw) override { return real_->makeLoader(raw); }
    WindowIdentifier initialWindow() const override { return real_->initialWindow(); }
    std::vector<WindowIdentifier> windows() const override { return real_->windows(); }
    std::shared_ptr<const RateDataDecompressor> decompressor() const override { return unpacker_; }
    std::string logsDirectory() const override { return real_->logsDirectory(); }

private:
    std::shared_ptr<RateManagerFactoryImp> real_;
    std::shared_ptr<const RateDataDecompressor> unpacker_;
};

// Tells the manager's removal hook nothing; writes down when the operation ended.
class FinishingCollection : public CollectionAccessProtocol {
public:
    explicit FinishingCollection(std::function<void(const std::string&)> note) : note_(std::move(note)) {}
    // Answers the home trash at once, so the removal has a destination and no dialog waits for a
    // user.
    std::optional<std::string> askDestinationFolderForAction(CollectionAction) override {
        return platform::Trash::forCurrentUser().homeTrashFolder();
    }
    void updateOnOperationComplete(const CopiedFiles&, const std::vector<std::string>&,
                                   const std::vector<std::string>&) override {}
    void operationModelShowUI(OperationsManager&, bool) override {}
    void operationModelDidStartAction(CollectionAction) override {}
    // This note marks the end of the removal, which the tests expect before the script starts.
    void operationModelDidFinishWithUI(bool) override { note_("removal finished"); }

private:
    std::function<void(const std::string&)> note_;
};

// Installs process-wide hooks in its constructor and takes them out in its destructor, because
// they lead to this fixture's own window and services.
class RateEndToEndTest : public ::testing::Test {
protected:
    RateEndToEndTest() {
        // Set before any rate window exists, so that the dialogue gets a fake page whose `loaded`
        // the test can read.
        WebPage::setFactory([](QWidget* owner) { return std::make_unique<FakeWebPage>(owner); });
        mainWindow.setObjectName("main window");
        auto* layout = new QVBoxLayout(&mainWindow);
        auto* title = new QLabel("Home — 212.4 GB used of 494.4 GB");
        title->setStyleSheet("font-size: 18px; font-weight: bold;");
        layout->addWidget(title);
        layout->addWidget(new QLabel("Downloads      31.2 GB\nLibrary      61.4 GB\nMovies      48.0 GB"), 1);
        mainWindow.setGeometry(80, 80, 960, 600);
        mainWindow.show();
        // Given the fixture's services explicitly; with none, reports would go to the shared
        // instance and its different factories.
        SharedServices::installRateReporting(&mainWindow, &services);
    }
    ~RateEndToEndTest() override {
        // Members still exist while this body runs, so the reporter lets go of `services` before
        // that object is destroyed.
        OperationsRateReporter::setShared(nullptr);
        RateHTMLPresenterImp::setMainWindowProvider({});
        WebPage::setFactory({});
    }

    // Locked because a hook may write while the main thread is polling noted().
    void note(const std::string& what) {
        std::lock_guard lock(mutex);
        order.push_back(what);
    }
    // Hands out a copy, so that a comparison does not see the list grow.
    std::vector<std::string> noted() {
        std::lock_guard lock(mutex);
        return order;
    }

    // The first page, version 1, with this decision script packed beside it.
    void serveFirstPage(const std::string& script) {
        // The script is wrapped twice: packed by itself, then stored in the zip as rate.cer next
        // to the page.
        const auto packed = packer_testing::packResource(packer_testing::bytesOf(script));
        const auto zip = zip_testing::zipOf({{"rate.html", zip_testing::bytesOf("<p>Do you like Ordwell?</p>")},
                                             {"rate.cer", zip_testing::Bytes(packed.begin(), packed.end())}});
        pages.serve("/promo/rate/in-pro-info.xml.zip", std::string(zip.begin(), zip.end()));
        // The manifest carries the 560 by 300 size that the sheet is later measured against, and
        // it points back to the zip on this same server.
        pages.serve("/promo/rate/in-pro-info.xml",
                    "<?xml version=\"1.0\"?><manifest><rate><version>1</version><majorVersion>1</majorVersion>"
                    "<width>560</width><height>300</height><url>" +
                        pages.base() + "/promo/rate/in-pro-info.xml.zip</url></rate></manifest>");
    }

    // The rate manager of the run, made on first use as at the end of launch; answers once its
    // first page has come from the server.
    RateManager& startRate() {
        // The first read of rate() makes the manager through the fixture's factory, so
        // serveFirstPage() has to come before this call.
        RateManager& manager = *dynamic_cast<ApplicationRateManager&>(*services.rate()).manager();
        manager.setDecisionObserver([this](bool answer) {
            note(answer ? "yes" : "no");
            platform::DispatchQueue::main().async([] {});  // wakes the waiting loop
        });
        const std::string installed = (cache.path() / "Rate_in-pro_v1_default" / "rate.html").string();
        // Waits until the loader names the page in the cache folder, which is the downloaded one;
        // the 20 seconds are a ceiling, not a fixed delay.
        EXPECT_TRUE(QTest::qWaitFor([&] { return manager.loader(WindowIdentifier::likeDislike)->pathToHTML() == installed; },
                                    20000));
        return manager;
    }

    // One file removed through the operations manager, as the collection panel starts it.
    std::shared_ptr<OperationsManager> removeOneFile() {
        // The file holds 300 bytes and the item below states the same size, which gives the 300 in
        // completed(1, 300, 0).
        const std::string path = sources.write("old.iso", std::string(300, 'x')).string();
        auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, alerts);
        SelectedItemsStorage::Items items{FileSystemItemSirota::initWithPathSize("old.iso", path, 300, false)};
        storage->selectItems(items);
        auto operations = OperationsManager::make(storage, CollectionAction::remove, collection);
        operations->performOpeationsWithUI(false);
        return operations;
    }
    // Being visible is not enough: a dialogue that stands alone or over another window answers
    // false.
    bool sheetIsUp() const {
        QWidget* window = RateHTMLPresenterImp::sharedDialogue()->currentWindow();
        return window && window->isVisible() && window->parentWidget() == &mainWindow;
    }

    // Members are destroyed in reverse order, so the temporary folders, the mutex and the list of
    // notes outlive the collection and the services whose hooks use them.
    platform::QtRunLoopAttachment attachment;
    collectiontest::FreshDefaults defaults;
    downloader_testing::LoopbackPages pages;
    testsupport::TempDir appFolder, cache, sources;
    std::mutex mutex;
    std::vector<std::string> order;
    std::shared_ptr<collectiontest::RecordingAlerts> alerts = std::make_shared<collectiontest::RecordingAlerts>();
    std::shared_ptr<FinishingCollection> collection =
        std::make_shared<FinishingCollection>([this](const std::string& what) { note(what); });
    // Only the rate factory is replaced; analytics keeps the recording default. The inner function
    // runs on the first rate() call, when the whole fixture exists.
    SharedServices services{[this] {
        SharedServices::Factories factories;
        factories.makeRateManager = [this]() -> std::shared_ptr<RateManaging> {
            auto real = std::make_shared<RateManagerFactoryImp>(appFolder.str(), pages.url("/promo/"), cache.str());
            auto watched = std::make_shared<WatchedFactory>(real, [this] { note("script starts"); });
            return std::make_shared<ApplicationRateManager>(makeRateManagerWithWindows(watched));
        };
        return factories;
    }()};
    QWidget mainWindow;
};

TEST_F(RateEndToEndTest, ARemovalWhoseScriptSaysYesShowsTheFirstPageOverTheMainWindowASecondLater) {
    // Says yes only if the logs hold exactly one removal and it succeeded, so a script run before
    // the removal was logged would say no.
    serveFirstPage("function shouldDisplay(logs, now) { return logs.remove.count === 1 && logs.remove.successCount === 1; }");
    RateManager& manager = startRate();
    const auto operations = removeOneFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return noted().size() >= 3; }, 10000));
    // Starts when the test notices the "yes", a little after it was given, which is why the lower
    // bound below is 800 ms and not a full second.
    QElapsedTimer sinceYes;
    sinceYes.start();
    // The removal is over before the script starts, so the decision does not hold it up.
    EXPECT_EQ(noted(), (std::vector<std::string>{"removal finished", "script starts", "yes"}));
    EXPECT_EQ(operations->state(), OperationsManagerState::completed(1, 300, 0));

    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetIsUp(); }, 5000));
    EXPECT_GE(sinceYes.elapsed(), 800) << "the sheet begins a second after the page began to load";
    FakeWebPage* page = dynamic_cast<FakeWebPage*>(
        dynamic_cast<VelmoraRate::RateWindowController&>(*RateHTMLPresenterImp::sharedDialogue()).wkWebView());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->loaded.toStdString(), (cache.path() / "Rate_in-pro_v1_default" / "rate.html").string());
    QWidget* sheet = RateHTMLPresenterImp::sharedDialogue()->currentWindow();
    EXPECT_EQ(sheet->size(), QSize(560, 300));
    EXPECT_EQ(manager.analyticsManager().dictionary()["rate"]["in"]["count"], 1) << "the showing is logged";

    QTest::qWait(150);
    QImage image = mainWindow.grab().toImage();
    QPainter painter(&image);
    // Grabbing the main window leaves out the sheet, a window of its own, so it is painted in at
    // its offset from the main window's corner.
    painter.drawPixmap(sheet->frameGeometry().topLeft() - mainWindow.frameGeometry().topLeft(), sheet->grab());
    // Ended by hand, because the image is saved while the painter is still in scope.
    painter.end();
    EXPECT_TRUE(saveScreenshot(image, "rate/removal-then-rate-sheet"));

    // The sheets manager is shared between tests, so the queue for this window has to be empty
    // before the window is destroyed.
    manager.presenter().close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return SheetsManager::shared().queuedCount(&mainWindow) == 0; }, 5000));
}

TEST_F(RateEndToEndTest, AScriptThatNeverEndsShowsNothingAndLeavesTheRemovalAlone) {
    // Stored before the manager is made; the wait for a third note below rests on this limit
    // ending the endless loop.
    platform::UserDefaults::standard()->setObject(platform::PlistValue(0.5), JSHandler::kTimeLimitKey);
    serveFirstPage("function shouldDisplay() { for (;;) {} }");
    startRate();
    const auto operations = removeOneFile();
    // Two notes mean that the script has begun and no decision has come yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return noted().size() >= 2; }, 10000));
    // The main thread goes on while the script runs.
    bool mainRan = false;
    platform::DispatchQueue::main().async([&] { mainRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainRan; }, 1000));
    // Still no third note, so the queued block ran during the script and not after it was stopped.
    EXPECT_EQ(noted(), (std::vector<std::string>{"removal finished", "script starts"}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return noted().size() >= 3; }, 10000));
    // A script stopped at its limit counts as a no.
    EXPECT_EQ(noted().back(), "no");
    // Longer than the one-second delay before a sheet, so one shown by mistake would be up by now.
    QTest::qWait(1300);
    EXPECT_FALSE(sheetIsUp());
    EXPECT_EQ(SheetsManager::shared().queuedCount(&mainWindow), 0);
    // The same result as in the case with a yes: the removal's outcome does not depend on the
    // script.
    EXPECT_EQ(operations->state(), OperationsManagerState::completed(1, 300, 0));
    EXPECT_FALSE(fs::exists(sources.path() / "old.iso"));
}

}  // namespace

namespace {

TEST(ApplicationRateManager, WithoutTheApplicationsFolderTheRateFeatureIsOffAndDropsEveryCall) {
    // A test program lies in no bundle, so the application's factory has no folder.
    testing::internal::CaptureStderr();
    const std::shared_ptr<RateManaging> rate = ApplicationRateManager::make();
    // Ends the capture and drops the text, since what make() prints is not part of the check.
    testing::internal::GetCapturedStderr();
    // The wrapper exists even when the feature is off, so callers need no null check.
    ASSERT_TRUE(rate);
    EXPECT_EQ(dynamic_cast<ApplicationRateManager&>(*rate).manager(), nullptr);
    QWidget window;
    // Nothing is compared after these calls; with no manager to pass them to, each one simply has
    // to return.
    rate->setContactUsPresenter([] {});
    rate->onDidFinishLaunch();
    rate->onRemoveCompletedWithSuccess(true, false, true, &window, true);
}

}  // namespace
