/*
 * Checks the texts, the support mail, the news rule, the freshness of the tools page and the
 * downloads of the promotion manager. Helper objects replace process-wide state, such as the main
 * bundle, the launcher and the sub-identifier, for the length of a scope. The mail tests compare
 * what a recording launcher was asked to start, and the download test counts requests at a
 * loopback server. The manager itself is a singleton shared by the tests that call getInstance(),
 * so the download test resets it before use.
 */
#include "promotion/manager/promo_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/news/vx_news_manager.h"
#include "promotion/manager/corvane_manager.h"
#include "promotion/manager/promo_settings.h"
#include "promotion/manager/promo_manager_test_support.h"
#include "web/downloader/html_downloader.h"

namespace {

using platform::PlistValue;
using Info = PlistValue::Dictionary;
using promo_testing::InstalledLauncher;
using promo_testing::MainBundle;

const std::string kWideAmpersand = "\xEF\xBC\x86";

// Gives both sources the same value and clears them when the scope ends, so the next test starts
// without a sub-identifier. It does not restore an earlier value, so two of these should not be
// nested.
struct SubId {
    explicit SubId(std::optional<std::string> subId) {
        PromoManager::setSubIdSource({[subId] { return subId; }, [subId] { return subId; }});
    }
    ~SubId() { PromoManager::setSubIdSource({}); }
};

TEST(PromoManager, VersionsCombineReleaseBuildAndSubId) {
    struct Case {
        std::string release, build;
        std::optional<std::string> subId;
        std::string withSubId, withBuild, withMarks;
    };
    // The third row separates the two long forms: equal numbers fold to "120" in one and stay "120
    // (120) Pro" in the other. The last row has an empty sub-identifier, which must count as none,
    // or the build would read "120.".
    const std::vector<Case> cases = {
        {"6.1", "120", "7", "120.7", "6.1 (120.7)", "6.1 (120.7) Pro"},
        {"6.1", "120", std::nullopt, "120", "6.1 (120)", "6.1 (120) Pro"},
        {"120", "120", std::nullopt, "120", "120", "120 (120) Pro"},
        {"6.1", "", std::nullopt, "", "6.1", "6.1 Pro"},
        {"", "120", "", "120", "", " Pro"},
    };
    for (const Case& c : cases) {
        PlistValue::Dictionary info{{"CFBundleName", "Ordwell Pro"}};
        // An empty cell leaves the key out of the bundle, so these rows test a missing key, not an
        // empty value.
        if (!c.release.empty()) info["CFBundleShortVersionString"] = c.release;
        if (!c.build.empty()) info["VX_USER_DISPLAYABLE_BUILD_NUMBER"] = c.build;
        MainBundle bundle(info);
        SubId subId(c.subId);
        EXPECT_EQ(PromoManager::getAppBuildVersionWithSubId(), c.withSubId) << c.release << "/" << c.build;
        EXPECT_EQ(PromoManager::getAppReleaseVersionWithBuildNumber(), c.withBuild) << c.release << "/" << c.build;
        EXPECT_EQ(PromoManager::getAppReleaseVersionWithBuildNumberWithMarks(), c.withMarks)
            << c.release << "/" << c.build;
    }
}

TEST(PromoManager, TheNameLosesItsEditionAndDefaultsToSpanwick) {
    {
        MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"}});
        EXPECT_EQ(PromoManager::getAppName(), "Ordwell");
        EXPECT_EQ(PromoManager::getAppNameWithMarks(), "Ordwell Pro");
    }
    // The inner scope has ended, so the first bundle is gone before this one is put in place. It
    // has an identifier but no name, which shows that the default name is used and not the
    // identifier.
    MainBundle nameless(Info{{"CFBundleIdentifier", "com.velmora.ordwell"}});
    EXPECT_EQ(PromoManager::getAppName(), "Spanwick");
    EXPECT_EQ(PromoManager::getAppNameWithMarks(), "Spanwick Pro");
}

// Names match exactly: "i686" is unknown even though "i386" is on the list.
TEST(PromoManager, MachineNamesAreThoseMailAlwaysCarried) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x86_64", "x86_64"}, {"aarch64", "arm64"}, {"arm64", "arm64"}, {"i386", "i386"}, {"ppc", "ppc"},
        {"ppc64", "ppc64"},   {"i686", "unknown"},  {"riscv64", "unknown"}, {"", "unknown"}};
    for (const auto& [machine, name] : cases) EXPECT_EQ(PromoManager::architectureNameOfMachine(machine), name) << machine;
}

