#include "web/downloader/html_downloader.h"

#include "web/downloader/html_downloader_test_support.h"

#include "foundation/hostile_zip_test_support.h"
#include "foundation/minizip_unzipper.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using downloader_testing::AssertionRecorder;
using zip_testing::bytesOf;
using zip_testing::Member;

std::string text(const zip_testing::Bytes& b) { return std::string(b.begin(), b.end()); }

const zip_testing::Bytes& goodPackage() {
    static const zip_testing::Bytes zip =
        zip_testing::zipOf({{"index.html", bytesOf("<p>v1</p>")}, {.name = "img/"}, {"img/a.png", bytesOf("png")}});
    return zip;
}

class Languages {
public:
    explicit Languages(std::vector<std::string> languages) {
        HTMLDownloaderLocales::setPreferredLanguagesSourceForTesting([languages] { return languages; });
    }
    ~Languages() { HTMLDownloaderLocales::setPreferredLanguagesSourceForTesting({}); }
};

// One loopback server for the suite; each path answers what the test put there.
class DownloaderTest : public ::testing::Test {
protected:
    struct Route {
        int status = 200;
        std::string body;
        std::string redirect;
    };

    static void SetUpTestSuite() {
        server_ = new httplib::Server;
        server_->Get(".*", [](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            ++hits_[q.path];
            const auto it = routes_.find(q.path);
            if (it == routes_.end()) {
                r.status = 404;
                return;
            }
            if (!it->second.redirect.empty()) {
                r.set_redirect(it->second.redirect);
                return;
            }
            r.status = it->second.status;
            r.set_content(it->second.body, "application/octet-stream");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = new std::thread([] { server_->listen_after_bind(); });
    }
    static void TearDownTestSuite() {
        server_->stop();
        thread_->join();
        delete thread_;
        delete server_;
    }

    DownloaderTest() {
        std::lock_guard lock(mutex_);
        routes_.clear();
        hits_.clear();
    }
    ~DownloaderTest() override { platform::UserDefaults::resetForTesting(); }

    static std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    static void serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{status, std::move(body), {}};
    }
    static void redirect(const std::string& path, const std::string& to) {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{302, {}, to};
    }
    static int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    static std::string manifest(int version, const std::string& package, const std::string& extra = "") {
        const auto bytes = downloader_testing::manifest("<version>" + std::to_string(version) + "</version><majorVersion>" +
                                                        std::to_string(version) + "</majorVersion><url>" + package +
                                                        "</url>" + extra);
        return std::string(bytes.begin(), bytes.end());
    }

    // A configuration over the test's store and cache, with observers of its notifications
    // and a recording scheduler.
    struct Harness {
        std::shared_ptr<HTMLDownloaderInitData> data;
        int ended = 0, inited = 0, changed = 0, major = 0;
        std::vector<double> scheduled;
        std::vector<std::function<void()>> fires;
        int cancelled = 0;
        std::vector<platform::ObserverToken> tokens;
        std::shared_ptr<HTMLDownloader> downloader;  // last: it goes first, while its scheduler's counts live

        Harness(std::shared_ptr<platform::UserDefaults> store, const std::string& cache, const std::string& manifestURL) {
            static std::atomic<int> serial{0};
            const std::string n = std::to_string(++serial);
            data = downloader_testing::validData(cache, QUrl(QString::fromStdString(manifestURL)));
            data->userDefaults = std::move(store);
            data->endOfUpdateNotificationName = "test.endOfUpdate." + n;
            data->endOfInitNotificationName = "test.endOfInit." + n;
            data->htmlChangedNotificationName = "test.changed." + n;
            data->majorVersionUpdatedNotificationName = "test.major." + n;
            auto& center = platform::NotificationCenter::defaultCenter();
            tokens.push_back(center.addObserver(*data->endOfUpdateNotificationName, nullptr, [this](auto&) { ++ended; }));
            tokens.push_back(center.addObserver(*data->endOfInitNotificationName, nullptr, [this](auto&) { ++inited; }));
            tokens.push_back(center.addObserver(*data->htmlChangedNotificationName, nullptr, [this](auto&) { ++changed; }));
            tokens.push_back(center.addObserver(*data->majorVersionUpdatedNotificationName, nullptr, [this](auto&) { ++major; }));
        }
        HTMLDownloader& start() {
            downloader = HTMLDownloader::initUsingData(data, [this](platform::Seconds delay, std::function<void()> fire) {
                scheduled.push_back(delay.count());
                fires.push_back(std::move(fire));
                return std::function<void()>([this] { ++cancelled; });
            });
            return *downloader;
        }
        // Forces the one check a fresh downloader may have and waits for its end.
        bool forceAndWait() {
            const int before = ended;
            downloader->stateManager().forceDownloadXMLWithCompletion([] {});
            return waitForEnds(before + 1);
        }
        bool waitForEnds(int n) {
            return platform::RunLoop::main().runUntil([&] { return ended >= n; }, platform::Seconds(20));
        }
        std::shared_ptr<const HTMLDownloaderContentData> content() const { return downloader->contentData(); }
    };

    std::vector<std::string> cacheNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(cache_.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::shared_ptr<platform::UserDefaults> store(const std::string& name = "downloader-test") {
        return platform::UserDefaults::suite(name);
    }

    static inline httplib::Server* server_ = nullptr;
    static inline std::thread* thread_ = nullptr;
    static inline int port_ = 0;
    static inline std::mutex mutex_;
    static inline std::map<std::string, Route> routes_;
    static inline std::map<std::string, int> hits_;

    Languages languages_{{"en-US"}};
    testsupport::ScopedHome home_;
    testsupport::TempDir cache_;
};

TEST_F(DownloaderTest, TheFirstRunInstallsAndTheSameVersionAndLocaleDoNot) {
    platform::UserDefaults::resetForTesting();
    serve("/p1.zip", text(goodPackage()));
    serve("/m.xml", manifest(1, url("/p1.zip")));

    Harness first(store(), cache_.str(), url("/m.xml"));
    first.start();
    ASSERT_TRUE(first.waitForEnds(1));
    const std::string installed = (cache_.path() / "Prefix1_default").string();
    EXPECT_EQ(cacheNames(), std::vector<std::string>{"Prefix1_default"});
    EXPECT_EQ(testsupport::readFile(installed + "/index.html"), "<p>v1</p>");
    EXPECT_EQ(testsupport::readFile(installed + "/img/a.png"), "png");
    EXPECT_FALSE(first.content()->embeddedContent);
    EXPECT_EQ(first.content()->version, 1);
    EXPECT_EQ(first.content()->htmlURL.toLocalFile().toStdString(), installed + "/index.html");
    EXPECT_EQ(first.data->userDefaults->stringForKey("P:folder_path"), installed);
    EXPECT_EQ(first.changed, 1);
    EXPECT_EQ(first.major, 1);
    EXPECT_EQ(first.inited, 1);
    EXPECT_FALSE(first.downloader->stateManager().isDownloadingXML());
    EXPECT_FALSE(first.downloader->stateManager().hasFailedDownloadXML());

    // A check that finds nothing due ends too; end-of-init came only once.
    first.downloader->checkUpdate();
    EXPECT_EQ(first.ended, 2);
    EXPECT_EQ(first.inited, 1);
    EXPECT_EQ(hits("/m.xml"), 1);

    // A forced check after the first one is refused.
    {
        AssertionRecorder recorder;
        first.downloader->stateManager().forceDownloadXMLWithCompletion([] {});
        EXPECT_EQ(recorder.reports(), std::vector<std::string>{"HTMLDownloaderStateManager: Invalid parameter not "
                                                               "satisfying: self.hasPerformedXMLDownloadSinceInitialization == NO"});
        EXPECT_EQ(hits("/m.xml"), 1);
    }

    // The same version and locale: nothing is installed.
    Harness same(store(), cache_.str(), url("/m.xml"));
    same.start();
    EXPECT_EQ(same.ended, 1);  // nothing was due
    ASSERT_TRUE(same.forceAndWait());
    EXPECT_EQ(hits("/m.xml"), 2);
    EXPECT_EQ(hits("/p1.zip"), 1);
    EXPECT_EQ(same.changed, 0);
    EXPECT_EQ(cacheNames(), std::vector<std::string>{"Prefix1_default"});

    // Another locale: installed, and the previous plain content goes.
    Languages french({"fr-FR", "en-US"});
    serve("/fr.zip", text(zip_testing::zipOf({{"index.html", bytesOf("<p>fr</p>")}})));
    serve("/m.xml", manifest(1, url("/p1.zip"), "<localizedUrls><fr>" + url("/fr.zip") + "</fr></localizedUrls>"));
    Harness other(store(), cache_.str(), url("/m.xml"));
    other.start();
    ASSERT_TRUE(other.forceAndWait());
    EXPECT_EQ(cacheNames(), std::vector<std::string>{"Prefix1_fr"});
    EXPECT_EQ(other.content()->localizationIdentifierValue, "fr");
    EXPECT_EQ(other.changed, 1);
    EXPECT_EQ(other.major, 0);  // the major version stayed 1
}

TEST_F(DownloaderTest, TheRefreshRateReplacesThePeriodFromAnHourOn) {
    serve("/p.zip", text(goodPackage()));
    struct Case {
        const char* data;
        std::int32_t configured;
        std::vector<double> scheduled;
    } cases[] = {
        {"refresh-rate:7200", 86400, {7205}},
        {"refresh-rate:600", 86400, {86405}},
        {"refresh-rate:3599", 86400, {86405}},
        {"auto-show:1", 600, {}},  // periods under an hour are not re-checked
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        serve("/m.xml", manifest(1, url("/p.zip"), std::string("<data>") + c.data + "</data>"));
        ++n;
        Harness h(store("refresh-" + std::to_string(n)), (cache_.path() / std::to_string(n)).string(), url("/m.xml"));
        h.data->seconds_between_update = c.configured;
        h.start();
        ASSERT_TRUE(h.waitForEnds(1));
        EXPECT_EQ(h.scheduled, c.scheduled);
    }

    // Each end replaces the schedule; the re-check it schedules is an ordinary check.
    serve("/m.xml", manifest(1, url("/p.zip"), "<data>refresh-rate:7200</data>"));
    Harness h(store("refresh-again"), (cache_.path() / "again").string(), url("/m.xml"));
    h.start();
    ASSERT_TRUE(h.waitForEnds(1));
    h.downloader->checkUpdate();
    EXPECT_EQ(h.scheduled, (std::vector<double>{7205, 7205}));
    EXPECT_EQ(h.cancelled, 1);
    h.fires.back()();
    EXPECT_EQ(h.ended, 3);
    EXPECT_EQ(h.downloader->secondsBetweenUpdate(), 7200);
}

TEST_F(DownloaderTest, AFailedFetchStoresTheDateSoARestartDoesNotRetry) {
    testsupport::TempDir bundle;
    bundle.write("embedded.html", "shipped");
    auto configure = [&](Harness& h) {
        h.data->embedded_file_name = "embedded.html";
        h.data->embedded_file_bundle = platform::Bundle(bundle.str());
        h.data->width->embeddedValue = 10;
        h.data->height->embeddedValue = 10;
    };
    serve("/m.xml", "", 500);
    Harness h(store("failed"), cache_.str(), url("/m.xml"));
    configure(h);
    h.start();
    ASSERT_TRUE(h.waitForEnds(1));
    EXPECT_TRUE(h.downloader->stateManager().hasFailedDownloadXML());
    EXPECT_TRUE(h.data->userDefaults->objectForKey("P:last_update_date"));
    EXPECT_TRUE(h.content()->embeddedContent);

    Harness restart(store("failed"), cache_.str(), url("/m.xml"));
    configure(restart);
    restart.start();
    EXPECT_EQ(restart.ended, 1);
    EXPECT_EQ(hits("/m.xml"), 1);

    // A manifest anywhere but https (or loopback http) is not fetched at all.
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/m.xml", "http://example.invalid/m.xml"}) {
        SCOPED_TRACE(address);
        Harness h2(store(std::string("scheme-") + address), cache_.str(), address);
        h2.start();
        ASSERT_TRUE(h2.waitForEnds(1));
        EXPECT_TRUE(h2.downloader->stateManager().hasFailedDownloadXML());
    }
}

TEST_F(DownloaderTest, AnOccupiedFolderNameGetsTheNextFreeNumber) {
    serve("/p.zip", text(goodPackage()));
    serve("/m.xml", manifest(1, url("/p.zip")));
    cache_.write("Prefix1_default/foreign", "not ours");
    for (const char* expected : {"Prefix1_default_1", "Prefix1_default_2"}) {
        Harness h(store(std::string("names-") + expected), cache_.str(), url("/m.xml"));
        h.start();
        ASSERT_TRUE(h.waitForEnds(1));
        EXPECT_EQ(h.content()->contentFolderURL.toLocalFile().toStdString(), (cache_.path() / expected).string());
    }
    EXPECT_EQ(cacheNames(), (std::vector<std::string>{"Prefix1_default", "Prefix1_default_1", "Prefix1_default_2"}));
    EXPECT_EQ(testsupport::readFile(cache_.path() / "Prefix1_default/foreign"), "not ours");
}

TEST_F(DownloaderTest, ABadPackageOrManifestChangesNothing) {
    serve("/p1.zip", text(goodPackage()));
    serve("/m.xml", manifest(1, url("/p1.zip")));
    {
        Harness h(store(), cache_.str(), url("/m.xml"));
        h.start();
        ASSERT_TRUE(h.waitForEnds(1));
        ASSERT_EQ(h.content()->version, 1);
    }
    const fs::path goodFile = cache_.path().parent_path() / (cache_.path().filename().string() + "-good.zip");
    std::ofstream(goodFile, std::ios::binary) << text(goodPackage());
    redirect("/to-file.zip", "file://" + goodFile.string());
    const zip_testing::Bytes truncated(goodPackage().begin(), goodPackage().begin() + goodPackage().size() / 2);
    const auto crc = [](const std::string& s) { return crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())); };

    struct Case {
        const char* what;
        std::string manifest;
        std::string package;  // served at /bad.zip
    } cases[] = {
        {"zip-slip", manifest(2, url("/bad.zip")), text(zip_testing::zipOf({{"index.html", bytesOf("x")}, {"../evil", bytesOf("x")}}))},
        {"absolute name", manifest(2, url("/bad.zip")), text(zip_testing::zipOf({{"/abs", bytesOf("x")}}))},
        {"symlink member", manifest(2, url("/bad.zip")),
         text(zip_testing::zipOf({{"index.html", bytesOf("x")}, {.name = "l", .data = bytesOf("/etc"), .unixMode = S_IFLNK | 0777}}))},
        {"oversized member", manifest(2, url("/bad.zip")), text(zip_testing::zipOf({{"index.html", zip_testing::Bytes(2000, 'a')}}))},
        {"truncated archive", manifest(2, url("/bad.zip")), text(truncated)},
        {"bad CRC", manifest(2, url("/bad.zip")),
         text(zip_testing::zipOf({{.name = "index.html", .data = bytesOf("<p>v2</p>"), .declaredCrc = crc("<p>v2</p>") ^ 1}}))},
        {"http package", manifest(2, "http://example.invalid/p.zip"), ""},
        {"file package", manifest(2, "file://" + goodFile.string()), ""},
        {"redirect to file:", manifest(2, url("/to-file.zip")), ""},
        {"package not found", manifest(2, url("/missing.zip")), ""},
        {"not XML", "<<<", ""},
        {"version 0", manifest(0, url("/p1.zip")), ""},
        {"expired", manifest(2, url("/p1.zip"), "<data>expiration:1000</data>"), ""},
        {"system too old", manifest(2, url("/p1.zip"), "<data>minimum-system-version:99.1</data>"), ""},
    };
    // The member cap is a setting; a small one makes "oversized" cheap to build.
    platform::UserDefaults::standard()->setInteger(1000, MinizipUnzipper::kMaximumMemberSizeKey);
    const auto keys = [&] {
        auto domain = store()->persistentDomain();
        domain.erase("P:last_update_date");
        return domain;
    };
    const auto before = keys();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serve("/m.xml", c.manifest);
        serve("/bad.zip", c.package);
        Harness h(store(), cache_.str(), url("/m.xml"));
        h.start();
        ASSERT_TRUE(h.forceAndWait());
        EXPECT_FALSE(h.downloader->stateManager().hasFailedDownloadXML());
        EXPECT_EQ(h.content()->version, 1);
        EXPECT_EQ(h.content()->contentFolderURL.toLocalFile().toStdString(), (cache_.path() / "Prefix1_default").string());
        EXPECT_EQ(h.changed, 0);
        EXPECT_EQ(keys(), before);
        EXPECT_EQ(cacheNames(), std::vector<std::string>{"Prefix1_default"});
        EXPECT_FALSE(fs::exists(cache_.path().parent_path() / "evil"));
    }
    platform::UserDefaults::standard()->removeObjectForKey(MinizipUnzipper::kMaximumMemberSizeKey);
}

}  // namespace
