/*
 * Checks that a single flaw in a filled-in configuration makes isDataPrepareForWork() fail with
 * that flaw's exact message, and that key names and defaults come out as expected. The first test
 * is a table: each row alters a fresh configuration from validData(), and an AssertionRecorder
 * picks up what the check reports. The second starts from a bare configuration, derives its keys
 * from a prefix and reads the defaults back. Messages and keys are compared literally, so a
 * reworded text or a renamed key shows up here.
 */
#include "web/downloader/html_downloader_init_data.h"

#include "web/downloader/html_downloader_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using downloader_testing::AssertionRecorder;
using downloader_testing::validData;

// The rows with a null message mark where a rule stops. Index 0 is refused without its element but
// passes with it, a zero width matters once an embedded page is named, and a width with neither
// key nor element passes while one of the two alone does not.
TEST(HTMLDownloaderInitData, EachCheckFailsWithItsMessageAndTheRestPass) {
    using Change = std::function<void(HTMLDownloaderInitData&)>;
    struct Case {
        const char* what;
        Change change;
        const char* message;  // none: passes
    } cases[] = {
        {"as filled in", [](auto&) {}, nullptr},
        {"version without element", [](auto& d) { d.version->xmlTag.reset(); }, "Versions are not set properly."},
        {"major version without key", [](auto& d) { d.majorVersion->prefsKey.reset(); }, "Versions are not set properly."},
        {"no version value", [](auto& d) { d.version.reset(); }, "Versions are not set properly."},
        {"no custom data", [](auto& d) { d.customData.reset(); }, "customData must be set."},
        {"no locale", [](auto& d) { d.localizationIdentifier.reset(); }, "localizationIdentifier must be set."},
        {"index 0 without its element", [](auto& d) { d.currentAppIndex = 0; }, "App index is not configured properly."},
        {"index 0 with its element", [](auto& d) { d.currentAppIndex = 0; d.xml_max_app_index_tag = "maxIndex"; }, nullptr},
        {"embedded page of width 0", [](auto& d) { d.embedded_file_name = "e.html"; d.height->embeddedValue = 10; },
         "Embeded file content is not configured properly."},
        {"embedded page with a size", [](auto& d) { d.embedded_file_name = "e.html"; d.width->embeddedValue = 1; d.height->embeddedValue = 1; }, nullptr},
        {"no embedded page, size 0", [](auto& d) { d.width->embeddedValue = 0; }, nullptr},
        {"no last-check key", [](auto& d) { d.prefs_last_update_date_key.reset(); }, "Last used date key must be set."},
        {"no folder key", [](auto& d) { d.prefs_html_folder_path_key.reset(); }, "prefs_html_folder_path_key must be set."},
        {"period 0", [](auto& d) { d.seconds_between_update = 0; }, "seconds_between_update must be set."},
        {"no manifest address", [](auto& d) { d.xml_url = QUrl(); }, "Xml parse settings must be set."},
        {"no root element", [](auto& d) { d.xml_root_tag.reset(); }, "Xml parse settings must be set."},
        {"no address element", [](auto& d) { d.xml_content_url_tag.reset(); }, "Xml parse settings must be set."},
        {"main file without its key", [](auto& d) { d.prefs_html_file_path_key.reset(); },
         "file_name_to_load & prefs_html_file_path_key is not configured properly."},
        {"neither main file nor key", [](auto& d) { d.prefs_html_file_path_key.reset(); d.file_name_to_load.reset(); }, nullptr},
        {"width key without element", [](auto& d) { d.width->xmlTag.reset(); }, "Size is not configured properly."},
        {"height element without key", [](auto& d) { d.height->prefsKey.reset(); }, "Size is not configured properly."},
        {"width with neither", [](auto& d) { d.width->xmlTag.reset(); d.width->prefsKey.reset(); }, nullptr},
        {"no cache folder", [](auto& d) { d.cache_folder_path.reset(); }, "cache_folder_path & html_folder_prefix must be set."},
        {"no prefix", [](auto& d) { d.html_folder_prefix.reset(); }, "cache_folder_path & html_folder_prefix must be set."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = validData();
        c.change(*data);
        // Set up after the change and before the check, so that what it holds comes from
        // isDataPrepareForWork().
        AssertionRecorder recorder;
        EXPECT_EQ(data->isDataPrepareForWork(), c.message == nullptr);
        if (c.message) {
            // The whole list is compared: a second report would fail the row, which holds the
            // check to stopping at its first failure.
            EXPECT_EQ(recorder.reports(),
                      std::vector<std::string>{std::string("HTMLDownloaderInitData: HTMLDownloaderInitData validationFailed: ") + c.message});
        } else {
            EXPECT_TRUE(recorder.reports().empty());
        }
    }
}

// The prefix is glued on with no separator, so the colon in these names comes from the caller. Key
// names do not all match the members: majorVersion is kept under major_version, width under
// window_width. A value already stored would not be found again if its key were renamed.
TEST(HTMLDownloaderInitData, KeysComeFromThePrefixAsGiven) {
    HTMLDownloaderInitData d;
    d.configureKeysWithPrefix("PROMO_MANAGER:Tools:");
    EXPECT_EQ(d.version->prefsKey, "PROMO_MANAGER:Tools:version");
    EXPECT_EQ(d.majorVersion->prefsKey, "PROMO_MANAGER:Tools:major_version");
    EXPECT_EQ(d.localizationIdentifier->prefsKey, "PROMO_MANAGER:Tools:localeIdentifier");
    EXPECT_EQ(d.prefs_last_update_date_key, "PROMO_MANAGER:Tools:last_update_date");
    EXPECT_EQ(d.prefs_html_folder_path_key, "PROMO_MANAGER:Tools:folder_path");
    EXPECT_EQ(d.prefs_html_file_path_key, "PROMO_MANAGER:Tools:file_path");
    EXPECT_EQ(d.width->prefsKey, "PROMO_MANAGER:Tools:window_width");
    EXPECT_EQ(d.height->prefsKey, "PROMO_MANAGER:Tools:window_height");
    EXPECT_EQ(d.customData->prefsKey, "PROMO_MANAGER:Tools:custom_data");
    // A second call replaces the keys of the first, and a prefix without a colon runs straight
    // into the name.
    d.configureKeysWithPrefix("Rate");
    EXPECT_EQ(d.version->prefsKey, "Rateversion");

    // Defaults: no index limit, the neutral locale, the main bundle for the embedded page.
    EXPECT_EQ(d.currentAppIndex, -1);
    EXPECT_EQ(d.localizationIdentifier->embeddedValue, "default");
    EXPECT_FALSE(d.customData->embeddedValue);
    EXPECT_TRUE(d.embeddedFileBundle() == platform::Bundle::main());
    // The integer is held as a double, which represents every 32-bit integer exactly, so 7 comes
    // back as 7.
    d.version->setEmbeddedIntValue(7);
    EXPECT_EQ(d.version->embeddedValue, 7.0);
    EXPECT_EQ(d.version->embeddedIntValue(), 7);
}

}  // namespace