// The expected block is written out by hand except for the system version and machine, which
// depend on the computer the test runs on.
TEST(PromoManager, TheDraftCarriesTypeBodyAndWhereItWasSentFrom) {
    MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"},
                       {"CFBundleIdentifier", "com.velmora.ordwell"},
                       {"CFBundleShortVersionString", "6.1"},
                       {"VX_USER_DISPLAYABLE_BUILD_NUMBER", "120"}});
    SubId subId("7");
    // The system's own name and version, with no other system's name in front.
    const std::string info = "Ordwell 6.1 (120.7) Pro\ncom.velmora.ordwell\n" +
                             MailDraftSender::operatingSystemVersionString() + " (" +
                             PromoManager::machineArchitectureDescription() + ")\n";
    EXPECT_EQ(PromoManager::emailInformationBlock(), info);

    struct Case {
        std::optional<std::string> type, body;
        std::string subject, text;
    };
    // A missing type and an empty one differ by the blank at the end of the subject, while a
    // missing body and an empty one give the same text. "Q&A" shows that the subject is converted
    // as well as the body.
    const std::vector<Case> cases = {
        {"Freezes", "A & B", "Ordwell Pro Freezes", "A " + kWideAmpersand + " B\n\nSent from:\n" + info},
        {std::nullopt, "hello", "Ordwell Pro", "hello\n\nSent from:\n" + info},
        {"", "hello", "Ordwell Pro ", "hello\n\nSent from:\n" + info},
        {"Check for Updates issue", std::nullopt, "Ordwell Pro Check for Updates issue", "\n\nSent from:\n" + info},
        {"Q&A", "", "Ordwell Pro Q" + kWideAmpersand + "A", "\n\nSent from:\n" + info},
    };
    for (const Case& c : cases) {
        const MailDraft draft = PromoManager::emailDraftOfType(c.type, c.body);
        EXPECT_EQ(draft.subject, c.subject);
        EXPECT_EQ(draft.body, c.text);
        EXPECT_EQ(draft.recipient, MailDraftSender::supportAddress());
    }
}

// The body holds "$(...)", ";" and "&", which a shell would act on. It has to arrive as one
// unchanged argument, apart from the widened ampersand.
TEST(PromoManager, TheDraftGoesToXdgEmailAsAnArgumentVector) {
    MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"}});
    InstalledLauncher launcher;
    PromoManager::getInstance().createEmailOfType("Freezes", "$(touch /tmp/x); A & B");
    // A fatal check, because the element read below would not exist if nothing had been started.
    ASSERT_EQ(launcher.recording->started.size(), 1u);
    const MailDraft draft = PromoManager::emailDraftOfType("Freezes", "$(touch /tmp/x); A & B");
    EXPECT_EQ(launcher.recording->started[0], (std::vector<std::string>{"xdg-email", "--subject", "Ordwell Pro Freezes",
                                                                        "--body", draft.body, draft.recipient}));
}

TEST(PromoManager, WithoutXdgEmailANonAsciiNameGoesAsUtf8InAMailtoLink) {
    MainBundle bundle(Info{{"CFBundleName", "Orw\xc3\xa9ll Pro"}});
    InstalledLauncher launcher;
    // The launcher now reports xdg-email as missing, which forces the way through xdg-open.
    launcher.recording->missing = {"xdg-email"};
    PromoManager::getInstance().createEmailOfType("Freezes", "caf\xc3\xa9 & tea");
    ASSERT_EQ(launcher.recording->started.size(), 1u);
    ASSERT_EQ(launcher.recording->started[0].at(0), "xdg-open");
    const std::string link = launcher.recording->started[0].at(1);
    // Any raw byte of "é", a plain blank or a wide ampersand left unencoded would be found here.
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%:@?=&"),
              std::string::npos)
        << link;
    // "é" is the bytes C3 A9 in UTF-8 and a blank must be %20, not "+". The closing "&" proves
    // that the subject ends there and the next field begins.
    EXPECT_NE(link.find("Subject=Orw%C3%A9ll%20Pro%20Freezes&"), std::string::npos) << link;
    const QUrlQuery query(QUrl(QString::fromStdString(link)));
    // Decoding must give back the whole body. A plain "&" from the user's text would have ended
    // the field at "café ".
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(),
              PromoManager::emailDraftOfType("Freezes", "caf\xc3\xa9 & tea").body);
}

TEST(PromoManager, WithNoMailProgramOneLineIsLogged) {
    MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"}});
    InstalledLauncher launcher;
    launcher.recording->missing = {"xdg-email", "xdg-open"};
    // The capture also covers getInstance(), so a line printed while the settings load would count
    // against the single one allowed.
    testing::internal::CaptureStderr();
    PromoManager::getInstance().createEmailOfType(std::nullopt, "text");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("e-mail"), std::string::npos) << logged;
}

