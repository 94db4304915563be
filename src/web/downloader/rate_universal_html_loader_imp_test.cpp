/*
 * Runs the loader through real checks against a loopback server. Each test makes a loader, turns
 * the main run loop until its first check has ended, and then compares the answers. The wait is
 * needed because the constructor only starts the check, and answers read earlier could still be
 * the bundle's. The server is shared by the whole suite, while home, defaults and cache start
 * afresh for each test.
 */
#include "web/downloader/rate_universal_html_loader_imp.h"

#include "web/downloader/html_downloader_loopback_test_support.h"
#include "platform/bundle.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class RateLoaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pages_ = new downloader_testing::LoopbackPages; }
    static void TearDownTestSuite() { delete pages_; }

    RateLoaderTest() { platform::UserDefaults::resetForTesting(); }
    // The main bundle is restored here because a failing ASSERT leaves the test body early and
    // would skip a restore at its end.
    ~RateLoaderTest() override {
        platform::Bundle::restoreMainForTesting();
        platform::UserDefaults::resetForTesting();
    }

    // The first check a new loader makes, to its end.
    static bool waitForCheck(const RateUniversalHTMLLoaderImp& loader) {
        // Both conditions are needed: before the first check begins, nothing is downloading
        // either.
        auto& state = loader.downloader()->stateManager();
        return platform::RunLoop::main().runUntil(
            [&] { return state.hasPerformedXMLDownloadSinceInitialization() && !state.isDownloadingXML(); },
            platform::Seconds(20));
    }

    static inline downloader_testing::LoopbackPages* pages_ = nullptr;

    testsupport::ScopedHome home_;
    testsupport::TempDir cache_;
};

TEST_F(RateLoaderTest, WithNothingDownloadedTheBundlesPageIsAnsweredOnlyWhenTheBundleHasOne) {
    testsupport::TempDir bundles;
    const fs::path resources = bundles.path() / "WithPage.app/Contents/Resources";
    bundles.write("WithPage.app/Contents/Resources/rate.html", "<p>bundled</p>");
    bundles.write("WithPage.app/Contents/Resources/rate.cer", "packed");
    // This application has a resource folder but no rate.html, so it is the page that is missing,
    // not the bundle.
    bundles.write("Without.app/Contents/Resources/other.html", "");

    struct Case {
        const char* app;
        std::optional<std::string> page, script;
    };
    for (const Case& c : {Case{"WithPage.app", (resources / "rate.html").string(), (resources / "rate.cer").string()},
                          Case{"Without.app", std::nullopt, std::nullopt}}) {
        // The bundle is switched before the loader is made, so its set-up and its answers both see
        // this case's application.
        platform::Bundle::setMainForTesting((bundles.path() / c.app).string());
        RateUniversalHTMLLoaderImp loader("in", "in-pro", pages_->url("/missing.xml"), cache_.str());
        ASSERT_TRUE(waitForCheck(loader));
        EXPECT_EQ(loader.pathToHTML(), c.page) << c.app;
        EXPECT_EQ(loader.pathToJS(), c.script) << c.app;
        // The size comes from the embedded values, so it is 760 by 361 even where there is no page
        // to show.
        EXPECT_EQ(loader.htmlSize(), (RateHTMLSize{760, 361})) << c.app;
        EXPECT_TRUE(loader.isActive()) << c.app;
        EXPECT_TRUE(fs::is_empty(cache_.path()));
    }
}

TEST_F(RateLoaderTest, EachPageKeepsItsPackageUnderItsOwnKeysAndFolder) {
    pages_->serveRatePage("/in.xml", 2, "<width>500</width><height>300</height>");
    RateUniversalHTMLLoaderImp in("in", "in-pro", pages_->url("/in.xml"), cache_.str());
    RateUniversalHTMLLoaderImp complaint("cm", "cm-pro", pages_->url("/missing.xml"), cache_.str());
    ASSERT_TRUE(waitForCheck(in));
    ASSERT_TRUE(waitForCheck(complaint));

    // The prefix "Rate_in-pro_v", version 2 and, as the manifest names no locale, "default".
    const fs::path folder = cache_.path() / "Rate_in-pro_v2_default";
    EXPECT_EQ(in.pathToHTML(), (folder / "rate.html").string());
    EXPECT_EQ(in.pathToJS(), (folder / "rate.cer").string());
    EXPECT_EQ(in.htmlSize(), (RateHTMLSize{500, 300}));
    auto defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults->integerForKey("PROMO_MANAGER:ambryin-proversion"), 2);
    EXPECT_EQ(defaults->stringForKey("PROMO_MANAGER:ambryin-profolder_path"), folder.string());
    EXPECT_FALSE(defaults->objectForKey("PROMO_MANAGER:ambrycm-proversion"));

    // The other page has nothing of its own: the package of "in" is not its page.
    EXPECT_EQ(complaint.pathToHTML(), std::nullopt);
    // The second loader shares the cache folder and the defaults with the first, yet answers its
    // own embedded size, not 500 by 300.
    EXPECT_EQ(complaint.htmlSize(), (RateHTMLSize{760, 361}));

    EXPECT_EQ(in.typeIdentifier(), "in");
    // The type identifier is apart from fullId, so changing it moves neither keys nor folders.
    in.setTypeIdentifier("rt");
    EXPECT_EQ(in.typeIdentifier(), "rt");
}

TEST_F(RateLoaderTest, APageIsOffOnlyWhenItsDataSaysSoWithAnythingButTrue) {
    struct Case {
        const char* data;
        bool active;
    };
    int serial = 0;
    // The last two cases have no isActive entry, one with other data and one with none, and both
    // count as active.
    for (const Case& c : {Case{"<data>isActive:false</data>", false}, Case{"<data>isActive:True</data>", false},
                          Case{"<data>isActive:1</data>", false}, Case{"<data>isActive:true</data>", true},
                          Case{"<data>refresh-rate:86400</data>", true}, Case{"", true}}) {
        // A fresh store and cache: each case is a first install.
        testsupport::ScopedHome home;
        platform::UserDefaults::resetForTesting();
        testsupport::TempDir cache;
        // Each case gets its own address, "/p1.xml", "/p2.xml" and so on, because the server
        // outlives the cases.
        const std::string name = "p" + std::to_string(++serial);
        pages_->serveRatePage("/" + name + ".xml", 1, c.data);
        RateUniversalHTMLLoaderImp loader("in", "in-pro", pages_->url("/" + name + ".xml"), cache.str());
        ASSERT_TRUE(waitForCheck(loader)) << c.data;
        // Proves the package was installed before the flag is read: with nothing installed
        // isActive is true as well, and the active cases would pass for the wrong reason.
        ASSERT_EQ(loader.pathToHTML(), (cache.path() / "Rate_in-pro_v1_default" / "rate.html").string()) << c.data;
        EXPECT_EQ(loader.isActive(), c.active) << c.data;
    }
}

}  // namespace
