/*
 * Checks how the rate dialogue finds and unpacks its pages. A factory turns each window into a
 * page id, the id into a manifest address below the promotion folder, and makes loaders that fetch
 * the manifest and settle on a local HTML path; one test runs that whole path against a loopback
 * server. The others cover the factory built from the running bundle, which must first have an
 * application folder, and the decompressor that unpacks scripts up to a size cap.
 */
#include "promotion/rate_app/rate_manager_factory_imp.h"
#include "promotion/rate_app/rate_data_decompressor_imp.h"

#include "foundation/paths_generator.h"
#include "foundation/resource_packer_test_support.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "promotion/manager/promo_settings.h"
#include "testsupport/temp_home.h"
#include "web/downloader/html_downloader_loopback_test_support.h"
#include "web/downloader/rate_universal_html_loader_imp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class RateFactoryTest : public ::testing::Test {
protected:
    // The members are built before this body runs and destroyed after the destructor's, so both
    // resets of the defaults happen while the scoped home is in place. The destructor also puts
    // back the main bundle, which one test replaces.
    RateFactoryTest() { platform::UserDefaults::resetForTesting(); }
    ~RateFactoryTest() override {
        platform::Bundle::restoreMainForTesting();
        PromoSettings::resetForTesting();
        platform::UserDefaults::resetForTesting();
    }

    testsupport::ScopedHome home_;
    testsupport::TempDir cache_;
};

TEST_F(RateFactoryTest, PreparesTheFourPagesFromTheirManifestsBelowThePromotionFolder) {
    downloader_testing::LoopbackPages pages;
    const std::string folder = "/pro-support/v3/ordwell/";
    RateManagerFactoryImp factory("/data/com.velmora.ordwell", pages.url(folder), cache_.str());

    EXPECT_EQ(factory.initialWindow(), WindowIdentifier::likeDislike);
    EXPECT_EQ(factory.logsDirectory(), "/data/com.velmora.ordwell/Usage");
    std::vector<std::string> raw;
    for (WindowIdentifier window : factory.windows()) raw.emplace_back(rawValue(window));
    // An assertion, not an expectation: the order and spelling of these ids decide the addresses
    // served and the loaders asked for below.
    ASSERT_EQ(raw, (std::vector<std::string>{"in", "cm", "rt", "rt_four"}));

    for (const std::string& id : raw) pages.serveRatePage(folder + "rate/" + id + "-pro-info.xml", 1);
    for (const std::string& id : raw) {
        // The cast reaches the concrete loader, whose downloader state the wait below needs.
        const auto loader = std::dynamic_pointer_cast<RateUniversalHTMLLoaderImp>(factory.makeLoader(id));
        ASSERT_TRUE(loader);
        EXPECT_EQ(loader->typeIdentifier(), id);
        EXPECT_EQ(loader->fullId(), id + "-pro");
        auto& state = loader->downloader()->stateManager();
        // Both conditions count: a download must have taken place and none may still be running,
        // since the HTML path is read straight after. The wait gives up after 20 seconds.
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return state.hasPerformedXMLDownloadSinceInitialization() && !state.isDownloadingXML(); },
            platform::Seconds(20)));
        // For the id "in" this expects Rate_in-pro_v1_default/rate.html below the cache folder.
        EXPECT_EQ(loader->pathToHTML(), (cache_.path() / ("Rate_" + id + "-pro_v1_default") / "rate.html").string());
    }

    // A server folder written without its closing separator names the same manifest.
    RateManagerFactoryImp unslashed("/data/x", QUrl("https://download.example.invalid/a/b"), cache_.str());
    // Plain relative resolution against /a/b would replace the last segment and give
    // /a/rate/rt-pro-info.xml; the expected address keeps b.
    EXPECT_EQ(unslashed.manifestURL("rt-pro").toString().toStdString(),
              "https://download.example.invalid/a/b/rate/rt-pro-info.xml");
}

TEST_F(RateFactoryTest, WithoutAnApplicationFolderTheRateFeatureIsOff) {
    // A test program lies in no bundle, so it has no identifier and no application folder.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RateManagerFactoryImp::make(), nullptr);
    // The whole captured text is compared, so a further line on the error output would fail this
    // too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ordwell: the rate dialogue is off: no application folder\n");
}

TEST_F(RateFactoryTest, TheRunsFactoryKeepsItsLogsInTheApplicationFolder) {
    testsupport::TempDir bundles;
    bundles.write("Ordwell.app/Contents/Info.plist",
                  platform::PlistValue(platform::PlistValue::Dictionary{{"CFBundleIdentifier", "com.velmora.ordwell"}})
                      .toXml());
    // Must come before make(), which takes the application folder from the main bundle's
    // identifier; the fixture's destructor undoes it.
    platform::Bundle::setMainForTesting((bundles.path() / "Ordwell.app").string());

    const auto factory = RateManagerFactoryImp::make();
    ASSERT_TRUE(factory);
    const auto application = PathsGenerator::GetInstance().buildApplicationFolderPathInApplicationSupport();
    ASSERT_TRUE(application);
    EXPECT_EQ(fs::path(*application).filename(), "com.velmora.ordwell");
    EXPECT_EQ(factory->logsDirectory(), *application + "/Usage");
    EXPECT_EQ(factory->manifestURL("in-pro"),
              PromoSettings::getServerPromoDirectory()->resolved(QUrl("rate/in-pro-info.xml")));
}

TEST(RateDataDecompressor, UnpacksTheApplicationsPackedFormAndNothingElse) {
    const RateDataDecompressorImp decompressor;
    const std::string script = "function shouldDisplay() { return true; }";
    const auto packed = packer_testing::packResource(packer_testing::bytesOf(script));
    EXPECT_EQ(decompressor.decompress(std::string(packed.begin(), packed.end())), script);
    // The same script in plain text is refused: input that is not packed gives no value instead of
    // being passed through.
    EXPECT_EQ(decompressor.decompress(script), std::nullopt);
    EXPECT_EQ(decompressor.decompress(""), std::nullopt);

    // A few packed bytes that would inflate past the cap are refused, the cap itself is not.
    for (std::size_t size : {RateDataDecompressor::kMaxScriptSize, RateDataDecompressor::kMaxScriptSize + 1}) {
        // The two slashes count towards the size, so the text is exactly size bytes long: one
        // round lies on the cap, the next one byte above it.
        const std::string big = "//" + std::string(size - 2, ' ');
        const auto bomb = packer_testing::packResource(packer_testing::bytesOf(big));
        // Both inputs stay under 65536 bytes when packed, so the length of the packed data cannot
        // be what tells them apart.
        EXPECT_LT(bomb.size(), 64u * 1024u);
        EXPECT_EQ(decompressor.decompress(std::string(bomb.begin(), bomb.end())).has_value(),
                  size <= RateDataDecompressor::kMaxScriptSize)
            << size;
    }
}

}  // namespace