TEST(PromoManager, NewsShowThemselvesOnlyInAVisibleWindowWithTheSettingOnAndForAll) {
    using T = AbstractNewsManagerAutoshowType;
    struct Case {
        bool visible, allows;
        T type;
        bool show;
    };
    // The first row is the one allowed case; each other row changes a single condition, so a
    // failure names the condition that was ignored.
    const std::vector<Case> cases = {
        {true, true, T::all, true},   {false, true, T::all, false}, {true, false, T::all, false},
        {true, true, T::free, false}, {true, true, T::none, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromoManager::canNewsBeAutoShown(c.visible, c.allows, c.type), c.show)
            << c.visible << c.allows << int(c.type);
}

// The tools are fresh until their major version was presented: the shipped page (major version
// 0) as well as a downloaded one, read from what an earlier run kept before the downloaders exist.
TEST(PromoManager, ToolsAreFreshUntilTheirMajorVersionWasPresented) {
    auto defaults = platform::UserDefaults::standard();
    // The stored defaults may still hold a version from an earlier test or run, and the first
    // check needs none at all.
    defaults->removeObjectForKey(PromoUserDefaults::kLastReadToolsVersionKey);
    // A separate object without downloaders, so its answers come from the kept copy on disk and no
    // request is sent.
    PromoManager manager;
    EXPECT_TRUE(manager.hasFreshCleanUpTools()) << "nothing presented: the shipped page is fresh";
    EXPECT_FALSE(manager.isHasFreshNews());
    EXPECT_EQ(PromoManager::getSuiteNewsType(), VXNewsType::pro);
    manager.markCleanUpToolsAsReaded();
    EXPECT_EQ(defaults->integerForKey(PromoUserDefaults::kLastReadToolsVersionKey), 0);
    // Version 0 was fresh with no record and is not fresh once 0 is recorded, so a missing record
    // must not be read as 0.
    EXPECT_FALSE(manager.hasFreshCleanUpTools());

    testsupport::TempDir cache;
    // Puts a page of major version 3 where an earlier run would have kept it. With 0 recorded, 3
    // is fresh; after marking, 3 is recorded and only the page of version 4 below is fresh again.
    promo_testing::keepDownloadedToolsPage(cache, 3);
    EXPECT_TRUE(manager.hasFreshCleanUpTools()) << "a downloaded page of a later major version";
    manager.markCleanUpToolsAsReaded();
    EXPECT_FALSE(manager.hasFreshCleanUpTools());
    EXPECT_EQ(defaults->integerForKey(PromoUserDefaults::kLastReadToolsVersionKey), 3);
    promo_testing::keepDownloadedToolsPage(cache, 4);
    EXPECT_TRUE(manager.hasFreshCleanUpTools()) << "a new major version";
    defaults->removeObjectForKey(PromoUserDefaults::kLastReadToolsVersionKey);
}

// After consent each promotion downloader asks the server for its manifest once.
TEST(PromoManager, InitDownloadersFetchesEachManifestOnce) {
    // The cache folder is named after the bundle's identifier.
    MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"}, {"CFBundleIdentifier", "com.velmora.ordwell"}});
    httplib::Server server;
    // Binding before the thread starts makes the port known at once, so the address can be set
    // without waiting for the listener.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::mutex mutex;
    std::map<std::string, int> hits;
    // The handler runs on the server's threads while the test reads the counts, hence the mutex. A
    // request is counted and then answered with 404, so no page is delivered.
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        ++hits[request.path];
        response.status = 404;
    });
    std::thread listening([&] { server.listen_after_bind(); });
    auto defaults = platform::UserDefaults::standard();
    // The host and the rewrite must be in place before initDownloaders(), which builds the
    // addresses and starts the requests.
    defaults->setObject(PlistValue("127.0.0.1:" + std::to_string(port)), VelmoraSite::kDownloadServerHostKey);
    // The loopback server speaks plain http.
    PromoSettings::setAddressRewriteForTesting([](const QUrl& url) {
        QUrl plain = url;
        plain.setScheme("http");
        return plain;
    });
    // An earlier test may have made the instance already; a new one starts with its downloaders
    // not yet made.
    PromoManager::resetForTesting();
    PromoManager& manager = PromoManager::getInstance();
    manager.initDownloaders();
    // The repeated call must do nothing; otherwise the counts below would exceed one.
    manager.initDownloaders();

    const std::string folder = "/pro-support/v3/ordwell/";
    const std::vector<std::string> manifests = {folder + "tools.xml", folder + "news3Pro.xml", folder + "extraTools.xml"};
    const auto count = [&](const std::string& path) {
        std::lock_guard lock(mutex);
        return hits[path];
    };
    // Waiting turns the main run loop instead of blocking it. The condition asks for at least one
    // request per manifest, and the exact number is checked after the extra half second.
    const bool fetched = platform::RunLoop::main().runUntil(
        [&] { return std::all_of(manifests.begin(), manifests.end(), [&](const auto& m) { return count(m) > 0; }); },
        platform::Seconds(20));
    // Time for a second fetch to show itself, were there one.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.5));
    // Stopping and joining come before the checks, because a fatal check leaves the test early and
    // destroying a thread that was not joined ends the program.
    server.stop();
    listening.join();
    PromoSettings::setAddressRewriteForTesting({});
    defaults->removeObjectForKey(VelmoraSite::kDownloadServerHostKey);

    EXPECT_TRUE(fetched);
    for (const std::string& manifest : manifests) EXPECT_EQ(count(manifest), 1) << manifest;
    ASSERT_TRUE(manager.getAmbryDownloader());
    ASSERT_TRUE(manager.newsManager());
    // hasDownloader() only looks; calling downloader() here would make one and prove nothing.
    EXPECT_TRUE(CorvaneManager::shared().hasDownloader());
}

}  // namespace
